#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "base/Conversion.h"

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "viewmodelcat/factory/SecondGenModels.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/BigDisplayResolutionModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/DisplayFormatModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/DisplayResolutionModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/tests/MeasurementSettingsFixture.h"

namespace {

class DisplayResolutionModelsTest : public MeasurementSettingsTest {
protected:
    static constexpr const char* kResolutionParts = "ERC01.PrePointCumNormalMode.0!ERC01.PostPointCumNormalMode.0!"
                                                    "ERC01.Scaler.0!ERC01.ScaleFactor.0!ERC01.DisplayScaler.0";

    // A configuration-pair meter whose maximum primary power lies a little
    // below the power given (ratios 1, the secondary voltage chosen).
    void meterWithPower(double power, int maximumCurrentCode, const char* version = "H03")
    {
        pairMeter(version, '0', false);
        setNumber("PRV01.VoltageRatio.0", 65536);
        setNumber("PRV01.CurrentRatio.0", 65536);
        setNumber("PRV01.MaximumCurrentVelmont.0", maximumCurrentCode);
        constexpr double kReference = 100000000; // 10^6 V in hundredths
        setNumber("PRV01.SecondaryVoltage.0", static_cast<std::int64_t>(kReference));
        std::uint64_t basic = 0;
        const auto atReference = static_cast<double>(dd->getHelper()->ratings().getMaxPrimaryPower(basic));
        ASSERT_GT(atReference, 0);
        setNumber("PRV01.SecondaryVoltage.0", static_cast<std::int64_t>(power * 0.999 / atReference * kReference));
        const auto reached = static_cast<double>(dd->getHelper()->ratings().getMaxPrimaryPower(basic));
        ASSERT_LE(reached, power);
        ASSERT_GT(reached, power * 0.99);
    }

    // A classic demand meter at 230 V and 100 A whose maximum primary power
    // is the one given: found by the voltage ratio, exactly up to 10^8 W
    // (the current ratio allows steps below 1 W there), within 0.1 % above.
    void meterWithExactPower(std::uint64_t power)
    {
        meter(measurementDesignation('B', {{2, 'M'}, {6, 'P'}}), "B40");
        ASSERT_TRUE(dd->getHelper()->hasDemand());
        setNumber("CFG01.NominalVoltage.0", 230);
        setNumber("PRV01.MaximumCurrent.0", 10);
        const bool fine = power <= 100000000;
        setNumber("PRV01.CurrentRatio.0", fine ? 4096 : 1048576);
        std::uint64_t basic = 0;
        std::int64_t low = 1, high = 0x7FFFFFFF;
        while (low < high) {
            const std::int64_t middle = low + (high - low) / 2;
            setNumber("PRV01.VoltageRatio.0", middle);
            if (dd->getHelper()->ratings().getMaxPrimaryPower(basic) < power)
                low = middle + 1;
            else
                high = middle;
        }
        setNumber("PRV01.VoltageRatio.0", low);
        const std::uint64_t reached = dd->getHelper()->ratings().getMaxPrimaryPower(basic);
        if (fine)
            ASSERT_EQ(reached, power);
        ASSERT_GE(reached, power);
        ASSERT_LT(reached, power + power / 1000);
    }

    static constexpr const char* kFormatRefs = "IVG03!PRV01!IVG03.PrePointDigits.0!IVG03.PostPointDigits.0";
    static std::string formatSpec(const char* type, const char* scaler = "FULL")
    {
        return std::string("TITLE=Format|TYPE=") + type + "|SCALER=" + scaler;
    }
    std::unique_ptr<DisplayFormatModel> makeFormat(const char* type, const char* scaler = "FULL",
                                                   const char* references = kFormatRefs)
    {
        return make<DisplayFormatModel>(references, formatSpec(type, scaler).c_str());
    }
};

TEST_F(DisplayResolutionModelsTest, FormatSetsDigitsScalingAndDisplayScaler)
{
    classicMeter("B40");
    const auto model = makeFormat("DEMAND_RUNNING");
    EXPECT_EQ(model->getFormatKind(), DisplayFormatModel::Kind::DemandRunning);
    model->setValueString("6|2|k x 10");
    EXPECT_EQ(valueOf("IVG03.PrePointDigits.0"), 4);
    EXPECT_EQ(valueOf("IVG03.PostPointDigits.0"), 2);
    EXPECT_EQ(valueOf("PRV01.MeasurementScaler.0"), 1);
    EXPECT_EQ(valueOf("IVG03.ScaleFactor.0"), 10);
    EXPECT_EQ(valueOf("IVG03.DisplayScaler.0"), 2) << "3 - 2 fraction digits, + 1 for x 10 at scaler 1";
    EXPECT_EQ(model->getValueString(), "6|2|k x 10");
    EXPECT_EQ(model->getDisplayUnitText(), "kW");
    expectGolden(model->printText(), "DisplayFormat.txt");
    EXPECT_EQ(model->getOneLineText(), "Format 0000.00 kW (x 10)");

    model->setValueString("2|3|k");
    EXPECT_EQ(valueOf("IVG03.PrePointDigits.0"), 4) << "a total below the fraction digits is ignored";
    EXPECT_EQ(model->getValueString(), "6|2|k");
    EXPECT_EQ(model->printText(), "Format\t0000.00 kW ");
    model->setValueString("5|1|M");
    EXPECT_EQ(model->getDisplayUnitText(), "MW");
    const std::string before = snapshot();
    for (const char* ignored : {"5|1", "5|1|M|", ""})
        model->setValueString(ignored);
    EXPECT_EQ(changesSince(before), "") << "without three fields nothing changes";
    model->setValueString("7|0|x 10");
    EXPECT_EQ(model->getValueString(), "7|0|M") << "an unknown scaling keeps the scaling only";
}

TEST_F(DisplayResolutionModelsTest, CumulativeDemandDigitsGrowByFamily)
{
    struct Case {
        bool classic;
        int pre, post;
        const char* value;
    };
    const Case cases[] = {{true, 4, 2, "7|2|k"}, {true, 3, 2, "7|2|k"}, {false, 4, 2, "8|2|k"}, {false, 3, 1, "6|1|k"}};
    for (const Case& c : cases) {
        if (c.classic)
            classicMeter("B40");
        else
            pqrMeter();
        setNumber("IVG03.PrePointPmax.0", c.pre);
        setNumber("IVG03.PostPointPmax.0", c.post);
        setNumber("IVG03.ScaleFactor.0", 1);
        const auto model = makeFormat("DEMAND_CUMULATIVE");
        const std::string before = snapshot();
        EXPECT_EQ(model->getValueString(), c.value) << c.pre << "/" << c.post;
        int low = 0, high = 0;
        model->getFractionDigitRange(low, high);
        model->isValid();
        EXPECT_EQ(changesSince(before), "") << "questions write no part";
        model->prepare(true);
        EXPECT_EQ(valueOf("IVG03.PrePointDigits.0"), stringToInt64(CString(c.value)) - c.post);
        EXPECT_EQ(valueOf("IVG03.PostPointDigits.0"), c.post);
    }
}

TEST_F(DisplayResolutionModelsTest, FormatScalingFollowsTheFamily)
{
    meter(measurementDesignation('I'), "B40");
    ASSERT_TRUE(dd->getHelper()->isFamilyI());
    ASSERT_FALSE(dd->getHelper()->hasPrimaryValues());
    setNumber("PRV01.MeasurementScaler.0", 1);
    setNumber("IVG03.ScaleFactor.0", 100);
    const auto model = makeFormat("DEMAND_RUNNING");
    const std::string before = snapshot();
    EXPECT_EQ(model->getMeasurementScaler(), 0);
    EXPECT_EQ(model->getScaleFactor(), 1);
    EXPECT_EQ(model->getValueString().Right(2), "|k");
    EXPECT_EQ(changesSince(before), "");
    model->prepare(true);
    EXPECT_EQ(valueOf("PRV01.MeasurementScaler.0"), 0);
    EXPECT_EQ(valueOf("IVG03.ScaleFactor.0"), 1);
    int low = 0, high = 0;
    model->getDigitRange(low, high);
    EXPECT_EQ(std::make_pair(low, high), std::make_pair(4, 4));
    model->getFractionDigitRange(low, high);
    EXPECT_EQ(std::make_pair(low, high), std::make_pair(1, 4)) << "B40 rule, factor 1, a total other than 4";

    // Losses formats read the second object's factor and offer no choice.
    classicMeter("B40");
    setNumber("IVG02.ScaleFactor.0", 1000);
    setNumber("PRV01.MeasurementScaler.0", 1);
    const auto losses = makeFormat("LTHD_NORMAL", "FULL", "IVG03!PRV01!IVG02!IVG03.PrePointDigits.0!IVG03.PostPointDigits.0");
    EXPECT_EQ(losses->getScaleFactor(), 1000);
    CString texts;
    bool fixed = false;
    losses->getAllowedScalerTexts(texts, fixed);
    EXPECT_EQ(texts, "k|k x 10|k x 100|k x 1000|M");
    EXPECT_TRUE(fixed);
}

TEST_F(DisplayResolutionModelsTest, AllowedScalingByMaximumPower)
{
    struct Case {
        std::uint64_t power;
        const char* type;
        const char* scaler;
        int measurementScaler;
        const char* texts;
    };
    const Case cases[] = {
        {199999, "ENERGY_NORMAL", "FULL", 0, "k"},
        {200000, "ENERGY_NORMAL", "FULL", 0, "k|k x 10|k x 100|k x 1000|M"},
        {200000, "DEMAND_RUNNING", "FULL", 0, "k|k x 10|k x 100|M"},
        {200000, "DEMAND_RUNNING", "SCALE_FACTOR", 0, "k"},
        {200000, "DEMAND_RUNNING", "SCALE_FACTOR", 1, "k x 10|k x 100|M"},
        {2000000, "ENERGY_NORMAL", "SCALE_FACTOR", 1, "k x 10|k x 100|k x 1000|M"},
        {200000000, "DEMAND_RUNNING", "FULL", 0, "k x 100|k x 1000|M"},
        {2000000000, "ENERGY_NORMAL", "FULL", 0, "k x 100|k x 1000|M"},
        {200000, "ENERGY_NORMAL", "NONE", 0, ""},
    };
    for (const Case& c : cases) {
        meterWithExactPower(c.power);
        setNumber("PRV01.MeasurementScaler.0", c.measurementScaler);
        const auto model = makeFormat(c.type, c.scaler);
        const std::string before = snapshot();
        CString texts;
        bool fixed = true;
        model->getAllowedScalerTexts(texts, fixed);
        EXPECT_EQ(texts, c.texts) << c.power << " " << c.type << " " << c.scaler;
        EXPECT_FALSE(fixed);
        EXPECT_EQ(changesSince(before), "") << "the power is computed, not stored";
    }
}

TEST_F(DisplayResolutionModelsTest, FormatValidityByRanges)
{
    meterWithExactPower(400000);
    const auto model = makeFormat("DEMAND_RUNNING", "FULL");
    struct Case {
        const char* value;
        bool valid;
    };
    // B40 at 400 kW: q = 400 allows 1 + 1 fraction digits of 5, 1 of 4, and
    // 1 at x 10.
    const Case cases[] = {{"5|2|k", true},  {"5|3|k", false},       {"4|1|k", true},      {"4|2|k", false},
                          {"6|1|k", false}, {"5|1|k x 1000", false}, {"5|1|k x 10", true}, {"5|2|k x 10", false}};
    for (const Case& c : cases) {
        model->setValueString(c.value);
        EXPECT_EQ(model->isValid(), c.valid) << c.value;
    }
}

TEST_F(DisplayResolutionModelsTest, DisplayScalersReachTheEnergyResolution)
{
    classicMeter("B40");
    setNumber("PRV01.MeasurementScaler.0", 0);
    const auto normal = makeFormat("ENERGY_NORMAL");
    const auto calibration =
        makeFormat("ENERGY_CALIB", "FULL", "IVG02!PRV01!IVG02.PrePointDigits.0!IVG02.PostPointDigits.0");
    normal->setValueString("8|3|k");
    calibration->setValueString("7|4|k");
    EXPECT_EQ(valueOf("ERC03.PrePointCumNormalMode.0"), 5);
    EXPECT_EQ(valueOf("ERC03.PostPointCumNormalMode.0"), 3);
    EXPECT_EQ(valueOf("ERC03.DisplayScaler.0"), 0);
    EXPECT_EQ(valueOf("ERC03.PrePointCumCertifyMode.0"), 3);
    EXPECT_EQ(valueOf("ERC03.PostPointCumCertifyMode.0"), 4);
    EXPECT_EQ(valueOf("ERC03.EnergyScalerCalibrationMode.0"), -1);
    EXPECT_EQ(valueOf("IVG02.EnergyScalerCalibrationMode.0"), -1);
    EXPECT_EQ(valueOf("IVG03.DisplayScaler.0"), 0);
    EXPECT_EQ(normal->getResourceName(), "ERC03") << "visibility follows the resolution object";

    classicMeter("B32");
    const auto old = makeFormat("ENERGY_NORMAL");
    old->setValueString("8|2|k");
    EXPECT_EQ(valueOf("ERC03.PostPointCumNormalMode.0"), 3) << "no scalers before B33";
    EXPECT_EQ(valueOf("IVG03.PostPointDigits.0"), 2);
}

TEST_F(DisplayResolutionModelsTest, ApparentEnergyResolutionPrintsAndChecksItsTriple)
{
    pqrMeter();
    const auto model = make<DisplayResolutionModel>(kResolutionParts, "TITLE=Resolution");
    struct Case {
        const char* value;
        const char* printed;
        bool inGroup0;
    };
    const Case cases[] = {
        {"3|8|0", "Resolution\t00000000. kVAh", false},
        {"3|5|3", "Resolution\t00000.000 MVAh", false},
        {"-1|4|4", "Resolution\t0000.0000 kVAh", true},
        {"0|5|3", "Resolution\t00000.000 kVAh", true},
        {"1|6|2", "Resolution\t000000.00 kVAh", false},
    };
    for (const Case& c : cases) {
        model->setValueString(c.value);
        EXPECT_EQ(model->getValueString(), c.value);
        EXPECT_EQ(model->printText(), c.printed) << c.value;
        EXPECT_EQ(model->isValid(), c.inGroup0) << c.value;
    }
    EXPECT_EQ(model->getOneLineText(), "Resolution 000000.00 kVAh");
    model->setValueString("");
    EXPECT_EQ(model->getValueString(), "0|0|0");
    setNumber("ERC01.PrePointCumNormalMode.0", 120);
    EXPECT_EQ(model->printText(), "Resolution\t000000000000000. kVAh") << "digit counts are bounded";
    EXPECT_EQ(makeUnbound<DisplayResolutionModel>()->getValueString(), "0|0|0");
}

TEST_F(DisplayResolutionModelsTest, PowerRangeByMaximumCurrentCode)
{
    struct Case {
        double power;
        int code;
        int range;
    };
    const Case cases[] = {{2000, 3, 1}, {2000, 1, 1}, {3000, 1, 1}, {3000, 3, 2}, {300, 1, 0}, {20000000, 1, 5}, {20000000, 7, 6}};
    for (const Case& c : cases) {
        meterWithPower(c.power, c.code);
        const auto model = make<BigDisplayResolutionModel>("ERC03!PRV01!DRC01");
        const std::string before = snapshot();
        EXPECT_EQ(model->getPowerRangeIndex(), c.range) << c.power << " code " << c.code;
        model->getValueString();
        model->isValid();
        model->printText();
        EXPECT_EQ(changesSince(before), "") << "the power is computed, not stored, by a question";
    }
}

TEST_F(DisplayResolutionModelsTest, GroupTriplesAndTheirLinks)
{
    meterWithPower(400000, 1);
    const auto model = make<BigDisplayResolutionModel>("ERC03!PRV01!DRC01", "TITLE=Big");
    EXPECT_EQ(BigDisplayResolutionModel::finerTriple("-1,4,4"), "-2,3,5");
    EXPECT_EQ(BigDisplayResolutionModel::finerTriple("-2,3,5"), "");
    EXPECT_EQ(BigDisplayResolutionModel::finerTriple("1,3,5"), "");

    // Range 4 (up to 3.2 MW with code 1): energy 3, 4, 5; losses 2, 3, 4; delta 2 to 5.
    model->setValueString("1,6,2|1,6,2|1,6,2|0,5,3||||1|1|1,6,2|1|2,4,1|0|00|00");
    EXPECT_EQ(model->getValueString().Left(24), "1,6,2|1,6,2|1,6,2|0,5,3|");
    EXPECT_EQ(model->getEnergyStepText("2,7,1"), "1.11"); // 10 x 400 / 3600 at kilo units
    EXPECT_EQ(model->getEnergyStepText("2,7,15"), "-.--");
    EXPECT_EQ(model->getEnergyStepText("2,7"), "-.--");
    EXPECT_EQ(valueOf("ERC03.ResolutionGroup4.0"), 5 + 16 * 3);
    EXPECT_EQ(valueOf("ERC03.ScalerGroup4.0"), 0);
    EXPECT_EQ(model->getMegaGroupBits(), 0);
    EXPECT_TRUE(model->isValid());
    expectGolden(model->printText(), "BigDisplayResolution.txt");

    // A mega group among kilo ones fails, as does a triple out of range.
    model->setValueString("1,6,2|1,6,2|4,6,2|0,5,3||||1|1|1,6,2|1|2,4,1|0|00|00");
    EXPECT_EQ(model->getMegaGroupBits(), 4);
    EXPECT_FALSE(model->isValid());
    model->setValueString("-2,3,5|1,6,2|1,6,2|x|||1|1|1|1,6,2|1|2,4,1|0|00|00");
    EXPECT_EQ(valueOf("ERC03.ResolutionGroup4.0"), -1);
    EXPECT_FALSE(model->isValid()) << "-2,3,5 has no finer triple for the groups that follow";
    EXPECT_EQ(model->getOneLineText(), "Big: Out of Range");
}

TEST_F(DisplayResolutionModelsTest, BeforeH01OneTripleServesEveryGroup)
{
    classicMeter("B40");
    setNumber("ERC03.Scaler.0", 1);
    setNumber("ERC03.PrePointCumNormalMode.0", 6);
    setNumber("ERC03.PostPointCumNormalMode.0", 2);
    const auto model = make<BigDisplayResolutionModel>("ERC03!PRV01!DRC01", "TITLE=Big");
    const std::vector<CString> fields = valueText::split(model->getValueString());
    ASSERT_EQ(fields.size(), 13u);
    EXPECT_EQ(fields[0], "1,6,2");
    EXPECT_EQ(fields[3], "0,5,3");
    EXPECT_EQ(fields[9], "1,6,2");
    EXPECT_EQ(model->getMegaGroupBits(), 0);
    model->setValueString("0,5,3");
    EXPECT_EQ(valueOf("ERC03.PostPointCumNormalMode.0"), 3);
    EXPECT_EQ(valueOf("PRV01.MeasurementScaler.0"), 0);
}

TEST_F(DisplayResolutionModelsTest, PreparationLinksTheGroupsTheMeterLacks)
{
    meterWithPower(400000, 1, "H01");
    const auto model = make<BigDisplayResolutionModel>("ERC03!PRV01!DRC01");
    model->setValueString("1,6,2|1,6,2|1,6,2|3,8,0||||0|0|3,8,0|0|2,4,1|0|00|00");
    model->prepare(true);
    const std::vector<CString> fields = valueText::split(model->getValueString());
    EXPECT_EQ(fields[3], "0,5,3") << "no losses: group 4 follows group 1";
    EXPECT_EQ(fields[9], "0,5,3") << "H01: group 5 follows group 1";
    EXPECT_EQ(fields[8], "1");
    EXPECT_EQ(fields[10], "1");
    EXPECT_EQ(fields[11], "2,4,1") << "no demand: the kilo demand triple";
    EXPECT_EQ(valueOf("DRC01.PrePointPcum.0"), 6);
}

TEST_F(DisplayResolutionModelsTest, FactoryMakesTheResolutionModels)
{
    pqrMeter();
    const std::pair<const char*, const char*> kinds[] = {{"DisplayResolution", kResolutionParts},
                                                         {"DisplayFormat", kFormatRefs},
                                                         {"BigDisplayResolution", "ERC03!PRV01!DRC01"}};
    for (const auto& [kind, references] : kinds) {
        const std::unique_ptr<Res2ndGenModel> model = fromFactory(kind, references);
        ASSERT_NE(model, nullptr) << kind;
    }
}

} // namespace
