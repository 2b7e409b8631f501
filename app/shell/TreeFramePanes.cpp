#include "app/shell/TreeFramePanes.h"

#include "app/shell/AdvancedTreeView.h"
#include "app/shell/BaseDoc.h"
#include "app/shell/DetailView.h"
#include "app/shell/NodeView.h"
#include "app/shell/Quorla.h"
#include "app/shell/TreeDocument.h"
#include "viewmodelcat/framework/NodeModel.h"

TreeFramePanes::TreeFramePanes() = default;

TreeFramePanes::~TreeFramePanes()
{
    // The tree tells the detail view about its selection: it goes first.
    m_tree.reset();
    m_detail.reset();
}

ui::Window* TreeFramePanes::createTreePane(ui::Window* parent, BaseDoc* doc, ui::Size size)
{
    m_document = dynamic_cast<TreeDocument*>(doc);
    if (!m_document)
        return ChildFramePanes::createTreePane(parent, doc, size);
    m_tree = std::make_unique<CAdvancedTreeView>(m_document);
    if (!m_tree->create(parent, CAdvancedTreeView::kTemplateId, ui::Rect::fromSize(0, 0, size.cx, size.cy)))
        return nullptr;
    return m_tree.get();
}

ui::Window* TreeFramePanes::createDetailPane(ui::Window* parent, BaseDoc* doc, ui::Size size)
{
    if (!m_document || !m_tree)
        return ChildFramePanes::createDetailPane(parent, doc, size);
    m_detail = std::make_unique<CDetailView>(m_document);
    if (!m_detail->create(parent, CDetailView::kTemplateId, ui::Rect::fromSize(0, 0, size.cx, size.cy)))
        return nullptr;
    m_tree->setDetailView(m_detail.get());
    m_detail->initialUpdate();
    m_tree->initialUpdate();
    return m_detail.get();
}

void TreeFramePanes::commitPendingEdits()
{
    if (m_detail)
        m_detail->applyViewValues();
}

void TreeFramePanes::updateTree()
{
    if (m_tree)
        m_tree->updateTree();
}

bool TreeFramePanes::selectParentNode()
{
    if (!m_tree)
        return false;
    CAdvancedTreeCtrl& tree = m_tree->getTreeCtrl();
    ui::TreeItem selected = tree.getSelected();
    ui::TreeItem parent = selected ? tree.getParentItem(selected) : nullptr;
    if (!parent)
        return false;
    tree.selectItem(parent);
    return true;
}

std::shared_ptr<void> TreeFramePanes::saveTreeState()
{
    if (!m_tree)
        return nullptr;
    CAdvancedTreeCtrl& tree = m_tree->getTreeCtrl();
    tree.saveExpansion();
    // Not owning: the new window takes the state over while this one lives.
    return std::shared_ptr<void>(std::shared_ptr<void>(), &tree.getStateTree());
}

void TreeFramePanes::restoreTreeState(const std::shared_ptr<void>& state)
{
    if (m_tree && state)
        m_tree->getTreeCtrl().restoreExpansion(static_cast<CSimpleStateTree*>(state.get()));
}

bool TreeFramePanes::selectNodeByKey(int key)
{
    NodeModel* root = m_tree && key > 0 ? m_document->getRootModel() : nullptr;
    NodeModel* wanted = root ? root->findByKey(static_cast<std::uint32_t>(key)) : nullptr;
    if (!wanted)
        return false;
    CAdvancedTreeCtrl& tree = m_tree->getTreeCtrl();
    ui::TreeItem item = tree.itemOfModel(wanted);
    if (!item)
        return false;
    tree.ensureVisible(item);
    tree.selectItem(item);
    return true;
}

namespace {

constexpr int kHelpCommand = 57670;

bool isEditCommand(int id)
{
    return id == CDetailView::kEditCopy || id == CDetailView::kEditCut || id == CDetailView::kEditPaste;
}

} // namespace

bool TreeFramePanes::onViewCommand(int id)
{
    // The tree's own commands, whichever pane has the focus.
    if (m_tree && CAdvancedTreeView::isViewCommand(id))
        return m_tree->onCommand(id, ui::CommandSource::Menu);
    if (!m_detail)
        return false;
    if (isEditCommand(id))
        return m_detail->onCommand(id, ui::CommandSource::Menu);
    // Help on the node shown, when the user is in its views.
    if (id == kHelpCommand && m_detail->focusedWindow()) {
        m_detail->contextHelp();
        return true;
    }
    return false;
}

bool TreeFramePanes::onViewUpdateCommand(int id, ui::CommandState& state)
{
    if (m_tree && CAdvancedTreeView::isViewCommand(id)) {
        m_tree->onUpdateCommand(id, state);
        return true;
    }
    if (!m_detail || !isEditCommand(id))
        return false;
    m_detail->onUpdateCommand(id, state);
    return true;
}

bool TreeFramePanes::findText(const std::string& utf8)
{
    return m_tree ? m_tree->getTreeCtrl().findText(utf8) : true;
}

NodeModel* TreeFramePanes::getRootModel() const
{
    return m_document ? m_document->getRootModel() : nullptr;
}

NodeModel* TreeFramePanes::getSelectedModel() const
{
    return m_tree ? m_tree->getSelectedModel() : nullptr;
}

CAdvancedTreeView* findTreeView(const BaseDoc* document)
{
    MainApp* app = getMainApp();
    DocumentTemplate* docTemplate = app && document ? app->getDocTemplate() : nullptr;
    if (!docTemplate)
        return nullptr;
    for (CChildFrame* frame : docTemplate->getFrames(document))
        if (auto* panes = dynamic_cast<TreeFramePanes*>(frame->getPanes()); panes && panes->getTreeView())
            return panes->getTreeView();
    return nullptr;
}
