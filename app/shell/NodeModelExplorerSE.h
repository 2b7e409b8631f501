#pragma once
// The node explorer of the document windows ("Show Node Info"): one per
// process, opened without a modal loop. Its watch is the documents' own
// watch list, which the program's start-up installs here since the
// documents sit above the shell.
#include <functional>
#include <memory>

#include "views/dialogs/NodeModelExplorer.h"

class CChildFrame;

class NodeModelExplorerSE : public NodeModelExplorer {
public:
    using WatchFactory = std::function<std::unique_ptr<ElementWatch>()>;
    // The watch made on first use (empty: the plain watch). Returns the
    // factory it replaces.
    static WatchFactory setWatchFactory(WatchFactory factory);
    static bool isWatchFactoryInstalled();

    NodeModelExplorerSE(RootViewModel* root, NodeModel* node, ExplorerApplication* application, ui::Window* parent);

    // The watch registered under its template, made when there is none.
    void showWatch() override;

    // The process-wide explorer, null before the first "Show Node Info".
    static NodeModelExplorerSE* find();
    // Opens it on the frame's selected node (made and registered once);
    // null without a device document or a selected node.
    static NodeModelExplorerSE* openFor(CChildFrame& frame);
    // The application object the explorer asks: that of the active
    // document window.
    static ExplorerApplication* activeApplication();
};
