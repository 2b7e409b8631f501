/*
 * Adapts the percentage threshold form to missing current by supplying its template, its control
 * ids, its percentages and the nominal current as the base. The percentage can be seen but not
 * changed here, so the delay is the one entry that enabling affects.
 */
#include "views/forms/monitors/MissingCurrentView.h"

#include "base/Conversion.h"
#include "ui/Dialog.h"
#include "views/forms/monitors/MonitorFormKit.h"
#include "viewmodelcat/resourcemodelbased/monitors/MissingCurrentModel.h"

void MissingCurrentView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style edit = shown | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 220;
    t.cy = 56;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, ui::IDC_STATIC, "Nominal Current", 4, 6, 90, 8, shown},
        {ItemKind::Edit, kNominalId, "", 100, 4, 40, 12, edit | ui::ES_READONLY},
        {ItemKind::Static, ui::IDC_STATIC, "A", 144, 6, 10, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "Missing Current", 4, 22, 90, 8, shown},
        {ItemKind::ComboBox, kPercentId, "", 100, 20, 40, 100,
         shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWN | ui::WS_DISABLED},
        {ItemKind::Static, ui::IDC_STATIC, "%", 144, 22, 10, 8, shown},
        {ItemKind::Edit, kAbsoluteId, "", 156, 20, 40, 12, edit | ui::ES_READONLY},
        {ItemKind::Static, ui::IDC_STATIC, "A", 200, 22, 10, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "Activation Delay", 4, 38, 90, 8, shown},
        {ItemKind::Edit, kDelayId, "", 100, 36, 40, 12, edit | ui::ES_NUMBER},
        {ItemKind::Static, ui::IDC_STATIC, "s", 144, 38, 10, 8, shown},
    };
    ui::registerDialogTemplate(t);
}

// The ids go to the base class in the order nominal, percentage, absolute value, delay; swapping
// two would tie the base class to the wrong controls.
MissingCurrentView::MissingCurrentView(MissingCurrentModel* model, ui::Window* parent)
    : PercentThresholdView(model, parent, false, {kNominalId, kPercentId, kAbsoluteId, kDelayId})
{
    if (!model || !getContentDialog())
        return;
    // Automatic enabling is switched off before the list is filled, and the box is disabled
    // explicitly afterwards, so it stays locked as in the template.
    m_percent.setAutoEnable(false);
    monitorForm::offerPercentages(m_percent, "1,2,3,5,10");
    m_percent.enable(false);
    fitDialogHeight(nullptr);
}

int MissingCurrentView::baseOf(const CString& nominal) const
{
    // The nominal current is used as a whole number, without the network factor the voltage form
    // applies.
    return stringToInt(nominal);
}

void MissingCurrentView::enableControls(bool enable)
{
    // The percentage is the meter's; the box stays as the template made it.
    setControlReadOnly(kDelayId, enable);
}
