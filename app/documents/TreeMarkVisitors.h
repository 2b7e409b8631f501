#pragma once
// Visitors over a whole tree on the GUI thread: extending field-parameter
// marks to whole converter groups, and evaluating every rule again.
#include "app/documents/AppVisitor.h"
#include "platform/CString.h"

class ServiceTreeMarkSameGroupVisitor : public AppVisitor {
public:
    ServiceTreeMarkSameGroupVisitor(const CString& softwareId, bool withFieldParam)
        : m_softwareId(softwareId), m_withFieldParam(withFieldParam)
    {
    }
    int visit(ApplicationObject* application, ApplicationInfo* info) override;

private:
    CString m_softwareId;
    bool m_withFieldParam;
};

class RecalculateRuleAndTreeVisitor : public AppVisitor {
public:
    int visit(ApplicationObject* application, ApplicationInfo* info) override;
};
