// What the pages refuse and keep, as the user meets it: the folder of the
// communication settings shown as the one in use, a refused field told in
// words next to it, OK from another page, and the number fields taking only
// the whole numbers of their layer's range, the number kept being the one
// the box shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "app/options/CAccessLevelPropertyPage.h"
#include "app/options/CAdvHdlcPropertyPage.h"
#include "app/options/CAdvIEC1107PropertyPage.h"
#include "app/options/CAdvWRAPPERPropertyPage.h"
#include "app/options/CFileLocationsPropertyPage.h"
#include "app/options/CProtocolsPropertyPage.h"
#include "app/options/tests/OptionsFixture.h"
#include "app/sessions/ConnectionSettings.h"
#include "app/sessions/SessionComProfileHandler.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "dlms/client/VAAAccessMgmt.h"

namespace {

using F = CFileLocationsPropertyPage;
using P = CProtocolsPropertyPage;
using H = CAdvHdlcPropertyPage;

constexpr const char* kMilliseconds = "Enter a whole number of milliseconds from 0 to 2147483647.";
constexpr const char* kBytes = "Enter a whole number of bytes from 1 to 2030.";
constexpr const char* kRetries = "Enter a whole number from 0 to 255.";
constexpr const char* kModemCommand = "Enter a command as the modem takes it: AT first, then printable characters only, 60 at most.";
constexpr const char* kMissingFolder = "This folder does not exist: enter one that does, or make one with Browse...";

class FieldChecksTest : public OptionsFixture {
protected:
    void SetUp() override
    {
        OptionsFixture::SetUp();
        ASSERT_TRUE(m_texts.load(QUORLA_SOURCE_DIR "/resources/quorla/strings.txt"));
    }

    // The note the page shows, empty while none is shown.
    static std::string note(CQorOptions& sheet, const char* page)
    {
        ui::Window* shown = sheet.findPage(page)->getItem(PersistentPropertyPage::kNoteId);
        return shown && shown->isVisible() ? ui::test::shownText(*shown) : std::string();
    }
    // The note stands next to the field: right below or above it, over its
    // width, inside the page.
    static void expectNoteBeside(CQorOptions& sheet, const char* page, int id)
    {
        PersistentPropertyPage& p = *sheet.findPage(page);
        const ui::Rect field = p.getItem(id)->getRect();
        const ui::Window* shown = p.getItem(PersistentPropertyPage::kNoteId);
        ASSERT_NE(shown, nullptr) << page << " " << id;
        const ui::Rect at = shown->getRect();
        const bool below = at.top >= field.bottom && at.top <= field.bottom + 2;
        const bool above = at.bottom <= field.top && at.bottom >= field.top - 2;
        EXPECT_TRUE(below || above) << page << " " << id;
        EXPECT_LE(at.left, field.left);
        EXPECT_GE(at.right, field.right);
        const ui::Rect area = p.getClientRect();
        EXPECT_TRUE(at.left >= area.left && at.right <= area.right && at.top >= area.top && at.bottom <= area.bottom);
    }
    static void paste(ui::Window& edit, const std::string& text)
    {
        ui::test::setClipboardText(text);
        edit.setFocus();
        ui::test::key(edit, 'A', ui::MOD_CONTROL);
        ui::test::key(edit, 'V', ui::MOD_CONTROL);
    }
    // The session's settings as a profile holds them; sealed secrets are
    // sealed anew each time.
    static std::string profileOf(ConnectionSettings& session)
    {
        return std::regex_replace(session.toRegistryText(false).str(), std::regex("dp1:[0-9A-F]*"), "dp1:");
    }
    static bool isRed(ui::Window& edit)
    {
        const ui::Color frame = ui::test::pixelAt(edit, {0, edit.getClientRect().height() / 2});
        return frame.r > 150 && frame.g < 100;
    }
};

TEST_F(FieldChecksTest, FileLocationsShowsTheFolderInUseAndOkClosesFromEitherPage)
{
    const std::string gone = m_root + "/gone";
    struct Case {
        const char* name;
        const char* stored; // null: a new user
        const char* okOn;
    };
    const Case cases[] = {
        {"a new user, OK on View", nullptr, "View"},
        {"a new user, OK on File Locations", nullptr, "FileLocations"},
        {"a set folder that is gone", gone.c_str(), "View"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored)
            write("PropertyPages", "CommSettingLocation", c.stored);
        const std::string inUse = SessionComProfileHandler().getProfileFolder().str();
        ASSERT_TRUE(std::filesystem::is_directory(inUse)) << inUse;
        const int result = run(2, [&](CQorOptions& sheet) {
            openTab(sheet, "FileLocations");
            ui::Window& folder = item(sheet, "FileLocations", F::ID_FOLDER);
            EXPECT_EQ(ui::test::shownText(folder), inUse);
            EXPECT_FALSE(isRed(folder));
            EXPECT_EQ(note(sheet, "FileLocations"), "");
            openTab(sheet, c.okOn);
            pressOk(sheet);
        });
        EXPECT_EQ(result, ui::IDOK);
        EXPECT_EQ(readString("PropertyPages", "CommSettingLocation"), c.stored ? c.stored : "<none>")
            << "a folder left as shown is not written";
        EXPECT_EQ(readNumber("ZuraViv", "SessionDlgAtStartUp"), 1u) << "the View page stored its own";
    }
}

TEST_F(FieldChecksTest, TypedFolderThatIsMissingIsRefusedInWordsBesideIt)
{
    const std::string missing = m_root + "/nowhere";
    const int result = run(2, [&](CQorOptions& sheet) {
        openTab(sheet, "FileLocations");
        ui::Window& folder = item(sheet, "FileLocations", F::ID_FOLDER);
        retype(folder, missing);
        openTab(sheet, "View");
        EXPECT_TRUE(isRed(folder)) << "framed as it loses the focus";
        EXPECT_EQ(note(sheet, "FileLocations"), kMissingFolder);

        pressOk(sheet);
        ASSERT_TRUE(sheet.isVisible()) << "OK keeps the sheet open";
        EXPECT_EQ(sheet.getPage(sheet.getActiveIndex()), sheet.findPage("FileLocations"));
        EXPECT_EQ(note(sheet, "FileLocations"), kMissingFolder);
        expectNoteBeside(sheet, "FileLocations", F::ID_FOLDER);
        EXPECT_TRUE(folder.hasFocus());
        EXPECT_EQ(readString("PropertyPages", "CommSettingLocation"), "<none>");

        ui::test::type(folder, "x");
        EXPECT_EQ(note(sheet, "FileLocations"), "") << "the note goes as the user types";
        retype(folder, m_root + "//");
        pressOk(sheet);
    });
    EXPECT_EQ(result, ui::IDOK);
    EXPECT_EQ(readString("PropertyPages", "CommSettingLocation"), (m_root + "//").c_str());
}

TEST_F(FieldChecksTest, BadNumbersAreRefusedWithTheirRangeAndNothingIsKept)
{
    struct Case {
        const char* page;
        int id;
        const char* text;
        bool pasted; // digits-only fields take other texts only by paste
        const char* told;
    };
    const Case cases[] = {
        {"Protocols", P::ID_TIMEOUT, "-5", false, kMilliseconds},
        {"Protocols", P::ID_TIMEOUT, "12x", false, kMilliseconds},
        {"Protocols", P::ID_TIMEOUT, "", false, kMilliseconds},
        {"Protocols", P::ID_TIMEOUT, "2147483648", false, kMilliseconds},
        {"Protocols", P::ID_TIMEOUT, "0x80000000", false, kMilliseconds},
        {"Protocols", P::ID_TIMEOUT, " 4000", false, kMilliseconds},
        {"Protocols", P::ID_FRAME_SIZE, "-1", true, kBytes},
        {"Protocols", P::ID_FRAME_SIZE, "0", false, kBytes},
        {"Protocols", P::ID_FRAME_SIZE, "2031", false, kBytes},
        {"Protocols", P::ID_FRAME_SIZE, "65536", false, kBytes},
        {"Protocols", P::ID_INITIAL_DELAY, "4000ms", false, kMilliseconds},
        {"Protocols", P::ID_MODEM_INIT, "X3", false, kModemCommand},
        {"Protocols", P::ID_MODEM_INIT, "", false, kModemCommand},
        {"Protocols", P::ID_DIAL_COMMAND, "dial", false, kModemCommand},
        {"AdvancedHDLC", H::ID_RECEIVE, "99999999999", false, kMilliseconds},
        {"AdvancedHDLC", H::ID_KEEP_ALIVE, "-1", true, kMilliseconds},
        {"AdvancedHDLC", H::ID_RETRY, "256", false, kRetries},
        {"AdvancedHDLC", H::ID_OPENING_RETRY, "", false, kRetries},
        {"AdvancedIEC1107", CAdvIEC1107PropertyPage::ID_RETRIES, "3x", false, kRetries},
        {"AdvancedIEC1107", CAdvIEC1107PropertyPage::ID_RESPONSE, "-1500", true, kMilliseconds},
        {"AdvancedWRAPPER", CAdvWRAPPERPropertyPage::ID_RECEIVE_TIMEOUT, "", false, kMilliseconds},
        {"AdvancedWRAPPER", CAdvWRAPPERPropertyPage::ID_KEEP_ALIVE, "-100", false, kMilliseconds},
        {"AccessLevels", CAccessLevelPropertyPage::ID_USER_ADDRESS, "16384", false,
         "Enter a whole number from 0 to 16383."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " \"" + c.text + "\"");
        ConnectionSettings session(false);
        const std::string before = profileOf(session);
        const int result = run(
            1,
            [&](CQorOptions& sheet) {
                openTab(sheet, c.page);
                ui::Window& field = item(sheet, c.page, c.id);
                if (c.pasted)
                    paste(field, c.text);
                else
                    retype(field, c.text);
                ASSERT_EQ(ui::test::shownText(field), c.text);
                // OK from another page.
                openTab(sheet, std::string(c.page) == "Protocols" ? "AdvancedDLMS" : "Protocols");
                pressOk(sheet);
                ASSERT_TRUE(sheet.isVisible());
                EXPECT_EQ(sheet.getPage(sheet.getActiveIndex()), sheet.findPage(c.page));
                EXPECT_EQ(note(sheet, c.page), c.told);
                expectNoteBeside(sheet, c.page, c.id);
                EXPECT_TRUE(field.hasFocus());
                EXPECT_EQ(ui::test::shownText(field), c.text) << "the box keeps what was typed";
                pressCancel(sheet);
            },
            &session, false, false);
        EXPECT_EQ(result, ui::IDCANCEL);
        EXPECT_EQ(profileOf(session), before) << "nothing of the sheet was kept";
    }

    // The registry in the same way.
    EXPECT_EQ(run(1,
                  [&](CQorOptions& sheet) {
                      retype(item(sheet, "Protocols", P::ID_TIMEOUT), "-5");
                      pressOk(sheet);
                      EXPECT_EQ(note(sheet, "Protocols"), kMilliseconds);
                      pressCancel(sheet);
                  }),
              ui::IDCANCEL);
    EXPECT_EQ(readNumber("IEC1107Plus\\Client", "IEC1107_GSMResponseTimeout"), 0xDEADu);
    EXPECT_EQ(readNumber("HDLC\\Client", "HDLC_GSMReceiveTimeout"), 0xDEADu);
}

TEST_F(FieldChecksTest, GoodNumbersAreWhatTheLinesSettingsHold)
{
    struct Typed {
        const char* page;
        int id;
        const char* text;
    };
    const Typed typed[] = {
        {"Protocols", P::ID_TIMEOUT, "6000"},
        {"Protocols", P::ID_FRAME_SIZE, "2030"},
        {"Protocols", P::ID_INITIAL_DELAY, "0"},
        {"AdvancedHDLC", H::ID_RECEIVE, "2147483647"},
        {"AdvancedHDLC", H::ID_RETRY, "255"},
        {"AdvancedHDLC", H::ID_OPENING_RETRY, "0"},
        {"AdvancedIEC1107", CAdvIEC1107PropertyPage::ID_RETRIES, "7"},
        {"AdvancedIEC1107", CAdvIEC1107PropertyPage::ID_RESPONSE, "1"},
        {"AdvancedWRAPPER", CAdvWRAPPERPropertyPage::ID_KEEP_ALIVE, "0"},
        {"AccessLevels", CAccessLevelPropertyPage::ID_USER_ADDRESS, "16383"},
    };
    ConnectionSettings session(false);
    EXPECT_EQ(run(
                  1,
                  [&](CQorOptions& sheet) {
                      for (const Typed& t : typed) {
                          openTab(sheet, t.page);
                          retype(item(sheet, t.page, t.id), t.text);
                      }
                      pressOk(sheet);
                  },
                  &session, false, false),
              ui::IDOK);
    IEC1107Mgmt& iec = *session.getIEC1107Mgmt();
    HDLCMgmt& hdlc = *session.getHDLCMgmt();
    WrapperMgmt& wrapper = *session.getWrapperMgmt();
    EXPECT_EQ(iec.getGSMResponseTimeout(), 6000);
    EXPECT_EQ(hdlc.getGSMReceiveTimeout(), 6000u);
    EXPECT_EQ(wrapper.getNetworkResponseTimeout(), 6000);
    EXPECT_EQ(hdlc.getMaxFrameSize(), 2030);
    EXPECT_EQ(hdlc.getReceiveTimeout(), 2147483647u);
    EXPECT_EQ(hdlc.getRetry(), 255);
    EXPECT_EQ(hdlc.getOpeningRetry(), 0);
    EXPECT_EQ(iec.getMaxRetrys(), 7);
    EXPECT_EQ(iec.getResponseTimeout(), 1);
    EXPECT_EQ(wrapper.getKeepAliveTimeout(), 0);
    EXPECT_EQ(session.getVAAAccessMgmt()->getEntryAddress(16), 16383);

    // Shown again, each box shows what the settings hold.
    run(
        1,
        [&](CQorOptions& sheet) {
            for (const Typed& t : typed)
                EXPECT_EQ(shown(sheet, t.page, t.id), t.text) << t.page << " " << t.id;
            pressCancel(sheet);
        },
        &session, false, false);
}

TEST_F(FieldChecksTest, PageTheUserDidNotTouchDoesNotBlockOk)
{
    // Stored outside the ranges, shown as they are and left alone.
    write("HDLC\\Client", "HDLC_Retry", 300);
    write("IEC1107Plus\\Client", "IEC1107_ResponseTimeout", 0x80000000u);
    const int result = run(1, [&](CQorOptions& sheet) {
        EXPECT_EQ(shown(sheet, "AdvancedHDLC", H::ID_RETRY), "300");
        retype(item(sheet, "Protocols", P::ID_TIMEOUT), "6000");
        pressOk(sheet);
    });
    EXPECT_EQ(result, ui::IDOK);
    EXPECT_EQ(readNumber("IEC1107Plus\\Client", "IEC1107_GSMResponseTimeout"), 6000u);
    EXPECT_EQ(readNumber("HDLC\\Client", "HDLC_Retry"), 300u);
}

TEST_F(FieldChecksTest, NumberIsNotedAsItLosesTheFocusAndTheNoteGoesWhileTyping)
{
    ConnectionSettings session(false);
    run(
        1,
        [&](CQorOptions& sheet) {
            ui::Window& timeout = item(sheet, "Protocols", P::ID_TIMEOUT);
            retype(timeout, "12x");
            // The page hears of the focus loss from the event loop.
            item(sheet, "Protocols", P::ID_INITIAL_DELAY).setFocus();
            ui::test::pump();
            EXPECT_EQ(note(sheet, "Protocols"), kMilliseconds);
            expectNoteBeside(sheet, "Protocols", P::ID_TIMEOUT);
            EXPECT_TRUE(sheet.isVisible());
            timeout.setFocus();
            ui::test::key(timeout, ui::VK_BACK);
            EXPECT_EQ(note(sheet, "Protocols"), "");
            item(sheet, "Protocols", P::ID_INITIAL_DELAY).setFocus();
            ui::test::pump();
            EXPECT_EQ(note(sheet, "Protocols"), "") << "12 is a number of the range";
            pressOk(sheet);
        },
        &session, false, false);
    EXPECT_EQ(session.getIEC1107Mgmt()->getGSMResponseTimeout(), 12);
}

} // namespace

namespace {

// The note as the user reads it beside its field: on a page with room
// below the field and on a page that ends soon after it.
TEST_F(FieldChecksTest, TheNoteBesideARefusedFieldLooksAsItsReference)
{
    const struct {
        const char* page;
        int id;
        const char* picture;
    } cases[] = {
        {"Protocols", P::ID_TIMEOUT, "note-Protocols"},
        {"AdvancedIEC1107", CAdvIEC1107PropertyPage::ID_RESPONSE, "note-AdvancedIEC1107"},
    };
    ConnectionSettings session(false);
    run(
        1,
        [&](CQorOptions& sheet) {
            for (const auto& c : cases) {
                openTab(sheet, c.page);
                paste(item(sheet, c.page, c.id), "-5");
                pressOk(sheet);
                // The focus away from the field, so that no caret blinks in
                // the picture; the note stays.
                sheet.getItem(ui::IDOK)->setFocus();
                ui::test::pump();
                EXPECT_EQ(note(sheet, c.page), kMilliseconds);
                ui::test::expectMatchesReference(*sheet.findPage(c.page), c.picture);
                retype(item(sheet, c.page, c.id), "4000");
            }
            pressCancel(sheet);
        },
        &session, false, false);
}

} // namespace
