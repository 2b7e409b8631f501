// What the user meets of either back end when it cannot serve: waits that
// end at their bound with a message that says why, a refusal told in the
// store's words, and the texts of the code page stored whatever their
// bytes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <utility>

#include "dbinterfacecat/DBError.h"
#include "dbinterfacecat/DDFilters.h"
#include "dbinterfacecat/ViewMaskFilters.h"
#include "dbstorecat/DDMainList.h"
#include "dbstorecat/StorePersistenceFactory.h"
#include "dbstorecat/tests/ServerProxy.h"
#include "dbstorecat/tests/StoreBackEnds.h"
#include "viewmodelcat/framework/ViewMask.h"

namespace {

using StoreWaits = StoreSuite;

// The local file's counterpart of a server that stops answering is
// another program holding the file; each is given up at its bound, a write
// and a read alike, and served again once it answers.
TEST_P(StoreWaits, AStoreThatStopsAnsweringIsGivenUpAtItsBoundWithAMessageThenServesAgain)
{
    std::unique_ptr<ServerProxy> way;
    if (onServer()) {
        way = std::make_unique<ServerProxy>(TestServer::instance().socketFolder());
        way->install(TestServer::instance().settings(), 400);
    }
    auto d = makeFixture("Fixture A");
    ASSERT_TRUE(d->store(false)) << d->getErrorText().GetString();
    const int id = d->getPersistenceId();

    sqlite3* holder = nullptr;
    if (onServer()) {
        way->set(ServerProxy::Mode::Silent);
    } else {
        // One wait of the file's own, not the tries again of a busy write.
        sqlStore().setBusyRetryMs(0);
        ASSERT_EQ(sqlite3_open(store_path().c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    const DWORD expected = onServer() ? DBError::kServerNotAnswering : DBError::kCommandTimeout;
    d->setModifierName("me");
    DDFilters filters;
    EXPECT_FALSE(filters.storeDataSet(d.get()));
    EXPECT_EQ(shared()->getErrorCode(), expected);
    EXPECT_FALSE(shared()->getDetailText().IsEmpty());
    if (onServer()) {
        EXPECT_NE(shared()->getErrorText().Find("does not answer"), -1) << shared()->getErrorText().GetString();
        EXPECT_NE(shared()->getDetailText().Find("No answer"), -1) << shared()->getDetailText().GetString();
    }
    shared()->resetError();
    EXPECT_EQ(fetchById(id), nullptr);
    EXPECT_EQ(shared()->getErrorCode(), expected);
    shared()->resetError();

    if (onServer())
        way->set(ServerProxy::Mode::Passing);
    else
        sqlite3_close(holder);
    EXPECT_TRUE(filters.storeDataSet(d.get())) << shared()->getDetailText().GetString();
    auto stored = fetchById(id);
    ASSERT_NE(stored, nullptr) << shared()->getDetailText().GetString();
    EXPECT_EQ(stored->getModifierName(), "me");
}

// Lets the other program's write go at the first pause between two tries.
struct PauseHook {
    std::function<void()> free;
    int pauses = 0;
};
template <class Store>
class FreedAtThePause : public Store, public PauseHook {
public:
    using Store::Store;

protected:
    void pauseBeforeRetry() override
    {
        ++pauses;
        if (auto go = std::exchange(free, nullptr))
            go();
    }
};

TEST_P(StoreWaits, ABusyWriteIsTriedAgainUntilTheOtherWriteIsOverAndPastItsBoundSaysTheStoreIsBusy)
{
    auto d = makeFixture("Fixture A");
    ASSERT_TRUE(d->store(false)) << d->getErrorText().GetString();
    const int id = d->getPersistenceId();
    // Another program's write under way: the file's write lock, the row's
    // on the server. Reads still go.
    sqlite3* file = nullptr;
    PgConnection server;
    if (onServer()) {
        CString text;
        ASSERT_TRUE(server.connect(TestServer::instance().settings(), text)) << text.GetString();
        ASSERT_TRUE(server.exec("BEGIN").ok());
        ASSERT_TRUE(server.exec("UPDATE DeviceDescriptions SET ModificatorName = 'other'").ok());
    } else {
        ASSERT_EQ(sqlite3_open(store_path().c_str(), &file), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(file, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    const auto freeTheOther = [&] {
        if (onServer()) {
            EXPECT_TRUE(server.exec("ROLLBACK").ok());
        } else {
            EXPECT_EQ(sqlite3_exec(file, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(file);
        }
    };

    sqlStore().setBusyRetryMs(0);
    d->setModifierName("me");
    DDFilters filters;
    EXPECT_FALSE(filters.storeDataSet(d.get()));
    EXPECT_EQ(shared()->getErrorCode(), DBError::kCommandTimeout);
    EXPECT_EQ(shared()->getDetailText().Find("The store is busy"), 0) << shared()->getDetailText().GetString();
    shared()->resetError();

    std::shared_ptr<SqlStore> store;
    PauseHook* hook = nullptr;
    if (onServer()) {
        auto pausing = std::make_shared<FreedAtThePause<PgStore>>(TestServer::instance().settings());
        hook = pausing.get();
        store = pausing;
    } else {
        auto pausing = std::make_shared<FreedAtThePause<SqliteStore>>(store_path());
        hook = pausing.get();
        store = pausing;
    }
    releasePersistence();
    installPersistenceFactory(new StorePersistenceFactory(store));
    hook->free = freeTheOther;
    auto mine = fetchById(id);
    ASSERT_NE(mine, nullptr) << shared()->getDetailText().GetString();
    mine->setModifierName("me");
    EXPECT_TRUE(mine->store(false)) << mine->getErrorText().GetString();
    EXPECT_EQ(hook->pauses, 1);
    EXPECT_EQ(fetchById(id)->getModifierName(), "me");
    if (hook->free)
        freeTheOther();
}

TEST_P(StoreWaits, EveryByteOfTheCodePageIsStoredAndReadBackTheFiveUndefinedOnesToo)
{
    const CString name("Meter \x81\x8D\x8F\x90\x9D \x80\xE4\xFF");
    auto d = makeFixture(name);
    d->setModifierName("\x81 and \x9D");
    d->setViewMaskName("Mask \x8F\x90", DeviceDescription::kArticleMaskLayer);
    ASSERT_TRUE(d->store(false)) << d->getErrorText().GetString();
    EXPECT_TRUE(DDFilters().existsByName(name));
    EXPECT_FALSE(DDFilters().existsByName("Meter"));

    auto whole = fetchById(d->getPersistenceId());
    ASSERT_NE(whole, nullptr) << shared()->getDetailText().GetString();
    EXPECT_EQ(whole->getName(), name);
    EXPECT_EQ(whole->getModifierName(), "\x81 and \x9D");
    EXPECT_EQ(whole->getArticleViewMaskName(), "Mask \x8F\x90");
    DDMainList list;
    ASSERT_EQ(list.getRowCount(), 1);
    EXPECT_EQ(list.getRowName(0), name);
}

// A data set's failure in the store is told in the store's words, first:
// the error 1 that carries it has none of its own.
TEST_P(StoreWaits, ARefusedStoreOfADescriptionOrAViewMaskIsToldInTheStoresWords)
{
    ViewMask mask;
    mask.setName("Mask A");
    mask.setViewModelName("Mini_01");
    ASSERT_TRUE(mask.store(false)) << mask.getErrorText().GetString();
    auto d = makeFixture("Fixture A");
    ASSERT_TRUE(d->store(false)) << d->getErrorText().GetString();
    ASSERT_TRUE(ViewMaskFilters().lockById(mask.getPersistenceId(), 1));
    ASSERT_TRUE(DDFilters().lockById(d->getPersistenceId(), 1));

    const struct {
        const char* what;
        ErrorHandlerInterface& errors;
        bool stored;
        const char* detail;
    } cases[] = {
        {"view mask", mask, mask.store(false), "View mask 'Mask A' is locked (level 1)"},
        {"description", *d, d->store(false), "Device description 'Fixture A' is locked (level 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.stored);
        EXPECT_EQ(c.errors.getErrorCode(), 1u) << "the database's error is the cause of error 1";
        EXPECT_EQ(c.errors.getErrorText(), "Data set is locked for edition.");
        EXPECT_NE(c.errors.getDetailText().Find(c.detail), -1) << c.errors.getDetailText().GetString();
    }
}

INSTANTIATE_TEST_SUITE_P(BackEnds, StoreWaits, testing::Values(BackEnd::Local, BackEnd::Server), backEndName);

} // namespace
