#pragma once
// The left pane of a document window: the parameter tree. It mirrors the
// document's model tree as node views and tree items, shows the selected
// node in the detail view and follows the document's tree settings.
#include <memory>

#include "app/shell/AdvancedTreeCtrl.h"
#include "base/AdvObserver.h"
#include "ui/Controls.h"

class CDetailView;
class NodeModel;
class NodeView;
class TreeDocument;

class CAdvancedTreeView : public ui::Panel, public AdvObserver {
public:
    static constexpr int kTemplateId = 15574;
    static constexpr int kTreeId = 15595;
    static constexpr int kMarkCommand = 48044;
    static constexpr int kUnmarkCommand = 48053;

    explicit CAdvancedTreeView(TreeDocument* document);
    ~CAdvancedTreeView() override;

    bool create(ui::Window* parent, int id, const ui::Rect& rect);
    // The first update: builds the tree.
    void initialUpdate();

    virtual NodeModel* getSelectedModel() const;
    virtual NodeModel* showSelectionInParent();
    virtual NodeView* getSelectedNodeView() const;
    virtual void setDetailView(CDetailView* view) { m_detailView = view; }

    void updateTree();
    void showDocumentTree();
    void synchronizeTree();
    void refreshTreeModels();
    void relayoutDetail();

    CAdvancedTreeCtrl& getTreeCtrl() { return m_tree; }
    NodeView* getRootNodeView() const { return m_root.get(); }

    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    bool onNotify(const ui::Notification& n) override;
    // The commands this view serves as its frame's view (tree, marking).
    static bool isViewCommand(int id);
    bool onCommand(int id, ui::CommandSource source) override;
    void onUpdateCommand(int id, ui::CommandState& state);
    void onSize(int type, int cx, int cy) override;
    void onDestroy() override;

private:
    void insertNodeItems(ui::TreeItem parent, NodeView& view, ui::TreeItem after);
    void syncNodeItems(NodeView& view);
    int imageOf(const NodeView& view) const;
    void selectionChanged();
    // Marks (or unmarks) the selected node's parts for the exchange with
    // the meter.
    void markSelected(bool mark);

    TreeDocument* m_document = nullptr;
    CAdvancedTreeCtrl m_tree;
    CDetailView* m_detailView = nullptr;
    std::unique_ptr<NodeView> m_root;
};
