#include <gtest/gtest.h>

#include "views/generic/HorizView.h"

#include <vector>

#include "views/tests/GroupViewFixture.h"

namespace {

// A row of static controls of the given widths.
class RowProbe : public HorizView {
public:
    RowProbe(ui::Window* parent, const std::vector<int>& widths)
    {
        createView(parent, 1, ui::Rect{0, 0, 750, 40});
        for (int w : widths) {
            auto* s = new ui::Static;
            s->create(this, 100 + getChildCount(), ui::Rect::fromSize(0, 0, w, 20), ui::WS_CHILD);
            addChild(s);
        }
    }
};

class HorizViewTest : public GroupViewFixture {
protected:
    void TearDown() override
    {
        // The row layout is shared: the next test starts from the defaults.
        HorizView::setLeftMargin(HorizView::kDefaultLeftMargin);
        ViewDecl::setItemGap(0);
        ViewDecl::setItemsPerGroup(50);
        ViewDecl::setGroupGap(30);
        ViewDecl::setColumnWidths({});
        GroupViewFixture::TearDown();
    }
};

} // namespace

TEST_F(HorizViewTest, ChildOffsetSumsWidthsAndGaps)
{
    RowProbe row(&pane(), std::vector<int>(12, 15));
    EXPECT_EQ(row.childOffset(0), 180);
    EXPECT_EQ(row.getMarginX(), 180);
    // Column gap 0 and groups of 50 at the start.
    EXPECT_EQ(row.childOffset(3), 180 + 3 * 15);

    row.applyShape(Shape("", 10, 10, 30, 550, 180));
    EXPECT_EQ(row.childOffset(9), 180 + 9 * 15 + 9 * 10);
    EXPECT_EQ(row.childOffset(10), 180 + 10 * 15 + 9 * 10 + 30);
    EXPECT_EQ(row.childOffset(11), 180 + 11 * 15 + 10 * 10 + 30);

    // Group size 0: no grouping at all.
    row.applyShape(Shape("", 10, 0, 30, 550, 200));
    EXPECT_EQ(row.childOffset(0), 200);
    EXPECT_EQ(row.childOffset(11), 200 + 11 * 15 + 11 * 10);
}

TEST_F(HorizViewTest, ShapeSetsTheSharedLayout)
{
    HostDialog& p = pane();
    RowProbe row(&p, {});
    row.applyShape(Shape("20|20||40", 3, 8, 40, 800, 300));
    EXPECT_EQ(row.getSizeByIndex(0), 20);
    EXPECT_EQ(row.getSizeByIndex(1), 20);
    EXPECT_EQ(row.getSizeByIndex(2), 40);
    EXPECT_EQ(row.getSizeByIndex(3), 15);
    EXPECT_EQ(row.getItemGap(), 3);
    EXPECT_EQ(row.getItemsPerGroup(), 8);
    EXPECT_EQ(row.getGroupGap(), 40);
    EXPECT_EQ(row.getViewWidth(), 800);
    EXPECT_EQ(HorizView::leftMargin(), 300);

    // 550 or less leaves the width.
    row.applyShape(Shape("5", 3, 8, 40, 550, 300));
    EXPECT_EQ(row.getViewWidth(), 800);
    EXPECT_EQ(row.getSizeByIndex(0), 5);

    // Any row view that goes takes the column widths with it.
    { RowProbe other(&p, {}); }
    EXPECT_EQ(row.getSizeByIndex(0), 15);
    EXPECT_EQ(row.getItemGap(), 3);
}
