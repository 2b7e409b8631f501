#pragma once
// One row of cells whose widths are fractions of the page; label cells
// first, indented, then value cells (code "W" runs to the right edge, "L"
// is drawn in the display font).
#include <vector>

#include "app/printing/NVElement.h"

namespace printing {

class TableRowElement : public NVElement {
public:
    TableRowElement(PrintNode* node, const CString& cellText, const CString& widthSpec, int level, bool headingStyle,
                    int angle, int lineCount, bool verticalRules, bool noIndent, const CString& cellCodes,
                    char separator);

    int getLineCount() const override { return lineCount; }
    void draw(CPage& page, double& y, double lineHeight) override;

    std::vector<CString> cells;
    std::vector<double> columnWidths;
    int lineCount = 1;
    bool verticalRules = false;
    bool headingStyle = false;
    bool noIndent = false;
    CString cellCodes;
    int labelColumns = 0;
};

} // namespace printing
