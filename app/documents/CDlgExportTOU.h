#pragma once
// The small dialog of the TOU XML export: the calendar name and, when its
// box is ticked, an expiration date. OK stores both into the visitor's
// texts; Cancel sets the visitor's cancel mark and leaves the texts alone.
// A name longer than kMaxNameLength, or with a character the code page
// lacks, is refused in words at OK and the dialog stays, never cut.
#include "platform/CString.h"
#include "ui/Dialog.h"

class CDlgExportTOU : public ui::Dialog {
public:
    static constexpr int kTemplateId = 6031;
    static constexpr int IDC_NAME = 6019;
    static constexpr int IDC_EXPIRATION_CHECK = 6020;
    static constexpr int IDC_EXPIRATION = 6021;
    static constexpr int kMaxNameLength = 255;

    CDlgExportTOU(ui::Window* parent, CString& calendarName, CString& expirationDate, bool& cancelled);

    bool onInitDialog() override;
    void onOK() override;
    void onCancel() override;
    bool onNotify(const ui::Notification& n) override;

private:
    CString& m_calendarName;
    CString& m_expirationDate;
    bool& m_cancelled;
};
