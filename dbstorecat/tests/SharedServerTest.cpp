// What only a database server that several programs share has to get
// right: the other program's stores and locks, concurrent saves, a lost
// connection, a role that may only read; and the settings that choose it.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <sstream>
#include <utility>

#include "base/CAppRegistry.h"
#include "dbinterfacecat/DBError.h"
#include "dbinterfacecat/DDFilters.h"
#include "dbinterfacecat/RecordsetInterface.h"
#include "dbstorecat/DDMainList.h"
#include "dbstorecat/StorePersistenceFactory.h"
#include "dbstorecat/tests/ServerProxy.h"
#include "dbstorecat/tests/StoreBackEnds.h"
#include "pgstorecat/DatabaseSettings.h"
#include "platform/AtomicFile.h"
#include "platform/DataProtection.h"
#include "platform/Registry.h"
#include "ui/testing/UiTest.h"

namespace {

using SharedServer = StoreSuite;

// The other program: its own connection to the same database, and its
// list of descriptions.
struct OtherProgram {
    // The store is the caller's to give, so a test can keep its own pointer to it and steer it
    // while this program works, as the overlapping-saves test does with an InterposingStore.
    explicit OtherProgram(std::shared_ptr<PgStore> store)
        : factory(std::move(store)), descriptions(factory.createDeviceDescHeaderInterface())
    {
    }
    // A new PgStore with the test server's settings means a session of its own at the server, so a
    // lock taken here is foreign to the back end the test itself uses.
    OtherProgram() : OtherProgram(std::make_shared<PgStore>(TestServer::instance().settings())) {}

    // Declared before descriptions because the order counts both ways: the list is created from
    // the factory in the initializer list, and at the end it is destroyed before the factory it
    // came from.
    PgPersistenceFactory factory;
    std::unique_ptr<PersistentDeviceDescHeaderInterface> descriptions;
};

// A store whose writes let something else happen once their transaction
// has taken its view of the tables.
class InterposingStore : public PgStore {
public:
    using PgStore::PgStore;
    // What is to happen in between. It serves one begin() only; a test that wants a second
    // interruption has to set it again.
    std::function<void()> meanwhile;

    // Opens the transaction as the base does, then runs a query before it lets the caller go on.
    // Where the base refuses, nothing is run and meanwhile stays set for the next begin().
    bool begin(StoreErrorState& error) override
    {
        if (!PgStore::begin(error))
            return false;
        // In PostgreSQL a BEGIN takes no snapshot yet; the first query does. Without this read, a
        // transaction that keeps one snapshot would take it after meanwhile has run, see the other
        // save as already done, and the two would not overlap.
        prepare("SELECT COUNT(*) FROM DeviceDescriptions")->step();
        // The callable is moved out before it runs, so meanwhile is already empty during the call
        // and at the next begin(). Otherwise a repeated save through this store would set off the
        // other save again.
        if (auto run = std::exchange(meanwhile, nullptr))
            run();
        return true;
    }
};

// Two connections play the two programs: makeFixture()->store() and the DDMainList go through the
// installed back end, and what is called on other.descriptions goes through the second one.
TEST_P(SharedServer, TwoProgramsSeeEachOthersStoresAfterARefreshAndALockRefusesTheOther)
{
    auto mine = makeFixture("Mine");
    ASSERT_TRUE(mine->store(false));
    DDMainList list;
    RecordsetInterface* rows = list.fillRecordset();
    ASSERT_TRUE(rows != nullptr);
    EXPECT_EQ(rows->getRecordCount(), 1);

    OtherProgram other;
    EXPECT_EQ(other.descriptions->getCount(), 1);
    EXPECT_TRUE(other.descriptions->existsByName("Mine"));
    // Built by the same helper as mine, but stored through the other program's list, so the new
    // row reaches the database over the second connection.
    auto theirs = makeFixture("Theirs");
    ASSERT_TRUE(other.descriptions->storeDataSet(theirs.get())) << other.descriptions->getLastErrorText().GetString();

    // The list is filled again only after this, as the test is about what a refresh shows; the row
    // the other program stored must then raise the count from 1 to 2.
    ASSERT_TRUE(DBConnectionMgmt::getInstance()->resynchronize(3, 0));
    rows = list.fillRecordset();
    ASSERT_TRUE(rows != nullptr);
    EXPECT_EQ(rows->getRecordCount(), 2);
    // Rows count from 0: "Mine" is row 0 and "Theirs" row 1. The lock and removal checks below
    // rely on this when they name row 0.
    EXPECT_EQ(list.getRowName(1), "Theirs");

    // Locked by the other program: my save and my removal are refused.
    ASSERT_TRUE(other.descriptions->lockById(mine->getPersistenceId(), 1));
    mine->setModifierName("me");
    EXPECT_FALSE(mine->store(false));
    // The object's error wraps the store's: the code that says why is in the inner one. Both
    // pointers are asserted first because the next lines go through them.
    ASSERT_NE(mine->getError(), nullptr);
    ASSERT_NE(mine->getError()->getInner(), nullptr);
    EXPECT_EQ(mine->getError()->getInner()->getCode(), DBError::kDataSetLocked);
    EXPECT_NE(mine->getError()->getInner()->getText().Find("locked"), -1);
    EXPECT_TRUE(list.isRowLocked(0));
    // removeRow gives the error code itself as its result, hence the comparison with a code and
    // not with false.
    EXPECT_EQ(list.removeRow(0), static_cast<int>(DBError::kDataSetLocked));
    // The refusals above leave their error in the shared state; it is cleared so that what follows
    // starts without it.
    shared()->resetError();

    ASSERT_TRUE(other.descriptions->unlockById(mine->getPersistenceId()));
    // The very object refused before is saved now, so a refusal for a lock must leave it fit for
    // another try once the lock is gone.
    EXPECT_TRUE(mine->store(false)) << mine->getErrorText().GetString();
}

TEST_P(SharedServer, OfTwoOverlappingSavesOfADescriptionTheLaterIsRefusedWholeAsChangedByAnotherUser)
{
    auto mine = makeFixture("Shared");
    ASSERT_TRUE(mine->store(false));
    const int id = mine->getPersistenceId();

    auto store = std::make_shared<InterposingStore>(TestServer::instance().settings());
    OtherProgram other(store);
    // Each call fetches the row anew into an object the returned pointer owns, then changes two
    // things: the modifier's name, and a mask name. The object thus carries the row's state as of
    // this call, which the save is later measured against.
    const auto read = [&] {
        DBObjectMgmt* target = nullptr;
        EXPECT_TRUE(other.descriptions->fetchById(&target, id, false, false));
        std::unique_ptr<DeviceDescription> d(dynamic_cast<DeviceDescription*>(target));
        d->setModifierName("them");
        d->setViewMaskName("Their Mask", DeviceDescription::kArticleMaskLayer);
        return d;
    };
    // Read before meanwhile is set, so that no transaction the fetch may open can use up the one
    // interruption meant for the save.
    auto theirs = read();
    // My save goes in while theirs is under way.
    store->meanwhile = [&] {
        mine->setModifierName("me");
        mine->setViewMaskName("My Mask", DeviceDescription::kArticleMaskLayer);
        // This save goes through the installed back end, not through the interposing store, and is
        // complete before begin() returns to the other save. So mine is the earlier of the two,
        // although theirs was started first.
        EXPECT_TRUE(mine->store(false)) << mine->getErrorText().GetString();
    };
    // The order inside this call: the transaction begins, it takes its view, my save goes through,
    // and only then does theirs come to write. It must notice the change and not overwrite it.
    EXPECT_FALSE(other.descriptions->storeDataSet(theirs.get()));
    EXPECT_EQ(other.descriptions->getLastErrorCode(), static_cast<int>(DBError::kChangedByAnotherUser));
    EXPECT_NE(other.descriptions->getLastErrorText().Find("Another program saved"), -1)
        << other.descriptions->getLastErrorText().GetString();

    auto stored = fetchById(id);
    ASSERT_NE(stored, nullptr);
    // The name, the mask and the object count are checked together, so that a save refused
    // half-way, with some of its parts left in the row, would show up.
    EXPECT_EQ(stored->getModifierName(), "me");
    EXPECT_EQ(stored->getArticleViewMaskName(), "My Mask");
    EXPECT_EQ(stored->getObjectCount(), mine->getObjectCount());

    // Repeated, it is still a save of what mine replaced; read again, it
    // wins whole.
    EXPECT_FALSE(other.descriptions->storeDataSet(theirs.get()));
    // By now meanwhile is empty and nothing overlaps, so this refusal comes from the state theirs
    // was read with, which is older than the stored row. Trying again cannot help; reading again
    // does.
    EXPECT_EQ(other.descriptions->getLastErrorCode(), static_cast<int>(DBError::kChangedByAnotherUser));
    theirs = read();
    ASSERT_TRUE(other.descriptions->storeDataSet(theirs.get())) << other.descriptions->getLastErrorText().GetString();
    stored = fetchById(id);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->getModifierName(), "them");
    EXPECT_EQ(stored->getArticleViewMaskName(), "Their Mask");
}

// The holder's connection ends (a server restart, a terminated backend)
// while another program may take the check-out; the holder's next statement
// finds out.
TEST_P(SharedServer, ACheckOutLostWithItsConnectionIsTakenBackWhileTheRowIsFreeAndUnchangedElseTheUserIsToldWhoHasIt)
{
    enum class Meanwhile { Nothing, Opens, SavesAndCloses };
    struct Case {
        const char* name;
        Meanwhile other;
        const char* told;
        DWORD refused;
        const char* stored;
    };
    // In each row, told is the text expected in the message box, null where no box may appear;
    // refused is the code the holder's save must fail with, 0 where it must succeed; stored is the
    // modifier's name in the row at the end. "Taken" ends with "abc", the fixture's own name,
    // since neither side saves there.
    const Case cases[] = {
        {"Untouched", Meanwhile::Nothing, nullptr, 0, "mine"},
        {"Taken", Meanwhile::Opens, "Device description 'Taken' is open for editing by ",
         DBError::kDeviceDescriptionLockedByOther, "abc"},
        {"Changed", Meanwhile::SavesAndCloses, "Device description 'Changed' was changed by another user",
         DBError::kChangedByAnotherUser, "theirs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The boxes are counted for each case, so those of the case before must go first.
        boxes.clear();
        auto stored = makeFixture(c.name);
        ASSERT_TRUE(stored->store(false));
        const int id = stored->getPersistenceId();
        auto editing = makeMini();
        // The id is set before open(), which then takes the check-out of the row just stored and
        // not of a new description.
        editing->setPersistenceId(id);
        ASSERT_TRUE(editing->open(false)) << editing->getErrorText().GetString();
        // The connection is ended at the server's side, and its locks go with it. The holder's
        // program has not been told and still counts the row as checked out.
        ASSERT_TRUE(TestServer::instance().endHoldersConnection(id));

        StorePersistenceFactory other(std::make_shared<PgStore>(TestServer::instance().settings()));
        auto theirs = makeMini();
        theirs->setPersistenceId(id);
        // The interface works on theirs, which is why it is declared after it and also reset
        // before the end of the round.
        std::unique_ptr<PersistentDeviceDescDataInterface> data(other.createDeviceDescDataInterface(theirs.get()));
        // This load asks for the row as an editor does and can succeed only because the lost
        // connection freed it. The same call is made again further down, where in the untouched
        // case it must fail.
        if (c.other != Meanwhile::Nothing)
            ASSERT_TRUE(data->loadDataSet(true, true)) << data->getLastErrorText().GetString();
        if (c.other == Meanwhile::SavesAndCloses) {
            theirs->setModifierName("theirs");
            ASSERT_TRUE(data->storeDataSet(true, false)) << data->getLastErrorText().GetString();
            // Closed again, the row is free, yet no longer the one the holder read. A free lock
            // alone must therefore not be enough for taking the check-out back: this case ends in
            // "changed by another user" and not in "open for editing".
            ASSERT_TRUE(data->close());
        }

        // The holder's next statement: its list refreshed.
        ASSERT_NE(DDMainList().fillRecordset(), nullptr) << shared()->getDetailText().GetString();
        // Pending events of the user interface are run first, so that a message that was only
        // queued is in boxes when they are counted.
        ui::test::pump();
        if (c.told == nullptr) {
            EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
        } else {
            // Asserted and not just expected, as boxes[0] is read next. One loss of the connection
            // gives one message, holding both the loss and what became of the check-out.
            ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
            EXPECT_NE(boxes[0].find("The connection to the database server was lost"), std::string::npos) << boxes[0];
            EXPECT_NE(boxes[0].find(c.told), std::string::npos) << boxes[0];
        }

        editing->setModifierName("mine");
        if (c.refused == 0) {
            EXPECT_TRUE(editing->store(false)) << editing->getErrorText().GetString();
            // The other program's attempt shows that the lock itself was taken back at the server,
            // and that the save did not merely go through on an unlocked row.
            EXPECT_FALSE(data->loadDataSet(true, true)) << "taken back";
            EXPECT_EQ(data->getLastErrorCode(), static_cast<int>(DBError::kDeviceDescriptionLockedByOther));
        } else {
            EXPECT_FALSE(editing->store(false));
            ASSERT_NE(editing->getError(), nullptr);
            ASSERT_NE(editing->getError()->getInner(), nullptr);
            EXPECT_EQ(editing->getError()->getInner()->getCode(), c.refused);
        }
        // Read back from the database, the name tells who wrote last: "mine" after a save that was
        // let through, otherwise what was there before the refused one.
        EXPECT_EQ(fetchById(id, true)->getModifierName(), c.stored);
        data.reset();
        EXPECT_TRUE(editing->close());
    }
}

TEST_P(SharedServer, AConnectionLostInsideAWriteLeavesTheRowWholeAndTheNextOperationConnectsAgain)
{
    auto d = makeFixture("Fixture A");
    // Set before the first save and cleared before the second, so the flag tells afterwards which
    // of the two the stored row comes from.
    d->setArticle(true);
    ASSERT_TRUE(d->store(false));
    const int id = d->getPersistenceId();
    // The server drops the connection half-way through the next save.
    ASSERT_EQ(TestServer::instance().execute(
                  "CREATE FUNCTION cut() RETURNS trigger AS $$ BEGIN PERFORM pg_terminate_backend(pg_backend_pid());"
                  " RETURN NEW; END $$ LANGUAGE plpgsql;"
                  "CREATE TRIGGER cut BEFORE INSERT ON DeviceDescriptionMasks FOR EACH ROW EXECUTE FUNCTION cut()"),
              "");
    // The name and the flag change along with the masks whose insert sets off the trigger. If the
    // save were not one transaction, the new name could stay in the row without its masks.
    d->setName("Renamed");
    d->setArticle(false);
    DDFilters filters;
    EXPECT_FALSE(filters.storeDataSet(d.get()));
    // The loss has to come back as an error of this save with a code of its own. The save is not
    // quietly repeated over a new connection.
    EXPECT_EQ(shared()->getErrorCode(), DBError::kConnectionClosed);
    EXPECT_FALSE(shared()->getDetailText().IsEmpty());
    // State 0 is no connection. It is noted here and compared again after the fetch, which has to
    // connect by itself, as the test calls no connect in between.
    EXPECT_EQ(DBConnectionMgmt::getInstance()->getConnectionState(), 0);
    // The trigger has to go before the last save of the test, which inserts masks again and would
    // lose its connection too.
    ASSERT_EQ(TestServer::instance().execute("DROP TRIGGER cut ON DeviceDescriptionMasks"), "");
    shared()->resetError();

    auto kept = fetchById(id);
    ASSERT_NE(kept, nullptr) << shared()->getErrorText().GetString();
    EXPECT_EQ(kept->getName(), "Fixture A");
    EXPECT_TRUE(kept->isArticle());
    EXPECT_EQ(kept->getArticleViewMaskName(), "Article M");
    EXPECT_EQ(kept->getObjectCount(), d->getObjectCount());
    EXPECT_NE(DBConnectionMgmt::getInstance()->getConnectionState(), 0);
    // The same object as in the cut save, so the failure must not have left it believing it was
    // stored.
    EXPECT_TRUE(filters.storeDataSet(d.get())) << shared()->getErrorText().GetString();
}

// What the user reads first names the setting and what is wrong with it;
// the detail gives the connection (never a password) and the reason.
TEST_P(SharedServer, AWrongOrUnreachableSettingIsNamedInTheHeadlineOfEveryOperation)
{
    // Four ways to fail need something that listens or a server that answers; the proxies supply
    // that without touching the test server. set() returns only once the proxy works in its mode,
    // so no connection made later can still pass.
    ServerProxy silent(TestServer::instance().socketFolder());
    silent.set(ServerProxy::Mode::Silent);
    const PgSettings ours = TestServer::instance().settings();
    struct Case {
        const char* what;
        PgSettings settings;
        DWORD code;
        const char* headline;
        const char* detail;
    };
    // Starts from the working settings and replaces the connection string and the database, so
    // what goes wrong in a case comes from these two.
    auto with = [&](const char* connection, const char* database) {
        PgSettings s = ours;
        s.connection = connection;
        s.database = database;
        return s;
    };
    PgSettings wrongDatabase = ours;
    wrongDatabase.database = "no_such_database";
    PgSettings quiet = silent.settings("quorla");
    // Keeps the case short and fixes the number its detail must contain: 300 here is the "within
    // 300 ms" in the table.
    quiet.connectTimeoutMs = 300;
    ServerProxy starting(TestServer::instance().socketFolder());
    // Far more than the case needs, so that every try is answered as by a starting server. With a
    // small count, a later try would be passed on to the real server and succeed.
    starting.startUpFor(1000);
    PgSettings startingUp = starting.settings("quorla");
    startingUp.connectTimeoutMs = 300;
    ServerProxy closing(TestServer::instance().socketFolder());
    closing.set(ServerProxy::Mode::Closing);
    PgSettings closed = closing.settings("quorla");
    // Holds a password on purpose: the checks that it appears in neither the detail nor the
    // support information would mean nothing without one in the settings.
    PgSettings secret = with("host=/nonexistent/quorla-socket password=s3cret", "");
    const Case cases[] = {
        {"no socket", secret, DBError::kServerUnreachable, "can be reached", "/nonexistent/quorla-socket"},
        {"no such database", wrongDatabase, DBError::kServerRefused, "refuses", "no_such_database"},
        {"not a connection string", with("host=/tmp port", ""), DBError::kServerSettingInvalid, "connection string",
         "port"},
        {"a value libpq cannot use", with("host=/tmp port=abc", ""), DBError::kServerSettingInvalid,
         "connection string", "\"abc\""},
        // libpq's words quote the whole string.
        {"a URI libpq cannot read", with("postgresql://kim:s3cret@[::1/q", ""), DBError::kServerSettingInvalid,
         "connection string", "postgresql://kim:********@[::1/q"},
        {"a server that keeps silent", quiet, DBError::kServerNotAnswering, "does not answer", "within 300 ms"},
        {"a server that is starting up", startingUp, DBError::kServerStarting, "starting up or shutting down",
         "the database system is starting up"},
        {"a way that closes every connection", closed, DBError::kServerClosedConnect,
         "closed the connection during the connect", "server closed the connection unexpectedly"},
        {"keep-alives the socket refuses", with("host=127.0.0.1 keepalives_idle=0", ""), DBError::kServerSettingInvalid,
         "connection string", "invalid value \"0\" for connection option \"keepalives_idle\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The back end of the case before is released first, so that the save below has to connect
        // with this case's settings and cannot reuse an open connection.
        releasePersistence();
        installPersistenceFactory(new PgPersistenceFactory(c.settings));
        auto d = makeFixture("Fixture A");
        DDFilters filters;
        // No connect has been called: the save is the first to need the server, and its failure
        // must carry the connect's reason and not a general one.
        EXPECT_FALSE(filters.storeDataSet(d.get()));
        EXPECT_EQ(shared()->getErrorCode(), c.code);
        const CString headline = shared()->getErrorText();
        // The headline must also name the command that changes the setting, whichever way the
        // connect failed.
        EXPECT_NE(headline.Find("quorla --database"), -1) << headline.GetString();
        EXPECT_NE(headline.Find(c.headline), -1) << headline.GetString();
        const CString detail = shared()->getDetailText();
        EXPECT_NE(detail.Find(c.detail), -1) << detail.GetString();
        EXPECT_EQ(detail.Find("s3cret"), -1) << detail.GetString();
        // Cleared so that the code checked after connect() is its own and not left over from the
        // save.
        shared()->resetError();
        EXPECT_FALSE(DBConnectionMgmt::getInstance()->connect("", "", "", false, false));
        EXPECT_EQ(shared()->getErrorCode(), c.code);
        EXPECT_EQ(DBConnectionMgmt::getInstance()->getSupportInfo().Find("s3cret"), -1);
        shared()->resetError();
    }
}

TEST_P(SharedServer, ARoleThatMayOnlyReadIsRefusedEveryWrite)
{
    auto d = makeFixture("Fixture A");
    ASSERT_TRUE(d->store(false));
    const int id = d->getPersistenceId();
    const std::string reader = TestServer::instance().reader();
    // The role gets the right to read before it connects, and no right to write. Without this it
    // would be refused at the connect, as the next test shows.
    ASSERT_EQ(TestServer::instance().execute("GRANT SELECT ON ALL TABLES IN SCHEMA public TO " + reader), "");

    DBConnectionMgmt* connection = DBConnectionMgmt::getInstance();
    // The role is given as the user of this connect, so the installed settings stay as they are
    // and only this connection is the reader's.
    ASSERT_TRUE(connection->connect("", reader.c_str(), "", false, false)) << shared()->getErrorText().GetString();
    EXPECT_TRUE(connection->isReadOnly());
    DDFilters filters;
    EXPECT_TRUE(filters.existsById(id)) << "reading still works";
    d->setModifierName("reader");
    EXPECT_FALSE(filters.storeDataSet(d.get()));
    EXPECT_EQ(shared()->getErrorCode(), DBError::kConnectionReadOnly);
    shared()->resetError();
    // Locking for editing counts as a write here and is refused with the same code as a save.
    EXPECT_FALSE(filters.lockById(id, 1));
    EXPECT_EQ(shared()->getErrorCode(), DBError::kConnectionReadOnly);
    shared()->resetError();
    // A new description beside the changed one, so that both inserting and updating are tried.
    auto fresh = makeFixture("Fixture B");
    EXPECT_FALSE(filters.storeDataSet(fresh.get()));
    EXPECT_EQ(shared()->getErrorCode(), DBError::kConnectionReadOnly);
    // The row still carries the fixture's name and not "reader", so the refused save left nothing
    // behind.
    EXPECT_EQ(fetchById(id)->getModifierName(), "abc");
}

// The role may connect but not read the tables: refused as such by the
// trial of a setting and by every operation, not taken for a reader.
TEST_P(SharedServer, ARoleThatMayNotReadTheTablesIsToldSoAndItsSettingFailsItsTrial)
{
    auto d = makeFixture("Fixture A");
    ASSERT_TRUE(d->store(false));
    const std::string reader = TestServer::instance().reader();
    PgSettings settings = TestServer::instance().settings();
    settings.user = reader.c_str();
    // Each trial makes a new PgStore, and with it a new connection, so it judges the rights as
    // they are at that moment and not as an earlier connection found them.
    const auto trial = [&](StoreErrorState& error) { return PgStore(settings).tryOut(error); };

    StoreErrorState error;
    EXPECT_FALSE(trial(error));
    EXPECT_EQ(error.getCode(), static_cast<int>(DBError::kServerPermissionDenied));
    // PostgreSQL folds unquoted names to lower case, so the table created as SchemaVersion is
    // schemaversion in its messages.
    EXPECT_NE(error.getText().Find("permission denied for table schemaversion"), -1) << error.getText().GetString();

    DBConnectionMgmt* connection = DBConnectionMgmt::getInstance();
    EXPECT_FALSE(connection->connect("", reader.c_str(), "", false, false));
    EXPECT_EQ(shared()->getErrorCode(), DBError::kServerPermissionDenied);
    EXPECT_NE(shared()->getErrorText().Find("denies the role"), -1) << shared()->getErrorText().GetString();
    // Taking a role without rights for a reader would hide the real reason, hence the check that
    // the word is absent.
    EXPECT_EQ(shared()->getErrorText().Find("read-only"), -1) << shared()->getErrorText().GetString();
    shared()->resetError();
    EXPECT_FALSE(DDFilters().existsById(d->getPersistenceId()));
    EXPECT_EQ(shared()->getErrorCode(), DBError::kServerPermissionDenied);
    shared()->resetError();

    // Some tables readable is not enough; all of them is a reader's setting,
    // and so is a database without tables yet.
    ASSERT_EQ(TestServer::instance().execute("GRANT SELECT ON SchemaVersion, DeviceDescriptions TO " + reader), "");
    // SchemaVersion can be read now, so a trial that looked at that table alone would pass. It
    // must go on to the others; which of them is named first is left open.
    EXPECT_FALSE(trial(error));
    EXPECT_NE(error.getText().Find("permission denied for table"), -1) << error.getText().GetString();
    // This grant covers the tables that exist at the time, here all of them, and that is what
    // makes the trial pass.
    ASSERT_EQ(TestServer::instance().execute("GRANT SELECT ON ALL TABLES IN SCHEMA public TO " + reader), "");
    EXPECT_TRUE(trial(error)) << error.getText().GetString();
    TestServer::instance().empty();
    EXPECT_TRUE(trial(error)) << error.getText().GetString();
}

// The suite takes its back end as a parameter. These tests run with the server only, since they
// need its roles, its sessions and TestServer.
INSTANTIATE_TEST_SUITE_P(BackEnds, SharedServer, testing::Values(BackEnd::Server), backEndName);

using DatabaseSettingsTest = StoreTest;

TEST_F(DatabaseSettingsTest, TheLocalFileUnlessTheSettingsChooseTheServerWhosePasswordIsStoredSealed)
{
    // Whatever back end the fixture installed is released, so that the next call really chooses
    // one from the settings. With none written, it is the local file.
    releasePersistence();
    createPersistenceFactoryFromSettings();
    EXPECT_NE(dynamic_cast<SqlitePersistenceFactory*>(getPersistenceFactory()), nullptr);
    releasePersistence();

    // The password and the key's passphrase given in the connection
    // string, in either of its forms, are taken out of it and sealed.
    for (const char* given :
         {"host=/run/quorla port=5433 dbname=descriptions user=kim password=s3cret sslpassword=k3y",
          "postgresql://kim:s3cret@%2Frun%2Fquorla:5433/descriptions?sslpassword=k3y"}) {
        // Both forms say the same. In the URI the folder's slashes are written %2F, as a plain
        // slash would end the host part: %2Frun%2Fquorla reads as /run/quorla.
        SCOPED_TRACE(given);
        DatabaseSettings settings;
        settings.useServer = true;
        settings.server.connection = given;
        CString reason;
        ASSERT_TRUE(DatabaseSettings::write(settings, reason)) << reason.GetString();
        for (const char* value : {"Password", "SslPassword"}) {
            // Read past DatabaseSettings, straight from the registry, because
            // DatabaseSettings::read() gives the secrets opened and could not show how they are
            // kept.
            const CString sealed = CAppRegistry().readString(DatabaseSettings::kKey, value, "");
            EXPECT_TRUE(platform::isProtectedText(sealed)) << value << ": " << sealed.GetString();
        }
        const CString connection = CAppRegistry().readString(DatabaseSettings::kKey, "Connection", "");
        EXPECT_EQ(connection.Find("s3cret"), -1) << connection.GetString();
        EXPECT_EQ(connection.Find("k3y"), -1) << connection.GetString();

        const DatabaseSettings back = DatabaseSettings::read();
        EXPECT_TRUE(back.useServer);
        EXPECT_EQ(back.server.password, "s3cret");
        EXPECT_EQ(back.server.sslPassword, "k3y");
        // One expected text for both forms, so the URI and the list of keywords must come out as
        // the same connection, without a secret in it.
        EXPECT_EQ(PgConnection::describe(back.server),
                  "\"user=kim dbname=descriptions host=/run/quorla port=5433\"");
    }

    createPersistenceFactoryFromSettings();
    auto* server = dynamic_cast<PgPersistenceFactory*>(getPersistenceFactory());
    ASSERT_NE(server, nullptr);
    // The store gets the opened secrets, as libpq needs them, and not the sealed text of the
    // registry.
    EXPECT_EQ(server->getStore()->getSettings().password, "s3cret");
    EXPECT_EQ(server->getStore()->getSettings().sslPassword, "k3y");
    EXPECT_NE(getDatabaseInterface(), nullptr);

    // What libpq cannot read is not written.
    DatabaseSettings wrong;
    wrong.useServer = true;
    wrong.server.connection = "host='unclosed";
    CString reason;
    EXPECT_FALSE(DatabaseSettings::write(wrong, reason));
    EXPECT_FALSE(reason.IsEmpty());
    // Port 5433 belongs to the setting written in the loop, so the refused one has replaced
    // nothing.
    EXPECT_TRUE(DatabaseSettings::read().server.connection.Find("5433") != -1);
}

TEST_F(DatabaseSettingsTest, SettingsOfTheEarlierFormGiveTheConnectionThePortAsANumberOrAText)
{
    CAppRegistry registry;
    ASSERT_TRUE(registry.writeString(DatabaseSettings::kKey, "BackEnd", "PostgreSQL"));
    // The space is there for the quoting: joined into a connection string without quotes, the
    // value would end at "db".
    ASSERT_TRUE(registry.writeString(DatabaseSettings::kKey, "Host", "db host"));
    ASSERT_TRUE(registry.writeString(DatabaseSettings::kKey, "Name", "quorla"));
    ASSERT_TRUE(registry.writeString(DatabaseSettings::kKey, "Port", "5433"));
    EXPECT_EQ(DatabaseSettings::read().server.connection, "host='db host' port=5433 dbname=quorla");
    // Written under the same name, now as a number, and with another value: were the text still
    // read, 5433 would come out and the check would fail.
    ASSERT_TRUE(registry.writeNumber(DatabaseSettings::kKey, "Port", 5434));
    EXPECT_EQ(DatabaseSettings::read().server.connection, "host='db host' port=5434 dbname=quorla");
}

// An older version kept the key's passphrase in the connection string, and
// a hand-edited file may hold any secret there or in clear in its own
// value: each is sealed the first time the settings are read. A sealed
// value of its own wins over the string's, as it did at the connect.
TEST_F(DatabaseSettingsTest, ASecretInClearInAnOlderFileIsSealedWhenItIsRead)
{
    // The password and sslPassword columns are what must be read; ownPassword is what the
    // registry's own Password value holds beforehand. In the last two cases the string has a
    // password too, and the own value must win over it.
    const struct {
        const char* connection;
        const char* password;
        const char* sslPassword;
        const char* ownPassword;
        // The own value already sealed (by this version).
        bool ownSealed;
    } cases[] = {
        {"host=db sslpassword='k3y s'", "", "k3y s", "", false},
        {"postgresql://kim:s3cret@db?sslpassword=k3y", "s3cret", "k3y", "", false},
        {"host=db password=old sslpassword=k3y", "s3cret", "k3y", "s3cret", false},
        {"host=db password=old sslpassword=k3y", "s3cret", "k3y", "s3cret", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.connection) + (c.ownSealed ? " (own password sealed)" : ""));
        CAppRegistry registry;
        CString own = c.ownPassword;
        // The value goes in as clear text unless the case asks for a sealed one; only then does
        // sealSecret run and replace it.
        ASSERT_TRUE(!c.ownSealed || platform::sealSecret(c.ownPassword, own));
        ASSERT_TRUE(registry.writeString(DatabaseSettings::kKey, "BackEnd", "PostgreSQL"));
        // Written value by value through the registry, since DatabaseSettings::write() would take
        // the secrets out and seal them, and there would be nothing left for read() to do.
        ASSERT_TRUE(registry.writeString(DatabaseSettings::kKey, "Connection", c.connection));
        ASSERT_TRUE(registry.writeString(DatabaseSettings::kKey, "Password", own));
        ASSERT_TRUE(registry.writeString(DatabaseSettings::kKey, "SslPassword", ""));
        const DatabaseSettings read = DatabaseSettings::read();
        EXPECT_EQ(read.server.password, c.password);
        EXPECT_EQ(read.server.sslPassword, c.sslPassword);
        // The first case has no password anywhere, which must be told apart from a sealed one. The
        // passphrase is present in every case, so the next line needs no such choice.
        EXPECT_EQ(read.secrets[0], *c.password != '\0' ? DatabaseSettings::Password::Sealed : DatabaseSettings::Password::None);
        EXPECT_EQ(read.secrets[1], DatabaseSettings::Password::Sealed);
        const CString connection = registry.readString(DatabaseSettings::kKey, "Connection", "");
        EXPECT_EQ(connection.Find("k3y"), -1) << connection.GetString();
        EXPECT_EQ(connection.Find("s3cret"), -1) << connection.GetString();
        EXPECT_EQ(connection.Find("old"), -1) << connection.GetString();
        // Only the secrets may leave the string: what remains must still count as the same
        // connection as the one given.
        EXPECT_TRUE(PgConnection::sameConnection(connection, c.connection)) << connection.GetString();
        for (const char* value : {"Password", "SslPassword"}) {
            const CString stored = registry.readString(DatabaseSettings::kKey, value, "");
            EXPECT_TRUE(stored.IsEmpty() || platform::isProtectedText(stored)) << value << ": " << stored.GetString();
        }
        // The second read finds the file already rewritten, so the values now come from the sealed
        // text and must be the same.
        const DatabaseSettings again = DatabaseSettings::read();
        EXPECT_EQ(again.server.password, c.password);
        EXPECT_EQ(again.server.sslPassword, c.sslPassword);
    }
}

// The settings file's writes, the one that fails counted from the first.
int g_writes = 0;
// Which write is to fail, counted from 1. The count starts again whenever a test sets g_writes to
// 0.
int g_failingWrite = 0;
// The hook's result is the error the write is to meet, 0 for none. With g_failingWrite at 2, the
// first write passes, the second fails as on a full disk and the third passes again.
int failOneWrite(platform::AtomicWriteStage stage, const std::string&)
{
    // The stage is tested first, so other stages of a write do not raise the count: one write of
    // the file counts once.
    return stage == platform::AtomicWriteStage::BeforeRename && ++g_writes == g_failingWrite ? ENOSPC : 0;
}

// A setting is one change of the settings file, and so are the secrets an
// older file kept in clear, sealed at its first read: a write that fails,
// wherever it fails, leaves the one before whole (never a new connection
// with the old password). The command line says what happened once it has.
TEST_F(DatabaseSettingsTest, ASettingIsWrittenWholeOrNotAtAllAndTheCommandLineSaysWhichOnceItIsSo)
{
    // Differs from the setting after it in the connection and in both secrets, so a mixture of the
    // two would match neither.
    DatabaseSettings before;
    before.server.connection = "host=/run/quorla dbname=old";
    before.server.password = "old pw";
    before.server.sslPassword = "old k3y";
    DatabaseSettings after;
    after.useServer = true;
    after.server.connection = "host=db.example.org dbname=new";
    after.server.password = "new pw";
    after.server.sslPassword = "new k3y";
    // True only if all four parts agree with the settings given. One part from another write is
    // enough to make it false.
    const auto holds = [](const DatabaseSettings& settings) {
        const DatabaseSettings read = DatabaseSettings::read();
        return read.useServer == settings.useServer && read.server.connection == settings.server.connection &&
               read.server.password == settings.server.password && read.server.sslPassword == settings.server.sslPassword;
    };
    CAppRegistry registry;
    // The four values as they are stored, sealed or clear, joined into one text: comparing it
    // before and after tells whether the file was changed at all.
    const auto raw = [&] {
        std::string values;
        for (const char* name : {"BackEnd", "Connection", "Password", "SslPassword"})
            values += std::string(registry.readString(DatabaseSettings::kKey, name, "").GetString()) + "|";
        return values;
    };
    // Four values could mean up to four writes of the file, so each is made to fail in turn. Where
    // a change takes fewer, the later rounds meet no failure, and the new setting must then be
    // there whole.
    for (int failing = 1; failing <= 4; ++failing) {
        SCOPED_TRACE(failing);
        CString reason;
        ASSERT_TRUE(DatabaseSettings::write(before, reason)) << reason.GetString();
        g_writes = 0;
        g_failingWrite = failing;
        platform::setAtomicWriteHookForTesting(failOneWrite);
        const bool written = DatabaseSettings::write(after, reason);
        // The hook is taken off before holds() reads, as reading may itself write to the file.
        platform::setAtomicWriteHookForTesting(nullptr);
        // The result and the file must agree: success means the new setting whole, failure the old
        // one whole.
        EXPECT_TRUE(holds(written ? after : before)) << reason.GetString();

        // An older file: both secrets in clear, one in the connection.
        ASSERT_TRUE(registry.writeStrings(DatabaseSettings::kKey, {{"BackEnd", "PostgreSQL"},
                                                                   {"Connection", "host=db sslpassword='k3y s'"},
                                                                   {"Password", "pw s"},
                                                                   {"SslPassword", ""}}));
        const std::string older = raw();
        g_writes = 0;
        platform::setAtomicWriteHookForTesting(failOneWrite);
        const DatabaseSettings read = DatabaseSettings::read();
        platform::setAtomicWriteHookForTesting(nullptr);
        // Judged from the file and not from what read() says, so that the next lines can compare
        // the two.
        const bool sealed = raw() != older;
        // With the sealing refused, the secrets are reported as still in clear; the settings must
        // not claim a seal that the file lacks.
        EXPECT_EQ(read.secrets[0], sealed ? DatabaseSettings::Password::Sealed : DatabaseSettings::Password::Clear);
        EXPECT_EQ(read.secrets[1], read.secrets[0]);
        if (sealed) {
            EXPECT_EQ(raw().find("k3y"), std::string::npos) << raw();
            EXPECT_EQ(raw().find("pw s"), std::string::npos) << raw();
        }
    }

    CString reason;
    ASSERT_TRUE(DatabaseSettings::write(before, reason)) << reason.GetString();
    std::istringstream none;
    std::ostringstream out;
    std::ostringstream err;
    {
        // The disk counts as full until the end of this block, so both commands in it meet the
        // failure, and the last command, after it, does not.
        const platform::FullDiskForTesting full;
        EXPECT_EQ(runDatabaseOptions({"--database", "service=other", "--force"}, none, out, err), 1);
        EXPECT_NE(err.str().find("the database setting was not written: the one before stays\n  The settings could not "
                                 "be written"),
                  std::string::npos)
            << err.str();
        std::istringstream typed("new pw\n");
        EXPECT_EQ(runDatabaseOptions({"--database-password", "--force"}, typed, out, err), 1);
        EXPECT_NE(err.str().find("the password was not stored: the one before stays\n"), std::string::npos) << err.str();
        // The phrase belongs to a forced setting that was really written, as the end of the test
        // shows. Here it would be untrue, so it may not have been printed before the write failed.
        EXPECT_EQ(err.str().find("written all the same"), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
    EXPECT_TRUE(holds(before));
    // The earlier failures are emptied out, so what is found next was said by the command that
    // succeeded.
    err.str("");
    EXPECT_EQ(runDatabaseOptions({"--database", "service=other", "--force"}, none, out, err), 0) << err.str();
    EXPECT_NE(err.str().find("written all the same\n"), std::string::npos) << err.str();
    EXPECT_NE(out.str().find("connection: \"service=other\""), std::string::npos) << out.str();
}

// The command line as a user types it: the setting written (forced: no
// server here), shown, the password read from the input, and the local
// file chosen again, the server's setting kept.
TEST_F(DatabaseSettingsTest, TheDatabaseOptionWritesAndShowsTheSettingAndThePasswordOptionSealsOne)
{
    std::istringstream none;
    std::ostringstream out;
    std::ostringstream err;
    // -1 means that the arguments hold no database option and the program is to go on with them; 0
    // and 1 mean the option was dealt with, well or not.
    EXPECT_EQ(runDatabaseOptions({"file.dds", "-x"}, none, out, err), -1);

    EXPECT_EQ(runDatabaseOptions({"--database", "service=quorla", "--force"}, none, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("connection: \"service=quorla\""), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("none stored"), std::string::npos) << out.str();

    // No server here: the password is stored untried only when forced.
    std::istringstream typed("s3cret\n");
    // Emptied so that the words looked for next come from the password command and not from the
    // one before.
    out.str("");
    EXPECT_EQ(runDatabaseOptions({"--database-password", "--force"}, typed, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("stored sealed"), std::string::npos) << out.str();
    EXPECT_EQ(DatabaseSettings::read().server.password, "s3cret");
    EXPECT_EQ(CAppRegistry().readString(DatabaseSettings::kKey, "Password", "").Find("s3cret"), -1);
    // The end of the input is no empty line: forced or not, it changes nothing.
    std::istringstream ended;
    // A stream without any text stands at its end from the start, unlike one holding just a
    // newline.
    err.str("");
    EXPECT_EQ(runDatabaseOptions({"--database-password", "--force"}, ended, out, err), 1);
    EXPECT_NE(err.str().find("nothing was changed"), std::string::npos) << err.str();
    EXPECT_EQ(DatabaseSettings::read().server.password, "s3cret");

    // The form with an equals sign this time, and a string that cannot be read. The setting before
    // has to remain, which the useServer check confirms.
    EXPECT_EQ(runDatabaseOptions({"--database=host=/tmp port"}, none, out, err), 1);
    EXPECT_NE(err.str().find("not written"), std::string::npos) << err.str();
    EXPECT_TRUE(DatabaseSettings::read().useServer);

    out.str("");
    EXPECT_EQ(runDatabaseOptions({"--database=local"}, none, out, err), 0);
    EXPECT_NE(out.str().find("local file"), std::string::npos) << out.str();
    EXPECT_FALSE(DatabaseSettings::read().useServer);
    // Choosing the local file only turns the server off. Its connection and password stay stored,
    // so going back needs neither typed again.
    EXPECT_EQ(DatabaseSettings::read().server.connection, "service=quorla");
    EXPECT_EQ(DatabaseSettings::read().server.password, "s3cret");

    // Back to the same server, its password with it; another starts without.
    EXPECT_EQ(runDatabaseOptions({"--database=service=quorla", "--force"}, none, out, err), 0) << err.str();
    EXPECT_EQ(DatabaseSettings::read().server.password, "s3cret");
    // A stored password belongs to the connection it was given for. With another one it is
    // dropped, even when forced, and so it is not offered to a different server.
    EXPECT_EQ(runDatabaseOptions({"--database=service=other", "--force"}, none, out, err), 0) << err.str();
    EXPECT_EQ(DatabaseSettings::read().server.password, "");
    // Alone, --force is still taken as a database option, but one with nothing to act on: hence 1,
    // and not the -1 of arguments that are none of its business.
    EXPECT_EQ(runDatabaseOptions({"--force"}, none, out, err), 1);
}

// What the command line says it wrote is what the next start reads, however
// long; what the settings cannot hold is refused in words, the setting
// before kept.
TEST_F(DatabaseSettingsTest, ALongSettingOrPasswordGivenOnTheCommandLineReadsBackWhole)
{
    std::istringstream none;
    std::ostringstream out;
    std::ostringstream err;
    for (const size_t length : {1100u, 4000u}) {
        SCOPED_TRACE(length);
        std::string given = "host=/nonexistent-quorla application_name=";
        // Pads the string to exactly the length wanted: the start is 42 characters long, so 1058
        // letters follow for 1100 and 3958 for 4000.
        given += std::string(length - given.size(), 'a');
        EXPECT_EQ(runDatabaseOptions({"--database", given, "--force"}, none, out, err), 0) << err.str();
        EXPECT_EQ(DatabaseSettings::read().server.connection, CString(given));
        // The newline ends the typed line and is not part of the password, as the comparison with
        // length letters below shows.
        std::istringstream typed(std::string(length, 'p') + "\n");
        EXPECT_EQ(runDatabaseOptions({"--database-password", "--force"}, typed, out, err), 0) << err.str();
        const DatabaseSettings read = DatabaseSettings::read();
        // The connection is checked a second time because storing the password writes the settings
        // again and must leave the long string whole.
        EXPECT_EQ(read.server.connection, CString(given));
        EXPECT_EQ(read.server.password, CString(std::string(length, 'p')));
        EXPECT_EQ(read.secrets[0], DatabaseSettings::Password::Sealed);
    }

    const DatabaseSettings before = DatabaseSettings::read();
    // The password alone is as long as the registry's limit, and sealing makes it longer still, so
    // it is the sealed size that the message speaks of.
    std::istringstream huge(std::string(platform::kMaxRegistryValueSize, 'p') + "\n");
    err.str("");
    EXPECT_EQ(runDatabaseOptions({"--database-password", "--force"}, huge, out, err), 1);
    EXPECT_NE(err.str().find("the password was not stored: the one before stays\n  The password, sealed, is "),
              std::string::npos)
        << err.str().substr(0, 300);
    EXPECT_NE(err.str().find("the settings hold at most 1048575 bytes a value"), std::string::npos);
    // The long password of the last round is still there, so the refusal came before anything was
    // replaced.
    EXPECT_EQ(DatabaseSettings::read().server.password, before.server.password);
}

} // namespace
