/*
 * Turns a node's model into text flags and a cell's span into a rectangle in inches, which goes to
 * the page's rotated text call. Font and indent come from the current PrintLook, so that must be
 * set before drawing.
 */
#include "app/printing/NodeCell.h"

#include "app/printing/CPage.h"
#include "app/printing/PrintLook.h"
#include "viewmodelcat/framework/NodeModel.h"

namespace printing {

std::uint32_t nodeTextStyle(const NodeModel* model)
{
    // Without a model the plain style stays. The branches below replace the whole value, so bold
    // is added after them.
    std::uint32_t style = 0x220;
    if (model) {
        const CachedFlags& flags = model->getCachedFlags();
        bool forcedValue = false;
        if (model->getForcedState(forcedValue))
            style = forcedValue ? 0x222 : 0x220;
        else if (!flags.visible)
            style = 0x28;
        else if (!flags.readWrite)
            style = 0x222;
        if (model->childCount() > 0)
            style |= TextBold;
    }
    return style;
}

// Clears TextRight and bit 0x20 before centring, so that right alignment and centring are not both
// set.
std::uint32_t headingStyle(std::uint32_t style) { return (style & ~0x60u) | TextCentred; }

void drawCell(CPage& page, const CString& text, double y, std::uint32_t style, double lineHeight, int level,
              int angle, const CellSpan& span)
{
    const PrintLook& look = PrintLook::current();
    page.setFontName(span.displayFont ? look.displayFontName : look.fontName);
    // At font size 9 one level is 0.135 inches, so level 2 starts at 0.27.
    const double step = 0.015 * look.fontSize;
    double indent = step * level;
    if (span.xStart >= 1.0)
        indent += step * static_cast<int>(span.xStart);
    int size = look.fontSize;
    if (angle != 0) {
        size = static_cast<int>(0.7 * look.fontSize);
        style |= TextNoClip;
    }
    // For these angles the text starts at the cell's last line: with three lines, top is y plus
    // two line heights.
    const double top = (angle >= 1 && angle <= 1799) ? y + (span.lines - 1) * lineHeight : y;
    const double bottom = y + span.lines * lineHeight;
    const double w = page.pageWidthInches();
    double left, right;
    if (span.noIndent && span.xStart > 0.0 && span.xStart < 1.0) {
        left = w * span.xStart;
        right = w * span.xEnd - kCellGap;
    } else if (span.noIndent) {
        // Even with noIndent, a cell starting at 0 keeps the level's indent; only its right end is
        // measured on the full page width.
        left = indent;
        right = w * span.xEnd - kCellGap;
    } else {
        const double x0 = span.xStart >= 1.0 ? 0.0 : span.xStart;
        // Fractions apply to the width right of the indent: page width 7, indent 1 and xStart 0.5
        // give left 4.
        left = indent + (w - indent) * x0;
        right = indent + (w - indent) * span.xEnd - kCellGap;
    }
    page.printRotated(top, left, bottom, right, style, size, text, angle);
}

} // namespace printing
