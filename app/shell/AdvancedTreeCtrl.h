#pragma once
// The parameter tree's control: items carry NodeView pointers, Ctrl+click
// highlights several items, every selection change is reported to the
// parent (code kSelectionChanged), a right click opens the context menu,
// item texts are searched, and the expansion is recorded and restored.
#include <memory>
#include <string>
#include <vector>

#include "ui/Frame.h"
#include "ui/Tree.h"

class NodeModel;
class NodeView;

// A binary tree of expansion marks: `next` is the following item of a
// level, `down` the first child of an expanded item.
class CSimpleStateTree {
public:
    void clear();
    void appendNext();
    void appendDown();
    // The node's (the cursor's when null) next or down node: true and the
    // cursor moves there when it exists.
    bool moveNext();
    bool moveDown();
    bool hasDown() const;
    bool isEmpty() const { return !m_root; }

    struct Node {
        std::unique_ptr<Node> next;
        std::unique_ptr<Node> down;
        Node* up = nullptr; // the node this one hangs from
    };
    Node* cursor() const { return m_cursor; }
    void setCursor(Node* node) { m_cursor = node; }

private:
    void append(bool down);
    std::unique_ptr<Node> m_root;
    Node* m_cursor = nullptr;
};

// Builds the tree's context menu for the item hit by a right click (null:
// empty space).
class ContextMenuHandler {
public:
    explicit ContextMenuHandler(int menuId) : m_menuId(menuId) {}
    virtual ~ContextMenuHandler() = default;
    // The base shows the first popup of its template menu.
    virtual ui::Menu buildMenu(ui::TreeItem hitItem);
    int getMenuId() const { return m_menuId; }

private:
    int m_menuId;
};

class CAdvancedTreeCtrl : public ui::Tree {
public:
    static constexpr int kSelectionChanged = 1225;
    static constexpr int kNotFoundTextId = 15781;
    static constexpr int kDefaultMenuId = 15579;

    CAdvancedTreeCtrl();
    ~CAdvancedTreeCtrl() override;

    void createImageLists();
    void setContextMenuHandler(ContextMenuHandler* handler);
    ContextMenuHandler* getContextMenuHandler() const { return m_contextMenuHandler.get(); }
    void setContextMenuId(int id) { m_contextMenuId = id; }

    void selectItem(ui::TreeItem item) { select(item); }
    ui::TreeItem nextItem(ui::TreeItem item) const;
    void collapseBelow(ui::TreeItem item, bool keepSelection);
    bool findText(const std::string& utf8);
    void saveExpansion();
    // From the given state tree, or the own one when null.
    void restoreExpansion(CSimpleStateTree* from = nullptr);
    CSimpleStateTree& getStateTree() { return m_stateTree; }
    // The item alone has the highlight (none when null): a plain click ends
    // a Ctrl+click choice.
    void highlightOnly(ui::TreeItem item);

    NodeView* nodeViewOf(ui::TreeItem item) const;
    // The item that shows the model, its ancestors' items made on the way
    // down; null when the tree does not show it.
    ui::TreeItem itemOfModel(const NodeModel* model);
    // The text as the search compares it.
    static std::string lowered(std::string text);

    bool onMouse(const ui::MouseEvent& e) override;
    bool onReflect(const ui::Notification& n) override;
    void fillChildren(ui::TreeItem item) override;
    bool onCommand(int id, ui::CommandSource source) override;

private:
    void recordLevel(ui::TreeItem first);
    void restoreLevel(ui::TreeItem first, CSimpleStateTree& tree);
    void collapseDeep(ui::TreeItem item);
    void openContextMenu(ui::Point at);

    CSimpleStateTree m_stateTree;
    std::unique_ptr<ContextMenuHandler> m_contextMenuHandler;
    int m_contextMenuId = kDefaultMenuId;
    bool m_ctrlClick = false;
};
