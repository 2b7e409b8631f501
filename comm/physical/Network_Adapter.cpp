#include "comm/physical/Network_Adapter.h"

#include <algorithm>
#include <arpa/inet.h>
#include <utility>

#include "base/StringList.h"
#include "base/Tracer.h"
#include "platform/LastError.h"

namespace {

CString hardwareText(const std::vector<BYTE>& octets)
{
    CString text;
    for (std::size_t i = 0; i < octets.size(); ++i) {
        if (i > 0)
            text += "-";
        text.AppendFormat("%02X", octets[i]);
    }
    return text;
}

const char* typeText(DWORD type)
{
    switch (type) {
    case 6: return "Ethernet";
    case 9: return "Token ring";
    case 15: return "FDDI";
    case 23: return "PPP";
    case 24: return "Loop Back";
    case 28: return "SLIP";
    default: return "Unknown";
    }
}

// Addresses trimmed of blanks, empty ones skipped, joined with ";"; the
// placeholder when the first is empty.
CString joinAddresses(const std::vector<CString>& addresses, const char* placeholder)
{
    if (addresses.empty() || CString(addresses.front()).Trim(' ').IsEmpty())
        return placeholder;
    CString text;
    for (CString address : addresses) {
        address.Trim(' ');
        if (address.IsEmpty())
            continue;
        if (!text.IsEmpty())
            text += ";";
        text += address;
    }
    return text;
}

std::uint32_t numericAddress(const CString& dotted)
{
    in_addr a {};
    return ::inet_pton(AF_INET, dotted, &a) == 1 ? ntohl(a.s_addr) : 0;
}

bool isUsableRecord(const CString& line)
{
    return line.Find(Network_Adapter::kSkipNoAddress) < 0 && line.Find(Network_Adapter::kSkipLoopbackNet) < 0;
}

} // namespace

Network_Adapter::Network_Adapter(Tracer* tracer) : m_tracer(tracer) {}

Network_Adapter::~Network_Adapter() = default;

bool Network_Adapter::readAdapters(std::vector<platform::NetworkAdapter>& adapters)
{
    return platform::listNetworkAdapters(adapters);
}

void Network_Adapter::trace(const CString& text) const
{
    if (m_tracer && m_tracer->isEnabled())
        m_tracer->trace(text);
}

CString Network_Adapter::listAddresses(bool skipLoopback, bool withIndex)
{
    std::vector<platform::NetworkAdapter> adapters;
    if (!readAdapters(adapters)) {
        CString line;
        line.Format("GetIpAddrTable() failed.  Result = %lu\r\n", static_cast<unsigned long>(GetLastError()));
        trace(line);
        return CString();
    }
    std::vector<std::pair<CString, DWORD>> table;
    for (const platform::NetworkAdapter& adapter : adapters)
        for (const platform::AdapterAddress& address : adapter.addresses)
            table.emplace_back(address.address, adapter.index);
    std::stable_sort(table.begin(), table.end(), [](const auto& a, const auto& b) {
        return numericAddress(a.first) < numericAddress(b.first);
    });

    CString text;
    for (const auto& [address, index] : table) {
        if (skipLoopback && (address == "0.0.0.0" || address == "127.0.0.1"))
            continue;
        if (withIndex)
            text.AppendFormat("%s|%lu\n", static_cast<const char*>(address), static_cast<unsigned long>(index));
        else
            text += address + "\n";
    }
    return text;
}

CString Network_Adapter::describeAdapters(BYTE fieldMask, char separator)
{
    std::vector<platform::NetworkAdapter> adapters;
    if (!readAdapters(adapters)) {
        trace("Error while retriving information.\n");
        return CString();
    }
    CString text;
    for (const platform::NetworkAdapter& adapter : adapters) {
        if (adapter.type == platform::IF_TYPE_SOFTWARE_LOOPBACK)
            continue;
        std::vector<CString> addresses;
        std::vector<CString> masks;
        for (const platform::AdapterAddress& address : adapter.addresses) {
            addresses.push_back(address.address);
            masks.push_back(address.mask);
        }
        CString line;
        auto field = [&](BYTE bit, const char* label, const CString& value) {
            if (!(fieldMask & bit))
                return;
            if (!line.IsEmpty())
                line += CString(separator);
            line += CString(label) + "=" + value;
        };
        field(FieldName, kName, adapter.name.IsEmpty() ? CString("(NAME NOT PRESENTED)") : adapter.name);
        field(FieldDescription, kDescription, adapter.description);
        field(FieldType, kType, typeText(adapter.type));
        field(FieldAddress, kAddress, joinAddresses(addresses, "(ADDRSSS NOT PRESENTED)"));
        field(FieldMask, kMask, joinAddresses(masks, "(MASK NOT PRESENTED)"));
        // The system keeps no gateway or DHCP server per adapter for us.
        field(FieldGateway, kGateway, joinAddresses({}, "(ADDRSSS NOT PRESENTED)"));
        field(FieldDhcp, kDhcp, joinAddresses({}, "(ADDRSSS NOT PRESENTED)"));
        field(FieldHardwareAddress, kHardwareAddress, hardwareText(adapter.hardwareAddress));
        if (!line.IsEmpty())
            text += line + "\n";
    }
    return text;
}

CString Network_Adapter::listAdapterRecords()
{
    std::vector<platform::NetworkAdapter> adapters;
    if (!readAdapters(adapters))
        return CString();
    CString text;
    for (const platform::NetworkAdapter& adapter : adapters) {
        CString record;
        for (std::size_t j = 0; j < adapter.addresses.size(); ++j) {
            const CString& address = adapter.addresses[j].address;
            if (address == "0.0.0.0" || address == "127.0.0.1")
                continue;
            CString mark;
            if (j > 0)
                mark.Format("#%u", static_cast<unsigned>(j));
            record = CString(kName) + "=" + adapter.name + mark + "$" + kDescription + "=" + adapter.description +
                     mark + "$" + kType + "=Ethernet$" + kAddress + "=" + address + "$" + kHardwareAddress + "=" +
                     hardwareText(adapter.hardwareAddress);
        }
        text += record + "\n";
    }
    return text;
}

std::vector<CString> Network_Adapter::usableRecords()
{
    StringList lines(listAdapterRecords(), "\n", true);
    std::vector<CString> records;
    for (int i = 0; i < lines.getCount(); ++i)
        if (isUsableRecord(lines.getAt(i)))
            records.push_back(lines.getAt(i));
    return records;
}

CString Network_Adapter::listAdapters()
{
    CString text;
    for (const CString& record : usableRecords()) {
        CString address;
        CString description;
        StringList pieces(record, "$", true);
        for (int i = 0; i < pieces.getCount(); ++i) {
            StringList parts(pieces.getAt(i), "=", true);
            if (parts.getCount() != 2)
                continue;
            if (parts.getAt(0) == kAddress)
                address = parts.getAt(1);
            else if (parts.getAt(0) == kDescription)
                description = parts.getAt(1);
        }
        text.AppendFormat("IP: %s - %s\n", static_cast<const char*>(address), static_cast<const char*>(description));
    }
    text.TrimRight('\n');
    return text;
}

int Network_Adapter::findAdapterIndex(const CString& /*hardwareAddress*/, const CString& name)
{
    const std::vector<CString> records = usableRecords();
    const CString wanted = CString(kName) + "=" + name;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].Find(wanted) >= 0)
            return static_cast<int>(i);
    return -1;
}

CString Network_Adapter::recordField(int index, const char* label)
{
    const std::vector<CString> records = usableRecords();
    if (index < 0 || index >= static_cast<int>(records.size()))
        return CString();
    const CString key = CString(label) + "=";
    StringList pieces(records[static_cast<std::size_t>(index)], "$", true);
    for (int i = 0; i < pieces.getCount(); ++i) {
        const CString piece = pieces.getAt(i);
        const int at = piece.Find(key);
        if (at >= 0)
            return piece.Mid(at + key.GetLength());
    }
    return CString();
}

CString Network_Adapter::getHardwareAddress(int index) { return recordField(index, kHardwareAddress); }

CString Network_Adapter::getAdapterName(int index) { return recordField(index, kName); }

CString listNetworkAdapters() { return Network_Adapter().listAdapters(); }

int findNetworkAdapterIndex(const CString& hardwareAddress, const CString& name)
{
    return Network_Adapter().findAdapterIndex(hardwareAddress, name);
}

CString getNetworkAdapterHardwareAddress(int index) { return Network_Adapter().getHardwareAddress(index); }

CString getNetworkAdapterName(int index) { return Network_Adapter().getAdapterName(index); }

CString listNetworkAddresses(bool skipLoopback, bool withIndex)
{
    return Network_Adapter().listAddresses(skipLoopback, withIndex);
}

CString describeNetworkAdapters(BYTE fieldMask, char separator)
{
    return Network_Adapter().describeAdapters(fieldMask, separator);
}
