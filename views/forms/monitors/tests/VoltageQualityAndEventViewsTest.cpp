/*
 * Checks two forms with opposite habits. The voltage quality form judges four percentages as one
 * rising sequence, shows their volts and sends a change at once. The event row is shaped by digits
 * in its title keywords, reads five fields by position and sends nothing until its value is
 * collected. Both are opened on scripted models, and the nominal voltage is set beforehand because
 * the quality value holds percentages alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/resourcemodelbased/monitors/EventModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/VoltageQualityMonitorModel.h"
#include "views/forms/monitors/EventView.h"
#include "views/forms/monitors/VoltageQualityMonitorView.h"
#include "views/forms/tests/ScriptedModel.h"

using namespace ui;

namespace {

using VQ = VoltageQualityMonitorView;

class VoltageQualityAndEventViewsTest : public ScriptedFormTest {
protected:
    // The base set-up must run first. The nominal voltage of 230 is what turns the percentages
    // into volts in the quality tests.
    void SetUp() override
    {
        ScriptedFormTest::SetUp();
        number("CFG01.NominalVoltage.0")->setValue64(230);
    }
    auto quality(const char* text)
    {
        return scripted<VoltageQualityMonitorModel>("VQM05!VQM06!VQM07!VQM08!DEL10", "TITLE=Voltage Quality", text);
    }
    // The keywords follow the title after a bar, so an empty spec leaves a trailing bar, which
    // must not show up in the title.
    auto event(const char* spec, const char* text)
    {
        return scripted<EventModel>("EVT01", (std::string("TITLE=Voltage L1|") + spec).c_str(), text);
    }
};

// Volts are rounded to whole numbers with halves going up: 25 percent of 230 is 57.5 and shows 58,
// 95 percent is 218.5 and shows 219. A limit that is equal to or above its upper neighbour marks
// both of the pair.
TEST_F(VoltageQualityAndEventViewsTest, TheLimitsShowTheirVoltsAndMustRiseStrictly)
{
    const struct {
        const char* text;
        const char* volts;  // lower, minimum, maximum, upper
        // One place per limit, with a dash for a valid one. The row with an x marks the lower
        // limit as well, since it has no number to be compared with, and the volts of the x stay
        // empty.
        const char* red;    // L, m, M, U: framed red
    } cases[] = {
        {"25|80|120|130|60|1", "58|184|276|299", "----"},
        {"90|95|110|120|60|1", "207|219|253|276", "----"},
        {"80|80|120|130|60|1", "184|184|276|299", "Lm--"},
        {"25|80|130|120|60|1", "58|184|299|276", "--MU"},
        {"25|x|120|130|60|1", "58||276|299", "Lm--"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto m = quality(c.text);
        auto v = form<VQ>(*m);
        ASSERT_TRUE(v);
        // The bar is added once something has been collected, so an empty second entry keeps its
        // place, as in "58||276|299". An empty first entry would lose its bar; the cases avoid
        // that.
        std::string volts;
        for (int id : {VQ::kLowerVoltsId, VQ::kMinimumVoltsId, VQ::kMaximumVoltsId, VQ::kUpperVoltsId})
            volts += (volts.empty() ? "" : "|") + shownIn(*v, id);
        EXPECT_EQ(volts, c.volts);
        std::string red;
        // The letters must stand in the order of the ids in the loop below.
        const char marks[] = "LmMU";
        int i = 0;
        for (int id : {VQ::kLowerId, VQ::kMinimumId, VQ::kMaximumId, VQ::kUpperId}) {
            red += v->getEdit(id).isValid() ? '-' : marks[i];
            ++i;
        }
        EXPECT_EQ(red, c.red);
        // The value is composed before the order is checked, and even the x comes back as it was
        // given.
        EXPECT_EQ(std::string(v->getValueString()), c.text) << "nothing is rewritten";
        EXPECT_EQ(v->checkLimitOrder(), std::string(c.red) == "----");
    }
}

// Lower and minimum start out equal at 80, so both are marked. Mending the one must clear the
// other too, because the mark belongs to the pair.
TEST_F(VoltageQualityAndEventViewsTest, AMendedOrderClearsTheMarksAndTheLogStaysShownOnly)
{
    auto m = quality("80|80|120|130|60|1");
    auto v = form<VQ>(*m);
    ASSERT_TRUE(v);
    // The log box has to stay disabled even after the form is enabled, although it shows index 1
    // from the last field.
    v->enableControls(true);
    EXPECT_FALSE(v->getContentDialog()->getItem(VQ::kLogId)->isEnabled());
    EXPECT_EQ(static_cast<ComboBox*>(v->getContentDialog()->getItem(VQ::kLogId))->getCurSel(), 1);
    EXPECT_TRUE(framedRed(v->getEdit(VQ::kLowerId)));
    typeInto(*v, VQ::kLowerId, "70");
    EXPECT_EQ(std::string(m->lastSent()), "70|80|120|130|60|1");
    // 70 percent of 230 is 161.
    EXPECT_EQ(shownIn(*v, VQ::kLowerVoltsId), "161");
    EXPECT_TRUE(v->getEdit(VQ::kLowerId).isValid());
    EXPECT_TRUE(v->getEdit(VQ::kMinimumId).isValid());
    EXPECT_FALSE(framedRed(v->getEdit(VQ::kLowerId)));
    // A duration of 1 is refused with a note and the field goes back to the 60 it held. The limits
    // are not affected by that.
    typeInto(*v, VQ::kDurationId, "1");
    EXPECT_NE(noteBeside(v->getEdit(VQ::kDurationId)), "") << "below its range";
    EXPECT_EQ(shownIn(*v, VQ::kDurationId), "60");
    EXPECT_TRUE(v->checkLimitOrder());
}

TEST_F(VoltageQualityAndEventViewsTest, AnEmptyFieldKeepsItsPlace)
{
    // The third field is empty. If empty fields were skipped, 115 would slide into the maximum and
    // 60 into the upper limit.
    auto m = quality("10|85||115|60|1");
    auto v = form<VQ>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(shownIn(*v, VQ::kMaximumId), "");
    EXPECT_EQ(shownIn(*v, VQ::kUpperId), "115");
    EXPECT_EQ(shownIn(*v, VQ::kDurationId), "60");
}

// A digit in HIDE or READONLY names one control by its position from 1 to 8, and several digits
// may follow each other: 58 means controls 5 and 8. The digits 0 and 9 match no control and are
// ignored.
TEST_F(VoltageQualityAndEventViewsTest, TheEventRowsDigitsHideAndLockItsControls)
{
    const int* ids = EventView::kControlIds;
    const struct {
        const char* spec;
        const char* hidden;    // by position 1-8: 'h' hidden
        const char* disabled;  // 'd' disabled after the row is enabled
    } cases[] = {
        {"", "--------", "--------"},
        {"HIDE=4", "---h----", "--------"},
        {"HIDE=58", "----h--h", "--------"},
        {"READONLY=3", "--------", "--d-----"},
        {"HIDE=9|READONLY=0127", "--------", "dd----d-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spec);
        auto m = event(c.spec, "1|0|1|0|2");
        auto v = form<EventView>(*m);
        ASSERT_TRUE(v);
        // Enabling the row must not lift a lock set by READONLY, so the states are read
        // afterwards.
        v->enableControls(true);
        std::string hidden;
        std::string disabled;
        for (int i = 0; i < 8; ++i) {
            // Index i is position i + 1. Hiding and locking are recorded apart, since a hidden
            // control stays enabled.
            const Window* w = v->getContentDialog()->getItem(ids[i]);
            hidden += w->isVisible() ? '-' : 'h';
            disabled += w->isEnabled() ? '-' : 'd';
        }
        EXPECT_EQ(hidden, c.hidden);
        EXPECT_EQ(disabled, c.disabled);
        EXPECT_EQ(shownIn(*v, EventView::kTitleId), "Voltage L1");
        EXPECT_EQ(v->getRowHeight(), 0);
        EXPECT_EQ(v->getExtraHeight(), 0);
    }
}

// Empty and missing fields are composed as 0, so "1" comes back as five fields, "1|0|0|0|0". The
// quality form, in contrast, returns its text untouched.
TEST_F(VoltageQualityAndEventViewsTest, TheEventRowReadsItsFieldsByPosition)
{
    const struct {
        const char* text;
        const char* back;
    } cases[] = {{"1|0|1|0|2", "1|0|1|0|2"}, {"0|1||1|3", "0|1|0|1|3"}, {"1", "1|0|0|0|0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto m = event("", c.text);
        auto v = form<EventView>(*m);
        ASSERT_TRUE(v);
        EXPECT_EQ(std::string(v->getValueString()), c.back);
    }
    auto m = event("", "1|0|1|0|2");
    auto v = form<EventView>(*m);
    ASSERT_TRUE(v);
    v->enableControls(true);
    clickOn(*v->getContentDialog()->getItem(25588));
    clickOn(*v->getContentDialog()->getItem(25094));
    // Together the two clicks turn field 1 from 0 to 1 and the last field from 2 to 3.
    EXPECT_EQ(std::string(v->getValueString()), "1|1|1|0|3");
    EXPECT_TRUE(m->sent.empty()) << "the row is read when the pane collects";
}

TEST_F(VoltageQualityAndEventViewsTest, AReadOnlyModelLocksEveryControl)
{
    {
        auto m = event("", "1|0|1|0|2");
        // Set before the form is opened, as the controls are expected to be locked from the start
        // without a further call.
        m->writable = false;
        auto v = form<EventView>(*m);
        ASSERT_TRUE(v);
        for (int id : EventView::kControlIds)
            EXPECT_FALSE(v->getContentDialog()->getItem(id)->isEnabled()) << id;
    }
    {
        auto m = quality("25|80|120|130|60|1");
        m->writable = false;
        auto v = form<VQ>(*m);
        ASSERT_TRUE(v);
        // The edits become read-only and not disabled, unlike the log box and the controls of the
        // event row.
        for (int id : {VQ::kLowerId, VQ::kMinimumId, VQ::kMaximumId, VQ::kUpperId, VQ::kDurationId})
            EXPECT_TRUE(static_cast<Edit*>(v->getContentDialog()->getItem(id))->isReadOnly()) << id;
        EXPECT_FALSE(v->getContentDialog()->getItem(VQ::kLogId)->isEnabled());
    }
}

} // namespace
