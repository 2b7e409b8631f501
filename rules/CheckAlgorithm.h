#pragma once
// The exchangeable tests and updates that rules driven by their keys
// delegate to. An algorithm works in a role, which names the keys it reads
// (by their prefix) and the list of the rule's parts it looks at.
#include <iosfwd>
#include <memory>
#include <vector>

#include "base/Conversion.h"
#include "platform/CString.h"

class AdvSubject;
class MainRuleState;
class MorivaPart;
class Rule;
class StreamReader;

enum AlgorithmRole { kRoleCondition = 0, kRoleCheck = 1, kRoleUpdate = 2 };

class CheckAlgorithm {
public:
    CheckAlgorithm() = default;
    CheckAlgorithm(const CheckAlgorithm&) = default;
    CheckAlgorithm& operator=(const CheckAlgorithm&) = delete;
    virtual ~CheckAlgorithm() = default;

    virtual bool evaluate(MainRuleState& /*state*/) { return true; }
    virtual bool evaluateForRule(Rule& /*rule*/) { return true; }
    virtual void readParameters(StreamReader& /*reader*/, int /*role*/) {}
    virtual void writeParameters(std::ostream& out, int indent) = 0;
    virtual void bind(Rule& /*rule*/, int /*role*/) {}
    // A copy for a rule's clone: parameters only, nothing bound.
    virtual std::unique_ptr<CheckAlgorithm> clone() const = 0;
    // The part went away: the algorithm lets go of it.
    virtual void forgetPart(const AdvSubject* /*part*/) {}

    // "Condition_", "Check_" or "Update_"; "Check_" for any other role.
    static CString getRolePrefix(int role);
    // The rule's parts that the role looks at: a conditional rule's
    // condition or update parts, else the rule's own.
    std::vector<MorivaPart*> getRolePartList(const Rule& rule) const;
    // In the check role the result becomes the rule's validity.
    bool recordResult(Rule& rule, bool result) const;
    static void writeIndent(std::ostream& out, int count);
    // n characters from sourcePos to destPos; the destination grows with
    // blanks, and positions past the source's end become blanks.
    static void copyChars(const CString& source, int sourcePos, CString& destination, int destPos, int n);
    static void copyBytes(const ByteArray& source, int sourcePos, ByteArray& destination, int destPos, int n);

    int getRole() const { return m_role; }
    void setRole(int role) { m_role = role; }
    const CString& getKeyPrefix() const { return m_keyPrefix; }
    void setKeyPrefix(const CString& prefix) { m_keyPrefix = prefix; }

private:
    int m_role = kRoleCheck;
    CString m_keyPrefix;
};
