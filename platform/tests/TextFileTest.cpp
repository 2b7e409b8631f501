/*
 * Tests the text file layer on real files: the change of line ends to CR LF, the splitting into
 * lines, the four writer modes, the readers, and the errors left behind by failures. The fixture
 * gives each test a folder of its own, and results are mostly checked by reading the raw bytes
 * back, so that a fault in the reader's line handling cannot hide one in the writer's. Create and
 * Append work on the file in place, while the two replacing modes show nothing under the final
 * name until close(). Several tests run through the modes in a loop, because the same refusals
 * must hold for each.
 */
#include <gtest/gtest.h>

#include "platform/TextFile.h"

#include <cstdio>
#include <fstream>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/LastError.h"
#include "platform/tests/PipeGuard.h"

namespace {

// Removes its folder with rmdir, which works on an empty one only, so a test has to register its
// files through path() or remove them itself.
class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/textfile-test-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
    }
    void TearDown() override
    {
        for (const auto& f : m_files)
            ::unlink(f.c_str());
        ::rmdir(m_dir.c_str());
    }
    // Names a file and notes it for removal; it does not create it. A name that never became a
    // file does no harm, as the failed unlink is ignored.
    CString path(const char* name)
    {
        m_files.push_back(m_dir + "/" + name);
        return CString(m_dir + "/" + name);
    }
    // The raw content with its line ends untouched. A failed read fails the test but lets it go
    // on.
    std::string bytes(const CString& p)
    {
        std::string out;
        EXPECT_TRUE(platform::readFileBytes(p, out));
        return out;
    }

    std::string m_dir;
    std::vector<std::string> m_files;
};

TEST(TextLines, ToCrLf)
{
    // Only an LF without a CR before it gains one. A CR on its own stays as it is, since it ends
    // no line here.
    struct Case {
        const char* in;
        const char* want;
    } cases[] = {
        {"a\nb\n", "a\r\nb\r\n"},
        {"a\r\nb", "a\r\nb"},     // already CR LF: not doubled
        {"\n\n", "\r\n\r\n"},
        {"a\rb", "a\rb"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::toCrLf(c.in), c.want);
}

TEST(TextLines, SplitAcceptsCrLfAndLf)
{
    // A line end closes a line and does not open another, so "a\r\n" is one line and an empty text
    // is none, while "\r\n\n" is two empty lines.
    struct Case {
        const char* in;
        std::vector<std::string> want;
    } cases[] = {
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"a\r\n", {"a"}},
        {"\r\n\n", {"", ""}},
        {"a\rb\r\r\n", {"a\rb\r"}},   // only the CR right before LF ends the line
        {"", {}},
        {"\r", {"\r"}},
    };
    for (const auto& c : cases) {
        CStringArray lines;
        // Shows that the split empties the array first and does not append to it.
        lines.Add("stale");
        platform::splitLines(c.in, lines);
        std::vector<std::string> got;
        for (const CString& l : lines)
            got.push_back(l.str());
        EXPECT_EQ(got, c.want) << c.in;
    }
}

TEST_F(TextFileTest, WriterTurnsLineEndsIntoCrLf)
{
    const CString p = path("w.txt");
    platform::TextFileWriter w;
    ASSERT_TRUE(w.open(p));
    EXPECT_TRUE(w.write("one\ntwo\r"));
    // A CR at the end of one write and the LF at the start of the next form one line end.
    EXPECT_TRUE(w.write("\nthree"));
    // The stream goes through the same change of line ends as write(), so the two can be mixed on
    // one file.
    w.stream() << "\n" << 42 << '\n';
    EXPECT_TRUE(w.writeLine("last"));
    EXPECT_TRUE(w.close());
    EXPECT_EQ(bytes(p), "one\r\ntwo\r\nthree\r\n42\r\nlast\r\n");

    ASSERT_TRUE(w.open(p, platform::TextFileWriter::Mode::Append));
    EXPECT_TRUE(w.write("more\n"));
    EXPECT_TRUE(w.close());
    EXPECT_EQ(bytes(p), "one\r\ntwo\r\nthree\r\n42\r\nlast\r\nmore\r\n");

    // Opening without a mode cuts the existing file to nothing, even when no write follows.
    ASSERT_TRUE(w.open(p));
    EXPECT_TRUE(w.close());
    EXPECT_EQ(bytes(p), "");
}

TEST_F(TextFileTest, AWrittenFileIsNoWiderThanThePermissionsGivenAndNoLinkIsFollowed)
{
    using Mode = platform::TextFileWriter::Mode;
    // Looks at the entry itself and does not follow a link.
    auto modeOf = [](const CString& p) {
        struct stat st {};
        EXPECT_EQ(::lstat(p.GetString(), &st), 0);
        return st.st_mode & 07777;
    };
    const CString p = path("made.txt");
    const CString target = path("target.txt");
    const CString link = path("link.txt");
    // The link points at a file that does not exist yet; it is made further down, with content
    // that would show a cut.
    ASSERT_EQ(::symlink(target.GetString(), link.GetString()), 0);
    for (Mode mode : {Mode::Create, Mode::Append, Mode::Replace, Mode::ReplaceAppending}) {
        // Starts each mode without the file, so the first open creates it and the later ones meet
        // an existing file.
        std::remove(p.GetString());
        platform::TextFileWriter w;
        ASSERT_TRUE(w.open(p, mode, 0600));
        EXPECT_TRUE(w.close());
        EXPECT_EQ(modeOf(p), 0600u) << static_cast<int>(mode);
        // One that is there loses what the permissions withhold, and gains
        // nothing.
        ASSERT_EQ(::chmod(p.GetString(), 0664), 0);
        // The file stands at 0664 and 0640 is given: the bits in both remain, which is 0640.
        ASSERT_TRUE(w.open(p, mode, 0640));
        EXPECT_TRUE(w.close());
        EXPECT_EQ(modeOf(p), 0640u) << static_cast<int>(mode);
        // Now 0644 is given for a file at 0640. The bits in both are still 0640, so the others
        // gain no read access; Replace alone puts a new file there with the mode as given.
        ASSERT_TRUE(w.open(p, mode, 0644));
        EXPECT_TRUE(w.close());
        EXPECT_EQ(modeOf(p), mode == Mode::Replace ? 0644u : 0640u) << static_cast<int>(mode);
    }
    std::ofstream(target.GetString()) << "kept";
    ASSERT_EQ(::chmod(target.GetString(), 0644), 0);
    // These two modes write in place, so a followed link would let them cut or extend a file
    // elsewhere.
    for (Mode mode : {Mode::Create, Mode::Append}) {
        platform::TextFileWriter w;
        EXPECT_FALSE(w.open(link, mode, 0600)) << static_cast<int>(mode);
    }
    EXPECT_EQ(bytes(target), "kept");
    EXPECT_EQ(modeOf(target), 0644u);
}

// A file without its owner's write bit is neither cut nor replaced by any
// kind of writer, also for root; the reason names it.
TEST_F(TextFileTest, AReadOnlyFileIsLeftAsItIsAndTheReasonNamesIt)
{
    using Mode = platform::TextFileWriter::Mode;
    const CString p = path("read-only.txt");
    std::ofstream(p.GetString(), std::ios::binary) << "kept";
    // The system lets root open such a file for writing, so the writers must look at the mode bits
    // themselves and cannot rely on a failed open.
    ASSERT_EQ(::chmod(p.GetString(), 0444), 0);
    for (Mode mode : {Mode::Create, Mode::Append, Mode::Replace, Mode::ReplaceAppending}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Clears the text of the round before, so that the one compared below comes from this
        // open.
        platform::clearLastWriteFailure();
        platform::TextFileWriter w;
        EXPECT_FALSE(w.open(p, mode, 0600));
        EXPECT_EQ(bytes(p), "kept");
        EXPECT_EQ(platform::lastWriteFailureText(), "The file " + p + " is read-only.");
    }
    struct stat st {};
    ASSERT_EQ(::stat(p.GetString(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
}

// A named pipe, a socket or a device would hold the opener until someone at
// the other end answers: every writer refuses them at once, and the words
// say what stands there and what did not happen: a trace or a report
// (Create, Append) writes nothing into it, a save does not replace it. The
// null device is the one device a trace may go to: it holds nothing and
// never waits. (The readers: OrdinaryFileTest.)
TEST_F(TextFileTest, WhatIsNoOrdinaryFileIsRefusedAtOnceInWordsButTheNullDevice)
{
    using Mode = platform::TextFileWriter::Mode;
    const CString fifo = path("pipe");
    // A pipe with a reader can be opened for writing without any wait, so it shows that the
    // refusal rests on what the file is and not on a blocked or failed open.
    const CString fed = path("pipe-with-reader");
    const CString socket = path("socket");
    // Not named through path(), because unlink does not remove a folder; the end of the test does
    // it.
    const CString folder = CString(m_dir + "/folder");
    ASSERT_EQ(::mkfifo(fifo.GetString(), 0600), 0);
    ASSERT_EQ(::mkfifo(fed.GetString(), 0600), 0);
    // Without O_NONBLOCK this open would wait for a writer, and so could the read near the end.
    const int reader = ::open(fed.GetString(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket.GetString());
    // Binding is what creates the socket's entry in the folder.
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::mkdir(folder.GetString(), 0700), 0);

    const struct {
        CString path;
        const char* kind; // null: the words are the same for every writer
        const char* words;
    } refused[] = {
        {fifo, "a named pipe", nullptr},
        {fed, "a named pipe", nullptr},
        {socket, "a socket", nullptr},
        {"/dev/zero", "a device", nullptr},
        {folder, nullptr, " is a folder."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path.GetString());
        for (Mode mode : {Mode::Create, Mode::Append, Mode::Replace, Mode::ReplaceAppending}) {
            SCOPED_TRACE(static_cast<int>(mode));
            const bool inPlace = mode == Mode::Create || mode == Mode::Append;
            platform::clearLastWriteFailure();
            // Set up before the open, so that a writer that does wait at a pipe makes the test
            // fail instead of hanging it.
            PipeGuard guard(c.path.str());
            platform::TextFileWriter w;
            EXPECT_FALSE(w.open(c.path, mode, 0600));
            EXPECT_FALSE(guard.stop()) << "the writer waited for the other end";
            // For the pipe in Append mode this gives its path and " is a named pipe, not a file,
            // and nothing is written into it."; a folder has one wording for all modes.
            const CString words = c.kind ? c.path + " is " + c.kind + ", not a file, and "
                    + (inPlace ? "nothing is written into it." : "it is not replaced.")
                                         : c.path + c.words;
            EXPECT_EQ(platform::lastWriteFailureText(), words);
        }
    }
    char left = 0;
    EXPECT_LE(::read(reader, &left, 1), 0) << "nothing went into the pipe";

    for (Mode mode : {Mode::Create, Mode::Append}) {
        platform::TextFileWriter w;
        ASSERT_TRUE(w.open("/dev/null", mode, 0600)) << static_cast<int>(mode);
        EXPECT_TRUE(w.write("gone\n"));
        EXPECT_TRUE(w.close());
    }
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    // The opens above gave 0600, and narrowing the mode as for an ordinary file would shut other
    // users out of the device when run as root.
    EXPECT_EQ(st.st_mode & 0666, 0666u) << "the null device keeps its mode";

    ::close(reader);
    ::close(listening);
    ::rmdir(folder.GetString());
}

TEST_F(TextFileTest, AReplacingWriterPutsItsFileInPlaceOnlyWhenComplete)
{
    const CString p = path("r.txt");
    platform::TextFileWriter w;
    ASSERT_TRUE(w.open(p));
    EXPECT_TRUE(w.write("old\n"));
    EXPECT_TRUE(w.close());

    ASSERT_TRUE(w.open(p, platform::TextFileWriter::Mode::ReplaceAppending, 0600));
    EXPECT_TRUE(w.write("new\n"));
    // The old content counts as well: five bytes of "old" with its CR LF and five of "new".
    EXPECT_EQ(w.size(), 10);
    EXPECT_EQ(bytes(p), "old\r\n") << "nothing shows before the close";
    // Until the close the writer works on another path, which is why the old bytes could still be
    // read above.
    EXPECT_NE(w.writtenPath(), platform::toFileSystemPath(p));
    EXPECT_TRUE(w.close());
    EXPECT_EQ(bytes(p), "old\r\nnew\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(platform::toFileSystemPath(p).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    ASSERT_TRUE(w.open(p, platform::TextFileWriter::Mode::Replace));
    EXPECT_TRUE(w.write("dropped\n"));
    // Gives up the new content and closes the writer; the file in place is not touched.
    w.discard();
    EXPECT_FALSE(w.isOpen());
    EXPECT_EQ(bytes(p), "old\r\nnew\r\n");
    ASSERT_TRUE(w.open(p, platform::TextFileWriter::Mode::Replace));
    EXPECT_TRUE(w.write("whole\n"));
    EXPECT_TRUE(w.close());
    EXPECT_EQ(bytes(p), "whole\r\n");
    ASSERT_EQ(::stat(platform::toFileSystemPath(p).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u) << "unless told otherwise, the owner's alone";
    // A missing folder is reported at the open, before the caller has written anything.
    EXPECT_FALSE(w.open(CString(m_dir + "/no/such/folder/f.txt"), platform::TextFileWriter::Mode::Replace));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(TextFileTest, CodePagePathsAreUtf8OnDisk)
{
    // Paths in a CString are in the code page, where FC is the u with two dots; on disk the same
    // letter is the UTF-8 pair C3 BC.
    const CString p = CString(m_dir + "/M\xFCller.txt");
    // Registered by hand in its UTF-8 form, because the removal works on the bytes of the name on
    // disk.
    m_files.push_back(m_dir + "/M\xC3\xBCller.txt");
    platform::TextFileWriter w;
    ASSERT_TRUE(w.open(p));
    EXPECT_TRUE(w.write("x"));
    EXPECT_TRUE(w.close());
    EXPECT_EQ(::access((m_dir + "/M\xC3\xBCller.txt").c_str(), F_OK), 0);
    EXPECT_EQ(platform::fromFileSystemPath("/M\xC3\xBCller"), "/M\xFCller");
}

TEST_F(TextFileTest, FailuresSetTheLastError)
{
    platform::TextFileWriter w;
    // A writer that was never opened refuses the write with an error, and its stream reports a bad
    // state.
    EXPECT_FALSE(w.write("x"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(w.stream().good());

    EXPECT_FALSE(w.open(CString(m_dir + "/no/such/folder/f.txt")));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

    // A failed read empties the caller's string, so old content cannot pass for the file's.
    std::string content = "stale";
    EXPECT_FALSE(platform::readFileBytes(CString(m_dir + "/missing"), content));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(content, "");

    platform::TextFileReader r;
    EXPECT_FALSE(r.open(CString(m_dir + "/missing")));
    CString line("stale");
    EXPECT_FALSE(r.readLine(line));
    EXPECT_EQ(line, "");
}

TEST_F(TextFileTest, ReadersAcceptBothLineEnds)
{
    const CString p = path("r.txt");
    {
        // No close() here: the end of the block destroys the writer, and the bytes must be in the
        // file after that.
        platform::TextFileWriter w;
        ASSERT_TRUE(w.open(p));
        // Written raw through the stream buffer's CR-preserving rule:
        // "a\r\n" stays, "b\n" gets its CR.
        EXPECT_TRUE(w.write("a\r\nb\n\nc"));
    }
    EXPECT_EQ(bytes(p), "a\r\nb\r\n\r\nc");

    CStringArray lines;
    ASSERT_TRUE(platform::readTextLines(p, lines));
    // The last line has no line end and still counts, and the empty line in the middle is kept.
    ASSERT_EQ(lines.GetSize(), 4);
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "c");

    // A file with bare LF line ends reads the same.
    const CString q = path("lf.txt");
    {
        // Written past the writer, which would have turned the bare LFs into CR LF.
        FILE* f = std::fopen(q.GetString(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("a\nb\n\nc", f);
        std::fclose(f);
    }
    platform::TextFileReader r;
    ASSERT_TRUE(r.open(q));
    std::vector<std::string> got;
    CString line;
    while (r.readLine(line))
        got.push_back(line.str());
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "", "c"}));
}

} // namespace
