/*
 * Fills pages in order: an element goes on the last page, is split there if it may be, or moves to
 * a new one. Only the last page takes elements.
 */
#include "app/printing/PrintPageHandler.h"

#include <cmath>

namespace printing {

// The capacity is fixed when the page is made; a later setLinesPerPage affects only new pages.
void PrintPageHandler::addPage(int number) { m_pages.push_back(std::make_unique<PrintPage>(m_linesPerPage, number)); }

void PrintPageHandler::startNewPage()
{
    if (!m_pages.empty() && !m_pages.back()->isEmpty())
        addPage(static_cast<int>(m_pages.size()) + 1);
}

bool PrintPageHandler::addElement(std::unique_ptr<PrintElement> element)
{
    if (!element)
        return true;
    if (m_pages.empty())
        addPage(1);
    while (!m_pages.back()->addElement(element)) {
        PrintPage& last = *m_pages.back();
        const bool empty = last.isEmpty();
        // An element marked keepTogether first moves whole to a fresh page and is split only if it
        // does not fit there either.
        if (empty || !element->keepTogether) {
            // The split-off part goes here, and the loop carries the rest to the next page.
            if (auto part = element->split(last.getFreeLines()))
                last.addElement(part);
            else if (empty) {
                last.placeOversize(std::move(element));
                return true;
            }
        }
        addPage(static_cast<int>(m_pages.size()) + 1);
    }
    return true;
}

int PrintPageHandler::getPageCount(int extraPercent) const
{
    const int pages = static_cast<int>(m_pages.size());
    if (extraPercent <= 0)
        return pages;
    // 8 pages with 20 percent give 8 + 1.6 rounded to 2, so 10.
    return pages + static_cast<int>(std::lround(pages / 100.0 * extraPercent));
}

PrintPage* PrintPageHandler::getPage(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_pages.size()))
        return nullptr;
    return m_pages[static_cast<std::size_t>(index)].get();
}

} // namespace printing
