// The database browser as a user meets it: the lists over a local database
// file, the column settings, sorting, the commands on the selected data
// sets and their enable rules, and the column order dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/dbbrowser/BrowserChangeOrderDlg.h"
#include "app/dbbrowser/BrowserColumns.h"
#include "app/dbbrowser/DBBrowserFrame.h"
#include "app/dbbrowser/DBTable.h"
#include "app/dbbrowser/DirDialog.h"
#include "app/dbbrowser/DisplayAText.h"
#include "app/dbbrowser/tests/BrowserWindowSupport.h"
#include "base/CAppRegistry.h"
#include "dbinterfacecat/DDFilters.h"
#include "dbstorecat/DataSetOpening.h"
#include "dbstorecat/SqlitePersistenceFactory.h"
#include "dbstorecat/StoreDatabaseInterface.h"
#include "dbstorecat/tests/StoreTestSupport.h"
#include "meterinterfacecat/morivacat/ObjectInfo.h"
#include "ui/Frame.h"
#include "ui/Styles.h"
#include "ui/testing/UiTest.h"
#include "viewmodelcat/framework/ViewMask.h"
#include "views/dialogs/DialogBase.h"

namespace {

// Gives each test a local store with four descriptions, a main window to open the browser in, and
// a sink that collects message boxes instead of showing them.
class BrowserTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // Stored in this order, modified in another: Charlie is newest.
        const std::pair<const char*, int> sets[] = {{"Alpha", 300}, {"Bravo", 100}, {"Charlie", 400}, {"Delta", 200}};
        // The time is set by SQL after the store, so the newest-first order is known exactly:
        // Charlie (1700000400), Alpha (1700000300), Delta (1700000200), Bravo (1700000100).
        for (const auto& [name, time] : sets) {
            auto d = makeFixture(name);
            ASSERT_TRUE(d->store(false)) << d->getErrorText().GetString();
            CString sql;
            sql.Format("UPDATE DeviceDescriptions SET ModificationTime=%d WHERE DeviceDescName='%s'", 1700000000 + time,
                       name);
            execute(sql);
        }
        ASSERT_TRUE(m_main.create("Main", ui::Rect::fromSize(0, 0, 1000, 700)));
        m_main.show();
        // The sink reads answer at the moment a box comes up, so a test can change the reply at
        // any point before the command that asks.
        m_previousBoxes = ui::setMessageBoxSink([this](const ui::MessageBoxRequest& request) {
            boxes.push_back(request.text);
            return answer;
        });
    }
    void TearDown() override
    {
        // The browser frames go before the main window they were opened in. The opener is cleared
        // because a test's opener may refer to locals of that test, which are gone by now.
        DBBrowserFrame::closeAll();
        ui::setMessageBoxSink(m_previousBoxes);
        m_main.destroyWindow();
        DataSetOpening::setOpener({});
        StoreTest::TearDown();
    }
    // Opens the browser and lets pending events run, so that a test looks at a finished list.
    // EXPECT is used because ASSERT can only stand in a function that returns nothing.
    DBBrowserFrame& open()
    {
        DBBrowserFrame* frame = DBBrowserFrame::open(&m_main);
        EXPECT_NE(frame, nullptr);
        ui::test::pump();
        return *frame;
    }
    static std::vector<std::string> column(const ui::Grid& grid, int col) { return browserTest::columnTexts(grid, col); }
    // Finds a description by its name, which is column 2 in the default column order. Row 0 holds
    // the captions, so the search starts at 1; -1 means the name is not listed.
    static int rowOf(const ui::Grid& grid, const std::string& name)
    {
        for (int r = 1; r < grid.model().rowCount(); ++r)
            if (grid.model().text(r, 2) == name)
                return r;
        return -1;
    }
    static void clickRow(ui::Grid& grid, int row, unsigned modifiers = 0)
    {
        ui::test::click(grid, grid.getCellRect(row, 2).center(), 1, modifiers);
        ui::test::pump();
    }
    // Reads the level over a connection of its own, so the result is what was really written to
    // the file and not what the grid or the application remembers. Gives -1 when no description
    // has the name.
    int lockLevel(const char* name)
    {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(store_path().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT LockLevel FROM DeviceDescriptions WHERE DeviceDescName=?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, name, -1, SQLITE_TRANSIENT);
        const int level = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        // The statement has to go first: sqlite3_close refuses a connection that still has one.
        sqlite3_finalize(st);
        sqlite3_close(db);
        return level;
    }
    static bool stored(const char* name) { return DDFilters().existsByName(name); }
    // Asks the view for the command's state as a menu would. A command the view does not know
    // fails the test here, so a plain false always comes from an answered question or is reported.
    bool enabled(CDBView& view, int id)
    {
        ui::CommandState state;
        EXPECT_TRUE(view.updateCommand(id, state)) << id;
        return state.enabled;
    }

    ui::MdiFrame m_main;
    // Questions are confirmed unless a test says otherwise.
    int answer = ui::IDYES;

private:
    ui::MessageBoxSink m_previousBoxes;
};

TEST_F(BrowserTest, WithoutSettingsTheDefaultColumnsAreWrittenAndTheNewestComesFirst)
{
    DBBrowserFrame& frame = open();
    // Each entry is the field a grid column shows, -1 being the row header. Field 1, the name, is
    // the third entry, which is why the tests read names from column 2.
    EXPECT_EQ(CAppRegistry().readString("ZuraViv", "ColumnOrder", ""), "-1|0|1|21|22|23|24|25|26|27|28|7|8|2|29");
    EXPECT_EQ(CAppRegistry().readString("ZuraViv", "ColumnVisible", ""), "1|1|1|1|1|1|1|1|1|1|1|1|1|1|1");
    const ui::Grid& grid = frame.getView().getGrid();
    const std::vector<std::string> captions = {"State", "ID", "Device Description", "Base Meter/Module Type",
                                               "Firmware", "CU Type", "CU Firmware", "Country", "Secondary Voltage",
                                               "Secondary Current", "Owner Mark Label", "Modification Date",
                                               "Modified by", "Type", "Device Series"};
    for (int c = 0; c < 15; ++c)
        EXPECT_EQ(grid.model().text(0, c), captions[static_cast<size_t>(c)]) << c;
    // Newest first by the times set in SetUp, neither the stored order nor the alphabetical one.
    EXPECT_EQ(column(grid, 2), (std::vector<std::string>{"Charlie", "Alpha", "Delta", "Bravo"}));
    EXPECT_EQ(column(grid, 13)[0], "Data");
    EXPECT_EQ(frame.getView().getGrid().model().cell(1, 0).image, CDBGridCtrl::kFirstStateImage);
}

TEST_F(BrowserTest, AHeaderClickSortsAndASecondTurnsTheOrder)
{
    DBBrowserFrame& frame = open();
    ui::Grid& grid = frame.getView().getGrid();
    // Row 0 is the caption row. The list was sorted by date until now, so the first click on the
    // name starts ascending and only the second one turns it.
    ui::test::click(grid, grid.getCellRect(0, 2).center());
    ui::test::pump();
    EXPECT_EQ(column(grid, 2), (std::vector<std::string>{"Alpha", "Bravo", "Charlie", "Delta"}));
    ui::test::click(grid, grid.getCellRect(0, 2).center());
    ui::test::pump();
    EXPECT_EQ(column(grid, 2), (std::vector<std::string>{"Delta", "Charlie", "Bravo", "Alpha"}));
}

TEST_F(BrowserTest, StoredOrdersOfTooFewEntriesGiveWayToTheDefault)
{
    // The first order has 14 entries, one fewer than the 15 default columns, and is replaced by
    // the default in the registry too. The second has 16 and is kept unchanged, with field 1 now
    // in column 1.
    struct Case {
        const char* order;
        const char* visible;
        const char* column1;
        const char* storedAfter;
    } cases[] = {
        {"-1|1|0|21|22|23|24|25|26|27|28|7|8|2", "1|1|1|1|1|1|1|1|1|1|1|1|1|1|1", "ID",
         "-1|0|1|21|22|23|24|25|26|27|28|7|8|2|29"},
        {"-1|1|0|21|22|23|24|25|26|27|28|7|8|2|29|3", "1|1|0|1|1|1|1|1|1|1|1|1|1|1|1", "Device Description",
         "-1|1|0|21|22|23|24|25|26|27|28|7|8|2|29|3"},
    };
    for (const Case& c : cases) {
        CAppRegistry().writeString("ZuraViv", "ColumnOrder", c.order);
        CAppRegistry().writeString("ZuraViv", "ColumnVisible", c.visible);
        DBBrowserFrame& frame = open();
        const ui::Grid& grid = frame.getView().getGrid();
        EXPECT_EQ(grid.model().text(0, 1), c.column1) << c.order;
        EXPECT_EQ(CAppRegistry().readString("ZuraViv", "ColumnOrder", ""), c.storedAfter);
        // Closed so that the next case opens a browser that reads the settings written for it.
        DBBrowserFrame::closeAll();
    }
}

TEST_F(BrowserTest, DeleteAndLockActOnTheSelectedDataSetAfterAResort)
{
    DBBrowserFrame& frame = open();
    CDBView& view = frame.getView();
    ui::Grid& grid = view.getGrid();
    // Sorting by name moves Bravo from row 4 of the newest-first list to row 2. A command that
    // still went by the earlier row would hit another description, which the checks on the other
    // three names would show.
    ui::test::click(grid, grid.getCellRect(0, 2).center()); // by name
    ui::test::pump();
    clickRow(grid, rowOf(grid, "Bravo"));
    EXPECT_TRUE(enabled(view, CDBView::kDelete));
    ASSERT_TRUE(frame.onCommand(CDBView::kDelete, ui::CommandSource::Menu));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Do you really want to delete the selected items?");
    EXPECT_FALSE(stored("Bravo"));
    EXPECT_TRUE(stored("Alpha") && stored("Charlie") && stored("Delta"));
    EXPECT_EQ(column(grid, 2), (std::vector<std::string>{"Alpha", "Charlie", "Delta"})) << "the sort stays";

    // The rows have moved up after the deletion, so Delta is looked up again. The lock levels of
    // the others are checked to prove that the command reached only the selected one.
    clickRow(grid, rowOf(grid, "Delta"));
    EXPECT_TRUE(enabled(view, CDBView::kLock));
    EXPECT_FALSE(enabled(view, CDBView::kUnlock));
    frame.onCommand(CDBView::kLock, ui::CommandSource::Menu);
    EXPECT_EQ(lockLevel("Delta"), 1);
    EXPECT_EQ(lockLevel("Alpha"), 0);
    EXPECT_EQ(lockLevel("Charlie"), 0);
    // The row's picture follows the lock at once, without a refresh by the test: the first state
    // image becomes the one after it.
    EXPECT_EQ(grid.model().cell(rowOf(grid, "Delta"), 0).image, CDBGridCtrl::kFirstStateImage + 1);
    EXPECT_TRUE(enabled(view, CDBView::kUnlock)) << "the selection stays on the locked row";
    frame.onCommand(CDBView::kUnlock, ui::CommandSource::Menu);
    EXPECT_EQ(lockLevel("Delta"), 0);
}

TEST_F(BrowserTest, DeleteWithNoChangesNothing)
{
    DBBrowserFrame& frame = open();
    clickRow(frame.getView().getGrid(), 1);
    // The reply changes only after the browser is open, so it applies to the delete question
    // alone.
    answer = ui::IDNO;
    frame.onCommand(CDBView::kDelete, ui::CommandSource::Menu);
    EXPECT_TRUE(stored("Alpha") && stored("Bravo") && stored("Charlie") && stored("Delta"));
}

// Records what the table asks of its list.
class RecordingList : public DDMainList {
public:
    // Logs the id before it answers, so the number of logged ids minus one is the index of the
    // current call. The list answers must be empty, which makes each call succeed with 0, or hold
    // one entry per call.
    int removeById(int id) override
    {
        removed.push_back(id);
        return answers.empty() ? 0 : answers[removed.size() - 1];
    }
    std::vector<int> removed;
    std::vector<int> answers;
};

TEST_F(BrowserTest, SelectedRowsComeAscendingAndAreDeletedFromTheLast)
{
    DBBrowserFrame& frame = open();
    CDBGridCtrl& grid = frame.getView().getGrid();
    // Selected out of order on purpose; the list has to come back ascending whatever order the
    // rows were picked in.
    grid.selectRows({4, 1, 3});
    EXPECT_EQ(grid.getSelectedRowList(), (std::vector<int>{1, 3, 4}));

    RecordingList dd;
    ViewMaskMainList vm;
    DBTable table(dd, vm);
    // The answers follow the calls, not the ids given: the ids are removed from the last, so 9
    // gets 0, 5 gets the refusal 35 and 2 gets 0. The result then carries both flags, because one
    // refusal does not stop the remaining deletions.
    dd.answers = {0, 35, 0};
    EXPECT_EQ(table.deleteIds({2, 5, 9}), DBTable::kDeleted | DBTable::kDeleteRefused);
    EXPECT_EQ(dd.removed, (std::vector<int>{9, 5, 2}));
    EXPECT_EQ(boxes.size(), 1u) << "one message for the refused one";
}

TEST_F(BrowserTest, ADescriptionOpenInADocumentIsNotDeleted)
{
    // The check answers that the description may not be touched. It is removed again before the
    // expectations, since TearDown resets only the opener and the check would otherwise stay in
    // force for later tests.
    DataSetOpening::setOpenCheck([](ObjectInfo&, bool) { return false; });
    DBBrowserFrame& frame = open();
    clickRow(frame.getView().getGrid(), 1);
    frame.onCommand(CDBView::kDelete, ui::CommandSource::Menu);
    DataSetOpening::setOpenCheck({});
    EXPECT_TRUE(stored("Charlie"));
    EXPECT_EQ(boxes.size(), 2u) << "the question and the refusal";
}

TEST_F(BrowserTest, CommandRulesFollowSelectionListAndLockState)
{
    DBBrowserFrame& frame = open();
    CDBView& view = frame.getView();
    CDBGridCtrl& grid = view.getGrid();
    // The flags stand in the order of the expectations below. One selected description allows New
    // and Open for editing; with two these go, while delete, lock and view stay. View masks offer
    // neither New nor the two open commands.
    struct Case {
        int list;
        std::vector<int> rows;
        bool del, lock, unlock, create, openEdit, viewOnly, otherLocks;
    } cases[] = {
        {0, {}, false, false, false, false, false, false, false},
        {0, {1}, true, true, false, true, true, true, true},
        {0, {1, 2}, true, true, false, false, true, true, true},
        {1, {}, false, false, false, false, false, false, false},
        {1, {1}, true, true, false, false, false, false, true},
    };
    // Stored before the loop, so that the list of view masks has a row 1 to select.
    ViewMask mask;
    mask.setName("Mask A");
    mask.setViewModelName("Mini_01");
    ASSERT_TRUE(mask.store(false));
    for (const Case& c : cases) {
        frame.onCommand(c.list == 0 ? CDBView::kShowDeviceDescriptions : CDBView::kShowViewMasks,
                        ui::CommandSource::Menu);
        grid.selectRows(c.rows);
        // The rules are judged by the analysed selection, so the analysis is run directly after
        // the rows are selected by program.
        grid.analyseSelection();
        const std::string at = "list " + std::to_string(c.list) + ", rows " + std::to_string(c.rows.size());
        EXPECT_EQ(enabled(view, CDBView::kDelete), c.del) << at;
        EXPECT_EQ(enabled(view, CDBView::kLock), c.lock) << at;
        EXPECT_EQ(enabled(view, CDBView::kUnlock), c.unlock) << at;
        EXPECT_EQ(enabled(view, CDBView::kNew), c.create) << at;
        EXPECT_EQ(enabled(view, CDBView::kOpenEdit), c.openEdit) << at;
        EXPECT_EQ(enabled(view, CDBView::kView), c.viewOnly) << at;
        for (int otherLock : {CDBView::kGcLock, CDBView::kHqLock, CDBView::kDeveloperLock})
            EXPECT_EQ(enabled(view, otherLock), c.otherLocks) << at << ", " << otherLock;
        // Save stays disabled and Refresh enabled in each of the cases, whatever the list and
        // selection.
        EXPECT_FALSE(enabled(view, CDBView::kSave));
        EXPECT_TRUE(enabled(view, CDBView::kRefresh));
        ui::CommandState shown;
        view.updateCommand(CDBView::kShowViewMasks, shown);
        EXPECT_EQ(shown.checked, c.list == 1);
    }
    // A locked row offers unlock, not lock.
    frame.onCommand(CDBView::kShowDeviceDescriptions, ui::CommandSource::Menu);
    grid.selectRows({1});
    grid.analyseSelection();
    // No analysis is asked for after the lock: the command itself has to bring the enable rules up
    // to date with the row's new state.
    frame.onCommand(CDBView::kLock, ui::CommandSource::Menu);
    EXPECT_FALSE(enabled(view, CDBView::kLock));
    EXPECT_TRUE(enabled(view, CDBView::kUnlock));
    EXPECT_EQ(view.defaultCommand(), CDBView::kOpenEdit);
}

TEST_F(BrowserTest, TheContextMenusListTheirItems)
{
    DBBrowserFrame& frame = open();
    CDBView& view = frame.getView();
    // Flattens a context menu to its command ids. The entries sit in the popup that is the menu's
    // first item; a submenu counts as -1 and the 0 entries stand between the groups.
    auto ids = [](const ui::Menu& menu) {
        std::vector<int> out;
        for (const ui::MenuItem& item : menu.items.front().items)
            out.push_back(item.isPopup() ? -1 : item.id);
        return out;
    };
    EXPECT_EQ(ids(view.contextMenu()),
              (std::vector<int>{49010, 49011, 49012, 0, 49001, 0, 49006, 49007, 49016, 0, 49021, 49024, 49023, 0, 49004,
                                49005, 0, 49013, 49022, 0, 49002, 0, 49026, 0, 49009, 49008}));
    std::vector<int> picked;
    // Picks nothing from the menu that the right click brings up, so the click only selects the
    // row and no command runs.
    ui::test::PopupMenuScript script({0});
    ui::Grid& grid = view.getGrid();
    ui::test::click(grid, grid.getCellRect(1, 2).center(), 2);
    ui::test::pump();
    frame.onCommand(CDBView::kShowViewMasks, ui::CommandSource::Menu);
    const ui::Menu masks = view.contextMenu();
    // Against the list above, a submenu follows 49004, and 49022 is gone together with the 0 after
    // it.
    EXPECT_EQ(ids(masks), (std::vector<int>{49010, 49011, 49012, 0, 49001, 0, 49006, 49007, 49016, 0, 49021, 49024, 49023,
                                            0, 49004, -1, 49005, 0, 49013, 49002, 0, 49026, 0, 49009, 49008}));
    EXPECT_TRUE(masks.find(49008)->checked);
    // 49019 is not among the ids of the top level, so find has to reach into the submenu to give
    // it.
    EXPECT_EQ(masks.find(49019)->text, "HQ Lock");
}

// The list's menu offers its entries by the menu bar's rule, for the row
// the right click selects: what the selection does not allow is gray there
// too.
TEST_F(BrowserTest, TheContextMenuGraysWhatItsRuleDisables)
{
    DBBrowserFrame& frame = open();
    CDBView& view = frame.getView();
    ui::Grid& grid = view.getGrid();
    // Nothing may be selected beforehand; otherwise the test could not tell that the right click
    // selects the row before the menu is built.
    ASSERT_TRUE(view.getGrid().getSelectedRowList().empty());
    ui::test::PopupMenuScript script({0});
    ui::test::click(grid, grid.getCellRect(1, 2).center(), 2);
    ui::test::pump();
    ASSERT_EQ(script.menus().size(), 1u);
    EXPECT_EQ(view.getGrid().getSelectedRowList(), std::vector<int>{1});
    std::vector<std::string> grayed;
    for (const ui::MenuItem& item : script.menus().front().items) {
        if (item.id == 0)
            continue;
        // Compared with the rule as it stands after the click, for the row now selected. The
        // entries without a command id have no rule and are skipped.
        EXPECT_EQ(item.grayed, !enabled(view, item.id)) << item.text;
        if (item.grayed)
            grayed.push_back(item.text);
    }
    // Without at least one gray entry the comparison above would also pass for a menu whose rule
    // disables nothing.
    EXPECT_FALSE(grayed.empty());
    EXPECT_EQ(std::find(grayed.begin(), grayed.end(), "&Delete\tDel"), grayed.end()) << "the row clicked is selected";
}

// The list's menu opens where the right click was, on a row and on the
// empty part of the list below the rows alike.
TEST_F(BrowserTest, TheContextMenuOpensWhereTheMouseIs)
{
    DBBrowserFrame& frame = open();
    ui::Grid& grid = frame.getView().getGrid();
    const int last = grid.model().rowCount() - 1;
    const ui::Rect lastRow = grid.getCellRect(last, 2);
    // A few pixels from the cell's corner and away from its centre, so a menu placed by the cell
    // instead of the mouse would be noticed. The second point lies 40 pixels below the last row.
    const ui::Point onRow{grid.getCellRect(2, 2).left + 7, grid.getCellRect(2, 2).top + 3};
    const ui::Point belowRows{lastRow.left + 40, lastRow.bottom + 40};
    ASSERT_LT(belowRows.y, grid.getClientRect().bottom - 20) << "room below the rows";
    for (const ui::Point at : {onRow, belowRows}) {
        SCOPED_TRACE(at.y);
        std::vector<ui::Point> shownAt;
        const ui::PopupMenuSink previous = ui::setPopupMenuSink([&](const ui::Menu&, ui::Point screen) {
            shownAt.push_back(screen);
            return 0;
        });
        ui::test::click(grid, at, 2);
        ui::test::pump();
        // Put back before the assertion, which can leave the test early; the sink refers to a
        // local of this loop pass.
        ui::setPopupMenuSink(previous);
        ASSERT_EQ(shownAt.size(), 1u);
        const ui::Point expected = grid.clientToScreen(at);
        EXPECT_EQ(shownAt[0].x, expected.x);
        EXPECT_EQ(shownAt[0].y, expected.y);
    }
}

TEST_F(BrowserTest, OpenHandsTheSelectedDescriptionToTheApplication)
{
    ASSERT_TRUE(CAppRegistry().writeString("ZuraViv", "ViewModelPath", dataFolder.c_str()));
    ASSERT_TRUE(CAppRegistry().writeString("ZuraViv", "ViewModelMaskPath", dataFolder.c_str()));
    // The folder is joined without a separator, so dataFolder has to end with one. The stream is a
    // temporary, so the file is written and closed by the end of this statement.
    std::ofstream(dataFolder + "Mini_01.tvm") << "tree\r\n";
    for (const char* name : {"Restriction M", "Article M"}) {
        ViewMask mask;
        mask.setName(name);
        mask.setViewModelName("Mini_01");
        ASSERT_TRUE(mask.store(false));
    }
    std::vector<std::pair<std::string, int>> opened;
    // Notes the name and state of what is handed over and reports success. No document is opened,
    // so the test sees exactly what the application would receive.
    DataSetOpening::setOpener([&](ObjectInfo& info) {
        opened.emplace_back(info.getName().GetString(), info.getState());
        return true;
    });
    DBBrowserFrame& frame = open();
    ui::Grid& grid = frame.getView().getGrid();
    clickRow(grid, rowOf(grid, "Delta"));
    frame.onCommand(CDBView::kView, ui::CommandSource::Menu);
    // A double click runs the default command, which is Open for editing here. That is why Alpha
    // arrives with state 2, while View hands over Delta with state 1.
    ui::test::doubleClick(grid, grid.getCellRect(rowOf(grid, "Alpha"), 2).center());
    ui::test::pump();
    ASSERT_EQ(opened.size(), 2u) << (boxes.empty() ? "" : boxes[0]);
    EXPECT_EQ(opened[0], std::make_pair(std::string("Delta"), 1));
    EXPECT_EQ(opened[1], std::make_pair(std::string("Alpha"), 2));
}

TEST_F(BrowserTest, TheColumnOrderDialogRefusesDuplicatesAndWritesTheNewOrder)
{
    DBBrowserFrame& frame = open();
    int runs = 0;
    // The script plays the user while the command below waits in the modal dialog, so it has to be
    // in place before the command is sent.
    ui::test::ModalScript script(
        [&](ui::Dialog& d) {
            ++runs;
            auto& dialog = dynamic_cast<CBrowserChangeOrderDlg&>(d);
            ui::Grid& g = *dialog.grid();
            auto press = [&](int row, int col) {
                ui::test::click(g, g.getCellRect(row, col).center());
                ui::test::pump();
            };
            press(2, CBrowserChangeOrderDlg::kDownColumn);
            EXPECT_EQ(dialog.getOrder(2), 2) << "2 is the lowest";
            // More presses than there are positions, to show that the order stops at 15 instead of
            // running past it or wrapping round.
            for (int i = 0; i < 16; ++i)
                press(15, CBrowserChangeOrderDlg::kUpColumn);
            EXPECT_EQ(dialog.getOrder(15), 15) << "15 is the highest";
            // Row 2 now has order 3, the same as row 3. The first OK is refused for this duplicate
            // and leaves the dialog open; lowering row 3 to 2 completes the swap and the second OK
            // is accepted.
            press(2, CBrowserChangeOrderDlg::kUpColumn); // 3, as row 3
            press(2, CBrowserChangeOrderDlg::kVisibleColumn);
            EXPECT_FALSE(dialog.isShown(2));
            dialog.onOK();
            EXPECT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes.back(), "The Order column must contain unique values!");
            press(3, CBrowserChangeOrderDlg::kDownColumn); // 2
            dialog.onOK();
        },
        1);
    frame.onCommand(CDBView::kChangeColumnOrder, ui::CommandSource::Menu);
    // The expectations inside the script count only if it ran, so this guards against a dialog
    // that never opened.
    EXPECT_EQ(runs, 1);
    // Fields 0 and 1 have changed places. The hidden mark moved along with field 0, so the 0 in
    // the visible list is now the third entry and not the second.
    EXPECT_EQ(CAppRegistry().readString("ZuraViv", "ColumnOrder", ""), "-1|1|0|21|22|23|24|25|26|27|28|7|8|2|29");
    EXPECT_EQ(CAppRegistry().readString("ZuraViv", "ColumnVisible", ""), "1|1|0|1|1|1|1|1|1|1|1|1|1|1|1");
    // Fetched again after the command, because the view and its grid were rebuilt for the new
    // order.
    const ui::Grid& grid = frame.getView().getGrid();
    EXPECT_EQ(grid.model().text(0, 1), "Device Description") << "the view was rebuilt";
}

TEST_F(BrowserTest, AReadOnlyDatabaseIsTitledSoAndOffersNoWritingCommand)
{
    DBConnectionMgmt* connection = DBConnectionMgmt::getInstance();
    // The writable connection from SetUp has to go first, so that the browser finds the read-only
    // one.
    connection->disconnect();
    ASSERT_TRUE(connection->connect("", "", "", true, true));
    DBBrowserFrame& frame = open();
    EXPECT_EQ(frame.getText(), std::string(store_path()) + " {read-only}");
    CDBView& view = frame.getView();
    // One unlocked description is selected. On a writable database that enables delete, lock, New
    // and Open for editing, so their being disabled here comes from the read-only connection.
    view.getGrid().selectRows({1});
    view.getGrid().analyseSelection();
    for (int id : {CDBView::kDelete, CDBView::kLock, CDBView::kUnlock, CDBView::kNew, CDBView::kOpenEdit})
        EXPECT_FALSE(enabled(view, id)) << id;
    EXPECT_TRUE(enabled(view, CDBView::kView));
    EXPECT_EQ(view.defaultCommand(), CDBView::kView);
}

TEST_F(BrowserTest, AnEmptyDatabaseShowsAnEmptyList)
{
    execute("DELETE FROM DeviceDescriptions");
    DBBrowserFrame& frame = open();
    // Only the caption row is left, and an empty list is no reason for a message.
    EXPECT_EQ(frame.getView().getGrid().model().rowCount(), 1);
    EXPECT_TRUE(boxes.empty());
}


TEST_F(BrowserTest, ADamagedDatabaseIsToldAndOpensReadOnlyOrMovesAsideAsTheUserChooses)
{
    // Cut short by its last page, the tables can still be read.
    const struct {
        const char* name;
        bool random;
        int answer;
    } cases[] = {
        {"cut short, read-only", false, ui::IDYES},
        {"random bytes, read-only", true, ui::IDYES},
        {"cut short, moved aside", false, ui::IDNO},
        {"random bytes, left closed", true, ui::IDCANCEL},
    };
    const std::string path = store_path();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // From the second round on the file was removed at the end of the round before, so the
        // descriptions are stored again to give each case a full database to damage.
        if (!stored("Alpha"))
            for (const char* name : {"Alpha", "Bravo", "Charlie", "Delta"})
                ASSERT_TRUE(makeFixture(name)->store(false));
        // Disconnected before the raw bytes are read and replaced, so no open connection holds the
        // file or has pages of it in memory.
        DBConnectionMgmt::getInstance()->disconnect();
        std::string bytes;
        {
            std::ifstream in(path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        ASSERT_GT(bytes.size(), 16384u);
        std::string damaged = bytes.substr(0, bytes.size() - 4096);
        // A fixed pattern, the same in each run, written over the whole file including its header:
        // byte 0 becomes 7, byte 1 becomes 138. SQLite then no longer recognises the file as a
        // database.
        if (c.random)
            for (size_t i = 0; i < damaged.size(); ++i)
                damaged[i] = static_cast<char>(i * 131 + (i >> 7) + 7);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
        boxes.clear();
        // Set before the browser opens, because the question about the damaged file is asked while
        // it opens.
        answer = c.answer;

        DBBrowserFrame& frame = open();
        ASSERT_FALSE(boxes.empty());
        EXPECT_NE(boxes[0].find(path + " is damaged"), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find("read-only"), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find("move it aside"), std::string::npos) << boxes[0];
        const ui::Grid& grid = frame.getView().getGrid();
        std::string left;
        {
            std::ifstream in(path, std::ios::binary);
            left.assign(std::istreambuf_iterator<char>(in), {});
        }
        // After No the browser works on a new file under the old path, so its title has no
        // read-only mark. The damaged file must lie beside it with its bytes unchanged.
        if (c.answer == ui::IDNO) {
            EXPECT_EQ(boxes.size(), 1u);
            EXPECT_EQ(grid.model().rowCount(), 1) << "a new, empty database";
            EXPECT_EQ(frame.getText(), path);
            int aside = 0;
            for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
                if (e.path().filename().string().find(".damaged-") != std::string::npos) {
                    std::ifstream in(e.path(), std::ios::binary);
                    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
                    // Removed so that the next round counts only a file it moved aside itself.
                    std::filesystem::remove(e.path());
                    ++aside;
                }
            EXPECT_EQ(aside, 1);
        } else {
            EXPECT_EQ(left, damaged) << "the damaged file is kept as it is";
            // Only the file cut short can still be read, so it alone opens read-only after the one
            // question. With random bytes, Yes leads to a second message and Cancel to none; both
            // leave the list empty.
            if (c.answer == ui::IDYES && !c.random) {
                EXPECT_EQ(frame.getText(), path + " {read-only}") << boxes.back();
                EXPECT_EQ(boxes.size(), 1u);
            } else {
                EXPECT_EQ(grid.model().rowCount(), 1);
                // Random bytes cannot be read even read-only, and are told so.
                EXPECT_EQ(boxes.size(), c.answer == ui::IDYES ? 2u : 1u);
                EXPECT_NE(boxes.back().find(path + " is damaged"), std::string::npos) << boxes.back();
            }
        }
        // The frames and the connection let go of the file before it is removed, so the next round
        // starts with a new one.
        DBBrowserFrame::closeAll();
        DBConnectionMgmt::getInstance()->disconnect();
        std::filesystem::remove(path);
    }
}

// The database as the browser reads it, noting what the notice window
// showed while the rows were asked for.
class WatchedDatabase : public StoreDatabaseInterface {
public:
    using StoreDatabaseInterface::StoreDatabaseInterface;
    // Looks at the notice before passing the request on, the moment at which the user would be
    // waiting. A missing or hidden notice is logged as an empty text, so each request leaves
    // exactly one entry.
    bool selectAll(RecordsetInterface** recordset, const TableRequest& request) override
    {
        DialogBase* notice = NonModalDialogManager::getInstance()->findDialog(DisplayAText::kTemplateId, false);
        shown.push_back(notice != nullptr && notice->isVisible() ? notice->getItemText(DisplayAText::kTextId) : "");
        return StoreDatabaseInterface::selectAll(recordset, request);
    }
    std::vector<std::string> shown;
};

TEST_F(BrowserTest, TheBrowserSaysSoWhileItBuildsItsList)
{
    // Works on the store the test already uses, so it finds the same descriptions. The cast
    // requires the current factory to be the SQLite one. The pointer is kept only to read the log
    // and is not deleted here.
    auto* watched = new WatchedDatabase(static_cast<SqlitePersistenceFactory*>(getPersistenceFactory())->getStore());
    installDatabaseInterface(watched);
    DBBrowserFrame& frame = open();
    ASSERT_FALSE(watched->shown.empty());
    EXPECT_EQ(watched->shown.front(), "Norvane Quorlex  Building DB-View");
    DialogBase* notice = NonModalDialogManager::getInstance()->findDialog(DisplayAText::kTemplateId, false);
    // The notice is hidden, not destroyed, which is what lets a second browser take it again.
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isVisible()) << "gone once the list is shown";
    EXPECT_GT(rowOf(frame.getView().getGrid(), "Alpha"), 0);

    // A second browser takes the same notice.
    const int dialogs = NonModalDialogManager::getInstance()->getDialogCount();
    DBBrowserFrame::closeAll();
    ui::test::pump();
    // The count so far is the index of the first request the second browser makes. An unchanged
    // number of dialogs at the end shows that no second notice was created.
    const size_t asked = watched->shown.size();
    open();
    ASSERT_GT(watched->shown.size(), asked);
    EXPECT_EQ(watched->shown[asked], "Norvane Quorlex  Building DB-View");
    EXPECT_EQ(NonModalDialogManager::getInstance()->getDialogCount(), dialogs);
    DBBrowserFrame::closeAll();
    // Drops the dialog manager together with the notice, so that later tests start without it.
    NonModalDialogManager::getInstance()->deleteInstance();
}

TEST_F(BrowserTest, TheFolderPickerIsTitledAndCancelGivesAnEmptyPath)
{
    const std::string here = std::filesystem::temp_directory_path().string();
    // The answers are used up in order: the first request accepts a folder, the second is
    // cancelled.
    ui::test::FileDialogScript script({ui::FileDialogResult{true, {here}}, ui::FileDialogResult{}});
    EXPECT_EQ(CDirDialog::getFolder(nullptr, "/start"), CString(here.c_str()));
    ASSERT_EQ(script.requests().size(), 1u);
    EXPECT_NE(script.requests()[0].title.find("Select the export folder"), std::string::npos);
    EXPECT_EQ(script.requests()[0].folder, "/start");
    EXPECT_EQ(CDirDialog::getFolder(nullptr, "/start"), "");
}

} // namespace
