#pragma once
// The store's suite on each back end: the local file, and a PostgreSQL
// server whose socket folder QUORLA_PG_SOCKET names (a private cluster of
// scripts/pg-test-cluster.sh). Each test program has a database of its own
// on the server, emptied before every test. Without the variable the
// server's cases are skipped when run by hand, and fail where a cluster is
// expected (CI).
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "dbinterfacecat/DDFilters.h"
#include "dbstorecat/tests/StoreTestSupport.h"
#include "pgstorecat/PgConnection.h"
#include "pgstorecat/PgPersistenceFactory.h"
#include "pgstorecat/PgStore.h"

// Whether the system's list of users has an entry for this user (many
// containers have none).
inline bool systemListsThisUser()
{
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    return ::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr;
}

// libpq names the user of a connection string without one after that list,
// and refuses every string where it has no entry, whatever its values: a
// user there gives it PGUSER, and so does the test program, a name that no
// role has, as the user's own elsewhere.
inline const bool kLibpqHasAUser = [] {
    if (!systemListsThisUser())
        ::setenv("PGUSER", ("uid" + std::to_string(::geteuid())).c_str(), 0);
    return true;
}();

enum class BackEnd { Local, Server };

inline std::string backEndName(const testing::TestParamInfo<BackEnd>& info)
{
    return info.param == BackEnd::Local ? "LocalFile" : "Server";
}

// The server of the tests and this program's database on it.
class TestServer {
public:
    static TestServer& instance()
    {
        static TestServer server;
        return server;
    }
    static constexpr const char* kMissing =
        "QUORLA_PG_SOCKET is not set: the PostgreSQL cases need a cluster (scripts/pg-test-cluster.sh start)";

    bool available() const { return !m_socket.empty(); }
    // A skip by hand, a failure in CI (which runs the cluster script).
    static void missing()
    {
        const char* ci = std::getenv("CI");
        if (ci != nullptr && ci[0] != '\0' && std::string(ci) != "false" && std::string(ci) != "0")
            GTEST_FAIL() << kMissing << " (CI is set: the cluster was expected)";
        GTEST_SKIP() << kMissing;
    }
    const std::string& socketFolder() const { return m_socket; }
    // The program's back end: the emptied database; false without a server.
    bool install() const
    {
        if (!available())
            return false;
        empty();
        releasePersistence();
        installPersistenceFactory(new PgPersistenceFactory(settings()));
        return true;
    }
    // The settings of the program's database as the superuser of the cluster.
    PgSettings settings(const char* database = nullptr) const
    {
        PgSettings s;
        s.connection = PgConnection::keyword("host", m_socket.c_str()) + " user=postgres";
        s.database = database != nullptr ? database : m_database.c_str();
        return s;
    }
    std::string reader() const { return m_database + "_reader"; }
    const std::string& databaseName() const { return m_database; }
    // Statements as another program sees the database; the result's text
    // when they fail, else empty.
    std::string execute(const std::string& sql, const char* database = nullptr) const
    {
        PgConnection connection;
        CString text;
        if (!connection.connect(settings(database), text))
            return text.GetString();
        const PgResult result = connection.exec(sql.c_str());
        return result.ok() ? std::string() : std::string(result.message().GetString());
    }
    // Ends the connection that holds the data set of the id checked out, as
    // a restarting server or an administrator does; true once it is gone.
    bool endHoldersConnection(int id) const
    {
        PgConnection connection;
        CString text;
        if (!connection.connect(settings(), text))
            return false;
        const std::string sql = "SELECT pg_terminate_backend(pid, 10000) FROM pg_locks WHERE locktype = 'advisory'"
                                " AND granted AND objsubid = 2 AND objid = " +
                                std::to_string(id) +
                                " AND database = (SELECT oid FROM pg_database WHERE datname = current_database())";
        const PgResult result = connection.exec(sql.c_str());
        return result.ok() && result.rows() == 1 && result.value(0, 0) == "t";
    }
    // Nothing stored, and no tables.
    void empty() const
    {
        EXPECT_EQ(execute("DROP SCHEMA public CASCADE; CREATE SCHEMA public; GRANT USAGE ON SCHEMA public TO " +
                          reader()),
                  "");
    }

private:
    TestServer()
    {
        if (const char* socket = std::getenv("QUORLA_PG_SOCKET"); socket != nullptr && socket[0] != '\0')
            m_socket = socket;
        if (m_socket.empty())
            return;
        m_database = "quorla_test_" + std::to_string(::getpid());
        execute("DROP DATABASE IF EXISTS " + m_database, "postgres");
        execute("DROP ROLE IF EXISTS " + reader(), "postgres");
        const std::string made = execute("CREATE DATABASE " + m_database, "postgres") +
                                 execute("CREATE ROLE " + reader() + " LOGIN", "postgres");
        if (!made.empty()) {
            ADD_FAILURE() << "the test database could not be made: " << made;
            m_socket.clear();
        }
    }
    ~TestServer()
    {
        if (m_socket.empty())
            return;
        execute("DROP DATABASE IF EXISTS " + m_database + " WITH (FORCE)", "postgres");
        execute("DROP ROLE IF EXISTS " + reader(), "postgres");
    }

    std::string m_socket;
    std::string m_database;
};

class StoreSuite : public StoreTest, public testing::WithParamInterface<BackEnd> {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        if (GetParam() == BackEnd::Local)
            return;
        if (!TestServer::instance().install())
            TestServer::missing();
    }

    bool onServer() const { return GetParam() == BackEnd::Server; }
    // Another program on the database: a store of its own.
    std::shared_ptr<SqlStore> otherStore()
    {
        if (onServer())
            return std::make_shared<PgStore>(TestServer::instance().settings());
        return std::make_shared<SqliteStore>(store_path());
    }
    SqlStore& sqlStore() { return *static_cast<StorePersistenceFactory*>(getPersistenceFactory())->getSqlStore(); }
    PgStore& server() { return *static_cast<PgPersistenceFactory*>(getPersistenceFactory())->getStore(); }

    // A statement behind the program's back, in the back end's own words.
    void executeOn(const char* localSql, const std::string& serverSql)
    {
        if (onServer())
            EXPECT_EQ(TestServer::instance().execute(serverSql), "") << serverSql;
        else
            execute(localSql);
    }
    // Whether the tables exist.
    bool tablesExist()
    {
        if (!onServer())
            return fileExists();
        PgConnection connection;
        CString text;
        if (!connection.connect(TestServer::instance().settings(), text))
            return false;
        const PgResult result = connection.exec("SELECT to_regclass('devicedescriptions') IS NOT NULL");
        return result.ok() && result.value(0, 0) == "t";
    }
    // The tables made now, taken back to an older version (1 or 2) as it
    // left them.
    void downgradeTo(int version)
    {
        std::string drop;
        if (version <= 2)
            for (const char* table : {"DeviceDescriptions", "ViewMasks"})
                for (const char* column : {"RowVersion", "CheckOutUser", "CheckOutMachine", "LockUser", "LockMachine"})
                    drop += std::string("ALTER TABLE ") + table + " DROP COLUMN " + column + ";";
        if (version <= 1)
            drop += "ALTER TABLE DeviceDescriptions DROP COLUMN IsReadOnly;";
        const std::string number = std::to_string(version);
        sqlStore().close();
        executeOn((drop + "PRAGMA user_version = " + number).c_str(),
                  drop + "UPDATE SchemaVersion SET Version = " + number);
    }
    // Inserts into the mask table fail with "refused" until allowMasks.
    void refuseMasks()
    {
        executeOn("CREATE TRIGGER refuse BEFORE INSERT ON DeviceDescriptionMasks BEGIN SELECT RAISE(ABORT, 'refused'); END",
                  "CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql;"
                  "CREATE TRIGGER refuse BEFORE INSERT ON DeviceDescriptionMasks FOR EACH ROW EXECUTE FUNCTION refuse()");
    }
    void allowMasks() { executeOn("DROP TRIGGER refuse", "DROP TRIGGER refuse ON DeviceDescriptionMasks"); }
};
