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

// Each host of a list is bounded on its own, as libpq bounds it: a silent
// first host is given up for the next. A server that starts up refuses
// every connection for a while: it is tried again within the bound, and
// said to be starting when it still refuses.
TEST_F(ServerConnection, EachHostIsBoundedOnItsOwnAndAServerThatStartsUpIsTriedAgain)
{
    ServerProxy silent(TestServer::instance().socketFolder());
    silent.set(ServerProxy::Mode::Silent);
    ServerProxy otherSilent(TestServer::instance().socketFolder());
    otherSilent.set(ServerProxy::Mode::Silent);
    ServerProxy starting(TestServer::instance().socketFolder());
    const std::string socket = TestServer::instance().socketFolder();
    const std::string quiet = std::to_string(silent.port());
    const auto hosts = [&](const std::string& list, const std::string& ports) {
        PgSettings s = TestServer::instance().settings();
        s.connection = CString(("host=" + list + " port=" + ports + " user=postgres sslmode=disable").c_str());
        s.connectTimeoutMs = 300;
        return s;
    };
    const struct {
        const char* what;
        PgSettings settings;
        int startsFor;
        PgConnection::Failure failure;
        std::vector<std::string> words;
        int boundMs = 300;
    } cases[] = {
        {"a silent host, then the server", hosts("127.0.0.1," + socket, quiet + ",5432"), 0,
         PgConnection::Failure::None, {}},
        {"a silent host, then no server", hosts("127.0.0.1,/nonexistent/quorla", quiet + ",5432"), 0,
         PgConnection::Failure::Silent, {"no answer from 127.0.0.1:" + quiet + " within 300 ms", "/nonexistent/quorla"}},
        {"two silent hosts", hosts("127.0.0.1,127.0.0.1", quiet + "," + std::to_string(otherSilent.port())), 0,
         PgConnection::Failure::Silent,
         {"127.0.0.1:" + quiet + " within 300 ms", "127.0.0.1:" + std::to_string(otherSilent.port()) + " within 300 ms"}},
        {"a server that starts up", starting.settings(TestServer::instance().databaseName().c_str()), 2,
         PgConnection::Failure::None, {}, 2000},
        {"a server that stays starting", starting.settings(TestServer::instance().databaseName().c_str()), 1000,
         PgConnection::Failure::Starting, {"the database system is starting up"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        starting.startUpFor(c.startsFor);
        PgSettings settings = c.settings;
        settings.connectTimeoutMs = c.boundMs;
        PgConnection connection;
        CString text;
        EXPECT_EQ(connection.connect(settings, text), c.failure == PgConnection::Failure::None) << text.GetString();
        EXPECT_EQ(connection.getFailure(), c.failure);
        for (const std::string& word : c.words)
            EXPECT_NE(text.Find(word.c_str()), -1) << text.GetString();
        // The server's SQLSTATE is read, not shown.
        EXPECT_EQ(text.Find("57P03"), -1) << text.GetString();
        EXPECT_EQ(text.Find("LOCATION"), -1) << text.GetString();
    }
    starting.startUpFor(0);

    // A refusal's words are libpq's usual ones.
    PgSettings missing = TestServer::instance().settings("no_such_database");
    PgConnection connection;
    CString text;
    EXPECT_FALSE(connection.connect(missing, text));
    EXPECT_EQ(connection.getFailure(), PgConnection::Failure::Refused);
    EXPECT_NE(text.Find("FATAL:  database \"no_such_database\" does not exist"), -1) << text.GetString();
    EXPECT_EQ(text.Find("\n"), -1) << text.GetString();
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

// What needs no server: settings compared by their meaning, values libpq
// can never use, and the passwords of any text that may quote a connection
// string.
TEST(ConnectionStrings, TheSameSettingInAnotherFormIsTheSameAndAValueLibpqCanNeverUseIsFound)
{
    const struct {
        const char* one;
        const char* other;
        bool same;
    } pairs[] = {
        {"host=db port=5433 dbname=quorla user=kim", "user=kim dbname=quorla host=db port=5433", true},
        {"host=db dbname=quorla user=kim", "postgresql://kim@db/quorla", true},
        {"host=db user=kim", "host=db user=kim password=s3cret", true},
        {"quorla", "dbname=quorla", true},
        {"", "", true},
        {"host=db user=kim", "host=db user=kim port=5433", false},
        {"host=db user=kim", "host=db user=kit", false},
        {"host='unclosed", "host='unclosed", true},
        {"host='unclosed", "host='unclosed ", false},
    };
    for (const auto& p : pairs)
        EXPECT_EQ(PgConnection::sameConnection(p.one, p.other), p.same) << p.one << " | " << p.other;

    const struct {
        const char* connection;
        bool usable;
        const char* words;
    } values[] = {
        {"port=abc", false, "\"abc\""},
        {"host=/tmp sslmode=sometimes", false, "sslmode"},
        {"host=a,b port=1,2,3", false, "port"},
        {"connect_timeout=abc", false, "connect_timeout"},
        {"service=nosuch", true, ""},
        {"host=/nonexistent/quorla", true, ""},
        {"host=/nonexistent/quorla port=5433", true, ""},
    };
    for (const auto& v : values) {
        CString reason;
        EXPECT_EQ(PgConnection::hasUsableValues(v.connection, reason), v.usable) << v.connection;
        EXPECT_NE(reason.Find(v.words), -1) << v.connection << ": " << reason.GetString();
    }
}

TEST(ConnectionStrings, EveryPasswordOfATextIsMaskedWhateverFormItTakes)
{
    const struct {
        const char* given;
        const char* shown;
    } cases[] = {
        {"host=db password=s3cret user=kim", "host=db password=******** user=kim"},
        {"host=db password = 's3 \\' cret' user=kim", "host=db password = ******** user=kim"},
        {"host=db PASSWORD='s3cret", "host=db PASSWORD=********"},
        {"postgresql://kim:s3cret@db/quorla", "postgresql://kim:********@db/quorla"},
        {"POSTGRES://kim:s%33cr%40t@[::1]:5433/quorla", "POSTGRES://kim:********@[::1]:5433/quorla"},
        {"postgresql://db/quorla?user=kim&password=s3cret&sslmode=disable",
         "postgresql://db/quorla?user=kim&password=********&sslmode=disable"},
        {"postgresql://db/quorla?pass%77ord=s3cret", "postgresql://db/quorla?pass%77ord=********"},
        {"invalid URI: \"postgresql://kim:s3cret@[::1/q\"", "invalid URI: \"postgresql://kim:********@[::1/q\""},
        // Nothing of these is a password.
        {"password authentication failed for user \"kim\"", "password authentication failed for user \"kim\""},
        {"postgresql://kim@db/quorla passwordless=1", "postgresql://kim@db/quorla passwordless=1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PgConnection::maskPasswords(c.given), c.shown) << c.given;

    // libpq's own words, which quote the whole URI, and the setting shown
    // where libpq cannot read it.
    const CString uri = "postgresql://kim:s3cret@[::1/q";
    CString connection = uri;
    CString password;
    CString reason;
    EXPECT_FALSE(PgConnection::takePassword(connection, password, reason));
    EXPECT_NE(reason.Find("postgresql://kim:********@"), -1) << reason.GetString();
    PgSettings settings;
    settings.connection = uri;
    EXPECT_EQ(PgConnection::describe(settings), "\"postgresql://kim:********@[::1/q\"");
    PgConnection unreadable;
    CString text;
    EXPECT_FALSE(unreadable.connect(settings, text));
    EXPECT_EQ(text.Find("s3cret"), -1) << text.GetString();
    EXPECT_EQ(unreadable.lastMessage().Find("s3cret"), -1);
}

} // namespace
