/*
 * Paints small symbols with lines, polygons and text for ids that have no registered picture. The
 * id selects a helper and its variant; the helper makes a blank canvas, paints on it within an
 * inner scope and returns it. Enabled and greyed variants share their geometry and differ only in
 * ink, so a button does not shift when its state changes. No result is kept, so each call draws
 * again.
 */
#include "views/controls/ButtonPictures.h"

namespace {

using ui::Color;
using ui::Point;
using ui::Rect;

constexpr Color kLine{0, 0, 0};
constexpr Color kRed{220, 0, 0};
constexpr Color kBlue{0, 0, 200};
constexpr Color kGreyLine{128, 128, 128};
constexpr Color kGreyAccent{170, 170, 170};

// The colours for one state, chosen once so that the drawing code need not ask whether it is
// greyed.
struct Ink {
    Color line;
    Color red;
    Color blue;
};

// Red and blue turn into the same grey, so greyed cards differ only by their digit.
Ink inkOf(bool greyed)
{
    return greyed ? Ink{kGreyLine, kGreyAccent, kGreyAccent} : Ink{kLine, kRed, kBlue};
}

// A bold text centred in the rectangle.
void boldText(ui::Painter& p, const Rect& r, const char* text, int pointSize, Color color)
{
    // The font and text colour stay set on the painter afterwards.
    ui::Font f;
    f.pointSize = pointSize;
    f.bold = true;
    p.setFont(f);
    p.setTextColor(color);
    p.drawText(r, text, ui::TextAlign::Center | ui::TextAlign::VCenter | ui::TextAlign::SingleLine);
}

// The fourth zero is the alpha value: what is not painted stays transparent.
ui::Image canvas(int w, int h)
{
    return ui::Image::blank(w, h, {0, 0, 0, 0});
}

// 15 x 20 symbols on a vertical line through x = 7.
enum class Small { Line, CardOne, CardZero, Bridge, Dot, Funnel };

ui::Image drawSmall(Small kind, bool greyed)
{
    ui::Image image = canvas(15, 20);
    const Ink ink = inkOf(greyed);
    {
        // The inner scope ends the painter's life before the image is returned.
        auto p = ui::paintOn(image);
        p->setPen(ink.line);
        switch (kind) {
        case Small::Line:
            p->drawLine(Point{7, 0}, Point{7, 19});
            break;
        case Small::CardOne:
        case Small::CardZero: {
            // The white fill covers the inside of the card. It spans x = 2 to 12, which centres it
            // on x = 7.
            p->setBrush({255, 255, 255});
            p->drawRect(Rect::fromSize(2, 3, 11, 14));
            boldText(*p, Rect::fromSize(2, 3, 11, 14), kind == Small::CardOne ? "1" : "0", 8,
                     kind == Small::CardOne ? ink.red : ink.blue);
            break;
        }
        case Small::Bridge:
            // The horizontal line jumps the vertical one: not connected.
            p->drawLine(Point{7, 0}, Point{7, 19});
            // The line stops at x = 4 and goes on at x = 10; the three strokes below lift it to y
            // = 7 in between.
            p->drawLine(Point{0, 10}, Point{4, 10});
            p->drawLine(Point{10, 10}, Point{14, 10});
            p->setNoBrush();
            p->drawLine(Point{4, 10}, Point{5, 7});
            p->drawLine(Point{5, 7}, Point{9, 7});
            p->drawLine(Point{9, 7}, Point{10, 10});
            break;
        case Small::Dot:
            p->drawLine(Point{7, 0}, Point{7, 19});
            p->drawLine(Point{0, 10}, Point{14, 10});
            p->setPen(ink.red);
            p->setBrush(ink.red);
            // Seven pixels from (4, 7) put the centre at (7, 10), where the lines cross.
            p->drawEllipse(Rect::fromSize(4, 7, 7, 7));
            break;
        case Small::Funnel: {
            p->drawLine(Point{7, 0}, Point{7, 19});
            p->setPen(ink.red);
            p->setBrush(ink.red);
            // Ten wide at the top, narrowing to a spout two wide, symmetric about x = 7.
            const Point funnel[] = {{2, 5}, {12, 5}, {8, 11}, {8, 15}, {6, 15}, {6, 11}};
            p->drawPolygon(funnel, 6);
            break;
        }
        }
    }
    return image;
}

// 38 x 20 arrow lines along y = 10, with or without a switch.
enum class SwitchKind { None, Open, Closed };

// The label matters only together with a switch; without one, eopLabel has no effect.
ui::Image drawArrowLine(bool leftward, SwitchKind sw, bool eopLabel, bool greyed)
{
    ui::Image image = canvas(38, 20);
    const Ink ink = inkOf(greyed);
    {
        auto p = ui::paintOn(image);
        p->setPen(ink.line);
        p->setBrush(ink.line);
        const int y = 10;
        if (sw == SwitchKind::None) {
            p->drawLine(Point{1, y}, Point{36, y});
        } else {
            p->drawLine(Point{1, y}, Point{12, y});
            p->drawLine(Point{25, y}, Point{36, y});
            // A closed contact is red in either case. An open one takes the line colour when
            // labelled and blue when not.
            const Color contact = sw == SwitchKind::Closed ? ink.red : (eopLabel ? ink.line : ink.blue);
            p->setPen(contact);
            // Closed, the contact fills the gap from 12 to 25. Open, it rises to (24, 4), clear of
            // the right-hand piece.
            p->drawLine(Point{12, y}, sw == SwitchKind::Closed ? Point{25, y} : Point{24, y - 6});
            p->setPen(ink.line);
            if (eopLabel) {
                ui::Font f;
                f.pointSize = 5;
                p->setFont(f);
                p->setTextColor(ink.line);
                p->drawText(Rect::fromSize(15, 11, 20, 9), "EOP", ui::TextAlign::Left | ui::TextAlign::SingleLine);
            }
        }
        p->setPen(ink.line);
        // The tip lies on the outer edge and the base five pixels inwards: 0 and 5, or 37 and 32.
        // The brush set at the start fills the head.
        const int tip = leftward ? 0 : 37;
        const int base = leftward ? 5 : 32;
        const Point head[] = {{tip, y}, {base, y - 3}, {base, y + 3}};
        p->drawPolygon(head, 3);
    }
    return image;
}

// A line from above ends level with the rim of an open cup that holds a dot. It is drawn in black
// only, with no greyed variant.
ui::Image drawCup()
{
    ui::Image image = canvas(15, 20);
    {
        auto p = ui::paintOn(image);
        p->setPen(kLine);
        p->drawLine(Point{7, 0}, Point{7, 11});
        p->setNoBrush();
        p->drawLine(Point{3, 11}, Point{3, 16});
        p->drawLine(Point{3, 16}, Point{11, 16});
        p->drawLine(Point{11, 16}, Point{11, 11});
        p->setBrush(kLine);
        p->drawEllipse(Rect::fromSize(6, 12, 3, 3));
    }
    return image;
}

// Four 32 x 32 status symbols: empty, hourglass, failed, OK.
ui::Image drawStatusStrip()
{
    // Cell n starts at x = 32 * n. The first cell is left unpainted, which makes it the empty
    // symbol.
    ui::Image image = canvas(128, 32);
    {
        auto p = ui::paintOn(image);
        // Hourglass.
        p->setPen({60, 60, 60});
        p->setBrush({230, 200, 120});
        // Centred on x = 48, the middle of the second cell, with a waist two pixels wide.
        const Point glass[] = {{40, 4}, {56, 4}, {49, 16}, {56, 28}, {40, 28}, {47, 16}};
        p->drawPolygon(glass, 6);
        p->fillRect(Rect::fromSize(38, 2, 20, 3), {110, 70, 30});
        p->fillRect(Rect::fromSize(38, 27, 20, 3), {110, 70, 30});
        // Red circle with a white cross.
        p->setPen({160, 0, 0});
        p->setBrush({220, 30, 30});
        // 66 is 64 + 2: a circle of 28 leaves a margin of two pixels in its cell. The fourth cell
        // does the same from 98.
        p->drawEllipse(Rect::fromSize(66, 2, 28, 28));
        p->setPen({255, 255, 255}, 3);
        p->drawLine(Point{73, 9}, Point{87, 23});
        p->drawLine(Point{87, 9}, Point{73, 23});
        // Blue circle with OK.
        p->setPen({0, 40, 140});
        p->setBrush({30, 80, 200});
        p->drawEllipse(Rect::fromSize(98, 2, 28, 28));
        boldText(*p, Rect::fromSize(98, 2, 28, 28), "OK", 9, {255, 255, 255});
    }
    return image;
}

// 16 x 14: two chain links, joined or pulled apart.
ui::Image drawChain(bool joined)
{
    ui::Image image = canvas(16, 14);
    {
        auto p = ui::paintOn(image);
        p->setPen(kLine, 2);
        p->setNoBrush();
        // Joined, the links cover x = 1 to 8 and 7 to 14 and so overlap. Apart, the first ends at
        // 7 and the second begins at 10.
        const int gap = joined ? 0 : 3;
        p->drawEllipse(Rect::fromSize(1, 4, 8 - gap / 2, 6));
        p->drawEllipse(Rect::fromSize(7 + gap, 4, 8 - gap / 2, 6));
    }
    return image;
}

// 16 x 16: a filled arrow head pointing up or down, grey when disabled.
ui::Image drawMoveArrow(bool up, bool greyed)
{
    ui::Image image = canvas(16, 16);
    {
        auto p = ui::paintOn(image);
        const Color ink = greyed ? kGreyAccent : kLine;
        p->setPen(ink);
        p->setBrush(ink);
        // Up puts the tip at y = 3 and the base at y = 12; down swaps the two.
        const Point head[] = {{8, up ? 3 : 12}, {14, up ? 12 : 3}, {2, up ? 12 : 3}};
        p->drawPolygon(head, 3);
    }
    return image;
}

} // namespace

// The ids follow no rule that could be computed, so each state of a symbol needs its own entry
// here.
ui::Image buttonPicture(int id)
{
    ui::Image registered = ui::Image::fromResource(id);
    if (!registered.isEmpty())
        return registered;
    switch (id) {
    case 25084: return drawSmall(Small::Line, false);
    case 25086: return drawSmall(Small::CardOne, false);
    case 25087: return drawSmall(Small::CardZero, false);
    case 25082: return drawSmall(Small::Bridge, false);
    case 25080: return drawSmall(Small::Dot, false);
    case 25073: return drawSmall(Small::Funnel, false);
    case 25062: return drawSmall(Small::Line, true);
    case 25061: return drawSmall(Small::Funnel, true);
    case 25060: return drawSmall(Small::CardOne, true);
    case 25059: return drawSmall(Small::CardZero, true);
    case 25064: return drawSmall(Small::Bridge, true);
    case 25065: return drawSmall(Small::Dot, true);
    // In the switch pictures the label goes with the arrow to the left; those to the right have
    // none.
    case 25067: return drawArrowLine(true, SwitchKind::Open, true, false);
    case 25069: return drawArrowLine(true, SwitchKind::Closed, true, false);
    case 25071: return drawArrowLine(true, SwitchKind::Open, true, true);
    case 25077: return drawArrowLine(true, SwitchKind::Closed, true, true);
    case 25078: return drawArrowLine(false, SwitchKind::Open, false, false);
    case 25083: return drawArrowLine(false, SwitchKind::Closed, false, false);
    case 25089: return drawArrowLine(false, SwitchKind::Open, false, true);
    case 25091: return drawArrowLine(false, SwitchKind::Closed, false, true);
    case 25108: return drawArrowLine(false, SwitchKind::None, false, false);
    case 25111: return drawArrowLine(false, SwitchKind::None, false, true);
    case 25116: return drawArrowLine(true, SwitchKind::None, false, false);
    case 25114: return drawArrowLine(true, SwitchKind::None, false, true);
    case 25075: return drawCup();
    case 25228: return drawChain(false);
    case 25229: return drawChain(true);
    case 25591: return drawStatusStrip();
    case 27868: return drawMoveArrow(true, false);
    case 27869: return drawMoveArrow(false, false);
    // The greyed pair runs down, then up, the reverse of the enabled pair above.
    case 27872: return drawMoveArrow(false, true);
    case 27873: return drawMoveArrow(true, true);
    default: return {};
    }
}
