#pragma once
// Base of the objects that accept visitors.
#include "base/VisitorBase.h"

class VisitorClient {
public:
    virtual ~VisitorClient() = default;
    // Accepting classes hand themselves to the visitor and return its result.
    virtual int accept(VisitorBase* /*visitor*/) { return 0; }
};
