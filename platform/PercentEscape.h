#pragma once
// The escaped text form of the store files: every byte outside printable
// ASCII, and '%' itself, as %HH, so that one record always stays one line.
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace platform {

// The value of one hex digit (either case), -1 for any other character.
int hexDigitValue(char c);

void percentEscapeInto(std::string& out, std::string_view s);

// False on a malformed escape, a raw control or non-ASCII byte, or a result
// longer than maxLength.
bool percentUnescape(std::string_view s, std::string& out,
                     std::size_t maxLength = std::numeric_limits<std::size_t>::max());

} // namespace platform
