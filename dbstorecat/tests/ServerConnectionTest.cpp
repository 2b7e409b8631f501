// The connection to the server as its setting gives it: what is wrong
// with a setting, told as that; the waits and keep-alives the connection
// string gives over the program's own; what to do about a missing
// password; and the choice of libpq's defaults at start-up.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/CAppRegistry.h"
#include "dbstorecat/tests/ServerProxy.h"
#include "dbstorecat/tests/StoreBackEnds.h"
#include "pgstorecat/DatabaseSettings.h"

namespace {

// libpq's environment for one test.
class Environment {
public:
    explicit Environment(std::vector<std::pair<std::string, std::string>> values) : m_values(std::move(values))
    {
        for (const auto& [name, value] : m_values)
            ::setenv(name.c_str(), value.c_str(), 1);
    }
    ~Environment()
    {
        for (const auto& [name, value] : m_values)
            ::unsetenv(name.c_str());
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    std::vector<std::pair<std::string, std::string>> m_values;
};

class ServerConnection : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        if (!TestServer::instance().available())
            TestServer::missing();
    }
    static PgSettings direct(const std::string& more, int connectTimeoutMs = 10000)
    {
        PgSettings s = TestServer::instance().settings();
        s.connection += CString(" ") + more.c_str();
        s.connectTimeoutMs = connectTimeoutMs;
        return s;
    }
};

TEST_F(ServerConnection, AValueLibpqCannotUseIsToldAsTheSettingAndTheConnectionStringBoundsTheWait)
{
    ServerProxy silent(TestServer::instance().socketFolder());
    silent.set(ServerProxy::Mode::Silent);
    auto quiet = [&](const char* more) {
        PgSettings s = silent.settings(TestServer::instance().databaseName().c_str());
        s.connection += CString(" ") + more;
        s.connectTimeoutMs = 300;
        return s;
    };
    const std::string services = root + "/pg_service.conf";
    std::ofstream(services) << "[slow]\nconnect_timeout=2\n";
    const struct {
        const char* what;
        PgSettings settings;
        PgConnection::Failure failure;
        const char* words;
        std::vector<std::pair<std::string, std::string>> environment = {};
    } cases[] = {
        {"a port that is no number", direct("port=abc"), PgConnection::Failure::Setting, "\"abc\""},
        {"an unknown service", direct("service=nosuch"), PgConnection::Failure::Setting, "nosuch"},
        {"a wait that is no number", direct("connect_timeout=abc"), PgConnection::Failure::Setting, "connect_timeout"},
        {"no server at the socket", direct("host=/nonexistent/quorla"), PgConnection::Failure::Unreachable,
         "/nonexistent/quorla"},
        // libpq's least wait is 2 s.
        {"the connection string's wait", quiet("connect_timeout=1"), PgConnection::Failure::Silent, "within 2000 ms"},
        {"libpq's no limit", quiet("connect_timeout=0"), PgConnection::Failure::Silent, "within 300 ms"},
        {"the environment's wait", quiet(""), PgConnection::Failure::Silent, "within 3000 ms",
         {{"PGCONNECT_TIMEOUT", "3"}}},
        {"the string's wait over the environment's", quiet("connect_timeout=2"), PgConnection::Failure::Silent,
         "within 2000 ms", {{"PGCONNECT_TIMEOUT", "3"}}},
        {"a service's wait", quiet("service=slow"), PgConnection::Failure::Silent, "within 2000 ms",
         {{"PGSERVICEFILE", services}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Environment environment(c.environment);
        PgConnection connection;
        CString text;
        EXPECT_FALSE(connection.connect(c.settings, text));
        EXPECT_EQ(connection.getFailure(), c.failure);
        EXPECT_NE(text.Find(c.words), -1) << text.GetString();
    }
}

// The program's keep-alives and its bounds of a statement's answer and of
// a wait for another program's rows are defaults: the connection string's
// win, but for the client encoding, which the texts need.
TEST_F(ServerConnection, TheConnectionStringsKeepAlivesAndShorterBoundsWinOverTheProgramsOwn)
{
    const struct {
        const char* keyword;
        const char* given;
        const char* ours;
        const char* theirs;
    } keywords[] = {
        {"keepalives", "keepalives=0", "1", "0"},
        {"keepalives_idle", "keepalives_idle=30", "10", "30"},
        {"keepalives_interval", "keepalives_interval=2", "5", "2"},
        {"keepalives_count", "keepalives_count=9", "3", "9"},
        {"tcp_user_timeout", "tcp_user_timeout=7000", "15000", "7000"},
        {"application_name", "application_name=mine", "", "mine"},
        {"client_encoding", "client_encoding=LATIN1", "UTF8", "UTF8"},
    };
    std::string given;
    for (const auto& k : keywords)
        given += std::string(k.given) + " ";
    for (bool withString : {false, true}) {
        SCOPED_TRACE(withString ? "given" : "the program's");
        PgConnection connection;
        CString text;
        ASSERT_TRUE(connection.connect(direct(withString ? given : ""), text)) << text.GetString();
        for (const auto& k : keywords)
            EXPECT_EQ(connection.option(k.keyword), withString ? k.theirs : k.ours) << k.keyword;
    }

    const struct {
        const char* options;
        const char* statement;
        const char* lock;
    } bounds[] = {
        {"", "15s", "2s"},
        {"options='-c statement_timeout=1000 -c lock_timeout=500'", "1s", "500ms"},
        {"options='-c statement_timeout=0 -c lock_timeout=60000'", "15s", "2s"},
    };
    for (const auto& b : bounds) {
        SCOPED_TRACE(b.options);
        PgStore store(direct(b.options));
        StoreErrorState error;
        ASSERT_TRUE(store.open(true, error)) << error.getText().GetString();
        EXPECT_EQ(store.connection().exec("SHOW statement_timeout").value(0, 0), b.statement);
        EXPECT_EQ(store.connection().exec("SHOW lock_timeout").value(0, 0), b.lock);
    }
}

// A role that must give a password (the test cluster asks the members of
// quorla_passworded for one), and a password file of libpq's.
TEST_F(ServerConnection, ARefusalForWantOfAPasswordSaysWhatToDoAboutIt)
{
    const std::string role = TestServer::instance().databaseName() + "_pw";
    ASSERT_EQ(TestServer::instance().execute("DO $$ BEGIN CREATE ROLE quorla_passworded; EXCEPTION WHEN"
                                             " duplicate_object OR unique_violation THEN NULL; END $$",
                                             "postgres"),
              "");
    ASSERT_EQ(TestServer::instance().execute("DROP ROLE IF EXISTS " + role + "; CREATE ROLE " + role +
                                                 " LOGIN PASSWORD 'pw s3cret' IN ROLE quorla_passworded",
                                             "postgres"),
              "");
    const std::string file = root + "/pgpass";
    std::ofstream(file) << "*:*:*:" << role << ":pw s3cret\n";
    PgSettings settings = TestServer::instance().settings();
    settings.connection = PgConnection::keyword("host", TestServer::instance().socketFolder().c_str()) + " user=" +
                          role.c_str() + " " + PgConnection::keyword("passfile", file.c_str());

    const struct {
        const char* what;
        unsigned mode;
        bool sealedElsewhere;
        const char* hint;
    } cases[] = {
        {"a password file others may read", 0644, false, "ignores"},
        {"a password sealed elsewhere", 0000, true, "sealed on another machine: type it again"},
        {"none at all", 0000, false, "give it in ~/.pgpass or to quorla --database-password"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.mode != 0)
            ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        else
            std::remove(file.c_str());
        settings.passwordSealedElsewhere = c.sealedElsewhere;
        PgConnection connection;
        CString text;
        EXPECT_FALSE(connection.connect(settings, text));
        EXPECT_EQ(connection.getFailure(), PgConnection::Failure::Refused);
        EXPECT_NE(text.Find(c.hint), -1) << text.GetString();
        if (c.mode != 0) {
            EXPECT_NE(text.Find(file.c_str()), -1) << text.GetString();
            EXPECT_NE(text.Find("0644"), -1) << text.GetString();
            // The same file, as libpq wants it.
            ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
            EXPECT_TRUE(connection.connect(settings, text)) << text.GetString();
        }
    }
    EXPECT_EQ(TestServer::instance().execute("DROP ROLE " + role, "postgres"), "");
}

// An empty connection is libpq's defaults and environment, also where an
// earlier form of the settings left its values.
TEST_F(ServerConnection, AnEmptyConnectionIsLibpqsEnvironmentAtStartUp)
{
    CAppRegistry registry;
    ASSERT_TRUE(registry.writeString(DatabaseSettings::kKey, "BackEnd", "PostgreSQL"));
    ASSERT_TRUE(registry.writeString(DatabaseSettings::kKey, "Host", "/nonexistent/quorla"));
    ASSERT_TRUE(registry.writeString(DatabaseSettings::kKey, "Connection", ""));
    const Environment environment({{"PGHOST", TestServer::instance().socketFolder()},
                                   {"PGUSER", "postgres"},
                                   {"PGDATABASE", TestServer::instance().databaseName()}});
    releasePersistence();
    createPersistenceFactoryFromSettings();
    auto* server = dynamic_cast<PgPersistenceFactory*>(getPersistenceFactory());
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->getStore()->getSettings().connection, "");
    StoreErrorState error;
    EXPECT_TRUE(server->getStore()->open(true, error)) << error.getText().GetString();
}

} // namespace
