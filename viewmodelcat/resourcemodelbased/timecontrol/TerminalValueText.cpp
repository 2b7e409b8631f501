// The terminal's value text: kind "~" child "~" designation "|" connection
// diagram. The user texts are the last "~" field, written so that a "|" or
// "~" inside them never moves a field; kinds and children hold neither.
#include <cstdint>
#include <vector>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TerminalModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"

using timeParts::number;
using timeParts::setText;
using timeParts::text;

namespace {

// "%i" of a part: its low 32 bits, signed.
int low32(const MorivaNumValue* part)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(number(part)));
}

using valueText::fieldAt;

} // namespace

CString TerminalModel::getValueString() const
{
    const CString users = valueText::join({text(m_designation), text(m_connectionDiagram)});
    return getKindPart() + "~" + valueText::join({users}, '~');
}

CString TerminalModel::getKindPart() const
{
    const CString kind = ownKind();
    CString child;
    if (kind == "IN") {
        child.Format("%s|%i|%i", text(m_in.signal).GetString(), low32(m_in.polarity), low32(m_in.activationDelay) / 50);
    } else if (kind == "OUT" || kind == "PUL" || kind == "SOT") {
        child = getOutputChildText();
    } else if (kind == "GND" && m_helper && m_helper->isFamilyI() && m_groundNumber) {
        child = uint64ToString(static_cast<std::uint64_t>(m_groundNumber->getValue64()));
    }
    return kind + "~" + child;
}

CString TerminalModel::getOutputChildText() const
{
    // A contact of the configuration pair has no static output, yet it may
    // show the energy direction.
    if (!staticPartsBound() && !isPulseOutput() && !isEnergyDirectionOutput())
        return CString();
    CString child;
    if (isOnMeter(m_pulseOutput) && pulsePartsBound()) {
        if (isPulseOutput()) {
            if (m_transmittingContact)
                child.Format("%i~%s|%i|%s|%s|%i", 0, text(m_pulse.quantity1).GetString(), low32(m_pulse.constant),
                             text(m_pulse.constantReal).GetString(), text(m_pulse.value).GetString(),
                             getRelayPulseDuration());
            else
                child.Format("%i~%s|%i", 0, text(m_pulse.quantity1).GetString(), low32(m_pulse.constant));
        } else if (isEnergyDirectionOutput()) {
            child.Format("%i~%s|%i|%i|%s|%s", 2, text(m_pulse.quantity1).GetString(), low32(m_pulse.energyDirection),
                         low32(m_pulse.constant), text(m_pulse.constantReal).GetString(),
                         text(m_pulse.value).GetString());
        }
        return child;
    }
    if (isOnMeter(m_testOutput))
        return "3";
    child.Format("%i~%s|%i", 1, text(m_controlSignal).GetString(), low32(m_outputPolarity));
    return child;
}

void TerminalModel::applyValueString(const CString& text)
{
    if (!m_helper)
        return;
    const std::vector<CString> fields = valueText::split(text, '~');
    const CString kind = ownKind();
    if (fieldAt(fields, 0) != kind) {
        // The view shows the model's own value again.
        notify();
    } else if (kind == "OUT" || kind == "PUL" || kind == "SOT") {
        applyOutputChildText(text);
    } else if (kind == "IN") {
        applyInputChildText(text);
    } else if (kind == "GND" && m_groundNumber) {
        const std::vector<CString> given = splitSkippingEmpty(text, '~');
        if (given.size() >= 2 && given[0] == "GND")
            timeParts::setIfDifferent(m_groundNumber, stringToInt(given[1]));
    }
    const std::vector<CString> users = valueText::split(fields.empty() ? CString() : fields.back());
    timeParts::setIfDifferent(m_designation, fieldAt(users, 0));
    timeParts::setIfDifferent(m_connectionDiagram, fieldAt(users, 1));
    if (m_helper->isClassicFamily() && m_pulse.quantity1)
        deriveClassicQuantities();
    applyCorrections();
}

void TerminalModel::deriveClassicQuantities()
{
    const CString m = text(m_pulse.quantity1);
    if (m != "MQT11" && m != "MQT12") {
        timeParts::setIfDifferent(m_pulse.quantity2, m);
        timeParts::setIfDifferent(m_pulse.quantity3, CString());
        return;
    }
    const CString registerName = "ERT" + m.Mid(3, 2);
    timeParts::setIfDifferent(m_pulse.quantity2, m_helper->objects().getMeasuredQuantity2(registerName));
    timeParts::setIfDifferent(m_pulse.quantity3, m_helper->objects().getMeasuredQuantity3(registerName));
}

void TerminalModel::applyOutputChildText(const CString& text)
{
    if (!m_helper)
        return;
    const std::vector<CString> f = valueText::split(text, '~');
    const std::vector<CString> c = valueText::split(getValueString(), '~');
    // A new kind or child code only switches the objects.
    const bool changed = fieldAt(f, 0) != fieldAt(c, 0) || fieldAt(f, 1) != fieldAt(c, 1);
    const CString kind = fieldAt(f, 0);
    const CString code = fieldAt(f, 1);
    const bool outputKind = kind == "OUT" || kind == "PUL" || kind == "SOT";
    if (!pulsePartsBound() && !(outputKind && (staticPartsBound() || code == "0")))
        return;
    const std::vector<CString> g = valueText::split(fieldAt(f, 2));
    const auto constantOf = [](const CString& field, bool noZero) {
        const std::uint64_t value = stringToUInt64(field);
        return static_cast<std::int64_t>(value == 0 && noZero ? 1 : value);
    };
    if (code == "0") {
        writeStaticOutputDefaults(false);
        writeInputDefaults(false);
        writePulseOutputDefaults(true, true);
        setTestOutputState(false);
        if (!changed) {
            const CString m = fieldAt(g, 0);
            timeParts::setIfDifferent(m_pulse.quantity1, m);
            if (m_transmittingContact) {
                timeParts::setIfDifferent(m_pulse.constant, constantOf(fieldAt(g, 1), true));
                timeParts::setIfDifferent(m_pulse.constantReal, fieldAt(g, 2));
                timeParts::setIfDifferent(m_pulse.value, fieldAt(g, 3));
                timeParts::setIfDifferent(m_pulse.unit, m_helper->activation().getUnitText(m));
                updatePulseValueString();
                setQuantityRegisters(m);
            } else {
                timeParts::setIfDifferent(m_pulse.constant, constantOf(fieldAt(g, 1), false));
                updatePulseConstantReal();
                updateTypeOfSummation();
            }
        }
        // The relay pulse duration of the contact's text is the meter's.
        timeParts::setIfDifferent(m_pulse.portConfiguration, 1);
        updateOutputLogicalName();
    } else if (code == "1") {
        writeStaticOutputDefaults(true);
        writeInputDefaults(false);
        writePulseOutputDefaults(false, true);
        setTestOutputState(false);
        if (!changed) {
            timeParts::setIfDifferent(m_controlSignal, fieldAt(g, 0));
            timeParts::setIfDifferent(m_outputPolarity, stringToUInt16(fieldAt(g, 1)) & 0xFFFF);
        }
        timeParts::setIfDifferent(m_pulse.valueString, CString());
        setQuantityRegisters(CString());
    } else if (code == "2") {
        writeStaticOutputDefaults(false);
        writeInputDefaults(false);
        setTestOutputState(false);
        writePulseOutputDefaults(true, false);
        if (!changed) {
            timeParts::setIfDifferent(m_pulse.quantity1, fieldAt(g, 0));
            timeParts::setIfDifferent(m_pulse.energyDirection, constantOf(fieldAt(g, 1), false));
        }
        timeParts::setIfDifferent(m_pulse.valueString, CString());
        timeParts::setIfDifferent(m_pulse.portConfiguration, 8);
        if (m_transmittingContact) {
            timeParts::setIfDifferent(m_pulse.constant, constantOf(fieldAt(g, 2), true));
            timeParts::setIfDifferent(m_pulse.constantReal, fieldAt(g, 3));
            timeParts::setIfDifferent(m_pulse.value, fieldAt(g, 4));
            updatePulseValueString();
            setQuantityRegisters(fieldAt(g, 0));
        } else {
            timeParts::setIfDifferent(m_pulse.constant, computePulseConstant());
            setQuantityRegisters(CString());
        }
        updatePulseConstantReal();
    } else if (code == "3") {
        writeStaticOutputDefaults(false);
        writeInputDefaults(false);
        writePulseOutputDefaults(false, false);
        setTestOutputState(true);
    }
}

void TerminalModel::applyInputChildText(const CString& text)
{
    if (!m_helper)
        return;
    const std::vector<CString> f = valueText::split(text, '~');
    const std::vector<CString> g = valueText::split(fieldAt(f, 1));
    CString previous = timeParts::text(m_in.signal);
    writeStaticOutputDefaults(false);
    if (!m_helper->isClassicFamily())
        writeInputDefaults(true);
    writePulseOutputDefaults(false, true);
    timeParts::setIfDifferent(m_in.polarity, static_cast<std::int64_t>(stringToUInt64(fieldAt(g, 1))));
    const CString signal = fieldAt(g, 0);
    previous.Remove('$');
    if (previous.Left(3) == "SIS" && signal != m_signal && timeParts::isObjectNameText(previous)) {
        m_signal = previous;
        bindSignal();
        writeInputSignalDefaults(false);
    }
    // A signal that is no object name joins no reference.
    m_signal = timeParts::isObjectNameText(signal) ? signal : CString();
    bindSignal();
    writeInputSignalDefaults(true);
    timeParts::setIfDifferent(m_in.signal, signal);
    if (!m_signal.IsEmpty())
        m_helper->activation().setObjectsActive(m_signal);
    timeParts::setIfDifferent(m_in.activationDelay, static_cast<std::int64_t>(stringToInt(fieldAt(g, 2))) * 50);
}
