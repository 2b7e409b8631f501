/*
 * Checks how a pulse input of a meter and the register it feeds share one scaling. A test sets up
 * the meter, binds an ExternalInputModel to the input, the register, the configuration and the
 * partner input, and then applies a value string of twelve fields split by bars or changes the
 * meter's parts directly. It judges the result by the meter's parts, by the string the model reads
 * back, or by the model's rule check. Software B40 is the dividing line: from there on the
 * register carries the scaling, before it the input does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ExternalInputModel.h"

namespace {

class ExternalInputTest : public MonitorModelTest {
protected:
    // A classic meter with external inputs (position 20 "T"), with a
    // summation channel ("S" at 30) when asked, whose first input counts
    // active energy on channel 10 into ERT09.
    void meterWith(const char* version, bool summation = false)
    {
        meter(summation ? classic({{20, 'T'}, {30, 'S'}}, version) : classic({{20, 'T'}}, version));
        // The second byte is the channel in hex, so 0A here is the 10 that the value strings carry
        // in their sixth field.
        setText("ERT09.DynamicName.0", "010A010800FF");
        // Both inputs are on and count energy in unit 30. The partner matters for the display
        // scale factor, so a test that wants another partner has to change it after this call.
        setNumber("MQE09.State.0", 1);
        setNumber("MQE10.State.0", 1);
        setNumber("MQE09.Unit.0", 30);
        setNumber("MQE10.Unit.0", 30);
    }
    // The names between the exclamation marks are the input, its register, the configuration and
    // the partner input. A test passes a shorter list to see what the model does when a part is
    // absent. The meter must be set up first, since the model is bound to its objects here.
    std::unique_ptr<ExternalInputModel> input(const char* objects = "MQE09!ERT09!ERC01!MQE10")
    {
        return make<ExternalInputModel>(objects, "TITLE=S0 Input 1");
    }
    // Empty fields are kept so that a field's index stays the same whatever the others hold.
    static std::vector<CString> fields(const CString& text) { return splitKeepingEmpty(text, '|'); }
    std::string b40() { return textOf("MQE09.B40Weight.0"); }
    std::vector<std::int64_t> registerScaling()
    {
        // The order is that of the scaling lists in the tests: scaler, display scaler, calibration
        // scaler, then the digits before the point in normal and in certified mode.
        return {valueOf("ERT09.Scaler.0"), valueOf("ERT09.DisplayScaler.0"),
                valueOf("ERT09.EnergyScalerCalibrationMode.0"), valueOf("MQE09.PrePointCumNormalMode.0"),
                valueOf("MQE09.PrePointCumCertifyMode.0")};
    }
};

TEST_F(ExternalInputTest, TheB40SchemeIsDerivedFromTheInputsViewAndBack)
{
    // The text gives the constant in field 6 and the scale in field 8, counted from 0; the last
    // two members are what those fields read back as. The weight is held per kilo unit: 5 at scale
    // 0 is stored as 5000 and comes back as 5000 at scale 1, while 2 at scale 2 is stored as 0.002
    // and comes back as 2 at scale 2. Pulses and gas are stored a thousandfold too, but read back
    // as typed.
    struct Case {
        const char* what;
        const char* version;
        const char* text;
        const char* b40Weight;
        std::vector<std::int64_t> scaling;
        const char* constantBack;
        const char* scaleBack;
    } const cases[] = {
        {"pulses", "B40", "1|255|0|0|0|10|2.5|255|0|x|0|0", "2500.000000", {0, 0, 0, 8, 8}, "2.500000", "0"},
        // Wh become imp/kWh: the input's scale becomes 1.
        {"Wh", "B40", "1|30|9|0|4|10|5|30|0|x|0|0", "5000.000000", {-2, 0, -1, 5, 4}, "5000.000000", "1"},
        {"kWh", "B40", "1|30|9|0|4|10|5|30|1|x|0|0", "5.000000", {-2, 0, -1, 5, 4}, "5.000000", "1"},
        {"MWh", "B40", "1|30|9|0|4|10|2|30|2|x|0|0", "0.002000", {1, 5, 4, 7, 6}, "2.000000", "2"},
        {"gas", "B40", "7|13|0|0|0|10|4|13|0|07AB00CD00FF|0|0", "4000.000000", {-3, -3, -3, 5, 5}, "4.000000", "0"},
        {"heat kJ", "B40", "6|25|0|0|0|10|3|25|1|06AB00CD00FF|0|0", "3.000000", {1, 3, 1, 8, 6}, "3.000000", "1"},
        // Before B40 the input keeps the scaling; the register keeps the
        // defaults.
        {"pulses before B40", "B32", "1|255|0|0|0|10|2.5|255|0|x|0|0", "2.500000", {0, 0, 0, 5, 5}, "2.500000",
         "0"},
        {"gas before B40", "B32", "7|13|0|0|0|10|4|13|0|07AB00CD00FF|0|0", "4.000000", {0, 0, 0, 5, 5}, "4.000000",
         "0"},
    };
    for (const Case& c : cases) {
        meterWith(c.version);
        const auto model = input();
        model->prepare(true);
        model->applyValueString(c.text);
        EXPECT_EQ(b40(), c.b40Weight) << c.what;
        EXPECT_EQ(registerScaling(), c.scaling) << c.what;
        const std::vector<CString> back = fields(model->getValueString());
        // Stops the test here on a wrong count, because the lines below index into the fields.
        ASSERT_EQ(back.size(), 12u) << c.what;
        EXPECT_EQ(back[6], c.constantBack) << c.what;
        EXPECT_EQ(back[8], c.scaleBack) << c.what;
        EXPECT_EQ(back[0], fields(c.text)[0]) << c.what;
    }
    // Gas and heat keep the logical name's B to F as typed.
    EXPECT_EQ(textOf("ERT09.DynamicName.0"), "07AB00CD00FF");
    // The input holds a copy of the register's name. Both are read after the loop, so they come
    // from the last row, the gas input before B40.
    EXPECT_EQ(textOf("MQE09.DynamicNameERT.0"), "07AB00CD00FF");
}

TEST_F(ExternalInputTest, TheQuantityOfAnEnergyInputGoesThroughTheLogicalName)
{
    meterWith("B32");
    const auto model = input();
    DD_Helper& h = *dd->getHelper();
    // The processing is not part of the text; the model has to derive it from the unit: 30 gives
    // 1, 32 gives 2 and 31 gives 3. All rows run on one model, so each has to overwrite what the
    // row before it left.
    struct Case {
        int unit;
        int quadrants;
        int operation;
        int phase;
        int processing;
    } const cases[] = {{30, 9, 0, 4, 1}, {30, 1, 0, 2, 1}, {32, 3, 0, 4, 2}, {31, 9, 0, 1, 3}};
    for (const Case& c : cases) {
        CString text;
        text.Format("1|%i|%i|%i|%i|3|1|%i|1|x|0|0", c.unit, c.quadrants, c.operation, c.phase, c.unit);
        model->applyValueString(text);
        const CString name = textOf("ERT09.DynamicName.0").c_str();
        // The name is put together from medium 01, channel 03, the C code that the ratings find
        // for the quantity, and a fixed end. The way back starts from this name, so quadrants,
        // operation and phase must survive the trip through that code.
        EXPECT_EQ(name,
                  "0103" + h.ratings().getQuantityCodeC(c.processing, c.phase, c.quadrants, c.operation) + "0800FF")
            << text.GetString();
        EXPECT_EQ(valueOf("MQE09.Processing.0"), c.processing) << text.GetString();
        EXPECT_EQ(valueOf("MQE09.Phase.0"), c.phase) << text.GetString();
        const std::vector<CString> back = fields(model->getValueString());
        EXPECT_EQ(stringToInt(back[2]), c.quadrants) << text.GetString();
        EXPECT_EQ(stringToInt(back[3]), c.operation) << text.GetString();
        EXPECT_EQ(stringToInt(back[4]), c.phase) << text.GetString();
    }
}

TEST_F(ExternalInputTest, ASoftwareCrossingB40ConvertsTheScalingOnce)
{
    meterWith("B32");
    // The same input as the Wh row of the scaling table: 5 at scale 0 must become 5000 at scale 1
    // once the software reaches B40.
    setText("MQE09.Weight.0", "5.000000");
    setNumber("MQE09.Scale.0", 0);
    const auto model = input();
    model->prepare(true);
    EXPECT_EQ(b40(), "5.000000");

    // To B40: the register takes the scaling.
    setText("CFG01.SoftwareVersion.0", "B40");
    // The helper is refreshed after the version text changes and before the model prepares, so
    // that the preparation works with the new version.
    dd->refreshHelper();
    model->prepare(true);
    EXPECT_EQ(b40(), "5000.000000");
    EXPECT_EQ(valueOf("MQE09.Scale.0"), 1);
    EXPECT_EQ(registerScaling(), (std::vector<std::int64_t>{-2, 0, -1, 5, 4}));
    // Once: a later preparation keeps what the meter holds.
    setText("MQE09.B40Weight.0", "7000.000000");
    model->prepare(true);
    EXPECT_EQ(b40(), "7000.000000");

    // Back before B40: the input takes it again.
    setText("CFG01.SoftwareVersion.0", "B32");
    dd->refreshHelper();
    model->prepare(true);
    // The weight comes back as 7000 at scale 1, not as 7 at scale 0: the way back takes over what
    // the register side held last and does not restore the weight from before the crossing.
    EXPECT_EQ(textOf("MQE09.Weight.0"), "7000.000000");
    EXPECT_EQ(valueOf("MQE09.Scale.0"), 1);
}

TEST_F(ExternalInputTest, TheSmallestPulseConstantFollowsTheTotalRatio)
{
    meterWith("B40");
    const auto model = input();
    // The minimum is 250 divided by the ratio, but not below 0.001: ratio 1000 gives 0.25, while
    // 500000 would give 0.0005 and is raised to 0.001. A ratio of zero or less gives the lower
    // limit as well, so nothing is divided by it.
    struct Case {
        std::int64_t ratio;
        double minimum;
    } const cases[] = {{1000, 0.25}, {500000, 0.001}, {250, 1.0}, {0, 0.001}, {-5, 0.001}};
    for (const Case& c : cases) {
        setNumber("PRV01.TotalRatio.0", c.ratio);
        EXPECT_DOUBLE_EQ(model->getMinimumPulseConstant(), c.minimum) << c.ratio;
    }
}

TEST_F(ExternalInputTest, TheCheckAsksForAConstantTheScaleAllows)
{
    meterWith("B40");
    const auto model = input();
    model->prepare(true);
    // The constant 0.0005 fails in kWh but passes for plain pulses, so the limit depends on the
    // unit and scale and not on the number alone.
    struct Case {
        const char* text;
        bool ok;
    } const cases[] = {
        {"1|30|9|0|4|10|5|30|1|x|0|0", true},
        {"1|30|9|0|4|10|0.0005|30|1|x|0|0", false},
        {"1|255|0|0|0|10|0.0005|255|0|x|0|0", true},
        // Not an option of the tables: gas counted in Wh.
        {"7|30|0|0|0|10|4|30|0|07AB00CD00FF|0|0", false},
        {"7|13|0|0|0|10|4|13|0|07AB00CD00FF|0|0", true},
    };
    for (const Case& c : cases) {
        model->applyValueString(c.text);
        EXPECT_EQ(model->checkRules(), c.ok) << c.text << " read " << model->getValueString().GetString();
    }
}

TEST_F(ExternalInputTest, ASummationChannelAsksForTheSmallestConstantOfTheRatio)
{
    meterWith("B32", true);
    // Ratio 1000 makes the smallest constant 0.25, so 0.2 is refused and 0.25 itself is still
    // allowed.
    setNumber("PRV01.TotalRatio.0", 1000);
    const auto model = input();
    model->prepare(true);
    for (const char* constant : {"0.2", "0.25", "3"}) {
        model->applyValueString(("1|30|9|0|4|10|" + std::string(constant) + "|30|1|x|0|0").c_str());
        // The constant is wrapped in a string because comparing two character pointers would
        // compare addresses and not texts.
        EXPECT_EQ(model->checkRules(), std::string(constant) != "0.2") << constant;
    }
}

TEST_F(ExternalInputTest, DefaultsNameTheRegisterByTheInput)
{
    meterWith("B32");
    // The register and input start in the state expected again after the defaults are written with
    // false, so the call with true has to change each of them to pass.
    setText("ERT09.DynamicName.0", "00007F000000");
    setNumber("MQE09.Unit.0", 0);
    setNumber("MQE09.State.0", 0);
    const auto model = input();
    model->writeDefaultValues(true);
    EXPECT_EQ(textOf("ERT09.DynamicName.0"), "010A110800FF");
    EXPECT_EQ(textOf("ERT09.MeasuredQuantity1.0"), "MQE09");
    EXPECT_EQ(valueOf("MQE09.Unit.0"), 30);
    EXPECT_EQ(valueOf("MQE09.State.0"), 1);
    EXPECT_EQ(textOf("MQE09.DynamicNameERT.0"), "010A110800FF");

    model->writeDefaultValues(false);
    EXPECT_EQ(textOf("ERT09.DynamicName.0"), "00007F000000");
    EXPECT_EQ(valueOf("MQE09.State.0"), 0);
}

TEST_F(ExternalInputTest, TheDisplayScaleFactorFollowsTheConfigurationAndThePartner)
{
    struct Case {
        const char* version;
        std::int64_t configuration;
        std::int64_t partnerUnit;
        std::int64_t factor;
    } const cases[] = {
        {"B32", 1, 30, 0},
        {"B20", 0, 30, 1},
        // From B21 on only when both inputs count energy.
        {"B32", 0, 30, 1},
        {"B32", 0, 13, 0},
    };
    for (const Case& c : cases) {
        meterWith(c.version);
        setNumber("ERC01.ScaleFactor.0", c.configuration);
        setNumber("MQE10.Unit.0", c.partnerUnit);
        // No row expects 7, so a preparation that leaves the factor alone fails in each row.
        setNumber("MQE09.ScaleFactor.0", 7);
        const auto model = input();
        model->prepare(true);
        EXPECT_EQ(valueOf("MQE09.ScaleFactor.0"), c.factor) << c.version << " " << c.configuration;
        EXPECT_EQ(fields(model->getValueString())[11], std::to_string(c.factor).c_str());
        // A change of the configuration's factor reaches the input.
        setNumber("ERC01.ScaleFactor.0", 1);
        EXPECT_EQ(valueOf("MQE09.ScaleFactor.0"), 0) << c.version << " " << c.configuration;
    }
}

TEST_F(ExternalInputTest, AnInputWithoutItsPartsIsInert)
{
    meterWith("B40");
    // MQE01 is an external quantity without the input's scaling; a node
    // without a register has nothing to sum into.
    for (const char* objects : {"MQE01!ERT09", "MQE09", "ERT09"}) {
        // Taken before the model exists, so that a write during binding, preparing, applying or
        // writing defaults would show in the comparison at the end.
        const std::string before = textOf("ERT09.DynamicName.0");
        const auto model = input(objects);
        model->prepare(true);
        model->applyValueString("7|13|0|0|0|10|4|13|0|07AB00CD00FF|0|0");
        model->writeDefaultValues(true);
        EXPECT_FALSE(model->isBound()) << objects;
        EXPECT_EQ(model->getValueString(), "") << objects;
        EXPECT_FALSE(model->isAvailable()) << objects;
        EXPECT_TRUE(model->checkRules()) << objects;
        EXPECT_EQ(textOf("ERT09.DynamicName.0"), before) << objects;
    }
}

} // namespace
