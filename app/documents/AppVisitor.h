#pragma once
// The base of every visitor that walks a document's application object,
// the record each visit receives, and the visitor that writes the tool's
// version record into the tree before a description is stored.
#include "base/VisitorBase.h"
#include "platform/CString.h"

class ApplicationObject;
class DeviceDescription;
class RootViewModel;

class ApplicationInfo {
public:
    ApplicationInfo(DeviceDescription* description, RootViewModel* root)
        : m_description(description), m_rootViewModel(root)
    {
    }
    virtual ~ApplicationInfo() = default;

    DeviceDescription* getDeviceDescription() const { return m_description; }
    RootViewModel* getRootViewModel() const { return m_rootViewModel; }
    // The tree is one of the listed meter-model trees.
    bool isListedType() const;

private:
    DeviceDescription* m_description;
    RootViewModel* m_rootViewModel;
};

class AppVisitor : public VisitorBase {
public:
    ~AppVisitor() override = default;
    using VisitorBase::visit;
    // 0 on success, otherwise an error code.
    virtual int visit(ApplicationObject* application, ApplicationInfo* info) = 0;
    // Called first by every visit: a pre-release build marks the description
    // as a prototype.
    virtual void preVisit(ApplicationObject* application);
};

class LorneUpdateVisitor : public AppVisitor {
public:
    LorneUpdateVisitor(int kind, const CString& text) : m_kind(kind), m_text(text) {}
    int visit(ApplicationObject* application, ApplicationInfo* info) override;

private:
    int m_kind;
    CString m_text;
};
