/*
 * Drives the hardware form of a QJ meter through its boxes and compares the text it composes with
 * the text its model stores. open() writes the identity, builds the model on it and then the form
 * on the model; a test then picks values and reads the result back. Both texts are fields parted
 * by bars and led by the designation, whose characters follow the boxes. A test notes pane.writes
 * before it acts, so that the difference counts the reports of that action alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModelQJ.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/forms/configuration/HardwareConfigQJView.h"
#include "views/forms/configuration/tests/ConfigurationFormFixture.h"

using namespace ui;

namespace {


// 2 housing, 3 network, 4..7 accuracy, 8 display, 9 and 10 supply, 11
// power-quality module.
constexpr const char* kRack = "QJRM0205AHS40000";
// The two texts differ in their first character alone, the meter's class: 4 here, 7 below.
constexpr const char* kClass4 = "40CPSDOLFRQIAV4HTpISnLGa";
constexpr const char* kClass7 = "70CPSDOLFRQIAV4HTpISnLGa";

class HardwareConfigQJViewTest : public ConfigurationFormFixture {
protected:
    // The view is built on a reference to the model, so it has to go first.
    void releaseForm() override
    {
        view.reset();
        model.reset();
    }
    HardwareConfigQJView& open(const char* designation = kRack, const char* version = "H03", const char* user = kClass4,
               const char* spec = "TITLE=Hardware")
    {
        identity(designation, version, user);
        ModelInfo info(dd.get());
        EXPECT_TRUE(info.setReferences("CFG01", false, false));
        model = std::make_unique<HardwareConfigQJModel>(info, spec, root.get());
        model->releaseNotifications();
        view = form<HardwareConfigQJView>(*model);
        EXPECT_TRUE(view);
        return *view;
    }
    // Field i, counted from 0, of the text the form composes: 0 is the designation, 1 the
    // firmware, 4 the network.
    std::string composedField(std::size_t i) const
    {
        return valueText::fieldAt(valueText::split(view->getValueString()), i).GetString();
    }
    GroupComboBox& box(int id) { return *view->groupBox(id); }

    std::unique_ptr<HardwareConfigQJModel> model;
    std::unique_ptr<HardwareConfigQJView> view;
};

TEST_F(HardwareConfigQJViewTest, TheFormComposesTheTextOfItsModel)
{
    // The model takes the network and the frequency from the designation.
    const char* cases[] = {"H03|1|0|0", "H02|2|1|1", "H04|0|0|2", "H01|3|0|0", "H00|1|0|0"};
    for (const char* tail : cases) {
        SCOPED_TRACE(tail);
        open();
        model->setValueString(CString(kRack) + "|" + tail);
        test::pump();
        EXPECT_EQ(view->getValueString(), model->getValueString());
        // The first five characters of the tail are the firmware and the field after it, "H03|1"
        // of "H03|1|0|0". The last two fields are left out because the model replaces them.
        EXPECT_EQ(composedField(1) + "|" + composedField(2), std::string(tail).substr(0, 5));
        EXPECT_EQ(test::shownText(*view->item(HardwareConfigQJView::kConfigurationIdId)), composedField(0));
    }
}

TEST_F(HardwareConfigQJViewTest, TheChoicesRewriteTheDesignation)
{
    open();
    GroupComboBox& accuracy = box(HardwareConfigQJView::kAccuracyId);
    accuracy.selectGroup(0);
    const struct {
        const char* value;
        const char* chars;
    } cases[] = {{"0", "0205"}, {"1", "0210"}, {"2", "0220"}, {"3", "0505"},
                 {"4", "0510"}, {"5", "0520"}, {"", "????"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        accuracy.selectValue(c.value);
        // Characters 4 to 7 carry the accuracy: value "3" turns QJRM0205A... into QJRM0505A.... An
        // empty choice gives four question marks, so the characters behind it keep their places.
        EXPECT_EQ(composedField(0).substr(4, 4), c.chars);
    }
    accuracy.selectValue("0");
    auto& housing = static_cast<ComboBox&>(*view->item(HardwareConfigQJView::kHousingId));
    pickText(housing, "f6");
    // The housing is character 2 of the designation, the R of QJRM, and going back to f9 has to
    // restore it.
    EXPECT_EQ(composedField(0)[2], 'W');
    pickText(housing, "f9");
    EXPECT_EQ(composedField(0)[2], 'R');
    GroupComboBox& network = box(HardwareConfigQJView::kNetworkId);
    network.selectGroup(0);
    network.selectValue("2");
    // One network choice shows up twice: as a letter at character 3 of the designation and as the
    // plain value in field 4.
    EXPECT_EQ(composedField(0)[3], 'C');
    EXPECT_EQ(composedField(4), "2");
}

TEST_F(HardwareConfigQJViewTest, AShortDesignationIsPaddedBeforeItIsRewritten)
{
    open("QJRM0205A");
    const std::string designation = composedField(0);
    // Nine characters went in and twelve come out. This is an ASSERT because the lines below index
    // up to character 11.
    ASSERT_EQ(designation.size(), 12u);
    EXPECT_EQ(designation.substr(0, 4), "QJRM");
    EXPECT_EQ(designation[8], 'A');
    // The characters past the meter's own are the choices'.
    EXPECT_EQ(designation[9], box(HardwareConfigQJView::kSupplyVoltageId).getValue() == "1" ? 'L' : 'H');
    EXPECT_EQ(designation[11], box(HardwareConfigQJView::kQualityId).getValue() == "0" ? 'p' : designation[11]);
}

TEST_F(HardwareConfigQJViewTest, ATransformerConnectionTakesTheExternalSupply)
{
    open(kRack, "H03");
    GroupComboBox& connection = box(HardwareConfigQJView::kConnectionId);
    ASSERT_EQ(connection.getCurrentGroup(), 1);
    // Taken after open(), so that writes made while the form was filled don't count.
    const int writes = pane.writes;
    pick(connection, "1");
    EXPECT_EQ(box(HardwareConfigQJView::kSupplyTypeId).getValue(), "2");
    // The pick changes the supply type as well as the connection, yet the pane gets one report for
    // both.
    EXPECT_EQ(pane.writes, writes + 1);
    // Character 10 is the supply type: the S of QJRM0205AHS4 has become E in the model's text too.
    EXPECT_EQ(model->getValueString().Left(12)[10], 'E');
    // The external supply leaves one network and one frequency.
    EXPECT_EQ(box(HardwareConfigQJView::kNetworkId).getCurrentGroup(), 2);
    EXPECT_EQ(box(HardwareConfigQJView::kFrequencyId).getCurrentGroup(), 2);
}

TEST_F(HardwareConfigQJViewTest, ANetworkChangeOfAClass7MeterIsConfirmed)
{
    const struct {
        const char* user;
        std::vector<int> answers;
        bool applied;
    } cases[] = {{kClass7, {MessageBoxA::AnswerCancel}, false},
                 {kClass7, {MessageBoxA::AnswerOk}, true},
                 {kClass4, {}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user[0]);
        open(kRack, "H02", c.user);
        // Field 4 puts the network at "0", so that a single key down below asks for "1".
        model->setValueString(CString(kRack) + "|H02|1|1|0");
        test::pump();
        GroupComboBox& network = box(HardwareConfigQJView::kNetworkId);
        network.selectGroup(0);
        const int writes = pane.writes;
        ASSERT_EQ(network.getValue(), "0");
        // The script has to be in place before the key, which brings up the message box. Class 4
        // has no answers listed, and the count of requests then shows that nothing was asked.
        test::MessageBoxScript answers(c.answers);
        network.setFocus();
        test::key(network, VK_DOWN);
        test::pump();
        ASSERT_EQ(answers.requests().size(), c.answers.size());
        // Without this, two empty texts would pass as the right question.
        ASSERT_FALSE(textOf(HardwareConfigQJView::kNetworkQuestionId).empty());
        if (!c.answers.empty())
            EXPECT_EQ(answers.requests()[0].text, textOf(HardwareConfigQJView::kNetworkQuestionId));
        EXPECT_EQ(pane.writes, writes + (c.applied ? 1 : 0));
        // After Cancel both the box and the model hold "0" again; after OK, and for class 4
        // without a question, both hold "1".
        EXPECT_EQ(network.getValue(), c.applied ? "1" : "0");
        EXPECT_EQ(valueText::field(model->getValueString(), 4), c.applied ? "1" : "0");
    }
}

TEST_F(HardwareConfigQJViewTest, TheTreeSwitchesTheFirmwareWithOneReport)
{
    HardwareConfigQJView& v = open();
    const int writes = pane.writes;
    v.switchConfiguration("H04");
    test::pump();
    // The switch changes the firmware box and the model's text but is reported once.
    EXPECT_EQ(pane.writes, writes + 1);
    EXPECT_EQ(test::shownText(*v.item(HardwareConfigQJView::kFirmwareId)), "H04");
    EXPECT_EQ(valueText::field(model->getValueString(), 1), "H04");
}

TEST_F(HardwareConfigQJViewTest, AReadOnlyModelDisablesEveryInput)
{
    HardwareConfigQJView& v = open(kRack, "H03", kClass4, "TYPE=READONLY");
    // Asks for enabled controls on purpose: the read-only model has to win over the request.
    v.enableControls(true);
    int inputs = 0;
    EXPECT_EQ(enabledInputs(v, {HardwareConfigQJView::kConfigurationIdId}, inputs), std::vector<int>());
    // The empty list above would also come from a form without inputs, so their number is checked
    // too.
    EXPECT_GT(inputs, 8);
}

} // namespace
