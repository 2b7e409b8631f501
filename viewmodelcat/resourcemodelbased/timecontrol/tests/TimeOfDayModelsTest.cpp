/*
 * Checks how times of day, and the view models built on them, turn typed text into meter values
 * and back. Most tests take one path: a model is made on "!"-separated references, a value goes in
 * through setValueString or straight into the meter parts, and the result is read back from the
 * parts, getValueString and printText. The two sweeps run a table of model kinds over missing
 * objects and over malformed texts. The last test prints the same values under three time zones
 * and compares the outputs.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "viewmodelcat/resourcemodelbased/timecontrol/AstronomicalClockModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ClockSynchModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/DailyResetModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/DateTimeModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/DaylightSavingModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ExternalResetModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/IntegrationPeriodModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/MeterResetModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/MultiActionSchedulerModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ResetStartTimeModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TOUModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeConvert.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeWindowModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/tests/TimeControlFixture.h"

namespace {

using TimeOfDayTest = TimeControlTest;

// The hex form holds the hour, minute and second in its first three octets, and a field the text
// does not give stays FF: "8:5" becomes 08 05 FF FF and ":30" becomes FF 1E FF FF. The hour and
// minute text needs both fields, so "12" and ":30" show as empty, while the seconds of 23:59:30
// are left out of it.
TEST_F(TimeOfDayTest, TimesOfDayConvertBetweenTheirForms)
{
    struct Case {
        const char* value;
        const char* format;
        const char* hex;
        const char* shown;
    };
    const Case cases[] = {
        {"8:5", "hh:mm", "0805FFFF", "08:05"},
        {"12", "hh:mm", "0CFFFFFF", ""},
        {"23:59:30", "hh:mm:ss", "173B1EFF", "23:59"},
        {":30", "hh:mm", "FF1EFFFF", ""},
        // The field keeps the low byte of what it is given.
        {"300:0", "h:m", "2C00FFFF", "44:00"},
    };
    for (const Case& c : cases) {
        TimeConvert time;
        EXPECT_TRUE(time.parse(c.value, c.format, ":")) << c.value;
        EXPECT_EQ(time.toHexString(), c.hex) << c.value;
        EXPECT_EQ(time.toHourMinuteText(), c.shown) << c.value;
        // The second object gets nothing but the hex text, so equal hex proves that the text alone
        // carries the whole value.
        TimeConvert back;
        EXPECT_TRUE(back.fromHexString(time.toHexString()));
        EXPECT_EQ(back.toHexString(), c.hex);
    }
    TimeConvert time;
    // A failed parse keeps the fields it read before the bad format token: the hour is 1 although
    // "xx" is refused.
    EXPECT_FALSE(time.parse("1:2", "hh:xx", ":"));
    EXPECT_EQ(time.getHour(), 1);
    // Seven digits are no full value. The refused text must leave the object as it was, so the hex
    // below still shows hour 1 from the failed parse and FF elsewhere.
    EXPECT_FALSE(time.fromHexString("0805FFF"));
    EXPECT_EQ(time.toHexString(), "01FFFFFF");
}

TEST_F(TimeOfDayTest, ATimeWindowShowsItsLengthAcrossMidnight)
{
    const auto model = make<TimeWindowModel>("MAS01.Time1.0!MAS01.Time2.0!MAS01.State.0", "TITLE=Window");
    setNumber("MAS01.State.0", 4);
    struct Case {
        const char* start;
        const char* end;
        const char* value;
        const char* length;
    };
    // An end before the start counts into the next day: 22:00 to 06:00 is 360 - 1320 + 1440 = 480
    // minutes, or 8 hours. Equal times give 0 hours, not 24. The length is empty once either time
    // is unusable: hour FF, hour 0x19 = 25, or a text of four digits instead of eight. Hour 25
    // still appears in the value text, whereas the other two leave their side blank.
    const Case cases[] = {
        {"081EFFFF", "111EFFFF", "08:30|17:30", "09 h 00 m"}, {"1600FFFF", "0600FFFF", "22:00|06:00", "08 h 00 m"},
        {"0000FFFF", "0000FFFF", "00:00|00:00", "00 h 00 m"}, {"FF00FFFF", "0600FFFF", "|06:00", ""},
        {"1900FFFF", "0600FFFF", "25:00|06:00", ""},          {"0800", "0600FFFF", "|06:00", ""},
    };
    for (const Case& c : cases) {
        setPartText("MAS01.Time1.0", c.start);
        setPartText("MAS01.Time2.0", c.end);
        EXPECT_EQ(model->getValueString(), c.value) << c.start;
        std::string shown;
        EXPECT_NO_THROW(shown = model->printText().GetString());
        // The length is what follows the last tab of the printed text. Without a tab, rfind gives
        // npos, npos + 1 wraps to 0 and the whole text is compared.
        EXPECT_EQ(shown.substr(shown.rfind('\t') + 1), c.length) << c.start;
    }
    // A one-digit hour is accepted. The two stored times, 22 = 0x16 and 6 = 0x06, are also the
    // state that each refused text below must leave in place.
    model->setValueString("22:00|6:00");
    EXPECT_EQ(textOf("MAS01.Time1.0"), "1600FFFF");
    EXPECT_EQ(textOf("MAS01.Time2.0"), "0600FFFF");
    // No time of day is stored wrapped or cut into the meter's octets.
    for (const char* refused : {"25:70|06:00", "22:00|abc", "300:0|06:00", "|06:00", "22:00|24:00"}) {
        SCOPED_TRACE(refused);
        // A refusal shows twice: refusalOfTyped returns a reason, and setValueString writes
        // neither time. "300:0" matters here because TimeConvert itself would take it as 44:00,
        // and "24:00" because the range ends at 23:59.
        EXPECT_NE(model->refusalOfTyped(refused), "");
        model->setValueString(refused);
        EXPECT_EQ(textOf("MAS01.Time1.0"), "1600FFFF");
        EXPECT_EQ(textOf("MAS01.Time2.0"), "0600FFFF");
    }
    EXPECT_EQ(model->refusalOfTyped("25:70|06:00"),
              "\"25:70\" is not taken: enter a time of day from 00:00 to 23:59, as hours and minutes (hh:mm).");
    // What the meter holds, shown as it is, is kept as it is.
    setPartText("MAS01.Time1.0", "1900FFFF");
    // Typed afresh, 25:00 would be refused. Here it matches what Time1 already holds, so the edit
    // of the other half goes through and 07:15 is stored as 070FFFFF.
    model->setValueString("25:00|07:15");
    EXPECT_EQ(textOf("MAS01.Time1.0"), "1900FFFF");
    EXPECT_EQ(textOf("MAS01.Time2.0"), "070FFFFF");
}

// The value text is script, kind, interval and offset. Kind 1 with interval 15 and second 30
// (0x1E) fills four slots at minutes 0, 15, 30 and 45 with the hour left FF. Kind 2 with interval
// 6 and minute 30 gives 00:30, 06:30, 12:30 and 18:30. Kind 3 fills one slot. Interval 7 fills
// none, so it reads back as kind 0.
TEST_F(TimeOfDayTest, SchedulesRoundTripThroughTheSixTimes)
{
    struct Case {
        const char* applied;
        std::array<const char*, 6> times;
        const char* value;
    };
    constexpr const char* u = MultiActionSchedulerModel::kUnused;
    const Case cases[] = {
        {"9|1|15|00001E00", {"FF001E00", "FF0F1E00", "FF1E1E00", "FF2D1E00", u, u}, "9|1|15|00001E00"},
        {"9|2|6|001E0000", {"001E0000", "061E0000", "0C1E0000", "121E0000", u, u}, "9|2|6|001E0000"},
        {"9|3|0|0C1E0000", {"0C1E0000", u, u, u, u, u}, "9|3|0|0C1E0000"},
        // A daily time with a wildcard reads as hourly.
        {"9|3|0|0C1E00FF", {"0C1E00FF", u, u, u, u, u}, "9|2|1|001E00FF"},
        {"9|1|7|00001E00", {u, u, u, u, u, u}, "9|0|0|00000000"},
        {"9|0|0|00000000", {u, u, u, u, u, u}, "9|0|0|00000000"},
    };
    // One model serves all the cases, so each case must also clear the slots filled by the one
    // before: the kind 3 case has to reset times 2 to 4, which the kind 2 case had set.
    const auto model = make<MultiActionSchedulerModel>("MAS09", "TITLE=Scheduler");
    for (const Case& c : cases) {
        model->setValueString(c.applied);
        for (size_t i = 0; i < 6; ++i) {
            const std::string path = "MAS09.Time" + std::to_string(i + 1) + ".0";
            EXPECT_EQ(textOf(path.c_str()), c.times[i]) << c.applied << " time " << i + 1;
        }
        EXPECT_EQ(model->getValueString(), c.value) << c.applied;
    }
    // An offset that is no time leaves the times; the script is written.
    model->setValueString("4|1|15|0000");
    EXPECT_EQ(valueOf("MAS09.Script.0"), 4);
    // The last case left this slot unused, so it shows that the short offset wrote no time,
    // although kind 1 with interval 15 would otherwise fill it.
    EXPECT_EQ(textOf("MAS09.Time1.0"), u);
    model->setValueString("9|2|6|001E0000");
    EXPECT_NE(model->printText().Find("\t00:30:00\n"), -1) << model->printText().GetString();
}

TEST_F(TimeOfDayTest, DailyResetResetStartAndExternalResetValues)
{
    const auto daily = make<DailyResetModel>("DRT01", "TITLE=Daily");
    // Hexadecimal input is accepted, 0x17 = 16 + 7 = 23, but the value reads back in decimal and
    // prints as the full hour 23:00.
    daily->setValueString("0x17");
    EXPECT_EQ(valueOf("DRT01.SnapshotTime.0"), 23);
    EXPECT_EQ(daily->getValueString(), "23");
    EXPECT_NE(daily->printText().Find("23:00"), -1) << daily->printText().GetString();

    pqrMeter("P07");
    const auto start = make<ResetStartTimeModel>("ITP02.Length.0!ITP02.SubIntervalLength.0", "TITLE=Start");
    // The empty first field does not stay empty: 30 ends up in the hour place and the minutes read
    // 00. setValueString takes this hour without complaint, and it is checkRules that reports it,
    // while 6|15 passes.
    start->setValueString("|30");
    EXPECT_EQ(start->getValueString(), "30|00");
    EXPECT_EQ(start->getOneLineText(), "Start: 30:00");
    EXPECT_FALSE(start->checkRules());
    start->setValueString("6|15");
    EXPECT_EQ(start->getOneLineText(), "Start: 06:15");
    EXPECT_TRUE(start->checkRules());

    const auto external = make<ExternalResetModel>("RST01!KAS01!KBS01", "TITLE=External");
    // Both inputs hold the names of the model's own second and third references, which makes it
    // read as the default choice, with a leading 0. Under a leading 1 the names come from the text
    // instead.
    setPartText("RST01.ResetKA.0", "KAS01");
    setPartText("RST01.ResetKB.0", "KBS01");
    EXPECT_EQ(external->getValueString(), "0|KAS01|KBS01|0");
    external->setValueString("1|SIS01|SIS02|0");
    EXPECT_EQ(external->getValueString(), "1|SIS01|SIS02|0");
    // The default inputs take no names from the text.
    external->setValueString("0|X|Y|0");
    EXPECT_EQ(external->getValueString(), "0|KAS01|KBS01|0");
}

// Every model on a node that names none of its objects, or only one that
// lacks their attributes: a value text, no write, no crash.
TEST_F(TimeOfDayTest, ModelsWithoutTheirObjectsAreInert)
{
    pqrMeter("P07");
    // With unavailable set, isAvailable must be false. With it clear, nothing is checked about
    // availability, so such an entry does not claim that the model is available.
    struct Inert {
        const char* what;
        std::function<std::unique_ptr<Res2ndGenModel>(const char*)> make;
        bool unavailable;
    };
    // The pointer only carries the model type into the lambda. It is null and is never
    // dereferenced; its type alone selects the template arguments of make and makeUnbound.
    const auto kind = [this](auto* tag) {
        using Model = std::remove_pointer_t<decltype(tag)>;
        return [this](const char* references) -> std::unique_ptr<Res2ndGenModel> {
            // An empty reference text takes the path without references, because make as
            // CatalogueMeterTest writes it expects setReferences to succeed.
            if (*references == 0)
                return makeUnbound<Model>();
            return make<Model>(references);
        };
    };
    const Inert models[] = {
        {"TOU", kind(static_cast<TOUModel*>(nullptr)), true},
        {"DateTime", kind(static_cast<DateTimeModel*>(nullptr)), false},
        {"DaylightSaving", kind(static_cast<DaylightSavingModel*>(nullptr)), true},
        {"ClockSynch", kind(static_cast<ClockSynchModel*>(nullptr)), true},
        {"AstronomicalClock", kind(static_cast<AstronomicalClockModel*>(nullptr)), false},
        {"MeterReset", kind(static_cast<MeterResetModel*>(nullptr)), false},
        {"IntegrationPeriod", kind(static_cast<IntegrationPeriodModel*>(nullptr)), false},
        {"TimeWindow", kind(static_cast<TimeWindowModel*>(nullptr)), true},
        {"ResetStartTime", kind(static_cast<ResetStartTimeModel*>(nullptr)), true},
        {"MultiActionScheduler", kind(static_cast<MultiActionSchedulerModel*>(nullptr)), true},
        {"DailyReset", kind(static_cast<DailyResetModel*>(nullptr)), true},
        {"ExternalReset", kind(static_cast<ExternalResetModel*>(nullptr)), true},
    };
    for (const char* references : {"", "SIS01"}) {
        for (const Inert& inert : models) {
            const std::unique_ptr<Res2ndGenModel> made = inert.make(references);
            Res2ndGenModel& model = *made;
            const std::string what = std::string(inert.what) + " on '" + references + "'";
            // Taken before prepare, so the comparison further down covers prepare, the text of
            // thirteen fields and both ways of writing defaults: none of them may change the
            // value.
            const CString before = model.getValueString();
            EXPECT_NO_THROW(model.prepare(true)) << what;
            EXPECT_NO_THROW(model.setValueString("1|2|3|4|5|6|7|8|9|10|11|12|13")) << what;
            EXPECT_NO_THROW(model.writeDefaults()) << what;
            EXPECT_NO_THROW(model.writeDefaultsSoft()) << what;
            EXPECT_EQ(model.getValueString(), before) << what;
            EXPECT_NO_THROW(model.printText()) << what;
            EXPECT_NO_THROW(model.getOneLineText()) << what;
            EXPECT_NO_THROW(model.checkRules()) << what;
            if (inert.unavailable)
                EXPECT_FALSE(model.isAvailable()) << what;
        }
    }
    // The rule of the meter's calendar stands for the missing clock.
    pqrMeter("P05", 'J');
    EXPECT_EQ(make<DaylightSavingModel>("SIS01")->getValueString(), DaylightSavingModel::defaultRule(false));
}

// Value texts come from the forms, edited by hand: whatever their fields,
// each bound model takes them without reading past what it was given.
TEST_F(TimeOfDayTest, OddValueTextsAreTakenSafely)
{
    pqrMeter("P50", 'G', 'T');
    // The models stay alive together over one meter, and nothing is reset between texts. Each text
    // therefore meets whatever state the earlier texts and models left behind.
    std::vector<std::unique_ptr<Res2ndGenModel>> models;
    models.push_back(make<TOUModel>("TOU01"));
    models.push_back(make<DateTimeModel>("CLK01.SynchronisationSource.0"));
    models.push_back(make<DaylightSavingModel>("CLK01"));
    models.push_back(make<ClockSynchModel>("CLK01!ITP02.Length.0"));
    models.push_back(make<AstronomicalClockModel>("ASC01!ASS01!ASS02!CSC01!CSC02!CLK01"));
    models.push_back(make<MeterResetModel>("MRT02"));
    models.push_back(make<IntegrationPeriodModel>("ITP02!LDP01!LDP03"));
    models.push_back(make<TimeWindowModel>("MAS01.Time1.0!MAS01.Time2.0!MAS01.State.0"));
    models.push_back(make<ResetStartTimeModel>("ITP02.Length.0!ITP02.SubIntervalLength.0"));
    models.push_back(make<MultiActionSchedulerModel>("MAS09"));
    models.push_back(make<DailyResetModel>("DRT01"));
    models.push_back(make<ExternalResetModel>("RST01!KAS01!KBS01"));
    // The texts cover empty input, more separators than fields, stray backslashes and dollar
    // signs, numbers beyond 32 bits, a bare 0x without digits, and a date cut off after five
    // octets.
    const char* texts[] = {"",
                           "|",
                           "||||||||||||||||||||||||",
                           "\\\\|\\",
                           "$",
                           "$$|$",
                           "-1|-2|-99999999999",
                           "FFFFFFFF|FF|FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF|0x|0xFFFFFFFFFFFFFFFF",
                           ":|::|:::",
                           "1|FD|FE|FFFFFFFD|FFFFFFFE",
                           "<TOU>",
                           "07E7FFFEFD"};
    for (const auto& model : models) {
        for (const char* text : texts) {
            EXPECT_NO_THROW(model->setValueString(text)) << text;
            EXPECT_NO_THROW(model->printText()) << text;
            EXPECT_NO_THROW(model->getOneLineText()) << text;
            EXPECT_NO_THROW(model->checkRules()) << text;
            EXPECT_NO_THROW(model->prepare(false)) << text;
            // A model's own value text must be acceptable as input, whatever the odd text before
            // it has left in the model.
            EXPECT_NO_THROW(model->setValueString(model->getValueString())) << text;
        }
    }
}

// The texts of times of day and dates never go through the zone the
// program runs in.
TEST_F(TimeOfDayTest, TimeTextsDoNotDependOnTheTimeZone)
{
    classicMeter();
    setPartText("MAS01.Time1.0", "1600FFFF");
    setPartText("MAS01.Time2.0", "0600FFFF");
    setNumber("MAS01.State.0", 4);
    setPartText("CLK01.DaylightSavingBegin.0", "FFFF0319070200FFFF8000FF");
    setPartText("CLK01.DaylightSavingEnd.0", "FFFF0A19070300FFFF8000FF");
    setNumber("CLK01.TimeShifting.0", 60);
    setNumber("CLK01.DaylightSavingEnable.0", 1);
    // Each call builds its models anew, so no text worked out under an earlier zone can be carried
    // into the next comparison. The order of the entries matters, since the check at the end picks
    // the clock by index 2.
    const auto texts = [this] {
        std::vector<std::string> out;
        out.push_back(make<TimeWindowModel>("MAS01.Time1.0!MAS01.Time2.0!MAS01.State.0")->printText().GetString());
        out.push_back(make<DaylightSavingModel>("CLK01")->printText().GetString());
        const auto clock = make<DateTimeModel>("CLK01.SynchronisationSource.0");
        clock->setValueString("07E7031A07011E00008000FF");
        out.push_back(clock->printText().GetString());
        const auto reset = make<MeterResetModel>("MRT02");
        reset->setValueString("0|0|0$FFFF03190702000000800000|FFFF0A1907030000008000FF");
        out.push_back(reset->printText().GetString());
        setPartText("TOU01.XMLData.0", "<TOU><SPECIAL_DAY_TABLE><SPEC_DAY DATE='07E7031AFFFFFFFFFF8000FF' "
                                       "DAY_TABLE='1'/></SPECIAL_DAY_TABLE>"
                                       "<ACTIVATION_TIME>07E7031A07021E00008000FF</ACTIVATION_TIME></TOU>");
        out.push_back(make<TOUModel>("TOU01")->printText().GetString());
        return out;
    };
    const char* previous = std::getenv("TZ");
    // Copied before the loop, because setenv may invalidate the string that getenv returned.
    // Afterwards the pointer serves only to tell whether TZ was set at all.
    const std::string saved = previous ? previous : "";
    std::vector<std::vector<std::string>> byZone;
    for (const char* zone : {"UTC0", "NZST-12NZDT,M9.5.0,M4.1.0/3", "EST5EDT,M3.2.0,M11.1.0"}) {
        // The C library takes over a changed TZ with tzset. The zones are written as POSIX rules,
        // where the sign is reversed: -12 lies twelve hours ahead of UTC and EST5 five hours
        // behind. A conversion through local time would thus shift the texts in opposite
        // directions.
        setenv("TZ", zone, 1);
        tzset();
        byZone.push_back(texts());
    }
    // A TZ that was not set is removed again rather than set to an empty text, which the C library
    // may treat differently.
    if (previous)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    // Equal texts alone would also pass if all three zones were wrong alike, so one is pinned to
    // its octets: 07E7 = 2023, 03, 1A = 26, then hour 01 and minute 1E = 30.
    EXPECT_NE(byZone[0][2].find("26.03.2023 01:30:00"), std::string::npos) << byZone[0][2];
    EXPECT_EQ(byZone[1], byZone[0]);
    EXPECT_EQ(byZone[2], byZone[0]);
}

} // namespace
