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
        // Typed beyond the longest secret, it is held whole and refused.
        {"a text beyond the longest", A::ID_LEVEL10, std::string(65, 'x'), A::ID_LEVEL10_KIND, 1, 0,
         "A secret takes at most 64 octets", A::ID_LEVEL10_FORM, 1},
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

// Every password field holds what is pasted or typed into it whole, also
// beyond what its kind and form take, and characters they do not take:
// that is refused beside it as the user leaves it, with the limit and never
// the secret, and at OK, which stores nothing then: the settings keep the
// secret they had.
TEST_F(AccessLevelsTest, ASecretItsFieldDoesNotTakeIsRefusedBesideItNeverCutOrDropped)
{
    struct Field {
        const char* name;
        int edit;
        const char* section;
        const char* before; // the secret stored, in its form
        int kind;           // stored where the page has a choice; -1: none
        int form;           // stored where the field has one; -1: none
        std::string pasted;
        bool typed; // typed key by key in place of pasted
        const char* refusal;
    };
    const char* exactly8 = "The maker's meters take this password as exactly 8 hex digits.";
    const char* onlyHex8 =
        "Only hex digits, 0 to 9 and A to F, are taken here: the maker's meters take this password as 8 of them.";
    const char* onlyHex7 =
        "Only hex digits, 0 to 9 and A to F, are taken here: the maker's meters take this password as 7 of them.";
    const char* beyond = "A secret takes at most 64 octets: as text 64 characters, as hex 128 digits.";
    const std::string hex130 = "00FF" + std::string(126, 'A');
    const Field fields[] = {
        {"static digits", A::ID_LEVEL1, "VAAAccess\\VAA1", "11223344", -1, 0, "123456789", false, exactly8},
        {"static digits typed", A::ID_LEVEL6, "VAAAccess\\VAA6", "11223344", -1, 0, "123456789", true, exactly8},
        {"a text", A::ID_LEVEL5, "VAAAccess\\VAA5", "Qz7#k", -1, 1, std::string(65, 'q'), false, beyond},
        {"octets", A::ID_LEVEL6, "VAAAccess\\VAA6", "00FF41", -1, 2, hex130, false, beyond},
        {"coded digits by the kind", A::ID_LEVEL7, "VAAAccess\\VAA7", "1234567", 2, 0, "12345678", false,
         "The maker's meters take this password as exactly 7 hex digits."},
        {"coded level 2", A::ID_LEVEL2, "VAAAccess\\VAA2", "2345678", -1, -1, "12345678", false,
         "\"********\" is not taken: it has 8 characters, and this value holds at most 7."},
        {"coded level C typed", A::ID_LEVEL12, "VAAAccess\\VAA12", "7654321", -1, -1, "123456789", true,
         "\"********\" is not taken: it has 9 characters, and this value holds at most 7."},
        {"the user's static digits", A::ID_USER, "VAAAccess\\VAAUser", "ABCDEF12", 1, 0, "ABCDEF123", false,
         "\"********\" is not taken: it has 9 characters, and this value holds at most 8."},
        {"the user's coded digits", A::ID_USER, "VAAAccess\\VAAUser", "ABCDEF1", 2, 0, "ABCDEF12", false,
         "\"********\" is not taken: it has 8 characters, and this value holds at most 7."},
        {"W5", A::ID_W5, "VAAAccess\\W5", "87654321", -1, -1, "876543210", false,
         "\"********\" is not taken: it has 9 characters, and this value holds at most 8."},
        // W5 and the coded levels take hex digits alone, pasted or typed.
        {"W5 with a letter", A::ID_W5, "VAAAccess\\W5", "87654321", -1, -1, "8765432G", false, onlyHex8},
        {"coded level 2 with a letter", A::ID_LEVEL2, "VAAAccess\\VAA2", "2345678", -1, -1, "234567x", false,
         onlyHex7},
        {"coded level D with a blank", A::ID_LEVEL13, "VAAAccess\\VAA13", "7654321", -1, -1, "123 567", false,
         onlyHex7},
        {"coded level E with a letter typed", A::ID_LEVEL14, "VAAAccess\\VAA14", "7654321", -1, -1, "12345G7", true,
         onlyHex7},
    };
    const auto opened = [](const CString& stored) {
        CString plain;
        return platform::openStoredSecret(stored, plain) ? std::string(plain.str()) : "<unsealed " + stored.str() + ">";
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        CString sealed;
        ASSERT_TRUE(platform::sealSecret(f.before, sealed));
        write(f.section, "Password", sealed);
        if (f.kind >= 0)
            write(f.section, "PasswordType", static_cast<DWORD>(f.kind));
        if (f.form >= 0)
            write(f.section, "PasswordForm", static_cast<DWORD>(f.form));
        std::string held;
        std::string told;
        bool beside = false;
        bool toldAtOk = false;
        bool kept = false;
        std::string storedAtOk;
        const int result = run(1, [&](CQorOptions& sheet) {
            openTab(sheet, "AccessLevels");
            ui::Window& field = item(sheet, "AccessLevels", f.edit);
            field.setFocus();
            ui::test::key(field, 'A', ui::MOD_CONTROL);
            if (f.typed) {
                ui::test::type(field, f.pasted);
            } else {
                ui::test::setClipboardText(f.pasted);
                ui::test::key(field, 'V', ui::MOD_CONTROL);
            }
            held = field.getText();
            ui::test::key(field, ui::VK_TAB);
            ui::test::pump();
            PersistentPropertyPage& page = *sheet.findPage("AccessLevels");
            ui::Window* note = page.getItem(PersistentPropertyPage::kNoteId);
            if (note && note->isVisible()) {
                told = ui::test::shownText(*note);
                beside = note->getRect().top >= field.getRect().bottom;
            }
            pressOk(sheet);
            toldAtOk = sheet.isVisible() && note && note->isVisible() && ui::test::shownText(*note) == told;
            kept = field.getText() == f.pasted && field.hasFocus();
            storedAtOk = opened(readString(f.section, "Password"));
            pressCancel(sheet);
        });
        EXPECT_EQ(held, f.pasted) << "held whole";
        EXPECT_EQ(told.rfind(f.refusal, 0), 0u) << told;
        EXPECT_TRUE(beside);
        EXPECT_EQ(told.find(f.pasted), std::string::npos);
        EXPECT_TRUE(toldAtOk) << "OK is refused with the same words";
        EXPECT_TRUE(kept) << "the field keeps what was pasted, in the focus";
        EXPECT_EQ(result, ui::IDCANCEL);
        EXPECT_EQ(storedAtOk, f.before);
    }

    // What the field takes is taken whole when pasted, too.
    const std::string longest(64, 'q');
    const std::pair<int, std::string> taken[] = {{A::ID_LEVEL5, longest}, {A::ID_W5, "12345678"}};
    ASSERT_EQ(run(1,
                  [&](CQorOptions& sheet) {
                      openTab(sheet, "AccessLevels");
                      for (const auto& [id, text] : taken) {
                          ui::Window& field = item(sheet, "AccessLevels", id);
                          field.setFocus();
                          ui::test::key(field, 'A', ui::MOD_CONTROL);
                          ui::test::setClipboardText(text);
                          ui::test::key(field, 'V', ui::MOD_CONTROL);
                      }
                      pressOk(sheet);
                  }),
              ui::IDOK);
    EXPECT_EQ(opened(readString("VAAAccess\\VAA5", "Password")), longest);
    EXPECT_EQ(opened(readString("VAAAccess\\W5", "Password")), "12345678");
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
