#include "pgstorecat/DatabaseSettings.h"

#include <algorithm>
#include <istream>
#include <optional>
#include <ostream>

#include "base/CAppRegistry.h"
#include "dbstorecat/SqlitePersistenceFactory.h"
#include "dbstorecat/SqliteStore.h"
#include "pgstorecat/PgPersistenceFactory.h"
#include "platform/Cp1252.h"
#include "platform/DataProtection.h"

namespace {
constexpr const char* kOption = "--database";
constexpr const char* kPasswordOption = "--database-password";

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

std::string terminal(const CString& text)
{
    return cp1252::toUtf8(std::string_view(text.GetString(), static_cast<size_t>(text.GetLength())));
}

void print(std::ostream& out)
{
    const DatabaseSettings settings = DatabaseSettings::read();
    if (!settings.useServer) {
        out << "database: the local file " << SqliteStore().getPath() << "\n";
        return;
    }
    out << "database: PostgreSQL server\n"
        << "connection: " << terminal(PgConnection::describe(settings.server)) << "\n"
        << "password: "
        << (settings.server.password.IsEmpty() ? "none stored (libpq looks in ~/.pgpass)" : "stored sealed") << "\n";
}

bool write(DatabaseSettings settings, std::ostream& err)
{
    CString reason;
    if (DatabaseSettings::write(settings, reason))
        return true;
    err << "the database setting was not written: " << terminal(reason) << "\n";
    return false;
}
} // namespace

DatabaseSettings DatabaseSettings::read()
{
    CAppRegistry registry;
    DatabaseSettings settings;
    settings.useServer = registry.readString(kKey, "BackEnd", "").CompareNoCase(kServerBackEnd) == 0;
    settings.server.connection = registry.readString(kKey, "Connection", "");
    if (settings.server.connection.IsEmpty())
        settings.server.connection = earlierConnection(registry);
    // A password that does not open (another user's key) is left empty: the
    // server then refuses the connection and says so.
    platform::openStoredSecret(registry.readString(kKey, "Password", ""), settings.server.password);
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

void createPersistenceFactoryFromSettings()
{
    DatabaseSettings settings = DatabaseSettings::read();
    if (settings.useServer)
        installPersistenceFactory(new PgPersistenceFactory(std::move(settings.server)));
    else
        createSqlitePersistenceFactory();
}

int runDatabaseOptions(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    int code = -1;
    const std::string prefix = std::string(kOption) + "=";
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == kPasswordOption) {
            std::string line;
            std::getline(in, line);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            DatabaseSettings settings = DatabaseSettings::read();
            settings.server.password = CString(cp1252::fromUtf8(line).c_str());
            code = write(settings, err) ? std::max(code, 0) : 1;
            continue;
        }
        std::optional<std::string> given;
        if (arg.rfind(prefix, 0) == 0)
            given = arg.substr(prefix.size());
        else if (arg == kOption && i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
            given = args[++i];
        else if (arg != kOption)
            continue;
        if (!given) {
            print(out);
            code = std::max(code, 0);
            continue;
        }
        DatabaseSettings settings = DatabaseSettings::read();
        settings.useServer = !given->empty();
        settings.server.connection = CString(cp1252::fromUtf8(*given).c_str());
        // Another server's password is not this one's.
        settings.server.password.Empty();
        if (!write(settings, err)) {
            code = 1;
            continue;
        }
        print(out);
        code = std::max(code, 0);
    }
    return code;
}
