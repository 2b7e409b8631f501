#pragma once
// Which back end the program uses, and where the server is.
#include <iosfwd>
#include <string>
#include <vector>

#include "pgstorecat/PgConnection.h"

// The settings below the program's key "Database": "BackEnd" ("PostgreSQL"
// chooses the server; anything else, or nothing, the local file),
// "Connection" (a libpq connection string or a bare database name, never
// with a password) and "Password" (sealed; empty lets libpq find one in
// ~/.pgpass). Without "Connection", the earlier values "Name", "Host",
// "Port" (a number or a text) and "User" give it.
struct DatabaseSettings {
    static constexpr const char* kKey = "Database";
    static constexpr const char* kServerBackEnd = "PostgreSQL";

    bool useServer = false;
    PgSettings server;

    static DatabaseSettings read();
    // A password inside the connection string is taken out of it; the
    // password is sealed. False (nothing written) with the reason when the
    // connection string cannot be read or sealing fails.
    static bool write(const DatabaseSettings& settings, CString& reason);
};

// Start-up: installs the factory the settings choose, and through it the
// database interface.
void createPersistenceFactoryFromSettings();

// The command line's database options, before anything else starts:
//   --database             prints the setting
//   --database=TEXT        (or --database TEXT) the server of the libpq
//                          connection string TEXT; an empty TEXT chooses
//                          the local file
//   --database-password    reads a password from the input and seals it
//                          (an empty line removes it)
// -1 when the arguments hold none of them, else the exit code.
int runDatabaseOptions(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
