#pragma once
// "User Log Export": the file and the filters of an export of the user log.
#include "platform/CString.h"
#include "platform/Types.h"
#include "ui/Dialog.h"

class CSysLogExportDlg : public ui::Dialog {
public:
    static constexpr UINT kTemplateId = 20052;
    enum : int { IDC_USER_CHECK = 20053, IDC_USER = 20047, IDC_FROM_CHECK = 20054, IDC_FROM = 20049,
                 IDC_TO_CHECK = 20055, IDC_TO = 20050, IDC_FILE = 20051, IDC_BROWSE = 20052 };

    explicit CSysLogExportDlg(ui::Window* parent);
    const CString& getFileName() const { return m_fileName; }

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onOK() override;

private:
    void onBrowse();
    void followCheck(int checkId, int controlId);

    CString m_fileName;
};
