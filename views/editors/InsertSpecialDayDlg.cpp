#include "views/editors/InsertSpecialDayDlg.h"

#include <algorithm>

#include "base/JalaliCalendar.h"
#include "base/UTCConvert.h"
#include "platform/Time.h"
#include "views/controls/CalendarPicker.h"
#include "views/dialogs/WindowTitle.h"
#include "views/editors/DstPatterns.h"
#include "views/editors/InsertTemplates.h"
#include "views/editors/TOUData.h"

InsertSpecialDayDlg::InsertSpecialDayDlg(ui::Window* parent, bool gregorian)
    : ui::Dialog(kTemplateId, parent), m_gregorian(gregorian)
{
    registerInsertTemplates();
    const int mode = gregorian ? CCalendarPicker::Gregorian : CCalendarPicker::Jalali;
    m_once = std::make_unique<MonthDayCtrl2>(mode);
    m_yearly = std::make_unique<MonthDayCtrl2>(mode);
}

InsertSpecialDayDlg::~InsertSpecialDayDlg() = default;

void InsertSpecialDayDlg::setTable(SpecialDayTableData* table, int usedDayTables)
{
    m_table = table;
    m_usedDayTables = std::clamp(usedDayTables, 1, 20);
}

SpecialDayTableData::AskDay InsertSpecialDayDlg::asker(ui::Window* parent, const TOUData* tou)
{
    return [parent, tou](SpecialDayTableData& table) {
        InsertSpecialDayDlg dialog(parent, table.isGregorian());
        dialog.setTable(&table, tou ? tou->getUsedDayTableCount() : 1);
        return dialog.doModal() == ui::IDOK;
    };
}

bool InsertSpecialDayDlg::onInitDialog()
{
    ui::Dialog::onInitDialog();
    WindowTitle::setTitle(this, kTitle, CString());
    m_once->subclass(*this, kOnceDateId);
    m_yearly->subclass(*this, kYearlyDateId);
    const int mode = m_gregorian ? CCalendarPicker::Gregorian : CCalendarPicker::Jalali;
    m_once->setCalendarBase(mode, false);
    m_yearly->setCalendarBase(mode, false);
    m_once->setDisplayMode(4);
    const COleDateTime lo = m_gregorian ? COleDateTime(1990, 1, 1, 0, 0, 0)
                                        : JalaliCalendar(1379, 1, 1, 0, 0, 0, -1).toOleDateTime();
    const COleDateTime hi = m_gregorian ? COleDateTime(9999, 1, 1, 0, 0, 0)
                                        : JalaliCalendar(1477, 1, 1, 0, 0, 0, -1).toOleDateTime();
    m_once->setRange(&lo, &hi);

    if (m_table) {
        CString oneOff, yearly;
        m_table->proposeFreeDates(oneOff, yearly);
        UTCConvert date;
        if (date.fromHexString(oneOff))
            m_once->setDate(COleDateTime(date.getYear(), date.getMonth(), date.getDayOfMonth(), 0, 0, 0));
        if (date.fromHexString(yearly))
            m_yearly->setDate(COleDateTime(2000, date.getMonth(), date.getDayOfMonth(), 0, 0, 0));
    }
    m_dayTable.subclass(*this, kDayTableId);
    CString items, group;
    for (int i = 1; i <= 20; ++i) {
        items.AppendFormat(i == 1 ? "%d" : "~%d", i);
        if (i <= m_usedDayTables)
            group.AppendFormat(i == 1 ? "%d" : "|%d", i - 1);
    }
    m_dayTable.setItemTexts(items, '~');
    m_dayTable.setItemValues(items);
    m_dayTable.setGroups(group);
    m_dayTable.selectGroup(0);
    choose(true);
    return true;
}

void InsertSpecialDayDlg::choose(bool once)
{
    m_onceChosen = once;
    checkButton(kOnceId, once ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    checkButton(kYearlyId, once ? ui::BST_UNCHECKED : ui::BST_CHECKED);
    enableItem(kOnceDateId, once);
    enableItem(kYearlyDateId, !once);
}

bool InsertSpecialDayDlg::onNotify(const ui::Notification& n)
{
    if ((n.id == kOnceId || n.id == kYearlyId) && n.code == ui::BN_CLICKED) {
        choose(n.id == kOnceId);
        return true;
    }
    return ui::Dialog::onNotify(n);
}

void InsertSpecialDayDlg::onOK()
{
    storePending();
    ui::Dialog::onOK();
}

void InsertSpecialDayDlg::onCancel()
{
    storePending();
    ui::Dialog::onCancel();
}

void InsertSpecialDayDlg::storePending()
{
    // Only OK makes the caller store what is left here.
    if (m_table) {
        int year = 0, month = 0, day = 0;
        (m_onceChosen ? *m_once : *m_yearly).getDate(year, month, day);
        m_table->pendingDate = dst::pattern(m_onceChosen ? year : -1, month, day, -1, -1, -1);
        m_table->pendingDayTable = m_dayTable.getValue();
    }
}
