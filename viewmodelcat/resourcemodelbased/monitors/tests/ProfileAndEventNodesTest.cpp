/*
 * Loads a small tree of profile and event nodes from text and checks that the model factory builds
 * the expected model for each, and when changes in the meter reach them. Values travel from the
 * parts through prepareModels or a notification into the models, which write derived values and
 * capture lists back. Notifications are held back between beginRun and endRun, and a changed
 * configuration takes effect only when the tree is prepared again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewmodelcat/factory/ModelFactory.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/CaptureObjectListModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

namespace {

class ProfileAndEventNodesTest : public MonitorModelTest {};

// Each indented line is one child with its type, number, object references and specification. The
// order matters: the tests address children by index and compare them with a list of view type
// codes.
constexpr const char* kProfileBody =
    "RootViewModel 65000 6 \"Meter\" \"\" \"\" \"0\"\r\n"
    "  CaptureObjectList 10 LDP01!ITP01 \"TITLE=Load Profile|TYPE=LOADPROFILE\" \"\"\r\n"
    "  Event 11 EVT01 \"TITLE=Voltage L1|LENGTH=32|5=Voltage L1\" \"\"\r\n"
    "  EventTitle 12 EVT01 \"TITLE=Voltage events\" \"\"\r\n"
    "  FieldDetectionSignal 13 IHU01.ControlSignalforStrongDCFieldDetection.0 \"TITLE=Field Detection\" \"\"\r\n"
    "  ControlInputAlert 14 CIA01!EVT01 \"TITLE=Control Input Alert 1|PARAMS=3,5\" \"\"\r\n"
    "  SignalStrengthProfile 15 LDP02 \"TITLE=Signal Strength Profile\" \"\"\r\n";

TEST_F(ProfileAndEventNodesTest, TheNodesBuildTheirModelsAndAChangeDuringARunReachesThemWhenItEnds)
{
    meter(classic({{6, 'P'}, {17, '7'}, {31, 'P'}}, "B33"));
    // The values agree with each other: 12 subintervals of 15 fill the length of 180.
    setNumber("LDP01.Pages.0", 300);
    setNumber("ITP01.Length.0", 180);
    setNumber("ITP01.NumberOfSubintervals.0", 12);
    setNumber("ITP01.CapturePeriod.0", 15);
    setNumber("ITP01.SubIntervalLength.0", 15);
    setNumber("LDP01.CapturePeriod.0", 15);
    auto root = load(kProfileBody);
    ASSERT_EQ(root->childCount(), 6);
    const int codes[] = {327, 365, 367, 383, 395, 399};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(isErrorFolder(root->child(i))) << i;
        EXPECT_EQ(root->child(i)->viewTypeCode(), codes[i]) << i;
    }
    EXPECT_EQ(root->child(1)->getValueString(), "0|0|0|0|0");

    EXPECT_EQ(root->getPrepareGroupCount(3), 2);
    EXPECT_EQ(root->getPrepareGroupCount(4), 2);

    // A second preparation of the unchanged tree writes nothing.
    root->prepareModels(true);
    ASSERT_EQ(valueOf("LDP01.CapturePeriodControl.0"), 1);
    // Gathers the values the models could write, so that a repeated preparation that rewrites even
    // an equal value would be counted.
    std::vector<AdvSubject*> parts{listOf("LDP01")};
    for (const char* path : {"LDP01.NumberOfEntries.0", "LDP01.MaxNumberOfEntries.0", "LDP01.NumberOfDays.0",
                             "LDP01.CapturePeriodControl.0", "IHU01.ControlSignalforStrongDCFieldDetection.0",
                             "LDP02.NumberOfEntries.0"})
        parts.push_back(number(path));
    for (const char* path : {"CIA01.InputSignal.0", "CIA01.AlarmTextEventOccurs.0", "EVT01.TriggersIfSet.0"})
        parts.push_back(text(path));
    EXPECT_EQ(notificationsDuring(parts, [&] { root->prepareModels(true); }), 0);

    setNumber("ITP01.Length.0", 15);
    modelRunHold::beginRun();
    setNumber("ITP01.NumberOfSubintervals.0", 1);
    // An EXPECT fits here because it carries on after a failure; an ASSERT would leave the test
    // before endRun and keep the run open.
    EXPECT_EQ(valueOf("LDP01.CapturePeriodControl.0"), 1) << "held while the run lasts";
    modelRunHold::endRun();
    EXPECT_EQ(valueOf("LDP01.CapturePeriodControl.0"), 0);
}

// A change of the meter's configuration reaches the models that watch it
// when the tree is prepared again, as after every configuration change: the
// signal-strength profile gets the entries of the new communication unit.
TEST_F(ProfileAndEventNodesTest, PreparingTheTreeAgainAppliesAChangedConfigurationToItsWatchers)
{
    const Identity classicWithProfiles = classic({{17, '7'}, {31, 'P'}}, "B30");
    setNumber("DMM01.ArticleDefinition.0", 1);
    setText("CFG02.SoftwareVersion.0", "D70");
    meter(classicWithProfiles);
    setNumber("LDP02.CapturePeriod.0", 3600);
    auto root = load(kProfileBody);
    root->prepareModels(false);
    EXPECT_EQ(entriesOf("LDP02"), "");

    setText("CFG02.SoftwareVersion.0", "D75");
    // The identity is the same as before; the call is needed because it refreshes the helper after
    // the version text has changed.
    meter(classicWithProfiles);
    EXPECT_EQ(entriesOf("LDP02"), "") << "the watch alone does not observe";
    root->prepareModels(false);
    // Going from D70 to D75 turns the empty list into these seven entries, but only through the
    // second preparation.
    EXPECT_EQ(entriesOf("LDP02"), "TMC01-7,GSI01-4,GSI01-18,GSI01-3,GSI01-19,GSI01-20,GSI01-21");
    EXPECT_EQ(valueOf("LDP02.CapturePeriod.0"), 3600) << "unforced: the period stays";
}

} // namespace
