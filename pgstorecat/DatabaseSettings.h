#pragma once
// Which back end the program uses, and where the server is.
#include <array>
#include <iosfwd>
#include <string>
#include <vector>

#include "pgstorecat/PgConnection.h"

// The settings below the program's key "Database": "BackEnd" ("PostgreSQL"
// chooses the server; anything else, or nothing, the local file),
// "Connection" (a libpq connection string or a bare database name, never
// with a secret; empty for libpq's defaults and environment), "Password"
// (sealed; empty lets libpq find one in ~/.pgpass) and the other secrets'
// values (kPgSecrets; "SslPassword"), sealed as well. Without
// "Connection", the earlier values "Name", "Host", "Port" (a number or a
// text) and "User" give it.
struct DatabaseSettings {
    static constexpr const char* kKey = "Database";
    static constexpr const char* kServerBackEnd = "PostgreSQL";
    // What --database takes for the local file.
    static constexpr const char* kLocalFile = "local";

    // How the settings keep a secret.
    enum class Password {
        None,
        Sealed,
        // Sealed with another machine's (or user's) key: it does not open.
        SealedElsewhere,
        // In clear, and it could not be sealed.
        Clear,
    };

    bool useServer = false;
    PgSettings server;
    // Each of kPgSecrets, in its order.
    std::array<Password, std::size(kPgSecrets)> secrets{};

    // A secret an older or hand-edited file keeps in clear (in its own
    // value or in the connection string) is sealed in it here, all in one
    // change (or none, and they are told in clear).
    static DatabaseSettings read();
    // The secrets inside the connection string are taken out of it; each
    // is sealed. All the values in one change: false (nothing written)
    // with the reason when the connection string cannot be read, sealing
    // fails or the settings file cannot be written.
    static bool write(const DatabaseSettings& settings, CString& reason);
    // Only the choice of back end; the server's setting and its secrets
    // stay for a later return.
    static bool writeBackEnd(bool useServer, CString& reason);
};

// Start-up: installs the factory the settings choose, and through it the
// database interface.
void createPersistenceFactoryFromSettings();

// The command line's database options, before anything else starts:
//   --database             prints the setting
//   --database=TEXT        (or --database TEXT) the server of the libpq
//                          connection string TEXT (empty: libpq's defaults
//                          and environment), written once the store on the
//                          server can be used with it; "local" chooses the
//                          local file
//   --database-password    reads a password from the input for the setting
//                          given, or else for the server's setting in force
//                          or kept, stored once the store can be used with
//                          it (an empty line removes it, the end of the
//                          input changes nothing)
//   --force                with either: written also when the store cannot
//                          be used (never a TEXT libpq cannot read, nor
//                          one with a value libpq can never use)
// On a terminal the password is typed without echo, and a setting that
// does not work is written when the user answers yes. -1 when the
// arguments hold none of them, else the exit code.
int runDatabaseOptions(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
                       bool terminal = false);
