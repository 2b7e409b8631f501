// How large the tariff calendar may be and how the classic meter's profile
// memory is divided.
#include "devicedescriptioncat/DD_Helper.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

// One row of limits, copied as a whole by getCalendarLimits so that its three values always belong
// to the same meter type.
struct CalendarRow {
    int seasons;
    int totalSwitchingTimes;
    int scriptBits;
};

// The first version line that holds gives the count.
struct BlockCount {
    // A plain function pointer; the lambdas in the table capture nothing and therefore convert to
    // it.
    bool (*applies)(const DD_Helper&);
    int blocks;
};

} // namespace

int DD_Helper::getMaxDayProfiles() const
{
    if (m_classic)
        return isVersionB22Plus() ? 12 : 8;
    if (!m_familyPQR)
        return 8;
    // The two tests for 4 come before the version test, so such a meter stays at 4 even when
    // isVersionP06Plus holds.
    if (getDesignationChar39() == "T")
        return 4;
    if (isVariantLetterT())
        return 4;
    return isVersionP06Plus() ? 8 : 6;
}

int DD_Helper::getSwitchingTimeCount() const
{
    switch (getMeterFamily()) {
    case MeterFamily::Classic:
        return isVersionB22Plus() ? 12 : 10;
    case MeterFamily::ConfigurationPair:
        return isVersionH04To79() ? 14 : 10;
    case MeterFamily::FamilyPQR:
        // P06 is asked before P05 and P50, so 32 wins whenever it holds, whatever the variant
        // letter or hardware variant.
        if (isVersionP06Plus())
            return 32;
        if (isVersionP05Plus() || isVersionP50Plus()) {
            if (isHardwareVariant(1))
                return 32;
            return getDesignationChar39() == "T" ? 8 : 24;
        }
        if (isVariantLetterF())
            return 16;
        return isVariantLetterT() ? 24 : 10;
    case MeterFamily::FamilyT:
        return isVersionT04T05OrT23Plus() ? 8 : 4;
    // Every family without a case of its own, including no family at all, gets 10.
    default:
        return 10;
    }
}

int DD_Helper::getSpecialDayCount() const
{
    if (m_familyPQR)
        return 200;
    return m_familyT ? 50 : 100;
}

// All six outputs are always written: three come from the single getters, the other three from the
// first matching row, and the last row matches everything.
void DD_Helper::getCalendarLimits(int& seasons, int& dayProfiles, int& specialDays, int& switchingTimes,
                                  int& totalSwitchingTimes, int& scriptBits) const
{
    dayProfiles = getMaxDayProfiles();
    switchingTimes = getSwitchingTimeCount();
    specialDays = getSpecialDayCount();

    const bool letterF = isVariantLetterF();
    const bool newerF = letterF && (isVersionP05Plus() || isVersionP50Plus());
    // The first case that holds gives the row.
    const struct {
        // The conditions are all evaluated while the array is built, so they must be harmless on
        // any meter type. Narrow rows have to stand above wider ones: with the plain m_classic row
        // first, a B22 meter would get 76 switching times in total instead of 120.
        bool applies;
        CalendarRow row;
    } cases[] = {
        {m_classic && isVersionB22Plus(), {12, 120, 16}},
        {m_classic, {12, 76, 16}},
        {m_configurationPair && isVersionH04To79(), {12, 112, 16}},
        {m_configurationPair, {12, 76, 16}},
        {m_familyI, {12, 76, 8}},
        {isVariantLetterT(), {6, 96, 8}},
        {letterF && isVersionP06Plus(), {8, 256, 14}},
        {newerF && getDesignationChar39() == "T", {1, 32, 8}},
        {newerF, {6, 144, 14}},
        {letterF, {6, 96, 12}},
        {isVersionTx0(), {8, 32, 2}},
        {m_familyT && isVersionT04T05OrT23Plus(), {4, 64, 6}},
        {m_familyT, {4, 32, 3}},
        {true, {12, 76, 16}},
    };
    for (const auto& entry : cases) {
        if (!entry.applies)
            continue;
        seasons = entry.row.seasons;
        totalSwitchingTimes = entry.row.totalSwitchingTimes;
        scriptBits = entry.row.scriptBits;
        return;
    }
}

void DD_Helper::setIdn12OctetValue(const CString& text)
{
    if (auto* part = findTextPart("IDN12.OctetValue.0"))
        part->setValue(text);
}

int DD_Helper::getMemoryBlockSize() const
{
    // B30 has to be asked before B24, or a meter for which both hold would get 255 instead of 254.
    if (isVersionB30Plus())
        return 254;
    return isVersionB24Plus() ? 255 : 263;
}

int DD_Helper::getMemoryBlockCount() const
{
    // Ordered from the newest version line down, because the first test that holds ends the
    // search. The counts do not rise steadily (7542 for B31, 7350 for B32), so the order can't be
    // derived from them.
    static constexpr BlockCount kCounts[] = {
        {[](const DD_Helper& h) { return h.isVersionB40Plus(); }, 7520},
        {[](const DD_Helper& h) { return h.isVersionB33Plus(); }, 7502},
        {[](const DD_Helper& h) { return h.isVersionB32Plus(); }, 7350},
        {[](const DD_Helper& h) { return h.isVersionB31Plus(); }, 7542},
        {[](const DD_Helper& h) { return h.isVersionB30Plus(); }, 3700},
        {[](const DD_Helper& h) { return h.isVersionB24Plus(); }, 1880},
        {[](const DD_Helper& h) { return h.isVersionB22Plus(); }, 1910},
    };
    for (const BlockCount& entry : kCounts)
        if (entry.applies(*this))
            return entry.blocks;
    return 1921;
}

// The starts must ascend, since the differences are taken unsigned. Divisions drop a partly filled
// block, and the last area gets whatever remains of the total. Below B31 d is left untouched, so
// the caller must not rely on it there.
bool DD_Helper::splitProfileMemory(unsigned eventLogStart, unsigned storedValuesStart, unsigned loadProfileStart,
                                   int& a, int& b, int& c, unsigned loadProfile2Start, int& d) const
{
    const auto size = static_cast<unsigned>(getMemoryBlockSize());
    const int total = getMemoryBlockCount();
    if (isVersionB31Plus()) {
        const unsigned reserved = isVersionB33Plus() ? 505 : 361;
        b = static_cast<int>(eventLogStart / size - reserved);
        a = static_cast<int>((loadProfileStart - eventLogStart) / size);
        c = static_cast<int>((loadProfile2Start - loadProfileStart) / size);
        d = total - a - b - c;
    } else if (isVersionB30Plus()) {
        // With 254-byte blocks, an event log at 76200 is block 300, so b is 300 - 257 = 43. A load
        // profile at 330200 lies 1000 blocks further, so a is 1000 and c is 3700 - 1000 - 43 =
        // 2657.
        b = static_cast<int>(eventLogStart / size - 257);
        a = static_cast<int>((loadProfileStart - eventLogStart) / size);
        c = total - a - b;
    } else {
        // In this layout the stored values start marks the end of a, and eventLogStart is not
        // used. With 263-byte blocks and a total of 1921, starts at 26300 and 131500 give a = 100,
        // b = 400 and c = 1421.
        a = static_cast<int>(storedValuesStart / size);
        b = static_cast<int>((loadProfileStart - storedValuesStart) / size);
        c = total - a - b;
    }
    return true;
}
