#pragma once
// The window of a document: an MDI child split into the parameter tree on
// the left and the detail view on the right. It keeps its placement and the
// tree pane's width in the user's key and offers the commit of the values
// still being edited in the detail view.
#include <functional>
#include <memory>
#include <string>

#include "app/shell/TreeDocument.h"
#include "platform/CString.h"
#include "ui/Controls.h"
#include "ui/Frame.h"

class BaseDoc;
class ModelInfo;
class NodeModel;
class DocumentTemplate;

// The two panes of a child frame and what the frame asks of them. The tree
// view and the detail view fill this in; without them both panes are empty.
class ChildFramePanes {
public:
    virtual ~ChildFramePanes() = default;
    // The windows of the panes, made as children of the frame (the
    // splitter takes them in); owned here.
    virtual ui::Window* createTreePane(ui::Window* parent, BaseDoc* doc, ui::Size size);
    virtual ui::Window* createDetailPane(ui::Window* parent, BaseDoc* doc, ui::Size size);
    // The detail view writes back the values still being edited.
    virtual void commitPendingEdits() {}
    virtual void updateTree() {}
    // Selects the parent of the selected node; false when there is none.
    virtual bool selectParentNode() { return false; }
    // The tree's expansion state, handed to a further window of the document.
    virtual std::shared_ptr<void> saveTreeState() { return nullptr; }
    virtual void restoreTreeState(const std::shared_ptr<void>& /*state*/) {}
    // The node with this key selected in the tree; false when there is none.
    virtual bool selectNodeByKey(int /*key*/) { return false; }
    virtual bool findText(const std::string& /*utf8*/) { return true; }
    // The active view's commands (Edit, context help), before the
    // document's; false when the view does not take the command.
    virtual bool onViewCommand(int /*id*/) { return false; }
    virtual bool onViewUpdateCommand(int /*id*/, ui::CommandState& /*state*/) { return false; }
    // The tree's root and selected models; null without them.
    virtual NodeModel* getRootModel() const { return nullptr; }
    virtual NodeModel* getSelectedModel() const { return nullptr; }

private:
    std::unique_ptr<ui::Panel> m_tree;
    std::unique_ptr<ui::Panel> m_detail;
};

class BaseChildFrame : public ui::MdiChild {
public:
    // The full-text find of frames that are no document window.
    virtual bool findText(const CString& /*text*/) { return true; }
    void onActivate(bool active) override;
};

// Over a tree document the frame's panes are the tree and the detail view
// (unless a panes factory was set); the views reach them through the hooks.
class CChildFrame : public BaseChildFrame, public TreeFrameHooks {
public:
    static constexpr const char* kPlacementSection = "WindowPlacement\\ChildFrame";
    static constexpr int kDefaultSplit = 340;
    enum : int { kSplitterId = 59648 };

    using PanesFactory = std::function<std::unique_ptr<ChildFramePanes>()>;
    // The panes of every child frame made from now on (empty: empty panes).
    static void setPanesFactory(PanesFactory factory);

    CChildFrame(DocumentTemplate* docTemplate, BaseDoc* doc);
    ~CChildFrame() override;

    bool create(ui::MdiFrame* frame, const CString& caption);
    BaseDoc* getDocument() const { return m_doc; }
    ChildFramePanes* getPanes() const { return m_panes.get(); }
    ui::Splitter* getSplitter() const { return m_splitter.get(); }

    void commitPendingEdits();
    // The node explorer, when open, shows this window's selected node
    // (active) or nothing.
    void updateNodeTools(bool active);
    // After the detail pane was rebuilt: the window is the active one.
    void updateNodeTools() override { updateNodeTools(true); }
    void onActivate(bool active) override;
    void updateTree() override;
    void selectNodeByKey(int key) override;
    using BaseChildFrame::findText;
    bool findText(const std::string& utf8) override;
    // Writes the normal rectangle and the tree pane's width.
    void savePlacement();

    bool onCommand(int id, ui::CommandSource source) override;
    void onUpdateCommand(int id, ui::CommandState& state) override;
    bool onClose() override;

private:
    // The tree's node commands.
    void renameSelectedNode();
    void showSelectedNodeInfo();
    void showRuleResults();
    void showMaskStatus();
    // The parts of the selected node, null without a node or description.
    std::unique_ptr<ModelInfo> selectedParts() const;

    void createClient();
    void newWindow();
    // "&Close": the document with all its windows, after its question.
    void closeDocument();

    DocumentTemplate* m_template;
    BaseDoc* m_doc;
    std::unique_ptr<ui::Splitter> m_splitter;
    std::unique_ptr<ChildFramePanes> m_panes;
    bool m_placementSaved = false;
};
