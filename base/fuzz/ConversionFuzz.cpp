// Texts from files and users through the number parsers and the splitter;
// checks the invariants callers rely on.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/Conversion.h"
#include "base/SimpleCrypt.h"
#include "base/StringList.h"
#include "platform/Cp1252.h"

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Holds the three results of one converter against each other. Codes 0 and 1 go with ok, 0xFE and
// 0xFF with failure, and a failed conversion must give the value 0.
template <class T>
void checkConversion(T (*convert)(const CString&, bool&, std::uint8_t&), const CString& text)
{
    bool ok = false;
    std::uint8_t code = 0;
    const T value = convert(text, ok, code);
    check(code == 0 || code == 1 || code == 0xFE || code == 0xFF);
    check(ok == (code <= 1));
    if (!ok)
        check(value == 0);
    // Under code 0 the printed value must equal the text without its leading zeros: "007" is cut
    // to "7", while "000" has no other digit and counts as "0". Code 1 is accepted without this
    // comparison.
    if (ok && code == 0) {
        const std::string& s = text.str();
        const std::size_t i = s.find_first_not_of('0');
        const std::string rest = i == std::string::npos ? "0" : s.substr(i);
        const std::string back = std::is_signed_v<T> ? std::to_string(static_cast<long long>(value))
                                                     : std::to_string(static_cast<unsigned long long>(value));
        check(back == rest);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CString text(std::string(reinterpret_cast<const char*>(data), size));

    checkConversion<std::uint64_t>(convertToUInt64, text);
    checkConversion<std::uint32_t>(convertToUInt32, text);
    checkConversion<std::uint16_t>(convertToUInt16, text);
    checkConversion<std::uint8_t>(convertToUInt8, text);
    checkConversion<std::int64_t>(convertToInt64, text);
    checkConversion<std::int32_t>(convertToInt32, text);
    checkConversion<std::int16_t>(convertToInt16, text);
    checkConversion<std::int8_t>(convertToInt8, text);
    bool ok = false;
    const double d = convertToDouble(text, ok);
    // A number too large for a double may not pass as infinity: success means a finite value,
    // failure means 0.
    check(ok ? std::isfinite(d) : d == 0.0);
    (void)stringToInt(text);
    (void)stringToInt64(text);
    (void)stringToUInt64(text);
    (void)stringToDouble(text);

    // This split must keep empty fields, or the join could not give the text back: "a||b" has to
    // yield three fields. The split further down, with true, must yield no empty ones.
    StringList plain(text, "|", false);
    check(plain.join("|") == text);
    check(plain.getCount() == countFields(text, "|", false));
    StringList tokens(text, "|; ", true);
    check(tokens.getCount() == countFields(text, "|; ", true));
    for (int i = 0; i < tokens.getCount(); ++i)
        check(!tokens.getAt(i).IsEmpty() && tokens.getAt(i) == getField(text, "|; ", i, true));

    ByteArray bytes;
    hexStringToByteArray(text, bytes);
    // An empty result is not judged, as it says nothing about the text. Once there are bytes, the
    // whole text must have been hex digits in pairs, so "0aff" has to come back as "0AFF".
    if (!bytes.empty()) {
        CString upper = text;
        upper.MakeUpper();
        check(byteArrayToHexString(bytes) == upper);
    }
    const CString bits = hexToBinaryString(text);
    // Four binary digits for each hex digit, or nothing at all: "A5" gives eight. The way back
    // ignores case, which the bits cannot hold.
    check(bits.GetLength() == 0 || bits.GetLength() == 4 * text.GetLength());
    if (!bits.IsEmpty())
        check(binaryToHexString(bits).CompareNoCase(text) == 0);
    check(SimpleCrypt::crypt(text, "A5").GetLength() == text.GetLength());
    return 0;
}
