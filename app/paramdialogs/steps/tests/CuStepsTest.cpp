// The communication unit's steps as a user works them, over the catalogue
// meter with a communication unit as tree and device.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/documents/ControlBlockParam.h"
#include "app/paramdialogs/steps/BParaCuAllParamDlg.h"
#include "app/paramdialogs/steps/BParaCuConfigDlg.h"
#include "app/paramdialogs/steps/BParaCuInitStringsDlg.h"
#include "app/paramdialogs/steps/BParaCuStartDlg.h"
#include "app/paramdialogs/steps/BlockParaStepDialogFactory.h"
#include "app/paramdialogs/tests/ParamDialogsFixture.h"
#include "platform/CString.h"
#include "ui/testing/UiTest.h"

namespace {

class CuStepsTest : public StepDialogsFixture {
protected:
    void SetUp() override
    {
        StepDialogsFixture::SetUp();
        makeMeters("A3M40CPTSCMDO0300000", "B21");
        for (auto* d : {tree.get(), device.get()}) {
            number(*d, "DMM01.ArticleDefinition.0")->setValue64(1);
            unit(*d, "D72", "DX0001");
        }
        device->setFirmwareVersion("D72");
        device->setName("CU0000001");
    }
    static void unit(DeviceDescription& d, const char* version, const char* configuration)
    {
        text(d, "CFG02.SoftwareVersion.0")->setValue(version);
        text(d, "CFG02.ConfigurationId.0")->setValue(configuration);
        d.refreshHelper();
    }
    static int shownOffers(ui::Dialog& d)
    {
        int mask = 0;
        for (int i = 0; i < BParaCuStartDlg::kOptionCount; ++i) {
            ui::Window* option = d.getItem(BParaCuStartDlg::kFirstOptionId + i);
            mask |= option->isEnabled() && option->isVisible() ? 1 << i : 0;
        }
        return mask;
    }
};

TEST_F(CuStepsTest, TheStartStepOffersWhatUnitAndTreeShare)
{
    show(10, [&](ui::Dialog& d) {
        EXPECT_EQ(d.getItemText(BParaCuStartDlg::kTreeFirmwareId), "D72");
        EXPECT_EQ(d.getItemText(BParaCuStartDlg::kDeviceConfigurationId), "DX0001");
        EXPECT_EQ(d.getItemText(BParaCuStartDlg::kSerialId), "CU0000001");
        EXPECT_EQ(shownOffers(d), 0b011);
        EXPECT_EQ(d.isButtonChecked(BParaCuStartDlg::kFirstOptionId), 1);
        click(d, BParaCuStartDlg::kFirstOptionId + 1);
        click(d, ui::IDOK);
    });
    EXPECT_EQ(run().getStep(), 12);
    EXPECT_TRUE(run().isConfirmed());
    EXPECT_EQ(run().getSelection(), 1);

    unit(*device, "D72", "DX0002");
    show(
        10,
        [&](ui::Dialog& d) {
            EXPECT_EQ(shownOffers(d), 0b110);
            click(d, BParaCuStartDlg::kFirstOptionId + 2);
            click(d, ui::IDOK);
        },
        1u << 15);
    EXPECT_EQ(run().getStep(), 13);

    device->setFirmwareVersion("D73");
    ui::test::MessageBoxScript boxes({ui::IDOK});
    EXPECT_EQ(show(10, nullptr), ui::IDCANCEL);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, "Differences in the device information allow no further operation!");
    EXPECT_EQ(run().getStep(), 0);
    EXPECT_FALSE(run().isConfirmed());
    EXPECT_TRUE(run().isDisconnectRequested());
}

TEST_F(CuStepsTest, TheParameterStepWritesItsGroupsInOneOrTwoPhases)
{
    struct Case {
        int treeDhcp;
        int deviceDhcp;
        const char* writeGroups;
        const char* ipWriteGroups;
        int step;
    } cases[] = {
        {1, 0, "GA1|GA7|GA6|GA2|GA4|GA5", "|GD1|GD2", 20},
        {1, 1, "GA1|GA7|GA6|GA2|GA4|GA5|GD1|GD2", "", 14},
        {2, 3, "GA1|GA7|GA6|GA2|GA4|GA5", "|GD2", 20},
        {5, 1, "GA1|GA7|GA6|GA2|GA4|GA5|GD3", "", 14},
        {0, 0, "GA1|GA7|GA6|GA2|GA4|GA5|GD3", "", 14},
    };
    text(*tree, "IDN15.VisibleValue.0")->setValue("T-15");
    text(*device, "IDN15.VisibleValue.0")->setValue("D-15");
    for (const Case& c : cases) {
        number(*tree, "TCP01.UseDhcpFlag.0")->setValue64(c.treeDhcp);
        number(*device, "TCP01.UseDhcpFlag.0")->setValue64(c.deviceDhcp);
        number(*tree, "IDN15.Num.0.0")->setValue64(0);
        run().setCuSelection(0);
        show(11, [&](ui::Dialog& d) {
            EXPECT_EQ(d.isButtonChecked(BParaCuAllParamDlg::kGeneralId), 1);
            EXPECT_EQ(d.isButtonChecked(BParaCuAllParamDlg::kParameterisationId), 0);
            EXPECT_EQ(d.getItemText(BParaCuAllParamDlg::kTreeValueId), "T-15");
            EXPECT_EQ(d.getItemText(BParaCuAllParamDlg::kDeviceValueId), "D-15");
            for (int id : {BParaCuAllParamDlg::kChannel1Id, BParaCuAllParamDlg::kChannel2Id,
                           BParaCuAllParamDlg::kParameterisationId})
                click(d, id);
            click(d, ui::IDOK);
        });
        EXPECT_EQ(run().getWriteGroups(), c.writeGroups) << c.treeDhcp << c.deviceDhcp;
        EXPECT_EQ(run().getIpWriteGroups(), c.ipWriteGroups) << c.treeDhcp << c.deviceDhcp;
        EXPECT_EQ(run().getStep(), c.step);
        EXPECT_TRUE(run().isConfirmed());
        EXPECT_EQ(number(*tree, "IDN15.Num.0.0")->getValue64(), 1);
    }
}

TEST_F(CuStepsTest, FinishNeedsAPartAndBackKeepsTheBoxes)
{
    show(11, [&](ui::Dialog& d) {
        EXPECT_TRUE(d.getItem(ui::IDOK)->isEnabled());
        click(d, BParaCuAllParamDlg::kGeneralId);
        EXPECT_FALSE(d.getItem(ui::IDOK)->isEnabled());
        ui::test::key(*d.getItem(BParaCuAllParamDlg::kGeneralId), ui::VK_RETURN);
        ASSERT_TRUE(d.isVisible());
        click(d, BParaCuAllParamDlg::kChannel2Id);
        click(d, BParaCuAllParamDlg::kBackId);
    });
    EXPECT_EQ(run().getStep(), 10);
    EXPECT_FALSE(run().isConfirmed());
    EXPECT_EQ(run().getCuSelection(), 0b0100);
    show(11, [&](ui::Dialog& d) {
        EXPECT_EQ(d.isButtonChecked(BParaCuAllParamDlg::kChannel2Id), 1);
        EXPECT_EQ(d.isButtonChecked(BParaCuAllParamDlg::kGeneralId), 0);
        click(d, BParaCuAllParamDlg::kAllId);
        EXPECT_EQ(d.isButtonChecked(BParaCuAllParamDlg::kChannel1Id), 1);
        EXPECT_FALSE(d.getItem(BParaCuAllParamDlg::kChannel1Id)->isEnabled());
        click(d, ui::IDCANCEL);
    });
    EXPECT_EQ(run().getStep(), 0);
    EXPECT_TRUE(run().isDisconnectRequested());
}

TEST_F(CuStepsTest, TheConfigurationStepWritesNoGroupsOfAnEarlierChoice)
{
    unit(*device, "D72", "DX0002");
    run().setWriteGroups("AX");
    run().setIpWriteGroups("|GD1|GD2");
    show(13, [&](ui::Dialog& d) {
        EXPECT_EQ(d.getItemText(BParaCuConfigDlg::kDeviceId), "DX0002");
        EXPECT_EQ(d.getItemText(BParaCuConfigDlg::kTreeId), "DX0001");
        click(d, ui::IDOK);
    });
    EXPECT_EQ(run().getStep(), 14);
    EXPECT_TRUE(run().isConfirmed());
    EXPECT_EQ(run().getWriteGroups(), "");
    EXPECT_EQ(run().getIpWriteGroups(), "");
    show(13, [&](ui::Dialog& d) { click(d, BParaCuConfigDlg::kBackId); });
    EXPECT_EQ(run().getStep(), 10);
    EXPECT_FALSE(run().isConfirmed());
}

TEST_F(CuStepsTest, TheInitStringsStepWritesTheEditedStringsIntoTheUnit)
{
    using D = BParaCuInitStringsDlg;
    struct Case {
        const char* label;
        int button;
        int step;
        bool confirmed;
        bool disconnect;
        const char* firstCommand;
        const char* fifthCommand;
        const char* fifthAnswer;
    } cases[] = {
        {"Finish", ui::IDOK, 23, true, false, "ATZE0", "ATS0=1", "OK"},
        {"Back", D::kBackId, 10, false, true, "ATZ", "", ""},
        {"Cancel", ui::IDCANCEL, 0, false, true, "ATZ", "", ""},
    };
    auto string = [&](const char* attribute, int row) {
        CString path;
        path.Format("MCD01.%s.0.%d", attribute, row);
        return text(*device, path.GetString());
    };
    for (const Case& c : cases) {
        for (int row = 0; row < D::kRowCount; ++row) {
            string("ATCommand", row)->setValue("");
            string("AnswerToATCommand", row)->setValue("");
        }
        string("ATCommand", 0)->setValue("ATZ");
        string("AnswerToATCommand", 0)->setValue("OK");
        string("ATCommand", 9)->setValue("AT&W");
        string("AnswerToATCommand", 9)->setValue("OK 10");
        run().setConfirmed(false);
        run().setDisconnectRequested(true);
        show(19, [&](ui::Dialog& d) {
            EXPECT_EQ(d.getText(), "Quorla - Parameterisation");
            EXPECT_EQ(d.getItemText(D::kCommandIds[0]), "ATZ");
            EXPECT_EQ(d.getItemText(D::kDeviceAnswerIds[0]), "OK");
            EXPECT_EQ(d.getItemText(D::kAnswerIds[9]), "OK 10");
            EXPECT_EQ(d.getItemText(D::kDeviceCommandIds[9]), "AT&W");
            ui::test::type(*d.getItem(D::kCommandIds[0]), "E0");
            ui::test::type(*d.getItem(D::kCommandIds[4]), "ATS0=1");
            ui::test::type(*d.getItem(D::kAnswerIds[4]), "OK");
            // What the unit holds stays as read.
            ui::test::type(*d.getItem(D::kDeviceCommandIds[0]), "X");
            EXPECT_EQ(d.getItemText(D::kDeviceCommandIds[0]), "ATZ");
            click(d, c.button);
        });
        EXPECT_EQ(run().getStep(), c.step) << c.label;
        EXPECT_EQ(run().isConfirmed(), c.confirmed) << c.label;
        EXPECT_EQ(run().isDisconnectRequested(), c.disconnect) << c.label;
        EXPECT_EQ(string("ATCommand", 0)->getValue(), c.firstCommand) << c.label;
        EXPECT_EQ(string("ATCommand", 4)->getValue(), c.fifthCommand) << c.label;
        EXPECT_EQ(string("AnswerToATCommand", 4)->getValue(), c.fifthAnswer) << c.label;
        EXPECT_EQ(string("AnswerToATCommand", 0)->getValue(), "OK") << c.label;
        EXPECT_EQ(string("ATCommand", 9)->getValue(), "AT&W") << c.label;
    }
}

} // namespace
