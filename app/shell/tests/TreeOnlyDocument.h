#pragma once
// A document that only has a model tree, for the shell's windows over one:
// open, with its leaves shown, and never modified.
#include "app/shell/TreeDocument.h"
#include "base/AdvSubject.h"

class TreeOnlyDocument : public TreeDocument {
public:
    NodeModel* getRootModel() const override { return root; }
    AdvSubject* getTreeSettings() override { return &settings; }
    bool isDocumentOpen() const override { return true; }
    bool showTreeLeaves() const override { return true; }
    void setModifiedFlag(bool) override {}

    NodeModel* root = nullptr;
    AdvSubject settings;
};
