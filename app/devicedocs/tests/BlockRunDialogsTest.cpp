// Block parametrisation runs of a service document through the program's
// step dialogs, worked as a user works them, with an engine that notes its
// steps and moves the run on where the engine itself does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/devicedocs/tests/DeviceDocsTestSupport.h"
#include "app/paramdialogs/steps/BParaBaseDialog.h"
#include "app/paramdialogs/steps/BParaCuAllParamDlg.h"
#include "app/paramdialogs/steps/BParaCuStartDlg.h"
#include "app/paramdialogs/steps/BParaPostAction.h"
#include "app/paramdialogs/steps/BParaSecurity.h"
#include "app/paramdialogs/steps/BParaTouDlg.h"
#include "app/paramdialogs/steps/BlockParaDlg.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/sessions/ParamSessionSettings.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "dlms/client/DLMSMgmt.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace devicedocsTest {
namespace {

constexpr const char* kDesignation = "A3M40CPTSCMDO0300000";

class BlockRunDialogsTest : public DeviceDocsTest {
protected:
    void SetUp() override
    {
        DeviceDocsTest::SetUp();
        environment.programStepDialogs = true;
        DeviceDescription* tree = catalogueDescription();
        for (auto [path, value] : {std::pair{"CFG01.MeterConfiguration.0", kDesignation},
                                   std::pair{"CFG01.SoftwareVersion.0", "B21"}})
            dynamic_cast<MorivaVisibleString*>(tree->findPart(path))->setValue(value);
        tree->refreshHelper();
        doc.getApplicationObject().setDeviceDescription(tree, false);
        environment.chosenKind = serviceTreeMode::ParamTree2;
        doc.setTreeMode(serviceTreeMode::ParamTree2);
        ASSERT_TRUE(doc.connect(false, false));
        doc.setModifiedFlag(false);

        environment.nextRun = std::make_unique<FakeRun>();
        environment.nextRun->install = [this](ApplicationObject& app) {
            EXPECT_EQ(BParaBaseDialog::openCount(), 0);
            ControlBlockParam& block = doc.getControlBlockParam();
            DeviceDescription* device = app.getWorkingCopy();
            const int step = block.getStep();
            engineSteps.push_back(step);
            resetCodes = block.getResetCodes();
            writeGroups.push_back(step == 21 ? block.getIpWriteGroups() : block.getWriteGroups());
            ParamSession* session = doc.getSession();
            marked.push_back(session != nullptr && session->isBlockParametrisationMark());
            if (step == 1) {
                // What the engine reads of the meter or of the unit.
                device->setFirmwareVersion(unit ? "D72" : "B21");
                device->setName(unit ? "CU0000001" : "NVR0000001");
                if (unit) {
                    dynamic_cast<MorivaVisibleString*>(device->findPart("CFG02.ConfigurationId.0"))->setValue("DX0001");
                    dynamic_cast<MorivaNumValue*>(device->findPart("TCP01.UseDhcpFlag.0"))->setValue64(0);
                    device->refreshHelper();
                    block.setStep(10);
                }
            } else if (step == 7) {
                // The write done, the engine looks for changed capture objects.
                block.setStep(8);
            } else if (step == 16) {
                // The meter took the security items but not password 1.
                device->findPart("ULV02.Password.0")->setFlagsDeep(MorivaPartFlags::L_STATE_FAILED, false);
                block.setStep(17);
            } else if (step == 20) {
                // The first phase written, the unit takes its new addresses.
                block.setStep(24);
            } else if (step == 24) {
                block.setDisconnectRequested(false);
                block.setStep(21);
            } else if (step != 2 && step != 3 && step != 4 && step != 5 && step != 9 && step != 11 && step != 12 &&
                       step != 17) {
                block.setStep(0);
                block.setDisconnectRequested(true);
            }
        };
    }
    // The document's parameter set for a communication unit, which the
    // engine then finds at the other end.
    void becomeUnit()
    {
        unit = true;
        DeviceDescription* tree = doc.getApplicationObject().getDeviceDescription();
        dynamic_cast<MorivaNumValue*>(tree->findPart("DMM01.ArticleDefinition.0"))->setValue64(1);
        for (auto [path, value] : {std::pair{"CFG02.SoftwareVersion.0", "D72"},
                                   std::pair{"CFG02.ConfigurationId.0", "DX0001"},
                                   std::pair{"IDN15.VisibleValue.0", "PID-7"}})
            dynamic_cast<MorivaVisibleString*>(tree->findPart(path))->setValue(value);
        tree->refreshHelper();
    }
    // The client address the session uses, which gives its access level.
    static void connectAs(WORD clientAddress)
    {
        ParamSessionSettings* settings = ParamSessionHandler::getInstance()->getSessionSettings();
        settings->getDLMSMgmt()->setWithHDLC(true);
        settings->getHDLCMgmt()->setSrcUpperMACAddress(clientAddress);
    }
    // The dialogs in turn, each worked by its script.
    void send(std::vector<std::function<void(ui::Dialog&)>> scripts)
    {
        int shown = 0;
        ui::test::ModalScript script(
            [&](ui::Dialog& d) {
                ASSERT_LT(shown, static_cast<int>(scripts.size())) << "a dialog too many: " << d.getText();
                scripts[static_cast<size_t>(shown++)](d);
            },
            static_cast<int>(scripts.size()));
        doc.sendToDevice(2, false, nullptr);
        EXPECT_EQ(shown, static_cast<int>(scripts.size()));
    }
    // Near the left edge: check boxes and radio buttons take clicks on their
    // mark and text only, push buttons anywhere.
    static void click(ui::Dialog& d, int id)
    {
        ui::Window& item = *d.getItem(id);
        ui::test::click(item, {6, item.getClientRect().height() / 2});
    }
    static std::function<void(ui::Dialog&)> pick(int option)
    {
        return [option](ui::Dialog& d) {
            click(d, BlockParaDlg::kFirstOptionId + option);
            click(d, BlockParaDlg::kNextId);
        };
    }
    static std::function<void(ui::Dialog&)> press(int id)
    {
        return [id](ui::Dialog& d) { click(d, id); };
    }

    ServiceDeviceDoc doc;
    std::vector<int> engineSteps;
    std::vector<bool> marked;
    CString resetCodes; // as the engine's last run found them
    // The groups each engine run was to write (the second phase's at 21).
    std::vector<CString> writeGroups;
    bool unit = false;
};

TEST_F(BlockRunDialogsTest, TheTariffRunWritesTheChosenParts)
{
    send({pick(1), [](ui::Dialog& d) {
              click(d, BParaTouDlg::kActiveId);
              click(d, ui::IDOK);
          }});
    EXPECT_EQ(engineSteps, (std::vector<int>{1, 3, 15}));
    EXPECT_EQ(environment.dialogsShown, (std::vector<int>{1, 3}));
    auto* selection = dynamic_cast<MorivaNumValue*>(
        doc.getApplicationObject().getDeviceDescription()->findPart("TOU01.DataSelection.0"));
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->getValue64(), 30);
    EXPECT_EQ(marked, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(doc.getSessionName().IsEmpty());
    EXPECT_EQ(doc.getControlBlockParam().getSelection(), -1);
}

TEST_F(BlockRunDialogsTest, TheWholeWriteRunGoesOnUnwarnedToTheResets)
{
    send({pick(0), press(ui::IDOK), [](ui::Dialog& d) {
              click(d, BParaPostAction::kEnergyRegistersId);
              click(d, ui::IDOK);
          }});
    EXPECT_EQ(engineSteps, (std::vector<int>{1, 2, 7, 9, 22}));
    EXPECT_EQ(environment.dialogsShown, (std::vector<int>{1, 2, 8, 9}));
    EXPECT_EQ(resetCodes, "|32");
    EXPECT_TRUE(doc.getSessionName().IsEmpty());
}

TEST_F(BlockRunDialogsTest, TheSecurityRunWritesThePasswordsAndShowsTheResult)
{
    send({pick(2),
          [](ui::Dialog& d) {
              ui::test::type(*d.getItem(BParaSecurity::kEditIds[0]), "12a45678");
              click(d, ui::IDOK);
          },
          [](ui::Dialog& d) {
              EXPECT_FALSE(d.getItem(BParaSecurity::kEditIds[0])->isEnabled());
              click(d, ui::IDOK);
          }});
    EXPECT_EQ(engineSteps, (std::vector<int>{1, 4, 17}));
    EXPECT_EQ(environment.dialogsShown, (std::vector<int>{1, 4, 17}));
    auto* password = dynamic_cast<MorivaOctetString*>(
        doc.getApplicationObject().getDeviceDescription()->findPart("ULV02.Password.0"));
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->getValue(), (ByteArray{'1', '2', 'A', '4', '5', '6', '7', '8'}));
    EXPECT_TRUE(doc.getSessionName().IsEmpty());
}

TEST_F(BlockRunDialogsTest, AtLevelCTheAccessRightsAreWrittenAndARefusedPasswordIsShown)
{
    connectAs(96);
    send({pick(2),
          [](ui::Dialog& d) {
              ASSERT_TRUE(d.getItem(BParaSecurity::kAccessRightsId)->isEnabled());
              click(d, BParaSecurity::kAccessRightsId);
              click(d, ui::IDOK);
          },
          [](ui::Dialog& d) {
              EXPECT_EQ(d.isButtonChecked(BParaSecurity::kAccessRightsId), 1);
              EXPECT_FALSE(d.getItem(BParaSecurity::kAccessRightsId)->isEnabled());
              EXPECT_TRUE(d.getItem(BParaSecurity::kWarningIds[0])->isVisible());
              EXPECT_FALSE(d.getItem(BParaSecurity::kWarningIds[1])->isVisible());
              click(d, ui::IDOK);
          }});
    EXPECT_EQ(engineSteps, (std::vector<int>{1, 4, 16}));
    EXPECT_EQ(environment.dialogsShown, (std::vector<int>{1, 4, 17}));
    EXPECT_EQ(doc.getControlBlockParam().getAccessRightsSelected(), 1);
    EXPECT_EQ(doc.getControlBlockParam().getStep(), 0);
    EXPECT_TRUE(doc.getSessionName().IsEmpty());
}

TEST_F(BlockRunDialogsTest, TheUnitTakesItsNewAddressesBetweenTheTwoPhases)
{
    becomeUnit();
    DeviceDescription* tree = doc.getApplicationObject().getDeviceDescription();
    dynamic_cast<MorivaNumValue*>(tree->findPart("TCP01.UseDhcpFlag.0"))->setValue64(1);
    dynamic_cast<MorivaNumValue*>(tree->findPart("IDN15.Num.0.0"))->setValue64(1);
    send({[](ui::Dialog& d) {
              EXPECT_EQ(d.getItemText(BParaCuStartDlg::kDeviceFirmwareId), "D72");
              EXPECT_EQ(d.getItemText(BParaCuStartDlg::kSerialId), "CU0000001");
              EXPECT_EQ(d.isButtonChecked(BParaCuStartDlg::kFirstOptionId), 1);
              click(d, ui::IDOK);
          },
          [](ui::Dialog& d) {
              EXPECT_EQ(d.getItemText(BParaCuAllParamDlg::kTreeValueId), "PID-7");
              EXPECT_EQ(d.isButtonChecked(BParaCuAllParamDlg::kParameterisationId), 1);
              click(d, BParaCuAllParamDlg::kChannel1Id);
              click(d, ui::IDOK);
          }});
    EXPECT_EQ(engineSteps, (std::vector<int>{1, 11, 20, 24, 21}));
    EXPECT_EQ(environment.dialogsShown, (std::vector<int>{10, 11}));
    ASSERT_EQ(writeGroups.size(), 5u);
    EXPECT_EQ(writeGroups[2], "GA1|GA7|GA6|GA2|GA4");
    EXPECT_EQ(writeGroups[4], "|GD1|GD2");
    EXPECT_EQ(marked, (std::vector<bool>(5, true)));
    EXPECT_TRUE(doc.getSessionName().IsEmpty());
}

TEST_F(BlockRunDialogsTest, BackKeepsTheChoicesAndTheMeterIsNotReadAgain)
{
    send({pick(1),
          [](ui::Dialog& d) {
              click(d, BParaTouDlg::kPassiveId);
              click(d, BParaTouDlg::kBackId);
          },
          [](ui::Dialog& d) {
              EXPECT_EQ(d.isButtonChecked(BlockParaDlg::kFirstOptionId + 1), 1);
              click(d, BlockParaDlg::kNextId);
          },
          [](ui::Dialog& d) {
              EXPECT_EQ(d.isButtonChecked(BParaTouDlg::kPassiveId), 1);
              click(d, ui::IDOK);
          }});
    EXPECT_EQ(engineSteps, (std::vector<int>{1, 3, 3, 15}));
    EXPECT_EQ(doc.getControlBlockParam().getTouSelection(), 0);
}

TEST_F(BlockRunDialogsTest, EveryCancelEndsDisconnectedAfterTheEngineRunsMadeBeforeIt)
{
    struct Case {
        const char* label;
        bool unit;
        std::vector<std::function<void(ui::Dialog&)>> scripts;
        std::vector<int> engineSteps;
    };
    const Case cases[] = {
        {"start", false, {press(BlockParaDlg::kCancelId)}, {1}},
        {"tariff", false, {pick(1), press(ui::IDCANCEL)}, {1, 3}},
        {"start after Back", false, {pick(1), press(BParaTouDlg::kBackId), press(BlockParaDlg::kCancelId)}, {1, 3}},
        {"security", false, {pick(2), press(ui::IDCANCEL)}, {1, 4}},
        {"unit start", true, {press(ui::IDCANCEL)}, {1}},
        {"unit parameters", true, {press(ui::IDOK), press(ui::IDCANCEL)}, {1, 11}},
        {"unit passwords after Back",
         true,
         {press(ui::IDOK), press(BParaCuAllParamDlg::kBackId),
          [](ui::Dialog& d) {
              click(d, BParaCuStartDlg::kFirstOptionId + 1);
              click(d, ui::IDOK);
          },
          press(ui::IDCANCEL)},
         {1, 11, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.unit)
            becomeUnit();
        engineSteps.clear();
        if (!doc.getDocumentSession())
            ASSERT_TRUE(doc.connect(false, false));
        send(c.scripts);
        EXPECT_EQ(engineSteps, c.engineSteps);
        EXPECT_EQ(doc.getControlBlockParam().getStep(), 0);
        EXPECT_FALSE(doc.getControlBlockParam().isDisconnectRequested());
        EXPECT_TRUE(doc.getSessionName().IsEmpty());
    }
}

} // namespace
} // namespace devicedocsTest
