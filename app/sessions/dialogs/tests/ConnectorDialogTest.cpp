// The communication centre, driven as a user would: the lists it offers,
// its validation, the profile commands, Connect over loopback TCP and a
// dialled modem call, and how it looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/sessions/ParamSessionSettings.h"
#include "base/FileString.h"
#include "app/sessions/PropertyPagesMgmt.h"
#include "app/sessions/PropertyFileHandler.h"
#include "app/sessions/PropertyFileInfo.h"
#include "app/sessions/SessionComProfileHandler.h"
#include "app/sessions/dialogs/SessionConnectorDlg.h"
#include "app/sessions/dialogs/tests/DialogTestSupport.h"
#include "comm/layer/SerialCommMgmt.h"
#include "dlms/client/VAAAccessMgmt.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/hdlc/HDLC_Interface.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/link/wrapper/Wrapper_Interface.h"
#include "comm/physical/NetworkMgmt.h"
#include "comm/physical/tests/PtyLine.h"
#include "comm/physical/tests/TcpTestSupport.h"

namespace fs = std::filesystem;

namespace {

using C = CSessionConnectorDlg;

// Fixture for the tests of the centre. Its helpers write profile files before a dialog is built,
// run the dialog with a lambda that plays the user, and read the boxes back as text. The lambda
// has to bring the dialog to an end, by Cancel, Connect or a call that succeeds, or run does not
// come back. A test that needs a running session takes it from holdSession first; one that
// connects fetches it with iecSession afterwards.
class ConnectorDialogTest : public dialogtest::DialogFixture {
protected:
    // A profile file in the user's profile folder.
    static std::string addProfile(const char* name, ConnectionSettings& profile)
    {
        // The handler is asked only where a profile of this name belongs. The file is then written
        // past the dialog, which has to find and read it like one saved in an earlier run.
        SessionComProfileHandler handler;
        handler.reload();
        const CString path = handler.findProfilePath(name, false);
        // The folder may not be there yet when a test writes its first profile; an existing folder
        // is no error here.
        fs::create_directories(fs::path(path.GetString()).parent_path());
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns a string.
        EXPECT_TRUE(writeProfileFile(path, profile.toRegistryText(false)));
        return path.str();
    }
    // Interface type 1 and 9600 baud appear in the dialog as "Optical Head" and "9600 bps". Tests
    // compare these texts, and the name proposed for a new profile is built from them, so a change
    // of the values here reaches several expectations.
    static std::string addSerialProfile(const char* name, const char* port = "COM2")
    {
        ConnectionSettings profile(false);
        profile.getSerialCommMgmt()->setPortName(port, false);
        profile.setSerialInterfaceType(1);
        profile.getIEC1107Mgmt()->setInitialBaudrate(9600);
        return addProfile(name, profile);
    }
    static std::string addTcpProfile(const char* name, int port)
    {
        ConnectionSettings profile(false);
        profile.getSerialCommMgmt()->setPortName("TCP/IP", false);
        profile.getIEC1107Mgmt()->setIPComm(true);
        profile.getPropertyPagesMgmt()->setStartProtocol(1);
        profile.getNetworkMgmt()->setAdapterName("wlan0");
        CString address;
        address.Format("127.0.0.1:%d", port);
        profile.addIPAddress(address);
        return addProfile(name, profile);
    }
    // The line name has to equal the one the scripted modem lists, or the profile finds no entry
    // in the interface box. The phone number 0123 turns up again as the dialled text "T0123".
    static std::string addModemProfile(const char* name)
    {
        ConnectionSettings profile(false);
        profile.getSerialCommMgmt()->setPortName("Modem", false);
        profile.getSerialCommMgmt()->setModemLine("Scripted line");
        profile.addPhone("0123");
        return addProfile(name, profile);
    }

    // The profiles shipped with the program, as the first use finds them.
    static void addShippedProfiles()
    {
        SessionComProfileHandler handler;
        handler.reload();
        for (const char* name : {"NorvaneDefault", "StandardMeter"}) {
            const CString path = handler.findProfilePath(name, false);
            fs::create_directories(fs::path(path.GetString()).parent_path());
            // copy_file without options throws when the target exists, so this helper can run once
            // per test and not after a profile of the same name was added.
            fs::copy_file(std::string(QUORLA_PROFILE_DIR) + "/" + name + ".mcp", path.GetString());
        }
    }

    // The interface list of the test machine, its modem line named line.
    static std::vector<std::string> interfacesWithLine(const char* line)
    {
        // The order is what the index picks in the tests rely on: 0 and 1 are the serial ports, 2
        // the modem line, 3 the host entry and 4 and 5 the adapters.
        return {"COM1", "COM2", line, "TCP/IP (host name or address)", "IP: 127.0.0.2 - eth0 adapter",
                "IP: 127.0.0.3 - wlan0 adapter"};
    }

    // Reads the bytes untranslated, so that two reads compare exactly. A file that cannot be
    // opened gives an empty string, not an error.
    static std::string readFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The item is dereferenced unchecked, so id has to name a combo box of this dialog.
    static ui::ComboBox& combo(ui::Dialog& d, int id) { return *d.getItemAs<ui::ComboBox>(id); }
    static std::vector<std::string> entries(ui::Dialog& d, int id)
    {
        std::vector<std::string> out;
        for (int i = 0; i < combo(d, id).getCount(); ++i)
            out.push_back(combo(d, id).getLBText(i));
        return out;
    }
    // Answers -1 for a text that is not in the list. Callers hand the result straight to pick, so
    // a renamed entry shows up there and not here.
    static int indexOf(const std::vector<std::string>& list, const std::string& text)
    {
        const auto at = std::find(list.begin(), list.end(), text);
        return at == list.end() ? -1 : static_cast<int>(at - list.begin());
    }
    // Reads the list selection, not the edit field: text typed into a box without a selected entry
    // gives an empty string here. Tests that care about the typed text use shownText instead.
    static std::string selected(ui::Dialog& d, int id)
    {
        const int i = combo(d, id).getCurSel();
        return i < 0 ? std::string() : combo(d, id).getLBText(i);
    }
    // Opens the list and picks the entry with the keyboard.
    static void pick(ui::Dialog& d, int id, int index)
    {
        dialogtest::pickEntry(combo(d, id), index);
    }
    // Replaces the whole text as a user would: click for the focus, Ctrl+A, then type over the
    // selection. The focus stays in the box, so the checks made on leaving it wait until the test
    // clicks another control.
    static void retype(ui::Dialog& d, int id, std::string_view text)
    {
        ui::ComboBox& box = combo(d, id);
        ui::test::click(box);
        ui::test::key(box, 'A', ui::MOD_CONTROL);
        ui::test::type(box, text);
    }

    // Runs the dialog with act inside it; answers the result.
    static int run(C& dialog, const std::function<void(ui::Dialog&)>& act)
    {
        // The script has to stand before doModal, which blocks until the dialog closes; act runs
        // inside that call. The count of one proves that act ran at all, since otherwise a dialog
        // that closed by itself would pass with none of its expectations checked.
        ui::test::ModalScript script(act);
        const int result = dialog.doModal();
        EXPECT_EQ(script.runs(), 1);
        return result;
    }

    // The IEC session of the settings the dialog left, as the document's
    // connect takes it.
    static ParamSession* iecSession()
    {
        return ParamSessionHandler::getInstance()->getParamSession(ParamSession::KIND_IEC);
    }

    // A session of the handler on a line of ours, so that the dialog sees one.
    ParamSession* holdSession(ParamSession::Kind kind)
    {
        // Uses the path of the fixture's own pseudo terminal, which is why this helper is not
        // static. The session stays with the handler, where a dialog built afterwards finds it.
        ParamSessionHandler* handler = ParamSessionHandler::getInstance();
        return handler->getParamSession(m_pty.path().c_str(), kind);
    }

    // Where the session settings and the session's layers send to.
    static std::vector<int> destinationsOf(ParamSession& session)
    {
        // Collects two values of the shared settings and then one for each layer the session has,
        // so the result holds two to four numbers. Two results can be compared only while the
        // session keeps the same layers.
        ParamSessionSettings* settings = ParamSessionHandler::getInstance()->getSessionSettings();
        std::vector<int> out{settings->getHDLCMgmt()->getDestUpperMACAddress(),
                             settings->getWrapperMgmt()->getDestPort()};
        if (HDLC_Interface* hdlc = session.getHDLCInterface())
            out.push_back(hdlc->getHDLCMgmt().getDestUpperMACAddress());
        if (Wrapper_Interface* wrapper = session.getWrapperInterface())
            out.push_back(wrapper->getWrapperMgmt()->getDestPort());
        return out;
    }

    // A member and not a local of holdSession, so that the line outlasts the call and is still
    // there while the test uses the session.
    testline::PtyLine m_pty;
};

TEST_F(ConnectorDialogTest, WithoutProfilesItSaysSoAndStartsWithTheOpticalHead)
{
    C dialog(true, 6, nullptr, nullptr);
    // Set up before run because the message comes while the dialog opens, before the lambda
    // starts; the lambda already finds one request in the list.
    ui::test::MessageBoxScript boxes({ui::IDOK});
    run(dialog, [&](ui::Dialog& d) {
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_NE(boxes.requests()[0].text.find("no communication profiles defined yet"), std::string::npos);
        EXPECT_EQ(d.getText(), "Quorla - Communication Center");
        EXPECT_EQ(selected(d, C::ID_INTERFACE), "COM1");
        EXPECT_EQ(selected(d, C::ID_INTERFACE_TYPE), "Optical Head");
        EXPECT_EQ(entries(d, C::ID_RATE).back(), "19200 bps");
        EXPECT_EQ(selected(d, C::ID_START_PROTOCOL), "IEC");
        EXPECT_EQ(entries(d, C::ID_START_PROTOCOL), (std::vector<std::string>{"IEC", "HDLC"})) << "a serial port";
        // The focus is looked at only after the waiting messages have been handled, as it may
        // still be on its way when the lambda starts.
        ui::test::pump();
        EXPECT_TRUE(d.getItem(C::ID_NEW)->hasFocus());
        EXPECT_FALSE(d.getItem(C::ID_CONNECT)->isEnabled());
        // "Advanced..." edits the working profile, never the stored settings.
        ASSERT_TRUE(d.getItem(C::ID_ADVANCED)->isEnabled());
        // The script for the sheet has to exist before the click on "Advanced...": the click runs
        // the sheet to its end and returns only after OK. By then the sheet's own expectations
        // have been checked and the typed 7000 is in the working profile.
        ui::test::ModalScript sheet([&](ui::Dialog& s) {
            EXPECT_EQ(s.getText(), "Quorla - Advanced Communication Settings");
            ui::Window& timeout = *s.getItem(4980);
            timeout.setFocus();
            ui::test::key(timeout, 'A', ui::MOD_CONTROL);
            ui::test::type(timeout, "7000");
            ui::test::click(*s.getItem(ui::IDOK));
        });
        ui::test::click(*d.getItem(C::ID_ADVANCED));
        EXPECT_EQ(sheet.runs(), 1);
        const ConnectionSettings* profile = static_cast<C&>(d).getWorkingProfile();
        EXPECT_EQ(profile->getIEC1107Mgmt()->getGSMResponseTimeout(), 7000);
        // Read with 0 as the default, so 0 tells that the 7000 did not reach the stored settings.
        // The line before shows the same value in the working profile, which proves that the edit
        // itself was taken.
        EXPECT_EQ(CAppRegistry().readNumber("IEC1107Plus\\Client", "IEC1107_GSMResponseTimeout", 0), 0u);
        ui::test::click(*d.getItem(ui::IDCANCEL));
    });
}

TEST_F(ConnectorDialogTest, InterfaceListHasPortsLinesAndAdaptersAndTheRatesFollowTheType)
{
    scriptedModem();
    addSerialProfile("Field");
    C dialog(true, 6, nullptr, nullptr);
    run(dialog, [&](ui::Dialog& d) {
        EXPECT_EQ(entries(d, C::ID_INTERFACE), interfacesWithLine("Scripted line"));
        // The counts split one list into ranges: two serial ports and one modem line put the first
        // network entry at index 2 + 1 = 3, and the host entry and two adapters make the network
        // count 3.
        EXPECT_EQ(dialog.getSerialPortCount(), 2);
        EXPECT_EQ(dialog.getModemLineCount(), 1);
        EXPECT_EQ(dialog.getNetworkStart(), 3);
        EXPECT_EQ(dialog.getNetworkCount(), 3);
        EXPECT_EQ(selected(d, C::ID_PROFILES), "Field");
        EXPECT_EQ(selected(d, C::ID_INTERFACE), "COM2");
        EXPECT_EQ(selected(d, C::ID_RATE), "9600 bps");
        EXPECT_TRUE(d.getItem(C::ID_RATE)->isVisible());
        EXPECT_FALSE(d.getItem(C::ID_IP_ADDRESS)->isVisible());

        // The 3-wire connection has the fast rates; another type falls back
        // to the first rate.
        pick(d, C::ID_INTERFACE_TYPE, 0);
        EXPECT_EQ(entries(d, C::ID_RATE).back(), "115200 bps");
        // The fastest rate is picked on purpose. Type 2 ends at 19200, so 115200 cannot be carried
        // over and the box has to fall back to 300; a rate that both types offer would not show
        // the fallback.
        pick(d, C::ID_RATE, static_cast<int>(entries(d, C::ID_RATE).size()) - 1);
        pick(d, C::ID_INTERFACE_TYPE, 2);
        EXPECT_EQ(selected(d, C::ID_RATE), "300 bps");
        EXPECT_EQ(entries(d, C::ID_RATE).back(), "19200 bps");
        EXPECT_TRUE(d.getItem(C::ID_APPLY)->isEnabled()) << "modified";

        // A network entry shows the address row with its hint and sets the
        // delays.
        pick(d, C::ID_INTERFACE, 5);
        EXPECT_TRUE(d.getItem(C::ID_IP_ADDRESS)->isVisible());
        EXPECT_TRUE(d.getItem(C::ID_IP_HINT)->isVisible());
        EXPECT_EQ(d.getItemText(C::ID_IP_HINT), "(host:port)");
        EXPECT_EQ(ui::test::toolTipOf(*d.getItem(C::ID_IP_ADDRESS)), "host:port");
        EXPECT_FALSE(d.getItem(C::ID_RATE)->isVisible());
        EXPECT_FALSE(d.getItem(C::ID_INTERFACE_TYPE)->isVisible());
        EXPECT_EQ(d.isButtonChecked(C::ID_NETWORK_DELAYS), ui::BST_CHECKED);
        // A modem line shows the phone row.
        pick(d, C::ID_INTERFACE, 2);
        EXPECT_TRUE(d.getItem(C::ID_PHONE)->isVisible());
        EXPECT_FALSE(d.getItem(C::ID_IP_HINT)->isVisible());
        EXPECT_EQ(d.getItemText(C::ID_STATUS_LEFT), "Disconnected");
        EXPECT_EQ(d.getItemText(C::ID_STATUS_RIGHT), "No Info");
        ui::test::click(*d.getItem(ui::IDCANCEL));
    });
}

// The start protocols offered are those the interface carries: the wrapper
// only over the network. The wrapper shown when the user picks a serial port
// or a modem line, or read from a profile of one, gives way to HDLC, which
// carries the same DLMS on a line, and the profile is to be saved so.
TEST_F(ConnectorDialogTest, TheStartProtocolsAreThoseTheInterfaceCarries)
{
    scriptedModem();
    const std::vector<std::string> line = {"IEC", "HDLC"};
    const std::vector<std::string> network = {"IEC", "HDLC", "COSEM Wrapper"};
    // The letters in front of the names fix the order in the profile list, whose entries are
    // sorted by name: index 0 is the wrapper on a port, 1 the network profile with IEC and 2 the
    // network profile with the wrapper. The dialog opens on index 0, so the change to HDLC is seen
    // without a pick.
    ConnectionSettings wrapperOnAPort(false);
    wrapperOnAPort.getSerialCommMgmt()->setPortName("COM2", false);
    wrapperOnAPort.getPropertyPagesMgmt()->setStartProtocol(3);
    addProfile("A-WrapperOnAPort", wrapperOnAPort);
    addTcpProfile("B-Network", 4059);
    ConnectionSettings wrapper(false);
    wrapper.getSerialCommMgmt()->setPortName("TCP/IP", false);
    wrapper.getIEC1107Mgmt()->setIPComm(true);
    wrapper.getPropertyPagesMgmt()->setStartProtocol(3);
    addProfile("C-Wrapper", wrapper);
    C dialog(true, 6, nullptr, nullptr);
    run(dialog, [&](ui::Dialog& d) {
        // Fetches the working profile anew on each call, so that it stays right when a pick loads
        // another profile. The numbers stand for the texts in the box: 1 is IEC, 2 is HDLC and 3
        // is the COSEM Wrapper.
        const auto startOfProfile = [&] { return dialog.getWorkingProfile()->getPropertyPagesMgmt()->getStartProtocol(); };
        EXPECT_EQ(selected(d, C::ID_PROFILES), "A-WrapperOnAPort");
        EXPECT_EQ(entries(d, C::ID_START_PROTOCOL), line);
        EXPECT_EQ(selected(d, C::ID_START_PROTOCOL), "HDLC");
        EXPECT_EQ(startOfProfile(), 2);
        EXPECT_TRUE(d.getItem(C::ID_APPLY)->isEnabled()) << "to be saved so";

        // Walks through the whole interface list once. Entries 0 to 2 are lines and offer two
        // protocols, 3 to 5 are network entries and offer three, so the step from 2 to 3 also
        // shows that the wrapper comes back.
        const struct {
            int interfaceIndex;
            const std::vector<std::string>& offered;
        } cases[] = {{0, line}, {1, line}, {2, line}, {3, network}, {4, network}, {5, network}};
        for (const auto& c : cases) {
            pick(d, C::ID_INTERFACE, c.interfaceIndex);
            EXPECT_EQ(entries(d, C::ID_START_PROTOCOL), c.offered) << selected(d, C::ID_INTERFACE);
        }
        // What the user chose among them stays where it is carried.
        pick(d, C::ID_PROFILES, 1);
        EXPECT_EQ(selected(d, C::ID_START_PROTOCOL), "IEC");
        // Apply being greyed shows that the profile was loaded afresh and that the changes made by
        // the walk above are gone; IEC then has to survive the move to COM1.
        EXPECT_FALSE(d.getItem(C::ID_APPLY)->isEnabled());
        pick(d, C::ID_INTERFACE, 0);
        EXPECT_EQ(selected(d, C::ID_START_PROTOCOL), "IEC");

        for (int lineEntry : {0, 2}) {
            // The profile is picked anew in each round because the round before left the working
            // profile at 2; loading it brings back 3. One round ends on a serial port and the
            // other on the modem line, and both have to turn 3 into 2.
            pick(d, C::ID_PROFILES, 2);
            EXPECT_EQ(selected(d, C::ID_START_PROTOCOL), "COSEM Wrapper");
            EXPECT_EQ(startOfProfile(), 3);
            pick(d, C::ID_INTERFACE, lineEntry);
            EXPECT_EQ(entries(d, C::ID_START_PROTOCOL), line);
            EXPECT_EQ(selected(d, C::ID_START_PROTOCOL), "HDLC") << selected(d, C::ID_INTERFACE);
            EXPECT_EQ(startOfProfile(), 2);
        }
        ui::test::click(*d.getItem(ui::IDCANCEL));
    });
}

TEST_F(ConnectorDialogTest, EachPortIsListedOnceAndAModemLineOnAPortSaysSo)
{
    scriptedModem();
    // Two clashes at once: COM1 is reported twice, and the modem line bears the name of a port.
    // The list has to show COM1 once and the line as "Modem on COM2", or two entries would both
    // read "COM2". The line then still sits at index 2, after two ports and not three.
    m_machine.ports = {"COM1", "COM2", "COM1"};
    m_machine.lines = {"COM2"};
    addSerialProfile("Field");
    C dialog(true, 6, nullptr, nullptr);
    run(dialog, [&](ui::Dialog& d) {
        EXPECT_EQ(entries(d, C::ID_INTERFACE), interfacesWithLine("Modem on COM2"));
        EXPECT_EQ(dialog.getModemLineCount(), 1) << "the doubled port is gone";
        pick(d, C::ID_INTERFACE, 2);
        EXPECT_TRUE(d.getItem(C::ID_PHONE)->isVisible()) << "the modem's line";
        ui::test::click(*d.getItem(ui::IDCANCEL));
    });
}

// What the centre shows of the working profile, field by field.
std::vector<std::string> shownFields(ui::Dialog& d)
{
    // A hidden box gives "-" and a visible empty one gives "", so the expected lists can tell a
    // row that is not there from one that waits for input. StandardMeter, for example, has "-" for
    // the rate and "" for the address.
    auto selectedText = [&d](int id) {
        const auto& box = *d.getItemAs<ui::ComboBox>(id);
        return box.isVisible() ? ui::test::shownText(box) : std::string("-");
    };
    // The order of these nine values is the order of the expected lists in the test below; a field
    // added here has to be added to both lists at the same place.
    return {selectedText(C::ID_INTERFACE),
            selectedText(C::ID_INTERFACE_TYPE),
            selectedText(C::ID_RATE),
            selectedText(C::ID_IP_ADDRESS),
            d.isButtonChecked(C::ID_NETWORK_DELAYS) == ui::BST_CHECKED ? "delays" : "no delays",
            selectedText(C::ID_START_PROTOCOL),
            selectedText(C::ID_ACCESS_LEVEL),
            d.isButtonChecked(C::ID_USE_PHYS_ADDRESS) == ui::BST_CHECKED ? "address" : "no address",
            selectedText(C::ID_PHYS_ADDRESS)};
}

TEST_F(ConnectorDialogTest, ChoosingAShippedProfileShowsItsSettingsInEveryField)
{
    addShippedProfiles();
    const std::vector<std::string> maker = {"COM1", "3-wire connection without echo", "300 bps", "-", "no delays",
                                            "IEC", "[0] Public Access", "no address", ""};
    const std::vector<std::string> standard = {"TCP/IP (host name or address)", "-", "-", "", "no delays",
                                               "COSEM Wrapper", "[0] Public Access", "no address", ""};
    // kNoTree opens the centre without a tree kind given, so what the fields show has to come from
    // the profile and the defaults.
    C dialog(true, C::kNoTree, nullptr, nullptr);
    run(dialog, [&](ui::Dialog& d) {
        EXPECT_EQ(entries(d, C::ID_PROFILES), (std::vector<std::string>{"NorvaneDefault", "StandardMeter"}));
        EXPECT_EQ(selected(d, C::ID_PROFILES), "NorvaneDefault");
        EXPECT_EQ(shownFields(d), maker);
        pick(d, C::ID_PROFILES, 1);
        EXPECT_EQ(shownFields(d), standard);
        EXPECT_TRUE(d.getItem(C::ID_IP_HINT)->isVisible());
        EXPECT_FALSE(d.getItem(C::ID_CONNECT)->isEnabled()) << "no host yet";
        // Going back matters as much as going there: a field the first profile does not set again
        // would keep the value of the second, such as the wrapper or the address row.
        pick(d, C::ID_PROFILES, 0);
        EXPECT_EQ(shownFields(d), maker);
        ui::test::click(*d.getItem(ui::IDCANCEL));
    });
}

TEST_F(ConnectorDialogTest, TheHostEntryReachesAHostByNameAtThePortTyped)
{
    // The peer lives to the end of the test, since the connection is opened after the dialog has
    // closed. Its port is known only at run time and is therefore typed into the address box.
    tcptest::TcpPeer meter;
    ConnectionSettings iec(false);
    iec.getSerialCommMgmt()->setPortName("COM2", false);
    iec.getPropertyPagesMgmt()->setStartProtocol(1);
    addProfile("Field", iec);
    C dialog(true, 6, nullptr, nullptr);
    const int result = run(dialog, [&](ui::Dialog& d) {
        EXPECT_EQ(selected(d, C::ID_INTERFACE), "COM2");
        pick(d, C::ID_INTERFACE, dialog.getNetworkStart());
        EXPECT_EQ(selected(d, C::ID_INTERFACE), "TCP/IP (host name or address)");
        EXPECT_TRUE(d.getItem(C::ID_IP_HINT)->isVisible());
        EXPECT_FALSE(d.getItem(C::ID_CONNECT)->isEnabled()) << "no host yet";
        retype(d, C::ID_IP_ADDRESS, "localhost:" + std::to_string(meter.port()));
        ASSERT_TRUE(d.getItem(C::ID_CONNECT)->isEnabled());
        // Answers No to the question Connect puts about the changed profile. The connection goes
        // ahead all the same: the dialog ends with OK and the settings hold the typed host and
        // port.
        ui::test::MessageBoxScript keep({ui::IDNO});
        ui::test::click(*d.getItem(C::ID_CONNECT));
    });
    ASSERT_EQ(result, ui::IDOK);
    NetworkMgmt* network = ParamSessionHandler::getInstance()->getSessionSettings()->getNetworkMgmt();
    EXPECT_EQ(network->getServerIP(), "localhost");
    EXPECT_EQ(network->getPortNumber(), meter.port());
    // The adapter name and local address have to be empty, since the host entry stands for no
    // particular adapter; a value left over from an adapter would bind the connection to it.
    EXPECT_EQ(network->getLocalIP(), "") << "bound to no adapter";
    EXPECT_EQ(network->getAdapterName(), "");

    ParamSession* session = iecSession();
    ASSERT_NE(session, nullptr);
    // The dialog has only left settings behind; the connection is made here, which shows that
    // "localhost" is resolved and the typed port is used.
    EXPECT_TRUE(session->connectMeter());
    EXPECT_TRUE(session->isConnected());
}

TEST_F(ConnectorDialogTest, TheAssociationViewIsOfferedAndStandsInForARememberedKindNotOffered)
{
    addSerialProfile("Field");
    // The row with -1 has to come first: values written to the registry stay for the following
    // rounds, so "none stored" can be seen only before the first write. 7 and 100 stand for a
    // remembered kind that is not on offer and give the same view as no value at all.
    const struct {
        int remembered; // -1: none stored
        const char* shown;
    } cases[] = {
        {-1, "dlms User Association View (Base Meter)"},
        {7, "dlms User Association View (Base Meter)"},
        {100, "dlms User Association View (Base Meter)"},
        {1, "dlms User Association View (Communication Unit)"},
        {2, "Billing Values and Profiles (Base Meter)"},
        {9, "Parameterisation Tree (Base Meter)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remembered);
        if (c.remembered >= 0)
            ASSERT_TRUE(CAppRegistry().writeNumber("ZuraViv", "DefaultTreeType", static_cast<DWORD>(c.remembered)));
        // Both ways to open without a kind of one's own are tried, no tree and the initial kind 5.
        // For each of them the remembered value decides.
        for (int initial : {C::kNoTree, 5}) {
            C dialog(true, initial, nullptr, nullptr);
            run(dialog, [&](ui::Dialog& d) {
                EXPECT_EQ(selected(d, C::ID_DOCUMENT_TYPE), c.shown) << initial;
                ui::test::click(*d.getItem(ui::IDCANCEL));
            });
        }
    }
}

TEST_F(ConnectorDialogTest, AddressesAreValidatedForEveryNetworkEntry)
{
    addSerialProfile("Field");
    C dialog(true, 6, nullptr, nullptr);
    run(dialog, [&](ui::Dialog& d) {
        // The pairs sit on the limits: port 65535 passes and 65536 does not, 255 passes and 256
        // does not. Text made of numbers and dots is held to the address form, so "10.0.1" is
        // refused, while "a.b.c.d" passes as a host name. Names may not start with a hyphen, hold
        // an underscore or have an empty part.
        const struct {
            const char* text;
            bool valid;
        } ipCases[] = {
            {"10.0.0.1", true},       {"10.0.0.1:4059", true},    {"255.255.255.255:65535", true},
            {"10.0.0.256", false},    {"10.0.0.1:65536", false},  {"10.0.1", false},
            {"10.0.0.1:x", false},    {"", false},                {"localhost", true},
            {"localhost:4059", true}, {"meter-7.lan:4059", true}, {"a.b.c.d", true},
            {"-meter", false},        {"meter_7", false},         {"meter..lan", false},
        };
        // The host entry and both adapters.
        for (int entry : {3, 4, 5}) {
            // The check depends on the interface selected in the dialog, not only on the text, so
            // the whole table is run again for each network entry.
            pick(d, C::ID_INTERFACE, entry);
            for (const auto& c : ipCases)
                EXPECT_EQ(dialog.validateIpAddress(c.text, false), c.valid) << entry << " " << c.text;
        }
        pick(d, C::ID_INTERFACE, 0);
        EXPECT_TRUE(dialog.validateIpAddress("10.0.0.256", false)) << "not asked for a serial port";

        // The semicolon is what the check insists on: "MTR7;" passes and "MTR7" does not. After it
        // come digits or nothing, and the part before it may be empty, as in ";17". With the box
        // unticked an empty text is accepted, yet "1;2;3" is still refused.
        const struct {
            bool use;
            const char* text;
            bool valid;
        } physCases[] = {
            {false, "", true},  {true, "", false},       {true, "MTR7;", true}, {true, "MTR7;17", true},
            {true, "MTR7", false}, {true, "MTR7;x1", false}, {true, ";17", true}, {false, "1;2;3", false},
        };
        for (const auto& c : physCases) {
            // A click toggles the box, so it is made only when the state differs from the one the
            // row asks for.
            if ((d.isButtonChecked(C::ID_USE_PHYS_ADDRESS) == ui::BST_CHECKED) != c.use)
                ui::test::click(*d.getItem(C::ID_USE_PHYS_ADDRESS), {5, 5});
            EXPECT_EQ(dialog.validatePhysicalAddress(c.text, false), c.valid) << c.use << " " << c.text;
        }

        // Leaving a box with a bad address says so and marks it.
        pick(d, C::ID_INTERFACE, 3);
        retype(d, C::ID_IP_ADDRESS, "10.0.0.300");
        {
            // The script lives in a block of its own, so the one answer covers just the step that
            // leaves the box.
            ui::test::MessageBoxScript boxes({ui::IDOK});
            // The click on the delays box serves to take the focus away, which sets off the check
            // of the address. It toggles the box too, and the second such click below turns it
            // back.
            ui::test::click(*d.getItem(C::ID_NETWORK_DELAYS), {5, 5});
            ASSERT_EQ(boxes.requests().size(), 1u);
            EXPECT_NE(boxes.requests()[0].text.find("format of the address seems to be wrong"), std::string::npos);
        }
        EXPECT_FALSE(d.getItemAs<SessionStatusBox>(C::ID_IP_ADDRESS)->isValid());
        // A good one joins the profile's list.
        retype(d, C::ID_IP_ADDRESS, "10.0.0.3:4059");
        ui::test::click(*d.getItem(C::ID_NETWORK_DELAYS), {5, 5});
        EXPECT_TRUE(d.getItemAs<SessionStatusBox>(C::ID_IP_ADDRESS)->isValid());
        EXPECT_EQ(entries(d, C::ID_IP_ADDRESS), (std::vector<std::string>{"10.0.0.3:4059"}));
        ui::test::click(*d.getItem(ui::IDCANCEL));
    });
}

// An address box the user only passes through says nothing when he leaves
// it, empty as a profile left it or marked as the check box asks; what he
// types there is still refused when wrong.
TEST_F(ConnectorDialogTest, AnAddressBoxTheUserEnteredNothingInSaysNothingWhenLeft)
{
    addShippedProfiles();
    C dialog(true, C::kNoTree, nullptr, nullptr);
    run(dialog, [&](ui::Dialog& d) {
        // This profile is chosen because it leaves a visible address box empty; the serial profile
        // would hide the row. The position is looked up by name, so the order of the shipped
        // profiles does not matter here.
        pick(d, C::ID_PROFILES, indexOf(entries(d, C::ID_PROFILES), "StandardMeter"));
        ASSERT_EQ(ui::test::shownText(combo(d, C::ID_IP_ADDRESS)), "");
        // Into the empty address and on to the Interface box, whose list
        // opens and is closed again.
        ui::test::click(combo(d, C::ID_IP_ADDRESS));
        ui::test::click(combo(d, C::ID_INTERFACE));
        // Escape goes to whatever holds the focus, which is the opened list at this moment, and
        // closes the list without choosing. The dialog itself has to stay open, as the visibility
        // check further down confirms.
        ui::test::keyToFocus(ui::VK_ESCAPE);
        ui::test::click(*d.getItem(C::ID_USE_PHYS_ADDRESS), {5, 5});
        EXPECT_FALSE(d.getItemAs<SessionStatusBox>(C::ID_PHYS_ADDRESS)->isValid()) << "marked, as the box asks";
        // The box is already marked as wrong when it is entered and left without typing. No answer
        // is scripted for a message here, because none may come: the mark alone is no reason to
        // speak.
        ui::test::click(combo(d, C::ID_PHYS_ADDRESS));
        ui::test::click(*d.getItem(C::ID_NETWORK_DELAYS), {5, 5});
        ui::test::pump();
        EXPECT_TRUE(d.isVisible());

        for (int id : {C::ID_IP_ADDRESS, C::ID_PHYS_ADDRESS}) {
            SCOPED_TRACE(id);
            // Both texts are incomplete: "10.0.0" has three numbers where four are needed and
            // "MTR7" lacks its semicolon. The physical address can be checked because its box was
            // ticked above and stays ticked.
            retype(d, id, id == C::ID_IP_ADDRESS ? "10.0.0" : "MTR7");
            ui::test::MessageBoxScript refused({ui::IDOK});
            ui::test::click(*d.getItem(C::ID_NETWORK_DELAYS), {5, 5});
            ui::test::pump();
            // One request in each round also shows that the bad network address left behind by the
            // first round is not reported again when the second box is left.
            ASSERT_EQ(refused.requests().size(), 1u);
            EXPECT_NE(refused.requests()[0].text.find("format of the address seems to be wrong"), std::string::npos);
        }
        ui::test::click(*d.getItem(ui::IDCANCEL));
    });
}

TEST_F(ConnectorDialogTest, AccessLevelsDependOnTheTreeKind)
{
    // The position in this list is not the level: the last entry has index 13 but stands for level
    // 16. The trailing blanks of some texts belong to them and have to stay, as the comparison is
    // exact.
    const std::vector<std::string> all = {"[0] Public Access",
                                          "[1] Data Collection",
                                          "[2] Utility Field Service",
                                          "[3] Utility Service (Service Menu required)",
                                          "[4] Extended Utility Service (Hardware Switch required)",
                                          "[5] Extended Consumer",
                                          "[6] Remote Data Collection",
                                          "[7] Remote Service  ",
                                          "[A] Utility defined",
                                          "[C] Read Administrator ",
                                          "[D] Utility Administrator",
                                          "[E] Distributer Service",
                                          "[F] Manufacturer Access",
                                          "[X] User Defined"};
    // The shorter lists are picked out of the full one by index, so that each text is written
    // once. The IEC base list, for instance, takes entries 0 to 4 and the user defined one, six in
    // all.
    const std::vector<std::string> iecBase = {all[0], all[1], all[2], all[3], all[4], all[13]};
    const std::vector<std::string> unit = {all[0], all[1], all[2], all[8], all[12], all[13]};
    const std::vector<std::string> iecUnit = {all[0], all[1], all[2], all[13]};
    addSerialProfile("Field");
    // The IEC kinds stay as the document has them while a session exists.
    holdSession(ParamSession::KIND_IEC);
    const struct {
        int kind;
        const std::vector<std::string>& levels;
        int lastLevel;
    } cases[] = {{6, all, 16}, {7, unit, 16}, {3, iecBase, 16}, {4, iecUnit, 16}, {10, unit, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        C dialog(true, c.kind, nullptr, nullptr);
        run(dialog, [&](ui::Dialog& d) {
            EXPECT_EQ(entries(d, C::ID_ACCESS_LEVEL), c.levels);
            // The last entry sits at index 13, 5, 5, 3 and 5 in the five cases, and each has to
            // give 16. A level derived from the position would fail in all of them; index 2 is
            // "[2]" in every list, so there position and level agree.
            combo(d, C::ID_ACCESS_LEVEL).setCurSel(static_cast<int>(c.levels.size()) - 1);
            EXPECT_EQ(dialog.getSelectedAccessLevel(c.kind, true), c.lastLevel) << "the level of the text shown";
            combo(d, C::ID_ACCESS_LEVEL).setCurSel(2);
            EXPECT_EQ(dialog.getSelectedAccessLevel(c.kind, true), 2);
            ui::test::click(*d.getItem(ui::IDCANCEL));
        });
    }
}

TEST_F(ConnectorDialogTest, ConfigurationParametrisationFixesTheManufacturerLevel)
{
    addSerialProfile("Field");
    for (int kind : {6, 7}) {
        SCOPED_TRACE(kind);
        C dialog(true, kind, nullptr, nullptr);
        // Set before the dialog runs, so that the level is already fixed when the boxes are
        // filled.
        dialog.setConfigurationParametrisation(true);
        run(dialog, [&](ui::Dialog& d) {
            EXPECT_EQ(selected(d, C::ID_ACCESS_LEVEL), "[F] Manufacturer Access");
            // Level 15 belongs to the "[F]" entry, though that entry stands at index 12 in the
            // full list and at 4 in the communication unit's.
            EXPECT_EQ(dialog.getSelectedAccessLevel(kind, true), 15);
            EXPECT_FALSE(d.getItem(C::ID_ACCESS_LEVEL)->isEnabled());
            if (kind == 6) {
                // The communication unit's tree keeps the level.
                pick(d, C::ID_DOCUMENT_TYPE, 1);
                EXPECT_EQ(dialog.getSelectedTreeKind(), 10);
                EXPECT_EQ(dialog.getSelectedAccessLevel(10, true), 15);
                EXPECT_FALSE(d.getItem(C::ID_ACCESS_LEVEL)->isEnabled());
            }
            ui::test::click(*d.getItem(ui::IDCANCEL));
        });
    }
    // Outside the mode the profile's level is shown and may be chosen.
    C plain(true, 6, nullptr, nullptr);
    run(plain, [&](ui::Dialog& d) {
        EXPECT_NE(plain.getSelectedAccessLevel(6, true), 15);
        EXPECT_TRUE(d.getItem(C::ID_ACCESS_LEVEL)->isEnabled());
        ui::test::click(*d.getItem(ui::IDCANCEL));
    });
}

TEST_F(ConnectorDialogTest, TreeKindChoiceAndTheSecondGeneration)
{
    addSerialProfile("Field");
    dialogtest::FakeDocument param21;
    param21.modelId = "Param21";
    // A document with the model identifier Param21 moves kinds 6, 7 and 9 to 11, 12 and 13. Kinds
    // 13 and 14 have to come through unchanged, so the mapping must not be applied twice.
    const struct {
        int initial;
        int expected;
    } cases[] = {{6, 11}, {7, 12}, {9, 13}, {13, 13}, {14, 14}};
    for (const auto& c : cases) {
        C dialog(true, c.initial, &param21, nullptr);
        run(dialog, [](ui::Dialog& d) { ui::test::click(*d.getItem(ui::IDCANCEL)); });
        EXPECT_EQ(dialog.getSelectedTreeKind(), c.expected) << c.initial;
    }
    // The document outlives the dialogs of the loop, so the profile it was given is still looked
    // at after they are gone.
    EXPECT_NE(param21.profile, nullptr) << "the document owns the working profile";

    // The user picks the tree; the access levels follow it.
    C choose(true, 6, nullptr, nullptr);
    run(choose, [&](ui::Dialog& d) {
        EXPECT_EQ(entries(d, C::ID_DOCUMENT_TYPE),
                  (std::vector<std::string>{"Parameterisation Tree (Base Meter)",
                                            "Parameterisation Tree (Communication Unit)",
                                            "Service Tree (Base Meter)", "dlms User Association View (Base Meter)",
                                            "dlms User Association View (Communication Unit)",
                                            "Billing Values and Profiles (Base Meter)"}));
        EXPECT_EQ(selected(d, C::ID_DOCUMENT_TYPE), "Service Tree (Base Meter)");
        pick(d, C::ID_DOCUMENT_TYPE, 1);
        EXPECT_EQ(choose.getSelectedTreeKind(), 10);
        // Six levels are the communication unit's list, down from fourteen for the tree shown
        // first, so the box was refilled by the pick.
        EXPECT_EQ(entries(d, C::ID_ACCESS_LEVEL).size(), 6u);
        ui::test::click(*d.getItem(ui::IDCANCEL));
    });
    // A compare tree keeps its kind.
    C compare(true, 15, nullptr, nullptr);
    run(compare, [&](ui::Dialog& d) {
        EXPECT_EQ(selected(d, C::ID_DOCUMENT_TYPE), "Compare Tree (Base Meter)");
        EXPECT_FALSE(d.getItem(C::ID_DOCUMENT_TYPE)->isEnabled());
        ui::test::click(*d.getItem(ui::IDCANCEL));
    });
}

// The centre of a document that shows a tree keeps the tree's kind,
// whatever kind is remembered and whether a session runs or not: the box
// shows it and the dialog answers it.
TEST_F(ConnectorDialogTest, ADocumentsCentreKeepsTheKindOfItsTree)
{
    addSerialProfile("Field");
    // 6 is stored because it is none of the kinds below: a dialog that took the remembered kind in
    // place of the document's would show the wrong text in each row.
    ASSERT_TRUE(CAppRegistry().writeNumber("ZuraViv", "DefaultTreeType", 6));
    const struct {
        int kind;
        const char* shown;
    } cases[] = {
        {0, "dlms User Association View (Base Meter)"},
        {1, "dlms User Association View (Communication Unit)"},
        {3, "IEC Service Tree (Base Meter)"},
        {4, "IEC Service Tree (Communication Unit)"},
        {7, "Service Tree (Communication Unit)"},
        {8, "Installation View for GSM (Communication Unit)"},
        {10, "Parameterisation Tree (Communication Unit)"},
    };
    // The rounds without a session have to come first, as a session once held stays with the
    // handler for the rest of the test.
    for (const bool withSession : {false, true}) {
        if (withSession)
            ASSERT_NE(holdSession(ParamSession::KIND_DLMS), nullptr);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.kind) + (withSession ? " with a session" : ""));
            dialogtest::FakeDocument document;
            // The first argument is false for a document that already shows a tree and true for a
            // new one; the tests that let the user choose the tree pass true.
            C dialog(false, c.kind, &document, nullptr);
            run(dialog, [&](ui::Dialog& d) {
                EXPECT_EQ(selected(d, C::ID_DOCUMENT_TYPE), c.shown);
                EXPECT_FALSE(d.getItem(C::ID_DOCUMENT_TYPE)->isEnabled());
                ui::test::click(*d.getItem(ui::IDCANCEL));
            });
            EXPECT_EQ(dialog.getSelectedTreeKind(), c.kind);
        }
    }
}

// With a session running, a new document's centre in which the user picks
// the tree of the communication unit and cancels leaves the session's
// layers and the session settings as they were: the open line's
// destination stays where its association went.
TEST_F(ConnectorDialogTest, AKindChosenWhileASessionRunsChangesNothingOfIt)
{
    addSerialProfile("Field");
    ParamSession* session = holdSession(ParamSession::KIND_DLMS);
    ASSERT_NE(session, nullptr);
    // Reads the values from the session and the settings on each call, so the same expression
    // serves while the dialog is open and after it has closed.
    const auto destinations = [session] { return destinationsOf(*session); };
    const std::vector<int> before = destinations();
    // Two numbers come from the settings alone. A third one proves that at least one layer of the
    // session is in the comparison; without it the test could not notice a changed layer.
    ASSERT_GE(before.size(), 3u);
    dialogtest::FakeDocument document;
    C dialog(true, C::kNoTree, &document, nullptr);
    run(dialog, [&](ui::Dialog& d) {
        pick(d, C::ID_DOCUMENT_TYPE,
             indexOf(entries(d, C::ID_DOCUMENT_TYPE), "Parameterisation Tree (Communication Unit)"));
        EXPECT_EQ(dialog.getSelectedTreeKind(), 10);
        EXPECT_EQ(destinations(), before);
        // Every other kind on offer, one after the other.
        for (int i = 0; i < combo(d, C::ID_DOCUMENT_TYPE).getCount(); ++i) {
            pick(d, C::ID_DOCUMENT_TYPE, i);
            EXPECT_EQ(destinations(), before) << selected(d, C::ID_DOCUMENT_TYPE);
        }
        ui::test::click(*d.getItem(ui::IDCANCEL));
    });
    EXPECT_EQ(destinations(), before);
}

// The field parametrisation's centre while a session runs: a Connect to
// the communication unit does not fit it, and No to the question leaves the
// session and the session settings as they were, also after Cancel.
TEST_F(ConnectorDialogTest, AConnectThatDoesNotFitTheSessionAnsweredNoChangesNothing)
{
    addSerialProfile("Field");
    ParamSession* session = holdSession(ParamSession::KIND_DLMS);
    ASSERT_NE(session, nullptr);
    const std::vector<int> before = destinationsOf(*session);
    // With 101 stored the centre opens on "Communication Unit", which is what does not fit the
    // session held above. The lambda checks the choice first, so a changed default shows up there
    // and not as a missing question.
    ASSERT_TRUE(CAppRegistry().writeNumber("ZuraViv", "DefaultDeviceType", 101));
    // This constructor takes no tree kind: it opens the centre of the field parametrisation, where
    // the type box names devices instead of trees.
    C dialog(nullptr, false);
    ui::test::MessageBoxScript question({ui::IDNO});
    run(dialog, [&](ui::Dialog& d) {
        EXPECT_EQ(selected(d, C::ID_DOCUMENT_TYPE), "Communication Unit");
        ASSERT_TRUE(d.getItem(C::ID_CONNECT)->isEnabled());
        ui::test::click(*d.getItem(C::ID_CONNECT));
        ASSERT_EQ(question.requests().size(), 1u);
        // rfind with position 0 looks at the start of the text only, so this compares the opening
        // words and leaves the rest of the question free to change.
        EXPECT_EQ(question.requests()[0].text.rfind("The current selected tree type and the current active", 0),
                  0u);
        EXPECT_TRUE(d.hasWindow());
        ui::test::click(*d.getItem(ui::IDCANCEL));
    });
    EXPECT_EQ(destinationsOf(*session), before);
    // The same object has to come back from the handler; equal destinations alone would also be
    // met by a new session with the same settings.
    EXPECT_EQ(ParamSessionHandler::getInstance()->getParamSession(0), session);
}

TEST_F(ConnectorDialogTest, NewApplyAndRemoveProfiles)
{
    const std::string field = addSerialProfile("Field");
    C dialog(true, 6, nullptr, nullptr);
    std::string benchPath;
    run(dialog, [&](ui::Dialog& d) {
        // New: a name with a forbidden character is refused and asked again.
        {
            std::vector<std::string> proposals;
            // The script is meant for two runs, since the first name is refused and the box comes
            // up again. Both runs share this lambda, and the length of proposals tells it which
            // one it is in: "Bench.v2" is typed in the first, "Bench" in the second.
            ui::test::ModalScript input(
                [&](ui::Dialog& in) {
                    EXPECT_EQ(in.getText(), "New Profile");
                    EXPECT_EQ(in.getItemText(TextInputDialog::kPromptId), "Enter a name for the new profile");
                    // Taken before anything is typed, so the list holds what the box itself
                    // proposes: first a name made from the settings, then the refused name,
                    // offered again for correction.
                    proposals.push_back(in.getItemText(TextInputDialog::kEditId));
                    ui::Window& edit = *in.getItem(TextInputDialog::kEditId);
                    ui::test::key(edit, 'A', ui::MOD_CONTROL);
                    ui::test::type(edit, proposals.size() == 1 ? "Bench.v2" : "Bench");
                    ui::test::click(*in.getItem(ui::IDOK));
                },
                2);
            ui::test::MessageBoxScript refusal({ui::IDOK});
            ui::test::click(*d.getItem(C::ID_NEW));
            EXPECT_EQ(input.runs(), 2);
            ASSERT_EQ(refusal.requests().size(), 1u);
            EXPECT_EQ(refusal.requests()[0].text,
                      "A file name can not contain any of the following characters:\n/ \\  : * ? \" < > |.\n\n");
            // The proposal joins interface, type, rate and access level. Blanks become underscores
            // and the brackets of "[0] Public Access" are dropped, so that the result can serve as
            // a file name.
            EXPECT_EQ(proposals[0], "COM2_-_Optical_Head_-_9600_bps_-_0_Public_Access");
            EXPECT_EQ(proposals[1], "Bench.v2");
        }
        // Back in the dialog once the input box is gone, as the desktop
        // would activate it.
        d.activate();
        ui::test::pump();
        EXPECT_EQ(entries(d, C::ID_PROFILES), (std::vector<std::string>{"Bench", "Field"}));
        EXPECT_EQ(selected(d, C::ID_PROFILES), "Bench");
        // Kept in a variable outside the lambda's inner blocks because the file is checked again
        // after the dialog has moved on to another profile.
        benchPath = dialog.getCurrentProfilePath().str();
        EXPECT_TRUE(fs::exists(benchPath));
        EXPECT_EQ(fs::path(benchPath).filename(), "Bench.mcp");
        EXPECT_FALSE(d.getItem(C::ID_APPLY)->isEnabled());

        // Apply writes the changed settings into the selected profile.
        pick(d, C::ID_INTERFACE_TYPE, 0);
        pick(d, C::ID_RATE, 7);
        EXPECT_TRUE(d.getItem(C::ID_APPLY)->isEnabled());
        ui::test::click(*d.getItem(C::ID_APPLY));
        EXPECT_FALSE(d.getItem(C::ID_APPLY)->isEnabled());
        EXPECT_TRUE(d.getItem(C::ID_CONNECT)->hasFocus());
        {
            // Reads the file into fresh settings, so the 38400 can come only from what Apply wrote
            // and not from the dialog's memory.
            ConnectionSettings reread(false);
            PropertyFileHandler reader(PropertyFileHandler::COMMUNICATION_FILE, &reread);
            ASSERT_TRUE(reader.importFile(benchPath.c_str()));
            EXPECT_EQ(reread.getIEC1107Mgmt()->getInitialBaudrate(), 38400);
        }

        // Remove asks first; No keeps the file.
        {
            ui::test::MessageBoxScript no({ui::IDNO});
            ui::test::click(*d.getItem(C::ID_REMOVE));
            EXPECT_EQ(no.requests().at(0).text, "Do you want to do remove the selected profile?");
        }
        EXPECT_TRUE(fs::exists(benchPath));
        {
            // Two answers for two removals. The first one deletes Bench and leaves Field selected,
            // so the second click on Remove acts on Field without a pick in between.
            ui::test::MessageBoxScript yes({ui::IDYES, ui::IDYES});
            ui::test::click(*d.getItem(C::ID_REMOVE));
            EXPECT_FALSE(fs::exists(benchPath));
            EXPECT_EQ(entries(d, C::ID_PROFILES), (std::vector<std::string>{"Field"}));
            EXPECT_EQ(selected(d, C::ID_PROFILES), "Field");
            ui::test::click(*d.getItem(C::ID_REMOVE));
        }
        EXPECT_FALSE(fs::exists(field));
        // With the last profile gone the dialog has to stay usable: the focus moves to New, the
        // one way on, and Connect is greyed as there is nothing to connect with.
        EXPECT_EQ(combo(d, C::ID_PROFILES).getCount(), 0);
        EXPECT_TRUE(d.getItem(C::ID_NEW)->hasFocus());
        EXPECT_FALSE(d.getItem(C::ID_CONNECT)->isEnabled());
        ui::test::click(*d.getItem(ui::IDCANCEL));
    });
}

// New and Apply save nothing while a page of "Advanced..." would refuse the
// working profile's values; the refusing page tells why.
TEST_F(ConnectorDialogTest, NewAndApplySaveNothingWhileAnAdvancedPageRefuses)
{
    // Each row spoils one value by the smallest step. The first has seven digits where eight are
    // asked for; in the second 0x4001 is 16385, just above the limit of 16383. The lambdas capture
    // nothing, which lets them be stored as plain function pointers.
    const struct {
        const char* name;
        void (*spoil)(ConnectionSettings&);
        const char* message;
    } cases[] = {
        {"ShortPassword",
         [](ConnectionSettings& p) { p.getVAAAccessMgmt()->setOption("VAAAccess\\VAA1.Password", "1234567"); },
         "The maker's meters take this password as exactly 8 hex digits. For a standard meter's secret, choose its "
         "form \"Text\" or \"Hex\"."},
        {"FarAddress",
         [](ConnectionSettings& p) {
             p.getPropertyPagesMgmt()->setUseOwnLogDeviceAddess(true);
             p.getPropertyPagesMgmt()->setOwnLogDeviceAddess("0x4001");
         },
         "The logical device address must be a number from 0 to 16383 (0x3FFF)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectionSettings profile(false);
        profile.getSerialCommMgmt()->setPortName("COM2", false);
        // Spoiled before the file is written, so the dialog loads the bad value from the profile
        // and no page has had a chance to refuse it.
        c.spoil(profile);
        const std::string path = addProfile(c.name, profile);
        const std::string before = readFile(path);
        C dialog(true, 6, nullptr, nullptr);
        run(dialog, [&](ui::Dialog& d) {
            ASSERT_EQ(selected(d, C::ID_PROFILES), c.name);
            // One answer for New and one for Apply. Both requests have to carry the same message,
            // since both commands ask the same page.
            ui::test::MessageBoxScript refusals({ui::IDOK, ui::IDOK});
            // No name is asked: an input box would fail the test.
            ui::test::click(*d.getItem(C::ID_NEW));
            // Apply needs a change before it can be pressed; the rate is changed for that reason
            // alone and has nothing to do with the refusal.
            pick(d, C::ID_RATE, 7);
            ui::test::click(*d.getItem(C::ID_APPLY));
            EXPECT_TRUE(d.getItem(C::ID_APPLY)->isEnabled()) << "the change is still to be saved";
            ASSERT_EQ(refusals.requests().size(), 2u);
            for (const auto& request : refusals.requests())
                EXPECT_EQ(request.text, c.message);
            EXPECT_EQ(entries(d, C::ID_PROFILES), std::vector<std::string>{c.name});
            ui::test::click(*d.getItem(ui::IDCANCEL));
        });
        EXPECT_EQ(readFile(path), before);
        // Removed so that the next round finds its own profile alone in the list: that round
        // expects it to be selected on opening and to be the single entry.
        fs::remove(path);
    }
}

TEST_F(ConnectorDialogTest, ConnectOverLoopbackTcp)
{
    tcptest::TcpPeer meter;
    // The port of the running peer goes into the profile, so Connect is enabled at once and
    // nothing has to be typed or asked.
    addTcpProfile("Network", meter.port());
    C dialog(true, 6, nullptr, nullptr);
    const int result = run(dialog, [&](ui::Dialog& d) {
        EXPECT_EQ(selected(d, C::ID_INTERFACE), "IP: 127.0.0.3 - wlan0 adapter");
        EXPECT_TRUE(d.getItem(C::ID_IP_ADDRESS)->isVisible());
        EXPECT_TRUE(d.getItem(C::ID_CONNECT)->isEnabled());
        ui::test::click(*d.getItem(C::ID_CONNECT));
    });
    EXPECT_EQ(result, ui::IDOK);
    ParamSessionSettings* settings = ParamSessionHandler::getInstance()->getSessionSettings();
    // The dialog works on its own profile; these checks show that Connect copied the network
    // values into the settings from which the session is made in the next step.
    EXPECT_TRUE(settings->getIEC1107Mgmt()->isIPComm());
    EXPECT_EQ(settings->getNetworkMgmt()->getServerIP(), "127.0.0.1");
    EXPECT_EQ(settings->getNetworkMgmt()->getPortNumber(), meter.port());

    // The document's connect: the IEC service tree over the network.
    ParamSession* session = iecSession();
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(session->connectMeter());
    EXPECT_TRUE(session->isConnected());
    EXPECT_EQ(session->getSessionName(), "TCP/IP");
}

TEST_F(ConnectorDialogTest, ARefusedConnectionLeavesTheLayersErrorOnTheSession)
{
    int closedPort = 0;
    {
        // The peer is created just to learn a port and is destroyed at the end of the block.
        // Nobody listens there afterwards, so the connection is refused.
        tcptest::TcpPeer gone;
        closedPort = gone.port();
    }
    addTcpProfile("Network", closedPort);
    C dialog(true, 6, nullptr, nullptr);
    // OK is still the right result: for a network profile Connect hands over settings, and the
    // failure comes only with connectMeter below.
    ASSERT_EQ(run(dialog, [](ui::Dialog& d) { ui::test::click(*d.getItem(C::ID_CONNECT)); }), ui::IDOK);
    ParamSession* session = iecSession();
    ASSERT_NE(session, nullptr);
    EXPECT_FALSE(session->connectMeter());
    // The layer's own error, innermost, in words.
    const WORD count = session->getErrorCount();
    // Fatal, because the last index is count - 1: with a count of 0 the cast to WORD would give
    // 65535. The last entry is the innermost error, the one the layer itself raised.
    ASSERT_GT(count, 0);
    EXPECT_FALSE(session->getErrorTextAt(static_cast<WORD>(count - 1)).IsEmpty());
    EXPECT_EQ(session->getErrorAt(static_cast<WORD>(count - 1))->getSeverity(), SEVERITY_ERROR);
}

// Adds a scripted modem and a dial-up profile to the fixture, so that each test starts with a line
// that can be dialled; the test's script decides how the call goes.
class ModemCallTest : public ConnectorDialogTest {
protected:
    void SetUp() override
    {
        // The order counts: the base sets up the machine, scriptedModem the stock that is filled
        // next. The data line is the port the call talks over once it stands. A fatal failure in
        // SetUp keeps the test body from running with half of this.
        ConnectorDialogTest::SetUp();
        scriptedModem();
        ASSERT_TRUE(m_data.valid());
        m_stock->dataLine = std::make_shared<platform::SerialPort>();
        ASSERT_TRUE(m_stock->dataLine->open(m_data.path().c_str()));
        addModemProfile("Dialup");
    }
    testline::PtyLine m_data;
};

TEST_F(ModemCallTest, DialledCallConnectsAndClosesTheDialog)
{
    // The far end answers when the test says.
    m_stock->script = {modemtest::callState(platform::CallState::Dialing)};
    C dialog(true, 6, nullptr, nullptr);
    std::vector<std::string> states;
    const int result = run(dialog, [&](ui::Dialog& d) {
        EXPECT_EQ(selected(d, C::ID_INTERFACE), "Scripted line");
        EXPECT_EQ(d.getItemAs<SessionStatusBox>(C::ID_PHONE)->getText(), "0123");
        ui::test::click(*d.getItem(C::ID_CONNECT));
        EXPECT_TRUE(dialog.isDialling());
        EXPECT_FALSE(d.getItem(C::ID_INTERFACE)->isEnabled()) << "settings are locked while dialling";
        // Dialled on the modem's own thread: the line is there once it calls.
        Modem* modem = ModemInstance::getInstance()->getModem();
        // Two waits, as dialling runs on another thread. The first makes sure that the line object
        // exists before the second one looks into it; only in the Dialing state may the far end
        // answer.
        ASSERT_TRUE(ui::test::waitUntil([&] { return modem->getState() == Modem::Calling; }, 5000));
        ASSERT_TRUE(ui::test::waitUntil(
            [&] { return m_stock->current->callState() == platform::CallState::Dialing; }, 5000));
        m_stock->current->connectCall();
        // No click closes this dialog: the successful call does it, and run then returns OK. The
        // wait is bounded, so a dialog that stays open is reported here.
        EXPECT_TRUE(ui::test::waitUntil([&] { return !d.isVisible(); }, 5000));
    });
    EXPECT_EQ(result, ui::IDOK);
    EXPECT_FALSE(dialog.isDialling());
    Modem* modem = ModemInstance::getInstance()->getModem();
    EXPECT_TRUE(modem->isConnected());
    ASSERT_NE(m_stock->current, nullptr);
    EXPECT_EQ(m_stock->current->dialled().GetSize(), 1);
    EXPECT_EQ(m_stock->current->dialled()[0], "T0123");
    EXPECT_EQ(FileString(modem->getCommandText()).getFileTitle(), "Dialup") << "the modem keeps the call's profile";

    // While the call stands, the next centre shows its profile whatever
    // was used last.
    addSerialProfile("Bench");
    // Bench is both the last used profile and the first by name, so Dialup can be selected only
    // because of the call that stands.
    SessionComProfileHandler().setLastProfileName("Bench");
    C next(true, 6, nullptr, nullptr);
    run(next, [&](ui::Dialog& d) {
        EXPECT_EQ(selected(d, C::ID_PROFILES), "Dialup");
        ui::test::click(*d.getItem(ui::IDCANCEL));
    });
    // Cancel in the second centre may not touch the call made through the first.
    EXPECT_TRUE(modem->isConnected());
}

// The two status texts of a modem line stand whole inside the dialog:
// under the last ink of a line there is room for the letters' descent
// above the field's frame.
TEST_F(ModemCallTest, TheStatusTextsStandWholeInsideTheDialog)
{
    C dialog(true, 6, nullptr, nullptr);
    run(dialog, [&](ui::Dialog& d) {
        // Goes to a serial port and back, so the status fields are laid out and filled by the
        // change to the modem line and not only by the opening of the dialog.
        pick(d, C::ID_INTERFACE, 0);
        pick(d, C::ID_INTERFACE, indexOf(entries(d, C::ID_INTERFACE), "Scripted line"));
        const ui::Rect area = d.getClientRect();
        const ui::Rect above = d.getItem(C::ID_PHYS_ADDRESS)->getRect();
        const ui::Rect below = d.getItem(C::ID_ADVANCED)->getRect();
        for (int id : {C::ID_STATUS_LEFT, C::ID_STATUS_RIGHT}) {
            SCOPED_TRACE(id);
            ui::Window& field = *d.getItem(id);
            ASSERT_TRUE(field.isVisible());
            EXPECT_NE(field.getText(), "");
            const ui::Rect at = field.getRect();
            // Each field has to lie within the client area and between the physical address above
            // and the "Advanced..." button below, so it neither is cut off nor covers a neighbour.
            EXPECT_TRUE(at.left >= area.left && at.right <= area.right && at.top >= above.bottom
                        && at.bottom <= below.top)
                << at.left << "," << at.top << " " << at.right << "," << at.bottom;
            const int line = field.textExtent("Ag").cy;
            const int inkBottom = dialogtest::lowestInkRow(field);
            ASSERT_GE(inkBottom, 0) << "the text is drawn";
            // A quarter of the line height is kept free under the lowest drawn row, and two rows
            // for the frame. With a line of 16 in a field 20 high, ink may reach down to row 14,
            // as 14 + 4 is 18.
            EXPECT_LE(inkBottom + line / 4, at.height() - 2) << "line " << line << ", height " << at.height();
        }
        ui::test::click(*d.getItem(ui::IDCANCEL));
    });
}

// A line that fails while the call is dialled: the box, the call hung up
// and the dialog open for the next call. A carrier lost right after CONNECT,
// before the modem took the call, is told in the words the session over the
// call tells the same end in, without the heading of a failed dial.
TEST_F(ModemCallTest, LineErrorHangsUpAndLeavesTheDialogOpen)
{
    const struct {
        platform::DisconnectReason reason;
        const char* box;
    } cases[] = {
        {platform::DisconnectReason::Busy, "Modem:\n+ Disconnected: Busy! +\n"},
        {platform::DisconnectReason::CarrierLost, "Carrier lost: the modem's call has ended (NO CARRIER)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        // The log goes on counting from one round to the next, so the number before the call is
        // kept and the check asks for at least one more.
        const int hangUps = m_stock->log->hangUps;
        // The modem first reports that it dials and then that the call has ended. The far end is
        // therefore not needed, and the reason alone decides which text the box shows.
        m_stock->script = {modemtest::callState(platform::CallState::Dialing),
                           modemtest::callState(platform::CallState::Disconnected, c.reason)};
        C dialog(true, 6, nullptr, nullptr);
        const int result = run(dialog, [&](ui::Dialog& d) {
            ui::test::MessageBoxScript error({ui::IDOK});
            ui::test::click(*d.getItem(C::ID_CONNECT));
            // The error arrives from the modem's thread some time after the click, so the test
            // waits for the box before it reads the text.
            EXPECT_TRUE(ui::test::waitUntil([&] { return !error.requests().empty(); }, 5000));
            ASSERT_EQ(error.requests().size(), 1u);
            EXPECT_EQ(error.requests()[0].text, c.box);
            // The type holds buttons and icon in one number; the mask leaves just the icon, so the
            // buttons do not matter to the comparison.
            EXPECT_EQ(error.requests()[0].type & ui::MB_ICONMASK, ui::MB_ICONSTOP);
            // Lets the dialog finish its work after the box has closed; only then are the settings
            // unlocked and the left status emptied.
            ui::test::pump();
            EXPECT_FALSE(dialog.isDialling());
            EXPECT_TRUE(d.isVisible());
            EXPECT_TRUE(d.getItem(C::ID_CONNECT)->isEnabled());
            EXPECT_EQ(d.getItemText(C::ID_STATUS_LEFT), "");
            ui::test::click(*d.getItem(ui::IDCANCEL));
        });
        EXPECT_EQ(result, ui::IDCANCEL);
        EXPECT_FALSE(ModemInstance::getInstance()->getModem()->isConnected());
        EXPECT_GE(m_stock->log->hangUps, hangUps + 1);
    }
}

TEST_F(ConnectorDialogTest, LooksAsTheReferencesForSerialTcpAndModemProfiles)
{
    testline::PtyLine data;
    scriptedModem();
    // The letters in front keep the list in the order of the names array below, so that the same
    // index picks the profile and its reference picture.
    addSerialProfile("A-Serial");
    addTcpProfile("B-Network", 4059);
    addModemProfile("C-Dialup");
    for (int profile = 0; profile < 3; ++profile) {
        // A new dialog for each picture, so that focus, marks and list contents of the profile
        // before do not show in the next one.
        C dialog(true, 6, nullptr, nullptr);
        run(dialog, [&](ui::Dialog& d) {
            pick(d, C::ID_PROFILES, profile);
            const char* names[] = {"connector-serial", "connector-tcp", "connector-modem"};
            ui::test::expectMatchesReference(d, names[profile]);
            ui::test::click(*d.getItem(ui::IDCANCEL));
        });
    }
}

} // namespace

namespace {

// The centre of a document whose own session stands: Connect is greyed and
// the line beside the buttons says why, readable next to them.
TEST_F(ConnectorDialogTest, AConnectedDocumentsCentreSaysWhyConnectIsGreyed)
{
    addSerialProfile("A-Serial");
    // The running session and the document's claim to it are set separately. Both are given here,
    // so that the dialog sees a session and the document calls it its own.
    ASSERT_NE(holdSession(ParamSession::KIND_DLMS), nullptr);
    dialogtest::FakeDocument document;
    document.ownSession = true;
    C dialog(false, 6, &document, nullptr);
    run(dialog, [&](ui::Dialog& d) {
        EXPECT_FALSE(d.getItem(C::ID_CONNECT)->isEnabled());
        EXPECT_EQ(d.getItemText(C::ID_CONNECT_HINT),
                  "This tree is connected. To connect it with other settings, press Disconnect first.");
        // The text check above proves the words; the picture proves that the line can be read
        // beside the buttons and is not cut off.
        ui::test::expectMatchesReference(d, "connector-connected");
        ui::test::click(*d.getItem(ui::IDCANCEL));
    });
}

} // namespace
