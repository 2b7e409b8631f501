// The scrolling edit as a user sees it: its bars come and go with the text
// that is set or typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/controls/ScrollEdit.h"
#include "views/tests/ControlsFixture.h"

namespace {

using ui::ScrollBar;

constexpr int kEditId = 16129;

// gtest makes a new fixture for each test, so m_edit starts without a window every time and the
// bars of one test can't influence the next.
class ScrollEditTest : public ControlsFixture {
protected:
    CScrollEdit& edit(ui::Style style = 0)
    {
        host({}, 260, 160);
        EXPECT_TRUE(m_edit.create(&m_host, kEditId, ui::Rect::fromSize(10, 10, 200, 150),
                                  ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER | ui::WS_TABSTOP | style));
        ui::test::pump();
        return m_edit;
    }

    // What the user sees, and what the edit thinks it shows.
    static void expectBars(const CScrollEdit& e, bool horizontal, bool vertical)
    {
        // Lets pending messages be handled first, so that the bars are compared in their settled
        // state.
        ui::test::pump();
        EXPECT_EQ(e.isScrollBarShown(ScrollBar::Horizontal), horizontal);
        EXPECT_EQ(e.isScrollBarShown(ScrollBar::Vertical), vertical);
        EXPECT_EQ(e.isHorizontalBarShown(), horizontal);
        EXPECT_EQ(e.isVerticalBarShown(), vertical);
    }

    static int lineHeight(const CScrollEdit& e) { return e.textExtent(" ").cy; }

    // Lines of one character, so that only the height can need a bar.
    static std::string lines(int count)
    {
        // The first line is there before the loop, so lines(3) gives "a\r\na\r\na" with two
        // breaks, and a count below 1 still gives one line.
        std::string text = "a";
        for (int i = 1; i < count; ++i)
            text += "\r\na";
        return text;
    }

    CScrollEdit m_edit;
};

// The empty edit shows both bars here, while setting an empty text in the next test removes them.
// Fitting the bars belongs to setting or typing text, not to creation.
TEST_F(ScrollEditTest, IsMadeWithBothBarsAndTheStylesItNeeds)
{
    CScrollEdit& e = edit();
    EXPECT_TRUE(e.hasStyle(0x3000C4));
    EXPECT_EQ(e.getClassName(), "Edit");
    expectBars(e, true, true);
    // Without a text set or typed nothing was checked yet.
    EXPECT_EQ(e.getText(), "");
}

TEST_F(ScrollEditTest, SetTextShowsABarOnlyWhereTheTextNeedsIt)
{
    CScrollEdit& e = edit();
    // Measured while both bars are still shown and take their room. The two extra characters, like
    // the two extra lines below, must make up for the rounded division and for the room gained
    // when the other bar goes away.
    const int wide = e.getTextArea().width() / e.textExtent("W").cx + 2;
    const std::string longLine(wide, 'W');
    const int tall = e.getTextArea().height() / lineHeight(e) + 2;
    struct Case {
        const char* name;
        std::string text;
        bool horizontal;
        bool vertical;
    };
    const Case cases[] = {
        {"two short lines", "first\r\nsecond", false, false},
        {"one wide line", "short\r\n" + longLine, true, false},
        {"many lines", lines(tall), false, true},
        {"many lines, one wide", lines(tall) + "\r\n" + longLine, true, true},
        {"nothing", "", false, false},
    };
    // The same edit goes through all cases, so each one starts with the bars the previous one
    // left. The last case thus has to take both bars away again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e.setText(CString(c.text.c_str()));
        expectBars(e, c.horizontal, c.vertical);
    }
}

TEST_F(ScrollEditTest, TypingTheLineThatFillsTheHeightBringsTheVerticalBar)
{
    CScrollEdit& e = edit();
    e.setText("first\r\nsecond");
    expectBars(e, false, false);
    // Exactly six lines high: the sixth line fills it.
    const int h = lineHeight(e);
    const ui::Rect r = e.getRect();
    // Adds the missing height to the outer size, which leaves the frame as it is. With lines of 16
    // and a text area of 146, an outer height of 150 becomes 150 + 96 - 146 = 100. The bars must
    // be gone by now, because a horizontal bar would take part of the height.
    e.resize({r.width(), r.height() + 6 * h - e.getTextArea().height()});
    ui::test::pump();
    ASSERT_EQ(e.getTextArea().height(), 6 * h);

    ui::test::click(e);
    // Puts the caret behind "second", so that the following lines are appended.
    ui::test::key(e, ui::VK_END, ui::MOD_CONTROL);
    for (int line = 3; line <= 5; ++line) {
        ui::test::key(e, ui::VK_RETURN);
        ui::test::type(e, "x");
    }
    ASSERT_EQ(e.getLineCount(), 5);
    expectBars(e, false, false);
    const int narrow = e.getTextArea().width();

    // The line break alone opens the sixth line. It needs no character to bring the bar.
    ui::test::key(e, ui::VK_RETURN);
    expectBars(e, false, true);
    EXPECT_LT(e.getTextArea().width(), narrow); // the bar took its room

    // Removes that break, which leaves five lines, and the bar has to go again.
    ui::test::key(e, ui::VK_BACK);
    expectBars(e, false, false);
}

TEST_F(ScrollEditTest, TypingPastTheRightEdgeBringsTheHorizontalBar)
{
    CScrollEdit& e = edit();
    e.setText("W");
    expectBars(e, false, false);
    ui::test::click(e);
    ui::test::key(e, ui::VK_END, ui::MOD_CONTROL);
    // Stops when one more W would reach the width. With a W of 10 and a width of 196 it ends at 19
    // letters, and the next one makes 200. A line exactly as wide as the area also ends the loop,
    // so it counts as needing the bar.
    while (e.textExtent(e.getText() + "W").cx < e.getTextArea().width())
        ui::test::type(e, "W");
    expectBars(e, false, false);
    ui::test::type(e, "W");
    expectBars(e, true, false);
}

// The program sees the bars already fitted when the new text is told.
class WatchingHost : public HostDialog {
public:
    using HostDialog::HostDialog;
    bool onNotify(const ui::Notification& n) override
    {
        // The edit pointer is null until the test sets it after create(), so changes reported
        // during creation are not recorded.
        if (n.id == kEditId && n.code == ui::EN_CHANGE && edit)
            verticalAtChange.push_back(edit->isScrollBarShown(ScrollBar::Vertical));
        return HostDialog::onNotify(n);
    }
    const CScrollEdit* edit = nullptr;
    std::vector<bool> verticalAtChange;
};

TEST_F(ScrollEditTest, SetTextFitsTheBarsBeforeTheTextIsThere)
{
    WatchingHost watching(kHostTemplate);
    showHost(watching, {}, 260, 160);
    CScrollEdit e;
    ASSERT_TRUE(e.create(&watching, kEditId, ui::Rect::fromSize(10, 10, 200, 150), ui::WS_CHILD | ui::WS_VISIBLE));
    watching.edit = &e;
    ui::test::pump();
    e.setText("one\r\ntwo");
    e.setText(CString(lines(e.getTextArea().height() / lineHeight(e) + 2).c_str()));
    // Fitting the bars after the change would give the opposite: true for the short text, because
    // the edit is made with both bars, then false for the tall one.
    EXPECT_EQ(watching.verticalAtChange, (std::vector<bool>{false, true}));
}

TEST_F(ScrollEditTest, ATemplateEditTakenOverStartsWithBothBars)
{
    host({{ui::ItemKind::Edit, kEditId, "", 7, 7, 150, 60,
           ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER | ui::ES_MULTILINE | ui::ES_READONLY | ui::WS_VSCROLL
               | ui::WS_HSCROLL}});
    CScrollEdit e;
    ASSERT_TRUE(e.subclass(m_host, kEditId));
    ui::test::pump();
    expectBars(e, true, true);
    e.setText("- Load profile 1\r\n- Load profile 2");
    expectBars(e, false, false);
    // shownText() separates lines with "\n" alone, unlike the "\r\n" of the text that was set.
    EXPECT_EQ(ui::test::shownText(e), "- Load profile 1\n- Load profile 2");
}

} // namespace
