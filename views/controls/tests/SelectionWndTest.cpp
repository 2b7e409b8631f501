/*
 * Fills a selection window from a text of groups and leaves, then assigns values to the leaves and
 * removes them again by clicking as a user would. make() creates the window and its tree;
 * clickItem() and press() select an item and push a button. An assignment shows in two places, as
 * a picture in the tree and as a row in the list, so the tests compare both. getValueText() gives
 * the result as name#value pairs joined by "|".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/testing/UiTest.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "views/controls/SelectionWnd.h"
#include "views/tests/ControlsFixture.h"

namespace {

// A tariff-control model: its selection text is its spec tail.
class SelectionModel : public NodeModel {
public:
    explicit SelectionModel(const char* text) : m_text(text) {}
    // The tree is built from this text. The value functions below are empty because the tests read
    // the result from the window, not from the model.
    CString specTail() const override { return m_text; }
    CString getValueString() const override { return CString(); }
    void setValueString(const CString&) override {}

private:
    CString m_text;
};

class SelectionWndTest : public ControlsFixture {
protected:
    CSelectionWnd& make(bool oneButton = false)
    {
        host({}, 300, 160);
        // Has to come before create(), which makes the buttons: in the one-button form the button
        // for zero does not exist.
        m_window.setOnlyOneButton(oneButton);
        EXPECT_TRUE(m_window.create(&m_host, {25, 10}));
        // The first part is skipped and the second names the root. Each further part is a group,
        // with its leaves after "!": A has a1 and a2, B has none.
        SelectionModel model("ignored|Root|A!a1!a2|B");
        m_window.fillTree(model);
        m_window.afterFill();
        ui::test::pump();
        return m_window;
    }
    // Text and picture of every assigned item, in list order.
    std::vector<std::string> assigned()
    {
        std::vector<std::string> rows;
        ui::Tree& list = m_window.list();
        // The list is flat, so following the siblings reaches all rows. A row "a1:2" is the leaf
        // a1 with picture 2, which is kImageOne.
        for (ui::TreeItem e = list.getRoot(); e; e = list.getNextSibling(e))
            rows.push_back(list.getItemText(e) + ":" + std::to_string(list.getItemImage(e)));
        return rows;
    }
    ui::TreeItem item(const char* text) { return ui::test::findItem(m_window.tree(), text); }
    void clickItem(ui::Tree& tree, ui::TreeItem i)
    {
        // Scrolls the item into view before its rectangle is taken, so that the click lands on it.
        tree.ensureVisible(i);
        const ui::Rect r = tree.getItemRect(i);
        ui::test::click(tree, {r.left + 30, (r.top + r.bottom) / 2});
        ui::test::pump();
    }
    void press(int id)
    {
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_NE(m_window.button(id), nullptr);
        ui::test::click(*m_window.button(id));
        ui::test::pump();
    }
    CSelectionWnd m_window;
};

TEST_F(SelectionWndTest, TheTreeComesFromTheSelectionText)
{
    CSelectionWnd& w = make();
    ui::Tree& tree = w.tree();
    ASSERT_EQ(tree.getItemText(tree.getRoot()), "Root");
    EXPECT_EQ(tree.getNextSibling(tree.getRoot()), nullptr);
    ui::TreeItem a = item("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(tree.getParentItem(a), tree.getRoot());
    EXPECT_EQ(tree.getChildCount(a), 2);
    EXPECT_EQ(tree.getItemImage(item("a1")), CSelectionWnd::kImageUnassigned);
    EXPECT_EQ(tree.getChildCount(item("B")), 0);
    EXPECT_EQ(tree.getItemImage(item("B")), CSelectionWnd::kImageGroup);
    EXPECT_NE(w.button(CSelectionWnd::kAssignZeroId), nullptr);
    // create() was given a position only; the size of 420 by 220 is the window's own, even in a
    // smaller host.
    EXPECT_EQ(w.getRect(), ui::Rect::fromSize(25, 10, 420, 220));
}

TEST_F(SelectionWndTest, ButtonsAssignAndRemove)
{
    CSelectionWnd& w = make();
    clickItem(w.tree(), item("A"));
    press(CSelectionWnd::kAssignOneId);
    // Assigning the group A assigns each of its leaves, and the group itself gets no row.
    EXPECT_EQ(assigned(), (std::vector<std::string>{"a1:2", "a2:2"}));
    EXPECT_EQ(w.tree().getItemImage(item("a2")), CSelectionWnd::kImageOne);

    clickItem(w.tree(), item("a1"));
    press(CSelectionWnd::kAssignZeroId);
    // A second assignment changes the row of a1 in place instead of adding another.
    EXPECT_EQ(assigned(), (std::vector<std::string>{"a1:1", "a2:2"}));
    EXPECT_EQ(w.tree().getItemImage(item("a1")), CSelectionWnd::kImageZero);
    EXPECT_EQ(w.getValueText(), "a1#0|a2#1");

    // A group without leaves counts as a leaf.
    clickItem(w.tree(), item("B"));
    press(CSelectionWnd::kAssignOneId);
    EXPECT_EQ(w.getValueText(), "a1#0|a2#1|B#1");

    {
        // The script must exist before the press, since it answers the message box. B is still
        // selected in the tree, but removing goes by the selection in the list.
        ui::test::MessageBoxScript script({ui::IDOK});
        press(CSelectionWnd::kRemoveId);
        ASSERT_EQ(script.requests().size(), 1u);
        EXPECT_EQ(script.requests()[0].text, "Nothing selected !");
    }
    // After the message the list has B selected, so the next press removes it without another
    // click.
    ASSERT_NE(w.list().getSelected(), nullptr);
    EXPECT_EQ(w.list().getItemText(w.list().getSelected()), "B");
    press(CSelectionWnd::kRemoveId);
    EXPECT_EQ(w.getValueText(), "a1#0|a2#1");
    EXPECT_EQ(w.tree().getItemImage(item("B")), CSelectionWnd::kImageUnassigned);

    clickItem(w.list(), w.list().getRoot());
    press(CSelectionWnd::kRemoveId);
    EXPECT_EQ(assigned(), (std::vector<std::string>{"a2:2"}));
    EXPECT_EQ(w.tree().getItemImage(item("a1")), CSelectionWnd::kImageUnassigned);
}

TEST_F(SelectionWndTest, StoredAssignmentsAndTheOneButtonForm)
{
    CSelectionWnd& w = make(true);
    EXPECT_NE(w.button(CSelectionWnd::kAssignOneId), nullptr);
    EXPECT_EQ(w.button(CSelectionWnd::kAssignZeroId), nullptr);
    EXPECT_NE(w.button(CSelectionWnd::kRemoveId), nullptr);
    EXPECT_TRUE(w.assignByText("a2", 0));
    EXPECT_TRUE(w.assignByText("a1", 1));
    EXPECT_FALSE(w.assignByText("A1", 1));
    // a2 was assigned first but comes second, so the order is not that of assignment. Zero can be
    // assigned by text even without its button, and "A1" is refused because case counts.
    EXPECT_EQ(w.getValueText(), "a1#1|a2#0");
    {
        ui::test::MessageBoxScript script({ui::IDOK});
        w.tree().select(nullptr);
        press(CSelectionWnd::kAssignOneId);
        EXPECT_EQ(script.requests().size(), 1u);
    }
    EXPECT_EQ(w.getValueText(), "a1#1|a2#0");

    // Long assignments are cut to 259 characters.
    std::string many = "x|R|G";
    // Forty names of 7 characters, each with "#1", and 39 separators make 399 characters, well
    // over the limit.
    for (int i = 0; i < 40; ++i)
        many += "!item" + std::to_string(100 + i);
    w.fillFromText(many.c_str());
    clickItem(w.tree(), item("G"));
    press(CSelectionWnd::kAssignOneId);
    EXPECT_EQ(w.getValueText().GetLength(), 259);
}

} // namespace
