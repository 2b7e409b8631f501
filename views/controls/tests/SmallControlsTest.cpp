// The progress bar, the colour combo box, the hour-minute box, the symbol
// buttons and the folder dialog.
#include <gtest/gtest.h>

#include <filesystem>

#include "ui/testing/UiTest.h"
#include "views/controls/ColorComboBox.h"
#include "views/dialogs/FolderDialog.h"
#include "views/controls/FieldNote.h"
#include "views/controls/HourMinuteCtrl.h"
#include "views/controls/MacProgressCtrl.h"
#include "views/tests/ControlsFixture.h"

namespace {

using ui::Color;

// Compares red, green and blue only.
bool same(Color a, Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

class SmallControlsTest : public ControlsFixture {};

TEST_F(SmallControlsTest, ShadesKeepTheirComponentsAtTheLimits)
{
    // A component that would leave the range 0 to 255 stays as it is and is not cut to the limit:
    // 204 + 51 gives 255, but 205 remains 205. Darkening works the same way at the lower end,
    // where 51 becomes 0 and 50 remains 50.
    EXPECT_TRUE(same(CMacProgressCtrl::lightenColor({255, 0, 204}, 51), {255, 51, 255}));
    EXPECT_TRUE(same(CMacProgressCtrl::lightenColor({205, 204, 0}, 51), {205, 255, 51}));
    EXPECT_TRUE(same(CMacProgressCtrl::darkenColor({50, 51, 255}, 51), {50, 0, 204}));
}

// A position takes the colour of the first threshold above it: -100 lies below -91 and is red, -80
// lies below -71 and is yellow. Above the last threshold, as at -10, the last colour stays.
TEST_F(SmallControlsTest, FieldStrengthBarTakesTheColourOfItsThreshold)
{
    HostDialog& d = host();
    CMacProgressCtrl bar;
    ASSERT_TRUE(bar.create(&d, 500, ui::Rect::fromSize(10, 10, 220, 24), ui::WS_CHILD | ui::WS_VISIBLE));
    bar.setRange(-120, 0);
    bar.addThreshold(-91, {255, 0, 0});
    bar.addThreshold(-71, {255, 255, 0});
    bar.addThreshold(-20, {0, 255, 0});
    bar.setTickCount(11);
    struct Step {
        int pos;
        Color fill; // the bar's inside: its colour lightened three times
    };
    // Three steps of 51 turn a component of 0 into 153, while 255 can't rise and stays. Red {255,
    // 0, 0} therefore shows as {255, 153, 153}.
    const Step steps[] = {
        {-100, {255, 153, 153}},
        {-80, {255, 255, 153}},
        {-60, {153, 255, 153}},
        {-10, {153, 255, 153}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.pos);
        bar.setPos(s.pos);
        // A point in the upper half, clear of ticks and threshold lines.
        EXPECT_TRUE(same(ui::test::pixelAt(bar, {5, 6}), s.fill));
    }
    bar.setPos(-120);
    EXPECT_TRUE(same(ui::test::pixelAt(bar, {5, 6}), ui::systemColor(ui::SystemColor::ButtonFace)))
        << "no bar at the lower bound";
}

TEST_F(SmallControlsTest, BarShadesExistBeforeTheFirstPaint)
{
    HostDialog& d = host();
    CMacProgressCtrl bar;
    // The constructor has already computed the shades of the starting colour.
    EXPECT_EQ(bar.shadeComputations(), 1);
    ASSERT_TRUE(bar.create(&d, 500, ui::Rect::fromSize(10, 10, 100, 20), ui::WS_CHILD | ui::WS_VISIBLE));
    bar.setRange(0, 100);
    // The threshold 200 lies above the whole range, so its colour holds at every position. Because
    // black equals the starting colour, it causes no new computation, and the bar depends on the
    // shades made by the constructor.
    bar.addThreshold(200, {0, 0, 0}); // black, the colour the bar starts with
    bar.setPos(50);
    EXPECT_TRUE(same(ui::test::pixelAt(bar, {5, 6}), {153, 153, 153}));
    EXPECT_EQ(bar.shadeComputations(), 1);

    // Without thresholds the highlight colour; a new position changes no shade.
    CMacProgressCtrl plain;
    ASSERT_TRUE(plain.create(&d, 501, ui::Rect::fromSize(10, 40, 100, 20), ui::WS_CHILD | ui::WS_VISIBLE));
    plain.setPos(30);
    // Paints the bar once, so that the count taken below already includes the shades of the
    // highlight colour.
    plain.grab();
    EXPECT_TRUE(same(plain.getBarColor(), ui::systemColor(ui::SystemColor::Highlight)));
    const int computed = plain.shadeComputations();
    plain.setPos(70);
    plain.grab();
    EXPECT_EQ(plain.shadeComputations(), computed);

    // A vertical bar lower than 4 pixels is one plain rectangle.
    CMacProgressCtrl upright;
    // The bar grows from the bottom, so position 3 fills about 3 of the 100 pixels and the point
    // at height 98 lies within it. The colour appears as given; lightened three times it would be
    // {153, 153, 251}.
    ASSERT_TRUE(upright.create(&d, 502, ui::Rect::fromSize(150, 10, 20, 100),
                               ui::WS_CHILD | ui::WS_VISIBLE | PBS_VERTICAL));
    upright.setRange(0, 100);
    upright.addThreshold(1000, {0, 0, 200});
    upright.setPos(3);
    EXPECT_TRUE(same(ui::test::pixelAt(upright, {6, 98}), {0, 0, 200}));
}

TEST_F(SmallControlsTest, ColourComboShowsItsColourInFieldAndList)
{
    HostDialog& d = host();
    CColorComboBox box({255, 203, 233});
    ASSERT_TRUE(box.create(&d, 510, ui::Rect::fromSize(10, 10, 160, 120),
                           ui::WS_CHILD | ui::WS_VISIBLE | ui::CBS_DROPDOWN));
    box.addString("HDLC");
    box.addString("DLMS");
    box.setCurSel(0);
    // The point lies to the right of the short text "HDLC", so it shows the background of the
    // field.
    EXPECT_TRUE(same(ui::test::pixelAt(box, {100, 4}), {255, 203, 233}));
    box.showDropDown(true);
    ui::test::pump();
    const ui::Image list = ui::test::popupPicture();
    ASSERT_FALSE(list.isEmpty());
    // Taken near the lower right corner of the list, away from the item texts.
    EXPECT_TRUE(same(list.pixel(list.size().cx - 20, list.size().cy - 3), {255, 203, 233}));
    box.showDropDown(false);

    // Made without a colour, the box uses the system's window colours, and it can tell them before
    // it has a window.
    CColorComboBox plain;
    EXPECT_TRUE(same(plain.getBackColor(), ui::systemColor(ui::SystemColor::Window)));
    EXPECT_TRUE(same(plain.getTextColor(), ui::systemColor(ui::SystemColor::WindowText)));
}

// Hours and minutes are read as such, loose digits by their count; any
// other entry is refused beside the box with the range, never read as
// another time, and the box shows the last valid time.
TEST_F(SmallControlsTest, HourMinuteEntriesAreNormalisedOrRefused)
{
    HostDialog& d = host();
    HourMinuteCtrl time;
    ASSERT_TRUE(time.create(&d, 520, ui::Rect::fromSize(10, 10, 100, 120), ui::WS_CHILD | ui::WS_VISIBLE | ui::CBS_DROPDOWN));
    // The common end of the refusals. An empty entry has a sentence of its own, as there is
    // nothing to quote.
    const std::string words = " is not taken: enter a time of day from 00:00 to 23:59, as hours and minutes (hh:mm).";
    struct Case {
        const char* typed;
        const char* shown; // afterwards; the last valid time when refused
        std::string note;  // empty when taken
    };
    // One digit is an hour, three are an hour and two minute digits, so "930" is 09:30. A single
    // digit after the colon counts as minutes, which makes "12:5" 12:05 and not 12:50. "0760" has
    // the right length but fails on its 60 minutes. Refused entries show 00:00 because each case
    // starts from that time.
    const Case cases[] = {
        {"7", "07:00", ""},
        {"930", "09:30", ""},
        {"12:5", "12:05", ""},
        {"1:2", "01:02", ""},
        {"23:59", "23:59", ""},
        {"00:00", "00:00", ""},
        {"2400", "00:00", "\"2400\"" + words},
        {"25:70", "00:00", "\"25:70\"" + words},
        {"12:3:4", "00:00", "\"12:3:4\"" + words},
        {"", "00:00", "A time is needed: enter a time of day from 00:00 to 23:59, as hours and minutes (hh:mm)."},
        {"12345", "00:00", "\"12345\"" + words},
        {"ab", "00:00", "\"ab\"" + words},
        {"0760", "00:00", "\"0760\"" + words},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        time.setFocus();
        // Emptying the box by keys matters for the case that types nothing, which would otherwise
        // keep the previous time.
        ui::test::key(time, 'A', ui::MOD_CONTROL);
        ui::test::key(time, ui::VK_BACK);
        ui::test::type(time, c.typed);
        // The old content shows that getTimeText() writes the buffer in both cases: the entry when
        // taken, the last valid time when refused. Only the result tells them apart, 5 characters
        // or 0.
        char buffer[HourMinuteCtrl::kBufferSize] = "junk";
        EXPECT_EQ(time.getTimeText(buffer), c.note.empty() ? 5 : 0);
        EXPECT_EQ(ui::test::shownText(time), c.shown);
        EXPECT_STREQ(buffer, c.shown);
        // There may be no note yet, and one from an earlier refusal may be hidden. Both count as
        // no message.
        const FieldNote* note = time.note();
        EXPECT_EQ(note && note->isVisible() ? ui::test::shownText(*note) : std::string(), c.note);
        // Start each case from midnight again.
        time.setTimeText("00:00");
    }

    // A narrowed range refuses 05:00 and brings back the time before.
    time.setTimeRange("06:00", "18:00");
    time.setTimeText("07:15");
    time.setTimeText("05:00"); // ignored silently
    // An out-of-range time set by the program changes nothing and raises no note, unlike one the
    // user types.
    EXPECT_EQ(time.getLastValidTime(), "07:15");
    time.setFocus();
    ui::test::key(time, 'A', ui::MOD_CONTROL);
    ui::test::type(time, "5");
    // takenTime() does not judge the unfinished entry. The getTimeText() call below does: it reads
    // "5" as 05:00, refuses it and restores 07:15.
    EXPECT_EQ(time.takenTime(), "07:15") << "while typed, the time held";
    char buffer[HourMinuteCtrl::kBufferSize] = {};
    EXPECT_EQ(time.getTimeText(buffer), 0);
    EXPECT_EQ(ui::test::shownText(time), "07:15");
    EXPECT_EQ(ui::test::shownText(*time.note()),
              "\"5\" is not taken: enter a time of day from 06:00 to 18:00, as hours and minutes (hh:mm).");
    // The refusal leaves the focus in the box, so the user can correct the entry at once.
    EXPECT_TRUE(time.hasFocus());
}

TEST_F(SmallControlsTest, FolderDialogTakesTheChosenFolder)
{
    // The folder must really exist, because the dialog refuses a missing one at the end of this
    // test.
    const std::string folder = std::filesystem::temp_directory_path().string();
    CFolderDialog dialog("", "/start/here", nullptr, 0x51);
    dialog.setCaption("Location of communication settings");
    {
        // While the script lives it answers in place of the system's dialog and records what was
        // asked. Each block makes its own, with one prepared answer.
        ui::test::FileDialogScript script({ui::FileDialogResult{true, {folder}, 0}});
        EXPECT_EQ(dialog.DoModal(), ui::IDOK);
        ASSERT_EQ(script.requests().size(), 1u);
        EXPECT_EQ(script.requests()[0].kind, ui::FileDialogRequest::Folder);
        // The program's name is put in front of the caption that was set.
        EXPECT_EQ(script.requests()[0].title, "Quorla - Location of communication settings");
        EXPECT_EQ(script.requests()[0].folder, "/start/here");
    }
    EXPECT_EQ(dialog.getPath(), folder.c_str());
    {
        // An empty result stands for a dialog that was cancelled.
        ui::test::FileDialogScript script({ui::FileDialogResult{}});
        EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
    }
    {
        ui::test::FileDialogScript script({ui::FileDialogResult{true, {"/no/such/folder"}, 0}});
        // A confirmed folder that doesn't exist gives -1, which callers can tell from both IDOK
        // and IDCANCEL.
        EXPECT_EQ(dialog.DoModal(), -1);
    }
}

} // namespace
