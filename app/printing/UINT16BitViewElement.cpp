/*
 * Draws a node's name and, on the same line, one check box per character of its value string. The
 * label falls back to the node's own text, and y always ends 1.25 lines below its start.
 */
#include "app/printing/UINT16BitViewElement.h"

#include "app/printing/CPage.h"
#include "app/printing/NodeCell.h"
#include "app/printing/PrintNode.h"
#include "viewmodelcat/framework/NodeModel.h"

namespace printing {

void UINT16BitViewElement::draw(CPage& page, double& y, double lineHeight)
{
    NodeModel* model = nodeView ? nodeView->getModel() : nullptr;
    CString shown = label;
    if (shown.IsEmpty() && nodeView)
        shown = nodeView->printLabel().SpanExcluding("\t");
    const double start = y;
    drawCell(page, shown, y, style(), lineHeight, level, 0, {0.0, 0.5, 1, true, false});
    if (model) {
        std::uint64_t hidden = 0;
        for (int i = 0; i < model->getMaskElementCount(); ++i)
            hidden |= model->getFirstMaskBits(i);
        const std::string bits = model->getValueString().str();
        const PrintShape& shape = model->getPrintShape();
        const double w = page.pageWidthInches();
        double x = shape.columnWidth(0);
        y += lineHeight / 4;
        // The shift below is defined only up to bit 63. x advances for hidden bits too: with mask
        // bits 0x2, box 1 is left out and box 2 keeps its place.
        for (std::size_t i = 0; i < bits.size() && i < 64; ++i) {
            if (!(hidden & (std::uint64_t{1} << i)))
                page.printCheckBox("", bits[i] != '0', y, x * w, 7, 0, 1, 0, 0x600);
            x += shape.columnWidth(static_cast<int>(i) + 1);
        }
    }
    y = start + 1.25 * lineHeight;
}

} // namespace printing
