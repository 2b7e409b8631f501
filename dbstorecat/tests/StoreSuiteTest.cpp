/*
 * Stores device descriptions and view masks through one object and reads them back through others:
 * a fresh object, the filters, the browser lists or a second store. The suite is parameterised, so
 * each test runs against the local store and again against the server and has to hold on both.
 * Data goes down through store, open or lock calls and comes back as rows, cells, state images or
 * reloaded objects. Failures collect in one shared error state that outlives the call that set it,
 * so tests reset it between provoked failures. Pointers handed out by the filters' get and open
 * calls belong to the caller and go straight into a unique_ptr.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <string>

#include "dbinterfacecat/DBError.h"
#include "dbinterfacecat/DDFilters.h"
#include "dbinterfacecat/RecordsetInterface.h"
#include "dbinterfacecat/ViewMaskFilters.h"
#include "dbstorecat/BrowserRowState.h"
#include "dbstorecat/DDMainList.h"
#include "dbstorecat/StorePersistenceFactory.h"
#include "dbstorecat/ViewMaskMainList.h"
#include "dbstorecat/tests/StoreBackEnds.h"
#include "viewmodelcat/framework/ViewMask.h"

namespace {

// On the server, text comparisons of names are of the stored bytes too.
std::string lower(const CString& text)
{
    std::string out = text.GetString();
    // The cast to unsigned char matters for letters beyond ASCII: tolower is undefined for
    // negative values other than EOF, and where char is signed the byte 0xE4 would arrive as -28.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

TEST_P(StoreSuite, NothingIsStoredUntilTheFirstStore)
{
    DBConnectionMgmt* connection = DBConnectionMgmt::getInstance();
    EXPECT_EQ(connection->getConnectionState(), 0);
    DDFilters filters;
    // Reading before anything exists must answer "nothing" without side effects: the checks that
    // follow find no tables created and no error left behind. These lines have to stay ahead of
    // the first store.
    EXPECT_EQ(filters.getCount(), 0);
    EXPECT_FALSE(filters.existsByName("anything"));
    EXPECT_FALSE(tablesExist());
    EXPECT_FALSE(shared()->hasError());

    auto d = makeFixture("Fixture A");
    ASSERT_TRUE(d->store(true)) << d->getErrorText().GetString();
    EXPECT_TRUE(tablesExist());
    EXPECT_NE(connection->getConnectionState(), 0);
    EXPECT_FALSE(connection->isReadOnly());
    EXPECT_EQ(connection->getDatabaseName(), sqlStore().getName());
    // Walks all eight levels: 0, 1, 3, 4 and 6 are offered, while 2, 5 and 7 are not.
    for (int level = 0; level <= 7; ++level)
        EXPECT_EQ(connection->offersLockLevel(static_cast<BYTE>(level)), level != 2 && level != 5 && level != 7)
            << level;
    EXPECT_TRUE(connection->checkMissingTables());
    EXPECT_TRUE(connection->updateDataFrom40To41());
    EXPECT_FALSE(connection->identifyOracleConnection());
    // Free SQL text is turned down, and the lookup after it shows that the stored row is still
    // there.
    EXPECT_FALSE(connection->textRequest("DROP TABLE DeviceDescriptions"));
    // The same filters object was already used while there were no tables, so its earlier empty
    // answers must not stick.
    EXPECT_TRUE(filters.existsByName("Fixture A"));
}

// store(true) writes the header alone and store(false) writes header and body. The two calls on
// one object must end in one complete row, not in two.
TEST_P(StoreSuite, AHeaderStoredFirstIsCompletedByTheWholeStoreAndReloadsEqual)
{
    auto d = makeFixture("Fixture A");
    d->setArticle(true);
    d->setTemplate(true);
    ASSERT_TRUE(d->store(true));
    const int id = d->getPersistenceId();
    ASSERT_GT(id, 0);

    auto header = fetchById(id, true);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getName(), "Fixture A");
    EXPECT_EQ(header->getObjectCount(), 0) << "a header brings no objects";
    // Asking for the whole of a header-only row fails with kDataEmpty instead of returning a
    // description without objects, so a caller can't mistake it for an empty one.
    EXPECT_EQ(fetchById(id, false), nullptr) << "no body stored yet";
    EXPECT_EQ(shared()->getErrorCode(), DBError::kDataEmpty);
    // The expected failure would otherwise stay in the shared state and show up in the error texts
    // of later checks.
    shared()->resetError();

    ASSERT_TRUE(d->store(false)) << d->getErrorText().GetString();
    EXPECT_EQ(d->getPersistenceId(), id) << "the same row";
    auto whole = fetchById(id, false);
    ASSERT_NE(whole, nullptr) << shared()->getErrorText().GetString();
    EXPECT_TRUE(whole->isEqual(d.get()));
    EXPECT_EQ(whole->getObjectCount(), d->getObjectCount());
    EXPECT_EQ(whole->getLogicalModelId(), "Mini");
    EXPECT_EQ(whole->getUpdateVersion(), 3);
    EXPECT_EQ(whole->getModifierName(), "abc");
    EXPECT_EQ(whole->getCreatorName(), "kim");
    EXPECT_EQ(whole->getCreationTime(), d->getCreationTime());
    EXPECT_EQ(whole->getModificationTime(), d->getModificationTime());
    EXPECT_TRUE(whole->isArticle() && whole->isTemplate());
    EXPECT_EQ(whole->getArticleViewMaskName(), "Article M");
    EXPECT_EQ(whole->getRestrictionViewMaskName(), "Restriction M");

    // The description's own load, by its id.
    auto again = makeMini();
    // The id is all that ties this new object to the row; load then fills in the rest, and
    // equality is checked against the object that was stored.
    again->setPersistenceId(id);
    ASSERT_TRUE(again->load(false));
    EXPECT_TRUE(again->isEqual(d.get()));
}

TEST_P(StoreSuite, TheListShowsCellsStatesAndTheThirtyFieldsOfARow)
{
    auto d = makeFixture("Fixture A");
    d->setArticle(true);
    d->setTemplate(true);
    ASSERT_TRUE(d->store(false));

    DDMainList list;
    ASSERT_EQ(list.getRowCount(), 1);
    CString text;
    // Expected text by column. The blanks at 3 and 4 are never compared, because the persistence
    // id and the time differ from run to run; the loop checks the id against the object and the
    // time by its length of 19. Column 6 reads "Article" although the template flag is set as
    // well.
    const char* expected[] = {"", "Fixture A", "Mini", "", "", "abc", "Article", "3"};
    for (int column = 0; column < list.getColumnCount(); ++column) {
        ASSERT_TRUE(list.getCellText(column, 0, text)) << column;
        if (column == 3)
            EXPECT_EQ(text, CString(std::to_string(d->getPersistenceId()).c_str()));
        else if (column == 4)
            EXPECT_EQ(text.GetLength(), 19) << text.GetString();
        else
            EXPECT_EQ(text, expected[column]) << column;
    }
    // The row index counts from 0, so with one row stored, index 1 is already past the end.
    EXPECT_FALSE(list.getCellText(1, 1, text)) << "no second row";
    int image = -1;
    ASSERT_TRUE(list.getStateImage(0, 0, image));
    EXPECT_EQ(image, 0);
    EXPECT_EQ(list.getActionText(0), "New");
    std::vector<CString> related;
    list.fillRelatedNames(related, 0);
    // The first entry is a heading and the names follow it, the restriction mask before the
    // article mask.
    EXPECT_EQ(related, (std::vector<CString>{"View Masks", "Restriction M", "Article M"}));

    // Opened for editing: checked out by me, marked in the list's rows.
    DDFilters filters;
    DBObjectMgmt* opened = nullptr;
    ASSERT_TRUE(filters.openById(d->getPersistenceId(), &opened, true));
    std::unique_ptr<DBObjectMgmt> openedOwner(opened);
    RecordsetInterface* rows = list.fillRecordset();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->getRecordCount(), 1);
    ASSERT_EQ(rows->getFieldCount(), 30);
    ASSERT_TRUE(rows->moveFirst());
    // State images seen in these tests: 0 plain, 1 locked, 2 inconsistent, 3 locked and
    // inconsistent, 4 open for editing. The 0 passed here goes with rows of device descriptions;
    // rows of view masks are read with 1.
    BrowserRowState state(0);
    EXPECT_EQ(state.fieldText(*rows, 2), "Article");
    EXPECT_EQ(state.fieldText(*rows, 8), "abc");
    // Field 9 is the lock flag. Being open for editing doesn't count as a lock, so it stays "0"
    // here while the state image is already 4.
    EXPECT_EQ(rows->getValue(9).toText(), "0");
    EXPECT_EQ(rows->getValue(10).toText(), "1");
    EXPECT_EQ(state.readStateImage(*rows), 4);
    EXPECT_EQ(rows->getValue(1).toText(), "Fixture A");
    EXPECT_EQ(rows->getValue(3).toText(), "Mini");
    EXPECT_EQ(rows->getValue(4).toText(), "3");
    EXPECT_EQ(rows->getFieldName(7), "ModificationTime");
    EXPECT_EQ(rows->getFieldKind(7), RecordsetInterface::FieldDate);
    // Ending the edit leaves only the lock and the consistency flag to decide the images checked
    // below.
    ASSERT_TRUE(opened->close());

    // Locked and inconsistent, then neither locked nor consistent.
    d->setConsistent(false);
    d->setArticle(false);
    // The consistency flag belongs to the header, so a header store is enough to change it.
    ASSERT_TRUE(d->store(true));
    ASSERT_TRUE(filters.lockById(d->getPersistenceId(), 1));
    rows = list.fillRecordset();
    ASSERT_TRUE(rows != nullptr && rows->moveFirst());
    EXPECT_EQ(state.readStateImage(*rows), 3);
    ASSERT_TRUE(filters.unlockById(d->getPersistenceId()));
    // The recordset is taken from the connection this time and not through the list, so it's
    // resynchronised first to take in the unlock.
    ASSERT_TRUE(DBConnectionMgmt::getInstance()->resynchronize(3, 0));
    rows = DBConnectionMgmt::getInstance()->getDeviceDescriptionRecordset();
    ASSERT_TRUE(rows != nullptr && rows->moveFirst());
    EXPECT_EQ(state.readStateImage(*rows), 2);
}

TEST_P(StoreSuite, ARowIsFetchedByIndexIdAndNameLockedAndRemoved)
{
    auto first = makeFixture("First");
    auto second = makeFixture("Second");
    ASSERT_TRUE(first->store(false));
    // Only the header is stored for the second one; that's enough for it to be listed and found by
    // name.
    ASSERT_TRUE(second->store(true));

    DDMainList list;
    ASSERT_EQ(list.getRowCount(), 2);
    EXPECT_EQ(list.getRowName(1), "Second");
    EXPECT_EQ(list.getPersistenceIdAt(1), second->getPersistenceId());
    int row = -1;
    EXPECT_TRUE(list.findRowByName("Second", row));
    EXPECT_EQ(row, 1);
    EXPECT_FALSE(list.findRowByName("second", row)) << "names compare with case";
    // A failed search doesn't leave the row untouched: it ends one past the last index, which is 2
    // with two rows. Callers must go by the return value.
    EXPECT_EQ(row, 2);

    DDFilters filters;
    DBObjectMgmt* byName = nullptr;
    ASSERT_TRUE(filters.getByName("First", &byName, false));
    std::unique_ptr<DBObjectMgmt> owner(byName);
    EXPECT_EQ(byName->getPersistenceId(), first->getPersistenceId());
    // The false given to getByName asks for the body too, so the object count must match the
    // stored description.
    EXPECT_EQ(static_cast<DeviceDescription*>(byName)->getObjectCount(), first->getObjectCount());
    DBObjectMgmt* missing = nullptr;
    EXPECT_FALSE(filters.getByName("Third", &missing, true));
    EXPECT_EQ(shared()->getErrorCode(), DBError::kHeaderNotFound);
    EXPECT_FALSE(filters.existsById(999));

    EXPECT_FALSE(list.isRowLocked(0));
    EXPECT_EQ(list.setRowLockLevel(0, 1), 0);
    EXPECT_TRUE(list.isRowLocked(0));
    int image = -1;
    ASSERT_TRUE(list.getStateImage(0, 0, image));
    EXPECT_EQ(image, 1);
    EXPECT_NE(list.removeRow(0), 0) << "a locked row stays";
    // The not-found code of the failed lookup was not reset by the test, so this also checks that
    // the shared state reports the latest failure.
    EXPECT_EQ(shared()->getErrorCode(), DBError::kDataSetLocked);
    EXPECT_EQ(list.setRowLockLevel(0, 0), 0);
    EXPECT_FALSE(list.isRowLocked(0));

    EXPECT_EQ(list.removeRow(0), 0);
    // The list drops the removed row without a resynchronisation by the caller, and "Second" moves
    // from index 1 to 0.
    EXPECT_EQ(list.getRowCount(), 1);
    EXPECT_EQ(list.getRowName(0), "Second");
    EXPECT_FALSE(filters.existsById(first->getPersistenceId()));
}

// A browser index refers to the snapshot of rows taken earlier, not to the current table.
// Otherwise a row stored meanwhile could shift the numbers under a user's selection.
TEST_P(StoreSuite, RowNumbersKeepTheirDataSetUntilTheListIsResynchronised)
{
    auto first = makeFixture("First");
    ASSERT_TRUE(first->store(true));
    DDFilters filters;
    // This count takes the snapshot, so it has to run before the second description is stored;
    // without it index 1 could already be valid below.
    ASSERT_EQ(filters.getCount(), 1);
    auto later = makeFixture("Later");
    ASSERT_TRUE(later->store(true));
    DBObjectMgmt* target = nullptr;
    EXPECT_FALSE(filters.getAtBrowserIndex(1, &target, true)) << "not in the snapshot";
    ASSERT_TRUE(DBConnectionMgmt::getInstance()->resynchronize(1, 0));
    ASSERT_TRUE(filters.getAtBrowserIndex(1, &target, true));
    std::unique_ptr<DBObjectMgmt> owner(target);
    EXPECT_EQ(target->getDataSetName(), "Later");
}

TEST_P(StoreSuite, TheDateFilterKeepsWhatWasModifiedAtOrBeforeTheTime)
{
    auto d = makeFixture("Fixture A");
    ASSERT_TRUE(d->store(true));
    const std::int64_t modified = d->getModificationTime();
    DDFilters filters;
    ASSERT_TRUE(filters.setDateFilter(modified));
    EXPECT_EQ(filters.getCount(), 1);
    // The bound is inclusive: a limit equal to the modification time keeps the row, and one unit
    // less drops it. The second call replaces the first filter.
    ASSERT_TRUE(filters.setDateFilter(modified - 1));
    EXPECT_EQ(filters.getCount(), 0);
}

TEST_P(StoreSuite, HostileAndAccentedNamesAreStoredAndFoundVerbatim)
{
    // Quotes, a statement, backslashes, and Windows-1252 letters beyond
    // ASCII; each description opens again whole, its mask names too.
    for (const CString& name : {CString("O'Neil\"; DROP TABLE x;--"), CString("say \"x\""), CString("a\\\"b\\"),
                                CString("Z\xE4hler \x80 ?1 $1")}) {
        // The last name also holds ?1 and $1, which SQL dialects use as parameter marks; they must
        // pass through as plain text.
        SCOPED_TRACE(name.GetString());
        auto d = makeFixture(name);
        // The mask name gets the same difficult characters, so a second text besides the name is
        // checked on its way to the store and back.
        d->setViewMaskName(name + " mask", DeviceDescription::kArticleMaskLayer);
        ASSERT_TRUE(d->store(false)) << d->getErrorText().GetString();
        DDFilters filters;
        EXPECT_TRUE(filters.existsByName(name));
        DBObjectMgmt* target = nullptr;
        ASSERT_TRUE(filters.getByName(name, &target, true)) << name.GetString();
        std::unique_ptr<DBObjectMgmt> owner(target);
        EXPECT_EQ(target->getDataSetName(), name);
        auto whole = fetchById(d->getPersistenceId(), false);
        ASSERT_NE(whole, nullptr) << shared()->getErrorText().GetString();
        EXPECT_EQ(whole->getName(), name);
        EXPECT_EQ(whole->getArticleViewMaskName(), name + " mask");
        EXPECT_EQ(whole->getObjectCount(), d->getObjectCount());
    }
    // "O'Neil" is just the start of the first stored name. It would be found if the quote had cut
    // the text short or if names matched by prefix.
    EXPECT_FALSE(DDFilters().existsByName("O'Neil"));
}

TEST_P(StoreSuite, FailuresLeaveTheirCodeAndTextInTheSharedErrorState)
{
    auto d = makeFixture("Fixture A");
    d->setArticle(true);
    ASSERT_TRUE(d->store(false));
    const int id = d->getPersistenceId();

    // A second description of the same name.
    DDFilters filters;
    auto twin = makeFixture("Fixture A");
    EXPECT_FALSE(filters.storeDataSet(twin.get()));
    EXPECT_EQ(shared()->getErrorCode(), DBError::kHeaderAlreadyStored);
    // SQLite writes UNIQUE in capitals, so the text is lowered and one search serves both back
    // ends.
    EXPECT_NE(lower(shared()->getDetailText()).find("unique"), std::string::npos) << shared()->getDetailText().GetString();
    // A refused store must not leave an id behind, since an id above 0 marks an object that has a
    // row.
    EXPECT_EQ(twin->getPersistenceId(), 0);
    shared()->resetError();
    // The description's own store carries the cause.
    EXPECT_FALSE(twin->store(true));
    ASSERT_NE(twin->getError(), nullptr);
    ASSERT_NE(twin->getError()->getInner(), nullptr);
    EXPECT_EQ(twin->getError()->getInner()->getCode(), DBError::kHeaderAlreadyStored);

    // A data set without a name, which nothing could find or open by it,
    // is not stored: no row of either kind, whichever way it is stored.
    auto unnamed = makeFixture(CString());
    EXPECT_FALSE(filters.storeDataSet(unnamed.get()));
    EXPECT_EQ(shared()->getErrorCode(), DBError::kDeviceDescriptionNameEmpty);
    shared()->resetError();
    EXPECT_FALSE(unnamed->store(false));
    ViewMask mask;
    mask.setViewModelName("Mini");
    EXPECT_FALSE(mask.store(false));
    // Each link of the error chain is tested before use, so a missing one gives 0 and a failed
    // comparison instead of a crash.
    EXPECT_EQ(mask.getError() && mask.getError()->getInner() ? mask.getError()->getInner()->getCode() : 0,
              DBError::kViewMaskNameEmpty);
    // The counts show that neither refused store left a row: still the one description from the
    // start, and no mask.
    EXPECT_EQ(filters.getCount(), 1);
    EXPECT_EQ(ViewMaskFilters().getCount(), 0);
    shared()->resetError();

    // A lock level without a meaning is not offered.
    EXPECT_FALSE(filters.lockById(id, 5));
    EXPECT_EQ(shared()->getErrorCode(), DBError::kFunctionNotSupported);
    EXPECT_NE(shared()->getDetailText().Find("Lock level 5"), -1);
    shared()->resetError();

    // A store that fails half-way leaves the previous row whole.
    refuseMasks();
    // Name and article flag are both changed so that a partly written row would show. The object
    // in memory keeps the new values after the failure; the row must still read "Fixture A" and
    // article.
    d->setName("Renamed");
    d->setArticle(false);
    EXPECT_FALSE(filters.storeDataSet(d.get()));
    EXPECT_EQ(shared()->getErrorCode(), 1u);
    EXPECT_NE(shared()->getDetailText().Find("refused"), -1);
    auto kept = fetchById(id, false);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getName(), "Fixture A");
    EXPECT_TRUE(kept->isArticle());
    EXPECT_EQ(kept->getObjectCount(), d->getObjectCount());
    // The refusal has to be lifted before the read-only part, or a failed store there could have
    // the wrong cause.
    allowMasks();
    shared()->resetError();

    // A connection opened read-only refuses every write.
    ASSERT_TRUE(DBConnectionMgmt::getInstance()->connect("", "", "", true, false));
    EXPECT_TRUE(DBConnectionMgmt::getInstance()->isReadOnly());
    EXPECT_FALSE(filters.storeDataSet(d.get()));
    EXPECT_EQ(shared()->getErrorCode(), DBError::kConnectionReadOnly);
    EXPECT_FALSE(shared()->getDetailText().IsEmpty());
    EXPECT_TRUE(filters.existsById(id)) << "reading still works";
}

TEST_P(StoreSuite, TablesOfAnotherVersionAreRefused)
{
    // The version is written here before the store has been opened, so the directory for the local
    // file must be created by hand.
    if (!onServer())
        std::filesystem::create_directories(std::filesystem::path(store_path()).parent_path());
    executeOn("PRAGMA user_version = 7",
              "CREATE TABLE SchemaVersion (Version INTEGER NOT NULL); INSERT INTO SchemaVersion VALUES (7)");
    auto d = makeFixture("Fixture A");
    DDFilters filters;
    EXPECT_FALSE(filters.storeDataSet(d.get()));
    EXPECT_EQ(shared()->getErrorCode(), DBError::kWrongTableSchema);
    // After the refusal the connection counts as closed, the same state as before the first store.
    EXPECT_EQ(DBConnectionMgmt::getInstance()->getConnectionState(), 0);
}

TEST_P(StoreSuite, ALockedDescriptionLoadsLockedUntilItIsUnlocked)
{
    auto d = makeFixture("Fixture A");
    d->setLocked(true);
    ASSERT_TRUE(d->store(true));
    // An import stores its locked description twice.
    ASSERT_TRUE(d->store(false)) << d->getErrorText().GetString();
    const int id = d->getPersistenceId();
    auto back = fetchById(id, false);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isLocked());
    DDMainList list;
    EXPECT_TRUE(list.isRowLocked(0));
    RecordsetInterface* rows = list.fillRecordset();
    ASSERT_TRUE(rows != nullptr && rows->moveFirst());
    EXPECT_EQ(rows->getValue(9).toText(), "1");

    DDFilters filters;
    ASSERT_TRUE(filters.unlockById(id));
    EXPECT_FALSE(fetchById(id, true)->isLocked());
    // unlockById changed the row only; the object in memory still says locked. Without this line
    // the next store would write the lock back.
    d->setLocked(false);
    ASSERT_TRUE(d->store(true));
    EXPECT_FALSE(fetchById(id, true)->isLocked());
}

TEST_P(StoreSuite, TablesOfAnOlderVersionAreUpgradedAndKeepTheirRows)
{
    for (int version : {2, 1}) {
        SCOPED_TRACE(version);
        // The store is closed before its tables are wiped, so that it doesn't go on working with
        // what was removed. Each pass then starts from an empty store.
        sqlStore().close();
        if (onServer())
            TestServer::instance().empty();
        else
            std::filesystem::remove(store_path());
        auto d = makeFixture("Fixture A");
        ASSERT_TRUE(d->store(false));
        ASSERT_TRUE(DDFilters().lockById(d->getPersistenceId(), 1));
        ViewMask mask;
        mask.setName("Mask A");
        mask.setViewModelName("Mini_01");
        ASSERT_TRUE(mask.store(false));
        // Rows are written with the current tables and then taken back to the older form. No
        // upgrade is called explicitly: the fetch that follows is the first access and has to
        // bring it about.
        downgradeTo(version);

        auto old = fetchById(d->getPersistenceId(), false);
        ASSERT_NE(old, nullptr) << shared()->getErrorText().GetString();
        EXPECT_TRUE(old->isEqual(d.get()));
        EXPECT_TRUE(old->isLocked()) << "a lock level of the old file still locks";
        EXPECT_EQ(sqlStore().getSchemaVersion(), SqlStore::kSchemaVersion);
        // The rows of before have a version that a save finds.
        ASSERT_TRUE(DDFilters().unlockById(d->getPersistenceId()));
        old->setModifierName("after");
        ASSERT_TRUE(old->store(false)) << old->getErrorText().GetString();
        ViewMaskFilters masks;
        DBObjectMgmt* target = nullptr;
        ASSERT_TRUE(masks.getByName("Mask A", &target, false));
        std::unique_ptr<DBObjectMgmt> kept(target);
        ASSERT_TRUE(static_cast<ViewMask*>(target)->store(false)) << shared()->getErrorText().GetString();
        // A new locked row is stored as well, since upgraded tables must take new data and not
        // just keep the old.
        auto locked = makeFixture("Fixture B");
        locked->setLocked(true);
        ASSERT_TRUE(locked->store(true)) << locked->getErrorText().GetString();
        EXPECT_TRUE(fetchById(locked->getPersistenceId(), true)->isLocked());
    }
}

TEST_P(StoreSuite, AViewMaskReloadsEqualAndIsFilteredByItsViewModel)
{
    ViewMask mask;
    mask.setName("Mask A");
    mask.setViewModelName("Param21_01");
    mask.setFileVersionNr(4);
    mask.findOrCreateElement(17)->setVisible(false, false);
    mask.findOrCreateElement(18)->setReadWrite(false, false);
    // Element 18 is asked for twice and must be the same element both times, which is why the
    // reloaded mask has two elements and not three. The value 0x5 sets bits 0 and 2.
    mask.findOrCreateElement(18)->setHiddenMask(0x5, 0, false);
    ASSERT_TRUE(mask.store(false));
    ASSERT_GT(mask.getPersistenceId(), 0);

    ViewMaskFilters filters;
    DBObjectMgmt* target = nullptr;
    ASSERT_TRUE(filters.getByName("Mask A", &target, false));
    std::unique_ptr<DBObjectMgmt> owner(target);
    auto* reloaded = dynamic_cast<ViewMask*>(target);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->getViewModelName(), "Param21_01");
    EXPECT_EQ(reloaded->getFileVersionNr(), 4);
    ASSERT_EQ(reloaded->getElementCount(), 2);
    EXPECT_FALSE(reloaded->findElement(17)->isVisible());
    EXPECT_FALSE(reloaded->findElement(18)->isReadWrite());
    EXPECT_EQ(reloaded->findElement(18)->getHiddenMask(), 0x5u);

    // The view model filter narrows the count and the lookup by name alike: under "Other_01" the
    // stored mask can't be found at all.
    filters.setViewModelFilter("Param21_01");
    EXPECT_EQ(filters.getCount(), 1);
    EXPECT_TRUE(filters.existsByName("Mask A"));
    filters.setViewModelFilter("Other_01");
    EXPECT_EQ(filters.getCount(), 0);
    EXPECT_FALSE(filters.existsByName("Mask A"));

    ViewMaskMainList masks;
    // The list still shows the mask although the filters object is set to "Other_01", so that
    // filter doesn't reach into the list.
    ASSERT_EQ(masks.getRowCount(), 1);
    CString text;
    ASSERT_TRUE(masks.getCellText(2, 0, text));
    EXPECT_EQ(text, "Param21_01");
    EXPECT_EQ(masks.setRowLockLevel(0, 1), 0);
    EXPECT_TRUE(masks.isRowLocked(0));
    // Level 5 is not offered, so the call returns -1. By row the failure is visible only in the
    // return value.
    EXPECT_EQ(masks.setRowLockLevel(0, 5), -1);
    EXPECT_FALSE(shared()->hasError()) << "a list's lock failure is dropped";
    EXPECT_EQ(masks.setRowLockLevel(0, 0), 0);
    RecordsetInterface* rows = masks.fillRecordset();
    ASSERT_TRUE(rows != nullptr && rows->moveFirst());
    ASSERT_EQ(rows->getFieldCount(), 6);
    EXPECT_EQ(rows->getValue(1).toText(), "Mask A");
    EXPECT_EQ(BrowserRowState(1).readStateImage(*rows), 0);
}

TEST_P(StoreSuite, AMaskADescriptionUsesIsNotRemoved)
{
    ViewMask mask;
    // The fixture refers to its article mask by this very name. The link between description and
    // mask is the name, not an id.
    mask.setName("Article M");
    mask.setViewModelName("Mini_01");
    ASSERT_TRUE(mask.store(false));
    auto d = makeFixture("Fixture A");
    ASSERT_TRUE(d->store(true));

    DDFilters descriptions;
    EXPECT_TRUE(descriptions.isViewMaskUsed("Article M"));
    EXPECT_FALSE(descriptions.isViewMaskUsed("Unused"));
    ViewMaskMainList masks;
    std::vector<CString> related;
    masks.fillRelatedNames(related, 0);
    EXPECT_EQ(related, (std::vector<CString>{"Device Description", "Fixture A"}));

    // The return value is 0 even though nothing is removed: the refusal reaches the user as a
    // message box, and only the unchanged row count tells that the mask stayed.
    EXPECT_EQ(masks.removeRow(0), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Sorry Mask [Article M] is used with Device Description"), std::string::npos) << boxes[0];
    EXPECT_EQ(masks.getRowCount(), 1);

    // Once the last description that names the mask is gone, the same call removes it.
    ASSERT_TRUE(d->deleteDataSet(0));
    EXPECT_EQ(masks.removeRow(0), 0);
    EXPECT_EQ(masks.getRowCount(), 0);
}

TEST_P(StoreSuite, AnOpenDescriptionIsNotRemovedUntilItIsClosed)
{
    auto d = makeFixture("Fixture A");
    ASSERT_TRUE(d->store(false));
    auto editing = makeMini();
    editing->setPersistenceId(d->getPersistenceId());
    // A second object opens the row, which puts it in check-out state 2. The list must notice this
    // from the store, as it knows nothing of the object.
    ASSERT_TRUE(editing->open(false));
    EXPECT_EQ(editing->getCheckOutState(), 2);

    DDMainList list;
    int image = -1;
    ASSERT_TRUE(list.getStateImage(0, 0, image));
    EXPECT_EQ(image, 4);
    // Here the refusal is the return value itself, the error code as an int, unlike the message
    // box for a mask in use.
    EXPECT_EQ(list.removeRow(0), static_cast<int>(DBError::kDeviceDescriptionOpen));
    ASSERT_TRUE(editing->close());
    EXPECT_EQ(editing->getCheckOutState(), 0);
    EXPECT_EQ(list.removeRow(0), 0);
}

TEST_P(StoreSuite, ALockChangeIsRefusedWithTheHoldersNameWhileAnotherProgramHasTheDataSetOpenForEditing)
{
    auto d = makeFixture("Fixture A");
    ASSERT_TRUE(d->store(true));
    ViewMask mask;
    mask.setName("Mask A");
    mask.setViewModelName("Mini_01");
    ASSERT_TRUE(mask.store(false));

    StorePersistenceFactory other(otherStore());
    auto theirs = makeMini();
    theirs->setPersistenceId(d->getPersistenceId());
    ViewMask theirMask;
    theirMask.setDataSetHandle(mask.getPersistenceId());
    // These hold the other program's side of the edit. They are declared after the factory and the
    // two objects they were created with, so they are destroyed before them.
    std::unique_ptr<PersistentDataInterface> held[] = {
        std::unique_ptr<PersistentDataInterface>(other.createDeviceDescDataInterface(theirs.get())),
        std::unique_ptr<PersistentDataInterface>(other.createViewMaskDataInterface(&theirMask))};
    for (auto& data : held)
        ASSERT_TRUE(data->loadDataSet(true, true)) << data->getLastErrorText().GetString();

    // Both stores run in this process, so the holder named in the refusal is the current user on
    // this machine.
    const CString holder =
        "is open for editing by " + SqlStore::getHolderUser() + " on " + SqlStore::getHolderMachine();
    DDFilters descriptions;
    ViewMaskFilters masks;
    struct Case {
        DBFilters& filters;
        int id;
        DWORD code;
        CString refusal;
    };
    const Case cases[] = {
        {descriptions, d->getPersistenceId(), DBError::kDeviceDescriptionLockedByOther,
         "Device description 'Fixture A' " + holder},
        {masks, mask.getPersistenceId(), DBError::kViewMaskLockedByOther, "View mask 'Mask A' " + holder},
    };
    for (const Case& c : cases) {
        // Levels 1 and 4 try to set a lock and 0 tries to remove one; while the data set is held,
        // all three must fail with the same code and text.
        for (BYTE level : {1, 4, 0}) {
            SCOPED_TRACE(c.refusal.GetString() + std::string(" level ") + std::to_string(level));
            EXPECT_FALSE(level > 0 ? c.filters.lockById(c.id, level) : c.filters.unlockById(c.id));
            EXPECT_EQ(shared()->getErrorCode(), c.code);
            EXPECT_EQ(shared()->getDetailText(), c.refusal);
            shared()->resetError();
        }
    }
    // The browser's list keeps the refusal for the user to read.
    DDMainList list;
    EXPECT_EQ(list.setLockLevelById(d->getPersistenceId(), 3),
              static_cast<int>(DBError::kDeviceDescriptionLockedByOther));
    EXPECT_EQ(shared()->getDetailText(), cases[0].refusal);
    shared()->resetError();
    // None of the refused attempts may have left a lock on the row.
    EXPECT_FALSE(fetchById(d->getPersistenceId(), true)->isLocked());

    for (auto& data : held)
        EXPECT_TRUE(data->close());
    // The same call with the same level succeeds after the close, so it was the open edit that
    // stood in the way and not level 3.
    EXPECT_EQ(list.setLockLevelById(d->getPersistenceId(), 3), 0);
    EXPECT_TRUE(fetchById(d->getPersistenceId(), true)->isLocked());
    EXPECT_TRUE(masks.lockById(mask.getPersistenceId(), 4)) << shared()->getDetailText().GetString();
}

// A header opened for editing keeps the body the data set has; as after a
// save under a new name, the row must still be what that body was stored as.
TEST_P(StoreSuite, AHeaderOpenedForEditingOverItsOwnBodyIsRefusedOnceAnotherProgramSavedTheRow)
{
    auto d = makeFixture("Fixture A");
    ASSERT_TRUE(d->store(false));
    // The object still has the body it stored, and the row has not changed since, so opening the
    // header alone is accepted.
    ASSERT_TRUE(d->open(true)) << d->getErrorText().GetString();
    EXPECT_EQ(d->getCheckOutState(), 2);
    ASSERT_TRUE(d->close());

    StorePersistenceFactory other(otherStore());
    std::unique_ptr<PersistentDeviceDescHeaderInterface> theirList(other.createDeviceDescHeaderInterface());
    auto theirs = fetchById(d->getPersistenceId());
    ASSERT_NE(theirs, nullptr);
    theirs->setModifierName("them");
    // Saving through the other store changes the row behind the back of d, whose body now belongs
    // to an earlier state of it.
    ASSERT_TRUE(theirList->storeDataSet(theirs.get())) << theirList->getLastErrorText().GetString();

    // The name serves as a marker: if the refused open had read the header anyway, it would say
    // "them" afterwards.
    d->setModifierName("me");
    EXPECT_FALSE(d->open(true));
    ASSERT_NE(d->getError(), nullptr);
    ASSERT_NE(d->getError()->getInner(), nullptr);
    EXPECT_EQ(d->getError()->getInner()->getCode(), DBError::kChangedByAnotherUser);
    EXPECT_NE(d->getCheckOutState(), 2);
    EXPECT_EQ(d->getModifierName(), "me") << "nothing of the row is read over it";
    auto again = makeMini();
    again->setPersistenceId(d->getPersistenceId());
    // A fresh object reads header and body together, so it has nothing outdated and can open the
    // row. It would fail if the refused open had kept the check-out.
    ASSERT_TRUE(again->open(false)) << "nothing is left checked out";
}

// Instantiates the suite for both back ends, with backEndName supplying the suffix that tells the
// two runs apart in the test names.
INSTANTIATE_TEST_SUITE_P(BackEnds, StoreSuite, testing::Values(BackEnd::Local, BackEnd::Server), backEndName);

} // namespace
