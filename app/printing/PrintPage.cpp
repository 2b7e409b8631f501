/*
 * Stacks elements on a page by counting their lines, then draws header, body and footer on a grid
 * of equal line slots. Adding only keeps the count; positions are worked out when printing.
 */
#include "app/printing/PrintPage.h"

#include "app/printing/CPage.h"
#include "app/printing/HeaderFooterElement.h"

namespace printing {

bool PrintPage::addElement(std::unique_ptr<PrintElement>& element)
{
    if (getFreeLines() < element->getLineCount())
        return false;
    m_usedLines += element->getLineCount();
    m_elements.push_back(std::move(element));
    return true;
}

void PrintPage::placeOversize(std::unique_ptr<PrintElement> element)
{
    // Marks the page full, so no later element with lines fits here.
    m_usedLines = m_capacity;
    m_elements.push_back(std::move(element));
}

int PrintPage::elementSlot(int i) const
{
    // After elements of 3 and 2 lines, the third stands in slot 7.
    int slot = 2;
    for (int k = 0; k < i && k < elementCount(); ++k)
        slot += m_elements[static_cast<std::size_t>(k)]->getLineCount();
    return slot;
}

void PrintPage::printPage(CPage& page, int pageCount)
{
    if (m_elements.empty())
        return;
    // A capacity of 50 gives 55 slots, so an 11 inch page has lines of 0.2 inches.
    const double lineHeight = page.pageHeightInches() / slotCount();
    double y = 0.0;
    HeaderFooterElement(true, m_pageNumber, pageCount).draw(page, y, lineHeight);
    // An oversize element is cut at the footer band.
    page.clipTo(2 * lineHeight, 0.0, footerSlot() * lineHeight, page.pageWidthInches());
    for (int i = 0; i < elementCount(); ++i) {
        // Set afresh for each element, so its own changes to y do not shift the next one.
        y = elementSlot(i) * lineHeight;
        m_elements[static_cast<std::size_t>(i)]->draw(page, y, lineHeight);
    }
    // The footer lies below the clipped band, so the clip must go first.
    page.clearClip();
    y = page.pageHeightInches() - 2 * lineHeight;
    HeaderFooterElement(false, m_pageNumber, pageCount).draw(page, y, lineHeight);
}

} // namespace printing
