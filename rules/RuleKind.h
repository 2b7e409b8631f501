#pragma once
// What every concrete rule class shares: its creator for the factory, its
// class name and binding of a fixed number of references in order.
#include <vector>

#include "rules/Rule.h"

class DeviceDescriptionBase;
class MorivaPart;

template <class Self>
class RuleKind : public Rule {
public:
    // A new unbound rule with its parameters at their defaults.
    static Rule* create() { return new Self(); }

    const char* getClassName() const override { return Self::kClassName; }

    // Resolves the references the class needs; when one names nothing the
    // rule stays unbound.
    void bind(DeviceDescriptionBase* description) override
    {
        std::vector<MorivaPart*> parts;
        if (resolveParts(description, Self::kPartCount, parts))
            bindResolved(description, parts);
    }

protected:
    // A clone with the references and flags, or null without references.
    Self* makeClone(bool withUpdateFlag = true) const
    {
        if (getPartRefs().empty())
            return nullptr;
        auto* clone = new Self();
        copyCommonTo(*clone, withUpdateFlag);
        return clone;
    }
};
