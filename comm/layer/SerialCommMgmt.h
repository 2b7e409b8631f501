#pragma once
// The settings of one COM port. Every port keeps its own options in a sub-key
// of "SerialComm" named after it; the default port and the port-wide values
// sit in "SerialComm" itself.
#include "comm/layer/BaseManagement.h"
#include "platform/CString.h"

class SerialCommMgmt : public BaseManagement {
public:
    enum AdapterType : int { ADAPTER_NONE = 0, ADAPTER_PMR_1 = 1, ADAPTER_PMR_1A = 2 };

    // Registry-backed: loads the default port's options at once. A non-empty
    // port name is then taken (and remembered as default).
    explicit SerialCommMgmt(const CString& portName = CString(), bool rememberAsDefault = false,
                            bool registryBacked = true);
    ~SerialCommMgmt() override;
    SerialCommMgmt(const SerialCommMgmt&) = default;
    SerialCommMgmt& operator=(const SerialCommMgmt&) = default;

    // Only when registry-backed. An empty name loads the stored default port
    // (COM1 when none is stored).
    void loadForPort(const CString& portName);

    // Only when registry-backed and a port is named.
    void saveToRegistry() override;
    bool setOption(const CString& name, const CString& value) override;
    CString exportAsRegistryText(const CString& filter, bool registryForm) override;

    CString getPortName() const { return m_portName; }
    // A different name is taken and, when registry-backed, its options are
    // loaded; the flag is stored in any case and returned.
    bool setPortName(const CString& portName, bool rememberAsDefault);

    // Everything but the initial delay and the registry and export flags.
    void copyFrom(const SerialCommMgmt& other);

    CString getSectionName() const;

    bool isTraceOn() const { return m_traceOn; }
    void setTraceOn(bool on) { m_traceOn = on; }
    bool isTraceFlush() const { return m_traceFlush; }
    void setTraceFlush(bool flush) { m_traceFlush = flush; }
    CString getTraceFile() const { return m_traceFile; }
    void setTraceFile(const CString& file) { m_traceFile = file; }
    int getTraceLevel() const { return m_traceLevel; }
    void setTraceLevel(int level) { m_traceLevel = level; }
    bool isRememberAsDefault() const { return m_rememberAsDefault; }
    void setRememberAsDefault(bool remember) { m_rememberAsDefault = remember; }
    bool isWaitForEcho() const { return m_waitForEcho; }
    void setWaitForEcho(bool wait) { m_waitForEcho = wait; }
    bool isExternalPortHandling() const { return m_externalPortHandling; }
    void setExternalPortHandling(bool external) { m_externalPortHandling = external; }
    bool isExternalPortAsModem() const { return m_externalPortAsModem; }
    void setExternalPortAsModem(bool asModem) { m_externalPortAsModem = asModem; }
    // 0 none, 1 even, 2 odd.
    int getParityType() const { return m_parityType; }
    void setParityType(int type) { m_parityType = type; }
    bool isEchoSelfDetection() const { return m_echoSelfDetection; }
    void setEchoSelfDetection(bool detect) { m_echoSelfDetection = detect; }
    bool isReloadOptionsBeforeOpening() const { return m_reloadBeforeOpening; }
    void setReloadOptionsBeforeOpening(bool reload) { m_reloadBeforeOpening = reload; }
    bool isSoftParity() const { return m_softParity; }
    void setSoftParity(bool soft) { m_softParity = soft; }
    int getAdapterType() const { return m_adapterType; }
    void setAdapterType(int type) { m_adapterType = type; }
    bool isAdapterSet() const { return m_adapterType != ADAPTER_NONE; }
    bool isRegistryBacked() const { return m_registryBacked; }
    int getModemType() const { return m_modemType; }
    void setModemType(int type) { m_modemType = type; }
    int getInitialDelay() const { return m_initialDelay; }
    void setInitialDelay(int ms) { m_initialDelay = ms; }
    int getPortParity() const { return m_portParity; }
    void setPortParity(int parity) { m_portParity = parity; }
    CString getModemLine() const { return m_modemLine; }
    void setModemLine(const CString& line) { m_modemLine = line; }
    // The modem's init string, the command its number follows, and the
    // rate of its port.
    static constexpr const char* kDefaultModemInitString = "AT&FE0V1&C1&D2";
    static constexpr const char* kDefaultModemDialCommand = "ATD";
    static constexpr int kDefaultModemBaudrate = 9600;
    CString getModemInitString() const { return m_modemInitString; }
    void setModemInitString(const CString& text) { m_modemInitString = text; }
    CString getModemDialCommand() const { return m_modemDialCommand; }
    void setModemDialCommand(const CString& text) { m_modemDialCommand = text; }
    int getModemBaudrate() const { return m_modemBaudrate; }
    void setModemBaudrate(int baud) { m_modemBaudrate = baud; }
    bool isExportTraceOptions() const { return m_exportTraceOptions; }
    void setExportTraceOptions(bool exportTrace) { m_exportTraceOptions = exportTrace; }

private:
    CString portKey() const;

    CString m_portName;
    bool m_traceOn = false;
    bool m_traceFlush = false;
    CString m_traceFile;
    bool m_rememberAsDefault;
    bool m_waitForEcho = false;
    bool m_externalPortHandling = false;
    int m_traceLevel = 2;
    int m_parityType = 0;
    bool m_echoSelfDetection = false;
    bool m_reloadBeforeOpening = true;
    bool m_softParity = true;
    bool m_externalPortAsModem = true;
    int m_adapterType = ADAPTER_NONE;
    bool m_registryBacked;
    int m_modemType = 0;
    int m_initialDelay = 0;
    int m_portParity = 0;
    CString m_modemLine;
    CString m_modemInitString = kDefaultModemInitString;
    CString m_modemDialCommand = kDefaultModemDialCommand;
    int m_modemBaudrate = kDefaultModemBaudrate;
    bool m_exportTraceOptions = true;
};
