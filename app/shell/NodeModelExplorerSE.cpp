/*
 * Keeps one node explorer for the whole process and points it at the selected node of whichever
 * document window asks. openFor creates the explorer and registers it with the dialog manager, or
 * gives the registered one a new node, and then shows it. The explorer reaches its device
 * description through a shared application object that looks up the active window on each call.
 * showWatch registers a watch before the base shows it, so a watch factory has to be installed
 * before the first watch is made.
 */
#include "app/shell/NodeModelExplorerSE.h"

#include "app/shell/BaseDoc.h"
#include "app/shell/ChildFrm.h"
#include "app/shell/MainFrm.h"
#include "app/shell/Quorla.h"
#include "viewmodelcat/framework/FolderModel.h"
#include "viewmodelcat/framework/RootViewModel.h"

namespace {

NodeModelExplorerSE::WatchFactory& watchFactory()
{
    // A static inside the function is built on first use, so the factory can be set even while
    // other static objects are still being constructed.
    static NodeModelExplorerSE::WatchFactory factory;
    return factory;
}

// Asked live, so the explorer never holds the description of a closed
// document.
class ActiveDocumentApplication : public ExplorerApplication {
public:
    DeviceDescription* getDeviceDescription() const override
    {
        // Each step may be missing, for instance when no document window is active, and the result
        // is then null. Callers must expect that and should not keep the pointer.
        MainApp* app = getMainApp();
        CMainFrame* main = app ? app->getBaseMainFrame() : nullptr;
        CChildFrame* frame = main ? main->getActiveChildFrame() : nullptr;
        ChildFramePanes* panes = frame ? frame->getPanes() : nullptr;
        auto* root = panes ? dynamic_cast<ViewModel*>(panes->getRootModel()) : nullptr;
        return root ? root->getDescription() : nullptr;
    }
    // The program keeps no description sets of its own.
    CString getDescriptionSetNames() const override { return CString(); }
    std::unique_ptr<ExplorerApplication> openDescriptionSet(const CString&) override { return nullptr; }
};

} // namespace

NodeModelExplorerSE::WatchFactory NodeModelExplorerSE::setWatchFactory(WatchFactory factory)
{
    // The old factory is handed back so that a caller can put it in again later. It affects only
    // watches made from now on, not one already registered.
    WatchFactory previous = std::move(watchFactory());
    watchFactory() = std::move(factory);
    return previous;
}

bool NodeModelExplorerSE::isWatchFactoryInstalled()
{
    return static_cast<bool>(watchFactory());
}

NodeModelExplorerSE::NodeModelExplorerSE(RootViewModel* root, NodeModel* node, ExplorerApplication* application,
                                         ui::Window* parent)
    : NodeModelExplorer(root, node, application, parent)
{
}

void NodeModelExplorerSE::showWatch()
{
    NonModalDialogManager* manager = NonModalDialogManager::getInstance();
    if (!manager->findDialog(ElementWatch::kTemplateId, true)) {
        // An absent factory and one that returns null both lead to the plain watch, so there is
        // always one to register.
        std::unique_ptr<ElementWatch> watch = watchFactory() ? watchFactory()() : nullptr;
        if (!watch)
            watch = std::make_unique<ElementWatch>(nullptr);
        manager->addDialog(std::move(watch), true);
    }
    // The base takes the registered watch and shows it.
    NodeModelExplorer::showWatch();
}

NodeModelExplorerSE* NodeModelExplorerSE::find()
{
    // The cast also gives null when the dialog registered under this template is of another type.
    return dynamic_cast<NodeModelExplorerSE*>(NonModalDialogManager::getInstance()->findDialog(kTemplateId, false));
}

ExplorerApplication* NodeModelExplorerSE::activeApplication()
{
    // The object lives until the process ends, so an explorer can hold the bare pointer. It has no
    // state of its own and serves every window.
    static ActiveDocumentApplication application;
    return &application;
}

NodeModelExplorerSE* NodeModelExplorerSE::openFor(CChildFrame& frame)
{
    BaseDoc* doc = frame.getDocument();
    ChildFramePanes* panes = frame.getPanes();
    NodeModel* node = panes ? panes->getSelectedModel() : nullptr;
    // A null panes pointer leaves node null as well, so this test also guards the use of panes
    // below.
    if (!doc || !doc->isDeviceDocument() || !node)
        return nullptr;
    auto* root = dynamic_cast<RootViewModel*>(panes->getRootModel());
    NodeModelExplorerSE* explorer = find();
    if (!explorer) {
        // The manager takes ownership of the new explorer; the pointer kept here comes from its
        // return value and is checked before show.
        explorer = dynamic_cast<NodeModelExplorerSE*>(NonModalDialogManager::getInstance()->addDialog(
            std::make_unique<NodeModelExplorerSE>(root, node, activeApplication(), nullptr), true));
    } else {
        // Another window's node may be shown; the one asked for is meant.
        explorer->setModel(root, node, activeApplication());
    }
    if (explorer)
        explorer->show();
    return explorer;
}
