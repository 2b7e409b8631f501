// The detail pane of a standard meter's tree as a user types in it: Enter
// in a value field applies it, as leaving the field does, and the focus
// stays there; a Send then writes what was typed.
#include <gtest/gtest.h>

#include <string>

#include "app/start/tests/StandardMeterRoadSupport.h"
#include "testmeter/CosemObjects.h"

namespace devicedocsTest {
namespace {

using testmeter::DataWriter;
namespace obis = testmeter::obis;

using DetailPaneRoadTest = StandardMeterRoadTest;

TEST_P(DetailPaneRoadTest, EnterInAValueFieldAppliesItAndTheFocusStays)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    const struct {
        const char* name;
        const char* object;
        const char* item; // the attribute's item, "" for the object's value
        std::string shown;
        std::string typed;
        std::string tree; // the item's text afterwards
    } cases[] = {
        {"a text", "0000600101FF", "Value", "Site\u00B7A", "Site B", "Value =  Site B"},
        {"a number", "0000010000FF", "TimeZone", "-60", "-120", "TimeZone =  -120"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::TreeItem object = objectItem(c.object);
        ASSERT_NE(object, nullptr);
        clickItem(object);
        ui::Window* edit = editShowing(c.shown);
        ASSERT_NE(edit, nullptr) << shownEdits();
        ui::test::click(*edit);
        ui::test::key(*edit, 'A', ui::MOD_CONTROL);
        ui::test::type(*edit, c.typed);
        ui::test::key(*edit, ui::VK_RETURN);
        ui::test::pump();
        EXPECT_TRUE(edit->hasFocus()) << "the focus stays in the field";
        EXPECT_EQ(treeCtrl()->getItemText(itemNamed(c.item, object)), c.tree);
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    }
    // What Enter applied is what Send writes.
    ASSERT_NO_FATAL_FAILURE(markAndRun(objectItem("0000600101FF"), ServiceDeviceDoc::kSendMarked));
    ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 60000));
    ui::test::pump();
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    EXPECT_EQ(meter->value(obis::kSiteName, 2), DataWriter().visibleString("Site B").octets());
}

INSTANTIATE_TEST_SUITE_P(Meters, DetailPaneRoadTest, ::testing::Values(kWrapperRoad), roadCaseName);

} // namespace
} // namespace devicedocsTest
