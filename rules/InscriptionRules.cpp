/*
 * Judges and repairs parts whose content depends on an enumeration: a clamp inscription, an output
 * time and a register unit. The part list is cast into typed pointers when a rule is bound; check
 * turns their values into the valid flag, and applyUpdate writes the dependent part when it
 * differs from what the enumeration asks for. A missing part or one of the wrong kind leaves a
 * null pointer, which makes check answer valid and applyUpdate do nothing. The unit rule has its
 * own bind, because the source it observes changes with its selector.
 */
#include "rules/InscriptionRules.h"

#include <ostream>

#include "base/Conversion.h"
#include "base/StreamReader.h"
#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "rules/PartValues.h"

// --- UpdateRule_HelpClampInscription

UpdateRule_HelpClampInscription::UpdateRule_HelpClampInscription()
{
    registerSubjectPointer(&m_selector);
    registerSubjectPointer(&m_inscription);
}

RuleBase* UpdateRule_HelpClampInscription::createInstance()
{
    // The default text comes from read, which the clone does not pass through here, so it is
    // handed over explicitly.
    UpdateRule_HelpClampInscription* clone = makeClone();
    if (clone != nullptr)
        clone->m_defValue = m_defValue;
    return clone;
}

void UpdateRule_HelpClampInscription::read(StreamReader& reader)
{
    readCommon(reader);
    m_defValue = readKeyValue(reader);
}

void UpdateRule_HelpClampInscription::writeKeys(std::ostream& out, int indent)
{
    writeQuotedKeyLine(out, indent, "DefValue", m_defValue);
}

void UpdateRule_HelpClampInscription::takePointers()
{
    m_selector = dynamic_cast<MorivaEnum*>(getPart(0));
    m_inscription = dynamic_cast<MorivaOctetString*>(getPart(1));
}

bool UpdateRule_HelpClampInscription::check()
{
    setValid(true);
    if (m_selector == nullptr || m_inscription == nullptr)
        return isValid();
    const bool empty = byteArrayToText(m_inscription->getValue()).IsEmpty();
    // With selector 0 any non-empty text is valid, not just the default; values other than 0 and 1
    // leave the verdict true.
    if (m_selector->getValue() == kAbsentValue)
        setValid(empty);
    else if (m_selector->getValue() == kPresentValue)
        setValid(!empty);
    return isValid();
}

void UpdateRule_HelpClampInscription::applyUpdate()
{
    if (m_selector == nullptr || m_inscription == nullptr)
        return;
    const CString text = byteArrayToText(m_inscription->getValue());
    // Stricter than check: a present inscription that differs from the default is replaced. Both
    // branches compare first, so a part that already fits is not set again.
    if (m_selector->getValue() == kPresentValue && text != m_defValue)
        m_inscription->setValue(partValue::toBytes(m_defValue));
    else if (m_selector->getValue() == kAbsentValue && !m_inscription->getValue().empty())
        m_inscription->setValue(ByteArray());
}

// --- UpdateRule_Timeoutput

UpdateRule_Timeoutput::UpdateRule_Timeoutput()
{
    registerSubjectPointer(&m_mode);
    registerSubjectPointer(&m_time);
}

void UpdateRule_Timeoutput::takePointers()
{
    m_mode = dynamic_cast<MorivaEnum*>(getPart(0));
    m_time = dynamic_cast<MorivaUInt16*>(getPart(1));
}

bool UpdateRule_Timeoutput::check()
{
    setValid(true);
    // Mode 5 with time 4000 is invalid, mode 4 with time 4000 is valid: other modes put no demand
    // on the time.
    if (m_mode != nullptr && m_time != nullptr)
        setValid(!(m_mode->getValue() == kForcedMode && m_time->getValue() != kForcedTime));
    return isValid();
}

void UpdateRule_Timeoutput::applyUpdate()
{
    if (m_mode != nullptr && m_time != nullptr && m_mode->getValue() == kForcedMode &&
        m_time->getValue() != kForcedTime)
        m_time->setValue(kForcedTime);
}

// --- UpdateRule_ERegUnit

UpdateRule_ERegUnit::UpdateRule_ERegUnit()
{
    for (MorivaEnum*& source : m_sources)
        registerSubjectPointer(&source);
    registerSubjectPointer(&m_target);
    registerSubjectPointer(&m_selector);
}

void UpdateRule_ERegUnit::bind(DeviceDescriptionBase* description)
{
    std::vector<MorivaPart*> parts;
    if (!resolveParts(description, kPartCount, parts))
        return;
    // In the resolved list, indices 0 to 5 are the sources, 6 is the target and 7 the selector.
    m_target = dynamic_cast<MorivaEnum*>(parts[kSourceCount]);
    m_selector = dynamic_cast<MorivaEnum*>(parts[kSourceCount + 1]);
    m_sourceCount = 0;
    for (int i = 0; i < kSourceCount; ++i) {
        m_sources[static_cast<size_t>(i)] = dynamic_cast<MorivaEnum*>(parts[static_cast<size_t>(i)]);
        if (m_sources[static_cast<size_t>(i)] != nullptr)
            ++m_sourceCount;
    }
    // The list is cut down before attachParts, so that at most one source is observed. Selector 2
    // keeps the third source; a selector of 6 or more keeps none.
    clearParts();
    addPart(parts[kSourceCount]);
    addPart(parts[kSourceCount + 1]);
    if (m_selector != nullptr && m_selector->getValue() < kSourceCount)
        addPart(parts[m_selector->getValue()]);
    m_lastSelector = m_selector != nullptr ? m_selector->getValue() : 0;
    attachParts(description, this);
    // The sources not observed can still be written into the part list.
    for (int i = 0; i < kSourceCount; ++i) {
        MorivaPart* source = parts[static_cast<size_t>(i)];
        bool listed = false;
        for (int k = 0; k < getPartCount(); ++k)
            listed = listed || getPart(k) == source;
        if (!listed)
            trackPart(m_sources[static_cast<size_t>(i)]);
    }
    // Comes last, when the pointers, the source count and the part list are complete.
    update();
}

// Afterwards isComplete is false, so check answers valid and applyUpdate writes nothing until the
// next bind.
void UpdateRule_ERegUnit::unbind(DeviceDescriptionBase* description)
{
    Rule::unbind(description);
    m_sources.fill(nullptr);
    m_sourceCount = 0;
    m_target = nullptr;
    m_selector = nullptr;
}

bool UpdateRule_ERegUnit::isComplete() const
{
    // The count dates from bind, while the loop looks at the pointers as they are now.
    if (m_sourceCount != kSourceCount || m_target == nullptr || m_selector == nullptr)
        return false;
    for (const MorivaEnum* source : m_sources)
        if (source == nullptr)
            return false;
    return true;
}

// Needs a complete rule, as the selector is read without a null test; applyUpdate makes sure of
// that first.
void UpdateRule_ERegUnit::buildPartList()
{
    const BYTE selector = m_selector->getValue();
    clearParts();
    addPart(m_target);
    addPart(m_selector);
    if (selector < kSourceCount)
        addPart(m_sources[selector]);
    m_lastSelector = selector;
}

bool UpdateRule_ERegUnit::check()
{
    setValid(true);
    if (!isComplete())
        return isValid();
    const BYTE selector = m_selector->getValue();
    // The fixed selector 6 is one past the last source index, so it has to be handled apart from
    // the array access. Larger values leave the verdict true.
    if (selector == kFixedSelector)
        setValid(m_target->getValue() == kFixedUnit);
    else if (selector < kSourceCount)
        setValid(m_target->getValue() == m_sources[selector]->getValue());
    return isValid();
}

void UpdateRule_ERegUnit::applyUpdate()
{
    if (!isComplete())
        return;
    const BYTE selector = m_selector->getValue();
    // A moved selector means another source counts now, so the list is rebuilt before the target
    // is written.
    if (selector != m_lastSelector)
        buildPartList();
    if (selector == kFixedSelector) {
        if (m_target->getValue() != kFixedUnit)
            m_target->setValue(kFixedUnit);
    } else if (selector < kSourceCount) {
        if (m_target->getValue() != m_sources[selector]->getValue())
            m_target->setValue(m_sources[selector]->getValue());
    }
}
