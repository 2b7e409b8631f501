/*
 * Paints a progress bar as a shaded, rounded-looking tube, with tick marks and threshold lines
 * over it. Each paint first picks the bar colour from the position and the thresholds, and works
 * out the shades anew when that colour changed. It then fills the background, fills the bar with
 * the lightest shade, draws the darker edges over that and puts the marks on top, so the order of
 * these steps decides what stays visible. The drawing methods share m_shades and leave out the end
 * point of their lines.
 */
#include "views/controls/MacProgressCtrl.h"

#include <cmath>

#include "ui/Dialog.h"
#include "ui/Painter.h"

namespace {

using ui::Point;

// Lines as the program drew them: the end point is left out.
void lineTo(ui::Painter& p, Point from, Point to)
{
    if (from == to)
        return;
    // One pixel back along the line: from x 2 to x 10 the last pixel drawn is 9. This is exact for
    // level and upright lines, the kind drawn here.
    const int dx = (to.x > from.x) - (to.x < from.x);
    const int dy = (to.y > from.y) - (to.y < from.y);
    p.drawLine(from, {to.x - dx, to.y - dy});
}

void polyline(ui::Painter& p, std::initializer_list<Point> points)
{
    const Point* prev = nullptr;
    for (const Point& pt : points) {
        // Each corner is left out by the line that ends there and drawn by the one that starts
        // there; the very last point stays undrawn.
        if (prev)
            lineTo(p, *prev, pt);
        prev = &pt;
    }
}

void pixel(ui::Painter& p, ui::Color c, int x, int y)
{
    p.fillRect({x, y, x + 1, y + 1}, c);
}

std::uint8_t lighten(std::uint8_t x, int n)
{
    // A channel that would overflow keeps its value instead of stopping at 255: with 51 added, 200
    // becomes 251 but 220 stays 220. darken treats values below the step likewise.
    return x + n < 256 ? static_cast<std::uint8_t>(x + n) : x;
}

std::uint8_t darken(std::uint8_t x, int n)
{
    return x >= n ? static_cast<std::uint8_t>(x - n) : x;
}

std::uint8_t midway(std::uint8_t from, std::uint8_t to)
{
    // Halving rounds towards minus infinity.
    const int d = static_cast<int>(to) - static_cast<int>(from);
    // From 160 to 109 the difference is -51, its half rounds down to -26, and the result is 134.
    return static_cast<std::uint8_t>(from + static_cast<int>(std::floor(d / 2.0)));
}

} // namespace

CMacProgressCtrl::CMacProgressCtrl()
{
    // The shades exist before the first paint, so that a first bar colour
    // equal to the initial one (black) still paints shaded.
    computeShades();
}

bool CMacProgressCtrl::create(ui::Window* parent, int id, const ui::Rect& rect, ui::Style style)
{
    if (!ui::ProgressBar::create(parent, id, rect, style))
        return false;
    setPaintMode(ui::PaintMode::Replace);
    return true;
}

bool CMacProgressCtrl::subclass(ui::Dialog& dialog, int id)
{
    if (!dialog.subclassItem(id, *this))
        return false;
    setPaintMode(ui::PaintMode::Replace);
    return true;
}

void CMacProgressCtrl::addThreshold(int threshold, ui::Color color)
{
    // Both lists grow together, so an index fits either. Thresholds have to be added in rising
    // order, because updateColor takes the first one above the position.
    m_thresholds.push_back(threshold);
    m_colors.push_back(color);
}

ui::Color CMacProgressCtrl::lightenColor(ui::Color c, int n)
{
    return {lighten(c.r, n), lighten(c.g, n), lighten(c.b, n), 255};
}

ui::Color CMacProgressCtrl::darkenColor(ui::Color c, int n)
{
    return {darken(c.r, n), darken(c.g, n), darken(c.b, n), 255};
}

void CMacProgressCtrl::computeShades()
{
    Shades& s = m_shades;
    s.bar = m_barColor;
    // Each step builds on the one before: a channel of 100 gives 151, 202 and 253 for the light
    // shades, 49 and again 49 for the dark ones.
    s.light1 = lightenColor(s.bar, 51);
    s.light2 = lightenColor(s.light1, 51);
    s.light3 = lightenColor(s.light2, 51);
    s.dark1 = darkenColor(s.bar, 51);
    s.dark2 = darkenColor(s.dark1, 51);
    s.shadowDark = ui::systemColor(ui::SystemColor::ButtonShadow);
    s.shadowDark = darkenColor(s.shadowDark, 51); // the darker of the two 3-D shadows
    s.shadow = ui::systemColor(ui::SystemColor::ButtonShadow);
    s.shadowMid = {midway(s.shadow.r, s.shadowDark.r), midway(s.shadow.g, s.shadowDark.g),
                   midway(s.shadow.b, s.shadowDark.b), 255};
    ++m_shadeComputations;
}

void CMacProgressCtrl::updateColor()
{
    ui::Color chosen = ui::systemColor(ui::SystemColor::Highlight);
    if (!m_thresholds.empty()) {
        const int pos = getPos();
        // The last colour also serves positions at or beyond the last threshold. With 50 and 80,
        // position 30 gets the first colour, 50 the second, and 90 the second as well.
        chosen = m_colors.back();
        for (size_t i = 0; i < m_thresholds.size(); ++i)
            if (pos < m_thresholds[i]) {
                chosen = m_colors[i];
                break;
            }
    }
    // Made opaque before comparing, so that a difference in alpha alone does not cause new shades.
    chosen.a = 255;
    if (!(chosen == m_barColor)) {
        m_barColor = chosen;
        computeShades();
    }
}

void CMacProgressCtrl::onPaint(ui::Painter& p)
{
    updateColor();
    const ui::Rect client = p.bounds();
    p.fillRect(client, ui::systemColor(ui::SystemColor::ButtonFace));
    int lower = 0;
    int upper = 0;
    getRange(lower, upper);
    const int pos = getPos();
    const bool vertical = (getStyle() & PBS_VERTICAL) != 0;
    const int span = upper - lower;
    ui::Rect bar = client;
    // The bar's end is cut down to a whole pixel: range 0 to 200, position 50 and width 400 give
    // 100 pixels. A vertical bar grows up from the bottom. An empty range would divide by zero, so
    // it gives an empty bar.
    if (span != 0) {
        if (vertical)
            bar.top = client.bottom - static_cast<int>(static_cast<float>(pos - lower) * client.height() / span);
        else
            bar.right = client.left + static_cast<int>(static_cast<float>(pos - lower) * client.width() / span);
    } else if (vertical) {
        bar.top = bar.bottom;
    } else {
        bar.right = bar.left;
    }
    if (!bar.isEmpty())
        p.fillRect(bar, m_shades.light3);
    if (vertical)
        drawVerticalBar(p, bar);
    else
        drawHorizontalBar(p, bar);
    drawTicksAndThresholds(p, client, vertical);
}

void CMacProgressCtrl::drawHorizontalBar(ui::Painter& p, const ui::Rect& r)
{
    const int l = r.left, t = r.top, rt = r.right, b = r.bottom;
    if (l == rt)
        return;
    // From the top edge inward the rows run dark1, bar, light1, light2, and from the bottom edge
    // dark2, dark1, bar, light1, light2. The light3 fill left between them forms the highlight.
    const Shades& s = m_shades;
    p.setPen(s.light1);
    lineTo(p, {l + 2, b - 4}, {rt - 2, b - 4});
    lineTo(p, {l + 2, t + 2}, {rt - 2, t + 2});
    pixel(p, s.light1, l + 1, b - 3);
    pixel(p, s.light1, l + 1, t + 1);
    p.setPen(s.light2);
    polyline(p, {{l + 2, b - 5}, {rt - 3, b - 5}, {rt - 3, t + 3}, {l + 1, t + 3}});
    pixel(p, s.light2, l + 1, b - 4);
    pixel(p, s.light2, l + 1, t + 2);
    p.setPen(s.bar);
    polyline(p, {{l, b - 1}, {l, t}, {l + 2, t}});
    lineTo(p, {l + 2, b - 3}, {rt - 2, b - 3});
    lineTo(p, {l + 2, t + 1}, {rt - 1, t + 1});
    pixel(p, s.bar, l + 1, b - 2);
    p.setPen(s.dark1);
    polyline(p, {{l + 2, b - 2}, {rt - 2, b - 2}, {rt - 2, t + 1}});
    lineTo(p, {l + 2, t}, {rt, t});
    pixel(p, s.dark1, l + 1, b - 1);
    p.setPen(s.dark2);
    polyline(p, {{l + 2, b - 1}, {rt - 1, b - 1}, {rt - 1, t}});
    // The right edge is exclusive, so these two columns lie just past the bar as its shadow, and
    // outside the client once the bar fills it.
    p.setPen(s.shadowMid);
    lineTo(p, {rt, t}, {rt, b});
    p.setPen(s.shadow);
    lineTo(p, {rt + 1, t}, {rt + 1, b});
}

void CMacProgressCtrl::drawVerticalBar(ui::Painter& p, const ui::Rect& r)
{
    const int l = r.left, t = r.top, rt = r.right, b = r.bottom;
    if (t == b)
        return;
    const Shades& s = m_shades;
    // Too short for the shading below, so it becomes a plain outlined box.
    if (b - t < 4) {
        p.setBrush(s.bar);
        p.setPen(s.dark1);
        p.drawRect({l, t, rt, b});
        return;
    }
    p.setPen(s.bar);
    polyline(p, {{l, t + 1}, {l, t}, {rt, t}});
    lineTo(p, {l + 1, b - 2}, {l + 1, t + 1});
    lineTo(p, {rt - 3, b - 3}, {rt - 3, t + 1});
    pixel(p, s.bar, rt - 2, t + 1);
    p.setPen(s.light1);
    lineTo(p, {l + 2, b - 3}, {l + 2, t + 1});
    lineTo(p, {rt - 4, b - 3}, {rt - 4, t + 1});
    // The columns stop at t + 2; in the row above, each shade moves one pixel outward, which
    // rounds the upper end.
    pixel(p, s.light1, l + 1, t + 1);
    pixel(p, s.light1, rt - 3, t + 1);
    p.setPen(s.light2);
    lineTo(p, {l + 3, b - 3}, {l + 3, t + 1});
    lineTo(p, {rt - 5, b - 3}, {rt - 5, t + 1});
    pixel(p, s.light2, l + 2, t + 1);
    pixel(p, s.light2, rt - 4, t + 1);
    p.setPen(s.dark1);
    lineTo(p, {l, b - 1}, {l, t + 1});
    polyline(p, {{l + 2, b - 2}, {rt - 2, b - 2}, {rt - 2, t + 1}});
    pixel(p, s.dark1, rt - 1, t + 1);
    p.setPen(s.dark2);
    polyline(p, {{l + 1, b - 1}, {rt - 1, b - 1}, {rt - 1, t + 1}});
}

void CMacProgressCtrl::drawTicksAndThresholds(ui::Painter& p, const ui::Rect& r, bool vertical)
{
    int lower = 0;
    int upper = 0;
    getRange(lower, upper);
    const int w = r.width();
    const int h = r.height();
    const int span = upper - lower;
    p.setPen(m_shades.shadow);
    for (int i = 1; i <= m_tickCount; ++i) {
        if (vertical) {
            // The ticks cut the length into one part more than there are ticks: three on 200
            // pixels stand at 50, 100 and 150. Positions here are cut down, those of a horizontal
            // bar rounded.
            const int y = r.top + static_cast<int>(i * h / (m_tickCount + 1));
            lineTo(p, {r.left + w / 2, y}, {r.right, y});
        } else {
            const int x = r.left + static_cast<int>(static_cast<double>(i) * w / (m_tickCount + 1) + 0.5);
            lineTo(p, {x, r.top + h / 2}, {x, r.bottom});
        }
    }
    // Ticks need no range, but threshold positions divide by it.
    if (span == 0)
        return;
    p.setPen(m_shades.shadowDark);
    for (int v : m_thresholds) {
        if (vertical) {
            // Measured from the bottom, as the bar is, but rounded where the bar's end is cut: for
            // 2 in a range of 0 to 3 on 100 pixels, the line lies 67 up and the bar ends at 66.
            const int y = r.bottom - static_cast<int>(static_cast<float>((v - lower) * h) / span + 0.5f);
            lineTo(p, {r.left, y}, {r.right, y});
        } else {
            const int x = static_cast<int>(static_cast<float>(v - lower) * w / span + 0.5f);
            lineTo(p, {x, r.top}, {x, r.bottom});
        }
    }
}
