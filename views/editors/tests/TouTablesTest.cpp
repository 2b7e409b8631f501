#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "devicedescriptioncat/tests/MeterTypeSupport.h"
#include "platform/Clock.h"
#include "ui/testing/UiTest.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/editors/DayTableData.h"
#include "views/editors/SeasonTableData.h"
#include "views/editors/TouSignals.h"

namespace {

// An entry with the given start times, signal value 1, 2, 3, ...
void fill(DayTableData& table, int index, std::vector<const char*> times)
{
    DayTableEntry& e = table.entry(index);
    e.defined = true;
    e.count = static_cast<int>(times.size());
    for (size_t i = 0; i < times.size(); ++i)
        e.times[i] = {times[i], static_cast<std::uint32_t>(i + 1)};
    e.selected = 0;
}

std::string timesOf(const DayTableEntry& e)
{
    std::string out;
    for (int i = 0; i < e.count; ++i)
        out += std::string(i ? " " : "") + e.times[i].time.GetString() + "/" + std::to_string(e.times[i].signals);
    return out;
}

// Answers the insert question with a time, counting the questions.
DayTableData::AskTime answer(const char* time, int* asked = nullptr)
{
    return [time, asked](DayTableData& table, int, int) {
        if (asked)
            ++*asked;
        if (!time)
            return false;
        table.pendingTime = time;
        return true;
    };
}

TEST(DayTableData, InsertRangeLeavesAMinuteOnEitherSide)
{
    struct Case {
        std::vector<const char*> times;
        int index;
        bool fits;
        const char *earliest, *latest, *proposal;
    } cases[] = {
        {{"00:00", "23:57"}, 1, true, "23:58", "23:59", "23:58"},
        {{"00:00", "23:58"}, 1, false, "", "", ""},
        {{"00:00", "10:00", "10:03"}, 1, true, "10:01", "10:02", "10:01"},
        {{"00:00", "10:00", "10:02"}, 1, false, "", "", ""},
        {{"00:00", "06:00"}, 0, true, "00:01", "05:59", "03:00"},
    };
    for (const Case& c : cases) {
        DayTableData table;
        fill(table, 0, c.times);
        CString earliest, latest, proposal;
        SCOPED_TRACE(c.times.back());
        ASSERT_EQ(table.getInsertRange(c.index, 0, earliest, latest, proposal), c.fits);
        if (!c.fits)
            continue;
        EXPECT_EQ(earliest, c.earliest);
        EXPECT_EQ(latest, c.latest);
        EXPECT_EQ(proposal, c.proposal);
    }
}

TEST(DayTableData, AddingCopiesTheSignalsAndKeepsTheOrder)
{
    DayTableData table;
    int asked = 0;
    EXPECT_TRUE(table.addSwitchingTime(0, 2, answer(nullptr, &asked)));
    EXPECT_EQ(asked, 0) << "an undefined day table gets midnight without a question";
    EXPECT_TRUE(table.entry(2).defined);
    EXPECT_EQ(timesOf(table.entry(2)), "00:00/0");

    fill(table, 0, {"00:00", "08:00", "20:00"});
    table.entry(0).selected = 1;
    EXPECT_TRUE(table.addSwitchingTime(1, 0, answer("12:30")));
    EXPECT_EQ(timesOf(table.entry(0)), "00:00/1 08:00/2 12:30/2 20:00/3");
    EXPECT_EQ(table.entry(0).selected, 2);

    EXPECT_FALSE(table.addSwitchingTime(1, 0, answer(nullptr))) << "cancelled";
    EXPECT_FALSE(table.addSwitchingTime(1, 0, answer("21:00"))) << "outside the gap";
    EXPECT_FALSE(table.addSwitchingTime(1, 0, answer("8:30"))) << "no time";
    EXPECT_EQ(table.entry(0).count, 4);

    fill(table, 1, {"00:00", "23:58"});
    asked = 0;
    EXPECT_FALSE(table.addSwitchingTime(1, 1, answer("23:59", &asked)));
    EXPECT_EQ(asked, 0) << "no room, no question";
}

TEST(DayTableData, AddingStopsAtTheTotalOfAllDayTables)
{
    DayTableData table;
    // Without a meter: 76 switching times in the day tables up to the first
    // undefined one.
    for (int i = 0; i < 3; ++i) {
        fill(table, i, {"00:00"});
        table.entry(i).count = 25;
    }
    fill(table, 4, {"00:00"}); // behind an undefined one: not counted
    EXPECT_TRUE(table.addSwitchingTime(0, 3, answer(nullptr)));
    ui::test::MessageBoxScript box({MessageBoxA::AnswerOk});
    EXPECT_FALSE(table.addSwitchingTime(0, 5, answer(nullptr)));
    ASSERT_EQ(box.requests().size(), 1u);
    EXPECT_EQ(box.requests()[0].text, "Insert failed, only 76 switching points allowed.");
    EXPECT_FALSE(table.entry(5).defined);
}

TEST(DayTableData, RemovingKeepsMidnightFirst)
{
    DayTableData table;
    fill(table, 0, {"00:00", "06:00", "18:00"});
    table.removeSwitchingTime(0, 0);
    EXPECT_EQ(timesOf(table.entry(0)), "00:00/2 18:00/3");
    EXPECT_EQ(table.entry(0).selected, 0);
    table.removeSwitchingTime(1, 0);
    EXPECT_EQ(table.entry(0).selected, 0);
    table.removeSwitchingTime(0, 0);
    EXPECT_FALSE(table.entry(0).defined);
    EXPECT_EQ(table.entry(0).count, 0);
    table.removeSwitchingTime(0, 0); // nothing left: no change
    EXPECT_EQ(table.entry(0).count, 0);
}

TEST(DayTableData, CopyColoursAndNumbers)
{
    DayTableData active, passive;
    fill(active, 0, {"00:00", "07:00"});
    fill(active, 1, {"00:00"});
    EXPECT_FALSE(DayTableData::entriesEqual(active.entry(0), passive.entry(0)));
    passive.assign(active);
    EXPECT_TRUE(DayTableData::entriesEqual(active.entry(0), passive.entry(0)));
    EXPECT_EQ(passive.lastDefined(), 1);
    passive.entry(0).times[1].signals = 9;
    EXPECT_FALSE(DayTableData::entriesEqual(active.entry(0), passive.entry(0)));

    EXPECT_EQ(active.entry(8).background, (ui::Color{255, 0, 255}));
    EXPECT_EQ(active.entry(9).text, (ui::Color{255, 255, 255}));
    EXPECT_EQ(active.entry(7).background, (ui::Color{127, 0, 0}));

    struct Case {
        const char* number;
        const char *next, *previous;
    } cases[] = {{"1", "2", "8"}, {"8", "1", "7"}, {"12", "1", "8"}, {"", "1", "8"}, {"0", "1", "8"}};
    for (const Case& c : cases) {
        EXPECT_EQ(DayTableData::nextDayTableNumber(c.number, 8), c.next) << c.number;
        EXPECT_EQ(DayTableData::previousDayTableNumber(c.number, 8), c.previous) << c.number;
    }

    CString hour;
    EXPECT_TRUE(DayTableData::hourProposal("06:30", "09:10", hour));
    EXPECT_EQ(hour, "07:00");
    EXPECT_FALSE(DayTableData::hourProposal("06:10", "07:50", hour)) << "the midpoint's hour is one of theirs";
}

TEST(SeasonTableData, DatesOfTheReferenceYears)
{
    const SeasonTableData gregorian(true), jalali(false);
    struct Case {
        const SeasonTableData& table;
        const char* text;
        int day; // -1: invalid
    } cases[] = {
        {gregorian, "01.01", 0},  {gregorian, "29.02", 59},  {gregorian, "31.12", 365},
        {gregorian, "31.02", -1}, {gregorian, "1.03", -1},   {gregorian, "15.13", -1},
        {gregorian, "00.01", -1}, {gregorian, "ab.cd", -1},  {gregorian, "15.03 ", -1},
        {jalali, "31.06", 185},   {jalali, "31.07", -1},     {jalali, "30.12", 365},
    };
    for (const Case& c : cases) {
        int day = -1;
        const bool valid = c.table.parseDayMonth(c.text, day);
        EXPECT_EQ(valid ? day : -1, c.day) << c.text;
        if (valid)
            EXPECT_EQ(c.table.formatDayMonth(day), c.text);
    }
    EXPECT_EQ(gregorian.wholeYear(), "01.01 - 31.12");
    EXPECT_EQ(jalali.seasons[0].range, "01.01 - 30.12");
}

SeasonTableData::AskStart start(const char* date)
{
    return [date](SeasonTableData& table, int) {
        if (!date)
            return false;
        table.pendingStart = date;
        return true;
    };
}

TEST(SeasonTableData, InsertingSplitsTheSelectedSeason)
{
    SeasonTableData table(true);
    for (int d = 0; d < 7; ++d)
        table.seasons[0].dayTables[d] = d % 3 + 1;
    CString earliest, latest, proposal;
    ASSERT_TRUE(table.getInsertRange(0, earliest, latest, proposal));
    EXPECT_EQ(earliest, "02.01");
    EXPECT_EQ(latest, "31.12");
    EXPECT_EQ(proposal, "01.07");

    ASSERT_TRUE(table.insertSeason(0, start("15.03")));
    EXPECT_EQ(table.seasons[0].range, "01.01 - 14.03");
    EXPECT_EQ(table.seasons[1].range, "15.03 - 31.12");
    EXPECT_EQ(table.seasons[1].dayTables[4], table.seasons[0].dayTables[4]);
    EXPECT_EQ(table.count, 2);
    EXPECT_EQ(table.selected, 1);

    EXPECT_FALSE(table.insertSeason(1, start("14.03"))) << "before the season";
    EXPECT_FALSE(table.insertSeason(1, start("31.02")));
    EXPECT_FALSE(table.insertSeason(1, start(nullptr)));
    EXPECT_EQ(table.count, 2);

    table.seasons[1].range = "15.03 - 16.03";
    ASSERT_TRUE(table.getInsertRange(1, earliest, latest, proposal));
    EXPECT_EQ(earliest, "16.03");
    EXPECT_EQ(proposal, "16.03") << "a two-day season offers its second day only";
    table.seasons[1].range = "15.03 - 15.03";
    EXPECT_FALSE(table.getInsertRange(1, earliest, latest, proposal));
}

TEST(SeasonTableData, RemovingJoinsTheNeighbours)
{
    SeasonTableData table(true);
    ASSERT_TRUE(table.insertSeason(0, start("01.04")));
    ASSERT_TRUE(table.insertSeason(1, start("01.10")));
    table.seasons[2].dayTables[0] = 3;
    EXPECT_TRUE(table.usesDayTable(2));
    table.removeSeason(1);
    EXPECT_EQ(table.seasons[0].range, "01.01 - 30.09");
    EXPECT_EQ(table.seasons[1].range, "01.10 - 31.12");
    EXPECT_EQ(table.selected, 0);
    table.removeSeason(0);
    EXPECT_EQ(table.count, 1);
    EXPECT_EQ(table.seasons[0].range, "01.01 - 31.12") << "the year stays covered";
    EXPECT_EQ(table.selected, 0);
    table.removeSeason(0);
    EXPECT_EQ(table.count, 0);
    EXPECT_TRUE(table.insertSeason(-1, nullptr));
    EXPECT_EQ(table.seasons[0].range, "01.01 - 31.12");
    EXPECT_FALSE(table.usesDayTable(2));
}

TEST(SeasonTableData, ActivationTimeIsNow)
{
    const char* zone = std::getenv("TZ");
    const std::string previous = zone ? zone : "";
    setenv("TZ", "UTC0", 1);
    platform::FixedWallClock fixed(1700000000); // Tuesday 14 Nov 2023 22:13:20
    platform::setWallClockForTesting(&fixed);
    const SeasonTableData table(true);
    platform::setWallClockForTesting(nullptr);
    if (zone)
        setenv("TZ", previous.c_str(), 1);
    else
        unsetenv("TZ");
    EXPECT_EQ(table.activationTime.Left(14), "07E70B0E02160D");
}

class TouLimitsTest : public MeterTypeTest {};

TEST_F(TouLimitsTest, SignalWeightsAndTotalsFollowTheMeterType)
{
    struct Case {
        const char* what;
        Identity meter;
        std::vector<std::uint32_t> weights;
        int total;
    } cases[] = {
        {"classic", classic(), {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32768}, 76},
        {"classic B22", classic({}, "B22"), {}, 120},
        {"pair H04", pair({}, "H04"), {}, 112},
        {"letter F, P05, hardware E",
         familyPQR({{39, 'E'}}),
         {1, 2, 4, 8, 16, 64, 128, 256, 512, 1024, 4096, 8192, 16384, 32768},
         192},
        {"letter F, P05, hardware S", familyPQR({{39, 'S'}}), {}, 144},
        {"letter F, P50", familyPQR({}, "P50"), {1, 2, 4, 8, 16, 32, 64, 128}, 32},
        {"letter F, P04", familyPQR({}, "P04"), {1, 2, 4, 8, 64, 128, 256, 512, 4096, 8192, 16384, 32768}, 96},
        {"T?0", familyT({}, "T30"), {1, 32}, 76},
        {"T23", familyT({}, "T23"), {1, 2, 4, 8, 32, 128}, 76},
        {"T06", familyT({}, "T06"), {1, 32, 128}, 76},
    };
    for (const Case& c : cases) {
        const DD_Helper& h = meter(c.meter);
        SCOPED_TRACE(c.what);
        if (!c.weights.empty())
            EXPECT_EQ(tou::signalWeights(h), c.weights);
        EXPECT_EQ(tou::totalSwitchingTimeLimit(h), c.total);
    }
    EXPECT_EQ(tou::signalMask(meter(familyT({}, "T30"))), 33u);
}

} // namespace
