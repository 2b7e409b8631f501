// The detail pane of a standard meter's tree as a user types in it: Enter
// in a value field applies it, as leaving the field does, and the focus
// stays there; a Send then writes what was typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/shell/DetailView.h"

#include "app/start/tests/StandardMeterRoadSupport.h"
#include "testmeter/CosemObjects.h"
#include "views/framework/GroupView.h"
#include "views/framework/ViewDecl.h"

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

// The width below which the pane lays its boxes out no narrower.
constexpr int kNarrowestLayout = ViewDecl::kDefaultViewWidth + 25;

// Every box of the pane as wide as the part in sight lets it be, its border
// inside the area that shows it, its controls inside it.
void expectTheBoxesFitThePane(CDetailView& pane)
{
    const int inSight = pane.getViewSize().cx;
    const int area = pane.getClientRect().width();
    int boxes = 0;
    for (ui::Window* w : pane.getChildren()) {
        auto* box = dynamic_cast<GroupView*>(w);
        if (!box || !box->isVisible())
            continue;
        ++boxes;
        const ui::Rect r = box->getRect();
        SCOPED_TRACE(box->getText());
        EXPECT_LE(r.right, area) << "cut off by the area that shows it";
        EXPECT_GE(r.right, std::max(inSight, kNarrowestLayout) - 10) << "the box follows the pane";
        for (ui::Window* control : box->getChildren())
            if (control->isVisible())
                EXPECT_LE(control->getRect().right, r.width()) << control->getText();
    }
    EXPECT_GT(boxes, 1);
    // Wider than needed, the area scrolls nowhere sideways.
    if (inSight >= kNarrowestLayout)
        EXPECT_EQ(area, inSight);
}

// The user makes the window wider, narrower and wider again with the
// clock's pane shown, and with the profile's buffer shown and scrolled to its
// last rows, whose boxes are made when they come into sight.
TEST_P(DetailPaneRoadTest, TheBoxesFollowTheWindowsWidth)
{
    ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig& config) { config.profileRows = 100; }));
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    CDetailView& pane = *panes()->getDetailView();
    const ui::Rect start = frame().getRect();
    auto widen = [&](int by) {
        frame().resize({start.width() + by, start.height()});
        ui::test::pump();
    };
    clickItem(objectItem("0000010000FF"));
    ASSERT_NO_FATAL_FAILURE(expectTheBoxesFitThePane(pane));
    for (int by : {300, 120, 450, 0, 400}) {
        SCOPED_TRACE(by);
        widen(by);
        expectTheBoxesFitThePane(pane);
    }
    // Shown anew at this width: an object's pane and the root's.
    for (ui::TreeItem item : {objectItem("0000600101FF"), treeCtrl()->getRoot()}) {
        clickItem(item);
        expectTheBoxesFitThePane(pane);
    }

    ui::TreeItem buffer = itemNamed("Buffer", objectItem("0100630100FF"));
    std::vector<ui::Menu> shown;
    ASSERT_NO_FATAL_FAILURE(pickFromItsMenu(buffer, ServiceDeviceDoc::kLoadSelected, shown, [] {
        ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 60000));
        ui::test::pump();
    }));
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    buffer = itemNamed("Buffer", objectItem("0100630100FF"));
    clickItem(buffer);
    ASSERT_GT(pane.getViewCount(), 100);
    widen(150);
    pane.scrollTo({0, 1 << 20});
    ui::test::pump();
    ASSERT_GT(pane.getScrollPos().y, 0);
    expectTheBoxesFitThePane(pane);
}

INSTANTIATE_TEST_SUITE_P(Meters, DetailPaneRoadTest, ::testing::Values(kWrapperRoad), roadCaseName);

} // namespace
} // namespace devicedocsTest
