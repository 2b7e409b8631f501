#include <gtest/gtest.h>

#include <string>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "viewmodelcat/factory/SecondGenModels.h"
#include "viewmodelcat/resourcemodelbased/measurement/LossesResModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/StartingLoadModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/tests/MeasurementSettingsFixture.h"

namespace {

class LossesModelsTest : public MeasurementSettingsTest {
protected:
    // U 100 V, I 5 A on a four-wire P/Q/R meter with losses.
    void lossesMeter()
    {
        pqrMeter("P06", 'M', true, true);
        setNumber("PRV01.PrimaryVoltage.0", 100);
        setNumber("PRV01.PrimaryCurrent.0", 5);
    }
    static std::string field(const CString& text, size_t index)
    {
        size_t start = 0;
        const std::string s = text.GetString();
        for (size_t i = 0; i < index; ++i)
            start = s.find('|', start) + 1;
        return s.substr(start, s.find('|', start) - start);
    }
};

constexpr std::initializer_list<const char*> kLossesTexts = {
    "MMS02.ActiveCopperResistor.0",     "MMS02.ReactiveCopperResistor.0",     "MMS02.ActiveIronResistorFloat.0",
    "MMS02.ReactiveIronResistorFloat.0", "MMS02.RealSquaredCurrentPulses.0",   "MMS02.RealSquaredVoltagePulses.0",
    "MMS02.RealReactiveSquaredCurrentPulses.0", "MMS02.RealReactiveSquaredVoltagePulses.0"};

TEST_F(LossesModelsTest, ResistancesAndConstantsFollowEachOther)
{
    lossesMeter();
    const auto model = make<LossesResModel>("MMS02!PRV01");
    model->setValueString("2000||0.2||1000||0.5||0|0|0|0|0|0|0|0|0|0|0");
    const CString value = model->getValueString();
    EXPECT_EQ(field(value, 0), "2000");
    EXPECT_EQ(field(value, 1), "0.000005"); // 3 x 100² / (2000 x 10^6 x 3)
    EXPECT_EQ(field(value, 3), "0.015");    // 0.2 x 3 x 5² / 1000
    EXPECT_EQ(field(value, 5), "0.00001");
    EXPECT_EQ(field(value, 7), "0.0375");
    EXPECT_EQ(valueOf("MMS02.ActiveIronResistor.0"), 2000);
    EXPECT_TRUE(model->isValid());

    // The constant entered, the resistance derived.
    model->setLastEditKind(7);
    model->setValueString("1|0.000005|0.2|0.015|1000|0.00001|0.5|0.0375|0|0|0|0|0|0|0|0|0|0|0");
    model->setLastEditKind(0);
    EXPECT_EQ(textOf("MMS02.ActiveIronResistorFloat.0"), "2000");
    EXPECT_EQ(valueOf("MMS02.ActiveIronResistor.0"), 2000);
    model->setLastEditKind(3);
    model->setValueString("2000|0.000005|0.2|0.03|1000|0.00001|0.5|0.0375|0|0|0|0|0|0|0|0|0|0|0");
    EXPECT_EQ(textOf("MMS02.ActiveCopperResistor.0"), "0.4");

    // The gross/net choices follow the first one; meters of other classes
    // hold none.
    pairMeter("H03", '8');
    model->setValueString("2000||0.4||1000||0.5||1|0|0|0|0|0|0|0|0|0|0");
    for (const char* path : {"MMS02.BruttoNettoACTPCA.0", "MMS02.BruttoNettoACTNCA.0", "MMS02.BruttoNettoREAPCR.0",
                             "MMS02.BruttoNettoREANCR.0"})
        EXPECT_EQ(valueOf(path), 1) << path;
    expectNoNonFiniteTexts(kLossesTexts);
}

TEST_F(LossesModelsTest, ZeroDivisorsLeaveTheDerivedPartsAndMakeTheModelInvalid)
{
    lossesMeter();
    setNumber("PRV01.PrimarySquaredCurrentPulses.0", 1000000);
    setNumber("PRV01.PrimarySquaredVoltagePulses.0", 2000);
    const auto model = make<LossesResModel>("MMS02!PRV01");
    model->setValueString("2000||0.2||1000||0.5||0|0|0|0|0|0|0|0|0|0|0");
    EXPECT_EQ(textOf("MMS02.RealSquaredCurrentPulses.0"), "500.000000"); // 10^6 / 0.2 / 10^4
    EXPECT_EQ(textOf("MMS02.RealSquaredVoltagePulses.0"), "0.400000");  // 2000 x 2000 / 10^3 / 10^4

    model->setValueString("2000||0||0|0|1000||0.5||0|0|0|0|0|0|0|0|0|0|0");
    EXPECT_EQ(textOf("MMS02.RealSquaredCurrentPulses.0"), "500.000000");
    EXPECT_FALSE(model->isValid());

    setNumber("PRV01.PrimaryCurrent.0", 0);
    model->setLastEditKind(3);
    model->setValueString("2000||0.2|0.015|1000||0.5||0|0|0|0|0|0|0|0|0|0|0");
    EXPECT_EQ(textOf("MMS02.ActiveCopperResistor.0"), "0.2");
    EXPECT_FALSE(model->isValid());
    model->setLastEditKind(7);
    model->setValueString("2000|0|0.2||1000||0.5||0|0|0|0|0|0|0|0|0|0|0");
    EXPECT_EQ(textOf("MMS02.ActiveIronResistorFloat.0"), "2000");

    for (const char* refused : {"inf", "1e999", "nan"}) {
        model->setValueString(CString(refused) + "|" + refused + "|" + refused + "||1000||0.5||0|0|0|0|0|0|0|0|0|0|0");
        EXPECT_EQ(textOf("MMS02.ActiveIronResistorFloat.0"), "2000") << refused;
        EXPECT_EQ(textOf("MMS02.ActiveCopperResistor.0"), "0.2") << refused;
    }
    setPartText("MMS02.ActiveCopperResistor.0", "inf");
    EXPECT_EQ(field(model->getValueString(), 2), "0");
    setPartText("MMS02.ActiveCopperResistor.0", "0.2");
    expectNoNonFiniteTexts(kLossesTexts);
    EXPECT_EQ(model->getValueString().Find("inf"), -1);
    EXPECT_EQ(model->getValueString().Find("nan"), -1);
}

TEST_F(LossesModelsTest, ReadingTheLossesModelWritesNothing)
{
    lossesMeter();
    setNumber("MMS02.BruttoNetto.0", 1);
    setNumber("MMS02.TotalLossesActive.0", 1);
    const auto model = make<LossesResModel>("MMS02!PRV01", "TITLE=Losses|LINK=ERT15,ERT16,ERT17,ERT18,ERT19,ERT20");
    const std::string before = snapshot();
    model->getValueString();
    model->isValid();
    model->isAvailable();
    model->printText();
    EXPECT_EQ(changesSince(before), "");
}

TEST_F(LossesModelsTest, RegistersThatAreSwitchedOnNeedAvailableQuantities)
{
    lossesMeter();
    pairMeter("H03", '8');
    setPartText("ERT15.MeasuredQuantity2.0", "");
    setPartText("ERT15.MeasuredQuantity3.0", "MQT99");
    const auto model = make<LossesResModel>("MMS02!PRV01", "TITLE=Losses|LINK=ERT15,ERT16,ERT17,ERT18,ERT19,ERT20");
    model->setValueString("2000||0.2||1000||0.5||0|0|0|0|0|0|0|0|0|0|0");
    EXPECT_TRUE(model->isValid());
    model->setValueString("2000||0.2||1000||0.5||0|1|0|0|0|0|0|0|0|0|0");
    EXPECT_FALSE(model->isValid()) << "MQT99 is no object of the meter";
}

TEST_F(LossesModelsTest, PreparationRepairsTheStoredChoicesAndTheIronTexts)
{
    lossesMeter();
    setNumber("MMS02.ActiveIronResistor.0", 1500);
    setNumber("MMS02.BruttoNettoACTNCA.0", 2);
    const auto model = make<LossesResModel>("MMS02!PRV01");
    model->prepare(true);
    EXPECT_EQ(textOf("MMS02.ActiveIronResistorFloat.0"), "1500");
    EXPECT_EQ(valueOf("MMS02.BruttoNettoACTNCA.0"), 0);
}

TEST_F(LossesModelsTest, PrintTextByNodeAndConfiguration)
{
    lossesMeter();
    pairMeter("H03", '8');
    const auto model = make<LossesResModel>("MMS02!PRV01", "TITLE=Losses");
    model->setValueString("2000||0.2||1000||0.5||1|1|0|1|0|0|1|1|1|1|1");
    expectGolden(model->printText(), "LossesRes.txt");
    const auto service = make<LossesResModel>("MMS02!PRV01", "TITLE=Losses|TYPE=servicetree");
    const std::string text = service->printText().GetString();
    EXPECT_EQ(text.substr(text.size() - 4), " Ohm") << "ends after the reactive copper line";
    EXPECT_EQ(text.find("TLA"), std::string::npos);
}

TEST_F(LossesModelsTest, StartingLoadLimitsByNetworkAndVersion)
{
    struct Case {
        const char* what;
        const char* version;
        char network;
        std::int64_t voltageLimit;
        std::int64_t currentLimit;
    };
    const Case cases[] = {
        {"four-wire from B40", "B40", 'M', 26100, 85},
        {"three-wire from B40", "B40", 'F', 45000, 85},
        {"four-wire before B40: single precision", "B32", 'M', 1710489, 5570},
    };
    for (const Case& c : cases) {
        classicMeter(c.version, c.network);
        setNumber("CFG01.BasicCurrent.0", 4); // 5 A
        const auto model = make<StartingLoadModel>("PRV02", "TITLE=Start");
        model->setValueString("45|7");
        EXPECT_EQ(model->getValueString(), "45") << c.what;
        EXPECT_EQ(valueOf("PRV02.StartLimitSquaredVoltage.0"), c.voltageLimit) << c.what;
        EXPECT_EQ(valueOf("PRV02.StartLimitSquaredCurrent.0"), c.currentLimit) << c.what;
    }
    const auto model = make<StartingLoadModel>("PRV02", "TITLE=Start");
    for (const char* refused : {"inf", "1e999", "nan", "-1", "x"}) {
        model->setValueString(refused);
        EXPECT_EQ(model->getValueString(), "45") << refused;
    }
    model->setValueString("");
    EXPECT_EQ(model->getValueString(), "0");
    expectGolden(model->printText(), "StartingLoad.txt");
}

TEST_F(LossesModelsTest, StartingLoadPreparationFillsWhatIsMissing)
{
    classicMeter("B40", 'M');
    setNumber("CFG01.BasicCurrent.0", 4);
    const auto model = make<StartingLoadModel>("PRV02");
    model->prepare(true);
    EXPECT_EQ(valueOf("PRV02.StartLimitSquaredVoltagePercentage.0"), 45);
    EXPECT_EQ(valueOf("PRV02.StartLimitSquaredVoltage.0"), 26100);
    EXPECT_EQ(valueOf("PRV02.StartLimitSquaredCurrent.0"), 85);

    setNumber("PRV02.StartLimitSquaredVoltagePercentage.0", 0);
    model->resetPrepared(false);
    model->prepare(true);
    EXPECT_EQ(valueOf("PRV02.StartLimitSquaredVoltagePercentage.0"), 45) << "26100 x 100 / 58000 + 0.5";

    const std::string before = snapshot();
    model->getValueString();
    model->isValid();
    model->isAvailable();
    EXPECT_EQ(changesSince(before), "");
}

TEST_F(LossesModelsTest, FactoryMakesTheLossesModels)
{
    lossesMeter();
    const std::pair<const char*, const char*> kinds[] = {{"LossesRes", "MMS02!PRV01"}, {"StartingLoad", "PRV02"}};
    for (const auto& [kind, references] : kinds) {
        const std::unique_ptr<Res2ndGenModel> model = fromFactory(kind, references);
        ASSERT_NE(model, nullptr) << kind;
        EXPECT_TRUE(model->isAvailable()) << kind;
    }
    EXPECT_TRUE(makeUnbound<LossesResModel>()->isValid());
}

} // namespace

#include "viewmodelcat/resourcemodelbased/measurement/LossesModel.h"

namespace {

using ActiveLossesTest = LossesModelsTest;

TEST_F(ActiveLossesTest, CopperResistanceAsMantissaAndExponent)
{
    lossesMeter();
    const auto model = make<LossesModel>("MMS02!PRV01");
    struct Case {
        const char* text;
        int mantissa;
        int exponent;
        const char* quantized;
        bool withinTolerance;
    };
    const Case cases[] = {
        {"1.5", 49152, -15, "1.5", true},    {"10", 40960, -12, "10", true},
        {"200000", 50000, 2, "200000", true}, {"0.001", 33554, -25, "0.00099999", true},
        {"0", 0, 0, "0", true},
    };
    for (const Case& c : cases) {
        const auto encoded = model->encodeMantissaExponent(c.text);
        ASSERT_TRUE(encoded) << c.text;
        EXPECT_EQ(encoded->mantissa, c.mantissa) << c.text;
        EXPECT_EQ(encoded->exponent, c.exponent) << c.text;
        CString out;
        EXPECT_EQ(model->quantizeCopperResistance(c.text, out, false), c.withinTolerance) << c.text;
        EXPECT_EQ(out, c.quantized) << c.text;
    }
    for (const char* refused : {"inf", "1e999", "nan", "-1", "x", "1e300", "1e-300"})
        EXPECT_FALSE(model->encodeMantissaExponent(refused)) << refused;

    model->storeCopperMantissaExponent("1.5", 3);
    EXPECT_EQ(valueOf("MMS02.Num.0.0"), 49152);
    EXPECT_EQ(valueOf("MMS02.Num.0.1"), -15);
    model->storeCopperMantissaExponent("inf", 3);
    EXPECT_EQ(valueOf("MMS02.Num.0.0"), 49152);
}

TEST_F(ActiveLossesTest, PulseConstantsByMaximumAndBasicCurrent)
{
    struct Case {
        int maximumCode;
        float maximum;
        float k;
    };
    const Case cases[] = {{6, 10.0F, 6.0F}, {5, 6.0F, 8.64F}}; // 1000 / 50 = 20, 600 / 50 = 12
    for (const Case& c : cases) {
        lossesMeter();
        setNumber("CFG01.BasicCurrent.0", 4); // 5 A
        setNumber("CFG01.NominalVoltageRange.0", 1);
        setNumber("PRV01.MaximumCurrent.0", c.maximumCode);
        setNumber("PRV01.CurrentRatio.0", 2 * 65536);
        setNumber("PRV01.VoltageRatio.0", 65536);
        const auto model = make<LossesModel>("MMS02!PRV01");
        model->setValueString("2000||0.2|");
        const float expected = c.k * 3600 * 1000 / (c.maximum * 3.0F * c.maximum) + 0.5F;
        EXPECT_EQ(valueOf("PRV01.SquaredCurrentPulses.0"), static_cast<std::int64_t>(expected)) << c.maximum;
        EXPECT_EQ(valueOf("PRV01.PrimarySquaredCurrentPulses.0"),
                  static_cast<std::int64_t>(static_cast<double>(static_cast<std::int64_t>(expected)) / 4 + 0.5));
        EXPECT_EQ(valueOf("PRV01.SquaredVoltagePulses.0"), 500000000);
        EXPECT_EQ(valueOf("PRV01.PrimarySquaredVoltagePulses.0"), 500000000);
    }
    setNumber("CFG01.NominalVoltageRange.0", 11);
    setNumber("PRV01.VoltageRatio.0", 0);
    make<LossesModel>("MMS02!PRV01")->setValueString("2000||0.2|");
    EXPECT_EQ(valueOf("PRV01.SquaredVoltagePulses.0"), 0);
    EXPECT_EQ(valueOf("PRV01.PrimarySquaredVoltagePulses.0"), 500000000) << "a zero ratio leaves it";
}

TEST_F(ActiveLossesTest, ConstantsFollowTheResistances)
{
    lossesMeter();
    const auto model = make<LossesModel>("MMS02!PRV01", "TITLE=Active");
    model->setValueString("2000|0|0.2|0");
    EXPECT_TRUE(model->isValid());
    model->prepare(true);
    EXPECT_EQ(model->getValueString(), "2000|0.000005|0.2|0.015");
    EXPECT_EQ(valueOf("MMS02.Num.0.0"), 52428);
    EXPECT_EQ(valueOf("MMS02.Num.0.1"), -18);
    EXPECT_EQ(textOf("MMS02.ActiveIronResistorFloatPara.0"), "2000000.000000");
    expectGolden(model->printText(), "Losses.txt");

    model->setLastEditKind(3);
    model->setValueString("2000|0.000005|0.2|0.03");
    model->recomputeLosses(3);
    EXPECT_EQ(textOf("MMS02.ActiveCopperResistor.0"), "0.4");
    model->setLastEditKind(7);
    model->recomputeLosses(7);
    EXPECT_EQ(textOf("MMS02.ActiveIronResistorFloat.0"), "2000");

    // Without a primary current no resistance follows, and the model is invalid.
    setNumber("PRV01.PrimaryCurrent.0", 0);
    model->setValueString("2000|0.000005|0.2|0.03");
    model->recomputeLosses(3);
    EXPECT_EQ(textOf("MMS02.ActiveCopperResistor.0"), "0.2");
    EXPECT_FALSE(model->isValid());
    EXPECT_EQ(model->copperResistanceFromConstant(0.03), 0);
    EXPECT_EQ(model->ironConstantFromResistance(0), 0);
    for (const char* refused : {"inf", "1e999"}) {
        model->setValueString(CString(refused) + "|" + refused + "|" + refused + "|" + refused);
        EXPECT_EQ(textOf("MMS02.ActiveIronResistorFloat.0"), "2000") << refused;
        EXPECT_EQ(textOf("MMS02.ActiveCopperResistor.0"), "0.2") << refused;
    }
    expectNoNonFiniteTexts({"MMS02.ActiveCopperResistor.0", "MMS02.ActiveIronResistorFloat.0",
                            "MMS02.ActiveIronResistorFloatPara.0", "MMS02.LossesDisplayList.0"});
}

TEST_F(ActiveLossesTest, PreparationTakesTheIronResistanceInOhmsAndTheStoredMantissa)
{
    lossesMeter();
    setPartText("MMS02.ActiveIronResistorFloatPara.0", "2500");
    setNumber("MMS02.Num.0.0", 40960);
    setNumber("MMS02.Num.0.1", -12);
    const auto model = make<LossesModel>("MMS02!PRV01");
    model->prepare(true);
    EXPECT_EQ(textOf("MMS02.ActiveIronResistorFloat.0"), "2.500000");
    EXPECT_EQ(valueOf("MMS02.ActiveIronResistor.0"), 2);
    EXPECT_EQ(textOf("MMS02.ActiveCopperResistor.0"), "10");

    const std::string before = snapshot();
    model->getValueString();
    model->isValid();
    model->isAvailable();
    model->printText();
    EXPECT_EQ(changesSince(before), "");
}

TEST_F(ActiveLossesTest, TheDisplayListOfAClassicMeterFollowsItsLossRegisters)
{
    // Extended power quality (29) on a B40 meter, with a losses quantity.
    meter(measurementDesignation('B', {{2, 'M'}, {29, 'H'}}), "B40");
    setNumber("MQT16.State.0", 1);
    const auto model = make<LossesModel>("MMS02!PRV01");
    ASSERT_TRUE(model->isAvailable());
    const CString expected = model->getDDHelper()->families().getLossRegisterCodeList();
    ASSERT_EQ(expected.Left(4), "FEFF");

    setPartText("MMS02.LossesDisplayList.0", (expected + "000").GetString());
    model->setValueString("2000||0.2|");
    EXPECT_EQ(textOf("MMS02.LossesDisplayList.0"), expected.GetString()) << "trailing zeros go, openly";
    setPartText("MMS02.LossesDisplayList.0", "FEFF4100");
    model->setValueString("2000||0.2|");
    EXPECT_EQ(textOf("MMS02.LossesDisplayList.0"), expected.GetString());

    setPartText("MMS02.LossesDisplayList.0", "FEFF4100");
    const std::string before = snapshot();
    model->isValid();
    EXPECT_EQ(changesSince(before), "") << "the check only reports";
}

TEST_F(ActiveLossesTest, TheScalerHoldEndsWithTheEdit)
{
    classicMeter("B40");
    const auto model = make<LossesModel>("MMS02!PRV01");
    auto* scaler = number("MMS02.ActiveCopperResistorHiResScalerActive.0");
    model->setHighResolutionScaler(true);
    EXPECT_TRUE(scaler->isHeld());
    EXPECT_EQ(model->getCopperDecimals(), 6);
    model->setValueString("2000||0.000123|");
    EXPECT_FALSE(scaler->isHeld());
    EXPECT_EQ(model->getValueString(), "2000|0|0.000123|0");
}

} // namespace
