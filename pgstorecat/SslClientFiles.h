#pragma once
// The client's own SSL files of a connection (its certificate and key, and
// the root certificate that checks the server's) judged as libpq loads
// them once a server has agreed to SSL, before its handshake: with
// OpenSSL's libcrypto, which libpq's OpenSSL uses, so that a file libpq
// cannot use is named with what is wrong with it. No file is changed.
#include <string>

// libpq's values for a connection; an empty file is libpq's default in
// its home folder (~/.postgresql/postgresql.crt ...).
struct SslClientFiles {
    std::string sslmode;
    std::string sslcert;
    std::string sslkey;
    std::string sslrootcert;
    std::string sslpassword;
};

// What libpq cannot use: the keyword whose file it is, the file, and what
// is wrong with it (never the passphrase). The keyword is empty where
// libpq loads them all, or where it does not load them (no certificate,
// so no key; a key of an OpenSSL engine, "engine:name").
struct SslFileFault {
    std::string keyword;
    std::string file;
    std::string what;
};

SslFileFault findSslFileFault(const SslClientFiles& files);
