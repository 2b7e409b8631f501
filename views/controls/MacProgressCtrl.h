#pragma once
// A progress bar that paints itself as a shaded, raised bar whose colour can
// follow the position (a colour per threshold), with tick lines and a line
// at each threshold; the field-strength meter and the plain progress bars.
#include <vector>

#include "ui/Controls.h"

namespace ui {
class Dialog;
}

// The bar grows upwards instead of to the right.
constexpr ui::Style PBS_VERTICAL = 0x04;

class CMacProgressCtrl : public ui::ProgressBar {
public:
    CMacProgressCtrl();
    ~CMacProgressCtrl() override = default;

    bool create(ui::Window* parent, int id, const ui::Rect& rect, ui::Style style);
    // Takes over the template's bar of that id.
    bool subclass(ui::Dialog& dialog, int id);
    void setTickCount(int count) { m_tickCount = count; }
    // Thresholds go in ascending order: a position below one takes its colour.
    void addThreshold(int threshold, ui::Color color);

    static ui::Color lightenColor(ui::Color c, int n);
    static ui::Color darkenColor(ui::Color c, int n);

    ui::Color getBarColor() const { return m_barColor; }
    // How often the shades were worked out (at construction, then at each
    // change of the bar colour).
    int shadeComputations() const { return m_shadeComputations; }

    void onPaint(ui::Painter& painter) override;

private:
    struct Shades {
        ui::Color bar, light1, light2, light3, dark1, dark2, shadowDark, shadowMid, shadow;
    };
    void updateColor();
    void computeShades();
    void drawHorizontalBar(ui::Painter& p, const ui::Rect& r);
    void drawVerticalBar(ui::Painter& p, const ui::Rect& r);
    void drawTicksAndThresholds(ui::Painter& p, const ui::Rect& r, bool vertical);

    int m_tickCount = 0;
    ui::Color m_barColor{0, 0, 0, 255};
    Shades m_shades{};
    int m_shadeComputations = 0;
    std::vector<int> m_thresholds;
    std::vector<ui::Color> m_colors;
};
