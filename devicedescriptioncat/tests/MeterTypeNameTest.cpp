#include <gtest/gtest.h>

#include "base/CAppRegistry.h"
#include "devicedescriptioncat/DD_MeterType.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/tests/MeterTypeSupport.h"

namespace {

using MeterTypeNameTest = MeterTypeTest;

// One designation per composer, each position read by its query; the
// prefixes are the defaults of the settings.
TEST_F(MeterTypeNameTest, TheSevenComposers)
{
    struct Case {
        const char* what;
        Identity meter;
        std::int64_t transmittingContacts;
        std::int64_t voltageRange;
        const char* name;
        const char* basicName;
    };
    const Case cases[] = {
        {"classic: board 3, B21 with an embedded coil, range 8",
         classic({{2, 'M'}, {3, '4'}, {4, '1'}, {5, 'C'}, {6, 'P'}, {7, 'T'}, {16, '3'}, {17, '0'}, {20, 'R'},
                  {21, '3'}},
                 "B21"),
         0, 8, "NMD410CR44.0030.c3 S2a.8", "NMD410CR44.0030.c3 S2a.8"},
        {"classic: 'P' network, series G, board 7, B40 with 'S' at 26",
         classic({{2, 'P'}, {20, 'R'}, {21, '7'}, {26, 'S'}, {35, 'G'}}, "B40"), 0, 0, "NPG017AR20.0000. S4s",
         "NPG017AR20.0000. S4s"},
        {"pair: four-wire, class 7, relay r3",
         {"QJRM0510A00q0000", "H03", textWith('7', {{14, '3'}}, 30)}, 1, 0, "QJV205C.7PqLr3f9", "QJV205C.7PqLr3f9"},
        {"pair: no wiring, no class, relays r4aa, wire W", {"QJW?0205000p0000", "H03", textWith('5', {}, 30)}, 2, 0,
         "???202?.?r4aaf6", "???202?.?r4aaf6"},
        {"I: primary values, 'Z' tariffs, board 5",
         familyI({{2, 'M'}, {3, '2'}, {4, 'B'}, {6, 'P'}, {7, 'Z'}, {14, '1'}, {15, '2'}, {16, '3'}, {17, '4'},
                  {21, '5'}}),
         0, 0, "OMK210AR44.1234.c5", "OMK210AR44.1234.c5"},
        {"P/Q/R P05: switchable network kept, profile b, board 1",
         familyPQR({{2, 'Y'}, {3, '4'}, {4, '2'}, {5, 'C'}, {6, 'P'}, {7, 'T'}, {14, '3'}, {15, '1'}, {16, '7'},
                    {17, '9'}, {20, 'C'}, {21, '1'}, {23, 'V'}, {25, 'S'}}),
         0, 0, "TYV420CR4.317b.42 S2", "TYV420CR4.317b.42 S2"},
        {"P/Q/R letter R, P04: board 2", familyPQR({{2, 'M'}, {3, '3'}, {4, 'H'}, {15, '5'}, {20, '6'}, {21, '2'}},
                                                   "P04", 'R'),
         0, 0, "TMV302AR1.0500.62", "TMV302AR1.0500.62"},
        {"P/Q/R P08: board kind 4", familyPQR({{2, 'M'}, {21, '5'}}, "P08"), 0, 0, "TMV305AR1.0000.p1 S2a",
         "TMV305AR1.0000.p1 S2a"},
        {"P/Q/R letter variant T",
         familyPQR({{2, 'F'}, {3, '4'}, {4, '1'}, {5, 'C'}, {14, '2'}, {15, '1'}, {17, '7'}, {28, 'D'}}, "Q01", 'Q'),
         0, 0, "KFB410CR4.2147.03.00", "KFB410CR4.2147.03.00"},
        {"T?0", familyT({{2, 'F'}, {3, 'M'}, {4, '2'}, {7, '1'}}, "T20"), 0, 0, "BLM-FM90A03A", ""},
        {"T", familyT({{3, 'F'}, {4, '3'}, {5, '1'}, {6, 'D'}, {8, '3'}, {10, 'B'}, {12, '2'}, {13, 'S'}}), 0, 0,
         "BLM-G311D15B", ""},
        {"M", familyM({{2, 'M'}, {3, 'A'}, {4, '2'}, {6, 'B'}}), 0, 0, "PMY120ABd", ""},
    };
    for (const Case& c : cases) {
        setNumber("CFG01.TransmittingContacts.0", c.transmittingContacts);
        setNumber("CFG01.EmbeddedCoil.0", 2);
        setNumber("CFG01.NominalVoltageRange.0", c.voltageRange);
        DD_Helper& h = meter(c.meter);
        EXPECT_EQ(h.fields().getMeterTypeName(), c.name) << c.what;
        EXPECT_EQ(h.fields().getMeterTypeShortName(), c.basicName) << c.what;
    }

    DeviceDescription empty;
    DD_Helper none(&empty, true);
    EXPECT_EQ(none.fields().getMeterTypeName(), "");
    EXPECT_EQ(DD_MeterType(nullptr).getMeterTypeName(), "");
}

TEST_F(MeterTypeNameTest, SharedCodes)
{
    struct Current {
        char c;
        const char* code;
    };
    for (const Current& c : {Current{'0', "05"}, Current{'C', "05"}, Current{'1', "10"}, Current{'B', "10"},
                             Current{'2', "20"}, Current{'A', "20"}, Current{'H', "02"}, Current{'3', "??"}})
        EXPECT_EQ(DD_MeterType(&meter(classic({{4, c.c}}))).getCurrentCode(), c.code) << c.c;

    struct Tariff {
        char c;
        const char* code;
    };
    for (const Tariff& t :
         {Tariff{'0', "0"}, Tariff{'I', "1"}, Tariff{'T', "4"}, Tariff{'X', "4"}, Tariff{'Z', ""}})
        EXPECT_EQ(DD_MeterType(&meter(classic({{7, t.c}}))).getTariffCode(), t.code) << t.c;

    // Load profile, monitoring and the extended features.
    struct Profile {
        Identity meter;
        const char* code;
    };
    const Profile profiles[] = {
        {familyPQR({{17, '7'}, {24, 'T'}, {26, 'F'}}), "b"}, {familyPQR({{17, '7'}, {10, 'M'}}), "a"},
        {familyPQR({{17, '9'}, {27, 'T'}}), "7"},            {familyPQR({{23, 'V'}, {25, 'S'}}), "4"},
        {familyPQR({{24, 'T'}}), "3"},                       {familyPQR({{26, 'F'}}), "0"},
    };
    for (const Profile& p : profiles)
        EXPECT_EQ(DD_MeterType(&meter(p.meter)).getProfileCode(), p.code) << p.meter.designation;
}

TEST_F(MeterTypeNameTest, PrefixesAreSettings)
{
    CAppRegistry settings;
    ASSERT_TRUE(settings.writeString("MeterType", "ClassicSeries", "Z"));
    ASSERT_TRUE(settings.writeString("MeterType", "ClassicFamily", "Q"));
    ASSERT_TRUE(settings.writeString("MeterType", "FamilyTCode", "BEL"));
    EXPECT_EQ(meter(classic({{2, 'M'}})).fields().getMeterTypeName().Left(3), "ZMQ");
    EXPECT_EQ(meter(familyT({}, "T20")).fields().getMeterTypeName().Left(4), "BEL-");
}

} // namespace
