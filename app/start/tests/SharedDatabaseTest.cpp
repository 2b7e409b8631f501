// The database as a user of the program meets it beside another program:
// what the program has open for editing the other can neither open nor
// save until its window closes or the program ends, what the other has open
// is refused here with its holder's name, and the other lock levels are
// kept. On the local file and on the server, as the settings choose.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "app/dbbrowser/DBBrowserFrame.h"
#include "app/dbbrowser/tests/BrowserWindowSupport.h"
#include "app/documents/DataBaseSaveVisitors.h"
#include "app/start/tests/ProgramTestSupport.h"
#include "dbinterfacecat/DBError.h"
#include "dbinterfacecat/ViewMaskFilters.h"
#include "dbstorecat/StorePersistenceFactory.h"
#include "dbstorecat/tests/StoreBackEnds.h"
#include "pgstorecat/DatabaseSettings.h"
#include "viewmodelcat/framework/ViewMask.h"

namespace devicedocsTest {
namespace {

// Runs the program under test next to a second store on the same database and drives the two in
// turn, so that a check-out taken on one side is looked at from the other. The fixture prepares
// settings and files, starts the program, stores descriptions and steers the browser by menu, grid
// and double-click. The other side has no windows: it loads by id through a store factory of its
// own and reports its last error. Message box texts gather in boxes, which both sides of a step
// share, so the tests clear it before counting.
bool contains(const std::vector<std::string>& texts, const std::string& part)
{
    for (const std::string& text : texts)
        if (text.find(part) != std::string::npos)
            return true;
    return false;
}

// The other program: a store of its own on the same database, and the
// description it opens for editing there.
class OtherProgram {
public:
    explicit OtherProgram(std::shared_ptr<SqlStore> store) : m_factory(std::move(store)) {}

    // Loads into a fresh description that carries only the id. A successful load holds the
    // check-out until close(); a refused one returns false and leaves m_data in place, so that
    // errorCode() and errorText() can still be asked why.
    bool open(int id)
    {
        m_description = std::make_unique<DeviceDescription>();
        m_description->setPersistenceId(id);
        m_data.reset(m_factory.createDeviceDescDataInterface(m_description.get()));
        return m_data->loadDataSet(true, true);
    }
    // The same road for a view mask. It shares m_data with open(), so one object of this class
    // holds one thing at a time; a test that needs two holders needs two objects.
    bool openMask(int id)
    {
        m_mask = std::make_unique<ViewMask>();
        m_mask->setDataSetHandle(id);
        m_data.reset(m_factory.createViewMaskDataInterface(m_mask.get()));
        return m_data->loadDataSet(true, true);
    }
    // Needs an open() or openMask() before it, as m_data is used without a check. Afterwards
    // m_data is null, so the error methods may be called again only after the next opening.
    void close()
    {
        EXPECT_TRUE(m_data->close());
        m_data.reset();
    }
    int errorCode() const { return m_data->getLastErrorCode(); }
    std::string errorText() const { return m_data->getLastErrorText().GetString(); }

private:
    StorePersistenceFactory m_factory;
    std::unique_ptr<DeviceDescription> m_description;
    std::unique_ptr<ViewMask> m_mask;
    // Declared last and so destroyed first: the interface goes before the description or mask it
    // was given and before the factory that made it.
    std::unique_ptr<PersistentDataInterface> m_data;
};

// The parameter picks the back end. Only SetUp() and otherProgram() look at it, so the test bodies
// read the same for the local file and the server.
class SharedDatabaseTest : public RunningProgramTest, public testing::WithParamInterface<BackEnd> {
protected:
    void SetUp() override
    {
        RunningProgramTest::SetUp();
        if (GetParam() == BackEnd::Server) {
            // The skip returns from SetUp() at this point: the test body is not run and the
            // program is not started, but TearDown() still is called.
            if (!TestServer::instance().available())
                GTEST_SKIP() << TestServer::kMissing;
            // Called for its effect, before the program starts: the tests share one server
            // instance and store the same names, such as "Stored One".
            TestServer::instance().empty();
            DatabaseSettings settings;
            settings.useServer = true;
            // The settings keep a connection string: the database goes in it.
            settings.server.connection = TestServer::instance().settings().connection + " " +
                PgConnection::keyword("dbname", TestServer::instance().databaseName().c_str());
            CString reason;
            ASSERT_TRUE(DatabaseSettings::write(settings, reason)) << reason.GetString();
        }
        for (const char* name : {"Param21.tvm", "Param21_BPara.tvm"})
            copyGolden(name, data);
        copyGolden("ServiceViewMask.ttm", masks);
        // Every question is answered Yes.
        m_previousBoxes = ui::setMessageBoxSink([this](const ui::MessageBoxRequest& request) {
            // Questions and plain refusals arrive here alike, in the order shown, so a test that
            // counts boxes counts both.
            boxes.push_back(request.text);
            return int(ui::IDYES);
        });
        // Comes last: the settings, the copied files and the message box sink have to be in place
        // when the program comes up.
        start();
    }
    void TearDown() override
    {
        // Still empty when SetUp() ended early, by the skip or a failed assertion; then no sink of
        // this test was installed and none is put back. Otherwise the test's sink must go, since
        // it captures this fixture.
        if (m_previousBoxes)
            ui::setMessageBoxSink(m_previousBoxes);
        RunningProgramTest::TearDown();
    }

    std::shared_ptr<SqlStore> programStore()
    {
        // The cast is unchecked and holds only while the program's global factory is a
        // StorePersistenceFactory.
        return static_cast<StorePersistenceFactory*>(getPersistenceFactory())->getSqlStore();
    }
    // Another program's store on the program's database.
    OtherProgram otherProgram()
    {
        // A new PgStore from the test server's settings, not the program's own store: two stores
        // are what make two holders, although both live in this process.
        if (GetParam() == BackEnd::Server)
            return OtherProgram(std::make_shared<PgStore>(TestServer::instance().settings()));
        // The path is read from the running program's store, so both sides work on one file. The
        // cast to SqliteStore fits only because the server case has returned above.
        return OtherProgram(std::make_shared<SqliteStore>(static_cast<SqliteStore&>(*programStore()).getPath()));
    }
    int storeDescription(const char* name)
    {
        std::unique_ptr<DeviceDescription> stored(catalogueDescription());
        stored->setName(name);
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value. After a
        // failed store the test therefore goes on with whatever id the description has.
        EXPECT_TRUE(stored->store(false)) << stored->getErrorText().GetString();
        return stored->getPersistenceId();
    }
    CDBView& browser()
    {
        // Picked on each call, also when the browser is already open, so callers need not know
        // whether an earlier step opened it.
        EXPECT_TRUE(ui::test::pickMenuItem(frame(), kBrowser));
        ui::test::pump();
        EXPECT_NE(DBBrowserFrame::find(), nullptr);
        return DBBrowserFrame::find()->getView();
    }
    void refresh(CDBView& view)
    {
        view.onCommand(CDBView::kRefresh, ui::CommandSource::Menu);
        ui::test::pump();
    }
    // A double-click on the row: the description opens for editing.
    void openFromBrowser(const char* name)
    {
        CDBView& view = browser();
        refresh(view);
        ui::Grid& grid = view.getGrid();
        const int row = browserTest::rowNamed(grid, name);
        // Row 0 holds the column titles and -1 means no such row, so only a row above 0 will do. A
        // failed ASSERT leaves just this helper, which is why the tests check documentCount()
        // after calling it.
        ASSERT_GT(row, 0) << name;
        ui::test::doubleClick(grid, grid.getCellRect(row, 2).center());
        ui::test::pump();
    }
    int shownStateImage(CDBView& view, const char* name)
    {
        // Read again first, so that the image tells the store's present state, including what the
        // other side has taken or given back since.
        refresh(view);
        const int row = browserTest::rowNamed(view.getGrid(), name);
        // The state is the image's distance from the first state image: kFirstStateImage + 4 gives
        // 4, a row checked out, and kFirstStateImage itself gives 0, a free one. A missing row
        // gives -1, which no test mistakes for a state.
        return row > 0 ? view.getGrid().model().cell(row, 0).image - CDBGridCtrl::kFirstStateImage : -1;
    }
    size_t documentCount() { return m_app->getDocTemplate()->getDocuments().size(); }
    // The window of the one open document.
    CChildFrame* documentWindow()
    {
        const std::vector<BaseDoc*> documents = m_app->getDocTemplate()->getDocuments();
        // The empty case is split off because front() on an empty vector is undefined. The result
        // is null when there is no document or it has no window.
        const std::vector<CChildFrame*> frames =
            documents.empty() ? std::vector<CChildFrame*>() : m_app->getDocTemplate()->getFrames(documents.front());
        return frames.empty() ? nullptr : frames.front();
    }
    static std::string held()
    {
        // Both programs run in this process, under one user on one machine, so the same text fits
        // whichever side is the holder.
        return "open for editing by " + SqlStore::getHolderUser().str() + " on " + SqlStore::getHolderMachine().str();
    }
    // The row's command of the browser's menu, run on it alone.
    void runOn(CDBView& view, const char* row, int command)
    {
        // The command works on the selection, so the row is picked first and alone.
        browserTest::pickRows(view, {row});
        view.onCommand(command, ui::CommandSource::Menu);
        ui::test::pump();
    }
    static bool isStoredLocked(int id)
    {
        // Reads the description from the store into a new object, owned and freed here, so the
        // answer does not depend on what the browser shows.
        DBObjectMgmt* target = nullptr;
        EXPECT_TRUE(DDFilters().getById(id, &target, true));
        std::unique_ptr<DeviceDescription> stored(dynamic_cast<DeviceDescription*>(target));
        return stored != nullptr && stored->isLocked();
    }

private:
    ui::MessageBoxSink m_previousBoxes;
};

TEST_P(SharedDatabaseTest, WhatTheProgramHasOpenForEditingIsHeldUntilItsWindowClosesOrTheProgramEnds)
{
    const int id = storeDescription("Stored One");
    OtherProgram other = otherProgram();
    openFromBrowser("Stored One");
    ASSERT_EQ(documentCount(), 1u) << ::testing::PrintToString(boxes);

    EXPECT_FALSE(other.open(id));
    EXPECT_EQ(other.errorCode(), static_cast<int>(DBError::kDeviceDescriptionLockedByOther));
    EXPECT_NE(other.errorText().find(held()), std::string::npos) << other.errorText();
    EXPECT_EQ(shownStateImage(browser(), "Stored One"), 4) << "shown checked out";
    // Neither removed nor locked from the browser meanwhile, and told where
    // it is open.
    const std::string here = "Device description 'Stored One' is open in a window of this program, by " +
                             SqlStore::getHolderUser().str() + " on " + SqlStore::getHolderMachine().str();
    for (int command : {CDBView::kLock, CDBView::kDelete}) {
        // Emptied for each command, so that the text found below belongs to this one and not to
        // the one before.
        boxes.clear();
        runOn(browser(), "Stored One", command);
        // Searched for and not counted, since a delete also puts its question. The text differs
        // from held(): here the holder is the program itself, and it points to its own window.
        EXPECT_TRUE(contains(boxes, here)) << command << ::testing::PrintToString(boxes);
    }
    EXPECT_NE(browserTest::rowNamed(browser().getGrid(), "Stored One"), -1);
    EXPECT_FALSE(isStoredLocked(id));

    // The browser covers the document's window: the user brings it to the
    // front from the Window popup (the browser is its first entry), then
    // closes it.
    ASSERT_NE(documentWindow(), nullptr);
    // The entries follow on from kFirstWindowEntry: offset 0 is the browser, offset 1 the
    // document, whose text therefore starts with "&2 ".
    const int documentEntry = CMainFrame::kFirstWindowEntry + 1;
    EXPECT_EQ(shown(documentEntry).text, "&2 " + documentWindow()->getText());
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), documentEntry));
    ui::test::closeWindow(*documentWindow());
    // Waited for, because the next lines expect the check-out to be gone, and it is given back
    // with the document.
    ASSERT_TRUE(ui::test::waitUntil([this] { return documentCount() == 0; })) << ::testing::PrintToString(boxes);
    EXPECT_EQ(shownStateImage(browser(), "Stored One"), 0);
    ASSERT_TRUE(other.open(id)) << other.errorText();
    // Given back at once, or the program's own opening of the same description below would be
    // refused.
    other.close();

    // Opened again, and the program closed with it open.
    openFromBrowser("Stored One");
    ASSERT_EQ(documentCount(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_FALSE(other.open(id));
    // The main window is closed while the document is still open, so the check-out has to end with
    // the program. From here on only the other side is asked.
    ui::test::closeWindow(frame());
    ui::test::pump();
    EXPECT_TRUE(other.open(id)) << other.errorText();
    other.close();
}

TEST_P(SharedDatabaseTest, WhatAnotherProgramHasOpenForEditingIsRefusedHereWithItsHoldersName)
{
    const int id = storeDescription("Stored One");
    OtherProgram other = otherProgram();
    ASSERT_TRUE(other.open(id)) << other.errorText();

    openFromBrowser("Stored One");
    EXPECT_EQ(documentCount(), 0u);
    EXPECT_TRUE(contains(boxes, "Device description 'Stored One' is " + held())) << ::testing::PrintToString(boxes);
    // contains() would also pass if the refusal came twice; the count pins it to a single box.
    EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(), [&](const std::string& b) { return b.find(held()) != std::string::npos; }), 1)
        << "told once: " << ::testing::PrintToString(boxes);
    boxes.clear();

    CDBView& view = browser();
    EXPECT_EQ(shownStateImage(view, "Stored One"), 4);
    browserTest::pickRows(view, {"Stored One"});
    // The sink answers the question with Yes, so the delete goes on and is refused only then:
    // boxes[0] is the question, boxes[1] the refusal with the holder.
    view.onCommand(CDBView::kDelete, ui::CommandSource::Menu);
    ui::test::pump();
    ASSERT_EQ(boxes.size(), 2u) << "the question and the refusal";
    EXPECT_NE(boxes[1].find(held()), std::string::npos) << ::testing::PrintToString(boxes);
    EXPECT_NE(browserTest::rowNamed(view.getGrid(), "Stored One"), -1);
    boxes.clear();
    // So is a lock: the other program would save over it.
    for (int command : {CDBView::kLock, CDBView::kGcLock}) {
        runOn(view, "Stored One", command);
        // A lock asks nothing first, so the refusal is the only box.
        ASSERT_EQ(boxes.size(), 1u) << command << ::testing::PrintToString(boxes);
        EXPECT_NE(boxes[0].find("Device description 'Stored One' is " + held()), std::string::npos) << boxes[0];
        boxes.clear();
    }
    EXPECT_FALSE(isStoredLocked(id));

    other.close();
    // The same double-click as before now opens the document, which shows that the other side's
    // check-out alone was in the way.
    openFromBrowser("Stored One");
    EXPECT_EQ(documentCount(), 1u) << ::testing::PrintToString(boxes);
}

TEST_P(SharedDatabaseTest, TheOtherLockLevelsAreKeptAndLockingAnArticleLocksItsMaskAtLevelFour)
{
    std::unique_ptr<DeviceDescription> article(catalogueDescription());
    article->setName("Article One");
    article->setArticle(true);
    article->setTemplate(true);
    article->setViewMaskName("Article One M", DeviceDescription::kArticleMaskLayer);
    ASSERT_TRUE(article->store(false)) << article->getErrorText().GetString();
    std::map<std::string, int> maskIds;
    // Three masks for three outcomes: the one the article names as its mask, one that carries the
    // article's name with "_I", and one that has nothing to do with it. Locking the article is to
    // bring them to levels 4, 1 and 0.
    for (const char* name : {"Article One M", "Article One_I", "Other M"}) {
        ViewMask mask;
        mask.setName(name);
        mask.setViewModelName("Param21");
        ASSERT_TRUE(mask.store(false)) << name;
        // Kept by name because the other program opens a mask by its id.
        maskIds[name] = mask.getPersistenceId();
    }
    CDBView& view = browser();
    ui::Grid& grid = view.getGrid();
    const auto pickFromMenu = [&](const char* row, int command) {
        browserTest::pickRows(view, {row});
        // Must exist before the click, as it answers the popup menu the click brings up. It also
        // keeps that menu, so the command can be checked as present and not grayed.
        ui::test::PopupMenuScript script({command});
        ui::test::click(grid, grid.getCellRect(browserTest::rowNamed(grid, row), 2).center(), 2);
        ui::test::pump();
        ASSERT_EQ(script.menus().size(), 1u);
        const ui::MenuItem* item = script.menus()[0].find(command);
        ASSERT_NE(item, nullptr) << command;
        EXPECT_FALSE(item->grayed) << command;
    };
    pickFromMenu("Article One", CDBView::kLock);

    view.onCommand(CDBView::kShowViewMasks, ui::CommandSource::Menu);
    ui::test::pump();
    // The grid now lists masks, so the column is looked up by its title in row 0 instead of by a
    // fixed number; -1 stands for not found.
    int lockColumn = -1;
    for (int c = 0; c < grid.model().colCount(); ++c)
        if (grid.model().text(0, c) == "Lock Level")
            lockColumn = c;
    ASSERT_NE(lockColumn, -1);
    const auto shownLevel = [&](const char* name) { return grid.model().text(browserTest::rowNamed(grid, name), lockColumn); };
    EXPECT_EQ(shownLevel("Article One M"), "4");
    EXPECT_EQ(shownLevel("Article One_I"), "1");
    EXPECT_EQ(shownLevel("Other M"), "0");
    // Each level is set from 0 and taken back to 0, so no round rests on the one before: the mask
    // goes 3, 0, 4, 0, 6, 0.
    for (const auto& [command, level] : {std::pair{CDBView::kGcLock, "3"}, std::pair{CDBView::kHqLock, "4"},
                                         std::pair{CDBView::kDeveloperLock, "6"}}) {
        pickFromMenu("Other M", command);
        EXPECT_EQ(shownLevel("Other M"), level) << command;
        pickFromMenu("Other M", CDBView::kUnlock);
        EXPECT_EQ(shownLevel("Other M"), "0");
    }
    // None of the locks and unlocks so far raised a box, so the single box counted further down
    // can only come from the held mask.
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);

    // The article's mask open for editing in another program: the article is
    // unlocked, its mask stays as it is, and the user is told who has it.
    OtherProgram other = otherProgram();
    ASSERT_TRUE(other.openMask(maskIds["Article One M"])) << other.errorText();
    view.onCommand(CDBView::kShowDeviceDescriptions, ui::CommandSource::Menu);
    ui::test::pump();
    // Unlocking the article goes on to its masks one by one: "Article One_I" falls from 1 to 0,
    // while the held "Article One M" is refused and stays at 4. One refusal does not undo the
    // rest.
    pickFromMenu("Article One", CDBView::kUnlock);
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_NE(boxes[0].find("View mask 'Article One M' is " + held()), std::string::npos) << boxes[0];
    EXPECT_FALSE(isStoredLocked(article->getPersistenceId()));
    view.onCommand(CDBView::kShowViewMasks, ui::CommandSource::Menu);
    ui::test::pump();
    EXPECT_EQ(shownLevel("Article One M"), "4");
    EXPECT_EQ(shownLevel("Article One_I"), "0");
    other.close();
}

TEST_P(SharedDatabaseTest, AfterASaveUnderANewNameTheDocumentHoldsTheNewDescriptionAsItHeldTheOneItOpened)
{
    const int id = storeDescription("Stored One");
    openFromBrowser("Stored One");
    ASSERT_EQ(documentCount(), 1u) << ::testing::PrintToString(boxes);
    auto* doc = dynamic_cast<ServiceDeviceDoc*>(m_app->getDocTemplate()->getDocuments().front());
    ASSERT_NE(doc, nullptr);
    // Set up before the visitor is applied: the dialog is modal, so applyVisitor() does not return
    // until the script has answered it.
    ui::test::ModalScript name([](ui::Dialog& d) { browserTest::saveAsNamed(d, "Saved Two"); });
    SaveAsVisitor saveAs;
    ASSERT_EQ(doc->applyVisitor(&saveAs), 0) << ::testing::PrintToString(boxes);
    // The id is taken out now because it is needed after the document's window is closed, when doc
    // may no longer be used.
    const int copy = doc->getDeviceDescription()->getPersistenceId();
    ASSERT_GT(copy, 0);
    EXPECT_NE(copy, id);
    EXPECT_EQ(doc->getDeviceDescription()->getCheckOutState(), 2);

    OtherProgram other = otherProgram();
    EXPECT_FALSE(other.open(copy));
    EXPECT_NE(other.errorText().find("Device description 'Saved Two' is " + held()), std::string::npos)
        << other.errorText();
    // The save moves the check-out: the new description is refused to the other side while the old
    // one, still in the store under its own id, opens there.
    ASSERT_TRUE(other.open(id)) << "the one it opened is given back: " << other.errorText();
    other.close();
    EXPECT_EQ(shownStateImage(browser(), "Saved Two"), 4);

    // Closed (brought to the front from the Window popup first), it gives
    // the new one back.
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), CMainFrame::kFirstWindowEntry + 1));
    ui::test::closeWindow(*documentWindow());
    ASSERT_TRUE(ui::test::waitUntil([this] { return documentCount() == 0; })) << ::testing::PrintToString(boxes);
    ASSERT_TRUE(other.open(copy)) << other.errorText();
    other.close();
}

INSTANTIATE_TEST_SUITE_P(BackEnds, SharedDatabaseTest, testing::Values(BackEnd::Local, BackEnd::Server), backEndName);

// What only the server does: it ends a holder's check-out with its
// connection.
using SharedServerProgramTest = SharedDatabaseTest;

// The other side can take the description although the program's document was never closed,
// because the server drops the check-out together with the connection that held it.
TEST_P(SharedServerProgramTest, ACheckOutLostWithItsConnectionIsToldAtTheBrowsersNextRefreshWithWhoHasItNow)
{
    const int id = storeDescription("Stored One");
    openFromBrowser("Stored One");
    ASSERT_EQ(documentCount(), 1u) << ::testing::PrintToString(boxes);
    ASSERT_TRUE(TestServer::instance().endHoldersConnection(id));
    OtherProgram other = otherProgram();
    ASSERT_TRUE(other.open(id)) << other.errorText();

    // Emptied so that the box counted below is the one raised by the refresh inside
    // shownStateImage().
    boxes.clear();
    // Still 4, but for another reason than before: the row is now checked out by the other
    // program.
    EXPECT_EQ(shownStateImage(browser(), "Stored One"), 4);
    // One box carries both messages, the lost connection and the new holder, so both texts are
    // looked for in boxes[0].
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_NE(boxes[0].find("The connection to the database server was lost"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("Device description 'Stored One' is " + held()), std::string::npos) << boxes[0];
    other.close();
}

// The alias names the same fixture class, but the suite name is its own, so these tests get their
// own list of back ends. Under SharedDatabaseTest they would run on the local file too, which has
// no connection to end.
INSTANTIATE_TEST_SUITE_P(BackEnds, SharedServerProgramTest, testing::Values(BackEnd::Server), backEndName);

} // namespace
} // namespace devicedocsTest
