#include "views/forms/measurement/MeasuredQuantitySummationView.h"

#include <vector>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantitySummationModel.h"
#include "views/forms/IdEditorPlacement.h"

namespace {

constexpr const char* kCandidates = "MQT01,MQT02,MQT03,MQT04,MQT05,MQT06,MQT07,MQT08,MQE01,MQE02,MQT19,MQT20,"
                                    "MQT21,MQT22,MQT23,MQT24,MQT25,MQT26,MQT27";
constexpr const char* kSummandTexts = "~ME01~ME02~ME03~ME04~ME05~ME06~ME07~ME08~EX01~EX02~ME11~ME12~ME13~ME14~ME15~"
                                      "ME16~ME17~ME18~ME19~ME20~ME21~ME22~ME23~ME24~ME25~ME26~ME27";

bool measuresPower(const CString& unit)
{
    return unit == "W" || unit == "var" || unit == "VA";
}

} // namespace

void MeasuredQuantitySummationView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style list = shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 227;
    t.cy = 214;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Button, kFrameId, "", 4, 2, 219, 54, shown | ui::BS_GROUPBOX},
        {ItemKind::Static, ui::IDC_STATIC, "Measured Quantity 1", 10, 14, 76, 8, shown},
        {ItemKind::ComboBox, kFirstId, "", 90, 12, 126, 160, list},
        {ItemKind::Static, ui::IDC_STATIC, "Measured Quantity 2", 10, 28, 76, 8, shown},
        {ItemKind::ComboBox, kSecondId, "", 90, 26, 126, 160, list},
        {ItemKind::Static, ui::IDC_STATIC, "Channel", 10, 42, 76, 8, shown},
        {ItemKind::ComboBox, kChannelId, "", 90, 40, 126, 100, list},
        {ItemKind::Button, kEnergyTextId, "Energy Total ME1 +AXXX", 4, 60, 219, 48, shown | ui::BS_GROUPBOX},
        {ItemKind::Button, kCurrentDemandTextId, "Current Average Demand ME1 +AXXX", 4, 112, 219, 48,
         shown | ui::BS_GROUPBOX},
        {ItemKind::Button, kLastDemandTextId, "Last Average Demand ME1 +AXXX", 4, 164, 219, 48,
         shown | ui::BS_GROUPBOX},
    };
    ui::registerDialogTemplate(t);
}

CString MeasuredQuantitySummationView::offeredSummands(const DD_Helper& helper)
{
    std::vector<CString> numbers;
    for (const CString& name : valueText::split(helper.objects().expandObjectList(kCandidates, true), ',')) {
        if (name.IsEmpty())
            continue;
        if (name == "MQE01" || name == "MQE02") {
            if (measuresPower(helper.activation().getUnitText(name)))
                numbers.push_back(name == "MQE01" ? "09" : "10");
            continue;
        }
        CString number = name;
        number.Replace("MQT", "");
        numbers.push_back(number);
    }
    CString offered = "0";
    for (const CString& number : numbers)
        offered += "|" + number;
    return offered;
}

MeasuredQuantitySummationView::MeasuredQuantitySummationView(MeasuredQuantitySummationModel* model,
                                                             ui::Window* parent)
    : Res2ndGenView(model, parent, true)
{
    MessDialog* content = getContentDialog();
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (!model || !content || !helper)
        return;
    const CString offered = offeredSummands(*helper);
    for (GroupComboBox* box : {&m_first, &m_second}) {
        box->subclass(*content, box == &m_first ? kFirstId : kSecondId);
        box->setItemTexts(kSummandTexts, '~');
        box->setGroupSpec(model->getGroupSpec(0));
        box->setGroups(offered);
        box->selectGroup(0);
    }
    m_channel.subclass(*content, kChannelId);
    m_channel.setItemTexts("2~3~4~5~6~7~8~9", '~');
    m_channel.setItemValues("2~3~4~5~6~7~8~9");
    m_channel.setGroups("0|1|2|3|4|5|6|7");
    m_channel.selectGroup(0);

    std::vector<CString> names;
    for (const CString& name : valueText::split(model->getParameterList()))
        if (!name.IsEmpty())
            names.push_back(name);
    const int places[] = {kEnergyTextId, kCurrentDemandTextId, kLastDemandTextId};
    const size_t bound = helper->hasDemand() ? 3 : 1;
    for (size_t i = 0; i < m_idEditors.size(); ++i) {
        // The registers' logical names hold the chosen channel.
        m_idEditors[i].setKeepsLogicalName(true);
        placeIdEditor(*this, m_idEditors[i], places[i], i < bound && i < names.size() ? names[i] : CString(),
                      i < bound);
    }
    if (!helper->hasDemand())
        fitDialogHeight(&m_idEditors[0]);
    registerControl(kFrameId, 1, 0, false);
    for (size_t i = 0; i < m_idEditors.size(); ++i)
        registerSubControl(places[i], &m_idEditors[i], kFrameId, 0, 0, true);
}

CString MeasuredQuantitySummationView::getValueString() const
{
    if (!m_first.hasWindow())
        return CString();
    return m_first.getValue() + "|" + m_second.getValue() + "|" + m_channel.getValue();
}

void MeasuredQuantitySummationView::refreshFromModel(const CString& text)
{
    if (!m_first.hasWindow())
        return;
    const std::vector<CString> fields = valueText::split(text);
    m_first.selectValue(valueText::fieldAt(fields, 0));
    m_second.selectValue(valueText::fieldAt(fields, 1));
    m_channel.selectValue(valueText::fieldAt(fields, 2));
    enableControls(checkAllModelElements());
}

void MeasuredQuantitySummationView::enableControls(bool enable)
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (!m_first.hasWindow() || !helper)
        return;
    for (GroupComboBox* box : {&m_first, &m_second, &m_channel})
        box->setEnabled(enable);
    for (size_t i = 1; i < m_idEditors.size(); ++i)
        if (m_idEditors[i].hasWindow())
            m_idEditors[i].show(helper->hasDemand());
}

bool MeasuredQuantitySummationView::onContentNotify(const ui::Notification& n)
{
    if (n.code == ui::CBN_SELCHANGE && (n.id == kFirstId || n.id == kSecondId || n.id == kChannelId))
        notifyValueChanged();
    return true;
}
