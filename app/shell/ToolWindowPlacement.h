#pragma once
// The visibility and the place of a single-instance tool window that is
// hidden, not destroyed, when closed: shown again at the place where it was
// closed; a repeated request to show only brings it to the front.
#include "ui/Window.h"

// The single instance of a tool window: an existing one takes the text
// (take), else one is made when asked (make) and created modeless; one that
// cannot be created is deleted (destroy) and the answer is null.
template <class Dialog, class Take, class Make, class Destroy>
Dialog* takeOrMakeToolWindow(Dialog* instance, bool create, Take take, Make make, Destroy destroy)
{
    if (instance) {
        take(*instance);
        return instance;
    }
    if (!create)
        return nullptr;
    Dialog* made = make();
    if (!made->createModeless()) {
        destroy(made);
        return nullptr;
    }
    return made;
}

class ToolWindowPlacement {
public:
    // At the top-left corner of the main window's client area (screen).
    void startAtMainWindow();
    // Shows, hides or activates the window; answers whether it is shown.
    void show(ui::Window& window, bool visible);
    // Before hiding by the window's own close: keeps the place.
    void closed(ui::Window& window);
    bool isVisible() const { return m_visible; }
    bool isRequestedVisible() const { return m_requestedVisible; }
    ui::Rect getRestorePosition() const { return m_restorePosition; }

private:
    bool m_visible = false;
    bool m_requestedVisible = false;
    ui::Rect m_restorePosition{0, 0, 100, 100};
};
