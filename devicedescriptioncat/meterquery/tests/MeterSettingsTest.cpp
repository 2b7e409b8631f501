/*
 * Checks the answers a DD_Helper gives about network, calendar, ratings, units and registers for
 * meters that differ in designation, firmware version and configuration string. A test picks a
 * meter with meter(), writes raw catalogue parts with setNumber or setText, then asks one of the
 * helper's parts such as network() or ratings(). Catalogue values survive a change of meter, so
 * order counts: a later step often builds on what an earlier one wrote, and table loops rewrite
 * the parts their rows depend on. Output arguments mostly start at impossible values, so that a
 * method which forgets to write them fails. Tests of queries also read the catalogue afterwards,
 * to prove that only the update methods store a result.
 */
#include <gtest/gtest.h>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Calendar.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/tests/MeterTypeSupport.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"

namespace {

using MeterSettingsTest = MeterTypeTest;
using MiniSettingsTest = DDTest;

// ---- network

TEST_F(MeterSettingsTest, NetworkTypeAndWiringByFamily)
{
    // One row per meter. network is the answer of getNetworkType(false), with a switchable type
    // resolved by its setting; kept is the answer of getNetworkType(true), which leaves the
    // designation letter alone. For 'Y' with the setting at 1 these are "F" and "Y". The four
    // flags are independent: the four-wire pair meter counts as four-, three- and two-wire at
    // once.
    struct Case {
        const char* what;
        Identity meter;
        int switchable;
        const char* network;
        const char* kept;
        bool four;
        bool three;
        bool two;
        bool nWire;
    };
    // Positions count from zero: in "QJRC0205" the 'C' stands at 3. A string too short to hold its
    // position gives an empty type, and only isFourWire() is then true. The T family reports an
    // empty type throughout, yet its wire flags still follow the letter.
    const Case cases[] = {
        {"classic 'P' is the four-wire letter", classic({{2, 'P'}}), 0, "M", "M", true, true, false, true},
        {"classic of two characters", {"B2", "B20", ""}, 0, "", "", true, false, false, false},
        {"classic three-wire", classic({{2, 'F'}}), 0, "F", "F", false, true, false, false},
        {"I four-wire", familyI({{2, 'M'}}), 0, "M", "M", true, true, false, true},
        {"P/Q/R switchable set to three-wire", familyPQR({{2, 'Y'}}), 1, "F", "Y", false, true, false, false},
        {"P/Q/R switchable set to four-wire", familyPQR({{2, 'Y'}}), 0, "M", "Y", true, true, false, true},
        {"pair 'C' at 3 of the meter configuration", pair({}, "H03", "QJRC0205"), 0, "C", "C", false, false, true,
         true},
        {"pair four-wire", pair(), 0, "M", "M", true, true, true, true},
        {"pair of three characters", pair({}, "H03", "QJR"), 0, "", "", true, false, false, false},
        {"M four-wire", familyM({{2, 'M'}}), 0, "M", "M", true, true, true, false},
        {"M two-wire 'C'", familyM({{2, 'C'}}), 0, "C", "C", false, false, true, false},
        {"M of two characters", {"M2", "M13", ""}, 0, "", "", true, false, false, false},
        {"T?0: 'F' at 2 is four-wire", familyT({{2, 'F'}}, "T20"), 0, "", "", true, true, false, false},
        {"T?0: 'G' at 2", familyT({{2, 'G'}}, "T20"), 0, "", "", false, true, false, false},
        {"T: 'M' at 3", familyT({{3, 'M'}}), 0, "", "", true, true, false, false},
        {"T of three characters", {"T23", "T23", ""}, 0, "", "", true, false, false, false},
    };
    for (const Case& c : cases) {
        // Written for every row, including those of meters that cannot be switched, so a 1 from
        // one row cannot leak into the next.
        setNumber("CFG01.SwitchableNetworkType.0", c.switchable);
        DD_Helper& h = meter(c.meter);
        EXPECT_EQ(h.network().getNetworkType(false), c.network) << c.what;
        EXPECT_EQ(h.network().getNetworkType(true), c.kept) << c.what;
        EXPECT_EQ(h.network().isFourWire(), c.four) << c.what;
        EXPECT_EQ(h.network().isThreeWire(), c.three) << c.what;
        EXPECT_EQ(h.network().isTwoWire(), c.two) << c.what;
        EXPECT_EQ(h.network().isNWire(), c.nWire) << c.what;
    }
}

// The small catalogue has no CFG01.SwitchableNetworkType. The 'Y' at 2 can then not be resolved,
// so it is returned as it stands even with false as argument, and no wire flag may claim it.
TEST_F(MiniSettingsTest, ASwitchableNetworkWithoutItsSettingStaysSwitchable)
{
    // The helper below works on a raw pointer to this meter, so the meter is declared first:
    // locals are destroyed in reverse order and it outlives the helper.
    auto mini = makeMini();
    // The cast is unchecked; it relies on the small catalogue having this part as a visible
    // string.
    static_cast<MorivaVisibleString*>(mini->findPart("CFG01.MeterConfiguration.0"))->setValue("P0Y");
    DD_Helper h(mini.get(), true);
    EXPECT_EQ(h.network().getNetworkType(false), "Y");
    EXPECT_FALSE(h.network().isFourWire());
    EXPECT_FALSE(h.network().isThreeWire());
    EXPECT_FALSE(h.network().isTwoWire());
    EXPECT_FALSE(h.network().isNWire());
    // Parts the test meter does not have give their defaults.
    EXPECT_EQ(h.parameters().getVoltageRatio(), 1.0);
    // The defaults are not uniform: a voltage ratio falls back to the neutral 1.0, codes and
    // scalers to -1, voltages, frequency and currents to 0. Callers can tell -1 from a real code
    // 0.
    EXPECT_EQ(h.parameters().getTotalRatio(), -1);
    EXPECT_EQ(h.ratings().getNominalVoltage(), 0);
    EXPECT_EQ(h.ratings().normalisePrimaryVoltage(), 0);
    EXPECT_EQ(h.network().getNominalFrequency(), 0);
    EXPECT_EQ(h.parameters().getNominalVoltageRangeCode(), -1);
    EXPECT_EQ(h.parameters().getInstantaneousScaler(), -1);
    EXPECT_EQ(h.families().getCuFirmwareVersionCode(), "");
    EXPECT_EQ(h.ratings().getMaximumCurrent(), 0.0F);
    // Starts at 7 to show that a failed computation returns 0 and leaves the caller's basic power
    // untouched instead of clearing it.
    std::uint64_t basic = 7;
    EXPECT_EQ(h.ratings().updateMaxPrimaryPower(basic), 0u);
    EXPECT_EQ(basic, 7u);
}

TEST_F(MeterSettingsTest, Losses)
{
    // Each row is a meter with the expected answer of hasLosses(). Neighbouring rows sit on either
    // side of a version limit, such as B31 and B32 or P05 and P06, so moving a limit by one
    // version breaks a row.
    struct Row {
        const char* what;
        Identity meter;
        bool expected;
    };
    // The same letter means different things by family. 'L' at 42 counts for P06 and R06, but not
    // for P05 or for the T family; the pair family looks for 'L' at 7. In the classic family 'S'
    // at 29 is tested together with '4' at 3, while 'H' at 29 needs B32 or later.
    const Row rows[] = {
        {"pair: 'L' at 7", pair({{7, 'L'}}), true},
        {"pair without", pair(), false},
        {"classic extended quality with primary values", classic({{3, '4'}, {29, 'S'}}), true},
        {"classic extended quality from B32", classic({{29, 'H'}}, "B32"), true},
        {"classic extended quality before B32", classic({{29, 'H'}}, "B31"), false},
        {"P/Q/R P06: 'L' at 42", familyPQR({{42, 'L'}}, "P06"), true},
        {"P/Q/R R06", familyPQR({{42, 'L'}}, "R06", 'R'), true},
        {"P/Q/R P05", familyPQR({{42, 'L'}}), false},
        {"T", familyT({{42, 'L'}}), false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(meter(row.meter).network().hasLosses(), row.expected) << row.what;

    // The individual loss settings are read from MMS01 once the meter has losses. Both 1 and 2
    // count as set, so the test is for a non-zero value and not for 1.
    DD_Helper& h = meter(pair({{7, 'L'}}));
    setNumber("MMS01.TotalLossesActive.0", 1);
    setNumber("MMS01.NegativeNetReactive.0", 2);
    EXPECT_TRUE(h.network().hasTotalLossesActive());
    EXPECT_FALSE(h.network().hasTotalLossesReactive());
    EXPECT_FALSE(h.network().hasPositiveNetActive());
    EXPECT_FALSE(h.network().hasNegativeNetActive());
    EXPECT_FALSE(h.network().hasPositiveNetReactive());
    EXPECT_TRUE(h.network().hasNegativeNetReactive());
    // TotalLossesActive is still 1 in the catalogue here. The answer is false because this pair
    // meter lacks the loss letter, so the designation is decisive before the stored setting.
    EXPECT_FALSE(meter(pair()).network().hasTotalLossesActive());
}

TEST_F(MeterSettingsTest, SingleSettings)
{
    DD_Helper& h = meter(classic());
    struct Frequency {
        int code;
        int hertz;
    };
    // Frequency is stored as a code, not in hertz: 0 is 50, 1 is 60 and 2 is 16. Code 3 shows that
    // an unlisted code gives 0.
    for (const Frequency& f : {Frequency{0, 50}, Frequency{1, 60}, Frequency{2, 16}, Frequency{3, 0}}) {
        setNumber("CFG01.Frequency.0", f.code);
        EXPECT_EQ(h.network().getNominalFrequency(), f.hertz) << f.code;
    }
    EXPECT_FALSE(h.network().isEmbeddedCoil2());
    setNumber("CFG01.EmbeddedCoil.0", 2);
    EXPECT_TRUE(h.network().isEmbeddedCoil2());
    EXPECT_FALSE(h.network().isDaylightSavingEnabled());
    setNumber("CLK01.DaylightSavingEnable.0", 1);
    EXPECT_TRUE(h.network().isDaylightSavingEnabled());

    // The search goes from a signal name to the object whose InputSignal part holds it. Nothing is
    // found until SIT01 is given that name, and the comparison is case-sensitive: "sis02" finds
    // nothing.
    EXPECT_EQ(h.network().findInputSignalObject("SIS02"), "");
    setText("SIT01.InputSignal.0", "SIS02");
    EXPECT_EQ(h.network().findInputSignalObject("SIS02"), "SIT01");
    EXPECT_EQ(h.network().findInputSignalObject("sis02"), "");

    // A register's third quantity: the energy registers of the same numbers.
    EXPECT_EQ(h.network().getRelatedEnergyRegisters("MQT16", false), "ERT16");
    // A name needs its two-digit number: "MQT1" is not taken as "MQT01" but gives an empty result.
    EXPECT_EQ(h.network().getRelatedEnergyRegisters("MQT1", false), "");
    setText("ERT15.MeasuredQuantity2.0", "MQT16");
    setText("ERT15.MeasuredQuantity3.0", "MQT17");
    // With true the register of the quantity itself is followed to its second and third
    // quantities: MQT15 leads to ERT15, which holds MQT16 and MQT17, so ERT16 and ERT17 are
    // returned and ERT15 is not.
    EXPECT_EQ(h.network().getRelatedEnergyRegisters("MQT15", true), "ERT16,ERT17");
    // Where the register has no further quantities to follow, the answer falls back to the
    // register of the same number.
    EXPECT_EQ(h.network().getRelatedEnergyRegisters("MQT01", true), "ERT01");

    // The quantities of a quantity's register, second and third.
    EXPECT_EQ(h.objects().getQuantityRegisters("$MQT15"), "MQT16,MQT17");
    EXPECT_EQ(h.objects().getQuantityRegisters("MQT16"), "");
    EXPECT_EQ(h.objects().getQuantityRegisters("MQT01"), "") << "ERT01 has no third quantity";
    EXPECT_EQ(h.objects().getQuantityRegisters("MQT1"), "");
}

TEST_F(MeterSettingsTest, ResetSourceTexts)
{
    // The expected texts come from the program strings, so these are loaded before the first
    // question.
    loadProgramStrings();
    DD_Helper& h = meter(classic());
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // Values 0, 1, 2, 4 and 8 have texts of their own. Those between them, such as 3, and those
    // beyond them, such as 200, share the reserved text instead of giving an empty one.
    const Case cases[] = {
        {0, "Time integration period - standard"},
        {1, "Time integration period - billing period delta value"},
        {2, "Reset at the end of the integration period"},
        {3, "Reserved or Combined Resets"},
        {4, "Time integration period - capture period delta value (tm1)"},
        {8, "Time integration period - capture period delta value (tm2)"},
        {200, "Reserved or Combined Resets"},
    };
    for (const Case& c : cases) {
        setNumber("ERG01.ResetSourceSelection.0", c.value);
        EXPECT_EQ(h.network().getResetSourceText(dd->findObjectByName("ERG01")), c.text) << c.value;
    }
    // An object without a reset source and a null object both give an empty text, so a caller may
    // pass on the result of a failed lookup.
    EXPECT_EQ(h.network().getResetSourceText(dd->findObjectByName("CFG01")), "");
    EXPECT_EQ(h.network().getResetSourceText(nullptr), "");
}

// ---- tariff calendar and profile memory

TEST_F(MeterSettingsTest, CalendarLimitsByMeterType)
{
    // The six numbers are in the order of the output arguments of getCalendarLimits. They are all
    // plain int, so a swapped pair would compile; the differing numbers in the rows are what would
    // show it.
    struct Case {
        const char* what;
        Identity meter;
        int seasons;
        int dayProfiles;
        int specialDays;
        int switchingTimes;
        int totalSwitchingTimes;
        int scriptBits;
    };
    // Rows in pairs mark the limits between versions: B22 raises the classic day profiles from 8
    // to 12, and H04 raises the pair family's switching times from 10 to 14. T30 must not get the
    // T23 limits although it is the later version: 8 seasons instead of 4 and a total of 32
    // instead of 64. Within P05 the hardware letter at 39 decides, with 1 season for 'T' and 6 for
    // 'E'.
    const Case cases[] = {
        {"letter variant T, P02", familyPQR({}, "P02", 'Q'), 6, 4, 200, 24, 96, 8},
        {"classic B22", classic({}, "B22"), 12, 12, 100, 12, 120, 16},
        {"classic B21", classic({}, "B21"), 12, 8, 100, 10, 76, 16},
        {"T?0 that is also T23 or later", familyT({}, "T30"), 8, 8, 50, 8, 32, 2},
        {"T23", familyT({}, "T23"), 4, 8, 50, 8, 64, 6},
        {"T06", familyT({}, "T06"), 4, 8, 50, 4, 32, 3},
        {"pair H04", pair({}, "H04"), 12, 8, 100, 14, 112, 16},
        {"pair H03", pair({}, "H03"), 12, 8, 100, 10, 76, 16},
        {"letter F, P06", familyPQR({}, "P06"), 8, 8, 200, 32, 256, 14},
        {"letter F, P05, hardware T", familyPQR({{39, 'T'}}), 1, 4, 200, 8, 32, 8},
        {"letter F, P05, hardware E", familyPQR({{39, 'E'}}), 6, 6, 200, 32, 144, 14},
        {"letter F, P04", familyPQR({}, "P04"), 6, 6, 200, 16, 96, 12},
        {"I", familyI(), 12, 8, 100, 10, 76, 8},
        {"M", familyM(), 12, 8, 100, 10, 76, 16},
    };
    for (const Case& c : cases) {
        // No row expects a zero, so an output left unwritten is noticed.
        int seasons = 0, dayProfiles = 0, specialDays = 0, switching = 0, total = 0, bits = 0;
        DD_Helper& h = meter(c.meter);
        h.calendar().getCalendarLimits(seasons, dayProfiles, specialDays, switching, total, bits);
        EXPECT_EQ(seasons, c.seasons) << c.what;
        EXPECT_EQ(dayProfiles, c.dayProfiles) << c.what;
        EXPECT_EQ(specialDays, c.specialDays) << c.what;
        EXPECT_EQ(switching, c.switchingTimes) << c.what;
        EXPECT_EQ(total, c.totalSwitchingTimes) << c.what;
        EXPECT_EQ(bits, c.scriptBits) << c.what;
    }
    helper().calendar().setIdn12OctetValue("calendar"); // the catalogue has no IDN12: nothing happens
}

TEST_F(MeterSettingsTest, ProfileMemoryOfTheClassicMeter)
{
    struct Case {
        const char* version;
        int blockSize;
        int blockCount;
    };
    // Neither figure follows the version in a steady way: the count falls from 1921 to 1880, jumps
    // to 7542 at B31 and drops again to 7350 at B32. A new version therefore needs its own figures
    // and cannot be derived from its neighbours.
    const Case cases[] = {{"B20", 263, 1921}, {"B22", 263, 1910}, {"B24", 255, 1880}, {"B30", 254, 3700},
                          {"B31", 254, 7542}, {"B32", 254, 7350}, {"B33", 254, 7502}, {"B40", 254, 7520}};
    for (const Case& c : cases) {
        DD_Helper& h = meter(classic({}, c.version));
        EXPECT_EQ(h.calendar().getMemoryBlockSize(), c.blockSize) << c.version;
        EXPECT_EQ(h.calendar().getMemoryBlockCount(), c.blockCount) << c.version;
    }

    // The sizes passed in are end marks in bytes within one memory, not lengths, and the results
    // are lengths in blocks. Here the marks are at 600, 900 and 1000 blocks of 254 bytes. The
    // first section loses 505 reserved blocks and keeps 95, the next are 900 - 600 = 300 and 1000
    // - 900 = 100, and d gets the rest of the 7502 blocks, 7007.
    int a = 0, b = 0, c = 0, d = -1;
    meter(classic({}, "B33")).calendar().splitProfileMemory(254 * 600, 0, 254 * 900, a, b, c, 254 * 1000, d);
    EXPECT_EQ(b, 600 - 505);
    EXPECT_EQ(a, 300);
    EXPECT_EQ(c, 100);
    EXPECT_EQ(d, 7502 - 300 - 95 - 100);

    // B30 reserves 257 blocks, so 43 of 300 remain. With 0 as the last mark there is no fourth
    // section: c takes the whole rest, 3700 - 200 - 43 = 3457, and d keeps the caller's value.
    d = -1;
    meter(classic({}, "B30")).calendar().splitProfileMemory(254 * 300, 0, 254 * 500, a, b, c, 0, d);
    EXPECT_EQ(b, 300 - 257);
    EXPECT_EQ(a, 200);
    EXPECT_EQ(c, 3700 - 200 - 43);
    EXPECT_EQ(d, -1);

    // B20 reserves nothing and takes its first mark from the second argument. The extra 100 bytes
    // are less than a block of 263 and are dropped, so the last mark counts as 50 blocks and the
    // section as 50 - 10 = 40.
    meter(classic({}, "B20")).calendar().splitProfileMemory(0, 263 * 10, 263 * 50 + 100, a, b, c, 0, d);
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 40);
    EXPECT_EQ(c, 1921 - 50);
}

// ---- ratios and ratings

TEST_F(MeterSettingsTest, PrimaryVoltageBecomesALineValueOnce)
{
    meter(familyPQR({{2, 'M'}}));
    // Ratios are stored in 1/65536 units, so 6553600 is 100.
    setNumber("PRV01.VoltageRatio.0", 6553600); // 100
    setNumber("PRV01.PrimaryVoltageIsPhase2Neutral.0", 1);
    setNumber("PRV01.PrimaryVoltage.0", 38000); // 380 V per ratio is no standard phase value
    // The voltage is divided by the ratio first: 380 V times the square root of 3 is 658.2, cut to
    // 658 and multiplied back by 100.
    EXPECT_EQ(helper().ratings().normalisePrimaryVoltage(), 65800);
    // Clearing the flag makes the conversion safe to repeat. If it stayed at 1, the second call
    // would multiply by the square root of 3 again.
    EXPECT_EQ(number("PRV01.PrimaryVoltageIsPhase2Neutral.0"), 0);
    EXPECT_EQ(helper().ratings().normalisePrimaryVoltage(), 65800);

    setNumber("PRV01.PrimaryVoltageIsPhase2Neutral.0", 1);
    setNumber("PRV01.PrimaryVoltage.0", 22000); // 220 V: the standard line value 380
    // For a standard phase value the paired line value is taken instead of the product: 220 V
    // would give 381, the standard is 380.
    EXPECT_EQ(helper().ratings().normalisePrimaryVoltage(), 38000);

    // A ratio below 1 has no integer part to divide by.
    setNumber("PRV01.PrimaryVoltageIsPhase2Neutral.0", 1);
    setNumber("PRV01.VoltageRatio.0", 32768);
    EXPECT_EQ(helper().ratings().normalisePrimaryVoltage(), 0);
    // The 38000 is the result the previous call stored. The refused conversion changes neither the
    // voltage nor the flag, so it can be made up for once the ratio is valid.
    EXPECT_EQ(number("PRV01.PrimaryVoltage.0"), 38000);
    EXPECT_EQ(number("PRV01.PrimaryVoltageIsPhase2Neutral.0"), 1);
    EXPECT_EQ(helper().ratings().getNominalVoltage(), 0);
}

TEST_F(MeterSettingsTest, NominalVoltage)
{
    // Each row gives the network letter, the range code and the raw ratio; the primary voltage is
    // 400 as a line value in all of them.
    struct Case {
        const char* what;
        char network;
        std::int64_t range;
        std::int64_t ratio;
        int expected;
    };
    // The primary voltage divided by the ratio is used if the range code admits it: 400 gives 400
    // on three wires and 400 / sqrt 3, cut to 230, on four. Code 4 covers 220 to 240 V between
    // lines, so 400 is rejected and the lower limit of the range takes its place, 220 or 127 as a
    // phase value.
    const Case cases[] = {
        {"four-wire: the phase value of 400", 'M', 2, 65536, 230},
        {"three-wire: the line value", 'F', 2, 65536, 400},
        {"outside range 4, four-wire: by the range code", 'M', 4, 65536, 127},
        {"outside range 4, three-wire", 'F', 4, 65536, 220},
        {"range code 9 before B31", 'F', 9, 65536, 208},
        {"ratio 2: the secondary voltage is 200", 'F', 11, 131072, 200},
        {"no ratio", 'M', 2, 0, 0},
    };
    for (const Case& c : cases) {
        meter(familyPQR({{2, c.network}}));
        setNumber("PRV01.PrimaryVoltage.0", 400);
        setNumber("PRV01.PrimaryVoltageIsPhase2Neutral.0", 0);
        setNumber("PRV01.VoltageRatio.0", c.ratio);
        setNumber("CFG01.NominalVoltageRange.0", c.range);
        // A stored nominal voltage has precedence over the derived one, so it must be 0 for the
        // row to test the derivation.
        setNumber("CFG01.NominalVoltage.0", 0);
        EXPECT_EQ(helper().ratings().getNominalVoltage(), c.expected) << c.what;
        // A query writes nothing.
        EXPECT_EQ(number("CFG01.NominalVoltage.0"), 0) << c.what;
    }

    // The primary voltage of 400 and its line flag are still those of the last row; only the range
    // and the ratio are set anew.
    meter(familyPQR({{2, 'M'}}));
    setNumber("CFG01.NominalVoltageRange.0", 2);
    setNumber("PRV01.VoltageRatio.0", 65536);
    EXPECT_EQ(helper().ratings().updateNominalVoltage(), 230);
    EXPECT_EQ(number("CFG01.NominalVoltage.0"), 230);
    EXPECT_EQ(helper().ratings().getNominalVoltage(), 230);
    // The stored value is a phase value on four wires. 230 * sqrt 3 is 398, but a standard voltage
    // is mapped to its standard partner 400. A value with no partner is calculated: 100 becomes
    // 173.
    EXPECT_EQ(helper().ratings().getLineVoltage(), 400);
    EXPECT_EQ(helper().families().getNominalVoltageText(), "230 V");
    setNumber("CFG01.NominalVoltage.0", 231);
    EXPECT_EQ(helper().ratings().getLineVoltage(), 400);
    setNumber("CFG01.NominalVoltage.0", 100);
    EXPECT_EQ(helper().ratings().getLineVoltage(), 173);
    meter(familyPQR({{2, 'F'}}));
    // On three wires the stored 100 already is the line value and is returned unchanged.
    EXPECT_EQ(helper().ratings().getLineVoltage(), 100);
    // A stored voltage needs no ratio.
    setNumber("PRV01.VoltageRatio.0", 0);
    EXPECT_EQ(helper().ratings().getNominalVoltage(), 100);
}

TEST_F(MeterSettingsTest, NominalVoltageRanges)
{
    // One row per range code, with the limits between lines, those to neutral, and the flag for a
    // wide range.
    struct Case {
        const char* version;
        std::int64_t code;
        int lineLower;
        int lineUpper;
        int phaseLower;
        int phaseUpper;
        bool wide;
    };
    // Codes 8 and 9 change their meaning with the version: 8 is 100 to 120 V in B20 but 380 to 415
    // V in B30, and 9 changes likewise at B31. The phase limits are fixed figures, not one
    // rounding rule: 100 / sqrt 3 = 57.7 is listed as 58, but 240 / sqrt 3 = 138.6 as 138. Code 16
    // is unlisted and gives zeros.
    const Case cases[] = {
        {"B20", 0, 100, 120, 58, 69, false},  {"B20", 1, 190, 230, 110, 133, false},
        {"B20", 4, 220, 240, 127, 138, false}, {"B20", 6, 100, 415, 58, 240, true},
        {"B20", 8, 100, 120, 58, 69, true},    {"B30", 8, 380, 415, 220, 240, false},
        {"B30", 9, 208, 230, 120, 133, true},  {"B31", 9, 380, 415, 220, 240, false},
        {"B20", 12, 190, 480, 110, 277, true}, {"B20", 15, 100, 230, 58, 133, false},
        {"B20", 16, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        DD_Helper& h = meter(classic({}, c.version));
        setNumber("CFG01.NominalVoltageRange.0", c.code);
        int lower = -1, upper = -1;
        // Starts as true so that the rows expecting false prove the flag is written, also for the
        // unlisted code.
        bool wide = true;
        h.ratings().getNominalVoltageLimits(lower, upper, wide, false);
        EXPECT_EQ(lower, c.lineLower) << c.version << " " << c.code;
        EXPECT_EQ(upper, c.lineUpper) << c.version << " " << c.code;
        EXPECT_EQ(wide, c.wide) << c.version << " " << c.code;
        h.ratings().getNominalVoltageLimits(lower, upper, wide, true);
        EXPECT_EQ(lower, c.phaseLower) << c.version << " " << c.code;
        EXPECT_EQ(upper, c.phaseUpper) << c.version << " " << c.code;
        // The check uses the line limits, and the lower one belongs to the range. For the unlisted
        // code, 0 lies in the empty range 0 to 0.
        EXPECT_TRUE(h.ratings().isNominalVoltageInRange(c.lineLower)) << c.version << " " << c.code;
    }
    // The helper is still the B20 meter of the last row. Code 1 reaches 230 V, so the upper limit
    // is included as well.
    setNumber("CFG01.NominalVoltageRange.0", 1);
    EXPECT_TRUE(helper().ratings().isNominalVoltageInRange(230));
    EXPECT_FALSE(helper().ratings().isNominalVoltageInRange(231));
}

TEST_F(MeterSettingsTest, MaximumCurrentCodes)
{
    // code and amperes go in and come out of the same two variables; codeAfter and amperesAfter
    // are what they hold after the call.
    struct Case {
        const char* what;
        Identity meter;
        int code;
        float amperes;
        bool ok;
        int codeAfter;
        float amperesAfter;
    };
    const Case cases[] = {
        {"code 1 is 1.2 A", classic(), 1, 0, true, 1, 1.2F},
        {"code 16 is 160 A", classic(), 16, 0, true, 16, 160},
        {"code 14 is 15 A", classic(), 14, 0, true, 14, 15},
        {"code 14 is 1.5 A on letter variant T", familyPQR({}, "P05", 'Q'), 14, 0, true, 14, 1.5F},
        {"code 12 belongs to the I family", familyI(), 12, 0, true, 12, 85},
        {"code 12 elsewhere", familyPQR(), 12, 0, false, 12, 0},
        {"code 17", classic(), 17, 0, false, 17, 0},
        {"both given", classic(), 1, 1.2F, false, 1, 1.2F},
        {"85 A is code 12 for the I family", familyI(), 0, 85, true, 12, 85},
        {"85 A elsewhere", familyPQR(), 0, 85, false, 0, 85},
        {"1.5 A is code 14", classic(), 0, 1.5F, true, 14, 1.5F},
        {"15 A is code 14", classic(), 0, 15, true, 14, 15},
        {"7.5 A has no code", classic(), 0, 7.5F, false, 0, 7.5F},
        {"nothing given", classic(), 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        DD_Helper& h = meter(c.meter);
        int code = c.code;
        float amperes = c.amperes;
        EXPECT_EQ(h.ratings().convertMaximumCurrent(code, amperes), c.ok) << c.what;
        EXPECT_EQ(code, c.codeAfter) << c.what;
        EXPECT_EQ(amperes, c.amperesAfter) << c.what;
    }
    setNumber("PRV01.MaximumCurrent.0", 10);
    EXPECT_EQ(meter(classic()).ratings().getMaximumCurrent(), 100.0F);
    // A stored code without a current is reported as 0 A, not as an error.
    setNumber("PRV01.MaximumCurrent.0", 40);
    EXPECT_EQ(helper().ratings().getMaximumCurrent(), 0.0F);

    struct Rating {
        std::int64_t code;
        int amperes;
    };
    // Several codes share a rating: 1 and 4 are 120 A, 2 and 6 are 150 A. Code 7 has no rating
    // here, although the power calculation takes it as 10 A.
    for (const Rating& r : {Rating{1, 120}, Rating{4, 120}, Rating{2, 150}, Rating{6, 150}, Rating{3, 200},
                            Rating{7, 0}}) {
        setNumber("PRV01.MaximumCurrentVelmont.0", r.code);
        EXPECT_EQ(helper().ratings().getMaximumCurrentRating(), r.amperes) << r.code;
    }
}

TEST_F(MeterSettingsTest, BasicCurrents)
{
    struct Case {
        Identity meter;
        std::int64_t code;
        float amperes;
        const char* text;
    };
    // The code is read by family: 1 is 1.5 A for P/Q/R and 2 A for the classic meter. A code
    // without a current always gives 0 A, but the text differs: "0 A" for the classic meter, empty
    // for the M and T families.
    const Case cases[] = {
        {familyPQR(), 1, 1.5F, "1.5 A"},  {classic(), 1, 2, "2 A"},  {familyM(), 3, 40, "40 A"},
        {familyM(), 4, 0, ""},            {familyT(), 1, 0, ""},     {classic(), 11, 0, "0 A"},
        {pair(), 10, 5, "5 A (400%)"},
    };
    for (const Case& c : cases) {
        // Written before the meter is chosen; the value stays in the catalogue, so this order
        // works too.
        setNumber("CFG01.BasicCurrent.0", c.code);
        float amperes = -1;
        CString text = "x";
        meter(c.meter).ratings().getBasicCurrentText(amperes, text);
        EXPECT_EQ(amperes, c.amperes) << c.meter.designation[0] << c.code;
        EXPECT_EQ(text, c.text) << c.meter.designation[0] << c.code;
        EXPECT_EQ(helper().families().getBasicCurrentString(), c.text);
    }
}

TEST_F(MeterSettingsTest, LedPulseLimits)
{
    // basic, length, range and pulses are the four raw settings the limits depend on; lower and
    // upper are the resulting currents in amperes.
    struct Case {
        const char* what;
        Identity meter;
        std::int64_t basic;
        std::int64_t length;
        std::int64_t range;
        std::int64_t pulses;
        float lower;
        float upper;
    };
    // The limits come from a lookup by family, version, range code, basic current code, pulse
    // number and pulse length. More pulses narrow them: for P04 at range 1 the upper limit is 6 A
    // with 20000 pulses and 2 A with 40000. Length matters as well: for P05 at range 8 and basic 8
    // the upper limit is 4 A, but 2.4 A with length 1. No pulses, or a combination not listed,
    // gives 0 and 0.
    const Case cases[] = {
        {"classic basic 0", classic(), 0, 0, 1, 10000, 1.2F, 2},
        {"classic basic 3 from B24", classic({}, "B24"), 3, 0, 1, 10000, 1.2F, 10},
        {"classic basic 3 before B24", classic(), 3, 0, 1, 10000, 6, 6},
        {"classic basic 10", classic(), 10, 0, 1, 10000, 15, 20},
        {"classic basic 10, B40 variant 5", classic({{3, '5'}}, "B40"), 10, 0, 1, 10000, 15, 15},
        {"classic basic 5 is not listed", classic(), 5, 0, 1, 10000, 0, 0},
        {"no pulses", classic(), 0, 0, 1, 0, 0, 0},
        {"P04 range 1 basic 0, 40000 pulses", familyPQR({}, "P04"), 0, 0, 1, 40000, 1.2F, 2},
        {"P04 range 1 basic 0, 20000 pulses", familyPQR({}, "P04"), 0, 0, 1, 20000, 1.2F, 6},
        {"P04 range 2 basic 0, 40000 pulses, short pulse", familyPQR({}, "P04"), 0, 1, 2, 40000, 1.2F, 1.2F},
        {"P05 range 2 basic 0, 10000 pulses, short pulse", familyPQR(), 0, 1, 2, 10000, 1.2F, 2},
        {"P05 range 2 basic 0, hardware T", familyPQR({{39, 'T'}}), 0, 0, 2, 10000, 2, 6},
        {"P05 range 4 basic 2: F with 10000", familyPQR(), 2, 1, 4, 10000, 6, 6},
        {"P05 range 8 basic 8 40000, short pulse: H(2.4, 4)", familyPQR(), 8, 1, 8, 40000, 2.4F, 2.4F},
        {"P05 range 8 basic 8 40000: H(2.4, 4)", familyPQR(), 8, 0, 8, 40000, 2.4F, 4},
        {"P05 range 8 basic 3 is only for P04 and R03", familyPQR(), 3, 0, 8, 40000, 0, 0},
        {"R03 range 8 basic 3", familyPQR({}, "R03", 'R'), 3, 0, 8, 40000, 6, 6},
        {"P05 range 10, any basic", familyPQR(), 7, 0, 10, 1, 6, 10},
        {"P05 range 15 basic 1", familyPQR(), 1, 0, 15, 1, 6, 6},
        {"P05 range 15 basic 4", familyPQR(), 4, 0, 15, 1, 1.2F, 6},
        {"P05 range 12 is not listed", familyPQR(), 0, 0, 12, 1, 0, 0},
        {"I range 1 basic 2", familyI(), 2, 0, 1, 10000, 6, 10},
        {"P03 range 1 basic 0, 100000 pulses", familyPQR({}, "P03"), 0, 0, 1, 100000, 1.2F, 1.2F},
        {"P03 range 2 basic 3", familyPQR({}, "P03"), 3, 0, 2, 10000, 1.2F, 6},
        {"P02 range 2 basic 3", familyPQR({}, "P02"), 3, 0, 2, 10000, 6, 6},
        {"letter T range 3 basic 0", familyPQR({}, "P02", 'Q'), 0, 0, 3, 10000, 2, 2},
        {"letter T range 2 basic 2", familyPQR({}, "P02", 'Q'), 2, 0, 2, 10000, 10, 10},
        {"I range 11", familyI(), 7, 0, 11, 10000, 1.2F, 2},
        {"I range 12", familyI(), 0, 0, 12, 10000, 0, 0},
    };
    for (const Case& c : cases) {
        DD_Helper& h = meter(c.meter);
        setNumber("CFG01.BasicCurrent.0", c.basic);
        setNumber("CFG01.LEDPulseLength.0", c.length);
        setNumber("CFG01.NominalVoltageRange.0", c.range);
        setNumber("CFG01.ActivePulseNbr.0", c.pulses);
        // The -1 shows that unlisted combinations actively write zeros.
        float lower = -1, upper = -1;
        h.ratings().computeLedPulseValues(lower, upper);
        EXPECT_EQ(lower, c.lower) << c.what;
        EXPECT_EQ(upper, c.upper) << c.what;
    }

    // Before the second-generation lines only the two limits themselves.
    DD_Helper& h = meter(classic());
    setNumber("CFG01.BasicCurrent.0", 0); // 1.2 .. 2 A
    setNumber("CFG01.NominalVoltageRange.0", 1);
    setNumber("CFG01.ActivePulseNbr.0", 10000);
    // The argument is a maximum current code, not amperes: code 1 is 1.2 A. An unknown code such
    // as 99 is refused.
    EXPECT_TRUE(h.ratings().isMaximumCurrentAllowed(1));
    EXPECT_TRUE(h.ratings().isMaximumCurrentAllowed(2));
    EXPECT_FALSE(h.ratings().isMaximumCurrentAllowed(3));
    EXPECT_FALSE(h.ratings().isMaximumCurrentAllowed(99));
    meter(classic({}, "B24"));
    // The same basic code 3 gives 6 to 6 A before B24, so the choice of version is what opens this
    // range.
    setNumber("CFG01.BasicCurrent.0", 3); // 1.2 .. 10 A
    EXPECT_TRUE(helper().ratings().isMaximumCurrentAllowed(5));
    EXPECT_FALSE(helper().ratings().isMaximumCurrentAllowed(7));
}

TEST_F(MeterSettingsTest, MaximumPrimaryPower)
{
    DD_Helper& h = meter(classic({{2, 'M'}}));
    setNumber("CFG01.NominalVoltage.0", 230);
    setNumber("PRV01.VoltageRatio.0", 65536);
    // A current ratio of 2 in 1/65536 units; it doubles both powers below.
    setNumber("PRV01.CurrentRatio.0", 2 * 65536);
    setNumber("PRV01.MaximumCurrent.0", 10); // 100 A
    setNumber("CFG01.BasicCurrent.0", 4);    // 5 A
    std::uint64_t basic = 0;
    EXPECT_EQ(h.ratings().updateMaxPrimaryPower(basic), 151800u); // 1.1 * 3 * 230 V * 100 A * 2
    EXPECT_EQ(basic, 6900u);                            // 3 * 230 V * 5 A * 2
    EXPECT_EQ(number("PRV01.MaxPrimaryPower.0"), 151800);
    // The question gives the same and writes nothing.
    setNumber("PRV01.MaxPrimaryPower.0", 0);
    basic = 0;
    EXPECT_EQ(h.ratings().getMaxPrimaryPower(basic), 151800u);
    EXPECT_EQ(basic, 6900u);
    EXPECT_EQ(number("PRV01.MaxPrimaryPower.0"), 0);

    // Before B20 the margin is 1.15; off four-wire the voltage is a phase value.
    meter(classic({{2, 'F'}}, "B14"));
    // The square root of 3 is taken out of the stored 400 V here, as it is a line value: 3 * 400 /
    // sqrt 3 * 5 A * 2 gives the basic 6928. The current codes and ratios are those set for the
    // first meter.
    setNumber("CFG01.NominalVoltage.0", 400);
    EXPECT_EQ(helper().ratings().updateMaxPrimaryPower(basic), 159348u); // trunc(1.15 * 3 * 400 / sqrt 3 * 100 * 2)
    EXPECT_EQ(basic, 6928u);
}

TEST_F(MeterSettingsTest, PrimaryPowerFromTheSecondaryRatings)
{
    DD_Helper& h = meter(pair());
    // Secondary ratings are stored in hundredths: 23000 is 230 V and 500 is 5 A.
    setNumber("PRV01.SecondaryVoltage.0", 23000);
    setNumber("PRV01.SecondaryCurrent.0", 500);
    setNumber("PRV01.MaximumCurrentVelmont.0", 7); // 10 A
    setNumber("PRV01.VoltageRatio.0", 0x10000);
    setNumber("PRV01.CurrentRatio.0", 0x10000);
    std::uint64_t nominal = 0;
    // sqrt 3 * 230 V * 10 A is 3983.7 and sqrt 3 * 230 V * 5 A is 1991.9; both are cut to whole
    // watts, not rounded. The first uses the maximum current, the second the secondary current.
    EXPECT_EQ(h.parameters().computeMaxPrimaryPowerFromSecondary(nominal), 3983u);
    EXPECT_EQ(nominal, 1991u);
    EXPECT_EQ(number("PRV01.MaxPrimaryPower.0"), 3983);
    setNumber("PRV01.MaxPrimaryPower.0", 0);
    EXPECT_EQ(h.ratings().getMaxPrimaryPower(nominal), 3983u);
    EXPECT_EQ(number("PRV01.MaxPrimaryPower.0"), 0);
    // The pair family takes this road for its maximum primary power.
    nominal = 0;
    EXPECT_EQ(h.ratings().updateMaxPrimaryPower(nominal), 3983u);
    EXPECT_EQ(h.ratings().getPrimaryPowerLimitCp(), 1991u);

    // Without a maximum current there is no maximum power. The 0 is also what the catalogue holds
    // afterwards, so no earlier maximum survives.
    setNumber("PRV01.MaximumCurrentVelmont.0", 0);
    EXPECT_EQ(h.parameters().computeMaxPrimaryPowerFromSecondary(nominal), 0u);
    EXPECT_EQ(number("PRV01.MaxPrimaryPower.0"), 0);

    // Two-wire only: the network factor is 1 / sqrt 3.
    meter(pair({}, "H03", "QJRC0205"));
    // The voltage and current ratings are still those set above: 230 V * 10 A / sqrt 3 is 1327, a
    // third of the other result.
    setNumber("PRV01.MaximumCurrentVelmont.0", 7);
    EXPECT_EQ(helper().parameters().computeMaxPrimaryPowerFromSecondary(nominal), 1327u);
    EXPECT_EQ(nominal, 663u);
}

TEST_F(MeterSettingsTest, DisplayResolutionByPrimaryPower)
{
    DD_Helper& h = meter(pair());
    setNumber("PRV01.VoltageRatio.0", 0x10000);
    setNumber("PRV01.CurrentRatio.0", 0x10000);
    // rating is the code of the maximum current; voltage and current are secondary values in
    // hundredths; index is the expected display step.
    struct Case {
        std::int64_t rating;
        std::int64_t voltage;
        std::int64_t current;
        int index;
    };
    // These rows sit on the edge of the first step. sqrt 3 * 123.65 V * 12.14 A comes to just over
    // 2600 W, so it stays at index 0 only because whole watts are compared and the limit itself
    // belongs to the lower step. One watt more gives index 1. A rating of 120 doubles the limit,
    // and without a rating the index is 0.
    const Case cases[] = {
        {3, 12365, 1214, 0}, // 2600 W at rating 200
        {3, 23000, 653, 1},  // 2601 W
        {1, 23000, 653, 0},  // rating 120: the first step is 5200 W
        {7, 23000, 653, 0},  // no rating
    };
    for (const Case& c : cases) {
        setNumber("PRV01.MaximumCurrentVelmont.0", c.rating);
        setNumber("PRV01.SecondaryVoltage.0", c.voltage);
        setNumber("PRV01.SecondaryCurrent.0", c.current);
        EXPECT_EQ(h.ratings().getDisplayResolutionIndex(), c.index) << c.voltage << " " << c.current;
    }
    setNumber("PRV01.MaximumCurrentVelmont.0", 3);
    // A million amperes at the 230 V left from the last row is far beyond the steps tested above;
    // the index is then 6.
    setNumber("PRV01.SecondaryCurrent.0", 100000000);
    EXPECT_EQ(h.ratings().getDisplayResolutionIndex(), 6);
    // A query: the maximum power stays as it was.
    EXPECT_EQ(number("PRV01.MaxPrimaryPower.0"), 0);
}

TEST_F(MeterSettingsTest, ParameterHelpers)
{
    DD_Helper& h = meter(classic());
    setNumber("PRV01.VoltageRatio.0", 0x20000);
    setNumber("PRV01.CurrentRatio.0", 0x18000);
    EXPECT_EQ(h.parameters().getVoltageRatio(), 2.0);
    EXPECT_EQ(h.parameters().getCurrentRatio(), 1.5);
    // With a part as argument the ratio is read from that part instead of the meter's own current
    // ratio, hence 2.0 and not 1.5.
    EXPECT_EQ(h.parameters().getCurrentRatio(dynamic_cast<MorivaNumValue*>(dd->findPart("PRV01.VoltageRatio.0"))), 2.0);
    // The total ratio is a plain integer, without the 1/65536 scaling of the other two.
    setNumber("PRV01.TotalRatio.0", 3);
    EXPECT_EQ(h.parameters().getTotalRatio(), 3);

    setNumber("PRV01.InstantaneousScaler.0", -1);
    EXPECT_TRUE(h.parameters().isInstantaneousScalerMinus1());
    EXPECT_EQ(h.parameters().getInstantaneousScaler(), -1);
    // The defaults depend on the instantaneous scaler. At -1 angles have 4 digits before the point
    // and none after, at 0 they have 3 and one, so the width stays the same.
    EXPECT_EQ(h.parameters().getVoltageScalerDefault(), -1);
    EXPECT_EQ(h.parameters().getAngleScalerDefault(), 0);
    EXPECT_EQ(h.parameters().getAnglePrePointDigitsDefault(), 4);
    setNumber("PRV01.InstantaneousScaler.0", 0);
    EXPECT_EQ(h.parameters().getVoltageScalerDefault(), -2);
    EXPECT_EQ(h.parameters().getAngleScalerDefault(), -1);
    EXPECT_EQ(h.parameters().getAnglePrePointDigitsDefault(), 3);
    // The argument is the scaler to work from, and the result is one lower than the voltage
    // default for it: -2 against -1, and -3 against -2.
    EXPECT_EQ(h.parameters().getCurrentScalerDefault(-1), -2);
    EXPECT_EQ(h.parameters().getCurrentScalerDefault(0), -3);

    // Only the event log size shown here changes at B40, from 11 to 36. An object without a
    // default, such as LDP02, gives 0.
    EXPECT_EQ(meter(classic({}, "B39")).parameters().getDefaultProfileSize("EVT01"), 11);
    EXPECT_EQ(meter(classic({}, "B40")).parameters().getDefaultProfileSize("EVT01"), 36);
    EXPECT_EQ(helper().parameters().getDefaultProfileSize("STV01"), 17);
    EXPECT_EQ(helper().parameters().getDefaultProfileSize("LDP01"), 1966);
    EXPECT_EQ(helper().parameters().getDefaultProfileSize("LDP02"), 0);
    setNumber("CFG01.ExtensionBoard.0", 3);
    EXPECT_EQ(helper().parameters().getExtensionBoard(), 3);
    EXPECT_EQ(DD_Parameters::getInstantaneousGroupList(), "IVV,IVC,IVF,IVQ,IVA,IVP,IPQ");
    // The pair family's list has no IVP, and the argument decides whether GDO is included.
    EXPECT_EQ(meter(pair({}, "H03")).parameters().getInstantaneousGroupListExt(true),
              "IVV,IVC,IVF,IVQ,IVA,IPQ,LAV,THD,IMV");
    EXPECT_EQ(helper().parameters().getInstantaneousGroupListExt(false), "IVV,IVC,IVF,IVQ,IVA,IPQ,LAV,THD,GDO,IMV");

    // Gross or net losses: only the pair family with losses reads them.
    meter(pair({{7, 'L'}}));
    setNumber("MMS01.BruttoNettoACTPCA.0", 1);
    EXPECT_FALSE(helper().parameters().isBruttoNettoACTPCAZero());
    EXPECT_TRUE(helper().parameters().isBruttoNettoACTNCAZero());
    EXPECT_TRUE(helper().parameters().isBruttoNettoREAPCRZero());
    EXPECT_TRUE(helper().parameters().isBruttoNettoREANCRZero());
    // BruttoNettoACTPCA still holds 1. A meter without losses counts it as zero all the same.
    EXPECT_TRUE(meter(pair()).parameters().isBruttoNettoACTPCAZero());
    EXPECT_TRUE(meter(classic()).parameters().isBruttoNettoACTPCAZero());
}

TEST_F(MeterSettingsTest, EnergyFactor)
{
    struct Case {
        const char* what;
        Identity meter;
        std::int64_t maximumCurrent;
        std::int64_t factor;
    };
    // The first two rows have the same current code 14 but different factors: the variant '5' of
    // B40 is decided before the current. The last two do the same with code 6, where 'P' at 2
    // gives the classic meter the factor that otherwise goes with 15 or 20 A.
    const Case cases[] = {
        {"B40 variant 5", classic({{3, '5'}}, "B40"), 14, 13795328},
        {"15 A lies between 11 and 21", classic(), 14, 13860864},
        {"20 A", familyPQR(), 15, 13860864},
        {"10 A", familyPQR(), 6, 13795328},
        {"classic 'P' at 2", classic({{2, 'P'}}), 6, 13860864},
    };
    for (const Case& c : cases) {
        meter(c.meter);
        // Must come before the update, which works from the stored code.
        setNumber("PRV01.MaximumCurrent.0", c.maximumCurrent);
        helper().parameters().updateEnergyFactor();
        EXPECT_EQ(number("PRV01.EnergyFactor.0"), c.factor) << c.what;
    }
}

// ---- units, scalers and resolutions

TEST_F(MeterSettingsTest, UnitsFromTheQuantity)
{
    struct Unit {
        const char* text;
        int code;
    };
    // Names are matched as a whole, without prefixes: "kW" is not taken as "W" but gives 255, the
    // same as an empty text.
    for (const Unit& u : {Unit{"W", 27}, Unit{"VA", 28}, Unit{"var", 29}, Unit{"Wh", 30}, Unit{"VAh", 31},
                          Unit{"varh", 32}, Unit{"J", 25}, Unit{"m3", 13}, Unit{"kW", 255}, Unit{"", 255}})
        EXPECT_EQ(DD_Ratings::getUnitCode(u.text), u.code) << u.text;

    DD_Helper& h = meter(familyPQR());
    setText("ERT15.MeasuredQuantity1.0", "MQT01");
    // The unit follows the processing of the register's first quantity. It is only brought up to
    // date by the next call, so changing the processing alone leaves the old unit in place.
    setNumber("MQT01.Processing.0", 2);
    h.ratings().setUnitFromQuantity("ERT15");
    EXPECT_EQ(number("ERT15.Unit.0"), 32); // varh
    setNumber("MQT01.Processing.0", 1);
    h.ratings().setUnitFromQuantity("ERT15");
    EXPECT_EQ(number("ERT15.Unit.0"), 30); // Wh
    h.ratings().setUnitFromQuantity("ERT01"); // no unit part: nothing happens
}

TEST_F(MeterSettingsTest, RegisterResolutionOfThePairFamily)
{
    setText("ERT15.MeasuredQuantity1.0", "MQT01+MQT02");
    setNumber("MQT01.Processing.0", 1);
    setNumber("MQT01.Quadrants.0", 6);
    setNumber("MQT02.Processing.0", 2);
    // Each group gets its own scaler, -1 to -5, so the scaler found in the register tells which
    // group was chosen.
    for (int group = 1; group <= 5; ++group)
        setNumber(("ERC01.ScalerGroup" + std::to_string(group) + ".0").c_str(), -group);
    setNumber("ERC01.ResolutionGroup1.0", 0x11);
    // One byte holds both digit counts: the low half is the digits before the point, the high half
    // those after it. 0x23 gives 3 and 2.
    setNumber("ERC01.ResolutionGroup2.0", 0x23);
    setNumber("ERC01.ResolutionGroup3.0", 0x33);
    setNumber("ERC01.ResolutionGroup4.0", 0x44);

    // The first quantity of the pair: exported active energy, group 2.
    DD_Helper& h = meter(pair({}, "H01"));
    h.ratings().applyRegisterResolution("ERT15", false);
    EXPECT_EQ(number("ERT15.PrepointDigits.0"), 3);
    EXPECT_EQ(number("ERT15.PostpointDigits.0"), 2);
    EXPECT_EQ(number("ERT15.Scaler.0"), -2);
    // With true group 5 is taken whatever the quantity. No resolution was written for that group,
    // so only the scaler changes.
    h.ratings().applyRegisterResolution("ERT15", true);
    EXPECT_EQ(number("ERT15.Scaler.0"), -5);
    EXPECT_EQ(number("ERT15.PrepointDigits.0"), 3);

    setNumber("MQT01.Processing.0", 2);
    // Processing 2 selects group 3, whose resolution of -1 means none. The scaler is applied even
    // so.
    setNumber("ERC01.ResolutionGroup3.0", -1);
    h.ratings().applyRegisterResolution("ERT15", false);
    EXPECT_EQ(number("ERT15.Scaler.0"), -3);
    EXPECT_EQ(number("ERT15.PrepointDigits.0"), 3); // no resolution: the digits stay

    // Before H01 the old settings, one digit moved for other quantities.
    setNumber("MQT01.Processing.0", 4);
    setNumber("ERC01.PrePointCumNormalMode.0", 6);
    setNumber("ERC01.PostPointCumNormalMode.0", 2);
    setNumber("ERC01.Scaler.0", -1);
    // The stored 6 and 2 become 5 and 3: one digit moves across the point and the total of 8
    // stays.
    meter(pair({}, "H00")).ratings().applyRegisterResolution("ERT15", false);
    EXPECT_EQ(number("ERT15.PrepointDigits.0"), 5);
    EXPECT_EQ(number("ERT15.PostpointDigits.0"), 3);
    EXPECT_EQ(number("ERT15.Scaler.0"), -1);

    // Other families keep their registers.
    setNumber("MQT01.Processing.0", 1);
    meter(familyPQR()).ratings().applyRegisterResolution("ERT15", false);
    EXPECT_EQ(number("ERT15.PrepointDigits.0"), 5);
}

TEST_F(MeterSettingsTest, ScalersAndPrimaryValueTexts)
{
    DD_Helper& h = meter(classic());
    EXPECT_FALSE(h.ratings().isMeasurementScalerOne());
    setNumber("PRV01.MeasurementScaler.0", 1);
    EXPECT_TRUE(h.ratings().isMeasurementScalerOne());
    setNumber("ERC01.ScaleFactor.0", 10);
    EXPECT_TRUE(h.ratings().isScaleFactorNotOne());
    setNumber("ERC01.ScaleFactor.0", 1);
    EXPECT_FALSE(h.ratings().isScaleFactorNotOne());
    // The stored factor of 10 is set back to show that the pair family ignores it.
    setNumber("ERC01.ScaleFactor.0", 10);
    EXPECT_FALSE(meter(pair()).ratings().isScaleFactorNotOne());

    setNumber("DMT01.PrimaryValue.0", 98304); // 1.5
    EXPECT_EQ(helper().ratings().getPrimaryValueText("DMT01", false), "1.500");
    loadProgramStrings();
    // With true the label from the program strings is put before the value; the bare number above
    // needs no strings.
    EXPECT_EQ(helper().ratings().getPrimaryValueText("DMT01", true), "Threshold 1.500");
    // An object without a primary value and a name that does not exist are treated alike: the text
    // is empty, without a lone label.
    EXPECT_EQ(helper().ratings().getPrimaryValueText("ERT01", true), "");
    EXPECT_EQ(helper().ratings().getPrimaryValueText("NOPE1", true), "");
}

} // namespace
