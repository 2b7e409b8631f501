#include "views/forms/measurement/MeasuredQuantityOKAView.h"

#include <vector>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantityOKAModel.h"
#include "views/forms/IdEditorPlacement.h"
#include "views/forms/measurement/OkaQuantityGroups.h"

namespace groups = okaQuantityGroups;

namespace {

bool forcesHeader(const MeasuredQuantityOKAModel* model)
{
    return model && model->getMeasuredObjectName() == "MQT02";
}

} // namespace

void MeasuredQuantityOKAView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style list = shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 227;
    t.cy = 176;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Button, kFrameId, "", 4, 2, 219, 68, shown | ui::BS_GROUPBOX},
        {ItemKind::Static, kProcessingLabelId, "Processing", 10, 14, 56, 8, shown},
        {ItemKind::ComboBox, kProcessingId, "", 70, 12, 146, 100, list},
        {ItemKind::Static, kRegistrationLabelId, "Registration", 10, 28, 56, 8, shown},
        {ItemKind::ComboBox, kRegistrationId, "", 70, 26, 146, 160, list},
        {ItemKind::Static, kPhasesLabelId, "Phases", 10, 42, 56, 8, shown},
        {ItemKind::ComboBox, kPhasesId, "", 70, 40, 146, 100, list},
        {ItemKind::Static, kReverseStopLabelId, "Reverse Stop", 10, 56, 56, 8, shown},
        {ItemKind::ComboBox, kReverseStopId, "", 70, 54, 146, 100, list},
        {ItemKind::Button, kEnergyTextId, "Energy Total ME1 +AXXX", 4, 74, 219, 48, shown | ui::BS_GROUPBOX},
        {ItemKind::Button, kDemandTextId, "Current Average Demand ME1 +AXXX", 4, 126, 219, 48,
         shown | ui::BS_GROUPBOX},
    };
    ui::registerDialogTemplate(t);
}

MeasuredQuantityOKAView::MeasuredQuantityOKAView(MeasuredQuantityOKAModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, forcesHeader(model))
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    GroupComboBox* boxes[] = {&m_processing, &m_registration, &m_phases, &m_reverseStop};
    const int ids[] = {kProcessingId, kRegistrationId, kPhasesId, kReverseStopId};
    const char* texts[] = {groups::kProcessingTexts, groups::kRegistrationTexts, groups::kPhaseTexts,
                           groups::kReverseStopTexts};
    for (int i = 0; i < 4; ++i) {
        boxes[i]->subclass(*content, ids[i]);
        boxes[i]->setItemTexts(texts[i], '~');
        boxes[i]->setGroupSpec(model->getGroupSpec(i));
    }
    m_registration.selectValue("0|0");
    m_registration.selectGroup(3);

    const DD_Helper* helper = getDeviceDescriptionHelper();
    std::vector<CString> names;
    for (const CString& name : valueText::split(model->getParameterList()))
        if (!name.IsEmpty())
            names.push_back(name);
    const CString first = names.empty() ? CString() : names[0];
    const bool demand = helper && helper->hasDemand() && names.size() > 1 && names[1].Find("CAD") >= 0 &&
                        helper->objects().isObjectAvailable(names[1]);
    if (demand) {
        m_demandEditor = std::make_unique<GeneralEditID>();
        placeIdEditor(*this, *m_demandEditor, kDemandTextId, names[1], true);
    } else {
        collapse(kDemandTextId);
    }
    if (first.IsEmpty())
        collapse(kEnergyTextId);
    else
        placeIdEditor(*this, m_energyEditor, kEnergyTextId, first, true);

    if (helper && !helper->hasReactive()) {
        const int dy = getVerticalOffset(content->getItem(kProcessingId), content->getItem(kRegistrationId));
        for (int id : {kRegistrationLabelId, kRegistrationId, kPhasesLabelId, kPhasesId, kReverseStopLabelId,
                       kReverseStopId})
            shiftSubDialog(content->getItem(id), dy);
    }
    registerControl(kFrameId, 2, 0, true);
    if (!first.IsEmpty())
        registerSubControl(kEnergyTextId, &m_energyEditor, kFrameId, 0, 0, true);
    if (m_demandEditor)
        registerSubControl(kDemandTextId, m_demandEditor.get(), kFrameId, 0, 0, true);
    fitDialogHeight(nullptr);
}

MeasuredQuantityOKAView::~MeasuredQuantityOKAView() = default;

void MeasuredQuantityOKAView::collapse(int placeholderId)
{
    MessDialog* content = getContentDialog();
    ui::Window* placeholder = content ? content->getItem(placeholderId) : nullptr;
    if (!placeholder || !placeholder->isVisible())
        return;
    const ui::Rect gone = placeholder->getRect();
    placeholder->show(false);
    // The demand placeholder and its editor sit below the energy total.
    if (placeholderId == kEnergyTextId) {
        shiftSubDialog(content->getItem(kDemandTextId), -(gone.height() + 4));
        if (m_demandEditor)
            shiftSubDialog(m_demandEditor.get(), -(gone.height() + 4));
    }
}

bool MeasuredQuantityOKAView::isReadOnlyType() const
{
    const Res2ndGenModel* m = getRes2ndGenModel();
    return m && m->getTypeKeyword().Find("READ_ONLY") >= 0;
}

CString MeasuredQuantityOKAView::getValueString() const
{
    if (!m_processing.hasWindow())
        return CString();
    return m_processing.getValue() + "|" + m_registration.getValue() + "|" + m_phases.getValue() + "|" +
           m_reverseStop.getValue();
}

void MeasuredQuantityOKAView::updateReverseStopGroup()
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    m_processing.selectGroup(groups::processingGroup(helper));
    m_registration.selectGroup(groups::registrationGroup(helper));
    m_reverseStop.selectGroup(groups::reverseStopGroup(m_registration.getValue()));
}

void MeasuredQuantityOKAView::refreshFromModel(const CString& text)
{
    if (!m_processing.hasWindow())
        return;
    const std::vector<CString> fields = valueText::split(text);
    m_processing.selectGroup(groups::processingGroup(getDeviceDescriptionHelper()));
    m_processing.selectValue(valueText::fieldAt(fields, 0));
    m_registration.selectValue(valueText::fieldAt(fields, 1) + "|" + valueText::fieldAt(fields, 2));
    m_phases.selectValue(valueText::fieldAt(fields, 3));
    m_reverseStop.selectValue(valueText::fieldAt(fields, 4));
    updateReverseStopGroup();
    enableControls(m_lastEnable && !isReadOnlyType());
}

void MeasuredQuantityOKAView::enableControls(bool enable)
{
    if (!m_processing.hasWindow())
        return;
    m_lastEnable = enable;
    m_processing.setEnabled(false);
    m_phases.setEnabled(false);
    const bool choose = enable && !isReadOnlyType();
    m_registration.setEnabled(choose);
    m_reverseStop.setEnabled(choose);
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (helper && !helper->hasReactive()) {
        show(kProcessingId, false);
        show(kProcessingLabelId, false);
    }
}

bool MeasuredQuantityOKAView::onContentNotify(const ui::Notification& n)
{
    if (n.code != ui::CBN_SELCHANGE)
        return true;
    switch (n.id) {
    case kProcessingId:
    case kRegistrationId:
    case kReverseStopId:
        updateReverseStopGroup();
        notifyValueChanged();
        break;
    case kPhasesId:
        notifyValueChanged();
        break;
    default:
        break;
    }
    return true;
}
