/*
 * Drives the OKA configuration form through its "|"-separated model text. Most tests fill the form
 * with text() and composed() and look at the text it composes back, at the group each list stands
 * on, or at what is shown and enabled. The others click, type or switch the firmware and then read
 * the model's text and count pane.writes, the reports made. The fixture owns one model and one
 * view; open() must come first in a test, since composed() and shown() use the view it makes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModelOKA.h"
#include "views/forms/configuration/ConfigurationOKAView.h"
#include "views/forms/configuration/tests/ConfigurationFormFixture.h"

using namespace ui;

namespace {


constexpr const char* kDesignation = "IxM11APTSC0000000000lR2 40";

class ConfigurationOKAViewTest : public ConfigurationFormFixture {
protected:
    // Called by the base fixture's TearDown after the posted work has run and before the root
    // goes. The view is released first because it was made on the model.
    void releaseForm() override
    {
        view.reset();
        model.reset();
    }
    // Sets the meter's identity before the model is built on it, then makes the form. The returned
    // reference is to the view the fixture owns and holds until the next open() or the teardown.
    // The EXPECT does not stop the function, so a form that could not be made would be
    // dereferenced in the return.
    ConfigurationOKAView& open(const char* version, const char* spec = "TITLE=Configuration")
    {
        identity(kDesignation, version);
        ModelInfo info(dd.get());
        EXPECT_TRUE(info.setReferences("CFG01!PRV01!EVL01!STV01!MMS01", false, false));
        model = std::make_unique<ConfigurationOKAModel>(info, spec, root.get());
        model->releaseNotifications();
        view = form<ConfigurationOKAView>(*model);
        EXPECT_TRUE(view);
        return *view;
    }
    // The designation the form shows as the configuration id.
    std::string designation() const { return dd->getHelper()->getTypeDesignation().GetString(); }
    // A basic current of the group that the meter offers.
    const char* basicCurrent() const { return dd->getHelper()->hasPrimaryValues() ? "2" : "5"; }
    // The model text of the fields given, the rest from a plain I05 meter.
    std::string text(std::vector<std::pair<int, std::string>> changes) const
    {
        // The 21 fields have indexes 0 to 20, and the tests name them by number: 1 network, 2
        // firmware, 3 connection, 4 accuracy, 7 Imax, 9 terminals, 10 tariff control, 13 voltage,
        // 16 meter constant, 18 alert LED, 19 designation.
        std::vector<std::string> f = {"0", "M", "I05", "1", "2", "2", basicCurrent(), "9", "P", "4000", "I",
                                      "4", "4", "230", "0", "0", "1000", "1", "0", designation(), "Type I"};
        // The index is not checked, so it must lie within 0 to 20. Of two changes to one field,
        // the later wins.
        for (const auto& [i, value] : changes)
            f[i] = value;
        std::string joined;
        // The bar goes before each field but the first, so an empty field keeps its place: with
        // field 13 emptied, the text still splits into 21.
        for (std::size_t i = 0; i < f.size(); ++i)
            joined += (i ? "|" : "") + f[i];
        return joined;
    }
    // Reads the text back from the view and not from the model, so it shows what the controls hold
    // after the form's rules have worked on the input.
    std::string composed(const std::string& modelText)
    {
        view->refreshFromModel(modelText.c_str());
        return view->getValueString().GetString();
    }
    static std::string field(const CString& text, std::size_t i)
    {
        return valueText::fieldAt(valueText::split(text), i).GetString();
    }
    bool shown(int id) const { return view->item(id)->isVisible(); }

    std::unique_ptr<ConfigurationOKAModel> model;
    std::unique_ptr<ConfigurationOKAView> view;
};

TEST_F(ConfigurationOKAViewTest, TheFormComposesTheTextItWasFilledWith)
{
    open("I06");
    const std::vector<std::vector<std::pair<int, std::string>>> cases = {
        {},
        // Transformer operated: the long LED pulse is offered.
        {{3, "2"}, {15, "1"}},
        // Antitampering and the alert LED on an I06 meter with outputs.
        {{2, "I06"}, {9, "0202"}, {10, "Z"}, {18, "1"}},
        // Class A allows the largest Imax, whose meter constants are fewer.
        {{4, "A"}, {7, "11"}, {16, "5000"}},
        {{12, "8"}, {11, "5"}, {17, "0"}, {14, "1"}},
        // Empty inner fields stay empty.
        {{13, ""}},
        {{4, ""}, {8, ""}, {20, ""}},
    };
    // One form takes the texts in turn, so a control that kept something from the case before
    // would spoil the round trip of the next.
    for (const auto& c : cases) {
        const std::string t = text(c);
        SCOPED_TRACE(t);
        EXPECT_EQ(composed(t), t);
    }
}

TEST_F(ConfigurationOKAViewTest, TheNetworkBoxShowsEitherNetwork)
{
    open("I06");
    const struct {
        const char* network;
        const char* entry;
        const char* range;
    } cases[] = {
        {"M", "four-wire network (M)", "(Phase to Neutral)"},
        {"F", "three-wire network (F)", "(Phase to Phase)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.network);
        const std::string t = text({{1, c.network}});
        EXPECT_EQ(composed(t), t);
        EXPECT_EQ(test::shownText(*view->item(ConfigurationOKAView::kNetworkId)), c.entry);
        // Just the ending is looked for, because the voltages in front of it come from the meter's
        // ratings.
        EXPECT_NE(test::shownText(*view->item(ConfigurationOKAView::kVoltageRangeId)).find(c.range), std::string::npos);
    }
}

TEST_F(ConfigurationOKAViewTest, FieldRulesShowInTheControls)
{
    open("I06");
    struct Case {
        std::vector<std::pair<int, std::string>> in;
        int field;
        const char* out;
    } cases[] = {
        // Terminals need four characters, else none and no antitampering.
        {{{9, "402"}}, 9, "0000"},
        {{{9, "40202"}}, 9, "0000"},
        {{{9, "4002"}}, 9, "4002"},
        // Antitampering needs I03 or later and interface 4.
        {{{2, "I02"}, {9, "0202"}, {10, "Z"}}, 9, "0200"},
        {{{2, "I03"}, {9, "0202"}, {10, "Z"}}, 9, "0202"},
        // The alert LED follows antitampering.
        {{{2, "I06"}, {9, "0200"}, {10, "Z"}, {18, "1"}}, 18, "0"},
        {{{2, "I05"}, {9, "0202"}, {10, "Z"}, {18, "1"}}, 18, "0"},
        // Connection code 4 is the transformer-operated one.
        {{{3, "4"}}, 3, "2"},
        // The terminals choose the tariff control: outputs only offer "Z".
        {{{9, "0200"}, {10, "I"}}, 10, "I"},
    };
    // Each input breaks or meets one rule, and the one field it bears on is compared.
    // Antitampering is the last of the four terminal characters: "0202" comes back as "0200" on
    // I02 and unchanged on I03.
    for (const Case& c : cases) {
        const std::string t = text(c.in);
        SCOPED_TRACE(t);
        EXPECT_EQ(field(composed(t).c_str(), c.field), c.out);
    }
    // The composed text is of no interest here; the call fills the form so that the list groups
    // can be read. Connection code 4, taken as 2, puts the LED list on group 1.
    composed(text({{3, "4"}}));
    EXPECT_EQ(view->groupBox(ConfigurationOKAView::kConnectionId)->getCurrentGroup(), 0);
    EXPECT_EQ(view->groupBox(ConfigurationOKAView::kLedId)->getCurrentGroup(), 1);
    // Accuracy A moves both the Imax and the meter constant lists; the next call, with accuracy 1
    // and the plain Imax 9, shows them go to groups 10 and 0.
    composed(text({{4, "A"}, {7, "11"}}));
    EXPECT_EQ(view->groupBox(ConfigurationOKAView::kImaxId)->getCurrentGroup(), 9);
    EXPECT_EQ(view->groupBox(ConfigurationOKAView::kR2Id)->getCurrentGroup(), 1);
    composed(text({{4, "1"}}));
    EXPECT_EQ(view->groupBox(ConfigurationOKAView::kImaxId)->getCurrentGroup(), 10);
    EXPECT_EQ(view->groupBox(ConfigurationOKAView::kR2Id)->getCurrentGroup(), 0);
    EXPECT_EQ(view->groupBox(ConfigurationOKAView::kTariffControlId)->getCurrentGroup(), 3);
    EXPECT_EQ(test::shownText(*view->item(ConfigurationOKAView::kConfigurationIdId)), designation());
}

TEST_F(ConfigurationOKAViewTest, TheFeatureSwitchesFollowFirmwareTerminalsAndInterface)
{
    open("I06");
    composed(text({{2, "I02"}}));
    EXPECT_FALSE(shown(ConfigurationOKAView::kAntiTamperingId));
    EXPECT_FALSE(shown(ConfigurationOKAView::kAlertLedId));
    // The terminals "1100" have outputs and end in 0, so both switches are shown but the alert LED
    // waits for antitampering.
    composed(text({{2, "I06"}, {9, "1100"}}));
    EXPECT_TRUE(shown(ConfigurationOKAView::kAntiTamperingId));
    EXPECT_TRUE(shown(ConfigurationOKAView::kAlertLedId));
    EXPECT_TRUE(shown(ConfigurationOKAView::kAlertLine1Id));
    EXPECT_FALSE(view->item(ConfigurationOKAView::kAlertLedId)->isEnabled());
    // Checking antitampering makes the alert LED available.
    clickOn(*view->item(ConfigurationOKAView::kAntiTamperingId));
    EXPECT_TRUE(view->isChecked(ConfigurationOKAView::kAntiTamperingId));
    EXPECT_TRUE(view->item(ConfigurationOKAView::kAlertLedId)->isEnabled());
    clickOn(*view->item(ConfigurationOKAView::kAlertLedId));
    // Clicks are reported, so the model's own text is read here. Field 9 has gone from "1100" to
    // "1102", the last character carrying the tick made above.
    EXPECT_EQ(field(model->getValueString(), 18), "1");
    EXPECT_EQ(field(model->getValueString(), 9), "1102");
    // Terminals with inputs only: no alert LED.
    composed(text({{2, "I06"}, {9, "4002"}, {18, "1"}}));
    // The text asks for the alert LED with "1" in field 18, yet the form hides the switch and also
    // clears it.
    EXPECT_FALSE(shown(ConfigurationOKAView::kAlertLedId));
    EXPECT_FALSE(shown(ConfigurationOKAView::kAlertLine2Id));
    EXPECT_FALSE(view->isChecked(ConfigurationOKAView::kAlertLedId));
}

// A voltage typed outside the meter's limits, or no number, is refused
// beside the field, which shows the voltage it held, and nothing reaches
// the model; one the form was given outside them is framed.
TEST_F(ConfigurationOKAViewTest, AVoltageTypedOutsideTheMeterLimitsIsRefusedBesideTheField)
{
    ConfigurationOKAView& v = open("I05");
    int lower = 0;
    int upper = 0;
    bool wide = false;
    // The limits are asked from the meter, so the expected texts and the numbers typed below
    // follow its ratings and no voltage is written into the test.
    dd->getHelper()->ratings().getNominalVoltageLimits(lower, upper, wide, true);
    const std::string range = std::to_string(lower) + " ... " + std::to_string(upper) + " V (Phase to Neutral)";
    EXPECT_EQ(test::shownText(*v.item(ConfigurationOKAView::kVoltageRangeId)), range);
    auto& edit = static_cast<StatusEdit&>(*v.item(ConfigurationOKAView::kVoltageId));
    // One above the lower limit differs from the lower limit typed later, which makes that entry a
    // real change with a report to count.
    const std::string held = std::to_string(lower + 1);
    v.refreshFromModel(text({{13, held}}).c_str());
    for (const std::string& typed : refusedNumbers(lower, upper)) {
        SCOPED_TRACE(typed);
        const int writes = pane.writes;
        enter(edit, typed);
        EXPECT_EQ(test::shownText(edit), held);
        EXPECT_NE(noteBeside(edit).find(rangeWords(lower, upper)), std::string::npos) << noteBeside(edit);
        EXPECT_EQ(pane.writes, writes);
        EXPECT_EQ(field(v.getValueString(), 13), held);
    }
    // Both limits belong to the range: each is accepted, reported once and clears the note left by
    // the last refusal.
    for (const int end : {lower, upper}) {
        SCOPED_TRACE(end);
        const int writes = pane.writes;
        enter(edit, std::to_string(end));
        EXPECT_TRUE(noteBeside(edit).empty());
        EXPECT_TRUE(edit.isValid());
        EXPECT_EQ(pane.writes, writes + 1);
        EXPECT_EQ(field(v.getValueString(), 13), std::to_string(end));
    }
    // A voltage that arrives with the model text is not replaced by the held one as a typed one
    // is; it stays in the field, marked invalid.
    v.refreshFromModel(text({{13, std::to_string(upper + 1)}}).c_str());
    EXPECT_FALSE(edit.isValid());
    EXPECT_EQ(test::shownText(edit), std::to_string(upper + 1));
}

TEST_F(ConfigurationOKAViewTest, TheTreeSwitchesTheFirmwareWithOneReport)
{
    ConfigurationOKAView& v = open("I03");
    const int writes = pane.writes;
    v.switchConfiguration("I05");
    // The messages the switch posted are run before the reports are counted.
    test::pump();
    EXPECT_EQ(pane.writes, writes + 1);
    EXPECT_EQ(test::shownText(*v.item(ConfigurationOKAView::kFirmwareId)), "I05");
    // The qualifier is needed because the text() of this class hides the fixture's function of
    // that name, which finds an object of the device description.
    EXPECT_EQ(FormFixture::text("CFG01.SoftwareVersion.0")->getValue(), "I05");
}

TEST_F(ConfigurationOKAViewTest, AReadOnlyModelDisablesEveryInput)
{
    ConfigurationOKAView& v = open("I06", "TYPE=READONLY");
    // Asks for enabled controls on purpose: the read-only type in the specification has to win
    // over the request.
    v.enableControls(true);
    int inputs = 0;
    EXPECT_EQ(enabledInputs(v, {}, inputs), std::vector<int>());
    // Without a count of the inputs looked at, the empty list above would also pass if no control
    // were visible.
    EXPECT_GT(inputs, 15);
}

} // namespace
