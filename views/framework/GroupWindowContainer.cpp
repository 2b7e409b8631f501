#include "views/framework/GroupWindowContainer.h"

#include <algorithm>

#include "ui/Controls.h"
#include "views/framework/Res2ndGenView.h"

bool isInputWindow(const ui::Window* window)
{
    return dynamic_cast<const ui::Button*>(window) || dynamic_cast<const ui::Edit*>(window)
        || dynamic_cast<const ui::ComboBox*>(window);
}

void GroupWindowContainer::add(ui::Window* window)
{
    if (window)
        m_windows.push_back(window);
}

ui::Window* GroupWindowContainer::get(int i) const
{
    return i >= 0 && i < count() ? m_windows[static_cast<size_t>(i)] : nullptr;
}

void GroupWindowContainer::remove(ui::Window* window)
{
    const auto it = std::find(m_windows.begin(), m_windows.end(), window);
    if (it != m_windows.end())
        m_windows.erase(it);
}

void GroupWindowContainer::moveAllTo(Res2ndGenView& view, int dy)
{
    for (ui::Window* w : m_windows)
        if (w->hasWindow())
            view.shiftSubDialog(w, dy);
}

void GroupWindowContainer::showAll(bool show)
{
    for (ui::Window* w : m_windows)
        if (w->hasWindow())
            w->show(show);
}

void GroupWindowContainer::enableAll(bool enable, bool onlyInputs)
{
    for (ui::Window* w : m_windows)
        if (w->hasWindow() && (!onlyInputs || isInputWindow(w)))
            w->enable(enable);
}
