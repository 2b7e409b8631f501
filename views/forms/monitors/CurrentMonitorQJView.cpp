#include "views/forms/monitors/CurrentMonitorQJView.h"

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "ui/Dialog.h"
#include "viewmodelcat/resourcemodelbased/monitors/CurrentMonitorQJModel.h"
#include "views/forms/monitors/MonitorFormKit.h"

void CurrentMonitorQJView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style edit = shown | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 230;
    t.cy = 56;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, ui::IDC_STATIC, "Primary Current", 4, 6, 96, 8, shown},
        {ItemKind::Edit, kNominalId, "0", 104, 4, 40, 12, edit | ui::ES_READONLY},
        {ItemKind::Static, ui::IDC_STATIC, "A", 148, 6, 10, 8, shown},
        {ItemKind::Static, kPercentLabelId, "Overcurrent Threshold", 4, 22, 96, 8, shown},
        {ItemKind::ComboBox, kPercentId, "", 104, 20, 40, 100,
         shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWN},
        {ItemKind::Static, ui::IDC_STATIC, "%", 148, 22, 10, 8, shown},
        {ItemKind::Edit, kAbsoluteId, "", 160, 20, 40, 12, edit | ui::ES_READONLY},
        {ItemKind::Static, kAbsoluteUnitId, "A", 204, 22, 10, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "Activation Delay", 4, 38, 96, 8, shown},
        {ItemKind::Edit, kDelayId, "", 104, 36, 40, 12, edit | ui::ES_NUMBER},
        {ItemKind::Static, ui::IDC_STATIC, "s", 148, 38, 10, 8, shown},
    };
    ui::registerDialogTemplate(t);
}

CurrentMonitorQJView::CurrentMonitorQJView(CurrentMonitorQJModel* model, ui::Window* parent)
    : PercentThresholdView(model, parent, true, {kNominalId, kPercentId, kAbsoluteId, kDelayId})
{
    if (!model || !getContentDialog())
        return;
    monitorForm::offerPercentages(m_percent, "40,50,60,70,80,90,100,110,120,150,200");
    m_delay.setRangeSpec(model->getRangeSpec(0));
    if (isUnbalanced())
        fillPercentBox("5,10,15,20,25,30,40,50,60,70,80,90,100", model->getRangeSpec(1));
    fitDialogHeight(nullptr);
}

bool CurrentMonitorQJView::isUnbalanced() const
{
    const MissingBaseModel* m = getMissingModel();
    return m && m->isUnbalanced();
}

int CurrentMonitorQJView::baseOf(const CString& nominal) const
{
    return stringToLong(nominal);
}

CString CurrentMonitorQJView::delayText() const
{
    return monitorForm::textOrModelField(m_delay, *this, 3);
}

void CurrentMonitorQJView::afterRefresh()
{
    PercentThresholdView::afterRefresh();
    if (const Res2ndGenModel* m = getRes2ndGenModel())
        m_delay.setRangeSpec(m->getRangeSpec(0));
}

void CurrentMonitorQJView::enableControls(bool enable)
{
    const Res2ndGenModel* m = getRes2ndGenModel();
    if (enable && m && m->isServiceTreeOnly())
        if (ui::Button* box = getGroupCheckBox())
            box->enable(false);
    if (isUnbalanced()) {
        show(kAbsoluteId, false);
        show(kAbsoluteUnitId, false);
        CString label;
        ResourceMgmt::loadString(label, kThresholdTextId);
        setItemText(kPercentLabelId, label);
    }
    setControlReadOnly(kPercentId, enable);
    setControlReadOnly(kDelayId, enable);
}
