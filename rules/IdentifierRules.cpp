#include "rules/IdentifierRules.h"

#include <ostream>

#include "base/Conversion.h"
#include "base/StreamReader.h"
#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "rules/PartValues.h"

// --- UpdateRule_IDDependency

UpdateRule_IDDependency::UpdateRule_IDDependency()
{
    registerSubjectPointer(&m_target);
    registerSubjectPointer(&m_sourceVisible);
    registerSubjectPointer(&m_sourceOctets);
    registerSubjectPointer(&m_mode);
}

RuleBase* UpdateRule_IDDependency::createInstance()
{
    return makeClone();
}

void UpdateRule_IDDependency::bind(DeviceDescriptionBase* description)
{
    std::vector<MorivaPart*> parts;
    if (resolveParts(description, kPartCount, parts))
        bindResolved(description, {parts[1], parts[2], parts[0]});
}

void UpdateRule_IDDependency::takePointers()
{
    m_sourceVisible = dynamic_cast<MorivaVisibleString*>(getPart(0));
    m_sourceOctets = dynamic_cast<MorivaOctetString*>(getPart(0));
    m_mode = dynamic_cast<MorivaEnum*>(getPart(1));
    m_target = dynamic_cast<MorivaOctetString*>(getPart(2));
}

bool UpdateRule_IDDependency::check()
{
    setValid(true);
    if (m_target == nullptr || m_mode == nullptr || (m_sourceVisible == nullptr && m_sourceOctets == nullptr))
        return isValid();
    const bool targetEmpty = m_target->getValue().empty();
    const bool sourceEmpty = partValue::bytesOf(m_sourceVisible, m_sourceOctets).empty();
    const bool zero = m_mode->getValue() == 0;
    setValid((zero && targetEmpty) || (!zero && !targetEmpty && !sourceEmpty));
    return isValid();
}

void UpdateRule_IDDependency::applyUpdate()
{
    if (m_target == nullptr || m_mode == nullptr || (m_sourceVisible == nullptr && m_sourceOctets == nullptr))
        return;
    CString source = partValue::textOf(m_sourceVisible, m_sourceOctets);
    source.TrimRight();
    const bool zero = m_mode->getValue() == 0;
    if (source.IsEmpty()) {
        setValid(zero && m_target->getValue().empty());
        return;
    }
    if (zero && !m_target->getValue().empty())
        m_target->setValue(ByteArray());
    else if (!zero && m_target->getValue().empty())
        m_target->setValue(partValue::bytesOf(m_sourceVisible, m_sourceOctets));
    setValid(true);
}

// --- UpdateRule_TInputs2

UpdateRule_TInputs2::UpdateRule_TInputs2()
{
    registerSubjectPointer(&m_switch);
    registerSubjectPointer(&m_octets);
    registerSubjectPointer(&m_visible);
}

RuleBase* UpdateRule_TInputs2::createInstance()
{
    UpdateRule_TInputs2* clone = makeClone();
    if (clone != nullptr)
        clone->m_defaultText = m_defaultText;
    return clone;
}

void UpdateRule_TInputs2::read(StreamReader& reader)
{
    readCommon(reader);
    m_defaultText = readKeyValue(reader);
}

void UpdateRule_TInputs2::writeKeys(std::ostream& out, int indent)
{
    writeQuotedKeyLine(out, indent, "DefaultText", m_defaultText);
}

void UpdateRule_TInputs2::takePointers()
{
    m_switch = dynamic_cast<MorivaEnum*>(getPart(0));
    m_octets = dynamic_cast<MorivaOctetString*>(getPart(1));
    m_visible = dynamic_cast<MorivaVisibleString*>(getPart(1));
}

bool UpdateRule_TInputs2::check()
{
    setValid(true);
    if (m_switch == nullptr || (m_octets == nullptr && m_visible == nullptr))
        return isValid();
    setValid(!(m_switch->getValue() == 1 && !partValue::bytesOf(m_visible, m_octets).empty()));
    return isValid();
}

void UpdateRule_TInputs2::applyUpdate()
{
    if (m_switch == nullptr || (m_octets == nullptr && m_visible == nullptr))
        return;
    const bool empty = partValue::bytesOf(m_visible, m_octets).empty();
    if (m_switch->getValue() == 0 && empty)
        partValue::setText(m_visible, m_octets, m_defaultText);
    else if (m_switch->getValue() == 1 && !empty)
        partValue::setText(m_visible, m_octets, CString());
}

// --- UpdateRule_TInputs1

UpdateRule_TInputs1::UpdateRule_TInputs1()
{
    registerSubjectPointer(&m_switch);
    registerSubjectPointer(&m_value);
}

void UpdateRule_TInputs1::takePointers()
{
    m_switch = dynamic_cast<MorivaEnum*>(getPart(0));
    m_value = dynamic_cast<MorivaNumValue*>(getPart(1));
}

bool UpdateRule_TInputs1::check()
{
    setValid(true);
    if (m_switch != nullptr && m_value != nullptr)
        setValid(!(m_switch->getValue() == 1 && (m_value->getValue64() & 0xFF) != 0));
    return isValid();
}

void UpdateRule_TInputs1::applyUpdate()
{
    if (m_switch != nullptr && m_value != nullptr && m_switch->getValue() == 1 && (m_value->getValue64() & 0xFF) != 0)
        m_value->setValue64(0);
}

// --- UpdateRule_SetEqual

UpdateRule_SetEqual::UpdateRule_SetEqual()
{
    registerSubjectPointer(&m_source);
    registerSubjectPointer(&m_target);
}

void UpdateRule_SetEqual::takePointers()
{
    m_source = getPart(0);
    m_target = getPart(1);
}

bool UpdateRule_SetEqual::compare(bool& equal) const
{
    if (m_source == nullptr || m_target == nullptr)
        return false;
    auto* octetsA = dynamic_cast<MorivaOctetString*>(m_source);
    auto* octetsB = dynamic_cast<MorivaOctetString*>(m_target);
    if (octetsA != nullptr && octetsB != nullptr) {
        equal = byteArrayToText(octetsA->getValue()) == byteArrayToText(octetsB->getValue());
        return true;
    }
    auto* visibleA = dynamic_cast<MorivaVisibleString*>(m_source);
    auto* visibleB = dynamic_cast<MorivaVisibleString*>(m_target);
    if (visibleA != nullptr && visibleB != nullptr) {
        equal = visibleA->getValue() == visibleB->getValue();
        return true;
    }
    auto* enumA = dynamic_cast<MorivaEnum*>(m_source);
    auto* enumB = dynamic_cast<MorivaEnum*>(m_target);
    if (enumA != nullptr && enumB != nullptr) {
        equal = enumA->getValue() == enumB->getValue();
        return true;
    }
    auto* numberA = dynamic_cast<MorivaNumValue*>(m_source);
    auto* numberB = dynamic_cast<MorivaNumValue*>(m_target);
    if (numberA != nullptr && numberB != nullptr) {
        equal = numberA->getValue64() == numberB->getValue64();
        return true;
    }
    return false;
}

bool UpdateRule_SetEqual::check()
{
    setValid(true);
    bool equal = true;
    if (compare(equal))
        setValid(equal);
    return isValid();
}

void UpdateRule_SetEqual::applyUpdate()
{
    bool equal = true;
    if (!compare(equal) || equal)
        return;
    if (auto* octets = dynamic_cast<MorivaOctetString*>(m_target))
        octets->setValue(dynamic_cast<MorivaOctetString*>(m_source)->getValue());
    else if (auto* visible = dynamic_cast<MorivaVisibleString*>(m_target))
        visible->setValue(dynamic_cast<MorivaVisibleString*>(m_source)->getValue());
    else if (auto* enumeration = dynamic_cast<MorivaEnum*>(m_target); enumeration != nullptr &&
                                                                     dynamic_cast<MorivaEnum*>(m_source) != nullptr)
        enumeration->setValue(dynamic_cast<MorivaEnum*>(m_source)->getValue());
    else if (auto* number = dynamic_cast<MorivaNumValue*>(m_target))
        number->setValue64(dynamic_cast<MorivaNumValue*>(m_source)->getValue64());
}

// --- UpdateRule_IDInc

UpdateRule_IDInc::UpdateRule_IDInc()
{
    registerSubjectPointer(&m_mode);
    registerSubjectPointer(&m_identifier);
}

RuleBase* UpdateRule_IDInc::createInstance()
{
    UpdateRule_IDInc* clone = makeClone();
    // All 32 bits: a default above 255 stays what the text says.
    if (clone != nullptr)
        clone->m_incDefault = m_incDefault;
    return clone;
}

void UpdateRule_IDInc::read(StreamReader& reader)
{
    readCommon(reader);
    m_incDefault = static_cast<DWORD>(stringToLong(readKeyValue(reader)));
}

void UpdateRule_IDInc::writeKeys(std::ostream& out, int indent)
{
    writeKeyLine(out, indent, "IncDefault", uint32ToString(m_incDefault));
}

void UpdateRule_IDInc::takePointers()
{
    m_mode = dynamic_cast<MorivaEnum*>(getPart(0));
    m_identifier = dynamic_cast<MorivaOctetString*>(getPart(1));
}

bool UpdateRule_IDInc::check()
{
    setValid(true);
    if (m_mode == nullptr || m_identifier == nullptr)
        return isValid();
    if (m_mode->getValue() == 0)
        setValid(byteArrayToText(m_identifier->getValue()) == uint32ToString(m_incDefault));
    else
        setValid(!m_identifier->getValue().empty());
    return isValid();
}

void UpdateRule_IDInc::applyUpdate()
{
    if (m_mode == nullptr || m_identifier == nullptr)
        return;
    const CString text = uint32ToString(m_incDefault);
    if (m_mode->getValue() == 0 ? byteArrayToText(m_identifier->getValue()) != text : m_identifier->getValue().empty())
        m_identifier->setValue(partValue::toBytes(text));
}

// --- UpdateRule_SetEmpty

UpdateRule_SetEmpty::UpdateRule_SetEmpty()
{
    registerSubjectPointer(&m_selector);
    registerSubjectPointer(&m_value);
}

RuleBase* UpdateRule_SetEmpty::createInstance()
{
    UpdateRule_SetEmpty* clone = makeClone();
    if (clone == nullptr)
        return nullptr;
    clone->m_rangeText = m_rangeText;
    clone->m_emptyAllowed = m_emptyAllowed;
    clone->m_ranges = ruleText::parseByteRanges(m_rangeText);
    if (clone->isObserver())
        clone->update();
    return clone;
}

void UpdateRule_SetEmpty::read(StreamReader& reader)
{
    readCommon(reader);
    m_rangeText = readKeyValue(reader);
    m_emptyAllowed = stringToInt(readKeyValue(reader)) != 0;
}

void UpdateRule_SetEmpty::writeKeys(std::ostream& out, int indent)
{
    writeQuotedKeyLine(out, indent, "Range", m_rangeText);
    writeKeyLine(out, indent, "EmptyAllowed", m_emptyAllowed ? "1" : "0");
}

void UpdateRule_SetEmpty::takePointers()
{
    m_selector = dynamic_cast<MorivaEnum*>(getPart(0));
    m_value = dynamic_cast<MorivaOctetString*>(getPart(1));
}

bool UpdateRule_SetEmpty::isListed() const
{
    for (const UINT8Range& range : m_ranges)
        if (range.contains(m_selector->getValue()))
            return true;
    return false;
}

bool UpdateRule_SetEmpty::check()
{
    setValid(true);
    if (m_selector == nullptr || m_value == nullptr)
        return isValid();
    const bool empty = m_value->getValue().empty();
    setValid(isListed() ? empty : (m_emptyAllowed || !empty));
    return isValid();
}

void UpdateRule_SetEmpty::applyUpdate()
{
    if (m_selector == nullptr || m_value == nullptr)
        return;
    if (isListed()) {
        if (!m_value->getValue().empty())
            m_value->setValue(ByteArray());
        setValid(true);
    } else {
        setValid(m_emptyAllowed || !m_value->getValue().empty());
    }
}
