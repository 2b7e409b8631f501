#pragma once
// One socket of the TCP server: the listening socket, which takes one call,
// or an accepted call, which queues the blocks of octets its meter sends.
// An accepted socket reads on a thread of its own and tells the server of
// its state changes with a NetworkServerHint.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

#include "base/AdvSubject.h"
#include "base/Conversion.h"
#include "base/ErrorHandlerInterface.h"
#include "platform/CString.h"
#include "platform/Socket.h"

class NetworkServer;
class Tracer;

class NetworkServerSocket : public AdvSubject, public ErrorHandlerInterface {
public:
    enum State : int {
        StateNone = 0,
        StateArchiveReady = 1,
        StateListening = 2,
        StateConnected = 3,
        StateClosed = 6,
        StateArchiveFailed = 7,
    };
    // Octets read at a time.
    static constexpr std::size_t kReadSize = 4096;
    // While this many octets wait in the queue the socket is not read: a
    // meter that sends faster than the calls take its octets is held back
    // by the connection itself instead of filling the memory.
    static constexpr std::size_t kMaxQueuedOctets = 1u << 20;

    NetworkServerSocket(NetworkServer* server, Tracer* tracer);
    // Closes the socket and waits for its threads.
    ~NetworkServerSocket() override;
    NetworkServerSocket(const NetworkServerSocket&) = delete;
    NetworkServerSocket& operator=(const NetworkServerSocket&) = delete;

    // With the hint the observers learn the peer and whether it closed.
    void setState(int state, bool withHint, const CString& peerText);
    int getState() const { return m_state.load(); }
    CString getPeerAddress() const;
    int getPeerPort() const;
    // "address:port", kept from the accept on; empty for a listening socket.
    CString getPeerText() const;

    int getQueueCount() const;
    std::size_t getQueuedOctets() const;
    // A copy of the oldest block, removed when take is set; false when the
    // queue is empty.
    bool getFrontBlock(bool take, ByteArray& block);
    // Up to maxCount octets of the oldest block, which leaves the queue once
    // it is used up; a block is never joined with the next one.
    bool takeFromFront(std::size_t maxCount, ByteArray& octets);

    // Listening socket: listens and takes the first call on a thread of its
    // own, handing it to the server.
    bool listen(const CString& address, int port, int backlog = 5);
    int getListenPort() const { return m_socket.localPort(); }
    // Moves the call the listening socket took into the client.
    bool acceptInto(NetworkServerSocket& client);

    void attachArchive();
    // Accepted socket: starts reading.
    void startReceiving();
    // Waits until a block is queued, the connection is closed or ms passed.
    void waitForData(int ms);
    // Sends all octets within the time-out; false with the socket error set.
    bool send(const ByteArray& data, DWORD timeoutMs);

    void Close();
    // Waits until the socket's threads have ended; not from those threads.
    void joinThreads();
    bool isOwnThread() const;

private:
    void trace(const CString& text) const;
    void acceptLoop();
    void receiveLoop();
    void OnAccept(int error);
    void OnReceive(const BYTE* data, std::size_t size);
    void OnClose(int error);
    // The single closed notification of the socket.
    void notifyClosed();

    NetworkServer* m_server;
    Tracer* m_tracer;
    platform::Socket m_socket;
    // The call the listening socket took, until the server moves it out.
    std::mutex m_pendingMutex;
    platform::Socket m_pending;
    bool m_hasPending = false;
    CString m_peerAddress;
    int m_peerPort = -1;
    std::atomic<int> m_state{StateNone};
    std::atomic<bool> m_closing{false};

    mutable std::mutex m_queueMutex;
    std::condition_variable m_queueChanged;
    std::deque<ByteArray> m_queue;
    std::size_t m_queuedOctets = 0;
    bool m_peerGone = false;

    std::mutex m_closeMutex;
    // One state notification at a time: the accept, reader and user
    // threads all tell the socket's observers; taken before m_closeMutex.
    std::recursive_mutex m_notifyMutex;
    bool m_closedNotified = false;

    std::mutex m_threadMutex; // m_thread
    std::thread m_thread;
    std::atomic<std::thread::id> m_threadId{};
};
