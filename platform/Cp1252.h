#pragma once
// The Windows-1252 code page: case mapping for the program's texts, and
// conversion to and from UTF-8 at the terminal and GUI edge.
#include <string>
#include <string_view>

namespace cp1252 {

char toUpper(char c);
char toLower(char c);
bool isAlpha(char c);
// Compares as the code page's case-insensitive ordering: both sides
// upper-cased, then by byte value. <0, 0, >0.
int compareNoCase(std::string_view a, std::string_view b);
bool equalNoCase(std::string_view a, std::string_view b);

std::string toUtf8(std::string_view text);
// Characters with no counterpart in the code page become '?'; malformed
// UTF-8 sequences become '?' as well.
std::string fromUtf8(std::string_view utf8);

} // namespace cp1252
