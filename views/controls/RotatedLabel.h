#pragma once
// A caption turned by 90 degrees, read from the bottom up, standing at the
// bottom of its rectangle: the column headings above rows of narrow
// controls. Red while marked, as the upright caption.
#include "views/controls/OwnerDrawnButtons.h"

class RotatedLabel : public VerticalButton {
public:
    void onPaint(ui::Painter& painter) override;

    // The font of the headings: 11 pixels high, medium weight.
    static ui::Font headingFont();
    // The height a column of headings needs for its widest text.
    static int heightFor(int widestText) { return static_cast<int>(widestText * 0.7857142857142857 + 15); }
};
