#include "views/forms/measurement/MeasuredQuantityQJView.h"

#include <vector>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantityQJModel.h"
#include "views/forms/IdEditorPlacement.h"

namespace {

constexpr const char* kProcessingTexts = "active energy~reactive energy~apparent energy~losses";
constexpr const char* kQuantityTexts =
    "EFA~EFR~+Ri~+Rc~-Ri~-Rc~+A~-A~+VA~-VA~+VAi~+VAc~-VAi~-VAc~+R~-R~R (QI + QIV)~R (QII + QIII)~I\xB2 (Cu)~"
    "U\xB2 (Fe)~OLA~NLA~NLR~OLR~+TLA~-TLA~+TLR~-TLR~TLA~TLR~PCA~NCA~PCR~NCR~+THD~-THD~|+A|-|-A|~|+R|-|-R|";
constexpr const char* kPhaseTexts = "L1~L2~L3~all phases";

struct FirstQuantity {
    int group;
    int groupFromH01;
    const char* value;
};

// The quantity a processing starts with. Losses start with OLA, the first
// entry of their groups.
FirstQuantity firstQuantityOf(int processing)
{
    switch (processing) {
    case 2:
        return {1, 1, "2|3|0"};
    case 3:
        return {2, 3, "3|9|0"};
    case 4:
        return {4, 5, "6|15|0"};
    default:
        return {0, 0, "1|9|0"};
    }
}

} // namespace

void MeasuredQuantityQJView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style list = shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 227;
    t.cy = 244;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Button, kFrameId, "", 4, 2, 219, 54, shown | ui::BS_GROUPBOX},
        {ItemKind::Static, ui::IDC_STATIC, "Processing", 10, 14, 56, 8, shown},
        {ItemKind::ComboBox, kProcessingId, "", 70, 12, 146, 100, list},
        {ItemKind::Static, ui::IDC_STATIC, "Quantity", 10, 28, 56, 8, shown},
        {ItemKind::ComboBox, kQuantityId, "", 70, 26, 146, 160, list},
        {ItemKind::Static, ui::IDC_STATIC, "Phases", 10, 42, 56, 8, shown},
        {ItemKind::ComboBox, kPhasesId, "", 70, 40, 146, 100, list},
        {ItemKind::Button, kMvFrameId, "MV Number", 4, 58, 219, 28, shown | ui::BS_GROUPBOX},
        {ItemKind::Edit, kMvNumberId, "", 70, 70, 40, 12, shown | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL},
        {ItemKind::Static, kMvRangeId, "Static", 116, 72, 100, 8, shown},
        {ItemKind::Button, kEnergyTextId, "Energy Total ME1 +AXXX", 4, 96, 219, 46, shown | ui::BS_GROUPBOX},
        {ItemKind::Button, kCurrentDemandTextId, "Current Average Demand ME1 +AXXX", 4, 146, 219, 46,
         shown | ui::BS_GROUPBOX},
        {ItemKind::Button, kLastDemandTextId, "Last Average Demand ME1 +AXXX", 4, 196, 219, 46,
         shown | ui::BS_GROUPBOX},
    };
    ui::registerDialogTemplate(t);
}

MeasuredQuantityQJView::MeasuredQuantityQJView(MeasuredQuantityQJModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    GroupComboBox* boxes[] = {&m_processing, &m_quantity, &m_phases};
    const int ids[] = {kProcessingId, kQuantityId, kPhasesId};
    const char* texts[] = {kProcessingTexts, kQuantityTexts, kPhaseTexts};
    for (int i = 0; i < 3; ++i) {
        boxes[i]->subclass(*content, ids[i]);
        boxes[i]->setItemTexts(texts[i], '~');
        boxes[i]->setGroupSpec(model->getGroupSpec(i));
    }
    m_quantity.selectValue("0|0|0");
    m_mvNumber.subclass(*content, kMvNumberId);
    m_mvNumber.setRangeSpec(model->getRangeSpec(0));

    const CString objects = model->getParameterList();
    placeIdEditor(*this, m_idEditors[0], kEnergyTextId, parameterAt(objects, 0), true);
    const bool threeObjects = valueText::split(objects).size() > 2;
    if (threeObjects) {
        placeIdEditor(*this, m_idEditors[1], kCurrentDemandTextId, parameterAt(objects, 1), true);
        placeIdEditor(*this, m_idEditors[2], kLastDemandTextId, parameterAt(objects, 2), true);
    } else {
        show(kCurrentDemandTextId, false);
        show(kLastDemandTextId, false);
    }

    const DD_Helper* helper = getDeviceDescriptionHelper();
    const bool fixedEnergy = typeIs("EFA") || typeIs("EFR");
    const bool stom = helper && helper->configuration().hasStom() && !fixedEnergy;
    for (int id : {kMvFrameId, kMvNumberId, kMvRangeId})
        show(id, stom);
    if (stom) {
        CString range;
        m_mvNumber.getRangeHint(range);
        setItemText(kMvRangeId, range);
    }
    if (fixedEnergy)
        fitDialogHeight(content->getItem(kFrameId));
    else if (stom)
        fitDialogHeight(content->getItem(kMvFrameId));
    else if (!(helper && helper->hasDemand() && threeObjects))
        fitDialogHeight(&m_idEditors[0]);

    registerControl(kFrameId, 1, 0, false);
    registerControl(kMvFrameId, 1, 0, false);
    const int places[] = {kEnergyTextId, kCurrentDemandTextId, kLastDemandTextId};
    for (size_t i = 0; i < (threeObjects ? 3u : 1u); ++i)
        registerSubControl(places[i], &m_idEditors[i], kFrameId, 0, 0, true);
}

MeasuredQuantityQJModel* MeasuredQuantityQJView::qjModel() const
{
    return dynamic_cast<MeasuredQuantityQJModel*>(getRes2ndGenModel());
}

bool MeasuredQuantityQJView::typeIs(const char* type) const
{
    const MeasuredQuantityQJModel* m = qjModel();
    return m && m->getTypeKeyword() == type;
}

CString MeasuredQuantityQJView::getValueString() const
{
    if (!m_quantity.hasWindow())
        return CString();
    return m_quantity.getValue() + "|" + m_phases.getValue() + "|" + m_mvNumber.getText();
}

void MeasuredQuantityQJView::regroup()
{
    const MeasuredQuantityQJModel* m = qjModel();
    if (!m || !m_quantity.hasWindow())
        return;
    const auto keep = [](GroupComboBox& box, int group) {
        const CString value = box.getValue();
        box.selectGroup(group);
        box.selectValue(value);
    };
    keep(m_processing, m->getProcessingGroup());
    keep(m_quantity, m->getQuantityGroup(CString()));
    keep(m_phases, m->getPhaseGroup());
}

void MeasuredQuantityQJView::refreshFromModel(const CString& text)
{
    const MeasuredQuantityQJModel* m = qjModel();
    if (!m || !m_quantity.hasWindow())
        return;
    regroup();
    const std::vector<CString> fields = valueText::split(text);
    m_quantity.selectValue(valueText::fieldAt(fields, 0) + "|" + valueText::fieldAt(fields, 1) + "|" +
                           valueText::fieldAt(fields, 2));
    m_phases.selectValue(valueText::fieldAt(fields, 3));
    m_processing.selectValue(int64ToString(m->getProcessingIndex()));
    if (m_lastProcessing.IsEmpty())
        m_lastProcessing = m_processing.getValue();
    m_mvNumber.setText(valueText::fieldAt(fields, 4));
}

void MeasuredQuantityQJView::afterRefresh()
{
    regroup();
}

void MeasuredQuantityQJView::onProcessingChanged()
{
    const CString processing = m_processing.getValue();
    if (processing == m_lastProcessing)
        return;
    const DD_Helper* helper = getDeviceDescriptionHelper();
    const FirstQuantity first = firstQuantityOf(stringToInt(processing));
    m_quantity.selectGroup(helper && helper->versions().isVersionH01Plus() ? first.groupFromH01 : first.group);
    m_quantity.selectValue(first.value);
    notifyValueChanged();
    m_lastProcessing = processing;
}

void MeasuredQuantityQJView::enableControls(bool enable)
{
    const MeasuredQuantityQJModel* m = qjModel();
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (!m || !helper || !m_quantity.hasWindow())
        return;
    m_mvNumber.setEditable(enable);
    const CString& type = m->getTypeKeyword();
    bool allowed = enable && !m->isPowerFactorQuantity();
    if (!type.IsEmpty() && m->getEnableSpec().IsEmpty())
        allowed = false;
    bool enabled = helper->parameters().evaluateFeatureExpression(m->getExtType());
    if (type == "NLA" || type == "OLA")
        enabled = false;
    else
        enabled = enabled && allowed;
    if (ui::Button* box = getGroupCheckBox())
        box->enable(enabled && type != "EFA" && type != "EFR");
    for (GroupComboBox* box : {&m_processing, &m_quantity, &m_phases})
        box->setEnabled(enabled && type.IsEmpty());
    const bool demand = m->hasDemandRegisters();
    for (size_t i = 1; i < m_idEditors.size(); ++i)
        if (m_idEditors[i].hasWindow())
            m_idEditors[i].show(demand);
}

bool MeasuredQuantityQJView::onContentNotify(const ui::Notification& n)
{
    switch (n.id) {
    case kProcessingId:
        if (n.code == ui::CBN_SELCHANGE)
            onProcessingChanged();
        break;
    case kQuantityId:
    case kPhasesId:
        if (n.code == ui::CBN_SELCHANGE)
            notifyValueChanged();
        break;
    case kMvNumberId:
        if (n.code == ui::EN_KILLFOCUS)
            notifyValueChanged();
        break;
    default:
        break;
    }
    return true;
}
