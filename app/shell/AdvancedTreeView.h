#pragma once
// The left pane of a document window: the parameter tree. It mirrors the
// document's model tree as node views and tree items, shows the selected
// node in the detail view and follows the document's tree settings. A
// document without a model tree of its own gets a generic tree, built
// over its description and owned by the view.
#include <memory>

#include "app/printing/CPageInfo.h"
#include "app/printing/PrintPageHandler.h"

#include "app/shell/AdvancedTreeCtrl.h"
#include "base/AdvObserver.h"
#include "platform/CString.h"
#include "ui/Controls.h"

namespace ui {
class PrintPreview;
}

class CDetailView;
class NodeModel;
class NodeView;
class RootViewModel;
class TreeDocument;

class CAdvancedTreeView : public ui::Panel, public AdvObserver {
public:
    static constexpr int kTemplateId = 15574;
    static constexpr int kTreeId = 15595;
    static constexpr int kMarkCommand = 48044;
    static constexpr int kUnmarkCommand = 48053;
    static constexpr int kCheckGuiRulesCommand = 48081;
    static constexpr int kSwitchConfigurationCommand = 48091;
    static constexpr int kPrintCommand = 57607;
    static constexpr int kPrintDirectCommand = 57608;
    static constexpr int kPrintPreviewCommand = 57609;
    static constexpr int kPageSetupCommand = 48001;
    static constexpr const char* kGuiRulesNotOk = "GuiRules not OK!";
    static constexpr const char* kDefaultConfiguration = "B21";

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
    void showGenericTree();
    void synchronizeTree();
    void refreshTreeModels();
    void relayoutDetail();
    // Shows every second-generation node in turn and checks its inputs;
    // unless quiet, each failed check is reported. Answers 0.
    int checkAllGuiRules(bool quiet);
    // The root's configuration model is shown; its configuration view is
    // switched to B21 (the text variant: any configuration view to the
    // text); then the rules are checked quietly and the root shown again.
    void switchConfiguration();
    void switchConfiguration(const CString& configuration);

    CAdvancedTreeCtrl& getTreeCtrl() { return m_tree; }
    NodeView* getRootNodeView() const { return m_root.get(); }
    // Non-null exactly while the generic tree is shown.
    RootViewModel* getGenericRoot() const { return m_genericRoot.get(); }

    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    bool onNotify(const ui::Notification& n) override;
    // The commands this view serves as its frame's view (tree, marking).
    static bool isViewCommand(int id);
    bool onCommand(int id, ui::CommandSource source) override;
    void onUpdateCommand(int id, ui::CommandState& state);
    void onSize(int type, int cx, int cy) override;

    // The tree's print-out: through the print dialog, or into the preview.
    void printTree();
    void previewTree();
    void buildPrintPages();
    // The page-setup sheet over "PrintSetup"; stored on OK only.
    void editPageSetup();
    printing::PrintPageHandler& getPrintPages() { return m_printPages; }
    void onDestroy() override;

private:
    // The items, the root node view and the generic root go, in this order.
    void dropTree();
    void runConfigurationSwitch(const CString& configuration, bool anyConfigurationView);
    void insertRootItem();
    void syncNodeItems(NodeView& view);
    void selectionChanged();
    // Marks (or unmarks) the selected node's parts for the exchange with
    // the meter.
    void markSelected(bool mark);

    TreeDocument* m_document = nullptr;
    CAdvancedTreeCtrl m_tree;
    CDetailView* m_detailView = nullptr;
    std::unique_ptr<RootViewModel> m_genericRoot;
    std::unique_ptr<NodeView> m_root;
    printing::PrintPageHandler m_printPages;
    printing::CPageInfo m_pageSettings;
    ui::PrintPreview* m_preview = nullptr;
};
