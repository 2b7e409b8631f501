/*
 * Checks SignalStrengthProfileModel against meters described value by value. Each test calls
 * unit() to set the communication unit's version and the meter's identity, builds a model on LDP01
 * or LDP02 through profile(), and compares its answers, its print and the values it writes. Two
 * identities run through the tests: the classic one, whose period is in seconds, and family T,
 * whose period is in minutes and whose default entry count differs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/resourcemodelbased/communication/SignalStrengthProfileModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

namespace {

// Classic with load profiles (positions 17 '7' and 31 'P').
const Identity kClassic = classic({{17, '7'}, {31, 'P'}}, "B30");

class SignalStrengthProfileTest : public MonitorModelTest {
protected:
    // A meter with a communication unit of the version.
    void unit(const char* version, const Identity& identity = kClassic)
    {
        setNumber("DMM01.ArticleDefinition.0", 1);
        setText("CFG02.SoftwareVersion.0", version);
        meter(identity);
    }
    std::unique_ptr<SignalStrengthProfileModel> profile(const char* object = "LDP02")
    {
        // The title passed here is the text that getOneLineText() is expected to return further
        // down.
        return make<SignalStrengthProfileModel>(object, "TITLE=Signal Strength Profile");
    }
};

TEST_F(SignalStrengthProfileTest, IsAvailableWithEntriesAndPassesWithNoneOrItsFamilysDefault)
{
    // On D85 a classic meter passes with 168 entries or with none, while T23 passes with 2160 and
    // fails with 168. The classic D71 row has the accepted count 168 and is still unavailable, so
    // there the version decides.
    struct Case {
        Identity identity;
        const char* cuVersion;
        int entries;
        bool available;
        bool passes;
    } const cases[] = {
        {kClassic, "D85", 0, false, true},
        {kClassic, "D85", 168, true, true},
        {kClassic, "D85", 100, true, false},
        {kClassic, "D85", 2160, true, false},
        {kClassic, "D71", 168, false, true},
        {familyT({}, "T23"), "D71", 2160, true, true},
        {familyT({}, "T23"), "D71", 168, true, false},
    };
    for (const Case& c : cases) {
        unit(c.cuVersion, c.identity);
        setNumber("LDP01.NumberOfEntries.0", c.entries);
        const auto ssp = profile("LDP01");
        EXPECT_EQ(ssp->viewTypeCode(), 399);
        EXPECT_EQ(ssp->isAvailable(), c.available) << c.cuVersion << " " << c.entries;
        EXPECT_EQ(ssp->checkRules(), c.passes) << c.cuVersion << " " << c.entries;
        // The print depends on availability alone: the rows with 100 and 2160 entries on D85 fail
        // the check and still print.
        EXPECT_EQ(ssp->printText().IsEmpty(), !c.available);
    }
}

TEST_F(SignalStrengthProfileTest, ExchangesPeriodAndEntriesAndPrintsThePeriodInMinutes)
{
    unit("D85");
    const auto ssp = profile();
    // The same two periods appear in both lists in different units: 900 and 3600 seconds are 15
    // and 60 minutes.
    EXPECT_EQ(ssp->getGroupSpec(SignalStrengthProfileModel::Seconds)->getGroupValues(0),
              (std::vector<CString>{"900", "3600"}));
    EXPECT_EQ(ssp->getGroupSpec(SignalStrengthProfileModel::MinutesOfFamilyT)->getGroupValues(0),
              (std::vector<CString>{"15", "30", "60", "1440"}));
    // The value text is the period, a bar and the number of entries.
    ssp->applyValueString("3600|168");
    EXPECT_EQ(ssp->getValueString(), "3600|168");
    EXPECT_EQ(ssp->getOneLineText(), "Signal Strength Profile");
    expectGolden(ssp->printText(), "signal_strength_profile.txt", "communication");

    // Family T keeps minutes.
    const CString seconds = ssp->printText();
    unit("D71", familyT({}, "T23"));
    // 60 minutes equal the 3600 seconds applied above, so with the same 168 entries both prints
    // must be identical.
    setNumber("LDP01.CapturePeriod.0", 60);
    setNumber("LDP01.NumberOfEntries.0", 168);
    EXPECT_EQ(profile("LDP01")->printText(), seconds);

    // A text with the period alone reads back with 0 as the number of entries.
    ssp->applyValueString("900");
    EXPECT_EQ(ssp->getValueString(), "900|0");
}

TEST_F(SignalStrengthProfileTest, WritesTheDefaultsOfTheFamily)
{
    // Forced on D85: nine entries, 900 and 168 over the empty values.
    unit("D85");
    // Both values are zeroed first, so the 900 and 168 read below can only come from
    // writeDefaultValues().
    setNumber("LDP02.CapturePeriod.0", 0);
    setNumber("LDP02.NumberOfEntries.0", 0);
    profile()->writeDefaultValues(true);
    EXPECT_EQ(entriesOf("LDP02"),
              "TMC01-7,GSI01-4,GSI01-18,GSI01-3,GSI01-19,GSI01-20,GSI01-21,GSI01-23,GSI01-24");
    EXPECT_EQ(valueOf("LDP02.CapturePeriod.0"), 900);
    EXPECT_EQ(valueOf("LDP02.NumberOfEntries.0"), 168);

    // Unforced where the group is not available: the period stays.
    unit("D70");
    // 3600 differs from the default of 900, so an unwanted write of the period would show.
    setNumber("LDP02.CapturePeriod.0", 3600);
    profile()->writeDefaultValues(false);
    EXPECT_EQ(entriesOf("LDP02"), "");
    EXPECT_EQ(valueOf("LDP02.CapturePeriod.0"), 3600);
    EXPECT_EQ(valueOf("LDP02.NumberOfEntries.0"), 0);

    // D72 to D80: seven entries.
    unit("D75");
    // The expected list is the D85 one without its last two entries, GSI01-23 and GSI01-24.
    profile()->writeDefaultValues(false);
    EXPECT_EQ(entriesOf("LDP02"), "TMC01-7,GSI01-4,GSI01-18,GSI01-3,GSI01-19,GSI01-20,GSI01-21");

    unit("D71", familyT({}, "T23"));
    setNumber("LDP01.NumberOfEntries.0", 0);
    // A single entry, shorter than the default list, shows whether the list was written: it stays
    // after the forced call and gains EVT01-2 after the unforced one.
    setEntries("LDP01", {"CLK01-2"});
    profile("LDP01")->writeDefaultValues(true);
    EXPECT_EQ(valueOf("LDP01.NumberOfEntries.0"), 2160);
    // The list is the same either way: written where it is not forced.
    EXPECT_EQ(entriesOf("LDP01"), "CLK01-2");
    profile("LDP01")->writeDefaultValues(false);
    EXPECT_EQ(entriesOf("LDP01"), "CLK01-2,EVT01-2");
}

} // namespace
