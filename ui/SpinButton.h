#pragma once
// "msctls_updown32": two arrow halves beside an edit. A press on the upper
// half steps +1, on the lower half -1; each step notifies UDN_DELTAPOS with
// the step as row and the position after it as col. It never takes the
// keyboard focus, so the edit beside it keeps it.
#include "ui/Window.h"

namespace ui {

constexpr int UDN_DELTAPOS = -722;

class SpinButton : public Window {
public:
    bool create(Window* parent, int id, const Rect& rect, Style style = WS_CHILD | WS_VISIBLE);
    void setRange(int lower, int upper);
    int getPos() const;
    void setPos(int pos);
};

} // namespace ui
