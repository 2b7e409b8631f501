#pragma once
// "PART": binds one part to a converter without moving a value, so that
// the flag operations, the phase hand-over and the collection reach it.
#include "lpmconvertercat/strategies/NoValueStrategy.h"
#include "lpmconvertercat/strategies/SetGetStrategy.h"

class AccessPart : public NoValueStrategy<SetGetStrategy> {
public:
    AccessPart() : NoValueStrategy("lpmconvertercat\\accesspart") {}
};
