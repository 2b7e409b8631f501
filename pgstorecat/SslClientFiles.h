#pragma once
// The client's own SSL files of a connection (its certificate and key, and
// the root certificate that checks the server's) judged as libpq loads
// them once a server has agreed to SSL, before its handshake: with
// OpenSSL's libcrypto, which libpq's OpenSSL uses, so that a file libpq
// cannot use is named with what is wrong with it. No file is changed.
// What stands where libpq opens a file itself is judged before any
// connect: libpq's open of a named pipe would wait for its other end, and
// hold the connect (and the window) with it.
#include <string>

// libpq's values for a connection; an empty file is libpq's default in
// its home folder (~/.postgresql/postgresql.crt ...).
struct SslClientFiles {
    std::string sslmode;
    std::string sslcert;
    std::string sslkey;
    std::string sslrootcert;
    std::string sslpassword;
    std::string sslcrl;
    std::string sslcrldir;
};

// What libpq cannot use: the keyword whose file it is, the file, and what
// is wrong with it (never the passphrase). The keyword is empty where
// libpq loads them all, or where it does not load them (no certificate,
// so no key; a key of an OpenSSL engine, "engine:name").
struct SslFileFault {
    std::string keyword;
    std::string file;
    std::string what;
    // Where the file's name comes from when no keyword gives it: " (from
    // PGSERVICEFILE)", " (libpq's default)" ...; empty otherwise.
    std::string source = {};
};

SslFileFault findSslFileFault(const SslClientFiles& files);

// The first of the files that libpq would open itself where something
// stands that is no file (a named pipe, a socket, a device, a folder; for
// sslcrldir what is no folder), looked at without opening anything. None
// for sslmode disable, with which libpq loads none.
SslFileFault findFileOfWrongKind(const SslClientFiles& files);

// The same for the files of services that libpq reads where a service is
// named (PGSERVICEFILE, else ~/.pg_service.conf; then pg_service.conf of
// PGSYSCONFDIR, else of the system's folder), keyword "service".
SslFileFault findServiceFileOfWrongKind();
