#pragma once
// The settings of the IEC 62056-21 layer. One object lives in each layer; the
// client keeps its options under "IEC1107Plus\Client", a server under
// "IEC1107Plus\Server". The password and the key are stored in the per-user
// protected form; values in the clear or the old masked form are still read.
// Two observable values ride along: the layer's state code and a
// settings-activity notification.
#include <cstdint>

#include "base/AdvSubject.h"
#include "comm/layer/BaseManagement.h"
#include "platform/CString.h"
#include "platform/Types.h"

class InterThreadNotifyPost;
class Observer;

class IEC1107Mgmt : public BaseManagement {
public:
    // State codes written by the state machines (texts: 9600 + code).
    enum : std::uint16_t {
        STATE_NONE = 0,
        STATE_CLOSED = 1,
        STATE_OPENING = 2,
        STATE_OPEN = 3,
        STATE_MODE_E = 4,
        STATE_DATA_READOUT = 5,
        STATE_PASSWORD = 6,
        STATE_PROGRAMMING_MODE = 7,
        STATE_ERROR = 8,
        STATE_MODE_C = 9, // has no text
    };
    static constexpr UINT kStateTextBase = 9600;
    // Hint id of the open/close notification.
    static constexpr int kHintOpenClose = 2;
    static constexpr const char* kDefaultManufacturer = "KVN";
    static constexpr int kMaxDeviceIdLength = 16;
    static constexpr int kMaxManufacturerLength = 3;

    IEC1107Mgmt(bool server = false, bool useRegistry = true);
    // Options, tracer link and the registry flag; the copy is a client with
    // the state code 0 and trace options exported.
    IEC1107Mgmt(const IEC1107Mgmt& other);
    IEC1107Mgmt& operator=(const IEC1107Mgmt& other);
    ~IEC1107Mgmt() override;

    // Every option, but neither the tracer link, the registry flag nor the role.
    void assign(const IEC1107Mgmt& other);

    void loadFromRegistry() override;
    void saveToRegistry() override;
    CString exportAsRegistryText(const CString& filter, bool registryForm) override;
    bool setOption(const CString& name, const CString& value) override;

    // "IEC1107Plus\Client" or "IEC1107Plus\Server".
    CString getRegistrySection() const;

    // Device address (when used) and logical device address joined by ".".
    CString getSignOnAddress() const;
    // '1' 600 ... '9' 115200, any other rate '0'.
    char getMaxBaudrateChar() const;

    void setState(std::uint16_t state);
    std::uint16_t getState() const { return m_state; }
    CString getStateText() const;

    void notifySettingsObservers(int hintId);
    void notifySettingsActivity();
    void attachSettingsObserver(Observer* observer, InterThreadNotifyPost* poster = nullptr);
    void detachSettingsObserver(Observer* observer);
    void attachStateObserver(Observer* observer, InterThreadNotifyPost* poster = nullptr);
    void detachStateObserver(Observer* observer);

    bool isServer() const { return m_server; }
    void setServer(bool server) { m_server = server; }
    bool isUseRegistry() const { return m_useRegistry; }
    bool isNotifyWithoutHint() const { return m_notifyWithoutHint; }
    void setNotifyWithoutHint(bool withoutHint) { m_notifyWithoutHint = withoutHint; }
    bool isExportTraceOptions() const { return m_exportTraceOptions; }
    void setExportTraceOptions(bool exportTrace) { m_exportTraceOptions = exportTrace; }
    // Off: exports carry no password, key or W5 password line at all
    // (profiles that keep no passwords).
    bool isExportPasswords() const { return m_exportPasswords; }
    void setExportPasswords(bool exportPasswords) { m_exportPasswords = exportPasswords; }

    CString getDeviceAddress() const { return m_deviceAddress; }
    void setDeviceAddress(const CString& address) { m_deviceAddress = address; }
    bool isShunt() const { return m_shunt; }
    void setShunt(bool shunt) { m_shunt = shunt; }
    int getServerOpeningTimeout() const { return m_serverOpeningTimeout; }
    void setServerOpeningTimeout(int ms) { m_serverOpeningTimeout = ms; }
    bool isServerSupportModeE() const { return m_serverSupportModeE; }
    void setServerSupportModeE(bool support) { m_serverSupportModeE = support; }
    int getInitialBaudrate() const { return m_initialBaudrate; }
    void setInitialBaudrate(int rate) { m_initialBaudrate = rate; }
    int getMaxBaudrate() const { return m_maxBaudrate; }
    void setMaxBaudrate(int rate) { m_maxBaudrate = rate; }
    BYTE getMaxRetrys() const { return m_maxRetrys; }
    void setMaxRetrys(BYTE retries) { m_maxRetrys = retries; }
    CString getReadoutFile() const { return m_readoutFile; }
    void setReadoutFile(const CString& file) { m_readoutFile = file; }
    CString getTraceFile() const { return m_traceFile; }
    void setTraceFile(const CString& file) { m_traceFile = file; }
    bool isFlush() const { return m_flush; }
    void setFlush(bool flush) { m_flush = flush; }
    bool isTrace() const { return m_trace; }
    // Also switches the attached tracer.
    void setTrace(bool trace);
    CString getDeviceID() const { return m_deviceID; }
    void setDeviceID(const CString& id) { m_deviceID = id.Left(kMaxDeviceIdLength); }
    CString getManufacturer() const { return m_manufacturer; }
    void setManufacturer(const CString& manufacturer) { m_manufacturer = manufacturer.Left(kMaxManufacturerLength); }
    int getReactionTime() const { return m_reactionTime; }
    void setReactionTime(int ms) { m_reactionTime = ms; }
    // In the clear, in memory only.
    CString getPassword() const { return m_password; }
    void setPassword(const CString& password) { m_password = password; }
    int getPwType() const { return m_pwType; }
    void setPwType(int type) { m_pwType = type; }
    bool isDeviceAddressUsed() const { return m_deviceAddressUsed; }
    void setDeviceAddressUsed(bool used) { m_deviceAddressUsed = used; }
    bool isUseNetworkDelays() const { return m_useNetworkDelays; }
    void setUseNetworkDelays(bool use) { m_useNetworkDelays = use; }
    int getTraceLevel() const { return m_traceLevel; }
    // Also sets the attached tracer's level.
    void setTraceLevel(int level);
    CString getLogDeviceAddress() const { return m_logDeviceAddress; }
    void setLogDeviceAddress(const CString& address) { m_logDeviceAddress = address; }
    bool isReloadOptionsBeforeOpening() const { return m_reloadOptionsBeforeOpening; }
    void setReloadOptionsBeforeOpening(bool reload) { m_reloadOptionsBeforeOpening = reload; }
    int getResponseTimeout() const { return m_responseTimeout; }
    void setResponseTimeout(int ms) { m_responseTimeout = ms; }
    int getGSMResponseTimeout() const { return m_gsmResponseTimeout; }
    void setGSMResponseTimeout(int ms) { m_gsmResponseTimeout = ms; }
    bool isIPComm() const { return m_ipComm; }
    void setIPComm(bool ip) { m_ipComm = ip; }
    // "IEC1107_IPParity": even software parity on a TCP line, as the maker's
    // converters expect; off, the characters go out as plain 7-bit text.
    bool isIPParity() const { return m_ipParity; }
    void setIPParity(bool on) { m_ipParity = on; }
    bool isIgnoreBaudrateSwitching() const { return m_ignoreBaudrateSwitching; }
    void setIgnoreBaudrateSwitching(bool ignore) { m_ignoreBaudrateSwitching = ignore; }
    // 32 hex digits, in the clear, in memory only.
    CString getTEAKey() const { return m_teaKey; }
    void setTEAKey(const CString& key) { m_teaKey = key; }
    // The W5 password: in the clear in memory only, like the password.
    CString getP5() const { return m_p5; }
    void setP5(const CString& p5) { m_p5 = p5; }
    std::uint16_t getMaxBlockSize() const { return m_maxBlockSize; }
    void setMaxBlockSize(std::uint16_t size) { m_maxBlockSize = size; }

private:
    void copyOptions(const IEC1107Mgmt& other);
    void applyTracer();

    CString m_deviceAddress;
    bool m_shunt = false;
    int m_serverOpeningTimeout = 2000;
    bool m_serverSupportModeE = true;
    int m_initialBaudrate = 300;
    int m_maxBaudrate = 9600;
    BYTE m_maxRetrys = 3;
    CString m_readoutFile;
    CString m_traceFile;
    bool m_flush = false;
    bool m_trace = false;
    CString m_deviceID;
    CString m_manufacturer = kDefaultManufacturer;
    int m_reactionTime = 200;
    CString m_password;
    int m_pwType = 0;
    bool m_deviceAddressUsed = true;
    bool m_useNetworkDelays = false;
    int m_traceLevel = 2;
    CString m_logDeviceAddress;
    bool m_reloadOptionsBeforeOpening = true;
    int m_responseTimeout = 1500;
    int m_gsmResponseTimeout = 4000;
    bool m_ipComm = false;
    bool m_ipParity = true;
    bool m_ignoreBaudrateSwitching = false;
    CString m_teaKey;
    CString m_p5;
    std::uint16_t m_maxBlockSize = 16;

    bool m_server;
    bool m_useRegistry;
    bool m_exportTraceOptions = true;
    bool m_exportPasswords = true;
    std::uint16_t m_state = STATE_NONE;
    bool m_notifyWithoutHint = false;
    AdvSubject m_settingsSubject;
    AdvSubject m_stateSubject;
};

// The time lead in seconds of the clock write ("TimeFeed" of the client
// section, 0 when missing), read anew at every call.
long getTimeFeed();
