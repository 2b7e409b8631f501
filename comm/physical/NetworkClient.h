#pragma once
// The connection of a TCP line in client mode: connects to the meter's
// address and port, sends a request's bytes, receives the bytes a request
// asks for, and closes, resets or gives up the connection. Every socket call
// blocks its caller and is bounded by a time-out; connect and the transfers
// may run on different threads.
//
// A receive that runs into its time-out succeeds with what arrived (the
// link layer reads hasTimedOut); a send or receive on a connection that is
// not up fails, and so does every transfer the peer ends by closing or
// resetting, at once. A failed transfer closes the connection and leaves the
// socket error for takeLastError.
#include <atomic>
#include <memory>

#include "base/AdvSubject.h"
#include "comm/layer/SerialParity.h"
#include "comm/layer/SerialRequests.h"
#include "platform/CString.h"
#include "platform/Socket.h"
#include "platform/Sync.h"

class NetworkMgmt;
class Trace;
class Tracer;

class NetworkClient : public AdvSubject {
public:
    static constexpr int kDefaultConnectTimeout = 120000;
    // The local port that the client never leaves from.
    static constexpr int kRefusedLocalPort = 1723;
    // Sockets tried before a connect gives up on getting another local port.
    static constexpr int kMaxSocketAttempts = 8;
    // GSM receive time-out when the HDLC settings store none.
    static constexpr int kDefaultGSMReceiveTimeout = 1500;

    // The settings are the interface's; not owned.
    explicit NetworkClient(NetworkMgmt* settings);
    ~NetworkClient() override;
    NetworkClient(const NetworkClient&) = delete;
    NetworkClient& operator=(const NetworkClient&) = delete;

    // Connects unless connected; true when connected afterwards.
    bool getNCS(const CString& address, int port);
    void disconnect();
    // A connection the peer closed or reset while no transfer ran: closed
    // here too (traced), true. Looks without waiting.
    bool closedByPeer();
    bool send(SerialSendRequest* request);
    bool receive(SerialReceiveRequest* request);
    // Closes the connection when a socket error is pending.
    void reset();
    // Gives the connection up at once, ending a transfer that blocks on
    // another thread.
    void abort();

    bool isConnected() const { return m_connected.load(); }
    // The latest blocking operation ended by its time-out.
    bool hasTimedOut() const { return m_timedOut.load(); }
    // The last socket error, which is cleared.
    int takeLastError() { return m_lastError.exchange(0); }
    Tracer* getTracer() { return m_tracer.get(); }

    bool useNetworkDelays() const;
    int getInitialDelay() const;
    int getGSMReceiveTimeout() const;
    // A transfer's time-out, raised to 110 % of the GSM receive time-out when
    // it does not exceed that.
    int effectiveTimeout(int requestTimeout) const;
    static int effectiveTimeout(int requestTimeout, int gsmReceiveTimeout);

    int getConnectTimeout() const { return m_connectTimeout; }
    void setConnectTimeout(int ms) { m_connectTimeout = ms; }

private:
    void traceLine(const CString& text, DWORD level);
    void traceAlways(const CString& text);
    // "S-> " or "R<- " and the octets (with network tracing), then their
    // number.
    void traceOctets(const char* direction, const BYTE* data, std::size_t size);
    void recordLastError(int socketError);
    // Every end of the connection is traced, with who or what ended it.
    void closeSocket(const char* why);
    // After a failed transfer: the connection is gone.
    void dropConnection(int socketError);

    NetworkMgmt* m_settings;
    platform::Socket m_socket;
    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_timedOut{false};
    int m_connectTimeout = kDefaultConnectTimeout;
    std::atomic<int> m_lastError{0};
    std::unique_ptr<Tracer> m_tracer;
    std::unique_ptr<Trace> m_traceFile;
    SerialParity m_parity;
    platform::CriticalSection m_lock;
    std::atomic<bool> m_aborting{false};
};
