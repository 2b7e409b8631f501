#pragma once
// Which back end the program uses, and where the server is.
#include "pgstorecat/PgConnection.h"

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
