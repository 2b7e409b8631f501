/*
 * Exercises the form for primary voltage and current, their transformer ratios and the maximum
 * current. Its text has seven parts: U1, U2 in hundredths, the voltage ratio, I1, I2 in
 * hundredths, the current ratio and the system code, with ratios in units of 65536. pairMeter()
 * comes first in the tests that open a form, then the model and the form. They check typed
 * numbers, refreshed texts, the two ratio boxes and a cancelled dialog.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ui/Services.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/PrimaryValuesQJModel.h"
#include "views/editors/NominalCurrentDlg.h"
#include "views/forms/measurement/PrimaryValuesQJView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

// One list for all models here; PRV03 is the object whose voltage and ratio are read back directly
// in the test of the ratio boxes.
constexpr const char* kRefs = "PRV03!CFG01!IVG02!IVG04!IVG07!IVG08!IMC83!IMC11";

class PrimaryValuesQJViewTest : public FormFixture {
protected:
    void pairMeter(char configurationClass = '8')
    {
        std::string user(16, '0');
        user[0] = configurationClass;
        // The string built here lives until the end of this statement, so its c_str() stays valid
        // throughout the call.
        identity(std::string(45, '0').replace(0, 1, "H").c_str(), "H03", user.c_str());
    }
    std::unique_ptr<PrimaryValuesQJModel> model(const char* spec = "TITLE=Primary values")
    {
        return make<PrimaryValuesQJModel>(kRefs, spec);
    }
    // The result of the cast is dereferenced at once, so the id must be that of an edit field;
    // shown() takes other items as well.
    Edit& edit(PrimaryValuesQJView& v, int id) { return *dynamic_cast<Edit*>(v.getContentDialog()->getItem(id)); }
    static CString field(const CString& text, std::size_t i) { return valueText::fieldAt(valueText::split(text), i); }
    std::string shown(PrimaryValuesQJView& v, int id) { return test::shownText(*v.getContentDialog()->getItem(id)); }
};

TEST_F(PrimaryValuesQJViewTest, TheSystemCodeFollowsSecondaryAndMaximumCurrent)
{
    // The code is not a formula. With I2 = 1 the maxima 1 to 3 give 1 to 3, with I2 = 5 they give
    // 5 to 7, and I2 = 2 has a code for maximum 1 alone, 4. Other pairs, and an empty maximum,
    // give 0.
    struct Case {
        const char* i2;
        const char* imax;
        int code;
    } cases[] = {{"1", "1", 1}, {"1", "2", 2}, {"1", "3", 3}, {"2", "1", 4}, {"2", "2", 0}, {"2", "3", 0},
                 {"5", "1", 5}, {"5", "2", 6}, {"5", "3", 7}, {"3", "1", 0}, {"1", "", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PrimaryValuesQJView::systemCode(c.i2, c.imax), c.code) << c.i2 << "/" << c.imax;
}

// U1, I1 and a typed U2 beyond their ranges, or finer than the meter holds
// them, are refused beside the field as the user leaves it, never moved
// into the range: the field shows the number held, and the model keeps it.
TEST_F(PrimaryValuesQJViewTest, ANumberBeyondItsRangeIsRefusedBesideItsField)
{
    pairMeter();
    auto m = model();
    // U1 is 20000 and U2 is 10000 / 100 = 100. Both ratios differ from 1, so both boxes must come
    // up ticked, as asserted below, and U1 and I1 can be typed.
    m->setValueString("20000|10000|13107200|100|500|1310720|5");
    auto v = form<PrimaryValuesQJView>(*m);
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->isChecked(PrimaryValuesQJView::kVoltageRatioId));
    ASSERT_TRUE(v->isChecked(PrimaryValuesQJView::kCurrentRatioId));
    // The range of U2 depends on the meter, so the expected words and the typed numbers below are
    // chosen by the same flag.
    const bool primaryValues = dd->getHelper()->hasPrimaryValues();
    const std::string u2Range = primaryValues ? "from 90 to 230" : "from 380 to 420";
    // An item that is missing or hidden counts as no note, so a leftover text in a hidden label
    // does not matter.
    const auto noteOf = [&](int noteId) {
        const Window* note = v->getContentDialog()->getItem(noteId);
        return note && note->isVisible() ? test::shownText(*note) : std::string();
    };
    // The rows run in order on one form. For U1 and I1 the refused numbers come before the
    // accepted one, since they expect the starting value to be still there. The note is a
    // function, so that it is read after the typing; U1 and I1 have note items of their own, while
    // U2's note is looked up beside its field.
    struct Case {
        Window& field;
        std::function<std::string()> note;
        const char* typed;
        const char* shown; // afterwards
        std::size_t sentField;
        const char* sent;
        std::string words; // part of the note; empty: none
    } const cases[] = {
        {edit(*v, PrimaryValuesQJView::kU1Id), [&] { return noteOf(PrimaryValuesQJView::kU1NoteId); }, "1300000",
         "20000", 0, "20000", "\"1300000\" is not taken: enter a whole number from 400 to 1200000."},
        {edit(*v, PrimaryValuesQJView::kU1Id), [&] { return noteOf(PrimaryValuesQJView::kU1NoteId); }, "300", "20000",
         0, "20000", "\"300\" is not taken: enter a whole number from 400 to 1200000."},
        {edit(*v, PrimaryValuesQJView::kU1Id), [&] { return noteOf(PrimaryValuesQJView::kU1NoteId); }, "20000.5",
         "20000", 0, "20000", "\"20000.5\" is not taken"},
        {edit(*v, PrimaryValuesQJView::kU1Id), [&] { return noteOf(PrimaryValuesQJView::kU1NoteId); }, "30000",
         "30000", 0, "30000", ""},
        {edit(*v, PrimaryValuesQJView::kI1Id), [&] { return noteOf(PrimaryValuesQJView::kI1NoteId); }, "40001", "100",
         3, "100", "\"40001\" is not taken: enter a whole number from 1 to 40000."},
        {edit(*v, PrimaryValuesQJView::kI1Id), [&] { return noteOf(PrimaryValuesQJView::kI1NoteId); }, "0", "100", 3,
         "100", "\"0\" is not taken: enter a whole number from 1 to 40000."},
        {edit(*v, PrimaryValuesQJView::kI1Id), [&] { return noteOf(PrimaryValuesQJView::kI1NoteId); }, "200", "200",
         3, "200", ""},
        {v->getU2(), [&] { return noteBeside(v->getU2()); }, primaryValues ? "450" : "350", "100", 1, "10000",
         u2Range},
        {v->getU2(), [&] { return noteBeside(v->getU2()); }, primaryValues ? "100.005" : "400.005", "100", 1, "10000",
         "in steps of 0.01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The script is empty: a refusal is expected as a note beside the field, without a message
        // box.
        test::MessageBoxScript none({});
        enter(c.field, c.typed);
        EXPECT_EQ(test::shownText(c.field), c.shown);
        // sentField counts from 0: U1 is 0, U2 is 1 and I1 is 3. A shown U2 of 100 is therefore
        // sent as 10000.
        EXPECT_EQ(field(v->getValueString(), c.sentField), c.sent);
        // An accepted number must leave no note. For a refused one a part of the note is enough,
        // so that the rest of its wording may vary.
        if (c.words.empty())
            EXPECT_EQ(c.note(), "");
        else
            EXPECT_NE(c.note().find(c.words), std::string::npos) << c.note();
    }
}

TEST_F(PrimaryValuesQJViewTest, RefreshedTextsShowAndComposeBack)
{
    pairMeter();
    auto m = model();
    auto v = form<PrimaryValuesQJView>(*m);
    ASSERT_TRUE(v);
    // Without a voltage transformer U1 shows U2; I1 and I2 likewise.
    v->check(PrimaryValuesQJView::kVoltageRatioId, false);
    v->check(PrimaryValuesQJView::kCurrentRatioId, false);
    // Both ratios are 65536, that is 1, so U1 equals U2 (10000 / 100 = 100) and I1 equals I2 (100
    // / 100 = 1).
    v->refreshFromModel("100|10000|65536|1|100|65536|1");
    EXPECT_EQ(shown(*v, PrimaryValuesQJView::kU1Id), "100");
    EXPECT_EQ(v->getI2().getValue(), "1");
    EXPECT_EQ(v->getImax().getValue(), "1");
    EXPECT_TRUE(v->getU2().isValid());
    // Both boxes are ticked before the next texts, whose ratios differ from 1.
    v->check(PrimaryValuesQJView::kVoltageRatioId, true);
    v->check(PrimaryValuesQJView::kCurrentRatioId, true);
    // In the first text 20000 / 100 = 200 and 200 x 65536 = 13107200, while 100 / 5 = 20 gives
    // 1310720. The last part fits systemCode(): 5 goes with I2 = 5 and maximum 1, the 3 of the
    // second text with I2 = 1 and maximum 3.
    for (const char* t : {"20000|10000|13107200|100|500|1310720|5", "11000|11000|6553600|200|100|13107200|3"}) {
        v->refreshFromModel(t);
        EXPECT_EQ(v->getValueString(), t);
    }
}

TEST_F(PrimaryValuesQJViewTest, AU2OutsideTheRangeIsFramedButKept)
{
    pairMeter();
    auto m = model();
    auto v = form<PrimaryValuesQJView>(*m);
    ASSERT_TRUE(v);
    const bool primaryValues = dd->getHelper()->hasPrimaryValues();
    // In hundredths again: 500 lies above the range up to 230, and 300 below the one from 380.
    v->refreshFromModel(primaryValues ? "400|50000|65536|1|100|65536|1" : "400|30000|65536|1|100|65536|1");
    EXPECT_FALSE(v->getU2().isValid());
    // A value from the model is marked but not replaced, so the user sees what the meter holds.
    EXPECT_EQ(test::shownText(v->getU2()), primaryValues ? "500" : "300");
}

TEST_F(PrimaryValuesQJViewTest, TheRatioBoxesSwitchTheRatioParts)
{
    pairMeter();
    auto m = model();
    // U1 is 230 and U2 is 23000 / 100 = 230, a ratio of 1, so the voltage box must start unticked.
    m->setValueString("230|23000|65536|5|500|65536|5");
    auto v = form<PrimaryValuesQJView>(*m);
    ASSERT_TRUE(v);
    auto* box = v->getContentDialog()->getItem(PrimaryValuesQJView::kVoltageRatioId);
    ASSERT_FALSE(v->isChecked(PrimaryValuesQJView::kVoltageRatioId));
    ASSERT_TRUE(box->isEnabled());
    clickOn(*box);
    EXPECT_TRUE(v->isChecked(PrimaryValuesQJView::kVoltageRatioId));
    // With a transformer U1 starts at 400, so 230 cannot stay; 400 is also the lowest U1 that the
    // refusal note names. The number is read from the meter's object, which shows that the click
    // was stored and not just displayed.
    EXPECT_EQ(number("PRV03.PrimaryVoltage.0")->getValue64(), 400);
    EXPECT_EQ(shown(*v, PrimaryValuesQJView::kU1Id), "400");
    clickOn(*box);
    // Unticking sets the stored ratio back to 1, which is 65536.
    EXPECT_EQ(number("PRV03.VoltageRatio.0")->getValue64(), 65536);
}

TEST_F(PrimaryValuesQJViewTest, CancelInTheNominalCurrentDialogRestoresTheView)
{
    pairMeter();
    auto m = model("TITLE=Primary values|TYPE=ServiceTree");
    m->setValueString("230|23000|65536|100|500|1310720|5");
    auto v = form<PrimaryValuesQJView>(*m);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->getContentDialog()->getItem(PrimaryValuesQJView::kNominalCurrentId)->isVisible());
    // The texts are taken before the dialog opens, as the test compares against what the user saw.
    const std::string i1 = shown(*v, PrimaryValuesQJView::kI1Id);
    const std::string ratio = shown(*v, PrimaryValuesQJView::kI1I2Id);
    const CString imax = v->getImax().getValue();
    {
        // The script must be in place before the dialog is run, because that call returns only
        // after the dialog has ended. It picks the second radio button, so that Cancel has a
        // choice to undo.
        test::ModalScript act([](Dialog& d) {
            if (auto* b = dynamic_cast<Button*>(d.getItem(NominalCurrentDlg::kFirstRadioId + 1)))
                test::click(*b, {5, 5});
            // Lets the dialog handle the click before it is cancelled; otherwise the choice might
            // not have taken effect yet.
            test::pump();
            d.endDialog(IDCANCEL);
        });
        v->runNominalCurrentDialog();
    }
    EXPECT_EQ(shown(*v, PrimaryValuesQJView::kI1Id), i1);
    EXPECT_EQ(shown(*v, PrimaryValuesQJView::kI1I2Id), ratio);
    EXPECT_EQ(v->getImax().getValue(), imax);
    EXPECT_FALSE(v->getI2().isEnabled());
}

} // namespace
