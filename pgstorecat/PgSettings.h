#pragma once
// Where the server's database is, who connects to it, and how long the
// program waits for it.
#include "platform/CString.h"

struct PgSettings {
    // A libpq connection string: keywords ("host=db dbname=quorla"), a
    // postgresql:// URI, "service=name" of pg_service.conf, a bare database
    // name, or empty for libpq's own defaults (PGSERVICE, PGHOST ...).
    CString connection;
    // The sealed store's password; empty lets libpq find one (~/.pgpass).
    CString password;
    // The passphrase of the client's SSL key (sslkey), sealed as well.
    CString sslPassword;
    // The stored password does not open here (sealed on another machine or
    // by another user): a refusal for want of one says so.
    bool passwordSealedElsewhere = false;
    // A database and a user that replace the connection's (a connect that
    // names them); never read as a connection string.
    CString database;
    CString user;
    // The longest wait for a connection, unless libpq's connect_timeout
    // (connection string, service or PGCONNECT_TIMEOUT) gives one; and the
    // longest wait for the answer to one statement, at which the server
    // cancels it itself.
    int connectTimeoutMs = 10000;
    int answerTimeoutMs = 15000;
};

// The secrets of a connection (libpq's keywords that it never shows): kept
// out of the connection string, each in its own value beside it.
struct PgSecret {
    const char* keyword;
    // Its value in the settings, sealed.
    const char* setting;
    CString PgSettings::*value;
};
inline constexpr PgSecret kPgSecrets[] = {
    {"password", "Password", &PgSettings::password},
    {"sslpassword", "SslPassword", &PgSettings::sslPassword},
};
