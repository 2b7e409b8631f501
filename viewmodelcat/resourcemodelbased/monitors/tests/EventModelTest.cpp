#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/resourcemodelbased/monitors/EventModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/EventTitleModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

namespace {

class EventModelTest : public MonitorModelTest {
protected:
    std::unique_ptr<EventModel> event(const char* specification) { return make<EventModel>("EVT01", specification); }
};

TEST_F(EventModelTest, ReadsTheBitFromTheTriggerListsOfTheEventObjects)
{
    struct Case {
        const char* set1;
        const char* cleared1;
        const char* set2;
        const char* specification;
        const char* value;
    } const cases[] = {
        // Found in EVT02's set list only: object index 1.
        {"00000000", "00000000", "00000020", "TITLE=Voltage|LENGTH=32|5=Voltage L1", "1|0|0|0|1"},
        // Set in EVT02, cleared in EVT01: the set list names the object.
        {"00000000", "00000020", "00000020", "TITLE=Voltage|LENGTH=32|5=Voltage L1", "1|1|0|0|1"},
        // Only a cleared list holds it.
        {"00000000", "00000020", "00000000", "TITLE=Voltage|LENGTH=32|5=Voltage L1", "0|1|0|0|0"},
        // "8" pads to "8000": bit 15 is set, bit 0 is not.
        {"8", "00000000", "0000", "TITLE=Top|LENGTH=16|15=Top bit", "1|0|0|0|0"},
        {"8", "00000000", "0000", "TITLE=Low|LENGTH=16|0=Low bit", "0|0|0|0|0"},
        // A number outside the list and a text that is no hex read as not set.
        {"FFFFFFFF", "FFFFFFFF", "FFFFFFFF", "TITLE=Out|LENGTH=32|40=Out", "0|0|0|0|0"},
        {"zz", "00000000", "00000000", "TITLE=Bad|LENGTH=32|1=Bad", "0|0|0|0|0"},
        // A longer text is cut to LENGTH / 4 digits.
        {"000000001", "00000000", "00000000", "TITLE=Cut|LENGTH=32|0=Cut", "0|0|0|0|0"},
    };
    for (const Case& c : cases) {
        setText("EVT01.TriggersIfSet.0", c.set1);
        setText("EVT01.TriggersIfCleared.0", c.cleared1);
        setText("EVT02.TriggersIfSet.0", c.set2);
        setText("EVT02.TriggersIfCleared.0", "00000000");
        const auto model = event(c.specification);
        EXPECT_EQ(model->getValueString(), c.value) << c.specification << " " << c.set1;
        EXPECT_EQ(model->viewTypeCode(), 365);
    }
    EXPECT_EQ(EventModel::isEventBitSet("8", 16, 15), true);
    EXPECT_EQ(EventModel::isEventBitSet("8", 16, -1), false);
    EXPECT_EQ(EventModel::isEventBitSet("8", 0, 0), false);
}

TEST_F(EventModelTest, TakesTheEventListAfterTheKeywordsAndAppliesTheValueText)
{
    const auto model = event("TITLE=Tamper|LENGTH=32|7=Terminal cover");
    EXPECT_EQ(model->getEventListText(), "7=Terminal cover");
    EXPECT_EQ(model->getEventCount(), 1);
    EXPECT_EQ(model->getEventNumber(), 7);
    EXPECT_EQ(model->getOneLineText(), "Tamper");
    expectGolden(model->printText(), "event.txt");
    EXPECT_NE(model->getTriggerList(1, true), nullptr);
    EXPECT_EQ(model->getTriggerList(4, false), nullptr);

    // The empty second field stays in its place; nothing reaches the lists.
    setText("EVT01.TriggersIfSet.0", "00000000");
    model->applyValueString("1||1|0|3");
    EXPECT_EQ(model->getValueString(), "1|0|1|0|3");
    EXPECT_EQ(textOf("EVT01.TriggersIfSet.0"), "00000000");
    model->applyValueString("1");
    EXPECT_EQ(model->getValueString(), "1|0|0|0|0");

    const auto list = event("TITLE=Group|3=First,4=Second|9=Third");
    EXPECT_EQ(list->getEventListText(), "3=First,4=Second,9=Third");
    EXPECT_EQ(list->getEventCount(), 3);
    EXPECT_EQ(list->getEventNumber(), 9);
}

TEST_F(EventModelTest, TheTitleRowHasNoValue)
{
    const auto title = make<EventTitleModel>("EVT01", "TITLE=Voltage events");
    EXPECT_EQ(title->viewTypeCode(), 367);
    EXPECT_TRUE(title->getValueString().IsEmpty());
    title->applyValueString("1|1");
    EXPECT_TRUE(title->getValueString().IsEmpty());
    EXPECT_EQ(title->getOneLineText(), "Voltage events");
    EXPECT_TRUE(title->checkRules());
    expectGolden(title->printText(), "event_title.txt");
}

} // namespace
