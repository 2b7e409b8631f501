// The security steps of the meter and of its communication unit as a user
// works them: what the password edits take and refuse, what Finish writes to
// the tree and where it leads, and the read-only result with the refused
// passwords.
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

TEST(PasswordField, PadsWithZerosToTheLimitAndNeverCuts)
{
    struct Completion {
        const char* text;
        int limit;
        int minimum;
        const char* completed;
    } completions[] = {
        {"1A", 7, -1, "1A00000"},       {"123456789", 8, -1, "123456789"}, {"1234567", 8, 7, "1234567"},
        {"123", 8, 7, "12300000"},      {"12345678", 8, -1, "12345678"},   {"", 8, -1, "00000000"},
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
    // The password's characters, of an octet string or a visible string.
    CString password(DeviceDescription& d, const char* path)
    {
        if (auto* visible = dynamic_cast<MorivaVisibleString*>(d.findPart(path)))
            return visible->getValue();
        auto* bytes = dynamic_cast<MorivaOctetString*>(d.findPart(path));
        EXPECT_NE(bytes, nullptr) << path;
        CString text;
        if (bytes != nullptr)
            for (BYTE b : bytes->getValue())
                text += static_cast<char>(b);
        return text;
    }
    void setPassword(DeviceDescription& d, const char* path, const CString& text)
    {
        if (auto* visible = dynamic_cast<MorivaVisibleString*>(d.findPart(path))) {
            visible->setValue(text);
            return;
        }
        auto* bytes = dynamic_cast<MorivaOctetString*>(d.findPart(path));
        ASSERT_NE(bytes, nullptr) << path;
        bytes->setValue(ByteArray(text.str().begin(), text.str().end()));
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
        first.setFocus();
        ui::test::type(first, "1a2B");
        EXPECT_EQ(first.getText(), "1A2B") << "a small hex letter is the digit it is";
        ui::test::type(first, "3456");
        EXPECT_EQ(first.getText(), "1A2B3456");
        const std::string shown = ui::test::shownText(first);
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(shown.find_first_of("12AB"), std::string::npos) << shown;

        ui::Edit& second = edit(d, BParaSecurity::kEditIds[1]);
        ui::test::setClipboardText("1a");
        second.setFocus();
        ui::test::key(second, 'V', ui::MOD_CONTROL);
        EXPECT_EQ(second.getText(), "1A");
        leave(d, BParaSecurity::kEditIds[1], "1A00000");
        EXPECT_EQ(second.getText(), "1A00000");

        click(d, BParaSecurity::kCheckIds[0]);
        click(d, BParaSecurity::kCheckIds[1]);
        click(d, ui::IDOK);
    });
    EXPECT_EQ(run().getStep(), 17);
    EXPECT_TRUE(run().isConfirmed());
    EXPECT_EQ(password(*tree, "ULV02.Password.0"), "1A2B3456");
    EXPECT_EQ(password(*tree, "ULV03.Password.0"), "1A00000");
    EXPECT_EQ(number(*tree, "ULV02.Num.0.0")->getValue64(), 0);
    EXPECT_EQ(number(*tree, "ULV03.Num.0.0")->getValue64(), 1);
}

// A password pasted, typed or stored that its row does not take, longer
// than its digits or with a character that is no hex digit, is held whole
// and refused beside its field as the user leaves it, with the row's count
// and never the password; Finish and Back are refused with the same words,
// the field keeps it in the focus, and the tree keeps what it had.
TEST_F(SecurityStepsTest, APasswordItsRowDoesNotTakeIsHeldWholeAndRefusedBesideItNeverCut)
{
    struct Field {
        const char* name;
        int step;
        int edit;
        const char* path;
        const char* before; // in the tree
        const char* entered; // null: left as shown
        bool typed;          // typed key by key in place of pasted
        const char* refusal;
    };
    const char* onlyHex8 =
        "Only hex digits, 0 to 9 and A to F, are taken here: the maker's meters take this password as 8 of them.";
    const char* onlyHex7 =
        "Only hex digits, 0 to 9 and A to F, are taken here: the maker's meters take this password as 7 of them.";
    using S = BParaSecurity;
    using U = BParaCuSecurityDlg;
    const Field fields[] = {
        {"one digit too many", 4, S::kEditIds[0], "ULV02.Password.0", "11223344", "123456789", false,
         "\"********\" is not taken: it has 9 characters, and this value holds at most 8."},
        {"typed beyond the seven of password 2", 4, S::kEditIds[1], "ULV03.Password.0", "2233445", "12345678", true,
         "\"********\" is not taken: it has 8 characters, and this value holds at most 7."},
        {"a letter no hex digit", 4, S::kEditIds[2], "ULV06.Password.0", "33445566", "12G45678", false, onlyHex8},
        {"a blank typed", 4, S::kEditIds[5], "ULV13.Password.0", "4455667", "12 4", true, onlyHex7},
        {"beyond the code page", 4, S::kEditIds[4], "ULV08.Password.0", "55667788", "1234\xE2\x82\xAC", false,
         onlyHex8},
        {"stored too long", 4, S::kEditIds[0], "ULV02.Password.0", "123456789", nullptr, false,
         "\"********\" is not taken: it has 9 characters, and this value holds at most 8."},
        {"the unit's one digit too many", 12, U::kEditIds[0], "ULV17.Password.0", "66778899", "123456789", false,
         "\"********\" is not taken: it has 9 characters, and this value holds at most 8."},
        {"the unit's letter typed", 12, U::kEditIds[1], "ULV18.Password.0", "7788990", "12345G7", true, onlyHex7},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        setPassword(*tree, f.path, f.before);
        const int noteId = f.step == 4 ? S::kNoteId : U::kNoteId;
        const int backId = f.step == 4 ? S::kBackId : U::kBackId;
        const std::string expected = f.entered ? f.entered : f.before;
        std::string held;
        std::string told;
        bool beside = false;
        bool toldAtFinish = false;
        bool toldAtBack = false;
        bool kept = false;
        CString storedMeanwhile;
        int stepMeanwhile = -1;
        show(f.step, [&](ui::Dialog& d) {
            ui::Edit& field = edit(d, f.edit);
            ui::test::click(field);
            if (f.entered) {
                ui::test::key(field, 'A', ui::MOD_CONTROL);
                if (f.typed) {
                    ui::test::type(field, f.entered);
                } else {
                    ui::test::setClipboardText(f.entered);
                    ui::test::key(field, 'V', ui::MOD_CONTROL);
                }
            }
            held = field.getText();
            ui::test::key(field, ui::VK_TAB);
            ui::test::pump();
            ui::Window* note = d.getItem(noteId);
            if (note && note->isVisible()) {
                told = ui::test::shownText(*note);
                beside = note->getRect().top >= field.getRect().bottom;
            }
            const auto toldAgain = [&] {
                return d.isVisible() && note && note->isVisible() && ui::test::shownText(*note) == told &&
                       field.getText() == expected && field.hasFocus();
            };
            click(d, ui::IDOK);
            toldAtFinish = toldAgain();
            click(d, backId);
            toldAtBack = toldAgain();
            kept = field.getText() == expected;
            storedMeanwhile = password(*tree, f.path);
            stepMeanwhile = run().getStep();
            click(d, ui::IDCANCEL);
        });
        EXPECT_EQ(held, expected) << "held whole";
        EXPECT_EQ(told, f.refusal);
        EXPECT_TRUE(beside);
        EXPECT_EQ(told.find(expected), std::string::npos);
        EXPECT_TRUE(toldAtFinish) << "Finish is refused with the same words";
        EXPECT_TRUE(toldAtBack) << "Back is refused with the same words";
        EXPECT_TRUE(kept);
        EXPECT_EQ(storedMeanwhile, f.before);
        EXPECT_EQ(stepMeanwhile, f.step) << "the step went nowhere";
        EXPECT_EQ(password(*tree, f.path), f.before);
    }

    // Mended, the note goes as the field changes, and Finish goes on.
    setPassword(*tree, "ULV02.Password.0", "11223344");
    setPassword(*tree, "ULV03.Password.0", "2233445");
    show(4, [&](ui::Dialog& d) {
        ui::Edit& field = edit(d, S::kEditIds[1]);
        ui::test::click(field);
        ui::test::key(field, 'A', ui::MOD_CONTROL);
        ui::test::type(field, "abcdef12");
        leave(d, S::kEditIds[1], "ABCDEF12");
        ASSERT_TRUE(d.getItem(S::kNoteId)->isVisible());
        ui::test::click(field);
        ui::test::key(field, ui::VK_END);
        ui::test::key(field, ui::VK_BACK);
        EXPECT_EQ(field.getText(), "ABCDEF1");
        EXPECT_FALSE(d.getItem(S::kNoteId)->isVisible());
        click(d, ui::IDOK);
    });
    EXPECT_EQ(run().getStep(), 17);
    EXPECT_EQ(password(*tree, "ULV03.Password.0"), "ABCDEF1");
}

// Password A takes the count of its algorithm: the eight digits of a static
// one are refused beside it when the coded one is chosen, never cut to
// seven, until "No Password" empties it.
TEST_F(SecurityStepsTest, PasswordAOfTheCodedAlgorithmRefusesTheEightDigitsOfTheStaticOne)
{
    for (auto* d : {tree.get(), device.get()})
        identify(*d, "P3M40CPTSCMDO0300000000000000H", "B21");
    show(4, [&](ui::Dialog& d) {
        ui::Window& algorithm = *d.getItem(BParaSecurity::kAlgorithmId);
        ASSERT_TRUE(algorithm.isVisible());
        ui::Edit& a = edit(d, BParaSecurity::kEditIds[BParaSecurity::kRowA]);
        algorithm.setFocus();
        ui::test::key(algorithm, ui::VK_HOME);
        ui::test::key(algorithm, ui::VK_DOWN);
        ASSERT_TRUE(a.isEnabled()) << "a static password";
        EXPECT_EQ(a.getText(), "00000000");
        a.setFocus();
        ui::test::key(a, 'A', ui::MOD_CONTROL);
        ui::test::type(a, "12345678");
        algorithm.setFocus();
        ui::test::key(algorithm, ui::VK_DOWN);
        EXPECT_EQ(a.getText(), "12345678") << "held whole";
        ui::Window* note = d.getItem(BParaSecurity::kNoteId);
        ASSERT_TRUE(note && note->isVisible());
        EXPECT_EQ(ui::test::shownText(*note),
                  "\"********\" is not taken: it has 8 characters, and this value holds at most 7.");
        click(d, ui::IDOK);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(a.hasFocus());
        EXPECT_EQ(run().getStep(), 4);

        algorithm.setFocus();
        ui::test::key(algorithm, ui::VK_HOME);
        EXPECT_FALSE(a.isEnabled());
        EXPECT_EQ(a.getText(), "");
        EXPECT_FALSE(note->isVisible());
        click(d, ui::IDOK);
    });
    EXPECT_EQ(run().getStep(), 17);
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
        first.setFocus();
        ui::test::type(first, "9f");
        EXPECT_EQ(first.getText(), "9F");
        leave(d, BParaCuSecurityDlg::kEditIds[0], "9F000000");
        EXPECT_EQ(first.getText(), "9F000000");
        ui::Edit& second = edit(d, BParaCuSecurityDlg::kEditIds[1]);
        ui::test::type(second, "C");
        leave(d, BParaCuSecurityDlg::kEditIds[1], "C000000");
        EXPECT_EQ(second.getText(), "C000000");
        click(d, BParaCuSecurityDlg::kCheckIds[0]);
        click(d, ui::IDOK);
    });
    EXPECT_EQ(run().getStep(), 18);
    EXPECT_TRUE(run().isConfirmed());
    EXPECT_EQ(password(*tree, "ULV17.Password.0"), "9F000000");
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
