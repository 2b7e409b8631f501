#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/resourcemodelbased/communication/IDFormatModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

namespace {

using IdModel = IDFormatModel;

// The parts of two numbers without their objects: binding by position.
constexpr const char* kSevenParts =
    "IDN04.IDContent.0!IDN04.OctetValue.0!IDN04.StartNumber.0!IDN04.NumberIncrement.0!"
    "IDN05.OctetValue.0!IDN05.StartNumber.0!IDN05.NumberIncrement.0";
constexpr const char* kFiveParts =
    "IDN04.IDContent.0!IDN04.OctetValue.0!IDN04.StartNumber.0!IDN04.NumberIncrement.0!IDN05.CheckSum.0";

class IDFormatTest : public MonitorModelTest {
protected:
    void SetUp() override
    {
        MonitorModelTest::SetUp();
        meter(familyI());
    }
    std::unique_ptr<IdModel> id(const char* type, const char* references = "IDN04")
    {
        return make<IdModel>(references, ("TITLE=Number|TYPE=" + std::string(type)).c_str());
    }
    void schema(int content, const char* format, const char* start, const char* increment)
    {
        setNumber("IDN04.IDContent.0", content);
        setText("IDN04.OctetValue.0", format);
        setText("IDN04.StartNumber.0", start);
        setText("IDN04.NumberIncrement.0", increment);
    }
};

TEST_F(IDFormatTest, TheStandardDefinitionsAndLimitsOfEachKind)
{
    struct Case {
        const char* type;
        const char* format;
        const char* start;
        int max;
        int min;
    } const cases[] = {
        {"ID1_1", "WWWWWWWW", "", 8, 0},
        {"id2_t", "AAAAAAAA", "########", 8, 0},
        {"IEC", "AAAAAAAA", "########", 30, 0},
        {"DLMS_CU", "KKKAAAAAAAAKK", "KVN########-2", 16, 0},
        {"HDLC", "AAAAA", "#####", 5, 1},
        {"DLT", "AAAAAAAA", "########", 12, 0},
        {"RFID", "", "", 0, 32},
        {"", "", "", 0, 0},
    };
    for (const Case& c : cases) {
        const IdModel::StandardDefinition* row = IdModel::getStandardDefinition(c.type);
        ASSERT_NE(row, nullptr) << c.type;
        EXPECT_STREQ(row->format, c.format) << c.type;
        EXPECT_STREQ(row->startValue, c.start) << c.type;
        const auto model = id(c.type);
        EXPECT_EQ(model->getMaxLength(), c.max) << c.type;
        EXPECT_EQ(model->getMinLength(), c.min) << c.type;
    }
    EXPECT_EQ(IdModel::getStandardDefinition("ID1"), nullptr);
    EXPECT_EQ(id("ID1")->getMaxLength(), 32);
    EXPECT_EQ(id("ID1")->getMinLength(), -1);
    EXPECT_EQ(id("OWNER")->getMaxLength(), -1);
    meter(familyM());
    EXPECT_EQ(id("ID1")->getMaxLength(), 24);

    EXPECT_EQ(id("RFID")->getEmptyOptionText(), "none");
    EXPECT_EQ(id("RFID")->getStandardOptionText(), "standard (randomly generated)");
    EXPECT_EQ(id("IEC")->getEmptyOptionText(), "empty");
    EXPECT_EQ(id("IEC")->getStandardOptionText(), "standard");
}

TEST_F(IDFormatTest, TheCheckHoldsTheLengthsOfTheKind)
{
    const std::string long25(25, 'A');
    const std::string long31(31, 'A');
    struct Case {
        const char* what;
        Identity meter;
        const char* type;
        int content;
        std::string format, start, increment;
        bool passes;
    } const cases[] = {
        {"HDLC address", familyI(), "HDLC", 1, "AAAAA", "12345", "1", true},
        {"HDLC: one-character increment", familyI(), "HDLC", 1, "AAAAA", "12345", "10", false},
        {"HDLC: at least one character", familyI(), "HDLC", 1, "AAAAA", "", "1", false},
        {"HDLC: at most five", familyI(), "HDLC", 2, "AAAAAA", "1", "1", false},
        {"IEC: 30 characters", familyI(), "IEC", 1, long31.substr(1), "1", "1", true},
        {"IEC: not 31", familyI(), "IEC", 1, long31, "1", "1", false},
        {"start longer than format", familyI(), "IEC", 1, "AA", "123", "1", false},
        {"increment longer than format", familyI(), "IEC", 1, "A", "1", "12", false},
        {"ID1 on M: not 25", familyM(), "ID1", 1, long25, long25, "1", false},
        {"ID1 on M: 24", familyM(), "ID1", 1, long25.substr(1), long25.substr(1), "1", true},
        {"M: start as long as format", familyM(), "ID1", 1, "AAAAAAAA", "1234567", "1", false},
        {"elsewhere shorter is fine", familyI(), "ID1", 1, "AAAAAAAA", "1234567", "1", true},
        {"empty: anything goes", familyI(), "IEC", 0, "A", "123456", "99", true},
        // A classic meter stores schema and standard the other way round.
        {"classic HDLC schema", classic({}, "B30"), "HDLC", 2, "AAAAA", "", "1", false},
    };
    for (const Case& c : cases) {
        meter(c.meter);
        schema(c.content, c.format.c_str(), c.start.c_str(), c.increment.c_str());
        EXPECT_EQ(id(c.type)->checkRules(), c.passes) << c.what;
    }
    // The second number must fit its own format.
    meter(familyI());
    schema(1, "AAAA", "12", "1");
    setText("IDN05.OctetValue.0", "AA");
    setText("IDN05.StartNumber.0", "123");
    EXPECT_FALSE(id("OWNER", kSevenParts)->checkRules());
    setText("IDN05.StartNumber.0", "12");
    EXPECT_TRUE(id("OWNER", kSevenParts)->checkRules());
}

TEST_F(IDFormatTest, TheValueTextHasEightFieldsWhateverIsBound)
{
    schema(1, "AAAA", "1234", "1");
    setNumber("IDN04.CheckSum.0", 3);
    setText("IDN05.OctetValue.0", "BB");
    setText("IDN05.StartNumber.0", "12");
    setText("IDN05.NumberIncrement.0", "2");
    setNumber("IDN05.CheckSum.0", 4);
    EXPECT_EQ(id("IEC")->getValueString(), "1|AAAA|1234|1||||0");
    // The types with "ID1" or "ID2_T" bind the check sum.
    EXPECT_EQ(id("ID1_1")->getValueString(), "1|AAAA|1234|1||||3");
    EXPECT_EQ(id("ID2_T")->getValueString(), "1|AAAA|1234|1||||3");
    EXPECT_EQ(id("OWNER", kSevenParts)->getValueString(), "1|AAAA|1234|1|BB|12|2|0");
    EXPECT_EQ(id("rfid", kFiveParts)->getValueString(), "1|AAAA|1234|1||||4");
    EXPECT_EQ(id("OWNER", kFiveParts)->getValueString(), "1|AAAA|1234|1||||0") << "no second set of one part";
    EXPECT_EQ(id("IEC", "IDN04.OctetValue.0")->getValueString(), "");

    // An edited text, the "|" of a field escaped.
    auto model = id("OWNER", kSevenParts);
    model->setValueString("2|KK\\|A|KV|1|C|3|4|9");
    EXPECT_EQ(valueOf("IDN04.IDContent.0"), 2);
    EXPECT_EQ(textOf("IDN04.OctetValue.0"), "KK|A");
    EXPECT_EQ(textOf("IDN05.NumberIncrement.0"), "4");
    EXPECT_EQ(valueOf("IDN05.CheckSum.0"), 4) << "not bound";
    model = id("ID2_T");
    model->setValueString("0|X|Y|Z||||5");
    EXPECT_EQ(valueOf("IDN04.CheckSum.0"), 5);
    EXPECT_EQ(textOf("IDN04.StartNumber.0"), "Y");
    model->setValueString("1|X|Y");
    EXPECT_EQ(valueOf("IDN04.IDContent.0"), 0) << "fewer than four fields";
}

TEST_F(IDFormatTest, TheHdlcAddressOfClassicAndPairMetersSwapsTheCodes)
{
    for (const Identity& m : {classic({}, "B30"), pair()}) {
        meter(m);
        schema(1, "AAAAA", "12345", "1");
        auto model = id("HDLC");
        EXPECT_EQ(model->getValueString(), "2|AAAAA|12345|1||||0");
        model->setValueString("2|AAAAA|12345|1||||0");
        EXPECT_EQ(valueOf("IDN04.IDContent.0"), 1);
        model->setValueString("1|AAAAA|12345|1||||0");
        EXPECT_EQ(valueOf("IDN04.IDContent.0"), 2);
        EXPECT_EQ(id("IEC")->getValueString(), "2|AAAAA|12345|1||||0") << "only the HDLC address";
    }
    meter(familyI());
    setNumber("IDN04.IDContent.0", 1);
    EXPECT_EQ(id("HDLC")->getValueString(), "1|AAAAA|12345|1||||0");
}

TEST_F(IDFormatTest, ThePrintNamesTheOptionAndTheSchema)
{
    schema(1, "AAAAAAAA", "########", "1");
    setNumber("IDN04.CheckSum.0", 5);
    expectGolden(id("ID2_T")->printText(), "id_schema.txt", "communication");

    // The standard with a second number.
    schema(2, "KKKA", "KVN#", "1");
    setText("IDN05.OctetValue.0", "BB");
    setText("IDN05.StartNumber.0", "12");
    setText("IDN05.NumberIncrement.0", "2");
    expectGolden(id("OWNER", kSevenParts)->printText(), "id_standard_second.txt", "communication");

    schema(0, "A", "1", "1");
    EXPECT_EQ(id("IEC")->printText(), "Number\t\tempty");
    EXPECT_EQ(id("RFID")->printText(), "Number\t\tnone");
    schema(7, "A", "1", "1");
    EXPECT_EQ(id("IEC")->printText(), "Number\t\t");
    EXPECT_EQ(id("IEC", "IDN04.OctetValue.0")->printText(), "Number\t\t");
    schema(1, "A", "1", "1");
    setNumber("IDN04.CheckSum.0", 6);
    EXPECT_TRUE(std::string(id("ID1")->printText().str()).ends_with("\n\tTest Algorithm\t"));
    EXPECT_EQ(id("IEC")->getOneLineText(), "Number = A ; 1 ; 1");
}

TEST_F(IDFormatTest, TheAvailabilityOnlyAnswersAndItsDefaultsAreWrittenOnPreparation)
{
    constexpr const char* kSwitched = "IDN04!IDC01";
    schema(0, "", "", "");
    setNumber("IDC01.LongNumber.0", 1);
    auto model = id("ID1", kSwitched);
    EXPECT_TRUE(model->evaluateAvailable());
    EXPECT_TRUE(model->isAvailable());
    EXPECT_FALSE(id("ID2_1", kSwitched)->evaluateAvailable()) << "the other number is off";
    EXPECT_EQ(valueOf("IDN04.IDContent.0"), 0);
    model->prepare(false);
    EXPECT_EQ(valueOf("IDN04.IDContent.0"), 1) << "the forced defaults of ID1";

    // Off: the soft defaults empty the texts.
    setText("IDN04.OctetValue.0", "AAAA");
    setNumber("IDC01.LongNumber.0", 0);
    EXPECT_FALSE(model->evaluateAvailable());
    EXPECT_EQ(textOf("IDN04.OctetValue.0"), "AAAA");
    model->prepare(false);
    EXPECT_EQ(textOf("IDN04.OctetValue.0"), "");
    EXPECT_EQ(valueOf("IDN04.IDContent.0"), 0);

    // On the letter-T variant character 28 chooses between IEC and DL/T645.
    struct Case {
        char at28;
        const char* type;
        bool available;
        int content, state;
        const char* format;
    } const cases[] = {
        {'0', "IEC", true, 2, 1, "AAAAAAAA"},
        {'D', "IEC", false, 0, 0, ""},
        {'D', "DLT", true, 2, 1, "AAAAAAAA"},
        {'0', "DLT", false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        meter(familyPQR({{28, c.at28}}, "P05", 'Q'));
        schema(0, "", "", "");
        setNumber("IDN04.State.0", 1 - c.state);
        model = id(c.type);
        EXPECT_EQ(model->evaluateAvailable(), c.available) << c.type << c.at28;
        EXPECT_EQ(valueOf("IDN04.State.0"), 1 - c.state) << "the answer writes nothing";
        model->prepare(false);
        EXPECT_EQ(valueOf("IDN04.IDContent.0"), c.content) << c.type << c.at28;
        EXPECT_EQ(valueOf("IDN04.State.0"), c.state) << c.type << c.at28;
        EXPECT_EQ(textOf("IDN04.OctetValue.0"), c.format) << c.type << c.at28;
    }
    // Elsewhere DL/T645 is off.
    meter(familyPQR({}, "P05"));
    setNumber("IDN04.State.0", 1);
    id("DLT")->prepare(false);
    EXPECT_EQ(valueOf("IDN04.State.0"), 0);
}

TEST_F(IDFormatTest, AFullPreparationSetsTheStandardOfTheDlmsNumbers)
{
    struct Case {
        const char* type;
        const char* format;
        const char* start;
    } const cases[] = {{"DLMS", "KKKAAAAAAAA", "KVN########"}, {"DLMS_CU", "KKKAAAAAAAAKK", "KVN########-2"}};
    for (const Case& c : cases) {
        schema(1, "A", "1", "2");
        auto model = id(c.type);
        model->prepare(false);
        EXPECT_EQ(textOf("IDN04.OctetValue.0"), "A") << c.type;
        model->prepare(true);
        EXPECT_EQ(valueOf("IDN04.IDContent.0"), 2) << c.type;
        EXPECT_EQ(textOf("IDN04.OctetValue.0"), c.format) << c.type;
        EXPECT_EQ(textOf("IDN04.StartNumber.0"), c.start) << c.type;
        EXPECT_EQ(textOf("IDN04.NumberIncrement.0"), "1") << c.type;
    }
    // The M family's second number is always the standard.
    meter(familyM());
    schema(1, "A", "1", "2");
    id("ID2_1")->prepare(false);
    EXPECT_EQ(textOf("IDN04.OctetValue.0"), "AAAAAAAA");
    EXPECT_EQ(textOf("IDN04.StartNumber.0"), "########");
}

} // namespace
