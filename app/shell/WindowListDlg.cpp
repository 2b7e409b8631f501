/*
 * Fills a list box with the caller's captions and keeps the index picked, which has meaning only
 * against the caller's own order. The template is registered on construction and the list filled
 * when the dialog opens; OK and a double click both end in onOK, the one place that stores a
 * result.
 */
#include "app/shell/WindowListDlg.h"

#include <mutex>

#include "ui/Controls.h"

namespace {

void registerWindowListTemplate()
{
    static std::once_flag once;
    // Each constructor comes through here, but only the first call registers the template.
    std::call_once(once, [] {
        constexpr ui::Style child = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP;
        ui::DialogTemplate t;
        t.id = CWindowListDlg::kTemplateId;
        t.cx = 220;
        t.cy = 140;
        t.caption = "Select Window";
        t.items = {
            {ui::ItemKind::Static, 0, "&Select Window:", 7, 7, 150, 9, ui::WS_CHILD | ui::WS_VISIBLE},
            {ui::ItemKind::ListBox, CWindowListDlg::kListId, "", 7, 18, 150, 115,
             child | ui::WS_BORDER | ui::WS_VSCROLL | ui::LBS_NOTIFY},
            {ui::ItemKind::Button, ui::IDOK, "OK", 163, 18, 50, 14, child | ui::BS_DEFPUSHBUTTON},
            {ui::ItemKind::Button, ui::IDCANCEL, "Cancel", 163, 36, 50, 14, child},
        };
        ui::registerDialogTemplate(t);
    });
}

} // namespace

CWindowListDlg::CWindowListDlg(ui::Window* parent, std::vector<std::string> captions, int selected)
    : ui::Dialog(kTemplateId, parent), m_captions(std::move(captions)), m_selected(selected)
{
    registerWindowListTemplate();
}

bool CWindowListDlg::onInitDialog()
{
    ui::Dialog::onInitDialog();
    if (auto* list = getItemAs<ui::ListBox>(kListId)) {
        for (const std::string& caption : m_captions)
            list->addString(caption);
        list->setCurSel(m_selected);
        list->setFocus();
    }
    // By the Win32 dialog convention, false keeps the focus just set on the list.
    return false;
}

void CWindowListDlg::onOK()
{
    const auto* list = getItemAs<ui::ListBox>(kListId);
    // Read before the base class handles OK; a missing list box gives -1, the same as Cancel.
    m_chosen = list ? list->getCurSel() : -1;
    ui::Dialog::onOK();
}

bool CWindowListDlg::onNotify(const ui::Notification& n)
{
    if (n.id == kListId && n.code == ui::LBN_DBLCLK) {
        onOK();
        return true;
    }
    return ui::Dialog::onNotify(n);
}
