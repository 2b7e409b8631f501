/*
 * Drives the configuration form over a model that each test sets up for a chosen firmware version
 * and designation, then checks the text the form composes, the items its boxes offer and which
 * controls are visible or enabled. The identity goes into the device description first, the object
 * references are resolved next, and only then is the model built under the root and prepared for
 * form<View>(). The fixture owns model and root, while a view belongs to the test body and is gone
 * before the model it shows is replaced or freed. Teardown runs the posted configuration work
 * before it releases either of them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationChange.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModel.h"
#include "views/forms/ConfigurationView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

using View = ConfigurationView;

// References joined by "!", in the form setReferences() takes; the fixture's helper and the
// tree-mode test share the list so that both resolve the same objects.
constexpr const char* kObjects = "CFG01!PRV01!EVL01!STV01!LDP01!LDP03!CLK01!MMS01!DMM01";

// Holds one model at a time: a second call of configuration() frees the model of the first, so a
// reference or view of the earlier one must not be used after it.
class ConfigurationViewTest : public FormFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the root is built on dd.
        FormFixture::SetUp();
        root = std::make_unique<RootViewModel>(dd.get(), "", false);
    }
    void TearDown() override
    {
        // Work that was posted runs while model and root still exist. The model goes next, as it
        // was given a raw pointer to the root, and the base teardown comes last.
        runPostedConfigurationWork();
        model.reset();
        root.reset();
        FormFixture::TearDown();
    }
    // The base-family meter of the firmware, direct connected on four wires.
    ConfigurationModel& configuration(const char* version, const char* designation = "BxM31CPTSCMDO00000000 T0s")
    {
        identity(designation, version);
        ModelInfo info(dd.get());
        // EXPECT rather than ASSERT: a fatal gtest assertion needs a function returning void, and
        // this one returns a reference.
        EXPECT_TRUE(info.setReferences(kObjects, false, false));
        model = std::make_unique<ConfigurationModel>(info, "TITLE=Configuration", root.get());
        model->releaseNotifications();
        model->prepare(true);
        // 230 V, 5 (100) A, a short LED pulse: a meter with meter constants.
        model->setNum(ConfigurationModel::NominalVoltageRange, 2);
        // These are codes from the form's lists, not amounts: 4 stands for the 5 A and 10 for the
        // 100 A named above.
        model->setNum(ConfigurationModel::BasicCurrent, 4);
        model->setNum(ConfigurationModel::MaximumCurrent, 10);
        model->setNum(ConfigurationModel::LEDPulseLength, 0);
        return *model;
    }
    static std::vector<std::string> fieldsOf(const CString& text)
    {
        std::vector<std::string> fields;
        // Copies each field into a std::string, so the result does not depend on the split list
        // and gtest can print it.
        for (const CString& f : valueText::split(text))
            fields.emplace_back(f.GetString());
        return fields;
    }
    // The texts a box offers, joined by "~".
    static std::string shown(const ComboBox& box)
    {
        std::string texts;
        // The separator goes before each text but the first: items A and B give "A~B", and an
        // empty box gives an empty string.
        for (int i = 0; i < box.getCount(); ++i)
            texts += (i ? "~" : "") + box.getLBText(i);
        return texts;
    }

    // Declared before the model and therefore destroyed after it, which matches the order in
    // TearDown().
    std::unique_ptr<RootViewModel> root;
    std::unique_ptr<ConfigurationModel> model;
};

// The versions sit on both sides of each step: 8 fields up to B20, 15 for B21 and B22, 17 from
// B23, with B40 showing no further growth.
TEST_F(ConfigurationViewTest, TheValueTextGrowsWithTheFirmware)
{
    const std::pair<const char*, size_t> cases[] = {{"B14", 8}, {"B20", 8}, {"B21", 15}, {"B22", 15},
                                                    {"B23", 17}, {"B31", 17}, {"B40", 17}};
    for (const auto& [version, count] : cases) {
        SCOPED_TRACE(version);
        // The view lives for one round only, so it is destroyed before the next configuration()
        // call replaces its model.
        auto v = form<View>(configuration(version));
        ASSERT_TRUE(v);
        const std::vector<std::string> fields = fieldsOf(v->getValueString());
        ASSERT_EQ(fields.size(), count);
        EXPECT_EQ(fields[0], test::shownText(*v->item(View::kDesignationId)));
        // The designation given to configuration() is 25 characters long; whatever the form shows
        // after it is left open here.
        EXPECT_EQ(fields[0].substr(0, 25), "BxM31CPTSCMDO00000000 T0s");
        // Building the form and composing its text must not count as an edit by the user.
        EXPECT_FALSE(v->isModified());
    }
}

// Fields 4 and 5 are read by index. Field 4 keeps the chosen constant under both measurement
// bases, while field 5 carries it for base "1" and falls to "0" for base "2".
TEST_F(ConfigurationViewTest, TheReactiveConstantFollowsTheMeasurementBase)
{
    auto v = form<View>(configuration("B23"));
    ASSERT_TRUE(v);
    auto& r2 = static_cast<ComboBox&>(*v->item(View::kR2Id));
    // The first entry is selected and read below, so an empty list has to stop the test here.
    ASSERT_GT(r2.getCount(), 0);
    r2.setCurSel(0);
    const std::string constant = r2.getLBText(0);
    GroupComboBox& base = *v->groupBox(View::kMeasurementId);
    // The group decides which items the box holds, so it is chosen before a value is looked up in
    // it.
    base.selectGroup(0);
    base.selectValue("1");
    EXPECT_EQ(fieldsOf(v->getValueString())[4], constant);
    EXPECT_EQ(fieldsOf(v->getValueString())[5], constant);
    base.selectValue("2");
    EXPECT_EQ(fieldsOf(v->getValueString())[4], constant);
    EXPECT_EQ(fieldsOf(v->getValueString())[5], "0");
}

// One row: the control id of a box, the group to select in it, and the expected items in the form
// shown() returns.
struct TableCase {
    int box;
    int group;
    const char* texts;
};

// One B40 form serves all rows, and some boxes come up twice, such as the accuracy box with groups
// 0 and 4, so a new group must replace the old items. The comparison is exact: order, the trailing
// space of "active energy " and the two dots in "100..415" all count.
TEST_F(ConfigurationViewTest, EachBoxOffersTheItemsOfItsGroup)
{
    const TableCase cases[] = {
        {View::kFirmwareId, 0, "B13~B14~B20~B21~B22~B23~B24~B30~B31~B32~B33~B40~B41"},
        {View::kMeasurementId, 0, "active and reactive energy~active energy "},
        {View::kAccuracyId, 0, "class 1~class 0.5S~class 0.2S~class B~class C"},
        {View::kAccuracyId, 4, "class 0.5S~class 0.2S"},
        {View::kRangeId, 1, "3 x 100...120 V~3 x 220...240 V~3 x 100..415 V"},
        {View::kRangeId, 4, "3 x 110/190...133/230 V~3 x 220/380...240/415 V~3 x 220/380...240/415 V (800V Peak China)"},
        {View::kBasicCurrentId, 5, "0.3 A~1 A (200%)~5 A (200%)~1 A (1000%)"},
        {View::kBasicCurrentId, 9, "5 A (400%)"},
        {View::kImaxId, 9, "40 A~60 A~80 A~100 A~120 A"},
        {View::kImaxId, 10, "15 A~20 A"},
        {View::kSensorId, 0, "Shunt + VTR~Embedded Coil"},
        {View::kTariffControlId, 1, "control inputs only~control inputs and time of use~control inputs or time of use"},
        {View::kCalendarId, 2, "Jalali"},
        {View::kDisplayId, 1, "backlight~no backlight~chinese display"},
        {View::kStartModeId, 0, "according to IEC standard~user defined"},
        {View::kNetworkId, 1, "four-wire network (M)~three-wire network (F)~three-wire network (P) / two phases"},
        {View::kFrequencyId, 0, "50 (16 2/3) Hz~60 Hz"},
        {View::kLossesId, 3, "none"},
        {View::kConnectionId, 3, "transformer operated"},
        {View::kBoardId, 7,
         "0000 (no extension board)~0080 (Supercap board)~0600 (0 inputs / 6 outputs)~2400 (2 inputs / 4 outputs)~"
         "4200 (4 inputs / 2 outputs)~4210 (4 active inputs / 2 relay outputs 8A)~0450 (4 outputs / power supply)~"
         "0470 (4 outputs / external DC power supply 12-48V)~3260 (3 inputs / 2 outputs / DC power supply)"},
    };
    auto v = form<View>(configuration("B40"));
    ASSERT_TRUE(v);
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.box);
        GroupComboBox& box = *v->groupBox(c.box);
        box.selectGroup(c.group);
        EXPECT_EQ(shown(box), c.texts) << "group " << c.group;
    }
}

// The value identifies the entry, and the four characters that open its text are the board code.
// The two do not sort alike: 28 belongs to 0080, 26 to 3260 and 32 to 4210.
TEST_F(ConfigurationViewTest, TheExtensionBoardValuesAreTheListPositions)
{
    auto v = form<View>(configuration("B40"));
    ASSERT_TRUE(v);
    GroupComboBox& board = *v->groupBox(View::kBoardId);
    board.selectGroup(6);
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0000"}, {"28", "0080"}, {"32", "4210"}, {"26", "3260"}, {"30", "0470"}};
    for (const auto& [value, code] : cases) {
        SCOPED_TRACE(value);
        board.selectValue(value);
        // Without a selection the index is negative and must not reach getLBText().
        ASSERT_GE(board.getCurSel(), 0);
        EXPECT_EQ(board.getLBText(board.getCurSel()).substr(0, 4), code);
        EXPECT_EQ(board.getValue(), value);
    }
    // 33 is in no group of the firmware: nothing is selected.
    board.selectValue("33");
    // The loop ended with value 30 selected; an unknown value has to clear that selection, not
    // keep it.
    EXPECT_LT(board.getCurSel(), 0);
}

// On B31 the smart grid group is hidden and the software group takes over its top edge; from B32
// on the group stays visible and the software group keeps a place of its own.
TEST_F(ConfigurationViewTest, TheSmartGridGroupCollapsesOnceBeforeB32)
{
    const std::pair<const char*, bool> cases[] = {{"B31", true}, {"B32", false}, {"B40", false}};
    for (const auto& [version, collapsed] : cases) {
        SCOPED_TRACE(version);
        auto v = form<View>(configuration(version));
        ASSERT_TRUE(v);
        // Read before enableControls(), so it is the position from the form's initial layout that
        // the software group is compared with.
        const int smartTop = v->item(View::kSmartGroupId)->getRect().top;
        v->enableControls(true);
        const int softwareTop = v->item(View::kSoftwareGroupId)->getRect().top;
        const int boardTop = v->item(View::kBoardGroupId)->getRect().top;
        EXPECT_EQ(softwareTop == smartTop, collapsed);
        EXPECT_EQ(v->item(View::kSmartGroupId)->isVisible(), !collapsed);
        EXPECT_EQ(v->item(View::kNetworkMeasId)->isVisible(), !collapsed);
        // The group's own check box is in none of the sets.
        EXPECT_TRUE(v->item(View::kSmartId)->isVisible());
        // An empty refresh and a second enableControls() must leave the groups where they are;
        // moving them up again by the same distance would show as a changed top.
        v->refreshFromModel(CString());
        v->enableControls(true);
        EXPECT_EQ(v->item(View::kSoftwareGroupId)->getRect().top, softwareTop);
        EXPECT_EQ(v->item(View::kBoardGroupId)->getRect().top, boardTop);
    }
}

// TYPE=Paratree in the model's specification selects the mode. The model is built by hand because
// configuration() uses the plain specification and fixes the range at 2.
TEST_F(ConfigurationViewTest, TreeModeOffersOnlyCurrentVoltageAndConstantOnAWideRange)
{
    // Range 6 is wide, range 2 is not.
    for (const std::int64_t range : {6, 2}) {
        SCOPED_TRACE(range);
        identity("BxM31CPTSCMDO00000000 T0s", "B23");
        ModelInfo info(dd.get());
        ASSERT_TRUE(info.setReferences(kObjects, false, false));
        model = std::make_unique<ConfigurationModel>(info, "TITLE=Configuration|TYPE=Paratree", root.get());
        model->releaseNotifications();
        model->prepare(true);
        model->setNum(ConfigurationModel::NominalVoltageRange, range);
        model->setNum(ConfigurationModel::MaximumCurrent, 10);
        auto v = form<View>(*model);
        ASSERT_TRUE(v);
        // Even with the controls enabled, the mode holds back the nine boxes listed below for both
        // ranges, and lets kImaxId and kUnId through for range 6 only.
        v->enableControls(true);
        const bool wide = range == 6;
        EXPECT_EQ(v->item(View::kImaxId)->isEnabled(), wide);
        EXPECT_EQ(v->item(View::kUnId)->isEnabled(), wide);
        for (int id : {View::kFirmwareId, View::kRangeId, View::kBasicCurrentId, View::kStoredId, View::kLedId,
                       View::kTarifficationId, View::kProfileId, View::kCalendarId, View::kStartModeId})
            EXPECT_FALSE(v->item(id)->isEnabled()) << id;
    }
}

// The sixth character of the designation is X where the other tests have C. The measurement box
// then has no matching item and counts as invalid, yet the designation is still shown with its X
// unchanged.
TEST_F(ConfigurationViewTest, AnUnknownLetterOrPulseLengthLeavesTheBoxWithoutSelection)
{
    configuration("B23", "BxM31XPTSCMDO00000000 T0s");
    // Overrides the 0 that configuration() has set, and does so before the form is built, so the
    // box meets the code 2 from the start.
    model->setNum(ConfigurationModel::LEDPulseLength, 2);
    auto v = form<View>(*model);
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->groupBox(View::kMeasurementId)->isValid());
    EXPECT_EQ(static_cast<ComboBox&>(*v->item(View::kLedId)).getCurSel(), -1);
    EXPECT_EQ(test::shownText(*v->item(View::kDesignationId)), "BxM31XPTSCMDO00000000 T0s");
}

} // namespace
