#include "app/shell/ToolWindowPlacement.h"

#include "ui/Application.h"

void ToolWindowPlacement::startAtMainWindow()
{
    if (ui::Window* main = ui::Application::mainWindow()) {
        const ui::Point corner = main->clientToScreen({0, 0});
        m_restorePosition = ui::Rect{corner.x, corner.y, corner.x + 100, corner.y + 100};
    }
}

void ToolWindowPlacement::show(ui::Window& window, bool visible)
{
    if (m_requestedVisible && visible) {
        window.activate();
        return;
    }
    m_requestedVisible = visible;
    if (visible == m_visible)
        return;
    if (visible) {
        window.setPosition({m_restorePosition.left, m_restorePosition.top});
        window.show(true);
        window.activate();
    } else {
        m_restorePosition = window.getRect();
        window.show(false);
    }
    m_visible = visible;
}

void ToolWindowPlacement::closed(ui::Window& window)
{
    m_requestedVisible = false;
    if (m_visible) {
        m_restorePosition = window.getRect();
        window.show(false);
        m_visible = false;
    }
}
