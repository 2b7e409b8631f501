#pragma once
// The Windows-1252 code page: case mapping for the program's texts, and
// conversion to and from UTF-8 at the terminal and GUI edge.
#include <string>
#include <string_view>

namespace cp1252 {

// Case pairs: a-z/A-Z, the Latin-1 letters 0xE0-0xFE/0xC0-0xDE (but not
// the signs 0xF7/0xD7), and 0x9A/0x8A, 0x9C/0x8C, 0x9E/0x8E, 0xFF/0x9F.
// Letters without a partner in the code page (0xDF, 0xB5, ...) stay.
char toUpper(char c);
char toLower(char c);
// Letters of the code page, those without a case partner included.
bool isAlpha(char c);
// Compares as the code page's case-insensitive ordering: both sides
// upper-cased, then by byte value. <0, 0, >0.
int compareNoCase(std::string_view a, std::string_view b);
bool equalNoCase(std::string_view a, std::string_view b);

std::string toUtf8(std::string_view text);
// Characters with no counterpart in the code page become '?'; each
// malformed UTF-8 sequence (overlong forms and surrogates included) becomes
// one '?'.
std::string fromUtf8(std::string_view utf8);

// Wide texts of the platform (one code point per element).
std::wstring toWide(std::string_view text);
std::string fromWide(std::wstring_view wide);

} // namespace cp1252
