#include <gtest/gtest.h>

#include "comm/physical/NetworkTraceMask.h"

namespace {

ByteArray hex(const char* digits)
{
    ByteArray b;
    hexStringToByteArray(digits, b);
    return b;
}

// An AARQ with low-level security and the password "12345678".
constexpr const char* kAarq = "6026A109060760857405080101"
                              "8A0207808B0760857405080201"
                              "AC0A80083132333435363738"
                              "BE00";

TEST(NetworkTraceMaskTest, PasswordsAreHiddenWhereverTheFrameCarriesThem)
{
    const struct {
        const char* name;
        CString octets;
        CString expected;
    } cases[] = {
        {"bare AARQ", kAarq,
         "6026A109060760857405080101" "8A0207808B0760857405080201" "AC0A****************""****" "BE00"},
        {"wrapper frame", CString("000100100001002F") + kAarq,
         "000100100001002F6026A109060760857405080101" "8A0207808B0760857405080201" "AC0A********************BE00"},
        // The frame's check sequence tells about the password too.
        {"HDLC frame", CString("7EA0340341109BE3E6E600") + kAarq + "D1AA7E",
         "7EA0340341109BE3E6E6006026A109060760857405080101" "8A0207808B0760857405080201"
         "AC0A********************BE00****7E"},
        // The frame ends inside the password: what is there is still hidden.
        {"cut-off AARQ", "6026A1090607608574050801018A0207808B0760857405080201AC0A80083132",
         "6026A1090607608574050801018A0207808B0760857405080201AC0A********"},
        // IEC 62056-21 password command, with and without parity in bit 7.
        {"P1 command", "01503102283132333435363738290361",
         "0150310228" "****************" "2903**"},
        {"P2 with parity", "81D0B282A8B1B2B3A90361", "81D0B282A8" "******" "A903**"},
        {"P1 without brackets", "015031023132330361", "01503102" "******" "03**"},
        // A W5 write carries the password among its data: all of them go.
        {"W5 command", "015735023031303028312928313233290355", "015735023031303028" "************" "2903**"},
    };
    for (const auto& c : cases) {
        const ByteArray octets = hex(c.octets);
        ASSERT_FALSE(octets.empty()) << c.name;
        for (TraceWay way : {TraceWay::Sent, TraceWay::Received})
            EXPECT_EQ(NetworkTraceMask::toTraceText(octets, way), c.expected) << c.name;
    }
}

TEST(NetworkTraceMaskTest, OtherTrafficIsShownAsItIs)
{
    const char* const frames[] = {
        // A get-request, a 0x60 octet in data, an AC octet outside any AARQ,
        // a read command.
        "C001C100080000010000FF0200", "0960AC0A8008313233", "0F60FFAC0231320D0A", "0152310231382E382E302829031C",
        // A W1 write carries no secret.
        "0157310230313030283129036D",
        // The meter's P0 carries its challenge, not a password.
        "01503002283132333435363738290360",
        // An AARE (0x61) carries the meter's challenge, not a password.
        "6129A109060760857405080101A203020100A305A103020100",
    };
    for (const char* frame : frames) {
        const ByteArray octets = hex(frame);
        EXPECT_EQ(NetworkTraceMask::toTraceText(octets, TraceWay::Sent), frame);
    }
    EXPECT_EQ(NetworkTraceMask::toTraceText(ByteArray(), TraceWay::Sent), "");
    EXPECT_TRUE(NetworkTraceMask::findSecrets(nullptr, 0, TraceWay::Received).empty());
}

// A secret that only the layer above can tell: the data of the service that
// carries it are hidden in the way it goes, continued blocks whole, and only
// while it is on its way.
TEST(NetworkTraceMaskTest, ASecretInFlightHidesTheServiceThatCarriesIt)
{
    // A set-request of the association's secret in an HDLC frame, the get-
    // response of a PPP set-up's authentication over the wrapper, and the
    // rest of a segmented frame.
    const char* setFrame = "7EA0210341321CE6E600C101C1000F0000280000FF0700090841424344454647483A257E";
    const char* getReply = "0001000100100011C401C1000202090475736572090470617373";
    // A continued frame whose secret holds the octets a service begins with.
    const char* continued = "41C1C3067E";
    {
        NetworkTraceMask::SecretInFlight writing(true, false);
        EXPECT_EQ(NetworkTraceMask::toTraceText(hex(setFrame), TraceWay::Sent),
                  CString("7EA0210341321CE6E600") + CString('*', 2 * 26));
        EXPECT_EQ(NetworkTraceMask::toTraceText(hex(continued), TraceWay::Sent), "**********");
        EXPECT_EQ(NetworkTraceMask::toTraceText(hex(getReply), TraceWay::Received), getReply);
        {
            NetworkTraceMask::SecretInFlight reading(false, true);
            EXPECT_EQ(NetworkTraceMask::toTraceText(hex(getReply), TraceWay::Received),
                      CString("0001000100100011") + CString('*', 2 * 18));
            EXPECT_EQ(NetworkTraceMask::toMaskedText(hex(continued), TraceWay::Received,
                                                     [](BYTE) { return CString("x"); }),
                      "********");
        }
        EXPECT_FALSE(NetworkTraceMask::isSecretInFlight(TraceWay::Received));
    }
    EXPECT_FALSE(NetworkTraceMask::isSecretInFlight(TraceWay::Sent));
    EXPECT_EQ(NetworkTraceMask::toTraceText(hex(setFrame), TraceWay::Sent), setFrame);
}

// An association request cut into two HDLC frames: while the message is on
// its way, the tail of the password that the second frame carries is hidden
// as well, alone or behind the first frame, and only in what is sent.
TEST(NetworkTraceMaskTest, AMessageInFlightHidesItsSecretInEveryFrameThatCarriesAPiece)
{
    const ByteArray message = hex(CString("E6E600") + kAarq);
    const CString first = CString("7EA82B034110ABCD") + "E6E600" + CString(kAarq).Left(62) + "EEFF7E";
    const CString second = "7EA012034110ABCD32333435363738BE00EEFF7E";
    const CString secondMasked = CString("7EA012034110ABCD") + CString('*', 14) + "BE00****7E";
    ASSERT_EQ(NetworkTraceMask::toTraceText(hex(second), TraceWay::Sent), second);
    {
        const NetworkTraceMask::MessageInFlight sending(message);
        EXPECT_EQ(NetworkTraceMask::toTraceText(hex(second), TraceWay::Sent), secondMasked);
        const CString both = NetworkTraceMask::toTraceText(hex(first + second), TraceWay::Sent);
        EXPECT_EQ(both.Find("32333435363738"), -1) << both;
        EXPECT_EQ(both.Right(10), "BE00****7E") << both;
        EXPECT_EQ(NetworkTraceMask::toTraceText(hex(first), TraceWay::Sent).Find("31"), -1);
        EXPECT_EQ(NetworkTraceMask::toTraceText(hex(second), TraceWay::Received), second);
        // A message without a secret of its own hides nothing.
        const NetworkTraceMask::MessageInFlight other(hex("E6E600C001C100080000010000FF0200"));
        EXPECT_EQ(NetworkTraceMask::toTraceText(hex("7EA00D034110ABCDC001C100EEFF7E"), TraceWay::Sent),
                  "7EA00D034110ABCDC001C100EEFF7E");
    }
    EXPECT_EQ(NetworkTraceMask::toTraceText(hex(second), TraceWay::Sent), second);
}

// Octets that the layer above names secret in its message (a write's
// value among the others'): hidden where they lie in each frame that
// carries a piece, and behind a wrapper header, with the check of each
// frame that holds one; the rest shows. While they are on their way a sent
// block that is no piece of the message is hidden whole, and nothing after.
TEST(NetworkTraceMaskTest, OctetsNamedSecretAreHiddenWhereTheyLieInEveryPiece)
{
    // A WRITE of two names, the second value secret.
    const CString write = "0602020408020D28020A034142430A0453454352";
    const auto lastSix = [](const ByteArray& octets) {
        std::vector<bool> secret(octets.size(), false);
        for (std::size_t i = octets.size() - 6; i < octets.size(); ++i)
            secret[i] = true;
        return secret;
    };
    const CString poll = "7EA007034111FCAD7E";
    {
        const ByteArray message = hex(CString("E6E600") + write);
        const std::vector<bool> secret = lastSix(message);
        const NetworkTraceMask::MessageInFlight sending(message, &secret);
        const struct {
            const char* name;
            CString octets;
            CString shown;
        } cases[] = {
            {"the message", CString("E6E600") + write, "E6E6000602020408020D28020A03414243" + CString('*', 12)},
            {"one frame", "7EA0200341109BE3E6E600" + write + "D1AA7E",
             "7EA0200341109BE3E6E6000602020408020D28020A03414243" + CString('*', 16) + "7E"},
            {"the first of two frames, no secret in it", "7EA8140341109BE3E6E6000602020408020D28EEFF7E",
             "7EA8140341109BE3E6E6000602020408020D28EEFF7E"},
            {"the second of two frames", "7EA0150341109BE3020A034142430A0453454352EEFF7E",
             "7EA0150341109BE3020A03414243" + CString('*', 16) + "7E"},
            {"a poll, no piece of the message", poll, CString('*', 18)},
        };
        for (const auto& c : cases)
            EXPECT_EQ(NetworkTraceMask::toTraceText(hex(c.octets), TraceWay::Sent), c.shown) << c.name;
        EXPECT_EQ(NetworkTraceMask::toTraceText(hex(CString("E6E600") + write), TraceWay::Received),
                  CString("E6E600") + write);
    }
    {
        const ByteArray message = hex(write);
        const std::vector<bool> secret = lastSix(message);
        const NetworkTraceMask::MessageInFlight sending(message, &secret);
        EXPECT_EQ(NetworkTraceMask::toTraceText(hex("0001001000010014" + write), TraceWay::Sent),
                  "00010010000100140602020408020D28020A03414243" + CString('*', 12));
    }
    EXPECT_EQ(NetworkTraceMask::toTraceText(hex(poll), TraceWay::Sent), poll);
    EXPECT_EQ(NetworkTraceMask::toTraceText(hex(CString("E6E600") + write), TraceWay::Sent), CString("E6E600") + write);
}

} // namespace
