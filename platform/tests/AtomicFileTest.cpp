/*
 * Drives the file-saving functions of platform/AtomicFile.h on real temporary folders and checks
 * what is on the disk afterwards: content, mode, names, temporary files and records. The fixture
 * makes one folder for the files saved and one for the records, and tests steer a save through a
 * process-wide hook called at named stages, which may return an errno value, raise SIGKILL, throw
 * or just look. Deaths are played in forked children; the parent then calls
 * removeInterruptedWrites as the next start would and takes its notices. Hook and record folder
 * are global state that TearDown puts back. The last test runs all fixture tests again in a child
 * process in which the machine id files are hidden.
 */
#include <gtest/gtest.h>

#include "platform/AtomicFile.h"
#include "platform/AtomicFileInternal.h"
#include "platform/Folders.h"
#include "platform/OtherProgramWait.h"
#include "platform/OwnedFd.h"
#include "platform/tests/PipeGuard.h"
#include "platform/tests/ScriptedWaiter.h"
#include "platform/tests/SeenFile.h"
#include "platform/tests/SmallFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <iterator>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Hook that kills the calling process when the new content is written and the target not yet
// replaced. SIGKILL cannot be caught, so no destructor of the writer runs and both the temporary
// file and its record stay behind. Install it in a forked child only; in the test process it would
// end the whole run.
int dieBeforeRename(platform::AtomicWriteStage stage, const std::string&)
{
    if (stage == platform::AtomicWriteStage::BeforeRename)
        ::raise(SIGKILL);
    // Zero lets the save go on. Any other value is taken as the errno of a failure at that stage,
    // which is how cutCopies makes a save return EIO.
    return 0;
}

// Gives a test its own folder for files and a separate one for records. Keeping them apart lets
// tempFiles() and records() tell a leftover temporary file from a leftover record, and lets a test
// copy, move or delete files in dir_ without touching a record by accident.
class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the six X in place, so it needs a writable array and
        // not a string literal.
        char templ[] = "/tmp/quorla-atomic-XXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        dir_ = templ;
        char own[] = "/tmp/quorla-records-XXXXXX";
        ASSERT_NE(::mkdtemp(own), nullptr);
        records_ = own;
        // The record folder is process-wide and a fork copies it, so a child that saves and dies
        // leaves its record in records_, where the parent can count it and sweep it.
        platform::setWriteRecordFolder(records_);
    }
    // Runs after a failed ASSERT too. A test that returned early may still have its hook
    // installed, and without this reset the next test's saves would run under it.
    void TearDown() override
    {
        platform::setAtomicWriteHookForTesting(nullptr);
        // An empty name means that no records are kept. In that state a copy into a file of
        // several names is refused with ECANCELED, as the case "none kept" further down shows, so
        // the setting must not outlast the test.
        platform::setWriteRecordFolder(std::string());
        fs::remove_all(dir_);
        fs::remove_all(records_);
    }
    // Counts the entries directly in dir_ whose name ends in the suffix, whatever they are: a
    // folder or a link of such a name counts as well. It does not go into subfolders, so tests
    // that save into one look there themselves.
    int tempFiles() const
    {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir_))
            n += e.path().filename().string().ends_with(platform::kTempFileSuffix);
        return n;
    }
    // The order is the one directory_iterator gives, which is unspecified. Callers that use
    // front() first assert that there is exactly one record.
    std::vector<std::string> records() const
    {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(records_))
            found.push_back(e.path().string());
        return found;
    }
    // Uses EXPECT because ASSERT returns from a void function only. The bound, 1 << 24 or 16 MiB,
    // lies well above the 4 MiB of the largest content saved here, so a correct file is not
    // refused for its size.
    std::string read(const std::string& path) const
    {
        std::string out;
        EXPECT_EQ(platform::readWholeFile(path, out, 1 << 24), 0) << path;
        return out;
    }
    // The one temporary file in dir_; empty when there is none.
    std::string onlyTemp() const
    {
        std::string found;
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().string().ends_with(platform::kTempFileSuffix))
                found = e.path().string();
        // Two or more temporary files give an empty string just as none does. A non-empty result
        // therefore proves that there is exactly one, and names it.
        return tempFiles() == 1 ? found : std::string();
    }
    // file holding content under a second name as well.
    static void twoNames(const std::string& file, const std::string& other, const std::string& content)
    {
        // Both names must go first. An ofstream on an existing file keeps its inode, and with it
        // any further names, and create_hard_link throws when the second name is taken. Afterwards
        // the two names share one new inode with a link count of 2.
        fs::remove(file);
        fs::remove(other);
        std::ofstream(file, std::ios::binary) << content;
        fs::create_hard_link(file, other);
    }
    // A save of "new" to path; one that starts from its content adds "+new".
    static int saveNew(const std::string& path, bool startsFromIt)
    {
        // Without startsFromIt the old content is dropped: "old" becomes "new". With it, the third
        // argument of open puts the old content into the temporary file first, so that "old"
        // becomes "old+new".
        if (!startsFromIt)
            return platform::writeFileAtomically(path, "new");
        platform::AtomicFileWriter writer;
        // rc ends as the error of open, or else as that of commit; zero means that the save was
        // done.
        int rc = writer.open(path, 0600, true);
        if (rc == 0 && std::fputs("+new", writer.file()) >= 0)
            rc = writer.commit();
        return rc;
    }
    // A child process writes content to path and fails or dies as the
    // hook makes it, then runs then; true when it ended (killed or not).
    static bool savedInAChild(const std::string& path, const std::string& content, platform::AtomicWriteHook hook,
                              void (*then)(const std::string& path) = nullptr, const std::string& folder = "")
    {
        // The fork gives the child its own copy of the hook and of what the writer remembers, so
        // nothing set here reaches the parent. _exit keeps the child from running the test
        // program's exit handlers and from writing out buffers it inherited.
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The child alone changes folder, so a relative path can be tried without moving the
            // test process. Should chdir fail, exit code 3 makes the whole call return false.
            if (!folder.empty() && ::chdir(folder.c_str()) != 0)
                ::_exit(3);
            platform::setAtomicWriteHookForTesting(hook);
            platform::writeFileAtomically(path, content);
            // The hook goes before then runs. What then does is thus an undisturbed later step of
            // the same process, which still knows of a copy that was cut.
            platform::setAtomicWriteHookForTesting(nullptr);
            if (then)
                then(path);
            ::_exit(0);
        }
        int status = 0;
        // WIFSIGNALED is asked first because WEXITSTATUS means something only after a normal end.
        // A child that the hook killed counts as true, like one that returned zero.
        return ::waitpid(pid, &status, 0) == pid && (WIFSIGNALED(status) || WEXITSTATUS(status) == 0);
    }
    // Fails each time a copy is partly done. The writer repeats a cut copy once from its temporary
    // file, so this hook cuts the repetition too, and the save ends in EIO with the new content
    // kept.
    static int cutCopies(platform::AtomicWriteStage stage, const std::string&)
    {
        return stage == platform::AtomicWriteStage::PartlyCopied ? EIO : 0;
    }
    // Kills only while a copy into a file in place is going on. A save that replaces by rename
    // does not come to this stage, so the target needs a second name, as twoNames gives it.
    static int killedHalfWay(platform::AtomicWriteStage stage, const std::string&)
    {
        if (stage == platform::AtomicWriteStage::PartlyCopied)
            ::raise(SIGKILL);
        return 0;
    }
    // A save of content into file, of two names, that a kill cut half way
    // through its copy: the temporary file it left (empty: none).
    std::string copyKilledHalfWay(const std::string& file, const std::string& other, const std::string& content) const
    {
        // The old content is 4 << 20, or 4,194,304 bytes, longer than what any caller saves (3 MiB
        // or a single byte). Finishing the copy must therefore also shorten the file. dir_ must
        // hold no other temporary file beforehand, or onlyTemp answers with an empty string.
        twoNames(file, other, std::string(4 << 20, 'o'));
        return savedInAChild(file, content, &killedHalfWay) ? onlyTemp() : std::string();
    }
    // A child process writes "new" to file and is killed before the rename.
    static bool killedBeforeTheRename(const std::string& file)
    {
        // Forks because the hook ends the process that saves. It fits files whose save reaches
        // BeforeRename; the record goes to the folder that was set when the fork was made.
        const pid_t pid = ::fork();
        if (pid == 0) {
            platform::setAtomicWriteHookForTesting(&dieBeforeRename);
            platform::writeFileAtomically(file, "new");
            ::_exit(0);
        }
        int status = 0;
        // True only for a child that a signal ended. One that got through the save, its hook not
        // reached, leaves by _exit(0) and gives false, so callers that assert this know that the
        // kill took place.
        return ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status);
    }
    // Absolute and without a slash at its end, as paths are built by dir_ + "/name".
    std::string dir_;
    // The paths that records() returns begin with this, and tests put hand-made records here as
    // well.
    std::string records_;
};

// Saves twice over one name and looks at all that a finished save may change or leave: bytes,
// mode, temporary file and record.
TEST_F(AtomicFileTest, ReplacesTheContentWithTheGivenModeAndLeavesNoTemporaryFile)
{
    const std::string file = dir_ + "/settings.txt";
    ASSERT_EQ(platform::writeFileAtomically(file, "first\r\n"), 0);
    // The length is given because a string made from a literal alone would stop at the zero byte.
    // The count is 6 for "second", 1 for the zero and 9 for "with zero", 16 in all.
    ASSERT_EQ(platform::writeFileAtomically(file, std::string("second\0with zero", 16), 0644), 0);
    EXPECT_EQ(read(file), std::string("second\0with zero", 16));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the bits that tell the kind of file: a regular file of mode 0644 has the
    // st_mode 0100644, and 0100644 & 07777 is 0644.
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(tempFiles(), 0);
    EXPECT_TRUE(records().empty());
}

TEST_F(AtomicFileTest, AFailedWriteKeepsTheOldContent)
{
    // A folder in the target's place cannot be replaced by a file.
    const std::string target = dir_ + "/occupied";
    fs::create_directory(target);
    EXPECT_NE(platform::writeFileAtomically(target, "data"), 0);
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(tempFiles(), 0);
    // With the folder missing there is nowhere to put the temporary file, which lies beside its
    // target, so the save fails with ENOENT before any content is written.
    EXPECT_EQ(platform::writeFileAtomically(dir_ + "/missing/file", "data"), ENOENT);
}

// Takes AtomicFileWriter through its whole life: open, write through file(), then commit, or
// destruction without it. The old file must read unchanged until commit has returned zero.
TEST_F(AtomicFileTest, APieceByPieceWriterReplacesTheFileOnlyOnCommit)
{
    const std::string file = dir_ + "/description.dds";
    ASSERT_EQ(platform::writeFileAtomically(file, "old\n", 0644), 0);
    {
        platform::AtomicFileWriter writer;
        ASSERT_EQ(writer.open(file, 0600, true), 0);
        ASSERT_GE(std::fputs("more\n", writer.file()), 0);
        // The line just written still sits in the stream's buffer. Without the flush, the check of
        // tempPath() two lines on would not find "more" in the file.
        std::fflush(writer.file());
        EXPECT_EQ(read(file), "old\n");
        EXPECT_EQ(read(writer.tempPath()), "old\nmore\n");
        ASSERT_EQ(writer.commit(), 0);
    }
    EXPECT_EQ(read(file), "old\nmore\n");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The file was made with 0644 and this save asked for 0600. The result, 0600, is also what the
    // two have in common; the test of the temporary file's mode further down shows the other
    // order.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    {
        // Ended without commit: the file stays as it was.
        platform::AtomicFileWriter writer;
        // No mode and no start from the content are given, so "half" would have been the whole new
        // file. The closing brace destroys the writer uncommitted, which must also remove its
        // temporary file, as the count further down confirms.
        ASSERT_EQ(writer.open(file), 0);
        std::fputs("half", writer.file());
    }
    EXPECT_EQ(read(file), "old\nmore\n");
    {
        // Made read-only while it was written: still not replaced.
        platform::AtomicFileWriter writer;
        ASSERT_EQ(writer.open(file), 0);
        std::fputs("late", writer.file());
        // The mode changes after open succeeded, so a check made at open alone would miss it.
        // Commit must look at the file again and refuse with EACCES.
        ASSERT_EQ(::chmod(file.c_str(), 0400), 0);
        EXPECT_EQ(writer.commit(), EACCES);
        ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    }
    EXPECT_EQ(read(file), "old\nmore\n");
    EXPECT_EQ(tempFiles(), 0);
    platform::AtomicFileWriter missing;
    EXPECT_EQ(missing.open(dir_ + "/missing/file"), ENOENT);
    // A writer whose open failed has no file to commit. It answers EBADF instead of touching the
    // target.
    EXPECT_EQ(missing.commit(), EBADF);
}

// Plays a race inside one process: the hook swaps the regular file for a named pipe between the
// writer's first look at it and the reading of its content. Opening a pipe for reading can block
// until someone opens the other end.
TEST_F(AtomicFileTest, ASaveFromTheContentRefusesAPipePutInTheFilesPlace)
{
    // Put there after the file was looked at, before its content is read.
    static std::string swapped;
    // Static because the hook must be a lambda without captures, and so can reach only static
    // data. Set anew here, since a static is initialised only once.
    swapped = dir_ + "/values.dat";
    ASSERT_EQ(platform::writeFileAtomically(swapped, "old"), 0);
    platform::setAtomicWriteHookForTesting([](platform::AtomicWriteStage stage, const std::string&) {
        // At this stage the temporary file exists and the old content has not been read. mkfifo
        // fails on a name that is taken, so the unlink comes first and must succeed.
        if (stage == platform::AtomicWriteStage::Created && ::unlink(swapped.c_str()) == 0)
            ::mkfifo(swapped.c_str(), 0600);
        return 0;
    });
    // Must be in place before open runs. stop() later tells whether the save waited for the pipe's
    // other end, which the test counts as a failure even if the error code is right.
    PipeGuard guard(swapped);
    platform::AtomicFileWriter writer;
    EXPECT_EQ(writer.open(swapped, 0600, true), EINVAL);
    EXPECT_FALSE(guard.stop()) << "the save waited for the other end of a pipe";
    platform::setAtomicWriteHookForTesting(nullptr);
    struct stat st {};
    // lstat looks at the name itself and opens nothing. The pipe must still be there: a refused
    // save neither replaces nor removes what it found.
    ASSERT_EQ(::lstat(swapped.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(tempFiles(), 0);
    EXPECT_TRUE(records().empty());
}

TEST_F(AtomicFileTest, ReadingIsBoundedAndTellsAMissingFile)
{
    // A non-empty start value shows that a refused read clears the output. Were it left alone, the
    // check for empty after EFBIG would find "stale".
    std::string out = "stale";
    EXPECT_EQ(platform::readWholeFile(dir_ + "/none", out, 10), ENOENT);
    ASSERT_EQ(platform::writeFileAtomically(dir_ + "/big", std::string(11, 'x')), 0);
    // The limit is inclusive: 11 bytes with a limit of 10 give EFBIG and no partial content, while
    // a limit of 11 reads them all.
    EXPECT_EQ(platform::readWholeFile(dir_ + "/big", out, 10), EFBIG);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(platform::readWholeFile(dir_ + "/big", out, 11), 0);
    EXPECT_EQ(out.size(), 11u);
}

TEST_F(AtomicFileTest, AWriteTheHookFailsKeepsTheOldFileAndReportsTheError)
{
    const std::string file = dir_ + "/export.txt";
    ASSERT_EQ(platform::writeFileAtomically(file, "old"), 0);
    // Works from its construction to the end of the scope, so the file is saved first and each
    // save after this line fails with ENOSPC.
    const platform::FullDiskForTesting full;
    EXPECT_EQ(platform::writeFileAtomically(file, "new"), ENOSPC);
    platform::AtomicFileWriter writer;
    // Opening still succeeds under the aid; the error comes out at commit. A caller that checked
    // open alone would take this save as done.
    ASSERT_EQ(writer.open(file), 0);
    std::fputs("new", writer.file());
    EXPECT_EQ(writer.commit(), ENOSPC);
    EXPECT_EQ(read(file), "old");
    EXPECT_EQ(tempFiles(), 0);
}

// Every target a save may meet: the link and the file it points to, the
// mode, the bytes and the words of a refusal.
TEST_F(AtomicFileTest, ASaveKeepsTheFilesAsTheUserSetThemUpAndSaysWhyItCannot)
{
    const std::string elsewhere = dir_ + "/dotfiles";
    fs::create_directory(elsewhere);
    // One row of the table. An empty during means that no aid is needed, a null reason goes with
    // error 0, and a null content skips the comparison of bytes and mode, for targets that are no
    // readable file or are missing.
    struct Case {
        const char* name;
        std::function<void()> setUp; // makes "saved" in dir_, from "old"
        std::function<void()> during; // a test aid that lives while it writes
        int error;
        const char* reason;           // in describeWriteFailure's words
        const char* target;           // what holds the content, in elsewhere or dir_
        const char* content;          // of target afterwards
        unsigned mode;                // of target afterwards
    };
    const std::string saved = dir_ + "/saved";
    // The mode is set after writing, since the umask shapes what an ofstream creates, and a file
    // of mode 0444 could not be opened for writing by an ordinary user.
    auto old = [](const std::string& path, unsigned mode) {
        std::ofstream(path, std::ios::binary) << "old";
        ::chmod(path.c_str(), mode);
    };
    // Held outside the table so that a row's during can make an aid and the loop can end it right
    // after the save. Null means that no aid is active.
    std::unique_ptr<platform::FullDiskForTesting> full;
    std::unique_ptr<platform::UnwritableFolderForTesting> unwritable;
    // The rows that succeed end with mode 0600, writeFileAtomically's default, whatever the old
    // mode was, 0644 or 0640. Relative link targets such as dotfiles/saved are resolved from the
    // folder of the link, dir_, and not from the working folder.
    const Case cases[] = {
        {"a plain file", [&] { old(saved, 0644); }, nullptr, 0, nullptr, "saved", "new", 0600},
        {"a link", [&] { old(elsewhere + "/saved", 0644); fs::create_symlink("dotfiles/saved", saved); },
         nullptr, 0, nullptr, "dotfiles/saved", "new", 0600},
        {"a link to a link", [&] {
             old(elsewhere + "/saved", 0644);
             fs::create_symlink(elsewhere + "/saved", elsewhere + "/inner");
             fs::create_symlink("dotfiles/inner", saved);
         },
         nullptr, 0, nullptr, "dotfiles/saved", "new", 0600},
        {"a link that points nowhere", [&] { fs::create_symlink("dotfiles/gone", saved); }, nullptr, ENOENT,
         "points to dotfiles/gone, which does not exist", "dotfiles/gone", nullptr, 0},
        {"a link into a folder that cannot be written",
         [&] { old(elsewhere + "/saved", 0644); fs::create_symlink("dotfiles/saved", saved); },
         [&] { unwritable = std::make_unique<platform::UnwritableFolderForTesting>(EACCES); }, EACCES,
         "cannot be written", "dotfiles/saved", "old", 0644},
        {"a file of two hard links", [&] { old(elsewhere + "/saved", 0640); fs::create_hard_link(elsewhere + "/saved", saved); },
         nullptr, 0, nullptr, "dotfiles/saved", "new", 0600},
        {"a read-only file", [&] { old(saved, 0444); }, nullptr, EACCES, "is read-only", "saved", "old", 0444},
        {"a read-only file behind a link", [&] { old(elsewhere + "/saved", 0400); fs::create_symlink("dotfiles/saved", saved); },
         nullptr, EACCES, "is read-only", "dotfiles/saved", "old", 0400},
        {"a full disk", [&] { old(saved, 0644); }, [&] { full = std::make_unique<platform::FullDiskForTesting>(); },
         ENOSPC, "no space left on the disk", "saved", "old", 0644},
        {"a read-only file system", [&] { old(saved, 0644); },
         [&] { unwritable = std::make_unique<platform::UnwritableFolderForTesting>(EROFS); }, EROFS,
         "file system of", "saved", "old", 0644},
        {"a folder", [&] { fs::create_directory(saved); }, nullptr, EISDIR, "is a folder", "saved", nullptr, 0},
        {"a pipe", [&] { ::mkfifo(saved.c_str(), 0644); }, nullptr, EINVAL, "is a named pipe", "saved", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all on a link removes the link and not what it leads to, so both places are
        // cleared one after the other. Each row then starts from an empty elsewhere.
        fs::remove_all(saved);
        fs::remove_all(elsewhere);
        fs::create_directory(elsewhere);
        c.setUp();
        const SeenFile before = seenFile(saved);
        // read_symlink throws on a name that is no link, so it is asked only where seenFile saw
        // one.
        const fs::path pointsTo = before.link ? fs::read_symlink(saved) : fs::path();
        if (c.during)
            c.during();
        PipeGuard guard(saved);
        const int rc = platform::writeFileAtomically(saved, "new");
        EXPECT_FALSE(guard.stop()) << "the save waited for the other end of a pipe";
        // The aids end before anything is checked. Otherwise the clearing and set-up of the next
        // row would run with one still active.
        full.reset();
        unwritable.reset();
        EXPECT_EQ(rc, c.error);
        const std::string target = dir_ + "/" + c.target;
        if (c.content) {
            const SeenFile after = seenFile(target);
            EXPECT_EQ(after.bytes, c.content);
            EXPECT_EQ(after.mode, c.mode);
        }
        // The name saved to is what it was: a link stays the link it was,
        // a file keeps its other names.
        EXPECT_EQ(seenFile(saved).link, before.link);
        if (before.link)
            EXPECT_EQ(fs::read_symlink(saved), pointsTo);
        // A count of names that fell from 2 to 1 would mean that the save had put a new file in
        // one name's place and cut it off from the other. Writing in place keeps the count.
        EXPECT_EQ(seenFile(saved).names, before.names);
        if (c.error == 0) {
            EXPECT_EQ(seenFile(saved).bytes, "new");
        } else {
            // The words are made after the event from the path and the error. They must name the
            // target as well, so that the user of a link learns which file is meant.
            const std::string reason = platform::describeWriteFailure(saved, rc);
            EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
            EXPECT_NE(reason.find(c.target), std::string::npos) << reason;
            // The failure keeps the path as the caller gave it, not the one found by following
            // links.
            EXPECT_EQ(platform::lastWriteFailure().path, saved);
            EXPECT_EQ(platform::lastWriteFailure().error, rc);
        }
        EXPECT_EQ(tempFiles(), 0);
        // For a save through a link the temporary file lies in this subfolder, which tempFiles()
        // does not look into.
        for (const auto& e : fs::directory_iterator(elsewhere))
            EXPECT_FALSE(e.path().string().ends_with(platform::kTempFileSuffix)) << e.path();
        EXPECT_TRUE(records().empty());
    }
    // The other name of the hard-linked file sees the same new content.
    fs::remove_all(saved);
    std::ofstream(elsewhere + "/one", std::ios::binary) << "old";
    fs::create_hard_link(elsewhere + "/one", elsewhere + "/two");
    // The new text has 18 bytes over the 3 of "old", and the save by the second name writes only
    // 5. The file thus grows and then shrinks, and a copy that did not cut the tail would leave
    // "shortr new content".
    ASSERT_EQ(platform::writeFileAtomically(elsewhere + "/one", "longer new content"), 0);
    EXPECT_EQ(seenFile(elsewhere + "/two").bytes, "longer new content");
    EXPECT_EQ(seenFile(elsewhere + "/two").names, 2u);
    ASSERT_EQ(platform::writeFileAtomically(elsewhere + "/two", "short"), 0);
    EXPECT_EQ(seenFile(elsewhere + "/one").bytes, "short");
}

// The temporary file of a write through a link lies beside the file the
// link points to, so that the rename stays on that file's file system.
TEST_F(AtomicFileTest, TheTemporaryFileOfAWriteThroughALinkLiesBesideItsTarget)
{
    // Filled by the hook while the temporary file exists. After the save its name is gone from the
    // disk, so this is the only way to know where it lay.
    static std::string seen;
    platform::setAtomicWriteHookForTesting([](platform::AtomicWriteStage stage, const std::string& temp) {
        if (stage == platform::AtomicWriteStage::BeforeRename)
            seen = temp;
        return 0;
    });
    const std::string elsewhere = dir_ + "/dotfiles";
    fs::create_directory(elsewhere);
    // The temporary file has to be in elsewhere, not beside the link in dir_: rename works within
    // one file system only, and a link may lead to another.
    std::ofstream(elsewhere + "/registry-user.txt") << "old";
    fs::create_symlink(elsewhere + "/registry-user.txt", dir_ + "/registry-user.txt");
    ASSERT_EQ(platform::writeFileAtomically(dir_ + "/registry-user.txt", "new"), 0);
    EXPECT_EQ(fs::path(seen).parent_path(), fs::path(elsewhere));
    // rfind with position 0 tests for a prefix. The temporary name starts with the name of the
    // target file and a dot.
    EXPECT_EQ(fs::path(seen).filename().string().rfind("registry-user.txt.", 0), 0u) << seen;
}

// Root passes every check of the system; the owner of a file it saves
// stays the owner, and the file's mode bits still count.
TEST_F(AtomicFileTest, AFileSavedByAnotherUserStaysItsOwnersAndItsModeCountsForRootToo)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, who may give a file away";
    const std::string file = dir_ + "/users.ldd";
    std::ofstream(file) << "old";
    // Plain numbers, for which no account has to exist. The save replaces the file by a new one
    // made by root, so owner and group stay 4321 and 4322 only if the writer hands them over.
    ASSERT_EQ(::chown(file.c_str(), 4321, 4322), 0);
    ASSERT_EQ(platform::writeFileAtomically(file, "new"), 0);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    // The system would let root write here despite 0444. The EACCES therefore comes from the
    // writer's own look at the mode bits.
    EXPECT_EQ(platform::writeFileAtomically(file, "newer"), EACCES);
    EXPECT_EQ(read(file), "new");
}

// The basic course of a crash: one temporary file and one record stay, the sweep uses the record
// to find and remove the file, and the target is not touched at any moment.
TEST_F(AtomicFileTest, AWriterKilledBeforeTheRenameLeavesTheOldFileAndATemporaryToRemove)
{
    const std::string file = dir_ + "/store.txt";
    ASSERT_EQ(platform::writeFileAtomically(file, "old"), 0);
    ASSERT_TRUE(killedBeforeTheRename(file));
    EXPECT_EQ(read(file), "old");
    EXPECT_EQ(tempFiles(), 1);
    EXPECT_EQ(records().size(), 1u);
    platform::removeInterruptedWrites();
    EXPECT_EQ(tempFiles(), 0);
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(read(file), "old");
}

// A save killed at any point leaves the old or the new content whole, and
// nothing that the next start's sweep does not take; a copy into a file of
// several hard links that the kill cut short is finished by the sweep.
TEST_F(AtomicFileTest, ASaveKilledAtAnyPointLeavesNothingTheSweepDoesNotTake)
{
    using Stage = platform::AtomicWriteStage;
    // Set by the parent just before each fork, so the child inherits the stage it has to die at.
    // The hook itself cannot capture it.
    static Stage killAt;
    // hardLinked chooses between replacing by rename and copying in place. replaced says which
    // content must stand after the sweep: a copy that had begun is brought to its end, while one
    // that was only written to its temporary file is dropped.
    struct Case {
        const char* name;
        Stage stage;
        bool hardLinked;
        bool replaced;
    } cases[] = {
        {"the record made, the file not yet", Stage::BeforeCreate, false, false},
        {"the file made, still empty", Stage::Created, false, false},
        {"half written", Stage::PartlyWritten, false, false},
        {"all written, not renamed", Stage::BeforeRename, false, false},
        {"renamed, the record still there", Stage::Replaced, false, true},
        {"hard links: all written, not copied", Stage::BeforeRename, true, false},
        {"hard links: half copied", Stage::PartlyCopied, true, true},
        {"hard links: copied, the record still there", Stage::Replaced, true, true},
    };
    // More than one piece of the copy, and shorter than the old content.
    const std::string oldContent(4 << 20, 'o');
    // The new content is 3 MiB against 4 MiB of old. A finished copy that forgot to shorten the
    // file would leave 1 MiB of 'o' at its end and fail the comparison.
    const std::string newContent(3 << 20, 'n');
    const std::string file = dir_ + "/meter.ldd";
    const std::string other = dir_ + "/other name.ldd";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Breaks the pair left by a hard-linked row. Otherwise the save of oldContent would copy
        // into the pair in place, and create_hard_link would find the second name taken.
        fs::remove(file);
        fs::remove(other);
        ASSERT_EQ(platform::writeFileAtomically(file, oldContent), 0);
        if (c.hardLinked)
            fs::create_hard_link(file, other);
        killAt = c.stage;
        const pid_t pid = ::fork();
        if (pid == 0) {
            platform::setAtomicWriteHookForTesting([](Stage stage, const std::string&) {
                if (stage == killAt)
                    ::raise(SIGKILL);
                return 0;
            });
            platform::writeFileAtomically(file, newContent);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // Proves that the stage was reached. A child whose save never came to it would leave by
        // _exit(0), and the checks that follow would say nothing about a kill.
        ASSERT_TRUE(WIFSIGNALED(status));
        platform::removeInterruptedWrites();
        EXPECT_EQ(tempFiles(), 0);
        EXPECT_TRUE(records().empty());
        // Compared inside EXPECT_TRUE so that a failure does not print megabytes of both contents.
        EXPECT_TRUE(read(file) == (c.replaced ? newContent : oldContent));
        if (c.hardLinked) {
            EXPECT_TRUE(read(other) == read(file));
            EXPECT_EQ(seenFile(file).names, 2u);
        }
    }
}

// Surrounds one killed writer with files that look like its leavings and checks after a save and
// after a sweep that all of them are still there. A name in the right form is not enough for
// removal; only a record that fits the file is.
TEST_F(AtomicFileTest, NothingButWhatAKilledWriterMadeIsEverRemoved)
{
    // A child that ends at once and is waited for yields a process number that was real and
    // belongs to no live process now. Names built from it look exactly like those of a dead
    // writer.
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string ofGone = "." + std::to_string(gone) + "-a1B2c3" + platform::kTempFileSuffix;
    // Files of the user's and of other programs, some in our own form:
    // copied from elsewhere, no record names them.
    const std::vector<std::string> files{"thesis.tmp-a1b2c3", "photo.jpg.tmp-Xy12Zw", "notes.txt.tmp-abc123",
                                         "report.tmp-Q1w2E3", "data.csv.tmp-2026ab", "meter.prd" + ofGone,
                                         "meter.prd"};
    for (const std::string& f : files)
        std::ofstream(dir_ + "/" + f) << "user's";
    // A link and a folder under such names as well. Following the link would reach the user's
    // meter.prd, and removing the folder would take the file inside with it.
    ASSERT_EQ(::symlink((dir_ + "/meter.prd").c_str(), (dir_ + "/link.prd" + ofGone).c_str()), 0);
    fs::create_directory(dir_ + "/folder.prd" + ofGone);
    std::ofstream(dir_ + "/folder.prd" + ofGone + "/inside") << "user's";
    // Another program writing its file meanwhile, with or without a lock.
    const int other = ::open((dir_ + "/export.csv.tmp-Ab12Cd").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(other, 0);
    const int locked = ::open((dir_ + "/table.csv" + ofGone).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(locked, 0);
    // The lock stands for a program at work on its file. The other open file,
    // export.csv.tmp-Ab12Cd, has none, so neither kind may depend on its lock to be spared.
    ASSERT_EQ(::flock(locked, LOCK_EX), 0);
    // A writer of this very process, open across both checks. Its temporary file and record belong
    // to a live process and must outlast the sweep.
    platform::AtomicFileWriter live;
    ASSERT_EQ(live.open(dir_ + "/other.dds"), 0);

    auto everyOneIsThere = [&](const char* after) {
        for (const std::string& f : files)
            EXPECT_EQ(read(dir_ + "/" + f), "user's") << f << " after " << after;
        EXPECT_TRUE(fs::is_symlink(dir_ + "/link.prd" + ofGone)) << after;
        EXPECT_EQ(read(dir_ + "/folder.prd" + ofGone + "/inside"), "user's") << after;
        EXPECT_TRUE(fs::exists(dir_ + "/export.csv.tmp-Ab12Cd")) << after;
        EXPECT_TRUE(fs::exists(dir_ + "/table.csv" + ofGone)) << after;
        EXPECT_TRUE(fs::exists(live.tempPath())) << after;
    };
    ASSERT_EQ(::write(other, "half", 4), 4);
    // Two saves, since the first has to change the content and the second puts back "user's",
    // which everyOneIsThere expects of meter.prd.
    ASSERT_EQ(platform::writeFileAtomically(dir_ + "/meter.prd", "saved"), 0);
    ASSERT_EQ(platform::writeFileAtomically(dir_ + "/meter.prd", "user's"), 0);
    everyOneIsThere("a save");
    ASSERT_TRUE(killedBeforeTheRename(dir_ + "/meter.prd"));
    ASSERT_EQ(::write(other, "more", 4), 4);
    platform::removeInterruptedWrites();
    everyOneIsThere("the sweep after a kill");
    // The five are meter.prd, link.prd, folder.prd and table.csv, each with the ending built from
    // the dead process, and the live writer's own file. The killed writer's file would have been a
    // sixth.
    EXPECT_EQ(tempFiles(), 5) << "the killed writer's file went";
    EXPECT_EQ(records().size(), 1u) << "the live writer's record stays";
    // The writer can still finish after a sweep ran beside it, and its record goes with the
    // commit.
    ASSERT_EQ(live.commit(), 0);
    EXPECT_TRUE(records().empty());
    ::close(other);
    ::close(locked);
}

// Lets a writer die, changes its temporary file or its record, and sweeps. The file now under the
// temporary name must stay in every row; the record goes where this program can judge it and stays
// where it cannot.
TEST_F(AtomicFileTest, ARecordTakesNothingWhenItsFileIsNoLongerTheWritersOrItsMachineIsAnother)
{
    const std::string file = dir_ + "/meter.dds";
    const std::string elsewhere = dir_ + "/elsewhere.txt";
    struct Case {
        const char* name;
        void (*change)(const std::string& temp, const std::string& record, const std::string& elsewhere);
        // False where the record is of this machine and version but its file is no longer the one
        // noted: there is nothing left to do. True where another machine or a later version may
        // still need it.
        bool recordStays;
    } cases[] = {
        {"replaced by a copy",
         [](const std::string& temp, const std::string&, const std::string&) {
             // The copy takes over the name and the bytes but has another inode, so only the
             // identity noted in the record tells it from the writer's file.
             fs::copy_file(temp, temp + ".copy");
             fs::rename(temp + ".copy", temp);
         },
         false},
        {"replaced by a link",
         [](const std::string& temp, const std::string&, const std::string& elsewhere) {
             fs::remove(temp);
             fs::create_symlink(elsewhere, temp);
         },
         false},
        {"replaced by a folder",
         [](const std::string& temp, const std::string&, const std::string&) {
             fs::remove(temp);
             fs::create_directory(temp);
         },
         false},
        {"of another machine sharing the home folder",
         [](const std::string&, const std::string& record, const std::string&) {
             std::string text;
             ASSERT_EQ(platform::readWholeFile(record, text, 1 << 16), 0);
             // "\nhost\t" is 6 characters long, so host is the index of the value's first
             // character, and the value ends before the next CR. The record stays well-formed with
             // only the machine changed.
             const size_t host = text.find("\nhost\t") + 6;
             text.replace(host, text.find('\r', host) - host, "another-machine");
             std::ofstream(record, std::ios::binary | std::ios::trunc) << text;
         },
         true},
        {"of a later version of the program",
         [](const std::string&, const std::string& record, const std::string&) {
             std::string text;
             ASSERT_EQ(platform::readWholeFile(record, text, 1 << 16), 0);
             ASSERT_EQ(text.rfind("QuorlaWrite\t2\r\n", 0), 0u);
             // "QuorlaWrite" is 11 characters, with the tab and the digit 13, so exactly the head
             // is replaced and version 2 becomes 3. The check one line above makes sure that the
             // record begins as this expects.
             text.replace(0, 13, "QuorlaWrite\t3");
             std::ofstream(record, std::ios::binary | std::ios::trunc) << text;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(elsewhere) << "user's";
        ASSERT_TRUE(killedBeforeTheRename(file));
        ASSERT_EQ(tempFiles(), 1);
        ASSERT_EQ(records().size(), 1u);
        std::string temp;
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().string().ends_with(platform::kTempFileSuffix))
                temp = e.path().string();
        c.change(temp, records().front(), elsewhere);
        platform::removeInterruptedWrites();
        // symlink_status does not follow links, so this asks for the name itself and holds for a
        // link whatever it leads to.
        EXPECT_TRUE(fs::exists(fs::symlink_status(temp))) << temp;
        EXPECT_EQ(read(elsewhere), "user's");
        EXPECT_EQ(records().size(), c.recordStays ? 1u : 0u);
        fs::remove_all(temp);
        // In the rows where the record stays it would be found again after the next row's kill,
        // which expects exactly one.
        for (const std::string& r : records())
            fs::remove(r);
    }
}

// The temporary file holds the new content before the target's mode applies to it. It must not be
// readable by others in that time, even when the final file will be.
TEST_F(AtomicFileTest, ATemporaryFileIsOwnerOnlyUntilItTakesItsFinalModeAndNamesItsWriter)
{
    static unsigned seenMode;
    static std::string seenName;
    platform::setAtomicWriteHookForTesting([](platform::AtomicWriteStage stage, const std::string& temp) {
        struct stat st {};
        // The last moment at which the temporary file has its own name. The test can look at mode
        // and name only from inside the hook.
        if (stage == platform::AtomicWriteStage::BeforeRename && ::stat(temp.c_str(), &st) == 0) {
            seenMode = st.st_mode & 07777;
            seenName = fs::path(temp).filename().string();
        }
        return 0;
    });
    const std::string file = dir_ + "/export.csv";
    ASSERT_EQ(platform::writeFileAtomically(file, "a;b\r\n", 0644), 0);
    EXPECT_EQ(seenMode, 0600u);
    // For process 1234 the name starts with "export.csv.1234-". Whoever finds the file can thus
    // see which process wrote it.
    EXPECT_EQ(seenName.rfind("export.csv." + std::to_string(::getpid()) + "-", 0), 0u) << seenName;
    EXPECT_TRUE(seenName.ends_with(platform::kTempFileSuffix)) << seenName;
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);

    // Appending keeps what the old file withholds.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    platform::AtomicFileWriter writer;
    // The old file has 0640 and 0644 is asked for. The result is what both allow, 0640 & 0644 =
    // 0640, so content taken from a file closed to others does not become readable to them.
    ASSERT_EQ(writer.open(file, 0644, true), 0);
    ASSERT_EQ(writer.commit(), 0);
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Runs the kill from outside while the parent watches. The same temporary file is left alone while
// its writer lives and removed by the next save in that folder once the writer is dead, with no
// call of removeInterruptedWrites.
TEST_F(AtomicFileTest, ASaveKilledFromOutsideIsSweptByTheNextSaveInItsFolderOnceItsWriterIsGone)
{
    const std::string file = dir_ + "/meter.dds";
    ASSERT_EQ(platform::writeFileAtomically(file, "original"), 0);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        static int tell;
        // The hook is a lambda without captures, so the pipe's end has to reach it through a
        // static.
        tell = ready[1];
        // The save waits, all written, just before its rename, and tells so.
        platform::setAtomicWriteHookForTesting([](platform::AtomicWriteStage stage, const std::string&) {
            if (stage == platform::AtomicWriteStage::BeforeRename) {
                [[maybe_unused]] const ssize_t n = ::write(tell, "x", 1);
                // pause returns whenever a signal is handled, hence the loop. The child stays at
                // this stage until the parent kills it.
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
    // Waits until the child stands just before its rename. The parent has closed its own writing
    // end, so a child that died early gives end of file, read returns 0, and the test fails
    // instead of hanging.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(tempFiles(), 1);
    ASSERT_EQ(platform::writeFileAtomically(dir_ + "/other.dds", "x"), 0);
    EXPECT_EQ(tempFiles(), 1) << "a live writer's file stays";

    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    int status = 0;
    // Must come before the next save. A killed child that nobody has waited for still holds its
    // process number and could pass for a live writer.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The kill by itself cleans nothing up; the file waits for the next save in the folder.
    EXPECT_EQ(tempFiles(), 1);
    EXPECT_EQ(read(file), "original");
    ASSERT_EQ(platform::writeFileAtomically(dir_ + "/other.dds", "y"), 0);
    EXPECT_EQ(tempFiles(), 0);
    EXPECT_EQ(read(file), "original");
}

// A copy into a file of several names that an error cuts is done again
// from the whole temporary file; cut again, the words say that the file is
// damaged and where its whole new content lies, which stays while the
// program lives.
TEST_F(AtomicFileTest, ACopyAnErrorCutsIsDoneAgainAndOneCutTwiceTellsTheFileIsDamagedAndWhereItsContentLies)
{
    // How many more times a copy is to be cut. With 1 the first try fails and the repetition
    // succeeds; with 2 both fail and the save returns EIO.
    static int failures;
    platform::setAtomicWriteHookForTesting([](platform::AtomicWriteStage stage, const std::string&) {
        // The stage is tested first, so the counter goes down only at PartlyCopied and not at the
        // other stages of a save. Once it is at zero or below, the hook lets everything through.
        return stage == platform::AtomicWriteStage::PartlyCopied && failures-- > 0 ? EIO : 0;
    });
    const std::string file = dir_ + "/meter.ldd";
    const std::string other = dir_ + "/other name.ldd";
    const std::string newContent(300000, 'n');
    twoNames(file, other, std::string(200000, 'o'));
    failures = 1;
    ASSERT_EQ(platform::writeFileAtomically(file, newContent), 0);
    EXPECT_TRUE(read(other) == newContent);
    EXPECT_EQ(tempFiles(), 0);
    EXPECT_TRUE(records().empty());
    // By a relative path as well.
    const fs::path cwd = fs::current_path();
    fs::current_path(dir_);
    // EXPECT and not ASSERT, so that the working folder is put back even when this save fails.
    EXPECT_EQ(platform::writeFileAtomically("meter.ldd", "relative"), 0);
    fs::current_path(cwd);
    EXPECT_EQ(read(other), "relative");

    failures = 2;
    EXPECT_EQ(platform::writeFileAtomically(file, "later " + newContent), EIO);
    // Copied at once, because lastWriteFailure tells of the latest failure and further saves
    // follow before the values are used.
    const platform::WriteFailure failure = platform::lastWriteFailure();
    EXPECT_EQ(failure.path, file);
    // The one temporary file left is the one the failure names. It must hold the whole new
    // content, since the file itself is now partly old and partly new.
    ASSERT_EQ(onlyTemp(), failure.keptIn);
    EXPECT_TRUE(read(failure.keptIn) == "later " + newContent);
    const std::string words = platform::describeWriteFailure(failure);
    for (const std::string& part : {"The disk of " + file + " could not be written.", "The file " + file + " is damaged",
                                    "whole new content is kept in " + failure.keptIn})
        EXPECT_NE(words.find(part), std::string::npos) << part << " in: " << words;
    EXPECT_EQ(records().size(), 1u);
    // Another save's sweep leaves it while this process lives.
    ASSERT_EQ(platform::writeFileAtomically(dir_ + "/else.txt", "x"), 0);
    EXPECT_TRUE(fs::exists(failure.keptIn));
    EXPECT_EQ(records().size(), 1u);
    // Saving by the other name reaches the same inode, so it settles the cut copy too. The content
    // kept from before is outdated by then, and its temporary file and record go.
    ASSERT_EQ(platform::writeFileAtomically(other, "settled"), 0);
    EXPECT_TRUE(read(file) == "settled");
    EXPECT_EQ(tempFiles(), 0);
    EXPECT_TRUE(records().empty());

    // The whole content moved away by the user, and a file of the user's
    // put under its name: the next save takes neither.
    failures = 2;
    EXPECT_EQ(platform::writeFileAtomically(file, newContent), EIO);
    const std::string kept = platform::lastWriteFailure().keptIn;
    ASSERT_EQ(onlyTemp(), kept);
    fs::rename(kept, dir_ + "/rescued.ldd");
    std::ofstream(kept, std::ios::binary) << "user's";
    ASSERT_EQ(platform::writeFileAtomically(other, "saved"), 0);
    // The save itself succeeds. The record's file is recognised by more than its name, so neither
    // the user's file under that name nor the moved original is taken.
    EXPECT_EQ(read(file), "saved");
    EXPECT_EQ(read(kept), "user's");
    EXPECT_TRUE(read(dir_ + "/rescued.ldd") == newContent);
    EXPECT_TRUE(records().empty());
    fs::remove(kept);

    // The next save that starts from its content finishes it first.
    failures = 2;
    EXPECT_EQ(platform::writeFileAtomically(file, newContent), EIO);
    EXPECT_EQ(onlyTemp(), platform::lastWriteFailure().keptIn);
    platform::AtomicFileWriter next;
    // A save that starts from the content would otherwise read a file that is half old and half
    // new. open therefore finishes the earlier copy, and the next line sees the result before
    // anything is committed.
    ASSERT_EQ(next.open(other, 0600, true), 0);
    EXPECT_TRUE(read(file) == newContent) << "finished before the next save starts from it";
    EXPECT_EQ(next.commit(), 0);
    EXPECT_EQ(tempFiles(), 0);
    EXPECT_TRUE(records().empty());

    // A failure that cut nothing says nothing of damage.
    const platform::FullDiskForTesting full;
    EXPECT_EQ(platform::writeFileAtomically(dir_ + "/else.txt", "y"), ENOSPC);
    EXPECT_TRUE(platform::lastWriteFailure().keptIn.empty());
    EXPECT_EQ(platform::describeWriteFailure(platform::lastWriteFailure()).find("damaged"), std::string::npos);
}

// What a copy that errors cut leaves is the program's to settle: its next
// save of the file finishes the copy first or makes it outdated, and the
// next start writes nothing back over a later save. A program that ended
// leaves it to the next start, which finishes it only into the file as the
// cut left it.
TEST_F(AtomicFileTest, TheNextSaveOfAFileSettlesTheCopyThatCutItAndTheNextStartWritesNothingBackOverIt)
{
    const std::string file = dir_ + "/meter.ldd";
    const std::string other = dir_ + "/other name.ldd";
    const std::string newContent(300000, 'n');
    // Each row is one way things may go on after a cut copy. inTheProgram runs in the child that
    // suffered the cut, which still remembers it; writtenSince happens after that child ended.
    // told says whether the next start has something to report.
    struct Case {
        const char* name;
        void (*inTheProgram)(const std::string& file); // after the cut, before it ends
        bool writtenSince;                             // by another program, after it ended
        std::string content;                           // of the file after the next start
        bool told;
    };
    const Case cases[] = {
        {"saved again", [](const std::string& f) { EXPECT_EQ(platform::writeFileAtomically(f, "later"), 0); }, false,
         "later", false},
        {"saved again by its other name",
         [](const std::string& f) { EXPECT_EQ(platform::writeFileAtomically(fs::path(f).parent_path().string() + "/other name.ldd", "later"), 0); },
         false, "later", false},
        {"written by another program, then saved again",
         [](const std::string& f) {
             // Truncates and writes the same inode in place, so the file is no longer as the cut
             // left it. The save that follows must still go through and leave nothing to finish.
             std::ofstream(f, std::ios::binary | std::ios::trunc) << "other's";
             EXPECT_EQ(platform::writeFileAtomically(f, "later"), 0);
         },
         false, "later", false},
        {"its next save starting from its content",
         [](const std::string& f) {
             platform::AtomicFileWriter writer;
             ASSERT_EQ(writer.open(f, 0600, true), 0);
             std::fputs("+more", writer.file());
             EXPECT_EQ(writer.commit(), 0);
         },
         false, newContent + "+more", false},
        {"saved again, that save failing before it changes the file",
         [](const std::string& f) {
             // The later save fails before it touches the file, so the first save's content is
             // still the newest whole one, and the next start has to finish it.
             const platform::FullDiskForTesting full;
             EXPECT_EQ(platform::writeFileAtomically(f, "later"), ENOSPC);
         },
         false, newContent, false},
        {"the program ends", nullptr, false, newContent, false},
        {"the program ends, then another program writes the file", nullptr, true, "other's", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        twoNames(file, other, std::string(200000, 'o'));
        // cutCopies makes the child's save end in EIO with the copy cut twice. The hook is off
        // again when inTheProgram runs.
        ASSERT_TRUE(savedInAChild(file, newContent, &cutCopies, c.inTheProgram));
        // Taken before the sweep. It is empty where the child already settled the copy, and it
        // names the kept file in the rows that leave it to the next start.
        const std::string temp = onlyTemp();
        if (c.writtenSince)
            std::ofstream(other, std::ios::binary | std::ios::trunc) << "other's";
        // Plays the next start: the child is gone, so its record may be acted on by this process.
        platform::removeInterruptedWrites();
        const std::vector<std::string> told = platform::takeSweepNotices();
        EXPECT_TRUE(read(file) == c.content);
        EXPECT_TRUE(read(other) == c.content);
        EXPECT_TRUE(records().empty());
        if (c.told) {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_NE(told[0].find("A save of " + file + " was cut short"), std::string::npos) << told[0];
            EXPECT_NE(told[0].find("changed or replaced since"), std::string::npos) << told[0];
            EXPECT_NE(told[0].find("is kept in " + temp), std::string::npos) << told[0];
            EXPECT_TRUE(read(temp) == newContent);
            fs::remove(temp);
        } else {
            // The text after << is evaluated only when the expectation fails, and then told is not
            // empty, so front() has an element to return.
            EXPECT_TRUE(told.empty()) << told.front();
            EXPECT_EQ(tempFiles(), 0);
        }
    }
}

// A copy a kill cut is finished by the next start only into the very file
// it left, unchanged since, that the path saved to still leads to, and
// only from its writer's temporary file beside it; else both stay as they
// are and the start says so.
TEST_F(AtomicFileTest, ACopyKilledHalfWayIsFinishedOnlyIntoTheFileItLeftUnchangedSinceAndFromItsOwnTemporaryFile)
{
    const std::string file = dir_ + "/meter.ldd";
    const std::string other = dir_ + "/other name.ldd";
    const std::string link = dir_ + "/current.ldd";
    const std::string newer = dir_ + "/newer.ldd";
    const std::string elsewhere = dir_ + "/elsewhere";
    const std::string newContent(3 << 20, 'n');
    // What the file and its temporary file are after the change.
    struct After {
        std::string file;
        std::string temp;
    };
    struct Case {
        const char* name;
        const char* saved; // the path given, in dir_
        std::function<void(After&, const std::string& record)> change;
        const char* why; // empty: finished
    };
    // Edits a record as text and writes it back whole, so that a row changes one fact in it and
    // the rest stays as the killed writer noted it.
    auto rewrite = [](const std::string& record, const std::function<void(std::string&)>& edit) {
        std::string text;
        ASSERT_EQ(platform::readWholeFile(record, text, 1 << 16), 0);
        edit(text);
        std::ofstream(record, std::ios::binary | std::ios::trunc) << text;
    };
    const Case cases[] = {
        {"nothing touched it since", "meter.ldd", nullptr, ""},
        {"saved by a relative path", "./meter.ldd", nullptr, ""},
        {"through a link, nothing touched since", "current.ldd", nullptr, ""},
        {"written in place by another program since", "meter.ldd",
         [&](After& a, const std::string&) {
             // Written through the second name: the path saved to leads to the same inode, yet its
             // size and times differ from those noted at the cut.
             std::ofstream(other, std::ios::binary | std::ios::trunc) << "other's";
             a.file = "other's";
         },
         "changed or replaced since"},
        {"a byte of it changed in place, its size the same", "meter.ldd",
         [&](After& a, const std::string&) {
             // One byte at offset 0 leaves the size as it was, so the size alone cannot show the
             // change; the record notes the times of the file as well.
             const int fd = ::open(other.c_str(), O_WRONLY);
             ASSERT_EQ(::pwrite(fd, "x", 1, 0), 1);
             ::close(fd);
             // The expected content is read after the change and before the sweep: a half-copied
             // file with one foreign byte, which must stay just so.
             a.file = read(file);
         },
         "changed or replaced since"},
        {"the link saved through points elsewhere since", "current.ldd",
         [&](After& a, const std::string&) {
             // The cut file itself is untouched here. Only the way to it changed, so finishing
             // would alter a file that the path saved to no longer means, and newer.ldd must not
             // receive the content either.
             std::ofstream(newer, std::ios::binary) << "newer";
             fs::remove(link);
             fs::create_symlink("newer.ldd", link);
             a.file = read(file);
         },
         "current.ldd no longer leads to that file"},
        {"both names removed and a new file made at the path", "meter.ldd",
         [&](After& a, const std::string&) {
             fs::remove(file);
             fs::remove(other);
             std::ofstream(file, std::ios::binary) << "new file";
             a.file = "new file";
         },
         "changed or replaced since"},
        {"its record made by the earlier version", "meter.ldd",
         [&](After& a, const std::string& record) {
             rewrite(record, [](std::string& text) {
                 // Turns the record into one of version 1: the head's digit is changed, the line
                 // "left" goes, and so does everything from "named" to the end. The search from
                 // left + 2 skips that line's own leading CR LF, so the erased piece ends before
                 // the next CR LF and the lines around it stay joined properly.
                 text.replace(0, 13, "QuorlaWrite\t1");
                 const size_t left = text.find("\r\nleft\t");
                 text.erase(left, text.find("\r\n", left + 2) - left);
                 text.erase(text.find("named\t"));
             });
             a.file = read(file);
         },
         "made by an earlier version"},
        {"its record naming a temporary file elsewhere", "meter.ldd",
         [&](After& a, const std::string& record) {
             fs::create_directory(elsewhere);
             const std::string moved = elsewhere + "/" + fs::path(a.temp).filename().string();
             // A rename keeps inode and content, and the record is made to name the new place. All
             // that differs from a genuine cut is that the temporary file no longer lies beside
             // its target.
             fs::rename(a.temp, moved);
             rewrite(record, [&](std::string& text) { text.replace(text.find(a.temp), a.temp.size(), moved); });
             a.temp = moved;
             a.file = read(file);
         },
         "does not lie beside it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(link);
        fs::remove(newer);
        fs::remove_all(elsewhere);
        twoNames(file, other, std::string(4 << 20, 'o'));
        fs::create_symlink("meter.ldd", link);
        // The path starting with a dot is passed as it stands and resolved in the child, which
        // changed to dir_. The parent's working folder is another one, so the sweep cannot depend
        // on the relative path meaning the same there.
        const std::string saved = c.saved[0] == '.' ? std::string(c.saved) : dir_ + "/" + c.saved;
        ASSERT_TRUE(savedInAChild(saved, newContent, &killedHalfWay, nullptr, dir_));
        After after{std::string(), onlyTemp()};
        ASSERT_FALSE(after.temp.empty());
        ASSERT_EQ(records().size(), 1u);
        if (c.change)
            c.change(after, records().front());
        platform::removeInterruptedWrites();
        const std::vector<std::string> told = platform::takeSweepNotices();
        EXPECT_TRUE(records().empty());
        // An empty why marks the rows that must be finished: no notice, both names with the new
        // content, no temporary file.
        if (*c.why == '\0') {
            EXPECT_TRUE(told.empty()) << told.front();
            EXPECT_TRUE(read(file) == newContent);
            EXPECT_TRUE(read(other) == newContent);
            EXPECT_EQ(tempFiles(), 0);
            continue;
        }
        ASSERT_EQ(told.size(), 1u);
        // Names the file the copy went into, even in the row that saved through the link; the
        // reason then names the link.
        EXPECT_NE(told[0].find("A save of " + file + " was cut short"), std::string::npos) << told[0];
        EXPECT_NE(told[0].find(c.why), std::string::npos) << told[0];
        EXPECT_NE(told[0].find(after.temp), std::string::npos) << told[0];
        EXPECT_TRUE(read(file) == after.file);
        EXPECT_TRUE(read(after.temp) == newContent) << "the whole new content stays";
        // Exists only in the row that points the link elsewhere. The sweep must not have followed
        // the link into it.
        if (fs::exists(newer))
            EXPECT_EQ(read(newer), "newer");
        fs::remove(after.temp);
    }
}

// A cut copy whose finishing fails at the start stays for the next start,
// which finishes it; one whose temporary file is gone is told as such.
TEST_F(AtomicFileTest, ACutCopyTheStartFailsToFinishIsTriedAgainAndOneWithoutItsTemporaryFileIsTold)
{
    const std::string file = dir_ + "/meter.ldd";
    const std::string other = dir_ + "/other name.ldd";
    const std::string newContent(3 << 20, 'n');
    const std::string temp = copyKilledHalfWay(file, other, newContent);
    ASSERT_FALSE(temp.empty());
    // This time the hook is set in the test process, where the sweep runs, so that the finishing
    // is cut just as the save would be.
    platform::setAtomicWriteHookForTesting(&cutCopies);
    platform::removeInterruptedWrites();
    platform::setAtomicWriteHookForTesting(nullptr);
    std::vector<std::string> told = platform::takeSweepNotices();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("finishing it failed"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find(file + " is damaged; its whole new content is kept in " + temp), std::string::npos)
        << told[0];
    // The record has to outlast a failed finishing, since the next start knows of the file only
    // through it. The notice is given already at the first start.
    EXPECT_EQ(records().size(), 1u);
    EXPECT_TRUE(read(temp) == newContent);
    platform::removeInterruptedWrites();
    EXPECT_TRUE(platform::takeSweepNotices().empty());
    EXPECT_TRUE(read(file) == newContent);
    EXPECT_TRUE(read(other) == newContent);
    EXPECT_EQ(tempFiles(), 0);
    EXPECT_TRUE(records().empty());

    // A single byte over 4 MiB of old content, killed during the copy. With the temporary file
    // then removed by hand, nothing can complete the file.
    const std::string gone = copyKilledHalfWay(file, other, "o");
    ASSERT_FALSE(gone.empty());
    fs::remove(gone);
    platform::removeInterruptedWrites();
    told = platform::takeSweepNotices();
    ASSERT_EQ(told.size(), 1u);
    // The words say "may be": without the temporary file the sweep has nothing to compare with or
    // copy from. The record goes once this is told, so the next start does not repeat it.
    EXPECT_NE(told[0].find("its temporary file " + gone + " is gone: " + file + " may be damaged"), std::string::npos)
        << told[0];
    EXPECT_TRUE(records().empty());
}

// What the sweep by a save of another run leaves alone, which that run
// tells nobody (it tells only at its start), the next start tells.
TEST_F(AtomicFileTest, ACutCopyThatASweepAfterItsStartLeavesAloneIsToldAtTheNextStart)
{
    const std::string file = dir_ + "/meter.ldd";
    const std::string other = dir_ + "/other name.ldd";
    const std::string newContent(3 << 20, 'n');
    const std::string temp = copyKilledHalfWay(file, other, newContent);
    ASSERT_FALSE(temp.empty());
    // Changes the cut file in place, so no sweep may finish the copy from now on and the only
    // thing left to do is to tell the user.
    std::ofstream(other, std::ios::binary | std::ios::trunc) << "other's";
    // A save of an unrelated file in the same folder sweeps too, and the child makes it the sweep
    // of another run. No hook is set, so the save is undisturbed; what its sweep finds must stay
    // on record for the next start.
    ASSERT_TRUE(savedInAChild(dir_ + "/else.txt", "saved", nullptr));
    ASSERT_EQ(read(dir_ + "/else.txt"), "saved");
    EXPECT_EQ(records().size(), 1u) << "its record waits to be told";

    platform::removeInterruptedWrites();
    const std::vector<std::string> told = platform::takeSweepNotices();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("A save of " + file + " was cut short"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("is kept in " + temp), std::string::npos) << told[0];
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(read(file), "other's");
    EXPECT_TRUE(read(temp) == newContent);
}

// A record that no writer of ours made (hand-written, or left by another
// program) never makes the sweep write into a file or remove one.
TEST_F(AtomicFileTest, ARecordNoWriterMadeWritesIntoNothingAndRemovesNothing)
{
    // Builds a record by hand in which machine, boot, process, inodes, size and times are all
    // true. Only the place of the temporary file is wrong, so this shows that the place alone is
    // enough to refuse.
    const std::string user = dir_ + "/user.txt";
    const std::string elsewhere = dir_ + "/elsewhere";
    twoNames(user, dir_ + "/user copy.txt", "user's");
    fs::create_directory(elsewhere);
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    // The name has the form of a writer's temporary file for user.txt and a dead process, but it
    // lies in another folder than the file it claims to belong to.
    const std::string temp = elsewhere + "/user.txt." + std::to_string(gone) + "-a1B2c3" + platform::kTempFileSuffix;
    std::ofstream(temp, std::ios::binary) << "not the user's";
    // The very identities and state of both, as a record of a cut copy
    // notes them.
    struct stat t {}, u {};
    ASSERT_EQ(::stat(temp.c_str(), &t), 0);
    ASSERT_EQ(::stat(user.c_str(), &u), 0);
    // The machine and its start as the writer names them.
    platform::WriteRecord record;
    // Taken from the writer's own functions. With another machine's name the record would be kept
    // unread, and the test would not reach the refusal it is about.
    record.host = platform::detail::hostId();
    record.boot = platform::detail::bootId();
    record.pid = gone;
    record.device = t.st_dev;
    record.inode = t.st_ino;
    record.temp = temp;
    record.into = user;
    record.named = user;
    record.intoDevice = u.st_dev;
    record.intoInode = u.st_ino;
    record.intoSize = static_cast<unsigned long long>(u.st_size);
    // Seconds and nanoseconds make one count of nanoseconds: 5 s and 7 ns give 5000000007. The LL
    // factor makes the multiplication run in at least 64 bits.
    record.intoModified = static_cast<unsigned long long>(u.st_mtim.tv_sec * 1000000000LL + u.st_mtim.tv_nsec);
    record.intoChanged = static_cast<unsigned long long>(u.st_ctim.tv_sec * 1000000000LL + u.st_ctim.tv_nsec);
    const std::string text = platform::formatWriteRecord(record);
    ASSERT_FALSE(text.empty());
    platform::WriteRecord back;
    // Text, parsed and formatted again, must come out the same. This shows that the hand-made
    // record is one the reader accepts, so its refusal later is not for its form.
    ASSERT_TRUE(platform::parseWriteRecord(text, back));
    EXPECT_EQ(platform::formatWriteRecord(back), text);
    std::ofstream(records_ + "/" + std::to_string(gone) + "-Zz9Yy8.rec", std::ios::binary) << text;
    platform::removeInterruptedWrites();
    EXPECT_EQ(read(user), "user's");
    EXPECT_EQ(read(temp), "not the user's");
    const std::vector<std::string> told = platform::takeSweepNotices();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("does not lie beside it"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find(user + " and " + temp + " are left as they are"), std::string::npos) << told[0];
}

// Root passes the system's checks; an append-only or immutable file, or
// one in an append-only or immutable folder, is still refused before
// anything is made, in words that say so.
TEST_F(AtomicFileTest, AnAppendOnlyOrImmutableFileOrFolderIsRefusedInWordsThatSaySo)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to mark a file append-only";
    const std::string file = dir_ + "/trace.txt";
    const std::string folder = dir_ + "/log";
    const std::string fixed = dir_ + "/fixed.txt";
    const std::string fixedFolder = dir_ + "/fixed";
    for (const std::string& f : {file, fixed})
        std::ofstream(f) << "old";
    for (const std::string& f : {folder, fixedFolder}) {
        fs::create_directory(f);
        std::ofstream(f + "/meter.ldd") << "old";
    }
    // Both paths go to the shell in single quotes, as arguments of chattr.
    const std::string marked = "'" + file + "' '" + folder + "'";
    const std::string fixedOnes = "'" + fixed + "' '" + fixedFolder + "'";
    if (std::system(("chattr +a " + marked + " 2>/dev/null && chattr +i " + fixedOnes + " 2>/dev/null").c_str()) != 0) {
        // The first command may have succeeded before the second failed. The marks are taken off
        // again before the skip, because a marked file could not be deleted by TearDown.
        std::system(("chattr -a " + marked + " 2>/dev/null; chattr -i " + fixedOnes + " 2>/dev/null").c_str());
        GTEST_SKIP() << "the file system of " << dir_ << " keeps no append-only or immutable mark";
    }
    // The words are compared whole, not by a part, so each row spells out the sentence with its
    // path. The folder is blamed where the file itself carries no mark.
    struct Case {
        const char* name;
        std::string path;
        std::string words;
    } cases[] = {
        {"an append-only file", file, "The file " + file + " is append-only: it may only grow, and it is not replaced."},
        {"a file in an append-only folder", folder + "/meter.ldd",
         "The folder " + folder + " is append-only: a file may be added to it, but none replaced."},
        {"a new file in an append-only folder", folder + "/new.ldd",
         "The folder " + folder + " is append-only: a file may be added to it, but none replaced."},
        {"an immutable file", fixed, "The file " + fixed + " is marked immutable: it cannot be changed."},
        {"a file in an immutable folder", fixedFolder + "/meter.ldd",
         "The folder " + fixedFolder + " is marked immutable: no file in it can be added or replaced."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // EXPECT is used throughout this loop, so a failing row does not return from the test and
        // leave the marks on the files.
        EXPECT_EQ(platform::writeFileAtomically(c.path, "new"), EPERM);
        EXPECT_EQ(platform::describeWriteFailure(c.path, EPERM), c.words);
    }
    std::system(("chattr -a " + marked + "; chattr -i " + fixedOnes).c_str());
    for (const std::string& f : {file, fixed, folder + "/meter.ldd", fixedFolder + "/meter.ldd"})
        EXPECT_EQ(read(f), "old") << f;
    // One entry means meter.ldd alone: the refused save of new.ldd made no file there, and none of
    // the saves left a temporary one.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(fixedFolder), fs::directory_iterator()), 1);
    EXPECT_EQ(tempFiles(), 0);
}

// On real small file systems: a copy into a file of several names on a
// disk without the room for its growth stops before a byte of the old
// content changed, with and without fallocate; and one a kill cut is not
// finished into a new file that took the old one's inode.
TEST_F(AtomicFileTest, OnARealSmallDiskACopyWithoutRoomLeavesTheOldFileWholeAndAKilledOneTakesNoNewFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to mount a small file system";
    const std::string oldContent(600000, 'o');
    const std::string newContent(1000000, 'n');
    for (const auto kind : {SmallFileSystem::Kind::Ext2, SmallFileSystem::Kind::Tmpfs}) {
        const bool ext2 = kind == SmallFileSystem::Kind::Ext2;
        SCOPED_TRACE(ext2 ? "ext2, no fallocate" : "tmpfs");
        SmallFileSystem disk(kind, 4096);
        // A file system that cannot be made here skips its own round only; the other kind is still
        // tried.
        if (!disk.skipped().empty()) {
            std::cout << "[ SKIPPED  ] " << (ext2 ? "ext2: " : "tmpfs: ") << disk.skipped() << "\n";
            continue;
        }
        const std::string file = disk.folder() + "/meter.ldd";
        const std::string other = disk.folder() + "/other name.ldd";
        twoNames(file, other, oldContent);
        // Room for the temporary file, not for the growth.
        disk.leave(newContent.size() + 150000);
        // The temporary file takes 1,000,000 bytes and the growth from 600,000 to 1,000,000 needs
        // another 400,000. With less than 1,300,000 free, under 300,000 remain after the temporary
        // file, so it fits and the growth does not.
        ASSERT_LT(disk.room(), newContent.size() + 300000);
        EXPECT_EQ(platform::writeFileAtomically(file, newContent), ENOSPC);
        EXPECT_TRUE(read(file) == oldContent);
        EXPECT_TRUE(read(other) == oldContent);
        // keptIn stays empty because no byte of the old file was changed: there is no damage and
        // so no content to keep.
        EXPECT_TRUE(platform::lastWriteFailure().keptIn.empty());
        EXPECT_NE(platform::describeWriteFailure(file, ENOSPC).find("no space left"), std::string::npos);
        for (const auto& e : fs::directory_iterator(disk.folder()))
            EXPECT_FALSE(e.path().string().ends_with(platform::kTempFileSuffix)) << e.path();
        EXPECT_TRUE(records().empty());
        disk.freeRoom();
        // The same save with the room given back. It shows that the refusal came from the lack of
        // space, and it sets up the longer content that the next part overwrites.
        ASSERT_EQ(platform::writeFileAtomically(file, newContent), 0);
        EXPECT_TRUE(read(other) == newContent);

        // Killed half way; both names go and a new file is made at the
        // path, which ext2 may give the same inode.
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
        ASSERT_TRUE(savedInAChild(file, oldContent, &killedHalfWay));
        // Looks in the small file system itself, as onlyTemp() searches dir_ only.
        const std::string temp = [&] {
            for (const auto& e : fs::directory_iterator(disk.folder()))
                if (e.path().string().ends_with(platform::kTempFileSuffix))
                    return e.path().string();
            return std::string();
        }();
        ASSERT_FALSE(temp.empty());
        fs::remove(file);
        fs::remove(other);
        std::ofstream(file, std::ios::binary) << "new file";
        struct stat made {};
        ASSERT_EQ(::stat(file.c_str(), &made), 0);
        // Printed for information and not checked: whether an inode is used again is up to the
        // file system. The expectations below hold in both cases.
        std::cout << "[   INFO   ] the new file " << (made.st_ino == before.st_ino ? "took" : "did not take")
                  << " the old file's inode\n";
        platform::removeInterruptedWrites();
        EXPECT_EQ(read(file), "new file");
        EXPECT_TRUE(read(temp) == oldContent);
        // One notice: the new file at the path is not the one the copy was cut in, so the old
        // content stays in its temporary file and the user is told.
        EXPECT_EQ(platform::takeSweepNotices().size(), 1u);
        EXPECT_TRUE(records().empty());
    }
}

// The one start of every road that writes: the records in the program's
// own folder, owner-only under any umask, and what an earlier run left
// swept.
TEST_F(AtomicFileTest, TheStartKeepsTheRecordsInTheProgramsFolderAndSweepsWhatAnEarlierRunLeft)
{
    char rootTempl[] = "/tmp/quorla-start-XXXXXX";
    ASSERT_NE(::mkdtemp(rootTempl), nullptr);
    const std::string root = rootTempl;
    // Redirects the program's folders to a place of the test's own, so that startWriteRecords does
    // not touch the real user's data.
    platform::setFolderRootForTesting(root);
    // With a umask of 0 nothing is masked away, so the 0700 checked below must come from the mode
    // the program itself sets. The local variable hides the function of that name, hence the :: in
    // the calls.
    const mode_t umask = ::umask(0);
    platform::startWriteRecords();
    ::umask(umask);
    const std::string folder = platform::programWriteRecordFolder();
    EXPECT_EQ(platform::writeRecordFolder(), folder);
    EXPECT_EQ(folder, platform::userDataFolder() + "/saves");
    EXPECT_EQ(seenFile(folder).mode, 0700u);
    const std::string file = dir_ + "/store.txt";
    ASSERT_TRUE(killedBeforeTheRename(file));
    EXPECT_EQ(tempFiles(), 1);
    // The second call in the same process plays the next run. It must find the record that the
    // killed child left in the program's folder, and clear both.
    platform::startWriteRecords();
    EXPECT_EQ(tempFiles(), 0);
    EXPECT_TRUE(fs::is_empty(folder));
    platform::setFolderRootForTesting("");
    fs::remove_all(root);
}

// Two programs save one file of two names at one instant, again and
// again: the file always ends as one whole version, made by a save that
// said it was done. The one copies its content in by one name; the other
// does the same by the other name, or starts from the file's content and
// adds to it.
TEST_F(AtomicFileTest, TwoProgramsSavingAFileOfSeveralNamesAtOnceLeaveOneWholeVersion)
{
    // The two processes use different names of one inode, so neither can rely on the name to
    // notice the other.
    const std::string names[] = {dir_ + "/meter.ldd", dir_ + "/other name.ldd"};
    const std::string old(1 << 20, 'o');
    // Longer than the old content, and of two lengths: the room one makes
    // must not pad the other's with zeros.
    const std::string ours(3 << 20, 'a');
    const std::string theirs(2 << 20, 'b');
    // An outcome is a content the file may end with and the index of the save that must have
    // returned zero for it. The other save may have succeeded or failed; only the winner's answer
    // is checked.
    struct Case {
        const char* name;
        bool adds;
        // What the file may end as, and which save must then have said done.
        std::vector<std::pair<std::string, int>> outcomes;
    };
    // In the second row the adding save can end in two ways: it read the old content, or it read
    // ours after the first save was through.
    const Case cases[] = {
        {"both write their own", false, {{ours, 0}, {theirs, 1}}},
        {"the other adds to what it reads", true, {{ours, 0}, {old + "+more", 1}, {ours + "+more", 1}}},
    };
    for (const Case& c : cases) {
        // Without the lock, about one run in three of each ends as no version.
        for (int run = 0; run < 20; ++run) {
            SCOPED_TRACE(std::string(c.name) + ", run " + std::to_string(run));
            twoNames(names[0], names[1], old);
            // Serves as a starting gate. Nothing is ever written to it; both children wait in read
            // until its last writing end is closed.
            int go[2];
            ASSERT_EQ(::pipe(go), 0);
            pid_t pids[2];
            for (int i = 0; i < 2; ++i) {
                pids[i] = ::fork();
                if (pids[i] != 0)
                    continue;
                ::close(go[1]);
                char ignored = 0;
                // Returns at end of file, which comes only when no process holds the writing end.
                // That is why the child closes its own copy before it gets here.
                [[maybe_unused]] const ssize_t n = ::read(go[0], &ignored, 1);
                if (i == 0 || !c.adds)
                    ::_exit(platform::writeFileAtomically(names[i], i == 0 ? ours : theirs));
                platform::AtomicFileWriter writer;
                // Opened only after the gate, as open already reads the content that "+more" is
                // added to.
                int rc = writer.open(names[i], 0600, true);
                if (rc == 0 && std::fputs("+more", writer.file()) >= 0)
                    rc = writer.commit();
                ::_exit(rc);
            }
            ::close(go[0]);
            // Both start as the pipe closes.
            ::close(go[1]);
            int rc[2] = {-1, -1};
            for (int i = 0; i < 2; ++i) {
                int status = 0;
                ASSERT_EQ(::waitpid(pids[i], &status, 0), pids[i]);
                ASSERT_TRUE(WIFEXITED(status));
                // The exit code carries the save's error number back to the parent, zero for done.
                rc[i] = WEXITSTATUS(status);
            }
            const std::string content = read(names[0]);
            const auto won = std::find_if(c.outcomes.begin(), c.outcomes.end(),
                                          [&](const auto& o) { return o.first == content; });
            // A mixture of both contents, or one padded with zeros, matches no outcome. The
            // message gives the size and not the bytes, which run to megabytes.
            ASSERT_NE(won, c.outcomes.end()) << content.size() << " bytes, no whole version; the saves returned "
                                             << rc[0] << " and " << rc[1];
            EXPECT_EQ(rc[won->second], 0);
            EXPECT_EQ(seenFile(names[1]).names, 2u);
            EXPECT_EQ(tempFiles(), 0);
            EXPECT_TRUE(records().empty());
        }
    }
}

// A save waits for another program's copy into the file it writes in
// place, or starts from, and goes on once that one is done; one still
// going after the wait is refused in words, the file as the other leaves
// it.
TEST_F(AtomicFileTest, ASaveWaitsForAnotherProgramsCopyIntoTheFileAndIsRefusedInWordsWhileItGoesOn)
{
    const std::string file = dir_ + "/meter.ldd";
    const std::string other = dir_ + "/other name.ldd";
    // The lock of the other program's copy: on a file of its own, as
    // another program's is.
    static int held;
    // Chosen per row before the save: whether the other program is done when the save first waits,
    // or still at it when the wait is given up.
    static bool ends;
    static int waits;
    // Called while the save waits. Closing held lets go of the lock and zero makes the save try
    // again; EWOULDBLOCK ends the wait as an error, so the test needs no real waiting time.
    platform::setAtomicWriteHookForTesting([](platform::AtomicWriteStage stage, const std::string&) {
        if (stage != platform::AtomicWriteStage::Waiting)
            return 0;
        ++waits;
        if (!ends)
            return EWOULDBLOCK;
        ::close(held);
        // Marks the descriptor as closed, so that the end of the row does not close its number a
        // second time.
        held = -1;
        return 0;
    });
    struct Case {
        const char* name;
        bool startsFromIt;
        bool ends;
        int error;
        const char* content;
    } cases[] = {
        {"a copy, the other's done meanwhile", false, true, 0, "new"},
        {"a copy, the other's going on", false, false, EWOULDBLOCK, "old"},
        {"a save from its content, the other's done meanwhile", true, true, 0, "old+new"},
        {"a save from its content, the other's going on", true, false, EWOULDBLOCK, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        twoNames(file, other, "old");
        // flock belongs to the open file, not to the process. This separate open therefore
        // conflicts with the writer's own one inside the same process, just as another program's
        // would.
        held = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
        ends = c.ends;
        waits = 0;
        const int rc = saveNew(other, c.startsFromIt);
        EXPECT_EQ(rc, c.error);
        // Shows that the save really came upon the lock. Without this, a row that ends in success
        // would also pass if the lock were not looked at.
        EXPECT_GT(waits, 0);
        EXPECT_EQ(read(file), c.content);
        if (c.error != 0) {
            const std::string words = platform::describeWriteFailure(platform::lastWriteFailure());
            EXPECT_EQ(words, other + " is being written by another program at this moment; this save was not made, "
                                     "and the file is left as that one leaves it.");
        }
        if (held >= 0)
            ::close(held);
        EXPECT_EQ(tempFiles(), 0);
        EXPECT_TRUE(records().empty());
    }
}

// On a thread that may not block (the window's), a save that finds another
// program's copy under way waits through the program's waiter, which is
// told what waits: stopped, it writes nothing and says so; once the other
// is done it writes.
TEST_F(AtomicFileTest, OnAThreadThatMayNotBlockASaveWaitsThroughTheProgramsWaiterAndAStopWritesNothing)
{
    const std::string file = dir_ + "/meter.ldd";
    const std::string other = dir_ + "/other name.ldd";
    // Stands in for the program's waiter. It holds the lock of the other program's copy, notes
    // what it is told, and either stops the wait or lets it end as stops says.
    ScriptedWaiter waiter;
    struct Case {
        const char* name;
        bool startsFromIt;
        bool stops;
        int error;
        const char* content;
    } cases[] = {
        {"a copy, stopped", false, true, platform::kWaitStopped, "old"},
        {"a copy, the other's done meanwhile", false, false, 0, "new"},
        {"a save from its content, stopped", true, true, platform::kWaitStopped, "old"},
        {"a save from its content, the other's done meanwhile", true, false, 0, "old+new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        twoNames(file, other, "old");
        ASSERT_TRUE(waiter.hold(file));
        waiter.stops = c.stops;
        waiter.told.clear();
        const int rc = saveNew(other, c.startsFromIt);
        EXPECT_EQ(rc, c.error);
        // Exactly one call per save, also for the save that starts from the content, which needs
        // the file both for reading and for the copy.
        ASSERT_EQ(waiter.told.size(), 1u);
        EXPECT_NE(waiter.told[0].find(other + " is being written by another program at this moment"), std::string::npos)
            << waiter.told[0];
        EXPECT_EQ(read(file), c.content);
        // kWaitStopped is an error of its own, so the words can tell a wait the user stopped from
        // one that ran out; both say that nothing was written.
        if (c.error != 0)
            EXPECT_EQ(platform::describeWriteFailure(platform::lastWriteFailure()),
                      "The wait for another program that writes " + other
                          + " was stopped: this save was not made, and the file is left as that one leaves it.");
        // Lets go of the lock if the row's wait was stopped and left it held; the next row takes
        // it anew on a new file.
        waiter.held.close();
        EXPECT_EQ(tempFiles(), 0);
        EXPECT_TRUE(records().empty());
    }
    // Free: no wait at all.
    waiter.told.clear();
    EXPECT_EQ(platform::writeFileAtomically(other, "later"), 0);
    EXPECT_TRUE(waiter.told.empty());
    EXPECT_EQ(read(file), "later");
}

// Every road out of a copy into a file of several names lets go of the
// file's lock, an exception's between taking and letting go of it too: a
// save's copy, the next save's end of one it cut, and the start's end of
// one a kill cut. Another program may then write the file.
TEST_F(AtomicFileTest, EveryRoadOutOfACopyLetsGoOfTheFilesLockAnExceptionsToo)
{
    const std::string file = dir_ + "/meter.ldd";
    const std::string other = dir_ + "/other name.ldd";
    const std::string newContent(3 << 20, 'n');
    // A type known only to this test, so EXPECT_THROW accepts nothing but the exception the hook
    // threw, unchanged on its way out.
    struct Between {};
    const platform::AtomicWriteHook throws = [](platform::AtomicWriteStage stage, const std::string&) -> int {
        if (stage == platform::AtomicWriteStage::PartlyCopied)
            throw Between{};
        return 0;
    };
    // Opens the file anew and tries the lock without waiting: a lock still held by a road left
    // half done makes flock fail at once. OwnedFd closes the probe on return, and with it goes the
    // lock just taken.
    auto lockIsFree = [&] {
        const platform::OwnedFd probe(::open(file.c_str(), O_WRONLY | O_CLOEXEC));
        return probe && ::flock(probe.get(), LOCK_EX | LOCK_NB) == 0;
    };
    // before prepares the file without the row's hook, road then runs under it. Splitting them
    // lets a row first produce a cut copy by other means.
    struct Case {
        const char* name;
        // Leaves the file as the road finds it; false when it could not.
        std::function<bool()> before;
        std::function<void()> road;
        platform::AtomicWriteHook hook;
    };
    const Case cases[] = {
        {"a save's copy, done", [&] { return twoNames(file, other, "old"), true; },
         [&] { EXPECT_EQ(platform::writeFileAtomically(other, newContent), 0); }, nullptr},
        {"a save's copy, cut twice by an error", [&] { return twoNames(file, other, "old"), true; },
         [&] { EXPECT_EQ(platform::writeFileAtomically(other, newContent), EIO); }, &cutCopies},
        {"a save's copy, an exception between", [&] { return twoNames(file, other, "old"), true; },
         [&] { EXPECT_THROW(platform::writeFileAtomically(other, newContent), Between); }, throws},
        {"the next save's end of the copy it cut, an exception between",
         [&] {
             // The cut is made in this process and not in a child, because the row is about a
             // writer that remembers its own cut copy and finishes it in its next save.
             twoNames(file, other, std::string(4 << 20, 'o'));
             platform::setAtomicWriteHookForTesting(&cutCopies);
             const int rc = platform::writeFileAtomically(other, newContent);
             platform::setAtomicWriteHookForTesting(nullptr);
             return rc == EIO;
         },
         [&] { EXPECT_THROW(platform::writeFileAtomically(other, "later"), Between); }, throws},
        {"the start's end of a copy a kill cut, an exception between",
         [&] { return !copyKilledHalfWay(file, other, newContent).empty(); },
         [&] { EXPECT_THROW(platform::removeInterruptedWrites(), Between); }, throws},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.before());
        platform::setAtomicWriteHookForTesting(c.hook);
        c.road();
        // Taken off before the lock is probed, since the save that follows must run undisturbed.
        platform::setAtomicWriteHookForTesting(nullptr);
        EXPECT_TRUE(lockIsFree());
        // What a road left cut is finished by the next save, which writes.
        EXPECT_EQ(platform::writeFileAtomically(other, "after"), 0);
        EXPECT_EQ(read(file), "after");
        // Clears what the road left, records first and then notices, so that the next row starts
        // with neither. Temporary files that the sweep leaves in place are removed by hand below.
        platform::removeInterruptedWrites();
        platform::takeSweepNotices();
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().string().ends_with(platform::kTempFileSuffix))
                fs::remove(e.path());
    }
}

// The sweep never finishes a cut copy while another save writes into its
// file: it says nothing and keeps the record, and a later sweep finishes it.
TEST_F(AtomicFileTest, ASweepLeavesACutCopyAloneWhileAnotherSaveWritesItsFile)
{
    const std::string file = dir_ + "/meter.ldd";
    const std::string other = dir_ + "/other name.ldd";
    const std::string newContent(3 << 20, 'n');
    const std::string temp = copyKilledHalfWay(file, other, newContent);
    ASSERT_FALSE(temp.empty());
    // The file as the kill left it, part new and part old. The sweep must leave exactly this while
    // the lock is held.
    const std::string cut = read(file);
    const int held = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // The sweep runs in this same thread while the lock is held, so it must pass the file by and
    // not wait for it; a wait here could not end.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    platform::removeInterruptedWrites();
    EXPECT_TRUE(platform::takeSweepNotices().empty());
    EXPECT_TRUE(read(file) == cut);
    EXPECT_EQ(records().size(), 1u);
    EXPECT_TRUE(read(temp) == newContent);
    ::close(held);
    // Once the lock is gone, the same call completes the copy: keeping the record was what made
    // this possible.
    platform::removeInterruptedWrites();
    EXPECT_TRUE(platform::takeSweepNotices().empty());
    EXPECT_TRUE(read(other) == newContent);
    EXPECT_EQ(tempFiles(), 0);
    EXPECT_TRUE(records().empty());
}

// A copy into a file of several names is begun only with a record that
// lets the next start finish it should a kill cut it; where the records'
// folder cannot take one, the file is left untouched and the words say
// what is wrong with that folder. A file of one name is saved all the same.
TEST_F(AtomicFileTest, ACopyIntoAFileOfSeveralNamesIsNotBegunWhereItsRecordCannotBeKept)
{
    const std::string file = dir_ + "/meter.ldd";
    const std::string other = dir_ + "/other name.ldd";
    const std::string single = dir_ + "/single.ldd";
    // Owns the full disk of the last row. It lives outside the table because the row makes it and
    // the loop has to take it down after the checks.
    std::unique_ptr<SmallFileSystem> disk;
    // The shell command that takes back what a row's folder function marked; empty when there is
    // nothing to take back.
    std::string undo;
    struct Case {
        const char* name;
        // The records' folder; empty with skip set where it cannot be made.
        std::function<std::string(std::string& skip)> folder;
        const char* words;
    };
    const Case cases[] = {
        {"none kept", [](std::string&) { return std::string(); }, "this run of the program keeps no records"},
        {"no folder there", [&](std::string&) { return dir_ + "/missing"; }, "cannot take one: it does not exist"},
        {"a file in the folder's place",
         [&](std::string&) {
             std::ofstream(records_ + "/file") << "user's";
             return records_ + "/file";
         },
         "cannot take one: it is no folder"},
        {"a folder that cannot be written",
         [&](std::string& skip) {
             // The mode 0500 does not hold root back, so for root the row could not show the
             // refusal and is skipped.
             if (::geteuid() == 0)
                 skip = "root writes any folder";
             fs::create_directory(records_ + "/closed");
             ::chmod((records_ + "/closed").c_str(), 0500);
             return records_ + "/closed";
         },
         "cannot take one: it cannot be written"},
        {"an immutable folder",
         [&](std::string& skip) {
             const std::string folder = records_ + "/fixed";
             fs::create_directory(folder);
             // The mark is tried only as root. If chattr fails, undo stays empty, as there is no
             // mark to take off.
             if (::geteuid() != 0 || std::system(("chattr +i '" + folder + "' 2>/dev/null").c_str()) != 0)
                 skip = "needs root and a file system that keeps the immutable mark";
             else
                 undo = "chattr -i '" + folder + "'";
             return folder;
         },
         "cannot take one: it is marked immutable"},
        {"a folder on a full disk",
         [&](std::string& skip) {
             disk = std::make_unique<SmallFileSystem>(SmallFileSystem::Kind::Tmpfs, 64);
             skip = disk->skipped();
             disk->leave(0);
             return disk->folder();
         },
         "cannot take one: there is no space left on its disk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string skip;
        const std::string folder = c.folder(skip);
        if (!skip.empty()) {
            std::cout << "[ SKIPPED  ] " << c.name << ": " << skip << "\n";
            continue;
        }
        platform::setWriteRecordFolder(folder);
        twoNames(file, other, "old");
        // ECANCELED is the answer for "not begun". It comes before the first byte goes into the
        // file, so the old content and both names are as they were.
        EXPECT_EQ(platform::writeFileAtomically(other, "new"), ECANCELED);
        EXPECT_EQ(read(file), "old");
        EXPECT_EQ(seenFile(other).names, 2u);
        EXPECT_EQ(tempFiles(), 0);
        const std::string words = platform::describeWriteFailure(platform::lastWriteFailure());
        for (const std::string& part : {"The file " + other + " has several names, so a save writes into it in place",
                                        std::string(c.words), other + " is left as it is."})
            EXPECT_NE(words.find(part), std::string::npos) << part << " in: " << words;
        // With no record folder set there is none to name, so this part of the words is expected
        // only in the other rows.
        if (!folder.empty())
            EXPECT_NE(words.find("the folder of the records, " + folder + ","), std::string::npos) << words;
        // A kill leaves at worst a temporary file beside the old one.
        EXPECT_EQ(platform::writeFileAtomically(single, c.name), 0);
        EXPECT_EQ(read(single), c.name);
        // An immutable folder could not be removed by TearDown, so the mark goes at the end of its
        // row.
        if (!undo.empty())
            std::system(undo.c_str());
        undo.clear();
        disk.reset();
        platform::setWriteRecordFolder(records_);
    }
    // Written by the row that put a file in the folder's place. The attempts to make a record
    // there must not have harmed it.
    EXPECT_EQ(read(records_ + "/file"), "user's");
}

// What describeWriteFailure says for each kind of path a user may name:
// what is really wrong with it, and nothing is left behind.
TEST_F(AtomicFileTest, ASaveOntoWhatIsNoFileOfTheUsersSaysWhatItIs)
{
    const std::string link = dir_ + "/link";
    // setUp returns the path to save to, and words builds the full expected sentence from that
    // path, since some paths exist only once setUp has run.
    struct Case {
        const char* name;
        std::function<std::optional<std::string>()> setUp; // the path to save; none: not on this machine
        int error;
        std::function<std::string(const std::string& path)> words;
    };
    // bind makes the socket's name in the folder, and the name stays after the descriptor is
    // closed. snprintf keeps the path within sun_path and ends it with a zero.
    auto socketAt = [](const std::string& path) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
        EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
        ::close(fd);
        return path;
    };
    const Case cases[] = {
        {"a file of the kernel's", [] { return std::string("/proc/self/comm"); }, EINVAL,
         [](const std::string& p) { return p + " belongs to the system kernel's own file system (proc), where no file can be saved."; }},
        {"a new file in a folder of the kernel's", [] { return std::string("/proc/self/saved.txt"); }, EINVAL,
         [](const std::string& p) { return p + " belongs to the system kernel's own file system (proc), where no file can be saved."; }},
        {"a link to a file of the kernel's",
         [&] {
             fs::create_symlink("/proc/self/comm", link);
             return link;
         },
         EINVAL,
         [](const std::string& p) {
             return "/proc/self/comm belongs to the system kernel's own file system (proc), where no file can be saved. ("
                 + p + " is a link to /proc/self/comm.)";
         }},
        {"a file of the kernel's devices and drivers",
         []() -> std::optional<std::string> {
             // Not every machine has this file. With nullopt the row is reported as skipped and
             // not as failed.
             if (fs::exists("/sys/kernel/uevent_seqnum"))
                 return "/sys/kernel/uevent_seqnum";
             return std::nullopt;
         },
         EINVAL,
         [](const std::string& p) { return p + " belongs to the system kernel's own file system (sysfs), where no file can be saved."; }},
        {"a device", [] { return std::string("/dev/null"); }, EINVAL,
         [](const std::string& p) { return p + " is a device, not a file, and it is not replaced."; }},
        {"a link to a device",
         [&] {
             fs::create_symlink("/dev/null", link);
             return link;
         },
         EINVAL,
         [](const std::string& p) { return "/dev/null is a device, not a file, and it is not replaced. (" + p + " is a link to /dev/null.)"; }},
        {"a pipe",
         [&] {
             ::mkfifo((dir_ + "/pipe").c_str(), 0644);
             return dir_ + "/pipe";
         },
         EINVAL, [](const std::string& p) { return p + " is a named pipe, not a file, and it is not replaced."; }},
        {"a socket", [&] { return socketAt(dir_ + "/socket"); }, EINVAL,
         [](const std::string& p) { return p + " is a socket, not a file, and it is not replaced."; }},
        {"a folder",
         [&] {
             fs::create_directory(dir_ + "/folder");
             return dir_ + "/folder";
         },
         EISDIR, [](const std::string& p) { return p + " is a folder."; }},
        {"a link that points nowhere",
         [&] {
             fs::create_symlink("gone.txt", link);
             return link;
         },
         ENOENT, [](const std::string& p) { return "The link " + p + " points to gone.txt, which does not exist."; }},
        {"links in a loop",
         [&] {
             // Two links that lead to each other: link to round and round to link. Following them
             // comes to no end, which the system reports as ELOOP.
             fs::create_symlink("round", link);
             fs::create_symlink("link", dir_ + "/round");
             return link;
         },
         ELOOP, [](const std::string& p) { return "The links from " + p + " go round in a loop, or there are too many of them."; }},
        {"a read-only file",
         [&] {
             std::ofstream(dir_ + "/read-only") << "old";
             ::chmod((dir_ + "/read-only").c_str(), 0444);
             return dir_ + "/read-only";
         },
         EACCES, [](const std::string& p) { return "The file " + p + " is read-only."; }},
        {"a file in a folder that does not exist", [&] { return dir_ + "/missing/file"; }, ENOENT,
         [&](const std::string&) { return "The folder " + dir_ + "/missing does not exist."; }},
        {"a path through a file",
         [&] {
             std::ofstream(dir_ + "/plain") << "old";
             return dir_ + "/plain/file";
         },
         ENOTDIR, [](const std::string& p) { return "A part of the path " + p + " is no folder."; }},
        {"no name at all", [] { return std::string(); }, EINVAL, [](const std::string&) { return std::string("No file was named to save to."); }},
        {"a name too long", [&] { return dir_ + "/" + std::string(300, 'x'); }, ENAMETOOLONG,
         [](const std::string& p) { return "The name " + p + " is too long."; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(link);
        const std::optional<std::string> given = c.setUp();
        if (!given) {
            std::cout << "[ SKIPPED  ] " << c.name << ": none on this machine\n";
            continue;
        }
        const std::string& path = *given;
        std::string before;
        // Remembers whether the path could be read before the save. Only then can the content be
        // compared afterwards; a folder or a missing file is checked by its error and words alone.
        const bool readable = platform::readWholeFile(path, before, 1 << 16) == 0;
        PipeGuard guard(path);
        EXPECT_EQ(platform::writeFileAtomically(path, "new"), c.error);
        EXPECT_FALSE(guard.stop()) << "the save waited for the other end of a pipe";
        // The failure is taken from lastWriteFailure and not built from path and error, so this
        // also checks that a refusal is noted for each kind of path.
        EXPECT_EQ(platform::describeWriteFailure(platform::lastWriteFailure()), c.words(path));
        std::string after;
        if (readable) {
            EXPECT_EQ(platform::readWholeFile(path, after, 1 << 16), 0);
            EXPECT_EQ(after, before);
        }
        EXPECT_EQ(tempFiles(), 0);
        EXPECT_TRUE(records().empty());
    }

    // A folder that cannot be written, as a user who is not root finds it.
    const std::string closed = dir_ + "/closed";
    fs::create_directory(closed);
    std::ofstream(closed + "/file") << "old";
    const std::string expected = "The folder " + closed + " cannot be written.";
    // Mode bits do not stop root, so the save is made in a child that can give up root's rights
    // for good without affecting the other tests.
    const pid_t pid = ::fork();
    if (pid == 0) {
        const uid_t nobody = 65534;
        // As root the child first gives the folders and the file to the new user, who could not
        // enter them otherwise. The groups go before setuid, because afterwards the process no
        // longer has the right to change them. Exit code 3 means that this switch failed. For an
        // ordinary user the whole condition is false and nothing is switched.
        if (::geteuid() == 0
            && (::chown(dir_.c_str(), nobody, nobody) != 0 || ::chown(closed.c_str(), nobody, nobody) != 0
                || ::chown((closed + "/file").c_str(), nobody, nobody) != 0 || ::setgroups(0, nullptr) != 0
                || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(3);
        ::chmod(closed.c_str(), 0500);
        const int rc = platform::writeFileAtomically(closed + "/file", "new");
        const std::string words = platform::describeWriteFailure(platform::lastWriteFailure());
        // Results reach the parent only through the exit code, so the details go to standard error
        // here.
        if (rc != EACCES || words != expected)
            std::cerr << "returned " << rc << ": " << words << "\n";
        std::string content;
        platform::readWholeFile(closed + "/file", content, 16);
        ::_exit(rc == EACCES && words == expected && content == "old" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a save in a folder that cannot be written, as another user (3: no such user here)";
    ::chmod(closed.c_str(), 0700);
    // The folder was set back to 0700 just above, without which an ordinary user's TearDown could
    // not delete the file inside it.
    EXPECT_EQ(tempFiles(), 0);
}

// A file of the longest name the system takes is saved too: its temporary
// file's name is cut short to fit, before a character, and a copy into it
// that a kill cut is finished by the next start all the same.
TEST_F(AtomicFileTest, AFileOfTheLongestNameIsSavedAndACopyIntoItAKillCutIsFinished)
{
    // 255 bytes, of characters of two bytes towards its end.
    std::string name(200, 'm');
    // From 200 bytes, 27 characters of two bytes each bring the name to 254, and the x makes 255.
    // The two-byte characters stand where the name has to be cut to make room for the temporary
    // file's ending.
    while (name.size() < 254)
        name += "\xc3\xa9";
    name += "x";
    const std::string file = dir_ + "/" + name;
    ASSERT_EQ(platform::writeFileAtomically(file, "one name"), 0);
    EXPECT_EQ(read(file), "one name");
    const std::string newContent(3 << 20, 'n');
    const std::string temp = copyKilledHalfWay(file, dir_ + "/other name", newContent);
    ASSERT_FALSE(temp.empty());
    const std::string leaf = fs::path(temp).filename().string();
    EXPECT_LE(leaf.size(), 255u);
    // Each of these characters is the byte C3 followed by A9. Equal counts mean that none was cut
    // between its two bytes, which would leave a name that is not valid UTF-8.
    EXPECT_EQ(std::count(leaf.begin(), leaf.end(), '\xc3'), std::count(leaf.begin(), leaf.end(), '\xa9')) << leaf;
    // The record must lead from the shortened temporary name to the full name of the file, as the
    // one can no longer be derived from the other.
    platform::removeInterruptedWrites();
    EXPECT_TRUE(platform::takeSweepNotices().empty());
    EXPECT_TRUE(read(file) == newContent);
    EXPECT_EQ(tempFiles(), 0);
    EXPECT_TRUE(records().empty());
}

// The machine as the writer takes it where neither file of its id is
// there (a new minimal system, many containers): the writer's tests run
// once more, in a mount namespace of their own in which both are hidden.
TEST(AtomicFileMachineTest, TheWritersTestsPassWhereTheMachineHasNoIdFile)
{
    char emptyName[] = "/tmp/quorla-no-id-XXXXXX";
    // An empty file to mount over the id files. A reader then finds the path but no id in it.
    const int empty = ::mkstemp(emptyName);
    ASSERT_GE(empty, 0);
    ::close(empty);
    int why[2];
    // O_CLOEXEC closes the writing end when execve succeeds. The parent then reads end of file
    // with no reason; text arrives only if a step before the new program failed.
    ASSERT_EQ(::pipe2(why, O_CLOEXEC), 0);
    constexpr int kCannot = 77;
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Sends the failed step with its errno text to the parent and ends the child with kCannot.
        // The parent turns that into a skip, as the machine's limits say nothing about the writer.
        auto cannot = [&](const std::string& what) {
            const std::string text = what + ": " + std::strerror(errno);
            [[maybe_unused]] const ssize_t n = ::write(why[1], text.data(), text.size());
            ::_exit(kCannot);
        };
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        // A mount namespace of its own keeps the mounts below from being seen by the rest of the
        // system, and they vanish with its last process.
        if (::unshare(CLONE_NEWNS) != 0) {
            // Not root: as root of a user namespace of its own.
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                cannot("no mount namespace of its own");
            auto put = [&](const char* file, const std::string& text) {
                std::ofstream(file) << text;
            };
            // An unprivileged process may write its gid_map only after setgroups is denied, so
            // this line has to come first.
            put("/proc/self/setgroups", "deny");
            // Maps one id onto itself, for user 1000 "1000 1000 1", so files keep their owner as
            // seen from inside.
            put("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1\n");
            put("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1\n");
        }
        // A new namespace may still share mount events with the one it came from. Making all
        // mounts private, recursively, keeps the ones made next from spreading back.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            cannot("its mounts cannot be made its own");
        for (const char* id : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
            // A missing file needs no hiding, and a mount on it would fail for want of a target,
            // so its existence is asked first.
            if (::access(id, F_OK) == 0 && ::mount(emptyName, id, nullptr, MS_BIND, nullptr) != 0)
                cannot(std::string("cannot hide ") + id);
            std::string text;
            // Checks the hiding itself: any content still readable would make the run meaningless.
            // Exit code 2 is reported as a failure, apart from the skip.
            if (platform::readWholeFile(id, text, 256) == 0 && !text.empty())
                ::_exit(2);
        }
        // The writer's tests whole, in one process, writing no report.
        std::vector<std::string> env;
        // Drops variables beginning with GTEST_, as a report file or a filter set for the outer
        // run would otherwise apply to the inner one too. The pointers in envp refer to the
        // strings in env, which is therefore filled completely before they are taken.
        for (char** e = environ; *e != nullptr; ++e)
            if (std::string_view(*e).substr(0, 6) != "GTEST_")
                env.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        char self[] = "/proc/self/exe";
        char filter[] = "--gtest_filter=AtomicFileTest.*";
        char* argv[] = {self, filter, nullptr};
        ::execve(self, argv, envp.data());
        // Reached only when execve failed, since on success it does not return.
        cannot("the test program cannot be run again");
    }
    ::close(why[1]);
    std::string reason;
    char buf[256];
    // Reads until every writing end is closed: the parent's own was closed just above, the child's
    // closes by execve or by its end. Draining the pipe before waitpid means that the child cannot
    // hang on a full one.
    for (ssize_t n; (n = ::read(why[0], buf, sizeof buf)) > 0;)
        reason.append(buf, static_cast<size_t>(n));
    ::close(why[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::unlink(emptyName);
    ASSERT_TRUE(WIFEXITED(status));
    // Both are required. An exit code of 77 without a reason would come from the test program
    // itself, after execve had closed the pipe, and must count as a failure.
    if (WEXITSTATUS(status) == kCannot && !reason.empty())
        GTEST_SKIP() << "the machine's id files cannot be hidden here: " << reason;
    EXPECT_NE(WEXITSTATUS(status), 2) << "a machine id file is still read where it is hidden";
    // Zero is the test program's answer when all tests it ran passed or were skipped.
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the writer's tests failed where the machine has no id file";
}

} // namespace
