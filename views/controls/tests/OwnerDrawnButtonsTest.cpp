/*
 * Clicks buttons that draw themselves and checks both their state and single pixels of what they
 * paint. The pixel positions belong to the sizes the buttons are created with, so the two must
 * change together. Symbol images are shared between buttons of a class, which is why the fixture
 * releases those of ThreeStateButton after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ui/testing/UiTest.h"
#include "views/controls/ButtonPictures.h"
#include "views/controls/OwnerDrawnButtons.h"
#include "views/tests/ControlsFixture.h"

namespace {

bool same(ui::Color a, ui::Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// For marks whose exact place is not fixed, such as a drawn caption; stops at the first pixel that
// passes.
bool anyPixel(const ui::Image& image, const std::function<bool(ui::Color)>& test)
{
    for (int y = 0; y < image.size().cy; ++y)
        for (int x = 0; x < image.size().cx; ++x)
            if (test(image.pixel(x, y)))
                return true;
    return false;
}

// Limits instead of one exact colour, so shades pass: {200, 40, 40} counts as red, {255, 128, 128}
// does not.
bool isRed(ui::Color c)
{
    return c.r > 180 && c.g < 60 && c.b < 60;
}

// Reads the button's state when the click reaches it, as an element view does.
class ElementHost : public HostDialog {
public:
    ElementHost() : HostDialog(ControlsFixture::kHostTemplate) {}
    bool onCommand(int id, ui::CommandSource) override
    {
        // The pointer is null until a test sets it, and other controls send commands too; both are
        // passed over.
        if (button && id == button->getId())
            statesSeen.push_back(button->getState());
        return true;
    }
    // Not owned; the test points it at a button of its own.
    ThreeStateButton* button = nullptr;
    std::vector<int> statesSeen;
};

class OwnerDrawnButtonsTest : public ControlsFixture {
protected:
    void TearDown() override
    {
        // The images belong to the class, not to a button, so without this they would carry over
        // into the next test.
        ThreeStateButton::releaseSharedImages();
        ControlsFixture::TearDown();
    }
};

TEST_F(OwnerDrawnButtonsTest, ThreeStateButtonAdvancesOncePerClick)
{
    ElementHost host;
    showHost(host, {}, 200, 100);
    ThreeStateButton bridge;
    ASSERT_TRUE(bridge.create(&host, 700, ui::Rect::fromSize(10, 10, 15, 26)));
    EXPECT_EQ(bridge.getText(), "1");
    bridge.setStateCount(2);
    bridge.setType(2);
    bridge.setBottomLead(6);
    host.button = &bridge;
    // Type 2 in state 0 shows symbol 3 and in state 1 symbol 4, while type 1 below shows symbols 0
    // to 2.
    EXPECT_EQ(bridge.shownImage(), 3);
    for (int i = 0; i < 5; ++i)
        ui::test::click(bridge, {7, 8});
    // Bridge and red dot in turn, one step a click, read by the parent after it.
    EXPECT_EQ(host.statesSeen, (std::vector<int>{1, 0, 1, 0, 1}));
    EXPECT_EQ(bridge.shownImage(), 4);
    EXPECT_TRUE(isRed(ui::test::pixelAt(bridge, {7, 10})));
    // A long press is still one step.
    ui::test::press(bridge, {7, 8});
    // Repaints while the button is held down must not advance the state; the release completes the
    // single step from 1 to 0.
    for (int i = 0; i < 3; ++i)
        bridge.updateNow();
    ui::test::release(bridge, {7, 8});
    EXPECT_EQ(bridge.getState(), 0);
    ASSERT_TRUE(ThreeStateButton::haveSharedImages());

    // Disabled: the greyed symbol of the same state.
    bridge.setState(1, true);
    bridge.enable(false);
    // Symbol 4 has its greyed counterpart 7 places further on, at 11.
    EXPECT_EQ(bridge.shownImage(), 11);
    EXPECT_FALSE(isRed(ui::test::pixelAt(bridge, {7, 10})));
    // The lead line below the symbol.
    EXPECT_TRUE(same(ui::test::pixelAt(bridge, {7, 23}), {0, 0, 0}));

    ThreeStateButton single;
    ASSERT_TRUE(single.create(&host, 701, ui::Rect::fromSize(40, 10, 15, 20)));
    // With one state each click wraps round to 0.
    single.setStateCount(1);
    single.setType(1);
    ui::test::click(single);
    ui::test::click(single);
    EXPECT_EQ(single.getState(), 0);

    // Without a call of setStateCount the button steps through three states, so four clicks show
    // 1, 2, 0, 1.
    ThreeStateButton three;
    ASSERT_TRUE(three.create(&host, 702, ui::Rect::fromSize(70, 10, 15, 20)));
    three.setType(1);
    three.setType(9); // stored, the symbols stay
    EXPECT_EQ(three.getType(), 9);
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        ui::test::click(three);
        shown.push_back(three.shownImage());
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(OwnerDrawnButtonsTest, MultiBitMapButtonKeepsItsPictureForAnIndexOutOfRange)
{
    HostDialog& d = host({}, 200, 100);
    MultiBitMapButton status(25591, 32, {0, 255, 0});
    ASSERT_TRUE(status.create(&d, 710, ui::Rect::fromSize(10, 10, 32, 32)));
    EXPECT_EQ(status.getImageCount(), 4);
    status.setImageIndex(2);
    EXPECT_TRUE(isRed(ui::test::pixelAt(status, {9, 16})));
    // Four images make 0 to 3 the valid indexes; 4 is the first beyond them and leaves index and
    // picture as they were.
    status.setImageIndex(4);
    EXPECT_EQ(status.getImageIndex(), 2);
    EXPECT_TRUE(isRed(ui::test::pixelAt(status, {9, 16})));
    status.setImageIndex(3);
    const ui::Color ok = ui::test::pixelAt(status, {6, 16});
    EXPECT_TRUE(ok.b > 150 && ok.r < 80) << "the blue OK symbol";
}

TEST_F(OwnerDrawnButtonsTest, BitMapButtonsShareTheirSymbolAndMakeItAgain)
{
    HostDialog& d = host({}, 200, 100);
    // Held by pointer so that it can be destroyed in the middle of the test while the second
    // button lives on.
    auto first = std::make_unique<BitMapButton>();
    BitMapButton second;
    ASSERT_TRUE(first->create(&d, 720, ui::Rect::fromSize(10, 10, 15, 20)));
    ASSERT_TRUE(second.create(&d, 721, ui::Rect::fromSize(40, 10, 15, 20)));
    // Taken from a corner outside the symbol, to compare with the hidden button at the end.
    const ui::Color background = ui::test::pixelAt(second, {1, 1});
    EXPECT_TRUE(same(ui::test::pixelAt(second, {7, 4}), {0, 0, 0}));
    // Destroying one button drops the shared image although another still uses it. The second has
    // to make it again when it next paints, which reading its pixel brings about.
    first.reset();
    EXPECT_FALSE(BitMapButton::haveSharedImage());
    EXPECT_TRUE(same(ui::test::pixelAt(second, {7, 4}), {0, 0, 0}));
    EXPECT_TRUE(BitMapButton::haveSharedImage());
    second.setHidden(true);
    EXPECT_TRUE(same(ui::test::pixelAt(second, {7, 4}), background));
}

TEST_F(OwnerDrawnButtonsTest, VerticalCaptionsAndValidityFrames)
{
    HostDialog& d = host({}, 200, 100);
    VerticalButton bit;
    ASSERT_TRUE(bit.create(&d, 730, ui::Rect::fromSize(10, 10, 40, 30), "B7"));
    // -1 means no mark has been set; of the marks set here, 1 draws in red and 0 does not.
    EXPECT_EQ(bit.getMark(), -1);
    EXPECT_FALSE(anyPixel(bit.grab(), isRed));
    bit.setMark(1, true);
    EXPECT_TRUE(anyPixel(bit.grab(), isRed));
    bit.setMark(0, true);
    EXPECT_FALSE(anyPixel(bit.grab(), isRed));

    StatusButton apply;
    ASSERT_TRUE(apply.create(&d, 731, ui::Rect::fromSize(70, 10, 80, 24), "Apply"));
    // Gets the first painting done, so that the frame count below comes from setValid alone.
    ui::test::pump();
    EXPECT_FALSE(isRed(ui::test::pixelAt(apply, {0, 12})));
    apply.setValid(false);
    EXPECT_EQ(apply.frameDraws(), 1);
    apply.setValid(false); // unchanged: nothing drawn
    EXPECT_EQ(apply.frameDraws(), 1);
    EXPECT_TRUE(isRed(ui::test::pixelAt(apply, {0, 12})));
    apply.setValid(true);
    EXPECT_FALSE(isRed(ui::test::pixelAt(apply, {0, 12})));
    apply.setEnabled(false);
    EXPECT_FALSE(apply.isEnabled());
}

TEST_F(OwnerDrawnButtonsTest, AStatusCheckBoxTicksOnAClickAndShowsItsFrame)
{
    HostDialog& d = host({}, 200, 100);
    StatusButton box;
    // The last argument makes it a check box; the Apply button above is created without it.
    ASSERT_TRUE(box.create(&d, 732, ui::Rect::fromSize(10, 10, 120, 20), "Losses", true));
    ui::test::pump();
    ui::test::click(box, {5, 10});
    ui::test::pump();
    EXPECT_EQ(box.getCheck(), ui::BST_CHECKED) << "a check box, not a push button";
    box.setValid(false);
    EXPECT_TRUE(isRed(ui::test::pixelAt(box, {0, 10})));
    // Unticking repaints the control, which must not wipe out the frame drawn around it.
    ui::test::click(box, {5, 10});
    ui::test::pump();
    EXPECT_EQ(box.getCheck(), ui::BST_UNCHECKED);
    EXPECT_TRUE(isRed(ui::test::pixelAt(box, {0, 10}))) << "the frame stays until the input is valid";
}

} // namespace
