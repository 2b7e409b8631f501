// File → Save As and File → Save onto the files the user set up: a link is
// written through and stays, a file of two names keeps both, a read-only
// file is left as it is, a save that cannot be done says why in words that
// name the file, and a file someone else changed since it was read is
// replaced only when the user says so.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "app/start/tests/ProgramTestSupport.h"
#include "platform/AtomicFile.h"
#include "platform/tests/SeenFile.h"

namespace devicedocsTest {
namespace {

namespace fs = std::filesystem;

enum : int { kSave = 57603, kSaveAs = 57604 };

constexpr const char* kSaveFailed = "An Error occured during saving the data to file.";

void write(const std::string& path, const std::string& text, unsigned mode)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    ::chmod(path.c_str(), mode);
}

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

} // namespace
} // namespace devicedocsTest
