// How the configuration form fills its controls from the designation and
// the model, which options each box offers and what may be edited.
#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Calendar.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModel.h"
#include "views/forms/configuration/ConfigurationView.h"

namespace {

using CM = ConfigurationModel;

CString cfgViewText(unsigned id)
{
    CString text;
    ResourceMgmt::loadString(text, id);
    return text;
}

// The decimal text made here serves as the key that the group boxes are asked to select: a model
// value of 10 becomes "10", which is compared with literals such as basic == "10".
CString cfgNumber(std::int64_t value)
{
    return int64ToString(value);
}

// The connectors of the smart-grid group that its rectangle does not meet.
constexpr int kCfgSmartConnectors[] = {26698, 26701, 26699, 26700, 26702, 26703, 26704, 26711, 26712};
// These texts follow the form's enable flag alone, unlike the rest of the group, which also needs
// its check box ticked.
constexpr int kCfgSmartTexts[] = {26614, 26615, 26616, 26623, 26617, 26618};

} // namespace

// --- predicates

bool ConfigurationView::isNormalMode() const
{
    // Edit mode 1 allows the full set of edits and mode 2 (tree mode) only a few voltage and
    // current controls, while refreshMemoryRows treats mode 0 as read-only. Without a model
    // neither predicate holds, so nothing that depends on them opens for editing.
    return m_model && m_model->getEditMode() == 1;
}

bool ConfigurationView::isTreeMode() const
{
    return m_model && m_model->getEditMode() == 2;
}

bool ConfigurationView::isTwoPhase() const
{
    return helper() && helper()->designation().isDesignationChar2P();
}

bool ConfigurationView::isRogowskiB40() const
{
    return helper() && helper()->designation().isB40WithVariant5();
}

bool ConfigurationView::hasPrimaryValues() const
{
    return helper() && helper()->hasPrimaryValues();
}

// Only the wide flag is of interest here; the limits are fetched because the same call delivers
// all three. Without a helper the result stays false, which keeps the tree mode edits closed.
bool ConfigurationView::isWideRange() const
{
    int lower = 0;
    int upper = 0;
    bool wide = false;
    if (helper())
        helper()->ratings().getNominalVoltageLimits(lower, upper, wide, true);
    return wide;
}

// Nominal range 8 rules the terminals out only from B30 on; a B23 meter with range 8 can still
// have them if the other conditions hold. The model is read without a check of its own, so it must
// exist before this is called.
bool ConfigurationView::isSymmetricalTerminalsAvailable() const
{
    const DD_Helper* h = helper();
    return h && h->versions().isVersionB23Plus() && hasPrimaryValues() && h->network().isFourWire() && !isTwoPhase() &&
           !(h->versions().isVersionB30Plus() && m_model->numValue(CM::NominalVoltageRange) == 8) && !isRogowskiB40();
}

// The nominal range is read before the helper is tested, so callers must have made sure that the
// model exists. Ranges 6 and 7, a power factor or a missing reactive part each rule the option
// out.
bool ConfigurationView::isExtendedReactiveAvailable() const
{
    const DD_Helper* h = helper();
    const std::int64_t range = m_model->numValue(CM::NominalVoltageRange);
    return h && range != 6 && range != 7 && !h->hasPowerFactor() && hasPrimaryValues() && h->hasReactive() &&
           h->fields().getDesignationChar2() == "M";
}

bool ConfigurationView::isAntiTamperingAvailable() const
{
    const DD_Helper* h = helper();
    return h && h->versions().isVersionB22Plus() && h->designation().hasExternalCom() && !isTwoPhase();
}

// --- option groups

void ConfigurationView::attachCurrentBoxes(bool primaryValues)
{
    // With primary values the R2 box depends on the basic current, otherwise on the maximum
    // current. This is why the attachments must be rebuilt whenever that property changes.
    const CM::Num r2Parts[] = {CM::NominalVoltageRange, primaryValues ? CM::BasicCurrent : CM::MaximumCurrent,
                               CM::LEDPulseLength, CM::ConnectionType};
    const CM::Num allParts[] = {CM::NominalVoltageRange, CM::BasicCurrent, CM::MaximumCurrent, CM::LEDPulseLength,
                                CM::ConnectionType, CM::ActivePulseNbr};
    // Both boxes are first detached from every value that either setup may have used. Otherwise a
    // switch of setup would leave attachments of the old one behind, or attach a box twice. A
    // value added to one of the lists below must therefore also be added to allParts.
    for (CM::Num which : allParts)
        if (MorivaNumValue* part = m_model->num(which)) {
            part->detach(&m_r2);
            part->detach(&m_imax);
        }
    for (CM::Num which : r2Parts)
        if (MorivaNumValue* part = m_model->num(which))
            part->attach(&m_r2);
    if (primaryValues) {
        for (CM::Num which : {CM::BasicCurrent, CM::NominalVoltageRange, CM::LEDPulseLength, CM::ActivePulseNbr,
                              CM::ConnectionType})
            if (MorivaNumValue* part = m_model->num(which))
                part->attach(&m_imax);
    } else {
        for (CM::Num which : {CM::ConnectionType, CM::BasicCurrent})
            if (MorivaNumValue* part = m_model->num(which))
                part->attach(&m_imax);
    }
}

// Picks the sensor options and tells the caller whether the user may choose. When there is no
// choice the model is forced to match: coil 2 for two-phase meters and from B32 on, coil 0 for the
// rest. The call is thus more than a query, and it needs a valid helper and model.
bool ConfigurationView::updateCurrentSensor()
{
    const DD_Helper* h = helper();
    const CString accuracy = h->fields().getCurrentRangeCode();
    const bool can = (accuracy == "1" || accuracy == "B") && h->network().isFourWire() && !hasPrimaryValues() &&
                     h->versions().isVersionB21Plus() && isNormalMode();
    if (can) {
        m_sensor.selectGroup(0);
    } else if (isTwoPhase() || h->versions().isVersionB32Plus()) {
        m_sensor.selectGroup(2);
        m_model->setNum(CM::EmbeddedCoil, 2);
    } else {
        m_sensor.selectGroup(1);
    }
    m_sensor.enable(can);
    // This repeats the condition of the last branch above, so coil 0 is written exactly when group
    // 1 was selected. When the user may choose, the coil value in the model is left alone.
    if (!can && !(isTwoPhase() || h->versions().isVersionB32Plus()))
        m_model->setNum(CM::EmbeddedCoil, 0);
    show(kSensorLabelId, can);
    show(kSensorId, can);
    setItemText(kMeterTypeId, h->fields().getMeterTypeShortName());
    return can;
}

// The tests run from the most special meter to the general case, and the first match decides. For
// example, a four-wire B30 meter without a communication board, with a current range index other
// than 3 and primary values, gets group 0 for basic current "10" and group 3 for "16"; without
// primary values it gets group 4.
void ConfigurationView::selectNominalRangeGroup()
{
    const DD_Helper* h = helper();
    const bool transformer = hasPrimaryValues();
    const CString basic = m_basicCurrent.getValue();
    int group = 0;
    if (isRogowskiB40())
        group = 6;
    else if (isTwoPhase())
        group = 5;
    else if (!h->network().isFourWire())
        group = 1;
    else if (h->designation().hasComBoard() || !h->versions().isVersionB30Plus())
        group = transformer || !h->versions().isVersionB21Plus() ? 0 : 2;
    else if (!h->versions().isVersionB32Plus()) {
        if (h->fields().getCurrentRangeIndex() == 3 || basic == "5" || basic == "6" || basic == "7")
            group = transformer ? 0 : 2;
        else
            group = transformer ? (basic == "10" ? 0 : 3) : 4;
    } else {
        group = transformer ? 0 : 2;
    }
    m_range.selectGroup(group);
}

// Range 8 before B30 leaves no choice and is settled first. After that an alert LED outranks the
// version. Group 0 serves both ends of the version scale, B30 and later as well as anything before
// B21, with group 1 in between.
void ConfigurationView::selectDisplayGroup(std::int64_t range)
{
    const DD_Helper* h = helper();
    if (range == 8 && !h->versions().isVersionB30Plus()) {
        m_display.selectGroup(2);
        m_display.selectValue("C");
        return;
    }
    if (h->designation().hasAlertLed())
        m_display.selectGroup(3);
    else if (h->versions().isVersionB30Plus())
        m_display.selectGroup(0);
    else if (h->versions().isVersionB21Plus())
        m_display.selectGroup(1);
    else
        m_display.selectGroup(0);
}

// Range and basic current come from the model and not from their boxes, so this can run before
// those boxes are filled, as it does in refreshFromModel. A B23 meter with range 8 gets group 1;
// with another range it gets group 0 with primary values and group 2 without.
void ConfigurationView::selectAccuracyGroup()
{
    const DD_Helper* h = helper();
    int group = 0;
    if (h->versions().isVersionB41Plus())
        group = 4;
    else if (isRogowskiB40() || isTwoPhase())
        group = 2;
    else if (h->versions().isVersionB23Plus())
        group = m_model->numValue(CM::NominalVoltageRange) == 8 ? 1 : hasPrimaryValues() ? 0 : 2;
    else if (!isNormalMode())
        group = 0;
    else {
        // The two flags cannot both be true, since paired needs at least B22 and small needs a
        // version before B20. Their order in the choice below therefore does not matter.
        const bool paired = h->versions().isVersionB22Plus() && h->hasReactive() && hasPrimaryValues();
        const bool small = !h->versions().isVersionB20Plus() && m_model->numValue(CM::BasicCurrent) == 3;
        group = small ? 2 : paired ? 0 : 1;
    }
    m_accuracy.selectGroup(group);
}

// A restricted meter has its own groups, 0 before B20 and 1 from B20 on. For the others each
// version test also holds for all later versions, so the newest must be asked first: B31 fails the
// B40 and B32 tests and ends with group 5.
void ConfigurationView::selectExtensionBoardGroup()
{
    const DD_Helper* h = helper();
    const std::int64_t range = m_model->numValue(CM::NominalVoltageRange);
    // The restriction applies to four-wire meters before B30. Range 2 triggers it in any case,
    // range 0 only with primary values.
    const bool restricted = h->network().isFourWire() && !h->versions().isVersionB30Plus() &&
                            (hasPrimaryValues() ? (range == 0 || range == 2) : range == 2);
    int group = 0;
    if (restricted)
        group = h->versions().isVersionB20Plus() ? 1 : 0;
    else if (!h->versions().isVersionB20Plus())
        group = 2;
    else if (h->versions().isVersionB40Plus())
        group = 7;
    else if (h->versions().isVersionB32Plus())
        group = 6;
    else if (h->versions().isVersionB31Plus())
        group = 5;
    else if (h->versions().isVersionB30Plus())
        group = 4;
    else
        group = 3;
    m_board.selectGroup(group);
}

// Connection "5" from B40 on takes precedence, then current range index 3, then the split by
// primary values. The connection is read from its box, so that box must be filled before this is
// called.
void ConfigurationView::selectBasicCurrentGroup()
{
    const DD_Helper* h = helper();
    int group = 1;
    if (h->versions().isVersionB40Plus() && m_connection.getValue() == "5")
        group = 9;
    else if (h->fields().getCurrentRangeIndex() == 3) {
        // With index 3 the group depends on the version: B23 gives 2, B24 up to the last one
        // before B30 gives 4, and B30 or later gives 5. Before B23 the wiring decides instead.
        if (h->versions().isVersionB23Plus())
            group = !h->versions().isVersionB24Plus() ? 2 : h->versions().isVersionB30Plus() ? 5 : 4;
        else
            group = h->network().isFourWire() ? 2 : 3;
    } else if (hasPrimaryValues()) {
        if (isTwoPhase())
            group = 3;
        else if (!h->versions().isVersionB31Plus())
            group = 0;
        else
            group = h->designation().hasIntegratedCom() || h->designation().hasLetterS26() ? 0 : 6;
    } else {
        group = isTwoPhase() ? 7 : h->fields().getCurrentRangeCode() == "B" ? 8 : 1;
    }
    m_basicCurrent.selectGroup(group);
}

// Two-phase meters and basic current 10 leave only the fixed choice "0". enableControls locks the
// box under the same condition, so the two tests must be changed together.
void ConfigurationView::selectFrequencyGroup()
{
    if (isTwoPhase() || m_model->numValue(CM::BasicCurrent) == 10) {
        m_frequency.selectGroup(1);
        m_frequency.selectValue("0");
    } else {
        m_frequency.selectGroup(0);
    }
}

// --- refresh

void ConfigurationView::bindNominalVoltageRange()
{
    const DD_Helper* h = helper();
    int lower = 0;
    int upper = 0;
    bool wide = false;
    h->ratings().getNominalVoltageLimits(lower, upper, wide, h->network().getNetworkType(false) == "M");
    // The limits are packed into the text form that the range parser reads, for example 100 and
    // 400 into "INT=100;400". The box receives a pointer, so the range is kept in a member and not
    // in a local variable that would be gone after the return.
    m_unRange.parse("INT=" + int64ToString(lower) + ";" + int64ToString(upper));
    m_un.setRangeSpec(&m_unRange);
}

// At least one page is required, and the upper limit is asked for again at each memory refresh
// because it belongs to the current meter setup. As with the voltage, the boxes hold pointers to
// member ranges.
void ConfigurationView::bindPageRanges()
{
    const DD_Helper* h = helper();
    m_eventPagesRange.parse("INT=1;" + int64ToString(h->activation().getMaximumPages("EVT01")));
    m_eventPages.setRangeSpec(&m_eventPagesRange);
    // No pages with stored values ticked become the default pages.
    m_storedPagesRange.parse("INT=1;" + int64ToString(h->activation().getMaximumPages("STV01")));
    m_storedPages.setRangeSpec(&m_storedPagesRange);
}

// One flag selects both the limits and the wording, phase voltage for four-wire networks and line
// voltage for others, so the numbers and the text shown agree. The input range of the voltage box
// is rebuilt in the same step.
void ConfigurationView::showVoltageLimits()
{
    const DD_Helper* h = helper();
    int lower = 0;
    int upper = 0;
    bool wide = false;
    const bool fourWire = h->network().isFourWire();
    h->ratings().getNominalVoltageLimits(lower, upper, wide, fourWire);
    CString text;
    ResourceMgmt::formatString(text, fourWire ? kRangeTextPhaseId : kRangeTextLineId, {lower, upper});
    setItemText(kUnRangeId, text);
    bindNominalVoltageRange();
}

// Does nothing before B23. Any mode other than 1 counts as mode 0, in which the user types the
// start current; mode 1 uses the standard value.
void ConfigurationView::refreshStartCurrent()
{
    const DD_Helper* h = helper();
    if (!h->versions().isVersionB23Plus())
        return;
    const int mode = m_model->getStartCurrentMode() == 1 ? 1 : 0;
    m_startMode.selectGroup(0);
    m_startMode.selectValue(mode == 1 ? "1" : "0");
    // The standard value, with one decimal, must reach the model before the box is filled from it
    // two steps later. Otherwise the box would still show the value typed earlier.
    if (mode == 1)
        m_model->setText(CM::StartCurrentStr, doubleToStringWithDecimals(m_model->getStandardStartCurrent(true), 1));
    m_startCurrent.setText(m_model->textValue(CM::StartCurrentStr));
    m_model->applyStartCurrent(false);
    // Range 2 belongs to the standard value, range 0 to a typed value with primary values and
    // range 1 to a typed value without them. There may be no range at all, in which case the tool
    // tip is left as it was.
    const RangeSpec* spec = m_model->getRangeSpec(mode == 1 ? 2 : hasPrimaryValues() ? 0 : 1);
    m_startCurrent.setRangeSpec(spec);
    if (spec)
        updateToolTip(item(kStartCurrentId), spec->getRangeText(1));
}

// Fills every control from the model and the designation, in an order that matters: a box first
// gets its option group and then its value, and some groups depend on boxes filled earlier. It
// does nothing until model, helper and dialog content exist.
void ConfigurationView::refreshFromModel(const CString& /*text*/)
{
    DD_Helper* h = helper();
    if (!m_model || !h || !getContentDialog())
        return;
    // The old flag is kept and put back at the end, so a refresh started within another loading
    // phase does not end that phase early. A return added further down would have to restore it
    // too.
    const bool loading = m_loading;
    m_loading = true;
    const bool b20 = h->versions().isVersionB20Plus();
    const bool b21 = h->versions().isVersionB21Plus();
    const bool b23 = h->versions().isVersionB23Plus();
    const bool b31 = h->versions().isVersionB31Plus();
    const bool b33 = h->versions().isVersionB33Plus();
    const std::int64_t range = m_model->numValue(CM::NominalVoltageRange);

    m_firmware.selectGroup(0);
    m_firmware.selectValue(h->getSoftwareVersion());
    // Only designations with letter B carry a measurement letter: "C" selects "1" and "A" selects
    // "2", and any other letter marks the box invalid. All other designations have the single
    // value "0".
    if (h->designation().isDesignationLetterB()) {
        m_measurement.selectGroup(0);
        const CString letter = h->fields().getDesignationChar5();
        if (letter == "C" || letter == "A")
            m_measurement.selectValue(letter == "C" ? "1" : "2");
        else
            m_measurement.setValid(false);
    } else {
        m_measurement.selectGroup(1);
        m_measurement.selectValue("0");
    }
    setItemText(kDesignationId, h->getTypeDesignation());
    setItemText(kMeterTypeId, h->fields().getMeterTypeShortName());
    const MorivaNumValue* article = m_model->num(CM::ArticleDefinition);
    // Group 1 is offered only from B31 on and only while no article definition is set; a missing
    // value object counts the same as the value 0.
    m_network.selectGroup(b31 && (!article || article->getValue64() == 0) ? 1 : 0);
    m_network.selectValue(h->fields().getDesignationChar2());
    // The network box must already hold its value here, because on B40 its "M" decides between
    // groups 2 and 1.
    if (!h->designation().isDesignationLetterB())
        m_connection.selectGroup(0);
    else if (h->versions().isVersionB41Plus())
        m_connection.selectGroup(3);
    else
        m_connection.selectGroup(h->versions().isVersionB40() && m_network.getValue() == "M" ? 2 : 1);
    m_connection.selectValue(h->fields().getVariantDigit());
    selectAccuracyGroup();
    m_accuracy.selectValue(h->fields().getCurrentRangeCode());
    selectNominalRangeGroup();
    m_range.selectValue(cfgNumber(range));
    selectBasicCurrentGroup();
    m_basicCurrent.selectValue(cfgNumber(m_model->numValue(CM::BasicCurrent)));
    m_imax.refresh();
    m_imax.selectValue(cfgNumber(m_model->numValue(CM::MaximumCurrent)));
    selectFrequencyGroup();
    m_frequency.selectValue(cfgNumber(m_model->numValue(CM::Frequency)));
    const bool board = h->designation().hasComBoard();
    show(kInterfaceId, board);
    show(kInterfaceLabelId, board);
    auto* interfaces = dynamic_cast<ui::ComboBox*>(item(kInterfaceId));
    if (interfaces)
        interfaces->setCurSel(stringToInt(h->fields().getComBoardCode()));
    selectDisplayGroup(range);
    const int display = h->fields().getDesignationCode19();
    // The codes 1 and 4 differ only in the case of the letter: 1 gives a small "l", while any code
    // other than 1, 2 or 3 gives a capital "L".
    m_display.selectValue(display == 1 ? "l" : display == 2 ? "C" : display == 3 ? "A" : "L");
    showVoltageLimits();
    showNumber(kUnId, cfgNumber(h->ratings().getNominalVoltage()));

    // The box is emptied and marked invalid first, so it stays that way if none of its refreshed
    // entries matches the pulse number. The match is made on the whole entry text, and only a hit
    // makes the box valid again.
    m_r2.setCurSel(-1);
    m_r2.setValid(false);
    m_r2.refresh();
    const std::string pulses = cfgNumber(m_model->numValue(CM::ActivePulseNbr)).GetString();
    for (int i = 0; i < m_r2.getCount(); ++i)
        if (m_r2.getLBText(i) == pulses) {
            m_r2.setCurSel(i);
            m_r2.setValid(true);
        }
    if (auto* tariffication = dynamic_cast<ui::ComboBox*>(item(kTarifficationId))) {
        tariffication->setCurSel(h->hasDemand() ? 1 : 0);
        tariffication->enable(true);
    }
    // The designation letters "0", "I", "T" and "X" stand for the option keys "0" to "3" in that
    // order. Any other letter has no key, so the box is marked invalid and nothing is selected for
    // it.
    const CString control = h->fields().getDesignationChar7();
    m_tariffControl.selectGroup(b21 ? 1 : 0);
    if (control == "0" || control == "I" || control == "T" || control == "X")
        m_tariffControl.selectValue(control == "0" ? "0" : control == "I" ? "1" : control == "T" ? "2" : "3");
    else
        m_tariffControl.setValid(false);

    check(kStoredId, h->hasStoredValues());
    check(kControlTableId, h->hasControlTable());
    // Only the meter's properties are looked at here; enableControls applies the same test again
    // together with the edit mode.
    enableItem(kControlTableId, !h->designation().hasTariffs());
    enableItem(kDemandMonitoringId, h->hasDemand());
    check(kDemandMonitoringId, h->hasDemandMonitoring());
    check(kInstantaneousId, h->hasInstantaneousValues() && !isTwoPhase());
    enableItem(kPowerFactorId, h->hasDemand() && h->hasReactive());
    check(kPowerFactorId, h->hasPowerFactor());
    setItemText(kConfigurationIdId, h->getTypeDesignation());
    selectExtensionBoardGroup();
    m_board.selectValue(cfgNumber(h->fields().getDesignationCodeIndex(b20)));
    if (auto* led = dynamic_cast<ui::ComboBox*>(item(kLedId))) {
        // The pulse length doubles as the entry index, so only 0 and 1 can be shown; any other
        // value clears the selection.
        const std::int64_t pulse = m_model->numValue(CM::LEDPulseLength);
        led->setCurSel(pulse == 0 || pulse == 1 ? static_cast<int>(pulse) : -1);
    }
    check(kProfileId, h->designation().hasLoadProfile());
    check(kProfile2Id, h->designation().hasLetterP31());
    check(kSmsId, h->designation().hasShortMessageSystem());
    show(kSmsId, b21);
    show(kSmsLabelId, b21);
    refreshMemoryRows();
    // This must come before the value is selected, because it chooses the option group and may
    // rewrite the coil value that the next line reads.
    updateCurrentSensor();
    m_sensor.selectValue(cfgNumber(m_model->numValue(CM::EmbeddedCoil)));

    const bool ctvt = hasPrimaryValues() && b23;
    check(kCtVtId, hasPrimaryValues() && h->configuration().hasVoltageQuality());
    show(kCtVtId, ctvt);
    show(kCtVtLabelId, ctvt);
    m_calendar.selectGroup(0);
    m_calendar.setAutoEnable(b23);
    show(kCalendarLabelId, b23);
    m_calendar.selectValue(h->designation().isCalendarBaseG() ? "G" : "J");
    const bool symmetrical = isSymmetricalTerminalsAvailable();
    check(kSymmetricalId, h->designation().hasLetterS26());
    show(kSymmetricalId, symmetrical);
    show(kSymmetricalLabelId, symmetrical);
    check(kMagnitudeId, h->designation().hasDesignationA27());
    show(kMagnitudeId, b23);
    show(kMagnitudeLabelId, b23);
    const bool tamper = isAntiTamperingAvailable();
    check(kTamperId, h->designation().hasAntiTampering());
    show(kTamperId, tamper);
    show(kTamperLabelId, tamper);
    check(kCoverId, h->designation().hasDesignationT27());
    for (int id : {kCoverId, kCoverLabelId, kCoverLine1Id, kCoverLine2Id})
        show(id, tamper && b31);
    refreshStartCurrent();
    for (int id : {kStartModeId, kStartCurrentId, kStartLabelId, kStartUnitId})
        show(id, b23);
    check(kAlertId, h->designation().hasAlertLed());
    show(kAlertId, b31);
    show(kAlertLabelId, b31);

    // The designation may still ask for the calculation after another setting has made it
    // unavailable. Both must agree before the flag in the model is set, so the model and the check
    // box carry the same result.
    const bool extendedReactive = h->designation().hasReactiveCalculation() && isExtendedReactiveAvailable();
    m_model->setNum(CM::ExtendedReactiveCalculationEnabled, extendedReactive ? 1 : 0);
    check(kReactiveCalcId, extendedReactive);
    // When the option is unavailable, extendedReactive is false, so the letter written is 'r' and
    // the designation no longer asks for the calculation.
    if (!isExtendedReactiveAvailable() && b31)
        setDesignationChar(28, extendedReactive ? 'R' : 'r');
    const bool quality = h->designation().hasExtPowerQuality() && !isTwoPhase();
    m_model->setNum(CM::ExtendedPowerQualityEnabled, quality ? 1 : 0);
    check(kQualityId, quality);
    setItemText(kQualityTextId, cfgViewText(b33 ? kQualityTextTthdId : kQualityTextThdId));
    check(kSummationId, h->designation().hasSummationChannel());
    for (int id : {kReactiveCalcId, kReactiveCalcLabelId, kQualityId, kQualityLabelId, kQualityTextId, kSummationId,
                   kSummationLabelId})
        show(id, b31);
    check(kPrimaryValuesId, h->designation().isDesignationChar32P());
    check(kSmartId, h->designation().isDesignationChar35G());
    check(kNetworkMeasId, h->designation().isDesignationChar33N());
    check(kAlarmsId, h->designation().hasExtendedAlarms());
    check(kLightingId, h->designation().isDesignationChar36L());
    const CString designation = h->getTypeDesignation();
    if (b33) {
        // The losses letter sits at index 29, so a designation needs at least 30 characters to
        // have one. With 29 characters the index would lie past the end, and "h" is used instead,
        // the same value that meters before B33 get.
        const CString losses = designation.GetLength() < 30 ? CString("h") : CString(designation[29]);
        m_losses.selectGroup(losses == "h" ? 3 : 0);
        m_losses.selectValue(losses);
        show(kLossesId, h->network().hasLosses());
        show(kLossesLabelId, h->network().hasLosses());
    } else {
        m_losses.selectGroup(3);
        m_losses.selectValue("h");
        show(kLossesId, false);
        show(kLossesLabelId, false);
    }
    h->parameters().updateEnergyFactor();
    if (ui::Window* smart = item(kSmartId))
        smart->invalidate();
    // Validity is judged only now, after all boxes have received their values and valid marks;
    // asked earlier, it would rest on a half-filled form.
    m_model->setInputValid(isInputValid());
    m_loading = loading;
}

// Visibility is set in two passes. The first shows or hides the rows by version, and the second,
// from B21 on, hides those whose feature is not in use. Before B21 the method returns between the
// two, so no page or entry numbers are written.
void ConfigurationView::refreshMemoryRows()
{
    const DD_Helper* h = helper();
    const bool b21 = h->versions().isVersionB21Plus();
    const bool readOnly = m_model->getEditMode() == 0;
    const bool stored = h->hasStoredValues();
    const bool profile = h->designation().hasLoadProfile();
    const bool p31 = h->designation().hasLetterP31();
    show(kEventUnitId, b21 && !readOnly);
    show(kProfileUnitId, b21 && !readOnly && profile);
    show(kStoredUnitId, b21 && !readOnly && stored);
    for (int id : {kEventEntriesId, kStoredEntriesId, kProfileDaysId})
        show(id, b21 && !readOnly);
    show(kProfile2UnitId, p31);
    for (int id : {kProfile2DaysId, kProfileRangeId, kStoredPagesId, kStoredRangeId, kEventLogId, kEventPagesId,
                   kEventLogLabelId, kEventRangeId, kProfileRangeId, kMemoryGroupId, kTotalPagesId, kProfile2RangeId,
                   kProfile2PagesId, kProfilePagesId})
        show(id, b21);
    // The event log is always ticked and cannot be switched off, and the pages of the first load
    // profile are displayed but not typed in. enableControls keeps both locked as well.
    if (b21) {
        enableItem(kProfilePagesId, false);
        enableItem(kEventLogId, false);
        check(kEventLogId, true);
        enableItem(kProfile2PagesId, p31);
    }
    CString text;
    ResourceMgmt::formatString(text, kEventPagesTextId, {h->activation().getMaximumPages("EVT01")});
    setItemText(kEventRangeId, text);
    text.Empty();
    ResourceMgmt::formatString(text, kTotalPagesTextId, {h->calendar().getMemoryBlockCount()});
    setItemText(kTotalPagesId, text);
    bindPageRanges();
    if (!b21)
        return;
    showNumber(kEventPagesId, cfgNumber(m_model->numValue(CM::EventLogPages)));
    showNumber(kStoredPagesId, cfgNumber(m_model->numValue(CM::StoredValuesPages)));
    setItemText(kProfilePagesId, cfgNumber(m_model->numValue(CM::LoadProfilePages)));
    showNumber(kProfile2PagesId, cfgNumber(m_model->numValue(CM::LoadProfile2Pages)));
    // These lines narrow what the loop above has shown for every B21 meter, so they have to stay
    // after it. The estimated entries and days also disappear in read-only mode.
    show(kStoredPagesId, stored);
    show(kStoredRangeId, stored);
    show(kStoredEntriesId, stored && !readOnly);
    show(kProfileRangeId, profile);
    show(kProfilePagesId, profile);
    show(kProfileDaysId, profile && !readOnly);
    for (int id : {kProfile2RangeId, kProfile2DaysId, kProfile2PagesId})
        show(id, p31);
    setItemText(kEventEntriesId, cfgNumber(m_model->numValue(CM::EventLogEntries)));
    setItemText(kStoredEntriesId, cfgNumber(m_model->numValue(CM::StoredValuesEntries)));
    setItemText(kProfileDaysId, cfgNumber(m_model->numValue(CM::LoadProfileDays)));
    setItemText(kProfile2DaysId, cfgNumber(m_model->numValue(CM::LoadProfile2Days)));
}

void ConfigurationView::afterRefresh()
{
    const DD_Helper* h = helper();
    if (!m_model || !h)
        return;
    if (h->versions().isVersionB21Plus()) {
        setItemText(kEventEntriesId, cfgNumber(m_model->numValue(CM::EventLogEntries)));
        setItemText(kStoredEntriesId, cfgNumber(m_model->numValue(CM::StoredValuesEntries)));
        setItemText(kProfileDaysId, cfgNumber(m_model->numValue(CM::LoadProfileDays)));
    }
    // Variant 3 goes only with accuracy "1" or "B" and network type "M". The result is passed on
    // either way, so a box that fits again also loses its invalid mark.
    if (h->fields().getVariantDigit() == "3") {
        const CString accuracy = h->fields().getCurrentRangeCode();
        m_accuracy.setValid(accuracy == "1" || accuracy == "B");
        m_network.setValid(h->network().getNetworkType(false) == "M");
    }
}

// --- what may be edited

void ConfigurationView::enableControls(bool enable)
{
    const DD_Helper* h = helper();
    if (!m_model || !h || !getContentDialog())
        return;
    // The request itself is remembered, not the result combined with the edit mode. Most controls
    // below follow e, which needs edit mode 1; the few that tree mode may open are worked out
    // separately.
    m_enabled = enable;
    const bool e = enable && isNormalMode();
    const bool rogowski = isRogowskiB40();
    const bool b23 = h->versions().isVersionB23Plus();
    const bool b31 = h->versions().isVersionB31Plus();
    const bool b32 = h->versions().isVersionB32Plus();
    for (GroupComboBox* box : {&m_firmware, &m_measurement, &m_network, &m_connection, &m_tariffControl, &m_display,
                               &m_board})
        box->enable(e);
    m_accuracy.enable(e);
    // When e is false, the sensor update is skipped altogether, so the model's coil value is not
    // touched by locking the form.
    m_sensor.enable(e && updateCurrentSensor());
    m_range.enable(e && !rogowski);
    m_basicCurrent.enable(e && !rogowski);
    enableItem(kLedId, e && !rogowski);
    for (int id : {kTarifficationId, kStoredId, kStoredPagesId, kEventPagesId, kInterfaceId})
        enableItem(id, e);
    enableItem(kControlTableId, e && !h->designation().hasTariffs());
    m_frequency.enable(e && !isTwoPhase() && m_model->numValue(CM::BasicCurrent) != 10);
    enableItem(kDemandMonitoringId, e && h->hasDemand());
    enableItem(kInstantaneousId, e && !isTwoPhase());
    enableItem(kPowerFactorId, e && h->hasDemand() && h->hasReactive());
    enableItem(kProfilePagesId, false);
    enableItem(kEventLogId, false);
    enableItem(kProfile2PagesId, e && h->designation().hasLetterP31());
    // The check box is open without a communication board. With one, it opens only from B32 on,
    // for boards 2 or 4 with extended alarms.
    enableItem(kSmsId, e && (!h->designation().hasComBoard() ||
                             (b32 && h->designation().hasComBoard2Or4() && h->designation().hasExtendedAlarms())));
    // Tree mode opens just the nominal voltage, R2 and the maximum current, and only for
    // wide-range meters. The maximum current additionally needs a meter without primary values,
    // and it stays locked for the Rogowski variant in both modes.
    const bool tree = enable && isTreeMode() && isWideRange();
    const bool normal = enable && isNormalMode();
    m_imax.enable(!rogowski && (normal || (tree && !hasPrimaryValues())));
    enableItem(kUnId, normal || tree);
    m_r2.setEnabled(normal || tree);
    enableItem(kMeterTypeId, true);
    enableItem(kProfileId, e);
    show(kProfileId, h->versions().isVersionB20Plus());
    show(kProfileLabelId, h->versions().isVersionB20Plus());
    enableItem(kProfile2Id, e && h->designation().hasLoadProfile());
    for (int id : {kProfile2Id, kProfile2LabelId, 26541, 26543})
        show(id, b31);
    enableItem(kCtVtId, e);
    m_calendar.enable(e && b23);
    for (int id : {kSymmetricalId, kMagnitudeId, kAlertId, kSummationId})
        enableItem(id, e);
    enableItem(kTamperId, e && m_model->numValue(CM::NominalVoltageRange) != 8);
    // The cover option builds on tamper detection, so it can be changed only while that box is
    // ticked.
    enableItem(kCoverId, e && isChecked(kTamperId));
    const CString imax = m_imax.getValue();
    const CString basic = m_basicCurrent.getValue();
    m_startMode.enable(e && !isTwoPhase() && imax != "14" && imax != "15" && basic != "9" && !rogowski);
    // A typed start current makes sense only in mode 0; in mode 1 refreshStartCurrent overwrites
    // the text with the standard value.
    enableItem(kStartCurrentId, e && m_model->getStartCurrentMode() == 0 && !rogowski);
    enableItem(kReactiveCalcId, e && isExtendedReactiveAvailable());
    enableItem(kQualityId, e && h->hasInstantaneousValues());
    enableItem(kPrimaryValuesId, e && h->hasInstantaneousValues() && hasPrimaryValues());
    show(kPrimaryValuesId, b32);
    show(kPrimaryValuesLabelId, b32);
    enableItem(kSmartId, b32 && e && !rogowski);
    m_losses.enable(h->versions().isVersionB33Plus() && e && h->network().isFourWire());
    layoutSmartGridGroup(e);
}

// Shows or hides the smart-grid group and closes the gap by moving the groups below it. The
// distance between the software group and the smart-grid group tells which state the form is in,
// so repeated calls do not move anything twice.
void ConfigurationView::layoutSmartGridGroup(bool enable)
{
    const DD_Helper* h = helper();
    MessDialog* content = getContentDialog();
    ui::Window* smartGroup = item(kSmartGroupId);
    ui::Window* software = item(kSoftwareGroupId);
    if (!smartGroup || !software)
        return;
    // The sets are collected once, on the first call that finds both groups, while the controls
    // still stand in their initial places. After a move the rectangles would catch other controls
    // and the measured height would be 0.
    if (!m_setsCollected) {
        m_setsCollected = true;
        collectControlsInRect(smartGroup, &m_smartSet);
        if (ui::Window* smart = item(kSmartId))
            m_smartSet.remove(smart);
        for (int id : kCfgSmartConnectors)
            if (ui::Window* w = item(id)) {
                // A connector may or may not have been caught by the rectangle. Removing it before
                // adding it leaves it in the set once in either case.
                m_smartSet.remove(w);
                m_smartSet.add(w);
            }
        collectControlsInRect(software, &m_softwareSet);
        collectControlsInRect(item(kBoardGroupId), &m_boardSet);
        m_smartHeight = getVerticalOffset(software, smartGroup);
    }
    // Hiding moves the lower groups up by the stored height, which brings the offset to 0; with a
    // height of 120 they go up by 120 and later down by 120 again. The state must be read before
    // any move below.
    const bool collapsed = getVerticalOffset(software, smartGroup) == 0;
    // The group's own check box is not in the set (it is enabled apart), so
    // it is shown and hidden with the group here.
    show(kSmartId, h->versions().isVersionB32Plus());
    if (h->versions().isVersionB32Plus()) {
        m_smartSet.showAll(true);
        const bool on = isChecked(kSmartId) && enable;
        m_smartSet.enableAll(on, true);
        if (ui::Window* smart = item(kSmartId))
            smart->invalidate();
        // This comes after the whole set has been enabled, because the network measurement also
        // needs a four-wire network and its own condition must have the last word.
        enableItem(kNetworkMeasId, enable && h->network().isFourWire() && isChecked(kSmartId));
        for (int id : kCfgSmartTexts)
            enableItem(id, enable);
        // Opening the gap needs both a request and a collapsed form, while closing it in the other
        // branch needs no request. The dialog height is fitted after the moves, since it is taken
        // from the board group's new position.
        if (m_relayout == 1 && collapsed) {
            m_softwareSet.moveAllTo(*this, m_smartHeight);
            m_boardSet.moveAllTo(*this, m_smartHeight);
            fitDialogHeight(item(kBoardGroupId));
        }
        const bool b33 = h->versions().isVersionB33Plus();
        // Showing the whole set above also brings up connectors 26711 and 26712, so they have to
        // be hidden again afterwards for meters before B33.
        for (int id : {kMinMaxVoltagesId, 26711, 26712})
            show(id, b33);
    } else {
        m_smartSet.showAll(false);
        if (!collapsed) {
            m_softwareSet.moveAllTo(*this, -m_smartHeight);
            m_boardSet.moveAllTo(*this, -m_smartHeight);
            fitDialogHeight(item(kBoardGroupId));
        }
    }
    // A layout request counts for one pass only and is used up here even if nothing had to move.
    // The early return for missing groups leaves it pending.
    m_relayout = 0;
    m_relayoutPending = 0;
    (void)content;
}
