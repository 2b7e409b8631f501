/*
 * Edits a tariff calendar on tabs for the active and passive seasons, the special days and the
 * emergency signals. The season and special day tabs share one list and one begin picker, so their
 * handlers ask getPage() whose data is meant. m_filling marks the dialog's own writes to its
 * controls, whose notifications the name, date and list handlers then ignore. Clicks report
 * through changed() at once, while name and begin date edits only set m_pending, which flush()
 * reports when the field is left, the tab changes or Enter is applied.
 */
#include "views/editors/SeasonTablesDlg.h"

#include <algorithm>
#include <cstdlib>

#include "base/Conversion.h"
#include "base/JalaliCalendar.h"
#include "base/NumberEntry.h"
#include "base/ResourceMgmt.h"
#include "base/UTCConvert.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Calendar.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/editors/DayTableDlg.h"
#include "views/editors/DstPatterns.h"
#include "views/editors/InsertSeasonDlg.h"
#include "views/editors/InsertSpecialDayDlg.h"
#include "views/editors/TOUData.h"
#include "views/editors/TouSignals.h"
#include "views/editors/TouTemplates.h"
#include "views/framework/Res2ndGenView.h"

namespace {

constexpr int kSeasonColumnWidth = 73;
constexpr int kSpecialDayColumnWidth = 70;
// The activation time that stands for none: activationChanged stores it when the box is cleared,
// and showActivation leaves the box unticked for it.
constexpr const char* kNotSpecified = "FFFFFFFFFFFFFFFFFF8000FF";

std::string text(UINT id)
{
    return ui::toUtf8(ResourceMgmt::loadStringOr(id, ""));
}

// Date fields of a special day's display text "DD.MM.[YYYY]".
struct ShownDate {
    int year, month, day;
};

// "05.03.2024" gives 2024, 3 and 5. A text shorter than ten characters, or with a blank where the
// year would start, belongs to a day that returns yearly and gets yearlyYear, so that it can still
// be compared with the others.
ShownDate shownDate(const CString& shown, int yearlyYear)
{
    ShownDate d{yearlyYear, std::atoi(shown.Mid(3, 2).GetString()), std::atoi(shown.Mid(0, 2).GetString())};
    if (shown.GetLength() >= 10 && shown[6] != ' ')
        d.year = std::atoi(shown.Mid(6, 4).GetString());
    return d;
}

} // namespace

// The two lists keep a reference to this dialog and report their clicks to it. No control has a
// window yet; onInitDialog creates the lists and attaches the pickers to the items of the
// template.
SeasonTablesDlg::SeasonTablesDlg(bool gregorian)
    : SubDlgView(kTemplateId), m_gregorian(gregorian), m_passive(gregorian), m_active(gregorian),
      m_special(gregorian), m_list(std::make_unique<SeasonTableListCtrl>(*this)),
      m_emergency(std::make_unique<EmergencySettingsListCtrl>(*this)),
      m_begin(std::make_unique<MonthDayCtrl2>(gregorian ? CCalendarPicker::Gregorian : CCalendarPicker::Jalali)),
      m_end(std::make_unique<MonthDayCtrl2>(gregorian ? CCalendarPicker::Gregorian : CCalendarPicker::Jalali)),
      m_activation(std::make_unique<CCalendarPicker>(gregorian ? CCalendarPicker::Gregorian : CCalendarPicker::Jalali, 4))
{
    registerTouTemplates();
}

SeasonTablesDlg::~SeasonTablesDlg() = default;

// Only addresses are exchanged: the dialog keeps pointers to tou and days, and tou gets pointers
// to the tables of both dialogs, so all three must stay alive while any of them is in use. It has
// to run before onInitDialog, which reads the stored value only when m_tou is set. The callback
// lets tou redraw both dialogs.
void SeasonTablesDlg::bindTables(TOUData& tou, DayTableDlg& days)
{
    m_tou = &tou;
    m_days = &days;
    days.setSeasonDialog(this);
    tou.setHost({&days.getDayTableData(true), &days.getDayTableData(false), &m_active, &m_passive, &m_special},
                [this, &days] {
                    refresh();
                    days.refresh();
                });
}

// m_not190 locks the active calendar alone; the passive seasons and the special days stay editable
// with it.
bool SeasonTablesDlg::isEditable() const
{
    return m_enabled && isHostModelWritable() && !(getPage() == ActivePage && m_not190);
}

bool SeasonTablesDlg::onInitDialog()
{
    // The flags come first because the emergency columns and the locks set further down depend on
    // them.
    DayTableDlg::readFlags(*this, m_not190, m_oka);
    SubDlgView::onInitDialog();
    subclassItem(kTabId, m_tabs);
    constexpr ui::Style kList = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER | ui::WS_TABSTOP;
    m_list->create(this, kListId, seasonListRect(), kList);
    m_emergency->create(this, kEmergencyId, emergencyListRect(), kList);
    m_begin->subclass(*this, kBeginId);
    m_end->subclass(*this, kEndId);
    m_activation->subclass(*this, kActivationId);
    m_name.subclass(*this, kNameId);
    const int mode = m_gregorian ? CCalendarPicker::Gregorian : CCalendarPicker::Jalali;
    m_begin->setCalendarBase(mode, false);
    m_end->setCalendarBase(mode, false);
    m_activation->setMode(mode, false);
    const COleDateTime lo = m_gregorian ? COleDateTime(2000, 1, 1, 0, 0, 0)
                                        : JalaliCalendar(1379, 1, 1, 0, 0, 0, -1).toOleDateTime();
    const COleDateTime hi = m_gregorian ? COleDateTime(9999, 1, 1, 0, 0, 0)
                                        : JalaliCalendar(1477, 12, 29, 0, 0, 0, -1).toOleDateTime();
    m_activation->setRange(&lo, &hi);
    const DD_Helper* dd = getDDHelper();
    // A name longer than the meter holds is refused when the field is left,
    // never cut as it is typed.
    m_name.setLimitText(0);
    m_special.bind(dd);
    // The tables are filled before any page is drawn. m_filling is set meanwhile, so that control
    // changes caused by reading are not taken for input of the user.
    if (m_tou && getOwnerView() && getOwnerView()->getModel()) {
        m_filling = true;
        m_tou->readXml(getOwnerView()->getModel()->getValueString());
        m_filling = false;
    }
    rebuildTabs(true);
    buildEmergencyColumns();
    for (int id : {kActivationBoxId, kCopyPasteId})
        showItem(id, false);
    m_activation->show(false);
    m_emergency->show(false);
    buildSeasonColumns();
    m_tabs.setCurSel(0);
    // This comes last because it shows, hides and enables the controls made above and fills the
    // page from the tables just read.
    showPage(isHostModelWritable());
    return true;
}

// Both season tabs have the same caption, so their squares tell them apart: green for the first,
// grey for the second. Without the passive calendar there are three tabs instead of four.
void SeasonTablesDlg::rebuildTabs(bool withPassive)
{
    m_tabs.deleteAllItems();
    m_tabs.setAllPages(withPassive);
    int tab = 0;
    m_tabs.insertItem(tab++, text(27747));
    if (withPassive)
        m_tabs.insertItem(tab++, text(27747));
    m_tabs.insertItem(tab++, text(27745));
    m_tabs.insertItem(tab, text(27746));
    m_tabs.setItemImage(0, ui::Image::blank(16, 16, {0, 128, 0}));
    if (withPassive)
        m_tabs.setItemImage(1, ui::Image::blank(16, 16, {192, 192, 192}));
}

void SeasonTablesDlg::buildSeasonColumns()
{
    ui::GridModel& grid = m_list->model();
    // The rows already there are kept, and at least the heading row exists.
    grid.setSize(std::max(1, grid.rowCount()), 8);
    grid.setText(0, 0, text(27748));
    grid.setColWidth(0, kSeasonColumnWidth);
    const JalaliCalendar jalali;
    const int rest = m_list->getClientRect().width() - kSeasonColumnWidth - 2;
    for (int d = 1; d <= 7; ++d) {
        const std::string name = m_gregorian ? text(27825 + d) : ui::toUtf8(jalali.dayName(d).Left(3));
        grid.setText(0, d, name);
        // The last day takes what the division leaves over: a rest of 225 gives six columns of 32
        // and one of 33.
        grid.setColWidth(d, d < 7 ? rest / 7 : rest - 6 * (rest / 7));
    }
    m_list->refresh();
}

void SeasonTablesDlg::buildEmergencyColumns()
{
    const std::vector<CString> names = tou::signalNames(getDDHelper(), m_oka);
    ui::GridModel& grid = m_emergency->model();
    // Column 0 is only a sliver one unit wide, so signal i stands in column i + 1. fillEmergency
    // and onEmergencyClick count back with c - 1 and rely on this order.
    const int columns = static_cast<int>(names.size()) + 1;
    grid.setSize(2, columns);
    grid.setColWidth(0, 1);
    const int width = std::max(16, (m_emergency->getClientRect().width() - 4) / (columns - 1));
    for (int c = 1; c < columns; ++c) {
        grid.setText(0, c, ui::toUtf8(names[static_cast<size_t>(c - 1)]));
        grid.setColWidth(c, width);
        grid.cell(1, c).align = 0x1;
    }
    m_emergency->refresh();
}

// Arranges the controls for the chosen tab. Visibility and captions are set first, then the
// enabled states that depend on writable, and the closing refresh() fills in the data and applies
// the finer rules of updateButtons().
void SeasonTablesDlg::showPage(bool writable)
{
    const int page = getPage();
    const bool seasons = page == ActivePage || page == PassivePage;
    const bool passive = page == PassivePage;
    const bool special = page == SpecialDayPage;
    m_list->show(seasons || special);
    m_emergency->show(page == EmergencyPage);
    for (int id : {kBeginLabelId, kAddId, kRemoveId})
        showItem(id, seasons || special);
    m_begin->show(seasons || special);
    for (int id : {kEndLabelId, kNameId, kNameLabelId})
        showItem(id, seasons);
    m_end->show(seasons);
    showItem(kActivationBoxId, passive);
    m_activation->show(passive);
    showItem(kCopyPasteId, passive || special);
    if (seasons) {
        setItemText(kBeginLabelId, text(27749));
        setItemText(kAddId, text(27750));
        setItemText(kRemoveId, text(27751));
        setItemText(kCopyPasteId, text(27820));
        // A season page opens on its first season, whatever was selected on it before.
        shownSeasons().selected = 0;
        // The name and the date labels follow the lock of the active calendar, while the passive
        // one depends on writable alone.
        const bool locked = page == ActivePage && m_not190;
        for (int id : {kNameId, kNameLabelId, kBeginLabelId, kEndLabelId})
            enableItem(id, writable && !locked);
        enableItem(kActivationBoxId, writable);
        m_activation->enable(writable && isButtonChecked(kActivationBoxId) == ui::BST_CHECKED);
        enableItem(kCopyPasteId, writable);
    } else if (special) {
        setItemText(kBeginLabelId, text(27811));
        setItemText(kAddId, text(27753));
        setItemText(kRemoveId, text(27752));
        setItemText(kCopyPasteId, text(27819));
        enableItem(kBeginLabelId, writable);
        enableItem(kCopyPasteId, writable);
    }
    if (m_days) {
        // The day tables beside the list follow the tab: the passive ones on the passive page, the
        // active ones otherwise, and none beside the emergency signals.
        m_days->setShownCalendar(page != PassivePage);
        m_days->show(page != EmergencyPage);
    }
    refresh();
    if (m_days)
        m_days->refresh();
}

void SeasonTablesDlg::refresh()
{
    // The callback given to tou may ask for a redraw at a time when the tabs have no window.
    if (!m_tabs.hasWindow())
        return;
    showActivation();
    switch (getPage()) {
    case EmergencyPage:
        fillEmergency();
        break;
    case SpecialDayPage:
        fillSpecialDays();
        updateButtons();
        // The rows must be in place before one is selected. A remembered index beyond the end
        // falls back to the last day, and -1 blanks the picker when there are no days.
        selectSpecialDay(m_special.count > 0 ? std::clamp(m_special.selected, 0, m_special.count - 1) : -1);
        break;
    default: {
        buildSeasonColumns();
        m_filling = true;
        // Setting the text can raise a change notification, which nameChanged must not take for
        // typing.
        m_name.setText(shownSeasons().calendarName);
        m_filling = false;
        fillSeasons();
        updateButtons();
        SeasonTableData& table = shownSeasons();
        // As with the special days, the list is filled first and the index is kept within the
        // table; an empty passive calendar passes -1.
        selectSeason(table.count > 0 ? std::clamp(table.selected, 0, table.count - 1) : -1);
        break;
    }
    }
}

void SeasonTablesDlg::showActivation()
{
    UTCConvert time;
    // Both conditions are needed: the text must be readable as a time and must not be the value
    // for none. The passive table is asked because activationChanged gives both tables the same
    // time.
    const bool specified = time.fromHexString(m_passive.activationTime) && m_passive.activationTime != kNotSpecified;
    checkButton(kActivationBoxId, specified ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    // The flag is saved and put back, not cleared, so a caller that had already set it keeps its
    // protection.
    const bool filling = m_filling;
    m_filling = true;
    if (specified)
        m_activation->setDate(time.getYear(), time.getMonth(), time.getDayOfMonth());
    m_filling = filling;
}

void SeasonTablesDlg::fillSeasons()
{
    SeasonTableData& table = shownSeasons();
    ui::GridModel& grid = m_list->model();
    grid.setSize(1 + table.count, 8);
    // Season s stands in row s + 1 and weekday d, with Monday as 0, in column d + 1, which
    // onCellClick reverses. Colouring comes last because it goes by the texts written here.
    for (int s = 0; s < table.count; ++s) {
        grid.setText(s + 1, 0, ui::toUtf8(table.seasons[s].range));
        for (int d = 0; d < 7; ++d) {
            CString number;
            number.Format("%d", table.seasons[s].dayTables[d]);
            grid.setText(s + 1, d + 1, ui::toUtf8(number));
            grid.cell(s + 1, d + 1).align = 0x1;
        }
    }
    m_list->colourCells();
}

CString SeasonTablesDlg::specialDayText(const SpecialDay& day) const
{
    UTCConvert date;
    // A date that cannot be read is shown as its stored digits, so that its row does not look
    // empty.
    return (date.fromHexString(day.date) ? date.toDateText() : day.date) + "  ";
}

// Tells how the active and passive versions of one day table relate: both defined and equal, both
// defined but different, only the active one, only the passive one, or neither. A number outside 1
// to kMaxDayTables gives the same text as neither, which also keeps the entry index valid.
CString SeasonTablesDlg::comparison(int dayTable) const
{
    if (!m_days || dayTable < 1 || dayTable > DayTableData::kMaxDayTables)
        return ResourceMgmt::loadStringOr(27835, "");
    const DayTableEntry& a = m_days->getDayTableData(true).entry(dayTable - 1);
    const DayTableEntry& p = m_days->getDayTableData(false).entry(dayTable - 1);
    if (a.defined && p.defined)
        return ResourceMgmt::loadStringOr(DayTableData::entriesEqual(a, p) ? 27816 : 27757, "");
    if (a.defined)
        return ResourceMgmt::loadStringOr(27834, "");
    return ResourceMgmt::loadStringOr(p.defined ? 27833 : 27835, "");
}

void SeasonTablesDlg::fillSpecialDays()
{
    m_filling = true;
    ui::GridModel& grid = m_list->model();
    grid.setSize(1 + m_special.count, 3);
    grid.setText(0, 0, text(27754));
    grid.setText(0, 1, text(27755));
    grid.setText(0, 2, text(27756));
    const int rest = m_list->getClientRect().width() - kSpecialDayColumnWidth - 2;
    grid.setColWidth(0, kSpecialDayColumnWidth);
    // The two columns share the rest as one third and two thirds; taking the second as a
    // difference leaves no gap from rounding.
    grid.setColWidth(1, rest / 3);
    grid.setColWidth(2, rest - rest / 3);
    for (int i = 0; i < m_special.count; ++i) {
        const SpecialDay& day = m_special.days[i];
        grid.setText(i + 1, 0, ui::toUtf8(specialDayText(day)));
        CString number;
        number.Format("%d", day.dayTable);
        grid.setText(i + 1, 1, ui::toUtf8(number));
        grid.setText(i + 1, 2, ui::toUtf8(comparison(day.dayTable)));
        for (int c = 1; c < 3; ++c)
            grid.cell(i + 1, c).align = 0x1;
    }
    m_list->colourCells();
    m_filling = false;
}

// Rewrites the comparison column alone, so the selection and the begin picker stay as they are.
// The row check covers a list that has fewer rows than the table has days.
void SeasonTablesDlg::refreshComparison()
{
    if (getPage() != SpecialDayPage)
        return;
    for (int i = 0; i < m_special.count && i + 1 < m_list->model().rowCount(); ++i)
        m_list->model().setText(i + 1, 2, ui::toUtf8(comparison(m_special.days[i].dayTable)));
    m_list->colourCells();
}

void SeasonTablesDlg::fillEmergency()
{
    const std::vector<std::uint32_t> weights = tou::signalWeightsOf(getDDHelper());
    ui::GridModel& grid = m_emergency->model();
    // A signal is on when its bit is set: a script of 5 marks the columns of weight 1 and 4 but
    // not the one of weight 2. The "x" is more than display, as onEmergencyClick reads it back.
    for (int c = 1; c < grid.colCount(); ++c)
        grid.setText(1, c, (m_active.emergencyScript & tou::columnWeight(weights, c - 1)) ? "x" : " ");
    m_emergency->refresh();
}

// Makes a season the current one in table, list and pickers. An index outside the table blanks and
// locks both pickers and leaves table.selected as it was.
void SeasonTablesDlg::selectSeason(int index)
{
    SeasonTableData& table = shownSeasons();
    if (index < 0 || index >= table.count) {
        m_begin->blankDate();
        m_end->blankDate();
        m_begin->enable(false);
        m_end->enable(false);
        updateButtons();
        return;
    }
    // The index is stored before the list selection moves, so that a selection notification finds
    // the row already current and does not lead back here.
    table.selected = index;
    m_list->setFocusCell(index + 1, 0);
    m_list->setSelection(index + 1, 0, index + 1, 7);
    const Season& season = table.seasons[index];
    int first = 0, last = 0;
    table.parseDayMonth(season.range.Left(5), first);
    table.parseDayMonth(season.range.Right(5), last);
    m_filling = true;
    m_end->setDisplayMode(3);
    m_end->setDate(table.referenceDate(last));
    // The end can never be picked, because it follows from the start of the next season or the end
    // of the year.
    m_end->enable(false);
    m_begin->setDisplayMode(3);
    if (index == 0) {
        const COleDateTime lo = table.referenceDate(0), hi = table.referenceDate(table.daysInYear() - 1);
        m_begin->setRange(&lo, &hi);
    } else {
        // A start may move from the second day of the season before up to the last day of its own,
        // so that neither season is left without a day. With 01.01 - 31.03 before 01.04 - 31.12
        // the picker runs from 02.01 to 31.12.
        int previous = 0;
        table.parseDayMonth(table.seasons[index - 1].range.Left(5), previous);
        const COleDateTime lo = table.referenceDate(previous + 1), hi = table.referenceDate(last);
        m_begin->setRange(&lo, &hi);
    }
    m_begin->setDate(table.referenceDate(first));
    // The first season has to start the year, so its begin is shown but locked.
    m_begin->enable(index > 0 && isEditable());
    m_filling = false;
    updateButtons();
}

void SeasonTablesDlg::selectSpecialDay(int index)
{
    if (index < 0 || index >= m_special.count) {
        m_begin->blankDate();
        m_begin->enable(false);
        return;
    }
    m_special.selected = index;
    m_list->setFocusCell(index + 1, 0);
    m_list->setSelection(index + 1, 0, index + 1, 2);
    UTCConvert date;
    // The row stays selected for a date that cannot be read, but the picker is left untouched.
    if (!date.fromHexString(m_special.days[index].date))
        return;
    m_filling = true;
    m_begin->setDisplayMode(3);
    // The picker works in the reference year and so offers day and month alone; the year of the
    // stored date is kept by specialDateChanged.
    const COleDateTime lo = m_active.referenceDate(0), hi = m_active.referenceDate(m_active.daysInYear() - 1);
    m_begin->setRange(&lo, &hi);
    int day = 0;
    // A day the reference year lacks is not set, and the picker then keeps the date it had.
    if (m_active.dayOfDate(date.getMonth(), date.getDayOfMonth(), day))
        m_begin->setDate(m_active.referenceDate(day));
    m_begin->enable(isHostModelWritable() && m_enabled);
    m_filling = false;
}

void SeasonTablesDlg::updateButtons()
{
    const int page = getPage();
    const bool writable = isHostModelWritable() && m_enabled;
    const DD_Helper* dd = getDDHelper();
    if (page == ActivePage || page == PassivePage) {
        SeasonTableData& table = shownSeasons();
        const int n = table.count;
        int limit = SeasonTableData::kMaxSeasons;
        if (dd) {
            int seasons = 0, dayTables = 0, specialDays = 0, switching = 0, total = 0, signals = 0;
            dd->calendar().getCalendarLimits(seasons, dayTables, specialDays, switching, total, signals);
            // The number of seasons the meter names counts only for these families and only when
            // it is above zero; otherwise kMaxSeasons applies, which insertSeason enforces in any
            // case.
            if ((dd->isFamilyPQR() || dd->isFamilyT()) && seasons > 0)
                limit = seasons;
        }
        // A passive calendar without day tables gets its first one with
        // its first season, so the active tables count there as well.
        const bool hasDayTable = m_days && (m_days->getDayTableData(page == ActivePage).lastDefined() >= 0 ||
                                            (page == PassivePage && m_days->getDayTableData(true).lastDefined() >= 0));
        bool add = writable && n < limit && hasDayTable;
        bool remove = writable;
        // The active calendar never loses its first season. The passive one may lose it when it is
        // the only one left, which empties that calendar; with more seasons a later one has to be
        // selected.
        if (table.selected == 0 && (page == ActivePage || n > 1))
            remove = false;
        if (n == 0)
            remove = false;
        // The lock is applied after the other rules and overrides them, and it also takes back the
        // begin picker that selectSeason may have enabled.
        if ((page == ActivePage && m_not190) || !writable) {
            add = remove = false;
            enableItem(kNameId, false);
            m_begin->enable(false);
        }
        enableItem(kAddId, add);
        enableItem(kRemoveId, remove);
    } else if (page == SpecialDayPage) {
        // A special day needs a day table to refer to, and one defined in either calendar is
        // enough.
        const bool anyDayTable = m_days && (m_days->getDayTableData(true).lastDefined() >= 0 ||
                                            m_days->getDayTableData(false).lastDefined() >= 0);
        enableItem(kAddId, writable && m_special.count < SpecialDayTableData::kMaxSpecialDays && anyDayTable);
        enableItem(kRemoveId, writable && m_special.count > 0);
        if (!(writable && m_special.count > 0)) {
            m_begin->enable(false);
            m_begin->blankDate();
        }
    }
}

void SeasonTablesDlg::enable(bool on)
{
    // Going on without a change would rebuild the page and put its selection back to the first
    // season.
    if (on == m_enabled)
        return;
    m_enabled = on;
    SubDlgView::enable(on);
    enableItem(kActivationBoxId, on && isHostModelWritable());
    // The page is arranged after the base class has switched the dialog, so that the locks of the
    // single controls have the last word.
    showPage(on && isHostModelWritable());
}

void SeasonTablesDlg::changed()
{
    // The mark is cleared before the report, so that a flush() reached from within it does not
    // report the same edit again.
    m_pending = false;
    notifyValueChanged();
}

// Does nothing without a pending edit, so it can be called whenever a field is left or a page is
// changed.
void SeasonTablesDlg::flush()
{
    if (m_pending)
        changed();
}

void SeasonTablesDlg::applyOnEnter()
{
    // The picker is made of several windows, and the focus may be in its Jalali edit or its
    // Gregorian field instead of the picker itself.
    if (!m_begin->hasFocus() && !m_begin->jalaliEdit().hasFocus() && !m_begin->gregorianField().hasFocus())
        return;
    if (getPage() == SpecialDayPage)
        specialDateChanged();
    else
        beginChanged();
    flush();
}

// Moves the border between the selected season and the one before: a start of 15.04 makes the
// season before end on 14.04. The first season has no such border and is passed over.
void SeasonTablesDlg::beginChanged()
{
    SeasonTableData& table = shownSeasons();
    const int t = table.selected;
    if (t <= 0 || t >= table.count || !isEditable())
        return;
    int year = 0, month = 0, dayOfMonth = 0, day = 0;
    m_begin->getDate(year, month, dayOfMonth);
    // Day 0 is refused too, since the season before would then have to end before the year begins.
    if (!table.dayOfDate(month, dayOfMonth, day) || day < 1)
        return;
    const CString start = table.formatDayMonth(day);
    // A picker may report a date that is already stored, which must not count as an edit.
    if (table.seasons[t].range.Left(5) == start)
        return;
    table.seasons[t].range = SeasonTableData::joinRange(start, table.seasons[t].range);
    table.seasons[t - 1].range = SeasonTableData::joinRange(table.seasons[t - 1].range, table.formatDayMonth(day - 1));
    // The season before stands in row t and the selected one in row t + 1, because row 0 is the
    // heading.
    m_list->model().setText(t, 0, ui::toUtf8(table.seasons[t - 1].range));
    m_list->model().setText(t + 1, 0, ui::toUtf8(table.seasons[t].range));
    m_list->refresh();
    // The edit is not reported yet, as the user may still be stepping through dates.
    m_pending = true;
}

// Puts the picked day and month into the stored date of the selected special day. The row keeps
// its place in the list, even if the new date would sort elsewhere.
void SeasonTablesDlg::specialDateChanged()
{
    const int i = m_special.selected;
    if (i < 0 || i >= m_special.count || !isHostModelWritable())
        return;
    int year = 0, month = 0, dayOfMonth = 0;
    m_begin->getDate(year, month, dayOfMonth);
    const CString& stored = m_special.days[i].date;
    if (stored.GetLength() < 8 || month < 1 || dayOfMonth < 1)
        return;
    CString date = stored;
    CString fields;
    // Digits 4 to 7 hold month and day as two hexadecimal bytes: 24 December becomes 0C18. The
    // four year digits before them and the digits from 8 on are taken over unchanged, so a yearly
    // day remains one.
    fields.Format("%02X%02X", month, dayOfMonth);
    date = stored.Left(4) + fields + stored.Mid(8);
    if (date == stored)
        return;
    m_special.pendingDate = date;
    // Two special days may not share a date, so the edit is dropped and the picker shows the
    // stored date again.
    if (m_special.containsPendingDate()) {
        selectSpecialDay(i);
        return;
    }
    m_special.days[i].date = date;
    m_list->model().setText(i + 1, 0, ui::toUtf8(specialDayText(m_special.days[i])));
    m_list->refresh();
    m_pending = true;
}

void SeasonTablesDlg::addPressed()
{
    if (!isEditable())
        return;
    const int page = getPage();
    if (page == SpecialDayPage) {
        if (!m_special.add(InsertSpecialDayDlg::asker(this, m_tou)))
            return;
        // The new day is found again after sorting by pendingDate and becomes the selected one.
        sortSpecialDays(-1);
        changed();
        return;
    }
    SeasonTableData& table = shownSeasons();
    // This has to be noted before the insertion, which raises the count.
    const bool firstPassive = page == PassivePage && table.count == 0;
    // An empty table passes -1 and gets a season for the whole year without the dialog; otherwise
    // the selected season is split. False means nothing changed, so there is nothing to redraw or
    // report.
    if (!table.insertSeason(table.count == 0 ? -1 : table.selected, InsertSeasonDlg::asker(this)))
        return;
    if (firstPassive && m_days) {
        // A new season uses day table 1 on every weekday. If the passive calendar has not defined
        // that table, a switching time is added so that the season does not refer to nothing.
        DayTableEntry& first = m_days->getDayTableData(false).entry(0);
        if (!first.defined)
            m_days->getDayTableData(false).addSwitchingTime(0, 0, {});
        m_days->refresh();
    }
    refresh();
    changed();
}

void SeasonTablesDlg::removePressed()
{
    if (!isEditable())
        return;
    if (getPage() == SpecialDayPage) {
        if (m_special.count == 0)
            return;
        // The table is left to choose the next selection, and refresh() then brings the list and
        // the picker in line with it.
        m_special.remove(m_special.selected);
        refresh();
        changed();
        return;
    }
    SeasonTableData& table = shownSeasons();
    if (table.count == 0)
        return;
    // removeSeason gives the freed days to a neighbour and picks the new selection, so the refill
    // below has to come after it.
    table.removeSeason(table.selected);
    refresh();
    changed();
}

void SeasonTablesDlg::copyActiveToPassive()
{
    if (!isEditable())
        return;
    if (MessageBoxA::showMessageBox(ResourceMgmt::loadStringOr(27760, ""), MessageBoxA::ButtonsOkCancel,
                                    MessageBoxA::IconInformation, 0) != MessageBoxA::AnswerOk)
        return;
    // The name and the activation time are copied along with the seasons; the emergency script is
    // not. The day tables must follow, because the seasons hold only their numbers, which would
    // otherwise point to the old passive tables.
    m_passive.assign(m_active);
    if (m_days) {
        m_days->getDayTableData(false).assign(m_days->getDayTableData(true));
        m_days->refresh();
    }
    refresh();
    changed();
}

// Replaces the special days by those of the clipboard text. There can be two questions: one before
// existing days are given up, and one when the pasted data does not fit. A refusal of either
// leaves the tables untouched.
void SeasonTablesDlg::pasteSpecialDays()
{
    if (!isEditable() || !m_tou || !m_clipboard)
        return;
    if (m_days && m_days->getDayTableData(true).lastDefined() >= 0 && m_special.count > 0 &&
        MessageBoxA::showMessageBox(ResourceMgmt::loadStringOr(27821, ""), MessageBoxA::ButtonsOkCancel,
                                    MessageBoxA::IconQuestion, 0) != MessageBoxA::AnswerOk)
        return;
    const CString pasted = m_clipboard();
    TOUData::PasteCounts counts;
    bool valid = true;
    const bool fits = m_tou->checkPastedXml(pasted, counts, valid, false);
    // Text that is not valid ends the paste without a question.
    if (!valid)
        return;
    if (!fits) {
        // The sign of the count selects the question: positive, zero and negative each have their
        // own text. The number is put in for the first and the last only.
        const UINT id = counts.specialDays > 0 ? 27822 : counts.specialDays == 0 ? 27841 : 27842;
        CString question = ResourceMgmt::loadStringOr(id, "");
        if (counts.specialDays != 0) {
            CString number;
            number.Format("%d", counts.specialDays);
            question.Replace("%d", number);
        }
        if (MessageBoxA::showMessageBox(question, MessageBoxA::ButtonsOkCancel, MessageBoxA::IconQuestion, 0) !=
            MessageBoxA::AnswerOk)
            return;
    }
    if (m_tou->pasteSpecialDays(pasted))
        changed();
}

void SeasonTablesDlg::sortSpecialDays(int column)
{
    // Without a column (after an add): ascending by date, the new day kept.
    const bool byClick = column >= 0;
    if (byClick) {
        // Each click on a heading turns the direction round, also when it falls on another column
        // than the click before.
        m_sortAscending = !m_sortAscending;
        m_sortColumn = column;
    }
    const bool ascending = byClick ? m_sortAscending : true;
    const int key = byClick ? column : 0;
    // The selected day is remembered by its date, because its index changes with the sorting.
    const CString remembered = m_special.count > 0 ? m_special.days[std::clamp(m_special.selected, 0, m_special.count - 1)].date
                                                   : CString();
    // Days without a year sort as if they lay in this one. For the Gregorian calendar 24.12.
    // becomes 19711224 and so comes before a day of 2024.
    const int yearly = m_gregorian ? 1971 : 1379;
    std::vector<SpecialDay> rows(m_special.days, m_special.days + m_special.count);
    auto dateKey = [&](const SpecialDay& d) {
        const ShownDate s = shownDate(specialDayText(d), yearly);
        return s.year * 10000 + s.month * 100 + s.day;
    };
    // Days with equal keys keep their order. Descending order uses greater and not the negation of
    // less, because the comparison must be false for equal elements.
    std::stable_sort(rows.begin(), rows.end(), [&](const SpecialDay& a, const SpecialDay& b) {
        bool less = false, greater = false;
        if (key == 1) {
            less = a.dayTable < b.dayTable;
            greater = b.dayTable < a.dayTable;
        } else if (key == 2) {
            less = comparison(a.dayTable) < comparison(b.dayTable);
            greater = comparison(b.dayTable) < comparison(a.dayTable);
        } else {
            less = dateKey(a) < dateKey(b);
            greater = dateKey(b) < dateKey(a);
        }
        return ascending ? less : greater;
    });
    // After an add the new date is looked for, after a click the one remembered. If no date
    // matches, the selected index stays as it was.
    const CString wanted = byClick ? remembered : m_special.pendingDate;
    for (int i = 0; i < m_special.count; ++i) {
        m_special.days[i] = rows[static_cast<size_t>(i)];
        if (m_special.days[i].date == wanted)
            m_special.selected = i;
    }
    refresh();
}

// Handles both the box and the picker. Clearing the box stores the value for none, ticking it
// proposes the first day of 2050 or, in the Jalali calendar, of 1428, and a change in the picker
// stores the picked day.
void SeasonTablesDlg::activationChanged(bool fromBox)
{
    if (!isHostModelWritable() || !m_enabled)
        return;
    CString time;
    const bool on = isButtonChecked(kActivationBoxId) == ui::BST_CHECKED;
    if (fromBox && !on) {
        time = kNotSpecified;
    } else if (fromBox) {
        time = m_gregorian ? dst::pattern(2050, 1, 1, -1, 0, 0) : dst::pattern(1428, 1, 1, -1, 0, 0);
    } else {
        int year = 0, month = 0, day = 0;
        m_activation->getDate(year, month, day);
        // A picker without a complete date gives nothing that could be stored.
        if (year < 0 || month < 1 || day < 1)
            return;
        time = dst::pattern(year, month, day, -1, 0, 0);
    }
    if (time == m_passive.activationTime)
        return;
    // Both calendars carry the same activation time, so they are set together.
    m_active.activationTime = time;
    m_passive.activationTime = time;
    m_activation->enable(on);
    // The box and the picker are brought in line with m_filling set, so the date written here does
    // not come back as another change.
    showActivation();
    changed();
}

int SeasonTablesDlg::nameLength() const
{
    const DD_Helper* dd = getDDHelper();
    // The order of the tests matters: family T is held to 3 characters whatever its version.
    // Without a helper the shortest of the other limits, 7, applies.
    return dd && dd->isFamilyT()                                            ? 3
           : dd && (dd->versions().isVersionB23Plus() || dd->isFamilyPQR()) ? 8
                                                                            : 7;
}

// Gives the name as it would be stored, or nothing when the meter cannot take it. For a numbered
// name the result is the text of the number read and may differ from what was typed, which is why
// nameLeft writes it back.
std::optional<CString> SeasonTablesDlg::takenName(std::string_view utf8) const
{
    const CString name = ui::toCp1252(utf8);
    if (!isNumberedName(name))
        return nameRefusal(utf8).IsEmpty() ? std::optional<CString>(name) : std::nullopt;
    const std::optional<std::int64_t> number = numberEntry::read(name, numberEntry::Range::ofKind(1, false));
    if (!number)
        return std::nullopt;
    return int64ToString(*number);
}

// Family T names its calendars by number; "---" is the one name there that is treated as ordinary
// text.
bool SeasonTablesDlg::isNumberedName(const CString& name) const
{
    const DD_Helper* dd = getDDHelper();
    return dd && dd->isFamilyT() && name != "---";
}

// An empty result means the name is accepted, and takenName relies on that for ordinary names.
CString SeasonTablesDlg::nameRefusal(std::string_view utf8) const
{
    const CString name = ui::toCp1252(utf8);
    return isNumberedName(name) ? numberEntry::refusal(name, numberEntry::Range::ofKind(1, false))
                                : numberEntry::textRefusal(utf8, nameLength());
}

std::string SeasonTablesDlg::typedName() const
{
    return static_cast<const ui::Window&>(m_name).getText();
}

void SeasonTablesDlg::nameChanged()
{
    // The note goes with any change of the text, even one made by the dialog, as it speaks of an
    // earlier entry.
    if (m_nameNote)
        m_nameNote->hideFor(kNameId);
    const int page = getPage();
    if (m_filling || (page != ActivePage && page != PassivePage))
        return;
    // A name the meter cannot take is framed and never kept.
    const std::optional<CString> name = takenName(typedName());
    // While typing, the text is only framed and not corrected, since a name that is refused now
    // may become valid with the next key.
    m_name.setValid(name.has_value());
    if (!name || *name == shownSeasons().calendarName)
        return;
    shownSeasons().calendarName = *name;
    m_pending = true;
}

// Settles the field when it is left. An accepted name is shown as it is stored, and a refused one
// gives way to the name held, with a note that says why.
void SeasonTablesDlg::nameLeft()
{
    const int page = getPage();
    const std::string typed = typedName();
    // A text equal to the name held needs no settling, even if the meter would not take it.
    if (m_filling || (page != ActivePage && page != PassivePage) || typed == ui::toUtf8(shownSeasons().calendarName))
        return;
    const std::optional<CString> name = takenName(typed);
    m_filling = true;
    m_name.setText(name ? *name : shownSeasons().calendarName);
    m_filling = false;
    if (name)
        return;
    // The name held is shown again, framed only where it is none the meter
    // takes.
    m_name.setValid(takenName(typedName()).has_value());
    if (!m_nameNote)
        m_nameNote = std::make_unique<FieldNote>(kNameNoteId);
    // The note is shown last, because writing the text above can raise a change that hides it. It
    // explains the text typed, not the one now in the field.
    m_nameNote->showFor(m_name, ui::toUtf8(nameRefusal(typed)));
}

void SeasonTablesDlg::onCellClick(ui::Point point, bool shiftOnly)
{
    const int page = getPage();
    if (!isEditable() || page == EmergencyPage)
        return;
    int row = -1, col = -1;
    if (!m_list->hitTest(point, row, col) || row < 1 || col < 1)
        return;
    // A click steps only through day tables that exist. For special days tou gives the number; for
    // seasons it reaches up to the last one defined in the calendar shown, so a last index of 4
    // allows 1 to 5. With none the click has no effect.
    const int usable = page == SpecialDayPage ? (m_tou ? m_tou->getUsedDayTableCount() : 0)
                                              : (m_days ? m_days->getShownDayTableData().lastDefined() + 1 : 0);
    if (usable < 1)
        return;
    const CString shown = ui::toCp1252(m_list->model().text(row, col));
    const CString number = shiftOnly ? DayTableData::previousDayTableNumber(shown, usable)
                                     : DayTableData::nextDayTableNumber(shown, usable);
    if (page == SpecialDayPage) {
        // Only the day table number can be clicked here; the comparison beside it is derived from
        // it.
        if (col != 1 || row > m_special.count)
            return;
        m_special.days[row - 1].dayTable = std::atoi(number.GetString());
    } else {
        SeasonTableData& table = shownSeasons();
        if (row > table.count)
            return;
        table.seasons[row - 1].dayTables[col - 1] = std::atoi(number.GetString());
    }
    m_list->model().setText(row, col, ui::toUtf8(number));
    // A new number of a special day also changes its comparison; refreshComparison colours the
    // list itself, so both ways end with fresh colours.
    if (page == SpecialDayPage)
        refreshComparison();
    else
        m_list->colourCells();
    changed();
}

void SeasonTablesDlg::onEmergencyClick(ui::Point point)
{
    if (!isHostModelWritable() || !m_enabled)
        return;
    int row = -1, col = -1;
    if (!m_emergency->hitTest(point, row, col) || row != 1 || col < 1)
        return;
    const std::vector<std::uint32_t> weights = tou::signalWeightsOf(getDDHelper());
    const std::uint32_t weight = tou::columnWeight(weights, col - 1);
    const bool on = m_emergency->model().text(1, col) == "x";
    // Adding and subtracting work as setting and clearing the bit because the mark in the cell
    // agrees with the script: weight 2 takes a script of 5 to 7 and the next click back to 5. The
    // mark is therefore changed together with the script.
    m_active.emergencyScript = static_cast<std::uint16_t>(on ? m_active.emergencyScript - weight
                                                             : m_active.emergencyScript + weight);
    m_emergency->model().setText(1, col, on ? " " : "x");
    m_emergency->refresh();
    changed();
}

bool SeasonTablesDlg::onNotify(const ui::Notification& n)
{
    switch (n.id) {
    case kTabId:
        if (n.code == ui::TCN_SELCHANGE) {
            // An edit still waiting is reported before the other page is arranged and filled.
            flush();
            showPage(isHostModelWritable() && m_enabled);
            return true;
        }
        break;
    case kListId:
        // Row 0 is the heading, and a row that is already current is left alone, so that its
        // picker is not set anew during an edit.
        if (n.code == ui::GVN_SELCHANGED && n.row >= 1 && !m_filling) {
            if (getPage() == SpecialDayPage) {
                if (n.row - 1 != m_special.selected)
                    selectSpecialDay(n.row - 1);
            } else if (n.row - 1 != shownSeasons().selected) {
                selectSeason(n.row - 1);
            }
            return true;
        }
        // Only special days can be sorted by their headings; seasons have to stay in the order of
        // the year.
        if (n.code == ui::NM_CLICK && n.row == 0 && getPage() == SpecialDayPage) {
            sortSpecialDays(n.col);
            return true;
        }
        break;
    case kBeginId:
        if (n.code == ui::DTN_DATETIMECHANGE && !m_filling) {
            // The same picker serves both kinds of page, so the tab decides which table is
            // changed. Leaving it reports what has gathered.
            if (getPage() == SpecialDayPage)
                specialDateChanged();
            else
                beginChanged();
        } else if (n.code == ui::NM_KILLFOCUS) {
            flush();
        }
        return true;
    case kActivationId:
        if (n.code == ui::DTN_DATETIMECHANGE && !m_filling)
            activationChanged(false);
        return true;
    case kActivationBoxId:
        if (n.code == ui::BN_CLICKED)
            activationChanged(true);
        return true;
    case kNameId:
        if (n.code == ui::EN_CHANGE) {
            nameChanged();
        } else if (n.code == ui::EN_KILLFOCUS) {
            // The field is settled first, so that the name shown is the one held when the change
            // is reported.
            nameLeft();
            flush();
        }
        return true;
    case kAddId:
        if (n.code == ui::BN_CLICKED)
            addPressed();
        return true;
    case kRemoveId:
        if (n.code == ui::BN_CLICKED)
            removePressed();
        return true;
    case kCopyPasteId:
        if (n.code == ui::BN_CLICKED) {
            // One button serves two pages: it copies on the passive page and pastes on the special
            // days.
            if (getPage() == PassivePage)
                copyActiveToPassive();
            else if (getPage() == SpecialDayPage)
                pasteSpecialDays();
        }
        return true;
    default:
        break;
    }
    // Its controls' changes are the dialog's own to report.
    SubDlgView::onNotify(n);
    return true;
}
