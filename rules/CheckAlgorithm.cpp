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
