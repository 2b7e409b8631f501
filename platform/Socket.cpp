#include "platform/Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/LastError.h"

int WSAGetLastError() { return static_cast<int>(GetLastError()); }
void WSASetLastError(int error) { SetLastError(static_cast<DWORD>(error)); }

namespace {

using Clock = std::chrono::steady_clock;

bool succeed()
{
    SetLastError(0);
    return true;
}

bool fail(int error)
{
    WSASetLastError(error);
    return false;
}

bool failErrno(int err) { return fail(platform::socketErrorFromErrno(err)); }

struct Named {
    int code;
    const char* name;
};

constexpr Named kErrors[] = {
    {WSAEINTR, "WSAEINTR"},
    {WSAEBADF, "WSAEBADF"},
    {WSAEACCES, "WSAEACCES"},
    {WSAEFAULT, "WSAEFAULT"},
    {WSAEINVAL, "WSAEINVAL"},
    {WSAEMFILE, "WSAEMFILE"},
    {WSAEWOULDBLOCK, "WSAEWOULDBLOCK"},
    {WSAEINPROGRESS, "WSAEINPROGRESS"},
    {WSAEALREADY, "WSAEALREADY"},
    {WSAENOTSOCK, "WSAENOTSOCK"},
    {WSAEDESTADDRREQ, "WSAEDESTADDRREQ"},
    {WSAEMSGSIZE, "WSAEMSGSIZE"},
    {WSAEPROTOTYPE, "WSAEPROTOTYPE"},
    {WSAENOPROTOOPT, "WSAENOPROTOOPT"},
    {WSAEPROTONOSUPPORT, "WSAEPROTONOSUPPORT"},
    {WSAEOPNOTSUPP, "WSAEOPNOTSUPP"},
    {WSAEAFNOSUPPORT, "WSAEAFNOSUPPORT"},
    {WSAEADDRINUSE, "WSAEADDRINUSE"},
    {WSAEADDRNOTAVAIL, "WSAEADDRNOTAVAIL"},
    {WSAENETDOWN, "WSAENETDOWN"},
    {WSAENETUNREACH, "WSAENETUNREACH"},
    {WSAENETRESET, "WSAENETRESET"},
    {WSAECONNABORTED, "WSAECONNABORTED"},
    {WSAECONNRESET, "WSAECONNRESET"},
    {WSAENOBUFS, "WSAENOBUFS"},
    {WSAEISCONN, "WSAEISCONN"},
    {WSAENOTCONN, "WSAENOTCONN"},
    {WSAESHUTDOWN, "WSAESHUTDOWN"},
    {WSAETIMEDOUT, "WSAETIMEDOUT"},
    {WSAECONNREFUSED, "WSAECONNREFUSED"},
    {WSAEHOSTDOWN, "WSAEHOSTDOWN"},
    {WSAEHOSTUNREACH, "WSAEHOSTUNREACH"},
    {WSANOTINITIALISED, "WSANOTINITIALISED"},
    {WSAHOST_NOT_FOUND, "WSAHOST_NOT_FOUND"},
    {WSATRY_AGAIN, "WSATRY_AGAIN"},
    {WSANO_RECOVERY, "WSANO_RECOVERY"},
    {WSANO_DATA, "WSANO_DATA"},
};

// Waking a blocked call (see the serial port: the same scheme). A cancel
// bumps the generation and writes the eventfd; an operation ends when the
// eventfd wakes it with a generation newer than the one it started with.
struct Side {
    int wakeFd = -1;
    std::atomic<unsigned> generation{0};
    std::mutex mutex;
    std::condition_variable idle;
    bool busy = false;

    void wake()
    {
        generation.fetch_add(1);
        const std::uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(wakeFd, &one, sizeof one);
    }
    void drain() const
    {
        std::uint64_t v;
        [[maybe_unused]] ssize_t n = ::read(wakeFd, &v, sizeof v);
    }
    bool acquire(unsigned& startGeneration)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (busy)
                return false;
            busy = true;
        }
        drain();
        startGeneration = generation.load();
        return true;
    }
    void release()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            busy = false;
        }
        idle.notify_all();
    }
    void waitIdle()
    {
        std::unique_lock<std::mutex> lock(mutex);
        idle.wait(lock, [this] { return !busy; });
    }
};

enum class WaitResult { Ready, TimedOut, Cancelled, Failed };

WaitResult waitFor(int fd, short events, Side& side, unsigned generation, DWORD timeoutMs, Clock::time_point start)
{
    const bool limited = timeoutMs != INFINITE;
    const Clock::time_point deadline = start + std::chrono::milliseconds(limited ? timeoutMs : 0);
    for (;;) {
        int timeout = -1;
        if (limited) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return WaitResult::TimedOut;
            timeout = static_cast<int>(std::min<long long>(left + 1, INT_MAX));
        }
        pollfd fds[2] = {{fd, events, 0}, {side.wakeFd, POLLIN, 0}};
        const int n = ::poll(fds, 2, timeout);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return WaitResult::Failed;
        }
        if (fds[1].revents & POLLIN) {
            if (side.generation.load() != generation)
                return WaitResult::Cancelled;
            side.drain();
        }
        if (fds[0].revents)
            return WaitResult::Ready;
    }
}

bool parseAddress(const CString& address, int port, sockaddr_in& out, int& error)
{
    out = sockaddr_in {};
    out.sin_family = AF_INET;
    out.sin_port = htons(static_cast<std::uint16_t>(port));
    if (port < 0 || port > 65535) {
        error = WSAEINVAL;
        return false;
    }
    if (address.IsEmpty()) {
        out.sin_addr.s_addr = htonl(INADDR_ANY);
        return true;
    }
    if (::inet_pton(AF_INET, address, &out.sin_addr) == 1)
        return true;
    addrinfo hints {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int rc = ::getaddrinfo(address, nullptr, &hints, &found);
    if (rc != 0 || !found) {
        error = platform::socketErrorFromLookup(rc);
        return false;
    }
    out.sin_addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
    return true;
}

CString dotted(const in_addr& a)
{
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &a, text, sizeof text);
    return CString(text);
}

// The address and port of either end, by getsockname or getpeername.
bool nameOf(int fd, int (*call)(int, sockaddr*, socklen_t*), CString& address, int& port)
{
    sockaddr_in a {};
    socklen_t len = sizeof a;
    if (call(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return failErrno(errno);
    address = dotted(a.sin_addr);
    port = ntohs(a.sin_port);
    return succeed();
}

} // namespace

namespace platform {

int socketErrorFromErrno(int err)
{
    switch (err) {
    case 0: return 0;
    case EINTR: return WSAEINTR;
    case EBADF: return WSAEBADF;
    case EACCES:
    case EPERM: return WSAEACCES;
    case EFAULT: return WSAEFAULT;
    case EINVAL: return WSAEINVAL;
    case EMFILE:
    case ENFILE: return WSAEMFILE;
    case EAGAIN: return WSAEWOULDBLOCK;
    case EINPROGRESS: return WSAEINPROGRESS;
    case EALREADY: return WSAEALREADY;
    case ENOTSOCK: return WSAENOTSOCK;
    case EDESTADDRREQ: return WSAEDESTADDRREQ;
    case EMSGSIZE: return WSAEMSGSIZE;
    case EPROTOTYPE: return WSAEPROTOTYPE;
    case ENOPROTOOPT: return WSAENOPROTOOPT;
    case EPROTONOSUPPORT: return WSAEPROTONOSUPPORT;
    case EOPNOTSUPP: return WSAEOPNOTSUPP;
    case EAFNOSUPPORT: return WSAEAFNOSUPPORT;
    case EADDRINUSE: return WSAEADDRINUSE;
    case EADDRNOTAVAIL: return WSAEADDRNOTAVAIL;
    case ENETDOWN: return WSAENETDOWN;
    case ENETUNREACH: return WSAENETUNREACH;
    case ENETRESET: return WSAENETRESET;
    case ECONNABORTED: return WSAECONNABORTED;
    case ECONNRESET:
    case EPIPE: return WSAECONNRESET; // a write after the peer's reset
    case ENOBUFS:
    case ENOMEM: return WSAENOBUFS;
    case EISCONN: return WSAEISCONN;
    case ENOTCONN: return WSAENOTCONN;
    case ESHUTDOWN: return WSAESHUTDOWN;
    case ETIMEDOUT: return WSAETIMEDOUT;
    case ECONNREFUSED: return WSAECONNREFUSED;
    case EHOSTDOWN: return WSAEHOSTDOWN;
    case EHOSTUNREACH: return WSAEHOSTUNREACH;
    // Nothing closer: the system's status code, which callers treat as an
    // unknown error.
    default: return static_cast<int>(errorFromErrno(err));
    }
}

int socketErrorFromLookup(int result)
{
    switch (result) {
    case 0: return 0;
    case EAI_AGAIN: return WSATRY_AGAIN;
    case EAI_FAIL: return WSANO_RECOVERY;
#ifdef EAI_NODATA
    case EAI_NODATA: return WSANO_DATA;
#endif
    case EAI_MEMORY: return WSAENOBUFS;
    case EAI_FAMILY: return WSAEAFNOSUPPORT;
    case EAI_SYSTEM: return socketErrorFromErrno(errno);
    default: return WSAHOST_NOT_FOUND;
    }
}

bool socketErrorText(int error, CString& text)
{
    return error >= 0 && formatSystemMessage(static_cast<DWORD>(error), text);
}

CString socketErrorName(int error)
{
    for (const Named& e : kErrors)
        if (e.code == error)
            return CString(e.name);
    return CString();
}

struct Socket::Impl {
    std::atomic<int> fd{-1};
    std::atomic<bool> closing{false};
    std::atomic<bool> sendShut{false};
    std::atomic<bool> receiveShut{false};
    Side in;  // receive, accept, connect
    Side out; // send

    Impl()
    {
        in.wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        out.wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    }
    ~Impl()
    {
        closeNow();
        ::close(in.wakeFd);
        ::close(out.wakeFd);
    }

    void closeNow()
    {
        if (fd.load() < 0)
            return;
        closing.store(true);
        in.wake();
        out.wake();
        in.waitIdle();
        out.waitIdle();
        const int f = fd.exchange(-1);
        if (f >= 0)
            ::close(f);
        closing.store(false);
        sendShut.store(false);
        receiveShut.store(false);
    }

    bool makeSocket()
    {
        const int f = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (f < 0)
            return failErrno(errno);
        fd.store(f);
        return true;
    }
};

// Holds one side of a socket for one blocking call.
class SideGuard {
public:
    SideGuard(Socket::Impl& impl, Side& side) : m_side(side)
    {
        m_ok = side.acquire(m_generation);
        if (!m_ok)
            m_error = WSAEINPROGRESS;
        else if (impl.closing.load() || impl.fd.load() < 0)
            m_error = WSAENOTSOCK;
    }
    ~SideGuard()
    {
        if (m_ok)
            m_side.release();
    }
    SideGuard(const SideGuard&) = delete;
    SideGuard& operator=(const SideGuard&) = delete;

    int error() const { return m_error; }
    unsigned generation() const { return m_generation; }

private:
    Side& m_side;
    bool m_ok = false;
    int m_error = 0;
    unsigned m_generation = 0;
};

Socket::Socket() : m_impl(std::make_unique<Impl>()) {}
Socket::~Socket() = default;
Socket::Socket(Socket&& other) noexcept = default;
Socket& Socket::operator=(Socket&& other) noexcept = default;

bool Socket::create(const CString& localAddress, int localPort)
{
    if (!m_impl)
        m_impl = std::make_unique<Impl>();
    if (m_impl->fd.load() >= 0)
        return fail(WSAEISCONN);
    sockaddr_in local {};
    int error = 0;
    if (!parseAddress(localAddress, localPort, local, error))
        return fail(error);
    if (!m_impl->makeSocket())
        return false;
    if (!localAddress.IsEmpty() || localPort != 0) {
        if (::bind(m_impl->fd.load(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
            const int err = errno;
            m_impl->closeNow();
            return failErrno(err);
        }
    }
    return succeed();
}

bool Socket::connect(const CString& address, int port, DWORD timeoutMs)
{
    const Clock::time_point start = Clock::now();
    sockaddr_in remote {};
    int error = 0;
    if (address.IsEmpty() || port <= 0)
        return fail(WSAEADDRNOTAVAIL);
    if (!parseAddress(address, port, remote, error))
        return fail(error);
    if (!isOpen() && !create())
        return false;
    SideGuard guard(*m_impl, m_impl->in);
    if (guard.error())
        return fail(guard.error());
    const int f = m_impl->fd.load();
    if (::connect(f, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) == 0)
        return succeed();
    if (errno != EINPROGRESS)
        return failErrno(errno);
    switch (waitFor(f, POLLOUT, m_impl->in, guard.generation(), timeoutMs, start)) {
    case WaitResult::TimedOut: return fail(WSAETIMEDOUT);
    case WaitResult::Cancelled: return fail(WSAEINTR);
    case WaitResult::Failed: return failErrno(errno);
    case WaitResult::Ready: break;
    }
    int soError = 0;
    socklen_t len = sizeof soError;
    if (::getsockopt(f, SOL_SOCKET, SO_ERROR, &soError, &len) != 0)
        return failErrno(errno);
    return soError == 0 ? succeed() : failErrno(soError);
}

bool Socket::listen(const CString& address, int port, int backlog)
{
    sockaddr_in local {};
    int error = 0;
    if (isOpen())
        return fail(WSAEISCONN);
    if (!parseAddress(address, port, local, error))
        return fail(error);
    if (!m_impl->makeSocket())
        return false;
    const int f = m_impl->fd.load();
    const int on = 1;
    // A restarted server may listen again while old connections linger.
    ::setsockopt(f, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(f, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 || ::listen(f, backlog) != 0) {
        const int err = errno;
        m_impl->closeNow();
        return failErrno(err);
    }
    return succeed();
}

bool Socket::accept(Socket& client, DWORD timeoutMs)
{
    const Clock::time_point start = Clock::now();
    if (!isOpen())
        return fail(WSAENOTSOCK);
    SideGuard guard(*m_impl, m_impl->in);
    if (guard.error())
        return fail(guard.error());
    const int f = m_impl->fd.load();
    for (;;) {
        const int c = ::accept4(f, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (c >= 0) {
            client.close();
            client.m_impl->fd.store(c);
            return succeed();
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue; // a caller that gave up before we took it
        if (errno != EAGAIN)
            return failErrno(errno);
        if (timeoutMs == 0)
            return fail(WSAEWOULDBLOCK);
        switch (waitFor(f, POLLIN, m_impl->in, guard.generation(), timeoutMs, start)) {
        case WaitResult::TimedOut: return fail(WSAETIMEDOUT);
        case WaitResult::Cancelled: return fail(WSAEINTR);
        case WaitResult::Failed: return failErrno(errno);
        case WaitResult::Ready: break;
        }
    }
}

bool Socket::send(const void* data, std::size_t size, DWORD timeoutMs, std::size_t* sent)
{
    const Clock::time_point start = Clock::now();
    std::size_t done = 0;
    if (sent)
        *sent = 0;
    if (!isOpen())
        return fail(WSAENOTSOCK);
    if (m_impl->sendShut.load())
        return fail(WSAESHUTDOWN);
    SideGuard guard(*m_impl, m_impl->out);
    if (guard.error())
        return fail(guard.error());
    const int f = m_impl->fd.load();
    const auto* bytes = static_cast<const BYTE*>(data);
    while (done < size) {
        const ssize_t n = ::send(f, bytes + done, size - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            if (sent)
                *sent = done;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            return fail(errno == EPIPE && m_impl->sendShut.load() ? WSAESHUTDOWN : socketErrorFromErrno(errno));
        switch (waitFor(f, POLLOUT, m_impl->out, guard.generation(), timeoutMs, start)) {
        case WaitResult::TimedOut: return fail(WSAETIMEDOUT);
        case WaitResult::Cancelled: return fail(WSAEINTR);
        case WaitResult::Failed: return failErrno(errno);
        case WaitResult::Ready: break;
        }
    }
    return succeed();
}

bool Socket::isClosedByPeer() const
{
    if (!isOpen())
        return false;
    const int f = m_impl->fd.load();
    for (;;) {
        char octet = 0;
        const ssize_t n = ::recv(f, &octet, 1, MSG_PEEK | MSG_DONTWAIT);
        if (n >= 0)
            return n == 0;
        if (errno == EINTR)
            continue;
        return errno != EAGAIN && errno != EWOULDBLOCK;
    }
}

bool Socket::receive(void* buffer, std::size_t size, DWORD timeoutMs, std::size_t& received)
{
    const Clock::time_point start = Clock::now();
    received = 0;
    if (!isOpen())
        return fail(WSAENOTSOCK);
    if (m_impl->receiveShut.load())
        return fail(WSAESHUTDOWN);
    SideGuard guard(*m_impl, m_impl->in);
    if (guard.error())
        return fail(guard.error());
    const int f = m_impl->fd.load();
    for (;;) {
        const ssize_t n = ::recv(f, buffer, size, MSG_DONTWAIT);
        if (n >= 0) {
            received = static_cast<std::size_t>(n);
            return succeed();
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN)
            return failErrno(errno);
        if (timeoutMs == 0)
            return fail(WSAEWOULDBLOCK);
        switch (waitFor(f, POLLIN, m_impl->in, guard.generation(), timeoutMs, start)) {
        case WaitResult::TimedOut: return fail(WSAETIMEDOUT);
        case WaitResult::Cancelled: return fail(WSAEINTR);
        case WaitResult::Failed: return failErrno(errno);
        case WaitResult::Ready: break;
        }
    }
}

bool Socket::shutdown(int how)
{
    if (!isOpen())
        return fail(WSAENOTSOCK);
    static constexpr int kHow[] = {SHUT_RD, SHUT_WR, SHUT_RDWR};
    if (how < SD_RECEIVE || how > SD_BOTH)
        return fail(WSAEINVAL);
    if (::shutdown(m_impl->fd.load(), kHow[how]) != 0)
        return failErrno(errno);
    if (how != SD_SEND)
        m_impl->receiveShut.store(true);
    if (how != SD_RECEIVE)
        m_impl->sendShut.store(true);
    return succeed();
}

void Socket::close()
{
    if (m_impl)
        m_impl->closeNow();
    else
        m_impl = std::make_unique<Impl>();
}

void Socket::cancel()
{
    if (!m_impl)
        return;
    m_impl->in.wake();
    m_impl->out.wake();
}

bool Socket::isOpen() const { return m_impl && m_impl->fd.load() >= 0; }

bool Socket::setLinger(bool on, int seconds)
{
    if (!isOpen())
        return fail(WSAENOTSOCK);
    linger l {on ? 1 : 0, seconds};
    if (::setsockopt(m_impl->fd.load(), SOL_SOCKET, SO_LINGER, &l, sizeof l) != 0)
        return failErrno(errno);
    return succeed();
}

bool Socket::localAddress(CString& address, int& port) const
{
    return isOpen() ? nameOf(m_impl->fd.load(), ::getsockname, address, port) : fail(WSAENOTSOCK);
}

bool Socket::peerAddress(CString& address, int& port) const
{
    return isOpen() ? nameOf(m_impl->fd.load(), ::getpeername, address, port) : fail(WSAENOTSOCK);
}

int Socket::localPort() const
{
    CString address;
    int port = -1;
    return localAddress(address, port) ? port : -1;
}

bool lookupHostAddress(const CString& host, CString& text, int& error)
{
    sockaddr_in address {};
    error = 0;
    if (host.IsEmpty() || !parseAddress(host, 0, address, error))
        return false;
    text = dotted(address.sin_addr);
    return true;
}

bool listNetworkAdapters(std::vector<NetworkAdapter>& adapters)
{
    adapters.clear();
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        setLastErrorFromErrno(errno);
        return false;
    }
    auto find = [&adapters](const char* name) -> NetworkAdapter& {
        for (NetworkAdapter& a : adapters)
            if (a.name == name)
                return a;
        NetworkAdapter a;
        a.name = name;
        a.description = name;
        a.index = ::if_nametoindex(name);
        adapters.push_back(a);
        return adapters.back();
    };
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || !i->ifa_name)
            continue;
        const int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_PACKET)
            continue;
        NetworkAdapter& a = find(i->ifa_name);
        if (i->ifa_flags & IFF_LOOPBACK)
            a.type = IF_TYPE_SOFTWARE_LOOPBACK;
        else if ((i->ifa_flags & IFF_POINTOPOINT) && a.type == IF_TYPE_OTHER)
            a.type = IF_TYPE_PPP;
        if (family == AF_INET) {
            AdapterAddress address;
            address.address = dotted(reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr);
            if (i->ifa_netmask)
                address.mask = dotted(reinterpret_cast<const sockaddr_in*>(i->ifa_netmask)->sin_addr);
            a.addresses.push_back(address);
        } else {
            const auto* ll = reinterpret_cast<const sockaddr_ll*>(i->ifa_addr);
            const size_t length = std::min<size_t>(ll->sll_halen, sizeof ll->sll_addr);
            a.hardwareAddress.assign(ll->sll_addr, ll->sll_addr + length);
            if (ll->sll_hatype == ARPHRD_ETHER && a.type == IF_TYPE_OTHER)
                a.type = IF_TYPE_ETHERNET_CSMACD;
            else if (ll->sll_hatype == ARPHRD_PPP)
                a.type = IF_TYPE_PPP;
        }
    }
    ::freeifaddrs(list);
    SetLastError(ERROR_SUCCESS);
    return true;
}

} // namespace platform
