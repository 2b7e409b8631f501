#pragma once
// The table grid: a neutral model of cells and the control that shows it.
// Row 0 and column 0 are cells like any other; the first fixedRows rows and
// fixedCols columns are shown as headers (the corner cell painted too).
// The control keeps a focus cell of its own and does copy and paste itself:
// Ctrl+C copies the selected cells as tab-separated text (rows on lines),
// Ctrl+V pastes such text from the focus cell on, into editable cells only.
//
// Notifications to the parent: GVN_SELCHANGED (row, col of the new focus
// cell), NM_CLICK, NM_DBLCLK, NM_RCLICK (row, col of the cell), GVN_BEGINLABELEDIT,
// GVN_ENDLABELEDIT (row, col, the new text), GVN_BUTTONCLICK (a button cell),
// GVN_PASTED.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Window.h"

namespace ui {

struct GridCell {
    std::string text; // UTF-8
    bool readOnly = false;
    bool button = false; // drawn as a push button; a click notifies GVN_BUTTONCLICK
    Color background{0, 0, 0, 0}; // alpha 0: the grid's default
    Color foreground{0, 0, 0, 0};
    unsigned align = 0;  // TextAlign bits
    std::intptr_t data = 0;
    int image = 0; // registered picture shown before the text (0: none)
};

class GridModel {
public:
    GridModel() = default;
    GridModel(int rows, int cols) { setSize(rows, cols); }

    void setSize(int rows, int cols);
    int rowCount() const { return m_rows; }
    int colCount() const { return m_cols; }
    void setFixed(int rows, int cols);
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }

    bool isValid(int row, int col) const { return row >= 0 && col >= 0 && row < m_rows && col < m_cols; }
    // Out of range: a shared empty read-only cell; writes to it go nowhere.
    const GridCell& cell(int row, int col) const;
    GridCell& cell(int row, int col);
    std::string text(int row, int col) const { return cell(row, col).text; }
    void setText(int row, int col, std::string_view utf8);
    bool isEditable(int row, int col) const;

    void insertRow(int before);
    void deleteRow(int row);
    void insertCol(int before);
    void deleteCol(int col);

    // Widths and heights in pixels; 0 = the grid's default; a negative
    // column width hides the column.
    void setColWidth(int col, int width);
    int colWidth(int col) const;
    void setRowHeight(int row, int height);
    int rowHeight(int row) const;

    // Rows sorted by one column's text (fixed rows stay); the comparison is
    // the caller's or, by default, by text.
    using Compare = std::function<bool(const std::string&, const std::string&)>;
    void sortRows(int col, bool ascending, const Compare& less = {});

    // Tab-separated text of the cells of rows r0..r1 and columns c0..c1,
    // each row ended by CR LF.
    std::string copyText(int r0, int c0, int r1, int c1) const;
    // Writes tab-separated text from (row, col) on, into editable cells
    // that exist; answers the number of cells written.
    int pasteText(int row, int col, std::string_view text);

    // Called after every change (the control repaints).
    void setChangeHandler(std::function<void()> handler) { m_changed = std::move(handler); }

private:
    void changed()
    {
        if (m_changed)
            m_changed();
    }
    int m_rows = 0;
    int m_cols = 0;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    std::vector<GridCell> m_cells;
    std::vector<int> m_colWidths;
    std::vector<int> m_rowHeights;
    std::function<void()> m_changed;
};

// Whether the clipboard holds text (what paste would insert).
bool clipboardHasText();

// Splits tab-separated text into rows of fields; CR LF, LF or CR end a row,
// a trailing line end adds no row.
std::vector<std::vector<std::string>> splitTabText(std::string_view text);

class Grid : public Window {
public:
    Grid();
    ~Grid() override;
    bool create(Window* parent, int id, const Rect& rect, Style style = WS_CHILD | WS_VISIBLE | WS_BORDER);

    GridModel& model() { return m_model; }
    const GridModel& model() const { return m_model; }
    // Shows the model again after changes (also done by the change handler).
    void refresh();
    // Widens or narrows every column to its header and its cells; the
    // widths are kept in the model.
    void fitColumnsToContents();

    void getFocusCell(int& row, int& col) const;
    void setFocusCell(int row, int col);
    // Selected block; all -1 when none.
    void getSelection(int& r0, int& c0, int& r1, int& c1) const;
    void setSelection(int r0, int c0, int r1, int c1);
    bool isEditing() const;
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    void setDefaultColWidth(int width);
    void setDefaultRowHeight(int height);
    // The cell rectangle in client coordinates (empty when scrolled away).
    Rect getCellRect(int row, int col) const;
    bool hitTest(Point p, int& row, int& col) const;

    // Opens the toolkit's editor on the cell as typing would (onBeginEdit
    // is asked); false when the cell has no editor now.
    bool editCell(int row, int col);
    // The header row's texts written upwards (turned a quarter left),
    // starting at the bottom of each header cell, in the font.
    void setVerticalHeaderText(bool vertical, const Font& font = {});

    // Row selection: a click selects the whole row, Ctrl adds or removes a
    // row, Shift extends; a selection change notifies GVN_SELCHANGED.
    void setListMode(bool listMode);
    bool isListMode() const { return m_listMode; }
    // The rows with a selected cell, ascending, each once.
    std::vector<int> getSelectedRows() const;
    // Selects exactly these rows (every column).
    void selectRows(const std::vector<int>& rows);
    // The header marks the column's sort direction (-1: no column).
    void setSortIndicator(int col, bool ascending);

    // Ctrl+C and Ctrl+V as the keys do; a grid whose cells hold values of
    // their own may judge what is pasted.
    void copySelection();
    virtual void pasteAtFocus();

    // Hook before a cell is edited; false refuses the edit.
    virtual bool onBeginEdit(int row, int col);
    // After editing: the new text; false restores the old one.
    virtual bool onEndEdit(int row, int col, const std::string& text);

private:
    GridModel m_model;
    bool m_editable = true;
    bool m_listMode = false;
};

} // namespace ui
