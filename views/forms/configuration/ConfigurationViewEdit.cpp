// What the configuration form does when the user edits it: the designation
// characters it writes, the parts it sets, the firmware switch and the
// memory layout of the optional functions.
#include <cstdlib>
#include <cstring>

#include "base/Conversion.h"
#include "base/Hint.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Calendar.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModel.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/forms/configuration/ConfigurationView.h"

namespace {

using CM = ConfigurationModel;

constexpr const char* kCfgEventMasks[] = {"StatusBitLoadProfile", "TriggersIfSet", "TriggersIfCleared",
                                          "TriggersImportant"};

int cfgFirmwareNumber(const CString& version)
{
    return version.GetLength() >= 3 ? std::atoi(version.GetString() + 1) : 0;
}

int cfgChangeDepth = 0;

// One configuration change: the tree's models reset before, prepared and
// refreshed after. A handler that runs another inside it shares its change,
// so one edit prepares the tree once.
class CfgChange {
public:
    explicit CfgChange(ConfigurationModel* model) : m_model(model)
    {
        if (cfgChangeDepth++ == 0)
            m_model->beginConfigurationChange();
    }
    ~CfgChange()
    {
        if (--cfgChangeDepth == 0)
            m_model->refreshTreeAfterChange();
    }
    CfgChange(const CfgChange&) = delete;
    CfgChange& operator=(const CfgChange&) = delete;

private:
    ConfigurationModel* m_model;
};

} // namespace

// --- shared steps

CString ConfigurationView::designation() const
{
    return m_model->textValue(CM::MeterConfiguration);
}

void ConfigurationView::writeDesignation(const CString& text)
{
    m_model->setText(CM::MeterConfiguration, text);
}

void ConfigurationView::showDesignationTexts()
{
    setItemText(kDesignationId, helper()->getTypeDesignation());
    setItemText(kConfigurationIdId, helper()->getTypeDesignation());
    setItemText(kMeterTypeId, helper()->fields().getMeterTypeShortName());
}

void ConfigurationView::publish()
{
    showDesignationTexts();
    m_model->refreshObjectAvailability();
}

char ConfigurationView::tamperDigit() const
{
    const bool profile = isChecked(kProfileId);
    const bool tamper = isChecked(kTamperId);
    return profile && tamper ? '9' : profile ? '7' : tamper ? '2' : '0';
}

void ConfigurationView::clearAntiTampering()
{
    setDesignationChar(17, isChecked(kProfileId) ? '7' : '0');
    check(kTamperId, false);
    publish();
    m_model->setNum(CM::AntiTampering, 0);
    setDesignationChar(23, ' ');
    check(kCoverId, false);
    m_model->setNum(CM::TerminalCoverRemove, 0);
    publish();
}

void ConfigurationView::clearSymmetricalTerminals()
{
    if (designation().GetLength() > 26)
        setDesignationChar(26, 's');
    m_model->setNum(CM::SymmetricalTerminals, 0);
    check(kSymmetricalId, false);
    publish();
}

void ConfigurationView::setNominalVoltage(long volts)
{
    m_model->setNum(CM::NominalVoltage, volts);
    if (!helper()->versions().isVersionB40Plus())
        return;
    const std::int64_t line = helper()->ratings().getLineVoltage();
    m_model->setNum(CM::SecondaryVoltage, line);
    const std::int64_t ratio = m_model->numValue(CM::VoltageRatio);
    m_model->setNum(CM::PrimaryVoltage, ratio == 65536 ? line : ratio * line / 65536);
}

void ConfigurationView::setSmartGridFeatures(bool on)
{
    if (helper()->versions().isVersionB32Plus()) {
        if (on) {
            setDesignationChar(35, 'G');
        } else {
            setDesignationChar(33, 'n');
            setDesignationChar(35, 'g');
            setDesignationChar(34, 'a');
            setDesignationChar(36, 'l');
        }
    }
    m_model->setNum(CM::SmartGridFeatures, 0);
}

// --- memory layout

void ConfigurationView::updateMemoryLayout(bool fromModel)
{
    DD_Helper* h = helper();
    if (fromModel) {
        refreshMemoryRows();
        return;
    }
    if (!h->versions().isVersionB21Plus())
        return;
    bindPageRanges();
    const long maxEvents = h->activation().getMaximumPages("EVT01");
    const long total = h->calendar().getMemoryBlockCount();
    const long page = h->calendar().getMemoryBlockSize();
    long e = numberIn(kEventPagesId);
    if (e <= 0 || e > maxEvents)
        showNumber(kEventPagesId, int64ToString(h->parameters().getDefaultProfileSize("EVT01")));
    long s = numberIn(kStoredPagesId);
    const bool stored = isChecked(kStoredId);
    if ((s != 0 && !stored))
        showNumber(kStoredPagesId, "0");
    else if ((s == 0 && stored) || s > h->activation().getMaximumPages("STV01"))
        showNumber(kStoredPagesId, int64ToString(h->parameters().getDefaultProfileSize("STV01")));
    const long l = numberIn(kProfilePagesId);
    long l2 = numberIn(kProfile2PagesId);
    const bool profile = isChecked(kProfileId);
    const bool profile2 = isChecked(kProfile2Id);
    if (!((l == 0 && profile) || (l2 == 0 && profile2))) {
        if (l != 0 && !profile)
            setItemText(kProfilePagesId, "0");
        else if (l2 != 0 && !profile2)
            showNumber(kProfile2PagesId, "0");
    }
    // A load profile 2 that is off holds no pages, whatever the field held.
    if (!profile2)
        l2 = 0;
    e = numberIn(kEventPagesId);
    s = numberIn(kStoredPagesId);
    setItemText(kProfilePagesId, int64ToString(total - l2 - s - e));
    if (h->versions().isVersionB31Plus()) {
        const long z = h->versions().isVersionB33Plus() ? 505 : 361;
        m_model->setNum(CM::StoredValuesStart, z * page);
        m_model->setNum(CM::EventLogStart, (s + z) * page);
        m_model->setNum(CM::LoadProfileStart, (e + s + z) * page);
        m_model->setNum(CM::LoadProfile2Start, (total - l2 + z) * page);
    } else if (h->versions().isVersionB30Plus()) {
        m_model->setNum(CM::StoredValuesStart, 257 * page);
        m_model->setNum(CM::EventLogStart, (s + 257) * page);
        m_model->setNum(CM::LoadProfileStart, (e + s + 257) * page);
    } else {
        m_model->setNum(CM::EventLogStart, 0);
        m_model->setNum(CM::StoredValuesStart, e * page);
        m_model->setNum(CM::LoadProfileStart, (e + s) * page);
    }
    const bool p31 = h->designation().hasLetterP31();
    show(kStoredPagesId, stored);
    show(kStoredRangeId, stored);
    show(kStoredEntriesId, stored);
    for (int id : {kProfileRangeId, kProfileDaysId, kProfilePagesId, kProfileUnitId})
        show(id, profile);
    show(kStoredUnitId, stored);
    for (int id : {kProfile2RangeId, kProfile2DaysId, kProfile2PagesId})
        show(id, p31);
    m_model->updateMemoryLayout();
    setItemText(kEventEntriesId, int64ToString(m_model->numValue(CM::EventLogEntries)));
    setItemText(kStoredEntriesId, int64ToString(m_model->numValue(CM::StoredValuesEntries)));
    setItemText(kProfileDaysId, int64ToString(m_model->numValue(CM::LoadProfileDays)));
    setItemText(kProfile2DaysId, int64ToString(m_model->numValue(CM::LoadProfile2Days)));
}

void ConfigurationView::onMemoryKillFocus(int id)
{
    // A refused number left the field as it was.
    if (const StatusEdit* field = numberField(id); field && field->showsRefusal())
        return;
    const long n = numberIn(id);
    if (id == kEventPagesId && (n <= 0 || n > helper()->activation().getMaximumPages("EVT01")))
        showNumber(id, "11");
    if (id == kProfile2PagesId && (n < 50 || n > 5000))
        showNumber(id, "3500");
    updateMemoryLayout(false);
    m_model->refreshTreeAfterChange();
}

// --- check boxes

void ConfigurationView::onCheckClicked(int id)
{
    DD_Helper* h = helper();
    const bool on = isChecked(id);
    bool recompute = false;
    {
        CfgChange change(m_model);
        switch (id) {
        case kControlTableId:
            setDesignationChar(9, on ? 'C' : 'c');
            m_model->setNum(CM::ControlLogic, h->hasControlTable() ? 1 : 0);
            break;
        case kStoredId:
            setDesignationChar(8, on ? 'S' : 's');
            m_model->setNum(CM::StoredValues, on);
            recompute = true;
            break;
        case kSmsId:
            setDesignationChar(22, on ? 'S' : 's');
            m_model->setNum(CM::ShortMessageSystem, on);
            recompute = true;
            break;
        case kCtVtId:
            setDesignationChar(24, on ? 'V' : 'v');
            m_model->setNum(CM::CTVTCorrection, on);
            recompute = true;
            break;
        case kSymmetricalId:
            setDesignationChar(26, on ? 'S' : 's');
            m_model->setNum(CM::SymmetricalTerminals, on);
            break;
        case kMagnitudeId:
            setDesignationChar(27, on ? 'A' : 'a');
            recompute = true;
            break;
        case kReactiveCalcId:
            setDesignationChar(28, on ? 'R' : 'r');
            m_model->setNum(CM::ExtendedReactiveCalculationEnabled, on);
            if (on)
                m_model->applyStartCurrent(false);
            recompute = true;
            break;
        case kQualityId:
            setDesignationChar(29, on ? 'H' : 'h');
            m_model->setNum(CM::ExtendedPowerQualityEnabled, on);
            recompute = true;
            break;
        case kSummationId:
            setDesignationChar(30, on ? 'S' : 's');
            recompute = true;
            break;
        case kProfile2Id:
            setDesignationChar(31, on ? 'P' : 'p');
            m_model->setNum(CM::LoadProfile2Pages, on ? 3500 : 0);
            showNumber(kProfile2PagesId, on ? "3500" : "0");
            recompute = true;
            break;
        case kPrimaryValuesId:
            setDesignationChar(32, on ? 'P' : 'p');
            m_model->setNum(CM::PrimaryInstantaneousValues, on);
            break;
        case kCoverId:
            setDesignationChar(23, on ? 'T' : ' ');
            m_model->setNum(CM::TerminalCoverRemove, on);
            break;
        case kNetworkMeasId:
            setDesignationChar(33, on ? 'N' : 'n');
            m_model->setNum(CM::ExtendedNetworkMeasurements, on);
            break;
        case kAlarmsId:
            setDesignationChar(34, on ? 'A' : 'a');
            if (!on && h->designation().hasComBoard()) {
                setDesignationChar(22, 's');
                m_model->setNum(CM::ShortMessageSystem, 0);
            }
            break;
        case kLightingId:
            setDesignationChar(36, on ? 'L' : 'l');
            if (on)
                h->activation().setObjectsActive("CSC02");
            break;
        case kSmartId:
            setDesignationChar(35, on ? 'G' : 'g');
            m_model->setNum(CM::SmartGridFeatures, on ? 1 : 0);
            if (!on)
                setSmartGridFeatures(false);
            break;
        case kTamperId:
            setDesignationChar(17, tamperDigit());
            m_model->setNum(CM::AntiTampering, on);
            if (!on) {
                setDesignationChar(23, ' ');
                check(kCoverId, false);
                m_model->setNum(CM::TerminalCoverRemove, 0);
                publish();
            }
            recompute = true;
            break;
        case kProfileId:
            if (!on) {
                check(kProfile2Id, false);
                if (h->versions().isVersionB31Plus())
                    setDesignationChar(31, 'p');
                m_model->setNum(CM::LoadProfile2Pages, 0);
                showNumber(kProfile2PagesId, "0");
            }
            setDesignationChar(17, tamperDigit());
            publish();
            m_model->setNum(CM::ExtensionBoard, h->fields().getDesignationCodeIndex(false));
            recompute = true;
            break;
        default:
            return;
        }
        publish();
        if (recompute && id != kStoredId)
            updateMemoryLayout(false);
    }
    if (id == kStoredId)
        updateMemoryLayout(false);
}

// --- boxes

void ConfigurationView::onNominalVoltageKillFocus()
{
    if (m_un.showsRefusal())
        return;
    const DD_Helper* h = helper();
    int lower = 0;
    int upper = 0;
    bool wide = false;
    h->ratings().getNominalVoltageLimits(lower, upper, wide, h->network().getNetworkType(false) == "M");
    const long volts = numberIn(kUnId);
    CfgChange change(m_model);
    if (volts < lower || volts > upper) {
        MessageBoxA::showMessageBoxById(kVoltageOutsideId, MessageBoxA::ButtonsOk, MessageBoxA::IconInformation, 0);
        showNumber(kUnId, int64ToString((lower + upper) / 2));
    }
    setNominalVoltage(numberIn(kUnId));
}

void ConfigurationView::onRangeChanged()
{
    const DD_Helper* h = helper();
    const CString value = m_range.getValue();
    if (value.IsEmpty())
        return;
    const std::int64_t r = stringToInt(value);
    CfgChange change(m_model);
    m_model->setNum(CM::NominalVoltageRange, r);
    m_range.setValid(true);
    selectDisplayGroup(r);
    showVoltageLimits();
    static constexpr int kDefaults[] = {64, 133, 230, 110, 230, 400, 133, 230, 230, 230};
    const long standard = r >= 0 && r < 10 ? kDefaults[r] : 0;
    if (r == 8 || r == 9)
        clearAntiTampering();
    int lower = 0;
    int upper = 0;
    bool wide = false;
    h->ratings().getNominalVoltageLimits(lower, upper, wide, h->network().getNetworkType(false) == "M");
    const std::int64_t volts = m_model->numValue(CM::NominalVoltage);
    if (volts < lower || volts > upper) {
        setNominalVoltage(standard);
        showNumber(kUnId, int64ToString(standard));
        setItemText(kMeterTypeId, h->fields().getMeterTypeShortName());
    }
    if (m_model->numValue(CM::VoltageRatio) == 65536) {
        m_model->setNum(CM::PrimaryVoltage, h->ratings().getLineVoltage());
        m_model->setNum(CM::SecondaryVoltage, h->ratings().getLineVoltage());
    }
    selectAccuracyGroup();
    selectExtensionBoardGroup();
    if (!isSymmetricalTerminalsAvailable() && isChecked(kSymmetricalId))
        clearSymmetricalTerminals();
}

void ConfigurationView::onNetworkChanged()
{
    const DD_Helper* h = helper();
    const CString v = m_network.getValue();
    if (v.IsEmpty())
        return;
    CfgChange edit(m_model);
    {
        CfgChange change(m_model);
        setDesignationChar(2, v[0]);
        publish();
        m_model->setNum(CM::NetworkType, v == "F" ? 1 : 0);
        const int r = stringToInt(m_range.getValue());
        selectNominalRangeGroup();
        setItemText(kMeterTypeId, h->fields().getMeterTypeShortName());
        selectFrequencyGroup();
        if (isTwoPhase() || m_model->numValue(CM::BasicCurrent) == 10)
            m_model->setNum(CM::Frequency, 0);
        int t = 1;
        if (v == "M" || v == "F") {
            enableItem(kStartCurrentId, true);
            m_model->setStartCurrentMode(0);
            static constexpr int kFollow[] = {3, 4, 5, 1, 1, 2, 7, 2, 5, 9};
            t = r >= 0 && r < 10 ? kFollow[r] : 1;
        } else {
            t = 9;
            clearAntiTampering();
            enableItem(kStartCurrentId, false);
            m_model->setStartCurrentMode(1);
            m_model->setText(CM::StartCurrentStr,
                             doubleToStringWithDecimals(m_model->getStandardStartCurrent(true), 1));
            m_model->applyStartCurrent(false);
            setDesignationChar(11, 'd');
            setDesignationChar(29, 'h');
            m_model->setNum(CM::ExtendedPowerQualityEnabled, 0);
            check(kPrimaryValuesId, false);
            setDesignationChar(32, 'p');
            m_model->setNum(CM::PrimaryInstantaneousValues, 0);
            check(kReactiveCalcId, false);
            setDesignationChar(28, 'r');
            if (hasPrimaryValues()) {
                m_basicCurrent.selectValue("2");
                m_model->setNum(CM::BasicCurrent, 2);
                m_imax.selectValue("5");
                m_model->setNum(CM::MaximumCurrent, 5);
            } else {
                m_basicCurrent.selectValue("4");
                m_model->setNum(CM::BasicCurrent, 4);
            }
        }
        m_range.selectValue(int64ToString(t));
        selectNominalRangeGroup();
    }
    onRangeChanged();
    CfgChange change(m_model);
    selectExtensionBoardGroup();
    m_model->setNum(CM::NetworkTypeAndDiagnostics, h->hasInstantaneousValues() && v != "F" ? 1 : 0);
    selectBasicCurrentGroup();
    if (!isSymmetricalTerminalsAvailable())
        clearSymmetricalTerminals();
    updateCurrentSensor();
    if (v == "F") {
        setDesignationChar(33, 'n');
        m_model->setNum(CM::ExtendedNetworkMeasurements, 0);
        if (h->designation().hasLetterS29())
            setDesignationChar(29, 'H');
    }
}

void ConfigurationView::onConnectionChanged()
{
    const DD_Helper* h = helper();
    const CString v = m_connection.getValue();
    if (v.IsEmpty())
        return;
    CfgChange change(m_model);
    setDesignationChar(3, v[0]);
    selectNominalRangeGroup();
    publish();
    m_model->setNum(CM::ConnectionType, v == "3" ? 0 : v == "4" ? 1 : 2);
    const bool primary = hasPrimaryValues();
    if (!primary) {
        m_model->setNum(CM::VoltageRatio, 65536);
        m_model->setNum(CM::CurrentRatio, 65536);
        m_model->setNum(CM::TotalRatio, 1);
        if (designation().GetLength() > 24)
            setDesignationChar(24, 'v');
        m_model->setNum(CM::CTVTCorrection, 0);
        check(kCtVtId, false);
        publish();
        setDesignationChar(28, 'r');
        m_model->setNum(CM::ExtendedReactiveCalculationEnabled, 0);
        check(kPrimaryValuesId, false);
        setDesignationChar(32, 'p');
        m_model->setNum(CM::PrimaryInstantaneousValues, 0);
    }
    selectBasicCurrentGroup();
    if (primary && h->versions().isVersionB40Plus() && v == "5") {
        m_basicCurrent.selectValue("10");
        m_model->setNum(CM::BasicCurrent, 10);
        m_model->setNum(CM::MaximumCurrent, 14);
        m_model->setStartCurrentMode(0);
        m_startMode.selectValue("0");
        m_model->setText(CM::StartCurrentStr, "5");
        m_startCurrent.setText("5");
        m_model->applyStartCurrent(false);
        if (auto* led = dynamic_cast<ui::ComboBox*>(item(kLedId)))
            led->setCurSel(0);
        m_model->setNum(CM::LEDPulseLength, 0);
        selectNominalRangeGroup();
        m_model->setNum(CM::NominalVoltageRange, 2);
        m_range.selectValue("2");
        setSmartGridFeatures(true);
        m_frequency.selectGroup(0);
        setDesignationChar(4, '1');
        m_model->setNum(CM::ActivePulseNbr, 5000);
    } else if (primary) {
        m_model->setNum(CM::MaximumCurrent, 6);
        m_model->setNum(CM::BasicCurrent, 2);
        m_model->setNum(CM::ActivePulseNbr, 2000);
        m_frequency.selectGroup(0);
    } else {
        m_imax.selectGroup(9);
        m_model->setNum(CM::MaximumCurrent, 7);
        m_model->setNum(CM::BasicCurrent, 4);
        m_model->setNum(CM::ActivePulseNbr, 1000);
        m_frequency.selectGroup(0);
    }
    attachCurrentBoxes(primary);
    if (!isSymmetricalTerminalsAvailable())
        clearSymmetricalTerminals();
    setItemText(kMeterTypeId, h->fields().getMeterTypeShortName());
    selectExtensionBoardGroup();
    updateCurrentSensor();
}

void ConfigurationView::onCalendarChanged()
{
    const CString value = m_calendar.getValue();
    const CString current = helper()->designation().isCalendarBaseG() ? "G" : "J";
    if (value.IsEmpty() || value == current)
        return;
    if (MessageBoxA::showMessageBoxById(kCalendarQuestionId, MessageBoxA::ButtonsYesNo,
                                        MessageBoxA::IconInformation, 0) != MessageBoxA::AnswerYes) {
        m_calendar.selectValue(current);
        return;
    }
    CfgChange change(m_model);
    m_model->setNum(CM::CalendarBase, value == "J" ? 1 : 0);
    setDesignationChar(25, value[0]);
    publish();
}

// --- firmware

void ConfigurationView::switchConfiguration(const CString& configuration)
{
    m_firmware.selectValue(configuration);
    onFirmwareChanged();
}

void ConfigurationView::copyEventMasks(const char* from, const char* to)
{
    DeviceDescription* description = m_model->getDescription();
    if (!description)
        return;
    for (const char* attribute : kCfgEventMasks) {
        MorivaPart* source = description->findPart(CString(from) + "." + attribute + ".0");
        MorivaPart* target = description->findPart(CString(to) + "." + attribute + ".0");
        if (source && target)
            target->copyValueFrom(source);
    }
}

void ConfigurationView::onFirmwareChanged()
{
    DD_Helper* h = helper();
    const CString version = m_firmware.getValue();
    if (version.IsEmpty())
        return;
    // Locals only after the hint at the end: its observer may delete this form.
    ConfigurationModel* model = m_model;
    const CString oldVersion = m_model->textValue(CM::SoftwareVersion);
    const CString network = m_network.getValue();
    const int o = cfgFirmwareNumber(oldVersion);
    const int m = cfgFirmwareNumber(version);
    {
        CfgChange edit(m_model);
        {
            CfgChange change(m_model);
            m_model->setText(CM::SoftwareVersion, version);
            m_model->setNum(CM::SoftwareVersionAsNumber, h->versions().getSoftwareVersionNumber());
            const bool b20 = h->versions().isVersionB20Plus();
            const bool b23 = h->versions().isVersionB23Plus();
            const bool b31 = h->versions().isVersionB31Plus();
            const bool b32 = h->versions().isVersionB32Plus();
            m_tariffControl.selectGroup(h->versions().isVersionB21Plus() ? 1 : 0);
            selectDisplayGroup(m_model->numValue(CM::NominalVoltageRange));
            check(kProfileId, h->designation().hasLoadProfile());
            show(kProfileId, b20);
            show(kProfileLabelId, b20);
            check(kProfile2Id, h->designation().hasLetterP31());
            show(kProfile2Id, b31);
            show(kProfile2LabelId, b31);
            selectExtensionBoardGroup();
            m_board.selectValue(int64ToString(h->fields().getDesignationCodeIndex(b20)));

            CString text = designation();
            const auto pad = [&text](int length) {
                while (text.GetLength() < length)
                    text += ' ';
            };
            const auto put = [&text, &pad](int position, char c) {
                pad(position + 1);
                text.SetAt(position, c);
            };
            // a: communication board
            if (b20) {
                if (text.GetLength() < 22)
                    text += "  ";
                if (const MorivaNumValue* article = m_model->num(CM::ArticleDefinition)) {
                    if (article->getValue64() == 3) {
                        const std::int64_t port = m_model->numValue(CM::ElectricalInterface);
                        put(20, 'R');
                        put(21, port >= 2 && port <= 7 ? static_cast<char>('0' + port - 1) : '0');
                    } else {
                        put(20, 'T');
                        put(21, '0');
                        m_model->setNum(CM::ElectricalInterface, 0);
                    }
                } else {
                    const bool blank20 = text[20] == ' ';
                    const bool blank21 = text[21] == ' ';
                    if (blank20)
                        text.SetAt(20, 'T');
                    if (blank21)
                        text.SetAt(21, '0');
                    if (blank20 || blank21)
                        m_model->setNum(CM::ElectricalInterface, 0);
                }
            } else if (text.GetLength() > 21) {
                text.SetAt(20, ' ');
                text.SetAt(21, ' ');
                m_model->setNum(CM::ElectricalInterface, 0);
            }
            // b: short message system
            show(kSmsId, b20);
            show(kSmsLabelId, b20);
            if (b20) {
                if (text.GetLength() <= 22)
                    text += ' ';
                const bool sms = m_model->numValue(CM::ShortMessageSystem) == 1;
                put(22, sms ? 'S' : 's');
                check(kSmsId, sms);
            } else if (text.GetLength() > 22) {
                m_model->setNum(CM::ShortMessageSystem, 0);
                text.SetAt(22, ' ');
            }
            // c: CT/VT correction
            check(kCtVtId, hasPrimaryValues() && h->configuration().hasVoltageQuality());
            show(kCtVtId, hasPrimaryValues() && b23);
            show(kCtVtLabelId, hasPrimaryValues() && b23);
            // d: CT/VT letter and calendar base
            if (b23) {
                pad(28);
                put(24, isChecked(kCtVtId) ? 'V' : 'v');
                const CString calendar = m_calendar.getValue();
                put(25, calendar.IsEmpty() ? 'G' : calendar[0]);
            } else {
                put(24, ' ');
                m_calendar.selectValue("G");
                m_model->setNum(CM::CalendarBase, 0);
                put(25, ' ');
            }
            m_calendar.enable(b23);
            show(kCalendarLabelId, b23);
            // e: symmetrical terminals
            if (!isSymmetricalTerminalsAvailable()) {
                m_model->setNum(CM::SymmetricalTerminals, 0);
                check(kSymmetricalId, false);
            }
            // f: terminals and magnitude adjustment
            if (b23) {
                put(26, isChecked(kSymmetricalId) ? 'S' : 's');
                put(27, isChecked(kMagnitudeId) ? 'A' : 'a');
            } else {
                if (text.GetLength() > 26)
                    text.SetAt(26, ' ');
                if (text.GetLength() > 27)
                    text.SetAt(27, ' ');
                check(kMagnitudeId, false);
            }
            // g: the B31 functions
            if (b31) {
                pad(33);
                put(28, isChecked(kReactiveCalcId) ? 'R' : 'r');
                put(29, !isChecked(kQualityId) ? 'h' : h->designation().hasLetterS29() ? 'S' : 'H');
                put(30, isChecked(kSummationId) ? 'S' : 's');
                put(31, isChecked(kProfile2Id) ? 'P' : 'p');
            } else {
                check(kCoverId, false);
                if (text.GetLength() > 23)
                    text.SetAt(23, ' ');
                for (int id : {kAlertId, kReactiveCalcId, kQualityId, kSummationId, kProfile2Id})
                    check(id, false);
                if (h->fields().getDesignationCode19() > 2) {
                    m_display.selectGroup(0);
                    m_display.selectValue("L");
                    put(19, 'L');
                }
                if (text.GetLength() > 28)
                    text = text.Left(28);
            }
            // h: the B32 functions
            if (b32) {
                pad(37);
                put(32, isChecked(kPrimaryValuesId) ? 'P' : 'p');
                put(33, isChecked(kNetworkMeasId) ? 'N' : 'n');
                put(34, isChecked(kAlarmsId) ? 'A' : 'a');
                put(35, isChecked(kSmartId) ? 'G' : 'g');
                put(36, isChecked(kLightingId) ? 'L' : 'l');
            } else {
                for (int id : {kPrimaryValuesId, kNetworkMeasId, kSmartId})
                    check(id, false);
                if (text.GetLength() > 32)
                    text = text.Left(32);
            }
            // i: anti-tampering
            if (!isAntiTamperingAvailable()) {
                m_model->setNum(CM::AntiTampering, 0);
                check(kTamperId, false);
                put(17, h->designation().hasLoadProfile() ? '7' : '0');
            }
            // j
            text.TrimRight(' ');
            writeDesignation(text);
            publish();

            if (m > 30 && o < 31) {
                h->activation().setObjectsActive("IMC70,IMC71,IMC72");
                copyEventMasks("EVT01", "EVT02");
            } else if (m <= 30 && o > 30) {
                copyEventMasks("EVT02", "EVT01");
                if (network == "P") {
                    setDesignationChar(2, 'M');
                    m_model->setNum(CM::NetworkType, 0);
                    publish();
                    m_frequency.selectGroup(0);
                    enableItem(kStartCurrentId, true);
                    m_range.selectValue("6");
                    selectNominalRangeGroup();
                    m_range.selectValue("6");
                    m_model->setNum(CM::NominalVoltageRange, 6);
                }
            }
            if (m != o && m_relayout == m_relayoutPending && m_relayout != 1)
                m_relayout = 1;
            updateMemoryLayout(false);
            updateCurrentSensor();
            m_model->applyFirmwareVersionChange(m, o);
            m_model->writeLoadProfileStatusDefault();
        }
        if (m > 31) {
            const bool smart = isChecked(kSmartId);
            CfgChange change(m_model);
            setDesignationChar(35, smart ? 'G' : 'g');
            m_model->setNum(CM::SmartGridFeatures, smart ? 1 : 0);
            if (!smart)
                setSmartGridFeatures(false);
            publish();
        }
    }
    if (m != o) {
        const Hint switched(ConfigurationModel::kConfigurationSwitchedHint);
        model->notify(model, &switched);
    }
}

// --- the other boxes

void ConfigurationView::onBoxChanged(int id)
{
    DD_Helper* h = helper();
    CfgChange change(m_model);
    switch (id) {
    case kMeasurementId: {
        const CString v = m_measurement.getValue();
        setDesignationChar(5, v == "1" ? 'C' : 'A');
        publish();
        m_model->setNum(CM::Measurement, v == "1" ? 1 : 0);
        selectExtensionBoardGroup();
        const bool reactive = h->hasReactive();
        enableItem(kPowerFactorId, reactive);
        if (!reactive)
            check(kPowerFactorId, false);
        m_model->setNum(CM::ReactivePulseNbr,
                        h->fields().getDesignationChar5() == "A" ? 0 : m_model->numValue(CM::ActivePulseNbr));
        break;
    }
    case kAccuracyId: {
        const CString v = m_accuracy.getValue();
        static const char kLetters[] = "012HABC";
        const char* found = v.IsEmpty() ? nullptr : std::strchr(kLetters, v[0]);
        m_model->setNum(CM::Class, found ? found - kLetters : 7);
        if (!v.IsEmpty())
            setDesignationChar(4, v[0]);
        publish();
        selectBasicCurrentGroup();
        updateCurrentSensor();
        if (!isAntiTamperingAvailable())
            clearAntiTampering();
        break;
    }
    case kBasicCurrentId: {
        const CString v = m_basicCurrent.getValue();
        m_model->setNum(CM::BasicCurrent, stringToInt(v));
        m_basicCurrent.setValid(true);
        if (v == "9") {
            m_model->setStartCurrentMode(1);
            m_startMode.selectValue("1");
        }
        if (h->versions().isVersionB23Plus()) {
            if (m_model->getStartCurrentMode() == 1)
                m_model->setText(CM::StartCurrentStr,
                                 doubleToStringWithDecimals(m_model->getStandardStartCurrent(true), 1));
            m_model->applyStartCurrent(false);
        }
        selectFrequencyGroup();
        if (isTwoPhase() || v == "10")
            m_model->setNum(CM::Frequency, 0);
        break;
    }
    case kImaxId: {
        const CString v = m_imax.getValue();
        m_model->setNum(CM::MaximumCurrent, stringToInt(v));
        if (v == "14" || v == "15") {
            m_model->setStartCurrentMode(1);
            m_startMode.selectValue("1");
            m_model->setText(CM::StartCurrentStr,
                             doubleToStringWithDecimals(m_model->getStandardStartCurrent(true), 1));
            m_startCurrent.setText(m_model->textValue(CM::StartCurrentStr));
        }
        break;
    }
    case kR2Id: {
        const long constant = selectedMeterConstant();
        if (constant > 0) {
            m_model->setNum(CM::ActivePulseNbr, constant);
            m_model->setNum(CM::ReactivePulseNbr, constant);
            m_r2.setValid(true);
        }
        if (h->fields().getDesignationChar5() == "A")
            m_model->setNum(CM::ReactivePulseNbr, 0);
        break;
    }
    case kLedId:
        if (auto* led = dynamic_cast<ui::ComboBox*>(item(kLedId)))
            m_model->setNum(CM::LEDPulseLength, led->getCurSel());
        break;
    case kSensorId:
        m_model->setNum(CM::EmbeddedCoil, stringToInt(m_sensor.getValue()));
        break;
    case kStartModeId: {
        const bool iec = m_startMode.getValue() == "1";
        enableItem(kStartCurrentId, !iec);
        m_model->setStartCurrentMode(iec ? 1 : 0);
        if (iec) {
            m_model->setText(CM::StartCurrentStr,
                             doubleToStringWithDecimals(m_model->getStandardStartCurrent(true), 1));
            m_startCurrent.setText(m_model->textValue(CM::StartCurrentStr));
        }
        m_model->applyStartCurrent(false);
        break;
    }
    case kFrequencyId:
        m_model->setNum(CM::Frequency, stringToInt(m_frequency.getValue()));
        updateMemoryLayout(false);
        break;
    case kLossesId: {
        const CString v = m_losses.getValue();
        if (v.IsEmpty())
            return;
        setDesignationChar(29, v[0]);
        if (v == "S")
            h->families().activateLossRegisters();
        else
            h->families().deactivateLossRegisters();
        break;
    }
    case kDisplayId: {
        const CString v = m_display.getValue();
        if (!v.IsEmpty())
            setDesignationChar(19, v[0]);
        publish();
        const int kind = h->fields().getDesignationCode19();
        m_model->setNum(CM::DisplayBacklight, kind == 0 || kind == 3 ? 0 : 1);
        break;
    }
    case kAlertId: {
        const bool on = isChecked(kAlertId);
        m_display.selectGroup(on ? 3 : 0);
        m_display.selectValue(on ? "A" : "L");
        setDesignationChar(19, on ? 'A' : 'L');
        publish();
        updateMemoryLayout(false);
        break;
    }
    case kTarifficationId: {
        const auto* list = dynamic_cast<const ui::ComboBox*>(item(kTarifficationId));
        const bool demand = list && list->getCurSel() == 1;
        setDesignationChar(6, demand ? 'P' : 'E');
        m_model->setNum(CM::Registration, demand ? 1 : 0);
        publish();
        enableItem(kDemandMonitoringId, demand);
        enableItem(kPowerFactorId, demand);
        if (!demand) {
            check(kDemandMonitoringId, false);
            check(kPowerFactorId, false);
            setDesignationChar(12, 'o');
            m_model->setNum(CM::PowerFactor, 0);
            m_model->setNum(CM::BillingPowerFactor, 1);
            setDesignationChar(10, 'm');
            m_model->setNum(CM::DemandMonitors, 0);
            publish();
        }
        break;
    }
    case kTariffControlId: {
        const CString v = m_tariffControl.getValue();
        const char letter = v == "0" ? '0' : v == "1" ? 'I' : v == "2" ? 'T' : v == "3" ? 'X' : ' ';
        setDesignationChar(7, letter);
        enableItem(kControlTableId, !h->designation().hasTariffs());
        if (h->designation().hasTariffs()) {
            check(kControlTableId, true);
            setDesignationChar(9, 'C');
            m_model->setNum(CM::ControlLogic, 1);
        }
        publish();
        m_model->setNum(CM::Control, letter == '0' ? 0 : letter == 'I' ? 1 : letter == 'T' ? 2 : letter == 'X' ? 3 : 4);
        break;
    }
    case kInterfaceId: {
        const auto* list = dynamic_cast<const ui::ComboBox*>(item(kInterfaceId));
        const int index = list ? list->getCurSel() : -1;
        if (index < 0)
            return;
        m_model->setNum(CM::ElectricalInterface, index + 1);
        setDesignationChar(21, static_cast<char>('0' + index % 10));
        if (h->versions().isVersionB21Plus() && !h->designation().hasComBoard2Or4()) {
            setDesignationChar(22, 's');
            m_model->setNum(CM::ShortMessageSystem, 0);
        }
        publish();
        break;
    }
    case kBoardId: {
        const int sel = m_board.getCurSel();
        if (sel < 0)
            return;
        CString code = ui::toCp1252(m_board.getLBText(sel)).Left(4);
        if (h->versions().isVersionB20Plus() && code.GetLength() == 4)
            code.SetAt(3, tamperDigit());
        CString old;
        old.Format(".%04i", h->fields().getDesignationCode14());
        CString text = designation();
        text.Replace(old, "." + code);
        writeDesignation(text);
        publish();
        m_model->setNum(CM::ExtensionBoard, h->fields().getDesignationCodeIndex(false));
        break;
    }
    default:
        break;
    }
    setItemText(kMeterTypeId, h->fields().getMeterTypeShortName());
}

void ConfigurationView::onStartCurrentKillFocus()
{
    CfgChange change(m_model);
    m_model->setText(CM::StartCurrentStr, doubleToStringWithDecimals(stringToDouble(itemText(kStartCurrentId)), 1));
    m_model->applyStartCurrent(false);
}

bool ConfigurationView::onContentNotify(const ui::Notification& n)
{
    if (m_loading || !m_model || !helper())
        return true;
    const bool clicked = n.code == ui::BN_CLICKED;
    const bool selected = n.code == ui::CBN_SELCHANGE;
    const bool left = n.code == ui::EN_KILLFOCUS;
    switch (n.id) {
    case kFirmwareId:
        if (selected)
            onFirmwareChanged(); // may delete this form: return at once
        return true;
    case kRangeId:
        if (selected)
            onRangeChanged();
        return true;
    case kNetworkId:
        if (selected)
            onNetworkChanged();
        return true;
    case kConnectionId:
        if (selected)
            onConnectionChanged();
        return true;
    case kCalendarId:
        if (selected)
            onCalendarChanged();
        return true;
    case kUnId:
        if (left)
            onNominalVoltageKillFocus();
        return true;
    case kStartCurrentId:
        if (left)
            onStartCurrentKillFocus();
        return true;
    case kEventPagesId:
    case kStoredPagesId:
    case kProfilePagesId:
    case kProfile2PagesId:
        if (left)
            onMemoryKillFocus(n.id);
        return true;
    case kAlertId:
        if (clicked)
            onBoxChanged(n.id);
        return true;
    case kSensorId:
        if (selected || n.code == ui::CBN_KILLFOCUS)
            onBoxChanged(n.id);
        return true;
    case kMeasurementId:
    case kAccuracyId:
    case kBasicCurrentId:
    case kImaxId:
    case kR2Id:
    case kLedId:
    case kStartModeId:
    case kFrequencyId:
    case kLossesId:
    case kDisplayId:
    case kTarifficationId:
    case kTariffControlId:
    case kInterfaceId:
    case kBoardId:
        if (selected)
            onBoxChanged(n.id);
        return true;
    default:
        if (clicked)
            onCheckClicked(n.id);
        return true;
    }
}
