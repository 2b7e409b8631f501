#include <gtest/gtest.h>

#include <string>

#include "dlms/types/DLMS_DateTime.h"
#include "dlms/types/tests/ValueTestSupport.h"

namespace {

using valuetest::bytesOf;
using valuetest::decodeInto;
using valuetest::encode;
using valuetest::hexOf;

TEST(DateTimeValues, NewValuesAreNotSpecified)
{
    DLMS_Time time;
    DLMS_Date date;
    DLMS_DateTime dateTime;
    EXPECT_EQ(encode(time), "FF FF FF FF");
    EXPECT_EQ(time.getSize(), 4);
    EXPECT_EQ(time.getValueText(), "XX:XX:XX");
    EXPECT_EQ(encode(date), "FF FF FF FF FF");
    EXPECT_EQ(date.getValueText(), "XX.XX.XXXX");
    EXPECT_EQ(encode(dateTime), "FF FF FF FF FF FF FF FF FF 80 00 FF");
    EXPECT_EQ(dateTime.getSize(), 12);
    EXPECT_EQ(dateTime.getValueText(), "XX.XX.XXXX  XX:XX:XX");
}

TEST(DateTimeValues, DecodedFields)
{
    DLMS_DateTime dateTime;
    ASSERT_EQ(decodeInto(dateTime, bytesOf("07 E6 03 0F 02 0A 1E 00 FF 80 00 00")).result, 0);
    EXPECT_EQ(dateTime.getYear(), 2022);
    EXPECT_EQ(dateTime.getMonth(), 3);
    EXPECT_EQ(dateTime.getDay(), 15);
    EXPECT_EQ(dateTime.getDayOfWeek(), 2);
    EXPECT_EQ(dateTime.getHour(), 10);
    EXPECT_EQ(dateTime.getMinute(), 30);
    EXPECT_EQ(dateTime.getSecond(), 0);
    EXPECT_EQ(dateTime.getDeviation(), 0x8000);
    EXPECT_EQ(dateTime.getClockStatus(), 0);
    EXPECT_EQ(dateTime.getTraceText(CString(), 1, "time", false, 0).str(),
              "   DateTime = 15.03.2022 (day of week: 2)  10:30:00    {** time ** }\n");
    EXPECT_EQ(dateTime.getTraceText(CString(), 0, CString(), true, 2).str(),
              "0,0|0,0|2,24$DateTime = 15.03.2022 (day of week: 2)  10:30:00\n");

    DLMS_Time time;
    ASSERT_EQ(decodeInto(time, bytesOf("0A 1E 00 05")).result, 0);
    EXPECT_EQ(time.getValueText(), "10:30:00 (05)");

    DLMS_Time cut;
    EXPECT_EQ(decodeInto(cut, bytesOf("0A 1E")).result, 19);
    EXPECT_EQ(hexOf(cut.getBytes()), "0A 1E 00 00");
    EXPECT_EQ(cut.getValueText(), "10:30:00 (00)");

    for (const char* hex : {"07 E6 03 0F 02 0A 1E 00 FF 80 00 00"}) {
        valuetest::expectRoundTrip(DLMS_DateTime::create, hex);
        valuetest::expectEveryPrefixIncomplete(DLMS_DateTime::create, hex);
    }
    valuetest::expectEveryPrefixIncomplete(DLMS_Date::create, "07 E6 03 0F 02");
    valuetest::expectEveryPrefixIncomplete(DLMS_Time::create, "0A 1E 00 05");
}

TEST(DateTimeValues, Setters)
{
    DLMS_Date date;
    date.setYear(2022);
    EXPECT_EQ(hexOf(date.getBytes()).substr(0, 5), "07 E6");
    EXPECT_EQ(date.getYear(), 2022);
    date.setMonth(13); // unchecked
    date.setDay(1);
    date.setDayOfWeek(6);
    EXPECT_EQ(date.getValueText(), "01.13.2022 (day of week: 6)");

    DLMS_Date year255;
    year255.setYear(0x00FF);
    EXPECT_EQ(year255.getValueText(), "XX.XX.XXXX");

    DLMS_DateTime dateTime;
    dateTime.setHexText("07E6");
    EXPECT_EQ(hexOf(dateTime.getBytes()), "07 E6 FF FF FF FF FF FF FF 80 00 FF");
    dateTime.setHexText("07E6030F020A1E0005123400");
    EXPECT_EQ(hexOf(dateTime.getBytes()), "07 E6 03 0F 02 0A 1E 00 05 80 00 00");
    dateTime.setDeviation(0xFF88);
    dateTime.setClockStatus(0x80);
    dateTime.setHundredths(5);
    EXPECT_EQ(encode(dateTime), "07 E6 03 0F 02 0A 1E 00 05 FF 88 80");
    EXPECT_EQ(dateTime.getValueText(), "15.03.2022 (day of week: 2)  10:30:00 (05)");

    DLMS_DateTime copy(dateTime);
    EXPECT_EQ(hexOf(copy.getBytes()), hexOf(dateTime.getBytes()));

    // A text that is no hex leaves no octets; the value still encodes its length.
    DLMS_Time bad;
    bad.setHexText("zz");
    EXPECT_TRUE(bad.getBytes().empty());
    EXPECT_EQ(bad.getHour(), 0);
    EXPECT_EQ(encode(bad), "00 00 00 00");
    bad.setMinute(30);
    EXPECT_EQ(hexOf(bad.getBytes()), "00 1E 00 00");
}

} // namespace
