// The rule of what a request and its answer carry as a secret, read from
// the encoded request as the layer sends it.
#include <gtest/gtest.h>

#include <cstddef>
#include <utility>

#include "base/Conversion.h"
#include "dlms/client/DLMS_TraceSecrets.h"
#include "testmeter/Axdr.h"

namespace {

ByteArray octetsOf(const char* digits)
{
    CString text(digits);
    text.Remove(' ');
    ByteArray octets;
    hexStringToByteArray(text, octets);
    return octets;
}

// A request and the ways it carries a secret.
struct Case {
    const char* name;
    const char* apdu;
    bool sent;
    bool received;
};

// What waysOf tells of each case's octets, in order.
template <std::size_t N, class WaysOf>
void expectWays(const Case (&cases)[N], WaysOf&& waysOf)
{
    for (const Case& c : cases) {
        const ByteArray octets = octetsOf(c.apdu);
        ASSERT_FALSE(octets.empty()) << c.name;
        const dlmsTraceSecrets::Ways ways = waysOf(octets);
        EXPECT_EQ(ways.sent, c.sent) << c.name;
        EXPECT_EQ(ways.received, c.received) << c.name;
    }
}

TEST(TraceSecretsTest, TheRequestTellsWhichWaysCarryASecret)
{
    const Case cases[] = {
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
    expectWays(cases, [](const ByteArray& octets) { return dlmsTraceSecrets::ofRequest(octets.data(), octets.size()); });
    EXPECT_FALSE(dlmsTraceSecrets::ofRequest(nullptr, 0).any());
}

// An object list of a PPP set-up at 0x2000, a GPRS modem at 0x2100 and a
// register at 0x3000.
ByteArray objectList()
{
    testmeter::DataWriter list;
    list.array(3);
    for (const auto& [base, classId] : {std::pair<WORD, WORD>{0x2000, 44}, {0x2100, 45}, {0x3000, 3}})
        list.structure(4)
            .longValue(static_cast<std::int16_t>(base))
            .longUnsigned(classId)
            .unsigned8(0)
            .octetString(ByteArray{0, 0, 25, 3, 0, 255});
    return list.octets();
}

TEST(TraceSecretsTest, ShortNamesAreReadByTheClassesOfTheObjectList)
{
    dlmsTraceSecrets::ShortNames names;
    const ByteArray list = objectList();
    ASSERT_TRUE(names.load(list.data(), list.size()));
    const Case cases[] = {
        {"write of the PPP password", "0601022020 01 0902 4142", true, false},
        {"read of the PPP password", "0501022020", false, true},
        {"read of the PPP user", "0501022010", false, false},
        {"read of a list with the PIN", "050202300802 2110", false, true},
        {"parameterized read of the password", "05010420200109 0141", false, true},
        {"write of a list with the password", "06020230080220 20 02 1101 0902 4142", true, false},
        {"name below every object", "0501021000", false, false},
        {"name between attributes", "0501022024", false, false},
        {"block of a read", "0501050002", false, false},
        {"cut short", "06010220", false, false},
    };
    expectWays(cases, [&names](const ByteArray& octets) {
        return dlmsTraceSecrets::ofRequest(octets.data(), octets.size(), &names);
    });
    // Without the list the rule cannot tell; a list that does not read as
    // one keeps the names held.
    const ByteArray write = octetsOf("0601022020 01 0902 4142");
    EXPECT_FALSE(dlmsTraceSecrets::ofRequest(write.data(), write.size()).any());
    const ByteArray cut(list.begin(), list.end() - 1);
    EXPECT_FALSE(names.load(cut.data(), cut.size()));
    EXPECT_TRUE(dlmsTraceSecrets::ofRequest(write.data(), write.size(), &names).sent);
}

// A transfer in blocks carries the ways of the request that began it in
// every following request, both ways; the next request of another kind
// begins anew.
TEST(TraceSecretsTest, ATransferKeepsTheWaysOfItsFirstRequestToItsLastBlock)
{
    const Case sequence[] = {
        {"get of the PPP authentication", "C001C1002C0000190300FF0500", false, true},
        {"its next block", "C002C100000001", false, true},
        {"and the one after", "C002C100000002", false, true},
        {"get of a clock", "C001C100080000010000FF0200", false, false},
        {"its next block", "C002C100000001", false, false},
        {"first block of the association's secret", "C102C1000F0000280000FF07000000000001020908", true, false},
        {"its following block", "C103C101000000020241 42", true, false},
        {"key agreement", "C301C1004000002B0000FF030109024142", true, true},
        {"its next pblock", "C302C100000001", true, true},
        {"a following pblock of parameters", "C306C1010000000201 41", true, true},
        {"an AARQ", "6026A109060760857405080101", false, false},
        {"a next block after it", "C002C100000001", false, false},
    };
    dlmsTraceSecrets::Transfer transfer;
    expectWays(sequence, [&transfer](const ByteArray& octets) { return transfer.next(octets.data(), octets.size()); });
    transfer.reset();
    const ByteArray next = octetsOf("C302C100000001");
    EXPECT_FALSE(transfer.next(next.data(), next.size()).any());
}

} // namespace
