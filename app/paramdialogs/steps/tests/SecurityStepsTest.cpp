// The security steps of the meter and of its communication unit as a user
// works them: what the password edits take, what Finish writes to the tree
// and where it leads, and the read-only result with the refused passwords.
#include <gtest/gtest.h>

#include <string>

#include "app/paramdialogs/steps/BParaCuSecurityDlg.h"
#include "app/paramdialogs/steps/BParaSecurity.h"
#include "app/paramdialogs/steps/PasswordField.h"
#include "app/paramdialogs/tests/ParamDialogsFixture.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "ui/Controls.h"
#include "ui/testing/UiTest.h"

namespace {

TEST(PasswordField, KeepsHexDigitsUpToTheFirstOtherAndPadsWithZeros)
{
    struct Case {
        const char* text;
        const char* prefix;
    } prefixes[] = {{"12a4", "12"}, {"ABCDEF09", "ABCDEF09"}, {" 1", ""}, {"1G", "1"}, {"", ""}};
    for (const Case& c : prefixes)
        EXPECT_EQ(passwordField::validPrefix(c.text), c.prefix) << c.text;

    struct Completion {
        const char* text;
        int limit;
        int minimum;
        const char* completed;
    } completions[] = {
        {"1A", 7, -1, "1A00000"},       {"123456789", 8, -1, "12345678"}, {"1234567", 8, 7, "1234567"},
        {"123", 8, 7, "12300000"},      {"12345678", 8, -1, "12345678"},  {"", 8, -1, "00000000"},
    };
    for (const Completion& c : completions)
        EXPECT_EQ(passwordField::complete(c.text, c.limit, c.minimum), c.completed) << c.text;
}

constexpr const char* kClassic = "A3M40CPTSCMDO0300000000000000H";

class SecurityStepsTest : public StepDialogsFixture {
protected:
    void SetUp() override
    {
        StepDialogsFixture::SetUp();
        makeMeters(kClassic, "B21");
        run().setConfirmed(true);
        run().setDisconnectRequested(false);
    }
    CString password(DeviceDescription& d, const char* path)
    {
        auto* bytes = dynamic_cast<MorivaOctetString*>(d.findPart(path));
        EXPECT_NE(bytes, nullptr) << path;
        CString text;
        if (bytes != nullptr)
            for (BYTE b : bytes->getValue())
                text += static_cast<char>(b);
        return text;
    }
    static ui::Edit& edit(ui::Dialog& d, int id) { return *d.getItemAs<ui::Edit>(id); }
    // Leaves the edit by Tab and waits for what leaving it does.
    static void leave(ui::Dialog& d, int id, const std::string& expected)
    {
        ui::Edit& e = edit(d, id);
        e.setFocus();
        ui::test::key(e, ui::VK_TAB);
        ui::test::waitUntil([&] { return e.getText() == expected; }, 2000);
    }
};

TEST_F(SecurityStepsTest, PasswordEditsTakeHexDigitsMaskedAndArePaddedWhenLeft)
{
    number(*tree, "ULV02.Num.0.0")->setValue64(1);
    number(*tree, "ULV03.Num.0.0")->setValue64(0);
    show(4, [&](ui::Dialog& d) {
        EXPECT_EQ(d.isButtonChecked(BParaSecurity::kCheckIds[0]), 1);
        EXPECT_EQ(d.isButtonChecked(BParaSecurity::kCheckIds[1]), 0);
        ui::Edit& first = edit(d, BParaSecurity::kEditIds[0]);
        ASSERT_TRUE(first.isEnabled());
        ui::test::type(first, "1a2B");
        EXPECT_EQ(first.getText(), "12B");
        const std::string shown = ui::test::shownText(first);
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(shown.find_first_of("12B"), std::string::npos) << shown;

        ui::Edit& second = edit(d, BParaSecurity::kEditIds[1]);
        ui::test::setClipboardText("1Ax9");
        second.setFocus();
        ui::test::key(second, 'V', ui::MOD_CONTROL);
        EXPECT_EQ(second.getText(), "1A");
        leave(d, BParaSecurity::kEditIds[1], "1A00000");
        EXPECT_EQ(second.getText(), "1A00000");

        first.setFocus();
        ui::test::type(first, "3456789");
        EXPECT_EQ(first.getText(), "12B34567") << "cut at the limit of eight";
        click(d, BParaSecurity::kCheckIds[0]);
        click(d, BParaSecurity::kCheckIds[1]);
        click(d, ui::IDOK);
    });
    EXPECT_EQ(run().getStep(), 17);
    EXPECT_TRUE(run().isConfirmed());
    EXPECT_EQ(password(*tree, "ULV02.Password.0"), "12B34567");
    EXPECT_EQ(password(*tree, "ULV03.Password.0"), "1A00000");
    EXPECT_EQ(number(*tree, "ULV02.Num.0.0")->getValue64(), 0);
    EXPECT_EQ(number(*tree, "ULV03.Num.0.0")->getValue64(), 1);
}

TEST_F(SecurityStepsTest, EachLevelsRowWritesItsOwnPasswordAndPassword7MayKeepSeven)
{
    number(*tree, "ULV13.Num.0.0")->setValue64(1);
    show(4, [&](ui::Dialog& d) {
        EXPECT_EQ(d.isButtonChecked(BParaSecurity::kCheckIds[5]), 1);
        ui::test::type(edit(d, BParaSecurity::kEditIds[4]), "1234567");
        leave(d, BParaSecurity::kEditIds[4], "1234567");
        ui::test::type(edit(d, BParaSecurity::kEditIds[5]), "ABC");
        leave(d, BParaSecurity::kEditIds[5], "ABC0000");
        ui::test::type(edit(d, BParaSecurity::kEditIds[7]), "E1");
        leave(d, BParaSecurity::kEditIds[7], "E100000");
        click(d, BParaSecurity::kCheckIds[4]);
        click(d, ui::IDOK);
    });
    struct Row {
        const char* object;
        const char* password;
        int enabled;
    } rows[] = {{"ULV08", "1234567", 1}, {"ULV13", "ABC0000", 1}, {"ULV15", "E100000", 0}, {"ULV06", "", 0}};
    for (const Row& r : rows) {
        EXPECT_EQ(password(*tree, (CString(r.object) + ".Password.0").GetString()), r.password) << r.object;
        EXPECT_EQ(number(*tree, (CString(r.object) + ".Num.0.0").GetString())->getValue64(), r.enabled) << r.object;
    }
}

TEST_F(SecurityStepsTest, ALaterTMeterShowsItsAmrPasswordAndPadsItToThirtyTwo)
{
    for (auto* d : {tree.get(), device.get()})
        identify(*d, "T3M40CPTSCMDO0300000", "T24");
    text(*tree, "FCD01.AMRPW.0")->setValue("0123456789ABCDEF");
    number(*tree, "FCD01.Num.0.0")->setValue64(1);
    show(4, [&](ui::Dialog& d) {
        ui::Edit& amr = edit(d, BParaSecurity::kEditIds[BParaSecurity::kRowCount - 1]);
        ASSERT_TRUE(amr.isEnabled());
        EXPECT_EQ(amr.getText(), "0123456789ABCDEF");
        EXPECT_EQ(d.isButtonChecked(BParaSecurity::kCheckIds[BParaSecurity::kRowCount - 1]), 1);
        EXPECT_FALSE(d.getItem(BParaSecurity::kEditIds[3])->isEnabled()) << "no password 6 in the T family";
        click(d, BParaSecurity::kEditIds[BParaSecurity::kRowCount - 1]);
        leave(d, BParaSecurity::kEditIds[BParaSecurity::kRowCount - 1], "0123456789ABCDEF0000000000000000");
        click(d, ui::IDOK);
    });
    EXPECT_EQ(text(*tree, "FCD01.AMRPW.0")->getValue(), "0123456789ABCDEF0000000000000000");
    EXPECT_EQ(number(*tree, "FCD01.Num.0.0")->getValue64(), 1);
}

TEST_F(SecurityStepsTest, FinishLeadsToTheAccessRightsOnlyWhenChosenAndAllowed)
{
    struct Case {
        const char* label;
        WORD levels;
        bool accessRights;
        int step;
    } cases[] = {
        {"passwords only", 1u << 12, false, 17},
        {"access rights at level C", 1u << 12, true, 16},
        {"access rights below level C", 1u << 11, true, 17},
    };
    for (const Case& c : cases) {
        run().setAccessRightsSelected(0);
        show(
            4,
            [&](ui::Dialog& d) {
                ui::Window& rights = *d.getItem(BParaSecurity::kAccessRightsId);
                EXPECT_EQ(rights.isEnabled(), c.levels >= 0x1000) << c.label;
                EXPECT_FALSE(d.getItem(BParaSecurity::kLevelAId)->isVisible()) << "no P, Q or R meter";
                if (c.accessRights)
                    click(d, BParaSecurity::kAccessRightsId);
                click(d, ui::IDOK);
            },
            c.levels);
        EXPECT_EQ(run().getStep(), c.step) << c.label;
        EXPECT_TRUE(run().isConfirmed()) << c.label;
    }
}

TEST_F(SecurityStepsTest, AnEmptyPasswordIsNotWrittenAndCancelEndsTheRun)
{
    number(*tree, "ULV02.Num.0.0")->setValue64(1);
    show(4, [&](ui::Dialog& d) {
        click(d, BParaSecurity::kPasswordsId);
        EXPECT_FALSE(d.getItem(BParaSecurity::kCheckIds[1])->isEnabled());
        EXPECT_EQ(d.isButtonChecked(BParaSecurity::kCheckIds[1]), 1);
        edit(d, BParaSecurity::kEditIds[0]).setText("");
        edit(d, BParaSecurity::kEditIds[1]).setText("1234567");
        click(d, ui::IDOK);
    });
    EXPECT_EQ(number(*tree, "ULV02.Num.0.0")->getValue64(), 0);
    EXPECT_EQ(number(*tree, "ULV03.Num.0.0")->getValue64(), 1);

    show(4, [&](ui::Dialog& d) {
        EXPECT_EQ(d.isButtonChecked(BParaSecurity::kPasswordsId), 0);
        click(d, BParaSecurity::kBackId);
    });
    EXPECT_EQ(run().getStep(), 1);
    EXPECT_FALSE(run().isConfirmed());

    show(4, [&](ui::Dialog& d) { click(d, ui::IDCANCEL); });
    EXPECT_EQ(run().getStep(), 0);
    EXPECT_FALSE(run().isConfirmed());
    EXPECT_TRUE(run().isDisconnectRequested());
}

TEST_F(SecurityStepsTest, TheResultShowsWhatTheMeterRefusedAndFinishEndsTheRun)
{
    device->findPart("ULV03.Password.0")->setFlagsDeep(MorivaPartFlags::L_STATE_FAILED, false);
    show(17, [&](ui::Dialog& d) {
        for (int row : {0, 1}) {
            EXPECT_FALSE(d.getItem(BParaSecurity::kEditIds[row])->isEnabled());
            EXPECT_FALSE(d.getItem(BParaSecurity::kCheckIds[row])->isEnabled());
        }
        EXPECT_FALSE(d.getItem(BParaSecurity::kWarningIds[0])->isVisible());
        EXPECT_TRUE(d.getItem(BParaSecurity::kWarningIds[1])->isVisible());
        EXPECT_EQ(d.getItemText(BParaSecurity::kWarningIds[1]), "unable to write!");
        EXPECT_FALSE(d.getItem(BParaSecurity::kPasswordsId)->isEnabled());
        click(d, ui::IDOK);
    });
    EXPECT_EQ(run().getStep(), 0);
    EXPECT_FALSE(run().isConfirmed());
    EXPECT_TRUE(run().isDisconnectRequested());
}

TEST_F(SecurityStepsTest, TheUnitsPasswordsArePaddedToTheirOwnLengths)
{
    show(12, [&](ui::Dialog& d) {
        EXPECT_FALSE(d.getItem(BParaCuSecurityDlg::kEditIds[2])->isVisible()) << "no Password A without algorithm";
        ui::Edit& first = edit(d, BParaCuSecurityDlg::kEditIds[0]);
        ui::test::type(first, "9f");
        EXPECT_EQ(first.getText(), "9");
        leave(d, BParaCuSecurityDlg::kEditIds[0], "90000000");
        EXPECT_EQ(first.getText(), "90000000");
        ui::Edit& second = edit(d, BParaCuSecurityDlg::kEditIds[1]);
        ui::test::type(second, "C");
        leave(d, BParaCuSecurityDlg::kEditIds[1], "C000000");
        EXPECT_EQ(second.getText(), "C000000");
        click(d, BParaCuSecurityDlg::kCheckIds[0]);
        click(d, ui::IDOK);
    });
    EXPECT_EQ(run().getStep(), 18);
    EXPECT_TRUE(run().isConfirmed());
    EXPECT_EQ(password(*tree, "ULV17.Password.0"), "90000000");
    EXPECT_EQ(password(*tree, "ULV18.Password.0"), "C000000");
    EXPECT_EQ(number(*tree, "ULV17.Num.0.0")->getValue64(), 1);
    EXPECT_EQ(number(*tree, "ULV18.Num.0.0")->getValue64(), 0);

    // A coded Password A of a unit from D71 on has seven characters.
    text(*device, "CFG02.SoftwareVersion.0")->setValue("D72");
    device->refreshHelper();
    number(*device, "ULV19.PasswordAlgorithm.0")->setValue64(2);
    show(12, [&](ui::Dialog& d) {
        ASSERT_TRUE(d.getItem(BParaCuSecurityDlg::kEditIds[2])->isVisible());
        EXPECT_EQ(d.getItemAs<ui::ComboBox>(BParaCuSecurityDlg::kAlgorithmListId)->getCurSel(), 2);
        ui::test::type(edit(d, BParaCuSecurityDlg::kEditIds[2]), "A");
        leave(d, BParaCuSecurityDlg::kEditIds[2], "A000000");
        click(d, ui::IDOK);
    });
    EXPECT_EQ(password(*tree, "ULV19.Password.0"), "A000000");

    show(12, [&](ui::Dialog& d) { click(d, BParaCuSecurityDlg::kBackId); });
    EXPECT_EQ(run().getStep(), 10);
    EXPECT_FALSE(run().isConfirmed());

    show(18, [&](ui::Dialog& d) {
        EXPECT_FALSE(d.getItem(BParaCuSecurityDlg::kEditIds[0])->isEnabled());
        click(d, ui::IDOK);
    });
    EXPECT_EQ(run().getStep(), 0);
    EXPECT_TRUE(run().isDisconnectRequested());
}

} // namespace
