// The session option set: what it reads from the store and with which
// defaults, how it spells its options, and that only a set built to use the
// store loads and saves its protocol options.
#include <gtest/gtest.h>

#include "app/sessions/PropertyPagesMgmt.h"
#include "base/CAppRegistry.h"
#include "platform/tests/TempFolderRoot.h"

namespace {

class PropertyPagesMgmtTest : public TempFolderRootTest {
protected:
    static void store(const char* name, DWORD value) { CAppRegistry().writeNumber("PropertyPages", name, value); }
};

TEST_F(PropertyPagesMgmtTest, DefaultsOfAnEmptyStoreAndHowFlagsRead)
{
    PropertyPagesMgmt fresh(false);
    EXPECT_EQ(fresh.getMaxIECBaudrate(), 0);
    EXPECT_EQ(fresh.getDLMS_TraceLevel(), 2);

    PropertyPagesMgmt loaded(true);
    EXPECT_EQ(loaded.getMaxIECBaudrate(), 9600);
    EXPECT_EQ(loaded.getDLMS_TraceLevel(), 0);
    EXPECT_EQ(loaded.getWrapper_TraceLevel(), 0);
    EXPECT_EQ(loaded.getHDLC_TraceLevel(), 0);
    EXPECT_EQ(loaded.getIEC1107_TraceLevel(), 0);
    // Read only while unset: the constructor's 2 stays.
    EXPECT_EQ(loaded.getSerialCommTraceLevel(), 2);

    store("UseOwnLogDeviceAddess", 2);
    store("DLMSTrace", 2);
    store("TraceInfo", 2);
    store("SerialCommTraceLevel", 5);
    store("SerialCommTrace", 1);
    PropertyPagesMgmt again(true);
    EXPECT_FALSE(again.getUseOwnLogDeviceAddess());
    EXPECT_TRUE(again.getDLMSTrace());
    EXPECT_FALSE(again.getTraceInfo());
    EXPECT_EQ(again.getSerialCommTraceLevel(), 2);
    EXPECT_TRUE(again.getSerialCommTrace());
}

TEST_F(PropertyPagesMgmtTest, ExportHoldsTheEightProtocolOptionsInBothForms)
{
    PropertyPagesMgmt options(false);
    options.setDLMSTrace(true);
    const CString registry = options.exportAsRegistryText("", true);
    EXPECT_EQ(registry, "[HKEY_CURRENT_USER|PropertyPages]\n"
                        "\"StartProtocol\"=dword:0\n\"MaxIECBaudrate\"=dword:0\n\"PhysicalInterfaceProperty\"=dword:0\n"
                        "\"UseOwnLogDeviceAddess\"=dword:0\n\"OwnLogDeviceAddess\"=\"\"\n"
                        "\"UsePhysicalDeviceAddess\"=dword:0\n\"PhysicalDeviceAddess\"=\"\"\n"
                        "\"SerialInterfaceType\"=dword:0\n");
    EXPECT_EQ(options.exportAsRegistryText("StartProtocol", false), "PropertyPages.StartProtocol=0\n");
    EXPECT_EQ(options.exportAsRegistryText("DLMSTrace", true), "");
}

TEST_F(PropertyPagesMgmtTest, SetOptionTakesEveryOptionByItsExactName)
{
    PropertyPagesMgmt options(false);
    EXPECT_TRUE(options.setOption("MaxIECBaudrate", "0x2580"));
    EXPECT_EQ(options.getMaxIECBaudrate(), 9600);
    EXPECT_TRUE(options.setOption("UseOwnLogDeviceAddess", "true"));
    EXPECT_FALSE(options.getUseOwnLogDeviceAddess());
    EXPECT_TRUE(options.setOption("UseOwnLogDeviceAddess", "1"));
    EXPECT_TRUE(options.getUseOwnLogDeviceAddess());
    EXPECT_TRUE(options.setOption("HDLC_File", "h.trc"));
    EXPECT_EQ(options.getHDLC_File(), "h.trc");
    EXPECT_TRUE(options.setOption("SerialCommTraceLevel", "4"));
    EXPECT_EQ(options.getSerialCommTraceLevel(), 4);
    EXPECT_FALSE(options.setOption("maxiecbaudrate", "1"));
    EXPECT_FALSE(options.setOption("UseOwnLogDeviceAddress", "1"));
    EXPECT_EQ(options.getMaxIECBaudrate(), 9600);
}

TEST_F(PropertyPagesMgmtTest, OnlyAStoreBackedSetSavesProtocolOptionsTraceSettingsAlways)
{
    PropertyPagesMgmt detached(false);
    detached.setStartProtocol(3);
    detached.setIEC1107Trace(true);
    detached.setSerialCommTrace(true);
    detached.saveToRegistry();
    EXPECT_EQ(CAppRegistry().readNumber("PropertyPages", "StartProtocol", 99), 99u);
    detached.saveTraceSettings();
    EXPECT_EQ(CAppRegistry().readNumber("PropertyPages", "IEC1107Trace", 99), 1u);
    // The serial-port trace options are never written here.
    EXPECT_EQ(CAppRegistry().readNumber("PropertyPages", "SerialCommTrace", 99), 99u);

    PropertyPagesMgmt stored(true);
    stored.setStartProtocol(3);
    stored.setOwnLogDeviceAddess("17");
    stored.saveToRegistry();
    PropertyPagesMgmt again(true);
    EXPECT_EQ(again.getStartProtocol(), 3);
    EXPECT_EQ(again.getOwnLogDeviceAddess(), "17");
    EXPECT_TRUE(again.getIEC1107Trace());
    detached.loadFromRegistry();
    EXPECT_EQ(detached.getOwnLogDeviceAddess(), "");
}

} // namespace
