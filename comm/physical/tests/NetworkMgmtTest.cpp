/*
 * Checks how NetworkMgmt holds the network options: their defaults, setting them by name, and
 * carrying them through the registry, exported text and copies. The constructor flag decides
 * whether an object persists. One built with true reads the registry during construction and
 * writes it in saveToRegistry, so a test has to store or save values before it builds the object
 * that loads them. The fixture's helpers reach the Network section directly, past the class under
 * test.
 */
#include <gtest/gtest.h>

#include "comm/physical/NetworkMgmt.h"

#include <filesystem>

#include "base/CAppRegistry.h"
#include "base/StringList.h"
#include "comm/physical/tests/TcpTestSupport.h"
#include "platform/Folders.h"

namespace {

class NetworkMgmtTest : public ::testing::Test {
protected:
    static DWORD stored(const char* name) { return CAppRegistry().readNumber("Network", name, 0xDEAD); }
    static CString storedText(const char* name) { return CAppRegistry().readString("Network", name, "<none>"); }
    static void store(const char* name, DWORD value) { CAppRegistry().writeNumber("Network", name, value); }

    tcptest::TempRegistry registry_;
};

TEST_F(NetworkMgmtTest, DefaultsOfSettingsThatDoNotPersist)
{
    NetworkMgmt settings(false);
    EXPECT_EQ(settings.getCategoryName(), "NetworkCat");
    EXPECT_FALSE(settings.getReloadOptionsBeforeOpening());
    EXPECT_EQ(settings.getPortNumber(), 1000);
    EXPECT_EQ(settings.getServerPortNumber(), 1000);
    EXPECT_EQ(settings.getNetworkTraceLevel(), 2);
    EXPECT_EQ(settings.getServerClosingTime(), 6000);
    EXPECT_EQ(settings.getGSMResponseTimeout(), 4000);
    EXPECT_TRUE(settings.isNetworkClient());
    EXPECT_FALSE(settings.getNetworkTrace());
    EXPECT_EQ(settings.getServerIP(), "");
    EXPECT_EQ(settings.getParityType(), 0);

    // Nothing of it reaches the registry.
    settings.setServerIP("10.0.0.5");
    settings.saveToRegistry();
    EXPECT_EQ(storedText("ServerIP"), "<none>");
    // An object that persists starts with reloading on, even though the registry holds no entry
    // for it.
    EXPECT_TRUE(NetworkMgmt(true).getReloadOptionsBeforeOpening());
}

TEST_F(NetworkMgmtTest, SetOptionTakesTheKnownNamesOnly)
{
    struct Case {
        const char* name;
        const char* value;
        // The expected result of setOption: whether the name is known, not whether the value took
        // effect.
        bool known;
    };
    const Case cases[] = {
        {"ServerIP", "10.1.1.1", true},     {"LocalIP", "10.1.1.2", true},
        {"PortNumber", "0x1F90", true},     {"NetworkTrace", "true", true},
        {"Network_Flush", "1", true},       {"Network_File", "n.trc", true},
        {"Network_TraceLevel", "1", true},  {"NetworkClient", "0", true},
        {"ReloadOptionsBeforeOpening", "1", true}, {"ParityType", "1", true},
        {"ServerClosingTimeInMillisec", "500", true}, {"ServerPortNumber", "4059", true},
        {"ModemType", "3", true},           {"InitialDelay", "3000", true},
        {"UseNetworkDelays", "1", true},    {"GSMResponseTimeout", "2500", true},
        {"AdapterAddress", "00-11-22-33-44-55", true}, {"AdapterName", "eth0", true},
        {"networkclient", "0", false},      {"HDLC_SendTimeout", "1", false},
        {"HDLC_ReceiveTimeout", "1", false}, {"AdapterIndex", "1", false},
    };
    NetworkMgmt settings(false);
    for (const Case& c : cases)
        EXPECT_EQ(settings.setOption(c.name, c.value), c.known) << c.name;

    EXPECT_EQ(settings.getServerIP(), "10.1.1.1");
    EXPECT_EQ(settings.getLocalIP(), "10.1.1.2");
    // The 0x prefix makes the value hexadecimal: 1*4096 + 15*256 + 9*16 = 8080.
    EXPECT_EQ(settings.getPortNumber(), 8080);
    EXPECT_FALSE(settings.getNetworkTrace()); // only "1" is true
    EXPECT_TRUE(settings.getNetworkFlush());
    // An imported trace file lands in the data folder.
    EXPECT_EQ(settings.getNetworkFile().str(),
              std::filesystem::weakly_canonical(platform::userDataFolder()).string() + "/n.trc");
    EXPECT_EQ(settings.getNetworkTraceLevel(), 1);
    // NetworkClient was set to 0 and accepted as a known name, yet the role stays client.
    EXPECT_TRUE(settings.isNetworkClient());
    EXPECT_TRUE(settings.getReloadOptionsBeforeOpening());
    EXPECT_EQ(settings.getParityType(), 1);
    EXPECT_EQ(settings.getServerClosingTime(), 500);
    EXPECT_EQ(settings.getServerPortNumber(), 4059);
    EXPECT_EQ(settings.getModemType(), 3);
    EXPECT_EQ(settings.getInitialDelay(), 3000);
    EXPECT_TRUE(settings.getUseNetworkDelays());
    EXPECT_EQ(settings.getGSMResponseTimeout(), 2500);
    EXPECT_EQ(settings.getAdapterAddress(), "00-11-22-33-44-55");
    EXPECT_EQ(settings.getAdapterName(), "eth0");
}

TEST_F(NetworkMgmtTest, SaveAndLoadRoundTrip)
{
    // The values differ from the known defaults, trace level 0 against 2 and closing time 1500
    // against 6000, so an option that is not restored shows up. The two ports differ from each
    // other as well, which reveals a mix-up.
    NetworkMgmt saved(true);
    saved.setServerIP("192.168.4.7");
    saved.setLocalIP("192.168.4.1");
    saved.setPortNumber(4059);
    saved.setServerPortNumber(4060);
    saved.setNetworkTrace(true);
    saved.setNetworkFlush(true);
    saved.setNetworkFile("/tmp/net.trc");
    saved.setNetworkTraceLevel(0);
    saved.setReloadOptionsBeforeOpening(false);
    saved.setParityType(2);
    saved.setServerClosingTime(1500);
    saved.setGSMResponseTimeout(2000);
    saved.setAdapterAddress("AA-BB-CC-DD-EE-FF");
    saved.setAdapterName("wlan0");
    // Not saved: they live in memory only.
    saved.setModemType(5);
    saved.setInitialDelay(700);
    saved.setUseNetworkDelays(true);
    saved.saveToRegistry();

    // The role is written as 1 although nothing here set it.
    EXPECT_EQ(stored("NetworkClient"), 1u);
    EXPECT_EQ(stored("ModemType"), 0xDEADu);
    EXPECT_EQ(stored("InitialDelay"), 0xDEADu);
    EXPECT_EQ(stored("UseNetworkDelays"), 0xDEADu);

    NetworkMgmt loaded(true);
    EXPECT_EQ(loaded.getServerIP(), "192.168.4.7");
    EXPECT_EQ(loaded.getLocalIP(), "192.168.4.1");
    EXPECT_EQ(loaded.getPortNumber(), 4059);
    EXPECT_EQ(loaded.getServerPortNumber(), 4060);
    EXPECT_TRUE(loaded.getNetworkTrace());
    EXPECT_TRUE(loaded.getNetworkFlush());
    EXPECT_EQ(loaded.getNetworkFile(), "/tmp/net.trc");
    EXPECT_EQ(loaded.getNetworkTraceLevel(), 0);
    EXPECT_FALSE(loaded.getReloadOptionsBeforeOpening());
    EXPECT_EQ(loaded.getParityType(), 2);
    EXPECT_EQ(loaded.getServerClosingTime(), 1500);
    EXPECT_EQ(loaded.getGSMResponseTimeout(), 2000);
    EXPECT_EQ(loaded.getAdapterAddress(), "AA-BB-CC-DD-EE-FF");
    EXPECT_EQ(loaded.getAdapterName(), "wlan0");
    // These three had 5, 700 and true in the saved object; the new one finds no entries and starts
    // from 0 and false.
    EXPECT_EQ(loaded.getModemType(), 0);
    EXPECT_EQ(loaded.getInitialDelay(), 0);
    EXPECT_FALSE(loaded.getUseNetworkDelays());
}

TEST_F(NetworkMgmtTest, StoredBooleansAreTrueOnlyAsOneAndTheClientFlagIsNeverRead)
{
    // Any number but 1 counts as false, so 2 does not switch the trace on.
    store("NetworkTrace", 2);
    store("Network_Flush", 1);
    store("NetworkClient", 0);
    // Saving leaves this entry out, but loading does read it: a stored 1 arrives as true.
    store("UseNetworkDelays", 1);
    NetworkMgmt loaded(true);
    EXPECT_FALSE(loaded.getNetworkTrace());
    EXPECT_TRUE(loaded.getNetworkFlush());
    EXPECT_TRUE(loaded.isNetworkClient());
    EXPECT_TRUE(loaded.getUseNetworkDelays());
}

TEST_F(NetworkMgmtTest, AddressTextUsesThePortOfTheClientRole)
{
    NetworkMgmt settings(false);
    settings.setServerIP("10.0.0.5");
    settings.setPortNumber(4059);
    // A port that must not appear in the text: the client role takes PortNumber, here 4059.
    settings.setServerPortNumber(77);
    EXPECT_EQ(settings.getAddressText(), "10.0.0.5:4059");
    // A port of zero or less drops the colon along with the number and leaves the bare address.
    settings.setPortNumber(0);
    EXPECT_EQ(settings.getAddressText(), "10.0.0.5");
    settings.setPortNumber(-3);
    EXPECT_EQ(settings.getAddressText(), "10.0.0.5");
}

TEST_F(NetworkMgmtTest, RegistryFormExportHasTheHeaderAndEighteenLines)
{
    NetworkMgmt settings(false);
    settings.setServerIP("10.0.0.5");
    const CString text = settings.exportAsRegistryText("", true);
    StringList lines(text, "\n", true);
    // One header and eighteen options. ASSERT stops the test on a different count, before the
    // checks below index up to 18.
    ASSERT_EQ(lines.getCount(), 19);
    EXPECT_EQ(lines.getAt(0), "[HKEY_CURRENT_USER|Network]");
    EXPECT_EQ(lines.getAt(1), "\"ServerIP\"=\"10.0.0.5\"");
    // The digits after dword: are decimal: port 1000 appears as 1000, not as 3e8.
    EXPECT_EQ(lines.getAt(3), "\"PortNumber\"=dword:1000");
    // The export includes these three options even though saveToRegistry does not write them.
    EXPECT_EQ(lines.getAt(13), "\"ModemType\"=dword:0");
    EXPECT_EQ(lines.getAt(14), "\"InitialDelay\"=dword:0");
    EXPECT_EQ(lines.getAt(15), "\"UseNetworkDelays\"=dword:0");
    EXPECT_EQ(lines.getAt(18), "\"AdapterName\"=\"\"");

    EXPECT_EQ(settings.exportAsRegistryText("PortNumber", false), "Network.PortNumber=1000\n");
    // An unknown name gives an empty text, without even the header.
    EXPECT_EQ(settings.exportAsRegistryText("NoSuchOption", true), "");
}

TEST_F(NetworkMgmtTest, PlainExportReadsBackAndCopyKeepsEverythingButTheRole)
{
    NetworkMgmt source(false);
    source.setServerIP("172.16.0.9");
    source.setPortNumber(4061);
    source.setNetworkTrace(true);
    source.setParityType(1);
    source.setModemType(2);
    source.setInitialDelay(900);
    source.setGSMResponseTimeout(3300);
    source.setAdapterName("eth1");

    NetworkMgmt read(false);
    EXPECT_TRUE(read.setOptionsFromText(source.exportAsRegistryText("", false)));
    // Comparing whole exports covers all eighteen options at once, those left at their defaults
    // included.
    EXPECT_EQ(read.exportAsRegistryText("", false), source.exportAsRegistryText("", false));

    NetworkMgmt copy(false);
    copy.copyFrom(source);
    // The copy also takes over ModemType 2 and InitialDelay 900, which a round trip through the
    // registry would lose.
    EXPECT_EQ(copy.exportAsRegistryText("", true), source.exportAsRegistryText("", true));
    EXPECT_FALSE(copy.getPersistSettings());
}

} // namespace
