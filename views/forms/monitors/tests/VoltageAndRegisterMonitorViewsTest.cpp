/*
 * Runs the voltage, demand and operating time forms against scripted models and compares what they
 * show with what they send back. A test picks a meter, builds a model from a resource group, a
 * title line with keywords and a value text, then opens the form on that model. The form is
 * checked through its shown fields and its composed value string, and after simulated input
 * through the last string the model was sent. The meter comes first because volts, places and
 * visible fields depend on it. Models are declared before their forms, so a form is destroyed
 * before the model it refers to.
 */
#include <gtest/gtest.h>

#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/DemandMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/MinPowerFactorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/OperatingTimeModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/VoltageMonitorModel.h"
#include "views/forms/monitors/DemandMonitorView.h"
#include "views/forms/monitors/OperatingTimeView.h"
#include "views/forms/monitors/VoltageMonitorView.h"
#include "views/forms/tests/ScriptedModel.h"

using namespace ui;

namespace {

// Six monitor resources followed by the nominal voltage, joined by exclamation marks. All voltage
// tests here share this group and vary just the title keywords and the value text.
constexpr const char* kVoltageGroup = "IMC04!IMC05!IMC06!IMC07!IMC08!IMC09!CFG01.NominalVoltage.0";

class VoltageAndRegisterMonitorViewsTest : public ScriptedFormTest {
protected:
    // The type is appended to the title as it stands, so a caller passes its own leading bar:
    // "|TYPE=ABT" gives "TITLE=Voltage Monitor|TYPE=ABT", and an empty string leaves the plain
    // form.
    std::unique_ptr<ScriptedModel<VoltageMonitorModel>> voltage(const char* type, const char* text)
    {
        // The joined title is a temporary whose characters stay valid until the call returns,
        // which is long enough for an argument but not for a pointer kept afterwards.
        return scripted<VoltageMonitorModel>(kVoltageGroup, (std::string("TITLE=Voltage Monitor") + type).c_str(),
                                             text);
    }
};

// Thresholds are percentages of the nominal voltage: 115 percent of 230 is 264.50 and 80 percent
// is 184.00. The primary column multiplies these by the voltage ratio, here 100, giving 26450 and
// 18400.
TEST_F(VoltageAndRegisterMonitorViewsTest, VoltageThresholdsShowInVoltsAndOnThePrimarySide)
{
    meter(classic({{2, 'M'}, {32, 'P'}}, "B32"));
    // The ratio is stored with a factor of 65536, so this is a ratio of 100 and turns 230 into
    // 23000. A plain 100 would be a tiny fraction.
    number("PRV01.VoltageRatio.0")->setValue64(100 * 65536);
    // Field 0 is the nominal voltage, field 2 the upper and field 3 the lower percentage.
    auto m = voltage("", "230|0|115|80|50|0");
    auto v = form<VoltageMonitorView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(shownIn(*v, VoltageMonitorView::kNominalId), "230");
    EXPECT_EQ(shownIn(*v, VoltageMonitorView::kOverVoltsId), "264.50");
    EXPECT_EQ(shownIn(*v, VoltageMonitorView::kUnderVoltsId), "184.00");
    EXPECT_TRUE(visible(*v, VoltageMonitorView::kNominalPrimaryId));
    EXPECT_EQ(shownIn(*v, VoltageMonitorView::kNominalPrimaryId), "23000");
    EXPECT_EQ(shownIn(*v, VoltageMonitorView::kOverPrimaryId), "26450");
    EXPECT_EQ(shownIn(*v, VoltageMonitorView::kUnderPrimaryId), "18400");
    // Opening and showing the form must not alter the value: the text comes back field for field.
    EXPECT_EQ(v->getValueString(), "230|0|115|80|50|0");

    v->enableControls(true);
    PrecentComboBox& under = v->getUnderBox();
    // The key goes to the list that has the focus, and the pump lets the form handle it before the
    // results are read.
    under.setFocus();
    test::key(under, VK_DOWN);
    test::pump();
    // One step down the list goes from 80 to 75 percent. The choice is sent at once and the volts
    // follow: 75 percent of 230 is 172.50.
    EXPECT_EQ(m->lastSent(), "230|0|115|75|50|0");
    EXPECT_EQ(shownIn(*v, VoltageMonitorView::kUnderVoltsId), "172.50");
}

// With a nominal line voltage of 400 the base is 400 divided by the square root of 3, about
// 230.94, taken as a whole 231. Both thresholds are 100 percent, so the volts shown are the base
// itself.
TEST_F(VoltageAndRegisterMonitorViewsTest, ALineVoltageGivesThePhaseVoltageAsBase)
{
    meter(pair({}, "B32"));
    // A fatal check, so the rest runs just for a meter whose helper reports a user configuration.
    ASSERT_TRUE(dd->getHelper()->hasUserConfiguration());
    auto m = voltage("", "400|0|100|100|50|0");
    auto v = form<VoltageMonitorView>(*m);
    ASSERT_TRUE(v);
    // The scaled value counts hundredths of a volt: 23100 stands for 231.00.
    EXPECT_EQ(v->getOverBox().getScaledValue(), 23100);
    EXPECT_EQ(shownIn(*v, VoltageMonitorView::kOverVoltsId), "231.00");
}

TEST_F(VoltageAndRegisterMonitorViewsTest, TheTypeKeywordShapesTheVoltageForm)
{
    meter(classic({{2, 'M'}}, "B32"));
    {
        SCOPED_TRACE("UNBALANCED");
        auto m = voltage("|TYPE=UNBALANCED", "230|0|30|30|50|0");
        auto v = form<VoltageMonitorView>(*m);
        ASSERT_TRUE(v);
        // Enabling first gives the form the chance to unlock everything, so whatever is still
        // hidden or disabled afterwards is the work of the type keyword.
        v->enableControls(true);
        EXPECT_FALSE(visible(*v, VoltageMonitorView::kUnderId));
        EXPECT_EQ(shownIn(*v, VoltageMonitorView::kOverLabelId), "Threshold");
        // The delay moves up into the row left by the hidden lower threshold. A change to the
        // layout has to keep both rows in step.
        EXPECT_EQ(topOf(*v, VoltageMonitorView::kDelayId), topOf(*v, VoltageMonitorView::kUnderId));
        EXPECT_EQ(v->getOverBox().getCount(), 13);
        PrecentComboBox& over = v->getOverBox();
        over.setFocus();
        test::key(over, VK_DOWN);
        test::pump();
        // The form has a single threshold but the value keeps two fields, so a step from 30 to 40
        // must write both or they would disagree.
        EXPECT_EQ(m->lastSent(), "230|0|40|40|50|0") << "one threshold in both fields";
    }
    {
        SCOPED_TRACE("ABT");
        auto m = voltage("|TYPE=ABT", "230|0|103|97|50|0");
        auto v = form<VoltageMonitorView>(*m);
        ASSERT_TRUE(v);
        v->enableControls(true);
        // This type fixes both thresholds and leaves the delay as an input, even after the
        // controls have been enabled.
        EXPECT_FALSE(v->getOverBox().isEnabled());
        EXPECT_FALSE(v->getUnderBox().isEnabled());
        EXPECT_TRUE(v->getDelayEdit().isEnabled());
    }
    {
        SCOPED_TRACE("LINE_TO_LINE");
        // The same value without the keyword gives the count to compare with: 11 percentages here
        // against 6 for the line-to-line form.
        auto plain = voltage("", "400|0|110|90|50|0");
        auto wide = form<VoltageMonitorView>(*plain);
        ASSERT_TRUE(wide);
        EXPECT_EQ(wide->getOverBox().getCount(), 11);
        // The first form is closed before the second opens, while its model lives on to the end of
        // the block.
        wide.reset();
        auto m = voltage("|TYPE=LINE_TO_LINE", "400|0|110|90|50|0");
        auto v = form<VoltageMonitorView>(*m);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->getOverBox().getCount(), 6) << "the narrower group of percentages";
    }
}

TEST_F(VoltageAndRegisterMonitorViewsTest, DemandThresholdsGetThePlacesOfTheirPrefix)
{
    meter(classic({}, "B30"));
    auto m = scripted<DemandMonitorModel>("DMC02!DMT02!PRV01!DEL13", "TITLE=Demand Monitor",
                                          "CAD01|2|12.5|2|NTU01|1|0");
    // The test is about a scaler other than one, so it stops here if the fixture yields a scaler
    // of one.
    ASSERT_FALSE(m->isMeasurementScalerOne());
    auto v = form<DemandMonitorView>(*m);
    ASSERT_TRUE(v);
    // Four places make 12.5 read 12.5000, both in the field and in the composed value.
    EXPECT_EQ(v->getPlaces(), 4);
    EXPECT_EQ(shownIn(*v, DemandMonitorView::kThresholdId), "12.5000");
    EXPECT_TRUE(v->getThresholdEdit().isValid());
    // Field 2 of the demand value is the threshold.
    EXPECT_EQ(valueText::split(v->getValueString())[2], "12.5000");
    // Above 0 and below the maximum, to the places of the prefix: anything
    // else is refused beside the field and never sent cut to the places.
    refuse(*v, m->sent, 2, "12.5000", DemandMonitorView::kThresholdId, DemandMonitorView::kThresholdNoteId,
           {{"65536", "\"65536\" is not taken: enter a number from 0.0001 to 65535.9999."},
            {"0", "\"0\" is not taken: enter a number from 0.0001 to 65535.9999."},
            {"1.23456", "\"1.23456\" is not taken: enter a number from 0.0001 to 65535.9999 in steps of 0.0001."},
            {"1.2.3", "\"1.2.3\" is not taken: enter a number from 0.0001 to 65535.9999."}});
    // None of the four refused entries reached the value. Just 1.23456, which lies in the range
    // but is too fine, gets the note that names the steps; the others get the range alone.
    EXPECT_EQ(valueText::split(v->getValueString())[2], "12.5000");
    // The upper limit itself is taken: 65535.9999 is one step of 0.0001 below 65536.
    typeInto(*v, DemandMonitorView::kThresholdId, "65535.9999");
    EXPECT_TRUE(v->getThresholdEdit().isValid());
    EXPECT_EQ(valueText::split(m->lastSent())[2], "65535.9999");
    // An accepted entry also takes away the note left by the last refusal.
    EXPECT_FALSE(item(*v, DemandMonitorView::kThresholdNoteId).isVisible());
    // A threshold the meter holds beyond the range is shown framed, and
    // sent as it is while the user types no other.
    refresh(*v, *m, "CAD01|2|0|2|NTU01|1|0");
    // Zero lies below the smallest threshold of 0.0001, yet it came from the model, so it is
    // padded to the places and framed instead of being replaced.
    EXPECT_EQ(shownIn(*v, DemandMonitorView::kThresholdId), "0.0000");
    EXPECT_FALSE(v->getThresholdEdit().isValid());
    EXPECT_EQ(valueText::split(v->getValueString())[2], "0.0000");
}

TEST_F(VoltageAndRegisterMonitorViewsTest, TheDemandFormNamesMeasuredQuantitiesWhereTheModelNamesRegisters)
{
    meter(classic({}, "B30"));
    auto m = scripted<DemandMonitorModel>("DMC02!DMT02!PRV01!DEL13", "TITLE=Demand Monitor|MEASURED=MQT01,MQT03",
                                          "CAD03|3|100|1|NTU01|1|0");
    auto v = form<DemandMonitorView>(*m);
    ASSERT_TRUE(v);
    // The box works with the measured names and the value with the register names: CAD03 is shown
    // as MQT03 and must be turned back into CAD03 when the value is composed.
    EXPECT_EQ(v->getQuantityBox().getValue(), "MQT03");
    EXPECT_EQ(valueText::split(v->getValueString())[0], "CAD03");
    EXPECT_EQ(DemandMonitorView::normalise("1.23456", 2), "1.23");
    // Surplus places are cut, not rounded: 7.5 with no places becomes 7, and the point goes with
    // the digits. Text with two points is no number and comes back unchanged.
    EXPECT_EQ(DemandMonitorView::normalise("7.5", 0), "7");
    EXPECT_EQ(DemandMonitorView::normalise("1.2.3", 2), "1.2.3");
}

// One view serves four kinds of register. The model decides which fields appear, which are locked
// and how many fields the composed value has.
TEST_F(VoltageAndRegisterMonitorViewsTest, OperatingTimeRegistersDifferByKind)
{
    meter(familyPQR({}, "P05"));
    {
        SCOPED_TRACE("TOTAL");
        auto m = scripted<OperatingTimeModel>("OTR05", "TITLE=Total|TYPE=TOTAL", "ALW01|0|0");
        auto v = form<OperatingTimeView>(*m);
        ASSERT_TRUE(v);
        // Without this call the disabled boxes below would prove nothing about the total register.
        v->enableControls(true);
        EXPECT_TRUE(v->isTotal());
        EXPECT_EQ(v->getRateBox().getLBText(0), "0");
        EXPECT_FALSE(v->getRateBox().isEnabled());
        EXPECT_FALSE(v->getIntegrationBox().isEnabled());
    }
    {
        SCOPED_TRACE("GTR");
        auto m = scripted<OperatingTimeModel>("GTR01", "TITLE=Hours", "ALW01|1|0");
        auto v = form<OperatingTimeView>(*m);
        ASSERT_TRUE(v);
        EXPECT_TRUE(v->isGroupRegister());
        EXPECT_FALSE(visible(*v, OperatingTimeView::kIntegrationId));
        // With the integration field hidden, the rate closes up into its row.
        EXPECT_EQ(topOf(*v, OperatingTimeView::kRateId), topOf(*v, OperatingTimeView::kIntegrationId));
    }
    {
        SCOPED_TRACE("MPF");
        auto m = scripted<MinPowerFactorModel>("MPF01", "TITLE=Minimum PF", "ALW01|1");
        auto v = form<OperatingTimeView>(*m);
        ASSERT_TRUE(v);
        EXPECT_TRUE(v->isMinPowerFactor());
        EXPECT_FALSE(visible(*v, OperatingTimeView::kIntegrationId));
        // This kind has no integration field, so composing must yield two fields; a third would
        // not match the text the model gave.
        EXPECT_EQ(valueText::split(v->getValueString()).size(), 2u);
    }
    {
        SCOPED_TRACE("OTR on P/Q/R");
        auto m = scripted<OperatingTimeModel>("OTR01", "TITLE=Hours", "ALW01|1|1");
        auto v = form<OperatingTimeView>(*m);
        ASSERT_TRUE(v);
        EXPECT_TRUE(visible(*v, OperatingTimeView::kIntegrationId));
        GroupComboBox& box = v->getIntegrationBox();
        // Fatal, because the next checks read entries 0 and 1.
        ASSERT_EQ(box.getCount(), 2);
        EXPECT_EQ(box.getLBText(0), "continuous (standard)");
        EXPECT_EQ(box.getLBText(1), "billing period delta value");
        EXPECT_EQ(box.getValue(), "1");
    }
}

} // namespace
