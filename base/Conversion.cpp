#include "base/Conversion.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>
#include <string_view>
#include <type_traits>

namespace {

bool isScanSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 99;
}

bool isHexDigit(char c)
{
    return digitValue(c) < 16;
}

struct Scan {
    bool any = false;        // a field was read
    std::uint64_t value = 0; // wraps modulo 2^64 beyond the range
};

// Reads like the C library's "%i": white space, a sign, then "0x" for
// hexadecimal, a leading '0' for octal, else decimal.
Scan scanInteger(std::string_view s)
{
    Scan r;
    std::size_t i = 0;
    while (i < s.size() && isScanSpace(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    unsigned base = 10;
    if (i < s.size() && s[i] == '0') {
        if (i + 2 < s.size() && (s[i + 1] == 'x' || s[i + 1] == 'X') && isHexDigit(s[i + 2])) {
            base = 16;
            i += 2;
        } else {
            base = 8;
        }
    }
    for (; i < s.size(); ++i) {
        const int d = digitValue(s[i]);
        if (d >= static_cast<int>(base))
            break;
        r.value = r.value * base + static_cast<unsigned>(d);
        r.any = true;
    }
    if (negative)
        r.value = 0 - r.value;
    return r;
}

bool hasHexPrefix(std::string_view s)
{
    return s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
}

// Leading '0' characters removed; what is left, or "0".
std::string_view withoutLeadingZeros(std::string_view s)
{
    const std::size_t i = s.find_first_not_of('0');
    return i == std::string_view::npos ? std::string_view("0") : s.substr(i);
}

// stringToLong and stringToInt64: leading '-' and '0' go, one '-' comes back,
// so that leading zeros never select octal.
std::uint64_t scanSignedTrimmed(const CString& text)
{
    const std::string_view s = text.str();
    if (hasHexPrefix(s))
        return scanInteger(s).value;
    const std::size_t i = s.find_first_not_of("-0");
    const std::string_view rest = i == std::string_view::npos ? std::string_view("0") : s.substr(i);
    if (!s.empty() && s[0] == '-')
        return scanInteger("-" + std::string(rest)).value;
    return scanInteger(rest).value;
}

locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

CString formatFixed(double value, int decimals)
{
    if (decimals < 0)
        decimals = 6;
    // A double has at most 1074 fraction digits; further ones are zeros.
    constexpr int kMaxDigits = 1080;
    const int digits = decimals > kMaxDigits ? kMaxDigits : decimals;
    std::string out(static_cast<std::size_t>(330 + digits), '\0');
    const auto r = std::to_chars(out.data(), out.data() + out.size(), value, std::chars_format::fixed, digits);
    out.resize(static_cast<std::size_t>(r.ptr - out.data()));
    if (decimals > digits && std::isfinite(value))
        out.append(static_cast<std::size_t>(decimals - digits), '0');
    return CString(std::move(out));
}

CString formatDigits(std::uint64_t value, unsigned base, int digitsPerByte, int byteCount, bool reverse)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string s;
    do {
        s.insert(s.begin(), kDigits[value % base]);
        value /= base;
    } while (value != 0);
    if (byteCount == 0)
        return CString(std::move(s));
    const long long wanted = static_cast<long long>(digitsPerByte) * byteCount;
    if (static_cast<long long>(s.size()) < wanted)
        s.insert(0, static_cast<std::size_t>(wanted) - s.size(), '0');
    if (reverse)
        s.assign(s.rbegin(), s.rend());
    return CString(std::move(s));
}

template <class T>
T convertChecked(const CString& text, bool& ok, std::uint8_t& code)
{
    constexpr bool kWide = sizeof(T) == 8;
    T value = 0;
    StringToNumberConverter<T>().convert(text, ok, code, static_cast<int>(sizeof(T)), kWide ? "%I64i" : "%i", value);
    return value;
}

} // namespace

template <class T>
void StringToNumberConverter<T>::convert(const CString& text, bool& ok, std::uint8_t& code, int byteCount,
                                         const char* format, T& value) const
{
    ok = false;
    code = ConversionResult::kNotANumber;
    value = 0;
    const bool wide = format && std::strstr(format, "64") != nullptr;
    const std::string_view s = text.str();
    auto narrow = [wide](std::uint64_t scanned) {
        return static_cast<T>(wide ? scanned : static_cast<std::uint32_t>(scanned));
    };

    if (hasHexPrefix(s)) {
        if (s.size() > 2 * static_cast<std::size_t>(byteCount < 0 ? 0 : byteCount) + 2) {
            code = ConversionResult::kInvalid;
            return;
        }
        const std::string_view digits = s.substr(2);
        if (digits.empty())
            return;
        for (char c : digits) {
            if (!isHexDigit(c)) {
                code = ConversionResult::kInvalid;
                return;
            }
        }
        value = narrow(scanInteger(s).value);
        ok = true;
        code = ConversionResult::kHexadecimal;
        return;
    }

    const std::string_view rest = withoutLeadingZeros(s);
    const Scan scanned = scanInteger(rest);
    if (!scanned.any)
        return;
    const T v = narrow(scanned.value);
    const std::string back = std::is_signed_v<T> ? std::to_string(static_cast<long long>(v))
                                                 : std::to_string(static_cast<unsigned long long>(v));
    if (back == rest) {
        value = v;
        ok = true;
        code = ConversionResult::kDecimal;
    } else {
        code = ConversionResult::kInvalid;
    }
}

template class StringToNumberConverter<std::uint64_t>;
template class StringToNumberConverter<std::uint32_t>;
template class StringToNumberConverter<std::uint16_t>;
template class StringToNumberConverter<std::uint8_t>;
template class StringToNumberConverter<std::int64_t>;
template class StringToNumberConverter<std::int32_t>;
template class StringToNumberConverter<std::int16_t>;
template class StringToNumberConverter<std::int8_t>;

CString doubleToString(double value)
{
    return formatFixed(value, 6);
}

CString doubleToStringWithDecimals(double value, int decimals)
{
    return formatFixed(value, decimals);
}

CString uint8ToString(std::uint8_t value) { return CString(std::to_string(value)); }
CString uint16ToString(std::uint16_t value) { return CString(std::to_string(value)); }
CString uint32ToString(std::uint32_t value) { return CString(std::to_string(value)); }
CString int32ToString(std::int32_t value) { return CString(std::to_string(value)); }
CString uint64ToString(std::uint64_t value) { return CString(std::to_string(value)); }
CString int64ToString(std::int64_t value) { return CString(std::to_string(value)); }
CString boolToString(bool value) { return CString(value ? "true" : "false"); }

CString formatHexNumber(std::uint64_t value, int byteCount, bool reverse)
{
    return formatDigits(value, 16, 2, byteCount, reverse);
}

CString formatBinaryNumber(std::uint64_t value, int byteCount, bool reverse)
{
    return formatDigits(value, 2, 8, byteCount, reverse);
}

double stringToDouble(const CString& text)
{
    return strtod_l(text.GetString(), nullptr, cLocale());
}

float stringToFloat(const CString& text)
{
    return strtof_l(text.GetString(), nullptr, cLocale());
}

std::uint64_t stringToUInt64(const CString& text)
{
    const std::string_view s = text.str();
    return scanInteger(hasHexPrefix(s) ? s : withoutLeadingZeros(s)).value;
}

std::int64_t stringToInt64(const CString& text)
{
    return static_cast<std::int64_t>(scanSignedTrimmed(text));
}

std::int32_t stringToLong(const CString& text)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(scanSignedTrimmed(text)));
}

std::int32_t stringToInt(const CString& text) { return stringToLong(text); }
std::int32_t stringToInt16(const CString& text) { return stringToLong(text); }
std::int32_t stringToInt8(const CString& text) { return stringToLong(text); }
std::int32_t stringToUInt16(const CString& text) { return stringToLong(text); }
std::int32_t stringToUInt8(const CString& text) { return stringToLong(text); }

std::uint64_t convertToUInt64(const CString& t, bool& ok, std::uint8_t& c) { return convertChecked<std::uint64_t>(t, ok, c); }
std::uint32_t convertToUInt32(const CString& t, bool& ok, std::uint8_t& c) { return convertChecked<std::uint32_t>(t, ok, c); }
std::uint16_t convertToUInt16(const CString& t, bool& ok, std::uint8_t& c) { return convertChecked<std::uint16_t>(t, ok, c); }
std::uint8_t convertToUInt8(const CString& t, bool& ok, std::uint8_t& c) { return convertChecked<std::uint8_t>(t, ok, c); }
std::int64_t convertToInt64(const CString& t, bool& ok, std::uint8_t& c) { return convertChecked<std::int64_t>(t, ok, c); }
std::int32_t convertToInt32(const CString& t, bool& ok, std::uint8_t& c) { return convertChecked<std::int32_t>(t, ok, c); }
std::int16_t convertToInt16(const CString& t, bool& ok, std::uint8_t& c) { return convertChecked<std::int16_t>(t, ok, c); }
std::int8_t convertToInt8(const CString& t, bool& ok, std::uint8_t& c) { return convertChecked<std::int8_t>(t, ok, c); }

std::uint64_t convertToUInt64(const CString& t, bool& ok) { std::uint8_t c; return convertToUInt64(t, ok, c); }
std::uint32_t convertToUInt32(const CString& t, bool& ok) { std::uint8_t c; return convertToUInt32(t, ok, c); }
std::uint16_t convertToUInt16(const CString& t, bool& ok) { std::uint8_t c; return convertToUInt16(t, ok, c); }
std::uint8_t convertToUInt8(const CString& t, bool& ok) { std::uint8_t c; return convertToUInt8(t, ok, c); }
std::int64_t convertToInt64(const CString& t, bool& ok) { std::uint8_t c; return convertToInt64(t, ok, c); }
std::int32_t convertToInt32(const CString& t, bool& ok) { std::uint8_t c; return convertToInt32(t, ok, c); }
std::int16_t convertToInt16(const CString& t, bool& ok) { std::uint8_t c; return convertToInt16(t, ok, c); }
std::int8_t convertToInt8(const CString& t, bool& ok) { std::uint8_t c; return convertToInt8(t, ok, c); }

double convertToDouble(const CString& text, bool& ok, std::uint8_t& code)
{
    const std::uint64_t whole = convertToUInt64(text, ok, code);
    if (ok)
        return static_cast<double>(whole);

    // Otherwise the text must be wholly one finite decimal number: no white
    // space around it, no trailing characters, no hexadecimal form.
    ok = false;
    const std::string_view s = text.str();
    const std::string_view unsigned_ = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? s.substr(1) : s;
    if (s.empty() || isScanSpace(s[0]) || hasHexPrefix(unsigned_)) {
        code = s.empty() ? ConversionResult::kNotANumber : ConversionResult::kInvalid;
        return 0;
    }
    const char* begin = text.GetString();
    char* end = nullptr;
    const double value = strtod_l(begin, &end, cLocale());
    if (end == begin) {
        code = ConversionResult::kNotANumber;
        return 0;
    }
    if (static_cast<std::size_t>(end - begin) != s.size() || !std::isfinite(value)) {
        code = ConversionResult::kInvalid;
        return 0;
    }
    ok = true;
    code = ConversionResult::kDecimal;
    return value;
}

double convertToDouble(const CString& text, bool& ok)
{
    std::uint8_t code;
    return convertToDouble(text, ok, code);
}

void appendTextToByteArray(const char* text, ByteArray& bytes)
{
    if (text)
        bytes.insert(bytes.end(), text, text + std::strlen(text));
}

CString byteArrayToText(const ByteArray& bytes)
{
    std::string s;
    for (BYTE b : bytes) {
        if (b == 0)
            break;
        s += static_cast<char>(b);
    }
    return CString(std::move(s));
}

CString byteArrayToHexString(const ByteArray& bytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(bytes.size() * 2);
    for (BYTE b : bytes) {
        s += kDigits[b >> 4];
        s += kDigits[b & 0x0F];
    }
    return CString(std::move(s));
}

void hexStringToByteArray(const CString& text, ByteArray& bytes)
{
    bytes.clear();
    const std::string_view s = text.str();
    if (s.size() % 2 != 0)
        return;
    for (char c : s)
        if (!isHexDigit(c))
            return;
    bytes.reserve(s.size() / 2);
    for (std::size_t i = 0; i < s.size(); i += 2)
        bytes.push_back(static_cast<BYTE>(digitValue(s[i]) << 4 | digitValue(s[i + 1])));
}

CString byteArrayToBitString(const ByteArray& bytes)
{
    std::string s;
    s.reserve(bytes.size() * 8);
    for (auto it = bytes.rbegin(); it != bytes.rend(); ++it)
        for (int bit = 0; bit < 8; ++bit)
            s += (*it >> bit) & 1 ? '1' : '0';
    return CString(std::move(s));
}

CString hexToBinaryString(const CString& text)
{
    std::string s;
    s.reserve(static_cast<std::size_t>(text.GetLength()) * 4);
    for (char c : text.str()) {
        const int d = digitValue(c);
        if (d >= 16)
            return CString();
        for (int bit = 3; bit >= 0; --bit)
            s += (d >> bit) & 1 ? '1' : '0';
    }
    return CString(std::move(s));
}

CString binaryToHexString(const CString& text)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string bits = text.str();
    if (bits.size() % 4 != 0)
        bits.insert(0, 4 - bits.size() % 4, '0');
    std::string s;
    s.reserve(bits.size() / 4);
    for (std::size_t i = 0; i < bits.size(); i += 4) {
        int d = 0;
        for (std::size_t j = i; j < i + 4; ++j) {
            if (bits[j] != '0' && bits[j] != '1')
                return CString();
            d = d << 1 | (bits[j] - '0');
        }
        s += kDigits[d];
    }
    return CString(std::move(s));
}
