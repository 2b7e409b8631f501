#include "pgstorecat/DatabaseSettings.h"

#include <unistd.h>

#include <istream>
#include <optional>
#include <ostream>

#include "base/CAppRegistry.h"
#include "dbinterfacecat/DBError.h"
#include "dbstorecat/SqlitePersistenceFactory.h"
#include "dbstorecat/SqliteStore.h"
#include "pgstorecat/PgPersistenceFactory.h"
#include "pgstorecat/PgStore.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/DataProtection.h"
#include "platform/Registry.h"
#include "platform/Terminal.h"
#include "platform/TextFile.h"

namespace {
constexpr const char* kOption = "--database";
constexpr const char* kPasswordOption = "--database-password";
constexpr const char* kForceOption = "--force";
constexpr const char* kNotWritten = "the database setting was not written: the one before stays";
constexpr const char* kNotStored = "the password was not stored: the one before stays";
// What a value that is not there reads as.
constexpr const char* kAbsent = "\x01";

// The connection of the earlier settings, one value each.
CString earlierConnection(CAppRegistry& registry)
{
    const DWORD number = registry.readNumber(DatabaseSettings::kKey, "Port", 0);
    const CString port =
        number != 0 ? CString(std::to_string(number).c_str()) : registry.readString(DatabaseSettings::kKey, "Port", "");
    CString connection;
    const std::pair<const char*, CString> values[] = {{"host", registry.readString(DatabaseSettings::kKey, "Host", "")},
                                                      {"port", port},
                                                      {"dbname", registry.readString(DatabaseSettings::kKey, "Name", "")},
                                                      {"user", registry.readString(DatabaseSettings::kKey, "User", "")}};
    for (const auto& [name, value] : values) {
        if (value.IsEmpty())
            continue;
        if (!connection.IsEmpty())
            connection += " ";
        connection += PgConnection::keyword(name, value);
    }
    return connection;
}

std::string toTerminal(const CString& text)
{
    return cp1252::toUtf8(std::string_view(text.GetString(), static_cast<size_t>(text.GetLength())));
}

CString fromTerminal(const std::string& text)
{
    return CString(cp1252::fromUtf8(text).c_str());
}

// Null for a secret other than the password that is not there.
const char* secretText(DatabaseSettings::Password kept, const PgSecret& secret)
{
    const bool password = secret.value == &PgSettings::password;
    switch (kept) {
    case DatabaseSettings::Password::Sealed: return "stored sealed";
    case DatabaseSettings::Password::SealedElsewhere:
        return password ? "sealed on another machine: type it again (quorla --database-password)"
                        : "sealed on another machine: give the setting again with it (quorla --database)";
    case DatabaseSettings::Password::Clear: return "stored in clear: it could not be sealed";
    case DatabaseSettings::Password::None: break;
    }
    return password ? "none stored (libpq looks in ~/.pgpass)" : nullptr;
}

void print(std::ostream& out)
{
    const DatabaseSettings settings = DatabaseSettings::read();
    if (!settings.useServer) {
        out << "database: the local file " << SqliteStore().getPath() << "\n";
        return;
    }
    out << "database: PostgreSQL server\n"
        << "connection: " << toTerminal(PgConnection::describe(settings.server));
    if (settings.server.connection.IsEmpty())
        out << " (its environment: PGSERVICE, PGHOST, PGDATABASE, PGUSER ...)";
    out << "\n";
    for (size_t i = 0; i < std::size(kPgSecrets); ++i)
        if (const char* text = secretText(settings.secrets[i], kPgSecrets[i]))
            out << kPgSecrets[i].keyword << ": " << text << "\n";
}

// Written whole or not at all: the words of either, once it is known.
bool store(const DatabaseSettings& settings, const char* notWritten, bool forced, std::ostream& err)
{
    CString reason;
    if (DatabaseSettings::write(settings, reason)) {
        if (forced)
            err << "written all the same\n";
        return true;
    }
    err << notWritten << "\n  " << toTerminal(reason) << "\n";
    return false;
}

// What is wrong when the store cannot be used, in the words of a headline.
const char* failureText(int code)
{
    switch (static_cast<DWORD>(code)) {
    case DBError::kServerSettingInvalid: return "libpq cannot use this connection string";
    case DBError::kServerUnreachable: return "no database server can be reached where it points";
    case DBError::kServerNotAnswering: return "the database server does not answer";
    case DBError::kServerRefused: return "the database server refuses the connection";
    case DBError::kServerStarting: return "the database server is starting up or shutting down";
    case DBError::kServerClosedConnect: return "the database server closed the connection during the connect";
    case DBError::kConnectionClosed: return "the connection to the database server was lost";
    case DBError::kServerPermissionDenied: return "the database server denies this role the store's tables";
    case DBError::kWrongTableSchema: return "the store's tables on the server are not the ones this program knows";
    default: break;
    }
    return "the store on the database server cannot be read";
}

// The command line's input: the lines of a pipe or a file, or what the
// user types on the terminal.
class Input {
public:
    Input(std::istream& in, std::ostream& err, bool terminal) : m_in(in), m_err(err), m_terminal(terminal) {}
    bool isTerminal() const { return m_terminal; }
    // False at the end of the input; an empty line is a line.
    bool line(const char* prompt, bool secret, std::string& text)
    {
        if (m_terminal)
            return platform::readTerminalLine(STDIN_FILENO, text, !secret, [&] { m_err << prompt << std::flush; });
        if (!std::getline(m_in, text))
            return false;
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        return true;
    }
    bool yes(const char* question)
    {
        std::string answer;
        return line(question, false, answer) && (answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes");
    }

private:
    std::istream& m_in;
    std::ostream& m_err;
    bool m_terminal;
};

// The arguments of the database options.
struct Request {
    bool any = false;
    bool force = false;
    bool password = false;
    std::optional<std::string> connection;
};

Request parseArguments(const std::vector<std::string>& args)
{
    Request request;
    const std::string prefix = std::string(kOption) + "=";
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == kPasswordOption) {
            request.any = request.password = true;
        } else if (arg == kForceOption) {
            request.any = request.force = true;
        } else if (arg.rfind(prefix, 0) == 0) {
            request.any = true;
            request.connection = arg.substr(prefix.size());
        } else if (arg == kOption) {
            request.any = true;
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                request.connection = args[++i];
        }
    }
    return request;
}

// New settings of the server (a setting, a password or both) are tried
// before they replace the ones before: written when the store on the
// server can be used with them, or when the user insists; never when a
// value of the connection string itself can never be used.
int tryAndWrite(const DatabaseSettings& settings, const char* notWritten, bool force, Input& input,
                std::ostream& out, std::ostream& err)
{
    PgStore trial(settings.server);
    StoreErrorState error;
    const bool works = trial.tryOut(error);
    if (!works) {
        CString reason;
        if (error.getCode() == static_cast<int>(DBError::kServerSettingInvalid) &&
            !PgConnection::hasUsableValues(settings.server.connection, reason)) {
            err << "libpq cannot use this connection string\n  " << toTerminal(reason) << "\n" << notWritten << "\n";
            return 1;
        }
        err << "the store cannot be used with this database setting: " << failureText(error.getCode()) << "\n  "
            << toTerminal(error.getText()) << "\n";
        if (!force && !(input.isTerminal() && input.yes("Write it all the same? [y/N] "))) {
            err << notWritten << " (" << kForceOption << " writes it all the same)\n";
            return 1;
        }
    }
    if (!store(settings, notWritten, !works, err))
        return 1;
    print(out);
    return 0;
}

// A new setting of the server: the same setting (by its keywords and
// values, not its text) keeps each secret it has and is not given.
int writeServer(const std::string& given, const std::optional<CString>& typed, bool force, Input& input,
                std::ostream& out, std::ostream& err)
{
    const DatabaseSettings before = DatabaseSettings::read();
    DatabaseSettings settings;
    settings.useServer = true;
    settings.server.connection = fromTerminal(given);
    CString reason;
    if (!PgConnection::takeSecrets(settings.server, reason)) {
        err << "libpq cannot read this connection string\n  " << toTerminal(reason) << "\n" << kNotWritten << "\n";
        return 1;
    }
    if (PgConnection::sameConnection(before.server.connection, settings.server.connection)) {
        if (settings.server.password.IsEmpty())
            settings.server.passwordSealedElsewhere = before.server.passwordSealedElsewhere;
        for (const PgSecret& secret : kPgSecrets)
            if ((settings.server.*secret.value).IsEmpty())
                settings.server.*secret.value = before.server.*secret.value;
    }
    if (typed) {
        settings.server.password = *typed;
        settings.server.passwordSealedElsewhere = false;
    }
    return tryAndWrite(settings, kNotWritten, force, input, out, err);
}

// A new password (or none) for the server's setting, in force or kept for
// a return from the local file.
int writePassword(const CString& typed, bool local, bool force, Input& input, std::ostream& out, std::ostream& err)
{
    DatabaseSettings settings = DatabaseSettings::read();
    settings.useServer = settings.useServer && !local;
    settings.server.password = typed;
    settings.server.passwordSealedElsewhere = false;
    return tryAndWrite(settings, kNotStored, force, input, out, err);
}
} // namespace

DatabaseSettings DatabaseSettings::read()
{
    CAppRegistry registry;
    DatabaseSettings settings;
    settings.useServer = registry.readString(kKey, "BackEnd", "").CompareNoCase(kServerBackEnd) == 0;
    settings.server.connection = registry.readString(kKey, "Connection", kAbsent);
    if (settings.server.connection == kAbsent)
        settings.server.connection = earlierConnection(registry);
    // An older version left the secrets but the password in the connection
    // string (and a hand-edited file may hold any there).
    PgSettings inConnection;
    inConnection.connection = settings.server.connection;
    CString reason;
    const bool taken =
        PgConnection::takeSecrets(inConnection, reason) && inConnection.connection != settings.server.connection;
    // What is sealed now, and the connection without its secrets, go in one
    // change: all of it, or the file stays as it was, in clear.
    std::vector<std::pair<CString, CString>> sealedNow;
    std::array<bool, std::size(kPgSecrets)> rewritten{};
    bool sealable = true;
    for (size_t i = 0; i < std::size(kPgSecrets); ++i) {
        const PgSecret& secret = kPgSecrets[i];
        CString& value = settings.server.*secret.value;
        const CString stored = registry.readString(kKey, secret.setting, "");
        const bool isSealed = platform::isProtectedText(stored);
        if (isSealed) {
            // Another key's (settings copied from another machine): the
            // connection goes without it (or with the string's) and the
            // settings say why.
            const bool opened = platform::openStoredSecret(stored, value);
            settings.secrets[i] = opened ? Password::Sealed : Password::SealedElsewhere;
            if (opened)
                continue;
        }
        // The value of its own wins, as it won over the connection string's.
        const CString given = isSealed || stored.IsEmpty() ? inConnection.*secret.value : stored;
        if (given.IsEmpty())
            continue;
        value = given;
        CString sealed;
        sealable = platform::sealSecret(given, sealed) && sealable;
        sealedNow.emplace_back(secret.setting, sealed);
        rewritten[i] = true;
    }
    if (taken) {
        settings.server.connection = inConnection.connection;
        sealedNow.emplace_back("Connection", inConnection.connection);
        for (size_t i = 0; i < std::size(kPgSecrets); ++i)
            rewritten[i] = rewritten[i] || !(inConnection.*kPgSecrets[i].value).IsEmpty();
    }
    if (!sealedNow.empty()) {
        const bool written = sealable && registry.writeStrings(kKey, sealedNow);
        for (size_t i = 0; i < std::size(kPgSecrets); ++i)
            if (rewritten[i])
                settings.secrets[i] = written ? Password::Sealed : Password::Clear;
    }
    static_assert(kPgSecrets[0].value == &PgSettings::password);
    settings.server.passwordSealedElsewhere = settings.secrets[0] == Password::SealedElsewhere;
    return settings;
}

namespace {

// The settings file's own words of why it could not be written.
CString notWrittenText()
{
    const CString why = platform::lastWriteFailureText();
    return why.IsEmpty() ? CString("The settings could not be written")
                         : CString("The settings could not be written: ") + why;
}

} // namespace

bool DatabaseSettings::write(const DatabaseSettings& settings, CString& reason)
{
    PgSettings server = settings.server;
    if (!PgConnection::takeSecrets(server, reason))
        return false;
    std::array<CString, std::size(kPgSecrets)> sealed;
    for (size_t i = 0; i < std::size(kPgSecrets); ++i) {
        if (!platform::sealSecret(server.*kPgSecrets[i].value, sealed[i])) {
            reason = CString("The ") + kPgSecrets[i].keyword + " could not be sealed";
            return false;
        }
    }
    // One change: a failure leaves no new connection with the old password.
    std::vector<std::pair<CString, CString>> values = {{"BackEnd", settings.useServer ? kServerBackEnd : "SQLite"},
                                                       {"Connection", server.connection}};
    for (size_t i = 0; i < std::size(kPgSecrets); ++i)
        values.emplace_back(kPgSecrets[i].setting, sealed[i]);
    for (size_t i = 1; i < values.size(); ++i) {
        if (static_cast<size_t>(values[i].second.GetLength()) < platform::kMaxRegistryValueSize)
            continue;
        const CString what = i == 1 ? CString("connection string") : CString(kPgSecrets[i - 2].keyword) + ", sealed,";
        reason.Format("The %s is %d bytes long: the settings hold at most %zu bytes a value", what.GetString(),
                      values[i].second.GetLength(), platform::kMaxRegistryValueSize - 1);
        return false;
    }
    platform::clearLastWriteFailure();
    if (CAppRegistry().writeStrings(kKey, values))
        return true;
    reason = notWrittenText();
    return false;
}

bool DatabaseSettings::writeBackEnd(bool useServer, CString& reason)
{
    platform::clearLastWriteFailure();
    if (CAppRegistry().writeString(kKey, "BackEnd", useServer ? kServerBackEnd : "SQLite"))
        return true;
    reason = notWrittenText();
    return false;
}

void createPersistenceFactoryFromSettings()
{
    DatabaseSettings settings = DatabaseSettings::read();
    if (settings.useServer)
        installPersistenceFactory(new PgPersistenceFactory(std::move(settings.server)));
    else
        createSqlitePersistenceFactory();
}

int runDatabaseOptions(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
                       bool terminal)
{
    const Request request = parseArguments(args);
    if (!request.any)
        return -1;
    // Else the window would open with nothing forced.
    if (request.force && !request.connection && !request.password) {
        err << kForceOption << " goes with " << kOption << " TEXT or " << kPasswordOption << ": nothing was written\n";
        return 1;
    }
    Input input(in, err, terminal);
    // Read first, so that it goes with a setting given in either order.
    std::optional<CString> typed;
    if (request.password) {
        std::string line;
        if (!input.line("Password of the database server (not shown): ", true, line)) {
            err << "no password was read: the input ended, and nothing was changed (an empty line removes the "
                   "password)\n";
            return 1;
        }
        typed = fromTerminal(line);
    }

    const bool local = request.connection && *request.connection == DatabaseSettings::kLocalFile;
    if (request.connection && !local)
        return writeServer(*request.connection, typed, request.force, input, out, err);
    if (typed)
        return writePassword(*typed, local, request.force, input, out, err);
    if (local) {
        CString reason;
        if (!DatabaseSettings::writeBackEnd(false, reason)) {
            err << "the database setting was not written: " << toTerminal(reason) << "\n";
            return 1;
        }
    }
    print(out);
    return 0;
}
