#pragma once
// An edit that tells its owner when the user leaves it and, where asked,
// when its text changes, whichever window it stands in (a view's edit often
// stands in the pane, whose notifications the view never sees). The leave
// is told once the focus change is over, so that what the owner does then
// never opens a window inside it; an edit deleted meanwhile tells nothing.
#include <functional>
#include <memory>
#include <utility>

#include "ui/Controls.h"
#include "ui/GuiThread.h"

template <class Edit>
class LeavingEdit : public Edit {
public:
    explicit LeavingEdit(std::function<void()> left, std::function<void()> changed = {})
        : m_left(std::move(left)), m_changed(std::move(changed))
    {
    }
    ~LeavingEdit() override { *m_alive = false; }

    void onFocus(bool gained) override
    {
        Edit::onFocus(gained);
        if (gained || !m_left)
            return;
        auto tell = [alive = m_alive, left = m_left] {
            if (*alive)
                left();
        };
        if (!ui::GuiThread::post(tell))
            tell();
    }

    bool onReflect(const ui::Notification& n) override
    {
        const bool taken = Edit::onReflect(n);
        if (n.code == ui::EN_CHANGE && m_changed)
            m_changed();
        return taken;
    }

private:
    std::function<void()> m_left;
    std::function<void()> m_changed;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
