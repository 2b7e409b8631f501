#pragma once
// A check rule of the catalogue held as its text form only: the class line,
// the common keys and the keys of its class, read and written as the rule
// engine does. It lets the catalogue's rule file be written through the rule
// model and read back without the engine; it binds to nothing.
#include <iosfwd>
#include <memory>
#include <vector>

#include "meterinterfacecat/morivacat/RuleBase.h"
#include "platform/CString.h"

class StreamReader;

namespace modelcat {

class CatalogueRule : public RuleBase {
public:
    // How a class key's value is written.
    enum class Form { Number, Quoted, Bracketed };
    struct Key {
        CString name;
        Form form;
        CString value;
    };

    // The check-rule classes whose keys are known; null for other names.
    static std::unique_ptr<CatalogueRule> create(const CString& className);

    // Reads what follows the class name: number, common keys, class keys.
    void read(StreamReader& reader);

    bool checkPart(MorivaPart*) override { return true; }
    int getPartCount() const override { return 0; }
    MorivaPart* getPart(int) const override { return nullptr; }
    bool isEnabled() const override { return true; }
    void writeText(std::ostream& out, int indent) override;

    const CString& getClassName() const { return m_className; }
    const CString& getPartRefs() const { return m_partRefs; }
    bool isObserver() const { return m_observer; }
    const std::vector<Key>& getKeys() const { return m_keys; }

private:
    CString m_className;
    bool m_updateRule = false;
    bool m_observer = false;
    CString m_partRefs;
    std::vector<Key> m_keys;
};

// Skips to the next "class" token and reads a catalogue rule.
class CatalogueRuleFactory : public RuleFactoryBase {
public:
    RuleBase* createRule(StreamReader& reader) override;
    static std::unique_ptr<RuleFactoryBase> make();
};

} // namespace modelcat
