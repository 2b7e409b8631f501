// The write steps against our simulated meter on loopback, over the wrapper
// and over HDLC:
// access check before writing, the refused level (told, then an error of the
// run unless the user reconnects at a level that will do), the meter's own
// refusal, and a write with nothing changed.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <sstream>
#include <vector>

#include "app/documents/ApplicationObject.h"
#include "app/documents/DeviceDocError.h"
#include "app/documents/MeterFieldParamVisitor.h"
#include "app/documents/tests/DocumentsTestSupport.h"
#include "app/documents/tests/MeterStepsFixture.h"
#include "app/documents/tests/CatalogueSecrets.h"
#include "app/documents/tests/SimulatedMeter.h"
#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/sessions/ParamSessionSettings.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/hdlc/HDLC_Interface.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/link/wrapper/Wrapper_Interface.h"
#include "comm/physical/NetworkMgmt.h"
#include "dlms/client/DLMSMgmt.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMS_Interface.h"
#include "lpmconvertercat/framework/DDConverter.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "ui/GuiThread.h"
#include "viewmodelcat/framework/ResourceViewModel.h"

namespace documentsTest {
namespace {

// Runs each test once per link. The fixture has already connected at level 0 when a test body
// starts.
class MeterWriteTest : public MeterStepsTest {};

const char* const kLevelAText = "Security level insufficient. You should choose at least level A";

TEST_P(MeterWriteTest, ARefusedLevelLeadsToTheReconnectAndThenTheWrite)
{
    // 0x0400 has only the bit of level 10, while the session stands at level 0, so the rights
    // check must stop the write before it is sent.
    changeNominalVoltage(230, 0x0400);
    const ByteArray before = meterVoltage();

    EXPECT_EQ(run([](StepRun& r) { r.writeOnly(); }), 0);
    // The connector is asked once, for the level taken from the mask; the fixture then moves the
    // session to the client address of level 10.
    EXPECT_EQ(askedLevels, std::vector<int>{10});
    EXPECT_EQ(boxTexts, std::vector<std::string>{kLevelAText});
    // Zero refusals show that the run compared the rights itself and did not find out by trying
    // the write at level 0.
    EXPECT_EQ(meter.refusedWrites(), 0);
    EXPECT_GE(meter.writes(), 1);
    EXPECT_NE(meterVoltage(), before);
    // The written part is marked done in the tree.
    MorivaPart* part = application.getDeviceDescription()->findPart("CFG01.NominalVoltage.0");
    // The flag shows in the tree which parts have reached the meter.
    EXPECT_TRUE(part->hasFlagsDeep(0x400000));
}

TEST_P(MeterWriteTest, AWriteRefusedForItsLevelIsAnErrorOfTheRunNeverSuccess)
{
    struct Case {
        const char* name;
        WORD writeLevels;
        bool inPasses;
        DWORD code;
    };
    // The first and third rows differ in the write step used: writeOnly and writeMarked both have
    // to end with SecurityLevel. An empty mask gets its own code, as no reconnect could help.
    const Case cases[] = {
        {"user keeps the level", 0x0400, false, DeviceDocError::SecurityLevel},
        {"no level can write", 0x0000, false, DeviceDocError::NoWriteAccess},
        {"marked write, no retry", 0x0400, true, DeviceDocError::SecurityLevel},
    };
    // With this false the fixture's connector returns before it touches the session, so the level
    // stays at 0.
    userReconnects = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Marks the part as changed again for each case, so there is something to write and
        // success cannot come from an empty run.
        changeNominalVoltage(231, c.writeLevels);
        const ByteArray before = meterVoltage();
        // The meter is shared by the cases, so its counter is compared with the value at the start
        // of each.
        const int writes = meter.writes();
        EXPECT_EQ(run([&c](StepRun& r) {
                      if (c.inPasses) {
                          r.writeMarked();
                      } else {
                          r.writeOnly();
                      }
                  }),
                  int(c.code));
        // The error alone would not be enough: nothing may have been written before the run gave
        // up.
        EXPECT_EQ(meter.writes(), writes);
        EXPECT_EQ(meterVoltage(), before);
    }
}

TEST_P(MeterWriteTest, TheMetersOwnRefusalIsADownloadFailure)
{
    // Our rights allow every level; the meter allows level 10 only.
    changeNominalVoltage(232, 0xFFFF);
    const ByteArray before = meterVoltage();
    // The mask 0xFFFF includes level 0, so the run's own check passes and the write goes out. The
    // meter takes this part from the level 10 address only and refuses it.
    EXPECT_EQ(run([](StepRun& r) { r.writeOnly(); }), int(DeviceDocError::DownloadFailed));
    EXPECT_EQ(meter.refusedWrites(), 1);
    EXPECT_EQ(meterVoltage(), before);
    // A refusal by the meter does not open the connector; that is kept for levels the run finds
    // too low by itself.
    EXPECT_TRUE(askedLevels.empty());
}

TEST_P(MeterWriteTest, AMarkedWriteWithNothingChangedReadsAndWritesNothing)
{
    EXPECT_EQ(run([](StepRun& r) { r.writeMarked(); }), 0);
    // Without a changed part there is nothing to send, and the run still counts as a success.
    EXPECT_EQ(meter.writes(), 0);
    EXPECT_TRUE(boxTexts.empty());
}

TEST_P(MeterWriteTest, ASelectedReadTakesOnlyTheMarkedPartsFromTheMeter)
{
    MorivaAttribute* attribute = physical->findAttribute("CFG01", "NominalVoltage");
    ASSERT_NE(attribute, nullptr);
    // The meter gets 377 and the tree 0, so the value found after the run can only have come from
    // the read.
    meter.setValue(attribute->getShortName(), encodedVolts(377));
    auto* part = dynamic_cast<MorivaNumValue*>(application.getDeviceDescription()->findPart("CFG01.NominalVoltage.0"));
    ASSERT_NE(part, nullptr);
    part->setValue64(0);
    // Marks the part for loadSelectedFlat. Parts without the mark are left alone.
    part->setFlagsDeep(0x10000, false);
    const int readsBefore = meter.reads();

    EXPECT_EQ(run([](StepRun& r) { r.loadSelectedFlat(); }), 0);
    EXPECT_EQ(part->getValue64(), 377);
    // The group's two parts, not the whole meter.
    EXPECT_LE(meter.reads() - readsBefore, 2);
    // The lower bound rules out a run that sent no read at all.
    EXPECT_GE(meter.reads() - readsBefore, 1);
}

TEST_P(MeterWriteTest, WhatThePartsTellTheTreeReachesItOnTheGuiThreadAfterTheRun)
{
    ModelInfo info(application.getDeviceDescription());
    ASSERT_TRUE(info.setReferences("CFG01.NominalVoltage.0", false, false));
    ResourceViewModel model(info, "T", false, 0);
    // Counts the notifications and, apart from that, those that arrive off the GUI thread. The
    // counters are atomic because a wrong delivery would come from the worker.
    struct Seen : AdvObserver {
        std::atomic<int> calls{0};
        std::atomic<int> offGui{0};
        void updateWithHint(AdvSubject*, const Hint*) override
        {
            ++calls;
            offGui += ui::GuiThread::isGuiThread() ? 0 : 1;
        }
    } view;
    model.attach(&view, static_cast<InterThreadNotifyPost*>(nullptr));
    model.releaseNotifications();
    // -1 cannot be a count, so steps that never ran would be noticed.
    std::atomic<int> seenDuringRun{-1};
    changeNominalVoltage(233, 0xFFFF);
    // changeNominalVoltage has just limited the part to the level 10 address; this session writes
    // from level 0 and needs the meter to accept it.
    meter.restrictWrite(voltageKey, {kLevel0Port});
    // Taken after the value was changed, since that change may itself have notified the view.
    const int before = view.calls.load();

    EXPECT_EQ(run([&](StepRun& r) {
                  r.writeOnly();
                  seenDuringRun.store(view.calls.load());
              }),
              0);
    // The steps have already written at this point, yet the view has heard nothing: the
    // notifications are held until the run is over.
    EXPECT_EQ(seenDuringRun.load(), before);
    EXPECT_GT(view.calls.load(), before);
    EXPECT_EQ(view.offGui.load(), 0);
    // The view is declared after the model and so is destroyed first; it has to be detached while
    // both exist.
    model.detach(&view);
}

TEST_P(MeterWriteTest, DumpsOfTheStepsLeaveEverySecretOut)
{
    // Two switches and a folder turn on the dumps of the logical and the physical description.
    ASSERT_TRUE(CAppRegistry().writeNumber("ZuraViv", "DDLogCheck", 1));
    ASSERT_TRUE(CAppRegistry().writeNumber("ZuraViv", "DDPhysCheck", 1));
    ASSERT_TRUE(CAppRegistry().writeString("ZuraViv", "DDLogPhysPath", work.c_str()));
    // Filled before the write, so that the dump has secrets it could give away.
    ASSERT_NO_FATAL_FAILURE(fillSecrets(*application.getDeviceDescription()));
    changeNominalVoltage(234, 0xFFFF);
    meter.restrictWrite(voltageKey, {kLevel0Port});
    EXPECT_EQ(run([](StepRun& r) { r.writeOnly(); }), 0);

    const std::string dump = readFile(work + "LogDD_LogDDWriteDone.log");
    // An empty or absent file would pass the search for secrets without proving anything.
    ASSERT_FALSE(dump.empty());
    // shownSecret returns the secret it found, so a failure names it.
    EXPECT_EQ(shownSecret(dump), "");
    // What is no secret is there.
    EXPECT_NE(dump.find("NominalVoltage"), std::string::npos);
    EXPECT_FALSE(readFile(work + "PhysDD_PhysDDWriteDone.log").empty());
}

INSTANTIATE_TEST_SUITE_P(Links, MeterWriteTest, bothLinks(), linkParamName);

} // namespace
} // namespace documentsTest
