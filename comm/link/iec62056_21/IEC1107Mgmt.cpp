/*
 * Keeps the options of the IEC 62056-21 layer in memory and moves them between the registry,
 * name/value text and other objects of the class. Loading, saving, setOption(), the export and
 * copyOptions() name the options one by one, so a new option has to be added to each list by hand.
 * Secrets sit in the members in the clear and pass through toStoredForm() before they are written
 * or exported. The trace flag and level are mirrored in an attached tracer, which setTrace() and
 * setTraceLevel() keep in step. State changes and settings activity reach observers through two
 * separate subjects.
 */
#include "comm/link/iec62056_21/IEC1107Mgmt.h"

#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "base/DefaultSecrets.h"
#include "base/Conversion.h"
#include "base/Hint.h"
#include "base/ResourceMgmt.h"
#include "base/SimpleCrypt.h"
#include "base/Trace.h"
#include "platform/DataProtection.h"

namespace k = keys::iec1107;

namespace {

constexpr const char* kClientSection = "IEC1107Plus\\Client";
constexpr const char* kServerSection = "IEC1107Plus\\Server";
constexpr const char* kTimeFeed = "TimeFeed";
// Stored by earlier versions in place of a missing value.
constexpr DWORD kMissing = 0xFFFFFFFFu;

// The clear form of a stored or exported secret; ok false when it does not open.
CString openedSecret(const CString& stored, bool& ok)
{
    // The result of each call overwrites ok instead of adding to it, so a caller has to test it
    // before opening the next secret.
    CString plain;
    ok = platform::openStoredSecret(stored, plain);
    return plain;
}

// Empty when the value cannot be protected, so that a secret never lands
// in the clear.
CString toStoredForm(const CString& plain)
{
    CString stored;
    platform::sealSecret(plain, stored);
    return stored;
}

} // namespace

IEC1107Mgmt::IEC1107Mgmt(bool server, bool useRegistry)
    : BaseManagement(k::kCategory), m_server(server), m_useRegistry(useRegistry)
{
    // Set before the registry is read, so that an object without registry use starts with the
    // default password too.
    m_password = defaultSecrets::meterPassword();
    // Without the registry there is nothing to reload from, hence the reload option goes off in
    // the other branch.
    if (m_useRegistry)
        loadFromRegistry();
    else
        m_reloadOptionsBeforeOpening = false;
}

IEC1107Mgmt::IEC1107Mgmt(const IEC1107Mgmt& other)
    : BaseManagement(other), m_server(false), m_useRegistry(other.m_useRegistry)
{
    // The two subjects and the state code are not taken from the source: the copy starts without
    // the source's observers.
    copyOptions(other);
    applyTracer();
}

// The target keeps its role, state code, export flags and observers; only the options, the tracer
// link and the registry flag change.
IEC1107Mgmt& IEC1107Mgmt::operator=(const IEC1107Mgmt& other)
{
    if (this != &other) {
        // The tracer link has to be replaced before applyTracer() runs, or the copied flag and
        // level would be applied to the previous tracer.
        BaseManagement::setTracer(other.getTracer());
        m_useRegistry = other.m_useRegistry;
        copyOptions(other);
        applyTracer();
    }
    return *this;
}

IEC1107Mgmt::~IEC1107Mgmt() = default;

// The trace flag and level arrive here as plain values: applyTracer() is not called, so the
// attached tracer keeps running as it was.
void IEC1107Mgmt::assign(const IEC1107Mgmt& other)
{
    if (this != &other)
        copyOptions(other);
}

// Shared by the copy constructor, the assignment operator and assign(). An option left out of this
// list would silently keep its old value in the target. Role, registry flag, export flags and
// state code are left out because they belong to the object and not to its options.
void IEC1107Mgmt::copyOptions(const IEC1107Mgmt& other)
{
    m_deviceAddress = other.m_deviceAddress;
    m_shunt = other.m_shunt;
    m_serverOpeningTimeout = other.m_serverOpeningTimeout;
    m_serverSupportModeE = other.m_serverSupportModeE;
    m_initialBaudrate = other.m_initialBaudrate;
    m_maxBaudrate = other.m_maxBaudrate;
    m_maxRetrys = other.m_maxRetrys;
    m_readoutFile = other.m_readoutFile;
    m_traceFile = other.m_traceFile;
    m_flush = other.m_flush;
    m_trace = other.m_trace;
    m_deviceID = other.m_deviceID;
    m_manufacturer = other.m_manufacturer;
    m_reactionTime = other.m_reactionTime;
    m_password = other.m_password;
    m_pwType = other.m_pwType;
    m_deviceAddressUsed = other.m_deviceAddressUsed;
    m_useNetworkDelays = other.m_useNetworkDelays;
    m_traceLevel = other.m_traceLevel;
    m_logDeviceAddress = other.m_logDeviceAddress;
    m_reloadOptionsBeforeOpening = other.m_reloadOptionsBeforeOpening;
    m_responseTimeout = other.m_responseTimeout;
    m_gsmResponseTimeout = other.m_gsmResponseTimeout;
    m_ipComm = other.m_ipComm;
    m_ipParity = other.m_ipParity;
    m_ignoreBaudrateSwitching = other.m_ignoreBaudrateSwitching;
    m_teaKey = other.m_teaKey;
    m_p5 = other.m_p5;
    m_maxBlockSize = other.m_maxBlockSize;
}

// Passes the members through their own setters; the values stay the same, but the setters forward
// them to the tracer.
void IEC1107Mgmt::applyTracer()
{
    setTrace(m_trace);
    setTraceLevel(m_traceLevel);
}

// The role is looked up at each call, so after setServer() the next load or save uses the other
// section.
CString IEC1107Mgmt::getRegistrySection() const { return m_server ? kServerSection : kClientSection; }

void IEC1107Mgmt::loadFromRegistry()
{
    // An object that does not use the registry keeps its present values, even when a caller asks
    // for a reload.
    if (!m_useRegistry)
        return;
    CAppRegistry registry;
    const CString section = getRegistrySection();
    // Most reads below pass the current member as the default, so an entry missing from the
    // registry leaves that option unchanged on a reload.
    auto text = [&](const char* name, const CString& defaultValue) {
        return registry.readString(section, name, defaultValue);
    };
    auto number = [&](const char* name, DWORD defaultValue) { return registry.readNumber(section, name, defaultValue); };
    // Only a stored 1 counts as true; a stored 2, for instance, reads as false.
    auto flag = [&](const char* name, bool defaultValue) { return number(name, defaultValue ? 1 : 0) == 1; };

    m_readoutFile = text(k::kReadoutFile, m_readoutFile);
    m_deviceAddress = text(k::kDeviceAddress, m_deviceAddress);
    m_traceFile = text(k::kTraceFile, m_traceFile);
    bool ok = true;
    m_password = openedSecret(text(k::kPW, defaultSecrets::meterPassword()), ok);
    // A value protected for another user is of no use: the default applies.
    if (!ok)
        m_password = defaultSecrets::meterPassword();
    m_serverSupportModeE = flag(k::kServerSupportModeE, m_serverSupportModeE);
    m_shunt = flag(k::kShunt, m_shunt);
    // The trace flag is set as a field and not through setTrace(), so loading does not switch an
    // attached tracer.
    m_trace = flag(k::kTraceOn, m_trace);
    m_flush = flag(k::kTraceFlush, m_flush);
    // The registry holds unsigned 32-bit numbers; the casts carry a signed value there and back
    // without changing its bits, so a stored 0xFFFFFFFF becomes -1.
    m_serverOpeningTimeout = static_cast<int>(number(k::kServerOpeningTimeout, static_cast<DWORD>(m_serverOpeningTimeout)));
    m_initialBaudrate = static_cast<int>(number(k::kInitialBaudrate, static_cast<DWORD>(m_initialBaudrate)));
    m_maxBaudrate = static_cast<int>(number(k::kMaxBaudrate, static_cast<DWORD>(m_maxBaudrate)));
    m_reactionTime = static_cast<int>(number(k::kReactionTime, static_cast<DWORD>(m_reactionTime)));
    // The mask keeps the low byte, so a stored 259 (0x103) gives 3 retries.
    m_maxRetrys = static_cast<BYTE>(number(k::kMaxRetrys, m_maxRetrys) & 0xFF);
    m_pwType = static_cast<int>(number(k::kPwType, static_cast<DWORD>(m_pwType)));
    // Cut to the same lengths as in setDeviceID() and setManufacturer(), because the registry text
    // bypasses those setters. A stored manufacturer "ABCD" becomes "ABC".
    m_deviceID = text(k::kDeviceID, m_deviceID).Left(kMaxDeviceIdLength);
    m_manufacturer = text(k::kManufacturer, m_manufacturer).Left(kMaxManufacturerLength);
    m_traceLevel = static_cast<int>(number(k::kTraceLevel, static_cast<DWORD>(m_traceLevel)));
    m_logDeviceAddress = text(k::kLogDeviceAddress, m_logDeviceAddress);
    m_reloadOptionsBeforeOpening = flag(k::kReloadOptionsBeforeOpening, m_reloadOptionsBeforeOpening);
    m_responseTimeout = static_cast<int>(number(k::kResponseTimeout, static_cast<DWORD>(m_responseTimeout)));
    m_gsmResponseTimeout = static_cast<int>(number(k::kGSMResponseTimeout, static_cast<DWORD>(m_gsmResponseTimeout)));
    m_ipComm = flag(k::kIPComm, m_ipComm);
    m_ipParity = flag(k::kIPParity, m_ipParity);
    m_ignoreBaudrateSwitching = flag(k::kIgnoreBaudrateSwitching, m_ignoreBaudrateSwitching);
    m_useNetworkDelays = flag(k::kUseNetworkDelays, m_useNetworkDelays);
    const CString storedKey = text(k::kTEAKey, CString());
    // Earlier versions stored the key scrambled.
    if (platform::isProtectedText(storedKey))
        m_teaKey = openedSecret(storedKey, ok);
    else
        m_teaKey = SimpleCrypt::crypt(storedKey);
    // Stored in clear by earlier versions, and still read so.
    const CString storedP5 = text(k::kP5, CString());
    // An empty or missing entry keeps the value already in memory, whereas the key above is
    // replaced by whatever was read.
    m_p5 = storedP5.IsEmpty() ? m_p5 : openedSecret(storedP5, ok);
    // Reduced to 16 bits to fit the member: a stored 65552 (0x10010) gives 16.
    m_maxBlockSize = static_cast<std::uint16_t>(number(k::kMaxBlockSize, m_maxBlockSize) & 0xFFFF);
    const DWORD used = number(k::kDeviceAddressUsed, kMissing);
    // When the entry is missing, the answer follows from the address just loaded: "12" counts as
    // used, an empty address does not. For this reason the address has to be read earlier. A
    // stored number counts as used when it is not 0, unlike flag(), which asks for 1.
    m_deviceAddressUsed = used == kMissing ? !m_deviceAddress.IsEmpty() : used != 0;
}

void IEC1107Mgmt::saveToRegistry()
{
    // An object without registry use must not overwrite the stored options of the layer.
    if (!m_useRegistry)
        return;
    CAppRegistry registry;
    const CString section = getRegistrySection();
    auto text = [&](const char* name, const CString& value) { registry.writeString(section, name, value); };
    // Negative values are stored as their 32-bit pattern, which the casts in loadFromRegistry()
    // turn back.
    auto number = [&](const char* name, int value) { registry.writeNumber(section, name, static_cast<DWORD>(value)); };
    auto flag = [&](const char* name, bool value) { registry.writeNumber(section, name, value ? 1 : 0); };

    text(k::kDeviceAddress, m_deviceAddress);
    text(k::kDeviceID, m_deviceID);
    text(k::kManufacturer, m_manufacturer);
    text(k::kReadoutFile, m_readoutFile);
    // The password is sealed even when empty, while the key and the W5 password below are then
    // written as empty text.
    text(k::kPW, toStoredForm(m_password));
    text(k::kTraceFile, m_traceFile);
    number(k::kServerOpeningTimeout, m_serverOpeningTimeout);
    flag(k::kServerSupportModeE, m_serverSupportModeE);
    flag(k::kShunt, m_shunt);
    number(k::kInitialBaudrate, m_initialBaudrate);
    number(k::kMaxBaudrate, m_maxBaudrate);
    number(k::kMaxRetrys, m_maxRetrys);
    flag(k::kTraceOn, m_trace);
    flag(k::kTraceFlush, m_flush);
    number(k::kPwType, m_pwType);
    number(k::kReactionTime, m_reactionTime);
    number(k::kTraceLevel, m_traceLevel);
    text(k::kLogDeviceAddress, m_logDeviceAddress);
    flag(k::kReloadOptionsBeforeOpening, m_reloadOptionsBeforeOpening);
    number(k::kResponseTimeout, m_responseTimeout);
    number(k::kGSMResponseTimeout, m_gsmResponseTimeout);
    flag(k::kIPComm, m_ipComm);
    flag(k::kIPParity, m_ipParity);
    flag(k::kIgnoreBaudrateSwitching, m_ignoreBaudrateSwitching);
    flag(k::kDeviceAddressUsed, m_deviceAddressUsed);
    text(k::kTEAKey, m_teaKey.IsEmpty() ? CString() : toStoredForm(m_teaKey));
    text(k::kP5, m_p5.IsEmpty() ? CString() : toStoredForm(m_p5));
    number(k::kMaxBlockSize, m_maxBlockSize);
}

// Changes the option in memory only; storing it takes a separate saveToRegistry(). The result is
// false for an unknown name, for a secret that does not open and for a trace path that is not
// accepted. Device ID, manufacturer and readout file are taken by a server only, so a client falls
// through to the last branch and returns false for them.
bool IEC1107Mgmt::setOption(const CString& name, const CString& value)
{
    // Only the exact text "1" switches an option on; "true" or "01" switch it off without an
    // error.
    const bool on = value == "1";
    bool ok = true;
    if (name == k::kDeviceAddress)
        m_deviceAddress = value;
    else if (name == k::kPW || name == k::kTEAKey || name == k::kP5) {
        // A protected value that cannot be read here leaves the option as it was.
        const CString plain = openedSecret(value, ok);
        if (!ok)
            return false;
        (name == k::kPW ? m_password : name == k::kTEAKey ? m_teaKey : m_p5) = plain;
    }
    else if (name == k::kShunt)
        m_shunt = on;
    else if (name == k::kInitialBaudrate)
        m_initialBaudrate = stringToLong(value);
    else if (name == k::kMaxBaudrate)
        m_maxBaudrate = stringToLong(value);
    else if (name == k::kMaxRetrys)
        m_maxRetrys = static_cast<BYTE>(stringToUInt8(value));
    else if (name == k::kTraceFile)
        return Trace::resolveImportedPath(value, m_traceFile);
    else if (name == k::kTraceOn)
        setTrace(on);
    else if (name == k::kTraceFlush)
        m_flush = on;
    else if (name == k::kPwType)
        m_pwType = stringToLong(value);
    else if (name == k::kReactionTime)
        m_reactionTime = stringToLong(value);
    else if (name == k::kTraceLevel)
        setTraceLevel(stringToLong(value));
    else if (name == k::kLogDeviceAddress)
        m_logDeviceAddress = value;
    else if (name == k::kReloadOptionsBeforeOpening)
        m_reloadOptionsBeforeOpening = on;
    else if (name == k::kResponseTimeout)
        m_responseTimeout = stringToLong(value);
    else if (name == k::kGSMResponseTimeout)
        m_gsmResponseTimeout = stringToLong(value);
    else if (name == k::kIPComm)
        m_ipComm = on;
    else if (name == k::kIPParity)
        m_ipParity = on;
    else if (name == k::kIgnoreBaudrateSwitching)
        m_ignoreBaudrateSwitching = on;
    else if (name == k::kDeviceAddressUsed)
        m_deviceAddressUsed = on;
    else if (m_server && name == k::kDeviceID)
        setDeviceID(value);
    else if (m_server && name == k::kManufacturer)
        setManufacturer(value);
    else if (m_server && name == k::kReadoutFile)
        m_readoutFile = value;
    else if (name == k::kServerOpeningTimeout)
        m_serverOpeningTimeout = stringToLong(value);
    else if (name == k::kServerSupportModeE)
        m_serverSupportModeE = on;
    else if (name == k::kUseNetworkDelays)
        m_useNetworkDelays = on;
    else if (name == k::kMaxBlockSize)
        m_maxBlockSize = static_cast<std::uint16_t>(stringToUInt16(value));
    else
        return false;
    return true;
}

// Builds one line per option and puts the header on at the end. The filter is handed to each line
// helper, so that a single option can be exported by its name.
CString IEC1107Mgmt::exportAsRegistryText(const CString& filter, bool registryForm)
{
    const CString section = k::kSection;
    auto intLine = [&](const char* name, int value) {
        return formatIntOption(name, value, filter, registryForm, section);
    };
    auto boolLine = [&](const char* name, bool value) {
        return formatBoolOption(name, value, filter, registryForm, section);
    };
    auto textLine = [&](const char* name, const CString& value) {
        return formatStringOption(name, value, filter, registryForm, section);
    };
    // Secrets leave only in the protected form.
    auto secretLine = [&](const char* name, const CString& value) {
        // The filter is tested here as well as in textLine(), so that a secret nobody asked for is
        // not sealed in vain.
        if (!m_exportPasswords || (!filter.IsEmpty() && filter != name))
            return CString();
        return textLine(name, value.IsEmpty() ? CString() : toStoredForm(value));
    };

    CString lines;
    lines += textLine(k::kDeviceAddress, m_deviceAddress);
    lines += boolLine(k::kDeviceAddressUsed, m_deviceAddressUsed);
    lines += secretLine(k::kPW, m_password);
    lines += boolLine(k::kShunt, m_shunt);
    lines += intLine(k::kInitialBaudrate, m_initialBaudrate);
    lines += intLine(k::kMaxBaudrate, m_maxBaudrate);
    lines += intLine(k::kMaxRetrys, m_maxRetrys);
    lines += intLine(k::kPwType, m_pwType);
    lines += intLine(k::kReactionTime, m_reactionTime);
    lines += textLine(k::kLogDeviceAddress, m_logDeviceAddress);
    lines += boolLine(k::kReloadOptionsBeforeOpening, m_reloadOptionsBeforeOpening);
    lines += intLine(k::kResponseTimeout, m_responseTimeout);
    lines += intLine(k::kGSMResponseTimeout, m_gsmResponseTimeout);
    lines += boolLine(k::kIPComm, m_ipComm);
    lines += boolLine(k::kIPParity, m_ipParity);
    lines += boolLine(k::kIgnoreBaudrateSwitching, m_ignoreBaudrateSwitching);
    // The trace options can be left out as a group, for exports where the local trace setup should
    // not travel along.
    if (m_exportTraceOptions) {
        lines += boolLine(k::kTraceOn, m_trace);
        lines += textLine(k::kTraceFile, m_traceFile);
        lines += intLine(k::kTraceLevel, m_traceLevel);
        lines += boolLine(k::kTraceFlush, m_flush);
    }
    lines += boolLine(k::kUseNetworkDelays, m_useNetworkDelays);
    lines += secretLine(k::kTEAKey, m_teaKey);
    lines += secretLine(k::kP5, m_p5);
    lines += intLine(k::kMaxBlockSize, m_maxBlockSize);
    // A client leaves these lines out. The opening timeout and the mode E switch are nevertheless
    // accepted by setOption() in both roles.
    if (m_server) {
        lines += textLine(k::kDeviceID, m_deviceID);
        lines += textLine(k::kManufacturer, m_manufacturer);
        lines += textLine(k::kReadoutFile, m_readoutFile);
        lines += intLine(k::kServerOpeningTimeout, m_serverOpeningTimeout);
        lines += boolLine(k::kServerSupportModeE, m_serverSupportModeE);
    }
    return withHeader(lines, registryForm, getRegistrySection());
}

// With device address "12345", a logical address of "1" or ".1" gives "12345.1", while "0" or an
// empty one gives just "12345". When the device address is not used, "1" gives ".1".
CString IEC1107Mgmt::getSignOnAddress() const
{
    const CString base = m_deviceAddressUsed ? m_deviceAddress : CString();
    if (m_logDeviceAddress.IsEmpty() || m_logDeviceAddress == "0")
        return base;
    // A logical address that brings its own dot must not get a second one. GetAt(0) is valid
    // because the empty text has returned above.
    if (m_logDeviceAddress.GetAt(0) == '.')
        return base + m_logDeviceAddress;
    return base + "." + m_logDeviceAddress;
}

// Gives the baud rate character of the IEC 62056-21 handshake; the default rate 9600 gives '5'. A
// rate outside the table, such as 14400, falls back to '0', the character for 300 baud.
char IEC1107Mgmt::getMaxBaudrateChar() const
{
    switch (m_maxBaudrate) {
    case 600:
        return '1';
    case 1200:
        return '2';
    case 2400:
        return '3';
    case 4800:
        return '4';
    case 9600:
        return '5';
    case 19200:
        return '6';
    case 38400:
        return '7';
    case 57600:
        return '8';
    case 115200:
        return '9';
    default:
        return '0';
    }
}

void IEC1107Mgmt::setState(std::uint16_t state)
{
    // The code is stored before the observers are told, so that an observer calling getState() in
    // its update sees the new state.
    m_state = state;
    m_stateSubject.notify();
}

CString IEC1107Mgmt::getStateText() const
{
    CString text;
    // The code is added to the base of the text ids: STATE_OPEN (3) loads text 9603.
    ResourceMgmt::loadString(text, kStateTextBase + m_state);
    return text;
}

void IEC1107Mgmt::notifySettingsObservers(int hintId)
{
    // In this mode the hint id is dropped and observers receive the same plain notification as
    // from notifySettingsActivity().
    if (m_notifyWithoutHint) {
        m_settingsSubject.notify();
        return;
    }
    // The settings object is the source; it is no subject itself, so the
    // subject that carries its observers stands in.
    const Hint hint(hintId);
    m_settingsSubject.notify(&m_settingsSubject, &hint);
}

void IEC1107Mgmt::notifySettingsActivity() { m_settingsSubject.notify(); }

// A null observer is ignored here and in the other attach and detach methods, so callers need not
// test for one.
void IEC1107Mgmt::attachSettingsObserver(Observer* observer, InterThreadNotifyPost* poster)
{
    if (observer)
        m_settingsSubject.attach(observer, poster);
}

void IEC1107Mgmt::detachSettingsObserver(Observer* observer)
{
    if (observer)
        m_settingsSubject.detach(observer);
}

// State observers are kept apart from settings observers: who wants both kinds of notification has
// to attach twice, and detach twice.
void IEC1107Mgmt::attachStateObserver(Observer* observer, InterThreadNotifyPost* poster)
{
    if (observer)
        m_stateSubject.attach(observer, poster);
}

void IEC1107Mgmt::detachStateObserver(Observer* observer)
{
    if (observer)
        m_stateSubject.detach(observer);
}

// Changes the option and the tracer together; writing m_trace alone would leave the tracer in its
// former state.
void IEC1107Mgmt::setTrace(bool trace)
{
    m_trace = trace;
    switchTracer(trace);
}

// The level is stored signed but handed to the tracer as a DWORD.
void IEC1107Mgmt::setTraceLevel(int level)
{
    m_traceLevel = level;
    setTracerLevel(static_cast<DWORD>(level));
}

// Read from the client section whatever the role of the caller. The step through a signed 32-bit
// type keeps negative leads where long is wider: a stored 0xFFFFFFFF gives -1 and not 4294967295.
long getTimeFeed() { return static_cast<long>(static_cast<std::int32_t>(CAppRegistry().readNumber(kClientSection, kTimeFeed, 0))); }
