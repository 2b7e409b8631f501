#pragma once
// What the shell's benchmarks share: the toolkit offscreen with settings
// and data of the run's own, and a document window of a tree view and a
// detail pane over a document that only has a model tree.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/shell/AdvancedTreeView.h"
#include "app/shell/DetailView.h"
#include "app/shell/TreeDocument.h"
#include "app/shell/tests/TreeOnlyDocument.h"
#include "base/CAppRegistry.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "platform/Folders.h"
#include "platform/StringTable.h"
#include "ui/Application.h"
#include "ui/Frame.h"

namespace shellBench {

// The toolkit offscreen, and settings and data of the run's own.
class Offscreen {
public:
    Offscreen()
    {
        // Offscreen unless the run names a display's platform (xcb under a
        // virtual display, to measure what a window costs there).
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "quorla_bench";
        static char* argv[] = {name, nullptr};
        if (!ui::Application::exists())
            ui::Application::init(argc, argv);
        char folder[] = "/tmp/quorla-shell-bench-XXXXXX";
        if (::mkdtemp(folder))
            root = folder;
        platform::setFolderRootForTesting(root);
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\1.0", "Quorla"});
        CAppRegistry().writeNumber("ZuraViv", "SessionDlgAtStartUp", 0);
        texts.load(QUORLA_APP_DIR "/Quorla.str");
        platform::setProgramModule(&texts);
    }
    ~Offscreen()
    {
        platform::setProgramModule(nullptr);
        CAppRegistry::clearApplicationNames();
        platform::setFolderRootForTesting("");
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }
    std::string root;
    StringTable texts;
};

// The program's class descriptions, as it ships them, in the data folder:
// the association view's objects are made of them.
class ShippedData : public Offscreen {
public:
    ShippedData()
    {
        const std::string data = root + "/data";
        std::filesystem::create_directories(data);
        std::filesystem::copy_file(std::string(QUORLA_SOURCE_DIR) + "/resources/cosem/ClassDescriptions.td",
                                   data + "/ClassDescriptions.td");
        CAppRegistry().writeString("Path", "DataPath", data.c_str());
    }
    ~ShippedData() { MorivaDescrManager::destroyInstance(); }
};

class BenchWindow : public ui::Frame, public TreeFrameHooks {
public:
    explicit BenchWindow(TreeDocument* document) : tree(document), detail(document) {}
    void updateTree() override { tree.updateTree(); }
    void selectNodeByKey(int) override {}
    bool findText(const std::string&) override { return true; }
    CAdvancedTreeView tree;
    CDetailView detail;
};

} // namespace shellBench
