#include "views/editors/InsertSeasonDlg.h"

#include "base/JalaliCalendar.h"
#include "platform/Time.h"
#include "ui/Text.h"
#include "views/controls/CalendarPicker.h"
#include "views/dialogs/WindowTitle.h"
#include "views/editors/InsertTemplates.h"

InsertSeasonDlg::InsertSeasonDlg(ui::Window* parent, bool gregorian)
    : ui::Dialog(kTemplateId, parent),
      m_picker(std::make_unique<MonthDayCtrl2>(gregorian ? CCalendarPicker::Gregorian : CCalendarPicker::Jalali)),
      m_gregorian(gregorian)
{
    registerInsertTemplates();
}

InsertSeasonDlg::~InsertSeasonDlg() = default;

void InsertSeasonDlg::setTable(SeasonTableData* table, int season)
{
    m_table = table;
    m_season = season;
}

SeasonTableData::AskStart InsertSeasonDlg::asker(ui::Window* parent)
{
    return [parent](SeasonTableData& table, int after) {
        InsertSeasonDlg dialog(parent, table.isGregorian());
        dialog.setTable(&table, after);
        return dialog.doModal() == ui::IDOK;
    };
}

bool InsertSeasonDlg::onInitDialog()
{
    ui::Dialog::onInitDialog();
    WindowTitle::setTitle(this, kTitle, CString());
    m_picker->subclass(*this, kDateId);
    m_picker->setCalendarBase(m_gregorian ? CCalendarPicker::Gregorian : CCalendarPicker::Jalali, false);
    CString earliest, latest, proposal;
    if (!m_table || !m_table->getInsertRange(m_season, earliest, latest, proposal))
        return true;
    setItemText(kBeginId, ui::toUtf8(earliest));
    setItemText(kEndId, ui::toUtf8(latest));
    auto dateOf = [this](const CString& dayMonth) {
        int day = 0;
        m_table->parseDayMonth(dayMonth, day);
        return m_table->referenceDate(day);
    };
    const COleDateTime lo = dateOf(earliest), hi = dateOf(latest);
    m_picker->setRange(&lo, &hi);
    m_picker->setDate(dateOf(proposal));
    m_table->pendingStart = proposal;
    return true;
}

void InsertSeasonDlg::takePicked()
{
    if (!m_table)
        return;
    int year = 0, month = 0, day = 0;
    m_picker->getDate(year, month, day);
    int ordinal = 0;
    if (m_table->dayOfDate(month, day, ordinal))
        m_table->pendingStart = m_table->formatDayMonth(ordinal);
}

bool InsertSeasonDlg::onNotify(const ui::Notification& n)
{
    if (n.id == kDateId && n.code != ui::NM_KILLFOCUS)
        takePicked();
    if (n.id == ui::IDOK && n.code == ui::BN_CLICKED)
        takePicked();
    return ui::Dialog::onNotify(n);
}
