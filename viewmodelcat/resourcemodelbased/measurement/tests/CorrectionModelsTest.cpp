#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/factory/SecondGenModels.h"
#include "viewmodelcat/resourcemodelbased/measurement/CTVTErrorCorrectionModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/CustomerMagnitudeAdjustmentModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/tests/MeasurementSettingsFixture.h"

namespace {

using CorrectionModelsTest = MeasurementSettingsTest;

constexpr std::initializer_list<const char*> kAdjustmentTexts = {"CMA01.dCA1.0", "CMA01.dCA2.0", "CMA01.dCA3.0"};

TEST_F(CorrectionModelsTest, CustomerAdjustmentDerivesItsTextsByFamily)
{
    struct Case {
        const char* what;
        bool pqr;
        const char* value;
        int factor2;
        const char* texts[3];
    };
    const Case cases[] = {
        {"P/Q/R: one plus the share", true, "250", 0, {"1.0250", "1.0250", "1.0250"}},
        {"P/Q/R: a negative share", true, "-100", 0, {"0.9900", "0.9900", "0.9900"}},
        {"other families: the default factor", false, "100", 0, {"82.2100", "82.2100", "82.2100"}},
        {"other families: the phase's own factor", false, "100", 5000, {"82.2100", "50.0000", "82.2100"}},
    };
    for (const Case& c : cases) {
        if (c.pqr)
            pqrMeter("P05");
        else
            classicMeter("B40");
        setNumber("CAL01.sp_ca2.0", c.factor2);
        const auto model = make<CustomerMagnitudeAdjustmentModel>("CMA01!CAL01", "TITLE=Adjustment");
        ASSERT_TRUE(model->isAvailable()) << c.what;
        model->setValueString(c.value);
        EXPECT_EQ(model->getValueString(), c.value) << c.what;
        EXPECT_EQ(textOf("CMA01.dCA1.0"), c.texts[0]) << c.what;
        EXPECT_EQ(textOf("CMA01.dCA2.0"), c.texts[1]) << c.what;
        EXPECT_EQ(textOf("CMA01.dCA3.0"), c.texts[2]) << c.what;
    }
    EXPECT_EQ(make<CustomerMagnitudeAdjustmentModel>("CMA01!CAL01", "TITLE=Adjustment")->printText(),
              "Adjustment\tCA = 1.00 %");
}

TEST_F(CorrectionModelsTest, CustomerAdjustmentRefusesWhatDoesNotFitSixteenBits)
{
    pqrMeter("P05");
    const auto model = make<CustomerMagnitudeAdjustmentModel>("CMA01!CAL01");
    model->setValueString("-32768");
    EXPECT_EQ(valueOf("CMA01.CA.0"), -32768);
    model->setValueString("120");
    for (const char* refused : {"40000", "-32769", "inf", "1e999", "nan", "abc"}) {
        model->setValueString(refused);
        EXPECT_EQ(model->getValueString(), "120") << refused;
    }
    expectNoNonFiniteTexts(kAdjustmentTexts);
}

TEST_F(CorrectionModelsTest, CustomerAdjustmentOfAMeterThatCannotAdjustIsClearedAtPreparationNotByAsking)
{
    pqrMeter("P04");
    setNumber("CMA01.CA.0", 250);
    const auto model = make<CustomerMagnitudeAdjustmentModel>("CMA01!CAL01");
    const std::string before = snapshot();
    EXPECT_FALSE(model->evaluateAvailable());
    EXPECT_FALSE(model->isAvailable());
    EXPECT_EQ(model->getValueString(), "250");
    EXPECT_TRUE(model->isValid());
    EXPECT_EQ(changesSince(before), "");
    model->prepare(true);
    EXPECT_EQ(valueOf("CMA01.CA.0"), 0);
    EXPECT_EQ(textOf("CMA01.dCA2.0"), "1.0000");

    pqrMeter("P05", 'M', false);
    EXPECT_FALSE(model->evaluateAvailable());
    const auto unbound = makeUnbound<CustomerMagnitudeAdjustmentModel>();
    unbound->setValueString("100");
    unbound->prepare(true);
    EXPECT_EQ(unbound->getValueString(), "0");
}

TEST_F(CorrectionModelsTest, TransformerCorrectionStoresExactHundredthsAndDerivesTheEngineParameters)
{
    classicMeter("B40");
    setPartText("CTV01.ControlInternals.0", "");
    setNumber("CTV01.MC1upld.0", 12);
    const auto model = make<CTVTErrorCorrectionModel>("CTV01!CAL01");
    ASSERT_TRUE(model->isAvailable());
    EXPECT_EQ(model->getValueString(), std::string("0.00|0.00|0.00|0.00|0.00|0.00|0.12|0.00|0.00|0.00|0.00|0.00|") +
                                           CTVTErrorCorrectionModel::kDefaultControlInternals);
    EXPECT_EQ(textOf("CTV01.ControlInternals.0"), "");

    model->setValueString("3.279|0.29|-1.5|10|-11.10|0|9|9|9|9|9|9|a;b");
    EXPECT_EQ(valueOf("CTV01.MC1downld.0"), 327);
    EXPECT_EQ(valueOf("CTV01.MC2downld.0"), 29);
    EXPECT_EQ(valueOf("CTV01.MC3downld.0"), -150);
    EXPECT_EQ(valueOf("CTV01.PC1downld.0"), 1000);
    EXPECT_EQ(valueOf("CTV01.PC2downld.0"), -1110);
    EXPECT_EQ(valueOf("CTV01.MC1upld.0"), 12) << "the values in force come from the meter";
    EXPECT_EQ(textOf("CTV01.ControlInternals.0"), "a;b");
    EXPECT_EQ(model->getValueString().Left(30), "3.27|0.29|-1.50|10.00|-11.10|0");

    // 50 Hz: K 160. Phase 1: b = 1000 x 100 / 160 / 1.732 = 360.85 -> 361.
    EXPECT_EQ(valueOf("CTV01.dsp_hp_u1.0"), 361);
    EXPECT_EQ(valueOf("CTV01.dmp_scal_u1.0"), 45); // (0.0001 x 361² + 0.088 x 361) x 10000 / 10000
    EXPECT_EQ(textOf("CTV01.dMC1.0"), "305.6569"); // (327 + 31.768 + 13.0321) / 10000 x 8221
    // Phase 2 without calibration: 8221 and 10001; b = -1110 x 100 / 160 / 1.732 = -400.55 -> -401.
    EXPECT_EQ(valueOf("CTV01.dsp_hp_u2.0"), -401);
    EXPECT_EQ(valueOf("CTV01.dmp_scal_u2.0"), -19); // (16.0801 - 35.288) x 10001 / 10000 = -19.21
    EXPECT_TRUE(model->isValid());
}

TEST_F(CorrectionModelsTest, TransformerCorrectionRangesAndFrequency)
{
    classicMeter("B40");
    const auto model = make<CTVTErrorCorrectionModel>("CTV01!CAL01");
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"4.00|0|0|-11.10|0|0", true},  {"4.01|0|0|0|0|0", false}, {"0|0|-4.00|0|0|11.10", true},
        {"0|0|0|-11.11|0|0", false},    {"0|-4.01|0|0|0|0", false},
    };
    for (const Case& c : cases) {
        model->setValueString(CString(c.text) + "|0|0|0|0|0|0|");
        EXPECT_EQ(model->isValid(), c.valid) << c.text;
    }
    // A text that is no decimal number or does not fit leaves the value.
    model->setValueString("1.5|0|0|0|0|0|0|0|0|0|0|0|");
    for (const char* refused : {"inf", "1e999", "nan", "x", "400", "-327.69"}) {
        model->setValueString(CString(refused) + "|0|0|0|0|0|0|0|0|0|0|0|");
        EXPECT_EQ(valueOf("CTV01.MC1downld.0"), 150) << refused;
    }

    setNumber("CFG01.Frequency.0", 1); // 60 Hz: K 134
    model->setValueString("2|0|0|1.34|0|0|0|0|0|0|0|0|");
    EXPECT_EQ(valueOf("CTV01.dsp_hp_u1.0"), 58); // 134 x 100 / 134 / 1.732 = 57.7
    model->setValueString("2|0|0|0|0|0|0|0|0|0|0|0|");
    EXPECT_EQ(valueOf("CTV01.dsp_hp_u1.0"), 0);
    EXPECT_EQ(valueOf("CTV01.dmp_scal_u1.0"), 0);
    EXPECT_EQ(textOf("CTV01.dMC1.0"), "164.4200"); // 200 / 10000 x 8221
    expectNoNonFiniteTexts({"CTV01.dMC1.0", "CTV01.dMC2.0", "CTV01.dMC3.0"});
}

TEST_F(CorrectionModelsTest, TransformerCorrectionWithoutVoltageQualityIsClearedAtPreparation)
{
    classicMeter("B40", 'M', false);
    setNumber("CTV01.MC1downld.0", 100);
    setNumber("CTV01.PC3downld.0", -200);
    setPartText("IDN01.VisibleValue.0", "12345678");
    const auto model = make<CTVTErrorCorrectionModel>("CTV01!CAL01", "TITLE=Correction");
    const std::string before = snapshot();
    EXPECT_FALSE(model->isAvailable());
    EXPECT_TRUE(model->isValid());
    EXPECT_EQ(model->getValueString().Left(5), "1.00|");
    EXPECT_EQ(changesSince(before), "");
    expectGolden(model->printText(), "CTVTErrorCorrection.txt");
    model->prepare(true);
    EXPECT_EQ(valueOf("CTV01.MC1downld.0"), 0);
    EXPECT_EQ(valueOf("CTV01.PC3downld.0"), 0);

    const auto unbound = makeUnbound<CTVTErrorCorrectionModel>();
    unbound->setValueString("1|1|1|1|1|1|1|1|1|1|1|1|x");
    unbound->prepare(true);
    EXPECT_TRUE(unbound->isValid());
}

TEST_F(CorrectionModelsTest, FactoryMakesTheCorrectionModels)
{
    classicMeter("B40");
    const std::pair<const char*, const char*> kinds[] = {{"CustomerMagnitudeAdjustment", "CMA01!CAL01"},
                                                         {"CTVTErrorCorrection", "CTV01!CAL01"}};
    for (const auto& [kind, references] : kinds) {
        const std::unique_ptr<Res2ndGenModel> model = fromFactory(kind, references);
        ASSERT_NE(model, nullptr) << kind;
        EXPECT_TRUE(model->isAvailable()) << kind;
    }
}

} // namespace
