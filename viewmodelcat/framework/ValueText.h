#pragma once
// The value text between a model and its view: fields joined by one
// separator and read by position, so that an empty field never shifts the
// ones after it. A separator or backslash inside a field is written with a
// backslash before it and restored on reading.
#include <cstddef>
#include <vector>

#include "platform/CString.h"

namespace valueText {

CString join(const std::vector<CString>& fields, char separator = '|');
std::vector<CString> split(const CString& text, char separator = '|');
// Field index of the text; empty past its end.
CString field(const CString& text, size_t index, char separator = '|');
// Field i; a field the text lacks reads as empty.
CString fieldAt(const std::vector<CString>& fields, std::size_t i);

} // namespace valueText
