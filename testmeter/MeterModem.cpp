/*
 * Plays a dial-up modem between the client's pseudo-terminal and the meter's, reading AT commands
 * and carrying bytes during a call. One thread loops in run, and the methods here that change
 * m_mode all run on it: a dial leads from Command to Dialling and then to Data, "+++" from there
 * to OnlineCommand, and a hang-up or lost carrier back to Command. Requests from outside reach
 * that thread as flags or as values under m_mutex and take effect on a later pass. Client bytes
 * are commands or data depending on the mode, while meter bytes are read in every mode but passed
 * on in Data alone.
 */
#include "testmeter/MeterModem.h"

#include <poll.h>
#include <termios.h>

#include <algorithm>
#include <cctype>

#include "comm/physical/tests/PtyPair.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "testmeter/TestMeter.h"

namespace testmeter {

namespace {

// How often the modem looks at its two sides and its clocks.
constexpr int kPollMs = 5;
// A command line longer than this is dropped, as a modem's buffer ends.
constexpr std::size_t kMaxCommand = 80;

ByteArray bytesOf(const std::string& text) { return ByteArray(text.begin(), text.end()); }

std::string upper(std::string text)
{
    // The cast keeps bytes above 127 from reaching toupper as negative values, for which it is
    // undefined. The length stays the same, so an index into the result also fits the original
    // text.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Null means the answer has no failure text, which endDialling takes as a call that connects.
const char* resultOf(ModemAnswer answer)
{
    switch (answer) {
    case ModemAnswer::Busy: return "BUSY";
    case ModemAnswer::NoAnswer: return "NO ANSWER";
    case ModemAnswer::NoDialtone: return "NO DIALTONE";
    case ModemAnswer::NoCarrier: return "NO CARRIER";
    default: return nullptr;
    }
}

} // namespace

MeterModem::MeterModem(TestMeter& meter, const testline::PtyLine& client, const testline::PtyLine& meterSide)
    : m_meter(meter), m_client(client), m_meterSide(meterSide), m_dialAnswer(meter.config().modemAnswer),
      m_answerDelayMs(meter.config().modemAnswerDelayMs)
{
    if (meter.config().modemLines) {
        m_lines = std::make_shared<platform::ModemLines>();
        // The status is set before the port gets the lines, so the client's first look finds it
        // filled in.
        showCarrier();
        platform::setPortModemLines(client.path().c_str(), m_lines);
    }
    // Started last, since run uses the lines and settings set up above.
    m_thread = std::thread([this] { run(); });
}

MeterModem::~MeterModem()
{
    m_stop = true;
    // The thread still uses the lines and both terminals, so it ends before the port loses the
    // lines.
    m_thread.join();
    if (m_lines)
        platform::setPortModemLines(m_client.path().c_str(), nullptr);
}

void MeterModem::dropCarrier(CarrierDrop how)
{
    // The manner is stored before the flag, so the thread that sees the flag also finds the manner
    // meant for it.
    m_dropHow = how;
    m_dropCarrier = true;
}

// Holds for the next call that connects and is used up by it.
void MeterModem::dropCarrierAfterConnect(DWORD ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dropAfterConnectMs = ms;
}

void MeterModem::setDialAnswer(ModemAnswer answer, DWORD delayMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dialAnswer = answer;
    m_answerDelayMs = delayMs;
}

void MeterModem::run()
{
    while (!m_stop) {
        pollfd sides[2] = {{m_client.master(), POLLIN, 0}, {m_meterSide.master(), POLLIN, 0}};
        ::poll(sides, 2, kPollMs);
        // Before the bytes that came meanwhile: a drop of DTR comes before
        // the commands a client sends after it.
        if (m_lines && m_lines->dtrDrops() != m_dtrDropsSeen) {
            // Comparing counts catches a drop that was over before this pass; several drops
            // between two passes act as one.
            m_dtrDropsSeen = m_lines->dtrDrops();
            dtrDropped();
        }
        if ((sides[0].revents & POLLIN) != 0)
            fromClient(m_client.readWaiting());
        if ((sides[1].revents & POLLIN) != 0) {
            // What the meter sends reaches the client only through a call,
            // and not from a meter silent on its line.
            const ByteArray fromMeter = m_meterSide.readWaiting();
            if (m_mode == Mode::Data && !m_meter.isLineSilent())
                m_client.write(fromMeter);
        }
        const bool due = m_dropAt != 0 && platform::monotonicMs() >= m_dropAt;
        if (due)
            m_dropAt = 0;
        // The exchange comes first, so a request made outside a call is used up here and does not
        // hit a later one.
        if ((m_dropCarrier.exchange(false) || due) && inCall()) {
            m_meter.noteModem(TestMeter::ModemEvent::CarrierLost);
            endCall(m_dropHow.load() == CarrierDrop::NoCarrierWords ? "NO CARRIER" : nullptr);
        }
        if (m_mode == Mode::Dialling && platform::monotonicMs() >= m_answerAt)
            endDialling();
        if (m_mode == Mode::Data)
            checkEscape();
        answerHeldHangUp();
    }
}

void MeterModem::fromClient(const ByteArray& bytes)
{
    if (bytes.empty())
        return;
    if (m_mode == Mode::Data) {
        dataFromClient(bytes);
        return;
    }
    if (m_mode == Mode::Dialling) {
        // Any character ends the dialling.
        m_mode = Mode::Command;
        // The half-typed line goes, and so do the bytes that broke off the dialling: none is read
        // as a command.
        m_line.clear();
        answer("NO CARRIER");
        return;
    }
    if (m_silent)
        return;
    for (BYTE b : bytes)
        commandByte(b);
}

void MeterModem::commandByte(BYTE b)
{
    // Echoed before the line is run, so the client reads its own carriage return ahead of the
    // result.
    if (m_echo)
        m_client.write(ByteArray{b});
    if (b == '\r') {
        const std::string line = m_line;
        m_line.clear();
        // Line feeds are skipped, so CR LF ends one command. Past 80 characters the rest is left
        // out, and the first 80 still run.
        command(line);
    } else if (b != '\n' && m_line.size() < kMaxCommand) {
        m_line.push_back(static_cast<char>(b));
    }
}

void MeterModem::command(const std::string& text)
{
    const std::string line = upper(text);
    if (line.empty())
        return;
    if (line.rfind("AT", 0) != 0) {
        answer("ERROR");
        return;
    }
    m_meter.noteModemCommand(text);
    // One command after the other: a letter (or & and a letter) and its
    // digits; D takes the rest of the line as the number.
    bool hangUp = false;
    bool online = false;
    // For "AT&C1&D2", i goes from 2 to 4 past "&C", takes "1", goes from 5 to 7 past "&D", takes
    // "2" and ends at 8. A plain D is tested before this, so "&D" is no dial.
    for (std::size_t i = 2; i < line.size();) {
        const char c = line[i];
        if (c == 'D') {
            if (m_mode != Mode::Command)
                break;
            // The number comes from the text as typed, not from its upper-case copy.
            m_meter.noteDial(text.substr(i + 1), lineRate());
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_dialAnswer == ModemAnswer::Silent)
                return;
            // No result is sent yet: endDialling gives it once the delay is over.
            m_mode = Mode::Dialling;
            m_answerAt = platform::monotonicMs() + m_answerDelayMs;
            return;
        }
        const bool ampersand = c == '&';
        const char letter = ampersand && i + 1 < line.size() ? line[i + 1] : c;
        i += ampersand ? 2 : 1;
        std::string digits;
        while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])))
            digits.push_back(line[i++]);
        if (ampersand) {
            if (letter == 'F') {
                m_echo = true;
                m_detectFollowsCarrier = true;
                m_followsDtr = true;
            } else if (letter == 'C') {
                m_detectFollowsCarrier = digits != "0";
            } else if (letter == 'D') {
                m_followsDtr = digits != "0";
            }
        } else if (letter == 'E') {
            m_echo = digits == "1";
        } else if (letter == 'Z') {
            m_echo = true;
        } else if (letter == 'H') {
            hangUp = digits.empty() || digits == "0";
        } else if (letter == 'O') {
            online = true;
        }
    }
    if (online && m_mode == Mode::OnlineCommand) {
        m_mode = Mode::Data;
        answer("CONNECT");
        return;
    }
    if (hangUp && m_holdHangUps) {
        // Cleared before the hang-up is held, so an answer given to an earlier one does not settle
        // this one.
        m_hangUpAnswer = HeldAnswer::None;
        m_hangUpHeld = true;
        return;
    }
    if (hangUp)
        takeHangUp();
    // Either a hang-up or a new &C setting may have changed what the carrier line has to show.
    showCarrier();
    answer("OK");
}

void MeterModem::takeHangUp()
{
    m_meter.noteModem(TestMeter::ModemEvent::HangUp);
    m_mode = Mode::Command;
}

void MeterModem::answerHeldHangUp()
{
    const HeldAnswer given = m_hangUpAnswer.load();
    if (!m_hangUpHeld || given == HeldAnswer::None)
        return;
    m_hangUpHeld = false;
    if (given == HeldAnswer::Error) {
        answer("ERROR");
        return;
    }
    takeHangUp();
    showCarrier();
    answer("OK");
}

DWORD MeterModem::lineRate() const
{
    // The two ends of a pseudo-terminal share their line settings.
    termios t {};
    if (::tcgetattr(m_client.master(), &t) != 0)
        return 0;
    // The speed codes need not equal the rates in numbers, hence the table; a speed outside it
    // gives 0.
    struct Rate {
        speed_t code;
        DWORD rate;
    };
    static constexpr Rate kRates[] = {{B300, 300},     {B600, 600},     {B1200, 1200},   {B2400, 2400},
                                      {B4800, 4800},   {B9600, 9600},   {B19200, 19200}, {B38400, 38400},
                                      {B57600, 57600}, {B115200, 115200}};
    const speed_t code = ::cfgetospeed(&t);
    for (const Rate& r : kRates)
        if (r.code == code)
            return r.rate;
    return 0;
}

void MeterModem::endDialling()
{
    ModemAnswer result;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Read when the delay ends, so an answer set during the dialling still counts, while the
        // delay was fixed at the dial.
        result = m_dialAnswer;
    }
    if (const char* failure = resultOf(result)) {
        m_mode = Mode::Command;
        answer(failure);
        return;
    }
    // What the meter sent before the call is no part of it.
    for (pollfd side{m_meterSide.master(), POLLIN, 0}; ::poll(&side, 1, 0) > 0 && (side.revents & POLLIN) != 0;)
        m_meterSide.readWaiting();
    // The guard time before a first "+++" counts from the connection.
    m_lastClientByte = platform::monotonicMs();
    m_plusHeld = 0;
    m_mode = Mode::Data;
    // The carrier is up before the connect text, so a client that has read the text finds it on.
    showCarrier();
    answer(m_meter.config().modemConnectText.c_str());
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_dropAfterConnectMs) {
        m_dropAt = platform::monotonicMs() + std::max<DWORD>(*m_dropAfterConnectMs, 1);
        m_dropAfterConnectMs.reset();
    }
}

// Holds back up to three pluses until it is clear whether they are an escape. With a guard time of
// 1000 ms and the last byte at 5000, "+++" at 6200 is held, and checkEscape takes it from 7200 on.
// An "a" at 6700 sends "+++a" to the meter instead; "+++" at 5400 passes at once.
void MeterModem::dataFromClient(const ByteArray& bytes)
{
    const std::uint64_t now = platform::monotonicMs();
    const DWORD guard = m_meter.config().modemGuardTimeMs;
    ByteArray pass;
    for (BYTE b : bytes) {
        // "+++" counts as the escape only after a silence of the guard time.
        const bool silenceBefore = m_plusHeld > 0 || now - m_lastClientByte >= guard;
        if (b == '+' && m_plusHeld < 3 && silenceBefore) {
            ++m_plusHeld;
            continue;
        }
        // The held pluses go ahead of the byte that proved them data, which keeps the order; a
        // fourth plus releases all four.
        pass.insert(pass.end(), static_cast<std::size_t>(m_plusHeld), '+');
        m_plusHeld = 0;
        pass.push_back(b);
    }
    m_lastClientByte = now;
    if (m_plusHeld == 3)
        m_plusEnded = now;
    if (!pass.empty())
        m_meterSide.write(pass);
}

void MeterModem::checkEscape()
{
    // The escape stands once a guard time has passed after it in silence.
    if (m_plusHeld != 3 || platform::monotonicMs() - m_plusEnded < m_meter.config().modemGuardTimeMs)
        return;
    // The three pluses are used up here and never reach the meter.
    m_plusHeld = 0;
    m_meter.noteModem(TestMeter::ModemEvent::Escape);
    m_mode = Mode::OnlineCommand;
    if (!m_silent)
        answer("OK");
}

void MeterModem::answer(const char* result) { m_client.write(bytesOf(std::string("\r\n") + result + "\r\n")); }

// A null result ends the call without words, leaving the carrier line alone to tell the client.
void MeterModem::endCall(const char* result)
{
    m_mode = Mode::Command;
    m_line.clear();
    showCarrier();
    if (result != nullptr)
        answer(result);
}

void MeterModem::showCarrier()
{
    if (!m_lines)
        return;
    // After AT&C0 the carrier shows on even without a call; otherwise it follows the call, so the
    // mode must be set before this runs.
    const bool carrier = !m_detectFollowsCarrier || inCall();
    m_lines->setStatus(MS_DSR_ON | MS_CTS_ON | (carrier ? MS_RLSD_ON : 0));
}

void MeterModem::dtrDropped()
{
    // After AT&D0 a drop of DTR changes nothing; otherwise it ends a dialling as well as a call,
    // and no result text is sent.
    if (!m_followsDtr || m_mode == Mode::Command)
        return;
    m_mode = Mode::Command;
    m_line.clear();
    m_meter.noteModem(TestMeter::ModemEvent::DtrHangUp);
    showCarrier();
}

} // namespace testmeter
