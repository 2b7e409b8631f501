/*
 * Edits dates without a year, each row a check box with a picker, and converts them to and from
 * bar-separated patterns behind a flag and a dollar sign. onInitDialog takes two layout properties
 * from the device helper, which decide how many rows are shown and stored and whether a monthly
 * pattern leads the list; it has to run before values are set or read. m_checkedRows is the shared
 * state: the checked rows are the first m_checkedRows ones, and enable() derives from it what can
 * be operated.
 */
#include "views/editors/MrtYearlySubDlg.h"

#include "base/UTCConvert.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Controls.h"
#include "views/controls/CalendarPicker.h"
#include "views/editors/MrtTemplates.h"

namespace {

// Same layout as the dates in getValueText, with the month left at FF and the day fixed to 01.
constexpr const char* kMonthly = "FFFFFF01FF000000008000FF";
// The year only completes a date for the picker and is never written to the text. Both are leap
// years, so 29 February and 30 Esfand can be shown.
constexpr int kGregorianYear = 2000;
constexpr int kJalaliYear = 1379;

} // namespace

MrtYearlySubDlg::MrtYearlySubDlg(bool gregorian) : SubDlgView(kTemplateId), m_gregorian(gregorian)
{
    registerResetTemplates();
    for (auto& p : m_pickers)
        p = std::make_unique<MonthDayCtrl2>(gregorian ? CCalendarPicker::Gregorian : CCalendarPicker::Jalali);
}

// Defined here because the header only forward-declares MonthDayCtrl2, and unique_ptr needs the
// complete type to delete it.
MrtYearlySubDlg::~MrtYearlySubDlg() = default;

int MrtYearlySubDlg::storedRows() const
{
    if (!m_longList)
        return 6;
    // With demand reset the monthly pattern takes one of the twelve fields, which leaves eleven
    // for dates.
    return m_demandLayout ? kRows - 1 : kRows;
}

int MrtYearlySubDlg::shownRows() const
{
    // The demand layout shows six rows even where eleven are stored; dates read into the hidden
    // rows still take part in getValueText.
    return m_longList && !m_demandLayout ? kRows : 6;
}

bool MrtYearlySubDlg::onInitDialog()
{
    SubDlgView::onInitDialog();
    const DD_Helper* dd = getDDHelper();
    m_demandLayout = dd && dd->designation().isHardwareVariant(5);
    m_longList = dd && (dd->isFamilyPQR() || dd->versions().isVersionB31Plus());
    ui::Window* demand = getItem(kDemandResetId);
    ui::Window* label = getItem(kLabelId);
    ui::Window* firstBox = getItem(kFirstBoxId);
    if (m_demandLayout) {
        // The seventh row is hidden in this layout, so its place is free for the check box below
        // the six visible rows.
        moveControlBy(demand, controlOffset(getItem(kFirstBoxId + 6), demand, true) + 15, 0);
    } else {
        moveControlBy(demand, controlOffset(label, demand, true), controlOffset(label, demand, false));
        // The rows take the label's place.
        const int up = controlOffset(label, firstBox, true);
        for (int i = 0; i < kRows; ++i) {
            moveControlBy(getItem(kFirstBoxId + i), up, 0);
            moveControlBy(getItem(kFirstPickerId + i), up, 0);
        }
        showItem(kLabelId, false);
        showItem(kDemandResetId, false);
    }
    for (int i = 0; i < kRows; ++i) {
        // The picker takes over the template's panel; enable() further down works on the pickers
        // and therefore comes last.
        m_pickers[i]->subclass(*this, kFirstPickerId + i);
        m_pickers[i]->blankDate();
        if (auto* box = getItemAs<ui::Button>(kFirstBoxId + i))
            box->setCheck(ui::BST_UNCHECKED);
    }
    if (auto* box = getItemAs<ui::Button>(kFirstBoxId))
        box->setCheck(ui::BST_CHECKED);
    // Row 0 is checked but its picker is blank, so getValueText writes no date for it yet.
    m_checkedRows = 1;
    enable(isHostModelWritable());
    return true;
}

void MrtYearlySubDlg::setValueText(const CString& text)
{
    CString dates = text;
    int start = 0;
    if (m_demandLayout) {
        // The flag is inverted against the box: 0 checks it, 1 clears it. "1$A|B" clears the box
        // and leaves "A|B" as dates.
        const CString flag = text.Tokenize("$", start);
        dates = text.Tokenize("$", start);
        if (auto* box = getItemAs<ui::Button>(kDemandResetId))
            box->setCheck(flag == "0" ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    } else if (text.Find('$') >= 0) {
        // The flag is the demand-reset layout's; the dates follow it.
        dates = text.Mid(text.Find('$') + 1);
    }
    // Clears the hidden rows too, or dates of the previous value would come back in getValueText.
    for (int i = 0; i < kRows; ++i) {
        if (auto* box = getItemAs<ui::Button>(kFirstBoxId + i))
            box->setCheck(ui::BST_UNCHECKED);
        m_pickers[i]->blankDate();
    }
    m_checkedRows = 0;
    start = 0;
    if (m_demandLayout && m_longList)
        dates.Tokenize("|", start); // the monthly pattern
    const int year = m_gregorian ? kGregorianYear : kJalaliYear;
    // Stops at the first empty token or once storedRows() rows are filled; further dates are
    // dropped.
    for (CString field = dates.Tokenize("|", start); !field.IsEmpty() && m_checkedRows < storedRows();
         field = dates.Tokenize("|", start)) {
        UTCConvert pattern(m_gregorian);
        pattern.fromHexString(field);
        int month = pattern.getMonth(), day = pattern.getDayOfMonth();
        // A wildcard or unreadable month or day cannot be shown by the picker and becomes 1.
        if (month < 1 || month > 12)
            month = 1;
        if (day < 1 || day > 31)
            day = 1;
        const int row = m_checkedRows++;
        if (auto* box = getItemAs<ui::Button>(kFirstBoxId + row))
            box->setCheck(ui::BST_CHECKED);
        // The picker was blanked above, so its date is switched on before one is set.
        m_pickers[row]->enableDate();
        m_pickers[row]->setDate(year, month, day);
        m_pickers[row]->refreshJalaliText();
    }
    enable(isHostModelWritable());
}

bool MrtYearlySubDlg::pickedDate(int row, int& month, int& day) const
{
    int year = 0;
    m_pickers[row]->getDate(year, month, day);
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

CString MrtYearlySubDlg::getValueText() const
{
    const bool performReset = [&] {
        const auto* box = getItemAs<ui::Button>(kDemandResetId);
        return box && box->getCheck() == ui::BST_CHECKED;
    }();
    CString text = m_demandLayout && !performReset ? "1$" : "0$";
    if (m_demandLayout && m_longList)
        text += CString(kMonthly) + "|";
    // Each stored row gets its field even when empty, so the number of bars does not depend on the
    // checks. Six rows with only 24 December in the first give "0$FFFF0C18FF000000008000FF|||||".
    for (int i = 0; i < storedRows(); ++i) {
        if (i > 0)
            text += "|";
        const auto* box = getItemAs<ui::Button>(kFirstBoxId + i);
        int month = 0, day = 0;
        // A checked row without a date adds none: FF would mean every day.
        if (box && box->getCheck() == ui::BST_CHECKED && pickedDate(i, month, day))
            text.AppendFormat("FFFF%02X%02XFF000000008000FF", month, day);
    }
    return text;
}

// Has to follow each change of m_checkedRows. With two checked rows, boxes 0 to 2 can be clicked,
// the last of them to add a row, while only pickers 0 and 1 are open.
void MrtYearlySubDlg::enable(bool on)
{
    const int shown = shownRows();
    for (int i = 0; i < kRows; ++i) {
        showItem(kFirstBoxId + i, i < shown);
        showItem(kFirstPickerId + i, i < shown);
        enableControl(kFirstBoxId + i, on && i <= m_checkedRows && i < shown);
        m_pickers[i]->enable(on && i < m_checkedRows && i < shown);
    }
    enableControl(kDemandResetId, on);
}

void MrtYearlySubDlg::rowClicked(int row)
{
    auto* box = getItemAs<ui::Button>(kFirstBoxId + row);
    if (!box)
        return;
    MonthDayCtrl2& p = *m_pickers[row];
    const int year = m_gregorian ? kGregorianYear : kJalaliYear;
    // The box toggles itself before the click arrives, so its state here is already the new one.
    if (box->getCheck() == ui::BST_CHECKED) {
        p.enableDate();
        int month = 0, day = 0;
        // A date the picker offers is kept; otherwise the row starts at day 1 of month 1.
        if (!pickedDate(row, month, day)) {
            month = 1;
            day = 1;
        }
        // The monthly reset covers the 1st.
        if (m_demandLayout && day == 1)
            day = 2;
        p.setDate(year, month, day);
        ++m_checkedRows;
    } else if (row + 1 != m_checkedRows || (row == 0 && !m_demandLayout)) {
        // Undoes the click, as removing a row from the middle would leave a gap. With three
        // checked rows, row 1 is refused because 1 + 1 is not 3, while row 2 may go. Row 0 can be
        // cleared only in the demand layout.
        box->setCheck(ui::BST_CHECKED);
    } else {
        p.blankDate();
        --m_checkedRows;
    }
    enable(isHostModelWritable());
    notifyValueChanged();
}

bool MrtYearlySubDlg::onNotify(const ui::Notification& n)
{
    if (n.id >= kFirstBoxId && n.id < kFirstBoxId + kRows && n.code == ui::BN_CLICKED) {
        rowClicked(n.id - kFirstBoxId);
        return true;
    }
    // Date changes are reported when the picker loses the focus, not while it is being edited.
    const bool pickerLeft = n.id >= kFirstPickerId && n.id < kFirstPickerId + kRows && n.code == ui::NM_KILLFOCUS;
    if (pickerLeft || (n.id == kDemandResetId && n.code == ui::BN_CLICKED)) {
        enable(isHostModelWritable());
        notifyValueChanged();
        return true;
    }
    return SubDlgView::onNotify(n);
}
