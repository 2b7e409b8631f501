/*
 * Fills a drop-down list from the model's comma-separated entries and translates between the
 * selected row and the text exchanged with the model. The constructor settles the mode for good:
 * entries from getEnumValues make the row position, or a country's code, the value, while entries
 * from getEnumText are values themselves. refreshFromModel and getValueString are inverses, so a
 * change to the mapping in one needs its counterpart in the other. A new selection is announced
 * through notifyValueChanged.
 */
#include "views/forms/editors/ValueEnumView.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/editors/ValueEnumModel.h"
#include "viewmodelcat/framework/CountryDirectory.h"
#include "viewmodelcat/framework/SpecFields.h"

void ValueEnumView::registerTemplate()
{
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 188;
    t.cy = 24;
    t.style = ui::WS_CHILD;
    t.items = {{ui::ItemKind::ComboBox, kListId, "", 2, 4, 156, 163,
                ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST}};
    ui::registerDialogTemplate(t);
}

ValueEnumView::ValueEnumView(ValueEnumModel* model, ui::Window* parent) : Res2ndGenView(model, parent, false)
{
    ui::ComboBox* list = getList();
    if (!model || !list)
        return;
    CString items = model->getEnumValues();
    m_indexMode = !items.IsEmpty();
    m_handleEnable = model->getTypeKeyword().CompareNoCase("HANDLEENABLE") == 0;
    m_countryCode = model->getTypeKeyword().CompareNoCase("COUNTRYCODE") == 0;
    if (m_indexMode)
        registerControl(kListId, 2, 0, true);
    else
        items = model->getEnumText();
    for (const CString& item : splitSkippingEmpty(items, ','))
        list->addString(ui::toUtf8(item));
}

// Gives null when the control is absent or is no combo box, hence the check in the callers.
ui::ComboBox* ValueEnumView::getList() const
{
    return dynamic_cast<ui::ComboBox*>(contentControl(kListId));
}

CString ValueEnumView::getValueString() const
{
    const ui::ComboBox* list = getList();
    if (!list)
        return CString();
    const int selected = list->getCurSel();
    // No selection reads as an empty text here but as -1 in index mode.
    if (!m_indexMode)
        return selected < 0 ? CString() : ui::toCp1252(list->getLBText(selected));
    if (!m_countryCode)
        return int32ToString(selected);
    const CountryDirectory* countries = getCountryDirectory();
    return int32ToString(selected < 0 || !countries ? -1 : countries->getCountryCodeAt(selected));
}

void ValueEnumView::refreshFromModel(const CString& text)
{
    ui::ComboBox* list = getList();
    if (!list)
        return;
    if (m_indexMode) {
        int position = stringToInt(text);
        if (m_countryCode) {
            const CountryDirectory* countries = getCountryDirectory();
            position = countries ? countries->findCountryIndex(position) : -1;
        }
        // With three rows, 2 is selected and 3 clears the selection; an unknown country arrives as
        // -1 and clears it too.
        list->setCurSel(position < list->getCount() ? position : -1);
    } else {
        // A drop-down list keeps its selection when the value is not listed.
        const int found = list->findStringExact(-1, ui::toUtf8(text));
        if (found >= 0)
            list->setCurSel(found);
    }
    if (m_handleEnable)
        list->enable(list->getCount() != 1);
}

void ValueEnumView::enableControls(bool enable)
{
    ui::ComboBox* list = getList();
    if (!list)
        return;
    bool on = enable && !(m_handleEnable && list->getCount() == 1);
    const Res2ndGenModel* m = getRes2ndGenModel();
    // The keyword may stand anywhere in the type. Class 7 alone disables the list, class 2 only
    // together with hasStom; without a helper the list stays as decided above.
    if (on && m && m->getTypeKeyword().Find("CHECK_CX") >= 0)
        if (const DD_Helper* helper = getDeviceDescriptionHelper())
            on = !helper->configuration().isConfigClass7() &&
                 !(helper->configuration().isConfigClass2() && helper->configuration().hasStom());
    list->enable(on);
}

bool ValueEnumView::onContentNotify(const ui::Notification& n)
{
    if (n.id == kListId && n.code == ui::CBN_SELCHANGE)
        notifyValueChanged();
    return true;
}
