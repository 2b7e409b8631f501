#include <gtest/gtest.h>

#include <string>

#include "lpmconvertercat/converters/UtcToIecConv.h"
#include "lpmconvertercat/tests/ConverterTestSupport.h"
#include "lpmconvertercat/tests/StrategyTestSupport.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"

namespace {

// The logical date-time TTF01.LogicalTime2 and the text TTF01.TimeText on
// the physical side; the first left element names the layout.
class UtcToIecConvTest : public StrategyTest {
protected:
    void SetUp() override
    {
        StrategyTest::SetUp();
        type = conv.left(FakeStrategy::ofText("C003"));
        auto* utc = conv.left(new FakeStrategy(0, false));
        utc->addPart(left->findObjectByName("TTF01")->findAttribute("LogicalTime2")->getValuePart());
        conv.right(make("STR:TTF01.TimeText.0"));
        text = dynamic_cast<MorivaVisibleString*>(rightPart("TTF01.TimeText.0"));
        ASSERT_NE(text, nullptr);
    }
    MorivaNumValue* element(const char* name)
    {
        return dynamic_cast<MorivaNumValue*>(leftPart((std::string("TTF01.LogicalTime2.0.") + name).c_str()));
    }
    void set(int year, int month, int day, int hour, int minute, int second, int season)
    {
        const std::pair<const char*, int> values[] = {{"Year", year}, {"Month", month},   {"Day", day},
                                                      {"Hour", hour}, {"Minute", minute}, {"Second", second},
                                                      {"Season", season}};
        for (const auto& [name, value] : values)
            element(name)->setValue64(value);
    }
    std::int64_t get(const char* name) { return element(name)->getValue64(); }
    void calendar(DWORD base) { ASSERT_TRUE(CAppRegistry().writeNumber("ZuraViv", "CalendarBase", base)); }

    WithStrategies<UtcToIecConv> conv;
    FakeStrategy* type = nullptr;
    MorivaVisibleString* text = nullptr;
};

TEST_F(UtcToIecConvTest, WrittenLayouts)
{
    const std::pair<const char*, const char*> cases[] = {
        {"C003", "1603311545071341"}, {"C001", "160331154507134"}, {"ZSTs11", "11603311545"},
        {"ZS7", "1154507"},           {"DS7", "1160331"},
    };
    set(2016, 3, 31, 15, 45, 7, 1);
    for (const auto& [layout, expected] : cases) {
        type->text = layout;
        EXPECT_TRUE(conv.updatePhysicalPart()) << layout << trace->all();
        EXPECT_EQ(std::string(text->getValue()), expected) << layout;
    }
    // Read-only layouts and unknown ones write nothing.
    for (const char* layout : {"Z6", "D6", "c003"}) {
        type->text = layout;
        trace->clear();
        EXPECT_FALSE(conv.updatePhysicalPart()) << layout;
        EXPECT_TRUE(trace->has("UtcToIecConv: unknown Conversion Type"));
        EXPECT_EQ(std::string(text->getValue()), "1160331");
    }
}

TEST_F(UtcToIecConvTest, InvalidDatesWriteNothing)
{
    text->setValue("kept");
    type->text = "C003";
    for (const auto& [month, day] : {std::pair{0, 31}, std::pair{13, 1}, std::pair{2, 30}, std::pair{3, 0}}) {
        set(2016, month, day, 15, 45, 7, 1);
        trace->clear();
        EXPECT_FALSE(conv.updatePhysicalPart()) << month << "/" << day;
        EXPECT_TRUE(trace->has("UtcToIecConv: invalid Logical UTC"));
        EXPECT_EQ(std::string(text->getValue()), "kept");
    }
    // Both faults in one run trace both.
    type->text = "X";
    trace->clear();
    EXPECT_FALSE(conv.updatePhysicalPart());
    EXPECT_TRUE(trace->has("UtcToIecConv: invalid Logical UTC"));
    EXPECT_TRUE(trace->has("UtcToIecConv: unknown Conversion Type"));
}

TEST_F(UtcToIecConvTest, ReadLayouts)
{
    struct Case {
        const char* layout;
        const char* text;
        std::vector<std::int64_t> values; // year month day hour minute second season clock week weekday vdate vtime
    };
    const Case cases[] = {
        {"ZSTs11", "01603311545", {2016, 3, 31, 15, 45, 0, 0, 0, 0, 0, 1, 1}},
        {"ZSTs11", "11603311545", {2016, 3, 31, 15, 45, 0, 1, 0x80, 0, 0, 1, 1}},
        {"C001", "160331154507134", {2016, 3, 31, 15, 45, 7, 0, 0, 13, 4, 1, 1}},
        {"C003", "1603311545071341", {2016, 3, 31, 15, 45, 7, 1, 0x80, 13, 4, 1, 1}},
        {"Z6", "235959", {0, 0, 0, 23, 59, 59, 0, 0, 0, 0, 0, 1}},
        {"D6", "951231", {2095, 12, 31, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
        {"D6", "960101", {1996, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
        {"C001", "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    const char* names[] = {"Year",   "Month",       "Day",        "Hour",      "Minute",    "Second",
                           "Season", "ClockStatus", "WeekNumber", "DayOfWeek", "ValidDate", "ValidTime"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.text);
        set(1, 1, 1, 1, 1, 1, 1);
        type->text = c.layout;
        text->setValue(c.text);
        EXPECT_TRUE(conv.updateLogicalPart()) << trace->all();
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(get(names[i]), c.values[i]) << names[i];
        EXPECT_EQ(get("Deviation"), 0);
    }
    type->text = "C001";
    text->setValue("16033115450713");
    set(1, 1, 1, 1, 1, 1, 1);
    EXPECT_FALSE(conv.updateLogicalPart());
    EXPECT_TRUE(trace->has("UtcToIecConv: unknown Conversion Type"));
    EXPECT_EQ(get("Year"), 1);
}

TEST_F(UtcToIecConvTest, GregorianWeeksAndYears)
{
    struct Week {
        int year, month, day, week, weekday;
    };
    const Week weeks[] = {
        {2016, 1, 1, 53, 5},   {2015, 12, 31, 53, 4}, {2014, 12, 29, 1, 1}, {2018, 1, 29, 5, 1},
        {2019, 12, 30, 1, 1},  {2020, 12, 30, 53, 3}, {2016, 3, 31, 13, 4}, {2024, 2, 29, 9, 4},
        {2021, 1, 3, 53, 7},   {2026, 12, 17, 51, 4},
    };
    for (const Week& w : weeks) {
        EXPECT_EQ(UtcToIecConv::weekNumber(w.year, w.month, w.day), w.week) << w.year << "-" << w.month << "-" << w.day;
        EXPECT_EQ(UtcToIecConv::dayOfWeek(w.year, w.month, w.day), w.weekday) << w.year << "-" << w.month << "-" << w.day;
    }
    EXPECT_EQ(UtcToIecConv::dayOfWeek(2023, 2, 29), -2);
    EXPECT_EQ(UtcToIecConv::dayOfWeek(2023, 13, 1), -2);
    EXPECT_TRUE(UtcToIecConv::isGregorian());
    EXPECT_EQ(UtcToIecConv::fullYear(95), 2095);
    EXPECT_EQ(UtcToIecConv::fullYear(96), 1996);
    EXPECT_EQ(UtcToIecConv::shortYear(1999), 99);
    EXPECT_EQ(UtcToIecConv::shortYear(2000), 0);
    // Only 1 selects the Jalali calendar.
    calendar(2);
    EXPECT_TRUE(UtcToIecConv::isGregorian());
}

TEST_F(UtcToIecConvTest, JalaliWeeksStartOnSaturdayAndWeekdaysAreTheRealOnes)
{
    calendar(1);
    EXPECT_FALSE(UtcToIecConv::isGregorian());
    EXPECT_EQ(UtcToIecConv::fullYear(78), 1478);
    EXPECT_EQ(UtcToIecConv::fullYear(79), 1379);
    EXPECT_EQ(UtcToIecConv::shortYear(1395), 95);
    EXPECT_EQ(UtcToIecConv::shortYear(1402), 2);
    struct Week {
        int year, month, day, week, weekday;
    };
    // 1 Farvardin 1395 = Sunday 20 March 2016; 4 Farvardin falls on the
    // Wednesday of the week that starts on Saturday 29 Esfand 1394. In 1403
    // it falls on a Saturday, so 1 Farvardin 1403 is in week 53 of 1402.
    const Week weeks[] = {
        {1395, 1, 1, 1, 7},  {1394, 12, 29, 1, 6}, {1395, 1, 6, 1, 5},  {1395, 1, 7, 2, 6},
        {1395, 1, 11, 2, 3}, {1403, 1, 1, 53, 3},  {1402, 12, 29, 53, 2}, {1395, 7, 30, 31, 5},
    };
    for (const Week& w : weeks) {
        EXPECT_EQ(UtcToIecConv::weekNumber(w.year, w.month, w.day), w.week) << w.year << "-" << w.month << "-" << w.day;
        EXPECT_EQ(UtcToIecConv::dayOfWeek(w.year, w.month, w.day), w.weekday) << w.year << "-" << w.month << "-" << w.day;
    }
    EXPECT_EQ(UtcToIecConv::dayOfWeek(1395, 7, 31), -2); // Mehr has 30 days
    EXPECT_EQ(UtcToIecConv::dayOfWeek(1395, 13, 1), -2);

    set(1395, 1, 11, 8, 30, 0, 0);
    type->text = "C003";
    ASSERT_TRUE(conv.updatePhysicalPart()) << trace->all();
    EXPECT_EQ(std::string(text->getValue()), "9501110830000230");
    set(1395, 7, 31, 8, 30, 0, 0);
    EXPECT_FALSE(conv.updatePhysicalPart());
    EXPECT_EQ(std::string(text->getValue()), "9501110830000230");
}

} // namespace
