#pragma once
// Makes one rule from its text in a rule model: finds the next class line,
// creates the class it names (ignoring case) and lets the rule read the rest.
// A class name without a creator is an error that names the class and its
// line; the rule model keeps it.
#include <cstdint>
#include <memory>

#include "base/StringKey.h"
#include "base/TByValueMap.h"
#include "meterinterfacecat/morivacat/RuleBase.h"

class Rule;

class RuleFactory : public RuleFactoryBase {
public:
    using Creator = Rule* (*)();
    static constexpr std::uint32_t kBucketCount = 1009;

    RuleFactory();
    ~RuleFactory() override = default;

    RuleBase* createRule(StreamReader& reader) override;
    bool isRegistered(const CString& className) const;

    // The factory that rule models use from now on.
    static void install();
    static std::unique_ptr<RuleFactoryBase> make();

private:
    struct Entry {
        Creator create;
    };
    void add(const char* className, Creator create);

    TByValueMap<StringKey, Entry> m_creators{kBucketCount};
};
