#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Calendar.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "lpmconvertercat/converters/TOUConv.h"
#include "lpmconvertercat/converters/TOUDayTableConv.h"
#include "lpmconvertercat/converters/TOUSeasonTableConv.h"
#include "lpmconvertercat/converters/TOUSpecDayConv.h"
#include "lpmconvertercat/converters/TOUWeekTableConv.h"
#include "lpmconvertercat/framework/DDConverterBase.h"
#include "lpmconvertercat/tests/ConverterTestSupport.h"
#include "lpmconvertercat/tests/StrategyTestSupport.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"

namespace {

template <class Converter>
using TouWith = WithStrategies<Converter>;

ByteArray bytesOf(const char* text)
{
    ByteArray bytes;
    appendTextToByteArray(text, bytes);
    return bytes;
}

class TouTableTest : public StrategyTest {
protected:
    // Table text in the logical octet string, array in the physical attribute.
    template <class Converter>
    void bind(TouWith<Converter>& conv, long double fixedSize, const char* attribute)
    {
        conv.left(new FakeStrategy(fixedSize));
        conv.left(make("OSTR:IDN01.OctetValue.0", true));
        conv.right(make(attribute));
    }
    void setText(const char* text) { logicalText()->setValue(bytesOf(text)); }
    std::string text() { return byteArrayToText(logicalText()->getValue()).str(); }
    MorivaOctetString* logicalText() { return dynamic_cast<MorivaOctetString*>(leftPart("IDN01.OctetValue.0")); }
    template <class Converter>
    static MorivaArray& table(TouWith<Converter>& conv)
    {
        return *dynamic_cast<MorivaArray*>(conv.getRightList().getAt(0)->getAttributeAt(0)->getValuePart());
    }
    static MorivaStructure& element(MorivaArray& array, int i) { return *dynamic_cast<MorivaStructure*>(array.getElement(i)); }
    static ByteArray octetsOf(MorivaStructure& s, const char* name)
    {
        return dynamic_cast<MorivaOctetString*>(s.findByPath(name))->getValue();
    }
    static std::int64_t numberOf(MorivaStructure& s, const char* name)
    {
        return dynamic_cast<MorivaNumValue*>(s.findByPath(name))->getValue64();
    }
};

TEST_F(TouTableTest, SpecialDaysConvertBothWaysAndReadBackWhatTheyWrite)
{
    TouWith<TOUSpecDayConv> conv;
    bind(conv, 0, "ATTRIBUTE:SDT01.Entries");
    const char* written = "C0=1%C1=2%C2=05.03.2010%|C0=2%C1=3%C2=xx.xx.xxxx%|C0=3%C1=1%C2=24.12.xxxx%|";
    setText(written);
    ASSERT_TRUE(conv.updatePhysicalPart()) << trace->all();
    MorivaArray& entries = table(conv);
    ASSERT_EQ(entries.getElementCount(), 3);
    EXPECT_EQ(numberOf(element(entries, 0), "Index"), 1);
    EXPECT_EQ(numberOf(element(entries, 0), "DayId"), 2);
    EXPECT_EQ(octetsOf(element(entries, 0), "Date"), (ByteArray{0x07, 0xDA, 3, 5, 0xFF}));
    EXPECT_EQ(octetsOf(element(entries, 1), "Date"), (ByteArray{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(octetsOf(element(entries, 2), "Date"), (ByteArray{0xFF, 0xFF, 12, 24, 0xFF}));
    EXPECT_TRUE(marked(&element(entries, 1)));

    setText("");
    ASSERT_TRUE(conv.updateLogicalPart()) << trace->all();
    EXPECT_EQ(text(), written);

    // The same text again changes and marks nothing.
    unmark(&entries);
    ASSERT_TRUE(conv.updatePhysicalPart());
    EXPECT_FALSE(entries.hasFlagsDeep(MorivaPartFlags::P_ASWDEFINED));

    // Fixed size: 50 entries, the rest the default, which also ends the text.
    dynamic_cast<FakeStrategy*>(conv.getLeftList().getAt(0))->number = 1;
    ASSERT_TRUE(conv.updatePhysicalPart());
    EXPECT_EQ(entries.getElementCount(), 50);
    EXPECT_EQ(octetsOf(element(entries, 49), "Date"), (ByteArray{0, 0, 0, 0, 0xFF}));
    setText("");
    ASSERT_TRUE(conv.updateLogicalPart());
    EXPECT_EQ(text(), written);
}

TEST_F(TouTableTest, FaultyEntriesLeaveTheirElementsAndFail)
{
    TouWith<TOUSpecDayConv> conv;
    bind(conv, 0, "ATTRIBUTE:SDT01.Entries");
    setText("C0=1%C1=2%C2=05.03.2010%|C0=2%C1=3%C2=06.04.2011%|");
    ASSERT_TRUE(conv.updatePhysicalPart());
    MorivaArray& entries = table(conv);
    unmark(&entries);

    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"C0=1%C1=2%C2=05.03.2010%|C0=7%C1=9%C2=aa.04.2011%|", nullptr},               // a number that fails
        {"C0=1%C1=2%C2=05.03.2010%|C0=7%C1=9%C2=06.04%|", "logical part info syntax error"}, // seven tokens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        trace->clear();
        setText(c.text);
        EXPECT_FALSE(conv.updatePhysicalPart());
        if (c.error) {
            EXPECT_TRUE(trace->has(c.error)) << trace->all();
        }
        // Nothing of the faulty entry is written, nothing is marked.
        EXPECT_EQ(numberOf(element(entries, 1), "Index"), 2);
        EXPECT_EQ(octetsOf(element(entries, 1), "Date"), (ByteArray{0x07, 0xDB, 4, 6, 0xFF}));
        EXPECT_FALSE(entries.hasFlagsDeep(MorivaPartFlags::P_ASWDEFINED));
    }

    // A left side that is no octet-string strategy is an access error.
    TouWith<TOUSpecDayConv> wrong;
    wrong.left(new FakeStrategy(0));
    wrong.left(new FakeStrategy(0));
    wrong.right(make("ATTRIBUTE:SDT01.Entries"));
    trace->clear();
    EXPECT_FALSE(wrong.updatePhysicalPart());
    EXPECT_TRUE(trace->has("or the physical attribute \"SpecialDaysTable,entries\""));
}

TEST_F(TouTableTest, WeekTableTrimsIdsAndReadsBack)
{
    TouWith<TOUWeekTableConv> conv;
    bind(conv, 0, "ATTRIBUTE:TOU01.Week_profile_table_passive");
    setText("C0=W1%C1=1%C2=1%C3=01%C4=1%C5=1%C6=2%C7=007%|C0=W2%C1=000%C2=3%C3=3%C4=3%C5=3%C6=3%C7=3%|");
    ASSERT_TRUE(conv.updatePhysicalPart()) << trace->all();
    MorivaArray& weeks = table(conv);
    ASSERT_EQ(weeks.getElementCount(), 2);
    EXPECT_EQ(octetsOf(element(weeks, 0), "week_profile_name"), bytesOf("W1"));
    EXPECT_EQ(numberOf(element(weeks, 0), "sunday"), 7);
    EXPECT_EQ(numberOf(element(weeks, 1), "monday"), 0);
    setText("");
    ASSERT_TRUE(conv.updateLogicalPart());
    EXPECT_EQ(text(), "C0=W1%C1=1%C2=1%C3=1%C4=1%C5=1%C6=2%C7=7%|C0=W2%C1=0%C2=3%C3=3%C4=3%C5=3%C6=3%C7=3%|");
}

TEST_F(TouTableTest, SeasonTableEndsEachSeasonWhereTheNextBegins)
{
    TouWith<TOUSeasonTableConv> conv;
    bind(conv, 0, "ATTRIBUTE:TOU01.Season_profile_passive");
    const char* written = "C0=0%C1=01%C2=01.01%C3=01.04%|C0=1%C1=02%C2=01.04%C3=01.10%|C0=2%C1=01%C2=01.10%C3=31.12%|";
    setText(written);
    ASSERT_TRUE(conv.updatePhysicalPart()) << trace->all();
    MorivaArray& seasons = table(conv);
    ASSERT_EQ(seasons.getElementCount(), 3);
    EXPECT_EQ(octetsOf(element(seasons, 1), "season_start"),
              (ByteArray{0xFF, 0xFF, 4, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x00, 0xFF}));
    EXPECT_EQ(octetsOf(element(seasons, 1), "season_profile_name"), (ByteArray{0x41}));
    setText("");
    ASSERT_TRUE(conv.updateLogicalPart());
    EXPECT_EQ(text(), written);

    // A table of fixed size fills its twelve places; the filler converts.
    dynamic_cast<FakeStrategy*>(conv.getLeftList().getAt(0))->number = 1;
    trace->clear();
    EXPECT_TRUE(conv.updatePhysicalPart()) << trace->all();
    EXPECT_EQ(seasons.getElementCount(), 12);
    EXPECT_FALSE(trace->has("syntax error"));
}

TEST_F(TouTableTest, DayTableTextsAndDayProfilesRoundTrip)
{
    TouWith<TOUDayTableConv> conv;
    conv.left(new FakeStrategy(0));
    conv.left(make("ATTRIBUTE:DSL01.Entries", true));
    conv.right(make("ATTRIBUTE:TOU01.Day_profile_table_passive"));
    auto* texts = dynamic_cast<MorivaArray*>(conv.getLeftList().getAt(1)->getAttributeAt(0)->getValuePart());
    ASSERT_NE(texts, nullptr);
    const std::string day0 = "C0=0%C1=X%C2=%C3=%C4=%C5=%C6=%C7=%C8=%C9=%C10=%C11=%C12=%C13=%C14=%C15=%C16=%C17=06:00%C18=22:00%|"
                             "C0=1%C1=X%C2=X%C3=%C4=%C5=%C6=%C7=%C8=%C9=%C10=%C11=%C12=%C13=%C14=%C15=%C16=%C17=22:00%C18=24:00%|";
    const std::string day3 = "C0=0%C1=%C2=%C3=%C4=%C5=%C6=%C7=%C8=%C9=%C10=%C11=%C12=%C13=%C14=%C15=%C16=X%C17=00:00%C18=24:00%|";
    dynamic_cast<MorivaOctetString*>(texts->getElement(0))->setValue(bytesOf(day0.c_str()));
    dynamic_cast<MorivaOctetString*>(texts->getElement(3))->setValue(bytesOf(day3.c_str()));

    ASSERT_TRUE(conv.updatePhysicalPart()) << trace->all();
    auto* attribute = conv.getRightList().getAt(0)->getAttributeAt(0);
    MorivaArray& days = *dynamic_cast<MorivaArray*>(attribute->getValuePart());
    ASSERT_EQ(days.getElementCount(), 4); // 1 and 2 made empty so that the ids run on
    EXPECT_EQ(numberOf(element(days, 3), "day_id"), 3);
    auto& schedule = *dynamic_cast<MorivaArray*>(element(days, 0).findByPath("day_profile"));
    ASSERT_EQ(schedule.getElementCount(), 2);
    EXPECT_EQ(octetsOf(element(schedule, 1), "start_time"), (ByteArray{0x16, 0, 0, 0}));
    EXPECT_EQ(numberOf(element(schedule, 1), "script_selector"), 3);
    EXPECT_EQ(octetsOf(element(schedule, 1), "script_logical_name"), (ByteArray{0, 0, 0x0A, 0, 0x64, 0xFF}));
    EXPECT_EQ(dynamic_cast<MorivaArray*>(element(days, 1).findByPath("day_profile"))->getElementCount(), 0);
    EXPECT_TRUE(marked(attribute->getValuePart()));

    for (int i = 0; i < texts->getElementCount(); ++i)
        texts->getElement(i)->resetValue();
    ASSERT_TRUE(conv.updateLogicalPart()) << trace->all();
    EXPECT_EQ(byteArrayToText(dynamic_cast<MorivaOctetString*>(texts->getElement(0))->getValue()).str(), day0);
    EXPECT_EQ(byteArrayToText(dynamic_cast<MorivaOctetString*>(texts->getElement(3))->getValue()).str(), day3);

    // Unchanged texts leave the table without the touched mark.
    ASSERT_TRUE(conv.updatePhysicalPart());
    EXPECT_FALSE(attribute->isTouched());

    // A signal field that is no "X" fails, but the other signals count.
    const std::string lower = "C0=0%C1=x%C2=X%C3=%C4=%C5=%C6=%C7=%C8=%C9=%C10=%C11=%C12=%C13=%C14=%C15=%C16=%C17=06:00%C18=24:00%|";
    std::uint16_t selector = 0;
    ByteArray start;
    CString timeText;
    bool hasContent = false;
    dynamic_cast<MorivaOctetString*>(texts->getElement(0))->setValue(bytesOf(lower.c_str()));
    EXPECT_FALSE(conv.parseAction(0, 0, selector, start, timeText, hasContent));
    EXPECT_EQ(selector, 2);
    EXPECT_EQ(TOUDayTableConv::formatTime({30, 61, 0, 0}), "23:59");
}

// The whole calendar: the physical side is the catalogue meter's calendar
// and special days table.
class TouConvTest : public TouTableTest {
protected:
    void SetUp() override
    {
        TouTableTest::SetUp();
        set = std::make_unique<DDConverterBase>();
        set->setLogicalDescription(left.get());
        conv.getInfo().setOwner(set.get());
        option = conv.left(new FakeStrategy(0));
        document = conv.left(FakeStrategy::ofText(""));
        for (const char* element :
             {"ATTRIBUTE:TOU01.Calendar_name_active", "ATTRIBUTE:TOU01.Season_profile_active",
              "ATTRIBUTE:TOU01.Week_profile_table_active", "ATTRIBUTE:TOU01.Day_profile_table_active",
              "ATTRIBUTE:TOU01.Calendar_name_passive", "ATTRIBUTE:TOU01.Season_profile_passive",
              "ATTRIBUTE:TOU01.Week_profile_table_passive", "ATTRIBUTE:TOU01.Day_profile_table_passive",
              "ATTRIBUTE:TOU01.activate_passive_calendar_time", "ATTRIBUTE:TOU01.EmergencyScript", "OBJECT:TOU01",
              "ATTRIBUTE:SDT01.Entries", "OBJECT:SDT01"})
            conv.right(make(element));
        ASSERT_EQ(conv.getRightList().getCount(), TOUConv::kRightCount);
        calendar = conv.getRightList().getAt(10)->getObjectAt(0);
    }
    void TearDown() override
    {
        conv.getInfo().setOwner(nullptr);
        TouTableTest::TearDown();
    }
    // The calendar attributes that carry the write marks.
    std::string markedAttributes() const
    {
        std::string names;
        for (MorivaObject* object : {calendar, conv.getRightList().getAt(12)->getObjectAt(0)})
            for (int i = 0; i < object->getAttributeCount(); ++i)
                if (object->getAttribute(i)->hasFlagsDeep(MorivaPartFlags::P_ASWDEFINED | MorivaPartFlags::P_MODIFIED))
                    names += object->getAttributeName(i).str() + " ";
        return names;
    }
    void unmarkAll()
    {
        for (MorivaObject* object : {calendar, conv.getRightList().getAt(12)->getObjectAt(0)})
            for (int i = 0; i < object->getAttributeCount(); ++i)
                object->getAttribute(i)->clearFlagsDeep(MorivaPartFlags::P_ASWDEFINED | MorivaPartFlags::P_MODIFIED, false);
    }

    std::unique_ptr<DDConverterBase> set;
    TouWith<TOUConv> conv;
    FakeStrategy* option = nullptr;
    FakeStrategy* document = nullptr;
    MorivaObject* calendar = nullptr;
};

std::string touText(const char* passiveWeekMonday)
{
    return std::string("<TOU><ACTIVE_SEASON_TABLE><SEASON START_DATE='01.01 - 30.06' WEEK_TABLE='01'/>"
                       "<SEASON START_DATE='01.07 - 31.12' WEEK_TABLE='02'/></ACTIVE_SEASON_TABLE>"
                       "<PASSIVE_SEASON_TABLE><SEASON START_DATE='01.01 - 29.02' WEEK_TABLE='01'/>"
                       "<SEASON START_DATE='01.03 - 31.12' WEEK_TABLE='01'/></PASSIVE_SEASON_TABLE>"
                       "<ACTIVE_WEEK_TABLE><WEEK NAME='01' MO='1' TU='1' WD='1' TH='1' FR='1' SA='2' SU='2'/>"
                       "<WEEK NAME='02' MO='2' TU='2' WD='2' TH='2' FR='2' SA='2' SU='2'/></ACTIVE_WEEK_TABLE>"
                       "<PASSIVE_WEEK_TABLE><WEEK NAME='01' MO='") +
           passiveWeekMonday +
           "' TU='1' WD='1' TH='1' FR='1' SA='1' SU='2'/></PASSIVE_WEEK_TABLE>"
           "<ACTIVE_DAY_TABLE><DAY ID='1'><TIME_SPAN FROM='06:00' SCRIPT='1'/><TIME_SPAN FROM='22:00' SCRIPT='2'/></DAY>"
           "<DAY ID='2'><TIME_SPAN FROM='00:00' SCRIPT='2'/></DAY></ACTIVE_DAY_TABLE>"
           "<PASSIVE_DAY_TABLE><DAY ID='1'><TIME_SPAN FROM='00:00' SCRIPT='1'/></DAY></PASSIVE_DAY_TABLE>"
           "<SPECIAL_DAY_TABLE><SPEC_DAY DATE='07E2010106FFFFFFFF8000FF' DAY_TABLE='2'/></SPECIAL_DAY_TABLE>"
           "<CALENDAR_NAME_ACTIVE>Summer &amp; winter</CALENDAR_NAME_ACTIVE><CALENDAR_NAME_PASSIVE>P1</CALENDAR_NAME_PASSIVE>"
           "<ACTIVATION_TIME>07E30101FF000000FF8000FF</ACTIVATION_TIME><EMERGENCY_SCRIPT>3</EMERGENCY_SCRIPT></TOU>";
}

TEST_F(TouConvTest, DocumentConvertsToTheCalendarAndBackToTheSameText)
{
    ASSERT_TRUE(left->getHelper()->designation().isCalendarBaseG());
    ASSERT_GE(left->getHelper()->calendar().getMaxDayProfiles(), 2);
    const std::string text = touText("1");
    document->text = text.c_str();
    ASSERT_TRUE(conv.updatePhysicalPart()) << trace->all();

    auto* activeDays = dynamic_cast<MorivaArray*>(calendar->findAttribute("Day_profile_table_active")->getValuePart());
    ASSERT_EQ(activeDays->getElementCount(), 2);
    auto& schedule = *dynamic_cast<MorivaArray*>(element(*activeDays, 0).findByPath("day_profile"));
    ASSERT_EQ(schedule.getElementCount(), 2);
    EXPECT_EQ(octetsOf(element(schedule, 1), "start_time"), (ByteArray{0x16, 0, 0, 0}));
    EXPECT_EQ(numberOf(element(schedule, 1), "script_selector"), 2);
    auto* special = dynamic_cast<MorivaArray*>(conv.getRightList().getAt(11)->getAttributeAt(0)->getValuePart());
    EXPECT_EQ(octetsOf(element(*special, 0), "Date"), (ByteArray{0x07, 0xE2, 0x01, 0x01, 0x06}));
    auto* emergency = dynamic_cast<MorivaStructure*>(calendar->findAttribute("EmergencyScript")->getValuePart());
    EXPECT_EQ(numberOf(*emergency, "ScriptSelector"), 3);

    document->text = "";
    ASSERT_TRUE(conv.updateLogicalPart()) << trace->all();
    EXPECT_EQ(document->text.str(), text);
}

TEST_F(TouConvTest, OnlyChangedAttributesAreMarked)
{
    document->text = touText("1").c_str();
    ASSERT_TRUE(conv.updatePhysicalPart()) << trace->all();
    unmarkAll();

    // Option word 0: the same document again marks nothing.
    ASSERT_TRUE(conv.updatePhysicalPart());
    EXPECT_EQ(markedAttributes(), "");

    // A changed passive week table marks it and the activation time.
    document->text = touText("2").c_str();
    ASSERT_TRUE(conv.updatePhysicalPart());
    EXPECT_EQ(markedAttributes(), "Week_profile_table_passive activate_passive_calendar_time ");
    EXPECT_TRUE(trace->has("TOUConv: MODIFIED flag of attribute \"Week_profile_table_passive\" set"));
}

TEST_F(TouConvTest, OptionWordAndMeterLimitsShapeTheCalendar)
{
    document->text = touText("1").c_str();
    ASSERT_TRUE(conv.updatePhysicalPart());
    unmarkAll();

    // A changed emergency script is marked by itself.
    std::string text = touText("1");
    text.replace(text.find("<EMERGENCY_SCRIPT>3<"), 20, "<EMERGENCY_SCRIPT>4<");
    document->text = text.c_str();
    ASSERT_TRUE(conv.updatePhysicalPart());
    EXPECT_EQ(markedAttributes(), "EmergencyScript ");
    unmarkAll();

    // With bit 4 a change of the active calendar marks the whole calendar,
    // the active members in phase 3; with bit 1 the emergency script is
    // left alone.
    option->number = 0x12;
    text.replace(text.find("<EMERGENCY_SCRIPT>4<"), 20, "<EMERGENCY_SCRIPT>5<");
    text.replace(text.find("NAME='02' MO='2'"), 16, "NAME='02' MO='1'");
    document->text = text.c_str();
    ASSERT_TRUE(conv.updatePhysicalPart());
    EXPECT_EQ(markedAttributes(), "Calendar_name_active Season_profile_active Week_profile_table_active "
                                  "Day_profile_table_active Calendar_name_passive Season_profile_passive "
                                  "Week_profile_table_passive Day_profile_table_passive activate_passive_calendar_time ");
    EXPECT_EQ(calendar->findAttribute("Week_profile_table_active")->getPhase(), 3);
    EXPECT_EQ(calendar->findAttribute("Week_profile_table_passive")->getPhase(), 0);

    // Day ids above the meter's day profiles become 1; surplus day profiles
    // are dropped.
    const int days = left->getHelper()->calendar().getMaxDayProfiles();
    std::string many = "<TOU><ACTIVE_WEEK_TABLE><WEEK NAME='01' MO='" + std::to_string(days + 1) +
                       "' TU='1' WD='1' TH='1' FR='1' SA='1' SU='1'/></ACTIVE_WEEK_TABLE><ACTIVE_DAY_TABLE>";
    for (int d = 1; d <= days + 2; ++d)
        many += "<DAY ID='" + std::to_string(d) + "'><TIME_SPAN FROM='00:00' SCRIPT='1'/></DAY>";
    many += "</ACTIVE_DAY_TABLE></TOU>";
    option->number = 0;
    document->text = many.c_str();
    ASSERT_TRUE(conv.updatePhysicalPart()) << trace->all();
    auto* weeks = dynamic_cast<MorivaArray*>(calendar->findAttribute("Week_profile_table_active")->getValuePart());
    EXPECT_EQ(numberOf(element(*weeks, 0), "monday"), 1);
    auto* activeDays = dynamic_cast<MorivaArray*>(calendar->findAttribute("Day_profile_table_active")->getValuePart());
    EXPECT_EQ(activeDays->getElementCount(), days);
}

TEST_F(TouConvTest, DocumentThatDoesNotLoadChangesAndMarksNothing)
{
    document->text = touText("1").c_str();
    ASSERT_TRUE(conv.updatePhysicalPart());
    unmarkAll();
    auto* passiveWeeks = dynamic_cast<MorivaArray*>(calendar->findAttribute("Week_profile_table_passive")->getValuePart());

    for (const std::string& bad : {touText("2").substr(0, 200), std::string("<!DOCTYPE TOU [<!ENTITY x 'y'>]><TOU>&x;</TOU>")}) {
        trace->clear();
        document->text = bad.c_str();
        EXPECT_FALSE(conv.updatePhysicalPart());
        EXPECT_TRUE(trace->has("TOUConv: failed to load XML DOM tree"));
        EXPECT_EQ(markedAttributes(), "");
        EXPECT_EQ(numberOf(element(*passiveWeeks, 0), "monday"), 1);
    }
}

TEST_F(TouConvTest, SeasonRangesEndTheDayBeforeTheNextInALeapYear)
{
    ASSERT_TRUE(conv.bindParts());
    CString own, previous;
    conv.formatSeasonRange({0xFF, 0xFF, 1, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0, 0xFF}, own, previous);
    EXPECT_EQ(own, "01.01 - 31.12");
    conv.formatSeasonRange({0xFF, 0xFF, 3, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0, 0xFF}, own, previous);
    EXPECT_EQ(previous, "01.01 - 29.02");
    conv.formatSeasonRange({0xFF, 0xFF, 7, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0, 0xFF}, own, previous);
    EXPECT_EQ(previous, "01.03 - 30.06");

    EXPECT_EQ(TOUConv::formatWeekName({0x05}), "05");
    EXPECT_EQ(TOUConv::parseWeekName("05"), (ByteArray{0x05}));
    EXPECT_EQ(TOUConv::formatWeekName(bytesOf("W1")), "W1");
    EXPECT_TRUE(TOUConv::parseWeekName("W1").empty());
}

} // namespace
