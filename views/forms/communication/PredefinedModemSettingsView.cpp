#include "views/forms/communication/PredefinedModemSettingsView.h"

#include "base/Conversion.h"
#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/communication/PredefinedModemSettingsModel.h"
#include "views/dialogs/MessageBoxA.h"

void PredefinedModemSettingsView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style button = shown | ui::WS_TABSTOP | ui::BS_PUSHBUTTON;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 220;
    t.cy = 56;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::ComboBox, kSettingId, "", 4, 4, 200, 100,
         shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST},
        {ItemKind::Button, kLoadAslId, "Load", 4, 22, 40, 14, button},
        {ItemKind::Static, kAslLabelId, "ASL modem defaults", 50, 25, 150, 8, shown},
        {ItemKind::Button, kLoadEtmId, "Load", 4, 40, 40, 14, button},
        {ItemKind::Static, kEtmLabelId, "ETM modem defaults", 50, 43, 150, 8, shown},
    };
    ui::registerDialogTemplate(t);
}

PredefinedModemSettingsView::PredefinedModemSettingsView(PredefinedModemSettingsModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_setting.subclass(*content, kSettingId);
    StringList names;
    for (const CString& name : model->getSettingNames())
        names.add(name);
    m_setting.setItemTexts(names.join("~"), '~');
    m_setting.setGroupSpec(model->getGroupSpec(0));
    m_setting.selectGroup(-1);
    const DD_Helper* helper = getDeviceDescriptionHelper();
    const bool loads = helper && (helper->versions().isVersionP05Plus() || helper->versions().isVersionP50Plus()) &&
                       model->getHardwareValue() == 4;
    if (!loads) {
        for (int id : {kLoadAslId, kAslLabelId, kLoadEtmId, kEtmLabelId})
            content->showItem(id, false);
        fitDialogHeight(contentControl(kSettingId));
    }
}

CString PredefinedModemSettingsView::getValueString() const
{
    return valueText::join({m_setting.getValue(), int64ToString(m_loaded)});
}

void PredefinedModemSettingsView::refreshFromModel(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    const auto* model = dynamic_cast<const PredefinedModemSettingsModel*>(getRes2ndGenModel());
    if (model)
        m_setting.selectGroup(model->getOfferedGroup());
    m_setting.selectValue(valueText::fieldAt(fields, 0));
    const CString loaded = valueText::fieldAt(fields, 1);
    m_loaded = loaded.IsEmpty() ? -1 : stringToInt(loaded);
}

void PredefinedModemSettingsView::enableControls(bool enable)
{
    m_setting.enable(enable);
    if (MessDialog* content = getContentDialog())
        for (int id : {kLoadAslId, kLoadEtmId})
            content->enableItem(id, enable);
}

void PredefinedModemSettingsView::load(int code, const char* file)
{
    auto* model = dynamic_cast<PredefinedModemSettingsModel*>(getRes2ndGenModel());
    if (!model)
        return;
    m_loaded = -1;
    notifyValueChanged();
    m_loaded = code;
    const CString message = model->loadDefaultFile(file);
    if (!message.IsEmpty())
        MessageBoxA::showMessageBox(message, MessageBoxA::ButtonsOk, MessageBoxA::IconInformation, 0);
    Res2ndGenView::notifyValueChanged();
}

bool PredefinedModemSettingsView::onContentNotify(const ui::Notification& n)
{
    switch (n.id) {
    case kSettingId:
        if (n.code == ui::CBN_SELCHANGE)
            notifyValueChanged();
        break;
    case kLoadAslId:
        if (n.code == ui::BN_CLICKED)
            load(1, "P_ASL");
        break;
    case kLoadEtmId:
        if (n.code == ui::BN_CLICKED)
            load(2, "P_ETM");
        break;
    default:
        break;
    }
    return true;
}
