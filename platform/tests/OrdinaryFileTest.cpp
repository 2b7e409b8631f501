/*
 * Checks that the platform's file readers turn away whatever is not an ordinary file without
 * waiting on it, and that a failure can be told in plain words. The fixture builds pipes, sockets,
 * links and folders in a temporary directory, and a table of small adapters brings readers with
 * different interfaces down to one errno-like number. A watchdog stands by during each read, so a
 * reader that blocks gives a failed test and not a hung one. The last test runs one script of
 * stream calls on the platform's stream and on std::ifstream and compares the notes.
 */
#include <gtest/gtest.h>

#include "platform/OrdinaryFile.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/TextFile.h"
#include "platform/tests/PipeGuard.h"

namespace {

class OrdinaryFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char folder[] = "/tmp/quorla-ordinary-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        m_dir = folder;
    }
    void TearDown() override
    {
        for (int fd : m_open)
            ::close(fd);
        std::filesystem::remove_all(m_dir);
    }
    std::string at(const char* name) const { return m_dir + "/" + name; }
    std::string pipe(const char* name)
    {
        // No end of the pipe is opened here, so a plain blocking open for reading would wait for a
        // writer.
        EXPECT_EQ(::mkfifo(at(name).c_str(), 0600), 0);
        return at(name);
    }
    std::string socket(const char* name)
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // snprintf cuts a path that does not fit sun_path and ends it with a zero. The names used
        // here stay far below that limit.
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", at(name).c_str());
        EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(fd, 1), 0);
        // The listening descriptor stays open until TearDown, so the socket still has a live owner
        // while the readers try its path.
        m_open.push_back(fd);
        return at(name);
    }

    std::string m_dir;
    std::vector<int> m_open;
};

// Each reader of a file the user names, by the errno value it gives (-1:
// it tells only that it failed).
struct Reader {
    const char* name;
    std::function<int(const std::string& path)> read;
    // When false, the adapter gives 0 or -1, and the test expects -1 in place of the errno value.
    bool tellsWhy = true;
};

const Reader kReaders[] = {
    {"readWholeFile",
     [](const std::string& path) {
         // The one path that reads successfully in this table's test is the null device, so old
         // content left in the string shows up as a failure.
         std::string out = "stale";
         const int e = platform::readWholeFile(path, out, 1 << 20);
         EXPECT_TRUE(e != 0 || out.empty());
         return e;
     }},
    {"InputFile",
     [](const std::string& path) {
         platform::InputFile in(path);
         EXPECT_EQ(in.is_open(), in.error() == 0);
         EXPECT_EQ(static_cast<bool>(in), in.error() == 0);
         return in.error();
     }},
    {"readFileBytes",
     [](const std::string& path) {
         std::string out;
         return platform::readFileBytes(CString(path), out) ? 0 : -1;
     },
     false},
    {"TextFileReader",
     [](const std::string& path) {
         platform::TextFileReader reader;
         return reader.open(CString(path)) ? 0 : -1;
     },
     false},
};

// A named pipe, with or without a writer, a socket, a device that never
// ends, a folder, or a link to one of them: every reader refuses it at once,
// and the words say what stands there. The null device reads as empty.
TEST_F(OrdinaryFileTest, EveryReaderRefusesWhatIsNoOrdinaryFileAtOnceInWords)
{
    const std::string alone = pipe("alone.xml");
    const std::string fed = pipe("fed.xml");
    const std::string linked = at("link.xml");
    std::filesystem::create_symlink(alone, linked);
    std::filesystem::create_directory(at("folder.xml"));
    const struct {
        std::string path;
        int error; // of the readers that give one
        std::string words;
    } cases[] = {
        {alone, EINVAL, alone + " cannot be read: it is a named pipe, not a file."},
        {fed, EINVAL, fed + " cannot be read: it is a named pipe, not a file."},
        {linked, EINVAL, linked + " cannot be read: it is a named pipe, not a file."},
        {socket("socket.xml"), EINVAL, at("socket.xml") + " cannot be read: it is a socket, not a file."},
        {"/dev/zero", EINVAL, "/dev/zero cannot be read: it is a device, not a file."},
        {at("folder.xml"), EISDIR, at("folder.xml") + " is a folder."},
        {"/dev/null", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        for (const Reader& reader : kReaders) {
            SCOPED_TRACE(reader.name);
            // For the link, the guard gets the pipe behind it. On a path that is no pipe, the
            // guard merely notes that the bound has passed and waits for stop().
            PipeGuard guard(c.path == linked ? alone : c.path);
            if (c.path == fed)
                guard.feed("<a/>");
            const int e = reader.read(c.path);
            // stop() joins the watchdog thread, so it must come before left(), which reads the
            // guard's descriptor without taking its lock.
            EXPECT_FALSE(guard.stop()) << "the reader waited for the other end";
            // The folder, for example, gives EISDIR from readWholeFile but -1 from readFileBytes,
            // while the null device must give 0 from both kinds.
            EXPECT_EQ(e, reader.tellsWhy || c.error == 0 ? c.error : -1);
            if (c.path == fed)
                EXPECT_EQ(guard.left(), "<a/>") << "nothing is taken from the pipe";
        }
        if (c.error != 0)
            EXPECT_EQ(platform::describeReadFailure(c.path, c.error), c.words);
    }
}

TEST_F(OrdinaryFileTest, ATerminalRefusedNeverBecomesTheProgramsOwn)
{
    // Only a session leader without a terminal takes one it opens to read.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // O_NOCTTY keeps this open from giving the process a terminal. setsid() then makes the
        // child a session leader without one, which a process that leads its group could not do; a
        // freshly forked child does not.
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (::setsid() < 0 || master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
            ::_exit(2);
        errno = 0;
        // errno was cleared just before, so EINVAL here comes from the refusal itself. Code 4
        // stands for a terminal that was opened or refused with another error.
        int wrong = platform::openOrdinaryForReading(::ptsname(master)) >= 0 || errno != EINVAL ? 4 : 0;
        // /dev/tty opens only for a process that has a controlling terminal, so success means the
        // refused one was taken on. Both faults together give 4 | 1 = 5.
        wrong |= ::open("/dev/tty", O_RDONLY | O_CLOEXEC) >= 0 ? 1 : 0;
        ::_exit(wrong);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, so this must hold before the code is looked at.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "no pseudo-terminal on this machine";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the terminal became the program's; 4: it was not refused";
}

TEST_F(OrdinaryFileTest, AFailedReadIsToldInWordsThatNameTheFile)
{
    // The file is not created, so the words have to come from the error value and the path alone.
    const std::string file = at("calendar.xml");
    const struct {
        int error;
        std::string words;
    } cases[] = {
        {ENOENT, file + " does not exist."},
        {EACCES, file + " cannot be read: this user may not read it."},
        {EFBIG, file + " is too large to be read."},
        {ENOTDIR, "A part of the path " + file + " is no folder."},
        {ENAMETOOLONG, "The name " + file + " is too long."},
        {EINVAL, file + " cannot be read: Invalid argument."}, // nothing stands there any more
        {EIO, file + " cannot be read: Input/output error."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::describeReadFailure(file, c.error), c.words) << c.error;
}

// The stream reads, seeks and tells as a binary std::ifstream of the same
// file does, across the ends of its buffer and past the end of the file.
TEST_F(OrdinaryFileTest, AnInputFileReadsAsAFileStreamDoes)
{
    const std::string file = at("big.def");
    std::string content;
    // The text begins 0, CR LF, 1 2 3 4 5 6 7, CR LF. The line ends would reveal any newline
    // translation, and the growing numbers make a read from a wrong offset visible.
    for (int i = 0; content.size() < 200000; ++i)
        content += std::to_string(i) + (i % 7 == 0 ? "\r\n" : " ");
    // The temporary stream closes at the end of this statement, so the whole content is on disk
    // before either reader opens it.
    std::ofstream(file, std::ios::binary) << content;

    auto steps = [](std::istream& in) {
        std::vector<std::string> seen;
        auto note = [&](const std::string& what) {
            // tellg gives -1 once the stream has failed, so the note also records how each stream
            // behaves after an error.
            seen.push_back(what + " at " + std::to_string(static_cast<long long>(in.tellg())) + " state "
                           + std::to_string(in.rdstate()));
        };
        std::string token;
        in >> token;
        note(token);
        char bytes[20] = {};
        // Twenty bytes from 65530 run to 65549 and so cross 65536. The step back by 30 then lands
        // on 65520, before that boundary.
        in.seekg(65530);
        in.read(bytes, sizeof bytes);
        note(std::string(bytes, sizeof bytes));
        in.seekg(-30, std::ios::cur);
        note(std::string(1, static_cast<char>(in.get())));
        // Only 5 of the 20 bytes asked for exist, so gcount is 5 and the end and fail bits are
        // set. Without the clear() below, the next seek would do nothing.
        in.seekg(-5, std::ios::end);
        in.read(bytes, sizeof bytes);
        note(std::string(bytes, static_cast<size_t>(in.gcount())));
        in.clear();
        in.seekg(0, std::ios::end);
        note("end");
        // The line starts 3 bytes before 131072, twice 65536, so getline has to carry on across
        // that offset.
        in.seekg(131072 - 3);
        std::getline(in, token);
        note(token);
        in.seekg(0);
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        seen.push_back(std::to_string(all.size()));
        return seen;
    };
    std::ifstream expected(file, std::ios::binary);
    platform::InputFile actual(file);
    ASSERT_TRUE(actual.is_open());
    EXPECT_EQ(steps(actual), steps(expected));
    actual.close();
    EXPECT_FALSE(actual.is_open());
    EXPECT_FALSE(actual);
    // One object is used again here: a failed open must replace the old error, and a later good
    // one must clear it and start at the first byte.
    EXPECT_FALSE(actual.open(at("none.def")));
    EXPECT_EQ(actual.error(), ENOENT);
    EXPECT_TRUE(actual.open(file));
    EXPECT_EQ(actual.error(), 0);
    EXPECT_EQ(actual.get(), content[0]);
}

} // namespace
