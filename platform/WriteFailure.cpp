// Why a write failed, noted for the thread and told in words that name
// what is wrong where it is wrong.
#include "platform/AtomicFileInternal.h"
#include "platform/OrdinaryFile.h"
#include "platform/OtherProgramWait.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <linux/stat.h>
#include <string>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

thread_local WriteFailure t_lastFailure;

// What a write's errno value means for the file it wrote: the words before
// and after the file's name; read: they fit a failed read too.
struct Reason {
    int error;
    const char* before;
    const char* after;
    bool read = false;
};
constexpr Reason kReasons[] = {
    {EROFS, "The file system of ", " is read-only."},
    {ENOSPC, "There is no space left on the disk of ", "."},
    {EDQUOT, "The disk quota is used up where ", " is written."},
    {EISDIR, "", " is a folder.", true},
    {ENOTDIR, "A part of the path ", " is no folder.", true},
    {ENAMETOOLONG, "The name ", " is too long.", true},
    {EIO, "The disk of ", " could not be written."},
    {EFBIG, "", " would grow too large for its disk."},
    {EEXIST, "", " exists already."},
    {EBUSY, "", " is in use."},
    {ETXTBSY, "", " is in use."},
    {EWOULDBLOCK, "", " is being written by another program at this moment; this save was not made, and the file is left as that one leaves it."},
    {kWaitStopped, "The wait for another program that writes ", " was stopped: this save was not made, and the file is left as that one leaves it."},
};

const Reason* reasonFor(int err)
{
    const Reason* reason = std::find_if(std::begin(kReasons), std::end(kReasons),
                                        [err](const Reason& r) { return r.error == err; });
    return reason != std::end(kReasons) ? reason : nullptr;
}

// What is no file of the user's, in words after its name, and what did not
// happen to it: a save does not replace it, a trace or a report writes
// nothing into it, a read takes nothing from it.
enum class Use { Save, InPlace, Read };
std::string kindOf(const struct stat& st, Use use)
{
    const char* kind = kindOfMode(st.st_mode);
    const std::string what = kind ? std::string(kind) + ", not a file" : std::string("no ordinary file");
    switch (use) {
    case Use::Read:
        return " cannot be read: it is " + what + ".";
    case Use::InPlace:
        return " is " + what + ", and nothing is written into it.";
    case Use::Save:
        break;
    }
    return " is " + what + ", and it is not replaced.";
}

// Why the records' folder could not take the record of a copy in place
// (err 0: look at it now).
std::string recordTrouble(const std::string& folder, int err)
{
    struct stat st {};
    if (err == 0)
        err = ::stat(folder.c_str(), &st) != 0 ? errno : !S_ISDIR(st.st_mode) ? ENOTDIR : 0;
    if (err == 0 && detail::marked(folder, STATX_ATTR_IMMUTABLE))
        err = EPERM;
    if (err == 0 && ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        err = errno;
    struct statvfs room {};
    if (err == 0 && ::statvfs(folder.c_str(), &room) == 0 && (room.f_bfree == 0 || room.f_ffree == 0))
        err = ENOSPC;
    switch (err) {
    case ENOSPC:
        return "there is no space left on its disk";
    case EDQUOT:
        return "the disk quota is used up there";
    case ENOENT:
        return "it does not exist";
    case ENOTDIR:
        return "it is no folder";
    case EROFS:
        return "its file system is read-only";
    case EACCES:
    case EPERM:
        return detail::marked(folder, STATX_ATTR_IMMUTABLE) ? "it is marked immutable" : "it cannot be written";
    case EINVAL:
        return "no record can name this file, or this machine, as a record must";
    case 0:
        return "it took none when the save was made";
    default:
        return detail::errorText(err);
    }
}

std::string describe(const std::string& path, int err, int recordError, Use use)
{
    if (path.empty())
        return "No file was named to save to.";
    std::string target;
    const int resolved = resolveWriteTarget(path, target);
    struct stat st {};
    const bool isLink = ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    if (isLink && resolved == ENOENT) {
        std::vector<char> text(4096);
        const ssize_t n = ::readlink(path.c_str(), text.data(), text.size() - 1);
        return "The link " + path + " points to "
            + (n > 0 ? std::string(text.data(), static_cast<size_t>(n)) : std::string("a file"))
            + ", which does not exist.";
    }
    if (err == ELOOP && isLink && resolved == 0)
        return path + " is a symbolic link, and this file is never written through one.";
    if (err == ELOOP)
        return "The links from " + path + " go round in a loop, or there are too many of them.";
    const std::string file = resolved == 0 ? target : path;
    const bool exists = resolved == 0 && ::lstat(file.c_str(), &st) == 0;
    const std::string folder = detail::folderOf(file);
    const char* kernel = exists && S_ISDIR(st.st_mode) ? nullptr : detail::kernelFileSystem(folder);
    std::string why;
    if (kernel != nullptr) {
        why = file + " belongs to the system kernel's own file system (" + kernel + "), where no file can be saved.";
    } else if (err == ECANCELED) {
        const std::string records = writeRecordFolder();
        why = "The file " + file + " has several names, so a save writes into it in place; that is done only where a record of the save lets one cut short be finished"
            + (records.empty() ? ", and this run of the program keeps no records"
                               : ", and the folder of the records, " + records + ", cannot take one: " + recordTrouble(records, recordError))
            + ". " + file + " is left as it is.";
    } else if (err == ENOENT) {
        why = "The folder " + folder + " does not exist.";
    } else if ((err == EACCES || err == EPERM) && exists && S_ISREG(st.st_mode)
               && detail::marked(file, STATX_ATTR_APPEND)) {
        why = "The file " + file + " is append-only: it may only grow, and it is not replaced.";
    } else if ((err == EACCES || err == EPERM) && exists && S_ISREG(st.st_mode)
               && detail::marked(file, STATX_ATTR_IMMUTABLE)) {
        why = "The file " + file + " is marked immutable: it cannot be changed.";
    } else if ((err == EACCES || err == EPERM) && detail::marked(folder, STATX_ATTR_APPEND)) {
        why = "The folder " + folder + " is append-only: a file may be added to it, but none replaced.";
    } else if ((err == EACCES || err == EPERM) && detail::marked(folder, STATX_ATTR_IMMUTABLE)) {
        why = "The folder " + folder + " is marked immutable: no file in it can be added or replaced.";
    } else if (err == EACCES || err == EPERM) {
        const bool readOnly = exists && S_ISREG(st.st_mode)
            && ((st.st_mode & S_IWUSR) == 0 || ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0);
        why = readOnly ? "The file " + file + " is read-only." : "The folder " + folder + " cannot be written.";
    } else if (err == EINVAL && exists && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        why = file + kindOf(st, use);
    } else {
        const Reason* reason = reasonFor(err);
        why = reason ? reason->before + file + reason->after
                     : "Writing " + file + " failed: " + detail::errorText(err) + ".";
    }
    if (isLink && resolved == 0)
        why += " (" + path + " is a link to " + file + ".)";
    return why;
}

} // namespace

namespace detail {

bool marked(const std::string& path, unsigned long long attribute)
{
    struct statx st {};
    return ::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS, &st) == 0
        && (st.stx_attributes_mask & attribute) != 0 && (st.stx_attributes & attribute) != 0;
}

const char* kernelFileSystem(const std::string& folder)
{
    struct Kind {
        unsigned long magic;
        const char* name;
    };
    static constexpr Kind kKinds[] = {
        {0x9fa0, "proc"},          {0x62656572, "sysfs"},     {0x27e0eb, "cgroup"},
        {0x63677270, "cgroup2"},   {0x64626720, "debugfs"},   {0x74726163, "tracefs"},
        {0x73636673, "securityfs"}, {0xf97cff8c, "selinuxfs"}, {0x43415d53, "smackfs"},
        {0xcafe4a11, "bpf"},       {0x6165676c, "pstore"},    {0xde5e81e4, "efivarfs"},
        {0x62656570, "configfs"},  {0x42494e4d, "binfmt_misc"}, {0x65735543, "fusectl"},
    };
    struct statfs st {};
    if (::statfs(folder.c_str(), &st) != 0)
        return nullptr;
    const auto magic = static_cast<unsigned long>(st.f_type) & 0xffffffffUL;
    const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds), [magic](const Kind& k) { return k.magic == magic; });
    return kind == std::end(kKinds) ? nullptr : kind->name;
}

} // namespace detail

WriteFailure lastWriteFailure()
{
    return t_lastFailure;
}

void clearLastWriteFailure()
{
    t_lastFailure = WriteFailure{};
}

void noteWriteFailure(const std::string& path, int err, const std::string& keptIn, int recordError)
{
    noteWriteFailure(WriteFailure{path, err, keptIn, recordError});
}

void noteWriteFailure(const WriteFailure& failure)
{
    if (failure.error != 0)
        t_lastFailure = failure;
}

std::string describeWriteFailure(const std::string& path, int err)
{
    return describe(path, err, 0, Use::Save);
}

std::string describeWriteFailure(const WriteFailure& failure)
{
    std::string why = describe(failure.path, failure.error, failure.recordError, failure.inPlace ? Use::InPlace : Use::Save);
    if (!failure.keptIn.empty()) {
        std::string target;
        const std::string file = resolveWriteTarget(failure.path, target) == 0 ? target : failure.path;
        why += " The file " + file + " is damaged: only a part of its new content could be written into it. Its whole new content is kept in "
            + failure.keptIn + "; saving the file again finishes it.";
    }
    return why;
}

std::string describeReadFailure(const std::string& path, int err)
{
    struct stat st {};
    switch (err) {
    case ENOENT:
        return path + " does not exist.";
    case EACCES:
    case EPERM:
        return path + " cannot be read: this user may not read it.";
    case EFBIG:
        return path + " is too large to be read.";
    case EINVAL:
    case ENXIO:
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
            return path + kindOf(st, Use::Read);
        break;
    default:
        if (const Reason* reason = reasonFor(err); reason && reason->read)
            return reason->before + path + reason->after;
    }
    return path + " cannot be read: " + detail::errorText(err) + ".";
}

} // namespace platform
