/*
 * Checks how the software form of a QJ meter turns a text of feature characters into check boxes
 * and back. The firmware decides how long the text is and which boxes are shown or enabled. The
 * first character is the class, and changing it raises a question and brings defaults for other
 * features along. open() may be called repeatedly in one test; composed() then gives the form's
 * text and stored() the model's, and the two are compared with each other or with the text the
 * meter was given.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/ToolKind.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModelQJ.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/forms/configuration/SoftwareConfigQJView.h"
#include "views/forms/configuration/tests/ConfigurationFormFixture.h"

using namespace ui;

namespace {

using SoftwareView = SoftwareConfigQJView;

constexpr const char* kSoftwareRack = "QJRM0205AHS40000";

class SoftwareConfigQJViewTest : public ConfigurationFormFixture {
protected:
    void releaseForm() override
    {
        view.reset();
        model.reset();
    }
    SoftwareView& open(const char* version, const char* user, const char* spec = "TITLE=Software")
    {
        // The old view refers to the model that is replaced below, so it goes before that model
        // does.
        view.reset();
        identity(kSoftwareRack, version, user);
        ModelInfo info(dd.get());
        EXPECT_TRUE(info.setReferences("CFG01!CLK01", false, false));
        model = std::make_unique<SoftwareConfigQJModel>(info, spec, root.get());
        model->releaseNotifications();
        view = form<SoftwareView>(*model);
        EXPECT_TRUE(view);
        // Lets messages posted while the form was filled run, so that a test sees the settled
        // state.
        test::pump();
        return *view;
    }
    // What the form makes of its controls; stored() is what has reached the model. They differ
    // while a change has not been written.
    std::string composed() const { return view->getValueString().GetString(); }
    std::string stored() const { return model->getValueString().GetString(); }
    bool shown(int id) const { return view->item(id)->isVisible(); }

    std::unique_ptr<SoftwareConfigQJModel> model;
    std::unique_ptr<SoftwareView> view;
};

TEST_F(SoftwareConfigQJViewTest, TheFormComposesTheTextItWasFilledWith)
{
    const struct {
        const char* version;
        const char* user;
    } cases[] = {
        {"H01", "40CPSDolfrQTAV4Ht"},
        {"H02", "80CPSDOLFRQTaV4HtpIS"},
        {"H03", "40CPsDolfrQTav4HtpiSnlGa"},
        {"H03", "80CPSDOLFRQTaV4HtPisnLGa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + c.user);
        // Taken before open(), unlike in the tests of single actions, because here the filling
        // itself must not write.
        const int writes = pane.writes;
        open(c.version, c.user);
        // A consistent text comes back unchanged and is not written again.
        EXPECT_EQ(composed(), c.user);
        EXPECT_EQ(stored(), c.user);
        EXPECT_EQ(pane.writes, writes);
        EXPECT_EQ(test::shownText(*view->item(SoftwareView::kSoftwareIdId)), stored());
    }
}

// The firmware sets the length whatever the meter's text has: the twelve characters of
// "80CPSDOLFRQT" become 15 for H00, 17 for H01 and 24 for H03. For H04 a 25th character counts by
// being there, whether it is S or s.
TEST_F(SoftwareConfigQJViewTest, TheTextIsCutToWhatTheFirmwareKnows)
{
    const struct {
        const char* version;
        ToolKind toolKind;
        const char* user;
        std::size_t length;
    } cases[] = {
        {"H00", ToolKind::ThisProgram, "80CPSDOLFRQT", 15}, {"H01", ToolKind::ThisProgram, "80CPSDOLFRQT", 17}, {"H02", ToolKind::ThisProgram, "80CPSDOLFRQT", 20},
        {"H90", ToolKind::ThisProgram, "20CPSDOLFRQT", 20}, {"H03", ToolKind::ThisProgram, "80CPSDOLFRQT", 24}, {"H04", ToolKind::ThisProgram, "80CPSDOLFRQT", 24},
        // Sliding demand only where the meter's text has it, or in the
        // database edition.
        {"H04", ToolKind::ThisProgram, "80CPSDOLFRQTAV3HtpISnLGaS", 25}, {"H04", ToolKind::ThisProgram, "80CPSDOLFRQTAV3HtpISnLGas", 25},
        {"H04", ToolKind::DatabaseEdition, "80CPSDOLFRQT", 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + c.user);
        // Set before the form is built, since the length depends on it: the same twelve characters
        // give 24 with H04 in this program and 25 in the database edition.
        setToolKind(c.toolKind);
        open(c.version, c.user);
        const std::string text = composed();
        EXPECT_EQ(text.size(), c.length);
        // Position 1 is the meter's own.
        EXPECT_EQ(text[1], '0');
    }
}

TEST_F(SoftwareConfigQJViewTest, TheOldestFirmwareClearsTheFeaturesItLacks)
{
    open("H00", "80CPSDOLFRQTAV3");
    EXPECT_FALSE(shown(SoftwareView::kQuadrantId));
    for (int id : {SoftwareView::kApparentId, SoftwareView::kBypassId, SoftwareView::kVoltageDipsId,
                   SoftwareView::kThdId, SoftwareView::kCtVtId, SoftwareView::kLossesId,
                   SoftwareView::kPowerMonitoringId}) {
        // Being disabled is not enough: a feature set in the meter's text has to be cleared as
        // well, or it would come back in the composed text.
        EXPECT_FALSE(view->isChecked(id)) << id;
        EXPECT_FALSE(view->item(id)->isEnabled()) << id;
    }
    // The text went in with a 3 at character 14 and comes out with a 4, and the model has taken
    // the corrected text over.
    EXPECT_EQ(composed()[14], '4');
    EXPECT_EQ(stored(), composed());
}

TEST_F(SoftwareConfigQJViewTest, H90MetersHaveOnlyTheSecondClass)
{
    // The text names class 8, which this firmware doesn't offer, so the form has to fall back to
    // class 2.
    open("H90", "80CPSDOLFRQTAV3HtpISn");
    EXPECT_TRUE(shown(SoftwareView::kClassIds[SoftwareView::kClassC2]));
    for (int c : {SoftwareView::kClassC4, SoftwareView::kClassC6, SoftwareView::kClassC7, SoftwareView::kClassC8})
        EXPECT_FALSE(shown(SoftwareView::kClassIds[c])) << c;
    EXPECT_TRUE(view->isChecked(SoftwareView::kClassIds[SoftwareView::kClassC2]));
    // The class-2 defaults went to the model: the subset on, no losses.
    const std::string text = stored();
    EXPECT_EQ(text[0], '2');
    EXPECT_EQ(text[18], 'I');
    EXPECT_EQ(text[7], 'l');
}

TEST_F(SoftwareConfigQJViewTest, AClassChangeIsConfirmedAndSetsTheClassDefaults)
{
    const struct {
        int answer;
        bool applied;
    } cases[] = {{MessageBoxA::AnswerCancel, false}, {MessageBoxA::AnswerOk, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        SoftwareView& v = open("H03", "40CPSDOLFRQTAV3HtpISnlGa");
        ASSERT_TRUE(v.isChecked(SoftwareView::kClassIds[SoftwareView::kClassC4]));
        ASSERT_TRUE(v.isFunctionalRangeValid());
        const int writes = pane.writes;
        const std::string before = stored();
        // Has to exist before the click, because the question comes up during it.
        test::MessageBoxScript answers({c.answer});
        clickOn(*v.item(SoftwareView::kClassIds[SoftwareView::kClassC7]));
        ASSERT_EQ(answers.requests().size(), 1u);
        ASSERT_FALSE(textOf(SoftwareView::kClassQuestionAbtId).empty());
        EXPECT_EQ(answers.requests()[0].text, textOf(SoftwareView::kClassQuestionAbtId));
        // Work posted by the click has to run before the form and the model are compared.
        test::pump();
        if (!c.applied) {
            EXPECT_TRUE(v.isChecked(SoftwareView::kClassIds[SoftwareView::kClassC4]));
            // Cancel puts the old class back without any report, so the model's text is the one
            // from before the click.
            EXPECT_EQ(pane.writes, writes);
            EXPECT_EQ(stored(), before);
            continue;
        }
        // At least one: the class and the defaults that follow it may be reported separately.
        EXPECT_GE(pane.writes, writes + 1);
        EXPECT_TRUE(v.isChecked(SoftwareView::kClassIds[SoftwareView::kClassC7]));
        EXPECT_TRUE(v.isChecked(SoftwareView::kSinglePhasesId));
        EXPECT_TRUE(v.isChecked(SoftwareView::kNetEnergyId));
        // Class 7 sets net energy and locks it, so the user can't clear it.
        EXPECT_FALSE(v.item(SoftwareView::kNetEnergyId)->isEnabled());
        EXPECT_FALSE(v.isChecked(SoftwareView::kSubsetId));
        EXPECT_FALSE(shown(SoftwareView::kSubsetId));
        const std::string text = stored();
        EXPECT_EQ(text[0], '7');
        EXPECT_EQ(text[4], 'S');
        // Follows from the class default: the text went in with a small n at character 20. The S
        // at character 4 was already there.
        EXPECT_EQ(text[20], 'N');
    }
}

TEST_F(SoftwareConfigQJViewTest, AnyOtherClassChangeAsksThePlainQuestion)
{
    SoftwareView& v = open("H03", "80CPSDOLFRQTAV3HtpISnlGa");
    test::MessageBoxScript answers({MessageBoxA::AnswerOk});
    clickOn(*v.item(SoftwareView::kClassIds[SoftwareView::kClassC6]));
    ASSERT_EQ(answers.requests().size(), 1u);
    // Going from class 8 to class 6 brings up a different text from the one asked when class 4
    // becomes class 7.
    EXPECT_EQ(answers.requests()[0].text, textOf(SoftwareView::kClassQuestionId));
    test::pump();
    EXPECT_EQ(stored()[0], '6');
}

TEST_F(SoftwareConfigQJViewTest, AReadOnlyModelDisablesEveryInput)
{
    SoftwareView& v = open("H03", "80CPSDOLFRQTAV3HtpISnlGa", "TYPE=READONLY");
    v.enableControls(true);
    int inputs = 0;
    // The three listed fields are left out of the check; every other input found has to be
    // disabled despite the request above.
    EXPECT_EQ(enabledInputs(v,
                            {SoftwareView::kSoftwareIdId, SoftwareView::kMeterTypeId, SoftwareView::kFunctionalRangeId},
                            inputs),
              std::vector<int>());
    // Makes sure that the empty list comes from disabled inputs and not from a form in which none
    // were found.
    EXPECT_GT(inputs, 10);
}

} // namespace
