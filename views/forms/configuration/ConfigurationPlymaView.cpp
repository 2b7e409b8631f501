#include "views/forms/configuration/ConfigurationPlymaView.h"

#include <vector>

#include "base/Conversion.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationPlymaModel.h"

namespace {

using View = ConfigurationPlymaView;

struct BoxTable {
    int id;
    int spec;
    const char* texts;
};
constexpr BoxTable kBoxes[] = {
    {View::kFirmwareId, 0, "M12~M13~M40~M14"},
    {View::kNetworkId, 2, "three-wire network (F)~four-wire network (M)~two-wire network (C)"},
    {View::kVoltageId, 1,
     "3x230/400 V~3x220/380 V~3x240/415 V~3x230 V~3x220 V~3x240 V~230 V~220 V~240 V"},
    {View::kMaximumCurrentId, 4, "60 A~80 A~100 A"},
    {View::kRateSelectionId, 7, "single rate~double rate~multi rate"},
    {View::kRateSwitchingId, 8, "by rate input~by command from AMR Module"},
    {View::kMeasuringMethodId, 5, "Mode A (vectorial)~Mode B (Magnitude)~Mode C (Combined)"},
    {View::kR2Id, 3, "1000 imp/kWh~500 imp/kWh"},
    {View::kPulseOutputId, 6, "1000 imp/kWh~500 imp/kWh"},
};

ui::DialogItem control(ui::ItemKind kind, int id, const char* text, int x, int y, int cx, int cy,
                       ui::Style extra = 0)
{
    return {kind, id, text, x, y, cx, cy, ui::WS_CHILD | ui::WS_VISIBLE | extra};
}

} // namespace

void ConfigurationPlymaView::registerTemplate()
{
    using K = ui::ItemKind;
    constexpr ui::Style list = ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    constexpr ui::Style check = ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX;
    constexpr int S = ui::IDC_STATIC;
    const auto label = [](int id, const char* text, int x, int y, int cx) {
        return control(K::Static, id, text, x, y + 2, cx, 8);
    };
    const auto combo = [](int id, int x, int y, int cx, ui::Style extra = 0) {
        return control(K::ComboBox, id, "", x, y, cx, 100, list | extra);
    };
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 360;
    t.cy = 236;
    t.style = ui::WS_CHILD;
    t.items = {
        label(S, "Firmware Version", 7, 4, 90),
        combo(kFirmwareId, 100, 4, 60),
        label(S, "Configuration ID", 170, 4, 64),
        control(K::Edit, kConfigurationIdId, "", 236, 4, 116, 12, ui::WS_BORDER | ui::WS_DISABLED),
        label(S, "Network Type", 7, 20, 90),
        combo(kNetworkId, 100, 20, 140),
        label(S, "Accuracy", 7, 36, 90),
        combo(kAccuracyId, 100, 36, 60),
        label(S, "Nominal Voltage", 7, 52, 90),
        combo(kVoltageId, 100, 52, 100),
        label(S, "Ib =", 7, 68, 90),
        combo(kBasicCurrentId, 100, 68, 50),
        label(S, "Imax =", 170, 68, 30),
        combo(kMaximumCurrentId, 204, 68, 50),
        label(S, "Frequency", 7, 84, 90),
        combo(kFrequencyId, 100, 84, 60, ui::WS_DISABLED),
        label(S, "Rate Selection", 7, 100, 90),
        combo(kRateSelectionId, 100, 100, 100),
        label(kRateSwitchingLabelId, "Rate Switching", 7, 116, 90),
        combo(kRateSwitchingId, 100, 116, 140),
        label(kInvertLabelId, "", 7, 132, 90),
        control(K::Button, kInvertId, "Invert Rate Signal", 100, 132, 120, 10, check),
        label(S, "Measuring Method", 7, 148, 90),
        combo(kMeasuringMethodId, 100, 148, 140),
        label(S, "Meter Constant R2", 7, 164, 90),
        combo(kR2Id, 100, 164, 80),
        label(kPulseOutputLabelId, "Pulse Output Constant", 190, 164, 80),
        combo(kPulseOutputId, 272, 164, 80),
        control(K::Button, kBreakerId, "Breaker", 7, 182, 120, 10, check),
        control(K::Button, kAntitamperingId, "Antitampering (Strong DC Field Detection, Terminal Cover Removal)",
                7, 196, 300, 10, check),
        label(S, "Meter Type", 7, 214, 60),
        control(K::Static, kMeterTypeId, "", 70, 212, 280, 14),
    };
    ui::registerDialogTemplate(t);
}

ConfigurationPlymaView::ConfigurationPlymaView(ConfigurationPlymaModel* model, ui::Window* parent)
    : ConfigurationBaseView(model, parent), m_model(model)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_loading = true;
    for (const BoxTable& b : kBoxes) {
        GroupComboBox* box = groupBox(b.id);
        box->subclass(*content, b.id);
        box->setItemTexts(b.texts, '~');
        box->setGroupSpec(model->getGroupSpec(b.spec));
    }
    const auto fill = [content](int id, std::initializer_list<const char*> texts) {
        if (auto* box = dynamic_cast<ui::ComboBox*>(content->getItem(id)))
            for (const char* text : texts)
                box->addString(text);
    };
    fill(kAccuracyId, {"class 1", "class 2", "class B", "class A"});
    fill(kBasicCurrentId, {"5 A", "10 A", "20 A", "40 A"});
    fill(kFrequencyId, {"50 Hz", "60 Hz"});
    if (ui::Window* meterType = item(kMeterTypeId))
        meterType->setFont(m_meterTypeFont);
    m_loading = false;
}

ConfigurationPlymaView::~ConfigurationPlymaView() = default;

GroupComboBox* ConfigurationPlymaView::groupBox(int id) const
{
    switch (id) {
    case kFirmwareId: return &m_firmware;
    case kNetworkId: return &m_network;
    case kVoltageId: return &m_voltage;
    case kMaximumCurrentId: return &m_maximumCurrent;
    case kRateSelectionId: return &m_rateSelection;
    case kRateSwitchingId: return &m_rateSwitching;
    case kMeasuringMethodId: return &m_measuringMethod;
    case kR2Id: return &m_r2;
    case kPulseOutputId: return &m_pulseOutput;
    default: return nullptr;
    }
}

int ConfigurationPlymaView::selection(int id) const
{
    const auto* box = dynamic_cast<const ui::ComboBox*>(item(id));
    return box ? box->getCurSel() : -1;
}

void ConfigurationPlymaView::setSelection(int id, const CString& index)
{
    if (auto* box = dynamic_cast<ui::ComboBox*>(item(id))) {
        bool isNumber = false;
        const int n = convertToInt32(index, isNumber);
        box->setCurSel(isNumber && n >= 0 && n < box->getCount() ? n : -1);
    }
}

int ConfigurationPlymaView::voltsOf(const CString& voltage) const
{
    bool isNumber = false;
    const int v = convertToInt32(voltage, isNumber);
    if (!isNumber || v < 0 || v > 8)
        return m_volts;
    static constexpr int kVolts[] = {230, 220, 240};
    return kVolts[v % 3];
}

// --- the value text

CString ConfigurationPlymaView::getValueString() const
{
    const CString rate = m_rateSelection.getValue();
    std::vector<CString> f = {
        m_firmware.getValue(),
        itemText(kConfigurationIdId),
        m_network.getValue(),
        int32ToString(selection(kAccuracyId)),
        m_voltage.getValue(),
        int32ToString(selection(kBasicCurrentId)),
        rate,
        m_rateSwitching.getValue(),
        rate == "0" ? CString("0") : CString(isChecked(kInvertId) ? "1" : "0"),
        m_measuringMethod.getValue(),
        m_maximumCurrent.getValue(),
        int32ToString(voltsOf(m_voltage.getValue())),
        m_r2.getValue(),
        isChecked(kBreakerId) ? "1" : "0",
        isChecked(kAntitamperingId) ? "1" : "0",
        m_pulseOutput.getValue(),
        itemText(kMeterTypeId),
    };
    return valueText::join(f);
}

// --- the refresh

void ConfigurationPlymaView::selectVersionGroups(const CString& firmware)
{
    const bool m40 = firmware == "M40";
    m_network.selectGroup(m40 ? 1 : 0);
    m_maximumCurrent.selectGroup(m40 ? 1 : 0);
    m_r2.selectGroup(m40 ? 0 : 1);
    m_pulseOutput.selectGroup(m40 ? 0 : 1);
    m_rateSelection.selectGroup(!m40 && firmware == "M14" ? 1 : 0);
}

void ConfigurationPlymaView::selectNetworkGroups(const CString& network, bool measuringMethod)
{
    if (network == "0" || network == "1" || network == "2") {
        m_voltage.selectGroup(network == "0" ? 1 : network == "1" ? 0 : 2);
        if (measuringMethod)
            m_measuringMethod.selectGroup(network == "0" ? 2 : network == "1" ? 0 : 1);
    }
}

void ConfigurationPlymaView::refreshFromModel(const CString& text)
{
    if (!m_model)
        return;
    m_loading = true;
    const std::vector<CString> f = valueText::split(text);
    const auto at = [&f](std::size_t i) { return valueText::fieldAt(f, i); };
    m_firmware.selectGroup(0);
    m_firmware.selectValue(at(0));
    setItemText(kConfigurationIdId, at(1));
    selectVersionGroups(m_firmware.getValue());
    m_network.selectValue(at(2));
    const CString network = m_network.getValue();
    selectNetworkGroups(network, true);
    setSelection(kAccuracyId, at(3));
    m_voltage.selectValue(at(4));
    setSelection(kBasicCurrentId, at(5));
    m_rateSelection.selectValue(at(6));
    // The switching list takes the group of the rates first, so that a value
    // the last group lacked is not lost.
    selectRateSwitchingGroup();
    m_rateSwitching.selectValue(at(7));
    check(kInvertId, at(8) == "1");
    m_measuringMethod.selectValue(at(9));
    m_maximumCurrent.selectValue(at(10));
    if (at(13) == "1")
        m_maximumCurrent.selectGroup(1);
    bool isNumber = false;
    const int volts = convertToInt32(at(11), isNumber);
    if (isNumber)
        m_volts = volts;
    m_r2.selectValue(at(12));
    check(kBreakerId, at(13) == "1");
    check(kAntitamperingId, at(14) == "1");
    m_pulseOutput.selectValue(at(15));
    setItemText(kMeterTypeId, at(16));
    updateDependentControls();
    m_loading = false;
}

void ConfigurationPlymaView::selectRateSwitchingGroup()
{
    const CString rate = m_rateSelection.getValue();
    if (rate == "0" || rate == "1" || rate == "2")
        m_rateSwitching.selectGroup(rate == "0" ? 2 : rate == "1" ? 0 : 1);
}

void ConfigurationPlymaView::updateDependentControls()
{
    const CString rate = m_rateSelection.getValue();
    if (rate == "0" || rate == "1" || rate == "2") {
        const bool shown = rate == "1";
        selectRateSwitchingGroup();
        for (int id : {kRateSwitchingId, kInvertId, kRateSwitchingLabelId, kInvertLabelId})
            if (ui::Window* w = item(id))
                w->show(shown);
        if (!shown)
            check(kInvertId, false);
    }
    const CString firmware = m_firmware.getValue();
    if (ui::Window* w = item(kBreakerId))
        w->show(firmware != "M12");
    const bool later = firmware != "M12" && firmware != "M13" && firmware != "M14";
    for (int id : {kAntitamperingId, kPulseOutputId, kPulseOutputLabelId})
        if (ui::Window* w = item(id))
            w->show(later);
}

// --- the user's picks

void ConfigurationPlymaView::notifyValueChanged()
{
    GroupView::notifyValueChanged();
    updateDependentControls();
}

void ConfigurationPlymaView::onFirmwareChanged()
{
    const CString firmware = m_firmware.getValue();
    if (firmware != "M40") {
        check(kBreakerId, false);
        check(kAntitamperingId, false);
    } else {
        m_measuringMethod.selectGroup(1);
    }
    selectVersionGroups(firmware);
    selectNetworkGroups(m_network.getValue(), false);
    m_volts = voltsOf(m_voltage.getValue());
    notifyValueChanged();
}

void ConfigurationPlymaView::switchConfiguration(const CString& configuration)
{
    m_firmware.selectValue(configuration);
    notifyValueChanged();
}

void ConfigurationPlymaView::enableControls(bool enable)
{
    const bool on = enable && m_model && m_model->getEditMode() == 1;
    for (const BoxTable& b : kBoxes)
        groupBox(b.id)->enable(on);
    for (int id : {kAccuracyId, kBasicCurrentId, kInvertId, kBreakerId, kAntitamperingId})
        if (ui::Window* w = item(id))
            w->enable(on);
}

bool ConfigurationPlymaView::onContentNotify(const ui::Notification& n)
{
    if (m_loading || !m_model)
        return true;
    const bool selected = n.code == ui::CBN_SELCHANGE;
    if (selected && n.id == kFirmwareId) {
        onFirmwareChanged();
    } else if (selected && n.id == kNetworkId) {
        selectNetworkGroups(m_network.getValue(), true);
        m_volts = voltsOf(m_voltage.getValue());
        notifyValueChanged();
    } else if (selected && n.id == kRateSelectionId) {
        selectRateSwitchingGroup();
        notifyValueChanged();
    } else if (selected || n.code == ui::BN_CLICKED ||
               (n.code == ui::EN_KILLFOCUS && n.id == kConfigurationIdId)) {
        notifyValueChanged();
    }
    return true;
}
