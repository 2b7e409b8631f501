#pragma once
// Base of every visitor.

class VisitorBase {
public:
    virtual ~VisitorBase() = default;
    virtual int getVisitorKind() const { return 0; }
    // Runs a visitor that needs no document (an import or an export); 0 on
    // success. One that walks a document has nothing to run on its own.
    virtual int visit() { return -1; }
};
