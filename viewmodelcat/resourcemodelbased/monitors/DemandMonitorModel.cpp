/*
 * Translates a demand threshold between its stored number and the decimal number shown to the
 * user, and keeps the stored number in step when the units around it change. The constructor finds
 * the objects by their names and binds their parts; the other methods work on those pointers.
 * getValueString and applyValueString are inverse to each other, with one formula before B40 and
 * another from B40 on. m_scalerOne and m_lastVersion remember the state the stored threshold
 * belongs to: updateWithHint compares the first, onPrepare the second, and each converts on a
 * difference.
 */
#include "viewmodelcat/resourcemodelbased/monitors/DemandMonitorModel.h"

#include <cmath>

#include "base/Conversion.h"
#include "base/Hint.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorParts.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorThresholds.h"

using monitorParts::valueOf;

namespace {

// "Demand Monitor", "Registered in", "dedicated Event Log with Snapshot",
// "Event Log".
constexpr unsigned kTitleTextId = 2526;
constexpr unsigned kRegisteredTextId = 14884;
constexpr unsigned kDedicatedTextId = 14885;
constexpr unsigned kEventLogTextId = 14730;

// An exponent of 0 or less gives 1. The loop stops after six factors because 1000^6 = 10^18 still
// fits in 64 bits and 1000^7 does not.
std::uint64_t powerOf1000(std::int64_t exponent)
{
    std::uint64_t result = 1;
    for (std::int64_t i = 0; i < exponent && i < 6; ++i)
        result *= 1000;
    return result;
}

// Only a leading "DM" is replaced, so "DM1" becomes the title, a space and "1"; other texts pass
// unchanged.
CString withTitle(const CString& text, const CString& title)
{
    return text.Left(2) == "DM" ? title + " " + text.Mid(2) : text;
}

} // namespace

DemandMonitorModel::DemandMonitorModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    // The objects are told apart by the letters in their names, not by their position. If two
    // names carry the same letters, the later one wins.
    for (const CString& name : monitorParts::objectNames(getModelInfo())) {
        if (name.Find("DMC") >= 0)
            m_dmc = name;
        else if (name.Find("DMT") >= 0)
            m_dmt = name;
        else if (name.Find("PRV") >= 0)
            m_prv = name;
        else if (name.Find("DEL") >= 0)
            m_del = name;
    }
    if (!m_dmc.IsEmpty())
        setResourceName(m_dmc);
    DeviceDescriptionBase* description = getModelInfo() ? getModelInfo()->getDeviceDescription() : nullptr;
    const std::vector<MorivaPart*> parts = monitorParts::resolve(
        description, m_dmc, {"MonitoredValue", "ControlSignal", "PrimaryValue", "PrimaryScaler", "DynamicName"});
    const std::vector<MorivaPart*> scaler = monitorParts::resolve(description, m_prv, {"MeasurementScaler"});
    // The four monitor parts and the scaler are taken together or not at all, so a bound primary
    // value means that both lists were resolved. Other methods test m_primaryValue for this
    // reason.
    if (!parts.empty() && !scaler.empty()) {
        m_monitoredValue = monitorParts::text(parts[0]);
        m_controlSignal = monitorParts::text(parts[1]);
        m_primaryValue = monitorParts::number(parts[2]);
        m_primaryScaler = monitorParts::number(parts[3]);
        m_measurementScaler = monitorParts::number(scaler[0]);
    }
    const DD_Helper* helper = getDDHelper();
    // Outside the P/Q/R family both log pointers stay null, which turns off the log steps in
    // applyValueString, onPrepare and printText.
    if (helper && helper->isFamilyPQR()) {
        const std::vector<MorivaPart*> dmt = monitorParts::resolve(description, m_dmt, {"LogDestination"});
        if (!dmt.empty())
            m_dmtLog = monitorParts::number(dmt[0]);
        const std::vector<MorivaPart*> del = monitorParts::resolve(description, m_del, {"LogDestination"});
        if (!del.empty())
            m_delLog = monitorParts::number(del[0]);
    }
    if (helper && helper->isClassicFamily()) {
        const std::vector<MorivaPart*> drc = monitorParts::resolve(
            description, "DRC01", {"DisplayScaler", "ScaleFactor", "PostPointPmax", "PrePointPmax"});
        if (!drc.empty()) {
            m_displayScaler = monitorParts::number(drc[0]);
            m_scaleFactor = monitorParts::number(drc[1]);
            m_postPointPmax = monitorParts::number(drc[2]);
            m_prePointPmax = monitorParts::number(drc[3]);
        }
    }
    if (m_monitoredValue)
        addVisibleString(m_monitoredValue, true);
    if (m_controlSignal)
        addVisibleString(m_controlSignal, false);
    if (m_monitoredValue)
        setObservedObject(m_monitoredValue);
    // A change of the measurement scaler has to reach updateWithHint, which rescales the stored
    // threshold.
    if (m_measurementScaler)
        m_measurementScaler->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
    watchDynamicName(m_dmt);
    watchMeterConfiguration(1);
    // The starting point for the comparison in updateWithHint; it can only be taken once the
    // scaler is bound.
    m_scalerOne = isMeasurementScalerOne();
}

DemandMonitorModel::~DemandMonitorModel() = default;

// --- derived numbers

bool DemandMonitorModel::isMeasurementScalerOne() const
{
    return valueOf(m_measurementScaler) == 1;
}

int DemandMonitorModel::getPmaxDigits() const
{
    // A scale factor of 10 adds two digits and 100 adds one: one digit after the point with factor
    // 10 gives 3.
    const std::int64_t factor = valueOf(m_scaleFactor);
    return static_cast<int>(valueOf(m_postPointPmax)) + (factor == 10 ? 2 : factor == 100 ? 1 : 0);
}

double DemandMonitorModel::getPmaxFactor() const
{
    return std::pow(10.0, static_cast<double>(valueOf(m_prePointPmax)));
}

std::uint64_t DemandMonitorModel::getMeasurementMultiplier() const
{
    const std::int64_t scaler = valueOf(m_measurementScaler);
    return scaler >= 1 ? powerOf1000(scaler) : scaler == 0 ? 1 : 1000;
}

std::uint64_t DemandMonitorModel::getPrimaryDivisor() const
{
    // A primary scaler of 3 gives 1000^2 = 1000000; 0 and 1 both give 1.
    const std::int64_t scaler = valueOf(m_primaryScaler);
    return scaler >= 2 ? powerOf1000(scaler - 1) : 1;
}

std::int64_t DemandMonitorModel::getDemandDivisor() const
{
    const DD_Helper* helper = getDDHelper();
    // The measurement scaler comes from the ratings here, not from the bound part. With a display
    // scaler of 1 the result is 10^5 if that scaler is one, otherwise 10^2 = 100.
    const double exponent = (helper && helper->ratings().isMeasurementScalerOne() ? 6.0 : 3.0) -
                            static_cast<double>(valueOf(m_displayScaler));
    return monitorThreshold::rounded(std::pow(10.0, exponent));
}

int DemandMonitorModel::chooseScaler(std::uint64_t p, bool measurementScalerOne)
{
    // 9999 gives 1 and 25000 gives 2. With a measurement scaler of one the result is at least 2,
    // since getValueString has no text for 1 in that case before B40.
    if (p >= 10000000)
        return 3;
    return p >= 10000 || measurementScalerOne ? 2 : 1;
}

void DemandMonitorModel::choosePrimaryScaler()
{
    // A primary value of 50 with a multiplier of 1000 gives p = 50000 and so scaler 2.
    const auto p = static_cast<std::uint32_t>(static_cast<std::uint64_t>(valueOf(m_primaryValue)) *
                                              getMeasurementMultiplier());
    monitorParts::set(m_primaryScaler, chooseScaler(p, isMeasurementScalerOne()));
    m_scalerOne = isMeasurementScalerOne();
}

// --- availability

bool DemandMonitorModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return Res2ndGenModel::evaluateAvailable() && helper && helper->hasDemandMonitoring();
}

bool DemandMonitorModel::isAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    // evaluateAvailable is false without a helper, so the pointer is valid on the right-hand side.
    // The state of the DMT object decides for the whole group.
    return evaluateAvailable() && helper->objects().isObjectAvailable(m_dmt);
}

// --- value text

CString DemandMonitorModel::getValueString() const
{
    const DD_Helper* helper = getDDHelper();
    if (!m_primaryValue || !helper || !isAvailable())
        return CString();
    const bool b40 = helper->versions().isVersionB40Plus();
    const std::int64_t primaryScaler = valueOf(m_primaryScaler);
    int digits = 4;
    // Before B40 the digits are chosen so that one stored unit is still visible. With measurement
    // scaler 0 and primary scaler 2, a stored 12345 is 12345 / 10 / 1000 = 1.2345, which needs
    // four digits. Pairs of scalers outside the table yield an empty text.
    if (!b40) {
        const bool one = isMeasurementScalerOne();
        if (!one && primaryScaler >= 1 && primaryScaler <= 3)
            digits = primaryScaler == 1 ? 1 : primaryScaler == 2 ? 4 : 7;
        else if (one && (primaryScaler == 2 || primaryScaler == 3))
            digits = primaryScaler == 2 ? 1 : 4;
        else
            return CString();
    }
    const auto primary = static_cast<double>(valueOf(m_primaryValue));
    const double x = b40 ? primary / static_cast<double>(getDemandDivisor())
                         : static_cast<double>(getMeasurementMultiplier()) * primary / 10.0 /
                               static_cast<double>(getPrimaryDivisor());
    const CString monitored = monitorParts::textOf(m_monitoredValue);
    // Five characters of name, one separator and a number: "ABCDE-4" is split into "ABCDE" and 4.
    // A shorter text gives an empty name and 0.
    const bool named = monitored.GetLength() > 5;
    CString text;
    // The order of these seven fields is a contract with applyValueString, which reads them by
    // index.
    text.Format("%s|%i|%.*f|%i|%s|%i|%i", named ? monitored.Left(5).GetString() : "",
                named ? stringToInt(monitored.Mid(6)) : 0, digits, x, static_cast<int>(primaryScaler),
                monitorParts::textOf(m_controlSignal).GetString(), helper->activation().getDynamicNameEField(m_dmt),
                static_cast<int>(valueOf(m_dmtLog)));
    return text;
}

void DemandMonitorModel::applyValueString(const CString& text)
{
    DD_Helper* helper = getDDHelper();
    if (!m_primaryValue || !helper)
        return;
    const std::vector<CString> fields = valueText::split(text);
    using monitorParts::fieldAt;
    monitorParts::set(m_monitoredValue, fieldAt(fields, 0) + "-" + fieldAt(fields, 1));
    // Has to be stored before the threshold is computed, because getPrimaryDivisor reads the
    // scaler back from this part.
    monitorParts::set(m_primaryScaler, static_cast<std::int64_t>(stringToUInt64(fieldAt(fields, 3))));
    monitorParts::set(m_controlSignal, fieldAt(fields, 4));
    const double edited = stringToDouble(fieldAt(fields, 2));
    // Reverses getValueString: before B40, 1.2345 with primary scaler 2 and multiplier 1 becomes
    // 1.2345 * 10 * 1000 = 12345. Rounding removes the small error of the floating-point product.
    const double v = helper->versions().isVersionB40Plus()
                         ? static_cast<double>(getDemandDivisor()) * edited
                         : edited * 10.0 * static_cast<double>(getPrimaryDivisor()) /
                               static_cast<double>(getMeasurementMultiplier());
    monitorParts::set(m_primaryValue, monitorThreshold::rounded(v));
    if (m_dmtLog && m_delLog) {
        monitorParts::set(m_dmtLog, stringToLong(fieldAt(fields, 6)));
        // The DEL object follows the trigger's log destination; onPrepare restores the same rule
        // when the two differ.
        monitorParts::set(m_delLog, valueOf(m_dmtLog));
    }
    if (m_dmtLog && !m_del.IsEmpty()) {
        const bool on = valueOf(m_dmtLog) == 1;
        setObjectsState(m_del, on);
        writeDefaultValue(m_del + ".LogEnabled.0", "NUM", "1", "0", on, CString());
    }
    const int instance = stringToInt(fieldAt(fields, 5));
    // Both objects carry the same instance number. A name that already has it is not written
    // again.
    for (const CString& name : {m_dmc, m_dmt})
        if (helper->activation().getDynamicNameEField(name) != instance)
            helper->activation().setDynamicNameEField(name, instance);
    // Comes last, because the monitored value was written above and may have to be emptied again.
    applyCorrections();
}

// --- defaults

void DemandMonitorModel::writeDefaultValues(bool force)
{
    DD_Helper* helper = getDDHelper();
    if (!helper || m_dmc.IsEmpty())
        return;
    writeDefaultValue(m_dmc + ".ControlSignal.0", "REFERENCE", "ALW01", "NTU01", force, CString());
    // The values 1 and 0 match checkRules, which wants a threshold other than zero for an
    // available monitor and zero for an unavailable one.
    writeDefaultValue(m_dmc + ".PrimaryValue.0", "NUM", "1", "0", force, CString());
    // Zero stands for a scaler not chosen yet. choosePrimaryScaler replaces it at the end of this
    // method before B40, or in onPrepare for an available monitor.
    writeDefaultValue(m_dmc + ".PrimaryScaler.0", "NUM", "0", "0", force, CString());
    writeDefaultValue(m_dmc + ".ControlTableInput.0", "NUM", "0", "0", force, CString());
    writeDefaultValue(m_dmt + ".State.0", "NUM", "1", "0", force, CString());
    writeDefaultValue(m_dmc + ".State.0", "NUM", "1", "0", force, CString());
    setObjectsState(m_dmt, force);
    setObjectsState(m_dmc, force);
    // Each default identification string is looked up for its own object.
    writeDefaultValue(m_dmt + ".IdString.0", "IDSTRING", CString(), CString(), force, m_dmt);
    writeDefaultValue(m_dmc + ".IdString.0", "IDSTRING", CString(), CString(), force, m_dmc);
    writeDefaultValue(m_dmt + ".LogDestination.0", "NUM", "0", "0", force, CString());
    if (helper->isFamilyPQR() && !m_del.IsEmpty() && m_dmtLog) {
        // The log object is on only if defaults are forced, the meter has demand monitoring and a
        // log destination other than 0 is set.
        const bool on = force && helper->hasDemandMonitoring() && valueOf(m_dmtLog) != 0;
        writeDefaultValue(m_del + ".LogEnabled.0", "NUM", "1", "0", on, CString());
        setObjectsState(m_del, on);
    }
    if (!force)
        return;
    // The trigger's instance number leads and the DMC object is brought into line with it.
    const int instance = helper->activation().getDynamicNameEField(m_dmt);
    if (helper->activation().getDynamicNameEField(m_dmc) != instance)
        helper->activation().setDynamicNameEField(m_dmc, instance);
    if (valueOf(m_primaryScaler, 1) == 0 && !helper->versions().isVersionB40Plus())
        choosePrimaryScaler();
}

// --- check, preparation, notifications

bool DemandMonitorModel::checkRules() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return true;
    const bool avail = isAvailable();
    std::uint64_t limit = 655360000;
    // From B40 the limit follows the display format: a Pmax factor of 10^4 and a divisor of 1000
    // allow stored values below 10000000.
    if (helper->versions().isVersionB40Plus())
        limit = static_cast<std::uint64_t>(std::trunc(getPmaxFactor())) *
                static_cast<std::uint64_t>(getDemandDivisor());
    // As an unsigned number a negative value becomes huge and fails the upper limit.
    const auto primary = static_cast<std::uint64_t>(valueOf(m_primaryValue));
    bool passes = checkUniqueLogicalName(m_dmc, true, true);
    // The call stands to the left of the && so that the second name is checked even if the first
    // one failed.
    passes = checkUniqueLogicalName(m_dmt, true, true) && passes;
    return passes && (avail ? primary != 0 : primary == 0) && primary < limit;
}

void DemandMonitorModel::applyCorrections()
{
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->isFamilyPQR() && !isAvailable())
        monitorParts::set(m_monitoredValue, CString());
}

void DemandMonitorModel::onPrepare(bool /*flag*/)
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !m_primaryValue)
        return;
    const CString version = helper->getSoftwareVersion();
    // The first preparation only adopts the version, so nothing is converted when there is no
    // earlier one to compare with.
    if (m_lastVersion.IsEmpty())
        m_lastVersion = version;
    // Goes before the conversion below, whose divisor depends on the primary scaler.
    if (valueOf(m_primaryScaler) == 0 && isAvailable())
        choosePrimaryScaler();
    if (m_dmtLog && m_delLog && valueOf(m_dmtLog) != valueOf(m_delLog))
        monitorParts::set(m_delLog, valueOf(m_dmtLog));
    const bool nowB40 = helper->versions().isVersionB40Plus(version);
    const bool wasB40 = helper->versions().isVersionB40Plus(m_lastVersion);
    // Only a crossing of B40 changes the unit of the stored threshold.
    if (m_lastVersion != version && nowB40 != wasB40) {
        const auto primary = static_cast<std::uint64_t>(valueOf(m_primaryValue));
        const auto m = getMeasurementMultiplier();
        const auto k = static_cast<std::uint64_t>(getDemandDivisor());
        const auto q = getPrimaryDivisor();
        const std::int64_t scaler = valueOf(m_primaryScaler);
        double x = 0;
        if (nowB40) {
            // Shown value times the new divisor: with m = 1, q = 1000 and k = 1000, a stored 20000
            // (shown as 2.0000) becomes 20000 * 1000 / 10000 = 2000, which is again shown as
            // 2.0000.
            x = static_cast<double>(primary * (m * k)) / static_cast<double>(q * 10);
            // With these scalers the old text was in a unit a thousand times smaller. For m = 1,
            // primary scaler 1 and k = 1000, a stored 50000 was shown as 5000.0; it becomes 5000
            // and is shown as 5.0000.
            if (scaler < 3 && (isMeasurementScalerOne() || scaler < 2))
                x /= 1000;
        } else {
            x = static_cast<double>(primary) * 10.0 * static_cast<double>(q) / static_cast<double>(k * m);
        }
        monitorParts::set(m_primaryValue, monitorThreshold::rounded(x));
    }
    // Remembered only after the conversion, so that the next preparation does not convert the same
    // value twice.
    m_lastVersion = version;
    applyCorrections();
}

void DemandMonitorModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    if (modelRunHold::defer(this, source, hint))
        return;
    const DD_Helper* helper = getDDHelper();
    const bool after = !hint || hint->getId() == HINT_VALUE_CHANGED_AFTER;
    if (after && helper && !helper->versions().isVersionB40Plus() && isPrepared() && m_primaryValue &&
        isMeasurementScalerOne() != m_scalerOne) {
        // Flipped before the parts are written, so that a nested call would find no difference and
        // would not scale a second time.
        m_scalerOne = !m_scalerOne;
        const auto primary = static_cast<std::uint64_t>(valueOf(m_primaryValue));
        if (m_scalerOne) {
            // A stored 50 becomes 50000. Primary scaler 1 moves to 2, because 1 has no text
            // together with a measurement scaler of one.
            monitorParts::set(m_primaryValue, static_cast<std::int64_t>(primary * 1000));
            if (valueOf(m_primaryScaler) == 1)
                monitorParts::set(m_primaryScaler, 2);
        } else {
            // Whole-number division: 50499 becomes 50 and the remainder is lost. The primary
            // scaler stays as it is.
            monitorParts::set(m_primaryValue, static_cast<std::int64_t>(primary / 1000));
        }
    }
    // The base class is told afterwards, when the threshold already fits the new scaler.
    Res2ndGenModel::updateWithHint(source, hint);
}

// --- texts

CString DemandMonitorModel::printText() const
{
    CString text = withTitle(Res2ndGenModel::printText(), getResourceText(kTitleTextId));
    const DD_Helper* helper = getDDHelper();
    // Only a bound log destination adds this line; 0 names the plain event log, other values the
    // dedicated one.
    if (helper && helper->isFamilyPQR() && m_dmtLog)
        text.AppendFormat("\n\t%s: %s", getResourceText(kRegisteredTextId).GetString(),
                          getResourceText(valueOf(m_dmtLog) != 0 ? kDedicatedTextId : kEventLogTextId).GetString());
    return text;
}

CString DemandMonitorModel::getOneLineText() const
{
    return withTitle(Res2ndGenModel::getOneLineText(), getResourceText(kTitleTextId));
}
