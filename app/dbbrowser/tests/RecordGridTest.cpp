// The record grid over a recordset in memory: what a cell shows of each
// value, the edits it takes back, deleting rows and the search.
#include <gtest/gtest.h>

#include "app/dbbrowser/RecordGrid.h"
#include "base/LocalTime.h"
#include "dbinterfacecat/MemoryRecordset.h"
#include "ui/Controls.h"
#include "ui/testing/UiTest.h"

namespace {

class RecordGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.create(nullptr, 0, ui::Rect::fromSize(0, 0, 600, 400), ui::WS_VISIBLE));
        ASSERT_TRUE(m_grid.create(&m_parent, 100, ui::Rect::fromSize(0, 0, 600, 400)));
    }
    // Five records: number, name, a date.
    void fill()
    {
        m_records = std::make_unique<MemoryRecordset>(std::vector<MemoryRecordset::Field>{
            {"Number", RecordsetInterface::FieldInteger},
            {"Name", RecordsetInterface::FieldText},
            {"When", RecordsetInterface::FieldDate}},
            MemoryRecordset::Source{}, [](const MemoryRecordset::Row&) { return true; });
        const char* names[] = {"eve", "bob", "Dan", "amy", "cat"};
        for (int i = 0; i < 5; ++i)
            m_records->appendRow({RecordsetValue::ofInt(10 - i), RecordsetValue::ofText(names[i]),
                                  RecordsetValue::ofDate(1700000000 + i * 86400)});
        std::vector<GridColumnInfo> infos(4);
        for (int c = 1; c < 4; ++c) {
            infos[static_cast<size_t>(c)].field = c - 1;
            infos[static_cast<size_t>(c)].visible = true;
            infos[static_cast<size_t>(c)].editable = true;
        }
        ASSERT_TRUE(m_grid.attachRecordset(m_records.get(), infos));
    }

    ui::Panel m_parent;
    RecordGrid m_grid;
    std::unique_ptr<MemoryRecordset> m_records;
};

TEST_F(RecordGridTest, CellsShowValuesAndNothingForWhatHasNoText)
{
    struct Case {
        RecordsetValue value;
        const char* text;
    } cases[] = {
        {RecordsetValue(), ""},
        {RecordsetValue::ofInt(-42), "-42"},
        {RecordsetValue::ofDecimal(-12.5), "-12.5"},
        {RecordsetValue::ofDecimal(0.000125), "0.000125"},
        {RecordsetValue::ofText("abc"), "abc"},
        {RecordsetValue::ofDate(std::int64_t(1) << 62), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordGrid::valueText(c.value), c.text) << c.text;
    CalendarFields f;
    ASSERT_TRUE(localTimeFields(1700000000, f));
    CString date;
    date.Format("%02d.%02d.%04d %02d:%02d:%02d", f.day, f.month, f.year, f.hour, f.minute, f.second);
    EXPECT_EQ(RecordGrid::valueText(RecordsetValue::ofDate(1700000000)), date);
}

TEST_F(RecordGridTest, DatesAreTakenOnlyWhenTheCalendarHasThem)
{
    std::int64_t seconds = 0;
    ASSERT_TRUE(RecordGrid::parseDateText("2024.03.01 12:30:00", seconds));
    CalendarFields f;
    ASSERT_TRUE(localTimeFields(seconds, f));
    EXPECT_EQ(f.year * 10000 + f.month * 100 + f.day, 20240301);
    EXPECT_EQ(f.hour * 100 + f.minute, 1230);
    for (const char* refused : {"2024.02.30 10:00:00", "2024.13.01 00:00:00", "2024.03.01 25:00:00"})
        EXPECT_FALSE(RecordGrid::parseDateText(refused, seconds)) << refused;

    fill();
    RecordsetValue value;
    ASSERT_TRUE(m_records->moveTo(0));
    EXPECT_TRUE(m_grid.textToFieldValue(3, "2024.03.01 12:30:00", value));
    EXPECT_EQ(value.getKind(), RecordsetValue::Date);
    EXPECT_FALSE(m_grid.textToFieldValue(3, "2024.02.30 10:00:00", value));
    EXPECT_TRUE(m_grid.textToFieldValue(1, "7", value));
    EXPECT_EQ(value, RecordsetValue::ofInt(7));
}

TEST_F(RecordGridTest, RangeCellsKeepTheirTextInRange)
{
    GridRangeCell range;
    range.setRange(1, 1, 10);
    ui::GridCell cell;
    cell.text = "5";
    EXPECT_FALSE(range.setText(cell, "11"));
    EXPECT_FALSE(range.setText(cell, "0"));
    EXPECT_TRUE(range.setText(cell, "10"));
    EXPECT_EQ(cell.text, "10");
    GridRangeCell length;
    length.setRange(2, 2, 4);
    EXPECT_FALSE(length.setText(cell, "a"));
    EXPECT_FALSE(length.setText(cell, "abcde"));
    EXPECT_TRUE(length.setText(cell, "abcd"));
    EXPECT_TRUE(GridRangeCell().isInRange("anything"));
}

TEST_F(RecordGridTest, DeletingRowsRenumbersTheRecordsLeft)
{
    fill();
    m_grid.selectRows({2, 3});
    ASSERT_TRUE(m_grid.deleteSelectedRows());
    ASSERT_EQ(m_grid.model().rowCount(), 4);
    std::vector<int> records;
    for (int r = 1; r < 4; ++r)
        records.push_back(m_grid.getRecordOfRow(r));
    EXPECT_EQ(records, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m_grid.model().text(2, 2), "amy");
}

TEST_F(RecordGridTest, SortingComparesValuesAndKeepsTheSelection)
{
    fill();
    m_grid.selectRows({1}); // eve
    m_grid.sortByColumn(2, true);
    EXPECT_EQ(m_grid.model().text(1, 2), "amy");
    EXPECT_EQ(m_grid.model().text(4, 2), "Dan") << "letter case does not count";
    EXPECT_EQ(m_grid.getSelectedRowList(), std::vector<int>{5});
    m_grid.sortByColumn(1, true);
    EXPECT_EQ(m_grid.model().text(1, 1), "6") << "numbers by value, not text";
    EXPECT_EQ(m_grid.model().text(5, 1), "10");
}

TEST_F(RecordGridTest, TheSearchWrapsToItsStartCell)
{
    fill();
    int row = -1, col = -1;
    ASSERT_TRUE(m_grid.findText(4, 2, "EVE", row, col));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 2);
    ASSERT_TRUE(m_grid.findText(1, 2, "eve", row, col)) << "the start cell is found last";
    EXPECT_EQ(row, 1);
    EXPECT_FALSE(m_grid.findText(1, 1, "zzz", row, col));
}

TEST_F(RecordGridTest, AnEditGoesBackIntoTheRecord)
{
    fill();
    EXPECT_TRUE(m_grid.onEndEdit(2, 2, "bert"));
    ASSERT_TRUE(m_records->moveTo(1));
    EXPECT_EQ(m_records->getValue(1), RecordsetValue::ofText("bert"));
    EXPECT_FALSE(m_grid.onEndEdit(2, 3, "2024.02.30 10:00:00"));
}

} // namespace

