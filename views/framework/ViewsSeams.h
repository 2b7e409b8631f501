#pragma once
// The seams of this library (see base/Seams.h).
#include <functional>

#include "base/Seams.h"

namespace ui {
class PropertySheet;
class Window;
}

const seams::Table& viewsSeams();

// What follows an editor's own write into an object of the description
// (the program refreshes the active document's tree).
std::function<void()>& objectWrittenHook();

// Shows the help page of a topic for a dialog's Help button (the program
// opens its help folder's page for it).
std::function<void(ui::Window* window, unsigned topic)>& helpTopicHook();

// Help on the active page of a sheet: its template's topic, numbered as the
// class library numbers a dialog's.
constexpr unsigned kHelpResourceBase = 0x20000;
void showActivePageHelp(ui::PropertySheet& sheet);
