// The sweep of what writes killed before their end left: their temporary
// files, and the copies into files of several names that they cut.
#include "platform/AtomicFileInternal.h"
#include "platform/OwnedFd.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

using detail::Finished;

bool processExists(long pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool writerMayLive(const WriteRecord& record)
{
    if (record.boot != detail::bootId() || !processExists(record.pid))
        return false;
    const unsigned long long started = detail::startOf(record.pid);
    return record.started == 0 || started == 0 || started == record.started;
}

// The temporary file lies beside the file it was for, under the name its
// writer gave it.
bool besideItsFile(const WriteRecord& r)
{
    const std::string leaf = detail::leafOf(r.temp);
    const std::string stem = detail::leafOf(detail::tempStem(r.into, r.pid));
    return detail::folderOf(r.temp) == detail::folderOf(r.into)
        && leaf.size() == stem.size() + detail::kUniqueLength + std::strlen(kTempFileSuffix)
        && leaf.compare(0, stem.size(), stem) == 0 && detail::pidInName(leaf, kTempFileSuffix, true) == r.pid;
}

// What a sweep left alone, waiting to be told. A record the sweep is done
// with stays until then: a sweep by a later save, which nobody tells,
// leaves it for the next start to tell.
struct Notice {
    std::string record;
    std::string text;
    bool done = false;
    unsigned long long device = 0;
    unsigned long long inode = 0;
};
std::mutex g_noticeMutex;
std::vector<Notice>& notices()
{
    static auto& list = *new std::vector<Notice>;
    return list;
}

// Said once a process for each record.
void notice(const std::string& record, const std::string& text)
{
    static auto& told = *new std::vector<std::string>;
    std::lock_guard<std::mutex> lock(g_noticeMutex);
    if (std::find(told.begin(), told.end(), record) != told.end())
        return;
    told.push_back(record);
    notices().push_back(Notice{record, text});
}

// The sweep is done with the record held: true when it waits for its
// notice to be told, false when it may go now.
bool keptUntilTold(const std::string& record, const struct stat& held)
{
    std::lock_guard<std::mutex> lock(g_noticeMutex);
    for (Notice& n : notices()) {
        if (n.record == record) {
            n.done = true;
            n.device = static_cast<unsigned long long>(held.st_dev);
            n.inode = static_cast<unsigned long long>(held.st_ino);
            return true;
        }
    }
    return false;
}

// The words for a cut copy the sweep did not finish.
enum class Left {
    Kept,      // the writer's whole temporary file stays
    AsTheyAre, // a temporary file that may be none of the writer's
    Gone,      // the temporary file is gone
    Again,     // finishing failed; tried again at the next start
};
std::string leftAlone(const WriteRecord& r, const std::string& why, Left left)
{
    const std::string cut = "A save of " + r.into + " was cut short when the program ended";
    switch (left) {
    case Left::Kept:
        return cut + ", and it is not finished: " + why + ". " + r.into
            + " is left as it is; the whole content that save meant for it is kept in " + r.temp + ".";
    case Left::AsTheyAre:
        return cut + ", and it is not finished: " + why + ". " + r.into + " and " + r.temp + " are left as they are.";
    case Left::Gone:
        return cut + ", and its temporary file " + r.temp + " is gone: " + r.into + " may be damaged.";
    case Left::Again:
        break;
    }
    return cut + ", and finishing it failed: " + why + ". " + r.into + " is damaged; its whole new content is kept in "
        + r.temp + ", and the program tries again at its next start.";
}

// Takes the temporary file a dead writer's record names, if it is still the
// file that writer made; a cut copy into a file of several names is
// finished first. False when the record has to stay: the file is held by
// someone, could not be looked at, or its copy is to be tried again.
bool removeRecordedTemp(const WriteRecord& record, const std::string& recordPath, const detail::CopyNote& note)
{
    const bool copy = !record.into.empty();
    // Nothing is taken then; but a copy's file may be damaged.
    auto leave = [&](const std::string& why, Left left) {
        if (copy)
            notice(recordPath, leftAlone(record, why, left));
        return true;
    };
    if (detail::pidInName(detail::leafOf(record.temp), kTempFileSuffix, true) != record.pid)
        return leave("the temporary file named is none the program makes", Left::AsTheyAre);
    struct stat named {};
    if (::lstat(record.temp.c_str(), &named) != 0)
        return errno == ENOENT || errno == ENOTDIR ? leave(std::string(), Left::Gone) : false;
    // Killed between the record and the file's identity in it: the file the
    // writer made is still empty, for it wrote nothing before naming it.
    const bool pending = record.device == 0 && record.inode == 0;
    // Replaced, moved away, copied back or written since: no longer what
    // the writer made.
    if (!S_ISREG(named.st_mode) || named.st_uid != ::geteuid()
        || (pending ? named.st_size != 0 : named.st_dev != record.device || named.st_ino != record.inode))
        return leave("the temporary file named is no longer the one the program made", Left::AsTheyAre);
    if (copy && !pending && !besideItsFile(record))
        return leave("the temporary file named does not lie beside it", Left::AsTheyAre);
    // Its lock, and that of the file a copy goes into, go on every road out.
    const OwnedFd fd(::open(record.temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd)
        return errno == ENOENT || errno == ELOOP;
    struct stat held {};
    bool done = ::fstat(fd.get(), &held) == 0;
    if (done && detail::sameFile(held, named) && (!pending || held.st_size == 0)) {
        // Held: a writer the pid does not show, e.g. of another pid namespace.
        done = ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0;
        // Still under this name once locked: nobody renamed it meanwhile.
        bool take = done && ::lstat(record.temp.c_str(), &named) == 0 && detail::sameFile(held, named);
        if (take && copy && !pending) {
            std::string why;
            switch (detail::finishCopy(fd.get(), record, note, true, why)) {
            case Finished::Done:
                break;
            case Finished::Busy:
                done = take = false;
                break;
            case Finished::Later:
                notice(recordPath, leftAlone(record, why, Left::Again));
                done = take = false;
                break;
            case Finished::Refused:
                notice(recordPath, leftAlone(record, why, Left::Kept));
                take = false;
                break;
            }
        }
        if (take)
            ::unlink(record.temp.c_str());
    }
    return done;
}

void sweepRecord(const std::string& path, long namedPid)
{
    // Written as well: finishing a copy notes its steps in the record.
    const OwnedFd fd(::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd)
        return;
    struct stat held {}, named {};
    std::string text;
    // A writer holds the lock on its record as long as it lives.
    if (::fstat(fd.get(), &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid()
        && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0
        && detail::sameFile(held, named) && detail::readAll(fd.get(), text, detail::kMaxRecord) == 0) {
        WriteRecord record;
        if (!parseWriteRecord(text, record)) {
            // Cut short by a crash; or made this instant, its writer not yet
            // holding it.
            if (!processExists(namedPid) && !detail::ofLaterVersion(text))
                ::unlink(path.c_str());
        } else if (record.host == detail::hostId() && !writerMayLive(record)) {
            const detail::CopyNote note{fd.get(), detail::stateAt(text), record.temp};
            if (removeRecordedTemp(record, path, note) && !keptUntilTold(path, held))
                ::unlink(path.c_str());
        }
    }
}

} // namespace

namespace detail {

Finished finishCopy(int temp, const WriteRecord& r, const CopyNote& note, bool byPath, std::string& why)
{
    if (r.version < 2) {
        why = "its record was made by an earlier version of the program, which did not note what the file was";
        return Finished::Refused;
    }
    struct stat t {};
    if (!besideItsFile(r) || ::fstat(temp, &t) != 0 || static_cast<unsigned long long>(t.st_dev) != r.intoDevice) {
        why = "the temporary file named does not lie beside it";
        return Finished::Refused;
    }
    // Never beside another copy into it: that one's content wins, and the
    // record stays for the next sweep, which then finds the file changed.
    const OwnedFd out(openCopyTarget(r.into, r, true, false, note.temp));
    if (!out) {
        const int e = errno;
        if (e == EWOULDBLOCK)
            return Finished::Busy;
        if (e == ESTALE || e == ENOENT || e == ELOOP || e == ENOTDIR) {
            why = e == ESTALE ? "the file was changed or replaced since" : "the file no longer exists";
            return Finished::Refused;
        }
        why = errorText(e);
        return Finished::Later;
    }
    if (byPath) {
        std::string led;
        struct stat named {};
        if (resolveWriteTarget(r.named, led) != 0 || ::stat(led.c_str(), &named) != 0
            || static_cast<unsigned long long>(named.st_dev) != r.intoDevice
            || static_cast<unsigned long long>(named.st_ino) != r.intoInode) {
            why = r.named + " no longer leads to that file";
            return Finished::Refused;
        }
    }
    bool touched = false;
    const int e = copyContent(temp, out.get(), touched, note);
    if (e == 0)
        return Finished::Done;
    why = errorText(e);
    return Finished::Later;
}

} // namespace detail

void removeInterruptedWrites()
{
    const std::string folder = writeRecordFolder();
    if (folder.empty() || detail::hostId().empty() || detail::bootId().empty())
        return;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::pair<std::string, long>> records;
    while (struct dirent* e = ::readdir(dir)) {
        const long pid = detail::pidInName(e->d_name, detail::kRecordSuffix, false);
        if (pid > 0)
            records.emplace_back(folder + "/" + e->d_name, pid);
    }
    ::closedir(dir);
    for (const auto& [path, pid] : records)
        sweepRecord(path, pid);
}

std::vector<std::string> takeSweepNotices()
{
    std::vector<Notice> taken;
    {
        std::lock_guard<std::mutex> lock(g_noticeMutex);
        taken.swap(notices());
    }
    std::vector<std::string> texts;
    for (const Notice& n : taken) {
        texts.push_back(n.text);
        if (!n.done)
            continue;
        // Told now: the record goes, if it is still the one swept and no
        // other sweep holds it.
        const OwnedFd fd(::open(n.record.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat held {}, named {};
        if (fd && ::fstat(fd.get(), &held) == 0 && static_cast<unsigned long long>(held.st_dev) == n.device
            && static_cast<unsigned long long>(held.st_ino) == n.inode && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0
            && ::lstat(n.record.c_str(), &named) == 0 && detail::sameFile(held, named))
            ::unlink(n.record.c_str());
    }
    return texts;
}

void startWriteRecords()
{
    setWriteRecordFolder(programWriteRecordFolder());
    removeInterruptedWrites();
}

} // namespace platform
