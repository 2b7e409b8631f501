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
        pickIn(*d.getItemAs<ui::ComboBox>(S::kAlgorithmId), index);
    }
    static void pickIn(ui::ComboBox& box, int index)
    {
        dialogtest::pickEntry(box, index);
    }
    static void retype(ui::Dialog& d, std::string_view text)
    {
        ui::Edit& edit = passwordBox(d);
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
    S dialog(0x24, nullptr, 1, nullptr);
    ui::test::ModalScript script([&](ui::Dialog& d) {
        EXPECT_EQ(d.getText(), "Quorla - Communcation Security");
        EXPECT_EQ(items(d), (std::vector<std::string>{"User Level 2  Reader", "User Level 5  Remote"}));
        EXPECT_EQ(d.getItemAs<ui::ComboBox>(S::kLevelId)->getCurSel(), 1);
        EXPECT_EQ(dialog.getSelectedLevelNumber(), 6);
        EXPECT_EQ(dialog.getClientAddress(), 33);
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
        EXPECT_FALSE(passwordBox(d).isEnabled()) << "no password kind";
        ui::test::click(*d.getItem(ui::IDCANCEL));
    });
    EXPECT_EQ(dialog.doModalChecked(), ui::IDCANCEL);
    // Cancel writes nothing.
    EXPECT_EQ(readNumber("VAAAccess", "UseAsDefault"), 0xDEADu);
}

TEST_F(SecurityDialogTest, OutOfRangeDefaultIsLevelOneAndAMissingOneTakesTheFirstItem)
{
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
    S missing(0x18, nullptr, 1, nullptr);
    ui::test::ModalScript script([&](ui::Dialog& d) {
        EXPECT_EQ(d.getItemAs<ui::ComboBox>(S::kLevelId)->getCurSel(), 0);
        EXPECT_EQ(missing.getSelectedLevelNumber(), 4);
        EXPECT_EQ(missing.getClientAddress(), 64);
        ui::test::click(*d.getItem(ui::IDCANCEL));
    });
    missing.doModalChecked();
}

TEST_F(SecurityDialogTest, PasswordLengthsDependOnTheKind)
{
    struct Case {
        int algorithm;
        const char* wrong;
        const char* right;
    };
    const Case cases[] = {{1, "1234567", "1234ABCD"}, {2, "12345678", "12AB567"}, {0, "", "123"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.algorithm);
        S dialog(0x01, nullptr, 1, nullptr);
        std::vector<ui::MessageBoxRequest> boxes;
        ui::test::ModalScript script([&](ui::Dialog& d) {
            pickAlgorithm(d, c.algorithm);
            EXPECT_EQ(passwordBox(d).isEnabled(), c.algorithm != 0);
            if (c.algorithm != 0) {
                retype(d, c.wrong);
                ui::test::MessageBoxScript answers({ui::IDOK});
                ui::test::click(*d.getItem(ui::IDOK));
                ASSERT_EQ(answers.requests().size(), 1u);
                EXPECT_NE(answers.requests()[0].text.find("length the password is not correct"), std::string::npos);
                EXPECT_EQ(answers.requests()[0].type & ui::MB_ICONMASK, ui::MB_ICONEXCLAMATION);
                EXPECT_TRUE(passwordBox(d).hasFocus());
                // Only hex digits get into the box.
                retype(d, std::string(c.right) + "xz");
                EXPECT_EQ(passwordBox(d).getText(), c.right);
            }
            ui::test::click(*d.getItem(ui::IDOK));
        });
        EXPECT_EQ(dialog.doModalChecked(), ui::IDOK);
    }
}

TEST_F(SecurityDialogTest, OkHandsTheLevelToTheLayersAndKeepsWhatIsAsked)
{
    write("VAAAccess", "DefaultVAA", 6);
    write("VAAAccess\\VAA5", "Address", 33);
    DLMS_Interface dlms(true, false, nullptr);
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
        EXPECT_EQ(dialog.getSelectedLevelBit(), 0x20);
    }
    EXPECT_EQ(dlms.getDLMSMgmt().getPassword(), "0A0B0C0D");
    EXPECT_EQ(dlms.getDLMSMgmt().getLevel(), 1);
    EXPECT_FALSE(dlms.getDLMSMgmt().isReloadOptionsBeforeOpening());
    EXPECT_EQ(hdlc->getHDLCMgmt().getSrcUpperMACAddress(), 33);
    EXPECT_EQ(readNumber("VAAAccess", "UseAsDefault"), 0u);
    EXPECT_EQ(readNumber("VAAAccess", "SavePassword"), 0u);
    EXPECT_EQ(readString("VAAAccess\\VAA5", "Password"), "<none>");
    EXPECT_EQ(readNumber("HDLC\\Client", "HDLC_SrcUpperMACAddress"), 0xDEADu);

    // Both checked: the level becomes the default and its password is kept,
    // protected, for the level and for the DLMS settings.
    write("VAAAccess", "DefaultVAA", 3);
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
            pickAlgorithm(d, 0);
            ui::test::click(*d.getItem(ui::IDOK));
        });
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
    ui::test::MessageBoxScript answers({ui::IDOK});
    none.runDialog();
    EXPECT_EQ(none.getResult(), 0);
    ASSERT_EQ(answers.requests().size(), 1u);
    EXPECT_NE(answers.requests()[0].text.find("access level"), std::string::npos);
}

} // namespace
