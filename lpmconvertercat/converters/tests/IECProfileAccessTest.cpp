/*
 * Checks the helper that load profile converters use to reach a profile buffer: its date range,
 * its time stamps and its header list. IECProfileAccess is handed the strategy list on each call
 * and finds the buffer's members by name, so the tests compare the model parts directly. An empty
 * strategy list is not an error but leads to default values.
 */
#include <gtest/gtest.h>

#include <string>

#include "lpmconvertercat/converters/IECProfileAccess.h"
#include "lpmconvertercat/tests/StrategyTestSupport.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"

namespace {

class IECProfileAccessTest : public StrategyTest {
protected:
    void SetUp() override
    {
        StrategyTest::SetUp();
        ElementAccessStrategy* buffer = make("PART:LDP01.ProfileData.0").release();
        // A fatal failure in SetUp() keeps the test body from running, so no test works on a
        // missing buffer.
        ASSERT_NE(buffer, nullptr) << trace->all();
        list.add(buffer);
    }
    MorivaStructure* structure(const char* path) { return dynamic_cast<MorivaStructure*>(rightPart(path)); }
    static std::string hex(const ByteArray& bytes) { return byteArrayToHexString(bytes).GetString(); }

    IECProfileAccess access;
    IECProfileAccess::StrategyList list;
};

TEST_F(IECProfileAccessTest, DateRangeReadsTheBufferOrKeepsTheDefaults)
{
    ByteArray from;
    // Three stale bytes show that the result replaces the old content instead of being appended to
    // it.
    ByteArray until(3, 0x55);
    EXPECT_TRUE(access.readDateRange(list, from, until));
    EXPECT_EQ(hex(from), "00000000FF000000008000FF") << "the members exist and hold 0";
    MorivaStructure* stamp = structure("LDP01.ProfileData.0.DateTimeUntil");
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(access.setDateTimeFromText(stamp, "10712311530"), 0x0101);
    EXPECT_TRUE(access.readDateRange(list, from, until));
    // Year 0x07D7 = 2007, month 0x0C = 12, day 0x1F = 31, FF for no day of week, then 0x0F = 15
    // and 0x1E = 30 for the time 15:30:00.
    EXPECT_EQ(hex(until), "07D70C1FFF0F1E00008000FF");

    IECProfileAccess::StrategyList empty;
    EXPECT_TRUE(access.readDateRange(empty, from, until));
    // Without a buffer the range runs from 1 January 1990 (0x07C6) to 1 January 2100 (0x0834), and
    // the call still reports true.
    EXPECT_EQ(hex(until), "08340101FF000000008000FF");
    EXPECT_EQ(hex(from), "07C60101FF000000008000FF");
    EXPECT_TRUE(trace->has("LoadProfileBase: couldn't access the LPProfileBuffer element DateTimeUntil"));
}

TEST_F(IECProfileAccessTest, TimeStampTexts)
{
    struct Case {
        const char* text;
        std::uint16_t result;
        std::int64_t year, month, day, hour, minute, second;
    };
    // The first digit chooses the century: 1 07 is 2007, 0 99 is 1999. Seconds are optional, and a
    // lone twelfth digit leaves them 0. Ten digits are too few: the result is 0, and the members,
    // which still hold 1999 from the case before, are cleared.
    const Case cases[] = {
        {"10712311530", 0x0101, 2007, 12, 31, 15, 30, 0},
        {"0990101000007", 0x0001, 1999, 1, 1, 0, 0, 7},
        {"099010100000", 0x0001, 1999, 1, 1, 0, 0, 0},
        {"0990101000", 0, 0, 0, 0, 0, 0, 0},
    };
    MorivaStructure* stamp = structure("LDP01.ProfileData.0.DateTimeFrom");
    ASSERT_NE(stamp, nullptr);
    const char* names[] = {"Year", "Month", "Day", "Hour", "Minute", "Second"};
    for (const Case& c : cases) {
        EXPECT_EQ(access.setDateTimeFromText(stamp, c.text), c.result) << c.text;
        const std::int64_t expected[] = {c.year, c.month, c.day, c.hour, c.minute, c.second};
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(dynamic_cast<MorivaNumValue*>(stamp->findByPath(names[k]))->getValue64(), expected[k])
                << c.text << " " << names[k];
    }
    EXPECT_EQ(access.setDateTimeFromText(nullptr, "10712311530"), 0);
}

TEST_F(IECProfileAccessTest, HeaderAppendAndRead)
{
    bool ok = false;
    EXPECT_EQ(access.getHeaderCount(list), 0);
    // The last argument true asks to append at the given index, so a header is built from index 0
    // upwards.
    for (int i = 0; i < 2; ++i) {
        MorivaPart* name = access.getHeaderElement(list, "VisibleName", i, ok, true);
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(ok);
    }
    EXPECT_EQ(access.getHeaderCount(list), 2);
    EXPECT_EQ(access.getHeaderElement(list, "NoSuchMember", 1, ok, true), nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(access.getHeaderCount(list), 2) << "an element without the member is not appended";
    EXPECT_TRUE(trace->has("LoadProfileBase: couldn't access the header element <NoSuchMember> at Index <1>"));

    EXPECT_NE(access.getHeaderElement(list, "Scaler", 5, ok, false), nullptr);
    EXPECT_TRUE(ok);
    EXPECT_EQ(access.getHeaderCount(list), 6) << "reading past the end grows the list";
    // Starting again at index 0 drops the six elements, so a new header does not mix with the old
    // one.
    EXPECT_NE(access.getHeaderElement(list, "Active", 0, ok, true), nullptr);
    EXPECT_EQ(access.getHeaderCount(list), 1) << "appending at 0 empties the list first";
    IECProfileAccess::StrategyList empty;
    EXPECT_EQ(access.getHeaderCount(empty), 0);
}

} // namespace
