// The access levels page: the password lengths and the refused user
// combination, and its export with every password sealed (none while
// passwords are not saved).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/options/CAccessLevelPropertyPage.h"
#include "app/options/tests/OptionsFixture.h"
#include "app/sessions/ConnectionSettings.h"
#include "base/DefaultSecrets.h"
#include "dlms/client/VAAAccessMgmt.h"
#include "platform/DataProtection.h"

namespace {

using A = CAccessLevelPropertyPage;

class AccessLevelsTest : public OptionsFixture {
protected:
    void SetUp() override
    {
        OptionsFixture::SetUp();
        ASSERT_TRUE(m_texts.parse("4735 \"WARNING:\\nThe length of at least one password is not correct!\"\n"
                                  "4736 \"The User defined Access Level is not allowed!\"\n"
                                  "15792 \"Warning\"\n"));
    }
    static void pick(ui::Window& combo, int downs)
    {
        combo.setFocus();
        ui::test::key(combo, ui::VK_HOME);
        for (int i = 0; i < downs; ++i)
            ui::test::key(combo, ui::VK_DOWN);
    }
};

TEST_F(AccessLevelsTest, WrongLengthsAndTheBlockedUserCodeAreRefused)
{
    writeMachine("VAAAccess", defaultSecrets::kBlockedUserCodeValue, CString("ABC1234"));
    struct Case {
        const char* name;
        int edit;
        std::string text;
        int kindCombo;
        int kindDowns;
        int userAddress;
        const char* message; // beginning of the note beside the field, or null
        int formCombo = 0;
        int formDowns = 0; // by secretEntry::Form
    };
    const std::string maker = "The maker's meters take this password as exactly";
    const Case cases[] = {
        {"static of 7", A::ID_LEVEL1, "1234567", 0, 0, 0, maker.c_str()},
        {"static emptied", A::ID_LEVEL1, "", 0, 0, 0, nullptr},
        {"no password takes any length", A::ID_LEVEL7, "123", A::ID_LEVEL7_KIND, 0, 0, nullptr},
        {"static level 7 of 7", A::ID_LEVEL7, "1234567", A::ID_LEVEL7_KIND, 1, 0, maker.c_str()},
        {"coded of 7", A::ID_LEVEL12, "1234567", 0, 0, 0, nullptr},
        {"coded of 6", A::ID_LEVEL13, "123456", 0, 0, 0, "WARNING"},
        {"blocked code in small letters", A::ID_USER, "abc1234", A::ID_USER_KIND, 2, 104, "The User"},
        {"the code at another address", A::ID_USER, "abc1234", A::ID_USER_KIND, 2, 103, nullptr},
        // The forms of a static password.
        {"a text among the maker's digits", A::ID_LEVEL1, "secret12", 0, 0, 0, "Only hex digits"},
        {"a coded password of a letter", A::ID_LEVEL7, "12345G7", A::ID_LEVEL7_KIND, 2, 0, "Only hex digits"},
        {"five characters as text", A::ID_LEVEL5, "Qz7#k", 0, 0, 0, nullptr, A::ID_LEVEL5_FORM, 1},
        {"octets as hex", A::ID_LEVEL6, "00ff1A", 0, 0, 0, nullptr, A::ID_LEVEL6_FORM, 2},
        {"an odd hex digit count", A::ID_LEVEL6, "00F", 0, 0, 0, "A secret typed as hex", A::ID_LEVEL6_FORM, 2},
        // The field takes no more than the longest secret.
        {"a text beyond the longest", A::ID_LEVEL10, std::string(65, 'x'), A::ID_LEVEL10_KIND, 1, 0, nullptr,
         A::ID_LEVEL10_FORM, 1},
        {"the user's digits are not judged", A::ID_USER, "xyz", A::ID_USER_KIND, 1, 0, nullptr},
        {"the user's octets are", A::ID_USER, "0", A::ID_USER_KIND, 1, 0, "A secret typed as hex", A::ID_USER_FORM, 2},
    };
    for (const Case& c : cases) {
        ConnectionSettings session(false);
        std::string told;
        int noteFor = 0;
        int focused = 0;
        const int result = run(
            1,
            [&](CQorOptions& sheet) {
                openTab(sheet, "AccessLevels");
                if (c.kindCombo)
                    pick(item(sheet, "AccessLevels", c.kindCombo), c.kindDowns);
                if (c.formCombo)
                    pick(item(sheet, "AccessLevels", c.formCombo), c.formDowns);
                if (c.userAddress)
                    retype(item(sheet, "AccessLevels", A::ID_USER_ADDRESS), std::to_string(c.userAddress));
                retype(item(sheet, "AccessLevels", c.edit), c.text);
                pressOk(sheet);
                if (!sheet.hasWindow() || !sheet.isVisible())
                    return;
                PersistentPropertyPage& page = *sheet.findPage("AccessLevels");
                if (ui::Window* note = page.getItem(PersistentPropertyPage::kNoteId); note && note->isVisible()) {
                    told = ui::test::shownText(*note);
                    noteFor = note->getRect().top >= page.getItem(c.edit)->getRect().bottom ? c.edit : 0;
                }
                focused = page.getItem(c.edit)->hasFocus() ? c.edit : 0;
                pressCancel(sheet);
            },
            &session, false, false);
        if (c.message) {
            EXPECT_EQ(result, ui::IDCANCEL) << c.name;
            EXPECT_EQ(told.rfind(c.message, 0), 0u) << c.name << ": " << told;
            EXPECT_EQ(noteFor, c.edit) << c.name << ": below its field";
            EXPECT_EQ(focused, c.edit) << c.name;
        } else {
            EXPECT_EQ(result, ui::IDOK) << c.name;
            EXPECT_EQ(told, "") << c.name;
        }
    }
}

// The export with each sealed value replaced by what it opens to.
std::string opened(const CString& text)
{
    std::string out = text.str();
    const std::regex sealed("dp1:[^\"]*");
    std::string result;
    std::sregex_iterator it(out.begin(), out.end(), sealed), end;
    size_t last = 0;
    for (; it != end; ++it) {
        CString plain;
        EXPECT_TRUE(platform::openStoredSecret(CString(it->str().c_str()), plain)) << it->str();
        result += out.substr(last, static_cast<size_t>(it->position()) - last) + "<sealed " + plain.str() + ">";
        last = static_cast<size_t>(it->position() + it->length());
    }
    return result + out.substr(last);
}

std::string golden(const char* name)
{
    std::ifstream in(std::string(QUORLA_OPTIONS_TESTDATA) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

TEST_F(AccessLevelsTest, ExportSealsEveryPasswordAndHoldsNoneWhenNotSaved)
{
    ConnectionSettings session(false);
    VAAAccessMgmt* access = session.getVAAAccessMgmt();
    ASSERT_TRUE(access->setOption("VAAAccess\\VAA7.Password", "C0FFEE12"));
    ASSERT_TRUE(access->setOption("VAAAccess\\VAA7.PasswordType", "1"));
    access->setW5Password("12345678");
    ASSERT_TRUE(access->setOption("VAAAccess\\VAA1.Password", "11223344"));
    ASSERT_TRUE(access->setOption("VAAAccess\\VAA2.Password", "1234567"));
    ASSERT_TRUE(access->setOption("VAAAccess\\VAA2.TEAKey", "00112233445566778899AABBCCDDEEFF"));
    CString text;
    CString withoutPasswords;
    run(
        1,
        [&](CQorOptions& sheet) {
            PersistentPropertyPage* page = sheet.findPage("AccessLevels");
            page->exportRegistryText(text);
            openTab(sheet, "AccessLevels");
            ui::test::click(item(sheet, "AccessLevels", A::ID_SAVE_PASSWORDS), {6, 6});
            page->exportRegistryText(withoutPasswords);
            pressCancel(sheet);
        },
        &session, false, false);
    EXPECT_EQ(text.Find("C0FFEE12"), -1);
    EXPECT_EQ(text.Find("12345678"), -1);
    EXPECT_EQ(opened(text), golden("access-export.txt"));
    EXPECT_EQ(withoutPasswords.Find("Password\"=\""), -1);
    EXPECT_EQ(withoutPasswords.Find("TEAKey"), -1);
    EXPECT_NE(withoutPasswords.Find("[HKEY_CURRENT_USER|VAAAccess\\W5]"), -1);
}

TEST_F(AccessLevelsTest, SessionGetsTheTypedPasswordsAndRegistryStaysUntouched)
{
    ConnectionSettings session(false);
    run(
        1,
        [&](CQorOptions& sheet) {
            openTab(sheet, "AccessLevels");
            pick(item(sheet, "AccessLevels", A::ID_LEVEL7_KIND), 1);
            retype(item(sheet, "AccessLevels", A::ID_LEVEL7), "abcdef12");
            pressOk(sheet);
        },
        &session, false, false);
    EXPECT_EQ(session.getVAAAccessMgmt()->getEntryPassword(7), "abcdef12");
    EXPECT_EQ(session.getVAAAccessMgmt()->getEntryPasswordType(7), 1);
    EXPECT_EQ(readString("VAAAccess\\VAA7", "Password"), "<none>");
}

// Without a session the page stores a secret and its form as the access
// settings read them, and shows them again in the next sheet.
TEST_F(AccessLevelsTest, AStoredSecretAndItsFormReadBackInTheNextSheet)
{
    // Longer than the maker's digits, which no limit of theirs may cut.
    const std::string kLong = "Qz7#k and 15 more.";
    ASSERT_EQ(run(1,
                  [&](CQorOptions& sheet) {
                      openTab(sheet, "AccessLevels");
                      pick(item(sheet, "AccessLevels", A::ID_LEVEL5_FORM), 1);
                      retype(item(sheet, "AccessLevels", A::ID_LEVEL5), kLong);
                      pressOk(sheet);
                  }),
              ui::IDOK);
    EXPECT_TRUE(platform::isProtectedText(readString("VAAAccess\\VAA5", "Password")));
    EXPECT_EQ(VAAAccessMgmt(true).getEntrySecret(5), kLong.c_str());
    EXPECT_EQ(VAAAccessMgmt(true).getEntryPasswordForm(5), 1);
    std::string form;
    std::string password;
    run(1, [&](CQorOptions& sheet) {
        openTab(sheet, "AccessLevels");
        form = item(sheet, "AccessLevels", A::ID_LEVEL5_FORM).getText();
        password = item(sheet, "AccessLevels", A::ID_LEVEL5).getText();
        pressCancel(sheet);
    });
    EXPECT_EQ(form, "Text");
    EXPECT_EQ(password, kLong);
}

// A standard meter's secret typed as text and shown again as hex when the
// user chooses that form: the session gets it as typed last, with its form,
// and the meter its octets; the form goes back to the maker's digits too.
TEST_F(AccessLevelsTest, AFormChosenShowsTheSameSecretAndTheSessionGetsIt)
{
    ConnectionSettings session(false);
    std::string shownAsHex;
    std::string told;
    run(
        1,
        [&](CQorOptions& sheet) {
            openTab(sheet, "AccessLevels");
            pick(item(sheet, "AccessLevels", A::ID_LEVEL5_FORM), 1);
            retype(item(sheet, "AccessLevels", A::ID_LEVEL5), "Qz7#k");
            pick(item(sheet, "AccessLevels", A::ID_LEVEL5_FORM), 2);
            shownAsHex = item(sheet, "AccessLevels", A::ID_LEVEL5).getText();
            // The maker's digits never take it, and say so beside it as the
            // user leaves it.
            pick(item(sheet, "AccessLevels", A::ID_LEVEL6_FORM), 0);
            retype(item(sheet, "AccessLevels", A::ID_LEVEL6), "Qz7#k");
            item(sheet, "AccessLevels", A::ID_LEVEL1).setFocus();
            ui::test::pump();
            PersistentPropertyPage& page = *sheet.findPage("AccessLevels");
            if (ui::Window* note = page.getItem(PersistentPropertyPage::kNoteId); note && note->isVisible())
                told = ui::test::shownText(*note);
            retype(item(sheet, "AccessLevels", A::ID_LEVEL6), "");
            pressOk(sheet);
        },
        &session, false, false);
    EXPECT_EQ(shownAsHex, "517A37236B");
    EXPECT_EQ(told.rfind("Only hex digits", 0), 0u) << told;
    EXPECT_NE(told.find("choose its form \"Text\" or \"Hex\""), std::string::npos) << told;
    VAAAccessMgmt* access = session.getVAAAccessMgmt();
    EXPECT_EQ(access->getEntryPassword(5), "517A37236B");
    EXPECT_EQ(access->getEntryPasswordForm(5), 2);
    EXPECT_EQ(access->getEntrySecret(5), "Qz7#k");

    // Back to the maker's digits: the secret has none, and is neither cut
    // to 8 nor taken; typed anew, the session hears of the form.
    std::string shownAgain;
    std::string keptWhole;
    std::string toldAgain;
    run(
        1,
        [&](CQorOptions& sheet) {
            openTab(sheet, "AccessLevels");
            EXPECT_EQ(item(sheet, "AccessLevels", A::ID_LEVEL5_FORM).getText(), "Hex");
            shownAgain = item(sheet, "AccessLevels", A::ID_LEVEL5).getText();
            pick(item(sheet, "AccessLevels", A::ID_LEVEL5_FORM), 0);
            keptWhole = item(sheet, "AccessLevels", A::ID_LEVEL5).getText();
            pressOk(sheet);
            PersistentPropertyPage& page = *sheet.findPage("AccessLevels");
            if (ui::Window* note = page.getItem(PersistentPropertyPage::kNoteId); note && note->isVisible())
                toldAgain = ui::test::shownText(*note);
            retype(item(sheet, "AccessLevels", A::ID_LEVEL5), "12345678");
            pressOk(sheet);
        },
        &session, false, false);
    EXPECT_EQ(shownAgain, "517A37236B");
    EXPECT_EQ(keptWhole, "517A37236B");
    EXPECT_EQ(toldAgain.rfind("The maker's meters take this password as exactly 8", 0), 0u) << toldAgain;
    EXPECT_EQ(access->getEntryPasswordForm(5), 0);
    EXPECT_EQ(access->getEntrySecret(5), "12345678");
}

} // namespace
