#pragma once
// The up and down buttons beside an ordered list: an arrow that turns grey
// while the button is disabled.
#include "ui/Controls.h"

namespace ui {
class Dialog;
}

class MoveButton : public ui::Button {
public:
    static constexpr int kUpPictureId = 27868;
    static constexpr int kDownPictureId = 27869;
    static constexpr int kDownDisabledPictureId = 27872;
    static constexpr int kUpDisabledPictureId = 27873;

    // Takes over the template's button of that id.
    bool subclass(ui::Dialog& dialog, int id, bool up);
    // Enables the button and shows the picture that goes with it.
    void setActive(bool on);
    bool isActive() const { return m_active; }

private:
    bool m_up = true;
    bool m_active = true;
};
