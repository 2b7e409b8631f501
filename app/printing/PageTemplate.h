#pragma once
// The page-setup sheet's page templates, registered once as child panes.
#include <string>
#include <utility>
#include <vector>

#include "ui/Dialog.h"

namespace printing {

inline void registerPageTemplate(int id, std::string captionUtf8, std::vector<ui::DialogItem> items)
{
    if (ui::findDialogTemplate(id))
        return;
    ui::DialogTemplate t;
    t.id = id;
    t.cx = 250;
    t.cy = 150;
    t.caption = std::move(captionUtf8);
    t.style = ui::WS_CHILD;
    t.items = std::move(items);
    ui::registerDialogTemplate(t);
}

} // namespace printing
