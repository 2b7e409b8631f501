// Block parametrisation runs of a service document through the program's
// step dialogs, worked as a user works them, with an engine that notes its
// steps and moves the run on where the engine itself does.
#include <gtest/gtest.h>

#include <vector>

#include "app/devicedocs/tests/DeviceDocsTestSupport.h"
#include "app/paramdialogs/steps/BParaPostAction.h"
#include "app/paramdialogs/steps/BParaSecurity.h"
#include "app/paramdialogs/steps/BParaTouDlg.h"
#include "app/paramdialogs/steps/BlockParaDlg.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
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
            ControlBlockParam& block = doc.getControlBlockParam();
            const int step = block.getStep();
            engineSteps.push_back(step);
            resetCodes = block.getResetCodes();
            ParamSession* session = doc.getSession();
            marked.push_back(session != nullptr && session->isBlockParametrisationMark());
            if (step == 1) {
                // What the engine reads of the meter.
                app.getWorkingCopy()->setFirmwareVersion("B21");
                app.getWorkingCopy()->setName("NVR0000001");
            } else if (step == 7) {
                // The write done, the engine looks for changed capture objects.
                block.setStep(8);
            } else if (step != 2 && step != 3 && step != 4 && step != 5 && step != 9 && step != 17) {
                block.setStep(0);
                block.setDisconnectRequested(true);
            }
        };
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
              ui::test::type(*d.getItem(BParaSecurity::kEditIds[0]), "12a4567890");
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
    EXPECT_EQ(password->getValue(), (ByteArray{'1', '2', '4', '5', '6', '7', '8', '9'}));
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
        std::vector<std::function<void(ui::Dialog&)>> scripts;
        std::vector<int> engineSteps;
    };
    const Case cases[] = {
        {"start", {press(BlockParaDlg::kCancelId)}, {1}},
        {"tariff", {pick(1), press(ui::IDCANCEL)}, {1, 3}},
        {"start after Back", {pick(1), press(BParaTouDlg::kBackId), press(BlockParaDlg::kCancelId)}, {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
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
