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
        {"HDLC frame", CString("7EA0310341109BE3E6E600") + kAarq + "D1AA7E",
         "7EA0310341109BE3E6E6006026A109060760857405080101" "8A0207808B0760857405080201"
         "AC0A********************BE00D1AA7E"},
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
        EXPECT_EQ(NetworkTraceMask::toTraceText(octets), c.expected) << c.name;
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
        EXPECT_EQ(NetworkTraceMask::toTraceText(octets), frame);
    }
    EXPECT_EQ(NetworkTraceMask::toTraceText(ByteArray()), "");
    EXPECT_TRUE(NetworkTraceMask::findSecrets(nullptr, 0).empty());
}

} // namespace
