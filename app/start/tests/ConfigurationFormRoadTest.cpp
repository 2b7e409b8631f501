// The meter configuration form of a document's tree as a user types in it:
// a nominal voltage outside the meter's limits is refused beside the field
// in the detail pane, and the document keeps the meter's voltage.
#include <gtest/gtest.h>

#include <string>

#include "app/start/tests/ProgramRoadSupport.h"
#include "devicedescriptioncat/DD_DefValueHandler_V_3_0.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "views/controls/FieldNote.h"
#include "views/controls/StatusEdit.h"
#include "views/forms/configuration/ConfigurationView.h"

namespace devicedocsTest {
namespace {

// Writes a view model with a single Configuration node and a factory document holding a 230 V
// meter, then drives the form that this node opens through simulated clicks and keys. Setup passes
// the meter to the test only through the saved Base.ldd, which the test opens in the started
// program. From there the test compares three things after each entry: the text in the field, the
// note beside it and the value in the document's own description.
class ConfigurationFormRoadTest : public ProgramWindowsTest {
protected:
    void SetUp() override
    {
        ProgramWindowsTest::SetUp();
        set("ZuraViv", "PhysicalDescPath", data);
        copyGolden("ServiceViewMask.ttm", masks);
        // The factory data's tree: the form alone.
        documentsTest::writeFile(data + "Param21_Ppara_OP.tvm",
                                 "View_Model_Version_V_1_9 \r\nParam21 \r\nParam21_Ppara_OP \r\n"
                                 "Begin_Additional_Declaration \r\nEnd_Additional_Declaration \r\n"
                                 "RootViewModel 65000 1 \"Catalogue meter\" \"\" \"\" \"0\"\r\n"
                                 "  Configuration 120 CFG01!PRV01!EVL01!STV01!LDP01!LDP03!CLK01!MMS01!DMM01 "
                                 "\"TITLE=Configuration\" \"\"\r\n"
                                 "View_Model_Version_V_1_9_end 0\r\n");
        // The factory data of a base meter of firmware B23 at 230 V.
        DeviceDescription meter;
        ASSERT_TRUE(meter.createFromLogicalModel("Param21", false));
        // The catalogue's values go in first, so that the ones set below stand on top of them.
        ASSERT_TRUE(DD_DefValueHandler_V_3_0(&meter, documentsTest::catalogue("Param21_V3.def").c_str(), false).apply());
        // A cast to a reference throws std::bad_cast if the part is of another class, so a changed
        // model stops the setup here.
        dynamic_cast<MorivaVisibleString&>(*meter.findPart("CFG01.MeterConfiguration.0"))
            .setValue("BxM41CPTSCMDO.2400 LR2STvGsa");
        dynamic_cast<MorivaVisibleString&>(*meter.findPart("CFG01.SoftwareVersion.0")).setValue("B23");
        dynamic_cast<MorivaNumValue&>(*meter.findPart("CFG01.NominalVoltageRange.0")).setValue64(2);
        dynamic_cast<MorivaNumValue&>(*meter.findPart("CFG01.NominalVoltage.0")).setValue64(230);
        // The description is local to this function; what is not saved here never reaches the
        // test.
        ASSERT_TRUE(DD_DefValueHandler_V_3_0(&meter, (work + "Base.ldd").c_str(), false).save());
        start();
    }
};

TEST_F(ConfigurationFormRoadTest, AVoltageOutsideTheLimitsIsRefusedBesideTheFieldAndTheDocumentKeepsItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(openDocument(work + "Base.ldd"));
    DeviceDescription& description = *document()->getDeviceDescription();
    // Bound to the part inside the open document, so later reads see what the form has written; it
    // is valid only while the document stays open.
    auto& voltage = dynamic_cast<MorivaNumValue&>(*description.findPart("CFG01.NominalVoltage.0"));
    ASSERT_EQ(voltage.getValue64(), 230);
    int lower = 0;
    int upper = 0;
    bool wide = false;
    // The limits come from the document's own ratings, so the expected note and the refused number
    // follow the meter's data.
    description.getHelper()->ratings().getNominalVoltageLimits(lower, upper, wide, true);
    // The node shows the type designation, as the form composes it.
    ui::TreeItem node = itemNamed("BxM41CPTSCMDO");
    ASSERT_NE(node, nullptr) << ::testing::PrintToString(treeTexts());
    clickItem(node);
    auto* un = dynamic_cast<StatusEdit*>(editShowing("230"));
    ASSERT_NE(un, nullptr) << shownEdits();
    ASSERT_EQ(un->getId(), ConfigurationView::kUnId);
    // One entry is no number at all, the other is a whole number just one above the upper limit.
    for (const std::string& typed : {std::string("23x"), std::to_string(upper + 1)}) {
        SCOPED_TRACE(typed);
        ui::test::click(*un);
        // Selecting everything first makes the paste replace the 230 instead of joining it.
        ui::test::key(*un, 'A', ui::MOD_CONTROL);
        ui::test::setClipboardText(typed);
        ui::test::key(*un, 'V', ui::MOD_CONTROL);
        // Tab leaves the field, and the checks below look at the state after that.
        ui::test::key(*un, ui::VK_TAB);
        ui::test::pump();
        EXPECT_EQ(ui::test::shownText(*un), "230");
        ASSERT_NE(un->note(), nullptr);
        EXPECT_TRUE(un->note()->isVisible());
        EXPECT_EQ(ui::test::shownText(*un->note()), "\"" + typed + "\" is not taken: enter a whole number from " +
                                                        std::to_string(lower) + " to " + std::to_string(upper) + ".");
        EXPECT_EQ(voltage.getValue64(), 230);
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    }
    // The upper limit itself is accepted: the bound is inclusive, the note disappears and the
    // document takes the value.
    retype(*un, std::to_string(upper));
    EXPECT_FALSE(un->note()->isVisible());
    EXPECT_EQ(voltage.getValue64(), upper);
}

} // namespace
} // namespace devicedocsTest
