#pragma once
// The one set of protocol settings that sessions are built from: a settings
// object per layer (client settings, not backed by the registry), named texts
// that connection profiles carry, the phone number of the profile and the
// options-file postfix (the profile's name). The session handler owns it;
// the communication dialogs fill it and every new session copies it into its
// layers.
#include "base/StringKey.h"
#include "base/TByValueMap.h"
#include "base/TOptionalByValue.h"
#include "platform/CString.h"

class DLMSMgmt;
class HDLCMgmt;
class IEC1107Mgmt;
class NetworkMgmt;
class ParamSession;
class SerialCommMgmt;
class WrapperMgmt;

class ParamSessionSettings {
public:
    static constexpr int kUnknownAccessLevel = 16;

    ParamSessionSettings();
    virtual ~ParamSessionSettings();
    ParamSessionSettings(const ParamSessionSettings&) = delete;
    ParamSessionSettings& operator=(const ParamSessionSettings&) = delete;

    SerialCommMgmt* getSerialCommMgmt() const { return m_serial.get(); }
    HDLCMgmt* getHDLCMgmt() const { return m_hdlc.get(); }
    IEC1107Mgmt* getIEC1107Mgmt() const { return m_iec.get(); }
    DLMSMgmt* getDLMSMgmt() const { return m_dlms.get(); }
    NetworkMgmt* getNetworkMgmt() const { return m_network.get(); }
    WrapperMgmt* getWrapperMgmt() const { return m_wrapper.get(); }

    // Links the settings objects in the order of the stack that the DLMS
    // settings ask for, so that each layer finds the settings below it.
    void linkSettingsChain();

    // Whether the running session was built from settings equal to these; a
    // null session matches, a DLMS session never matches an IEC request.
    bool matchesSession(ParamSession* session, bool iecRequested) const;

    // The access level that a client address stands for (16 for any address
    // without one); -1 takes the address from these settings.
    int getAccessLevel(int clientAddress = -1) const;

    CString getPortName() const;

    // Empty for a name never set; names compare without regard to case.
    CString getValue(const CString& name) const;
    void setValue(const CString& name, const CString& text);

    CString getOptionsComFilePostfix() const { return m_optionsComFilePostfix; }
    void setOptionsComFilePostfix(const CString& postfix) { m_optionsComFilePostfix = postfix; }
    // The number a modem session must have dialled to match (the profile's
    // most recent phone number).
    CString getPhoneNumber() const { return m_phoneNumber; }
    void setPhoneNumber(const CString& number) { m_phoneNumber = number; }

private:
    TOptionalByValue<HDLCMgmt> m_hdlc;
    TOptionalByValue<IEC1107Mgmt> m_iec;
    TOptionalByValue<DLMSMgmt> m_dlms;
    TOptionalByValue<SerialCommMgmt> m_serial;
    TOptionalByValue<NetworkMgmt> m_network;
    TByValueMap<StringKey, CString, 1> m_values;
    TOptionalByValue<WrapperMgmt> m_wrapper;
    CString m_phoneNumber;
    CString m_optionsComFilePostfix;
};
