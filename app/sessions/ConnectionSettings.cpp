#include "app/sessions/ConnectionSettings.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "app/sessions/ParamSessionSettings.h"
#include "app/sessions/PropertyPagesMgmt.h"
#include "base/ConfigKeys.h"
#include "base/Conversion.h"
#include "base/StringList.h"
#include "comm/layer/OptionSet.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/physical/NetworkMgmt.h"
#include "dlms/client/DLMSMgmt.h"
#include "dlms/client/VAAAccessMgmt.h"

namespace {

// Sections that the one-line spelling may name.
constexpr const char* kLineSections[] = {
    "DLMS",    "IEC1107", "IEC1107Plus", "HDLC",          "SerialComm", "Network",
    "Wrapper", "DlmsCOM", "Modem",       "PropertyPages", "VAAAccess",  "Network\\IPAddress",
};

constexpr const char* kPhoneSection = "Modem";
constexpr const char* kPhysAddressSection = "Session";
constexpr const char* kPhoneKey = "PhoneNo";
constexpr const char* kPhysAddressKey = "PhysAdr";
constexpr const char* kDwordMark = "dword:";
constexpr int kMaxBaudrateWithEcho = 19200;
constexpr int kMaxBaudrateOfAdapter = 9600;

bool isLineSection(const CString& section)
{
    return std::any_of(std::begin(kLineSections), std::end(kLineSections),
                       [&](const char* known) { return section == known; });
}

bool isQuoted(const CString& text)
{
    return text.GetLength() >= 2 && text[0] == '"' && text[text.GetLength() - 1] == '"';
}

// The option name as the settings object should see it: brackets and quotes
// belong to the spellings, not to the name.
CString cleanName(CString name)
{
    name.Remove('[');
    name.Remove(']');
    name.Remove('"');
    name.Trim();
    return name;
}

bool isPositiveNumber(const CString& text)
{
    bool ok = false;
    const std::int32_t n = convertToInt32(text, ok);
    return ok && n > 0;
}

CString optionLine(const char* section, const char* key, const CString& value)
{
    CString line;
    line.Format("%s.%s=%s", section, key, value.GetString());
    return line;
}

} // namespace

ConnectionSettings::ConnectionSettings(bool loadFromRegistry) : m_loadFromRegistry(loadFromRegistry)
{
    reset();
}

ConnectionSettings::~ConnectionSettings() = default;

void ConnectionSettings::reset() { rebuild(m_loadFromRegistry); }

void ConnectionSettings::rebuildFromRegistry() { rebuild(true); }

void ConnectionSettings::rebuild(bool fromRegistry)
{
    m_phones.removeAll();
    m_physAddresses.removeAll();
    m_ipAddresses.removeAll();
    m_access.set(new VAAAccessMgmt(fromRegistry));
    m_options.set(new PropertyPagesMgmt(fromRegistry));
    m_dlms.set(new DLMSMgmt(fromRegistry));
    m_iec.set(new IEC1107Mgmt(false, fromRegistry));
    m_hdlc.set(new HDLCMgmt(false, fromRegistry));
    m_network.set(new NetworkMgmt(fromRegistry));
    m_wrapper.set(new WrapperMgmt(fromRegistry));
    m_serial.set(new SerialCommMgmt(CString(), false, fromRegistry));
    if (fromRegistry) {
        m_access->loadFromRegistry();
    } else {
        m_dlms->setReloadOptionsBeforeOpening(false);
        m_iec->setReloadOptionsBeforeOpening(false);
        m_hdlc->setReloadOptionsBeforeOpening(false);
        m_serial->setReloadOptionsBeforeOpening(false);
        m_network->setReloadOptionsBeforeOpening(false);
        m_options->setMaxIECBaudrate(m_iec->getMaxBaudrate());
    }
    m_iec->setIPComm(false);
    m_options->loadTraceSettings();
}

// ---- the profile text ------------------------------------------------------

bool ConnectionSettings::applyOption(BaseManagement& settings, CString name, CString value)
{
    name = cleanName(name);
    if (name.IsEmpty())
        return true;
    if (isQuoted(value))
        value = value.Mid(1, value.GetLength() - 2);
    else if (value.Find(kDwordMark) == 0)
        value = value.Mid(static_cast<int>(std::char_traits<char>::length(kDwordMark)));
    if (settings.isStripSectionPrefix()) {
        const int dot = name.ReverseFind('.');
        if (dot >= 0)
            name = name.Mid(dot + 1);
    }
    return settings.setOption(name, value);
}

bool ConnectionSettings::parse(const CString& text, bool resetFirst)
{
    if (text.IsEmpty())
        return true;
    if (resetFirst)
        reset();
    bool result = true;
    const StringList lines(text, "\r\n", true);
    for (int i = 0; i < lines.getCount(); ++i) {
        CString line = lines.getAt(i);
        // Only the first "=" ends the name: a value may hold more of them.
        const int equals = line.Find('=');
        const CString keyPart = equals >= 0 ? line.Left(equals) : line;
        const StringList keyPieces(keyPart, ".", true);
        if (keyPieces.getCount() == 2 && equals >= 0) {
            if (!isLineSection(keyPieces.getAt(0)))
                continue;
            m_currentSection = keyPieces.getAt(0);
        } else {
            const StringList pieces(line, "[]", true);
            if (pieces.getCount() == 2) {
                m_currentSection = pieces.getAt(0);
            } else if (line.Find('[') >= 0 && line.Find(']') >= 0) {
                m_currentSection = line;
                continue;
            } else {
                line = m_currentSection + "." + line;
            }
        }
        result = applyLine(line, m_currentSection, result);
    }
    return result;
}

bool ConnectionSettings::applyLine(const CString& line, const CString& sectionText, bool result)
{
    const int equals = line.Find('=');
    if (equals < 0)
        return result; // not an option: skipped
    const CString name = line.Left(equals);
    const CString value = line.Mid(equals + 1);
    CString section = cleanName(sectionText);
    section.MakeUpper();
    auto has = [&](const char* part) { return section.Find(part) >= 0; };

    BaseManagement* target = nullptr;
    if (has("DLMS") && !has("DLMSCOM"))
        target = m_dlms.get();
    else if (has("IEC"))
        target = m_iec.get();
    else if (has("HDLC"))
        target = m_hdlc.get();
    else if (has("SERIALCOMM"))
        target = m_serial.get();
    else if (has("NETWORK") && has("IPADDRESS"))
        return applyListLine(m_ipAddresses, keys::session::kIPAdr, name, value);
    else if (has("NETWORK"))
        target = m_network.get();
    else if (has("WRAPPER"))
        target = m_wrapper.get();
    else if (has("MODEM"))
        return applyListLine(m_phones, kPhoneKey, name, value);
    else if (has("PROPERTYPAGES"))
        target = m_options.get();
    else if (has("VAAACCESS"))
        target = m_access.get();
    else if (has("SESSION"))
        return applyListLine(m_physAddresses, kPhysAddressKey, name, value);
    if (!target)
        return result;
    return applyOption(*target, name, value) && result;
}

bool ConnectionSettings::applyListLine(TByValueList<CString>& list, const char* entryKey, const CString& name,
                                       const CString& value)
{
    const CString key = cleanName(name);
    const int at = key.Find(entryKey);
    if (at < 0)
        return false;
    CString entry = value;
    if (isQuoted(entry))
        entry = entry.Mid(1, entry.GetLength() - 2);
    if (entry.IsEmpty())
        return false;
    const CString position = key.Mid(at + static_cast<int>(std::char_traits<char>::length(entryKey)));
    if (!isPositiveNumber(position)) {
        list.add(new CString(entry));
        return true;
    }
    const int index = stringToInt(position) - 1;
    if (index >= kMaxListEntries)
        return false;
    while (list.getCount() <= index)
        list.add(new CString());
    *list.getAt(index) = entry;
    return true;
}

CString ConnectionSettings::listAsRegistryText(const TByValueList<CString>& list, const char* section,
                                               const char* entryKey)
{
    if (list.getCount() == 0)
        return CString();
    CString text;
    text.Format(keys::commProfile::kRegistrySectionFormat, section);
    for (int i = 0; i < list.getCount(); ++i) {
        CString line;
        line.Format("\"%s%i\"=\"%s\"\n", entryKey, i + 1, list.getAt(i)->GetString());
        text += line;
    }
    return text;
}

CString ConnectionSettings::toRegistryText(bool withTrace)
{
    const bool withPasswords = m_access->getSavePasswords();
    CString text;
    text += m_access->exportAsRegistryText(CString(), true) + "\n";
    text += m_options->exportAsRegistryText(CString(), true) + "\n";

    // For this export only; the settings export everything otherwise.
    auto exportSwitches = [this](bool trace, bool passwords) {
        m_dlms->setExportTraceOptions(trace);
        m_iec->setExportTraceOptions(trace);
        m_hdlc->setExportTraceOptions(trace);
        m_serial->setExportTraceOptions(trace);
        m_dlms->setExportPasswords(passwords);
        m_iec->setExportPasswords(passwords);
    };
    exportSwitches(withTrace, withPasswords);
    const std::initializer_list<BaseManagement*> layers = {m_dlms.get(),    m_iec.get(),     m_hdlc.get(),
                                                           m_network.get(), m_wrapper.get(), m_serial.get()};
    for (BaseManagement* settings : layers)
        text += settings->exportAsRegistryText(CString(), true) + "\n";
    exportSwitches(true, true);

    text += listAsRegistryText(m_phones, kPhoneSection, kPhoneKey) + "\n";
    text += listAsRegistryText(m_physAddresses, kPhysAddressSection, kPhysAddressKey) + "\n";
    text += listAsRegistryText(m_ipAddresses, keys::session::kNetworkIPAddress, keys::session::kIPAdr) + "\n";
    return text;
}

std::unique_ptr<ConnectionSettings> ConnectionSettings::copy()
{
    auto made = std::make_unique<ConnectionSettings>(m_loadFromRegistry);
    made->parse(toRegistryText(true), true);
    made->m_iecSelected = m_iecSelected;
    made->m_profileName = m_profileName;
    return made;
}

BaseManagement* ConnectionSettings::getSettingsOfCategory(const CString& category) const
{
    for (BaseManagement* settings : std::initializer_list<BaseManagement*>{
             m_dlms.get(), m_iec.get(), m_hdlc.get(), m_network.get(), m_serial.get(), m_wrapper.get(), m_options.get()})
        if (settings->getCategoryName() == category)
            return settings;
    return nullptr;
}

bool ConnectionSettings::applyOptionSet(const OptionSet& set)
{
    bool allTaken = true;
    for (const OptionSet::Option& option : set.getOptions()) {
        BaseManagement* settings = getSettingsOfCategory(option.category);
        allTaken = settings && settings->setOption(option.name, option.value) && allTaken;
    }
    return allTaken;
}

CString ConnectionSettings::optionSetText(const OptionSet& set)
{
    CString text;
    for (BaseManagement* settings : std::initializer_list<BaseManagement*>{
             m_options.get(), m_dlms.get(), m_iec.get(), m_hdlc.get(), m_network.get(), m_wrapper.get(), m_serial.get()}) {
        CString header;
        CString lines;
        for (const OptionSet::Option& option : set.getOptions()) {
            if (getSettingsOfCategory(option.category) != settings)
                continue;
            // Its header line, then the option's line.
            const CString exported = settings->exportAsRegistryText(option.name, true);
            const int lineEnd = exported.Find('\n');
            if (lineEnd < 0)
                continue;
            if (header.IsEmpty())
                header = exported.Left(lineEnd + 1);
            lines += exported.Mid(lineEnd + 1);
        }
        if (!lines.IsEmpty())
            text += header + lines + "\n";
    }
    return text;
}

// ---- into and out of the session settings ---------------------------------

void ConnectionSettings::deriveLayerSettings()
{
    const int physical = m_options->getPhysicalInterfaceProperty();
    const int start = m_options->getStartProtocol();
    const int interfaceType = m_options->getSerialInterfaceType();
    const int maxBaudrate = m_options->getMaxIECBaudrate();

    m_serial->setWaitForEcho(physical == 1);
    if (m_iecSelected || start == PropertyPagesMgmt::START_IEC_THEN_HDLC)
        m_iec->setShunt(false);
    else if (start == PropertyPagesMgmt::START_BY_INTERFACE_TYPE)
        m_iec->setShunt(interfaceType == 0);
    else
        m_iec->setShunt(start == PropertyPagesMgmt::START_HDLC);
    const bool networkDelays = m_serial->getModemType() != 0;
    m_iec->setUseNetworkDelays(networkDelays);
    m_iec->setP5(m_access->getW5Password());

    if (m_iec->isShunt())
        m_iec->setMaxBaudrate(m_iec->getInitialBaudrate());
    else if (m_serial->isWaitForEcho())
        m_iec->setMaxBaudrate(std::min(maxBaudrate, kMaxBaudrateWithEcho));
    else if (maxBaudrate > 0)
        m_iec->setMaxBaudrate(maxBaudrate);
    if (interfaceType == 2 || interfaceType == 3)
        m_iec->setMaxBaudrate(std::min(maxBaudrate, kMaxBaudrateOfAdapter));

    m_hdlc->setUseNetworkDelays(networkDelays);
    const CString port = m_serial->getPortName();
    if (port == keys::serialComm::kConnectionModem) {
        m_iec->setIgnoreBaudrateSwitching(true);
        m_serial->setExternalPortHandling(true);
        m_serial->setExternalPortAsModem(true);
    } else {
        m_serial->setExternalPortHandling(false);
        m_serial->setExternalPortAsModem(false);
    }
    m_network->setModemType(m_serial->getModemType());
    m_network->setInitialDelay(m_serial->getInitialDelay());
    m_wrapper->setIPComm(port == keys::serialComm::kConnectionTcpIp);
    const bool withHdlc = start != PropertyPagesMgmt::START_WRAPPER;
    m_dlms->setWithHDLC(withHdlc);
    if (withHdlc) {
        m_network->setGSMResponseTimeout(static_cast<int>(m_hdlc->getGSMReceiveTimeout()));
        m_dlms->setLLC(true);
    } else {
        m_network->setGSMResponseTimeout(m_wrapper->getNetworkResponseTimeout());
        m_dlms->setLLC(false);
    }
}

void ConnectionSettings::copyTraceSettings()
{
    const PropertyPagesMgmt& o = *m_options;
    m_dlms->setTraceOn(o.getDLMSTrace());
    m_dlms->setTraceLevel(o.getDLMS_TraceLevel());
    m_dlms->setFlush(o.getDLMS_Flush());
    m_dlms->setTraceFile(o.getDLMS_File());
    m_dlms->setTraceInfo(o.getTraceInfo());
    m_hdlc->setTrace(o.getHDLCTrace());
    m_hdlc->setTraceLevel(static_cast<DWORD>(o.getHDLC_TraceLevel()));
    m_hdlc->setFlush(o.getHDLC_Flush());
    m_hdlc->setFile(o.getHDLC_File());
    m_iec->setTrace(o.getIEC1107Trace());
    m_iec->setTraceLevel(o.getIEC1107_TraceLevel());
    m_iec->setFlush(o.getIEC1107_Flush());
    m_iec->setTraceFile(o.getIEC1107_File());
    m_serial->setTraceOn(o.getSerialCommTrace());
    m_serial->setTraceLevel(o.getSerialCommTraceLevel());
    m_serial->setTraceFlush(o.getSerialCommFlush());
    m_serial->setTraceFile(o.getSerialCommFile());
    m_wrapper->setTraceOn(o.getWrapper_Trace());
    m_wrapper->setTraceLevel(o.getWrapper_TraceLevel());
    m_wrapper->setFlush(o.getWrapper_Flush());
    m_wrapper->setTraceFile(o.getWrapper_File());
}

void ConnectionSettings::applyTo(ParamSessionSettings* settings)
{
    if (!settings)
        return;
    deriveLayerSettings();
    copyTraceSettings();
    settings->getDLMSMgmt()->copyOptionsFrom(*m_dlms);
    settings->getIEC1107Mgmt()->assign(*m_iec);
    settings->getHDLCMgmt()->copyFrom(*m_hdlc);
    settings->getNetworkMgmt()->copyFrom(*m_network);
    settings->getWrapperMgmt()->copyFrom(*m_wrapper);
    settings->getSerialCommMgmt()->copyFrom(*m_serial);
    settings->setOptionsComFilePostfix(m_profileName);
    settings->setValue(kPropertyPagesValue, m_options->exportAsRegistryText(CString(), false));
    settings->setValue(kPhoneListValue, listAsRegistryText(m_phones, kPhoneSection, kPhoneKey));
    settings->setValue(kPhysAddressListValue,
                       listAsRegistryText(m_physAddresses, kPhysAddressSection, kPhysAddressKey));
    settings->setValue(kIPAddressListValue,
                       listAsRegistryText(m_ipAddresses, keys::session::kNetworkIPAddress, keys::session::kIPAdr));
    settings->setValue(kProfileNameValue, m_profileName);
    // A modem session matches only the number it dialled: the profile's
    // most recent one.
    settings->setPhoneNumber(m_phones.getCount() > 0 ? *m_phones.getAt(0) : CString());
}

void ConnectionSettings::loadFrom(ParamSessionSettings* settings)
{
    if (!settings)
        return;
    m_dlms->copyOptionsFrom(*settings->getDLMSMgmt());
    m_iec->assign(*settings->getIEC1107Mgmt());
    m_hdlc->copyFrom(*settings->getHDLCMgmt());
    m_network->copyFrom(*settings->getNetworkMgmt());
    m_wrapper->copyFrom(*settings->getWrapperMgmt());
    m_serial->copyFrom(*settings->getSerialCommMgmt());
    m_profileName = settings->getOptionsComFilePostfix();
    const StringList lines(settings->getValue(kPropertyPagesValue), "\r\n", true);
    for (int i = 0; i < lines.getCount(); ++i) {
        const CString& line = lines.getAt(i);
        const int equals = line.Find('=');
        if (equals > 0)
            applyOption(*m_options, line.Left(equals), line.Mid(equals + 1));
    }
    parse(settings->getValue(kPhoneListValue), false);
    parse(settings->getValue(kPhysAddressListValue), false);
    parse(settings->getValue(kIPAddressListValue), false);
    m_profileName = settings->getValue(kProfileNameValue);
}

// ---- the user's choices ----------------------------------------------------

void ConnectionSettings::applyOptionText(const char* section, const char* key, const CString& value)
{
    parse(optionLine(section, key, value), false);
}

void ConnectionSettings::setIECInitialBaudrate(const CString& rate)
{
    if (!rate.IsEmpty())
        applyOptionText(keys::iec1107::kSection, keys::iec1107::kInitialBaudrate, rate);
}

void ConnectionSettings::setSerialInterfaceType(int type)
{
    const char* adapter = type == 2   ? keys::serialComm::kAdapterPMR_1
                          : type == 3 ? keys::serialComm::kAdapterPMR_1A
                                      : keys::serialComm::kAdapterNone;
    applyOptionText(keys::serialComm::kSection, keys::serialComm::kBlueTooth, adapter);
    m_options->setSerialInterfaceType(type);
}

void ConnectionSettings::selectVAA(int accessNumber)
{
    m_access->setDefaultVAA(accessNumber);
    // The octets the meter gets, whatever form the password was typed in.
    const CString password = m_access->getEntrySecret(accessNumber);
    const CString key = m_access->getEntryTEAKey(accessNumber);
    const int type = m_access->getEntryPasswordType(accessNumber);
    const int address = m_access->getEntryAddress(accessNumber);
    m_dlms->setPassword(password);
    m_dlms->setLevel(static_cast<BYTE>(type));
    m_iec->setPassword(password);
    m_iec->setPwType(type >= 1 && type <= 3 ? type : 0);
    if (type == 3)
        m_iec->setTEAKey(key);
    m_hdlc->setSrcUpperMACAddress(static_cast<WORD>(address));
    m_wrapper->setSrcPort(static_cast<std::uint16_t>(address));
}

void ConnectionSettings::setPhysicalAddress(bool use, const CString& text)
{
    const StringList pieces(text, ";", false);
    const CString device = pieces.getAt(0);
    const CString hdlcAddress = pieces.getAt(1);
    m_iec->setDeviceAddress(device);
    m_iec->setDeviceAddressUsed(use && !device.IsEmpty());
    m_hdlc->setLowerMACUsed(use && !hdlcAddress.IsEmpty());
    if (m_hdlc->getLowerMACUsed()) {
        bool ok = false;
        const std::uint16_t address = convertToUInt16(hdlcAddress, ok);
        m_hdlc->setDestLowerMACAddress(ok ? address : 0);
    }
}

void ConnectionSettings::setLogicalDevice(bool isMeter, bool iecSelected)
{
    const WORD defaultAddress = isMeter ? 1 : 17;
    const CString defaultText = isMeter ? CString() : CString(".2");
    const bool useOwn = m_options->getUseOwnLogDeviceAddess() && !m_options->getOwnLogDeviceAddess().IsEmpty();
    if (iecSelected) {
        m_iec->setLogDeviceAddress(useOwn ? m_options->getOwnLogDeviceAddess() : defaultText);
        m_hdlc->setDestUpperMACAddress(defaultAddress);
        return;
    }
    m_iec->setLogDeviceAddress(defaultText);
    WORD address = defaultAddress;
    if (useOwn) {
        bool ok = false;
        const std::uint16_t own = convertToUInt16(m_options->getOwnLogDeviceAddess(), ok);
        if (ok)
            address = own;
    }
    m_hdlc->setDestUpperMACAddress(address);
    m_wrapper->setDestPort(address);
}

void ConnectionSettings::setIPAddress(bool use, const CString& text, const CString& localIP)
{
    const StringList pieces(text, ":", true);
    bool ok = false;
    const std::int32_t port = pieces.getCount() == 2 ? convertToInt32(pieces.getAt(1), ok) : 0;
    // A host without a port is reached at the profile's port.
    if (use && (ok || pieces.getCount() == 1)) {
        if (ok)
            m_network->setPortNumber(port);
        m_network->setServerIP(pieces.getAt(0));
        m_network->setLocalIP(localIP);
    } else {
        m_network->setPortNumber(0);
        m_network->setServerIP(CString());
    }
}

// ---- lists -----------------------------------------------------------------

CString ConnectionSettings::listAsText(const TByValueList<CString>& list)
{
    CString text;
    for (int i = 0; i < list.getCount(); ++i)
        text += *list.getAt(i) + "\n";
    return text;
}

void ConnectionSettings::removeEntry(TByValueList<CString>& list, const CString& text)
{
    if (text.IsEmpty())
        return;
    for (int i = 0; i < list.getCount(); ++i)
        if (*list.getAt(i) == text) {
            delete list.getAt(i);
            list.removeAt(i);
            return;
        }
}

void ConnectionSettings::addToFront(TByValueList<CString>& list, const CString& text)
{
    if (text.IsEmpty())
        return;
    removeEntry(list, text);
    list.insertAt(new CString(text), 0);
}

CString ConnectionSettings::getPhoneList() const { return listAsText(m_phones); }
CString ConnectionSettings::getPhysAddressList() const { return listAsText(m_physAddresses); }
CString ConnectionSettings::getIPAddressList() const { return listAsText(m_ipAddresses); }
void ConnectionSettings::addPhone(const CString& text) { addToFront(m_phones, text); }
void ConnectionSettings::addPhysAddress(const CString& text) { addToFront(m_physAddresses, text); }
void ConnectionSettings::addIPAddress(const CString& text) { addToFront(m_ipAddresses, text); }
void ConnectionSettings::removePhone(const CString& text) { removeEntry(m_phones, text); }
void ConnectionSettings::removePhysAddress(const CString& text) { removeEntry(m_physAddresses, text); }
void ConnectionSettings::removeIPAddress(const CString& text) { removeEntry(m_ipAddresses, text); }

int ConnectionSettings::getStartProtocol() const
{
    const int start = m_options->getStartProtocol();
    if (start != 0)
        return start;
    if (!m_dlms->isWithHDLC())
        return PropertyPagesMgmt::START_WRAPPER;
    return m_iec->isShunt() ? PropertyPagesMgmt::START_HDLC : PropertyPagesMgmt::START_IEC_THEN_HDLC;
}

CString ConnectionSettings::baudRateList(bool extended)
{
    CString list = "300 bps\n600 bps\n1200 bps\n2400 bps\n4800 bps\n9600 bps\n19200 bps\n";
    if (extended)
        list += "38400 bps\n57600 bps\n115200 bps\n";
    return list;
}
