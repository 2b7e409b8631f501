#include <gtest/gtest.h>

#include "platform/AtomicFile.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

int dieBeforeRename(platform::AtomicWriteStage stage, const std::string&)
{
    if (stage == platform::AtomicWriteStage::BeforeRename)
        ::raise(SIGKILL);
    return 0;
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char templ[] = "/tmp/quorla-atomic-XXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        dir_ = templ;
    }
    void TearDown() override
    {
        platform::setAtomicWriteHookForTesting(nullptr);
        fs::remove_all(dir_);
    }
    int tempFiles() const
    {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir_))
            n += e.path().filename().string().ends_with(platform::kTempFileSuffix);
        return n;
    }
    std::string read(const std::string& path) const
    {
        std::string out;
        EXPECT_EQ(platform::readWholeFile(path, out, 1 << 20), 0);
        return out;
    }
    // A child process writes "new" to file and is killed before the rename.
    static bool killedBeforeTheRename(const std::string& file)
    {
        const pid_t pid = ::fork();
        if (pid == 0) {
            platform::setAtomicWriteHookForTesting(&dieBeforeRename);
            platform::writeFileAtomically(file, "new");
            ::_exit(0);
        }
        int status = 0;
        return ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status);
    }
    std::string dir_;
};

TEST_F(AtomicFileTest, ReplacesTheContentWithTheGivenModeAndLeavesNoTemporaryFile)
{
    const std::string file = dir_ + "/settings.txt";
    ASSERT_EQ(platform::writeFileAtomically(file, "first\r\n"), 0);
    ASSERT_EQ(platform::writeFileAtomically(file, std::string("second\0with zero", 16), 0644), 0);
    EXPECT_EQ(read(file), std::string("second\0with zero", 16));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(tempFiles(), 0);
}

TEST_F(AtomicFileTest, AFailedWriteKeepsTheOldContent)
{
    // A folder in the target's place cannot be replaced by a file.
    const std::string target = dir_ + "/occupied";
    fs::create_directory(target);
    EXPECT_NE(platform::writeFileAtomically(target, "data"), 0);
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(tempFiles(), 0);
    EXPECT_EQ(platform::writeFileAtomically(dir_ + "/missing/file", "data"), ENOENT);
}

TEST_F(AtomicFileTest, APieceByPieceWriterReplacesTheFileOnlyOnCommit)
{
    const std::string file = dir_ + "/description.dds";
    ASSERT_EQ(platform::writeFileAtomically(file, "old\n", 0644), 0);
    {
        platform::AtomicFileWriter writer;
        ASSERT_EQ(writer.open(file, 0600, true), 0);
        ASSERT_GE(std::fputs("more\n", writer.file()), 0);
        std::fflush(writer.file());
        EXPECT_EQ(read(file), "old\n");
        EXPECT_EQ(read(writer.tempPath()), "old\nmore\n");
        ASSERT_EQ(writer.commit(), 0);
    }
    EXPECT_EQ(read(file), "old\nmore\n");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    {
        // Ended without commit: the file stays as it was.
        platform::AtomicFileWriter writer;
        ASSERT_EQ(writer.open(file), 0);
        std::fputs("half", writer.file());
    }
    EXPECT_EQ(read(file), "old\nmore\n");
    EXPECT_EQ(tempFiles(), 0);
    platform::AtomicFileWriter missing;
    EXPECT_EQ(missing.open(dir_ + "/missing/file"), ENOENT);
    EXPECT_EQ(missing.commit(), EBADF);
}

TEST_F(AtomicFileTest, ReadingIsBoundedAndTellsAMissingFile)
{
    std::string out = "stale";
    EXPECT_EQ(platform::readWholeFile(dir_ + "/none", out, 10), ENOENT);
    ASSERT_EQ(platform::writeFileAtomically(dir_ + "/big", std::string(11, 'x')), 0);
    EXPECT_EQ(platform::readWholeFile(dir_ + "/big", out, 10), EFBIG);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(platform::readWholeFile(dir_ + "/big", out, 11), 0);
    EXPECT_EQ(out.size(), 11u);
}

TEST_F(AtomicFileTest, AWriteTheHookFailsKeepsTheOldFileAndReportsTheError)
{
    const std::string file = dir_ + "/export.txt";
    ASSERT_EQ(platform::writeFileAtomically(file, "old"), 0);
    const platform::FullDiskForTesting full;
    EXPECT_EQ(platform::writeFileAtomically(file, "new"), ENOSPC);
    platform::AtomicFileWriter writer;
    ASSERT_EQ(writer.open(file), 0);
    std::fputs("new", writer.file());
    EXPECT_EQ(writer.commit(), ENOSPC);
    EXPECT_EQ(read(file), "old");
    EXPECT_EQ(tempFiles(), 0);
}

TEST_F(AtomicFileTest, AWriterKilledBeforeTheRenameLeavesTheOldFileAndATemporaryToRemove)
{
    const std::string file = dir_ + "/store.txt";
    ASSERT_EQ(platform::writeFileAtomically(file, "old"), 0);
    ASSERT_TRUE(killedBeforeTheRename(file));
    EXPECT_EQ(read(file), "old");
    EXPECT_EQ(tempFiles(), 1);
    platform::removeStaleTempFiles(file);
    EXPECT_EQ(tempFiles(), 0);
    EXPECT_EQ(read(file), "old");
}

TEST_F(AtomicFileTest, ASweepTakesWhatKilledWritersLeftAndSparesLiveOnesAndOtherFiles)
{
    const std::string sub = dir_ + "/profiles";
    fs::create_directory(sub);
    // Names that only look alike stay.
    for (const char* name : {"/notes.tmp-abc", "/notes.tmp-abc12!", "/.tmp-abc123", "/notes.tmp-abc1234",
                             "/notes.12-abc12.quorla-tmp", "/notes.1x2-abc123.quorla-tmp", "/.12-abc123.quorla-tmp",
                             "/notes.-abc123.quorla-tmp", "/notes.12-abc123.quorla-tmp.txt"})
        std::ofstream(dir_ + name) << "user's";
    platform::AtomicFileWriter live;
    ASSERT_EQ(live.open(dir_ + "/other.dds"), 0);
    const std::string document = dir_ + "/meter.dds";
    const std::string settings = sub + "/com.prf";
    for (const std::string& file : {document, settings}) {
        ASSERT_EQ(platform::writeFileAtomically(file, "old"), 0);
        ASSERT_TRUE(killedBeforeTheRename(file));
    }
    // What a writer before the pid was named left goes too.
    std::ofstream(dir_ + "/notes.txt.tmp-a1B2c3") << "half";

    auto inSub = [&] { return std::distance(fs::directory_iterator(sub), fs::directory_iterator()); };
    auto inDir = [&] { return std::distance(fs::directory_iterator(dir_), fs::directory_iterator()); };
    EXPECT_EQ(inDir(), 14);
    platform::removeStaleTempFilesIn(dir_);
    EXPECT_EQ(inDir(), 12);
    EXPECT_EQ(inSub(), 2) << "the sub-folder is swept only when asked";
    platform::removeStaleTempFilesIn(dir_, true);
    EXPECT_EQ(inDir(), 12);
    EXPECT_EQ(inSub(), 1);
    EXPECT_TRUE(fs::exists(live.tempPath()));
    EXPECT_EQ(read(document), "old");
    EXPECT_EQ(read(settings), "old");
    ASSERT_EQ(live.commit(), 0);
    EXPECT_TRUE(fs::exists(dir_ + "/other.dds"));
}

TEST_F(AtomicFileTest, ATemporaryFileIsOwnerOnlyUntilItTakesItsFinalModeAndNamesItsWriter)
{
    static unsigned seenMode;
    static std::string seenName;
    platform::setAtomicWriteHookForTesting([](platform::AtomicWriteStage stage, const std::string& temp) {
        struct stat st {};
        if (stage == platform::AtomicWriteStage::BeforeRename && ::stat(temp.c_str(), &st) == 0) {
            seenMode = st.st_mode & 07777;
            seenName = fs::path(temp).filename().string();
        }
        return 0;
    });
    const std::string file = dir_ + "/export.csv";
    ASSERT_EQ(platform::writeFileAtomically(file, "a;b\r\n", 0644), 0);
    EXPECT_EQ(seenMode, 0600u);
    EXPECT_EQ(seenName.rfind("export.csv." + std::to_string(::getpid()) + "-", 0), 0u) << seenName;
    EXPECT_TRUE(seenName.ends_with(platform::kTempFileSuffix)) << seenName;
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);

    // Appending keeps what the old file withholds.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    platform::AtomicFileWriter writer;
    ASSERT_EQ(writer.open(file, 0644, true), 0);
    ASSERT_EQ(writer.commit(), 0);
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(AtomicFileTest, ASaveKilledFromOutsideIsSweptByTheNextSaveInItsFolderOnceItsWriterIsGone)
{
    const std::string file = dir_ + "/meter.dds";
    ASSERT_EQ(platform::writeFileAtomically(file, "original"), 0);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        static int tell;
        tell = ready[1];
        // The save waits, all written, just before its rename, and tells so.
        platform::setAtomicWriteHookForTesting([](platform::AtomicWriteStage stage, const std::string&) {
            if (stage == platform::AtomicWriteStage::BeforeRename) {
                [[maybe_unused]] const ssize_t n = ::write(tell, "x", 1);
                for (;;)
                    ::pause();
            }
            return 0;
        });
        platform::writeFileAtomically(file, std::string(4 << 20, 'n'));
        ::_exit(0);
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(tempFiles(), 1);
    ASSERT_EQ(platform::writeFileAtomically(dir_ + "/other.dds", "x"), 0);
    EXPECT_EQ(tempFiles(), 1) << "a live writer's file stays";

    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(tempFiles(), 1);
    EXPECT_EQ(read(file), "original");
    ASSERT_EQ(platform::writeFileAtomically(dir_ + "/other.dds", "y"), 0);
    EXPECT_EQ(tempFiles(), 0);
    EXPECT_EQ(read(file), "original");
}

} // namespace
