// The database browser in the program: its Tools command, one window, and
// a stored description opened from it in a device document.
#include <gtest/gtest.h>

#include "app/dbbrowser/DBBrowserFrame.h"
#include "app/devicedocs/tests/DeviceDocsTestSupport.h"
#include "dbinterfacecat/DDFilters.h"

namespace devicedocsTest {
namespace {

// Drives the running program through its menu: a description is stored, the browser is opened, and
// the stored row is opened from its grid in a document. The description is stored before the
// browser opens, so that the grid has a row to show. Events are pumped after the picks and clicks
// whose effect is read next.
constexpr int kBrowser = 49030;

class DatabaseBrowserTest : public RunningProgramTest {
protected:
    void SetUp() override
    {
        RunningProgramTest::SetUp();
        for (const char* name : {"Param21.tvm", "Param21_BPara.tvm"})
            copyGolden(name, data);
        start();
    }
    ui::test::ShownMenuItem shown(int id)
    {
        for (int popup = 0; popup < 10; ++popup)
            for (const ui::test::ShownMenuItem& item : ui::test::shownMenu(frame(), popup))
                if (item.id == id)
                    return item;
        // An id found in none of the ten popups gives a default item, not an error; the caller's
        // check of the text has to notice it.
        return {};
    }
};

TEST_F(DatabaseBrowserTest, ToolsOpensOneBrowserAndItOpensAStoredDescription)
{
    std::unique_ptr<DeviceDescription> stored(catalogueDescription());
    stored->setName("Stored One");
    ASSERT_TRUE(stored->store(false)) << stored->getErrorText().GetString();

    const ui::test::ShownMenuItem item = shown(kBrowser);
    EXPECT_EQ(item.text, "Database &Browser...");
    EXPECT_TRUE(item.enabled);
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kBrowser));
    ui::test::pump();
    DBBrowserFrame* browser = DBBrowserFrame::find();
    ASSERT_NE(browser, nullptr);
    // Counted with the browser already open, so the second pick must leave the number, the pointer
    // and the active child as they are.
    const size_t windows = frame().getChildren().size();
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kBrowser));
    ui::test::pump();
    EXPECT_EQ(DBBrowserFrame::find(), browser);
    EXPECT_EQ(frame().getChildren().size(), windows);
    EXPECT_EQ(frame().getActiveChild(), browser);

    CDBGridCtrl& grid = browser->getView().getGrid();
    // One stored description makes two rows and stands in row 1, so data rows start after row 0.
    ASSERT_EQ(grid.model().rowCount(), 2);
    EXPECT_EQ(grid.model().text(1, 2), "Stored One");
    ui::test::click(grid, grid.getCellRect(1, 2).center());
    ui::test::pump();
    EXPECT_FALSE(frame().getCommandState(57603).enabled) << "no Save while the browser is active";
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kBrowser));
    browser->onCommand(CDBView::kView, ui::CommandSource::Menu);
    // The document may not be there yet, or may still lack its description, so both are waited
    // for.
    ASSERT_TRUE(ui::test::waitUntil([this] { return document() && document()->getDeviceDescription(); }))
        << (boxes.empty() ? "" : boxes.front());
    EXPECT_EQ(document()->getDeviceDescription()->getName(), "Stored One");
}

} // namespace
} // namespace devicedocsTest
