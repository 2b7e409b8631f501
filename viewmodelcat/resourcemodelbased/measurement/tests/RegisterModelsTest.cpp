#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "viewmodelcat/resourcemodelbased/measurement/CoincidentalDemandRegisterModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/DemandRegisterModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/EnergyPulseCountRegisterModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/EnergyRegisterModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/RegisterModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/RegisterValueModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/tests/MeasurementTestFixture.h"

namespace {

// Value-text fields of the registers count from 1.
class RegisterModelsTest : public MeasurementTest {
protected:
    void SetUp() override
    {
        MeasurementTest::SetUp();
        meter(classic({{5, 'C'}, {6, 'P'}, {12, 'O'}}, "B33"));
    }
};

TEST_F(RegisterModelsTest, ADefaultTextGivesTheRateRegisterItsQuantitySignalAndRate)
{
    setText("ERG07.DynamicName.0", "0101010800FF");
    const struct {
        const char* type;
        const char* expected;
    } cases[] = {
        {"TYPE=+AT2", "MQT01|0|0|CTS02|2"},
        {"TYPE=-RT1", "MQT04|0|0|CTS01|1"},
    };
    for (const auto& c : cases) {
        const auto rate = make<EnergyRegisterModel>("ERG07", c.type);
        EXPECT_EQ(rate->viewTypeCode(), 308);
        rate->writeDefaultValues(true);
        EXPECT_EQ(rate->getValueString(), c.expected) << c.type;
    }
}

TEST_F(RegisterModelsTest, OnlyAWholeNameOfTheListIsAnAllowedQuantity)
{
    setText("ERG07.DynamicName.0", "0101010801FF");
    dd->getHelper()->activation().setObjectsActive("MQT05,MQT06");
    const auto rate = make<EnergyRegisterModel>("ERG07", "MEASURED=MQT05,MQT06");
    rate->setValueString("MQT05|0|0|ALW01|1");
    EXPECT_TRUE(rate->checkRules()) << rate->getAllowedMeasuredQuantities();
    for (const char* text : {"MQT0|0|0|ALW01|1", "|0|0|ALW01|1", "MQT05,MQT06|0|0|ALW01|1"}) {
        rate->setValueString(text);
        EXPECT_FALSE(rate->checkRules()) << text;
    }
    EXPECT_EQ(changesOfReading(*rate), "");
}

TEST_F(RegisterModelsTest, AnEmptyFieldLeavesItsPartAlone)
{
    setText("MDR01.DynamicName.0", "0101010600FF");
    setText("MDR01.ControlSignal.0", "CTS01");
    setText("MDR01.ObservedRegister.0", "CAD01");
    const auto demand = make<DemandRegisterModel>("MDR01!CDR01", "TITLE=Maximum demand");
    EXPECT_EQ(demand->getValueString(), "MQT01|CTS01|0");
    demand->setValueString("MQT05||2");
    EXPECT_EQ(textOf("MDR01.ObservedRegister.0"), "CAD05");
    EXPECT_EQ(textOf("MDR01.ControlSignal.0"), "CTS01");
    EXPECT_EQ(demand->getValueString(), "MQT05|CTS01|2");
    demand->setValueString("MQT02|CTS02");
    EXPECT_EQ(demand->getValueString(), "MQT05|CTS01|2") << "a short text changes nothing";

    setText("CDM01.DynamicName.0", "0101010600FF");
    setText("CDM01.MonitoredValue.0", "MDR01");
    setText("CDM01.MeasuredQuantity.0", "MQT03");
    dd->getHelper()->activation().setObjectsActive("CDM01,CCM01");
    const auto coincidental = make<CoincidentalDemandRegisterModel>("CDM01!CCM01", "TITLE=Coincidental");
    coincidental->setValueString("|MQT04|3");
    EXPECT_EQ(coincidental->getValueString(), "MDR01|MQT04|3");
    EXPECT_EQ(changesOfReading(*demand), "");
    EXPECT_EQ(changesOfReading(*coincidental), "");
}

TEST_F(RegisterModelsTest, ThePulseFrequencyFollowsTheQuantitysPhasesAndTheScaler)
{
    setNumber("PRV01.MaxPrimaryPower.0", 10800);
    setNumber("MQT05.Phase.0", 1);
    setNumber("MQT06.Phase.0", 4);
    const auto pulses = make<EnergyPulseCountRegisterModel>("EPC01", "TITLE=Pulses");
    EXPECT_EQ(pulses->viewTypeCode(), 387);
    pulses->setValueString("MQT05|4|1000");
    EXPECT_EQ(pulses->getValueString(), "MQT05|4|1000");
    EXPECT_EQ(pulses->getMaxPulseFrequencyText(1000), "1.0");
    EXPECT_EQ(pulses->getMaxPulseFrequencyText(0), "0.0");
    pulses->setValueString("MQT06|8|1000");
    EXPECT_EQ(pulses->getMaxPulseFrequencyText(1000), "3.0");
    pulses->setValueString("MQT05");
    EXPECT_EQ(pulses->getValueString(), "MQT06|8|1000") << "a short text changes nothing";
    EXPECT_EQ(changesOfReading(*pulses), "");
}

TEST_F(RegisterModelsTest, AMeasurementScaledValueShowsInKiloUnits)
{
    // A register of a measured quantity takes the quantity's kilo unit.
    setText("CHR02.DynamicName.0", "0101010800FF");
    setText("CHR02.CurrentValue.0", "123456");
    setNumber("CHR02.Unit.0", 30);
    setText("CHR02.MeasuredQuantity.0", "MQT01");
    setNumber("MQT01.Processing.0", 1);
    setNumber("MQT01.Quadrants.0", 9);
    setNumber("MMS01.MeasurementScaler.0", 0);
    const auto scaled = make<RegisterValueModel>("CHR02", "TYPE=3|SCALER=MEASUREMENT");
    EXPECT_EQ(scaled->viewTypeCode(), 355);
    EXPECT_EQ(scaled->getValueString(), "12.345600 kW|||||");

    // A negative scaler shows the value as it is; a large one stops at
    // nine places.
    setText("MCD04.DynamicName.0", "0101010800FF");
    for (const auto& [scaler, shown] : {std::pair{-1, "123456"}, std::pair{40, "0.000123"}}) {
        setNumber("MCD04.Scaler.0", scaler);
        const auto plain = make<RegisterValueModel>("MCD04", "TYPE=3");
        EXPECT_EQ(plain->formatValue("123456").Left(static_cast<int>(std::strlen(shown))), shown) << scaler;
        EXPECT_EQ(changesOfReading(*plain), "");
    }
}

TEST_F(RegisterModelsTest, ARegisterPrintsItsIdentificationTitleValueAndUnit)
{
    setText("MCD02.DynamicName.0", "0101010800FF");
    setText("MCD02.IdString.0", "1.8.0");
    setText("MCD02.CurrentValue.0", "12345");
    setNumber("MCD02.Scaler.0", -1);
    setNumber("MCD02.Unit.0", 1);
    setNumber("PRV01.MeasurementScaler.0", 0);
    const char* parts = "MCD02.DynamicName.0!MCD02.CurrentValue.0!PRV01.MeasurementScaler.0!MCD02.Unit.0!"
                        "MCD02.IdString.0";
    const auto energy = make<RegisterModel>(parts, "TITLE=Active energy|SCALER=MEASUREMENT");
    EXPECT_EQ(energy->viewTypeCode(), 356);
    EXPECT_EQ(energy->getOneLineText(), "(1.8.0) Active energy  [1.234500 kWh]");
    EXPECT_EQ(energy->getValueString(), energy->getValueString()) << "the shift is taken afresh";
    EXPECT_EQ(energy->printText(), "(1.8.0) Active energy  [1.234500 kWh]");

    setNumber("MCD02.Scaler.0", -30);
    EXPECT_EQ(energy->getValueText().Find("inf"), -1) << energy->getValueText();

    const char* digits = "MCD02.DynamicName.0!MCD02.CurrentValue.0!MCD02.Scaler.0!MCD02.Unit.0!MCD02.IdString.0!"
                         "MCD02.PrepointDigits.0!MCD02.PostpointDigits.0";
    setNumber("MCD02.PrepointDigits.0", 2);
    const struct {
        const char* value;
        int post;
        const char* shown;
    } cases[] = {{"12.5", 3, "12.500"}, {"7", 3, "7.000"}, {"12.5", 0, "12"}, {"1.23456", 2, "1.23"}};
    for (const auto& c : cases) {
        setText("MCD02.CurrentValue.0", c.value);
        setNumber("MCD02.PostpointDigits.0", c.post);
        setNumber("MCD02.Scaler.0", 0);
        const auto shown = make<RegisterModel>(digits, "TITLE=Value");
        EXPECT_EQ(shown->getValueText(), c.shown) << c.value << " " << c.post;
        EXPECT_EQ(changesOfReading(*shown), "");
    }
    setNumber("MCD02.Unit.0", 255);
    const auto bare = make<RegisterModel>(digits, "TITLE=Value");
    EXPECT_EQ(bare->getOneLineText(), "(1.8.0) Value  [1.23]") << "no blank before the bracket without a unit";
}

} // namespace
