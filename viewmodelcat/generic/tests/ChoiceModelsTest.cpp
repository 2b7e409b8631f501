#include <gtest/gtest.h>

#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "viewmodelcat/generic/ChoiceModels.h"
#include "viewmodelcat/factory/ModelFactory.h"
#include "viewmodelcat/generic/TariffModels.h"
#include "viewmodelcat/tests/ElementModelFixture.h"

namespace {

struct ChoiceCase {
    const char* kind;
    const char* reference;
    const char* extra;
    std::int64_t meterValue;
    const char* shown;    // the value text, "" for out of range
    int shownIndex;       // the private part's value
    const char* chosen;   // entry the user picks
    std::int64_t written; // the meter part afterwards
};

} // namespace

class ChoiceModelsTest : public ElementModelTest {
protected:
    void attachCounter(MorivaPart* p, WriteCounter& counter) { p->attach(&counter); }
};

TEST_F(ChoiceModelsTest, ChoicesTranslateBothWaysWithOneWriteEach)
{
    const ChoiceCase cases[] = {
        {"EnumUInt16Model", "CHV01.Word0.0", "\"Baud|300|600|1200\"", 600, "600", 1, "1200", 1200},
        {"EnumUInt16Model", "CHV01.Word0.0", "\"Baud|300|600|1200\"", 700, "", 255, "300", 300},
        {"ChannelSelectModel", "CHV01.ByteA.0", "\"Ch|one|two|three\"", 1, "one", 0, "three", 3},
        {"ChannelSelectModel", "CHV01.ByteA.0", "\"Ch|one|two|three\"", 0, "", 255, "two", 2},
        {"PhaseConfigModel", "CHV01.Word1.0", "\"Ph|L1|L2|L3|all\" \"\"", 0x1234, "L1", 0, "all", 0x1834},
        {"PhaseConfigModel", "CHV01.Word1.0", "\"Ph|L1|L2|L3|all\" \"\"", 0x1034, "", 10, "L2", 0x1434},
        {"BitModifyModel", "CHV01.ByteB.0", "\"Mode|a|b|c\" \"|0|1|3\" \"0x30\"", 0x35, "c", 2, "b", 0x15},
        {"BitModify16Model", "CHV01.Word2.0", "\"Mode|Off|A|B|C\" \"|0|1|2|3\" \"0x0030\"", 0x1234, "C", 3, "A",
         0x1214},
        {"BitModify16Model", "CHV01.Word2.0", "\"Mode|Off|On\" \"|0|1\" \"0x8000\"", 0x8001, "On", 1, "Off", 0x0001},
        {"BitModify16Model", "CHV01.Word2.0", "\"Mode|Off|A\" \"|0|1\" \"0x0030\"", 0x0020, "", 255, "A", 0x0010},
        {"QuadrantConfigModel", "CHV01.Word3.0", "\"|q1|q2|q3|q4|q5\" \"\"", 0xC291, "q1", 0, "q4", 0xD2F1},
        {"QuadrantConfigModel", "CHV01.Word3.0", "\"|q1|q2|q3|q4|q5\" \"\"", 0x0092, "", 10, "q5", 0},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.extra + " " + std::to_string(c.meterValue));
        number(c.reference)->setValue64(c.meterValue ^ 1);
        build({record(c.kind, 10, c.reference, "Title", c.extra)});
        auto* model = dynamic_cast<TranslatedChoiceModel*>(node(10));
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->title(), "Title");
        MorivaNumValue* meter = number(c.reference);

        WriteCounter choiceWrites;
        WriteCounter meterWrites;
        attachCounter(model->getPrivateEnum(), choiceWrites);
        attachCounter(meter, meterWrites);
        meter->setValue64(c.meterValue);
        EXPECT_EQ(model->getPrivateEnum()->getValue(), c.shownIndex);
        EXPECT_EQ(model->getValueString(), *c.shown ? CString(c.shown) : ResEnumModel::outOfRangeText());
        EXPECT_LE(choiceWrites.writes(), 1);
        EXPECT_EQ(meterWrites.writes(), 1);

        meterWrites.events.clear();
        model->setValueString(c.chosen);
        EXPECT_EQ(meter->getValue64(), c.written);
        EXPECT_EQ(meterWrites.writes(), c.written == c.meterValue ? 0 : 1);
        meter->detach(&meterWrites);
        model->getPrivateEnum()->detach(&choiceWrites);
    }
}

TEST_F(ChoiceModelsTest, BitFieldsWithoutBitsAndPartsOfOtherClassesAreRefused)
{
    build({record("BitModifyModel", 10, "CHV01.ByteB.0", "Mode", "\"|a|b\" \"|0|1\" \"0\""),
           record("BitModify16Model", 11, "CHV01.Word2.0", "Mode", "\"|a|b\" \"|0|1\" \"0\""),
           record("MultiBitModify16Model", 12, "CHV01.Word0.0!CHV01.Word1.0", "Mode", "\"|a|b\" \"|0|1\" \"0\""),
           record("MultiBitModify16Model", 13, "CHV01.Word0.0!CHV01.ByteA.0", "Mode", "\"|a|b\" \"|0|1\" \"1\""),
           record("EnumUInt16Model", 14, "CHV01.ByteA.0", "Baud", "\"|300\""),
           record("ResolutionModel", 15, "CHV01.Word0.0", "Res", "\"|0\" \"|0\""),
           record("TarifsignalModel", 16, "CHV01.Word0.0!CHV01.ByteA.0", "Sig", "3 \"|a|b|c\" \"\""),
           record("UInt8Model", 17, "CHV01.ByteA.0", "After")});
    for (std::uint32_t key = 10; key <= 16; ++key) {
        SCOPED_TRACE(key);
        ASSERT_EQ(m_root->childCount(), 8);
        EXPECT_TRUE(isErrorFolder(m_root->child(static_cast<int>(key - 10))));
    }
    // The refused records were read whole.
    ASSERT_NE(node(17), nullptr);
    EXPECT_EQ(node(17)->title(), "After");
}

TEST_F(ChoiceModelsTest, MultiBitFieldRewritesTheFieldInEveryPart)
{
    number("CHV01.Word0.0")->setValue64(0x1234);
    number("CHV01.Word1.0")->setValue64(0xFFFF);
    build({record("MultiBitModify16Model", 10, "CHV01.Word0.0!CHV01.Word1.0", "Mode",
                  "\"|Off|A|B|C\" \"|0|1|2|3\" \"48\"")});
    auto* model = dynamic_cast<MultiBitModify16Model*>(node(10));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getValueString(), "C");
    EXPECT_EQ(model->getSpecText(), "\"Mode\" \"|Off|A|B|C|0|1|2|3\" 48 ");
    WriteCounter first;
    WriteCounter second;
    attachCounter(number("CHV01.Word0.0"), first);
    attachCounter(number("CHV01.Word1.0"), second);
    model->setValueString("A");
    EXPECT_EQ(number("CHV01.Word0.0")->getValue64(), 0x1214);
    EXPECT_EQ(number("CHV01.Word1.0")->getValue64(), 0xFFDF);
    EXPECT_EQ(first.writes(), 1);
    EXPECT_EQ(second.writes(), 1);
    number("CHV01.Word0.0")->detach(&first);
    number("CHV01.Word1.0")->detach(&second);
}

TEST_F(ChoiceModelsTest, SpecTextsGiveTheNodeLineBack)
{
    build({record("EnumUInt16Model", 10, "CHV01.Word0.0", "Baud", "\"x|300|600\""),
           record("PhaseConfigModel", 11, "CHV01.Word1.0", "Ph", "\"x|L1|L2\" \"#12\""),
           record("BitModifyModel", 12, "CHV01.ByteB.0", "Mode", "\"x|a|b\" \"y|0|1\" \"0x30\""),
           record("QuadrantConfigModel", 13, "CHV01.Word3.0", "Q", "\"x|q1\" \"#14\""),
           record("ResolutionModel", 14, "CHV01.ByteA.0", "Res", "\"Sum|0|1\" \"High|0\"")});
    EXPECT_EQ(dynamic_cast<EnumUInt16Model*>(node(10))->getSpecText(), "\"Baud\" \"|300|600\" ");
    // The node tail behind the tokens sets the link again (empty here).
    EXPECT_EQ(dynamic_cast<PhaseConfigModel*>(node(11))->getSpecText(), "\"Ph\" \"|L1|L2\" \"\"");
    EXPECT_EQ(dynamic_cast<BitModifyModel*>(node(12))->getSpecText(), "\"Mode\" \"|a|b\" \"|0|1\" 48 ");
    EXPECT_EQ(dynamic_cast<QuadrantConfigModel*>(node(13))->getSpecText(), "\"Q\" \"|q1\" \"\"");
    auto* resolution = dynamic_cast<ResolutionModel*>(node(14));
    ASSERT_NE(resolution, nullptr);
    EXPECT_EQ(resolution->getSpecText(), "\"Res\" \"Sum|0|1\" \"High|0\" ");
    EXPECT_EQ(resolution->getRow(0)->getOwnNodeKey(), 16u);
    EXPECT_EQ(resolution->getRow(1)->getOwnNodeKey(), 18u);
}

namespace {

std::string nibbleEntries(const char* title)
{
    std::string text = std::string("\"") + title;
    for (int i = 0; i <= 30; ++i)
        text += "|" + std::to_string(i);
    return text + "\"";
}

} // namespace

TEST_F(ChoiceModelsTest, ResolutionRowsCarryTheNibblesAndNeverOverflowThem)
{
    MorivaUInt8* byte = part<MorivaUInt8>("CHV01.ByteA.0");
    byte->setValue(0x52);
    build({record("ResolutionModel", 10, "CHV01.ByteA.0", "Res", nibbleEntries("Sum") + " " + nibbleEntries("High"))});
    auto* model = dynamic_cast<ResolutionModel*>(node(10));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getRow(0)->getValueString(), "7");
    EXPECT_EQ(model->getRow(1)->getValueString(), "5");

    WriteCounter writes;
    byte->attach(&writes);
    model->getRow(0)->setValueString("8");
    EXPECT_EQ(byte->getValue(), 0x53);
    model->getRow(1)->setValueString("6");
    EXPECT_EQ(byte->getValue(), 98);
    EXPECT_EQ(writes.writes(), 2);
    // Row 0 below row 1, and a low nibble past 15: the byte stays.
    model->getRow(0)->setValueString("2");
    model->getRow(0)->setValueString("22");
    EXPECT_EQ(byte->getValue(), 98);
    EXPECT_EQ(writes.writes(), 2);

    byte->setValue(0x4D);
    EXPECT_EQ(model->getRow(0)->getValueString(), "17");
    EXPECT_EQ(model->getRow(1)->getValueString(), "4");
    EXPECT_EQ(writes.writes(), 3);
    byte->detach(&writes);
}

// --- tariff assignment

namespace {

const char* const kWords = "CHV01.Word0.0!CHV01.Word1.0!CHV01.Word2.0!CHV01.Word3.0";
const char* const kLongs = "CHV01.Long0.0!CHV01.Long1.0!CHV01.Long2.0!CHV01.Long3.0";

struct AssignCase {
    int row;
    const char* chosen;
    std::int64_t after[4];
};

} // namespace

TEST_F(ChoiceModelsTest, TarifAssignRowsFollowTheMaskBitsBothWays)
{
    const AssignCase cases[] = {
        {0, "yes", {0x0003, 0x0004, 0x0003, 0x0003}},
        {2, "no", {0x0000, 0x0004, 0x0000, 0x0003}},
    };
    for (const AssignCase& c : cases) {
        SCOPED_TRACE(c.row);
        const std::int64_t start[4] = {0x0000, 0x0004, 0x0003, 0x0001};
        const char* refs[4] = {"CHV01.Word0.0", "CHV01.Word1.0", "CHV01.Word2.0", "CHV01.Word3.0"};
        for (int i = 0; i < 4; ++i)
            number(refs[i])->setValue64(start[i]);
        build({record("ExTarifAssignModel", 40, kWords, "Assign", "\"Rate|yes|no\" \"a||c\" \"3\"")});
        auto* model = dynamic_cast<ExTarifAssignModel*>(node(40));
        ASSERT_NE(model, nullptr);
        ASSERT_EQ(model->getRowCount(), 4);
        EXPECT_EQ(model->getRow(0)->getValueString(), "no");
        EXPECT_EQ(model->getRow(1)->getValueString(), "no");
        EXPECT_EQ(model->getRow(2)->getValueString(), "yes");
        EXPECT_EQ(model->getRow(3)->getValueString(), "yes");

        WriteCounter writes[4];
        for (int i = 0; i < 4; ++i)
            number(refs[i])->attach(&writes[i]);
        model->getRow(c.row)->setValueString(c.chosen);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(number(refs[i])->getValue64(), c.after[i]) << i;
            EXPECT_EQ(writes[i].writes(), start[i] == c.after[i] ? 0 : 1) << i;
            number(refs[i])->detach(&writes[i]);
        }
        EXPECT_EQ(model->getSpecText(), "\"Assign\" \"|yes|no\" \"a||c|\" 3 ");
        EXPECT_EQ(model->getRow(1)->getLinkSpec(), "");
        EXPECT_EQ(model->getRow(2)->getLinkSpec(), "c");
        EXPECT_EQ(model->getRow(0)->getOwnNodeKey(), 42u);
        EXPECT_EQ(model->getRow(3)->getOwnNodeKey(), 48u);
        EXPECT_EQ(model->getOwnNodeKey(), 40u);
    }
}

TEST_F(ChoiceModelsTest, RegisterTarifAssignTakesAWideMaskAndRefusesNarrowParts)
{
    number("CHV01.Long0.0")->setValue64(0x10000);
    number("CHV01.Long1.0")->setValue64(0xFFFF);
    build({record("RegisterTarifAssignModel", 10, kLongs, "Assign", "\"|set|clear\" \"\" \"0x10000\""),
           record("RegisterTarifAssignModel", 20, kWords, "Assign", "\"|set|clear\" \"\" \"1\"")});
    auto* model = dynamic_cast<RegisterTarifAssignModel*>(node(10));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getRow(0)->getValueString(), "set");
    EXPECT_EQ(model->getRow(1)->getValueString(), "clear");
    model->getRow(1)->setValueString("set");
    EXPECT_EQ(number("CHV01.Long1.0")->getValue64(), 0x1FFFF);
    EXPECT_TRUE(isErrorFolder(m_root->child(1)));
}

TEST_F(ChoiceModelsTest, TarifsignalRowsShowTheBitsOfBothBytes)
{
    MorivaUInt8* a = part<MorivaUInt8>("CHV01.ByteA.0");
    MorivaUInt8* b = part<MorivaUInt8>("CHV01.ByteB.0");
    struct Case {
        int rows;
        int row;
        const char* chosen;
        std::uint8_t a;
        std::uint8_t b;
    } cases[] = {{3, 1, "both", 0x07, 0x03}, {3, 0, "off", 0x04, 0x00}, {10, 9, "both", 0x05, 0x01}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        a->setValue(0x05);
        b->setValue(0x01);
        build({record("TarifsignalModel", 10, "CHV01.ByteA.0!CHV01.ByteB.0", "Signal",
                      std::to_string(c.rows) + " \"Out|off|both|A only\" \"x|y\"")});
        auto* model = dynamic_cast<TarifsignalModel*>(node(10));
        ASSERT_NE(model, nullptr);
        ASSERT_EQ(model->getRowCount(), c.rows);
        EXPECT_EQ(model->getRow(0)->getValueString(), "both");
        EXPECT_EQ(model->getRow(1)->getValueString(), "off");
        EXPECT_EQ(model->getRow(2)->getValueString(), "A only");
        WriteCounter aWrites;
        WriteCounter bWrites;
        a->attach(&aWrites);
        b->attach(&bWrites);
        model->getRow(c.row)->setValueString(c.chosen);
        EXPECT_EQ(a->getValue(), c.a);
        EXPECT_EQ(b->getValue(), c.b);
        EXPECT_EQ(aWrites.writes(), c.a == 0x05 ? 0 : 1);
        EXPECT_EQ(bWrites.writes(), c.b == 0x01 ? 0 : 1);
        a->detach(&aWrites);
        b->detach(&bWrites);
        if (c.rows == 10) {
            a->setValue(0x06);
            EXPECT_EQ(model->getRow(9)->getValueString(), "off");
            EXPECT_EQ(model->getSpecText(), "\"Signal\" 10 \"Out|off|both|A only\" \"x|y||||||||\"");
        }
    }
}

TEST_F(ChoiceModelsTest, TarifsignalWithoutRowsWritesAnEmptyEntryText)
{
    build({record("TarifsignalModel", 10, "CHV01.ByteA.0!CHV01.ByteB.0", "Signal", "0 \"Out|off\" \"\"")});
    auto* model = dynamic_cast<TarifsignalModel*>(node(10));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getSpecText(), "\"Signal\" 0 \"\" \"\"");
    part<MorivaUInt8>("CHV01.ByteA.0")->setValue(3);
    EXPECT_EQ(model->childCount(), 0);
}

TEST_F(ChoiceModelsTest, TariffControlKeepsItsListAsText)
{
    build({record("TariffControlModel", 10, "EMV01.OctetValue.0", "Control|x")});
    NodeModel* model = node(10);
    ASSERT_NE(dynamic_cast<TariffControlModel*>(model), nullptr);
    EXPECT_EQ(model->title(), "Control");
    model->setValueString("T1#1|T2#0");
    EXPECT_EQ(model->getValueString(), "T1#1|T2#0");
    EXPECT_EQ(part<MorivaOctetString>("EMV01.OctetValue.0")->getValue().size(), 9u);
    EXPECT_EQ(model->printText(), "T1|!T2");
    EXPECT_EQ(model->viewTypeCode(), 102);
}
