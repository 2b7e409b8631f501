/*
 * Checks the settings of a serial port as they move between an object, the settings store and
 * option text. Most options are stored in a section for each port, such as SerialComm\COM3, while
 * PortDefault and PortParity sit in the shared section SerialComm; choosing a port loads its
 * options. The fixture's helpers reach the store directly, to prepare values or look behind the
 * object. An object built with false as its last argument leaves the store alone, and the export
 * and copy tests use such objects.
 */
#include <gtest/gtest.h>

#include "comm/layer/SerialCommMgmt.h"

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "base/CAppRegistry.h"
#include "platform/Folders.h"
#include "platform/tests/TempFolderRoot.h"

namespace {

// Every test runs against a settings store of its own.
class SerialCommMgmtTest : public TempFolderRootTest {
protected:
    // 0xDEAD comes back for a value that was never written, which 0 couldn't show because it is a
    // real setting.
    static DWORD stored(const char* key, const char* name) { return CAppRegistry().readNumber(key, name, 0xDEAD); }
    static CString storedText(const char* key, const char* name)
    {
        return CAppRegistry().readString(key, name, "<none>");
    }
    static void store(const char* key, const char* name, DWORD value) { CAppRegistry().writeNumber(key, name, value); }
    // Where an imported trace file of that name lands.
    static std::string inDataFolder(const char* name)
    {
        return std::filesystem::weakly_canonical(platform::userDataFolder()).string() + "/" + name;
    }
};

TEST_F(SerialCommMgmtTest, DefaultsWhenNothingIsStored)
{
    SerialCommMgmt settings;
    EXPECT_EQ(settings.getPortName(), "COM1");
    EXPECT_EQ(settings.getCategoryName(), "SerialCommCat");
    EXPECT_EQ(settings.getSectionName(), "SerialComm");
    EXPECT_FALSE(settings.isWaitForEcho());
    EXPECT_FALSE(settings.isEchoSelfDetection());
    EXPECT_FALSE(settings.isExternalPortHandling());
    EXPECT_TRUE(settings.isExternalPortAsModem());
    EXPECT_FALSE(settings.isTraceOn());
    EXPECT_FALSE(settings.isTraceFlush());
    EXPECT_EQ(settings.getTraceFile(), "");
    EXPECT_EQ(settings.getTraceLevel(), 2);
    EXPECT_TRUE(settings.isSoftParity());
    EXPECT_EQ(settings.getParityType(), 0);
    EXPECT_TRUE(settings.isReloadOptionsBeforeOpening());
    EXPECT_EQ(settings.getAdapterType(), 0);
    EXPECT_FALSE(settings.isAdapterSet());
    EXPECT_EQ(settings.getPortParity(), 0);
    EXPECT_FALSE(settings.isRememberAsDefault());
}

TEST_F(SerialCommMgmtTest, SavedValuesLoadForTheirPortOnly)
{
    {
        SerialCommMgmt settings("COM3", false, true);
        EXPECT_TRUE(settings.isRememberAsDefault());
        // The values differ from the defaults, so finding them in a new object shows that they
        // went through the store.
        settings.setWaitForEcho(true);
        settings.setEchoSelfDetection(true);
        settings.setExternalPortAsModem(false);
        settings.setTraceOn(true);
        settings.setTraceFlush(true);
        settings.setTraceFile("/tmp/serial.trc");
        settings.setTraceLevel(0);
        settings.setSoftParity(false);
        settings.setParityType(1);
        settings.setReloadOptionsBeforeOpening(false);
        settings.setAdapterType(SerialCommMgmt::ADAPTER_PMR_1A);
        settings.setPortParity(2);
        settings.setModemType(4);
        settings.setInitialDelay(500);
        settings.saveToRegistry();
    }
    // The port becomes the default because the object is marked to remember it; a save without
    // that mark leaves PortDefault alone, as the end of this test shows.
    EXPECT_EQ(storedText("SerialComm", "PortDefault"), "COM3");
    EXPECT_EQ(stored("SerialComm\\COM3", "BlueTooth"), 2u);
    EXPECT_EQ(stored("SerialComm", "PortParity"), 2u);
    // Only the connection dialog and profiles set these.
    EXPECT_EQ(stored("SerialComm", "ModemType"), 0xDEADu);
    EXPECT_EQ(stored("SerialComm", "InitialDelay"), 0xDEADu);

    // Built without a port name, the object takes COM3 from PortDefault and then loads that port's
    // options.
    SerialCommMgmt loaded;
    EXPECT_EQ(loaded.getPortName(), "COM3");
    EXPECT_TRUE(loaded.isWaitForEcho());
    EXPECT_TRUE(loaded.isEchoSelfDetection());
    EXPECT_FALSE(loaded.isExternalPortAsModem());
    EXPECT_TRUE(loaded.isTraceOn());
    EXPECT_TRUE(loaded.isTraceFlush());
    EXPECT_EQ(loaded.getTraceFile(), "/tmp/serial.trc");
    EXPECT_EQ(loaded.getTraceLevel(), 0);
    EXPECT_FALSE(loaded.isSoftParity());
    EXPECT_EQ(loaded.getParityType(), 1);
    EXPECT_FALSE(loaded.isReloadOptionsBeforeOpening());
    EXPECT_EQ(loaded.getAdapterType(), 2);
    EXPECT_EQ(loaded.getPortParity(), 2);
    EXPECT_EQ(loaded.getModemType(), 0);
    EXPECT_EQ(loaded.getInitialDelay(), 0);

    // Another port has its own options; the port-wide parity is shared.
    loaded.setPortName("COM4", false);
    // COM4 has nothing stored, so choosing it resets the options to the defaults rather than
    // keeping those of COM3.
    EXPECT_FALSE(loaded.isWaitForEcho());
    EXPECT_TRUE(loaded.isSoftParity());
    EXPECT_EQ(loaded.getPortParity(), 2);
    EXPECT_FALSE(loaded.isRememberAsDefault());
    loaded.saveToRegistry();
    EXPECT_EQ(storedText("SerialComm", "PortDefault"), "COM3");
}

TEST_F(SerialCommMgmtTest, StoredValuesAreReadStrictly)
{
    store("SerialComm", "PortDefault", 0);
    CAppRegistry().writeString("SerialComm", "PortDefault", "COM2");
    // Flags aren't all read alike. 2 leaves WaitForEcho off and 7 turns ExternalPortAsModem off
    // although its default is on, but 2 leaves soft parity on. An adapter code of 3 is unknown and
    // reads as 0, no adapter.
    store("SerialComm\\COM2", "WaitForEcho", 2);
    store("SerialComm\\COM2", "SerialCommSoftParity", 2);
    store("SerialComm\\COM2", "ExternalPortAsModem", 7);
    store("SerialComm\\COM2", "BlueTooth", 3);

    SerialCommMgmt settings;
    EXPECT_EQ(settings.getPortName(), "COM2");
    EXPECT_FALSE(settings.isWaitForEcho());
    EXPECT_TRUE(settings.isSoftParity());
    EXPECT_FALSE(settings.isExternalPortAsModem());
    EXPECT_EQ(settings.getAdapterType(), 0);

    // The unknown code is held back on the way out as well: the save stores 0, not 3.
    settings.setAdapterType(3);
    settings.saveToRegistry();
    EXPECT_EQ(stored("SerialComm\\COM2", "BlueTooth"), 0u);
}

TEST_F(SerialCommMgmtTest, ExternalPortIsAlwaysHandledExternally)
{
    // The stored 0 would switch external handling off, but the port name External outweighs it.
    store("SerialComm\\External", "ExternalPortHandling", 0);
    SerialCommMgmt settings("External", false, true);
    EXPECT_TRUE(settings.isExternalPortHandling());
}

TEST_F(SerialCommMgmtTest, WithoutRegistryNothingIsReadOrWritten)
{
    // The 1 is there to be ignored: an object that read the store would wait for the echo.
    store("SerialComm\\COM5", "WaitForEcho", 1);
    SerialCommMgmt settings("COM5", false, false);
    EXPECT_EQ(settings.getPortName(), "COM5");
    EXPECT_FALSE(settings.isWaitForEcho());
    EXPECT_FALSE(settings.isReloadOptionsBeforeOpening());
    settings.setTraceLevel(1);
    settings.saveToRegistry();
    EXPECT_EQ(stored("SerialComm\\COM5", "SerialCommTraceLevel"), 0xDEADu);
    EXPECT_EQ(storedText("SerialComm", "PortDefault"), "<none>");
}

TEST_F(SerialCommMgmtTest, SetOptionTakesKnownNamesOnly)
{
    SerialCommMgmt settings("COM1", false, false);
    // The result tells whether the name is known, not whether the value made sense:
    // EchoSelfDetection accepts the text true, yet stays off. Names are compared with case, so
    // waitforecho is refused.
    const struct {
        const char* name;
        const char* value;
        bool known;
    } cases[] = {
        {"WaitForEcho", "1", true},        {"EchoSelfDetection", "true", true}, {"BlueTooth", "PMR_1A", true},
        {"SerialCommTraceLevel", "0x10", true}, {"InitialDelay", "250", true},     {"ModemLine", "Line 2", true},
        {"SerialCommFile", "a.trc", true}, {"PortParity", "-1", true},          {"waitforecho", "1", false},
        {"Baudrate", "9600", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settings.setOption(c.name, c.value), c.known) << c.name;
    EXPECT_TRUE(settings.isWaitForEcho());
    EXPECT_FALSE(settings.isEchoSelfDetection());
    EXPECT_EQ(settings.getAdapterType(), 2);
    EXPECT_EQ(settings.getTraceLevel(), 16);
    EXPECT_EQ(settings.getInitialDelay(), 250);
    EXPECT_EQ(settings.getModemLine(), "Line 2");
    // A file name from an option is placed in the user data folder; setTraceFile keeps its text as
    // given, as the exports below show with t.trc.
    EXPECT_EQ(settings.getTraceFile().str(), inDataFolder("a.trc"));
    EXPECT_EQ(settings.getPortParity(), -1);

    // Adapter kinds go by name in exact case or by number. One object runs through the list, so
    // the last entry shows that an unknown name resets the kind to 0 rather than leaving the 2 set
    // before it.
    const struct {
        const char* value;
        int adapter;
    } adapters[] = {{"PMR_1", 1}, {"PMR_1A", 2}, {"none", 0}, {"2", 2}, {"pmr_1", 0}};
    for (const auto& a : adapters) {
        settings.setOption("BlueTooth", a.value);
        EXPECT_EQ(settings.getAdapterType(), a.adapter) << a.value;
    }
}

TEST_F(SerialCommMgmtTest, PortDefaultOptionSwitchesPortAndLoadsItsOptions)
{
    store("SerialComm\\COM6", "WaitForEcho", 1);
    SerialCommMgmt settings;
    // PortDefault loads COM6's stored options at once, replacing those in memory. Text that also
    // sets other options must therefore name the port first, as the export does.
    EXPECT_TRUE(settings.setOptionsFromText("SerialComm.PortDefault=COM6\n"));
    EXPECT_EQ(settings.getPortName(), "COM6");
    EXPECT_TRUE(settings.isWaitForEcho());
    EXPECT_TRUE(settings.isRememberAsDefault());
}

SerialCommMgmt exampleSettings()
{
    // No store is involved, so the exports depend only on the values set here and the defaults;
    // reloading shows as 0 in them.
    SerialCommMgmt settings("COM3", false, false);
    settings.setWaitForEcho(true);
    settings.setTraceFile("t.trc");
    settings.setParityType(1);
    settings.setAdapterType(1);
    settings.setModemLine("L1");
    settings.setInitialDelay(100);
    settings.setModemInitString("ATZ");
    settings.setModemDialCommand("ATDP");
    settings.setModemBaudrate(19200);
    return settings;
}

TEST_F(SerialCommMgmtTest, ExportsInBothForms)
{
    SerialCommMgmt settings = exampleSettings();
    EXPECT_EQ(settings.exportAsRegistryText("", false),
              "SerialComm.PortDefault=COM3\n"
              "SerialComm.WaitForEcho=1\n"
              "SerialComm.EchoSelfDetection=0\n"
              "SerialComm.ExternalPortHandling=0\n"
              "SerialComm.ExternalPortAsModem=1\n"
              "SerialComm.SerialCommTrace=0\n"
              "SerialComm.SerialCommFile=t.trc\n"
              "SerialComm.SerialCommTraceLevel=2\n"
              "SerialComm.SerialCommFlush=0\n"
              "SerialComm.SerialCommSoftParity=1\n"
              "SerialComm.SerialCommParityType=1\n"
              "SerialComm.PortParity=0\n"
              "SerialComm.ReloadOptionsBeforeOpening=0\n"
              "SerialComm.BlueTooth=1\n"
              "SerialComm.ModemType=0\n"
              "SerialComm.ModemLine=L1\n"
              "SerialComm.InitialDelay=100\n"
              "SerialComm.ModemInitString=ATZ\n"
              "SerialComm.ModemDialCommand=ATDP\n"
              "SerialComm.ModemBaudrate=19200\n");

    // This drops the trace switch, file, level and flush lines. SerialCommSoftParity and
    // SerialCommParityType share the prefix but stay.
    settings.setExportTraceOptions(false);
    // A line's section comes from the header above it, so PortDefault needs the shared header and
    // the others that of COM3, with an empty line between the groups.
    EXPECT_EQ(settings.exportAsRegistryText("", true),
              "[HKEY_CURRENT_USER|SerialComm]\n"
              "\"PortDefault\"=\"COM3\"\n"
              "\n"
              "[HKEY_CURRENT_USER|SerialComm\\COM3]\n"
              "\"WaitForEcho\"=dword:1\n"
              "\"EchoSelfDetection\"=dword:0\n"
              "\"ExternalPortHandling\"=dword:0\n"
              "\"ExternalPortAsModem\"=dword:1\n"
              "\"SerialCommSoftParity\"=dword:1\n"
              "\"SerialCommParityType\"=dword:1\n"
              "\"PortParity\"=dword:0\n"
              "\"ReloadOptionsBeforeOpening\"=dword:0\n"
              "\"BlueTooth\"=dword:1\n"
              "\"ModemType\"=dword:0\n"
              "\"ModemLine\"=\"L1\"\n"
              "\"InitialDelay\"=dword:100\n"
              "\"ModemInitString\"=\"ATZ\"\n"
              "\"ModemDialCommand\"=\"ATDP\"\n"
              "\"ModemBaudrate\"=dword:19200\n");
}

TEST_F(SerialCommMgmtTest, FilteredExportHasOnlyTheHeadersOfLinesItHas)
{
    SerialCommMgmt settings = exampleSettings();
    // A header appears only with a line under it. The empty line belongs to the PortDefault group,
    // so it is there even when no second group follows.
    EXPECT_EQ(settings.exportAsRegistryText("BlueTooth", true),
              "[HKEY_CURRENT_USER|SerialComm\\COM3]\n\"BlueTooth\"=dword:1\n");
    EXPECT_EQ(settings.exportAsRegistryText("PortDefault", true),
              "[HKEY_CURRENT_USER|SerialComm]\n\"PortDefault\"=\"COM3\"\n\n");
    EXPECT_EQ(settings.exportAsRegistryText("SerialCommFile", false), "SerialComm.SerialCommFile=t.trc\n");
    EXPECT_EQ(settings.exportAsRegistryText("NoSuchOption", true), "");
}

TEST_F(SerialCommMgmtTest, ExportReadsBackIntoAnotherObject)
{
    for (const bool registryForm : {false, true}) {
        SerialCommMgmt source = exampleSettings();
        // A full path in the data folder is needed because import moves a bare name there; t.trc
        // would come back as another text.
        source.setTraceFile(inDataFolder("serial.trc").c_str());
        // A target without the store starts with reloading off, so only the imported line can turn
        // it on.
        source.setReloadOptionsBeforeOpening(true);
        CString text = source.exportAsRegistryText("", registryForm);

        SerialCommMgmt target("COM1", false, false);
        // The header lines are no options.
        EXPECT_EQ(target.setOptionsFromText(text), !registryForm);
        // The false result of the registry form comes from its headers; the option lines were
        // still applied, so a second export gives the same text.
        EXPECT_EQ(target.exportAsRegistryText("", registryForm), text) << text;
    }
}

TEST_F(SerialCommMgmtTest, CopyTakesAllButTheInitialDelay)
{
    SerialCommMgmt source = exampleSettings();
    source.setExportTraceOptions(false);
    SerialCommMgmt target("COM1", false, false);
    target.setInitialDelay(7);
    target.copyFrom(source);
    EXPECT_EQ(target.getPortName(), "COM3");
    EXPECT_TRUE(target.isRememberAsDefault());
    EXPECT_TRUE(target.isWaitForEcho());
    EXPECT_EQ(target.getTraceFile(), "t.trc");
    EXPECT_EQ(target.getParityType(), 1);
    EXPECT_EQ(target.getAdapterType(), 1);
    EXPECT_EQ(target.getModemLine(), "L1");
    EXPECT_EQ(target.getInitialDelay(), 7);
    // The export switch stays with its object as well: the source has it off, the target keeps it
    // on.
    EXPECT_TRUE(target.isExportTraceOptions());
}

} // namespace
