/*
 * Checks the password inhibition group, which holds a number of attempts, a recovery time in hours
 * and a state. Tests set the three parts of PWI01, let the model write defaults, prepare or
 * exchange its value text, and read the parts back. The state does not travel in the value text;
 * it is set by the defaults and by a full preparation.
 */
#include <gtest/gtest.h>

#include "viewmodelcat/resourcemodelbased/communication/PassWordInhibitionModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

namespace {

using PwiModel = PassWordInhibitionModel;

class PassWordInhibitionTest : public MonitorModelTest {
protected:
    std::unique_ptr<PwiModel> group() { return make<PwiModel>("PWI01", "TITLE=Password Inhibition"); }
};

TEST_F(PassWordInhibitionTest, TheDefaultsInhibitAfterSevenAttemptsForAnHour)
{
    setNumber("PWI01.State.0", 0);
    const auto model = group();
    model->writeDefaults();
    EXPECT_EQ(valueOf("PWI01.NumberOfAttempts.0"), 7);
    EXPECT_EQ(valueOf("PWI01.RecoverDuration.0"), 1);
    EXPECT_EQ(valueOf("PWI01.State.0"), 1);
    // The soft defaults clear all three parts, which switches the inhibition off again.
    model->writeDefaultsSoft();
    EXPECT_EQ(valueOf("PWI01.NumberOfAttempts.0"), 0);
    EXPECT_EQ(valueOf("PWI01.RecoverDuration.0"), 0);
    EXPECT_EQ(valueOf("PWI01.State.0"), 0);
    // Forced defaults keep what the user set.
    setNumber("PWI01.NumberOfAttempts.0", 3);
    // The first call wrote 7 where nothing was set; now the 3 stays.
    model->writeDefaults();
    EXPECT_EQ(valueOf("PWI01.NumberOfAttempts.0"), 3);
}

TEST_F(PassWordInhibitionTest, AFullPreparationSwitchesOnAnInhibitionThatIsSet)
{
    // The state becomes 1 only when attempts and hours are both nonzero and the preparation is
    // full. With 3 and 24 but no full preparation it stays 0.
    struct Case {
        int attempts, hours;
        bool full;
        int state;
    } const cases[] = {{3, 24, true, 1}, {3, 24, false, 0}, {0, 24, true, 0}, {3, 0, true, 0}};
    for (const Case& c : cases) {
        setNumber("PWI01.State.0", 0);
        setNumber("PWI01.NumberOfAttempts.0", c.attempts);
        setNumber("PWI01.RecoverDuration.0", c.hours);
        group()->prepare(c.full);
        EXPECT_EQ(valueOf("PWI01.State.0"), c.state) << c.attempts << " " << c.hours << " " << c.full;
    }
}

TEST_F(PassWordInhibitionTest, TheValueTextAndPrintCarryAttemptsAndHours)
{
    setNumber("PWI01.NumberOfAttempts.0", 3);
    setNumber("PWI01.RecoverDuration.0", 24);
    const auto model = group();
    EXPECT_EQ(model->getValueString(), "3|24");
    EXPECT_EQ(model->printText(),
              "Password Inhibition\n\tNumber of attempts before inhibition\t3\n\tRecover from inhibition after\t24 hours");
    // A shorter text does not leave the rest alone: the stored 24 hours are overwritten.
    model->setValueString("5");
    EXPECT_EQ(valueOf("PWI01.NumberOfAttempts.0"), 5);
    EXPECT_EQ(valueOf("PWI01.RecoverDuration.0"), 0) << "a missing field is 0";
}

} // namespace
