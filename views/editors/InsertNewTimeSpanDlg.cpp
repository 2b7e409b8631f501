#include "views/editors/InsertNewTimeSpanDlg.h"

#include "ui/Text.h"
#include "views/dialogs/WindowTitle.h"
#include "views/editors/InsertTemplates.h"

InsertNewTimeSpanDlg::InsertNewTimeSpanDlg(ui::Window* parent) : ui::Dialog(kTemplateId, parent)
{
    registerInsertTemplates();
}

void InsertNewTimeSpanDlg::setTable(DayTableData* table, int entry, int after)
{
    m_table = table;
    m_entry = entry;
    m_after = after;
}

DayTableData::AskTime InsertNewTimeSpanDlg::asker(ui::Window* parent)
{
    return [parent](DayTableData& table, int entry, int after) {
        InsertNewTimeSpanDlg dialog(parent);
        dialog.setTable(&table, entry, after);
        return dialog.doModal() == ui::IDOK;
    };
}

bool InsertNewTimeSpanDlg::onInitDialog()
{
    ui::Dialog::onInitDialog();
    WindowTitle::setTitle(this, kTitle, CString());
    subclassItem(kTimeId, m_time);
    CString earliest, latest, proposal;
    if (!m_table || !m_table->getInsertRange(m_after, m_entry, earliest, latest, proposal))
        return true;
    setItemText(kBeginId, ui::toUtf8(earliest));
    setItemText(kEndId, ui::toUtf8(latest));
    m_time.setTimeRange(earliest, latest);
    CString hour;
    if (DayTableData::hourProposal(earliest, proposal, hour))
        m_time.addString(ui::toUtf8(hour));
    m_time.addString(ui::toUtf8(proposal));
    if (DayTableData::hourProposal(proposal, latest, hour))
        m_time.addString(ui::toUtf8(hour));
    m_time.setTimeText(proposal);
    m_table->pendingTime = proposal;
    return true;
}

void InsertNewTimeSpanDlg::onOK()
{
    char buffer[HourMinuteCtrl::kBufferSize + 1] = {};
    // A refused text was warned about and replaced: the dialog stays.
    if (m_time.getTimeText(buffer) == 0)
        return;
    if (m_table)
        m_table->pendingTime = buffer;
    endDialog(ui::IDOK);
}
