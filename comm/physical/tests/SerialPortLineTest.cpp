/*
 * Runs a serial line and its worker thread against a pty, from opening and rate changes to
 * transfers, cancelling, ports adopted from a modem and tracing. A transfer is a request with an
 * event: the caller hands it over, the worker does the reading or writing, and the event is set
 * when the request ends, whether it succeeded or not. The outcome is then read from the line's
 * error and time-out state. An error stays held and blocks further transfers until reset() is
 * called, so several tests reset between steps.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "base/CAppRegistry.h"

#include "comm/physical/SerialAsynchInterface.h"
#include "comm/physical/SerialCommErrors.h"
#include "comm/physical/tests/PtyLine.h"
#include "platform/Clock.h"

namespace {

using testline::kHangMs;
using testline::kPort;

class SerialPortLineTest : public testline::SerialLineTest {};

// Places in the worker's wait list, behind the thread's own three events.
constexpr int kWriteDoneEvent = 4;
// These are positions passed to getEventAt(), so they depend on the order of the worker's list. If
// that order changes, the two tests with stray wake-ups would set some other event.
constexpr int kReadDoneEvent = 6;

TEST_F(SerialPortLineTest, OpensClosesAndOpensAgain)
{
    auto line = openLine();
    ASSERT_FALSE(line->hasError()) << line->getErrorText();
    EXPECT_TRUE(line->isOpen());
    EXPECT_EQ(line->getCurrentBaudrate(), 9600u);
    ASSERT_NE(line->getPortOptions(), nullptr);
    EXPECT_EQ(line->getCategoryName(), "SerialCommCat");
    EXPECT_EQ(line->getPortWorker().getName(), "SerialComm-Thread");

    line->close();
    EXPECT_FALSE(line->isOpen());
    // A closed line has no rate and no options object, so callers must fetch the options again
    // after reopening and check for null.
    EXPECT_EQ(line->getCurrentBaudrate(), 0u);
    EXPECT_EQ(line->getPortOptions(), nullptr);

    line->open();
    EXPECT_TRUE(line->isOpen());
    EXPECT_FALSE(line->hasError());
}

TEST_F(SerialPortLineTest, OpenFailuresNameTheirCause)
{
    {
        SerialCommMgmt settings("COM201", false, false);
        platform::setPortDevice("COM201", "/dev/quorla-no-such-tty");
        SerialAsynchInterface line("COM201", true, false, false, &settings);
        EXPECT_FALSE(line.isOpen());
        EXPECT_EQ(line.getErrorCode(), SerialCommError::NoSuchInterface);
        platform::setPortDevice("COM201", "");
    }
    platform::SerialPort holder;
    // The port is held open here for the rest of the test, so the line's attempt to open it must
    // fail. The line object is still created and carries the reason as its error.
    ASSERT_TRUE(holder.open(kPort));
    auto line = openLine();
    EXPECT_FALSE(line->isOpen());
    EXPECT_EQ(line->getErrorCode(), SerialCommError::InterfaceInUse);
}

TEST_F(SerialPortLineTest, BaudRatesOutsideTheListAreRefused)
{
    auto line = openLine();
    line->setBaudrate(19200);
    EXPECT_EQ(line->getCurrentBaudrate(), 19200u);
    // 8 data bits, no parity, 1 stop bit: (8 + 2 + 1 + 1) bit times.
    EXPECT_NEAR(line->getCharacterTime(), 12000.0f / 19200.0f, 0.001f);

    // 75 is refused before it changes anything: the stored options keep 19200 even while the error
    // is held.
    line->setBaudrate(75);
    EXPECT_EQ(line->getErrorCode(), SerialCommError::RateNotSupported);
    ASSERT_NE(line->getPortOptions(), nullptr);
    EXPECT_EQ(line->getPortOptions()->getLineSettings().BaudRate, 19200u);

    line->reset();
    EXPECT_FALSE(line->hasError());
    EXPECT_TRUE(line->isOpen());
    EXPECT_EQ(line->getCurrentBaudrate(), 19200u);
    // Read back from the port itself, not from the stored options, to show that reset() left the
    // device at 19200 as well.
    DCB live;
    ASSERT_TRUE(line->getPortWorker().getPortHandle()->getCommState(live));
    EXPECT_EQ(live.BaudRate, 19200u);
}

TEST_F(SerialPortLineTest, ReceiveEndsWithWhatCameBeforeTheSilence)
{
    auto line = openLine();
    setContinuation(*line, 50);
    ASSERT_FALSE(line->hasError()) << line->getErrorText();

    m_pty.write({0x01, 0x02, 0x03, 0x04});
    // Ten bytes are asked for and four come. The silence after the fourth ends the receive as a
    // success, without the time-out flag.
    const auto four = receiveOn(*line, 10, 2000);
    ASSERT_TRUE(four.completed);
    EXPECT_EQ(four.bytes, (ByteArray{0x01, 0x02, 0x03, 0x04}));
    EXPECT_FALSE(line->hasTimedOut());
    EXPECT_FALSE(line->hasError());

    // Nothing comes at all, so the total time of 100 ends the receive. This sets the time-out flag
    // but is not an error, and no reset is needed before the next exchange.
    const auto none = receiveOn(*line, 10, 100);
    ASSERT_TRUE(none.completed);
    EXPECT_TRUE(none.bytes.empty());
    EXPECT_TRUE(line->hasTimedOut());
    EXPECT_FALSE(line->hasError());

    // The line is free again for the next exchange.
    m_pty.write({0x7E});
    const auto next = receiveOn(*line, 1, 2000);
    EXPECT_EQ(next.bytes, ByteArray{0x7E});
}

TEST_F(SerialPortLineTest, SendWritesTheBytesAndAnEmptySendNothing)
{
    auto line = openLine();
    EXPECT_TRUE(sendOn(*line, {}));
    EXPECT_TRUE(sendOn(*line, {'/', '?', '!', '\r', '\n'}));
    EXPECT_FALSE(line->hasError());
    // Asks for 16 although five are expected, so any octet from the empty send or behind the
    // request would show up.
    EXPECT_EQ(m_pty.read(16, 1000), (ByteArray{'/', '?', '!', '\r', '\n'}));

    // Waiting until sent takes at least the bytes' time on the line.
    line->setBaudrate(300);
    const std::uint64_t begin = platform::monotonicMs();
    EXPECT_TRUE(sendOn(*line, ByteArray(6, 0x55), 5000, true));
    // At 300 Bd a character of 12 bit times takes 40 ms, so six take 240 ms. The 5 ms taken off
    // allow for clock rounding.
    EXPECT_GE(platform::monotonicMs() - begin, 6u * 40u - 5u);
    EXPECT_EQ(m_pty.read(6, 1000).size(), 6u);
}

TEST_F(SerialPortLineTest, AWriteStillRunningIsNotReportedComplete)
{
    auto line = openLine();
    // More than the pty holds: the write waits for the peer.
    const ByteArray big(1 << 20, 0x5A);
    platform::Event done(true);
    // The worker uses big, done and the request after send() returns, so they have to stay alive
    // until done is signalled.
    SerialSendRequest request(&big, done.handle(), 60000, false);
    line->send(&request, false);
    EXPECT_EQ(done.wait(300), static_cast<DWORD>(WAIT_TIMEOUT));
    // A stray wake-up of the write-done event while the write runs.
    line->getPortWorker().getEventAt(kWriteDoneEvent)->set();
    EXPECT_EQ(done.wait(300), static_cast<DWORD>(WAIT_TIMEOUT));

    size_t drained = 0;
    // Reading makes room in the pty so that the write can go on. The loop also stops once done is
    // set, which can happen with octets still in the pty; the read after it collects those.
    while (drained < big.size() && done.wait(0) != WAIT_OBJECT_0)
        drained += m_pty.read(1 << 16, 200).size();
    drained += m_pty.read(big.size(), 200).size();
    EXPECT_EQ(done.wait(kHangMs), WAIT_OBJECT_0);
    EXPECT_EQ(drained, big.size());
    EXPECT_FALSE(line->hasError()) << line->getErrorText();
}

TEST_F(SerialPortLineTest, AReadStillRunningIsNotReportedComplete)
{
    auto line = openLine();
    setContinuation(*line, 50);
    ByteArray bytes;
    platform::Event done(true);
    SerialReceiveRequest request(&bytes, done.handle(), 1, 60000, false);
    line->receive(&request);
    // Gives the worker time to begin the read, so that the stray event hits a running transfer and
    // not an idle worker.
    Sleep(100);
    line->getPortWorker().getEventAt(kReadDoneEvent)->set();
    EXPECT_EQ(done.wait(300), static_cast<DWORD>(WAIT_TIMEOUT));

    // One byte was asked for, so this single octet is what really completes the read.
    m_pty.write({0x10});
    EXPECT_EQ(done.wait(kHangMs), WAIT_OBJECT_0);
    EXPECT_EQ(bytes, ByteArray{0x10});
    EXPECT_FALSE(line->hasError()) << line->getErrorText();
}

TEST_F(SerialPortLineTest, ShortTimeoutsAreRaisedFrom2400Bd)
{
    struct Case {
        DWORD baud;
        DWORD asked;
        DWORD applied;
    };
    // From 2400 Bd up, a time-out below 65 is raised to 65: 20 becomes 65 at 2400 and at 9600 but
    // stays 20 at 1200. A longer one such as 100 is kept. The largest DWORD is lowered by one.
    const Case cases[] = {{2400, 20, 65}, {9600, 20, 65}, {1200, 20, 20}, {2400, 100, 100}, {300, 0xFFFFFFFF, 0xFFFFFFFE}};
    auto line = openLine();
    for (const Case& c : cases) {
        // The rate goes first, because the lower limit for the time-out depends on the rate in
        // force when it is set.
        line->setBaudrate(c.baud);
        line->getPortWorker().setCommTimeoutTime(c.asked);
        COMMTIMEOUTS timeouts;
        ASSERT_TRUE(line->getPortWorker().getPortHandle()->getCommTimeouts(timeouts));
        EXPECT_EQ(timeouts.ReadTotalTimeoutConstant, c.applied) << c.baud << " Bd, " << c.asked << " ms";
        EXPECT_EQ(timeouts.WriteTotalTimeoutConstant, c.applied) << c.baud << " Bd, " << c.asked << " ms";
    }
    EXPECT_FALSE(line->hasError());
}

// A receive that waits long for its first byte, on a thread of its own.
class BlockedReceive {
public:
    // The constructor returns while the read is still blocked, so the test can act on the line
    // from its own thread. The line must outlive this object.
    explicit BlockedReceive(SerialAsynchInterface& line)
        : m_thread([this, &line] {
              // The request lives on this thread's stack, which is why the thread waits for the
              // event before it leaves.
              SerialReceiveRequest request(&m_bytes, m_done.handle(), 10, 60000, false);
              line.receive(&request);
              m_completed = m_done.wait(kHangMs) == WAIT_OBJECT_0;
              m_finishedAt = platform::monotonicMs();
          })
    {
        // Long enough for the read to have begun.
        Sleep(200);
    }
    ~BlockedReceive() { join(); }
    void join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    bool completed() const { return m_completed; }
    std::uint64_t finishedAt() const { return m_finishedAt; }

private:
    platform::Event m_done{true};
    ByteArray m_bytes;
    std::atomic<bool> m_completed{false};
    // A plain integer, written by the thread and read by the tests after join(). It is also set
    // when the wait fails, so completed() has to be checked with it.
    std::uint64_t m_finishedAt = 0;
    // Last, so that the event, the buffer and the flags are constructed before the thread uses
    // them.
    std::thread m_thread;
};

TEST_F(SerialPortLineTest, CancelFromAnotherThreadEndsABlockedReadAtOnce)
{
    auto line = openLine();
    const std::uint64_t begin = platform::monotonicMs();
    BlockedReceive receive(*line);
    // Called from the test's thread while the worker reads. The waiting caller must be released at
    // once, and the line then holds Cancelled until reset().
    line->cancel();
    receive.join();
    EXPECT_TRUE(receive.completed());
    // Far below the read's own 60 s.
    EXPECT_LT(receive.finishedAt() - begin, 10000u);
    EXPECT_EQ(line->getErrorCode(), SerialCommError::Cancelled);

    line->reset();
    EXPECT_FALSE(line->hasError());
    m_pty.write({0x42});
    EXPECT_EQ(receiveOn(*line, 1, 2000).bytes, ByteArray{0x42});
}

TEST_F(SerialPortLineTest, ClosingThePortEndsTheReadOnIt)
{
    auto line = openLine();
    const std::uint64_t begin = platform::monotonicMs();
    BlockedReceive receive(*line);
    // Closing with a read in progress must still complete the request; otherwise its caller would
    // wait for an event that nobody sets.
    line->close();
    receive.join();
    EXPECT_TRUE(receive.completed());
    EXPECT_LT(receive.finishedAt() - begin, 10000u);
    EXPECT_FALSE(line->isOpen());
}

TEST_F(SerialPortLineTest, ARequestWhileAnotherRunsIsRefusedWithAnError)
{
    auto line = openLine();
    BlockedReceive first(*line);
    // The first receive still occupies the worker. The second is completed with NotExecuted
    // instead of being queued, so its caller is not left waiting.
    const auto second = receiveOn(*line, 1, 100);
    EXPECT_TRUE(second.completed);
    first.join();
    EXPECT_TRUE(first.completed());
    EXPECT_EQ(line->getErrorCode(), SerialCommError::NotExecuted);

    // Refused at once while the error is held.
    EXPECT_TRUE(receiveOn(*line, 1, 60000).completed);
    // Returns true although nothing is sent: completion tells the caller that the request is over,
    // not that it worked. The empty read from the pty proves that no octet went out.
    EXPECT_TRUE(sendOn(*line, {0x01}));
    EXPECT_TRUE(m_pty.read(1, 200).empty());
}

TEST_F(SerialPortLineTest, TransfersOnAClosedPortFailAtOnce)
{
    SerialCommMgmt settings = plainSettings();
    SerialAsynchInterface line(kPort, false, false, false, &settings);
    EXPECT_FALSE(line.isOpen());
    EXPECT_TRUE(receiveOn(line, 4, 60000).completed);
    EXPECT_EQ(line.getErrorCode(), SerialCommError::NotOpened);

    // The held NotOpened would have the send refused for that reason, so it is cleared first. A
    // send on a closed port has its own code, NoPortHandle.
    line.reset();
    EXPECT_TRUE(sendOn(line, {0x01, 0x02}));
    EXPECT_EQ(line.getErrorCode(), SerialCommError::NoPortHandle);
}

TEST_F(SerialPortLineTest, TheModemsLineIsAdoptedAndLeftOpenOnClose)
{
    SerialCommMgmt settings = plainSettings();
    settings.setExternalPortHandling(true);
    // The second argument asks for opening, but external handling overrides it: the line waits
    // until a port is handed to it.
    SerialAsynchInterface line(kPort, true, false, false, &settings);
    EXPECT_FALSE(line.isOpen()) << "an external port is never opened here";

    auto modemLine = std::make_shared<platform::SerialPort>();
    ASSERT_TRUE(modemLine->open(kPort));
    line.open(modemLine);
    ASSERT_TRUE(line.isOpen());
    EXPECT_FALSE(line.hasError());
    EXPECT_TRUE(sendOn(line, {'A', 'T'}));
    EXPECT_EQ(m_pty.read(2, 2000), (ByteArray{'A', 'T'}));

    // The line gives up its share of the port without closing it, since the port belongs to the
    // modem.
    line.close();
    EXPECT_FALSE(line.isOpen());
    EXPECT_TRUE(modemLine->isOpen());

    // After close() the adopted port is gone, and an external line does not open one by itself, so
    // open() without a port fails.
    line.open();
    EXPECT_EQ(line.getErrorCode(), SerialCommError::NoPortHandle);
}

// What a link layer asks of the port (no flow control, limits and
// characters 0, its time-outs) is checked against what the port was given:
// a modem's port keeps the modem's line settings, and the user's flow
// control of the registry stands over the layer's. Neither is a failure,
// at the first try or after.
TEST_F(SerialPortLineTest, TheLinkLayersOptionsAreCheckedAgainstWhatThePortWasGiven)
{
    struct Case {
        const char* name;
        bool modem;
        bool userFlowControl;
    };
    for (const Case& c : {Case{"modem", true, false}, Case{"user's flow control", false, true},
                          Case{"modem and user's flow control", true, true}}) {
        // Written in each round, 0 as well as 1, so that no round depends on what the one before
        // it stored.
        CAppRegistry().writeNumber("SerialComm", "SerialComm_SpecOptions", c.userFlowControl ? 1 : 0);
        CAppRegistry().writeNumber("SerialComm", "SerialComm _RtsControl", RTS_CONTROL_HANDSHAKE);
        SerialCommMgmt settings = plainSettings();
        settings.setExternalPortHandling(c.modem);
        settings.setExternalPortAsModem(c.modem);
        SerialAsynchInterface line(kPort, !c.modem, false, false, &settings);
        if (c.modem) {
            auto port = std::make_shared<platform::SerialPort>();
            ASSERT_TRUE(port->open(kPort));
            DCB modemLine; // as the modem set it: the terminal's stop character, the stored limits
            modemLine.XonLim = 2048;
            modemLine.XoffLim = 512;
            modemLine.XoffChar = 0x13;
            ASSERT_TRUE(port->setCommState(modemLine));
            line.open(port);
        }
        ASSERT_TRUE(line.isOpen()) << c.name;
        const SerialPortHandle port = line.getPortWorker().getPortHandle();

        // A copy, so the requested values can differ from those the line holds until
        // applyOptions() is called.
        SerialPortOptions wanted = *line.getPortOptions();
        wanted.setReadTotalTimeoutConstant(0x7FFFFFFF);
        wanted.setXonLimit(0);
        wanted.setXoffLimit(0);
        wanted.setXoffChar(0);
        wanted.setRtsControl(RTS_CONTROL_ENABLE);
        wanted.setContinuationTimeout(300);
        EXPECT_TRUE(line.applyOptions(wanted)) << c.name;
        EXPECT_FALSE(line.hasError()) << c.name << ": " << line.getErrorText();
        EXPECT_FALSE(line.getPortOptions()->hasError()) << c.name;
        EXPECT_EQ(line.getPortOptions()->getTimeouts().ReadTotalTimeoutConstant, 0x7FFFFFFFu) << c.name;
        EXPECT_EQ(line.getPortWorker().getContinuationTimeout(), 300) << c.name;
        DCB running;
        ASSERT_TRUE(port->getCommState(running));
        // The layer asked for XoffChar 0, but the modem's 0x13 must still be on the port.
        if (c.modem && !c.userFlowControl)
            EXPECT_EQ(running.XoffChar, 0x13) << c.name;
        // The layer asked for RTS_CONTROL_ENABLE; the handshake from the registry wins and is what
        // the options report.
        if (c.userFlowControl)
            EXPECT_EQ(line.getPortOptions()->getLineSettings().fRtsControl, RTS_CONTROL_HANDSHAKE) << c.name;
        // A later set-up of the layer on the same line works as well.
        EXPECT_TRUE(line.applyOptions(wanted)) << c.name;
        EXPECT_FALSE(line.hasError()) << c.name;
    }
}

TEST_F(SerialPortLineTest, ModemTypeOnlyForTheModemsLine)
{
    CAppRegistry().writeNumber("SerialComm", "ModemType", 3);
    struct Case {
        bool external;
        bool asModem;
        bool fromRegistry;
        int expected;
    };
    // -1 stands for no modem type and is returned unless the port is both external and used as a
    // modem. In that case the type is 2 from the settings, or 3 from the registry when the line
    // loads its settings there.
    const Case cases[] = {{false, true, false, -1}, {true, false, false, -1}, {true, true, false, 2}, {true, true, true, 3}};
    for (const Case& c : cases) {
        SerialCommMgmt settings = plainSettings();
        settings.setExternalPortHandling(c.external);
        settings.setExternalPortAsModem(c.asModem);
        settings.setModemType(2);
        SerialAsynchInterface line(kPort, false, false, c.fromRegistry, &settings);
        // Loaded from the store, the port's options are the stored ones.
        line.getSerialCommMgmt()->setExternalPortHandling(c.external);
        line.getSerialCommMgmt()->setExternalPortAsModem(c.asModem);
        EXPECT_EQ(line.getModemType(), c.expected) << c.external << c.asModem << c.fromRegistry;
    }
}

TEST_F(SerialPortLineTest, TheWorkerTracesItsStatesWhenAsked)
{
    const std::string path = m_root + "/serial.trc";
    SerialCommMgmt settings = plainSettings();
    settings.setTraceOn(true);
    settings.setTraceLevel(1);
    settings.setTraceFile(path.c_str());
    settings.setTraceFlush(true);
    {
        auto line = openLine(settings);
        ASSERT_TRUE(line->isOpen());
        // An unsupported rate, used to drive the worker into its error state so that ErrorState
        // gets into the trace.
        line->setBaudrate(75);
        line->close();
    }
    // Opened after the block above has destroyed the line, so the worker has finished writing.
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    for (const char* expected : {"openThePort", "OpenState", "No baudrate change needed", "ErrorState", "closePort",
                                 "Port closed: COM200", "ClosedState"})
        EXPECT_NE(text.str().find(expected), std::string::npos) << expected;
    // Level-0 lines stay out at level 1.
    EXPECT_EQ(text.str().find("setCurrentEndEvent"), std::string::npos);
}

} // namespace
