/*
 * Checks the TAV configuration form and its two feature-set editors, the one for Tav meters and
 * the one for Kelban meters. tav() builds the model for a designation and firmware, settledForm()
 * shows the form on it, and the tests then take one of two ways. Some place values with set() and
 * call a rule directly to read the group it chooses, without a report; others pick, type, click or
 * press a key and follow the change into the model's text and the count in pane.writes. Questions
 * asked on the way are answered by a script.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/framework/ViewMaskElement.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationChange.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationTAVModel.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/forms/configuration/ConfigurationTAVView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

using TAVView = ConfigurationTAVView;
using TAVModel = ConfigurationTAVModel;

// One list serves the Tav and the Kelban meters of these tests; it names two load profile objects,
// LDP01 and LDP03.
constexpr const char* kReferences = "CFG01!PRV01!DMM01!MMS01!CLK01!LDP01!LDP03";
// The firmware is no part of a designation and is passed beside it. This one lacks the tail that
// the longer designations below have, and gives a text of 34 fields on P04.
constexpr const char* kVersion4 = "P3M41CPTSCMDO004170L44SVtsftIlrbGF";
// Version 5 and 6 meters of the standard functional range "S".
constexpr const char* kVersion6 = "P3M41CPTSCMDO004170L44SVtsftIlrbGFhlcVaS64lr";
// The same with both load profiles.
constexpr const char* kTwoProfiles = "P3M41CPTSCMDO004170L44SVtsftIlrbGFhLcVaS64lr";
// A meter with this designation puts the form in Kelban mode, with its own feature editor and its
// own groups of meter constants.
constexpr const char* kKelban = "Q3M41CPTSCMDO004170L44SVtsftIlrbGT";

class ConfigurationTAVViewTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        root = std::make_unique<RootViewModel>(dd.get(), "", false);
    }
    // The forms are locals of the tests and are gone by now. Posted work still needs the model and
    // the root, and the masks are deleted after the model that was given them.
    void TearDown() override
    {
        runPostedConfigurationWork();
        model.reset();
        root.reset();
        for (ViewMaskElement* e : masks)
            delete e;
        FormFixture::TearDown();
    }
    // May be called several times in a test, but each call destroys the model before. A form made
    // on that one must be gone first, which the loops get from a view local to each round.
    TAVModel& tav(const char* designation, const char* version, const char* spec = "TITLE=Configuration")
    {
        identity(designation, version);
        // The ratings are set before the model is built, so that it is prepared on a meter with
        // 230 V and 10000 pulses.
        number("CFG01.NominalVoltage.0")->setValue64(230);
        number("CFG01.ActivePulseNbr.0")->setValue64(10000);
        ModelInfo info(dd.get());
        EXPECT_TRUE(info.setReferences(kReferences, false, false));
        // The old model goes before the new one is built, so two never hang on the same root.
        model.reset();
        model = std::make_unique<TAVModel>(info, spec, root.get());
        root->setConfigurationModel(model.get());
        model->releaseNotifications();
        model->prepare(true);
        return *model;
    }
    // The form on the meter, settled: whatever its rules changed of the
    // model's text is written before the test looks.
    std::unique_ptr<TAVView> settledForm(TAVModel& m)
    {
        auto v = form<TAVView>(m);
        test::pump();
        pane.writes = 0;
        pane.seen.clear();
        return v;
    }
    static std::vector<std::string> fieldsOf(const CString& text)
    {
        std::vector<std::string> fields;
        for (const CString& f : valueText::split(text))
            fields.emplace_back(f.GetString());
        return fields;
    }
    // Replaces one field and leaves the others and their number alone. A negative index counts
    // from the end: with 43 fields, -1 is field 42. An index beyond either end is not caught.
    static CString with(const CString& text, int i, const char* value)
    {
        std::vector<CString> f = valueText::split(text);
        f[static_cast<std::size_t>(i < 0 ? static_cast<int>(f.size()) + i : i)] = value;
        return valueText::join(f);
    }
    // Shows the value in the list as a user's earlier pick would.
    static void set(TAVView& v, int id, const char* value)
    {
        // Group -1 is selected first so that the value need not belong to the group the rules last
        // chose. Neither call is reported, and the form's rules must be run by the test itself.
        GroupComboBox& box = *v.groupBox(id);
        box.selectGroup(-1);
        box.selectValue(value);
    }
    // Must be called before the form is made, for the form to meet a locked model. The fixture
    // keeps the element and deletes it after the model.
    void readOnly(NodeModel& m)
    {
        auto* e = new ViewMaskElement(0);
        e->setReadWrite(false, false);
        masks.push_back(e);
        m.insertMaskElement(e, -1);
    }
    // One arrow key down in the list: one pick, one question at most.
    static void stepDown(ComboBox& box)
    {
        // The key goes to the list with the focus, and the pump runs what the pick posted, the
        // question included. Where the step lands depends on the order of the list, as from S to M
        // in the functional range.
        box.setFocus();
        test::key(box, VK_DOWN);
        test::pump();
    }
    void clickIn(SubDlgView& editor, int id)
    {
        // The editors are dialogs of their own, so their controls are found through the editor and
        // not through the form.
        clickOn(*editor.getItem(id));
    }

    std::unique_ptr<RootViewModel> root;
    std::unique_ptr<TAVModel> model;
    std::vector<ViewMaskElement*> masks;
};

TEST_F(ConfigurationTAVViewTest, ModelTextsComposeBackAsTheyWereShown)
{
    struct Case {
        const char* designation;
        const char* version;
        std::size_t fields;
    };
    // The counts add up from the parts. A Tav text has 19 fields before the features, which are 15
    // on P04, 21 on P05 and 23 on P06, and from P05 on one more for the functional range: 34, 41
    // and 43. A Kelban text has 18 and 12, which makes 30.
    for (const Case& c : {Case{kVersion4, "P04", 34}, Case{kVersion6, "P05", 41}, Case{kVersion6, "P06", 43},
                          Case{kKelban, "Q03", 30}}) {
        SCOPED_TRACE(c.version);
        TAVModel& m = tav(c.designation, c.version);
        auto v = settledForm(m);
        ASSERT_TRUE(v);
        const CString text = m.getValueString();
        ASSERT_EQ(fieldsOf(text).size(), c.fields) << text;
        // Empty inner fields: the Un text, the start current and the
        // configuration id.
        const int id = v->isKelbanMode() ? 28 : 32;
        // The unchanged text comes first, then one with each of the three fields emptied. An empty
        // field must not be filled from the meter or dropped with its bar.
        for (const CString& t : {text, with(text, 9, ""), with(text, 16, ""), with(text, id, "")}) {
            v->refreshFromModel(t);
            EXPECT_EQ(v->getValueString(), t);
        }
    }
}

TEST_F(ConfigurationTAVViewTest, TheTailFollowsTheMarkAndTheChosenFirmware)
{
    TAVModel& m = tav(kVersion6, "P05");
    auto v = settledForm(m);
    ASSERT_TRUE(v);
    std::vector<std::string> f = fieldsOf(v->getValueString());
    EXPECT_EQ(f[18], "O");
    EXPECT_EQ(f.back(), "S") << "the functional range ends a version 5 text";
    set(*v, TAVView::kMeasurementId, "A");
    // Setting the measurement runs no rule here; the mark changes because the text is composed
    // anew from the controls when it is read.
    EXPECT_EQ(fieldsOf(v->getValueString())[18], "o") << "active energy only is marked whatever the editor holds";
    set(*v, TAVView::kFirmwareId, "P04");
    f = fieldsOf(v->getValueString());
    // The text had 41 fields on P05. Just the last one goes, as the six later features of the text
    // read before stay: 19 + 21 = 40.
    EXPECT_EQ(f.size(), 40u) << "no functional range before version 5";
    EXPECT_NE(f.back(), "S");
}

TEST_F(ConfigurationTAVViewTest, MeterConstantGroupsFollowTheRatings)
{
    // The first six members are the inputs of the choice and group is the expected result.
    // Firmware counts as much as the ratings: M, 4, voltage 2, Imax 2 and LED 3 give group 1 on
    // P02 but group 5 on P04.
    struct Case {
        const char* firmware;
        const char* network;
        const char* connection;
        const char* voltage;
        const char* imax;
        const char* led;
        int group;
    };
    const Case cases[] = {
        // three-wire F
        {"P04", "F", "4", "8", "1", "0", 15}, {"P05", "F", "4", "8", "1", "3", 25}, {"P04", "F", "4", "8", "2", "3", 16},
        {"P05", "F", "4", "8", "2", "0", 25}, {"P05", "F", "4", "8", "2", "3", 19}, {"P04", "F", "4", "8", "5", "3", 17},
        {"P05", "F", "4", "8", "6", "3", 7},  {"P04", "F", "4", "4", "1", "3", 19}, {"P04", "F", "4", "4", "3", "0", 26},
        {"P04", "F", "4", "4", "9", "0", 7},  {"P04", "F", "4", "14", "6", "0", 23}, {"P04", "F", "4", "14", "5", "3", 11},
        {"P04", "F", "4", "2", "1", "0", 7},
        // transformer operated
        {"P04", "M", "4", "3", "2", "3", 16}, {"P05", "M", "4", "3", "2", "0", 15}, {"P05", "M", "4", "3", "6", "3", 1},
        {"P04", "M", "4", "1", "6", "0", 1},  {"P04", "M", "4", "1", "3", "3", 5},  {"P04", "M", "4", "1", "7", "0", 7},
        {"P04", "M", "4", "10", "5", "3", 11}, {"P05", "M", "4", "2", "6", "3", 2}, {"P05", "M", "4", "2", "3", "3", 5},
        {"P04", "M", "4", "2", "2", "3", 5},  {"P04", "M", "4", "2", "6", "3", 2},  {"P02", "M", "4", "2", "2", "3", 1},
        {"P02", "M", "4", "2", "6", "0", 5},  {"P04", "M", "4", "13", "6", "3", 23}, {"P04", "M", "4", "15", "1", "3", 22},
        // direct connected
        {"P04", "M", "3", "12", "7", "3", 4}, {"P04", "M", "3", "1", "7", "3", 6},  {"P04", "M", "3", "1", "9", "3", 3},
        {"P04", "M", "3", "2", "8", "3", 3},  {"P05", "M", "3", "2", "8", "3", 4},  {"P04", "M", "3", "2", "9", "0", 3},
        {"P05", "M", "3", "2", "11", "0", 6}, {"P08", "M", "3", "2", "16", "3", 4}, {"P04", "M", "3", "2", "16", "3", 7},
    };
    TAVModel& m = tav(kVersion6, "P05");
    auto v = settledForm(m);
    ASSERT_TRUE(v);
    // Each round sets the six inputs anew, so the result does not depend on the case before, and
    // the cases can be reordered.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.firmware) + " " + c.network + c.connection + " u" + c.voltage + " i" + c.imax +
                     " led" + c.led);
        set(*v, TAVView::kFirmwareId, c.firmware);
        set(*v, TAVView::kNetworkId, c.network);
        set(*v, TAVView::kConnectionId, c.connection);
        set(*v, TAVView::kVoltageRangeId, c.voltage);
        set(*v, TAVView::kMaximumCurrentId, c.imax);
        set(*v, TAVView::kLedId, c.led);
        // The rule is called directly and its result compared, so no other dependency can change
        // the inputs between setting and choosing.
        EXPECT_EQ(v->selectR2Group(), c.group);
    }
}

TEST_F(ConfigurationTAVViewTest, KelbanMeterConstantsHaveTheirOwnGroups)
{
    TAVModel& m = tav(kKelban, "Q03");
    auto v = settledForm(m);
    ASSERT_TRUE(v);
    // Only the designation brings this mode about. Without the check, the groups below could be
    // compared against the rules of the other mode.
    ASSERT_TRUE(v->isKelbanMode());
    struct Case {
        const char* network;
        const char* connection;
        const char* voltage;
        const char* imax;
        int group;
    };
    // Firmware and LED stay as the form opened with them. The first two cases differ in Imax
    // alone, 5 against 2, and lead to groups 8 and 7.
    for (const Case& c : {Case{"F", "4", "8", "5", 8}, Case{"F", "4", "8", "2", 7}, Case{"M", "4", "3", "2", 8},
                          Case{"M", "4", "2", "2", 9}, Case{"M", "3", "2", "7", 10}}) {
        set(*v, TAVView::kNetworkId, c.network);
        set(*v, TAVView::kConnectionId, c.connection);
        set(*v, TAVView::kVoltageRangeId, c.voltage);
        set(*v, TAVView::kMaximumCurrentId, c.imax);
        EXPECT_EQ(v->selectR2Group(), c.group) << c.network << c.connection << " u" << c.voltage << " i" << c.imax;
    }
}

TEST_F(ConfigurationTAVViewTest, DependenciesNarrowTheListsByFirmwareAndChoices)
{
    // A case names the choices made and then one list with the group it must stand on. The rules
    // run over the whole form, but just that list is compared.
    struct Case {
        const char* firmware;
        const char* network;
        const char* connection;
        const char* voltage;
        const char* range; // functional range
        int list;
        int group;
    };
    const Case cases[] = {
        // 1 functional range
        {"P50", "M", "4", "2", "S", TAVView::kFunctionalRangeId, 2},
        {"P09", "M", "4", "2", "S", TAVView::kFunctionalRangeId, 4},
        {"P08", "M", "4", "2", "S", TAVView::kFunctionalRangeId, 3},
        {"P06", "M", "4", "2", "S", TAVView::kFunctionalRangeId, 0},
        {"P05", "M", "4", "2", "S", TAVView::kFunctionalRangeId, 1},
        // 3 network
        {"P04", "M", "4", "2", "S", TAVView::kNetworkId, 0},
        {"P06", "M", "4", "2", "S", TAVView::kNetworkId, 1},
        {"P03", "M", "4", "2", "S", TAVView::kNetworkId, 1},
        // 4 connection
        {"P08", "M", "4", "2", "S", TAVView::kConnectionId, 1},
        {"P04", "F", "4", "2", "S", TAVView::kConnectionId, 2},
        {"P04", "M", "4", "2", "S", TAVView::kConnectionId, 0},
        // 5 nominal voltage
        {"P05", "M", "3", "2", "S", TAVView::kVoltageRangeId, 8},
        {"R05", "M", "3", "2", "S", TAVView::kVoltageRangeId, 10},
        {"P05", "F", "4", "2", "S", TAVView::kVoltageRangeId, 6},
        {"P05", "M", "4", "2", "S", TAVView::kVoltageRangeId, 7},
        {"P04", "F", "4", "2", "S", TAVView::kVoltageRangeId, 3},
        {"P04", "M", "4", "2", "S", TAVView::kVoltageRangeId, 5},
        {"P03", "M", "4", "2", "S", TAVView::kVoltageRangeId, 4},
        {"P01", "M", "4", "2", "S", TAVView::kVoltageRangeId, 2},
        {"P50", "M", "4", "2", "S", TAVView::kVoltageRangeId, 0},
        // 6 accuracy, 7 frequency
        {"P04", "M", "4", "2", "S", TAVView::kAccuracyId, 0},
        {"P04", "M", "3", "2", "S", TAVView::kAccuracyId, 1},
        {"P50", "M", "4", "2", "T", TAVView::kFrequencyId, 1},
        {"P04", "M", "4", "10", "S", TAVView::kFrequencyId, 2},
        // 8 In
        {"P08", "M", "4", "2", "S", TAVView::kBasicCurrentId, 12},
        {"P05", "YM", "4", "2", "S", TAVView::kBasicCurrentId, 11},
        {"R05", "M", "4", "2", "S", TAVView::kBasicCurrentId, 3},
        {"P05", "M", "4", "2", "M", TAVView::kBasicCurrentId, 3},
        {"P05", "M", "3", "2", "T", TAVView::kBasicCurrentId, 9},
        {"P04", "M", "3", "10", "S", TAVView::kBasicCurrentId, 1},
        {"P04", "F", "4", "2", "S", TAVView::kBasicCurrentId, 5},
        // 10 electrical interface
        {"P08", "M", "4", "2", "S", TAVView::kInterfaceId, 9},
        {"P05", "M", "4", "2", "K", TAVView::kInterfaceId, 5},
        {"P06", "M", "4", "2", "S", TAVView::kInterfaceId, 11},
        {"P05", "M", "4", "2", "S", TAVView::kInterfaceId, 8},
        {"R03", "M", "4", "2", "S", TAVView::kInterfaceId, 6},
        {"P04", "M", "4", "2", "S", TAVView::kInterfaceId, 5},
        // 16 start current
        {"P50", "M", "4", "2", "T", TAVView::kStartModeId, 1},
        {"P05", "M", "4", "2", "S", TAVView::kStartModeId, 0},
    };
    TAVModel& m = tav(kVersion6, "P05");
    auto v = settledForm(m);
    ASSERT_TRUE(v);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.firmware) + " " + c.network + c.connection + " u" + c.voltage + " " + c.range +
                     " list " + std::to_string(c.list));
        set(*v, TAVView::kFirmwareId, c.firmware);
        set(*v, TAVView::kNetworkId, c.network);
        set(*v, TAVView::kConnectionId, c.connection);
        set(*v, TAVView::kVoltageRangeId, c.voltage);
        set(*v, TAVView::kFunctionalRangeId, c.range);
        set(*v, TAVView::kAccuracyId, "1");
        // The choices placed above have changed no other list so far; this call lets the rules
        // narrow them. For P04, M, 4 and voltage 2 it leaves the connection on group 0, and with
        // network F on group 2.
        v->applyDependencies(false);
        EXPECT_EQ(v->groupBox(c.list)->getCurrentGroup(), c.group);
    }
    // Holds for the sum of the cases: neither set() nor the rule runs may have written to the
    // model.
    EXPECT_EQ(pane.writes, 0) << "a rule check reports nothing";

    // The interface labels number the two interfaces from version 5 on and
    // the functional range shows with it.
    set(*v, TAVView::kFirmwareId, "P05");
    // The labels and the visibility follow the firmware in the list, not the one of the meter,
    // which stays P05 throughout.
    v->applyDependencies(false);
    EXPECT_EQ(test::shownText(*v->item(TAVView::kInterfaceLabelId)), "Electrical Interface 1");
    EXPECT_EQ(test::shownText(*v->item(TAVView::kBoardInterfaceLabelId)), "Electrical Interface 2");
    EXPECT_TRUE(v->item(TAVView::kFunctionalRangeId)->isVisible());
    set(*v, TAVView::kFirmwareId, "P04");
    v->applyDependencies(false);
    EXPECT_EQ(test::shownText(*v->item(TAVView::kInterfaceLabelId)), "Electrical Interface");
    EXPECT_FALSE(v->item(TAVView::kFunctionalRangeId)->isVisible());
}

// A user's start current holds one place: one typed finer is refused beside
// the field, never rounded to it, and one the meter holds is kept.
TEST_F(ConfigurationTAVViewTest, AUserDefinedStartCurrentKeepsOneFractionalDigit)
{
    TAVModel& m = tav(kKelban, "Q03");
    // These values are set after the model was prepared but before the form is made. The range
    // index asserted below is 5 with them, so the model takes them into account when it is asked.
    number("CFG01.Class.0")->setValue64(0);
    number("CFG01.BasicCurrent.0")->setValue64(1);
    number("CFG01.NominalVoltageRange.0")->setValue64(3);
    ASSERT_EQ(m.getStartCurrentRangeIndex(), 5) << "the fixture meter has the real-valued range";
    auto v = settledForm(m);
    ASSERT_TRUE(v);
    // Entry 0 of the start mode hands the start current to the user and thereby enables the field,
    // which the next check makes sure of before typing.
    pick(*v->groupBox(TAVView::kStartModeId), "0");
    test::pump();
    ASSERT_TRUE(v->startCurrent().isEnabled());
    // The order matters, since a refused entry shows what the one before left. "12.34" and "12.35"
    // both fall back to the "12.3" of the first case, and "12" then replaces it.
    const struct {
        const char* typed;
        const char* shown;
        bool refused;
    } cases[] = {{"12.3", "12.3", false}, {"12.34", "12.3", true}, {"12.35", "12.3", true}, {"12", "12", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        enter(v->startCurrent(), c.typed);
        EXPECT_EQ(test::shownText(v->startCurrent()), c.shown);
        EXPECT_EQ(noteBeside(v->startCurrent()).find("in steps of 0.1.") != std::string::npos, c.refused)
            << noteBeside(v->startCurrent());
    }
    // Text set from code is not an entry, so it is not refused. The rule run after it must leave
    // both digits alone as well.
    v->startCurrent().setText("12.34");
    v->applyDependencies(false);
    EXPECT_EQ(test::shownText(v->startCurrent()), "12.34");
}

// The nominal voltage and a user's start current of whole milliamperes
// take a number of their ranges only: any other text is refused beside the
// field, which shows the number it held, and the model hears nothing.
TEST_F(ConfigurationTAVViewTest, ATypedNumberOutsideItsRangeIsRefusedBesideTheField)
{
    TAVModel& m = tav(kVersion6, "P05");
    auto v = settledForm(m);
    ASSERT_TRUE(v);
    pick(*v->groupBox(TAVView::kStartModeId), "0");
    test::pump();
    // The ranges are asked from the model after the start mode was picked. Both pointers must be
    // valid before the table below takes references to what they point at.
    const RangeSpec* voltage = m.updateNominalVoltageRangeSpec();
    const RangeSpec* start = m.getRangeSpec(m.getStartCurrentRangeIndex());
    ASSERT_TRUE(voltage && start);
    ASSERT_EQ(start->getKind(), RANGE_INT) << "the fixture meter's start current is whole";
    // Ties each edit field to its place in the model's text and to its range, so the loop can
    // compare what is shown with what the model holds.
    const struct {
        StatusEdit& field;
        int index;
        const RangeSpec& range;
    } fields[] = {{v->nominalVoltage(), 9, *voltage}, {v->startCurrent(), 16, *start}};
    for (const auto& f : fields) {
        ASSERT_TRUE(f.field.isEnabled());
        const long long low = f.range.getIntMin();
        const long long high = f.range.getIntMax();
        // The lowest number is entered first to give the field a known held value. It is accepted,
        // which shows that the lower end belongs to the range.
        enter(f.field, std::to_string(low));
        const std::string held = fieldsOf(m.getValueString())[static_cast<std::size_t>(f.index)];
        ASSERT_EQ(held, std::to_string(low));
        for (const std::string& typed : refusedNumbers(low, high)) {
            SCOPED_TRACE(std::to_string(f.index) + " \"" + typed + "\"");
            // The count is taken again for each text, so a failure points to the entry that was
            // reported.
            const int writes = pane.writes;
            enter(f.field, typed);
            EXPECT_EQ(test::shownText(f.field), held);
            EXPECT_NE(noteBeside(f.field).find(rangeWords(low, high)), std::string::npos) << noteBeside(f.field);
            EXPECT_EQ(pane.writes, writes);
            EXPECT_EQ(fieldsOf(m.getValueString())[static_cast<std::size_t>(f.index)], held);
        }
        // The upper end belongs to the range too, and an accepted entry takes away the note of the
        // last refusal.
        enter(f.field, std::to_string(high));
        EXPECT_TRUE(noteBeside(f.field).empty());
        EXPECT_EQ(fieldsOf(m.getValueString())[static_cast<std::size_t>(f.index)], std::to_string(high));
    }
}

TEST_F(ConfigurationTAVViewTest, TheFirstPickOfRange13SetsUnTo58)
{
    TAVModel& m = tav(kVersion6, "P05");
    auto v = settledForm(m);
    ASSERT_TRUE(v);
    GroupComboBox& range = *v->groupBox(TAVView::kVoltageRangeId);
    pick(range, "13");
    EXPECT_EQ(test::shownText(v->nominalVoltage()), "58");
    // A different number is put in so that the last check can tell a value set again from one that
    // was left standing.
    v->nominalVoltage().setText("60");
    pick(range, "2");
    pick(range, "13");
    EXPECT_EQ(test::shownText(v->nominalVoltage()), "58") << "a change back to 13 sets it again";
}

TEST_F(ConfigurationTAVViewTest, TheFunctionalRangeQuestionDecidesTheChange)
{
    TAVModel& m = tav(kVersion6, "P05");
    auto v = settledForm(m);
    ASSERT_TRUE(v);
    GroupComboBox& range = *v->groupBox(TAVView::kFunctionalRangeId);
    ASSERT_EQ(range.getValue(), "S");
    // Kept to show that a refused change leaves the whole text as it was, and not just the field
    // in question.
    const CString before = m.getValueString();
    {
        // Answers the question with Cancel and records what was asked. The block ends this script
        // before the next one is set up with another answer.
        test::MessageBoxScript answers({MessageBoxA::AnswerCancel});
        stepDown(range);
        ASSERT_EQ(answers.requests().size(), 1u);
        EXPECT_EQ(answers.requests()[0].text, textOf(TAVView::kFunctionalRangeQuestionId));
        EXPECT_EQ(range.getValue(), "S") << "the meter's letter comes back";
        EXPECT_EQ(pane.writes, 0);
        EXPECT_EQ(m.getValueString(), before);
    }
    {
        test::MessageBoxScript answers({MessageBoxA::AnswerOk});
        stepDown(range);
        ASSERT_EQ(answers.requests().size(), 1u);
        // The answer is given while the key is handled, so by now the change is written, once, and
        // the letter stands in the last field of the version 5 text.
        EXPECT_EQ(pane.writes, 1);
        EXPECT_EQ(fieldsOf(m.getValueString()).back(), "M");
    }
}

TEST_F(ConfigurationTAVViewTest, TheCalendarQuestionDecidesTheChange)
{
    TAVModel& m = tav(kVersion6, "P05");
    auto v = settledForm(m);
    ASSERT_TRUE(v);
    GroupComboBox& calendar = v->tavEditor().calendar();
    // The step down starts at G, so the entry reached in both blocks is the next one, J.
    ASSERT_EQ(calendar.getValue(), "G");
    const CString before = m.getValueString();
    {
        // This question is a yes or no one, and No must bring the calendar back without a report.
        test::MessageBoxScript answers({MessageBoxA::AnswerNo});
        stepDown(calendar);
        ASSERT_EQ(answers.requests().size(), 1u);
        EXPECT_EQ(answers.requests()[0].text, textOf(CFF_TAV::kCalendarQuestionId));
        EXPECT_EQ(calendar.getValue(), "G");
        EXPECT_EQ(pane.writes, 0);
        EXPECT_EQ(m.getValueString(), before);
    }
    {
        test::MessageBoxScript answers({MessageBoxA::AnswerYes});
        stepDown(calendar);
        ASSERT_EQ(answers.requests().size(), 1u);
        EXPECT_EQ(pane.writes, 1);
        // The calendar is feature 11, and the features begin at field 19 of the text: 19 + 11 =
        // 30.
        EXPECT_EQ(fieldsOf(m.getValueString())[30], "J");
    }
}

TEST_F(ConfigurationTAVViewTest, TheNetworkQuestionGuardsAParameterTreeMeter)
{
    // The type in the specification makes this a meter of the parameter tree, and the Y in the
    // designation gives it the network YM.
    TAVModel& m = tav("P3Y41CPTSCMDO004170L44SVtsftIlrbGFhlcVaS64lr", "P06", "TITLE=Configuration|TYPE=ParaTree");
    auto v = settledForm(m);
    ASSERT_TRUE(v);
    GroupComboBox& network = *v->groupBox(TAVView::kNetworkId);
    ASSERT_EQ(network.getValue(), "YM");
    ASSERT_TRUE(network.isEnabled()) << "a switchable network stays open in the tree";
    const CString before = m.getValueString();
    {
        // Cancel has to undo the pick in the list as well, since the list already stood on the
        // next entry when the question came.
        test::MessageBoxScript answers({MessageBoxA::AnswerCancel});
        stepDown(network);
        ASSERT_EQ(answers.requests().size(), 1u);
        EXPECT_EQ(answers.requests()[0].text, textOf(TAVView::kNetworkQuestionId));
        EXPECT_EQ(network.getValue(), "YM");
        EXPECT_EQ(pane.writes, 0);
        EXPECT_EQ(m.getValueString(), before);
    }
    {
        test::MessageBoxScript answers({MessageBoxA::AnswerOk});
        stepDown(network);
        ASSERT_EQ(answers.requests().size(), 1u);
        EXPECT_EQ(pane.writes, 1);
    }
}

TEST_F(ConfigurationTAVViewTest, SwitchingTheConfigurationSelectsAndReportsOnce)
{
    TAVModel& m = tav(kVersion4, "P04");
    auto v = settledForm(m);
    ASSERT_TRUE(v);
    ConfigurationBaseView& asTree = *v;
    asTree.switchConfiguration("P03");
    test::pump();
    EXPECT_EQ(v->groupBox(TAVView::kFirmwareId)->getValue(), "P03");
    // The switch moves the firmware and whatever depends on it, but the model hears of it in one
    // write.
    EXPECT_EQ(pane.writes, 1);
    EXPECT_EQ(fieldsOf(m.getValueString())[0], "P03");
}

TEST_F(ConfigurationTAVViewTest, AReadOnlyModelLocksEveryInputAndTheFeatureSet)
{
    // Each round has its own view, which is destroyed before tav() replaces the model in the next.
    // The two designations bring up the two editors.
    for (const auto& [designation, version] : {std::pair{kVersion6, "P05"}, std::pair{kKelban, "Q03"}}) {
        SCOPED_TRACE(version);
        TAVModel& m = tav(designation, version);
        // Adds one mask in each round; both stay in the fixture's list until the teardown.
        readOnly(m);
        auto v = settledForm(m);
        ASSERT_TRUE(v);
        for (int id : {TAVView::kFirmwareId, TAVView::kMeasurementId, TAVView::kNetworkId, TAVView::kConnectionId,
                       TAVView::kAccuracyId, TAVView::kVoltageRangeId, TAVView::kBasicCurrentId,
                       TAVView::kMaximumCurrentId, TAVView::kInterfaceId, TAVView::kUnId, TAVView::kLedId,
                       TAVView::kFrequencyId, TAVView::kR2Id, TAVView::kBoardId, TAVView::kBoardInterfaceId,
                       TAVView::kTariffControlId, TAVView::kStartCurrentId, TAVView::kStartModeId,
                       TAVView::kFunctionalRangeId})
            EXPECT_FALSE(v->item(id)->isEnabled()) << id;
        // Both branches need one type, so the first is cast to the base class; the loop below can
        // then ask either editor for its controls.
        SubDlgView& editor = v->isKelbanMode() ? static_cast<SubDlgView&>(v->kelbanEditor()) : v->tavEditor();
        for (int id : v->isKelbanMode() ? std::vector<int>{CFF_KELBAN::kFraudId, CFF_KELBAN::kProtocolsId}
                                        : std::vector<int>{CFF_TAV::kFraudId, CFF_TAV::kTarifficationId,
                                                           CFF_TAV::kCalendarId, CFF_TAV::kStoredValuesId})
            EXPECT_FALSE(editor.getItem(id)->isEnabled()) << id;
    }
}

// --- the feature-set editors

TEST_F(ConfigurationTAVViewTest, TavFeatureTextsGrowWithTheVersion)
{
    TAVModel& m = tav(kTwoProfiles, "P06");
    auto v = settledForm(m);
    ASSERT_TRUE(v);
    CFF_TAV& e = v->tavEditor();
    // A capital letter stands for a feature that is on and a small one for it being off. These 15
    // fields are the version 4 text; later firmwares append six, and P06 another two, which gives
    // 21 and 23.
    const CString head = "M|T|V|P|7|S|S|S|T|F|L|G|M|ID|Type";
    const CString off = "m|t|v|E|0|s|s|s|t|f|l|G|m|ID|Type";
    struct Case {
        const char* firmware;
        CString text;
    };
    for (const Case& c : {Case{"P04", head}, Case{"P04", off}, Case{"P05", head + "|H|L|C|V|A|50"},
                          Case{"P05", off + "|h|l|c|v|a|100"}, Case{"P06", head + "|H|L|C|V|A|50|L|R"},
                          Case{"P06", off + "|h|l|c|v|a|100|l|r"}, Case{"P50", head + "|H|L|C|V|A|50"}}) {
        SCOPED_TRACE(c.text.GetString());
        // The text is read first and the firmware told afterwards; the text composed then has the
        // length that firmware calls for. P50 gets 21 fields, as P05 does.
        e.setValueText(c.text);
        e.setFirmwareVersion(c.firmware);
        EXPECT_EQ(e.getValueText(), c.text);
    }
    // A version 4 text read on a later firmware gets the later fields.
    e.setValueText(head);
    e.setFirmwareVersion("P06");
    // The text had 15 fields, so eight are added with values the editor supplies.
    EXPECT_EQ(fieldsOf(e.getValueText()).size(), 23u);
    // Any other character reads as off.
    e.setValueText("x|t|v|P|1|S|S|S|T|F|L|G|M|ID|Type");
    EXPECT_EQ(fieldsOf(e.getValueText())[0], "m");
    EXPECT_EQ(fieldsOf(e.getValueText())[4], "0");
}

TEST_F(ConfigurationTAVViewTest, KelbanFeatureTextsHaveTwelveFields)
{
    TAVModel& m = tav(kKelban, "Q03");
    auto v = settledForm(m);
    ASSERT_TRUE(v);
    CFF_KELBAN& e = v->kelbanEditor();
    // The second text ends in two empty fields, the id and the type, and must still come back with
    // its twelve.
    for (const CString& text : {CString("O|M|T|V|L|I|B|7|T|F|ID|Type"), CString("o|m|t|v|l|D|b|0|t|f||")}) {
        e.setValueText(text);
        EXPECT_EQ(e.getValueText(), text);
    }
}

TEST_F(ConfigurationTAVViewTest, FraudDetectionCarriesItsDependentFeatures)
{
    TAVModel& m = tav(kVersion4, "P04");
    auto v = settledForm(m);
    ASSERT_TRUE(v);
    CFF_TAV& e = v->tavEditor();
    e.setValueText("M|T|V|P|7|S|S|S|T|F|L|G|M|ID|Type");
    e.enable(true);
    ASSERT_TRUE(e.getItem(CFF_TAV::kMaxLoadId)->isVisible()) << "only a P04 meter shows the maximum load";
    // The text has fraud detection on, so this first click turns it off; its dependents lose their
    // tick and are disabled.
    clickIn(e, CFF_TAV::kFraudId);
    for (int id : {CFF_TAV::kStrongFieldId, CFF_TAV::kFrontCoverId, CFF_TAV::kTerminalCoverId, CFF_TAV::kMaxLoadId}) {
        EXPECT_FALSE(e.isChecked(id)) << id;
        EXPECT_FALSE(e.getItem(id)->isEnabled()) << id;
    }
    // Turning it on again opens the dependents but does not restore their ticks. That is why the
    // maximum load stays disabled: it also needs the field detection, which is unticked by now.
    clickIn(e, CFF_TAV::kFraudId);
    for (int id : {CFF_TAV::kStrongFieldId, CFF_TAV::kFrontCoverId, CFF_TAV::kTerminalCoverId})
        EXPECT_TRUE(e.getItem(id)->isEnabled()) << id;
    EXPECT_FALSE(e.getItem(CFF_TAV::kMaxLoadId)->isEnabled()) << "until the field detection is ticked";
    clickIn(e, CFF_TAV::kStrongFieldId);
    EXPECT_TRUE(e.getItem(CFF_TAV::kMaxLoadId)->isEnabled());
    // The form must go before the next tav() destroys the model under it.
    v.reset();

    // Kelban: the terminal cover came with Q03.
    TAVModel& k = tav(kKelban, "Q01");
    auto kv = settledForm(k);
    ASSERT_TRUE(kv);
    CFF_KELBAN& ke = kv->kelbanEditor();
    ke.setValueText("O|M|T|V|L|I|B|7|T|F|ID|Type");
    ke.enable(true);
    // Off and on again, to let the rule decide anew what may be enabled. On Q01 the front cover
    // opens and the terminal cover stays off and disabled.
    clickIn(ke, CFF_KELBAN::kFraudId);
    clickIn(ke, CFF_KELBAN::kFraudId);
    EXPECT_TRUE(ke.getItem(CFF_KELBAN::kFrontCoverId)->isEnabled());
    EXPECT_FALSE(ke.getItem(CFF_KELBAN::kTerminalCoverId)->isEnabled());
    EXPECT_FALSE(ke.isChecked(CFF_KELBAN::kTerminalCoverId));
}

TEST_F(ConfigurationTAVViewTest, LoadProfileClicksSplitTheMemory)
{
    TAVModel& m = tav(kTwoProfiles, "P06");
    auto v = settledForm(m);
    ASSERT_TRUE(v);
    CFF_TAV& e = v->tavEditor();
    // Both load profiles are on and the memory stands at 70, a value none of the clicks below
    // produces.
    e.setValueText("M|T|V|P|7|S|S|S|T|F|L|G|m|ID|Type|h|L|c|v|a|70|l|r");
    e.enable(true);
    ASSERT_TRUE(e.getItem(CFF_TAV::kMemoryId)->isVisible()) << "a meter with both profiles";
    clickIn(e, CFF_TAV::kLoadProfile2Id);
    // The number is the share of the first profile: with the second one off it gets 100.
    EXPECT_EQ(e.memory().getValue(), "100");
    clickIn(e, CFF_TAV::kLoadProfile2Id);
    // Turning the second profile on splits the memory evenly; the 70 from before is not brought
    // back.
    EXPECT_EQ(e.memory().getValue(), "50");
    clickIn(e, CFF_TAV::kLoadProfileId);
    // Without the first profile its share is 0.
    EXPECT_EQ(e.memory().getValue(), "0");
}

TEST_F(ConfigurationTAVViewTest, DistortionAndReactiveCalculationExcludeEachOtherFromVersion6)
{
    for (const auto& [version, valid] : {std::pair{"P06", false}, std::pair{"P05", true}}) {
        TAVModel& m = tav(kTwoProfiles, version);
        auto v = settledForm(m);
        ASSERT_TRUE(v);
        CFF_TAV& e = v->tavEditor();
        // Turns on both the H in field 15 and the R in field 22. The same text is judged on both
        // firmwares, so the version alone makes the difference.
        e.setValueText("M|T|V|P|7|S|S|S|T|F|L|G|m|ID|Type|H|L|c|v|a|50|l|R");
        EXPECT_EQ(e.isValid(), valid) << version;
        // Both controls carry the mark, since either of them could be changed to settle the
        // conflict.
        EXPECT_EQ(e.distortion().isValid(), valid);
        EXPECT_EQ(e.reactive().isValid(), valid);
    }
}

TEST_F(ConfigurationTAVViewTest, FunctionalRangesPresetAndLockTheFeatures)
{
    TAVModel& m = tav(kTwoProfiles, "P05");
    auto v = settledForm(m);
    ASSERT_TRUE(v);
    CFF_TAV& e = v->tavEditor();
    // The starting text for each range, with 21 fields as on version 5. Most features are on, so
    // that switching them off shows.
    const CString all = "M|T|V|E|7|S|S|S|T|F|L|G|m|ID|Type|H|L|C|v|a|50";
    struct Case {
        const char* letter;
        std::vector<int> on;
        std::vector<int> off;
    };
    using E = CFF_TAV;
    const Case cases[] = {
        {"M", {E::kStoredValuesId}, {E::kAlertLedId, E::kStrongFieldId, E::kFraudId, E::kSmsId, E::kLoadProfile2Id,
                                     E::kDistortionId, E::kFrontCoverId, E::kTerminalCoverId}},
        {"T", {E::kLoadProfileId, E::kLoadProfile2Id, E::kQualityId, E::kFraudId, E::kFrontCoverId},
         {E::kSmsId, E::kDistortionId}},
        {"N", {E::kLoadProfileId, E::kFraudId}, {E::kLoadProfile2Id, E::kDistortionId}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        // Resets the features in each round, as the range applied before has changed them.
        e.setValueText(all);
        e.enable(true);
        // With true the range sets the features to its presets. The two lists name the ones it
        // must leave on and off; features not listed are not checked.
        e.applyFunctionalRange(true, c.letter);
        for (int id : c.on)
            EXPECT_TRUE(e.isChecked(id)) << id;
        for (int id : c.off)
            EXPECT_FALSE(e.isChecked(id)) << id;
    }
    e.setValueText(all);
    e.enable(true);
    e.applyFunctionalRange(true, "M");
    // The starting text has E as its tariffication, so the P comes from the preset.
    EXPECT_EQ(e.tariffication().getValue(), "P");
    // With false the features that the range fixes are locked. Range M leaves the first load
    // profile open to the user.
    e.applyFunctionalRange(false, "M");
    for (int id : {E::kTarifficationId, E::kStoredValuesId, E::kFraudId, E::kAlertLedId, E::kLoadProfile2Id})
        EXPECT_FALSE(e.getItem(id)->isEnabled()) << id;
    EXPECT_TRUE(e.getItem(E::kLoadProfileId)->isEnabled());
    // Lifts the locks of range M first; otherwise a control found disabled below might still be so
    // from there.
    e.enable(true);
    e.applyFunctionalRange(false, "T");
    EXPECT_FALSE(e.getItem(E::kQualityId)->isEnabled());
    EXPECT_TRUE(e.getItem(E::kDemandId)->isEnabled());
}

} // namespace
