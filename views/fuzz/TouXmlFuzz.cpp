// Tariff calendar texts from the clipboard, files and meters: reading must
// keep every table within its bounds, and what is written reads back to
// the same text.
#include <cstdint>
#include <cstdlib>

#include "views/editors/DayTableData.h"
#include "views/editors/SeasonTableData.h"
#include "views/editors/SpecialDayTableData.h"
#include "views/editors/TOUData.h"

namespace {

// Calls abort itself and not assert, so a broken rule stops the run even in a build with NDEBUG.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    DayTableData activeDays, passiveDays;
    SeasonTableData activeSeasons(true), passiveSeasons(true);
    SpecialDayTableData special(true);
    TOUData tou(nullptr, false);
    TOUData::Limits limits;
    limits.dayTables = 8;
    limits.switchingTimes = 10;
    limits.scriptMask = 0xFF;
    tou.setLimits(limits);
    tou.setHost({&activeDays, &passiveDays, &activeSeasons, &passiveSeasons, &special}, {});

    TOUData::PasteCounts counts;
    bool valid = false;
    // The same text is counted, read and pasted on one object; the checks below judge the tables
    // as these three calls leave them.
    tou.checkPastedXml(text, counts, valid, true);
    tou.readXml(text);
    tou.pasteSpecialDays(text);

    for (const SeasonTableData* s : {&activeSeasons, &passiveSeasons}) {
        check(s->count >= 0 && s->count <= SeasonTableData::kMaxSeasons);
        // Day table numbers in a season start at 1: with the limit of 8, the values 1 to 8 pass
        // and 0 aborts.
        for (int i = 0; i < s->count; ++i)
            for (int d : s->seasons[i].dayTables)
                check(d >= 1 && d <= limits.dayTables);
    }
    for (const DayTableData* days : {&activeDays, &passiveDays})
        for (int i = 0; i < DayTableData::kMaxDayTables; ++i) {
            // Indexes start at 0 here, unlike the numbers in the seasons. Entries 0 to 7 may be
            // defined, and from 8 on they must not be.
            const DayTableEntry& e = days->entry(i);
            check(e.count >= 0 && e.count <= limits.switchingTimes);
            check(!e.defined || i < limits.dayTables);
            for (int t = 0; t < e.count; ++t)
                check((e.times[t].signals & ~limits.scriptMask) == 0);
        }
    check(special.count >= 0 && special.count <= SpecialDayTableData::kMaxSpecialDays);
    for (int i = 0; i < special.count; ++i)
        check(special.days[i].dayTable >= 1 && special.days[i].dayTable <= limits.dayTables);

    // The input itself may be malformed, so it is not compared with the output. Two written texts
    // are compared instead: the first is read into fresh tables, where no leftovers could hide a
    // loss, and must come out identical.
    const CString written = tou.writeXml(false);
    DayTableData activeDays2, passiveDays2;
    SeasonTableData activeSeasons2(true), passiveSeasons2(true);
    SpecialDayTableData special2(true);
    TOUData again(nullptr, false);
    again.setLimits(limits);
    again.setHost({&activeDays2, &passiveDays2, &activeSeasons2, &passiveSeasons2, &special2}, {});
    again.readXml(written);
    check(again.writeXml(false) == written);
    return 0;
}
