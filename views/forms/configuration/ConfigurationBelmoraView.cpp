#include "views/forms/configuration/ConfigurationBelmoraView.h"

#include <vector>

#include "base/Conversion.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationBelmoraModel.h"

namespace {

using View = ConfigurationBelmoraView;

struct BoxTable {
    int id;
    int spec;
    const char* texts;
};
constexpr BoxTable kBoxes[] = {
    {View::kConnectionId, 0,
     "internal communication module (house meter)~internal communication module (industry meter)~"
     "two-wire network (C)~three-wire network (F)~four-wire network (M)~Standalone module"},
    {View::kTariffId, 1, "no rate control~control input~time of use~control input and time of use"},
    {View::kRemoteId, 2, "PLC~GSM/GPRS"},
    {View::kFirmwareId, 3, "T00~T01~T04~T20~T21~T22~T23~T24~T25~T05"},
    {View::kLocalId, 4,
     "no local Inteface~CS interface~RS485~M-Bus interface~PLC home network~RF home network"},
    {View::kInputsId, 5, "no input ~control input"},
    {View::kOutputsId, 6, "no output~control output~pulse output~1 load control relay~2 load contol relays"},
    {View::kOutputControlId, 7, "none~via time of use~via communication~via control table"},
    {View::kDigitalInputId, 8, "none~digital signal input~S0 pulse Input"},
    {View::kAlertId, 9, "no alert functions~Alert SMS~Alert SMS also in case of power down"},
};

ui::DialogItem control(ui::ItemKind kind, int id, const char* text, int x, int y, int cx, int cy,
                       ui::Style extra = 0)
{
    return {kind, id, text, x, y, cx, cy, ui::WS_CHILD | ui::WS_VISIBLE | extra};
}

} // namespace

void ConfigurationBelmoraView::registerTemplate()
{
    using K = ui::ItemKind;
    constexpr ui::Style list = ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    constexpr ui::Style check = ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX;
    constexpr int S = ui::IDC_STATIC;
    const auto label = [](int id, const char* text, int x, int y, int cx) {
        return control(K::Static, id, text, x, y + 2, cx, 8);
    };
    const auto combo = [](int id, int x, int y, int cx) { return control(K::ComboBox, id, "", x, y, cx, 100, list); };
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 360;
    t.cy = 232;
    t.style = ui::WS_CHILD;
    t.items = {
        label(S, "Firmware Version", 7, 4, 110),
        combo(kFirmwareId, 120, 4, 60),
        label(S, "Connection Type", 7, 20, 110),
        combo(kConnectionId, 120, 20, 230),
        label(S, "Remote Communication Interface", 7, 36, 110),
        combo(kRemoteId, 120, 36, 100),
        label(S, "Tariff Control", 7, 52, 110),
        combo(kTariffId, 120, 52, 160),
        label(S, "Local Communication Interface", 7, 68, 110),
        combo(kLocalId, 120, 68, 160),
        label(S, "Inputs", 7, 84, 110),
        combo(kInputsId, 120, 84, 100),
        label(S, "Outputs", 7, 100, 110),
        combo(kOutputsId, 120, 100, 160),
        label(S, "Output Control", 7, 116, 110),
        combo(kOutputControlId, 120, 116, 160),
        control(K::Button, kDisconnectorId, "Disconnector", 7, 134, 150, 10, check),
        control(K::Button, kDemandId, "Maximum Demand Supervision", 170, 134, 150, 10, check),
        label(kDigitalInputLabelId, "Digital Input", 7, 148, 110),
        combo(kDigitalInputId, 120, 148, 160),
        label(kAlertLabelId, "Alert Functions", 7, 164, 110),
        combo(kAlertId, 120, 164, 200),
        label(S, "Software Configuration ID", 7, 182, 110),
        control(K::Edit, kConfigurationIdId, "", 120, 182, 200, 12, ui::WS_BORDER | ui::WS_DISABLED),
        label(S, "Meter Type", 7, 202, 110),
        control(K::Static, kMeterTypeId, "", 120, 200, 230, 14),
    };
    ui::registerDialogTemplate(t);
}

ConfigurationBelmoraView::ConfigurationBelmoraView(ConfigurationBelmoraModel* model, ui::Window* parent)
    : ConfigurationBaseView(model, parent), m_model(model)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    for (const BoxTable& b : kBoxes) {
        GroupComboBox* box = groupBox(b.id);
        box->subclass(*content, b.id);
        box->setItemTexts(b.texts, '~');
    }
    if (ui::Window* meterType = item(kMeterTypeId))
        meterType->setFont(m_meterTypeFont);
}

ConfigurationBelmoraView::~ConfigurationBelmoraView() = default;

GroupComboBox* ConfigurationBelmoraView::groupBox(int id) const
{
    switch (id) {
    case kConnectionId: return &m_connection;
    case kRemoteId: return &m_remote;
    case kTariffId: return &m_tariff;
    case kFirmwareId: return &m_firmware;
    case kLocalId: return &m_local;
    case kInputsId: return &m_inputs;
    case kOutputsId: return &m_outputs;
    case kOutputControlId: return &m_outputControl;
    case kDigitalInputId: return &m_digitalInput;
    case kAlertId: return &m_alert;
    default: return nullptr;
    }
}

int ConfigurationBelmoraView::firmwareNumber() const
{
    bool isNumber = false;
    const int n = convertToInt32(m_firmware.getValue().Mid(1, 2), isNumber);
    return isNumber ? n : -1;
}

// --- the value text

CString ConfigurationBelmoraView::getValueString() const
{
    return valueText::join({
        m_connection.getValue(), m_remote.getValue(), m_tariff.getValue(), m_firmware.getValue(),
        m_local.getValue(), m_inputs.getValue(), m_outputs.getValue(), m_outputControl.getValue(),
        isChecked(kDisconnectorId) ? "1" : "0", isChecked(kDemandId) ? "1" : "0", m_digitalInput.getValue(),
        m_alert.getValue(), itemText(kConfigurationIdId), itemText(kMeterTypeId),
    });
}

void ConfigurationBelmoraView::refreshFromModel(const CString& text)
{
    if (!m_model)
        return;
    m_loading = true;
    const std::vector<CString> f = valueText::split(text);
    const auto at = [&f](std::size_t i) { return valueText::fieldAt(f, i); };
    for (const BoxTable& b : kBoxes)
        groupBox(b.id)->setGroupSpec(m_model->getGroupSpec(b.spec));
    m_connection.selectValue(at(0));
    // The remote interface follows the firmware line, not the text.
    m_remote.selectValue(at(3).Mid(1, 1) == "0" ? "P" : "G");
    m_tariff.selectValue(at(2));
    m_firmware.selectValue(at(3));
    m_local.selectValue(at(4));
    m_inputs.selectValue(at(5));
    m_outputs.selectValue(at(6));
    m_outputControl.selectValue(at(7));
    check(kDisconnectorId, at(8) == "1");
    check(kDemandId, at(9) == "1");
    m_digitalInput.selectValue(at(10));
    m_alert.selectValue(at(11));
    setItemText(kConfigurationIdId, at(12));
    setItemText(kMeterTypeId, at(13));
    applyFirmwareRules();
    m_loading = false;
}

void ConfigurationBelmoraView::applyFirmwareRules()
{
    const int n = firmwareNumber();
    m_firmware.selectGroup(0);
    if (n > 25 || n < 0)
        return;
    struct Groups {
        int connection, local, inputs, digital;
    };
    const auto set = [this](const Groups& g) {
        m_connection.selectGroup(g.connection);
        m_local.selectGroup(g.local);
        m_inputs.selectGroup(g.inputs);
        m_digitalInput.selectGroup(g.digital);
    };
    // Outputs, output control and tariff by the inputs now shown.
    const auto outputs = [this](int o0, int c0, int t0, int o1, int c1, int t1) {
        const CString inputs = m_inputs.getValue();
        if (inputs != "0" && inputs != "1")
            return;
        const bool none = inputs == "0";
        m_outputs.selectGroup(none ? o0 : o1);
        m_outputControl.selectGroup(none ? c0 : c1);
        m_tariff.selectGroup(none ? t0 : t1);
    };
    bool known = true;
    bool shown = true;
    switch (n) {
    case 0:
    case 20:
        set({0, 0, 0, 0});
        outputs(2, 0, 2, 0, 0, 1);
        shown = false;
        break;
    case 1:
    case 21:
    case 23:
        set({1, n == 23 ? 2 : 1, 0, 0});
        outputs(1, 1, 2, 0, 0, 3);
        break;
    case 2:
    case 22:
        set({2, 2, 1, 1});
        m_outputs.selectGroup(2);
        m_outputControl.selectGroup(3);
        m_tariff.selectGroup(2);
        break;
    case 4:
    case 24:
        set({3, 2, 0, 0});
        outputs(1, 1, 2, 0, 0, 3);
        break;
    case 5:
    case 25:
        set({4, 2, 0, 0});
        outputs(1, 1, 2, 0, 0, 3);
        break;
    default:
        known = false;
        break;
    }
    if (known)
        for (int id : {kDisconnectorId, kDemandId, kDigitalInputId, kDigitalInputLabelId, kAlertId, kAlertLabelId})
            if (ui::Window* w = item(id))
                w->show(shown);
    switch (n) {
    case 0:
    case 1:
    case 4:
    case 5:
        m_remote.selectGroup(0);
        m_alert.selectGroup(1);
        break;
    case 20:
    case 21:
    case 23:
    case 24:
    case 25:
        m_remote.selectGroup(1);
        m_alert.selectGroup(0);
        break;
    case 22:
        m_remote.selectGroup(1);
        m_alert.selectGroup(1);
        m_digitalInput.selectValue("0");
        m_alert.selectValue("0");
        break;
    default:
        break;
    }
}

// --- the user's picks

void ConfigurationBelmoraView::notifyValueChanged()
{
    applyFirmwareRules();
    GroupView::notifyValueChanged();
}

void ConfigurationBelmoraView::switchConfiguration(const CString& configuration)
{
    m_firmware.selectValue(configuration);
    const int n = firmwareNumber();
    switch (n) {
    case 0:
    case 20:
        m_connection.selectValue("F");
        m_digitalInput.selectValue("0");
        m_alert.selectValue("0");
        m_local.selectValue("A");
        break;
    case 1:
    case 21:
        m_connection.selectValue("M");
        m_local.selectValue("B");
        m_outputControl.selectValue("1");
        break;
    case 2:
    case 22:
        m_connection.selectValue("M");
        m_local.selectValue("D");
        m_outputControl.selectValue("1");
        check(kDisconnectorId, false);
        check(kDemandId, false);
        break;
    case 4:
    case 23:
    case 24: {
        const CString connection = m_connection.getValue();
        if (connection != "M" && connection != "C")
            m_connection.selectValue("M");
        m_local.selectValue("D");
        break;
    }
    case 5:
    case 25:
        m_local.selectValue("D");
        break;
    default:
        break;
    }
    notifyValueChanged();
}

void ConfigurationBelmoraView::enableControls(bool enable)
{
    const bool on = enable && m_model && m_model->getEditMode() == 1;
    m_firmware.enable(on);
    m_remote.enable(on);
    m_inputs.enable(on);
    m_tariff.enable(enable);
    const CString firmware = m_firmware.getValue();
    const bool short0 = firmware.Right(1) == "0";
    for (GroupComboBox* box : {&m_connection, &m_local, &m_outputs, &m_outputControl, &m_digitalInput, &m_alert})
        box->enable(on && !short0);
    for (int id : {kDigitalInputLabelId, kAlertLabelId})
        if (ui::Window* w = item(id))
            w->enable(on && !short0);
    const bool checks = on && !short0 && firmware.Right(1) != "2";
    for (int id : {kDisconnectorId, kDemandId})
        if (ui::Window* w = item(id))
            w->enable(checks);
}

bool ConfigurationBelmoraView::onContentNotify(const ui::Notification& n)
{
    if (m_loading || !m_model)
        return true;
    if (n.id == kFirmwareId) {
        if (n.code == ui::CBN_SELCHANGE)
            switchConfiguration(m_firmware.getValue());
        return true;
    }
    if (n.code == ui::CBN_SELCHANGE || n.code == ui::BN_CLICKED)
        notifyValueChanged();
    return true;
}
