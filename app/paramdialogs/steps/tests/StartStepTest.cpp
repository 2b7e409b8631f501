// The meter's start step over the catalogue meter as tree and device: the
// options the two allow, and where "Next >" leads.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/documents/ControlBlockParam.h"
#include "app/paramdialogs/steps/BlockParaDlg.h"
#include "app/paramdialogs/steps/BlockParaStepDialogFactory.h"
#include "app/paramdialogs/tests/ParamDialogsFixture.h"
#include "ui/testing/UiTest.h"

namespace {

// Twenty characters. The cases change single characters of it: the configuration cases end in 1
// instead of 0.
constexpr const char* kStartClassic = "A3M40CPTSCMDO0300000";

class StartStepTest : public StepDialogsFixture {
protected:
    // Brings tree and device to the same state, so that a difference comes from the case's own
    // change alone. The serial number goes to the device only, which is where the dialog's serial
    // field is expected to take it from.
    void meters(const char* designation, const char* version)
    {
        makeMeters(designation, version);
        device->setFirmwareVersion(version);
        device->setName("NVR0000001");
        // This loop clears LDP01 too, so the lines that give LDP01 its address have to follow it.
        for (auto* d : {tree.get(), device.get()})
            for (const char* path : {"EVL01.MemoryStartAddress.0", "LDP01.MemoryStartAddress.0",
                                     "STV01.MemoryStartAddress.0", "LDP03.MemoryStartAddress.0"})
                number(*d, path)->setValue64(0);
        // 263 * 40 = 10520 on both sides; the load profile case later moves the device to 263 * 41
        // = 10783, which is enough to make the two differ.
        number(*tree, "LDP01.MemoryStartAddress.0")->setValue64(263 * 40);
        number(*device, "LDP01.MemoryStartAddress.0")->setValue64(263 * 40);
    }
    // The offers as the radio buttons show them: enabled and visible.
    int shownOffers(ui::Dialog& d)
    {
        // Bit i stands for option i, so 0b0110 means that options 1 and 2 are offered. An option
        // that is enabled but hidden, or visible but disabled, leaves its bit at 0.
        int mask = 0;
        for (int i = 0; i < BlockParaDlg::kOptionCount; ++i) {
            ui::Window* option = d.getItem(BlockParaDlg::kFirstOptionId + i);
            mask |= option->isEnabled() && option->isVisible() ? 1 << i : 0;
        }
        return mask;
    }
};

TEST_F(StartStepTest, TheOffersFollowWhatTreeAndMeterShare)
{
    struct Case {
        const char* label;
        const char* designation;
        const char* version;
        // Applied after both meters were made equal; nullptr leaves them equal.
        std::function<void(DeviceDescription& tree, DeviceDescription& device)> change;
        // Bit mask of access levels handed to show. With the same configuration difference, bit 0
        // gives 0b0110 and bit 15 gives 0b1110, so the configuration option hangs on the level as
        // well as on the difference.
        WORD levels;
        int offers; // bit 0 all, 1 TOU, 2 security, 3 configuration
    } cases[] = {
        {"the same meter", kStartClassic, "B21", nullptr, 1, 0b0111},
        // The same letter still allows the tariff.
        {"other firmware", kStartClassic, "B21",
         [](DeviceDescription&, DeviceDescription& d) { d.setFirmwareVersion("B22"); }, 1, 0b0010},
        {"other firmware letter", kStartClassic, "B21",
         [](DeviceDescription&, DeviceDescription& d) { d.setFirmwareVersion("C21"); }, 1, 0b0000},
        {"other load profile pages", kStartClassic, "B21",
         [](DeviceDescription&, DeviceDescription& d) {
             // Differing pages take away bit 0 alone: 0b0111 becomes 0b0110, and tariff and
             // security stay on offer.
             number(d, "LDP01.MemoryStartAddress.0")->setValue64(263 * 41);
         },
         1, 0b0110},
        {"other configuration, level 1", kStartClassic, "B21",
         [](DeviceDescription&, DeviceDescription& d) { identify(d, "A3M40CPTSCMDO0300001", "B21"); }, 1, 0b0110},
        {"other configuration, level 15", kStartClassic, "B21",
         [](DeviceDescription&, DeviceDescription& d) { identify(d, "A3M40CPTSCMDO0300001", "B21"); }, 1u << 15,
         0b1110},
        // T00 and T20 leave character 4 out of the match, the others 5.
        {"T20, character 4", "T3M40CPTSCMDO0300000", "T20",
         [](DeviceDescription&, DeviceDescription& d) { identify(d, "T3M4XCPTSCMDO0300000", "T20"); }, 1, 0b0111},
        {"T21, character 4", "T3M40CPTSCMDO0300000", "T21",
         [](DeviceDescription&, DeviceDescription& d) { identify(d, "T3M4XCPTSCMDO0300000", "T21"); }, 1, 0b0110},
        {"T21, character 5", "T3M40CPTSCMDO0300000", "T21",
         [](DeviceDescription&, DeviceDescription& d) { identify(d, "T3M40XPTSCMDO0300000", "T21"); }, 1, 0b0111},
    };
    for (const Case& c : cases) {
        meters(c.designation, c.version);
        // A std::function made from nullptr is empty, and calling it would throw
        // std::bad_function_call.
        if (c.change)
            c.change(*tree, *device);
        const bool none = c.offers == 0;
        // The script must exist before show, because the message box comes up while the step runs.
        // It answers one box with OK in the case without offers and has no answers in the others.
        ui::test::MessageBoxScript boxes(none ? std::vector<int>{ui::IDOK} : std::vector<int>{});
        show(1, [&](ui::Dialog& d) {
            EXPECT_EQ(d.getText(), "Quorla - Parameterisation");
            EXPECT_EQ(shownOffers(d), c.offers) << c.label;
            // "Next >" needs at least one offer to lead to, so it is disabled exactly when the
            // mask is 0.
            EXPECT_EQ(d.getItem(BlockParaDlg::kNextId)->isEnabled(), !none) << c.label;
            EXPECT_EQ(d.getItemText(BlockParaDlg::kSerialId), "NVR0000001");
            click(d, BlockParaDlg::kCancelId);
        }, c.levels);
        if (none) {
            // ASSERT ends the test here if the count is wrong, which keeps the index 0 below
            // within the list.
            ASSERT_EQ(boxes.requests().size(), 1u) << c.label;
            EXPECT_EQ(boxes.requests()[0].text, "Differences in the device information allow no further operation!");
        }
        // Cancel leaves the same result whatever was on offer: step 0, a disconnect request and no
        // confirmation.
        EXPECT_EQ(run().getStep(), 0) << c.label;
        EXPECT_TRUE(run().isDisconnectRequested());
        EXPECT_FALSE(run().isConfirmed());
    }
}

TEST_F(StartStepTest, RowsShowWhatTheFamilyHas)
{
    meters(kStartClassic, "B21");
    show(1, [&](ui::Dialog& d) {
        EXPECT_EQ(d.getItemText(BlockParaDlg::kTreeFirmwareId), "B21");
        EXPECT_EQ(d.getItemText(BlockParaDlg::kDeviceConfigurationId), kStartClassic);
        EXPECT_TRUE(d.getItem(BlockParaDlg::kTreeVoltageId)->isVisible());
        // The unit shows that a real value stands in the field, since two empty fields would also
        // pass the comparison of tree and device that follows.
        EXPECT_NE(d.getItemText(BlockParaDlg::kTreeVoltageId).find(" V"), std::string::npos);
        EXPECT_EQ(d.getItemText(BlockParaDlg::kTreeVoltageId), d.getItemText(BlockParaDlg::kDeviceVoltageId));
        EXPECT_TRUE(d.getItem(BlockParaDlg::kMemoryGroupId)->isVisible());
        EXPECT_TRUE(d.getItem(BlockParaDlg::kTreePagesIds[0])->isVisible());
        click(d, BlockParaDlg::kCancelId);
    });
    // The T designation with B20 has neither voltage, current nor memory rows; their controls
    // still exist in the dialog but are hidden, so getItem can be asked for them.
    meters("T3M40CPTSCMDO0300000", "B20");
    show(1, [&](ui::Dialog& d) {
        EXPECT_FALSE(d.getItem(BlockParaDlg::kTreeVoltageId)->isVisible());
        EXPECT_FALSE(d.getItem(BlockParaDlg::kCurrentLabelId)->isVisible());
        EXPECT_FALSE(d.getItem(BlockParaDlg::kMemoryGroupId)->isVisible());
        EXPECT_FALSE(d.getItem(BlockParaDlg::kTreePagesIds[0])->isVisible());
        click(d, BlockParaDlg::kCancelId);
    });
}

TEST_F(StartStepTest, NextLeadsToTheCheckedOptionAndIsPreselectedWhenShownAgain)
{
    meters(kStartClassic, "B21");
    // With -1 no option was chosen before, and the step is to check its first one by itself.
    run().setSelection(-1);
    show(1, [&](ui::Dialog& d) {
        EXPECT_EQ(d.isButtonChecked(BlockParaDlg::kFirstOptionId), 1);
        // Option index 2 is security. "Next >" turns it into step 4 and keeps the index in the run
        // as the selection.
        click(d, BlockParaDlg::kFirstOptionId + 2);
        click(d, BlockParaDlg::kNextId);
    });
    EXPECT_EQ(run().getStep(), 4);
    EXPECT_TRUE(run().isConfirmed());
    EXPECT_EQ(run().getSelection(), 2);
    // The second showing takes its check mark from the selection kept in the run, not from the
    // default. Enter on "Next >" has to lead to the same step as the click did.
    show(1, [&](ui::Dialog& d) {
        EXPECT_EQ(d.isButtonChecked(BlockParaDlg::kFirstOptionId + 2), 1);
        EXPECT_EQ(d.isButtonChecked(BlockParaDlg::kFirstOptionId), 0);
        ui::test::key(*d.getItem(BlockParaDlg::kNextId), ui::VK_RETURN);
    });
    EXPECT_EQ(run().getStep(), 4);
}

TEST_F(StartStepTest, Picture)
{
    meters(kStartClassic, "B21");
    show(1, [&](ui::Dialog& d) {
        // Compares the drawn dialog with the stored picture named StartStep, so a wanted change of
        // layout or text needs a new reference picture.
        ui::test::expectMatchesReference(d, "StartStep");
        click(d, BlockParaDlg::kCancelId);
    });
}

} // namespace
