// The picture comparison of the GUI tests: what another machine's
// antialiasing changes passes; a text moved or gone does not.
#include <gtest/gtest.h>

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>
#include <vector>

#include "ui/qt/WindowImpl.h"
#include "ui/testing/UiTest.h"

namespace {

// A line of dialog text as the windows draw it; no text: the bare ground.
ui::Image textPicture(QPointF at, QFont::HintingPreference hinting = QFont::PreferVerticalHinting,
                      const char* text = "Meter 0123, Ident")
{
    // Height 40 and ground 240 matter beyond this function: the size check at the end of the test
    // uses a blank of the same grey that is one row taller.
    QImage image(180, 40, QImage::Format_ARGB32);
    image.fill(QColor(240, 240, 240));
    if (text) {
        QPainter p(&image);
        QFont font("MS Sans Serif", 8);
        font.setHintingPreference(hinting);
        p.setFont(font);
        p.setPen(Qt::black);
        // The point is the left end of the text's base line and takes fractions, so a shift of 0.5
        // changes the antialiasing.
        p.drawText(at, text);
    }
    return ui::detail::image(image);
}

// The picture's greys through another gamma: its antialiased edges darker
// (above 1) or lighter.
ui::Image withGamma(const ui::Image& picture, double gamma)
{
    // A deep copy, since the picture given is also the reference the cases are compared with.
    QImage image = ui::detail::qimage(picture).copy();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Red stands for the whole grey. Black and white stay put and what lies between moves:
            // with gamma 1.8, 128 becomes 74 and the ground's 240 becomes 229.
            const int v = static_cast<int>(std::lround(255 * std::pow(image.pixelColor(x, y).red() / 255.0, gamma)));
            image.setPixelColor(x, y, QColor(v, v, v));
        }
    return ui::detail::image(image);
}

TEST(PictureCompare, AntialiasingPassesAMovedOrMissingTextFails)
{
    const QPointF at(12, 24);
    const ui::Image reference = textPicture(at);
    struct Case {
        const char* name;
        ui::Image picture;
        bool passes;
    };
    // The failing shifts are two pixels because the comparison looks one pixel around each place.
    const std::vector<Case> cases = {
        {"the same", textPicture(at), true},
        {"half a pixel to the right", textPicture(at + QPointF(0.5, 0)), true},
        {"a third of a pixel to the left", textPicture(at - QPointF(0.33, 0)), true},
        {"without hinting", textPicture(at, QFont::PreferNoHinting), true},
        {"darker edges", withGamma(reference, 1.8), true},
        {"lighter edges", withGamma(reference, 0.55), true},
        {"two pixels to the right", textPicture(at + QPointF(2, 0)), false},
        {"two pixels down", textPicture(at + QPointF(0, 2)), false},
        {"missing", textPicture(at, QFont::PreferVerticalHinting, nullptr), false},
    };
    for (const Case& c : cases) {
        const int differing = ui::test::differingPixels(c.picture, reference);
        // The lower bound is needed: -1 for unequal sizes would otherwise count as few enough
        // differences.
        EXPECT_EQ(differing >= 0 && differing <= ui::test::kDifferingPixelsAllowed, c.passes)
            << c.name << ": " << differing << " pixels differ";
    }
    // Same ground, one row more: the size alone gives -1.
    EXPECT_EQ(ui::test::differingPixels(reference, ui::Image::blank(180, 41, {240, 240, 240, 255})), -1);
}

} // namespace
