/*
 * Prints texts one below another inside a rectangle of a page, borrowing the page's drawing state
 * for each text and putting it back afterwards. init sets the page and the start row; without a
 * page, printText and drawBorder do nothing.
 */
#include "app/printing/CPrintRegion.h"

#include <algorithm>

#include "app/printing/CPage.h"

namespace printing {

bool CPrintRegion::init(CPage* p, int t, int l, int r, int b)
{
    if (!p || t < 0 || l < 0 || r > p->state().pageWidthUnits || b > p->state().pageHeightUnits)
        return false;
    page = p;
    top = t;
    left = l;
    right = std::min(r, p->state().right);
    bottom = std::min(b, p->state().bottom);
    innerLeft = left + 1;
    nextRow = top + 1;
    return true;
}

void CPrintRegion::printText(const std::string& utf8, int pointSize, unsigned flags, unsigned fill)
{
    if (!page)
        return;
    page->saveState();
    PrintState& s = page->drawState();
    // Each text goes below the one before it in the region.
    s.top = nextRow;
    s.left = innerLeft;
    s.right = right;
    s.bottom = bottom;
    s.text = utf8;
    if (pointSize > 0)
        s.pointSize = pointSize;
    s.textFlags = flags;
    s.fillFlags = fill;
    if (flags & TextBoxed) {
        page->printer().measureText(s, 1.0);
        s.bottom = std::min(bottom, s.lastRect.bottom);
    } else {
        // An unboxed text gets room for two lines: 12 points make 24/72, a third of an inch.
        s.bottom = std::min(bottom, s.top + page->toUnits(2.0 * s.pointSize / 72.0, CPage::Vertical));
    }
    page->printer().printText(s, 1.0);
    // Taken before restoreState, because s refers to the page's own state.
    const int below = s.bottom + 1;
    page->restoreState();
    nextRow = below;
}

void CPrintRegion::drawBorder()
{
    if (page)
        page->drawBox(top, left, bottom, right, 1);
}

} // namespace printing
