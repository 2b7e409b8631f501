// A whole read of a standard meter as the association view reads it: the
// test meter's object list, then every attribute of its objects, the load
// profile of 2,000 rows among them (in blocks), with logical names over
// loopback TCP, by HDLC and by the wrapper. The meter serves from a process
// of its own, so that the process's CPU time is the client's alone.
// Reported per whole read, with the objects read (the listed objects and
// the profile's rows) per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/documents/bench/BenchSandbox.h"
#include "app/documents/bench/StandardMeterProcess.h"
#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "devicedescriptioncat/DD_ObjectsFilter.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMS_Interface.h"

namespace {

namespace fs = std::filesystem;
constexpr int kProfileRows = 2000;

testmeter::TestMeterConfig meterOf(testmeter::Transport transport)
{
    testmeter::TestMeterConfig config;
    config.transport = transport;
    config.profileRows = kProfileRows;
    return config;
}

struct ReadSandbox {
    explicit ReadSandbox(testmeter::Transport transport) : meter(meterOf(transport))
    {
        root = benchSandbox::open("quorla_standard_read_bench");
        if (meter.port() == 0)
            return;
        ParamSessionHandler* handler = ParamSessionHandler::getInstance();
        benchMeter::wireToStandardMeter(*handler->getSessionSettings(), transport, meter.port());
        session = handler->getParamSession("TCP/IP", ParamSession::KIND_DLMS);
        connected = session != nullptr && session->connectMeter();
    }
    ~ReadSandbox()
    {
        benchSandbox::close(root);
    }

    benchMeter::MeterProcess meter;
    fs::path root;
    ParamSession* session = nullptr;
    bool connected = false;
};

void wholeRead(benchmark::State& state, testmeter::Transport transport)
{
    ReadSandbox sandbox(transport);
    if (!sandbox.connected) {
        state.SkipWithError("no meter");
        return;
    }
    DLMS_Interface* layer = sandbox.session->getDLMSInterface();
    int objects = 0;
    for (auto _ : state) {
        DeviceDescription description;
        DD_ObjectsFilter filter;
        filter.setClassIdRange(0, 50);
        const bool failed = description.createFromAssociationView(layer, &filter, false);
        description.readFromMeter(layer, false, true);
        if (failed || layer->hasError() || description.getObjectCount() == 0) {
            state.SkipWithError("read failed");
            break;
        }
        objects = description.getObjectCount() + kProfileRows;
    }
    state.SetItemsProcessed(state.iterations() * objects);
    state.counters["objects"] = objects;
}

void BM_StandardMeterWholeReadHdlc(benchmark::State& state)
{
    wholeRead(state, testmeter::Transport::Hdlc);
}
void BM_StandardMeterWholeReadWrapper(benchmark::State& state)
{
    wholeRead(state, testmeter::Transport::Wrapper);
}
BENCHMARK(BM_StandardMeterWholeReadHdlc)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_StandardMeterWholeReadWrapper)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
