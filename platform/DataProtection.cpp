/*
 * Encrypts and decrypts byte blobs and their text form under one key per protector, read from a
 * file when first needed. Each protect or unprotect call asks key() for the key, which loads it
 * or, for protect alone, creates it; the bytes then go through an OpenSSL GCM context. The text
 * functions wrap the byte functions in a prefix and hex digits. The free functions at the end pick
 * the protector of the current user's folder and pass the call on. Key copies and failed plaintext
 * are wiped before their memory is given up.
 */
#include "platform/DataProtection.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/PercentEscape.h"

namespace platform {
namespace {

// Frees the context on every way out of a function. Allocation can yield null, so users test ctx
// before the first cipher call; freeing null does nothing.
struct CipherContext {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

// Works on the text alone: "/a/b" gives "/a", "/b" gives "/" and a bare "b" gives ".".
std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Loops because read may return fewer bytes than asked. An interrupted call is repeated; end of
// file before size bytes counts as failure, so a key is never half filled and accepted.
bool readAll(int fd, BYTE* out, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, out + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Reads an existing key file; ERROR_FILE_NOT_FOUND when there is none.
LONG loadKey(const std::string& path, ProtectionKey& key)
{
    // O_NOFOLLOW makes a symbolic link in the file's place fail with ELOOP, which is reported as a
    // bad key, not as a missing one. Only ENOENT may lead key() to create a file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? ERROR_FILE_NOT_FOUND : errno == ELOOP ? ERROR_BADKEY : ERROR_CANTOPEN;
    LONG status = ERROR_SUCCESS;
    struct stat st {};
    // The checks use the open descriptor, not the path, so the file that is checked is the one
    // that is read, even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0)
        status = ERROR_CANTREAD;
    else if (!S_ISREG(st.st_mode))
        status = ERROR_BADKEY;
    else if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        // Refuse a key that someone else could have read or planted.
        status = ERROR_ACCESS_DENIED;
    else if (st.st_size != static_cast<off_t>(key.size()))
        status = ERROR_BADKEY;
    else if (!readAll(fd, key.data(), key.size()))
        status = ERROR_CANTREAD;
    ::close(fd);
    // A read that failed midway may already have put part of the key in the caller's array.
    if (status != ERROR_SUCCESS)
        OPENSSL_cleanse(key.data(), key.size());
    return status;
}

// Makes a new key file without ever replacing one that exists: the key is
// written to a private temporary file (one a sweep finds after a kill),
// synced, and then put in place under a name nothing has taken. When
// another process got there first, its key is the one used.
LONG createKey(const std::string& path, ProtectionKey& key)
{
    if (!makeFolders(folderOf(path), 0700))
        return ERROR_PATH_NOT_FOUND;
    ProtectionKey fresh{};
    if (RAND_bytes(fresh.data(), static_cast<int>(fresh.size())) != 1)
        return ERROR_GEN_FAILURE;
    AtomicFileWriter file;
    if (file.open(path, 0600) != 0) {
        OPENSSL_cleanse(fresh.data(), fresh.size());
        return ERROR_CANTWRITE;
    }
    // Past the stream's buffer, which would keep a copy of the key.
    const bool written = writeAll(::fileno(file.file()), fresh.data(), fresh.size()) == 0;
    // EIO stands for a failed write, so that the EEXIST branch below is reached only through
    // commitAsNew.
    const int placed = written ? file.commitAsNew() : EIO;
    if (placed != 0) {
        file.discard();
        OPENSSL_cleanse(fresh.data(), fresh.size());
        // Reading the other process's key makes both use the same one; keeping the fresh key would
        // produce blobs that the stored key cannot open.
        return placed == EEXIST ? loadKey(path, key) : ERROR_CANTWRITE;
    }
    key = fresh;
    OPENSSL_cleanse(fresh.data(), fresh.size());
    return ERROR_SUCCESS;
}

// clear() by itself leaves the bytes in the heap. OPENSSL_cleanse is a wipe that the compiler does
// not drop as a dead store.
void clearSecret(std::vector<BYTE>& v)
{
    if (!v.empty())
        OPENSSL_cleanse(v.data(), v.size());
    v.clear();
}

} // namespace

DataProtector::DataProtector(std::string keyFile) : m_keyFile(std::move(keyFile)) {}

// With m_haveKey set from the start, key() does not touch a file.
DataProtector::DataProtector(const ProtectionKey& key) : m_haveKey(true), m_key(key) {}

DataProtector::~DataProtector()
{
    OPENSSL_cleanse(m_key.data(), m_key.size());
}

// The lock is held through loading and creation, so threads sharing a protector load the key once.
// A failure is not remembered: the next call tries again. The pointer handed out leads into m_key,
// which is not written after success, so callers may read it without the lock while the protector
// lives.
LONG DataProtector::key(bool create, const BYTE*& out)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_haveKey) {
        if (m_keyFile.empty())
            return ERROR_PATH_NOT_FOUND;
        LONG status = loadKey(m_keyFile, m_key);
        if (status == ERROR_FILE_NOT_FOUND && create)
            status = createKey(m_keyFile, m_key);
        if (status != ERROR_SUCCESS)
            return status;
        m_haveKey = true;
    }
    out = m_key.data();
    return ERROR_SUCCESS;
}

LONG DataProtector::protect(const BYTE* data, size_t size, std::vector<BYTE>& blob)
{
    blob.clear();
    // OpenSSL takes lengths as int. Subtracting the overhead of 1 + 12 + 16 = 29 bytes keeps the
    // whole blob within INT_MAX, so that unprotect accepts its size too.
    if ((!data && size != 0) || size > static_cast<size_t>(INT_MAX) - PROTECTED_BLOB_OVERHEAD)
        return ERROR_INVALID_PARAMETER;
    const BYTE* k = nullptr;
    if (const LONG status = key(true, k); status != ERROR_SUCCESS)
        return status;

    // For 5 bytes of data the blob has 34: version at 0, nonce at 1 to 12, ciphertext at 13 to 17,
    // tag at 18 to 33.
    blob.resize(PROTECTED_BLOB_OVERHEAD + size);
    BYTE* nonce = blob.data() + 1;
    BYTE* cipher = nonce + PROTECTION_NONCE_SIZE;
    BYTE* tag = cipher + size;
    blob[0] = PROTECTED_BLOB_VERSION;
    CipherContext c;
    int n = 0;
    // The order matters: the nonce length is set before the key and nonce are given, the version
    // byte goes in as authenticated data (null output) before the plaintext, and the tag exists
    // only after the final call. The nonce is drawn anew for each blob, since GCM loses its
    // protection when a nonce repeats under one key.
    const bool ok = c.ctx && RAND_bytes(nonce, static_cast<int>(PROTECTION_NONCE_SIZE)) == 1
        && EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(PROTECTION_NONCE_SIZE), nullptr) == 1
        && EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, k, nonce) == 1
        && EVP_EncryptUpdate(c.ctx, nullptr, &n, blob.data(), 1) == 1
        && (size == 0 || EVP_EncryptUpdate(c.ctx, cipher, &n, data, static_cast<int>(size)) == 1)
        && EVP_EncryptFinal_ex(c.ctx, cipher + size, &n) == 1
        && EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(PROTECTION_TAG_SIZE), tag) == 1;
    if (!ok) {
        blob.clear();
        return ERROR_GEN_FAILURE;
    }
    return ERROR_SUCCESS;
}

LONG DataProtector::unprotect(const BYTE* blob, size_t size, std::vector<BYTE>& data)
{
    clearSecret(data);
    if (!blob && size != 0)
        return ERROR_INVALID_PARAMETER;
    // The size is tested first, so blob[0] exists. Exactly 29 bytes is valid and holds empty data.
    if (size < PROTECTED_BLOB_OVERHEAD || blob[0] != PROTECTED_BLOB_VERSION)
        return ERROR_INVALID_DATA;
    if (size > static_cast<size_t>(INT_MAX))
        return ERROR_INVALID_PARAMETER;
    const BYTE* k = nullptr;
    if (const LONG status = key(false, k); status != ERROR_SUCCESS)
        return status;

    const size_t length = size - PROTECTED_BLOB_OVERHEAD;
    const BYTE* nonce = blob + 1;
    const BYTE* cipher = nonce + PROTECTION_NONCE_SIZE;
    const BYTE* tag = cipher + length;
    // The tag is checked only at the end, so the plaintext must not escape
    // before that: decrypt into a scratch buffer.
    std::vector<BYTE> plain(length + 16);
    // The control call takes a pointer to non-const memory, hence a copy of the tag from the const
    // blob.
    BYTE tagCopy[PROTECTION_TAG_SIZE];
    std::copy(tag, tag + PROTECTION_TAG_SIZE, tagCopy);
    CipherContext c;
    int n = 0;
    // Mirrors the steps of protect. The expected tag must be set before the final call, which
    // compares it.
    const bool ready = c.ctx && EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(PROTECTION_NONCE_SIZE), nullptr) == 1
        && EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, k, nonce) == 1
        && EVP_DecryptUpdate(c.ctx, nullptr, &n, blob, 1) == 1
        && (length == 0 || EVP_DecryptUpdate(c.ctx, plain.data(), &n, cipher, static_cast<int>(length)) == 1)
        && EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(PROTECTION_TAG_SIZE), tagCopy) == 1;
    if (!ready) {
        clearSecret(plain);
        return ERROR_GEN_FAILURE;
    }
    // Failure here means that the tag does not match: another key, or a changed byte in the
    // version, nonce, ciphertext or tag.
    if (EVP_DecryptFinal_ex(c.ctx, plain.data() + length, &n) != 1) {
        clearSecret(plain);
        return ERROR_INVALID_DATA;
    }
    // Drops the 16 spare bytes. Moving the buffer then hands over the plaintext without leaving a
    // second copy behind.
    plain.resize(length);
    data = std::move(plain);
    return ERROR_SUCCESS;
}

LONG DataProtector::protectText(const CString& plain, CString& stored)
{
    stored.Empty();
    std::vector<BYTE> blob;
    const auto* bytes = reinterpret_cast<const BYTE*>(plain.GetString());
    if (const LONG status = protect(bytes, static_cast<size_t>(plain.GetLength()), blob); status != ERROR_SUCCESS)
        return status;
    // The high half of each byte comes first, so 0x3A becomes "3A"; with version byte 1, the text
    // begins "dp1:01".
    static const char digits[] = "0123456789ABCDEF";
    std::string text = PROTECTED_TEXT_PREFIX;
    text.reserve(text.size() + 2 * blob.size());
    for (BYTE b : blob) {
        text += digits[b >> 4];
        text += digits[b & 0x0F];
    }
    stored = CString(std::move(text));
    return ERROR_SUCCESS;
}

LONG DataProtector::unprotectText(const CString& stored, CString& plain)
{
    plain.Empty();
    if (!isProtectedText(stored))
        return ERROR_INVALID_DATA;
    const std::string& s = stored.str();
    const size_t start = std::char_traits<char>::length(PROTECTED_TEXT_PREFIX);
    // Two digits make a byte, so "dp1:01A" with its three digits is refused before any decoding.
    if ((s.size() - start) % 2 != 0)
        return ERROR_INVALID_DATA;
    std::vector<BYTE> blob((s.size() - start) / 2);
    for (size_t i = 0; i < blob.size(); ++i) {
        const int hi = platform::hexDigitValue(s[start + 2 * i]);
        const int lo = platform::hexDigitValue(s[start + 2 * i + 1]);
        if (hi < 0 || lo < 0)
            return ERROR_INVALID_DATA;
        // "3A" gives hi 3 and lo 10, so 3 * 16 + 10 = 58.
        blob[i] = static_cast<BYTE>(hi << 4 | lo);
    }
    std::vector<BYTE> data;
    if (const LONG status = unprotect(blob, data); status != ERROR_SUCCESS)
        return status;
    plain = CString(reinterpret_cast<const char*>(data.data()), static_cast<int>(data.size()));
    clearSecret(data);
    return ERROR_SUCCESS;
}

bool isProtectedText(const CString& stored)
{
    return stored.str().starts_with(PROTECTED_TEXT_PREFIX);
}

DataProtector& userDataProtector()
{
    static std::mutex mutex;
    // One protector per key file; they live to the end of the program so that
    // references handed out stay valid when a test moves the folders.
    static std::map<std::string, std::unique_ptr<DataProtector>> protectors;
    // Without a user folder the path is empty; that protector then answers ERROR_PATH_NOT_FOUND
    // from key().
    const std::string folder = userDataFolder();
    const std::string path = folder.empty() ? std::string() : folder + "/protection.key";
    std::lock_guard<std::mutex> lock(mutex);
    // The lookup inserts a null entry for a new path, which the next step fills. The lock guards
    // the map alone; each protector has its own for its key.
    auto& p = protectors[path];
    if (!p)
        p = std::make_unique<DataProtector>(path);
    return *p;
}

LONG protectData(const std::vector<BYTE>& data, std::vector<BYTE>& blob)
{
    return userDataProtector().protect(data, blob);
}

LONG unprotectData(const std::vector<BYTE>& blob, std::vector<BYTE>& data)
{
    return userDataProtector().unprotect(blob, data);
}

LONG protectText(const CString& plain, CString& stored)
{
    return userDataProtector().protectText(plain, stored);
}

LONG unprotectText(const CString& stored, CString& plain)
{
    return userDataProtector().unprotectText(stored, plain);
}

bool openStoredSecret(const CString& stored, CString& plain)
{
    if (!isProtectedText(stored)) {
        plain = stored;
        return true;
    }
    return unprotectText(stored, plain) == ERROR_SUCCESS;
}

bool sealSecret(const CString& plain, CString& stored)
{
    // Protecting an empty text would give "dp1:" and 58 digits, and could create a key file, so
    // empty is kept as empty.
    if (plain.IsEmpty()) {
        stored.Empty();
        return true;
    }
    return protectText(plain, stored) == ERROR_SUCCESS;
}

} // namespace platform
