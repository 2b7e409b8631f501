#include <gtest/gtest.h>

#include <string>

#include "dlms/types/DLMS_EventNotificationRequest.h"
#include "dlms/types/tests/ValueTestSupport.h"

namespace {

using valuetest::bytesOf;
using valuetest::decodeInto;
using valuetest::encode;

const char* kWithoutTime = "00 00 08 00 00 01 00 00 FF 02 12 00 05";
const char* kWithTime = "01 0C 07 EA 0C 10 03 0E 11 1B 00 00 00 00 00 08 00 00 01 00 00 FF 02 09 02 AA BB";

TEST(EventNotification, DecodesEncodesAndCutsAreIncomplete)
{
    for (const char* hex : {kWithoutTime, kWithTime}) {
        valuetest::expectRoundTrip(createEventNotificationRequest, hex);
        valuetest::expectEveryPrefixIncomplete(createEventNotificationRequest, hex);
    }

    DLMS_EventNotificationRequest notification;
    ASSERT_EQ(decodeInto(notification, bytesOf(kWithoutTime)).result, 0);
    EXPECT_FALSE(notification.getTime().isPresent());
    EXPECT_EQ(notification.getClassId()->getValue(), 8);
    EXPECT_EQ(valuetest::hexOf(notification.getInstanceId()->getBytes()), "00 00 01 00 00 FF");
    EXPECT_EQ(notification.getAttributeId()->getValue(), 2);
    ASSERT_NE(notification.getAttributeValue()->asUnsigned16(), nullptr);
    EXPECT_EQ(notification.getAttributeValue()->asUnsigned16()->getValue(), 5);

    DLMS_EventNotificationRequest timed;
    ASSERT_EQ(decodeInto(timed, bytesOf(kWithTime)).result, 0);
    ASSERT_TRUE(timed.getTime().isPresent());
    EXPECT_EQ(timed.getTime()->getBytes().size(), 12u);
}

TEST(EventNotification, BuiltNotificationEncodesItsComponentsInOrder)
{
    DLMS_EventNotificationRequest notification;
    notification.getClassId()->setValue(8);
    notification.getInstanceId()->setBytes(bytesOf("00 00 01 00 00 FF"));
    notification.getAttributeId()->setValue(2);
    notification.getAttributeValue()->select(18);
    EXPECT_EQ(encode(notification), "00 00 08 00 00 01 00 00 FF 02 12 00 00");
    notification.getTime().setPresent(true);
    notification.getTime()->setBytes(ByteArray(12, 0xFF));
    EXPECT_EQ(encode(notification).substr(0, 8), "01 0C FF");
}

TEST(EventNotification, BadInput)
{
    // Any presence octet but 00 means present.
    DLMS_EventNotificationRequest present;
    ASSERT_EQ(decodeInto(present, bytesOf("05 01 AA 00 08 00 00 01 00 00 FF 02 11 01")).result, 0);
    EXPECT_TRUE(present.getTime().isPresent());

    // A value tag without alternative stops decoding; what came before stays.
    DLMS_EventNotificationRequest bad;
    EXPECT_EQ(decodeInto(bad, bytesOf("00 00 08 00 00 01 00 00 FF 02 07 00")).result, 20);
    EXPECT_EQ(bad.getClassId()->getValue(), 8);
    EXPECT_EQ(bad.getAttributeId()->getValue(), 2);

    DLMS_EventNotificationRequest forged;
    EXPECT_EQ(decodeInto(forged, bytesOf("01 82 FF FF 00")).result, 19);
}

TEST(EventNotification, TraceGivesTheCallersNameToTheComponents)
{
    DLMS_EventNotificationRequest notification;
    ASSERT_EQ(decodeInto(notification, bytesOf(kWithoutTime)).result, 0);
    const CString trace = notification.getTraceText(CString(), 0, CString(), false, 0);
    EXPECT_EQ(trace.Find("EventNotificationRequest ::= Sequence\n"), 0) << trace.str();
    for (const char* name : {"Class-Id", "Instance-Id", "Attribute-Id"})
        EXPECT_NE(trace.Find(name), -1) << name << "\n" << trace.str();
    EXPECT_GT(notification.getTraceText(CString(), 0, CString(), true, 6).GetLength(), trace.GetLength());
}

} // namespace
