/*
 * Exercises ConfigurationModel through the values the fixture holds: a test sets designation and
 * firmware with meter(), writes raw fields with setNumber(), calls the model and reads the fields
 * back by path. ConfigurationModelTest builds the model, and three parameterized fixtures derived
 * from it feed tables of cases for derivation, memory layout and meter constants. Fields outlive a
 * model, so a test can change them under a living model or build a second one over the same data.
 * The tree tests read the host's counters to see how often a change resets, prepares and
 * refreshes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModel.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "viewmodelcat/resourcemodelbased/configuration/tests/ConfigurationTestFixture.h"

namespace {

// These are the objects handed to the model as references. CSC02, PFR01, PFR02, BAB01 and SAL01
// are not among them, although tests below expect the model to write them, so it reaches those by
// another route than this list.
constexpr const char* kObjects = "CFG01!PRV01!EVL01!STV01!LDP01!LDP03!CLK01!MMS01!DMM01";

// Classic designations: 2 network, 3 connection, 4 class, 5 reactive "C",
// 6 demand "P", 7 control, 8 stored values, 9 control table, 11
// instantaneous values, 12 power factor, 14..17 extension board, 19
// display, 20..21 communication board.
constexpr const char* kDirect = "BxM31CPTSCMDO00000000 T0s";
constexpr const char* kTransformer = "BxM41CPTSCMDO00000000 T0s";

class ConfigurationModelTest : public ConfigurationTest {
protected:
    // A call builds a new model over the same dd and root, and the caller owns it. The reference
    // check is an EXPECT because gtest's fatal ASSERT macros cannot be used in a function that
    // returns a value.
    std::unique_ptr<ConfigurationModel> model(const char* spec = "TITLE=Configuration")
    {
        ModelInfo info(dd.get());
        EXPECT_TRUE(info.setReferences(kObjects, false, false));
        return std::make_unique<ConfigurationModel>(info, spec, root.get());
    }
};

TEST_F(ConfigurationModelTest, EditModeFollowsTheTypeKeywordInAnyCase)
{
    meter(kDirect, "B21");
    // Without a TYPE keyword the mode is 1; READONLY gives 0 and PARATREE gives 2.
    EXPECT_EQ(model()->getEditMode(), 1);
    EXPECT_EQ(model("TITLE=C|TYPE=readOnly")->getEditMode(), 0);
    EXPECT_EQ(model("TITLE=C|TYPE=PARATREE")->getEditMode(), 2);
    // This model is never prepared, so the fields checked below must already be bound when the
    // constructor returns.
    const auto bound = model();
    EXPECT_NE(bound->num(ConfigurationModel::Class), nullptr);
    EXPECT_NE(bound->num(ConfigurationModel::LoadProfile2Start), nullptr);
    EXPECT_NE(bound->text(ConfigurationModel::StartCurrentStr), nullptr);
    EXPECT_EQ(bound->viewTypeCode(), 330);
}

// The version and designation go in, and the other members are expected after prepare(true). At
// position 3 the digits 3, 4 and 5 give connection types 0, 1 and 2; at 4 the characters 1, H, A
// and C give accuracy 1, 3, 4 and 6; at 2 the letter M gives network 0 and F gives 1. The B21 row
// expects no start current text and mode -1, while the rows from B25 on expect a text and mode 0
// or 1.
struct DerivationCase {
    const char* version;
    const char* designation;
    int connectionType;
    int accuracy;
    int control;
    int networkType;
    const char* startCurrentText;
    int startCurrentMode;
};

class DerivationTest : public ConfigurationModelTest, public ::testing::WithParamInterface<DerivationCase> {};

TEST_P(DerivationTest, PrepareDerivesThePartsFromTheDesignation)
{
    const DerivationCase& c = GetParam();
    meter(c.designation, c.version);
    // Basic current and voltage range are inputs of the start current, so both are pinned to 0;
    // another value could change the expected text and mode.
    setNumber("CFG01.BasicCurrent.0", 0);
    setNumber("CFG01.NominalVoltageRange.0", 0);
    const auto m = model();
    // The flag has to be true for the last row: its designation has 0 at position 7, which this
    // call turns into T, and so the control ends as 2 just as in the B21 row.
    m->prepare(true);
    EXPECT_EQ(valueOf("CFG01.ConnectionType.0"), c.connectionType);
    EXPECT_EQ(valueOf("CFG01.Class.0"), c.accuracy);
    EXPECT_EQ(valueOf("CFG01.Control.0"), c.control);
    EXPECT_EQ(valueOf("CFG01.NetworkType.0"), c.networkType);
    EXPECT_EQ(valueOf("CFG01.Measurement.0"), 1);
    EXPECT_EQ(valueOf("CFG01.Registration.0"), 1);
    EXPECT_EQ(valueOf("CFG01.PowerFactor.0"), 1);
    // The number is the letter's character code times 100 plus the digits, and version + 1 steps
    // over the letter. B21 gives 66 x 100 + 21 = 6621.
    EXPECT_EQ(valueOf("CFG01.SoftwareVersionAsNumber.0"), 'B' * 100 + std::stoi(c.version + 1));
    EXPECT_EQ(text("CFG01.StartCurrentStr.0")->getValue(), c.startCurrentText);
    EXPECT_EQ(m->getStartCurrentMode(), c.startCurrentMode);
    // Without primary values the ratios are 1.0 in 16.16.
    if (c.connectionType == 0)
        EXPECT_EQ(valueOf("PRV01.VoltageRatio.0"), 0x10000);
}

INSTANTIATE_TEST_SUITE_P(
    ClassicFirmware, DerivationTest,
    ::testing::Values(DerivationCase{"B21", kDirect, 0, 1, 2, 0, "", -1},
                      DerivationCase{"B25", "BxF3ACPISCMDO00000000 T0s", 0, 4, 1, 1, "0.0", 0},
                      DerivationCase{"B33", "BxM4HCPXSCMDO00000000 T0s", 1, 3, 3, 0, "1.0", 1},
                      DerivationCase{"B40", "BxM5CCP0SCMDO00000000 T0s", 2, 6, 2, 0, "5", 0}));

TEST_F(ConfigurationModelTest, StartCurrentTablesAndTheRawValue)
{
    meter(kDirect, "B25");
    const auto m = model();
    // Writes the two inputs and returns the results for true and for false, in that order. The
    // model reads the fields at the time of the call, so one model serves all the pairs. The
    // doubles are compared exactly, without a tolerance.
    const auto standardAndDefault = [&](int basic, int accuracy) {
        setNumber("CFG01.BasicCurrent.0", basic);
        setNumber("CFG01.Class.0", accuracy);
        return std::pair(m->getStandardStartCurrent(true), m->getStandardStartCurrent(false));
    };
    EXPECT_EQ(standardAndDefault(4, 2), std::pair(25.0, 0.0));
    EXPECT_EQ(standardAndDefault(0, 0), std::pair(1.0, 1.0));
    EXPECT_EQ(standardAndDefault(9, 4), std::pair(1.0, 0.3));
    // Basic current 11 and class 7 have no start current, and both results are then 0.0 instead of
    // an error.
    EXPECT_EQ(standardAndDefault(11, 0), std::pair(0.0, 0.0));
    EXPECT_EQ(standardAndDefault(0, 7), std::pair(0.0, 0.0));

    // 1 mA at 58 V: 1 x 0.7 x 58 / 1000 x 17179869 / 3600, rounded.
    setNumber("CFG01.BasicCurrent.0", 0);
    setNumber("CFG01.Class.0", 0);
    setNumber("CFG01.NominalVoltageRange.0", 0);
    // With mode 1 the text becomes the table value for basic current 0 and class 0, which is 1.0.
    // The raw value follows from it: 0.0406 x 4772.186 is about 193.75, stored as 194.
    m->setStartCurrentMode(1);
    m->applyStartCurrent(false);
    EXPECT_EQ(valueOf("CFG01.StartCurrent.0"), 194);
    EXPECT_EQ(text("CFG01.StartCurrentStr.0")->getValue(), "1.0");

    // A three-wire meter counts three times as much.
    meter("BxF31CPTSCMDO00000000 T0s", "B25");
    // The same model must notice the new designation, so the network letter F is looked up again
    // here and not kept from construction.
    m->applyStartCurrent(false);
    // The factor 3 has to be applied before rounding: 193.75 x 3 = 581.25 gives 581, while 3 x 194
    // would give 582.
    EXPECT_EQ(valueOf("CFG01.StartCurrent.0"), 581);
}

TEST_F(ConfigurationModelTest, ARawStartCurrentGivesItsTextBack)
{
    meter(kDirect, "B25");
    setNumber("CFG01.BasicCurrent.0", 0);
    setNumber("CFG01.NominalVoltageRange.0", 0);
    // This is the conversion run backwards: one mA is worth about 193.75, so 194 comes back as
    // 1.001 and is shown with one decimal as 1.0.
    setNumber("CFG01.StartCurrent.0", 194);
    const auto m = model();
    m->prepare(false);
    EXPECT_EQ(text("CFG01.StartCurrentStr.0")->getValue(), "1.0");
    EXPECT_EQ(m->getStartCurrentMode(), 0) << "class 1 expects 2 mA";
    // Prepare fills in the text but must leave the stored raw value as it was, even with mode 0.
    EXPECT_EQ(valueOf("CFG01.StartCurrent.0"), 194);
}

TEST_F(ConfigurationModelTest, DesignationControlZeroBecomesTimeOfUseOnlyAfterLoading)
{
    meter("BxM31CP0SxMDO00000000 T0s", "B21");
    const auto m = model();
    m->prepare(false);
    EXPECT_EQ(text("CFG01.MeterConfiguration.0")->getValue(), "BxM31CP0SxMDO00000000 T0s");
    // Two characters change in this step: 0 at position 7 becomes T, and x at position 9, the
    // control table, becomes C. With false, as above, the text stays untouched.
    m->prepare(true);
    EXPECT_EQ(text("CFG01.MeterConfiguration.0")->getValue(), "BxM31CPTSCMDO00000000 T0s");
    const auto readOnly = model("TYPE=READONLY");
    // The first model has already rewritten the shared field, so the old text is put back before
    // the read-only model is tried. Its edit mode 0 is what keeps prepare(true) from changing the
    // designation.
    text("CFG01.MeterConfiguration.0")->setValue("BxM31CP0SxMDO00000000 T0s");
    readOnly->prepare(true);
    EXPECT_EQ(text("CFG01.MeterConfiguration.0")->getValue(), "BxM31CP0SxMDO00000000 T0s");
}

TEST_F(ConfigurationModelTest, AMeterLoadedWithStreetLightingGetsItsScheduler)
{
    // The feature depends on the case of the letter: L switches the scheduler on, while l counts
    // as absent.
    for (const char letter : {'l', 'L'}) {
        SCOPED_TRACE(letter);
        // The designation has 25 characters, so the 12 zeros bring it to 37 and make 36 the last
        // valid index for the write below.
        std::string designation = std::string(kDirect) + "000000000000";
        designation[36] = letter;
        meter(designation, "B33");
        // The state is cleared in both passes so that a 1 can come from this prepare and not from
        // an earlier value.
        setNumber("CSC02.State.0", 0);
        model()->prepare(true);
        EXPECT_EQ(valueOf("CSC02.State.0"), letter == 'L' ? 1 : 0);
    }
}

TEST_F(ConfigurationModelTest, PowerFactorRegistersFollowTheFeature)
{
    // The x at position 12 stands for no power factor. Both registers must then get the same fixed
    // name, and the first one an empty id text.
    meter("BxM31CPTSCMDx00000000 T0s", "B21");
    model()->writePowerFactorRegisterDefaults();
    EXPECT_EQ(text("PFR01.DynamicName.0")->getValue(), "00007F000000");
    EXPECT_EQ(text("PFR02.DynamicName.0")->getValue(), "00007F000000");
    EXPECT_EQ(text("PFR01.IdString.0")->getValue(), "");
    // With O at position 12 the same call has to fill the registers again, so the feature can be
    // turned on after it was off.
    meter(kDirect, "B21");
    model()->writePowerFactorRegisterDefaults();
    EXPECT_EQ(text("PFR01.DynamicName.0")->getValue(), "01010D0000FF");
    EXPECT_EQ(text("PFR02.IdString.0")->getValue(), "1-1: 13.5.0");
}

// Start addresses go in as bytes and the expected results are page counts. The count of an area
// comes from the distance to the area that follows it, so one moved address can change two counts.
// Areas that are out of order make valid false.
struct LayoutCase {
    const char* version;
    std::int64_t eventLog, storedValues, loadProfile, loadProfile2;
    std::int64_t eventPages, storedPages, profilePages, profile2Pages;
    bool valid;
};

class LayoutTest : public ConfigurationModelTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, PagesFollowTheStartAddresses)
{
    const LayoutCase& c = GetParam();
    meter(kDirect, c.version);
    setNumber("EVL01.MemoryStartAddress.0", c.eventLog);
    setNumber("STV01.MemoryStartAddress.0", c.storedValues);
    setNumber("LDP01.MemoryStartAddress.0", c.loadProfile);
    setNumber("LDP03.MemoryStartAddress.0", c.loadProfile2);
    // 99 is a marker that no address leads to. It survives in the B10 row, where load profile 2 is
    // not touched, while B25 and B30 must replace it with 0.
    setNumber("LDP03.Pages.0", 99);
    const auto m = model();
    m->updateMemoryLayout();
    EXPECT_EQ(valueOf("EVL01.Pages.0"), c.eventPages);
    EXPECT_EQ(valueOf("STV01.Pages.0"), c.storedPages);
    EXPECT_EQ(valueOf("LDP01.Pages.0"), c.profilePages);
    EXPECT_EQ(valueOf("LDP03.Pages.0"), c.profile2Pages);
    EXPECT_EQ(m->isMemoryLayoutValid(), c.valid);
    // The check goes one way. A broken layout must fail the rules, but a valid one need not pass
    // them here, because the rules also look at values such as the meter constant, which this test
    // leaves alone.
    if (!c.valid)
        EXPECT_FALSE(m->checkRules());
}

// Page 516 at 254 bytes a page is byte 131064. With the load profile 12 pages further on, the
// event log gets 12 pages, and with load profile 2 at 6467 pages further on, the load profile gets
// 6467 - 12 = 6455.
constexpr std::int64_t kB33Event = 516 * 254;

// The B25 addresses are multiples of 255: 2805 is 11 x 255, and 7650 - 2805 is 19 x 255. B31 and
// B33 share the same addresses, yet stored values get 155 pages against 11 and load profile 2 gets
// 920 against 1024, so the limits depend on the firmware. In the last row the load profile starts
// below the stored values, and their count is held at 0 instead of turning negative.
INSTANTIATE_TEST_SUITE_P(
    Vectors, LayoutTest,
    ::testing::Values(
        // Older firmware: fixed counts whatever the addresses; load profile 2 untouched.
        LayoutCase{"B10", 5, 6, 7, 8, 11, 17, 1966, 99, true},
        LayoutCase{"B25", 0, 2805, 7650, 0, 11, 19, 1850, 0, true},
        LayoutCase{"B33", kB33Event, 0, kB33Event + 12 * 254, kB33Event + 6467 * 254, 12, 11, 6455, 1024, true},
        LayoutCase{"B31", kB33Event, 0, kB33Event + 12 * 254, kB33Event + 6467 * 254, 12, 155, 6455, 920, true},
        LayoutCase{"B30", 300 * 254, 0, 310 * 254, 0, 10, 43, 3647, 0, true},
        // An event log below the reserved pages, and addresses out of order.
        LayoutCase{"B33", 100 * 254, 0, 112 * 254, 200 * 254, 12, 0, 88, 7402, false},
        LayoutCase{"B25", 0, 7650, 2805, 0, 30, 0, 1850, 0, false}));

// range, basic, maximum and pulse are the raw codes written to the fields, not volts, amperes or
// milliseconds. The expected text lists the allowed constants in rising order with a bar between
// them, and an empty text means that none is allowed.
struct ConstantsCase {
    const char* version;
    char connection;
    bool classic;
    int range, basic, maximum, pulse;
    const char* expected;
};

class ConstantsTest : public ConfigurationModelTest, public ::testing::WithParamInterface<ConstantsCase> {};

TEST_P(ConstantsTest, AllowedMeterConstants)
{
    const ConstantsCase& c = GetParam();
    // The two texts differ in the family letter alone, which is enough to change the result:
    // connection 3 with range 9 and maximum 9 allows 750 for B and nothing for I.
    std::string designation = c.classic ? "BxM01CPTSCMDO00000000 T0s" : "IxM01CPTSCMDO00000000 T0s";
    // The 0 at position 3 is a gap to be filled by the row's connection digit.
    designation[3] = c.connection;
    meter(designation, c.version);
    setNumber("CFG01.NominalVoltageRange.0", c.range);
    setNumber("CFG01.BasicCurrent.0", c.basic);
    setNumber("PRV01.MaximumCurrent.0", c.maximum);
    setNumber("CFG01.LEDPulseLength.0", c.pulse);
    EXPECT_EQ(model()->getAllowedMeterConstants(), c.expected);
}

// Pulse code 1 can cut the upper end of a list: connection 5 with range 5 and maximum 2 allows up
// to 50000 with code 0 but stops at 20000 with code 1. For connection 4 the firmware decides which
// field leads. B23 goes by the maximum current, while B20 goes by the basic current and still
// looks at the maximum for some codes: basic 3 in range 1 gives different lists for maximum 1, 2
// and 5.
INSTANTIATE_TEST_SUITE_P(
    Rows, ConstantsTest,
    ::testing::Values(
        // Rogowski coil
        ConstantsCase{"B23", '5', true, 2, 0, 1, 0, "10000|20000|40000|50000"},
        ConstantsCase{"B23", '5', true, 5, 0, 2, 0, "10000|20000|40000|50000"},
        ConstantsCase{"B23", '5', true, 5, 0, 2, 1, "10000|20000"},
        ConstantsCase{"B23", '5', true, 6, 0, 3, 0, "5000|10000|20000|40000"},
        ConstantsCase{"B23", '5', true, 7, 0, 4, 1, "5000|10000"},
        ConstantsCase{"B23", '5', true, 8, 0, 5, 0, "2000|5000|10000"},
        ConstantsCase{"B23", '5', false, 8, 0, 6, 0, "5000|10000"},
        ConstantsCase{"B23", '5', true, 2, 0, 9, 1, "1000|2000|5000|10000|20000|40000|50000"},
        ConstantsCase{"B23", '5', true, 2, 0, 65535, 1, "1000|2000|5000|10000|20000|40000|50000"},
        ConstantsCase{"B23", '5', true, 2, 0, 14, 0, "5000|10000"},
        ConstantsCase{"B23", '5', true, 2, 0, 15, 0, "1000|2000|5000"},
        ConstantsCase{"B23", '5', true, 1, 0, 1, 0, ""},
        ConstantsCase{"B23", '5', true, 2, 0, 0, 0, ""},
        // Transformer operated, B21 on
        ConstantsCase{"B23", '4', true, 0, 0, 1, 0, "40000|50000|100000|200000"},
        ConstantsCase{"B23", '4', true, 0, 0, 1, 1, "40000|50000|100000"},
        ConstantsCase{"B23", '4', true, 3, 0, 2, 0, "20000|40000|50000|100000"},
        ConstantsCase{"B23", '4', true, 0, 0, 3, 0, "20000|40000|50000|100000"},
        ConstantsCase{"B23", '4', true, 0, 0, 4, 0, "10000|20000|40000|50000"},
        ConstantsCase{"B23", '4', true, 0, 0, 5, 1, "10000|20000"},
        ConstantsCase{"B23", '4', true, 0, 0, 6, 0, "5000|10000|20000"},
        ConstantsCase{"B23", '4', true, 0, 0, 14, 0, "5000|10000|20000"},
        ConstantsCase{"B23", '4', true, 0, 0, 15, 0, "2000|5000|10000"},
        ConstantsCase{"B23", '4', true, 1, 0, 1, 0, "20000|40000|50000|100000"},
        ConstantsCase{"B23", '4', true, 4, 0, 2, 0, "20000|40000|50000"},
        ConstantsCase{"B23", '4', true, 1, 0, 3, 0, "10000|20000|40000|50000"},
        ConstantsCase{"B23", '4', true, 1, 0, 4, 0, "10000|20000|40000"},
        ConstantsCase{"B23", '4', true, 1, 0, 5, 0, "5000|10000|20000"},
        ConstantsCase{"B23", '4', true, 1, 0, 6, 0, "5000|10000"},
        ConstantsCase{"B23", '4', true, 1, 0, 14, 0, "2000|5000|10000"},
        ConstantsCase{"B23", '4', true, 1, 0, 15, 0, "1000|2000|5000"},
        ConstantsCase{"B23", '4', true, 2, 0, 1, 0, "10000|20000|40000|50000"},
        ConstantsCase{"B23", '4', true, 2, 0, 2, 1, "10000|20000"},
        ConstantsCase{"B23", '4', true, 5, 0, 3, 0, "5000|10000|20000|40000"},
        ConstantsCase{"B23", '4', true, 6, 0, 4, 0, "5000|10000|20000"},
        ConstantsCase{"B23", '4', true, 7, 0, 5, 0, "2000|5000|10000"},
        ConstantsCase{"B23", '4', true, 8, 0, 6, 0, "2000|5000|10000"},
        ConstantsCase{"B23", '4', true, 2, 0, 14, 1, "1000|2000"},
        ConstantsCase{"B23", '4', true, 2, 0, 15, 0, "1000|2000|5000"},
        ConstantsCase{"B23", '4', true, 2, 0, 10, 0, "1000|2000|5000|10000|20000|40000|50000"},
        ConstantsCase{"B23", '4', true, 9, 0, 5, 0, "7500"},
        ConstantsCase{"B23", '4', true, 9, 0, 6, 0, "7500"},
        ConstantsCase{"B23", '4', true, 9, 0, 13, 0, "1000|2000|5000|10000|20000|40000|50000"},
        ConstantsCase{"B23", '4', true, 9, 0, 1, 0, ""},
        ConstantsCase{"B21", '4', false, 8, 0, 1, 0, ""},
        // Transformer operated, before B21: by basic current
        ConstantsCase{"B20", '4', true, 0, 0, 1, 0, "20000|40000|50000|100000|200000"},
        ConstantsCase{"B20", '4', true, 3, 9, 1, 1, "20000|40000|50000|100000"},
        ConstantsCase{"B20", '4', true, 0, 1, 1, 0, "10000|20000|40000|50000|100000"},
        ConstantsCase{"B20", '4', true, 0, 2, 1, 0, "5000|10000|20000|40000|50000"},
        ConstantsCase{"B20", '4', true, 0, 3, 1, 1, "10000|20000|40000"},
        ConstantsCase{"B20", '4', true, 0, 10, 14, 0, "5000|10000|20000"},
        ConstantsCase{"B20", '4', true, 0, 10, 1, 0, "2000|5000|10000"},
        ConstantsCase{"B20", '4', true, 1, 0, 1, 0, "20000|40000|50000|100000"},
        ConstantsCase{"B20", '4', true, 1, 1, 1, 1, "10000|20000|40000"},
        ConstantsCase{"B20", '4', true, 4, 2, 1, 0, "5000|10000|20000"},
        ConstantsCase{"B20", '4', true, 1, 3, 1, 0, "20000|40000|50000|100000"},
        ConstantsCase{"B20", '4', true, 1, 3, 2, 0, "20000|40000|50000"},
        ConstantsCase{"B20", '4', true, 1, 3, 5, 0, "5000|10000|20000"},
        ConstantsCase{"B20", '4', true, 1, 10, 14, 0, "2000|5000|10000"},
        ConstantsCase{"B20", '4', true, 1, 10, 1, 1, "1000|2000|5000"},
        ConstantsCase{"B20", '4', true, 2, 0, 1, 0, "10000|20000|40000|50000"},
        ConstantsCase{"B20", '4', true, 2, 1, 1, 0, "5000|10000|20000|40000"},
        ConstantsCase{"B20", '4', true, 2, 2, 1, 0, "2000|5000|10000"},
        ConstantsCase{"B20", '4', true, 2, 3, 1, 0, "10000|20000|40000|50000"},
        ConstantsCase{"B20", '4', true, 2, 3, 2, 1, "10000|20000"},
        ConstantsCase{"B20", '4', true, 2, 3, 5, 0, "2000|5000|10000"},
        ConstantsCase{"B20", '4', true, 2, 10, 1, 0, "1000|2000|5000|10000"},
        ConstantsCase{"B20", '4', true, 2, 4, 1, 0, ""},
        ConstantsCase{"B20", '4', true, 9, 0, 1, 0, ""},
        // Direct connected
        ConstantsCase{"B23", '3', true, 0, 0, 7, 0, "1000|2000|5000"},
        ConstantsCase{"B23", '3', true, 3, 0, 8, 1, "1000|2000"},
        ConstantsCase{"B23", '3', true, 0, 0, 9, 0, "500|1000|2000"},
        ConstantsCase{"B23", '3', true, 0, 0, 10, 0, "500|1000|2000"},
        ConstantsCase{"B23", '3', true, 0, 0, 11, 0, "500|1000|2000"},
        ConstantsCase{"B23", '3', true, 1, 0, 7, 0, "1000|2000"},
        ConstantsCase{"B23", '3', true, 4, 0, 8, 0, "500|1000|2000"},
        ConstantsCase{"B23", '3', true, 1, 0, 9, 1, "500|1000"},
        ConstantsCase{"B23", '3', true, 1, 0, 10, 0, "500|1000"},
        ConstantsCase{"B23", '3', true, 1, 0, 11, 0, "500|1000"},
        ConstantsCase{"B23", '3', true, 2, 0, 7, 0, "500|1000|2000"},
        ConstantsCase{"B23", '3', true, 5, 0, 8, 0, "500|1000"},
        ConstantsCase{"B23", '3', true, 6, 0, 9, 1, "500"},
        ConstantsCase{"B23", '3', true, 7, 0, 10, 0, "500|1000"},
        ConstantsCase{"B23", '3', true, 2, 0, 11, 0, "500"},
        ConstantsCase{"B23", '3', true, 9, 0, 9, 0, "750"},
        ConstantsCase{"B23", '3', false, 9, 0, 9, 0, ""},
        ConstantsCase{"B23", '3', true, 0, 0, 12, 0, ""},
        // Older variants
        ConstantsCase{"B23", '2', true, 0, 0, 7, 0, ""},
        ConstantsCase{"B23", '1', true, 0, 0, 11, 0, "500|1000|2000|5000"},
        ConstantsCase{"B23", '1', true, 0, 0, 7, 0, "500|1000|2000|5000|10000"},
        ConstantsCase{"B23", '6', true, 0, 0, 7, 0, ""}));

TEST_F(ConfigurationModelTest, CheckRulesNeedAnAllowedMeterConstant)
{
    meter("BxM41CPTSCMDO00000000 T0s", "B23");
    // Range 0 and maximum 4 on connection 4 allow 10000, 20000, 40000 and 50000, so 10000 passes
    // below and 1000 does not.
    setNumber("CFG01.NominalVoltageRange.0", 0);
    setNumber("PRV01.MaximumCurrent.0", 4);
    setNumber("CFG01.ActivePulseNbr.0", 10000);
    const auto m = model();
    EXPECT_TRUE(m->checkRules());
    setNumber("CFG01.ActivePulseNbr.0", 1000);
    EXPECT_FALSE(m->checkRules());
    setNumber("CFG01.ActivePulseNbr.0", 10000);
    // The input flag blocks the rules by itself while the constant is an allowed one. It is set
    // back afterwards so that the next failure can only come from the empty list.
    m->setInputValid(false);
    EXPECT_FALSE(m->checkRules());
    m->setInputValid(true);
    setNumber("PRV01.MaximumCurrent.0", 0);
    EXPECT_FALSE(m->checkRules()) << "an empty list allows nothing";

    meter("BxF31CPTSCMDO00000000 T0s", "B23");
    // Maximum 7 on connection 3 allows 1000, and class 4 passes for the same values once the
    // network letter is M. That leaves the pairing of network F with direct connection as the
    // reason for the failure.
    setNumber("PRV01.MaximumCurrent.0", 7);
    setNumber("CFG01.ActivePulseNbr.0", 1000);
    setNumber("CFG01.Class.0", 4);
    EXPECT_FALSE(m->checkRules()) << "a direct three-wire meter";
    meter(kDirect, "B23");
    EXPECT_TRUE(m->checkRules());
    // The rule reads the class field and not the designation, which has 1 at position 4
    // throughout: field value 4 passes and 3 fails.
    setNumber("CFG01.Class.0", 3);
    EXPECT_FALSE(m->checkRules());
}

TEST_F(ConfigurationModelTest, OneConfigurationChangeResetsPreparesAndRefreshesOnce)
{
    meter(kDirect, "B21");
    const auto m = model();
    root->setConfigurationModel(m.get());
    m->prepare(false);
    // Opening the change drops the prepared state, and refreshTreeAfterChange() closes it. The
    // write in between must not start a round of its own, so the host counts a single reset,
    // prepare, refresh and wait.
    m->beginConfigurationChange();
    EXPECT_FALSE(m->isPrepared());
    setNumber("CFG01.ActivePulseNbr.0", 2000);
    m->refreshTreeAfterChange();
    EXPECT_TRUE(m->isPrepared());
    EXPECT_EQ(host.resets, 1);
    EXPECT_EQ(host.prepares, 1);
    EXPECT_EQ(host.refreshes, 1);
    EXPECT_EQ(host.modified, 1);
    EXPECT_EQ(host.waits, 1);
}

TEST_F(ConfigurationModelTest, ArticleDefinitionRewritesTheDesignationAndPostsTheTreeUpdate)
{
    // Communication board at 20 and 21, short messages at 22, load profile "7" at 17.
    meter("BxM31CPTSCMDO00007" "00T0S", "B21");
    setNumber("CFG01.ShortMessageSystem.0", 1);
    const auto m = model();
    root->setConfigurationModel(m.get());
    // The model reacts to this write by itself, with no call from the test. Article 3 turns T at
    // position 20 into R and S at position 22 into s, and clears the short message field.
    setNumber("DMM01.ArticleDefinition.0", 3);
    EXPECT_EQ(text("CFG01.MeterConfiguration.0")->getValue(), "BxM31CPTSCMDO0000700R0s");
    EXPECT_EQ(valueOf("CFG01.ElectricalInterface.0"), 1);
    EXPECT_EQ(valueOf("CFG01.ShortMessageSystem.0"), 0);
    // Nothing of the tree runs inside the notification.
    EXPECT_EQ(host.prepares, 0);
    EXPECT_EQ(host.refreshes, 0);
    setNumber("DMM01.ArticleDefinition.0", 1);
    EXPECT_EQ(text("CFG01.MeterConfiguration.0")->getValue(), "BxM31CPTSCMDO0000700T0s");
    // The second change finds an update already waiting and adds no other. The work runs when the
    // test asks for it, and unlike an opened configuration change it causes no reset.
    EXPECT_EQ(runPostedConfigurationWork(), 1) << "one update for both changes";
    EXPECT_EQ(host.prepares, 1);
    EXPECT_EQ(host.refreshes, 1);
    EXPECT_EQ(host.resets, 0);
}

TEST_F(ConfigurationModelTest, ArticleChangeDuringAMeterRunWaitsForItsEnd)
{
    meter("BxM31CPTSCMDO00007" "00T0S", "B21");
    const auto m = model();
    // The hold is reached through free functions and is not tied to this model, so endRun() has to
    // be called in any case. The check in between is an EXPECT for that reason: it lets the test
    // go on to endRun() when it fails.
    modelRunHold::beginRun();
    setNumber("DMM01.ArticleDefinition.0", 3);
    EXPECT_EQ(text("CFG01.MeterConfiguration.0")->getValue(), "BxM31CPTSCMDO0000700T0S");
    modelRunHold::endRun();
    EXPECT_EQ(text("CFG01.MeterConfiguration.0")->getValue(), "BxM31CPTSCMDO0000700R0s");
}

TEST_F(ConfigurationModelTest, PostedTreeUpdateOfAModelThatIsGoneDoesNothing)
{
    meter(kDirect, "B21");
    auto m = model();
    setNumber("DMM01.ArticleDefinition.0", 3);
    // The model dies while its update is still queued. The queued work is then run and counted as
    // 1, but must find that its model is gone and not touch the tree.
    m.reset();
    EXPECT_EQ(runPostedConfigurationWork(), 1);
    EXPECT_EQ(host.prepares, 0);
}

TEST_F(ConfigurationModelTest, FirmwareChangeAdaptsTheInstantaneousScaler)
{
    meter(kDirect, "B33");
    const auto m = model();
    setNumber("PRV01.InstantaneousScaler.0", -2);
    // The arguments are the new number and then the old one, without the letter. Going up from 33
    // to 40 keeps the scaler at -2, and going back down raises it to -1.
    m->applyFirmwareVersionChange(40, 33);
    EXPECT_EQ(valueOf("PRV01.InstantaneousScaler.0"), -2);
    m->applyFirmwareVersionChange(33, 40);
    EXPECT_EQ(valueOf("PRV01.InstantaneousScaler.0"), -1);
}

// Crossing generation 32 switches the parameter-change stamp and the write
// rights of access list 95; a change on one side of it leaves both.
TEST_F(ConfigurationModelTest, FirmwareChangeAcrossGeneration32SetsTheStampAndListRights)
{
    meter(kDirect, "B21");
    const auto m = model();
    struct Case {
        int newNumber;
        int oldNumber;
        const char* stamp;
        std::int64_t rights95;
    };
    // Number 32 belongs to the upper side: 31 to 32 counts as a crossing and 33 to 40 does not.
    // The rows that expect xx and 0x1234 get back the markers written before the call, which
    // proves that nothing was written.
    const Case cases[] = {
        {33, 21, "03", 0x8001},
        {21, 33, "00", 0xC000},
        {40, 33, "xx", 0x1234},
        {21, 20, "xx", 0x1234},
        {32, 31, "03", 0x8001},
        {31, 32, "00", 0xC000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.oldNumber) + " to " + std::to_string(c.newNumber));
        text("BAB01.AvoidParaChangeTimeStamp.0")->setValue("xx");
        // List 29 holds the value that list 95 must show after a crossing upwards. It has to keep
        // it itself, so it is checked again at the end.
        setNumber("SAL01.WriteAccess.0.29", 0x8001);
        setNumber("SAL01.WriteAccess.0.95", 0x1234);
        m->applyFirmwareVersionChange(c.newNumber, c.oldNumber);
        EXPECT_EQ(text("BAB01.AvoidParaChangeTimeStamp.0")->getValue(), c.stamp);
        EXPECT_EQ(valueOf("SAL01.WriteAccess.0.95"), c.rights95);
        EXPECT_EQ(valueOf("SAL01.WriteAccess.0.29"), 0x8001);
    }
}

TEST_F(ConfigurationModelTest, ValueTextAndOneLineText)
{
    meter(kDirect, "B23");
    setNumber("CFG01.NominalVoltageRange.0", 2);
    setNumber("CFG01.BasicCurrent.0", 5);
    setNumber("PRV01.MaximumCurrent.0", 9);
    setNumber("CFG01.ActivePulseNbr.0", 1000);
    setNumber("EVL01.Pages.0", 11);
    text("CFG01.StartCurrentStr.0")->setValue("40.0");
    const auto m = model();
    m->setStartCurrentMode(1);
    // The fields follow a fixed order: designation, voltage range, basic and maximum current,
    // active constant, further values, then the page count 11 and, at the end, the start current
    // text and its mode. Fields the test did not set show as 0.
    EXPECT_EQ(m->getValueString(), CString(kDirect) + "|2|5|9|1000|0|0|0|11|0|0|0|0|0|0|40.0|1");
    EXPECT_EQ(m->getOneLineText(), kDirect);
    // With B20 the text ends after the seventh value, so a reader of it cannot count on the page
    // and start current fields.
    meter(kDirect, "B20");
    EXPECT_EQ(m->getValueString(), CString(kDirect) + "|2|5|9|1000|0|0|0");
}

using ConfigurationPrintTest = ConfigurationModelTest;

TEST_F(ConfigurationPrintTest, HardwareAndSoftwareBlocksOfAClassicB33Meter)
{
    // The printed wording depends on the loaded strings, so the test stops here if they are absent
    // instead of reporting differences in the golden text.
    ASSERT_TRUE(strings.isLoaded());
    // 24 "V" CT/VT correction, 25 "G" Gregorian, 26 "S" symmetrical
    // terminals, 27 "A" magnitude adjustment, 31 "P" second load profile,
    // smart grid 32 "P", 33 "N", 34 "A", 35 "G", 36 "L".
    std::string designation = std::string(kDirect) + "000000000000";
    // The list needs its type spelled out, because a loop over nested braces cannot deduce the
    // pair type.
    for (const auto& [at, letter] : std::initializer_list<std::pair<int, char>>{{24, 'V'}, {25, 'G'}, {26, 'S'}, {27, 'A'}, {31, 'P'}, {32, 'P'},
                                     {33, 'N'}, {34, 'A'}, {35, 'G'}, {36, 'L'}})
        designation[at] = letter;
    meter(designation, "B33");
    setNumber("CFG01.NominalVoltageRange.0", 9);
    setNumber("CFG01.BasicCurrent.0", 4);
    setNumber("PRV01.MaximumCurrent.0", 9);
    setNumber("CFG01.EmbeddedCoil.0", 2);
    setNumber("CFG01.ActivePulseNbr.0", 1000);
    setNumber("CFG01.NominalVoltage.0", 230);
    setNumber("EVL01.MaxNumberOfEntries.0", 500);
    setNumber("STV01.MaxNumberOfEntries.0", 15);
    // These are the addresses of the first B33 row of the layout vectors, where they lead to 12,
    // 6455 and 1024 pages.
    setNumber("EVL01.MemoryStartAddress.0", kB33Event);
    setNumber("LDP01.MemoryStartAddress.0", kB33Event + 12 * 254);
    setNumber("LDP03.MemoryStartAddress.0", kB33Event + 6467 * 254);
    const auto m = model();
    m->prepare(true);
    expectGolden(m->printText(), "configuration_b33_hardware.txt");
    expectGolden(m->printValueText(), "configuration_b33_software.txt");
}

TEST_F(ConfigurationPrintTest, OlderFirmwareLeavesTheLaterLinesOut)
{
    ASSERT_TRUE(strings.isLoaded());
    // This designation has x at 5, 9 and 12, the places of reactive, control table and power
    // factor, and 8 at 16 within the extension board.
    meter("BxF41xETSxMDx00080000 T0s", "B20");
    setNumber("CFG01.BasicCurrent.0", 8);
    setNumber("PRV01.MaximumCurrent.0", 12);
    setNumber("CFG01.Frequency.0", 1);
    const auto m = model();
    m->prepare(true);
    expectGolden(m->printText(), "configuration_b20_hardware.txt");
    expectGolden(m->printValueText(), "configuration_b20_software.txt");
}

} // namespace
