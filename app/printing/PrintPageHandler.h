#pragma once
// The pages of one print-out, filled element by element with page breaks.
// Breaking always ends: an element that neither fits an empty page nor
// splits goes alone on a page of its own.
#include <memory>
#include <vector>

#include "app/printing/PrintPage.h"

namespace printing {

class PrintPageHandler {
public:
    virtual ~PrintPageHandler() = default;

    void setLinesPerPage(int n) { m_linesPerPage = n > 0 ? n : 1; }
    int getLinesPerPage() const { return m_linesPerPage; }

    void clear() { m_pages.clear(); }
    bool addElement(std::unique_ptr<PrintElement> element);
    void addPage(int number);
    // The next element starts a page unless the last one is still empty.
    void startNewPage();

    // With a positive percentage p: pages + pages / 100 x p, rounded.
    int getPageCount(int extraPercent) const;
    PrintPage* getPage(int index) const;

private:
    std::vector<std::unique_ptr<PrintPage>> m_pages;
    int m_linesPerPage = 10;
};

} // namespace printing
