#pragma once
// A left-side strategy that goes into a converter's special list instead of
// its left list: it takes part in the flag tests only.
#include "lpmconvertercat/strategies/ElementAccessStrategy.h"

class SpecialElementAccStrat : public ElementAccessStrategy {
public:
    virtual bool isActive() const = 0;
};
