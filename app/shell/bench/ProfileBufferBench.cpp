// Offscreen: a meter tree whose load profile holds a long buffer (60,000
// rows of a time stamp and a counter, as a standard meter's association
// view gives it), shown in a document window: the tree shown, the Buffer
// node selected (the detail pane shows it), the Buffer item expanded, the
// pane scrolled to the last row. Besides the times, the heap the buffer's
// parts take and what the models and the windows add to it.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/shell/AdvancedTreeView.h"
#include "app/shell/DetailView.h"
#include "app/shell/TreeDocument.h"
#include "base/AdvSubject.h"
#include "base/CAppRegistry.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/types/AXDR_Message.h"
#include "dlms/types/AXDR_MessageReader.h"
#include "dlms/types/DLMS_Data.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaFactory.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "platform/Folders.h"
#include "platform/StringTable.h"
#include "ui/Application.h"
#include "ui/Frame.h"
#include "viewmodelcat/framework/RootViewModel.h"

namespace {

constexpr int kRows = 60000;

class Offscreen {
public:
    Offscreen()
    {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "quorla_bench";
        static char* argv[] = {name, nullptr};
        if (!ui::Application::exists())
            ui::Application::init(argc, argv);
        char folder[] = "/tmp/quorla-buffer-bench-XXXXXX";
        if (::mkdtemp(folder))
            root = folder;
        platform::setFolderRootForTesting(root);
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\1.0", "Quorla"});
        texts.load(QUORLA_APP_DIR "/Quorla.str");
        platform::setProgramModule(&texts);
        const std::string data = root + "/data";
        std::filesystem::create_directories(data);
        std::filesystem::copy_file(std::string(QUORLA_SOURCE_DIR) + "/resources/cosem/ClassDescriptions.td",
                                   data + "/ClassDescriptions.td");
        CAppRegistry().writeString("Path", "DataPath", data.c_str());
    }
    ~Offscreen()
    {
        MorivaDescrManager::destroyInstance();
        platform::setProgramModule(nullptr);
        CAppRegistry::clearApplicationNames();
        platform::setFolderRootForTesting("");
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }
    std::string root;
    StringTable texts;
};

std::size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// The buffer as the meter sends it: an array of rows of a date-time octet
// string and a double-long-unsigned.
AXDR_Message bufferOctets(int rows)
{
    AXDR_Message m;
    m.appendByte(DLMS_DataTag::kArray);
    m.appendLength(static_cast<DWORD>(rows));
    for (int i = 0; i < rows; ++i) {
        m.appendByte(DLMS_DataTag::kStructure);
        m.appendLength(2);
        m.appendByte(DLMS_DataTag::kOctetString);
        m.appendLength(12);
        const int minute = i * 15;
        const BYTE stamp[12] = {0x07, 0xE8, 1, static_cast<BYTE>(1 + minute / 1440 % 28), 0xFF,
                                static_cast<BYTE>(minute / 60 % 24), static_cast<BYTE>(minute % 60), 0, 0, 0x80, 0, 0};
        for (BYTE b : stamp)
            m.appendByte(b);
        m.appendByte(DLMS_DataTag::kDoubleLongUnsigned);
        m.appendUInt32(static_cast<DWORD>(100000 + 7 * i));
    }
    return m;
}

// A standard meter's description with one profile of the rows.
std::unique_ptr<DeviceDescription> meterWithProfile(int rows)
{
    auto dd = std::make_unique<DeviceDescription>();
    MorivaObject* profile = MorivaFactory::createObjectAt(0x0A00, 7, 0, 1, false, 0);
    if (!profile)
        return nullptr;
    profile->setName("CosemObject_Nr_1");
    if (auto* name = dynamic_cast<MorivaOctetString*>(profile->findAttribute("LogicalName")->getValuePart()))
        name->setValue(ByteArray{1, 0, 99, 1, 0, 0xFF});
    const AXDR_Message octets = bufferOctets(rows);
    AXDR_MessageReader reader(octets);
    DLMS_Data data;
    if (data.load(reader) != 0)
        return nullptr;
    profile->findAttribute("Buffer")->setFromDlmsData(&data);
    dd->addObject(profile);
    return dd;
}

class BenchDocument : public TreeDocument {
public:
    NodeModel* getRootModel() const override { return root; }
    AdvSubject* getTreeSettings() override { return &settings; }
    bool isDocumentOpen() const override { return true; }
    bool showTreeLeaves() const override { return true; }
    void setModifiedFlag(bool) override {}
    NodeModel* root = nullptr;
    AdvSubject settings;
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

std::unique_ptr<BenchWindow> openWindow(BenchDocument& document)
{
    auto window = std::make_unique<BenchWindow>(&document);
    window->create("Document", ui::Rect::fromSize(0, 0, 1200, 700));
    window->tree.create(window.get(), 1, ui::Rect::fromSize(0, 0, 320, 660));
    window->detail.create(window.get(), 2, ui::Rect::fromSize(320, 0, 860, 660));
    window->tree.setDetailView(&window->detail);
    window->show();
    window->detail.initialUpdate();
    ui::Application::processEvents();
    return window;
}

ui::TreeItem bufferItem(CAdvancedTreeCtrl& tree)
{
    for (ui::TreeItem at = tree.getRoot(); at; at = tree.nextItem(at))
        if (tree.getItemText(at).rfind("Buffer", 0) == 0)
            return at;
    return nullptr;
}

enum class Step { ShowTree, SelectBuffer, ExpandBuffer, ScrollToEnd };

void profileBuffer(benchmark::State& state, Step timed)
{
    Offscreen env;
    const std::size_t before = heapInUse();
    std::unique_ptr<DeviceDescription> dd = meterWithProfile(kRows);
    if (!dd) {
        state.SkipWithError("no profile object");
        return;
    }
    const std::size_t parts = heapInUse() - before;
    std::size_t models = 0;
    std::size_t windows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::size_t atStart = heapInUse();
        auto root = std::make_unique<RootViewModel>(dd.get(), "Meter", true);
        models = heapInUse() - atStart;
        BenchDocument document;
        document.root = root.get();
        std::unique_ptr<BenchWindow> window = openWindow(document);
        CAdvancedTreeCtrl& tree = window->tree.getTreeCtrl();
        const auto run = [&](Step step, const std::function<void()>& work) {
            if (step == timed)
                state.ResumeTiming();
            work();
            ui::Application::processEvents();
            if (step == timed)
                state.PauseTiming();
        };
        run(Step::ShowTree, [&] { window->tree.initialUpdate(); });
        ui::TreeItem buffer = bufferItem(tree);
        if (!buffer) {
            state.SkipWithError("no Buffer item");
            break;
        }
        run(Step::SelectBuffer, [&] { tree.select(buffer); });
        run(Step::ExpandBuffer, [&] { tree.expand(buffer, true); });
        run(Step::ScrollToEnd, [&] { window->detail.scrollTo({0, 1 << 30}); });
        windows = heapInUse() - atStart - models;
        window.reset();
        root.reset();
        ui::Application::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = kRows;
    state.counters["parts_MB"] = static_cast<double>(parts) / 1e6;
    state.counters["models_MB"] = static_cast<double>(models) / 1e6;
    state.counters["windows_MB"] = static_cast<double>(windows) / 1e6;
}

void BM_ProfileBufferShowTree(benchmark::State& state)
{
    profileBuffer(state, Step::ShowTree);
}
void BM_ProfileBufferSelect(benchmark::State& state)
{
    profileBuffer(state, Step::SelectBuffer);
}
void BM_ProfileBufferExpand(benchmark::State& state)
{
    profileBuffer(state, Step::ExpandBuffer);
}
void BM_ProfileBufferScrollToEnd(benchmark::State& state)
{
    profileBuffer(state, Step::ScrollToEnd);
}
BENCHMARK(BM_ProfileBufferShowTree)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ProfileBufferSelect)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ProfileBufferExpand)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ProfileBufferScrollToEnd)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
