#include "views/forms/generic/RStringView.h"

#include "ui/Dialog.h"
#include "viewmodelcat/generic/TableModels.h"

void RStringView::registerTemplate()
{
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 250;
    t.cy = 20;
    t.style = ui::WS_CHILD;
    t.items = {
        {ui::ItemKind::Edit, kTextId, "", 4, 4, 240, 12,
         ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::ES_READONLY},
    };
    ui::registerDialogTemplate(t);
}

RStringView::RStringView(RStringModel* model, ui::Window* parent) : ResourceView(model, parent, false)
{
    if (model && getContentDialog()) {
        getContentDialog()->subclassItem(kTextId, m_edit);
        // Shown, never read out: a password stays masked.
        if (model->bindsSecret())
            m_edit.setPasswordChar('*');
        registerControl(kTextId, 2, 0, true);
    }
}

void RStringView::setValueString(const CString& text)
{
    m_text = text;
    ApplyScope applying(*this);
    setItemText(kTextId, text);
}
