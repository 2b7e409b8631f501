/*
 * Checks ConfigurationOKAModel, mainly through its bar-separated value text: okaValueText() builds
 * the input, setValueString() spreads it over the fields and rebuilds the designation, and the
 * tests read fields, rules and printed text back. The fixture registers the model with the root,
 * so the host's counters show how one value text turns into a single tree change. A last test
 * reads model records from a stream and checks which class the factory creates for them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "viewmodelcat/factory/ModelFactory.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModelOKA.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModelQJ.h"
#include "viewmodelcat/resourcemodelbased/configuration/tests/ConfigurationTestFixture.h"

namespace {

// Family letter "I", 2 network, 3 connection ("1" direct).
constexpr const char* kDesignation = "IxM11APTSC0000000000lR2 40";

// Builds 19 fields whose meaning lies in their position. Counted from zero, the version is field
// 2, the maximum current 9 is field 7, the registration letter P is field 8, board and control are
// 9 and 10, registers and voltage are 12 and 13, and the active constant 1000 is field 16.
std::string okaValueText(const std::string& version, const std::string& board, const std::string& control,
                      const std::string& registers = "4", const std::string& voltage = "230",
                      const std::string& network = "M")
{
    return "0|" + network + "|" + version + "|1|1|2|4|9|P|" + board + "|" + control + "|2|" + registers + "|" +
           voltage + "|0|0|1000|1|1";
}

class ConfigurationOKATest : public ConfigurationTest {
protected:
    std::unique_ptr<ConfigurationOKAModel> model(const char* spec = "TITLE=Configuration")
    {
        ModelInfo info(dd.get());
        EXPECT_TRUE(info.setReferences("CFG01!PRV01!EVL01!STV01!MMS01", false, false));
        auto m = std::make_unique<ConfigurationOKAModel>(info, spec, root.get());
        root->setConfigurationModel(m.get());
        return m;
    }
};

TEST_F(ConfigurationOKATest, ValueTextRebuildsTheDesignationInOneChange)
{
    meter(kDesignation, "I05");
    const auto m = model();
    EXPECT_EQ(m->viewTypeCode(), 346);
    m->setValueString(okaValueText("I05", "1100", "T").c_str());
    EXPECT_EQ(host.resets, 1);
    EXPECT_EQ(host.prepares, 1);
    EXPECT_EQ(host.refreshes, 1);
    // The four board digits land at positions 14 to 17 and the control letter at 7. The text
    // shrinks from 26 to 24 characters, so positions behind the board move as well.
    EXPECT_EQ(text("CFG01.MeterConfiguration.0")->getValue(), "IxM11APTSC000011000lR2 4");
    EXPECT_EQ(valueOf("CFG01.Class.0"), 1);
    EXPECT_EQ(valueOf("CFG01.Registration.0"), 1);
    EXPECT_EQ(valueOf("CFG01.Control.0"), 2);
    EXPECT_EQ(valueOf("PRV01.MaximumCurrent.0"), 9);
    EXPECT_EQ(valueOf("MMS01.Frequency.0"), 0);
    EXPECT_EQ(valueOf("CFG01.TestMeterConstant.0"), 10000);
    EXPECT_EQ(valueOf("PRV01.PrimaryCurrent.0"), 5);
    // The family's fixed settings hold after the change.
    EXPECT_EQ(valueOf("CFG01.NetworkType.0"), 0);
    EXPECT_EQ(valueOf("CFG01.StoredValues.0"), 1);
    EXPECT_EQ(valueOf("CFG01.NominalVoltageRange.0"), 2);
    EXPECT_EQ(valueOf("STV01.Pages.0"), 17);
    EXPECT_EQ(valueOf("EVL01.Pages.0"), 11);
    // What comes back is longer than what went in: the rebuilt designation and the meter type name
    // follow the 19 input fields.
    EXPECT_EQ(m->getValueString(),
              CString("0|M|I05|1|1|2|4|9|P|1100|T|2|4|230|0|0|1000|1|1|IxM11APTSC000011000lR2 4|") +
                  dd->getHelper()->fields().getMeterTypeName());
}

TEST_F(ConfigurationOKATest, FieldsAreReadByPosition)
{
    meter(kDesignation, "I05");
    const auto m = model();
    setNumber("CFG01.Registration.0", 1);
    // An empty firmware field moves nothing; a registration letter outside
    // the table keeps the registration.
    std::string fields = okaValueText("", "1100", "T");
    // The replacement has the same length, so later fields keep their places. Registration was set
    // to 1 before, which makes a kept value visible.
    fields.replace(fields.find("|P|"), 3, "|Q|");
    m->setValueString(fields.c_str());
    EXPECT_EQ(text("CFG01.SoftwareVersion.0")->getValue(), "");
    EXPECT_EQ(valueOf("CFG01.Registration.0"), 1);
    EXPECT_EQ(valueOf("CFG01.NominalVoltage.0"), 230);
    EXPECT_EQ(valueOf("CFG01.ActivePulseNbr.0"), 1000);
    // A text short of fields changes nothing but the fixed writes.
    setNumber("CFG01.TestMeterConstant.0", 0);
    m->setValueString("0|M|I05");
    EXPECT_EQ(valueOf("CFG01.ActivePulseNbr.0"), 1000);
    EXPECT_EQ(valueOf("CFG01.TestMeterConstant.0"), 10000);
}

TEST_F(ConfigurationOKATest, EnergyRegistersAndExtensionBoardDigits)
{
    meter(kDesignation, "I04");
    const auto m = model();
    // Eight registers are asked for in both versions: I04 holds the count at 4, and I05 accepts 8.
    // Board 0002 sets anti-tampering, and 4000 clears it again.
    m->setValueString(okaValueText("I04", "0002", "Z", "8").c_str());
    EXPECT_EQ(valueOf("CFG01.NumOfEnergyRegisters.0"), 4);
    EXPECT_EQ(valueOf("CFG01.AntiTampering.0"), 1);
    m->setValueString(okaValueText("I05", "0002", "Z", "8").c_str());
    EXPECT_EQ(valueOf("CFG01.NumOfEnergyRegisters.0"), 8);
    m->setValueString(okaValueText("I05", "4000", "I", "8").c_str());
    EXPECT_EQ(valueOf("CFG01.AntiTampering.0"), 0);
}

TEST_F(ConfigurationOKATest, AlertLetterFromI06AndTheCutBelow)
{
    meter("IxM11APTSC0000000000lR2 40L", "I05");
    const auto m = model();
    m->setValueString(okaValueText("I05", "0000", "Z").c_str());
    EXPECT_EQ(text("CFG01.MeterConfiguration.0")->getValue().GetLength(), 24);
    // The call before left 24 characters; from I06 the letter L stands at index 24 and makes it
    // 25.
    m->setValueString(okaValueText("I06", "0000", "Z").c_str());
    EXPECT_EQ(text("CFG01.MeterConfiguration.0")->getValue(), "IxM11APZSC000000000lR2 4L");
}

TEST_F(ConfigurationOKATest, RulesOfVersionTariffControlAndVoltage)
{
    meter(kDesignation, "I05");
    const auto m = model();
    m->setValueString(okaValueText("I05", "1100", "Z").c_str());
    EXPECT_FALSE(m->checkRules()) << "inputs board on I03 and later: I or T";
    // The same board and control pass on I02, so the version decides. For board 0200 it is the
    // other way round in time: Z still passes on I05 and fails on I07.
    m->setValueString(okaValueText("I02", "1100", "Z").c_str());
    EXPECT_TRUE(m->checkRules());
    m->setValueString(okaValueText("I05", "0200", "Z").c_str());
    EXPECT_TRUE(m->checkRules());
    m->setValueString(okaValueText("I07", "0200", "Z").c_str());
    EXPECT_FALSE(m->checkRules());

    int lower = 0;
    int upper = 0;
    bool wide = false;
    // The limit is asked from the ratings instead of being written as a number. The upper limit
    // itself passes and one volt more fails, with version, board and control as in the passing I05
    // case above.
    dd->getHelper()->ratings().getNominalVoltageLimits(lower, upper, wide, true);
    m->setValueString(okaValueText("I05", "0200", "Z", "4", std::to_string(upper)).c_str());
    EXPECT_TRUE(m->checkRules());
    m->setValueString(okaValueText("I05", "0200", "Z", "4", std::to_string(upper + 1)).c_str());
    EXPECT_FALSE(m->checkRules());
}

TEST_F(ConfigurationOKATest, Print)
{
    ASSERT_TRUE(strings.isLoaded());
    meter(kDesignation, "I05");
    const auto m = model();
    m->setValueString(okaValueText("I05", "0002", "Z").c_str());
    setNumber("CFG01.ElectricalInterface.0", 5);
    expectGolden(m->printText(), "configuration_oka.txt");
    // A label of two lines gets a tab before both, and the value follows the second line.
    EXPECT_EQ(m->formatPrintLine(14949, "x"),
              "\tAntitampering (Strong DC Field Detection,\t\n\tTerminal Cover Removal)\tx\n");
}

TEST_F(ConfigurationOKATest, FactoryBuildsTheConfigurationKinds)
{
    meter(kDesignation, "I05");
    // A record holds the kind, a number, the object references and the spec; quotes are used where
    // references are joined by an exclamation mark. The unique_ptr takes over the raw pointer the
    // factory returns.
    const auto read = [this](const char* record) {
        std::istringstream in(record);
        return std::unique_ptr<NodeModel>(createSecondGenModelFromStream(in, "", dd.get(), root.get()));
    };
    const auto base = read("Configuration 40 \"CFG01!PRV01!EVL01\" \"TITLE=Configuration\"\r\n");
    EXPECT_NE(dynamic_cast<ConfigurationModel*>(base.get()), nullptr);
    EXPECT_EQ(root->getConfigurationModel(), base.get());
    const auto oka = read("ConfigurationOKA 41 \"CFG01!PRV01\" \"TITLE=Configuration\"\r\n");
    EXPECT_NE(dynamic_cast<ConfigurationOKAModel*>(oka.get()), nullptr);
    // The model read last replaces the earlier one as the root's configuration model.
    EXPECT_EQ(root->getConfigurationModel(), oka.get());
    const auto hardware = read("HardwareConfigQJ 42 CFG01 \"TITLE=Hardware\"\r\n");
    EXPECT_NE(dynamic_cast<HardwareConfigQJModel*>(hardware.get()), nullptr);
    const auto software = read("SoftwareConfigQJ 43 \"CFG01!CLK01\" \"TITLE=Software\"\r\n");
    EXPECT_NE(dynamic_cast<SoftwareConfigQJModel*>(software.get()), nullptr);
    EXPECT_EQ(root->getPrepareGroupCount(1), 2);
    // The root's pointer is cleared while oka still lives, because the local models are destroyed
    // before the fixture's root.
    root->setConfigurationModel(nullptr);
}

} // namespace
