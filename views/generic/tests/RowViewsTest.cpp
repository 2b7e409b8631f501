#include <gtest/gtest.h>

#include "views/generic/RowViews.h"

#include "ui/Text.h"
#include "views/controls/FieldNote.h"
#include "views/controls/OwnerDrawnButtons.h"
#include "views/controls/ParsedEdit.h"
#include "views/controls/RotatedLabel.h"
#include "views/tests/ElementViewFixture.h"
#include "views/tests/GroupViewFixture.h"

namespace {

using RowViewsTest = ElementViewFixture;

} // namespace

TEST_F(RowViewsTest, TopFolderTakesItsFirstChildsShapeAndAChildFolderResetsIt)
{
    build({"  ViewModel 20 1 \"Page|_Mark|Plain\" \"\" \"\" \"0\"\r\n" +
           viewRecord("Int8Model", 21, "EMV01.Int8Value.0", "First")});
    NodeModel& top = *node(20);
    ASSERT_EQ(top.getEnumValueCount(), 2);
    NodeModel& first = *node(21);
    Shape* shape = first.getOrCreateShape();
    shape->text = "30|30|30";
    // The factory hands the top view its first child's shape.
    GroupView* made = createGroupView(&top, &m_pane, 1, &first);
    auto* view = dynamic_cast<FolderView*>(made);
    ASSERT_NE(view, nullptr);
    placed(view);
    EXPECT_EQ(view->getSizeByIndex(0), 30);
    ASSERT_EQ(view->headingCount(), 2);
    EXPECT_EQ(ui::test::shownText(*view->heading(0)), "Mark");
    EXPECT_EQ(view->heading(0)->getMark(), 0);
    EXPECT_EQ(view->heading(1)->getMark(), -1);
    const int l = view->heading(0)->getRect().height();
    // The markable heading is 4 wider; the top view is L + 40 high.
    EXPECT_EQ(view->heading(0)->getRect().width(), 34);
    EXPECT_EQ(view->heading(1)->getRect().left, 180 + 34 + 10);
    EXPECT_EQ(view->getRect().height(), l + 40);
    EXPECT_EQ(view->titleLine(), nullptr);
    // Its caption comes by refreshes.
    EXPECT_EQ(view->getText(), "Page");

    FakeNode sub(1);
    sub.setTitle("Sub");
    sub.setNodeKey(77);
    GroupView* child = createGroupView(&sub, &m_pane, 2, nullptr);
    ASSERT_NE(dynamic_cast<FolderView*>(child), nullptr);
    placed(child, 200);
    EXPECT_EQ(child->getSizeByIndex(0), 15);
    auto* folder = dynamic_cast<FolderView*>(child);
    ASSERT_NE(folder->titleLine(), nullptr);
    EXPECT_EQ(ui::test::shownText(*folder->titleLine()), "Sub");
    EXPECT_EQ(folder->titleLine()->getId(), 77);
    EXPECT_EQ(folder->titleLine()->getRect(), (ui::Rect{15, 8, 547, 38}));
    EXPECT_EQ(child->getControlHeight(0), 0);
    EXPECT_EQ(child->getRect().height(), 40);
    EXPECT_FALSE(child->isModified());
    EXPECT_EQ(child->getValueString(), "");
}

TEST_F(RowViewsTest, TopFolderWithoutHeadingsKeepsItsTitleLine)
{
    FakeNode top(1);
    top.setTitle("Meter");
    auto& view = placed(new FolderView(&top, &m_pane, true, false, Shape()));
    EXPECT_FALSE(view.hasColumns());
    ASSERT_NE(view.titleLine(), nullptr);
    EXPECT_EQ(ui::test::shownText(*view.titleLine()), "Meter");
    // Refreshes do not caption it.
    top.setTitle("Other");
    view.update(nullptr, nullptr);
    EXPECT_EQ(view.getText(), "");
    EXPECT_TRUE(view.titleLine()->isVisible());

    // The top view of a page root gets no title line at all.
    auto& root = placed(new FolderView(&top, &m_pane, true, true, Shape()), 100);
    EXPECT_EQ(root.titleLine(), nullptr);
}

TEST_F(RowViewsTest, AClickOnAHeadingShowsThePageAgain)
{
    build({"  ViewModel 20 0 \"Page|_A|B\" \"\" \"\" \"0\"\r\n"});
    NodeModel& top = *node(20);
    auto& view = placed(new FolderView(&top, &m_pane, true, false, Shape()));
    ui::test::click(*view.heading(0));
    ui::test::pump();
    ASSERT_FALSE(m_pane.seen.empty());
    EXPECT_EQ(m_pane.seen.back().code, 1228);
    EXPECT_EQ(m_pane.seen.back().param, reinterpret_cast<std::intptr_t>(&top));
    EXPECT_EQ(view.heading(0)->getText(), "A");
}

TEST_F(RowViewsTest, SeparatorIsOneDashedRow)
{
    build({viewRecord("SeparatorModel", 10, "CHV01.Long0.0", "x")});
    auto& view = show<SeparatorView>(10, 50);
    ASSERT_NE(view.line(), nullptr);
    EXPECT_EQ(view.getHeight(), 10);
    EXPECT_EQ(view.line()->getRect(), (ui::Rect{18, 50, 760, 60}));
    EXPECT_EQ(ui::test::shownText(*view.line()).substr(0, 3), "---");
    EXPECT_EQ(view.getValueString(), "");
}

TEST_F(RowViewsTest, ArrowsFillTheColumnsThatTheSpecificationCounts)
{
    build({viewRecord("ArrowModel", 10, "CHV01.Long0.0", "Energy|4|x|TYPE=TOU")});
    ASSERT_EQ(node(10)->specRange().Left(1), "4");
    auto& view = show<ArrowView>(10, 0);
    ASSERT_EQ(view.arrowCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(view.getChild(i)->getId(), 22 + i);
        EXPECT_EQ(view.getChild(i)->getRect(), (ui::Rect{10 + 180 + 15 * i, 0, 10 + 195 + 15 * i, 20})) << i;
    }
    EXPECT_EQ(view.getHeight(), 20);

    build({viewRecord("ArrowModel", 10, "CHV01.Long0.0", "None")});
    EXPECT_EQ(show<ArrowView>(10, 0).getHeight(), 8);
}

TEST_F(RowViewsTest, DoubleViewTakesASignedRealNumberAndItsLimit)
{
    FakeNode n(12);
    n.value = "1.5|8";
    auto& view = placed(new DoubleView(&n, &m_pane));
    ASSERT_NE(view.infoLine(), nullptr);
    EXPECT_EQ(ui::test::shownText(*view.infoLine()), "Textlimit = 8");
    EXPECT_EQ(view.edit()->getParent(), &m_pane);
    EXPECT_EQ(view.edit()->getInputMode(), 31);
    EXPECT_EQ(ui::test::shownText(*view.edit()), "1.5");
    EXPECT_EQ(view.getValueString(), "1.5|8");

    view.edit()->setFocus();
    view.edit()->setText("");
    ui::test::type(*view.edit(), "-2a.25.");
    EXPECT_EQ(ui::test::shownText(*view.edit()), "-2.25");
    EXPECT_EQ(view.getValueString(), "-2.25|8");
    EXPECT_TRUE(view.isModified());
    n.setValueString("3");
    ui::test::pump();
    EXPECT_EQ(ui::test::shownText(*view.edit()), "3");
}

// A number pasted longer than the value text's limit, or than the default
// one where it gives none, is refused beside the box with the limit when the
// box is left, in place of being cut to it; the box shows the value again
// and nothing reaches the model, whose value text keeps its limit.
TEST_F(RowViewsTest, DoubleViewRefusesANumberLongerThanItsLimitInPlaceOfCuttingIt)
{
    const std::string digits201 = "1." + std::string(199, '5');
    const struct {
        const char* value;
        std::string pasted;
        std::string words; // empty: taken
        std::string held;  // the model's value text afterwards
    } cases[] = {
        {"1.5|8", "-1234.56", "", "-1234.56|8"},
        {"1.5|8", "-1234.567", "\"-1234.567\" is not taken: it has 9 characters, and this value holds at most 8.",
         "1.5|8"},
        {"1.5", digits201, "", digits201},
        {"1.5", digits201 + "5",
         "\"1.5555555555555555555555...\" is not taken: it has 202 characters, and this value holds at most 201.",
         "1.5"},
        // A limit that is no number limits the box to the default.
        {"1.5|0", digits201 + "5",
         "\"1.5555555555555555555555...\" is not taken: it has 202 characters, and this value holds at most 201.",
         "1.5|0"},
    };
    int y = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " pasted " + c.pasted.substr(0, 12));
        FakeNode n(12);
        n.value = c.value;
        auto& view = placed(new DoubleView(&n, &m_pane), y);
        y = (y + 70) % 210;
        pasteOver(*view.edit(), c.pasted);
        EXPECT_EQ(ui::test::shownText(*view.edit()), c.pasted) << "the box holds what was pasted whole";
        focusAway();
        EXPECT_EQ(n.value, CString(c.held.c_str()));
        if (c.words.empty()) {
            EXPECT_TRUE(view.note() == nullptr || !view.note()->isVisible());
            continue;
        }
        EXPECT_EQ(n.writes, 0);
        ASSERT_NE(view.note(), nullptr);
        EXPECT_TRUE(view.note()->isVisible());
        EXPECT_EQ(ui::test::shownText(*view.note()), c.words);
        EXPECT_EQ(ui::test::shownText(*view.edit()), "1.5");
        // Typing again takes the note away.
        ui::test::click(*view.edit());
        ui::test::type(*view.edit(), "2");
        EXPECT_FALSE(view.note()->isVisible());
    }
}
