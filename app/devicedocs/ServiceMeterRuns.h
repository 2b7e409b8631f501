#pragma once
// The meter runs the service document starts outside its service trees:
// reading the meter's association view into a new tree, and reading or
// writing such a tree, whose objects are the meter's own, attribute by
// attribute. Both run on the session worker.
#include "app/documents/ParametrisationVisitor.h"

class DocumentAccess;

// Builds the document's description from the objects of the meter's
// current association; the tree is made on the GUI thread after the run.
class AssociationViewRun : public ParametrisationVisitor {
public:
    explicit AssociationViewRun(DocumentAccess& document);
    void runSteps() override;
};

// Reads scope 1: the whole tree, 2: its marked attributes; writes the
// marked attributes.
class ServiceParameterRun : public ParametrisationVisitor {
public:
    ServiceParameterRun(DocumentAccess& document, int scope, bool read);
    void runSteps() override;

private:
    int m_scope;
    bool m_read;
};
