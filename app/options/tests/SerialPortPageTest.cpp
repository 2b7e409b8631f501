// The interfaces page's export, which a communication options file carries
// although the page has no tab, and the echo check of a COM port.
#include <gtest/gtest.h>

#include <thread>

#include "app/options/CSerialPortPropertyPage.h"
#include "app/options/SerialPropertiesEchoHandler.h"
#include "app/options/tests/OptionsFixture.h"
#include "comm/physical/tests/PtyPair.h"
#include "platform/SerialPort.h"

namespace {

class SerialPortPageTest : public OptionsFixture {};

TEST_F(SerialPortPageTest, ExportNamesTheDefaultInterfaceAndItsSection)
{
    // Neither port nor echo setting has been written at this point, so the expected text shows the
    // defaults: COM1 as the port, soft parity 1 and the two other values 0.
    CQorOptions sheet(CQorOptions::kAdvancedCaption, 1, nullptr, 0, 0, nullptr, false, true);
    PersistentPropertyPage* page = sheet.findPage("Interfaces");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isAvailable(CString()));
    CString text;
    page->exportRegistryText(text);
    EXPECT_EQ(text, "\n[HKEY_CURRENT_USER|SerialComm]\n\"PortDefault\"=\"COM1\"\n"
                    "\n[HKEY_CURRENT_USER|SerialComm\\COM1]\n\"WaitForEcho\"=dword:0\n"
                    "\"SerialCommSoftParity\"=dword:1\n\"ExternalPortHandling\"=dword:0\n");

    // These values must be stored before the second sheet is built and exported. The modem case
    // differs in more than the section name: ExternalPortHandling turns to 1 without being
    // written, and a further SerialComm block follows with the line name and a ModemType of 0.
    write("SerialComm", "PortDefault", "Modem");
    write("SerialComm", "ModemLine", "Line 1");
    write("SerialComm\\Modem", "WaitForEcho", 1);
    CQorOptions modem(CQorOptions::kAdvancedCaption, 1, nullptr, 0, 0, nullptr, false, true);
    CString modemText;
    modem.findPage("Interfaces")->exportRegistryText(modemText);
    EXPECT_EQ(modemText, "\n[HKEY_CURRENT_USER|SerialComm]\n\"PortDefault\"=\"Modem\"\n"
                         "\n[HKEY_CURRENT_USER|SerialComm\\Modem]\n\"WaitForEcho\"=dword:1\n"
                         "\"SerialCommSoftParity\"=dword:1\n\"ExternalPortHandling\"=dword:1\n"
                         "\n[HKEY_CURRENT_USER|SerialComm]\n\"ModemLine\"=\"Line 1\"\n\"ModemType\"=dword:0\n");
}

TEST_F(SerialPortPageTest, EchoCheckProposesTheSettingTheLineShows)
{
    testline::PtyLine pty;
    ASSERT_TRUE(pty.valid());
    // The handler is only given a port name, so COM201 is mapped to the pseudo terminal first. The
    // mapping is not tied to the lifetime of pty and is taken back at the end.
    platform::setPortDevice("COM201", pty.path().c_str());
    ui::ComboBox* echo = nullptr;
    HostDialog& d = host({{ui::ItemKind::ComboBox, 4687, "", 7, 7, 200, 60, pageStyle::kDropList}});
    echo = d.getItemAs<ui::ComboBox>(4687);
    // The order of the two strings matters: index 0 means no echo and index 1 echo, and
    // Case::selected holds these indices.
    echo->addString("no echo (e.g. electrical interface)");
    echo->addString("echo (e.g. optical head)");
    echo->setCurSel(0);

    struct Case {
        bool echoing;
        int answer;
        int selected;
    };
    // The cases share one combo box and build on each other. Cancel leaves index 0 although an
    // echo was seen, OK then moves it to 1, and the last case has to bring it back from 1 to 0.
    for (const Case c : {Case{true, ui::IDCANCEL, 0}, Case{true, ui::IDOK, 1}, Case{false, ui::IDOK, 0}}) {
        ui::test::MessageBoxScript boxes({c.answer});
        // The peer plays the device on its own thread, because detectEcho occupies this one while
        // it waits for an answer. Without echo the thread ends at once.
        std::thread peer([&] {
            if (c.echoing)
                pty.write(pty.read(2, 5000));
        });
        // The result is false in all three cases, even when OK changes the selection, so the
        // outcome has to be read from the combo box.
        EXPECT_FALSE(SerialPropertiesEchoHandler().detectEcho("COM201", echo));
        // Join before the assertion below: a failing ASSERT leaves the function, and destroying a
        // thread that is still joinable ends the program.
        peer.join();
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_NE(boxes.requests()[0].text.find(c.echoing ? "COM201:\n\necho (e.g. optical head)\n\n"
                                                           : "COM201:\n\nno echo (e.g. electrical interface)\n\n"),
                  std::string::npos)
            << boxes.requests()[0].text;
        EXPECT_EQ(echo->getCurSel(), c.selected);
    }
    platform::setPortDevice("COM201", "");
}

} // namespace
