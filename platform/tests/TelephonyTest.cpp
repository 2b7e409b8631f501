/*
 * Tests the telephony line from the bytes up: result codes and line cutting, a line that plays a
 * script, a line that drives a modem by AT commands, and the watch for NO CARRIER in a call's
 * data. For the AT line a modem thread serves the master side of a pseudo-terminal while the line
 * under test opens the slave by its path, so commands and replies cross a real terminal. Results
 * come back as queued line events, which the tests take through two helpers. Both helpers consume
 * what they pass over, so the order in which a test calls them matters.
 */
#include <gtest/gtest.h>

#include "platform/Telephony.h"

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/LastError.h"

namespace {

using namespace std::chrono_literals;
using platform::CallState;
using platform::DisconnectReason;
using platform::LineEvent;

// An upper bound for a wait, not a delay: waitForState returns as soon as the event is there.
constexpr DWORD kLineSoonMs = 10000;

// The call states of every event that arrives within the wait, in order.
std::vector<CallState> drainStates(platform::TelephonyLine& line, DWORD waitMs = 50)
{
    std::vector<CallState> states;
    LineEvent e;
    // The wait starts afresh for each event, so with the default the loop ends at the first 50 ms
    // without one. Events of another kind are taken from the queue and dropped; the cap of 100
    // stops a line that never falls quiet.
    for (int i = 0; i < 100 && line.nextEvent(e, waitMs); ++i)
        if (e.kind == LineEvent::Kind::CallState)
            states.push_back(e.state);
    return states;
}

// Waits for the event with the given state; the events before it are skipped.
bool waitForState(platform::TelephonyLine& line, CallState state, LineEvent& found, DWORD timeoutMs = kLineSoonMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Two bounds hold at once: the deadline, and 100 takes of up to 100 ms, which together last
    // about the default 10 seconds. An event that does not match uses up a take as well.
    for (int i = 0; i < 100 && std::chrono::steady_clock::now() < deadline; ++i) {
        // An empty wait is not a failure yet; the short slices let the deadline be looked at
        // between them.
        if (!line.nextEvent(found, 100))
            continue;
        // On success the caller's event is the matching one, so its reason and text can be read
        // afterwards.
        if (found.kind == LineEvent::Kind::CallState && found.state == state)
            return true;
    }
    return false;
}

TEST(ModemResponses, ResultCodesAreRecognisedVerboseAndNumeric)
{
    using platform::ModemResult;
    struct Case {
        const char* line;
        ModemResult result;
    };
    // The near misses matter as much as the hits: CONNECT may be followed by a space and a speed,
    // but CONNECTED is another word, and an echoed ATDT0123 or an information line such as +CSQ is
    // no result code.
    const Case cases[] = {
        {"OK", ModemResult::Ok},
        {" ok ", ModemResult::Ok},
        {"0", ModemResult::Ok},
        {"CONNECT", ModemResult::Connect},
        {"CONNECT 9600", ModemResult::Connect},
        {"CONNECT 9600/V32", ModemResult::Connect},
        {"1", ModemResult::Connect},
        {"RING", ModemResult::Ring},
        {"NO CARRIER", ModemResult::NoCarrier},
        {"3", ModemResult::NoCarrier},
        {"ERROR", ModemResult::Error},
        {"NO DIALTONE", ModemResult::NoDialtone},
        {"NO DIAL TONE", ModemResult::NoDialtone},
        {"BUSY", ModemResult::Busy},
        {"NO ANSWER", ModemResult::NoAnswer},
        {"ATDT0123", ModemResult::None},
        {"CONNECTED", ModemResult::None},
        {"+CSQ: 20,99", ModemResult::None},
        {"", ModemResult::None},
        {"5", ModemResult::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::parseModemResponse(c.line), c.result) << '"' << c.line << '"';
}

TEST(ModemResponses, ReaderCutsLinesAcrossChunksAndBoundsThem)
{
    platform::ModemResponseReader reader;
    CStringArray lines;
    const std::string a = "\r\nCONN";
    const std::string b = "ECT 9600\r\n\r\nOK\r";
    // The first chunk ends in the middle of a word, so no line may come out yet; the empty line
    // before it is not reported either.
    reader.feed(reinterpret_cast<const BYTE*>(a.data()), a.size(), lines);
    EXPECT_EQ(lines.GetSize(), 0);
    // The rest completes CONNECT 9600. The empty line that follows is skipped, and OK is handed
    // out at its CR without waiting for an LF, which makes two lines.
    reader.feed(reinterpret_cast<const BYTE*>(b.data()), b.size(), lines);
    ASSERT_EQ(lines.GetSize(), 2);
    EXPECT_EQ(lines[0], CString("CONNECT 9600"));
    EXPECT_EQ(lines[1], CString("OK"));

    lines.RemoveAll();
    // Ten bytes over the bound with no line end at all: the reader hands out a line of kMaxLine
    // rather than let its buffer grow for as long as bytes come.
    const std::string longLine(platform::ModemResponseReader::kMaxLine + 10, 'x');
    reader.feed(reinterpret_cast<const BYTE*>(longLine.data()), longLine.size(), lines);
    ASSERT_EQ(lines.GetSize(), 1);
    EXPECT_EQ(lines[0].GetLength(), platform::ModemResponseReader::kMaxLine);
}

TEST(ScriptedLine, DialsConnectsLosesTheLineAndHangsUp)
{
    platform::ScriptedTelephonyLine line;
    auto port = std::make_shared<platform::SerialPort>();
    line.setDataLine(port);
    // Dialling before the open is refused, and the refused number must not show up in dialled() at
    // the end of the test.
    EXPECT_FALSE(line.dial("T0123"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_FUNCTION)) << "not open";
    ASSERT_TRUE(line.open());
    EXPECT_EQ(line.dataLine(), nullptr);

    ASSERT_TRUE(line.dial("T0123"));
    // The signal is set while events are queued and is reset once the last is taken, so a caller
    // can wait on it and then drain the queue.
    EXPECT_EQ(WaitForSingleObject(line.eventSignal(), 0), WAIT_OBJECT_0) << "events wait";
    EXPECT_EQ(drainStates(line), (std::vector<CallState>{CallState::Dialtone, CallState::Dialing, CallState::Proceeding,
                                                         CallState::Connected}));
    EXPECT_EQ(WaitForSingleObject(line.eventSignal(), 0), WAIT_TIMEOUT) << "all taken";
    EXPECT_EQ(line.dataLine(), port);
    // Refused because the first call still stands; this number is not recorded as dialled either.
    EXPECT_FALSE(line.dial("T0456")) << "one call at a time";

    // The far end drops the call. The Disconnected event comes from here, and the data line is
    // withdrawn at the same moment.
    line.dropCall(DisconnectReason::Normal);
    LineEvent e;
    ASSERT_TRUE(line.nextEvent(e, 0));
    EXPECT_EQ(e.state, CallState::Disconnected);
    EXPECT_EQ(e.reason, DisconnectReason::Normal);
    EXPECT_EQ(line.dataLine(), nullptr);

    // The hang-up still has to follow a dropped call, as it is what brings the line to Idle.
    // Disconnected was already reported, so Idle comes alone.
    ASSERT_TRUE(line.hangUp());
    EXPECT_EQ(drainStates(line), std::vector<CallState>{CallState::Idle}) << "no second Disconnected";
    EXPECT_EQ(line.hangUps(), 1);
    ASSERT_EQ(line.dialled().GetSize(), 1);
    EXPECT_EQ(line.dialled()[0], CString("T0123"));
}

TEST(ScriptedLine, FailedCallsEndIdleAndBadNumbersAreRefused)
{
    platform::ScriptedTelephonyLine line;
    ASSERT_TRUE(line.open());
    LineEvent dialing, busy;
    dialing.state = CallState::Dialing;
    busy.state = CallState::Disconnected;
    busy.reason = DisconnectReason::Busy;
    // The script stops at Disconnected; the line adds the Idle event itself, so a failed call
    // needs no hang-up.
    line.setDialScript({dialing, busy});
    ASSERT_TRUE(line.dial("0123"));
    EXPECT_EQ(drainStates(line), (std::vector<CallState>{CallState::Dialing, CallState::Disconnected, CallState::Idle}));
    EXPECT_EQ(line.callState(), CallState::Idle);

    // A CR or LF in the number would end the dial command and let the rest run as a command of its
    // own, and a semicolon makes a modem return to the command state after dialling. An empty
    // number is refused in the same way.
    for (const char* bad : {"", "0123\rATS0=1", "0123;", "12\n34"}) {
        EXPECT_FALSE(line.dial(bad)) << bad;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER)) << bad;
    }
    // Makes a well-formed number fail with a chosen error, so that callers can be tested against a
    // line that cannot dial.
    line.setDialResult(ERROR_NOT_SUPPORTED);
    EXPECT_FALSE(line.dial("0123"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_SUPPORTED));

    // An incoming call is not touched by the dial result set above: it is offered, and answering
    // connects it.
    line.offerCall();
    ASSERT_TRUE(line.answer());
    EXPECT_EQ(drainStates(line), (std::vector<CallState>{CallState::Offering, CallState::Connected}));

    // Closing is reported as an event of its own kind, not as a call state, which is why it is
    // taken with nextEvent and not with drainStates.
    line.closeLine();
    LineEvent e;
    ASSERT_TRUE(line.nextEvent(e, 0));
    EXPECT_EQ(e.kind, LineEvent::Kind::LineClosed);
}

// A modem on the master side of a pseudo-terminal that answers each command
// line by the script: the response for the first key the command starts with.
class ScriptedModem {
public:
    // The thread uses this object's members, so it has to be joined before they go; stop() may be
    // called twice, as it joins only a joinable thread.
    ~ScriptedModem() { stop(); }

    // The descriptor is borrowed: the fixture opens and closes it. Set it before start(), as the
    // thread reads it without the lock.
    void attach(int fd) { m_fd = fd; }

    // May be called while the thread runs; the new response counts from the next command line. An
    // empty response makes the modem stay silent, which is how the tests bring about a timeout.
    void respond(const std::string& commandStart, const std::string& response)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_script[commandStart] = response;
    }
    void start()
    {
        m_thread = std::thread([this] { run(); });
    }
    // The stop flag is never cleared, so a modem runs once. The thread sees the flag within one
    // poll of 20 ms.
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    // Called by the modem's thread for its replies and by a test for bytes that nobody asked for,
    // such as RING or a meter's answer.
    void send(const std::string& bytes) { [[maybe_unused]] ssize_t n = ::write(m_fd, bytes.data(), bytes.size()); }
    // Returns a copy taken under the lock, since the thread may append at the same moment.
    std::vector<std::string> commands()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_commands;
    }
    // The bytes that came after the data state began.
    std::string data()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_data;
    }
    void enterDataState()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_dataState = true;
    }
    // The port's modem lines: a drop of DTR ends the data state (&D2).
    void followDtr(std::shared_ptr<platform::ModemLines> lines) { m_lines = std::move(lines); }

private:
    // One loop plays the modem: it follows DTR, then takes a single byte and treats it as call
    // data or as part of a command line, depending on the state. The reply is put together under
    // the lock and sent after it is released.
    void run()
    {
        std::string line;
        unsigned drops = 0;
        // Ends the thread even when a failed test never gets to stop it.
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!m_stop && std::chrono::steady_clock::now() < deadline) {
            pollfd p {m_fd, POLLIN, 0};
            // The short timeout lets the loop notice a stop or a DTR drop when no bytes come.
            const bool ready = ::poll(&p, 1, 20) > 0;
            // Before the bytes that came meanwhile, which DTR came before.
            if (m_lines && m_lines->dtrDrops() != drops) {
                // Compared as a count and not as a level, so a drop that was over before this look
                // is still seen. It is logged among the commands to let tests check its place
                // before ATH.
                drops = m_lines->dtrDrops();
                std::lock_guard<std::mutex> lock(m_mutex);
                m_dataState = false;
                m_commands.push_back("DTR drop");
            }
            if (!ready)
                continue;
            char c;
            // A failed read ends the modem for good. The fixture keeps its own slave descriptor
            // open, because on Linux the master's read fails once the last slave is closed.
            if (::read(m_fd, &c, 1) != 1)
                return;
            std::string reply;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_dataState) {
                    // The escape is kept in the data too, so a test that compares the data has to
                    // cut it off.
                    m_data += c;
                    // Looks at the last three bytes after each one, so the escape is found however
                    // the bytes were split. No pause around it is asked for, unlike with a real
                    // modem.
                    if (m_data.size() >= 3 && m_data.compare(m_data.size() - 3, 3, "+++") == 0) {
                        m_dataState = false;
                        m_commands.push_back("+++");
                        reply = "\r\nOK\r\n";
                    }
                } else if (c == '\r') {
                    m_commands.push_back(line);
                    // The loop goes on after a match, and a map sorts a prefix before its
                    // extensions, so the longest fitting key supplies the reply. With no fitting
                    // key the modem stays silent.
                    for (const auto& [key, response] : m_script)
                        if (line.rfind(key, 0) == 0)
                            reply = response;
                    // The state changes before CONNECT is sent, so what the other side writes on
                    // seeing it already counts as data. A reply such as BUSY leaves the modem in
                    // the command state.
                    if (line.rfind("ATD", 0) == 0 || line.rfind("ATA", 0) == 0)
                        m_dataState = reply.find("CONNECT") != std::string::npos;
                    line.clear();
                } else if (c != '\n') {
                    line += c;
                }
            }
            if (!reply.empty())
                send(reply);
        }
    }

    int m_fd = -1;
    std::shared_ptr<platform::ModemLines> m_lines;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::map<std::string, std::string> m_script;
    std::vector<std::string> m_commands;
    std::string m_data;
    // Decides whether an incoming byte goes to the data or to the command line; guarded by the
    // mutex, like the script and the two logs.
    bool m_dataState = false;
};

// Joins the line under test to the scripted modem over a pseudo-terminal. A test first changes the
// options and responses it needs, then calls openLine().
class AtModem : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[128] = {};
        ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
        // Raw mode keeps the terminal from echoing bytes or translating CR and LF, either of which
        // would change what the modem and the line read.
        termios t {};
        ::tcgetattr(master, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(master, TCSANOW, &t);
        path = name;
        modem.attach(master);
        // The two commands that nearly every test needs answered: the init string, matched by its
        // start, and the hang-up.
        modem.respond("AT&F", "\r\nOK\r\n");
        modem.respond("ATH", "\r\nOK\r\n");
        // Short times keep the tests quick; tests that wait for a timeout to run out shorten them
        // further.
        options.commandTimeoutMs = 1000;
        options.connectTimeoutMs = 5000;
        options.guardTimeMs = 50;
        options.dtrDropMs = 10;
    }
    void TearDown() override
    {
        // The line goes first, while the modem can still answer whatever it sends on closing; then
        // the thread is joined, and only after that are the descriptors it polls closed.
        line.reset();
        modem.stop();
        ::close(master);
        ::close(slave);
    }

    void openLine()
    {
        // The modem has to run before the open, because the open waits for the reply to the init
        // string.
        modem.start();
        line = std::make_unique<platform::AtModemLine>(path, options);
        ASSERT_TRUE(line->open()) << GetLastError();
    }
    // A line on a port that has DTR, as far as the hang-up goes (a
    // pseudo-terminal has none): its drops counted.
    class DtrLine : public platform::AtModemLine {
    public:
        using AtModemLine::AtModemLine;
        int drops = 0;

    protected:
        // Returning true tells the line that DTR was pulsed, as on a port that has it.
        bool pulseDtr() override
        {
            ++drops;
            return true;
        }
    };

    int master = -1;
    int slave = -1;
    CString path;
    platform::AtModemOptions options;
    ScriptedModem modem;
    std::unique_ptr<platform::AtModemLine> line;
};

TEST_F(AtModem, DialsConnectsHandsTheLineOverAndHangsUp)
{
    modem.respond("ATDT0123", "\r\nCONNECT 9600\r\n");
    openLine();
    EXPECT_EQ(line->dataLine(), nullptr);
    ASSERT_TRUE(line->dial("T0123"));
    LineEvent e;
    ASSERT_TRUE(waitForState(*line, CallState::Connected, e));
    EXPECT_EQ(e.text, CString("CONNECT 9600"));

    // The port is handed out only for the time of the call; the test's own reference outlives the
    // hang-up, while the line's dataLine() goes back to null.
    std::shared_ptr<platform::SerialPort> data = line->dataLine();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->isOpen());
    DWORD n = 0;
    ASSERT_TRUE(data->write("/?!\r\n", 5, n));
    // Plays the meter's answer coming through the modem during the call.
    modem.send("/XYZ5\r\n");
    COMMTIMEOUTS t;
    // Gives the seven bytes two seconds to come, so that missing ones fail the test and do not
    // hang it.
    t.ReadTotalTimeoutConstant = 2000;
    ASSERT_TRUE(data->setCommTimeouts(t));
    char got[7] = {};
    ASSERT_TRUE(data->read(got, 7, n));
    EXPECT_EQ(std::string(got, n), "/XYZ5\r\n") << "the data layers get the meter's bytes, nothing of the modem's";

    ASSERT_TRUE(line->hangUp());
    EXPECT_EQ(drainStates(*line), (std::vector<CallState>{CallState::Disconnected, CallState::Idle}));
    EXPECT_EQ(line->dataLine(), nullptr);
    // The first five bytes only, since the escape sent by the hang-up follows them in the data.
    EXPECT_EQ(modem.data().substr(0, 5), "/?!\r\n");
    const std::vector<std::string> commands = modem.commands();
    // Guards the indexing below.
    ASSERT_GE(commands.size(), 4u);
    EXPECT_EQ(commands[0], "AT&FE0V1&C1&D2");
    EXPECT_EQ(commands[1], "ATDT0123");
    EXPECT_EQ(commands[2], "+++") << "no DTR on this line: the escape ends the data state";
    EXPECT_EQ(commands[3], "ATH");
}

// A port with modem lines: a call ends when carrier detect drops, with no
// word of the modem, and a hang-up drops DTR, which the modem follows, and
// sends ATH without the escape.
TEST_F(AtModem, OnAPortWithModemLinesCarrierDetectEndsTheCallAndDtrHangsUp)
{
    // The modem lines are registered under the port's path before the line opens it, and the same
    // object goes to the modem, so both ends see one DTR. Carrier detect is still off.
    auto lines = std::make_shared<platform::ModemLines>();
    lines->setStatus(MS_DSR_ON);
    platform::setPortModemLines(path, lines);
    modem.followDtr(lines);
    modem.respond("ATDT0123", "\r\nCONNECT 9600\r\n");
    openLine();
    EXPECT_TRUE(lines->dtr());
    // The first round loses the carrier during the call, the second hangs up with the carrier
    // still on; both must end with a DTR drop and ATH.
    for (const bool lost : {true, false}) {
        SCOPED_TRACE(lost ? "carrier lost" : "hung up");
        lines->setStatus(MS_DSR_ON | MS_RLSD_ON);
        ASSERT_TRUE(line->dial("T0123"));
        LineEvent e;
        ASSERT_TRUE(waitForState(*line, CallState::Connected, e));
        // Read after the call has connected, so the comparison below counts the drop of this
        // hang-up alone.
        const unsigned drops = lines->dtrDrops();
        if (lost) {
            lines->setStatus(MS_DSR_ON);
            ASSERT_TRUE(waitForState(*line, CallState::Disconnected, e));
            EXPECT_EQ(e.reason, DisconnectReason::CarrierLost);
            EXPECT_EQ(line->dataLine(), nullptr);
        }
        // Needed after a lost carrier too: the modem stays in its data state until DTR drops.
        ASSERT_TRUE(line->hangUp());
        EXPECT_EQ(lines->dtrDrops(), drops + 1);
        EXPECT_TRUE(lines->dtr());
        lines->setStatus(MS_DSR_ON);
    }
    // The init string once, then three entries for each of the two calls. ATH shows up as a
    // command only because the DTR drop came first; in the data state it would have landed in the
    // data.
    const std::vector<std::string> expected{"AT&FE0V1&C1&D2", "ATDT0123", "DTR drop", "ATH",
                                            "ATDT0123", "DTR drop", "ATH"};
    EXPECT_EQ(modem.commands(), expected);
    // The line lets go of the port before the registration is removed. Pseudo-terminal names are
    // used again, so an entry left behind could give a later test's port modem lines.
    line.reset();
    platform::setPortModemLines(path, nullptr);
}

// A modem that gives no OK to ATH: the call ends on the line all the same,
// the hang-up says it was not confirmed, and DTR is dropped once where the
// port has it, whether the call stood or was being dialled.
TEST_F(AtModem, AHangUpTheModemDoesNotConfirmSaysSoAndDropsDtr)
{
    struct Case {
        const char* name;
        bool hasDtr;
        bool connected;
    };
    const Case cases[] = {
        {"a call, no DTR", false, true},
        {"a call, DTR", true, true},
        {"dialling, DTR", true, false},
    };
    modem.respond("ATH", "");
    options.commandTimeoutMs = 200;
    // Started once for all cases, as a stopped modem cannot run again; each case opens a new line
    // on the same port.
    modem.start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the case without a call the dial command gets no answer, so the hang-up meets a call
        // that is still being dialled.
        modem.respond("ATDT0123", c.connected ? "\r\nCONNECT 9600\r\n" : "");
        // Only a view for reading the drop count: the fixture's line owns the object, so the count
        // must be read before the reset at the end of the case.
        DtrLine* dtr = c.hasDtr ? new DtrLine(path, options) : nullptr;
        line.reset(dtr ? dtr : new platform::AtModemLine(path, options));
        ASSERT_TRUE(line->open()) << GetLastError();
        ASSERT_TRUE(line->dial("T0123"));
        LineEvent e;
        if (c.connected)
            ASSERT_TRUE(waitForState(*line, CallState::Connected, e));
        // Takes what dialling has queued, so that the list below holds the hang-up's events alone.
        drainStates(*line, 0);
        EXPECT_FALSE(line->hangUp());
        EXPECT_EQ(GetLastError(), DWORD(ERROR_TIMEOUT));
        EXPECT_EQ(drainStates(*line), (std::vector<CallState>{CallState::Disconnected, CallState::Idle}));
        EXPECT_EQ(line->dataLine(), nullptr);
        if (dtr)
            EXPECT_EQ(dtr->drops, 1);
        EXPECT_EQ(modem.commands().back(), "ATH");
        line.reset();
    }
}

TEST_F(AtModem, FailedCallsReportTheirReasonAndEndIdle)
{
    struct Case {
        const char* number;
        const char* response;
        DisconnectReason reason;
    };
    const Case cases[] = {
        {"T1", "\r\nBUSY\r\n", DisconnectReason::Busy},
        {"T2", "\r\nNO DIALTONE\r\n", DisconnectReason::NoDialtone},
        {"T3", "\r\nNO CARRIER\r\n", DisconnectReason::NoCarrier},
        {"T4", "\r\nNO ANSWER\r\n", DisconnectReason::NoAnswer},
        {"T5", "\r\nERROR\r\n", DisconnectReason::Unavailable},
    };
    // The keys become ATDT1 to ATDT5, one response for each number.
    for (const Case& c : cases)
        modem.respond(std::string("ATD") + c.number, c.response);
    openLine();
    // The calls share one line, so Idle must be awaited before the next dial; it also proves that
    // a failed call leaves the line usable.
    for (const Case& c : cases) {
        ASSERT_TRUE(line->dial(c.number)) << c.number;
        LineEvent e;
        ASSERT_TRUE(waitForState(*line, CallState::Disconnected, e)) << c.number;
        EXPECT_EQ(e.reason, c.reason) << c.number;
        ASSERT_TRUE(waitForState(*line, CallState::Idle, e)) << c.number;
        EXPECT_EQ(line->dataLine(), nullptr);
    }
}

TEST_F(AtModem, CallWithoutAnswerEndsAtTheConnectTimeout)
{
    // No response is set for the dial command, so the line's own timer has to end the call,
    // reported as NoAnswer.
    options.connectTimeoutMs = 300;
    openLine();
    ASSERT_TRUE(line->dial("T0123"));
    LineEvent e;
    ASSERT_TRUE(waitForState(*line, CallState::Disconnected, e));
    EXPECT_EQ(e.reason, DisconnectReason::NoAnswer);
    ASSERT_TRUE(waitForState(*line, CallState::Idle, e));
    // The modem is told to give up.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    bool hungUp = false;
    // ATH may reach the modem after Idle was reported, so its log is polled and not read just
    // once.
    while (!hungUp && std::chrono::steady_clock::now() < deadline) {
        for (const std::string& c : modem.commands())
            hungUp = hungUp || c == "ATH";
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(hungUp);
}

TEST_F(AtModem, IncomingCallIsOfferedAndAnswered)
{
    modem.respond("ATA", "\r\nCONNECT 2400\r\n");
    openLine();
    // RING comes unasked, while no command is under way.
    modem.send("\r\nRING\r\n");
    LineEvent e;
    ASSERT_TRUE(waitForState(*line, CallState::Offering, e));
    // An offered call occupies the line just as a connected one does.
    EXPECT_FALSE(line->dial("T0123")) << "a call is waiting";
    ASSERT_TRUE(line->answer());
    ASSERT_TRUE(waitForState(*line, CallState::Connected, e));
    EXPECT_NE(line->dataLine(), nullptr);
}

TEST_F(AtModem, OpenFailsWhenTheModemIsSilentOrRefuses)
{
    modem.respond("AT&F", "");
    options.commandTimeoutMs = 200;
    modem.start();
    line = std::make_unique<platform::AtModemLine>(path, options);
    EXPECT_FALSE(line->open());
    EXPECT_EQ(GetLastError(), DWORD(ERROR_TIMEOUT));

    // The same line object is opened again, so a failed open must leave it fit for another try.
    // Silence gives a timeout, a refusal a general failure.
    modem.respond("AT&F", "\r\nERROR\r\n");
    EXPECT_FALSE(line->open());
    EXPECT_EQ(GetLastError(), DWORD(ERROR_GEN_FAILURE));

    platform::AtModemLine missing("/dev/no-such-modem");
    EXPECT_FALSE(missing.open());
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST_F(AtModem, NumbersThatCarryCommandsAreRefused)
{
    openLine();
    for (const char* bad : {"0123\rATS0=1", "0123;", ""}) {
        EXPECT_FALSE(line->dial(bad)) << bad;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    }
    // The init string is the one entry expected, so a refused number must not reach the modem even
    // in part.
    EXPECT_EQ(modem.commands().size(), 1u) << "only the init string reached the modem";
}

} // namespace

namespace {

// An HDLC frame of type 3 to the client 0x21 from the server (0x03, or
// the address given), its check sequences left at zero (the watch counts,
// it does not check).
std::string hdlcFrame(const std::string& information, const std::string& server = "\x03")
{
    // Counts what lies between the flags: two format octets, the client address, the server
    // address, the control octet, two octets of header check, the information and two of frame
    // check. For "ab" from a one-octet address that is 2+1+1+1+2+2+2 = 11.
    const std::size_t length = 2 + 1 + server.size() + 1 + 2 + information.size() + 2;
    std::string frame = "\x7E";
    // The upper bits of the length share an octet with the frame type, which leaves eleven bits,
    // up to 2047. The long frame below has 1514 octets of information, a length of 1523 or 0x5F3,
    // and so starts with A5 F3.
    frame += static_cast<char>(0xA0 | (length >> 8));
    frame += static_cast<char>(length & 0xFF);
    // The explicit counts here and below keep the zero octets, at which a plain literal would end.
    frame += "\x21" + server + std::string("\x10\x00\x00", 3);
    frame += information;
    frame += std::string("\x00\x00\x7E", 3);
    return frame;
}

// A wrapper message from port 1 to port 16.
std::string wrapperMessage(const std::string& apdu)
{
    // Four fields of two octets, high octet first: version, source port, destination port and the
    // length of what follows. A message of two octets thus ends its header with 00 02.
    std::string message("\x00\x01\x00\x01\x00\x10", 6);
    message += static_cast<char>(apdu.size() >> 8);
    message += static_cast<char>(apdu.size() & 0xFF);
    return message + apdu;
}

} // namespace

// The modem's NO CARRIER is heard in a call's bytes as a whole line of its
// own, however the bytes come; the same letters inside a line, or anywhere
// in a frame or message of the meter, are data.
TEST(NoCarrierWatch, HearsTheWordsAsTheModemSendsThemAndNeverInTheMetersData)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool heard;
    };
    const std::string words = "\r\nNO CARRIER\r\n";
    // A visible string that holds the words, as a GET answer carries it.
    const std::string value = std::string("\xE6\xE7\x00\xC4\x01\x41\x00\x0A\x12", 9) + "Site" + words + "A";
    // An address octet with its low bit set is the last of its address. 02 04 06 08 0A never ends
    // one, so no frame begins there and the words are heard. A length of 5 leaves no room for the
    // check sequence after addresses and control, so that header is dropped as well. Within a good
    // frame the length decides where it ends, not a 7E met on the way. In the frames that share
    // flags, the second has lost its opening flag and begins at the first one's closing flag.
    const Case cases[] = {
        {"the modem's words", words, true},
        {"at the call's start", "NO CARRIER\r", true},
        {"after the last frame", hdlcFrame("\xE6\xE7\x00") + words, true},
        {"between two frames", hdlcFrame("ab") + words + hdlcFrame("cd"), true},
        {"after a wrapper message", wrapperMessage("\x61\x29") + words, true},
        {"no line end after them yet", "\r\nNO CARRIER", false},
        {"inside a line", "Line1\nNO CARRIER LINE\r\n", false},
        {"a longer word", "\rNO CARRIERS\r\n", false},
        {"after other text", "xNO CARRIER\r\n", false},
        {"in a frame's information", hdlcFrame(value), false},
        {"in a frame from a four-octet address", hdlcFrame(value, std::string("\x00\x02\x00\x23", 4)), false},
        {"after a frame from a two-octet address", hdlcFrame("ab", std::string("\x00\x23", 2)) + words, true},
        {"a frame that is the words", hdlcFrame(words), false},
        {"a frame holding flags and the words", hdlcFrame("\x7E" + words + "\x7E\xA0"), false},
        {"frames that share their flags", hdlcFrame(words) + hdlcFrame(words).substr(1), false},
        {"a long frame", hdlcFrame(std::string(1500, 'x') + words), false},
        {"in a wrapper message", wrapperMessage(value), false},
        {"a flag that starts no frame", std::string("\x7E\x7E\x41") + words, true},
        {"a header whose address runs on", std::string("\x7E\xA0\x20\x02\x04\x06\x08\x0A") + words, true},
        {"a header too long for its length", std::string("\x7E\xA0\x05\x21\x03\x10") + words, true},
        {"a zero that starts no message", std::string("\x00", 1) + words, true},
        {"an IEC identification", "/XYZ5\\2NO CARRIER\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new watch for each case and each way of feeding, as it carries its state from one call
        // to the next.
        platform::NoCarrierWatch whole;
        EXPECT_EQ(whole.feed(reinterpret_cast<const BYTE*>(c.bytes.data()), c.bytes.size()), c.heard);
        // Byte by byte, as reads may bring them.
        platform::NoCarrierWatch pieces;
        bool heard = false;
        // The feed stands before the || so that it runs for every byte, also once the words were
        // heard.
        for (char b : c.bytes)
            heard = pieces.feed(reinterpret_cast<const BYTE*>(&b), 1) || heard;
        EXPECT_EQ(heard, c.heard);
    }
}
