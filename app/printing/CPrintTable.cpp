/*
 * Draws a table in two stages, the frame and then the cells, with positions worked out from the
 * top, left, point size and column widths in the description. printFrame settles the widths and
 * writes them back into the description, so it has to run before cells that should line up with
 * its lines. Cells are then placed by row or line and by column from the same widths and row
 * heights.
 */
#include "app/printing/CPrintTable.h"

#include <algorithm>
#include <string>

#include "app/printing/CPage.h"
#include "ui/Text.h"

namespace printing {
namespace {

// Loops over the columns take their limit from here: a negative count acts as 0 and a large one
// stops at kMaxColumns.
int columnsOf(const PrintTableHeader& d) { return std::clamp(d.columns, 0, PrintTableHeader::kMaxColumns); }

} // namespace

// A body line is 1.5 times the point size, scaled by the device's dpi unless the mapping mode is
// 8. At 600 dpi and 12 points that is 600 * 12 / 72 * 1.5 = 150. A header of several lines leaves
// out the 1.5 and takes 100 a line.
int CPrintTable::getRowHeight(int which) const
{
    const int dpi = m_page.drawState().device->dpiY;
    const bool logical = m_page.mappingMode() == 8;
    if (which != 0) {
        const int line = logical ? static_cast<int>(m_d.pointSize * 1.5)
                                 : static_cast<int>(dpi * m_d.pointSize / 72.0 * 1.5);
        return m_d.rowLinesOfText * line;
    }
    if (logical)
        return m_d.headerLines != 1 ? m_d.pointSize : static_cast<int>(m_d.pointSize * 1.5);
    const double h = dpi * m_d.pointSize / 72.0;
    return static_cast<int>(m_d.headerLines == 1 ? h * 1.5 : h);
}

int CPrintTable::headerBottom() const
{
    const int top = static_cast<int>(m_d.top);
    return m_d.noHeader ? top : top + getRowHeight(0) * m_d.headerLines;
}

int CPrintTable::columnLeft(int column) const
{
    double x = m_d.left;
    for (int i = 0; i < column && i < columnsOf(m_d); ++i)
        x += m_d.column[i].width;
    // Cut to a whole number once, at the end, so that rounding does not add up: from 0, two widths
    // of 10.6 lead to 21, not 20.
    return static_cast<int>(x);
}

void CPrintTable::printFrame()
{
    const int n = columnsOf(m_d);
    // Whole-number division: 100 shared by 3 columns gives 33 each, and printHeader, when it
    // prints, adds the remaining 1 to the last column.
    if (m_d.autoWidth == 1 && n > 0)
        for (int i = 0; i < n; ++i)
            m_d.column[i].width = static_cast<int>(m_d.right - m_d.left) / n;
    printHeader();
    printBorder();
    printRowLines();
    printColumnLines();
}

void CPrintTable::printHeader()
{
    const int n = columnsOf(m_d);
    if (m_d.noHeader || n == 0)
        return;
    m_page.setPointSize(m_d.pointSize);
    const int top = static_cast<int>(m_d.top);
    const int bottom = top + getRowHeight(0) * m_d.headerLines;
    m_page.drawBox(top, static_cast<int>(m_d.left), bottom, static_cast<int>(m_d.right), m_d.lineWidth, 0, 0);
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += m_d.column[i].width;
    // The last column takes up the difference, positive or negative, so that the columns end at
    // the right edge.
    m_d.column[n - 1].width += (m_d.right - m_d.left) - sum;
    const std::uint32_t keepFill = m_page.drawState().fillFlags;
    m_page.drawState().fillFlags = static_cast<std::uint32_t>(m_d.headerFill);
    for (int i = 0; i < n; ++i) {
        std::string caption = m_d.column[i].caption;
        if (caption.empty()) {
            CString text;
            textFormat::format(text, "Col %d", {i + 1});
            caption = ui::toUtf8(text);
        }
        const int x = columnLeft(i);
        m_page.printInRect(top, x, bottom, x + static_cast<int>(m_d.column[i].width), 0x891, m_d.pointSize,
                           ui::toCp1252(caption));
    }
    m_page.drawState().fillFlags = keepFill;
}

void CPrintTable::printBorder()
{
    const int bottom = headerBottom() + getRowHeight(1) * m_d.rows;
    // Stored even when no border is drawn, so the description tells where the rows end.
    m_d.bottom = bottom;
    if (m_d.border && !m_d.freeForm)
        m_page.drawBox(static_cast<int>(m_d.top), static_cast<int>(m_d.left), bottom, static_cast<int>(m_d.right),
                       m_d.lineWidth, 0, 0);
}

void CPrintTable::printRowLines()
{
    if (!m_d.rowLines || m_d.freeForm)
        return;
    const int h = getRowHeight(1);
    // With a header the lines run above the rows, from the header's bottom down; without one they
    // run below them, so none falls on the table's top.
    int y = m_d.noHeader ? static_cast<int>(m_d.top) + h : headerBottom();
    for (int i = 0; i < m_d.rows; ++i, y += h)
        m_page.drawLine(y, static_cast<int>(m_d.left), y, static_cast<int>(m_d.right), m_d.lineWidth, 0);
}

void CPrintTable::printColumnLines()
{
    if (!m_d.columnLines || m_d.freeForm)
        return;
    const int top = headerBottom();
    const int bottom = top + getRowHeight(1) * m_d.rows;
    for (int i = 0; i + 1 < columnsOf(m_d); ++i) {
        const int x = columnLeft(i + 1);
        m_page.drawLine(top, x, bottom, x, m_d.lineWidth);
    }
}

void CPrintTable::printCell(const std::string& utf8, int row, int column, int size, unsigned flags)
{
    if (row >= m_d.rows || row < 0 || column < 0 || column >= columnsOf(m_d))
        return;
    if (size < 1)
        size = m_d.pointSize;
    // Between ruled lines a text may not be larger than the size the row height was worked out
    // from.
    if (m_d.rowLines == 1 && size > m_d.pointSize && !m_d.freeForm)
        size = m_d.pointSize;
    const int h = getRowHeight(1);
    // Rows count from 0: with the header ending at 200 and rows of 150, row 2 starts at 500 and
    // its text gets 502 to 648.
    const int y = headerBottom() + row * h;
    const int x = columnLeft(column);
    const int w = static_cast<int>(m_d.column[column].width);
    if (m_d.rowLinesOfText == 1)
        flags |= 0xA00;
    m_page.printInRect(y + 2, x + 2, y + h - 2, x + w - 2, flags, size, ui::toCp1252(utf8));
}

// Works for a free-form table only. The line is not held against the number of rows, and a larger
// size is kept as given.
void CPrintTable::printFreeCell(const std::string& utf8, int line, int column, int size, unsigned flags)
{
    if (!m_d.freeForm || column < 0 || column >= columnsOf(m_d))
        return;
    if (size < 1)
        size = m_d.pointSize;
    const int h = getRowHeight(1);
    const int y = static_cast<int>(m_d.top) + getRowHeight(0) * m_d.headerLines + h * line;
    const int x = columnLeft(column);
    const int w = static_cast<int>(m_d.column[column].width);
    m_page.printInRect(y + 1, x + 1, y + h - 1, x + w - 1, flags, size, ui::toCp1252(utf8));
}

} // namespace printing
