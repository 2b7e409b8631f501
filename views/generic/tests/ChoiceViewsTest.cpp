/*
 * Checks the two views that offer a choice of named entries, radio buttons for a short list and a
 * drop-down for a longer one, on models bound to a device value. The value is the zero-based
 * position of an entry, while the views hand over its text. Simulated input is followed by a pump,
 * since the change reaches the model through messages still pending. In the other direction the
 * tests set the device value, pump, and read the view.
 */
#include <gtest/gtest.h>

#include "views/generic/ChoiceViews.h"

#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "ui/Text.h"
#include "views/tests/ElementViewFixture.h"

namespace {

using ChoiceViewsTest = ElementViewFixture;

} // namespace

TEST_F(ChoiceViewsTest, FiveEntriesGetRadioButtonsSixADropDownList)
{
    // Both models share a value and differ by a single entry, which puts the limit between five
    // and six.
    build({viewRecord("ResEnumModel", 10, "EMV01.EnumValue.0", "Mode|a|b|c|d|e", "0"),
           viewRecord("ResEnumModel", 11, "EMV01.EnumValue.0", "Mode|a|b|c|d|e|f", "0")});
    EXPECT_EQ(chooseView(node(10), 2).className, "RadioButtonView");
    EXPECT_EQ(chooseView(node(11), 2).className, "DropDownView");
    EXPECT_EQ(show<RadioButtonView>(10).buttonCount(), 5);
    EXPECT_EQ(show<DropDownView>(11, 200).list()->getCount(), 6);
}

TEST_F(ChoiceViewsTest, PickingFromTheListReachesTheModelThroughThePostedCommand)
{
    build({viewRecord("ResEnumModel", 10, "EMV01.EnumValue.0", "Mode|Off|On|Auto|Eco|Boost|Night", "0")});
    auto* value = part<MorivaNumValue>("EMV01.EnumValue.0");
    value->setValue64(1);
    DropDownView& view = show<DropDownView>(10);
    EXPECT_EQ(ui::test::shownText(*view.list()), "On");

    // The key goes to the focused list: one step down from "On", entry 1, is "Auto", entry 2.
    view.list()->setFocus();
    ui::test::key(*view.list(), ui::VK_DOWN);
    ui::test::pump();
    EXPECT_EQ(m_pane.writes, 1);
    EXPECT_EQ(node(10)->getValueString(), "Auto");
    EXPECT_EQ(value->getValue64(), 2);

    value->setValue64(5);
    ui::test::pump();
    EXPECT_EQ(ui::test::shownText(*view.list()), "Night");
    // A text no entry has leaves nothing selected.
    view.setValueString("none");
    EXPECT_EQ(view.list()->getCurSel(), -1);
    EXPECT_EQ(view.getValueString(), "");
}

TEST_F(ChoiceViewsTest, ListWidthIsAQuarterHalfOrAllOfTheRow)
{
    struct Case {
        int widest;
        int width;
    };
    // The full width here is 720, so the steps are 180, 360 and 720. A text of 179 still fits the
    // quarter, while one of exactly 180 takes the half.
    for (const Case c : {Case{150, 180}, Case{179, 180}, Case{180, 360}, Case{200, 360}, Case{400, 720}})
        EXPECT_EQ(DropDownView::listWidthFor(c.widest, 750, 10, 20), c.width) << c.widest;

    // 120 wide letters exceed half the row, so this list has to span all of it.
    const std::string longEntry(120, 'W');
    build({viewRecord("ResEnumModel", 10, "EMV01.EnumValue.0", "Mode|a|b|c|d|e|f", "0"),
           viewRecord("ResEnumModel", 11, "EMV01.EnumValue.0", "Mode|a|b|c|d|e|" + longEntry, "0")});
    const ui::Rect narrow = show<DropDownView>(10).list()->getRect();
    EXPECT_EQ(narrow.topLeft(), (ui::Point{20, 20}));
    EXPECT_EQ(narrow.width(), 180);
    EXPECT_EQ(show<DropDownView>(11, 100).list()->getRect().width(), 720);
}

TEST_F(ChoiceViewsTest, ClickedRadioButtonIsTakenOverAndModelChangesMoveTheCheck)
{
    build({viewRecord("ResEnumModel", 10, "EMV01.EnumValue.0", "Mode|Off|On|Auto", "0")});
    auto* value = part<MorivaNumValue>("EMV01.EnumValue.0");
    value->setValue64(0);
    RadioButtonView& view = show<RadioButtonView>(10);
    for (int i = 0; i < 3; ++i) {
        // The buttons stand without gaps, 20 high: button 2 runs from y 60 to 80.
        EXPECT_EQ(view.button(i)->getRect(), (ui::Rect{20, 20 + 20 * i, 740, 40 + 20 * i})) << i;
        EXPECT_EQ(view.button(i)->getCheck(), i == 0 ? 1 : 0) << i;
    }
    ui::test::click(*view.button(2), ui::Point{8, 10});
    ui::test::pump();
    EXPECT_EQ(node(10)->getValueString(), "Auto");
    EXPECT_EQ(value->getValue64(), 2);

    // A change of the value must set the new check and also clear the old one.
    value->setValue64(1);
    ui::test::pump();
    EXPECT_EQ(view.button(1)->getCheck(), 1);
    EXPECT_EQ(view.button(2)->getCheck(), 0);
    // The buttons show the model's text, the reference is what was given.
    view.setValueString("Off");
    EXPECT_EQ(view.getValueString(), "On");
    EXPECT_TRUE(view.isModified());
}
