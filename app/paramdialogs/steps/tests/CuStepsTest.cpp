// The communication unit's steps as a user works them, over the catalogue
// meter with a communication unit as tree and device.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/documents/ControlBlockParam.h"
#include "app/paramdialogs/steps/BParaCuAllParamDlg.h"
#include "app/paramdialogs/steps/BParaCuConfigDlg.h"
#include "app/paramdialogs/steps/BParaCuStartDlg.h"
#include "app/paramdialogs/steps/BlockParaStepDialogFactory.h"
#include "app/paramdialogs/tests/ParamDialogsFixture.h"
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

} // namespace
