#include "views/forms/measurement/RegisterValueView.h"

#include "ui/Dialog.h"
#include "viewmodelcat/resourcemodelbased/measurement/RegisterValueModel.h"

void RegisterValueView::registerTemplate()
{
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 275;
    t.cy = 20;
    t.style = ui::WS_CHILD;
    t.items = {{ui::ItemKind::Static, kPlaceholderId, "Replace", 0, 0, 271, 18, ui::WS_CHILD | ui::WS_VISIBLE}};
    ui::registerDialogTemplate(t);
}

RegisterValueView::RegisterValueView(RegisterValueModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    if (!model || !getContentDialog())
        return;
    const CString type = getTypeText();
    if (type.CompareNoCase("4") == 0)
        m_selected = &m_extended;
    else if (type.CompareNoCase("5") == 0)
        m_selected = &m_demand;
    for (RegisterValueEditor* editor : {static_cast<RegisterValueEditor*>(&m_data),
                                        static_cast<RegisterValueEditor*>(&m_extended),
                                        static_cast<RegisterValueEditor*>(&m_demand)}) {
        editor->setModel(model);
        placeSubDialog(editor, editor->getTemplateId(), kPlaceholderId);
        editor->show(editor == m_selected);
    }
    if (m_selected->hasWindow()) {
        ui::Rect r = getContentDialog()->getRect();
        r.bottom = r.top + m_selected->getRect().bottom;
        getContentDialog()->move(r);
    }
}

CString RegisterValueView::getValueString() const
{
    return m_selected->getValueText();
}

void RegisterValueView::refreshFromModel(const CString& text)
{
    m_selected->setValueText(text);
    for (RegisterValueEditor* editor : {static_cast<RegisterValueEditor*>(&m_data),
                                        static_cast<RegisterValueEditor*>(&m_extended),
                                        static_cast<RegisterValueEditor*>(&m_demand)})
        if (editor->hasWindow())
            editor->show(editor == m_selected);
}
