// Why a write failed, noted for the thread and told in words that name
// what is wrong where it is wrong.
#include "platform/AtomicFileInternal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <linux/stat.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

thread_local WriteFailure t_lastFailure;

// What a write's errno value means for the file it wrote: the words before
// and after the file's name.
struct Reason {
    int error;
    const char* before;
    const char* after;
};
constexpr Reason kReasons[] = {
    {EROFS, "The file system of ", " is read-only."},
    {ENOSPC, "There is no space left on the disk of ", "."},
    {EDQUOT, "The disk quota is used up where ", " is written."},
    {EISDIR, "", " is a folder."},
    {ENOTDIR, "A part of the path ", " is no folder."},
    {ENAMETOOLONG, "The name ", " is too long."},
    {EIO, "The disk of ", " could not be written."},
    {EFBIG, "", " would grow too large for its disk."},
    {EEXIST, "", " exists already."},
    {EBUSY, "", " is in use."},
    {ETXTBSY, "", " is in use."},
    {EWOULDBLOCK, "", " is being written by another program at this moment; this save was not made, and the file is left as that one leaves it."},
};

std::string describe(const std::string& path, int err)
{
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
    std::string why;
    if (err == ENOENT) {
        why = "The folder " + folder + " does not exist.";
    } else if ((err == EACCES || err == EPERM) && exists && S_ISREG(st.st_mode)
               && detail::marked(file, STATX_ATTR_APPEND)) {
        why = "The file " + file + " is append-only: it may only grow, and it is not replaced.";
    } else if ((err == EACCES || err == EPERM) && exists && S_ISREG(st.st_mode)
               && detail::marked(file, STATX_ATTR_IMMUTABLE)) {
        why = "The file " + file + " is marked immutable: it cannot be changed.";
    } else if ((err == EACCES || err == EPERM) && detail::marked(folder, STATX_ATTR_APPEND)) {
        why = "The folder " + folder + " is append-only: a file may be added to it, but none replaced.";
    } else if (err == EACCES || err == EPERM) {
        const bool readOnly = exists && S_ISREG(st.st_mode)
            && ((st.st_mode & S_IWUSR) == 0 || ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0);
        why = readOnly ? "The file " + file + " is read-only." : "The folder " + folder + " cannot be written.";
    } else if (err == EINVAL && exists && !S_ISREG(st.st_mode)) {
        why = file + " is no ordinary file, and it is not replaced.";
    } else {
        const Reason* reason = std::find_if(std::begin(kReasons), std::end(kReasons),
                                            [err](const Reason& r) { return r.error == err; });
        why = reason != std::end(kReasons) ? reason->before + file + reason->after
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

} // namespace detail

WriteFailure lastWriteFailure()
{
    return t_lastFailure;
}

void clearLastWriteFailure()
{
    t_lastFailure = WriteFailure{};
}

void noteWriteFailure(const std::string& path, int err, const std::string& keptIn)
{
    if (err != 0)
        t_lastFailure = WriteFailure{path, err, keptIn};
}

std::string describeWriteFailure(const std::string& path, int err)
{
    return describe(path, err);
}

std::string describeWriteFailure(const WriteFailure& failure)
{
    std::string why = describe(failure.path, failure.error);
    if (!failure.keptIn.empty()) {
        std::string target;
        const std::string file = resolveWriteTarget(failure.path, target) == 0 ? target : failure.path;
        why += " The file " + file + " is damaged: only a part of its new content could be written into it. Its whole new content is kept in "
            + failure.keptIn + "; saving the file again finishes it.";
    }
    return why;
}

} // namespace platform
