#include "app/shell/AdvancedTreeView.h"

#include <vector>

#include "app/shell/DetailView.h"
#include "app/shell/NodeView.h"
#include "app/shell/TreeContextMenus.h"
#include "app/shell/TreeDocument.h"
#include "base/AdvSubject.h"
#include "base/ResourceMgmt.h"
#include "platform/AtomicFile.h"
#include "platform/TextFile.h"
#include "viewmodelcat/framework/NodeLines.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/framework/Res2ndGenView.h"
#include "app/printing/PrintLook.h"
#include "app/printing/PrintSettings.h"
#include "app/printing/PrinterSetup.h"
#include "app/printing/TreePrintOut.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "ui/PageCanvas.h"
#include "ui/PrintPreview.h"
#include "views/dialogs/SaveCursor.h"
#include "views/factory/ViewFactory.h"

namespace {

constexpr int kCollapseBelowCommand = 48026;
constexpr int kExpandAllCommand = 48033;
constexpr int kCollapseAllCommand = 48034;
constexpr int kContextMenuId = 15727;
constexpr int kServiceContextMenuId = 15739;

void computeFlags(NodeModel* root)
{
    bool fieldParam = false;
    root->computeCachedFlags(fieldParam, true, true, true, true);
}

// The view class that the factory gives the configuration model's own view.
constexpr const char* kConfigurationViewClass = "ConfigurationView";

// The name of a view-model source without its one pair of angle brackets.
CString withoutBrackets(CString name)
{
    if (name.GetLength() > 0 && name[0] == '<')
        name = name.Mid(1);
    if (name.GetLength() > 0 && name[name.GetLength() - 1] == '>')
        name = name.Left(name.GetLength() - 1);
    return name;
}

void expandDeep(ui::Tree& tree, ui::TreeItem item)
{
    tree.expand(item, true);
    for (ui::TreeItem c = tree.getChild(item); c; c = tree.getNextSibling(c))
        expandDeep(tree, c);
}

} // namespace

CAdvancedTreeView::CAdvancedTreeView(TreeDocument* document) : m_document(document) {}

CAdvancedTreeView::~CAdvancedTreeView()
{
    m_detailView = nullptr;
    m_root.reset();
    m_genericRoot.reset();
    detachFromAll();
}

bool CAdvancedTreeView::create(ui::Window* parent, int id, const ui::Rect& rect)
{
    return ui::Panel::create(parent, id, rect);
}

void CAdvancedTreeView::initialUpdate()
{
    SaveCursor wait;
    if (m_document && m_document->getTreeSettings())
        m_document->getTreeSettings()->attach(this);
    if (!m_tree.hasWindow()) {
        const ui::Rect client = getClientRect();
        m_tree.create(this, kTreeId, ui::Rect::fromSize(0, 0, client.width(), client.height()));
        m_tree.createImageLists();
        ServiceTreeDocument* service = m_document ? m_document->getServiceDocument() : nullptr;
        if (!service)
            m_tree.setContextMenuHandler(new ContextMenuHandler(kContextMenuId));
        else
            m_tree.setContextMenuHandler(new ServiceContextMenuHandler(
                service->isOpDescription() ? kContextMenuId : kServiceContextMenuId, service, this));
    }
    NodeModel* root = m_document ? m_document->getRootModel() : nullptr;
    if (!root) {
        showGenericTree();
        return;
    }
    root->holdNotifications();
    showDocumentTree();
    if (m_root && m_root->getModel())
        m_root->getModel()->notifyTree();
    root->releaseNotifications();
}

void CAdvancedTreeView::insertRootItem()
{
    m_root->insertItem(m_tree, nullptr, nullptr);
    // The root stands open: its children show at once.
    m_root->ensureChildItems();
}

void CAdvancedTreeView::syncNodeItems(NodeView& view)
{
    // A node whose children have no items yet gets them when it opens.
    if (!view.hasChildItems())
        return;
    ui::TreeItem previous = nullptr;
    // Children without items in a row get theirs together, shown whole
    // before they join the tree: rows made anew are as many items.
    std::vector<ui::TreeItem> fresh;
    ui::TreeItem freshAfter = nullptr;
    const auto place = [&] {
        if (!fresh.empty())
            m_tree.insertItems(view.getTreeItem(), fresh, freshAfter);
        fresh.clear();
    };
    for (int i = 0; i < view.childCount(); ++i) {
        NodeView& child = *view.childAt(i);
        if (child.getTreeItem()) {
            place();
            syncNodeItems(child);
        } else {
            // Without a previous child: first under the parent.
            if (fresh.empty())
                freshAfter = previous ? previous : view.getTreeItem();
            fresh.push_back(child.makeItem(m_tree));
            child.refreshTree();
        }
        previous = child.getTreeItem();
    }
    place();
}

void CAdvancedTreeView::dropTree()
{
    // The items go while their node views live: the selection change they
    // cause still finds its node view.
    if (m_root && m_tree.hasWindow()) {
        m_root->forgetTreeItems();
        m_tree.deleteAllItems();
    }
    m_root.reset();
    m_genericRoot.reset();
}

void CAdvancedTreeView::showDocumentTree()
{
    dropTree();
    NodeModel* root = m_document ? m_document->getRootModel() : nullptr;
    if (root) {
        int counter = 0;
        labelTreeNodes(root, counter, true, false);
        m_root = std::make_unique<NodeView>(root, m_document);
        computeFlags(root);
        m_root->refreshFlags();
        m_root->syncChildren();
    }
    if (m_tree.hasWindow()) {
        m_tree.deleteAllItems();
        if (m_root)
            insertRootItem();
    }
    if (m_root) {
        m_tree.select(m_root->getTreeItem());
        if (m_detailView)
            m_detailView->setCurrentModel(root);
        m_tree.expand(m_root->getTreeItem(), true);
    }
    if (m_detailView)
        m_detailView->rebuildViews();
    updateTree();
}

void CAdvancedTreeView::showGenericTree()
{
    m_tree.setRedraw(false);
    dropTree();
    DeviceDescription* description = m_document ? m_document->getDeviceDescription() : nullptr;
    CString name;
    if (!description && m_document)
        name = withoutBrackets(m_document->getViewModelSourceName());
    m_genericRoot = std::make_unique<RootViewModel>(description, name, true);
    int counter = 0;
    labelTreeNodes(m_genericRoot.get(), counter, false, false);
    resolveLinksInTree(m_genericRoot.get(), m_genericRoot.get());
    m_root = std::make_unique<NodeView>(m_genericRoot.get(), m_document);
    m_root->buildChildren();
    m_genericRoot->notifyTree();
    if (m_tree.hasWindow()) {
        m_tree.deleteAllItems();
        insertRootItem();
    }
    m_genericRoot->releaseNotifications();
    m_tree.expand(m_root->getTreeItem(), true);
    // The items get their labels, pictures and states.
    updateTree();
    m_tree.setRedraw(true);
    m_tree.invalidate();
}

void CAdvancedTreeView::updateTree()
{
    if (!m_root || !m_root->getModel())
        return;
    computeFlags(m_root->getModel());
    m_root->refreshFlags();
    m_root->refreshTree();
}

void CAdvancedTreeView::synchronizeTree()
{
    NodeModel* root = m_document ? m_document->getRootModel() : nullptr;
    // A window opened before its document had a tree (a new document
    // builds it from the meter) shows it once it is there.
    if (!m_tree.hasWindow() || (!m_root && !root))
        return;
    // Without a model tree of its own the document's tree is the generic
    // one; a tree that arrives later replaces it.
    NodeModel* wanted = root ? root : m_genericRoot.get();
    const bool current = wanted && m_root && m_tree.nodeViewOf(m_tree.getRoot()) == m_root.get() && m_root->getModel() == wanted;
    if (current) {
        NodeView* selected = getSelectedNodeView();
        computeFlags(wanted);
        m_root->refreshFlags();
        m_root->syncChildren();
        syncNodeItems(*m_root);
        NodeView* now = getSelectedNodeView();
        if (now && now == selected && now->childrenChanged()) {
            if (m_detailView)
                m_detailView->syncViews();
            now->clearChildrenChanged();
        }
        // The flags were computed above; nothing since changed a model.
        m_root->refreshTree();
    } else {
        m_tree.setRedraw(false);
        if (m_tree.getRoot())
            m_tree.collapseBelow(m_tree.getRoot(), false);
        if (root) {
            showDocumentTree();
            refreshTreeModels();
        } else {
            showGenericTree();
        }
        m_tree.setRedraw(true);
        updateTree();
    }
}

void CAdvancedTreeView::refreshTreeModels()
{
    if (m_root && m_root->getModel())
        m_root->getModel()->notifyTree();
    if (NodeModel* root = m_document ? m_document->getRootModel() : nullptr)
        root->releaseNotifications();
}

void CAdvancedTreeView::relayoutDetail()
{
    if (m_detailView)
        m_detailView->relayoutViews();
}

NodeView* CAdvancedTreeView::getSelectedNodeView() const
{
    return m_tree.nodeViewOf(m_tree.getSelected());
}

NodeModel* CAdvancedTreeView::getSelectedModel() const
{
    NodeView* view = getSelectedNodeView();
    return view ? view->getModel() : nullptr;
}

NodeModel* CAdvancedTreeView::showSelectionInParent()
{
    NodeModel* selected = getSelectedModel();
    NodeView* view = getSelectedNodeView();
    NodeView* parent = view ? view->getParent() : nullptr;
    if (m_detailView && parent && parent->getModel()) {
        if (m_detailView->currentModel() != parent->getModel()) {
            m_detailView->setCurrentModel(parent->getModel());
            m_detailView->rebuildViews();
        }
        m_detailView->scrollToModel(selected);
    }
    return selected;
}

void CAdvancedTreeView::selectionChanged()
{
    if (!m_document || !m_document->isDocumentOpen())
        return;
    NodeView* view = getSelectedNodeView();
    if (m_detailView)
        m_detailView->setCurrentModel(view ? view->getModel() : nullptr);
    // The rebuild may have synchronised the tree: ask again.
    if (NodeView* now = getSelectedNodeView())
        now->clearChildrenChanged();
}

void CAdvancedTreeView::updateWithHint(AdvSubject* source, const Hint* /*hint*/)
{
    if (m_document && source == m_document->getTreeSettings() && m_document->isDocumentOpen())
        synchronizeTree();
}

bool CAdvancedTreeView::onNotify(const ui::Notification& n)
{
    if (n.code == CAdvancedTreeCtrl::kSelectionChanged && n.source == &m_tree) {
        selectionChanged();
        return true;
    }
    return ui::Panel::onNotify(n);
}

int CAdvancedTreeView::checkAllGuiRules(bool quiet)
{
    for (ui::TreeItem at = m_tree.getRoot(); at; at = m_tree.nextItem(at)) {
        NodeView* view = m_tree.nodeViewOf(at);
        if (!view || !dynamic_cast<Res2ndGenModel*>(view->getModel()))
            continue;
        m_tree.selectItem(at);
        m_tree.ensureVisible(at);
        if (m_detailView && !m_detailView->areInputsValid() && !quiet)
            MessageBoxA::showMessageBox(kGuiRulesNotOk, MessageBoxA::ButtonsOk, MessageBoxA::IconInformation, 0);
    }
    return 0;
}

void CAdvancedTreeView::switchConfiguration()
{
    runConfigurationSwitch(kDefaultConfiguration, false);
}

void CAdvancedTreeView::switchConfiguration(const CString& configuration)
{
    runConfigurationSwitch(configuration, true);
}

void CAdvancedTreeView::runConfigurationSwitch(const CString& configuration, bool anyConfigurationView)
{
    NodeModel* root = m_root ? m_root->getModel() : nullptr;
    auto* rootViewModel = dynamic_cast<RootViewModel*>(root);
    if (!rootViewModel || !m_detailView)
        return;
    m_detailView->setCurrentModel(rootViewModel->getConfigurationModel());
    if (auto* view = dynamic_cast<ConfigurationBaseView*>(m_detailView->getView(0))) {
        // The configuration view proper is the class the factory gives it.
        if (anyConfigurationView || chooseView(view->getModel(), 1).className == kConfigurationViewClass)
            view->switchConfiguration(configuration);
    }
    checkAllGuiRules(true);
    // The walk may have rebuilt the tree.
    if (!m_root)
        return;
    ui::TreeItem rootItem = m_root->getTreeItem();
    m_tree.collapseBelow(rootItem, false);
    m_tree.selectItem(rootItem);
    if (m_detailView->currentModel() != m_root->getModel())
        m_detailView->setCurrentModel(m_root->getModel());
    m_tree.expand(rootItem, true);
}

bool CAdvancedTreeView::isViewCommand(int id)
{
    return id == kCollapseBelowCommand || id == kExpandAllCommand || id == kCollapseAllCommand || id == kMarkCommand
           || id == kUnmarkCommand || id == kCheckGuiRulesCommand || id == kSwitchConfigurationCommand
           || id == kPrintCommand || id == kPrintDirectCommand || id == kPrintPreviewCommand
           || id == kPageSetupCommand;
}

namespace {

printing::FieldSources printFields(TreeDocument* document)
{
    printing::FieldSources sources = printing::FieldSources::now();
    if (const DeviceDescription* description = document ? document->getDeviceDescription() : nullptr) {
        sources.title = " <" + description->getName() + ">";
        sources.meterType = description->getPhysicalModelName();
    }
    return sources;
}

} // namespace

void CAdvancedTreeView::buildPrintPages()
{
    printing::PrintLook::setCurrent(printing::PrintLook::fromSettings(printFields(m_document)));
    m_printPages.setLinesPerPage(printing::computeLinesPerPage());
    printing::buildPages(m_printPages, m_root.get(), printing::readTreeFullyExpanded());
}

void CAdvancedTreeView::printTree()
{
    if (!m_root)
        return;
    SaveCursor wait;
    buildPrintPages();
    printing::loadPrinterChoice();
    platform::clearLastWriteFailure();
    auto canvas = ui::PageCanvas::printer("Quorla");
    const bool printed = canvas ? printing::printPages(m_printPages, *canvas) : true;
    m_printPages.clear();
    // A print to a file is a save: refused or failed, it says why.
    const CString why = platform::lastWriteFailureText();
    if (!printed || !why.IsEmpty()) {
        const CString text = ResourceMgmt::loadStringOr(30101, "The pages could not be printed.");
        MessageBoxA::showMessageBox(why.IsEmpty() ? text : text + "\n" + why, MessageBoxA::ButtonsOk,
                                    MessageBoxA::IconExclamation, 0);
    }
}

void CAdvancedTreeView::editPageSetup()
{
    m_pageSettings.load("PrintSetup");
    if (m_pageSettings.editPageSetup(this))
        m_pageSettings.save("PrintSetup");
}

void CAdvancedTreeView::previewTree()
{
    if (!m_root)
        return;
    SaveCursor wait;
    printing::loadPrinterChoice();
    // Built again for each drawing: the tree may have been rebuilt since.
    m_preview = ui::PrintPreview::open("Print Preview", [this](ui::PageCanvas& canvas) {
        if (!m_root)
            return;
        SaveCursor busy;
        buildPrintPages();
        printing::printPages(m_printPages, canvas);
        m_printPages.clear();
    }, [this] { printTree(); });
}

void CAdvancedTreeView::markSelected(bool mark)
{
    NodeModel* model = getSelectedModel();
    if (!model)
        return;
    SaveCursor wait;
    if (m_document)
        m_document->setModifiedFlag(true);
    m_tree.setRedraw(false);
    model->markForParametrisation(mark ? 1 : 2);
    if (m_document)
        m_document->markSameGroup(mark);
    m_tree.setRedraw(true);
    m_tree.invalidate();
    updateTree();
}

void CAdvancedTreeView::onUpdateCommand(int id, ui::CommandState& state)
{
    if (id == kMarkCommand || id == kUnmarkCommand)
        state.enabled = m_tree.getRoot() != nullptr && (!m_document || m_document->getRootModel());
    else if (isViewCommand(id))
        state.enabled = true;
}

bool CAdvancedTreeView::onCommand(int id, ui::CommandSource source)
{
    ui::TreeItem selected = m_tree.getSelected();
    switch (id) {
    case kMarkCommand:
    case kUnmarkCommand:
        markSelected(id == kMarkCommand);
        return true;
    case kCheckGuiRulesCommand:
        checkAllGuiRules(false);
        return true;
    case kSwitchConfigurationCommand:
        switchConfiguration();
        return true;
    case kPrintCommand:
    case kPrintDirectCommand:
        printTree();
        return true;
    case kPrintPreviewCommand:
        previewTree();
        return true;
    case kPageSetupCommand:
        editPageSetup();
        return true;
    case kCollapseBelowCommand:
        m_tree.collapseBelow(selected, true);
        return true;
    case kExpandAllCommand:
        if (selected)
            expandDeep(m_tree, selected);
        return true;
    case kCollapseAllCommand: {
        SaveCursor wait;
        m_tree.setRedraw(false);
        m_tree.collapseBelow(selected, true);
        m_tree.setRedraw(true);
        return true;
    }
    default:
        return ui::Panel::onCommand(id, source);
    }
}

void CAdvancedTreeView::onSize(int type, int cx, int cy)
{
    ui::Panel::onSize(type, cx, cy);
    if (m_tree.hasWindow())
        m_tree.move(ui::Rect::fromSize(0, 0, cx, cy));
}

void CAdvancedTreeView::onDestroy()
{
    if (m_preview && ui::PrintPreview::current() == m_preview)
        m_preview->close();
    m_preview = nullptr;
    m_printPages.clear();
    m_detailView = nullptr;
    m_root.reset();
    m_genericRoot.reset();
    ui::Panel::onDestroy();
}
