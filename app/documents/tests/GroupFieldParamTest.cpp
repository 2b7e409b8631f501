// Group field parametrisation: the whole run over a session to our
// simulated meter on loopback, with the connector, group selection and
// security dialogs scripted.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/documents/ApplicationObject.h"
#include "app/documents/GroupFieldParamVisitor.h"
#include "app/documents/tests/DocumentsTestSupport.h"
#include "app/documents/tests/SimulatedMeter.h"
#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/sessions/ParamSessionSettings.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/WrapperMgmt.h"
#include "comm/physical/NetworkMgmt.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMSMgmt.h"
#include "lpmconvertercat/DDConverter.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "views/StatusDialog.h"

namespace documentsTest {
namespace {

constexpr DWORD kHangMs = 10000;

class ScriptedGroupDialogs : public GroupFieldParamDialogs {
public:
    bool connectSession(int& treeKind) override
    {
        treeKind = 13;
        return connect ? connect() : false;
    }
    bool chooseGroups(const CString&, int, DDConverterFileInfo&, const CString& softwareId, CString& groups) override
    {
        askedSoftware = softwareId;
        groups = chosenGroups;
        return choose;
    }
    bool chooseSecurityLevel(WORD, DLMS_Interface*, WORD&) override { return false; }

    std::function<bool()> connect;
    CString chosenGroups = "CF";
    bool choose = true;
    CString askedSoftware;
};

class GroupFieldParamTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        std::filesystem::copy_file(data + "Param21.pmo", data + "B13.pmo");
        writeFile(data + "Param21_B13.lpc",
                  "Device_Description_Translator_V_1_1\r\n\"Group run converters\"\r\nParam21_B13\r\n"
                  "Begin_Additional_Declaration\r\nDEFINE_GROUPS \"CF\"\r\nFP_Group_Info \"CF#\"\r\n"
                  "End_Additional_Declaration\r\n"
                  "1 SET FP_CF_1 NUM:CFG01.NominalVoltage.0 vs. NUM:CFG01.NominalVoltage.0 end\r\n"
                  "Device_Description_Translator_V_1_1_end 0x0000\r\n");
        auto* logical = new DeviceDescription;
        ASSERT_TRUE(logical->createFromLogicalModel("Param21", false));
        application.setDeviceDescription(logical, false);
        DeviceDescription physical;
        ASSERT_TRUE(physical.createFromPhysicalModel("B13"));
        meter.takeValuesOf(physical);
        meter.setIdentity("B13", "NVR0000002", "CONF-1");
        voltageKey = physical.findAttribute("CFG01", "NominalVoltage")->getShortName();
        dialogs.connect = [this] { return connect(); };
    }
    void TearDown() override
    {
        if (StatusDialog* dialog = StatusDialog::getInstance(false))
            dialog->deleteInstance();
        if (ParamSessionHandler* handler = ParamSessionHandler::getInstance())
            handler->deleteInstance();
        DocumentsTest::TearDown();
    }

    // What the session connector does when the user presses OK.
    bool connect()
    {
        ParamSessionHandler* handler = ParamSessionHandler::getInstance();
        wireToSimulatedMeter(*handler->getSessionSettings(), meter, peer, 16, kHangMs);
        ParamSession* session = handler->getParamSession("TCP/IP", ParamSession::KIND_DLMS);
        return session != nullptr && session->connectMeter();
    }
    void setVoltage(std::int64_t volts)
    {
        auto* part =
            dynamic_cast<MorivaNumValue*>(application.getDeviceDescription()->findPart("CFG01.NominalVoltage.0"));
        ASSERT_NE(part, nullptr);
        part->setValue64(volts);
    }
    ByteArray encodedVoltage(std::int64_t volts)
    {
        DeviceDescription physical;
        physical.createFromPhysicalModel("B13");
        auto* part = dynamic_cast<MorivaNumValue*>(physical.findPart("CFG01.NominalVoltage.0"));
        part->setValue64(volts);
        std::unique_ptr<DLMS_Data> value(part->toDlmsData());
        return SimulatedMeter::encode(*value);
    }
    static int sessionCount()
    {
        return ParamSessionHandler::getInstance()->getSessionCount();
    }

    ApplicationObject application;
    SimulatedMeter meter;
    tcptest::TcpPeer peer;
    ScriptedGroupDialogs dialogs;
    WORD voltageKey = 0;
};

TEST_F(GroupFieldParamTest, TheChosenGroupsAreReadCheckedAndWrittenAndTheSessionReleased)
{
    setVoltage(230);
    buttons = {ui::IDYES, ui::IDOK, ui::IDOK};
    GroupFieldParamVisitor run(&dialogs);

    EXPECT_EQ(run.visit(&application, nullptr), 0);
    EXPECT_FALSE(run.hasError()) << run.getAllErrorTexts().GetString();
    EXPECT_EQ(run.getPhase(), 5);
    EXPECT_EQ(dialogs.askedSoftware, "B13");
    EXPECT_EQ(run.getGroupSelection(), "CF");
    EXPECT_EQ(meter.value(voltageKey), encodedVoltage(230));
    EXPECT_EQ(sessionCount(), 0);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "Parameter successfully transferred!");
}

TEST_F(GroupFieldParamTest, ADeclinedSelectionOrConnectorEndsTheRunWithoutWriting)
{
    setVoltage(230);
    {
        dialogs.choose = false;
        GroupFieldParamVisitor run(&dialogs);
        EXPECT_EQ(run.visit(&application, nullptr), 0);
        EXPECT_EQ(run.getPhase(), 1);
        EXPECT_EQ(meter.writes(), 0);
        // The session is given back all the same.
        EXPECT_EQ(sessionCount(), 0);
        EXPECT_TRUE(boxes.empty());
    }
    {
        dialogs.connect = [] { return false; };
        GroupFieldParamVisitor run(&dialogs);
        EXPECT_EQ(run.visit(&application, nullptr), 0);
        EXPECT_EQ(run.getPhase(), 0);
        EXPECT_FALSE(run.hasError());
    }
}

} // namespace
} // namespace documentsTest
