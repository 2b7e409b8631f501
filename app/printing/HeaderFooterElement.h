#pragma once
// The header or the footer band of a page: the three sections of "H1" or
// "F1", drawn as text, and the rule between band and body.
#include "app/printing/PrintElement.h"
#include "app/printing/PrintSettings.h"

namespace printing {

class HeaderFooterElement : public PrintElement {
public:
    HeaderFooterElement(bool header, int pageNumber, int pageCount);

    int getLineCount() const override { return 2; }
    void draw(CPage& page, double& y, double lineHeight) override;

    HeaderFooterLine line;
    bool header;
};

} // namespace printing
