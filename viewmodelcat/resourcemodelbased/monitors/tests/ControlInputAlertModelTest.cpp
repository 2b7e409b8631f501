/*
 * Checks how an alert turns a chosen control input signal and two texts into meter settings. The
 * fixture starts with cleared trigger lists in EVT01 and no signal in either alert; a test then
 * picks a meter identity, stores values, builds the model and reads the settings back. Applying a
 * value text touches the alert, the trigger lists and the state of the chosen signal, so the
 * assertions follow one change through these objects. Steps within a test build on each other and
 * cannot be reordered.
 */
#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/resourcemodelbased/monitors/ControlInputAlertModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

namespace {

// Extended alarms: designation position 34 'A'.
const Identity kExtendedAlarms = classic({{34, 'A'}}, "B32");
// Same version as above without the letter, so a difference between the two meters comes from the
// designation alone.
const Identity kPlainAlarms = classic({}, "B32");

class ControlInputAlertTest : public MonitorModelTest {
protected:
    void SetUp() override
    {
        MonitorModelTest::SetUp();
        for (const char* list : {"EVT01.TriggersIfSet.0", "EVT01.TriggersIfCleared.0"})
            setText(list, "00000000");
        // CIA02 is reset too, because a signal held by the other alert counts as taken and fails
        // the rule check.
        for (const char* signal : {"CIA01.InputSignal.0", "CIA02.InputSignal.0"})
            setText(signal, ControlInputAlertModel::kNotUsed);
    }
    // PARAMS=3,5 supplies the event numbers: 3 for the signal being set, 5 for it being cleared.
    std::unique_ptr<ControlInputAlertModel> alert(const char* object = "CIA01!EVT01")
    {
        return make<ControlInputAlertModel>(object, "TITLE=Control Input Alert 1|PARAMS=3,5");
    }
};

TEST_F(ControlInputAlertTest, UsingAnUnusedAlertSetsItsEventBitsAndSwitchesTheControlTable)
{
    meter(kExtendedAlarms);
    // A nonzero input shows whether a later switch keeps or resets it.
    setNumber("SIS02.ControlTableInput.0", 5);
    const auto cia = alert();
    EXPECT_EQ(cia->viewTypeCode(), 395);
    EXPECT_EQ(cia->getAlertObjectName(), "CIA01");
    EXPECT_EQ(cia->getValueString(), "NTU01||");
    EXPECT_EQ(cia->getSetEventNumber(), "3");
    EXPECT_EQ(cia->getClearedEventNumber(), "5");

    cia->applyValueString("SIS02|Door open|Door closed");
    EXPECT_EQ(cia->getValueString(), "SIS02|Door open|Door closed");
    // Event numbers count from 1, starting at the low bit of the first byte: event 3 is 1 << 2 =
    // 04, event 5 is 1 << 4 = 10 in hex.
    EXPECT_EQ(textOf("EVT01.TriggersIfSet.0"), "04000000");
    EXPECT_EQ(textOf("EVT01.TriggersIfCleared.0"), "10000000");
    EXPECT_EQ(valueOf("SIS02.State.0"), 1);
    EXPECT_EQ(valueOf("SIS02.ControlTableInput.0"), 5) << "switching on leaves the input";

    // From one signal to another: the bits stay, the old signal is released.
    cia->applyValueString("SIS03|Door open|Door closed");
    EXPECT_EQ(textOf("EVT01.TriggersIfSet.0"), "04000000");
    EXPECT_EQ(valueOf("SIS02.ControlTableInput.0"), 0);
    EXPECT_EQ(valueOf("SIS02.State.0"), 0);
    EXPECT_EQ(valueOf("SIS03.State.0"), 1);

    // A shorter text keeps the later parts.
    cia->applyValueString("NTU01");
    EXPECT_EQ(cia->getValueString(), "NTU01|Door open|Door closed");
    // Without a signal both event bits go, although the texts stay.
    EXPECT_EQ(textOf("EVT01.TriggersIfSet.0"), "00000000");
    EXPECT_EQ(textOf("EVT01.TriggersIfCleared.0"), "00000000");
}

TEST_F(ControlInputAlertTest, SetsAndClearsTriggerBitsWithinTheList)
{
    // Bit 9 is the low bit of the second byte, hence 0001. A valid list is rewritten in capitals,
    // so ab becomes AB even though bit 2 was already set in it.
    struct Case {
        const char* list;
        int bit;
        bool set;
        const char* result;
    } const cases[] = {
        {"00", 3, true, "04"},          {"0000", 9, true, "0001"}, {"0080", 16, true, "0080"},
        {"FF", 1, false, "FE"},         {"ab", 2, true, "AB"},
        // Outside the list, half a byte, a byte that is no hex number.
        {"00", 0, true, "00"},          {"00", 9, true, "00"},     {"0", 1, true, "0"},
        {"zz00", 3, true, "zz00"},      {"", 1, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ControlInputAlertModel::withTriggerBit(c.list, c.bit, c.set), c.result) << c.list << " " << c.bit;
}

TEST_F(ControlInputAlertTest, ChecksThatTheSignalIsOfferedAndNoOtherAlertUsesIt)
{
    meter(kExtendedAlarms);
    setText("SIT01.InputSignal.0", "SIS09");
    setText("SIT02.InputSignal.0", "SIS03");
    setText("CIA02.InputSignal.0", "SIS08");
    const auto cia = alert();
    EXPECT_EQ(cia->getInputSignals(), "NTU01,SIS09");
    EXPECT_FALSE(cia->isInputSignalFree("SIS08"));
    EXPECT_TRUE(cia->isInputSignalFree("SIS09"));
    EXPECT_TRUE(cia->isInputSignalFree("NTU01"));

    // SIS08 fails because CIA02 holds it; SIS10 is held by no alert but fails because it is not
    // offered.
    struct Case {
        const char* signal;
        bool passes;
    } const cases[] = {{"NTU01", true}, {"", true}, {"SIS09", true}, {"SIS08", false}, {"SIS10", false}};
    for (const Case& c : cases) {
        setText("CIA01.InputSignal.0", c.signal);
        EXPECT_EQ(cia->checkRules(), c.passes) << c.signal;
        EXPECT_EQ(textOf("CIA01.InputSignal.0"), c.signal) << "the check writes nothing";
    }
    // The rule check accepts an empty text; prepare is the step that replaces it with the unused
    // value.
    setText("CIA01.InputSignal.0", "");
    cia->prepare(false);
    EXPECT_EQ(textOf("CIA01.InputSignal.0"), "NTU01");
}

TEST_F(ControlInputAlertTest, AMeterWithoutExtendedAlarmsSendsNoAlarmTexts)
{
    meter(kExtendedAlarms);
    setText("CIA01.AlarmTextEventOccurs.0", "Door open");
    const auto cia = alert();
    EXPECT_TRUE(cia->isAvailable());
    // Keeping the text here ties the clearing further down to the change of meter, not to prepare
    // itself.
    cia->prepare(false);
    EXPECT_EQ(textOf("CIA01.AlarmTextEventOccurs.0"), "Door open");
    setText("CIA01.InputSignal.0", "SIS09");
    expectGolden(cia->printText(), "control_input_alert_extended.txt");

    // The watched meter configuration changes.
    meter(kPlainAlarms);
    // Runs the model's reaction to the new identity, which empties the stored text.
    cia->replayFirstWatched();
    EXPECT_EQ(textOf("CIA01.AlarmTextEventOccurs.0"), "");
    expectGolden(cia->printText(), "control_input_alert.txt");

    // The second alert needs extended alarms.
    EXPECT_FALSE(alert("CIA02!EVT01")->isAvailable());
}

TEST_F(ControlInputAlertTest, WritesItsDefaults)
{
    meter(kExtendedAlarms);
    setText("CIA01.InputSignal.0", "SIS09");
    setText("CIA01.AlarmTextEventCeases.0", "Closed");
    const auto cia = alert();
    // The signal and the text stored above are both reset, which leaves two empty fields after
    // NTU01.
    cia->writeDefaultValues(false);
    EXPECT_EQ(cia->getValueString(), "NTU01||");
    EXPECT_TRUE(cia->getParameterList().IsEmpty());
}

} // namespace
