#pragma once
// Windows that a view moves, shows or enables together. The list does not
// own them; entries whose window is gone are skipped.
#include <vector>

#include "ui/Window.h"

class Res2ndGenView;

class GroupWindowContainer {
public:
    void add(ui::Window* window);
    ui::Window* get(int i) const;
    int count() const { return static_cast<int>(m_windows.size()); }
    void clear() { m_windows.clear(); }
    // The first entry equal to it.
    void remove(ui::Window* window);
    void moveAllTo(Res2ndGenView& view, int dy);
    void showAll(bool show);
    // With onlyInputs only buttons, edit boxes and combo boxes.
    void enableAll(bool enable, bool onlyInputs);

private:
    std::vector<ui::Window*> m_windows;
};

// Buttons, edit boxes and combo boxes.
bool isInputWindow(const ui::Window* window);
