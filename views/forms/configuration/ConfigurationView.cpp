#include "views/forms/configuration/ConfigurationView.h"

#include <cstdlib>
#include <vector>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Calendar.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModel.h"

namespace {

using View = ConfigurationView;
using CM = ConfigurationModel;

constexpr const char* kFirmwareValues = "B13~B14~B20~B21~B22~B23~B24~B30~B31~B32~B33~B40~B41";
constexpr const char* kMeasurementTexts = "active energy (single-tariff series)~active and reactive energy~active energy ";
constexpr const char* kMeasurementValues = "0~1~2";
constexpr const char* kMeasurementGroups = "1|2~0";
constexpr const char* kAccuracyTexts = "class 2~class 1~class 0.5S~class 0.2S~class A~class B~class C";
constexpr const char* kAccuracyValues = "2~1~0~H~A~B~C";
constexpr const char* kAccuracyGroups = "1|2|3|5|6~1|2|5|6~1|5~1~2|3";
constexpr const char* kRangeTexts =
    "3 x 58/100...69/120 V~3 x 110/190...133/230 V~3 x 220/380...240/415 V~3 x 100...120 V~3 x 220...240 V~"
    "3 x 380...415 V~3 x 58/100..240/415 V~3 x 100..415 V~3 x 220/380...240/415 V (800V Peak China)~"
    "2 x 220/440..240/480 V (two-phase series)";
constexpr const char* kRangeValues = "0~1~2~3~4~5~6~7~8~9";
constexpr const char* kRangeGroups = "0|1|2|6~3|4|7~1|2~0|1|2|6|8~1|2|8~9~2";
constexpr const char* kBasicTexts =
    "1 A (200%)~2 A~5 A (200%)~1 A (1000%)~5 A~10 A~20 A~40 A~0.3 A~5 A (400%)";
constexpr const char* kBasicValues = "0~1~2~3~4~5~6~7~9~10";
constexpr const char* kBasicGroups = "0|1|2|3~4|5|6|7~0|2~2~0|2|3~8|0|2|3~0|1|2|3|9~4|5~4|5|6~9";
constexpr const char* kImaxTexts = "1.2 A~2 A~2.4 A~4 A~6 A~10 A~40 A~60 A~80 A~100 A~120 A~15 A~20 A";
constexpr const char* kImaxValues = "1~2~3~4~5~6~7~8~9~10~11~14~15";
constexpr const char* kImaxGroups = "0~0|1~1~2~2|3~3~4~4|5~5~6|7|8|9|10~11|12~0|1|4|5~7|8|9|10~11";
constexpr const char* kBoardTexts =
    "0000 (no extension board)~0600 (0 inputs / 6 outputs)~2400 (2 inputs / 4 outputs)~"
    "4200 (4 inputs / 2 outputs)~6000 (6 inputs / 0 outputs)~0030 (ripple control receiver)~"
    "0430 (0 inputs / 4 outputs / RCR)~0250 (0 inputs / 2 outputs / supply)~0007 (load profile)~"
    "0607 (0 inputs / 6 outputs / load profile)~2407 (2 inputs / 4 outputs / load profile)~"
    "4207 (4 inputs / 2 outputs / load profile)~6007 (6 inputs / 0 outputs / load profile)~"
    "0037 (RCR / load profile)~0437 (0 inputs / 4 outputs / RCR / load profile)~"
    "0257 (0 inputs / 2 outputs / supply / load profile)~2600 (2 inputs / 6 outputs)~"
    "2607 (2 inputs / 6 outputs / load profile)~4400 (4 inputs / 4 outputs)~"
    "4407 (4 inputs / 4 outputs / load profile)~0400 (0 inputs / 4 outputs)~"
    "0407 (0 inputs / 4 outputs / load profile)~0460 (4 outputs / external DC power supply)~"
    "0467 (4 outputs / external DC power supply / load profile)~0450 (4 outputs / power supply)~"
    "0457 (4 outputs / power supply / load profile)~3260 (3 inputs / 2 outputs / DC power supply)~"
    "3267 (3 inputs / 2 outputs / DC power supply / load profile)~0080 (Supercap board)~"
    "0087 (Supercap board / load profile)~0470 (4 outputs / external DC power supply 12-48V)~"
    "0477 (4 outputs / external DC power supply 12-48V/ load profile)~"
    "4210 (4 active inputs / 2 relay outputs 8A)~4217 (4 active inputs / 2 relay outputs 8A / load profile)";
constexpr const char* kBoardGroups =
    "0|1|2|3|5|7|8|9|10|11|14|15|23~0|1|2|3|5|6|7|24|22~0|1|2|3|7|8|9|10|11|15|23~0|1|2|3|7|24|22~"
    "0|1|2|3|24|22~0|1|2|3|24|22|26~0|28|1|2|3|32|24|22|30|26~0|28|1|2|3|32|24|30|26";

// The texts of the model's option tables, in the order of its group specs.
struct SpecTexts {
    int id;
    const char* texts;
};
constexpr SpecTexts kSpecTexts[] = {
    {View::kSensorId, "Not used~Shunt + VTR~Embedded Coil"},
    {View::kTariffControlId,
     "no control unit~control inputs only~control inputs and time of use~control inputs or time of use"},
    {View::kCalendarId, "Gregorian~Jalali"},
    {View::kDisplayId, "backlight~no backlight~chinese display~alert LED with backlight "},
    {View::kStartModeId, "according to IEC standard~user defined"},
    {View::kNetworkId, "four-wire network (M)~three-wire network (F)~three-wire network (P) / two phases"},
    {View::kFrequencyId, "50 (16 2/3) Hz~60 Hz~16 2/3 Hz"},
    {View::kLossesId, "signed~unsigned~none"},
    {View::kConnectionId, "direct connected~transformer operated~Rogowski coil"},
};

constexpr const char* kInterfaceItems[] = {
    "no interface",     "RS232 interface", "RS485 interface", "CS interface", "p1: RS232 and RS485 for Power-Grid",
    "RS422 interface", "Interface for chinese applications"};
constexpr const char* kLedItems[] = {"2 ms", "40 ms"};
constexpr const char* kTarifficationItems[] = {"energy", "energy and demand"};
constexpr const char* kR2Items[] = {"500",   "750",   "1000",  "2000",   "5000",   "7500", "10000",
                                    "20000", "40000", "50000", "100000", "200000", "----"};

ui::DialogItem control(ui::ItemKind kind, int id, const char* text, int x, int y, int cx, int cy,
                       ui::Style extra = 0)
{
    return {kind, id, text, x, y, cx, cy, ui::WS_CHILD | ui::WS_VISIBLE | extra};
}

} // namespace

// --- the template

void ConfigurationView::registerTemplate()
{
    using ui::ItemKind;
    using K = ItemKind;
    constexpr ui::Style tab = ui::WS_TABSTOP;
    constexpr ui::Style box = tab | ui::BS_AUTOCHECKBOX;
    constexpr ui::Style edit = tab | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    constexpr ui::Style readOnly = edit | ui::ES_READONLY;
    constexpr ui::Style list = tab | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    constexpr ui::Style group = ui::BS_GROUPBOX;
    constexpr ui::Style line = ui::SS_SUNKEN;
    constexpr int S = ui::IDC_STATIC;
    const auto label = [](int id, const char* text, int x, int y, int cx, int cy = 8) {
        return control(K::Static, id, text, x, y, cx, cy);
    };
    const auto check = [](int id, int x, int y) { return control(K::Button, id, "", x, y, 10, 10, box); };
    const auto combo = [](int id, int x, int y, int cx) { return control(K::ComboBox, id, "", x, y, cx, 120, list); };
    const auto field = [](int id, int x, int y, int cx) { return control(K::Edit, id, "", x, y, cx, 12, edit); };

    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 398;
    t.cy = 779;
    t.style = ui::WS_CHILD;
    // The rectangles are behaviour: the group sets are collected by them.
    t.items = {
        control(K::Button, S, "Hardware Configuration", 4, 4, 390, 252, group),
        combo(kMeasurementId, 10, 16, 190),
        combo(kFirmwareId, 206, 16, 60),
        combo(kNetworkId, 10, 32, 190),
        combo(kConnectionId, 206, 32, 120),
        combo(kAccuracyId, 10, 48, 100),
        label(kSensorLabelId, "Current Sensor (current-sensor series)", 116, 50, 88),
        combo(kSensorId, 206, 48, 120),
        combo(kRangeId, 10, 64, 190),
        label(kImaxLabelId, "Imax = ", 206, 66, 30),
        combo(kImaxId, 240, 64, 60),
        combo(kBasicCurrentId, 10, 80, 100),
        label(kStartLabelId, "Start Current", 10, 98, 60),
        combo(kStartModeId, 72, 96, 110),
        field(kStartCurrentId, 186, 96, 40),
        label(kStartUnitId, "mA", 230, 98, 20),
        label(kFrequencyLabelId, "Network Frequency", 10, 114, 84),
        combo(kFrequencyId, 96, 112, 90),
        label(kInterfaceLabelId, "Electrical Interface", 10, 130, 84),
        combo(kInterfaceId, 96, 128, 150),
        combo(kDisplayId, 10, 144, 150),
        label(kSymmetricalLabelId, "Symmetrical Terminals", 10, 162, 120),
        check(kSymmetricalId, 140, 162),
        label(kTamperLabelId, "Antitampering\n(Strong DC Field Detection)", 10, 176, 120, 16),
        check(kTamperId, 140, 178),
        control(K::Static, kCoverLine1Id, "", 144, 190, 1, 8, line),
        control(K::Static, kCoverLine2Id, "", 144, 198, 8, 1, line),
        label(kCoverLabelId, "Terminal Cover Removal", 156, 196, 90),
        check(kCoverId, 250, 196),
        label(kAlertLabelId, "Alert LED", 10, 212, 120),
        check(kAlertId, 140, 212),
        control(K::Edit, kDesignationId, "", 10, 226, 280, 12, readOnly),
        label(kMeterTypeId, "", 10, 242, 280, 10),

        control(K::Button, kSmartGroupId, "", 4, 258, 390, 92, group),
        control(K::Button, kSmartId, "", 10, 268, 10, 10, box),
        label(kSmartLabelId, "Smart Grid Features (smart-grid meter series)", 24, 268, 300),
        label(kNetworkMeasLabelId, "Extended Network Measurements", 24, 284, 120),
        check(kNetworkMeasId, 150, 284),
        label(26614, "Displacement Power Factor", 36, 296, 150),
        label(26615, "Voltage / Current Unbalance", 36, 306, 150),
        label(26616, "Line-to-line Voltage Monitoring", 200, 296, 150),
        label(kMinMaxVoltagesId, "Minimum/Maximum Voltages per Phase", 200, 306, 150),
        label(kAlarmsLabelId, "Extended Alarms", 24, 318, 120),
        check(kAlarmsId, 150, 318),
        label(26617, "Extended Digital Input Alarms", 36, 328, 150),
        label(26618, "SMS Event Identification", 200, 328, 150),
        label(kLightingLabelId, "Smart Street Lighting", 24, 338, 120),
        check(kLightingId, 150, 338),
        control(K::Static, 26698, "", 28, 294, 1, 16, line),
        control(K::Static, 26701, "", 28, 299, 6, 1, line),
        control(K::Static, 26699, "", 28, 309, 6, 1, line),
        control(K::Static, 26700, "", 192, 294, 1, 6, line),
        control(K::Static, 26702, "", 192, 299, 6, 1, line),
        control(K::Static, 26703, "", 28, 326, 1, 6, line),
        control(K::Static, 26704, "", 28, 331, 6, 1, line),
        control(K::Static, 26711, "", 192, 300, 1, 10, line),
        control(K::Static, 26712, "", 192, 309, 6, 1, line),

        control(K::Button, kSoftwareGroupId, "Software Configuration", 4, 354, 390, 368, group),
        label(kUnLabelId, "Un = 3 x", 10, 366, 36),
        field(kUnId, 48, 364, 36),
        label(kUnRangeLabelId, "V     Range:", 88, 366, 46),
        label(kUnRangeId, "", 136, 366, 200),
        label(kLedLabelId, "LED Pulse Length", 10, 382, 84),
        combo(kLedId, 96, 380, 50),
        label(26708, "in Normal Operating Mode", 150, 382, 120),
        label(kR2LabelId, "Meter Constant R2", 10, 398, 84),
        control(K::ComboBox, kR2Id, "", 96, 396, 60, 120, list),
        label(26709, "imp/kWh, imp/kvarh", 160, 398, 100),
        label(kTarifficationLabelId, "Tariffication", 10, 414, 84),
        combo(kTarifficationId, 96, 412, 120),
        label(kTariffControlLabelId, "Tariff Control", 10, 430, 84),
        combo(kTariffControlId, 96, 428, 150),
        control(K::Button, kMemoryGroupId, "Dynamic Memory Management", 8, 446, 382, 154, group),
        label(27769, "Control Table", 14, 458, 130),
        check(kControlTableId, 150, 458),
        label(27771, "Demand Monitoring", 14, 472, 130),
        check(kDemandMonitoringId, 150, 472),
        label(kTotalPagesId, "", 200, 458, 180),
        // Two lines: the text is longer than the label column.
        label(27772, "Instantaneous Currents, Frequency and Angles", 14, 482, 134, 16),
        check(kInstantaneousId, 150, 486),
        label(kEventLogLabelId, "Event Log", 14, 500, 130),
        control(K::Button, kEventLogId, "", 150, 500, 10, 10, box | ui::WS_DISABLED),
        field(kEventPagesId, 170, 498, 34),
        label(kEventRangeId, "", 208, 500, 60),
        label(kEventEntriesId, "", 272, 500, 40),
        label(kEventUnitId, "Events (max.)", 316, 500, 60),
        label(kPrimaryValuesLabelId, "Primary Instantaneous Values", 14, 514, 130),
        check(kPrimaryValuesId, 150, 514),
        label(kStoredLabelId, "Stored Values", 14, 528, 130),
        check(kStoredId, 150, 528),
        field(kStoredPagesId, 170, 526, 34),
        label(kStoredRangeId, "Pages (1..78)", 208, 528, 60),
        label(kStoredEntriesId, "", 272, 528, 40),
        label(kStoredUnitId, "Entries (max.)", 316, 528, 60),
        label(25523, "Power Factor", 14, 542, 130),
        check(kPowerFactorId, 150, 542),
        label(kProfileLabelId, "Load Profile", 14, 556, 130),
        check(kProfileId, 150, 556),
        control(K::Edit, kProfilePagesId, "", 170, 554, 34, 12, edit | ui::WS_DISABLED),
        label(kProfileRangeId, "Pages", 208, 556, 60),
        label(kProfileDaysId, "", 272, 556, 40),
        label(kProfileUnitId, "Days", 316, 556, 60),
        label(kSmsLabelId, "Short Message System", 14, 570, 130),
        check(kSmsId, 150, 570),
        label(kProfile2LabelId, "Load Profile 2", 24, 584, 120),
        // The connector runs left of the labels it passes.
        control(K::Static, 26541, "", 11, 566, 1, 22, line),
        control(K::Static, 26543, "", 11, 588, 11, 1, line),
        check(kProfile2Id, 150, 584),
        field(kProfile2PagesId, 170, 582, 34),
        label(kProfile2RangeId, "Pages (50..5000)", 208, 584, 60),
        label(kProfile2DaysId, "", 272, 584, 40),
        label(kProfile2UnitId, "Days", 316, 584, 60),
        label(kCtVtLabelId, "CT / VT Error Correction", 10, 606, 136),
        check(kCtVtId, 150, 606),
        label(kMagnitudeLabelId, "Customer Magnitude Adjustment", 10, 620, 136),
        check(kMagnitudeId, 150, 620),
        label(kReactiveCalcLabelId, "Extended Reactive Energy Calculation", 10, 634, 136),
        check(kReactiveCalcId, 150, 634),
        label(kQualityLabelId, "Extended Power Quality", 10, 648, 136),
        check(kQualityId, 150, 648),
        label(kQualityTextId, "", 166, 648, 224),
        label(kLossesLabelId, "Losses", 10, 664, 136),
        combo(kLossesId, 150, 662, 80),
        label(kSummationLabelId, "Summation Channels", 10, 678, 136),
        check(kSummationId, 150, 678),
        label(kCalendarLabelId, "Calendar Base", 10, 692, 136),
        combo(kCalendarId, 150, 690, 80),
        label(kConfigurationIdLabelId, "Configuration ID", 10, 708, 84),
        control(K::Edit, kConfigurationIdId, "", 96, 706, 290, 12, readOnly),

        control(K::Button, kBoardGroupId, "Extension Board (replaceable hardware configuration)", 4, 726, 390, 40,
                group),
        control(K::ComboBox, kBoardId, "", 10, 740, 300, 120, list | ui::WS_DISABLED),
    };
    ui::registerDialogTemplate(t);
}

// --- construction

ConfigurationView::ConfigurationView(ConfigurationModel* model, ui::Window* parent)
    : ConfigurationBaseView(model, parent),
      m_model(model),
      m_helper(getDeviceDescriptionHelper()),
      m_queries(model),
      m_accuracy(m_helper, &m_queries),
      m_imax(m_helper),
      m_r2(&m_queries, 0)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_loading = true;
    m_measurement.subclass(*content, kMeasurementId);
    m_firmware.subclass(*content, kFirmwareId);
    m_network.subclass(*content, kNetworkId);
    m_connection.subclass(*content, kConnectionId);
    m_accuracy.subclass(*content, kAccuracyId);
    m_sensor.subclass(*content, kSensorId);
    m_range.subclass(*content, kRangeId);
    m_imax.subclass(*content, kImaxId);
    m_basicCurrent.subclass(*content, kBasicCurrentId);
    m_startMode.subclass(*content, kStartModeId);
    m_startCurrent.subclass(*content, kStartCurrentId);
    m_un.subclass(*content, kUnId);
    m_un.setRangeSpec(&m_unRange);
    m_eventPages.subclass(*content, kEventPagesId);
    m_eventPages.setRangeSpec(&m_eventPagesRange);
    m_storedPages.subclass(*content, kStoredPagesId);
    m_storedPages.setRangeSpec(&m_storedPagesRange);
    m_profile2Pages.subclass(*content, kProfile2PagesId);
    m_profile2Pages.setRangeSpec(&m_profile2PagesRange);
    m_frequency.subclass(*content, kFrequencyId);
    m_display.subclass(*content, kDisplayId);
    m_r2.subclass(*content, kR2Id);
    m_tariffControl.subclass(*content, kTariffControlId);
    m_losses.subclass(*content, kLossesId);
    m_calendar.subclass(*content, kCalendarId);
    m_board.subclass(*content, kBoardId);

    m_meterTypeFont.face = "Arial";
    m_meterTypeFont.pointSize = 11; // 15 pixels at 96 dpi
    m_meterTypeFont.bold = true;
    m_meterTypeFont.italic = true;
    if (ui::Window* meterType = item(kMeterTypeId))
        meterType->setFont(m_meterTypeFont);

    for (std::size_t i = 0; i < std::size(kSpecTexts); ++i)
        if (GroupComboBox* box = groupBox(kSpecTexts[i].id)) {
            box->setItemTexts(kSpecTexts[i].texts, '~');
            box->setGroupSpec(model->getGroupSpec(static_cast<int>(i)));
        }
    const auto table = [](GroupComboBox& box, const char* texts, const char* values, const char* groups) {
        box.setItemTexts(texts, '~');
        box.setItemValues(values);
        box.setGroups(groups);
    };
    table(m_firmware, kFirmwareValues, kFirmwareValues, "0|1|2|3|4|5|6|7|8|9|10|11|12");
    table(m_measurement, kMeasurementTexts, kMeasurementValues, kMeasurementGroups);
    table(m_accuracy, kAccuracyTexts, kAccuracyValues, kAccuracyGroups);
    table(m_range, kRangeTexts, kRangeValues, kRangeGroups);
    table(m_basicCurrent, kBasicTexts, kBasicValues, kBasicGroups);
    table(m_imax, kImaxTexts, kImaxValues, kImaxGroups);
    CString boardValues;
    for (int i = 0; i < 34; ++i)
        boardValues += (i ? "~" : "") + int64ToString(i);
    table(m_board, kBoardTexts, boardValues, kBoardGroups);

    const auto fill = [content](int id, const auto& items) {
        if (auto* box = dynamic_cast<ui::ComboBox*>(content->getItem(id)))
            for (const char* text : items)
                box->addString(text);
    };
    fill(kInterfaceId, kInterfaceItems);
    fill(kLedId, kLedItems);
    fill(kTarifficationId, kTarifficationItems);
    fill(kR2Id, kR2Items);

    if (m_helper) {
        attachCurrentBoxes(m_helper->hasPrimaryValues());
        if (const RangeSpec* spec = model->getRangeSpec(2))
            addToolTip(item(kStartCurrentId), spec->getRangeText(1));
    }
    refreshFromModel(CString());
    m_loading = false;
}

ConfigurationView::~ConfigurationView() = default;

GroupComboBox* ConfigurationView::groupBox(int id) const
{
    switch (id) {
    case kMeasurementId: return &m_measurement;
    case kFirmwareId: return &m_firmware;
    case kNetworkId: return &m_network;
    case kConnectionId: return &m_connection;
    case kAccuracyId: return &m_accuracy;
    case kSensorId: return &m_sensor;
    case kRangeId: return &m_range;
    case kImaxId: return &m_imax;
    case kBasicCurrentId: return &m_basicCurrent;
    case kStartModeId: return &m_startMode;
    case kFrequencyId: return &m_frequency;
    case kDisplayId: return &m_display;
    case kTariffControlId: return &m_tariffControl;
    case kLossesId: return &m_losses;
    case kCalendarId: return &m_calendar;
    case kBoardId: return &m_board;
    default: return nullptr;
    }
}

// --- what the meter boxes read

int ConfigurationView::Queries::getConfigurationKind() const
{
    return m_model ? m_model->getEditMode() : 1;
}
CString ConfigurationView::Queries::getR2Items() const
{
    return m_model ? m_model->getAllowedMeterConstants() : CString();
}
std::int64_t ConfigurationView::Queries::getBasicCurrent() const
{
    return m_model ? m_model->numValue(CM::BasicCurrent) : 0;
}
std::int64_t ConfigurationView::Queries::getNominalVoltageRange() const
{
    return m_model ? m_model->numValue(CM::NominalVoltageRange) : 0;
}

// --- small helpers

void ConfigurationView::setDesignationChar(int position, char c)
{
    if (!m_model || position < 0)
        return;
    CString text = m_model->textValue(CM::MeterConfiguration);
    while (text.GetLength() <= position)
        text += text.GetLength() == 25 ? 'G' : ' ';
    text.SetAt(position, c);
    m_model->setText(CM::MeterConfiguration, text);
}

StatusEdit* ConfigurationView::numberField(int id) const
{
    switch (id) {
    case kUnId: return &m_un;
    case kEventPagesId: return &m_eventPages;
    case kStoredPagesId: return &m_storedPages;
    case kProfile2PagesId: return &m_profile2Pages;
    default: return nullptr;
    }
}

void ConfigurationView::showNumber(int id, const CString& text)
{
    if (StatusEdit* field = numberField(id); field && field->hasWindow())
        field->setText(text);
    else
        setItemText(id, text);
}

long ConfigurationView::numberIn(int id) const
{
    StatusEdit* field = numberField(id);
    const CString text = field && field->hasWindow() ? field->getText() : itemText(id);
    return std::strtol(text.GetString(), nullptr, 10);
}

long ConfigurationView::selectedMeterConstant() const
{
    const int sel = m_r2.getCurSel();
    if (sel < 0)
        return 0;
    const std::string text = m_r2.getLBText(sel);
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    return end != text.c_str() ? n : 0;
}

// --- the value text

CString ConfigurationView::getValueString() const
{
    const DD_Helper* h = helper();
    CString text;
    std::vector<CString> fields;
    fields.push_back(itemText(kDesignationId));
    fields.push_back(m_range.getValue());
    fields.push_back(m_basicCurrent.getValue());
    fields.push_back(m_imax.getValue());
    const long constant = selectedMeterConstant();
    fields.push_back(int64ToString(static_cast<int>(constant)));
    fields.push_back(int64ToString(m_measurement.getValue() == "1" ? static_cast<int>(constant) : 0));
    fields.push_back(int64ToString(static_cast<int>(numberIn(kUnId))));
    const auto* led = dynamic_cast<const ui::ComboBox*>(item(kLedId));
    fields.push_back(int64ToString(led ? led->getCurSel() : -1));
    if (h && h->versions().isVersionB21Plus()) {
        const long events = numberIn(kEventPagesId);
        const long stored = numberIn(kStoredPagesId);
        const long page = h->calendar().getMemoryBlockSize();
        fields.push_back(int64ToString(static_cast<int>(events)));
        fields.push_back(int64ToString(static_cast<int>(stored)));
        fields.push_back(int64ToString(static_cast<int>(numberIn(kProfilePagesId))));
        fields.push_back("0");
        fields.push_back(int64ToString(static_cast<int>(events * page)));
        fields.push_back(int64ToString(static_cast<int>(page * (events + stored))));
        fields.push_back(m_sensor.getValue());
    }
    if (h && h->versions().isVersionB23Plus()) {
        fields.push_back(itemText(kStartCurrentId));
        fields.push_back(m_startMode.getValue());
    }
    for (std::size_t i = 0; i < fields.size(); ++i)
        text += (i ? "|" : "") + fields[i];
    return text;
}

void ConfigurationView::notifyValueChanged()
{
    // The model keeps the verdict for its own check; the query stays pure.
    if (m_model && !isApplying())
        m_model->setInputValid(isInputValid());
    ConfigurationBaseView::notifyValueChanged();
}

