#include "views/editors/WarnReloadDlg.h"

#include <mutex>

namespace {

constexpr ui::Style kVisible = ui::WS_CHILD | ui::WS_VISIBLE;

void registerTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ui::DialogTemplate t;
        t.id = WarnReloadDlg::kTemplateId;
        t.cx = 200;
        t.cy = 56;
        t.caption = "Warning";
        t.style = ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU | ui::DS_MODALFRAME;
        t.items = {
            {ui::ItemKind::Static, -1, "You have to reload the meter profile. Proceed?", 7, 10, 186, 12, kVisible},
            {ui::ItemKind::Button, ui::IDOK, "OK", 89, 35, 50, 14, kVisible | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON},
            {ui::ItemKind::Button, ui::IDCANCEL, "Cancel", 143, 35, 50, 14, kVisible | ui::WS_TABSTOP},
        };
        ui::registerDialogTemplate(t);
    });
}

} // namespace

WarnReloadDlg::WarnReloadDlg(ui::Window* parent) : ui::Dialog(kTemplateId, parent)
{
    registerTemplate();
}
