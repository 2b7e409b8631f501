#include "views/forms/configuration/ConfigurationTAVView.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationTAVModel.h"
#include "views/dialogs/MessageBoxA.h"

namespace {

using View = ConfigurationTAVView;

// Each list, the model's option table behind it and its item texts.
struct ListTable {
    int id;
    int spec;
    const char* texts;
};
constexpr ListTable kLists[] = {
    {View::kFirmwareId, 13, "P01~P02~P03~P04~P05~P06~P07~P08~P09~Q01~Q02~Q03~R01~R02~R03~R05~R06~R07~P50"},
    {View::kMeasurementId, 0,
     "active and reactive energy~active energy only~active and reactive energy (Kelban)~active energy only (Kelban)"},
    {View::kNetworkId, 1,
     "four-wire network (M)~three-wire network (F)~four-wire network (Y)~three-wire network (Y)"},
    {View::kConnectionId, 2, "direct connected~transformer operated"},
    {View::kAccuracyId, 3, "class 1~class 0.5S~class 2~class 0.2S~class A~class B~class C"},
    {View::kVoltageRangeId, 4,
     "3 x 220/380...240/415 V (extended)~3 x 58/100...69/120 V~3 x 220/380...240/415 V~3 x 57.7/100...240/415 V~"
     "3 x 100...120 V~3 x 110/190...133/230 V~3 x 220...240 V~3 x 120/208...277/480 V~3 x 58/100...277/480 V~"
     "3 x 127/220 V"},
    {View::kBasicCurrentId, 5, "1 A~5 A~10 A~5 A (CT)~1 A (CT)~15 A~20 A~2 A"},
    {View::kMaximumCurrentId, 6,
     "1.2 A~2 A~6 A~10 A~40 A~60 A~80 A~100 A~120 A~125 A~4 A~2.4 A~160 A"},
    {View::kInterfaceId, 7,
     "interface on base meter not active~RS232~RS485~CS~M-Bus~p1: RS232 and RS485 for Power-Grid"},
    {View::kLedId, 8, "2 ms~20 ms~40 ms~80 ms"},
    {View::kBoardId, 10,
     "000 (no extension board)~040 (0 inputs / 4 outputs)~240 (2 inputs / 4 outputs)~260 (2 inputs / 6 outputs)~"
     "440 (4 inputs / 4 outputs)~050 (power supply)~060 (0 inputs / 6 outputs)~020 (0 inputs / 2 outputs)~"
     "041 (0 inputs / 4 outputs / RCR)~020 (communication board)~040 (communication board / 4 outputs)~"
     "240 (communication board / 2 inputs / 4 outputs)~060 (communication board / 6 outputs)"},
    {View::kFrequencyId, 11, "50 Hz~60 Hz"},
    {View::kBoardInterfaceId, 12, "no interface on extension board~CS~M-Bus~RS485~RS485 (Twin RJ45)~RS422"},
    {View::kTariffControlId, 15,
     "no control unit~control inputs only~time of use and control inputs~control inputs or time of use~"
     "time of use only"},
    {View::kR2Id, 17,
     "400~500~800~1000~2000~3200~5000~6400~8000~10000~12000~20000~40000~50000~100000~200000"},
    {View::kStartModeId, 18, "according to IEC standard~user defined"},
    {View::kFunctionalRangeId, 19, "Standard~Extended~SME~Sorvik~Quandel~South Korea"},
};
constexpr int kFixedFields = 18;
// The start-current range whose values carry one fractional digit.
constexpr int kRealStartCurrentSpec = 5;

ui::DialogItem control(ui::ItemKind kind, int id, const char* text, int x, int y, int cx, int cy,
                       ui::Style extra = 0)
{
    return {kind, id, text, x, y, cx, cy, ui::WS_CHILD | ui::WS_VISIBLE | extra};
}

bool isOneOf(const CString& value, std::initializer_list<const char*> values)
{
    for (const char* v : values)
        if (value == v)
            return true;
    return false;
}

} // namespace

struct ConfigurationTAVView::Flags {
    bool K = false;
    bool kQ1 = false, kQ3 = false;
    bool p4 = false, r3 = false, p5 = false, r5 = false, p6 = false, r6 = false;
    bool p08 = false, p09 = false, p50 = false;
    bool ext = false, pr5 = false, pr6 = false;
    bool conn4 = false, netF = false, netY = false;
    bool frM = false, frT = false, frK = false;
    bool paraTree = false;
    CString fw, network, voltage, accuracy, basic, imax, interface, board, tariff, fr, led;
};

// --- the template

void ConfigurationTAVView::registerTemplate()
{
    using K = ui::ItemKind;
    constexpr ui::Style list = ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    constexpr ui::Style edit = ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    constexpr int S = ui::IDC_STATIC;
    const auto label = [](int id, const char* text, int x, int y, int cx) {
        return control(K::Static, id, text, x, y + 2, cx, 8);
    };
    const auto combo = [](int id, int x, int y, int cx) { return control(K::ComboBox, id, "", x, y, cx, 120, list); };
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 470;
    t.cy = 514;
    t.style = ui::WS_CHILD;
    t.items = {
        label(S, "Firmware Version", 7, 4, 100),
        combo(kFirmwareId, 110, 4, 60),
        label(S, "Measurement Base", 7, 20, 100),
        combo(kMeasurementId, 110, 20, 220),
        label(S, "Network Type", 7, 36, 100),
        combo(kNetworkId, 110, 36, 220),
        label(S, "Connection Type", 7, 52, 100),
        combo(kConnectionId, 110, 52, 220),
        label(S, "Accuracy", 7, 68, 100),
        combo(kAccuracyId, 110, 68, 100),
        label(S, "Nominal Voltage Range", 7, 84, 100),
        combo(kVoltageRangeId, 110, 84, 220),
        label(S, "In =", 7, 100, 100),
        combo(kBasicCurrentId, 110, 100, 70),
        label(S, "Imax =", 190, 100, 28),
        combo(kMaximumCurrentId, 220, 100, 70),
        label(kInterfaceLabelId, "Electrical Interface", 7, 116, 100),
        combo(kInterfaceId, 110, 116, 220),
        label(S, "Un = 3 x", 7, 132, 100),
        control(K::Edit, kUnId, "", 110, 132, 40, 12, edit),
        label(S, "V     Range:", 154, 132, 44),
        label(kUnRangeId, "58 .. 62 V", 200, 132, 200),
        label(S, "LED Pulse Length", 7, 148, 100),
        combo(kLedId, 110, 148, 70),
        label(S, "Frequency", 7, 164, 100),
        combo(kFrequencyId, 110, 164, 70),
        label(S, "Meter Constant R2", 7, 180, 100),
        combo(kR2Id, 110, 180, 70),
        label(S, "imp/kWh, imp/kvarh", 184, 180, 100),
        label(S, "Tariff Control", 7, 196, 100),
        combo(kTariffControlId, 110, 196, 220),
        label(S, "Start Current", 7, 212, 100),
        combo(kStartModeId, 110, 212, 120),
        control(K::Edit, kStartCurrentId, "", 236, 212, 40, 12, edit),
        label(S, "mA", 280, 212, 20),
        label(kFunctionalRangeLabelId, "Functional range", 7, 228, 100),
        combo(kFunctionalRangeId, 110, 228, 120),
        control(K::Button, kBoardGroupId, "Extension Board", 4, 244, 462, 34, ui::BS_GROUPBOX),
        combo(kBoardId, 10, 258, 220),
        label(kBoardInterfaceLabelId, "Electrical Interface", 240, 258, 76),
        combo(kBoardInterfaceId, 320, 258, 140),
        {K::Static, kEditorPlaceholderId, "", 7, 284, 453, 223, ui::WS_CHILD},
    };
    ui::registerDialogTemplate(t);
}

// --- construction

ConfigurationTAVView::ConfigurationTAVView(ConfigurationTAVModel* model, ui::Window* parent)
    : ConfigurationBaseView(model, parent), m_model(model), m_helper(getDeviceDescriptionHelper())
{
    m_kelban = m_helper && m_helper->designation().isVariantLetterT();
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_loading = true;
    for (const ListTable& l : kLists)
        if (GroupComboBox* box = groupBox(l.id)) {
            box->subclass(*content, l.id);
            box->setItemTexts(l.texts, '~');
            box->setGroupSpec(model->getGroupSpec(l.spec));
        }
    m_un.subclass(*content, kUnId);
    m_startCurrent.subclass(*content, kStartCurrentId);

    m_tav.setModel(model);
    m_kelbanEditor.setModel(model);
    placeSubDialog(&m_tav, CFF_TAV::kTemplateId, kEditorPlaceholderId);
    placeSubDialog(&m_kelbanEditor, CFF_KELBAN::kTemplateId, kEditorPlaceholderId);
    m_tav.show(!m_kelban);
    m_kelbanEditor.show(m_kelban);
    if (const RangeSpec* spec = model->getRangeSpec(0))
        addToolTip(&m_startCurrent, spec->getRangeText(0));
    m_loading = false;
}

ConfigurationTAVView::~ConfigurationTAVView() = default;

GroupComboBox* ConfigurationTAVView::groupBox(int id) const
{
    switch (id) {
    case kFirmwareId: return &m_firmware;
    case kMeasurementId: return &m_measurement;
    case kNetworkId: return &m_network;
    case kConnectionId: return &m_connection;
    case kAccuracyId: return &m_accuracy;
    case kVoltageRangeId: return &m_voltageRange;
    case kBasicCurrentId: return &m_basicCurrent;
    case kMaximumCurrentId: return &m_maximumCurrent;
    case kInterfaceId: return &m_interface;
    case kLedId: return &m_led;
    case kFrequencyId: return &m_frequency;
    case kR2Id: return &m_r2;
    case kBoardId: return &m_board;
    case kBoardInterfaceId: return &m_boardInterface;
    case kTariffControlId: return &m_tariffControl;
    case kStartModeId: return &m_startMode;
    case kFunctionalRangeId: return &m_functionalRange;
    default: return nullptr;
    }
}

CString ConfigurationTAVView::value(int id) const
{
    GroupComboBox* box = groupBox(id);
    return box ? box->getValue() : CString();
}

bool ConfigurationTAVView::isParaTree() const
{
    if (!m_model)
        return false;
    CString type = m_model->getTypeKeyword();
    type.MakeUpper();
    return type == "PARATREE";
}

bool ConfigurationTAVView::isVersion5Line(const CString& version) const
{
    return m_helper &&
           (m_helper->versions().isVersionP05Plus(version) || m_helper->versions().isVersionR05Plus(version) ||
            m_helper->versions().isVersionP50Plus(version));
}

ConfigurationTAVView::Flags ConfigurationTAVView::flags() const
{
    Flags f;
    const DD_Helper* h = m_helper;
    f.K = m_kelban;
    f.fw = m_firmware.getValue();
    f.network = m_network.getValue();
    f.voltage = m_voltageRange.getValue();
    f.accuracy = m_accuracy.getValue();
    f.basic = m_basicCurrent.getValue();
    f.imax = m_maximumCurrent.getValue();
    f.interface = m_interface.getValue();
    f.board = m_board.getValue();
    f.tariff = m_tariffControl.getValue();
    f.fr = m_functionalRange.getValue();
    f.led = m_led.getValue();
    f.paraTree = isParaTree();
    f.conn4 = m_connection.getValue() == "4";
    f.netF = f.network == "F";
    f.netY = f.network == "YM" || f.network == "YF";
    f.frM = f.fr == "M";
    f.frT = f.fr == "T";
    f.frK = f.fr == "K";
    if (!h)
        return f;
    const CString& v = f.fw;
    f.kQ1 = f.K && h->versions().isVersionQ01Plus(v);
    f.kQ3 = f.K && h->versions().isVersionQ03Plus(v);
    if (!f.K) {
        f.p4 = h->versions().isVersionP04Plus(v);
        f.r3 = h->versions().isVersionR03Plus(v);
        f.p5 = h->versions().isVersionP05Plus(v);
        f.r5 = h->versions().isVersionR05Plus(v);
        f.p6 = h->versions().isVersionP06Plus(v);
        f.r6 = h->versions().isVersionR06Plus(v);
        f.p50 = h->versions().isVersionP50Plus(v);
    }
    f.p08 = h->versions().isVersionP08(v);
    f.p09 = h->versions().isVersionP09(v);
    f.ext = f.p4 || f.r3;
    f.pr5 = f.p5 || f.r5;
    f.pr6 = f.p6 || f.r6;
    return f;
}

// --- the value text

CString ConfigurationTAVView::getValueString() const
{
    std::vector<CString> head;
    for (int id : {kFirmwareId, kMeasurementId, kNetworkId, kConnectionId, kAccuracyId, kVoltageRangeId,
                   kBasicCurrentId, kMaximumCurrentId, kInterfaceId})
        head.push_back(value(id));
    head.push_back(m_un.getText());
    for (int id : {kLedId, kFrequencyId, kR2Id, kBoardId, kBoardInterfaceId, kTariffControlId})
        head.push_back(value(id));
    head.push_back(m_startCurrent.getText());
    head.push_back(value(kStartModeId));
    if (m_kelban)
        return valueText::join(head) + "|" + m_kelbanEditor.getValueText();
    head.push_back(m_measurement.getValue() == "A" || m_tav.isMarkOptionSet() ? "o" : "O");
    CString text = valueText::join(head) + "|" + m_tav.getValueText();
    if (isVersion5Line(m_firmware.getValue()))
        text += "|" + m_functionalRange.getValue();
    return text;
}

bool ConfigurationTAVView::isConfigurationValid() const
{
    const bool inputs = isInputValid();
    const RangeSpec* spec = m_model ? m_model->getRangeSpec(m_startCurrentSpec) : nullptr;
    const bool start = !spec || spec->isValidText(m_startCurrent.getText());
    m_startCurrent.setValid(start);
    const bool voltage = !(m_model && m_model->isWideVoltageRange() && m_tav.isMarkOptionSet());
    m_voltageRange.setValid(voltage);
    return inputs && start && voltage;
}

void ConfigurationTAVView::notifyValueChanged()
{
    // The dependencies settle before the one report, so the pane writes
    // the settled text once.
    applyDependencies(false);
    if (m_model && !isConfigurationValid())
        m_model->setValid(false);
    GroupView::notifyValueChanged();
}

// --- the refresh

void ConfigurationTAVView::refreshFromModel(const CString& text)
{
    if (!m_model || !m_helper)
        return;
    m_loading = true;
    const std::vector<CString> f = valueText::split(text);
    const auto at = [&f](int i) { return valueText::fieldAt(f, static_cast<std::size_t>(i)); };
    const auto fill = [](GroupComboBox& box, int group, const CString& v) {
        box.selectGroup(group);
        box.selectValue(v);
    };
    const DD_Helper* h = m_helper;
    int group = 0;
    if (m_kelban)
        group = h->fields().getFamilyLetter() == "Q" ? 8 : 2;
    else
        group = h->designation().isHardwareVariant(3) ? 9 : h->fields().getFamilyLetter() == "R" ? 5 : 0;
    fill(m_firmware, group, at(0));
    m_measurement.setAutoEnable(!m_kelban);
    fill(m_measurement, m_kelban ? 4 : 0, at(1));
    m_network.setAutoEnable(true);
    fill(m_network, -1, at(2));
    fill(m_connection, -1, at(3));
    if (h->designation().isVariantLetterF())
        m_accuracy.setGroups("0|1|5|6~0|5~1|6");
    fill(m_accuracy, -1, at(4));
    fill(m_voltageRange, -1, at(5));
    m_lastVoltageRange = at(5);
    fill(m_basicCurrent, -1, at(6));
    fill(m_maximumCurrent, -1, at(7));
    m_interface.setAutoEnable(!m_kelban);
    fill(m_interface, -1, at(8));
    m_un.setText(at(9));
    m_un.setRangeSpec(nullptr);
    fill(m_led, -1, at(10));
    m_frequency.setAutoEnable(!m_kelban);
    fill(m_frequency, -1, at(11));
    fill(m_r2, selectR2Group(), at(12));
    fill(m_board, -1, at(13));
    fill(m_boardInterface, -1, at(14));
    m_tariffControl.selectValue(at(15));
    m_tariffControl.selectGroup(m_kelban ? 1 : 0);
    m_startCurrent.setText(at(16));
    showStartCurrentRange(true);
    fill(m_startMode, -1, at(17));
    m_functionalRange.selectGroup(-1);

    const int n = static_cast<int>(f.size());
    const auto joined = [&f](int first, int last) {
        std::vector<CString> part;
        for (int i = first; i <= last && i < static_cast<int>(f.size()); ++i)
            part.push_back(f[static_cast<std::size_t>(i)]);
        return valueText::join(part);
    };
    if (m_kelban) {
        m_kelbanEditor.setValueText(joined(kFixedFields, n - 1));
    } else if (isVersion5Line(CString())) {
        m_tav.setValueText(joined(kFixedFields + 1, n - 2));
        m_tav.setFunctionalRange(at(n - 1));
        m_functionalRange.selectValue(at(n - 1));
    } else {
        m_tav.setValueText(joined(kFixedFields + 1, n - 1));
    }
    applyDependencies(true);
    applyFunctionalRange(false);
    m_loading = false;
    if (!isConfigurationValid())
        m_model->setValid(false);
}

void ConfigurationTAVView::showStartCurrentRange(bool withSpec)
{
    m_startCurrentSpec = m_model->getStartCurrentRangeIndex();
    const RangeSpec* spec = m_model->getRangeSpec(m_startCurrentSpec);
    if (withSpec) {
        m_startCurrent.setRangeSpec(spec);
        // A user's start current holds one place: a finer one typed is
        // refused, never rounded to it.
        m_startCurrent.setRealStep(m_startCurrentSpec == kRealStartCurrentSpec ? numberEntry::Step{1, 1}
                                                                               : numberEntry::Step{});
    }
    if (spec)
        updateToolTip(&m_startCurrent, spec->getRangeText(0));
}

// --- the rules

int ConfigurationTAVView::selectR2Group() const
{
    const Flags f = flags();
    const DD_Helper* h = m_helper;
    const int i = static_cast<int>(std::strtol(f.imax.GetString(), nullptr, 10));
    const bool z = f.led == "0";
    const CString& u = f.voltage;
    const bool a = h && (h->versions().isVersionP05Plus(f.fw) || h->versions().isVersionR05Plus(f.fw));
    const bool b = h && (h->versions().isVersionP04Plus(f.fw) || h->versions().isVersionR03Plus(f.fw));
    const bool i1to6 = i >= 1 && i <= 6;
    const auto zz = [z](int withZ, int without) { return z ? withZ : without; };
    if (f.netF) {
        if (f.K)
            return i == 5 || i == 6 ? 8 : 7;
        if (u == "8") {
            switch (i) {
            case 1: return a ? 25 : zz(15, 16);
            case 2: return a && z ? 25 : a ? 19 : 16;
            case 3: return 19;
            case 4: return zz(26, 0);
            case 5: return a ? zz(26, 0) : zz(13, 17);
            case 6: return a ? zz(26, 7) : zz(13, 0);
            default: return 7;
            }
        }
        if (u == "4" && i1to6) {
            switch (i) {
            case 1: return zz(29, 19);
            case 2: return zz(29, 13);
            case 5: return zz(26, 7);
            case 6: return zz(26, 21);
            default: return zz(26, 0);
            }
        }
        if (u == "14" && i1to6) {
            switch (i) {
            case 3: return zz(27, 7);
            case 4: return zz(27, 5);
            case 5: return zz(12, 11);
            case 6: return 23;
            default: return zz(27, 0);
            }
        }
        return 7;
    }
    if (f.conn4) {
        // A parameter-tree model without an integrated unit keeps the
        // pulse constant of the unit.
        const int sixOnTwo = isParaTree() && m_model && !m_model->isParaTreeComAllowed() ? 5 : zz(5, 2);
        if (u == "3") {
            if (f.K)
                return 8;
            switch (i) {
            case 1: return zz(15, 16);
            case 2: return a ? zz(15, 16) : 16;
            case 3: return zz(16, 19);
            case 4: return 19;
            case 5: return a ? zz(13, 0) : zz(13, 17);
            case 6: return a ? zz(24, 1) : zz(13, 0);
            default: return 7;
            }
        }
        if (u == "1")
            return !i1to6 ? 7 : i == 6 ? zz(1, 2) : zz(1, 5);
        if (u == "10")
            return i == 5 || i == 6 ? zz(12, 11) : 7;
        if (u == "2") {
            if (f.K)
                return 9;
            if (a)
                return i == 5 || i == 6 ? zz(5, 2) : i1to6 ? 5 : 7;
            if (b)
                return i == 1 || i == 2 || i == 5 ? 5 : i == 6 ? sixOnTwo : 7;
            return i == 2 ? 1 : i == 5 ? 5 : i == 6 ? sixOnTwo : 7;
        }
        if (u == "13")
            return i == 5 ? zz(5, 11) : i == 6 ? zz(5, 23) : i1to6 ? 5 : 7;
        if (u == "15")
            return i == 1 || i == 2 ? zz(16, 22) : i == 5 || i == 6 ? zz(13, 2) : 7;
        return 7;
    }
    if (f.K)
        return 10;
    if (u == "12")
        return zz(6, 4);
    if (u == "1") {
        if (i == 7)
            return 6;
        if ((i >= 8 && i <= 11) || i == 13)
            return zz(6, 3);
        return i == 16 ? zz(6, 4) : 7;
    }
    switch (i) {
    case 7: return zz(6, 3);
    case 8: return a ? zz(6, 4) : 3;
    case 9:
    case 10: return a ? zz(6, 4) : zz(3, 4);
    case 11:
    case 13: return a ? zz(6, 4) : 4;
    case 16: return f.p08 ? zz(6, 4) : 7;
    default: return 7;
    }
}

void ConfigurationTAVView::applyDependencies(bool fromRefresh)
{
    if (!m_model || !m_helper)
        return;
    const DD_Helper* h = m_helper;
    Flags f = flags();
    // 1
    m_functionalRange.selectGroup(f.p50 ? 2 : f.p09 ? 4 : f.p08 ? 3 : f.p6 ? 0 : 1);
    // 2
    {
        int lower = 0;
        int upper = 0;
        bool wide = false;
        const bool fourWire = h->network().isFourWire();
        h->ratings().getNominalVoltageLimits(lower, upper, wide, fourWire);
        CString text;
        if (ResourceMgmt::formatString(text, fourWire ? kRangeTextPhaseId : kRangeTextLineId, {lower, upper}))
            setItemText(kUnRangeId, text);
        m_un.setRangeSpec(m_model->updateNominalVoltageRangeSpec());
    }
    // 3
    if (f.kQ3 || f.p4 || f.r3)
        m_network.selectGroup(f.pr6 ? (f.paraTree && f.network.Left(1) == "Y" ? 4 : 1) : 0);
    else
        m_network.selectGroup(1);
    f = flags();
    // 4
    m_connection.selectGroup(f.p08 ? 1 : f.netF || f.netY || (f.K && !f.kQ3) ? 2 : 0);
    f = flags();
    // 5
    int group = 2;
    if (f.K) {
        group = f.kQ3 ? (f.netF ? 3 : f.conn4 ? 0 : 2) : 2;
    } else if (f.pr6 && f.netY) {
        group = 11;
    } else {
        const int start = f.r3 ? 4 : 2;
        if (!f.conn4)
            group = f.p5 ? 8 : f.r5 ? 10 : f.p50 ? 2 : start;
        else if (f.p50)
            group = 0;
        else if (f.pr5)
            group = f.p5 ? (f.netF ? 6 : 7) : 9;
        else if (f.ext)
            group = f.netF ? 3 : 5;
        else
            group = h->versions().isVersionP03Plus(f.fw) ? 4 : start;
    }
    m_voltageRange.selectGroup(group);
    f = flags();
    // 6
    if (f.K)
        m_accuracy.selectGroup(f.netF || f.voltage == "3" ? 0 : 1);
    else
        m_accuracy.selectGroup(f.conn4 ? 0 : 1);
    f = flags();
    // 7
    m_frequency.selectGroup(f.K ? 1 : f.p50 ? (f.frT ? 1 : 0) : f.voltage == "10" ? 2 : 0);
    // 8
    const bool acc06 = f.accuracy == "0" || f.accuracy == "6";
    if (f.K)
        group = !f.netF && !f.conn4 ? 1 : 0;
    else if (f.p08)
        group = 12;
    else if (f.pr5 || f.p50)
        group = f.netY ? (acc06 ? 10 : 11)
                : f.r5 ? (f.conn4 ? 3 : 1)
                : f.conn4 ? (f.frM ? 3 : 8)
                : f.frM ? 7
                : f.frT ? 9
                        : 1;
    else if (f.voltage == "10")
        group = f.conn4 ? 3 : 1;
    else if (acc06)
        group = 3;
    else if (f.netF || f.voltage == "3")
        group = 5;
    else if (!f.conn4)
        group = 1;
    else if (f.voltage != "2")
        group = 2;
    else
        group = f.ext ? 5 : 2;
    m_basicCurrent.selectGroup(group);
    f = flags();
    // 9
    const CString& in = f.basic;
    if (f.K) {
        group = !f.conn4 ? 4 : in == "0" ? 5 : in == "1" ? 3 : in == "2" ? 6 : 1;
    } else if (f.p08) {
        group = 14;
    } else if (!f.pr5 && !f.p50) {
        if (!f.netF && f.voltage != "3" && f.voltage != "2")
            group = in == "3" || in == "1" ? 3 : f.conn4 ? 2 : 1;
        else if (in == "0")
            group = f.ext && !f.netY ? 9 : 7;
        else if (in == "3" || in == "1")
            group = 3;
        else if (in == "2")
            group = f.conn4 ? 2 : 1;
        else
            group = 1;
    } else if (f.conn4) {
        group = in == "0"   ? (f.netY ? 7 : f.frT ? 11 : 9)
                : in == "8" ? 12
                : in == "2" ? 2
                : in == "3" || in == "1" ? 3
                                         : 1;
    } else {
        group = f.frM ? 10 : f.frT ? 13 : 1;
    }
    m_maximumCurrent.selectGroup(group);
    f = flags();
    // 10
    if (f.K)
        group = f.kQ1 ? 3 : 4;
    else if (f.p08)
        group = 9;
    else if (f.p5 || f.p50)
        group = f.frM ? 9 : f.frK || f.frT ? 5 : f.p6 ? 11 : 8;
    else if (h->versions().isVersionR02Plus(f.fw))
        group = h->versions().isVersionR05Plus() ? 10 : 6;
    else
        group = f.voltage == "10" && !h->versions().isVersionP03Plus(f.fw) ? 7 : 5;
    m_interface.selectGroup(group);
    // 11
    {
        CString text;
        ResourceMgmt::loadString(text, kInterfaceTextId);
        setItemText(kInterfaceLabelId, f.pr5 ? text + " 1" : text);
        setItemText(kBoardInterfaceLabelId, f.pr5 ? text + " 2" : text);
    }
    f = flags();
    // 12
    if (f.K)
        group = f.conn4 && !f.netF && f.voltage == "2" ? 2 : 0;
    else if (f.p08)
        group = 4;
    else
        group = f.imax == "13" || f.imax == "11" || (f.voltage == "12" && f.imax == "10") ? 4 : 0;
    m_led.selectGroup(group);
    // 13
    m_r2.selectGroup(selectR2Group());
    f = flags();
    // 14
    const bool e4 = f.interface == "4";
    const bool e5 = f.interface == "5";
    if (f.K)
        group = 3;
    else if (f.p5)
        group = f.frM ? 6 : f.frK ? 10 : e4 ? (f.pr6 ? 13 : 6) : e5 ? 14 : 5;
    else if (f.r5)
        group = e4 ? (f.pr6 ? 15 : 10) : 11;
    else if (f.p50)
        group = e4 ? 9 : 7;
    else
        group = f.tariff == "0" || f.tariff == "I" ? 1 : f.p4 ? 4 : 0;
    m_board.selectGroup(group);
    f = flags();
    // 15
    const CString& x = f.board;
    if (f.K)
        group = 4;
    else if (f.pr5 || f.p50) {
        if (e4)
            group = x == "020" ? 3 : x == "041" ? 8 : f.pr6 ? (x == "060" || x == "240" ? 8 : 9) : 9;
        else if (e5)
            group = 3;
        else
            group = x == "000" || x == "020" ? 3 : x == "041" || f.frK ? 7 : f.frT ? 6 : 5;
    } else {
        group = x == "000" || x == "020" ? 3 : 5;
    }
    m_boardInterface.selectGroup(group);
    // 16
    m_startMode.selectGroup(f.p50 ? 1 : 0);
    showStartCurrentRange(true);
    // 17: a refresh only posts the report.
    if (fromRefresh)
        postToView([this] {
            if (m_model && getValueString() != m_model->getValueString())
                GroupView::notifyValueChanged();
        });
    // 18
    if (f.paraTree)
        enableControls(m_enabled);
    // 19
    const bool shown = f.pr5 || f.p50;
    if (ui::Window* w = item(kFunctionalRangeId))
        w->show(shown);
    if (ui::Window* w = item(kFunctionalRangeLabelId))
        w->show(shown);
}

void ConfigurationTAVView::applyFunctionalRange(bool forced)
{
    if (!m_helper)
        return;
    const DD_Helper* h = m_helper;
    const Flags f = flags();
    if (h->versions().isVersionP05Plus(f.fw) || h->versions().isVersionR05Plus(f.fw)) {
        if (h->versions().isVersionP09(f.fw))
            m_functionalRange.selectValue("N");
        else if (h->versions().isVersionP08(f.fw))
            m_functionalRange.selectValue("S");
        else if (h->versions().isVersionP04() && h->designation().isHardwareVariantN())
            m_functionalRange.selectValue("N");
        const CString letter = m_functionalRange.getValue();
        if (forced) {
            if (letter == "M") {
                m_measurement.selectValue("C");
                m_network.selectValue("M");
                m_frequency.selectValue("0");
                m_tariffControl.selectValue("T");
                m_interface.selectValue("4");
            } else if (letter == "S" && h->versions().isVersionP08(f.fw)) {
                m_connection.selectValue("3");
                m_voltageRange.selectValue("12");
            }
        } else if (letter == "M") {
            m_measurement.enable(false);
            m_interface.enable(false);
            m_tariffControl.enable(false);
            for (GroupComboBox* box : {&m_network, &m_frequency}) {
                box->setAutoEnable(false);
                box->enable(false);
            }
            m_basicCurrent.enable(!f.conn4);
            m_maximumCurrent.enable(f.conn4);
            invalidate();
        }
        if (!m_kelban)
            m_tav.applyFunctionalRange(forced, letter);
    } else if (h->versions().isVersionP50Plus(f.fw)) {
        if (forced) {
            m_functionalRange.selectValue("T");
            m_measurement.selectValue("C");
            m_network.selectValue("M");
            m_frequency.selectValue("0");
            m_tariffControl.selectValue("T");
        } else {
            for (GroupComboBox* box : {&m_network, &m_frequency}) {
                box->setAutoEnable(false);
                box->enable(false);
            }
            m_tariffControl.enable(false);
            invalidate();
        }
        if (!m_kelban)
            m_tav.applyFunctionalRange(forced, m_functionalRange.getValue());
    }
}

// --- enabling

void ConfigurationTAVView::enableControls(bool enable)
{
    m_enabled = enable;
    if (!m_helper)
        return;
    if (!enable) {
        for (const ListTable& l : kLists)
            groupBox(l.id)->enable(false);
        m_startCurrent.enable(false);
        m_un.enable(false);
        return;
    }
    const DD_Helper* h = m_helper;
    const Flags f = flags();
    const bool A = !f.paraTree;
    const bool F = h->designation().isVariantLetterF() && A;
    const bool N = isOneOf(f.voltage, {"10", "12", "13", "14"});
    const bool r3e = h->versions().isVersionR03Plus(f.fw);
    for (GroupComboBox* box : {&m_frequency, &m_firmware, &m_accuracy, &m_basicCurrent, &m_led, &m_tariffControl,
                               &m_board, &m_startMode, &m_functionalRange})
        box->enable(A);
    for (GroupComboBox* box : {&m_measurement, &m_interface, &m_boardInterface})
        box->enable(F);
    m_network.enable(A && (F || f.kQ3 || r3e || N));
    m_connection.enable(F || (f.kQ3 && A));
    m_voltageRange.enable(F || (f.kQ3 && A));
    m_maximumCurrent.enable(F || (f.kQ1 && !h->hasPrimaryValues() && A));
    m_r2.enable(A || N);
    m_un.enable(A || N);
    if (!A && (h->versions().isVersionP06Plus(f.fw) || h->versions().isVersionR06Plus(f.fw))) {
        const bool y = h->network().getNetworkType(true) == "Y";
        m_network.enable(y);
        if (y)
            m_un.enable(true);
    }
    m_tav.enable(A);
    m_kelbanEditor.enable(A);
    m_startCurrent.enable(A && m_startMode.getValue() == "0");
    if (m_enabled && A)
        applyFunctionalRange(false);
}

// --- the user's picks

void ConfigurationTAVView::switchConfiguration(const CString& configuration)
{
    m_firmware.selectValue(configuration);
    notifyValueChanged();
}

bool ConfigurationTAVView::onContentNotify(const ui::Notification& n)
{
    if (m_loading || !m_model || !m_helper)
        return true;
    // The editors report their own changes; their controls share ids with
    // the form's.
    if (n.source && n.source->getParent() != getContentDialog())
        return true;
    const bool selected = n.code == ui::CBN_SELCHANGE;
    switch (n.id) {
    case kFirmwareId:
        if (selected)
            onFirmwareVersionChanged();
        return true;
    case kNetworkId:
        if (selected)
            onNetworkTypeChanged();
        return true;
    case kConnectionId:
    case kBasicCurrentId:
        if (selected)
            onConnectionTypeChanged();
        return true;
    case kStartModeId:
        if (selected)
            onStartCurrentModeChanged();
        return true;
    case kVoltageRangeId:
        if (selected)
            onNominalVoltageRangeChanged();
        return true;
    case kFunctionalRangeId:
        if (selected)
            onFunctionalRangeChanged();
        return true;
    case kStartCurrentId:
    case kUnId:
        // Focus that moves on when a list is disabled is no edit.
        if (n.code == ui::EN_KILLFOCUS && isModified())
            notifyValueChanged();
        return true;
    default:
        if (selected && groupBox(n.id))
            notifyValueChanged();
        return true;
    }
}

void ConfigurationTAVView::onFirmwareVersionChanged()
{
    const CString fw = m_firmware.getValue();
    if (!m_kelban)
        m_tav.setFirmwareVersion(fw);
    if (fw != m_helper->getSoftwareVersion() &&
        (m_helper->versions().isVersionP05Plus(fw) || m_helper->versions().isVersionP50Plus(fw)))
        applyFunctionalRange(true);
    notifyValueChanged();
}

void ConfigurationTAVView::onNetworkTypeChanged()
{
    const CString network = m_network.getValue();
    if (!isParaTree() || network.Find(m_helper->network().getNetworkType(false)) >= 0) {
        notifyValueChanged();
        return;
    }
    if (MessageBoxA::showMessageBoxById(kNetworkQuestionId, MessageBoxA::ButtonsOkCancel,
                                        MessageBoxA::IconInformation, 0) == MessageBoxA::AnswerOk) {
        notifyValueChanged();
        return;
    }
    m_network.selectValue(valueText::field(m_model->getValueString(), 2));
}

void ConfigurationTAVView::onConnectionTypeChanged()
{
    notifyValueChanged();
    showStartCurrentRange(false);
}

void ConfigurationTAVView::onStartCurrentModeChanged()
{
    notifyValueChanged();
    m_startCurrent.enable(m_startMode.getValue() == "0");
}

void ConfigurationTAVView::onNominalVoltageRangeChanged()
{
    const CString range = m_voltageRange.getValue();
    if (range != m_lastVoltageRange && range == "13")
        m_un.setText("58");
    m_lastVoltageRange = range;
    notifyValueChanged();
}

void ConfigurationTAVView::onFunctionalRangeChanged()
{
    const CString letter = m_functionalRange.getValue();
    const CString own = m_helper->fields().getDesignationChar39();
    if (letter != own &&
        MessageBoxA::showMessageBoxById(kFunctionalRangeQuestionId, MessageBoxA::ButtonsOkCancel,
                                        MessageBoxA::IconInformation, 0) != MessageBoxA::AnswerOk) {
        m_functionalRange.selectValue(own);
        return;
    }
    applyFunctionalRange(true);
    if (!m_kelban)
        m_tav.setFunctionalRange(letter);
    notifyValueChanged();
}
