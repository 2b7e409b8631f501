#include "app/shell/SysLogExportDlg.h"

#include <ctime>
#include <mutex>

#include "app/shell/SysEventLogTracer.h"
#include "base/CAppRegistry.h"
#include "base/FileString.h"
#include "base/LocalTime.h"
#include "base/ResourceMgmt.h"
#include "platform/Cp1252.h"
#include "ui/DateField.h"
#include "ui/Services.h"
#include "views/dialogs/WindowTitle.h"

namespace {

void registerExportTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr ui::Style child = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP;
        constexpr ui::Style check = child | ui::BS_AUTOCHECKBOX;
        ui::DialogTemplate t;
        t.id = CSysLogExportDlg::kTemplateId;
        t.cx = 250;
        t.cy = 112;
        t.caption = "User Log Export";
        t.items = {
            {ui::ItemKind::Button, CSysLogExportDlg::IDC_USER_CHECK, "User", 7, 9, 40, 10, check},
            {ui::ItemKind::Edit, CSysLogExportDlg::IDC_USER, "", 52, 7, 130, 14, child | ui::WS_BORDER},
            {ui::ItemKind::Button, CSysLogExportDlg::IDC_FROM_CHECK, "From", 7, 29, 40, 10, check},
            {ui::ItemKind::DateField, CSysLogExportDlg::IDC_FROM, "", 52, 27, 130, 14, child},
            {ui::ItemKind::Button, CSysLogExportDlg::IDC_TO_CHECK, "To", 7, 49, 40, 10, check},
            {ui::ItemKind::DateField, CSysLogExportDlg::IDC_TO, "", 52, 47, 130, 14, child},
            {ui::ItemKind::Static, ui::IDC_STATIC, "File", 7, 71, 40, 8, ui::WS_CHILD | ui::WS_VISIBLE},
            {ui::ItemKind::Edit, CSysLogExportDlg::IDC_FILE, "", 52, 69, 170, 14, child | ui::WS_BORDER},
            {ui::ItemKind::Button, CSysLogExportDlg::IDC_BROWSE, "...", 226, 69, 17, 14, child},
            {ui::ItemKind::Button, ui::IDOK, "OK", 139, 91, 50, 14, child | ui::BS_DEFPUSHBUTTON},
            {ui::ItemKind::Button, ui::IDCANCEL, "Cancel", 193, 91, 50, 14, child},
        };
        ui::registerDialogTemplate(t);
    });
}

ui::DateTime toDateTime(std::time_t t)
{
    CalendarFields local;
    localTimeFields(t, local);
    return {local.year, local.month, local.day, local.hour, local.minute, local.second};
}

CString dayText(const ui::DateTime& d)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day, d.month, d.year);
    return CString(buf);
}

} // namespace

CSysLogExportDlg::CSysLogExportDlg(ui::Window* parent) : ui::Dialog(kTemplateId, parent)
{
    registerExportTemplate();
}

bool CSysLogExportDlg::onInitDialog()
{
    WindowTitle::setTitle(this, CString(), CString());
    enableItem(IDC_USER, false);
    enableItem(IDC_FROM, false);
    enableItem(IDC_TO, false);
    if (auto* from = getItemAs<ui::DateField>(IDC_FROM))
        from->setValue(toDateTime(0));
    if (auto* to = getItemAs<ui::DateField>(IDC_TO))
        to->setValue(toDateTime(std::time(nullptr)));
    m_fileName = FileString("UserLog.txt", "ZuraViv", "UserLog", "", "TXT", "", false,
                            DefaultFolderKind::PersonalFolder);
    setItemText(IDC_FILE, cp1252::toUtf8(m_fileName.str()));
    return true;
}

void CSysLogExportDlg::followCheck(int checkId, int controlId)
{
    enableItem(controlId, isButtonChecked(checkId) == ui::BST_CHECKED);
}

void CSysLogExportDlg::onBrowse()
{
    m_fileName = CString(cp1252::fromUtf8(getItemText(IDC_FILE)));
    ui::FileDialogRequest request;
    request.kind = ui::FileDialogRequest::Open;
    request.filter = "Qor User Log File (*.TXT)|*.TXT|All Files (*.*)|*.*";
    request.defaultExtension = "TXT";
    request.folder = cp1252::toUtf8(FileString(m_fileName).getFolderPart().str());
    CString document;
    ResourceMgmt::loadString(document, 20010);
    int start = 0;
    request.title = cp1252::toUtf8(document.Tokenize("\n", start).str()) + " - ";
    request.parent = this;
    const ui::FileDialogResult chosen = ui::fileDialog(request);
    if (chosen.ok && !chosen.paths.empty()) {
        m_fileName = CString(cp1252::fromUtf8(chosen.paths.front()));
        setItemText(IDC_FILE, chosen.paths.front());
    }
}

void CSysLogExportDlg::onOK()
{
    CAppRegistry().writeString("ZuraViv", "UserLog", m_fileName);
    m_fileName = CString(cp1252::fromUtf8(getItemText(IDC_FILE)));
    const CString user = isButtonChecked(IDC_USER_CHECK) == ui::BST_CHECKED
        ? CString(cp1252::fromUtf8(getItemText(IDC_USER)))
        : CString();
    CString from;
    CString to;
    if (isButtonChecked(IDC_FROM_CHECK) == ui::BST_CHECKED)
        if (auto* field = getItemAs<ui::DateField>(IDC_FROM))
            from = dayText(field->getValue());
    if (isButtonChecked(IDC_TO_CHECK) == ui::BST_CHECKED)
        if (auto* field = getItemAs<ui::DateField>(IDC_TO))
            to = dayText(field->getValue());
    SysEventLogTracer::getInstance()->exportLog(m_fileName, user, from, to, false);
    endDialog(ui::IDOK);
}

bool CSysLogExportDlg::onNotify(const ui::Notification& n)
{
    if (n.code == ui::BN_CLICKED) {
        switch (n.id) {
        case IDC_BROWSE: onBrowse(); return true;
        case IDC_FROM_CHECK: followCheck(IDC_FROM_CHECK, IDC_FROM); return true;
        case IDC_TO_CHECK: followCheck(IDC_TO_CHECK, IDC_TO); return true;
        case IDC_USER_CHECK: followCheck(IDC_USER_CHECK, IDC_USER); return true;
        default: break;
        }
    }
    return ui::Dialog::onNotify(n);
}
