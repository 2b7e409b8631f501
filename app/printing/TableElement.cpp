/*
 * Holds a table as heading rows and body rows, and measures, draws and splits it by whole rows.
 * Drawing passes the same y through all rows, so each row must advance it by its own height.
 */
#include "app/printing/TableElement.h"

namespace printing {

void TableElement::addHeadingRow(std::unique_ptr<PrintElement> row)
{
    m_headingRows.push_back(std::move(row));
}

void TableElement::addRow(std::unique_ptr<PrintElement> row) { m_rows.push_back(std::move(row)); }

int TableElement::headingLines() const
{
    int n = 0;
    for (const auto& h : m_headingRows)
        n += h->getLineCount();
    return n;
}

int TableElement::getLineCount() const
{
    int n = headingLines();
    for (const auto& r : m_rows)
        n += r->getLineCount();
    return n;
}

void TableElement::draw(CPage& page, double& y, double lineHeight)
{
    for (const auto& h : m_headingRows)
        h->draw(page, y, lineHeight);
    for (const auto& r : m_rows)
        r->draw(page, y, lineHeight);
}

std::unique_ptr<PrintElement> TableElement::split(int freeLines)
{
    const int headings = headingLines();
    // A part must hold the headings and at least one row; otherwise nothing is taken and the table
    // stays unchanged.
    if (m_rows.empty() || headings + m_rows.front()->getLineCount() > freeLines)
        return nullptr;
    auto part = std::make_unique<TableElement>(level);
    part->angle = angle;
    part->keepTogether = keepTogether;
    // Copies shared pointers, so both parts draw the same heading objects.
    part->m_headingRows = m_headingRows;
    int lines = headings;
    std::size_t taken = 0;
    // With 2 heading lines, ten rows of one line and 6 free lines, four rows go and six stay.
    while (taken < m_rows.size() && lines + m_rows[taken]->getLineCount() <= freeLines) {
        lines += m_rows[taken]->getLineCount();
        part->m_rows.push_back(std::move(m_rows[taken]));
        ++taken;
    }
    // The moved rows are null now and must go, as getLineCount and draw use every entry.
    m_rows.erase(m_rows.begin(), m_rows.begin() + static_cast<std::ptrdiff_t>(taken));
    return part;
}

} // namespace printing
