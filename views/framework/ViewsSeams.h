#pragma once
// The seams of this library (see base/Seams.h).
#include <functional>

#include "base/Seams.h"

namespace ui {
class Window;
}

const seams::Table& viewsSeams();

// What follows an editor's own write into an object of the description
// (the program refreshes the active document's tree).
std::function<void()>& objectWrittenHook();

// Shows the help page of a topic for a dialog's F1 and Help button (the
// program opens its help folder's page for it): the layer's own handler.
std::function<void(ui::Window* window, unsigned topic)>& helpTopicHook();
