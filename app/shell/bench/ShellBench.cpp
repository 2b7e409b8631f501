// Offscreen: the program's start up to its main window shown, and the
// parameter tree of a document of 2,000 nodes built.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/shell/AdvancedTreeView.h"
#include "app/shell/bench/BenchWindow.h"
#include "app/shell/MainFrm.h"
#include "app/shell/Quorla.h"
#include "app/shell/SplashWnd.h"
#include "base/CAppRegistry.h"
#include "base/ToolKind.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "ui/Application.h"
#include "viewmodelcat/framework/RootViewModel.h"

namespace {

using shellBench::BenchWindow;
using shellBench::Offscreen;

// Times initInstance and the event passes up to a visible main frame. The settings and the data
// folder are set up once and shared by the iterations; each iteration makes and destroys its own
// program object.
void BM_StartToMainWindowShown(benchmark::State& state)
{
    Offscreen env;
    for (auto _ : state) {
        auto app = std::make_unique<Quorla>();
        app->setEndLoopOnClose(false);
        // Work handed to the single-shot timer is dropped, so it neither counts in the time nor
        // runs after its program object is gone.
        app->setSingleShot([](int, std::function<void()>) {});
        if (!app->initInstance({})) {
            state.SkipWithError("the start failed");
            // SkipWithError does not leave the loop by itself.
            break;
        }
        while (!app->getBaseMainFrame()->isVisible())
            ui::Application::processEvents();
        // One more pass, so that events still queued when the frame became visible are timed too.
        ui::Application::processEvents();
        state.PauseTiming();
        closeSplash();
        app.reset();
        ui::Application::processEvents();
        // The benchmark loop stops the timer itself after the last iteration, so it must be
        // running again here.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToMainWindowShown)->Unit(benchmark::kMillisecond);


constexpr int kGroups = 40;
constexpr int kPerGroup = 49; // with the groups and the root: 2,001 nodes

// Writes a view model file over a catalogue model, loads it once, then times how a fresh window
// fills its tree from it. Loading and window creation stay outside the time.
void BM_BuildTreeOf2000Nodes(benchmark::State& state)
{
    Offscreen env;
    const std::string data = env.root + "/data";
    std::filesystem::create_directories(data);
    for (const char* name : {"ClassDescriptions.td", "Param21.lmo", "Param21.pmo"})
        std::filesystem::copy_file(std::string(QUORLA_SOURCE_DIR) + "/testdata/models/" + name, data + "/" + name);
    // Set before the model is created, since that call gets only the name "Param21" and no folder.
    CAppRegistry().writeString("Path", "DataPath", data.c_str());
    setToolKind(ToolKind::Further);
    auto dd = std::make_unique<DeviceDescription>();
    if (!dd->createFromLogicalModel("Param21", false)) {
        state.SkipWithError("the catalogue model did not load");
        return;
    }
    std::ofstream file(data + "/Big.tvm", std::ios::binary);
    // The number after a key is the count of child entries that follow: 40 for the root, 49 for a
    // group, 0 for a leaf. It must match the loops below.
    file << "View_Model_Version_V_1_9\r\n"
         << dd->getLogicalModel()->getFileInfo().getSourceName().GetString()
         << "\r\nBig\r\nBegin_Additional_Declaration\r\nEnd_Additional_Declaration\r\n"
         << "RootViewModel 65000 " << kGroups << " \"Meter\" \"\" \"\" \"0\"\r\n";
    // Keys run on through groups and nodes: group 0 has 1, its nodes 2 to 50, group 1 has 51, and
    // the last node 2000, well below the root's 65000.
    int key = 1;
    for (int g = 0; g < kGroups; ++g) {
        file << "  ViewModel " << key++ << " " << kPerGroup << " \"Group " << g << "\" \"\" \"\" \"0\"\r\n";
        for (int n = 0; n < kPerGroup; ++n)
            file << "    ViewModel " << key++ << " 0 \"Node " << g << "." << n << "\" \"\" \"\" \"0\"\r\n";
    }
    file << "\r\nView_Model_Version_V_1_9_end 0\r\n";
    // Closed before loading, or the end of the text could still sit in the stream's buffer.
    file.close();
    RootViewModel root(dd.get(), "", false);
    ViewModelObjectInfo info((data + "/Big.tvm").c_str());
    if (!root.loadFromObjectInfo(info)) {
        state.SkipWithError("the view model did not load");
        return;
    }
    TreeOnlyDocument document;
    document.root = &root;
    int items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<BenchWindow>(&document);
        window->create("Document", ui::Rect::fromSize(0, 0, 1200, 600));
        window->tree.create(window.get(), 1, ui::Rect::fromSize(0, 0, 320, 560));
        window->detail.create(window.get(), 2, ui::Rect::fromSize(320, 0, 860, 560));
        window->tree.setDetailView(&window->detail);
        window->show();
        window->detail.initialUpdate();
        // Drains what creating and showing the window queued, so that the timed part starts with
        // the tree's own work.
        ui::Application::processEvents();
        state.ResumeTiming();
        window->tree.initialUpdate();
        ui::Application::processEvents();
        state.PauseTiming();
        // Counted afresh for each window, so the reported counter is the size of one tree and not
        // a sum over the iterations.
        items = 0;
        CAdvancedTreeCtrl& tree = window->tree.getTreeCtrl();
        for (ui::TreeItem at = tree.getRoot(); at; at = tree.nextItem(at))
            ++items;
        window.reset();
        ui::Application::processEvents();
        state.ResumeTiming();
    }
    state.counters["items"] = items;
    dd.reset();
    LogicalModel::deleteCache();
}
BENCHMARK(BM_BuildTreeOf2000Nodes)->Unit(benchmark::kMillisecond);

} // namespace
