#pragma once
// What a path the user gives may be opened as: an ordinary file, or the
// null device, which holds nothing and never waits. A named pipe, a socket
// or another device would hold the opener (and the window) until someone
// at the other end answers, and a folder holds no data: they are refused at
// once, before anything waits or is read or written.
#include <istream>
#include <memory>
#include <streambuf>
#include <string>

namespace platform {

// 0 when the mode (st_mode and st_rdev of a stat) may be opened; EISDIR for
// a folder, EINVAL for anything else.
int refusalOfKind(unsigned mode, unsigned long long device);

// What a file of the mode (st_mode) is when it is no ordinary one, in words
// after "is": "a named pipe", "a socket", "a device", "a folder"; null for
// an ordinary file and a kind without a name.
const char* kindOfMode(unsigned mode);

// Opens a file-system path to read without ever waiting. The descriptor
// (blocking again, close-on-exec), or -1 with errno set: EISDIR, EINVAL as
// refusalOfKind (also for a socket, which cannot be opened at all), or the
// open's own error.
int openOrdinaryForReading(const std::string& fileSystemPath);

// A file opened as openOrdinaryForReading opens it, read as a binary
// std::ifstream reads, seeking and telling included.
class InputFile : public std::istream {
public:
    InputFile();
    explicit InputFile(const std::string& fileSystemPath);
    ~InputFile() override;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // False, with error() set and the stream failed, when it cannot be.
    bool open(const std::string& fileSystemPath);
    bool is_open() const;
    void close();
    // Why the last open failed (an errno value, see openOrdinaryForReading);
    // 0 after one that succeeded.
    int error() const { return m_error; }

private:
    class Buffer;
    std::unique_ptr<Buffer> m_buffer;
    int m_error = 0;
};

} // namespace platform
