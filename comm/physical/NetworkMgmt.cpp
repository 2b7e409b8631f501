/*
 * Keeps the options of the network line in memory and moves them to and from the registry, an
 * export text, single name and value pairs, and other objects of the type. The names in
 * keys::network tie these paths together: an option goes by the same key wherever it appears. A
 * constructor flag decides whether the registry is used at all; without it the member defaults
 * stand until setOption, a setter or copyFrom changes them. No lock is taken here, so an object
 * shared between threads needs guarding by its users.
 */
#include "comm/physical/NetworkMgmt.h"

#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "base/Conversion.h"
#include "base/Trace.h"

namespace k = keys::network;

// The member initialisers in the header supply the starting values. Without persistence the reload
// option is turned off too; loadFromRegistry would return at once for such an object anyway.
NetworkMgmt::NetworkMgmt(bool persistSettings) : BaseManagement(k::kCategory), m_persistSettings(persistSettings)
{
    // Although loadFromRegistry is virtual, a call from the constructor reaches this class's
    // version, not an override in a derived class.
    if (m_persistSettings)
        loadFromRegistry();
    else
        m_reloadOptionsBeforeOpening = false;
}

NetworkMgmt::~NetworkMgmt() = default;

// Replaces the members listed with the stored values, so unsaved changes to them are lost. The
// defaults passed here repeat the initialisers in the header; change both together.
void NetworkMgmt::loadFromRegistry()
{
    if (!m_persistSettings)
        return;
    CAppRegistry registry;
    // Numbers are stored as unsigned DWORDs. The pair of casts carries a negative value through:
    // -1 is passed as 0xFFFFFFFF and comes back as -1.
    auto number = [&](const char* name, int defaultValue) {
        return static_cast<int>(registry.readNumber(k::kSection, name, static_cast<DWORD>(defaultValue)));
    };
    // Exactly 1 counts as true, so a stored 2 reads as false. saveToRegistry writes 1 or 0 to
    // match.
    auto flag = [&](const char* name, bool defaultValue) {
        return registry.readNumber(k::kSection, name, defaultValue ? 1 : 0) == 1;
    };
    auto text = [&](const char* name) { return registry.readString(k::kSection, name, CString()); };

    m_serverIP = text(k::kServerIP);
    m_localIP = text(k::kLocalIP);
    m_portNumber = number(k::kPortNumber, 1000);
    m_serverPortNumber = number(k::kServerPortNumber, 1000);
    m_networkTraceLevel = number(k::kTraceLevel, 2);
    m_networkFile = text(k::kTraceFile);
    m_networkTrace = flag(k::kTraceOn, false);
    m_networkFlush = flag(k::kTraceFlush, false);
    // Set without a look at the stored value, so a 0 under the client key cannot turn the role
    // off.
    m_networkClient = true;
    m_reloadOptionsBeforeOpening = flag(k::kReloadOptionsBeforeOpening, true);
    m_parityType = number(k::kParityType, 0);
    m_serverClosingTime = number(k::kServerClosingTimeInMillisec, 6000);
    m_useNetworkDelays = flag(k::kUseNetworkDelays, false);
    m_gsmResponseTimeout = number(k::kGSMResponseTimeout, 4000);
    m_adapterAddress = text(k::kAdapterAddress);
    m_adapterName = text(k::kAdapterName);
}

// Writes without comparing with what is stored, so of two persistent objects the last one to save
// wins.
void NetworkMgmt::saveToRegistry()
{
    if (!m_persistSettings)
        return;
    CAppRegistry registry;
    auto number = [&](const char* name, int value) {
        registry.writeNumber(k::kSection, name, static_cast<DWORD>(value));
    };
    auto text = [&](const char* name, const CString& value) { registry.writeString(k::kSection, name, value); };

    text(k::kServerIP, m_serverIP);
    text(k::kLocalIP, m_localIP);
    number(k::kPortNumber, m_portNumber);
    number(k::kServerPortNumber, m_serverPortNumber);
    number(k::kTraceOn, m_networkTrace ? 1 : 0);
    number(k::kTraceFlush, m_networkFlush ? 1 : 0);
    text(k::kTraceFile, m_networkFile);
    number(k::kTraceLevel, m_networkTraceLevel);
    number(k::kNetworkClient, m_networkClient ? 1 : 0);
    number(k::kReloadOptionsBeforeOpening, m_reloadOptionsBeforeOpening ? 1 : 0);
    number(k::kParityType, m_parityType);
    number(k::kServerClosingTimeInMillisec, m_serverClosingTime);
    number(k::kGSMResponseTimeout, m_gsmResponseTimeout);
    text(k::kAdapterAddress, m_adapterAddress);
    text(k::kAdapterName, m_adapterName);
}

// Gathers the text of the options in the order of the calls below. The filter and the form go
// unchanged to each format helper, and withHeader gets the finished lines at the end.
CString NetworkMgmt::exportAsRegistryText(const CString& filter, bool registryForm)
{
    const CString section = k::kSection;
    auto textLine = [&](const char* name, const CString& value) {
        return formatStringOption(name, value, filter, registryForm, section);
    };
    auto intLine = [&](const char* name, int value) {
        return formatIntOption(name, value, filter, registryForm, section);
    };
    auto boolLine = [&](const char* name, bool value) {
        return formatBoolOption(name, value, filter, registryForm, section);
    };

    CString lines;
    lines += textLine(k::kServerIP, m_serverIP);
    lines += textLine(k::kLocalIP, m_localIP);
    lines += intLine(k::kPortNumber, m_portNumber);
    lines += boolLine(k::kTraceOn, m_networkTrace);
    lines += boolLine(k::kTraceFlush, m_networkFlush);
    lines += textLine(k::kTraceFile, m_networkFile);
    lines += intLine(k::kTraceLevel, m_networkTraceLevel);
    lines += boolLine(k::kNetworkClient, m_networkClient);
    lines += boolLine(k::kReloadOptionsBeforeOpening, m_reloadOptionsBeforeOpening);
    lines += intLine(k::kParityType, m_parityType);
    lines += intLine(k::kServerPortNumber, m_serverPortNumber);
    lines += intLine(k::kServerClosingTimeInMillisec, m_serverClosingTime);
    lines += intLine(k::kModemType, m_modemType);
    lines += intLine(k::kInitialDelay, m_initialDelay);
    lines += boolLine(k::kUseNetworkDelays, m_useNetworkDelays);
    lines += intLine(k::kGSMResponseTimeout, m_gsmResponseTimeout);
    lines += textLine(k::kAdapterAddress, m_adapterAddress);
    lines += textLine(k::kAdapterName, m_adapterName);
    return withHeader(lines, registryForm, section);
}

// Tries two special names first, then three tables split by value type, and stops at the first
// match. An unknown name gives false and changes nothing. The new value lives in memory until
// saveToRegistry is called.
bool NetworkMgmt::setOption(const CString& name, const CString& value)
{
    // Each row pairs a key with a pointer to member, which the loops below apply to this object.
    // The tables hold no object of their own and can therefore be static.
    struct TextOption {
        const char* name;
        CString NetworkMgmt::*member;
    };
    struct IntOption {
        const char* name;
        int NetworkMgmt::*member;
    };
    struct FlagOption {
        const char* name;
        bool NetworkMgmt::*member;
    };
    static const TextOption texts[] = {
        {k::kServerIP, &NetworkMgmt::m_serverIP},
        {k::kLocalIP, &NetworkMgmt::m_localIP},
        {k::kAdapterAddress, &NetworkMgmt::m_adapterAddress},
        {k::kAdapterName, &NetworkMgmt::m_adapterName},
    };
    static const IntOption numbers[] = {
        {k::kPortNumber, &NetworkMgmt::m_portNumber},
        {k::kTraceLevel, &NetworkMgmt::m_networkTraceLevel},
        {k::kParityType, &NetworkMgmt::m_parityType},
        {k::kServerClosingTimeInMillisec, &NetworkMgmt::m_serverClosingTime},
        {k::kServerPortNumber, &NetworkMgmt::m_serverPortNumber},
        {k::kModemType, &NetworkMgmt::m_modemType},
        {k::kInitialDelay, &NetworkMgmt::m_initialDelay},
        {k::kGSMResponseTimeout, &NetworkMgmt::m_gsmResponseTimeout},
    };
    static const FlagOption flags[] = {
        {k::kTraceOn, &NetworkMgmt::m_networkTrace},
        {k::kTraceFlush, &NetworkMgmt::m_networkFlush},
        {k::kReloadOptionsBeforeOpening, &NetworkMgmt::m_reloadOptionsBeforeOpening},
        {k::kUseNetworkDelays, &NetworkMgmt::m_useNetworkDelays},
    };

    // The client role is fixed; the name is known all the same.
    if (name == k::kNetworkClient)
        return true;
    // The resolver decides what goes into m_networkFile, and its result is passed on, so this
    // known name can still give false.
    if (name == k::kTraceFile)
        return Trace::resolveImportedPath(value, m_networkFile);
    for (const TextOption& option : texts) {
        if (name == option.name) {
            this->*option.member = value;
            return true;
        }
    }
    for (const IntOption& option : numbers) {
        if (name == option.name) {
            this->*option.member = stringToLong(value);
            return true;
        }
    }
    for (const FlagOption& option : flags) {
        if (name == option.name) {
            // Anything but "1" clears the flag, "true" and an empty value included, and the call
            // still succeeds.
            this->*option.member = value == "1";
            return true;
        }
    }
    return false;
}

// Leaves m_networkClient and m_persistSettings alone, unlike the defaulted assignment, which takes
// both. An object without persistence can so take over stored values while its saveToRegistry
// stays without effect.
void NetworkMgmt::copyFrom(const NetworkMgmt& other)
{
    m_serverIP = other.m_serverIP;
    m_localIP = other.m_localIP;
    m_portNumber = other.m_portNumber;
    m_networkTrace = other.m_networkTrace;
    m_networkFlush = other.m_networkFlush;
    m_networkFile = other.m_networkFile;
    m_networkTraceLevel = other.m_networkTraceLevel;
    m_reloadOptionsBeforeOpening = other.m_reloadOptionsBeforeOpening;
    m_parityType = other.m_parityType;
    m_serverPortNumber = other.m_serverPortNumber;
    m_serverClosingTime = other.m_serverClosingTime;
    m_modemType = other.m_modemType;
    m_initialDelay = other.m_initialDelay;
    m_useNetworkDelays = other.m_useNetworkDelays;
    m_gsmResponseTimeout = other.m_gsmResponseTimeout;
    m_adapterAddress = other.m_adapterAddress;
    m_adapterName = other.m_adapterName;
}

CString NetworkMgmt::getAddressText() const
{
    // With the server "meter" and port 1000 the result is "meter:1000"; with port 0 it is just
    // "meter".
    const int port = m_networkClient ? m_portNumber : m_serverPortNumber;
    if (port <= 0)
        return m_serverIP;
    CString text;
    // Format takes variable arguments, so the string has to be passed as a plain character pointer
    // to fit %s.
    text.Format("%s:%i", static_cast<const char*>(m_serverIP), port);
    return text;
}
