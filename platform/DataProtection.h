#pragma once
// Per-user protection of stored secrets (passwords and keys in the settings):
// AES-256-GCM under a random key that only the user can read.
//
// Blob: version byte (1), 12-byte random nonce, ciphertext, 16-byte tag; the
// version byte is authenticated with the ciphertext. A blob made under
// another key, cut short or changed anywhere fails with ERROR_INVALID_DATA.
//
// The key lives in a file of 32 random bytes, mode 0600, made on first
// protect. Unprotecting never creates it: without a key nothing can be valid.
#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

namespace platform {

constexpr BYTE PROTECTED_BLOB_VERSION = 1;
constexpr size_t PROTECTION_KEY_SIZE = 32;
constexpr size_t PROTECTION_NONCE_SIZE = 12;
constexpr size_t PROTECTION_TAG_SIZE = 16;
constexpr size_t PROTECTED_BLOB_OVERHEAD = 1 + PROTECTION_NONCE_SIZE + PROTECTION_TAG_SIZE;

// Prefix of the text form of a protected value (followed by the blob as
// upper-case hex digits), so that settings readers can tell it from a value
// stored in clear by an earlier version.
constexpr const char* PROTECTED_TEXT_PREFIX = "dp1:";

// What text meant to be read (traces, dumps, prints, views, status texts)
// shows in place of a secret, whatever its length.
constexpr const char* MASKED_SECRET_TEXT = "********";

using ProtectionKey = std::array<BYTE, PROTECTION_KEY_SIZE>;

class DataProtector {
public:
    // Key kept in the given file (made on first protect).
    explicit DataProtector(std::string keyFile);
    // Key held in memory only (fuzzing, tests).
    explicit DataProtector(const ProtectionKey& key);
    ~DataProtector();
    DataProtector(const DataProtector&) = delete;
    DataProtector& operator=(const DataProtector&) = delete;

    // Status codes: ERROR_SUCCESS; ERROR_INVALID_DATA (not a blob of this
    // key); ERROR_INVALID_PARAMETER (null with a size, or too large);
    // ERROR_FILE_NOT_FOUND (unprotect without a key file); ERROR_PATH_NOT_FOUND
    // (no folder for the key file); ERROR_ACCESS_DENIED
    // (key file readable by others or not the user's); ERROR_BADKEY (key file
    // of the wrong size or not a regular file); ERROR_CANTOPEN, ERROR_CANTREAD,
    // ERROR_CANTWRITE (key file I/O); ERROR_GEN_FAILURE (cipher). On failure
    // the output is empty.
    LONG protect(const BYTE* data, size_t size, std::vector<BYTE>& blob);
    LONG unprotect(const BYTE* blob, size_t size, std::vector<BYTE>& data);

    LONG protect(const std::vector<BYTE>& data, std::vector<BYTE>& blob) { return protect(data.data(), data.size(), blob); }
    LONG unprotect(const std::vector<BYTE>& blob, std::vector<BYTE>& data) { return unprotect(blob.data(), blob.size(), data); }

    // The text form: PROTECTED_TEXT_PREFIX and the blob in hex. Unprotecting a
    // text without the prefix, or with bad hex digits, gives ERROR_INVALID_DATA.
    LONG protectText(const CString& plain, CString& stored);
    LONG unprotectText(const CString& stored, CString& plain);

    const std::string& keyFile() const { return m_keyFile; }

private:
    LONG key(bool create, const BYTE*& out);

    std::string m_keyFile;
    std::mutex m_mutex;
    bool m_haveKey = false;
    ProtectionKey m_key{};
};

// True when the text has the prefix of the protected form (the value may
// still fail to unprotect).
bool isProtectedText(const CString& stored);

// The protector of the current user, on userDataFolder() + "/protection.key".
// The folder is looked up at each call, so a test folder root applies.
DataProtector& userDataProtector();

LONG protectData(const std::vector<BYTE>& data, std::vector<BYTE>& blob);
LONG unprotectData(const std::vector<BYTE>& blob, std::vector<BYTE>& data);
LONG protectText(const CString& plain, CString& stored);
LONG unprotectText(const CString& stored, CString& plain);

// How settings keep passwords and keys. A stored value is opened when it is
// protected and taken as it stands when an earlier version stored it in
// clear; false (plain empty) when a protected value does not open (another
// user's, a lost key).
bool openStoredSecret(const CString& stored, CString& plain);
// The stored form of a secret; an empty one stays empty. False (stored
// empty) when protection fails, so that nothing is written in clear.
bool sealSecret(const CString& plain, CString& stored);

} // namespace platform
