#include <gtest/gtest.h>

#include "ui/Grid.h"

namespace {

using ui::GridModel;

TEST(GridModel, TabSeparatedTextSplitsIntoRows)
{
    using Rows = std::vector<std::vector<std::string>>;
    struct Case {
        const char* text;
        Rows rows;
    };
    const Case cases[] = {
        {"a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a\tb\nc", {{"a", "b"}, {"c"}}},
        {"a\t\tc\r", {{"a", "", "c"}}},
        {"\t", {{"", ""}}},
        {"", {}},
        {"\r\n\r\n", {{""}, {""}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::splitTabText(c.text), c.rows) << c.text;
}

TEST(GridModel, CopyAndPasteKeepToEditableCells)
{
    GridModel m(4, 3); // row 0 and column 0 are headers
    m.setText(0, 1, "From");
    m.setText(0, 2, "Tariff");
    m.setText(1, 0, "1");
    m.setText(1, 1, "00:00");
    m.setText(1, 2, "T1");
    m.setText(2, 1, "12:00");
    m.setText(2, 2, "T2");
    EXPECT_EQ(m.copyText(0, 0, 2, 2), "\tFrom\tTariff\r\n1\t00:00\tT1\r\n\t12:00\tT2\r\n");
    EXPECT_EQ(m.copyText(2, 2, 1, 1), "00:00\tT1\r\n12:00\tT2\r\n"); // corners in any order

    m.cell(3, 2).readOnly = true;
    // From (2, 1): 2x3 fields, of which the cells past the last column and
    // the read-only cell are skipped.
    EXPECT_EQ(m.pasteText(2, 1, "06:00\tT3\tx\r\n18:00\tT4\r\n"), 3);
    EXPECT_EQ(m.text(2, 1), "06:00");
    EXPECT_EQ(m.text(2, 2), "T3");
    EXPECT_EQ(m.text(3, 1), "18:00");
    EXPECT_EQ(m.text(3, 2), "");
    // Headers take no paste.
    EXPECT_EQ(m.pasteText(0, 0, "a\tb"), 0);
    EXPECT_FALSE(m.isEditable(0, 1));
    EXPECT_FALSE(m.isEditable(1, 0));
    EXPECT_TRUE(m.isEditable(1, 1));
}

TEST(GridModel, RowsAndColumnsComeAndGo)
{
    GridModel m(3, 2);
    int changes = 0;
    m.setChangeHandler([&] { ++changes; });
    m.setText(1, 1, "a");
    m.setText(2, 1, "b");
    m.insertRow(2);
    EXPECT_EQ(m.rowCount(), 4);
    EXPECT_EQ(m.text(3, 1), "b");
    EXPECT_EQ(m.text(2, 1), "");
    m.deleteRow(2);
    m.insertCol(1);
    EXPECT_EQ(m.colCount(), 3);
    EXPECT_EQ(m.text(1, 2), "a");
    m.deleteCol(1);
    EXPECT_EQ(m.text(2, 1), "b");
    m.deleteRow(9); // nothing
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_GE(changes, 6);
    // Out of range reads an empty cell, writes go nowhere.
    m.cell(7, 7).text = "lost";
    EXPECT_EQ(m.text(7, 7), "");
    m.setSize(2, 2);
    EXPECT_EQ(m.text(1, 1), "a");
}

TEST(GridModel, SortingKeepsTheFixedRows)
{
    GridModel m(4, 2);
    m.setText(0, 1, "Header");
    m.setText(1, 1, "c");
    m.setText(2, 1, "a");
    m.setText(3, 1, "b");
    m.cell(2, 1).data = 42;
    m.sortRows(1, true);
    EXPECT_EQ(m.text(0, 1), "Header");
    EXPECT_EQ(m.text(1, 1), "a");
    EXPECT_EQ(m.cell(1, 1).data, 42);
    EXPECT_EQ(m.text(3, 1), "c");
    m.sortRows(1, false, [](const std::string& x, const std::string& y) { return x < y; });
    EXPECT_EQ(m.text(1, 1), "c");
}

} // namespace
