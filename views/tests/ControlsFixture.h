#pragma once
// A shown dialog to put the program's controls on, and a way to act on
// them through real key events with caret keys in between.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ui/Dialog.h"
#include "ui/testing/UiTest.h"
#include "views/tests/ViewsFixture.h"

// Records what reaches the dialog.
class HostDialog : public ui::Dialog {
public:
    explicit HostDialog(int templateId) : ui::Dialog(templateId) {}
    bool onNotify(const ui::Notification& n) override
    {
        seen.push_back(n);
        return ui::Dialog::onNotify(n);
    }
    bool onCommand(int, ui::CommandSource) override { return true; }
    int count(int id, int code) const
    {
        int c = 0;
        for (const ui::Notification& n : seen)
            c += n.id == id && n.code == code;
        return c;
    }
    std::vector<ui::Notification> seen;
};

class ControlsFixture : public ViewsFixture {
public:
    static constexpr int kHostTemplate = 6200;

protected:
    // A dialog of cx by cy dialog units with the items, shown.
    HostDialog& host(std::vector<ui::DialogItem> items = {}, int cx = 260, int cy = 160)
    {
        showHost(m_host, std::move(items), cx, cy);
        return m_host;
    }
    static void showHost(ui::Dialog& dialog, std::vector<ui::DialogItem> items, int cx, int cy)
    {
        ui::DialogTemplate t;
        t.id = kHostTemplate;
        t.cx = cx;
        t.cy = cy;
        t.caption = "Controls";
        t.style = ui::WS_POPUP | ui::WS_CAPTION | ui::DS_MODALFRAME;
        t.items = std::move(items);
        ui::registerDialogTemplate(t);
        EXPECT_TRUE(dialog.createModeless());
        dialog.show();
        ui::test::pump();
    }

    // Types the script into the window through key events: "\x01" is Home,
    // "\x02" Left, "\x03" Right, "\x04" End, "\x05" Up, "\x06" Down, "\x7f"
    // Delete, "\b" Backspace; any other character is typed as it stands.
    static void act(ui::Window& w, std::string_view script)
    {
        std::string run;
        auto flush = [&] {
            if (!run.empty())
                ui::test::type(w, run);
            run.clear();
        };
        for (char c : script) {
            int vk = 0;
            switch (c) {
            case '\x01': vk = ui::VK_HOME; break;
            case '\x02': vk = ui::VK_LEFT; break;
            case '\x03': vk = ui::VK_RIGHT; break;
            case '\x04': vk = ui::VK_END; break;
            case '\x05': vk = ui::VK_UP; break;
            case '\x06': vk = ui::VK_DOWN; break;
            case '\x7f': vk = ui::VK_DELETE; break;
            case '\b': vk = ui::VK_BACK; break;
            default: run += c; continue;
            }
            flush();
            ui::test::key(w, vk);
        }
        flush();
    }

    // Whether the control shows the red validity frame along its left edge.
    static bool framedRed(const ui::Window& w)
    {
        ui::test::pump();
        return ui::test::pixelAt(w, {0, w.getClientRect().height() / 2}).toRgb() == ui::RGB(255, 0, 0);
    }

    HostDialog m_host{kHostTemplate};
};
