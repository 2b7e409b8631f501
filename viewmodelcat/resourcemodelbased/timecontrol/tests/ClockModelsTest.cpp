/*
 * Drives the clock models through the fixture's meters and compares stored parts, value strings
 * and printed texts. Each test selects its meter first, sets parts by path and then makes the
 * model from a list of references joined by "!". Values go in through setValueString and are
 * checked in the parts, or go into the parts and are checked in the model's texts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "viewmodelcat/resourcemodelbased/timecontrol/AstronomicalClockModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ClockSynchModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/DateTimeModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/DaylightSavingModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/tests/TimeControlFixture.h"

namespace {

constexpr const char* kEuropeanBegin = "FFFF0319070200FFFF8000FF";
constexpr const char* kEuropeanEnd = "FFFF0A19070300FFFF8000FF";
constexpr const char* kJalaliBegin = "FFFF0101FF0000FFFF8000FF";
constexpr const char* kJalaliEnd = "FFFF061FFF0000FFFF8000FF";

using ClockModelsTest = TimeControlTest;

// One row of the daylight saving table. The meter is a function, so that it is selected when the
// row runs rather than when the table is built. The printed text must contain shown and must not
// contain notShown, where null means no such check.
struct DaylightCase {
    const char* what;
    std::function<void()> meter;
    const char* begin;
    const char* end;
    int shift;
    std::string value; // after preparation
    const char* shown;
    const char* notShown;
};

TEST_F(ClockModelsTest, DaylightSavingTextsByFamilyAndRule)
{
    // The argument chooses the European rule (true) or the Jalali one (false). Both have three
    // fields: begin, end and a shift of 60.
    EXPECT_EQ(DaylightSavingModel::defaultRule(true), std::string(kEuropeanBegin) + "|" + kEuropeanEnd + "|60");
    EXPECT_EQ(DaylightSavingModel::defaultRule(false), std::string(kJalaliBegin) + "|" + kJalaliEnd + "|60");

    const auto gregorian = [this] { pqrMeter("P05", 'G'); };
    const std::string european = std::string(kEuropeanBegin) + "|" + kEuropeanEnd;
    // "|60||||" ends a text of seven fields: begin, end, shift and four empty ones. The T family
    // row stops after the shift. In most rows begin and end come back as set; in the Jalali row
    // they are expected to be replaced.
    const DaylightCase cases[] = {
        {"P/Q/R: seven fields, European rule", gregorian, kEuropeanBegin, kEuropeanEnd, 60, european + "|60||||",
         "Data according to European Standard", nullptr},
        {"shift of two hours: no European rule", gregorian, kEuropeanBegin, kEuropeanEnd, 120, european + "|120||||",
         "+2 h", "European"},
        {"T family: three fields", [this] { familyTMeter("T23"); }, kEuropeanBegin, kEuropeanEnd, 60, european + "|60",
         "Data according to European Standard", nullptr},
        {"the Jalali default on a Gregorian meter becomes the 02:00 default", gregorian, kJalaliBegin, kJalaliEnd, 60,
         european + "|60||||", "02:00", nullptr},
        {"day FE: the last day of the month", gregorian, "FFFF03FE070200FFFF8000FF", kEuropeanEnd, 60,
         std::string("FFFF03FE070200FFFF8000FF|") + kEuropeanEnd + "|60||||", "\tlast March", "European"},
        {"day FD: the second last day", gregorian, "FFFF03FD070200FFFF8000FF", kEuropeanEnd, 60,
         std::string("FFFF03FD070200FFFF8000FF|") + kEuropeanEnd + "|60||||", "\tsecond last March", nullptr},
        {"a month out of range shows the pattern", gregorian, "FFFF0D20FF0200FFFF8000FF", kEuropeanEnd, 60,
         std::string("FFFF0D20FF0200FFFF8000FF|") + kEuropeanEnd + "|60||||", "\tFFFF0D20FF0200FFFF8000FF\n", nullptr},
    };
    for (const DaylightCase& c : cases) {
        // Selected before the parts are set, because the paths below are resolved on the current
        // meter.
        c.meter();
        setPartText("CLK01.DaylightSavingBegin.0", c.begin);
        setPartText("CLK01.DaylightSavingEnd.0", c.end);
        setNumber("CLK01.TimeShifting.0", c.shift);
        setNumber("CLK01.DaylightSavingEnable.0", 1);
        const auto model = make<DaylightSavingModel>("CLK01");
        // Needed for the Jalali row, whose stored texts turn into the 02:00 default here. The
        // other rows show that preparation leaves their rule alone.
        model->prepare(true);
        EXPECT_EQ(model->getValueString(), c.value) << c.what;
        EXPECT_TRUE(model->isAvailable()) << c.what;
        // Declared outside the macro so that the text remains for the checks after it; if printing
        // throws, it stays empty and the next check fails as well.
        std::string detail;
        EXPECT_NO_THROW(detail = model->printText().GetString()) << c.what;
        EXPECT_NE(detail.find(c.shown), std::string::npos) << c.what << "\n" << detail;
        // The test for null has to come first, since std::string::find must not be given a null
        // pointer.
        if (c.notShown)
            EXPECT_EQ(detail.find(c.notShown), std::string::npos) << c.what << "\n" << detail;
    }
}

TEST_F(ClockModelsTest, ClockSynchronisationByDailyTimeFollowsTheSignalToItsTerminal)
{
    pqrMeter("P05");
    // Lets terminal SIT02 carry SIS02. The value string names the signal, while the clock part is
    // expected to store the terminal, so the model needs this link in both directions.
    setPartText("SIT02.InputSignal.0", "SIS02");
    setNumber("ITP02.Length.0", 15);
    const auto model = make<ClockSynchModel>("CLK01!ITP02.Length.0");
    model->setValueString("|02:30|15|5|SIS02");
    // 02:30 is stored as minutes after midnight: 2 * 60 + 30 = 150.
    EXPECT_EQ(valueOf("CLK01.ExternalSynchTime.0"), 150);
    EXPECT_EQ(valueOf("CLK01.ExternalTimeWindow.0"), 15);
    EXPECT_EQ(textOf("CLK01.SynchronisationTerminal.0"), "SIT02");
    EXPECT_EQ(model->getValueString(), "|02:30|15|5|SIS02");

    // The window is limited rather than refused: "0" is raised to 1, "500" is cut to 240, and 240
    // itself stays.
    for (const auto& [window, kept] : {std::pair {"0", 1}, std::pair {"500", 240}, std::pair {"240", 240}}) {
        model->setValueString(CString("|02:30|") + window + "|5|SIS02");
        EXPECT_EQ(valueOf("CLK01.ExternalTimeWindow.0"), kept) << window;
    }

    // With every integration period, the rhythm follows the period length.
    model->setValueString(CString(ClockSynchModel::kEveryPeriod) + "||1|5|SIS02");
    EXPECT_EQ(valueOf("CLK01.ExternalSynchPeriod.0"), 15);
    // Nothing is called on the model between this write and the check, so the new period has to
    // reach the clock by the model observing the length part. The model must still be alive here.
    setNumber("ITP02.Length.0", 30);
    EXPECT_EQ(valueOf("CLK01.ExternalSynchPeriod.0"), 30);
}

TEST_F(ClockModelsTest, TheAstronomicalClockChecksItsCoordinatesAndDelays)
{
    meter(designation('P', {{7, 'T'}, {32, 'G'}, {36, 'L'}}), "P05");
    const auto model = make<AstronomicalClockModel>("ASC01!ASS01!ASS02!CSC01!CSC02!CLK01");
    ASSERT_TRUE(model->isAvailable());
    // Builds the thirteen fields with three of them open: the latitude comes first, the first
    // signal's enable flag fourth and its random delay fifth, although the parameters are in
    // another order.
    const auto values = [](const char* latitude, const char* random1, const char* enabled1) {
        return CString(latitude) + "|8500|60|" + enabled1 + "|" + random1 + "|10|-10|0|0|0|0|30|1";
    };
    model->setValueString(values("47123", "5", "1"));
    // The latitude is stored as typed, in thousandths of a degree, and printed as 47.123. The
    // delays are typed in minutes and stored in seconds: 5 becomes 300 and 30 becomes 1800.
    EXPECT_EQ(valueOf("ASC01.Latitude.0"), 47123);
    EXPECT_EQ(valueOf("ASS01.MaxRandomTime.0"), 300);
    EXPECT_EQ(valueOf("CSC02.ReturnToNormalTimeout.0"), 1800);
    EXPECT_TRUE(model->checkRules());
    // The degree sign is a single byte here. The escape stands last in the literal because a hex
    // digit after it would be read as part of it.
    EXPECT_NE(model->printText().Find("47.123 \xB0"), -1) << model->printText().GetString();

    // 90.001 degrees, one step beyond the pole. The fault is reported by checkRules.
    model->setValueString(values("90001", "5", "1"));
    EXPECT_FALSE(model->checkRules());
    // 660 s is 11 minutes, over the 10 an enabled signal may wait.
    model->setValueString(values("47123", "11", "1"));
    EXPECT_FALSE(model->checkRules());
    // The same 11 minutes pass once the signal is disabled, so the limit hangs on the enable flag
    // and not on the delay alone.
    model->setValueString(values("47123", "11", "0"));
    EXPECT_TRUE(model->checkRules());
}

TEST_F(ClockModelsTest, TheClockSettingShowsTheDateOrTheSystemTime)
{
    classicMeter();
    const auto model = make<DateTimeModel>("CLK01.SynchronisationSource.0", "TITLE=Clock");
    // Before any date has been set, the model gives the marker instead of a date, and the print
    // then speaks of the system time.
    EXPECT_EQ(model->getValueString(), DateTimeModel::kSystemTimeMarker);
    EXPECT_EQ(model->printText(), "Clock\tcurrent system time and date");
    model->setValueString("07E6030F020A1E0000800000");
    EXPECT_EQ(model->printText(), "Clock\t15.03.2022 10:30:00 (manually)");
    // A text that is no date-time is shown as it is.
    model->setValueString("07E6");
    EXPECT_EQ(model->printText(), "Clock\t07E6");
}

} // namespace
