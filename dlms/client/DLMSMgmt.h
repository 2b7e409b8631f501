#pragma once
// The settings of the DLMS layer and of its association (registry section
// "DLMS"). The object itself is the subject of the layer's protocol state;
// a second, embedded subject tells its observers of each request sent and of
// each association made.
#include <cstdint>

#include "base/AdvSubject.h"
#include "comm/layer/BaseManagement.h"
#include "dlms/types/DLMS_AssociationSettings.h"
#include "platform/CString.h"
#include "platform/Types.h"

class AdvObserver;
class InterThreadNotifyPost;

class DLMSMgmt : public BaseManagement, public AdvSubject, public DLMS_AssociationSettings {
public:
    static constexpr WORD kDefaultHLSChallenge = 0xFA58;
    // The receive PDU size the client proposes: as large as the field can
    // say, which the client's buffers take; a meter answers with its own
    // maximum. 0 (which a meter may take as a size too small for any
    // answer) is never proposed: a stored 0 reads as this.
    static constexpr WORD kDefaultProposedMaxPduSize = 0xFFFF;

    // loadNow: registry-backed, loaded at once. Otherwise nothing is read or
    // written and the options are not reloaded before opening.
    explicit DLMSMgmt(bool loadNow);
    ~DLMSMgmt() override;
    DLMSMgmt(const DLMSMgmt&) = delete;
    DLMSMgmt& operator=(const DLMSMgmt&) = delete;

    void loadFromRegistry() override;
    void saveToRegistry() override;
    CString exportAsRegistryText(const CString& filter, bool registryForm) override;
    bool setOption(const CString& name, const CString& value) override;

    // Every option but "HLSChallenge"; the attached tracer follows the trace
    // switch and level.
    void copyOptionsFrom(const DLMSMgmt& other);

    void setProtocolState(WORD state);
    WORD getProtocolState() const { return m_protocolState; }
    void notifyActivity();
    void notifyActivityHint(int number);
    void attachActivityObserver(AdvObserver* observer, InterThreadNotifyPost* poster);
    void detachActivityObserver(AdvObserver* observer);
    void attachStateObserver(AdvObserver* observer, InterThreadNotifyPost* poster);
    AdvSubject& getActivitySubject() { return m_activitySubject; }

    void setExportTraceOptions(bool on) { m_exportTraceOptions = on; }
    // Off: exports carry no "ACSEPW" line at all (profiles that keep no
    // passwords).
    void setExportPasswords(bool on) { m_exportPasswords = on; }
    bool isRegistryBacked() const { return m_registryBacked; }

    // DLMS_AssociationSettings
    BYTE getLevel() const override { return m_level; }
    CString getPassword() const override { return m_password; }
    CString getApplNameBreva() const override { return m_applNameBreva; }
    CString getMechNameBreva() const override { return m_mechNameBreva; }
    CString getApplNameNuba() const override { return m_applNameNuba; }
    CString getMechNameNuba() const override { return m_mechNameNuba; }
    CString getSupportedProtocolVersion() const override { return m_supportedProtocolVersion; }
    bool isShortNameAddressing() const override { return m_shortNameAddressing; }

    bool isNuba() const { return m_nuba; }
    std::int32_t getACSEEdition() const { return m_acseEdition; }
    bool isSLB() const { return m_slb; }
    bool isConfIgnore() const { return m_confIgnore; }
    bool isConformanceWithAdditionalApplicationTag() const { return m_conformanceWithTag; }
    WORD getProposedMaxPduSize() const { return m_proposedMaxPduSize; }
    bool isCheckPDUSize() const { return m_checkPduSize; }
    WORD getHLSChallenge() const { return m_hlsChallenge; }
    bool isLLC() const { return m_llc; }
    BYTE getLSAPDest() const { return m_lsapDest; }
    BYTE getLSAPSourceSend() const { return m_lsapSourceSend; }
    BYTE getLSAPSourceReceive() const { return m_lsapSourceReceive; }
    BYTE getLLCQuality() const { return m_llcQuality; }
    bool isWithHDLC() const { return m_withHdlc; }
    bool isWithTestServer() const { return m_withTestServer; }
    bool isChangeVAAAllowed() const { return m_changeVaaAllowed; }
    bool isReloadOptionsBeforeOpening() const { return m_reloadBeforeOpening; }
    std::int32_t getMaxShortNameRequestEntries() const { return m_maxShortNameRequestEntries; }
    CString getNotMultiRequestSWVersions() const { return m_notMultiRequestSWVersions; }
    bool isLoadSoftwareVersion() const { return m_loadSoftwareVersion; }
    // "LLCOverWrapper": the LLC header also over the wrapper (the maker's
    // meters expect it there).
    bool isLLCOverWrapper() const { return m_llcOverWrapper; }
    // "ReleaseOverHDLC": a release request before the HDLC disconnection.
    bool isReleaseOverHDLC() const { return m_releaseOverHdlc; }
    bool isTraceOn() const { return m_traceOn; }
    std::int32_t getTraceLevel() const { return m_traceLevel; }
    bool isTraceInfo() const { return m_traceInfo; }
    CString getTraceFile() const { return m_traceFile; }
    bool isFlush() const { return m_flush; }

    void setLevel(BYTE level) { m_level = level; }
    void setPassword(const CString& password) { m_password = password; }
    void setNuba(bool on) { m_nuba = on; }
    void setACSEEdition(std::int32_t edition) { m_acseEdition = edition; }
    void setSupportedProtocolVersion(const CString& text) { m_supportedProtocolVersion = text; }
    void setShortNameAddressing(bool on) { m_shortNameAddressing = on; }
    void setSLB(bool on) { m_slb = on; }
    void setConfIgnore(bool on) { m_confIgnore = on; }
    void setConformanceWithAdditionalApplicationTag(bool on) { m_conformanceWithTag = on; }
    void setProposedMaxPduSize(WORD size) { m_proposedMaxPduSize = size != 0 ? size : kDefaultProposedMaxPduSize; }
    void setCheckPDUSize(bool on) { m_checkPduSize = on; }
    void setLLC(bool on) { m_llc = on; }
    void setLSAPDest(BYTE value) { m_lsapDest = value; }
    void setLSAPSourceSend(BYTE value) { m_lsapSourceSend = value; }
    void setLSAPSourceReceive(BYTE value) { m_lsapSourceReceive = value; }
    void setLLCQuality(BYTE value) { m_llcQuality = value; }
    void setWithHDLC(bool on) { m_withHdlc = on; }
    void setWithTestServer(bool on) { m_withTestServer = on; }
    void setChangeVAAAllowed(bool on) { m_changeVaaAllowed = on; }
    void setReloadOptionsBeforeOpening(bool on) { m_reloadBeforeOpening = on; }
    void setMaxShortNameRequestEntries(std::int32_t count) { m_maxShortNameRequestEntries = count; }
    void setLoadSoftwareVersion(bool on) { m_loadSoftwareVersion = on; }
    void setLLCOverWrapper(bool on) { m_llcOverWrapper = on; }
    void setReleaseOverHDLC(bool on) { m_releaseOverHdlc = on; }
    void setTraceOn(bool on);
    void setTraceLevel(std::int32_t level);
    void setTraceInfo(bool on) { m_traceInfo = on; }
    void setTraceFile(const CString& file) { m_traceFile = file; }
    void setFlush(bool on) { m_flush = on; }

private:
    void applyTraceSettings();

    BYTE m_level = 0;
    CString m_password;
    CString m_applNameBreva;
    CString m_mechNameBreva;
    CString m_applNameNuba;
    CString m_mechNameNuba;
    bool m_nuba = false;
    std::int32_t m_acseEdition = 0;
    CString m_supportedProtocolVersion;
    bool m_shortNameAddressing = true;
    bool m_slb = false;
    bool m_confIgnore = false;
    bool m_conformanceWithTag = false;
    WORD m_proposedMaxPduSize = kDefaultProposedMaxPduSize;
    bool m_checkPduSize = true;
    WORD m_hlsChallenge = kDefaultHLSChallenge;
    bool m_llc = true;
    BYTE m_lsapDest = 0xE6;
    BYTE m_lsapSourceSend = 0xE6;
    BYTE m_lsapSourceReceive = 0xE7;
    BYTE m_llcQuality = 0x00;
    bool m_withHdlc = true;
    bool m_withTestServer = false;
    bool m_changeVaaAllowed = false;
    bool m_reloadBeforeOpening = true;
    std::int32_t m_maxShortNameRequestEntries = 45;
    CString m_notMultiRequestSWVersions;
    bool m_loadSoftwareVersion = true;
    bool m_llcOverWrapper = true;
    bool m_releaseOverHdlc = false;
    bool m_traceOn = false;
    std::int32_t m_traceLevel = 2;
    bool m_traceInfo = false;
    CString m_traceFile;
    bool m_flush = false;

    WORD m_protocolState = 0;
    AdvSubject m_activitySubject;
    bool m_registryBacked;
    bool m_exportTraceOptions = true;
    bool m_exportPasswords = true;
};
