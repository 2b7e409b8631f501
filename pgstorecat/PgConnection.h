#pragma once
// With PgResult, the one place that speaks libpq: a connection to the
// server. Values go as parameters, never into the text. Texts are
// Windows-1252 on this side and UTF-8 on the wire, so every byte of the
// code page (the five it leaves undefined too) is stored as it is. Every
// wait for the server is bounded: past the bound the connection is given
// up and the server reported silent. No libpq type leaves this pair of
// classes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pgstorecat/PgResult.h"
#include "pgstorecat/PgSettings.h"
#include "platform/CString.h"

struct pg_conn;

class PgConnection {
public:
    // A parameter: text or bytes, or null.
    struct Param {
        std::optional<std::string> value;
        bool binary = false;
    };
    // Why a connect failed.
    enum class Failure {
        None,
        // The connection string cannot be read, or libpq cannot use one of
        // its values (a port that is no number, an unknown service) or one
        // of the client's SSL files that they name (a key that does not
        // open with its passphrase, a certificate that is not there).
        Setting,
        // No server at the address (no such host or socket, refused).
        Unreachable,
        // No answer within the bound.
        Silent,
        // The server answered and refused (its error: login, database,
        // rights, too many connections; its demand of a password libpq has
        // not), or answered what libpq cannot go on with (no SSL where it
        // is required, a session of another kind than the one asked for).
        Refused,
        // The server (or what stands before it) closed the connection
        // during the connect without a word (or after its yes to SSL).
        Closed,
        // The server is starting up or shutting down, and refuses every
        // connection meanwhile; tried again within the bound.
        Starting,
    };

    PgConnection() = default;
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;
    ~PgConnection();

    // False with the reason in text and in getFailure.
    bool connect(const PgSettings& settings, CString& text);
    void close();
    // Connected and the connection still good.
    bool isGood() const;
    // The same, having read what the server sent an idle connection: a
    // server that ended it (restarted, or its backend terminated) has said
    // so and closed it.
    bool isAlive() const;
    bool inTransaction() const;
    int serverVersion() const;
    CString lastMessage() const;
    Failure getFailure() const { return m_failure; }
    // The last statement found no answer within the bound; the connection
    // was closed.
    bool wasSilent() const { return m_failure == Failure::Silent; }
    // "database on host:port" of the open connection; empty when closed.
    CString describeServer() const;
    // The value libpq uses for one of its keywords on this connection: the
    // connection string's, a service's or the environment's, else the
    // program's default; empty when closed or unset.
    CString option(const char* keyword) const;

    // Statements without parameters (several in one text are allowed).
    // Const as a query is: a statement that finds no answer closes the
    // connection all the same.
    PgResult exec(const char* sql) const;
    // One statement; its parameters written $1, $2 ...
    PgResult execParams(const std::string& sql, const std::vector<Param>& params) const;

    // The settings as a user may see them: the connection string's
    // keywords without its secrets, and the replaced database and user;
    // "the defaults of libpq" for none. The connection string's own text
    // when libpq cannot read it.
    static CString describe(const PgSettings& settings);
    // Takes the secrets (kPgSecrets) out of the settings' connection string
    // (keywords or URI) into their own values; a string that held one is
    // then written as keywords. False with libpq's reason when the text is
    // no connection string.
    static bool takeSecrets(PgSettings& settings, CString& reason);
    // One keyword of a connection string, its value quoted where needed.
    static CString keyword(const char* name, const CString& value);
    // The same keywords and values, in whatever order or form (keywords or
    // URI); the secrets aside.
    static bool sameConnection(const CString& one, const CString& other);
    // False with words that name the keyword and the value when a value of
    // the connection string itself (not of a service or the environment)
    // is one libpq can never use: a port that is no number, an sslmode it
    // does not know, keep-alives the socket refuses ... Nothing is
    // connected to.
    static bool hasUsableValues(const CString& connection, CString& reason);
    // How that check reads the value of one of libpq's keywords.
    enum class ValueRule {
        // Not one the check knows: left to libpq's own check, as Libpq.
        Unknown,
        // Any text (a name, a path, what the server judges, a flag read by
        // its first character).
        Text,
        // An integer as libpq reads it.
        Integer,
        // An integer as libpq reads it, given to the socket, whose limits
        // the system keeps.
        SocketOption,
        // Names, addresses or socket folders, one for each host; a name
        // holds no "@" (the rest of a URI's password whose "@" was not
        // encoded).
        Hosts,
        // Integers from 1 to 65535, one for each host or one for all.
        Ports,
        // Numeric addresses, one for each host.
        Addresses,
        // A choice that libpq checks itself before it makes a socket.
        Libpq,
    };
    static ValueRule valueRule(const char* keyword);
    // Every password in the text masked: of a URI (its userinfo or the
    // parameter of a secret, percent-encoded or not) and every secret of
    // the keyword form, quoted or not; for any text that may quote a
    // connection string.
    static CString maskPasswords(const CString& text);

private:
    // One connect through the hosts of the options, each host bounded as
    // libpq bounds it; false with the failure and its words.
    bool attempt(const std::vector<const char*>& keys, const std::vector<const char*>& values,
                 const PgSettings& settings, int& connectMs, CString& why);
    PgResult await(bool sent) const;
    // The server kept silent past the bound: the connection is given up.
    PgResult silence() const;
    void finish() const;

    mutable pg_conn* m_conn = nullptr;
    mutable Failure m_failure = Failure::None;
    mutable CString m_failureText;
    int m_answerTimeoutMs = 15000;
};
