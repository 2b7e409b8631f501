/*
 * Tests the hardware and software configuration models of one meter family, which split a coded
 * text into single values of the description and keep both in step. The fixture builds either
 * model on a meter that the test has set up, and can redirect the folder of default-value files to
 * a temporary one. Hardware tests look at designation letters, software tests at the 24-character
 * or 20-character option text, at defaults loaded when the class changes and at the rules.
 * Counters in the change host show that applying one text reaches the tree as one change.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "devicedescriptioncat/DD_DefValueHandler.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationDefaults.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModelQJ.h"
#include "viewmodelcat/resourcemodelbased/configuration/tests/ConfigurationTestFixture.h"

namespace {

// Meter configuration: 2 housing "R", 3 network, 4..7 accuracy code, 8
// display, 9 supply, 10 supply kind, 11 power-quality module.
constexpr const char* kRack = "QJRM0205ALS40000";
// A class-2 software configuration of 24 characters.
// Neither "F" nor "M" at 3: not a three-wire network.
constexpr const char* kOtherNetwork = "QJRX0205ALS40000";
// The first character is the class digit. It selects the default file, C2 here and C4 for the next
// text, and the two texts differ in nothing else, so switching between them is purely a class
// change.
constexpr const char* kClass2 = "20CPSDOLFRQIAV4HTpISnLGa";
constexpr const char* kClass4 = "40CPSDOLFRQIAV4HTpISnLGa";

class ConfigurationQJTest : public ConfigurationTest {
protected:
    // The model is returned without a call to prepare, so tests that read values straight away
    // check what construction itself writes.
    std::unique_ptr<HardwareConfigQJModel> hardware(const char* spec = "TITLE=Hardware")
    {
        ModelInfo info(dd.get());
        EXPECT_TRUE(info.setReferences("CFG01", false, false));
        return std::make_unique<HardwareConfigQJModel>(info, spec, root.get());
    }
    std::unique_ptr<SoftwareConfigQJModel> software(const char* spec = "TITLE=Software")
    {
        ModelInfo info(dd.get());
        // CLK01 is needed besides CFG01 because the calendar setting derived from the text is
        // stored there.
        EXPECT_TRUE(info.setReferences("CFG01!CLK01", false, false));
        return std::make_unique<SoftwareConfigQJModel>(info, spec, root.get());
    }
    // Points the family default-value folder at the test's own.
    std::string defaultsFolder()
    {
        const std::string folder = path("defaults");
        std::filesystem::create_directories(folder);
        // The setting ends in a slash while the returned path does not, so callers add their own
        // slash before a file name.
        setText("ZuraViv", "IDStringFilePath", (folder + "/").c_str());
        return folder;
    }
    // A default-value file of the description as it is, with a marker.
    void saveDefaults(const std::string& file, std::int64_t marker)
    {
        // The marker is stored, saved into the file and then cleared. A marker seen later can
        // therefore come from loading that file alone. If saving fails, the assertion leaves this
        // helper before the clearing line, and the test itself carries on.
        setNumber("CFG01.TestMeterConstant.0", marker);
        ASSERT_TRUE(DD_DefValueHandler(dd.get(), file.c_str(), false).save());
        setNumber("CFG01.TestMeterConstant.0", 0);
    }
};

TEST_F(ConfigurationQJTest, HardwarePartsFollowTheMeterConfiguration)
{
    meter(kRack, "H03", kClass4);
    const auto m = hardware();
    EXPECT_EQ(m->viewTypeCode(), 348);
    EXPECT_EQ(valueOf("CFG01.Case.0"), 1);
    EXPECT_EQ(valueOf("CFG01.Class.0"), 0);
    EXPECT_EQ(valueOf("CFG01.DisplayType.0"), 1);
    EXPECT_EQ(valueOf("CFG01.PowerQualityModul.0"), 1);
    EXPECT_EQ(valueOf("CFG01.AdditionalPowerType.0"), 1);
    EXPECT_EQ(valueOf("CFG01.LEDPulseLength.0"), 1);
    EXPECT_EQ(m->getOneLineText(), CString("Hardware = ") + kRack);

    // The same model object is used again: after the meter is replaced, prepare must derive the
    // parts anew, including those that now fall back to 0.
    meter("QJWM0205VNE20000", "H03", kClass4);
    m->prepare(false);
    EXPECT_EQ(valueOf("CFG01.Case.0"), 0);
    EXPECT_EQ(valueOf("CFG01.DisplayType.0"), 0);
    EXPECT_EQ(valueOf("CFG01.PowerQualityModul.0"), 2);
    EXPECT_EQ(valueOf("CFG01.AdditionalPowerType.0"), 2);
}

TEST_F(ConfigurationQJTest, HardwareOfFirmwareH00GetsNoPowerQualityModule)
{
    meter(kRack, "H00", kClass4);
    const auto m = hardware();
    // At firmware H00 the character at position 11 changes from "4" to "p" while the model is
    // being built.
    EXPECT_EQ(text("CFG01.MeterConfiguration.0")->getValue(), "QJRM0205ALSp0000");
    // The first model has already rewritten the stored text, so it is set up again before the
    // read-only model is tried, which must leave it alone.
    meter(kRack, "H00", kClass4);
    const auto readOnly = hardware("TYPE=ReadOnly");
    EXPECT_EQ(text("CFG01.MeterConfiguration.0")->getValue(), kRack);
}

TEST_F(ConfigurationQJTest, HardwareValueTextIsOneChange)
{
    meter("QJRF0205ALS40000", "H03", kClass4);
    const auto m = hardware();
    root->addToPrepareGroup1(m.get());
    // After designation and version come the transmitting contacts, the frequency and the network
    // type: 2, 0 and 1.
    m->setValueString("QJRF0205ALS40000|H03|2|0|1");
    EXPECT_EQ(valueOf("CFG01.TransmittingContacts.0"), 2);
    EXPECT_EQ(valueOf("CFG01.Frequency.0"), 0);
    EXPECT_EQ(valueOf("CFG01.NetworkType.0"), 1);
    EXPECT_EQ(m->getValueString(), "QJRF0205ALS40000|H03|2|0|1");
    // Five fields are written, but the tree is reset, prepared and refreshed once, not once per
    // field.
    EXPECT_EQ(host.resets, 1);
    EXPECT_EQ(host.prepares, 1);
    EXPECT_EQ(host.refreshes, 1);
}

TEST_F(ConfigurationQJTest, HardwareRules)
{
    meter(kRack, "H00", kClass4);
    const auto m = hardware();
    setNumber("CFG01.Frequency.0", 1);
    EXPECT_FALSE(m->checkRules());
    meter(kRack, "H05", "70CPSDOLFRQIAV4HTpISnLGa");
    EXPECT_FALSE(m->checkRules());
    meter(kRack, "H05", kClass4);
    EXPECT_TRUE(m->checkRules());
    // The designation still carries the accuracy code 0205, which belongs to class value 0, so a
    // stored 3 contradicts it.
    setNumber("CFG01.Class.0", 3);
    EXPECT_FALSE(m->checkRules());
}

TEST_F(ConfigurationQJTest, AClassChangeLoadsTheDefaultsOfAnEarlierFirmwareWhenItsOwnAreMissing)
{
    const std::string folder = defaultsFolder();
    meter(kRack, "H03", kClass4);
    saveDefaults(folder + "/C4_H00.def", 4242);
    // The meter starts in class 2, because defaults are loaded on a change of class. The assertion
    // on value 3 below makes sure that this starting point holds.
    meter(kRack, "H03", kClass2);
    const auto m = software();
    m->prepare(false);
    ASSERT_EQ(valueOf("CFG01.SoftConfigType.0"), 3);

    m->setValueString(kClass4);
    // Class digit 4 is stored as 0 and class digit 2 as 3, so the stored value must not be
    // mistaken for the digit.
    EXPECT_EQ(valueOf("CFG01.SoftConfigType.0"), 0);
    EXPECT_EQ(valueOf("CFG01.TestMeterConstant.0"), 4242) << "C4_H03 missing, C4_H02 and C4_H01 too: C4_H00";

    // The same class again loads nothing.
    setNumber("CFG01.TestMeterConstant.0", 0);
    m->setValueString(kClass4);
    EXPECT_EQ(valueOf("CFG01.TestMeterConstant.0"), 0);

    // The meter's own version is taken first.
    saveDefaults(folder + "/C2_H03.def", 77);
    saveDefaults(folder + "/C2_H02.def", 55);
    m->setValueString(kClass2);
    // Both C2_H03 and C2_H02 exist now. A search that began at the wrong end would bring 55
    // instead of 77.
    EXPECT_EQ(valueOf("CFG01.TestMeterConstant.0"), 77);
}

TEST_F(ConfigurationQJTest, DefaultsFilesResolveInsideTheirFolderOnly)
{
    const std::string folder = defaultsFolder();
    meter(kRack, "H03", kClass4);
    saveDefaults(folder + "/C4_H03.def", 1);
    // A real file is placed one level above the folder, so the empty answer for "../C4_H03" comes
    // from refusing the path and not from a missing file.
    saveDefaults(path("C4_H03.def"), 1);
    EXPECT_FALSE(resolveFamilyDefaultsFile("C4_H03").IsEmpty());
    EXPECT_TRUE(resolveFamilyDefaultsFile("../C4_H03").IsEmpty());
    EXPECT_TRUE(resolveFamilyDefaultsFile("..").IsEmpty());
    EXPECT_TRUE(resolveFamilyDefaultsFile("C4_H09").IsEmpty());
}

TEST_F(ConfigurationQJTest, SoftwareTextDerivesTheFeatureParts)
{
    meter(kRack, "H03", kClass2);
    const auto m = software();
    root->addToPrepareGroup1(m.get());
    // Upper and lower case are mixed on purpose, since case is part of the code: "c" at position 2
    // and "C" there are different options.
    m->setValueString("20cPsDolFrQTaV3HtRiSnLJa");
    EXPECT_EQ(text("CFG01.UserConfiguration.0")->getValue(), "20cPsDolFrQTaV3HtRiSnLJa");
    EXPECT_EQ(valueOf("CFG01.ControlLogic.0"), 0);
    EXPECT_EQ(valueOf("CFG01.StoredValues.0"), 1);
    EXPECT_EQ(valueOf("CFG01.SinglePhase.0"), 0);
    EXPECT_EQ(valueOf("CFG01.Diagnostics.0"), 1);
    EXPECT_EQ(valueOf("CFG01.FrequencyMonitors.0"), 1);
    EXPECT_EQ(valueOf("CFG01.VoltageDips.0"), 1);
    EXPECT_EQ(valueOf("CFG01.Control.0"), 2);
    EXPECT_EQ(valueOf("CFG01.TransContactFunction.0"), 0);
    EXPECT_EQ(valueOf("CFG01.PowerFactorCalc.0"), 3);
    // "J" at position 22 gives calendar base 1; with "G" there, preparation stores 0.
    EXPECT_EQ(valueOf("CLK01.CalendarBase.0"), 1);
    EXPECT_EQ(host.resets, 1);
    EXPECT_EQ(host.prepares, 1);
    EXPECT_EQ(host.refreshes, 1);
}

TEST_F(ConfigurationQJTest, ToggledSecondLoadProfileResetsTheAverageTime)
{
    meter(kRack, "H03", kClass2);
    const auto m = software();
    m->prepare(false);
    setNumber("ITP01.InstantaneousValuesAverageTm.0", 15);
    // Against the prepared text, position 21 goes from "L" to "l", and the average time falls from
    // 15 to 1.
    m->setValueString("20CPSDOLFRQIAV4HTpISnlGa");
    EXPECT_EQ(valueOf("ITP01.InstantaneousValuesAverageTm.0"), 1);
    setNumber("ITP01.InstantaneousValuesAverageTm.0", 15);
    // This time position 20 goes from "n" to "N" while position 21 stays "l", so the 15 set just
    // before survives.
    m->setValueString("20CPSDOLFRQIAV4HTpISNlGa");
    EXPECT_EQ(valueOf("ITP01.InstantaneousValuesAverageTm.0"), 15);
}

TEST_F(ConfigurationQJTest, PreparationNormalisesTheTextLength)
{
    // The text has 20 characters but H03 uses 24, so "nlGa" is appended. The "G" among them also
    // pulls the calendar base back from 1 to 0.
    meter(kRack, "H03", "20CPSDOLFRQIAV4HTpIS");
    const auto m = software();
    setNumber("CLK01.CalendarBase.0", 1);
    m->prepare(false);
    EXPECT_EQ(text("CFG01.UserConfiguration.0")->getValue(), "20CPSDOLFRQIAV4HTpISnlGa");
    EXPECT_EQ(valueOf("CLK01.CalendarBase.0"), 0);
    // With 23 characters just the last one is added; what is already there is kept.
    meter(kRack, "H03", "20CPSDOLFRQIAV4HTpISnlG");
    m->prepare(false);
    EXPECT_EQ(text("CFG01.UserConfiguration.0")->getValue(), "20CPSDOLFRQIAV4HTpISnlGa");
    // H02 uses the 20-character form, so the four extra characters are cut off again.
    meter(kRack, "H02", "20CPSDOLFRQIAV4HTpISnlGa");
    m->prepare(false);
    EXPECT_EQ(text("CFG01.UserConfiguration.0")->getValue(), "20CPSDOLFRQIAV4HTpIS");
}

// One row of the rules table: the hardware designation, the firmware, the software text and the
// expected verdict of checkRules.
struct SoftwareRuleCase {
    const char* meterConfiguration;
    const char* version;
    const char* user;
    bool passes;
};

class SoftwareRulesTest : public ConfigurationQJTest, public ::testing::WithParamInterface<SoftwareRuleCase> {};

TEST_P(SoftwareRulesTest, ClassAndDemandLetterAgainstTheFirmware)
{
    const SoftwareRuleCase& c = GetParam();
    meter(c.meterConfiguration, c.version, c.user);
    const auto m = software();
    EXPECT_EQ(m->checkRules(), c.passes);
}

// Rows are meant to be read in pairs. Class 2 passes at H90 and fails at H03; class 4 passes at
// H03 and fails at H85. With "P" at position 17, class 4 passes on network letter F and fails on
// X. With "S" there on network X, class 8 passes and class 4 fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwareRulesTest,
    ::testing::Values(SoftwareRuleCase{kRack, "H90", "20CPSDOLFRQIAV4HTpIS", true},
                      SoftwareRuleCase{kRack, "H03", "20CPSDOLFRQIAV4HTpISnlGa", false},
                      SoftwareRuleCase{kRack, "H03", "40CPSDOLFRQIAV4HTpISnlGa", true},
                      SoftwareRuleCase{kRack, "H85", "40CPSDOLFRQIAV4HTpISnlGa", false},
                      SoftwareRuleCase{kRack, "H90", "60CPSDOLFRQIAV4HTpIS", false},
                      SoftwareRuleCase{kRack, "H03", "X0CPSDOLFRQIAV4HTpISnlGa", false},
                      SoftwareRuleCase{kOtherNetwork, "H03", "40CPSDOLFRQIAV4HTPISnlGa", false},
                      SoftwareRuleCase{"QJRF0205ALS40000", "H03", "40CPSDOLFRQIAV4HTPISnlGa", true},
                      SoftwareRuleCase{kOtherNetwork, "H03", "80CPSDOLFRQIAV4HTSISnlGa", true},
                      SoftwareRuleCase{kOtherNetwork, "H03", "40CPSDOLFRQIAV4HTSISnlGa", false}));

using ConfigurationQJPrintTest = ConfigurationQJTest;

TEST_F(ConfigurationQJPrintTest, HardwareAndSoftwarePrints)
{
    ASSERT_TRUE(strings.isLoaded());
    meter(kRack, "H03", "70CPSDOLFRQIAV3HTRISnLJA");
    setNumber("CFG01.TransmittingContacts.0", 1);
    const auto h = hardware();
    const auto s = software();
    // Preparation comes before printing, so the golden text shows the normalised software text and
    // its derived values.
    s->prepare(false);
    expectGolden(h->printText(), "configuration_qj_hardware.txt");
    expectGolden(s->printText(), "configuration_qj_software.txt");
}

} // namespace
