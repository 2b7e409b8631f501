#pragma once
// Base of every visitor.

class VisitorBase {
public:
    virtual ~VisitorBase() = default;
    virtual int getVisitorKind() const { return 0; }
};
