/*
 * Offers the addresses 1 to 255 in a drop-down list and hands the choice on as decimal text. List
 * position and address differ by one, so getValueString() adds one to the selection and
 * refreshFromModel() takes it off again. A new selection, or the list losing focus, leads to
 * notifyValueChanged().
 */
#include "views/forms/communication/MBUSAddressView.h"

#include "base/Conversion.h"
#include "ui/Dialog.h"
#include "viewmodelcat/resourcemodelbased/communication/MBUSAddressModel.h"

void MBUSAddressView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 160;
    t.cy = 22;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, ui::IDC_STATIC, "M-BUS Address", 4, 6, 70, 8, shown},
        {ItemKind::ComboBox, kAddressId, "", 80, 4, 50, 120,
         shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST},
    };
    ui::registerDialogTemplate(t);
}

MBUSAddressView::MBUSAddressView(MBUSAddressModel* model, ui::Window* parent) : Res2ndGenView(model, parent, false)
{
    ui::ComboBox* box = list();
    if (!model || !box)
        return;
    for (int address = 1; address <= 255; ++address)
        box->addString(int64ToString(address).GetString());
}

ui::ComboBox* MBUSAddressView::list() const
{
    return getContentDialog() ? getContentDialog()->getItemAs<ui::ComboBox>(kAddressId) : nullptr;
}

CString MBUSAddressView::getValueString() const
{
    const ui::ComboBox* box = list();
    // Without a list the text is "0". A selection index of -1 gives "0" as well, which
    // refreshFromModel() turns back into no selection.
    return int64ToString(box ? box->getCurSel() + 1 : 0);
}

void MBUSAddressView::refreshFromModel(const CString& text)
{
    if (ui::ComboBox* box = list()) {
        const int address = stringToInt(text);
        // Address 17 sits at index 16. A number outside 1 to 255, such as 0, clears the selection.
        box->setCurSel(address >= 1 && address <= 255 ? address - 1 : -1);
    }
}

void MBUSAddressView::enableControls(bool enable)
{
    enableItem(kAddressId, enable);
}

bool MBUSAddressView::onContentNotify(const ui::Notification& n)
{
    if (n.id == kAddressId && (n.code == ui::CBN_SELCHANGE || n.code == ui::CBN_KILLFOCUS))
        notifyValueChanged();
    return true;
}
