#include "comm/physical/Modem.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "base/ResourceMgmt.h"
#include "comm/layer/LineEndHint.h"
#include "comm/physical/CallbackHandler.h"
#include "comm/physical/TapiHint.h"
#include "platform/Clock.h"
#include "platform/DebugOutput.h"
#include "platform/LastError.h"
#include "platform/Thread.h"

using platform::CallState;
using platform::DisconnectReason;
using platform::LineEvent;

namespace {

// Text ids: the texts of the codes start here, the state texts at 8001.
constexpr UINT kCodeTextBase = 8000;
constexpr UINT kErrorMessageText = 8014;
constexpr UINT kInfoMessageText = 8015;
constexpr UINT kDescriptionText = 8000 + Modem::kCodeModemDescription;

// Action texts of the line-error messages.
constexpr UINT kActionInitializing = 8033;
constexpr UINT kActionCheckingLine = 8034;
constexpr UINT kActionDropping = 8035;
constexpr UINT kActionWaitingIdle = 8036;
constexpr UINT kActionMakingCall = 8039;
constexpr UINT kActionWaitingCallState = 8044;
constexpr UINT kActionConnected = 8045;
constexpr UINT kActionOpen = 8051;

// The refusals of a number that names what is wrong in it.
constexpr UINT kUndiallableText = 30400;
constexpr UINT kUnsupportedTokensText = 30401;
// A hang-up the modem did not confirm.
constexpr UINT kHangUpUnconfirmedText = 30410;
// A modem that gave no answer to its init string.
constexpr UINT kInitUnansweredText = 30411;
// "%s (%lld s)": a call dialled or hung up, and how long it takes so far.
constexpr UINT kProgressText = 30766;
// Between the line's check and the dial only: the modem gave no answer to
// its init string, which is told in words of its own (no line result).
constexpr DWORD kResultInitUnanswered = 0x80000806;

// A wait for a call state looks at its deadline at least this often.
constexpr DWORD kPumpSliceMs = 50;

CString loadText(UINT id)
{
    CString text;
    ResourceMgmt::loadString(text, id);
    return text;
}

// "\";\", \"H\"": each character quoted, one that shows nothing by its code.
CString namedCharacters(const CString& characters)
{
    CString named;
    for (int i = 0; i < characters.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(characters[i]);
        if (!named.IsEmpty())
            named += ", ";
        if (c < 0x20 || c == 0x7F)
            named.AppendFormat("0x%02X", static_cast<unsigned>(c));
        else
            named.AppendFormat("\"%c\"", c);
    }
    return named;
}

void debug(const CString& text)
{
    platform::debugOutput(std::string_view(text.GetString(), static_cast<size_t>(text.GetLength())));
}

// A number insert may carry flags, a width and an integer conversion; any
// other specification falls back to the usual one.
bool isNumberSpec(const CString& spec)
{
    const int n = spec.GetLength();
    if (n == 0 || n > 8)
        return false;
    auto oneOf = [](char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; };
    int i = 0;
    while (i < n - 1 && oneOf(spec[i], "-#0 +"))
        ++i;
    // At most two digits of width: a message line, not a page.
    for (int digits = 0; i < n - 1 && digits < 2 && spec[i] >= '0' && spec[i] <= '9'; ++digits)
        ++i;
    return i == n - 1 && oneOf(spec[i], "diuxX");
}

} // namespace

CString Modem::formatLineMessage(const CString& pattern, DWORD number, const CString& second, const CString& third)
{
    CString out;
    const int n = pattern.GetLength();
    for (int i = 0; i < n;) {
        const char c = pattern[i];
        if (c != '%' || i + 1 >= n) {
            out.AppendChar(c);
            ++i;
            continue;
        }
        const char which = pattern[i + 1];
        if (which == '%') {
            out.AppendChar('%');
            i += 2;
            continue;
        }
        if (which < '1' || which > '3') {
            out.AppendChar(c);
            ++i;
            continue;
        }
        i += 2;
        CString spec;
        if (i < n && pattern[i] == '!') {
            const int end = pattern.Find('!', i + 1);
            if (end > i) {
                spec = pattern.Mid(i + 1, end - i - 1);
                i = end + 1;
            }
        }
        if (which == '1') {
            if (!isNumberSpec(spec))
                spec = "#08X";
            CString format = "%" + spec;
            out.AppendFormat(format.GetString(), static_cast<unsigned>(number));
        } else {
            out += which == '2' ? second : third;
        }
    }
    return out;
}

namespace {

DWORD codeForResult(DWORD result)
{
    if (result >= 0x80000008 && result <= 0x8000000B)
        return 417;
    if (result >= 0x80000701 && result <= 0x8000070B)
        return 249 + (result - 0x80000701);
    switch (result) {
    case 0x80000001: return 243;
    case 0x80000005: return 241;
    case 0x8000000C: return 242;
    case 0x8000000E:
    case 0x8000001E:
    case 0x8000002D: return 230;
    case 0x80000015: return 237;
    case 0x80000032: return 239;
    case 0x80000035: return 238;
    case 0x80000043: return 231;
    case 0x80000044: return 233;
    case 0x80000048: return 234;
    case 0x8000004B: return 235;
    case 0x80000052: return 236;
    case 0x80000056: return 232;
    case 0x80000801: return 416;
    case 0x80000802: return 415;
    case 0x80000803: return 418;
    case 0x80000804: return 244;
    case 0x80000805: return 248;
    default: return 240;
    }
}

// The line result for a failed call of the line.
DWORD resultForLineFailure(DWORD status)
{
    switch (status) {
    case DWORD(ERROR_ACCESS_DENIED): return Modem::kResultAllocated;
    case DWORD(ERROR_INVALID_PARAMETER): return Modem::kResultUnsupportedTokens; // the number failed the line's check
    case DWORD(ERROR_INVALID_FUNCTION): return Modem::kResultCallUnavailable;
    default: return Modem::kResultOperationFailed;
    }
}

DWORD codeForReason(DisconnectReason reason)
{
    switch (reason) {
    case DisconnectReason::Normal: return Modem::kCodeRemoteDisconnected;
    case DisconnectReason::Busy: return Modem::kCodeBusy;
    case DisconnectReason::NoAnswer: return Modem::kCodeNoAnswer;
    case DisconnectReason::NoDialtone: return Modem::kCodeNoDialtone;
    case DisconnectReason::Unavailable: return Modem::kCodeUnavailable;
    case DisconnectReason::Unknown: return Modem::kCodeReasonUnknown;
    case DisconnectReason::NoCarrier: return Modem::kCodeNoCarrier;
    case DisconnectReason::CarrierLost: return Modem::kCodeCarrierLost;
    default: return Modem::kCodeBadReason;
    }
}

// One end of the call under way, for its scope; the last one over sets the
// state signal for those waiting on it.
class EndingCall {
public:
    EndingCall(std::atomic<int>& count, platform::Event& signal) : m_count(count), m_signal(signal) { ++m_count; }
    ~EndingCall()
    {
        if (--m_count == 0)
            m_signal.set();
    }
    EndingCall(const EndingCall&) = delete;
    EndingCall& operator=(const EndingCall&) = delete;

private:
    std::atomic<int>& m_count;
    platform::Event& m_signal;
};

} // namespace

Modem::Modem(std::shared_ptr<ModemLineProvider> provider)
    : InterfaceBase(keys::modem::kCategory), m_provider(std::move(provider))
{
    // Read on the threads of the session and the window too.
    guardErrorState();
    if (!m_provider)
        m_provider = std::make_shared<SerialModemLineProvider>();
    CallbackHandler::getInstance()->addModem(this);
}

Modem::~Modem()
{
    // What was handed over (a hang-up at the end, say) is done first.
    stopOwnThread();
    hangUp(true);
    if (CallbackHandler* handler = CallbackHandler::peekInstance())
        handler->removeModem(this);
}

// Reports

void Modem::report(int kind, DWORD code, const CString& text, bool notifyObservers)
{
    const CString message = text.IsEmpty() ? loadText(kCodeTextBase + code) : text;
    if (kind == TapiHint::Error) {
        addError(code, SEVERITY_ERROR, nullptr);
        // The state change first, so that the state text keeps the error's words.
        if (m_state != Failed)
            setState(Failed, false);
        std::lock_guard<std::mutex> lock(m_textMutex);
        m_stateText = message;
        m_infoText.Empty();
    } else if (kind == TapiHint::StateChange) {
        std::lock_guard<std::mutex> lock(m_textMutex);
        m_stateText = message;
    } else if (kind == TapiHint::Information) {
        std::lock_guard<std::mutex> lock(m_textMutex);
        m_infoText = message;
    }
    if (notifyObservers) {
        const TapiHint hint(static_cast<int>(code), kind, message);
        notify(this, &hint);
    }
}

void Modem::refuse(DWORD code)
{
    const CString message = loadText(kCodeTextBase + code);
    addError(code, SEVERITY_ERROR, nullptr);
    {
        std::lock_guard<std::mutex> lock(m_textMutex);
        m_stateText = message;
        m_infoText.Empty();
    }
    const TapiHint hint(static_cast<int>(code), TapiHint::Error, message);
    notify(this, &hint);
}

std::uint64_t Modem::getMsInState() const
{
    const std::uint64_t since = m_stateSinceMs.load();
    const std::uint64_t now = platform::monotonicMs();
    return now > since ? now - since : 0;
}

void Modem::setState(int state, bool notifyObservers)
{
    if (m_state.load() != state)
        m_stateSinceMs = platform::monotonicMs();
    m_state = state;
    m_stateSignal.set();
    report(TapiHint::StateChange, static_cast<DWORD>(state), CString(), notifyObservers);
}

void Modem::informLineError(DWORD result, UINT actionTextId, bool notifyObservers)
{
    if (result == 0)
        return;
    const DWORD code = codeForResult(result);
    const bool info = code == kCodeTimedOutAgain;
    const CString message = formatLineMessage(loadText(info ? kInfoMessageText : kErrorMessageText), result,
                                              loadText(actionTextId), loadText(kCodeTextBase + code));
    debug(message + "\n");
    if (notifyObservers)
        report(info ? TapiHint::Information : TapiHint::Error, code, message, true);
}

CString Modem::getStateText() const
{
    const int state = m_state.load();
    std::lock_guard<std::mutex> lock(m_textMutex);
    return state == Ready || state == ShuttingDown || state == Disconnecting ? CString() : m_stateText;
}

CString Modem::getProgressText() const
{
    const int state = m_state.load();
    if (state != Calling && state != Disconnecting)
        return CString();
    CString text;
    const long long seconds = static_cast<long long>(getMsInState() / 1000);
    if (!ResourceMgmt::formatString(text, kProgressText, {loadText(kCodeTextBase + state), seconds}))
        text.Format("%s (%lld s)", loadText(kCodeTextBase + state).GetString(), seconds);
    return text;
}

CString Modem::getInfoText() const
{
    const int state = m_state.load();
    std::lock_guard<std::mutex> lock(m_textMutex);
    return state == Ready || state == ShuttingDown || state == Disconnecting ? CString() : m_infoText;
}

std::shared_ptr<platform::SerialPort> Modem::getPortHandle() const
{
    std::lock_guard<std::mutex> lock(m_textMutex);
    return m_port;
}

CString Modem::getDialString() const
{
    std::lock_guard<std::mutex> lock(m_textMutex);
    return m_dialString;
}

CString Modem::getCommandText() const
{
    std::lock_guard<std::mutex> lock(m_textMutex);
    return m_commandText;
}

CString Modem::getCallEndText() const
{
    std::lock_guard<std::mutex> lock(m_textMutex);
    return m_callEndText;
}

DWORD Modem::getCallEndCode() const
{
    std::lock_guard<std::mutex> lock(m_textMutex);
    return m_callEndCode;
}

void Modem::setCommandText(const CString& text)
{
    std::lock_guard<std::mutex> lock(m_textMutex);
    m_commandText = text;
}

void Modem::resetError()
{
    if (handOver([this] { resetError(); }))
        return;
    ErrorHandlerInterface::resetError();
    hangUp(false);
}

// The modem's own thread

void Modem::runOnOwnThread()
{
    if (m_thread.joinable())
        return;
    m_threadStop = false;
    m_thread = std::thread([this] { threadLoop(); });
}

bool Modem::handOver(std::function<void()> work)
{
    if (!m_thread.joinable() || std::this_thread::get_id() == m_thread.get_id())
        return false;
    {
        std::lock_guard<std::mutex> lock(m_workMutex);
        m_work.push_back(std::move(work));
    }
    m_workChanged.notify_all();
    return true;
}

bool Modem::isBusy() const
{
    std::lock_guard<std::mutex> lock(m_workMutex);
    return m_working || !m_work.empty();
}

bool Modem::isEndingCall() const
{
    return m_endingCalls.load() > 0 || m_state.load() == Disconnecting || isBusy();
}

bool Modem::waitUntilIdle(DWORD ms)
{
    std::unique_lock<std::mutex> lock(m_workMutex);
    return m_workChanged.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !m_working && m_work.empty(); });
}

void Modem::threadLoop()
{
    std::unique_lock<std::mutex> lock(m_workMutex);
    for (;;) {
        if (!m_work.empty()) {
            std::function<void()> work = std::move(m_work.front());
            m_work.pop_front();
            m_working = true;
            lock.unlock();
            work();
            lock.lock();
            m_working = false;
            m_stateSignal.set();
            m_workChanged.notify_all();
            continue;
        }
        if (m_threadStop)
            return;
        // The line's events, as soon as they come.
        const HEVENT signal = getLineEventSignal();
        lock.unlock();
        if (signal)
            WaitForSingleObject(signal, kPumpSliceMs);
        processLineEvents();
        lock.lock();
        if (!signal)
            m_workChanged.wait_for(lock, std::chrono::milliseconds(kPumpSliceMs),
                                   [this] { return !m_work.empty() || m_threadStop; });
    }
}

void Modem::stopOwnThread()
{
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_workMutex);
        m_threadStop = true;
    }
    m_workChanged.notify_all();
    m_thread.join();
}

// Observers

void Modem::attach(Observer* observer, InterThreadNotifyPost* poster)
{
    std::lock_guard<std::recursive_mutex> lock(m_observerMutex);
    AdvSubject::attach(observer, poster);
}

void Modem::attachFirst(Observer* observer, InterThreadNotifyPost* poster)
{
    std::lock_guard<std::recursive_mutex> lock(m_observerMutex);
    AdvSubject::attachFirst(observer, poster);
}

void Modem::detach(Observer* observer)
{
    std::lock_guard<std::recursive_mutex> lock(m_observerMutex);
    AdvSubject::detach(observer);
}

void Modem::notify(AdvSubject* source, const Hint* hint)
{
    std::lock_guard<std::recursive_mutex> lock(m_observerMutex);
    AdvSubject::notify(source, hint);
}

// Dialling

bool Modem::dial(int deviceId, const CString& dialString, const CString& displayName)
{
    if (handOver([=, this] { dialHere(deviceId, dialString, displayName); }))
        return true;
    return dialHere(deviceId, dialString, displayName);
}

void Modem::configureLines(const CString& initString, const CString& dialCommand, DWORD baudRate)
{
    if (handOver([=, this] { configureLines(initString, dialCommand, baudRate); }))
        return;
    m_provider->configure(initString, dialCommand, baudRate);
}

bool Modem::dialHere(int deviceId, const CString& dialString, const CString& displayName)
{
    if (m_state == Ready) {
        ErrorHandlerInterface::resetError();
        m_waitForIncomingCall = CAppRegistry(HKEY_CURRENT_USER, RegistryScope::Profile, CString(), false)
                                    .readNumber(keys::modem::kSection, keys::modem::kWaitForIncommingCall, 0) != 0;
        setState(Initializing);
        int count = 0;
        const DWORD result = m_provider->initialize(count);
        if (result != 0) {
            setState(Ready);
            informLineError(result, kActionInitializing, true);
            return false;
        }
        m_lineStockOpen = true;
        m_deviceCount = std::max(count, 0);
        setState(ReadyToCall);
    }
    if (m_state != ReadyToCall) {
        refuse(kCodeStateNotForDialing);
        return false;
    }
    if (deviceId < 0 || deviceId >= m_deviceCount) {
        refuse(kCodeNoSuchLine);
        return false;
    }
    if (dialString.IsEmpty()) {
        refuse(kCodeNoNumber);
        return false;
    }

    {
        std::lock_guard<std::mutex> lock(m_textMutex);
        m_callEndText.Empty();
        m_callEndCode = 0;
    }
    ModemLineCaps caps;
    const DWORD check = checkLine(deviceId, true, caps);
    if (check == kResultWaitAborted) {
        debug("Dial cancelled while the modem was asked.\n");
        return false;
    }
    if (check == kResultInitUnanswered) {
        tellInitUnanswered(deviceId);
        return false;
    }
    if (check != 0) {
        informLineError(check, kActionCheckingLine, true);
        return false;
    }
    setState(Calling);
    if (m_waitForIncomingCall)
        return true; // the meter calls; its call comes as an event

    if (dialInParts(caps, dialString) != 0) {
        debug(dialString + " <== dialCallInParts failed.\n");
        closeLine();
        setState(ReadyToCall);
        return false;
    }
    debug("dialCallInParts succeeded.\n");
    // The call's events are acted upon later, on the owner's next pump.
    std::lock_guard<std::mutex> lock(m_textMutex);
    m_displayName = displayName;
    m_dialString = dialString;
    return true;
}

DWORD Modem::checkLine(int deviceId, bool open, ModemLineCaps& caps)
{
    m_apiVersion = 0;
    if (!m_provider->getCaps(deviceId, caps) || !caps.present)
        return kResultNoLineInfo;
    if (!caps.voice)
        return kResultNoVoice;
    if (!caps.dataModem)
        return kResultNoDataModem;
    if (!caps.makeCall)
        return kResultNoMakeCall;
    if (!caps.addressMakeCall) {
        debug("This line is not available to place a call.\n");
        return kResultLineInUse;
    }
    if (open) {
        std::unique_ptr<platform::TelephonyLine> line = m_provider->createLine(deviceId);
        if (!line)
            return kResultLineError;
        {
            std::lock_guard<std::mutex> lock(m_openingMutex);
            m_opening = line.get();
        }
        const bool opened = line->open();
        const DWORD failure = opened ? 0 : GetLastError();
        {
            std::lock_guard<std::mutex> lock(m_openingMutex);
            m_opening = nullptr;
        }
        if (!opened) {
            // The user's hang-up ended the wait: nothing to tell.
            if (failure == DWORD(ERROR_OPERATION_ABORTED))
                return kResultWaitAborted;
            // A modem that answers nothing: the modem and its cable are to be checked.
            if (failure == DWORD(ERROR_TIMEOUT))
                return kResultInitUnanswered;
            const DWORD result = resultForLineFailure(failure);
            informLineError(result, kActionOpen, false);
            return result == kResultAllocated ? kResultLineAllocated : kResultLineError;
        }
        m_line = std::move(line);
        m_haveCall = false;
        m_callState = CallState::Idle;
    }
    m_apiVersion = kApiVersion;
    debug("Line is suitable and available for use.\n");
    return 0;
}

void Modem::tellInitUnanswered(int deviceId)
{
    CString text;
    if (!ResourceMgmt::formatString(text, kInitUnansweredText,
                                    {m_provider->getLineName(deviceId), m_provider->getInitString()}))
        text = loadText(kCodeTextBase + kCodeOperationFailed);
    debug(text + "\n");
    report(TapiHint::Error, kCodeOperationFailed, text, true);
}

namespace {

// What of a dial string the line cannot dial: characters no line dials,
// and tokens this line does not (they stop a dial string; "?" always does).
struct UndiallableParts {
    CString anyLine;
    CString thisLine;
};

UndiallableParts undiallablePartsOf(const ModemLineCaps& caps, const CString& dialString)
{
    CString stops;
    if (!(caps.devCapFlags & ModemLineCaps::kDialBilling))
        stops += "$";
    if (!(caps.devCapFlags & ModemLineCaps::kDialDialtone))
        stops += "Ww";
    if (!(caps.devCapFlags & ModemLineCaps::kDialQuiet))
        stops += "@";
    stops += "?";
    UndiallableParts parts;
    parts.anyLine = platform::undiallableCharacters(dialString);
    for (int i = 0; i < stops.GetLength(); ++i)
        if (dialString.Find(stops[i]) >= 0)
            parts.thisLine.AppendChar(stops[i]);
    return parts;
}

// The refusal that names them, as the user has to find them in the number.
CString undiallableText(const UndiallableParts& parts)
{
    CString text;
    const bool anyLine = !parts.anyLine.IsEmpty();
    if (!ResourceMgmt::formatString(text, anyLine ? kUndiallableText : kUnsupportedTokensText,
                                    {namedCharacters(anyLine ? parts.anyLine : parts.thisLine)}))
        text.Empty();
    return text;
}

} // namespace

CString Modem::refusalOfNumber(int deviceId, const CString& number) const
{
    if (number.IsEmpty())
        return loadText(kCodeTextBase + kCodeNoNumber);
    ModemLineCaps caps;
    if (!m_provider->getCaps(deviceId, caps) || !caps.present)
        return CString(); // the dial tells what the line is missing
    const UndiallableParts parts = undiallablePartsOf(caps, number);
    return parts.anyLine.IsEmpty() && parts.thisLine.IsEmpty() ? CString() : undiallableText(parts);
}

DWORD Modem::dialInParts(const ModemLineCaps& caps, const CString& dialString)
{
    const UndiallableParts parts = undiallablePartsOf(caps, dialString);
    const CString& undiallable = parts.anyLine;
    const CString& unsupported = parts.thisLine;
    if (!undiallable.IsEmpty() || (!unsupported.IsEmpty() && caps.canDialInParts)) {
        const CString text = undiallableText(parts);
        debug(text + "\n");
        report(TapiHint::Error, kCodeUnsupportedTokens, text, true);
        closeLine();
        return kResultUnsupportedTokens;
    }
    DWORD result = 0;
    if (!unsupported.IsEmpty()) {
        result = kResultNoPartialDialing;
    } else if (m_line->dial(dialString)) {
        m_haveCall = true;
    } else {
        result = resultForLineFailure(GetLastError());
    }
    if (result != 0) {
        informLineError(result, kActionMakingCall, true);
        closeLine();
    }
    return result;
}

void Modem::closeLine()
{
    if (!m_line)
        return;
    debug("Closing line.\n");
    m_line->close();
    m_line.reset();
    m_haveCall = false;
    m_apiVersion = 0;
    debug("Line closed.\n");
}

// Events of the line

HEVENT Modem::getLineEventSignal() const
{
    return m_line ? m_line->eventSignal() : nullptr;
}

int Modem::processLineEvents()
{
    int handled = 0;
    LineEvent event;
    // Acting on an event may close the line: look for it anew each time.
    while (m_line && m_line->nextEvent(event, 0)) {
        // At exit the handler may be gone before the last modem.
        if (CallbackHandler* handler = CallbackHandler::peekInstance())
            handler->dispatch(m_line.get(), event);
        else
            onLineEvent(m_line.get(), event);
        ++handled;
    }
    return handled;
}

bool Modem::onLineEvent(const platform::TelephonyLine* line, const LineEvent& event)
{
    if (!m_line || line != m_line.get())
        return false;
    if (event.kind == LineEvent::Kind::LineClosed) {
        m_callStateWaitEnded = true;
        endCallForError(kCodeCallShutDown);
        return true;
    }
    if (!m_haveCall) {
        // In answer mode the offered call becomes the modem's call.
        if (!(m_waitForIncomingCall && event.state == CallState::Offering))
            return false;
        m_haveCall = true;
    } else if (event.state == CallState::Offering && !m_waitForIncomingCall) {
        return false;
    }
    onCallState(event);
    return true;
}

void Modem::onCallState(const LineEvent& event)
{
    m_callState = event.state;
    switch (event.state) {
    case CallState::Idle:
        if (!m_inHangUp)
            endCallForError(kCodeLineIdle);
        break;
    case CallState::Offering: answerCall(); break;
    case CallState::Dialtone: report(TapiHint::Information, kCodeDialtone, CString(), true); break;
    case CallState::Dialing: report(TapiHint::Information, kCodeDialing, CString(), true); break;
    case CallState::Ringback: report(TapiHint::Information, kCodeRingback, CString(), true); break;
    case CallState::Proceeding: report(TapiHint::Information, kCodeProceeding, CString(), true); break;
    case CallState::Busy: endCallForError(kCodeLineBusy); break;
    case CallState::Connected: connectCall(); break;
    case CallState::Disconnected:
        // The end of a call being dropped, by the user or after its failure,
        // is no news: a busy line tells its end again while the busy call goes.
        if (m_inHangUp)
            break;
        endCallForError(codeForReason(event.reason));
        break;
    default: report(TapiHint::Information, kCodeUnhandledCallState, CString(), true); break;
    }
}

void Modem::endCallForError(DWORD code)
{
    // Ending from here on: told before the hang-up below has begun.
    const EndingCall ending(m_endingCalls, m_stateSignal);
    const bool callStood = m_state == Connected;
    // Before the state leaves Connected: a session given the call meanwhile
    // finds it ended, not a call without its port.
    if (callStood) {
        const CString ended = loadText(kCodeTextBase + code);
        std::lock_guard<std::mutex> lock(m_textMutex);
        m_callEndText = ended;
        m_callEndCode = code;
    }
    report(TapiHint::Error, code, CString(), true);
    // A call that stood ended without the user: its line's end, in the
    // error's words, for the session over it and the window.
    if (callStood) {
        const LineEndHint end(getStateText());
        notify(this, &end);
    }
    hangUpAfterError();
}

void Modem::answerCall()
{
    if (!m_line->answer()) {
        informLineError(resultForLineFailure(GetLastError()), kActionConnected, true);
        hangUpAfterError();
        return;
    }
    const DWORD result = waitForCallState(CallState::Connected);
    if (result != 0) {
        informLineError(result, kActionWaitingCallState, true);
        hangUpAfterError();
        return;
    }
    connectCall();
}

void Modem::connectCall()
{
    if (m_state == Connected) {
        m_connected = true;
        return;
    }
    std::shared_ptr<platform::SerialPort> port = m_line ? m_line->dataLine() : nullptr;
    // The carrier went before the CONNECT was acted upon: the line's next
    // events end the call, as the carrier lost, not as a failed connect.
    if (!port && m_line) {
        const CallState now = m_line->callState();
        if (now == CallState::Disconnected || now == CallState::Idle)
            return;
    }
    setState(Connected);
    if (!port) {
        informLineError(kResultOperationFailed, kActionConnected, true);
    } else if (!port->isOpen()) {
        debug("Communicate: File handle is not a comm handle.\n");
        port.reset();
    }
    if (!port) {
        hangUpAfterError();
        CString text;
        if (!ResourceMgmt::formatString(text, kCodeTextBase + kCodeConnectFailed, {m_displayName}))
            text.Empty();
        report(TapiHint::Error, kCodeConnectFailed, text, true);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_textMutex);
        m_port = port;
    }
    debug("Connected! Starting communication!\n");
    const CString device = m_line->name();
    CString text;
    if (!ResourceMgmt::formatString(text, kCodeTextBase + kCodeConnectedTo, {m_displayName, device}))
        text.Format("Connected to '%s', Handle '%#08X', Modem '%s'", m_displayName.GetString(), 0u,
                    device.GetString());
    report(TapiHint::Information, kCodeConnectedTo, text, true);
    m_connected = true;
}

DWORD Modem::waitForCallState(CallState state)
{
    m_callStateWaitEnded = false;
    const std::uint64_t deadline = platform::monotonicMs() + kWaitMs;
    for (;;) {
        if (!m_haveCall || !m_line || m_callStateWaitEnded)
            return kResultWaitAborted; // the call or the line went away
        if (m_callState == state)
            return 0;
        const std::uint64_t now = platform::monotonicMs();
        if (now >= deadline)
            return kResultTimedOut;
        WaitForSingleObject(m_line->eventSignal(), static_cast<DWORD>(std::min<std::uint64_t>(deadline - now, kPumpSliceMs)));
        if (CallbackHandler* handler = CallbackHandler::peekInstance())
            handler->pumpEvents();
        else
            processLineEvents();
    }
}

// Hanging up

void Modem::hangUpAfterError()
{
    if (!m_inHangUp)
        hangUp(false);
}

bool Modem::hangUp(bool closeTapi)
{
    {
        // A modem still asked for its init is not waited for.
        std::lock_guard<std::mutex> lock(m_openingMutex);
        if (m_opening && m_thread.joinable() && std::this_thread::get_id() != m_thread.get_id())
            m_opening->interrupt();
    }
    if (handOver([this, closeTapi] { hangUpHere(closeTapi); }))
        return true;
    return hangUpHere(closeTapi);
}

bool Modem::hangUpHere(bool closeTapi)
{
    // Ending while it runs, though an error it meets leaves the state Failed.
    const EndingCall ending(m_endingCalls, m_stateSignal);
    debug("hangUp\n");
    if (m_inHangUp)
        return true; // an error reported while the call is being dropped
    switch (m_state) {
    case Ready:
    case ShuttingDown:
    case Disconnecting: return true;
    case Initializing: return !closeTapi;
    default: break;
    }

    if (m_state == ReadyToCall) {
        closeLine();
    } else if (m_lineStockOpen) {
        // Calling as well: a call being dialled is dropped like a connected one.
        m_inHangUp = true;
        // Until this hang-up finds otherwise: one that went unconfirmed
        // before is no news of this call.
        m_hangUpConfirmed = true;
        setState(Disconnecting);
        debug("Stopping call in progress\n");
        {
            std::lock_guard<std::mutex> lock(m_textMutex);
            m_port.reset();
        }
        m_connected = false;
        if (m_haveCall && m_line) {
            debug("hangUp: Dropping call\n");
            if (m_line->callState() != CallState::Idle) {
                const bool dropped = m_line->hangUp();
                const DWORD failure = dropped ? 0 : GetLastError();
                // A modem that did not confirm: the line ends the call all
                // the same, and the user is told it was not confirmed.
                const bool unconfirmed = failure == DWORD(ERROR_TIMEOUT) || failure == DWORD(ERROR_GEN_FAILURE);
                const DWORD result = dropped || unconfirmed ? 0 : resultForLineFailure(failure);
                // A call the line no longer has needs no waiting for.
                if (result != kResultCallUnavailable && result != kResultInvalidCallState) {
                    informLineError(result, kActionDropping, true);
                    const DWORD waited = waitForCallState(CallState::Idle);
                    if (waited != 0) {
                        informLineError(waited, kActionWaitingIdle, true);
                    } else if (unconfirmed) {
                        m_hangUpConfirmed = false;
                        report(TapiHint::Information, kCodeCallDropped, loadText(kHangUpUnconfirmedText), true);
                    } else {
                        report(TapiHint::Information, kCodeCallDropped, CString(), true);
                    }
                }
            }
            m_haveCall = false;
            report(TapiHint::Information, kCodeCallDeallocated, CString(), true);
        }
        if (m_line) {
            debug("hangUp: ");
            closeLine();
        }
        {
            std::lock_guard<std::mutex> lock(m_textMutex);
            m_port.reset();
        }
        report(TapiHint::Information, kCodeModemDescription, loadText(kDescriptionText), true);
        m_inHangUp = false;
    }

    if (closeTapi) {
        debug("hangUp: Closing TAPI\n");
        setState(ShuttingDown);
        m_provider->shutdown();
        m_lineStockOpen = false;
        m_deviceCount = 0;
        setState(Ready);
        debug("hangUp: TAPI closed\n");
    } else {
        // Without a line stock there is nothing to call with.
        setState(m_lineStockOpen ? ReadyToCall : Ready);
    }
    setCommandText(CString());
    return true;
}

// Line names

CStringArray Modem::listLineNames(ModemLineProvider* provider)
{
    std::unique_ptr<ModemLineProvider> own;
    if (provider == nullptr) {
        own = std::make_unique<SerialModemLineProvider>();
        provider = own.get();
    }
    debug("Using TAPI 1.4 interface\n");
    CStringArray names;
    int count = 0;
    if (provider->initialize(count) != 0)
        return names;
    for (int id = 0; id < count; ++id) {
        platform::debugOutputFormat("hLine = %#X; DeviceId = %u; TAPI = %u.%u\n", 0u, static_cast<unsigned>(id),
                                    kApiVersion >> 16, kApiVersion & 0xFFFF);
        ModemLineCaps caps;
        if (!provider->getCaps(id, caps) || !caps.present) {
            names.Add("\xABLine Unavailable\xBB");
            continue;
        }
        const CString name = provider->getLineName(id);
        names.Add(name.IsEmpty() ? CString("\xABLine Name Is Empty\xBB") : name);
    }
    provider->shutdown();
    return names;
}
