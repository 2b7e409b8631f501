#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Calendar.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationChange.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/tests/CountingChangeHost.h"
#include "views/controls/StatusComboBox.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/forms/configuration/ConfigurationView.h"
#include "views/framework/CheckedInputs.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

using ConfigView = ConfigurationView;

constexpr const char* kObjects = "CFG01!PRV01!EVL01!STV01!LDP01!LDP03!CLK01!MMS01!DMM01";

class ConfigurationViewTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        root = std::make_unique<RootViewModel>(dd.get(), "", false);
    }
    void TearDown() override
    {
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
        EXPECT_TRUE(info.setReferences(kObjects, false, false));
        model = std::make_unique<ConfigurationModel>(info, "TITLE=Configuration", root.get());
        model->releaseNotifications();
        model->prepare(true);
        // 230 V, 5 (100) A, a short LED pulse: a meter with meter constants.
        model->setNum(ConfigurationModel::NominalVoltageRange, 2);
        model->setNum(ConfigurationModel::BasicCurrent, 4);
        model->setNum(ConfigurationModel::MaximumCurrent, 10);
        model->setNum(ConfigurationModel::LEDPulseLength, 0);
        return *model;
    }
    static std::vector<std::string> fieldsOf(const CString& text)
    {
        std::vector<std::string> fields;
        for (const CString& f : valueText::split(text))
            fields.emplace_back(f.GetString());
        return fields;
    }
    // The texts a box offers, joined by "~".
    static std::string shown(const ComboBox& box)
    {
        std::string texts;
        for (int i = 0; i < box.getCount(); ++i)
            texts += (i ? "~" : "") + box.getLBText(i);
        return texts;
    }

    // Picks the entry with the value by arrow keys from the current one, as
    // a user would.
    static void pick(GroupComboBox& box, const char* value)
    {
        const int before = box.getCurSel();
        box.selectValue(value);
        const int target = box.getCurSel();
        box.setCurSel(before);
        ASSERT_GE(target, 0) << value << " is not offered in group " << box.getCurrentGroup() << " of " << box.getCount();
        box.setFocus();
        for (int i = 0; i < box.getCount() && box.getCurSel() != target; ++i) {
            test::key(box, box.getCurSel() < target ? VK_DOWN : VK_UP);
            test::pump();
        }
        ASSERT_EQ(box.getValue(), value);
    }
    void click(ConfigView& v, int id)
    {
        test::click(*v.item(id), {5, 5});
        test::pump();
    }
    void typeInto(ConfigView& v, int id, const char* text)
    {
        Window& field = *v.item(id);
        focus(field);
        static_cast<Edit&>(field).setSel(0, -1);
        test::type(field, text);
        test::key(field, VK_TAB);
        test::pump();
    }
    std::string designationOf() const { return model->textValue(ConfigurationModel::MeterConfiguration).GetString(); }
    std::int64_t num(ConfigurationModel::Num which) const { return model->numValue(which); }

    std::unique_ptr<RootViewModel> root;
    std::unique_ptr<ConfigurationModel> model;
};

TEST_F(ConfigurationViewTest, TheValueTextGrowsWithTheFirmware)
{
    const std::pair<const char*, size_t> cases[] = {{"B14", 8}, {"B20", 8}, {"B21", 15}, {"B22", 15},
                                                    {"B23", 17}, {"B31", 17}, {"B40", 17}};
    for (const auto& [version, count] : cases) {
        SCOPED_TRACE(version);
        auto v = form<ConfigView>(configuration(version));
        ASSERT_TRUE(v);
        const std::vector<std::string> fields = fieldsOf(v->getValueString());
        ASSERT_EQ(fields.size(), count);
        EXPECT_EQ(fields[0], test::shownText(*v->item(ConfigView::kDesignationId)));
        EXPECT_EQ(fields[0].substr(0, 25), "BxM31CPTSCMDO00000000 T0s");
        EXPECT_FALSE(v->isModified());
    }
}

TEST_F(ConfigurationViewTest, TheReactiveConstantFollowsTheMeasurementBase)
{
    auto v = form<ConfigView>(configuration("B23"));
    ASSERT_TRUE(v);
    auto& r2 = static_cast<ComboBox&>(*v->item(ConfigView::kR2Id));
    ASSERT_GT(r2.getCount(), 0);
    r2.setCurSel(0);
    const std::string constant = r2.getLBText(0);
    GroupComboBox& base = *v->groupBox(ConfigView::kMeasurementId);
    base.selectGroup(0);
    base.selectValue("1");
    EXPECT_EQ(fieldsOf(v->getValueString())[4], constant);
    EXPECT_EQ(fieldsOf(v->getValueString())[5], constant);
    base.selectValue("2");
    EXPECT_EQ(fieldsOf(v->getValueString())[4], constant);
    EXPECT_EQ(fieldsOf(v->getValueString())[5], "0");
}

struct TableCase {
    int box;
    int group;
    const char* texts;
};

TEST_F(ConfigurationViewTest, EachBoxOffersTheItemsOfItsGroup)
{
    const TableCase cases[] = {
        {ConfigView::kFirmwareId, 0, "B13~B14~B20~B21~B22~B23~B24~B30~B31~B32~B33~B40~B41"},
        {ConfigView::kMeasurementId, 0, "active and reactive energy~active energy "},
        {ConfigView::kAccuracyId, 0, "class 1~class 0.5S~class 0.2S~class B~class C"},
        {ConfigView::kAccuracyId, 4, "class 0.5S~class 0.2S"},
        {ConfigView::kRangeId, 1, "3 x 100...120 V~3 x 220...240 V~3 x 100..415 V"},
        {ConfigView::kRangeId, 4,
         "3 x 110/190...133/230 V~3 x 220/380...240/415 V~3 x 220/380...240/415 V (800V Peak China)"},
        {ConfigView::kBasicCurrentId, 5, "0.3 A~1 A (200%)~5 A (200%)~1 A (1000%)"},
        {ConfigView::kBasicCurrentId, 9, "5 A (400%)"},
        {ConfigView::kImaxId, 9, "40 A~60 A~80 A~100 A~120 A"},
        {ConfigView::kImaxId, 10, "15 A~20 A"},
        {ConfigView::kSensorId, 0, "Shunt + VTR~Embedded Coil"},
        {ConfigView::kTariffControlId, 1,
         "control inputs only~control inputs and time of use~control inputs or time of use"},
        {ConfigView::kCalendarId, 2, "Jalali"},
        {ConfigView::kDisplayId, 1, "backlight~no backlight~chinese display"},
        {ConfigView::kStartModeId, 0, "according to IEC standard~user defined"},
        {ConfigView::kNetworkId, 1, "four-wire network (M)~three-wire network (F)~three-wire network (P) / two phases"},
        {ConfigView::kFrequencyId, 0, "50 (16 2/3) Hz~60 Hz"},
        {ConfigView::kLossesId, 3, "none"},
        {ConfigView::kConnectionId, 3, "transformer operated"},
        {ConfigView::kBoardId, 7,
         "0000 (no extension board)~0080 (Supercap board)~0600 (0 inputs / 6 outputs)~2400 (2 inputs / 4 outputs)~"
         "4200 (4 inputs / 2 outputs)~4210 (4 active inputs / 2 relay outputs 8A)~0450 (4 outputs / power supply)~"
         "0470 (4 outputs / external DC power supply 12-48V)~3260 (3 inputs / 2 outputs / DC power supply)"},
    };
    auto v = form<ConfigView>(configuration("B40"));
    ASSERT_TRUE(v);
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.box);
        GroupComboBox& box = *v->groupBox(c.box);
        box.selectGroup(c.group);
        EXPECT_EQ(shown(box), c.texts) << "group " << c.group;
    }
}

TEST_F(ConfigurationViewTest, TheExtensionBoardValuesAreTheListPositions)
{
    auto v = form<ConfigView>(configuration("B40"));
    ASSERT_TRUE(v);
    GroupComboBox& board = *v->groupBox(ConfigView::kBoardId);
    board.selectGroup(6);
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0000"}, {"28", "0080"}, {"32", "4210"}, {"26", "3260"}, {"30", "0470"}};
    for (const auto& [value, code] : cases) {
        SCOPED_TRACE(value);
        board.selectValue(value);
        ASSERT_GE(board.getCurSel(), 0);
        EXPECT_EQ(board.getLBText(board.getCurSel()).substr(0, 4), code);
        EXPECT_EQ(board.getValue(), value);
    }
    // 33 is in no group of the firmware: nothing is selected.
    board.selectValue("33");
    EXPECT_LT(board.getCurSel(), 0);
}

TEST_F(ConfigurationViewTest, TheSmartGridGroupCollapsesOnceBeforeB32)
{
    const std::pair<const char*, bool> cases[] = {{"B31", true}, {"B32", false}, {"B40", false}};
    for (const auto& [version, collapsed] : cases) {
        SCOPED_TRACE(version);
        auto v = form<ConfigView>(configuration(version));
        ASSERT_TRUE(v);
        const int smartTop = v->item(ConfigView::kSmartGroupId)->getRect().top;
        v->enableControls(true);
        const int softwareTop = v->item(ConfigView::kSoftwareGroupId)->getRect().top;
        const int boardTop = v->item(ConfigView::kBoardGroupId)->getRect().top;
        EXPECT_EQ(softwareTop == smartTop, collapsed);
        EXPECT_EQ(v->item(ConfigView::kSmartGroupId)->isVisible(), !collapsed);
        EXPECT_EQ(v->item(ConfigView::kNetworkMeasId)->isVisible(), !collapsed);
        // The group's own check box is in none of the sets, but goes with the
        // group: left alone it would sit over the nominal voltage's row.
        EXPECT_EQ(v->item(ConfigView::kSmartId)->isVisible(), !collapsed);
        v->refreshFromModel(CString());
        v->enableControls(true);
        EXPECT_EQ(v->item(ConfigView::kSoftwareGroupId)->getRect().top, softwareTop);
        EXPECT_EQ(v->item(ConfigView::kBoardGroupId)->getRect().top, boardTop);
    }
}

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
        auto v = form<ConfigView>(*model);
        ASSERT_TRUE(v);
        v->enableControls(true);
        const bool wide = range == 6;
        EXPECT_EQ(v->item(ConfigView::kImaxId)->isEnabled(), wide);
        EXPECT_EQ(v->item(ConfigView::kUnId)->isEnabled(), wide);
        for (int id : {ConfigView::kFirmwareId, ConfigView::kRangeId, ConfigView::kBasicCurrentId,
                       ConfigView::kStoredId, ConfigView::kLedId, ConfigView::kTarifficationId, ConfigView::kProfileId,
                       ConfigView::kCalendarId, ConfigView::kStartModeId})
            EXPECT_FALSE(v->item(id)->isEnabled()) << id;
    }
}

TEST_F(ConfigurationViewTest, AnUnknownLetterOrPulseLengthLeavesTheBoxWithoutSelection)
{
    configuration("B23", "BxM31XPTSCMDO00000000 T0s");
    model->setNum(ConfigurationModel::LEDPulseLength, 2);
    auto v = form<ConfigView>(*model);
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->groupBox(ConfigView::kMeasurementId)->isValid());
    EXPECT_EQ(static_cast<ComboBox&>(*v->item(ConfigView::kLedId)).getCurSel(), -1);
    EXPECT_EQ(test::shownText(*v->item(ConfigView::kDesignationId)), "BxM31XPTSCMDO00000000 T0s");
}

struct FirmwareCase {
    const char* from;
    const char* to;
    size_t length;
    const char* blanks; // positions that hold blanks afterwards
};

TEST_F(ConfigurationViewTest, AFirmwareSwitchCutsAndBlanksTheDesignation)
{
    const FirmwareCase cases[] = {
        {"B32", "B31", 32, ""},   // cut to 32
        {"B32", "B30", 28, "23"}, // cut to 28, no cover letter
        {"B32", "B22", 23, ""},   // 23..27 blanked, the trailing blanks gone
        {"B32", "B14", 20, ""},   // 20..22 blanked as well
    };
    for (const FirmwareCase& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        configuration(c.from, "BxM41CPTSCMDO.2400 LR2STvGsarhspPNAGL");
        auto v = form<ConfigView>(*model);
        ASSERT_TRUE(v);
        pick(*v->groupBox(ConfigView::kFirmwareId), c.to);
        const std::string d = designationOf();
        EXPECT_EQ(d.size(), c.length) << d;
        for (const char* p = c.blanks; *p; p += 2) {
            const size_t at = static_cast<size_t>(std::stoi(std::string(p, 2)));
            ASSERT_LT(at, d.size());
            EXPECT_EQ(d[at], ' ') << at;
        }
        EXPECT_EQ(model->textValue(ConfigurationModel::SoftwareVersion), c.to);
    }
    // Upwards the designation grows to every position of the firmware.
    configuration("B20", "BxM41CPTSCMDO.2400 LR2S");
    auto v = form<ConfigView>(*model);
    ASSERT_TRUE(v);
    pick(*v->groupBox(ConfigView::kFirmwareId), "B32");
    EXPECT_EQ(designationOf().size(), 37u) << designationOf();
    EXPECT_EQ(designationOf()[25], 'G');
}

TEST_F(ConfigurationViewTest, CrossingB31ActivatesItsMonitorsCopiesTheEventMasksAndBackTurnsTwoPhaseIntoFourWire)
{
    configuration("B30", "BxP41CPTSCMDO.2400 LR2STvGsa");
    auto v = form<ConfigView>(*model);
    ASSERT_TRUE(v);
    text("EVT01.TriggersIfSet.0")->setValue("0000ABCD");
    for (const char* monitor : {"IMC70.State.0", "IMC71.State.0", "IMC72.State.0"})
        number(monitor)->setValue64(0);
    pick(*v->groupBox(ConfigView::kFirmwareId), "B31");
    EXPECT_EQ(text("EVT02.TriggersIfSet.0")->getValue(), "0000ABCD");
    for (const char* monitor : {"IMC70.State.0", "IMC71.State.0", "IMC72.State.0"})
        EXPECT_EQ(number(monitor)->getValue64(), 1) << monitor << " is active from B31";
    text("EVT02.TriggersIfSet.0")->setValue("00001234");
    pick(*v->groupBox(ConfigView::kFirmwareId), "B30");
    EXPECT_EQ(text("EVT01.TriggersIfSet.0")->getValue(), "00001234");
    EXPECT_EQ(designationOf()[2], 'M');
    EXPECT_EQ(num(ConfigurationModel::NetworkType), 0);
    EXPECT_EQ(num(ConfigurationModel::NominalVoltageRange), 6);
    EXPECT_EQ(v->groupBox(ConfigView::kRangeId)->getValue(), "6");
}

// Only a voltage the form was given outside the limits, and left as it is,
// becomes their midpoint: one typed there is refused beside the field.
TEST_F(ConfigurationViewTest, AMetersNominalVoltageOutsideTheLimitsBecomesTheirMidpoint)
{
    configuration("B23");
    model->setNum(ConfigurationModel::NominalVoltage, 999);
    auto v = form<ConfigView>(*model);
    ASSERT_TRUE(v);
    int lower = 0;
    int upper = 0;
    bool wide = false;
    dd->getHelper()->ratings().getNominalVoltageLimits(lower, upper, wide, true);
    ASSERT_EQ(test::shownText(*v->item(ConfigView::kUnId)), "999");
    EXPECT_FALSE(isControlInputValid(v->item(ConfigView::kUnId))) << "framed as outside";
    {
        test::MessageBoxScript answers({MessageBoxA::AnswerOk});
        focus(*v->item(ConfigView::kUnId));
        test::key(*v->item(ConfigView::kUnId), VK_TAB);
        test::pump();
        ASSERT_EQ(answers.requests().size(), 1u);
        EXPECT_EQ(answers.requests()[0].text, textOf(ConfigView::kVoltageOutsideId));
    }
    EXPECT_EQ(test::shownText(*v->item(ConfigView::kUnId)), std::to_string((lower + upper) / 2));
    EXPECT_EQ(num(ConfigurationModel::NominalVoltage), (lower + upper) / 2);
    EXPECT_TRUE(noteBeside(*v->item(ConfigView::kUnId)).empty());
}

TEST_F(ConfigurationViewTest, RefusingTheCalendarQuestionChangesNothing)
{
    configuration("B23", "BxM41CPTSCMDO.2400 LR2STvGsa");
    auto v = form<ConfigView>(*model);
    ASSERT_TRUE(v);
    const std::string before = designationOf();
    GroupComboBox& calendar = *v->groupBox(ConfigView::kCalendarId);
    ASSERT_EQ(calendar.getValue(), "G");
    calendar.setFocus();
    {
        test::MessageBoxScript answers({MessageBoxA::AnswerNo});
        test::key(calendar, VK_DOWN);
        test::pump();
        ASSERT_EQ(answers.requests().size(), 1u);
        EXPECT_EQ(answers.requests()[0].text, textOf(ConfigView::kCalendarQuestionId));
    }
    EXPECT_EQ(calendar.getValue(), "G");
    EXPECT_EQ(designationOf(), before);
    EXPECT_EQ(num(ConfigurationModel::CalendarBase), 0);
    {
        test::MessageBoxScript answers({MessageBoxA::AnswerYes});
        test::key(calendar, VK_DOWN);
        test::pump();
    }
    EXPECT_EQ(designationOf()[25], 'J');
    EXPECT_EQ(num(ConfigurationModel::CalendarBase), 1);
}

TEST_F(ConfigurationViewTest, TheDefaultVoltageFollowsTheRange)
{
    struct Case {
        std::int64_t from;
        const char* to;
        std::int64_t volts;
    };
    // One key step each; 1 V lies outside every range.
    const Case cases[] = {{0, "1", 133}, {1, "2", 230}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        configuration("B23", "BxM41CPTSCMDO.2400 LR2STvGsa");
        model->setNum(ConfigurationModel::NominalVoltageRange, c.from);
        model->setNum(ConfigurationModel::NominalVoltage, 1);
        auto v = form<ConfigView>(*model);
        ASSERT_TRUE(v);
        GroupComboBox& box = *v->groupBox(ConfigView::kRangeId);
        box.selectGroup(3);
        box.selectValue(int64ToString(c.from));
        pick(box, c.to);
        EXPECT_EQ(num(ConfigurationModel::NominalVoltage), c.volts);
        EXPECT_EQ(test::shownText(*v->item(ConfigView::kUnId)), std::to_string(c.volts));
    }
}

TEST_F(ConfigurationViewTest, UntickingTheLoadProfileFreesTheSecondProfilesPages)
{
    configuration("B33", "BxM41CPTSCMDO.2407 LR2STvGsarhsPPNAGL");
    auto v = form<ConfigView>(*model);
    ASSERT_TRUE(v);
    v->enableControls(true);
    ASSERT_EQ(static_cast<Button&>(*v->item(ConfigView::kProfile2Id)).getCheck(), BST_CHECKED);
    model->setNum(ConfigurationModel::LoadProfile2Pages, 3500);
    v->updateMemoryLayout(true);
    click(*v, ConfigView::kProfileId);
    EXPECT_EQ(static_cast<Button&>(*v->item(ConfigView::kProfile2Id)).getCheck(), BST_UNCHECKED);
    EXPECT_EQ(test::shownText(*v->item(ConfigView::kProfile2PagesId)), "0");
    EXPECT_EQ(designationOf()[31], 'p');
    DD_Helper& h = *dd->getHelper();
    const std::int64_t page = h.calendar().getMemoryBlockSize();
    const std::int64_t total = h.calendar().getMemoryBlockCount();
    // The recompute after the untick counts no pages for load profile 2.
    EXPECT_EQ(num(ConfigurationModel::LoadProfile2Start), (total + 505) * page);
    const long e = std::stol(test::shownText(*v->item(ConfigView::kEventPagesId)));
    const long s = std::stol(test::shownText(*v->item(ConfigView::kStoredPagesId)));
    EXPECT_EQ(test::shownText(*v->item(ConfigView::kProfilePagesId)), std::to_string(total - s - e));
    EXPECT_EQ(num(ConfigurationModel::StoredValuesStart), 505 * page);
}

// A number typed into the voltage or a page count that is none of its
// range is refused beside the field, which shows the number it held; the
// model, the memory layout and the designation keep theirs. The range's
// ends are taken.
TEST_F(ConfigurationViewTest, ATypedNumberOutsideItsRangeIsRefusedBesideTheFieldAndTheModelKeepsItsValue)
{
    using CM = ConfigurationModel;
    configuration("B33", "BxM41CPTSCMDO.2407 LR2STvGsarhsPPNAGL");
    model->setNum(CM::NominalVoltage, 230);
    DD_Helper& h = *dd->getHelper();
    int lower = 0;
    int upper = 0;
    bool wide = false;
    h.ratings().getNominalVoltageLimits(lower, upper, wide, true);
    const struct {
        int id;
        CM::Num part;
        long long low;
        long long high;
    } fields[] = {
        {ConfigView::kUnId, CM::NominalVoltage, lower, upper},
        {ConfigView::kEventPagesId, CM::EventLogPages, 1, h.activation().getMaximumPages("EVT01")},
        {ConfigView::kStoredPagesId, CM::StoredValuesPages, 1, h.activation().getMaximumPages("STV01")},
        {ConfigView::kProfile2PagesId, CM::LoadProfile2Pages, 50, 5000},
    };
    const CM::Num layout[] = {CM::NominalVoltage, CM::EventLogPages, CM::StoredValuesPages, CM::LoadProfilePages,
                              CM::LoadProfile2Pages, CM::EventLogStart, CM::StoredValuesStart, CM::LoadProfileStart,
                              CM::LoadProfile2Start};
    const auto snapshot = [&] {
        std::vector<std::int64_t> values;
        for (CM::Num n : layout)
            values.push_back(num(n));
        return std::pair{values, designationOf()};
    };
    for (const auto& f : fields) {
        auto v = form<ConfigView>(*model);
        ASSERT_TRUE(v);
        v->enableControls(true);
        Window& field = *v->item(f.id);
        ASSERT_TRUE(field.isVisible() && field.isEnabled()) << f.id;
        // What the form shows after one recompute of a number it takes.
        enter(field, std::to_string(f.low + 1));
        const std::string held = test::shownText(field);
        const auto before = snapshot();
        for (const std::string& typed : refusedNumbers(f.low, f.high)) {
            SCOPED_TRACE(std::to_string(f.id) + " \"" + typed + "\"");
            {
                test::MessageBoxScript none({});
                enter(field, typed);
            }
            EXPECT_EQ(test::shownText(field), held);
            EXPECT_NE(noteBeside(field).find(rangeWords(f.low, f.high)), std::string::npos) << noteBeside(field);
            EXPECT_EQ(snapshot(), before);
        }
        for (const long long end : {f.low, f.high}) {
            SCOPED_TRACE(std::to_string(f.id) + " " + std::to_string(end));
            enter(field, std::to_string(end));
            EXPECT_EQ(test::shownText(field), std::to_string(end));
            EXPECT_TRUE(noteBeside(field).empty());
            EXPECT_EQ(num(f.part), end);
        }
    }
}

TEST_F(ConfigurationViewTest, ARogowskiCoilOnB40SetsItsCurrentsAndConstant)
{
    configuration("B40", "BxM41CPTSCMDO.2400 LR2STvGsarhspPNAGL");
    auto v = form<ConfigView>(*model);
    ASSERT_TRUE(v);
    pick(*v->groupBox(ConfigView::kConnectionId), "5");
    EXPECT_EQ(num(ConfigurationModel::BasicCurrent), 10);
    EXPECT_EQ(num(ConfigurationModel::MaximumCurrent), 14);
    EXPECT_EQ(num(ConfigurationModel::ActivePulseNbr), 5000);
    EXPECT_EQ(num(ConfigurationModel::NominalVoltageRange), 2);
    EXPECT_EQ(designationOf()[4], '1');
    EXPECT_EQ(designationOf()[3], '5');
    EXPECT_EQ(model->textValue(ConfigurationModel::StartCurrentStr), "5");
    EXPECT_EQ(model->getStartCurrentMode(), 0);
}

TEST_F(ConfigurationViewTest, OneEditIsOneConfigurationChange)
{
    CountingChangeHost host;
    setConfigurationChangeHost(&host);
    configuration("B23", "BxM41CPTSCMDO.2400 LR2STvGsa");
    auto v = form<ConfigView>(*model);
    ASSERT_TRUE(v);
    host.resets = host.prepares = host.refreshes = 0;
    click(*v, ConfigView::kMagnitudeId);
    runPostedConfigurationWork();
    EXPECT_EQ(designationOf()[27], 'A');
    EXPECT_EQ(host.resets, 1);
    EXPECT_EQ(host.prepares, 1);
    EXPECT_EQ(host.refreshes, 1);
    // A handler that runs others (the network type runs the range's) and the
    // firmware switch are one change each as well.
    for (const auto& edit : std::vector<std::function<void()>>{
             [&] { pick(*v->groupBox(ConfigView::kNetworkId), "F"); }, [&] { v->switchConfiguration("B32"); }}) {
        host.resets = host.prepares = host.refreshes = 0;
        edit();
        runPostedConfigurationWork();
        EXPECT_EQ(host.resets, 1);
        EXPECT_EQ(host.prepares, 1);
        EXPECT_EQ(host.refreshes, 1);
    }
    setConfigurationChangeHost(nullptr);
}

// Deletes the form when the model reports the firmware switch, as the
// detail pane may.
class DroppingObserver : public AdvObserver {
public:
    void updateWithHint(AdvSubject*, const Hint* hint) override
    {
        if (hint && hint->getId() == ConfigurationModel::kConfigurationSwitchedHint && drop)
            drop();
    }
    std::function<void()> drop;
};

TEST_F(ConfigurationViewTest, AFirmwareSwitchThatDeletesTheFormIsSafe)
{
    configuration("B30", "BxM41CPTSCMDO.2400 LR2STvGsa");
    auto v = form<ConfigView>(*model);
    ASSERT_TRUE(v);
    DroppingObserver observer;
    observer.drop = [&] { v.reset(); };
    model->attach(&observer);
    v->switchConfiguration("B31");
    test::pump();
    EXPECT_FALSE(v);
    EXPECT_EQ(model->textValue(ConfigurationModel::SoftwareVersion), "B31");
}

} // namespace

namespace {

TEST_F(ConfigurationViewTest, TheNetworkTypeCarriesItsRangeAndStartCurrent)
{
    configuration("B40", "BxM41CPTSCMDO.2400 LR2STvGsarhspPNAGL");
    auto v = form<ConfigView>(*model);
    ASSERT_TRUE(v);
    pick(*v->groupBox(ConfigView::kNetworkId), "F");
    EXPECT_EQ(designationOf()[2], 'F');
    EXPECT_EQ(num(ConfigurationModel::NetworkType), 1);
    EXPECT_EQ(v->groupBox(ConfigView::kRangeId)->getValue(), "5") << "range 2 on four wires is range 5 on three";
    EXPECT_EQ(designationOf()[33], 'n') << "no extended network measurements on three wires";
    EXPECT_TRUE(v->item(ConfigView::kStartCurrentId)->isEnabled());

    pick(*v->groupBox(ConfigView::kNetworkId), "P");
    EXPECT_EQ(designationOf()[2], 'P');
    EXPECT_EQ(v->groupBox(ConfigView::kRangeId)->getValue(), "9");
    EXPECT_FALSE(v->item(ConfigView::kStartCurrentId)->isEnabled()) << "two phases start at the standard current";
    EXPECT_EQ(model->getStartCurrentMode(), 1);
    EXPECT_EQ(designationOf()[11], 'd');
    EXPECT_EQ(designationOf()[29], 'h');
}

TEST_F(ConfigurationViewTest, TheStartCurrentFieldKeepsToItsRange)
{
    configuration("B40", "BxM31CPTSCMDO.2400 LR2STvGsarhspPNAGL"); // no primary values: 10 to 200 mA
    auto v = form<ConfigView>(*model);
    ASSERT_TRUE(v);
    pick(*v->groupBox(ConfigView::kStartModeId), "0");
    ASSERT_TRUE(v->item(ConfigView::kStartCurrentId)->isEnabled());
    // What lies outside is refused beside the field, which keeps its number:
    // at first the meter's 1 mA, still framed as outside.
    const struct {
        const char* typed;
        const char* kept;
        bool refused;
    } cases[] = {{"5", "1.0", true}, {"20", "20.0", false}, {"250", "20.0", true}, {"200", "200.0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        typeInto(*v, ConfigView::kStartCurrentId, c.typed);
        EXPECT_EQ(ui::test::shownText(*v->item(ConfigView::kStartCurrentId)), c.kept);
        EXPECT_EQ(noteBeside(*v->item(ConfigView::kStartCurrentId)).empty(), !c.refused);
        EXPECT_EQ(isControlInputValid(v->item(ConfigView::kStartCurrentId)), std::string(c.kept) != "1.0");
    }
}

TEST_F(ConfigurationViewTest, ReadingTheFormLeavesTheModelsVerdictAlone)
{
    auto v = form<ConfigView>(configuration("B14"));
    ASSERT_TRUE(v);
    auto* constant = dynamic_cast<StatusComboBox*>(v->item(ConfigView::kR2Id));
    ASSERT_TRUE(constant);
    constant->setValid(false);
    v->notifyValueChanged();
    EXPECT_FALSE(model->isInputValid());
    constant->setValid(true);
    v->getValueString();
    EXPECT_FALSE(model->isInputValid()) << "a question changes nothing";
    v->notifyValueChanged();
    EXPECT_TRUE(model->isInputValid());
}

TEST_F(ConfigurationViewTest, ATranslatedTextIsFilledOnlyWhenItsPlaceholdersFit)
{
    const std::string library = m_root + "/texts.str";
    std::ofstream(library, std::ios::binary) << "27735 \"%i bis %i V (Phase-Null)\"\r\n"
                                                "27736 \"%i bis %i V (Phase-Phase)\"\r\n"
                                                "27809 \"Seiten (1..%s)\"\r\n"
                                                "27810 \"Gesamt: %i Seiten\"\r\n";
    ASSERT_TRUE(ResourceMgmt::loadResourceLibrary(library.c_str()));
    auto v = form<ConfigView>(configuration("B21"));
    ResourceMgmt::loadResourceLibrary(nullptr);
    ASSERT_TRUE(v);
    const std::string range = test::shownText(*v->item(ConfigView::kUnRangeId));
    EXPECT_NE(range.find(" bis "), std::string::npos) << range;
    EXPECT_EQ(range.find('%'), std::string::npos) << range;
    EXPECT_EQ(test::shownText(*v->item(ConfigView::kTotalPagesId)).rfind("Gesamt: ", 0), 0u);
    // A pattern never meets a number that it does not name.
    EXPECT_EQ(test::shownText(*v->item(ConfigView::kEventRangeId)), "");
}

TEST_F(ConfigurationViewTest, TheShortMessageBoxFollowsTheBoardAndAlarms)
{
    // Position 20 'R': a communication board; 21: its code; 22 'S': short
    // messages on; 34 'A': extended alarms.
    const struct {
        const char* version;
        const char* designation;
        bool enabled;
    } cases[] = {
        {"B40", "BxM41CPTSCMDO.2400 LR2STvGsarhspPNAGL", true},  // RS485 board with alarms
        {"B40", "BxM41CPTSCMDO.2400 LR2STvGsarhspPNaGL", false}, // without alarms
        {"B40", "BxM41CPTSCMDO.2400 LR1STvGsarhspPNAGL", false}, // another board
        {"B40", "BxM41CPTSCMDO.2400 L 2STvGsarhspPNaGL", true},  // no board
        {"B31", "BxM41CPTSCMDO.2400 LR2STvGsarhspPNAGL", false}, // before B32
    };
    for (const auto& c : cases) {
        configuration(c.version, c.designation);
        auto v = form<ConfigView>(*model);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->item(ConfigView::kSmsId)->isEnabled(), c.enabled) << c.version << " " << c.designation;
        if (!c.enabled)
            continue;
        ASSERT_EQ(designationOf()[22], 'S');
        click(*v, ConfigView::kSmsId);
        EXPECT_EQ(designationOf()[22], 's') << c.designation;
        EXPECT_EQ(num(ConfigurationModel::ShortMessageSystem), 0);
        click(*v, ConfigView::kSmsId);
        EXPECT_EQ(designationOf()[22], 'S');
        EXPECT_EQ(num(ConfigurationModel::ShortMessageSystem), 1);
    }
}

} // namespace
