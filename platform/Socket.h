#pragma once
// TCP stream sockets with the socket library's error numbers.
//
// Every call that fails sets the thread's last error to a socket error number
// (WSAGetLastError gives it back; it is the same per-thread value as
// GetLastError, as on the system) and every call that succeeds sets it to 0.
// Blocking calls take a time-out and can be ended from another thread by
// cancel(). Time-outs run on real time, not on an installed test clock.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"


// shutdown directions.
constexpr int SD_RECEIVE = 0;
constexpr int SD_SEND = 1;
constexpr int SD_BOTH = 2;

int WSAGetLastError();
void WSASetLastError(int error);

namespace platform {

// The socket error number for an errno value (0 for 0; WSAEINVAL for a value
// without a closer match).
int socketErrorFromErrno(int err);
// The socket error number for a name look-up result (getaddrinfo's EAI_*).
int socketErrorFromLookup(int result);
// The IPv4 address of a host name or dotted address, in dotted form; false
// (with the socket error number) when the system knows no such host.
bool lookupHostAddress(const CString& host, CString& dotted, int& error);
// The system's text for a socket error number; false when it has none.
bool socketErrorText(int error, CString& text);
// The number's symbolic name ("WSAECONNRESET"); empty when unknown.
CString socketErrorName(int error);

// One TCP socket: a connected stream or a listener. One receive-side call
// (receive, accept, connect) and one send may run at the same time; a second
// of the same side fails with WSAEINPROGRESS.
class Socket {
public:
    Socket();
    ~Socket();
    Socket(Socket&& other) noexcept;
    Socket& operator=(Socket&& other) noexcept;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // A stream socket bound to the local address (empty: any) and port (0:
    // any), for a client that must leave from a given address.
    bool create(const CString& localAddress = CString(), int localPort = 0);
    // Connects to a dotted IPv4 address or a host name, within timeoutMs
    // (INFINITE: no limit). Creates the socket when create was not called.
    // WSAETIMEDOUT, WSAECONNREFUSED, WSAEHOSTUNREACH, WSAHOST_NOT_FOUND,
    // WSAEINTR (cancelled).
    bool connect(const CString& address, int port, DWORD timeoutMs);
    // Listens on the address the caller names (empty: any) and port (0: a
    // free one, see localPort).
    bool listen(const CString& address, int port, int backlog = 5);
    // Takes the next call within timeoutMs into `client`: WSAETIMEDOUT when
    // none came, WSAEINTR when cancelled.
    bool accept(Socket& client, DWORD timeoutMs);

    // Sends all bytes within timeoutMs. `sent` tells how many left when it
    // fails: WSAETIMEDOUT, WSAECONNRESET, WSAESHUTDOWN (after shutdown of the
    // send side), WSAEINTR (cancelled).
    bool send(const void* data, std::size_t size, DWORD timeoutMs, std::size_t* sent = nullptr);
    // Receives what is there, up to size bytes, waiting up to timeoutMs for
    // the first: true with received 0 when the peer closed its side. Fails
    // with WSAETIMEDOUT when nothing came (WSAEWOULDBLOCK for a time-out of
    // 0), WSAECONNRESET, WSAEINTR (cancelled).
    bool receive(void* buffer, std::size_t size, DWORD timeoutMs, std::size_t& received);

    bool shutdown(int how);
    // Closing while another thread is blocked on the socket ends that call.
    void close();
    // Ends every blocked call on the socket now (WSAEINTR); later calls run
    // normally.
    void cancel();

    bool isOpen() const;
    // Whether the peer has closed or reset the connection; looks without
    // waiting and takes nothing that has arrived.
    bool isClosedByPeer() const;
    // A close that resets the connection instead of finishing it (linger 0),
    // or waits up to the seconds given for unsent data.
    bool setLinger(bool on, int seconds);
    bool localAddress(CString& address, int& port) const;
    bool peerAddress(CString& address, int& port) const;
    int localPort() const;

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

// IP interface types.
constexpr DWORD IF_TYPE_OTHER = 1;
constexpr DWORD IF_TYPE_ETHERNET_CSMACD = 6;
constexpr DWORD IF_TYPE_PPP = 23;
constexpr DWORD IF_TYPE_SOFTWARE_LOOPBACK = 24;

struct AdapterAddress {
    CString address; // dotted IPv4
    CString mask;
};

struct NetworkAdapter {
    CString name;
    CString description; // the system has no other description than the name
    DWORD index = 0;
    DWORD type = IF_TYPE_OTHER;
    std::vector<BYTE> hardwareAddress;
    std::vector<AdapterAddress> addresses; // in the order the system lists them
};

// The machine's network adapters with their IPv4 addresses, in the system's
// order. False (with the errno's status code) when the list cannot be read.
bool listNetworkAdapters(std::vector<NetworkAdapter>& adapters);

} // namespace platform
