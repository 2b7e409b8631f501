/*
 * Draws what a PrintState describes on its device's painter, taking font, pen, brush and alignment
 * from the state's flags. Rectangles are converted from page units to device pixels before
 * drawing, and the space a text took is converted back and left in the state for the caller.
 * Measuring and printing share layout, so both report the same extents for the same state.
 */
#include "app/printing/CPrinter.h"

#include <algorithm>

#include "app/printing/BitmapFile.h"

namespace printing {
namespace {

ui::Font fontOf(const PrintState& s)
{
    ui::Font f;
    f.face = s.fontName;
    // Points to pixels, rounded to the nearest by adding half of 72: 11 points at 96 dpi are (1056
    // + 36) / 72 = 15. The floor of 1 below keeps tiny sizes from becoming 0.
    f.pixelSize = (s.pointSize * s.device->dpiY + 36) / 72;
    if (f.pixelSize < 1)
        f.pixelSize = 1;
    f.bold = (s.textFlags & TextBold) != 0;
    f.italic = (s.textFlags & TextItalic) != 0;
    f.underline = (s.textFlags & TextUnderline) != 0;
    f.strikeOut = (s.textFlags & TextStrikeOut) != 0;
    return f;
}

// Centring wins when the right flag is set too. A text without the single-line flag is wrapped at
// words.
unsigned alignOf(std::uint32_t flags)
{
    unsigned a = 0;
    if (flags & TextCentred)
        a |= static_cast<unsigned>(ui::TextAlign::Center);
    else if (flags & TextRight)
        a |= static_cast<unsigned>(ui::TextAlign::Right);
    if (flags & TextVCentred)
        a |= static_cast<unsigned>(ui::TextAlign::VCenter);
    if (flags & TextExpandTabs)
        a |= static_cast<unsigned>(ui::TextAlign::ExpandTabs);
    if (flags & TextNoClip)
        a |= static_cast<unsigned>(ui::TextAlign::NoClip);
    a |= (flags & TextSingleLine) ? static_cast<unsigned>(ui::TextAlign::SingleLine)
                                  : static_cast<unsigned>(ui::TextAlign::WordBreak);
    return a;
}

// Dash is tested before dot, so it wins when both bits are set. A box knows only these two; 0x10
// and 0x20 leave its outline solid.
ui::PenStyle lineStyleOf(std::uint32_t style, bool box)
{
    if (style & 2)
        return ui::PenStyle::Dash;
    if (style & 1)
        return ui::PenStyle::Dot;
    if (!box && (style & 0x10))
        return ui::PenStyle::DashDot;
    if (!box && (style & 0x20))
        return ui::PenStyle::DashDotDot;
    return ui::PenStyle::Solid;
}

const ui::Color kBlack{0, 0, 0, 255};

} // namespace

// The lowest of the four bits wins: a fill of 6 gives the 192 grey. With none of them set, hollow
// tells the caller to use no brush, and the white returned is not painted by the callers here.
ui::Color shadingColour(std::uint32_t fill, bool& hollow)
{
    hollow = false;
    if (fill & 1)
        return {128, 128, 128, 255};
    if (fill & 2)
        return {192, 192, 192, 255};
    if (fill & 4)
        return {64, 64, 64, 255};
    if (fill & 8)
        return kBlack;
    hollow = true;
    return {255, 255, 255, 255};
}

int CPrinter::layout(PrintState& s, bool draw)
{
    ui::Painter& p = *s.device->painter;
    const ui::Font font = fontOf(s);
    p.setFont(font);
    const unsigned align = alignOf(s.textFlags);
    ui::Rect r = s.device->toDevice({s.left, s.top, s.right, s.bottom});
    // Right and bottom both 0 mean that no size was given, so the text's own extent becomes the
    // rectangle.
    if (s.right == 0 && s.bottom == 0) {
        const ui::Size e = p.textExtent(s.text);
        r.right = r.left + e.cx;
        r.bottom = r.top + e.cy;
    }
    if (draw) {
        const bool boxed = (s.textFlags & TextBoxed) != 0;
        // White letters are for the 64 grey and black only. Bits 1 and 2 rule them out because
        // shadingColour picks their lighter greys first.
        const bool dark = (s.fillFlags & 0x0F) != 0 && !(s.fillFlags & 1) && !(s.fillFlags & 2);
        p.setTextColor(boxed && dark ? ui::Color{255, 255, 255, 255} : kBlack);
        if (boxed) {
            bool hollow;
            const ui::Color fill = shadingColour(s.fillFlags, hollow);
            p.setPen(kBlack, 1);
            if (hollow)
                p.setNoBrush();
            else
                p.setBrush(fill);
            p.drawRect(r);
        }
        // Turned text starts at the top left corner and uses neither the rectangle's size nor the
        // alignment.
        if (escapement != 0)
            p.drawRotatedText(r.topLeft(), s.text, escapement);
        else
            p.drawText(r, s.text, align);
        p.setTextColor(kBlack);
    }
    ui::Rect taken = p.textBounds(r, s.text, align);
    // Clipped text cannot take more than its rectangle. The inner max keeps the height from going
    // negative when the text starts below the rectangle's bottom.
    if (escapement == 0 && !(s.textFlags & TextNoClip)) {
        taken.right = std::min(taken.right, r.right);
        taken.bottom = std::min(taken.bottom, std::max(r.bottom, taken.top));
    }
    const ui::Rect units = s.device->toUnits(taken);
    s.lastRect = units;
    s.lastRight = units.right;
    s.lastHeight = units.height();
    // This and widestChar stay in device pixels, while the values above are in page units.
    s.textHeight = font.pixelSize;
    s.widestChar = p.textExtent("W").cx;
    return 0;
}

int CPrinter::measureText(PrintState& s, double spacing)
{
    // The state receives the extents; the return value is only the size times the spacing, so 10
    // points at 1.5 give 15.
    layout(s, false);
    return static_cast<int>(s.pointSize * spacing);
}

int CPrinter::printText(PrintState& s, double spacing)
{
    if (s.text.empty())
        return 2 * s.pointSize;
    layout(s, true);
    // The angle serves one printed text. measureText leaves it alone, so a text can be measured
    // first and then printed turned.
    escapement = 0;
    return static_cast<int>(s.pointSize * spacing);
}

void CPrinter::drawLine(PrintState& s, int penWidth)
{
    ui::Painter& p = *s.device->painter;
    const ui::Rect r = s.device->toDevice({s.left, s.top, s.right, s.bottom});
    p.setPen(kBlack, penWidth);
    p.setPenStyle(lineStyleOf(s.lineStyle, false));
    p.drawLine({r.left, r.top}, {r.right, r.bottom});
    // The painter outlives this call, so a dashed or dotted style would carry over into later
    // drawing.
    p.setPenStyle(ui::PenStyle::Solid);
}

void CPrinter::drawBox(PrintState& s, int penWidth)
{
    ui::Painter& p = *s.device->painter;
    const ui::Rect r = s.device->toDevice({s.left, s.top, s.right, s.bottom});
    bool hollow;
    const ui::Color fill = shadingColour(s.fillFlags, hollow);
    p.setPen(kBlack, penWidth);
    p.setPenStyle(lineStyleOf(s.lineStyle, true));
    if (hollow)
        p.setNoBrush();
    else
        p.setBrush(fill);
    const ui::Point corners[] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    p.drawPolygon(corners, 4);
    p.setNoBrush();
    p.setPenStyle(ui::PenStyle::Solid);
}

int CPrinter::printBitmap(PrintState& s)
{
    BitmapBlock block;
    if (!loadBitmapFile(s.text, block))
        return 0;
    const ui::Rect r = s.device->toDevice({s.left, s.top, s.right, s.bottom});
    s.device->painter->drawImage(r, block.toImage());
    return 1;
}

} // namespace printing
