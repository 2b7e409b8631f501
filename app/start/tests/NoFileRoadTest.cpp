// What the user opens may be no file at all: a named pipe, a socket, a
// device or a folder where a document or a values file was expected. Each
// road to a file refuses it at once, and the window says what stands
// there; nothing waits for the other end of a pipe. A file whose name is
// no plain ASCII is a file all the same.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/start/tests/ProgramTestSupport.h"
#include "platform/TextFile.h"
#include "platform/tests/NoFile.h"
#include "platform/tests/PipeGuard.h"

namespace devicedocsTest {
namespace {

namespace fs = std::filesystem;

enum : int { kFirstRecentFile = 57616 };

// What may stand at a path, and what the window says of it.
using Kind = NoFileKind;
const auto& kKinds = kNoFileKinds;

class NoFileRoadTest : public RunningProgramTest {
protected:
    void SetUp() override
    {
        RunningProgramTest::SetUp();
        writeFactoryDocument();
    }
    void TearDown() override
    {
        for (int fd : m_sockets)
            ::close(fd);
        RunningProgramTest::TearDown();
    }
    // The one box the road showed, once it is done: the reader's words of
    // what stands at path.
    void expectRefused(const Kind& kind, const std::string& path, PipeGuard& guard)
    {
        ui::test::pump();
        EXPECT_FALSE(guard.stop()) << "the program waited for the other end of the pipe";
        ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
        EXPECT_EQ(boxes[0], "Can't open file for read\n" + path + kind.words);
        boxes.clear();
    }
    size_t documentCount() { return m_app->getDocTemplate()->getDocuments().size(); }

    std::vector<int> m_sockets;
};

TEST_F(NoFileRoadTest, FileOpenRefusesWhatIsNoFileInWords)
{
    start();
    int n = 0;
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        for (const char* extension : {"prd", "dds", "ddr", "ddc", "ldd"}) {
            const std::string path = work + "open" + std::to_string(++n) + "." + extension;
            ASSERT_TRUE(makeNoFile(kind.name, path, m_sockets));
            PipeGuard guard(path);
            answers.push_back(path);
            ASSERT_TRUE(ui::test::pickMenuItem(frame(), kOpen));
            ASSERT_NO_FATAL_FAILURE(expectRefused(kind, path, guard));
            EXPECT_EQ(documentCount(), 0u);
        }
    }
}

// A document opened once, and since replaced by what is no file: its entry
// in the recent files is refused as File → Open refuses it, and leaves the
// list.
TEST_F(NoFileRoadTest, ARecentFileThatIsNoFileAnyMoreIsRefusedInWordsAndLeavesTheList)
{
    start();
    int n = 0;
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const std::string path = work + "recent" + std::to_string(++n) + ".ldd";
        fs::copy_file(work + "Factory.ldd", path);
        ASSERT_NO_FATAL_FAILURE(openDocument(path));
        buttons.assign(4, ui::IDNO);
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kClose));
        ASSERT_TRUE(ui::test::waitUntil([&] { return documentCount() == 0; })) << ::testing::PrintToString(boxes);
        buttons.clear();
        boxes.clear();
        ASSERT_NE(shown(kFirstRecentFile).text.find("recent" + std::to_string(n)), std::string::npos);

        fs::remove(path);
        ASSERT_TRUE(makeNoFile(kind.name, path, m_sockets));
        PipeGuard guard(path);
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kFirstRecentFile));
        ASSERT_NO_FATAL_FAILURE(expectRefused(kind, path, guard));
        EXPECT_EQ(documentCount(), 0u);
        EXPECT_EQ(shown(kFirstRecentFile).text.find("recent" + std::to_string(n)), std::string::npos);
    }
}

TEST_F(NoFileRoadTest, LoadDefaultValuesRefusesWhatIsNoFileInWords)
{
    start();
    ASSERT_NO_FATAL_FAILURE(openDocument(work + "Factory.ldd"));
    int n = 0;
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const std::string path = work + "values" + std::to_string(++n) + ".def";
        ASSERT_TRUE(makeNoFile(kind.name, path, m_sockets));
        PipeGuard guard(path);
        answers.push_back(path);
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kLoadDefaultValues));
        ASSERT_NO_FATAL_FAILURE(expectRefused(kind, path, guard));
    }
}

// Named on the command line, what is no file opens nothing and holds
// nothing up: no document is waited for, and the box says what stands
// there.
TEST_F(NoFileRoadTest, TheCommandLineOpensNothingOfWhatIsNoFileAndSaysWhatStandsThere)
{
    int n = 0;
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const std::string path = work + "argument" + std::to_string(++n) + ".prd";
        ASSERT_TRUE(makeNoFile(kind.name, path, m_sockets));
        PipeGuard guard(path);
        ASSERT_TRUE(CAppRegistry().writeNumber("ZuraViv", "SessionDlgAtStartUp", 0));
        m_app = std::make_unique<Quorla>();
        installProgramServices(*m_app);
        m_app->setEndLoopOnClose(false);
        m_app->setShutdownSteps(std::make_unique<KeepingSteps>());
        ASSERT_TRUE(m_app->initInstance({path}));
        ASSERT_NO_FATAL_FAILURE(expectRefused(kind, path, guard));
        EXPECT_FALSE(m_app->isStartupDocumentPending());
        EXPECT_EQ(documentCount(), 0u);
        closeProgram();
    }
}

// The file system's name of a document, of letters beyond ASCII, opens on
// the command line, split at its blank too, and through File → Open.
TEST_F(NoFileRoadTest, ADocumentWhoseNameIsNoPlainAsciiOpensOnEachRoad)
{
    const std::string named = work + "Z\xC3\xA4hler \xE2\x82\xAC.ldd";
    fs::copy_file(work + "Factory.ldd", named);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{named}, std::vector<std::string>{work + "Z\xC3\xA4hler", "\xE2\x82\xAC.ldd"}}) {
        SCOPED_TRACE(args.size());
        ASSERT_TRUE(CAppRegistry().writeNumber("ZuraViv", "SessionDlgAtStartUp", 0));
        m_app = std::make_unique<Quorla>();
        installProgramServices(*m_app);
        m_app->setEndLoopOnClose(false);
        m_app->setShutdownSteps(std::make_unique<KeepingSteps>());
        ASSERT_TRUE(m_app->initInstance(args));
        ASSERT_TRUE(ui::test::waitUntil([&] { return documentCount() == 1 && document() && document()->getDeviceDescription(); }))
            << ::testing::PrintToString(boxes);
        EXPECT_EQ(document()->getPathName(), platform::fromFileSystemPath(named));
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
        closeProgram();
    }
    start();
    ASSERT_NO_FATAL_FAILURE(openDocument(named));
    EXPECT_EQ(document()->getPathName(), platform::fromFileSystemPath(named));
}

} // namespace
} // namespace devicedocsTest
