// The rule of what a request and its answer carry as a secret, read from
// the encoded request as the layer sends it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>
#include <iterator>
#include <utility>

#include "base/Conversion.h"
#include "dlms/client/DLMS_TraceSecrets.h"
#include "testmeter/Axdr.h"

namespace {

ByteArray hexOctets(const char* digits)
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
        const ByteArray octets = hexOctets(c.apdu);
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
        {"set of the IEC port's P1 password", "C101C100130000140000FF070009024142", true, false},
        {"get of its P2 password", "C001C100130000140000FF0800", false, true},
        {"get of its W5 password", "C001C100130000140000FF0900", false, true},
        {"get of the IEC port's address", "C001C100130000140000FF0600", false, false},
        {"set of the SMTP password", "C101C1002E0000190500FF040009024142", true, false},
        {"get of the SMTP user", "C001C1002E0000190500FF0300", false, false},
        {"get of the NTP client key", "C001C100640000191000FF0700", false, true},
        {"new NTP key", "C301C100640000191000FF020109024142", true, false},
        {"PLC key table", "C101C1005B0000191100FF050001020000", true, false},
        {"reply to high-level security", "C301C1000F0000280000FF010109024142", true, true},
        {"change of the HLS secret", "C301C1000F0000280000FF020109024142", true, false},
        {"global key transfer", "C301C1004000002B0000FF020109024142", true, false},
        {"key agreement", "C301C1004000002B0000FF030109024142", true, true},
        {"security activation", "C301C1004000002B0000FF01010F01", false, false},
        {"M-Bus client's key", "C301C10048000018010 0FF0701090241 42", true, false},
        {"first block of a set", "C102C1002C0000190300FF0500000000010105020209", true, false},
        // The list forms: any object of the list.
        {"get with list", "C003C102000800000100 00FF0200002D0000190400FF0300", false, true},
        {"set with list", "C104C102000300000100 00FF0200000F0000280000FF07000200090441424344", true, false},
        {"action with list", "C303C1020003000001 0000FF0100400000 2B0000FF02", true, false},
        // A selective access in a list is passed over to the next name.
        {"list past a selection", "C003C1020007000063 0100FF0201010000 0F0000280000FF0700", false, true},
        {"list past a selection by range",
         "C003C102 00070000630100FF020101 0204 0204120008 09060000010000FF 0F02 120000"
         " 090C07E30101FFFFFFFFFF800000 090C07E30102FFFFFFFFFF800000 0100 00130000140000FF0900",
         false, true},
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

// An object list: a PPP set-up at 0x2000, a GPRS modem at 0x2100, a
// register at 0x3000, security set-ups of version 1 at 0x4000 and 0 at
// 0x4100, an IEC local port at 0x4200, an SMTP set-up at 0x4300, a maker's
// object at 0x5000 and the association at 0xFA00.
ByteArray objectList()
{
    struct Entry {
        WORD base;
        WORD classId;
        BYTE version;
    };
    const Entry entries[] = {{0x2000, 44, 0}, {0x2100, 45, 0}, {0x3000, 3, 0},      {0x4000, 64, 1}, {0x4100, 64, 0},
                             {0x4200, 19, 1}, {0x4300, 46, 0}, {0x5000, 10030, 0}, {0xFA00, 12, 2}};
    testmeter::DataWriter list;
    list.array(std::size(entries));
    for (const Entry& entry : entries)
        list.structure(4)
            .longValue(static_cast<std::int16_t>(entry.base))
            .longUnsigned(entry.classId)
            .unsigned8(entry.version)
            .octetString(ByteArray{0, 0, 25, 3, 0, 255});
    return list.octets();
}

// Reads, reads with parameters and writes of the names of that list, by
// the standard's places of the classes' attributes and methods.
const Case kShortNameCases[] = {
    {"write of the PPP password", "0601022020 01 0902 4142", true, false},
    {"read of the PPP password", "0501022020", false, true},
    {"read of the PPP user", "0501022010", false, false},
    {"read of a list with the PIN", "050202300802 2110", false, true},
    {"parameterized read of the password", "05010420200109 0141", false, true},
    {"write of a list with the password", "06020230080220 20 02 1101 0902 4142", true, false},
    {"a read past a parameterized one", "050204301001 00 022020", false, true},
    {"register reset", "0601023028 01 0F00", false, false},
    {"key transfer by a write", "0601024038 01 0902 4142", true, false},
    {"key transfer by a read with parameters", "0501044038 00 0902 4142", true, false},
    {"key agreement by a read with parameters", "0501044040 00 0902 4142", true, true},
    // Listed as version 1, the object may be of version 0, whose global key
    // transfer lies where version 1 has its security activation.
    {"security activation", "0601024030 01 0F01", true, false},
    {"security activation by a read with parameters", "0501044030 00 0F01", true, false},
    {"certificates", "0501024028", false, false},
    {"global key transfer of version 0", "0601024130 01 0902 4142", true, false},
    {"security activation of version 0", "0601024128 01 0F01", false, false},
    {"write of the W5 password", "0601024240 01 0902 4142", true, false},
    {"read of the P1 password", "0501024230", false, true},
    {"read of the IEC port's address", "0501024228", false, false},
    {"write of the SMTP password", "0601024318 01 0902 4142", true, false},
    {"change of the LLS secret by a write", "060102FA40 01 0902 4142", true, false},
    {"change of the LLS secret by a read with parameters", "050104FA40 00 0902 4142", true, false},
    {"change of the HLS secret", "060102FA48 01 0902 4142", true, false},
    {"reply to HLS by a read with parameters", "050104FA58 00 0902 4142", true, true},
    {"change of the LLS secret where the models put it", "060102FA30 01 0902 4142", true, false},
    {"read of the object list", "050102FA08", false, false},
    {"write to a maker's object", "0601025010 01 0902 4142", false, false},
    {"block of a read", "0501050002", false, false},
};

// Whatever names a list holds that the rule cannot tell harmless.
const Case kNotKnownCases[] = {
    {"read below every object", "0501021000", false, true},
    {"write below every object", "0601021000 01 0902 4142", true, false},
    {"read between attributes", "0501022024", false, true},
    {"write in blocks", "060107 00 0001 01 0904 41424344", true, false},
    {"cut short", "06010220", true, false},
    // Names of no member of the object below them.
    {"write past the PPP set-up's last attribute", "0601022028 01 0902 4142", true, false},
    {"read with parameters past it", "0501042028 00 0902 4142", true, true},
    {"plain read past it", "0501022028", false, true},
    {"write of version 1's key transfer to version 0", "0601024138 01 0902 4142", true, false},
    {"read with parameters of it", "0501044138 00 0902 4142", true, true},
    {"write between a register's attributes and its method", "0601023018 01 0902 4142", true, false},
    {"write in the gap after the GPRS modem", "0601022200 01 0902 4142", true, false},
    {"read with parameters in the gap", "0501042200 00 0902 4142", true, true},
    {"write past the last object", "060102FB00 01 0902 4142", true, false},
    {"read with parameters past the last object", "050104FB00 00 0902 4142", true, true},
};

TEST(TraceSecretsTest, ShortNamesAreTheAttributesAndMethodsOfTheObjectListsClasses)
{
    dlmsTraceSecrets::ShortNames names;
    const ByteArray list = objectList();
    ASSERT_TRUE(names.load(list.data(), list.size()));
    auto ways = [&names](const ByteArray& octets) {
        return dlmsTraceSecrets::ofRequest(octets.data(), octets.size(), &names);
    };
    expectWays(kShortNameCases, ways);
    expectWays(kNotKnownCases, ways);
    // A list that does not read as one keeps the names held.
    const ByteArray cut(list.begin(), list.end() - 1);
    EXPECT_FALSE(names.load(cut.data(), cut.size()));
    const ByteArray reset = hexOctets("0601023028 01 0F00");
    EXPECT_FALSE(ways(reset).any());
}

TEST(TraceSecretsTest, BeforeTheListOnlyTheAssociationAndTheDescribedObjectsAreKnown)
{
    const Case before[] = {
        {"write of the PPP password", "0601022020 01 0902 4142", true, false},
        {"read of a register", "0501023008", false, true},
        {"key transfer by a read with parameters", "0501044038 00 0902 4142", true, true},
        {"change of the LLS secret", "060102FA40 01 0902 4142", true, false},
        {"read of the object list", "050102FA08", false, false},
        {"write past the association's last method", "060102FA60 01 0902 4142", true, false},
    };
    dlmsTraceSecrets::ShortNames names;
    auto ways = [&names](const ByteArray& octets) {
        return dlmsTraceSecrets::ofRequest(octets.data(), octets.size(), &names);
    };
    expectWays(before, ways);
    // The analysers' octets come with no names at all.
    expectWays(before, [](const ByteArray& octets) { return dlmsTraceSecrets::ofRequest(octets.data(), octets.size()); });

    // What a description holds of the meter: a register, a maker's object
    // whose member at 0x5010 is secret, and a security set-up of a version
    // the rule does not know.
    names.describe(0x3000, 3, 0, {});
    names.describe(0x5000, 10030, 0, {0x5010});
    names.describe(0x4000, 64, 7, {});
    const Case described[] = {
        {"read of a register", "0501023008", false, false},
        {"write of its reset", "0601023028 01 0F00", false, false},
        {"write past its reset", "0601023030 01 0F00", true, false},
        {"write to the maker's object", "0601025008 01 0902 4142", false, false},
        {"write of its secret", "0601025010 01 0902 4142", true, false},
        {"read of its secret", "0501025010", false, true},
        {"security set-up of an unknown version", "0601024030 01 0F01", true, false},
    };
    expectWays(described, ways);

    // The list wins over what the descriptions hold, but for their secrets.
    const ByteArray list = objectList();
    ASSERT_TRUE(names.load(list.data(), list.size()));
    const Case listed[] = {
        {"security activation of version 1", "0601024030 01 0F01", true, false},
        {"a register's reset", "0601023028 01 0F00", false, false},
        {"the maker's secret", "0601025010 01 0902 4142", true, false},
    };
    expectWays(listed, ways);

    // An association elsewhere: its object list and its methods there.
    dlmsTraceSecrets::ShortNames moved;
    moved.setAssociation(0xFB00);
    EXPECT_TRUE(moved.isObjectList(0xFB08));
    EXPECT_FALSE(moved.isObjectList(0xFA08));
    const ByteArray change = hexOctets("060102FB40 01 0902 4142");
    EXPECT_EQ(moved.of(0xFB40, dlmsTraceSecrets::Access::Write).sent, true);
    EXPECT_FALSE(moved.of(0xFB08, dlmsTraceSecrets::Access::Read).any());
    EXPECT_TRUE(dlmsTraceSecrets::ofRequest(change.data(), change.size(), &moved).sent);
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
        {"first block of a long write of the LLS secret", "060202FA40 07 00 0001 01 0904 41424344", true, false},
        {"its following block", "060107 01 0002 01 0902 4142", true, false},
        {"first block of a long write of the object list", "060202FA08 07 00 0001 01 0904 41424344", false, false},
        {"its following block", "060107 01 0002 01 0902 4142", false, false},
        {"an AARQ", "6026A109060760857405080101", false, false},
        {"a next block after it", "C002C100000001", false, false},
    };
    dlmsTraceSecrets::Transfer transfer;
    expectWays(sequence, [&transfer](const ByteArray& octets) { return transfer.next(octets.data(), octets.size()); });
    transfer.reset();
    const ByteArray next = hexOctets("C302C100000001");
    EXPECT_FALSE(transfer.next(next.data(), next.size()).any());
}

// Where a request carries its secrets: each value, or a block's raw
// octets, that holds one, in the order of the octets; the rest of the
// request, the other values of a list among them, shows. A request whose
// octets end before a secret could be placed gives no places at all, and
// the mask keeps the request's structure.
TEST(TraceSecretsTest, TheSecretsOfARequestArePlacedWhereTheyLie)
{
    dlmsTraceSecrets::ShortNames names;
    names.describe(0x3000, 1, 0, {});
    names.describe(0x5000, 10030, 0, {0x5010});
    names.describeLogicalName(10030, {0, 0, 96, 99, 0, 255}, {3}, {2});
    const struct {
        const char* name;
        const char* apdu;
        bool begunSecret;
        // The places as [from, to) octet offsets, a block's raw octets
        // (of logical names, an octet string without a tag) marked by a
        // negative from.
        std::vector<std::pair<int, int>> places;
    } cases[] = {
        {"a WRITE of two, the second secret", "06 02 02 3008 02 5010 02 11 05 09 02 4142", false, {{11, 15}}},
        {"a WRITE of two, the first secret", "06 02 02 5010 02 3008 02 09 02 4142 11 05", false, {{9, 13}}},
        {"a WRITE of one not secret", "06 01 02 3008 01 11 05", false, {}},
        {"the first block of a WRITE of a secret", "06 02 02 5010 07 00 0001 01 09 03 010902", false, {{10, 15}}},
        {"a following block of a secret", "06 01 07 01 0002 01 09 02 4142", true, {{7, 11}}},
        {"a following block of no secret", "06 01 07 01 0002 01 09 02 4142", false, {}},
        {"a method called by a read with its secret", "05 01 04 5010 00 09 02 4142", false, {{6, 10}}},
        {"a SET of the association's secret", "C101C1000F0000280000FF0700 09 04 41424344", false, {{13, 19}}},
        {"a SET of a secret a description names", "C101C1 272E 0000 6063 00FF 03 00 09 02 4142", false,
         {{13, 17}}},
        {"a SET with list, the second secret",
         "C104C102 0008 0000010000FF 02 00 000F 0000280000FF 07 00 02 11 05 09 02 4142", false, {{27, 31}}},
        {"the first block of a SET of a secret", "C102C1000F0000280000FF0700 00 00000001 03 010203", false,
         {{-18, 22}}},
        {"a following block of a SET of a secret", "C103C1 01 00000002 02 0405", true, {{-8, 11}}},
        {"an ACTION with its secret", "C301C1000F0000280000FF02 01 09 02 4142", false, {{13, 17}}},
        {"an ACTION of a method a description names", "C301C1 272E 0000 6063 00FF 02 01 11 05", false, {{13, 15}}},
        {"an ACTION without parameters", "C301C1000F0000280000FF02 00", false, {}},
        {"a GET", "C001C1000F0000280000FF0700", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ByteArray octets = hexOctets(c.apdu);
        const auto places = dlmsTraceSecrets::sentSecretPlaces(octets.data(), octets.size(), &names, c.begunSecret);
        ASSERT_TRUE(places.has_value());
        ASSERT_EQ(places->size(), c.places.size());
        for (std::size_t i = 0; i < c.places.size(); ++i) {
            EXPECT_EQ(static_cast<int>((*places)[i].from), std::abs(c.places[i].first));
            EXPECT_EQ(static_cast<int>((*places)[i].to), c.places[i].second);
            EXPECT_EQ((*places)[i].data, c.places[i].first >= 0);
        }
    }
    // Cut inside the list of data, or before it.
    for (const char* cut : {"06 02 02 3008 02 5010 02 11", "C101C1000F0000280000FF07", "06 02 02 3008 03"}) {
        const ByteArray octets = hexOctets(cut);
        EXPECT_FALSE(dlmsTraceSecrets::sentSecretPlaces(octets.data(), octets.size(), &names).has_value()) << cut;
    }
    // The mask in the places: a text of its own where a value was, its
    // characters as a block's raw octets.
    const ByteArray write = hexOctets("06 02 02 3008 02 5010 02 11 05 09 02 4142");
    const auto places = dlmsTraceSecrets::sentSecretPlaces(write.data(), write.size(), &names);
    ASSERT_TRUE(places.has_value());
    EXPECT_EQ(dlmsTraceSecrets::withSecretsMasked(write.data(), write.size(), *places),
              hexOctets("06 02 02 3008 02 5010 02 11 05 0A 08 2A2A2A2A2A2A2A2A"));
    const ByteArray block = hexOctets("C103C1 01 00000002 02 0405");
    const auto raw = dlmsTraceSecrets::sentSecretPlaces(block.data(), block.size(), &names, true);
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(dlmsTraceSecrets::withSecretsMasked(block.data(), block.size(), *raw),
              hexOctets("C103C1 01 00000002 08 2A2A2A2A2A2A2A2A"));
}

} // namespace
