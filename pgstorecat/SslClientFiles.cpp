#include "pgstorecat/SslClientFiles.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/OrdinaryFile.h"

namespace {
struct FreeBio {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct FreeX509 {
    void operator()(X509* x) const { X509_free(x); }
};
struct FreeKey {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct FreeStore {
    void operator()(X509_STORE* store) const { X509_STORE_free(store); }
};
using Bio = std::unique_ptr<BIO, FreeBio>;
using Certificate = std::unique_ptr<X509, FreeX509>;
using Key = std::unique_ptr<EVP_PKEY, FreeKey>;

// Where libpq looks for its default files: $HOME, else the user's home in
// the system's list of users (a relative $HOME as it stands, which the
// program's own home folder refuses); empty when neither is known.
std::string libpqHomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0')
        return home;
    passwd entry {};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr)
        return std::string();
    return found->pw_dir;
}

// The file libpq loads: the value given, else its default in the home folder.
std::string fileOf(const std::string& given, const char* name)
{
    if (!given.empty())
        return given;
    const std::string home = libpqHomeFolder();
    return home.empty() ? std::string() : home + "/.postgresql/" + name;
}

// What stands at file where libpq wants a file (or a folder) that it
// cannot take, in words after "cannot be used: "; empty for an ordinary
// file or the null device (and a folder where one is wanted), and where
// nothing stands. A folder wanted and a file found is left to libpq.
std::string wrongKind(const std::string& file, bool folder = false)
{
    struct stat st {};
    if (file.empty() || ::stat(file.c_str(), &st) != 0 || (folder && S_ISDIR(st.st_mode)) ||
        platform::refusalOfKind(st.st_mode, st.st_rdev) == 0)
        return std::string();
    const char* kind = platform::kindOfMode(st.st_mode);
    if (kind == nullptr)
        return folder ? "it is no folder" : "it is no ordinary file";
    return std::string("it is ") + kind + (folder ? ", not a folder" : ", not a file");
}

// Opened for reading as OpenSSL opens it; null with the system's reason.
Bio openFile(const std::string& file, std::string& why)
{
    why = wrongKind(file);
    if (!why.empty())
        return nullptr;
    errno = 0;
    Bio bio(BIO_new_file(file.c_str(), "r"));
    if (bio == nullptr)
        why = std::string("it cannot be read: ") + std::strerror(errno != 0 ? errno : EIO);
    return bio;
}

// The passphrase as libpq's own hook gives it to OpenSSL (cut to the
// buffer); asked tells that the key is encrypted.
struct Passphrase {
    const std::string* text;
    bool asked = false;
};
int givePassphrase(char* buffer, int size, int, void* data)
{
    auto* passphrase = static_cast<Passphrase*>(data);
    passphrase->asked = true;
    if (size <= 0)
        return 0;
    std::strncpy(buffer, passphrase->text->c_str(), static_cast<size_t>(size));
    buffer[size - 1] = '\0';
    return static_cast<int>(std::strlen(buffer));
}

// The root certificates, as libpq gives them to OpenSSL to check the
// server's certificate with.
std::string rootFault(const std::string& file)
{
    std::string why;
    if (openFile(file, why) == nullptr)
        return why;
    std::unique_ptr<X509_STORE, FreeStore> store(X509_STORE_new());
    if (store == nullptr || X509_STORE_load_file(store.get(), file.c_str()) != 1)
        return "it holds no certificate in PEM form";
    return std::string();
}

// The client's certificate and those of its chain after it, as libpq
// loads a chain file.
std::string certificateFault(const std::string& file, Certificate& certificate)
{
    std::string why;
    const Bio bio = openFile(file, why);
    if (bio == nullptr)
        return why;
    ERR_clear_error();
    std::string none;
    Passphrase passphrase{&none};
    certificate.reset(PEM_read_bio_X509_AUX(bio.get(), nullptr, givePassphrase, &passphrase));
    if (certificate == nullptr)
        return "it holds no certificate in PEM form";
    for (;;) {
        Certificate next(PEM_read_bio_X509(bio.get(), nullptr, givePassphrase, &passphrase));
        if (next == nullptr)
            break;
    }
    // The chain ends where no other certificate begins.
    const unsigned long last = ERR_peek_last_error();
    if (ERR_GET_LIB(last) != ERR_LIB_PEM || ERR_GET_REASON(last) != PEM_R_NO_START_LINE)
        return "a certificate of its chain after the first cannot be read";
    return std::string();
}

// The key, in DER form and else in PEM form (encrypted or not), as libpq
// loads it.
std::string keyFault(const std::string& file, const std::string& given, Key& key)
{
    std::string why;
    Passphrase passphrase{&given};
    {
        const Bio bio = openFile(file, why);
        if (bio == nullptr)
            return why;
        key.reset(d2i_PrivateKey_bio(bio.get(), nullptr));
    }
    if (key == nullptr) {
        const Bio bio = openFile(file, why);
        if (bio == nullptr)
            return why;
        key.reset(PEM_read_bio_PrivateKey(bio.get(), nullptr, givePassphrase, &passphrase));
    }
    if (key != nullptr)
        return std::string();
    if (!passphrase.asked)
        return "it holds no private key in PEM or DER form";
    return given.empty() ? "it is encrypted, and no sslpassword is given"
                         : "it does not open with the sslpassword given";
}

SslFileFault judge(const SslClientFiles& files)
{
    // The root certificate is loaded where it is there, and must be where
    // the server's certificate is to be checked (verify-ca, verify-full).
    const std::string root = fileOf(files.sslrootcert, "root.crt");
    struct stat st {};
    if (!root.empty() && ::stat(root.c_str(), &st) == 0) {
        if (std::string what = rootFault(root); !what.empty())
            return {"sslrootcert", root, what};
    } else if (!files.sslmode.empty() && files.sslmode[0] == 'v') {
        if (root.empty())
            return {"sslrootcert", root, "libpq finds no home folder to look for it in, and sslmode " + files.sslmode +
                                             " checks the server's certificate with it"};
        return {"sslrootcert", root, std::string("it cannot be found (") + std::strerror(errno) + "), and sslmode " +
                                         files.sslmode + " checks the server's certificate with it"};
    }

    // A certificate that is not there is none: libpq goes on without it
    // (and without a key), and the server judges that.
    const std::string cert = fileOf(files.sslcert, "postgresql.crt");
    if (cert.empty())
        return {};
    if (::stat(cert.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        return {"sslcert", cert, std::string("it cannot be read: ") + std::strerror(errno)};
    }
    Certificate certificate;
    if (std::string what = certificateFault(cert, certificate); !what.empty())
        return {"sslcert", cert, what};

    // A key of an engine ("engine:name") is the engine's.
    if (files.sslkey.find(':') != std::string::npos)
        return {};
    const std::string keyFile = fileOf(files.sslkey, "postgresql.key");
    if (keyFile.empty())
        return {"sslkey", keyFile, "libpq finds no home folder to look for it in"};
    if (::stat(keyFile.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return {"sslkey", keyFile, "there is no such file, and the certificate of sslcert \"" + cert + "\" is there"};
        return {"sslkey", keyFile, std::string("it cannot be read: ") + std::strerror(errno)};
    }
    if (std::string what = wrongKind(keyFile); !what.empty())
        return {"sslkey", keyFile, what};
    if (!S_ISREG(st.st_mode))
        return {"sslkey", keyFile, "it is not a plain file"};
    // libpq's own rule: the user's key for the user alone, root's may be
    // read by its group.
    const bool rootOwned = st.st_uid == 0;
    if ((st.st_mode & (rootOwned ? (S_IWGRP | S_IXGRP | S_IRWXO) : (S_IRWXG | S_IRWXO))) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        return {"sslkey", keyFile, std::string("others may read it (its mode is ") + mode + "): give it mode " +
                                       (rootOwned ? "0640 or less" : "0600")};
    }
    Key key;
    if (std::string what = keyFault(keyFile, files.sslpassword, key); !what.empty())
        return {"sslkey", keyFile, what};
    if (X509_check_private_key(certificate.get(), key.get()) != 1)
        return {"sslkey", keyFile, "it is not the key of the certificate of sslcert \"" + cert + "\""};
    return {};
}
} // namespace

SslFileFault findSslFileFault(const SslClientFiles& files)
{
    // libpq reads OpenSSL's errors of its own calls: none are left to it.
    ERR_clear_error();
    SslFileFault fault = judge(files);
    ERR_clear_error();
    return fault;
}

SslFileFault findFileOfWrongKind(const SslClientFiles& files)
{
    if (files.sslmode == "disable")
        return {};
    struct stat st {};
    const std::string root = fileOf(files.sslrootcert, "root.crt");
    if (std::string what = wrongKind(root); !what.empty())
        return {"sslrootcert", root, what};
    // The revocation lists are loaded with a root certificate only, libpq's
    // default list where none is given.
    if (!root.empty() && ::stat(root.c_str(), &st) == 0) {
        const std::string crl =
            files.sslcrl.empty() && files.sslcrldir.empty() ? fileOf(std::string(), "root.crl") : files.sslcrl;
        if (std::string what = wrongKind(crl); !what.empty())
            return {"sslcrl", crl, what};
        if (std::string what = wrongKind(files.sslcrldir, true); !what.empty())
            return {"sslcrldir", files.sslcrldir, what};
    }
    const std::string cert = fileOf(files.sslcert, "postgresql.crt");
    if (std::string what = wrongKind(cert); !what.empty())
        return {"sslcert", cert, what};
    // The key beside a certificate only; one of an engine is the engine's.
    if (cert.empty() || ::stat(cert.c_str(), &st) != 0 || files.sslkey.find(':') != std::string::npos)
        return {};
    const std::string key = fileOf(files.sslkey, "postgresql.key");
    if (std::string what = wrongKind(key); !what.empty())
        return {"sslkey", key, what};
    return {};
}

SslFileFault findServiceFileOfWrongKind()
{
    const char* given = std::getenv("PGSERVICEFILE");
    const char* folder = std::getenv("PGSYSCONFDIR");
    const std::string home = libpqHomeFolder();
    const std::string system = folder != nullptr ? folder : QUORLA_LIBPQ_SYSCONFDIR;
    const struct {
        std::string file;
        const char* source;
    } places[] = {
        {given != nullptr ? given : home.empty() ? std::string() : home + "/.pg_service.conf",
         given != nullptr ? " (from PGSERVICEFILE)" : " (libpq's default)"},
        {system.empty() ? std::string() : system + "/pg_service.conf",
         folder != nullptr ? " (from PGSYSCONFDIR)" : " (the system's)"},
    };
    for (const auto& place : places)
        if (std::string what = wrongKind(place.file); !what.empty())
            return {"service", place.file, what, place.source};
    return {};
}
