#pragma once
// What the benchmarks against the test meter share: the meter in a process
// of its own (so that the benchmark's CPU time is the client's alone), and
// our client's settings for it on loopback.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The test meter in a child process, serving until the parent goes; the
// port it listens on comes back through a pipe. Made before the toolkit's
// threads start: the child only serves.
class MeterProcess {
public:
    explicit MeterProcess(const testmeter::TestMeterConfig& config)
    {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0) {
            ::close(pipeEnds[0]);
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
    MeterProcess(const MeterProcess&) = delete;
    MeterProcess& operator=(const MeterProcess&) = delete;
    int port() const { return m_port; }

private:
    pid_t m_child = -1;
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
