#pragma once
// "OBJECT": binds one whole object to a converter without moving a value.
#include "lpmconvertercat/strategies/NoValueStrategy.h"
#include "lpmconvertercat/strategies/SetGetStrategy.h"

class AccessObject : public NoValueStrategy<SetGetStrategy> {
public:
    AccessObject() : NoValueStrategy("lpmconvertercat\\accessobject") {}
};
