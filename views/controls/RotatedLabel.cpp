#include "views/controls/RotatedLabel.h"

#include "ui/Painter.h"

ui::Font RotatedLabel::headingFont()
{
    ui::Font f;
    f.face = "Arial";
    f.pointSize = 8;
    return f;
}

void RotatedLabel::onPaint(ui::Painter& p)
{
    const ui::Rect r = p.bounds();
    p.fillRect(r, ui::systemColor(ui::SystemColor::ButtonFace));
    const std::string text = getText();
    if (text.empty())
        return;
    // The layer draws upright text only: the text is drawn into a picture
    // and its dark pixels are set turned by a quarter.
    const ui::Size extent = [&] {
        ui::Image scratch = ui::Image::blank(1, 1, {0, 0, 0, 0});
        auto measure = ui::paintOn(scratch);
        measure->setFont(getFont());
        return measure->textExtent(text);
    }();
    if (extent.cx <= 0 || extent.cy <= 0)
        return;
    const ui::Color white = ui::Color::fromRgb(ui::RGB(255, 255, 255));
    ui::Image upright = ui::Image::blank(extent.cx, extent.cy, white);
    {
        auto draw = ui::paintOn(upright);
        draw->setFont(getFont());
        draw->setTextColor(ui::Color::fromRgb(ui::RGB(0, 0, 0)));
        draw->drawText(ui::Point{0, 0}, text);
    }
    const ui::Color ink = getMark() == 1 ? ui::Color::fromRgb(ui::RGB(250, 0, 0))
                                         : ui::systemColor(ui::SystemColor::WindowText);
    // Centred across, ending at the bottom edge.
    const int left = r.left + (r.width() - extent.cy) / 2;
    const int bottom = r.bottom - 2;
    for (int y = 0; y < extent.cy; ++y)
        for (int x = 0; x < extent.cx; ++x) {
            const std::uint32_t rgb = upright.pixel(x, y).toRgb();
            const int level = static_cast<int>((rgb & 0xFF) + (rgb >> 8 & 0xFF) + (rgb >> 16 & 0xFF));
            if (level > 3 * 160)
                continue;
            const ui::Point at{left + y, bottom - x};
            if (at.y < r.top)
                continue;
            p.fillRect(ui::Rect{at.x, at.y, at.x + 1, at.y + 1}, ink);
        }
}
