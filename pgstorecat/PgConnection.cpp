#include "pgstorecat/PgConnection.h"

#include <libpq-fe.h>
#include <poll.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/Cp1252.h"

namespace {
using Clock = std::chrono::steady_clock;

std::string utf8(const CString& text)
{
    return cp1252::toUtf8(std::string_view(text.GetString(), static_cast<size_t>(text.GetLength())));
}

CString fromServer(const char* text)
{
    CString out(cp1252::fromUtf8(text != nullptr ? text : "").c_str());
    out.TrimRight();
    return out;
}

// Until the socket is ready (or in error, which libpq then reads) or the
// deadline passes; false at the deadline.
bool waitFor(int socket, short events, Clock::time_point deadline)
{
    if (socket < 0)
        return true;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd watched{socket, events, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(std::min<long long>(left, INT_MAX)));
        if (ready != 0 && !(ready < 0 && errno == EINTR))
            return true;
        if (ready == 0)
            return false;
    }
}

bool looksLikeConnectionString(const CString& text)
{
    return text.Find('=') >= 0 || text.Find("postgresql://") == 0 || text.Find("postgres://") == 0;
}

// The options a connection string gives, in libpq's order; false with
// libpq's reason when it cannot be read.
bool parse(const CString& connection, std::vector<std::pair<std::string, std::string>>& options, CString& reason)
{
    options.clear();
    if (connection.IsEmpty())
        return true;
    if (!looksLikeConnectionString(connection)) {
        options.emplace_back("dbname", utf8(connection));
        return true;
    }
    char* error = nullptr;
    PQconninfoOption* parsed = PQconninfoParse(utf8(connection).c_str(), &error);
    if (parsed == nullptr) {
        reason = error != nullptr ? fromServer(error) : CString("The connection string cannot be read");
        PQfreemem(error);
        return false;
    }
    for (const PQconninfoOption* o = parsed; o->keyword != nullptr; ++o)
        if (o->val != nullptr)
            options.emplace_back(o->keyword, o->val);
    PQconninfoFree(parsed);
    return true;
}

// A value as libpq reads it back: quoted when it is empty or holds a blank,
// a quote or a backslash.
std::string quoted(const std::string& value)
{
    const bool plain = !value.empty() && value.find_first_of(" \t\n\r\f\v'\\") == std::string::npos;
    if (plain)
        return value;
    std::string out = "'";
    for (char c : value) {
        if (c == '\'' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "'";
}

CString joinOptions(const std::vector<std::pair<std::string, std::string>>& options)
{
    std::string text;
    for (const auto& [name, value] : options) {
        if (!text.empty())
            text += ' ';
        text += name + "=" + quoted(value);
    }
    return CString(cp1252::fromUtf8(text).c_str());
}

// The value libpq settled on for a keyword: the connection string's, a
// service's, the environment's or its default; empty for none.
std::string optionOf(PGconn* conn, const char* keyword)
{
    std::string value;
    PQconninfoOption* options = conn != nullptr ? PQconninfo(conn) : nullptr;
    for (const PQconninfoOption* o = options; o != nullptr && o->keyword != nullptr; ++o)
        if (std::strcmp(o->keyword, keyword) == 0 && o->val != nullptr)
            value = o->val;
    PQconninfoFree(options);
    return value;
}

// libpq's words name the address it tried (a host, or the folder of a
// socket, as a word of its own): a server was looked for there. Words that
// name none tell of a value that stopped libpq before any address.
bool namesAddress(const std::string& words, const std::string& host)
{
    if (host.empty())
        return false;
    const auto inName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_'; };
    for (size_t at = words.find(host); at != std::string::npos; at = words.find(host, at + 1)) {
        const size_t end = at + host.size();
        if ((at == 0 || !inName(words[at - 1])) && (end == words.size() || !inName(words[end])))
            return true;
    }
    return false;
}

// The wait for a connection: libpq's connect_timeout when one is given, in
// seconds and at least 2 as libpq has it; its 0 ("no limit") leaves the
// settings' bound, since the program never waits without one. False with
// the reason for a value that is no number.
bool connectBound(PGconn* conn, int settingsMs, int& ms, CString& reason)
{
    ms = std::max(settingsMs, 1);
    const std::string given = optionOf(conn, "connect_timeout");
    if (given.empty())
        return true;
    char* end = nullptr;
    errno = 0;
    const long seconds = std::strtol(given.c_str(), &end, 10);
    while (end != nullptr && std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    if (end == given.c_str() || *end != '\0' || errno == ERANGE) {
        reason.Format("connect_timeout \"%s\" is not a number of seconds", fromServer(given.c_str()).GetString());
        return false;
    }
    if (seconds > 0)
        ms = static_cast<int>(std::min<long>(std::max<long>(seconds, 2), INT_MAX / 1000) * 1000);
    return true;
}

// What to do about a connection refused for want of a password.
CString passwordHint(const PgSettings& settings, const std::string& passwordFile)
{
    if (settings.passwordSealedElsewhere)
        return " (the password in the settings was sealed on another machine: type it again, quorla --database-password)";
    struct stat st {};
    if (!passwordFile.empty() && ::stat(passwordFile.c_str(), &st) == 0) {
        CString hint;
        const CString file = fromServer(passwordFile.c_str());
        if (!S_ISREG(st.st_mode))
            hint.Format(" (no password: libpq ignores %s, which is not a plain file)", file.GetString());
        else if ((st.st_mode & 077) != 0)
            hint.Format(" (no password: libpq ignores %s, which others may read: its mode is %04o, give it 0600)",
                        file.GetString(), static_cast<unsigned>(st.st_mode & 07777));
        if (!hint.IsEmpty())
            return hint;
    }
    return " (no password: give it in ~/.pgpass or to quorla --database-password)";
}
} // namespace

PgConnection::~PgConnection()
{
    close();
}

bool PgConnection::connect(const PgSettings& settings, CString& text)
{
    close();
    m_failure = Failure::None;
    m_failureText.Empty();
    m_answerTimeoutMs = std::max(settings.answerTimeoutMs, 1);
    auto fail = [&](Failure failure, const CString& cause) {
        m_failure = failure;
        text = describe(settings) + ": " + (cause.IsEmpty() ? CString("no connection") : cause);
        m_failureText = text;
        finish();
        return false;
    };
    std::vector<std::pair<std::string, std::string>> readable;
    CString reason;
    if (!parse(settings.connection, readable, reason))
        return fail(Failure::Setting, reason);

    // Short keep-alives, so that a silent peer of an idle connection is found.
    const std::string userTimeout = std::to_string(m_answerTimeoutMs);
    const std::string connection = utf8(settings.connection);
    const std::string database = utf8(settings.database);
    const std::string user = utf8(settings.user);
    const std::string password = utf8(settings.password);
    // Later keywords win. The connection string (the first dbname, the only
    // one libpq expands) may change the defaults before it, never the
    // client encoding after it; the replaced database and user stay names.
    // connect_timeout is left to the string, a service or the environment:
    // libpq does not wait itself here, the loop below does.
    std::vector<const char*> keys = {"keepalives", "keepalives_idle", "keepalives_interval", "keepalives_count",
                                     "tcp_user_timeout", "fallback_application_name", "dbname"};
    std::vector<const char*> values = {"1", "10", "5", "3", userTimeout.c_str(), "Quorla", connection.c_str()};
    auto add = [&](const char* key, const std::string& value) {
        if (!value.empty()) {
            keys.push_back(key);
            values.push_back(value.c_str());
        }
    };
    add("dbname", database);
    add("user", user);
    add("password", password);
    keys.insert(keys.end(), {"client_encoding", nullptr});
    values.insert(values.end(), {"UTF8", nullptr});

    m_conn = PQconnectStartParams(keys.data(), values.data(), 1);
    if (m_conn == nullptr)
        return fail(Failure::Unreachable, "Out of memory");
    // What fails at once is an address where nothing listens, or a value
    // libpq cannot use (a port that is no number, an unknown service).
    if (PQstatus(m_conn) == CONNECTION_BAD) {
        const char* words = PQerrorMessage(m_conn);
        const char* host = PQhost(m_conn);
        const bool looked = namesAddress(words != nullptr ? words : "", host != nullptr ? host : "");
        return fail(looked ? Failure::Unreachable : Failure::Setting, fromServer(words));
    }
    int connectMs = 0;
    if (!connectBound(m_conn, settings.connectTimeoutMs, connectMs, reason))
        return fail(Failure::Setting, reason);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(connectMs);
    bool reached = false;
    for (PostgresPollingStatusType step = PGRES_POLLING_WRITING; step != PGRES_POLLING_OK;) {
        if (step == PGRES_POLLING_FAILED) {
            CString why = fromServer(PQerrorMessage(m_conn));
            if (PQconnectionNeedsPassword(m_conn))
                why += passwordHint(settings, optionOf(m_conn, "passfile"));
            return fail(reached ? Failure::Refused : Failure::Unreachable, why);
        }
        if (!waitFor(PQsocket(m_conn), step == PGRES_POLLING_WRITING ? POLLOUT : POLLIN, deadline)) {
            CString why;
            why.Format("no answer within %d ms", connectMs);
            return fail(Failure::Silent, why);
        }
        step = PQconnectPoll(m_conn);
        const ConnStatusType status = PQstatus(m_conn);
        reached = reached || (status != CONNECTION_STARTED && status != CONNECTION_BAD && status != CONNECTION_NEEDED);
    }
    // The server's notices are not the user's business (nor stderr's).
    PQsetNoticeProcessor(m_conn, [](void*, const char*) {}, nullptr);
    PQsetnonblocking(m_conn, 1);
    return true;
}

void PgConnection::finish() const
{
    if (m_conn != nullptr)
        PQfinish(m_conn);
    m_conn = nullptr;
}

void PgConnection::close()
{
    finish();
}

bool PgConnection::isGood() const
{
    return m_conn != nullptr && PQstatus(m_conn) == CONNECTION_OK;
}

bool PgConnection::isAlive() const
{
    // The server's last words and its close come in two reads at most; a
    // chatty server is not read to its end.
    for (int reads = 0; reads < 4 && isGood(); ++reads) {
        pollfd watched{PQsocket(m_conn), POLLIN, 0};
        if (::poll(&watched, 1, 0) <= 0 || PQconsumeInput(m_conn) == 0)
            break;
    }
    return isGood();
}

bool PgConnection::inTransaction() const
{
    if (m_conn == nullptr)
        return false;
    const PGTransactionStatusType status = PQtransactionStatus(m_conn);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

int PgConnection::serverVersion() const
{
    return m_conn != nullptr ? PQserverVersion(m_conn) : 0;
}

CString PgConnection::lastMessage() const
{
    if (m_conn == nullptr)
        return m_failureText;
    return fromServer(PQerrorMessage(m_conn));
}

CString PgConnection::option(const char* keyword) const
{
    return fromServer(optionOf(m_conn, keyword).c_str());
}

CString PgConnection::describeServer() const
{
    if (m_conn == nullptr)
        return CString();
    CString text;
    const char* host = PQhost(m_conn);
    text.Format("%s on %s:%s", fromServer(PQdb(m_conn)).GetString(), fromServer(host).GetString(),
                fromServer(PQport(m_conn)).GetString());
    return text;
}

PgResult PgConnection::silence() const
{
    const CString server = describeServer();
    finish();
    m_failure = Failure::Silent;
    m_failureText.Format("No answer from %s within %d ms", server.GetString(), m_answerTimeoutMs);
    return PgResult();
}

PgResult PgConnection::await(bool sent) const
{
    if (!sent)
        return PgResult();
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(m_answerTimeoutMs);
    for (int pending; (pending = PQflush(m_conn)) != 0;) {
        if (pending < 0)
            return PgResult();
        if (!waitFor(PQsocket(m_conn), POLLIN | POLLOUT, deadline))
            return silence();
        if (!PQconsumeInput(m_conn))
            return PgResult();
    }
    PgResult last;
    for (;;) {
        while (PQisBusy(m_conn)) {
            if (!waitFor(PQsocket(m_conn), POLLIN, deadline))
                return silence();
            // A broken connection stops being busy; one that is not would
            // block the result's read.
            if (!PQconsumeInput(m_conn) && PQisBusy(m_conn))
                return PgResult();
        }
        PGresult* next = PQgetResult(m_conn);
        if (next == nullptr)
            break;
        last = PgResult(next);
    }
    return last;
}

PgResult PgConnection::exec(const char* sql) const
{
    if (m_conn == nullptr)
        return PgResult();
    m_failure = Failure::None;
    return await(PQsendQuery(m_conn, utf8(CString(sql)).c_str()) == 1);
}

PgResult PgConnection::execParams(const std::string& sql, const std::vector<Param>& params) const
{
    if (m_conn == nullptr)
        return PgResult();
    m_failure = Failure::None;
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    for (size_t i = 0; i < params.size(); ++i) {
        const Param& p = params[i];
        if (p.value && !p.binary)
            texts[i] = cp1252::toUtf8(*p.value);
        const std::string* bytes = p.binary ? &*p.value : &texts[i];
        values.push_back(p.value ? bytes->c_str() : nullptr);
        lengths.push_back(p.value ? static_cast<int>(bytes->size()) : 0);
        formats.push_back(p.binary ? 1 : 0);
    }
    const std::string statement = cp1252::toUtf8(sql);
    // Types are left to the server (taken from where each parameter is used).
    return await(PQsendQueryParams(m_conn, statement.c_str(), static_cast<int>(params.size()), nullptr,
                                   values.data(), lengths.data(), formats.data(), 0) == 1);
}

CString PgConnection::describe(const PgSettings& settings)
{
    std::vector<std::pair<std::string, std::string>> options;
    CString reason;
    if (!parse(settings.connection, options, reason))
        return "\"" + settings.connection + "\"";
    std::erase_if(options, [](const auto& o) { return o.first == "password"; });
    if (!settings.database.IsEmpty())
        options.emplace_back("dbname", utf8(settings.database));
    if (!settings.user.IsEmpty())
        options.emplace_back("user", utf8(settings.user));
    return options.empty() ? CString("the defaults of libpq") : "\"" + joinOptions(options) + "\"";
}

bool PgConnection::takePassword(CString& connection, CString& password, CString& reason)
{
    std::vector<std::pair<std::string, std::string>> options;
    if (!parse(connection, options, reason))
        return false;
    const auto found = std::find_if(options.begin(), options.end(), [](const auto& o) { return o.first == "password"; });
    if (found == options.end())
        return true;
    password = CString(cp1252::fromUtf8(found->second).c_str());
    options.erase(found);
    connection = joinOptions(options);
    return true;
}

CString PgConnection::keyword(const char* name, const CString& value)
{
    return CString(name) + "=" + CString(cp1252::fromUtf8(quoted(utf8(value))).c_str());
}
