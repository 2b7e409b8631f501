// The rule of what a request and its answer carry as a secret, read from
// the encoded request as the layer sends it.
#include <gtest/gtest.h>

#include "base/Conversion.h"
#include "dlms/client/DLMS_TraceSecrets.h"

namespace {

TEST(TraceSecretsTest, TheRequestTellsWhichWaysCarryASecret)
{
    const struct {
        const char* name;
        const char* apdu;
        bool sent;
        bool received;
    } cases[] = {
        {"set of the association's secret", "C101C1000F0000280000FF0700090441424344", true, false},
        {"get of the association's secret", "C001C1000F0000280000FF0700", false, true},
        {"get of the PPP authentication", "C001C1002C0000190300FF0500", false, true},
        {"set of the GPRS modem's PIN", "C101C1002D0000190400FF030012E5A7", true, false},
        {"reply to high-level security", "C301C1000F0000280000FF010109024142", true, true},
        {"change of the HLS secret", "C301C1000F0000280000FF020109024142", true, false},
        {"global key transfer", "C301C1004000002B0000FF020109024142", true, false},
        {"key agreement", "C301C1004000002B0000FF030109024142", true, true},
        {"M-Bus client's key", "C301C10048000018010 0FF0701090241 42", true, false},
        {"first block of a set", "C102C1002C0000190300FF0500000000010105020209", true, false},
        // The list forms: any object of the list.
        {"get with list", "C003C102000800000100 00FF0200002D0000190400FF0300", false, true},
        {"set with list", "C104C102000300000100 00FF0200000F0000280000FF07000200090441424344", true, false},
        {"action with list", "C303C1020003000001 0000FF0100400000 2B0000FF02", true, false},
        // An access selection the rule cannot skip ends the list.
        {"list past a selection", "C003C1020007000063 0100FF0201010000 0F0000280000FF0700", false, false},
        {"get of a clock", "C001C100080000010000FF0200", false, false},
        {"method 1 of a register", "C301C100030100010800FF0100", false, false},
        {"a following block", "C103C1000000000200", false, false},
        {"a get next block", "C002C100000001", false, false},
        {"an AARQ", "6026A109060760857405080101", false, false},
        {"cut short", "C001C1000F0000", false, false},
    };
    for (const auto& c : cases) {
        CString digits(c.apdu);
        digits.Remove(' ');
        ByteArray octets;
        hexStringToByteArray(digits, octets);
        ASSERT_FALSE(octets.empty()) << c.name;
        const dlmsTraceSecrets::Ways ways = dlmsTraceSecrets::ofRequest(octets.data(), octets.size());
        EXPECT_EQ(ways.sent, c.sent) << c.name;
        EXPECT_EQ(ways.received, c.received) << c.name;
    }
    EXPECT_FALSE(dlmsTraceSecrets::ofRequest(nullptr, 0).any());
}

} // namespace
