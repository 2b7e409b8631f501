#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include "lpmconvertercat/strategies/CurrTimeDate.h"
#include "lpmconvertercat/tests/StrategyTestSupport.h"

namespace {

// 2026-12-14 22:09:05 UTC, a Monday.
std::int64_t fixedClock()
{
    return 1797286145;
}

class TimeAndTextStrategiesTest : public StrategyTest {
protected:
    void SetUp() override
    {
        StrategyTest::SetUp();
        const char* zone = getenv("TZ");
        m_zone = zone != nullptr ? zone : "";
        m_hadZone = zone != nullptr;
        setenv("TZ", "UTC0", 1);
        tzset();
        CurrTimeDate::setClock(fixedClock);
    }
    void TearDown() override
    {
        CurrTimeDate::setClock(nullptr);
        if (m_hadZone)
            setenv("TZ", m_zone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        StrategyTest::TearDown();
    }

private:
    std::string m_zone;
    bool m_hadZone = false;
};

TEST_F(TimeAndTextStrategiesTest, CurrentTimeUnderAFixedClock)
{
    bool ok = false;
    auto now = make("CURRENT_TIME_DATE");
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->getPartCount(), 0);
    EXPECT_EQ(std::string(now->getString(ok)), "07EA0C0E0116090500800000");
    EXPECT_TRUE(ok);
    EXPECT_TRUE(trace->has("CURRENT_TIME_DATE: DayOfWeek = 1"));
    EXPECT_EQ(make("CURRENT_TIME_DATE:NULL")->getPartCount(), 0);

    auto shifted = make("CURRENT_TIME_DATE:PRV01.TotalRatio.0");
    number("PRV01.TotalRatio.0")->setValue64(-1);
    EXPECT_EQ(std::string(shifted->getString(ok)), "07EA0C0E0115090500800000");
    number("PRV01.TotalRatio.0")->setValue64(24);
    EXPECT_EQ(std::string(shifted->getString(ok)), "07EA0C0F0216090500800000");
    number("PRV01.TotalRatio.0")->setValue64(6 * 24);
    EXPECT_EQ(std::string(shifted->getString(ok)).substr(6, 4), "1407") << "a Sunday is day 7";
    EXPECT_EQ(make("CURRENT_TIME_DATE:X:Y"), nullptr);
    EXPECT_TRUE(trace->has("CURRENT_TIME_DATE: Syntax error: Y"));
}

TEST_F(TimeAndTextStrategiesTest, HeadAndTailAroundAVisibleString)
{
    visible("IDN01.VisibleValue.0")->setValue("abc");
    auto framed = make("ADD_HEAD_&_TAIL:\"AB \":\"YZ\":IDN01.VisibleValue.0");
    ASSERT_NE(framed, nullptr) << trace->all();
    bool ok = false;
    EXPECT_EQ(std::string(framed->getString(ok)), "AB abcYZ");
    EXPECT_TRUE(ok);
    auto onOctets = make("ADD_HEAD_&_TAIL:\"A\":\"B\":IDN01.OctetValue.0");
    EXPECT_EQ(std::string(onOctets->getString(ok)), "");
    EXPECT_FALSE(ok);
    EXPECT_TRUE(trace->has("ADD_HEAD_&_TAIL: MorivaVisibleString expected"));
    EXPECT_EQ(make("ADD_HEAD_&_TAIL:AB:\"YZ\":IDN01.VisibleValue.0"), nullptr);
    EXPECT_TRUE(trace->has("ADD_HEAD_&_TAIL: couldn't get a string out of this: AB"));
    EXPECT_TRUE(trace->has("Note: The head string must be something like \" I am the header \""));
    EXPECT_EQ(make("ADD_HEAD_&_TAIL:\"A\":\"B\":IDN01.VisibleValue.0:X"), nullptr);
    EXPECT_TRUE(trace->has("ADD_HEAD_&_TAIL: Syntax error: X"));
}

TEST_F(TimeAndTextStrategiesTest, IdStringDropsADashPrefix)
{
    auto id = make("ID_STR:IDN01.OctetValue.0");
    MorivaOctetString* part = octets("IDN01.OctetValue.0");
    EXPECT_TRUE(id->setString("1-ABC"));
    EXPECT_EQ(part->getValue(), (ByteArray{0x41, 0x42, 0x43}));
    EXPECT_TRUE(marked(part));
    unmark(part);
    EXPECT_TRUE(id->setString("1-ABC"));
    EXPECT_FALSE(marked(part));
    EXPECT_TRUE(id->setString("AB-C"));
    EXPECT_EQ(part->getValue(), (ByteArray{0x41, 0x42, 0x2D, 0x43}));
    EXPECT_FALSE(make("ID_STR:IDN01.VisibleValue.0")->setString("x"));
    bool ok = true;
    id->getString(ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(trace->has("not implemented access strategy set or get function"));
}

} // namespace
