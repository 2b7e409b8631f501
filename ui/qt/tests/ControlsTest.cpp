/*
 * Drives the controls with simulated clicks, keys and typing, and checks both the state a control
 * ends in and what it tells its parent. The fixture builds most of them from one dialog template;
 * the standalone tests open a bare NotifyHost and create controls on it by hand. Either way the
 * notifications gather in the host, read as a total by count(id, code) or in order from seen.
 * Those totals run on through a test, so an expected number includes the earlier steps unless seen
 * was cleared. Text and state set by the program are mostly read back at once, while windows just
 * created or laid out get a test::pump() first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/qt/tests/Hosts.h"
#include "ui/testing/UiTest.h"

namespace {

using namespace ui;

class Recorder : public NotifyHost {
public:
    // The same number SetUp registers its template under; the two have to change together.
    Recorder() : NotifyHost(7000) { passOn = true; }
    bool onCommand(int id, CommandSource source) override
    {
        // Claims every command whatever its id and keeps the order of arrival, so back() is the
        // newest one.
        commands.push_back({id, source});
        return true;
    }
    std::vector<std::pair<int, CommandSource>> commands;
};

// Adds the two styles all the template's controls share, so the table in SetUp names only what
// sets a control apart. A control that starts hidden cannot be made through it, because WS_VISIBLE
// is always or-ed in.
DialogItem item(ItemKind kind, int id, const char* text, int x, int y, int cx, int cy, Style style)
{
    return {kind, id, text, x, y, cx, cy, WS_CHILD | WS_VISIBLE | style};
}

// GoogleTest makes a new fixture object for each test, so the dialog, its commands and its
// notification counts start empty every time.
class ControlsTest : public ::testing::Test {
protected:
    // Runs before each test and registers id 7000 again, so in one process the registry has to
    // accept an id it already holds. A failed ASSERT here keeps the test body from running, which
    // is why the bodies use the dialog without checking it.
    void SetUp() override
    {
        DialogTemplate t;
        t.id = 7000;
        t.cx = 240;
        t.cy = 160;
        t.caption = "Controls";
        // The order matters: a radio group runs from one WS_GROUP to the next, so 111 and 112 form
        // one group, 121 and 122 another. A button put between them, or a lost WS_GROUP, changes
        // what the exclusivity test sees.
        t.items = {
            item(ItemKind::Button, 101, "&Auto", 7, 7, 60, 10, BS_AUTOCHECKBOX | WS_TABSTOP),
            item(ItemKind::Button, 102, "Three", 7, 20, 60, 10, BS_AUTO3STATE),
            item(ItemKind::Button, 103, "Manual", 7, 33, 60, 10, BS_CHECKBOX),
            item(ItemKind::Button, 111, "A1", 80, 7, 40, 10, BS_AUTORADIOBUTTON | WS_GROUP),
            item(ItemKind::Button, 112, "A2", 80, 20, 40, 10, BS_AUTORADIOBUTTON),
            item(ItemKind::Button, 121, "B1", 80, 33, 40, 10, BS_AUTORADIOBUTTON | WS_GROUP),
            item(ItemKind::Button, 122, "B2", 80, 46, 40, 10, BS_AUTORADIOBUTTON),
            item(ItemKind::Edit, 201, "", 7, 60, 100, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            item(ItemKind::Edit, 202, "", 7, 76, 100, 12, ES_PASSWORD | WS_TABSTOP),
            item(ItemKind::Edit, 203, "", 7, 92, 100, 12, ES_UPPERCASE | WS_TABSTOP),
            item(ItemKind::ComboBox, 301, "", 130, 60, 100, 60, CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP),
            item(ItemKind::ListBox, 401, "", 130, 80, 100, 40, LBS_NOTIFY | WS_BORDER),
            item(ItemKind::Static, 501, "&Name:", 7, 110, 60, 10, SS_NOTIFY),
            item(ItemKind::Button, 601, "Apply", 130, 130, 50, 14, BS_PUSHBUTTON),
            item(ItemKind::Button, IDOK, "OK", 185, 130, 50, 14, BS_DEFPUSHBUTTON),
        };
        // Has to come before createModeless, which gets no template passed and depends on the
        // registered one.
        registerDialogTemplate(t);
        ASSERT_TRUE(dialog.createModeless());
        dialog.show();
        test::pump();
    }

    Recorder dialog;
};

TEST_F(ControlsTest, ControlsAnswerTheirClassNamesStylesAndIds)
{
    Window* check = dialog.getItem(101);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->getClassName(), "Button");
    // The kind of a button is a number in the low bits, not a set of flags, so it is masked and
    // compared whole. BS_AUTOCHECKBOX is 3 and BS_CHECKBOX is 2: a plain bit test for 2 would also
    // succeed on an automatic check box.
    EXPECT_EQ(check->getStyle() & BS_TYPEMASK, BS_AUTOCHECKBOX);
    EXPECT_TRUE(check->hasStyle(WS_VISIBLE | WS_TABSTOP));
    EXPECT_EQ(dialog.getItem(201)->getClassName(), "Edit");
    EXPECT_EQ(dialog.getItem(301)->getClassName(), "ComboBox");
    EXPECT_EQ(dialog.getItem(501)->getClassName(), "Static");
    EXPECT_EQ(dialog.getItem(401)->getClassName(), "ListBox");
    EXPECT_TRUE(dialog.getItem(111)->hasStyle(WS_GROUP));
    // The window class name the system itself gives to dialogs.
    EXPECT_EQ(dialog.getClassName(), "#32770");
    EXPECT_EQ(dialog.getItem(501)->getText(), "&Name:");
    // getText keeps the ampersand that marks the mnemonic; the text on the screen is without it.
    EXPECT_EQ(test::shownText(*dialog.getItem(501)), "Name:");

    // State and style bits are two views of one thing: disabling sets WS_DISABLED, and taking
    // WS_VISIBLE away below hides the control.
    check->enable(false);
    EXPECT_TRUE(check->hasStyle(WS_DISABLED));
    // The first argument is the bits to remove, the second the bits to add.
    check->modifyStyle(WS_VISIBLE, 0);
    EXPECT_FALSE(check->isVisible());
    EXPECT_EQ(dialog.getItem(999), nullptr);
}

TEST_F(ControlsTest, ButtonsChangeStateAsTheirKindSaysAndNotifyTheParent)
{
    auto* autoCheck = dialog.getItemAs<Button>(101);
    auto* three = dialog.getItemAs<Button>(102);
    auto* manual = dialog.getItemAs<Button>(103);
    test::click(*autoCheck);
    EXPECT_EQ(autoCheck->getCheck(), BST_CHECKED);
    EXPECT_EQ(dialog.count(101, BN_CLICKED), 1);
    // A click is a command of the dialog too.
    ASSERT_FALSE(dialog.commands.empty());
    EXPECT_EQ(dialog.commands.back().first, 101);

    // Three states: unchecked, checked, indeterminate, unchecked, one step a click.
    std::vector<int> states;
    // The fourth click is there to prove the cycle closes: after unchecked it has to reach checked
    // again.
    for (int i = 0; i < 4; ++i) {
        test::click(*three);
        states.push_back(three->getCheck());
    }
    EXPECT_EQ(states, (std::vector<int>{BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED, BST_CHECKED}));

    // A plain check box changes only when the program says so.
    test::click(*manual);
    EXPECT_EQ(manual->getCheck(), BST_UNCHECKED);
    EXPECT_EQ(dialog.count(103, BN_CLICKED), 1);
    manual->setCheck(BST_CHECKED);
    EXPECT_EQ(manual->getCheck(), BST_CHECKED);
    EXPECT_EQ(dialog.count(103, BN_CLICKED), 1); // setCheck does not notify
}

TEST_F(ControlsTest, AutoRadioButtonsAreExclusiveWithinTheirGroupOnly)
{
    auto* a1 = dialog.getItemAs<Button>(111);
    auto* a2 = dialog.getItemAs<Button>(112);
    auto* b1 = dialog.getItemAs<Button>(121);
    auto* b2 = dialog.getItemAs<Button>(122);
    test::click(*a1);
    // Done right after a1 is picked, so a group that reached too far would already have cleared a1
    // by the checks below.
    test::click(*b2);
    EXPECT_EQ(a1->getCheck(), BST_CHECKED);
    EXPECT_EQ(b2->getCheck(), BST_CHECKED);
    test::click(*a2);
    EXPECT_EQ(a1->getCheck(), BST_UNCHECKED);
    EXPECT_EQ(a2->getCheck(), BST_CHECKED);
    EXPECT_EQ(b2->getCheck(), BST_CHECKED);
    EXPECT_EQ(b1->getCheck(), BST_UNCHECKED);
}

// A click on the row of a check box or a radio, well past its short label,
// is a click on it, as on the system's buttons.
TEST_F(ControlsTest, AClickBesideTheLabelOfACheckBoxOrARadioIsTheirs)
{
    auto* check = dialog.getItemAs<Button>(101);
    auto* a1 = dialog.getItemAs<Button>(111);
    auto* a2 = dialog.getItemAs<Button>(112);
    // Gives a point in the control's own coordinates, two pixels in from the right edge at half
    // height: a client area 90 wide and 16 high gives {88, 8}.
    auto besideTheLabel = [](Window& w) {
        const Rect r = w.getClientRect();
        return Point{r.right - 2, r.height() / 2};
    };
    test::click(*check, besideTheLabel(*check));
    EXPECT_EQ(check->getCheck(), BST_CHECKED);
    test::click(*a2, besideTheLabel(*a2));
    EXPECT_EQ(a2->getCheck(), BST_CHECKED);
    // Picked after a2, so the click beside the label must also clear the other radio of the group,
    // not just set its own.
    test::click(*a1, besideTheLabel(*a1));
    EXPECT_EQ(a1->getCheck(), BST_CHECKED);
    EXPECT_EQ(a2->getCheck(), BST_UNCHECKED);
    EXPECT_EQ(dialog.count(111, BN_CLICKED), 1);
}

TEST_F(ControlsTest, EditsReportChangesAndAPasswordIsNeverShown)
{
    auto* edit = dialog.getItemAs<Edit>(201);
    test::click(*edit);
    test::type(*edit, "1.8.0");
    EXPECT_EQ(edit->getText(), "1.8.0");
    // One notification for each typed character, and "1.8.0" has five.
    EXPECT_EQ(dialog.count(201, EN_CHANGE), 5);
    EXPECT_TRUE(edit->getModify());
    edit->setText("x");
    EXPECT_EQ(dialog.count(201, EN_CHANGE), 6); // the program's change is told too
    // From 0 to -1 selects the whole text, so the replacement leaves nothing of the "x".
    edit->setSel(0, -1);
    edit->replaceSel("\xC3\xA4"); // UTF-8 in and out
    EXPECT_EQ(edit->getText(), "\xC3\xA4");

    auto* password = dialog.getItemAs<Edit>(202);
    // The ES_PASSWORD style in the template alone decides that the item is built as this class.
    ASSERT_NE(dynamic_cast<PasswordEdit*>(password), nullptr);
    test::click(*password);
    test::type(*password, "secret1");
    EXPECT_EQ(password->getText(), "secret1");
    const std::string shown = test::shownText(*password);
    EXPECT_EQ(shown.find("secret"), std::string::npos);
    // Without this, a helper that returned nothing would satisfy the check above.
    EXPECT_FALSE(shown.empty());
    // Copying it gives nothing.
    test::setClipboardText("before");
    // The clipboard holds a marker beforehand, so a copy that wrote anything, even an empty text,
    // would be noticed.
    test::key(*password, 'A', MOD_CONTROL);
    test::key(*password, 'C', MOD_CONTROL);
    EXPECT_EQ(test::clipboardText(), "before");

    auto* upper = dialog.getItemAs<Edit>(203);
    test::click(*upper);
    test::type(*upper, "abc");
    EXPECT_EQ(upper->getText(), "ABC");
}

// The limit stops what the user types, as the edit control's does; a
// longer text the program sets is shown whole, and 0 lifts the limit.
TEST_F(ControlsTest, AnEditsLimitStopsTypingAndNeverCutsWhatTheProgramSets)
{
    auto* edit = dialog.getItemAs<Edit>(201);
    edit->setLimitText(4);
    test::click(*edit);
    // Six characters against a limit of 4: the 5 and the 6 are dropped, and the text before them
    // stays.
    test::type(*edit, "123456");
    EXPECT_EQ(edit->getText(), "1234");

    const std::string held(300, 'a');
    edit->setText(held);
    EXPECT_EQ(edit->getText(), held);
    edit->setLimitText(5);
    EXPECT_EQ(edit->getText(), held) << "a limit set later cuts nothing either";
    // Typed down within the limit, it holds again.
    test::key(*edit, 'A', MOD_CONTROL);
    // Replaces the selected 300 characters, leaving a length of 1. Of the five typed next, four
    // fit within the limit of 5 and the "w" is refused.
    test::type(*edit, "x");
    test::type(*edit, "yzuvw");
    EXPECT_EQ(edit->getText(), "xyzuv");

    edit->setLimitText(0);
    test::key(*edit, 'A', MOD_CONTROL);
    // Empties the edit first, so the size checked below is that of the paste alone.
    test::key(*edit, VK_DELETE);
    test::setClipboardText(std::string(40000, 'b'));
    test::key(*edit, 'V', MOD_CONTROL);
    EXPECT_EQ(edit->getText().size(), 40000u);
}

TEST_F(ControlsTest, ListsSortPickAndNotifyOnlyForTheUser)
{
    auto* combo = dialog.getItemAs<ComboBox>(301);
    // addString answers the place the entry was sorted into, not the count so far. "Direct" goes
    // in front of "Modem" and gets 0 as well, which moves "Modem" to 1; "TCP" then lands at 2. An
    // index kept from before an insertion may therefore name another entry.
    EXPECT_EQ(combo->addString("Modem"), 0);
    EXPECT_EQ(combo->addString("Direct"), 0); // sorted
    EXPECT_EQ(combo->addString("TCP"), 2);
    combo->setItemData(2, 77);
    EXPECT_EQ(combo->getCurSel(), -1);
    // Starting at -1 searches from the first entry. The whole string has to match, but not its
    // case.
    EXPECT_EQ(combo->findStringExact(-1, "tcp"), 2);
    EXPECT_EQ(combo->getItemData(2), 77);
    // Puts the selection on "Modem", so that a single Down below reaches "TCP" at 2.
    combo->setCurSel(1);
    EXPECT_EQ(dialog.count(301, CBN_SELCHANGE), 0);
    test::click(*combo);
    test::key(*combo, VK_DOWN);
    test::key(*combo, VK_RETURN);
    test::pump();
    EXPECT_EQ(combo->getCurSel(), 2);
    EXPECT_EQ(test::shownText(*combo), "TCP");
    // A lower bound only: the test leaves open whether moving and confirming are told once or
    // separately.
    EXPECT_GE(dialog.count(301, CBN_SELCHANGE), 1);

    auto* list = dialog.getItemAs<ListBox>(401);
    list->addString("one");
    list->addString("two");
    list->setCurSel(0);
    EXPECT_EQ(dialog.count(401, LBN_SELCHANGE), 0);
    // The point has to fall in the second row. With rows counted from y = 0, 22 does so for row
    // heights from 12 to 22 pixels, so a change of font or scaling can move this click to another
    // entry.
    test::click(*list, {5, 22});
    EXPECT_EQ(list->getCurSel(), 1);
    EXPECT_EQ(dialog.count(401, LBN_SELCHANGE), 1);
    test::doubleClick(*list, {5, 22});
    EXPECT_EQ(dialog.count(401, LBN_DBLCLK), 1);
}

TEST_F(ControlsTest, ANotifyingStaticReportsClicks)
{
    // The item has SS_NOTIFY in the template; a static without that style does not report clicks.
    test::click(*dialog.getItem(501));
    EXPECT_EQ(dialog.count(501, STN_CLICKED), 1);
}

TEST_F(ControlsTest, EnterMeansOkAndEscapeCancel)
{
    test::click(*dialog.getItem(201));
    // The key goes to the edit, not to the OK button, so it is the dialog that turns Enter into
    // its default command.
    test::key(*dialog.getItem(201), VK_RETURN);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.getResult(), IDOK);
    // Closing only hid the modeless dialog, so the same object can be shown again and its result
    // is replaced by the next one.
    dialog.show();
    test::key(dialog, VK_ESCAPE);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.getResult(), IDCANCEL);
}

TEST(ControlsStandalone, ProgressBarKeepsItsOwnNumbers)
{
    NotifyHost host;
    host.open(100, 40);
    ProgressBar bar;
    ASSERT_TRUE(bar.create(&host, 5037, Rect::fromSize(5, 5, 100, 12), WS_CHILD | WS_VISIBLE));
    bar.setRange(100, 0); // either order
    int lower = -1;
    int upper = -1;
    bar.getRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 100);
    // setPos answers the position before the call, here the initial 0, and not the one it has just
    // set.
    EXPECT_EQ(bar.setPos(150), 0);
    EXPECT_EQ(bar.getPos(), 100); // clamped
    bar.setPos(90);
    bar.setStep(30);
    // Answers the old position too. The step goes from 90 to 120, which is 20 past the upper end
    // of 100, so the bar continues at 20.
    EXPECT_EQ(bar.stepIt(), 90);
    EXPECT_EQ(bar.getPos(), 20); // past the end it starts over
    // A control whose parent goes first stays, windowless.
    host.destroyWindow();
    EXPECT_FALSE(bar.hasWindow());
    EXPECT_EQ(bar.getPos(), 0);
}

TEST(ControlsStandalone, FittingCountsTheLowestVisibleControl)
{
    NotifyHost host;
    host.open(100, 100);
    Panel view;
    ASSERT_TRUE(view.create(&host, 1, Rect::fromSize(0, 0, 150, 150)));
    Static hiddenLow;
    Static visibleHigh;
    // Dialog order: the lower one first, hidden; the visible one above it counts.
    ASSERT_TRUE(hiddenLow.create(&view, 2, Rect::fromSize(5, 100, 50, 20), WS_CHILD, "hidden"));
    ASSERT_TRUE(visibleHigh.create(&view, 3, Rect::fromSize(5, 40, 50, 20), WS_CHILD | WS_VISIBLE, "shown"));
    // The visible control starts at 40 and is 20 high, giving 60; the hidden one would have given
    // 120.
    EXPECT_EQ(lowestVisibleBottom(view), 60);
    fitHeight(view);
    // The lowest visible bottom of 60 plus a default margin of 10.
    EXPECT_EQ(view.getRect().height(), 70);
    // A control named here sets the height even though it is hidden: 100 + 20, with a margin of 0.
    fitHeight(view, &hiddenLow, 0);
    EXPECT_EQ(view.getRect().height(), 120);
    visibleHigh.show(false);
    fitHeight(view); // nothing visible: unchanged
    EXPECT_EQ(view.getRect().height(), 120);
}

TEST(ControlsStandalone, SpinButtonTellsTheDirection)
{
    NotifyHost host;
    host.open(60, 40);
    SpinButton spin;
    ASSERT_TRUE(spin.create(&host, 950, Rect::fromSize(5, 5, 16, 24)));
    test::pump();
    EXPECT_EQ(spin.getClassName(), "msctls_updown32");
    // The button is 24 high, so y = 4 hits the upper arrow and y = 20 the lower. The direction
    // arrives in row, as 1 for up and -1 for down.
    test::click(spin, {8, 4});
    test::click(spin, {8, 20});
    ASSERT_EQ(host.seen.size(), 2u);
    EXPECT_EQ(host.seen[0].code, UDN_DELTAPOS);
    EXPECT_EQ(host.seen[0].row, 1);
    EXPECT_EQ(host.seen[1].row, -1);
}

TEST(ControlsStandalone, ASpinButtonWithABuddyMovesItsPositionWithinTheRange)
{
    NotifyHost host;
    host.open(100, 40);
    Edit buddy;
    ASSERT_TRUE(buddy.create(&host, 951, Rect::fromSize(5, 5, 40, 20), WS_CHILD | WS_VISIBLE | WS_BORDER));
    SpinButton spin;
    ASSERT_TRUE(spin.create(&host, 952, Rect::fromSize(50, 5, 16, 24)));
    // The buddy is named by its id, not by a pointer; it was created on the same host beforehand.
    spin.setBuddy(951);
    spin.setRange(-1, 2);
    spin.setPos(5);
    EXPECT_EQ(buddy.getText(), "2") << "kept within the range";
    test::pump();
    // Drops what setPos caused by writing the buddy's text, so that only the clicks are counted
    // below.
    host.seen.clear();
    test::click(spin, {8, 4}); // up at the top: stays
    test::click(spin, {8, 20});
    // From 2 the two clicks down give 1 and then 0. The click up before them wrote nothing, so the
    // buddy reports two changes and not three.
    test::click(spin, {8, 20});
    EXPECT_EQ(buddy.getText(), "0");
    EXPECT_EQ(spin.getPos(), 0);
    int changes = 0;
    // The host hears from the spin button as well, so only the buddy's own changes are added up;
    // each match counts as 1.
    for (const auto& n : host.seen)
        changes += n.id == 951 && n.code == EN_CHANGE;
    EXPECT_EQ(changes, 2) << "the buddy tells each written position";
    buddy.setText("-7");
    // The position is taken from the buddy's text when asked for, so -7 comes back as the lower
    // end, -1.
    EXPECT_EQ(spin.getPos(), -1) << "a typed number is read within the range";
    spin.setWrap(true);
    test::click(spin, {8, 20});
    EXPECT_EQ(buddy.getText(), "2") << "below the range it wraps to the top";
}

TEST(ControlsStandalone, LinkAndBitmapCheckButton)
{
    NotifyHost host;
    host.open(150, 60);
    LinkLabel link;
    ASSERT_TRUE(link.create(&host, 900, Rect::fromSize(5, 5, 150, 16), "Product page", "https://example.invalid/p"));
    BitmapCheckButton toggle;
    // Two plain, different colours, so that a single pixel tells which of the images is painted.
    const Image off = Image::blank(16, 16, {200, 200, 200});
    const Image on = Image::blank(16, 16, {0, 160, 0});
    ASSERT_TRUE(toggle.create(&host, 901, Rect::fromSize(5, 30, 24, 24), off, on));
    test::pump();
    test::click(link, {20, 8});
    ASSERT_EQ(host.seen.size(), 1u);
    EXPECT_EQ(host.seen[0].id, 900);
    EXPECT_EQ(host.seen[0].code, NM_CLICK);
    // The notification carries the link's target, not the label the user sees.
    EXPECT_EQ(host.seen[0].text, "https://example.invalid/p");

    test::click(toggle);
    EXPECT_TRUE(toggle.isChecked());
    ASSERT_EQ(host.seen.size(), 2u);
    EXPECT_EQ(host.seen[1].code, BN_CLICKED);
    // The middle of the 24 by 24 button, well away from its border, so the colour is that of the
    // image.
    EXPECT_EQ(test::pixelAt(toggle, {12, 12}), (Color{0, 160, 0}));
    test::click(toggle);
    EXPECT_FALSE(toggle.isChecked());
}

TEST(ControlsStandalone, AMultiLineEditsBarsFollowTheTextUntilTheProgramDecides)
{
    NotifyHost host;
    host.open(200, 120);
    Edit edit;
    ASSERT_TRUE(edit.create(&host, 210, Rect::fromSize(5, 5, 150, 80),
                            WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | WS_VSCROLL | WS_HSCROLL,
                            "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12"));
    test::pump();
    // Measured while the vertical bar takes its share of the width; the comparisons further down
    // rely on that.
    const Rect full = edit.getTextArea();
    EXPECT_TRUE(edit.isScrollBarShown(ScrollBar::Vertical)); // the text is taller than the edit
    EXPECT_FALSE(edit.isScrollBarShown(ScrollBar::Horizontal));
    EXPECT_LT(full.width(), edit.getClientRect().width());

    // From here on the program decides about both bars, and the length of the text no longer does.
    edit.showScrollBar(ScrollBar::Vertical, false);
    edit.showScrollBar(ScrollBar::Horizontal, true);
    test::pump();
    EXPECT_FALSE(edit.isScrollBarShown(ScrollBar::Vertical));
    EXPECT_TRUE(edit.isScrollBarShown(ScrollBar::Horizontal));
    const Rect swapped = edit.getTextArea();
    EXPECT_GT(swapped.width(), full.width());   // the vertical bar's room is the text's now
    EXPECT_LT(swapped.height(), full.height()); // the horizontal bar took its own
    edit.setText("short");
    test::pump();
    EXPECT_TRUE(edit.isScrollBarShown(ScrollBar::Horizontal)); // stays, whatever the text

    Edit single;
    ASSERT_TRUE(single.create(&host, 211, Rect::fromSize(5, 90, 150, 14), WS_CHILD | WS_VISIBLE | WS_HSCROLL));
    single.showScrollBar(ScrollBar::Horizontal, true);
    // A single-line edit gets no bar, although it has WS_HSCROLL and was asked to show one.
    EXPECT_FALSE(single.isScrollBarShown(ScrollBar::Horizontal));
}

TEST(ControlsStandalone, TextIsMeasuredInTheWindowsOwnFont)
{
    NotifyHost host;
    host.open(200, 60);
    Edit edit;
    ASSERT_TRUE(edit.create(&host, 212, Rect::fromSize(5, 5, 150, 40), WS_CHILD | WS_VISIBLE | ES_MULTILINE));
    edit.setFont({"Courier New", 10});
    const Size one = edit.textExtent("W");
    const Size four = edit.textExtent("WWWW");
    EXPECT_GT(one.cx, 0);
    // Compared with three widths instead of exactly four, which leaves room for rounding in the
    // measurement.
    EXPECT_GT(four.cx, 3 * one.cx);
    // Four narrow characters match "WWWW" only in a fixed pitch font, so this also proves that the
    // font just set is the one measured with.
    EXPECT_EQ(edit.textExtent("i.i:"), four); // fixed pitch
    EXPECT_EQ(edit.textExtent("").cx, 0);
    edit.setFont({"Courier New", 20});
    EXPECT_GT(edit.textExtent("W").cx, one.cx);
    EXPECT_GT(edit.textExtent("W").cy, one.cy);
    Edit windowless;
    // An edit that was never created has no window to measure in, and answers a width of 0 instead
    // of failing.
    EXPECT_EQ(windowless.textExtent("W").cx, 0);
}

} // namespace
