// The association security dialog: the offered levels and their texts, the
// level settings it loads, the password checks, what OK hands to the layers
// and writes into the settings store, and the visitor's answer.
#include <gtest/gtest.h>

#include "app/sessions/dialogs/CommunicationSecurity.h"
#include "app/sessions/dialogs/tests/DialogTestSupport.h"
#include "base/DefaultSecrets.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/hdlc/HDLC_Interface.h"
#include "dlms/client/DLMSMgmt.h"
#include "dlms/client/DLMS_Interface.h"
#include "platform/DataProtection.h"
#include "views/controls/ParsedEdit.h"

namespace {

using S = CMIFCommunicationSecurity;

// Prepares the settings store before a dialog is built and works its controls from inside a modal
// script. The helpers take the running dialog, so they can be used just while the script runs;
// values needed later are copied into locals and checked after doModalChecked returns. What the
// dialog kept is read back from the store, and what it handed on is read from the layers.
class SecurityDialogTest : public dialogtest::DialogFixture {
protected:
    static void write(const CString& key, const CString& name, DWORD n) { CAppRegistry().writeNumber(key, name, n); }
    static void write(const CString& key, const CString& name, const CString& text)
    {
        CAppRegistry().writeString(key, name, text);
    }
    static void storeSecret(const CString& key, const CString& plain)
    {
        CString stored;
        // A failing ASSERT leaves this helper alone, not the calling test: the entry then stays
        // unwritten and the test goes on, marked as failed.
        ASSERT_TRUE(platform::sealSecret(plain, stored));
        write(key, "Password", stored);
    }
    static std::vector<std::string> items(ui::Dialog& d)
    {
        auto& box = *d.getItemAs<ui::ComboBox>(S::kLevelId);
        std::vector<std::string> out;
        for (int i = 0; i < box.getCount(); ++i)
            out.push_back(box.getLBText(i));
        return out;
    }
    static ui::Edit& passwordBox(ui::Dialog& d) { return *d.getItemAs<ui::Edit>(S::kPasswordId); }
    static void pickAlgorithm(ui::Dialog& d, int index)
    {
        // Index 0 is no password, 1 the static one and 2 the coded one. The same number is stored
        // as PasswordType and reaches the DLMS settings as the level.
        pickIn(*d.getItemAs<ui::ComboBox>(S::kAlgorithmId), index);
    }
    static void pickIn(ui::ComboBox& box, int index)
    {
        dialogtest::pickEntry(box, index);
    }
    static void retype(ui::Dialog& d, std::string_view text)
    {
        ui::Edit& edit = passwordBox(d);
        // Selects the whole text, so that the delete key empties the box first. Typing alone would
        // mix the new text with the password already loaded.
        edit.setSel(0, -1);
        ui::test::key(edit, ui::VK_DELETE);
        ui::test::type(edit, text);
    }
};

TEST_F(SecurityDialogTest, OffersTheLevelsOfTheMaskWithTheirTextsAndLoadsTheDefaultLevel)
{
    // Level n keeps its settings in entry VAA<n-1>.
    write("VAAAccess", "DefaultVAA", 6);
    write("VAAAccess\\VAA2", "Description", "Reader");
    write("VAAAccess\\VAA5", "Description", "Remote");
    write("VAAAccess\\VAA5", "Address", 33);
    write("VAAAccess\\VAA5", "PasswordType", 1);
    storeSecret("VAAAccess\\VAA5", "1234ABCD");
    // Mask 0x24 has bits 2 and 5 set, which are entries VAA2 and VAA5 and level numbers 3 and 6.
    // The texts count from the bit, "User Level 5", while DefaultVAA counts from one, so the
    // stored 6 selects the second item.
    S dialog(0x24, nullptr, 1, nullptr);
    ui::test::ModalScript script([&](ui::Dialog& d) {
        EXPECT_EQ(d.getText(), "Quorla - Communcation Security");
        EXPECT_EQ(items(d), (std::vector<std::string>{"User Level 2  Reader", "User Level 5  Remote"}));
        EXPECT_EQ(d.getItemAs<ui::ComboBox>(S::kLevelId)->getCurSel(), 1);
        EXPECT_EQ(dialog.getSelectedLevelNumber(), 6);
        EXPECT_EQ(dialog.getClientAddress(), 33);
        // getText gives the real content, shownText what is drawn on the screen; the two have to
        // differ for a password.
        EXPECT_EQ(passwordBox(d).getText(), "1234ABCD");
        // The password is never shown in clear.
        EXPECT_EQ(ui::test::shownText(passwordBox(d)).find("1234"), std::string::npos);
        EXPECT_EQ(d.getItemAs<ui::ComboBox>(S::kAlgorithmId)->getCurSel(), 1);
        EXPECT_TRUE(passwordBox(d).isEnabled());

        // Another level loads its own settings: nothing stored, so the
        // delivery password setting and the defaults.
        pickIn(*d.getItemAs<ui::ComboBox>(S::kLevelId), 0);
        EXPECT_EQ(dialog.getSelectedLevelNumber(), 3);
        EXPECT_EQ(dialog.getClientAddress(), 16);
        EXPECT_EQ(passwordBox(d).getText(), defaultSecrets::meterPassword().str());
        // The box holds the delivery password yet takes no input, because entry VAA2 has no
        // PasswordType stored and so counts as having no password.
        EXPECT_FALSE(passwordBox(d).isEnabled()) << "no password kind";
        ui::test::click(*d.getItem(ui::IDCANCEL));
    });
    EXPECT_EQ(dialog.doModalChecked(), ui::IDCANCEL);
    // Cancel writes nothing.
    EXPECT_EQ(readNumber("VAAAccess", "UseAsDefault"), 0xDEADu);
}

TEST_F(SecurityDialogTest, OutOfRangeDefaultIsLevelOneAndAMissingOneTakesTheFirstItem)
{
    // Level numbers start at 1, so 0 lies just below the range and 17 above it; both fall back to
    // level 1, which mask 0x03 offers.
    for (DWORD stored : {0u, 17u}) {
        write("VAAAccess", "DefaultVAA", stored);
        S offered(0x03, nullptr, 1, nullptr);
        ui::test::ModalScript script([&](ui::Dialog& d) {
            EXPECT_EQ(offered.getSelectedLevelNumber(), 1);
            ui::test::click(*d.getItem(ui::IDCANCEL));
        });
        offered.doModalChecked();
    }
    write("VAAAccess\\VAA3", "Address", 64);
    // The store still holds 17 from the last pass, which becomes level 1. Mask 0x18 offers just
    // levels 4 and 5, so the first item is taken: level 4, whose settings are in entry VAA3 with
    // address 64.
    S missing(0x18, nullptr, 1, nullptr);
    ui::test::ModalScript script([&](ui::Dialog& d) {
        EXPECT_EQ(d.getItemAs<ui::ComboBox>(S::kLevelId)->getCurSel(), 0);
        EXPECT_EQ(missing.getSelectedLevelNumber(), 4);
        EXPECT_EQ(missing.getClientAddress(), 64);
        ui::test::click(*d.getItem(ui::IDCANCEL));
    });
    missing.doModalChecked();
}

// What each kind and form of password takes, and the words beside the box
// that refuse the rest: the dialog stays open with the box in the focus,
// and the meter gets the octets of what is taken.
TEST_F(SecurityDialogTest, ThePasswordIsJudgedByItsKindAndFormBesideTheBox)
{
    struct Case {
        const char* name;
        int algorithm;
        int form; // by secretEntry::Form; -1: left as it is
        const char* typed;
        const char* refusal; // the start of the note, or null: taken
        CString secret;      // what the meter gets when taken
    };
    // "secret12" has the right length of 8, so it is its characters that refuse it, while "12AB56"
    // has good digits but is one short of 7. "00ff41" becomes the octets 00, FF and 41. That
    // CString is given its length, as a zero octet would end it early, and its literal is split so
    // that the A is not read as part of the hex escape.
    const Case cases[] = {
        {"static of 7", 1, -1, "1234567", "The maker's meters take this password as exactly 8", {}},
        {"a text among the maker's digits", 1, -1, "secret12", "Only hex digits", {}},
        {"no static password", 1, -1, "", "The maker's meters take this password as exactly 8", {}},
        {"the maker's digits", 1, -1, "1234ABCD", nullptr, "1234ABCD"},
        {"a coded of 6", 2, -1, "12AB56", "The maker's meters take this password as exactly 7", {}},
        {"a coded", 2, -1, "12AB567", nullptr, "12AB567"},
        {"a standard meter's text", 1, 1, "Qz7#k", nullptr, "Qz7#k"},
        {"a standard meter's octets", 1, 2, "00ff41", nullptr, CString("\x00\xFF" "A", 3)},
        {"an odd digit count", 1, 2, "00F", "A secret typed as hex", {}},
        {"no text", 1, 1, "", "A password is needed here", {}},
        {"no password takes any", 0, -1, nullptr, nullptr, defaultSecrets::meterPassword()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh layers for each case, so a password accepted in one row cannot pass for the result
        // of the next.
        DLMS_Interface dlms(true, false, nullptr);
        S dialog(0x01, &dlms, 1, nullptr);
        std::string told;
        bool focused = false;
        bool formEnabled = false;
        ui::test::ModalScript script([&](ui::Dialog& d) {
            pickAlgorithm(d, c.algorithm);
            EXPECT_EQ(passwordBox(d).isEnabled(), c.algorithm != 0);
            // Read after the algorithm is picked, since the choice of form is open for the static
            // password alone.
            formEnabled = d.getItem(S::kFormId)->isEnabled();
            if (c.form >= 0)
                pickIn(*d.getItemAs<ui::ComboBox>(S::kFormId), c.form);
            // The row without typed text leaves the box as loaded, so the delivery password is
            // what reaches the layer.
            if (c.typed)
                retype(d, c.typed);
            ui::test::click(*d.getItem(ui::IDOK));
            // An accepted OK has closed the dialog and there is nothing left to read. After a
            // refusal it is still open, and the script has to cancel it or doModalChecked would
            // not return.
            if (!d.hasWindow() || !d.isVisible())
                return;
            if (ui::Window* note = d.getItem(S::kNoteId); note && note->isVisible()) {
                told = ui::test::shownText(*note);
                EXPECT_GE(note->getRect().top, passwordBox(d).getRect().bottom);
            }
            focused = passwordBox(d).hasFocus();
            ui::test::click(*d.getItem(ui::IDCANCEL));
        });
        const int result = dialog.doModalChecked();
        EXPECT_EQ(formEnabled, c.algorithm == 1);
        if (c.refusal) {
            EXPECT_EQ(result, ui::IDCANCEL);
            // rfind with position 0 looks at the start alone, so this means "begins with".
            EXPECT_EQ(told.rfind(c.refusal, 0), 0u) << told;
            // The note must not repeat the secret. The empty text is let through first, because
            // find reports an empty string as present in any text.
            EXPECT_TRUE(std::string(c.typed).empty() || told.find(c.typed) == std::string::npos);
            EXPECT_TRUE(focused);
        } else {
            EXPECT_EQ(result, ui::IDOK);
            EXPECT_EQ(dlms.getDLMSMgmt().getPassword(), c.secret);
        }
    }
}

// A password pasted or typed beyond what its kind and form take is held
// whole, refused beside the box as the user leaves it, with the limit and
// never the secret, and at OK, which hands nothing on and keeps nothing:
// the settings keep the secret they had.
TEST_F(SecurityDialogTest, APasswordLongerThanItsFormTakesIsRefusedNeverCut)
{
    struct Case {
        const char* name;
        int algorithm;
        int form; // by secretEntry::Form
        std::string pasted;
        bool typed; // typed key by key in place of pasted
        const char* refusal;
    };
    const char* beyond = "A secret takes at most 64 octets: as text 64 characters, as hex 128 digits.";
    // Most rows go one step past the limit: 9 digits where 8 are taken, 8 where 7 are, 65
    // characters where 64 are. The last row has 4 + 126 = 130 hex digits, which are 65 octets.
    const Case cases[] = {
        {"the maker's static digits", 1, 0, "123456789", false,
         "The maker's meters take this password as exactly 8 hex digits."},
        {"the maker's static digits typed", 1, 0, "123456789", true,
         "The maker's meters take this password as exactly 8 hex digits."},
        {"a calculated password", 2, 0, "12345678", false,
         "The maker's meters take this password as exactly 7 hex digits."},
        {"a text", 1, 1, std::string(65, 'q'), false, beyond},
        {"octets", 1, 2, "00FF" + std::string(126, 'A'), false, beyond},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Saving is switched on and a secret is already stored, so an OK that wrongly went through
        // would overwrite it and show up below. Mask 0x01 offers level 1, whose entry is VAA0.
        write("VAAAccess", "SavePassword", 1);
        write("VAAAccess\\VAA0", "PasswordType", static_cast<DWORD>(c.algorithm));
        write("VAAAccess\\VAA0", "PasswordForm", static_cast<DWORD>(c.form));
        storeSecret("VAAAccess\\VAA0", "0A0B0C0D");
        DLMS_Interface dlms(true, false, nullptr);
        // Taken before the dialog is built, to show later that the layer's password did not
        // change.
        const CString handedBefore = dlms.getDLMSMgmt().getPassword();
        S dialog(0x01, &dlms, 1, nullptr);
        std::string held;
        std::string told;
        bool beside = false;
        bool toldAtOk = false;
        bool kept = false;
        ui::test::ModalScript script([&](ui::Dialog& d) {
            ui::Edit& box = passwordBox(d);
            box.setFocus();
            // Selects the loaded secret so that the paste or the typing replaces it; otherwise the
            // held text would be longer than the one under test.
            ui::test::key(box, 'A', ui::MOD_CONTROL);
            if (c.typed) {
                ui::test::type(box, c.pasted);
            } else {
                ui::test::setClipboardText(c.pasted);
                ui::test::key(box, 'V', ui::MOD_CONTROL);
            }
            // Read before the focus leaves the box, so it shows that the input itself cut nothing,
            // whatever the later check does.
            held = box.getText();
            // Leaving the box brings up the first refusal, before OK is ever pressed.
            ui::test::key(box, ui::VK_TAB);
            ui::test::pump();
            ui::Window* note = d.getItem(S::kNoteId);
            if (note && note->isVisible()) {
                told = ui::test::shownText(*note);
                beside = note->getRect().top >= box.getRect().bottom;
            }
            ui::test::click(*d.getItem(ui::IDOK));
            toldAtOk = d.isVisible() && note && note->isVisible() && ui::test::shownText(*note) == told;
            // Tab had moved the focus away, so finding it in the box again shows that the refused
            // OK put it back.
            kept = box.getText() == c.pasted && box.hasFocus();
            ui::test::click(*d.getItem(ui::IDCANCEL));
        });
        EXPECT_EQ(dialog.doModalChecked(), ui::IDCANCEL);
        EXPECT_EQ(held, c.pasted) << "held whole";
        EXPECT_EQ(told.rfind(c.refusal, 0), 0u) << told;
        EXPECT_TRUE(beside);
        EXPECT_TRUE(toldAtOk) << "OK is refused with the same words";
        EXPECT_TRUE(kept) << "the box keeps what was pasted, in the focus";
        EXPECT_EQ(dlms.getDLMSMgmt().getPassword(), handedBefore);
        CString plain;
        // The stored value is opened before it is compared, as sealing the same secret twice gives
        // different texts.
        EXPECT_TRUE(platform::openStoredSecret(readString("VAAAccess\\VAA0", "Password"), plain));
        EXPECT_EQ(plain, "0A0B0C0D");
        EXPECT_EQ(readString("DLMS", "ACSEPW"), "<none>");
    }

    // What the form takes is taken whole when pasted, too.
    write("VAAAccess\\VAA0", "PasswordForm", 1);
    // Exactly 64 characters, the largest text allowed. The static kind is still stored from the
    // last row, and the form has just been set to text.
    const std::string longest(64, 'q');
    DLMS_Interface dlms(true, false, nullptr);
    S dialog(0x01, &dlms, 1, nullptr);
    ui::test::ModalScript script([&](ui::Dialog& d) {
        ui::Edit& box = passwordBox(d);
        box.setFocus();
        ui::test::key(box, 'A', ui::MOD_CONTROL);
        ui::test::setClipboardText(longest);
        ui::test::key(box, 'V', ui::MOD_CONTROL);
        ui::test::click(*d.getItem(ui::IDOK));
    });
    ASSERT_EQ(dialog.doModalChecked(), ui::IDOK);
    EXPECT_EQ(dlms.getDLMSMgmt().getPassword(), longest.c_str());
}

// A secret typed as text is shown again as hex when the user chooses that
// form, and kept with its form for the level.
TEST_F(SecurityDialogTest, AFormChosenShowsTheSameSecretAndIsKeptWithIt)
{
    S dialog(0x20, nullptr, 1, nullptr);
    std::string shownAsHex;
    ui::test::ModalScript script([&](ui::Dialog& d) {
        ui::test::click(*d.getItem(S::kSavePasswordId), {5, 5});
        pickAlgorithm(d, 1);
        pickIn(*d.getItemAs<ui::ComboBox>(S::kFormId), 1);
        retype(d, "Qz7#k");
        // The change from text to hex converts the secret in the box: Q, z, 7, # and k become 51,
        // 7A, 37, 23 and 6B.
        pickIn(*d.getItemAs<ui::ComboBox>(S::kFormId), 2);
        shownAsHex = passwordBox(d).getText();
        ui::test::click(*d.getItem(ui::IDOK));
    });
    ASSERT_EQ(dialog.doModalChecked(), ui::IDOK);
    EXPECT_EQ(shownAsHex, "517A37236B");
    EXPECT_EQ(readNumber("VAAAccess\\VAA5", "PasswordForm"), 2u);
    CString plain;
    EXPECT_TRUE(platform::openStoredSecret(readString("VAAAccess\\VAA5", "Password"), plain));
    EXPECT_EQ(plain, "517A37236B");
    // The two stores differ on purpose in what they hold: the level's entry keeps the hex digits
    // together with their form 2, while the DLMS settings keep the octets themselves, which here
    // read as the typed text.
    EXPECT_TRUE(platform::openStoredSecret(readString("DLMS", "ACSEPW"), plain));
    EXPECT_EQ(plain, "Qz7#k");

    // The next dialog shows the level's password in its form.
    S again(0x20, nullptr, 1, nullptr);
    std::string form;
    std::string password;
    ui::test::ModalScript next([&](ui::Dialog& d) {
        form = d.getItem(S::kFormId)->getText();
        password = passwordBox(d).getText();
        ui::test::click(*d.getItem(ui::IDCANCEL));
    });
    again.doModalChecked();
    EXPECT_EQ(form, "Hex");
    EXPECT_EQ(password, "517A37236B");
}

TEST_F(SecurityDialogTest, OkHandsTheLevelToTheLayersAndKeepsWhatIsAsked)
{
    write("VAAAccess", "DefaultVAA", 6);
    write("VAAAccess\\VAA5", "Address", 33);
    DLMS_Interface dlms(true, false, nullptr);
    // The link layer is found by its category name; the cast gives null if the stack has no HDLC
    // layer, and the address check below needs it.
    auto* hdlc = dynamic_cast<HDLC_Interface*>(dlms.getInterface("HDLCCat"));
    ASSERT_NE(hdlc, nullptr);

    // Neither box checked: only the two switches are written.
    {
        S dialog(0x20, &dlms, 1, nullptr);
        ui::test::ModalScript script([&](ui::Dialog& d) {
            pickAlgorithm(d, 1);
            retype(d, "0A0B0C0D");
            ui::test::click(*d.getItem(ui::IDOK));
        });
        ASSERT_EQ(dialog.doModalChecked(), ui::IDOK);
        // The dialog's window is gone by now, but the chosen level stays readable: level 6 is bit
        // 5, so 0x20.
        EXPECT_EQ(dialog.getSelectedLevelBit(), 0x20);
    }
    EXPECT_EQ(dlms.getDLMSMgmt().getPassword(), "0A0B0C0D");
    EXPECT_EQ(dlms.getDLMSMgmt().getLevel(), 1);
    // The choice lives in the layers alone here, as the store lacks the password and address
    // checked below, so reloading the options before opening has to be off.
    EXPECT_FALSE(dlms.getDLMSMgmt().isReloadOptionsBeforeOpening());
    EXPECT_EQ(hdlc->getHDLCMgmt().getSrcUpperMACAddress(), 33);
    EXPECT_EQ(readNumber("VAAAccess", "UseAsDefault"), 0u);
    EXPECT_EQ(readNumber("VAAAccess", "SavePassword"), 0u);
    EXPECT_EQ(readString("VAAAccess\\VAA5", "Password"), "<none>");
    // 0xDEAD is the answer for a number that was never written, so the address went to the layer
    // and not into the store.
    EXPECT_EQ(readNumber("HDLC\\Client", "HDLC_SrcUpperMACAddress"), 0xDEADu);

    // Both checked: the level becomes the default and its password is kept,
    // protected, for the level and for the DLMS settings.
    write("VAAAccess", "DefaultVAA", 3);
    // The stored default 3 opens the dialog on the first item. Picking the second one makes level
    // 6 the choice, so the DefaultVAA of 6 read below must come from this OK and not from the
    // setup.
    S dialog(0x24, &dlms, 1, nullptr);
    ui::test::ModalScript script([&](ui::Dialog& d) {
        ui::test::click(*d.getItem(S::kUseAsDefaultId), {5, 5});
        ui::test::click(*d.getItem(S::kSavePasswordId), {5, 5});
        pickIn(*d.getItemAs<ui::ComboBox>(S::kLevelId), 1);
        pickAlgorithm(d, 2);
        retype(d, "ABC1234");
        ui::test::click(*d.getItem(ui::IDOK));
    });
    ASSERT_EQ(dialog.doModalChecked(), ui::IDOK);
    EXPECT_EQ(readNumber("VAAAccess", "UseAsDefault"), 1u);
    EXPECT_EQ(readNumber("VAAAccess", "SavePassword"), 1u);
    EXPECT_EQ(readNumber("VAAAccess", "DefaultVAA"), 6u);
    EXPECT_EQ(readNumber("HDLC\\Client", "HDLC_SrcUpperMACAddress"), 33u);
    EXPECT_EQ(readNumber("VAAAccess\\VAA5", "PasswordType"), 2u);
    EXPECT_EQ(readNumber("DLMS", "Level"), 2u);
    for (const CString& stored : {readString("VAAAccess\\VAA5", "Password"), readString("DLMS", "ACSEPW")}) {
        // Checked apart from opening it, because a matching plain text alone would not show that
        // the value was stored protected.
        EXPECT_TRUE(platform::isProtectedText(stored));
        CString plain;
        EXPECT_TRUE(platform::openStoredSecret(stored, plain));
        EXPECT_EQ(plain, "ABC1234");
    }
}

TEST_F(SecurityDialogTest, VisitorAnswersTheChosenLevelsBitAndAnEmptyMaskIsAnError)
{
    write("VAAAccess", "DefaultVAA", 6);
    {
        SecurityCOMVisitor visitor(0x24, nullptr, 1);
        ui::test::ModalScript script([](ui::Dialog& d) {
            // Without a password there is nothing to judge, so OK goes through with nothing typed.
            pickAlgorithm(d, 0);
            ui::test::click(*d.getItem(ui::IDOK));
        });
        // The return value does not carry the user's answer: getResult does, with 1 after OK and 0
        // after Cancel.
        EXPECT_EQ(visitor.runDialog(), 0);
        EXPECT_EQ(visitor.getResult(), 1);
        EXPECT_EQ(visitor.getSelectedLevelBit(), 0x20);
        EXPECT_EQ(visitor.getLevelMask(), 0x24);
    }
    {
        SecurityCOMVisitor cancelled(0x24, nullptr, 1);
        ui::test::ModalScript script([](ui::Dialog& d) { ui::test::click(*d.getItem(ui::IDCANCEL)); });
        cancelled.runDialog();
        EXPECT_EQ(cancelled.getResult(), 0);
    }
    // No level at all: the error is shown, no dialog opens.
    SecurityCOMVisitor none(0, nullptr, 1);
    // Answers the error box in place of a user. It must exist before runDialog, which shows the
    // box before it returns.
    ui::test::MessageBoxScript answers({ui::IDOK});
    none.runDialog();
    EXPECT_EQ(none.getResult(), 0);
    ASSERT_EQ(answers.requests().size(), 1u);
    EXPECT_NE(answers.requests()[0].text.find("access level"), std::string::npos);
}

} // namespace
