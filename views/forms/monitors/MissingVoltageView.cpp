/*
 * Adapts the percentage threshold form to missing voltage, where the base may be the phase voltage
 * instead of the nominal one. The constructor picks the percentages by model type and detection
 * mode and hides what the variant does not use. Afterwards the base class works through the
 * overrides here for the base, the delay text and the absolute threshold. The marker beside the
 * nominal voltage is decided anew after each refresh.
 */
#include "views/forms/monitors/MissingVoltageView.h"

#include <cmath>

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Dialog.h"
#include "viewmodelcat/resourcemodelbased/monitors/MissingVoltageModel.h"
#include "views/forms/monitors/MonitorFormKit.h"

namespace {

// Ratio of phase to line voltage in a three-phase network: 400 V between lines is about 230.9 V to
// neutral.
constexpr double kInverseSqrt3 = 0.57735026918962573;

} // namespace

void MissingVoltageView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style edit = shown | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 220;
    t.cy = 96;
    t.style = ui::WS_CHILD;
    // The marker's literal is split before the 3 because a hex escape takes in every hex digit
    // that follows; joined, the 3 would become part of the last escape.
    t.items = {
        {ItemKind::Static, ui::IDC_STATIC, "Nominal Voltage", 4, 6, 90, 8, shown},
        {ItemKind::Edit, kNominalId, "", 100, 4, 40, 12, edit | ui::ES_READONLY},
        {ItemKind::Static, kMarkerId, "/", 144, 6, 6, 8, shown},
        {ItemKind::Static, kMarkerPictureId, "\xe2\x88\x9a" "3", 150, 6, 14, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "V", 166, 6, 10, 8, shown},
        {ItemKind::Static, kPercentLabelId, "Missing Voltage", 4, 22, 90, 8, shown},
        {ItemKind::ComboBox, kPercentId, "", 100, 20, 40, 100,
         shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWN | ui::WS_DISABLED},
        {ItemKind::Static, ui::IDC_STATIC, "%", 144, 22, 10, 8, shown},
        {ItemKind::Edit, kAbsoluteId, "", 156, 20, 40, 12, edit | ui::ES_READONLY},
        {ItemKind::Static, ui::IDC_STATIC, "V", 200, 22, 10, 8, shown},
        {ItemKind::Static, kDelayLabelId, "Activation Delay", 4, 38, 90, 8, shown},
        {ItemKind::Edit, kDelayId, "", 100, 36, 40, 12, edit | ui::ES_NUMBER},
        {ItemKind::Static, kDelayUnitId, "s", 144, 38, 10, 8, shown},
        {ItemKind::Button, kIdGroupId, "Identification", 2, 52, 212, 40, shown | ui::BS_GROUPBOX},
    };
    ui::registerDialogTemplate(t);
}

// The test for a null model has to come first, since this argument is evaluated before the check
// in the body.
MissingVoltageView::MissingVoltageView(MissingVoltageModel* model, ui::Window* parent)
    : PercentThresholdView(model, parent, !model || model->getTypeKeyword() != "ABT",
                           {kNominalId, kPercentId, kAbsoluteId, kDelayId})
{
    if (!model || !getContentDialog())
        return;
    monitorForm::offerPercentages(m_percent, "40,45,50,55,60");
    if (model->isAbt()) {
        CString label;
        ResourceMgmt::loadString(label, kThresholdTextId);
        setItemText(kPercentLabelId, label);
        fillPercentBox("55,60,65,70,75,80,85,90", model->getRangeSpec(0));
    }
    if (isDetectionMode())
        fillPercentBox("5,10,15,20,25,30,35,40,45", model->getRangeSpec(1));
    // The delay row is hidden for every model, yet its text can still be supplied by delayText.
    for (int id : {kDelayId, kDelayLabelId, kDelayUnitId})
        show(id, false);
    // Without an identification string the form ends higher up: at the percentage row for an ABT
    // model, otherwise at the delay row, whose position counts although it is hidden.
    if (!hasIdString()) {
        show(kIdGroupId, false);
        fitDialogHeight(contentControl(model->isAbt() ? kPercentId : kDelayUnitId));
    } else {
        fitDialogHeight(nullptr);
    }
}

bool MissingVoltageView::isDetectionMode() const
{
    const auto* m = dynamic_cast<const MissingVoltageModel*>(getRes2ndGenModel());
    return m && m->isThresholdDetectionActive();
}

int MissingVoltageView::baseOf(const CString& nominal) const
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    const double factor = helper && helper->network().isFourWire() ? kInverseSqrt3 : 1.0;
    // Adding 0.5 before the cast rounds to the nearest whole volt: 400 on four wires gives 230.94
    // and so 231, on other networks 400.
    return static_cast<int>(stringToDouble(nominal) * factor + 0.5);
}

CString MissingVoltageView::delayText() const
{
    return monitorForm::textOrModelField(m_delay, *this, 3);
}

double MissingVoltageView::absoluteThreshold()
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    // Versions H03 to 89 follow the variant digit instead of the wiring and do not round the phase
    // voltage. With 400 V and 50 % the result is 115.47, or 200 for digit "F".
    if (!helper || !helper->versions().isVersionH03To89())
        return PercentThresholdView::absoluteThreshold();
    double nominal = stringToDouble(m_nominal);
    if (helper->fields().getVariantDigit() != "F")
        nominal /= std::sqrt(3.0);
    return m_percent.getValue() * nominal / 100.0;
}

void MissingVoltageView::afterRefresh()
{
    PercentThresholdView::afterRefresh();
    const DD_Helper* helper = getDeviceDescriptionHelper();
    // Without a helper both marker parts are hidden.
    const bool phase = helper && helper->fields().getVariantDigit() != "F";
    show(kMarkerId, phase);
    show(kMarkerPictureId, phase);
}

void MissingVoltageView::enableControls(bool enable)
{
    setControlReadOnly(kDelayId, enable);
    setControlReadOnly(kPercentId, enable);
    // In detection mode the group check box is disabled even when the form is being enabled.
    if (isDetectionMode())
        if (ui::Button* box = getGroupCheckBox())
            box->enable(false);
}
