#include "rules/CheckRules.h"

#include <cstdlib>
#include <ostream>

#include "base/Conversion.h"
#include "base/StreamReader.h"
#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "rules/PartValues.h"

// --- RangeRule

RangeRule::RangeRule()
{
    registerSubjectPointer(&m_number);
    registerSubjectPointer(&m_octets);
    registerSubjectPointer(&m_visible);
}

RuleBase* RangeRule::createInstance()
{
    RangeRule* clone = makeClone(false);
    if (clone == nullptr)
        return nullptr;
    clone->m_rangeText = m_rangeText;
    clone->m_ranges = ruleText::parseRanges(m_rangeText);
    if (clone->isObserver())
        clone->update();
    return clone;
}

void RangeRule::read(StreamReader& reader)
{
    readCommon(reader);
    m_rangeText = readKeyValue(reader);
}

void RangeRule::writeKeys(std::ostream& out, int indent)
{
    writeQuotedKeyLine(out, indent, "Range", m_rangeText);
}

void RangeRule::takePointers()
{
    m_number = dynamic_cast<MorivaNumValue*>(getPart(0));
    m_octets = dynamic_cast<MorivaOctetString*>(getPart(0));
    m_visible = dynamic_cast<MorivaVisibleString*>(getPart(0));
}

bool RangeRule::check()
{
    setValid(true);
    if (m_ranges.empty())
        return isValid();
    double x = 0;
    if (m_number != nullptr)
        x = static_cast<double>(m_number->getValue64());
    else if (m_octets != nullptr || m_visible != nullptr)
        x = stringToDouble(partValue::textOf(m_visible, m_octets));
    else
        return isValid();
    setValid(false);
    for (const Range& range : m_ranges) {
        if (range.contains(x)) {
            setValid(true);
            break;
        }
    }
    return isValid();
}

// --- StringFormatRule

StringFormatRule::StringFormatRule()
{
    registerSubjectPointer(&m_templateVisible);
    registerSubjectPointer(&m_templateOctets);
    registerSubjectPointer(&m_valueVisible);
    registerSubjectPointer(&m_valueOctets);
}

RuleBase* StringFormatRule::createInstance()
{
    StringFormatRule* clone = makeClone(false);
    if (clone != nullptr)
        clone->m_emptyAllowed = m_emptyAllowed;
    return clone;
}

void StringFormatRule::read(StreamReader& reader)
{
    readCommon(reader);
    m_emptyAllowed = stringToInt(readKeyValue(reader)) != 0;
}

void StringFormatRule::writeKeys(std::ostream& out, int indent)
{
    writeKeyLine(out, indent, "EmptyAllowed", m_emptyAllowed ? "1" : "0");
}

void StringFormatRule::takePointers()
{
    m_templateVisible = dynamic_cast<MorivaVisibleString*>(getPart(0));
    m_templateOctets = dynamic_cast<MorivaOctetString*>(getPart(0));
    m_valueVisible = dynamic_cast<MorivaVisibleString*>(getPart(1));
    m_valueOctets = dynamic_cast<MorivaOctetString*>(getPart(1));
}

bool StringFormatRule::check()
{
    setValid(true);
    if ((m_templateVisible == nullptr && m_templateOctets == nullptr) ||
        (m_valueVisible == nullptr && m_valueOctets == nullptr))
        return isValid();
    const ByteArray a = partValue::bytesOf(m_templateVisible, m_templateOctets);
    const ByteArray b = partValue::bytesOf(m_valueVisible, m_valueOctets);
    if (a.size() != b.size()) {
        setValid(!a.empty() && b.empty() && m_emptyAllowed);
        return isValid();
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const bool fixed = (a[i] >= '0' && a[i] <= '9') || a[i] == ' ';
        if (fixed && a[i] != b[i]) {
            setValid(false);
            break;
        }
    }
    return isValid();
}

// --- MaxDifferenceRule

MaxDifferenceRule::MaxDifferenceRule()
{
    registerSubjectPointer(&m_number);
}

RuleBase* MaxDifferenceRule::createInstance()
{
    MaxDifferenceRule* clone = makeClone(false);
    if (clone != nullptr)
        clone->m_maxDifference = m_maxDifference;
    return clone;
}

void MaxDifferenceRule::read(StreamReader& reader)
{
    readCommon(reader);
    m_maxDifference = static_cast<DWORD>(std::llabs(static_cast<long long>(stringToInt(readKeyValue(reader)))));
}

void MaxDifferenceRule::writeKeys(std::ostream& out, int indent)
{
    writeKeyLine(out, indent, "MaxDifference", uint32ToString(m_maxDifference));
}

void MaxDifferenceRule::takePointers()
{
    m_number = dynamic_cast<MorivaNumValue*>(getPart(0));
}

bool MaxDifferenceRule::check()
{
    setValid(true);
    if (m_number == nullptr)
        return isValid();
    const std::int64_t v = m_number->getValue64();
    const unsigned high = static_cast<unsigned>((v >> 4) & 0xFF);
    const unsigned low = static_cast<unsigned>(v & 0x0F);
    const unsigned sum = (high + low) & 0xFF;
    const unsigned difference = high > sum ? high - sum : sum - high;
    setValid(difference <= m_maxDifference);
    return isValid();
}

// --- MinMaxSizeRule

MinMaxSizeRule::MinMaxSizeRule()
{
    registerSubjectPointer(&m_octets);
    registerSubjectPointer(&m_visible);
}

RuleBase* MinMaxSizeRule::createInstance()
{
    MinMaxSizeRule* clone = makeClone(false);
    if (clone != nullptr) {
        clone->m_minSize = m_minSize;
        clone->m_maxSize = m_maxSize;
        clone->m_emptyAllowed = m_emptyAllowed;
    }
    return clone;
}

void MinMaxSizeRule::read(StreamReader& reader)
{
    readCommon(reader);
    m_minSize = stringToInt(readKeyValue(reader));
    m_maxSize = stringToInt(readKeyValue(reader));
    m_emptyAllowed = stringToInt(readKeyValue(reader)) != 0;
}

void MinMaxSizeRule::writeKeys(std::ostream& out, int indent)
{
    writeKeyLine(out, indent, "MinSize", int32ToString(m_minSize));
    writeKeyLine(out, indent, "MaxSize", int32ToString(m_maxSize));
    writeKeyLine(out, indent, "EmptyAllowed", m_emptyAllowed ? "1" : "0");
}

void MinMaxSizeRule::takePointers()
{
    m_octets = dynamic_cast<MorivaOctetString*>(getPart(0));
    m_visible = dynamic_cast<MorivaVisibleString*>(getPart(0));
}

bool MinMaxSizeRule::check()
{
    setValid(true);
    if (m_octets == nullptr && m_visible == nullptr)
        return isValid();
    const auto n = static_cast<long long>(m_octets != nullptr ? m_octets->getValue().size()
                                                              : static_cast<size_t>(m_visible->getValue().GetLength()));
    setValid(m_minSize <= n && n <= m_maxSize);
    if (m_emptyAllowed && n == 0)
        setValid(true);
    return isValid();
}

// --- CharSetRule

CharSetRule::CharSetRule()
{
    registerSubjectPointer(&m_octets);
    registerSubjectPointer(&m_visible);
}

RuleBase* CharSetRule::createInstance()
{
    CharSetRule* clone = makeClone(false);
    if (clone != nullptr)
        clone->m_charSet = ruleText::parseCharSet(m_charSetText, clone->m_charSetText);
    return clone;
}

void CharSetRule::read(StreamReader& reader)
{
    readCommon(reader);
    m_charSetText = readKeyValue(reader);
}

void CharSetRule::writeKeys(std::ostream& out, int indent)
{
    writeKeyLine(out, indent, "CharSet", "(" + m_charSetText + ")");
}

void CharSetRule::takePointers()
{
    m_octets = dynamic_cast<MorivaOctetString*>(getPart(0));
    m_visible = dynamic_cast<MorivaVisibleString*>(getPart(0));
}

bool CharSetRule::check()
{
    setValid(true);
    if (m_octets == nullptr && m_visible == nullptr)
        return isValid();
    const CString value = partValue::textOf(m_visible, m_octets);
    for (int i = 0; i < value.GetLength(); ++i) {
        if (m_charSet.Find(value[i]) < 0) {
            setValid(false);
            break;
        }
    }
    return isValid();
}

// --- EnumDependenciesRule

EnumDependenciesRule::EnumDependenciesRule()
{
    registerSubjectPointer(&m_first);
    registerSubjectPointer(&m_second);
}

RuleBase* EnumDependenciesRule::createInstance()
{
    if (getPartRefs().size() < 2)
        return nullptr;
    EnumDependenciesRule* clone = makeClone(false);
    clone->m_range1Text = m_range1Text;
    clone->m_range2Text = m_range2Text;
    clone->m_linkText = m_linkText;
    clone->m_ranges1 = ruleText::parseByteRanges(m_range1Text);
    clone->m_ranges2 = ruleText::parseByteRanges(m_range2Text);
    clone->m_links = ruleText::parseLinks(m_linkText);
    return clone;
}

void EnumDependenciesRule::bind(DeviceDescriptionBase* description)
{
    std::vector<MorivaPart*> parts;
    if (!resolveParts(description, kPartCount, parts))
        return;
    for (MorivaPart* part : parts)
        if (dynamic_cast<MorivaEnum*>(part) == nullptr)
            return;
    bindResolved(description, parts);
}

void EnumDependenciesRule::read(StreamReader& reader)
{
    readCommon(reader);
    m_range1Text = readKeyValue(reader);
    m_range2Text = readKeyValue(reader);
    m_linkText = readKeyValue(reader);
}

void EnumDependenciesRule::writeKeys(std::ostream& out, int indent)
{
    writeQuotedKeyLine(out, indent, "Range1", m_range1Text);
    writeQuotedKeyLine(out, indent, "Range2", m_range2Text);
    writeQuotedKeyLine(out, indent, "Link", m_linkText);
}

void EnumDependenciesRule::takePointers()
{
    m_first = dynamic_cast<MorivaEnum*>(getPart(0));
    m_second = dynamic_cast<MorivaEnum*>(getPart(1));
}

bool EnumDependenciesRule::check()
{
    setValid(true);
    if (m_ranges1.empty() || m_ranges2.empty() || m_links.empty() || m_first == nullptr || m_second == nullptr)
        return isValid();
    const BYTE a = m_first->getValue();
    const BYTE b = m_second->getValue();
    setValid(false);
    for (const RangesLink& link : m_links) {
        if (link.getFirst() >= m_ranges1.size() || link.getSecond() >= m_ranges2.size())
            continue;
        if (m_ranges1[link.getFirst()].contains(a) && m_ranges2[link.getSecond()].contains(b)) {
            setValid(true);
            break;
        }
    }
    return isValid();
}
