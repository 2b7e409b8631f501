#include "views/forms/measurement/MeasuredQuantityLedOKAView.h"

#include <vector>

#include "base/Conversion.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantityLedOKAModel.h"
#include "views/forms/measurement/OkaQuantityGroups.h"

namespace groups = okaQuantityGroups;

void MeasuredQuantityLedOKAView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style list = shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    constexpr ui::Style radio = shown | ui::WS_TABSTOP | ui::BS_AUTORADIOBUTTON;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 227;
    t.cy = 90;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Button, kChannelId, "LED according to channel ME1", 6, 4, 200, 10, radio | ui::WS_GROUP},
        {ItemKind::Button, kCombinedId, "LED according to combined channels ME1 and ME2", 6, 16, 200, 10, radio},
        {ItemKind::Button, kFrameId, "", 4, 30, 219, 54, shown | ui::BS_GROUPBOX | ui::WS_GROUP},
        {ItemKind::Static, 25801, "Registration", 10, 42, 56, 8, shown},
        {ItemKind::ComboBox, kRegistrationId, "", 70, 40, 146, 160, list},
        {ItemKind::Static, 25802, "Phases", 10, 56, 56, 8, shown},
        {ItemKind::ComboBox, kPhasesId, "", 70, 54, 146, 100, list},
        {ItemKind::Static, 25803, "Reverse Stop", 10, 70, 56, 8, shown},
        {ItemKind::ComboBox, kReverseStopId, "", 70, 68, 146, 100, list},
    };
    ui::registerDialogTemplate(t);
}

MeasuredQuantityLedOKAView::MeasuredQuantityLedOKAView(MeasuredQuantityLedOKAModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    GroupComboBox* boxes[] = {&m_registration, &m_phases, &m_reverseStop};
    const int ids[] = {kRegistrationId, kPhasesId, kReverseStopId};
    const char* texts[] = {groups::kRegistrationTexts, groups::kPhaseTexts, groups::kReverseStopTexts};
    for (int i = 0; i < 3; ++i) {
        boxes[i]->subclass(*content, ids[i]);
        boxes[i]->setItemTexts(texts[i], '~');
        boxes[i]->setGroupSpec(model->getGroupSpec(i));
    }
    m_registration.selectValue("0|0");
    m_registration.selectGroup(3);
}

int MeasuredQuantityLedOKAView::getSource() const
{
    if (isChecked(kChannelId))
        return 0;
    return isChecked(kCombinedId) ? 1 : -1;
}

CString MeasuredQuantityLedOKAView::getValueString() const
{
    if (!m_registration.hasWindow())
        return CString();
    return m_registration.getValue() + "|" + m_phases.getValue() + "|" + m_reverseStop.getValue() + "|" +
           int64ToString(getSource());
}

void MeasuredQuantityLedOKAView::updateReverseStopGroup()
{
    m_registration.selectGroup(groups::registrationGroup(getDeviceDescriptionHelper()));
    m_reverseStop.selectGroup(groups::reverseStopGroup(m_registration.getValue()));
}

void MeasuredQuantityLedOKAView::refreshFromModel(const CString& text)
{
    if (!m_registration.hasWindow())
        return;
    const std::vector<CString> fields = valueText::split(text);
    m_registration.selectValue(valueText::fieldAt(fields, 0) + "|" + valueText::fieldAt(fields, 1));
    m_phases.selectValue(valueText::fieldAt(fields, 2));
    m_reverseStop.selectValue(valueText::fieldAt(fields, 3));
    const int source = stringToInt(valueText::fieldAt(fields, 4));
    updateReverseStopGroup();
    check(kChannelId, source == 0);
    check(kCombinedId, source == 1);
}

void MeasuredQuantityLedOKAView::enableControls(bool enable)
{
    if (!m_registration.hasWindow())
        return;
    enableItem(kChannelId, enable);
    enableItem(kCombinedId, enable);
    for (GroupComboBox* box : {&m_registration, &m_phases, &m_reverseStop})
        box->setEnabled(false);
}

bool MeasuredQuantityLedOKAView::onContentNotify(const ui::Notification& n)
{
    switch (n.id) {
    case kChannelId:
    case kCombinedId:
        if (n.code == ui::BN_CLICKED)
            notifyValueChanged();
        break;
    case kRegistrationId:
    case kReverseStopId:
        if (n.code == ui::CBN_SELCHANGE) {
            updateReverseStopGroup();
            notifyValueChanged();
        }
        break;
    case kPhasesId:
        if (n.code == ui::CBN_SELCHANGE)
            notifyValueChanged();
        break;
    default:
        break;
    }
    return true;
}
