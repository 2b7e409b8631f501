#pragma once
// One printed page: a header band of two lines, the body of `capacity`
// lines and a footer band of two, in capacity + 5 equal line slots.
#include <memory>
#include <vector>

#include "app/printing/PrintElement.h"

namespace printing {

class PrintPage {
public:
    PrintPage(int capacity, int pageNumber) : m_capacity(capacity), m_pageNumber(pageNumber) {}
    virtual ~PrintPage() = default;

    // Takes the element when its lines fit (element then null), else false.
    bool addElement(std::unique_ptr<PrintElement>& element);
    // An element that fits no page and does not split: alone on this
    // (empty) page, which it fills; what does not fit is clipped.
    void placeOversize(std::unique_ptr<PrintElement> element);

    int getFreeLines() const { return m_capacity - m_usedLines; }
    bool isEmpty() const { return m_elements.empty(); }
    int getPageNumber() const { return m_pageNumber; }
    int getCapacity() const { return m_capacity; }
    int elementCount() const { return static_cast<int>(m_elements.size()); }
    PrintElement* elementAt(int i) const { return m_elements[static_cast<std::size_t>(i)].get(); }

    // The line slots: header at 0, element i at 2 + the lines before it,
    // footer at capacity + 3.
    static int headerSlot() { return 0; }
    int elementSlot(int i) const;
    int footerSlot() const { return m_capacity + 3; }
    int slotCount() const { return m_capacity + 5; }

    // Header, elements and footer; nothing for a page without elements.
    virtual void printPage(CPage& page, int pageCount);

private:
    std::vector<std::unique_ptr<PrintElement>> m_elements;
    int m_usedLines = 0;
    int m_capacity;
    int m_pageNumber;
};

} // namespace printing
