/*
 * Checks that the option text, the designation and the meter's settings stay in step. A test
 * builds a model for a designation and a firmware version, then edits it through setValueString,
 * which rewrites the designation and prepares the model again, or reads back what the preparation
 * wrote. Snapshots of the data and a counting host show whether a call wrote something or prepared
 * more than once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationBelmoraModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/tests/ConfigurationTestFixture.h"

namespace {

class ConfigurationBelmoraTest : public ConfigurationTest {
protected:
    std::unique_ptr<ConfigurationBelmoraModel> model(const char* designation, const char* version,
                                                     const char* references = "CFG01!SOT02!SVP01")
    {
        // The meter comes first, because the ModelInfo is made from its data. The root gets a
        // plain pointer while the caller owns the model, so a test holds the result for as long as
        // it works with it.
        meter(designation, version);
        ModelInfo info(dd.get());
        EXPECT_TRUE(info.setReferences(references, false, false));
        auto m = std::make_unique<ConfigurationBelmoraModel>(info, "TITLE=Configuration", root.get());
        root->setConfigurationModel(m.get());
        m->prepare(false);
        return m;
    }
    CString designation() { return text("CFG01.MeterConfiguration.0")->getValue(); }
};

TEST_F(ConfigurationBelmoraTest, TheOptionsBuildTheDesignation)
{
    // Traced for T24: the version gives the prefix "06.", M, G, 2, B, 1, 2 and 3 are copied, field
    // 8 turns 1 into B, field 9 turns 0 into p, and 2 and s end it: 06.MG2B123Bp2s.
    struct Case {
        const char* version;
        const char* options; // fields 0 to 11
        const char* designation;
    };
    // Firmware ending in 0 has the short layout; T04, T05 and T23 on give
    // the later variant digits.
    for (const Case& c : {Case{"T20", "G|G|2|T20|A|1|0|0|0|0|0|0", "T.GG2A10"},
                          Case{"T24", "M|G|2|T24|B|1|2|3|1|0|2|s", "06.MG2B123Bp2s"},
                          Case{"T21", "M|G|2|T21|B|1|2|3|1|0|2|s", "02.MG2B123Bp2s"},
                          Case{"T25", "0|G|3|T25|R|0|4|1|0|1|1|S", "0X.0G3R041bP1S"}}) {
        SCOPED_TRACE(c.version);
        const auto m = model("T.FG0A00", c.version);
        // model() has already prepared once, so the counters start again here and count the edit
        // alone.
        host = CountingChangeHost();
        m->setValueString((std::string(c.options) + "|x|y").c_str());
        EXPECT_FALSE(m->isValueTextRefused());
        EXPECT_EQ(designation(), c.designation);
        EXPECT_EQ(text("CFG01.MeterType.0")->getValue(), dd->getHelper()->fields().getMeterTypeName());
        EXPECT_EQ(host.prepares, 1) << "one preparation for the edit and its rebuild";
        EXPECT_EQ(host.refreshes, 1);
        // The preparation derives the same options from the designation.
        const std::string fields = m->getValueString().GetString();
        // The designation stands right behind the twelve options, so the text before it must equal
        // the input. If it is absent, find gives npos, the whole text is compared and the check
        // fails.
        EXPECT_EQ(fields.substr(0, fields.find(std::string("|") + c.designation)), c.options);
        EXPECT_TRUE(m->checkRules());
    }
}

TEST_F(ConfigurationBelmoraTest, ThePreparationWritesTheFamilySettings)
{
    const auto m = model("06.MG2B123Bp2s", "T24");
    // Written after the first preparation, to show that the next one keeps this 900 while SVP01
    // and SVP04 read 60.
    setNumber("SVP02.CapturePeriod.0", 900);
    m->prepare(false);
    EXPECT_EQ(valueOf("SVP01.CapturePeriod.0"), 60);
    EXPECT_EQ(valueOf("SVP02.CapturePeriod.0"), 900);
    EXPECT_EQ(valueOf("SVP04.CapturePeriod.0"), 60);
    EXPECT_EQ(valueOf("MQT02.Quadrants.0"), 6);
    EXPECT_EQ(text("ERT02.MeasuredQuantity1.0")->getValue(), "MQT02");
    EXPECT_EQ(text("ERG07.MeasuredQuantity1.0")->getValue(), "MQT02");
    // Two outputs take the signal from NTU01, one under output control 2 from CIS01.
    EXPECT_EQ(text("SOT02.ControlSignal.0")->getValue(), "NTU01");
    // These follow the tail Bp2s of the designation: B is the 1 of field 8, 2 is the digital
    // input, and s is entry 1 of "0~s~S".
    EXPECT_EQ(valueOf("CFG01.Buzzer.0"), 1);
    EXPECT_EQ(valueOf("CFG01.DigitalInput.0"), 2);
    EXPECT_EQ(valueOf("CFG01.AlertFunctions.0"), 1);
    EXPECT_EQ(valueOf("CFG01.ModuleType.0"), 4);

    // Field 6 goes from 2 to 1 and field 7 from 3 to 2, which makes the case of one output under
    // output control 2.
    m->setValueString("M|G|2|T24|B|1|1|2|1|0|2|s|x|y");
    EXPECT_EQ(text("SOT02.ControlSignal.0")->getValue(), "CIS01");
}

TEST_F(ConfigurationBelmoraTest, ValuesOutsideTheTablesChangeNothing)
{
    // In turn: an unknown first letter, an x in field 11, 13 fields instead of 14, and an empty
    // field 5. One bad field refuses the whole text.
    const auto m = model("06.MG2B123Bp2s", "T24");
    for (const char* bad : {"Q|G|2|T24|B|1|2|3|1|0|2|s|x|y", "M|G|2|T24|B|1|2|3|1|0|2|x|x|y",
                            "M|G|2|T24|B|1|2|3|1|0|2|s|x", "M|G|2|T24|B||2|3|1|0|2|s|x|y"}) {
        const std::string before = snapshot();
        host = CountingChangeHost();
        m->setValueString(bad);
        EXPECT_EQ(changesSince(before), "") << bad;
        EXPECT_EQ(host.prepares, 0) << bad;
        EXPECT_TRUE(m->isValueTextRefused());
        // The stored designation is still valid, yet the check fails for as long as the last text
        // stands refused; the good text below ends that state.
        EXPECT_FALSE(m->checkRules());
    }
    m->setValueString("M|G|2|T24|B|1|2|3|1|0|2|s|x|y");
    EXPECT_FALSE(m->isValueTextRefused());
    EXPECT_TRUE(m->checkRules());
}

TEST_F(ConfigurationBelmoraTest, TheShortLayoutIsChecked)
{
    // T20 wants the prefix "T." and eight characters: T.GG2A1 is one short, and 0.GG2A10 has
    // another prefix.
    EXPECT_TRUE(model("T.GG2A10", "T20")->checkRules());
    EXPECT_FALSE(model("T.GG2A1", "T20")->checkRules());
    EXPECT_FALSE(model("0.GG2A10", "T20")->checkRules());
}

TEST_F(ConfigurationBelmoraTest, PrintAndQueries)
{
    ASSERT_TRUE(strings.isLoaded());
    const auto m = model("06.MG2B123Bp2s", "T24");
    const std::string before = snapshot();
    const std::string printed = m->printText().GetString();
    m->getValueString();
    m->checkRules();
    m->getOneLineText();
    EXPECT_EQ(changesSince(before), "");
    // rfind from position 0 can match at the very start alone, so this tests how the print begins.
    EXPECT_EQ(printed.rfind(
                  std::string(dd->getHelper()->fields().getMeterTypeName().GetString()) + "\t\t06.MG2B123Bp2s\n", 0),
              0u)
        << printed;
    for (const char* line : {"\tType of Module\tfour-wire network\n", "\tRemote Communication Interface\tGSM/GPRS\n",
                             "\tTariff Control\ttime of use\n", "\tLocal communication interface\tRS485\n",
                             "\tOutputs\tpulse output\n", "\tOutput Control\tvia control table\n",
                             "\tDisconnector\twith disconnector\n", "\tPower Quality Functions\tstandard\n",
                             "\tDigital Input\tS0 pulse input\n", "\tAlert Functions\talert SMS\n"})
        EXPECT_NE(printed.find(line), std::string::npos) << line << printed;
    EXPECT_EQ(printed.back(), '\n');

    const auto shortOne = model("T.FG2A10", "T20");
    const std::string shortPrint = shortOne->printText().GetString();
    EXPECT_NE(shortPrint.find("\tType of Module\tinternal communication module, model F\n"), std::string::npos)
        << shortPrint;
    EXPECT_EQ(shortPrint.find("Outputs"), std::string::npos);
    EXPECT_EQ(shortOne->viewTypeCode(), 373);
    EXPECT_EQ(shortOne->getGroupSpec(3)->getValuesText(), "T00~T01~T04~T20~T21~T22~T23~T24~T25~T05");
    // Specs are not numbered like the fields of the value text: 0, s and S are what field 11
    // holds.
    EXPECT_EQ(shortOne->getGroupSpec(9)->getValuesText(), "0~s~S");
    EXPECT_EQ(shortOne->getGroupSpec(10), nullptr);
}

TEST_F(ConfigurationBelmoraTest, WithoutTheConfigurationObjectTheModelIsUnavailable)
{
    const std::string before = snapshot();
    const auto m = model("06.MG2B123Bp2s", "T24", "SOT02!SVP01");
    // Taken after model(), because setting up the meter writes data itself; from here on nothing
    // may change.
    const std::string afterMeter = snapshot();
    EXPECT_FALSE(m->evaluateAvailable());
    m->setValueString("M|G|2|T24|B|1|2|3|1|0|2|s|x|y");
    m->prepare(true);
    EXPECT_EQ(m->getValueString(), "");
    EXPECT_EQ(m->printText(), "");
    EXPECT_EQ(changesSince(afterMeter), "");
}

} // namespace
