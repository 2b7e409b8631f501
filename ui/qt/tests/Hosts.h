#pragma once
// A dialog that records the notifications reaching it, for the tests of the
// controls placed on it.
#include <gtest/gtest.h>

#include <vector>

#include "ui/Dialog.h"

class NotifyHost : public ui::Dialog {
public:
    explicit NotifyHost(int templateId = 0) : ui::Dialog(templateId) {}

    // A blank modeless window of that size in dialog units, shown.
    void open(int cx, int cy)
    {
        ui::DialogTemplate t;
        t.cx = cx;
        t.cy = cy;
        ASSERT_TRUE(createFromTemplate(t, false));
        show();
    }

    bool onNotify(const ui::Notification& n) override
    {
        seen.push_back(n);
        return passOn ? ui::Dialog::onNotify(n) : true;
    }
    int count(int id, int code) const
    {
        int c = 0;
        for (const ui::Notification& n : seen)
            c += n.id == id && n.code == code;
        return c;
    }
    const ui::Notification* last(int code) const
    {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it)
            if (it->code == code)
                return &*it;
        return nullptr;
    }

    std::vector<ui::Notification> seen;
    // Let the dialog act on OK and Cancel (and hand clicks on as commands).
    bool passOn = false;
};
