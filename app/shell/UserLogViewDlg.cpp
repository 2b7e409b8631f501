#include "app/shell/UserLogViewDlg.h"

#include <mutex>
#include <vector>

#include "app/shell/SysEventLogTracer.h"
#include "app/shell/SysLogExportDlg.h"
#include "ui/Grid.h"
#include "ui/Text.h"
#include "views/dialogs/WindowTitle.h"

namespace {

void registerUserLogTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr ui::Style child = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP;
        ui::DialogTemplate t;
        t.id = CUserLogViewDlg::kTemplateId;
        t.cx = 420;
        t.cy = 220;
        t.caption = "User Log";
        t.items = {
            {ui::ItemKind::Grid, CUserLogViewDlg::IDC_RECORDS, "", 7, 7, 406, 184, child | ui::WS_BORDER},
            {ui::ItemKind::Button, CUserLogViewDlg::IDC_REFRESH, "&Refresh", 7, 199, 50, 14, child},
            {ui::ItemKind::Button, CUserLogViewDlg::IDC_EXPORT, "&Export...", 61, 199, 50, 14, child},
            {ui::ItemKind::Button, ui::IDCANCEL, "Close", 363, 199, 50, 14, child | ui::BS_DEFPUSHBUTTON},
        };
        ui::registerDialogTemplate(t);
    });
}

} // namespace

CUserLogViewDlg::CUserLogViewDlg(ui::Window* parent) : ui::Dialog(kTemplateId, parent)
{
    registerUserLogTemplate();
}

bool CUserLogViewDlg::onInitDialog()
{
    WindowTitle::setTitle(this, CString(), CString());
    if (auto* grid = getItemAs<ui::Grid>(IDC_RECORDS))
        grid->setEditable(false);
    showRecords();
    return true;
}

void CUserLogViewDlg::showRecords()
{
    auto* grid = getItemAs<ui::Grid>(IDC_RECORDS);
    if (!grid)
        return;
    SysEventLogTracer& log = *SysEventLogTracer::getInstance();
    std::vector<SysEventLogTracer::Record> records;
    // A log that cannot be read shows as an empty one: nothing was logged.
    log.readRecords(CString(), CString(), CString(), records);
    ui::GridModel& m = grid->model();
    m.setSize(static_cast<int>(records.size()) + 1, 3);
    m.setFixed(1, 0);
    m.setText(0, ColumnWhen, "Date");
    m.setText(0, ColumnType, "Type");
    m.setText(0, ColumnText, "Entry");
    for (size_t i = 0; i < records.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        m.setText(row, ColumnWhen, ui::toUtf8(records[i].when));
        m.setText(row, ColumnType, ui::toUtf8(SysEventLogTracer::eventTypeName(records[i].type)));
        m.setText(row, ColumnText, ui::toUtf8(records[i].text));
    }
    grid->fitColumnsToContents();
    if (!records.empty())
        grid->setFocusCell(static_cast<int>(records.size()), ColumnText);
}

void CUserLogViewDlg::exportLog()
{
    CSysLogExportDlg dialog(this);
    dialog.doModal();
}

bool CUserLogViewDlg::onNotify(const ui::Notification& n)
{
    if (n.code == ui::BN_CLICKED) {
        switch (n.id) {
        case IDC_REFRESH: showRecords(); return true;
        case IDC_EXPORT: exportLog(); return true;
        default: break;
        }
    }
    return ui::Dialog::onNotify(n);
}
