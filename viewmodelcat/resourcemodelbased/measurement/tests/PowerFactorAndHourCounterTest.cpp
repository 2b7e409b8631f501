#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "viewmodelcat/resourcemodelbased/measurement/CurrentHourModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/PowerFactorConfigModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/tests/MeasurementTestFixture.h"

namespace {

// Power factor (12 'O') with and without demand (6 'P').
Identity withDemand()
{
    return classic({{6, 'P'}, {12, 'O'}}, "B33");
}

class PowerFactorConfigTest : public MeasurementTest {
protected:
    std::unique_ptr<PowerFactorConfigModel> model()
    {
        return make<PowerFactorConfigModel>("PFC01!CFG01", "TITLE=Power factor");
    }
    std::string registerOf(const std::string& name)
    {
        return textOf(name + ".DynamicName.0") + "|" + textOf(name + ".IdString.0") + "|" +
               textOf(name + ".Numerator.0") + "|" + textOf(name + ".Denominator.0") + "|" +
               (dd->getHelper()->objects().isObjectAvailable(name.c_str()) ? "on" : "off");
    }
};

TEST_F(PowerFactorConfigTest, TheDirectionNamesItselfOnlyWhileTheMeterHasThePowerFactor)
{
    meter(withDemand());
    const auto pf = model();
    EXPECT_EQ(pf->viewTypeCode(), 368);
    setNumber("PFC01.PFEnergyDirection.0", 0);
    EXPECT_EQ(pf->getValueString(), "0");
    EXPECT_EQ(pf->getOneLineText(), "Power factor = import (ME1 +A, ME8 +VA)");
    pf->setValueString("3");
    EXPECT_EQ(pf->printText(), "Power factor\texport (ME2 -A, ME8 -VA)");
    pf->setValueString("x");
    EXPECT_EQ(pf->getValueString(), "0") << "an unreadable text is import";

    meter(classic({{6, 'P'}}, "B33"));
    EXPECT_EQ(pf->getOneLineText(), "Power factor");
    EXPECT_EQ(changesOfReading(*pf), "");
}

TEST_F(PowerFactorConfigTest, PreparingConfiguresBothRegistersAndTheDirectionReachesTheDemandOne)
{
    meter(withDemand());
    setNumber("PFC01.PFEnergyDirection.0", 0);
    const auto pf = model();
    const std::string before = snapshot();
    EXPECT_TRUE(pf->checkRules());
    EXPECT_EQ(changesSince(before), "") << "the check only reports";

    pf->prepare(true);
    EXPECT_EQ(registerOf("PFR01"), "01010D0000FF|1-1: 13.0.0|ERG15|ERG16|on");
    EXPECT_EQ(registerOf("PFR02"), "01010D0500FF|1-1: 13.5.0|CAD01|CAD08|on");
    pf->setValueString("1");
    EXPECT_EQ(textOf("PFR02.Numerator.0"), "CAD02");
    EXPECT_TRUE(pf->checkRules());

    // Without demand PFR02 stays as it was.
    setText("PFR02.Numerator.0", "kept");
    meter(classic({{12, 'O'}}, "B33"));
    pf->prepare(false);
    EXPECT_EQ(textOf("PFR02.Numerator.0"), "kept");
    EXPECT_EQ(registerOf("PFR01"), "01010D0000FF|1-1: 13.0.0|ERG15|ERG16|on");
}

TEST_F(PowerFactorConfigTest, WithoutTheFeatureBothRegistersAreUnusedAndInactive)
{
    meter(classic({{6, 'P'}}, "B33"));
    setText("PFR01.IdString.0", "1-1: 13.0.0");
    setText("PFR02.Numerator.0", "CAD01");
    const auto pf = model();
    pf->prepare(true);
    EXPECT_EQ(registerOf("PFR01"), "00007F000000||||off");
    EXPECT_EQ(registerOf("PFR02"), "00007F000000||||off");
    EXPECT_TRUE(pf->checkRules());
}

TEST_F(PowerFactorConfigTest, DefaultsSetTheBillingPowerFactor)
{
    meter(withDemand());
    const auto pf = model();
    setNumber("CFG01.BillingPowerFactor.0", 7);
    pf->writeDefaults();
    EXPECT_EQ(valueOf("CFG01.BillingPowerFactor.0"), 0);
    pf->writeDefaultsSoft();
    EXPECT_EQ(valueOf("CFG01.BillingPowerFactor.0"), 1);
}

// Hour counters: value-text fields count from 1 (quantity, signal, rate).
class CurrentHourTest : public MeasurementTest {
protected:
    void SetUp() override
    {
        MeasurementTest::SetUp();
        meter(classic({{6, 'P'}}, "B33"));
        dd->getHelper()->activation().setObjectsActive("OTR02,MQT01,MQT02,CTS01,CTS02");
        setText("OTR02.DynamicName.0", "0100000900FF");
        setText("OTR02.MeasuredQuantity.0", "MQT02");
        setText("OTR02.ControlSignal.0", "CTS02");
    }
    std::unique_ptr<CurrentHourModel> counter(const char* type)
    {
        const std::string specification =
            std::string("TITLE=Hours|MEASURED=MQT01,MQT02|SIGNALS=CTS01") + (*type ? "|TYPE=" : "") + type;
        return make<CurrentHourModel>("OTR02", specification.c_str());
    }
};

TEST_F(CurrentHourTest, AnEmptyFieldLeavesItsPartAlone)
{
    const auto hours = counter("");
    EXPECT_EQ(hours->viewTypeCode(), 361);
    EXPECT_FALSE(hours->isTotalCounter());
    EXPECT_EQ(hours->getValueString(), "MQT02|CTS02|0");
    hours->setValueString("MQT01||2");
    EXPECT_EQ(hours->getValueString(), "MQT01|CTS02|2");
    hours->setValueString("MQT02|CTS01");
    EXPECT_EQ(hours->getValueString(), "MQT01|CTS02|2") << "a short text changes nothing";
    EXPECT_EQ(changesOfReading(*hours), "");
}

TEST_F(CurrentHourTest, TheTotalCounterRunsOnItsOwnSignalAndRateZero)
{
    const auto total = counter("TOTAL");
    ASSERT_TRUE(total->isTotalCounter());
    EXPECT_EQ(total->getValueString(), "MQT02|CTS02|0") << "construction writes nothing";
    total->prepare(true);
    EXPECT_EQ(total->getValueString(), "MQT01|CTS01|0");

    total->writeDefaults();
    EXPECT_EQ(textOf("OTR02.ControlSignal.0"), "ALW01");
    EXPECT_EQ(dd->getHelper()->activation().getDynamicNameEField("OTR02"), 0);
    const auto other = counter("");
    other->writeDefaults();
    EXPECT_EQ(textOf("OTR02.ControlSignal.0"), "CTS01");
    EXPECT_EQ(textOf("OTR02.MeasuredQuantity.0"), "MQT01");
}

TEST_F(CurrentHourTest, TheValueKindFollowsTheVariantOfPQRMetersOnly)
{
    const struct {
        Identity meter;
        std::int64_t expected;
    } cases[] = {
        {familyPQR({}, "P05", 'P'), 0},
        {familyPQR({}, "P05", 'Q'), 1},
        {classic({{6, 'P'}}, "B33"), 7},
    };
    for (const auto& c : cases) {
        meter(c.meter);
        setNumber("OTR02.SecondaryValues.0", 7);
        counter("")->prepare(true);
        EXPECT_EQ(valueOf("OTR02.SecondaryValues.0"), c.expected) << c.meter.designation;
    }
}

TEST_F(CurrentHourTest, WithoutAMeasuredQuantityTheCounterIsUnavailable)
{
    EXPECT_TRUE(counter("")->isAvailable());
    const auto none = make<CurrentHourModel>("OTR02", "TITLE=Hours|SIGNALS=CTS01");
    EXPECT_FALSE(none->isAvailable());
    EXPECT_TRUE(none->checkRules());
}

} // namespace
