// Sessions over loopback TCP to meters of our own: a recorded meter session
// answers behind the wrapper and behind our HDLC server. The session is made
// by the handler from the session settings, as the communication centre
// leaves them.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/sessions/ParamSessionSettings.h"
#include "app/sessions/tests/SessionTestSupport.h"
#include "base/tests/HintRecorder.h"
#include "base/tests/TraceRecorder.h"
#include "comm/layer/LineEndHint.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/hdlc/HDLC_Interface.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/link/iec62056_21/IEC1107_Interface.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/physical/NetworkInterface.h"
#include "comm/physical/NetworkMgmt.h"
#include "comm/physical/SerialAsynchInterface.h"
#include "comm/physical/tests/PtyLine.h"
#include "comm/physical/tests/TcpTestSupport.h"
#include "dlms/client/DLMS_Interface.h"
#include "dlms/client/tests/CaptureResponder.h"
#include "dlms/client/tests/RecordedMeters.h"
#include "platform/SerialPort.h"

using namespace testing_support;

namespace {

// Both sides use this limit: the meter's reads wait at most this long, and useWrapper gives the
// same value to the session as its network response timeout.
constexpr DWORD kHangMs = 10000;

// Gives each test the handler, its settings and a meter on loopback. The handler builds a session
// from the settings, so a test changes them before it calls getParamSession. The members are
// destroyed only after TearDown has run, so the handler and its sessions go while the GUI queue,
// the peer and the registry still exist.
class SessionRoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Loaded before the tests run because one of them compares the session's error text with a
        // string from the table.
        sessiontest::loadStringTable();
        m_handler = ParamSessionHandler::getInstance();
        m_settings = m_handler->getSessionSettings();
        useLogicalNames(*m_settings->getDLMSMgmt());
        NetworkMgmt* network = m_settings->getNetworkMgmt();
        // The meters listen on this machine, so the address is the same for every test; only the
        // port differs and is set by the test.
        network->setServerIP("127.0.0.1");
        network->setGSMResponseTimeout(0);
    }
    void TearDown() override { ParamSessionHandler::getInstance()->deleteInstance(); }

    // DLMS over the wrapper over TCP.
    void useWrapper(int port)
    {
        m_settings->getSerialCommMgmt()->setPortName("TCP/IP", false);
        // This switch decides which link the session gets: with false it has a wrapper interface
        // and no HDLC interface, with true it is the other way round. Both cases are checked
        // below.
        m_settings->getDLMSMgmt()->setWithHDLC(false);
        m_settings->getDLMSMgmt()->setLLC(false);
        m_settings->getWrapperMgmt()->setIPComm(true);
        m_settings->getWrapperMgmt()->setNetworkResponseTimeout(static_cast<int>(kHangMs));
        m_settings->getNetworkMgmt()->setPortNumber(port);
    }

    // The handler's session over the wrapper to the meter, associated.
    void connectOverTheWrapper(CaptureResponder& responder, ParamSession*& session)
    {
        // The meter serves before the session exists, so connectMeter finds somebody to answer.
        // The lambda in serveWrapper keeps the responder by reference, so the caller's responder
        // has to live as long as the meter may still answer.
        serveWrapper(responder);
        useWrapper(m_peer.port());
        session = m_handler->getParamSession("TCP/IP", ParamSession::KIND_DLMS);
        // A fatal assertion returns from this helper only, which is also why the session comes
        // back through a reference and not as the result. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE, or they would go on with a null or unconnected session.
        ASSERT_NE(session, nullptr);
        ASSERT_TRUE(session->connectMeter()) << session->getAllErrorTexts().GetString();
    }

    // The meter: wrapper message by wrapper message until the client goes.
    void serveWrapper(CaptureResponder& responder)
    {
        m_peer.serve([&responder](platform::Socket& connection) {
            for (;;) {
                // A wrapper header has eight bytes. Fewer mean that the client closed the
                // connection or stayed silent for the whole limit, and either ends the service of
                // this connection.
                const ByteArray header = tcptest::TcpPeer::read(connection, 8, kHangMs);
                if (header.size() < 8)
                    return;
                // The last two header bytes are the length of the APDU, high byte first: 0x01 and
                // 0x2C give 1 * 256 + 44 = 300 bytes, which are read next.
                const std::size_t length = (static_cast<std::size_t>(header[6]) << 8) | header[7];
                const ByteArray answer = responder.answer(tcptest::TcpPeer::read(connection, length, kHangMs));
                // The answer's header: version 1, source port 1 for the meter, destination port 16
                // for the client, then the length, high byte first. An answer of 300 bytes ends
                // its header with 0x01 0x2C.
                ByteArray message{0x00, 0x01, 0x00, 0x01, 0x00, 0x10, static_cast<BYTE>(answer.size() >> 8),
                                  static_cast<BYTE>(answer.size() & 0xFF)};
                message.insert(message.end(), answer.begin(), answer.end());
                tcptest::TcpPeer::write(connection, message);
            }
        });
    }

    tcptest::TempRegistry m_registry;
    sessiontest::GuiQueue m_gui;
    tcptest::TcpPeer m_peer;
    ParamSessionHandler* m_handler = nullptr;
    ParamSessionSettings* m_settings = nullptr;
};

TEST_F(SessionRoadTest, DlmsSessionOverTheWrapperConnectsReadsAndReleases)
{
    CaptureResponder responder(wrapperApdus("cppsrv_ln_wrapper_none.txt"));
    serveWrapper(responder);
    useWrapper(m_peer.port());

    ParamSession* session = m_handler->getParamSession("TCP/IP", ParamSession::KIND_DLMS);
    ASSERT_NE(session, nullptr);
    // The session is made but not connected here; which interfaces it has already follows from the
    // settings.
    ASSERT_NE(session->getWrapperInterface(), nullptr);
    EXPECT_EQ(session->getHDLCInterface(), nullptr);
    EXPECT_TRUE(session->hasNetworkInterface());
    EXPECT_EQ(session->getSessionInfo(true), ""); // the line is not up yet

    HintRecorder users;
    // Attached before the connect, so that the single notification counted below is the one the
    // connect sends.
    session->attach(&users, nullptr);
    ASSERT_TRUE(session->connectMeter()) << session->getAllErrorTexts().GetString();
    EXPECT_TRUE(session->isConnected());
    EXPECT_EQ(users.countFrom(session), 1);
    EXPECT_EQ(session->getSessionInfo(true), "TCP/IP - dlms");
    EXPECT_EQ(session->getLineText(), "127.0.0.1:" + std::to_string(m_peer.port()));

    DLMS_Interface* dlms = session->getDLMSInterface();
    dlms->clearCommands();
    dlms->addCommand(0, 1, 1, ByteArray{0, 0, 1, 0, 0, 0xFF}, 8, 2, 0, nullptr, true, false);
    dlms->executeCommands();
    ASSERT_EQ(dlms->getResultCount(), 1);
    EXPECT_NE(dlms->getResult(0)->asData(), nullptr);

    EXPECT_TRUE(session->disconnectMeter());
    EXPECT_FALSE(session->isConnected());
    // The last thing the meter received is the release request, so disconnectMeter ended the
    // association before it let the line go.
    EXPECT_EQ(CaptureResponder::keyOf(responder.lastRequest()), "RLRQ");
    // The recorder is a local of the test, so it is detached before the session is handed back.
    session->detach(&users);
    m_handler->ungetParamSession("TCP/IP", false);
    EXPECT_EQ(m_handler->getSessionCount(), 0);
    EXPECT_TRUE(responder.unknown().empty());
}

TEST_F(SessionRoadTest, DlmsSessionOverHdlcOverTcpConnectsToOurHdlcServer)
{
    CaptureResponder responder(capture::readHdlcApdus(capture::path("cppsrv_ln_hdlc_none.txt")));
    HdlcTcpMeter meter;
    // The meter is given the session's own HDLC settings, so both ends of the link work from the
    // same parameters.
    meter.start(*m_settings->getHDLCMgmt(), responder, kHangMs);
    m_settings->getSerialCommMgmt()->setPortName("TCP/IP", false);
    m_settings->getDLMSMgmt()->setWithHDLC(true);
    m_settings->getIEC1107Mgmt()->setShunt(true);
    m_settings->getIEC1107Mgmt()->setIPComm(true);
    m_settings->getNetworkMgmt()->setPortNumber(meter.port());

    // Without a name the handler takes the one from the serial settings, here the "TCP/IP" set
    // above, as the check of the session name shows.
    ParamSession* session = m_handler->getParamSession(ParamSession::KIND_DLMS);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->getSessionName(), "TCP/IP");
    ASSERT_NE(session->getHDLCInterface(), nullptr);
    EXPECT_EQ(session->getWrapperInterface(), nullptr);
    EXPECT_EQ(session->getPasswordType(), 0); // client address 16
    ASSERT_TRUE(session->connectMeter()) << session->getAllErrorTexts().GetString();
    EXPECT_TRUE(session->isConnected());
    EXPECT_GE(responder.answered(), 1);
    EXPECT_EQ(session->getSessionInfo(true), "TCP/IP - dlms");

    // Here the session is closed with closeSession, where the wrapper test uses disconnectMeter;
    // both have to leave it unconnected.
    session->closeSession();
    EXPECT_FALSE(session->isConnected());
    m_handler->ungetParamSession("TCP/IP", false);
    EXPECT_EQ(m_handler->getSessionCount(), 0);
    meter.stop();
    EXPECT_TRUE(responder.unknown().empty());
}

// A layer that fails reaches the session's users once, as error 14 with the
// layer's error as cause; news after that is only traced.
TEST_F(SessionRoadTest, LayerFailureIsReportedOnceAsSessionError)
{
    // Nothing listens on this port, so the failure starts below DLMS and comes up through it as a
    // lower layer error.
    useWrapper(tcptest::closedPort());
    ParamSession* session = m_handler->getParamSession("TCP/IP", ParamSession::KIND_DLMS);
    ASSERT_NE(session, nullptr);
    TraceRecorder trace;
    session->getTracer().enable();
    // An ignored update leaves no mark on the users, so the trace is the only place where the test
    // can see that one arrived.
    session->getTracer().attach(&trace, nullptr);
    HintRecorder users;
    session->attach(&users, nullptr);

    EXPECT_FALSE(session->connectMeter());
    // The session's own status holds a chain: outside its general error with the session's name as
    // detail, inside the error of the DLMS layer that caused it.
    const RealError* own = session->getOwnErrorStatus().getHead();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getCode(), ParamSession::kSessionError);
    EXPECT_EQ(own->getCategory(), "DeviceDocCat");
    EXPECT_EQ(own->getText(), "Session Error");
    EXPECT_EQ(own->getDetailText(), "TCP/IP");
    ASSERT_NE(own->getInner(), nullptr);
    EXPECT_EQ(own->getInner()->getCategory(), "DLMSCat");
    EXPECT_EQ(own->getInner()->getCode(), static_cast<DWORD>(DLMS_Interface::ERR_LOWER_LAYER));
    // A failed connect tells the users once, like a successful one. The count is kept as the base
    // for the later checks.
    const int afterConnect = users.countFrom(session);
    EXPECT_EQ(afterConnect, 1);

    // The layer's news arrives on the GUI thread: the first is the report.
    ASSERT_TRUE(m_gui.pumpUntil([&] { return session->isUpdatesIgnored(); }));
    // One notification from the connect and one for the report make two.
    EXPECT_EQ(users.countFrom(session), afterConnect + 1);
    EXPECT_TRUE(trace.has("DLMSSession hasError: true"));
    // While the layer fails, the session's error is the layer's.
    EXPECT_TRUE(session->hasError());
    // The session's own list still has its general error at the head, but getErrorCode answers
    // with the layer's code as long as the layer is in error.
    EXPECT_EQ(session->getErrorCode(), static_cast<DWORD>(DLMS_Interface::ERR_LOWER_LAYER));
    EXPECT_EQ(session->getSessionInfo(false), "TCP/IP - dlms - error");

    // Two changes of the layer's state with a reset between them produce fresh news. The session
    // has already reported, so it has to drop that news even though reset was called.
    session->getDLMSInterface()->getDLMSMgmt().setProtocolState(DLMS_Interface::STATE_ERROR);
    session->reset();
    session->getDLMSInterface()->getDLMSMgmt().setProtocolState(DLMS_Interface::STATE_CREATED);
    ASSERT_TRUE(m_gui.pumpUntil([&] { return trace.has("update ignored!"); }));
    // That something does not happen can only be checked after a wait: late notifications get this
    // time to arrive. The total is then three: connect, report and reset.
    m_gui.pumpFor(100);
    // Only reset told the users anything more.
    EXPECT_EQ(users.countFrom(session), afterConnect + 2);
    EXPECT_TRUE(session->isUpdatesIgnored());
    // This test leaves the session to the handler until TearDown, so the session outlives these
    // two local recorders and has to forget them first.
    session->getTracer().detach(&trace);
    session->detach(&users);
}

// A line that ends, told on another thread by whichever layer finds it
// (here as the modem tells a LineEndHint): the session takes it on the GUI
// thread, once, and tells its users; its line counts as closed, the reason
// is its error, and nothing more goes out on the dead line, not even a
// release when the session goes.
TEST_F(SessionRoadTest, ALineEndToldOnAnyThreadReachesTheUsersOnceOnTheGuiThread)
{
    CaptureResponder responder(wrapperApdus("cppsrv_ln_wrapper_none.txt"));
    ParamSession* session = nullptr;
    ASSERT_NO_FATAL_FAILURE(connectOverTheWrapper(responder, session));
    EXPECT_TRUE(ParamSession::lineStateOf(session).open);
    HintRecorder users;
    // Attached after the connect, so the count starts at zero and the notification of the connect
    // is not in it.
    session->attach(&users, nullptr);

    AdvSubject modem;
    // The thread is joined before the checks and the queue has not been pumped yet, so whatever
    // was posted is still waiting and the users' count must be zero.
    std::thread([&] {
        // The hint dies with the thread, before the GUI thread handles the news. The session must
        // therefore have kept the text itself, which the check of the detail text proves.
        const LineEndHint carrier("The modem lost the carrier.");
        session->updateWithHint(&modem, &carrier);
        // A second report with another text: the first one wins, and the users hear of only one.
        session->lineEnded("told twice");
    }).join();
    // Nothing on the teller's thread.
    EXPECT_EQ(users.countFrom(session), 0);
    EXPECT_TRUE(session->isConnected());

    ASSERT_TRUE(m_gui.pumpUntil([&] { return users.countFrom(session) > 0; }));
    // The first wait stops at the first notification; this one gives a second the chance to show
    // up and fail the count.
    m_gui.pumpFor(100);
    EXPECT_EQ(users.countFrom(session), 1);
    EXPECT_EQ(users.count(LineEndHint::kId), 1);
    EXPECT_FALSE(session->isConnected());
    const ParamSession::LineState line = ParamSession::lineStateOf(session, true);
    EXPECT_FALSE(line.open);
    EXPECT_EQ(line.info, "");
    EXPECT_EQ(line.where, "");
    ASSERT_TRUE(session->hasError());
    EXPECT_EQ(session->getErrorCode(), ParamSession::kSessionError);
    EXPECT_EQ(session->getDetailText(), "The modem lost the carrier.");

    // Taken before the session is dropped and compared afterwards. It must also not be a release,
    // which would mean that one went out when the line end was handled.
    const std::string last = CaptureResponder::keyOf(responder.lastRequest());
    session->detach(&users);
    m_handler->ungetParamSession("TCP/IP", false);
    EXPECT_EQ(m_handler->getSessionCount(), 0);
    EXPECT_EQ(CaptureResponder::keyOf(responder.lastRequest()), last);
    EXPECT_NE(last, "RLRQ");
}

// A line that ends while a run holds the session: the run's worker keeps
// the layers as they are until the run lets go; the line counts as closed
// at once all the same.
TEST_F(SessionRoadTest, ALineEndUnderARunLeavesTheLayersToTheRunUntilItLetsGo)
{
    CaptureResponder responder(wrapperApdus("cppsrv_ln_wrapper_none.txt"));
    ParamSession* session = nullptr;
    ASSERT_NO_FATAL_FAILURE(connectOverTheWrapper(responder, session));
    m_handler->holdForRun(session);
    session->lineEnded("The modem lost the carrier.");
    // Pumping delivers the line end, yet the DLMS layer still counts as initiated while the
    // session no longer counts as connected: the hold delays only the work on the layers.
    ASSERT_TRUE(m_gui.pumpUntil([&] { return session->isLineEnded(); }));
    EXPECT_FALSE(session->isConnected());
    EXPECT_TRUE(session->getDLMSInterface()->isInitiated());

    // Letting go does the delayed work within the call, so the layer's state is checked without
    // pumping again.
    m_handler->releaseRunHold(session);
    EXPECT_FALSE(session->getDLMSInterface()->isInitiated());
    const std::string last = CaptureResponder::keyOf(responder.lastRequest());
    m_handler->ungetParamSession("TCP/IP", false);
    EXPECT_EQ(CaptureResponder::keyOf(responder.lastRequest()), last);
}

// The status text of a DLMS session over a serial line: name, protocol,
// device and HDLC address, and the port's rate; the line, port and device.
TEST_F(SessionRoadTest, SessionInfoOfASerialSessionNamesAddressesAndRate)
{
    // A pseudo terminal takes the place of the serial device, and the port name is mapped to its
    // path before the session opens the port.
    testline::PtyLine pty;
    ASSERT_TRUE(pty.valid());
    platform::setPortDevice("COM1", pty.path().c_str());
    m_settings->getSerialCommMgmt()->setPortName("COM1", false);
    m_settings->getIEC1107Mgmt()->setDeviceAddress("MTR7");
    m_settings->getIEC1107Mgmt()->setDeviceAddressUsed(true);
    m_settings->getHDLCMgmt()->setLowerMACUsed(true);
    m_settings->getHDLCMgmt()->setDestLowerMACAddress(17);

    ParamSession* session = m_handler->getParamSession(ParamSession::KIND_DLMS);
    ASSERT_NE(session, nullptr);
    SerialAsynchInterface* serial = session->getSerialInterface();
    ASSERT_NE(serial, nullptr);
    // The port is open as soon as the session has been made; no connectMeter is needed for the
    // text with the rate.
    ASSERT_TRUE(serial->isOpen());
    serial->setBaudrate(9600);
    // The device address and the lower HDLC address are joined by a semicolon, MTR7 and 17 to
    // "MTR7;17". The argument true adds the port's rate, 9600 as "9.6 kBd", and requires an open
    // line: after the close below the text is empty.
    EXPECT_EQ(session->getSessionInfo(true), "COM1 - dlms - MTR7;17 - 9.6 kBd");
    EXPECT_EQ(session->getSessionInfo(false), "COM1 - dlms - MTR7;17");
    EXPECT_EQ(session->getLineText(), "COM1 (" + pty.path() + ")");
    EXPECT_EQ(session->getDeviceAddressText(), "MTR7");
    EXPECT_TRUE(session->isIECDeviceAddressUsed());
    EXPECT_TRUE(session->isHDLCLowerMACUsed());
    serial->setBaudrate(57600);
    EXPECT_EQ(session->getSessionInfo(true), "COM1 - dlms - MTR7;17 - 57.6 kBd");
    serial->close();
    EXPECT_EQ(session->getSessionInfo(true), "");
    m_handler->ungetParamSession("COM1", true);
    platform::setPortDevice("COM1", "");
}

// Rates below 1200 are written in Bd, the others in kBd with a decimal only where needed: 14400
// gives 14.4 and 56000 gives 56. The text brings its own separator, so a rate outside the table,
// such as 9601, adds nothing at all to the session's status.
TEST(SessionBaudTable, EveryRateOfTheTableAndNoOther)
{
    const struct {
        DWORD rate;
        const char* text;
    } cases[] = {
        {110, " - 110 Bd"},       {300, " - 300 Bd"},       {600, " - 600 Bd"},     {1200, " - 1.2 kBd"},
        {2400, " - 2.4 kBd"},     {4800, " - 4.8 kBd"},     {9600, " - 9.6 kBd"},   {14400, " - 14.4 kBd"},
        {19200, " - 19.2 kBd"},   {38400, " - 38.4 kBd"},   {56000, " - 56 kBd"},   {57600, " - 57.6 kBd"},
        {115200, " - 115.2 kBd"}, {128000, " - 128 kBd"},   {256000, " - 256 kBd"}, {0, ""},
        {1000, ""},               {9601, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParamSession::baudRateText(c.rate), c.text) << c.rate;
}

} // namespace
