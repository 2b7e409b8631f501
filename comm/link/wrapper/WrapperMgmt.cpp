#include "comm/link/wrapper/WrapperMgmt.h"

#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "base/Conversion.h"
#include "base/Hint.h"
#include "base/Trace.h"

namespace k = keys::wrapper;

WrapperMgmt::WrapperMgmt(bool registryBacked) : BaseManagement(k::kCategory), m_registryBacked(registryBacked)
{
    if (m_registryBacked)
        loadFromRegistry();
}

WrapperMgmt::~WrapperMgmt() = default;

void WrapperMgmt::loadFromRegistry()
{
    if (!m_registryBacked)
        return;
    CAppRegistry registry;
    auto number = [&](const char* name, DWORD defaultValue) { return registry.readNumber(k::kSection, name, defaultValue); };
    auto flag = [&](const char* name, DWORD defaultValue) { return number(name, defaultValue) == 1; };

    m_version = static_cast<std::uint16_t>(number(k::kVersion, 1));
    m_srcPort = static_cast<std::uint16_t>(number(k::kSrcPort, 16));
    m_destPort = static_cast<std::uint16_t>(number(k::kDestPort, 1));
    m_ipComm = flag(k::kIPComm, 1);
    m_supportedVersions = registry.readString(k::kSection, k::kSupportedVersions, "1");
    m_networkResponseTimeout = static_cast<int>(number(k::kNetworkResponseTimeout, 4000));
    m_keepAliveTimeout = static_cast<int>(number(k::kKeepAliveTimeout, 90000));
    m_traceOn = flag(k::kTraceOn, 0);
    m_flush = flag(k::kTraceFlush, 0);
    m_traceFile = registry.readString(k::kSection, k::kTraceFile, CString());
    m_traceLevel = static_cast<int>(number(k::kTraceLevel, 2));
}

void WrapperMgmt::saveToRegistry()
{
    if (!m_registryBacked)
        return;
    CAppRegistry registry;
    auto number = [&](const char* name, DWORD value) { registry.writeNumber(k::kSection, name, value); };

    number(k::kVersion, m_version);
    number(k::kSrcPort, m_srcPort);
    number(k::kDestPort, m_destPort);
    number(k::kIPComm, m_ipComm ? 1 : 0);
    registry.writeString(k::kSection, k::kSupportedVersions, m_supportedVersions);
    number(k::kNetworkResponseTimeout, static_cast<DWORD>(m_networkResponseTimeout));
    number(k::kKeepAliveTimeout, static_cast<DWORD>(m_keepAliveTimeout));
    number(k::kTraceOn, m_traceOn ? 1 : 0);
    number(k::kTraceFlush, m_flush ? 1 : 0);
    registry.writeString(k::kSection, k::kTraceFile, m_traceFile);
    number(k::kTraceLevel, static_cast<DWORD>(m_traceLevel));
}

bool WrapperMgmt::setOption(const CString& name, const CString& value)
{
    if (name == k::kVersion)
        m_version = static_cast<std::uint16_t>(stringToUInt16(value));
    else if (name == k::kSrcPort)
        m_srcPort = static_cast<std::uint16_t>(stringToUInt16(value));
    else if (name == k::kDestPort)
        m_destPort = static_cast<std::uint16_t>(stringToUInt16(value));
    else if (name == k::kNetworkResponseTimeout)
        m_networkResponseTimeout = stringToLong(value);
    else if (name == k::kKeepAliveTimeout)
        m_keepAliveTimeout = stringToLong(value);
    else if (name == k::kTraceLevel)
        setTraceLevel(stringToLong(value));
    else if (name == k::kIPComm)
        m_ipComm = value == "1";
    else if (name == k::kTraceOn)
        setTraceOn(value == "1");
    else if (name == k::kTraceFlush)
        m_flush = value == "1";
    else if (name == k::kSupportedVersions)
        m_supportedVersions = value;
    else if (name == k::kTraceFile)
        return Trace::resolveImportedPath(value, m_traceFile);
    // Options of earlier versions, still found in settings files.
    else if (name == "Wrapper_UseNetworkDelays" || name == "Wrapper_ResponseTimeout")
        return true;
    else
        return false;
    return true;
}

CString WrapperMgmt::exportAsRegistryText(const CString& filter, bool registryForm)
{
    const CString section = k::kSection;
    CString lines;
    lines += formatIntOption(k::kVersion, m_version, filter, registryForm, section);
    lines += formatIntOption(k::kSrcPort, m_srcPort, filter, registryForm, section);
    lines += formatIntOption(k::kDestPort, m_destPort, filter, registryForm, section);
    lines += formatBoolOption(k::kIPComm, m_ipComm, filter, registryForm, section);
    lines += formatIntOption(k::kNetworkResponseTimeout, m_networkResponseTimeout, filter, registryForm, section);
    lines += formatIntOption(k::kKeepAliveTimeout, m_keepAliveTimeout, filter, registryForm, section);
    lines += formatStringOption(k::kSupportedVersions, m_supportedVersions, filter, registryForm, section);
    lines += formatIntOption(k::kTraceOn, m_traceOn ? 1 : 0, filter, registryForm, section);
    lines += formatStringOption(k::kTraceFile, m_traceFile, filter, registryForm, section);
    lines += formatIntOption(k::kTraceLevel, m_traceLevel, filter, registryForm, section);
    lines += formatBoolOption(k::kTraceFlush, m_flush, filter, registryForm, section);
    return withHeader(lines, registryForm, section);
}

void WrapperMgmt::attachEventObserver(AdvObserver* observer, InterThreadNotifyPost* poster)
{
    if (observer)
        m_eventSubject.attach(observer, poster);
}

void WrapperMgmt::detachEventObserver(AdvObserver* observer)
{
    if (observer)
        m_eventSubject.detach(observer);
}

void WrapperMgmt::copyFrom(const WrapperMgmt& other)
{
    m_traceFile = other.m_traceFile;
    m_flush = other.m_flush;
    m_traceOn = other.m_traceOn;
    m_supportedVersions = other.m_supportedVersions;
    m_version = other.m_version;
    m_srcPort = other.m_srcPort;
    m_destPort = other.m_destPort;
    m_traceLevel = other.m_traceLevel;
    m_ipComm = other.m_ipComm;
    m_networkResponseTimeout = other.m_networkResponseTimeout;
    m_keepAliveTimeout = other.m_keepAliveTimeout;
    // Settings applied to a layer that runs reach its tracer too.
    switchTracer(m_traceOn);
    setTracerLevel(static_cast<DWORD>(m_traceLevel));
}

void WrapperMgmt::setTraceOn(bool on)
{
    m_traceOn = on;
    switchTracer(on);
}

void WrapperMgmt::setTraceLevel(int level)
{
    m_traceLevel = level;
    setTracerLevel(static_cast<DWORD>(level));
}

void WrapperMgmt::notifyActivity()
{
    m_eventSubject.notify();
}

void WrapperMgmt::notifyEvent(int id)
{
    const Hint hint(id);
    m_eventSubject.notify(&m_eventSubject, &hint);
}
