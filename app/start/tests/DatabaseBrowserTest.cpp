// The database browser in the program: its Tools command, one window, and
// the stored descriptions in it; Save is greyed while it is active.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/dbbrowser/DBBrowserFrame.h"
#include "app/dbbrowser/DBView.h"
#include "app/dbbrowser/tests/BrowserWindowSupport.h"
#include "app/documents/DataBaseSaveVisitors.h"
#include "base/AdvObserver.h"
#include "dbinterfacecat/DBConnectionMgmt.h"
#include "app/start/tests/ProgramTestSupport.h"
#include "dbinterfacecat/DDFilters.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/tests/DDTestSupport.h"

namespace devicedocsTest {
namespace {

class DatabaseBrowserTest : public RunningProgramTest {
protected:
    void SetUp() override
    {
        RunningProgramTest::SetUp();
        for (const char* name : {"Param21.tvm", "Param21_BPara.tvm"})
            copyGolden(name, data);
        copyGolden("ServiceViewMask.ttm", masks);
        start();
    }
    // Tools → Database Browser..., and a double-click on the one stored
    // description it lists.
    void openFirstRow()
    {
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kBrowser));
        ui::test::pump();
        ASSERT_NE(DBBrowserFrame::find(), nullptr);
        CDBGridCtrl& grid = DBBrowserFrame::find()->getView().getGrid();
        ASSERT_EQ(grid.model().rowCount(), 2);
        ui::test::doubleClick(grid, grid.getCellRect(1, 2).center());
        ui::test::pump();
    }
    // "Stored One" in the database, opened from the browser, which stays
    // open: the document's save then reaches an open browser.
    void openStoredBesideTheBrowser(ServiceDeviceDoc*& doc)
    {
        std::unique_ptr<DeviceDescription> stored(catalogueDescription());
        stored->setName("Stored One");
        ASSERT_TRUE(stored->store(false)) << stored->getErrorText().GetString();
        ASSERT_NO_FATAL_FAILURE(openFirstRow());
        doc = document();
        ASSERT_NE(doc, nullptr) << ::testing::PrintToString(boxes);
        ASSERT_NE(DBBrowserFrame::find(), nullptr) << "the browser stays open";
    }
};

TEST_F(DatabaseBrowserTest, ToolsOpensOneBrowserOverTheStoredDescriptions)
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
    const size_t windows = frame().getChildren().size();
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kBrowser));
    ui::test::pump();
    EXPECT_EQ(DBBrowserFrame::find(), browser);
    EXPECT_EQ(frame().getChildren().size(), windows);
    EXPECT_EQ(frame().getActiveChild(), browser);

    CDBGridCtrl& grid = browser->getView().getGrid();
    ASSERT_EQ(grid.model().rowCount(), 2);
    EXPECT_EQ(grid.model().text(1, 2), "Stored One");
    ui::test::click(grid, grid.getCellRect(1, 2).center());
    ui::test::pump();
    EXPECT_FALSE(shown(57603).enabled) << "no Save while the browser is active";
}

// While the browser is the active window, the View entries of the
// document windows' menu switch its list, and the one shown is checked.
TEST_F(DatabaseBrowserTest, TheViewMenuSwitchesTheBrowsersList)
{
    constexpr int kView = 1;
    constexpr int kViewMasks = 49008;
    constexpr int kDescriptions = 49009;
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kBrowser));
    ui::test::pump();
    DBBrowserFrame* browser = DBBrowserFrame::find();
    ASSERT_NE(browser, nullptr);
    const auto checked = [this](int id) {
        for (const ui::test::ShownMenuItem& item : ui::test::shownMenu(frame(), kView))
            if (item.id == id)
                return item.checked;
        return false;
    };
    EXPECT_TRUE(checked(kDescriptions));
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kViewMasks, kView));
    EXPECT_EQ(browser->getView().getListKind(), 1);
    EXPECT_TRUE(checked(kViewMasks));
    EXPECT_FALSE(checked(kDescriptions));
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kDescriptions, kView));
    EXPECT_EQ(browser->getView().getListKind(), 0);
    EXPECT_TRUE(checked(kDescriptions));
}

// Double-click on a stored description opens it in a new document, whose
// window comes up maximised as one from File → Open does; without the
// service mask it opens nothing and says why.
TEST_F(DatabaseBrowserTest, AStoredDescriptionOpensFromTheBrowser)
{
    std::unique_ptr<DeviceDescription> stored(catalogueDescription());
    stored->setName("Stored One");
    ASSERT_TRUE(stored->store(false)) << stored->getErrorText().GetString();
    ASSERT_NO_FATAL_FAILURE(openFirstRow());
    ASSERT_EQ(m_app->getDocTemplate()->getDocuments().size(), 1u) << ::testing::PrintToString(boxes);
    ASSERT_NE(document(), nullptr);
    EXPECT_TRUE(child()->isMaximized());
    ASSERT_NE(document()->getDeviceDescription(), nullptr);
    EXPECT_EQ(CString(document()->getDeviceDescription()->getName()), CString("Stored One"));
    EXPECT_NE(document()->getRootViewModel(), nullptr);
    // Opened again, the open one comes to the front as it was.
    ServiceDeviceDoc* open = document();
    ASSERT_NO_FATAL_FAILURE(openFirstRow());
    ASSERT_EQ(m_app->getDocTemplate()->getDocuments().size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(document(), open);
    EXPECT_TRUE(child()->isMaximized());

    m_app->closeAllDocuments();
    ui::test::pump();
    std::filesystem::remove(masks + "ServiceViewMask.ttm");
    boxes.clear();
    frame().setPaneText(0, "Ready");
    ASSERT_NO_FATAL_FAILURE(openFirstRow());
    EXPECT_EQ(frame().getPaneText(0), "Ready");
    EXPECT_EQ(m_app->getDocTemplate()->getDocuments().size(), 0u) << "no document is left for a refused open";
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find("Loading ViewMask failed."), std::string::npos) << boxes.back();
}

// The status bar's kind pane says what the window in front is: the
// browser when it comes to the front, the document's tree kind when the
// document does again.
TEST_F(DatabaseBrowserTest, TheStatusBarNamesTheBrowserWhileItIsInFront)
{
    constexpr int kWindow = 4;
    // The program's own status bar.
    struct ProgramPanes {
        ProgramPanes() : previous(ServiceDocEnvironment::install(nullptr)) {}
        ~ProgramPanes() { ServiceDocEnvironment::install(previous); }
        ServiceDocEnvironment* previous;
    } panes;
    ServiceDeviceDoc* doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(openStoredBesideTheBrowser(doc));
    ASSERT_NE(child(), nullptr);
    const std::string caption = child()->getText();
    const std::string treeKind = frame().getPaneText(CMainFrame::kPaneTreeMode);
    EXPECT_NE(treeKind, "Database Browser");
    const auto bringToFront = [this](const std::string& caption) {
        for (const ui::test::ShownMenuItem& item : ui::test::shownMenu(frame(), kWindow))
            if (item.id >= CMainFrame::kFirstWindowEntry && item.text.find(caption) != std::string::npos)
                return ui::test::pickMenuItem(frame(), item.id, kWindow);
        return false;
    };
    ASSERT_TRUE(bringToFront(DBBrowserFrame::find()->getText()));
    ASSERT_EQ(frame().getActiveChild(), DBBrowserFrame::find());
    EXPECT_EQ(frame().getPaneText(CMainFrame::kPaneTreeMode), "Database Browser");
    ASSERT_TRUE(bringToFront(caption));
    EXPECT_EQ(document(), doc);
    EXPECT_EQ(frame().getPaneText(CMainFrame::kPaneTreeMode), treeKind);
    // The document closed, the browser is in front; closed too, nothing is.
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57602));
    ui::test::pump();
    ASSERT_EQ(frame().getActiveChild(), DBBrowserFrame::find());
    EXPECT_EQ(frame().getPaneText(CMainFrame::kPaneTreeMode), "Database Browser");
    ui::test::closeWindow(*DBBrowserFrame::find());
    ui::test::pump();
    ASSERT_EQ(frame().getActiveChild(), nullptr);
    EXPECT_EQ(frame().getPaneText(CMainFrame::kPaneTreeMode), "Empty Tree");
}

TEST_F(DatabaseBrowserTest, AnOpenRequestShowsTheDescriptionInANewDocument)
{
    copyGolden("Catalogue.dds", work);
    DDObjectInfo request(false, (work + "Catalogue.dds").c_str(), 1, true, false);
    request.setInitAfterLoad(false);
    request.setState(2);
    ASSERT_TRUE(m_app->openDescriptionRequest(request));
    ASSERT_NE(document(), nullptr);
    EXPECT_TRUE(child()->isMaximized()) << "no other window is open";
    ASSERT_NE(document()->getDeviceDescription(), nullptr);
    EXPECT_EQ(m_app->getDocTemplate()->getDocuments().size(), 1u);
    DDObjectInfo missing(false, (work + "Missing.dds").c_str(), 1, true, false);
    EXPECT_FALSE(m_app->openDescriptionRequest(missing));
    EXPECT_EQ(m_app->getDocTemplate()->getDocuments().size(), 1u) << "no document is left for a refused request";
}

// A stored description goes from the browser into an exchange file, its
// tree model read under the name the program reads it by; in a store that
// lost it, the file's import brings it back and opens it.
TEST_F(DatabaseBrowserTest, AnExportedDescriptionImportsBackAndOpens)
{
    // The tree with the check value the program's own writes give it.
    const std::string tree = data + "Param21.tvm";
    const std::string text = readWholeFile(tree);
    const size_t body = text.find("RootViewModel");
    const size_t end = text.find("View_Model_Version_V_1_9_end");
    ASSERT_TRUE(body != std::string::npos && end != std::string::npos);
    writeDataFile(tree, "View_Model_Version_V_1_9", "Param21", text.substr(body, end - body));
    for (const char* name : {"Stored One", "Other"}) {
        std::unique_ptr<DeviceDescription> stored(catalogueDescription());
        stored->setName(name);
        ASSERT_TRUE(stored->store(false)) << stored->getErrorText().GetString();
    }
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kBrowser));
    ui::test::pump();
    ASSERT_NE(DBBrowserFrame::find(), nullptr);
    CDBView& view = DBBrowserFrame::find()->getView();
    const auto pickFromMenu = [&](const char* row, int command) { browserTest::runFromMenu(view, command, {row}); };

    const std::string file = work + "Stored One.ddx";
    answers.push_back(file);
    ASSERT_NO_FATAL_FAILURE(pickFromMenu("Stored One", CDBView::kExport));
    ASSERT_TRUE(std::filesystem::exists(file)) << ::testing::PrintToString(boxes);
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);

    buttons.push_back(ui::IDYES);
    ASSERT_NO_FATAL_FAILURE(pickFromMenu("Stored One", CDBView::kDelete));
    ASSERT_FALSE(DDFilters().existsByName("Stored One"));
    boxes.clear();
    answers.push_back(file);
    ASSERT_NO_FATAL_FAILURE(pickFromMenu("Other", CDBView::kImport));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().rfind("Import complete.", 0), 0u) << ::testing::PrintToString(boxes);
    EXPECT_TRUE(DDFilters().existsByName("Stored One"));
    ASSERT_NE(document(), nullptr) << ::testing::PrintToString(boxes);
    EXPECT_EQ(CString(document()->getDeviceDescription()->getName()), CString("Stored One"));
}

// A new user's empty store: the browser says in its list's place how rows
// come in; the list's menu stores a document of the maker's meter, which
// then shows as the list's row, and the note is gone.
TEST_F(DatabaseBrowserTest, AnEmptyStoreSaysHowRowsComeInAndTheListsMenuStoresAMakersDocument)
{
    // The maker's meter's document, with its software's production converter.
    copyGolden("Catalogue_B13.prd", work);
    std::filesystem::copy_file(std::string(QUORLA_DOCUMENTS_TESTDATA) + "/Param21_B13_OP.lpc",
                               data + "Param21_B13_OP.lpc");
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kBrowser));
    ui::test::pump();
    ASSERT_NE(DBBrowserFrame::find(), nullptr);
    CDBView& view = DBBrowserFrame::find()->getView();
    CDBGridCtrl& grid = view.getGrid();
    ASSERT_EQ(grid.model().rowCount(), 1);
    EXPECT_TRUE(view.getEmptyNote().isVisible());
    const std::string note = ui::test::shownText(view.getEmptyNote());
    for (const char* road : {"right click", "Import Production Files...", "Import Migration Files...", "Import..."})
        EXPECT_NE(note.find(road), std::string::npos) << road << " in " << note;
    EXPECT_GT(grid.getRect().top, view.getEmptyNote().getRect().top) << "the list below the note";

    // A right click on the empty list; the base meter's file, no unit's.
    answers = {work + "Catalogue_B13.prd", ""};
    ui::test::ModalScript name([](ui::Dialog& d) { browserTest::saveAsNamed(d, "Meter B13"); });
    ui::test::PopupMenuScript menu({CDBView::kImportPrd});
    const ui::Rect caption = grid.getCellRect(0, 2);
    ui::test::click(grid, {caption.center().x, caption.bottom + 30}, 2);
    ui::test::pump();
    ASSERT_EQ(menu.menus().size(), 1u);
    for (int id : {CDBView::kImportPrd, CDBView::kMigrationImport, CDBView::kImport}) {
        const ui::MenuItem* entry = menu.menus()[0].find(id);
        ASSERT_NE(entry, nullptr) << id;
        EXPECT_FALSE(entry->grayed) << id;
    }
    EXPECT_TRUE(menu.menus()[0].find(CDBView::kMigrationExport)->grayed) << "no row to export";
    EXPECT_EQ(name.runs(), 1) << ::testing::PrintToString(boxes);
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    EXPECT_EQ(browserTest::columnTexts(grid, 2), std::vector<std::string>{"Meter B13"});
    EXPECT_FALSE(view.getEmptyNote().isVisible());
}

// The data-set notifications an open browser receives: their hint ids (0
// for none).
class ConnectionListener : public AdvObserver {
public:
    void updateWithHint(AdvSubject*, const Hint* hint) override { hints.push_back(hint ? hint->getId() : 0); }
    std::vector<int> hints;
};

// A save under a new name stores several data sets; the open browser lists
// them anew once, when the save is over, and shows the new description.
TEST_F(DatabaseBrowserTest, ASaveUnderANewNameRequeriesAnOpenBrowserOnceAtTheEnd)
{
    ServiceDeviceDoc* doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(openStoredBesideTheBrowser(doc));
    CDBGridCtrl& grid = DBBrowserFrame::find()->getView().getGrid();

    ConnectionListener listener;
    bool added = false;
    DBConnectionMgmt::getInstance()->attach(&listener, added);
    ui::test::ModalScript name([](ui::Dialog& d) { browserTest::saveAsNamed(d, "Saved Two"); });
    SaveAsVisitor saveAs;
    EXPECT_EQ(doc->applyVisitor(&saveAs), 0) << ::testing::PrintToString(boxes);
    EXPECT_EQ(name.runs(), 1);
    ui::test::pump();
    DBConnectionMgmt::getInstance()->detach(&listener);

    EXPECT_EQ(listener.hints, std::vector<int>{0}) << "one notification, after the visit";
    std::vector<std::string> names;
    for (int row = 1; row < grid.model().rowCount(); ++row)
        names.push_back(grid.model().text(row, 2));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Saved Two", "Stored One"}));
}

// A plain Save of a stored description: the open browser lists anew and
// shows what was stored.
TEST_F(DatabaseBrowserTest, APlainSaveRequeriesAnOpenBrowser)
{
    ServiceDeviceDoc* doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(openStoredBesideTheBrowser(doc));
    CDBGridCtrl& grid = DBBrowserFrame::find()->getView().getGrid();
    const auto rowTexts = [&grid] {
        std::vector<std::string> texts;
        for (int col = 0; col < grid.model().colCount(); ++col)
            texts.push_back(grid.model().text(1, col));
        return texts;
    };
    const std::vector<std::string> before = rowTexts();

    ConnectionListener listener;
    bool added = false;
    DBConnectionMgmt::getInstance()->attach(&listener, added);
    doc->getDeviceDescription()->setFirmwareVersion("Z98");
    SaveVisitor save;
    EXPECT_EQ(doc->applyVisitor(&save), 0) << ::testing::PrintToString(boxes);
    ui::test::pump();
    DBConnectionMgmt::getInstance()->detach(&listener);

    EXPECT_NE(std::find(listener.hints.begin(), listener.hints.end(), 0), listener.hints.end())
        << ::testing::PrintToString(listener.hints);
    const std::vector<std::string> after = rowTexts();
    EXPECT_NE(std::find(after.begin(), after.end(), "Z98"), after.end()) << ::testing::PrintToString(after);
    EXPECT_EQ(std::find(before.begin(), before.end(), "Z98"), before.end());
}

} // namespace
} // namespace devicedocsTest
