#pragma once
// Texts cross the GUI layer as UTF-8; the core's texts are Windows-1252.
// These two are the only conversions at the edge.
#include <string>
#include <string_view>

#include "platform/CString.h"

namespace ui {

std::string toUtf8(const CString& text);
std::string toUtf8(const char* text);
// Characters the code page lacks become '?'.
CString toCp1252(std::string_view utf8);

} // namespace ui
