// The note beside a refused field, as the user sees it: next to its field,
// inside its dialog, every line of it drawn whole, and over nothing else:
// what follows the field makes room for it while it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Controls.h"
#include "ui/testing/UiTest.h"
#include "views/controls/FieldNote.h"
#include "views/tests/ControlsFixture.h"

namespace {

constexpr int kNoteId = 700;
constexpr int kFieldId = 701;

class FieldNoteTest : public ControlsFixture {
protected:
    // The rows of the note that hold its text, top and bottom; -1 for none.
    static std::pair<int, int> textRows(const ui::Window& note)
    {
        const ui::Image picture = note.grab();
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < picture.size().cy; ++y)
            for (int x = 0; x < picture.size().cx; ++x) {
                const ui::Color c = picture.pixel(x, y);
                if (c.r > 100 && c.g < 90 && c.b < 90) {
                    top = top < 0 ? y : top;
                    bottom = y;
                    break;
                }
            }
        return {top, bottom};
    }
};

TEST_F(FieldNoteTest, StandsNextToItsFieldInsideTheDialogWithEveryLineWhole)
{
    const std::string sentence = "Enter a whole number of milliseconds from 0 to 2147483647.";
    struct Case {
        const char* name;
        int cx, cy;      // the dialog, in dialog units
        int x, y, width; // the field, in dialog units
        std::string text;
        bool oneLine;
    };
    const Case cases[] = {
        // Moved left of its field rather than wrapped.
        {"a long line by a field on the right", 260, 120, 180, 20, 50, sentence, true},
        {"by a field at the bottom, in a dialog made higher", 260, 120, 20, 100, 50, sentence, true},
        {"lines of its own, each wrapped", 140, 160, 20, 20, 50,
         "WARNING:\nThe length of at least one of the given passwords is not correct!\nMake sure that the length of "
         "the static passwords is 8 characters,\nthe length of the calculated passwords is 7 characters.",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostDialog& d = host({{ui::ItemKind::Edit, kFieldId, "", c.x, c.y, c.width, 12, ui::WS_CHILD | ui::WS_VISIBLE}},
                             c.cx, c.cy);
        ui::Window& field = *d.getItem(kFieldId);
        FieldNote note(kNoteId);
        note.showFor(field, c.text);
        ui::test::pump();
        ASSERT_EQ(d.getItem(kNoteId), &note);
        EXPECT_EQ(note.getFieldId(), kFieldId);
        const ui::Rect at = note.getRect();
        const ui::Rect by = field.getRect();
        const ui::Rect area = d.getClientRect();
        EXPECT_EQ(at.top, by.bottom + 1);
        EXPECT_LE(at.left, by.left);
        EXPECT_GE(at.right, by.right);
        EXPECT_TRUE(at.left >= area.left && at.right <= area.right && at.top >= area.top && at.bottom <= area.bottom);
        const int line = note.textExtent("Ag").cy;
        EXPECT_EQ(at.height() < 2 * line, c.oneLine) << at.height();
        const auto [top, bottom] = textRows(note);
        ASSERT_GE(top, 0) << "the text is drawn";
        EXPECT_LE(bottom, at.height() - 3) << "the last line is drawn whole";

        note.hideFor(kFieldId + 1);
        EXPECT_TRUE(note.isVisible()) << "it stands for another field";
        note.hideFor(kFieldId);
        EXPECT_FALSE(note.isVisible());
        EXPECT_EQ(note.getFieldId(), 0);
        note.destroyWindow();
        d.destroyWindow();
    }
}

constexpr int kGroupId = 702;
constexpr int kNextLabelId = 703;
constexpr int kNextFieldId = 704;
constexpr int kButtonId = 705;

// A field in a group box, the next row below it and a button at the bottom:
// the note stays inside the box's frame; while it shows, the next row and the button stand below it, the box
// and the dialog are higher by as much, and all of it is back as it was
// once the note goes, also when two notes show at once. In a scrolled pane
// the pane's inner area grows.
TEST_F(FieldNoteTest, WhatFollowsTheFieldMakesRoomAndGetsItBack)
{
    constexpr ui::Style kShown = ui::WS_CHILD | ui::WS_VISIBLE;
    HostDialog& d = host({{ui::ItemKind::Button, kGroupId, "Delays", 7, 7, 240, 60, kShown | ui::BS_GROUPBOX},
                          {ui::ItemKind::Edit, kFieldId, "", 100, 20, 60, 12, kShown},
                          {ui::ItemKind::Static, kNextLabelId, "Timeout", 14, 40, 80, 8, kShown},
                          {ui::ItemKind::Edit, kNextFieldId, "", 100, 38, 60, 12, kShown},
                          {ui::ItemKind::Button, kButtonId, "OK", 190, 80, 50, 14, kShown}},
                         260, 100);
    const auto rectOf = [&](int id) { return d.getItem(id)->getRect(); };
    const int ids[] = {kGroupId, kFieldId, kNextLabelId, kNextFieldId, kButtonId};
    std::vector<ui::Rect> before;
    for (int id : ids)
        before.push_back(rectOf(id));
    const ui::Rect client = d.getClientRect();

    FieldNote note(kNoteId);
    note.showFor(*d.getItem(kFieldId), "Enter a whole number of milliseconds from 0 to 2147483647.");
    ui::test::pump();
    const ui::Rect at = note.getRect();
    const ui::Rect frame = rectOf(kGroupId);
    EXPECT_TRUE(at.left > frame.left && at.right < frame.right) << "the note lies inside the box's frame, not across it";
    const int band = rectOf(kNextFieldId).top - before[3].top;
    EXPECT_GE(band, at.height());
    EXPECT_EQ(rectOf(kFieldId), before[1]) << "the field stays";
    for (size_t i = 2; i < before.size(); ++i) {
        EXPECT_GT(rectOf(ids[i]).top, at.bottom) << ids[i] << " is below the note";
        EXPECT_EQ(rectOf(ids[i]).top - before[i].top, band) << ids[i];
    }
    EXPECT_EQ(rectOf(kGroupId).height(), before[0].height() + band) << "the box around grows";
    EXPECT_EQ(d.getClientRect().height(), client.height() + band);

    note.hideFor(kFieldId);
    ui::test::pump();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(rectOf(ids[i]), before[i]) << ids[i];
    EXPECT_EQ(d.getClientRect(), client);

    // Two notes at once, the first to show going first: the second stays
    // right below its field, and once it goes too all is as it was.
    FieldNote second(kNoteId + 10);
    note.showFor(*d.getItem(kFieldId), "Enter a number.");
    second.showFor(*d.getItem(kNextFieldId), "Enter another number.");
    ui::test::pump();
    EXPECT_GT(second.getRect().top, note.getRect().bottom);
    note.hideFor(kFieldId);
    ui::test::pump();
    EXPECT_EQ(second.getRect().top, rectOf(kNextFieldId).bottom + 1);
    EXPECT_EQ(rectOf(kNextFieldId), before[3]);
    EXPECT_GT(rectOf(kButtonId).top, second.getRect().bottom);
    second.hideFor(kNextFieldId);
    ui::test::pump();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(rectOf(ids[i]), before[i]) << ids[i];
    EXPECT_EQ(d.getClientRect(), client);
    second.destroyWindow();
    note.destroyWindow();
    d.destroyWindow();

    // A pane that scrolls: its inner area grows, and shrinks back.
    HostDialog& outer = host({}, 260, 100);
    ui::Panel pane;
    ASSERT_TRUE(pane.create(&outer, 800, ui::Rect::fromSize(0, 0, 300, 100), kShown | ui::WS_VSCROLL));
    pane.setScrollSize({300, 160});
    ui::Edit field;
    ui::Edit below;
    ASSERT_TRUE(field.create(&pane, kFieldId, ui::Rect::fromSize(10, 10, 80, 20), kShown));
    ASSERT_TRUE(below.create(&pane, kNextFieldId, ui::Rect::fromSize(10, 40, 80, 20), kShown));
    FieldNote inPane(kNoteId);
    inPane.showFor(field, "Enter a whole number.");
    ui::test::pump();
    EXPECT_GT(below.getRect().top, inPane.getRect().bottom);
    EXPECT_EQ(pane.getClientRect().height(), 160 + below.getRect().top - 40);
    inPane.hideFor(kFieldId);
    EXPECT_EQ(below.getRect().top, 40);
    EXPECT_EQ(pane.getClientRect().height(), 160);
    inPane.destroyWindow();
    outer.destroyWindow();
}

} // namespace
