#include "app/shell/TreePictures.h"

#include "ui/Painter.h"

namespace tree_pictures {
namespace {

const ui::Color kOutline{60, 60, 60};
const ui::Color kStateColors[4] = {{150, 150, 150}, {0, 160, 0}, {30, 90, 220}, {230, 140, 0}};
const ui::Color kMark{210, 0, 0};

// Strip 0: the meter (index 8, the root) and services; strip 1: a leaf
// page; strip 2: a folder.
void drawShape(ui::Painter& p, int strip, int index, int x)
{
    p.setPen(kOutline);
    if (strip == 0 && index == 8) {
        p.setBrush({235, 235, 225});
        p.drawRect(ui::Rect::fromSize(x + 1, 1, 13, 13));
        p.fillRect(ui::Rect::fromSize(x + 3, 3, 9, 4), {120, 170, 120});
    } else if (strip == 0) {
        p.setBrush({200, 200, 210});
        p.drawEllipse(ui::Rect::fromSize(x + 2, 2, 11, 11));
        p.fillRect(ui::Rect::fromSize(x + 6, 6, 3, 3), kOutline);
    } else if (strip == 1) {
        p.setBrush({255, 255, 250});
        p.drawRect(ui::Rect::fromSize(x + 3, 1, 10, 13));
        p.drawLine({x + 5, 5}, {x + 10, 5});
        p.drawLine({x + 5, 8}, {x + 10, 8});
    } else {
        p.setBrush({240, 210, 110});
        p.drawRect(ui::Rect::fromSize(x + 1, 4, 13, 9));
        p.fillRect(ui::Rect::fromSize(x + 2, 2, 5, 2), {240, 210, 110});
    }
}

void drawMarks(ui::Painter& p, int index, int x)
{
    const int state = index % 4;
    const int change = (index / 4) % 5;
    p.fillRect(ui::Rect::fromSize(x + 11, 0, 5, 5), kStateColors[state]);
    if (change == 1) {
        p.fillRect(ui::Rect::fromSize(x, 13, 9, 3), kMark);
    } else if (change == 2) {
        p.setPen(kMark, 2);
        p.drawLine({x + 1, 10}, {x + 6, 15});
        p.drawLine({x + 6, 10}, {x + 1, 15});
    }
}

ui::Image drawStrip(int strip)
{
    // White stands for transparent in the strips.
    ui::Image image = ui::Image::blank(kSize * kPerStrip, kSize, {255, 255, 255});
    auto p = ui::paintOn(image);
    for (int i = 0; i < kPerStrip; ++i) {
        drawShape(*p, strip, i, i * kSize);
        drawMarks(*p, i, i * kSize);
    }
    return image;
}

} // namespace

void registerMissing()
{
    for (int s = 0; s < kStripCount; ++s)
        if (ui::Image::fromResource(kFirstStrip + s).isEmpty())
            ui::registerImage(kFirstStrip + s, drawStrip(s));
}

} // namespace tree_pictures
