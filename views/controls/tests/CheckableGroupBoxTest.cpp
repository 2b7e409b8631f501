/*
 * Checks that a group box with a check box or radio button in its caption enables, disables, hides
 * and shows the controls lying inside it. boxes() builds the dialog, attaches the two group boxes
 * of the fixture to their items and gives both a check button. The contents take on the unchecked
 * state at the box's first paint, so the tests call grab() before they look at them. After that,
 * clicks and setCheck() drive the state, which is read from the controls themselves.
 */
#include <gtest/gtest.h>

#include "ui/testing/UiTest.h"
#include "views/controls/CheckableGroupBox.h"
#include "views/tests/ControlsFixture.h"

namespace {

using ui::DialogItem;
using ui::ItemKind;

constexpr ui::Style kChild = ui::WS_CHILD | ui::WS_VISIBLE;

enum : int { kBox = 300, kInnerEdit = 301, kInnerButton = 302, kInnerLabel = 303, kOuterEdit = 304 };
enum : int { kBoxB = 310, kInnerEditB = 311 };

// No item names its group box, so position alone tells what belongs to it. The first box spans x 7
// to 127 and y 7 to 67; kOuterEdit at x 140 lies beside it, and the second box starts below it at
// y 80.
std::vector<DialogItem> items()
{
    return {
        {ItemKind::Button, kBox, "&Logging", 7, 7, 120, 60, kChild | ui::BS_GROUPBOX},
        {ItemKind::Edit, kInnerEdit, "", 15, 22, 60, 12, kChild | ui::WS_TABSTOP},
        {ItemKind::Button, kInnerButton, "Browse", 80, 22, 40, 14, kChild | ui::WS_TABSTOP},
        {ItemKind::Static, kInnerLabel, "Level", 15, 42, 60, 10, kChild},
        {ItemKind::Edit, kOuterEdit, "", 140, 22, 60, 12, kChild | ui::WS_TABSTOP},
        {ItemKind::Button, kBoxB, "Trace", 7, 80, 120, 40, kChild | ui::BS_GROUPBOX},
        {ItemKind::Edit, kInnerEditB, "", 15, 95, 60, 12, kChild | ui::WS_TABSTOP},
    };
}

class CheckableGroupBoxTest : public ControlsFixture {
protected:
    // The group boxes have to be attached to their dialog items before they can create a check
    // button. The choice of input controls only is made before the first paint, which applies it.
    HostDialog& boxes(ui::Style checkStyle, bool inputControlsOnly = false)
    {
        HostDialog& d = host(items());
        EXPECT_TRUE(d.subclassItem(kBox, box));
        EXPECT_TRUE(d.subclassItem(kBoxB, boxB));
        box.setInputControlsOnly(inputControlsOnly);
        EXPECT_TRUE(box.createCheckBox(checkStyle));
        EXPECT_TRUE(boxB.createCheckBox(checkStyle));
        ui::test::pump();
        return d;
    }
    // The id has to be one of the dialog's items, as the result of getItem() is used without a
    // check.
    bool enabled(HostDialog& d, int id) { return d.getItem(id)->isEnabled(); }

    CCheckableGroupBox box;
    CCheckableGroupBox boxB;
};

TEST_F(CheckableGroupBoxTest, TheCheckEnablesAndDisablesTheControlsInside)
{
    HostDialog& d = boxes(ui::BS_AUTOCHECKBOX);
    ASSERT_TRUE(box.hasCheckBox());
    // The check box takes over the caption with its ampersand, which marks the access key.
    EXPECT_EQ(ui::test::shownText(*box.checkBox()), "&Logging");
    // Unchecked at its first paint: what lies inside goes grey, the rest stays.
    box.grab();
    EXPECT_FALSE(enabled(d, kInnerEdit));
    EXPECT_FALSE(enabled(d, kInnerButton));
    EXPECT_FALSE(enabled(d, kInnerLabel));
    EXPECT_TRUE(enabled(d, kOuterEdit));

    ui::test::click(*box.checkBox());
    EXPECT_EQ(box.getCheck(), ui::BST_CHECKED);
    EXPECT_TRUE(enabled(d, kInnerEdit));
    EXPECT_TRUE(enabled(d, kInnerButton));
    EXPECT_TRUE(enabled(d, kInnerLabel));
    // The dialog sees a click of the box itself, never of its check box.
    EXPECT_EQ(d.count(kBox, ui::BN_CLICKED), 1);
    EXPECT_EQ(d.count(CCheckableGroupBox::kCheckBoxId, ui::BN_CLICKED), 0);
    EXPECT_TRUE(enabled(d, kInnerEditB) == false) << "the other box keeps its own state";

    ui::test::click(*box.checkBox());
    EXPECT_FALSE(enabled(d, kInnerEdit));
    // Setting the check from code reaches the controls at once, with no click or paint in between.
    // It also leaves the box checked, which the steps below need: an unchecked box would keep its
    // contents grey when enabled again.
    box.setCheck(ui::BST_CHECKED);
    EXPECT_TRUE(enabled(d, kInnerEdit));

    // Disabling a checked box disables what it holds; enabling brings it back.
    box.enable(false);
    EXPECT_FALSE(box.checkBox()->isEnabled());
    EXPECT_FALSE(enabled(d, kInnerEdit));
    box.enable(true);
    EXPECT_TRUE(enabled(d, kInnerEdit));

    // Hidden and shown with the box.
    box.show(false);
    EXPECT_FALSE(box.checkBox()->isVisible());
    EXPECT_FALSE(d.getItem(kInnerEdit)->isVisible());
    box.show(true);
    EXPECT_TRUE(d.getItem(kInnerEdit)->isVisible());
}

// The label stays enabled in an unchecked box, while a push button counts as an input control and
// goes grey like the edit.
TEST_F(CheckableGroupBoxTest, InputControlsOnlyLeavesLabelsAlone)
{
    HostDialog& d = boxes(ui::BS_AUTOCHECKBOX, true);
    box.grab();
    EXPECT_FALSE(enabled(d, kInnerEdit));
    EXPECT_FALSE(enabled(d, kInnerButton));
    EXPECT_TRUE(enabled(d, kInnerLabel));
}

TEST_F(CheckableGroupBoxTest, RadioBoxesTakeTurns)
{
    HostDialog& d = boxes(ui::BS_AUTORADIOBUTTON);
    box.grab();
    // Both boxes need their first paint, so that the contents of the second are already disabled
    // when the first is clicked.
    boxB.grab();
    ui::test::click(*box.checkBox());
    EXPECT_TRUE(enabled(d, kInnerEdit));
    EXPECT_FALSE(enabled(d, kInnerEditB));
    ui::test::click(*boxB.checkBox());
    // The first box was not clicked this time; losing its mark to the other radio button has to
    // disable its contents as well.
    EXPECT_EQ(box.getCheck(), ui::BST_UNCHECKED);
    EXPECT_EQ(boxB.getCheck(), ui::BST_CHECKED);
    EXPECT_FALSE(enabled(d, kInnerEdit));
    EXPECT_TRUE(enabled(d, kInnerEditB));
    EXPECT_EQ(d.count(kBoxB, ui::BN_CLICKED), 1);
}

TEST_F(CheckableGroupBoxTest, OnlyCheckBoxAndRadioStylesMakeACheckBox)
{
    host(items());
    // A box of its own instead of boxes(), which would already have created a check button. It is
    // declared after the dialog is set up and goes before it.
    CCheckableGroupBox plain;
    ASSERT_TRUE(m_host.subclassItem(kBox, plain));
    EXPECT_FALSE(plain.createCheckBox(ui::BS_PUSHBUTTON));
    // -1 means that there is no check button at all, as distinct from an unchecked one.
    EXPECT_EQ(plain.getCheck(), -1);
}

} // namespace
