#pragma once
// What rule models need of the rule engine, which lives above this library:
// a rule that can make bound instances of itself and write its text form,
// and a factory that reads one rule from a token stream. The engine derives
// its rule and factory classes from these and installs its factory maker at
// start-up.
#include <iosfwd>
#include <memory>

#include "base/TByValueList.h"
#include "meterinterfacecat/morivacat/MorivaRule.h"
#include "platform/CString.h"

class DeviceDescriptionBase;
class StreamReader;

class RuleBase : public MorivaRule {
public:
    RuleBase() = default;
    ~RuleBase() override = default;

    // A new rule of the same kind for one description, owned by the caller;
    // null for kinds that make none.
    virtual RuleBase* createInstance() { return nullptr; }
    // Looks the rule's parts up in the description and observes them.
    virtual void bind(DeviceDescriptionBase* /*description*/) {}
    // "class", a blank, the class name, the number and the rule's fields.
    virtual void writeText(std::ostream& /*out*/, int /*indent*/) {}
    // One evaluation (the rule's check or update) for the observer that
    // asks, null for all; true when the rule holds.
    virtual bool evaluateForObserver(AdvObserver* /*observer*/) { return checkPart(nullptr); }
    // Hands the result of the evaluation on; nothing in the base.
    virtual void publish() {}
    // Clears the rule's error state; the base has none.
    virtual void resetError() {}
};

// The rules that a description owns.
using RuleList = TByValueList<RuleBase>;

class RuleFactoryBase {
public:
    using Maker = std::unique_ptr<RuleFactoryBase> (*)();

    RuleFactoryBase() = default;
    RuleFactoryBase(const RuleFactoryBase&) = delete;
    RuleFactoryBase& operator=(const RuleFactoryBase&) = delete;
    virtual ~RuleFactoryBase() = default;

    // Skips to the next "class" token and reads the rule named after it;
    // null at the end of the input or for an unknown class name.
    virtual RuleBase* createRule(StreamReader& reader) = 0;

    // Why the last createRule made no rule although the input had one (an
    // unknown class name and its line); empty when it made one or the input
    // just ended.
    const CString& getLastError() const { return m_lastError; }

    // The rule engine installs its factory; without one no rule is made.
    static void setMaker(Maker maker);
    static bool isMakerInstalled();
    static std::unique_ptr<RuleFactoryBase> make();

protected:
    void setLastError(const CString& text) { m_lastError = text; }

private:
    CString m_lastError;
};
