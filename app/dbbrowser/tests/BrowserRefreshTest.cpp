// The browser's Refresh when its back end cannot serve: the server gone
// down, the local file held by another program. It says so and keeps the
// rows it showed; once the back end serves again, Refresh shows its rows.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "app/dbbrowser/tests/BrowserWindowSupport.h"
#include "dbstorecat/tests/ServerProxy.h"
#include "dbstorecat/tests/StoreBackEnds.h"
#include "ui/Frame.h"
#include "ui/testing/UiTest.h"

namespace {

namespace test = ui::test;

class BrowserRefresh : public StoreSuite {
protected:
    void SetUp() override
    {
        StoreSuite::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (onServer()) {
            m_way = std::make_unique<ServerProxy>(TestServer::instance().socketFolder());
            m_way->install(TestServer::instance().settings(), 400);
        }
        ASSERT_TRUE(m_main.create("Main", ui::Rect::fromSize(0, 0, 1000, 700)));
        m_main.show();
        m_previousBoxes = ui::setMessageBoxSink([this](const ui::MessageBoxRequest& request) {
            messages.push_back(request.text);
            return int(ui::IDOK);
        });
    }
    void TearDown() override
    {
        DBBrowserFrame::closeAll();
        if (m_previousBoxes)
            ui::setMessageBoxSink(m_previousBoxes);
        if (m_holder != nullptr)
            sqlite3_close(m_holder);
        m_main.destroyWindow();
        StoreSuite::TearDown();
        m_way.reset();
    }
    // The back end stops serving, or serves again.
    void serve(bool serving)
    {
        if (onServer()) {
            m_way->set(serving ? ServerProxy::Mode::Passing : ServerProxy::Mode::Down);
        } else if (!serving) {
            ASSERT_EQ(sqlite3_open(store_path().c_str(), &m_holder), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(m_holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        } else {
            sqlite3_close(m_holder);
            m_holder = nullptr;
        }
    }
    // Refresh from the list's context menu, as a user picks it.
    void refresh(CDBView& view)
    {
        test::PopupMenuScript script({CDBView::kRefresh});
        ui::Grid& grid = view.getGrid();
        test::click(grid, grid.getCellRect(1, 2).center(), 2);
        test::pump();
    }

    ui::MdiFrame m_main;
    std::vector<std::string> messages;

private:
    std::unique_ptr<ServerProxy> m_way;
    sqlite3* m_holder = nullptr;
    ui::MessageBoxSink m_previousBoxes;
};

TEST_P(BrowserRefresh, ARefreshTheBackEndCannotServeSaysSoAndKeepsTheRowsShown)
{
    auto alpha = makeFixture("Alpha");
    ASSERT_TRUE(alpha->store(false)) << alpha->getErrorText().GetString();
    CDBView& view = browserTest::openBrowser(m_main);
    ui::Grid& grid = view.getGrid();
    ASSERT_EQ(browserTest::columnTexts(grid, 2), (std::vector<std::string>{"Alpha"}));
    // What the other program stores meanwhile.
    DDFilters other;
    auto bravo = makeFixture("Bravo");
    ASSERT_TRUE(other.storeDataSet(bravo.get()));

    serve(false);
    refresh(view);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("The list could not be refreshed"), std::string::npos) << messages[0];
    // The server's close is seen before the refresh's statement: it connects
    // again, and says that no server is there.
    EXPECT_NE(messages[0].find(onServer() ? "No database server can be reached" : "timeout"), std::string::npos)
        << messages[0];
    EXPECT_EQ(browserTest::columnTexts(grid, 2), (std::vector<std::string>{"Alpha"}));

    serve(true);
    refresh(view);
    EXPECT_EQ(messages.size(), 1u) << messages.back();
    ASSERT_EQ(grid.model().rowCount(), 3);
    EXPECT_NE(browserTest::rowNamed(grid, "Bravo"), -1);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, BrowserRefresh, testing::Values(BackEnd::Local, BackEnd::Server), backEndName);

} // namespace
