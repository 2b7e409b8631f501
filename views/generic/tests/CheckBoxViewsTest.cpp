/*
 * Checks the two check box forms: which one is chosen, how bits map to boxes, and how a click
 * travels back. The bit text starts with the lowest bit on the left, so the expected strings read
 * mirrored to the hex values. Clicks are simulated on the controls, and pump lets pending messages
 * run before results are read. The one-line test hands the view's text to the model itself,
 * whereas the tall form reaches the model through the pane. The last test uses a fake node in
 * place of a built model.
 */
#include <gtest/gtest.h>

#include "views/generic/CheckBoxViews.h"

#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "views/controls/RotatedLabel.h"
#include "views/tests/ElementViewFixture.h"
#include "views/tests/GroupViewFixture.h"

namespace {

using CheckBoxViewsTest = ElementViewFixture;

std::string bitLabels(int n)
{
    // For n = 2 the result is "|B0|B1", ready to follow a title.
    std::string out;
    for (int i = 0; i < n; ++i)
        out += "|B" + std::to_string(i);
    return out;
}

} // namespace

TEST_F(CheckBoxViewsTest, TheLayoutTextAndThePositionChooseTheForm)
{
    build({viewRecord("UInt8BitViewModel", 10, "CHV01.ByteA.0", "Bits" + bitLabels(8))});
    NodeModel* bits = node(10);
    // While the model has no orientation the second argument decides: 1 gives the tall form, 2 the
    // one-line form. The orientations set below overrule it in both directions.
    EXPECT_EQ(chooseView(bits, 1).className, "CheckBoxView");
    EXPECT_EQ(chooseView(bits, 2).className, "HorizCheckBoxView");
    bits->setOrientation("_HORIZONTAL_");
    EXPECT_EQ(chooseView(bits, 1).className, "HorizCheckBoxView");
    bits->setOrientation("_VERTICAL_");
    EXPECT_EQ(chooseView(bits, 2).className, "CheckBoxView");
}

TEST_F(CheckBoxViewsTest, OneLineFormTicksReachTheModelAndModelChangesTheBoxes)
{
    auto* byte = part<MorivaNumValue>("CHV01.ByteA.0");
    // 0x05 has bits 0 and 2 set, hence the ones at places 0 and 2 of "10100000".
    byte->setValue64(0x05);
    build({viewRecord("UInt8BitViewModel", 10, "CHV01.ByteA.0", "Bits" + bitLabels(8))});
    NodeModel& bits = *node(10);
    ASSERT_EQ(bits.getValueString(), "10100000");
    auto& view = show<HorizCheckBoxView>(10);
    ASSERT_EQ(view.boxCount(), 8);
    // Eight boxes and the caption.
    EXPECT_EQ(view.getChildCount(), 9);
    EXPECT_EQ(view.getViewWidth(), 750);
    EXPECT_EQ(view.getValueString(), "10100000");
    EXPECT_EQ(view.box(0)->getId(), 22);
    // Boxes in the pane, in the row's columns right of the caption column.
    EXPECT_EQ(view.box(0)->getParent(), &m_pane);
    EXPECT_EQ(view.box(1)->getRect(), (ui::Rect{10 + 195, 10, 10 + 210, 30}));
    EXPECT_EQ(view.getHeight(), 20);
    EXPECT_EQ(ui::test::shownText(*view.caption()), "Bits");

    // A click goes to the pane, which takes the modified views over.
    ui::test::click(*view.box(1), ui::Point{7, 10});
    EXPECT_EQ(view.box(1)->getCheck(), 1);
    EXPECT_TRUE(view.isModified());
    // Does by hand what the pane would do: the text now reads "11100000", which is 0x05 plus bit
    // 1, so 0x07.
    bits.setValueString(view.getValueString());
    EXPECT_EQ(byte->getValue64(), 0x07);

    // Bit 7 alone puts the one in the last place of the text.
    byte->setValue64(0x80);
    ui::test::pump();
    EXPECT_EQ(view.getValueString(), "00000001");
    EXPECT_EQ(view.box(7)->getCheck(), 1);

    // Shows the model's text; the given one is only the reference.
    view.setValueString("11111111");
    EXPECT_EQ(view.getValueString(), "00000001");
    EXPECT_TRUE(view.isModified());
}

TEST_F(CheckBoxViewsTest, SixteenBoxesWidenTheOneLineForm)
{
    build({viewRecord("UInt16BitViewModel", 10, "CHV01.Word0.0", "Word" + bitLabels(16))});
    auto& view = show<HorizCheckBoxView>(10);
    ASSERT_EQ(view.boxCount(), 16);
    EXPECT_EQ(view.getChildCount(), 17);
    // Eight boxes gave a width of 750 in the test above.
    EXPECT_EQ(view.getViewWidth(), 1000);
}

TEST_F(CheckBoxViewsTest, TallFormStandsTurnedLabelsOverItsBoxesAndNotifiesOnAClick)
{
    auto* byte = part<MorivaNumValue>("CHV01.ByteA.0");
    // Bits 1 and 3 are set, so the text below is "01010000"; the click on box 0 adds bit 0 and
    // gives 0x0B.
    byte->setValue64(0x0A);
    build({viewRecord("UInt8BitViewModel", 10, "CHV01.ByteA.0", "Bits|Alpha|B|C|D|E|F|G|H")});
    auto& view = show<CheckBoxView>(10, 10, 1);
    ASSERT_EQ(view.boxCount(), 8);
    EXPECT_EQ(view.getChildCount(), 16);
    // The label height depends on the font, so the widest label is measured with the view's own
    // font on a scratch image instead of being written as a number.
    const int widest = [&] {
        ui::Image scratch = ui::Image::blank(1, 1, {0, 0, 0, 0});
        auto p = ui::paintOn(scratch);
        p->setFont(view.getFont());
        return p->textExtent("Alpha").cx;
    }();
    const int l = RotatedLabel::heightFor(widest);
    EXPECT_EQ(view.labelHeight(), l);
    // Column gap 3 of its own: boxes 15 + 3 wide, 21 apart, from x 180.
    EXPECT_EQ(view.box(2)->getRect(), (ui::Rect{180 + 2 * 21, 20 + l, 180 + 2 * 21 + 18, 40 + l}));
    EXPECT_EQ(view.label(2)->getRect(), (ui::Rect{180 + 2 * 21, 20, 180 + 2 * 21 + 18, 20 + l}));
    EXPECT_EQ(view.label(0)->getId(), 500);
    EXPECT_EQ(ui::test::shownText(*view.label(0)), "Alpha");
    EXPECT_EQ(view.getHeight(), 20 + 20 + 20 + l);
    EXPECT_EQ(view.getValueString(), "01010000");

    ui::test::click(*view.box(0), ui::Point{7, 10});
    ui::test::pump();
    EXPECT_EQ(m_pane.reports, 1);
    EXPECT_EQ(byte->getValue64(), 0x0B);
    // The model has taken the text over, so the view no longer differs from its reference.
    EXPECT_FALSE(view.isModified());
}

TEST_F(CheckBoxViewsTest, AnEnumCheckBoxLabelsItsBoxWithTheOnText)
{
    build({viewRecord("EnumCheckBox", 10, "EMV01.EnumValue.0", "Phases|L1|L2|L3|L4")});
    auto& view = show<CheckBoxView>(10, 10, 1);
    ASSERT_EQ(view.boxCount(), 2);
    // The four texts give two boxes; box 0 shows the second text and box 1 the third.
    EXPECT_EQ(ui::test::shownText(*view.label(0)), "L2");
    EXPECT_EQ(ui::test::shownText(*view.label(1)), "L3");
}

TEST_F(CheckBoxViewsTest, LabelHeightFollowsTheWidestText)
{
    // Width 100 gives less than its own size while 70 keeps it, so the height is no plain copy of
    // the width.
    EXPECT_EQ(RotatedLabel::heightFor(100), 93);
    EXPECT_EQ(RotatedLabel::heightFor(70), 70);
}

TEST_F(CheckBoxViewsTest, ClicksOfHighIdsAreNoChange)
{
    FakeNode n(7);
    n.value = "10";
    auto& view = placed(new CheckBoxView(&n, &m_pane));
    ASSERT_EQ(view.boxCount(), 2);
    // Setting the check by code must not report by itself; the zero reports below cover this as
    // well as the high id.
    view.box(1)->setCheck(1);
    ui::Notification high;
    high.code = ui::BN_CLICKED;
    high.id = 45;
    high.source = view.box(1);
    view.onNotify(high);
    EXPECT_EQ(m_pane.reports, 0);
    // Source and code stay the same, which shows that the id alone makes the difference.
    high.id = 3;
    view.onNotify(high);
    EXPECT_EQ(m_pane.reports, 1);
    EXPECT_EQ(n.value, "11");
}
