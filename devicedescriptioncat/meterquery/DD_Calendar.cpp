// How large the tariff calendar may be and how the classic meter's profile
// memory is divided.
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Calendar.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_PartReader.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

// Answers how much calendar a meter can hold and how its profile memory is shared out, going by
// family, version and designation letters. Most answers come from ordered tests in which the first
// that holds decides, so a special case has to stand before the general one it belongs to. Some
// limits have their own methods, which getCalendarLimits combines with a row from its table. The
// division of the memory rests on the block size and block count, both of which depend on the
// version alone.
struct CalendarRow {
    int seasons;
    int totalSwitchingTimes;
    int scriptBits;
};

// The first version line that holds gives the count.
struct BlockCount {
    // A plain function pointer is enough because the table's lambdas capture nothing, which also
    // lets the table be constexpr.
    bool (*applies)(const DD_Helper&);
    int blocks;
};

} // namespace

int DD_Calendar::getMaxDayProfiles() const
{
    if (m_helper.isClassicFamily())
        return m_helper.versions().isVersionB22Plus() ? 12 : 8;
    if (!m_helper.isFamilyPQR())
        return 8;
    // Either sign of a T variant, this character or the variant letter, limits the meter to 4, and
    // both are asked before the version so that P06 does not raise the limit.
    if (m_helper.fields().getDesignationChar39() == "T")
        return 4;
    if (m_helper.designation().isVariantLetterT())
        return 4;
    return m_helper.versions().isVersionP06Plus() ? 8 : 6;
}

int DD_Calendar::getSwitchingTimeCount() const
{
    switch (m_helper.getMeterFamily()) {
    case MeterFamily::Classic:
        return m_helper.versions().isVersionB22Plus() ? 12 : 10;
    case MeterFamily::ConfigurationPair:
        return m_helper.versions().isVersionH04To79() ? 14 : 10;
    case MeterFamily::FamilyPQR:
        if (m_helper.versions().isVersionP06Plus())
            return 32;
        if (m_helper.versions().isVersionP05Plus() || m_helper.versions().isVersionP50Plus()) {
            // Hardware variant 1 is asked first, so it gets 32 even when the designation character
            // is "T", which alone would mean 8.
            if (m_helper.designation().isHardwareVariant(1))
                return 32;
            return m_helper.fields().getDesignationChar39() == "T" ? 8 : 24;
        }
        if (m_helper.designation().isVariantLetterF())
            return 16;
        return m_helper.designation().isVariantLetterT() ? 24 : 10;
    case MeterFamily::FamilyT:
        return m_helper.versions().isVersionT04T05OrT23Plus() ? 8 : 4;
    default:
        return 10;
    }
}

int DD_Calendar::getSpecialDayCount() const
{
    if (m_helper.isFamilyPQR())
        return 200;
    return m_helper.isFamilyT() ? 50 : 100;
}

void DD_Calendar::getCalendarLimits(int& seasons, int& dayProfiles, int& specialDays, int& switchingTimes,
                                  int& totalSwitchingTimes, int& scriptBits) const
{
    dayProfiles = getMaxDayProfiles();
    switchingTimes = getSwitchingTimeCount();
    specialDays = getSpecialDayCount();

    const bool letterF = m_helper.designation().isVariantLetterF();
    // Letter F from P05 or P50 on. With "T" at character 39 it gets the row {1, 32, 8}, otherwise
    // {6, 144, 14}; older F meters fall through to {6, 96, 12}. The P06 row stands before all of
    // these.
    const bool newerF = letterF && (m_helper.versions().isVersionP05Plus() || m_helper.versions().isVersionP50Plus());
    // The first case that holds gives the row.
    const struct {
        bool applies;
        CalendarRow row;
    } cases[] = {
        {m_helper.isClassicFamily() && m_helper.versions().isVersionB22Plus(), {12, 120, 16}},
        {m_helper.isClassicFamily(), {12, 76, 16}},
        {m_helper.hasUserConfiguration() && m_helper.versions().isVersionH04To79(), {12, 112, 16}},
        {m_helper.hasUserConfiguration(), {12, 76, 16}},
        {m_helper.isFamilyI(), {12, 76, 8}},
        {m_helper.designation().isVariantLetterT(), {6, 96, 8}},
        {letterF && m_helper.versions().isVersionP06Plus(), {8, 256, 14}},
        {newerF && m_helper.fields().getDesignationChar39() == "T", {1, 32, 8}},
        {newerF, {6, 144, 14}},
        {letterF, {6, 96, 12}},
        {m_helper.versions().isVersionTx0(), {8, 32, 2}},
        {m_helper.isFamilyT() && m_helper.versions().isVersionT04T05OrT23Plus(), {4, 64, 6}},
        {m_helper.isFamilyT(), {4, 32, 3}},
        {true, {12, 76, 16}},
    };
    // All conditions were already evaluated when the array was built, so the order decides only
    // which row is taken, not which queries run. The last row always applies, so the three outputs
    // are set in every case.
    for (const auto& entry : cases) {
        if (!entry.applies)
            continue;
        seasons = entry.row.seasons;
        totalSwitchingTimes = entry.row.totalSwitchingTimes;
        scriptBits = entry.row.scriptBits;
        return;
    }
}

void DD_Calendar::setIdn12OctetValue(const CString& text)
{
    if (auto* part = m_parts.findTextPart("IDN12.OctetValue.0"))
        part->setValue(text);
}

// Has to fit the addresses given to splitProfileMemory, which divides by it to turn addresses into
// blocks.
int DD_Calendar::getMemoryBlockSize() const
{
    if (m_helper.versions().isVersionB30Plus())
        return 254;
    return m_helper.versions().isVersionB24Plus() ? 255 : 263;
}

int DD_Calendar::getMemoryBlockCount() const
{
    // Newest version first: a B40 meter would also pass an older "plus" test and get too small a
    // count. The numbers do not rise steadily (7542 for B31, 7350 for B32), so they cannot be used
    // for ordering.
    static constexpr BlockCount kCounts[] = {
        {[](const DD_Helper& h) { return h.versions().isVersionB40Plus(); }, 7520},
        {[](const DD_Helper& h) { return h.versions().isVersionB33Plus(); }, 7502},
        {[](const DD_Helper& h) { return h.versions().isVersionB32Plus(); }, 7350},
        {[](const DD_Helper& h) { return h.versions().isVersionB31Plus(); }, 7542},
        {[](const DD_Helper& h) { return h.versions().isVersionB30Plus(); }, 3700},
        {[](const DD_Helper& h) { return h.versions().isVersionB24Plus(); }, 1880},
        {[](const DD_Helper& h) { return h.versions().isVersionB22Plus(); }, 1910},
    };
    for (const BlockCount& entry : kCounts)
        if (entry.applies(m_helper))
            return entry.blocks;
    return 1921;
}

bool DD_Calendar::splitProfileMemory(unsigned eventLogStart, unsigned storedValuesStart, unsigned loadProfileStart,
                                   int& a, int& b, int& c, unsigned loadProfile2Start, int& d) const
{
    // Unsigned like the addresses, so the divisions below stay unsigned throughout. The
    // differences need starts that ascend in memory.
    const auto size = static_cast<unsigned>(getMemoryBlockSize());
    const int total = getMemoryBlockCount();
    if (m_helper.versions().isVersionB31Plus()) {
        const unsigned reserved = m_helper.versions().isVersionB33Plus() ? 505 : 361;
        // From B30 on the stored values lie before the event log, behind a reserved stretch that
        // is taken off b. On B33 with starts at blocks 600, 1000 and 3000 of 254 each, b is 600 -
        // 505 = 95, a is 400, c is 2000 and d is the rest, 7502 - 2495 = 5007.
        b = static_cast<int>(eventLogStart / size - reserved);
        a = static_cast<int>((loadProfileStart - eventLogStart) / size);
        c = static_cast<int>((loadProfile2Start - loadProfileStart) / size);
        d = total - a - b - c;
    } else if (m_helper.versions().isVersionB30Plus()) {
        b = static_cast<int>(eventLogStart / size - 257);
        a = static_cast<int>((loadProfileStart - eventLogStart) / size);
        // There is no second load profile here, so c takes the whole rest and d keeps the caller's
        // value.
        c = total - a - b;
    } else {
        // In older versions the event log comes first and the stored values follow, so a and b are
        // computed the other way round but still stand for the same areas. The event log's start
        // is not used.
        a = static_cast<int>(storedValuesStart / size);
        b = static_cast<int>((loadProfileStart - storedValuesStart) / size);
        c = total - a - b;
    }
    return true;
}
