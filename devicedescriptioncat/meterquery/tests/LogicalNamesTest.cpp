/*
 * Checks the rules that give each object its logical name, and the way back from a name to its
 * quantity. Objects have either a fixed name or a pattern whose letters are filled from linked
 * parts such as the measured quantity, reset source or pulse unit. The tests write those parts
 * first, ask objects() for the name, and compare it per meter family and hardware. Activation then
 * stores such a name in the description and deactivation replaces it with the inactive one. The
 * later tests cover the quantity codes that the patterns build on, in both directions.
 */
#include <gtest/gtest.h>

#include <array>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/tests/MeterTypeSupport.h"

namespace {

using LogicalNamesTest = MeterTypeTest;

// The expected text is either twelve hex digits or a pattern with lower-case letters, and that
// difference also decides how the row is queried.
struct NameRow {
    const char* what;
    Identity meter;
    const char* name;
    const char* expected;
};

// Names that do not depend on the object's parts, availability skipped.
TEST_F(LogicalNamesTest, FixedNamesAndTablesPerIndex)
{
    // Three outcomes must stay apart: an empty name, twelve zeros where no rule or entry applies,
    // and a real name. Pairs of rows around a hardware version pin the switch, as THD04 ends in
    // 80FF with B33 and in 7FFF before it. An index can enter value group E counted from zero, as
    // ULV03 gives 02.
    const NameRow rows[] = {
        {"fixed", classic(), "CLK01", "0000010000FF"},
        {"fixed per code", classic(), "LDT05", "888888888888"},
        {"empty", classic(), "TOO01", ""},
        {"no rule", classic(), "XYZ01", "000000000000"},
        {"index in value group E", classic(), "ULV03", "0000F00802FF"},
        {"per index", classic(), "DPL16", "0000F00E52FF"},
        {"per index, no entry", classic(), "DPL19", "000000000000"},
        {"GDO 12 in I", familyI(), "GDO12", "0000600300FF"},
        {"GDO 12 elsewhere", classic(), "GDO12", "0000600301FF"},
        {"GDO 43 classic", classic(), "GDO43", "0100600A02FF"},
        {"GDO 90 with H90", pair({}, "H90"), "GDO90", "000060F010FE"},
        {"GDO 90 otherwise", pair(), "GDO90", "01016362A1FF"},
        {"GDO 8 has none", classic(), "GDO08", "000000000000"},
        {"IMC 30 with B32", classic({}, "B32"), "IMC30", "0101202381FF"},
        {"IMC 30 before B32", classic(), "IMC30", "01011F2780FF"},
        {"IMC 55 (F FF only)", classic(), "IMC55", "0000000000FF"},
        {"IMC 104", classic(), "IMC104", "010148230001"},
        {"DEL classic", classic(), "DEL01", "010163629BFF"},
        {"DEL others", familyPQR(), "DEL01", "0101636281FF"},
        {"DEL 22 shares 16", familyPQR(), "DEL22", "0101636297FF"},
        {"IDN 1", classic(), "IDN01", "0100000000FF"},
        {"IDN 20 as GDO 93", classic(), "IDN20", "0100000208FF"},
        {"EVL 2 outside T", classic(), "EVL02", "0100000000FF"},
        {"EVL 3 T23", familyT(), "EVL03", "00006362A0FF"},
        {"EVT 3 T23", familyT(), "EVT03", "0000600B00FF"},
        {"EVT 3 T20", familyT({}, "T20"), "EVT03", "000060F00CFF"},
        {"EVT others", classic(), "EVT07", "000060F00CFF"},
        {"LDP 2", classic(), "LDP02", "00006201007E"},
        {"STV 1 H02", pair({}, "H02"), "STV01", "00006202007E"},
        {"STV 3 H02", pair({}, "H02"), "STV03", "000000000000"},
        {"STV without H02", classic(), "STV03", "00006201007E"},
        {"RST 2 H02", pair({}, "H02"), "RST02", "0100000103FF"},
        {"PFR 1 pair", pair(), "PFR01", "01010D0500FF"},
        {"PFR 1 classic", classic(), "PFR01", "01010D0000FF"},
        {"MUR T23", familyT(), "MUR02", "0002180200FF"},
        {"MUR others as EVM", classic(), "MUR02", "0702110800FF"},
        {"GSI P/Q/R", familyPQR(), "GSI03", "0000F014FFFF"},
        {"GSI classic", classic(), "GSI03", "0000F01400FF"},
        {"CMC P08", familyPQR({}, "P08"), "CMC02", "0101812301FF"},
        {"CMC P07", familyPQR({}, "P07"), "CMC02", "000000000000"},
        {"IVF pair class 7", pair({{0, '7'}}), "IVF01", "01010E0780FF"},
        {"IVA 5 without reference", classic(), "IVA05", "0101510705FF"},
        {"THD letter F", familyPQR({}, "P06"), "THD04", "0101C40700FF"},
        {"THD 4 B33", classic({}, "B33"), "THD04", "01000F0780FF"},
        {"THD 4 before B33", classic(), "THD04", "01000F077FFF"},
        {"ERT P/Q/R 16", familyPQR(), "ERT16", "0101530803FF"},
        {"ERT classic 15 with S29", classic({{29, 'S'}}, "B33"), "ERT15", "0101530801FF"},
        {"ERT classic 15 without", classic(), "ERT15", "0101530803FF"},
        {"ERT classic 26 without S29", classic(), "ERT26", "acm0800FF"},
        {"ERT pair 43, gross/net zero", pair(), "ERT43", "0101530815FF"},
        {"ERG H03 27", pair(), "ERG27", "0100810800FF"},
        {"EPC without load profile", familyPQR(), "EPC01", "00007F000000"},
    };
    for (const NameRow& row : rows) {
        // Hex digits in the table are upper case, so a lower-case letter can only be a
        // placeholder. Such a row, acm0800FF for one, asks for the raw pattern; the others ask for
        // the filled name.
        const bool resolve = CString(row.expected).FindOneOf("acmdtlp") < 0;
        EXPECT_EQ(meter(row.meter).objects().getObisCode(row.name, true, resolve), row.expected) << row.what;
    }
}

TEST_F(LogicalNamesTest, PatternsAndTheirPlaceholders)
{
    DD_Helper& h = meter(classic());
    // Unavailable and asked with the check: the inactive name.
    EXPECT_EQ(h.objects().getObisCode("ERG01", false, true), "00007F000000");
    // Each letter stands for one octet, so acmdt and the literal FF make up the usual twelve
    // digits once filled.
    EXPECT_EQ(h.objects().getObisCode("ERG01", true, false), "acmdtFF");

    // a c m d t: quantity L1 import (processing 1, phase 1, quadrants 9),
    // no rate taken yet, so the first free one.
    setText("ERG01.MeasuredQuantity1.0", "MQT05");
    setNumber("MQT05.Processing.0", 1);
    setNumber("MQT05.Phase.0", 1);
    setNumber("MQT05.Quadrants.0", 9);
    // Reading the result by the pattern acmdt: a is 01, c is 01, m is 15 for import on L1, d is 08
    // and t is 01, the first free rate.
    EXPECT_EQ(h.objects().getObisCode("ERG01", true, true), "0101150801FF");
    // d by the reset source; c for secondary values.
    setNumber("ERG01.ResetSourceSelection.0", 4);
    setNumber("ERG01.SecondaryValues.0", 1);
    setText("ERG01.DynamicName.0", "0101150801FF");
    EXPECT_EQ(h.objects().getObisCode("ERG01", true, true), "0104151D01FF");

    // A source without its quantity parts gives m = 00.
    setText("CAD01.MeasuredQuantity1.0", "MQT99");
    EXPECT_EQ(h.objects().getObisCode("CAD01", true, true), "0101000400FF");

    // l: the pair's E code of the source (processing 6 on L1).
    DD_Helper& p = meter(pair());
    // The filled name takes m as 53 and l as 21, the same two codes that QuantityCodes expects for
    // processing 6 on L1 of a pair.
    setText("ERT15.MeasuredQuantity1.0", "MQT16");
    setNumber("MQT16.Processing.0", 6);
    setNumber("MQT16.Phase.0", 1);
    setNumber("MQT16.Quadrants.0", 15);
    EXPECT_EQ(p.objects().getObisCode("ERT15", true, false), "acm08lFF");
    EXPECT_EQ(p.objects().getObisCode("ERT15", true, true), "0101530821FF");

    // p: the pulse unit of the pulse output.
    setText("POP01.PulseUnit.0", "VAR");
    EXPECT_EQ(h.objects().getObisCode("GDO48", true, true), "0101000304FF");
    setText("POP01.PulseUnit.0", "Wh");
    EXPECT_EQ(h.objects().getObisCode("GDO48", true, true), "0101000303FF");

    // A DMT takes its source from the DMC of its index.
    setText("ERT01.MeasuredQuantity1.0", "MQT05");
    setText("DMC01.MonitoredValue.0", "ERT01");
    EXPECT_EQ(meter(classic()).objects().getObisCode("DMT01", true, true).Mid(4, 2), "15");
}

// A register without rate and without source: value group E falls back to
// 00, and every name stays six octets.
TEST_F(LogicalNamesTest, NoRateKeepsSixOctets)
{
    DD_Helper& m = meter(familyM());
    ASSERT_TRUE(m.objects().isObjectAvailable("ERG02"));
    // Here -1 means that no rate was found. It has to become 00 in the name, since a negative
    // number printed as hex would not fit into two digits.
    EXPECT_EQ(m.activation().getDynamicNameEField("ERG02"), -1);
    EXPECT_EQ(m.objects().getObisCode("ERG02", true, true), "0101000800FF");
    // An external source's name that is not six octets is no name.
    setText("ERT03.MeasuredQuantity1.0", "MQE01");
    // Eight digits are rejected with an empty result, whereas a full name is passed through
    // unchanged. Unfilled, the pattern still ends in 00, 0A and FF, the last three octets of the
    // source's name.
    setText("MQE01.DynamicName.0", "07000100");
    EXPECT_EQ(m.objects().getObisCode("ERT03", true, true), "");
    setText("MQE01.DynamicName.0", "070001000AFF");
    EXPECT_EQ(m.objects().getObisCode("ERT03", true, true), "070001000AFF");
    EXPECT_EQ(m.objects().getObisCode("ERT03", true, false), "acm000AFF");
}

// Activation writes the meter-type name, deactivation the inactive one; the
// object then reads back as available with that very name, for objects of
// every placeholder letter.
TEST_F(LogicalNamesTest, ActivationRoundTripsEveryPattern)
{
    // The letters are those that the raw pattern must contain; over the three rows they cover a,
    // c, m, d, t, l and p.
    struct Case {
        Identity meter;
        const char* object;
        const char* letters;
    };
    // The linked parts have to exist before activation, because the placeholders are filled from
    // them at that moment.
    setText("ERG07.MeasuredQuantity1.0", "MQT03");
    setNumber("MQT03.Processing.0", 2);
    setNumber("MQT03.Phase.0", 4);
    setNumber("MQT03.Quadrants.0", 3);
    setText("ERT15.MeasuredQuantity1.0", "MQT16");
    setNumber("MQT16.Processing.0", 6);
    setNumber("MQT16.Quadrants.0", 15);
    setText("POP01.PulseUnit.0", "var");
    const Case cases[] = {
        {classic(), "ERG07", "acmdt"},
        {pair({{7, 'L'}}), "ERT15", "acml"},
        {classic(), "GDO48", "p"},
    };
    for (const Case& c : cases) {
        DD_Helper& h = meter(c.meter);
        const CString pattern = h.objects().getObisCode(c.object, true, false);
        for (const char* letter = c.letters; *letter != '\0'; ++letter)
            EXPECT_GE(pattern.Find(*letter), 0) << c.object << " " << *letter;

        // Deactivating first gives a known start, name 00007F000000 and state 0, so the checks
        // after activation cannot pass on leftovers.
        ASSERT_TRUE(h.objects().setObjectsActiveFlag(c.object, false)) << c.object;
        EXPECT_EQ(text((CString(c.object) + ".DynamicName.0").GetString()), "00007F000000") << c.object;
        EXPECT_EQ(number((CString(c.object) + ".State.0").GetString()), 0);

        ASSERT_TRUE(h.activation().setObjectsActive(c.object)) << c.object;
        const std::string written = text((CString(c.object) + ".DynamicName.0").GetString());
        EXPECT_EQ(written.size(), 12u) << c.object;
        EXPECT_EQ(number((CString(c.object) + ".State.0").GetString()), 1);
        // Asking again after the name is stored must give the same name. For ERG07 this means that
        // the rate it now holds is kept instead of moving on to the next free one.
        EXPECT_EQ(h.objects().getObisCode(c.object, true, true), written.c_str()) << c.object;
        EXPECT_TRUE(h.objects().isDynamicNameActive(c.object)) << c.object;
    }
    // Without a State part nothing changes.
    EXPECT_FALSE(meter(classic()).activation().setObjectsInactive("IDN01"));
}

TEST_F(LogicalNamesTest, QuantityCodes)
{
    // One set of inputs gives two codes: c goes into value group C and e into value group E, both
    // as two hex digits.
    struct Case {
        const char* what;
        Identity meter;
        int processing, phase, quadrants, operation;
        const char* c;
        const char* e;
    };
    // For import the phase is an offset in both codes: L1 adds 20 to c, so 1 becomes 21, hex 15,
    // and L3 adds 60, giving hex 3D. In e, L1, L2 and L3 give 30, 50 and 70. Loss kinds keep c at
    // 53 on every phase, leaving e to tell them apart: on a pair, processing 6 gives 3, and 33 or
    // hex 21 on L1.
    const Case cases[] = {
        {"import all phases", classic(), 1, 4, 9, 0, "01", "00"},
        {"import L1", classic(), 1, 1, 9, 0, "15", "1E"},
        {"import L3", classic(), 1, 3, 9, 0, "3D", "46"},
        {"operation 4 on P/Q/R", familyPQR(), 1, 4, 9, 4, "80", "00"},
        {"operation 4 on I", familyI(), 1, 4, 9, 4, "01", "00"},
        {"reactive QI+QIII, letter T hardware", familyPQR({{39, 'T'}}), 2, 4, 5, 0, "05", "00"},
        {"reactive QI+QIII otherwise", familyPQR({{39, 'K'}}), 2, 4, 5, 0, "86", "00"},
        {"reactive all quadrants L1", classic(), 2, 1, 15, 0, "96", "1E"},
        {"loss kind on every phase", classic(), 7, 2, 0, 0, "53", "32"},
        {"no unit on L2", classic(), 0, 2, 0, 0, "28", "32"},
        {"processing 12 P09", familyPQR({}, "P09"), 12, 4, 9, 0, "8A", "00"},
        {"processing 12 P08", familyPQR({}, "P08"), 12, 4, 9, 0, "53", "00"},
        {"classic quadrants 10 on L1", classic(), 2, 1, 10, 0, "9B", "00"},
        {"pair processing 6", pair(), 6, 4, 15, 0, "53", "03"},
        {"pair processing 6 L1", pair(), 6, 1, 15, 0, "53", "21"},
        {"pair processing 14", pair(), 14, 2, 15, 0, "53", "7E"},
    };
    for (const Case& c : cases) {
        DD_Helper& h = meter(c.meter);
        EXPECT_EQ(h.ratings().getQuantityCodeC(c.processing, c.phase, c.quadrants, c.operation), c.c) << c.what;
        EXPECT_EQ(h.ratings().getQuantityCodeE(c.processing, c.phase, c.quadrants, c.operation), c.e) << c.what;
    }

    DD_Helper& h = meter(classic());
    int p = -1, ph = -1, q = -1, o = -1;
    // The reverse takes the phase offset off again: hex 3D is 61, which is import plus 60, so it
    // yields processing 1, phase 3 and quadrants 9.
    EXPECT_TRUE(h.ratings().parseQuantityCodeC("3D", &p, &ph, &q, &o));
    EXPECT_EQ((std::array{p, ph, q, o}), (std::array{1, 3, 9, 0}));
    EXPECT_TRUE(h.ratings().parseQuantityCodeC("96", &p, &ph, &q, &o));
    EXPECT_EQ((std::array{p, ph, q, o}), (std::array{2, 1, 15, 0}));
    EXPECT_TRUE(h.ratings().parseQuantityCodeC("15", &p, &ph, &q, &o)); // 21: pass 1
    EXPECT_EQ((std::array{p, ph, q, o}), (std::array{1, 1, 9, 0}));
    // The codes 53 and 80 are produced by the forward table yet cannot be read back here, and zz
    // is not hex. The outputs still hold values from the successful call before the loop, so the
    // zeros show that a failure clears them.
    for (const char* none : {"53", "80", "zz"}) {
        EXPECT_FALSE(h.ratings().parseQuantityCodeC(none, &p, &ph, &q, &o)) << none;
        EXPECT_EQ((std::array{p, ph, q, o}), (std::array{0, 0, 0, 0})) << none;
    }

    int a = -1, b = -1, c = -1, d = -1;
    // Eleven digits are refused before a is written, so it keeps -1, unlike the failing code
    // parser above, which clears its outputs.
    EXPECT_FALSE(h.ratings().parseLogicalName("01000108000", &a, &b, &c, &p, &ph, &q, &o, &d));
    EXPECT_EQ(a, -1);
    EXPECT_TRUE(h.ratings().parseLogicalName("0100010800FF", &a, &b, &c, &p, &ph, &q, &o, &d));
    // Value groups A to D come out as numbers, 1, 0, 1 and 8, and the quantity parts 1, 4, 9 and 0
    // are derived from group C.
    EXPECT_EQ((std::array{a, b, c, d, p, ph, q, o}), (std::array{1, 0, 1, 8, 1, 4, 9, 0}));
}

TEST_F(LogicalNamesTest, AllQuadrantQuantities)
{
    for (const char* name : {"MQT01", "MQT02", "MQT03"})
        setNumber((CString(name) + ".State.0").GetString(), 1);
    // The three quantities differ so that each tests one condition: MQT01 has all quadrants with
    // operation 4, MQT02 the same quadrants with operation 1, and MQT03 only quadrants 9.
    setNumber("MQT01.Quadrants.0", 15);
    setNumber("MQT01.QuadrantOperation.0", 4);
    setNumber("MQT02.Quadrants.0", 15);
    setNumber("MQT02.QuadrantOperation.0", 1);
    setNumber("MQT03.Quadrants.0", 9);
    // Operation 4 counts as all quadrants on classic but not on P/Q/R, where the same operation
    // also changes the quantity code. MQT03 is left out on both because of its quadrants.
    EXPECT_EQ(meter(classic()).ratings().selectAllQuadrantObjects("MQT"), "MQT01,MQT02");
    EXPECT_EQ(meter(familyPQR()).ratings().selectAllQuadrantObjects("MQT"), "MQT02");
    // This test is narrower than the selection above: MQT01 is selected on classic and still
    // answers false. A leading "$" in the name is accepted, and ERT01, a register and not a
    // quantity, gives false.
    EXPECT_TRUE(meter(classic()).objects().isFourQuadrantQuantity("$MQT02"));
    EXPECT_FALSE(meter(classic()).objects().isFourQuadrantQuantity("MQT01"));
    EXPECT_FALSE(meter(classic()).objects().isFourQuadrantQuantity("ERT01"));
}

} // namespace
