/*
 * Exercises DataProtector, which turns bytes or text into an authenticated blob under a key held
 * in a file. The fixture gives each test a temporary folder, and the tests then look at both the
 * returned status and what is on disk. The key file comes into being on the first protect, while
 * unprotect works only with a key that is already there. Two tests change process-wide settings,
 * the record folder and the folder root, and set them back at their end. Others start threads or a
 * child process to check how the first key is made.
 */
#include <gtest/gtest.h>

#include "platform/DataProtection.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/Folders.h"

namespace fs = std::filesystem;
using platform::DataProtector;
using platform::PROTECTED_BLOB_OVERHEAD;
using platform::ProtectionKey;

namespace {

// keyPath only composes a name below the test's own folder, so a test decides for itself whether a
// key file exists before the protector is used.
class DataProtectionTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the X characters in place, so it needs a writable buffer; the string
        // holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "dp-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string keyPath(const char* name = "protection.key") const { return (m_dir / name).string(); }

    static std::vector<BYTE> fileBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<BYTE>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // The temporary stream is destroyed at the end of its statement, so the bytes are on file
    // before the mode changes. An explicit chmod gives the exact mode whatever the umask is. The
    // ASSERT leaves only this helper, not the test that called it.
    static void writeKeyFile(const std::string& path, const std::vector<BYTE>& bytes, mode_t mode)
    {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
    }

    static mode_t modeOf(const std::string& path)
    {
        // EXPECT is used because gtest's ASSERT macros need a function returning void. The mask
        // drops the file type bits and leaves the permissions.
        struct stat st {};
        EXPECT_EQ(stat(path.c_str(), &st), 0);
        return st.st_mode & 0777;
    }

    fs::path m_dir;
};

// Gives the same bytes for the same n, so a test can call it again for the expected value instead
// of keeping a copy. Values wrap at 256: index 0 gives 11, index 1 gives 48, index 7 gives 270 -
// 256 = 14.
std::vector<BYTE> sample(size_t n)
{
    std::vector<BYTE> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<BYTE>(i * 37 + 11);
    return v;
}

// Fills the key with consecutive bytes, wrapping at 256: seed 40 gives 40, 41, 42 and so on.
// Different seeds therefore give different keys.
ProtectionKey fixedKey(BYTE seed)
{
    ProtectionKey k{};
    for (size_t i = 0; i < k.size(); ++i)
        k[i] = static_cast<BYTE>(seed + i);
    return k;
}

} // namespace

TEST_F(DataProtectionTest, RoundTripsAnySize)
{
    DataProtector p(keyPath());
    // Zero checks that an empty secret still makes a full blob; 15, 16 and 17 would show any
    // padding to 16 bytes, since the size must grow by exactly n.
    for (size_t n : {0u, 1u, 15u, 16u, 17u, 1000u}) {
        SCOPED_TRACE(n);
        const auto plain = sample(n);
        std::vector<BYTE> blob, back;
        ASSERT_EQ(p.protect(plain, blob), ERROR_SUCCESS);
        EXPECT_EQ(blob.size(), n + PROTECTED_BLOB_OVERHEAD);
        EXPECT_EQ(blob[0], platform::PROTECTED_BLOB_VERSION);
        ASSERT_EQ(p.unprotect(blob, back), ERROR_SUCCESS);
        EXPECT_EQ(back, plain);

        // A fresh nonce each time: the same secret never gives the same blob.
        std::vector<BYTE> again;
        ASSERT_EQ(p.protect(plain, again), ERROR_SUCCESS);
        EXPECT_NE(again, blob);
    }
}

TEST_F(DataProtectionTest, AnyChangeToTheBlobFails)
{
    DataProtector p(keyPath());
    std::vector<BYTE> blob;
    ASSERT_EQ(p.protect(sample(20), blob), ERROR_SUCCESS);
    struct Change {
        const char* what;
        std::vector<BYTE> bytes;
    };
    // Changes one bit in a copy, so the cases do not build on each other.
    auto flipped = [&](size_t at) {
        auto b = blob;
        b[at] ^= 0x01;
        return b;
    };
    auto withVersion = [&](BYTE v) {
        auto b = blob;
        b[0] = v;
        return b;
    };
    // With 20 bytes of plaintext the version is byte 0, the nonce bytes 1 to 12, the ciphertext 13
    // to 32 and the tag 33 to 48. The offsets below depend on that 20: another sample size would
    // move the ciphertext and tag limits.
    const Change changes[] = {
        {"version 0", withVersion(0)},
        {"version 2", withVersion(2)},
        {"nonce first", flipped(1)},
        {"nonce last", flipped(12)},
        {"ciphertext first", flipped(13)},
        {"ciphertext last", flipped(32)},
        {"tag first", flipped(33)},
        {"tag last", flipped(blob.size() - 1)},
        {"last byte cut", std::vector<BYTE>(blob.begin(), blob.end() - 1)},
        {"shorter than the overhead", std::vector<BYTE>(blob.begin(), blob.begin() + PROTECTED_BLOB_OVERHEAD - 1)},
        {"version only", std::vector<BYTE>(blob.begin(), blob.begin() + 1)},
        {"byte appended", [&] { auto b = blob; b.push_back(0); return b; }()},
        {"empty", {}},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        // Starts with content so that the check for empty proves a failed call clears its output,
        // and no caller can take old bytes for a result.
        std::vector<BYTE> out = {1, 2, 3};
        EXPECT_EQ(p.unprotect(c.bytes, out), ERROR_INVALID_DATA);
        EXPECT_TRUE(out.empty());
    }
    std::vector<BYTE> out;
    // A null pointer with a length is a wrong call, and its status differs from the one for
    // damaged data.
    EXPECT_EQ(p.unprotect(nullptr, 5, out), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(p.protect(nullptr, 5, out), ERROR_INVALID_PARAMETER);
}

TEST_F(DataProtectionTest, AnotherKeyCannotReadTheBlob)
{
    DataProtector mine(keyPath("mine.key"));
    DataProtector theirs(keyPath("theirs.key"));
    std::vector<BYTE> blob, theirBlob, out;
    // Each protect call makes the key for its own file, so the two protectors hold different keys
    // although they protect the same sample.
    ASSERT_EQ(mine.protect(sample(8), blob), ERROR_SUCCESS);
    ASSERT_EQ(theirs.protect(sample(8), theirBlob), ERROR_SUCCESS);
    // A wrong key gives the same status as a changed blob; the caller cannot tell the two apart.
    EXPECT_EQ(theirs.unprotect(blob, out), ERROR_INVALID_DATA);
    EXPECT_EQ(DataProtector(fixedKey(1)).unprotect(blob, out), ERROR_INVALID_DATA);

    // The key persists: a later protector on the same file reads the blob.
    DataProtector mineLater(keyPath("mine.key"));
    ASSERT_EQ(mineLater.unprotect(blob, out), ERROR_SUCCESS);
    EXPECT_EQ(out, sample(8));
}

TEST_F(DataProtectionTest, KeyFileIsPrivateAndMadeOnlyByProtect)
{
    // Neither "new" nor "folder" exists yet, so protect has to make both levels before it can
    // write the key.
    const std::string path = (m_dir / "new" / "folder" / "protection.key").string();
    DataProtector p(path);
    std::vector<BYTE> blob, out;
    EXPECT_EQ(p.unprotect(std::vector<BYTE>(40, 2), out), ERROR_INVALID_DATA); // wrong version: no key needed
    // 40 bytes are more than the overhead of 29 (version 1, nonce 12, tag 16), and the version is
    // right. The blob passes the checks of its form, and the missing key becomes the reason for
    // failure.
    std::vector<BYTE> wellFormed(40, 0);
    wellFormed[0] = platform::PROTECTED_BLOB_VERSION;
    EXPECT_EQ(p.unprotect(wellFormed, out), ERROR_FILE_NOT_FOUND);
    // Making a key on unprotect would be pointless, as a new key cannot open an older blob.
    EXPECT_FALSE(fs::exists(path));

    ASSERT_EQ(p.protect(sample(3), blob), ERROR_SUCCESS);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(modeOf((m_dir / "new" / "folder").string()), 0700u);
    EXPECT_EQ(fileBytes(path).size(), platform::PROTECTION_KEY_SIZE);
    // Nothing is left behind but the key.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir / "new" / "folder"), fs::directory_iterator()), 1);
}

TEST_F(DataProtectionTest, ExistingKeyFileIsUsedAndNeverReplaced)
{
    const ProtectionKey known = fixedKey(40);
    const std::vector<BYTE> bytes(known.begin(), known.end());
    writeKeyFile(keyPath(), bytes, 0600);

    DataProtector p(keyPath());
    std::vector<BYTE> blob, out;
    ASSERT_EQ(p.protect(sample(5), blob), ERROR_SUCCESS);
    EXPECT_EQ(fileBytes(keyPath()), bytes);
    // Reading the blob with the key handed over in memory proves that the file holds the bare key
    // bytes and that protect used them.
    ASSERT_EQ(DataProtector(known).unprotect(blob, out), ERROR_SUCCESS);
    EXPECT_EQ(out, sample(5));
}

TEST_F(DataProtectionTest, UnsafeOrDamagedKeyFilesAreRefused)
{
    // 32 bytes is the right length, so the first two cases fail on their mode alone, and the
    // lengths 31 and 33 test both sides of the limit.
    const std::vector<BYTE> key(32, 7);
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        mode_t mode;
        LONG status;
    } cases[] = {
        {"readable by the group", key, 0640, ERROR_ACCESS_DENIED},
        {"readable by all", key, 0644, ERROR_ACCESS_DENIED},
        {"too short", std::vector<BYTE>(31, 7), 0600, ERROR_BADKEY},
        {"too long", std::vector<BYTE>(33, 7), 0600, ERROR_BADKEY},
        {"empty", {}, 0600, ERROR_BADKEY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The description serves as file name too, which gives each case a key file of its own.
        const std::string path = keyPath(c.what);
        writeKeyFile(path, c.bytes, c.mode);
        DataProtector p(path);
        std::vector<BYTE> blob;
        EXPECT_EQ(p.protect(sample(4), blob), c.status);
        EXPECT_TRUE(blob.empty());
        // A refused file must stay as it was, bytes and mode: replacing it would lose the key to
        // blobs made earlier.
        EXPECT_EQ(fileBytes(path), c.bytes);
        EXPECT_EQ(modeOf(path), c.mode);
    }

    // The target is a valid key with mode 0600, so the refusal can only come from the link.
    writeKeyFile(keyPath("target"), key, 0600);
    fs::create_symlink(keyPath("target"), keyPath("link"));
    std::vector<BYTE> blob;
    EXPECT_EQ(DataProtector(keyPath("link")).protect(sample(4), blob), ERROR_BADKEY);
    fs::create_directory(keyPath("dir"));
    // Only failure is required for a folder; the exact status is left open.
    EXPECT_NE(DataProtector(keyPath("dir")).protect(sample(4), blob), ERROR_SUCCESS);
}

// The key's own temporary file is recorded before it is made: a first use
// killed at any point leaves nothing the sweep does not take, and no key.
TEST_F(DataProtectionTest, AFirstUseKilledWhileMakingTheKeyLeavesNothingBehind)
{
    using Stage = platform::AtomicWriteStage;
    const fs::path records = m_dir / "records";
    fs::create_directory(records);
    platform::setWriteRecordFolder(records.string());
    // Static, so the hook's lambda can read it without a capture. It is set before the fork, and
    // the child inherits the value.
    static Stage killAt;
    for (const Stage stage : {Stage::BeforeCreate, Stage::Created, Stage::BeforeRename}) {
        SCOPED_TRACE(static_cast<int>(stage));
        killAt = stage;
        // The kill has to hit a separate process. SIGKILL cannot be caught, so no destructor or
        // handler in the child gets to clean up.
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Installed in the child only; the parent's writes run without it.
            platform::setAtomicWriteHookForTesting([](Stage at, const std::string&) {
                if (at == killAt)
                    ::raise(SIGKILL);
                return 0;
            });
            std::vector<BYTE> blob;
            DataProtector(keyPath()).protect(sample(3), blob);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A child that never reached the chosen stage would end through _exit and fail here, so
        // this also proves that the hook ran at that stage.
        ASSERT_TRUE(WIFSIGNALED(status));
        // The parent plays the next program start: it finds the child's leftovers through the
        // records folder.
        platform::removeInterruptedWrites();
        EXPECT_TRUE(fs::is_empty(records));
        EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1) << "only the records' folder";
    }
    platform::setWriteRecordFolder(std::string());
}

TEST_F(DataProtectionTest, RacingFirstUsersAgreeOnOneKey)
{
    constexpr int kThreads = 8;
    std::vector<std::unique_ptr<DataProtector>> protectors;
    // One protector per thread, so the threads have no protector in common and must agree through
    // the key file.
    for (int i = 0; i < kThreads; ++i)
        protectors.push_back(std::make_unique<DataProtector>(keyPath()));
    // Both vectors get their full size before the threads start. Each thread writes only its own
    // element, so no lock is needed, and nothing is read before the joins.
    std::vector<std::vector<BYTE>> blobs(kThreads);
    std::vector<LONG> status(kThreads, -1);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] { status[i] = protectors[i]->protect(sample(i), blobs[i]); });
    for (auto& t : threads)
        t.join();
    DataProtector reader(keyPath());
    for (int i = 0; i < kThreads; ++i) {
        SCOPED_TRACE(i);
        // A thread that kept a key of its own after losing the race would still report success
        // here; its blob would then fail to open with the reader's key.
        ASSERT_EQ(status[i], ERROR_SUCCESS);
        std::vector<BYTE> out;
        ASSERT_EQ(reader.unprotect(blobs[i], out), ERROR_SUCCESS);
        EXPECT_EQ(out, sample(i));
    }
}

// Guards the stored format: a change to the layout or to how the key is used would make texts
// saved earlier unreadable, even while the round trips still pass.
TEST_F(DataProtectionTest, BlobsOfTheFirstVersionStayReadable)
{
    // Made once with the key fixedKey(0x20) and the text "59172648".
    const char* stored = "dp1:"
                         "01"                         // version
                         "47C42D79CC550E4B0C5A83B2"   // nonce
                         "B938DC9AFEC99FDF"           // ciphertext
                         "334764A7A7627138E6EE8D21BAFD5A44"; // tag
    CString plain;
    ASSERT_EQ(DataProtector(fixedKey(0x20)).unprotectText(stored, plain), ERROR_SUCCESS);
    EXPECT_EQ(plain, "59172648");
}

TEST_F(DataProtectionTest, TextFormTellsProtectedFromClear)
{
    DataProtector p(keyPath());
    const CString secret("Pass\xE4wort 1"); // a Windows-1252 umlaut
    CString stored, back;
    ASSERT_EQ(p.protectText(secret, stored), ERROR_SUCCESS);
    EXPECT_TRUE(platform::isProtectedText(stored));
    // The prefix takes 4 characters and each blob byte two hex digits. The secret has 11 bytes, so
    // the length is 4 + 2 * (11 + 29) = 84.
    EXPECT_EQ(stored.GetLength(), 4 + 2 * (secret.GetLength() + static_cast<int>(PROTECTED_BLOB_OVERHEAD)));
    // SpanIncluding stops at the first character outside the set, so equality means the digits are
    // upper-case hex to the end.
    EXPECT_EQ(stored.Mid(4).SpanIncluding("0123456789ABCDEF"), stored.Mid(4));
    ASSERT_EQ(p.unprotectText(stored, back), ERROR_SUCCESS);
    EXPECT_EQ(back, secret);
    // Written in upper case, but read in either case.
    CString lower = stored;
    lower.MakeLower();
    ASSERT_EQ(p.unprotectText(CString("dp1:") + lower.Mid(4), back), ERROR_SUCCESS);

    // In turn: clear text, nothing, an odd number of digits, a character that is no hex digit, and
    // a prefix with no blob behind it.
    for (const CString& bad : {CString("59172648"), CString(""), stored.Left(stored.GetLength() - 1),
                               stored.Left(stored.GetLength() - 2) + "G0", CString("dp1:")}) {
        SCOPED_TRACE(bad.GetString());
        back = "left over";
        EXPECT_EQ(p.unprotectText(bad, back), ERROR_INVALID_DATA);
        EXPECT_TRUE(back.IsEmpty());
    }
    EXPECT_FALSE(platform::isProtectedText("59172648"));
}

TEST_F(DataProtectionTest, UserProtectorKeepsItsKeyInTheUserDataFolder)
{
    // Moves the user's folders below the test folder, so the key of the real user is not touched.
    // It applies to the whole process and is reset at the end.
    platform::setFolderRootForTesting(m_dir.string());
    CString stored, back;
    ASSERT_EQ(platform::protectText("secret", stored), ERROR_SUCCESS);
    ASSERT_EQ(platform::unprotectText(stored, back), ERROR_SUCCESS);
    EXPECT_EQ(back, "secret");
    const std::string keyFile = platform::userDataFolder() + "/protection.key";
    EXPECT_EQ(platform::userDataProtector().keyFile(), keyFile);
    EXPECT_EQ(modeOf(keyFile), 0600u);
    platform::setFolderRootForTesting("");
}
