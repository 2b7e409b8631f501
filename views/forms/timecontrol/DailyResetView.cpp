/*
 * Lets the user choose midnight or a full hour for the daily reset and carries the choice as the
 * number of the hour. The selected index of the hour list is the value itself; the radio buttons
 * only steer whether the list can be used. Choosing midnight therefore moves the list to index 0,
 * and getValueString needs to read nothing but the list.
 */
#include "views/forms/timecontrol/DailyResetView.h"

#include "base/Conversion.h"
#include "ui/Dialog.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/DailyResetModel.h"

void DailyResetView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style radio = shown | ui::WS_TABSTOP | ui::BS_AUTORADIOBUTTON;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 180;
    t.cy = 36;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Button, kMidnightId, "daily at midnight", 4, 4, 100, 10, radio | ui::WS_GROUP},
        {ItemKind::Button, kAtHourId, "daily at ", 4, 20, 44, 10, radio},
        {ItemKind::ComboBox, kHourId, "", 50, 19, 44, 120,
         shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST | ui::CBS_SORT},
    };
    ui::registerDialogTemplate(t);
}

DailyResetView::DailyResetView(DailyResetModel* model, ui::Window* parent) : Res2ndGenView(model, parent, false)
{
    if (!model || !getContentDialog())
        return;
    if (ui::ComboBox* list = hourList())
        for (int hour = 0; hour < 24; ++hour) {
            CString text;
            // The list sorts its entries as text. With two digits "02:00" comes before "10:00", so
            // the index stays equal to the hour.
            text.Format("%02d:00", hour);
            list->addString(text.GetString());
        }
    if (ui::ComboBox* list = hourList())
        list->setCurSel(0);
    check(kMidnightId, true);
}

ui::ComboBox* DailyResetView::hourList() const
{
    return getContentDialog() ? getContentDialog()->getItemAs<ui::ComboBox>(kHourId) : nullptr;
}

// With no valid hour selected, the text of the last refresh is handed back unchanged.
CString DailyResetView::getValueString() const
{
    const ui::ComboBox* list = hourList();
    const int hour = list ? list->getCurSel() : -1;
    // An hour the list does not offer is no value of the form's own.
    if (hour < 0 || hour > 23)
        return m_received;
    CString text;
    text.Format("%d", hour);
    return text;
}

void DailyResetView::refreshFromModel(const CString& text)
{
    ui::ComboBox* list = hourList();
    if (!list)
        return;
    m_received = text;
    const int hour = stringToInt(text);
    // An hour such as 25 clears the selection, which makes getValueString return the received text
    // and not an hour the user did not choose.
    list->setCurSel(hour >= 0 && hour <= 23 ? hour : -1);
    check(kMidnightId, hour == 0);
    check(kAtHourId, hour != 0);
    enableHourList();
}

void DailyResetView::enableHourList()
{
    const ui::ComboBox* list = hourList();
    // A cleared selection is -1 and not 0, so the list stays usable for replacing an hour it could
    // not show.
    enableItem(kHourId, m_enabled && list && list->getCurSel() != 0 && !isChecked(kMidnightId));
}

void DailyResetView::enableControls(bool enable)
{
    m_enabled = enable;
    enableItem(kMidnightId, enable);
    enableItem(kAtHourId, enable);
    enableHourList();
}

bool DailyResetView::onContentNotify(const ui::Notification& n)
{
    // The detail view takes the value when it applies the changed forms.
    if (n.code != ui::BN_CLICKED)
        return true;
    if (n.id == kMidnightId) {
        if (ui::ComboBox* list = hourList())
            list->setCurSel(0);
        enableItem(kHourId, false);
    } else if (n.id == kAtHourId) {
        // enableHourList would not do here: the selection may still be at index 0, which keeps the
        // list locked, and the user could not pick an hour.
        enableItem(kHourId, m_enabled);
    }
    return true;
}
