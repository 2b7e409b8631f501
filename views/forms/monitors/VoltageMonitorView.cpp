#include "views/forms/monitors/VoltageMonitorView.h"

#include <cmath>

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/VoltageMonitorModel.h"
#include "views/forms/IdEditorPlacement.h"
#include "views/forms/monitors/MonitorFormKit.h"

namespace {

constexpr const char* kOverPercentages = "100,105,110,115,120,125,130,135,140,145,150";
constexpr const char* kUnderPercentages = "100,95,90,85,80,75,70,65,60,55,50";
constexpr const char* kUnbalancedPercentages = "5,10,15,20,25,30,40,50,60,70,80,90,100";
constexpr int kDefaultDelay = 50;

} // namespace

void VoltageMonitorView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style input = shown | ui::WS_TABSTOP;
    constexpr ui::Style edit = input | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    constexpr ui::Style readOnly = edit | ui::ES_READONLY;
    constexpr ui::Style box = input | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 290;
    t.cy = 419;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Button, kGroupBoxId, "", 2, 0, 284, 100, shown | ui::BS_GROUPBOX},
        {ItemKind::Static, kSecondaryHeadId, "Secondary", 150, 8, 50, 8, shown},
        {ItemKind::Static, kPrimaryHeadId, "Primary", 222, 8, 50, 8, shown},
        {ItemKind::Static, 25289, "Nominal Voltage", 8, 22, 90, 8, shown},
        {ItemKind::Edit, kNominalId, "", 150, 20, 40, 12, readOnly},
        {ItemKind::Static, kMarkerId, "/", 194, 22, 6, 8, shown},
        {ItemKind::Static, kMarkerPictureId, "\xe2\x88\x9a" "3", 200, 22, 12, 8, shown},
        {ItemKind::Static, 25290, "V", 212, 22, 8, 8, shown},
        {ItemKind::Edit, kNominalPrimaryId, "", 222, 20, 44, 12, readOnly},
        {ItemKind::Static, kNominalPrimaryUnitId, "V", 270, 22, 8, 8, shown},
        {ItemKind::Static, kOverLabelId, "Overvoltage Threshold", 8, 38, 90, 8, shown},
        {ItemKind::ComboBox, kOverId, "", 100, 36, 34, 100, box},
        {ItemKind::Static, 25297, "%", 138, 38, 8, 8, shown},
        {ItemKind::Edit, kOverVoltsId, "", 150, 36, 40, 12, readOnly},
        {ItemKind::Static, kOverVoltsUnitId, "V", 194, 38, 8, 8, shown},
        {ItemKind::Edit, kOverPrimaryId, "", 222, 36, 44, 12, readOnly},
        {ItemKind::Static, kOverPrimaryUnitId, "V", 270, 38, 8, 8, shown},
        {ItemKind::Static, kUnderLabelId, "Undervoltage Threshold", 8, 54, 90, 8, shown},
        {ItemKind::ComboBox, kUnderId, "", 100, 52, 34, 100, box},
        {ItemKind::Static, kUnderPercentUnitId, "%", 138, 54, 8, 8, shown},
        {ItemKind::Edit, kUnderVoltsId, "", 150, 52, 40, 12, readOnly},
        {ItemKind::Static, kUnderVoltsUnitId, "V", 194, 54, 8, 8, shown},
        {ItemKind::Edit, kUnderPrimaryId, "", 222, 52, 44, 12, readOnly},
        {ItemKind::Static, kUnderPrimaryUnitId, "V", 270, 54, 8, 8, shown},
        {ItemKind::Static, kDelayLabelId, "Activation Delay", 8, 70, 90, 8, shown},
        {ItemKind::Edit, kDelayId, "", 100, 68, 34, 12, edit | ui::ES_NUMBER},
        {ItemKind::Static, kDelayUnitId, "s", 138, 70, 8, 8, shown},
        {ItemKind::Static, kLogLabelId, "Registered in", 8, 86, 90, 8, shown},
        {ItemKind::ComboBox, kLogId, "", 100, 84, 140, 60, box},
        {ItemKind::Static, kEditorIds[0], "Overvoltage Counter L1XXX", 2, 104, 284, 49, shown},
        {ItemKind::Static, kEditorIds[1], "Overvoltage Counter L2XXX", 2, 156, 284, 49, shown},
        {ItemKind::Static, kEditorIds[2], "Overvoltage Counter L3XXX", 2, 208, 284, 49, shown},
        {ItemKind::Static, kEditorIds[3], "Undervoltage Counter L1XXX", 2, 260, 284, 49, shown},
        {ItemKind::Static, kEditorIds[4], "Undervoltage Counter L2XXX", 2, 312, 284, 49, shown},
        {ItemKind::Static, kEditorIds[5], "Undervoltage Counter L3XXX", 2, 364, 284, 49, shown},
    };
    ui::registerDialogTemplate(t);
}

VoltageMonitorView::VoltageMonitorView(VoltageMonitorModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, !model || !model->isAbt())
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    const DD_Helper* helper = getDeviceDescriptionHelper();
    const bool pqr = helper && helper->isFamilyPQR();
    m_over.subclass(*content, kOverId);
    m_under.subclass(*content, kUnderId);
    m_delay.subclass(*content, kDelayId);
    monitorForm::offerPercentages(m_over, kOverPercentages);
    monitorForm::offerPercentages(m_under, kUnderPercentages);
    monitorForm::fillLogList(*this, kLogId);
    m_over.setScale(m_base);
    m_under.setScale(m_base);

    if (hasIdString()) {
        const CString objects = model->getParameterList();
        for (size_t i = 0; i < m_editors.size(); ++i) {
            placeIdEditor(*this, m_editors[i], kEditorIds[i], parameterAt(objects, i), false);
            registerSubControl(kEditorIds[i], &m_editors[i], kGroupBoxId, 0, 0, true);
        }
        // A two-phase meter has no L2 counters: their rows go to the rows below.
        if (helper && !helper->network().isFourWire()) {
            const int v = getVerticalOffset(&m_editors[0], &m_editors[1]);
            m_editors[1].show(false);
            m_editors[4].show(false);
            for (auto [i, dy] : {std::pair<size_t, int>{2, v}, {3, v}, {5, 2 * v}}) {
                shiftSubDialog(contentControl(kEditorIds[i]), dy);
                shiftSubDialog(&m_editors[i], dy);
            }
            fitDialogHeight(&m_editors[5]);
        }
    } else {
        for (int id : kEditorIds)
            show(id, false);
        show(kGroupBoxId, false);
        fitDialogHeight(contentControl(pqr ? kLogId : kDelayUnitId));
    }
    if (!helper || !helper->hasUserConfiguration()) {
        show(kMarkerId, false);
        show(kMarkerPictureId, false);
    }
    const bool log = pqr || (helper && helper->designation().hasExtPowerQuality());
    show(kLogLabelId, log);
    show(kLogId, log);
    m_delay.setText(monitorForm::fixed(kDefaultDelay, 0));
    if (const RangeSpec* delay = model->getRangeSpec(0)) {
        m_delay.setRangeSpec(delay);
        addToolTip(&m_delay, delay->getRangeText(0));
    }
    m_under.setRangeSpec(model->getRangeSpec(1));
    if (isUnbalanced()) {
        monitorForm::offerPercentages(m_over, kUnbalancedPercentages);
        m_over.setRangeSpec(model->getRangeSpec(3));
        CString label;
        ResourceMgmt::loadString(label, kThresholdTextId);
        setItemText(kOverLabelId, label);
        const int dy = getVerticalOffset(contentControl(kUnderId), contentControl(kDelayId));
        for (int id : {kDelayLabelId, kDelayId, kDelayUnitId})
            shiftSubDialog(contentControl(id), dy);
        fitDialogHeight(contentControl(kDelayUnitId));
    } else {
        m_over.setRangeSpec(model->getRangeSpec(2));
    }
    // The unbalance offers its own percentages, which the model's groups
    // would cut short.
    const int group = helper && helper->versions().isVersionB32Plus() && !isLineToLine() ? 0 : 1;
    if (!isUnbalanced()) {
        m_over.setGroupSpec(model->getGroupSpec(0));
        m_over.selectGroup(group);
    }
    m_under.setGroupSpec(model->getGroupSpec(0));
    m_under.selectGroup(group);
    if (!helper || !helper->designation().isDesignationChar32P())
        for (int id : {kSecondaryHeadId, kPrimaryHeadId, kNominalPrimaryId, kOverPrimaryId, kUnderPrimaryId,
                       kNominalPrimaryUnitId, kOverPrimaryUnitId, kUnderPrimaryUnitId})
            show(id, false);
}

const VoltageMonitorModel* VoltageMonitorView::voltageModel() const
{
    return dynamic_cast<const VoltageMonitorModel*>(getRes2ndGenModel());
}

bool VoltageMonitorView::isUnbalanced() const
{
    return voltageModel() && voltageModel()->isUnbalanced();
}

bool VoltageMonitorView::isAbt() const
{
    return voltageModel() && voltageModel()->isAbt();
}

bool VoltageMonitorView::isLineToLine() const
{
    return voltageModel() && voltageModel()->isLineToLine();
}

CString VoltageMonitorView::getValueString() const
{
    if (!getContentDialog())
        return CString();
    CString nominal, over, under;
    nominal.Format("%d", stringToLong(m_nominal));
    over.Format("%d", m_over.getValue());
    under.Format("%d", isUnbalanced() ? m_over.getValue() : m_under.getValue());
    CString passed;
    passed.Format("%d", stringToLong(m_passed));
    return valueText::join({nominal, passed, over, under, monitorForm::textOrModelField(m_delay, *this, 4),
                            monitorForm::logIndexText(*this, kLogId)});
}

void VoltageMonitorView::refreshFromModel(const CString& text)
{
    if (!getContentDialog())
        return;
    std::vector<CString> fields = valueText::split(text);
    fields.resize(6);
    m_nominal = fields[0];
    m_passed = fields[1];
    setItemText(kNominalId, monitorForm::fixed(stringToLong(fields[0]), 0));
    m_delay.setText(fields[4]);
    monitorForm::selectLogIndex(*this, kLogId, fields[5]);
    const DD_Helper* helper = getDeviceDescriptionHelper();
    m_base = stringToInt(fields[0]);
    // The phase voltage of a line voltage.
    if (helper && helper->hasUserConfiguration() && helper->fields().getVariantDigit() != "F")
        m_base = static_cast<int>(stringToDouble(fields[0]) / std::sqrt(3.0) + 0.5);
    m_over.setScale(m_base);
    m_under.setScale(m_base);
    m_over.setValue(stringToInt(isUnbalanced() ? fields[3] : fields[2]));
    m_under.setValue(stringToInt(fields[3]));
    m_delay.getText();
}

void VoltageMonitorView::afterRefresh()
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    double over = 0;
    double under = 0;
    if (helper && helper->versions().isVersionH03To89()) {
        if (!isModelValid())
            return;
        double n = stringToDouble(monitorForm::modelField(*this, 0));
        if (helper->fields().getVariantDigit() != "F")
            n /= std::sqrt(3.0);
        over = m_over.getValue() / 100.0 * n;
        under = m_under.getValue() / 100.0 * n;
    } else {
        over = m_over.getValue() * static_cast<double>(m_base) / 100.0;
        under = m_under.getValue() * static_cast<double>(m_base) / 100.0;
        const double r = helper ? helper->parameters().getVoltageRatio() : 1.0;
        auto primary = [r](double v) { return monitorForm::fixed(std::trunc(v * r + 0.5), 0); };
        setItemText(kNominalPrimaryId, primary(stringToLong(m_nominal)));
        setItemText(kOverPrimaryId, primary(over));
        setItemText(kUnderPrimaryId, primary(under));
    }
    setItemText(kOverVoltsId, monitorForm::fixed(over, 2));
    setItemText(kUnderVoltsId, monitorForm::fixed(under, 2));
}

void VoltageMonitorView::enableControls(bool enable)
{
    const Res2ndGenModel* m = getRes2ndGenModel();
    if (enable && m && m->isServiceTreeOnly())
        if (ui::Button* box = getGroupCheckBox())
            box->enable(false);
    setControlReadOnly(kDelayId, enable);
    setControlReadOnly(kLogId, enable);
    m_over.enable(enable && !isAbt());
    m_under.enable(enable && !isAbt());
    const DD_Helper* helper = getDeviceDescriptionHelper();
    const bool marker = helper && helper->network().getNetworkType(false) != "F" && !helper->isClassicFamily();
    show(kMarkerId, marker);
    show(kMarkerPictureId, marker);
    if (isUnbalanced())
        for (int id : {kUnderLabelId, kUnderId, kUnderPercentUnitId, kUnderVoltsId, kUnderVoltsUnitId, kLogLabelId,
                       kLogId, kOverVoltsId, kOverVoltsUnitId, kGroupBoxId})
            show(id, false);
}

bool VoltageMonitorView::onContentNotify(const ui::Notification& n)
{
    const bool box = n.id == kOverId || n.id == kUnderId;
    if ((box && (n.code == ui::CBN_SELCHANGE || n.code == ui::CBN_KILLFOCUS))
        || (n.id == kDelayId && n.code == ui::EN_KILLFOCUS) || (n.id == kLogId && n.code == ui::CBN_SELCHANGE)) {
        afterRefresh();
        notifyValueChanged();
    }
    return true;
}
