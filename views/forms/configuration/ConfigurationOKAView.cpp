#include "views/forms/configuration/ConfigurationOKAView.h"

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModelOKA.h"

namespace {

using View = ConfigurationOKAView;

// The box of each option table of the model, in the model's order, with
// the texts of the table's values.
struct SpecBox {
    int id;
    const char* texts;
};
constexpr SpecBox kSpecBoxes[] = {
    {View::kFirmwareId, "I01~I02~I03~I04~I05~I06"},
    {View::kTerminalsId, "4 inputs~2 outputs~1 input / 1 output~none"},
    {View::kRegistersId, "1~2~3~4~8"},
    {View::kTarifficationId, "energy~energy and demand"},
    {View::kMeasurementId, "active energy~active and reactive energy~active energy (import and export)"},
    {View::kNetworkId, "four-wire network (M)~three-wire network (F)"},
    {View::kConnectionId, "direct connected~transformer operated"},
    {View::kAccuracyId, "class 2~class 1~class 0.5S~class 0.2S~class A~class B~class C"},
    {View::kRangeId, "3 x 58/100...69/120 V~3 x 110/190...133/230 V~3 x 220/380...240/415 V~3 x 100...120 V~"
                     "3 x 220...240 V~3 x 380...415 V~3 x 58/100..240/415 V~3 x 100..415 V"},
    {View::kBasicCurrentId, "1 A~2 A~5 A~5 A (200%)~5 A (400%)~10 A~20 A~40 A"},
    {View::kImaxId, "1.2 A~2 A~2.4 A~4 A~6 A~10 A~40 A~60 A~80 A~85 A~100 A~120 A"},
    {View::kInterfaceId,
     "no interface~RS232 interface~RS485 interface~CS interface~RS422 interface~CS and RS485 interfaces~"
     "M-Bus interface"},
    {View::kR2Id, "500~1000~2000~5000~10000"},
    {View::kLedId, "2 ms~40 ms"},
    {View::kFrequencyId, "50 Hz~60 Hz"},
    {View::kTariffControlId, "control inputs~time of use~control inputs and time of use"},
};

bool isOneOf(const CString& value, std::initializer_list<const char*> values)
{
    for (const char* v : values)
        if (value == v)
            return true;
    return false;
}

} // namespace

void ConfigurationOKAView::registerTemplate()
{
    using K = ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style input = shown | ui::WS_TABSTOP;
    constexpr ui::Style box = input | ui::BS_AUTOCHECKBOX;
    constexpr ui::Style edit = input | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    constexpr ui::Style list = input | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    constexpr int S = ui::IDC_STATIC;
    const auto label = [](int id, const char* text, int x, int y, int cx) {
        return ui::DialogItem{K::Static, id, text, x, y, cx, 8, shown};
    };
    const auto combo = [](int id, int x, int y, int cx) {
        return ui::DialogItem{K::ComboBox, id, "", x, y, cx, 120, list};
    };
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 372;
    t.cy = 252;
    t.style = ui::WS_CHILD;
    t.items = {
        label(S, "Measurement Base", 8, 8, 84),
        combo(kMeasurementId, 96, 6, 170),
        label(S, "Firmware Version", 270, 8, 60),
        combo(kFirmwareId, 330, 6, 38),
        label(S, "Network Type", 8, 24, 84),
        combo(kNetworkId, 96, 22, 170),
        label(S, "Connection Type", 8, 40, 84),
        combo(kConnectionId, 96, 38, 170),
        label(S, "Accuracy", 8, 56, 84),
        combo(kAccuracyId, 96, 54, 80),
        label(S, "Nominal Voltage Range", 8, 72, 84),
        combo(kRangeId, 96, 70, 170),
        label(S, "Ib =", 8, 88, 84),
        combo(kBasicCurrentId, 96, 86, 80),
        label(25706, "Imax =", 184, 88, 30),
        combo(kImaxId, 216, 86, 50),
        label(S, "Tariffication", 8, 104, 84),
        combo(kTarifficationId, 96, 102, 120),
        label(S, "Terminals", 8, 120, 84),
        combo(kTerminalsId, 96, 118, 120),
        {K::Button, kAntiTamperingId, "Antitampering (Strong DC Field Detection, Terminal Cover Removal)", 8, 134,
         290, 10, box},
        {K::Static, kAlertLine1Id, "", 12, 145, 1, 9, shown | ui::SS_SUNKEN},
        {K::Static, kAlertLine2Id, "", 12, 154, 8, 1, shown | ui::SS_SUNKEN},
        {K::Button, kAlertLedId, "Alert LED", 22, 149, 80, 10, box},
        label(S, "Tariff Control", 8, 166, 84),
        combo(kTariffControlId, 96, 164, 170),
        label(25705, "Electrical Interface", 8, 182, 84),
        combo(kInterfaceId, 96, 180, 170),
        label(S, "Available Energy Registers", 8, 198, 90),
        combo(kRegistersId, 96, 196, 40),
        label(S, "Un = 3 x", 144, 198, 30),
        {K::Edit, kVoltageId, "", 176, 196, 30, 12, edit},
        label(25703, "V        Range:", 210, 198, 50),
        label(kVoltageRangeId, "", 262, 198, 106),
        label(S, "Frequency", 8, 214, 40),
        combo(kFrequencyId, 50, 212, 50),
        label(S, "LED Pulse Length", 106, 214, 60),
        combo(kLedId, 168, 212, 44),
        label(S, "Meter Constant R2", 218, 214, 64),
        combo(kR2Id, 284, 212, 50),
        {K::Button, kStoredValuesId, "Stored Values", 274, 24, 90, 10, box},
        label(S, "Configuration ID", 8, 232, 60),
        {K::Edit, kConfigurationIdId, "", 70, 230, 150, 12, edit},
        label(S, "Meter Type", 226, 232, 40),
        {K::Static, kMeterTypeId, "", 268, 230, 100, 14, shown},
    };
    ui::registerDialogTemplate(t);
}

ConfigurationOKAView::ConfigurationOKAView(ConfigurationOKAModel* model, ui::Window* parent)
    : ConfigurationBaseView(model, parent), m_model(model), m_helper(getDeviceDescriptionHelper())
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    for (const SpecBox& spec : kSpecBoxes)
        groupBox(spec.id)->subclass(*content, spec.id);
    m_voltage.subclass(*content, kVoltageId);
    for (std::size_t i = 0; i < std::size(kSpecBoxes); ++i) {
        GroupComboBox* box = groupBox(kSpecBoxes[i].id);
        box->setItemTexts(kSpecBoxes[i].texts, '~');
        box->setGroupSpec(model->getGroupSpec(static_cast<int>(i)));
    }
    m_meterTypeFont.face = "Arial";
    m_meterTypeFont.pointSize = 11; // 15 pixels at 96 dpi
    m_meterTypeFont.bold = true;
    m_meterTypeFont.italic = true;
    if (ui::Window* meterType = item(kMeterTypeId))
        meterType->setFont(m_meterTypeFont);
}

GroupComboBox* ConfigurationOKAView::groupBox(int id) const
{
    switch (id) {
    case kMeasurementId: return &m_measurement;
    case kNetworkId: return &m_network;
    case kFirmwareId: return &m_firmware;
    case kConnectionId: return &m_connection;
    case kAccuracyId: return &m_accuracy;
    case kRangeId: return &m_range;
    case kBasicCurrentId: return &m_basicCurrent;
    case kImaxId: return &m_imax;
    case kTarifficationId: return &m_tariffication;
    case kTerminalsId: return &m_terminals;
    case kTariffControlId: return &m_tariffControl;
    case kInterfaceId: return &m_interface;
    case kRegistersId: return &m_registers;
    case kFrequencyId: return &m_frequency;
    case kLedId: return &m_led;
    case kR2Id: return &m_r2;
    default: return nullptr;
    }
}

// --- the value text

CString ConfigurationOKAView::getValueString() const
{
    if (!getContentDialog())
        return {};
    const CString terminals = m_terminals.getValue() + (isChecked(kAntiTamperingId) ? "02" : "00");
    return valueText::join({
        m_measurement.getValue(), m_network.getValue(), m_firmware.getValue(), m_connection.getValue(),
        m_accuracy.getValue(), m_range.getValue(), m_basicCurrent.getValue(), m_imax.getValue(),
        m_tariffication.getValue(), terminals, m_tariffControl.getValue(), m_interface.getValue(),
        m_registers.getValue(), m_voltage.getText(), m_frequency.getValue(), m_led.getValue(), m_r2.getValue(),
        isChecked(kStoredValuesId) ? "1" : "0", isChecked(kAlertLedId) ? "1" : "0", itemText(kConfigurationIdId),
        itemText(kMeterTypeId),
    });
}

void ConfigurationOKAView::notifyValueChanged()
{
    // The model keeps the verdict for its own check; the query stays pure.
    if (m_model && !isApplying())
        m_model->setViewFlag(isInputValid());
    ConfigurationBaseView::notifyValueChanged();
    updateDependentControls();
}

int ConfigurationOKAView::registersGroup() const
{
    return m_helper && m_helper->versions().isVersionI05Plus() ? 5 : 1;
}

void ConfigurationOKAView::selectImaxAndR2Groups()
{
    const CString accuracy = m_accuracy.getValue();
    m_imax.selectGroup(accuracy == "2" || accuracy == "A" ? 9 : 10);
    m_r2.selectGroup(m_imax.getValue() == "11" ? 1 : 0);
}

void ConfigurationOKAView::refreshFromModel(const CString& text)
{
    if (!getContentDialog() || !m_model)
        return;
    const std::vector<CString> f = valueText::split(text);
    const auto field = [&f](std::size_t i) { return valueText::fieldAt(f, i); };
    const auto fill = [](GroupComboBox& box, int group, const CString& value) {
        box.selectGroup(group);
        box.selectValue(value);
    };
    fill(m_measurement, 1, field(0));
    // The model writes the network letter; a "0" is the four-wire one too.
    // The model's group 1 is four-wire only, which would turn a three-wire
    // meter into a four-wire one on the next write.
    fill(m_network, 0, field(1) == "0" ? CString("M") : field(1));
    fill(m_firmware, 0, field(2));
    const bool transformer = field(3) == "2" || field(3) == "4";
    fill(m_connection, transformer ? 0 : 1, transformer ? "2" : "1");
    m_led.selectGroup(transformer ? 1 : 0);
    fill(m_accuracy, 0, field(4));
    fill(m_range, 2, field(5));
    fill(m_basicCurrent, m_helper && m_helper->hasPrimaryValues() ? 0 : 1, field(6));
    m_imax.selectGroup(m_accuracy.getValue() == "2" || m_accuracy.getValue() == "A" ? 9 : 10);
    m_imax.selectValue(field(7));
    fill(m_tariffication, 0, field(8));
    const CString board = field(9);
    const CString terminals = board.GetLength() == 4 ? board.Left(2) : CString("00");
    fill(m_terminals, 1, terminals);
    check(kAntiTamperingId, board.GetLength() == 4 && board[3] == '2');
    const int controlGroup = m_model->isTariffControlGroup2(terminals)   ? 2
                             : m_model->isTariffControlGroup3(terminals) ? 3
                                                                         : 0;
    fill(m_tariffControl, controlGroup, field(10));
    fill(m_interface, 4, field(11));
    fill(m_registers, registersGroup(), field(12));
    setItemText(kVoltageId, field(13));
    fill(m_frequency, 0, field(14));
    m_led.selectValue(field(15));
    m_r2.selectGroup(m_imax.getValue() == "11" ? 1 : 0);
    m_r2.selectValue(field(16));
    check(kStoredValuesId, field(17) != "0");
    check(kAlertLedId, field(18) != "0");
    setItemText(kConfigurationIdId, field(19));
    setItemText(kMeterTypeId, field(20));
    updateDependentControls();
    m_model->setViewFlag(isInputValid());
}

void ConfigurationOKAView::voltageLimits(int& lower, int& upper, bool& wide) const
{
    lower = upper = 0;
    wide = false;
    if (m_helper)
        m_helper->ratings().getNominalVoltageLimits(lower, upper, wide, m_network.getValue() == "M");
}

void ConfigurationOKAView::updateDependentControls()
{
    if (!getContentDialog())
        return;
    selectImaxAndR2Groups();
    int lower = 0;
    int upper = 0;
    bool wide = false;
    voltageLimits(lower, upper, wide);
    CString range;
    ResourceMgmt::formatString(range, m_network.getValue() == "M" ? kRangeTextPhaseId : kRangeTextLineId,
                               {lower, upper});
    setItemText(kVoltageRangeId, range);
    // A voltage typed outside the limits is refused when the field is left;
    // one of the meter's is framed.
    m_voltageRange.parse("INT=" + int64ToString(lower) + ";" + int64ToString(upper));
    m_voltage.setRangeSpec(&m_voltageRange);
    m_registers.selectGroup(registersGroup());
    if (m_helper)
        setItemText(kConfigurationIdId, m_helper->getTypeDesignation());

    const CString firmware = m_firmware.getValue();
    const CString interfaceValue = m_interface.getValue();
    const bool tampering = m_helper && m_helper->versions().isVersionI03Plus(firmware) && interfaceValue == "4";
    if (!tampering)
        check(kAntiTamperingId, false);
    show(kAntiTamperingId, tampering);
    const bool alert = m_helper && m_helper->versions().isVersionI06Plus(firmware) &&
                       isOneOf(m_terminals.getValue(), {"02", "11", "00"}) && isOneOf(interfaceValue, {"3", "4"});
    const bool tamperingOn = isChecked(kAntiTamperingId);
    if (!alert || !tamperingOn)
        check(kAlertLedId, false);
    for (int id : {kAlertLedId, kAlertLine1Id, kAlertLine2Id})
        show(id, alert);
    enableItem(kAlertLedId, alert && tamperingOn && m_enabled && m_model && m_model->getAccessMode() == 1);
}

void ConfigurationOKAView::enableControls(bool enable)
{
    if (!getContentDialog() || !m_model)
        return;
    const int mode = m_model->getAccessMode();
    // A read-only model leaves no input enabled, the ones that only follow
    // the switch included.
    enable = enable && mode != 0;
    m_enabled = enable;
    const bool normal = enable && mode == 1;
    const bool primary = m_helper && m_helper->hasPrimaryValues();
    int lower = 0;
    int upper = 0;
    bool wide = false;
    voltageLimits(lower, upper, wide);
    m_measurement.setEnabled(false);
    m_network.setEnabled(false);
    m_led.setEnabled(false);
    m_range.setEnabled(false);
    enableItem(kStoredValuesId, false);
    for (GroupComboBox* box : {&m_firmware, &m_accuracy, &m_basicCurrent, &m_tariffication, &m_tariffControl,
                               &m_interface, &m_registers, &m_terminals})
        box->setEnabled(normal);
    enableItem(kAntiTamperingId, normal);
    enableItem(kAlertLedId, normal && isChecked(kAntiTamperingId));
    m_connection.setEnabled(enable && primary);
    m_imax.setEnabled(normal || (mode == 2 && !primary && wide));
    const bool edit = enable && (mode == 1 || mode == 2);
    enableItem(kVoltageId, edit);
    m_r2.setEnabled(edit);
    m_frequency.setEnabled(edit);
    enableItem(kConfigurationIdId, enable);
    enableItem(kMeterTypeId, true);
}

void ConfigurationOKAView::switchConfiguration(const CString& configuration)
{
    m_firmware.selectValue(configuration);
    notifyValueChanged();
}

bool ConfigurationOKAView::onContentNotify(const ui::Notification& n)
{
    if (isApplying())
        return true;
    if (n.code == ui::CBN_SELCHANGE && groupBox(n.id))
        notifyValueChanged();
    else if (n.id == kVoltageId && n.code == ui::EN_KILLFOCUS && !m_voltage.showsRefusal())
        notifyValueChanged();
    else if (n.code == ui::BN_CLICKED &&
             (n.id == kAntiTamperingId || n.id == kStoredValuesId || n.id == kAlertLedId))
        notifyValueChanged();
    return true;
}
