// The record of a running write: what it holds, its text, who wrote it,
// and where it is kept.
#include "platform/AtomicFileInternal.h"

#include "platform/Folders.h"
#include "platform/OwnedFd.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Guards the folder string, which one thread may set while another starts a write or a sweep.
std::mutex g_recordMutex;
std::string& recordFolder()
{
    // Allocated and never freed, so that code still running while the process's statics are
    // destroyed can use it.
    static std::string& folder = *new std::string;
    return folder;
}

// sizeof counts the closing zero byte, which mkostemps must not count in the suffix's length.
constexpr size_t kRecordSuffixLength = sizeof detail::kRecordSuffix - 1;
using detail::kStateLength;
using detail::kStateWidth;

// The caller must have checked that kUniqueLength characters follow at; nothing here tests the
// bounds. The unsigned char matters, since isalnum is undefined for negative values.
bool isUnique(std::string_view name, size_t at)
{
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(at),
                       name.begin() + static_cast<std::ptrdiff_t>(at + detail::kUniqueLength),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

// An id of the system's, read from a small file or given; empty unless it
// is plain characters that a record can hold.
std::string plainId(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    // A tab or line end inside an id would break the record's lines apart. An id of 64 characters
    // passes, one of 65 gives an empty string.
    if (text.size() > 64 || std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c >= 0x7f; }))
        return std::string();
    return text;
}

std::string idFromFile(const char* path)
{
    std::string text;
    return readWholeFile(path, text, 256) == 0 ? plainId(text) : std::string();
}

// The fields are set one by one, so r may be half filled when this returns false; parseWriteRecord
// hands in a record of its own for that reason.
bool parseState(std::string_view text, WriteRecord& r)
{
    // With the 20 digits stateText writes for each number, the tabs stand at 20 and 41 and the
    // numbers start at 0, 21 and 42. Unlike parseDecimal, leading zeros are wanted here.
    if (text.size() != kStateLength || text[kStateWidth] != '\t' || text[2 * kStateWidth + 1] != '\t')
        return false;
    unsigned long long* fields[] = {&r.intoSize, &r.intoModified, &r.intoChanged};
    for (size_t i = 0; i < 3; ++i) {
        const std::string_view digits = text.substr(i * (kStateWidth + 1), kStateWidth);
        unsigned long long value = 0;
        for (char c : digits) {
            // Tested before multiplying, so value cannot wrap: after 1844674407370955161 a 5 still
            // fits, giving the largest 64-bit number, and a 6 is refused.
            if (c < '0' || c > '9' || value > (~0ULL - static_cast<unsigned long long>(c - '0')) / 10)
                return false;
            value = value * 10 + static_cast<unsigned long long>(c - '0');
        }
        *fields[i] = value;
    }
    return true;
}

bool plainPath(const std::string& path)
{
    // CR and LF would end the record's line early. A tab may stay, since a path comes last on its
    // line. The view's length is given because a plain literal would end at the zero byte.
    return !path.empty() && path[0] == '/' && path.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

// The record's text as the version makes it: the first noted neither the
// path given nor the state of the file a copy goes into.
std::string formatRecord(const WriteRecord& r, int version)
{
    const bool copy = !r.into.empty();
    // Comparing an id with its plainId form also refuses one with a trailing line end, which
    // plainId would cut off. An empty result means that no record can be made of r.
    if (r.host.empty() || plainId(r.host) != r.host || r.boot.empty() || plainId(r.boot) != r.boot || r.pid <= 0
        || r.pid > 0x7fffffff || !plainPath(r.temp) || (copy && !plainPath(r.into))
        || (copy && version >= 2 && !plainPath(r.named)))
        return std::string();
    std::string text = "QuorlaWrite\t" + std::to_string(version) + "\r\nhost\t" + r.host + "\r\nboot\t" + r.boot
        + "\r\nwriter\t" + std::to_string(r.pid) + "\t" + std::to_string(r.started);
    // Early in the record, within its first page: a note written over it
    // in place is never half done by a kill.
    if (copy && version >= 2)
        text += detail::kStateLine + detail::stateText(r.intoSize, r.intoModified, r.intoChanged);
    // Brings the line end of the line before it, which was left open so that the state line can
    // come between.
    text += "\r\nfile\t" + std::to_string(r.device) + "\t" + std::to_string(r.inode) + "\r\ntemp\t" + r.temp + "\r\n";
    if (copy)
        text += "into\t" + std::to_string(r.intoDevice) + "\t" + std::to_string(r.intoInode) + "\t" + r.into + "\r\n";
    if (copy && version >= 2)
        text += "named\t" + r.named + "\r\n";
    return text;
}

} // namespace

namespace detail {

// Takes one spelling for each number: "0" passes, while "", "007" and "+7" fail. After a failure
// out may hold the digits read so far. max must be at least 9, or the subtraction below wraps.
bool parseDecimal(std::string_view text, unsigned long long max, unsigned long long& out)
{
    if (text.empty() || (text.size() > 1 && text[0] == '0'))
        return false;
    out = 0;
    for (char c : text) {
        // With max 2147483647 and 214748364 read so far, a 7 is taken, since (max - 7) / 10 is
        // 214748364; an 8 gives 214748363 and is refused.
        if (c < '0' || c > '9' || out > (max - static_cast<unsigned long long>(c - '0')) / 10)
            return false;
        out = out * 10 + static_cast<unsigned long long>(c - '0');
    }
    return true;
}

// Reads the name from its end: suffix, unique part, dash, pid. With stem set, a file's name and a
// dot come before the pid, as tempStem makes them; otherwise the pid starts the name, as in
// keepRecord.
long pidInName(std::string_view name, std::string_view suffix, bool stem)
{
    // The 2 is for the dash and at least one digit, which also keeps the index unique - 1 within
    // the name.
    if (name.size() < suffix.size() + kUniqueLength + 2
        || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return -1;
    const size_t unique = name.size() - suffix.size() - kUniqueLength;
    if (name[unique - 1] != '-' || !isUnique(name, unique))
        return -1;
    size_t from = 0;
    if (stem) {
        // Searching back from the dash finds the dot next to the pid, so in "notes.txt.4321-" the
        // earlier dot does no harm. A dot at 0 would mean an empty file name.
        const size_t dot = name.rfind('.', unique - 1);
        if (dot == std::string_view::npos || dot == 0)
            return -1;
        from = dot + 1;
    }
    unsigned long long pid = 0;
    // Pid 0 is refused because kill takes it as the caller's whole process group, so the sweep
    // would find it existing.
    if (!parseDecimal(name.substr(from, unique - 1 - from), 0x7fffffff, pid) || pid == 0)
        return -1;
    return static_cast<long>(pid);
}

// The same target and pid have to give the same stem each time: the sweep builds it again and
// compares it with the temporary file's name before it finishes a copy.
std::string tempStem(const std::string& target, long pid)
{
    const std::string tail = "." + std::to_string(pid) + "-";
    std::string leaf = leafOf(target);
    // A name the system takes must leave room for the temporary file's; it
    // is cut before a byte that continues a UTF-8 character.
    const size_t room = NAME_MAX - tail.size() - kUniqueLength - (sizeof kTempFileSuffix - 1);
    if (leaf.size() > room) {
        size_t keep = room;
        // leaf[keep] is the first byte dropped. If the cut falls on the third byte of a three-byte
        // character, keep goes back by two and the whole character is dropped.
        while (keep > 0 && (static_cast<unsigned char>(leaf[keep]) & 0xC0) == 0x80)
            --keep;
        leaf.resize(keep);
    }
    const size_t slash = target.rfind('/');
    return (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + leaf + tail;
}

// Worked out once, from the first source that gives a usable id. It may end up empty: then no
// record can be formatted and the sweep does nothing.
const std::string& hostId()
{
    static const std::string id = [] {
        for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"})
            if (std::string found = idFromFile(file); !found.empty())
                return found;
        // The last byte is kept out of the call and stays zero, so a host name cut to fit is still
        // terminated.
        char name[256] = {};
        return ::gethostname(name, sizeof name - 1) == 0 ? plainId(name) : std::string();
    }();
    return id;
}

// A pid and a start time mean something only within one boot; the sweep takes a record with
// another boot id as that of a dead writer.
const std::string& bootId()
{
    static const std::string id = idFromFile("/proc/sys/kernel/random/boot_id");
    return id;
}

// Tells a writer from a later process that got the same pid. 0 means unknown, and the sweep then
// treats an existing process as possibly the writer.
unsigned long long startOf(long pid)
{
    std::string stat;
    if (readWholeFile("/proc/" + std::to_string(pid) + "/stat", stat, 4096) != 0)
        return 0;
    // The name in brackets may hold blanks; the third field follows it.
    size_t at = stat.rfind(')');
    if (at == std::string::npos)
        return 0;
    ++at;
    // In "4321 (a b) S 1 ..." the S is field 3 and the 1 is field 4; field 22 is the process's
    // start time.
    for (int field = 3;; ++field) {
        at = stat.find_first_not_of(' ', at);
        if (at == std::string::npos)
            return 0;
        // The last field has no blank after it, so the text's end stands in for one.
        const size_t end = std::min(stat.find(' ', at), stat.size());
        unsigned long long started = 0;
        if (field == 22)
            return parseDecimal(std::string_view(stat).substr(at, end - at), ~0ULL, started) ? started : 0;
        at = end;
    }
}

// The fixed width lets a new state be written over the old one without moving what follows: 1500
// becomes 00000000000000001500, and the largest 64-bit value fills all 20 digits.
void stateText(char (&out)[kStateLength + 1], unsigned long long size, unsigned long long modified,
               unsigned long long changed)
{
    std::snprintf(out, sizeof out, "%020llu\t%020llu\t%020llu", size, modified, changed);
}

std::string stateText(unsigned long long size, unsigned long long modified, unsigned long long changed)
{
    char text[kStateLength + 1];
    stateText(text, size, modified, changed);
    return std::string(text, kStateLength);
}

// Gives the offset of the first digit after the marker. 0 can stand for no state line, because the
// marker's own length makes a real offset greater.
size_t stateAt(std::string_view text)
{
    const size_t state = text.find(kStateLine);
    return state == std::string_view::npos ? 0 : state + sizeof kStateLine - 1;
}

// Looks only at the first line, as the rest of a later layout is unknown. The sweep asks this
// before removing a record it cannot parse: "3" keeps it, "2" does not.
bool ofLaterVersion(std::string_view text)
{
    constexpr std::string_view head = "QuorlaWrite\t";
    const size_t end = text.find("\r\n");
    unsigned long long version = 0;
    return text.substr(0, head.size()) == head && end != std::string_view::npos && end > head.size()
        && parseDecimal(text.substr(head.size(), end - head.size()), 1000000, version) && version > 2;
}

// Fills in who writes and the temporary path. The caller adds the rest, such as the file's
// identity and, for a copy, where it goes.
bool recordOf(const std::string& temp, WriteRecord& record)
{
    record = WriteRecord{};
    record.host = hostId();
    record.boot = bootId();
    record.pid = static_cast<long>(::getpid());
    record.started = startOf(record.pid);
    return absolute(temp, record.temp);
}

// Returns the record's open, locked descriptor, which the caller owns and must hold until the
// write ends: the lock tells a sweep that the writer lives. A -1 with err 0 means that no folder
// is set; with another err, keeping the record failed.
int keepRecord(const WriteRecord& record, std::string& recordPath, int& err, size_t* noteAt)
{
    err = 0;
    const std::string folder = writeRecordFolder();
    if (folder.empty())
        return -1;
    const std::string text = formatWriteRecord(record);
    if (text.empty()) {
        err = EINVAL;
        return -1;
    }
    const std::string templ =
        folder + "/" + std::to_string(record.pid) + "-" + std::string(kUniqueLength, 'X') + kRecordSuffix;
    std::vector<char> name(templ.begin(), templ.end());
    name.push_back('\0');
    for (int attempt = 0;; ++attempt) {
        // mkostemps has put its own characters over the X's, so each further attempt needs the
        // template afresh.
        std::copy(templ.begin(), templ.end(), name.begin());
        OwnedFd rec(::mkostemps(name.data(), static_cast<int>(kRecordSuffixLength), O_CLOEXEC));
        if (!rec) {
            err = errno;
            return -1;
        }
        while ((err = ::flock(rec.get(), LOCK_EX | LOCK_NB) == 0 ? 0 : errno) == EINTR) {
        }
        // A sweep looks at it this moment: another name, rather than a
        // wait for it.
        if (err == EWOULDBLOCK && attempt < 100) {
            ::unlink(name.data());
            continue;
        }
        // Written only once locked, so a sweep that gets the lock does not read a record still
        // being written by this call.
        if (err == 0)
            err = writeAll(rec.get(), text.data(), text.size());
        // Closing alone would leave an empty or partial record in the folder.
        if (err != 0) {
            ::unlink(name.data());
            return -1;
        }
        if (noteAt != nullptr)
            *noteAt = stateAt(text);
        recordPath = name.data();
        // Without release the descriptor would close here and the lock would go with it.
        return rec.release();
    }
}

} // namespace detail

void setWriteRecordFolder(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(g_recordMutex);
    recordFolder() = folder;
}

// Returns a copy made under the lock, so the caller can use it while another thread sets a new
// folder.
std::string writeRecordFolder()
{
    std::lock_guard<std::mutex> lock(g_recordMutex);
    return recordFolder();
}

// An empty result, when there is no data folder or it cannot be made, turns off both records and
// sweep. Mode 0700 keeps the paths in the records from other users.
std::string programWriteRecordFolder()
{
    const std::string data = userDataFolder();
    if (data.empty())
        return std::string();
    const std::string folder = data + "/saves";
    return makeFolders(folder, 0700) ? folder : std::string();
}

// New records are of version 2 whatever r.version says; version 1 is made only to check one that
// was read.
std::string formatWriteRecord(const WriteRecord& r)
{
    return formatRecord(r, 2);
}

// Takes the lines off the front of text in their fixed order, then formats the result and compares
// it with the input. r is changed only on success.
bool parseWriteRecord(std::string_view text, WriteRecord& r)
{
    const std::string_view whole = text;
    // Each line: its name, a tab, its value up to the line's end.
    auto line = [&text](std::string_view name, std::string_view& value) {
        // An end beyond the name's length also makes text[name.size()] a valid index within this
        // line.
        const size_t end = text.find("\r\n");
        if (end == std::string_view::npos || end <= name.size() || text.compare(0, name.size(), name) != 0
            || text[name.size()] != '\t')
            return false;
        value = text.substr(name.size() + 1, end - name.size() - 1);
        text.remove_prefix(end + 2);
        return true;
    };
    // Only looks, so an absent optional line uses up nothing.
    auto next = [&text](std::string_view name) {
        return text.size() > name.size() && text.compare(0, name.size(), name) == 0 && text[name.size()] == '\t';
    };
    // Splits at the first tab; a second one lands in b's text and fails there as no digit.
    auto pair = [](std::string_view value, unsigned long long max, unsigned long long& a, unsigned long long& b) {
        const size_t tab = value.find('\t');
        return tab != std::string_view::npos && detail::parseDecimal(value.substr(0, tab), max, a)
            && detail::parseDecimal(value.substr(tab + 1), ~0ULL, b);
    };
    std::string_view version, host, boot, writer, state, file, temp;
    unsigned long long pid = 0;
    WriteRecord read;
    if (!line("QuorlaWrite", version) || (version != "1" && version != "2") || !line("host", host)
        || !line("boot", boot) || !line("writer", writer) || !pair(writer, 0x7fffffff, pid, read.started))
        return false;
    read.version = version == "1" ? 1 : 2;
    // Not yet an error when missing: whether the line belongs depends on the into line further
    // down, and the comparison at the end settles it.
    const bool stated = read.version >= 2 && next("left");
    if (stated && (!line("left", state) || !parseState(state, read)))
        return false;
    if (!line("file", file) || !line("temp", temp) || !pair(file, ~0ULL, read.device, read.inode))
        return false;
    std::string_view into, named;
    // Text left after the temp line can only be a copy's lines; a plain write's record ends there.
    if (!text.empty()) {
        // The file a copy goes into: its identity, then its path.
        const size_t tab = line("into", into) ? into.find('\t', into.find('\t') + 1) : std::string_view::npos;
        if (tab == std::string_view::npos || into.find('\t') == std::string_view::npos
            || !pair(into.substr(0, tab), ~0ULL, read.intoDevice, read.intoInode))
            return false;
        read.into = into.substr(tab + 1);
        if (read.version >= 2 && !line("named", named))
            return false;
        read.named = named;
    }
    // The comparison below catches what the steps above let through: text after the last line, a
    // relative path, an id with blanks, or a version 2 copy without its state line.
    read.host = host;
    read.boot = boot;
    read.pid = static_cast<long>(pid);
    read.temp = temp;
    // Exactly what a writer makes, or no record of one.
    if (formatRecord(read, read.version) != whole)
        return false;
    r = std::move(read);
    return true;
}

} // namespace platform
