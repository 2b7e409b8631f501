/*
 * Runs Network_Adapter on a fixed set of three adapters and checks the texts and indices it builds
 * from them. FakeAdapters overrides readAdapters, so the inherited listings, lookups and
 * descriptions work on known data, and its fail flag turns the same calls into failures. The last
 * test uses the free functions instead and so depends on the machine it runs on.
 */
#include <gtest/gtest.h>

#include "comm/physical/Network_Adapter.h"

#include "base/Tracer.h"
#include "base/tests/TraceRecorder.h"
#include "platform/LastError.h"

namespace {

platform::NetworkAdapter adapter(const char* name, DWORD type, std::vector<BYTE> hardware,
                                 std::vector<std::pair<const char*, const char*>> addresses)
{
    platform::NetworkAdapter a;
    a.name = name;
    a.description = CString(name) + " adapter";
    a.type = type;
    // The index is the length of the name: lo 2, eth0 4, wlan0 5. The "|4" and "|5" expected from
    // listAddresses come from here, so renaming an adapter changes them.
    a.index = static_cast<DWORD>(a.name.GetLength());
    a.hardwareAddress = std::move(hardware);
    for (const auto& [address, mask] : addresses)
        a.addresses.push_back({address, mask});
    return a;
}

// The machine of these tests: a loopback, an adapter with two addresses and
// one with a single address.
class FakeAdapters : public Network_Adapter {
public:
    using Network_Adapter::Network_Adapter;
    bool fail = false;

protected:
    bool readAdapters(std::vector<platform::NetworkAdapter>& adapters) override
    {
        if (fail) {
            // The trace reports this error: ERROR_NOT_ENOUGH_MEMORY is 8, hence the "Result = 8"
            // that the failure test looks for.
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return false;
        }
        adapters = {
            adapter("lo", 24, {}, {{"127.0.0.1", "255.0.0.0"}}),
            adapter("eth0", 6, {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E},
                    {{"10.1.2.3", "255.0.0.0"}, {"192.168.0.7", "255.255.255.0"}}),
            adapter("wlan0", 6, {0xAA, 0xBB, 0xCC, 0x01, 0x02, 0x03}, {{"172.16.5.9", "255.255.0.0"}}),
        };
        return true;
    }
};

TEST(NetworkAdapterTest, RecordsKeepTheLastUsableAddressOfEachAdapter)
{
    FakeAdapters adapters;
    // The loopback gives no record. eth0 keeps its second address, marked #1 in name and
    // description; wlan0 has only one and gets no suffix.
    EXPECT_EQ(adapters.listAdapterRecords(),
              "\n"
              "IP_NAME=eth0#1$IP_DESC=eth0 adapter#1$IP_TYPE=Ethernet$IP_ADR=192.168.0.7$"
              "IP_HW_ADDRESS=00-1A-2B-3C-4D-5E\n"
              "IP_NAME=wlan0$IP_DESC=wlan0 adapter$IP_TYPE=Ethernet$IP_ADR=172.16.5.9$"
              "IP_HW_ADDRESS=AA-BB-CC-01-02-03\n");
    EXPECT_EQ(adapters.listAdapters(), "IP: 192.168.0.7 - eth0 adapter#1\nIP: 172.16.5.9 - wlan0 adapter");
}

TEST(NetworkAdapterTest, IndexOperationsCountTheListedAdapters)
{
    FakeAdapters adapters;
    EXPECT_EQ(adapters.findAdapterIndex("", "wlan0"), 1);
    // The hardware address is wlan0's, but a name that no adapter bears still gives -1.
    EXPECT_EQ(adapters.findAdapterIndex("AA-BB-CC-01-02-03", "eth9"), -1);
    EXPECT_EQ(adapters.getHardwareAddress(1), "AA-BB-CC-01-02-03");
    EXPECT_EQ(adapters.getAdapterName(1), "wlan0");
    EXPECT_EQ(adapters.getAdapterName(0), "eth0#1");
    EXPECT_EQ(adapters.getAdapterName(2), "");
    EXPECT_EQ(adapters.getHardwareAddress(-1), "");
}

TEST(NetworkAdapterTest, DescriptionsShowTheMaskedFields)
{
    FakeAdapters adapters;
    // Each bit of the mask picks a field: 0x09 has two bits set and shows two fields, 0x94 has
    // three and shows three. The separator stands between fields only; the addresses of one
    // adapter are joined by semicolons.
    EXPECT_EQ(adapters.describeAdapters(0x09, ','),
              "IP_NAME=eth0,IP_ADR=10.1.2.3;192.168.0.7\n"
              "IP_NAME=wlan0,IP_ADR=172.16.5.9\n");
    EXPECT_EQ(adapters.describeAdapters(0x94, '|'),
              "IP_TYPE=Ethernet|IP_ADR_MASK=255.0.0.0;255.255.255.0|IP_HW_ADDRESS=00-1A-2B-3C-4D-5E\n"
              "IP_TYPE=Ethernet|IP_ADR_MASK=255.255.0.0|IP_HW_ADDRESS=AA-BB-CC-01-02-03\n");
    EXPECT_EQ(adapters.describeAdapters(0x20, ';'),
              "IP_GATEWAY=(ADDRSSS NOT PRESENTED)\nIP_GATEWAY=(ADDRSSS NOT PRESENTED)\n");
    EXPECT_EQ(adapters.describeAdapters(0, ','), "");
}

TEST(NetworkAdapterTest, AddressListIsSortedAndMayLeaveOutTheLoopback)
{
    FakeAdapters adapters;
    EXPECT_EQ(adapters.listAddresses(false, false), "10.1.2.3\n127.0.0.1\n172.16.5.9\n192.168.0.7\n");
    EXPECT_EQ(adapters.listAddresses(true, true), "10.1.2.3|4\n172.16.5.9|5\n192.168.0.7|4\n");
}

TEST(NetworkAdapterTest, FailuresAreTracedAndGiveEmptyAnswers)
{
    Tracer tracer("Net");
    tracer.enable();
    TraceRecorder lines;
    tracer.attach(&lines, nullptr);
    FakeAdapters adapters(&tracer);
    adapters.fail = true;
    EXPECT_EQ(adapters.listAddresses(false, false), "");
    EXPECT_EQ(adapters.describeAdapters(0xFF, ','), "");
    EXPECT_EQ(adapters.listAdapters(), "");
    EXPECT_EQ(adapters.findAdapterIndex("", "eth0"), -1);
    EXPECT_TRUE(lines.has("GetIpAddrTable() failed.  Result = 8"));
    EXPECT_TRUE(lines.has("Error while retriving information."));
    // The recorder is declared after the tracer and destroyed before it, so it is detached while
    // both still exist.
    tracer.detach(&lines);
}

TEST(NetworkAdapterTest, TheMachineHasALoopbackAddress)
{
    EXPECT_NE(listNetworkAddresses(false, false).Find("127.0.0.1\n"), -1);
    EXPECT_EQ(listNetworkAddresses(true, false).Find("127.0.0.1"), -1);
    // The loopback never shows in the dialog's list.
    EXPECT_EQ(listNetworkAdapters().Find("127.0.0.1"), -1);
}

} // namespace
