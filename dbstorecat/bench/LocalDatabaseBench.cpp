// The local database with 10,000 stored descriptions: filling the browser
// list's recordset, fetching one row by id and by name, asking whether a
// name exists, and storing one whole description. Then on each back end
// (the local file, and the PostgreSQL server whose socket folder
// QUORLA_PG_SOCKET names): storing 10,000 descriptions one by one as the
// program does, and listing them. A connect to the server, and the check
// of a setting's values that comes before any connect.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "base/CAppRegistry.h"
#include "dbinterfacecat/DBConnectionMgmt.h"
#include "dbinterfacecat/DDFilters.h"
#include "dbinterfacecat/PersistenceInterfaceFactory.h"
#include "dbinterfacecat/RecordsetInterface.h"
#include "dbstorecat/DDMainList.h"
#include "dbstorecat/SqlitePersistenceFactory.h"
#include "dbstorecat/SqliteStore.h"
#include "pgstorecat/PgConnection.h"
#include "pgstorecat/PgPersistenceFactory.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "platform/Folders.h"

namespace {

// A smoke run (QUORLA_BENCH_SMOKE, the tests' short run) only shows that it
// runs: a few rows, not the minutes that syncing 10,000 stores takes.
const int kRows = std::getenv("QUORLA_BENCH_SMOKE") != nullptr ? 100 : 10000;

// A temporary data folder with the test meter's models and a database of
// kRows descriptions: one stored whole, the rest copied from it.
class Sandbox {
public:
    Sandbox()
    {
        char templ[] = "/tmp/dbstorebenchXXXXXX";
        m_root = ::mkdtemp(templ);
        platform::setFolderRootForTesting(m_root);
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\2.1", "Quorla"});
        const std::string data = m_root + "/models/";
        std::filesystem::create_directories(data);
        for (const char* name : {"ClassDescriptions.td", "Mini.lmo", "Mini.pmo"})
            std::filesystem::copy_file(std::string(QUORLA_SOURCE_DIR) + "/devicedescriptioncat/tests/data/" + name,
                                       data + name);
        CAppRegistry().writeString("Path", "DataPath", data.c_str());
        createSqlitePersistenceFactory();

        fixture = std::make_unique<DeviceDescription>();
        fixture->createFromLogicalModel("Mini", false);
        fixture->setName("Fixture 0");
        fixture->setViewMaskName("Article M", DeviceDescription::kArticleMaskLayer);
        fixture->store(false);

        const std::string path =
            static_cast<SqlitePersistenceFactory*>(getPersistenceFactory())->getStore()->getPath();
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        const std::string copies = std::to_string(kRows - 1);
        sqlite3_exec(db,
                     ("BEGIN;"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + copies + ")"
                     " INSERT INTO DeviceDescriptions (DeviceDescName, Type, LogicalModelID, ModificationTime,"
                     " ModificatorName, MeterType, Firmware, Country, DeviceSeries, Body)"
                     " SELECT 'Fixture ' || i, i % 3, LogicalModelID, ModificationTime + i, 'user', 'ZMD',"
                     " 'P01', 49, 2, Body FROM n, DeviceDescriptions WHERE DeviceDescID = 1;"
                     "INSERT INTO DeviceDescriptionMasks SELECT DeviceDescID, 2, 'Article M' FROM DeviceDescriptions"
                     " WHERE DeviceDescID > 1;"
                     "COMMIT;").c_str(),
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    ~Sandbox()
    {
        fixture.reset();
        releasePersistence();
        CAppRegistry::clearApplicationNames();
        platform::setFolderRootForTesting("");
        std::filesystem::remove_all(m_root);
    }

    std::unique_ptr<DeviceDescription> fixture;

private:
    std::string m_root;
};

Sandbox& sandbox()
{
    static Sandbox instance;
    return instance;
}

void BM_FillListRecordset(benchmark::State& state)
{
    sandbox();
    DDMainList list;
    for (auto _ : state) {
        RecordsetInterface* rows = list.fillRecordset();
        int cells = 0;
        for (bool more = rows->moveFirst(); more; more = rows->moveNext())
            for (int field = 0; field < rows->getFieldCount(); ++field)
                cells += rows->getValue(field).toText().GetLength();
        benchmark::DoNotOptimize(cells);
        if (rows->getRecordCount() != kRows)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_FillListRecordset)->Unit(benchmark::kMillisecond);

void BM_FetchHeaderById(benchmark::State& state)
{
    sandbox();
    DDFilters filters;
    int id = 1;
    for (auto _ : state) {
        DBObjectMgmt* target = nullptr;
        if (!filters.getById(id, &target, true))
            state.SkipWithError("fetch failed");
        delete target;
        id = id % kRows + 1;
    }
}
BENCHMARK(BM_FetchHeaderById)->Unit(benchmark::kMicrosecond);

void BM_FetchHeaderByName(benchmark::State& state)
{
    sandbox();
    DDFilters filters;
    int i = 0;
    for (auto _ : state) {
        CString name;
        name.Format("Fixture %d", i);
        DBObjectMgmt* target = nullptr;
        if (!filters.getByName(name, &target, true))
            state.SkipWithError("fetch failed");
        delete target;
        i = (i + 1) % kRows;
    }
}
BENCHMARK(BM_FetchHeaderByName)->Unit(benchmark::kMicrosecond);

void BM_ExistsByName(benchmark::State& state)
{
    sandbox();
    DDFilters filters;
    int i = 0;
    for (auto _ : state) {
        CString name;
        name.Format("Fixture %d", i);
        benchmark::DoNotOptimize(filters.existsByName(name));
        i = (i + 7) % kRows;
    }
}
BENCHMARK(BM_ExistsByName)->Unit(benchmark::kMicrosecond);

void BM_StoreWholeDescription(benchmark::State& state)
{
    DeviceDescription& d = *sandbox().fixture;
    for (auto _ : state) {
        if (!d.store(false))
            state.SkipWithError("store failed");
    }
}
BENCHMARK(BM_StoreWholeDescription)->Unit(benchmark::kMillisecond);

// A database of its own on the server; none without QUORLA_PG_SOCKET.
class ServerDatabase {
public:
    ServerDatabase()
    {
        const char* socket = std::getenv("QUORLA_PG_SOCKET");
        if (socket == nullptr || socket[0] == '\0')
            return;
        settings.connection = PgConnection::keyword("host", socket) + " user=postgres";
        settings.database = ("quorla_bench_" + std::to_string(::getpid())).c_str();
        available = admin("CREATE DATABASE " + std::string(settings.database.GetString()));
        // Whether the server syncs its commits, which the figures depend on.
        PgSettings postgres = settings;
        postgres.database = "postgres";
        PgConnection connection;
        CString text;
        if (available && connection.connect(postgres, text)) {
            const PgResult fsync = connection.exec("SHOW fsync");
            const PgResult commit = connection.exec("SHOW synchronous_commit");
            durability = "fsync " + fsync.value(0, 0) + ", synchronous_commit " + commit.value(0, 0);
        }
    }
    ~ServerDatabase()
    {
        if (available)
            admin("DROP DATABASE " + std::string(settings.database.GetString()) + " WITH (FORCE)");
    }
    bool admin(const std::string& sql) const
    {
        PgSettings postgres = settings;
        postgres.database = "postgres";
        PgConnection connection;
        CString text;
        return connection.connect(postgres, text) && connection.exec(sql.c_str()).ok();
    }

    PgSettings settings;
    bool available = false;
    std::string durability;
};

// Without a server (QUORLA_PG_SOCKET) its benchmarks are left out, unless
// CI, which is given every service, runs them to fail.
bool serverAsked()
{
    return std::getenv("QUORLA_PG_SOCKET") != nullptr || std::getenv("CI") != nullptr;
}

// One for the process: each benchmark's own would ask for the same
// database name again.
ServerDatabase& serverDatabase()
{
    static ServerDatabase instance;
    return instance;
}

// One connect to the server as the program makes it, its setting's values
// checked before (over the socket; no store opened).
void BM_ConnectToServer(benchmark::State& state)
{
    ServerDatabase& server = serverDatabase();
    if (!server.available) {
        state.SkipWithError("QUORLA_PG_SOCKET is not set");
        return;
    }
    for (auto _ : state) {
        PgConnection connection;
        CString text;
        if (!connection.connect(server.settings, text))
            state.SkipWithError(text.GetString());
    }
}
[[maybe_unused]] const auto* const kConnectToServer =
    serverAsked() ? benchmark::RegisterBenchmark("BM_ConnectToServer", BM_ConnectToServer)->Unit(benchmark::kMicrosecond)
                  : nullptr;

// The check of a setting's own values before it is written: no connect.
void BM_CheckSettingValues(benchmark::State& state)
{
    const CString connection = "host=db.example.org port=5432 dbname=quorla user=kim sslmode=verify-full "
                               "keepalives_idle=30 target_session_attrs=read-write connect_timeout=5";
    for (auto _ : state) {
        CString reason;
        benchmark::DoNotOptimize(PgConnection::hasUsableValues(connection, reason));
    }
}
BENCHMARK(BM_CheckSettingValues)->Unit(benchmark::kMicrosecond);

// kRows descriptions stored through the back end of the argument (0 the
// local file, 1 the server), each in its own transaction.
void BM_StoreTenThousand(benchmark::State& state)
{
    sandbox();
    ServerDatabase& server = serverDatabase();
    const bool onServer = state.range(0) == 1;
    if (onServer && !server.available) {
        state.SkipWithError("QUORLA_PG_SOCKET is not set");
        return;
    }
    DeviceDescription& d = *sandbox().fixture;
    for (auto _ : state) {
        state.PauseTiming();
        releasePersistence();
        if (onServer) {
            server.admin("DROP DATABASE IF EXISTS " + std::string(server.settings.database.GetString()) + " WITH (FORCE)");
            server.admin("CREATE DATABASE " + std::string(server.settings.database.GetString()));
            installPersistenceFactory(new PgPersistenceFactory(server.settings));
        } else {
            const std::string path = platform::userDataFolder() + "/tenthousand.db";
            std::filesystem::remove(path);
            installPersistenceFactory(new SqlitePersistenceFactory(path));
        }
        DDFilters filters;
        state.ResumeTiming();
        for (int i = 0; i < kRows; ++i) {
            CString name;
            name.Format("Stored %d", i);
            d.setName(name);
            d.setPersistenceId(0);
            if (!filters.storeDataSet(&d)) {
                state.SkipWithError("store failed");
                break;
            }
        }
        state.PauseTiming();
        // Listed: the browser's recordset of every row.
        DDMainList list;
        constexpr int kLists = 5;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kLists; ++i) {
            RecordsetInterface* rows = list.fillRecordset();
            if (rows == nullptr || rows->getRecordCount() != kRows)
                state.SkipWithError("wrong row count");
        }
        const std::chrono::duration<double, std::milli> listed = std::chrono::steady_clock::now() - start;
        state.counters["list_ms"] = listed.count() / kLists;
        state.ResumeTiming();
    }
    state.counters["stores_per_s"] = benchmark::Counter(kRows, benchmark::Counter::kIsRate);
    state.SetLabel(onServer ? server.durability : "a sync each save");
    releasePersistence();
    d.setName("Fixture 0");
    d.setPersistenceId(1);
    d.setRowVersion(0);
    createSqlitePersistenceFactory();
}
[[maybe_unused]] const auto* const kStoreTenThousand = [] {
    auto* b = benchmark::RegisterBenchmark("BM_StoreTenThousand", BM_StoreTenThousand)->Arg(0);
    if (serverAsked())
        b->Arg(1);
    return b->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
}();

} // namespace
