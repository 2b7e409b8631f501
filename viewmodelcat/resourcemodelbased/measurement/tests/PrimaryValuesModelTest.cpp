#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/PrimaryValuesModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/tests/MeasurementSettingsFixture.h"

namespace {

constexpr const char* kNode = "PRV01!CFG01!IVG04!IVG07!IVG08";

class PrimaryValuesModelTest : public MeasurementSettingsTest {
protected:
    std::unique_ptr<PrimaryValuesModel> model(const char* node = kNode)
    {
        return make<PrimaryValuesModel>(node, "TITLE=Primary values");
    }

    // A classic meter with primary values (4 at position 3), network letter
    // at 2, variant digit at 3 unless given.
    void classicWithPrimaryValues(const char* version = "B40", char network = 'M', int basicCurrentCode = 4,
                                  std::initializer_list<std::pair<int, char>> more = {})
    {
        std::string designation = measurementDesignation('B', {{2, network}, {3, '4'}});
        for (const auto& [position, c] : more)
            designation[static_cast<size_t>(position)] = c;
        meter(designation, version);
        setNumber("CFG01.BasicCurrent.0", basicCurrentCode);
        setNumber("PRV01.VoltageRatio.0", 0x10000);
    }

    std::string format(const char* object)
    {
        const std::string name(object);
        return std::to_string(valueOf((name + ".PrePointDigits.0").c_str())) + "/" +
               std::to_string(valueOf((name + ".PostPointDigits.0").c_str())) + "/" +
               std::to_string(valueOf((name + ".UnitScaler.0").c_str())) + "/" +
               std::to_string(valueOf((name + ".DlmsScaler.0").c_str()));
    }

    DD_Helper& helper() { return *dd->getHelper(); }
};

TEST_F(PrimaryValuesModelTest, AppliedTextSetsRatiosCodeAndFormats)
{
    classicWithPrimaryValues();
    const auto m = model();
    m->setValueString("20000|100|150|5|6|0");
    EXPECT_EQ(valueOf("PRV01.VoltageRatio.0"), 13107200);
    EXPECT_EQ(valueOf("PRV01.CurrentRatio.0"), 1966080);
    EXPECT_EQ(valueOf("PRV01.TotalRatio.0"), 6000);
    EXPECT_EQ(valueOf("PRV01.MaximumCurrent.0"), 5) << "6 A";
    EXPECT_EQ(valueOf("PRV01.SecondaryCurrent.0"), 5) << "classic family";
    EXPECT_EQ(m->getVoltageRatio(), 200.0);
    EXPECT_EQ(m->getCurrentRatio(), 30.0);
    EXPECT_EQ(valueOf("CFG01.TestMeterConstant.0"), 0) << "the construction writes wait for preparation";

    struct Case {
        const char* text;
        const char* voltageFormat;
    } cases[] = {{"1000|100|150|5|6|0", "3/1/1/2"}, {"999|100|150|5|6|0", "3/1/0/-1"},
                 {"1000000|100|150|5|6|0", "4/0/1/3"}};
    for (const Case& c : cases) {
        m->setValueString(c.text);
        EXPECT_EQ(format("IVG07"), c.voltageFormat) << c.text;
    }
    EXPECT_EQ(format("IVG08"), "3/1/0/-1") << "150 A at code 5 is 180 A";

    const std::string before = snapshot();
    m->setValueString("1|2|3|4|5");
    m->getValueString();
    m->isValid();
    m->checkRules();
    m->printText();
    m->getMaximumCurrentOptions();
    EXPECT_EQ(changesSince(before), "") << "five fields, and the questions, change nothing";
}

TEST_F(PrimaryValuesModelTest, WithoutAFormatObjectTheFormatsStayUnwritten)
{
    classicWithPrimaryValues();
    const auto m = model("PRV01!CFG01!IVG07!IVG08");
    setNumber("IVG07.DlmsScaler.0", 7);
    m->setValueString("20000|100|150|5|6|0");
    EXPECT_EQ(valueOf("PRV01.VoltageRatio.0"), 13107200) << "the primary values are bound";
    EXPECT_EQ(valueOf("IVG07.DlmsScaler.0"), 7);
}

TEST_F(PrimaryValuesModelTest, CalculationFactorsFollowTheMaximumCurrentCodeAndNetwork)
{
    classicWithPrimaryValues("B33");
    const auto m = model();
    struct Case {
        int code;
        int network;
        std::int64_t apparent;
        std::int64_t current;
    } cases[] = {{13, 0, 13538594, 15333888}, {13, 1, 13533478, 15333888},
                 {14, 0, 13669666, 15464960}, {14, 1, 13664550, 15464960}};
    for (const Case& c : cases) {
        setNumber("PRV01.MaximumCurrent.0", c.code);
        setNumber("CFG01.NetworkType.0", c.network);
        m->updateDerivedValues();
        EXPECT_EQ(valueOf("PRV01.AllCalculationApparentEnergyFactor.0"), c.apparent) << c.code << "/" << c.network;
        EXPECT_EQ(valueOf("PRV01.AllCalculationCurrentFactor.0"), c.current) << c.code << "/" << c.network;
    }
}

TEST_F(PrimaryValuesModelTest, DiagnosticPowerUnitFollowsTheMaximumPrimaryPower)
{
    classicWithPrimaryValues("B33");
    const auto m = model();
    int seen = 0;
    for (const char* text : {"400|400|5|5|6|0", "20000|100|150|5|6|0", "400000|100|5000|5|6|0"}) {
        m->setValueString(text);
        std::uint64_t basic = 0;
        const std::uint64_t power = helper().ratings().getMaxPrimaryPower(basic);
        const int unit = power <= 2147483 ? 0 : power <= 2147483647 ? 1 : 2;
        EXPECT_EQ(valueOf("PRV01.DiagnosticPowerUnit.0"), unit) << text << ": " << power << " W";
        seen |= 1 << unit;
    }
    EXPECT_EQ(seen, 7) << "every unit is reached";
}

TEST_F(PrimaryValuesModelTest, PreparationWritesWhatConstructionAndTheCheckDerive)
{
    classicWithPrimaryValues("B40", 'M', 9); // 0.3 A
    setNumber("PRV01.CurrentRatio.0", 0x10000);
    setNumber("PRV01.PrimaryCurrent.0", 0);
    setNumber("PRV01.SecondaryCurrent.0", 0);
    setNumber("PRV01.InstantaneousScaler.0", 3);
    setNumber("PRV01.SecondaryVoltage.0", 100);
    const auto m = model();
    EXPECT_TRUE(m->checkRules()) << "the filled currents agree";
    m->onPrepare(true);
    EXPECT_EQ(valueOf("CFG01.TestMeterConstant.0"), 100000);
    EXPECT_EQ(valueOf("PRV01.CurrentRatio.0"), 0x10000 / 10) << "0.3 A: the ratio is taken by ten once";
    EXPECT_EQ(valueOf("PRV01.InstantaneousScaler.0"), -1);
    EXPECT_EQ(valueOf("PRV01.PrimaryCurrent.0"), 0) << "0.1 x 3 A truncates to 0";
    m->onPrepare(true);
    EXPECT_EQ(valueOf("PRV01.CurrentRatio.0"), 0x10000 / 10) << "and only once";

    // A secondary current that does not match the primary one fails the
    // check until preparation mends it.
    classicWithPrimaryValues("B40", 'M', 4);
    setNumber("PRV01.CurrentRatio.0", 20 * 0x10000);
    setNumber("PRV01.PrimaryCurrent.0", 100);
    setNumber("PRV01.SecondaryCurrent.0", 7);
    setNumber("PRV01.SecondaryVoltage.0", 100);
    const auto n = model();
    EXPECT_FALSE(n->checkRules());
    n->onPrepare(true);
    EXPECT_EQ(valueOf("PRV01.SecondaryCurrent.0"), 5);
    EXPECT_TRUE(n->checkRules());
    setNumber("PRV01.SecondaryVoltage.0", 0);
    EXPECT_FALSE(n->checkRules()) << "a classic meter with primary values needs its secondary voltage";
}

TEST_F(PrimaryValuesModelTest, TheCheckRefusesRatiosBelowOne)
{
    meter(measurementDesignation('P', {{2, 'M'}, {3, '4'}}), "P05");
    setNumber("CFG01.BasicCurrent.0", 0); // 1 A, 1.2 to 6 A at range 1 and 10000 imp/kWh
    setNumber("CFG01.NominalVoltageRange.0", 1);
    setNumber("CFG01.ActivePulseNbr.0", 10000);
    setNumber("PRV01.VoltageRatio.0", 0x10000);
    const auto m = model();
    ASSERT_TRUE(helper().hasPrimaryValues());
    int code = 1;
    while (code <= 16 && !helper().ratings().isMaximumCurrentAllowed(code))
        ++code;
    ASSERT_LE(code, 16) << "the meter allows a maximum current";
    setNumber("PRV01.MaximumCurrent.0", code);
    setNumber("PRV01.CurrentRatio.0", 0x10000);
    EXPECT_TRUE(m->checkRules());
    setNumber("PRV01.CurrentRatio.0", 0x8000);
    EXPECT_FALSE(m->checkRules()) << "a current ratio of 0.5";
    setNumber("PRV01.CurrentRatio.0", 0x10000);
    setNumber("PRV01.MaximumCurrent.0", 0);
    EXPECT_FALSE(m->checkRules()) << "a code without amperes";
    EXPECT_EQ(m->getMaximumCurrentOptions(), "1.2$2$6");
}

TEST_F(PrimaryValuesModelTest, MaximumCurrentOptionsWithoutPrimaryValues)
{
    meter(measurementDesignation('B', {{2, 'M'}, {3, '0'}}), "B24");
    const auto m = model();
    EXPECT_EQ(m->getMaximumCurrentOptions(), "40$60$$80$100$120");
    meter(measurementDesignation('B', {{2, 'M'}, {3, '0'}}), "B23");
    EXPECT_EQ(m->getMaximumCurrentOptions(), "");
}

TEST_F(PrimaryValuesModelTest, PrintTextAndAShortValueText)
{
    classicWithPrimaryValues("B33");
    setNumber("CFG01.ActivePulseNbr.0", 10000);
    const auto m = model();
    m->setValueString("20000|100|150|5|6|0");
    const CString text = m->printText();
    EXPECT_NE(text.Find("\tU1 = 3 x 20000 V (Ph. to Ph.)"), -1) << text.GetString();
    EXPECT_NE(text.Find("\tI1 = 150 A"), -1) << text.GetString();
    EXPECT_NE(text.Find("imp/kWh\tR2 = 10000 imp/kWh"), -1) << text.GetString();
    EXPECT_EQ(text.Find("inf"), -1);
    EXPECT_EQ(text.Find("nan"), -1);

    const auto unbound = makeUnbound<PrimaryValuesModel>("TITLE=Primary values");
    EXPECT_EQ(unbound->printText(), unbound->getOneLineText() + "\n\n");
}

} // namespace

namespace {

TEST_F(PrimaryValuesModelTest, BasicCurrentVariants)
{
    // 0.3 A: the secondary current is read in tenths of the text's value.
    classicWithPrimaryValues("B33", 'M', 9);
    const auto m = model();
    m->setValueString("400|400|30|0.5|6|0");
    EXPECT_EQ(valueOf("PRV01.CurrentRatio.0"), 30 * 0x10000 / 5);
    EXPECT_EQ(valueOf("PRV01.SecondaryCurrent.0"), 5);

    // The T variant shows its basic current in both current fields.
    meter(measurementDesignation('Q', {{2, 'M'}}), "P05");
    setNumber("CFG01.BasicCurrent.0", 4); // 5 A
    const std::vector<CString> fields = valueText::split(m->getValueString());
    ASSERT_EQ(fields.size(), 6u);
    EXPECT_EQ(fields[2], "5");
    EXPECT_EQ(fields[3], "5");
}

} // namespace

namespace {

// A text from any caller whose field its part cannot hold, a fraction of a
// whole number or a current off its steps, is refused as a whole and
// named, never cut into the part; the text the model shows changes nothing,
// not even the parts it shows no number of.
TEST_F(PrimaryValuesModelTest, ATextThePartsCannotHoldIsRefusedAndChangesNothing)
{
    classicWithPrimaryValues();
    const auto m = model();
    m->setValueString("20000|100|150|5|6|0");
    ASSERT_EQ(m->refusalOfTyped("20000|100|150|5|6|0"), "");
    const struct {
        const char* text;
        const char* refusal;
    } cases[] = {
        {"20000.5|100|150|5|6|0", "U1: \"20000.5\" is not taken: enter a whole number from 0 to 4294967295."},
        {"20000|1e2|150|5|6|0", "U2: \"1e2\" is not taken: enter a whole number from 0 to 4294967295."},
        {"20000|100|150.5|5|6|0", "I1: \"150.5\" is not taken: enter a whole number from 0 to 4294967295."},
        {"20000|100|4294967296|5|6|0", "I1: \"4294967296\" is not taken: enter a whole number from 0 to 4294967295."},
        {"20000|100|150|5.5|6|0", "I2: \"5.5\" is not taken: enter a number from 0 to 6553 in steps of 1."},
        {"20000|100|150|5|7|0", "Imax: \"7\" is not taken: the meter holds no maximum current of that many amperes."},
        {"20000|100|150|5|6|0.5", "\"0.5\" is not taken: enter a whole number from 0 to 255."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(m->refusalOfTyped(c.text), c.refusal);
        const std::string before = snapshot();
        m->setValueString(c.text);
        EXPECT_EQ(changesSince(before), "");
    }

    // A maximum-current code that no current names, and so no secondary
    // current shown: the model's own text keeps them.
    setNumber("PRV01.MaximumCurrent.0", 99);
    m->setValueString(m->getValueString());
    EXPECT_EQ(valueOf("PRV01.MaximumCurrent.0"), 99);
    EXPECT_EQ(valueOf("PRV01.CurrentRatio.0"), 1966080);
    EXPECT_EQ(valueOf("PRV01.SecondaryCurrent.0"), 5);
}

} // namespace
