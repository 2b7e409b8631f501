// Offscreen: a meter tree whose load profile holds a long buffer (60,000
// rows of a time stamp and a counter, as a standard meter's association
// view gives it, with the capture objects that name the columns), shown in
// a document window: the tree shown, the Buffer
// node selected (the detail pane shows it), the Buffer item expanded, the
// pane scrolled to the last row, and the rows of a read shown. Besides the
// times, the heap the buffer's parts take and what the models and the
// windows add to it.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include <malloc.h>

#include <functional>
#include <memory>
#include <string>

#include "app/shell/AdvancedTreeView.h"
#include "app/shell/DetailView.h"
#include "app/shell/bench/BenchWindow.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/types/AXDR_Message.h"
#include "dlms/types/AXDR_MessageReader.h"
#include "dlms/types/DLMS_Data.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaFactory.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "viewmodelcat/framework/RootViewModel.h"

namespace {

// A smoke run (QUORLA_BENCH_SMOKE, the tests' short run) only shows that it
// runs.
const int kRows = std::getenv("QUORLA_BENCH_SMOKE") != nullptr ? 600 : 60000;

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

// Its columns: the clock's time and a register's value.
AXDR_Message captureOctets()
{
    AXDR_Message m;
    m.appendByte(DLMS_DataTag::kArray);
    m.appendLength(2);
    const struct {
        WORD classId;
        BYTE name[6];
    } columns[] = {{8, {0, 0, 1, 0, 0, 0xFF}}, {3, {1, 0, 1, 8, 0, 0xFF}}};
    for (const auto& column : columns) {
        m.appendByte(DLMS_DataTag::kStructure);
        m.appendLength(4);
        m.appendByte(DLMS_DataTag::kLongUnsigned);
        m.appendUInt16(column.classId);
        m.appendByte(DLMS_DataTag::kOctetString);
        m.appendLength(6);
        for (BYTE b : column.name)
            m.appendByte(b);
        m.appendByte(DLMS_DataTag::kInteger);
        m.appendByte(2);
        m.appendByte(DLMS_DataTag::kLongUnsigned);
        m.appendUInt16(0);
    }
    return m;
}

std::unique_ptr<DLMS_Data> decoded(const AXDR_Message& octets)
{
    AXDR_MessageReader reader(octets);
    auto data = std::make_unique<DLMS_Data>();
    return data->load(reader) == 0 ? std::move(data) : nullptr;
}

// The rows as the read decodes them.
std::unique_ptr<DLMS_Data> decodedBuffer(int rows)
{
    return decoded(bufferOctets(rows));
}

// A standard meter's description with one profile of the rows.
std::unique_ptr<DeviceDescription> meterWithProfile(int rows)
{
    auto dd = std::make_unique<DeviceDescription>();
    MorivaObject* profile = MorivaFactory::createObjectAt(0x0A00, 7, 0, 1, false, 0);
    const std::unique_ptr<DLMS_Data> data = decodedBuffer(rows);
    const std::unique_ptr<DLMS_Data> columns = decoded(captureOctets());
    if (!profile || !data || !columns)
        return nullptr;
    profile->setName("CosemObject_Nr_1");
    if (auto* name = dynamic_cast<MorivaOctetString*>(profile->findAttribute("LogicalName")->getValuePart()))
        name->setValue(ByteArray{1, 0, 99, 1, 0, 0xFF});
    profile->findAttribute("CaptureObjects")->setFromDlmsData(columns.get());
    profile->findAttribute("Buffer")->setFromDlmsData(data.get());
    dd->addObject(profile);
    return dd;
}

using shellBench::BenchWindow;

std::unique_ptr<BenchWindow> openWindow(TreeOnlyDocument& document)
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

enum class Step { ShowTree, SelectBuffer, ExpandBuffer, ScrollToEnd, ClearMarks };

void profileBuffer(benchmark::State& state, Step timed)
{
    shellBench::ShippedData env;
    // The class descriptions are read before the buffer is weighed.
    meterWithProfile(1);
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
        TreeOnlyDocument document;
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
        // A connect clears the marks of the last session on every part.
        dd->setFlagsOnAllObjects(MorivaPartFlags::L_STATE_CONFIRMED);
        run(Step::ClearMarks, [&] {
            dd->clearFlagsOnAllObjects(MorivaPartFlags::L_STATES, true);
            root->notifyTree();
        });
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
void BM_ProfileBufferMarksCleared(benchmark::State& state)
{
    profileBuffer(state, Step::ClearMarks);
}
// The display of a read's result: the Buffer node shown without rows, then
// its rows arrive (their parts made from the decoded answer) and the tree
// and the pane follow.
void BM_ProfileBufferReadShown(benchmark::State& state)
{
    shellBench::ShippedData env;
    const std::unique_ptr<DLMS_Data> rows = decodedBuffer(kRows);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<DeviceDescription> dd = meterWithProfile(0);
        if (!dd || !rows) {
            state.SkipWithError("no profile object");
            break;
        }
        auto root = std::make_unique<RootViewModel>(dd.get(), "Meter", true);
        TreeOnlyDocument document;
        document.root = root.get();
        std::unique_ptr<BenchWindow> window = openWindow(document);
        window->tree.initialUpdate();
        CAdvancedTreeCtrl& tree = window->tree.getTreeCtrl();
        ui::TreeItem buffer = bufferItem(tree);
        tree.select(buffer);
        ui::Application::processEvents();
        state.ResumeTiming();
        dd->getObject(0)->findAttribute("Buffer")->setFromDlmsData(rows.get());
        document.settings.notify();
        ui::Application::processEvents();
        state.PauseTiming();
        if (window->detail.getViewCount() != kRows + 1)
            state.SkipWithError("the pane did not follow the rows");
        window.reset();
        root.reset();
        dd.reset();
        ui::Application::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_ProfileBufferReadShown)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ProfileBufferShowTree)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ProfileBufferSelect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ProfileBufferExpand)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ProfileBufferScrollToEnd)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ProfileBufferMarksCleared)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
