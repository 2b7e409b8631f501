#include "dlms/client/DLMSMgmt.h"

#include "base/AdvObserver.h"
#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "base/DefaultSecrets.h"
#include "base/Conversion.h"
#include "base/Hint.h"
#include "base/Trace.h"
#include "platform/DataProtection.h"

namespace k = keys::dlms;

namespace {
constexpr const char* kCategory = k::kCategory;
constexpr const char* kApplNameBrevaDefault = "2,16,756,5,8,1,2";
constexpr const char* kMechNameBrevaDefault = "2,16,756,5,8,2,1";
constexpr const char* kApplNameNubaDefault = "3,3,1,11,1,1";
constexpr const char* kMechNameNubaDefault = "3,3,1,11,2,1";
} // namespace

DLMSMgmt::DLMSMgmt(bool loadNow)
    : BaseManagement(kCategory),
      m_password(defaultSecrets::meterPassword()),
      m_applNameBreva(kApplNameBrevaDefault),
      m_mechNameBreva(kMechNameBrevaDefault),
      m_applNameNuba(kApplNameNubaDefault),
      m_mechNameNuba(kMechNameNubaDefault),
      m_supportedProtocolVersion("1"),
      m_notMultiRequestSWVersions(k::kNotMultiRequestSWVersionsDefault),
      m_registryBacked(loadNow)
{
    if (loadNow)
        loadFromRegistry();
    else
        m_reloadBeforeOpening = false;
}

DLMSMgmt::~DLMSMgmt() = default;

void DLMSMgmt::loadFromRegistry()
{
    if (!m_registryBacked)
        return;
    CAppRegistry registry;
    const CString section = k::kSection;
    auto number = [&](const char* name, DWORD defaultValue) { return registry.readNumber(section, name, defaultValue); };
    auto flag = [&](const char* name, DWORD defaultValue) { return number(name, defaultValue) == 1; };
    auto text = [&](const char* name, const CString& defaultValue) {
        return registry.readString(section, name, defaultValue);
    };

    m_llcQuality = static_cast<BYTE>(number(k::kLLCQuality, 0));
    m_level = static_cast<BYTE>(number(k::kLevel, 0));
    m_lsapSourceSend = static_cast<BYTE>(number(k::kLSAPSourceSend, 0xE6));
    m_lsapDest = static_cast<BYTE>(number(k::kLSAPDest, 0xE6));
    m_lsapSourceReceive = static_cast<BYTE>(number(k::kLSAPSourceReceive, 0xE7));
    m_llc = flag(k::kLLC, 1);
    m_traceOn = flag(k::kTraceOn, 0);
    m_flush = flag(k::kTraceFlush, 0);
    m_withTestServer = flag(k::kWithTestServer, 0);
    m_nuba = flag(k::kNuba, 0);
    platform::openStoredSecret(text(k::kACSEPW, defaultSecrets::meterPassword()), m_password);
    m_traceFile = text(k::kTraceFile, CString());
    m_applNameBreva = text(k::kApplNameBREVA, kApplNameBrevaDefault);
    m_mechNameBreva = text(k::kMechNameBREVA, kMechNameBrevaDefault);
    m_applNameNuba = text(k::kApplNameNUBA, kApplNameNubaDefault);
    m_mechNameNuba = text(k::kMechNameNUBA, kMechNameNubaDefault);
    m_confIgnore = flag(k::kDLMSConfIgnore, 0);
    m_traceInfo = flag(k::kTraceInfo, 0);
    m_changeVaaAllowed = flag(k::kChangeVAAAllowed, 0);
    m_hlsChallenge = static_cast<WORD>(number(k::kHLSChallenge, m_hlsChallenge));
    m_acseEdition = static_cast<std::int32_t>(number(k::kACSEEdition, 0));
    m_traceLevel = static_cast<std::int32_t>(number(k::kTraceLevel, 2));
    m_supportedProtocolVersion = text(k::kSuportedProtocolVersion, "1");
    m_reloadBeforeOpening = flag(k::kReloadOptionsBeforeOpening, 1);
    m_checkPduSize = flag(k::kCheckPDUSize, 1);
    m_shortNameAddressing = flag(k::kShortNameAddressing, 1);
    m_slb = flag(k::kSLB, 0);
    m_maxShortNameRequestEntries = static_cast<std::int32_t>(number(k::kMaxShortNameRequestEntries, 1));
    m_withHdlc = flag(k::kWithHDLC, 1);
    m_conformanceWithTag = flag(k::kConformanceWithAdditionalApplicationTag, 0);
    setProposedMaxPduSize(static_cast<WORD>(number(k::kProposedMaxPduSize, kDefaultProposedMaxPduSize)));
    m_notMultiRequestSWVersions = text(k::kNotMultiRequestSWVersions, m_notMultiRequestSWVersions);
    m_loadSoftwareVersion = flag(k::kLoadSoftwareVersion, 1);
    m_llcOverWrapper = flag(k::kLLCOverWrapper, 1);
    m_releaseOverHdlc = flag(k::kReleaseOverHDLC, 0);
}

void DLMSMgmt::saveToRegistry()
{
    if (!m_registryBacked)
        return;
    CAppRegistry registry;
    const CString section = k::kSection;
    auto number = [&](const char* name, DWORD value) { registry.writeNumber(section, name, value); };
    auto flag = [&](const char* name, bool on) { number(name, on ? 1 : 0); };
    auto text = [&](const char* name, const CString& value) { registry.writeString(section, name, value); };

    number(k::kLSAPSourceSend, m_lsapSourceSend);
    number(k::kLSAPSourceReceive, m_lsapSourceReceive);
    number(k::kLevel, m_level);
    number(k::kLLCQuality, m_llcQuality);
    flag(k::kLLC, m_llc);
    number(k::kLSAPDest, m_lsapDest);
    flag(k::kTraceOn, m_traceOn);
    flag(k::kTraceFlush, m_flush);
    flag(k::kWithTestServer, m_withTestServer);
    flag(k::kNuba, m_nuba);
    // The password never goes to the store in clear; when it cannot be
    // protected the stored value stays as it was.
    CString stored;
    if (platform::sealSecret(m_password, stored))
        text(k::kACSEPW, stored);
    text(k::kTraceFile, m_traceFile);
    text(k::kApplNameBREVA, m_applNameBreva);
    text(k::kApplNameNUBA, m_applNameNuba);
    text(k::kMechNameBREVA, m_mechNameBreva);
    text(k::kMechNameNUBA, m_mechNameNuba);
    flag(k::kDLMSConfIgnore, m_confIgnore);
    flag(k::kTraceInfo, m_traceInfo);
    flag(k::kChangeVAAAllowed, m_changeVaaAllowed);
    number(k::kACSEEdition, static_cast<DWORD>(m_acseEdition));
    number(k::kTraceLevel, static_cast<DWORD>(m_traceLevel));
    text(k::kSuportedProtocolVersion, m_supportedProtocolVersion);
    flag(k::kReloadOptionsBeforeOpening, m_reloadBeforeOpening);
    flag(k::kCheckPDUSize, m_checkPduSize);
    flag(k::kShortNameAddressing, m_shortNameAddressing);
    flag(k::kSLB, m_slb);
    number(k::kMaxShortNameRequestEntries, static_cast<DWORD>(m_maxShortNameRequestEntries));
    flag(k::kWithHDLC, m_withHdlc);
    flag(k::kConformanceWithAdditionalApplicationTag, m_conformanceWithTag);
    number(k::kProposedMaxPduSize, m_proposedMaxPduSize);
    text(k::kNotMultiRequestSWVersions, m_notMultiRequestSWVersions);
    flag(k::kLoadSoftwareVersion, m_loadSoftwareVersion);
    flag(k::kLLCOverWrapper, m_llcOverWrapper);
    flag(k::kReleaseOverHDLC, m_releaseOverHdlc);
}

bool DLMSMgmt::setOption(const CString& name, const CString& value)
{
    struct FlagOption {
        const char* name;
        bool DLMSMgmt::*member;
    };
    static const FlagOption flags[] = {
        {k::kNuba, &DLMSMgmt::m_nuba},
        {k::kShortNameAddressing, &DLMSMgmt::m_shortNameAddressing},
        {k::kSLB, &DLMSMgmt::m_slb},
        {k::kDLMSConfIgnore, &DLMSMgmt::m_confIgnore},
        {k::kConformanceWithAdditionalApplicationTag, &DLMSMgmt::m_conformanceWithTag},
        {k::kCheckPDUSize, &DLMSMgmt::m_checkPduSize},
        {k::kLLC, &DLMSMgmt::m_llc},
        {k::kWithHDLC, &DLMSMgmt::m_withHdlc},
        {k::kWithTestServer, &DLMSMgmt::m_withTestServer},
        {k::kChangeVAAAllowed, &DLMSMgmt::m_changeVaaAllowed},
        {k::kReloadOptionsBeforeOpening, &DLMSMgmt::m_reloadBeforeOpening},
        {k::kLoadSoftwareVersion, &DLMSMgmt::m_loadSoftwareVersion},
        {k::kTraceInfo, &DLMSMgmt::m_traceInfo},
        {k::kTraceFlush, &DLMSMgmt::m_flush},
        {k::kLLCOverWrapper, &DLMSMgmt::m_llcOverWrapper},
        {k::kReleaseOverHDLC, &DLMSMgmt::m_releaseOverHdlc},
    };
    struct ByteOption {
        const char* name;
        BYTE DLMSMgmt::*member;
    };
    static const ByteOption bytes[] = {
        {k::kLevel, &DLMSMgmt::m_level},
        {k::kLSAPSourceSend, &DLMSMgmt::m_lsapSourceSend},
        {k::kLSAPSourceReceive, &DLMSMgmt::m_lsapSourceReceive},
        {k::kLLCQuality, &DLMSMgmt::m_llcQuality},
        {k::kLSAPDest, &DLMSMgmt::m_lsapDest},
    };
    struct TextOption {
        const char* name;
        CString DLMSMgmt::*member;
    };
    static const TextOption texts[] = {
        {k::kApplNameBREVA, &DLMSMgmt::m_applNameBreva},
        {k::kMechNameBREVA, &DLMSMgmt::m_mechNameBreva},
        {k::kApplNameNUBA, &DLMSMgmt::m_applNameNuba},
        {k::kMechNameNUBA, &DLMSMgmt::m_mechNameNuba},
        {k::kSuportedProtocolVersion, &DLMSMgmt::m_supportedProtocolVersion},
        {k::kNotMultiRequestSWVersions, &DLMSMgmt::m_notMultiRequestSWVersions},
    };

    for (const FlagOption& option : flags) {
        if (name == option.name) {
            this->*option.member = value == "1";
            return true;
        }
    }
    for (const ByteOption& option : bytes) {
        if (name == option.name) {
            this->*option.member = static_cast<BYTE>(stringToUInt8(value));
            return true;
        }
    }
    for (const TextOption& option : texts) {
        if (name == option.name) {
            this->*option.member = value;
            return true;
        }
    }
    if (name == k::kTraceOn) {
        setTraceOn(value == "1");
        return true;
    }
    if (name == k::kTraceFile)
        return Trace::resolveImportedPath(value, m_traceFile);
    if (name == k::kACSEPW) {
        // Exports carry the protected form; a value that does not unprotect
        // under this user's key is refused rather than taken as a password.
        CString plain;
        if (!platform::openStoredSecret(value, plain))
            return false;
        m_password = plain;
        return true;
    }
    if (name == k::kHLSChallenge) {
        m_hlsChallenge = static_cast<WORD>(stringToUInt16(value));
        return true;
    }
    if (name == k::kProposedMaxPduSize) {
        setProposedMaxPduSize(static_cast<WORD>(stringToUInt16(value)));
        return true;
    }
    if (name == k::kMaxShortNameRequestEntries) {
        m_maxShortNameRequestEntries = stringToLong(value);
        return true;
    }
    if (name == k::kACSEEdition) {
        m_acseEdition = stringToLong(value);
        return true;
    }
    if (name == k::kTraceLevel) {
        setTraceLevel(stringToLong(value));
        return true;
    }
    return name == k::kRequestEntriesAccToSWVersion;
}

CString DLMSMgmt::exportAsRegistryText(const CString& filter, bool registryForm)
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

    CString lines;
    lines += intLine(k::kLevel, m_level);
    if (m_exportPasswords) {
        // Secrets leave only in protected form; without protection no line.
        CString stored;
        if (platform::sealSecret(m_password, stored))
            lines += textLine(k::kACSEPW, stored);
    }
    lines += boolLine(k::kReloadOptionsBeforeOpening, m_reloadBeforeOpening);
    lines += boolLine(k::kCheckPDUSize, m_checkPduSize);
    lines += boolLine(k::kShortNameAddressing, m_shortNameAddressing);
    lines += intLine(k::kMaxShortNameRequestEntries, m_maxShortNameRequestEntries);
    lines += textLine(k::kNotMultiRequestSWVersions, m_notMultiRequestSWVersions);
    if (m_exportTraceOptions) {
        lines += intLine(k::kTraceOn, m_traceOn ? 1 : 0);
        lines += textLine(k::kTraceFile, m_traceFile);
        lines += intLine(k::kTraceLevel, m_traceLevel);
        lines += boolLine(k::kTraceInfo, m_traceInfo);
        lines += boolLine(k::kTraceFlush, m_flush);
    }
    lines += intLine(k::kLSAPSourceSend, m_lsapSourceSend);
    lines += intLine(k::kLSAPSourceReceive, m_lsapSourceReceive);
    lines += textLine(k::kApplNameBREVA, m_applNameBreva);
    lines += textLine(k::kApplNameNUBA, m_applNameNuba);
    lines += textLine(k::kMechNameBREVA, m_mechNameBreva);
    lines += textLine(k::kMechNameNUBA, m_mechNameNuba);
    lines += intLine(k::kLLCQuality, m_llcQuality);
    lines += boolLine(k::kLLC, m_llc);
    lines += intLine(k::kLSAPDest, m_lsapDest);
    lines += boolLine(k::kWithTestServer, m_withTestServer);
    lines += boolLine(k::kNuba, m_nuba);
    lines += intLine(k::kDLMSConfIgnore, m_confIgnore ? 1 : 0);
    lines += boolLine(k::kChangeVAAAllowed, m_changeVaaAllowed);
    lines += intLine(k::kACSEEdition, m_acseEdition);
    lines += textLine(k::kSuportedProtocolVersion, m_supportedProtocolVersion);
    lines += boolLine(k::kWithHDLC, m_withHdlc);
    lines += boolLine(k::kConformanceWithAdditionalApplicationTag, m_conformanceWithTag);
    lines += intLine(k::kProposedMaxPduSize, m_proposedMaxPduSize);
    lines += boolLine(k::kSLB, m_slb);
    lines += boolLine(k::kLoadSoftwareVersion, m_loadSoftwareVersion);
    lines += boolLine(k::kLLCOverWrapper, m_llcOverWrapper);
    lines += boolLine(k::kReleaseOverHDLC, m_releaseOverHdlc);
    return withHeader(lines, registryForm, section);
}

void DLMSMgmt::copyOptionsFrom(const DLMSMgmt& other)
{
    m_level = other.m_level;
    m_password = other.m_password;
    m_applNameBreva = other.m_applNameBreva;
    m_mechNameBreva = other.m_mechNameBreva;
    m_applNameNuba = other.m_applNameNuba;
    m_mechNameNuba = other.m_mechNameNuba;
    m_nuba = other.m_nuba;
    m_acseEdition = other.m_acseEdition;
    m_supportedProtocolVersion = other.m_supportedProtocolVersion;
    m_shortNameAddressing = other.m_shortNameAddressing;
    m_slb = other.m_slb;
    m_confIgnore = other.m_confIgnore;
    m_conformanceWithTag = other.m_conformanceWithTag;
    m_proposedMaxPduSize = other.m_proposedMaxPduSize;
    m_checkPduSize = other.m_checkPduSize;
    m_llc = other.m_llc;
    m_lsapDest = other.m_lsapDest;
    m_lsapSourceSend = other.m_lsapSourceSend;
    m_lsapSourceReceive = other.m_lsapSourceReceive;
    m_llcQuality = other.m_llcQuality;
    m_withHdlc = other.m_withHdlc;
    m_withTestServer = other.m_withTestServer;
    m_changeVaaAllowed = other.m_changeVaaAllowed;
    m_reloadBeforeOpening = other.m_reloadBeforeOpening;
    m_maxShortNameRequestEntries = other.m_maxShortNameRequestEntries;
    m_notMultiRequestSWVersions = other.m_notMultiRequestSWVersions;
    m_loadSoftwareVersion = other.m_loadSoftwareVersion;
    m_llcOverWrapper = other.m_llcOverWrapper;
    m_releaseOverHdlc = other.m_releaseOverHdlc;
    m_traceOn = other.m_traceOn;
    m_traceLevel = other.m_traceLevel;
    m_traceInfo = other.m_traceInfo;
    m_traceFile = other.m_traceFile;
    m_flush = other.m_flush;
    applyTraceSettings();
}

void DLMSMgmt::applyTraceSettings()
{
    switchTracer(m_traceOn);
    setTracerLevel(static_cast<DWORD>(m_traceLevel));
}

void DLMSMgmt::setTraceOn(bool on)
{
    m_traceOn = on;
    switchTracer(on);
}

void DLMSMgmt::setTraceLevel(std::int32_t level)
{
    m_traceLevel = level;
    setTracerLevel(static_cast<DWORD>(level));
}

void DLMSMgmt::setProtocolState(WORD state)
{
    m_protocolState = state;
    notify();
}

void DLMSMgmt::notifyActivity()
{
    m_activitySubject.notify();
}

void DLMSMgmt::notifyActivityHint(int number)
{
    const Hint hint(number);
    m_activitySubject.notify(&m_activitySubject, &hint);
}

void DLMSMgmt::attachActivityObserver(AdvObserver* observer, InterThreadNotifyPost* poster)
{
    if (observer)
        m_activitySubject.attach(observer, poster);
}

void DLMSMgmt::detachActivityObserver(AdvObserver* observer)
{
    if (observer)
        m_activitySubject.detach(observer);
}

void DLMSMgmt::attachStateObserver(AdvObserver* observer, InterThreadNotifyPost* poster)
{
    if (observer)
        attach(observer, poster);
}
