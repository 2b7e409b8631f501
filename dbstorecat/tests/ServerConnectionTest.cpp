// The connection to the server as its setting gives it: what is wrong
// with a setting, told as that; the waits and keep-alives the connection
// string gives over the program's own; what to do about a missing
// password; and the choice of libpq's defaults at start-up.
#include <gtest/gtest.h>

#include <libpq-fe.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/CAppRegistry.h"
#include "dbinterfacecat/DBError.h"
#include "dbstorecat/tests/ServerProxy.h"
#include "dbstorecat/tests/StoreBackEnds.h"
#include "pgstorecat/DatabaseSettings.h"
#include "platform/DataProtection.h"
#include "platform/tests/NoFile.h"
#include "platform/tests/PipeGuard.h"

namespace {

// libpq's environment for one test; what was there before comes back.
class Environment {
public:
    explicit Environment(std::vector<std::pair<std::string, std::string>> values) : m_values(std::move(values))
    {
        for (const auto& [name, value] : m_values) {
            const char* before = std::getenv(name.c_str());
            m_before.emplace_back(before != nullptr, before != nullptr ? before : "");
            ::setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~Environment()
    {
        for (size_t i = m_values.size(); i-- > 0;) {
            if (m_before[i].first)
                ::setenv(m_values[i].first.c_str(), m_before[i].second.c_str(), 1);
            else
                ::unsetenv(m_values[i].first.c_str());
        }
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    std::vector<std::pair<std::string, std::string>> m_values;
    std::vector<std::pair<bool, std::string>> m_before;
};


// Connections to the way's port are taken in the order they come: once a
// last one of its own is taken, every one before it has been counted.
int takenSoFar(const ServerProxy& way)
{
    const int before = way.taken();
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(way.port()));
    EXPECT_EQ(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (way.taken() == before && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::close(socket);
    return way.taken() - 1;
}

// libpq's own word on a connection string, with no server: with its
// keep-alives on, a TCP connection to a way that takes it and never
// answers. It takes the values when it has sent its first message and
// waits for the answer, and refuses one when it fails before. Its blocking
// connect, which alone reads connect_timeout, to a way that closes at
// once: it refuses the value in words that name it, else tells of the
// close.
bool libpqTakes(const CString& connection, bool blocking)
{
    if (blocking) {
        PGconn* conn = PQconnectdb(connection.GetString());
        const bool named = std::strstr(PQerrorMessage(conn), "\"connect_timeout\"") != nullptr;
        PQfinish(conn);
        return !named;
    }
    PGconn* conn = PQconnectStart(connection.GetString());
    PostgresPollingStatusType step = PGRES_POLLING_WRITING;
    for (int steps = 0; steps < 20 && PQstatus(conn) != CONNECTION_BAD; ++steps) {
        const ConnStatusType status = PQstatus(conn);
        if (step == PGRES_POLLING_READING && (status == CONNECTION_AWAITING_RESPONSE ||
                                              status == CONNECTION_SSL_STARTUP || status == CONNECTION_GSS_STARTUP))
            break;
        pollfd watched{PQsocket(conn), static_cast<short>(step == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        if (::poll(&watched, 1, 30000) <= 0)
            break;
        step = PQconnectPoll(conn);
    }
    const bool takes = PQstatus(conn) != CONNECTION_BAD;
    PQfinish(conn);
    return takes;
}

// What the work returns, done in a child process whose /etc/hosts is the
// file given (bound over it in a mount namespace of its own); the
// system's reason instead where it refuses the namespace (not root, say).
bool withHosts(const std::string& hostsFile, const std::function<std::string()>& work, std::string& result)
{
    int pipe[2];
    if (::pipe(pipe) != 0) {
        result = std::strerror(errno);
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        std::string out;
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(hostsFile.c_str(), "/etc/hosts", nullptr, MS_BIND, nullptr) != 0)
            out = std::string("!a mount namespace of its own: ") + std::strerror(errno);
        else
            out = "=" + work();
        for (size_t sent = 0; sent < out.size();) {
            const ssize_t n = ::write(pipe[1], out.data() + sent, out.size() - sent);
            if (n <= 0)
                break;
            sent += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string out;
    char buffer[4096];
    for (pollfd watched{pipe[0], POLLIN, 0}; ::poll(&watched, 1, 120000) > 0;) {
        const ssize_t got = ::read(pipe[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        out.append(buffer, static_cast<size_t>(got));
    }
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    result = out.empty() ? std::string("the child told nothing") : out.substr(1);
    return !out.empty() && out[0] == '=';
}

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

// libpq gives each address of a host name its own wait; so does the
// program: a name whose first address keeps silent is served by its
// second, and the words of a name that failed name each address tried.
// The name is the test's own, with [::1] and 127.0.0.1, in a hosts file
// that a child process alone sees as /etc/hosts.
TEST_F(ServerConnection, EachAddressOfAHostNameIsBoundedOnItsOwnAndNamedWhenItFails)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a mount namespace of its own, for a hosts file of the test's, needs root";
    // The server on 127.0.0.1 and a way that never answers on [::1], on one port.
    const std::string socket = TestServer::instance().socketFolder();
    std::unique_ptr<ServerProxy> server;
    std::unique_ptr<ServerProxy> silent;
    for (int tries = 0; tries < 20 && (silent == nullptr || !silent->listening()); ++tries) {
        server = std::make_unique<ServerProxy>(socket);
        silent = std::make_unique<ServerProxy>(socket, AF_INET6, server->port());
    }
    ASSERT_TRUE(silent->listening()) << "no port free on both 127.0.0.1 and [::1]";
    silent->set(ServerProxy::Mode::Silent);
    const std::string hosts = root + "/hosts";
    std::ofstream(hosts) << "127.0.0.1 localhost\n::1 dual.quorla.test\n127.0.0.1 dual.quorla.test\n";
    const std::string port = std::to_string(server->port());
    PgSettings settings = TestServer::instance().settings();
    settings.connection = CString("host=dual.quorla.test sslmode=disable user=postgres port=") + port.c_str();
    settings.connectTimeoutMs = 300;
    const auto tryIt = [&] {
        PgConnection connection;
        CString text;
        const bool made = connection.connect(settings, text);
        return std::to_string(static_cast<int>(made ? PgConnection::Failure::None : connection.getFailure())) + " " +
               text.GetString();
    };
    std::string result;
    if (!withHosts(hosts, [] { return std::string(); }, result))
        GTEST_SKIP() << result;

    ASSERT_TRUE(withHosts(hosts, tryIt, result));
    EXPECT_EQ(result, std::to_string(static_cast<int>(PgConnection::Failure::None)) + " ");

    server->set(ServerProxy::Mode::Silent);
    ASSERT_TRUE(withHosts(hosts, tryIt, result));
    EXPECT_EQ(result.rfind(std::to_string(static_cast<int>(PgConnection::Failure::Silent)) + " ", 0), 0u) << result;
    EXPECT_NE(result.find("no answer from dual.quorla.test (::1):" + port + " within 300 ms"), std::string::npos) << result;
    EXPECT_NE(result.find("no answer from dual.quorla.test (127.0.0.1):" + port + " within 300 ms"), std::string::npos)
        << result;

    // Addresses where no one listens are told in libpq's words, beside the
    // silent one, or alone.
    server->set(ServerProxy::Mode::Down);
    ASSERT_TRUE(withHosts(hosts, tryIt, result));
    EXPECT_NE(result.find("(::1):" + port + " within 300 ms"), std::string::npos) << result;
    EXPECT_NE(result.find("\"127.0.0.1\", port " + port + " failed"), std::string::npos) << result;
    silent->set(ServerProxy::Mode::Down);
    ASSERT_TRUE(withHosts(hosts, tryIt, result));
    EXPECT_EQ(result.rfind(std::to_string(static_cast<int>(PgConnection::Failure::Unreachable)) + " ", 0), 0u) << result;
    EXPECT_NE(result.find("::1"), std::string::npos) << result;
    EXPECT_NE(result.find("127.0.0.1"), std::string::npos) << result;
    server->set(ServerProxy::Mode::Silent);
    ASSERT_TRUE(withHosts(hosts, tryIt, result));
    EXPECT_NE(result.find("\"::1\", port " + port + " failed"), std::string::npos) << result;
    EXPECT_NE(result.find("(127.0.0.1):" + port + " within 300 ms"), std::string::npos) << result;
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

// Every secret that libpq lists (those it shows as "*") is one that the
// settings keep beside the connection string: taken out of it in either
// form, neither shown nor told apart, and given to the connection.
TEST_F(ServerConnection, EverySecretOfLibpqIsKeptBesideTheConnectionStringAndGivenToTheConnection)
{
    std::set<std::string> listed;
    PQconninfoOption* keywords = PQconndefaults();
    for (const PQconninfoOption* o = keywords; o != nullptr && o->keyword != nullptr; ++o)
        if (o->dispchar != nullptr && std::strchr(o->dispchar, '*') != nullptr)
            listed.insert(o->keyword);
    PQconninfoFree(keywords);
    std::set<std::string> kept;
    for (const PgSecret& secret : kPgSecrets)
        kept.insert(secret.keyword);
    EXPECT_EQ(kept, listed);

    for (const PgSecret& secret : kPgSecrets) {
        SCOPED_TRACE(secret.keyword);
        const std::string keyword = secret.keyword;
        for (const std::string& form :
             {"host=db " + keyword + "='s3 cret' user=kim", "postgresql://kim@db?" + keyword + "=s3%20cret"}) {
            SCOPED_TRACE(form);
            PgSettings given;
            given.connection = form.c_str();
            EXPECT_EQ(PgConnection::describe(given), "\"user=kim host=db\"");
            CString reason;
            ASSERT_TRUE(PgConnection::takeSecrets(given, reason)) << reason.GetString();
            EXPECT_EQ(given.*secret.value, "s3 cret");
            EXPECT_EQ(given.connection, "user=kim host=db");
            EXPECT_TRUE(PgConnection::sameConnection(form.c_str(), "host=db user=kim"));
        }
        // The test cluster trusts the connection: any value connects.
        PgSettings settings = TestServer::instance().settings();
        settings.*secret.value = "s3 cret";
        PgConnection connection;
        CString text;
        ASSERT_TRUE(connection.connect(settings, text)) << text.GetString();
        EXPECT_EQ(connection.option(secret.keyword), "s3 cret");
    }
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
        // A URI's bracketed host and percent-escapes as libpq reads them.
        {"postgresql://k%69m@[::1]:5433/q%3F", "host=::1 port=5433 user=kim dbname=q?", true},
    };
    for (const auto& p : pairs)
        EXPECT_EQ(PgConnection::sameConnection(p.one, p.other), p.same) << p.one << " | " << p.other;
    // libpq is given a setting to its first NUL: what follows is no keyword.
    const CString cut("quorla\0host=elsewhere", 21);
    EXPECT_TRUE(PgConnection::sameConnection(cut, "dbname=quorla"));
    PgSettings settings;
    settings.connection = cut;
    EXPECT_EQ(PgConnection::describe(settings), "\"dbname=quorla\"");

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

// Every value that libpq reads as a number or a choice is checked as libpq
// checks it, before any connect: over libpq's own list of keywords, each
// has its rule, and the check takes what libpq takes.
TEST(ConnectionStrings, EveryValueIsCheckedAsLibpqChecksItOverLibpqsOwnKeywords)
{
    ServerProxy silent("/nonexistent/quorla");
    silent.set(ServerProxy::Mode::Silent);
    ServerProxy closing("/nonexistent/quorla");
    closing.set(ServerProxy::Mode::Closing);
    const std::string port = std::to_string(silent.port());
    const std::vector<std::string> odd = {"abc", "", "0", "1", "-1", "2", "127", "128", "32767", "32768",
                                          "99999999999", " 7 ", "+3", "7x", "0x1", "require", "disable", "prefer",
                                          "allow", "verify-full", "TLSv1", "TLSv1.3", "tlsv1.2", "read-write",
                                          "prefer-standby", "Prefer", "any"};
    // libpq fails here for what the value asks, not for the value: there is
    // no credential cache for GSSAPI's encryption; an empty user name is
    // looked up in the system's list of users, which PGUSER does not stand
    // in for.
    std::set<std::pair<std::string, std::string>> beyondTheValue = {{"gssencmode", "require"}};
    if (!systemListsThisUser())
        beyondTheValue.insert({"user", ""});
    PQconninfoOption* keywords = PQconndefaults();
    ASSERT_NE(keywords, nullptr);
    for (const PQconninfoOption* o = keywords; o->keyword != nullptr; ++o) {
        const std::string keyword = o->keyword;
        SCOPED_TRACE(keyword);
        const PgConnection::ValueRule rule = PgConnection::valueRule(keyword.c_str());
        EXPECT_NE(rule, PgConnection::ValueRule::Unknown) << "a keyword of libpq that the check does not know";
        // The address itself, and a service that may yet be defined, are
        // not judged by their text.
        if (keyword == "host" || keyword == "service") {
            EXPECT_EQ(rule, keyword == "host" ? PgConnection::ValueRule::Hosts : PgConnection::ValueRule::Text);
            continue;
        }
        std::vector<std::string> values = odd;
        if (keyword == "port")
            values = {port, " " + port + " ", "+" + port, port + "x", "abc", "", "0", "70000", port + "," + port};
        // Only the loopback: libpq would connect to any address it takes.
        if (keyword == "hostaddr")
            values = {"127.0.0.1", " 127.0.0.1", "127.0.0.1x", "999.0.0.1", "abc", "127.0.0.1,127.0.0.1"};
        for (const std::string& value : values) {
            // libpq's default port is no way of the test's.
            if (keyword == "port" && value.empty())
                continue;
            const bool blocking = keyword == "connect_timeout";
            const CString connection = CString("host=127.0.0.1 port=") +
                                       std::to_string(blocking ? closing.port() : silent.port()).c_str() + " " +
                                       PgConnection::keyword(keyword.c_str(), value.c_str());
            CString reason;
            const bool ours = PgConnection::hasUsableValues(connection, reason);
            if (beyondTheValue.count({keyword, value}) != 0) {
                EXPECT_TRUE(ours) << connection.GetString() << ": " << reason.GetString();
                continue;
            }
            EXPECT_EQ(ours, libpqTakes(connection, blocking)) << connection.GetString() << ": " << reason.GetString();
            if (!ours) {
                EXPECT_NE(reason.Find(keyword.c_str()), -1) << reason.GetString();
                EXPECT_NE(reason.Find(("\"" + value + "\"").c_str()), -1) << reason.GetString();
            }
        }
    }
    PQconninfoFree(keywords);
}

// The values libpq would connect with are checked before any connect,
// those of a service and of the environment too, and told with where they
// come from; a setting whose own values are good may still be written
// (--force): the service and the environment may yet change.
using ConnectionChecks = StoreTest;
TEST_F(ConnectionChecks, AValueLibpqCannotUseIsToldBeforeAnyConnectWhereverItComesFrom)
{
    ServerProxy untouched("/nonexistent/quorla");
    untouched.set(ServerProxy::Mode::Silent);
    const std::string at = "host=127.0.0.1 port=" + std::to_string(untouched.port());
    const std::string services = root + "/pg_service.conf";
    std::ofstream(services) << "[sometimes]\nsslmode=sometimes\n[noport]\nport=abc\n[nowait]\nconnect_timeout=soon\n";
    const std::pair<std::string, std::string> file = {"PGSERVICEFILE", services};
    const struct {
        std::string connection;
        std::vector<std::pair<std::string, std::string>> environment;
        std::vector<std::string> words;
        bool own;
    } cases[] = {
        {at + " keepalives=abc", {}, {"invalid integer value \"abc\" for connection option \"keepalives\""}, true},
        {at + " keepalives_idle=abc", {}, {"\"abc\"", "keepalives_idle"}, true},
        {at + " keepalives_idle=0", {}, {"\"0\"", "keepalives_idle", "TCP_KEEPIDLE"}, true},
        {at + " keepalives_count=-x", {}, {"\"-x\"", "keepalives_count"}, true},
        {at + " tcp_user_timeout=abc", {}, {"\"abc\"", "tcp_user_timeout"}, true},
        {at + " keepalives_interval=99999999999", {}, {"\"99999999999\"", "keepalives_interval"}, true},
        {at + " sslmode=sometimes", {}, {"\"sometimes\"", "sslmode"}, true},
        {"host=127.0.0.1 port=70000", {}, {"\"70000\"", "port"}, true},
        {"hostaddr=127.0.0.1x port=5432", {}, {"\"127.0.0.1x\"", "hostaddr"}, true},
        // libpq reads "ss@127.0.0.1" for the host: the rest of the password.
        {"postgresql://kim:p@ss@127.0.0.1/q", {}, {"host \"********@127.0.0.1\"", "%40"}, true},
        {at + " service=sometimes", {file}, {"\"sometimes\"", "sslmode", "(from the service \"sometimes\")"}, false},
        {"host=127.0.0.1 service=noport", {file}, {"\"abc\"", "port", "from the service"}, false},
        {at + " service=nowait", {file}, {"\"soon\"", "connect_timeout", "from the service"}, false},
        {at, {{"PGSSLMODE", "sometimes"}}, {"\"sometimes\"", "(from PGSSLMODE)"}, false},
        {"host=127.0.0.1", {{"PGPORT", "abc"}}, {"\"abc\"", "port", "(from PGPORT)"}, false},
        {at, {{"PGCONNECT_TIMEOUT", "abc"}}, {"\"abc\"", "connect_timeout", "(from PGCONNECT_TIMEOUT)"}, false},
        {at, {{"PGTARGETSESSIONATTRS", "any-old"}}, {"\"any-old\"", "(from PGTARGETSESSIONATTRS)"}, false},
        {"host=127.0.0.1", {{"PGHOSTADDR", "abc"}}, {"\"abc\"", "hostaddr", "(from PGHOSTADDR)"}, false},
        {at, {{"PGSSLMINPROTOCOLVERSION", "TLSv1.3"}, {"PGSSLMAXPROTOCOLVERSION", "TLSv1.2"}},
         {"invalid SSL protocol version range"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.connection);
        const Environment environment(c.environment);
        PgSettings settings;
        settings.connection = c.connection.c_str();
        settings.connectTimeoutMs = 300;
        PgConnection connection;
        CString text;
        EXPECT_FALSE(connection.connect(settings, text));
        EXPECT_EQ(connection.getFailure(), PgConnection::Failure::Setting);
        for (const std::string& word : c.words)
            EXPECT_NE(text.Find(word.c_str()), -1) << text.GetString();
        CString reason;
        EXPECT_EQ(PgConnection::hasUsableValues(settings.connection, reason), !c.own) << reason.GetString();
        EXPECT_EQ(text.Find("ss@"), -1) << text.GetString();
        EXPECT_EQ(reason.Find("ss@"), -1) << reason.GetString();
        EXPECT_EQ(PgConnection::describe(settings).Find("ss@"), -1) << PgConnection::describe(settings).GetString();
    }
    EXPECT_EQ(takenSoFar(untouched), 0) << "a value libpq cannot use was connected with";
}

// "Refuses" is the server's word, with its SQLSTATE; a connection that
// is closed during the connect without one is told as closed, with
// libpq's words, whether or not SSL was asked for first.
TEST(ConnectionStrings, AConnectionClosedWithoutAWordIsToldAsClosedNotAsRefused)
{
    ServerProxy closing("/nonexistent/quorla");
    closing.set(ServerProxy::Mode::Closing);
    for (const char* ssl : {"sslmode=disable", "sslmode=prefer", "sslmode=require"}) {
        SCOPED_TRACE(ssl);
        PgSettings settings;
        settings.connection = CString("host=127.0.0.1 user=postgres ") + ssl + " port=" +
                              std::to_string(closing.port()).c_str();
        settings.connectTimeoutMs = 5000;
        PgConnection connection;
        CString text;
        EXPECT_FALSE(connection.connect(settings, text));
        EXPECT_EQ(connection.getFailure(), PgConnection::Failure::Closed) << text.GetString();
        EXPECT_NE(text.Find("server closed the connection unexpectedly"), -1) << text.GetString();
        PgStore store(settings);
        StoreErrorState error;
        EXPECT_FALSE(store.tryOut(error));
        EXPECT_EQ(error.getCode(), static_cast<int>(DBError::kServerClosedConnect));
    }
}

// A client's SSL files in a folder: a key encrypted with its passphrase,
// its certificate, the same key in clear, another key, and a text that is
// neither.
void writeClientFiles(const std::string& folder, const char* passphrase)
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    EVP_PKEY* other = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    ASSERT_TRUE(key != nullptr && other != nullptr && certificate != nullptr);
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("quorla"), -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    ASSERT_GT(X509_sign(certificate, key, EVP_sha256()), 0);
    const auto write = [&](const char* file, const std::function<int(BIO*)>& how) {
        const std::string path = folder + "/" + file;
        BIO* bio = BIO_new_file(path.c_str(), "w");
        ASSERT_NE(bio, nullptr) << path;
        EXPECT_EQ(how(bio), 1) << path;
        BIO_free(bio);
        ::chmod(path.c_str(), 0600);
    };
    write("client.crt", [&](BIO* bio) { return PEM_write_bio_X509(bio, certificate); });
    write("client.key", [&](BIO* bio) {
        return PEM_write_bio_PrivateKey(bio, key, EVP_aes_256_cbc(), reinterpret_cast<const unsigned char*>(passphrase),
                                        static_cast<int>(std::strlen(passphrase)), nullptr, nullptr);
    });
    write("plain.key", [&](BIO* bio) { return PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr); });
    write("other.key", [&](BIO* bio) { return PEM_write_bio_PrivateKey(bio, other, nullptr, nullptr, 0, nullptr, nullptr); });
    write("notes.txt", [](BIO* bio) { return BIO_puts(bio, "neither a key nor a certificate\n") > 0 ? 1 : 0; });
    X509_free(certificate);
    EVP_PKEY_free(other);
    EVP_PKEY_free(key);
}

// The client's own SSL files are judged where libpq loads them: once the
// server has agreed to SSL, before the handshake. One that libpq cannot use
// is the setting's fault, told with its keyword, its file and where it
// comes from, then libpq's words, never with the passphrase; a server that
// closes after its yes, when the files are good, has closed the connection.
// Of the two ways, the second hears what libpq writes after the yes: it
// heard the handshake exactly where the files were good.
TEST_F(ConnectionChecks, AClientsSslFileLibpqCannotUseIsTheSettingsAndAServerThatClosesAfterItsYesToSslHasClosed)
{
    const std::string d = root + "/ssl";
    ASSERT_EQ(::mkdir(d.c_str(), 0700), 0);
    writeClientFiles(d, "k3y phrase");
    const std::string home = d + "/home";
    ASSERT_EQ(::mkdir(home.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((home + "/.postgresql").c_str(), 0700), 0);
    for (const char* file : {"client.crt", "plain.key"}) {
        std::ifstream in(d + "/" + file);
        std::ofstream(home + "/.postgresql/" + (file[0] == 'c' ? "postgresql.crt" : "postgresql.key")) << in.rdbuf();
    }
    ::chmod((home + "/.postgresql/postgresql.key").c_str(), 0644);
    const std::string open = d + "/open.key";
    {
        std::ifstream in(d + "/plain.key");
        std::ofstream(open) << in.rdbuf();
    }
    ::chmod(open.c_str(), 0644);
    const std::string files = " sslcert=" + d + "/client.crt sslkey=" + d + "/client.key";
    using Failure = PgConnection::Failure;
    const struct {
        const char* what;
        std::string keywords;
        Failure failure;
        std::string words;
        // libpq wrote its handshake.
        bool handshake;
        std::vector<std::pair<std::string, std::string>> environment = {};
    } cases[] = {
        {"a wrong passphrase", files + " sslpassword=n0t-1t", Failure::Setting,
         "the client's key, sslkey \"" + d + "/client.key\", cannot be used: it does not open with the sslpassword given",
         false},
        {"no passphrase", files, Failure::Setting, "it is encrypted, and no sslpassword is given", false},
        {"the passphrase", files + " sslpassword='k3y phrase'", Failure::Closed, "SSL SYSCALL error", true},
        {"a key in clear", " sslcert=" + d + "/client.crt sslkey=" + d + "/plain.key", Failure::Closed, "", true},
        {"no key beside the certificate", " sslcert=" + d + "/client.crt sslkey=" + d + "/none.key", Failure::Setting,
         "sslkey \"" + d + "/none.key\", cannot be used: there is no such file", false},
        // libpq lets root's group read root's key.
        {"a key others may read", " sslcert=" + d + "/client.crt sslkey=" + open, Failure::Setting,
         std::string("cannot be used: others may read it (its mode is 0644): give it mode ") +
             (::geteuid() == 0 ? "0640 or less" : "0600"),
         false},
        {"a certificate for the key", " sslcert=" + d + "/client.crt sslkey=" + d + "/client.crt", Failure::Setting,
         "cannot be used: it holds no private key", false},
        {"the key of another certificate", " sslcert=" + d + "/client.crt sslkey=" + d + "/other.key", Failure::Setting,
         "cannot be used: it is not the key of the certificate of sslcert", false},
        {"a text for the certificate", " sslcert=" + d + "/notes.txt sslkey=" + d + "/plain.key", Failure::Setting,
         "the client's certificate, sslcert \"" + d + "/notes.txt\", cannot be used: it holds no certificate", false},
        // libpq goes on without a certificate that is not there, and
        // without its key.
        {"no certificate", " sslcert=" + d + "/none.crt sslkey=" + d + "/other.key", Failure::Closed, "", true},
        {"no root certificate to verify with", " sslmode=verify-ca sslrootcert=" + d + "/none.crt", Failure::Setting,
         "the root certificate, sslrootcert \"" + d + "/none.crt\", cannot be used: it cannot be found (No such file or "
         "directory), and sslmode verify-ca checks the server's certificate with it",
         false},
        {"a text for the root certificate", " sslrootcert=" + d + "/notes.txt", Failure::Setting,
         "sslrootcert \"" + d + "/notes.txt\", cannot be used: it holds no certificate", false},
        {"the environment's key", " sslcert=" + d + "/client.crt", Failure::Setting,
         "sslkey \"" + open + "\" (from PGSSLKEY), cannot be used: others may read it", false, {{"PGSSLKEY", open}}},
        {"libpq's default files", "", Failure::Setting,
         "the client's key, sslkey \"" + home + "/.postgresql/postgresql.key\" (libpq's default), cannot be used", false,
         {{"HOME", home}}},
        // Without SSL after all: libpq tries again in the clear.
        {"a wrong passphrase, SSL preferred", files + " sslmode=prefer sslpassword=n0t-1t", Failure::Closed,
         "could not load private key file", false},
    };
    for (const ServerProxy::Mode mode : {ServerProxy::Mode::YesToSslThenClosing, ServerProxy::Mode::YesToSslThenHearing}) {
        ServerProxy server("/nonexistent/quorla");
        server.set(mode);
        const bool hearing = mode == ServerProxy::Mode::YesToSslThenHearing;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (hearing ? ", heard" : ", closed at once"));
            // No default file of the user's own.
            const Environment nowhere({{"HOME", d + "/nowhere"}});
            const Environment environment(c.environment);
            PgSettings settings;
            settings.connection = ("host=127.0.0.1 port=" + std::to_string(server.port()) +
                                   " user=kim connect_timeout=10 sslmode=require" + c.keywords)
                                      .c_str();
            const int heard = server.heardAfterYes();
            PgConnection connection;
            CString text;
            EXPECT_FALSE(connection.connect(settings, text));
            EXPECT_EQ(connection.getFailure(), c.failure) << text.GetString();
            EXPECT_NE(text.Find(c.words.c_str()), -1) << text.GetString();
            EXPECT_EQ(text.Find("k3y"), -1) << text.GetString();
            EXPECT_EQ(text.Find("n0t-1t"), -1) << text.GetString();
            if (hearing)
                EXPECT_EQ(server.heardAfterYes() - heard, c.handshake ? 1 : 0) << text.GetString();
            if (c.failure != Failure::Setting)
                continue;
            // libpq's words below.
            EXPECT_NE(text.Find("\nconnection to server at \"127.0.0.1\""), -1) << text.GetString();
            // A file may be mended: the setting may be written.
            CString reason;
            EXPECT_TRUE(PgConnection::hasUsableValues(settings.connection, reason)) << reason.GetString();
            PgStore store(settings);
            StoreErrorState error;
            EXPECT_FALSE(store.tryOut(error));
            EXPECT_EQ(error.getCode(), static_cast<int>(DBError::kServerSettingInvalid));
        }
    }
}

// What stands where libpq opens a file itself and is no file (a named
// pipe, whose open would wait for its other end, a socket, a device, a
// folder) is told at once as the setting's, on the command line as its
// trial tells it, before anything is connected to: the client's SSL files
// that libpq loads once a server agrees to SSL (the way here does), and
// the file of services that it reads as soon as it is given the values.
TEST_F(ConnectionChecks, AFileLibpqWouldOpenThatIsNoFileIsToldAtOnceAndNothingIsConnectedTo)
{
    const std::string d = root + "/kinds";
    ASSERT_EQ(::mkdir(d.c_str(), 0700), 0);
    writeClientFiles(d, "k3y phrase");
    const std::string home = d + "/home";
    const std::string empty = d + "/empty";
    for (const std::string& folder : {home, home + "/.postgresql", empty, d + "/sysconf"})
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ServerProxy server("/nonexistent/quorla");
    server.set(ServerProxy::Mode::YesToSslThenClosing);
    const std::string at = "host=127.0.0.1 port=" + std::to_string(server.port()) + " connect_timeout=10 sslmode=require";
    // OpenSSL and libpq read a device for ever: that way is nowhere, so a
    // check that lets one through fails instead of hanging.
    const std::string nowhere = "host=/nonexistent/quorla sslmode=require";
    std::vector<int> sockets;
    // Each place: the keyword, the file where libpq looks for it by
    // default (empty: one of the setting's), the words that name it, the
    // rest of the setting and libpq's environment, {} in them the file.
    const struct {
        const char* keyword;
        std::string file;
        std::string named;
        std::string more;
        std::vector<std::pair<std::string, std::string>> environment;
        // What libpq wants there.
        const char* wanted = "a file";
    } places[] = {
        {"sslrootcert", "", "the root certificate, sslrootcert \"{}\", cannot be used: ", " sslrootcert={}", {}},
        {"sslrootcert", home + "/.postgresql/root.crt", "sslrootcert \"{}\" (libpq's default), cannot be used: ", "",
         {{"HOME", home}}},
        {"sslcrl", "", "sslcrl \"{}\", cannot be used: ", " sslrootcert=" + d + "/client.crt sslcrl={}", {}},
        {"sslcrldir", "", "sslcrldir \"{}\", cannot be used: ", " sslrootcert=" + d + "/client.crt sslcrldir={}", {},
         "a folder"},
        {"sslcert", "", "the client's certificate, sslcert \"{}\", cannot be used: ", " sslcert={}", {}},
        {"sslkey", "", "the client's key, sslkey \"{}\", cannot be used: ", " sslcert=" + d + "/client.crt sslkey={}", {}},
        {"sslkey", "", "sslkey \"{}\" (from PGSSLKEY), cannot be used: ", " sslcert=" + d + "/client.crt",
         {{"PGSSLKEY", "{}"}}},
        {"service", "",
         "the file of services \"{}\" (from PGSERVICEFILE), where libpq looks for service \"quorla\", cannot be used: ",
         " service=quorla", {{"PGSERVICEFILE", "{}"}}},
        {"service", home + "/.pg_service.conf",
         "the file of services \"{}\" (libpq's default), where libpq looks for service \"quorla\" (from PGSERVICE), "
         "cannot be used: ",
         "", {{"HOME", home}, {"PGSERVICE", "quorla"}}},
        {"service", d + "/sysconf/pg_service.conf",
         "the file of services \"{}\" (from PGSYSCONFDIR), where libpq looks for service \"quorla\", cannot be used: ",
         " service=quorla", {{"PGSYSCONFDIR", d + "/sysconf"}}},
    };
    const auto filled = [](std::string text, const std::string& file) {
        for (size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}", at + file.size()))
            text.replace(at, 2, file);
        return text;
    };
    CString reason;
    DatabaseSettings before;
    before.server.connection = "host=/run/quorla dbname=before";
    ASSERT_TRUE(DatabaseSettings::write(before, reason)) << reason.GetString();
    int n = 0;
    for (const auto& place : places) {
        for (const NoFileKind& kind : kNoFileKinds) {
            const std::string name = kind.name;
            // A folder is what sslcrldir wants; libpq reads a device of
            // services for ever, wherever the way is.
            if ((name == "a folder" && std::string(place.wanted) == "a folder") ||
                (name == "a device" && std::string(place.keyword) == "service"))
                continue;
            const std::string file = place.file.empty() ? d + "/f" + std::to_string(++n) : place.file;
            SCOPED_TRACE(std::string(place.keyword) + " " + file + ": " + name);
            ASSERT_TRUE(makeNoFile(name, file, sockets));
            // No default file of the user's own.
            std::vector<std::pair<std::string, std::string>> environment = {{"HOME", empty}};
            for (const auto& [variable, value] : place.environment)
                environment.emplace_back(variable, filled(value, file));
            const Environment set(environment);
            PipeGuard guard(file);
            std::istringstream none;
            std::ostringstream out;
            std::ostringstream err;
            EXPECT_EQ(runDatabaseOptions({"--database", (name == "a device" ? nowhere : at) + filled(place.more, file)},
                                         none, out, err),
                      1);
            EXPECT_FALSE(guard.stop()) << "libpq waited for the other end of the pipe";
            const std::string words = filled(place.named, file) + "it is " + name + ", not " + place.wanted;
            EXPECT_NE(err.str().find("libpq cannot use this connection string\n"), std::string::npos) << err.str();
            EXPECT_NE(err.str().find(words), std::string::npos) << words << "\n" << err.str();
            EXPECT_NE(err.str().find("not written: the one before stays"), std::string::npos) << err.str();
            EXPECT_EQ(DatabaseSettings::read().server.connection, before.server.connection);
            std::filesystem::remove(file);
        }
    }
    for (int fd : sockets)
        ::close(fd);
    EXPECT_EQ(takenSoFar(server), 0) << "a setting with a file of the wrong kind was connected with";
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
        // The passphrase of the client's key, libpq's other secret.
        {"sslpassword=k3y host=db", "sslpassword=******** host=db"},
        // Nothing of these is a password.
        {"password authentication failed for user \"kim\"", "password authentication failed for user \"kim\""},
        {"postgresql://kim@db/quorla passwordless=1", "postgresql://kim@db/quorla passwordless=1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PgConnection::maskPasswords(c.given), c.shown) << c.given;

    // Every secret that libpq lists (those it shows as "*").
    PQconninfoOption* keywords = PQconndefaults();
    for (const PQconninfoOption* o = keywords; o != nullptr && o->keyword != nullptr; ++o)
        if (o->dispchar != nullptr && std::strchr(o->dispchar, '*') != nullptr)
            EXPECT_EQ(PgConnection::maskPasswords(CString(o->keyword) + "=s3cret host=db").Find("s3cret"), -1)
                << o->keyword;
    PQconninfoFree(keywords);

    // Odd forms, against libpq's own reading (takeSecrets'): the password
    // it reads is gone from the masked text, which reads the same otherwise
    // (but where an '@' of the password is not encoded: libpq reads less
    // password and more host than meant, and the mask takes what was meant).
    const struct {
        const char* given;
        const char* shown;
        bool sameOtherwise;
    } odd[] = {
        {"password=se\\ cret host=db", "password=******** host=db", true},
        {"host=db password= s3cret", "host=db password= ********", true},
        {"host=db password\t=\t's3 cret'", "host=db password\t=\t********", true},
        {"host=db password='it\\'s' user=kim", "host=db password=******** user=kim", true},
        {"host=db password=a'b user=kim", "host=db password=******** user=kim", true},
        {"password= host=db", "password= ********", true},
        {"postgresql://kim:p@ss@h/q", "postgresql://kim:********@h/q", false},
        {"postgresql://kim:p@ss@h?user=a@b", "postgresql://kim:********@h?user=a@b", false},
        {"postgresql://kim:p%40ss@h/q", "postgresql://kim:********@h/q", true},
        {"postgresql://kim:p?ss@h/q", "postgresql://kim:********@h/q", true},
        {"postgresql://kim:se cret@h/q", "postgresql://kim:********@h/q", true},
        {"postgresql://:s3cret@h/q", "postgresql://:********@h/q", true},
        {"postgres://kim:a%3Ab@[::1]:5433,h2/q", "postgres://kim:********@[::1]:5433,h2/q", true},
        {"postgresql://h/q?password=se%20cret&user=kim", "postgresql://h/q?password=********&user=kim", true},
        {"postgresql://h/q?user=kim&password=se cret", "postgresql://h/q?user=kim&password=********", true},
        {"postgresql://kim:s3cret@h/q?password=other", "postgresql://kim:********@h/q?password=********", true},
        // The query after a bracketed host that holds a '?' of its own, in
        // the first place or after a comma; every key of it.
        {"postgres://[?]?password=s3cret", "postgres://[?]?password=********", true},
        {"postgres://h,[a?b]:5/q?password=s3cret", "postgres://h,[a?b]:5/q?password=********", true},
        {"postgres://h/q?sslmode=disable&pass%77ord=s3cret", "postgres://h/q?sslmode=disable&pass%77ord=********",
         true},
        {"postgres://h?password=s3cret&password=t", "postgres://h?password=********&password=********", true},
        // libpq cannot read these: the whole value is masked.
        {"host=db password=\"se cret\"", "host=db password=********", false},
        {"host=db password='se cret", "host=db password=********", false},
    };
    for (const auto& c : odd) {
        SCOPED_TRACE(c.given);
        const CString masked = PgConnection::maskPasswords(c.given);
        EXPECT_EQ(masked, c.shown);
        PgSettings given;
        given.connection = c.given;
        CString reason;
        if (!PgConnection::takeSecrets(given, reason)) {
            EXPECT_FALSE(c.sameOtherwise) << reason.GetString();
            continue;
        }
        EXPECT_FALSE(given.password.IsEmpty());
        PgSettings shown;
        shown.connection = masked;
        ASSERT_TRUE(PgConnection::takeSecrets(shown, reason)) << reason.GetString();
        EXPECT_EQ(shown.password, platform::MASKED_SECRET_TEXT);
        EXPECT_EQ(PgConnection::sameConnection(c.given, masked), c.sameOtherwise);
    }

    // libpq's own words, which quote the whole URI, and the setting shown
    // where libpq cannot read it.
    const CString uri = "postgresql://kim:s3cret@[::1/q";
    PgSettings settings;
    settings.connection = uri;
    CString reason;
    EXPECT_FALSE(PgConnection::takeSecrets(settings, reason));
    EXPECT_NE(reason.Find("postgresql://kim:********@"), -1) << reason.GetString();
    EXPECT_EQ(settings.connection, uri);
    EXPECT_EQ(PgConnection::describe(settings), "\"postgresql://kim:********@[::1/q\"");
    PgConnection unreadable;
    CString text;
    EXPECT_FALSE(unreadable.connect(settings, text));
    EXPECT_EQ(text.Find("s3cret"), -1) << text.GetString();
    EXPECT_EQ(unreadable.lastMessage().Find("s3cret"), -1);
}

} // namespace
