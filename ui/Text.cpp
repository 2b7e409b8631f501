/*
 * Passes texts to the cp1252 converters as views: a CString with its stored length, a C string up
 * to its terminator, null as empty.
 */
#include "ui/Text.h"

#include "platform/Cp1252.h"

namespace ui {

std::string toUtf8(const CString& text)
{
    return cp1252::toUtf8(std::string_view(text.GetString(), static_cast<size_t>(text.GetLength())));
}

std::string toUtf8(const char* text)
{
    return cp1252::toUtf8(text ? std::string_view(text) : std::string_view());
}

CString toCp1252(std::string_view utf8)
{
    return CString(cp1252::fromUtf8(utf8));
}

} // namespace ui
