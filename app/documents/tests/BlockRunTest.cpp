// Block parametrisation runs: the document's loop with scripted step
// dialogs over the engine, against a meter that answers from its own
// physical description below the DLMS layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/documents/DeviceDocError.h"
#include "app/documents/ServiceTreeFieldParamVisitor.h"
#include "app/documents/tests/BlockRunTestSupport.h"
#include "app/documents/tests/DocumentsTestSupport.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/sessions/ParamSessionSettings.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/physical/NetworkMgmt.h"
#include "dlms/client/DLMSMgmt.h"
#include "lpmconvertercat/framework/DDConverter.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "ui/GuiThread.h"

namespace {

using blockRunTest::BlockDocument;
using blockRunTest::MeterIdentity;
using blockRunTest::MeterBelowLayer;
using blockRunTest::MeterLayer;
using blockRunTest::ScriptedRightsEngine;

const char* const kConverters =
    "Device_Description_Translator_V_1_1\r\n"
    "\"Block run converters\"\r\n"
    "Param21_SWID\r\n"
    "Begin_Additional_Declaration\r\n"
    "DEFINE_GROUPS \"GA2|GA3|GA|AA|BA|DB|AB|AB1|SM|AZ|CA|GB1|GB2|GB3|GC1\"\r\n"
    "FP_Group_Info \"GA2#|GA3#|GA#|AA#|BA#|DB#|AB#|AB1#|SM#|AZ#|CA#|GB1#|GB2#|GB3#|GC1#\"\r\n"
    "End_Additional_Declaration\r\n"
    "1 SET FP_GA2_1 NUM:CFG01.NominalVoltage.0 vs. NUM:CFG01.NominalVoltage.0 end\r\n"
    "2 SET FP_AA_1 NUM:CFG01.BasicCurrent.0 vs. NUM:CFG01.BasicCurrent.0 end\r\n"
    "3 SET FP_DB_2 STR:TOU01.DynamicName.0 vs. STR:TOU01.DynamicName.0 end\r\n"
    "4 SET FP_GB2_1 STR:CFG01.UserConfiguration.0 vs. STR:CFG01.UserConfiguration.0 end\r\n"
    "5 SET FP_GB3_1 NUM:CFG01.Frequency.0 vs. NUM:CFG01.Frequency.0 end\r\n"
    "6 SET FP_*_1 NUM:CFG01.TransmittingContacts.0 vs. NUM:CFG01.TransmittingContacts.0 end\r\n"
    "\r\n"
    "Device_Description_Translator_V_1_1_end 0x0000\r\n";

class BlockRunTest : public documentsTest::DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        set("ZuraViv", "ActivateNewParaDuration_ms", "0");
        set("ZuraViv", "DDLogPhysPath", work);
        for (const char* software : {"G13", "D13"}) {
            std::filesystem::copy_file(data + "Param21.pmo", data + software + ".pmo");
            std::string definition = kConverters;
            definition.replace(definition.find("SWID"), 4, software);
            documentsTest::writeFile(data + "Param21_" + software + ".lpc", definition);
        }
        auto description = std::make_unique<DeviceDescription>();
        ASSERT_TRUE(description->createFromLogicalModel("Param21", false));
        description->setName("Tree");
        tree = description.get();
        application.setDeviceDescription(description.release(), false);
        setLevel(16);
    }
    void TearDown() override
    {
        documentsTest::endMeterRuns();
        DocumentsTest::TearDown();
    }

    // The session's HDLC client address, whose level the writes check.
    static void setLevel(int clientAddress)
    {
        ParamSessionSettings* settings = ParamSessionHandler::getInstance()->getSessionSettings();
        settings->getDLMSMgmt()->setWithHDLC(true);
        settings->getHDLCMgmt()->setSrcUpperMACAddress(clientAddress);
    }
    void setNumber(const char* path, std::int64_t value)
    {
        auto* part = dynamic_cast<MorivaNumValue*>(tree->findPart(path));
        ASSERT_NE(part, nullptr) << path;
        part->setValue64(value);
    }
    static CString text(DeviceDescription* description, const char* path)
    {
        auto* part = dynamic_cast<MorivaVisibleString*>(description->findPart(path));
        return part != nullptr ? part->getValue() : CString("<none>");
    }
    static WORD shortNameOf(DeviceDescription* description, const char* object, const char* member)
    {
        MorivaMember* found = description->findMember(object, member);
        return found != nullptr ? found->getShortName() : 0;
    }
    WORD addressOf(MeterLayer& meter, const char* object, const char* member)
    {
        DeviceDescription* physical = application.getWorkingCopyConverter(meter.meter->identity().softwareId, "")
                                          ->getPhysicalDescription();
        return shortNameOf(physical, object, member);
    }
    // What the meter holds now for the member.
    ByteArray meterValue(MeterLayer& meter, const char* object, const char* member)
    {
        return meter.meter->meter.value(addressOf(meter, object, member));
    }
    static ByteArray number(std::int64_t value, const char* path)
    {
        DeviceDescription physical;
        physical.createFromPhysicalModel("G13");
        auto* part = dynamic_cast<MorivaNumValue*>(physical.findPart(path));
        part->setValue64(value);
        std::unique_ptr<DLMS_Data> data(part->toDlmsData());
        return documentsTest::SimulatedMeter::encode(*data);
    }

    ApplicationObject application;
    DeviceDescription* tree = nullptr;
};

TEST_F(BlockRunTest, AllParametersOfAMeterAreLoadedWrittenAndTheResetsExecuted)
{
    MeterLayer meter("G13");
    BlockDocument document(application);
    document.dialogs[1] = [](ControlBlockParam& run) { run.setStep(2); };
    document.dialogs[2] = [](ControlBlockParam& run) {
        run.setIdValues("4711|4712");
        run.setStep(7);
    };
    document.dialogs[8] = [](ControlBlockParam& run) { run.setStep(9); };
    document.dialogs[9] = [](ControlBlockParam& run) {
        run.setResetCodes("|32");
        run.setStep(22);
    };
    setNumber("CFG01.BasicCurrent.0", 5);
    ScriptedRightsEngine engine(&meter.layer, &document);

    EXPECT_EQ(document.runBlockParametrisation(engine), 0) << engine.getAllErrorTexts().GetString();
    EXPECT_EQ(document.engineSteps, (std::vector<int>{1, 2, 7, 9, 22}));
    EXPECT_EQ(document.dialogsShown, (std::vector<int>{1, 2, 8, 9}));
    EXPECT_EQ(document.run.getStep(), 0);
    EXPECT_GE(document.disconnects, 1);
    DeviceDescription* copy = application.getWorkingCopy();
    EXPECT_EQ(copy->getName(), "NVR0000001");
    EXPECT_EQ(copy->getFirmwareVersion(), "G13");
    EXPECT_EQ(meterValue(meter, "CFG01", "BasicCurrent"), number(5, "CFG01.BasicCurrent.0"));
    EXPECT_EQ(document.offGuiCalls, 0);
}

TEST_F(BlockRunTest, TheStartStepIdentifiesTheMeterAndLeadsACommunicationUnitToItsOwnStart)
{
    struct Case {
        const char* software;
        const char* configurationId;
        const char* target;
        int nextStep;
    };
    const Case cases[] = {
        {"G13", "CONF-7", "CFG01.MeterConfiguration.0", 1},
        {"D13", "CU-3", "CFG02.ConfigurationId.0", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.software);
        MeterIdentity identity;
        identity.softwareId = c.software;
        identity.configurationId = c.configurationId;
        MeterLayer meter(c.software, identity);
        BlockDocument document(application);
        ASSERT_NE(application.makeWorkingCopy(), nullptr);
        document.run.setStep(1);
        BlockParaTreeVisitor engine(&meter.layer, &document);

        EXPECT_EQ(engine.visit(&application, nullptr), 0) << engine.getAllErrorTexts().GetString();
        EXPECT_EQ(document.run.getStep(), c.nextStep);
        DeviceDescription* copy = application.getWorkingCopy();
        EXPECT_EQ(copy->getName(), "NVR0000001");
        EXPECT_EQ(copy->getFirmwareVersion(), c.software);
        EXPECT_EQ(text(copy, c.target), c.configurationId);
        // The group "*" was read.
        // The identification and the group "*".
        EXPECT_EQ(meter.meter->meter.reads(), 4);
    }
}

TEST_F(BlockRunTest, StepsWithoutMeterWorkLeaveTheStepAndUnknownStepsEndTheRun)
{
    MeterLayer meter("G13");
    BlockDocument document(application);
    ASSERT_NE(application.makeWorkingCopy(), nullptr);
    for (int step : {5, 6, 10, 13, 8, 0, 25, 99}) {
        SCOPED_TRACE(step);
        document.run.setStep(step);
        document.run.setDisconnectRequested(false);
        BlockParaTreeVisitor engine(&meter.layer, &document);
        EXPECT_EQ(engine.visit(&application, nullptr), 0);
        const bool ends = step == 8 || step == 0 || step > 24;
        EXPECT_EQ(document.run.getStep(), ends ? 0 : step);
        EXPECT_EQ(document.run.isDisconnectRequested(), ends);
    }
    EXPECT_EQ(meter.meter->meter.reads(), 0);
    EXPECT_EQ(meter.meter->meter.writes(), 0);
}

TEST_F(BlockRunTest, ASecurityRunWritesThePasswordsAgainUntilTheyAreAllWritten)
{
    MeterLayer meter("G13");
    BlockDocument document(application);
    document.dialogs[1] = [](ControlBlockParam& run) { run.setStep(4); };
    document.dialogs[4] = [](ControlBlockParam& run) { run.setStep(16); };
    document.dialogs[17] = [](ControlBlockParam& run) { run.setStep(17); };
    static_cast<MorivaVisibleString*>(tree->findPart("CFG01.UserConfiguration.0"))->setValue("pass-group");
    auto* password = dynamic_cast<MorivaOctetString*>(tree->findPart("ULV01.Password.0"));
    ASSERT_NE(password, nullptr);
    password->setValue(ByteArray{'S', 'e', 'c', 'r', '3', 't'});
    ScriptedRightsEngine engine(&meter.layer, &document);
    const WORD passwordGroup = [&] {
        DeviceDescription physical;
        physical.createFromPhysicalModel("G13");
        return shortNameOf(&physical, "CFG01", "UserConfiguration");
    }();
    // The meter refuses the first write of the password group.
    meter.meter->meter.restrictWrite(passwordGroup, {MeterBelowLayer::kClientPort});
    meter.meter->writePort = 99;

    EXPECT_EQ(document.runBlockParametrisation(engine), 0) << engine.getAllErrorTexts().GetString();
    EXPECT_EQ(document.engineSteps, (std::vector<int>{1, 4, 16, 17}));
    EXPECT_EQ(document.dialogsShown, (std::vector<int>{1, 4, 17}));
    EXPECT_EQ(document.run.getStep(), 0);
    EXPECT_EQ(meter.meter->meter.refusedWrites(), 1);
    EXPECT_EQ(meter.meter->meter.value(passwordGroup), documentsTest::SimulatedMeter::visibleString("pass-group"));
    // The reports are written every time, and never with a secret in them.
    for (const char* report : {"PasswordBeforeCopyLogTree.log", "PasswordAfterCopyLogTree.log"}) {
        SCOPED_TRACE(report);
        const std::string text = documentsTest::readFile(work + report);
        EXPECT_NE(text.find("ULV01"), std::string::npos);
        EXPECT_EQ(text.find("Secr3t"), std::string::npos);
        EXPECT_EQ(text.find("536563723374"), std::string::npos);
    }
}

TEST_F(BlockRunTest, ACommunicationUnitWhoseAddressChangesIsWrittenAgainAfterItsActivation)
{
    MeterIdentity identity;
    identity.softwareId = "D13";
    MeterLayer meter("D13", identity);
    BlockDocument document(application);
    document.dialogs[10] = [](ControlBlockParam& run) { run.setStep(11); };
    document.dialogs[11] = [](ControlBlockParam& run) {
        run.setWriteGroups("|GA2");
        run.setIpWriteGroups("GA2");
        run.setStep(20);
    };
    setNumber("CFG01.NominalVoltage.0", 230);
    ScriptedRightsEngine engine(&meter.layer, &document);

    EXPECT_EQ(document.runBlockParametrisation(engine), 0) << engine.getAllErrorTexts().GetString();
    EXPECT_EQ(document.engineSteps, (std::vector<int>{1, 11, 20, 24, 21}));
    EXPECT_EQ(document.dialogsShown, (std::vector<int>{10, 11}));
    EXPECT_EQ(document.run.getStep(), 0);
    EXPECT_EQ(meterValue(meter, "CFG01", "NominalVoltage"), number(230, "CFG01.NominalVoltage.0"));
}

TEST_F(BlockRunTest, ARefusedLevelIsRaisedThroughTheSessionConnectorOrTheRunFails)
{
    struct Case {
        bool userReconnects;
        DWORD expected;
    };
    for (const Case c : {Case{true, 0}, Case{false, DWORD(DeviceDocError::SecurityLevel)}}) {
        SCOPED_TRACE(c.userReconnects);
        setLevel(22); // level 10
        MeterLayer meter("G13");
        BlockDocument document(application);
        document.dialogs[1] = [](ControlBlockParam& run) { run.setStep(3); };
        document.dialogs[3] = [](ControlBlockParam& run) { run.setStep(15); };
        document.reconnect = [&](int) {
            if (c.userReconnects)
                setLevel(104); // level 15
            return c.userReconnects;
        };
        static_cast<MorivaVisibleString*>(tree->findPart("TOU01.DynamicName.0"))->setValue("Summer");
        std::vector<bool> renewedOnWorker;
        meter.meter->onChangeVaa = [&renewedOnWorker] {
            renewedOnWorker.push_back(!ui::GuiThread::isGuiThread());
            return false;
        };
        ScriptedRightsEngine engine(&meter.layer, &document);
        engine.writeRights = 0x8000;
        boxes.clear();

        EXPECT_EQ(document.runBlockParametrisation(engine), int(c.expected));
        EXPECT_EQ(document.engineSteps, (std::vector<int>{1, 3, 15}));
        EXPECT_EQ(document.reconnectLevels, std::vector<int>{15});
        // The association at the new level is made anew, by the worker.
        EXPECT_EQ(renewedOnWorker, c.userReconnects ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_EQ(document.offGuiCalls, 0);
        EXPECT_EQ(boxes, std::vector<std::string>{"Security level insufficient. You should choose at least level F"});
        EXPECT_EQ(meterValue(meter, "TOU01", "DynamicName") == documentsTest::SimulatedMeter::visibleString("Summer"),
                  c.userReconnects);
        EXPECT_EQ(document.run.getStep(), 0);
    }
}

// A block run whose document reaches the meter through its session: our
// test meter on HDLC, which leaves the association requests unanswered
// that the test says, as a meter does that is busy or activating what it
// was given.
class BlockRunSessionTest : public BlockRunTest {
protected:
    // Long enough for any answer of a meter that answers, on a slow
    // machine; a request the meter leaves is given up after it.
    static constexpr DWORD kHangMs = 3000;
    static constexpr BYTE kAssociationRequestTag = 0x60;

    void start(const MeterIdentity& identity)
    {
        DeviceDescription physical;
        ASSERT_TRUE(physical.createFromPhysicalModel(identity.softwareId));
        meter.takeValuesOf(physical);
        meter.setIdentity(identity.softwareId.str(), identity.deviceId.str(), identity.configurationId.str());
        meter.onRequest = [this](const ByteArray& apdu) {
            if (apdu.empty() || apdu[0] != kAssociationRequestTag)
                return;
            ++associationRequests;
            const int left = unanswered.load();
            meter.stopAnswering(left > 0);
            if (left == 0)
                return;
            --unanswered;
            // What the run shows while the meter holds the call.
            std::lock_guard<std::mutex> lock(m_shownLock);
            shownWhileLeft.push_back(progress.text() + (progress.cancelEnabled() ? " [Cancel]" : ""));
        };
        ParamSessionSettings& settings = *ParamSessionHandler::getInstance()->getSessionSettings();
        // No wait for the line to close between the rounds, and a request
        // not answered is not sent again.
        settings.getNetworkMgmt()->setServerClosingTime(0);
        settings.getHDLCMgmt()->setRetry(0);
        document.session = documentsTest::connectToSimulatedMeter(meter, MeterBelowLayer::kClientPort, kHangMs, true);
        ASSERT_NE(document.session, nullptr);
    }
    // What the meter holds now for the member, by the short name of the
    // software's physical model.
    ByteArray held(const CString& softwareId, const char* object, const char* member)
    {
        DeviceDescription physical;
        physical.createFromPhysicalModel(softwareId);
        return meter.value(shortNameOf(&physical, object, member));
    }
    // The run's wait for the call the meter left, as a connect's: for what
    // it waits, Cancel live, and then the seconds it counted.
    void expectTheWaitShown()
    {
        const std::string head = "Connecting Device...\nWaiting for the meter at " +
                                 std::string(document.session->getLineText().GetString()) + "\nWaited ";
        const auto begins = [](const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; };
        {
            std::lock_guard<std::mutex> lock(m_shownLock);
            ASSERT_EQ(shownWhileLeft.size(), 1u);
            EXPECT_TRUE(begins(shownWhileLeft[0], head + "0 s so far.")) << shownWhileLeft[0];
            EXPECT_TRUE(shownWhileLeft[0].ends_with(" [Cancel]")) << shownWhileLeft[0];
        }
        const std::vector<std::string> texts = progress.texts();
        const auto counted = [&](const std::string& text) { return begins(text, head + "1 s"); };
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), counted)) << ::testing::PrintToString(texts);
    }

    documentsTest::SimulatedMeter meter{documentsTest::MeterLink::Hdlc};
    BlockDocument document{application};
    std::atomic<int> associationRequests{0};
    // The association requests the meter is to leave unanswered from now on.
    std::atomic<int> unanswered{0};
    std::vector<std::string> shownWhileLeft;

private:
    std::mutex m_shownLock;
};

// The resets' step connects anew: a meter that does not answer is told with
// "Can not connect device", and once the user reconnects the run calls again
// and executes the resets.
TEST_F(BlockRunSessionTest, TheResetsOfAMeterThatDidNotAnswerRunOnceTheUserReconnects)
{
    ASSERT_NO_FATAL_FAILURE(start(MeterIdentity()));
    document.dialogs[1] = [](ControlBlockParam& run) { run.setStep(9); };
    document.dialogs[9] = [this](ControlBlockParam& run) {
        run.setResetCodes("|32");
        run.setStep(22);
        unanswered = 1;
    };
    // The user reconnects once; a second box he would answer by giving up.
    document.reconnect = [this](int) { return document.reconnectLevels.size() == 1 && unanswered == 0; };
    ScriptedRightsEngine engine(nullptr, &document);
    boxes.clear();

    EXPECT_EQ(document.runBlockParametrisation(engine), 0) << engine.getAllErrorTexts().GetString();
    EXPECT_EQ(document.engineSteps, (std::vector<int>{1, 9, 22}));
    EXPECT_EQ(boxes, std::vector<std::string>{"Can not connect device\nYou may have to adjust the communication "
                                              "settings.\n\nPlease check the settings and try again\n\n"});
    EXPECT_EQ(document.reconnectLevels, std::vector<int>{-1});
    EXPECT_EQ(document.offGuiCalls, 0);
    // The first connect, the one the meter left, and the one after the
    // reconnect, on which the step ran.
    EXPECT_EQ(associationRequests, 3);
    expectTheWaitShown();
    EXPECT_EQ(document.run.getStep(), 0);
}

// After the meter was given its new parameters the run waits for it to
// activate them and connects again, as a connect does: a meter still busy
// with them leaves the first call unanswered, and the next round's connect
// takes the writes that follow the activation.
TEST_F(BlockRunSessionTest, AfterTheActivationTheRunConnectsAgainUntilTheMeterAnswers)
{
    MeterIdentity identity;
    identity.softwareId = "D13";
    ASSERT_NO_FATAL_FAILURE(start(identity));
    document.dialogs[10] = [](ControlBlockParam& run) { run.setStep(11); };
    document.dialogs[11] = [this](ControlBlockParam& run) {
        run.setWriteGroups("|GA2");
        run.setIpWriteGroups("GA2");
        run.setStep(20);
        unanswered = 1;
    };
    setNumber("CFG01.NominalVoltage.0", 230);
    ScriptedRightsEngine engine(nullptr, &document);
    boxes.clear();

    EXPECT_EQ(document.runBlockParametrisation(engine), 0) << engine.getAllErrorTexts().GetString();
    EXPECT_EQ(document.engineSteps, (std::vector<int>{1, 11, 20, 24, 21}));
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    // The first connect, the one the meter left while it activated, and
    // the next round's, which took the writes.
    EXPECT_EQ(associationRequests, 3);
    expectTheWaitShown();
    EXPECT_EQ(held("D13", "CFG01", "NominalVoltage"), number(230, "CFG01.NominalVoltage.0"));
    EXPECT_EQ(document.run.getStep(), 0);
}

// The tree-field runs share the converters and the meter of the block runs.
TEST_F(BlockRunTest, TheTreesFieldGroupsAreWrittenOnlyToAMeterOfTheTreesSoftware)
{
    struct Case {
        const char* expected;
        DWORD error;
        bool written;
    };
    const Case cases[] = {{"G13", 0, true}, {"B99", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        MeterLayer meter("G13");
        setNumber("CFG01.NominalVoltage.0", 230);
        tree->findPart("CFG01.NominalVoltage.0")->setFlagsDeep(0x10000, false);
        ServiceTreeFieldParamVisitor run(&meter.layer, false, c.expected);

        const int result = run.visit(&application, nullptr);
        EXPECT_EQ(meterValue(meter, "CFG01", "NominalVoltage") == number(230, "CFG01.NominalVoltage.0"), c.written);
        if (c.written) {
            EXPECT_EQ(result, 0) << run.getAllErrorTexts().GetString();
        } else {
            EXPECT_NE(run.getAllErrorTexts().Find("Software version does not match with meter"), -1);
            // Nothing but the identification went to the meter.
            EXPECT_EQ(meter.meter->meter.writes(), 0);
            EXPECT_LE(meter.meter->meter.reads(), 2);
        }
    }
}

} // namespace
