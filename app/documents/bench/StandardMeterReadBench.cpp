// A whole read of a standard meter as the association view reads it: the
// test meter's object list, then every attribute of its objects, the load
// profile of 2,000 rows among them (in blocks), with logical names over
// loopback TCP, by HDLC and by the wrapper. The meter serves from a process
// of its own, so that the process's CPU time is the client's alone.
// Reported per whole read, with the objects read (the listed objects and
// the profile's rows) per second.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/documents/bench/BenchSandbox.h"
#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/sessions/ParamSessionSettings.h"
#include "comm/layer/OptionSet.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/physical/NetworkMgmt.h"
#include "devicedescriptioncat/DD_ObjectsFilter.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMSMgmt.h"
#include "dlms/client/DLMS_Interface.h"
#include "testmeter/TestMeter.h"

namespace {

namespace fs = std::filesystem;
constexpr DWORD kHangMs = 10000;
constexpr int kProfileRows = 2000;
constexpr int kClient = 16;

// The test meter in a child process, serving until the parent goes; the
// port it listens on comes back through a pipe.
class MeterProcess {
public:
    explicit MeterProcess(testmeter::Transport transport)
    {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0) {
            ::close(pipeEnds[0]);
            testmeter::TestMeterConfig config;
            config.transport = transport;
            config.profileRows = kProfileRows;
            testmeter::TestMeter meter(config);
            int port = meter.start() ? meter.port() : 0;
            (void)!::write(pipeEnds[1], &port, sizeof port);
            ::close(pipeEnds[1]);
            for (;;)
                ::pause();
        }
        ::close(pipeEnds[1]);
        if (m_child > 0 && ::read(pipeEnds[0], &m_port, sizeof m_port) != sizeof m_port)
            m_port = 0;
        ::close(pipeEnds[0]);
    }
    ~MeterProcess()
    {
        if (m_child > 0) {
            ::kill(m_child, SIGKILL);
            ::waitpid(m_child, nullptr, 0);
        }
    }
    int port() const { return m_port; }

private:
    pid_t m_child = -1;
    int m_port = 0;
};

// Our client's settings for the standard meter on loopback: the standard
// option set, logical names, the public client, over HDLC or the wrapper.
void wireToStandardMeter(ParamSessionSettings& settings, testmeter::Transport transport, int port)
{
    DLMSMgmt& dlms = *settings.getDLMSMgmt();
    standardMeterOptionSet().applyTo(dlms);
    standardMeterOptionSet().applyTo(*settings.getIEC1107Mgmt());
    // The chain is linked when the session is made: each object takes its own.
    standardMeterOptionSet().applyTo(*settings.getHDLCMgmt());
    dlms.setShortNameAddressing(false);
    dlms.setLevel(0);
    settings.getSerialCommMgmt()->setPortName("TCP/IP", false);
    settings.getNetworkMgmt()->setServerIP("127.0.0.1");
    settings.getNetworkMgmt()->setPortNumber(port);
    settings.getNetworkMgmt()->setGSMResponseTimeout(0);
    const bool hdlc = transport == testmeter::Transport::Hdlc;
    dlms.setWithHDLC(hdlc);
    dlms.setLLC(hdlc);
    settings.getWrapperMgmt()->setIPComm(!hdlc);
    settings.getIEC1107Mgmt()->setIPComm(hdlc);
    if (hdlc) {
        settings.getIEC1107Mgmt()->setShunt(true);
        HDLCMgmt* link = settings.getHDLCMgmt();
        link->setSrcUpperMACAddress(kClient);
        link->setDestUpperMACAddress(1);
        link->setLowerMACUsed(false);
        link->setReceiveTimeout(kHangMs);
        link->setKeepAlive(0x7FFFFFFF);
    } else {
        settings.getWrapperMgmt()->setSrcPort(kClient);
        settings.getWrapperMgmt()->setNetworkResponseTimeout(static_cast<int>(kHangMs));
    }
}

struct ReadSandbox {
    explicit ReadSandbox(testmeter::Transport transport) : meter(transport)
    {
        root = benchSandbox::open("quorla_standard_read_bench");
        if (meter.port() == 0)
            return;
        ParamSessionHandler* handler = ParamSessionHandler::getInstance();
        wireToStandardMeter(*handler->getSessionSettings(), transport, meter.port());
        session = handler->getParamSession("TCP/IP", ParamSession::KIND_DLMS);
        connected = session != nullptr && session->connectMeter();
    }
    ~ReadSandbox()
    {
        benchSandbox::close(root);
    }

    MeterProcess meter;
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
