#include "comm/link/hdlc/HDLCMgmt.h"

#include "base/AdvObserver.h"
#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "base/Trace.h"
#include "comm/link/hdlc/HDLC_StateMachine.h"

namespace k = keys::hdlc;

namespace {

constexpr const char* kClientSubKey = "Client";
constexpr const char* kServerSubKey = "Server";

} // namespace

HDLCMgmt::HDLCMgmt(bool server, bool registryBacked)
    : BaseManagement(k::kCategory), m_server(server), m_subKey(server ? kServerSubKey : kClientSubKey),
      m_registryBacked(registryBacked)
{
    if (m_registryBacked)
        loadFromRegistry();
    else
        m_reloadOptionsBeforeOpening = false;
}

HDLCMgmt::~HDLCMgmt() = default;

CString HDLCMgmt::getSectionName() const { return CString(k::kSection) + "\\" + m_subKey; }

void HDLCMgmt::loadFromRegistry()
{
    if (!m_registryBacked)
        return;
    CAppRegistry registry;
    const CString key = getSectionName();
    auto number = [&](const char* name, DWORD defaultValue) { return registry.readNumber(key, name, defaultValue); };
    auto flag = [&](const char* name, DWORD defaultValue) { return number(name, defaultValue) == 1; };
    // Loaded values are not masked: what the registry holds is used as it is.
    m_ackAfterRecive = flag(k::kAckAfterRecive, 0);
    m_destLowerMACAddress = static_cast<WORD>(number(k::kDestLowerMACAddress, 1));
    m_destUpperMACAddress = static_cast<WORD>(number(k::kDestUpperMACAddress, 1));
    m_initialTimeout = number(k::kInitialTimeout, 120000);
    m_interCharTimeout = number(k::kInterCharTimeout, 25);
    m_interCharTimeoutExternal = number(k::kInterCharTimeoutExternal, 150);
    m_keepAlive = number(k::kKeepAlive, 15000);
    m_maxFrameSize = static_cast<WORD>(number(k::kMaxFrameSize, 128));
    m_retry = static_cast<BYTE>(number(k::kRetry, 5));
    m_openingRetry = static_cast<BYTE>(number(k::kOpeningRetry, 5));
    m_busyConditionRetryCounter = number(k::kBusyConditionRetryCounter, 20);
    m_lowerMACUsed = flag(k::kLowerMACUsed, 0);
    m_receiveTimeout = number(k::kReceiveTimeout, 1500);
    m_gsmReceiveTimeout = number(k::kGSMReceiveTimeout, 4000);
    m_sendTimeout = number(k::kSendTimeout, 1500);
    m_srcLowerMACAddress = static_cast<WORD>(number(k::kSrcLowerMACAddress, 1));
    m_srcUpperMACAddress = static_cast<WORD>(number(k::kSrcUpperMACAddress, 16));
    m_file = registry.readString(key, k::kTraceFile, CString());
    m_trace = flag(k::kTraceOn, 0);
    m_flush = flag(k::kTraceFlush, 0);
    m_traceLevel = number(k::kTraceLevel, 2);
    m_edition = number(k::kEdition, 0);
    m_schlumberger = flag(k::kSchlumberger, 0);
    m_reloadOptionsBeforeOpening = flag(k::kReloadOptionsBeforeOpening, 1);
    m_interCharBasedReceiving = flag(k::kInterCharBasedReceiving, 0);
    m_responseTime = number(k::kResponseTime, 25);
    m_useNetworkDelays = flag(k::kUseNetworkDelays, 0);
}

void HDLCMgmt::saveToRegistry()
{
    if (!m_registryBacked)
        return;
    CAppRegistry registry;
    const CString key = getSectionName();
    auto number = [&](const char* name, DWORD value) { registry.writeNumber(key, name, value); };
    auto flag = [&](const char* name, bool on) { number(name, on ? 1 : 0); };
    flag(k::kAckAfterRecive, m_ackAfterRecive);
    number(k::kDestLowerMACAddress, m_destLowerMACAddress);
    number(k::kDestUpperMACAddress, m_destUpperMACAddress);
    number(k::kSrcLowerMACAddress, m_srcLowerMACAddress);
    number(k::kSrcUpperMACAddress, m_srcUpperMACAddress);
    number(k::kInitialTimeout, m_initialTimeout);
    number(k::kInterCharTimeout, m_interCharTimeout);
    number(k::kInterCharTimeoutExternal, m_interCharTimeoutExternal);
    number(k::kKeepAlive, m_keepAlive);
    flag(k::kLowerMACUsed, m_lowerMACUsed);
    number(k::kMaxFrameSize, m_maxFrameSize);
    number(k::kRetry, m_retry);
    number(k::kOpeningRetry, m_openingRetry);
    number(k::kBusyConditionRetryCounter, m_busyConditionRetryCounter);
    number(k::kReceiveTimeout, m_receiveTimeout);
    number(k::kGSMReceiveTimeout, m_gsmReceiveTimeout);
    number(k::kSendTimeout, m_sendTimeout);
    flag(k::kTraceOn, m_trace);
    flag(k::kTraceFlush, m_flush);
    registry.writeString(key, k::kTraceFile, m_file);
    number(k::kTraceLevel, m_traceLevel);
    number(k::kEdition, m_edition);
    flag(k::kSchlumberger, m_schlumberger);
    flag(k::kReloadOptionsBeforeOpening, m_reloadOptionsBeforeOpening);
    flag(k::kInterCharBasedReceiving, m_interCharBasedReceiving);
    number(k::kResponseTime, m_responseTime);
    flag(k::kUseNetworkDelays, m_useNetworkDelays);
}

CString HDLCMgmt::exportAsRegistryText(const CString& filter, bool registryForm)
{
    const CString section = k::kSection;
    CString lines;
    auto number = [&](const char* name, DWORD value) {
        lines += formatIntOption(name, static_cast<int>(value), filter, registryForm, section);
    };
    auto flag = [&](const char* name, bool on) { lines += formatBoolOption(name, on, filter, registryForm, section); };
    number(k::kAckAfterRecive, m_ackAfterRecive ? 1 : 0);
    number(k::kDestLowerMACAddress, m_destLowerMACAddress);
    number(k::kDestUpperMACAddress, m_destUpperMACAddress);
    number(k::kSrcLowerMACAddress, m_srcLowerMACAddress);
    number(k::kSrcUpperMACAddress, m_srcUpperMACAddress);
    number(k::kInitialTimeout, m_initialTimeout);
    number(k::kKeepAlive, m_keepAlive);
    number(k::kLowerMACUsed, m_lowerMACUsed ? 1 : 0);
    number(k::kMaxFrameSize, m_maxFrameSize);
    number(k::kRetry, m_retry);
    number(k::kOpeningRetry, m_openingRetry);
    number(k::kBusyConditionRetryCounter, m_busyConditionRetryCounter);
    number(k::kReceiveTimeout, m_receiveTimeout);
    number(k::kGSMReceiveTimeout, m_gsmReceiveTimeout);
    number(k::kSendTimeout, m_sendTimeout);
    if (m_exportTraceOptions) {
        flag(k::kTraceOn, m_trace);
        flag(k::kTraceFlush, m_flush);
        lines += formatStringOption(k::kTraceFile, m_file, filter, registryForm, section);
        number(k::kTraceLevel, m_traceLevel);
    }
    number(k::kEdition, m_edition);
    flag(k::kSchlumberger, m_schlumberger);
    flag(k::kReloadOptionsBeforeOpening, m_reloadOptionsBeforeOpening);
    flag(k::kInterCharBasedReceiving, m_interCharBasedReceiving);
    number(k::kInterCharTimeout, m_interCharTimeout);
    number(k::kInterCharTimeoutExternal, m_interCharTimeoutExternal);
    flag(k::kUseNetworkDelays, m_useNetworkDelays);
    number(k::kResponseTime, m_responseTime);
    return withHeader(lines, registryForm, getSectionName());
}

bool HDLCMgmt::setOption(const CString& name, const CString& value)
{
    struct FlagOption {
        const char* name;
        bool HDLCMgmt::*member;
    };
    static const FlagOption flags[] = {
        {k::kAckAfterRecive, &HDLCMgmt::m_ackAfterRecive},
        {k::kLowerMACUsed, &HDLCMgmt::m_lowerMACUsed},
        {k::kTraceFlush, &HDLCMgmt::m_flush},
        {k::kSchlumberger, &HDLCMgmt::m_schlumberger},
        {k::kReloadOptionsBeforeOpening, &HDLCMgmt::m_reloadOptionsBeforeOpening},
        {k::kInterCharBasedReceiving, &HDLCMgmt::m_interCharBasedReceiving},
        {k::kUseNetworkDelays, &HDLCMgmt::m_useNetworkDelays},
    };
    struct NumberOption {
        const char* name;
        DWORD HDLCMgmt::*member;
    };
    static const NumberOption numbers[] = {
        {k::kInitialTimeout, &HDLCMgmt::m_initialTimeout},
        {k::kInterCharTimeout, &HDLCMgmt::m_interCharTimeout},
        {k::kInterCharTimeoutExternal, &HDLCMgmt::m_interCharTimeoutExternal},
        {k::kKeepAlive, &HDLCMgmt::m_keepAlive},
        {k::kBusyConditionRetryCounter, &HDLCMgmt::m_busyConditionRetryCounter},
        {k::kReceiveTimeout, &HDLCMgmt::m_receiveTimeout},
        {k::kGSMReceiveTimeout, &HDLCMgmt::m_gsmReceiveTimeout},
        {k::kSendTimeout, &HDLCMgmt::m_sendTimeout},
        {k::kEdition, &HDLCMgmt::m_edition},
        {k::kResponseTime, &HDLCMgmt::m_responseTime},
    };
    struct AddressOption {
        const char* name;
        WORD HDLCMgmt::*member;
    };
    static const AddressOption addresses[] = {
        {k::kDestLowerMACAddress, &HDLCMgmt::m_destLowerMACAddress},
        {k::kDestUpperMACAddress, &HDLCMgmt::m_destUpperMACAddress},
        {k::kSrcLowerMACAddress, &HDLCMgmt::m_srcLowerMACAddress},
        {k::kSrcUpperMACAddress, &HDLCMgmt::m_srcUpperMACAddress},
    };

    for (const auto& option : flags) {
        if (name == option.name) {
            this->*option.member = value == "1";
            return true;
        }
    }
    for (const auto& option : numbers) {
        if (name == option.name) {
            this->*option.member = static_cast<DWORD>(stringToLong(value));
            return true;
        }
    }
    for (const auto& option : addresses) {
        if (name == option.name) {
            this->*option.member = static_cast<WORD>(stringToUInt16(value)) & kAddressMask;
            return true;
        }
    }
    if (name == k::kMaxFrameSize) {
        m_maxFrameSize = static_cast<WORD>(stringToUInt16(value));
    } else if (name == k::kRetry) {
        m_retry = static_cast<BYTE>(stringToUInt8(value));
    } else if (name == k::kOpeningRetry) {
        m_openingRetry = static_cast<BYTE>(stringToUInt8(value));
    } else if (name == k::kTraceOn) {
        setTrace(value == "1");
    } else if (name == k::kTraceLevel) {
        setTraceLevel(static_cast<DWORD>(stringToLong(value)));
    } else if (name == k::kTraceFile) {
        return Trace::resolveImportedPath(value, m_file);
    } else {
        return false;
    }
    return true;
}

void HDLCMgmt::copyFrom(const HDLCMgmt& other)
{
    m_ackAfterRecive = other.m_ackAfterRecive;
    setDestLowerMACAddress(other.m_destLowerMACAddress);
    setDestUpperMACAddress(other.m_destUpperMACAddress);
    setSrcUpperMACAddress(other.m_srcUpperMACAddress);
    m_initialTimeout = other.m_initialTimeout;
    m_interCharTimeout = other.m_interCharTimeout;
    m_interCharTimeoutExternal = other.m_interCharTimeoutExternal;
    m_keepAlive = other.m_keepAlive;
    m_lowerMACUsed = other.m_lowerMACUsed;
    m_maxFrameSize = other.m_maxFrameSize;
    m_retry = other.m_retry;
    m_openingRetry = other.m_openingRetry;
    m_busyConditionRetryCounter = other.m_busyConditionRetryCounter;
    m_receiveTimeout = other.m_receiveTimeout;
    m_gsmReceiveTimeout = other.m_gsmReceiveTimeout;
    m_sendTimeout = other.m_sendTimeout;
    m_flush = other.m_flush;
    m_file = other.m_file;
    m_edition = other.m_edition;
    m_schlumberger = other.m_schlumberger;
    m_reloadOptionsBeforeOpening = other.m_reloadOptionsBeforeOpening;
    m_interCharBasedReceiving = other.m_interCharBasedReceiving;
    m_useNetworkDelays = other.m_useNetworkDelays;
    m_responseTime = other.m_responseTime;
    setTrace(other.m_trace);
    setTraceLevel(other.m_traceLevel);
}

void HDLCMgmt::setTrace(bool on)
{
    m_trace = on;
    switchTracer(on);
}

void HDLCMgmt::setTraceLevel(DWORD level)
{
    m_traceLevel = level;
    setTracerLevel(level);
}

void HDLCMgmt::setState(WORD id)
{
    const WORD previous = m_stateId.exchange(id);
    const auto turning = [](WORD state) {
        return state == HDLC_StateMachine::STATE_OPEN || state == HDLC_StateMachine::STATE_SEND ||
               state == HDLC_StateMachine::STATE_RECEIVE;
    };
    // An open link turns through sending and receiving at every request; each
    // turn would wake the observers' queue for no news.
    if (turning(previous) && turning(id))
        return;
    m_stateSubject.notify();
}

CString HDLCMgmt::getStateText() const
{
    CString text;
    ResourceMgmt::loadString(text, kStateTextBase + m_stateId);
    return text;
}

void HDLCMgmt::notifyEvent(int n)
{
    const Hint hint(n);
    m_eventSubject.notify(&m_eventSubject, &hint);
}

void HDLCMgmt::notifyActivity() { m_eventSubject.notify(); }

void HDLCMgmt::attachStateObserver(AdvObserver* observer, InterThreadNotifyPost* poster)
{
    if (observer)
        m_stateSubject.attach(observer, poster);
}

void HDLCMgmt::detachStateObserver(AdvObserver* observer)
{
    if (observer)
        m_stateSubject.detach(observer);
}

void HDLCMgmt::attachEventObserver(AdvObserver* observer, InterThreadNotifyPost* poster)
{
    if (observer)
        m_eventSubject.attach(observer, poster);
}

void HDLCMgmt::detachEventObserver(AdvObserver* observer)
{
    if (observer)
        m_eventSubject.detach(observer);
}
