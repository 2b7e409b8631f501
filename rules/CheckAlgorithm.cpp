#include "rules/CheckAlgorithm.h"

#include <ostream>

#include "rules/ConditionalRules.h"

CString CheckAlgorithm::getRolePrefix(int role)
{
    switch (role) {
    case kRoleCondition:
        return "Condition_";
    case kRoleUpdate:
        return "Update_";
    default:
        return "Check_";
    }
}

std::vector<MorivaPart*> CheckAlgorithm::getRolePartList(const Rule& rule) const
{
    std::vector<MorivaPart*> parts;
    const auto* conditional = dynamic_cast<const ConditionalUpdateRule*>(&rule);
    if (conditional != nullptr && m_role == kRoleCondition) {
        for (int i = 0; i < conditional->getConditionPartCount(); ++i)
            parts.push_back(conditional->getConditionPart(i));
    } else if (conditional != nullptr && m_role == kRoleUpdate) {
        for (int i = 0; i < conditional->getUpdatePartCount(); ++i)
            parts.push_back(conditional->getUpdatePart(i));
    } else {
        for (int i = 0; i < rule.getPartCount(); ++i)
            parts.push_back(rule.getPart(i));
    }
    return parts;
}

bool CheckAlgorithm::recordResult(Rule& rule, bool result) const
{
    if (m_role == kRoleCheck)
        rule.setValid(result);
    return result;
}

void CheckAlgorithm::writeIndent(std::ostream& out, int count)
{
    Rule::writeIndent(out, count);
}

namespace {
template <class Text, class Unit>
void copyUnits(const Text& source, int sourcePos, Text& destination, int destPos, int n, Unit blank)
{
    for (int k = 0; k < n; ++k) {
        const long long i = static_cast<long long>(destPos) + k;
        const long long s = static_cast<long long>(sourcePos) + k;
        if (i < 0 || s < 0)
            continue;
        if (s < static_cast<long long>(source.size())) {
            if (i >= static_cast<long long>(destination.size()))
                destination.resize(static_cast<size_t>(i) + 1, blank);
            destination[static_cast<size_t>(i)] = source[static_cast<size_t>(s)];
        } else if (i < static_cast<long long>(destination.size())) {
            destination[static_cast<size_t>(i)] = blank;
        }
    }
}
} // namespace

void CheckAlgorithm::copyChars(const CString& source, int sourcePos, CString& destination, int destPos, int n)
{
    std::string target(destination.GetString(), static_cast<size_t>(destination.GetLength()));
    const std::string from(source.GetString(), static_cast<size_t>(source.GetLength()));
    copyUnits(from, sourcePos, target, destPos, n, ' ');
    destination = CString(target.c_str());
}

void CheckAlgorithm::copyBytes(const ByteArray& source, int sourcePos, ByteArray& destination, int destPos, int n)
{
    copyUnits(source, sourcePos, destination, destPos, n, static_cast<BYTE>(0x20));
}
