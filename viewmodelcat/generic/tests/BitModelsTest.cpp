#include <gtest/gtest.h>

#include "base/tests/HintRecorder.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "viewmodelcat/generic/BitModels.h"
#include "viewmodelcat/factory/ModelFactory.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/generic/TimeArrowModels.h"
#include "viewmodelcat/tests/ElementModelFixture.h"

using BitModelsTest = ElementModelTest;

TEST_F(BitModelsTest, BitViewerShowsOnlyTheMaskBitsWithItsOwnLabels)
{
    part<MorivaInt8>("EMV01.Int8Value.0")->setValue(0x04);
    build({record("BitViewerModel", 10, "EMV01.Int8Value.0", "", "\"5\" \"Flags|A||C|\" \"0\""),
           record("BitViewerModel", 11, "EMV01.Int8Value.0", "Own", "\"5\" \"Flags|A|B\" \"0\"")});
    auto* model = dynamic_cast<BitViewerModel*>(node(10));
    ASSERT_NE(model, nullptr);
    // The factory gives an untitled record the default name.
    EXPECT_EQ(model->title(), "G");
    EXPECT_EQ(BitViewerModel(part<MorivaInt8>("EMV01.Int8Value.0"), "", 5, "Flags|A||C|", 0).title(), "Flags");
    EXPECT_EQ(model->bitCount(), 3);
    EXPECT_EQ(model->bitLabel(1), "");
    EXPECT_EQ(model->bitLabel(2), "C");
    EXPECT_EQ(model->bitLabel(3), "");
    EXPECT_EQ(model->getValueString(), "01");
    part<MorivaInt8>("EMV01.Int8Value.0")->setValue(static_cast<std::int8_t>(0xFA));
    model->setValueString("11");
    EXPECT_EQ(static_cast<std::uint8_t>(part<MorivaInt8>("EMV01.Int8Value.0")->getValue()), 0xFF);
    model->setValueString("0x");
    EXPECT_EQ(static_cast<std::uint8_t>(part<MorivaInt8>("EMV01.Int8Value.0")->getValue()), 0xFA);
    EXPECT_EQ(node(11)->title(), "Own");
}

TEST_F(BitModelsTest, UnsignedBitViewsReadTheirLayoutWordsAndLabels)
{
    struct Case {
        const char* kind;
        const char* reference;
        const char* specification;
        std::int64_t value;
        const char* valueText;
        const char* marks;
        const char* orientation;
        bool printTitle;
        int labels;
    } cases[] = {
        {"UInt8BitViewModel", "CHV01.ByteA.0", "Status|_HORIZONTAL_|_PRT_TITLE_|B0|B1|B2", 5, "101", "0-2",
         "_HORIZONTAL_", true, 3},
        {"UInt8BitViewModel", "CHV01.ByteA.0", "Status|B0|B1", 3, "11", "01", "", false, 2},
        {"UInt16BitViewModel", "CHV01.Word0.0", "S|a|b|c|d|e|f|g|h|i|j|k|l", 0x0900, "000000001001", "--------8--B", "",
         false, 12},
        {"UInt32BitViewModel", "CHV01.Long0.0", "S|_VERTICAL_|a|b|c", 6, "011", "-12", "_VERTICAL_", false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.specification);
        build({record(c.kind, 10, c.reference, c.specification)});
        auto* model = dynamic_cast<UIntBitViewModel*>(node(10));
        ASSERT_NE(model, nullptr);
        number(c.reference)->setValue64(c.value);
        const CString spec = c.specification;
        EXPECT_EQ(model->title(), spec.Left(spec.Find('|')));
        EXPECT_EQ(model->bitCount(), c.labels);
        EXPECT_EQ(model->getEnumValueCount(), c.labels);
        EXPECT_EQ(model->getValueString(), c.valueText);
        EXPECT_EQ(model->printText(), CString("\t") + c.marks);
        EXPECT_EQ(model->getOrientation(), c.orientation);
        EXPECT_EQ(model->isPrintWithTitle(), c.printTitle);
        // Rebuilt from scratch.
        model->setValueString("1");
        EXPECT_EQ(number(c.reference)->getValue64(), 1);
    }
}

TEST_F(BitModelsTest, BitPrintColumnsAddUpToTheWholeWidth)
{
    EXPECT_EQ(bitModels::printColumnWidths(8),
              "0.5|0.050000|0.050000|0.050000|0.100000|0.050000|0.050000|0.050000|0.100000");
    build({record("UInt8BitViewModel", 10, "CHV01.ByteA.0", "S|a|b|c|d|e|f|g|h")});
    EXPECT_EQ(node(10)->getPrintShape().getKind(), 6);
    EXPECT_EQ(node(10)->getPrintShape().getColumnWidths(), bitModels::printColumnWidths(8));
}

TEST_F(BitModelsTest, SixteenBitViewForcesItsBitsWhenTheItemsSayAndStripsThem)
{
    MorivaUInt16* word = part<MorivaUInt16>("CHV01.Word0.0");
    word->setValue(0x0006);
    build({record("UInt16BitViewModel", 10, "CHV01.Word0.0", "Outputs|AVAILABLE=TOU|SETBIT_LSB_MSB=1x0|O1|O2|O3")});
    auto* model = dynamic_cast<UInt16BitViewModel*>(node(10));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->title(), "Outputs");
    EXPECT_EQ(model->getAvailability(), "TOU");
    EXPECT_EQ(model->getForcedBits(), "1x0");
    EXPECT_EQ(model->bitCount(), 3);
    EXPECT_EQ(model->getEnumValueText(0), "O1");
    EXPECT_EQ(word->getValue(), 0x0003);
    EXPECT_EQ(model->getOneLineText(), "01-");
}

TEST_F(BitModelsTest, ThreeStateBitsUseTheUpperHalfAndTheSecondPart)
{
    MorivaUInt64* wide = part<MorivaUInt64>("CHV01.Wide.0");
    wide->setValue((1ull << 0) | (1ull << 1) | (1ull << 33));
    build({record("UInt64BitViewModel", 10, "CHV01.Wide.0", "Relays|a|b|R1|R2"),
           record("UInt64BitViewModel", 11, "CHV01.Wide.0!CHV01.ByteA.0", "Relays|a|b|R1|R2")});
    NodeModel* model = node(10);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getValueString(), "21|0");
    EXPECT_EQ(model->specRange(), "a|b");
    EXPECT_EQ(model->printText(), "\t01");
    model->setValueString("12|1");
    EXPECT_EQ(wide->getValue(), (1ull << 0) | (1ull << 32) | (1ull << 1));
    EXPECT_EQ(model->viewTypeCode(), 10);

    node(11)->setValueString("02|1");
    EXPECT_EQ(part<MorivaUInt8>("CHV01.ByteA.0")->getValue(), 1);
    EXPECT_EQ(wide->getValue(), 1ull << 1);
    EXPECT_EQ(node(11)->getValueString(), "02|1");
}

TEST_F(BitModelsTest, TimeModelsCountSecondsOrMinutes)
{
    struct Case {
        const char* kind;
        const char* specification;
        std::int64_t value;
        const char* print;
        bool seconds;
    } cases[] = {
        {"TimeSecondModel", "Period|a|b", 3725, "01:02:05", true},
        {"TimeMinuteModel", "Period|a|b", 95, "01:35", false},
        {"TimeMinuteModel", "Period|a|b", 15360, "00:00", false},
        {"TimeSecondModel", "Period|a", 95, "01:35", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.print);
        number("CHV01.Long0.0")->setValue64(c.value);
        build({record(c.kind, 10, "CHV01.Long0.0", c.specification)});
        auto* model = dynamic_cast<TimeModel*>(node(10));
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->title(), "Period");
        EXPECT_EQ(model->isSecondsMode(), c.seconds);
        EXPECT_EQ(model->getValueString(), std::to_string(c.value).c_str());
        EXPECT_EQ(model->printText(), c.print);
    }
    HintRecorder views;
    node(10)->attach(&views);
    node(10)->setValueString("");
    EXPECT_EQ(views.ids().size(), 1u);
    EXPECT_EQ(number("CHV01.Long0.0")->getValue64(), 95);
    node(10)->setValueString("120|x");
    EXPECT_EQ(number("CHV01.Long0.0")->getValue64(), 120);
    // A count the part cannot hold, or no whole number, is never cut into it.
    const numberEntry::Range kind = number("CHV01.Long0.0")->numberRange();
    const CString beyond = numberEntry::Bound{false, kind.high().magnitude + 1}.text();
    for (const CString& refused : {beyond, CString("12.5"), CString("x")}) {
        SCOPED_TRACE(refused.GetString());
        EXPECT_NE(node(10)->refusalOfTyped(refused), "");
        node(10)->setValueString(refused);
        EXPECT_EQ(number("CHV01.Long0.0")->getValue64(), 120);
    }
    node(10)->detach(&views);
}

TEST_F(BitModelsTest, ArrowAndSeparatorCarryNoValue)
{
    RootViewModel& root =
        build({record("ArrowModel", 10, "CHV01.Long0.0", "Energy|24|x|TYPE=TOU,DEMAND"),
               record("ArrowModel", 11, "CHV01.Long0.0", "Plain|16"), record("SeparatorModel", 12, "CHV01.Long0.0", "x")});
    auto* arrow = dynamic_cast<ArrowModel*>(node(10));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->title(), "Energy");
    EXPECT_EQ(arrow->getTypeExpression(), "TOU,DEMAND");
    EXPECT_EQ(root.getArrowModelCount(), 2);
    EXPECT_TRUE(arrow->isValid());
    EXPECT_EQ(node(11)->getValueString(), "");
    EXPECT_TRUE(node(11)->isVisibleInTree(false));
    EXPECT_EQ(node(12)->viewTypeCode(), 11);
    EXPECT_EQ(node(12)->title(), "");
}
