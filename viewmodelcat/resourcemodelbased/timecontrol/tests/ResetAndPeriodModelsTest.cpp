/*
 * Checks the meter reset schedule and the integration period against the meter objects they are
 * stored in. The schedule tests write a string of three settings, a dollar sign and date entries
 * split by bars, then look at the stored time stamps and at the string read back, which the
 * meter's version, variant or class may have altered. The period tests write a string of
 * bar-separated numbers and follow it into the period object and the two load profiles tied to it.
 */
#include <gtest/gtest.h>

#include <string>

#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/IntegrationPeriodModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/MeterResetModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/tests/TimeControlFixture.h"

namespace {

// Twelve bytes in hex: year, month, day, weekday, time, deviation and status. FF leaves a part
// open, so this is day 01 of every month at 00:00.
constexpr const char* kMonthly = "FFFFFF01FF000000008000FF";

class ResetAndPeriodTest : public TimeControlTest {
protected:
    // Looks the array up anew on each call, so a count taken after a preparation does not rest on
    // an older pointer.
    MorivaArray* stamps() { return timeParts::arrayMember(dd->findObjectByName("MRT02"), "ResetTimeStamps"); }
    std::unique_ptr<MeterResetModel> reset() { return make<MeterResetModel>("MRT02", "TITLE=Reset"); }
    // A pair meter: configuration class 7 at the user configuration's start.
    void classSevenMeter()
    {
        // Only the first character matters here: it carries the class, and the rest is filled with
        // zeros.
        std::string user(30, '0');
        user[0] = '7';
        meter("QJRM0205000p0000", "H03", user);
    }
};

TEST_F(ResetAndPeriodTest, P50LengthensTheStoredScheduleToEighteenEntries)
{
    pqrMeter("P03");
    const auto model = reset();
    model->setValueString(CString("0|0|0$") + kMonthly);
    ASSERT_EQ(stamps()->getValueCount(), 12);
    EXPECT_EQ(model->getScheduleEntryCount(true), 12);

    pqrMeter("P50");
    model->prepare(true);
    EXPECT_EQ(stamps()->getValueCount(), 18);
    // Storage and schedule differ on purpose: 18 time stamps are stored, but the model still
    // offers 12 entries. The string therefore has the monthly entry and eleven bars, one before
    // each of the eleven free entries.
    EXPECT_EQ(model->getScheduleEntryCount(true), 12);
    EXPECT_EQ(model->getValueString(), CString("0|0|0$") + kMonthly + "|||||||||||");
}

TEST_F(ResetAndPeriodTest, VariantFiveDefaultsToASecondEntryOnDayOneAndIsInvalidUntilItChanges)
{
    pqrMeter("P50", 'G', 'K');
    const auto model = reset();
    model->writeDefaultsSoft();
    model->writeDefaults();
    ASSERT_EQ(stamps()->getValueCount(), 18);
    // The 56 characters are 6 for the settings, then twice an entry of 24 and a bar. What follows
    // the second entry is left open.
    EXPECT_EQ(model->getValueString().Left(56), CString("0|0|0$") + kMonthly + "|FFFFFF0101000000008000FF|");
    EXPECT_FALSE(model->checkRules());
    // Only the day of the second entry moves, from 01 to 02, and that is enough for the check to
    // pass.
    model->setValueString(CString("0|0|0$") + kMonthly + "|FFFFFF0201000000008000FF");
    EXPECT_TRUE(model->checkRules());
}

TEST_F(ResetAndPeriodTest, ClassSevenMetersResetEveryDayAtMidnight)
{
    classSevenMeter();
    const auto model = reset();
    model->setValueString(CString("1|1|3$") + kMonthly);
    // Settings and schedule are both replaced, whatever was passed in. The day is FF, so the one
    // entry applies daily at 00:00; the five bars stand before five free entries.
    EXPECT_EQ(model->getValueString(), "0|0|0$FFFFFFFFFF000000008000FF|||||");
}

TEST_F(ResetAndPeriodTest, ReadingAndPrintingTheScheduleChangesNothing)
{
    pqrMeter("P05");
    const auto model = reset();
    model->setValueString(CString("0|0|0$") + kMonthly);
    setNumber("MRT02.InternalResetEnable.0", 1);
    // Empties the stamps behind the model's back while the internal reset stays on, a state in
    // which reading could be tempted to correct the enable flag.
    for (int i = 0; i < stamps()->getValueCount(); ++i)
        dynamic_cast<MorivaVisibleString*>(stamps()->getElement(i))->setValue(MeterResetModel::kFreeEntry);
    MorivaObject* object = dd->findObjectByName("MRT02");
    // Must come after the writes above, or their own marks would be taken for changes made by
    // reading.
    object->clearFlagsDeep(DescriptionComponent::L_MODIFIED, false);

    const CString value = model->getValueString();
    const CString shown = model->printText();
    model->checkRules();
    EXPECT_EQ(value.Left(6), "0|0|0$");
    EXPECT_FALSE(shown.IsEmpty());
    EXPECT_EQ(valueOf("MRT02.InternalResetEnable.0"), 1);
    EXPECT_FALSE(object->hasFlagsDeep(DescriptionComponent::L_MODIFIED));

    // Applying the empty schedule switches the internal reset off.
    model->setValueString(value);
    EXPECT_EQ(valueOf("MRT02.InternalResetEnable.0"), 0);
}

TEST_F(ResetAndPeriodTest, TheIntegrationPeriodIsItsSubintervalsTimesTheirLength)
{
    meter(designation('P', {{6, 'P'}, {7, 'T'}, {17, '7'}, {32, 'G'}, {35, 'L'}}), "P05");
    const auto model = make<IntegrationPeriodModel>("ITP02!LDP01!LDP03", "TITLE=Period");
    // Three subintervals of 5 give the length 15. The eighth number, 9, is the detent time.
    model->setValueString("5|3|0|1|0|0|0|9|1");
    EXPECT_EQ(valueOf("ITP02.Length.0"), 15);
    EXPECT_EQ(valueOf("ITP02.DetentTimePeriodOutput.0"), 9);
    // Nine single digits and eight bars make the 17 characters compared.
    EXPECT_EQ(model->getValueString().Left(17), "5|3|0|1|0|0|0|9|1");

    // An external time base 3 is kept as 2.
    model->setValueString("5|3|0|1|0|3|0|9|1");
    EXPECT_EQ(valueOf("ITP02.IntegrationPeriodSource.0"), 2);
    EXPECT_EQ(textOf("ITP02.ControlSignal.0"), IntegrationPeriodModel::kExternalSignal);
}

TEST_F(ResetAndPeriodTest, TheDetentTimeDefaultsByPeriodLength)
{
    // The listed lengths get 60 percent, rounded up: 3 gives 1.8 and so 2, and 15 gives 9. A
    // length outside the list, such as 4 or 0, gets 36, the value for 60, and not a computed one.
    const std::pair<int, int> cases[] = {{1, 1},   {2, 2},   {3, 2},   {5, 3},  {10, 6}, {15, 9},
                                         {20, 12}, {30, 18}, {60, 36}, {4, 36}, {0, 36}};
    for (const auto& [length, detent] : cases)
        EXPECT_EQ(IntegrationPeriodModel::getDefaultDetentTime(length), detent) << length;
}

TEST_F(ResetAndPeriodTest, TheLoadProfilesCaptureWithTheIntegrationPeriod)
{
    meter(designation('P', {{6, 'P'}, {7, 'T'}, {17, '7'}, {32, 'G'}, {35, 'L'}}), "P05");
    const auto model = make<IntegrationPeriodModel>("ITP02!LDP01!LDP03", "TITLE=Period");
    // The first profile ends with the period.
    model->setValueString("15|1|0|0|0|0|0|9|1|0|0");
    EXPECT_EQ(valueOf("ITP02.CapturePeriod.0"), 15);
    EXPECT_EQ(valueOf("LDP01.CapturePeriod.0"), 15);

    // The second profile ends with it: the first keeps its own period.
    setNumber("LDP01.CapturePeriod.0", 60);
    model->setValueString("30|1|0|0|0|0|0|18|1|1|0");
    EXPECT_EQ(valueOf("ITP02.CapturePeriod2.0"), 30);
    EXPECT_EQ(valueOf("LDP03.CapturePeriod.0"), 30);
    EXPECT_EQ(valueOf("ITP02.CapturePeriod.0"), 60);
    EXPECT_EQ(valueOf("LDP01.CapturePeriod.0"), 60);
}

} // namespace
