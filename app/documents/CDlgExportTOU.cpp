/*
 * Fills a small modal form from the caller's variables and writes the answers back through
 * references bound at construction, so those variables must outlive the dialog. The template is
 * built in code and registered before the dialog can open. Texts are converted between the code
 * page of CString and the UTF-8 of the controls in both directions. The state of the check box
 * decides whether the date counts, both while the form is open and at OK.
 */
#include "app/documents/CDlgExportTOU.h"

#include <cstdio>
#include <ctime>
#include <mutex>

#include "base/LocalTime.h"
#include "base/NumberEntry.h"
#include "platform/Cp1252.h"
#include "ui/DateField.h"
#include "ui/Services.h"

namespace {

void registerTouExportTemplate()
{
    // The constructor calls this for each dialog, so the flag lets one call register the template
    // and makes concurrent ones wait until it is done.
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr ui::Style child = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP;
        ui::DialogTemplate t;
        t.id = CDlgExportTOU::kTemplateId;
        t.cx = 180;
        t.cy = 102;
        t.caption = "Dialog";
        t.items = {
            {ui::ItemKind::Button, ui::IDC_STATIC, "TOU Identifcation", 7, 7, 166, 62,
             ui::WS_CHILD | ui::WS_VISIBLE | ui::BS_GROUPBOX},
            {ui::ItemKind::Static, ui::IDC_STATIC, "Name", 15, 23, 50, 8, ui::WS_CHILD | ui::WS_VISIBLE},
            {ui::ItemKind::Edit, CDlgExportTOU::IDC_NAME, "", 70, 21, 95, 14,
             child | ui::WS_BORDER | ui::ES_AUTOHSCROLL},
            {ui::ItemKind::Button, CDlgExportTOU::IDC_EXPIRATION_CHECK, "Expiration Date", 15, 45, 68, 10,
             child | ui::BS_AUTOCHECKBOX},
            {ui::ItemKind::DateField, CDlgExportTOU::IDC_EXPIRATION, "", 84, 43, 81, 14, child},
            {ui::ItemKind::Button, ui::IDOK, "OK", 33, 79, 50, 14, child | ui::BS_DEFPUSHBUTTON},
            {ui::ItemKind::Button, ui::IDCANCEL, "Cancel", 97, 79, 50, 14, child},
        };
        ui::registerDialogTemplate(t);
    });
}

ui::DateTime today()
{
    CalendarFields now;
    localTimeFields(std::time(nullptr), now);
    return {now.year, now.month, now.day, 0, 0, 0};
}

} // namespace

CDlgExportTOU::CDlgExportTOU(ui::Window* parent, CString& calendarName, CString& expirationDate, bool& cancelled)
    : ui::Dialog(kTemplateId, parent),
      m_calendarName(calendarName),
      m_expirationDate(expirationDate),
      m_cancelled(cancelled)
{
    registerTouExportTemplate();
}

bool CDlgExportTOU::onInitDialog()
{
    // The length is checked in onOK, where an overlong name gets a message, so kMaxNameLength is
    // not set as the limit here.
    if (auto* edit = getItemAs<ui::Edit>(IDC_NAME))
        edit->setLimitText(0);
    setItemText(IDC_NAME, cp1252::toUtf8(m_calendarName.str()));
    if (auto* date = getItemAs<ui::DateField>(IDC_EXPIRATION)) {
        date->setFormat("yyyy-MM-dd");
        date->setValue(today());
    }
    // The box starts unticked, so the field starts disabled to match; today's date is already in
    // it when the user ticks the box.
    enableItem(IDC_EXPIRATION, false);
    return true;
}

bool CDlgExportTOU::onNotify(const ui::Notification& n)
{
    if (n.code == ui::BN_CLICKED && n.id == IDC_EXPIRATION_CHECK) {
        enableItem(IDC_EXPIRATION, isButtonChecked(IDC_EXPIRATION_CHECK) == ui::BST_CHECKED);
        return true;
    }
    return ui::Dialog::onNotify(n);
}

void CDlgExportTOU::onOK()
{
    const std::string typed = getItemText(IDC_NAME);
    if (const CString refusal = numberEntry::textRefusal(typed, kMaxNameLength); !refusal.IsEmpty()) {
        ui::MessageBoxRequest box;
        box.text = cp1252::toUtf8(refusal.str());
        box.type = ui::MB_OK | ui::MB_ICONEXCLAMATION;
        ui::messageBox(box);
        gotoItem(IDC_NAME);
        return;
    }
    m_calendarName = CString(cp1252::fromUtf8(typed).c_str());
    // Emptied first, so that an unticked box hands back an empty text whatever the caller passed
    // in.
    m_expirationDate.Empty();
    if (isButtonChecked(IDC_EXPIRATION_CHECK) == ui::BST_CHECKED) {
        if (const auto* date = getItemAs<ui::DateField>(IDC_EXPIRATION)) {
            const ui::DateTime d = date->getValue();
            // 7 March 2025 becomes "2025-03-07", ten characters and the terminator, which fits in
            // 16.
            char text[16];
            std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
            m_expirationDate = text;
        }
    }
    endDialog(ui::IDOK);
}

void CDlgExportTOU::onCancel()
{
    // Nothing in this class sets the mark back to false, so the caller has to clear it before
    // opening the dialog.
    m_cancelled = true;
    endDialog(ui::IDCANCEL);
}
