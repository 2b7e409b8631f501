#include "views/forms/configuration/ConfigurationCUView.h"

#include "base/Conversion.h"
#include "base/Tracer.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/framework/ViewModelTracer.h"
#include "viewmodelcat/resourcemodelbased/configuration/CommunicationUnitTables.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationCUModel.h"

namespace {

constexpr int kBaseTypeTable = 4;
constexpr int kFieldCount = 8;

// The groups of firmware, channel 1 and channel 2 by base type, from entry
// 1; -1 where a rule decides.
struct Groups {
    int firmware;
    int channel1;
    int channel2;
};
constexpr Groups kEntryGroups[] = {
    {0, 0, -1}, {0, 0, 1},  {1, 3, 2},   {2, 4, 3},   {-1, 5, 4},  {5, 5, 3},   {6, 5, 3},  {6, 5, 3},
    {13, 5, 3}, {0, 2, 5},  {7, 2, 3},   {8, 6, 2},   {8, 6, 3},   {9, 6, 3},   {9, 6, 3},  {13, 6, 3},
    {15, 9, 1}, {15, 10, 1}, {10, 1, 1}, {11, 7, 1},  {16, 4, 9},  {15, 10, 1}, {15, 0, 1},
};

bool isOneOf(int entry, std::initializer_list<int> entries)
{
    for (int e : entries)
        if (entry == e)
            return true;
    return false;
}

} // namespace

void ConfigurationCUView::registerTemplate()
{
    using K = ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style input = shown | ui::WS_TABSTOP;
    constexpr ui::Style list = input | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    constexpr ui::Style readOnly = input | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::ES_READONLY;
    constexpr int S = ui::IDC_STATIC;
    const auto label = [](int id, const char* text, int x, int y, int cx) {
        return ui::DialogItem{K::Static, id, text, x, y, cx, 8, shown};
    };
    const auto combo = [](int id, int x, int y, int cx) {
        return ui::DialogItem{K::ComboBox, id, "", x, y, cx, 120, list};
    };
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 320;
    t.cy = 176;
    t.style = ui::WS_CHILD;
    t.items = {
        label(S, "Base Type", 8, 8, 80),
        combo(kBaseTypeId, 90, 6, 160),
        label(S, "Firmware Version", 8, 24, 80),
        combo(kFirmwareId, 90, 22, 50),
        label(S, "Channel 1", 8, 40, 80),
        combo(kChannel1Id, 90, 38, 90),
        {K::Button, kExternalModemId, "External Modem Supported", 186, 40, 120, 10, input | ui::BS_AUTOCHECKBOX},
        label(kModemLabelId, "Modem Type", 8, 56, 80),
        combo(kModemId, 90, 54, 90),
        label(S, "Channel 2", 8, 72, 80),
        combo(kChannel2Id, 90, 70, 90),
        label(kProtocolLabelId, "Supported Communication Protocols", 8, 88, 130),
        {K::Button, kDlmsId, "dlms and iec", 140, 88, 70, 10, input | ui::BS_AUTORADIOBUTTON | ui::WS_GROUP},
        {K::Button, kIecOnlyId, "iec only", 214, 88, 60, 10, input | ui::BS_AUTORADIOBUTTON},
        {K::Button, kPulseInputsId, "External Pulse Inputs", 8, 104, 120, 10,
         input | ui::BS_AUTOCHECKBOX | ui::WS_GROUP},
        label(S, "Hardware ID", 8, 122, 80),
        {K::Edit, kHardwareIdId, "", 90, 120, 60, 12, readOnly},
        label(S, "Config ID", 8, 138, 80),
        {K::Edit, kConfigurationIdId, "", 90, 136, 80, 12, readOnly},
        label(S, "Device Type", 8, 156, 80),
        {K::Static, kDeviceTypeId, "CU-xx", 90, 154, 200, 14, shown},
    };
    ui::registerDialogTemplate(t);
}

ConfigurationCUView::ConfigurationCUView(ConfigurationCUModel* model, ui::Window* parent)
    : ConfigurationBaseView(model, parent), m_model(model), m_tables(CommunicationUnitTables::get())
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    struct Bound {
        GroupComboBox* box;
        int id;
        int spec;
        int group;
    };
    for (const Bound& b : {Bound{&m_baseType, kBaseTypeId, kBaseTypeTable, 1}, Bound{&m_firmware, kFirmwareId, 0, 12},
                           Bound{&m_channel1, kChannel1Id, 1, 0}, Bound{&m_channel2, kChannel2Id, 2, 0},
                           Bound{&m_modem, kModemId, 3, 0}}) {
        b.box->subclass(*content, b.id);
        const GroupSpec* spec = model->getGroupSpec(b.spec);
        // The value texts are the entries' texts: the model names them.
        if (spec)
            b.box->setItemTexts(spec->getValuesText(), '~');
        b.box->setGroupSpec(spec);
        b.box->selectGroup(b.group);
    }
    m_deviceTypeFont.face = "Arial";
    m_deviceTypeFont.pointSize = 11; // 15 pixels at 96 dpi
    m_deviceTypeFont.bold = true;
    m_deviceTypeFont.italic = true;
    if (ui::Window* type = item(kDeviceTypeId))
        type->setFont(m_deviceTypeFont);
}

GroupComboBox* ConfigurationCUView::groupBox(int id) const
{
    switch (id) {
    case kBaseTypeId: return &m_baseType;
    case kFirmwareId: return &m_firmware;
    case kChannel1Id: return &m_channel1;
    case kChannel2Id: return &m_channel2;
    case kModemId: return &m_modem;
    default: return nullptr;
    }
}

// --- queries

CString ConfigurationCUView::getBaseTypeCode() const
{
    return m_baseType.getValue().Left(2);
}

CString ConfigurationCUView::getBgs3Digit() const
{
    if (!m_longId)
        return {};
    const CString value = m_baseType.getValue();
    return m_alternativeModule || (value.GetLength() > 2 && value[2] == 'B') ? "1" : "0";
}

int ConfigurationCUView::entry() const
{
    const GroupSpec* spec = m_model ? m_model->getGroupSpec(kBaseTypeTable) : nullptr;
    return spec ? spec->indexOfValue(m_baseType.getValue()) + 1 : 0;
}

int ConfigurationCUView::firmwareNumber() const
{
    return stringToInt(m_firmware.getValue().Mid(1, 2));
}

bool ConfigurationCUView::isEditable() const
{
    return m_editable && m_model && m_model->getTypeKeyword().CompareNoCase("READONLY") != 0;
}

// --- the value text

CString ConfigurationCUView::getValueString() const
{
    if (!getContentDialog())
        return {};
    return valueText::join({itemText(kConfigurationIdId), m_firmware.getValue(), m_modem.getValue(),
                            getBaseTypeCode(), m_channel1.getValue(), m_channel2.getValue(),
                            isChecked(kPulseInputsId) ? "1" : "0", itemText(kDeviceTypeId)});
}

void ConfigurationCUView::refreshFromModel(const CString& text)
{
    const std::vector<CString> f = valueText::split(text);
    if (f.size() < static_cast<std::size_t>(kFieldCount) || !getContentDialog())
        return;
    const CString& id = f[0];
    m_longId = id.GetLength() > 7;
    m_alternativeModule = m_longId && id[7] == '1';
    m_firmware.selectGroup(-1);
    m_channel1.selectGroup(-1);
    m_channel2.selectGroup(-1);
    setItemText(kConfigurationIdId, id);
    setItemText(kHardwareIdId, id.Left(4));
    m_firmware.selectValue(f[1]);
    m_modem.selectValue(f[2]);
    m_baseType.selectValue(f[3]);
    m_channel1.selectValue(f[4]);
    m_channel2.selectValue(f[5]);
    check(kPulseInputsId, f[6] == "1");
    applyBaseTypeRules();
    const bool dlms = id.GetLength() > 5 && id[5] == 'D';
    check(kDlmsId, dlms);
    check(kIecOnlyId, !dlms);
    check(kExternalModemId, id.GetLength() > 4 && id[4] == 'M');
    composeConfiguration();
    m_longId = true;
}

// --- the rules

int ConfigurationCUView::channel2GroupOfEntry1() const
{
    return m_channel1.getValue() == "none" ? 6 : 0;
}

void ConfigurationCUView::applyBaseTypeRules()
{
    const int e = entry();
    if (e >= 1 && e <= static_cast<int>(std::size(kEntryGroups))) {
        const Groups& g = kEntryGroups[e - 1];
        if (g.firmware >= 0)
            m_firmware.selectGroup(g.firmware);
        m_channel1.selectGroup(g.channel1);
        m_channel2.selectGroup(e == 1 ? channel2GroupOfEntry1() : g.channel2);
        if (e == 5)
            applyChannel2Rules();
    } else {
        m_firmware.selectGroup(0);
        m_channel1.selectGroup(0);
        m_channel2.selectGroup(0);
    }
    updateExternalModem();
    updateModemType();
    updatePulseInputs();
    updateProtocols();
}

void ConfigurationCUView::applyChannel2Rules()
{
    if (entry() != 5)
        return;
    const CString channel2 = m_channel2.getValue();
    if (channel2 == "none")
        m_firmware.selectGroup(4);
    else if (channel2 == "RS232")
        m_firmware.selectGroup(1);
    else if (channel2 == "RS485")
        m_firmware.selectGroup(isChecked(kPulseInputsId) ? 1 : 3);
}

void ConfigurationCUView::updateExternalModem()
{
    const CString channel1 = m_channel1.getValue();
    const bool rs232 = channel1 == "RS232";
    show(kExternalModemId, rs232);
    if (!rs232)
        check(kExternalModemId,
              !(channel1 == "none" || channel1 == "RS485" || channel1 == "Mbus" || channel1 == "DL"));
    enableItem(kExternalModemId, rs232 && isEditable());
}

void ConfigurationCUView::updateModemType()
{
    const CString channel1 = m_channel1.getValue();
    const bool pstn = channel1 == "PSTN";
    show(kModemId, pstn);
    show(kModemLabelId, pstn);
    if (!pstn && channel1 != "UMTS" && channel1 != "LTE")
        m_modem.selectValue("V22bis");
}

void ConfigurationCUView::updatePulseInputs()
{
    if (isOneOf(entry(), {1, 2, 5, 10})) {
        enableItem(kPulseInputsId, isEditable());
        if (isChecked(kPulseInputsId))
            applyPulseInputsOn();
    } else {
        check(kPulseInputsId, false);
        applyPulseInputsOff();
        enableItem(kPulseInputsId, false);
    }
}

void ConfigurationCUView::applyPulseInputsOn()
{
    switch (entry()) {
    case 1: m_channel1.selectGroup(8); m_channel2.selectGroup(6); break;
    case 2: m_channel1.selectGroup(8); m_channel2.selectGroup(7); break;
    case 5: m_channel2.selectGroup(8); break;
    case 10: m_channel2.selectGroup(7); break;
    default: break;
    }
}

void ConfigurationCUView::applyPulseInputsOff()
{
    switch (entry()) {
    case 1: m_channel1.selectGroup(0); m_channel2.selectGroup(channel2GroupOfEntry1()); break;
    case 2: m_channel1.selectGroup(0); m_channel2.selectGroup(1); break;
    case 5: m_channel1.selectGroup(5); m_channel2.selectGroup(4); break;
    case 10: m_channel1.selectGroup(2); m_channel2.selectGroup(5); break;
    default: break;
    }
}

void ConfigurationCUView::updateProtocols()
{
    const bool choice = firmwareNumber() < 45;
    if (!choice) {
        check(kDlmsId, true);
        check(kIecOnlyId, false);
    }
    const bool on = choice && isEditable();
    for (int id : {kDlmsId, kIecOnlyId, kProtocolLabelId})
        enableItem(id, on);
}

void ConfigurationCUView::composeConfiguration()
{
    const bool pulseInputs = isChecked(kPulseInputsId);
    const CString channel1 = m_channel1.getValue();
    const CommunicationUnitTables::Board* board =
        m_tables ? m_tables->findBoardFor(getBaseTypeCode(), channel1, m_channel2.getValue(), pulseInputs)
                 : nullptr;
    if (!board || board->code.GetLength() != 2) {
        if (Tracer* tracer = ViewModelTracer::getInstance()->getTracer())
            tracer->trace(("communication unit: no board for " + getBaseTypeCode() + " " + channel1 + " " +
                           m_channel2.getValue() + (pulseInputs ? " with" : " without") + " pulse inputs")
                              .GetString());
        return;
    }
    const CString hardware = "D." + board->code;
    const bool externalModem = isChecked(kExternalModemId);
    CString id = hardware + (externalModem ? "M" : "m") + (isChecked(kDlmsId) ? "D" : "d");
    const int number = firmwareNumber();
    const int e = entry();
    if (number >= 46 && number <= 89) {
        id += isOneOf(e, {4, 12, 13, 14, 15, 16, 17, 18, 21, 22, 23}) ? "T" : "t";
        if (isOneOf(e, {7, 8, 14, 15}))
            id += getBgs3Digit();
    }
    setItemText(kHardwareIdId, hardware);
    setItemText(kConfigurationIdId, id);
    bool secondGeneration = false;
    for (const CString& prefix : m_tables->getSecondGeneration())
        secondGeneration = secondGeneration || prefix == hardware;
    setItemText(kDeviceTypeId, ConfigurationCUModel::composeDeviceType(*m_tables, board->deviceCode, channel1,
                                                                       m_modem.getValue(), externalModem,
                                                                       secondGeneration));
}

void ConfigurationCUView::enableControls(bool enable)
{
    if (!getContentDialog() || !m_model)
        return;
    m_editable = enable;
    const bool editable = isEditable();
    if (editable) {
        updateProtocols();
        updateExternalModem();
        updatePulseInputs();
    } else {
        for (int id : {kProtocolLabelId, kDlmsId, kIecOnlyId, kExternalModemId, kPulseInputsId})
            enableItem(id, false);
    }
    for (GroupComboBox* box : {&m_baseType, &m_firmware, &m_channel1, &m_channel2, &m_modem})
        box->setEnabled(editable);
}

// --- the user's edits

bool ConfigurationCUView::onContentNotify(const ui::Notification& n)
{
    if (isApplying())
        return true;
    const bool picked = n.code == ui::CBN_SELCHANGE;
    const bool clicked = n.code == ui::BN_CLICKED;
    if (n.id == kChannel2Id && picked) {
        // The rules follow the composition, so that it sees the pick.
        composeConfiguration();
        applyChannel2Rules();
        notifyValueChanged();
        return true;
    }
    if (n.id == kBaseTypeId && picked) {
        applyBaseTypeRules();
    } else if (n.id == kChannel1Id && picked) {
        if (entry() == 1)
            m_channel2.selectGroup(channel2GroupOfEntry1());
        updateExternalModem();
        updateModemType();
    } else if (n.id == kFirmwareId && picked) {
        updateProtocols();
    } else if (n.id == kPulseInputsId && clicked) {
        if (isChecked(kPulseInputsId))
            applyPulseInputsOn();
        else
            applyPulseInputsOff();
    } else {
        const bool choice = ((n.id == kDlmsId || n.id == kIecOnlyId || n.id == kExternalModemId) && clicked) ||
                            (n.id == kModemId && picked);
        if (!choice)
            return true;
    }
    composeConfiguration();
    notifyValueChanged();
    return true;
}
