// File → Save As and File → Save onto the files the user set up: a link is
// written through and stays, a file of two names keeps both, a read-only
// file is left as it is, a save that cannot be done says why in words that
// name the file, and a file someone else changed since it was read is
// replaced only when the user says so. A save that meets another program's
// lock on the file waits with the window live, and says so.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "app/start/tests/ProgramTestSupport.h"
#include "platform/AtomicFile.h"
#include "platform/tests/SeenFile.h"
#include "ui/GuiThread.h"
#include "views/dialogs/OtherProgramWaitBox.h"

namespace devicedocsTest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSaveFailed = "An Error occured during saving the data to file.";

void write(const std::string& path, const std::string& text, unsigned mode)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    ::chmod(path.c_str(), mode);
}

// Another program that holds the lock of a file, as a save of its own holds
// it while it writes into it: a process of its own, told through a pipe
// when to write its content and when to let go (by ending).
class OtherProgramHolding {
public:
    OtherProgramHolding(const std::string& path, const std::string& content)
    {
        int orders[2], replies[2];
        if (::pipe2(orders, O_CLOEXEC) != 0 || ::pipe2(replies, O_CLOEXEC) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            // Only calls a forked child of a threaded process may make. The
            // ends of the parent's go, so that its close ends the read.
            ::close(orders[1]);
            ::close(replies[0]);
            const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
                ::_exit(1);
            char c = 'h';
            if (::write(replies[1], &c, 1) != 1)
                ::_exit(1);
            while (::read(orders[0], &c, 1) == 1 && c == 'w') {
                if (::ftruncate(fd, 0) != 0
                    || ::pwrite(fd, content.data(), content.size(), 0) != static_cast<ssize_t>(content.size())
                    || ::fsync(fd) != 0 || ::write(replies[1], &c, 1) != 1)
                    ::_exit(1);
            }
            ::_exit(0);
        }
        ::close(orders[0]);
        ::close(replies[1]);
        m_orders = orders[1];
        m_replies = replies[0];
        char c = 0;
        m_holds = m_pid > 0 && ::read(m_replies, &c, 1) == 1 && c == 'h';
    }
    ~OtherProgramHolding() { letGo(); }
    OtherProgramHolding(const OtherProgramHolding&) = delete;
    OtherProgramHolding& operator=(const OtherProgramHolding&) = delete;

    bool holds() const { return m_holds; }
    bool write()
    {
        char c = 'w';
        return ::write(m_orders, &c, 1) == 1 && ::read(m_replies, &c, 1) == 1 && c == 'w';
    }
    // Ends, and with it the lock; true when it ended well.
    bool letGo()
    {
        if (m_pid <= 0)
            return false;
        ::close(m_orders);
        ::close(m_replies);
        int status = 0;
        const bool ended = ::waitpid(m_pid, &status, 0) == m_pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        m_pid = -1;
        return ended;
    }

private:
    pid_t m_pid = -1;
    int m_orders = -1;
    int m_replies = -1;
    bool m_holds = false;
};

class SaveTargetsTest : public RunningProgramTest {
protected:
    void SetUp() override
    {
        RunningProgramTest::SetUp();
        writeFactoryDocument();
        start();
        elsewhere = work + "dotfiles/";
        fs::create_directories(elsewhere);
    }
    void TearDown() override
    {
        aid.reset();
        full.reset();
        RunningProgramTest::TearDown();
    }
    // No temporary file of a save is left, here or where a link pointed.
    void expectNoTemporaryFiles()
    {
        for (const std::string& folder : {work, elsewhere})
            for (const auto& e : fs::directory_iterator(folder))
                EXPECT_FALSE(e.path().string().ends_with(platform::kTempFileSuffix)) << e.path();
    }
    void pick(int command)
    {
        boxes.clear();
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), command));
        ui::test::pump();
    }

    std::string elsewhere;
    std::unique_ptr<platform::UnwritableFolderForTesting> aid;
    std::unique_ptr<platform::FullDiskForTesting> full;
};

TEST_F(SaveTargetsTest, SaveAsOntoEachKindOfFileKeepsWhatTheUserSetUpAndSaysWhyItCannot)
{
    ASSERT_NO_FATAL_FAILURE(openDocument(work + "Factory.ldd"));
    const std::string old = "the user's own\r\n";
    // Each case saves under a name of its own: the names before are the
    // document's, and no business of the next case.
    struct Case {
        const char* name;
        std::function<void(const std::string& chosen, const std::string& there)> setUp;
        std::function<void()> during; // a test aid that lives while it saves
        bool heldThere;               // the file that holds what was saved is "there"
        const char* reason;           // the words of the box; null: saved, no box
        unsigned mode;                // of the holder afterwards; 0: none
    };
    const Case cases[] = {
        {"a new file", [](const std::string&, const std::string&) {}, nullptr, false, nullptr, 0600},
        {"a link", [&](const std::string& chosen, const std::string& there) {
             write(there, old, 0644);
             fs::create_symlink(fs::path(there).lexically_relative(work), chosen);
         },
         nullptr, true, nullptr, 0600},
        {"a link that points nowhere",
         [](const std::string& chosen, const std::string&) { fs::create_symlink("dotfiles/gone.ldd", chosen); },
         nullptr, false, "points to dotfiles/gone.ldd, which does not exist", 0},
        // As root every folder can be written: the system's refusal is played.
        {"a link into a folder that cannot be written",
         [&](const std::string& chosen, const std::string& there) {
             write(there, old, 0644);
             fs::create_symlink(there, chosen);
         },
         [&] { aid = std::make_unique<platform::UnwritableFolderForTesting>(EACCES); }, true,
         "dotfiles cannot be written", 0644},
        {"a file of two names", [&](const std::string& chosen, const std::string& there) {
             write(there, old, 0644);
             fs::create_hard_link(there, chosen);
         },
         nullptr, true, nullptr, 0600},
        {"a read-only file", [&](const std::string& chosen, const std::string&) { write(chosen, old, 0444); },
         nullptr, false, "is read-only", 0444},
        {"a full disk", [&](const std::string& chosen, const std::string&) { write(chosen, old, 0644); },
         [&] { full = std::make_unique<platform::FullDiskForTesting>(); }, false, "There is no space left on the disk of",
         0644},
        {"a read-only file system", [&](const std::string& chosen, const std::string&) { write(chosen, old, 0644); },
         [&] { aid = std::make_unique<platform::UnwritableFolderForTesting>(EROFS); }, false,
         "is read-only", 0644},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "case" + std::to_string(++number);
        const std::string chosen = work + name + ".ldd";
        const std::string there = elsewhere + name + ".ldd";
        c.setUp(chosen, there);
        const SeenFile before = seenFile(chosen);
        const fs::path pointsTo = before.link ? fs::read_symlink(chosen) : fs::path();
        if (c.during)
            c.during();
        answers.push_back(chosen);
        ASSERT_NO_FATAL_FAILURE(pick(kSaveAs)); // a failure's Retry is not taken
        aid.reset();
        full.reset();
        const std::string holderPath = c.heldThere ? there : chosen;
        const SeenFile holder = seenFile(holderPath);
        if (c.reason == nullptr) {
            EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
            EXPECT_NE(holder.bytes.find("DeviceDescName \"" + name + "\""), std::string::npos)
                << holder.bytes.substr(0, 300);
        } else {
            ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
            EXPECT_EQ(boxes[0].rfind(kSaveFailed, 0), 0u) << boxes[0];
            EXPECT_NE(boxes[0].find(c.reason), std::string::npos) << boxes[0];
            EXPECT_NE(boxes[0].find(name + ".ldd"), std::string::npos) << boxes[0];
            EXPECT_EQ(holder.bytes, c.mode != 0 ? old : std::string());
        }
        EXPECT_EQ(holder.mode, c.mode);
        EXPECT_EQ(seenFile(chosen).link, before.link);
        if (before.link)
            EXPECT_EQ(fs::read_symlink(chosen), pointsTo);
        if (before.names != 0)
            EXPECT_EQ(seenFile(chosen).names, before.names);
        EXPECT_EQ(seenFile(chosen).bytes, holder.bytes);
        expectNoTemporaryFiles();
    }
}

TEST_F(SaveTargetsTest, SaveWritesThroughTheLinkItOpenedAndAsksBeforeReplacingAFileChangedOnDisk)
{
    const std::string link = work + "linked.ldd";
    const std::string target = elsewhere + "Factory.ldd";
    fs::rename(work + "Factory.ldd", target);
    fs::create_symlink(target, link);
    ASSERT_NO_FATAL_FAILURE(openDocument(link));
    const std::string read = seenFile(target).bytes;

    ASSERT_NO_FATAL_FAILURE(pick(kSave));
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    EXPECT_TRUE(seenFile(link).link);
    const std::string saved = seenFile(target).bytes;
    EXPECT_NE(saved, read);
    EXPECT_NE(saved.find("DeviceDescName"), std::string::npos);
    // Its own save is no change by someone else.
    ASSERT_NO_FATAL_FAILURE(pick(kSave));
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);

    // A colleague saves the same file: No keeps theirs.
    ASSERT_EQ(platform::writeFileAtomically(target, "the colleague's\r\n", 0644), 0);
    buttons = {ui::IDNO};
    ASSERT_NO_FATAL_FAILURE(pick(kSave));
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_NE(boxes[0].find("The file " + link + " was changed on disk"), std::string::npos) << boxes[0];
    EXPECT_EQ(seenFile(target).bytes, "the colleague's\r\n");
    // Asked again, Yes replaces it; Save As onto it asks the same.
    buttons = {ui::IDYES};
    ASSERT_NO_FATAL_FAILURE(pick(kSave));
    EXPECT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(seenFile(target).bytes, saved);
    write(target, "the colleague's again\r\n", 0644);
    answers.push_back(link);
    buttons = {ui::IDNO};
    ASSERT_NO_FATAL_FAILURE(pick(kSaveAs));
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_NE(boxes[0].find("was changed on disk"), std::string::npos) << boxes[0];
    EXPECT_EQ(seenFile(target).bytes, "the colleague's again\r\n");
    buttons = {ui::IDYES};
    ASSERT_NO_FATAL_FAILURE(pick(kSave));
    EXPECT_EQ(seenFile(target).bytes, saved);

    // Made read-only by the user: left as it is, and the box says so.
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    ASSERT_NO_FATAL_FAILURE(pick(kSave));
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_NE(boxes[0].find("The file " + target + " is read-only."), std::string::npos) << boxes[0];
    EXPECT_EQ(seenFile(target).mode, 0444u);
    EXPECT_EQ(seenFile(target).bytes, saved);
    EXPECT_TRUE(seenFile(link).link);
    expectNoTemporaryFiles();
}

// File → Save of a document of two names while another program writes it:
// the save waits in a box, up in the wait's first second, that names the
// file and counts the seconds, while the window's thread goes on serving
// the window; Stop Waiting
// writes nothing and says so, the file as the other program wrote it; a
// save that waits until the other is done writes, and so does the next
// save once the lock is free, without a wait.
TEST_F(SaveTargetsTest, ASaveThatMeetsAnotherProgramsLockWaitsWithTheWindowLiveAndItsStopWritesNothing)
{
    const std::string file = work + "Factory.ldd";
    const std::string other = elsewhere + "Factory.ldd";
    ASSERT_NO_FATAL_FAILURE(openDocument(file));
    fs::create_hard_link(file, other);
    const std::string theirs = "the other program's\r\n";

    // Whether the window's thread serves a repaint asked for from elsewhere
    // while the box is up.
    auto servesTheWindow = [this] {
        auto served = std::make_shared<std::atomic<bool>>(false);
        std::thread([this, served] {
            ui::GuiThread::post([this, served] {
                frame().invalidate();
                frame().updateNow();
                served->store(true);
            });
        }).join();
        return ui::test::waitUntil([served] { return served->load(); }, 2000);
    };
    for (const bool stops : {true, false}) {
        SCOPED_TRACE(stops ? "Stop Waiting" : "the other program is done meanwhile");
        OtherProgramHolding holder(file, theirs);
        ASSERT_TRUE(holder.holds());
        std::string what;
        ui::test::ModalScript user([&](ui::Dialog& box) {
            ASSERT_EQ(box.getTemplateId(), OtherProgramWaitBox::kTemplateId);
            what = box.getItemText(OtherProgramWaitBox::kWhatId);
            EXPECT_EQ(ui::currentCursor(), ui::Cursor::Arrow);
            EXPECT_TRUE(servesTheWindow());
            const std::string waited = box.getItemText(OtherProgramWaitBox::kWaitedId);
            EXPECT_EQ(waited.rfind("Waited 0 s so far.", 0), 0u) << waited;
            EXPECT_TRUE(ui::test::waitUntil([&] { return box.getItemText(OtherProgramWaitBox::kWaitedId) != waited; },
                                            3000));
            if (stops) {
                ASSERT_TRUE(holder.write());
                ui::Window* stop = box.getItem(ui::IDCANCEL);
                ASSERT_NE(stop, nullptr);
                EXPECT_EQ(ui::test::shownText(*stop), "&Stop Waiting");
                ui::test::click(*stop);
            } else {
                ASSERT_TRUE(holder.letGo());
                EXPECT_TRUE(ui::test::waitUntil([&] { return !box.isVisible(); }, 2000));
            }
        });
        ASSERT_NO_FATAL_FAILURE(pick(kSave));
        ASSERT_EQ(user.runs(), 1);
        EXPECT_NE(what.find(file + " is being written by another program at this moment"), std::string::npos) << what;
        EXPECT_TRUE(frame().isEnabled());
        if (stops) {
            ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
            EXPECT_NE(boxes[0].find("The wait for another program that writes " + file + " was stopped: this save was "
                                    "not made, and the file is left as that one leaves it."),
                      std::string::npos)
                << boxes[0];
            EXPECT_TRUE(holder.letGo());
            EXPECT_EQ(seenFile(file).bytes, theirs);
        } else {
            EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
            EXPECT_NE(seenFile(file).bytes.find("DeviceDescName"), std::string::npos);
        }
        EXPECT_EQ(seenFile(other).names, 2u);
        EXPECT_EQ(seenFile(other).bytes, seenFile(file).bytes);
        expectNoTemporaryFiles();
        // The lock free, the next save writes without a wait (asked first
        // whether to replace what the other program wrote).
        buttons = {ui::IDYES};
        ASSERT_NO_FATAL_FAILURE(pick(kSave));
        EXPECT_EQ(boxes.size(), stops ? 1u : 0u) << ::testing::PrintToString(boxes);
        EXPECT_NE(seenFile(other).bytes.find("DeviceDescName"), std::string::npos);
        buttons.clear();
    }
}

} // namespace
} // namespace devicedocsTest
