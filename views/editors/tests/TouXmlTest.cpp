/*
 * Feeds calendar texts to a TOUData that stands over five table objects and checks what reaches
 * the tables, what is written back, and what a paste check reports. The texts are put together by
 * small helpers, so that a case states just the elements it changes. Whether a text was loaded
 * shows in the redraw count: one after a load, none after a refusal. The paste tests first load a
 * form and then offer it a second text, because a paste is judged against the limits and day
 * tables that the form already has. The last test stands apart and covers the mapping from tabs to
 * pages.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/XMLHelper.h"

#include "viewmodelcat/resourcemodelbased/timecontrol/TOUCalendarText.h"
#include "views/editors/DayTableData.h"
#include "views/editors/SeasonTableData.h"
#include "views/editors/SpecialDayTableData.h"
#include "views/editors/TOUData.h"
#include "views/editors/TOUTabControl.h"

namespace {

// Every table of a calendar, as the tariff dialogs hold them.
struct Calendar {
    explicit Calendar(bool gregorian = true)
        : activeSeasons(gregorian), passiveSeasons(gregorian), special(gregorian), tou(nullptr, false)
    {
        // The host gets pointers to this object's own tables and a callback that captures this, so
        // a Calendar has to stay where it was built; a copy would still work on the tables of the
        // first. Active and passive tables share a type, so swapping two of these pointers would
        // compile and show up just as wrong data.
        tou.setHost({&activeDays, &passiveDays, &activeSeasons, &passiveSeasons, &special}, [this] { ++redraws; });
    }
    DayTableData activeDays, passiveDays;
    SeasonTableData activeSeasons, passiveSeasons;
    SpecialDayTableData special;
    TOUData tou;
    int redraws = 0;
};

// Adds the root and nothing else. The number of children is not checked, which lets the tests
// below build texts with too few of them.
std::string wrap(const std::string& inner)
{
    return "<TOU>" + inner + "</TOU>";
}

// The eleven children with the given ones in place of the empty defaults.
std::string eleven(const std::string& seasons, const std::string& weeks, const std::string& days,
                   const std::string& special, const std::string& passiveDays = "<PASSIVE_DAY_TABLE/>")
{
    // The order of the children is part of the format: active before passive for seasons, weeks
    // and days, then special days, two names, activation time and script. An empty weeks argument
    // becomes an empty element, but seasons, days and special go in as given, so pass an empty
    // element rather than an empty string, or the count falls below eleven.
    return wrap(seasons + "<PASSIVE_SEASON_TABLE/>" + (weeks.empty() ? "<ACTIVE_WEEK_TABLE/>" : weeks) + "<PASSIVE_WEEK_TABLE/>" + days + passiveDays + special +
                "<CALENDAR_NAME_ACTIVE></CALENDAR_NAME_ACTIVE><CALENDAR_NAME_PASSIVE></CALENDAR_NAME_PASSIVE>"
                "<ACTIVATION_TIME>FFFFFFFFFFFFFFFFFF8000FF</ACTIVATION_TIME><EMERGENCY_SCRIPT></EMERGENCY_SCRIPT>");
}

// The season names week table 00, the same name that the WEEK elements in the reading cases carry,
// so their day numbers end up in season 0.
const std::string kOneSeason = "<ACTIVE_SEASON_TABLE><SEASON START_DATE='01.01 - 31.12' WEEK_TABLE='00'/>"
                               "</ACTIVE_SEASON_TABLE>";
// IDs count from 1 here while the tables' entries count from 0: ID 1 is entry 0 and ID 2 is entry
// 1.
const std::string kDayOne = "<ACTIVE_DAY_TABLE><DAY ID='1'><TIME_SPAN FROM='00:00' SCRIPT='1'/></DAY>"
                            "<DAY ID='2'><TIME_SPAN FROM='06:00' SCRIPT='2'/></DAY></ACTIVE_DAY_TABLE>";

TEST(TouXmlTest, TheModelsDefaultCalendarsWriteBackByteForByte)
{
    // Runs all four combinations of calendar base and family.
    for (bool gregorian : {true, false})
        for (bool familyT : {false, true}) {
            Calendar c(gregorian);
            const CString text = touCalendar::defaultCalendar(gregorian, familyT);
            c.tou.readXml(text);
            EXPECT_EQ(c.redraws, 1);
            // The comparison is on the whole text, so a change in element order, quoting or the
            // form of empty elements fails here even if it would still read back correctly.
            EXPECT_EQ(c.tou.writeXml(false), text) << gregorian << familyT;
            EXPECT_EQ(c.tou.writeXml(true), text) << "no meter: the Gregorian base";
        }
}

TEST(TouXmlTest, NamesKeepTheirQuotesAndAChangedScriptIsWritten)
{
    Calendar c;
    c.tou.readXml(touCalendar::defaultCalendar(true, false));
    // Quotes, an ampersand and angle brackets have to be escaped on writing and restored on
    // reading; an unescaped & or < would leave the text malformed.
    c.activeSeasons.calendarName = "Winter \"A\" & <B>";
    c.activeSeasons.emergencyScript = 5;
    // A second calendar does the reading, so the values checked can only have come through the
    // text.
    Calendar back;
    back.tou.readXml(c.tou.writeXml(false));
    EXPECT_EQ(back.activeSeasons.calendarName, "Winter \"A\" & <B>");
    EXPECT_EQ(back.activeSeasons.emergencyScript, 5);
    // Find gives -1 when the text is not found.
    EXPECT_NE(c.tou.writeXml(false).Find("<EMERGENCY_SCRIPT>5</EMERGENCY_SCRIPT>"), -1);
}

TEST(TouXmlTest, ReadingCases)
{
    TOUData::Limits eight;
    eight.dayTables = 8;
    // Each check receives the calendar after loading. The first case swaps the two attribute names
    // and still expects the range from the attribute written first: the reader goes by position,
    // not by name.
    struct Case {
        const char* what;
        std::string text;
        std::function<void(const Calendar&)> check;
    } cases[] = {
        {"attributes by position",
         eleven("<ACTIVE_SEASON_TABLE><SEASON WEEK_TABLE='01.01 - 31.12' START_DATE='00'/></ACTIVE_SEASON_TABLE>", "",
                kDayOne, "<SPECIAL_DAY_TABLE/>"),
         [](const Calendar& c) { EXPECT_EQ(c.activeSeasons.seasons[0].range, "01.01 - 31.12"); }},
        {"zero-based week",
         eleven(kOneSeason,
                "<ACTIVE_WEEK_TABLE><WEEK NAME='00' MO='1' TU='0' WD='1' TH='1' FR='1' SA='1' SU='1'/>"
                "</ACTIVE_WEEK_TABLE>",
                kDayOne, "<SPECIAL_DAY_TABLE/>"),
         [](const Calendar& c) {
             // The shift to one-based numbers starts at the first 0 met. Monday's 1 comes before
             // it and stays 1, Tuesday's 0 becomes 1, and Wednesday's 1 becomes 2. Shifting the
             // whole week at once would give Monday 2 and fail.
             const int* d = c.activeSeasons.seasons[0].dayTables;
             EXPECT_EQ(d[0], 1);
             EXPECT_EQ(d[1], 1);
             EXPECT_EQ(d[2], 2);
         }},
        {"day table 9 of 8",
         eleven(kOneSeason,
                "<ACTIVE_WEEK_TABLE><WEEK NAME='00' MO='9' TU='2' WD='1' TH='1' FR='1' SA='1' SU='1'/>"
                "</ACTIVE_WEEK_TABLE>",
                kDayOne, "<SPECIAL_DAY_TABLE/>"),
         [](const Calendar& c) {
             // Monday's 9 lies above the limit of 8 and falls back to day table 1; Tuesday's valid
             // 2 is kept.
             EXPECT_EQ(c.activeSeasons.seasons[0].dayTables[0], 1);
             EXPECT_EQ(c.activeSeasons.seasons[0].dayTables[1], 2);
         }},
        {"day ID 0 counts from 0",
         eleven(kOneSeason, "",
                "<ACTIVE_DAY_TABLE><DAY ID='0'><TIME_SPAN FROM='00:00' SCRIPT='1'/></DAY>"
                "<DAY ID='2'><TIME_SPAN FROM='00:00' SCRIPT='1'/></DAY></ACTIVE_DAY_TABLE>",
                "<SPECIAL_DAY_TABLE/>"),
         [](const Calendar& c) {
             // A first ID of 0 makes the IDs equal to the entry indexes, so ID 2 lands in entry 2
             // and leaves a gap at entry 1. Counted from 1 it would have been entry 1.
             EXPECT_TRUE(c.activeDays.entry(0).defined);
             EXPECT_FALSE(c.activeDays.entry(1).defined);
             EXPECT_TRUE(c.activeDays.entry(2).defined);
         }},
        {"SCRIPT 65536",
         eleven(kOneSeason, "", "<ACTIVE_DAY_TABLE><DAY ID='1'><TIME_SPAN FROM='00:00' SCRIPT='65536'/></DAY>"
                                "</ACTIVE_DAY_TABLE>",
                "<SPECIAL_DAY_TABLE/>"),
         [](const Calendar& c) { EXPECT_EQ(c.activeDays.entry(0).times[0].signals, 0u); }},
        {"a special day of an undefined day table",
         eleven(kOneSeason, "", kDayOne,
                "<SPECIAL_DAY_TABLE><SPEC_DAY DATE='FFFF0101FFFFFFFFFF8000FF' DAY_TABLE='2'/>"
                "<SPEC_DAY DATE='FFFF0201FFFFFFFFFF8000FF' DAY_TABLE='5'/></SPECIAL_DAY_TABLE>"),
         [](const Calendar& c) {
             // The text defines day tables 1 and 2. The entry that refers to 2 is kept, the one
             // that refers to 5 is dropped and does not count.
             ASSERT_EQ(c.special.count, 1);
             EXPECT_EQ(c.special.days[0].dayTable, 2);
         }},
        {"a day out of range and one below 1",
         eleven(kOneSeason, "",
                "<ACTIVE_DAY_TABLE><DAY ID='20'><TIME_SPAN FROM='00:00' SCRIPT='1'/></DAY>"
                "<DAY ID='-3'><TIME_SPAN FROM='00:00' SCRIPT='1'/></DAY></ACTIVE_DAY_TABLE>",
                "<SPECIAL_DAY_TABLE/>"),
         [](const Calendar& c) { EXPECT_EQ(c.activeDays.lastDefined(), -1); }},
        {"a leading comment",
         "<!-- copied --><?note x?>" + eleven(kOneSeason, "", kDayOne, "<SPECIAL_DAY_TABLE/>"),
         [](const Calendar& c) { EXPECT_TRUE(c.activeDays.entry(1).defined); }},
    };
    // Odd values do not stop a load. A script of 65536 has no bit set in its low sixteen and is
    // expected to read as 0; day IDs 20 and -3 lie outside 1 to 8 and define nothing, hence a last
    // defined index of -1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Calendar cal;
        // Set before reading, because the range of a day table number is judged while the text is
        // read.
        cal.tou.setLimits(eight);
        cal.tou.readXml(c.text.c_str());
        EXPECT_EQ(cal.redraws, 1);
        c.check(cal);
    }
}

TEST(TouXmlTest, TextsThatDoNotLoadChangeNothing)
{
    // As many closing tags as opening ones, so the text is well-formed and stands out by its
    // depth.
    std::string nested;
    for (int i = 0; i < 80; ++i)
        nested += "<A>";
    for (int i = 0; i < 80; ++i)
        nested += "</A>";
    // In order: a document type declaration before an otherwise loadable text, an entity that is
    // declared nowhere, a name that fills the size limit by itself so that the tags push the text
    // over it, deep nesting, and elements left open.
    const std::string cases[] = {
        "<!DOCTYPE TOU [<!ENTITY x 'y'>]>" + eleven(kOneSeason, "", kDayOne, "<SPECIAL_DAY_TABLE/>"),
        wrap("<CALENDAR_NAME_ACTIVE>&x;</CALENDAR_NAME_ACTIVE>"),
        wrap("<CALENDAR_NAME_ACTIVE>" + std::string(XMLHelper::kMaxDocumentBytes, 'a') + "</CALENDAR_NAME_ACTIVE>"),
        wrap(nested),
        "<TOU><ACTIVE_DAY_TABLE>",
    };
    for (const std::string& text : cases) {
        Calendar c;
        // Set beforehand as a marker: a reader that cleared or filled the tables before finding
        // the error would lose it.
        c.activeSeasons.calendarName = "kept";
        c.tou.readXml(text.c_str());
        // The message is cut to 60 characters, as one of the texts is longer than the largest
        // document allowed.
        EXPECT_EQ(c.redraws, 0) << text.substr(0, 60);
        EXPECT_EQ(c.activeSeasons.calendarName, "kept");
    }
}

TEST(TouXmlTest, PasteCheckCases)
{
    TOUData::Limits limits;
    limits.seasons = 2;
    limits.dayTables = 2;
    limits.specialDays = 1;
    limits.switchingTimes = 2;
    // Scripts 1 to 15 fit into this mask; 16 is the next bit up and does not.
    limits.scriptMask = 0x0F;
    const std::string threeSeasons = "<ACTIVE_SEASON_TABLE><SEASON START_DATE='01.01 - 31.03' WEEK_TABLE='00'/>"
                                     "<SEASON START_DATE='01.04 - 30.06' WEEK_TABLE='01'/>"
                                     "<SEASON START_DATE='01.07 - 31.12' WEEK_TABLE='02'/></ACTIVE_SEASON_TABLE>";
    const std::string threeDays = "<ACTIVE_DAY_TABLE><DAY ID='1'><TIME_SPAN FROM='00:00' SCRIPT='1'/></DAY>"
                                  "<DAY ID='2'><TIME_SPAN FROM='00:00' SCRIPT='1'/></DAY>"
                                  "<DAY ID='3'><TIME_SPAN FROM='00:00' SCRIPT='1'/></DAY></ACTIVE_DAY_TABLE>";
    const std::string threeTimes = "<ACTIVE_DAY_TABLE><DAY ID='1'><TIME_SPAN FROM='00:00' SCRIPT='1'/>"
                                   "<TIME_SPAN FROM='06:00' SCRIPT='1'/><TIME_SPAN FROM='12:00' SCRIPT='1'/></DAY>"
                                   "</ACTIVE_DAY_TABLE>";
    // The closing tag at the end is 20 characters long. One case below cuts off exactly that many
    // to append a third day, so the tag has to stay last in this string.
    const std::string twoSpecial = "<SPECIAL_DAY_TABLE><SPEC_DAY DATE='FFFF0101FFFFFFFFFF8000FF' DAY_TABLE='1'/>"
                                   "<SPEC_DAY DATE='FFFF0201FFFFFFFFFF8000FF' DAY_TABLE='1'/></SPECIAL_DAY_TABLE>";
    // Day table 2 is defined by the pasted text but not by the form, which is what makes this
    // reference fail.
    const std::string missingRef = "<SPECIAL_DAY_TABLE><SPEC_DAY DATE='FFFF0101FFFFFFFFFF8000FF' DAY_TABLE='2'/>"
                                   "</SPECIAL_DAY_TABLE>";
    // Script 16 falls outside the mask and 15 inside it, so one signal is expected in the count.
    const std::string wideScript = "<ACTIVE_DAY_TABLE><DAY ID='1'><TIME_SPAN FROM='00:00' SCRIPT='16'/>"
                                   "<TIME_SPAN FROM='06:00' SCRIPT='15'/></DAY></ACTIVE_DAY_TABLE>";
    struct Case {
        const char* what;
        std::string text;
        bool fits;
        // Counts hold the excess over a limit, not the total: three seasons with a limit of 2 give
        // 1. For special days a minus sign adds that a reference fails: three days with a limit of
        // 1, one of them on a day table the form lacks, give -2. With no excess there is nothing
        // to carry the sign, and the failed reference shows in the result alone.
        TOUData::PasteCounts counts;
    } cases[] = {
        {"fits", eleven(kOneSeason, "", kDayOne, "<SPECIAL_DAY_TABLE/>"), true, {}},
        {"seasons", eleven(threeSeasons, "", kDayOne, "<SPECIAL_DAY_TABLE/>"), false, {1, 0, 0, 0, 0}},
        {"day tables", eleven(kOneSeason, "", threeDays, "<SPECIAL_DAY_TABLE/>"), false, {0, 1, 0, 0, 0}},
        {"special days", eleven(kOneSeason, "", kDayOne, twoSpecial), false, {0, 0, 1, 0, 0}},
        // References are judged by the form's day tables (only day table
        // 1), not by the text's.
        {"a day table the form lacks", eleven(kOneSeason, "", kDayOne, missingRef), false, {0, 0, 0, 0, 0}},
        {"too many, one missing", eleven(kOneSeason, "", kDayOne, twoSpecial.substr(0, twoSpecial.size() - 20) +
                                                                  "<SPEC_DAY DATE='FFFF0301FFFFFFFFFF8000FF' "
                                                                  "DAY_TABLE='2'/></SPECIAL_DAY_TABLE>"),
         false, {0, 0, -2, 0, 0}},
        {"switching times", eleven(kOneSeason, "", threeTimes, "<SPECIAL_DAY_TABLE/>"), false, {0, 0, 0, 1, 0}},
        {"signals outside the mask", eleven(kOneSeason, "", wideScript, "<SPECIAL_DAY_TABLE/>"), false,
         {0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        Calendar cal;
        cal.tou.setLimits(limits);
        // The form is loaded with day table 1 alone, by cutting the day text before ID 2 and
        // closing the element again.
        cal.tou.readXml(eleven(kOneSeason, "", kDayOne.substr(0, kDayOne.find("<DAY ID='2'")) + "</ACTIVE_DAY_TABLE>",
                               "<SPECIAL_DAY_TABLE/>")
                            .c_str());
        // Index 0 is day table 1. The reference cases mean nothing unless this holds, so the test
        // stops here otherwise.
        ASSERT_EQ(cal.tou.lastDefinedDayTable(true), 0);
        TOUData::PasteCounts counts;
        bool valid = false;
        EXPECT_EQ(cal.tou.checkPastedXml(c.text.c_str(), counts, valid, false), c.fits) << c.what;
        // Validity and fit are separate answers: a text over the limits is refused but still
        // valid. The variable starts as false, so the call has to set it.
        EXPECT_TRUE(valid) << c.what;
        EXPECT_EQ(counts.seasons, c.counts.seasons) << c.what;
        EXPECT_EQ(counts.dayTables, c.counts.dayTables) << c.what;
        EXPECT_EQ(counts.specialDays, c.counts.specialDays) << c.what;
        EXPECT_EQ(counts.switchingTimes, c.counts.switchingTimes) << c.what;
        EXPECT_EQ(counts.signals, c.counts.signals) << c.what;
    }

    // Nothing has been read into this form, so it has no day tables, and the default limits apply.
    Calendar cal;
    TOUData::PasteCounts counts;
    bool valid = true;
    EXPECT_FALSE(cal.tou.checkPastedXml(wrap("<ACTIVE_SEASON_TABLE/>").c_str(), counts, valid, false))
        << "not eleven children";
    EXPECT_FALSE(valid);
    EXPECT_FALSE(cal.tou.checkPastedXml(eleven(kOneSeason, "", kDayOne, "<SPECIAL_DAY_TABLE/>").c_str(), counts,
                                        valid, false))
        << "a form without day tables";
    EXPECT_TRUE(valid);
    EXPECT_EQ(counts.specialDays, 0);
    // Dropping the first five characters removes the plain root tag, so that one with the calendar
    // attribute can take its place.
    const std::string jalali =
        "<TOU CalendarBase='Jalali'>" + eleven(kOneSeason, "", kDayOne, "<SPECIAL_DAY_TABLE/>").substr(5);
    EXPECT_TRUE(cal.tou.checkPastedXml(jalali.c_str(), counts, valid, true)) << "a mismatch is reported, not refused";
    EXPECT_FALSE(valid) << "a Jalali text on a Gregorian meter";
}

TEST(TouXmlTest, PastedSpecialDaysReplaceOnlyThatTable)
{
    Calendar c;
    c.tou.readXml(eleven(kOneSeason, "", kDayOne, "<SPECIAL_DAY_TABLE/>").c_str());
    // Changed after the load, so a paste that wrote beyond the special days would overwrite it.
    c.activeSeasons.calendarName = "mine";
    // The pasted text has no day tables of its own. Its reference to day table 2 holds because the
    // form defines that one.
    EXPECT_TRUE(c.tou.pasteSpecialDays(
        eleven(kOneSeason, "", "<ACTIVE_DAY_TABLE/>",
               "<SPECIAL_DAY_TABLE><SPEC_DAY DATE='FFFF0101FFFFFFFFFF8000FF' DAY_TABLE='2'/></SPECIAL_DAY_TABLE>")
            .c_str()));
    EXPECT_EQ(c.special.count, 1);
    EXPECT_EQ(c.activeSeasons.calendarName, "mine");
    EXPECT_TRUE(c.activeDays.entry(1).defined) << "the day tables stay";
    EXPECT_FALSE(c.tou.pasteSpecialDays(wrap("<SPECIAL_DAY_TABLE/>").c_str()));
}

TEST(TouTabControlTest, AHiddenPageKeepsTheLaterPageNumbers)
{
    const TOUTabControl all(true), three(false);
    for (int tab : {0, 1, 2, 3})
        EXPECT_EQ(all.pageOfTab(tab), tab);
    EXPECT_EQ(three.pageOfTab(0), 0);
    // With page 1 hidden, tabs 1 and 2 show pages 2 and 3. There is no fourth tab then, and asking
    // for it gives page 0.
    EXPECT_EQ(three.pageOfTab(1), 2);
    EXPECT_EQ(three.pageOfTab(2), 3);
    EXPECT_EQ(three.pageOfTab(3), 0);
}

} // namespace
