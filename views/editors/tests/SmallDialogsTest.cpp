/*
 * Runs three small modal dialogs under a script that clicks and reads their controls while doModal
 * is waiting, then checks the answer and what the dialog left behind. The description and reload
 * dialogs need no parent, while the nominal-current dialog reads and writes controls of a view, so
 * the fixture builds a model and a view with an I1 edit, I2 and Imax lists and a ratio text. A
 * script has to be in place before doModal is called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "ui/testing/UiTest.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "views/controls/StatusComboBox.h"
#include "views/editors/EditDescription.h"
#include "views/editors/NominalCurrentDlg.h"
#include "views/editors/WarnReloadDlg.h"
#include "views/framework/Res2ndGenView.h"
#include "views/tests/CatalogueFixture.h"

using namespace ui;

namespace {

// Links the template registered in SetUp with the model's dialog id.
constexpr int kPrimaryTemplate = 7021;

class PrimaryModel : public Res2ndGenModel {
public:
    explicit PrimaryModel(const ModelInfo& info) : Res2ndGenModel(info, "TITLE=Primary values", false)
    {
        setDialogId(kPrimaryTemplate);
        // The model is handed the address of its own member, which is initialized before this body
        // runs. The view gets it back as getGroupSpec(0).
        addGroupSpec(&imax);
        releaseNotifications();
    }
    CString getValueString() const override { return CString(); }
    void setValueString(const CString&) override {}
    // Three values, then three groups parted by "~" that list positions among them. Groups 0 and 2
    // offer all three, group 1 only position 0, which is why choosing 2 A leaves 120 % alone.
    GroupSpec imax{"1~2~3", "0|1|2~0~0|1|2"};
};

// The primary-values controls the dialog sets: I1, I2, Imax and the ratio.
class PrimaryView : public Res2ndGenView {
public:
    PrimaryView(Res2ndGenModel* m, Window* parent) : Res2ndGenView(m, parent, false)
    {
        // The lists attach to controls that the content dialog made from the template, so their
        // ids must be in the template.
        i2.subclass(*getContentDialog(), NominalCurrentDlg::kViewI2Id);
        i2.setItemTexts("1|2|5", '|');
        // Texts and values pair up by position, so selecting value "5" picks the third text.
        i2.setItemValues("1~2~5");
        i2.selectGroup(-1);
        i2.selectValue("5");
        imax.subclass(*getContentDialog(), NominalCurrentDlg::kViewImaxId);
        imax.setItemTexts("120|150|200", '|');
        imax.setGroupSpec(m->getGroupSpec(0));
        // Group 2 offers all three percentages, and value "1" is the first of them, 120.
        imax.selectGroup(2);
        imax.selectValue("1");
    }
    CString getValueString() const override { return CString(); }
    void refreshFromModel(const CString&) override {}
    std::string shown(int id) const { return test::shownText(*getContentDialog()->getItem(id)); }

    GroupComboBox i2{true, false};
    GroupComboBox imax{true, false};
};

class SmallDialogsTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        DialogTemplate t;
        t.id = kPrimaryTemplate;
        t.cx = 200;
        t.cy = 80;
        t.style = WS_CHILD;
        const Style visible = WS_CHILD | WS_VISIBLE;
        // I1 starts at 100, the primary current that the ratio check divides.
        t.items = {
            {ItemKind::Edit, NominalCurrentDlg::kViewI1Id, "100", 7, 7, 40, 12, visible | WS_BORDER},
            {ItemKind::ComboBox, NominalCurrentDlg::kViewI2Id, "", 7, 24, 40, 60, visible | CBS_DROPDOWNLIST},
            {ItemKind::ComboBox, NominalCurrentDlg::kViewImaxId, "", 7, 41, 40, 60, visible | CBS_DROPDOWNLIST},
            {ItemKind::Static, NominalCurrentDlg::kViewRatioId, "10", 60, 7, 60, 10, visible},
        };
        registerDialogTemplate(t);
        ModelInfo info(dd.get());
        ASSERT_TRUE(info.setReferences("CFG01.SoftwareVersion.0", false, false));
        model = std::make_unique<PrimaryModel>(info);
        view = std::make_unique<PrimaryView>(model.get(), &host({}, 400, 200));
        view->moveTo(10, 10);
        view->update(nullptr, nullptr);
        test::pump();
    }
    void TearDown() override
    {
        // The view holds a plain pointer to the model and is therefore destroyed before it.
        view.reset();
        model.reset();
        CatalogueFixture::TearDown();
    }
    // Runs the dialog, clicking the radio of index (0 1 A, 1 2 A, 2 5 A)
    // and then the button.
    int choose(bool equal, int index, int button, std::string* imaxShown = nullptr)
    {
        // The dialog gets the view itself, since its results land in the view's controls.
        NominalCurrentDlg dlg(view.get(), equal);
        test::ModalScript script([&](Dialog& d) {
            // Holds at each call only while the view's I2 is still 5 A, so a call that sets
            // another current must not come before one that expects this.
            EXPECT_EQ(d.getItemAs<Button>(NominalCurrentDlg::kFirstRadioId + 2)->getCheck(), BST_CHECKED)
                << "the view's I2 is 5 A";
            // The radio ids are consecutive, so index picks one by offset.
            test::click(*d.getItem(NominalCurrentDlg::kFirstRadioId + index), {4, 4});
            // Read after the radio click and before the closing click, while the dialog and its
            // list still exist.
            if (imaxShown)
                *imaxShown = test::shownText(*d.getItem(NominalCurrentDlg::kImaxId));
            // A single percentage left is shown, not offered.
            EXPECT_EQ(d.getItem(NominalCurrentDlg::kImaxId)->isEnabled(), index != 1);
            test::click(*d.getItem(button));
        });
        const int result = dlg.doModal();
        // The choice can still be read after the dialog has closed, with Cancel as well as with
        // OK.
        EXPECT_EQ(dlg.getChosenCurrent(), index);
        return result;
    }

    std::unique_ptr<PrimaryModel> model;
    std::unique_ptr<PrimaryView> view;
};

// A longer name typed is refused beside the field at OK, with the dialog
// left open, in place of being cut to eight characters.
TEST_F(SmallDialogsTest, DescriptionTakesAtMostEightCharacters)
{
    struct Case {
        const char* typed;
        // The button that finally closes the dialog, after any refusal has been dealt with.
        int button;
        const char* result;
        const char* refusal; // at a first OK, before "Tariff" is typed
    } cases[] = {
        {"ABCDEFGHIJ", IDOK, "Tariff",
         "\"ABCDEFGHIJ\" is not taken: it has 10 characters, and this value holds at most 8."},
        {"Tariff", IDOK, "Tariff", nullptr},
        {"Tariff", IDCANCEL, "old", nullptr},
    };
    for (const Case& c : cases) {
        EditDescription dlg(nullptr);
        dlg.description = "old";
        test::ModalScript script([&](Dialog& d) {
            Window& edit = *d.getItem(EditDescription::kEditId);
            EXPECT_EQ(test::shownText(edit), "old");
            // The control characters clear the field first, with one backspace for each letter of
            // "old". A longer starting text would need more of them.
            act(edit, std::string("\x04\b\b\b") + c.typed);
            EXPECT_EQ(test::shownText(edit), c.typed);
            if (c.refusal) {
                test::click(*d.getItem(IDOK));
                ASSERT_TRUE(d.isVisible()) << "the dialog stays";
                EXPECT_EQ(test::shownText(*d.getItem(EditDescription::kNoteId)), c.refusal);
                // The refused text is still in the field, so it is selected as a whole and typing
                // replaces it.
                test::key(edit, 'A', MOD_CONTROL);
                test::type(edit, "Tariff");
                EXPECT_FALSE(d.getItem(EditDescription::kNoteId)->isVisible()) << "typing again takes it away";
            }
            test::click(*d.getItem(c.button));
        });
        EXPECT_EQ(dlg.doModal(), c.button);
        // OK stores what was typed last, while Cancel leaves "old" although the field showed
        // "Tariff".
        EXPECT_EQ(dlg.description, c.result) << c.typed;
    }
}

TEST_F(SmallDialogsTest, NominalCurrentSetsTheViewsControls)
{
    std::string imax;
    EXPECT_EQ(choose(false, 2, IDOK), IDOK);
    // 100 / 5 is 20, shown with four decimals.
    EXPECT_EQ(view->shown(NominalCurrentDlg::kViewRatioId), "20.0000") << "I1 100 over 5 A";
    EXPECT_EQ(view->shown(NominalCurrentDlg::kViewI1Id), "100");
    EXPECT_FALSE(view->imax.isEnabled());

    // With equal set, the chosen 2 A is also written to I1. It stands there after Cancel too, so
    // the view shows 2 in place of 100.
    EXPECT_EQ(choose(true, 1, IDCANCEL, &imax), IDCANCEL);
    EXPECT_EQ(view->shown(NominalCurrentDlg::kViewI1Id), "2") << "primary equals secondary";
    EXPECT_EQ(imax, "120 %") << "2 A allows 120 % only";
    // Value "1" pairs with 120, the one percentage that group 1 offers.
    EXPECT_EQ(view->imax.getValue(), "1");
}

TEST_F(SmallDialogsTest, ReloadWarningAnswersOkOrCancel)
{
    // A new dialog and script for each button, as each script closes its dialog.
    for (int button : {IDOK, IDCANCEL}) {
        WarnReloadDlg dlg(nullptr);
        test::ModalScript script([button](Dialog& d) { test::click(*d.getItem(button)); });
        EXPECT_EQ(dlg.doModal(), button);
    }
}

} // namespace
