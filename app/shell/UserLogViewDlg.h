#pragma once
// "User Log": the program's own records of the user log, newest last, with
// the export of the log (the event viewer of the program).
#include "platform/Types.h"
#include "ui/Dialog.h"

class CUserLogViewDlg : public ui::Dialog {
public:
    static constexpr UINT kTemplateId = 29900;
    enum : int { IDC_RECORDS = 29901, IDC_REFRESH = 29902, IDC_EXPORT = 29903 };
    enum Column : int { ColumnWhen, ColumnType, ColumnText };

    explicit CUserLogViewDlg(ui::Window* parent);

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;

    // Reads the log again; the last record is the focus cell.
    void showRecords();

private:
    void exportLog();
};
