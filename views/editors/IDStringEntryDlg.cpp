#include "views/editors/IDStringEntryDlg.h"

#include <mutex>

#include "ui/Text.h"

namespace {

constexpr ui::Style kVisible = ui::WS_CHILD | ui::WS_VISIBLE;

void registerTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ui::DialogTemplate t;
        t.id = IDStringEntryDlg::kTemplateId;
        t.cx = 190;
        t.cy = 76;
        t.caption = "Load Profile Column Operations";
        t.style = ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU | ui::DS_MODALFRAME;
        t.items = {
            {ui::ItemKind::Static, -1, "Column Name ( ID String )", 7, 7, 120, 8, kVisible},
            {ui::ItemKind::Edit, IDStringEntryDlg::kEditId, "", 7, 18, 176, 12,
             kVisible | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::WS_TABSTOP},
            {ui::ItemKind::Button, IDStringEntryDlg::kSetNameId, "Set Column Name", 7, 37, 84, 14,
             kVisible | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON},
            {ui::ItemKind::Button, IDStringEntryDlg::kDeleteId, "Delete Column", 99, 37, 84, 14,
             kVisible | ui::WS_TABSTOP},
            {ui::ItemKind::Button, IDStringEntryDlg::kInsertId, "Insert Column", 7, 55, 84, 14,
             kVisible | ui::WS_TABSTOP},
            {ui::ItemKind::Button, ui::IDCANCEL, "Cancel", 99, 55, 84, 14, kVisible | ui::WS_TABSTOP},
        };
        ui::registerDialogTemplate(t);
    });
}

} // namespace

IDStringEntryDlg::IDStringEntryDlg(const CString& columnName, bool insertOnly, ui::Window* parent)
    : ui::Dialog(kTemplateId, parent), m_columnName(columnName), m_insertOnly(insertOnly)
{
    registerTemplate();
}

bool IDStringEntryDlg::onInitDialog()
{
    ui::Dialog::onInitDialog();
    setItemText(kEditId, ui::toUtf8(m_columnName));
    if (m_insertOnly) {
        for (int id : {kDeleteId, kSetNameId, kEditId})
            enableItem(id, false);
        setDefaultId(kInsertId);
    }
    return true;
}

bool IDStringEntryDlg::onNotify(const ui::Notification& n)
{
    if (n.code == ui::BN_CLICKED) {
        if (n.id == kSetNameId) {
            onOK();
            return true;
        }
        if (n.id == kDeleteId || n.id == kInsertId) {
            endDialog(n.id);
            return true;
        }
    }
    return ui::Dialog::onNotify(n);
}

void IDStringEntryDlg::onOK()
{
    if (m_insertOnly) {
        endDialog(kInsertId);
        return;
    }
    m_columnName = ui::toCp1252(getItemText(kEditId));
    endDialog(kSetNameId);
}
