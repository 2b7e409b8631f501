/*
 * Keeps an event log in a text file in the user's folder, behind handle-based calls for writing
 * and reading. ReportEvent turns its arguments into one escaped line, and appendLine adds it under
 * a lock file shared between processes, rotating the log when it has grown too large. ReadEventLog
 * reads and parses the whole file on each call, then picks records by number from the position
 * kept in the handle. Handles live in a table guarded by g_mutex, which is not held during file
 * work. Record numbers are not stored in the lines but counted from the header's number.
 */
#include "platform/EventLog.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

#include "platform/PercentEscape.h"
#include "platform/AtomicFile.h"
#include "platform/FileMode.h"
#include "platform/Folders.h"
#include "platform/LastError.h"
#include "platform/OtherProgramWait.h"
#include "platform/OwnedFd.h"
#include "platform/User.h"

// Log file format (text, CR LF line ends; text fields escaped so that they
// hold no tab, line break or byte outside printable ASCII: such bytes and
// '%' are written as %XX):
//   QuorlaEventLog<TAB>1<TAB>number of the first record
//   R<TAB>generated<TAB>written<TAB>type<TAB>category<TAB>event id<TAB>source
//    <TAB>computer<TAB>user<TAB>string count[<TAB>string]...<TAB>data
// A line that does not parse (say, one cut short by a crash) is skipped and
// takes no record number. When the file grows past kRotateBytes it is kept
// as "<file>.1" (replacing an older one) and a new file continues the
// numbering.

namespace {

constexpr size_t kMaxLine = 1u << 20;
constexpr size_t kMaxStrings = 256;
// 8 MiB, tested before an append, so a file that rotates normally ends at most one line above it.
// That stays below kMaxFile, the limit passed when the log is read back.
constexpr off_t kRotateBytes = 8 << 20;
// Atomic because tests may set it while another thread appends.
std::atomic<off_t> g_rotateBytes{kRotateBytes};
constexpr size_t kMaxFile = 16u << 20;
const char kHeaderTag[] = "QuorlaEventLog\t1\t";

BOOL failWith(DWORD e)
{
    SetLastError(e);
    return FALSE;
}

struct LogHandle {
    bool reader = false;
    std::string source;
    DWORD next = 0; // next record number of a sequential read; 0 = not begun
};

// Guards the handle table and the next id. It does not guard the log file, which has its own lock
// in appendLine.
std::mutex g_mutex;
std::unordered_map<std::uintptr_t, LogHandle> g_handles;
// Handles are plain ids, not addresses. They start above zero, so none equals the null that means
// failure, and count upwards, so a closed handle is not found again under a newer one.
std::uintptr_t g_nextHandle = 0x1000;

HEVENTLOG newHandle(LogHandle h)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::uintptr_t id = g_nextHandle;
    g_nextHandle += 8;
    g_handles.emplace(id, std::move(h));
    return reinterpret_cast<HEVENTLOG>(id);
}




// Accepts decimal digits alone, up to max. The test before each step avoids overflow: with max
// 65535 and v 6553, digit 5 passes because 65530 / 10 is 6553, but digit 6 fails because 65529 /
// 10 is 6552. max must be at least 9, or max - d could wrap. On failure v may hold a partial
// value.
bool parseNumber(std::string_view s, std::uint64_t max, std::uint64_t& v)
{
    if (s.empty() || s.size() > 20)
        return false;
    v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        std::uint64_t d = static_cast<unsigned>(c - '0');
        if (v > (max - d) / 10)
            return false;
        v = v * 10 + d;
    }
    return true;
}

// Empty fields are kept, as a field's place tells its meaning: "a", tab, tab, "b" gives three
// fields. The views point into line, which must outlive them.
std::vector<std::string_view> splitTabs(std::string_view line)
{
    std::vector<std::string_view> f;
    size_t start = 0;
    for (;;) {
        size_t t = line.find('\t', start);
        if (t == std::string_view::npos) {
            f.push_back(line.substr(start));
            return f;
        }
        f.push_back(line.substr(start, t - start));
        start = t + 1;
    }
}

bool parseRecord(std::string_view line, EventLogRecord& r)
{
    if (line.size() > kMaxLine)
        return false;
    auto f = splitTabs(line);
    if (f.size() < 12 || f[0] != "R")
        return false;
    std::uint64_t n[5];
    const std::uint64_t max[5] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFF, 0xFFFF, 0xFFFFFFFFu};
    for (int i = 0; i < 5; ++i)
        if (!parseNumber(f[1 + i], max[i], n[i]))
            return false;
    std::uint64_t count = 0;
    // The count must agree with the fields present. With 2 strings there are 13: "R" at 0, the
    // numbers at 1 to 5, the names at 6 to 8, the count at 9, the strings at 10 and 11, the data
    // at 12.
    if (!parseNumber(f[9], kMaxStrings, count) || f.size() != 11 + count)
        return false;
    r = EventLogRecord{};
    r.TimeGenerated = static_cast<DWORD>(n[0]);
    r.TimeWritten = static_cast<DWORD>(n[1]);
    r.EventType = static_cast<WORD>(n[2]);
    r.EventCategory = static_cast<WORD>(n[3]);
    r.EventID = static_cast<DWORD>(n[4]);
    // Unescaping happens after the split, so an escaped tab inside a text cannot shift the fields.
    // r may be partly filled on failure; the caller then discards it.
    if (!platform::percentUnescape(f[6], r.SourceName) || !platform::percentUnescape(f[7], r.ComputerName) || !platform::percentUnescape(f[8], r.UserSid))
        return false;
    std::string s;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (!platform::percentUnescape(f[10 + i], s))
            return false;
        r.Strings.push_back(s);
    }
    if (!platform::percentUnescape(f.back(), s))
        return false;
    r.Data.assign(s.begin(), s.end());
    return true;
}

// Record numbers start at the header's first number; a file without a
// readable header starts at 1.
std::vector<EventLogRecord> parseLog(std::string_view text, size_t* skipped)
{
    std::vector<EventLogRecord> out;
    size_t bad = 0;
    std::uint64_t first = 1;
    size_t pos = 0;
    bool firstLine = true;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        // A last line without its line end is not parsed, even if it looks complete, since more of
        // it may follow.
        if (nl == std::string_view::npos) {
            ++bad; // cut short, or still being written
            break;
        }
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The header is looked for on the first line alone. A first line without the tag falls
        // through and is tried as a record.
        if (firstLine) {
            firstLine = false;
            std::string_view tag(kHeaderTag);
            if (line.substr(0, tag.size()) == tag) {
                std::uint64_t v = 0;
                // A header with an unusable number counts as skipped, and numbering begins at 1.
                if (parseNumber(line.substr(tag.size()), 0xFFFFFFFFu, v) && v > 0)
                    first = v;
                else
                    ++bad;
                continue;
            }
        }
        if (line.empty())
            continue;
        EventLogRecord r;
        if (!parseRecord(line, r) || first + out.size() > 0xFFFFFFFFu) {
            ++bad;
            continue;
        }
        // Numbers have no gaps: after a header of 500, a good, a bad and a good line give 500 and
        // 501. ReadEventLog relies on this to turn a number into an index.
        r.RecordNumber = static_cast<DWORD>(first + out.size());
        out.push_back(std::move(r));
    }
    if (skipped)
        *skipped = bad;
    return out;
}

// The records hold what the program did with whose meter: the owner's.
void keepOwnerOnly(const std::string& path)
{
    // A symbolic link is left alone, and the mode is changed through the descriptor. The result is
    // ignored: the rotated file is already in place, and the new record should still be written.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    platform::keepModeWithin(fd, platform::kOwnerOnlyFileMode);
    ::close(fd);
}

// Appends one record line under the lock that all writers share.
DWORD appendLine(const std::string& record)
{
    std::string file = platform::eventLogFile();
    if (file.empty())
        return ERROR_ACCESS_DENIED;
    // It goes on every road out.
    const platform::OwnedFd lockFd(::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!lockFd)
        return ERROR_ACCESS_DENIED;
    // The lock is on a separate file because rotation renames the log: a lock on the log itself
    // would move away with the old file, while the next writer locked the new one.
    const std::string what = "The program's event log " + file + " is being written by another program at this "
                             "moment. This record waits until that one is done; stopped, it is not written.";
    if (const DWORD held = platform::statusOfLockWait(
            platform::lockWhenFree(lockFd.get(), LOCK_EX, what, platform::kSharedFileLockWaitMs), ERROR_WRITE_FAULT))
        return held;
    std::string text;
    struct stat st {};
    std::uint64_t firstOfNewFile = 1;
    if (::stat(file.c_str(), &st) == 0 && st.st_size > g_rotateBytes.load()) {
        std::string old;
        // The old log is read before it is renamed, to find its last number: if that is 1200, the
        // new header says 1201.
        if (platform::readWholeFile(file, old, kMaxFile) == 0) {
            auto records = parseLog(old, nullptr);
            if (!records.empty())
                firstOfNewFile = std::uint64_t(records.back().RecordNumber) + 1;
        }
        // Record numbers are 32 bits wide, so numbering starts over at 1 when they run out.
        if (firstOfNewFile > 0xFFFFFFFFu)
            firstOfNewFile = 1;
        const std::string rotated = file + ".1";
        // If the rename fails, the record is appended to the old file, which is not empty, so no
        // second header is written.
        if (::rename(file.c_str(), rotated.c_str()) == 0)
            keepOwnerOnly(rotated);
    }
    // The mode given here applies only when the file is created; an existing log is narrowed by
    // the step below.
    platform::OwnedFd fd(::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, platform::kOwnerOnlyFileMode));
    // A log that an earlier version or the user left open to others is
    // closed to them before it takes another record.
    if (fd && platform::keepModeWithin(fd.get(), platform::kOwnerOnlyFileMode) != 0)
        fd.close();
    if (!fd)
        return ERROR_ACCESS_DENIED;
    // The size is asked again, as the earlier result may describe the file that has just been
    // renamed.
    if (::fstat(fd.get(), &st) == 0 && st.st_size == 0) {
        text = kHeaderTag + std::to_string(firstOfNewFile) + "\r\n";
    } else {
        // A line cut short by a crash must not swallow this record.
        char last = '\n';
        // last starts as a line end, so a failed read adds nothing. Otherwise the broken piece
        // becomes a line of its own, which parsing skips.
        if (::pread(fd.get(), &last, 1, st.st_size - 1) == 1 && last != '\n')
            text = "\r\n";
    }
    text += record;
    // The sync comes before success is reported, so a reported record has been passed on to the
    // disk.
    if (platform::writeAll(fd.get(), text.data(), text.size()) != 0 || ::fdatasync(fd.get()) != 0)
        return ERROR_WRITE_FAULT;
    return ERROR_SUCCESS;
}

// Call it with g_mutex held, and use the pointer only while holding it: another thread may close
// the handle and erase the entry.
bool lookup(HEVENTLOG h, LogHandle*& out)
{
    auto it = g_handles.find(reinterpret_cast<std::uintptr_t>(h));
    if (it == g_handles.end())
        return false;
    out = &it->second;
    return true;
}

// Only the local machine is supported: a server name that is not empty is refused. For a reader
// the source is merely stored; ReadEventLog returns the records of all sources.
HEVENTLOG openHandle(LPCSTR server, LPCSTR source, bool reader)
{
    if (server && server[0]) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    if (!source || !source[0]) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    LogHandle h;
    h.reader = reader;
    h.source = source;
    return newHandle(std::move(h));
}

BOOL closeHandle(HEVENTLOG h, bool reader)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    LogHandle* lh = nullptr;
    // The kind must match: closing a writer's handle with CloseEventLog fails and leaves it open.
    if (!lookup(h, lh) || lh->reader != reader)
        return failWith(ERROR_INVALID_HANDLE);
    g_handles.erase(reinterpret_cast<std::uintptr_t>(h));
    return TRUE;
}

} // namespace

HEVENTLOG RegisterEventSource(LPCSTR lpUNCServerName, LPCSTR lpSourceName)
{
    return openHandle(lpUNCServerName, lpSourceName, false);
}

BOOL DeregisterEventSource(HEVENTLOG hEventLog)
{
    return closeHandle(hEventLog, false);
}

HEVENTLOG OpenEventLog(LPCSTR lpUNCServerName, LPCSTR lpSourceName)
{
    return openHandle(lpUNCServerName, lpSourceName, true);
}

BOOL CloseEventLog(HEVENTLOG hEventLog)
{
    return closeHandle(hEventLog, true);
}

BOOL ReportEvent(HEVENTLOG hEventLog, WORD wType, WORD wCategory, DWORD dwEventID, LPCSTR lpUserSid,
                 WORD wNumStrings, DWORD dwDataSize, LPCSTR* lpStrings, const void* lpRawData)
{
    std::string source;
    {
        // The source is copied out so that the table is not locked while appendLine waits for
        // another process.
        std::lock_guard<std::mutex> lock(g_mutex);
        LogHandle* lh = nullptr;
        if (!lookup(hEventLog, lh) || lh->reader)
            return failWith(ERROR_INVALID_HANDLE);
        source = lh->source;
    }
    if (wNumStrings > kMaxStrings || (wNumStrings > 0 && !lpStrings) || (dwDataSize > 0 && !lpRawData))
        return failWith(ERROR_INVALID_PARAMETER);
    DWORD now = static_cast<DWORD>(std::time(nullptr));
    std::string line = "R\t" + std::to_string(now) + "\t" + std::to_string(now) + "\t" + std::to_string(wType) + "\t"
        + std::to_string(wCategory) + "\t" + std::to_string(dwEventID) + "\t";
    platform::percentEscapeInto(line, source);
    line += '\t';
    platform::percentEscapeInto(line, platform::machineName());
    line += '\t';
    if (lpUserSid)
        platform::percentEscapeInto(line, lpUserSid);
    line += '\t';
    line += std::to_string(wNumStrings);
    for (WORD i = 0; i < wNumStrings; ++i) {
        line += '\t';
        // A null entry still gets its tab and becomes an empty text, which keeps the number of
        // fields in step with the count.
        if (lpStrings[i])
            platform::percentEscapeInto(line, lpStrings[i]);
    }
    line += '\t';
    platform::percentEscapeInto(line, std::string_view(static_cast<const char*>(lpRawData ? lpRawData : ""), dwDataSize));
    // The parser uses the same limit, so a longer line would be written but skipped at each read.
    // The line end is not counted on either side.
    if (line.size() > kMaxLine)
        return failWith(ERROR_INVALID_PARAMETER);
    line += "\r\n";
    if (DWORD e = appendLine(line))
        return failWith(e);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL ReadEventLog(HEVENTLOG hEventLog, DWORD dwReadFlags, DWORD dwRecordOffset, std::vector<EventLogRecord>& records,
                  DWORD maxRecords)
{
    records.clear();
    const bool sequential = dwReadFlags & EVENTLOG_SEQUENTIAL_READ;
    const bool seek = dwReadFlags & EVENTLOG_SEEK_READ;
    const bool forwards = dwReadFlags & EVENTLOG_FORWARDS_READ;
    const bool backwards = dwReadFlags & EVENTLOG_BACKWARDS_READ;
    // Exactly one of sequential and seek, and one of forwards and backwards, must be set.
    if (sequential == seek || forwards == backwards || maxRecords == 0)
        return failWith(ERROR_INVALID_PARAMETER);
    DWORD next = 0;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        LogHandle* lh = nullptr;
        if (!lookup(hEventLog, lh) || !lh->reader)
            return failWith(ERROR_INVALID_HANDLE);
        next = lh->next;
    }
    std::string text;
    std::string file = platform::eventLogFile();
    // A log that does not exist yet is treated as an empty one, so the caller gets
    // ERROR_HANDLE_EOF and not a read error.
    int e = file.empty() ? ENOENT : platform::readWholeFile(file, text, kMaxFile);
    if (e != 0 && e != ENOENT)
        return failWith(ERROR_READ_FAULT);
    std::vector<EventLogRecord> all = parseLog(text, nullptr);
    if (all.empty())
        return failWith(ERROR_HANDLE_EOF);
    const std::uint64_t first = all.front().RecordNumber;
    const std::uint64_t last = all.back().RecordNumber;
    std::int64_t at;
    if (seek) {
        if (dwRecordOffset < first || dwRecordOffset > last)
            return failWith(ERROR_INVALID_PARAMETER);
        at = dwRecordOffset;
    } else if (next == 0) {
        at = static_cast<std::int64_t>(forwards ? first : last);
    } else {
        at = next;
    }
    // at is signed and 64 bits wide, so stepping past either end cannot wrap. With records 500 to
    // 502, a backward read from 501 for up to 5 records returns 501 and 500 and stops at 499.
    while (records.size() < maxRecords && at >= static_cast<std::int64_t>(first)
           && at <= static_cast<std::int64_t>(last)) {
        records.push_back(all[static_cast<size_t>(at - static_cast<std::int64_t>(first))]);
        at += forwards ? 1 : -1;
    }
    {
        // The handle is looked up again because it may have been closed during the file work; the
        // records are returned even then. Seek reads store their position too, so a sequential
        // read can go on from there. Zero must not be stored, as it means not begun and would
        // restart a backward read at the newest record.
        std::lock_guard<std::mutex> lock(g_mutex);
        LogHandle* lh = nullptr;
        if (lookup(hEventLog, lh))
            // A backward read past the oldest record stays at its end.
            lh->next = at < 1 ? 0xFFFFFFFFu : static_cast<DWORD>(std::min<std::int64_t>(at, 0xFFFFFFFF));
    }
    if (records.empty())
        return failWith(ERROR_HANDLE_EOF);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

namespace platform {

// Empty when there is no user folder: appendLine then refuses the record, and ReadEventLog reports
// the end of the log.
std::string eventLogFile()
{
    std::string folder = userDataFolder();
    return folder.empty() ? std::string() : folder + "/eventlog-application.txt";
}

std::vector<EventLogRecord> parseEventLogText(const std::string& text, size_t* skipped)
{
    return parseLog(text, skipped);
}

void setEventLogRotateBytesForTesting(long long bytes)
{
    // Zero or a negative value brings back the default. With 200, the next append that finds more
    // than 200 bytes in the file rotates it.
    g_rotateBytes.store(bytes > 0 ? static_cast<off_t>(bytes) : kRotateBytes);
}

} // namespace platform
