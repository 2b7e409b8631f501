/*
 * Checks how a serial line handles its own echo, software parity and the failure of a modem it
 * observes, over a pty whose far end the tests drive. The echo tests open a line that waits for
 * its echo and let a peer thread answer, so a send has dealt with the echo before the next receive
 * runs. The parity tests compare the octets on the pty, the bytes handed to the caller and the
 * trace. The modem test raises hints by hand and looks at the line's error list and its worker's
 * state.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "base/Hint.h"
#include "base/tests/TraceRecorder.h"
#include "comm/layer/InterfaceBase.h"
#include "comm/physical/SerialAsynchInterface.h"
#include "comm/physical/SerialCommErrors.h"
#include "comm/physical/tests/PtyLine.h"

namespace {

using testline::kPort;

TEST(SerialAsynchEchoHandlerTest, ComparesWhatCameBackWithWhatWasSent)
{
    struct Case {
        ByteArray sent;
        ByteArray received;
        int result;
    };
    // With nothing sent, even a stray 0x41 counts as Echo. A reply that matches so far but is too
    // short is Incomplete, and so is an empty one. Octets behind a full echo, here 0x06, give
    // EchoAndMore.
    const Case cases[] = {
        {{}, {0x41}, SerialAsynchEchoHandler::Echo},
        {{0x41, 0x42}, {}, SerialAsynchEchoHandler::Incomplete},
        {{0x41, 0x42, 0x43}, {0x41}, SerialAsynchEchoHandler::Incomplete},
        {{0x41, 0x42, 0x43}, {0x41, 0x42, 0x43}, SerialAsynchEchoHandler::Echo},
        {{0x41, 0x42}, {0x41, 0x42, 0x06}, SerialAsynchEchoHandler::EchoAndMore},
        // Noise ahead of the echo: the echo ends what came.
        {{0x41, 0x42}, {0x00, 0x42}, SerialAsynchEchoHandler::NoEcho},
        {{0x41, 0x42, 0x43}, {0xFF, 0x42, 0x43}, SerialAsynchEchoHandler::NoEcho},
        {{0x41, 0x42}, {0xFF, 0x41, 0x42}, SerialAsynchEchoHandler::Echo},
        {{0x41, 0x42, 0x43}, {0x58, 0x59, 0x5A}, SerialAsynchEchoHandler::NoEcho},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SerialAsynchEchoHandler::compare(c.sent, c.received), c.result)
            << byteArrayToHexString(c.sent) << " / " << byteArrayToHexString(c.received);
}

// The peer on the other end of the pty: echoes what it gets, then adds its
// own answer.
class EchoingPeer {
public:
    // The thread starts in the initialiser list and uses pty until it ends, so pty must outlive
    // the peer.
    EchoingPeer(const testline::PtyLine& pty, size_t expected, ByteArray echo, ByteArray answer)
        : m_thread([&pty, expected, echo = std::move(echo), answer = std::move(answer), this] {
              m_got = pty.read(expected, 5000);
              pty.write(echo);
              pty.write(answer);
          })
    {
    }
    ~EchoingPeer() { join(); }
    // The tests call this before got(), because the thread writes m_got without a lock. The
    // destructor calls it again, as destroying a joinable std::thread terminates the program;
    // joinable() lets the second call pass.
    void join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    const ByteArray& got() const { return m_got; }

private:
    // Declared ahead of m_thread so that it is constructed before the thread can write to it and
    // destroyed after it.
    ByteArray m_got;
    std::thread m_thread;
};

class SerialEchoTest : public testline::SerialLineTest {
protected:
    std::unique_ptr<SerialAsynchInterface> openEchoingLine()
    {
        SerialCommMgmt settings = plainSettings();
        settings.setWaitForEcho(true);
        auto line = openLine(settings);
        setContinuation(*line, 50);
        return line;
    }
};

TEST_F(SerialEchoTest, TheEchoIsSwallowedAndTheAnswerReachesTheNextReceive)
{
    auto line = openEchoingLine();
    ASSERT_TRUE(line->isWaitForEcho());
    const ByteArray request{'A', 'B', 'C'};
    {
        EchoingPeer peer(m_pty, 3, request, {'X', 'Y'});
        EXPECT_TRUE(sendOn(*line, request));
        peer.join();
        EXPECT_EQ(peer.got(), request);
    }
    EXPECT_FALSE(line->hasError()) << line->getErrorText();
    // X and Y were written right behind the echo and may have come in while the send was still
    // reading it. The receive must deliver them either way.
    const auto answer = receiveOn(*line, 2, 2000);
    EXPECT_EQ(answer.bytes, (ByteArray{'X', 'Y'}));
}

TEST_F(SerialEchoTest, AnEchoThatDiffersBecomesTheNextReceivesData)
{
    auto line = openEchoingLine();
    {
        // Three wrong octets for three sent: the length fits, the content does not. The send still
        // ends without an error, and the octets are kept as data.
        EchoingPeer peer(m_pty, 3, {'Z', 'Z', 'Z'}, {});
        EXPECT_TRUE(sendOn(*line, {'A', 'B', 'C'}));
    }
    EXPECT_FALSE(line->hasError()) << line->getErrorText();
    // Handed over whole, without touching the port, whatever was asked for.
    m_pty.write({'!'});
    // The '!' already waits on the port, so a receive that read the port would return it too. Ten
    // bytes are asked for, three come back, and '!' is left for the receive after that.
    const auto next = receiveOn(*line, 10, 2000);
    EXPECT_EQ(next.bytes, (ByteArray{'Z', 'Z', 'Z'}));
    EXPECT_EQ(receiveOn(*line, 1, 2000).bytes, ByteArray{'!'});
}

TEST_F(SerialEchoTest, AnEchoThatNeverComesEndsWithError16)
{
    auto line = openEchoingLine();
    // Nobody answers here. sendOn still returns true, so the missing echo shows up in the error
    // code and not in the return value.
    EXPECT_TRUE(sendOn(*line, {0x01, 0x02}));
    EXPECT_EQ(line->getErrorCode(), SerialCommError::NoEcho);
}

TEST_F(SerialEchoTest, DetectEchoFindsTheEchoAndRestoresTheOptions)
{
    for (const bool echoing : {true, false}) {
        SCOPED_TRACE(echoing ? "echoing peer" : "silent peer");
        auto line = openLine();
        line->setBaudrate(19200);
        SerialPortOptions* options = line->getPortOptions();
        options->setReadIntervalTimeout(7);
        options->setContinuationTimeout(30);
        line->setTheOptions();
        // Taken after setTheOptions(), so the comparison below is with the options as they stood
        // once applied.
        const COMMTIMEOUTS timeoutsBefore = options->getTimeouts();
        const DCB lineBefore = options->getLineSettings();

        bool echo = false;
        if (echoing) {
            EchoingPeer peer(m_pty, 2, {0xDB, 0xDB}, {});
            echo = line->detectEcho();
            peer.join();
            EXPECT_EQ(peer.got(), (ByteArray{0xDB, 0xDB}));
        } else {
            // Without a peer the probe gets no reply. That is a valid answer, so it must return
            // false and leave no error behind.
            echo = line->detectEcho();
        }
        EXPECT_EQ(echo, echoing);
        EXPECT_FALSE(line->hasError()) << line->getErrorText();
        EXPECT_EQ(line->getCurrentBaudrate(), 19200u);
        // The same object must still be in place, since the checks below go on reading through the
        // old pointer.
        ASSERT_EQ(line->getPortOptions(), options);
        EXPECT_EQ(options->getTimeouts(), timeoutsBefore);
        EXPECT_EQ(options->getLineSettings(), lineBefore);
        EXPECT_EQ(options->getContinuationTimeout(), 30);
        EXPECT_EQ(line->getPortWorker().getContinuationTimeout(), 30);
        EXPECT_TRUE(line->getSerialCommMgmt()->isSoftParity());
    }
}

TEST_F(SerialEchoTest, DetectEchoOpensTheLineFirst)
{
    SerialCommMgmt settings = plainSettings();
    // The second argument is false, so the constructor leaves the port closed and detectEcho() has
    // to open it. The line stays open afterwards.
    SerialAsynchInterface line(kPort, false, false, false, &settings);
    ASSERT_FALSE(line.isOpen());
    EchoingPeer peer(m_pty, 2, {0xDB, 0xDB}, {});
    EXPECT_TRUE(line.detectEcho());
    EXPECT_TRUE(line.isOpen());
}

class SerialParityTest : public testline::SerialLineTest {};

TEST_F(SerialParityTest, SevenBitCharactersGetTheirParityBitOnTheLine)
{
    struct Case {
        int type;
        BYTE sent;
        BYTE onTheWire;
        BYTE cameIn;
        BYTE delivered;
    };
    // The parity bit is bit 7. 0x43 has three bits set, so even parity adds one and sends 0xC3;
    // 0x41 has two and goes out unchanged, while odd parity turns it into 0xC1. With NONE, an
    // incoming 0xC3 keeps its top bit.
    const Case cases[] = {
        {SerialParity::EVEN, 0x43, 0xC3, 0xC3, 0x43},
        {SerialParity::EVEN, 0x41, 0x41, 0x43, 0x43}, // wrong parity stays as it came
        {SerialParity::ODD, 0x41, 0xC1, 0xC1, 0x41},
        {SerialParity::NONE, 0x43, 0x43, 0xC3, 0xC3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SerialCommMgmt settings = plainSettings();
        settings.setParityType(c.type);
        settings.setTraceOn(true);
        auto line = openLine(settings);
        TraceRecorder trace;
        line->getTracer()->attach(&trace, nullptr);
        setContinuation(*line, 50);
        EXPECT_TRUE(sendOn(*line, {c.sent}));
        EXPECT_EQ(m_pty.read(1, 2000), ByteArray{c.onTheWire});
        m_pty.write({c.cameIn});
        EXPECT_EQ(receiveOn(*line, 1, 2000, true).bytes, ByteArray{c.delivered});
        EXPECT_FALSE(line->hasError());
        // The trace shows the line's octets, parity bit and all.
        const auto hex = [](BYTE octet) { return std::string(byteArrayToHexString(ByteArray{octet}).GetString()); };
        EXPECT_EQ(trace.textsAfter("S-> "), std::vector<std::string>{hex(c.onTheWire)}) << trace.all();
        EXPECT_EQ(trace.textsAfter("R<- "), std::vector<std::string>{hex(c.cameIn)}) << trace.all();
        // trace is declared after line and so is destroyed first; it has to be detached while it
        // still exists.
        line->getTracer()->detach(&trace);
    }
}

TEST_F(SerialParityTest, OffInTheSettingsOrTheRequestLeavesBytesAlone)
{
    SerialCommMgmt settings = plainSettings();
    settings.setParityType(SerialParity::EVEN);
    auto line = openLine(settings);
    setContinuation(*line, 50);

    m_pty.write({0xC3});
    // The last argument turns parity off for this request alone: the settings say EVEN, yet 0xC3
    // arrives with its top bit.
    EXPECT_EQ(receiveOn(*line, 1, 2000, false).bytes, ByteArray{0xC3});

    // Changed through the line's own settings while the port is open. The same send with soft
    // parity on would put 0xC3 on the wire.
    line->getSerialCommMgmt()->setSoftParity(false);
    EXPECT_TRUE(sendOn(*line, {0x43}));
    EXPECT_EQ(m_pty.read(1, 2000), ByteArray{0x43});
}

// A stand-in for the modem: a layer of the modem's category.
class FakeModem : public InterfaceBase {
public:
    FakeModem() : InterfaceBase("ModemCat") {}
};

class SerialModemTest : public testline::SerialLineTest {};

TEST_F(SerialModemTest, AModemFailureBecomesLowerLayerError)
{
    auto line = openLine();
    FakeModem modem;
    modem.AdvSubject::attach(static_cast<AdvObserver*>(line.get()), static_cast<InterThreadNotifyPost*>(nullptr));

    // Two conditions must meet before the line reports a failure: a hint other than 0 and an error
    // held by the modem. The calls below try each one alone first, then both together.
    const Hint none(0);
    const Hint news(5);
    modem.notify(&modem, &none);
    modem.notify(&modem, &news);
    EXPECT_FALSE(line->hasError()) << "a modem without an error is no failure";

    modem.addError(3);
    modem.notify(&modem, &none);
    EXPECT_FALSE(line->hasError());
    modem.notify(&modem, &news);
    EXPECT_EQ(line->getErrorCode(), SerialCommError::LowerLayer);
    // The line puts its own LowerLayer error first and keeps the modem's error behind it, so the
    // cause can still be read at index 1.
    ASSERT_GE(line->getErrorCount(), 2);
    EXPECT_EQ(line->getErrorCategoryAt(1), "ModemCat");
    EXPECT_TRUE(line->getPortWorker().getStateMachine().isErrorState());
    modem.AdvSubject::detach(static_cast<AdvObserver*>(line.get()));
}

} // namespace
