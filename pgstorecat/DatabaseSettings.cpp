#include "pgstorecat/DatabaseSettings.h"

#include "base/CAppRegistry.h"
#include "dbstorecat/SqlitePersistenceFactory.h"
#include "pgstorecat/PgPersistenceFactory.h"
#include "platform/DataProtection.h"

DatabaseSettings DatabaseSettings::read()
{
    CAppRegistry registry;
    DatabaseSettings settings;
    settings.useServer = registry.readString(kKey, "BackEnd", "").CompareNoCase(kServerBackEnd) == 0;
    settings.server.database = registry.readString(kKey, "Name", "quorla");
    settings.server.host = registry.readString(kKey, "Host", "");
    settings.server.port = static_cast<int>(registry.readNumber(kKey, "Port", 5432));
    settings.server.user = registry.readString(kKey, "User", "");
    // A password that does not open (another user's key) is left empty: the
    // server then refuses the connection and says so.
    platform::openStoredSecret(registry.readString(kKey, "Password", ""), settings.server.password);
    return settings;
}

bool DatabaseSettings::write(const DatabaseSettings& settings)
{
    CString sealed;
    if (!platform::sealSecret(settings.server.password, sealed))
        return false;
    CAppRegistry registry;
    return registry.writeString(kKey, "BackEnd", settings.useServer ? kServerBackEnd : "SQLite") &&
           registry.writeString(kKey, "Name", settings.server.database) &&
           registry.writeString(kKey, "Host", settings.server.host) &&
           registry.writeNumber(kKey, "Port", static_cast<DWORD>(settings.server.port)) &&
           registry.writeString(kKey, "User", settings.server.user) &&
           registry.writeString(kKey, "Password", sealed);
}

void createPersistenceFactoryFromSettings()
{
    DatabaseSettings settings = DatabaseSettings::read();
    if (settings.useServer)
        installPersistenceFactory(new PgPersistenceFactory(std::move(settings.server)));
    else
        createSqlitePersistenceFactory();
}
