// The terminal model's default writers, its group switch, its availability
// and its check with the repairs the check leaves to be stored.
#include <memory>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/ModelInfoStopNotify.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TerminalModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"

using timeParts::number;
using timeParts::setText;
using timeParts::text;

namespace {

// Whether the comma list names the item (an empty item is in no list).
bool listHolds(const CString& list, const CString& item)
{
    if (item.IsEmpty())
        return false;
    for (const CString& entry : splitSkippingEmpty(list, ','))
        if (entry == item)
            return true;
    return false;
}

bool isEmptyOrCommon(const CString& kind)
{
    return kind.IsEmpty() || kind == "COM";
}

std::unique_ptr<ModelInfoStopNotify> holdOf(ModelInfo* info)
{
    return info ? std::make_unique<ModelInfoStopNotify>(*info) : nullptr;
}

} // namespace

// --- the group switch

void TerminalModel::writeDefaults()
{
    if (!m_helper)
        return;
    const auto hold = holdOf(getModelInfo());
    const CString kind = ownKind();
    if (!m_lastKind.IsEmpty() && m_lastKind != kind) {
        writeDefaultsSoft();
        m_lastKind = kind;
        return;
    }
    if (m_helper->hasUserConfiguration() && m_pulse.quantity1 &&
        !listHolds(m_helper->objects().expandObjectList(getContactQuantity()), m_pulse.quantity1->getValue()))
        writeDefaultsSoft();
    const auto apply = [this](bool s, bool p, bool i) {
        writeStaticOutputDefaults(s);
        writePulseOutputDefaults(p, true);
        writeInputDefaults(i);
    };
    if (kind == "OUT") {
        if (m_helper->isFamilyT()) {
            apply(true, false, false);
        } else if ((!isOnMeter(m_pulseOutput) && !isOnMeter(m_staticOutput)) || getContactQuantity().GetLength() == 5) {
            const bool test = isTestOutput();
            apply(false, !test, false);
            setTestOutputState(test);
        }
    } else if (kind == "PUL") {
        if (!isOnMeter(m_pulseOutput))
            apply(false, true, false);
    } else if (kind == "IN") {
        apply(false, false, true);
    } else if (kind == "SOT") {
        apply(true, false, false);
    } else {
        apply(false, false, false);
    }
    m_lastKind = kind;
}

void TerminalModel::writeDefaultsSoft()
{
    if (!m_helper)
        return;
    const auto hold = holdOf(getModelInfo());
    writeStaticOutputDefaults(false);
    writePulseOutputDefaults(false, true);
    writeInputSignalDefaults(false);
    writeInputDefaults(false);
    setTestOutputState(false);
    if (m_helper->isClassicFamily() && m_helper->designation().hasComBoardKind4() &&
        m_helper->configuration().isObjectIndex7To13(m_terminal)) {
        writeDefaultValue(m_terminal + ".Designation.0", "STRING", CString(), CString(), false, CString());
        writeDefaultValue(m_terminal + ".ConnectionDiagram.0", "STRING", CString(), CString(), false, CString());
    }
}

// --- the default writers

// The P/Q/R outputs that two terminals share: SOT03 (and POP03) and SOT08
// stay with the other terminal while that one uses them.
bool TerminalModel::skipsSharedOutput(const CString& object, bool pulse) const
{
    const CString kind = ownKind();
    const auto usedElsewhere = [this](const char* terminal, const char* keyword) {
        return m_terminal == terminal && !isEmptyOrCommon(getTerminalKind(keyword));
    };
    if (m_helper->isFamilyPQR()) {
        if (object == (pulse ? "POP03" : "SOT03") && isEmptyOrCommon(kind) &&
            (usedElsewhere("TRM24", "T1-12") || usedElsewhere("TRM33", "T1-4")))
            return true;
        return !pulse && object == "SOT08" && (kind.IsEmpty() || kind == "IN") &&
               (usedElsewhere("TRM22", "T1-11") || usedElsewhere("TRM32", "T1-2"));
    }
    if (pulse || object != "SOT08")
        return false;
    const int board = m_helper->parameters().getExtensionBoard();
    return (m_terminal == "TRM32" && board == 8) || (m_terminal == "TRM22" && board != 8);
}

void TerminalModel::writeStaticOutputDefaults(bool enabled)
{
    writeStaticOutputDefaultsOf(m_staticOutput, enabled);
}

void TerminalModel::writeStaticOutputDefaultsOf(const CString& output, bool enabled)
{
    if (!m_helper || output.IsEmpty() || skipsSharedOutput(output, false))
        return;
    setObjectsState(output, enabled);
    writeDefaultValue(output + ".ControlSignal.0", "A_REFERENCE", getOutputSignals(), kNotUsed, enabled, CString());
    writeDefaultValue(output + ".SignalPolarity.0", "NUM", "0", "0", enabled, CString());
}

void TerminalModel::writePulseOutputDefaults(bool enabled, bool keepLogicalName)
{
    if (!m_helper || m_pulseOutput.IsEmpty() || skipsSharedOutput(m_pulseOutput, true))
        return;
    const CString contact = getContactQuantity();
    const bool on = enabled && (!m_transmittingContact || !contact.IsEmpty());
    const CString p = m_pulseOutput + ".";
    const auto write = [&](const char* path, const char* kind, const CString& onValue, const CString& offValue) {
        writeDefaultValue(p + path, kind, onValue, offValue, on, CString());
    };
    write("Threshold.0", "NUM", "0", "0");
    if (m_pulse.energyDirection && m_pulse.energyDirection->getValue64() == 8)
        write("PulseConstant.0", "NUM", "65535", "65535");
    else
        write("PulseConstant.0", "NUM", "1", "65535");
    if (m_helper->isFamilyPQR())
        write("PulseConstantReal.0", "STRING", "1.000000", "0.000000");
    if (m_transmittingContact) {
        if (contact.GetLength() == 5 && on) {
            writeDefaultValue(p + "MeasuredQuantity1.0", "REFERENCE", contact, contact, false, CString());
            writeDefaultValue(p + "MeasuredQuantity2.0", "REFERENCE", contact, contact, false, CString());
        } else {
            write("MeasuredQuantity1.0", "A_REFERENCE", contact, CString());
        }
        write("PulseUnit.0", "STRING", m_helper->activation().getUnitText(contact), CString());
    } else {
        write("MeasuredQuantity1.0", "A_REFERENCE", getMeasuredText(), CString());
    }
    if (m_helper->isClassicFamily()) {
        write("MeasuredQuantity2.0", "A_REFERENCE", getMeasuredText(), CString());
        write("MeasuredQuantity3.0", "REFERENCE", CString(), CString());
    } else {
        write("MeasuredQuantity2.0", "REFERENCE", CString(), CString());
    }
    write("ChannelOperation.0", "NUM", "0", "0");
    write("PortConfiguration.0", "NUM", "1", "0");
    write("EnergyDirectionIndication.0", "NUM", "1", "1");
    setObjectsState(m_pulseOutput, on);
    if (!m_transmittingContact)
        return;
    updatePulseValueString();
    if (m_logicalNameObject.IsEmpty())
        return;
    if (on && keepLogicalName) {
        setObjectsState(m_logicalNameObject, true);
        updateOutputLogicalName();
    } else {
        setObjectsState(m_logicalNameObject, false);
    }
}

void TerminalModel::writeInputDefaults(bool enabled)
{
    writeInputDefaultsOf(m_input, enabled, true);
}

void TerminalModel::releaseInput(const CString& name)
{
    writeInputDefaultsOf(name, false, false);
}

void TerminalModel::writeInputDefaultsOf(const CString& input, bool enabled, bool withSignal)
{
    if (!m_helper || input.IsEmpty())
        return;
    const CString p = input + ".";
    const bool own = input == m_input;
    const MorivaVisibleString* signal = own ? m_in.signal : timeParts::resolveText(getDescription(), p + "InputSignal.0");
    MorivaVisibleString* dynamicName = own ? m_in.dynamicName : timeParts::resolveText(getDescription(), p + "DynamicName.0");
    // The input's own signal becomes the model's; another input's is only
    // written.
    const auto writeSignal = [&](bool on) {
        const CString name = timeParts::text(signal);
        const CString object = timeParts::isObjectNameText(name) ? name : CString();
        if (own) {
            m_signal = object;
            bindSignal();
        }
        writeSignalDefaultsOf(object, dynamicName, on);
    };
    writeDefaultValue(p + "SignalPolarity.0", "NUM", "0", "0", enabled && !m_helper->isFamilyI(), CString());
    if (withSignal && !enabled && signal)
        writeSignal(false);
    writeDefaultValue(p + "InputSignal.0", "P_REFERENCE", getInputSignals(), kNotUsed, enabled, CString());
    writeDefaultValue(p + "ControlTableInput.0", "NUM", "0", "0", enabled, CString());
    writeDefaultValue(p + "DynamicName.0", "STRING", CString(), CString(), enabled, CString());
    if (m_helper->isClassicFamily())
        writeDefaultValue(p + "ActivationDelay.0", "NUM", "10", "10", enabled, CString());
    setObjectsState(input, enabled);
    if (withSignal && enabled && signal)
        writeSignal(true);
}

void TerminalModel::writeInputSignalDefaults(bool enabled)
{
    writeSignalDefaultsOf(m_signal, m_in.dynamicName, enabled);
}

void TerminalModel::writeSignalDefaultsOf(const CString& signal, MorivaVisibleString* dynamicName, bool enabled)
{
    if (!m_helper || !timeParts::isObjectNameText(signal))
        return;
    writeDefaultValue(signal + ".ControlTableInput.0", "NUM", "0", "0", enabled, CString());
    setObjectsState(signal, enabled);
    if ((m_helper->isFamilyI() || m_helper->isFamilyPQR()) && dynamicName)
        setText(dynamicName, m_helper->texts().getFrameText(signal));
}

void TerminalModel::setTestOutputState(bool enabled)
{
    if (!m_testOutput.IsEmpty())
        setObjectsState(m_testOutput, enabled);
}

// --- availability

bool TerminalModel::evaluateAvailable() const
{
    if (!m_helper || !Res2ndGenModel::evaluateAvailable())
        return false;
    const CString kind = ownKind();
    if (kind.IsEmpty() || kind.Find("AUX") >= 0)
        return false;
    if (isServiceTreeOnly() && !isPulseOutput(true) && !isEnergyDirectionOutput(true))
        return false;
    if (m_transmittingContact && getContactQuantity().IsEmpty())
        return false;
    if (m_helper->isClassicFamily() && m_helper->designation().hasComBoardKind4() &&
        m_helper->configuration().isObjectIndex7To13(m_terminal))
        return false;
    return !m_helper->isFamilyT() || m_helper->hasTou();
}

bool TerminalModel::isAvailable() const
{
    if (!evaluateAvailable())
        return false;
    const CString kind = ownKind();
    if (kind == "OUT") {
        const bool hasQuantity = !m_pulse.quantity1 || !text(m_pulse.quantity1).IsEmpty() ||
                                 !text(m_pulse.quantity2).IsEmpty();
        return (isOnMeter(m_pulseOutput) && hasQuantity) || isOnMeter(m_staticOutput) || isOnMeter(m_testOutput);
    }
    if (kind == "PUL")
        return isOnMeter(m_pulseOutput);
    if (kind == "SOT")
        return isOnMeter(m_staticOutput);
    if (kind == "IN")
        return isOnMeter(m_input);
    return true;
}

// --- the check

bool TerminalModel::checkInput() const
{
    const CString signal = text(m_in.signal);
    bool ok = isInputSignalUnique();
    if (m_helper->isFamilyPQR() && ok)
        ok = isOnMeter(signal);
    if (m_helper->isClassicFamily() && !listHolds(m_helper->objects().expandObjectList(getInputSignals()), signal))
        ok = false;
    return ok;
}

bool TerminalModel::checkPulseOutput() const
{
    const CString m = quantity();
    const bool quantityOk = !m.IsEmpty() && (isOnMeter(m) || isServiceTreeOnly());
    const double constant = getPulseConstant();
    if (!m_transmittingContact)
        return quantityOk && constant > 0 && constant <= static_cast<double>(computePulseConstant());
    // A register that processes differences has no upper bound.
    const std::int64_t processing =
        number(timeParts::isObjectNameText(m) ? timeParts::resolveNumber(getDescription(), m + ".Processing.0")
                                              : nullptr);
    const bool bounded = processing < 6 || processing > 15;
    bool ok = quantityOk && listHolds(m_helper->objects().expandObjectList(getContactQuantity()), m) &&
              (!bounded || constant <= computePulseConstantReal()) && constant > 0;
    ok = ok && m_pulseValueRange->isInRealRange(getPulseValue());
    if (m_helper->versions().isVersionH01Plus() && m_helper->activation().isTotalRatioOne())
        ok = ok && m_pulseConstantRange->isInRealRange(constant / 1000);
    return ok;
}

bool TerminalModel::checkEnergyDirectionOutput() const
{
    const CString m = quantity();
    if (!listHolds(m_helper->ratings().selectAllQuadrantObjects(getMeasuredText()), m) &&
        (m.IsEmpty() || !isServiceTreeOnly()))
        return false;
    if (!m_helper->hasUserConfiguration())
        return true;
    const double constant = getPulseConstant();
    bool ok = stringToDouble(text(m_pulse.constantReal)) > 0 && m_pulseValueRange->isInRealRange(getPulseValue()) &&
              constant > 0 && constant <= computePulseConstantReal();
    if (m_helper->versions().isVersionH01Plus() && m_helper->activation().isTotalRatioOne())
        ok = ok && m_pulseConstantRange->isInRealRange(constant / 1000);
    return ok;
}

bool TerminalModel::checkRules() const
{
    if (!m_helper)
        return true;
    if (ownKind() == "IN" && isAvailable())
        return checkInput();
    if (isPulseOutput())
        return !evaluateAvailable() || checkPulseOutput();
    if (isEnergyDirectionOutput())
        return checkEnergyDirectionOutput();
    if (isStaticOutput()) {
        const CString signal = text(m_controlSignal);
        return !signal.IsEmpty() && listHolds(m_helper->objects().expandObjectList(getOutputSignals()), signal);
    }
    return true;
}

void TerminalModel::applyCorrections()
{
    if (!m_helper || !getModelInfo())
        return;
    const auto hold = holdOf(getModelInfo());
    if (ownKind() == "IN" && isAvailable()) {
        if (m_helper->isClassicFamily() && m_in.activationDelay) {
            const bool keep = m_helper->designation().hasExtendedAlarms() && supportsActivationDelay() &&
                              m_in.activationDelay->getValue64() != 0;
            if (!keep && m_in.activationDelay->getValue64() != 10)
                m_in.activationDelay->setValue64(10);
        }
    } else if (isPulseOutput()) {
        if (evaluateAvailable()) {
            if (m_helper->isClassicFamily()) {
                if (m_pulse.numerator && m_pulse.constant &&
                    m_pulse.numerator->getValue64() != m_pulse.constant->getValue64())
                    m_pulse.numerator->setValue64(m_pulse.constant->getValue64());
                const std::int64_t denominator = m_helper->ratings().isMeasurementScalerOne() ? 1000 : 1;
                if (m_pulse.denominator && m_pulse.denominator->getValue64() != denominator)
                    m_pulse.denominator->setValue64(denominator);
                deriveClassicQuantities();
            }
            updateTypeOfSummation();
        }
    } else if (isEnergyDirectionOutput()) {
        if (!m_helper->hasUserConfiguration() && m_pulse.constant &&
            m_pulse.constant->getValue64() != computePulseConstant())
            m_pulse.constant->setValue64(computePulseConstant());
        updatePulseConstantReal();
    }
    if (m_helper->isFamilyT() && !m_helper->hasTou() && m_helper->versions().isVersionTx0())
        writeDefaultsSoft();
    if (m_helper->fields().getTariffDigit() == 2)
        setText(m_controlSignal, kNotUsed);
}
