#include "pgstorecat/DatabaseSettings.h"

#include <unistd.h>

#include <istream>
#include <optional>
#include <ostream>

#include "base/CAppRegistry.h"
#include "dbstorecat/SqlitePersistenceFactory.h"
#include "dbstorecat/SqliteStore.h"
#include "pgstorecat/PgPersistenceFactory.h"
#include "platform/Cp1252.h"
#include "platform/DataProtection.h"
#include "platform/Terminal.h"

namespace {
constexpr const char* kOption = "--database";
constexpr const char* kPasswordOption = "--database-password";
constexpr const char* kForceOption = "--force";
constexpr const char* kNotWritten = "the database setting was not written: the one before stays";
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

const char* passwordText(DatabaseSettings::Password password)
{
    switch (password) {
    case DatabaseSettings::Password::Sealed: return "stored sealed";
    case DatabaseSettings::Password::SealedElsewhere:
        return "sealed on another machine: type it again (quorla --database-password)";
    case DatabaseSettings::Password::Clear: return "stored in clear: it could not be sealed";
    case DatabaseSettings::Password::None: break;
    }
    return "none stored (libpq looks in ~/.pgpass)";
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
    out << "\npassword: " << passwordText(settings.password) << "\n";
}

bool store(const DatabaseSettings& settings, std::ostream& err)
{
    CString reason;
    if (DatabaseSettings::write(settings, reason))
        return true;
    err << "the database setting was not written: " << toTerminal(reason) << "\n";
    return false;
}

// What is wrong when no connection is made, in the words of a headline.
const char* failureText(PgConnection::Failure failure)
{
    switch (failure) {
    case PgConnection::Failure::Setting: return "libpq cannot use this connection string";
    case PgConnection::Failure::Silent: return "the database server does not answer";
    case PgConnection::Failure::Refused: return "the database server refuses the connection";
    case PgConnection::Failure::Unreachable:
    case PgConnection::Failure::None: break;
    }
    return "no database server can be reached where it points";
}

// The command line's input: the lines of a pipe or a file, or what the
// user types on the terminal.
class Input {
public:
    Input(std::istream& in, std::ostream& err, bool terminal) : m_in(in), m_err(err), m_terminal(terminal) {}
    bool isTerminal() const { return m_terminal; }
    // An empty line at the end of the input.
    std::string line(const char* prompt, bool secret)
    {
        std::string text;
        if (m_terminal) {
            platform::readTerminalLine(STDIN_FILENO, text, !secret, [&] { m_err << prompt << std::flush; });
            return text;
        }
        std::getline(m_in, text);
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        return text;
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

// The new server setting is tried before it replaces the one before: it
// is written when a connection with it is made, or when the user insists.
int writeServer(const std::string& given, const std::optional<CString>& typed, bool force, Input& input,
                std::ostream& out, std::ostream& err)
{
    const DatabaseSettings before = DatabaseSettings::read();
    DatabaseSettings settings;
    settings.useServer = true;
    settings.server.connection = fromTerminal(given);
    CString reason;
    if (!PgConnection::takePassword(settings.server.connection, settings.server.password, reason)) {
        err << "libpq cannot read this connection string\n  " << toTerminal(reason) << "\n" << kNotWritten << "\n";
        return 1;
    }
    // Another server's password is not this one's; the same server keeps it.
    if (typed)
        settings.server.password = *typed;
    else if (settings.server.password.IsEmpty() && before.server.connection == settings.server.connection) {
        settings.server.password = before.server.password;
        settings.server.passwordSealedElsewhere = before.server.passwordSealedElsewhere;
    }

    PgConnection trial;
    if (!trial.connect(settings.server, reason)) {
        err << "no connection with this database setting: " << failureText(trial.getFailure()) << "\n  "
            << toTerminal(reason) << "\n";
        bool insisted = force;
        if (!insisted && input.isTerminal()) {
            const std::string answer = input.line("Write it all the same? [y/N] ", false);
            insisted = answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes";
        }
        if (!insisted) {
            err << kNotWritten << " (" << kForceOption << " writes it all the same)\n";
            return 1;
        }
        err << "written all the same\n";
    }
    trial.close();
    if (!store(settings, err))
        return 1;
    print(out);
    return 0;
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
    const CString stored = registry.readString(kKey, "Password", "");
    if (stored.IsEmpty())
        return settings;
    if (platform::isProtectedText(stored)) {
        // Another key's (settings copied from another machine): the
        // connection goes without one and says why.
        const bool opened = platform::openStoredSecret(stored, settings.server.password);
        settings.password = opened ? Password::Sealed : Password::SealedElsewhere;
        settings.server.passwordSealedElsewhere = !opened;
        return settings;
    }
    settings.server.password = stored;
    CString sealed;
    const bool sealedNow = platform::sealSecret(stored, sealed) && registry.writeString(kKey, "Password", sealed);
    settings.password = sealedNow ? Password::Sealed : Password::Clear;
    return settings;
}

bool DatabaseSettings::write(const DatabaseSettings& settings, CString& reason)
{
    CString connection = settings.server.connection;
    CString password = settings.server.password;
    if (!PgConnection::takePassword(connection, password, reason))
        return false;
    CString sealed;
    if (!platform::sealSecret(password, sealed)) {
        reason = "The password could not be sealed";
        return false;
    }
    CAppRegistry registry;
    if (registry.writeString(kKey, "BackEnd", settings.useServer ? kServerBackEnd : "SQLite") &&
        registry.writeString(kKey, "Connection", connection) && registry.writeString(kKey, "Password", sealed))
        return true;
    reason = "The settings could not be written";
    return false;
}

bool DatabaseSettings::writeBackEnd(bool useServer, CString& reason)
{
    if (CAppRegistry().writeString(kKey, "BackEnd", useServer ? kServerBackEnd : "SQLite"))
        return true;
    reason = "The settings could not be written";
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
    if (request.force && !request.connection) {
        err << kForceOption << " goes with " << kOption << " TEXT: nothing was written\n";
        return 1;
    }
    Input input(in, err, terminal);
    // Read first, so that it goes with a setting given in either order.
    std::optional<CString> typed;
    if (request.password)
        typed = fromTerminal(input.line("Password of the database server (not shown): ", true));

    const bool local = request.connection && *request.connection == DatabaseSettings::kLocalFile;
    if (request.connection && !local)
        return writeServer(*request.connection, typed, request.force, input, out, err);
    if (typed) {
        DatabaseSettings settings = DatabaseSettings::read();
        settings.useServer = settings.useServer && !local;
        settings.server.password = *typed;
        if (!store(settings, err))
            return 1;
    } else if (local) {
        CString reason;
        if (!DatabaseSettings::writeBackEnd(false, reason)) {
            err << "the database setting was not written: " << toTerminal(reason) << "\n";
            return 1;
        }
    }
    print(out);
    return 0;
}
