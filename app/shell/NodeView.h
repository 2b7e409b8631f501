#pragma once
// The tree side of one node of the parameter tree: mirrors one NodeModel as
// one item of the document's tree control, caches what the item shows and
// touches the item only when a cached value changes. The item's data is the
// node view.
//
// A node view makes its children when they are first needed, and their
// items when its own item opens (or a walk of the tree passes it): a node
// of tens of thousands of rows costs nothing until it is shown, and an
// update of the tree visits only what was made.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/printing/PrintNode.h"
#include "base/AdvObserver.h"
#include "base/AdvSubject.h"
#include "platform/CString.h"
#include "ui/Tree.h"

class NodeModel;
class TreeDocument;

// The one rule for a tree item's image, at insert and at every refresh:
// the root 8; otherwise a base (4 for a service model, 40 for a node with
// children or while leaves are hidden, else 20) plus the state and change
// offsets that the model's own image index carries.
int treeItemImage(const NodeModel& model, bool isRoot, bool showTreeLeaves);

class NodeView : public AdvObserver, public AdvSubject, public printing::PrintNode {
public:
    NodeView(NodeModel* model, TreeDocument* settings);
    ~NodeView() override;

    virtual std::uint16_t viewTypeCode() const;
    virtual NodeView* getParent() const { return m_parent; }
    virtual void setParent(NodeView* parent) { m_parent = parent; }
    virtual NodeView* findByKey(int key);

    NodeModel* getModel() const override { return m_model; }
    bool hasModel() const { return m_model != nullptr; }

    // The children as the model has them now (made when not made yet).
    void buildChildren();
    // The made children follow the model; a node view whose children are
    // not made yet makes them when they are asked for.
    void syncChildren();
    // Both make the children when they are not made yet.
    NodeView* childAt(int index) const override;
    int childCount() const override;
    // Whether it has children, without making them.
    bool hasChildren() const;
    bool childrenMade() const { return m_childrenMade; }
    void removeChild(NodeView* child);

    ui::TreeItem getTreeItem() const { return m_item; }
    // Its item in the tree, under the parent item after the given one (null:
    // last; the parent itself: first), without items of its children.
    void insertItem(ui::Tree& tree, ui::TreeItem parent, ui::TreeItem after);
    // Its item made apart from the tree, for the caller to place.
    ui::TreeItem makeItem(ui::Tree& tree);
    // The items of the children, with the children, when they are missing.
    void ensureChildItems();
    bool hasChildItems() const { return m_childItems; }
    // The items are gone (the tree was cleared): this subtree no longer
    // touches them.
    void forgetTreeItems();
    NodeView* nextVisible() const override;
    int depth() const override;

    void refreshFlags();
    void refreshItem();
    void refreshTree();
    bool childrenChanged() const { return m_childrenChanged; }
    void clearChildrenChanged() { m_childrenChanged = false; }

    CString treeLabel() const;
    CString printLabel() const override;

    void subjectGone(AdvSubject* subject) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

private:
    bool qualifiesForBuild(const NodeModel& child) const;
    bool qualifiesForSync(const NodeModel& child) const;
    CString labelStart() const;
    std::unique_ptr<NodeView> makeChild(NodeModel* model);
    void makeChildren();

    NodeModel* m_model = nullptr;
    ui::Tree* m_tree = nullptr;
    std::vector<std::unique_ptr<NodeView>> m_children;
    NodeView* m_parent = nullptr;
    TreeDocument* m_settings = nullptr;
    ui::TreeItem m_item = nullptr;
    bool m_ruleResult = true;
    bool m_childRuleResult = false;
    bool m_childrenChanged = false;
    int m_shownStateImage = 0;
    int m_shownImage = 0;
    int m_shownOverlay = 0;
    bool m_shownBold = false;
    CString m_label;
    bool m_fieldParam = false;
    bool m_labelDirty = true;
    bool m_visible = true;
    bool m_visibleInTree = true;
    bool m_readWrite = true;
    bool m_childrenMade = false;
    bool m_childItems = false;
    // The expand button shown while the children have no items.
    bool m_shownButton = false;
};
