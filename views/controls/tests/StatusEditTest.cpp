/*
 * These tests drive StatusEdit, an edit box that filters keys, checks its text against a RangeSpec
 * and, when the user leaves a refused number, puts back the old one with a note. Tests that need a
 * box call host() first, because makeEdit creates the box as a child of m_host and only then binds
 * the range. Typed text goes in through act(), and the outcome is read both as shown on screen and
 * as answered by getText(), since the two can differ. The last two tests cover the strict number
 * parser and the float exchange with a dialog.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/testing/UiTest.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "views/controls/FieldNote.h"
#include "views/controls/StatusEdit.h"
#include "views/tests/ControlsFixture.h"

namespace {

constexpr ui::Style kStatusEditStyle = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP | ui::ES_AUTOHSCROLL;

class StatusEditTest : public ControlsFixture {
protected:
    std::unique_ptr<StatusEdit> makeEdit(bool normalize, const RangeSpec* spec, int id = 300)
    {
        auto edit = std::make_unique<StatusEdit>(normalize);
        // The last digit of the id picks the row: 301 sits at y 40 and 302 at y 70. Boxes are 22
        // high, so ids 300 to 309 do not overlap, while 310 would land on 300 again.
        EXPECT_TRUE(edit->create(&m_host, id, ui::Rect::fromSize(10, 10 + (id % 10) * 30, 160, 22), kStatusEditStyle));
        edit->setRangeSpec(spec);
        return edit;
    }
};

TEST_F(StatusEditTest, KeysAreFilteredByTheRangeKind)
{
    host();
    struct Case {
        const char* spec;
        const char* typed;
        const char* text;
        int filter;
    };
    // In the first case a, the point and the plus are dropped, while the minus and the space pass;
    // the backspace then takes back the 3, leaving "7- ". The filter looks at single keys, not at
    // whether the text makes a number. For REAL the point and the comma pass too.
    const Case cases[] = {
        {"INT=-100;100", "a7.+- 3\b", "7- ", 1},
        {"REAL=0;10;2", "1a.5,+x", "1.5,", 2},
        {"TEXT=0;10", "a.+7", "a.+7", 0},
        {nullptr, "a.+7", "a.+7", 0},
    };
    int id = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec ? c.spec : "no range");
        // Declared before the box, so the range outlives the box that was handed its raw pointer.
        std::unique_ptr<RangeSpec> spec(c.spec ? new RangeSpec(c.spec) : nullptr);
        auto edit = makeEdit(false, spec.get(), ++id);
        EXPECT_EQ(edit->getKeyFilter(), c.filter);
        edit->setFocus();
        act(*edit, c.typed);
        EXPECT_EQ(ui::test::shownText(*edit), c.text);
    }
}

TEST_F(StatusEditTest, TextsAreCheckedAgainstTheRangeAndNeverMovedIntoIt)
{
    host();
    RangeSpec range("INT=0;100");
    // A number the meter holds beyond the range is framed and kept.
    auto flagged = makeEdit(true, &range, 301);
    // Even with the normalize flag set, 250 is not pulled down to 100; it only makes the box
    // invalid.
    flagged->setText("250");
    EXPECT_FALSE(flagged->isValid());
    EXPECT_EQ(flagged->getText(), "250");
    EXPECT_EQ(ui::test::shownText(*flagged), "250");
    flagged->setText("-5");
    EXPECT_EQ(flagged->getText(), "-5");
    EXPECT_FALSE(flagged->isValid());

    auto checking = makeEdit(false, &range, 302);
    checking->setText("1");
    EXPECT_TRUE(checking->isValid());
    checking->setFocus();
    // The literal is split because a hex escape takes every hex digit after it, so "\x0450" would
    // be one character. The 50 joins the 1 already there: 50 alone would lie within 0 to 100, but
    // 150 does not.
    act(*checking, "\x04" "50");
    EXPECT_TRUE(checking->isValid()); // typing alone checks nothing
    // Read while the user types, the box frames what is typed and answers
    // the number it held.
    EXPECT_EQ(checking->getText(), "1");
    // The getText() call above ran the check; before it the same typed text still counted as
    // valid.
    EXPECT_FALSE(checking->isValid());
    EXPECT_TRUE(framedRed(*checking));
    // Two backspaces take the 50 off again, and the next getText() checks the remaining 1 and
    // clears the frame.
    act(*checking, "\b\b");
    EXPECT_EQ(checking->getText(), "1");
    EXPECT_TRUE(checking->isValid());
    EXPECT_FALSE(framedRed(*checking));

    // Without a range the users' validity holds and nothing is checked.
    auto plain = makeEdit(false, nullptr, 303);
    plain->setValid(false);
    plain->setText("anything");
    EXPECT_EQ(plain->getText(), "anything");
    EXPECT_FALSE(plain->isValid());
    EXPECT_TRUE(framedRed(*plain));

    // A range bound later checks the text already there.
    RangeSpec text("TEXT=2;4");
    auto late = makeEdit(false, nullptr, 304);
    late->setText("abcdef");
    // For TEXT the bounds limit the length: six characters are over four. Binding the range checks
    // at once, without a getText() in between.
    late->setRangeSpec(&text);
    EXPECT_FALSE(late->isValid());

    late->setEditable(false);
    late->setFocus();
    act(*late, "x");
    EXPECT_EQ(ui::test::shownText(*late), "abcdef");
    late->setEditable(true);
    // Removing two of the six characters leaves four, the upper bound, which still counts as
    // inside.
    act(*late, "\x04\b\b");
    EXPECT_EQ(late->getText(), "abcd");
    EXPECT_TRUE(late->isValid());
}

// A number the user leaves in the box that its range refuses is not kept:
// the box shows again what it held when the user came, and a note beside it
// says why; a number taken in hex digits shows as its decimal text. A box
// left as it was is not judged, whatever it holds.
TEST_F(StatusEditTest, ANumberTheRangeRefusesIsToldBesideTheBoxWhenItIsLeft)
{
    host();
    RangeSpec whole("INT=-5;300");
    RangeSpec intervals("INTRANGE=1..3;7");
    RangeSpec real("REAL=0.5;1.5;2");
    // A second box to take the focus; the edited box is judged only when it loses it.
    auto away = makeEdit(false, nullptr, 309);
    // Each case replaces held by typed, leaves the box, and names the text and note expected then.
    // "0x12C" is 256 + 32 + 12 = 300, exactly the upper bound, so it is taken and shown in
    // decimal. "-0005" equals the lower bound and keeps its zeros.
    const struct {
        const RangeSpec* range;
        const char* held;
        const char* typed;
        const char* shown;
        const char* note;
    } cases[] = {
        {&whole, "20", "301", "20", "\"301\" is not taken: enter a whole number from -5 to 300."},
        {&whole, "20", "--5", "20", "\"--5\" is not taken: enter a whole number from -5 to 300."},
        {&whole, "20", "", "20", "A number is needed: enter a whole number from -5 to 300."},
        // Pasted: the keys of a whole number are digits and the minus sign.
        {&whole, "20", "0x12C", "300", ""},
        {&whole, "20", "-0005", "-0005", ""},
        {&intervals, "1", "5", "1", "\"5\" is not taken: enter a whole number of 1 to 3, 7."},
        {&intervals, "1", "7", "7", ""},
        {&real, "1.00", "1.6", "1.00", "\"1.6\" is not taken: enter a number from 0.5 to 1.5."},
        {&real, "1.00", "0.75", "0.75", ""},
    };
    int id = 300;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.range->toSpecText()) + " " + c.typed);
        auto edit = makeEdit(false, c.range, ++id);
        edit->setText(c.held);
        edit->setFocus();
        // With everything selected the input replaces the held text; otherwise 301 typed onto 20
        // would not be tested as 301.
        edit->setSel(0, -1);
        // Text with an x goes in by replaceSel, past the key filter that would drop the letter. An
        // empty typed string becomes one backspace, which deletes the selection and leaves the box
        // empty.
        if (std::string(c.typed).find('x') != std::string::npos)
            edit->replaceSel(c.typed);
        else
            act(*edit, *c.typed ? c.typed : "\b");
        away->setFocus();
        ui::test::pump();
        EXPECT_EQ(ui::test::shownText(*edit), c.shown);
        // note() can be null, as the end of this test shows, so it is tested before use; no note
        // and a hidden note both count as "".
        const bool noted = edit->note() && edit->note()->isVisible();
        EXPECT_EQ(noted ? ui::test::shownText(*edit->note()) : std::string(), c.note);
        // This holds for refused input too, because the box is back at its held, valid text.
        EXPECT_TRUE(edit->isValid());
        if (noted) {
            // The note is a sibling of the box, not its child, so it is not clipped to the box's
            // rectangle.
            EXPECT_EQ(edit->note()->getParent(), &m_host);
            edit->setFocus();
            act(*edit, "1");
            EXPECT_FALSE(edit->note()->isVisible()) << "the note goes once the user types again";
        }
    }

    // What the program put there, out of its range, is left as it is.
    auto fromTheMeter = makeEdit(false, &whole, 308);
    fromTheMeter->setText("999");
    fromTheMeter->setFocus();
    away->setFocus();
    ui::test::pump();
    EXPECT_EQ(ui::test::shownText(*fromTheMeter), "999");
    EXPECT_FALSE(fromTheMeter->isValid());
    EXPECT_EQ(fromTheMeter->note(), nullptr);
}

TEST_F(StatusEditTest, RangeHints)
{
    host();
    struct Case {
        const char* spec;
        bool answer;
        const char* hint;
    };
    const Case cases[] = {
        {"INT=0;100", true, "Range: 0...100"},
        {"PASSWD=8", true, "Range: 0...8"},
        {"TEXT=1;12", true, "Range: 1...12"},
    };
    int id = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        RangeSpec spec(c.spec);
        auto edit = makeEdit(false, &spec, ++id);
        // A preset text shows whether the call wrote to its argument: it must on success, and must
        // not when there is no range.
        CString hint = "unchanged";
        EXPECT_EQ(edit->getRangeHint(hint), c.answer);
        EXPECT_EQ(hint, c.hint);
    }
    auto none = makeEdit(false, nullptr, 309);
    CString hint = "unchanged";
    EXPECT_FALSE(none->getRangeHint(hint));
    EXPECT_EQ(hint, "unchanged");
}

TEST_F(StatusEditTest, StrictRealParsing)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Blanks and tabs around the number are allowed, but all the rest must belong to it, so "12a"
    // fails instead of giving 12. "-0.0" is refused although "0" and "0.000" pass.
    const Case cases[] = {
        {" \t12.5 \t", true, 12.5}, {"0", true, 0.0},  {"0.000", true, 0.0}, {"-3e2", true, -300.0},
        {"12a", false, 0},          {"abc", false, 0}, {"-0.0", false, 0},  {"", false, 0},
        {"   ", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Minus one is no expected result, so a successful parse has to write the value.
        double value = -1;
        EXPECT_EQ(parseRealStrict(c.text, value), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value);
        }
    }
}

TEST_F(StatusEditTest, FloatExchangeStoresTheShownRoundedValue)
{
    HostDialog& dialog = host({{ui::ItemKind::Edit, 310, "", 10, 10, 80, 12, kStatusEditStyle}});
    float value = 2.5f;
    ASSERT_TRUE(DDX_FloatPrecision(false, dialog, 310, value, 3));
    EXPECT_EQ(dialog.getItemText(310), "2.500");

    dialog.setItemText(310, " 3.14159 ");
    // True reads from the control, false writes to it. Two decimals turn 3.14159 into 3.14, and
    // both the variable and the box get the rounded number.
    ASSERT_TRUE(DDX_FloatPrecision(true, dialog, 310, value, 2));
    EXPECT_FLOAT_EQ(value, 3.14f);
    EXPECT_EQ(dialog.getItemText(310), "3.14");

    dialog.setItemText(310, "12a");
    {
        // The script answers the message box, so it must exist before the exchange that opens it.
        ui::test::MessageBoxScript script({ui::IDOK});
        EXPECT_FALSE(DDX_FloatPrecision(true, dialog, 310, value, 2));
        ASSERT_EQ(script.requests().size(), 1u);
        EXPECT_EQ(script.requests()[0].text, "Enter a number.");
    }
    // A failed read leaves the variable at its last good value and the typed text in the box.
    EXPECT_FLOAT_EQ(value, 3.14f);
    EXPECT_EQ(dialog.getItemText(310), "12a");
}

} // namespace
