// Texts users type for a date-time, date or time of a meter, and octets
// meters send, in either calendar: what is read shows again as what reads
// back the same, and any octets read back from what they show.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/CosemTimeText.h"

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// What the octets show as reads back as them, unless the calendar denies
// their day or day of the week.
void checkShownReadsBack(cosemTime::Kind kind, const ByteArray& octets, cosemTime::Calendar calendar)
{
    ByteArray back;
    const cosemTime::Fault f = cosemTime::fromText(kind, cosemTime::toText(kind, octets), back, calendar);
    check(f == cosemTime::Fault::None || f == cosemTime::Fault::NoSuchDay || f == cosemTime::Fault::WrongWeekday);
    if (f == cosemTime::Fault::None)
        check(back == octets);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const auto kind = static_cast<cosemTime::Kind>(data[0] % 3);
    const auto calendar = data[0] / 3 % 2 == 0 ? cosemTime::Calendar::Gregorian : cosemTime::Calendar::Jalali;
    const CString text(std::string(reinterpret_cast<const char*>(data + 1), size - 1));

    ByteArray read = {0x01};
    if (cosemTime::fromText(kind, text, read, calendar) == cosemTime::Fault::None) {
        check(read.size() == cosemTime::octetCount(kind));
        // Bare hex digits may carry a day the calendar denies.
        checkShownReadsBack(kind, read, calendar);
    } else {
        check(read == ByteArray{0x01});
    }
    const ByteArray sent(data + 1, data + size);
    if (sent.size() == cosemTime::octetCount(kind))
        checkShownReadsBack(kind, sent, calendar);
    else
        check(cosemTime::toText(kind, sent) == byteArrayToHexString(sent));
    return 0;
}
