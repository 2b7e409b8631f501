#pragma once
// "DEP": binds one attribute (or, when the element is no attribute, one
// part) on the left side; it goes into the converter's special list and
// takes part in the flag tests only.
#include "lpmconvertercat/strategies/NoValueStrategy.h"
#include "lpmconvertercat/strategies/SpecialElementAccStrat.h"

class DEPSpecStrat : public NoValueStrategy<SpecialElementAccStrat> {
public:
    DEPSpecStrat() : NoValueStrategy("lpmconvertercat\\depspecstrat") {}
    bool isActive() const override { return false; }
};
