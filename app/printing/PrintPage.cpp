#include "app/printing/PrintPage.h"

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
    m_usedLines = m_capacity;
    m_elements.push_back(std::move(element));
}

int PrintPage::elementSlot(int i) const
{
    int slot = 2;
    for (int k = 0; k < i && k < elementCount(); ++k)
        slot += m_elements[static_cast<std::size_t>(k)]->getLineCount();
    return slot;
}

} // namespace printing
