#include "platform/AtomicFile.h"

#include "platform/AtomicFileInternal.h"
#include "platform/OrdinaryFile.h"
#include "platform/OtherProgramWait.h"
#include "platform/OwnedFd.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <linux/stat.h>
#include <mutex>
#include <string_view>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

using detail::CopyNote;
using detail::folderOf;
using detail::nanoseconds;

namespace {

std::atomic<AtomicWriteHook> g_hook{nullptr};

// A save off the window's thread waits this long for another's copy into
// the file it writes in place, or starts from; a holder that keeps it
// longer is no save of ours at work. The window's waits as long as the
// user lets it.
constexpr int kLockWaitMs = 10000;

int syncFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int rc = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot sync a folder; the rename is still atomic.
    return rc == EINVAL ? 0 : rc;
}

// The lock (LOCK_EX or LOCK_SH) on the file a copy goes into: 0,
// EWOULDBLOCK while another holds it (after the wait, with wait),
// kWaitStopped, or another errno value. temp: for the test hook.
int lockFile(int fd, int how, bool wait, const std::string& file, const std::string& temp)
{
    if (!wait) {
        int e;
        while ((e = ::flock(fd, how | LOCK_NB) == 0 ? 0 : errno) == EINTR) {
        }
        return e;
    }
    const std::string what = file + " is being written by another program at this moment. This save waits until "
                                    "that one is done; stopped, it is not made, and the file stays as that program "
                                    "leaves it.";
    return lockWhenFree(fd, how, what, kLockWaitMs, [&temp] { return detail::callHook(AtomicWriteStage::Waiting, temp); });
}

// A note that cannot be written leaves the one before, which a sweep then
// finds changed: it leaves the file alone rather than write into it.
// Nothing is allocated on the way: no step of a copy under way throws.
void noteState(const CopyNote& note, int fd)
{
    struct stat st {};
    if (note.recordFd < 0 || ::fstat(fd, &st) != 0)
        return;
    char text[detail::kStateLength + 1];
    detail::stateText(text, static_cast<unsigned long long>(st.st_size), nanoseconds(st.st_mtim),
                      nanoseconds(st.st_ctim));
    [[maybe_unused]] const ssize_t n = ::pwrite(note.recordFd, text, detail::kStateLength, static_cast<off_t>(note.at));
}

bool stateIs(const struct stat& st, const WriteRecord& r)
{
    return static_cast<unsigned long long>(st.st_dev) == r.intoDevice
        && static_cast<unsigned long long>(st.st_ino) == r.intoInode
        && static_cast<unsigned long long>(st.st_size) == r.intoSize && nanoseconds(st.st_mtim) == r.intoModified
        && nanoseconds(st.st_ctim) == r.intoChanged;
}

// Copies bytes [begin, end) of from into to at the same place through buf,
// noting each piece; the hook is told once written passes half of total.
int copyRange(int from, int to, off_t begin, off_t end, const CopyNote& note, std::vector<char>& buf, off_t& written,
              off_t total, bool& toldHalf)
{
    for (off_t at = begin; at < end;) {
        const ssize_t r = ::pread(from, buf.data(), static_cast<size_t>(std::min<off_t>(end - at, buf.size())), at);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return r < 0 ? errno : EIO;
        for (ssize_t done = 0; done < r;) {
            const ssize_t w = ::pwrite(to, buf.data() + done, static_cast<size_t>(r - done), at + done);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return w < 0 ? errno : EIO;
            done += w;
        }
        noteState(note, to);
        at += r;
        written += r;
        if (!toldHalf && written >= total / 2) {
            toldHalf = true;
            if (const int e = detail::callHook(AtomicWriteStage::PartlyCopied, note.temp))
                return e;
        }
    }
    return 0;
}

// The copies that this process cut in files of several names: the record
// of each stays locked, so that no sweep takes it while the process lives.
struct CutCopy {
    std::string record;
    int recordFd = -1;
    size_t at = 0;
    WriteRecord what;
};
std::mutex g_cutMutex;
std::vector<CutCopy>& cutCopies()
{
    static auto& list = *new std::vector<CutCopy>;
    return list;
}

void dropCut(const CutCopy& cut)
{
    // Only the very file this process made: the user may have moved it
    // away and put a file of their own under its name.
    struct stat st {};
    if (::lstat(cut.what.temp.c_str(), &st) == 0 && S_ISREG(st.st_mode)
        && static_cast<unsigned long long>(st.st_dev) == cut.what.device
        && static_cast<unsigned long long>(st.st_ino) == cut.what.inode)
        ::unlink(cut.what.temp.c_str());
    if (cut.recordFd >= 0) {
        ::unlink(cut.record.c_str());
        ::close(cut.recordFd);
    }
}

// Before a save of the file file: every copy this process cut in it is
// finished, if the file is still as that copy left it.
void settleCutCopies(const struct stat& file)
{
    std::lock_guard<std::mutex> lock(g_cutMutex);
    auto& list = cutCopies();
    for (auto it = list.begin(); it != list.end();) {
        const WriteRecord& r = it->what;
        if (static_cast<unsigned long long>(file.st_dev) != r.intoDevice
            || static_cast<unsigned long long>(file.st_ino) != r.intoInode) {
            ++it;
            continue;
        }
        const OwnedFd temp(::open(r.temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat t {};
        std::string why;
        const bool done = temp && ::fstat(temp.get(), &t) == 0
            && static_cast<unsigned long long>(t.st_dev) == r.device
            && static_cast<unsigned long long>(t.st_ino) == r.inode
            && detail::finishCopy(temp.get(), r, CopyNote{it->recordFd, it->at, r.temp}, false, why)
                == detail::Finished::Done;
        if (done) {
            dropCut(*it);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

// Once a save replaced the content of the file (device, inode), or left
// its own whole copy (kept), what earlier copies of this process left of
// the file goes.
void dropCutCopies(unsigned long long device, unsigned long long inode, const std::string& kept)
{
    std::lock_guard<std::mutex> lock(g_cutMutex);
    auto& list = cutCopies();
    for (auto it = list.begin(); it != list.end();) {
        if (it->what.intoDevice == device && it->what.intoInode == inode && it->what.temp != kept) {
            dropCut(*it);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

// The final mode of a temporary file that a nested writer may have replaced
// under its name since it was opened.
int setModeByName(const std::string& temp, unsigned mode)
{
    const int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int rc = ::fchmod(fd, static_cast<mode_t>(mode)) == 0 ? 0 : errno;
    ::close(fd);
    return rc;
}

// Six characters for the name of a temporary file; not guessable, so that
// nobody prepares a file under it.
std::string uniquePart()
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[detail::kUniqueLength];
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        static std::atomic<unsigned long long> counter{0};
        unsigned long long mix = static_cast<unsigned long long>(::clock()) ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ULL)
            ^ static_cast<unsigned long long>(::getpid());
        for (unsigned char& b : bytes) {
            b = static_cast<unsigned char>(mix);
            mix = mix * 6364136223846793005ULL + 1442695040888963407ULL;
        }
    }
    std::string out;
    for (unsigned char b : bytes)
        out += kLetters[b % (sizeof kLetters - 1)];
    return out;
}

// Why a file that stands at target must not be replaced; 0 when it may.
int refusalOf(const std::string& target, const struct stat& st)
{
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (!S_ISREG(st.st_mode))
        return EINVAL;
    // The user's word, also to a writer the system lets through (root).
    if ((st.st_mode & S_IWUSR) == 0)
        return EACCES;
    // It may only grow, and neither be replaced nor written over.
    if (detail::marked(target, STATX_ATTR_APPEND))
        return EPERM;
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return errno;
    return 0;
}

} // namespace

namespace detail {

int callHook(AtomicWriteStage stage, const std::string& temp)
{
    if (AtomicWriteHook h = g_hook.load())
        return h(stage, temp);
    return 0;
}

int readAll(int fd, std::string& out, std::size_t maxBytes)
{
    // The size is only a hint: read until end of file, bounded by maxBytes.
    char buf[65536];
    for (;;) {
        const ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return errno;
        if (r == 0)
            return 0;
        if (out.size() + static_cast<size_t>(r) > maxBytes)
            return EFBIG;
        out.append(buf, static_cast<size_t>(r));
    }
}

std::string folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string leafOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string errorText(int err)
{
    char text[256] = {};
    return ::strerror_r(err, text, sizeof text);
}

unsigned long long nanoseconds(const struct timespec& t)
{
    return static_cast<unsigned long long>(static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool absolute(const std::string& path, std::string& out)
{
    char cwd[4096];
    if (path.empty() || (path[0] != '/' && ::getcwd(cwd, sizeof cwd) == nullptr))
        return false;
    out = path[0] == '/' ? path : std::string(cwd) + "/" + path;
    for (size_t at; (at = out.find("/./")) != std::string::npos;)
        out.erase(at, 2);
    return true;
}

// The room the copy needs is made sure of first, so that a full disk stops
// it before a byte of to changed: taken where the file system can, else by
// writing the part beyond the old end first, and cutting it off again when
// that fails.
int copyContent(int from, int to, bool& touched, const CopyNote& note)
{
    touched = false;
    struct stat in {}, out {};
    if (::fstat(from, &in) != 0 || ::fstat(to, &out) != 0)
        return errno;
    const off_t size = in.st_size;
    const off_t old = out.st_size;
    off_t written = 0;
    bool toldHalf = false;
    off_t before = size;
    // Taken before the first byte changes: nothing after it throws.
    std::vector<char> buf(1 << 20);
    if (size > 0 && ::fallocate(to, FALLOC_FL_KEEP_SIZE, 0, size) != 0) {
        if (errno != EOPNOTSUPP && errno != ENOSYS)
            return errno;
        if (size > old) {
            int e = copyRange(from, to, old, size, note, buf, written, size, toldHalf);
            // Where blocks are only taken when the data go to the disk.
            if (e == 0 && ::fdatasync(to) != 0)
                e = errno;
            if (e != 0) {
                if (::ftruncate(to, old) != 0)
                    touched = true;
                noteState(note, to);
                return e;
            }
            before = old;
        }
    }
    touched = true;
    if (const int e = copyRange(from, to, 0, before, note, buf, written, size, toldHalf))
        return e;
    if (::ftruncate(to, size) != 0)
        return errno;
    noteState(note, to);
    if (::fsync(to) != 0)
        return errno;
    return 0;
}

int openCopyTarget(const std::string& path, const WriteRecord& r, bool asLeft, bool wait, const std::string& temp)
{
    OwnedFd fd(::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd)
        return -1;
    if (const int e = lockFile(fd.get(), LOCK_EX, wait, path, temp)) {
        fd.close();
        errno = e;
        return -1;
    }
    // Looked at once it is this one's alone: another's copy, or a save by
    // rename, may have changed or replaced it while this one waited.
    struct stat st {}, named {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)
        || static_cast<unsigned long long>(st.st_dev) != r.intoDevice
        || static_cast<unsigned long long>(st.st_ino) != r.intoInode || (asLeft && !stateIs(st, r))
        || ::lstat(path.c_str(), &named) != 0 || !sameFile(st, named)) {
        fd.close();
        errno = ESTALE;
        return -1;
    }
    return fd.release();
}

} // namespace detail

int resolveWriteTarget(const std::string& path, std::string& target)
{
    std::string at = path;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0) {
            // A new file is made; a link that points nowhere is refused.
            if (errno != ENOENT || hops > 0)
                return errno;
            break;
        }
        if (!S_ISLNK(st.st_mode))
            break;
        // As many links as the system itself follows.
        if (hops == 40)
            return ELOOP;
        std::vector<char> text(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(at.c_str(), text.data(), text.size());
        if (n <= 0)
            return n < 0 ? errno : ENOENT;
        if (static_cast<size_t>(n) >= text.size())
            return ENAMETOOLONG;
        const std::string to(text.data(), static_cast<size_t>(n));
        at = to[0] == '/' ? to : folderOf(at) + "/" + to;
    }
    target = at;
    return 0;
}

int writeFileAtomically(const std::string& path, std::string_view data, unsigned mode)
{
    AtomicFileWriter writer;
    if (int e = writer.open(path, mode))
        return e;
    auto fail = [&](int e) {
        writer.discard();
        noteWriteFailure(path, e);
        return e;
    };
    const size_t half = data.size() / 2;
    if (std::fwrite(data.data(), 1, half, writer.file()) != half || std::fflush(writer.file()) != 0)
        return fail(errno != 0 ? errno : EIO);
    if (const int e = detail::callHook(AtomicWriteStage::PartlyWritten, writer.tempPath()))
        return fail(e);
    const size_t rest = data.size() - half;
    if (std::fwrite(data.data() + half, 1, rest, writer.file()) != rest)
        return fail(errno != 0 ? errno : EIO);
    return writer.commit();
}

AtomicFileWriter::~AtomicFileWriter()
{
    discard();
}

int AtomicFileWriter::open(const std::string& path, unsigned mode, bool keepContent)
{
    discard();
    const int rc = openTemp(path, mode, keepContent);
    noteWriteFailure(path, rc);
    return rc;
}

int AtomicFileWriter::openTemp(const std::string& path, unsigned mode, bool keepContent)
{
    if (path.empty())
        return EINVAL;
    removeInterruptedWrites();
    std::string target;
    if (const int e = resolveWriteTarget(path, target))
        return e;
    struct stat old {};
    const bool exists = ::lstat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        return errno;
    const int refused = exists ? refusalOf(target, old) : 0;
    if (refused == EISDIR)
        return refused;
    // No file of the user's, and none can be made there.
    if (detail::kernelFileSystem(folderOf(target)) != nullptr)
        return EINVAL;
    if (refused != 0)
        return refused;
    // Nothing in it can be renamed or removed: neither the file replaced nor
    // a temporary file taken away again.
    if (detail::marked(folderOf(target), STATX_ATTR_APPEND))
        return EPERM;
    // What this process's earlier saves of the file left cut is finished
    // first: this save may start from its content, or fail before it
    // replaces it.
    if (exists)
        settleCutCopies(old);

    // The record comes first and names the file about to be made, so that
    // no kill leaves a temporary file that no record names.
    const std::string stem = detail::tempStem(target, static_cast<long>(::getpid()));
    OwnedFd fd;
    for (int attempt = 0; !fd; ++attempt) {
        const std::string temp = stem + uniquePart() + kTempFileSuffix;
        WriteRecord pending;
        int ignored = 0;
        if (detail::recordOf(temp, pending))
            m_recordFd = detail::keepRecord(pending, m_record, ignored);
        if (const int e = detail::callHook(AtomicWriteStage::BeforeCreate, temp)) {
            dropRecord();
            return e;
        }
        // Made exclusively, owner-only, so nobody can have prepared it or
        // read it before it is complete.
        fd = OwnedFd(::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        int e = fd ? 0 : errno;
        // The lock tells a sweep of another pid namespace that this writer
        // lives. One that holds it already takes the file for one a killed
        // writer left: it goes, and another name is tried.
        if (fd) {
            while ((e = ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 ? 0 : errno) == EINTR) {
            }
            if (e != 0) {
                ::unlink(temp.c_str());
                fd.close();
                if (e == EWOULDBLOCK)
                    e = EEXIST;
            }
        }
        if (!fd) {
            dropRecord();
            if (e != EEXIST || attempt == 100)
                return e;
            continue;
        }
        m_temp = temp;
    }
    m_path = path;
    m_target = target;
    m_mode = mode & 07777;
    if (exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
        m_keepOwner = true;
        m_owner = static_cast<unsigned>(old.st_uid);
        m_group = static_cast<unsigned>(old.st_gid);
    }
    auto fail = [&](int err) {
        fd.close();
        ::unlink(m_temp.c_str());
        dropRecord();
        clear();
        return err;
    };
    if (const int e = detail::callHook(AtomicWriteStage::Created, m_temp))
        return fail(e);
    struct stat made {};
    if (::fstat(fd.get(), &made) != 0)
        return fail(errno);
    m_tempDevice = static_cast<unsigned long long>(made.st_dev);
    m_tempInode = static_cast<unsigned long long>(made.st_ino);
    // Without the file's identity a sweep takes the file only while it is
    // empty; a writer that cannot note it keeps the first record.
    int ignored = 0;
    if (m_recordFd >= 0)
        switchRecord(-1, ignored);
    if (keepContent && exists) {
        // A pipe or a device put in its place since it was looked at would
        // hold the save, or never end.
        OwnedFd in(::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!in)
            return fail(errno == ENXIO ? EINVAL : errno);
        struct stat now {};
        const int kind = ::fstat(in.get(), &now) != 0 ? errno
            : S_ISREG(now.st_mode)                    ? 0
            : S_ISDIR(now.st_mode)                    ? EISDIR
                                                      : EINVAL;
        if (kind != 0)
            return fail(kind);
        // Never the half of another save's copy into it: read once that
        // one is done.
        if (const int e = lockFile(in.get(), LOCK_SH, true, target, m_temp))
            return fail(e);
        // What the old file withholds, the new one does too.
        m_mode &= (old.st_mode & 07777);
        char buf[65536];
        int e = 0;
        for (;;) {
            const ssize_t r = ::read(in.get(), buf, sizeof buf);
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0) {
                e = r < 0 ? errno : 0;
                break;
            }
            if ((e = writeAll(fd.get(), buf, static_cast<size_t>(r))) != 0)
                break;
        }
        in.close();
        if (e != 0)
            return fail(e);
    }
    m_file = ::fdopen(fd.get(), "ab");
    if (m_file == nullptr)
        return fail(errno);
    fd.release();
    return 0;
}

bool AtomicFileWriter::switchRecord(int into, int& err)
{
    WriteRecord next;
    if (!detail::recordOf(m_temp, next)) {
        err = EINVAL;
        return false;
    }
    next.device = m_tempDevice;
    next.inode = m_tempInode;
    struct stat st {};
    if (into >= 0) {
        if (::fstat(into, &st) != 0) {
            err = errno;
            return false;
        }
        if (!detail::absolute(m_target, next.into) || !detail::absolute(m_path, next.named)) {
            err = EINVAL;
            return false;
        }
        next.intoDevice = static_cast<unsigned long long>(st.st_dev);
        next.intoInode = static_cast<unsigned long long>(st.st_ino);
        next.intoSize = static_cast<unsigned long long>(st.st_size);
        next.intoModified = nanoseconds(st.st_mtim);
        next.intoChanged = nanoseconds(st.st_ctim);
    }
    std::string path;
    size_t noteAt = 0;
    const int rec = detail::keepRecord(next, path, err, &noteAt);
    if (rec < 0)
        return false;
    // The new one is whole before the old one goes: a sweep always finds one.
    dropRecord();
    m_record = path;
    m_recordFd = rec;
    m_recordStamp = noteAt;
    return true;
}

int AtomicFileWriter::commit()
{
    return finish(true);
}

int AtomicFileWriter::commitAsNew()
{
    return finish(false);
}

int AtomicFileWriter::copyIntoTarget(bool& touched, int& recordError)
{
    touched = false;
    struct stat st {};
    if (::lstat(m_target.c_str(), &st) != 0)
        return errno;
    WriteRecord meant;
    meant.intoDevice = static_cast<unsigned long long>(st.st_dev);
    meant.intoInode = static_cast<unsigned long long>(st.st_ino);
    // Its lock goes with it, on every road out.
    OwnedFd out(detail::openCopyTarget(m_target, meant, false, true, m_temp));
    if (!out)
        return errno;
    // Made read-only, say, while this save waited for another's copy.
    int rc = ::fstat(out.get(), &st) == 0 ? refusalOf(m_target, st) : errno;
    // No copy that a kill could leave cut with nothing to finish it or tell
    // of it: without its record it is not begun.
    if (rc == 0 && !switchRecord(out.get(), recordError))
        rc = ECANCELED;
    if (rc != 0)
        return rc;
    const CopyNote note{m_recordFd, m_recordStamp, m_temp};
    rc = detail::copyContent(::fileno(m_file), out.get(), touched, note);
    // Cut by an error, not by a full disk met first: once more from the
    // whole temporary file.
    if (rc != 0 && touched) {
        bool again = false;
        rc = detail::copyContent(::fileno(m_file), out.get(), again, note);
    }
    if (rc == 0 && (st.st_mode & 07777) != m_mode) {
        if (::fchmod(out.get(), static_cast<mode_t>(m_mode)) != 0)
            rc = errno;
        noteState(note, out.get());
    }
    // Another save's copy may follow only now.
    if (const int e = out.close(); e != 0 && rc == 0)
        rc = e;
    return rc;
}

int AtomicFileWriter::finish(bool replace)
{
    if (m_file == nullptr)
        return EBADF;
    const std::string path = m_path;
    int rc = 0;
    if (std::fflush(m_file) != 0 || ::fsync(::fileno(m_file)) != 0)
        rc = errno != 0 ? errno : EIO;
    if (rc == 0)
        rc = detail::callHook(AtomicWriteStage::BeforeRename, m_temp);
    struct stat now {};
    bool exists = false;
    bool inPlace = false;
    bool touched = false;
    int recordError = 0;
    for (int look = 0; rc == 0; ++look) {
        exists = replace && ::lstat(m_target.c_str(), &now) == 0;
        // Made read-only, or replaced by something else, while this was written.
        if (exists)
            rc = refusalOf(m_target, now);
        // Copied into a file of several names, so that every name sees it.
        inPlace = rc == 0 && exists && now.st_nlink > 1;
        if (!inPlace)
            break;
        rc = copyIntoTarget(touched, recordError);
        // Replaced by another save while this one waited for it: the road
        // is chosen again for what stands there now.
        if (rc != ESTALE || touched || look == 2)
            break;
        rc = 0;
    }
    std::string keptIn;
    if (inPlace) {
        if (rc != 0 && touched) {
            // Cut twice: the temporary file is the only whole copy. The
            // process's next save of the file finishes it; its record stays
            // locked while the process lives, then it is the next start's.
            keptIn = m_temp;
            CutCopy cut;
            struct stat left {};
            if (::stat(m_target.c_str(), &left) == 0 && detail::recordOf(m_temp, cut.what)
                && detail::absolute(m_target, cut.what.into)) {
                cut.what.device = m_tempDevice;
                cut.what.inode = m_tempInode;
                cut.what.intoDevice = static_cast<unsigned long long>(left.st_dev);
                cut.what.intoInode = static_cast<unsigned long long>(left.st_ino);
                cut.what.intoSize = static_cast<unsigned long long>(left.st_size);
                cut.what.intoModified = nanoseconds(left.st_mtim);
                cut.what.intoChanged = nanoseconds(left.st_ctim);
                cut.record = m_record;
                cut.recordFd = m_recordFd;
                cut.at = m_recordStamp;
                m_recordFd = -1;
                m_record.clear();
                std::lock_guard<std::mutex> lock(g_cutMutex);
                cutCopies().push_back(std::move(cut));
            }
        }
    } else {
        if (rc == 0 && m_mode != 0600)
            rc = setModeByName(m_temp, m_mode);
        // Renamed while still open and locked, so that no sweep takes it
        // first; the content is synced, so the close has nothing left to
        // fail on.
        if (rc == 0)
            rc = replace ? (::rename(m_temp.c_str(), m_target.c_str()) == 0 ? 0 : errno)
                         : renameNoReplace(m_temp, m_path);
        // The user's file stays the user's where the system lets us (the
        // group at least); else it is the writer's, as a new file is.
        if (rc == 0 && m_keepOwner && ::fchown(::fileno(m_file), m_owner, m_group) != 0) {
            [[maybe_unused]] const int group = ::fchown(::fileno(m_file), static_cast<uid_t>(-1), m_group);
        }
    }
    if (rc == 0)
        detail::callHook(AtomicWriteStage::Replaced, m_temp);
    std::fclose(m_file);
    m_file = nullptr;
    if (rc != 0) {
        if (keptIn.empty())
            ::unlink(m_temp.c_str());
    } else if (inPlace) {
        ::unlink(m_temp.c_str());
    } else {
        rc = syncFolder(folderOf(replace ? m_target : m_path));
    }
    // What earlier cut copies of this process left of the file is
    // outdated now that it holds this content, or this one's whole copy.
    std::string kept;
    if (exists && (rc == 0 || (!keptIn.empty() && detail::absolute(keptIn, kept))))
        dropCutCopies(static_cast<unsigned long long>(now.st_dev), static_cast<unsigned long long>(now.st_ino), kept);
    dropRecord();
    clear();
    noteWriteFailure(path, rc, keptIn, rc == ECANCELED ? recordError : 0);
    return rc;
}

void AtomicFileWriter::discard()
{
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temp.empty())
        ::unlink(m_temp.c_str());
    dropRecord();
    clear();
}

void AtomicFileWriter::clear()
{
    m_temp.clear();
    m_path.clear();
    m_target.clear();
    m_tempDevice = 0;
    m_tempInode = 0;
    m_keepOwner = false;
}

void AtomicFileWriter::dropRecord()
{
    // Gone before its lock: no sweep finds it unlocked while it names a file.
    if (m_recordFd >= 0) {
        ::unlink(m_record.c_str());
        ::close(m_recordFd);
    }
    m_recordFd = -1;
    m_record.clear();
    m_recordStamp = 0;
}

int readWholeFile(const std::string& path, std::string& out, std::size_t maxBytes)
{
    out.clear();
    const int fd = openOrdinaryForReading(path);
    if (fd < 0)
        return errno;
    const int rc = detail::readAll(fd, out, maxBytes);
    ::close(fd);
    if (rc != 0)
        out.clear();
    return rc;
}

void setAtomicWriteHookForTesting(AtomicWriteHook hook)
{
    g_hook.store(hook);
}

FullDiskForTesting::FullDiskForTesting()
{
    setAtomicWriteHookForTesting([](AtomicWriteStage stage, const std::string&) {
        return stage == AtomicWriteStage::BeforeRename ? ENOSPC : 0;
    });
}

FullDiskForTesting::~FullDiskForTesting()
{
    setAtomicWriteHookForTesting(nullptr);
}

namespace {
std::atomic<int> g_unwritable{0};
}

UnwritableFolderForTesting::UnwritableFolderForTesting(int err)
{
    g_unwritable.store(err);
    setAtomicWriteHookForTesting([](AtomicWriteStage stage, const std::string&) {
        return stage == AtomicWriteStage::BeforeCreate ? g_unwritable.load() : 0;
    });
}

UnwritableFolderForTesting::~UnwritableFolderForTesting()
{
    setAtomicWriteHookForTesting(nullptr);
}

FileStamp FileStamp::of(const std::string& path)
{
    FileStamp stamp;
    struct stat st {};
    if (resolveWriteTarget(path, stamp.target) != 0 || ::stat(stamp.target.c_str(), &st) != 0) {
        stamp.target.clear();
        return stamp;
    }
    stamp.exists = true;
    stamp.device = static_cast<unsigned long long>(st.st_dev);
    stamp.inode = static_cast<unsigned long long>(st.st_ino);
    stamp.size = static_cast<long long>(st.st_size);
    stamp.modified = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return stamp;
}

int writeAll(int fd, const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t w = ::write(fd, p, size);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return w < 0 ? errno : EIO;
        p += w;
        size -= static_cast<size_t>(w);
    }
    return 0;
}

int renameNoReplace(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the flag: a link fails on a taken name as well.
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    if (::unlink(from.c_str()) != 0) {
        const int e = errno;
        ::unlink(to.c_str());
        return e;
    }
    return 0;
}

} // namespace platform
