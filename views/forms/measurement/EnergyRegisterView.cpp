#include "views/forms/measurement/EnergyRegisterView.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/EnergyRegisterModel.h"
#include "views/forms/IdEditorPlacement.h"

namespace {

constexpr const char* kIntegrationTexts =
    "continuous (standard)~billing period delta value~capture period delta value~"
    "capture period delta value (tm1)~capture period delta value (tm2)";
// Group 0 both, 1 "primary" only, 2 "secondary" only.
constexpr const char* kPrimaryGroups = "0|1~0~1";
constexpr const char* kAlways = "ALW01";

// The rows in dialog order, each a label and its box.
constexpr std::pair<int, int> kRows[] = {
    {EnergyRegisterView::kQuantityLabelId, EnergyRegisterView::kQuantityId},
    {EnergyRegisterView::kIntegrationLabelId, EnergyRegisterView::kIntegrationId},
    {EnergyRegisterView::kPrimaryLabelId, EnergyRegisterView::kPrimaryId},
    {EnergyRegisterView::kSignalLabelId, EnergyRegisterView::kSignalId},
    {EnergyRegisterView::kRateLabelId, EnergyRegisterView::kRateId},
};

} // namespace

void EnergyRegisterView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style list = shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 300;
    t.cy = 144;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Button, kFrameId, "", 4, 2, 292, 82, shown | ui::BS_GROUPBOX},
        {ItemKind::Static, kQuantityLabelId, "Measured Quantity", 10, 14, 100, 8, shown},
        {ItemKind::ComboBox, kQuantityId, "", 114, 12, 176, 100, list},
        {ItemKind::Static, kIntegrationLabelId, "Time integration period", 10, 28, 100, 8, shown},
        {ItemKind::ComboBox, kIntegrationId, "", 114, 26, 176, 100, list},
        {ItemKind::Static, kPrimaryLabelId, "Primary / Secondary Value", 10, 42, 100, 8, shown},
        {ItemKind::ComboBox, kPrimaryId, "", 114, 40, 176, 100, list},
        {ItemKind::Static, kSignalLabelId, "Control Signal", 10, 56, 100, 8, shown},
        {ItemKind::ComboBox, kSignalId, "", 114, 54, 176, 100, list},
        {ItemKind::Static, kRateLabelId, "Rate Number", 10, 70, 100, 8, shown},
        {ItemKind::ComboBox, kRateId, "", 114, 68, 40, 100, shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWN},
        {ItemKind::Static, kIdTextId, "Energy ME1 +AXXX", 4, 90, 292, 48, shown},
    };
    ui::registerDialogTemplate(t);
}

EnergyRegisterView::EnergyRegisterView(EnergyRegisterModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    const DD_Helper* h = helper();
    if (!model || !content || !h)
        return;
    m_quantity.subclass(*content, kQuantityId);
    m_integration.subclass(*content, kIntegrationId);
    m_primary.subclass(*content, kPrimaryId);
    m_signal.subclass(*content, kSignalId);
    m_rate.subclass(*content, kRateId);
    m_letterT = h->designation().isVariantLetterT();

    m_quantity.fillFromReference(model->getAllowedMeasuredQuantities(), h, true, true, false);
    m_signal.fillFromReference(model->getSignals(), h, true, true, false);
    if (model->isHarmonicDistortionRegister())
        m_rate.setExtraRate("0");
    refillRates();
    if (placeIdEditor(*this, m_idEditor, kIdTextId, getModelName(), true))
        m_idEditor.setCaptionView(this);

    m_integration.setItemTexts(kIntegrationTexts, '~');
    m_integration.setGroupSpec(model->getGroupSpec(0));
    m_primary.setItemTexts("primary~secondary", '~');
    m_primary.setItemValues("0~1");
    m_primary.setGroups(kPrimaryGroups);
    m_primary.setDefaultValue("1");

    if (isFamilyI())
        collapseRows();
    registerControl(kFrameId, 1, 0, false);
    registerSubControl(kIdTextId, &m_idEditor, kFrameId, 0, 0, true);
}

EnergyRegisterModel* EnergyRegisterView::registerModel() const
{
    return dynamic_cast<EnergyRegisterModel*>(getRes2ndGenModel());
}

bool EnergyRegisterView::isFamilyI() const
{
    return helper() && helper()->isFamilyI();
}

bool EnergyRegisterView::isSecondaryLocked() const
{
    return m_primary.hasWindow() && m_primary.getValue() == "1" && !m_letterT;
}

void EnergyRegisterView::collapseRows()
{
    MessDialog* content = getContentDialog();
    std::vector<int> hidden = {kIntegrationId};
    if (!helper()->hasPrimaryValues())
        hidden.push_back(kPrimaryId);
    // Each shown row takes the place of the first row not yet taken, so
    // the rows close up whichever are hidden.
    std::vector<int> slots;
    for (const auto& row : kRows)
        slots.push_back(content->getItem(row.second)->getRect().top);
    size_t slot = 0;
    for (const auto& [label, box] : kRows) {
        if (std::find(hidden.begin(), hidden.end(), box) != hidden.end()) {
            show(label, false);
            show(box, false);
            continue;
        }
        const int dy = slots[slot++] - content->getItem(box)->getRect().top;
        shiftSubDialog(content->getItem(label), dy);
        shiftSubDialog(content->getItem(box), dy);
    }
    // The last row rose by what the frame and the text below lose.
    const int removed = slots.back() - slots[slot - 1];
    ui::Window* frame = content->getItem(kFrameId);
    ui::Rect r = frame->getRect();
    r.bottom -= removed;
    frame->move(r);
    // The placeholder goes along: the height fit looks past a visible
    // control that a lower hidden one follows.
    shiftSubDialog(content->getItem(kIdTextId), -removed);
    shiftSubDialog(&m_idEditor, -removed);
    fitDialogHeight(nullptr);
}

void EnergyRegisterView::refillRates()
{
    if (m_rate.hasWindow())
        m_rate.fillFromModel(getModelName(), helper());
}

CString EnergyRegisterView::getValueString() const
{
    if (!m_quantity.hasWindow())
        return CString();
    return m_quantity.getValue() + "|" + m_integration.getValue() + "|" + m_primary.getValue() + "|" +
           m_signal.getValue() + "|" + m_rate.getValue();
}

void EnergyRegisterView::refreshFromModel(const CString& text)
{
    EnergyRegisterModel* m = registerModel();
    if (!m || !m_quantity.hasWindow())
        return;
    m_integration.selectGroup(m->getTimeIntegrationGroup());
    int group = 1;
    if (m_letterT)
        group = 2;
    else if (m->getTypeKeyword().Find("SECONDARY") >= 0 && !helper()->ratings().isMeasurementScalerOne())
        group = 0;
    m_primary.selectGroup(group);
    const std::vector<CString> fields = valueText::split(text);
    if (fields.size() >= 5) {
        m_quantity.selectValue(fields[0]);
        m_integration.selectValue(fields[1]);
        m_primary.selectValue(fields[2]);
        m_signal.selectValue(fields[3]);
        refillRates();
        m_rate.selectValue(fields[4]);
    }
}

void EnergyRegisterView::afterRefresh()
{
    refillRates();
    applyEnablingRule();
}

void EnergyRegisterView::enableControls(bool enable)
{
    if (!m_quantity.hasWindow())
        return;
    m_integration.setEnabled(enable);
    m_primary.setEnabled(enable);
    m_quantity.enable(enable);
    m_signal.enable(enable);
    m_rate.enable(enable && !isSecondaryLocked());
    if (enable)
        applyEnablingRule();
}

void EnergyRegisterView::applyEnablingRule()
{
    EnergyRegisterModel* m = registerModel();
    const DD_Helper* h = helper();
    if (!m || !h || !m_quantity.hasWindow() || !checkAllModelElements())
        return;
    const CString& type = m->getTypeKeyword();
    const bool locked = isSecondaryLocked();
    bool powerFactor = h->hasPowerFactor() && type.Find("POWERFACTOR") >= 0 && h->objects().isObjectAvailable("PFR01");
    if (powerFactor && h->isFamilyPQR())
        powerFactor = m->isPowerFactorLinkOff();
    const bool fixed = !m->getDefaultValueText().IsEmpty();
    const bool fixedWithoutEnable = fixed && m->getEnableSpec().IsEmpty();
    const CString integration = m_integration.getValue();
    const bool capture = h->hasUserConfiguration() && (integration == "4" || integration == "8");
    const bool abt = h->configuration().isConfigClass7() && type.Find("ABT") >= 0;
    const bool thd = m->isHarmonicDistortionRegister();
    const bool free = !powerFactor && !fixed && !thd;

    m_signal.enable(!abt && !thd && !powerFactor && !locked && !capture);
    m_quantity.enable(free && !abt);
    m_primary.enable(free);
    m_rate.enable(free && !locked);
    m_integration.enable(free && !abt);
    if (ui::Button* box = getGroupCheckBox())
        box->enable(!thd && !abt && !powerFactor && !fixedWithoutEnable);
    if (isFamilyI()) {
        m_integration.selectValue("0");
        m_integration.enable(false);
    }
}

void EnergyRegisterView::onPrimaryChanged()
{
    if (m_primary.getValue() == "1" && !m_letterT) {
        m_signal.selectValue(kAlways);
        notifyValueChanged();
        m_rate.selectValue("0");
    }
    notifyValueChanged();
    applyEnablingRule();
}

void EnergyRegisterView::onIntegrationChanged()
{
    if (m_integration.getValue() == "4" && helper()->hasUserConfiguration())
        m_signal.selectValue(kAlways);
    notifyValueChanged();
    applyEnablingRule();
}

void EnergyRegisterView::updateWithHint(AdvSubject* source, const Hint* hint)
{
    Res2ndGenView::updateWithHint(source, hint);
    EnergyRegisterModel* m = registerModel();
    if (!source || !m || !m->isAvailable() || !m->isHarmonicDistortionRegister() || !m_quantity.hasWindow())
        return;
    const CString current = m_quantity.getValue();
    m_quantity.fillFromReference(m->getAllowedMeasuredQuantities(), helper(), true, true, false);
    m_quantity.selectValue(current);
}

bool EnergyRegisterView::onContentNotify(const ui::Notification& n)
{
    switch (n.id) {
    case kQuantityId:
    case kSignalId:
        if (n.code == ui::CBN_SELCHANGE)
            notifyValueChanged();
        break;
    case kRateId:
        if (n.code == ui::CBN_SELCHANGE || n.code == ui::CBN_KILLFOCUS)
            notifyValueChanged();
        break;
    case kPrimaryId:
        if (n.code == ui::CBN_SELCHANGE)
            onPrimaryChanged();
        break;
    case kIntegrationId:
        if (n.code == ui::CBN_SELCHANGE)
            onIntegrationChanged();
        break;
    default:
        break;
    }
    return true;
}
