// The three sheets as the user sees and confirms them: their tabs, the
// defaults over an empty store, what OK stores in the registry or in a
// session's settings, and what an invalid page keeps from being stored.
#include <gtest/gtest.h>

#include "app/options/CAdvHdlcPropertyPage.h"
#include "app/options/CProtocolsPropertyPage.h"
#include "app/options/tests/OptionsFixture.h"
#include "app/sessions/ConnectionSettings.h"
#include "app/sessions/PropertyPagesMgmt.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "dlms/client/DLMSMgmt.h"
#include "views/framework/ViewsSeams.h"

namespace {

class OptionsSheetTest : public OptionsFixture {
protected:
    // The page says next to a field why it refuses it.
    static bool noteShown(CQorOptions& sheet, const char* page)
    {
        const ui::Window* note = sheet.findPage(page)->getItem(PersistentPropertyPage::kNoteId);
        return note && note->isVisible();
    }
};

TEST_F(OptionsSheetTest, EachSheetShowsItsTabsAndStartPage)
{
    struct Case {
        int group;
        const char* tabs;
        const char* start;
    };
    const Case cases[] = {
        {2, "View|File Locations", "View"},
        {3, "Communication|Parameterisation", "TracerCom"},
        {1, "Access Levels|Advanced Protocol|Adv. DLMS|Adv. IEC1107|Adv. HDLC|Adv. WRAPPER", "Protocols"},
    };
    for (const Case& c : cases) {
        run(c.group, [&](CQorOptions& sheet) {
            EXPECT_EQ(ui::test::shownText(tabs(sheet)), c.tabs);
            EXPECT_EQ(sheet.getPage(sheet.getActiveIndex()), sheet.findPage(c.start)) << c.tabs;
            EXPECT_EQ(sheet.getItem(4557), nullptr) << "no \"Save as...\"";
            EXPECT_FALSE(sheet.getItem(ui::PropertySheet::kApplyId)->isVisible());
            pressCancel(sheet);
        });
    }
}

// The sheet of the largest pages fits the screen it shows on, its buttons
// in reach: on a screen too low for them its pages scroll, and the last
// field of the largest page comes into sight.
TEST_F(OptionsSheetTest, TheSheetFitsTheScreenWithItsButtons)
{
    run(1, [&](CQorOptions& sheet) {
        const ui::test::ShownOnScreen shown = ui::test::shownOnScreen(sheet);
        ASSERT_TRUE(shown.open);
        EXPECT_GE(shown.frame.top, shown.screenArea.top);
        EXPECT_LE(shown.frame.bottom, shown.screenArea.bottom) << shown.frame.bottom - shown.screenArea.bottom;
        EXPECT_LE(shown.frame.right, shown.screenArea.right);
        openTab(sheet, "Protocols");
        ui::Window& last = item(sheet, "Protocols", CProtocolsPropertyPage::ID_MODEM_RATE);
        last.setFocus();
        ui::test::pump();
        const ui::Point corner = last.clientToScreen({0, last.getRect().height()});
        const ui::Rect client = sheet.getScreenRect();
        EXPECT_LE(corner.y, sheet.getItem(ui::IDOK)->getScreenRect().top) << "above the buttons, in sight";
        EXPECT_GE(corner.y, client.top);
        pressCancel(sheet);
    });
}

TEST_F(OptionsSheetTest, HelpButtonAsksForTheActivePagesTopic)
{
    std::vector<unsigned> topics;
    auto previous = helpTopicHook();
    helpTopicHook() = [&](ui::Window*, unsigned topic) { topics.push_back(topic); };
    const int result = run(3, [&](CQorOptions& sheet) {
        ui::Window* help = sheet.getItem(ui::IDHELP);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(ui::test::shownText(*help), "Help");
        EXPECT_TRUE(help->isVisible());
        const ui::Rect cancel = sheet.getItem(ui::IDCANCEL)->getRect();
        EXPECT_EQ(help->getRect().top, cancel.top);
        EXPECT_GT(help->getRect().left, cancel.right) << "the row ends with Help";
        ui::test::click(*help);
        openTab(sheet, "TracerPara");
        ui::test::click(*help);
        EXPECT_TRUE(sheet.isVisible()) << "Help leaves the sheet open";
        pressCancel(sheet);
    });
    helpTopicHook() = previous;
    EXPECT_EQ(result, ui::IDCANCEL);
    EXPECT_EQ(topics, (std::vector<unsigned>{0x20000 + 4577, 0x20000 + 4757}));
}

TEST_F(OptionsSheetTest, ReadOnlySheetDisablesEveryControl)
{
    ConnectionSettings session(false);
    run(
        1,
        [&](CQorOptions& sheet) {
            int controls = 0;
            for (int i = 0; i < sheet.getPageCount(); ++i)
                for (ui::Window* child : sheet.getPage(i)->getChildren()) {
                    EXPECT_FALSE(child->isEnabled()) << i << " " << child->getId();
                    ++controls;
                }
            EXPECT_GT(controls, 50);
            pressCancel(sheet);
        },
        &session, true, false);
}

TEST_F(OptionsSheetTest, EmptyStoreShowsTheDefaults)
{
    struct Case {
        int group;
        const char* page;
        int id;
        const char* text;
    };
    const Case cases[] = {
        {2, "View", 4803, "unchecked"},
        {2, "View", 5004, "checked"},
        {3, "TracerCom", 4572, "unchecked"},
        {3, "TracerCom", 4705, "Low   "},
        {3, "TracerCom", 4616, ""},
        {3, "TracerCom", 4612, "unchecked"},
        {3, "TracerPara", 4751, "0: no Output"},
        {3, "TracerPara", 4626, "unchecked"},
        {1, "Protocols", 4967, "automatically, according to interface type"},
        {1, "Protocols", 5041, "8 Bit (8 data bits / no parity)"},
        {1, "Protocols", 5012, "9600"},
        {1, "Protocols", 5015, "unchecked"},
        {1, "Protocols", 4774, "128"},
        {1, "Protocols", 5044, "45"},
        {1, "Protocols", 4900, "B08;B09;B10;B11;C06;C07;C08;C09;R41;D42;D43"},
        {1, "Protocols", 4978, "4000"},
        {1, "Protocols", 4980, "4000"},
        {1, "AdvancedHDLC", 4753, "1500"},
        {1, "AdvancedHDLC", 4755, "1500"},
        {1, "AdvancedHDLC", 4757, "15000"},
        {1, "AdvancedHDLC", 4759, "5"},
        {1, "AdvancedHDLC", 4760, "5"},
        {1, "AdvancedHDLC", 4970, "unchecked"},
        {1, "AdvancedHDLC", 4971, ""},
        {1, "AdvancedHDLC", 4730, "Auto detection before every communication"},
        {1, "AdvancedIEC1107", 4821, "3"},
        {1, "AdvancedIEC1107", 4826, "200"},
        {1, "AdvancedIEC1107", 4901, "1500"},
        {1, "AdvancedWRAPPER", 5046, "45000"},
        {1, "AdvancedWRAPPER", 5047, "100000"},
        {1, "AdvancedDLMS", 4888, "DLMSAutoDetection"},
        {1, "AdvancedDLMS", 4787, "unchecked"},
        {1, "AdvancedDLMS", 4885, "checked"},
        {1, "AccessLevels", 4963, "16"},
        {1, "AccessLevels", 4617, "\u25CF\u25CF\u25CF\u25CF\u25CF\u25CF\u25CF\u25CF"},
        {1, "AccessLevels", 4630, ""},
        {1, "AccessLevels", 5029, "checked"},
    };
    for (int group : {1, 2, 3})
        run(group, [&](CQorOptions& sheet) {
            for (const Case& c : cases)
                if (c.group == group)
                    EXPECT_EQ(shown(sheet, c.page, c.id), c.text) << c.page << " " << c.id;
            if (group == 1)
                EXPECT_FALSE(item(sheet, "AdvancedHDLC", 4971).isEnabled()) << "the address waits for its box";
            pressCancel(sheet);
        });

    // The session option set reads numbers as the store does and takes only
    // 1 as on.
    PropertyPagesMgmt options(false);
    EXPECT_TRUE(options.setOption("MaxIECBaudrate", "0x2580"));
    EXPECT_EQ(options.getMaxIECBaudrate(), 9600);
    EXPECT_TRUE(options.setOption("UseOwnLogDeviceAddess", "true"));
    EXPECT_FALSE(options.getUseOwnLogDeviceAddess());
}

TEST_F(OptionsSheetTest, RegistryModeStoresOnOkOnlyWhenEveryPageIsValid)
{
    write("VAAAccess", "DefaultVAA", 16);
    write("IEC1107Plus\\Client", "IEC1107_InitialBaudrate", 2400);
    // An invalid page stores nothing and keeps the sheet open on it.
    run(1, [&](CQorOptions& sheet) {
        retype(item(sheet, "Protocols", CProtocolsPropertyPage::ID_TIMEOUT), "6000");
        openTab(sheet, "AdvancedHDLC");
        ui::test::click(item(sheet, "AdvancedHDLC", CAdvHdlcPropertyPage::ID_USE_LOGICAL), {6, 6});
        retype(item(sheet, "AdvancedHDLC", CAdvHdlcPropertyPage::ID_LOGICAL), "0x4001");
        openTab(sheet, "Protocols");
        pressOk(sheet);
        EXPECT_EQ(sheet.getPage(sheet.getActiveIndex()), sheet.findPage("AdvancedHDLC"));
        EXPECT_TRUE(noteShown(sheet, "AdvancedHDLC")) << "the page tells why";
        EXPECT_EQ(readNumber("IEC1107Plus\\Client", "IEC1107_GSMResponseTimeout"), 0xDEADu);
        pressCancel(sheet);
    });
    EXPECT_EQ(readNumber("IEC1107Plus\\Client", "IEC1107_GSMResponseTimeout"), 0xDEADu);
    EXPECT_EQ(readString("PropertyPages", "OwnLogDeviceAddess"), "<none>");

    EXPECT_EQ(run(1, [&](CQorOptions& sheet) {
                  retype(item(sheet, "Protocols", CProtocolsPropertyPage::ID_TIMEOUT), "6000");
                  pressOk(sheet);
              }),
              ui::IDOK);
    // One timeout for the four layers; hidden rows keep what was stored.
    EXPECT_EQ(readNumber("IEC1107Plus\\Client", "IEC1107_GSMResponseTimeout"), 6000u);
    EXPECT_EQ(readNumber("HDLC\\Client", "HDLC_GSMReceiveTimeout"), 6000u);
    EXPECT_EQ(readNumber("Network", "GSMResponseTimeout"), 6000u);
    EXPECT_EQ(readNumber("VAAAccess", "DefaultVAA"), 16u);
    EXPECT_EQ(readNumber("IEC1107Plus\\Client", "IEC1107_InitialBaudrate"), 2400u);
    EXPECT_EQ(readNumber("IEC1107Plus\\Client", "IEC1107_Shunt"), 1u);
    EXPECT_EQ(readNumber("DLMS", "MaxShortNameRequestEntries"), 45u);
    EXPECT_EQ(readNumber("DLMS", "SLB"), 0u);
    EXPECT_EQ(readNumber("DLMS", "ShortNameAddressing"), 1u);
    EXPECT_EQ(readString("PropertyPages", "OwnLogDeviceAddess"), "");
    // The wrapper page's own value is the one that stays.
    EXPECT_EQ(readNumber("Wrapper", "Wrapper_NetworkResponseTimeout"), 45000u);

    run(1, [&](CQorOptions& sheet) {
        EXPECT_EQ(shown(sheet, "Protocols", CProtocolsPropertyPage::ID_TIMEOUT), "6000");
        pressCancel(sheet);
    });
}

TEST_F(OptionsSheetTest, SessionModeChangesOnlyTheSessionsSettings)
{
    struct Case {
        const char* name;
        int startProtocol;
        int echoDowns; // steps down from "automatically"
        const char* address;
        bool useAddress;
        bool shunt;
        int mac;
    };
    const Case cases[] = {
        {"start 0, automatic echo", 0, 0, "", false, true, 1},
        {"start 0, with echo", 0, 1, "", false, false, 1},
        {"start 1", 1, 2, "0x0011", true, false, 17},
        {"start 2", 2, 1, "17", true, true, 17},
    };
    for (const Case& c : cases) {
        ConnectionSettings session(false);
        session.getPropertyPagesMgmt()->setStartProtocol(c.startProtocol);
        session.getPropertyPagesMgmt()->setMaxIECBaudrate(4800);
        session.getHDLCMgmt()->setDestUpperMACAddress(5);
        session.getDLMSMgmt()->setMaxShortNameRequestEntries(10);
        run(
            1,
            [&](CQorOptions& sheet) {
                ui::Window& maxRate = item(sheet, "Protocols", CProtocolsPropertyPage::ID_MAX_RATE);
                EXPECT_EQ(ui::test::shownText(maxRate), "4800") << c.name;
                EXPECT_EQ(maxRate.isEnabled(), c.startProtocol != 2) << c.name;
                ui::Window& echo = item(sheet, "Protocols", CProtocolsPropertyPage::ID_ECHO);
                echo.setFocus();
                for (int i = 0; i < c.echoDowns; ++i)
                    ui::test::key(echo, ui::VK_DOWN);
                ui::Window& entries = item(sheet, "Protocols", CProtocolsPropertyPage::ID_ENTRIES);
                EXPECT_EQ(ui::test::shownText(entries), "10");
                entries.setFocus();
                ui::test::key(entries, ui::VK_END);
                openTab(sheet, "AdvancedHDLC");
                if (c.useAddress) {
                    ui::test::click(item(sheet, "AdvancedHDLC", CAdvHdlcPropertyPage::ID_USE_LOGICAL), {6, 6});
                    retype(item(sheet, "AdvancedHDLC", CAdvHdlcPropertyPage::ID_LOGICAL), c.address);
                }
                pressOk(sheet);
            },
            &session, false, false);
        EXPECT_EQ(session.getIEC1107Mgmt()->isShunt(), c.shunt) << c.name;
        EXPECT_EQ(session.getHDLCMgmt()->getDestUpperMACAddress(), c.mac) << c.name;
        EXPECT_EQ(session.getPropertyPagesMgmt()->getMaxIECBaudrate(), 4800) << c.name;
        EXPECT_EQ(session.getPropertyPagesMgmt()->getUseOwnLogDeviceAddess(), c.useAddress) << c.name;
        EXPECT_EQ(session.getDLMSMgmt()->getMaxShortNameRequestEntries(), 45) << c.name;
        EXPECT_FALSE(session.getDLMSMgmt()->isSLB());
        EXPECT_TRUE(session.getDLMSMgmt()->isShortNameAddressing());
        EXPECT_FALSE(session.getDLMSMgmt()->isReloadOptionsBeforeOpening());
    }
    EXPECT_EQ(readNumber("DLMS", "MaxShortNameRequestEntries"), 0xDEADu) << "the registry stays as it was";
    EXPECT_EQ(readString("PropertyPages", "OwnLogDeviceAddess"), "<none>");

    // An address beyond 14 bits is refused, not cut.
    ConnectionSettings session(false);
    session.getHDLCMgmt()->setDestUpperMACAddress(5);
    run(
        1,
        [&](CQorOptions& sheet) {
            openTab(sheet, "AdvancedHDLC");
            ui::test::click(item(sheet, "AdvancedHDLC", CAdvHdlcPropertyPage::ID_USE_LOGICAL), {6, 6});
            retype(item(sheet, "AdvancedHDLC", CAdvHdlcPropertyPage::ID_LOGICAL), "0x4001");
            pressOk(sheet);
            EXPECT_EQ(sheet.getPage(sheet.getActiveIndex()), sheet.findPage("AdvancedHDLC"));
            EXPECT_TRUE(noteShown(sheet, "AdvancedHDLC"));
            pressCancel(sheet);
        },
        &session, false, false);
    EXPECT_EQ(session.getHDLCMgmt()->getDestUpperMACAddress(), 5);
}

TEST_F(OptionsSheetTest, SchlumbergerSwitchRulesShortNames)
{
    write("DLMS", "ACSEEdition", 3);
    write("DLMS", "SLB", 1);
    run(1, [&](CQorOptions& sheet) {
        openTab(sheet, "AdvancedDLMS");
        pressOk(sheet);
    });
    EXPECT_EQ(readNumber("DLMS", "ShortNameAddressing"), 0u);
    EXPECT_EQ(readNumber("HDLC\\Client", "HDLC_Schlumberger"), 1u);
    run(1, [&](CQorOptions& sheet) {
        openTab(sheet, "AdvancedDLMS");
        ui::Window& edition = item(sheet, "AdvancedDLMS", 4888);
        edition.setFocus();
        ui::test::key(edition, ui::VK_HOME);
        ui::test::key(edition, ui::VK_DOWN);
        pressOk(sheet);
    });
    EXPECT_EQ(readNumber("DLMS", "ACSEEdition"), 1u);
    EXPECT_EQ(readNumber("DLMS", "SLB"), 0u);
    EXPECT_EQ(readNumber("DLMS", "ShortNameAddressing"), 1u);
}

} // namespace

namespace {

TEST_F(OptionsSheetTest, AdvancedPagesLookAsTheirReferences)
{
    ConnectionSettings session(false);
    run(
        1,
        [&](CQorOptions& sheet) {
            for (const char* page : {"AccessLevels", "Protocols", "AdvancedDLMS", "AdvancedIEC1107", "AdvancedHDLC",
                                     "AdvancedWRAPPER"}) {
                openTab(sheet, page);
                ui::test::expectMatchesReference(*sheet.findPage(page), std::string("advanced-") + page);
            }
            pressCancel(sheet);
        },
        &session, false, false);
}

} // namespace
