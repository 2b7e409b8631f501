#pragma once
// The keyboard focus beyond what a window itself offers.
#include "ui/Window.h"

namespace ui {

// The focus in the window (or in one of its children) leaves its field and
// comes back at once, as when the user leaves the field and returns to it:
// what the field and its parents do on leaving it runs (each in its turn,
// as the messages come), and the focus is in the field again. Nothing when
// the focus is elsewhere.
void leaveAndReturn(Window& window);

} // namespace ui
