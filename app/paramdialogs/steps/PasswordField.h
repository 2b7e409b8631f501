#pragma once
// The rules every password edit of the security steps follows: only the
// digits and the upper-case letters A to F, cut at the first other
// character (a paste too), and padded with '0' when it is left.
#include "platform/CString.h"

namespace ui {
class Edit;
}

namespace passwordField {

// The text up to its first character that is no hex digit.
CString validPrefix(const CString& text);
// Applies validPrefix to the edit; the caret goes to the end when it cut.
void filter(ui::Edit& edit);
// Pads with '0' to the limit (unless a minimum is set and reached) and
// cuts what is longer.
CString complete(const CString& text, int limit, int minimum);

} // namespace passwordField
