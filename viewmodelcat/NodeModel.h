#pragma once
// One node of the parameter tree of a meter type and the base of every view
// model. A node is a subject (its views and linked nodes observe it) and an
// observer (of the parts it edits). Holding a node's notifications holds
// those of its whole subtree; a node is created held, and whoever shows the
// tree releases the root once its items are built.
#include <cstdint>

#include "base/AdvObserver.h"
#include "base/AdvSubject.h"
#include "platform/CString.h"

class Tracer;

// Title, help text, link specification and node key of a node.
class NodeRepresentation {
public:
    virtual ~NodeRepresentation() = default;

    CString title;
    CString helpText;
    CString linkSpec;
    // 0: none; the node then answers with its parent's key.
    std::uint32_t nodeKey = 0;
};

class NodeModel : public AdvSubject, public AdvObserver {
public:
    NodeModel();
    ~NodeModel() override = default;

    // The node first, then every child subtree.
    void holdNotifications() override;
    // Every child subtree first, then the node, which delivers what arrived
    // while it was held.
    void releaseNotifications() override;
    using AdvSubject::releaseNotifications;

    virtual int childCount() const { return 0; }
    virtual NodeModel* child(int /*index*/) const { return nullptr; }
    virtual NodeModel* parent() const { return m_parent; }
    virtual void setParent(NodeModel* node) { m_parent = node; }

    // The value as one text of "|"-joined fields, and back.
    virtual CString getValueString() const = 0;
    virtual void setValueString(const CString& text) = 0;
    // What the export to the production system writes for the node.
    virtual CString getExportText() const { return getValueString(); }

    virtual CString title() const { return m_representation.title; }
    virtual void setTitle(const CString& text) { m_representation.title = text; }
    virtual CString helpText() const { return m_representation.helpText; }
    void setHelpText(const CString& text) { m_representation.helpText = text; }
    virtual void setNodeKey(std::uint32_t key) { m_representation.nodeKey = key; }
    // The own key, else the nearest ancestor's; 0 when none has one.
    std::uint32_t getNodeKey() const;

    // The view-model layer's tracer.
    static Tracer* getTracer();

private:
    NodeModel* m_parent = nullptr;
    NodeRepresentation m_representation;
};
