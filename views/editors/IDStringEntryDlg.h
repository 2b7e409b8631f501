#pragma once
// Renames, deletes or inserts a column of a load-profile table; the column's
// name is its identification string. doModal answers the button that closed
// it (kSetNameId, kDeleteId, kInsertId) or IDCANCEL.
#include "platform/CString.h"
#include "ui/Dialog.h"

class IDStringEntryDlg : public ui::Dialog {
public:
    static constexpr int kTemplateId = 25097;
    static constexpr int kEditId = 25066;
    static constexpr int kSetNameId = 25074;
    static constexpr int kDeleteId = 25068;
    static constexpr int kInsertId = 25070;

    // insertOnly: only "Insert Column" and "Cancel" are offered.
    IDStringEntryDlg(const CString& columnName, bool insertOnly, ui::Window* parent);

    CString getColumnName() const { return m_columnName; }

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onOK() override;

private:
    CString m_columnName;
    bool m_insertOnly;
};
