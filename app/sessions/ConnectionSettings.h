#pragma once
// One connection profile: the settings of every layer, the session option
// set, the association access entries and the user's recent phone numbers,
// physical addresses and IP addresses (most recent first). The connector
// dialog fills it from profile texts, from the session settings and from the
// user's choices, and writes it into the handler's session settings when the
// user connects.
//
// The profile text is a sectioned option text in the form of a registry
// export. The reader takes three spellings of an option, and mixtures of
// them: "HDLC.HDLC_MaxFrameSize=256" on one line, a header line "[HDLC]"
// followed by "HDLC_MaxFrameSize=256", and the registry form that
// toRegistryText writes. A value keeps any "=" and quote inside it; LF and
// CR LF line ends read alike. Secrets leave only in the protected form and
// only while the access settings keep passwords.
#include <memory>

#include "base/TByValueList.h"
#include "base/TOptionalByValue.h"
#include "platform/CString.h"

class BaseManagement;
class DLMSMgmt;
class HDLCMgmt;
class IEC1107Mgmt;
class NetworkMgmt;
class OptionSet;
class ParamSessionSettings;
class PropertyPagesMgmt;
class SerialCommMgmt;
class VAAAccessMgmt;
class WrapperMgmt;

class ConnectionSettings {
public:
    // Named values of the session settings that a profile fills.
    static constexpr const char* kPropertyPagesValue = "PropertyPages";
    static constexpr const char* kPhoneListValue = "PhoneList";
    static constexpr const char* kPhysAddressListValue = "PhysAddressList";
    static constexpr const char* kIPAddressListValue = "IPAddressList";
    static constexpr const char* kProfileNameValue = "ProfileName";
    // A list position beyond this is refused, so that a profile text cannot
    // make a list of any size.
    static constexpr int kMaxListEntries = 1000;

    explicit ConnectionSettings(bool loadFromRegistry);
    virtual ~ConnectionSettings();
    ConnectionSettings(const ConnectionSettings&) = delete;
    ConnectionSettings& operator=(const ConnectionSettings&) = delete;

    // Fresh settings objects (from the registry only when the profile was
    // built so) and empty lists.
    void reset();
    // The same, always from the registry (loading an options file starts
    // from the stored settings).
    void rebuildFromRegistry();

    // True when every settings line was taken, unless a list line came after
    // a refused one. An empty text changes nothing.
    bool parse(const CString& text, bool resetFirst);
    CString toRegistryText(bool withTrace);
    // A profile of the same settings, lists and name, read from the
    // registry as this one was.
    std::unique_ptr<ConnectionSettings> copy();

    void applyTo(ParamSessionSettings* settings);
    void loadFrom(ParamSessionSettings* settings);

    void setIECInitialBaudrate(const CString& rate);
    void setSerialInterfaceType(int type);
    void selectVAA(int accessNumber);
    // "<IEC device address>;<HDLC physical address>".
    void setPhysicalAddress(bool use, const CString& text);
    void setLogicalDevice(bool isMeter, bool iecSelected);
    void setIECSelected(bool selected) { m_iecSelected = selected; }
    bool isIECSelected() const { return m_iecSelected; }
    // "<host>:<port>", or "<host>" at the port the profile holds.
    void setIPAddress(bool use, const CString& text, const CString& localIP);
    void setProfileName(const CString& name) { m_profileName = name; }
    CString getProfileName() const { return m_profileName; }

    // Each entry followed by "\n".
    CString getPhoneList() const;
    CString getPhysAddressList() const;
    CString getIPAddressList() const;
    // To the front; an equal entry moves there.
    void addPhone(const CString& text);
    void addPhysAddress(const CString& text);
    void addIPAddress(const CString& text);
    void removePhone(const CString& text);
    void removePhysAddress(const CString& text);
    void removeIPAddress(const CString& text);

    // 1 IEC opening then HDLC, 2 HDLC only, 3 the wrapper.
    int getStartProtocol() const;
    static CString baudRateList(bool extended);

    DLMSMgmt* getDLMSMgmt() const { return m_dlms.get(); }
    IEC1107Mgmt* getIEC1107Mgmt() const { return m_iec.get(); }
    HDLCMgmt* getHDLCMgmt() const { return m_hdlc.get(); }
    NetworkMgmt* getNetworkMgmt() const { return m_network.get(); }
    SerialCommMgmt* getSerialCommMgmt() const { return m_serial.get(); }
    PropertyPagesMgmt* getPropertyPagesMgmt() const { return m_options.get(); }
    VAAAccessMgmt* getVAAAccessMgmt() const { return m_access.get(); }
    WrapperMgmt* getWrapperMgmt() const { return m_wrapper.get(); }

    // Each option of the set to the profile's settings object of its
    // category; false when one was refused (or names no such object).
    bool applyOptionSet(const OptionSet& set);
    // The options that the set names, with the values the profile holds, in
    // the registry form of the profile text.
    CString optionSetText(const OptionSet& set);
    // The profile's settings object of that category ("DLMSCat", ...,
    // "PropertyPages"); null for any other.
    BaseManagement* getSettingsOfCategory(const CString& category) const;

    // One option line of a settings object: the name may carry a section
    // before its last "." (and quotes), the value may be quoted or a
    // "dword:" number. False when the object refuses it.
    static bool applyOption(BaseManagement& settings, CString name, CString value);

private:
    void rebuild(bool fromRegistry);
    bool applyLine(const CString& line, const CString& section, bool result);
    bool applyListLine(TByValueList<CString>& list, const char* entryKey, const CString& name,
                       const CString& value);
    void deriveLayerSettings();
    void copyTraceSettings();
    void applyOptionText(const char* section, const char* key, const CString& value);
    static CString listAsText(const TByValueList<CString>& list);
    static CString listAsRegistryText(const TByValueList<CString>& list, const char* section, const char* entryKey);
    static void addToFront(TByValueList<CString>& list, const CString& text);
    static void removeEntry(TByValueList<CString>& list, const CString& text);

    TOptionalByValue<DLMSMgmt> m_dlms;
    TOptionalByValue<IEC1107Mgmt> m_iec;
    TOptionalByValue<HDLCMgmt> m_hdlc;
    TOptionalByValue<NetworkMgmt> m_network;
    TOptionalByValue<SerialCommMgmt> m_serial;
    TOptionalByValue<PropertyPagesMgmt> m_options;
    TOptionalByValue<VAAAccessMgmt> m_access;
    TOptionalByValue<WrapperMgmt> m_wrapper;
    bool m_loadFromRegistry;
    CString m_currentSection;
    TByValueList<CString> m_phones;
    TByValueList<CString> m_physAddresses;
    TByValueList<CString> m_ipAddresses;
    bool m_iecSelected = false;
    CString m_profileName;
};
