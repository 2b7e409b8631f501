/*
 * Shows one day table at a time as a grid and edits it directly in the DayTableData on display.
 * The tab picks the table, showDayTable fills the grid, and selectRow loads one switching time
 * into the time combo. User actions arrive in onNotify or onCellClick; they check isEditable,
 * change the data, redraw and end in changed(), which informs the owner and the season dialog. A
 * typed time is held back under m_editing until applyOnEnter stores it, while a time picked from
 * the list is stored at once.
 */
#include "views/editors/DayTableDlg.h"

#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Calendar.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/editors/InsertNewTimeSpanDlg.h"
#include "views/editors/SeasonTableData.h"
#include "views/editors/SeasonTablesDlg.h"
#include "views/editors/SpecialDayTableData.h"
#include "views/editors/TouSignals.h"
#include "views/editors/TouTemplates.h"
#include "views/framework/Res2ndGenView.h"

namespace {

constexpr int kTimeColumnWidth = 60;
constexpr const char* kTimePadding = "           ";

} // namespace

DayTableDlg::DayTableDlg() : SubDlgView(kTemplateId), m_list(std::make_unique<TOUListCtrl>(*this))
{
    registerTouTemplates();
}

DayTableDlg::~DayTableDlg() = default;

// With no tab selected this gives 0, so the result can serve as an index into the tables.
int DayTableDlg::getShownDayTable() const
{
    const int tab = m_tabs.getCurSel();
    return tab < 0 ? 0 : tab;
}

// Without an owner view or model both flags stay false, so not190 means a model is present and its
// keyword differs from "190".
void DayTableDlg::readFlags(const SubDlgView& editor, bool& not190, bool& oka)
{
    const Res2ndGenModel* model = editor.getOwnerView() ? editor.getOwnerView()->getRes2ndGenModel() : nullptr;
    not190 = model && model->getTypeKeyword() != "190";
    oka = model && model->getExtType().CompareNoCase("oka") == 0;
}

// With m_not190 set, the active calendar is for viewing and just the passive one can be changed.
bool DayTableDlg::isEditable() const
{
    return m_enabled && isHostModelWritable() && !(m_showActive && m_not190);
}

std::string DayTableDlg::rowTime(const CString& time) const
{
    return ui::toUtf8(time) + kTimePadding;
}

bool DayTableDlg::onInitDialog()
{
    SubDlgView::onInitDialog();
    subclassItem(kTabId, m_tabs);
    m_list->create(this, kListId, dayTableListRect(), ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER | ui::WS_TABSTOP);
    subclassItem(kTimeId, m_time);
    const DD_Helper* dd = getDDHelper();
    m_active.setDDHelper(dd);
    m_passive.setDDHelper(dd);
    // The flags must be read before signalNames, which takes m_oka.
    readFlags(*this, m_not190, m_oka);
    m_showActive = true;
    m_weights = tou::signalWeightsOf(dd);
    m_names = tou::signalNames(dd, m_oka);

    ui::GridModel& grid = m_list->model();
    // One column for the time and one for each signal, so signal i sits in column i + 1.
    const int columns = static_cast<int>(m_names.size()) + 1;
    grid.setSize(1, columns);
    grid.setText(0, 0, ui::toUtf8(ResourceMgmt::loadStringOr(27758, "Valid from")));
    // Room for the frame and a scroll bar.
    const int width = m_list->getClientRect().width() - kTimeColumnWidth - 20;
    grid.setColWidth(0, kTimeColumnWidth);
    // With no signals the loop does not run, which also keeps the division by columns - 1 from
    // being one by zero. A client width of 400 leaves 320 for the signals, so eight of them get 40
    // each; 16 is the minimum.
    for (int c = 1; c < columns; ++c) {
        grid.setText(0, c, ui::toUtf8(m_names[static_cast<size_t>(c - 1)]));
        grid.setColWidth(c, std::max(16, width / (columns - 1)));
    }
    m_list->setDefaultRowHeight(16);

    CString signals;
    // The first test that holds decides, so the order matters. With no helper or no match the
    // label keeps its text.
    if (dd && dd->designation().isVariantLetterT())
        signals = ResourceMgmt::loadStringOr(27813, "");
    else if (dd && dd->versions().isVersionP05Plus())
        signals = ResourceMgmt::loadStringOr(27863, "");
    else if (dd && dd->designation().isHardwareVariant(3))
        signals = ResourceMgmt::loadStringOr(27862, "");
    if (!signals.IsEmpty())
        setItemText(kSignalsLabelId, ui::toUtf8(signals));

    refresh();
    m_tabs.setCurSel(0);
    showDayTable(0);
    // The end time is for display: it is the start of the next switching time and is changed
    // there.
    enableItem(kEndId, false);
    return true;
}

// Rebuilds the tabs because adding or removing a time can make a table defined or undefined, which
// shows in the tab's colour. Does nothing until the tab control has its window.
void DayTableDlg::refresh()
{
    if (!m_tabs.hasWindow())
        return;
    // Remembered before the tabs are deleted, so that the same table can be selected again
    // afterwards.
    const int tab = getShownDayTable();
    const DayTableData& shown = getShownDayTableData();
    m_tabs.deleteAllItems();
    const int n = shown.getDayTableCount();
    for (int t = 0; t < n; ++t) {
        CString text;
        text.Format("%d", t + 1);
        m_tabs.insertItem(t, ui::toUtf8(text));
        const DayTableEntry& e = shown.entry(t);
        m_tabs.setItemImage(t, ui::Image::blank(49, 16, e.defined ? e.background : ui::Color{192, 192, 192}));
    }
    m_tabs.setCurSel(tab < n ? tab : 0);
    showDayTable(getShownDayTable());
}

// Grid row 0 is the header, so times[r] is drawn in row r + 1. A table that is not defined shows
// the header alone and clears the time fields.
void DayTableDlg::showDayTable(int table)
{
    DayTableEntry& e = getShownDayTableData().entry(table);
    ui::GridModel& grid = m_list->model();
    const int columns = grid.colCount();
    const int rows = e.defined ? e.count : 0;
    grid.setSize(1 + rows, columns);
    for (int r = 0; r < rows; ++r) {
        const SwitchingTime& st = e.times[r];
        grid.setText(r + 1, 0, rowTime(st.time));
        for (int c = 1; c < columns; ++c) {
            const std::uint32_t weight = tou::columnWeight(m_weights, c - 1);
            grid.setText(r + 1, c, (st.signals & weight) ? "x" : " ");
            grid.cell(r + 1, c).align = 0x1;
        }
        for (int c = 0; c < columns; ++c) {
            grid.cell(r + 1, c).background = e.background;
            grid.cell(r + 1, c).foreground = e.text;
        }
    }
    m_list->refresh();
    if (!e.defined) {
        m_time.enable(false);
        m_time.setCurSel(-1);
        m_time.setText("");
        setItemText(kEndId, "");
    }
    updateControls();
    // Comes after updateControls, because selectRow decides for the chosen row whether the time
    // combo is enabled. A stored selection that no longer fits the count falls back to the first
    // row.
    if (e.defined && e.count > 0)
        selectRow(e.selected >= 0 && e.selected < e.count ? e.selected : 0);
}

// Makes a switching time the current one and limits the combo to the gap between its neighbours.
// For row 1 of 00:00, 06:00, 08:00 the end reads 08:00, the range is 00:01 to 07:59, and the list
// offers 03:00, 06:00 and 07:00. The index counts switching times, without the header row.
void DayTableDlg::selectRow(int row)
{
    DayTableEntry& e = getShownDayTableData().entry(getShownDayTable());
    if (row < 0 || row >= e.count)
        return;
    // Stored before the grid selection is set, so that onNotify finds the row already current if
    // the grid reports it.
    e.selected = row;
    const int last = m_list->model().colCount() - 1;
    m_list->setFocusCell(row + 1, 0);
    m_list->setSelection(row + 1, 0, row + 1, last);
    const CString& start = e.times[row].time;
    const CString next = row + 1 < e.count ? e.times[row + 1].time : CString("24:00");
    setItemText(kEndId, ui::toUtf8(next));
    m_time.resetContent();
    // The first time is fixed at 00:00, so it is shown but cannot be edited.
    if (row == 0) {
        m_time.setTimeRange("00:00", "23:59");
        m_time.setTimeText(start);
        m_time.enable(false);
        return;
    }
    const CString earliest = DayTableData::timeText(DayTableData::minutesOf(e.times[row - 1].time) + 1);
    // The last row has no successor: its end is shown as 24:00, but its start may be 23:59 at the
    // latest.
    const CString latest =
        row + 1 < e.count ? DayTableData::timeText(DayTableData::minutesOf(next) - 1) : CString("23:59");
    m_time.setTimeRange(earliest, latest);
    CString hour;
    if (DayTableData::hourProposal(e.times[row - 1].time, start, hour))
        m_time.addString(ui::toUtf8(hour));
    m_time.addString(ui::toUtf8(start));
    if (DayTableData::hourProposal(start, next, hour))
        m_time.addString(ui::toUtf8(hour));
    m_time.setTimeText(start);
    m_time.enable(isEditable());
}

// Stores the combo's time in the selected row. Row 0 is refused, as a table must start at
// midnight. The shown end time needs no update, since it is the start of the following row.
void DayTableDlg::applyTime()
{
    DayTableEntry& e = getShownDayTableData().entry(getShownDayTable());
    const int row = e.selected;
    if (!e.defined || row <= 0 || row >= e.count || !isEditable())
        return;
    char buffer[HourMinuteCtrl::kBufferSize + 1] = {};
    m_time.getTimeText(buffer);
    // An unchanged time ends here, so no change is reported for it.
    if (e.times[row].time == buffer)
        return;
    e.times[row].time = buffer;
    m_list->model().setText(row + 1, 0, rowTime(e.times[row].time));
    m_list->refresh();
    {
        m_list->setFocusCell(row + 1, 0);
        m_list->setSelection(row + 1, 0, row + 1, m_list->model().colCount() - 1);
    }
    changed();
}

// Does nothing unless the user has typed in the time combo, so it can be called ahead of other
// actions.
void DayTableDlg::applyOnEnter()
{
    if (!m_editing)
        return;
    applyTime();
    m_editing = false;
}

// Toggles one signal of one switching time. Clicks on the header row or the time column are
// ignored.
void DayTableDlg::onCellClick(ui::Point point)
{
    applyOnEnter();
    if (!isEditable())
        return;
    int row = -1, col = -1;
    if (!m_list->hitTest(point, row, col) || row < 1 || col < 1)
        return;
    DayTableEntry& e = getShownDayTableData().entry(getShownDayTable());
    if (!e.defined || row > e.count)
        return;
    SwitchingTime& st = e.times[row - 1];
    const std::uint32_t weight = tou::columnWeight(m_weights, col - 1);
    // The mark in the grid decides between adding and subtracting, so it must agree with the
    // stored signals: with signals 5 and weight 4, a click on the "x" leaves 1. Subtracting a
    // weight that is not set would disturb other signals. showDayTable draws the marks from the
    // signals, and both are changed together here.
    const bool on = m_list->model().text(row, col) == "x";
    if (on)
        st.signals -= weight;
    else
        st.signals += weight;
    m_list->model().setText(row, col, on ? " " : "x");
    m_list->refresh();
    changed();
}

// Sets the Add and Remove buttons so that defined tables stay without gaps. The limit for all
// tables together is not tested here; addSwitchingTime does that and shows a message.
void DayTableDlg::updateControls()
{
    const bool editable = isEditable();
    for (int id : {kFromLabelId, kToLabelId, kSignalsLabelId})
        enableItem(id, editable);
    if (!editable) {
        enableItem(kAddId, false);
        enableItem(kRemoveId, false);
        m_time.enable(false);
        return;
    }
    const DayTableData& shown = getShownDayTableData();
    const int table = getShownDayTable();
    const int last = shown.lastDefined();
    const DayTableEntry& e = shown.entry(table);
    bool add = true, remove = false;
    if (last >= 0 && e.defined && e.count > 0) {
        remove = true;
        const DD_Helper* dd = getDDHelper();
        const int limit = dd ? dd->calendar().getSwitchingTimeCount() : DayTableEntry::kMaxSwitchingTimes;
        add = e.count < limit;
    }
    // With tables 0 to 2 defined, last is 2: table 3 may be started, but table 4 may not. With
    // none defined, last is -1 and just table 0 can be started.
    if (table > last + 1)
        add = false;
    // Removing the sole time of a table would make it undefined and leave a gap before the later
    // ones.
    if (table < last && e.count <= 1)
        remove = false;
    enableItem(kAddId, add);
    enableItem(kRemoveId, remove);
}

void DayTableDlg::enable(bool on)
{
    m_enabled = on;
    SubDlgView::enable(on);
    // Runs after the base class, so that the rules for Add and Remove have the last word over a
    // general enable.
    updateControls();
}

void DayTableDlg::changed()
{
    notifyValueChanged();
    // The comparison is brought up to date just while the season dialog is on page 2. m_seasons
    // may be null.
    if (m_seasons && m_seasons->getPage() == 2)
        m_seasons->refreshComparison();
}

void DayTableDlg::addRow()
{
    if (!isEditable())
        return;
    const int table = getShownDayTable();
    DayTableData& shown = getShownDayTableData();
    const DayTableEntry& e = shown.entry(table);
    // Without a selection the new time goes after the last one. For an empty table this gives -1,
    // which addSwitchingTime ignores as it creates the 00:00 start.
    const int after = e.selected >= 0 ? e.selected : e.count - 1;
    // False also covers a cancelled question, and then nothing is redrawn or reported.
    if (!shown.addSwitchingTime(after, table, InsertNewTimeSpanDlg::asker(this)))
        return;
    refresh();
    changed();
    if (m_seasons)
        m_seasons->updateButtons();
}

void DayTableDlg::removeRow()
{
    if (!isEditable())
        return;
    const int table = getShownDayTable();
    DayTableData& shown = getShownDayTableData();
    const DayTableEntry& e = shown.entry(table);
    if (!e.defined || e.count == 0)
        return;
    bool inUse = false;
    // Just the removal of the sole time makes the table undefined, so its use elsewhere matters in
    // that case alone. Season tables are checked for the calendar shown, special days for the
    // active one. Without m_seasons there is nothing to ask.
    if (e.count == 1 && m_seasons) {
        inUse = m_seasons->getSeasonTable(m_showActive).usesDayTable(table);
        if (m_showActive)
            inUse = inUse || m_seasons->getSpecialDayTable().usesDayTable(table);
    }
    if (inUse) {
        MessageBoxA::showMessageBox(ResourceMgmt::loadStringOr(kInUseTextId, ""), MessageBoxA::ButtonsOk,
                                    MessageBoxA::IconInformation, 0);
        return;
    }
    shown.removeSwitchingTime(e.selected >= 0 ? e.selected : 0, table);
    refresh();
    changed();
    if (m_seasons)
        m_seasons->updateButtons();
}

bool DayTableDlg::onNotify(const ui::Notification& n)
{
    // Typing in the time combo ends when another control is used.
    if (m_editing && n.id != kTimeId && n.id != kEndId)
        applyOnEnter();
    switch (n.id) {
    case kTabId:
        if (n.code == ui::TCN_SELCHANGE) {
            m_editing = false;
            showDayTable(getShownDayTable());
            return true;
        }
        break;
    case kListId:
        // Row 0 is the header and selects no switching time.
        if (n.code == ui::GVN_SELCHANGED && n.row >= 1) {
            // Selecting the current row again would reset the time combo to the stored time, so it
            // is skipped.
            if (n.row - 1 != getShownDayTableData().entry(getShownDayTable()).selected)
                selectRow(n.row - 1);
            return true;
        }
        break;
    case kAddId:
        if (n.code == ui::BN_CLICKED) {
            addRow();
            return true;
        }
        break;
    case kRemoveId:
        if (n.code == ui::BN_CLICKED) {
            removeRow();
            return true;
        }
        break;
    case kTimeId:
        if (n.code == ui::CBN_EDITCHANGE)
            m_editing = true;
        else if (n.code == ui::CBN_SELCHANGE) {
            // No list item is chosen, so the stored time of the selected row is put back.
            if (m_time.getCurSel() < 0) {
                const DayTableEntry& e = getShownDayTableData().entry(getShownDayTable());
                if (e.selected >= 0 && e.selected < e.count)
                    m_time.setTimeText(e.times[e.selected].time);
            } else {
                // applyTime reads the time from the combo, so the chosen item must be put there
                // first.
                m_time.setText(m_time.getLBText(m_time.getCurSel()));
                applyTime();
            }
        }
        return true;
    default:
        break;
    }
    // Its controls' changes are the dialog's own to report.
    SubDlgView::onNotify(n);
    return true;
}
