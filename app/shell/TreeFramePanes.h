#pragma once
// The panes of a document window over a tree document: the parameter tree
// on the left, the views of its selected node on the right. Over any other
// document the panes stay empty.
#include <memory>

#include "app/shell/ChildFrm.h"

class CAdvancedTreeView;
class CDetailView;
class TreeDocument;

class TreeFramePanes : public ChildFramePanes {
public:
    TreeFramePanes();
    ~TreeFramePanes() override;

    ui::Window* createTreePane(ui::Window* parent, BaseDoc* doc, ui::Size size) override;
    ui::Window* createDetailPane(ui::Window* parent, BaseDoc* doc, ui::Size size) override;
    void commitPendingEdits() override;
    void updateTree() override;
    bool selectParentNode() override;
    std::shared_ptr<void> saveTreeState() override;
    void restoreTreeState(const std::shared_ptr<void>& state) override;
    bool selectNodeByKey(int key) override;
    bool findText(const std::string& utf8) override;
    bool onViewCommand(int id) override;
    bool onViewUpdateCommand(int id, ui::CommandState& state) override;
    NodeModel* getRootModel() const override;
    NodeModel* getSelectedModel() const override;

    CAdvancedTreeView* getTreeView() const { return m_tree.get(); }
    CDetailView* getDetailView() const { return m_detail.get(); }

private:
    TreeDocument* m_document = nullptr;
    std::unique_ptr<CAdvancedTreeView> m_tree;
    std::unique_ptr<CDetailView> m_detail;
};

// The parameter tree of the document's first window that has one; null
// without a running program or such a window.
CAdvancedTreeView* findTreeView(const BaseDoc* document);
