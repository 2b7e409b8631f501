#pragma once
// Numbers travel as texts: decimal by default, "0x" for hexadecimal.
//
// The unchecked family (stringTo...) never reports failure and yields 0 for
// what cannot be read. The checked family (convertTo...) accepts only the
// canonical decimal text of a value of the target type (leading zeros
// allowed) or a "0x" text of at most two digits per byte, and returns 0 with
// ok false otherwise. Result codes: see ConversionResult.
#include <cstdint>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

using ByteArray = std::vector<BYTE>;

namespace ConversionResult {
constexpr std::uint8_t kDecimal = 0;      // decimal text converted
constexpr std::uint8_t kHexadecimal = 1;  // "0x"/"0X" text converted
constexpr std::uint8_t kNotANumber = 0xFE; // nothing could be read
constexpr std::uint8_t kInvalid = 0xFF;    // out of range, or not wholly a number
} // namespace ConversionResult

// Number to text.
CString doubleToString(double value); // "%f"
// A negative count gives the default six decimals.
CString doubleToStringWithDecimals(double value, int decimals);
CString uint8ToString(std::uint8_t value);
CString uint16ToString(std::uint16_t value);
CString uint32ToString(std::uint32_t value);
CString int32ToString(std::int32_t value);
CString uint64ToString(std::uint64_t value);
CString int64ToString(std::int64_t value);
CString boolToString(bool value); // "true" / "false"
// Upper-case hex digits, left-padded with '0' to 2 digits per byte (a longer
// text stays); reverse turns the digit text round ('00AB' -> 'BA00'). A byte
// count of 0 gives the plain digits and ignores reverse.
CString formatHexNumber(std::uint64_t value, int byteCount, bool reverse);
// The same in base 2 with 8 digits per byte.
CString formatBinaryNumber(std::uint64_t value, int byteCount, bool reverse);

// Text to number, unchecked. Leading zeros never select octal; "0x" selects
// hexadecimal.
double stringToDouble(const CString& text);
float stringToFloat(const CString& text);
std::uint64_t stringToUInt64(const CString& text);
std::int64_t stringToInt64(const CString& text);
std::int32_t stringToLong(const CString& text);
// The same conversion as stringToLong; callers keep the low bits they need.
std::int32_t stringToInt(const CString& text);
std::int32_t stringToInt16(const CString& text);
std::int32_t stringToInt8(const CString& text);
std::int32_t stringToUInt16(const CString& text);
std::int32_t stringToUInt8(const CString& text);

// Text to number, checked.
template <class T>
class StringToNumberConverter {
public:
    virtual ~StringToNumberConverter() = default;
    // format is the scan format of the target width: "%i" (32 bits) or
    // "%I64i" (64 bits).
    void convert(const CString& text, bool& ok, std::uint8_t& code, int byteCount, const char* format, T& value) const;
};

std::uint64_t convertToUInt64(const CString& text, bool& ok, std::uint8_t& code);
std::uint32_t convertToUInt32(const CString& text, bool& ok, std::uint8_t& code);
std::uint16_t convertToUInt16(const CString& text, bool& ok, std::uint8_t& code);
std::uint8_t convertToUInt8(const CString& text, bool& ok, std::uint8_t& code);
std::int64_t convertToInt64(const CString& text, bool& ok, std::uint8_t& code);
std::int32_t convertToInt32(const CString& text, bool& ok, std::uint8_t& code);
std::int16_t convertToInt16(const CString& text, bool& ok, std::uint8_t& code);
std::int8_t convertToInt8(const CString& text, bool& ok, std::uint8_t& code);
std::uint64_t convertToUInt64(const CString& text, bool& ok);
std::uint32_t convertToUInt32(const CString& text, bool& ok);
std::uint16_t convertToUInt16(const CString& text, bool& ok);
std::uint8_t convertToUInt8(const CString& text, bool& ok);
std::int64_t convertToInt64(const CString& text, bool& ok);
std::int32_t convertToInt32(const CString& text, bool& ok);
std::int16_t convertToInt16(const CString& text, bool& ok);
std::int8_t convertToInt8(const CString& text, bool& ok);
// Integers as for convertToUInt64, otherwise a decimal floating-point text
// that must be wholly a finite number ("0.0", "-1.5e3"); 0 and ok false else.
double convertToDouble(const CString& text, bool& ok, std::uint8_t& code);
double convertToDouble(const CString& text, bool& ok);

// Byte arrays and digit texts.
void appendTextToByteArray(const char* text, ByteArray& bytes);
// The bytes as characters, up to the first zero byte.
CString byteArrayToText(const ByteArray& bytes);
CString byteArrayToHexString(const ByteArray& bytes); // "%02X" per byte
// Empties the array; fills it only when the text is an even number of hex
// digits (either case). The caller tests the size.
void hexStringToByteArray(const CString& text, ByteArray& bytes);
// Character i tells bit i of the array read as one big-endian number.
CString byteArrayToBitString(const ByteArray& bytes);
// Empty when any character is not a digit of the source base.
CString hexToBinaryString(const CString& text);
CString binaryToHexString(const CString& text);
