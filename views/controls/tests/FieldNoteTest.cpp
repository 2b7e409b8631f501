// The note beside a refused field, as the user sees it: next to its field,
// inside its dialog, and every line of it drawn whole.
#include <gtest/gtest.h>

#include <string>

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
        {"by a field at the bottom, above it", 260, 120, 20, 100, 50, sentence, true},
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
        EXPECT_TRUE(at.top == by.bottom + 1 || at.bottom == by.top - 1) << at.top << " " << at.bottom;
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

} // namespace
