#pragma once
// A data call to a meter over a telephone or GSM modem. The modem dials (or,
// in answer mode, waits for the meter to call), and once the call is
// connected offers the call's serial line, which the session hands to the
// serial interface as an external port. Every state change, information and
// error goes to the observers as a TapiHint; errors are also kept in the
// error state (category "ModemCat") and move the modem to the error state.
//
// The line's events are queued by the line and acted upon on the owner's
// thread: the owner calls processLineEvents (or the call handler's
// pumpEvents) when the line's event signal is set; the modem's own waits do
// the same. The program's modem works on a thread of its own instead
// (runOnOwnThread): the modem's commands and waits never hold up the
// caller, and the state and texts that callers read are guarded.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "comm/layer/InterfaceBase.h"
#include "comm/physical/ModemLineProvider.h"
#include "platform/CString.h"
#include "platform/SerialPort.h"
#include "platform/Sync.h"
#include "platform/Telephony.h"
#include "platform/Types.h"

class Modem : public InterfaceBase {
public:
    enum State : int {
        Ready = 1,        // no line stock taken
        ShuttingDown = 2,
        Initializing = 3,
        ReadyToCall = 4,  // lines known, none in use
        Calling = 5,
        Connected = 6,
        Disconnecting = 7,
        Failed = 8,
    };

    // Codes of "ModemCat"; code n has the text 8000 + n.
    enum Code : DWORD {
        kCodeMonitorPrivilege = 201,
        kCodeLineBusy = 204,
        kCodeLineIdle = 205,
        kCodeRemoteDisconnected = 207,
        kCodeReasonUnknown = 208,
        kCodeBusy = 212,
        kCodeNoAnswer = 213,
        kCodeUnavailable = 218,
        kCodeNoDialtone = 219,
        kCodeBadReason = 220,
        // While dialled, and once connected.
        kCodeNoCarrier = 227,
        kCodeCarrierLost = 228,
        kCodeCallShutDown = 221,
        kCodeConnectFailed = 229,
        kCodeOperationFailed = 234,
        kCodeUnknownLineError = 240,
        kCodeNoIdleLine = 241,
        kCodeNoPartialDialing = 244,
        kCodeStateNotForDialing = 245,
        kCodeNoSuchLine = 246,
        kCodeNoNumber = 247,
        kCodeUnsupportedTokens = 248,
        kCodeLineNotUsable = 249,
        kCodeLineAllocated = 253,
        kCodeDialtone = 401,
        kCodeDialing = 402,
        kCodeProceeding = 403,
        kCodeRingback = 404,
        kCodeUnhandledCallState = 405,
        kCodeModemDescription = 411,
        kCodeConnectedTo = 412,
        kCodeCallDropped = 413,
        kCodeCallDeallocated = 414,
        kCodeTimedOut = 415,
        kCodeWaitAborted = 416,
        kCodeTimedOutAgain = 418,
    };

    // Line results, in the numbering the codes are mapped from.
    static constexpr DWORD kResultAllocated = 0x80000001;
    static constexpr DWORD kResultCallUnavailable = 0x80000005;
    static constexpr DWORD kResultInvalidCallState = 0x8000001C;
    static constexpr DWORD kResultOperationFailed = 0x80000048;
    static constexpr DWORD kResultLineError = 0x80000701;
    static constexpr DWORD kResultNoVoice = 0x80000702;
    static constexpr DWORD kResultNoDataModem = 0x80000703;
    static constexpr DWORD kResultNoMakeCall = 0x80000704;
    static constexpr DWORD kResultLineAllocated = 0x80000705;
    static constexpr DWORD kResultLineInUse = 0x80000706;
    static constexpr DWORD kResultNoLineInfo = 0x80000709;
    static constexpr DWORD kResultWaitAborted = 0x80000801;
    static constexpr DWORD kResultTimedOut = 0x80000802;
    static constexpr DWORD kResultTimedOutAgain = 0x80000803;
    static constexpr DWORD kResultNoPartialDialing = 0x80000804;
    static constexpr DWORD kResultUnsupportedTokens = 0x80000805;

    // How long a wait for a call state may take.
    static constexpr std::uint64_t kWaitMs = 60000;
    // The version reported for an open line.
    static constexpr DWORD kApiVersion = 0x00020002;

    // Without a provider the modems on this machine's serial ports.
    explicit Modem(std::shared_ptr<ModemLineProvider> provider = nullptr);
    // Hangs up and closes the line stock.
    ~Modem() override;

    // The dialog passes "T" and the number as dial string and the number as
    // display name. True once the call is placed (or, in answer mode, the
    // line waits for a call); the call then proceeds through the line's
    // events.
    bool dial(int deviceId, const CString& dialString, const CString& displayName);
    // What the modem would refuse of the number before it dials it on the
    // line: the words it would tell (no number, characters no line dials,
    // tokens this line cannot dial); empty when it would dial it. Any
    // thread, and nothing goes to the modem.
    CString refusalOfNumber(int deviceId, const CString& number) const;
    // Ends the call and closes the line; with closeTapi also the line stock.
    bool hangUp(bool closeTapi);
    // The user's set-up of the modem (init string, dial command, port
    // rate) for the next calls; handed over like a dial, so a dial asked
    // after it uses it.
    void configureLines(const CString& initString, const CString& dialCommand, DWORD baudRate);

    bool isConnected() const { return m_state.load() == Connected; }
    int getState() const { return m_state.load(); }
    // How long the modem is in its state now; any thread.
    std::uint64_t getMsInState() const;
    // While a call is dialled or hung up: its state's own text ("calling",
    // "disconnecting") with the seconds it has taken so far; empty in any
    // other state.
    CString getProgressText() const;
    bool isAnswerMode() const { return m_waitForIncomingCall.load(); }
    // The connected call's serial line, null otherwise.
    std::shared_ptr<platform::SerialPort> getPortHandle() const;
    CString getDialString() const;
    // Empty while ready, shutting down or disconnecting.
    CString getStateText() const;
    CString getInfoText() const;
    CString getCommandText() const;
    void setCommandText(const CString& text);
    // False after a hang-up that the modem did not confirm (it answered
    // nothing to ATH, say): the call may stand still.
    bool isHangUpConfirmed() const { return m_hangUpConfirmed.load(); }
    // The words of the error that ended the last call without the user (its
    // carrier lost, say), and its code; empty (0) again once a new call is
    // dialled. Known before the modem leaves Connected for that end.
    CString getCallEndText() const;
    DWORD getCallEndCode() const;

    // From now on dial, hangUp and resetError asked on another thread are
    // handed to the modem's own thread and return at once (dial and hangUp
    // true: handed over); the line's events are acted upon there, and the
    // observers are told there. Work handed over before the modem goes is
    // done first.
    void runOnOwnThread();
    bool runsOnOwnThread() const { return m_thread.joinable(); }
    // Work handed over and not done yet.
    bool isBusy() const;
    // Waits up to ms for the work handed over; false when it is not done.
    bool waitUntilIdle(DWORD ms);
    // From the moment the call is to end (a hang-up asked, or an error that
    // ends it) until it is hung up; any thread.
    bool isEndingCall() const;
    // Set at each change of the state and when work handed over is done: to
    // wait on with the window's loop until the modem is as wanted.
    HEVENT getStateSignal() const { return m_stateSignal.handle(); }

    // Observers come and go from any thread while the modem's thread tells
    // them.
    using AdvSubject::attach;
    using AdvSubject::attachFirst;
    void attach(Observer* observer, InterThreadNotifyPost* poster = nullptr) override;
    void attachFirst(Observer* observer, InterThreadNotifyPost* poster = nullptr) override;
    void detach(Observer* observer) override;
    void notify(AdvSubject* source, const Hint* hint) override;
    int getDeviceCount() const { return m_deviceCount; }
    DWORD getApiVersion() const { return m_apiVersion; }

    // The names of the lines, indexed by the device id that dial expects.
    static CStringArray listLineNames(ModemLineProvider* provider = nullptr);

    // A line-error message: %1 is the number (with an optional printf
    // conversion between '!'), %2 and %3 the texts; the pattern may come from
    // a language library.
    static CString formatLineMessage(const CString& pattern, DWORD number, const CString& second,
                                     const CString& third);

    // Clears the error and hangs up, keeping the line stock.
    void resetError() override;

    // Acts on the events the line has queued; returns how many.
    int processLineEvents();
    // Set while the line has events queued; null without a line.
    HEVENT getLineEventSignal() const;
    // True when the event belongs to this modem's line and call (and was
    // acted upon).
    bool onLineEvent(const platform::TelephonyLine* line, const platform::LineEvent& event);

private:
    // What the modem does, on the thread it runs on.
    bool dialHere(int deviceId, const CString& dialString, const CString& displayName);
    bool hangUpHere(bool closeTapi);
    // True when the work went to the modem's own thread.
    bool handOver(std::function<void()> work);
    void threadLoop();
    void stopOwnThread();

    void report(int kind, DWORD code, const CString& text, bool notify);
    // An error that leaves the state as it is (a request refused).
    void refuse(DWORD code);
    void setState(int state, bool notify = true);
    void informLineError(DWORD result, UINT actionTextId, bool notify);

    DWORD checkLine(int deviceId, bool open, ModemLineCaps& caps);
    // The modem answered nothing to its init string: told as that, with
    // the code of an operation that failed.
    void tellInitUnanswered(int deviceId);
    DWORD dialInParts(const ModemLineCaps& caps, const CString& dialString);
    void closeLine();
    DWORD waitForCallState(platform::CallState state);
    void onCallState(const platform::LineEvent& event);
    void answerCall();
    void connectCall();
    // An error of the call: hang up unless a hang-up runs already.
    void hangUpAfterError();
    // The call ends for the error: told, as the line's end too when the
    // call stood, and hung up.
    void endCallForError(DWORD code);

    std::shared_ptr<ModemLineProvider> m_provider;
    // The line being opened (its init waits for the modem), for a hang-up
    // asked meanwhile to end that wait.
    std::mutex m_openingMutex;
    platform::TelephonyLine* m_opening = nullptr;
    std::atomic<int> m_state{Ready};
    // When the state began (platform::monotonicMs).
    std::atomic<std::uint64_t> m_stateSinceMs{0};
    bool m_lineStockOpen = false;
    int m_deviceCount = 0;
    DWORD m_apiVersion = 0;
    std::unique_ptr<platform::TelephonyLine> m_line;
    bool m_haveCall = false;
    std::shared_ptr<platform::SerialPort> m_port;
    platform::CallState m_callState = platform::CallState::Idle;
    std::atomic<bool> m_waitForIncomingCall{false};
    bool m_connected = false;
    bool m_callStateWaitEnded = false;
    bool m_inHangUp = false;
    CString m_dialString;
    CString m_displayName;
    CString m_stateText;
    CString m_infoText;
    CString m_commandText;
    CString m_callEndText;
    DWORD m_callEndCode = 0;
    // Guards the texts and the port that other threads read.
    mutable std::mutex m_textMutex;
    std::recursive_mutex m_observerMutex;

    std::thread m_thread;
    mutable std::mutex m_workMutex;
    std::condition_variable m_workChanged;
    std::deque<std::function<void()>> m_work;
    bool m_working = false;
    // The ends of the call under way; they nest (the line may tell its end
    // again while the call is hung up).
    std::atomic<int> m_endingCalls{0};
    std::atomic<bool> m_hangUpConfirmed{true};
    mutable platform::Event m_stateSignal;
    bool m_threadStop = false;
};
