#pragma once
// What a document window's tree and detail pane need of their document:
// the root model, the tree settings (a subject: "Show Tree Leaves" and
// whether the document is open) and the modified flag. The device document
// implements it; tests use a small one of their own.
#include <string>

#include "platform/CString.h"

class AdvSubject;
class DeviceDescription;
class NodeModel;
class ServiceTreeDocument;

class TreeDocument {
public:
    virtual ~TreeDocument() = default;

    virtual NodeModel* getRootModel() const = 0;
    // The subject of the tree settings; its observers hear every change.
    virtual AdvSubject* getTreeSettings() = 0;
    virtual bool isDocumentOpen() const = 0;
    virtual bool showTreeLeaves() const = 0;
    virtual void setModifiedFlag(bool modified) = 0;
    // After marking or unmarking a node for exchange (nothing by default).
    virtual void markSameGroup(bool /*marked*/) {}
    // A service document: its menus follow its tree mode and session.
    virtual ServiceTreeDocument* getServiceDocument() { return nullptr; }
    // What a document without a model tree shows its generic tree over:
    // its description, or else the name of its view-model source.
    virtual DeviceDescription* getDeviceDescription() const { return nullptr; }
    virtual CString getViewModelSourceName() const { return CString(); }
};

// What the panes ask of the frame that holds them (the child frame).
class TreeFrameHooks {
public:
    virtual ~TreeFrameHooks() = default;
    // Values were written: bring the tree's items up to date.
    virtual void updateTree() = 0;
    // A view asked for the node with this key.
    virtual void selectNodeByKey(int key) = 0;
    // The detail pane was rebuilt.
    virtual void updateNodeTools() {}
    // The full-text search of the frame's tree; true when found.
    virtual bool findText(const std::string& /*utf8*/) { return true; }
};
