// Group field parametrisation: the whole run over a session to our
// simulated meter on loopback, with the connector, group selection and
// security dialogs scripted.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/documents/ApplicationObject.h"
#include "app/documents/DeviceDocError.h"
#include "app/documents/GroupFieldParamVisitor.h"
#include "app/documents/UpdateVaaNamesInReg.h"
#include "app/documents/tests/DocumentsTestSupport.h"
#include "app/documents/tests/CatalogueSecrets.h"
#include "app/documents/tests/LoopbackMeter.h"
#include "app/documents/tests/SimulatedMeter.h"
#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/sessions/ParamSessionSettings.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/physical/NetworkMgmt.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMSMgmt.h"
#include "lpmconvertercat/framework/DDConverter.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/RootViewModel.h"

namespace documentsTest {
namespace {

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
        if (onChoose)
            onChoose();
        return choose;
    }
    bool chooseSecurityLevel(WORD sufficientLevels, DLMS_Interface*, WORD&) override
    {
        return onSecurity ? onSecurity(sufficientLevels) : false;
    }
    void waitForCallEnd(Modem*) override
    {
        if (onCallEnd)
            onCallEnd();
    }

    std::function<bool()> connect;
    // While the converter is loaded and no worker runs.
    std::function<void()> onChoose;
    std::function<bool(WORD)> onSecurity;
    std::function<void()> onCallEnd;
    CString chosenGroups = "CF";
    bool choose = true;
    CString askedSoftware;
};

class GroupFieldParamTest : public DocumentsTest, public LoopbackMeter {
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
        ASSERT_NO_FATAL_FAILURE(giveCatalogueTree(application));
        ASSERT_NO_FATAL_FAILURE(fillMeter(std::nullopt, "B13", "NVR0000002", "CONF-1"));
        // What the session connector does when the user presses OK.
        dialogs.connect = [this] { return connectMeter(kMeterHangMs) != nullptr; };
    }
    void TearDown() override
    {
        endMeterRuns();
        DocumentsTest::TearDown();
    }

    void setVoltage(std::int64_t volts)
    {
        auto* part =
            dynamic_cast<MorivaNumValue*>(application.getDeviceDescription()->findPart("CFG01.NominalVoltage.0"));
        ASSERT_NE(part, nullptr);
        part->setValue64(volts);
    }
    static int sessionCount()
    {
        return ParamSessionHandler::getInstance()->getSessionCount();
    }
    static void switchCheckFiles(bool on, const std::string& loadPath, const std::string& savePath)
    {
        ASSERT_TRUE(CAppRegistry().writeNumber("ZuraViv", "DDPLoadCheck", on ? 1 : 0));
        ASSERT_TRUE(CAppRegistry().writeNumber("ZuraViv", "DDPSaveCheck", on ? 1 : 0));
        set("ZuraViv", "DDPLoad", loadPath);
        set("ZuraViv", "DDPSave", savePath);
    }
    // The nominal voltage that a check file holds; -1 when it has none.
    static long voltageInFile(const std::string& path)
    {
        const std::string text = readFile(path);
        const std::size_t member = text.find("attrName \"NominalVoltage\"");
        const std::string value = "DLMS_Unsigned32 ";
        const std::size_t at = member == std::string::npos ? member : text.find(value, member);
        return at == std::string::npos ? -1 : std::stol(text.substr(at + value.size()));
    }
    static std::vector<std::string> filesIn(const std::string& folder)
    {
        std::vector<std::string> names;
        if (std::filesystem::is_directory(folder))
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    ApplicationObject application;
    ScriptedGroupDialogs dialogs;
};

TEST_F(GroupFieldParamTest, TheChosenGroupsAreReadCheckedAndWrittenAndTheSessionReleased)
{
    setVoltage(230);
    buttons = {ui::IDYES, ui::IDOK, ui::IDOK};
    // The call the session ran on is waited for, once the session is given
    // back and before the box that tells how the run went.
    std::vector<std::string> toldWhenTheCallEnded;
    int sessionsWhenTheCallEnded = -1;
    dialogs.onCallEnd = [&] {
        toldWhenTheCallEnded = boxes;
        sessionsWhenTheCallEnded = sessionCount();
    };
    GroupFieldParamVisitor run(&dialogs);

    EXPECT_EQ(run.visit(&application, nullptr), 0);
    EXPECT_FALSE(run.hasError()) << run.getAllErrorTexts().GetString();
    EXPECT_EQ(run.getPhase(), 5);
    EXPECT_EQ(dialogs.askedSoftware, "B13");
    EXPECT_EQ(run.getGroupSelection(), "CF");
    EXPECT_EQ(meter.value(voltageKey), encodedVolts(230));
    EXPECT_EQ(sessionCount(), 0);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "Parameter successfully transferred!");
    EXPECT_EQ(toldWhenTheCallEnded, std::vector<std::string>(boxes.begin(), boxes.end() - 1));
    EXPECT_EQ(sessionsWhenTheCallEnded, 0);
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

TEST_F(GroupFieldParamTest, SwitchedOnCheckFilesHoldTheReadTheConvertedAndEachPhasesStateWithoutSecrets)
{
    setVoltage(230);
    meter.setValue(voltageKey, encodedVolts(400));
    // No load path and a drive path of an older installation: both files
    // go to the user's documents folder.
    switchCheckFiles(true, "", "c:\\Checks\\FP_check.ddp");
    buttons = {ui::IDYES, ui::IDOK, ui::IDOK};
    GroupFieldParamVisitor run(&dialogs);
    dialogs.onChoose = [&run] { fillSecrets(*run.getPhysicalDescription()); };

    EXPECT_EQ(run.visit(&application, nullptr), 0);
    EXPECT_FALSE(run.hasError()) << run.getAllErrorTexts().GetString();
    const std::string documents = DocumentSettings::documentsFolder().GetString();
    std::vector<std::string> expected = {"FP_check.ddp", "FP_load.ddp"};
    for (int phase = 1; phase <= 10; ++phase)
        expected.push_back("FP_check_" + std::to_string(phase) + ".ddp");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesIn(documents), expected);
    // The meter's value as read, then the document's as converted.
    EXPECT_EQ(voltageInFile(documents + "FP_load.ddp"), 400);
    EXPECT_EQ(voltageInFile(documents + "FP_check.ddp"), 230);
    EXPECT_EQ(voltageInFile(documents + "FP_check_10.ddp"), 230);
    for (const std::string& name : expected)
        EXPECT_EQ(shownSecret(readFile(documents + name)), "") << name;
    EXPECT_EQ(meter.value(voltageKey), encodedVolts(230));
}

TEST_F(GroupFieldParamTest, SwitchedOffCheckFilesAreNotWritten)
{
    setVoltage(230);
    switchCheckFiles(false, work + "FP_load.ddp", work + "FP_save.ddp");
    buttons = {ui::IDYES, ui::IDOK, ui::IDOK};
    GroupFieldParamVisitor run(&dialogs);

    EXPECT_EQ(run.visit(&application, nullptr), 0);
    EXPECT_FALSE(run.hasError()) << run.getAllErrorTexts().GetString();
    EXPECT_EQ(meter.value(voltageKey), encodedVolts(230));
    EXPECT_TRUE(filesIn(work).empty());
    EXPECT_TRUE(filesIn(DocumentSettings::documentsFolder().GetString()).empty());
}

struct CheckFileFailure {
    const char* name;
    // Below the work folder; "missing/" is a folder that does not exist.
    const char* load;
    const char* save;
    // A folder where this file would be.
    const char* blocked;
    DWORD error;
    bool meterWritten;
};

class CheckFileFailureTest : public GroupFieldParamTest, public ::testing::WithParamInterface<CheckFileFailure> {};

TEST_P(CheckFileFailureTest, ACheckFileThatCannotBeWrittenFailsTheRunWithItsError)
{
    const CheckFileFailure& c = GetParam();
    if (c.blocked != nullptr)
        std::filesystem::create_directories(work + c.blocked);
    meter.setValue(voltageKey, encodedVolts(400));
    setVoltage(230);
    switchCheckFiles(true, work + c.load, work + c.save);
    buttons = {ui::IDYES, ui::IDOK, ui::IDOK};
    GroupFieldParamVisitor run(&dialogs);

    EXPECT_EQ(run.visit(&application, nullptr), 0);
    EXPECT_EQ(run.getErrorCode(), c.error) << run.getAllErrorTexts().GetString();
    EXPECT_EQ(meter.value(voltageKey) == encodedVolts(230), c.meterWritten);
    EXPECT_EQ(sessionCount(), 0);
    // Reported, never "transferred".
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back(), "Parameter successfully transferred!");
}

INSTANTIATE_TEST_SUITE_P(
    Files, CheckFileFailureTest,
    ::testing::Values(
        CheckFileFailure{"Load", "missing/FP_load.ddp", "FP_save.ddp", nullptr, DeviceDocError::ModelNotSupported, false},
        CheckFileFailure{"Save", "FP_load.ddp", "missing/FP_save.ddp", nullptr, DeviceDocError::DownloadFailed, false},
        CheckFileFailure{"Phase", "FP_load.ddp", "FP_save.ddp", "FP_save_1.ddp", DeviceDocError::DownloadFailed, true}),
    [](const ::testing::TestParamInfo<CheckFileFailure>& info) { return std::string(info.param.name); });

TEST_F(GroupFieldParamTest, TheLevelNamesAreRefreshedFromTheTreeBeforeTheUserIsAskedForALevel)
{
    const CString vaa0 = UpdateVaaNamesInReg::levelKey("VAAAccess", 1);
    set(vaa0, "Description", "Old name");
    {
        // Without a tree nothing is refreshed.
        UpdateVaaNamesInReg names("VAAAccess", "16302");
        EXPECT_EQ(application.runVisitor(&names), -1);
        EXPECT_EQ(CAppRegistry().readString(vaa0, "Description", ""), "Old name");
    }
    // The tree names levels 1, 3 and 16; the nodes of the others are missing.
    const auto node = [](int key, const char* reference) {
        return "  VisibleStringModel " + std::to_string(key) + " " + reference + " \"Level\" \"\" \"\" \"0\"\r\n";
    };
    writeFile(data + "Param21.tvm", "View_Model_Version_V_1_9\r\nParam21\r\nParam21\r\n"
                                    "Begin_Additional_Declaration\r\nEnd_Additional_Declaration\r\n"
                                    "RootViewModel 65000 3 \"Meter\" \"\" \"\" \"0\"\r\n" +
                                        node(16302, "CFG01.UserConfiguration.0") +
                                        node(16350, "TOU01.DynamicName.0") + node(16662, "CFG01.UserConfiguration.0") +
                                        "View_Model_Version_V_1_9_end 0\r\n");
    ASSERT_TRUE(application.loadTree());
    ASSERT_NE(application.getRootViewModel()->findByKey(16350), nullptr);
    DeviceDescription* tree = application.getDeviceDescription();
    dynamic_cast<MorivaVisibleString*>(tree->findPart("CFG01.UserConfiguration.0"))->setValue("Reader");
    dynamic_cast<MorivaVisibleString*>(tree->findPart("TOU01.DynamicName.0"))->setValue("Service");

    setVoltage(230);
    buttons = {ui::IDYES, ui::IDOK, ui::IDOK};
    GroupFieldParamVisitor run(&dialogs);
    // The voltage may be written at level 10 only; the session has level 0.
    dialogs.onChoose = [&run] {
        MorivaAttribute* attribute = run.getPhysicalDescription()->findAttribute("CFG01", "NominalVoltage");
        attribute->setAccessListNumber(1);
        attribute->setAccessRights(0xFFFF, 1u << 10);
    };
    std::vector<std::string> namesWhenAsked;
    WORD offered = 0;
    dialogs.onSecurity = [&](WORD levels) {
        offered = levels;
        for (int level = 1; level <= 16; ++level)
            namesWhenAsked.push_back(CAppRegistry()
                                         .readString(UpdateVaaNamesInReg::levelKey("VAAAccess", level),
                                                     "Description", "-")
                                         .GetString());
        return false;
    };

    EXPECT_EQ(run.visit(&application, nullptr), 0);
    EXPECT_EQ(offered, 1u << 10);
    ASSERT_EQ(namesWhenAsked.size(), 16u);
    EXPECT_EQ(namesWhenAsked[0], "Reader");
    EXPECT_EQ(namesWhenAsked[1], "-");
    EXPECT_EQ(namesWhenAsked[2], "Service");
    EXPECT_EQ(namesWhenAsked[15], "Reader");
    // The stored entries are numbered from 0.
    EXPECT_EQ(CAppRegistry().readString("VAAAccess\\VAA2", "Description", ""), "Service");
    // A refused level writes nothing and is no success.
    EXPECT_EQ(run.getErrorCode(), DeviceDocError::SecurityLevel);
    EXPECT_NE(meter.value(voltageKey), encodedVolts(230));
}

} // namespace
} // namespace documentsTest
