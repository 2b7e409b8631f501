#include "views/forms/timecontrol/RefEnumView.h"

#include "ui/Dialog.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/RefEnumModel.h"

void RefEnumView::registerTemplate()
{
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 224;
    t.cy = 20;
    t.style = ui::WS_CHILD;
    t.items = {{ui::ItemKind::ComboBox, kListId, "", 4, 4, 216, 120,
                ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST}};
    ui::registerDialogTemplate(t);
}

RefEnumView::RefEnumView(RefEnumModel* model, ui::Window* parent) : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content || !m_list.subclass(*content, kListId))
        return;
    m_list.fillFromReference(model->getEnumText(), getDeviceDescriptionHelper(), true, true, false);
}

CString RefEnumView::getValueString() const
{
    return m_list.hasWindow() ? m_list.getValue() : CString();
}

void RefEnumView::refreshFromModel(const CString& text)
{
    if (m_list.hasWindow())
        m_list.selectValue(text);
}

void RefEnumView::enableControls(bool enable)
{
    const auto* m = dynamic_cast<const RefEnumModel*>(getRes2ndGenModel());
    if (m_list.hasWindow())
        m_list.enable(enable && m && m->isReferenceEditable());
}

bool RefEnumView::onContentNotify(const ui::Notification& n)
{
    if (n.id == kListId && n.code == ui::CBN_SELCHANGE)
        notifyValueChanged();
    return true;
}
