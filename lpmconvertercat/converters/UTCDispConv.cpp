/*
 * Packs ten logical numbers into a twelve-octet date-time and unpacks them again. The order of the
 * strategies on the left is fixed: it must match kUTCDispFieldNames, since values and trace texts
 * are found by the same index. Year and deviation take two octets each, the other eight fields one
 * each, which makes twelve. Writing stops at the first field that cannot be read, while reading
 * back carries on past a field that refuses its value.
 */
#include "lpmconvertercat/converters/UTCDispConv.h"

#include <array>

#include "lpmconvertercat/strategies/AccessOStrText.h"
#include "lpmconvertercat/framework/ConverterValues.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"

namespace {
constexpr const char* kUTCDispSource = "lpmconvertercat\\utcdispconv";
constexpr int kUTCDispFields = 10;
constexpr std::array<const char*, kUTCDispFields> kUTCDispFieldNames{
    "Year", "Month", "DayOfMonth", "DayOfWeek", "Hours", "Minutes", "Seconds", "Hundredths", "Deviation", "ClockStat"};
const ByteArray kUTCDispNotSpecified{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x00, 0xFF};
} // namespace

bool UTCDispConv::updatePhysicalPart()
{
    if (m_left.getCount() != kUTCDispFields || m_right.getCount() != 1) {
        strategyTrace::error(kUTCDispSource, __LINE__, "UTCDispConv: invalid number of set and/or get strategies");
        return false;
    }
    std::array<std::int64_t, kUTCDispFields> v{};
    for (int i = 0; i < kUTCDispFields; ++i) {
        bool ok = false;
        const double value = static_cast<double>(m_left.getAt(i)->getNumber(ok));
        // A field that cannot be read must not become a date in the meter.
        if (!ok) {
            strategyTrace::error(kUTCDispSource, __LINE__, "UTCDispConv: couldn't read logical part: %s",
                                 kUTCDispFieldNames[static_cast<size_t>(i)]);
            return false;
        }
        // A plain cast from a double outside the integer range is undefined in C++, so the value
        // goes through clampTo first.
        v[static_cast<size_t>(i)] = converterValues::clampTo<std::int64_t>(value);
    }
    // The pattern stays in place unless year, month, day and weekday are all nonzero. The last
    // three are tested on their low octet because only that octet is sent: a month of 256 would
    // otherwise pass and go out as 0.
    ByteArray bytes = kUTCDispNotSpecified;
    if (v[0] != 0 && (v[1] & 0xFF) != 0 && (v[2] & 0xFF) != 0 && (v[3] & 0xFF) != 0) {
        const auto year = static_cast<std::uint16_t>(v[0]);
        const auto deviation = static_cast<std::uint16_t>(v[8]);
        // Two-octet fields go high octet first: the year 2024 is 0x07E8 and becomes 07 E8, and a
        // deviation of -60 becomes FF C4.
        bytes = {static_cast<BYTE>(year >> 8),
                 static_cast<BYTE>(year),
                 static_cast<BYTE>(v[1]),
                 static_cast<BYTE>(v[2]),
                 static_cast<BYTE>(v[3]),
                 static_cast<BYTE>(v[4]),
                 static_cast<BYTE>(v[5]),
                 static_cast<BYTE>(v[6]),
                 static_cast<BYTE>(v[7]),
                 static_cast<BYTE>(deviation >> 8),
                 static_cast<BYTE>(deviation),
                 static_cast<BYTE>(v[9])};
    }
    auto* physical = dynamic_cast<AccessOStrText*>(m_right.getAt(0));
    if (physical == nullptr) {
        strategyTrace::error(kUTCDispSource, __LINE__, "UTCDispConv: physical part strategy isn't a SET");
        return false;
    }
    return physical->setByteArray(bytes);
}

bool UTCDispConv::updateLogicalPart()
{
    if (m_left.getCount() != kUTCDispFields || m_right.getCount() != 1) {
        strategyTrace::error(kUTCDispSource, __LINE__, "UTCDispConv: invalid number of set and/or get strategies");
        return false;
    }
    auto* physical = dynamic_cast<AccessOStrText*>(m_right.getAt(0));
    if (physical == nullptr) {
        strategyTrace::error(kUTCDispSource, __LINE__, "UTCDispConv: physical part strategy isn't a STR");
        return false;
    }
    ByteArray bytes;
    if (!physical->getByteArray(bytes)) {
        strategyTrace::error(kUTCDispSource, __LINE__, "UTCDispConv: couldn't get the physical octet string");
        return false;
    }
    return decodeDateTime(bytes);
}

bool UTCDispConv::decodeDateTime(const ByteArray& b)
{
    // The method is public and can be called without updateLogicalPart, so it checks the field
    // count itself before indexing m_left.
    if (b.size() != 12 || m_left.getCount() != kUTCDispFields) {
        strategyTrace::error(kUTCDispSource, __LINE__, "UTCDispConv: physical octet string isn't 12 bytes long");
        return false;
    }
    // The deviation is signed minutes: FFC4 is -60.
    const auto deviation = static_cast<std::int16_t>(static_cast<std::uint16_t>(b[9] << 8 | b[10]));
    // Octets are taken as unsigned and are not checked for being a real date: an octet of FF
    // arrives as 255, a year of FF FF as 65535.
    const std::array<double, kUTCDispFields> v{static_cast<double>(b[0] << 8 | b[1]), double(b[2]), double(b[3]),
                                               double(b[4]), double(b[5]), double(b[6]), double(b[7]), double(b[8]),
                                               static_cast<double>(deviation), double(b[11])};
    // A field that rejects its number is traced and skipped; the remaining fields are still
    // updated and the result stays true.
    for (int i = 0; i < kUTCDispFields; ++i)
        if (!m_left.getAt(i)->setNumber(v[static_cast<size_t>(i)]))
            strategyTrace::error(kUTCDispSource, __LINE__,
                                 "UTCDispConv: couldn't update logical part: %s (maybe the value comes from a CONST)",
                                 kUTCDispFieldNames[static_cast<size_t>(i)]);
    return true;
}
