/*
 * Builds bit mask forms over a model and checks the boxes' layout, their enabling and what a click
 * writes back. Boxes are looked up by flag number, which differs from their row because the specs
 * leave gaps between flags. Clicks go through the message queue, so the tests pump it before they
 * read what a click changed.
 */
#include <gtest/gtest.h>

#include "viewmodelcat/editors/BitModel.h"
#include "viewmodelcat/framework/ViewMaskElement.h"
#include "views/forms/editors/BitView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

constexpr const char* kMask = "EVT02.EventMask.0";
// Flags 0, 3 and 10 get boxes, the last one disabled; 11 and 12 are hidden and must survive in the
// value without a box.
constexpr const char* kFlags = "TITLE=Events|LENGTH=16|0=(1) Power up|3=(2) Cover open|10=(3) Fixed[RO]|"
                               "11=(4) Hidden[H0]|12=(5) Hidden too[H1]";

class BitViewTest : public FormFixture {};

TEST_F(BitViewTest, OneBoxPerShownFlagStackedInTheFrame)
{
    auto m = make<BitModel>(kMask, kFlags);
    auto v = form<BitView>(*m);
    ASSERT_TRUE(v);
    const int flags[] = {0, 3, 10};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(flags[k]);
        Button* box = v->boxOf(flags[k]);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getId(), flags[k] + 2);
        // Rows follow the order of shown flags, not their numbers: flag 10 is the third box, from
        // 70 to 95.
        EXPECT_EQ(box->getRect(), (Rect{20, 20 + 25 * k, 740, 45 + 25 * k}));
        EXPECT_TRUE(box->isVisible());
    }
    EXPECT_EQ(v->boxOf(3)->getText(), "(2) Cover open");
    EXPECT_EQ(v->boxOf(11), nullptr);
    EXPECT_EQ(v->boxOf(12), nullptr);
    EXPECT_FALSE(v->boxOf(10)->isEnabled()) << "[RO]";
    EXPECT_TRUE(v->boxOf(0)->isEnabled());
    // Three rows of 25 with 20 above and below them make 115.
    EXPECT_EQ(v->getRect().height(), 40 + 25 * 3);
    EXPECT_TRUE(v->getDelayBoxes().empty());
}

TEST_F(BitViewTest, ATickIsWrittenAndHiddenFlagsPassThrough)
{
    auto m = make<BitModel>(kMask, kFlags);
    CString bits = m->getValueString();
    ASSERT_EQ(bits.GetLength(), 16);
    auto v = form<BitView>(*m);
    ASSERT_TRUE(v);
    // Read once the form exists, so the comparison further down covers the click alone.
    const CString before = m->getValueString();
    test::click(*v->boxOf(3), {6, 12});
    test::pump();
    EXPECT_EQ(v->boxOf(3)->getCheck(), BST_CHECKED);
    const CString after = m->getValueString();
    // Flag n is the character at index n, counted from the left.
    EXPECT_EQ(after[3], '1');
    for (int flag : {11, 12})
        EXPECT_EQ(after[flag], before[flag]) << flag;
    EXPECT_GE(pane.writes, 1);
}

TEST_F(BitViewTest, RestrictedFlagsAreDisabled)
{
    ViewMaskElement element(0); // outlives the model, which does not own it
    auto m = make<BitModel>(kMask, kFlags);
    // The mask counts boxes, not flags: bit 1 meets the box of flag 3.
    element.setAccessMask(0x2, 0, false); // the second box
    m->insertMaskElement(&element, -1);
    auto v = form<BitView>(*m);
    ASSERT_TRUE(v);
    v->applyAccessMask();
    EXPECT_TRUE(v->boxOf(0)->isEnabled());
    EXPECT_FALSE(v->boxOf(3)->isEnabled());
    test::click(*v->boxOf(3), {6, 12});
    EXPECT_EQ(m->getValueString()[3], '0');
}

TEST_F(BitViewTest, PhaseFailureFlagsOfAnAlertSetShowTheirDelays)
{
    meter(classic({}, "B32"));
    // Both states are set before the model and form are made from the spec that refers to them.
    number("EVS01.State.0")->setValue64(1);
    number("EVS02.State.0")->setValue64(1);
    auto m = make<BitModel>("EVT02.EventMask.0!EVT02.EventMaskCopy.0",
                            "TITLE=Events|LENGTH=16|TYPE=ALERT|0=(1) Power up|3=$EVS01!(49) Missing Voltage L1|"
                            "4=$EVS01!(50) Missing Voltage L2|5=(51) Missing Voltage L3|"
                            "8=$EVS02.LogDestination.0!(108) all-phase failure");
    auto v = form<BitView>(*m);
    ASSERT_TRUE(v);
    // Flags 3, 4 and 5 have a delay, though 5 names no alert set; flag 8 is the one that reveals
    // them.
    ASSERT_EQ(v->getDelayBoxes().size(), 3u);
    // 740 / 3 in whole numbers puts the right edge at 246, against 740 for a flag without a delay.
    EXPECT_EQ(v->boxOf(3)->getRect().right, (750 - 10) / 3) << "the box leaves room for its delay";
    EXPECT_EQ(v->boxOf(0)->getRect().right, 740);
    for (Edit* delay : v->getDelayBoxes()) {
        EXPECT_TRUE(delay->isReadOnly());
        EXPECT_FALSE(delay->isVisible()) << "shown only with the all-phase failure";
        const std::string text = delay->getText();
        // The suffix has eight characters; a shorter text would make the subtraction wrap and
        // substr throw.
        EXPECT_EQ(text.substr(text.size() - 8), " s Delay") << text;
    }
    test::click(*v->boxOf(8), {6, 12});
    test::pump();
    EXPECT_TRUE(m->isAllPhaseFailureBitSet());
    for (Edit* delay : v->getDelayBoxes())
        EXPECT_TRUE(delay->isVisible());
}

} // namespace
