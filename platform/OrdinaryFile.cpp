/*
 * Opens paths for reading without being held up by pipes, sockets or devices, and offers the
 * result as a standard input stream. The file is opened first and judged through its descriptor,
 * so the file examined is the very one that will be read. InputFile hands that descriptor to its
 * Buffer, which reads, seeks and finally closes it.
 */
#include "platform/OrdinaryFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

int refusalOfKind(unsigned mode, unsigned long long device)
{
    if (S_ISREG(mode))
        return 0;
    if (S_ISDIR(mode))
        return EISDIR;
    // The null device is recognised by its device number and not by its path, so another name for
    // it is accepted too. If /dev/null cannot be examined, every character device is refused.
    struct stat null {};
    if (S_ISCHR(mode) && ::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode)
        && static_cast<unsigned long long>(null.st_rdev) == device)
        return 0;
    return EINVAL;
}

const char* kindOfMode(unsigned mode)
{
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISDIR(mode))
        return "a folder";
    return nullptr;
}

int openOrdinaryForReading(const std::string& fileSystemPath)
{
    // A terminal named is refused too, but never becomes the program's own,
    // whose hang-up would end it.
    const int fd = ::open(fileSystemPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Opening a socket by its path fails with ENXIO; it is reported like the other refused
        // kinds.
        if (errno == ENXIO)
            errno = EINVAL;
        return -1;
    }
    struct stat st {};
    int refusal = ::fstat(fd, &st) != 0 ? errno : refusalOfKind(st.st_mode, st.st_rdev);
    // O_NONBLOCK served only to keep the open of a pipe from waiting for a writer. It is taken off
    // again so that the caller gets a descriptor with ordinary blocking reads.
    const int flags = refusal == 0 ? ::fcntl(fd, F_GETFL) : -1;
    if (refusal == 0 && (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0))
        refusal = errno;
    if (refusal != 0) {
        ::close(fd);
        // Set after the close, which may itself change errno.
        errno = refusal;
        return -1;
    }
    return fd;
}

// --- InputFile

class InputFile::Buffer : public std::streambuf {
public:
    // Takes over the descriptor; the destructor closes it.
    explicit Buffer(int fd) : m_fd(fd), m_bytes(1 << 16) {}
    ~Buffer() override { ::close(m_fd); }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        for (;;) {
            const ssize_t n = ::read(m_fd, m_bytes.data(), m_bytes.size());
            // A read cut by a signal is repeated. Any other read error looks like the end of the
            // file to the stream.
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return traits_type::eof();
            setg(m_bytes.data(), m_bytes.data(), m_bytes.data() + n);
            return traits_type::to_int_type(*gptr());
        }
    }

    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override
    {
        if ((which & std::ios_base::in) == 0)
            return pos_type(off_type(-1));
        // The descriptor stands at the end of what was buffered, not where the reader is. After a
        // first read of 65536 bytes of which 100 were consumed, 65536 - 65436 gives the true
        // position 100.
        const off_t file = ::lseek(m_fd, 0, SEEK_CUR);
        if (file < 0)
            return pos_type(off_type(-1));
        // Where the reader stands: the file's offset less what is buffered.
        const off_type at = static_cast<off_type>(file) - (egptr() - gptr());
        // A mere tell keeps the buffer, so asking for the position costs no second read.
        if (dir == std::ios_base::cur && off == 0)
            return pos_type(at);
        off_t to = -1;
        if (dir == std::ios_base::beg)
            to = ::lseek(m_fd, static_cast<off_t>(off), SEEK_SET);
        else if (dir == std::ios_base::cur)
            to = ::lseek(m_fd, static_cast<off_t>(at + off), SEEK_SET);
        else
            to = ::lseek(m_fd, static_cast<off_t>(off), SEEK_END);
        // A failed seek puts the descriptor back where it was, so the bytes still buffered go on
        // matching it.
        if (to < 0) {
            ::lseek(m_fd, file, SEEK_SET);
            return pos_type(off_type(-1));
        }
        // Drops the buffered bytes, which belong to the old position; the next read fetches from
        // the new one.
        setg(m_bytes.data(), m_bytes.data(), m_bytes.data());
        return pos_type(static_cast<off_type>(to));
    }

    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override
    {
        return seekoff(off_type(pos), std::ios_base::beg, which);
    }

private:
    int m_fd;
    std::vector<char> m_bytes;
};

InputFile::InputFile() : std::istream(nullptr) {}

InputFile::InputFile(const std::string& fileSystemPath) : InputFile()
{
    open(fileSystemPath);
}

// Defined here because destroying m_buffer needs the complete Buffer, which only this file has.
InputFile::~InputFile() = default;

bool InputFile::open(const std::string& fileSystemPath)
{
    // The earlier file is given up first, so after a failed open the stream is closed and does not
    // still read the old one.
    close();
    const int fd = openOrdinaryForReading(fileSystemPath);
    if (fd < 0) {
        m_error = errno;
        return false;
    }
    m_error = 0;
    m_buffer = std::make_unique<Buffer>(fd);
    // Setting a buffer also clears the stream's error state, including the badbit that close left.
    rdbuf(m_buffer.get());
    return true;
}

bool InputFile::is_open() const
{
    return m_buffer != nullptr;
}

void InputFile::close()
{
    // rdbuf(nullptr) sets badbit: a closed file reads nothing.
    rdbuf(nullptr);
    // Freed only after the stream has let go of it, so the stream never points to a destroyed
    // buffer.
    m_buffer.reset();
}

} // namespace platform
