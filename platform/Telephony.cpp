/*
 * Turns a modem's byte stream, or a test's script, into a queue of call events and one current
 * call state. In the modem line the owner's thread sends commands and waits, while a reader thread
 * turns response lines into results or state changes and relays bytes once a call is up. A writer
 * thread carries the opposite direction over the call's pseudo-terminal. A phase guarded by the
 * modem line's mutex decides how incoming bytes are treated. Where both mutexes are held, that one
 * is taken before the base class's. A line must be open before it can dial or answer.
 */
#include "platform/Telephony.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <utility>

#include "platform/LastError.h"

namespace {

using Clock = std::chrono::steady_clock;

// The steady clock keeps the dial deadline in place when the wall clock is set during a call.
std::uint64_t realMs()
{
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
}

bool succeed()
{
    SetLastError(ERROR_SUCCESS);
    return true;
}

// Sets the error last of all, so callers that clean up first must save the earlier code and pass
// it in here.
bool fail(DWORD code)
{
    SetLastError(code);
    return false;
}

// What a dial string may hold: digits, the tone and pulse prefixes, pauses,
// waits and the DTMF letters. A command separator or line end in a number
// would let it send commands of its own.
constexpr char kDiallable[] = "0123456789*#+,WwPpTt!@$?ABCDabcd -()";

// strchr also finds the terminator of the set, so a NUL must be ruled out first or it would count
// as diallable.
bool diallable(char c) { return c != '\0' && std::strchr(kDiallable, c) != nullptr; }

bool validDialString(const CString& number)
{
    if (number.IsEmpty())
        return false;
    for (int i = 0; i < number.GetLength(); ++i)
        if (!diallable(number[i]))
            return false;
    return true;
}

} // namespace

namespace platform {

TelephonyLine::TelephonyLine() = default;
TelephonyLine::~TelephonyLine() = default;

CallState TelephonyLine::callState() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state;
}

// Leaves the event untouched and returns false on time-out; a timeout of 0 just polls. The
// predicate covers both spurious wake-ups and events queued before the wait began.
bool TelephonyLine::nextEvent(LineEvent& event, DWORD timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    auto ready = [this] { return !m_events.empty(); };
    if (timeoutMs == INFINITE)
        m_changed.wait(lock, ready);
    else if (!m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready))
        return false;
    event = m_events.front();
    m_events.pop_front();
    // Reset under the same lock that post holds while setting it, so the signal cannot be cleared
    // over an event that was queued in between.
    if (m_events.empty())
        m_signal.reset();
    return true;
}

// The call state moves when the event is queued, not when it is taken, so callState may run ahead
// of what nextEvent has handed out so far. A LineClosed event leaves the state as it was.
void TelephonyLine::post(const LineEvent& event)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(event);
        if (event.kind == LineEvent::Kind::CallState)
            m_state = event.state;
        m_signal.set();
    }
    m_changed.notify_all();
}

void TelephonyLine::postState(CallState state, DisconnectReason reason, const CString& text)
{
    LineEvent e;
    e.state = state;
    e.reason = reason;
    e.text = text;
    post(e);
}

// Scripted line.

ScriptedTelephonyLine::ScriptedTelephonyLine(const CString& name) : m_name(name)
{
    for (CallState s : {CallState::Dialtone, CallState::Dialing, CallState::Proceeding, CallState::Connected}) {
        LineEvent e;
        e.state = s;
        m_script.push_back(e);
    }
}

bool ScriptedTelephonyLine::open()
{
    if (m_openResult != 0)
        return fail(m_openResult);
    m_open = true;
    return succeed();
}

bool ScriptedTelephonyLine::dial(const CString& number)
{
    // A call left in Disconnected, as dropCall leaves it, needs a hangUp to reach Idle before the
    // next dial is accepted.
    if (!m_open || callState() != CallState::Idle)
        return fail(ERROR_INVALID_FUNCTION);
    if (!validDialString(number))
        return fail(ERROR_INVALID_PARAMETER);
    if (m_dialResult != 0)
        return fail(m_dialResult);
    // Recorded after the checks, so a refused number does not show up in dialled().
    m_dialled.Add(number);
    // The whole script is queued before dial returns, so callState then gives the last state
    // scripted. With the default script that is Connected, while the Dialtone event is still the
    // first to be read.
    for (const LineEvent& e : m_script)
        post(e);
    if (callState() == CallState::Disconnected)
        postState(CallState::Idle);
    return succeed();
}

bool ScriptedTelephonyLine::answer()
{
    if (!m_open || callState() != CallState::Offering)
        return fail(ERROR_INVALID_FUNCTION);
    postState(CallState::Connected);
    return succeed();
}

bool ScriptedTelephonyLine::hangUp()
{
    if (!m_open)
        return fail(ERROR_INVALID_FUNCTION);
    const CallState s = callState();
    // Hanging up an idle line succeeds, queues nothing and is not counted. From Disconnected it
    // counts and queues Idle alone; from any other state it queues Disconnected and then Idle.
    if (s == CallState::Idle)
        return succeed();
    ++m_hangUps;
    if (s != CallState::Disconnected)
        postState(CallState::Disconnected, DisconnectReason::Normal);
    postState(CallState::Idle);
    return succeed();
}

void ScriptedTelephonyLine::close()
{
    // The hang-up comes before the flag is cleared, since hangUp refuses a line that is not open.
    if (m_open)
        hangUp();
    m_open = false;
}

std::shared_ptr<SerialPort> ScriptedTelephonyLine::dataLine() const
{
    return callState() == CallState::Connected ? m_line : nullptr;
}

void ScriptedTelephonyLine::connectCall()
{
    const CallState s = callState();
    // An Offering call passes this test too, so it connects here without answer().
    if (s != CallState::Idle && s != CallState::Disconnected && s != CallState::Connected)
        postState(CallState::Connected);
}

// Stops at Disconnected and leaves Idle to hangUp, so a test can look at the state between the
// two.
void ScriptedTelephonyLine::dropCall(DisconnectReason reason)
{
    if (callState() != CallState::Idle && callState() != CallState::Disconnected)
        postState(CallState::Disconnected, reason);
}

void ScriptedTelephonyLine::offerCall()
{
    if (m_open && callState() == CallState::Idle)
        postState(CallState::Offering);
}

// The call state stays as it was, and with the line no longer open a later hangUp fails and close
// queues nothing.
void ScriptedTelephonyLine::closeLine()
{
    LineEvent e;
    e.kind = LineEvent::Kind::LineClosed;
    post(e);
    m_open = false;
}

bool isModemCommand(const CString& text)
{
    // The casts keep toupper defined for bytes above 0x7F where char is signed. A bare "AT"
    // passes, being exactly the shortest length allowed.
    if (text.GetLength() < 2 || text.GetLength() > kMaxModemCommand || toupper(static_cast<unsigned char>(text[0])) != 'A'
        || toupper(static_cast<unsigned char>(text[1])) != 'T')
        return false;
    for (int i = 0; i < text.GetLength(); ++i)
        if (static_cast<unsigned char>(text[i]) < 0x20 || static_cast<unsigned char>(text[i]) > 0x7E)
            return false;
    return true;
}

CString undiallableCharacters(const CString& number)
{
    CString found;
    // Find keeps repeats out: "12;5;H" gives ";H".
    for (int i = 0; i < number.GetLength(); ++i)
        if (!diallable(number[i]) && found.Find(number[i]) < 0)
            found.AppendChar(number[i]);
    return found;
}

// Modem responses.

ModemResult parseModemResponse(const CString& line)
{
    // Works on a trimmed, upper-case copy and compares whole lines, so " busy " is Busy while
    // "BUSY NOW" and "10" are None.
    CString s = line;
    s.Trim();
    s.MakeUpper();
    if (s.IsEmpty())
        return ModemResult::None;
    struct Word {
        const char* text;
        const char* number;
        ModemResult result;
    };
    static constexpr Word kWords[] = {
        {"OK", "0", ModemResult::Ok},
        {"RING", "2", ModemResult::Ring},
        {"NO CARRIER", "3", ModemResult::NoCarrier},
        {"ERROR", "4", ModemResult::Error},
        {"NO DIALTONE", "6", ModemResult::NoDialtone},
        {"NO DIAL TONE", nullptr, ModemResult::NoDialtone},
        {"BUSY", "7", ModemResult::Busy},
        {"NO ANSWER", "8", ModemResult::NoAnswer},
    };
    // One entry has no numeric form, so its null pointer is tested before the comparison.
    for (const Word& w : kWords)
        if (s == w.text || (w.number && s == w.number))
            return w.result;
    // "CONNECT", "CONNECT 9600", "CONNECT 9600/V32"; 1 in numeric form.
    if (s == "1" || s == "CONNECT" || (s.Left(8) == "CONNECT " || s.Left(8) == "CONNECT/"))
        return ModemResult::Connect;
    return ModemResult::None;
}

bool NoCarrierWatch::feed(const BYTE* data, std::size_t size)
{
    bool heard = false;
    // take stands to the left of || so that it runs for every octet even after the words were
    // heard; otherwise the state would fall behind the stream.
    for (std::size_t i = 0; i < size; ++i)
        heard = take(data[i]) || heard;
    return heard;
}

// Moves the state by one octet and returns true on the line end that completes the words. An octet
// that opens a frame or message also spoils the current text line, so the words count again only
// after a fresh CR or LF.
bool NoCarrierWatch::take(BYTE b)
{
    switch (m_state) {
    case State::Line:
        if (b == kHdlcFlag) {
            m_state = State::Flag;
            m_lineCounts = false;
            return false;
        }
        if (b == 0x00) {
            m_state = State::WrapperHeader;
            m_headerLength = 0;
            m_lineCounts = false;
            return false;
        }
        return lineOctet(b);
    case State::Flag:
        // Flags between frames fill the line.
        if (b == kHdlcFlag)
            return false;
        // The first octet that is not a flag is already the header's first, so it is handed on at
        // once rather than waited for.
        m_headerLength = 0;
        m_state = State::HdlcHeader;
        return hdlcHeaderOctet(b);
    case State::HdlcHeader: return hdlcHeaderOctet(b);
    case State::WrapperHeader: return wrapperHeaderOctet(b);
    case State::HdlcBody:
        // The count is at least 1 on entry: an HDLC header is accepted with two or more octets
        // left, and a wrapper message of length 0 skips its body state.
        if (--m_left == 0)
            m_state = State::HdlcEnd;
        return false;
    case State::WrapperBody:
        if (--m_left == 0)
            m_state = State::Line;
        return false;
    case State::HdlcEnd:
        // The closing flag may open the next frame.
        m_state = State::Line;
        // With one flag shared by two frames, take sees it in the Line state and moves to Flag.
        // Any other octet is read as text, where a CR or LF makes the next line count again.
        return b == kHdlcFlag ? take(b) : lineOctet(b);
    }
    return false;
}

// Keeps no more than the ten characters the words need. An eleventh marks the line as not
// counting, so "NO CARRIERS" fails although its first ten characters match. The line end after CR,
// as in CR LF, just starts another empty line.
bool NoCarrierWatch::lineOctet(BYTE b)
{
    if (b == '\r' || b == '\n') {
        const bool words = m_lineCounts && m_lineLength == kWordsLength && std::memcmp(m_line, kWords, kWordsLength) == 0;
        m_lineLength = 0;
        m_lineCounts = true;
        return words;
    }
    if (m_lineCounts && m_lineLength < kWordsLength)
        m_line[m_lineLength++] = static_cast<char>(b);
    else
        m_lineCounts = false;
    return false;
}

// Collects the octets after the flag until the control octet, judging each as it comes. The buffer
// cannot overflow: format takes 2, two addresses at most 4 each and control 1, which is
// kHeaderMax.
bool NoCarrierWatch::hdlcHeaderOctet(BYTE b)
{
    m_header[m_headerLength++] = b;
    // Frame format type 3, then an 11-bit length.
    if (m_headerLength == 1)
        return (b & 0xF0) == 0xA0 ? false : notAHeader();
    if (m_headerLength == 2) {
        m_addresses = 0;
        m_inAddress = 0;
        return false;
    }
    // Each address ends at an octet with its lowest bit set, after 1, 2 or
    // 4 octets.
    if (m_addresses < 2) {
        ++m_inAddress;
        if (b & 0x01) {
            if (m_inAddress == 3)
                return notAHeader();
            ++m_addresses;
            m_inAddress = 0;
        } else if (m_inAddress == 4) {
            return notAHeader();
        }
        return false;
    }
    // The control octet: the rest of the frame, its check sequence at least,
    // is counted by the length.
    const std::size_t length = (std::size_t(m_header[0] & 0x07) << 8) | m_header[1];
    // At least the two octets of the check sequence must follow. Without this test the subtraction
    // below could wrap to a huge unsigned count and swallow the rest of the call.
    if (length < m_headerLength + 2)
        return notAHeader();
    m_left = length - m_headerLength;
    m_state = State::HdlcBody;
    return false;
}

bool NoCarrierWatch::wrapperHeaderOctet(BYTE b)
{
    m_header[m_headerLength++] = b;
    // Version 1, then the ports, then the length of the APDU that follows.
    if (m_headerLength == 1 && b != 0x01)
        return notAHeader();
    if (m_headerLength < kWrapperHeader)
        return false;
    // The opening zero is not stored, so index 0 holds the version's second octet, 1 to 4 the
    // ports and 5 and 6 the length, high octet first. 00 10 there gives 16 octets to pass over.
    m_left = (std::size_t(m_header[5]) << 8) | m_header[6];
    m_state = m_left > 0 ? State::WrapperBody : State::Line;
    return false;
}

bool NoCarrierWatch::notAHeader()
{
    // The replay goes through take, which may start a new header and overwrite m_header and its
    // length, so both are copied first. The opening octet is left out, so each nested replay is
    // shorter than the one before and the recursion ends.
    BYTE again[kHeaderMax];
    const std::size_t count = m_headerLength;
    std::memcpy(again, m_header, count);
    m_state = State::Line;
    m_headerLength = 0;
    bool heard = false;
    for (std::size_t i = 0; i < count; ++i)
        heard = take(again[i]) || heard;
    return heard;
}

// An unfinished line is kept between calls, so a response may arrive in any number of pieces. In
// CR LF the LF meets an empty line and adds nothing.
void ModemResponseReader::feed(const BYTE* data, std::size_t size, CStringArray& lines)
{
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\r' || c == '\n') {
            if (!m_line.IsEmpty())
                lines.Add(m_line);
            m_line.Empty();
        } else if (m_line.GetLength() < kMaxLine) {
            m_line.AppendChar(c);
        } else {
            // The character that did not fit starts the next piece: of 300 characters, the first
            // 256 come out as one line and the other 44 wait for the line end.
            lines.Add(m_line); // cut an over-long line rather than grow without end
            m_line.Empty();
            m_line.AppendChar(c);
        }
    }
}

// AT modem.

AtModemLine::AtModemLine(const CString& portName, const AtModemOptions& options)
    : m_portName(portName), m_options(options)
{
}

// Stops and joins the threads, as destroying a joinable std::thread ends the program. Virtual
// calls made from a destructor stop at this class, so a hang-up started here does not reach a
// pulseDtr override in a derived class.
AtModemLine::~AtModemLine() { close(); }

bool AtModemLine::writeText(const CString& text)
{
    DWORD sent = 0;
    if (!m_port->write(text.GetString(), static_cast<DWORD>(text.GetLength()), sent))
        return false;
    // A partial write counts as a failure, because the modem would be left holding half a command.
    return sent == static_cast<DWORD>(text.GetLength()) ? succeed() : fail(ERROR_WRITE_FAULT);
}

// Sends one command and sleeps until the reader thread delivers its result through handleLine, so
// it must not be called from the reader itself. True means that some final result came, ERROR
// included; the caller has to look at result.
bool AtModemLine::command(const CString& text, DWORD timeoutMs, ModemResult& result)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set before the write, since the modem's answer may reach the reader before writeText
        // returns. An interrupt raised before this point is forgotten.
        m_awaitingResult = true;
        m_haveResult = false;
        m_interrupted = false;
    }
    // The escape must stand alone between its guard times.
    if (!writeText(text == "+++" ? text : text + "\r")) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_awaitingResult = false;
        return false;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                       [this] { return m_haveResult || m_stop || m_interrupted; });
    m_awaitingResult = false;
    // An interrupt wins even if a result came as well. A stop without a result is reported as a
    // time-out.
    if (std::exchange(m_interrupted, false))
        return fail(ERROR_OPERATION_ABORTED);
    if (!m_haveResult)
        return fail(ERROR_TIMEOUT);
    result = m_result;
    return succeed();
}

bool AtModemLine::open()
{
    if (m_port)
        return fail(ERROR_ALREADY_EXISTS);
    if (!isModemCommand(m_options.initString) || !isModemCommand(m_options.dialCommand))
        return fail(ERROR_INVALID_PARAMETER);
    auto port = std::make_shared<SerialPort>();
    if (!port->open(m_portName))
        return false;
    m_port = port;
    if (!configurePort()) {
        // Saved because the clean-up that follows may change the last error.
        const DWORD err = GetLastError();
        m_port.reset();
        port->close();
        return fail(err);
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A line that was closed can be opened again, so the stop request of the previous reader
        // has to be withdrawn before a new one starts.
        m_stop = false;
        m_phase = Phase::Command;
        m_offered = false;
    }
    // The reader must run before the init string is sent, as it is what delivers the answer that
    // command waits for.
    m_reader = std::thread([this] { readerLoop(); });

    ModemResult result = ModemResult::None;
    if (!command(m_options.initString, m_options.commandTimeoutMs, result)) {
        const DWORD err = GetLastError();
        close();
        return fail(err);
    }
    if (result != ModemResult::Ok) {
        close();
        return fail(ERROR_GEN_FAILURE);
    }
    return succeed();
}

bool AtModemLine::configurePort()
{
    DCB dcb;
    dcb.BaudRate = m_options.baudRate;
    COMMTIMEOUTS timeouts;
    // Reads come back with the first bytes, or empty after 50 ms so that
    // the reader sees its stop request and the dial deadline.
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
    timeouts.ReadTotalTimeoutConstant = 50;
    timeouts.WriteTotalTimeoutConstant = m_options.commandTimeoutMs;
    return m_port->setCommState(dcb) && m_port->setCommTimeouts(timeouts);
}

bool AtModemLine::dial(const CString& number)
{
    if (!m_port)
        return fail(ERROR_INVALID_FUNCTION);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // An incoming call that has been announced blocks dialling until endCall clears the offer.
        if (m_phase != Phase::Command || m_offered)
            return fail(ERROR_INVALID_FUNCTION);
    }
    if (callState() != CallState::Idle)
        return fail(ERROR_INVALID_FUNCTION);
    if (!validDialString(number))
        return fail(ERROR_INVALID_PARAMETER);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set before the number goes out: in this phase the reader takes single bytes and treats
        // results as the fate of the call. The deadline starts here too, and the reader enforces
        // it.
        m_phase = Phase::Calling;
        m_deadlineMs = realMs() + m_options.connectTimeoutMs;
    }
    // Queued before the write, so that a quick CONNECT or BUSY from the modem cannot put its
    // events ahead of Dialing.
    postState(CallState::Dialing);
    // A dial command that names tone or pulse dialling itself keeps it: the
    // number's own prefix for tones goes.
    CString digits = number;
    const CString command = m_options.dialCommand;
    const char last = command.IsEmpty() ? '\0' : static_cast<char>(toupper(static_cast<unsigned char>(command[command.GetLength() - 1])));
    // With "ATDT" and "T0123" the modem gets ATDT0123; with "ATDP" it gets ATDP0123. Plain "ATD"
    // leaves the prefix in place and also sends ATDT0123.
    if ((last == 'P' || last == 'T') && command.GetLength() >= 2
        && toupper(static_cast<unsigned char>(command[command.GetLength() - 2])) == 'D' && !digits.IsEmpty()
        && toupper(static_cast<unsigned char>(digits[0])) == 'T')
        digits = digits.Mid(1);
    if (!writeText(command + digits + "\r")) {
        const DWORD err = GetLastError();
        endCall(DisconnectReason::Unavailable, CString());
        return fail(err);
    }
    return succeed();
}

bool AtModemLine::answer()
{
    if (!m_port)
        return fail(ERROR_INVALID_FUNCTION);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_phase != Phase::Command || !m_offered)
            return fail(ERROR_INVALID_FUNCTION);
        // From here a result decides the offered call just as it does a dialled one. The call
        // state remains Offering until the reader reports Connected or the call's end.
        m_phase = Phase::Calling;
        m_deadlineMs = realMs() + m_options.connectTimeoutMs;
    }
    if (!writeText("ATA\r")) {
        const DWORD err = GetLastError();
        endCall(DisconnectReason::Unavailable, CString());
        return fail(err);
    }
    return succeed();
}

// The way out depends on the phase. A call still being set up is broken off with a bare CR and
// then ATH. A connected one tries DTR and ATH first, then the escape and ATH. A lost one, or an
// unanswered offer, goes to ATH directly. Each path ends in endCall, whatever the modem said.
bool AtModemLine::hangUp()
{
    if (!m_port)
        return fail(ERROR_INVALID_FUNCTION);
    Phase phase;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        phase = m_phase;
        if (phase == Phase::Command && !m_offered && callState() == CallState::Idle)
            return succeed();
    }
    ModemResult result = ModemResult::None;
    bool hungUp = false;
    bool dtr = false;
    if (phase == Phase::Calling) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Leaving Calling sends the modem's next result to the waiting command; otherwise
            // handleLine would take it as the outcome of the dial and end the call with that
            // reason.
            m_phase = Phase::HangingUp;
        }
        // Any character ends the dialling; the modem answers with a result.
        command("", m_options.commandTimeoutMs, result);
    } else if (phase == Phase::Connecting || phase == Phase::Connected || phase == Phase::Lost) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_phase = Phase::HangingUp;
        }
        // What the data layers wrote goes out before the call ends.
        if (phase == Phase::Connected)
            sendDataWritten();
        // The data line goes before any command is sent, so that nothing the data layers write
        // from now on can mix with the commands.
        closeDataLine();
        dtr = pulseDtr();
        m_port->purgeComm(PURGE_RXCLEAR); // what the call left unread
        configurePort();
        // A modem that lost the carrier is back at its commands; one that
        // follows DTR is too. Any other leaves the data state by the escape.
        if (phase != Phase::Lost && dtr)
            hungUp = command("ATH", m_options.commandTimeoutMs, result) && result == ModemResult::Ok;
        if (phase != Phase::Lost && !hungUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(m_options.guardTimeMs));
            // The modem answers only after the silence that follows the escape, so the wait covers
            // that guard time as well: 1100 + 3000 = 4100 ms with the default options.
            command("+++", m_options.guardTimeMs + m_options.commandTimeoutMs, result);
        }
    }
    DWORD unconfirmed = 0;
    if (!hungUp) {
        const bool answered = command("ATH", m_options.commandTimeoutMs, result);
        hungUp = answered && result == ModemResult::Ok;
        // Taken now, before pulseDtr and endCall can change the last error. An answer other than
        // OK leaves no error of its own, hence the general failure.
        if (!hungUp)
            unconfirmed = answered ? DWORD(ERROR_GEN_FAILURE) : GetLastError();
    }
    // A modem that confirmed nothing may hold the call still: DTR goes where
    // the port has it.
    if (!hungUp && !dtr)
        pulseDtr();
    endCall(DisconnectReason::Normal, CString());
    return hungUp ? succeed() : fail(unconfirmed);
}

bool AtModemLine::pulseDtr()
{
    if (!m_port->escapeCommFunction(CLRDTR))
        return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(m_options.dtrDropMs));
    m_port->escapeCommFunction(SETDTR);
    return true;
}

// Brings the line back to Idle from any phase. After carrierLost, Disconnected is already queued,
// so Idle alone follows; an idle line queues nothing.
void AtModemLine::endCall(DisconnectReason reason, const CString& text)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The phase is back at Command before Idle is queued, so an owner that reacts to Idle by
        // dialling is not refused.
        m_phase = Phase::Command;
        m_offered = false;
        m_carrierWatched = false;
    }
    const CallState s = callState();
    if (s != CallState::Disconnected && s != CallState::Idle)
        postState(CallState::Disconnected, reason, text);
    if (s != CallState::Idle)
        postState(CallState::Idle);
}

void AtModemLine::interrupt()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_interrupted = true;
    }
    m_changed.notify_all();
}

void AtModemLine::close()
{
    if (!m_port)
        return;
    // The hang-up needs the reader for the modem's answers, so it comes before the stop request.
    if (callState() != CallState::Idle)
        hangUp();
    closeDataLine();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    // Wakes the reader where it waits on the condition, either after a lost carrier or after the
    // device went away.
    m_changed.notify_all();
    m_port->cancelIo();
    // The reader uses m_port without a lock, so the port is closed and released once that thread
    // has ended.
    if (m_reader.joinable())
        m_reader.join();
    m_port->close();
    m_port.reset();
}

std::shared_ptr<SerialPort> AtModemLine::dataLine() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Gives null as soon as the phase leaves Connected, so a lost call or a hang-up under way
    // hands out no line.
    return m_phase == Phase::Connected ? m_dataLine : nullptr;
}

bool AtModemLine::openDataLine()
{
    // A line left from an earlier call is closed first; assigning a new thread to m_writer while
    // the old one is joinable would end the program.
    closeDataLine();
    // Non-blocking, so that reading until nothing is left ends in sendDataWritten, and a data
    // layer that does not read cannot stall the reader thread. O_NOCTTY keeps the terminal from
    // becoming the process's controlling one.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master < 0)
        return fail(ERROR_GEN_FAILURE);
    char name[128] = {};
    const char* path =
        ::grantpt(master) == 0 && ::unlockpt(master) == 0 && ::ptsname_r(master, name, sizeof name) == 0 ? name : nullptr;
    // Held open, so that the far end never reads a hang-up between the data
    // layers' opens; raw from the start.
    const int slave = path ? ::open(path, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
    // Raw mode turns off the terminal's echo and its translation of line ends and control
    // characters, which would alter binary data.
    termios raw {};
    if (slave < 0 || ::tcgetattr(slave, &raw) != 0) {
        if (slave >= 0)
            ::close(slave);
        ::close(master);
        return fail(ERROR_GEN_FAILURE);
    }
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);
    auto line = std::make_shared<SerialPort>();
    if (!line->open(CString(path))) {
        const DWORD err = GetLastError();
        ::close(slave);
        ::close(master);
        return fail(err);
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_dataMaster = master;
        m_dataSlave = slave;
        m_dataLine = line;
        // Each call starts with a fresh watch, which lets the words count from the very first
        // byte.
        m_carried.reset();
    }
    // Started after the descriptors are stored, because the loop returns at once on a negative
    // master.
    m_writer = std::thread([this] { writerLoop(); });
    return succeed();
}

void AtModemLine::closeDataLine()
{
    int master = -1;
    int slave = -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Taking the descriptors out under the lock is also the writer's signal to end. It is
        // joined before they are closed, so it cannot poll or read a number the system has given
        // to another file.
        std::swap(master, m_dataMaster);
        std::swap(slave, m_dataSlave);
        m_dataLine.reset();
    }
    m_changed.notify_all();
    if (m_writer.joinable())
        m_writer.join();
    // The data layers' line hangs up: what they read or write fails now.
    if (slave >= 0)
        ::close(slave);
    if (master >= 0)
        ::close(master);
}

void AtModemLine::writerLoop()
{
    for (;;) {
        int master;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            master = m_dataMaster;
            if (master < 0 || m_stop)
                return;
        }
        pollfd fd {master, POLLIN, 0};
        // The 50 ms limit bounds how long closeDataLine waits for this thread to notice that the
        // line is gone.
        if (::poll(&fd, 1, 50) > 0 && (fd.revents & POLLIN))
            sendDataWritten();
    }
}

void AtModemLine::sendDataWritten()
{
    // Both the writer thread and hangUp drain the terminal. Holding this mutex across read and
    // write keeps their blocks in the order in which they were written.
    std::lock_guard<std::mutex> sending(m_sendMutex);
    int master;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        master = m_dataMaster;
        // A modem back at its commands would take the data for commands.
        if (master < 0 || (m_phase != Phase::Connected && m_phase != Phase::HangingUp))
            return;
    }
    BYTE buffer[512];
    for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;) {
        DWORD sent = 0;
        m_port->write(buffer, static_cast<DWORD>(n), sent);
    }
}

bool AtModemLine::carry(const BYTE* data, DWORD size)
{
    int master;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        master = m_dataMaster;
    }
    for (DWORD done = 0; master >= 0 && done < size;) {
        const ssize_t n = ::write(master, data + done, size - done);
        if (n <= 0)
            break;
        done += static_cast<DWORD>(n);
    }
    // The watch is fed the whole block after it was passed on, so the data layers may also see the
    // words that end the call.
    if (!m_carried.feed(data, size))
        return true;
    carrierLost("NO CARRIER");
    return false;
}

void AtModemLine::carrierLost(const CString& text)
{
    // The lock is held across postState, which takes the base class's own mutex inside it. hangUp
    // nests callState in the same order, and reversing it anywhere could deadlock.
    std::lock_guard<std::mutex> lock(m_mutex);
    // A carrier that drops during a hang-up is not reported as lost; endCall will give the reason.
    if (m_phase != Phase::Connected)
        return;
    // Told before the data line is withheld: whoever finds no data line
    // finds the call's end already posted.
    postState(CallState::Disconnected, DisconnectReason::CarrierLost, text);
    m_phase = Phase::Lost;
}

// Runs on the reader thread and gives a result one of three meanings: the outcome of a call being
// set up, a ring, or the answer to a waiting command. A result that fits none of them is dropped.
void AtModemLine::handleLine(const CString& line)
{
    const ModemResult r = parseModemResponse(line);
    if (r == ModemResult::None)
        return;
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_phase == Phase::Calling) {
        if (r == ModemResult::Ring)
            return;
        if (r == ModemResult::Connect) {
            // Reported once the line end is taken (see the reader).
            m_phase = Phase::Connecting;
            m_connectText = line;
            DWORD status = 0;
            // The carrier signal is watched during the call if it was on at CONNECT. A port that
            // does not report it would otherwise seem to lose each call at once.
            m_carrierWatched = m_port->getCommModemStatus(status) && (status & MS_RLSD_ON);
            return;
        }
        // The call is over at the modem: a hang-up from now on sends its
        // commands, and waits for no answer to a dial that has ended.
        m_phase = Phase::Command;
        lock.unlock();
        DisconnectReason reason = DisconnectReason::Unknown;
        switch (r) {
        case ModemResult::NoCarrier: reason = DisconnectReason::NoCarrier; break;
        case ModemResult::NoAnswer: reason = DisconnectReason::NoAnswer; break;
        case ModemResult::Busy: reason = DisconnectReason::Busy; break;
        case ModemResult::NoDialtone: reason = DisconnectReason::NoDialtone; break;
        case ModemResult::Error: reason = DisconnectReason::Unavailable; break;
        default: break;
        }
        // A busy call thus gives three events: Busy, Disconnected with the reason Busy, and Idle.
        if (r == ModemResult::Busy)
            postState(CallState::Busy, DisconnectReason::Busy, line);
        endCall(reason, line);
        return;
    }
    if (r == ModemResult::Ring) {
        // Repeated RINGs give a single Offering, as m_offered stays set until endCall. A ring
        // during a command is skipped and not taken for its answer; the next one can still
        // announce the call.
        if (m_phase == Phase::Command && !m_offered && !m_awaitingResult) {
            m_offered = true;
            lock.unlock();
            postState(CallState::Offering, DisconnectReason::None, line);
        }
        return;
    }
    if (m_awaitingResult) {
        m_result = r;
        m_haveResult = true;
        lock.unlock();
        m_changed.notify_all();
    }
}

// Each turn reads the phase afresh and acts on it: it idles after a lost carrier, relays data
// while connected, and otherwise reads response lines. Reads return after a short time-out, so
// stop requests, phase changes and the dial deadline are noticed.
void AtModemLine::readerLoop()
{
    ModemResponseReader reader;
    for (;;) {
        Phase phase;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_stop)
                return;
            phase = m_phase;
            if (phase == Phase::Lost) {
                // The call is over; its hang-up reads the modem's answers.
                m_changed.wait_for(lock, std::chrono::milliseconds(100), [this] {
                    return m_stop || m_phase != Phase::Lost;
                });
                continue;
            }
            if (phase == Phase::Connected) {
                const bool watch = m_carrierWatched;
                lock.unlock();
                DWORD status = 0;
                if (watch && m_port->getCommModemStatus(status) && !(status & MS_RLSD_ON)) {
                    carrierLost(CString());
                    continue;
                }
                BYTE buffer[512];
                DWORD got = 0;
                if (m_port->read(buffer, sizeof buffer, got)) {
                    lock.lock();
                    // The phase may have changed while the read waited, so it is checked again
                    // before the bytes are treated as data.
                    const bool carried = m_phase == Phase::Connected;
                    lock.unlock();
                    if (got > 0 && carried) {
                        carry(buffer, got);
                    } else if (got > 0) {
                        // Hung up while the read ran: the modem's answer to
                        // the hang-up may be among the bytes.
                        CStringArray lines;
                        reader.feed(buffer, got, lines);
                        for (const CString& l : lines)
                            handleLine(l);
                    }
                    continue;
                }
                if (GetLastError() != DWORD(ERROR_BROKEN_PIPE))
                    continue;
                lock.lock();
                // The device went away under the call: as below.
                phase = Phase::Command;
            }
            if (phase == Phase::Calling && realMs() >= m_deadlineMs) {
                lock.unlock();
                // The leading CR breaks off the dialling, and ATH then hangs up. No command is
                // waiting, so the modem's answers are dropped.
                writeText("\rATH\r");
                endCall(DisconnectReason::NoAnswer, CString());
                continue;
            }
        }
        BYTE buffer[64];
        DWORD got = 0;
        // While a call is set up, one byte at a time: whatever follows CONNECT
        // belongs to the data layers.
        const DWORD want = phase == Phase::Calling ? 1 : sizeof buffer;
        if (!m_port->read(buffer, want, got)) {
            if (GetLastError() == DWORD(ERROR_BROKEN_PIPE)) {
                LineEvent e;
                e.kind = LineEvent::Kind::LineClosed;
                post(e);
                std::unique_lock<std::mutex> lock(m_mutex);
                // The port gives nothing more, so the thread sleeps until close asks it to stop
                // rather than repeat the failing read.
                m_changed.wait(lock, [this] { return m_stop; });
                return;
            }
            continue;
        }
        CStringArray lines;
        for (DWORD i = 0; i < got; ++i) {
            reader.feed(&buffer[i], 1, lines);
            for (const CString& l : lines)
                handleLine(l);
            lines.RemoveAll();
        }
        bool connecting = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            connecting = m_phase == Phase::Connecting;
        }
        if (connecting) {
            // CONNECT ends in CR LF: take the LF so the data layers start clean.
            if (got == 1 && buffer[0] == '\r') {
                BYTE lf = 0;
                DWORD n = 0;
                m_port->read(&lf, 1, n);
            }
            reader.reset();
            if (!openDataLine()) {
                writeText("\rATH\r");
                endCall(DisconnectReason::Unavailable, CString());
                continue;
            }
            CString text;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // A hangUp may have run while the terminal was being opened; marking the call
                // connected now would undo it.
                if (m_phase != Phase::Connecting)
                    continue; // hung up meanwhile
                m_phase = Phase::Connected;
                text = m_connectText;
            }
            // Queued after the phase is set, so that an owner woken by Connected gets the line
            // from dataLine().
            postState(CallState::Connected, DisconnectReason::None, text);
        }
    }
}

} // namespace platform
