#pragma once
// The settings of the TCP line: the meter's address and port, the listening
// port of the server, the local address to leave from, trace options, the
// software parity, time-outs for slow networks and the adapter the user
// picked. Kept in the "Network" section of the program's per-user settings.
#include "comm/layer/BaseManagement.h"
#include "platform/CString.h"

class NetworkMgmt : public BaseManagement {
public:
    // persistSettings: loaded from the registry at once, and the registry is
    // touched by load and save at all.
    explicit NetworkMgmt(bool persistSettings);
    ~NetworkMgmt() override;
    NetworkMgmt(const NetworkMgmt&) = default;
    NetworkMgmt& operator=(const NetworkMgmt&) = default;

    void loadFromRegistry() override;
    void saveToRegistry() override;
    CString exportAsRegistryText(const CString& filter, bool registryForm) override;
    bool setOption(const CString& name, const CString& value) override;

    // Every option but the client flag.
    void copyFrom(const NetworkMgmt& other);

    // "address:port" with the port of the role; the address alone for a
    // port of 0 or less.
    CString getAddressText() const;

    CString getServerIP() const { return m_serverIP; }
    void setServerIP(const CString& address) { m_serverIP = address; }
    CString getLocalIP() const { return m_localIP; }
    void setLocalIP(const CString& address) { m_localIP = address; }
    int getPortNumber() const { return m_portNumber; }
    void setPortNumber(int port) { m_portNumber = port; }
    int getServerPortNumber() const { return m_serverPortNumber; }
    void setServerPortNumber(int port) { m_serverPortNumber = port; }
    bool getNetworkTrace() const { return m_networkTrace; }
    void setNetworkTrace(bool on) { m_networkTrace = on; }
    bool getNetworkFlush() const { return m_networkFlush; }
    void setNetworkFlush(bool flush) { m_networkFlush = flush; }
    CString getNetworkFile() const { return m_networkFile; }
    void setNetworkFile(const CString& path) { m_networkFile = path; }
    int getNetworkTraceLevel() const { return m_networkTraceLevel; }
    void setNetworkTraceLevel(int level) { m_networkTraceLevel = level; }
    bool getReloadOptionsBeforeOpening() const { return m_reloadOptionsBeforeOpening; }
    void setReloadOptionsBeforeOpening(bool reload) { m_reloadOptionsBeforeOpening = reload; }
    // 0 none, 1 even, 2 odd.
    int getParityType() const { return m_parityType; }
    void setParityType(int type) { m_parityType = type; }
    int getServerClosingTime() const { return m_serverClosingTime; }
    void setServerClosingTime(int ms) { m_serverClosingTime = ms; }
    int getModemType() const { return m_modemType; }
    void setModemType(int type) { m_modemType = type; }
    int getInitialDelay() const { return m_initialDelay; }
    void setInitialDelay(int ms) { m_initialDelay = ms; }
    bool getUseNetworkDelays() const { return m_useNetworkDelays; }
    void setUseNetworkDelays(bool use) { m_useNetworkDelays = use; }
    int getGSMResponseTimeout() const { return m_gsmResponseTimeout; }
    void setGSMResponseTimeout(int ms) { m_gsmResponseTimeout = ms; }
    CString getAdapterAddress() const { return m_adapterAddress; }
    void setAdapterAddress(const CString& address) { m_adapterAddress = address; }
    CString getAdapterName() const { return m_adapterName; }
    void setAdapterName(const CString& name) { m_adapterName = name; }

    // Nothing turns the client role off.
    bool isNetworkClient() const { return m_networkClient; }
    bool getPersistSettings() const { return m_persistSettings; }

private:
    bool m_persistSettings;
    CString m_serverIP;
    CString m_localIP;
    int m_portNumber = 1000;
    bool m_networkTrace = false;
    bool m_networkFlush = false;
    CString m_networkFile;
    int m_networkTraceLevel = 2;
    bool m_networkClient = true;
    bool m_reloadOptionsBeforeOpening = true;
    int m_parityType = 0;
    int m_serverPortNumber = 1000;
    int m_serverClosingTime = 6000;
    int m_modemType = 0;
    int m_initialDelay = 0;
    bool m_useNetworkDelays = false;
    int m_gsmResponseTimeout = 4000;
    CString m_adapterAddress;
    CString m_adapterName;
};
