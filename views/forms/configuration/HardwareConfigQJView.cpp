/*
 * Fills the hardware form from the device description helper and the model's text, and turns the
 * user's choices back into one joined value text. refreshFromModel and getValueString are the two
 * directions, and they have to agree on the character positions in the designation and on the
 * order of the joined fields. A selection change arrives in onContentNotify, which settles a
 * dependent box or asks a question before notifyValueChanged runs. After that the two update
 * methods choose the option groups again, because what a box offers depends on firmware, supply,
 * frequency and network.
 */
#include "views/forms/configuration/HardwareConfigQJView.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModelQJ.h"
#include "views/dialogs/MessageBoxA.h"

namespace {

using View = HardwareConfigQJView;

// The box of each option table of the model, in the model's order.
struct SpecBox {
    int id;
    const char* texts;
};
// The array position is the index handed to getGroupSpec, so moving or inserting an entry gives
// the later boxes another box's groups. The texts are split at '~', which therefore cannot occur
// inside an option text.
constexpr SpecBox kSpecBoxes[] = {
    {View::kFirmwareId, "H00~H01~H90~H02~H03~H04~H80"},
    {View::kNetworkId, "four-wire network (M)~three-wire network (F)~three-wire network (C)"},
    {View::kFrequencyId, "50 Hz~60 Hz~16 2/3 Hz"},
    {View::kAccuracyId, "0.2S, 5 A~0.2S, 10 A~0.2S, 20 A~0.5S, 5 A~0.5S, 10 A~0.5S, 20 A"},
    {View::kSupplyTypeId, "none~auxiliary supply~external supply"},
    {View::kConnectionId, "standard~external power supply"},
    {View::kSupplyVoltageId, "high voltage~low voltage~standard"},
    {View::kQualityId, "none~quality module (4)~quality module (2)"},
};

// The detour through an integer brings the number into one spelling, so it can be matched against
// the short values the group boxes use.
CString numberText(const CString& text)
{
    return int64ToString(stringToInt(text));
}

// A designation may be shorter than the position asked for. The '\0' returned then equals none of
// the letters the callers test, so they fall through to their default. Only the upper end is
// checked, so the position must not be negative.
char charAt(const CString& text, int position)
{
    return position < text.GetLength() ? text[position] : '\0';
}

} // namespace

void HardwareConfigQJView::registerTemplate()
{
    using K = ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style input = shown | ui::WS_TABSTOP;
    constexpr ui::Style list = input | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    constexpr int S = ui::IDC_STATIC;
    const auto label = [](int id, const char* text, int x, int y, int cx) {
        return ui::DialogItem{K::Static, id, text, x, y, cx, 8, shown};
    };
    const auto combo = [](int id, int x, int y, int cx) {
        return ui::DialogItem{K::ComboBox, id, "", x, y, cx, 100, list};
    };
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 330;
    t.cy = 196;
    t.style = ui::WS_CHILD;
    // The display type pair and the replacement notice are created without WS_VISIBLE, so they
    // stay hidden although they have a place in the layout.
    t.items = {
        label(S, "Housing", 8, 8, 120),
        combo(kHousingId, 130, 6, 60),
        label(S, "Firmware Version", 200, 8, 64),
        combo(kFirmwareId, 266, 6, 50),
        label(S, "Network Type", 8, 24, 120),
        combo(kNetworkId, 130, 22, 150),
        label(S, "Connection Type", 8, 40, 120),
        combo(kConnectionId, 130, 38, 150),
        label(S, "Accuracy", 8, 56, 120),
        combo(kAccuracyId, 130, 54, 100),
        label(S, "Transmitting Contacts", 8, 72, 120),
        combo(kContactsId, 130, 70, 100),
        label(S, "Network Frequency", 8, 88, 120),
        combo(kFrequencyId, 130, 86, 80),
        label(S, "Additional Power Supply Voltage", 8, 104, 120),
        combo(kSupplyVoltageId, 130, 102, 100),
        label(S, "Additional Power Supply Type", 8, 120, 120),
        combo(kSupplyTypeId, 130, 118, 100),
        label(kQualityLabelId, "Power Quality Module", 8, 136, 120),
        combo(kQualityId, 130, 134, 120),
        {K::Static, S, "Display Type", 8, 152, 120, 8, ui::WS_CHILD},
        {K::ComboBox, kDisplayId, "", 130, 150, 100, 60, list & ~ui::WS_VISIBLE},
        label(S, "Hardware Configuration ID", 8, 170, 120),
        {K::Edit, kConfigurationIdId, "", 130, 168, 150, 12,
         input | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::ES_READONLY},
        {K::Static, kReplaceTextId,
         "Replace the hardware component (main board or transmitting contacts board) and reparameterise the meter.",
         8, 184, 316, 8, ui::WS_CHILD},
    };
    ui::registerDialogTemplate(t);
}

HardwareConfigQJView::HardwareConfigQJView(HardwareConfigQJModel* model, ui::Window* parent)
    : ConfigurationBaseView(model, parent), m_model(model), m_helper(getDeviceDescriptionHelper())
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    show(kReplaceTextId, false);
    // The loop index doubles as the spec index of the model. groupBox has to know every id in the
    // table, since its result is used here without a null test.
    for (std::size_t i = 0; i < std::size(kSpecBoxes); ++i) {
        GroupComboBox* box = groupBox(kSpecBoxes[i].id);
        box->subclass(*content, kSpecBoxes[i].id);
        box->setItemTexts(kSpecBoxes[i].texts, '~');
        box->setGroupSpec(model->getGroupSpec(static_cast<int>(i)));
    }
    const auto fill = [content](int id, std::initializer_list<const char*> items) {
        if (auto* box = dynamic_cast<ui::ComboBox*>(content->getItem(id)))
            for (const char* text : items)
                box->addString(text);
    };
    // The order of these items is part of the value format: getValueString turns housing index 0
    // into 'W' and 1 into 'R', and sends the contacts index itself as a number.
    fill(kHousingId, {"f6", "f9"});
    fill(kContactsId, {"none", "kind 1", "kind 2", "kind 3"});
    fill(kDisplayId, {"V", "A"});
    m_accuracy.selectGroup(1);
    updateNetworkGroups();
    updateSupplyGroups();
}

// Gives null for the housing, contacts and display ids, which are plain combo boxes and are
// handled through selectedIndex and selectIndex instead.
GroupComboBox* HardwareConfigQJView::groupBox(int id) const
{
    switch (id) {
    case kNetworkId: return &m_network;
    case kConnectionId: return &m_connection;
    case kAccuracyId: return &m_accuracy;
    case kFrequencyId: return &m_frequency;
    case kSupplyVoltageId: return &m_supplyVoltage;
    case kSupplyTypeId: return &m_supplyType;
    case kQualityId: return &m_quality;
    case kFirmwareId: return &m_firmware;
    default: return nullptr;
    }
}

int HardwareConfigQJView::selectedIndex(int id) const
{
    const auto* box = dynamic_cast<const ui::ComboBox*>(item(id));
    return box ? box->getCurSel() : -1;
}

// An index outside the list clears the selection. This covers a contacts number read from the
// value text that has no matching item.
void HardwareConfigQJView::selectIndex(int id, int index)
{
    if (auto* box = dynamic_cast<ui::ComboBox*>(item(id)))
        box->setCurSel(index >= 0 && index < box->getCount() ? index : -1);
}

bool HardwareConfigQJView::isReadOnly() const
{
    return m_model && m_model->getTypeKeyword().CompareNoCase("READONLY") == 0;
}

// --- the value text

CString HardwareConfigQJView::getValueString() const
{
    if (!getContentDialog() || !m_helper)
        return {};
    // Starting from the helper's designation keeps the characters this form does not edit: 0, 1, 8
    // and whatever follows 11. For example, housing 0, network 2, accuracy 4, voltage 1, supply
    // type 0 and quality 2 give W, C, 0510, the old character 8, then L, N and 2.
    CString designation = m_helper->getTypeDesignation();
    // Characters 2 to 11 are rewritten, so a short designation is made
    // long enough first.
    while (designation.GetLength() < kDesignationLength)
        designation += '?';
    const int housing = selectedIndex(kHousingId);
    designation.SetAt(2, housing == 0 ? 'W' : housing == 1 ? 'R' : '?');
    const CString network = m_network.getValue();
    // The empty case is singled out so that a missing selection becomes '?' and is not taken for
    // network 0, which would be written as 'M'.
    const int networkCode = network.IsEmpty() ? -1 : stringToInt(network);
    designation.SetAt(3, networkCode == 0 ? 'M' : networkCode == 1 ? 'F' : networkCode == 2 ? 'C' : '?');
    static const char* const kAccuracy[] = {"0205", "0210", "0220", "0505", "0510", "0520"};
    const CString accuracy = m_accuracy.getValue();
    // A group value has to be a single character from '0' to '5' to index the table. Anything else
    // writes four question marks, so the designation keeps its length.
    const int accuracyCode = accuracy.GetLength() == 1 ? accuracy[0] - '0' : -1;
    const CString accuracyText = accuracyCode >= 0 && accuracyCode < 6 ? kAccuracy[accuracyCode] : "????";
    for (int i = 0; i < 4; ++i)
        designation.SetAt(4 + i, accuracyText[i]);
    // The three letters stand for the values 0, 1 and 2 in that order. An empty, longer or other
    // value gives '?', which also keeps the index inside the string.
    const auto pick = [](const CString& value, const char* letters) {
        return value.GetLength() == 1 && value[0] >= '0' && value[0] <= '2' ? letters[value[0] - '0'] : '?';
    };
    designation.SetAt(9, pick(m_supplyVoltage.getValue(), "HLH"));
    designation.SetAt(10, pick(m_supplyType.getValue(), "NSE"));
    designation.SetAt(11, pick(m_quality.getValue(), "p42"));
    // The field order is fixed: refreshFromModel and updateNetworkGroups read firmware at 1,
    // contacts at 2, frequency at 3 and network at 4. With no contacts selected the field holds
    // -1, which selectIndex turns back into no selection.
    return valueText::join({designation, m_firmware.getValue(), int64ToString(selectedIndex(kContactsId)),
                            m_frequency.getValue(), network});
}

void HardwareConfigQJView::notifyValueChanged()
{
    ConfigurationBaseView::notifyValueChanged();
    // The groups follow the text the model holds now.
    updateNetworkGroups();
    updateSupplyGroups();
}

// Works from the model's text and not from the boxes, so it has to run after the model has taken
// over an edit. Network and frequency restrict each other, which is why both groups are decided
// together.
void HardwareConfigQJView::updateNetworkGroups()
{
    if (!m_model || !getContentDialog())
        return;
    const std::vector<CString> f = valueText::split(m_model->getValueString());
    const CString firmware = valueText::fieldAt(f, 1);
    const int frequency = stringToInt(valueText::fieldAt(f, 3));
    const int network = stringToInt(valueText::fieldAt(f, 4));
    const char supply = charAt(valueText::fieldAt(f, 0), 10);
    const bool writable = !isReadOnly();
    const bool h00OrExternal = (firmware == "H00" || supply == 'E') && writable;
    // Firmware H00 or supply 'E' takes precedence over the frequency. With H02, supply 'S',
    // frequency 2 and network 0 on a writable form, the network box gets group 1 and the frequency
    // box group 1 as well. A read-only form falls to group 0 here.
    m_network.selectGroup(h00OrExternal ? 2 : frequency == 2 && writable ? 1 : 0);
    // This case is tested first and ignores the read-only state, so H03 with class 7 keeps
    // frequency group 2 in either mode.
    if (firmware == "H03" && m_helper && m_helper->configuration().isConfigClass7())
        m_frequency.selectGroup(2);
    else
        m_frequency.selectGroup(h00OrExternal ? 2 : network == 0 && writable ? 1 : 0);
}

void HardwareConfigQJView::updateSupplyGroups()
{
    if (!m_helper || !getContentDialog())
        return;
    m_connection.selectGroup(m_helper->versions().isVersionH02To89() ? 1 : 0);
    // The three supply and quality boxes share one group number, which depends on whether the
    // meter has primary values.
    const int group = m_helper->hasPrimaryValues() ? 0 : 1;
    m_supplyType.selectGroup(group);
    m_supplyVoltage.selectGroup(group);
    m_quality.selectGroup(group);
}

void HardwareConfigQJView::refreshFromModel(const CString& text)
{
    if (!getContentDialog() || !m_helper)
        return;
    // Only firmware, contacts, frequency and network come from the text. Housing, accuracy and the
    // supply choices are taken from the helper, so it has to describe the same meter as the text.
    const std::vector<CString> f = valueText::split(text);
    selectIndex(kHousingId, m_helper->configuration().isWireW() ? 0 : m_helper->configuration().isWireR() ? 1 : -1);
    m_accuracy.selectValue(int64ToString(m_helper->fields().getCurrentRangeIndex()));
    const CString designation = m_helper->getTypeDesignation();
    const char display = charAt(designation, 8);
    selectIndex(kDisplayId, display == 'V' ? 0 : display == 'A' ? 1 : -1);
    const char voltage = charAt(designation, 9);
    // Without primary values the designation character is not consulted and value 2 is selected,
    // which getValueString writes as 'H'. With them, a character other than 'H' or 'L' selects
    // 255.
    if (m_helper->hasPrimaryValues())
        m_supplyVoltage.selectValue(voltage == 'H' ? "0" : voltage == 'L' ? "1" : "255");
    else
        m_supplyVoltage.selectValue("2");
    const char type = charAt(designation, 10);
    m_supplyType.selectValue(type == 'S' ? "1" : type == 'E' ? "2" : "0");
    // The connection has no field of its own in the value text. It is derived from the supply
    // type, where 'E' means connection 1.
    m_connection.selectValue(type == 'E' ? "1" : "0");
    const char quality = charAt(designation, 11);
    m_quality.selectValue(quality == 'p' ? "0" : quality == '4' ? "1" : quality == '2' ? "2" : "255");
    m_firmware.selectGroup(2);
    m_firmware.selectValue(valueText::fieldAt(f, 1));
    selectIndex(kContactsId, stringToInt(valueText::fieldAt(f, 2)));
    m_network.selectValue(numberText(valueText::fieldAt(f, 4)));
    m_frequency.selectValue(numberText(valueText::fieldAt(f, 3)));
    setItemText(kConfigurationIdId, designation);
    updateNetworkGroups();
    updateSupplyGroups();
}

void HardwareConfigQJView::afterRefresh()
{
    if (m_helper)
        setItemText(kConfigurationIdId, m_helper->getTypeDesignation());
}

void HardwareConfigQJView::enableControls(bool enable)
{
    if (!getContentDialog() || !m_helper)
        return;
    // The caller can lock the form but cannot unlock a read-only one.
    const bool e = enable && !isReadOnly();
    for (GroupComboBox* box : {&m_accuracy, &m_supplyType, &m_supplyVoltage, &m_quality, &m_network, &m_firmware,
                               &m_frequency, &m_connection})
        box->setEnabled(e);
    enableItem(kHousingId, e);
    enableItem(kContactsId, e);
    enableItem(kDisplayId, e);
    show(kDisplayId, false);
    const bool quality = m_helper->versions().isVersionH01Plus();
    show(kQualityId, quality);
    show(kQualityLabelId, quality);
}

// Selects the firmware before notifying, so that a value text built from then on already carries
// the new one.
void HardwareConfigQJView::switchConfiguration(const CString& configuration)
{
    m_firmware.selectValue(configuration);
    notifyValueChanged();
}

// --- the user's edits

void HardwareConfigQJView::onConnectionTypeChanged()
{
    const CString connection = m_connection.getValue();
    // Keeps connection and supply type in step, because the connection is recovered from the
    // supply type on the next refresh. Leaving 0 forces supply type 2. Returning to 0 changes a
    // supply type of 2 to 1, while 0 or 1 stays as it is.
    if (connection != "0")
        m_supplyType.selectValue("2");
    else if (m_supplyType.getValue() == "2")
        m_supplyType.selectValue("1");
    notifyValueChanged();
}

void HardwareConfigQJView::onNetworkTypeChanged()
{
    // The question is asked only for class 7. Any answer but OK puts back the number from the
    // model's NetworkType part and returns without notifying, so the rejected choice is not passed
    // on.
    if (m_helper && m_helper->configuration().isConfigClass7() &&
        MessageBoxA::showMessageBoxById(kNetworkQuestionId, MessageBoxA::ButtonsOkCancel,
                                        MessageBoxA::IconInformation, 0) != MessageBoxA::AnswerOk) {
        const MorivaPart* part = m_model ? m_model->part(HardwareConfigQJModel::NetworkType) : nullptr;
        m_network.selectValue(int64ToString(configurationNumber(part)));
        return;
    }
    notifyValueChanged();
}

bool HardwareConfigQJView::onContentNotify(const ui::Notification& n)
{
    // Selections made while the view applies values would otherwise come back as user edits.
    if (isApplying() || n.code != ui::CBN_SELCHANGE)
        return true;
    switch (n.id) {
    case kConnectionId: onConnectionTypeChanged(); break;
    case kNetworkId: onNetworkTypeChanged(); break;
    case kHousingId:
    case kAccuracyId:
    case kDisplayId:
    case kFirmwareId:
    case kFrequencyId:
    case kSupplyVoltageId:
    case kSupplyTypeId:
    case kQualityId:
    case kContactsId: notifyValueChanged(); break;
    default: break;
    }
    return true;
}
