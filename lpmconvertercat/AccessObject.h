#pragma once
// "OBJECT": binds one whole object to a converter without moving a value.
#include "lpmconvertercat/NoValueStrategy.h"
#include "lpmconvertercat/SetGetStrategy.h"

class AccessObject : public NoValueStrategy<SetGetStrategy> {
public:
    AccessObject() : NoValueStrategy("lpmconvertercat\\accessobject") {}
};
