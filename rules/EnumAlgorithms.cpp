#include "rules/EnumAlgorithms.h"

#include <ostream>

#include "base/StreamReader.h"
#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"

// --- Check_Enum

Check_Enum::Check_Enum(const Check_Enum& other)
    : CheckAlgorithm(other), m_rangeText(other.m_rangeText), m_partIndex(other.m_partIndex),
      m_keySuffix(other.m_keySuffix)
{
}

void Check_Enum::readParameters(StreamReader& reader, int role)
{
    setRole(role);
    if (reader.checkToken(getKey()))
        m_rangeText = reader.getToken();
    else
        reader.ungetToken();
}

void Check_Enum::writeParameters(std::ostream& out, int indent)
{
    if (m_rangeText.IsEmpty())
        return;
    writeIndent(out, indent + 1);
    out << getKey().GetString() << " \"" << m_rangeText.GetString() << "\" \n";
}

void Check_Enum::bind(Rule& rule, int role)
{
    setRole(role);
    const std::vector<MorivaPart*> parts = getRolePartList(rule);
    if (m_partIndex < parts.size()) {
        m_part = dynamic_cast<MorivaEnum*>(parts[m_partIndex]);
    } else {
        m_part = nullptr;
        CString detail;
        detail.Format("%s: part %u of %u", getKey().GetString(), static_cast<unsigned>(m_partIndex),
                      static_cast<unsigned>(parts.size()));
        rule.setError(Rule::kPartIndexError, SEVERITY_ERROR, detail);
    }
    parseRanges();
}

void Check_Enum::forgetPart(const AdvSubject* part)
{
    if (m_part != nullptr && static_cast<const AdvSubject*>(m_part) == part)
        m_part = nullptr;
}

bool Check_Enum::evaluateForRule(Rule& rule)
{
    if (m_ranges.empty() || m_part == nullptr)
        return true;
    const BYTE v = m_part->getValue();
    for (const UINT8Range& range : m_ranges)
        if (range.contains(v))
            return recordResult(rule, true);
    return recordResult(rule, false);
}

// --- Check_TwoEnums

Check_TwoEnums::Check_TwoEnums() : m_first(std::make_unique<Check_Enum>()), m_second(std::make_unique<Check_Enum>())
{
    m_first->setKeySuffix("Range1");
    m_second->setKeySuffix("Range2");
}

Check_TwoEnums::Check_TwoEnums(const Check_TwoEnums& other)
    : CheckAlgorithm(other), m_first(std::make_unique<Check_Enum>(*other.m_first)),
      m_second(std::make_unique<Check_Enum>(*other.m_second)), m_linkText(other.m_linkText)
{
}

void Check_TwoEnums::readParameters(StreamReader& reader, int role)
{
    setRole(role);
    m_first->readParameters(reader, role == kRoleUpdate ? kRoleCheck : role);
    m_second->readParameters(reader, role);
    reader.getToken();
    m_linkText = reader.getToken();
}

void Check_TwoEnums::writeParameters(std::ostream& out, int indent)
{
    m_first->writeParameters(out, indent);
    m_second->writeParameters(out, indent);
    writeIndent(out, indent + 1);
    out << "Link \"" << m_linkText.GetString() << "\" \n";
}

void Check_TwoEnums::bind(Rule& rule, int role)
{
    setRole(role);
    m_first->setPartIndex(0);
    m_first->bind(rule, role == kRoleUpdate ? kRoleCheck : role);
    m_second->setPartIndex(role == kRoleUpdate ? 0 : 1);
    m_second->bind(rule, role);
    parseLinks();
}

void Check_TwoEnums::forgetPart(const AdvSubject* part)
{
    m_first->forgetPart(part);
    m_second->forgetPart(part);
}

bool Check_TwoEnums::evaluateForRule(Rule& rule)
{
    const auto& ranges1 = m_first->getRanges();
    const auto& ranges2 = m_second->getRanges();
    if (ranges1.empty() || ranges2.empty() || m_links.empty() || m_first->getPart() == nullptr ||
        m_second->getPart() == nullptr)
        return true;
    const BYTE a = m_first->getPart()->getValue();
    const BYTE b = m_second->getPart()->getValue();
    for (const RangesLink& link : m_links) {
        if (link.getFirst() >= ranges1.size() || link.getSecond() >= ranges2.size())
            return true;
        if (ranges1[link.getFirst()].contains(a) && ranges2[link.getSecond()].contains(b))
            return recordResult(rule, true);
    }
    return recordResult(rule, false);
}
