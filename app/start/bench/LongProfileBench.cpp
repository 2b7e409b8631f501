// The program as main() starts it, offscreen, with the document of a
// standard meter whose load profile holds 60,000 rows (the test meter in a
// process of its own, over the wrapper, with APDUs of 128 bytes), the
// buffer read into the tree as the user reads it. Timed: a node's Load
// with the rows in the tree and the Buffer open on them, until the window
// has painted what was read (beside it, how long the transfer itself took
// and what the Load added to it), the Buffer's Load with its own pane
// shown, scrolled into the rows, of a profile that captured a row since the
// last read (a meter's profile grows with its capture period: the rows are
// made anew), File → Open of the saved document until
// its tree shows, the window left idle past the link's keep-alive, over
// the wrapper and over HDLC (the process's CPU meanwhile), and
// a node selected, by the program and by a press of the mouse, until the
// detail pane shows it. Only the communication centre is answered by the
// benchmark (the association view, a session to the meter); the rest is
// the program's own.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/devicedocs/ServiceDeviceDoc.h"
#include "app/devicedocs/ServiceTreeMode.h"
#include "app/documents/bench/BenchSandbox.h"
#include "app/documents/bench/StandardMeterProcess.h"
#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/shell/AdvancedTreeCtrl.h"
#include "app/shell/AdvancedTreeView.h"
#include "app/shell/ChildFrm.h"
#include "app/shell/DetailView.h"
#include "app/shell/MainFrm.h"
#include "app/shell/NodeView.h"
#include "app/shell/Quorla.h"
#include "app/shell/TreeFramePanes.h"
#include "app/shell/bench/BenchWindow.h"
#include "app/start/ProgramServices.h"
#include "platform/Sync.h"
#include "ui/GuiThread.h"
#include "ui/Services.h"
#include "ui/testing/UiTest.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "views/framework/GroupView.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A smoke run (QUORLA_BENCH_SMOKE, the tests' short run) only shows that it
// runs.
const int kRows = std::getenv("QUORLA_BENCH_SMOKE") != nullptr ? 600 : 60000;
constexpr const char* kProfileName = "0100630100FF";
constexpr int kFileOpen = 57601;
constexpr int kFileClose = 57602;
constexpr int kFileSaveAs = 57604;

// The profile as the meter keeps it: the same rows at every read, or one
// more captured before each read.
enum class Profile { Kept, Growing };

testmeter::TestMeterConfig longProfileMeter(Profile profile, testmeter::Transport transport)
{
    testmeter::TestMeterConfig config;
    config.transport = transport;
    config.maxPduSize = 128;
    config.profileRows = kRows;
    config.captureAtRead = profile == Profile::Growing;
    // A Load of the unchanged program could keep the line silent for minutes.
    config.idleMs = 3600000;
    return config;
}

// What the user answers in the communication centre: the association view,
// over a session to the meter, with the link's keep-alive after that many
// quiet milliseconds (0: the link's own).
class MeterEnvironment : public ServiceDocEnvironment {
public:
    MeterEnvironment(int port, testmeter::Transport transport, DWORD keepAliveMs)
        : m_port(port), m_transport(transport), m_keepAliveMs(keepAliveMs)
    {
    }
    bool runCommunicationCentre(ServiceDeviceDoc&, bool, int& treeKind) override
    {
        treeKind = serviceTreeMode::DlmsTree;
        return true;
    }
    ParamSession* getSession(int kind) override
    {
        ParamSessionHandler* handler = ParamSessionHandler::getInstance();
        ParamSessionSettings& settings = *handler->getSessionSettings();
        benchMeter::wireToStandardMeter(settings, m_transport, m_port);
        if (m_keepAliveMs != 0) {
            settings.getHDLCMgmt()->setKeepAlive(m_keepAliveMs);
            settings.getWrapperMgmt()->setKeepAliveTimeout(static_cast<int>(m_keepAliveMs));
        }
        return handler->getParamSession("TCP/IP", static_cast<ParamSession::Kind>(kind));
    }

private:
    int m_port;
    testmeter::Transport m_transport;
    DWORD m_keepAliveMs;
};

double processCpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The program started, its document read from the meter: the tree, the
// Buffer node selected and its rows read.
class Program {
public:
    explicit Program(Profile profile = Profile::Kept, testmeter::Transport transport = testmeter::Transport::Wrapper,
                     DWORD keepAliveMs = 0)
        : m_meter(longProfileMeter(profile, transport))
    {
        m_previousBoxes = ui::setMessageBoxSink([this](const ui::MessageBoxRequest& request) {
            boxes.push_back(request.text);
            return static_cast<int>(ui::IDNO);
        });
        m_previousFiles = ui::setFileDialogSink([this](const ui::FileDialogRequest&) {
            ui::FileDialogResult result;
            result.ok = true;
            result.paths.push_back(savedPath());
            return result;
        });
        if (m_meter.port() == 0)
            return;
        m_app = std::make_unique<Quorla>();
        installProgramServices(*m_app);
        m_app->setEndLoopOnClose(false);
        m_environment = std::make_unique<MeterEnvironment>(m_meter.port(), transport, keepAliveMs);
        m_previousEnvironment = ServiceDocEnvironment::install(m_environment.get());
        if (!m_app->initInstance({}))
            return;
        settle();
        frame().sendCommandToActive(57600, ui::CommandSource::Menu);
        if (!runLoopUntil([this] { return ui::test::showsBelowRoot(tree()); }, 120000))
            return;
        loadNode(bufferItem());
        ready = tree() && tree()->getChildCount(bufferItem()) >= kRows;
    }
    ~Program()
    {
        if (m_app) {
            m_app->closeAllSessions();
            m_app->closeAllDocuments();
            m_app.reset();
            removeProgramServices();
        }
        ServiceDocEnvironment::install(m_previousEnvironment);
        ui::setFileDialogSink(m_previousFiles);
        ui::setMessageBoxSink(m_previousBoxes);
        benchSandbox::dropProcessObjects();
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    CMainFrame& frame() { return *m_app->getBaseMainFrame(); }
    CChildFrame* child() { return frame().getActiveChildFrame(); }
    TreeFramePanes* panes() { return child() ? dynamic_cast<TreeFramePanes*>(child()->getPanes()) : nullptr; }
    CAdvancedTreeCtrl* tree()
    {
        return panes() && panes()->getTreeView() ? &panes()->getTreeView()->getTreeCtrl() : nullptr;
    }
    CDetailView* pane() { return panes() ? panes()->getDetailView() : nullptr; }
    std::string savedPath() const { return m_data.root + "/LongProfile.ddu"; }

    // The object item of the load profile (by its own logical name, not
    // one that the association's list names), and its Buffer item.
    ui::TreeItem profileItem()
    {
        for (ui::TreeItem at = tree()->getRoot(); at; at = tree()->nextItem(at)) {
            if (tree()->getItemText(at) != std::string("LogicalName =  ") + kProfileName)
                continue;
            ui::TreeItem object = tree()->getParentItem(at);
            if (object && tree()->getItemText(object).find(" / ") != std::string::npos)
                return object;
        }
        return nullptr;
    }
    ui::TreeItem bufferItem()
    {
        for (ui::TreeItem at = profileItem(); at; at = tree()->nextItem(at))
            if (tree()->getItemText(at).rfind("Buffer", 0) == 0)
                return at;
        return nullptr;
    }
    NodeModel* modelOf(ui::TreeItem item)
    {
        NodeView* view = item ? tree()->nodeViewOf(item) : nullptr;
        return view ? view->getModel() : nullptr;
    }
    bool paneShows(const NodeModel* model)
    {
        GroupView* first = pane() && pane()->getViewCount() > 0 ? pane()->getView(0) : nullptr;
        return first && first->getModel() == model;
    }

    // The loop turns, waiting as it does for the user, until the condition
    // holds; false after the time.
    static bool runLoopUntil(const std::function<bool()>& done, int timeoutMs)
    {
        const Clock::time_point until = Clock::now() + std::chrono::milliseconds(timeoutMs);
        platform::Event never;
        while (!done()) {
            if (Clock::now() > until)
                return false;
            ui::GuiThread::waitWithLoop(never.handle(), 2);
        }
        return true;
    }
    // What the last step left queued is handled.
    static void settle()
    {
        bool reached = false;
        ui::GuiThread::post([&reached] { reached = true; });
        runLoopUntil([&reached] { return reached; }, 3600000);
    }

    // The node selected (then what the user does there), then Load Current
    // Selected Items from Device: how long it took, and how long of it the
    // transfer ran.
    struct Load {
        double seconds = 0;
        double transferSeconds = 0;
    };
    Load loadNode(ui::TreeItem item, const std::function<void()>& onTheNode = {})
    {
        Load load;
        if (!item)
            return load;
        tree()->select(item);
        settle();
        if (onTheNode) {
            onTheNode();
            settle();
            frame().updateNow();
        }
        std::atomic<bool> over{false};
        std::atomic<double> transfer{0};
        const Clock::time_point start = Clock::now();
        // The run's hold on the tree's models spans the transfer.
        std::thread watch([&] {
            Clock::time_point began{};
            bool running = false;
            while (!over) {
                const bool active = modelRunHold::isRunActive();
                if (active && !running)
                    began = Clock::now();
                if (!active && running)
                    transfer = transfer + std::chrono::duration<double>(Clock::now() - began).count();
                running = active;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
        frame().sendCommandToActive(ServiceDeviceDoc::kLoadSelected, ui::CommandSource::Menu);
        runLoopUntil([] { return !modelRunHold::isRunActive(); }, 3600000);
        settle();
        // Until the window shows what was read.
        frame().updateNow();
        load.seconds = secondsSince(start);
        over = true;
        watch.join();
        load.transferSeconds = transfer;
        return load;
    }

    bool ready = false;
    std::deque<std::string> boxes;

private:
    benchMeter::MeterProcess m_meter;
    shellBench::ShippedData m_data;
    std::unique_ptr<Quorla> m_app;
    std::unique_ptr<MeterEnvironment> m_environment;
    ServiceDocEnvironment* m_previousEnvironment = nullptr;
    ui::MessageBoxSink m_previousBoxes;
    ui::FileDialogSink m_previousFiles;
};

enum class Node { Profile, Buffer };

// A node's Load with the rows already in the tree. On the Buffer of a
// growing profile the user has its pane scrolled into the rows; whether the
// pane still shows the Buffer there afterwards is counted (1: it does).
void loadWithRows(benchmark::State& state, Node node, Profile profile = Profile::Kept)
{
    Program program(profile);
    if (!program.ready) {
        state.SkipWithError("the buffer was not read");
        return;
    }
    // The window as the user has it after the first read: the Buffer open
    // on its rows, in sight, and the root selected; the node is then
    // clicked with its rows there, its pane showing them.
    program.tree()->expand(program.bufferItem(), true);
    program.tree()->ensureVisible(program.bufferItem());
    program.tree()->select(program.tree()->getRoot());
    Program::settle();
    program.frame().updateNow();
    const bool growing = profile == Profile::Growing;
    ui::Point scrolled{};
    const auto scrollIntoTheRows = [&] {
        program.pane()->scrollTo({0, 1 << 20});
        Program::settle();
        scrolled = program.pane()->getScrollPos();
    };
    double transfer = 0;
    double added = 0;
    bool paneKept = true;
    for (auto _ : state) {
        ui::TreeItem item = node == Node::Profile ? program.profileItem() : program.bufferItem();
        const int rows = program.tree()->getChildCount(program.bufferItem()) + (growing ? 1 : 0);
        const Program::Load load = program.loadNode(item, growing ? std::function<void()>(scrollIntoTheRows) : nullptr);
        state.SetIterationTime(load.seconds);
        transfer = load.transferSeconds;
        added = load.seconds - load.transferSeconds;
        if (program.tree()->getChildCount(program.bufferItem()) != rows)
            state.SkipWithError("the rows went");
        if (growing)
            paneKept = paneKept && program.paneShows(program.modelOf(program.bufferItem()))
                       && program.pane()->getScrollPos().y == scrolled.y;
    }
    state.counters["rows"] = kRows;
    state.counters["transfer_s"] = transfer;
    state.counters["added_s"] = added;
    if (growing)
        state.counters["pane_kept"] = paneKept ? 1 : 0;
}

void BM_LongProfileLoadProfileNode(benchmark::State& state)
{
    loadWithRows(state, Node::Profile);
}
void BM_LongProfileLoadBufferNode(benchmark::State& state)
{
    loadWithRows(state, Node::Buffer);
}
void BM_LongProfileLoadGrownBufferNode(benchmark::State& state)
{
    loadWithRows(state, Node::Buffer, Profile::Growing);
}

// File → Open of the saved document, until its tree shows.
void BM_LongProfileOpenSaved(benchmark::State& state)
{
    Program program;
    if (!program.ready) {
        state.SkipWithError("the buffer was not read");
        return;
    }
    program.frame().sendCommandToActive(kFileSaveAs, ui::CommandSource::Menu);
    program.frame().sendCommandToActive(kFileClose, ui::CommandSource::Menu);
    Program::settle();
    if (!fs::exists(program.savedPath()) || program.child()) {
        state.SkipWithError("not saved and closed");
        return;
    }
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        program.frame().sendCommandToActive(kFileOpen, ui::CommandSource::Menu);
        const bool shown = Program::runLoopUntil([&] { return ui::test::showsBelowRoot(program.tree()); },
                                                 3600000);
        Program::settle();
        state.SetIterationTime(secondsSince(start));
        if (!shown || !program.bufferItem()) {
            state.SkipWithError("the tree did not show");
            break;
        }
        program.frame().sendCommandToActive(kFileClose, ui::CommandSource::Menu);
        Program::settle();
    }
    state.counters["rows"] = kRows;
}

// The window left alone for a while, over the wrapper and over HDLC, the
// link's keep-alive running thrice meanwhile: the share of a core the
// process took.
constexpr DWORD kIdleKeepAliveMs = 900;

void BM_LongProfileIdle(benchmark::State& state)
{
    const auto transport = static_cast<testmeter::Transport>(state.range(0));
    Program program(Profile::Kept, transport, kIdleKeepAliveMs);
    if (!program.ready) {
        state.SkipWithError("the buffer was not read");
        return;
    }
    Program::runLoopUntil([] { return false; }, 1000);
    double share = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const double cpuBefore = processCpuSeconds();
        platform::Event never;
        ui::GuiThread::waitWithLoop(never.handle(), 3000);
        const double wall = secondsSince(start);
        share = (processCpuSeconds() - cpuBefore) / wall;
        state.SetIterationTime(wall);
    }
    state.counters["rows"] = kRows;
    state.counters["cpu_percent"] = 100 * share;
}

enum class Selection { Program, Press };

// The profile's node (leaving the Buffer's pane) and its Buffer in turn,
// selected until the detail pane shows the node: by the program, as the
// loop gets it while the window is idle, or by a press of the mouse on the
// node, as the user clicks it.
void selectInTurn(benchmark::State& state, Selection how)
{
    Program program;
    if (!program.ready) {
        state.SkipWithError("the buffer was not read");
        return;
    }
    bool onBuffer = true;
    double leavingBuffer = 0;
    double leavingProfile = 0;
    for (auto _ : state) {
        onBuffer = !onBuffer;
        CAdvancedTreeCtrl& tree = *program.tree();
        ui::TreeItem item = onBuffer ? program.bufferItem() : program.profileItem();
        NodeModel* model = program.modelOf(item);
        tree.ensureVisible(item);
        Program::runLoopUntil([] { return false; }, 200);
        const ui::Rect r = tree.getItemRect(item);
        const ui::Point at{r.left + 20, (r.top + r.bottom) / 2};
        const Clock::time_point start = Clock::now();
        if (how == Selection::Press)
            ui::test::press(tree, at);
        else
            ui::GuiThread::post([&tree, item] { tree.select(item); });
        const bool shown = Program::runLoopUntil([&] { return program.paneShows(model); }, 600000);
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        if (how == Selection::Press)
            ui::test::release(tree, at);
        if (!shown) {
            state.SkipWithError("the pane did not show the node");
            break;
        }
        double& slowest = onBuffer ? leavingProfile : leavingBuffer;
        slowest = std::max(slowest, seconds);
    }
    state.counters["rows"] = kRows;
    // The slowest change away from each pane.
    state.counters["leaving_buffer_ms"] = 1000 * leavingBuffer;
    state.counters["leaving_profile_ms"] = 1000 * leavingProfile;
}

void BM_LongProfileClickNode(benchmark::State& state)
{
    selectInTurn(state, Selection::Program);
}
void BM_LongProfilePressNode(benchmark::State& state)
{
    selectInTurn(state, Selection::Press);
}

BENCHMARK(BM_LongProfileLoadBufferNode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_LongProfileLoadGrownBufferNode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_LongProfileLoadProfileNode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_LongProfileOpenSaved)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_LongProfileIdle)
    ->ArgName("hdlc")
    ->Arg(static_cast<int>(testmeter::Transport::Wrapper))
    ->Arg(static_cast<int>(testmeter::Transport::Hdlc))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_LongProfileClickNode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_LongProfilePressNode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace
