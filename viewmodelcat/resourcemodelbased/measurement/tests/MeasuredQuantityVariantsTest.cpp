/*
 * Checks special kinds of measured quantity: one that derives a summation number, a sum of two
 * summands, a pair bound by code rules, an LED that follows its sources, and one with a fixed
 * definition per type. The tests write definitions into the MQT nodes, act through value texts or
 * defaults, and read the nodes back. A source's change must reach a live LED model without a call
 * on it, while plain reading must change nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantityLedOKAModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantityOKAModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantityQJModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantitySummationModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantityTAVModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/OkaMeasurementCode.h"
#include "viewmodelcat/resourcemodelbased/measurement/tests/MeasurementTestFixture.h"

namespace {

// Value-text fields of the quantities count from 0.
class MeasuredQuantityVariantsTest : public MeasurementTest {
protected:
    // Quadrant mask, operation, phase and reverse stop of a quantity.
    void define(const std::string& name, std::int64_t mask, std::int64_t operation, std::int64_t phase,
                std::int64_t reverseStop)
    {
        // The four nodes are written one after the other, so a live model that follows them can
        // see a mix, such as the new mask with the old reverse stop. Processing is not touched.
        setNumber(name + ".Quadrants.0", mask);
        setNumber(name + ".QuadrantOperation.0", operation);
        setNumber(name + ".Phase.0", phase);
        setNumber(name + ".ReverseStop.0", reverseStop);
    }
    std::string definitionOf(const std::string& name)
    {
        return std::to_string(valueOf(name + ".Quadrants.0")) + "|" +
               std::to_string(valueOf(name + ".QuadrantOperation.0")) + "|" +
               std::to_string(valueOf(name + ".Phase.0")) + "|" + std::to_string(valueOf(name + ".ReverseStop.0"));
    }
};

TEST_F(MeasuredQuantityVariantsTest, TheTavQuantityStoresTheSummationItsDefinitionMeans)
{
    meter(familyPQR({{5, 'C'}}, "P05"));
    setText("ERT01.DynamicName.0", "0101010800FF");
    const auto tav = make<MeasuredQuantityTAVModel>("MQT01!ERT01!CAD01!LAD01", "TITLE=Active import");
    EXPECT_EQ(tav->viewTypeCode(), 362);
    const struct {
        const char* text;
        std::int64_t summation;
    } cases[] = {{"1|9|0|4|1", 5}, {"1|6|0|4|1", 6}, {"1|9|0|4|0", 3}, {"1|15|4|4|0", 4}, {"1|9|0|1|0", 0}};
    // Mask 9 gives 5 with reverse stop 1 and 3 with reverse stop 0; mask 6 with reverse stop 1
    // gives 6. Operation 4 gives 4, and the single phase 1 gives 0. The number is stored along
    // with the text, so reading afterwards must not change a node.
    for (const auto& c : cases) {
        tav->setValueString(c.text);
        EXPECT_EQ(valueOf("MQT01.TypeOfSummation.0"), c.summation) << c.text;
        EXPECT_EQ(changesOfReading(*tav), "") << c.text;
    }
}

TEST_F(MeasuredQuantityVariantsTest, ASumTakesItsDefinitionFromItsSummandsAndItsRegistersTheChannel)
{
    meter(classic({{5, 'C'}, {6, 'P'}}, "B33"));
    setNumber("MQT01.Processing.0", 1);
    setNumber("MQT02.Processing.0", 1);
    define("MQT01", 9, 0, 4, 0);
    define("MQT02", 6, 0, 4, 0);
    setText("ERT15.DynamicName.0", "0100010800FF");
    const auto sum = make<MeasuredQuantitySummationModel>("MQT05!ERT15!CAD02!LAD02", "TITLE=Sum");
    EXPECT_EQ(sum->viewTypeCode(), 390);
    // The text names two summands and the channel. Masks 9 and 6 join to 9 | 6 = 15, and channel 3
    // becomes the second byte of the register name, so 0100 turns into 0103.
    sum->setValueString("MQT01|MQT02|3");
    EXPECT_EQ(valueOf("MQT05.Quadrants.0"), 15);
    EXPECT_EQ(valueOf("MQT05.QuadrantOperation.0"), 0);
    EXPECT_EQ(valueOf("MQT05.Phase.0"), 4);
    EXPECT_EQ(sum->getValueString(), "MQT01|MQT02|3");
    EXPECT_EQ(textOf("ERT15.DynamicName.0").substr(0, 4), "0103");
    EXPECT_EQ(changesOfReading(*sum), "");
    const CString print = sum->printText();
    EXPECT_GE(print.Find("\tME1: "), 0) << print;
    EXPECT_GE(print.Find("\n\tME2: "), 0) << print;

    sum->setValueString("MQT01|MQT01|3");
    EXPECT_FALSE(sum->checkRules()) << "the same summand twice";
}

TEST_F(MeasuredQuantityVariantsTest, EachOkaCodeHasItsDefinitionAndNumbers)
{
    namespace code = okaMeasurementCode;
    const struct {
        int mask, operation, reverseStop;
        const char* code;
        int first, second;
    } cases[] = {
        {15, 0, 0, "IE1", 0, 3}, {15, 1, 0, "I1", 1, 3}, {9, 0, 0, "I2", 0, 3}, {9, 0, 1, "I3", 0, 5},
        {9, 0, 2, "IE2", 0, 4},  {6, 0, 0, "E2", 0, 3},  {6, 0, 1, "E3", 0, 6}, {12, 0, 0, "", 0, 0},
    };
    // For mask 9 the reverse stop decides: 0, 1 and 2 give I2, I3 and IE2. For mask 15 the
    // operation decides: 0 gives IE1 and 1 gives I1.
    for (const auto& c : cases) {
        EXPECT_EQ(code::codeOf(c.mask, c.operation, c.reverseStop), c.code) << c.mask << "/" << c.operation;
        EXPECT_EQ(code::firstNumber(c.code), c.first) << c.code;
        if (*c.code)
            EXPECT_EQ(code::secondNumber(c.code), c.second) << c.code;
    }
}

TEST_F(MeasuredQuantityVariantsTest, AnOkaQuantityRefusesTheSecondQuantitiesItCannotGoWith)
{
    setText("ERT01.DynamicName.0", "0101010800FF");
    setText("ERT02.DynamicName.0", "0101020800FF");
    define("MQT01", 9, 0, 4, 1);
    const auto oka = make<MeasuredQuantityOKAModel>("MQT01!MQT02!ERT01!CAD01", "TITLE=First");
    EXPECT_EQ(oka->viewTypeCode(), 347);
    ASSERT_EQ(oka->getMeasurementCode("MQT01"), "I3");
    define("MQT02", 6, 0, 4, 0);
    EXPECT_FALSE(oka->checkRules()) << "I3 with E2";
    // Mask 9 with reverse stop 2 is IE2, which may go with I3. The same model checks again, so its
    // result must come from the nodes as they are now.
    define("MQT02", 9, 0, 4, 2);
    EXPECT_TRUE(oka->checkRules()) << "I3 with IE2";
    // The codes still form the allowed pair I3 and IE2, so the failure comes from the equal names
    // alone.
    setText("ERT02.DynamicName.0", "0101010800FF");
    EXPECT_FALSE(oka->checkRules()) << "two registers with one logical name";
    EXPECT_EQ(changesOfReading(*oka), "");
}

TEST_F(MeasuredQuantityVariantsTest, TheLedFollowsTheCombinationOfItsSourcesInOnePass)
{
    const auto led = make<MeasuredQuantityLedOKAModel>("MQT09!MQT01!MQT02", "TITLE=LED");
    EXPECT_EQ(led->viewTypeCode(), 354);
    // A code of its own, set apart from both sources, fails until it
    // follows one.
    define("MQT01", 9, 0, 4, 0);
    define("MQT02", 6, 0, 4, 0);
    define("MQT09", 12, 0, 4, 0);
    setNumber("MQT09.Num.0.4", 0);
    // The last field tells which source is followed: 0 the first, 1 the combination, -1 none.
    EXPECT_EQ(led->getValueString(), "12|0|4|0|-1");
    EXPECT_FALSE(led->checkRules());
    EXPECT_FALSE(led->hasPassedRules());

    const struct {
        int first[4];
        int second[4];
        const char* combined;
    } cases[] = {
        {{9, 0, 4, 0}, {6, 0, 4, 0}, "IE1"},
        {{9, 0, 4, 1}, {6, 0, 4, 1}, "IE2"},
        {{9, 0, 4, 1}, {15, 1, 4, 0}, ""},
    };
    // By the code table the rows are I2 with E2, I3 with E3, and I3 with I1; the last pair has no
    // combination.
    for (const auto& c : cases) {
        define("MQT01", c.first[0], c.first[1], c.first[2], c.first[3]);
        define("MQT02", c.second[0], c.second[1], c.second[2], c.second[3]);
        EXPECT_EQ(led->combinedSourceCode(), c.combined);
    }

    define("MQT09", 9, 0, 4, 1);
    define("MQT01", 9, 0, 4, 0);
    define("MQT02", 6, 0, 4, 0);
    // The 1 at the end selects the combination, and the 9|0|4|1 before it gives way to the
    // combined 15|0|4|2.
    led->setValueString("9|0|4|1|1");
    EXPECT_EQ(definitionOf("MQT09"), "15|0|4|2") << "I2 and E2 combine to IE1";
    // With 0 the first source's definition is taken over, so the reverse stop becomes 0 even
    // though the text says 1.
    led->setValueString("9|0|4|1|0");
    EXPECT_EQ(definitionOf("MQT09"), "9|0|4|0") << "follows the first source";
    EXPECT_EQ(led->getValueString(), "9|0|4|0|0");
    EXPECT_EQ(valueOf("MQT09.Num.0.2"), 1);
    EXPECT_EQ(valueOf("MQT09.Num.0.3"), 0);

    // After a passing check a source's change is followed once.
    led->prepare(true);
    ASSERT_TRUE(led->checkRules());
    // Nothing is called on the model to make it follow. MQT09 takes over 6|0|4|1, and Num.0.3 goes
    // from 0 to 1 with it.
    define("MQT01", 6, 0, 4, 1);
    EXPECT_EQ(definitionOf("MQT09"), "6|0|4|1");
    EXPECT_EQ(valueOf("MQT09.Num.0.3"), 1);
    EXPECT_EQ(changesOfReading(*led), "");
}

TEST_F(MeasuredQuantityVariantsTest, TheQjDefaultsWriteTheFixedDefinitionOfAType)
{
    meter(pair({{16, 'T'}, {18, 'I'}}));
    ASSERT_TRUE(dd->getHelper()->configuration().hasStom());
    ASSERT_TRUE(dd->getHelper()->configuration().hasQuadrantSplit());
    setText("ERT15.DynamicName.0", "0101030800FF");
    const auto qj = make<MeasuredQuantityQJModel>("MQT01!ERT15!CAD01!LAD01", "TITLE=Reactive|TYPE=+R");
    EXPECT_EQ(qj->viewTypeCode(), 341);
    qj->writeDefaultValues(true);
    // TYPE=+R fixes 2|3|0|4 for both calls. The last field is 11 after true, and 0 after false
    // with the address zeroed, so false does not wipe the definition as it does in
    // MeasuredQuantityModel.
    EXPECT_EQ(qj->getValueString(), "2|3|0|4|11");
    setNumber("ERT15.MVAddress.0", 0);
    qj->writeDefaultValues(false);
    EXPECT_EQ(qj->getValueString(), "2|3|0|4|0");
    EXPECT_EQ(changesOfReading(*qj), "");
}

TEST_F(MeasuredQuantityVariantsTest, EveryQjTypeHasItsDefinition)
{
    meter(pair());
    const char* types[] = {"+A",  "-A",   "+R",   "-R",   "+RI",  "+RC",  "-RI",  "-RC",  "+S",    "-S",
                           "+SI", "+SC",  "-SI",  "-SC",  "CU",   "FE",   "EFA",  "EFR",  "NLA",   "OLA",
                           "NLR", "OLR",  "+TLA", "-TLA", "+TLR", "-TLR", "TLA",  "TLR",  "PCA",   "NCA",
                           "PCR", "NCR",  "+THD", "-THD", "+A--A", "+R--R", "XYZ"};
    CString dump;
    // The lines follow the order of the array, so adding, removing or moving a type changes the
    // golden text as well. These models get just two references, without CAD01 and LAD01.
    for (const char* type : types) {
        const std::string specification = std::string("TITLE=Q|TYPE=") + type;
        const auto qj = make<MeasuredQuantityQJModel>("MQT01!ERT15", specification.c_str());
        dump += CString(type) + "\t" + qj->getTypeDefaultText() + "\n";
    }
    expectGolden(dump, "qj_type_defaults.txt");
}

} // namespace
