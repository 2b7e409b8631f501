#pragma once
// The abstract base of every rule. Parts and objects keep non-owning lists
// of rules and ask them whether a value is acceptable.
#include "base/AdvObserver.h"
#include "platform/CString.h"

class MorivaPart;

class MorivaRule : public AdvObserver {
public:
    MorivaRule() = default;
    ~MorivaRule() override = default;

    // Whether the rule accepts the part's current value; an object asks
    // with no part.
    virtual bool checkPart(MorivaPart* part) = 0;
    virtual CString getDescription() { return "abstract"; }
    virtual int getPartCount() const = 0;
    virtual MorivaPart* getPart(int index) const = 0;
    virtual bool isEnabled() const = 0;

    int getNumber() const { return m_number; }
    void setNumber(int number) { m_number = number; }

private:
    int m_number = 0;
};
