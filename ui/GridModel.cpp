/*
 * Keeps a table as one row-major array of cells, with column widths and row heights in two arrays
 * beside it, and turns blocks of it into tab-separated text and back. A cell's place is row *
 * m_cols + col, so whatever changes the shape must keep the cells, the counts and the matching
 * size array in step. The change handler is called last, when the new state is complete and before
 * the method returns. A reference got from cell() is good only until the next change of shape or
 * sort, and writing through it calls no handler, while setText does.
 */
#include <algorithm>
#include <numeric>

#include "ui/Grid.h"

namespace ui {

namespace {

// One cell per thread, wiped at each call: two lookups out of range on a thread name the same
// object, and the second erases what was written through the first.
GridCell& scratchCell()
{
    thread_local GridCell cell;
    cell = GridCell{};
    cell.readOnly = true;
    return cell;
}

} // namespace

// Cells in both the old and the new size keep their content, new ones start blank. From 2 x 3 to 3
// x 2, cell (1, 1) moves from index 4 to index 3.
void GridModel::setSize(int rows, int cols)
{
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    std::vector<GridCell> cells(static_cast<size_t>(rows) * static_cast<size_t>(cols));
    // Reads with the old m_cols and writes with the new cols, so the members may change only after
    // this loop.
    for (int r = 0; r < std::min(rows, m_rows); ++r)
        for (int c = 0; c < std::min(cols, m_cols); ++c)
            cells[static_cast<size_t>(r) * cols + c] = std::move(m_cells[static_cast<size_t>(r) * m_cols + c]);
    m_cells = std::move(cells);
    m_rows = rows;
    m_cols = cols;
    m_colWidths.resize(static_cast<size_t>(cols), 0);
    m_rowHeights.resize(static_cast<size_t>(rows), 0);
    changed();
}

// The counts are not limited to the table's size: with 5 fixed rows in a table of 3, no cell is
// editable and sortRows returns at once.
void GridModel::setFixed(int rows, int cols)
{
    m_fixedRows = std::max(rows, 0);
    m_fixedCols = std::max(cols, 0);
    changed();
}

const GridCell& GridModel::cell(int row, int col) const
{
    if (!isValid(row, col))
        return scratchCell();
    return m_cells[static_cast<size_t>(row) * m_cols + col];
}

GridCell& GridModel::cell(int row, int col)
{
    if (!isValid(row, col))
        return scratchCell();
    return m_cells[static_cast<size_t>(row) * m_cols + col];
}

void GridModel::setText(int row, int col, std::string_view utf8)
{
    if (!isValid(row, col))
        return;
    cell(row, col).text = std::string(utf8);
    changed();
}

// pasteText relies on the range check here before it indexes m_cells directly.
bool GridModel::isEditable(int row, int col) const
{
    return isValid(row, col) && row >= m_fixedRows && col >= m_fixedCols && !cell(row, col).readOnly
        && !cell(row, col).button;
}

// A position out of range is clamped, so m_rows or more appends. The fixed counts stay as they
// are: with one fixed row, inserting at 0 makes the blank row the header and the old header an
// ordinary row.
void GridModel::insertRow(int before)
{
    before = std::clamp(before, 0, m_rows);
    m_cells.insert(m_cells.begin() + static_cast<std::ptrdiff_t>(before) * m_cols, static_cast<size_t>(m_cols),
                   GridCell{});
    m_rowHeights.insert(m_rowHeights.begin() + before, 0);
    ++m_rows;
    changed();
}

// Unlike insertRow, this ignores a row out of range and then calls no handler.
void GridModel::deleteRow(int row)
{
    if (row < 0 || row >= m_rows)
        return;
    auto first = m_cells.begin() + static_cast<std::ptrdiff_t>(row) * m_cols;
    m_cells.erase(first, first + m_cols);
    m_rowHeights.erase(m_rowHeights.begin() + row);
    --m_rows;
    changed();
}

void GridModel::insertCol(int before)
{
    before = std::clamp(before, 0, m_cols);
    std::vector<GridCell> cells;
    cells.reserve(static_cast<size_t>(m_rows) * (m_cols + 1));
    // c counts the new columns: with 3 old ones and before = 1, c = 0 takes old 0, c = 1 the blank
    // cell, c = 2 and 3 take old 1 and 2.
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c <= m_cols; ++c)
            cells.push_back(c == before ? GridCell{} : std::move(m_cells[static_cast<size_t>(r) * m_cols + (c < before ? c : c - 1)]));
    m_cells = std::move(cells);
    m_colWidths.insert(m_colWidths.begin() + before, 0);
    ++m_cols;
    changed();
}

void GridModel::deleteCol(int col)
{
    if (col < 0 || col >= m_cols)
        return;
    std::vector<GridCell> cells;
    cells.reserve(static_cast<size_t>(m_rows) * (m_cols - 1));
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_cols; ++c)
            if (c != col)
                cells.push_back(std::move(m_cells[static_cast<size_t>(r) * m_cols + c]));
    m_cells = std::move(cells);
    m_colWidths.erase(m_colWidths.begin() + col);
    // m_cols is the old array's stride, so it drops only after the cells have been moved.
    --m_cols;
    changed();
}

void GridModel::setColWidth(int col, int width)
{
    if (col >= 0 && col < m_cols) {
        // Every negative width is stored as -1, so -50 reads back as -1 (hidden); 0 stays the
        // default.
        m_colWidths[static_cast<size_t>(col)] = std::max(width, -1);
        changed();
    }
}

int GridModel::colWidth(int col) const
{
    return col >= 0 && col < m_cols ? m_colWidths[static_cast<size_t>(col)] : 0;
}

void GridModel::setRowHeight(int row, int height)
{
    if (row >= 0 && row < m_rows) {
        // Rows have no hidden state: a negative height becomes 0, the default.
        m_rowHeights[static_cast<size_t>(row)] = std::max(height, 0);
        changed();
    }
}

int GridModel::rowHeight(int row) const
{
    return row >= 0 && row < m_rows ? m_rowHeights[static_cast<size_t>(row)] : 0;
}

void GridModel::sortRows(int col, bool ascending, const Compare& less)
{
    if (col < 0 || col >= m_cols || m_rows - m_fixedRows < 2)
        return;
    // Row numbers are sorted first, and the cells move once afterwards, so key() reads intact
    // texts during the sort.
    std::vector<int> order(static_cast<size_t>(m_rows - m_fixedRows));
    std::iota(order.begin(), order.end(), m_fixedRows);
    auto key = [&](int r) -> const std::string& { return m_cells[static_cast<size_t>(r) * m_cols + col].text; };
    // Descending swaps the arguments instead of negating the result: equal texts must compare
    // false both ways, and so they keep their order in either direction. Without a comparison
    // given, texts compare by bytes, so "10" comes before "9".
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const bool l = less ? less(key(a), key(b)) : key(a) < key(b);
        const bool g = less ? less(key(b), key(a)) : key(b) < key(a);
        return ascending ? l : g;
    });
    std::vector<GridCell> cells(m_cells.begin(), m_cells.begin() + static_cast<std::ptrdiff_t>(m_fixedRows) * m_cols);
    std::vector<int> heights(m_rowHeights.begin(), m_rowHeights.begin() + m_fixedRows);
    for (int r : order) {
        for (int c = 0; c < m_cols; ++c)
            cells.push_back(std::move(m_cells[static_cast<size_t>(r) * m_cols + c]));
        // A row's height travels with its cells.
        heights.push_back(m_rowHeights[static_cast<size_t>(r)]);
    }
    m_cells = std::move(cells);
    m_rowHeights = std::move(heights);
    changed();
}

std::string GridModel::copyText(int r0, int c0, int r1, int c1) const
{
    if (r0 > r1)
        std::swap(r0, r1);
    if (c0 > c1)
        std::swap(c0, c1);
    // Clamping follows the swap, so a block wholly outside, such as -1 to -1, leaves r0 above r1
    // and gives an empty text.
    r0 = std::max(r0, 0);
    c0 = std::max(c0, 0);
    r1 = std::min(r1, m_rows - 1);
    c1 = std::min(c1, m_cols - 1);
    std::string out;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            if (c > c0)
                out += '\t';
            out += cell(r, c).text;
        }
        out += "\r\n";
    }
    return out;
}

int GridModel::pasteText(int row, int col, std::string_view text)
{
    int written = 0;
    const auto rows = splitTabText(text);
    for (size_t i = 0; i < rows.size(); ++i) {
        for (size_t j = 0; j < rows[i].size(); ++j) {
            const int r = row + static_cast<int>(i);
            const int c = col + static_cast<int>(j);
            // A field that meets a locked or missing cell is dropped, not shifted to the next
            // cell. Pasting "1\t2" where the first cell is read-only writes only the 2.
            if (!isEditable(r, c))
                continue;
            // Written directly, not by setText, so that a paste of many cells calls the handler
            // once.
            m_cells[static_cast<size_t>(r) * m_cols + c].text = rows[i][j];
            ++written;
        }
    }
    if (written)
        changed();
    return written;
}

std::vector<std::vector<std::string>> splitTabText(std::string_view text)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    // Whether the current row has begun. It tells "a\n" (one row) from "a\n\t" (a second row of
    // two empty fields).
    bool any = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\t') {
            row.push_back(std::move(field));
            field.clear();
            any = true;
        } else if (ch == '\r' || ch == '\n') {
            // CR LF counts as one line end; without the skip it would add an empty row.
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            row.push_back(std::move(field));
            field.clear();
            rows.push_back(std::move(row));
            row.clear();
            any = false;
        } else {
            field += ch;
            any = true;
        }
    }
    if (any) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace ui
