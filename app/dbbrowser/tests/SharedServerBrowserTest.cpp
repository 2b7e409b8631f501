// The browser on a database server that another program uses at the same
// time: what the other stores shows after Refresh, and what it locks is
// refused here.
#include <gtest/gtest.h>

#include <memory>

#include "app/dbbrowser/DBBrowserFrame.h"
#include "app/dbbrowser/tests/BrowserWindowSupport.h"
#include "dbinterfacecat/DDFilters.h"
#include "dbstorecat/tests/StoreBackEnds.h"
#include "ui/Frame.h"
#include "ui/testing/UiTest.h"

namespace {

class SharedServerBrowserTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        if (!TestServer::instance().install())
            return TestServer::missing();
        ASSERT_TRUE(m_main.create("Main", ui::Rect::fromSize(0, 0, 1000, 700)));
        m_main.show();
        m_previousBoxes = ui::setMessageBoxSink([this](const ui::MessageBoxRequest& request) {
            messages.push_back(request.text);
            return int(ui::IDYES);
        });
    }
    void TearDown() override
    {
        DBBrowserFrame::closeAll();
        if (m_previousBoxes)
            ui::setMessageBoxSink(m_previousBoxes);
        m_main.destroyWindow();
        StoreTest::TearDown();
    }

    ui::MdiFrame m_main;
    std::vector<std::string> messages;

private:
    ui::MessageBoxSink m_previousBoxes;
};

TEST_F(SharedServerBrowserTest, TheOtherProgramsStoreShowsAfterRefreshAndItsLockRefusesTheDelete)
{
    auto mine = makeFixture("Alpha");
    ASSERT_TRUE(mine->store(false)) << mine->getErrorText().GetString();
    CDBView& view = browserTest::openBrowser(m_main);
    ui::Grid& grid = view.getGrid();
    EXPECT_EQ(browserTest::columnTexts(grid, 2), (std::vector<std::string>{"Alpha"}));

    // The other program, on its own connection.
    PgPersistenceFactory other(TestServer::instance().settings());
    std::unique_ptr<PersistentDeviceDescHeaderInterface> theirs(other.createDeviceDescHeaderInterface());
    auto bravo = makeFixture("Bravo");
    ASSERT_TRUE(theirs->storeDataSet(bravo.get()));
    ASSERT_TRUE(theirs->lockById(mine->getPersistenceId(), 1));
    EXPECT_EQ(browserTest::columnTexts(grid, 2), (std::vector<std::string>{"Alpha"})) << "not before the refresh";

    ASSERT_TRUE(view.onCommand(CDBView::kRefresh, ui::CommandSource::Menu));
    ui::test::pump();
    ASSERT_EQ(grid.model().rowCount(), 3);
    EXPECT_NE(browserTest::rowNamed(grid, "Bravo"), -1);
    const int alpha = browserTest::rowNamed(grid, "Alpha");
    ASSERT_NE(alpha, -1);
    EXPECT_EQ(grid.model().cell(alpha, 0).image, CDBGridCtrl::kFirstStateImage + 1) << "shown locked";

    browserTest::pickRows(view, {"Alpha"});
    view.onCommand(CDBView::kDelete, ui::CommandSource::Menu);
    ASSERT_EQ(messages.size(), 2u) << "the question and the refusal";
    EXPECT_NE(messages[1].find("locked"), std::string::npos) << messages[1];
    EXPECT_TRUE(DDFilters().existsByName("Alpha"));
}

} // namespace
