// What the user meets of either back end when it cannot serve: waits that
// end at their bound with a message that says why, a refusal told in the
// store's words, and the texts of the code page stored whatever their
// bytes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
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
#include "platform/tests/ScriptedWaiter.h"
#include "viewmodelcat/framework/ViewMask.h"

namespace {

class StoreWaits : public StoreSuite {
protected:
    // The local file's path; none on the server.
    std::string filePath() { return onServer() ? std::string() : store_path(); }
};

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

// Another program's write under way, taken by its statement on the server
// or on the file, until it is rolled back.
class OtherProgramsWrite {
public:
    OtherProgramsWrite(bool onServer, const std::string& file, const char* serverSql, const char* fileSql)
    {
        if (onServer) {
            CString text;
            EXPECT_TRUE(m_server.connect(TestServer::instance().settings(), text)) << text.GetString();
            m_held = m_server.exec("BEGIN").ok() && m_server.exec(serverSql).ok();
        } else {
            EXPECT_EQ(sqlite3_open(file.c_str(), &m_file), SQLITE_OK);
            m_held = sqlite3_exec(m_file, fileSql, nullptr, nullptr, nullptr) == SQLITE_OK;
        }
    }
    ~OtherProgramsWrite() { end(); }
    OtherProgramsWrite(const OtherProgramsWrite&) = delete;
    OtherProgramsWrite& operator=(const OtherProgramsWrite&) = delete;
    bool held() const { return m_held; }
    void end()
    {
        if (m_server.isGood())
            EXPECT_TRUE(m_server.exec("ROLLBACK").ok());
        m_server.close();
        if (m_file != nullptr) {
            EXPECT_EQ(sqlite3_exec(m_file, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(m_file);
        }
        m_file = nullptr;
    }

private:
    PgConnection m_server;
    sqlite3* m_file = nullptr;
    bool m_held = false;
};

// The program's store again, with its pauses between tries seen and the
// back end's own wait given (none: its own).
PauseHook& installPausingStore(bool onServer, const std::string& file, int ownWaitMs = 0)
{
    std::shared_ptr<SqlStore> store;
    PauseHook* hook = nullptr;
    if (onServer) {
        PgSettings settings = TestServer::instance().settings();
        if (ownWaitMs > 0)
            settings.connection += CString(" options='-c lock_timeout=") + std::to_string(ownWaitMs).c_str() + "'";
        auto pausing = std::make_shared<FreedAtThePause<PgStore>>(settings);
        hook = pausing.get();
        store = pausing;
    } else {
        auto pausing = std::make_shared<FreedAtThePause<SqliteStore>>(file);
        if (ownWaitMs > 0)
            pausing->setBusyTimeoutMs(ownWaitMs);
        hook = pausing.get();
        store = pausing;
    }
    releasePersistence();
    installPersistenceFactory(new StorePersistenceFactory(store));
    return *hook;
}

TEST_P(StoreWaits, ABusyWriteIsTriedAgainUntilTheOtherWriteIsOverAndPastItsBoundSaysTheStoreIsBusy)
{
    auto d = makeFixture("Fixture A");
    ASSERT_TRUE(d->store(false)) << d->getErrorText().GetString();
    const int id = d->getPersistenceId();
    // The file's write lock, the row's on the server. Reads still go.
    OtherProgramsWrite other(onServer(), filePath(), "UPDATE DeviceDescriptions SET ModificatorName = 'other'",
                             "BEGIN IMMEDIATE");
    ASSERT_TRUE(other.held());

    sqlStore().setBusyRetryMs(0);
    d->setModifierName("me");
    DDFilters filters;
    EXPECT_FALSE(filters.storeDataSet(d.get()));
    EXPECT_EQ(shared()->getErrorCode(), DBError::kCommandTimeout);
    EXPECT_EQ(shared()->getDetailText().Find("The store is busy"), 0) << shared()->getDetailText().GetString();
    EXPECT_NE(shared()->getDetailText().Find("nothing was written"), -1) << shared()->getDetailText().GetString();
    shared()->resetError();

    PauseHook& hook = installPausingStore(onServer(), filePath());
    hook.free = [&] { other.end(); };
    auto mine = fetchById(id);
    ASSERT_NE(mine, nullptr) << shared()->getDetailText().GetString();
    mine->setModifierName("me");
    EXPECT_TRUE(mine->store(false)) << mine->getErrorText().GetString();
    EXPECT_EQ(hook.pauses, 1);
    EXPECT_EQ(fetchById(id)->getModifierName(), "me");
}

// A read that another program's hold of the tables keeps waiting goes the
// way of a write: tried again within the bound, then said to be busy.
TEST_P(StoreWaits, ABusyReadIsTriedAgainAsAWriteIsAndPastItsBoundSaysTheStoreIsBusy)
{
    auto d = makeFixture("Fixture A");
    ASSERT_TRUE(d->store(false)) << d->getErrorText().GetString();
    const int id = d->getPersistenceId();
    // As an upgrade of the tables holds them on the server.
    OtherProgramsWrite other(onServer(), filePath(), "LOCK TABLE DeviceDescriptions IN ACCESS EXCLUSIVE MODE",
                             "BEGIN EXCLUSIVE");
    ASSERT_TRUE(other.held());
    // Each try waits the back end's own short while.
    PauseHook& hook = installPausingStore(onServer(), filePath(), 100);

    sqlStore().setBusyRetryMs(0);
    EXPECT_EQ(fetchById(id), nullptr);
    EXPECT_EQ(shared()->getErrorCode(), DBError::kCommandTimeout);
    EXPECT_EQ(shared()->getDetailText().Find("The store is busy"), 0) << shared()->getDetailText().GetString();
    EXPECT_EQ(shared()->getDetailText().Find("written"), -1) << shared()->getDetailText().GetString();
    shared()->resetError();
    EXPECT_EQ(hook.pauses, 0);

    sqlStore().setBusyRetryMs(SqlStore::kBusyRetryMs);
    hook.free = [&] { other.end(); };
    auto read = fetchById(id);
    ASSERT_NE(read, nullptr) << shared()->getDetailText().GetString();
    EXPECT_EQ(read->getName(), "Fixture A");
    EXPECT_EQ(hook.pauses, 1);
}

// On a thread that may not block (the window's), neither back end waits
// itself for another program's write: the store's tries again wait through
// the program's waiter, told which store waits; stopped, nothing is
// written and the words say so; once the other write is over, it goes.
TEST_P(StoreWaits, OnAThreadThatMayNotBlockABusyWriteWaitsThroughTheProgramsWaiterAndAStopWritesNothing)
{
    auto d = makeFixture("Fixture A");
    d->setModifierName("first");
    ASSERT_TRUE(d->store(false)) << d->getErrorText().GetString();
    const int id = d->getPersistenceId();
    const std::string file = filePath();
    ScriptedWaiter waiter;
    // Connected on this thread now, with the waiter in place.
    PauseHook& hook = installPausingStore(onServer(), file);
    for (const bool stops : {true, false}) {
        SCOPED_TRACE(stops ? "Stop Waiting" : "the other write is over meanwhile");
        auto mine = fetchById(id);
        ASSERT_NE(mine, nullptr) << shared()->getDetailText().GetString();
        OtherProgramsWrite other(onServer(), file, "UPDATE DeviceDescriptions SET ModificatorName = 'other'",
                                 "BEGIN IMMEDIATE");
        ASSERT_TRUE(other.held());
        waiter.told.clear();
        waiter.stops = stops;
        waiter.letGo = [&] { other.end(); };
        mine->setModifierName("me");
        const auto started = std::chrono::steady_clock::now();
        DDFilters filters;
        EXPECT_EQ(filters.storeDataSet(mine.get()), !stops);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(SqliteStore::kBusyTimeoutMs));
        ASSERT_EQ(waiter.told.size(), 1u);
        EXPECT_NE(waiter.told[0].find("is busy: another program's write holds it at this moment. This write waits"),
                  std::string::npos) << waiter.told[0];
        if (stops) {
            EXPECT_EQ(shared()->getErrorCode(), DBError::kCommandTimeout);
            EXPECT_EQ(shared()->getDetailText().Find("The wait for the store was stopped"), 0)
                << shared()->getDetailText().GetString();
            EXPECT_NE(shared()->getDetailText().Find("nothing was written"), -1) << shared()->getDetailText().GetString();
            shared()->resetError();
        }
        other.end();
        EXPECT_EQ(fetchById(id)->getModifierName(), stops ? "first" : "me");
    }
    EXPECT_EQ(hook.pauses, 0);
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
    // The mask's number 1 has no words of its own (its text is another's).
    EXPECT_EQ(mask.getAllErrorTexts().Find("Data set is locked for edition."), 0) << mask.getAllErrorTexts().GetString();
}

INSTANTIATE_TEST_SUITE_P(BackEnds, StoreWaits, testing::Values(BackEnd::Local, BackEnd::Server), backEndName);

} // namespace
