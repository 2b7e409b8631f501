#pragma once
// The rules every password edit of the security steps follows: the maker's
// hex digits, a to f taken as the upper-case digits they are. Nothing typed
// or pasted is dropped or cut: a text that holds another character, or
// more digits than its row takes, is refused beside the field in words
// (secretEntry::digitsRefusal); a shorter one is padded with '0' when the
// field is left.
#include <functional>
#include <span>

#include "platform/CString.h"

class FieldNote;
namespace ui {
class Dialog;
class Edit;
} // namespace ui

namespace passwordField {

// Applies secretEntry::upperHex to the edit; the selection stays where it
// was.
void filter(ui::Edit& edit);
// Pads with '0' to the limit (unless a minimum is set and reached); a text
// as long or longer stays as it is.
CString complete(const CString& text, int limit, int minimum);
// The rows' fields in turn, judged by refusal (its words; empty: taken):
// the first refused gets the focus and the note beside it, and false; true
// when every one is taken.
bool takeAll(ui::Dialog& dialog, FieldNote& note, std::span<const int> editIds,
             const std::function<CString(int row)>& refusal);

} // namespace passwordField
