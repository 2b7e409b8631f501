#pragma once
// What the views and their editors ask of their checked inputs: a status
// edit is switched to read-only (it stays readable with its frame), a
// status combo box through its own rule, any other control as a window.
namespace ui {
class Window;
}

void enableInput(ui::Window* control, bool on);
// False only for a status edit or status combo box that holds invalid input.
bool isControlInputValid(const ui::Window* control);
