#pragma once
// The machine's network adapters as text lines for the connection dialog,
// which shows them, stores the chosen one's hardware address and name, and
// finds it again by name.
//
// An adapter record is one line of fields "label=value" joined with "$":
// IP_NAME, IP_DESC, IP_TYPE, IP_ADR and IP_HW_ADDRESS.
#include <vector>

#include "platform/CString.h"
#include "platform/Socket.h"
#include "platform/Types.h"

class Tracer;

class Network_Adapter {
public:
    static constexpr const char* kName = "IP_NAME";
    static constexpr const char* kDescription = "IP_DESC";
    static constexpr const char* kType = "IP_TYPE";
    static constexpr const char* kAddress = "IP_ADR";
    static constexpr const char* kMask = "IP_ADR_MASK";
    static constexpr const char* kGateway = "IP_GATEWAY";
    static constexpr const char* kDhcp = "IP_DHCP";
    static constexpr const char* kHardwareAddress = "IP_HW_ADDRESS";
    static constexpr const char* kSkipLoopbackNet = "IP_ADR=127.0.0.0";
    static constexpr const char* kSkipNoAddress = "IP_ADR=0.0.0.0";

    // Field bits of describeAdapters.
    enum : BYTE {
        FieldName = 0x01,
        FieldDescription = 0x02,
        FieldType = 0x04,
        FieldAddress = 0x08,
        FieldMask = 0x10,
        FieldGateway = 0x20,
        FieldDhcp = 0x40,
        FieldHardwareAddress = 0x80,
    };

    // Failures are traced when a tracer is given (not owned).
    explicit Network_Adapter(Tracer* tracer = nullptr);
    virtual ~Network_Adapter();

    // Every IPv4 address of the machine in ascending order, one a line,
    // with "|" and the interface index when asked for.
    virtual CString listAddresses(bool skipLoopback, bool withIndex);
    // One line per adapter (loopback left out) of the fields whose bits are
    // set, joined with the separator.
    virtual CString describeAdapters(BYTE fieldMask, char separator);
    // One record line per adapter, for its last address that is neither
    // 0.0.0.0 nor 127.0.0.1; an adapter without one gives an empty line.
    virtual CString listAdapterRecords();
    // "IP: <address> - <description>" for each adapter with a usable address.
    virtual CString listAdapters();

    // Positions count the lines of listAdapters. The hardware address is not
    // consulted: adapters are found by name.
    int findAdapterIndex(const CString& hardwareAddress, const CString& name);
    CString getHardwareAddress(int index);
    CString getAdapterName(int index);

protected:
    // The system's adapters; false when they cannot be read.
    virtual bool readAdapters(std::vector<platform::NetworkAdapter>& adapters);

private:
    void trace(const CString& text) const;
    // The usable record lines (as counted by the index operations).
    std::vector<CString> usableRecords();
    CString recordField(int index, const char* label);

    Tracer* m_tracer;
};

CString listNetworkAdapters();
int findNetworkAdapterIndex(const CString& hardwareAddress, const CString& name);
CString getNetworkAdapterHardwareAddress(int index);
CString getNetworkAdapterName(int index);
CString listNetworkAddresses(bool skipLoopback, bool withIndex);
CString describeNetworkAdapters(BYTE fieldMask, char separator);
