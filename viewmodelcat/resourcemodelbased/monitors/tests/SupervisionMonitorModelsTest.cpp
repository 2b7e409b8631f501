/*
 * Runs the supervision models of a meter tree against device attributes: a test puts numbers and
 * texts into objects such as FMC01, builds a model over them by reference and compares the model's
 * bar-separated text with what is then stored. The base fixture names and switches on the objects,
 * and derived fixtures add the meter type or ratings their model needs. Building a model and
 * asking for its text are kept apart from prepare(true), which may write and after which a model
 * follows changes of the attributes it refers to. The last test loads eight such nodes as one tree
 * and shows that a second preparation changes nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "viewmodelcat/factory/ModelFactory.h"
#include "viewmodelcat/resourcemodelbased/monitors/DemandMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/FrequencyMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/MinPowerFactorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/OperatingTimeModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/PowerFactorMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/PowerMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/SealingForLifeModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/TemperatureMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

namespace {

// The tree's meter starts with empty parts: these objects get their
// logical names and are switched on.
class SupervisionMonitorTest : public MonitorModelTest {
protected:
    void SetUp() override
    {
        MonitorModelTest::SetUp();
        // The names are six bytes in hex, and the power factor test relies on this layout when it
        // looks at the fifth byte. A test that needs an object switched off has to reset its State
        // itself, as the class seven frequency test does with FMC01.
        const struct {
            const char* name;
            const char* logicalName;
        } objects[] = {{"FMC01", "01000E1F00FF"}, {"FMC02", "01000E2300FF"}, {"PWM01", "0100011F00FF"},
                       {"PWM02", "0100031F00FF"}, {"PMC01", "01000D1F00FF"}, {"PMT01", "01000D1F01FF"},
                       {"DMC02", "0100012302FF"}, {"DMT02", "0100012303FF"}, {"CMC01", "0000600901FF"},
                       {"CMC02", "0000600902FF"}, {"OTR05", "0000600805FF"}, {"GTR01", "0000600801FF"},
                       {"MPF01", "0100000D03FF"}, {"DEL13", "0000600399FF"}, {"PFC01", "0000600321FF"}};
        for (const auto& object : objects) {
            setText(std::string(object.name) + ".DynamicName.0", object.logicalName);
            setNumber(std::string(object.name) + ".State.0", 1);
        }
    }
};

// --- temperature and sealing

TEST_F(SupervisionMonitorTest, TheTemperatureIsShownFourteenDegreesAboveWhatTheMeterKeeps)
{
    // Version P08 and a maximum current of 16 belong together here: with 10 the same model reports
    // itself as not available at the end of the test.
    meter(familyPQR({}, "P08"));
    setNumber("PRV01.MaximumCurrent.0", 16);
    // 86 is the stored number; the model adds 14 and shows 100.
    setNumber("CMC01.PrimaryValue.0", 86);
    const auto model = make<TemperatureMonitorModel>("CMC01", "TITLE=Temperature");
    EXPECT_EQ(model->viewTypeCode(), 402);
    ASSERT_TRUE(model->evaluateAvailable());
    EXPECT_EQ(model->getValueString(), "100|0");
    EXPECT_TRUE(model->checkRules());
    // The literal is split after the degree sign because a hex escape takes all hex digits that
    // follow, so the C would become part of it.
    EXPECT_EQ(std::string(model->printText().GetString()),
              "Temperature\n\tThreshold\t100 \xB0"
              "C\n\tRegistered in\tEvent Log\n");

    // Applying goes the other way, 99 - 14 = 85. The value is stored although checkRules then
    // rejects it, so applying and checking are separate steps.
    model->applyValueString("99|0");
    EXPECT_EQ(valueOf("CMC01.PrimaryValue.0"), 85);
    EXPECT_FALSE(model->checkRules());

    // Another firmware or maximum current has no temperature monitor.
    setNumber("PRV01.MaximumCurrent.0", 10);
    // The same model is asked again, so availability comes from the present attribute values and
    // not from those at construction.
    EXPECT_FALSE(model->evaluateAvailable());
}

TEST_F(SupervisionMonitorTest, TheTemperatureDefaultsBelongToTheirMonitor)
{
    meter(familyPQR({}, "P08"));
    // Starts at the number that writeDefaultValues(false) writes, so the 121 below can only come
    // from the call with true.
    setNumber("CMC02.PrimaryValue.0", 65535);
    make<TemperatureMonitorModel>("CMC02", "")->writeDefaultValues(true);
    EXPECT_EQ(valueOf("CMC02.PrimaryValue.0"), 121);
    // Switching off is stored as 65535 and not as 0. A new model is built for this call, so
    // nothing remembered by the first one is involved.
    make<TemperatureMonitorModel>("CMC02", "")->writeDefaultValues(false);
    EXPECT_EQ(valueOf("CMC02.PrimaryValue.0"), 65535);
    // Another object is only switched.
    setNumber("PMC01.PrimaryValue.0", 7);
    // 7 is a marker that a write of defaults would replace.
    make<TemperatureMonitorModel>("PMC01", "")->writeDefaultValues(true);
    EXPECT_EQ(valueOf("PMC01.PrimaryValue.0"), 7);
}

TEST_F(SupervisionMonitorTest, TheSealsExcludeResinAndMechanicalSealingTogether)
{
    const auto model = make<SealingForLifeModel>("SFL01", "TITLE=Sealing");
    EXPECT_EQ(model->viewTypeCode(), 403);
    // Only the first of the three fields is the security label; the print lists just the seals
    // that are set.
    setNumber("SFL01.SecurityLabel.0", 1);
    EXPECT_EQ(model->getValueString(), "1|0|0");
    EXPECT_EQ(std::string(model->printText().GetString()), "Sealing\n\tSecurity Label\n");
    const struct {
        const char* text;
        bool passes;
    } cases[] = {{"0|1|0", true}, {"0|0|1", true}, {"1|1|1", false}, {"0|0|0", true}};
    // Only the case with both the second and the third flag set fails; having no seal at all is
    // allowed.
    for (const auto& c : cases) {
        model->applyValueString(c.text);
        // The forbidden combination is also stored and read back unchanged, because
        // applyValueString does not filter and only checkRules reports it.
        EXPECT_EQ(model->getValueString(), c.text);
        EXPECT_EQ(model->checkRules(), c.passes) << c.text;
    }
    // The last case left 0|0|0 behind, so this shows that the defaults set no seal.
    model->writeDefaultValues(true);
    EXPECT_EQ(model->getValueString(), "0|0|0") << "even with force";
}

// --- frequency

class FrequencyMonitorTest : public SupervisionMonitorTest {
protected:
    // FMC01 is the upper monitor and FMC02 the lower one. The model is returned unprepared, so a
    // test that wants it to follow changes has to call prepare(true).
    std::unique_ptr<FrequencyMonitorModel> frequency()
    {
        return make<FrequencyMonitorModel>("FMC01!FMC02!CFG01.Frequency.0", "TITLE=Frequency Monitor");
    }
    // Sets only the thresholds, in hundredths of a hertz. The clear thresholds stay as they are
    // until the model writes them.
    void limits(int upper, int lower)
    {
        setNumber("FMC01.Threshold.0", upper);
        setNumber("FMC02.Threshold.0", lower);
    }
    // Joins the six numbers in a fixed order: threshold and clear threshold of the upper monitor,
    // the same of the lower one, then the upper and the lower delay. The expected strings end in a
    // blank because one follows the last number too.
    std::string stored()
    {
        std::string out;
        for (const char* path : {"FMC01.Threshold.0", "FMC01.ClearThreshold.0", "FMC02.Threshold.0",
                                 "FMC02.ClearThreshold.0", "FMC01.ActivationDelay.0", "FMC02.ActivationDelay.0"})
            out += std::to_string(valueOf(path)) + " ";
        return out;
    }
};

TEST_F(FrequencyMonitorTest, TheEditedLimitsAreReadAsHundredthsOfAHertz)
{
    // 1 selects 60 Hz; the tests that leave this attribute alone work with 50 Hz.
    setNumber("CFG01.Frequency.0", 1);
    limits(6020, 5980);
    const auto model = frequency();
    EXPECT_EQ(model->viewTypeCode(), 333);
    EXPECT_EQ(model->getValueString(), "60|60.2|59.8|0");
    model->applyValueString("60|60.5|59.5|7");
    // 60.5 becomes 6050 and 59.5 becomes 5950, and the clear thresholds lie 10 hundredths nearer
    // to the nominal frequency, at 6040 and 5960. The delay 7 reaches only the upper monitor on
    // this meter.
    EXPECT_EQ(stored(), "6050 6040 5950 5960 7 0 ");

    // Further decimals are cut and not rounded, so 49.995 gives 4999. Reading stops at the first
    // character that does not fit, text without a number gives 0, and the sign is kept.
    const struct {
        const char* text;
        int hundredths;
    } cases[] = {{"50.15", 5015}, {"49.995", 4999}, {"50", 5000}, {"50.1x", 5010}, {"abc", 0}, {"", 0},
                 {"-0.5", -50}};
    for (const auto& c : cases)
        EXPECT_EQ(FrequencyMonitorModel::parseHundredths(c.text), c.hundredths) << c.text;
}

TEST_F(FrequencyMonitorTest, TheLimitsFollowTheNominalFrequency)
{
    limits(5020, 4980);
    const auto model = frequency();
    // Without the preparation the model would not yet follow the change of the frequency below.
    model->prepare(true);
    ASSERT_TRUE(model->isAvailable());
    setNumber("CFG01.Frequency.0", 1);
    // The distance to the nominal frequency is kept, not the ratio: 5020 is 20 above 5000 and
    // becomes 6020, where scaling by 60/50 would give 6024. The clear thresholds are written along
    // with them.
    EXPECT_EQ(stored(), "6020 6010 5980 5990 0 0 ");
    EXPECT_EQ(model->getValueString().Left(3), "60|");
}

TEST_F(FrequencyMonitorTest, TheDefaultsOfAZeroedMonitorAndOfClassSeven)
{
    const auto model = frequency();
    model->prepare(true);
    model->writeDefaultValues(true);
    // The defaults lie 0.2 Hz on either side of 50 Hz and clear 0.1 Hz nearer to it. Here both
    // monitors get the delay, unlike with an applied text.
    EXPECT_EQ(stored(), "5020 5010 4980 4990 10 10 ");
    model->writeDefaultValues(false);
    EXPECT_EQ(stored(), "0 0 0 0 0 0 ");
}

TEST_F(FrequencyMonitorTest, ClassSevenHasWiderDefaultsAndWritesThemEvenUnprepared)
{
    meter(pair({{0, '7'}}));
    // Switching the upper monitor off is what makes the model unavailable, which the assertion
    // below depends on.
    setNumber("FMC01.State.0", 0);
    const auto model = frequency();
    ASSERT_FALSE(model->isAvailable());
    // Even the call with false writes real limits on this meter, 5 Hz on either side of 50 with a
    // delay of 3, where the previous test gets zeros.
    model->writeDefaultValues(false);
    EXPECT_EQ(stored(), "5500 5490 4500 4510 3 3 ");
}

TEST_F(FrequencyMonitorTest, OnlyVersionsH03ToH89CopyTheDelayToTheLowerMonitor)
{
    // H03 is the first version of the range and H90 the first one past it.
    for (const char* version : {"H03", "H90"}) {
        meter(pair({}, version));
        // The lower delay starts at 1, so an untouched value can be told from the copied 12.
        setNumber("FMC02.ActivationDelay.0", 1);
        frequency()->applyValueString("50|50.2|49.8|12");
        EXPECT_EQ(valueOf("FMC02.ActivationDelay.0"), std::string(version) == "H03" ? 12 : 1) << version;
    }
}

TEST_F(FrequencyMonitorTest, ThePrintShowsTheRememberedLimits)
{
    limits(5020, 4980);
    setNumber("FMC01.ActivationDelay.0", 10);
    // The model is printed as built, so the print must not depend on an earlier prepare or
    // getValueString.
    expectGolden(frequency()->printText(), "frequency_monitor.txt");
}

// --- power

class PowerMonitorTest : public SupervisionMonitorTest {
protected:
    void SetUp() override
    {
        SupervisionMonitorTest::SetUp();
        meter(pair({{9, 'R'}}));
        // 100 V, 1 A and a ratio that make 200000 W with the meter's wiring.
        setNumber("PRV01.SecondaryVoltage.0", 10000);
        // These ratings have to be in place before the helper is asked for the rated power below.
        setNumber("PRV01.SecondaryCurrent.0", 100);
        setNumber("PRV01.CurrentRatio.0", 65536);
        setNumber("PRV01.VoltageRatio.0", 75674455);
        // The wiring of the meter decides how voltage and current enter the power. If the first
        // ratio does not give 200000, one about three times as large is used, so the tests can
        // count on the same rated power.
        if (dd->getHelper()->ratings().getPrimaryPowerLimitCp() != 200000)
            setNumber("PRV01.VoltageRatio.0", 227023364);
        setNumber("PRV01.MaximumCurrentVelmont.0", 1);
        setNumber("IVG01.UnitScaler.0", 1);
        setNumber("IVG01.PostPointDigits.0", 1);
    }
    // PWM01 and PWM02 hold the thresholds, IVG01 the display unit and PRV01 the ratings from which
    // the percentages are worked out.
    std::unique_ptr<PowerMonitorModel> power()
    {
        return make<PowerMonitorModel>("PWM01!PWM02!IVG01!PRV01", "TITLE=Power Monitor");
    }
    std::string stored()
    {
        std::string out;
        for (const char* path : {"PWM01.Threshold.0", "PWM01.ClearThreshold.0", "PWM02.Threshold.0",
                                 "PWM02.ClearThreshold.0", "PWM01.ActivationDelay.0", "PWM02.ActivationDelay.0"})
            out += std::to_string(valueOf(path)) + " ";
        return out;
    }
};

TEST_F(PowerMonitorTest, ThePercentagesBecomeThresholdsOfTheRatedPrimaryPower)
{
    const auto model = power();
    EXPECT_EQ(model->viewTypeCode(), 332);
    ASSERT_EQ(model->getRatedPower(), 200000u);
    // The scale is one percent of the rated power, 200000 / 100.
    EXPECT_EQ(model->getScale(), 2000u);
    EXPECT_TRUE(model->evaluateAvailable());
    // The first two and the last two fields are given as 0 but read back as 200000, 2000, 1 and 1:
    // they come from the meter and are not taken from the text.
    model->applyValueString("0|0|110|90|15|0|0");
    // 110 % of 200000 is 220000, stored as 2200 in the present display unit. The clear thresholds
    // lie five points lower for both monitors, 105 % as 2100 and 85 % as 1700.
    EXPECT_EQ(stored(), "2200 2100 1800 1700 15 15 ");
    EXPECT_EQ(model->getValueString(), "200000|2000|110|90|15|1|1");
    expectGolden(model->printText(), "power_monitor.txt");

    // A clear threshold below 0 is stored as 0.
    model->applyValueString("0|0|3|2|15|0|0");
    // 3 % gives 60 and 2 % gives 40. Five points less would be -2 % and -3 %, so both clear
    // thresholds are held at 0.
    EXPECT_EQ(stored(), "60 0 40 0 15 15 ");
}

TEST_F(PowerMonitorTest, APreparationReadsThePercentagesAndStoresTheMaximumPrimaryPower)
{
    setNumber("PWM01.Threshold.0", 2200);
    setNumber("PWM02.Threshold.0", 1800);
    // Zeroed so that the write made by the preparation can be seen, and so that a write by
    // getValueString would show up.
    setNumber("PRV01.MaxPrimaryPower.0", 0);
    const auto model = power();
    model->getValueString();
    EXPECT_EQ(valueOf("PRV01.MaxPrimaryPower.0"), 0) << "a query writes nothing";
    model->prepare(true);
    EXPECT_EQ(model->getActivePercent(), 110);
    EXPECT_EQ(model->getReactivePercent(), 90);
    EXPECT_NE(valueOf("PRV01.MaxPrimaryPower.0"), 0);

    // A new display unit rewrites the thresholds from the percentages.
    setNumber("IVG01.PostPointDigits.0", 2);
    // One more decimal place makes the stored number ten times as large: 110 % is still 220000,
    // now kept as 22000. The remembered percentages are the source, so they must have been read by
    // prepare first.
    EXPECT_EQ(valueOf("PWM01.Threshold.0"), 22000);
}

TEST_F(PowerMonitorTest, WithoutARatedPowerThePercentagesAreUnknownAndTheThresholdsKept)
{
    // A secondary current of 0 brings the rated power to 0, so there is nothing to relate a
    // threshold to.
    setNumber("PRV01.SecondaryCurrent.0", 0);
    setNumber("PWM01.Threshold.0", 2200);
    const auto model = power();
    model->prepare(true);
    // The two percentages are left empty and not shown as 0, while their bars stay so that the
    // later fields keep their places.
    EXPECT_EQ(model->getValueString(), "0|0|||0|1|1");
    model->writeDefaultValues(true);
    // Neither the defaults nor an applied text can turn a percentage into a threshold without a
    // rated power, so 2200 must survive both calls.
    model->applyValueString("0|0|110|90|15|0|0");
    EXPECT_EQ(valueOf("PWM01.Threshold.0"), 2200);
    EXPECT_FALSE(model->printText().IsEmpty());
}

TEST_F(PowerMonitorTest, TheDefaults)
{
    const auto model = power();
    model->prepare(true); // thresholds 0: the percentages become 0
    model->writeDefaultValues(true);
    // 100 % of 200000 is stored as 2000 and the clear threshold at 95 % as 1900, for both
    // monitors.
    EXPECT_EQ(stored(), "2000 1900 2000 1900 10 10 ") << "100 % each";
    model->writeDefaultValues(false);
    EXPECT_EQ(stored(), "0 0 0 0 0 0 ");
}

// --- power factor

class PowerFactorMonitorTest : public SupervisionMonitorTest {
protected:
    std::unique_ptr<PowerFactorMonitorModel> powerFactor()
    {
        return make<PowerFactorMonitorModel>("PMC01!PMT01!PFC01", "TITLE=Power Factor");
    }
};

TEST_F(PowerFactorMonitorTest, TheThresholdIsKeptInThousandthsBeside)
{
    meter(familyPQR({{12, 'O'}}));
    const auto model = powerFactor();
    EXPECT_EQ(model->viewTypeCode(), 314);
    ASSERT_TRUE(model->isAvailable());
    model->writeDefaultValues(false);
    model->writeDefaultValues(true);
    // One above 65536, which stands for a power factor of 1. In thousandths it comes to 1000 all
    // the same, as the applied text shows below.
    EXPECT_EQ(valueOf("PMC01.PrimaryValue.0"), 65537);
    EXPECT_EQ(textOf("PMC01.ControlSignal.0"), "ALW01");
    model->applyValueString(model->getValueString());
    EXPECT_EQ(valueOf("PMC01.PrimaryValue1000.0"), 1000);

    // 32768 / 65536 is 0.5, so 500 is kept in thousandths. The third field goes into the names of
    // both objects and the last one into the log destination.
    model->applyValueString("ALW01|32768|5|1");
    EXPECT_EQ(valueOf("PMC01.PrimaryValue1000.0"), 500);
    EXPECT_EQ(valueOf("PMT01.LogDestination.0"), 1);
    // Characters 8 and 9 are the fifth byte of the logical name: 01000D1F00FF becomes
    // 01000D1F05FF. The two objects started with different bytes there, 00 and 01.
    for (const char* name : {"PMC01", "PMT01"})
        EXPECT_EQ(textOf(std::string(name) + ".DynamicName.0").substr(8, 2), "05") << name;
    EXPECT_EQ(model->getValueString(), "ALW01|32768|5|1");
}

TEST_F(PowerFactorMonitorTest, AClassicMeterTakesTheThresholdFromItsThousandths)
{
    meter(classic({}, "B31"));
    setNumber("PMC01.PrimaryValue1000.0", 850);
    // An outdated value that the preparation has to replace.
    setNumber("PMC01.PrimaryValue.0", 1);
    // Differs from the 0 that the model reports and from the 0 applied later, so neither can be
    // mistaken for the stored value.
    setNumber("PMT01.LogDestination.0", 1);
    const auto model = powerFactor();
    model->prepare(true);
    // 850 x 65536 / 1000 is 55705.6, which is rounded up to 55706.
    EXPECT_EQ(valueOf("PMC01.PrimaryValue.0"), 55706);
    // Without the log part the last field is 0 and an applied one is ignored.
    EXPECT_EQ(model->getValueString().Right(2), "|0");
    model->applyValueString("ALW01|55706|0|0");
    EXPECT_EQ(valueOf("PMT01.LogDestination.0"), 1);
}

// --- operating time

TEST_F(SupervisionMonitorTest, TheTotalCounterCountsWithTheAlwaysOnSignalAfterPreparation)
{
    // The signal and the reset source both start at values that a total counter does not keep: the
    // preparation turns them into ALW01 and 0.
    setText("OTR05.ControlSignal.0", "NTU01");
    setNumber("OTR05.ResetSourceSelection.0", 4);
    const auto model = make<OperatingTimeModel>("OTR05", "TITLE=Total|TYPE=TOTAL");
    EXPECT_EQ(model->viewTypeCode(), 313);
    EXPECT_TRUE(model->isTotal());
    EXPECT_EQ(textOf("OTR05.ControlSignal.0"), "NTU01") << "building the tree writes nothing";
    model->prepare(true);
    EXPECT_EQ(model->getValueString(), "ALW01|0|0");
    // Other models write NTU01 for a call with false, as the minimum power factor does in the next
    // test.
    model->writeDefaultValues(false);
    EXPECT_EQ(textOf("OTR05.ControlSignal.0"), "ALW01") << "the total counter keeps its signal";
}

TEST_F(SupervisionMonitorTest, AnEmptySignalRoundTripsByPosition)
{
    const auto model = make<OperatingTimeModel>("GTR01", "TITLE=Hours");
    // The empty first field keeps its bar, so 3 and 1 stay in second and third place and are not
    // read as the signal.
    model->applyValueString("|3|1");
    EXPECT_EQ(textOf("GTR01.ControlSignal.0"), "");
    EXPECT_EQ(model->getValueString(), "|3|1");

    meter(familyPQR({{12, 'O'}}));
    const auto minimum = make<MinPowerFactorModel>("MPF01", "TITLE=Minimum PF");
    ASSERT_TRUE(minimum->isAvailable());
    EXPECT_TRUE(minimum->isMinPowerFactor());
    // The third field, the reset source, is dropped for this model: 4 is ignored on applying and
    // missing on reading.
    minimum->applyValueString("|2|4");
    EXPECT_EQ(minimum->getValueString(), "|2") << "no reset source";
    minimum->writeDefaultValues(false);
    EXPECT_EQ(textOf("MPF01.ControlSignal.0"), "NTU01");
}

// --- demand

class DemandMonitorTest : public SupervisionMonitorTest {
protected:
    void SetUp() override
    {
        SupervisionMonitorTest::SetUp();
        meter(classic({{10, 'M'}}, "B31"));
        // The tests begin with measurement scaler 0, so setting 1 later is a real change.
        setNumber("PRV01.MeasurementScaler.0", 0);
        // The text names an object and an attribute; the model shows them as two fields, CAD01 and
        // 2.
        setText("DMC02.MonitoredValue.0", "CAD01-2");
    }
    std::unique_ptr<DemandMonitorModel> demand()
    {
        return make<DemandMonitorModel>("DMC02!DMT02!PRV01!DEL13", "TITLE=Demand Monitor");
    }
};

TEST_F(DemandMonitorTest, TheThresholdIsEditedInPrimaryUnits)
{
    setNumber("DMC02.PrimaryScaler.0", 1);
    // With primary scaler 1 the stored 1234 is shown as 123.4.
    setNumber("DMC02.PrimaryValue.0", 1234);
    const auto model = demand();
    EXPECT_EQ(model->viewTypeCode(), 318);
    ASSERT_TRUE(model->isAvailable());
    const CString text = model->getValueString();
    // Fifteen characters cover the first four fields only; what follows them is not fixed here.
    EXPECT_EQ(text.Left(15), "CAD01|2|123.4|1");
    // Cleared so that the applied text has to bring 1234 back.
    setNumber("DMC02.PrimaryValue.0", 0);
    model->applyValueString(text);
    EXPECT_EQ(valueOf("DMC02.PrimaryValue.0"), 1234);
    EXPECT_EQ(textOf("DMC02.MonitoredValue.0"), "CAD01-2");

    setNumber("DMC02.PrimaryScaler.0", 0);
    EXPECT_EQ(model->getValueString(), "") << "no scaler chosen yet";
}

TEST_F(DemandMonitorTest, ThePrimaryScalerFollowsTheSizeOfTheThreshold)
{
    // The steps lie at 10000 and 10000000 and the limit itself already takes the larger scaler.
    // With the measurement scaler at one, scaler 1 is not used, so even a threshold of 1 gets 2.
    const struct {
        std::uint64_t p;
        bool scalerOne;
        int scaler;
    } cases[] = {{9999, false, 1}, {10000, false, 2}, {10000000, false, 3}, {1, true, 2}, {10000000, true, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(DemandMonitorModel::chooseScaler(c.p, c.scalerOne), c.scaler) << c.p;

    setNumber("DMC02.PrimaryValue.0", 20000);
    const auto model = demand();
    model->prepare(true);
    EXPECT_EQ(valueOf("DMC02.PrimaryScaler.0"), 2);
}

TEST_F(DemandMonitorTest, OnlyACrossingOfB40ConvertsTheStoredThreshold)
{
    setNumber("DMC02.PrimaryScaler.0", 2);
    setNumber("DMC02.PrimaryValue.0", 50000);
    const auto model = demand();
    // The model has to carry the earlier version from one preparation to the next, since the
    // stored number alone does not tell in which form it is kept.
    model->prepare(true);
    meter(classic({{10, 'M'}}, "B33"));
    model->prepare(true);
    EXPECT_EQ(valueOf("DMC02.PrimaryValue.0"), 50000) << "B31 to B33 keeps it";
    meter(classic({{10, 'M'}}, "B40"));
    model->prepare(true);
    // Going up to B40 divides by ten, 50000 to 5000, and going back below it multiplies again.
    EXPECT_EQ(valueOf("DMC02.PrimaryValue.0"), 5000);
    meter(classic({{10, 'M'}}, "B33"));
    model->prepare(true);
    EXPECT_EQ(valueOf("DMC02.PrimaryValue.0"), 50000);
}

TEST_F(DemandMonitorTest, TheMeasurementScalerOfOneMultipliesTheThreshold)
{
    setNumber("DMC02.PrimaryScaler.0", 1);
    setNumber("DMC02.PrimaryValue.0", 1234);
    const auto model = demand();
    model->prepare(true);
    setNumber("PRV01.MeasurementScaler.0", 1);
    // The threshold is multiplied by 1000, and 1234000 lies between 10000 and 10000000, so the
    // primary scaler moves to 2. Setting the measurement scaler back to 0 divides again.
    EXPECT_EQ(valueOf("DMC02.PrimaryValue.0"), 1234000);
    EXPECT_EQ(valueOf("DMC02.PrimaryScaler.0"), 2);
    setNumber("PRV01.MeasurementScaler.0", 0);
    EXPECT_EQ(valueOf("DMC02.PrimaryValue.0"), 1234);
}

TEST_F(DemandMonitorTest, TheCheck)
{
    setNumber("DMC02.PrimaryScaler.0", 1);
    const auto model = demand();
    setNumber("DMC02.PrimaryValue.0", 0);
    EXPECT_FALSE(model->checkRules()) << "an available monitor needs a threshold";
    setNumber("DMC02.PrimaryValue.0", 1000);
    EXPECT_TRUE(model->checkRules());
    // A threshold can be too large as well as missing: 1000 passes and this one does not.
    setNumber("DMC02.PrimaryValue.0", 655360000);
    EXPECT_FALSE(model->checkRules());
}

} // namespace

namespace {

// --- the nodes in a tree

constexpr const char* kSupervisionBody =
    "RootViewModel 65000 8 \"Meter\" \"\" \"\" \"0\"\r\n"
    "  GeneralMonitor 10 GMM01!GMM02!DEL10 \"TITLE=Overvoltage|TYPE=OVERVOLTAGE\" \"\"\r\n"
    "  DemandMonitor 11 DMC02!DMT02!PRV01!DEL13 \"TITLE=Demand Monitor\" \"\"\r\n"
    "  FrequencyMonitor 12 FMC01!FMC02!CFG01.Frequency.0 \"TITLE=Frequency\" \"\"\r\n"
    "  PowerMonitor 13 PWM01!PWM02!IVG01!PRV01 \"TITLE=Power\" \"\"\r\n"
    "  PowerFactorMonitor 14 PMC01!PMT01!PFC01 \"TITLE=Power Factor\" \"\"\r\n"
    "  OperatingTime 15 OTR05 \"TITLE=Total|TYPE=TOTAL\" \"\"\r\n"
    "  TemperatureMonitor 16 CMC01 \"TITLE=Temperature\" \"\"\r\n"
    "  SealingForLife 17 SFL01 \"TITLE=Sealing\" \"\"\r\n";

TEST_F(SupervisionMonitorTest, TheNodesBuildTheirModelsAndAPreparedTreeStaysUnmodified)
{
    // One meter on which all eight nodes can be built; P08 and the maximum current of 16 below are
    // what the temperature monitor asks for.
    meter(familyPQR({{10, 'M'}, {12, 'O'}, {23, 'V'}, {24, 'T'}}, "P08"));
    setNumber("CFG01.NominalVoltage.0", 230);
    setNumber("PRV01.MaximumCurrent.0", 16);
    setNumber("GMM01.Threshold.0", 2530);
    setNumber("DEL10.LogEnabled.0", 1);
    setNumber("DEL10.State.0", 1);
    setNumber("FMC01.Threshold.0", 5020);
    setNumber("FMC02.Threshold.0", 4980);
    setNumber("DMC02.PrimaryValue.0", 1234);
    setNumber("CMC01.PrimaryValue.0", 86);
    auto root = load(kSupervisionBody);
    ASSERT_EQ(root->childCount(), 8);
    // The codes follow the order of the nodes in the tree text, so both have to be changed
    // together.
    const int codes[] = {364, 318, 333, 332, 314, 313, 402, 403};
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(isErrorFolder(root->child(i))) << i;
        EXPECT_EQ(root->child(i)->viewTypeCode(), codes[i]) << i;
    }

    // The first preparation may write, and the signal of the total counter shows that it does.
    // Only the second one has to be silent.
    root->prepareModels(true);
    EXPECT_EQ(textOf("OTR05.ControlSignal.0"), "ALW01");
    std::vector<AdvSubject*> parts;
    for (const char* path :
         {"GMM01.Threshold.0", "GMM01.ActivationDelay.0", "DEL10.Num.0.0", "DEL10.LogDestination.0",
          "DMC02.PrimaryValue.0", "DMC02.PrimaryScaler.0", "FMC01.Threshold.0", "FMC02.ClearThreshold.0",
          "PWM01.Threshold.0", "PRV01.MaxPrimaryPower.0", "PMC01.PrimaryValue.0", "PMC01.PrimaryValue1000.0",
          "OTR05.ResetSourceSelection.0", "CMC01.PrimaryValue.0", "SFL01.SecurityLabel.0"})
        parts.push_back(number(path));
    // The first preparation may have marked the device as modified, so the mark is cleared before
    // the second one is measured.
    dd->setModified(false);
    // The count covers the attributes listed above, and the modified mark is a second check on the
    // device as a whole.
    EXPECT_EQ(notificationsDuring(parts, [&] { root->prepareModels(true); }), 0);
    EXPECT_FALSE(dd->isModified());
}

} // namespace
