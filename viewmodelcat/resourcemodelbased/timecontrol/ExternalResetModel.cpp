#include "viewmodelcat/resourcemodelbased/timecontrol/ExternalResetModel.h"

#include "base/Conversion.h"
#include "base/Hint.h"
#include "base/TextFormat.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"

// Three objects take precedence over three parts. In the object form the first object's name is
// the path prefix, so an object named X yields X.ResetKA.0, and only this form binds the
// terminals. With three parts and no two objects the default names stay empty.
ExternalResetModel::ExternalResetModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    const ModelInfo* info = getModelInfo();
    if (info && info->getObjectCount() == 3) {
        const CString name = info->getObject(0)->getName();
        m_defaultKA = info->getObject(1)->getName();
        m_defaultKB = info->getObject(2)->getName();
        DeviceDescriptionBase* description = info->getDeviceDescription();
        m_signalKA = timeParts::resolveText(description, name + ".ResetKA.0");
        m_signalKB = timeParts::resolveText(description, name + ".ResetKB.0");
        m_synchronisation = timeParts::resolveNumber(description, name + ".SynchronToMeasPeriod.0");
        m_terminalKA = timeParts::resolveText(description, name + ".InputTerminalKA.0");
        m_terminalKB = timeParts::resolveText(description, name + ".InputTerminalKB.0");
    } else if (info && info->getPartCount() == 3) {
        m_signalKA = dynamic_cast<MorivaVisibleString*>(info->getPart(0));
        m_signalKB = dynamic_cast<MorivaVisibleString*>(info->getPart(1));
        m_synchronisation = dynamic_cast<MorivaNumValue*>(info->getPart(2));
        if (info->getObjectCount() == 2) {
            m_defaultKA = info->getObject(0)->getName();
            m_defaultKB = info->getObject(1)->getName();
        }
    }
    watchMeterConfiguration(1);
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->isFamilyI())
        for (const char* path :
             {"SIT01.InputSignal.0", "SIT02.InputSignal.0", "SIT03.InputSignal.0", "SIT04.InputSignal.0"})
            watchElement(path, true);
}

ExternalResetModel::~ExternalResetModel() = default;

bool ExternalResetModel::usesDefaultInputs() const
{
    return timeParts::text(m_signalKA) == m_defaultKA && timeParts::text(m_signalKB) == m_defaultKB;
}

CString ExternalResetModel::getValueString() const
{
    const CString execution = int32ToString(static_cast<std::int32_t>(timeParts::number(m_synchronisation)));
    // applyValueString reads the fields by position, so the order here is fixed. KA at its default
    // with KB elsewhere gives kind 1.
    return valueText::join(
        {usesDefaultInputs() ? "0" : "1", timeParts::text(m_signalKA), timeParts::text(m_signalKB), execution});
}

CString ExternalResetModel::printText() const
{
    const DD_Helper* helper = getDDHelper();
    CString text = getTitleText() + "\t";
    CString shownKA;
    CString shownKB;
    // When the rules fail, a line break takes the place of the kind and both names stay empty, but
    // the lines below are still added.
    if (checkRules()) {
        text += getResourceText(usesDefaultInputs() ? 14771 : 14772);
        if (helper) {
            shownKA = helper->texts().getFrameText(timeParts::text(m_signalKA));
            shownKB = helper->texts().getFrameText(timeParts::text(m_signalKB));
        }
    } else {
        text += "\n";
    }
    CString line;
    if (textFormat::format(line, getResourceText(14767), {shownKA}))
        text += line;
    if (textFormat::format(line, getResourceText(14768), {shownKB}))
        text += line;
    text += getResourceText(timeParts::number(m_synchronisation) == 0 ? 14769 : 14770);
    return text;
}

bool ExternalResetModel::isAvailable() const
{
    if (!isBound() || !evaluateAvailable())
        return false;
    const DD_Helper* helper = getDDHelper();
    const MorivaVisibleString* relevant = helper && helper->isFamilyI() ? m_terminalKA : m_signalKA;
    return timeParts::text(relevant) != kNoInput;
}

// Names beginning with SIS are resolved to the object the network gives for them; other names pass
// unchanged. Without a helper an SIS name yields an empty text.
CString ExternalResetModel::terminalFor(const CString& defaultName) const
{
    const DD_Helper* helper = getDDHelper();
    if (defaultName.Left(3) == "SIS")
        return helper ? helper->network().findInputSignalObject(defaultName) : CString();
    return defaultName;
}

void ExternalResetModel::writeDefaultValues(bool enabled)
{
    if (!isBound())
        return;
    const DD_Helper* helper = getDDHelper();
    if (enabled) {
        setTextDefault(m_signalKA, m_defaultKA, kNoInput, true);
        setTextDefault(m_signalKB, m_defaultKB, kNoInput, true);
        if (helper && helper->isFamilyI()) {
            timeParts::setText(m_terminalKA, terminalFor(m_defaultKA));
            timeParts::setText(m_terminalKB, terminalFor(m_defaultKB));
        }
        return;
    }
    m_signalKA->setValue(kNoInput);
    m_signalKB->setValue(kNoInput);
    m_synchronisation->setValue64(0);
    if (m_terminalKA) {
        m_terminalKA->setValue(kNoInput);
        timeParts::setText(m_terminalKB, kNoInput);
    }
}

bool ExternalResetModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return Res2ndGenModel::evaluateAvailable() && !(helper && helper->designation().isVariantLetterT());
}

bool ExternalResetModel::checkRules() const
{
    if (!isBound())
        return true;
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return false;
    const CString ka = m_signalKA->getValue();
    const CString kb = m_signalKB->getValue();
    // A KA of none passes whatever KB holds.
    if (ka == kNoInput)
        return true;
    // One default input is enough to demand both default objects. Two other sources need their own
    // objects and a ripple control receiver.
    if (ka == m_defaultKA || kb == m_defaultKB)
        return helper->objects().isObjectAvailable(m_defaultKA) && helper->objects().isObjectAvailable(m_defaultKB);
    return helper->objects().isObjectAvailable(ka) && helper->objects().isObjectAvailable(kb) && helper->hasRcr();
}

bool ExternalResetModel::checkDefaultInputs() const
{
    if (timeParts::text(m_signalKA) != m_defaultKA && timeParts::text(m_signalKB) != m_defaultKB)
        return true;
    const DD_Helper* helper = getDDHelper();
    return helper && helper->objects().isObjectAvailable(m_defaultKA) &&
           helper->objects().isObjectAvailable(m_defaultKB);
}

void ExternalResetModel::keepExecutionPossible()
{
    const DD_Helper* helper = getDDHelper();
    if (helper && !helper->designation().hasIntegrationPeriod())
        timeParts::setNumber(m_synchronisation, 0);
}

void ExternalResetModel::applyValueString(const CString& text)
{
    if (!isBound())
        return;
    const std::vector<CString> fields = valueText::split(text);
    const auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : CString(); };
    // Kind 0 ignores fields 1 and 2: "0|A|B|1" stores the two default names and hands on 1 as the
    // flag. Another first field, or a missing one, stores fields 1 and 2 as they come, empty where
    // the text is too short.
    if (field(0) == "0") {
        m_signalKA->setValue(m_defaultKA);
        m_signalKB->setValue(m_defaultKB);
    } else {
        m_signalKA->setValue(field(1));
        m_signalKB->setValue(field(2));
    }
    m_synchronisation->setValue64(stringToInt(field(3)));
    // Has to follow the write above, since it overrides a 1 from the text on a meter without an
    // integration period.
    keepExecutionPossible();
}

// Completes a half-filled pair. With an empty signal, a terminal of NTU01 is copied to the signal,
// while a terminal starting with SIT is replaced by its input signal, provided the text is an
// object name. A signal of NTU01 with an empty terminal sets the terminal to NTU01. Other pairs
// stay as they are.
void ExternalResetModel::syncTerminalAndSignal(MorivaVisibleString* terminal, MorivaVisibleString* signal)
{
    if (!terminal || !signal)
        return;
    const CString terminalText = terminal->getValue();
    if (signal->getValue().IsEmpty()) {
        if (terminalText.Left(3) != "SIT")
            signal->setValue(terminalText);
        else if (timeParts::isObjectNameText(terminalText))
            signal->setValue(timeParts::inputSignalOf(getModelInfo()->getDeviceDescription(), terminalText));
    } else if (signal->getValue() == kNoInput && terminalText.IsEmpty()) {
        terminal->setValue(kNoInput);
    }
}

void ExternalResetModel::onPrepare(bool flag)
{
    if (!isBound())
        return;
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->isFamilyI()) {
        if (!helper->hasDemand())
            m_synchronisation->setValue64(0);
        if (flag) {
            syncTerminalAndSignal(m_terminalKA, m_signalKA);
            syncTerminalAndSignal(m_terminalKB, m_signalKB);
        }
    }
    keepExecutionPossible();
}

void ExternalResetModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    Res2ndGenModel::updateWithHint(source, hint);
    const DD_Helper* helper = getDDHelper();
    if (!isBound() || !helper || !helper->isFamilyI())
        return;
    // isAvailable reads terminal KA itself, so the answer is taken before the terminals are
    // written. An empty signal leaves its terminal as it is.
    if (isAvailable()) {
        if (const CString ka = m_signalKA->getValue(); !ka.IsEmpty())
            timeParts::setText(m_terminalKA, helper->network().findInputSignalObject(ka));
        if (const CString kb = m_signalKB->getValue(); !kb.IsEmpty())
            timeParts::setText(m_terminalKB, helper->network().findInputSignalObject(kb));
    } else {
        timeParts::setText(m_terminalKA, kNoInput);
        timeParts::setText(m_terminalKB, kNoInput);
    }
}
