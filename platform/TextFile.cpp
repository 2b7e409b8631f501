/*
 * Writes and reads text files through C streams, converting line ends on the way out and stripping
 * them when lines are read. What a TextFileWriter is given, by write() or through stream(), passes
 * through m_stream into CrLfStreamBuf::put and on to m_file. open() gets that file from
 * openForWriting or borrows it from an AtomicFileWriter, and close() accordingly closes it or
 * commits the replacement. The reading side goes through openForReading. Low-level failures travel
 * as errno values and become the thread's last error.
 */
#include "platform/TextFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/FileMode.h"
#include "platform/LastError.h"
#include "platform/OrdinaryFile.h"

namespace platform {

std::string toCrLf(std::string_view text)
{
    std::string out;
    // Room for one added CR per 16 bytes; text with shorter lines just makes the string grow.
    out.reserve(text.size() + text.size() / 16);
    char prev = '\0';
    for (char c : text) {
        // Looks at the input's previous character, not the output's: "a\nb\r\nc" becomes
        // "a\r\nb\r\nc".
        if (c == '\n' && prev != '\r')
            out += '\r';
        out += c;
        prev = c;
    }
    return out;
}

void splitLines(std::string_view text, CStringArray& lines)
{
    lines.RemoveAll();
    size_t start = 0;
    // An LF as the last character leaves start at text.size() and ends the loop, so "a\n" gives
    // one line and "a\n\n" gives two, the second empty.
    while (start < text.size()) {
        const size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            lines.Add(CString(text.substr(start)));
            break;
        }
        size_t end = lf;
        // The test against start keeps an empty line from looking at the character before it,
        // which belongs to the previous line or, at the very start, does not exist.
        if (end > start && text[end - 1] == '\r')
            --end;
        lines.Add(CString(text.substr(start, end - start)));
        start = lf + 1;
    }
}

std::string toFileSystemPath(const CString& path)
{
    return cp1252::toUtf8(path.str());
}

CString fromFileSystemPath(std::string_view path)
{
    return CString(cp1252::fromUtf8(path));
}

// ENOENT does not say which part of the path is missing, so the folder is looked up separately.
// For "a/b" that is "a", for "/b" the root, for a bare "b" the current folder.
DWORD setLastErrorForOpen(int err, const std::string& fileSystemPath)
{
    if (err == ENOENT || err == ENOTDIR) {
        const size_t slash = fileSystemPath.find_last_of('/');
        const std::string folder = slash == std::string::npos ? std::string(".")
            : slash == 0 ? std::string("/") : fileSystemPath.substr(0, slash);
        struct stat st {};
        const bool folderThere = ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        const DWORD code = folderThere ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
        SetLastError(code);
        return code;
    }
    return setLastErrorFromErrno(err);
}

// --- CrLfStreamBuf

bool CrLfStreamBuf::put(std::string_view text)
{
    if (!m_file)
        return false;
    // Convert in pieces so that a long write needs no copy of itself.
    size_t start = 0;
    while (start < text.size()) {
        const size_t lf = text.find('\n', start);
        const size_t end = lf == std::string_view::npos ? text.size() : lf;
        if (end > start) {
            if (std::fwrite(text.data() + start, 1, end - start, m_file) != end - start)
                return false;
            // Kept across calls, so a "\r" that ends one write and a "\n" that begins the next
            // still make a single CR LF. An empty piece leaves it unchanged for that reason.
            m_lastWasCr = text[end - 1] == '\r';
        }
        if (lf == std::string_view::npos)
            break;
        const char* eol = m_lastWasCr ? "\n" : "\r\n";
        const size_t eolLen = m_lastWasCr ? 1 : 2;
        if (std::fwrite(eol, 1, eolLen, m_file) != eolLen)
            return false;
        m_lastWasCr = false;
        start = lf + 1;
    }
    return true;
}

// No put area is ever set up, so single characters arrive here one at a time; buffering is left to
// the C stream. An eof argument carries no character and counts as success.
CrLfStreamBuf::int_type CrLfStreamBuf::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return put(std::string_view(&ch, 1)) ? c : traits_type::eof();
}

std::streamsize CrLfStreamBuf::xsputn(const char* s, std::streamsize n)
{
    if (n <= 0)
        return 0;
    // Reports all or nothing: a short write gives 0, which makes the ostream set its badbit.
    return put(std::string_view(s, static_cast<size_t>(n))) ? n : 0;
}

int CrLfStreamBuf::sync()
{
    return m_file && std::fflush(m_file) == 0 ? 0 : -1;
}

int openForWriting(const std::string& fileSystemPath, int flags, unsigned permissions)
{
    const mode_t allowed = static_cast<mode_t>(permissions & 07777);
    // Cut only once the file is known to be one the user lets us write; and
    // never wait, as the open of a named pipe without a reader would.
    const int fd = ::open(fileSystemPath.c_str(),
                          (flags & ~O_TRUNC) | O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, allowed);
    auto fail = [&](int e) {
        if (fd >= 0)
            ::close(fd);
        // Closing and noting may change errno, so it is set last, from the value passed in.
        noteWriteFailure({.path = fileSystemPath, .error = e, .inPlace = true});
        errno = e;
        return -1;
    };
    // A named pipe without a reader, or a socket.
    if (fd < 0)
        return fail(errno == ENXIO ? EINVAL : errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail(errno);
    if (const int e = refusalOfKind(st.st_mode, st.st_rdev))
        return fail(e);
    // O_NONBLOCK was wanted for the open alone; the caller's writes should block as usual.
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0)
        return fail(errno);
    // The null device keeps its mode; it holds nothing.
    if (S_ISREG(st.st_mode)) {
        // Without its owner's write bit a file stays as it is, also for a
        // writer the system would let through.
        if ((st.st_mode & S_IWUSR) == 0 && (allowed & S_IWUSR) != 0)
            return fail(EACCES);
        // Permissions are narrowed before the cut, so a refusal here leaves the old content whole.
        if (const int e = keepModeWithin(fd, allowed))
            return fail(e);
        if ((flags & O_TRUNC) != 0 && ::ftruncate(fd, 0) != 0)
            return fail(errno);
    }
    return fd;
}

CString lastWriteFailureText()
{
    const WriteFailure failure = lastWriteFailure();
    return failure.error == 0 ? CString() : fromFileSystemPath(describeWriteFailure(failure));
}

// --- TextFileWriter

TextFileWriter::TextFileWriter() : m_stream(&m_buf)
{
    // With no file open the stream must refuse output; open() clears this state, and close() and
    // discard() set it again.
    m_stream.setstate(std::ios::badbit);
}

TextFileWriter::~TextFileWriter()
{
    close();
}

bool TextFileWriter::open(const CString& path, Mode mode, unsigned permissions)
{
    // A file still open from before is finished first, in replacing mode even committed. Its
    // result is not passed on, so call close() yourself when it matters.
    close();
    m_failed = false;
    m_path = toFileSystemPath(path);
    if (mode == Mode::Replace || mode == Mode::ReplaceAppending) {
        m_replacing = std::make_unique<AtomicFileWriter>();
        if (const int e = m_replacing->open(m_path, permissions, mode == Mode::ReplaceAppending)) {
            m_replacing.reset();
            setLastErrorForOpen(e, m_path);
            return false;
        }
        // Borrowed: the AtomicFileWriter keeps charge of this stream, which is why close() does
        // not fclose it in replacing mode.
        m_file = m_replacing->file();
    } else {
        const int fd = openForWriting(m_path, mode == Mode::Append ? O_APPEND : O_TRUNC, permissions);
        if (fd >= 0 && (m_file = ::fdopen(fd, mode == Mode::Append ? "ab" : "wb")) == nullptr) {
            const int e = errno;
            ::close(fd);
            errno = e;
        }
    }
    if (!m_file) {
        setLastErrorForOpen(errno, m_path);
        return false;
    }
    // Also forgets a trailing CR from the previous file, which must not affect the first "\n" of
    // this one.
    m_buf.setFile(m_file);
    m_stream.clear();
    return true;
}

std::int64_t TextFileWriter::size()
{
    // Bytes still in the C stream's buffer are unknown to fstat, so they are flushed first. The
    // size counts converted line ends: a new file given "a\n" has 3 bytes.
    if (!m_file || !flush())
        return -1;
    struct stat st {};
    return ::fstat(::fileno(m_file), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
}

std::string TextFileWriter::writtenPath() const
{
    return m_replacing ? m_replacing->tempPath() : m_path;
}

void TextFileWriter::discard()
{
    // Without a replacement there is nothing to take back, so what was written stays in the file.
    if (!m_replacing) {
        close();
        return;
    }
    m_replacing->discard();
    m_replacing.reset();
    m_file = nullptr;
    m_buf.setFile(nullptr);
    m_stream.setstate(std::ios::badbit);
}

bool TextFileWriter::write(std::string_view text)
{
    if (!m_file) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    m_stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!m_stream) {
        setLastErrorFromErrno(errno);
        noteWriteFailure(m_path, errno);
        // Remembered until the next open(), so close() reports the failure, and a replacement is
        // dropped, even if the caller ignored this result.
        m_failed = true;
        return false;
    }
    return true;
}

bool TextFileWriter::writeLine(std::string_view text)
{
    // The line end goes through the same conversion, so a text ending in "\r" gets only the "\n"
    // added.
    return write(text) && write("\n");
}

bool TextFileWriter::flush()
{
    if (!m_file) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    if (std::fflush(m_file) != 0) {
        setLastErrorFromErrno(errno);
        noteWriteFailure(m_path, errno);
        m_failed = true;
        return false;
    }
    return true;
}

bool TextFileWriter::close()
{
    // A repeated call gives the same answer as the one that closed the file.
    if (!m_file)
        return !m_failed;
    // The stream's state is checked too, because code writing through stream() never sets
    // m_failed.
    bool ok = !m_failed && !m_stream.fail();
    if (m_replacing) {
        // Buffered bytes must reach the new file before the commit, or a full disk would show up
        // too late to keep the old one.
        ok = ok && std::fflush(m_file) == 0;
        if (!ok) {
            setLastErrorFromErrno(errno);
            noteWriteFailure(m_path, errno);
            m_replacing->discard();
        } else if (const int e = m_replacing->commit()) {
            setLastErrorFromErrno(e);
            ok = false;
        }
        m_replacing.reset();
    } else if (std::fclose(m_file) != 0) {
        setLastErrorFromErrno(errno);
        noteWriteFailure(m_path, errno);
        ok = false;
    }
    m_file = nullptr;
    m_buf.setFile(nullptr);
    m_stream.setstate(std::ios::badbit);
    m_failed = !ok;
    return ok;
}

// --- reading

namespace {

// Null with the last error set when it is no file to read (see
// openOrdinaryForReading) or cannot be opened.
std::FILE* openForReading(const std::string& fsPath)
{
    const int fd = openOrdinaryForReading(fsPath);
    std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "rb");
    if (!file) {
        // Saved before the close, which may overwrite it.
        const int e = errno;
        if (fd >= 0)
            ::close(fd);
        setLastErrorForOpen(e, fsPath);
    }
    return file;
}

} // namespace

bool readFileBytes(const CString& path, std::string& content)
{
    content.clear();
    const std::string fsPath = toFileSystemPath(path);
    std::FILE* f = openForReading(fsPath);
    if (!f)
        return false;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        content.append(buf, n);
    // fread returns 0 both at the end and on an error; ferror tells them apart. On an error the
    // part already read is dropped.
    const bool ok = !std::ferror(f);
    if (!ok) {
        setLastErrorFromErrno(errno);
        content.clear();
    }
    std::fclose(f);
    return ok;
}

bool readTextLines(const CString& path, CStringArray& lines)
{
    std::string content;
    if (!readFileBytes(path, content)) {
        // On success splitLines empties the array; here it has to be done separately, so no old
        // lines survive a failure.
        lines.RemoveAll();
        return false;
    }
    splitLines(content, lines);
    return true;
}

TextFileReader::~TextFileReader()
{
    close();
}

bool TextFileReader::open(const CString& path)
{
    close();
    m_file = openForReading(toFileSystemPath(path));
    return m_file != nullptr;
}

bool TextFileReader::readLine(CString& line)
{
    line.Empty();
    if (!m_file)
        return false;
    std::string& s = line.str();
    // An int, so that byte 0xFF is not taken for EOF.
    int c;
    bool any = false;
    while ((c = std::getc(m_file)) != EOF) {
        any = true;
        if (c == '\n') {
            if (!s.empty() && s.back() == '\r')
                s.pop_back();
            return true;
        }
        s += static_cast<char>(c);
    }
    // True for a last line without LF: "a\nb" gives "a", then "b", then false. An empty line
    // returns true above, so only the result, not an empty text, marks the end.
    return any;
}

void TextFileReader::close()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

} // namespace platform
