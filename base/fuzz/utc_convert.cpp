// Date-time texts from files, meters and users through the readers and every
// writer of the value, in both calendars.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/UTCConvert.h"

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool allHexDigits(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

void exercise(const UTCConvert& value)
{
    (void)value.toDisplayString();
    (void)value.toDateText();
    (void)value.format("%Y-%m-%d %H:%M:%S %A %B %j");
    (void)value.monthName();
    (void)value.dayOfWeekName();
    (void)value.toOleDateTime();
    ByteArray octets;
    value.toOctets(octets);
    check(octets.size() == 12);
    try {
        (void)value.toTime64();
    } catch (const CHResultException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    for (bool gregorian : {true, false}) {
        UTCConvert value(gregorian);
        const bool read = value.fromHexString(text);
        check(read == (text.GetLength() == 24));
        if (read && allHexDigits(text)) {
            CString upper = text;
            check(value.toHexString() == upper.MakeUpper());
        }
        exercise(value);

        value.fromDateText(text);
        exercise(value);
    }
    return 0;
}
