// The step dialogs of a block parametrisation run as a user works them,
// over the catalogue meter as tree and as device: what each button leaves
// in the run and in the tree.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/documents/ControlBlockParam.h"
#include "app/paramdialogs/steps/BParaBaseDialog.h"
#include "app/paramdialogs/steps/BParaConfigDlg.h"
#include "app/paramdialogs/steps/BParaTouDlg.h"
#include "app/paramdialogs/steps/BlockParaStepDialogFactory.h"
#include "app/paramdialogs/steps/ColorControls.h"
#include "app/paramdialogs/tests/ParamDialogsFixture.h"
#include "ui/testing/UiTest.h"

namespace {

// What a dialog left in the run.
struct Left {
    // The step the run goes on with. In these tests Back gives 1, Cancel gives 0, and OK gives 14
    // for the configuration and 15 for the tariff.
    int step;
    bool confirmed;
    // Set by Cancel; Back and OK leave it false.
    bool disconnect;
};

class StepDialogsTest : public StepDialogsFixture {
protected:
    // The base fixture is set up first, because the meters and the run used here belong to it.
    void SetUp() override
    {
        StepDialogsFixture::SetUp();
        accessLevels = 1u << 15;
        makeMeters("A3M40CPTSCMDO03000", "B21");
        run().setStep(1);
        // Starts as true, with no disconnect requested, so that Back and Cancel must change the
        // values themselves for a test to pass.
        run().setConfirmed(true);
        run().setDisconnectRequested(false);
    }
    void expectLeft(const Left& left, const char* label)
    {
        EXPECT_EQ(run().getStep(), left.step) << label;
        EXPECT_EQ(run().isConfirmed(), left.confirmed) << label;
        EXPECT_EQ(run().isDisconnectRequested(), left.disconnect) << label;
    }
};

TEST_F(StepDialogsTest, TheConfigurationStepShowsBothDesignationsAndEndsAsItsButtonsSay)
{
    // The device differs from the tree in the last character, 1 against 0, so the two fields
    // cannot be mixed up unnoticed.
    text(*device, "CFG01.MeterConfiguration.0")->setValue("A3M40CPTSCMDO03001");
    struct Case {
        const char* label;
        int button;
        Left left;
        // "earlier" is a marker put in before each case: finding it again proves that Back and
        // Cancel left the write groups alone, while Finish replaces it by "AX".
        const char* writeGroups;
    } cases[] = {
        {"Finish", ui::IDOK, {14, true, false}, "AX"},
        {"Back", BParaConfigDlg::kBackId, {1, false, false}, "earlier"},
        {"Cancel", ui::IDCANCEL, {0, false, true}, "earlier"},
    };
    for (const Case& c : cases) {
        // The cases share one run. Back leaves it unconfirmed, so without this line the Cancel
        // case would start with the value it has to produce.
        run().setConfirmed(true);
        run().setDisconnectRequested(false);
        run().setWriteGroups("earlier");
        show(5, [&](ui::Dialog& d) {
            EXPECT_EQ(d.getText(), "Quorla - Configuration");
            EXPECT_EQ(d.getItemText(BParaConfigDlg::kDeviceId), "A3M40CPTSCMDO03001");
            EXPECT_EQ(d.getItemText(BParaConfigDlg::kTreeId), "A3M40CPTSCMDO03000");
            auto* edit = dynamic_cast<CColorEdit*>(d.getItem(BParaConfigDlg::kDeviceId));
            ASSERT_NE(edit, nullptr);
            // Reads the field's drawn colour near its right edge, four pixels in and four down.
            // Only the green part is compared, which must be at its full 255.
            EXPECT_EQ(ui::test::pixelAt(*edit, {edit->getClientRect().width() - 4, 4}).g, 255);
            click(d, c.button);
        });
        expectLeft(c.left, c.label);
        EXPECT_EQ(run().getWriteGroups(), c.writeGroups) << c.label;
    }
}

TEST_F(StepDialogsTest, TheTariffStepWritesTheDataSelectionOfItsBoxes)
{
    struct Case {
        const char* designation;
        const char* version;
        std::vector<int> clicks;
        // The value is a sum of bits. The boxes as first shown give 2 + 4 + 8 = 14, and the active
        // calendar adds 16 to make 30. Complete gives 16 alone, or 16 + 2 = 18 where the tree
        // cannot write emergency settings.
        int selection;
    } cases[] = {
        {"P3M40CPTSCMDO030000", "P05", {}, 14},
        {"P3M40CPTSCMDO030000", "P05", {BParaTouDlg::kActiveId}, 30},
        {"P3M40CPTSCMDO030000", "P05", {BParaTouDlg::kCompleteId}, 16},
        // A classic tree before B21 cannot write emergency settings.
        {"A3M40CPTSCMDO030000", "B20", {BParaTouDlg::kCompleteId}, 18},
        {"A3M40CPTSCMDO030000", "B20", {BParaTouDlg::kEmergencyId}, 14},
    };
    for (const Case& c : cases) {
        identify(*tree, c.designation, c.version);
        // Clears the boxes kept by the case before, so that each case starts from the default
        // ones. The device keeps the identity from SetUp; the tree's alone changes.
        run().setTouSelection(0);
        show(3, [&](ui::Dialog& d) {
            for (int id : c.clicks)
                click(d, id);
            click(d, ui::IDOK);
        });
        expectLeft({15, true, false}, c.version);
        EXPECT_EQ(number(*tree, "TOU01.DataSelection.0")->getValue64(), c.selection) << c.designation << c.version;
    }
}

TEST_F(StepDialogsTest, TheTariffStepShowsTheCalendarsAndBackKeepsTheBoxes)
{
    // The activation time is a run of hex octets: 07E9 is 2025, 06 the month and 0F the 15th,
    // hence 2025-06-15. The hour 0A is not shown.
    text(*tree, "TOU01.XMLData.0")
        ->setValue("<?xml version=\"1.0\"?><TOU><CALENDAR_NAME_ACTIVE>Summer</CALENDAR_NAME_ACTIVE>"
                   "<CALENDAR_NAME_PASSIVE>Winter</CALENDAR_NAME_PASSIVE>"
                   "<ACTIVATION_TIME>07E9060FFF0A0000FF8000FF</ACTIVATION_TIME></TOU>");
    // This document has no XML declaration and is read all the same. A date of FF octets means not
    // specified and appears as "undefined".
    text(*device, "TOU01.XMLData.0")
        ->setValue("<TOU><CALENDAR_NAME_ACTIVE>Old</CALENDAR_NAME_ACTIVE>"
                   "<ACTIVATION_TIME>FFFFFFFFFFFFFFFFFF8000FF</ACTIVATION_TIME></TOU>");
    show(3, [&](ui::Dialog& d) {
        EXPECT_EQ(d.getText(), "Quorla - TOU");
        EXPECT_EQ(d.getItemText(BParaTouDlg::kTreeActiveId), "Summer");
        EXPECT_EQ(d.getItemText(BParaTouDlg::kTreePassiveId), "Winter");
        EXPECT_EQ(d.getItemText(BParaTouDlg::kTreeDateId), "2025-06-15");
        EXPECT_EQ(d.getItemText(BParaTouDlg::kDeviceActiveId), "Old");
        EXPECT_EQ(d.getItemText(BParaTouDlg::kDeviceDateId), "undefined");
        click(d, BParaTouDlg::kCompleteId);
        EXPECT_FALSE(d.getItem(BParaTouDlg::kActiveId)->isEnabled());
        click(d, BParaTouDlg::kBackId);
    });
    expectLeft({1, false, false}, "Back");
    // The run keeps the boxes themselves, here all five bits, 0x1F = 31. This is not the value
    // written to DataSelection, which would be 16 or 18 for a complete write.
    EXPECT_EQ(run().getTouSelection(), 0x1F);
    // Restoring the boxes must also restore what Complete does to the others: they are checked and
    // locked, as right after the click.
    show(3, [&](ui::Dialog& d) {
        EXPECT_EQ(d.isButtonChecked(BParaTouDlg::kCompleteId), 1);
        EXPECT_EQ(d.isButtonChecked(BParaTouDlg::kPassiveId), 1);
        EXPECT_FALSE(d.getItem(BParaTouDlg::kPassiveId)->isEnabled());
        EXPECT_FALSE(d.getItem(BParaTouDlg::kEmergencyId)->isEnabled());
        click(d, ui::IDCANCEL);
    });
    expectLeft({0, false, true}, "Cancel");
}

// A comment ahead of the root is skipped, but the root itself must be TOU. A document that is not
// well formed gives an empty name, even where the name could be read before the error.
TEST(TariffCalendars, OnlyATariffDocumentGivesNames)
{
    EXPECT_EQ(BParaTouDlg::readCalendars("<!-- x --><TOU><CALENDAR_NAME_ACTIVE>A</CALENDAR_NAME_ACTIVE></TOU>").active,
              "A");
    EXPECT_EQ(BParaTouDlg::readCalendars("<OTHER><CALENDAR_NAME_ACTIVE>A</CALENDAR_NAME_ACTIVE></OTHER>").active, "");
    EXPECT_EQ(BParaTouDlg::readCalendars("<TOU><CALENDAR_NAME_ACTIVE>A</TOU>").active, "");
}

} // namespace
