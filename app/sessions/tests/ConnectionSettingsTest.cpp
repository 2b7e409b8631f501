// The connection profile: its text read in every spelling and written back,
// the secrets in it, its lists, and how it derives the layer settings that it
// writes into the session settings.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/sessions/ConnectionSettings.h"
#include "app/sessions/ParamSessionSettings.h"
#include "app/sessions/PropertyPagesMgmt.h"
#include "comm/layer/OptionSet.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/physical/NetworkMgmt.h"
#include "dlms/client/DLMSMgmt.h"
#include "dlms/client/VAAAccessMgmt.h"
#include "platform/DataProtection.h"
#include "platform/tests/TempFolderRoot.h"

namespace {

// Protected values differ at every export: compare the texts without them.
std::string withoutSecrets(const CString& text)
{
    // Turns "dp1:" and the hex digits after it into one fixed mark, so two exports of the same
    // secret compare equal. The secrets themselves then need checks of their own.
    return std::regex_replace(text.str(), std::regex("dp1:[0-9A-F]+"), "dp1:<protected>");
}

// Find gives the position, 0 for a match at the very start and a negative number for none.
bool contains(const CString& text, const char* part) { return text.Find(part) >= 0; }

class ConnectionSettingsTest : public TempFolderRootTest {};

TEST_F(ConnectionSettingsTest, ThreeSpellingsOfAnOptionSetTheSameOption)
{
    // The registry form looks like a registry file, but its dword is read as decimal: "dword:256"
    // gives 256. In the mixed text the dotted line names its own section and so is not taken for
    // one of the DLMS section opened above it.
    const struct {
        const char* spelling;
        const char* text;
    } cases[] = {
        {"one line", "HDLC.HDLC_MaxFrameSize=256"},
        {"header line", "[HDLC]\nHDLC_MaxFrameSize=256"},
        {"registry form", "[HKEY_CURRENT_USER|HDLC\\Client]\r\n\"HDLC_MaxFrameSize\"=dword:256\r\n"},
        {"mixed, LF only", "[HKEY_CURRENT_USER|DLMS]\n\"Level\"=dword:1\nHDLC.HDLC_MaxFrameSize=256\n"},
    };
    for (const auto& c : cases) {
        ConnectionSettings profile(false);
        EXPECT_TRUE(profile.parse(c.text, true)) << c.spelling;
        EXPECT_EQ(profile.getHDLCMgmt()->getMaxFrameSize(), 256) << c.spelling;
    }
}

TEST_F(ConnectionSettingsTest, SectionsAndLinesThatApplyNothing)
{
    ConnectionSettings profile(false);
    // The value before any parsing, kept so that the test does not depend on what the default is.
    const WORD frameSize = profile.getHDLCMgmt()->getMaxFrameSize();
    // A section outside the list, and one that selects a section of nothing.
    EXPECT_TRUE(profile.parse("Unknown.HDLC_MaxFrameSize=512", false));
    // DlmsCOM is accepted as a section but holds no settings. The second line names no section and
    // falls under it, so its 512 must not reach the HDLC settings either.
    EXPECT_TRUE(profile.parse("DlmsCOM.HDLC_MaxFrameSize=512\nHDLC_MaxFrameSize=512", false));
    EXPECT_EQ(profile.getHDLCMgmt()->getMaxFrameSize(), frameSize);
    // An option that the settings do not know makes the result false.
    EXPECT_FALSE(profile.parse("HDLC.NoSuchOption=1", false));
    EXPECT_TRUE(profile.parse("", false));
}

TEST_F(ConnectionSettingsTest, ValuesKeepEqualsSignsAndQuotes)
{
    ConnectionSettings profile(false);
    // A line is split at its first "=", so later ones belong to the value. A quoted value runs to
    // the last quote of the line, and the quotes inside stand without any escape: the text between
    // the outer ones is a=b "c".
    EXPECT_TRUE(profile.parse("[HKEY_CURRENT_USER|PropertyPages]\r\n"
                              "\"OwnLogDeviceAddess\"=\"a=b \"c\"\"\r\n"
                              "DLMS.DLMS_File=C:\\trace=1.txt\n",
                              false));
    EXPECT_EQ(profile.getPropertyPagesMgmt()->getOwnLogDeviceAddess(), "a=b \"c\"");
    // An imported trace path is kept inside the data folder; its name keeps the "=".
    const std::string traceFile = profile.getDLMSMgmt()->getTraceFile().str();
    EXPECT_TRUE(traceFile.ends_with("/trace=1.txt")) << traceFile;

    // And they come back from the profile's own text.
    profile.addPhone("0123=\"4\"");
    ConnectionSettings copy(false);
    // The strict reading must take every line that the profile wrote itself, including the phone
    // number with its "=" and quotes.
    EXPECT_TRUE(copy.parse(profile.toRegistryText(true), true));
    EXPECT_EQ(copy.getPropertyPagesMgmt()->getOwnLogDeviceAddess(), "a=b \"c\"");
    EXPECT_EQ(copy.getPhoneList(), "0123=\"4\"\n");
}

TEST_F(ConnectionSettingsTest, ProfileTextReadsBackIntoAnEqualProfile)
{
    ConnectionSettings profile(false);
    profile.getHDLCMgmt()->setMaxFrameSize(512);
    profile.getHDLCMgmt()->setSrcUpperMACAddress(48);
    profile.getIEC1107Mgmt()->setDeviceAddress("MTR7");
    profile.getIEC1107Mgmt()->setPassword("iec-secret");
    profile.getIEC1107Mgmt()->setTEAKey("00112233445566778899AABBCCDDEEFF");
    profile.getDLMSMgmt()->setPassword("acse-secret");
    profile.getDLMSMgmt()->setProposedMaxPduSize(65535);
    profile.getNetworkMgmt()->setServerIP("10.0.0.7");
    profile.getSerialCommMgmt()->setPortName("COM3", false);
    profile.getWrapperMgmt()->setDestPort(17);
    profile.getPropertyPagesMgmt()->setStartProtocol(3);
    profile.getVAAAccessMgmt()->setDefaultVAA(2);
    profile.getVAAAccessMgmt()->setW5Password("w5-secret");
    // An option of one access entry is addressed by its section path, a dot and the name; this is
    // the password that getEntryPassword(2) gives back below.
    profile.getVAAAccessMgmt()->setOption("VAAAccess\\VAA2.Password", "vaa-secret");
    profile.addPhone("0123");
    profile.addPhone("0456");
    profile.addPhysAddress("MTR7;17");
    profile.addIPAddress("10.0.0.7:4059");

    const CString text = profile.toRegistryText(true);
    // The secrets are searched by their clear text over the whole export, so one that slipped out
    // under any option name would be found.
    for (const char* secret : {"iec-secret", "00112233445566778899AABBCCDDEEFF", "acse-secret", "w5-secret", "vaa-secret"})
        EXPECT_FALSE(contains(text, secret)) << secret;

    ConnectionSettings copy(false);
    EXPECT_TRUE(copy.parse(text, true));
    // Comparing the two exports covers the plain options that have no check of their own here; the
    // secrets are blanked out and compared one by one below.
    EXPECT_EQ(withoutSecrets(copy.toRegistryText(true)), withoutSecrets(text));
    EXPECT_EQ(copy.getIEC1107Mgmt()->getPassword(), "iec-secret");
    EXPECT_EQ(copy.getIEC1107Mgmt()->getTEAKey(), "00112233445566778899AABBCCDDEEFF");
    EXPECT_EQ(copy.getDLMSMgmt()->getPassword(), "acse-secret");
    EXPECT_EQ(copy.getVAAAccessMgmt()->getW5Password(), "w5-secret");
    EXPECT_EQ(copy.getVAAAccessMgmt()->getEntryPassword(2), "vaa-secret");
    EXPECT_EQ(copy.getVAAAccessMgmt()->getDefaultVAA(), 2);
    // A new entry goes to the front, so the number added last comes first, and reading the text
    // back keeps that order.
    EXPECT_EQ(copy.getPhoneList(), "0456\n0123\n");
    EXPECT_EQ(copy.getSerialCommMgmt()->getPortName(), "COM3");

    // Without trace options the layers' trace lines stay out.
    EXPECT_TRUE(contains(text, "\"HDLCTrace\""));
    EXPECT_FALSE(contains(profile.toRegistryText(false), "\"HDLCTrace\""));
    EXPECT_TRUE(contains(profile.toRegistryText(true), "\"HDLCTrace\""));
}

TEST_F(ConnectionSettingsTest, WithoutSavePasswordsNoSecretLeavesAndClearValuesStillLoad)
{
    ConnectionSettings profile(false);
    profile.getIEC1107Mgmt()->setPassword("iec-secret");
    profile.getIEC1107Mgmt()->setTEAKey("00112233445566778899AABBCCDDEEFF");
    profile.getDLMSMgmt()->setPassword("acse-secret");
    profile.getIEC1107Mgmt()->setP5("w5-secret");
    profile.getVAAAccessMgmt()->setW5Password("w5-secret");
    // This switch governs the secrets of the IEC and DLMS settings as well, not just those of the
    // access entries where it is kept.
    profile.getVAAAccessMgmt()->setSavePasswords(false);
    const CString text = profile.toRegistryText(true);
    // The names have to be missing too. A line with an empty value would wipe the secret of the
    // profile that reads the text.
    for (const char* name : {"\"ACSEPW\"", "\"IEC1107_PW\"", "\"IEC1107_TEAKey\"", "\"IEC1107_P5\"", "\"Password\""})
        EXPECT_FALSE(contains(text, name)) << name;
    EXPECT_FALSE(contains(text, "dp1:"));
    // The switch is the export's only: the settings keep their secrets.
    EXPECT_TRUE(contains(profile.toRegistryText(true), "\"SavePasswords\"=dword:0"));
    // Nothing is set again before the next export, so the password found there is the one kept all
    // along.
    profile.getVAAAccessMgmt()->setSavePasswords(true);
    EXPECT_TRUE(contains(profile.toRegistryText(true), "\"ACSEPW\"=\"dp1:"));

    // Profiles of earlier versions kept their secrets in clear.
    ConnectionSettings old(false);
    // A value without the "dp1:" mark is taken as it stands.
    EXPECT_TRUE(old.parse("[HKEY_CURRENT_USER|DLMS]\n\"ACSEPW\"=\"clear-acse\"\n"
                          "[HKEY_CURRENT_USER|IEC1107Plus\\Client]\n\"IEC1107_PW\"=\"clear-iec\"\n"
                          "\"IEC1107_P5\"=\"clear-w5\"\n"
                          "[HKEY_CURRENT_USER|VAAAccess\\VAA1]\n\"Password\"=\"clear-vaa\"\n",
                          false));
    EXPECT_EQ(old.getDLMSMgmt()->getPassword(), "clear-acse");
    EXPECT_EQ(old.getIEC1107Mgmt()->getPassword(), "clear-iec");
    EXPECT_EQ(old.getIEC1107Mgmt()->getP5(), "clear-w5");
    EXPECT_EQ(old.getVAAAccessMgmt()->getEntryPassword(1), "clear-vaa");
}

TEST_F(ConnectionSettingsTest, ListsByPositionFrontAndRegistryText)
{
    ConnectionSettings profile(false);
    EXPECT_TRUE(profile.parse("[HKEY_CURRENT_USER|Network\\IPAddress]\n\"IPAdr2\"=\"10.0.0.2:4059\"", false));
    // Positions count from one. Setting the second entry of an empty list leaves an empty first
    // one, seen as the line feed at the start.
    EXPECT_EQ(profile.getIPAddressList(), "\n10.0.0.2:4059\n");
    // Number 0 adds at the end, any other number replaces that position: 111 becomes the first
    // entry and 222 then takes its place. The next line with number 0 puts 333 behind 222.
    EXPECT_TRUE(profile.parse("Modem.PhoneNo0=111\nModem.PhoneNo1=222", false));
    EXPECT_EQ(profile.getPhoneList(), "222\n");
    EXPECT_TRUE(profile.parse("Modem.PhoneNo0=333", false));
    EXPECT_EQ(profile.getPhoneList(), "222\n333\n");
    // An empty value stores nothing; a list line reports its own outcome.
    EXPECT_FALSE(profile.parse("HDLC.NoSuchOption=1\nModem.PhoneNo5=", false));
    EXPECT_TRUE(profile.parse("HDLC.NoSuchOption=1\nModem.PhoneNo3=444", false));
    EXPECT_EQ(profile.getPhoneList(), "222\n333\n444\n");
    // A position far out is refused rather than grown to.
    EXPECT_FALSE(profile.parse("Modem.PhoneNo2000000000=555", false));
    // The refused line left the list as it was, neither longer nor padded with empty entries.
    EXPECT_EQ(profile.getPhoneList(), "222\n333\n444\n");

    // A number already in the list moves to the front and is not held twice: 222, 333, 444 becomes
    // 333, 222, 444.
    profile.addPhone("333");
    EXPECT_EQ(profile.getPhoneList(), "333\n222\n444\n");
    profile.removePhone("222");
    // An empty number is ignored; it would otherwise stand as a blank entry at the front.
    profile.addPhone("");
    EXPECT_EQ(profile.getPhoneList(), "333\n444\n");

    ConnectionSettings empty(false);
    const CString text = empty.toRegistryText(false);
    EXPECT_EQ(text.Right(4), "\n\n\n\n");
    // Every option of the profile's own text is taken, lists or none.
    EXPECT_TRUE(ConnectionSettings(false).parse(text, true));
    // The export numbers the entries from 1, the same counting that the reading uses, so a list
    // keeps its order when it is read back.
    EXPECT_TRUE(contains(profile.toRegistryText(false), "[HKEY_CURRENT_USER|Modem]\n\"PhoneNo1\"=\"333\"\n\"PhoneNo2\"=\"444\"\n"));
}

TEST_F(ConnectionSettingsTest, OptionSetGoesToTheSettingsOfItsCategories)
{
    // The two DLMS options stand apart on purpose, first and last, to show that the text below
    // gathers them under one heading.
    const OptionSet set("Test", {{"DLMSCat", "ProposedMaxPduSize", "512"},
                                 {"IEC1107PlusCat", "IEC1107_MaxBaudrate", "4800"},
                                 {"PropertyPages", "StartProtocol", "3"},
                                 {"DLMSCat", "LoadSoftwareVersion", "0"}});
    ConnectionSettings profile(false);
    ASSERT_TRUE(profile.applyOptionSet(set));
    EXPECT_EQ(profile.getDLMSMgmt()->getProposedMaxPduSize(), 512);
    EXPECT_EQ(profile.getIEC1107Mgmt()->getMaxBaudrate(), 4800);
    EXPECT_EQ(profile.getPropertyPagesMgmt()->getStartProtocol(), 3);
    // The sections come in the profile's order, PropertyPages before DLMS before IEC1107, not in
    // the order of the set. Numbers are again written as decimal.
    EXPECT_EQ(profile.optionSetText(set), "[HKEY_CURRENT_USER|PropertyPages]\n\"StartProtocol\"=dword:3\n\n"
                                          "[HKEY_CURRENT_USER|DLMS]\n\"ProposedMaxPduSize\"=dword:512\n"
                                          "\"LoadSoftwareVersion\"=dword:0\n\n"
                                          "[HKEY_CURRENT_USER|IEC1107Plus\\Client]\n\"IEC1107_MaxBaudrate\"=dword:4800\n\n");
    // Two ways to fail: a category that no settings belong to, and a known category that refuses
    // the option.
    EXPECT_FALSE(profile.applyOptionSet(OptionSet("Unknown", {{"NoSuchCat", "X", "1"}})));
    EXPECT_FALSE(profile.applyOptionSet(OptionSet("Refused", {{"DLMSCat", "NoSuchOption", "1"}})));
}

TEST_F(ConnectionSettingsTest, ApplyToDerivesTheLayerSettings)
{
    struct Case {
        const char* title;
        int start;         // StartProtocol
        int interfaceType; // SerialInterfaceType
        int physical;      // PhysicalInterfaceProperty
        int maxBaud;       // MaxIECBaudrate
        bool iecSelected;
        const char* port;
        bool shunt;
        int iecMaxBaud;
        bool withHdlc;
        bool llc;
        bool wrapperTcp;
        bool external; // ExternalPortHandling and ExternalPortAsModem
    };
    // Start 0 lets the interface type decide: type 0 goes straight to HDLC unless IEC is chosen.
    // Starting with HDLC sets the shunt, and the IEC rate is then 300 whatever the highest rate
    // says. Otherwise the rate is the smaller of the chosen one and the adapter's limit: an
    // echoing probe makes 115200 into 19200, a radio adapter makes 19200 into 9600 and leaves 4800
    // alone.
    const Case cases[] = {
        {"start by interface type 0: HDLC without opening", 0, 0, 0, 19200, false, "COM1", true, 300, true, true, false, false},
        {"start by interface type, IEC chosen", 0, 0, 0, 19200, true, "COM1", false, 19200, true, true, false, false},
        {"start by interface type 1", 0, 1, 0, 19200, false, "COM1", false, 19200, true, true, false, false},
        {"IEC then HDLC", 1, 0, 0, 4800, false, "COM1", false, 4800, true, true, false, false},
        {"HDLC only", 2, 1, 0, 4800, false, "COM1", true, 300, true, true, false, false},
        {"wrapper over TCP", 3, 1, 0, 4800, false, "TCP/IP", false, 4800, false, false, true, false},
        {"echoing probe: at most 19200", 1, 1, 1, 115200, false, "COM1", false, 19200, true, true, false, false},
        {"radio adapter: at most 9600", 1, 2, 0, 19200, false, "COM1", false, 9600, true, true, false, false},
        {"radio adapter below 9600", 1, 3, 0, 4800, false, "COM1", false, 4800, true, true, false, false},
        {"no highest rate: unchanged", 1, 1, 0, 0, false, "COM1", false, 9600, true, true, false, false},
        {"modem line", 1, 1, 0, 9600, false, "Modem", false, 9600, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ConnectionSettings profile(false);
        PropertyPagesMgmt* options = profile.getPropertyPagesMgmt();
        options->setStartProtocol(c.start);
        options->setSerialInterfaceType(c.interfaceType);
        options->setPhysicalInterfaceProperty(c.physical);
        options->setMaxIECBaudrate(c.maxBaud);
        profile.setIECSelected(c.iecSelected);
        profile.getSerialCommMgmt()->setPortName(c.port, false);
        // Modem type and delay are set on the serial settings alone; the checks below find them in
        // the network settings, so applyTo must carry them over.
        profile.getSerialCommMgmt()->setModemType(1);
        profile.getSerialCommMgmt()->setInitialDelay(250);
        // The rate that has to survive in the row whose highest rate is 0; the other rows replace
        // it or arrive at the same number by their own rule.
        profile.getIEC1107Mgmt()->setMaxBaudrate(9600);
        // Two different timeouts, so the check can tell which one was used: 5000 from HDLC when
        // the session runs over it, 7000 from the wrapper when it does not.
        profile.getWrapperMgmt()->setNetworkResponseTimeout(7000);
        profile.getHDLCMgmt()->setGSMReceiveTimeout(5000);
        profile.getVAAAccessMgmt()->setW5Password("w5");

        ParamSessionSettings settings;
        profile.applyTo(&settings);
        EXPECT_EQ(settings.getIEC1107Mgmt()->isShunt(), c.shunt);
        EXPECT_EQ(settings.getIEC1107Mgmt()->getMaxBaudrate(), c.iecMaxBaud);
        EXPECT_EQ(settings.getDLMSMgmt()->isWithHDLC(), c.withHdlc);
        EXPECT_EQ(settings.getDLMSMgmt()->isLLC(), c.llc);
        EXPECT_EQ(settings.getWrapperMgmt()->isIPComm(), c.wrapperTcp);
        // The port name "Modem" decides these three together: the line is already open and
        // dialled, so the port is handled outside and the baud rate switch is ignored.
        EXPECT_EQ(settings.getSerialCommMgmt()->isExternalPortHandling(), c.external);
        EXPECT_EQ(settings.getSerialCommMgmt()->isExternalPortAsModem(), c.external);
        EXPECT_EQ(settings.getIEC1107Mgmt()->isIgnoreBaudrateSwitching(), c.external);
        EXPECT_EQ(settings.getSerialCommMgmt()->isWaitForEcho(), c.physical == 1);
        EXPECT_EQ(settings.getNetworkMgmt()->getGSMResponseTimeout(), c.withHdlc ? 5000 : 7000);
        EXPECT_TRUE(settings.getIEC1107Mgmt()->isUseNetworkDelays());
        EXPECT_TRUE(settings.getHDLCMgmt()->getUseNetworkDelays());
        EXPECT_EQ(settings.getNetworkMgmt()->getModemType(), 1);
        EXPECT_EQ(settings.getNetworkMgmt()->getInitialDelay(), 250);
        // The W5 password was given to the access settings, and the IEC layer gets it as its P5.
        EXPECT_EQ(settings.getIEC1107Mgmt()->getP5(), "w5");
    }
}

TEST_F(ConnectionSettingsTest, ApplyToFillsTheNamedValuesAndLoadFromReadsThemBack)
{
    ConnectionSettings profile(false);
    profile.setProfileName("Field");
    profile.getPropertyPagesMgmt()->setStartProtocol(2);
    // The value holds an "=", which must survive the way through the named value and back.
    profile.getPropertyPagesMgmt()->setOwnLogDeviceAddess("x=y");
    profile.getPropertyPagesMgmt()->setDLMSTrace(true);
    profile.getPropertyPagesMgmt()->setHDLC_TraceLevel(4);
    profile.addPhone("0123");
    profile.addPhone("0456");
    profile.addPhysAddress("MTR7;17");
    profile.addIPAddress("10.0.0.7:4059");

    ParamSessionSettings settings;
    profile.applyTo(&settings);
    // The profile's name is kept twice in the session settings, as the postfix and as a named
    // value.
    EXPECT_EQ(settings.getOptionsComFilePostfix(), "Field");
    EXPECT_EQ(settings.getValue("ProfileName"), "Field");
    EXPECT_TRUE(contains(settings.getValue("PropertyPages"), "PropertyPages.StartProtocol=2\n"));
    // The list is kept as registry text, newest number first; loadFrom reads it back into the same
    // order.
    EXPECT_EQ(settings.getValue("PhoneList"), "[HKEY_CURRENT_USER|Modem]\n\"PhoneNo1\"=\"0456\"\n\"PhoneNo2\"=\"0123\"\n");
    // The number a modem session has to have dialled.
    EXPECT_EQ(settings.getPhoneNumber(), "0456");
    // The trace settings of the option set went to the layers.
    EXPECT_TRUE(settings.getDLMSMgmt()->isTraceOn());
    EXPECT_EQ(settings.getHDLCMgmt()->getTraceLevel(), 4u);

    ConnectionSettings back(false);
    back.loadFrom(&settings);
    EXPECT_EQ(back.getProfileName(), "Field");
    EXPECT_EQ(back.getPropertyPagesMgmt()->getStartProtocol(), 2);
    EXPECT_EQ(back.getPropertyPagesMgmt()->getOwnLogDeviceAddess(), "x=y");
    EXPECT_EQ(back.getPhoneList(), "0456\n0123\n");
    EXPECT_EQ(back.getPhysAddressList(), "MTR7;17\n");
    EXPECT_EQ(back.getIPAddressList(), "10.0.0.7:4059\n");
    // The shunt was never set on the first profile. applyTo derived it from start protocol 2, and
    // loadFrom takes the derived layer settings back along with the options.
    EXPECT_TRUE(back.getIEC1107Mgmt()->isShunt());
}

TEST_F(ConnectionSettingsTest, ChoicesOfTheUserGoToTheLayers)
{
    ConnectionSettings profile(false);
    VAAAccessMgmt* access = profile.getVAAAccessMgmt();
    access->setOption("VAAAccess\\VAA2.Password", "two");
    access->setOption("VAAAccess\\VAA2.PasswordType", "3");
    access->setOption("VAAAccess\\VAA2.TEAKey", "00112233445566778899AABBCCDDEEFF");
    // Copies the entry into the layers once. A later change to the entry reaches them just by
    // selecting it again, which is why the calls below are repeated.
    profile.selectVAA(2);
    EXPECT_EQ(access->getDefaultVAA(), 2);
    EXPECT_EQ(profile.getDLMSMgmt()->getPassword(), "two");
    // The one stored type 3 goes to both protocols, as the DLMS level and as the IEC password
    // type.
    EXPECT_EQ(profile.getDLMSMgmt()->getLevel(), 3);
    EXPECT_EQ(profile.getIEC1107Mgmt()->getPwType(), 3);
    EXPECT_EQ(profile.getIEC1107Mgmt()->getTEAKey(), "00112233445566778899AABBCCDDEEFF");
    // No address is stored for the entry, so 48 is derived from its number, and HDLC and the
    // wrapper get the same client address.
    EXPECT_EQ(profile.getHDLCMgmt()->getSrcUpperMACAddress(), 48);
    EXPECT_EQ(profile.getWrapperMgmt()->getSrcPort(), 48);
    // An entry with nothing stored must still replace the type 3 left by the selection before it.
    profile.selectVAA(12);
    EXPECT_EQ(profile.getIEC1107Mgmt()->getPwType(), 2);
    // A standard meter's secret typed as hex reaches the association as its
    // octets.
    access->setOption("VAAAccess\\VAA5.Password", "00FF41");
    access->setOption("VAAAccess\\VAA5.PasswordForm", "2");
    profile.selectVAA(5);
    // The six digits have become three octets. The length is given because the first octet is
    // zero.
    EXPECT_EQ(profile.getDLMSMgmt()->getPassword(), CString("\x00\xFF" "A", 3));
    // A profile of an earlier release gives the password alone: the maker's
    // digits, sent as they stand.
    profile.parse("[HKEY_CURRENT_USER|VAAAccess\\VAA5]\n\"Password\"=\"00FF4142\"\n", false);
    // Reading the password alone has to reset the form. If form 2 from above were kept, the eight
    // digits would go out as four octets.
    EXPECT_EQ(access->getEntryPasswordForm(5), 0);
    profile.selectVAA(5);
    EXPECT_EQ(profile.getDLMSMgmt()->getPassword(), "00FF4142");

    // The text before the semicolon is the IEC device address, the number after it the lower HDLC
    // address.
    profile.setPhysicalAddress(true, "MTR7;17");
    EXPECT_EQ(profile.getIEC1107Mgmt()->getDeviceAddress(), "MTR7");
    EXPECT_TRUE(profile.getIEC1107Mgmt()->isDeviceAddressUsed());
    EXPECT_TRUE(profile.getHDLCMgmt()->getLowerMACUsed());
    EXPECT_EQ(profile.getHDLCMgmt()->getDestLowerMACAddress(), 17);
    // Each half fails in its own way: an empty device address is switched off, while a text that
    // is no number gives the HDLC address 0.
    profile.setPhysicalAddress(true, ";x");
    EXPECT_FALSE(profile.getIEC1107Mgmt()->isDeviceAddressUsed());
    EXPECT_EQ(profile.getHDLCMgmt()->getDestLowerMACAddress(), 0);
    // The flag wins over the text, although this text holds a valid address.
    profile.setPhysicalAddress(false, "MTR7;17");
    EXPECT_FALSE(profile.getHDLCMgmt()->getLowerMACUsed());

    // Without the first flag both protocols get fixed addresses, ".2" and 17, and an own address
    // is not looked at.
    profile.setLogicalDevice(false, false);
    EXPECT_EQ(profile.getIEC1107Mgmt()->getLogDeviceAddress(), ".2");
    EXPECT_EQ(profile.getHDLCMgmt()->getDestUpperMACAddress(), 17);
    EXPECT_EQ(profile.getWrapperMgmt()->getDestPort(), 17);
    profile.getPropertyPagesMgmt()->setUseOwnLogDeviceAddess(true);
    profile.getPropertyPagesMgmt()->setOwnLogDeviceAddess("33");
    // The second flag tells which protocol gets the own address 33. When it is false HDLC takes it
    // and the IEC address is empty; when it is true the IEC layer takes it and HDLC goes to 1.
    profile.setLogicalDevice(true, false);
    EXPECT_EQ(profile.getIEC1107Mgmt()->getLogDeviceAddress(), "");
    EXPECT_EQ(profile.getHDLCMgmt()->getDestUpperMACAddress(), 33);
    profile.setLogicalDevice(true, true);
    EXPECT_EQ(profile.getIEC1107Mgmt()->getLogDeviceAddress(), "33");
    EXPECT_EQ(profile.getHDLCMgmt()->getDestUpperMACAddress(), 1);

    profile.setIPAddress(true, "10.0.0.7:4059", "10.0.0.1");
    EXPECT_EQ(profile.getNetworkMgmt()->getServerIP(), "10.0.0.7");
    EXPECT_EQ(profile.getNetworkMgmt()->getPortNumber(), 4059);
    EXPECT_EQ(profile.getNetworkMgmt()->getLocalIP(), "10.0.0.1");
    // A host without a port changes the host alone, so the 4059 of the call before stays.
    profile.setIPAddress(true, "meter.lan", "");
    EXPECT_EQ(profile.getNetworkMgmt()->getServerIP(), "meter.lan");
    EXPECT_EQ(profile.getNetworkMgmt()->getPortNumber(), 4059) << "the port stays";
    // A port that is no number refuses the whole address: host and port are both cleared, so
    // neither the new host nor the old port is left to connect with.
    profile.setIPAddress(true, "10.0.0.7:port", "");
    EXPECT_EQ(profile.getNetworkMgmt()->getServerIP(), "");
    EXPECT_EQ(profile.getNetworkMgmt()->getPortNumber(), 0);

    // One call has to set both places, the adapter used by the serial layer and the choice shown
    // on the property pages.
    profile.setSerialInterfaceType(3);
    EXPECT_EQ(profile.getSerialCommMgmt()->getAdapterType(), SerialCommMgmt::ADAPTER_PMR_1A);
    EXPECT_EQ(profile.getPropertyPagesMgmt()->getSerialInterfaceType(), 3);
    profile.setIECInitialBaudrate("4800");
    EXPECT_EQ(profile.getIEC1107Mgmt()->getInitialBaudrate(), 4800);

    // With no start protocol chosen, the answer is derived from the layers: 1 at first, 2 once the
    // shunt is on, and 3 without HDLC even though the shunt is still on. A protocol that is chosen
    // wins over all of this, as the last step shows.
    EXPECT_EQ(profile.getStartProtocol(), 1);
    profile.getIEC1107Mgmt()->setShunt(true);
    EXPECT_EQ(profile.getStartProtocol(), 2);
    profile.getDLMSMgmt()->setWithHDLC(false);
    EXPECT_EQ(profile.getStartProtocol(), 3);
    profile.getPropertyPagesMgmt()->setStartProtocol(1);
    EXPECT_EQ(profile.getStartProtocol(), 1);
    // The last entry is the highest rate offered, so the flag extends the list from 19200 to
    // 115200. The lengths 10 and 11 count the digits, " bps" and the line feed.
    EXPECT_EQ(ConnectionSettings::baudRateList(false).Right(10), "19200 bps\n");
    EXPECT_EQ(ConnectionSettings::baudRateList(true).Right(11), "115200 bps\n");
}

} // namespace
