// The input box in its two forms and the view-mask question, used as a
// user would: typing, picking and pressing the buttons.
#include <gtest/gtest.h>

#include "ui/Controls.h"
#include "ui/testing/UiTest.h"
#include "views/dialogs/InputBox.h"
#include "views/dialogs/WindowTitle.h"

namespace {

class InputBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The history is static and outlives a dialog, so it is cleared before the test as well as
        // after it. Otherwise the expected empty entries would depend on which test ran earlier.
        InputDlg::clearHistoryForTesting();
        setApplicationTitle("Quorla");
    }
    void TearDown() override
    {
        InputDlg::clearHistoryForTesting();
        setApplicationTitle("");
    }

    // Types the answer into the history box and presses OK.
    static int answer(const char* text)
    {
        CString value;
        // The script must be in place before show is called, because show returns only when the
        // dialog has closed and so nothing after it could press a button.
        ui::test::ModalScript script([text](ui::Dialog& d) {
            ui::Window* box = d.getItem(InputDlg::kHistoryId);
            // A failed ASSERT inside the lambda leaves only the lambda, not the calling test.
            ASSERT_TRUE(box->isVisible());
            EXPECT_FALSE(d.getItem(InputDlg::kEditId)->isVisible());
            ui::test::type(*box, text);
            ui::test::click(*d.getItem(ui::IDOK));
        });
        // Only the pressed button's id is returned. The typed text is dropped with the local
        // value, so callers check it through InputDlg::history().
        return InputBox::show("Enter a name", value, CString(), CString(), 0, false, nullptr);
    }
};

TEST_F(InputBoxTest, TheHistoryOffersTheLastFiveAnswersNewestFirst)
{
    std::vector<std::string> shown;
    CString value;
    {
        ui::test::ModalScript script([&](ui::Dialog& d) {
            auto* box = d.getItemAs<ui::ComboBox>(InputDlg::kHistoryId);
            ASSERT_NE(box, nullptr);
            // Five rows are there before anything was answered: the history has a fixed length and
            // its unused places hold empty strings.
            EXPECT_EQ(box->getCount(), 5);
            EXPECT_EQ(d.getItemText(InputDlg::kPromptId), "Enter a name");
            EXPECT_EQ(d.getText(), "Quorla - Input Box");
            ui::test::click(*d.getItem(ui::IDCANCEL));
        });
        EXPECT_EQ(InputBox::show("Enter a name", value, CString(), CString(), 0, false, nullptr), ui::IDCANCEL);
    }
    EXPECT_EQ(answer("a"), ui::IDOK);
    EXPECT_EQ(answer("b"), ui::IDOK);
    // The reference is taken once and read again after later answers, so history() has to refer to
    // the live list and not to a snapshot.
    const auto& history = InputDlg::history();
    EXPECT_EQ(history[0], "b");
    EXPECT_EQ(history[1], "a");
    EXPECT_EQ(history[2], "");
    // With a and b this makes six answers for five places. The oldest, a, drops out and b ends at
    // index 4.
    for (const char* text : {"c", "d", "e", "f"})
        answer(text);
    EXPECT_EQ(history[0], "f");
    EXPECT_EQ(history[4], "b");
    {
        ui::test::ModalScript script([&](ui::Dialog& d) {
            auto* box = d.getItemAs<ui::ComboBox>(InputDlg::kHistoryId);
            for (int i = 0; i < box->getCount(); ++i)
                shown.push_back(box->getLBText(i));
            ui::test::click(*d.getItem(ui::IDCANCEL));
        });
        // The rows are read from the box and not from history(), which shows that a newly opened
        // dialog is filled in the same order.
        InputBox::show("Enter a name", value, CString(), CString(), 0, false, nullptr);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"f", "e", "d", "c", "b"}));
}

TEST_F(InputBoxTest, EditModeShowsTheValueAndCancelKeepsTheCallers)
{
    CString value = "Profile 1";
    {
        ui::test::ModalScript script([](ui::Dialog& d) {
            EXPECT_FALSE(d.getItem(InputDlg::kHistoryId)->isVisible());
            ui::Window* edit = d.getItem(InputDlg::kEditId);
            ASSERT_TRUE(edit->isVisible());
            EXPECT_EQ(edit->getText(), "Profile 1");
            // The edit field takes over the rectangle of the hidden history box, so both forms
            // share one layout.
            EXPECT_EQ(edit->getRect(), d.getItem(InputDlg::kHistoryId)->getRect());
            EXPECT_EQ(d.getText(), "Quorla - New Profile");
            EXPECT_EQ(d.getItemText(ui::IDOK), "Create");
            // The field really changes before Cancel. Without this typing, the check that the
            // caller's value survived would prove nothing.
            ui::test::type(*edit, " changed");
            ui::test::click(*d.getItem(ui::IDCANCEL));
        });
        EXPECT_EQ(InputBox::show("Name", value, "New Profile", "Create", 0, true, nullptr), ui::IDCANCEL);
    }
    EXPECT_EQ(value, "Profile 1");
    {
        ui::test::ModalScript script([](ui::Dialog& d) {
            ui::Window* edit = d.getItem(InputDlg::kEditId);
            edit->setFocus();
            // The caret is moved behind the existing text first, so the typed 0 is appended and
            // Profile 1 becomes Profile 10.
            ui::test::key(*edit, ui::VK_END);
            ui::test::type(*edit, "0");
            ui::test::click(*d.getItem(ui::IDOK));
        });
        EXPECT_EQ(InputBox::show("Name", value, CString(), CString(), 0, true, nullptr), ui::IDOK);
    }
    EXPECT_EQ(value, "Profile 10");
    EXPECT_EQ(InputDlg::history()[0], ""); // the edit form keeps no history
}

TEST_F(InputBoxTest, TheMaskQuestionAnswersItsButtons)
{
    struct Case {
        bool remove;
        int button;
        int result;
    };
    // Remove is only another label on the reload button: the case with remove set presses the same
    // id and expects the same Reload result.
    const Case cases[] = {
        {false, SaveReloadCancel::kSaveId, SaveReloadCancel::Save},
        {false, SaveReloadCancel::kReloadId, SaveReloadCancel::Reload},
        {true, SaveReloadCancel::kReloadId, SaveReloadCancel::Reload},
        {false, ui::IDCANCEL, SaveReloadCancel::Cancel},
    };
    for (const Case& c : cases) {
        // Each case builds its own dialog, so neither a label nor a result can carry over from the
        // case before.
        SaveReloadCancel dialog(nullptr);
        dialog.setMessage("Device mask");
        dialog.setRemove(c.remove);
        ui::test::ModalScript script([&](ui::Dialog& d) {
            EXPECT_EQ(d.getText(), "View Mask modified");
            EXPECT_EQ(d.getItemText(SaveReloadCancel::kMessageId), "Device mask");
            EXPECT_EQ(d.getItemText(SaveReloadCancel::kReloadId), c.remove ? "Remove" : "Reload");
            ui::test::click(*d.getItem(c.button));
        });
        EXPECT_EQ(dialog.doModal(), c.result);
    }
}

} // namespace
