#pragma once
// A trace file: a header, then one CR LF line per call. Opening and writing
// never change the caller's last system error; write errors are ignored.
// Several tracers (on several threads) may share one trace file.
#include <functional>
#include <mutex>

#include "platform/CString.h"
#include "platform/TextFile.h"

class Trace {
public:
    // Without append the file is truncated, but only a trace file (one that
    // begins with a trace header) or an empty one: any other file is left
    // alone and nothing is traced into it. With append its lines stay and
    // the header says " appending" when it was not empty. A symbolic link is
    // never written through. A file left unwritten is reported on the
    // debugger output and to the refusal notice below.
    Trace(const CString& path, bool flushEachLine, bool append);
    virtual ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    void writeLine(const CString& text);
    void writeLine(const char* text, int length);

    void setFlushEachLine(bool flush);
    bool getFlushEachLine() const;

    const CString& getPath() const { return m_path; }
    bool isOpen() const;

    // A trace path from imported settings (an option text or a connection
    // profile): a relative one resolves inside the user's data folder, an
    // absolute one is taken only when it lies there. False when it leads
    // elsewhere or names the folder itself (resolved is then left as it
    // was); an empty path stays empty. Paths the user picks in the program
    // are taken as they are.
    static bool resolveImportedPath(const CString& path, CString& resolved);

    // Tells the user, once a run for each path, in words, that a trace is
    // not written there and why: the path is a symbolic link, the file was
    // not written by a trace, or it cannot be opened. The program's start-up
    // installs it; without one the debugger output alone hears of it.
    using RefusalNotice = std::function<void(const CString& text)>;
    static void setRefusalNotice(RefusalNotice notice);
    static bool isRefusalNoticeInstalled();

private:
    void writeLineLocked(const char* text, int length);

    mutable std::mutex m_mutex;
    platform::TextFileWriter m_file;
    bool m_flushEachLine;
    CString m_path;
};
