#pragma once
// Bit-string values typed as texts of "0"/"1" characters.
#include "base/Conversion.h"
#include "platform/CString.h"

// Each group of 8 characters is one octet, its first character the least
// significant bit; the first group becomes the last octet. A remainder of up
// to 7 characters is ignored; any character other than '1' is a 0 bit.
void bitTextToOctets(const CString& text, ByteArray& octets);
