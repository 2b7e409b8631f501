// The voltage monitor group's defaults, check, corrections, preparation and
// print text.
#include <cmath>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorParts.h"
#include "viewmodelcat/resourcemodelbased/monitors/VoltageMonitorModel.h"

using monitorParts::valueOf;

namespace {

constexpr unsigned kDelayTextId = 15335;
constexpr unsigned kPairUnbalancedPrintId = 15111;
constexpr unsigned kPairPrintId = 14542;
constexpr int kDelayDefault = 10;
constexpr int kAbtDelayDefault = 3;

} // namespace

// --- defaults

void VoltageMonitorModel::writeDefaultValues(bool force)
{
    if (m_configurationPair) {
        writePairDefaults(force);
        return;
    }
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    const bool on = force && evaluateAvailable();
    const bool fourWire = helper->network().isFourWire();
    const bool unset = delayOf(0) == 0 || (fourWire && delayOf(1) == 0);
    const bool fill = on && unset;
    const bool b31 = helper->versions().isVersionB31Plus();
    // The middle phase of each level exists in a four-wire network only.
    const auto present = [fourWire](size_t i) { return fourWire || (i != 1 && i != 4); };
    for (size_t i = 0; i < m_group.monitors.size(); ++i) {
        const VoltageMonitorGroup::Monitor& m = m_group.monitors[i];
        setNumberDefault(m.delay, i == 0 ? kDelayDefault : delayOf(0), 0, on && present(i));
        const bool logExists =
            i < m_group.eventLogs.size() && helper->objects().isObjectAvailable(m_group.eventLogs[i].name);
        setNumberDefault(m.logDestination, b31 && logExists ? 1 : 0, 0, on);
    }
    if (b31) {
        const CString extremes = getSpecValue("EXTREMA");
        if (helper->designation().hasExtPowerQuality())
            helper->activation().setObjectsActive(extremes);
        else
            helper->activation().setObjectsInactive(extremes);
    }
    if (fill) {
        writeThresholds(110, 90);
        for (size_t i = 0; i < m_group.monitors.size(); ++i) {
            if (!present(i))
                continue;
            const VoltageMonitorGroup::Monitor& m = m_group.monitors[i];
            monitorParts::set(m.controlTableInput, 0);
            setTextDefault(m.controlSignal, "NTU01", "ALW01", false);
            if (m.idString)
                monitorParts::set(m.idString, helper->objects().lookupIdString(
                                                  getDescription()->findObjectByName(m.name), CString()));
        }
    }
    readPercentages(m_over, m_under);
}

void VoltageMonitorModel::writePairDefaults(bool force)
{
    DD_Helper* helper = getDDHelper();
    if (!isPrepared() || !helper)
        return;
    int delayDefault = kDelayDefault;
    if (!force) {
        m_over = m_under = 0;
    } else if (m_over == 0) {
        if (m_abt) {
            m_over = kAbtOver;
            m_under = kAbtUnder;
            delayDefault = kAbtDelayDefault;
        } else if (m_unbalanced) {
            m_over = m_under = kUnbalancedDefault;
        } else {
            m_over = 110;
            m_under = 90;
        }
    } else if (m_over == -1 && !m_abt) {
        readPercentages(m_over, m_under);
    }
    for (const VoltageMonitorGroup::Monitor& m : m_group.monitors) {
        const bool supported = force && helper->objects().isObjectSupported(m.name);
        if (m_abt || m_unbalanced)
            setObjectsState(m.name, supported);
        setNumberDefault(m.delay, delayDefault, 0, supported);
        setNumberDefault(m.controlTableInput, 0, 0, supported);
        // A monitor switched on is driven by the always-active signal, as in
        // the other monitor groups.
        setTextDefault(m.controlSignal, "ALW01", "NTU01", supported);
        writeDefaultValue(m.name + ".IdString.0", "IDSTRING", CString(), CString(), supported, CString());
    }
    writeThresholds(m_over, m_under);
}

// --- check and corrections

bool VoltageMonitorModel::checkRules() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || (isVersionB33Plus() && !isLineToLine()) || !isAvailable())
        return true;
    const auto within = [](const char* range, std::int64_t value) {
        return RangeSpec::isIntInRange(range, static_cast<std::int32_t>(value));
    };
    const auto delay = static_cast<std::int32_t>(delayOf(0));
    if (helper->isFamilyPQR())
        return within("INT=2;1000", delay) && within("INT=40;100", m_under) && within("INT=100;200", m_over);
    if (m_unbalanced)
        return within("INT=1;3600", delay) && within("INT=1;100", m_under) && within("INT=1;100", m_over);
    return within("INT=1;3600", delay) && within("INT=1;100", m_under) && within("INT=100;1000", m_over);
}

void VoltageMonitorModel::applyCorrections()
{
    DD_Helper* helper = getDDHelper();
    if (m_correcting || !helper || !helper->isClassicFamily() || (isVersionB33Plus() && !isLineToLine()))
        return;
    m_correcting = true;
    const bool clear =
        !helper->versions().isVersionB31Plus() || (!helper->designation().hasExtPowerQuality() && logOf(0) != 0);
    if (clear)
        for (const VoltageMonitorGroup::Monitor& m : m_group.monitors)
            monitorParts::set(m.logDestination, 0);
    if (!m_group.eventLogs.empty())
        m_group.syncEventLogCaptureLists(*this, isLineToLine() && helper->designation().isDesignationChar33N());
    m_correcting = false;
}

void VoltageMonitorModel::onPrepare(bool /*flag*/)
{
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    m_configurationPair = helper->hasUserConfiguration();
    if (helper->isClassicFamily()) {
        for (const char* name : {"IMC30", "IMC31", "IMC32", "IMC33", "IMC34", "IMC35"})
            helper->texts().setObjectActiveByAvailability(name);
        if (helper->versions().isVersionB40Plus())
            m_group.reconcileScaledThresholds(*helper, helper->parameters().getVoltageScalerDefault());
    }
    if (m_abt) {
        writeThresholds(kAbtOver, kAbtUnder);
    } else if (m_unbalanced) {
        // Unknown percentages are read first: -1 is no threshold.
        if (m_over < 0 || m_under < 0)
            readPercentages(m_over, m_under);
        writeThresholds(m_over, m_under);
    } else {
        readPercentages(m_over, m_under);
    }
    applyCorrections();
}

// --- texts

CString VoltageMonitorModel::getOneLineText() const
{
    if (!getTitleText().IsEmpty())
        return getTitleText();
    const DD_Helper* helper = getDDHelper();
    return helper ? helper->texts().getReferenceText(getResourceName()) : CString();
}

CString VoltageMonitorModel::formatPrintLine(unsigned labelId, const CString& value, const CString& unit) const
{
    CString line;
    if (unit.IsEmpty())
        line.Format("\t%s\t%s\n", getResourceText(labelId).GetString(), value.GetString());
    else
        line.Format("\t%s\t%s %s\n", getResourceText(labelId).GetString(), value.GetString(), unit.GetString());
    return line;
}

CString VoltageMonitorModel::pairPrintText() const
{
    const DD_Helper* helper = getDDHelper();
    const bool phaseF = helper && helper->fields().getVariantDigit() == "F";
    const double nominal = getNominalVoltage();
    const auto delay = static_cast<int>(delayOf(0));
    double phase = 0;
    if (helper && helper->versions().isVersionH03To89()) {
        phase = static_cast<float>(phaseF ? nominal : nominal / std::sqrt(3.0));
        if (m_unbalanced)
            return monitorParts::formatResource(kPairUnbalancedPrintId, {getOneLineText(), m_over, delay});
    } else {
        phase = phaseF ? nominal : std::trunc(nominal / std::sqrt(3.0) + 0.5);
    }
    const auto volts = [phase](int percent) { return static_cast<double>(static_cast<float>(percent * phase / 100.0)); };
    return monitorParts::formatResource(kPairPrintId,
                                        {getOneLineText(), m_over, volts(m_over), m_under, volts(m_under), delay});
}

CString VoltageMonitorModel::printText() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return CString();
    CString text;
    if (m_configurationPair) {
        text = pairPrintText();
    } else {
        text = getTitleText() + "\n";
        const double nominal = getNominalVoltage();
        text += VoltageMonitorGroup::formatThresholdLine(*this, getResourceText(VoltageMonitorGroup::kOverTextId),
                                                         m_over, nominal);
        text += VoltageMonitorGroup::formatThresholdLine(*this, getResourceText(VoltageMonitorGroup::kUnderTextId),
                                                         m_under, nominal);
        CString delay;
        delay.Format("%u", static_cast<unsigned>(delayOf(0)));
        text += formatPrintLine(kDelayTextId, delay, "s");
        if (helper->designation().hasExtPowerQuality() && !m_group.monitors.empty())
            text += VoltageMonitorGroup::formatLogLine(*this, logOf(0));
    }
    if (hasIdString())
        for (const CString& name : splitSkippingEmpty(getParameterList(), '|'))
            if (name.Left(3) == "IMC" && helper->objects().isObjectAvailable(name))
                text += "\n\t\t" + helper->texts().getObjectDetailText(name);
    return text;
}
