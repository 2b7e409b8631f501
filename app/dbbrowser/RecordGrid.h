#pragma once
// A grid over the rows of a recordset: one column per column info (column
// 0 the row header with the row's picture), every row remembering the
// record it shows. Texts are read once per fill; sorting compares the
// records' values (numbers and dates as numbers, texts lower-cased), so a
// re-sort never reads the recordset again. Edits go back into the record.
#include <string>
#include <vector>

#include "dbinterfacecat/RecordsetValue.h"
#include "platform/CString.h"
#include "ui/Grid.h"

class RecordsetInterface;

struct GridColumnInfo {
    CString caption;        // empty: "{field name}"
    bool visible = false;   // hidden columns get width 0 and are not searched
    int alignment = 0;      // 0 by the field's kind, 1 left text, 2 right number
    bool editable = false;
    int field = -1;         // negative: no field (the row header)
};

class RecordGrid : public ui::Grid {
public:
    RecordGrid();

    bool create(ui::Window* parent, int id, const ui::Rect& rect);
    // Binds the rows and fills the grid; false without a recordset or with
    // too few column infos (one per field plus the row header).
    bool attachRecordset(RecordsetInterface* recordset, const std::vector<GridColumnInfo>& infos);
    // The recordset's rows changed: reads them again (from the fresh
    // recordset when one is given), keeps the sort and selects the same
    // records again.
    bool requery(RecordsetInterface* fresh = nullptr);
    bool isLoaded() const { return m_loaded; }
    const std::vector<GridColumnInfo>& getColumnInfos() const { return m_infos; }

    // A header click: the same column flips the direction, another sorts
    // ascending.
    void sortByColumn(int col, bool ascending);
    int getSortColumn() const { return m_sortColumn; }
    bool isSortAscending() const { return m_sortAscending; }

    // The record a grid row shows; -1 for no data row.
    int getRecordOfRow(int row) const;
    int getRowOfRecord(int record) const;
    // Rows selected, ascending.
    std::vector<int> getSelectedRowList() const { return getSelectedRows(); }

    // Removes the selected rows; the remaining rows' records count down so
    // that they name the records left in the recordset.
    bool deleteSelectedRows();
    // Reads the selected rows' records again.
    bool refreshSelectedRows();

    // The first visible cell after (row, col), row by row, wrapping round to
    // the start cell, whose lower-cased text contains the text; false when
    // none.
    bool findText(int startRow, int startCol, const CString& text, int& row, int& col) const;

    // What a cell shows of a value.
    static CString valueText(const RecordsetValue& value);
    // The value an edited text gives for the column's field; false refuses.
    bool textToFieldValue(int col, const CString& text, RecordsetValue& value) const;
    // "Y.M.D h:m:s" (also with blanks or colons between) to seconds of the
    // local calendar; false for a date the calendar does not have.
    static bool parseDateText(const CString& text, std::int64_t& seconds);

    bool onEndEdit(int row, int col, const std::string& text) override;
    bool onReflect(const ui::Notification& n) override;

protected:
    // The text of the field of the current record.
    virtual CString getFieldText(int field);
    // The picture of the current record's row header (0: none), after its
    // texts were read.
    virtual int getRowImage() { return 0; }
    // After each fill and requery (sorting by default keeps the last sort).
    virtual void afterFill();
    // The selection changed (also after the program changed it).
    virtual void onSelectionChanged() {}

    RecordsetInterface* getRecordset() const { return m_recordset; }

private:
    struct Record {
        std::vector<std::string> texts; // per column, UTF-8
        std::vector<double> keys;       // per column, numeric sort keys
        int image = 0;
    };
    bool readRecord(int index, Record& record);
    bool readAll();
    void layout();
    void keepSelection(const std::vector<int>& records);
    std::vector<int> selectedRecords() const;
    bool isNumericColumn(int col) const;

    RecordsetInterface* m_recordset = nullptr;
    std::vector<GridColumnInfo> m_infos;
    std::vector<Record> m_records;
    std::vector<int> m_order; // record of each data row
    int m_sortColumn = -1;
    bool m_sortAscending = true;
    bool m_loaded = false;
};

// A cell text that must lie in a value range (mode 1) or a length range
// (mode 2); mode 0 takes every text.
class GridRangeCell {
public:
    void setRange(int mode, int minimum, int maximum)
    {
        m_mode = mode;
        m_minimum = minimum;
        m_maximum = maximum;
    }
    bool isInRange(const CString& text) const;
    // Stores the text in the cell only when it is in range.
    bool setText(ui::GridCell& cell, const CString& text) const;

private:
    int m_mode = 0;
    int m_minimum = 0;
    int m_maximum = 0;
};
