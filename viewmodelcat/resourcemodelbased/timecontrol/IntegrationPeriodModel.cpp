/*
 * Keeps the lengths, subintervals and time base of the integration period in step with the capture
 * periods of the load profiles LDP01 and LDP03. Values come in through applyValueString or are
 * rederived in onPrepare; both then run synchronizePeriods, which spreads the total and
 * subinterval lengths to the dependent parts, and later keepPeriodConsistent. updateWithHint
 * corrects values after a change, under a flag that stops a nested change from starting another
 * round. Which parts are bound and which way values are copied depends on the meter's family,
 * version and configuration.
 */
#include "viewmodelcat/resourcemodelbased/timecontrol/IntegrationPeriodModel.h"

#include "base/Conversion.h"
#include "base/Hint.h"
#include "base/TextFormat.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"

using timeParts::setNumber;

IntegrationPeriodModel::IntegrationPeriodModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    if (const ModelInfo* info = getModelInfo()) {
        for (int i = 0; i < info->getObjectCount(); ++i) {
            const MorivaObject* object = info->getObject(i);
            const CString name = object->getName();
            // Matches ITP anywhere in the name, whereas the profiles need their exact names. With
            // several matches the last object replaces the parts bound by the earlier ones.
            if (name.Find("ITP") >= 0) {
                bindPeriodObject(object);
            } else if (name == "LDP01" || name == "LDP03") {
                Profile& profile = name == "LDP01" ? m_profile1 : m_profile3;
                profile.capturePeriod = timeParts::numberMember(object, "CapturePeriod");
                profile.capturePeriodControl = timeParts::numberMember(object, "CapturePeriodControl");
                profile.edisStatusRead = timeParts::numberMember(object, "EdisStatusRead");
            }
        }
    }
    getPrintShape().labelColumnCount = 1;
}

IntegrationPeriodModel::~IntegrationPeriodModel() = default;

void IntegrationPeriodModel::bindPeriodObject(const MorivaObject* object)
{
    const auto number = [object](const char* name) { return timeParts::numberMember(object, name); };
    m_source = number("IntegrationPeriodSource");
    m_length = number("Length");
    m_subintervals = number("NumberOfSubintervals");
    m_subLength = number("SubIntervalLength");
    m_capturePeriod = number("CapturePeriod");
    m_capturePeriod2 = number("CapturePeriod2");
    m_restartByReset = number("RestartByReset");
    m_restartByTariff = number("RestartByTariffSwitch");
    m_restartByPowerFail = number("RestartByPowerFail");
    m_suppression = number("SuppressionEnable");
    m_periodLength = number("IntegrationPeriodLength");
    m_detent = number("DetentTimePeriodOutput");
    m_controlSignal = timeParts::textMember(object, "ControlSignal");
    m_trigger = number("IntegrationPeriodTrigger");
    m_averageTm = number("InstantaneousValuesAverageTm");
    m_averagePeriod = number("InstantaneousValuesAveragePeriode");
    m_subintervalSynchron = number("SubintervalSynchron");
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    if (isFamilyIOnly())
        m_controlTerminal = timeParts::textMember(object, "ControlTerminal");
    if (helper->hasUserConfiguration() || helper->isFamilyPQR())
        m_facePlate = timeParts::resolveText(getModelInfo()->getDeviceDescription(), getResourceName() + ".String.0.0");
}

std::int64_t IntegrationPeriodModel::value(const MorivaNumValue* part) const
{
    return static_cast<std::int32_t>(timeParts::number(part));
}

bool IntegrationPeriodModel::isFamilyIOnly() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->isFamilyI() && !helper->hasUserConfiguration() && !helper->isFamilyPQR();
}

bool IntegrationPeriodModel::hasObject(const char* name) const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->objects().findObject(name) != nullptr;
}

// The listed results equal one percent of the period in seconds, rounded up: 15 minutes are 900
// seconds and give 9, 2 minutes are 120 seconds and give 2. A length not listed gets 36, the
// figure for 60 minutes.
int IntegrationPeriodModel::getDefaultDetentTime(std::int64_t length)
{
    switch (length) {
    case 1: return 1;
    case 2:
    case 3: return 2;
    case 5: return 3;
    case 10: return 6;
    case 15: return 9;
    case 20: return 12;
    case 30: return 18;
    default: return 36;
    }
}

// With the built-in pattern a length of 15 gives "tm = 15 min". getValueString compares the stored
// face plate text with this result, so a changed pattern turns its default mark off for texts
// stored earlier.
CString IntegrationPeriodModel::getDefaultFacePlateText(std::int64_t length) const
{
    const CString pattern = getFormat().IsEmpty() ? CString("tm = %d min") : getFormat();
    CString text;
    textFormat::format(text, pattern, {static_cast<int>(length)});
    return text;
}

CString IntegrationPeriodModel::getValueString() const
{
    const DD_Helper* helper = getDDHelper();
    std::vector<CString> fields;
    const auto add = [&fields](std::int64_t number) {
        fields.push_back(int32ToString(static_cast<std::int32_t>(number)));
    };
    add(value(m_subLength));
    add(value(m_subintervals));
    add(value(m_restartByReset));
    add(value(m_restartByPowerFail));
    add(value(m_restartByTariff));
    add(value(m_source));
    add(value(m_suppression));
    add(value(m_detent));
    // This mark, like the one after the face plate text, is derived and not read by
    // applyValueString. 3 subintervals of 5 minutes with a detent of 9 give 1, because 15 minutes
    // default to 9.
    add(value(m_detent) == getDefaultDetentTime(value(m_subLength) * value(m_subintervals)) ? 1 : 0);
    const bool pair = helper && helper->hasUserConfiguration();
    const bool pqrOrB31 = helper && (helper->isFamilyPQR() || helper->versions().isVersionB31Plus());
    // Field 10 has two meanings: the face plate text on meters with a user configuration, the
    // subinterval synchronisation on the others that add it. If neither branch applies, the text
    // ends after field 8.
    if (pair && m_trigger && m_facePlate) {
        add(value(m_trigger));
        fields.push_back(m_facePlate->getValue());
        add(m_facePlate->getValue() == getDefaultFacePlateText(value(m_length)) ? 1 : 0);
    } else if (!pair && pqrOrB31 && m_trigger) {
        add(value(m_trigger));
        add(value(m_subintervalSynchron));
    }
    return valueText::join(fields);
}

void IntegrationPeriodModel::applyValueString(const CString& text)
{
    const DD_Helper* helper = getDDHelper();
    const std::vector<CString> fields = valueText::split(text);
    const auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : CString(); };
    const std::int64_t sub = stringToLong(field(0));
    const std::int64_t count = stringToLong(field(1));
    // The total is not in the text: "5|3" at its start stores 5 * 3 = 15.
    setNumber(m_length, sub * count);
    setNumber(m_subLength, sub);
    setNumber(m_subintervals, count);
    // The order mirrors fields 2 to 7 of getValueString; swapping two entries would store values
    // in the wrong parts.
    MorivaNumValue* const numbers[] = {m_restartByReset, m_restartByPowerFail, m_restartByTariff,
                                       m_source,         m_suppression,        m_detent};
    for (size_t i = 0; i < std::size(numbers); ++i)
        setNumber(numbers[i], stringToInt(field(2 + i)));
    // Source 3 is the external time base too, and takes its signal.
    if (value(m_source) == 3)
        setNumber(m_source, 2);
    // Has to follow the change from 3 to 2, or a source of 3 would get the no-signal name.
    timeParts::setText(m_controlSignal, value(m_source) == 2 ? kExternalSignal : kNoSignal);
    if (m_trigger && fields.size() > 9)
        setNumber(m_trigger, stringToInt(field(9)));
    if (helper && helper->hasUserConfiguration()) {
        if (m_facePlate && m_capturePeriod2 && fields.size() > 10)
            m_facePlate->setValue(field(10));
    } else if (helper && (helper->isFamilyPQR() || helper->versions().isVersionB31Plus()) && m_subintervalSynchron &&
               fields.size() > 10) {
        setNumber(m_subintervalSynchron, stringToInt(field(10)));
    }
    synchronizePeriods();
    keepPeriodConsistent();
}

// Spreads m_length and m_subLength to the parts that depend on them. The steps build on each
// other: first the split, then the trigger, then the capture periods it selects, and last the
// averaging periods taken from those. m_length itself is only read.
void IntegrationPeriodModel::synchronizePeriods()
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    const bool pair = helper->hasUserConfiguration();
    std::int64_t length = value(m_length);
    // Without demand the period is not split: 3 times 5 minutes becomes 1 times 15, with the total
    // unchanged.
    if (!helper->hasDemand()) {
        setNumber(m_subintervals, 1);
        setNumber(m_subLength, length);
        if (pair)
            setNumber(m_trigger, 0);
    }
    // With only one of the two profile objects the trigger has to match it: 1 for LDP02, 0 for
    // LDP01. With both or neither the stored choice stands.
    if (helper->designation().hasSecondLoadProfile()) {
        if (hasObject("LDP02") && !hasObject("LDP01"))
            setNumber(m_trigger, 1);
        else if (hasObject("LDP01") && !hasObject("LDP02"))
            setNumber(m_trigger, 0);
    } else {
        setNumber(m_trigger, 0);
    }
    // Read only now, since the branch without demand may have rewritten it.
    const std::int64_t sub = value(m_subLength);
    if (value(m_trigger) != 0) {
        // A nonzero trigger ties the second capture period to the integration period. With 3 times
        // 5 minutes it becomes 5 when profile 3's control is nonzero and both profiles have that
        // part, otherwise 15.
        const bool controlled = m_profile1.capturePeriodControl && m_profile3.capturePeriodControl &&
                                value(m_profile3.capturePeriodControl) != 0;
        const std::int64_t x = controlled ? sub : length;
        setNumber(m_capturePeriod2, x);
        setNumber(m_profile3.capturePeriod, x);
        // The capture period that the trigger does not select is only mirrored. With a user
        // configuration this object's value goes to the profile, otherwise the profile's value
        // comes here.
        if (pair)
            setNumber(m_profile1.capturePeriod, value(m_capturePeriod));
        else if (m_profile1.capturePeriod)
            setNumber(m_capturePeriod, value(m_profile1.capturePeriod));
    } else {
        // Trigger 0 ties the first capture period in the same way, but the total is written only
        // on family I, with an LDP01 object, or when the value differs on the versions tested.
        // Otherwise the period stays as it is.
        if (m_profile1.capturePeriodControl && value(m_profile1.capturePeriodControl) != 0) {
            setNumber(m_capturePeriod, sub);
            setNumber(m_profile1.capturePeriod, sub);
        } else if ((value(m_capturePeriod) != length &&
                    (helper->versions().isVersionP05Plus() || helper->versions().isVersionP50Plus())) ||
                   hasObject("LDP01") || helper->isFamilyI()) {
            setNumber(m_capturePeriod, length);
            setNumber(m_profile1.capturePeriod, length);
        }
        if (m_capturePeriod2 && m_profile3.capturePeriod) {
            if (pair)
                setNumber(m_profile3.capturePeriod, value(m_capturePeriod2));
            else
                setNumber(m_capturePeriod2, value(m_profile3.capturePeriod));
        }
    }
    if (!helper->designation().hasSecondLoadProfile() && !helper->designation().hasLoadProfile()) {
        setNumber(m_periodLength, length);
    } else {
        // The average follows one of the capture periods settled above, chosen by m_averageTm, so
        // this step cannot move up.
        const std::int64_t average = value(m_averageTm) != 0 ? value(m_capturePeriod2) : value(m_capturePeriod);
        setNumber(m_periodLength, average);
        setNumber(m_averagePeriod, average);
    }
    if (value(m_subintervals) == 1 || !helper->versions().isVersionB31Plus())
        setNumber(m_subintervalSynchron, 0);
}

// applyValueString has already turned source 3 into 2, but onPrepare has not, so the step is
// repeated here. The status flag is copied one way, from profile 1 to profile 3.
void IntegrationPeriodModel::keepPeriodConsistent()
{
    if (value(m_source) == 3)
        setNumber(m_source, 2);
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->isClassicFamily() && m_profile1.edisStatusRead && m_profile3.edisStatusRead &&
        value(m_profile3.edisStatusRead) != value(m_profile1.edisStatusRead))
        setNumber(m_profile3.edisStatusRead, value(m_profile1.edisStatusRead));
}

void IntegrationPeriodModel::writeDefaultValues(bool enabled)
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !m_length)
        return;
    if (!enabled) {
        if (!helper->hasUserConfiguration()) {
            writeDefaultValue("Length.0", "NUM", CString(), "30", false, CString());
            writeDefaultValue("SubintervalLength.0", "NUM", CString(), "30", false, CString());
        }
        // The first letter picks the value: NumberOfSubintervals gets 1, the others 0. A new path
        // beginning with N would get 1 as well.
        for (const char* path : {"NumberOfSubintervals.0", "IntegrationPeriodSource.0", "RestartByReset.0",
                                 "RestartByTariffSwitch.0", "RestartByPowerFail.0", "IntegrationPeriodTrigger.0"})
            writeDefaultValue(path, "NUM", CString(), path[0] == 'N' ? "1" : "0", false, CString());
    }
    // Runs for both settings of enabled, so these meters keep a single subinterval either way.
    if (helper->isFamilyI() && !helper->isFamilyPQR()) {
        setNumber(m_subintervals, 1);
        if (!enabled)
            timeParts::setText(m_controlTerminal, kNoSignal);
    }
}

bool IntegrationPeriodModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    if (!Res2ndGenModel::evaluateAvailable() || !helper || !helper->designation().hasIntegrationPeriod())
        return false;
    return !helper->hasUserConfiguration() || helper->hasDemand();
}

// An unbound length or a missing helper passes. Otherwise the length must be positive, and source
// 0 needs nothing more. Other sources need a meter without a load profile and a restart by power
// fail of 1; source 2, or 3 which counts as 2, also needs the external signal's object.
bool IntegrationPeriodModel::checkRules() const
{
    const DD_Helper* helper = getDDHelper();
    if (!m_length || !helper)
        return true;
    std::int64_t source = value(m_source);
    if (source == 3)
        source = 2;
    if (value(m_length) <= 0)
        return false;
    if (source == 0)
        return true;
    return (source != 2 || hasObject(kExternalSignal)) && !helper->designation().hasLoadProfile() &&
           value(m_restartByPowerFail) == 1;
}

CString IntegrationPeriodModel::getOneLineText() const
{
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->hasUserConfiguration() && !helper->hasDemand())
        return getTitleText();
    CString text;
    text.Format("%s = %d min", getTitleText().GetString(), static_cast<int>(value(m_length)));
    return text;
}

CString IntegrationPeriodModel::printText() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || (helper->hasUserConfiguration() && !helper->hasDemand()))
        return CString();
    const bool pair = helper->hasUserConfiguration();
    CString text = getTitleText() + "\n\t" + getOneLineText() + "\n";
    // Turns "Title = 15 min" into two columns. Done before the detail lines are added, so an
    // equals sign in their texts is left alone.
    text.Replace("= ", "\t");
    const auto line = [this, &text](unsigned id, const CString& shown) {
        text += "\t" + getResourceText(id) + "\t" + shown + "\n";
    };
    const auto number = [](std::int64_t v) { return int32ToString(static_cast<std::int32_t>(v)); };
    if (value(m_subintervals) != 1) {
        line(14563, number(value(m_subintervals)));
        line(14564, number(value(m_subLength)) + " min");
        if (value(m_subintervalSynchron) != 0)
            line(15229, CString());
    }
    if (value(m_restartByPowerFail) != 0)
        line(14565, CString());
    if (value(m_restartByReset) != 0)
        line(14567, CString());
    if (value(m_restartByTariff) != 0)
        line(14566, CString());
    if ((!helper->isFamilyPQR() && !pair) ||
        (helper->designation().isVariantLetterF() && !helper->designation().hasLoadProfile())) {
        const std::int64_t source = value(m_source);
        line(source == 0 ? 14568 : source == 1 ? 14569 : 14570, CString());
        if (value(m_suppression) != 0)
            line(14571, CString());
    }
    if (!pair)
        line(14572, number(value(m_detent)) + getResourceText(14573));
    // Hardware variant 3 shows the trigger only with both load profiles; elsewhere the second one
    // is enough.
    const bool showTrigger =
        helper->designation().isHardwareVariant(3)
            ? helper->designation().hasLoadProfile() && helper->designation().hasSecondLoadProfile()
            : helper->designation().hasSecondLoadProfile();
    if (showTrigger)
        line(15114, getResourceText(value(m_trigger) > 0 ? 15116 : 15115));
    return text;
}

CString IntegrationPeriodModel::signalOfTerminal() const
{
    const CString terminal = timeParts::text(m_controlTerminal);
    if (terminal.Left(3) != "SIT")
        return terminal;
    return timeParts::inputSignalOf(getModelInfo()->getDeviceDescription(), terminal);
}

void IntegrationPeriodModel::onPrepare(bool /*flag*/)
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !m_length)
        return;
    // These meters take the period from the capture period the trigger selects, as one
    // subinterval: trigger 1 with a second capture period of 15 gives a length of 15. The others
    // rebuild the total from the split.
    if (helper->hasUserConfiguration() && !helper->versions().isVersionH04To79()) {
        const std::int64_t v = value(m_trigger) == 1 ? value(m_capturePeriod2) : value(m_capturePeriod);
        setNumber(m_subLength, v);
        setNumber(m_subintervals, 1);
        setNumber(m_length, v);
    } else {
        setNumber(m_length, value(m_subLength) * value(m_subintervals));
    }
    synchronizePeriods();
    if (helper->designation().hasLoadProfile())
        setNumber(m_source, 0);
    if (isFamilyIOnly()) {
        const CString signal = timeParts::text(m_controlSignal);
        // The signal is restored from the terminal when it is empty, or when it says none while
        // the terminal holds something else. updateWithHint goes the other way and derives the
        // terminal from the signal.
        if (signal.IsEmpty() || (signal == kNoSignal && timeParts::text(m_controlTerminal) != kNoSignal))
            timeParts::setText(m_controlSignal, signalOfTerminal());
    } else if (helper->isFamilyPQR() && !helper->versions().isVersionQ01Plus() &&
               !helper->versions().isVersionP02Plus() && !helper->versions().isVersionP50Plus() &&
               value(m_detent) == 0) {
        setNumber(m_detent, getDefaultDetentTime(value(m_subLength) * value(m_subintervals)));
    }
    keepPeriodConsistent();
    // A second preparation keeps the list it set up.
    if (m_watching)
        return;
    m_watching = true;
    watchMeterConfiguration(1);
    if (isFamilyIOnly())
        for (const char* path :
             {"SIT01.InputSignal.0", "SIT02.InputSignal.0", "SIT03.InputSignal.0", "SIT04.InputSignal.0"})
            watchElement(path, true);
    for (MorivaNumValue* part : {m_profile1.capturePeriod, m_profile1.capturePeriodControl, m_profile3.capturePeriod,
                                 m_profile3.capturePeriodControl})
        addWatchedSubject(part, true);
}

void IntegrationPeriodModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    const DD_Helper* helper = getDDHelper();
    // If a write below raises another value-changed hint, m_updating keeps it from running the
    // corrections again. The base class still receives that hint.
    if (helper && m_length && !m_updating && hint && hint->getId() == kHintValueChanged) {
        m_updating = true;
        if (isPrepared()) {
            // Without stored values the restart by reset is forced off; with them and a user
            // configuration it is forced on. Unless the configuration is S24, the split is then
            // collapsed too, so 3 times 5 becomes 1 times 15.
            if (!helper->hasStoredValues()) {
                setNumber(m_restartByReset, 0);
            } else if (helper->hasUserConfiguration()) {
                setNumber(m_restartByReset, 1);
                if (!helper->configuration().hasUserConfigS24()) {
                    setNumber(m_subLength, value(m_length));
                    setNumber(m_subintervals, 1);
                }
            }
            if (helper->designation().hasLoadProfile() && value(m_source) == 2)
                setNumber(m_source, 0);
            if (!helper->hasDemand() && value(m_subintervals) > 1) {
                setNumber(m_subintervals, 1);
                setNumber(m_subLength, value(m_length));
            }
            if (helper->designation().hasLoadProfile() || !hasObject(kExternalSignal))
                setNumber(m_suppression, 0);
        }
        if (isFamilyIOnly()) {
            const CString signal = timeParts::text(m_controlSignal);
            // A signal starting with SIS needs the network lookup to find its terminal; other
            // texts are copied unchanged.
            timeParts::setText(m_controlTerminal,
                               signal.Left(3) != "SIS" ? signal : helper->network().findInputSignalObject(signal));
        }
        // On versions outside these ranges a value change resets the detent to its default, so a
        // length of 30 gives 18 whatever was stored.
        if (!helper->versions().isVersionB23Plus() && !helper->versions().isVersionQ01Plus() &&
            !helper->versions().isVersionP02Plus() && !helper->versions().isVersionP50Plus())
            setNumber(m_detent, getDefaultDetentTime(value(m_length)));
        m_updating = false;
    }
    Res2ndGenModel::updateWithHint(source, hint);
}
