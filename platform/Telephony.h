#pragma once
// Data calls over a telephone or GSM modem: a line that dials, reports the
// progress of the call as events and, once connected, hands over the call's
// serial line. Two kinds of line: a modem speaking the AT command set on a
// serial device, and a scripted line for tests.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/CString.h"
#include "platform/SerialPort.h"
#include "platform/Sync.h"
#include "platform/Types.h"

namespace platform {

enum class CallState { Idle, Offering, Dialtone, Dialing, Proceeding, Ringback, Busy, Connected, Disconnected };

// Why a call ended (with CallState::Disconnected): NoCarrier while it was
// dialled (the far end gave no carrier), CarrierLost once it was connected
// (the modem's NO CARRIER, or its carrier-detect line dropped).
enum class DisconnectReason { None, Normal, Busy, NoAnswer, NoDialtone, Unavailable, Unknown, NoCarrier, CarrierLost };

struct LineEvent {
    enum class Kind { CallState, LineClosed };
    Kind kind = Kind::CallState;
    CallState state = CallState::Idle;
    DisconnectReason reason = DisconnectReason::None;
    CString text; // the device's own words, when it gave some ("CONNECT 9600")
};

// One telephone line. Calls come from one thread (the one that owns the
// line); events are queued from any thread and taken by nextEvent.
class TelephonyLine {
public:
    TelephonyLine();
    virtual ~TelephonyLine();
    TelephonyLine(const TelephonyLine&) = delete;
    TelephonyLine& operator=(const TelephonyLine&) = delete;

    virtual CString name() const = 0;
    // Readies the device. False with the last error set.
    virtual bool open() = 0;
    // Starts a call and returns; its progress comes as events (Connected, or
    // Disconnected with a reason followed by Idle). False when no call was
    // started: ERROR_INVALID_FUNCTION (not open, or a call exists),
    // ERROR_INVALID_PARAMETER (no number).
    virtual bool dial(const CString& number) = 0;
    // Takes the call that an Offering event announced.
    virtual bool answer() = 0;
    // Ends the call: Disconnected (unless already reported) and Idle follow.
    virtual bool hangUp() = 0;
    // Ends any call and releases the device.
    virtual void close() = 0;
    // Ends a wait for the device's answer at once, from any thread: the
    // call that waited fails with ERROR_OPERATION_ABORTED.
    virtual void interrupt() {}
    // The open serial line of the connected call, shared with the caller;
    // null without a connected call.
    virtual std::shared_ptr<SerialPort> dataLine() const = 0;

    CallState callState() const;
    // Takes the oldest event, waiting up to timeoutMs for one.
    bool nextEvent(LineEvent& event, DWORD timeoutMs);
    // Set while events wait, to wait on beside other events.
    HEVENT eventSignal() const { return m_signal.handle(); }

protected:
    // Queues the event and takes its state as the call state.
    void post(const LineEvent& event);
    void postState(CallState state, DisconnectReason reason = DisconnectReason::None, const CString& text = CString());

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<LineEvent> m_events;
    CallState m_state = CallState::Idle;
    mutable Event m_signal{true, false};
};

// A line whose behaviour the test decides.
class ScriptedTelephonyLine : public TelephonyLine {
public:
    explicit ScriptedTelephonyLine(const CString& name = "Scripted line");

    CString name() const override { return m_name; }
    bool open() override;
    bool dial(const CString& number) override;
    bool answer() override;
    bool hangUp() override;
    void close() override;
    std::shared_ptr<SerialPort> dataLine() const override;

    // A status other than 0 makes open or dial fail with it.
    void setOpenResult(DWORD status) { m_openResult = status; }
    void setDialResult(DWORD status) { m_dialResult = status; }
    // The states a dial goes through, in order; by default dial tone,
    // dialing, proceeding, connected. A script that ends in Disconnected
    // gets the Idle that follows.
    void setDialScript(std::vector<LineEvent> events) { m_script = std::move(events); }
    // The line handed over when the call connects.
    void setDataLine(std::shared_ptr<SerialPort> line) { m_line = std::move(line); }

    // The far end answers the call being dialled (a script that ends before
    // Connected).
    void connectCall();
    // The far end or the network ends the call.
    void dropCall(DisconnectReason reason = DisconnectReason::Normal);
    // A call comes in.
    void offerCall();
    // The device goes away.
    void closeLine();

    const CStringArray& dialled() const { return m_dialled; }
    int hangUps() const { return m_hangUps; }

private:
    CString m_name;
    bool m_open = false;
    DWORD m_openResult = 0;
    DWORD m_dialResult = 0;
    std::vector<LineEvent> m_script;
    std::shared_ptr<SerialPort> m_line;
    CStringArray m_dialled;
    int m_hangUps = 0;
};

// The characters of a dial string that no line dials (a command separator,
// a hook or any other command letter), each once, in their order; empty
// for a string that can be dialled.
CString undiallableCharacters(const CString& number);

// A command a modem takes as the user's set-up: "AT" first (in either
// case), then printable characters only, kMaxModemCommand at most (no line
// end that would slip in a command of its own).
constexpr int kMaxModemCommand = 60;
bool isModemCommand(const CString& text);

// Final result codes of an AT modem, verbose or numeric.
enum class ModemResult { None, Ok, Connect, Ring, NoCarrier, Error, NoDialtone, Busy, NoAnswer };

// The result code a response line holds; None for echo, information text and
// anything else.
ModemResult parseModemResponse(const CString& line);

// Cuts the bytes a modem sends into response lines (CR or LF ends a line;
// empty lines are dropped). A line longer than kMaxLine is cut there.
class ModemResponseReader {
public:
    static constexpr int kMaxLine = 256;
    void feed(const BYTE* data, std::size_t size, CStringArray& lines);
    void reset() { m_line.Empty(); }

private:
    CString m_line;
};

// Looks in a call's bytes for the modem's NO CARRIER, its last words of a
// call: the words as a whole line, between line ends (or at the call's
// start), however the bytes come in pieces. The meter's own bytes are data,
// whatever they hold: an HDLC frame (flag, frame format and length, its
// addresses and control, the rest counted by its length) and a wrapper
// message (version 1, ports and length) are passed over whole, so that a
// text read from the meter never ends the call. A frame cut short by the
// carrier hides the words that follow it within its length: there the
// carrier-detect line, or the link's time-out, tells the loss.
class NoCarrierWatch {
public:
    // True once the words have come.
    bool feed(const BYTE* data, std::size_t size);
    void reset() { *this = NoCarrierWatch(); }

private:
    enum class State { Line, Flag, HdlcHeader, HdlcBody, HdlcEnd, WrapperHeader, WrapperBody };
    // After the octet that opens it (the flag, the wrapper version's zero):
    // an HDLC header up to its control octet, i.e. format (2), two
    // addresses of up to 4 octets each and control; the wrapper's version's
    // second octet, its two ports and its length (2 each).
    static constexpr std::size_t kHeaderMax = 11;
    static constexpr std::size_t kWrapperHeader = 7;
    static constexpr char kWords[] = "NO CARRIER";
    static constexpr int kWordsLength = sizeof kWords - 1;
    static constexpr BYTE kHdlcFlag = 0x7E;

    bool take(BYTE b);
    bool lineOctet(BYTE b);
    bool hdlcHeaderOctet(BYTE b);
    bool wrapperHeaderOctet(BYTE b);
    // What was taken for a header is none: its octets after the opening one
    // are read again.
    bool notAHeader();

    State m_state = State::Line;
    // The line so far, and whether it began at a line end (or the call's
    // start) and can still be the words.
    char m_line[kWordsLength] = {};
    int m_lineLength = 0;
    bool m_lineCounts = true;
    BYTE m_header[kHeaderMax] = {};
    std::size_t m_headerLength = 0;
    int m_addresses = 0;
    std::size_t m_inAddress = 0;
    std::size_t m_left = 0;
};

struct AtModemOptions {
    // Echo off, verbose results, carrier detect follows the carrier, DTR off
    // hangs up.
    CString initString = "AT&FE0V1&C1&D2";
    // Followed by the number ("ATD" and "T0123" dial 0123 with tones).
    CString dialCommand = "ATD";
    DWORD baudRate = 9600;
    DWORD commandTimeoutMs = 3000;
    DWORD connectTimeoutMs = 60000;
    // Silence around "+++" that the modem needs to leave the data state.
    DWORD guardTimeMs = 1100;
    DWORD dtrDropMs = 500;
};

// A modem on a serial port, driven with AT commands. Once connected, the
// line's reader carries the call's bytes between the port and the data
// line it hands over (a pseudo-terminal of its own), so that it hears the
// modem's NO CARRIER and watches the carrier-detect line whether the data
// layers read or not.
class AtModemLine : public TelephonyLine {
public:
    explicit AtModemLine(const CString& portName, const AtModemOptions& options = AtModemOptions());
    ~AtModemLine() override;

    CString name() const override { return m_portName; }
    // Opens the port and sends the init string: ERROR_TIMEOUT when the modem
    // does not answer, ERROR_GEN_FAILURE when it answers ERROR, the port's
    // errors when it cannot be opened.
    bool open() override;
    bool dial(const CString& number) override;
    bool answer() override;
    // Drops DTR where the port has the line; otherwise (or as well) leaves the
    // data state with "+++" and sends ATH. The call ends either way; false
    // when the modem did not confirm it with OK to ATH (ERROR_TIMEOUT: it
    // answered nothing), after DTR was dropped where the port has it.
    bool hangUp() override;
    void close() override;
    void interrupt() override;
    std::shared_ptr<SerialPort> dataLine() const override;

protected:
    // DTR low for the options' drop time, then high again: a modem that
    // follows DTR (&D2) hangs up. False where the port has no DTR.
    virtual bool pulseDtr();

private:
    enum class Phase { Command, Calling, Connecting, Connected, Lost, HangingUp };

    bool configurePort();
    void readerLoop();
    // The call's bytes from the port to the data line; false once the
    // carrier is lost.
    bool carry(const BYTE* data, DWORD size);
    void writerLoop();
    // What the data layers have written, to the port.
    void sendDataWritten();
    bool openDataLine();
    void closeDataLine();
    void carrierLost(const CString& text);
    void handleLine(const CString& line);
    bool command(const CString& text, DWORD timeoutMs, ModemResult& result);
    bool writeText(const CString& text);
    void endCall(DisconnectReason reason, const CString& text);

    CString m_portName;
    AtModemOptions m_options;
    std::shared_ptr<SerialPort> m_port;

    std::thread m_reader;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stop = false;
    Phase m_phase = Phase::Command;
    bool m_offered = false;
    bool m_carrierWatched = false;
    CString m_connectText;
    std::uint64_t m_deadlineMs = 0;
    bool m_awaitingResult = false;
    bool m_haveResult = false;
    bool m_interrupted = false;
    ModemResult m_result = ModemResult::None;

    // The call's data line: the pseudo-terminal's far end, its device held
    // open, and the line handed over; the thread that carries what the data
    // layers write to the port.
    int m_dataMaster = -1;
    int m_dataSlave = -1;
    std::shared_ptr<SerialPort> m_dataLine;
    std::thread m_writer;
    std::mutex m_sendMutex;
    NoCarrierWatch m_carried;
};

} // namespace platform
