#pragma once
// Text files as the program's data files keep them: written with CR LF line
// ends (what a text-mode stream of the original platform made of "\n"), read
// accepting CR LF and LF alike. Paths are code-page texts; they are converted
// to the file system's UTF-8 when the file is opened.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "platform/CString.h"
#include "platform/FileMode.h"
#include "platform/Types.h"

namespace platform {

class AtomicFileWriter;

// Every "\n" becomes "\r\n"; one that already follows a "\r" is left alone,
// so text that carries CR LF already is not doubled.
std::string toCrLf(std::string_view text);

// Splits text at LF; a CR right before an LF belongs to the line end, any
// other CR stays in the line. A last line without a line end counts; the
// empty text has no lines.
void splitLines(std::string_view text, CStringArray& lines);

// The file-system form (UTF-8) of a code-page path, and back.
std::string toFileSystemPath(const CString& path);
CString fromFileSystemPath(std::string_view path);

// Sets the thread's last error for a failed open of a file-system path:
// like setLastErrorFromErrno, but a missing folder on the way gives
// ERROR_PATH_NOT_FOUND and only a missing file ERROR_FILE_NOT_FOUND, as the
// system tells them apart. Returns the code.
DWORD setLastErrorForOpen(int err, const std::string& fileSystemPath);

// Opens a file-system path to write (flags as open(2) takes them besides
// the access mode: O_TRUNC, O_APPEND ...), never through a symbolic link. A
// file it finds loses the permission bits that permissions withholds before
// anything is written into it; one without its owner's write bit is not
// opened (EACCES). Nothing but an ordinary file or the null device is
// opened, and the open never waits (see platform/OrdinaryFile.h: EISDIR,
// EINVAL). The descriptor, or -1 with errno set.
int openForWriting(const std::string& fileSystemPath, int flags, unsigned permissions);

// Why the calling thread's last write failed, in words that name the file
// (see describeWriteFailure); empty when none failed since the last clear.
CString lastWriteFailureText();

// Stream buffer that writes to a C stream and turns "\n" into "\r\n".
class CrLfStreamBuf : public std::streambuf {
public:
    explicit CrLfStreamBuf(std::FILE* file = nullptr) : m_file(file) {}
    void setFile(std::FILE* file) { m_file = file; m_lastWasCr = false; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    bool put(std::string_view text);
    std::FILE* m_file;
    bool m_lastWasCr = false;
};

// A text file being written. Failures leave the thread's last error set
// (GetLastError) and return false; the stream then goes into its fail state.
class TextFileWriter {
public:
    // Create truncates or creates the file; Append adds at its end (both
    // as openForWriting). Replace writes a new file beside it that takes its
    // place on close (see AtomicFileWriter); ReplaceAppending starts the new
    // file with the old content. The file ends with at most the permissions
    // given.
    enum class Mode { Create, Append, Replace, ReplaceAppending };

    TextFileWriter();
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    bool open(const CString& path, Mode mode = Mode::Create, unsigned permissions = kOwnerOnlyFileMode);
    bool isOpen() const { return m_file != nullptr; }
    bool write(std::string_view text);
    bool writeLine(std::string_view text);
    bool flush();
    // The bytes in the file so far; -1 when none is open.
    std::int64_t size();
    // The file-system path the bytes go to now: the new file while a
    // replacing writer is open.
    std::string writtenPath() const;
    // Closes the file; false when a write or the close failed. A replacing
    // writer puts the new file in place only when all went well.
    bool close();
    // A replacing writer drops the new file; the old one stays.
    void discard();
    // The open file as an output stream (line ends converted as above).
    std::ostream& stream() { return m_stream; }

private:
    std::FILE* m_file = nullptr;
    CrLfStreamBuf m_buf;
    std::ostream m_stream;
    bool m_failed = false;
    std::string m_path;
    std::unique_ptr<AtomicFileWriter> m_replacing;
};

// The readers below take only what openOrdinaryForReading opens.
// Reads a whole file as bytes. False (last error set, content emptied) when
// it cannot be read.
bool readFileBytes(const CString& path, std::string& content);
// Reads a whole text file into lines (see splitLines).
bool readTextLines(const CString& path, CStringArray& lines);

// Reads a text file line by line without holding it whole.
class TextFileReader {
public:
    TextFileReader() = default;
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    bool open(const CString& path);
    bool isOpen() const { return m_file != nullptr; }
    // The next line without its line end; false at the end of the file.
    bool readLine(CString& line);
    void close();

private:
    std::FILE* m_file = nullptr;
};

} // namespace platform
