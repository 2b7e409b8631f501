#include "views/forms/measurement/StartingLoadView.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/StartingLoadModel.h"

void StartingLoadView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 220;
    t.cy = 22;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Edit, kLoadId, "", 4, 4, 20, 12,
         shown | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::ES_NUMBER},
        {ItemKind::Static, kRangeLabelId, "30..60% of 58V/100V; 2% of In", 28, 6, 110, 8, shown},
        {ItemKind::Static, kBasicCurrentId, "", 140, 6, 76, 8, shown},
    };
    ui::registerDialogTemplate(t);
}

StartingLoadView::StartingLoadView(StartingLoadModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
}

CString StartingLoadView::getValueString() const
{
    return contentControl(kLoadId) ? itemText(kLoadId) : m_load;
}

void StartingLoadView::refreshFromModel(const CString& text)
{
    m_load = valueText::field(text, 0);
    setItemText(kLoadId, m_load);
    CString basic;
    float amperes = 0;
    if (const DD_Helper* helper = getDeviceDescriptionHelper())
        helper->ratings().getBasicCurrentText(amperes, basic);
    setItemText(kBasicCurrentId, basic);
}

void StartingLoadView::enableControls(bool enable)
{
    enableItem(kLoadId, enable);
}

void StartingLoadView::onLeave()
{
    if (m_leaving)
        return;
    const int load = stringToInt(itemText(kLoadId));
    if (load >= kLowest && load <= kHighest) {
        m_load = itemText(kLoadId);
        return;
    }
    m_leaving = true;
    setItemText(kLoadId, kReplacement);
    postToView([this] {
        if (ui::Window* edit = contentControl(kLoadId))
            edit->setFocus();
        m_leaving = false;
    });
}

bool StartingLoadView::onContentNotify(const ui::Notification& n)
{
    // The detail view takes the value when it applies the changed forms.
    if (n.id == kLoadId && n.code == ui::EN_KILLFOCUS)
        onLeave();
    return true;
}
