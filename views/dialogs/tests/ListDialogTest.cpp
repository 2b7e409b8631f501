/*
 * Drives the checked list dialog through scripted clicks and compares what it shows, what it
 * returns and what it leaves in the registry. A test first writes or omits stored values, then
 * adds items, and only then runs the modal dialog, whose script acts while it is open. Key,
 * default box and forced flag together decide whether the checks are stored, as a string with one
 * digit for a row. Captions come from a small text table that the fixture loads before each test.
 */
#include <gtest/gtest.h>

#include "base/StringList.h"
#include "ui/testing/UiTest.h"
#include "views/dialogs/ListDialog.h"
#include "views/tests/RegistryFixture.h"

namespace {

class ListDialogTest : public RegistryFixture {
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        // The table has one entry a line, an id and a quoted text. A failed ASSERT in SetUp keeps
        // the test body from running, so no caption is compared against a table that did not load.
        ASSERT_TRUE(m_texts.parse("5500 \"Select Objects from AssociationView\"\n"
                                  "5501 \"COSEM Interface Objects\"\n"
                                  "5502 \"Result\"\n"));
    }
    static ui::ListBox& listOf(ui::Dialog& d) { return *d.getItemAs<ui::ListBox>(CListDialog::kListId); }
    static void clickRow(ui::Dialog& d, int row)
    {
        ui::ListBox& l = listOf(d);
        // The click goes to the middle of the row's rectangle, taking the path of a real mouse
        // click instead of setting the check directly.
        ui::test::click(l, l.getItemRect(row).center());
    }
};

TEST_F(ListDialogTest, ChecksComeFromTheStoreAndGoBackToIt)
{
    write("Objects", "AsDefault", 1);
    // The digits belong to the rows in list order: 0 leaves Clock unchecked and 1 checks
    // 0.0.40.0.0.255. The third row has no digit.
    write("Objects", "Selection", "01");
    StringList source;
    source.add("0.0.40.0.0.255");
    source.add("0.0.42.0.0.255");
    CListDialog dialog(5500, 5501, &source, "Objects", nullptr, false);
    // This item is added after the constructor received the source list, yet it takes row 0 and so
    // the first stored digit.
    dialog.addItem("Clock");
    std::vector<std::string> texts;
    std::vector<bool> checks;
    ui::test::ModalScript script([&](ui::Dialog& d) {
        ui::ListBox& l = listOf(d);
        // Texts and checks are copied before the first click, so they record the state restored
        // from the store and not the result of the clicks below.
        for (int i = 0; i < l.getCount(); ++i) {
            texts.push_back(l.getText(i));
            checks.push_back(l.getCheck(i));
        }
        EXPECT_EQ(d.getText(), "Quorla - Select Objects from AssociationView");
        EXPECT_EQ(d.getItemText(CListDialog::kHeaderId), "COSEM Interface Objects");
        EXPECT_TRUE(d.getItem(CListDialog::kSaveAsDefaultId)->isVisible());
        EXPECT_EQ(d.isButtonChecked(CListDialog::kSaveAsDefaultId), ui::BST_CHECKED);
        // A click on a row toggles its check; the buttons set them all.
        clickRow(d, 2);
        EXPECT_TRUE(l.getCheck(2));
        clickRow(d, 2);
        EXPECT_FALSE(l.getCheck(2));
        ui::test::click(*d.getItem(CListDialog::kSelectAllId));
        EXPECT_TRUE(l.getCheck(0) && l.getCheck(1) && l.getCheck(2));
        ui::test::click(*d.getItem(CListDialog::kUnselectAllId));
        EXPECT_FALSE(l.getCheck(0) || l.getCheck(1) || l.getCheck(2));
        // All rows are unchecked at this point, so clicking rows 0 and 2 gives a count of 2 and
        // the stored string 101.
        clickRow(d, 0);
        clickRow(d, 2);
        ui::test::click(*d.getItem(ui::IDOK));
    });
    EXPECT_EQ(dialog.doModal(), ui::IDOK);
    // The expectations inside the script count only if it ran. This check keeps a dialog that
    // never opened from passing unnoticed.
    EXPECT_EQ(script.runs(), 1);
    // The added items first, then the source texts; the stored string is
    // shorter than the list, so the last item starts unchecked.
    EXPECT_EQ(texts, (std::vector<std::string>{"Clock", "0.0.40.0.0.255", "0.0.42.0.0.255"}));
    EXPECT_EQ(checks, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(dialog.getCheckedCount(), 2);
    EXPECT_EQ(dialog.getSelection(), (std::vector<CString>{"Clock", "0.0.42.0.0.255"}));
    EXPECT_EQ(readNumber("Objects", "AsDefault"), 1u);
    EXPECT_EQ(readString("Objects", "Selection"), "101");
}

TEST_F(ListDialogTest, WithoutAKeyTheDefaultBoxGoesAndNothingIsStored)
{
    // The first argument is the registry key. Left empty, it gives the dialog no place to store a
    // selection, and the box offering to save one is hidden.
    CListDialog dialog("", nullptr, false);
    dialog.addItem("Layer A");
    dialog.addItem("Layer B");
    dialog.setCaptionId(5502);
    ui::test::ModalScript script([&](ui::Dialog& d) {
        EXPECT_EQ(d.getText(), "Quorla - Result");
        EXPECT_FALSE(d.getItem(CListDialog::kSaveAsDefaultId)->isVisible());
        // The list grows into the space of the hidden box and ends 15 above the lower edge of the
        // client area.
        EXPECT_EQ(listOf(d).getRect().bottom, d.getClientRect().bottom - 15);
        // A new caption id reaches the open dialog.
        static_cast<CListDialog&>(d).setCaptionId(5500);
        EXPECT_EQ(d.getText(), "Quorla - Select Objects from AssociationView");
        clickRow(d, 1);
        ui::test::click(*d.getItem(ui::IDOK));
    });
    EXPECT_EQ(dialog.doModal(), ui::IDOK);
    EXPECT_EQ(dialog.getSelection(), (std::vector<CString>{"Layer B"}));
    // The accepted choice is available from getSelection alone; both reads confirm that the store
    // holds nothing of it.
    EXPECT_EQ(readNumber("Objects", "AsDefault"), 0xDEADu);
    EXPECT_EQ(readString("", "Selection"), "<none>");
}

TEST_F(ListDialogTest, ForcedDefaultStoresTheSelectionAndCancelStoresNothing)
{
    // With the last argument true the selection is stored on OK without asking, so the default box
    // is hidden although a key is given.
    CListDialog forced("Layers", nullptr, true);
    forced.addItem("A");
    forced.addItem("B");
    {
        ui::test::ModalScript script([&](ui::Dialog& d) {
            EXPECT_FALSE(d.getItem(CListDialog::kSaveAsDefaultId)->isVisible());
            clickRow(d, 0);
            ui::test::click(*d.getItem(ui::IDOK));
        });
        EXPECT_EQ(forced.doModal(), ui::IDOK);
    }
    // Row 0 is checked and row 1 is not, which gives 10.
    EXPECT_EQ(readString("Layers", "Selection"), "10");

    CListDialog cancelled("Other", nullptr, false);
    cancelled.addItem("A");
    ui::test::ModalScript script([&](ui::Dialog& d) {
        clickRow(d, 0);
        ui::test::click(*d.getItem(ui::IDCANCEL));
    });
    EXPECT_EQ(cancelled.doModal(), ui::IDCANCEL);
    // The count is -1 after Cancel, although one row was checked when the dialog closed.
    EXPECT_EQ(cancelled.getCheckedCount(), -1);
    EXPECT_EQ(readNumber("Other", "AsDefault"), 0xDEADu);
}

} // namespace
