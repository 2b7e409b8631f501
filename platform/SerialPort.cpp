/*
 * Gives Linux tty devices the Win32 comm-port interface: DCB settings, COMMTIMEOUTS, overlapped
 * transfers, and errors reported through SetLastError. A COMn name is turned into a device path,
 * open() locks the device and applies default settings, and transfers then run as non-blocking
 * calls with poll() in between. Each direction allows one operation at a time, on the caller's
 * thread or on a worker thread that startRead or startWrite creates. Cancelling and closing wake a
 * blocked operation through an eventfd, and close() waits for both directions to go idle before it
 * gives up the descriptor.
 */
#include "platform/SerialPort.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/LastError.h"

namespace {

using Clock = std::chrono::steady_clock;

// Clears the last error too, so a caller that asks GetLastError() after a success doesn't see the
// code of an earlier failure.
bool succeed()
{
    SetLastError(ERROR_SUCCESS);
    return true;
}

// Returns false in every case, so that a failing path can set the code and leave in one statement.
bool fail(DWORD code)
{
    SetLastError(code);
    return false;
}

bool failErrno(int err) { return fail(platform::errorFromErrno(err)); }

// The kernel's termios with a numeric rate, for the rates the Bnnn constants
// lack. Declared here because the kernel's header clashes with <termios.h>.
struct KernelTermios2 {
    // Field order and sizes must match the kernel's structure: four 4-byte flag words, 1 + 19
    // bytes of characters and two 4-byte speeds make 44 bytes. _IOR and _IOW build that size into
    // the request number, so a changed field would change the request as well.
    tcflag_t c_iflag;
    tcflag_t c_oflag;
    tcflag_t c_cflag;
    tcflag_t c_lflag;
    cc_t c_line;
    cc_t c_cc[19];
    speed_t c_ispeed;
    speed_t c_ospeed;
};
constexpr unsigned long kGetTermios2 = _IOR('T', 0x2A, KernelTermios2);
constexpr unsigned long kSetTermios2 = _IOW('T', 0x2B, KernelTermios2);
// The mask includes the kBother bit, so a rate field is cleared with kCbaud first and given
// kBother after, which leaves no Bnnn code behind.
constexpr tcflag_t kCbaud = 0010017;
constexpr tcflag_t kBother = 0010000;

struct StandardRate {
    DWORD rate;
    speed_t code;
};
// Searched both ways: applyState goes from the number to the Bnnn code, getCommState from the code
// back to the number. A rate that isn't listed, such as 250000, takes the termios2 path in
// applyState.
constexpr StandardRate kStandardRates[] = {
    {50, B50},       {75, B75},       {110, B110},       {134, B134},       {150, B150},
    {200, B200},     {300, B300},     {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},   {4800, B4800},   {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

bool standardRate(DWORD rate, speed_t& code)
{
    for (const StandardRate& r : kStandardRates) {
        if (r.rate == rate) {
            code = r.code;
            return true;
        }
    }
    return false;
}

// A device without modem lines or break answers these.
bool unsupportedLineControl(int err) { return err == ENOTTY || err == EINVAL || err == ENOSYS || err == EOPNOTSUPP; }

// Waking a blocked call: a cancel bumps the generation and writes the
// eventfd; an operation takes the generation when it starts and ends when the
// eventfd wakes it with a newer one. One operation per direction at a time,
// so the operation may drain the eventfd.
struct Waker {
    // Created non-blocking by Impl's constructor and closed by its destructor, so it stays the
    // same while the port is closed and reopened.
    int fd = -1;
    std::atomic<unsigned> generation{0};

    void wake()
    {
        // The generation must rise before the write. Otherwise a waiter woken by the eventfd could
        // still find its own generation, take the wake-up for a stale one and drain it, and the
        // cancel would be lost.
        generation.fetch_add(1);
        const std::uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(fd, &one, sizeof one);
    }
    // One read resets the counter to zero however many wakes have added up. With none pending the
    // read fails at once, which is no error here.
    void drain() const
    {
        std::uint64_t v;
        [[maybe_unused]] ssize_t n = ::read(fd, &v, sizeof v);
    }
};

enum class WaitResult { Ready, TimedOut, Cancelled, Failed };

// Waits for events on fd until the deadline (none: no limit) or a cancel.
WaitResult waitFor(int fd, short events, Waker& waker, unsigned generation, const Clock::time_point* deadline, short& revents)
{
    // Loops because a poll can end without an answer: after a signal, a stale wake-up, or a
    // timeout capped at INT_MAX milliseconds (just under 25 days). The deadline is absolute, so
    // each round works out afresh what is left.
    for (;;) {
        int timeout = -1;
        if (deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count();
            if (left <= 0)
                return WaitResult::TimedOut;
            // Round up so that a wait never ends a little before its deadline.
            timeout = static_cast<int>(std::min<long long>(left + 1, INT_MAX));
        }
        pollfd fds[2] = {{fd, events, 0}, {waker.fd, POLLIN, 0}};
        const int n = ::poll(fds, 2, timeout);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return WaitResult::Failed;
        }
        // Looked at before fd, so a cancel wins over data that arrived at the same moment.
        if (fds[1].revents & POLLIN) {
            if (waker.generation.load() != generation)
                return WaitResult::Cancelled;
            waker.drain(); // a cancel meant for an earlier operation
        }
        if (fds[0].revents) {
            // poll reports POLLHUP, POLLERR and POLLNVAL unasked, so callers must check the bits
            // before they take Ready to mean data or space.
            revents = fds[0].revents;
            return WaitResult::Ready;
        }
        if (n == 0 && deadline && Clock::now() >= *deadline)
            return WaitResult::TimedOut;
    }
}

// Port name table, and the devices whose modem lines stand apart.
std::mutex g_portMutex;
// Holds just the explicit mappings, keyed by the n of COMn; portDevicePath supplies the default
// for the rest. g_portMutex guards both maps.
std::map<int, CString> g_portDevices;
std::map<std::string, std::shared_ptr<platform::ModemLines>> g_modemLines;

// COMn (1..256) after an optional "\\.\"; 0 for any other name.
int comNumber(const CString& portName)
{
    std::string s = portName.str();
    if (s.rfind("\\\\.\\", 0) == 0)
        s.erase(0, 4);
    // "COM1" has 4 characters and "COM256" has 6, so at most three digits get through and n can't
    // overflow.
    if (s.size() < 4 || s.size() > 6)
        return 0;
    if ((s[0] != 'C' && s[0] != 'c') || (s[1] != 'O' && s[1] != 'o') || (s[2] != 'M' && s[2] != 'm'))
        return 0;
    int n = 0;
    for (size_t i = 3; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return 0;
        n = n * 10 + (s[i] - '0');
    }
    // "COM01" is refused for its leading zero and "COM257" for its range.
    return n >= 1 && n <= 256 && s[3] != '0' ? n : 0;
}

// A file that can't be opened gives an empty string, just as an empty file does. At most 256 bytes
// are read, enough for the one-line sysfs attribute it is used on.
std::string readSmallFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    char buf[256];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    std::string s = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
    while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    return s;
}

std::string realPath(const std::string& path)
{
    // realpath() needs room for PATH_MAX bytes. A missing path or dangling link gives an empty
    // string.
    char buf[PATH_MAX];
    return ::realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

// ttyS2 before ttyS10.
bool naturalLess(const std::string& a, const std::string& b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t ie = i, je = j;
            while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie])))
                ++ie;
            while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je])))
                ++je;
            // Digit runs are compared by length and then as text, so no conversion can overflow:
            // "2" comes before "10" because 1 < 2 digits. Leading zeros count towards the length,
            // so "010" sorts after "10".
            const std::string na = a.substr(i, ie - i), nb = b.substr(j, je - j);
            if (na.size() != nb.size())
                return na.size() < nb.size();
            if (na != nb)
                return na < nb;
            i = ie;
            j = je;
        } else {
            if (a[i] != b[j])
                return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // One string has run out and all before it matched, so the one with less left comes first:
    // "ttyS" before "ttyS1".
    return a.size() - i < b.size() - j;
}

} // namespace

namespace platform {

void setPortDevice(const CString& portName, const CString& devicePath)
{
    // A name outside COM1 to COM256 is ignored without a report. An empty path removes the
    // mapping, and the port falls back to its default device.
    const int n = comNumber(portName);
    if (n == 0)
        return;
    std::lock_guard<std::mutex> lock(g_portMutex);
    if (devicePath.IsEmpty())
        g_portDevices.erase(n);
    else
        g_portDevices[n] = devicePath;
}

void setPortModemLines(const CString& devicePath, std::shared_ptr<ModemLines> lines)
{
    // open() looks the lines up by the exact path text, so a change here reaches a port when it is
    // next opened. A port already open holds its own shared_ptr, which keeps the object alive
    // until that port closes.
    std::lock_guard<std::mutex> lock(g_portMutex);
    if (lines)
        g_modemLines[devicePath.str()] = std::move(lines);
    else
        g_modemLines.erase(devicePath.str());
}

void clearPortDevices()
{
    std::lock_guard<std::mutex> lock(g_portMutex);
    g_portDevices.clear();
}

CString portDevicePath(const CString& portName)
{
    // A device path passes through unchanged, so open() takes "/dev/ttyUSB0" as well as "COM3".
    if (!portName.IsEmpty() && portName[0] == '/')
        return portName;
    const int n = comNumber(portName);
    if (n == 0)
        return CString();
    std::lock_guard<std::mutex> lock(g_portMutex);
    const auto it = g_portDevices.find(n);
    if (it != g_portDevices.end())
        return it->second;
    // COM numbers start at 1 and ttyS numbers at 0: "COM3" becomes /dev/ttyS2.
    CString path;
    path.Format("/dev/ttyS%d", n - 1);
    return path;
}

CString portNameForDevice(const CString& devicePath)
{
    {
        // The lock must end with this block, because portDevicePath below takes the same mutex,
        // which isn't recursive. When several names lead to one device the lowest number wins, as
        // the map is ordered.
        std::lock_guard<std::mutex> lock(g_portMutex);
        for (const auto& [n, path] : g_portDevices) {
            if (path == devicePath) {
                CString name;
                name.Format("COM%d", n);
                return name;
            }
        }
    }
    const std::string p = devicePath.str();
    const std::string prefix = "/dev/ttyS";
    if (p.rfind(prefix, 0) == 0 && p.size() > prefix.size() && p.size() <= prefix.size() + 3) {
        int n = 0;
        for (size_t i = prefix.size(); i < p.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(p[i])))
                return devicePath;
            n = n * 10 + (p[i] - '0');
        }
        // Only where the default mapping leads back here.
        CString name;
        name.Format("COM%d", n + 1);
        // With COM3 mapped to /dev/ttyUSB0, /dev/ttyS2 can't be called COM3, since opening that
        // name would reach the other device; the path itself is returned instead. "/dev/ttyS02"
        // fails the same test.
        if (n < 256 && portDevicePath(name) == devicePath)
            return name;
    }
    return devicePath;
}

std::vector<SerialDeviceInfo> enumerateSerialPorts()
{
    // by-id names, keyed by the device they lead to.
    std::map<std::string, std::string> byId;
    if (DIR* d = ::opendir("/dev/serial/by-id")) {
        while (dirent* e = ::readdir(d)) {
            if (e->d_name[0] == '.')
                continue;
            const std::string target = realPath(std::string("/dev/serial/by-id/") + e->d_name);
            // emplace keeps the first link found when two lead to the same device.
            if (!target.empty())
                byId.emplace(target, e->d_name);
        }
        ::closedir(d);
    }

    std::vector<SerialDeviceInfo> ports;
    DIR* d = ::opendir("/sys/class/tty");
    if (!d)
        return ports;
    while (dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        const std::string sys = std::string("/sys/class/tty/") + e->d_name;
        struct stat st {};
        if (::stat((sys + "/device").c_str(), &st) != 0)
            continue; // virtual terminals, pseudo-terminals and the like
        // The serial core lists every legacy UART slot; type 0 means no UART there.
        const std::string type = readSmallFile(sys + "/type");
        // A driver without a type attribute gives an empty string here, and its port stays in the
        // list.
        if (type == "0")
            continue;
        const std::string dev = std::string("/dev/") + e->d_name;
        // sysfs can list a port that has no node in /dev; it couldn't be opened by this path, so
        // it is left out.
        if (::stat(dev.c_str(), &st) != 0 || !S_ISCHR(st.st_mode))
            continue;
        SerialDeviceInfo info;
        info.devicePath = dev.c_str();
        info.portName = portNameForDevice(info.devicePath);
        const auto id = byId.find(dev);
        if (id != byId.end()) {
            info.description = id->second.c_str();
        } else {
            const std::string driver = realPath(sys + "/device/driver");
            // Without a driver link the path is empty, rfind gives npos, and npos + 1 wraps to 0,
            // so the description comes out empty as well.
            info.description = driver.substr(driver.rfind('/') + 1).c_str();
        }
        ports.push_back(info);
    }
    ::closedir(d);
    std::sort(ports.begin(), ports.end(), [](const SerialDeviceInfo& a, const SerialDeviceInfo& b) {
        return naturalLess(a.devicePath.str(), b.devicePath.str());
    });
    return ports;
}

// One direction of traffic: its busy flag, its waker and the overlapped
// operation that its I/O thread runs.
struct Direction {
    Waker waker;

    std::mutex mutex;
    std::condition_variable changed;
    // Held from acquire() until the operation ends. A synchronous call clears it in release(), an
    // overlapped one in workerLoop.
    bool busy = false;

    // Overlapped operation.
    std::thread worker;
    bool stop = false;
    // Stays set while the worker runs the job, not just until it is picked up.
    bool jobQueued = false;
    bool started = false; // a result exists or will
    bool finished = false;
    // Borrowed from the caller, who must keep it valid until the operation has finished.
    void* buffer = nullptr;
    DWORD count = 0;
    HEVENT done = nullptr;
    unsigned generation = 0;
    DWORD status = ERROR_SUCCESS;
    DWORD transferred = 0;

    // Doesn't wait: a second operation in the same direction is turned away, and its caller gets
    // ERROR_INVALID_FUNCTION.
    bool acquire()
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (busy)
            return false;
        busy = true;
        return true;
    }
    void release()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            busy = false;
        }
        changed.notify_all();
    }
    void waitIdle()
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return !busy && !jobQueued; });
    }
    // Takes the generation an operation starting now is cancelled from.
    unsigned begin()
    {
        // Call this only while holding busy, since it drains the eventfd. The drain must come
        // before the load. A cancel between the two then leaves a wake-up that waitFor discards as
        // stale; in the other order its wake-up would be drained although the operation holds the
        // older generation, and the operation could block.
        waker.drain();
        return waker.generation.load();
    }
};

struct SerialPort::Impl {
    mutable std::mutex mutex; // settings and the descriptor's life
    std::atomic<int> fd{-1};
    std::atomic<bool> closing{false};
    bool pty = false;
    // Set for the open port on a device whose modem lines stand apart.
    std::shared_ptr<ModemLines> lines;
    CString name;
    CString path;
    DCB dcb;
    // doRead and doWrite copy these when they start, so a change applies from the next operation
    // on.
    COMMTIMEOUTS timeouts;
    DWORD mask = 0;
    // Error counters as of open() or the last clearCommError(), which reports the kinds that have
    // changed since.
    serial_icounter_struct counts{};
    bool countsKnown = false;

    Direction in;
    Direction out;

    Impl()
    {
        // Each direction has its own eventfd, so that purgeComm can abort reads without disturbing
        // a write.
        in.waker.fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        out.waker.fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    }
    ~Impl()
    {
        // Both workers must have ended before the members they use are destroyed. SerialPort's
        // destructor closes the port first, so neither is still blocked in a transfer.
        stopWorker(in);
        stopWorker(out);
        ::close(in.waker.fd);
        ::close(out.waker.fd);
    }

    void stopWorker(Direction& d)
    {
        {
            std::lock_guard<std::mutex> lock(d.mutex);
            // Set under the mutex, so that the worker can't test its condition, miss the flag and
            // then sleep through the notify.
            d.stop = true;
        }
        d.changed.notify_all();
        if (d.worker.joinable())
            d.worker.join();
        std::lock_guard<std::mutex> lock(d.mutex);
        d.stop = false;
    }

    bool applyState(const DCB& wanted);
    void setModemLines(const DCB& wanted);
    DWORD doRead(BYTE* buffer, DWORD count, unsigned generation, DWORD& transferred);
    DWORD doWrite(const BYTE* data, DWORD count, unsigned generation, DWORD& transferred);
    bool startOperation(Direction& d, void* buffer, DWORD count, HEVENT done, bool reading);
    bool result(Direction& d, DWORD& transferred, bool wait);
    void workerLoop(Direction& d, bool reading);
};

// Needs Impl::mutex held and fd set. The values are checked before the device is touched, and dcb
// changes only once the device has accepted them.
bool SerialPort::Impl::applyState(const DCB& wanted)
{
    if (wanted.BaudRate == 0 || wanted.ByteSize < 5 || wanted.ByteSize > 8 || wanted.Parity > SPACEPARITY
        || wanted.StopBits > TWOSTOPBITS || wanted.fDtrControl > DTR_CONTROL_HANDSHAKE
        || wanted.fRtsControl > RTS_CONTROL_TOGGLE)
        return fail(ERROR_INVALID_PARAMETER);
    // One and a half stop bits exist only for 5 data bits (the UART's two).
    if (wanted.StopBits == ONE5STOPBITS && wanted.ByteSize != 5)
        return fail(ERROR_INVALID_PARAMETER);

    const int f = fd.load();
    termios old {};
    if (::tcgetattr(f, &old) != 0)
        return failErrno(errno);
    // Starts from the current settings so that whatever isn't set below carries over. cfmakeraw
    // then turns off echo, line editing, signal characters and output processing, which would
    // alter binary data.
    termios t = old;
    ::cfmakeraw(&t);
    // CLOCAL makes the tty ignore carrier detect, so a dropped carrier doesn't hang up the port;
    // CREAD turns the receiver on.
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    // ByteSize 8 picks kSizes[3], which is CS8; the check at the top keeps the index within 0 to
    // 3.
    t.c_cflag |= kSizes[wanted.ByteSize - 5];
    switch (wanted.Parity) {
    case ODDPARITY: t.c_cflag |= PARENB | PARODD; break;
    case EVENPARITY: t.c_cflag |= PARENB; break;
    // With CMSPAR the parity bit is constant and PARODD picks its value: set for mark (1), clear
    // for space (0).
    case MARKPARITY: t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case SPACEPARITY: t.c_cflag |= PARENB | CMSPAR; break;
    default: break;
    }
    if (wanted.StopBits != ONESTOPBIT)
        t.c_cflag |= CSTOPB;
    // termios has one flag for both directions, so asking for either CTS or RTS flow control turns
    // on both.
    if (wanted.fOutxCtsFlow || wanted.fRtsControl == RTS_CONTROL_HANDSHAKE)
        t.c_cflag |= CRTSCTS;
    t.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
    if (wanted.fOutX)
        t.c_iflag |= IXON;
    if (wanted.fInX)
        t.c_iflag |= IXOFF;
    t.c_cc[VSTART] = static_cast<cc_t>(wanted.XonChar);
    t.c_cc[VSTOP] = static_cast<cc_t>(wanted.XoffChar);
    // With both at zero a read returns at once with whatever is there, even nothing. doRead relies
    // on this to find the input empty, and leaves the waiting to waitFor.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;

    speed_t code = B9600;
    const bool standard = standardRate(wanted.BaudRate, code);
    if (standard) {
        ::cfsetispeed(&t, code);
        ::cfsetospeed(&t, code);
    }
    if (::tcsetattr(f, TCSANOW, &t) != 0)
        return failErrno(errno);
    if (!standard) {
        // Fetched after tcsetattr, so the framing and flow control just applied are kept and the
        // rate alone changes.
        KernelTermios2 t2 {};
        bool ok = ::ioctl(f, kGetTermios2, &t2) == 0;
        if (ok) {
            t2.c_cflag = (t2.c_cflag & ~kCbaud) | kBother;
            t2.c_cflag &= ~(kCbaud << 16); // input rate follows the output rate
            t2.c_ispeed = wanted.BaudRate;
            t2.c_ospeed = wanted.BaudRate;
            ok = ::ioctl(f, kSetTermios2, &t2) == 0;
        }
        // The first tcsetattr has already taken effect, so when the rate is refused the old
        // settings are put back.
        if (!ok) {
            ::tcsetattr(f, TCSANOW, &old);
            return fail(ERROR_INVALID_PARAMETER);
        }
    }
    setModemLines(wanted);
    dcb = wanted;
    return succeed();
}

void SerialPort::Impl::setModemLines(const DCB& wanted)
{
    if (lines) {
        // Handshake and toggle control count as on here; the DISABLE values alone turn a line off.
        lines->setDtr(wanted.fDtrControl != DTR_CONTROL_DISABLE);
        lines->setRts(wanted.fRtsControl != RTS_CONTROL_DISABLE);
        return;
    }
    const int f = fd.load();
    int dtr = TIOCM_DTR;
    int rts = TIOCM_RTS;
    // Devices without modem lines (a pseudo-terminal) refuse these; the line
    // settings still apply.
    ::ioctl(f, wanted.fDtrControl == DTR_CONTROL_DISABLE ? TIOCMBIC : TIOCMBIS, &dtr);
    ::ioctl(f, wanted.fRtsControl == RTS_CONTROL_DISABLE ? TIOCMBIC : TIOCMBIS, &rts);
}

// Runs with the in direction acquired and a generation from begin(), on the caller's thread or the
// worker's. It returns a Win32 error code, and transferred is valid on failure too. A timeout is
// ERROR_SUCCESS with transferred below count.
DWORD SerialPort::Impl::doRead(BYTE* buffer, DWORD count, unsigned generation, DWORD& transferred)
{
    transferred = 0;
    COMMTIMEOUTS t;
    {
        std::lock_guard<std::mutex> lock(mutex);
        t = timeouts;
    }
    const int f = fd.load();
    if (f < 0 || closing.load())
        return ERROR_INVALID_HANDLE;
    if (in.waker.generation.load() != generation)
        return ERROR_OPERATION_ABORTED; // cancelled before it began
    if (count == 0)
        return ERROR_SUCCESS;

    // This combination asks for whatever is already waiting, even nothing, without blocking.
    const bool immediate = t.ReadIntervalTimeout == MAXDWORD && t.ReadTotalTimeoutMultiplier == 0
        && t.ReadTotalTimeoutConstant == 0;
    // With a constant of 500, for example, the read returns as soon as any bytes arrive, or empty
    // after 500 ms.
    const bool anyByte = t.ReadIntervalTimeout == MAXDWORD && t.ReadTotalTimeoutMultiplier == MAXDWORD
        && t.ReadTotalTimeoutConstant > 0 && t.ReadTotalTimeoutConstant < MAXDWORD;
    const bool intervalUsed = !immediate && !anyByte && t.ReadIntervalTimeout > 0 && t.ReadIntervalTimeout < MAXDWORD;
    std::uint64_t totalMs = 0;
    bool totalUsed = false;
    if (anyByte) {
        totalUsed = true;
        totalMs = t.ReadTotalTimeoutConstant;
    } else if (!immediate && (t.ReadTotalTimeoutMultiplier != 0 || t.ReadTotalTimeoutConstant != 0)) {
        totalUsed = true;
        // With multiplier 2, constant 100 and count 10 the whole read gets 120 ms. The product is
        // taken in 64 bits, where two 32-bit factors can't overflow.
        totalMs = std::uint64_t(t.ReadTotalTimeoutMultiplier) * count + t.ReadTotalTimeoutConstant;
    }
    const Clock::time_point start = Clock::now();
    // Far-off totals are waits without end; this also keeps the sum in range.
    if (totalMs > 100ull * 365 * 24 * 3600 * 1000)
        totalUsed = false;
    const Clock::time_point totalDeadline = start + std::chrono::milliseconds(totalMs);
    Clock::time_point lastByte = start;
    bool hungUp = false;
    int emptyAfterReady = 0;

    for (;;) {
        // A raw tty without a minimum count reads 0 when nothing is there; a
        // line that is gone reads EIO or polls as hung up.
        const ssize_t n = ::read(f, buffer + transferred, count - transferred);
        if (n > 0) {
            transferred += static_cast<DWORD>(n);
            lastByte = Clock::now();
            emptyAfterReady = 0;
            if (transferred == count || anyByte)
                return ERROR_SUCCESS;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EIO)
            return transferred > 0 ? ERROR_SUCCESS : errorFromErrno(errno);
        // Two ready wake-ups in a row without a byte also count as a lost line; the loop would
        // otherwise spin on a tty that keeps polling readable. Bytes already read are handed over
        // as a success first, and the loss is left for a later read to report.
        if (hungUp || (n < 0 && errno == EIO) || emptyAfterReady > 1)
            return transferred > 0 ? ERROR_SUCCESS : ERROR_BROKEN_PIPE;
        if (immediate)
            return ERROR_SUCCESS;

        Clock::time_point deadline {};
        // When neither a total nor an interval applies this stays false, and the wait lasts until
        // input, a cancel or a failure.
        bool limited = false;
        if (totalUsed) {
            deadline = totalDeadline;
            limited = true;
        }
        // The interval runs from the last byte and doesn't start before the first one. With an
        // interval of 20 ms and a total of 120 ms, a lone byte at 30 ms ends the read at 50 ms;
        // with no byte at all it ends at 120 ms.
        if (intervalUsed && transferred > 0) {
            const Clock::time_point gap = lastByte + std::chrono::milliseconds(t.ReadIntervalTimeout);
            deadline = limited ? std::min(deadline, gap) : gap;
            limited = true;
        }
        short revents = 0;
        switch (waitFor(f, POLLIN, in.waker, generation, limited ? &deadline : nullptr, revents)) {
        case WaitResult::TimedOut: return ERROR_SUCCESS;
        case WaitResult::Cancelled: return ERROR_OPERATION_ABORTED;
        case WaitResult::Failed: return errorFromErrno(errno);
        case WaitResult::Ready:
            // After a hang-up one more read takes what is left.
            if (revents & (POLLHUP | POLLERR | POLLNVAL))
                hungUp = true;
            else
                ++emptyAfterReady; // reset by the bytes this wake-up brings
            break;
        }
    }
}

DWORD SerialPort::Impl::doWrite(const BYTE* data, DWORD count, unsigned generation, DWORD& transferred)
{
    transferred = 0;
    COMMTIMEOUTS t;
    {
        std::lock_guard<std::mutex> lock(mutex);
        t = timeouts;
    }
    const int f = fd.load();
    if (f < 0 || closing.load())
        return ERROR_INVALID_HANDLE;
    if (out.waker.generation.load() != generation)
        return ERROR_OPERATION_ABORTED;
    // Multiplier 1, constant 50 and 200 bytes give the whole write 250 ms. A total of zero means
    // no limit.
    const std::uint64_t totalMs = std::uint64_t(t.WriteTotalTimeoutMultiplier) * count + t.WriteTotalTimeoutConstant;
    const bool limited = totalMs != 0 && totalMs < 100ull * 365 * 24 * 3600 * 1000;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limited ? totalMs : 0);

    while (transferred < count) {
        const ssize_t n = ::write(f, data + transferred, count - transferred);
        if (n > 0) {
            transferred += static_cast<DWORD>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Unlike in doRead, an error after part of the data has gone out is still returned as an
        // error; transferred then tells how much the driver accepted.
        if (n < 0 && errno != EAGAIN)
            return errno == EIO || errno == EPIPE ? ERROR_BROKEN_PIPE : errorFromErrno(errno);
        short revents = 0;
        switch (waitFor(f, POLLOUT, out.waker, generation, limited ? &deadline : nullptr, revents)) {
        // A timeout counts as success, so callers must compare transferred with count.
        case WaitResult::TimedOut: return ERROR_SUCCESS;
        case WaitResult::Cancelled: return ERROR_OPERATION_ABORTED;
        case WaitResult::Failed: return errorFromErrno(errno);
        case WaitResult::Ready:
            // A hang-up that still reports room goes back to write(), whose errno then decides.
            if ((revents & (POLLHUP | POLLERR | POLLNVAL)) && !(revents & POLLOUT))
                return ERROR_BROKEN_PIPE;
            break;
        }
    }
    return ERROR_SUCCESS;
}

// Body of a direction's thread. It starts with the first overlapped operation and then serves
// later ones, across closing and reopening, until ~Impl stops it.
void SerialPort::Impl::workerLoop(Direction& d, bool reading)
{
    std::unique_lock<std::mutex> lock(d.mutex);
    for (;;) {
        d.changed.wait(lock, [&d] { return d.stop || d.jobQueued; });
        // Tested before stop, so a job already queued is run to its end and its event set before
        // the thread leaves.
        if (d.jobQueued) {
            void* buffer = d.buffer;
            const DWORD count = d.count;
            const unsigned generation = d.generation;
            // Unlocked for the transfer, so that result() can answer ERROR_IO_INCOMPLETE and
            // acquire() can refuse in the meantime. busy keeps startOperation from replacing the
            // job while it runs.
            lock.unlock();
            DWORD transferred = 0;
            const DWORD status = reading ? doRead(static_cast<BYTE*>(buffer), count, generation, transferred)
                                         : doWrite(static_cast<const BYTE*>(buffer), count, generation, transferred);
            lock.lock();
            d.status = status;
            d.transferred = transferred;
            d.finished = true;
            d.jobQueued = false;
            d.busy = false;
            const HEVENT done = d.done;
            d.changed.notify_all();
            // Signalled after the outcome is stored, so a thread woken by the event finds finished
            // set in result().
            if (done)
                SetEvent(done);
            continue;
        }
        if (d.stop)
            return;
    }
}

// A started operation returns false with ERROR_IO_PENDING, as overlapped Win32 calls do; any other
// code means that nothing was started.
bool SerialPort::Impl::startOperation(Direction& d, void* buffer, DWORD count, HEVENT done, bool reading)
{
    if (fd.load() < 0)
        return fail(ERROR_INVALID_HANDLE);
    if (!d.acquire())
        return fail(ERROR_INVALID_FUNCTION);
    // Taken here and not in the worker, so that a cancelIo() right after the start reaches a job
    // the worker hasn't begun: doRead and doWrite compare the generation first.
    const unsigned generation = d.begin();
    // Must come before the job is queued; later it could wipe out the signal of an operation that
    // had already finished.
    if (done)
        ResetEvent(done);
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        if (!d.worker.joinable())
            d.worker = std::thread([this, &d, reading] { workerLoop(d, reading); });
        d.buffer = buffer;
        d.count = count;
        d.done = done;
        d.generation = generation;
        d.started = true;
        d.finished = false;
        d.jobQueued = true;
    }
    d.changed.notify_all();
    return fail(ERROR_IO_PENDING);
}

// The outcome is kept, so it can be asked for again, even after close(), until the next start
// replaces it.
bool SerialPort::Impl::result(Direction& d, DWORD& transferred, bool wait)
{
    std::unique_lock<std::mutex> lock(d.mutex);
    if (!d.started)
        return fail(ERROR_INVALID_FUNCTION);
    if (!d.finished) {
        if (!wait)
            return fail(ERROR_IO_INCOMPLETE);
        d.changed.wait(lock, [&d] { return d.finished; });
    }
    // Set for failures too: an aborted read still tells how many bytes it had placed in the
    // buffer.
    transferred = d.transferred;
    return d.status == ERROR_SUCCESS ? succeed() : fail(d.status);
}

SerialPort::SerialPort() : m_impl(std::make_unique<Impl>()) {}

SerialPort::~SerialPort() { close(); }

bool SerialPort::open(const CString& portName)
{
    Impl& p = *m_impl;
    if (p.fd.load() >= 0)
        return fail(ERROR_ALREADY_EXISTS);
    const CString path = portDevicePath(portName);
    if (path.IsEmpty())
        return fail(ERROR_INVALID_NAME);

    // O_NONBLOCK keeps the open from waiting for carrier and leaves later waits to waitFor.
    // O_NOCTTY stops the port from becoming the controlling terminal. O_CLOEXEC keeps the
    // descriptor, and with it the lock, out of programs started later.
    const int f = ::open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (f < 0) {
        switch (errno) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
        case ENOTDIR: return fail(ERROR_FILE_NOT_FOUND);
        case EACCES:
        case EPERM:
        case EBUSY: return fail(ERROR_ACCESS_DENIED);
        case EMFILE:
        case ENFILE: return fail(ERROR_TOO_MANY_OPEN_FILES);
        default: return failErrno(errno);
        }
    }
    // Any path that starts with "/" can get here, so files and devices that aren't terminals are
    // turned away.
    if (!::isatty(f)) {
        ::close(f);
        return fail(ERROR_FILE_NOT_FOUND);
    }
    // No sharing: a second opener, in this process or another, is refused.
    if (::flock(f, LOCK_EX | LOCK_NB) != 0) {
        ::close(f);
        return fail(errno == EWOULDBLOCK ? ERROR_ACCESS_DENIED : platform::errorFromErrno(errno));
    }
    ::ioctl(f, TIOCEXCL);

    struct stat st {};
    ::fstat(f, &st);
    const unsigned maj = major(st.st_rdev);
    // Unix98 pseudo-terminal slaves (136-143) and the legacy ones (3).
    const bool pty = (maj >= 136 && maj <= 143) || maj == 3;

    std::shared_ptr<ModemLines> lines;
    {
        std::lock_guard<std::mutex> lock(g_portMutex);
        const auto it = g_modemLines.find(path.str());
        if (it != g_modemLines.end())
            lines = it->second;
    }
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        // Stored before applyState, which takes the descriptor from p.fd, and withdrawn again if
        // the settings fail.
        p.fd.store(f);
        p.closing.store(false);
        p.pty = pty;
        p.lines = lines;
        p.name = portName;
        p.path = path;
        p.timeouts = COMMTIMEOUTS();
        p.mask = 0;
        // Sets the baseline, so errors counted before the port was opened aren't reported. Where
        // the driver has no counters, clearCommError reports no errors.
        p.countsKnown = ::ioctl(f, TIOCGICOUNT, &p.counts) == 0;
        if (!p.applyState(DCB())) {
            const DWORD err = GetLastError();
            p.fd.store(-1);
            p.lines.reset();
            ::ioctl(f, TIOCNXCL);
            ::close(f);
            return fail(err);
        }
    }
    return succeed();
}

void SerialPort::close()
{
    Impl& p = *m_impl;
    if (p.fd.load() < 0)
        return;
    // Must be set before the wakes: a blocked operation is cancelled by the new generation, while
    // one that takes its generation after the wake sees closing and ends at its first check.
    p.closing.store(true);
    p.in.waker.wake();
    p.out.waker.wake();
    p.in.waitIdle();
    p.out.waitIdle();
    // Taken only after the waits, because doRead and doWrite lock this mutex to copy the timeouts;
    // holding it earlier could deadlock.
    std::lock_guard<std::mutex> lock(p.mutex);
    const int f = p.fd.exchange(-1);
    if (p.lines) {
        p.lines->setDtr(false);
        p.lines->setRts(false);
        p.lines.reset();
    }
    // Bytes not yet sent are discarded, so a caller that needs them on the wire uses
    // flushFileBuffers() first. The exclusive flag belongs to the terminal and not to this
    // descriptor, so it is cleared explicitly.
    if (f >= 0) {
        ::tcflush(f, TCIOFLUSH);
        ::ioctl(f, TIOCNXCL);
        ::close(f); // releases the lock as well
    }
}

bool SerialPort::isOpen() const { return m_impl->fd.load() >= 0; }

bool SerialPort::isHungUp() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    const int f = m_impl->fd.load();
    if (f < 0)
        return false;
    // No events asked: a hang-up is told whatever is asked, and no byte
    // waiting for a reader counts.
    pollfd watched{f, 0, 0};
    int ready = 0;
    do
        ready = ::poll(&watched, 1, 0);
    while (ready < 0 && errno == EINTR);
    return ready > 0 && (watched.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

CString SerialPort::portName() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->name;
}

CString SerialPort::devicePath() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->path;
}

bool SerialPort::getCommState(DCB& dcb) const
{
    const Impl& p = *m_impl;
    std::lock_guard<std::mutex> lock(p.mutex);
    const int f = p.fd.load();
    if (f < 0)
        return fail(ERROR_INVALID_HANDLE);
    // The DCB last applied supplies what isn't read back below, such as the DTR and RTS control
    // modes.
    DCB d = p.dcb;
    termios t {};
    if (::tcgetattr(f, &t) != 0)
        return failErrno(errno);
    KernelTermios2 t2 {};
    if (::ioctl(f, kGetTermios2, &t2) == 0) {
        d.BaudRate = t2.c_ospeed;
    } else {
        // Without termios2 the Bnnn code is looked up in the table; an unlisted code leaves the
        // rate last applied.
        const speed_t code = ::cfgetospeed(&t);
        for (const StandardRate& r : kStandardRates)
            if (r.code == code)
                d.BaudRate = r.rate;
    }
    // Linux keeps a pseudo-terminal at 8 data bits without parity whatever is asked, so for one of
    // these the size and parity last applied are returned.
    if (!p.pty) {
        switch (t.c_cflag & CSIZE) {
        case CS5: d.ByteSize = 5; break;
        case CS6: d.ByteSize = 6; break;
        case CS7: d.ByteSize = 7; break;
        default: d.ByteSize = 8; break;
        }
        if (!(t.c_cflag & PARENB))
            d.Parity = NOPARITY;
        else if (t.c_cflag & CMSPAR)
            d.Parity = (t.c_cflag & PARODD) ? MARKPARITY : SPACEPARITY;
        else
            d.Parity = (t.c_cflag & PARODD) ? ODDPARITY : EVENPARITY;
    }
    // CSTOPB stands for one and a half stop bits with 5 data bits and for two with any other size.
    d.StopBits = !(t.c_cflag & CSTOPB) ? ONESTOPBIT : (d.ByteSize == 5 ? ONE5STOPBITS : TWOSTOPBITS);
    d.fOutX = (t.c_iflag & IXON) != 0;
    d.fInX = (t.c_iflag & IXOFF) != 0;
    d.XonChar = static_cast<char>(t.c_cc[VSTART]);
    d.XoffChar = static_cast<char>(t.c_cc[VSTOP]);
    dcb = d;
    return succeed();
}

bool SerialPort::setCommState(const DCB& dcb)
{
    Impl& p = *m_impl;
    std::lock_guard<std::mutex> lock(p.mutex);
    if (p.fd.load() < 0)
        return fail(ERROR_INVALID_HANDLE);
    return p.applyState(dcb);
}

bool SerialPort::getCommTimeouts(COMMTIMEOUTS& timeouts) const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    if (m_impl->fd.load() < 0)
        return fail(ERROR_INVALID_HANDLE);
    timeouts = m_impl->timeouts;
    return succeed();
}

bool SerialPort::setCommTimeouts(const COMMTIMEOUTS& timeouts)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    if (m_impl->fd.load() < 0)
        return fail(ERROR_INVALID_HANDLE);
    m_impl->timeouts = timeouts;
    return succeed();
}

// The queue sizes are ignored; the kernel manages the tty's buffers itself.
bool SerialPort::setupComm(DWORD, DWORD)
{
    return isOpen() ? succeed() : fail(ERROR_INVALID_HANDLE);
}

bool SerialPort::setCommMask(DWORD mask)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    if (m_impl->fd.load() < 0)
        return fail(ERROR_INVALID_HANDLE);
    m_impl->mask = mask;
    return succeed();
}

bool SerialPort::getCommMask(DWORD& mask) const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    if (m_impl->fd.load() < 0)
        return fail(ERROR_INVALID_HANDLE);
    mask = m_impl->mask;
    return succeed();
}

bool SerialPort::purgeComm(DWORD flags)
{
    Impl& p = *m_impl;
    std::lock_guard<std::mutex> lock(p.mutex);
    const int f = p.fd.load();
    if (f < 0)
        return fail(ERROR_INVALID_HANDLE);
    // Wakes the operation but doesn't wait for it to end. If none is running, the next one starts
    // from the raised generation and isn't affected.
    if (flags & PURGE_RXABORT)
        p.in.waker.wake();
    if (flags & PURGE_TXABORT)
        p.out.waker.wake();
    const bool rx = (flags & PURGE_RXCLEAR) != 0;
    const bool tx = (flags & PURGE_TXCLEAR) != 0;
    if ((rx || tx) && ::tcflush(f, rx && tx ? TCIOFLUSH : (rx ? TCIFLUSH : TCOFLUSH)) != 0)
        return failErrno(errno);
    return succeed();
}

bool SerialPort::escapeCommFunction(DWORD function)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    const int f = m_impl->fd.load();
    if (f < 0)
        return fail(ERROR_INVALID_HANDLE);
    // DTR and RTS go to the separate lines; break and XON/XOFF requests still fall through to the
    // device.
    if (ModemLines* lines = m_impl->lines.get()) {
        switch (function) {
        case SETDTR:
        case CLRDTR: lines->setDtr(function == SETDTR); return succeed();
        case SETRTS:
        case CLRRTS: lines->setRts(function == SETRTS); return succeed();
        default: break;
        }
    }
    int bits = 0;
    int rc = 0;
    switch (function) {
    case SETDTR: bits = TIOCM_DTR; rc = ::ioctl(f, TIOCMBIS, &bits); break;
    case CLRDTR: bits = TIOCM_DTR; rc = ::ioctl(f, TIOCMBIC, &bits); break;
    case SETRTS: bits = TIOCM_RTS; rc = ::ioctl(f, TIOCMBIS, &bits); break;
    case CLRRTS: bits = TIOCM_RTS; rc = ::ioctl(f, TIOCMBIC, &bits); break;
    case SETBREAK: rc = ::ioctl(f, TIOCSBRK); break;
    case CLRBREAK: rc = ::ioctl(f, TIOCCBRK); break;
    // TCOOFF suspends our own output as a received XOFF would, and TCOON resumes it; neither sends
    // a character.
    case SETXOFF: rc = ::tcflow(f, TCOOFF); break;
    case SETXON: rc = ::tcflow(f, TCOON); break;
    default: return fail(ERROR_INVALID_PARAMETER);
    }
    if (rc != 0)
        return fail(unsupportedLineControl(errno) ? ERROR_NOT_SUPPORTED : errorFromErrno(errno));
    return succeed();
}

bool SerialPort::clearCommError(DWORD* errors, COMSTAT* status)
{
    Impl& p = *m_impl;
    std::lock_guard<std::mutex> lock(p.mutex);
    const int f = p.fd.load();
    if (f < 0)
        return fail(ERROR_INVALID_HANDLE);
    DWORD found = 0;
    serial_icounter_struct now {};
    // If the frame count was 3 at open() and is 5 now, CE_FRAME is reported once: the new counts
    // become the baseline for the next call.
    if (p.countsKnown && ::ioctl(f, TIOCGICOUNT, &now) == 0) {
        if (now.frame != p.counts.frame)
            found |= CE_FRAME;
        if (now.overrun != p.counts.overrun)
            found |= CE_OVERRUN;
        if (now.parity != p.counts.parity)
            found |= CE_RXPARITY;
        if (now.brk != p.counts.brk)
            found |= CE_BREAK;
        if (now.buf_overrun != p.counts.buf_overrun)
            found |= CE_RXOVER;
        p.counts = now;
    }
    if (errors)
        *errors = found;
    if (status) {
        int inQueue = 0;
        int outQueue = 0;
        // A queue length the device can't give is reported as 0 and doesn't fail the call.
        if (::ioctl(f, FIONREAD, &inQueue) != 0)
            inQueue = 0;
        if (::ioctl(f, TIOCOUTQ, &outQueue) != 0)
            outQueue = 0;
        status->cbInQue = static_cast<DWORD>(std::max(inQueue, 0));
        status->cbOutQue = static_cast<DWORD>(std::max(outQueue, 0));
    }
    return succeed();
}

bool SerialPort::clearCommBreak()
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    const int f = m_impl->fd.load();
    if (f < 0)
        return fail(ERROR_INVALID_HANDLE);
    // Unlike CLRBREAK in escapeCommFunction, a device without break support counts as success
    // here.
    if (::ioctl(f, TIOCCBRK) != 0 && !unsupportedLineControl(errno))
        return failErrno(errno);
    return succeed();
}

bool SerialPort::getCommModemStatus(DWORD& status) const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    const int f = m_impl->fd.load();
    if (f < 0)
        return fail(ERROR_INVALID_HANDLE);
    if (m_impl->lines) {
        // Passed on unchanged, so status() has to use the same MS_ bits that the mapping below
        // builds.
        status = m_impl->lines->status();
        return succeed();
    }
    int bits = 0;
    if (::ioctl(f, TIOCMGET, &bits) != 0)
        return fail(unsupportedLineControl(errno) ? ERROR_NOT_SUPPORTED : errorFromErrno(errno));
    status = ((bits & TIOCM_CTS) ? MS_CTS_ON : 0) | ((bits & TIOCM_DSR) ? MS_DSR_ON : 0)
        | ((bits & TIOCM_RI) ? MS_RING_ON : 0) | ((bits & TIOCM_CD) ? MS_RLSD_ON : 0);
    return succeed();
}

bool SerialPort::flushFileBuffers(DWORD timeoutMs)
{
    const int f = m_impl->fd.load();
    if (f < 0)
        return fail(ERROR_INVALID_HANDLE);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // Checks the output queue every millisecond without holding the mutex, so other calls on the
    // port can go on. A timeout of 0 makes a single check. A device that can't report its queue
    // counts as flushed.
    for (;;) {
        int queued = 0;
        if (::ioctl(f, TIOCOUTQ, &queued) != 0 || queued <= 0)
            return succeed();
        if (Clock::now() >= deadline)
            return fail(ERROR_TIMEOUT);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool SerialPort::read(void* buffer, DWORD count, DWORD& transferred)
{
    Impl& p = *m_impl;
    transferred = 0;
    if (p.fd.load() < 0)
        return fail(ERROR_INVALID_HANDLE);
    // Shares the busy flag with startRead(), so a synchronous read is refused while an overlapped
    // one runs.
    if (!p.in.acquire())
        return fail(ERROR_INVALID_FUNCTION);
    const DWORD status = p.doRead(static_cast<BYTE*>(buffer), count, p.in.begin(), transferred);
    p.in.release();
    return status == ERROR_SUCCESS ? succeed() : fail(status);
}

bool SerialPort::write(const void* data, DWORD count, DWORD& transferred)
{
    Impl& p = *m_impl;
    transferred = 0;
    if (p.fd.load() < 0)
        return fail(ERROR_INVALID_HANDLE);
    // Writes have their own flag, so a write can run while a read is blocked.
    if (!p.out.acquire())
        return fail(ERROR_INVALID_FUNCTION);
    const DWORD status = p.doWrite(static_cast<const BYTE*>(data), count, p.out.begin(), transferred);
    p.out.release();
    return status == ERROR_SUCCESS ? succeed() : fail(status);
}

bool SerialPort::startRead(void* buffer, DWORD count, HEVENT done)
{
    return m_impl->startOperation(m_impl->in, buffer, count, done, true);
}

bool SerialPort::startWrite(const void* data, DWORD count, HEVENT done)
{
    // The const is dropped just to share the buffer field with reads; workerLoop restores it
    // before doWrite.
    return m_impl->startOperation(m_impl->out, const_cast<void*>(data), count, done, false);
}

bool SerialPort::readResult(DWORD& transferred, bool wait) { return m_impl->result(m_impl->in, transferred, wait); }

bool SerialPort::writeResult(DWORD& transferred, bool wait) { return m_impl->result(m_impl->out, transferred, wait); }

bool SerialPort::cancelIo()
{
    if (!isOpen())
        return fail(ERROR_INVALID_HANDLE);
    // Reaches synchronous and overlapped operations alike. A blocked one ends with
    // ERROR_OPERATION_ABORTED on its own thread, perhaps after this returns; for an overlapped
    // one, a result call with wait tells when its buffer is free.
    m_impl->in.waker.wake();
    m_impl->out.waker.wake();
    return succeed();
}

} // namespace platform
