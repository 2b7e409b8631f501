#include "pgstorecat/PgConnection.h"

#include <libpq-fe.h>
#include <linux/tcp.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "pgstorecat/SslClientFiles.h"
#include "platform/Cp1252.h"
#include "platform/DataProtection.h"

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

// The server's SQLSTATE of a connect that it refused, and the pause between
// two tries while it starts or stops.
constexpr const char* kCannotConnectNow = "57P03";
constexpr int kStartingPauseMs = 200;

bool isStateChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

// "LOCATION:  function, file.c:123": where in the server's source a
// verbose message was raised (the label in the client's language).
bool isSourceLocation(const std::string& line)
{
    const size_t mark = line.find(":  ");
    if (mark == std::string::npos || line.find(':') != mark)
        return false;
    const std::string rest = line.substr(mark + 3);
    const size_t comma = rest.find(", ");
    const size_t colon = rest.rfind(':');
    if (comma == std::string::npos || comma == 0 || colon == std::string::npos || colon < comma ||
        colon + 1 == rest.size() || rest.substr(0, comma).find(' ') != std::string::npos)
        return false;
    return std::all_of(rest.begin() + static_cast<std::ptrdiff_t>(colon) + 1, rest.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// libpq's words of a failed connect are asked for verbosely, for the
// server's SQLSTATE ("FATAL:  57P03: the database system is starting up"):
// the state is taken out of them, and so are the source locations that
// come with it; the words are libpq's default ones again.
std::string plainWords(const char* given, std::string& state)
{
    const std::string words = given != nullptr ? given : "";
    std::string out;
    for (size_t at = 0; at < words.size();) {
        const size_t end = words.find('\n', at);
        std::string line = words.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? words.size() : end + 1;
        if (isSourceLocation(line))
            continue;
        for (size_t mark = line.find(":  "); mark != std::string::npos; mark = line.find(":  ", mark + 1)) {
            const size_t code = mark + 3;
            if (code + 7 <= line.size() && std::all_of(line.begin() + static_cast<std::ptrdiff_t>(code),
                                                       line.begin() + static_cast<std::ptrdiff_t>(code + 5), isStateChar) &&
                line.compare(code + 5, 2, ": ") == 0) {
                state = line.substr(code, 5);
                line.erase(code, 7);
                break;
            }
        }
        out += line;
        if (end != std::string::npos)
            out += '\n';
    }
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

// As libpq tells a connection string from a database's name.
bool looksLikeConnectionString(const std::string& text)
{
    return text.find('=') != std::string::npos || text.rfind("postgresql://", 0) == 0 || text.rfind("postgres://", 0) == 0;
}

using Options = std::vector<std::pair<std::string, std::string>>;

// The options a connection string gives, in libpq's order; false with
// libpq's reason when it cannot be read.
bool parse(const CString& connection, Options& options, CString& reason)
{
    options.clear();
    // libpq is given the text to its first NUL.
    const std::string text = utf8(connection).c_str();
    if (text.empty())
        return true;
    if (!looksLikeConnectionString(text)) {
        options.emplace_back("dbname", text);
        return true;
    }
    char* error = nullptr;
    PQconninfoOption* parsed = PQconninfoParse(text.c_str(), &error);
    if (parsed == nullptr) {
        // libpq's words may quote the whole string.
        reason = error != nullptr ? PgConnection::maskPasswords(fromServer(error))
                                  : CString("The connection string cannot be read");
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

// One of libpq's keywords for a secret (the connection string's form of
// a value that kPgSecrets keeps beside it).
bool isSecret(const std::string& keyword)
{
    return std::any_of(std::begin(kPgSecrets), std::end(kPgSecrets),
                       [&](const PgSecret& secret) { return keyword == secret.keyword; });
}

CString joinOptions(const Options& options)
{
    std::string text;
    for (const auto& [name, value] : options) {
        if (!text.empty())
            text += ' ';
        text += name + "=" + quoted(value);
    }
    return CString(cp1252::fromUtf8(text).c_str());
}

// The value of a keyword, the last one given; null for none.
const std::string* valueOf(const Options& options, const char* keyword)
{
    const std::string* found = nullptr;
    for (const auto& [name, value] : options)
        if (name == keyword)
            found = &value;
    return found;
}

// The values libpq settled on for a connection, those it has: the
// connection string's, a service's, the environment's or its defaults.
Options optionsOf(PGconn* conn)
{
    Options options;
    PQconninfoOption* all = conn != nullptr ? PQconninfo(conn) : nullptr;
    for (const PQconninfoOption* o = all; o != nullptr && o->keyword != nullptr; ++o)
        if (o->val != nullptr)
            options.emplace_back(o->keyword, o->val);
    PQconninfoFree(all);
    return options;
}

// The value of a keyword; empty for none.
std::string optionOf(const Options& options, const char* keyword)
{
    const std::string* value = valueOf(options, keyword);
    return value != nullptr ? *value : std::string();
}

std::string optionOf(PGconn* conn, const char* keyword)
{
    return optionOf(optionsOf(conn), keyword);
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

// An integer option as libpq reads one: strtol's number (blanks before it,
// a sign), blanks after it and nothing else, within an int.
bool libpqInteger(const std::string& text, int& value)
{
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || errno != 0 || number != static_cast<long>(static_cast<int>(number)))
        return false;
    while (*end != '\0' && std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    if (*end != '\0')
        return false;
    value = static_cast<int>(number);
    return true;
}

// The wait for a connection to each host (each address of a name): libpq's
// connect_timeout when one is given, in seconds and at least 2 as libpq has
// it; its 0 or less ("no limit") leaves the settings' bound, since the
// program never waits without one. A value that is no number has been
// refused before.
int connectBound(PGconn* conn, int settingsMs)
{
    int seconds = 0;
    if (!libpqInteger(optionOf(conn, "connect_timeout"), seconds) || seconds <= 0)
        return std::max(settingsMs, 1);
    return std::min(std::max(seconds, 2), INT_MAX / 1000) * 1000;
}

std::vector<std::string> splitList(const std::string& text)
{
    std::vector<std::string> items;
    if (text.empty())
        return items;
    for (size_t at = 0;;) {
        const size_t comma = text.find(',', at);
        items.push_back(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos)
            return items;
        at = comma + 1;
    }
}

std::string joinList(const std::vector<std::string>& items)
{
    std::string text;
    for (size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : ",") + items[i];
    return text;
}

// A host that libpq takes for the folder of a socket (or its abstract
// name), not a name or an address.
bool isSocketFolder(const std::string& host)
{
    return !host.empty() && (host[0] == '/' || host[0] == '@');
}

// A host name that holds an "@" is the rest of a URI whose password's "@"
// was not encoded ("postgresql://kim:p@ss@db"): shown to its last "@"
// masked. Socket folders are shown as they are.
bool holdsPassword(const std::string& host)
{
    return !isSocketFolder(host) && host.find('@') != std::string::npos;
}

std::string shownHosts(const std::string& hosts)
{
    std::vector<std::string> entries = splitList(hosts);
    for (std::string& e : entries)
        if (holdsPassword(e))
            e = platform::MASKED_SECRET_TEXT + e.substr(e.rfind('@'));
    return joinList(entries);
}

// How the check reads each of libpq's keywords. Every keyword the linked
// libpq lists has its entry (a test holds it to that), and so have the
// newer libpq's choices, which its own check judges.
struct KeywordRule {
    const char* keyword;
    PgConnection::ValueRule rule;
    // The socket option of a SocketOption, and its name in libpq's words.
    int option = 0;
    const char* optionName = nullptr;
};
using Rule = PgConnection::ValueRule;
const KeywordRule kKeywordRules[] = {
    // A service not defined yet may still be: its values are checked where
    // it is used.
    {"service", Rule::Text},
    {"user", Rule::Text},
    {"password", Rule::Text},
    {"passfile", Rule::Text},
    {"dbname", Rule::Text},
    {"host", Rule::Hosts},
    {"options", Rule::Text},
    {"application_name", Rule::Text},
    {"fallback_application_name", Rule::Text},
    // The program gives its own after the connection string's.
    {"client_encoding", Rule::Text},
    // Sent to the server, which judges it.
    {"replication", Rule::Text},
    {"sslcert", Rule::Text},
    {"sslkey", Rule::Text},
    {"sslpassword", Rule::Text},
    {"sslrootcert", Rule::Text},
    {"sslcrl", Rule::Text},
    {"sslcrldir", Rule::Text},
    {"sslkeylogfile", Rule::Text},
    {"requirepeer", Rule::Text},
    {"krbsrvname", Rule::Text},
    // Read on Windows only.
    {"gsslib", Rule::Text},
    // libpq reads only whether these begin with "1".
    {"sslcompression", Rule::Text},
    {"sslsni", Rule::Text},
    {"gssdelegation", Rule::Text},
    // libpq's own wait of a blocking connect, which the program's wait
    // takes over.
    {"connect_timeout", Rule::Integer},
    {"keepalives", Rule::Integer},
    // libpq gives the socket 0 for less.
    {"tcp_user_timeout", Rule::Integer},
    {"keepalives_idle", Rule::SocketOption, TCP_KEEPIDLE, "TCP_KEEPIDLE"},
    {"keepalives_interval", Rule::SocketOption, TCP_KEEPINTVL, "TCP_KEEPINTVL"},
    {"keepalives_count", Rule::SocketOption, TCP_KEEPCNT, "TCP_KEEPCNT"},
    {"port", Rule::Ports},
    {"hostaddr", Rule::Addresses},
    {"sslmode", Rule::Libpq},
    {"gssencmode", Rule::Libpq},
    {"channel_binding", Rule::Libpq},
    {"target_session_attrs", Rule::Libpq},
    {"ssl_min_protocol_version", Rule::Libpq},
    {"ssl_max_protocol_version", Rule::Libpq},
    {"load_balance_hosts", Rule::Libpq},
    {"require_auth", Rule::Libpq},
    {"sslcertmode", Rule::Libpq},
    {"sslnegotiation", Rule::Libpq},
    {"min_protocol_version", Rule::Libpq},
    {"max_protocol_version", Rule::Libpq},
};

const KeywordRule* ruleOf(const std::string& keyword)
{
    for (const KeywordRule& r : kKeywordRules)
        if (keyword == r.keyword)
            return &r;
    return nullptr;
}

// A value libpq can never use: its keyword, and words that name both.
struct Unusable {
    std::string keyword;
    std::string words;
};

std::string invalidInteger(const std::string& keyword, const std::string& value)
{
    return "invalid integer value \"" + value + "\" for connection option \"" + keyword + "\"";
}

// The host of libpq's own check, a socket in a folder that cannot be: no
// value of it reaches a server.
constexpr const char* kNowhere = "/dev/null/quorla";

// libpq's own check of the choices it reads before it makes a socket: the
// values in a connection string (which keeps an empty value, as the
// program's does) whose host is kNowhere, over libpq's compiled defaults
// of those choices (not the environment's). Empty when libpq accepts
// them, else its words.
std::string libpqRefuses(const Options& values)
{
    static const std::string base = [] {
        std::string text = std::string("host=") + kNowhere + " hostaddr='' port=5432 password=-";
        PQconninfoOption* defaults = PQconndefaults();
        for (const PQconninfoOption* o = defaults; o != nullptr && o->keyword != nullptr; ++o)
            if (const KeywordRule* rule = ruleOf(o->keyword); rule != nullptr && rule->rule == Rule::Libpq)
                text += std::string(" ") + o->keyword + "=" + quoted(o->compiled != nullptr ? o->compiled : "");
        PQconninfoFree(defaults);
        return text;
    }();
    std::string connection = base;
    for (const auto& [name, value] : values)
        connection += " " + name + "=" + quoted(value);
    PGconn* conn = PQconnectStart(connection.c_str());
    if (conn == nullptr)
        return std::string();
    const char* message = PQerrorMessage(conn);
    std::string words = message != nullptr ? message : "";
    // Past its checks libpq looked for the socket.
    if (PQstatus(conn) != CONNECTION_BAD || words.find(kNowhere) != std::string::npos)
        words.clear();
    PQfinish(conn);
    while (!words.empty() && std::isspace(static_cast<unsigned char>(words.back())))
        words.pop_back();
    return words;
}

// Every value checked as libpq checks it, before any connect: false with
// the first that it can never use. Keep-alives are checked whether libpq
// reads them (keepalives on, a host on the network) or not, as any value.
bool checkValues(const Options& options, Unusable& unusable)
{
    int socket = -1;
    auto refuse = [&](const std::string& keyword, std::string words) {
        if (socket >= 0)
            ::close(socket);
        // The words name the keyword and its value.
        const std::string* value = valueOf(options, keyword.c_str());
        const std::string given = value != nullptr ? *value : std::string();
        const std::string shown = "\"" + (keyword == "host" ? shownHosts(given) : given) + "\"";
        if (words.find(keyword) == std::string::npos || words.find(shown) == std::string::npos)
            words += " (" + keyword + " " + shown + ")";
        unusable = {keyword, std::move(words)};
        return false;
    };
    Options choices;
    for (const auto& [keyword, value] : options) {
        const KeywordRule* rule = ruleOf(keyword);
        int number = 0;
        switch (rule != nullptr ? rule->rule : Rule::Unknown) {
        case Rule::Text: break;
        case Rule::Hosts:
            for (const std::string& host : splitList(value))
                if (holdsPassword(host))
                    return refuse(keyword, "a host name holds no \"@\" (an \"@\" of a URI's password is written %40)");
            break;
        case Rule::Integer:
            if (!libpqInteger(value, number))
                return refuse(keyword, invalidInteger(keyword, value));
            break;
        case Rule::SocketOption: {
            if (!libpqInteger(value, number))
                return refuse(keyword, invalidInteger(keyword, value));
            // libpq gives the socket 0 for less.
            number = std::max(number, 0);
            if (socket < 0)
                socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (socket >= 0 && ::setsockopt(socket, IPPROTO_TCP, rule->option, &number, sizeof number) != 0)
                return refuse(keyword, "invalid value \"" + value + "\" for connection option \"" + keyword +
                                           "\": setsockopt(" + rule->optionName + ") failed: " + std::strerror(errno));
            break;
        }
        case Rule::Ports:
            for (const std::string& port : splitList(value)) {
                if (port.empty())
                    continue;
                if (!libpqInteger(port, number))
                    return refuse(keyword, invalidInteger(keyword, port));
                if (number < 1 || number > 65535)
                    return refuse(keyword, "invalid port number: \"" + port + "\"");
            }
            break;
        case Rule::Addresses:
            for (const std::string& address : splitList(value)) {
                if (address.empty())
                    continue;
                addrinfo hints{};
                hints.ai_flags = AI_NUMERICHOST;
                hints.ai_socktype = SOCK_STREAM;
                addrinfo* found = nullptr;
                const int error = ::getaddrinfo(address.c_str(), nullptr, &hints, &found);
                if (found != nullptr)
                    ::freeaddrinfo(found);
                if (error != 0)
                    return refuse(keyword, "could not parse network address \"" + address + "\": " + ::gai_strerror(error));
            }
            break;
        case Rule::Unknown:
        case Rule::Libpq: choices.emplace_back(keyword, value); break;
        }
    }
    if (socket >= 0)
        ::close(socket);

    // The lists of hosts, their addresses and ports pair up as libpq pairs
    // them.
    const std::string* host = valueOf(options, "host");
    const std::string* hostaddr = valueOf(options, "hostaddr");
    const std::string* port = valueOf(options, "port");
    const size_t hosts = host != nullptr && !host->empty() ? splitList(*host).size() : 0;
    const size_t addresses = hostaddr != nullptr && !hostaddr->empty() ? splitList(*hostaddr).size() : 0;
    const size_t entries = addresses > 0 ? addresses : std::max<size_t>(hosts, 1);
    if (hosts > 0 && addresses > 0 && hosts != addresses)
        return refuse("hostaddr", "could not match " + std::to_string(hosts) + " host names to " +
                                      std::to_string(addresses) + " hostaddr values (host \"" + shownHosts(*host) + "\")");
    const size_t ports = port != nullptr && !port->empty() ? splitList(*port).size() : 0;
    if (ports > 1 && ports != entries)
        return refuse("port", "could not match " + std::to_string(ports) + " port numbers to " + std::to_string(entries) +
                                  " hosts");

    // Where libpq refuses its service alone, or the environment's service
    // could not be read without waiting, the values are not judged here
    // (the connect tells why).
    if (choices.empty() || (std::getenv("PGSERVICE") != nullptr && !findServiceFileOfWrongKind().keyword.empty()) ||
        !libpqRefuses({}).empty())
        return true;
    std::string words = libpqRefuses(choices);
    if (words.empty())
        return true;
    // Told with the keyword that libpq refuses alone, where one does.
    for (const auto& choice : choices)
        if (std::string alone = libpqRefuses({choice}); !alone.empty())
            return refuse(choice.first, alone);
    return refuse(choices.front().first, words);
}

// The options libpq settles on for a connection with these keywords (the
// connection string's, a service's, the environment's, its defaults),
// found without a connect: libpq stops at a choice it refuses before it
// makes a socket, so each look gives one such choice a value it refuses
// and takes the others. Where libpq refused the keywords before that (a
// service that is not defined, the lists of hosts and ports), its words
// are in refused.
Options settledOptions(const std::vector<const char*>& keys, const std::vector<const char*>& values, std::string& refused)
{
    constexpr const char* kStop = "quorla-stops-here";
    const char* const stops[] = {"target_session_attrs", "sslmode"};
    Options settled;
    refused.clear();
    for (const char* stop : stops) {
        // A password given, so that no password file is read (nor warned of).
        std::vector<const char*> k(keys.begin(), keys.end() - 1);
        std::vector<const char*> v(values.begin(), values.end() - 1);
        k.insert(k.end(), {"password", stop, nullptr});
        v.insert(v.end(), {"-", kStop, nullptr});
        PGconn* conn = PQconnectStartParams(k.data(), v.data(), 1);
        if (conn == nullptr)
            return settled;
        const std::string words = PQerrorMessage(conn) != nullptr ? PQerrorMessage(conn) : "";
        if (PQstatus(conn) == CONNECTION_BAD && words.find(kStop) == std::string::npos && refused.empty())
            refused = words;
        // The first look gives all but its stop, the second that one.
        const bool firstLook = stop == stops[0];
        for (auto& option : optionsOf(conn))
            if ((option.first == stops[0]) != firstLook)
                settled.push_back(std::move(option));
        PQfinish(conn);
    }
    return settled;
}

// Where a value that libpq settled on comes from, when not from the
// connection string: the environment or the service.
std::string sourceOf(const std::string& keyword, const Options& own)
{
    if (valueOf(own, keyword.c_str()) != nullptr)
        return std::string();
    std::string source;
    PQconninfoOption* defaults = PQconndefaults();
    for (const PQconninfoOption* o = defaults; o != nullptr && o->keyword != nullptr; ++o)
        if (keyword == o->keyword && o->envvar != nullptr && std::getenv(o->envvar) != nullptr)
            source = std::string(" (from ") + o->envvar + ")";
    PQconninfoFree(defaults);
    // libpq keeps no service on a connection: the string's, else PGSERVICE.
    const std::string* given = valueOf(own, "service");
    const char* named = given != nullptr ? given->c_str() : std::getenv("PGSERVICE");
    if (source.empty() && named != nullptr && named[0] != '\0')
        source = std::string(" (from the service \"") + named + "\")";
    return source;
}

// libpq tries each address of a host name in turn, and its own wait is
// each address's; the program's wait follows libpq's hosts. So a name of
// several addresses is given as one host for each address, its name kept
// (for the password file, the certificate and libpq's words) and the
// address beside it, in the order libpq has them. Empty where no name has
// several addresses.
Options spreadAddresses(const Options& settled)
{
    const std::string* host = valueOf(settled, "host");
    const std::string* hostaddr = valueOf(settled, "hostaddr");
    const std::string* port = valueOf(settled, "port");
    const std::vector<std::string> hosts = host != nullptr ? splitList(*host) : std::vector<std::string>();
    const std::vector<std::string> given = hostaddr != nullptr ? splitList(*hostaddr) : std::vector<std::string>();
    const std::vector<std::string> ports = port != nullptr ? splitList(*port) : std::vector<std::string>();
    if (hosts.empty() || (!given.empty() && given.size() != hosts.size()) || (ports.size() > 1 && ports.size() != hosts.size()))
        return Options();
    std::vector<std::string> names;
    std::vector<std::string> addresses;
    std::vector<std::string> entryPorts;
    bool spread = false;
    for (size_t i = 0; i < hosts.size(); ++i) {
        const std::string& name = hosts[i];
        const std::string entryPort = ports.size() > 1 ? ports[i] : ports.empty() ? std::string() : ports[0];
        std::vector<std::string> found;
        if (!name.empty() && !isSocketFolder(name) && (given.empty() || given[i].empty())) {
            addrinfo hints{};
            hints.ai_family = AF_UNSPEC;
            hints.ai_socktype = SOCK_STREAM;
            addrinfo* list = nullptr;
            const std::string service = entryPort.empty() ? std::string("5432") : entryPort;
            if (::getaddrinfo(name.c_str(), service.c_str(), &hints, &list) == 0) {
                for (const addrinfo* a = list; a != nullptr; a = a->ai_next) {
                    char text[NI_MAXHOST];
                    if (::getnameinfo(a->ai_addr, a->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0)
                        found.emplace_back(text);
                }
                ::freeaddrinfo(list);
            }
        }
        spread = spread || found.size() > 1;
        if (found.size() < 2)
            found = {given.empty() ? std::string() : given[i]};
        for (const std::string& address : found) {
            names.push_back(name);
            addresses.push_back(address);
            entryPorts.push_back(entryPort);
        }
    }
    if (!spread)
        return Options();
    Options out = {{"host", joinList(names)}, {"hostaddr", joinList(addresses)}};
    if (ports.size() > 1)
        out.emplace_back("port", joinList(entryPorts));
    return out;
}

// What the socket holds for libpq to read: whether the peer has ended the
// connection and left nothing more, else the first byte (-1 for none).
struct Pending {
    bool ended = false;
    int first = -1;
};
Pending pendingOn(int socket)
{
    unsigned char byte = 0;
    const ssize_t got = ::recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return {got == 0 || (got < 0 && (errno == ECONNRESET || errno == EPIPE)), got == 1 ? byte : -1};
}

// Which socket it is (a socket closed and another made may get its
// number), and how many bytes were written to it: sent, less those sent
// again, and queued.
struct Written {
    bool known = false;
    ino_t socket = 0;
    uint64_t bytes = 0;
    bool operator==(const Written&) const = default;
};
Written writtenTo(int socket)
{
    struct stat st {};
    tcp_info info{};
    socklen_t size = sizeof info;
    if (socket < 0 || ::fstat(socket, &st) != 0 || ::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &size) != 0 ||
        size < offsetof(tcp_info, tcpi_bytes_retrans) + sizeof info.tcpi_bytes_retrans)
        return Written();
    return {true, st.st_ino, info.tcpi_bytes_sent - info.tcpi_bytes_retrans + info.tcpi_notsent_bytes};
}

// Where libpq stopped in the step that takes the server's yes to SSL: in
// it libpq loads the client's SSL files, then begins the handshake.
enum class SslStart {
    // Not in that step.
    None,
    // Before its handshake: nothing more was written.
    Setup,
    // In its handshake: the client's first message was written.
    Handshake,
    // Not known (the socket's count was not to be had).
    Unknown,
};

// The client's SSL files of the options libpq settled on.
SslClientFiles sslFilesOf(const Options& live)
{
    return {.sslmode = optionOf(live, "sslmode"),
            .sslcert = optionOf(live, "sslcert"),
            .sslkey = optionOf(live, "sslkey"),
            .sslrootcert = optionOf(live, "sslrootcert"),
            .sslpassword = optionOf(live, "sslpassword"),
            .sslcrl = optionOf(live, "sslcrl"),
            .sslcrldir = optionOf(live, "sslcrldir")};
}

// The words of a file that libpq cannot use: the file's part, its keyword
// and where its value comes from (for the file of services, the service
// and where that comes from), what is wrong with it.
std::string faultWords(const SslFileFault& fault, const Options& live, const Options& own)
{
    if (fault.keyword == "service") {
        const std::string* given = valueOf(own, "service");
        const char* named = given != nullptr ? given->c_str() : std::getenv("PGSERVICE");
        return "the file of services \"" + fault.file + "\"" + fault.source + ", where libpq looks for service \"" +
               (named != nullptr ? named : "") + "\"" + (given != nullptr ? "" : " (from PGSERVICE)") +
               ", cannot be used: " + fault.what;
    }
    const char* part = fault.keyword == "sslcert"     ? "the client's certificate"
                       : fault.keyword == "sslkey"    ? "the client's key"
                       : fault.keyword == "sslcrl"    ? "the list of revoked certificates"
                       : fault.keyword == "sslcrldir" ? "the folder of revoked certificates"
                                                      : "the root certificate";
    const std::string source =
        optionOf(live, fault.keyword.c_str()).empty() ? std::string(" (libpq's default)") : sourceOf(fault.keyword, own);
    return std::string(part) + ", " + fault.keyword + " \"" + fault.file + "\"" + source + ", cannot be used: " + fault.what;
}

// The words of a client's SSL file that libpq cannot use. Words of no file
// where none is found, named false (libpq refused a certificate that the
// check does not judge: one its OpenSSL finds too weak, say).
std::string sslFileWords(PGconn* conn, const Options& own, bool& named)
{
    const Options live = optionsOf(conn);
    const SslFileFault fault = findSslFileFault(sslFilesOf(live));
    named = !fault.keyword.empty();
    if (!named)
        return "the client's SSL certificate or key cannot be used";
    return faultWords(fault, live, own);
}

// The address libpq works on, as its words name it: the host, and the
// address of a name beside it.
CString addressOf(PGconn* conn)
{
    const CString host = fromServer(PQhost(conn));
    const CString address = fromServer(PQhostaddr(conn));
    CString text = address.IsEmpty() || address == host ? host : host + " (" + address + ")";
    return text + ":" + fromServer(PQport(conn));
}

// The hosts of a started connection, paired with their addresses and
// ports as libpq pairs them, and whether libpq has tried each.
struct Hosts {
    struct Entry {
        std::string host;
        std::string hostaddr;
        std::string port;
        bool tried = false;
    };
    std::vector<Entry> entries;
    bool ownHosts = false;
    bool ownAddresses = false;
    bool onePort = false;

    explicit Hosts(PGconn* conn)
    {
        const Options options = optionsOf(conn);
        const std::vector<std::string> hosts = splitList(optionOf(options, "host"));
        const std::vector<std::string> addresses = splitList(optionOf(options, "hostaddr"));
        const std::vector<std::string> ports = splitList(optionOf(options, "port"));
        ownHosts = !hosts.empty();
        ownAddresses = !addresses.empty();
        onePort = ports.size() == 1;
        const size_t count = std::max<size_t>(ownAddresses ? addresses.size() : hosts.size(), 1);
        for (size_t i = 0; i < count; ++i)
            entries.push_back({i < hosts.size() ? hosts[i] : std::string(), i < addresses.size() ? addresses[i] : std::string(),
                               onePort ? ports[0] : i < ports.size() ? ports[i] : std::string()});
    }
    // The host libpq works on now is marked tried: the one it names (by
    // its address too, where a name has several), else the next in the
    // list's order.
    void enter(PGconn* conn)
    {
        const std::string host = PQhost(conn) != nullptr ? PQhost(conn) : "";
        const std::string address = PQhostaddr(conn) != nullptr ? PQhostaddr(conn) : "";
        const std::string port = PQport(conn) != nullptr ? PQport(conn) : "";
        Entry* next = nullptr;
        for (Entry& e : entries) {
            if (e.tried)
                continue;
            const std::string& name = !e.host.empty() ? e.host : e.hostaddr;
            if (name == host && (e.hostaddr.empty() || e.hostaddr == address) && (e.port.empty() || e.port == port)) {
                e.tried = true;
                return;
            }
            if (next == nullptr)
                next = &e;
        }
        if (next != nullptr)
            next->tried = true;
    }
    bool allTried() const
    {
        return std::all_of(entries.begin(), entries.end(), [](const Entry& e) { return e.tried; });
    }
    // The options of the connection for the hosts not yet tried.
    Options untried(PGconn* conn) const
    {
        Options options = optionsOf(conn);
        std::erase_if(options, [](const auto& o) { return o.first == "host" || o.first == "hostaddr" || o.first == "port"; });
        const auto list = [&](std::string Entry::*member) {
            std::vector<std::string> items;
            for (const Entry& e : entries)
                if (!e.tried)
                    items.push_back(e.*member);
            return joinList(items);
        };
        if (ownHosts)
            options.emplace_back("host", list(&Entry::host));
        if (ownAddresses)
            options.emplace_back("hostaddr", list(&Entry::hostaddr));
        if (!entries.empty() && !entries.front().port.empty())
            options.emplace_back("port", onePort ? entries.front().port : list(&Entry::port));
        return options;
    }
};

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
    // libpq lets OpenSSL ask for the passphrase of an encrypted key on the
    // terminal, unless it has one or a hook: its own hook gives the
    // sslpassword, or none.
    static std::once_flag hooked;
    std::call_once(hooked, [] { PQsetSSLKeyPassHook_OpenSSL(PQdefaultSSLKeyPassHook_OpenSSL); });
    m_failure = Failure::None;
    m_failureText.Empty();
    m_answerTimeoutMs = std::max(settings.answerTimeoutMs, 1);
    auto fail = [&](Failure failure, const CString& cause) {
        m_failure = failure;
        text = maskPasswords(describe(settings) + ": " + (cause.IsEmpty() ? CString("no connection") : cause));
        m_failureText = text;
        finish();
        return false;
    };
    Options readable;
    CString reason;
    if (!parse(settings.connection, readable, reason))
        return fail(Failure::Setting, reason);
    // libpq reads the file of services as soon as it is given the values,
    // where a service is named, and would wait on a named pipe there.
    if (valueOf(readable, "service") != nullptr || std::getenv("PGSERVICE") != nullptr)
        if (const SslFileFault fault = findServiceFileOfWrongKind(); !fault.keyword.empty())
            return fail(Failure::Setting, fromServer(faultWords(fault, {}, readable).c_str()));

    // Short keep-alives, so that a silent peer of an idle connection is found.
    const std::string userTimeout = std::to_string(m_answerTimeoutMs);
    const std::string connection = utf8(settings.connection);
    const std::string database = utf8(settings.database);
    const std::string user = utf8(settings.user);
    // Later keywords win. The connection string (the first dbname, the only
    // one libpq expands) may change the defaults before it, never the
    // client encoding after it; the replaced database and user stay names.
    // connect_timeout is left to the string, a service or the environment:
    // libpq does not wait itself here, the loop of attempt does.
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
    std::vector<std::string> secrets;
    secrets.reserve(std::size(kPgSecrets));
    for (const PgSecret& secret : kPgSecrets)
        add(secret.keyword, secrets.emplace_back(utf8(settings.*secret.value)));
    keys.insert(keys.end(), {"client_encoding", nullptr});
    values.insert(values.end(), {"UTF8", nullptr});

    // Every value libpq would connect with, checked before any connect.
    std::string refused;
    const Options settled = settledOptions(keys, values, refused);
    Unusable unusable;
    if (!checkValues(settled, unusable))
        return fail(Failure::Setting, fromServer((unusable.words + sourceOf(unusable.keyword, readable)).c_str()));
    if (!refused.empty())
        return fail(Failure::Setting, fromServer(refused.c_str()));
    // The client's files that libpq opens itself once a server agrees to
    // SSL, in the middle of a connect.
    if (const SslFileFault fault = findFileOfWrongKind(sslFilesOf(settled)); !fault.keyword.empty())
        return fail(Failure::Setting, fromServer(faultWords(fault, settled, readable).c_str()));
    const Options spread = spreadAddresses(settled);
    keys.pop_back();
    values.pop_back();
    for (const auto& [name, value] : spread) {
        keys.push_back(name.c_str());
        values.push_back(value.c_str());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);

    // A server that starts or stops refuses every connection for a while:
    // tried again until the wait for a connection has passed.
    const Clock::time_point first = Clock::now();
    for (;;) {
        int connectMs = 0;
        CString why;
        if (attempt(keys, values, settings, connectMs, why)) {
            m_failure = Failure::None;
            // The server's notices are not the user's business (nor stderr's).
            PQsetNoticeProcessor(m_conn, [](void*, const char*) {}, nullptr);
            PQsetErrorVerbosity(m_conn, PQERRORS_DEFAULT);
            PQsetnonblocking(m_conn, 1);
            return true;
        }
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - first).count();
        if (m_failure != Failure::Starting || waited + kStartingPauseMs >= connectMs) {
            if (m_failure == Failure::Starting && waited > 0)
                why.AppendFormat(" (tried for %d ms)", static_cast<int>(waited));
            return fail(m_failure, why);
        }
        finish();
        std::this_thread::sleep_for(std::chrono::milliseconds(kStartingPauseMs));
    }
}

bool PgConnection::attempt(const std::vector<const char*>& keys, const std::vector<const char*>& values,
                           const PgSettings& settings, int& connectMs, CString& why)
{
    // The hosts given up for their silence, before the words of the rest.
    CString silent;
    auto failed = [&](Failure failure, const CString& cause) {
        // Hosts that kept silent and none that answered: silence it is.
        m_failure = failure == Failure::Unreachable && !silent.IsEmpty() ? Failure::Silent : failure;
        why = silent + cause;
        return false;
    };
    auto start = [&](const char* const* k, const char* const* v, int expand) {
        finish();
        m_conn = PQconnectStartParams(k, v, expand);
        if (m_conn != nullptr)
            PQsetErrorVerbosity(m_conn, PQERRORS_VERBOSE);
        return m_conn != nullptr;
    };
    // What fails at once is an address where nothing listens (no such
    // host or socket, refused), or what libpq refused before it looked
    // for one.
    auto failedAtOnce = [&] {
        std::string state;
        const std::string words = plainWords(PQerrorMessage(m_conn), state);
        // A host given with its address is named by the address.
        bool looked = namesAddress(words, PQhost(m_conn) != nullptr ? PQhost(m_conn) : "");
        for (const std::string& address : splitList(optionOf(m_conn, "hostaddr")))
            looked = looked || namesAddress(words, address);
        return failed(looked ? Failure::Unreachable : Failure::Setting, fromServer(words.c_str()));
    };
    if (!start(keys.data(), values.data(), 1))
        return failed(Failure::Unreachable, "Out of memory");
    if (PQstatus(m_conn) == CONNECTION_BAD)
        return failedAtOnce();
    connectMs = connectBound(m_conn, settings.connectTimeoutMs);

    // libpq gives a host that keeps silent past the bound up for the next
    // one; a started connection cannot be told to, so it starts anew with
    // the hosts not yet tried. (A name of several addresses is one host
    // for each.)
    Hosts hosts(m_conn);
    hosts.enter(m_conn);
    const char* port = PQport(m_conn);
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(connectMs);
    // Of the host libpq works on: whether its server was reached, and where
    // libpq's words of it begin. Of the last poll (the one that failed):
    // whether the server closed the connection without a word, and where
    // libpq stopped in the step that takes the server's yes to SSL.
    bool reached = false;
    size_t hostWords = 0;
    bool closed = false;
    SslStart sslStart = SslStart::None;
    for (PostgresPollingStatusType step = PGRES_POLLING_WRITING; step != PGRES_POLLING_OK;) {
        if (step == PGRES_POLLING_FAILED) {
            std::string state;
            const std::string all = PQerrorMessage(m_conn) != nullptr ? PQerrorMessage(m_conn) : "";
            CString words = fromServer(plainWords(all.c_str(), state).c_str());
            if (state == kCannotConnectNow)
                return failed(Failure::Starting, words);
            // Stopped before the handshake, libpq could not use the client's
            // own files: no word of the server's came in that step, whatever
            // an earlier try of this host was told (sslmode allow).
            if (sslStart == SslStart::Setup || sslStart == SslStart::Unknown) {
                Options own;
                CString unread;
                parse(settings.connection, own, unread);
                bool named = false;
                const std::string file = sslFileWords(m_conn, own, named);
                if (sslStart == SslStart::Setup || named)
                    return failed(Failure::Setting, fromServer(file.c_str()) + "\n" + words);
            }
            // The server's own error, with its SQLSTATE, for this host.
            std::string said;
            plainWords(all.substr(std::min(hostWords, all.size())).c_str(), said);
            if (PQconnectionNeedsPassword(m_conn)) {
                words += passwordHint(settings, optionOf(m_conn, "passfile"));
                return failed(Failure::Refused, words);
            }
            if (!said.empty())
                return failed(Failure::Refused, words);
            if (closed)
                return failed(Failure::Closed, words);
            return failed(reached ? Failure::Refused : Failure::Unreachable, words);
        }
        const bool reading = step == PGRES_POLLING_READING;
        if (!waitFor(PQsocket(m_conn), reading ? POLLIN : POLLOUT, deadline)) {
            // The words of the hosts libpq gave up before this one: its
            // whole lines (this one's is begun).
            const std::string all = PQerrorMessage(m_conn);
            const size_t whole = all.rfind('\n');
            std::string state;
            const CString before =
                whole == std::string::npos ? CString() : fromServer(plainWords(all.substr(0, whole + 1).c_str(), state).c_str());
            if (!before.IsEmpty())
                silent += before + "\n";
            CString quiet;
            quiet.Format("no answer from %s within %d ms", addressOf(m_conn).GetString(), connectMs);
            if (hosts.allTried()) {
                if (silent.IsEmpty())
                    quiet.Format("no answer within %d ms", connectMs);
                return failed(Failure::Silent, quiet);
            }
            silent += quiet + "\n";
            const Options rest = hosts.untried(m_conn);
            std::vector<const char*> k;
            std::vector<const char*> v;
            for (const auto& [name, value] : rest) {
                k.push_back(name.c_str());
                v.push_back(value.c_str());
            }
            k.push_back(nullptr);
            v.push_back(nullptr);
            if (!start(k.data(), v.data(), 0))
                return failed(Failure::Unreachable, "Out of memory");
            hosts = Hosts(m_conn);
            hosts.enter(m_conn);
            if (PQstatus(m_conn) == CONNECTION_BAD)
                return failedAtOnce();
            port = PQport(m_conn);
            deadline = Clock::now() + std::chrono::milliseconds(connectMs);
            reached = false;
            hostWords = 0;
            step = PGRES_POLLING_WRITING;
            continue;
        }
        // Nothing left to read but the end: the server closed without a
        // word (or after words libpq has read).
        const int socket = PQsocket(m_conn);
        const Pending pending = reading ? pendingOn(socket) : Pending();
        // The server's yes to SSL: libpq loads the client's files and
        // begins the handshake in this step. What it wrote in it tells
        // where it stopped.
        const bool sslYes = reading && pending.first == 'S' && PQstatus(m_conn) == CONNECTION_SSL_STARTUP &&
                            PQsslInUse(m_conn) == 0;
        const Written before = sslYes ? writtenTo(socket) : Written();
        step = PQconnectPoll(m_conn);
        closed = pending.ended;
        sslStart = SslStart::None;
        if (sslYes && step == PGRES_POLLING_FAILED) {
            // Another socket: libpq began anew (sslmode prefer without SSL).
            const Written after = writtenTo(PQsocket(m_conn));
            sslStart = !before.known || !after.known  ? SslStart::Unknown
                       : after.socket != before.socket ? SslStart::None
                       : after == before               ? SslStart::Setup
                                                       : SslStart::Handshake;
            // Its first message met the server's end: it had said no more
            // than its yes.
            closed = (sslStart == SslStart::Handshake || sslStart == SslStart::Unknown) && pendingOn(PQsocket(m_conn)).ended;
        }
        if (PQport(m_conn) != port) {
            port = PQport(m_conn);
            hosts.enter(m_conn);
            deadline = Clock::now() + std::chrono::milliseconds(connectMs);
            reached = false;
            hostWords = std::strlen(PQerrorMessage(m_conn));
        }
        const ConnStatusType status = PQstatus(m_conn);
        reached = reached || (status != CONNECTION_STARTED && status != CONNECTION_BAD && status != CONNECTION_NEEDED);
    }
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
    return maskPasswords(fromServer(PQerrorMessage(m_conn)));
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
    Options options;
    CString reason;
    if (!parse(settings.connection, options, reason))
        return "\"" + maskPasswords(settings.connection) + "\"";
    std::erase_if(options, [](const auto& o) { return isSecret(o.first); });
    for (auto& [name, value] : options)
        if (name == "host")
            value = shownHosts(value);
    if (!settings.database.IsEmpty())
        options.emplace_back("dbname", utf8(settings.database));
    if (!settings.user.IsEmpty())
        options.emplace_back("user", utf8(settings.user));
    return options.empty() ? CString("the defaults of libpq") : "\"" + joinOptions(options) + "\"";
}

bool PgConnection::takeSecrets(PgSettings& settings, CString& reason)
{
    Options options;
    if (!parse(settings.connection, options, reason))
        return false;
    bool taken = false;
    for (const PgSecret& secret : kPgSecrets) {
        const auto found =
            std::find_if(options.begin(), options.end(), [&](const auto& o) { return o.first == secret.keyword; });
        if (found == options.end())
            continue;
        settings.*secret.value = CString(cp1252::fromUtf8(found->second).c_str());
        options.erase(found);
        taken = true;
    }
    if (taken)
        settings.connection = joinOptions(options);
    return true;
}

CString PgConnection::keyword(const char* name, const CString& value)
{
    return CString(name) + "=" + CString(cp1252::fromUtf8(quoted(utf8(value))).c_str());
}

bool PgConnection::sameConnection(const CString& one, const CString& other)
{
    Options first;
    Options second;
    CString reason;
    if (!parse(one, first, reason) || !parse(other, second, reason))
        return one == other;
    // libpq answers its options in its own order, whatever the string's.
    const auto secret = [](const auto& o) { return isSecret(o.first); };
    std::erase_if(first, secret);
    std::erase_if(second, secret);
    return first == second;
}

bool PgConnection::hasUsableValues(const CString& connection, CString& reason)
{
    Options options;
    if (!parse(connection, options, reason))
        return false;
    // Without the service, whose values may yet come to be.
    std::erase_if(options, [](const auto& o) { return o.first == "service"; });
    Unusable unusable;
    if (checkValues(options, unusable))
        return true;
    reason = maskPasswords(fromServer(unusable.words.c_str()));
    return false;
}

PgConnection::ValueRule PgConnection::valueRule(const char* keyword)
{
    const KeywordRule* rule = keyword != nullptr ? ruleOf(keyword) : nullptr;
    return rule != nullptr ? rule->rule : ValueRule::Unknown;
}

namespace {
bool startsWithNoCase(const std::string& text, size_t at, const char* word)
{
    const size_t length = std::strlen(word);
    if (at + length > text.size())
        return false;
    for (size_t i = 0; i < length; ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i])
            return false;
    return true;
}

std::string percentDecoded(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The spans [first, last) of the text that hold a password.
using Spans = std::vector<std::pair<size_t, size_t>>;

bool isBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// A URI's userinfo ends at the first '@' before any '/', as libpq reads it;
// its password follows the first ':'. An '@' of the password that is not
// percent-encoded makes libpq take less for it than was meant: the mask
// runs to the last '@' before the host's end ('/', '?', a blank). The
// parameters follow the query's '?', which may come after a bracketed host
// that holds a '?' itself ("[?]?password=s"), or after a '?' of the
// database's name: every '?' and '&' after the userinfo is taken for the
// start of a parameter, so that the mask never reads fewer than libpq. A
// name is percent-decoded as libpq decodes it; a value runs to the next
// '&'.
void uriPasswords(const std::string& text, Spans& spans)
{
    for (size_t at = 0; at < text.size(); ++at) {
        size_t scheme = 0;
        if (startsWithNoCase(text, at, "postgresql://"))
            scheme = 13;
        else if (startsWithNoCase(text, at, "postgres://"))
            scheme = 11;
        if (scheme == 0)
            continue;
        const size_t begin = at + scheme;
        // A text that is a URI is one to its end, as libpq reads it (to a
        // NUL); one that quotes a URI, to the end of the line.
        const size_t line = std::min({at == 0 ? text.size() : text.find('\n', begin), text.find('\0', begin), text.size()});
        size_t end = begin;
        while (end < line && text[end] != '@' && text[end] != '/')
            ++end;
        size_t hostPart = begin;
        if (end < line && text[end] == '@') {
            size_t last = end;
            for (size_t p = end + 1; p < line && text[p] != '/' && text[p] != '?' && !isBlank(text[p]); ++p)
                if (text[p] == '@')
                    last = p;
            const size_t colon = text.find(':', begin);
            if (colon < end)
                spans.emplace_back(colon + 1, last);
            hostPart = last + 1;
        }
        for (size_t param = hostPart; param < line; ++param) {
            if (text[param] != '?' && text[param] != '&')
                continue;
            const size_t name = param + 1;
            const size_t amp = std::min(text.find('&', name), line);
            const size_t equals = text.find('=', name);
            if (equals < amp && isSecret(percentDecoded(text.substr(name, equals - name))))
                spans.emplace_back(equals + 1, amp);
        }
        at = begin;
    }
}

// A secret's keyword=value as libpq reads keywords: blanks
// about the '=', a value quoted ('it\'s') or not (se\ cret, a backslash
// taking the next character as it is). A value that begins with a double
// quote, which libpq does not take for one, is masked to its closing one.
void keywordPasswords(const std::string& text, Spans& spans)
{
    for (size_t at = 0; at < text.size(); ++at) {
        const char* word = nullptr;
        for (const PgSecret& secret : kPgSecrets)
            if (startsWithNoCase(text, at, secret.keyword))
                word = secret.keyword;
        if (word == nullptr)
            continue;
        const char before = at > 0 ? text[at - 1] : ' ';
        if (std::isalnum(static_cast<unsigned char>(before)) || before == '_')
            continue;
        size_t p = at + std::strlen(word);
        while (p < text.size() && isBlank(text[p]))
            ++p;
        if (p >= text.size() || text[p] != '=')
            continue;
        ++p;
        const bool inUri = before == '?' || before == '&';
        while (!inUri && p < text.size() && isBlank(text[p]))
            ++p;
        const size_t begin = p;
        if (!inUri && p < text.size() && (text[p] == '\'' || text[p] == '"')) {
            const char quote = text[p];
            for (++p; p < text.size() && text[p] != quote; ++p)
                if (text[p] == '\\')
                    ++p;
            p = std::min(p + 1, text.size());
        }
        const bool quoted = p > begin && text[begin] == '\'';
        while (!quoted && p < text.size() && !isBlank(text[p]) && !(inUri && text[p] == '&')) {
            if (text[p] == '\\' && !inUri)
                ++p;
            p = std::min(p + 1, text.size());
        }
        if (p > begin)
            spans.emplace_back(begin, p);
        at = p > at ? p - 1 : at;
    }
}
} // namespace

CString PgConnection::maskPasswords(const CString& text)
{
    const std::string given(text.GetString(), static_cast<size_t>(text.GetLength()));
    Spans spans;
    uriPasswords(given, spans);
    // A text that libpq reads as a URI has no keywords: masking what looks
    // like one in it would change where libpq finds the URI's parts.
    if (given.rfind("postgresql://", 0) != 0 && given.rfind("postgres://", 0) != 0)
        keywordPasswords(given, spans);
    if (spans.empty())
        return text;
    std::sort(spans.begin(), spans.end());
    std::string out;
    size_t at = 0;
    for (const auto& [first, last] : spans) {
        if (last <= at)
            continue;
        out.append(given, at, std::max(first, at) - at);
        if (first >= at)
            out += platform::MASKED_SECRET_TEXT;
        at = last;
    }
    out.append(given, at, std::string::npos);
    return CString(out.c_str(), static_cast<int>(out.size()));
}
