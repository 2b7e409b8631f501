#include <gtest/gtest.h>

#include "views/generic/GridCtrlView.h"

#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "views/controls/TableGrid.h"
#include "views/tests/ElementViewFixture.h"

namespace {

class GridCtrlViewTest : public ElementViewFixture {
protected:
    void SetUp() override
    {
        ElementViewFixture::SetUp();
        m_pane.resize({800, 500});
    }
    std::string cell(const GridCtrlView& v, int row, int col) const { return v.grid()->model().text(row, col); }
    CString stored() const
    {
        const auto bytes = const_cast<GridCtrlViewTest*>(this)->part<MorivaOctetString>("EMV01.OctetValue.0")->getValue();
        return CString(std::string(bytes.begin(), bytes.end()).c_str());
    }
};

} // namespace

TEST_F(GridCtrlViewTest, DayTableLayoutFollowsTheGridsHeight)
{
    build({viewRecord("DayTableModel", 10, "EMV01.OctetValue.0", "Days|Start|Script")});
    auto& view = show<GridCtrlView>(10, 0);
    ASSERT_NE(view.grid(), nullptr);
    EXPECT_EQ(view.grid()->getId(), 25024);
    const ui::Rect g = view.grid()->getRect();
    EXPECT_EQ(g.left, 15);
    EXPECT_EQ(g.top, 20);
    EXPECT_EQ(g.right, 740);
    EXPECT_GT(g.bottom, 252) << "the heading row adds to the rectangle";
    const int top = view.getControlHeight(0) + 10 + 20;
    EXPECT_EQ(view.addButton()->getRect(), (ui::Rect{15, top, 95, top + 30}));
    EXPECT_EQ(view.insertButton()->getRect(), (ui::Rect{115, top, 195, top + 30}));
    EXPECT_EQ(view.deleteButton()->getRect(), (ui::Rect{215, top, 295, top + 30}));
    EXPECT_EQ(view.getHeight(), 50 + view.getControlHeight(0) + view.getControlHeight(1));
    EXPECT_EQ(ui::test::shownText(*view.addButton()), "Add row");
}

TEST_F(GridCtrlViewTest, TheGridHoldsExactlyTheRowsOfTheText)
{
    build({viewRecord("WeekTableModel", 10, "EMV01.OctetValue.0", "Weeks|Name|Mo|Tu|We|Th|Fr|Sa|Su")});
    NodeModel& model = *node(10);
    const std::string two = weekTableRow("work", "1111122") + weekTableRow("free", "2222222");
    model.setValueString(two.c_str());
    auto& view = show<GridCtrlView>(10, 0);
    EXPECT_EQ(view.grid()->getId(), 25032);
    ASSERT_EQ(view.grid()->dataRowCount(), 2);
    EXPECT_EQ(cell(view, 1, 0), "work");
    EXPECT_EQ(cell(view, 2, 6), "2");
    EXPECT_EQ(view.getValueString(), two.c_str());
    EXPECT_FALSE(view.isModified());

    // A shorter re-read drops the surplus row.
    model.setValueString(weekTableRow("only", "3333333").c_str());
    ui::test::pump();
    ASSERT_EQ(view.grid()->dataRowCount(), 1);
    EXPECT_EQ(cell(view, 1, 0), "only");
    EXPECT_FALSE(view.isModified());
    model.setValueString("");
    ui::test::pump();
    EXPECT_EQ(view.grid()->dataRowCount(), 0);
    EXPECT_EQ(view.getValueString(), "");

    // Entries go by their position; one without "=" leaves its cell alone.
    view.setValueString("C5=a%nothing%C2=c%|");
    EXPECT_EQ(cell(view, 1, 0), "a");
    EXPECT_EQ(cell(view, 1, 2), "c");
}

TEST_F(GridCtrlViewTest, AddRowAndTypedCellsReachTheModelWithoutSeparators)
{
    build({viewRecord("WeekTableModel", 10, "EMV01.OctetValue.0", "Weeks|Name|Mo|Tu|We|Th|Fr|Sa|Su")});
    NodeModel& model = *node(10);
    auto& view = show<GridCtrlView>(10, 0);
    EXPECT_TRUE(view.addButton()->isEnabled());
    EXPECT_FALSE(view.deleteButton()->isEnabled());
    ui::test::click(*view.addButton());
    ui::test::pump();
    ASSERT_EQ(view.grid()->dataRowCount(), 1);
    EXPECT_TRUE(view.isModified());

    // The name typed with the value text's separators keeps none of them.
    MyGridCtrl& grid = *view.grid();
    ui::test::click(grid, grid.getCellRect(1, 1).center());
    ui::test::doubleClick(grid, grid.getCellRect(1, 1).center());
    ui::test::pump();
    ASSERT_TRUE(grid.isEditing());
    ui::test::keyToFocus(ui::VK_END);
    ui::test::typeToFocus("2|%");
    ui::test::keyToFocus(ui::VK_RETURN);
    ui::test::pump();
    EXPECT_EQ(cell(view, 1, 1), "12");

    // The pane's next application writes the table.
    model.setValueString(view.getValueString());
    EXPECT_EQ(stored(), view.getValueString());
    EXPECT_EQ(stored(), "C0=0%C1=12%C2=1%C3=1%C4=1%C5=1%C6=1%C7=1%|");
    EXPECT_TRUE(view.deleteButton()->isEnabled());
}
