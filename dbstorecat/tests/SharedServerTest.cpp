// What only a database server that several programs share has to get
// right: the other program's stores and locks, concurrent saves, a lost
// connection, a role that may only read; and the settings that choose it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "base/CAppRegistry.h"
#include "dbinterfacecat/DBError.h"
#include "dbinterfacecat/DDFilters.h"
#include "dbinterfacecat/RecordsetInterface.h"
#include "dbstorecat/DDMainList.h"
#include "dbstorecat/tests/StoreBackEnds.h"
#include "pgstorecat/DatabaseSettings.h"
#include "platform/DataProtection.h"

namespace {

using SharedServer = StoreSuite;

// The other program: its own connection to the same database, and its
// list of descriptions.
struct OtherProgram {
    explicit OtherProgram(std::shared_ptr<PgStore> store)
        : factory(std::move(store)), descriptions(factory.createDeviceDescHeaderInterface())
    {
    }
    OtherProgram() : OtherProgram(std::make_shared<PgStore>(TestServer::instance().settings())) {}

    PgPersistenceFactory factory;
    std::unique_ptr<PersistentDeviceDescHeaderInterface> descriptions;
};

// A store whose writes let something else happen once their transaction
// has taken its view of the tables.
class InterposingStore : public PgStore {
public:
    using PgStore::PgStore;
    std::function<void()> meanwhile;

    bool begin(StoreErrorState& error) override
    {
        if (!PgStore::begin(error))
            return false;
        prepare("SELECT COUNT(*) FROM DeviceDescriptions")->step();
        if (auto run = std::exchange(meanwhile, nullptr))
            run();
        return true;
    }
};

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
    auto theirs = makeFixture("Theirs");
    ASSERT_TRUE(other.descriptions->storeDataSet(theirs.get())) << other.descriptions->getLastErrorText().GetString();

    ASSERT_TRUE(DBConnectionMgmt::getInstance()->resynchronize(3, 0));
    rows = list.fillRecordset();
    ASSERT_TRUE(rows != nullptr);
    EXPECT_EQ(rows->getRecordCount(), 2);
    EXPECT_EQ(list.getRowName(1), "Theirs");

    // Locked by the other program: my save and my removal are refused.
    ASSERT_TRUE(other.descriptions->lockById(mine->getPersistenceId(), 1));
    mine->setModifierName("me");
    EXPECT_FALSE(mine->store(false));
    ASSERT_NE(mine->getError(), nullptr);
    ASSERT_NE(mine->getError()->getInner(), nullptr);
    EXPECT_EQ(mine->getError()->getInner()->getCode(), DBError::kDataSetLocked);
    EXPECT_NE(mine->getError()->getInner()->getText().Find("locked"), -1);
    EXPECT_TRUE(list.isRowLocked(0));
    EXPECT_EQ(list.removeRow(0), static_cast<int>(DBError::kDataSetLocked));
    shared()->resetError();

    ASSERT_TRUE(other.descriptions->unlockById(mine->getPersistenceId()));
    EXPECT_TRUE(mine->store(false)) << mine->getErrorText().GetString();
}

TEST_P(SharedServer, OfTwoOverlappingSavesOfADescriptionTheLaterIsRefusedWholeAsChangedByAnotherUser)
{
    auto mine = makeFixture("Shared");
    ASSERT_TRUE(mine->store(false));
    const int id = mine->getPersistenceId();

    auto store = std::make_shared<InterposingStore>(TestServer::instance().settings());
    OtherProgram other(store);
    const auto read = [&] {
        DBObjectMgmt* target = nullptr;
        EXPECT_TRUE(other.descriptions->fetchById(&target, id, false, false));
        std::unique_ptr<DeviceDescription> d(dynamic_cast<DeviceDescription*>(target));
        d->setModifierName("them");
        d->setViewMaskName("Their Mask", DeviceDescription::kArticleMaskLayer);
        return d;
    };
    auto theirs = read();
    // My save goes in while theirs is under way.
    store->meanwhile = [&] {
        mine->setModifierName("me");
        mine->setViewMaskName("My Mask", DeviceDescription::kArticleMaskLayer);
        EXPECT_TRUE(mine->store(false)) << mine->getErrorText().GetString();
    };
    EXPECT_FALSE(other.descriptions->storeDataSet(theirs.get()));
    EXPECT_EQ(other.descriptions->getLastErrorCode(), static_cast<int>(DBError::kChangedByAnotherUser));
    EXPECT_NE(other.descriptions->getLastErrorText().Find("Another program saved"), -1)
        << other.descriptions->getLastErrorText().GetString();

    auto stored = fetchById(id);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->getModifierName(), "me");
    EXPECT_EQ(stored->getArticleViewMaskName(), "My Mask");
    EXPECT_EQ(stored->getObjectCount(), mine->getObjectCount());

    // Repeated, it is still a save of what mine replaced; read again, it
    // wins whole.
    EXPECT_FALSE(other.descriptions->storeDataSet(theirs.get()));
    EXPECT_EQ(other.descriptions->getLastErrorCode(), static_cast<int>(DBError::kChangedByAnotherUser));
    theirs = read();
    ASSERT_TRUE(other.descriptions->storeDataSet(theirs.get())) << other.descriptions->getLastErrorText().GetString();
    stored = fetchById(id);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->getModifierName(), "them");
    EXPECT_EQ(stored->getArticleViewMaskName(), "Their Mask");
}

TEST_P(SharedServer, ASaveWaitsForRowsAnotherProgramHoldsOnlySoLongAndIsThenRefused)
{
    auto d = makeFixture("Held");
    ASSERT_TRUE(d->store(false));
    PgConnection other;
    CString text;
    ASSERT_TRUE(other.connect(TestServer::instance().settings(), text)) << text.GetString();
    ASSERT_TRUE(other.exec("BEGIN").ok());
    ASSERT_TRUE(other.exec("UPDATE DeviceDescriptions SET ModificatorName = 'other'").ok());

    d->setModifierName("me");
    DDFilters filters;
    EXPECT_FALSE(filters.storeDataSet(d.get()));
    EXPECT_EQ(shared()->getErrorCode(), DBError::kCommandTimeout);
    shared()->resetError();
    ASSERT_TRUE(other.exec("ROLLBACK").ok());
    EXPECT_TRUE(filters.storeDataSet(d.get())) << shared()->getErrorText().GetString();
}

TEST_P(SharedServer, AConnectionLostInsideAWriteLeavesTheRowWholeAndTheNextOperationConnectsAgain)
{
    auto d = makeFixture("Fixture A");
    d->setArticle(true);
    ASSERT_TRUE(d->store(false));
    const int id = d->getPersistenceId();
    // The server drops the connection half-way through the next save.
    ASSERT_EQ(TestServer::instance().execute(
                  "CREATE FUNCTION cut() RETURNS trigger AS $$ BEGIN PERFORM pg_terminate_backend(pg_backend_pid());"
                  " RETURN NEW; END $$ LANGUAGE plpgsql;"
                  "CREATE TRIGGER cut BEFORE INSERT ON DeviceDescriptionMasks FOR EACH ROW EXECUTE FUNCTION cut()"),
              "");
    d->setName("Renamed");
    d->setArticle(false);
    DDFilters filters;
    EXPECT_FALSE(filters.storeDataSet(d.get()));
    EXPECT_EQ(shared()->getErrorCode(), DBError::kConnectionClosed);
    EXPECT_FALSE(shared()->getDetailText().IsEmpty());
    EXPECT_EQ(DBConnectionMgmt::getInstance()->getConnectionState(), 0);
    ASSERT_EQ(TestServer::instance().execute("DROP TRIGGER cut ON DeviceDescriptionMasks"), "");
    shared()->resetError();

    auto kept = fetchById(id);
    ASSERT_NE(kept, nullptr) << shared()->getErrorText().GetString();
    EXPECT_EQ(kept->getName(), "Fixture A");
    EXPECT_TRUE(kept->isArticle());
    EXPECT_EQ(kept->getArticleViewMaskName(), "Article M");
    EXPECT_EQ(kept->getObjectCount(), d->getObjectCount());
    EXPECT_NE(DBConnectionMgmt::getInstance()->getConnectionState(), 0);
    EXPECT_TRUE(filters.storeDataSet(d.get())) << shared()->getErrorText().GetString();
}

TEST_P(SharedServer, AServerThatCannotBeReachedIsReportedByEveryOperation)
{
    releasePersistence();
    PgSettings nowhere = TestServer::instance().settings();
    nowhere.host = "/nonexistent/quorla-socket";
    installPersistenceFactory(new PgPersistenceFactory(nowhere));
    auto d = makeFixture("Fixture A");
    DDFilters filters;
    EXPECT_FALSE(filters.storeDataSet(d.get()));
    EXPECT_EQ(shared()->getErrorCode(), DBError::kConnectionClosed);
    EXPECT_NE(shared()->getDetailText().Find("/nonexistent/quorla-socket"), -1) << shared()->getDetailText().GetString();
    shared()->resetError();
    EXPECT_FALSE(DBConnectionMgmt::getInstance()->connect("", "", "", false, false));
    EXPECT_EQ(shared()->getErrorCode(), DBError::kConnectionClosed);
}

TEST_P(SharedServer, ARoleThatMayOnlyReadIsRefusedEveryWrite)
{
    auto d = makeFixture("Fixture A");
    ASSERT_TRUE(d->store(false));
    const int id = d->getPersistenceId();
    const std::string reader = TestServer::instance().reader();
    ASSERT_EQ(TestServer::instance().execute("GRANT SELECT ON ALL TABLES IN SCHEMA public TO " + reader), "");

    DBConnectionMgmt* connection = DBConnectionMgmt::getInstance();
    ASSERT_TRUE(connection->connect("", reader.c_str(), "", false, false)) << shared()->getErrorText().GetString();
    EXPECT_TRUE(connection->isReadOnly());
    DDFilters filters;
    EXPECT_TRUE(filters.existsById(id)) << "reading still works";
    d->setModifierName("reader");
    EXPECT_FALSE(filters.storeDataSet(d.get()));
    EXPECT_EQ(shared()->getErrorCode(), DBError::kConnectionReadOnly);
    shared()->resetError();
    EXPECT_FALSE(filters.lockById(id, 1));
    EXPECT_EQ(shared()->getErrorCode(), DBError::kConnectionReadOnly);
    shared()->resetError();
    auto fresh = makeFixture("Fixture B");
    EXPECT_FALSE(filters.storeDataSet(fresh.get()));
    EXPECT_EQ(shared()->getErrorCode(), DBError::kConnectionReadOnly);
    EXPECT_EQ(fetchById(id)->getModifierName(), "abc");
}

INSTANTIATE_TEST_SUITE_P(BackEnds, SharedServer, testing::Values(BackEnd::Server), backEndName);

using DatabaseSettingsTest = StoreTest;

TEST_F(DatabaseSettingsTest, TheLocalFileUnlessTheSettingsChooseTheServerWhosePasswordIsStoredSealed)
{
    releasePersistence();
    createPersistenceFactoryFromSettings();
    EXPECT_NE(dynamic_cast<SqlitePersistenceFactory*>(getPersistenceFactory()), nullptr);
    releasePersistence();

    DatabaseSettings settings;
    settings.useServer = true;
    settings.server = {"descriptions", "/run/quorla", 5433, "kim", "s3cret"};
    ASSERT_TRUE(DatabaseSettings::write(settings));
    const CString stored = CAppRegistry().readString(DatabaseSettings::kKey, "Password", "");
    EXPECT_TRUE(platform::isProtectedText(stored)) << stored.GetString();
    EXPECT_EQ(stored.Find("s3cret"), -1);

    const DatabaseSettings back = DatabaseSettings::read();
    EXPECT_TRUE(back.useServer);
    EXPECT_EQ(back.server.database, "descriptions");
    EXPECT_EQ(back.server.host, "/run/quorla");
    EXPECT_EQ(back.server.port, 5433);
    EXPECT_EQ(back.server.user, "kim");
    EXPECT_EQ(back.server.password, "s3cret");

    createPersistenceFactoryFromSettings();
    auto* server = dynamic_cast<PgPersistenceFactory*>(getPersistenceFactory());
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->getStore()->getSettings().user, "kim");
    EXPECT_NE(getDatabaseInterface(), nullptr);
}

} // namespace
