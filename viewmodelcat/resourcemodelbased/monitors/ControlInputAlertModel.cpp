#include "viewmodelcat/resourcemodelbased/monitors/ControlInputAlertModel.h"

#include <cctype>
#include <vector>

#include "base/Conversion.h"
#include "base/Hint.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"

namespace {

MorivaVisibleString* textPart(const ModelInfo& info, int i)
{
    return dynamic_cast<MorivaVisibleString*>(info.getPart(i));
}

void setIfDifferent(MorivaVisibleString* part, const CString& text)
{
    if (part && part->getValue() != text)
        part->setValue(text);
}

bool holdsHexByte(const CString& text)
{
    return text.GetLength() == 2 && isxdigit(static_cast<unsigned char>(text[0])) &&
           isxdigit(static_cast<unsigned char>(text[1]));
}

} // namespace

ControlInputAlertModel::ControlInputAlertModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    if (const ModelInfo* info = getModelInfo()) {
        for (int i = 0; i < info->getObjectCount(); ++i) {
            const MorivaObject* object = info->getObject(i);
            if (!object || object->getName().GetLength() <= 3)
                continue;
            const CString name = object->getName();
            if (name.Left(3) == "CIA")
                bindAlert(name);
            else if (name.Left(3) == "EVT")
                bindEvent(name);
        }
    }
    watchMeterConfiguration(1);
    getPrintShape().set(7, "0.5|0.25|0.25", true, CString());
    getPrintShape().labelColumnCount = 1;
}

ControlInputAlertModel::~ControlInputAlertModel() = default;

void ControlInputAlertModel::bindAlert(const CString& name)
{
    m_alertObject = name;
    ModelInfo info(getModelInfo()->getDeviceDescription());
    if (!info.setReferences(name + ".InputSignal.0!" + name + ".AlarmTextEventOccurs.0!" + name +
                                ".AlarmTextEventCeases.0",
                            false, false))
        return;
    m_inputSignal = textPart(info, 0);
    m_occurs = textPart(info, 1);
    m_ceases = textPart(info, 2);
}

void ControlInputAlertModel::bindEvent(const CString& name)
{
    ModelInfo info(getModelInfo()->getDeviceDescription());
    if (!info.setReferences(name + ".TriggersIfSet.0!" + name + ".TriggersIfCleared.0!", false, false))
        return;
    m_triggersIfSet = textPart(info, 0);
    m_triggersIfCleared = textPart(info, 1);
}

CString ControlInputAlertModel::inputSignal() const
{
    return m_inputSignal ? m_inputSignal->getValue() : CString();
}

bool ControlInputAlertModel::hasExtendedAlarms() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->designation().hasExtendedAlarms();
}

CString ControlInputAlertModel::paramsField(size_t index) const
{
    const std::vector<CString> fields = splitSkippingEmpty(getParams(), ',');
    return index < fields.size() ? fields[index] : CString();
}

CString ControlInputAlertModel::getSetEventNumber() const
{
    return paramsField(0);
}

CString ControlInputAlertModel::getClearedEventNumber() const
{
    return paramsField(1);
}

// --- value text

CString ControlInputAlertModel::getValueString() const
{
    return valueText::join({inputSignal(), m_occurs ? m_occurs->getValue() : CString(),
                            m_ceases ? m_ceases->getValue() : CString()});
}

void ControlInputAlertModel::applyValueString(const CString& text)
{
    const CString old = inputSignal();
    const std::vector<CString> fields = valueText::split(text);
    MorivaVisibleString* const parts[] = {m_inputSignal, m_occurs, m_ceases};
    // A shorter text keeps the later parts.
    for (size_t i = 0; i < std::size(parts) && i < fields.size(); ++i)
        setIfDifferent(parts[i], fields[i]);
    const CString chosen = inputSignal();
    if (m_inputSignal && chosen != old) {
        switchControlTableInput(chosen, old);
        if (old == kNotUsed || chosen == kNotUsed) {
            const bool set = old == kNotUsed;
            setTriggerBit(stringToInt(getSetEventNumber()), set, m_triggersIfSet);
            setTriggerBit(stringToInt(getClearedEventNumber()), set, m_triggersIfCleared);
        }
    }
    applyCorrections();
}

CString ControlInputAlertModel::withTriggerBit(const CString& list, int bit, bool set)
{
    const int bytes = list.GetLength() / 2;
    if (bit < 1 || bit > 8 * bytes)
        return list;
    const int at = 2 * ((bit - 1) / 8);
    const CString digits = list.Mid(at, 2);
    if (!holdsHexByte(digits))
        return list;
    const unsigned mask = 1u << ((bit - 1) % 8);
    unsigned value = static_cast<unsigned>(stringToUInt64("0x" + digits));
    value = set ? (value | mask) : (value & ~mask);
    return list.Left(at) + formatHexNumber(value & 0xFF, 1, false) + list.Mid(at + 2);
}

void ControlInputAlertModel::setTriggerBit(int bit, bool set, MorivaVisibleString* list)
{
    if (list)
        setIfDifferent(list, withTriggerBit(list->getValue(), bit, set));
}

void ControlInputAlertModel::switchControlTableInput(const CString& newSignal, const CString& oldSignal)
{
    writeDefaultValue(oldSignal + ".ControlTableInput.0", "NUM", "0", "0", false, CString());
    setObjectsState(oldSignal, false);
    writeDefaultValue(newSignal + ".ControlTableInput.0", "NUM", "0", "0", true, CString());
    setObjectsState(newSignal, true);
}

// --- defaults, availability, signals

void ControlInputAlertModel::writeDefaultValues(bool force)
{
    writeDefaultValue("InputSignal.0", "REFERENCE", kNotUsed, kNotUsed, force, CString());
    writeDefaultValue("AlarmTextEventOccurs.0", "STRING", CString(), CString(), force, CString());
    writeDefaultValue("AlarmTextEventCeases.0", "STRING", CString(), CString(), force, CString());
}

bool ControlInputAlertModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->objects().isObjectSupported(getResourceName());
}

bool ControlInputAlertModel::isInputSignalFree(const CString& signal) const
{
    if (!m_inputSignal)
        return true;
    const CString wanted = signal.IsEmpty() ? inputSignal() : signal;
    if (wanted == kNotUsed)
        return true;
    const DD_Helper* helper = getDDHelper();
    if (!helper || !getModelInfo())
        return true;
    for (const CString& name : splitSkippingEmpty(helper->objects().expandObjectList("CIA"), ',')) {
        if (name == m_alertObject)
            continue;
        ModelInfo other(getModelInfo()->getDeviceDescription());
        if (!other.setReferences(name + ".InputSignal.0", false, false))
            continue;
        if (const MorivaVisibleString* part = textPart(other, 0); part && part->getValue() == wanted)
            return false;
    }
    return true;
}

CString ControlInputAlertModel::getInputSignals() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !getModelInfo())
        return kNotUsed;
    std::vector<CString> signals;
    for (const CString& name : splitSkippingEmpty(helper->objects().expandObjectList("SIT,CTS", true), ',')) {
        ModelInfo input(getModelInfo()->getDeviceDescription());
        if (!input.setReferences(name + ".InputSignal.0", false, false))
            continue;
        const MorivaVisibleString* part = textPart(input, 0);
        // The signals of the first seven inputs are taken by the meter.
        if (part && stringToInt(part->getValue().Right(2)) > 7)
            signals.push_back(part->getValue());
    }
    CString list = valueText::join(signals, ',');
    if (list.Find(kNotUsed) < 0)
        list = signals.empty() ? CString(kNotUsed) : CString(kNotUsed) + "," + list;
    const CString controlSignals = helper->objects().expandObjectList("CTS", true);
    if (!controlSignals.IsEmpty())
        list += "," + controlSignals;
    return list;
}

// --- check and repairs

CString ControlInputAlertModel::checkedSignal() const
{
    const CString signal = inputSignal();
    return signal.IsEmpty() ? CString(kNotUsed) : signal;
}

bool ControlInputAlertModel::checkRules() const
{
    if (!m_inputSignal)
        return true;
    const CString signal = checkedSignal();
    if (signal == kNotUsed)
        return true;
    return isInputSignalFree(signal) && getInputSignals().Find(signal) >= 0;
}

void ControlInputAlertModel::applyCorrections()
{
    if (m_correcting || !m_inputSignal)
        return;
    m_correcting = true;
    setIfDifferent(m_inputSignal, checkedSignal());
    if (isAvailable() && !hasExtendedAlarms()) {
        setIfDifferent(m_occurs, CString());
        setIfDifferent(m_ceases, CString());
    }
    m_correcting = false;
}

void ControlInputAlertModel::onPrepare(bool /*flag*/)
{
    applyCorrections();
}

void ControlInputAlertModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    // During a meter run the change reaches the model when the run ends.
    if (modelRunHold::defer(this, source, hint))
        return;
    Res2ndGenModel::updateWithHint(source, hint);
    if (isPrepared() && hint && hint->getId() == HINT_VALUE_CHANGED)
        applyCorrections();
}

// --- texts

CString ControlInputAlertModel::printText() const
{
    const DD_Helper* helper = getDDHelper();
    const auto line = [](const CString& label, const CString& value, const CString& note) {
        CString text;
        text.Format("\t%s\t%s\t%s\n", label.GetString(), value.GetString(), note.GetString());
        return text;
    };
    const auto eventNumber = [this](const CString& number) {
        CString text;
        text.Format(getResourceText(kEventNumberTextId).GetString(), number.GetString());
        return text;
    };
    CString text = getTitleText() + "\n";
    text += line(getResourceText(kTriggerSourceTextId),
                 helper ? helper->texts().getFrameText(inputSignal()) : CString(), CString());
    if (hasExtendedAlarms()) {
        text += line(getResourceText(kOccursTextId), m_occurs ? m_occurs->getValue() : CString(),
                     eventNumber(getSetEventNumber()));
        text += line(getResourceText(kCeasesTextId), m_ceases ? m_ceases->getValue() : CString(),
                     eventNumber(getClearedEventNumber()));
    }
    return text;
}

CString ControlInputAlertModel::getOneLineText() const
{
    const DD_Helper* helper = getDDHelper();
    CString text;
    text.Format("%s = %s", getTitleText().GetString(),
                (helper ? helper->texts().getFrameText(inputSignal()) : CString()).GetString());
    return text;
}
