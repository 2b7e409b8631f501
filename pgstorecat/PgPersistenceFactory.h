#pragma once
// The shared database server as the program's back end, and the choice of
// back end that start-up makes from the settings.
#include <memory>

#include "dbstorecat/StorePersistenceFactory.h"
#include "pgstorecat/PgConnection.h"

class PgStore;

class PgPersistenceFactory : public StorePersistenceFactory {
public:
    explicit PgPersistenceFactory(PgSettings settings);
    explicit PgPersistenceFactory(std::shared_ptr<PgStore> store);

    const std::shared_ptr<PgStore>& getStore() const { return m_server; }

private:
    std::shared_ptr<PgStore> m_server;
};

// The settings below the program's key "Database": "BackEnd" ("PostgreSQL"
// chooses the server; anything else, or nothing, the local file), "Name",
// "Host" (a host name or a socket folder), "Port", "User" and "Password"
// (stored sealed).
struct DatabaseSettings {
    static constexpr const char* kKey = "Database";
    static constexpr const char* kServerBackEnd = "PostgreSQL";

    bool useServer = false;
    PgSettings server;

    static DatabaseSettings read();
    // The password is sealed; false (nothing written) when sealing fails.
    static bool write(const DatabaseSettings& settings);
};

// Start-up: installs the factory the settings choose, and through it the
// database interface.
void createPersistenceFactoryFromSettings();
