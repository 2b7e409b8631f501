/*
 * The child window of one document: a splitter with the tree on one side and the details on the
 * other, and the commands that act on them. A command is offered to the panes, then to the
 * document, then to the frame's own switch and last to the base class; whether it is enabled is
 * asked of panes, document and frame in the same order. The panes object makes both pane windows
 * and knows the selected node, so the node commands start by asking it. On closing, the document
 * may object, the placement is stored, and the frame is handed to the DocumentTemplate, which owns
 * and later deletes it.
 */
#include "app/shell/ChildFrm.h"

#include "app/shell/BaseDoc.h"
#include "app/shell/ChildFrameTools.h"
#include "app/shell/MainFrm.h"
#include "app/shell/NodeModelExplorerSE.h"
#include "app/shell/Quorla.h"
#include "app/shell/TreeFramePanes.h"
#include "app/shell/WindowPlacementStore.h"
#include "base/CAppRegistry.h"
#include "base/Hint.h"
#include "base/ResourceMgmt.h"
#include "base/TextFormat.h"
#include "base/ToolKind.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/FolderModel.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ViewMaskElement.h"
#include "views/dialogs/DialogBase.h"
#include "views/dialogs/ListDialog.h"
#include "views/dialogs/MessageBoxA.h"

namespace {

constexpr int kFolderUp = 48030;
constexpr int kGenericView = 48027;
constexpr int kLoadMarked = 48007;
constexpr int kNewWindow = 57648;
constexpr int kFileClose = 57602;
constexpr int kRename = 48012;
constexpr int kNodeInfo = 48028;
constexpr int kNodeExplorer = 48070;
constexpr int kRuleResults = 48043;
constexpr int kMaskStatus = 48065;
constexpr int kFind = 48046;

// The description the tree is built on, null without one.
DeviceDescription* descriptionOf(NodeModel* root)
{
    // A null root casts to null as well, so callers may pass the root of panes that have none.
    auto* view = dynamic_cast<ViewModel*>(root);
    return view ? view->getDescription() : nullptr;
}

CChildFrame::PanesFactory& panesFactory()
{
    // A static inside the function is made at its first use, so a factory can be set at any time,
    // even before main runs.
    static CChildFrame::PanesFactory factory;
    return factory;
}

int readPlacementValue(CAppRegistry& reg, const char* name)
{
    // -1 marks a value that is not stored: it goes in as the largest DWORD and comes back as -1
    // after the cast.
    return static_cast<int>(reg.readNumber(CChildFrame::kPlacementSection, name, static_cast<DWORD>(-1)));
}

} // namespace

ui::Window* ChildFramePanes::createTreePane(ui::Window* parent, BaseDoc*, ui::Size size)
{
    m_tree = std::make_unique<ui::Panel>();
    m_tree->create(parent, 0, ui::Rect::fromSize(0, 0, size.cx, size.cy));
    return m_tree.get();
}

ui::Window* ChildFramePanes::createDetailPane(ui::Window* parent, BaseDoc*, ui::Size size)
{
    m_detail = std::make_unique<ui::Panel>();
    m_detail->create(parent, 0, ui::Rect::fromSize(0, 0, size.cx, size.cy));
    return m_detail.get();
}

void BaseChildFrame::onActivate(bool active)
{
    // Losing activation changes nothing here, so a modeless dialog that takes the focus still
    // finds the last active frame as its target.
    if (active)
        NonModalDialogManager::getInstance()->setActiveFrame(this);
}

void CChildFrame::onActivate(bool active)
{
    BaseChildFrame::onActivate(active);
    updateNodeTools(active);
    if (active && m_doc)
        m_doc->showStatePanesInFront();
}

void CChildFrame::updateNodeTools(bool active)
{
    NodeModelExplorerSE* explorer = NodeModelExplorerSE::find();
    if (!explorer)
        return;
    NodeModel* node = m_panes ? m_panes->getSelectedModel() : nullptr;
    // A selected node implies that there are panes, which is why m_panes is used unchecked below.
    // In every other case, losing activation included, the explorer is emptied and keeps no
    // pointer to a node of this window.
    if (active && m_doc && m_doc->isDeviceDocument() && node)
        explorer->setModel(dynamic_cast<RootViewModel*>(m_panes->getRootModel()), node,
                           NodeModelExplorerSE::activeApplication());
    else
        explorer->setModel(nullptr, nullptr, NodeModelExplorerSE::activeApplication());
}

void CChildFrame::setPanesFactory(PanesFactory factory)
{
    // Affects only frames created afterwards; an empty function brings back the built-in choice in
    // createClient.
    panesFactory() = std::move(factory);
}

CChildFrame::CChildFrame(DocumentTemplate* docTemplate, BaseDoc* doc) : m_template(docTemplate), m_doc(doc) {}

CChildFrame::~CChildFrame()
{
    NonModalDialogManager* manager = NonModalDialogManager::getInstance();
    // The manager holds a plain pointer, which would dangle after this. Another frame may be
    // active by now, and that one must stay.
    if (manager->getActiveFrame() == this)
        manager->setActiveFrame(nullptr);
    // The panes' windows go with the splitter; the panes object first.
    m_panes.reset();
    m_splitter.reset();
}

bool CChildFrame::create(ui::MdiFrame* frame, const CString& caption)
{
    if (!ui::MdiChild::create(frame, ui::toUtf8(caption), ui::Rect::fromSize(0, 0, 640, 480)))
        return false;
    // Only after the window exists, since the layout needs its client area and its main frame.
    createClient();
    return true;
}

void CChildFrame::createClient()
{
    CAppRegistry reg;
    int top = readPlacementValue(reg, "Top");
    int left = readPlacementValue(reg, "Left");
    int bottom = readPlacementValue(reg, "Bottom");
    int right = readPlacementValue(reg, "Right");
    int split = readPlacementValue(reg, "Split");
    // The position is used only when all five values are stored; a stored split counts even when
    // the position is incomplete.
    if (top != -1 && left != -1 && bottom != -1 && right != -1 && split != -1) {
        if (ui::Frame* main = getMdiFrame()) {
            const ui::Rect outer = main->getNormalRect();
            const int w = outer.width();
            const int h = outer.height();
            // Each direction is fitted separately and only when the stored size exceeds the main
            // frame. With a main frame 1000 wide, a stored left of 100 and right of 1300 make
            // 1200, so the window runs from 20 to 960; a stored width of 900 is left as it is.
            if (w > 40 && w < right - left) {
                left = 20;
                right = w - 40;
            }
            if (h > 40 && h < bottom - top) {
                top = 20;
                bottom = h - 40;
            }
            setNormalRect({left, top, right, bottom});
        }
    }
    if (split == -1)
        split = kDefaultSplit;

    const ui::Rect client = getClientRect();
    m_splitter = std::make_unique<ui::Splitter>();
    m_splitter->create(this, kSplitterId, client);
    // A factory that was set wins over the document's type; without one, a TreeDocument gets the
    // real tree and any other document gets two empty panels.
    if (panesFactory())
        m_panes = panesFactory()();
    else if (dynamic_cast<TreeDocument*>(m_doc))
        m_panes = std::make_unique<TreeFramePanes>();
    else
        m_panes = std::make_unique<ChildFramePanes>();
    ui::Window* tree = m_panes->createTreePane(this, m_doc, {split, 200});
    ui::Window* detail = m_panes->createDetailPane(this, m_doc, {200, 200});
    // A pane may be null; its side of the splitter then stays unset.
    if (tree)
        m_splitter->setPane(0, tree);
    if (detail)
        m_splitter->setPane(1, detail);
    // The tree pane keeps its width; the detail view takes the rest.
    m_splitter->setStretch(0, 0);
    m_splitter->setStretch(1, 1);
    // The detail pane is given at least 200: a client width of 700 and a split of 250 leave 450,
    // while a width of 300 would leave 50 and gets 200.
    m_splitter->setSizes(split, std::max(client.width() - split, 200));
    setCentral(m_splitter.get());
}

void CChildFrame::commitPendingEdits()
{
    if (m_panes)
        m_panes->commitPendingEdits();
}

void CChildFrame::updateTree()
{
    if (m_panes)
        m_panes->updateTree();
}

void CChildFrame::selectNodeByKey(int key)
{
    if (m_panes)
        m_panes->selectNodeByKey(key);
}

bool CChildFrame::findText(const std::string& utf8)
{
    return m_panes ? m_panes->findText(utf8) : true;
}

void CChildFrame::savePlacement()
{
    // Several closing paths lead here and the first one counts. Once the window is gone there is
    // nothing left to measure.
    if (m_placementSaved || !hasWindow())
        return;
    m_placementSaved = true;
    const std::vector<int> sizes = m_splitter ? m_splitter->getSizes() : std::vector<int>{};
    const ui::Rect r = getNormalRect();
    CAppRegistry reg;
    writePlacementRect(reg, kPlacementSection, r);
    // The first size is the width of the tree pane, which createClient reads back as its split.
    reg.writeNumber(kPlacementSection, "Split", static_cast<DWORD>(sizes.empty() ? kDefaultSplit : sizes[0]));
}

void CChildFrame::newWindow()
{
    if (!m_template || !m_doc)
        return;
    // The state is taken before createFrame, which shows and activates the new window. Its type is
    // known to the panes alone; the frame just carries it from one to the other.
    std::shared_ptr<void> state = m_panes ? m_panes->saveTreeState() : nullptr;
    if (CChildFrame* frame = m_template->createFrame(m_doc))
        if (frame->m_panes)
            frame->m_panes->restoreTreeState(state);
}

bool CChildFrame::onCommand(int id, ui::CommandSource source)
{
    // Commands reach the active child before the main frame.
    if (CMainFrame::commitsBefore(id, source))
        commitPendingEdits();
    if (m_panes && m_panes->onViewCommand(id))
        return true;
    if (m_doc && m_doc->onCommand(id))
        return true;
    switch (id) {
    case kFolderUp:
        if (m_panes)
            m_panes->selectParentNode();
        return true;
    case kNewWindow:
        newWindow();
        return true;
    case kFileClose:
        // Closes all windows of the document, this one included. The frame may still return from
        // this command because the template only parks it.
        closeDocument();
        return true;
    // Both are shown as disabled by onUpdateCommand; should one arrive all the same, it ends here
    // and does not reach the main frame.
    case kLoadMarked:
    case kGenericView:
        return true;
    case kRename:
        renameSelectedNode();
        return true;
    case kNodeInfo:
        showSelectedNodeInfo();
        return true;
    case kNodeExplorer:
        NodeModelExplorerSE::openFor(*this);
        return true;
    case kRuleResults:
        showRuleResults();
        return true;
    case kMaskStatus:
        showMaskStatus();
        return true;
    case kFind:
        FindFullTxt::open(getMdiFrame());
        return true;
    default:
        return BaseChildFrame::onCommand(id, source);
    }
}

void CChildFrame::onUpdateCommand(int id, ui::CommandState& state)
{
    // Assumed at first and taken back in the default branch, so that an id nobody here knows can
    // be answered elsewhere.
    state.handled = true;
    if (m_panes && m_panes->onViewUpdateCommand(id, state))
        return;
    if (m_doc && m_doc->onUpdateCommand(id, state.enabled, state.checked))
        return;
    switch (id) {
    case kGenericView:
    case kLoadMarked:
        state.enabled = false;
        return;
    case kRename:
        state.enabled = m_panes && m_panes->getSelectedModel();
        return;
    case kFolderUp:
    case kNewWindow:
    case kFileClose:
    case kNodeInfo:
    case kNodeExplorer:
    case kRuleResults:
    case kMaskStatus:
    case kFind:
        state.enabled = true;
        return;
    default:
        state.handled = false;
    }
}

bool CChildFrame::onClose()
{
    // What this window still edits stays with the document's other windows.
    commitPendingEdits();
    // The list still contains this frame, so a size of 1 means it is the last one. While other
    // windows remain the document stays open, and neither saving nor closing is asked about.
    const bool last = m_template && m_doc && m_template->getFrames(m_doc).size() == 1;
    // Saving is asked first, and onCloseDocument is called only when that was agreed. Either
    // refusal leaves the window open with nothing changed in the template.
    if (last && (!m_template->saveModified(m_doc) || !m_doc->onCloseDocument()))
        return false;
    // Before frameClosed, while the frame is still listed and its window can be measured.
    savePlacement();
    if (m_template)
        m_template->frameClosed(this);
    return true;
}

void CChildFrame::closeDocument()
{
    if (!m_template || !m_doc)
        return;
    // Both questions come before any window is touched, so a cancel leaves them all open.
    if (!m_template->saveModified(m_doc) || !m_doc->onCloseDocument())
        return;
    // Every window of the document goes; each is deleted after this call.
    for (CChildFrame* frame : m_template->getFrames(m_doc)) {
        // getFrames returned a list of its own, so frameClosed can take frames out of the template
        // without disturbing this loop.
        frame->savePlacement();
        // Hidden here because a parked frame keeps its window until purgeClosed deletes it.
        frame->show(false);
        m_template->frameClosed(frame);
    }
}

void CChildFrame::renameSelectedNode()
{
    NodeModel* model = m_panes ? m_panes->getSelectedModel() : nullptr;
    if (!model)
        return;
    ChangeDesc dialog(this);
    dialog.fixedText = model->helpText();
    dialog.variableText = model->title();
    // Besides Cancel, an OK with the title unchanged also ends here, so nothing is written and
    // nobody is notified.
    if (dialog.doModal() != ui::IDOK || dialog.variableText == model->title())
        return;
    model->setMaskElementText(dialog.variableText, 0);
    Hint hint;
    model->notify(model, &hint);
}

std::unique_ptr<ModelInfo> CChildFrame::selectedParts() const
{
    NodeModel* model = m_panes ? m_panes->getSelectedModel() : nullptr;
    DeviceDescription* description = m_panes ? descriptionOf(m_panes->getRootModel()) : nullptr;
    // Null stands for no selection or no description; both callers then show nothing at all.
    if (!model || !description)
        return nullptr;
    auto info = std::make_unique<ModelInfo>(description);
    model->collectParts(*info);
    return info;
}

void CChildFrame::showSelectedNodeInfo()
{
    if (const std::unique_ptr<ModelInfo> info = selectedParts())
        MessageBoxA::showMessageBoxF(15571, ui::MB_OK, ui::MB_ICONINFORMATION, {info->getReferenceString()});
}

void CChildFrame::showRuleResults()
{
    const std::unique_ptr<ModelInfo> info = selectedParts();
    if (!info)
        return;
    RuleResult dialog(this);
    // The dialog holds only a plain pointer. info is declared before the dialog and therefore
    // outlives it.
    dialog.modelInfo = info.get();
    dialog.doModal();
}

void CChildFrame::showMaskStatus()
{
    CListDialog list(CString("MaskStatus"), this, false);
    CString caption;
    if (!ResourceMgmt::loadString(caption, 15650) || caption.IsEmpty())
        caption = "Result";
    list.setCaption(caption);
    NodeModel* model = m_panes ? m_panes->getSelectedModel() : nullptr;
    auto* root = m_panes ? dynamic_cast<RootViewModel*>(m_panes->getRootModel()) : nullptr;
    const int layers = getToolKind() == ToolKind::ThisProgram ? 3 : 10;
    // Without a selected node the loop does not run and the list opens empty.
    for (int i = 0; model && i < layers; ++i) {
        const ViewMaskElement* element = model->getMaskElement(i);
        if (!element)
            continue;
        CString line;
        textFormat::format(line, " Layer [%02i] (%s)", {i, root ? root->maskKindName(i) : CString()});
        // Two marks lead the line, "h" for hidden and "r" for not writable, each "-" otherwise. A
        // visible, read-only layer 2 of kind "X" reads "-r Layer [02] (X)"; without a
        // RootViewModel the brackets stay empty.
        list.addItem(CString(element->isVisible() ? "-" : "h") + (element->isReadWrite() ? "-" : "r") + line);
    }
    list.doModal();
}
