/*
 * Reads the band's three texts once, on construction, and draws them on a common line across the
 * page, with the rule above a footer or below a header. draw moves y past the band for whatever
 * follows.
 */
#include "app/printing/HeaderFooterElement.h"

#include "app/printing/CPage.h"
#include "app/printing/PrintLook.h"

namespace printing {

HeaderFooterElement::HeaderFooterElement(bool isHeader, int pageNumber, int pageCount) : header(isHeader)
{
    line = readHeaderFooterLine(isHeader ? "H1" : "F1", pageNumber, pageCount, PrintLook::current().sources);
}

void HeaderFooterElement::draw(CPage& page, double& y, double /*lineHeight*/)
{
    const PrintLook& look = PrintLook::current();
    const double w = page.pageWidthInches();
    const auto rule = [&] { page.drawLine(y, 0.0, y, w, 1, 0); };
    if (!header) {
        rule();
        y += 0.02;
    }
    page.setFontName(look.fontName);
    page.print(y, 0.0, 0x40, look.fontSize, line.right);
    page.print(y, 0.0, 0x80, look.fontSize, line.centre);
    // Only the left section's result moves y, and never upwards.
    const double next = page.print(y, 0.0, 0x20, look.fontSize, line.left);
    if (next > y)
        y = next;
    if (header) {
        rule();
        y += 0.2;
    }
}

} // namespace printing
