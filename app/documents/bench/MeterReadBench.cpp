// A whole read of a description of 500 register objects from our simulated
// meter over the wrapper on loopback TCP, through a session's DLMS layer
// with short-name referencing. Reported as objects per second.
#include <benchmark/benchmark.h>


#include <filesystem>
#include <memory>
#include <string>

#include "app/documents/tests/SimulatedMeter.h"
#include "app/documents/bench/BenchSandbox.h"
#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/sessions/ParamSessionSettings.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/physical/NetworkMgmt.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMSMgmt.h"
#include "dlms/client/DLMS_Interface.h"
#include "meterinterfacecat/morivacat/MorivaFactory.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"

namespace {

namespace fs = std::filesystem;
constexpr DWORD kHangMs = 10000;
constexpr WORD kRegisterClass = 3;

// Builds the description, gives the meter its values and only then connects. A constructor cannot
// return a failure, so the benchmark has to check connected and the object count before it reads.
struct ReadSandbox {
    explicit ReadSandbox(int objects)
    {
        root = benchSandbox::open("quorla_read_bench");
        description = std::make_unique<DeviceDescription>();
        for (int i = 0; i < objects; ++i) {
            // Addresses lie 0x40 apart from 0x2000 on: object 499 gets 0x9CC0. A WORD has room for
            // 896 objects; with more, the cast would wrap to addresses near 0.
            MorivaObject* object =
                MorivaFactory::createObjectAt(static_cast<WORD>(0x2000 + 0x40 * i), kRegisterClass, 0, 0, false, 0);
            if (object == nullptr)
                break;
            object->setName("REG" + CString(std::to_string(i).c_str()));
            description->addObject(object);
        }
        meter.takeValuesOf(*description);

        session = documentsTest::connectToSimulatedMeter(meter, 16, kHangMs);
        connected = session != nullptr;
    }
    ~ReadSandbox()
    {
        // The description goes before the process-wide objects do. The meter is a member and
        // outlives this body, so it is still there when close() drops the sessions.
        description.reset();
        benchSandbox::close(root);
    }

    fs::path root;
    std::unique_ptr<DeviceDescription> description;
    documentsTest::SimulatedMeter meter;
    ParamSession* session = nullptr;
    bool connected = false;
};

void BM_WholeDescriptionReadOverLoopback(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    ReadSandbox sandbox(objects);
    // The rate is worked out from the requested number, so a description that came out shorter
    // must not be measured.
    if (!sandbox.connected || sandbox.description->getObjectCount() != objects) {
        state.SkipWithError("no meter");
        return;
    }
    DLMS_Interface* layer = sandbox.session->getDLMSInterface();
    for (auto _ : state) {
        sandbox.description->readFromMeter(layer, false, false);
        // SkipWithError does not leave the loop by itself, hence the break.
        if (sandbox.description->hasError() || layer->hasError()) {
            state.SkipWithError("read failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * objects);
    // The library divides this total by the measured time: 10 passes over 500 objects in 2 seconds
    // show as 2500.
    state.counters["objects/s"] = benchmark::Counter(static_cast<double>(state.iterations() * objects),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeDescriptionReadOverLoopback)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
