/*
 * Drives ConfigurationPlymaModel through its text interface against a test meter description and
 * compares what lands in the description's objects. A test sets up a meter, builds and prepares
 * the model, applies a value text of bar-separated fields, then reads the designation, single
 * values, the rebuilt text or the print. Snapshots taken before a call show whether that call
 * wrote anything. Model and test share one description, so a value a test sets directly is what
 * the model meets at its next call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationPlymaModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/tests/ConfigurationTestFixture.h"

namespace {

// Firmware, designation, network, accuracy, voltage range, base current,
// rate selection, tariff switching, invert, measuring method, maximum
// current, voltage, meter constant, disconnector, anti-tampering, pulse
// constant, meter type.
std::string plyma(const std::string& firmware, const std::string& middle = "1|3|0|2|1|1|0|2|1|230|1000|1|0|1000")
{
    // The default text has 17 fields. The "x" and "name" in it are not taken over: the model
    // answers with the designation and meter type it works out itself.
    return firmware + "|x|" + middle + "|name";
}

class ConfigurationPlymaTest : public ConfigurationTest {
protected:
    std::unique_ptr<ConfigurationPlymaModel> model(const char* designation, const char* version,
                                                   const char* references = "CFG01!PRV01")
    {
        // The meter is set up before the model is built, so that the preparation below already
        // works on this designation and firmware.
        meter(designation, version);
        ModelInfo info(dd.get());
        EXPECT_TRUE(info.setReferences(references, false, false));
        auto m = std::make_unique<ConfigurationPlymaModel>(info, "TITLE=Configuration", root.get());
        m->prepare(false);
        return m;
    }
    // Reads the stored object rather than the model's value text, so a test sees what was really
    // written.
    CString designation() { return text("CFG01.MeterConfiguration.0")->getValue(); }
};

TEST_F(ConfigurationPlymaTest, TheOptionsBuildTheDesignation)
{
    const auto m = model("M.FA1ICa", "M40");
    m->setValueString(plyma("M40").c_str());
    EXPECT_EQ(designation(), "M.MA2CBa") << "field 1 has no effect";
    EXPECT_EQ(valueOf("CFG01.ConnectionType.0"), 1);
    EXPECT_EQ(valueOf("PRV01.MaximumCurrent.0"), 1);
    EXPECT_EQ(valueOf("POP01.PulseConstant.0"), 1000);
    EXPECT_EQ(valueOf("CFG01.Frequency.0"), 0);
    EXPECT_EQ(text("CFG01.MeterType.0")->getValue(), dd->getHelper()->fields().getMeterTypeName());
    // Going out, the text carries the computed designation in field 1 and the helper's meter type
    // in the last field, while the other 15 fields return as they were given.
    EXPECT_EQ(m->getValueString(), CString("M40|M.MA2CBa|1|3|0|2|1|1|0|2|1|230|1000|1|0|1000|") +
                                       dd->getHelper()->fields().getMeterTypeName());
    EXPECT_TRUE(m->checkRules());

    struct Case {
        const char* middle;
        const char* designation;
    };
    // Read with the text above, the cases show the letter tables: network 1, 0, 2 gives M, F, C;
    // accuracy 3, 0, 2 gives A, 1, B; rate selection 1, 0, 2 gives 2, 1, 4; anti-tampering 0, 1, 0
    // gives the closing a, A, a.
    for (const Case& c : {Case{"0|0|0|0|0|0|0|0|0|230|1000|0|1|0", "M.F11ICA"},
                          Case{"2|2|0|0|2|1|0|0|0|230|1000|0|0|0", "M.CB4CCa"}}) {
        m->setValueString(plyma("M40", c.middle).c_str());
        EXPECT_EQ(designation(), c.designation) << c.middle;
    }
}

TEST_F(ConfigurationPlymaTest, TextsItCannotUseChangeNothing)
{
    const auto m = model("M.MA2CBa", "M40");
    m->setValueString(plyma("M40").c_str());
    // In turn: no text, 4 fields, 16 fields because the pulse constant is left out, and a full
    // text whose firmware is empty. One missing field is enough to drop the whole text, so nothing
    // is applied halfway.
    for (const std::string& bad : {std::string(), std::string("M40|x|1|3"), plyma("M40", "1|3|0|2|1|1|0|2|1|230|1000|1|0"),
                                   plyma("", "1|3|0|2|1|1|0|2|1|230|1000|1|0|1000")}) {
        const std::string before = snapshot();
        m->setValueString(bad.c_str());
        EXPECT_EQ(changesSince(before), "") << bad;
    }
}

TEST_F(ConfigurationPlymaTest, TheCheckOfTheMaximumCurrent)
{
    // Code 2 is allowed without a disconnector before M40 only.
    const auto m = model("M.MA2CCa", "M12");
    // The three texts differ in firmware and disconnector alone; maximum current code 2 stays, so
    // the change of verdict comes from those two fields.
    m->setValueString(plyma("M12", "1|3|0|2|1|1|0|2|2|230|1000|0|0|1000").c_str());
    EXPECT_TRUE(m->checkRules());
    m->setValueString(plyma("M40", "1|3|0|2|1|1|0|2|2|230|1000|0|0|1000").c_str());
    EXPECT_FALSE(m->checkRules());
    m->setValueString(plyma("M12", "1|3|0|2|1|1|0|2|2|230|1000|1|0|1000").c_str());
    EXPECT_FALSE(m->checkRules()) << "with a disconnector";
}

TEST_F(ConfigurationPlymaTest, SingleRateHasNoTariffSwitching)
{
    const auto m = model("M.MA2CBa", "M40");
    // The text asks for tariff switching 1 together with rate selection 0. The rate selection wins
    // and 0 is stored.
    m->setValueString(plyma("M40", "1|3|0|2|0|1|0|2|1|230|1000|1|0|1000").c_str());
    EXPECT_EQ(valueOf("CFG01.Control.0"), 0);
    setNumber("CFG01.Control.0", 1);
    const std::string before = snapshot();
    m->checkRules();
    EXPECT_EQ(changesSince(before), "") << "the check only reports";
    // Correcting the stored value is the job of the preparation, which puts the 1 set above back
    // to 0.
    m->prepare(false);
    EXPECT_EQ(valueOf("CFG01.Control.0"), 0);
}

TEST_F(ConfigurationPlymaTest, ThePreparationSetsTheFamilyObjects)
{
    const auto m = model("M.MA2CBa", "M40");
    // No value text has been applied yet, so these names and identifiers come from the preparation
    // inside model().
    EXPECT_EQ(text("ERG05.DynamicName.0")->getValue(), "0101000803FF");
    EXPECT_EQ(text("ERG08.IdString.0")->getValue(), "  2.8.4");
    EXPECT_EQ(text("GDO14.DynamicName.0")->getValue(), "0101470700FF");
    EXPECT_EQ(text("GDO13.IdString.0")->getValue(), "  51.7");
    EXPECT_EQ(valueOf("CFG01.ReverseFlowDetection.0"), 0);

    // Meter constant 500 with pulse constant 0. Applying the text keeps the zero; 500 appears
    // after the next preparation.
    m->setValueString(plyma("M40", "1|3|0|2|1|1|0|2|1|230|500|1|0|0").c_str());
    EXPECT_EQ(valueOf("POP01.PulseConstant.0"), 0);
    m->prepare(false);
    EXPECT_EQ(valueOf("POP01.PulseConstant.0"), 500) << "the meter constant fills an empty pulse constant";
}

TEST_F(ConfigurationPlymaTest, Print)
{
    ASSERT_TRUE(strings.isLoaded());
    const auto m = model("M.MA2CBa", "M40");
    m->setValueString(plyma("M40").c_str());
    const std::string before = snapshot();
    const std::string printed = m->printText().GetString();
    EXPECT_EQ(changesSince(before), "");
    // Searching backwards from position 0 can match at the very start alone, so this tests for a
    // prefix: the designation comes first, then firmware and network type.
    EXPECT_EQ(printed.rfind("\t\tM.MA2CBa\n\tFirmware Version\tM40\n\tNetwork Type\tfour-wire network (M)\n", 0), 0u)
        << printed;
    for (const char* line : {"\tAccuracy\tclass A\n", "\tNominal Voltage\t3x230/400 V\n", "\tBase Current\t20 A\n",
                             "\tMaximum Current \t80 A\n", "\tFrequency\t50 Hz\n", "\tRate Selection\tdouble rate\n",
                             "\tTariff Switching\tby command from AMR module\n", "\tInvert Rate Signal\tdisabled\n",
                             "\tMeasuring Method\tMode C (Combined)\n", "\tMeter Constant R2\t1000 imp/kWh\n",
                             "\tPulse Output Constant\t1000 imp/kWh\n", "\tDisconnector\tyes\n",
                             "\tAntitampering\tdisabled\n", "\tConfiguration Type\tM.MA2CBa\n"})
        EXPECT_NE(printed.find(line), std::string::npos) << line << printed;
    EXPECT_NE(printed.back(), '\n') << "trailing white space goes";

    // Firmware M12 and a single rate. The disconnector field still holds 1 and the pulse constant
    // 1000, yet neither gets a line, so the print leaves out lines by situation and not by value.
    m->setValueString(plyma("M12", "1|3|0|2|0|0|0|2|1|230|1000|1|0|1000").c_str());
    const std::string single = m->printText().GetString();
    for (const char* absent : {"Tariff Switching", "Invert Rate Signal", "Pulse Output Constant", "Disconnector",
                               "Antitampering"})
        EXPECT_EQ(single.find(absent), std::string::npos) << absent;
    EXPECT_EQ(m->viewTypeCode(), 375);
    EXPECT_EQ(m->getGroupSpec(0)->getValuesText(), "M12~M13~M40~M14");
    EXPECT_EQ(m->getGroupSpec(8)->getValuesText(), "0~1");
    // Index 8 holds the last group, so asking for 9 answers null instead of running past the
    // table.
    EXPECT_EQ(m->getGroupSpec(9), nullptr);
}

TEST_F(ConfigurationPlymaTest, WithoutTheConfigurationObjectTheModelIsUnavailable)
{
    // Without CFG01 the model has nowhere to keep a designation. Applying, preparing, reading and
    // printing must then do nothing and give empty texts.
    const auto m = model("M.MA2CBa", "M40", "PRV01");
    const std::string before = snapshot();
    EXPECT_FALSE(m->evaluateAvailable());
    m->setValueString(plyma("M40").c_str());
    m->prepare(false);
    EXPECT_EQ(m->getValueString(), "");
    EXPECT_EQ(m->printText(), "");
    EXPECT_EQ(changesSince(before), "");
}

} // namespace
