#include <gtest/gtest.h>

#include <string>

#include "lpmconvertercat/tests/StrategyTestSupport.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"

namespace {

class TimeFormatStrategiesTest : public StrategyTest {
protected:
    MorivaNumValue* element(const char* attribute, const char* name)
    {
        return dynamic_cast<MorivaNumValue*>(rightPart((std::string("TTF01.") + attribute + ".0." + name).c_str()));
    }
    void setTime(const char* attribute, std::initializer_list<std::pair<const char*, std::int64_t>> values)
    {
        for (const auto& [name, value] : values) {
            MorivaNumValue* n = element(attribute, name);
            ASSERT_NE(n, nullptr) << name;
            n->setValue64(value);
        }
    }
    std::int64_t value(const char* attribute, const char* name) { return element(attribute, name)->getValue64(); }
    MorivaOctetString* splitString(int i)
    {
        return dynamic_cast<MorivaOctetString*>(rightPart(i == 0 ? "TTF01.SplitTime.0.time" : "TTF01.SplitTime.0.date"));
    }
    static ByteArray bytes(std::initializer_list<BYTE> list) { return ByteArray(list); }
};

TEST_F(TimeFormatStrategiesTest, TimeTextToPhysical)
{
    struct Case {
        const char* text;
        const char* physical; // empty: the read fails
    };
    const Case cases[] = {
        {"2001-01-01 15:00:00", "07D10101FF0F0000FF800000"},
        {"-01-01 ::", "FFFF0101FFFFFFFFFF800000"},
        {"2001-01-01 15:00", ""},
    };
    auto time = make("TIME:TTF01.TimeText.0");
    ASSERT_NE(time, nullptr) << trace->all();
    for (const Case& c : cases) {
        visible("TTF01.TimeText.0")->setValue(c.text);
        bool ok = false;
        EXPECT_EQ(std::string(time->getString(ok)), c.physical) << c.text;
        EXPECT_EQ(ok, *c.physical != 0) << c.text;
    }
    EXPECT_TRUE(trace->has("TIME: At least something like"));
}

TEST_F(TimeFormatStrategiesTest, LogicalStructuresToPhysical)
{
    auto plain = make("TIME:TTF01.LogicalTime");
    auto extended = make("TIME:TTF01.LogicalTime2");
    ASSERT_NE(plain, nullptr) << trace->all();
    ASSERT_NE(extended, nullptr) << trace->all();
    bool ok = false;

    setTime("LogicalTime", {{"Year", 2001}, {"Month", 1}, {"Day", 2}, {"Hour", 24}, {"Minute", 5}, {"Second", 6}});
    EXPECT_EQ(std::string(plain->getString(ok)), "07D10102FF180506FF800000") << "an hour of 24 passes";
    EXPECT_TRUE(ok);
    setTime("LogicalTime", {{"Month", 13}});
    EXPECT_EQ(std::string(plain->getString(ok)), "FFFFFFFFFF180506FF800000");

    setTime("LogicalTime2", {{"Year", 2026}, {"Month", 12}, {"Day", 14}, {"Hour", 22}, {"Minute", 9}, {"Second", 5},
                             {"ValidDate", 1}, {"ValidTime", 1}, {"ClockStatus", 0}, {"Deviation", -60},
                             {"ValidDeviation", 1}, {"DayOfWeek", 1}});
    EXPECT_EQ(std::string(extended->getString(ok)), "07EA0C0E01160905FFFFC400");
    setTime("LogicalTime2", {{"ValidDate", 0}, {"ValidDeviation", 0}});
    EXPECT_EQ(std::string(extended->getString(ok)), "FFFFFFFFFF160905FF800000");
}

TEST_F(TimeFormatStrategiesTest, PhysicalIntoExtendedStructureClearsAndResetsValidity)
{
    auto extended = make("TIME:TTF01.LogicalTime2");
    ASSERT_NE(extended, nullptr) << trace->all();
    ASSERT_TRUE(extended->setString("FFFFFFFFFFFFFFFFFF800000"));
    EXPECT_EQ(value("LogicalTime2", "ValidDate"), 0);
    EXPECT_EQ(value("LogicalTime2", "ValidTime"), 0);
    EXPECT_EQ(value("LogicalTime2", "ValidDeviation"), 0);

    // The next write is judged on its own bytes alone.
    ASSERT_TRUE(extended->setString("07D1060F050F1E00FFFFC400"));
    EXPECT_EQ(value("LogicalTime2", "Year"), 2001);
    EXPECT_EQ(value("LogicalTime2", "Month"), 6);
    EXPECT_EQ(value("LogicalTime2", "Hour"), 15);
    EXPECT_EQ(value("LogicalTime2", "Deviation"), -60);
    EXPECT_EQ(value("LogicalTime2", "ValidDate"), 1);
    EXPECT_EQ(value("LogicalTime2", "ValidTime"), 1);
    EXPECT_EQ(value("LogicalTime2", "ValidDeviation"), 1);
    bool ok = false;
    EXPECT_EQ(std::string(extended->getString(ok)), "07D1060F050F1E00FFFFC400");
}

TEST_F(TimeFormatStrategiesTest, PhysicalIntoTextAndShortInputWritesNothing)
{
    auto time = make("TIME:TTF01.TimeText.0");
    ASSERT_NE(time, nullptr);
    MorivaVisibleString* text = visible("TTF01.TimeText.0");
    ASSERT_TRUE(time->setString("07D10101FF0F0000FF800000"));
    EXPECT_EQ(std::string(text->getValue()), "2001-01-01 15:00:00");
    EXPECT_TRUE(marked(text));
    ASSERT_TRUE(time->setString("FFFF0101FFFFFFFFFF800000"));
    EXPECT_EQ(std::string(text->getValue()), "-01-01 ::");

    unmark(text);
    EXPECT_FALSE(time->setString("07D10101FF0F0000FF80"));
    EXPECT_FALSE(time->setString("not hex"));
    EXPECT_EQ(std::string(text->getValue()), "-01-01 ::");
    EXPECT_FALSE(marked(text));

    auto plain = make("TIME:TTF01.LogicalTime");
    setTime("LogicalTime", {{"Year", 1999}});
    EXPECT_FALSE(plain->setString("07D1"));
    EXPECT_EQ(value("LogicalTime", "Year"), 1999);
}

TEST_F(TimeFormatStrategiesTest, TimeRefusesOtherNodesAndNumbers)
{
    EXPECT_EQ(make("TIME:NOWHERE.Value"), nullptr);
    EXPECT_TRUE(trace->has("TIME: bad attribute or part: NOWHERE.Value"));
    auto onOctets = make("TIME:IDN01.OctetValue.0");
    ASSERT_NE(onOctets, nullptr);
    bool ok = true;
    EXPECT_EQ(std::string(onOctets->getString(ok)), "");
    EXPECT_FALSE(ok);
    EXPECT_FALSE(onOctets->setString("07D10101FF0F0000FF800000"));
    EXPECT_TRUE(trace->has("TIME set function: MorivaStructure (LogicalUTC) or MorivaVisibleString expected"));
    EXPECT_FALSE(onOctets->setNumber(1));
    EXPECT_FALSE(onOctets->isNumeric());
}

TEST_F(TimeFormatStrategiesTest, SplitJoinsAndSplitsTimeAndDate)
{
    auto split = make("UTCSPLIT:TTF01.SplitTime.0");
    ASSERT_NE(split, nullptr) << trace->all();
    MorivaOctetString* time = splitString(0);
    MorivaOctetString* date = splitString(1);
    ASSERT_NE(time, nullptr);
    ASSERT_NE(date, nullptr);
    time->setValue(bytes({0x0F, 0x1E, 0x00, 0x00}));
    date->setValue(bytes({0x07, 0xD1, 0x06, 0x0F, 0x05}));
    bool ok = false;
    const CString read = split->getString(ok);
    EXPECT_EQ(std::string(read), "07D1060F050F1E00008000FF");
    EXPECT_TRUE(ok);

    unmark(time);
    unmark(date);
    EXPECT_TRUE(split->setString(read));
    EXPECT_FALSE(marked(time));
    EXPECT_FALSE(marked(date));

    EXPECT_TRUE(split->setString("07EA0C0E0116090500800000"));
    EXPECT_EQ(time->getValue(), bytes({0x16, 0x09, 0x05, 0x00}));
    EXPECT_EQ(date->getValue(), bytes({0x07, 0xEA, 0x0C, 0x0E, 0x01}));
    EXPECT_TRUE(marked(time));
    EXPECT_TRUE(marked(date));
}

TEST_F(TimeFormatStrategiesTest, SplitFailures)
{
    auto split = make("UTCSPLIT:TTF01.SplitTime.0");
    ASSERT_NE(split, nullptr);
    splitString(0)->setValue(bytes({1, 2, 3}));
    splitString(1)->setValue(bytes({1, 2, 3, 4, 5}));
    bool ok = true;
    EXPECT_EQ(std::string(split->getString(ok)), "");
    EXPECT_FALSE(ok);
    EXPECT_TRUE(trace->has("UTCSPLIT: Format of Time or Date string is wrong"));

    // Seventeen characters or fewer keep both parts.
    EXPECT_FALSE(split->setString("07D1060F050F1E000"));
    EXPECT_EQ(splitString(0)->getValue(), bytes({1, 2, 3}));
    EXPECT_EQ(splitString(1)->getValue(), bytes({1, 2, 3, 4, 5}));

    auto onOctets = make("UTCSPLIT:IDN01.OctetValue.0");
    ASSERT_NE(onOctets, nullptr);
    EXPECT_FALSE(onOctets->setString("07D1060F050F1E00008000FF"));
    EXPECT_TRUE(trace->has("UTCSPLIT: struct of octet strings expected"));
    EXPECT_EQ(make("UTCSPLIT:TTF01.SplitTime.0:X"), nullptr);
}

} // namespace
