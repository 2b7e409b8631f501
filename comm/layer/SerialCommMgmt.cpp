#include "comm/layer/SerialCommMgmt.h"

#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "base/Conversion.h"
#include "base/Trace.h"

namespace k = keys::serialComm;

namespace {

// Stored adapter types other than the two known ones mean no adapter.
int knownAdapter(int type)
{
    return type == SerialCommMgmt::ADAPTER_PMR_1 || type == SerialCommMgmt::ADAPTER_PMR_1A
               ? type
               : SerialCommMgmt::ADAPTER_NONE;
}

} // namespace

SerialCommMgmt::SerialCommMgmt(const CString& portName, bool rememberAsDefault, bool registryBacked)
    : BaseManagement(k::kCategory), m_rememberAsDefault(rememberAsDefault), m_registryBacked(registryBacked)
{
    if (m_registryBacked)
        loadForPort(CString());
    else
        m_reloadBeforeOpening = false;
    if (!portName.IsEmpty())
        setPortName(portName, true);
}

SerialCommMgmt::~SerialCommMgmt() = default;

CString SerialCommMgmt::getSectionName() const { return k::kSection; }

CString SerialCommMgmt::portKey() const { return CString(k::kSection) + "\\" + m_portName; }

void SerialCommMgmt::loadForPort(const CString& portName)
{
    if (!m_registryBacked)
        return;
    CAppRegistry registry;
    if (!portName.IsEmpty())
        m_portName = portName;
    if (m_portName.IsEmpty())
        m_portName = registry.readString(k::kSection, k::kPortDefault, k::kDefaultPortName);

    const CString key = portKey();
    auto flag = [&](const char* name, DWORD defaultValue) {
        return registry.readNumber(key, name, defaultValue) == 1;
    };
    m_waitForEcho = flag(k::kWaitForEcho, 0);
    m_echoSelfDetection = flag(k::kEchoSelfDetection, 0);
    m_externalPortHandling = flag(k::kExternalPortHandling, 0);
    m_externalPortAsModem = flag(k::kExternalPortAsModem, 1);
    m_traceFile = registry.readString(key, k::kTraceFile, CString());
    m_traceOn = flag(k::kTraceOn, 0);
    m_traceFlush = flag(k::kTraceFlush, 0);
    m_traceLevel = static_cast<int>(registry.readNumber(key, k::kTraceLevel, 2));
    m_softParity = registry.readNumber(key, k::kSoftParity, 1) != 0;
    m_parityType = static_cast<int>(registry.readNumber(key, k::kParityType, 0));
    m_reloadBeforeOpening = flag(k::kReloadOptionsBeforeOpening, 1);
    m_adapterType = knownAdapter(static_cast<int>(registry.readNumber(key, k::kBlueTooth, 0)));

    if (m_portName == k::kConnectionExternal)
        m_externalPortHandling = true;

    m_portParity = static_cast<int>(registry.readNumber(k::kSection, k::kPortParity, 0));
}

void SerialCommMgmt::saveToRegistry()
{
    if (!m_registryBacked || m_portName.IsEmpty())
        return;
    CAppRegistry registry;
    if (m_rememberAsDefault)
        registry.writeString(k::kSection, k::kPortDefault, m_portName);

    const CString key = portKey();
    auto flag = [&](const char* name, bool on) { registry.writeNumber(key, name, on ? 1 : 0); };
    flag(k::kTraceOn, m_traceOn);
    flag(k::kTraceFlush, m_traceFlush);
    flag(k::kWaitForEcho, m_waitForEcho);
    flag(k::kEchoSelfDetection, m_echoSelfDetection);
    flag(k::kExternalPortHandling, m_externalPortHandling);
    flag(k::kExternalPortAsModem, m_externalPortAsModem);
    registry.writeString(key, k::kTraceFile, m_traceFile);
    registry.writeNumber(key, k::kTraceLevel, static_cast<DWORD>(m_traceLevel));
    flag(k::kSoftParity, m_softParity);
    registry.writeNumber(key, k::kParityType, static_cast<DWORD>(m_parityType));
    flag(k::kReloadOptionsBeforeOpening, m_reloadBeforeOpening);
    registry.writeNumber(key, k::kBlueTooth, static_cast<DWORD>(knownAdapter(m_adapterType)));

    registry.writeNumber(k::kSection, k::kPortParity, static_cast<DWORD>(m_portParity));
}

bool SerialCommMgmt::setPortName(const CString& portName, bool rememberAsDefault)
{
    if (portName != m_portName) {
        m_portName = portName;
        if (m_registryBacked)
            loadForPort(CString());
    }
    m_rememberAsDefault = rememberAsDefault;
    return m_rememberAsDefault;
}

bool SerialCommMgmt::setOption(const CString& name, const CString& value)
{
    struct FlagOption {
        const char* name;
        bool SerialCommMgmt::*member;
    };
    static const FlagOption flags[] = {
        {k::kWaitForEcho, &SerialCommMgmt::m_waitForEcho},
        {k::kEchoSelfDetection, &SerialCommMgmt::m_echoSelfDetection},
        {k::kExternalPortHandling, &SerialCommMgmt::m_externalPortHandling},
        {k::kExternalPortAsModem, &SerialCommMgmt::m_externalPortAsModem},
        {k::kTraceOn, &SerialCommMgmt::m_traceOn},
        {k::kTraceFlush, &SerialCommMgmt::m_traceFlush},
        {k::kSoftParity, &SerialCommMgmt::m_softParity},
        {k::kReloadOptionsBeforeOpening, &SerialCommMgmt::m_reloadBeforeOpening},
    };
    struct IntOption {
        const char* name;
        int SerialCommMgmt::*member;
    };
    static const IntOption numbers[] = {
        {k::kTraceLevel, &SerialCommMgmt::m_traceLevel},
        {k::kParityType, &SerialCommMgmt::m_parityType},
        {k::kPortParity, &SerialCommMgmt::m_portParity},
        {k::kModemType, &SerialCommMgmt::m_modemType},
        {k::kInitialDelay, &SerialCommMgmt::m_initialDelay},
        {k::kModemBaudrate, &SerialCommMgmt::m_modemBaudrate},
    };

    if (name == k::kPortDefault) {
        setPortName(value, true);
        return true;
    }
    for (const FlagOption& option : flags) {
        if (name == option.name) {
            this->*option.member = value == "1";
            return true;
        }
    }
    for (const IntOption& option : numbers) {
        if (name == option.name) {
            this->*option.member = stringToLong(value);
            return true;
        }
    }
    if (name == k::kTraceFile)
        return Trace::resolveImportedPath(value, m_traceFile);
    if (name == k::kModemLine) {
        m_modemLine = value;
        return true;
    }
    if (name == k::kModemInitString) {
        m_modemInitString = value;
        return true;
    }
    if (name == k::kModemDialCommand) {
        m_modemDialCommand = value;
        return true;
    }
    if (name == k::kBlueTooth) {
        if (value == k::kAdapterPMR_1)
            m_adapterType = ADAPTER_PMR_1;
        else if (value == k::kAdapterPMR_1A)
            m_adapterType = ADAPTER_PMR_1A;
        else if (value == k::kAdapterNone)
            m_adapterType = ADAPTER_NONE;
        else
            m_adapterType = stringToLong(value);
        return true;
    }
    return false;
}

CString SerialCommMgmt::exportAsRegistryText(const CString& filter, bool registryForm)
{
    const CString section = k::kSection;
    CString first = formatStringOption(k::kPortDefault, m_portName, filter, registryForm, section);
    if (registryForm && !first.IsEmpty())
        first = registryHeader(section) + first + "\n";

    auto boolLine = [&](const char* name, bool value) {
        return formatBoolOption(name, value, filter, registryForm, section);
    };
    auto intLine = [&](const char* name, int value) {
        return formatIntOption(name, value, filter, registryForm, section);
    };
    CString second;
    second += boolLine(k::kWaitForEcho, m_waitForEcho);
    second += boolLine(k::kEchoSelfDetection, m_echoSelfDetection);
    second += boolLine(k::kExternalPortHandling, m_externalPortHandling);
    second += boolLine(k::kExternalPortAsModem, m_externalPortAsModem);
    if (m_exportTraceOptions) {
        second += boolLine(k::kTraceOn, m_traceOn);
        second += formatStringOption(k::kTraceFile, m_traceFile, filter, registryForm, section);
        second += intLine(k::kTraceLevel, m_traceLevel);
        second += boolLine(k::kTraceFlush, m_traceFlush);
    }
    second += boolLine(k::kSoftParity, m_softParity);
    second += intLine(k::kParityType, m_parityType);
    second += intLine(k::kPortParity, m_portParity);
    second += boolLine(k::kReloadOptionsBeforeOpening, m_reloadBeforeOpening);
    second += intLine(k::kBlueTooth, m_adapterType);
    second += intLine(k::kModemType, m_modemType);
    second += formatStringOption(k::kModemLine, m_modemLine, filter, registryForm, section);
    second += intLine(k::kInitialDelay, m_initialDelay);
    second += formatStringOption(k::kModemInitString, m_modemInitString, filter, registryForm, section);
    second += formatStringOption(k::kModemDialCommand, m_modemDialCommand, filter, registryForm, section);
    second += intLine(k::kModemBaudrate, m_modemBaudrate);

    return first + withHeader(second, registryForm, portKey());
}

void SerialCommMgmt::copyFrom(const SerialCommMgmt& other)
{
    if (this == &other)
        return;
    setPortName(other.m_portName, true);
    m_traceOn = other.m_traceOn;
    m_traceFlush = other.m_traceFlush;
    m_traceFile = other.m_traceFile;
    m_waitForEcho = other.m_waitForEcho;
    m_externalPortHandling = other.m_externalPortHandling;
    m_traceLevel = other.m_traceLevel;
    m_parityType = other.m_parityType;
    m_echoSelfDetection = other.m_echoSelfDetection;
    m_reloadBeforeOpening = other.m_reloadBeforeOpening;
    m_softParity = other.m_softParity;
    m_externalPortAsModem = other.m_externalPortAsModem;
    m_adapterType = other.m_adapterType;
    m_modemType = other.m_modemType;
    m_portParity = other.m_portParity;
    m_modemLine = other.m_modemLine;
    m_modemInitString = other.m_modemInitString;
    m_modemDialCommand = other.m_modemDialCommand;
    m_modemBaudrate = other.m_modemBaudrate;
}
