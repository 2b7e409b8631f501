// Texts a user types for a value through the number entry of every kind,
// and the bounds of texts and octets; checks that what is taken lies in the
// range and reads back the same, and that whatever is refused has words.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "base/NumberEntry.h"
#include "platform/Cp1252.h"

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Reading and refusing must agree: there is a value exactly when there are no words of refusal. A
// value that was taken must lie in the range, and its own text must read back as the same value.
void checkKind(const CString& text, const numberEntry::Range& range)
{
    const std::optional<std::int64_t> value = numberEntry::read(text, range);
    check(numberEntry::refusal(text, range).IsEmpty() == value.has_value());
    if (!value)
        return;
    // Values of every kind travel in a signed 64-bit integer, so the upper half of the unsigned
    // 8-byte range shows as negative there. The cast restores it: -1 becomes 18446744073709551615.
    const numberEntry::Bound taken =
        range.isSigned() ? numberEntry::Bound::of(*value) : numberEntry::Bound{false, static_cast<std::uint64_t>(*value)};
    check(range.contains(taken));
    check(numberEntry::read(taken.text(), range) == value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CString text(std::string(reinterpret_cast<const char*>(data), size));
    for (int bytes : {1, 2, 4, 8})
        for (bool isSigned : {false, true}) {
            const numberEntry::Range kind = numberEntry::Range::ofKind(bytes, isSigned);
            checkKind(text, kind);
            // These limits go below zero for the unsigned kinds and past both ends of the one-byte
            // kinds, so narrowing is also tried with limits the kind cannot reach.
            checkKind(text, kind.narrowedTo(-1000, 1000));
        }
    const std::optional<double> real = numberEntry::readReal(text, -1e6, 1e6);
    check(numberEntry::realRefusal(text, -1e6, 1e6).IsEmpty() == real.has_value());
    check(!real || (*real >= -1e6 && *real <= 1e6));
    const std::optional<double> tenths = numberEntry::readReal(text, -1e6, 1e6, 1);
    check(numberEntry::realRefusal(text, -1e6, 1e6, 1).IsEmpty() == tenths.has_value());
    // The extra argument may only make the reading stricter: it can refuse a text the plain
    // reading takes, but never change the number. The same holds for the steps below.
    check(!tenths || real == tenths);
    const numberEntry::Step fives{3, 5};
    const std::optional<double> stepped = numberEntry::readReal(text, -1e6, 1e6, fives);
    check(numberEntry::realRefusal(text, -1e6, 1e6, fives).IsEmpty() == stepped.has_value());
    check(!stepped || real == stepped);
    const std::optional<int> time = numberEntry::readTimeOfDay(text, 0, numberEntry::kMinutesPerDay);
    check(numberEntry::timeRefusal(text, 0, numberEntry::kMinutesPerDay).IsEmpty() == time.has_value());
    // The text made from an accepted time must itself be accepted under the same limits, both ends
    // included, and give the same number.
    if (time)
        check(numberEntry::readTimeOfDay(numberEntry::timeOfDayText(*time), 0, numberEntry::kMinutesPerDay) == time);
    const std::optional<ByteArray> octets = numberEntry::readOctets(text);
    check(numberEntry::octetsRefusal(text).IsEmpty() == octets.has_value());
    if (octets)
        check(numberEntry::readOctets(byteArrayToHexString(*octets)) == octets);
    // A count bound refuses exactly what holds more.
    const bool fourOrFewer = octets && octets->size() <= 4;
    // Text that is no octets at all leaves the flag false, so it must be refused here as well;
    // four octets pass and five do not.
    check(numberEntry::octetsRefusal(text, 4).IsEmpty() == fourOrFewer);
    check(numberEntry::lengthRefusal(text, 8).IsEmpty() == (text.GetLength() <= 8));
    // A limit of -1 means no limit, so a text of any length passes.
    check(numberEntry::lengthRefusal(text, -1).IsEmpty());
    // The bytes as UTF-8: what the code page holds round-trips.
    const std::string utf8(reinterpret_cast<const char*>(data), size);
    // A character the code page lacks, or broken UTF-8, does not survive the way there and back,
    // so the bytes differ and words are due. The euro sign becomes the one byte 0x80 and returns
    // as its three bytes.
    check(numberEntry::codePageRefusal(utf8).IsEmpty() == (cp1252::toUtf8(cp1252::fromUtf8(utf8)) == utf8));
    const std::optional<std::uint32_t> address = numberEntry::readAddress(text);
    check(numberEntry::addressRefusal(text).IsEmpty() == address.has_value());
    if (address) {
        const std::uint32_t a = *address;
        // The highest byte comes first, so 0x01020304 is written as 1, 2, 3 and 4 with dots
        // between. The shifts bind tighter than the masks, so each byte is moved down before it is
        // cut out.
        const std::string dotted = std::to_string(a >> 24) + "." + std::to_string(a >> 16 & 0xFF) + "." +
                                   std::to_string(a >> 8 & 0xFF) + "." + std::to_string(a & 0xFF);
        check(numberEntry::readAddress(CString(dotted)) == address);
    }
    return 0;
}
