#pragma once
// What the benchmarks against the test meter share: the meter in a process
// of its own (so that the benchmark's CPU time is the client's alone), and
// our client's settings for it on loopback.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/sessions/ParamSessionSettings.h"
#include "comm/layer/OptionSet.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/physical/NetworkMgmt.h"
#include "dlms/client/DLMSMgmt.h"
#include "testmeter/TestMeter.h"

namespace benchMeter {

constexpr DWORD kHangMs = 10000;
constexpr int kClient = 16;

// The test meter in a process of its own (the tool quorla-test-meter),
// serving until the parent goes; the port it took comes back on its
// output. Started anew rather than forked from this process: a benchmark's
// earlier program leaves threads whose locks a forked copy could wait on
// for ever. The tool is given what the benchmarks set: the transport, the
// referencing, the APDU size, the profile's rows and capture, the idle
// close.
class MeterProcess {
public:
    explicit MeterProcess(const testmeter::TestMeterConfig& config)
    {
        using testmeter::Transport;
        std::vector<std::string> args{QUORLA_TEST_METER_TOOL, "--port", "0", "--host", config.host, "--transport",
                                      config.transport == Transport::Hdlc    ? "hdlc"
                                      : config.transport == Transport::ModeE ? "modee"
                                                                             : "wrapper",
                                      config.referencing == testmeter::Referencing::ShortNames ? "--sn" : "--ln",
                                      "--max-pdu", std::to_string(config.maxPduSize), "--rows",
                                      std::to_string(config.profileRows), "--idle-close", std::to_string(config.idleMs)};
        if (config.captureAtRead)
            args.push_back("--capture-at-read");
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0) {
            // Only what is safe between fork and exec in a threaded process.
            ::dup2(out[1], STDOUT_FILENO);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        m_output = out[0];
        if (m_child > 0)
            m_port = portSaid();
    }
    ~MeterProcess()
    {
        if (m_child > 0) {
            ::kill(m_child, SIGKILL);
            ::waitpid(m_child, nullptr, 0);
        }
        if (m_output >= 0)
            ::close(m_output);
    }
    MeterProcess(const MeterProcess&) = delete;
    MeterProcess& operator=(const MeterProcess&) = delete;
    // 0 when the meter did not start.
    int port() const { return m_port; }

private:
    // The port of the tool's line "  host: H  port: N"; 0 when it ends first.
    int portSaid() const
    {
        std::string said;
        char buffer[256];
        for (;;) {
            const std::size_t line = said.find("  port: ");
            if (line != std::string::npos && said.find('\n', line) != std::string::npos)
                return std::atoi(said.c_str() + line + 8);
            const ssize_t n = ::read(m_output, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return 0;
            said.append(buffer, static_cast<std::size_t>(n));
        }
    }

    pid_t m_child = -1;
    int m_output = -1;
    int m_port = 0;
};

// Our client's settings for the standard meter on loopback: the standard
// option set, logical names, the public client, over HDLC or the wrapper.
inline void wireToStandardMeter(ParamSessionSettings& settings, testmeter::Transport transport, int port)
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

} // namespace benchMeter
