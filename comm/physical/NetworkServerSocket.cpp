#include "comm/physical/NetworkServerSocket.h"

#include <chrono>

#include "base/Tracer.h"
#include "comm/physical/NetworkError.h"
#include "comm/physical/NetworkServer.h"
#include "comm/physical/NetworkServerHint.h"
#include "comm/physical/NetworkTraceMask.h"
#include "platform/Clock.h"

namespace {

// How often a wait for data looks at the clock again.
constexpr std::uint64_t kPollMs = 50;

} // namespace

NetworkServerSocket::NetworkServerSocket(NetworkServer* server, Tracer* tracer)
    : ErrorHandlerInterface("NetworkCat"), m_server(server), m_tracer(tracer)
{
    // Its receive thread and the server reach it.
    guardErrorState();
}

NetworkServerSocket::~NetworkServerSocket()
{
    {
        std::lock_guard<std::mutex> guard(m_pendingMutex);
        m_closing = true;
        m_pending.close();
    }
    m_socket.close();
    std::lock_guard<std::mutex> guard(m_threadMutex);
    if (m_thread.joinable()) {
        if (isOwnThread())
            m_thread.detach();
        else
            m_thread.join();
    }
}

void NetworkServerSocket::trace(const CString& text) const
{
    if (m_tracer && m_tracer->isEnabled())
        m_tracer->trace(text);
}

bool NetworkServerSocket::isOwnThread() const { return m_threadId.load() == std::this_thread::get_id(); }

void NetworkServerSocket::joinThreads()
{
    if (isOwnThread())
        return;
    std::thread thread;
    {
        std::lock_guard<std::mutex> guard(m_threadMutex);
        thread = std::move(m_thread);
    }
    if (thread.joinable())
        thread.join();
}

void NetworkServerSocket::setState(int state, bool withHint, const CString& peerText)
{
    std::lock_guard<std::recursive_mutex> notifyGuard(m_notifyMutex);
    m_state = state;
    if (withHint) {
        const NetworkServerHint hint(peerText, state == StateClosed);
        notify(this, &hint);
    } else {
        notify();
    }
}

CString NetworkServerSocket::getPeerAddress() const { return m_peerAddress; }

int NetworkServerSocket::getPeerPort() const { return m_peerPort; }

CString NetworkServerSocket::getPeerText() const
{
    if (m_peerAddress.IsEmpty() || m_peerPort < 0)
        return CString();
    CString text;
    text.Format("%s:%i", static_cast<const char*>(m_peerAddress), m_peerPort);
    return text;
}

int NetworkServerSocket::getQueueCount() const
{
    std::lock_guard<std::mutex> guard(m_queueMutex);
    return static_cast<int>(m_queue.size());
}

std::size_t NetworkServerSocket::getQueuedOctets() const
{
    std::lock_guard<std::mutex> guard(m_queueMutex);
    return m_queuedOctets;
}

bool NetworkServerSocket::getFrontBlock(bool take, ByteArray& block)
{
    std::lock_guard<std::mutex> guard(m_queueMutex);
    if (m_queue.empty())
        return false;
    block = m_queue.front();
    if (take) {
        m_queuedOctets -= block.size();
        m_queue.pop_front();
        m_queueChanged.notify_all();
    }
    return true;
}

bool NetworkServerSocket::takeFromFront(std::size_t maxCount, ByteArray& octets)
{
    std::lock_guard<std::mutex> guard(m_queueMutex);
    if (m_queue.empty())
        return false;
    ByteArray& front = m_queue.front();
    if (maxCount < front.size()) {
        octets.assign(front.begin(), front.begin() + static_cast<long>(maxCount));
        front.erase(front.begin(), front.begin() + static_cast<long>(maxCount));
    } else {
        octets = std::move(front);
        m_queue.pop_front();
    }
    m_queuedOctets -= octets.size();
    m_queueChanged.notify_all();
    return true;
}

bool NetworkServerSocket::listen(const CString& address, int port, int backlog)
{
    if (!m_socket.listen(address, port, backlog))
        return false;
    std::lock_guard<std::mutex> guard(m_threadMutex);
    m_thread = std::thread([this] { acceptLoop(); });
    return true;
}

void NetworkServerSocket::acceptLoop()
{
    m_threadId = std::this_thread::get_id();
    // One call per listening socket: later callers wait in the backlog.
    platform::Socket call;
    const bool accepted = m_socket.accept(call, INFINITE);
    const int error = accepted ? 0 : WSAGetLastError();
    {
        std::lock_guard<std::mutex> guard(m_pendingMutex);
        if (m_closing)
            return;
        m_pending = std::move(call);
        m_hasPending = accepted;
    }
    OnAccept(error);
}

void NetworkServerSocket::OnAccept(int error)
{
    CString line;
    line.Format("OnAccept: nErrorCode: %i", error);
    trace(line);
    if (m_server)
        m_server->processPendingAccept(error);
}

bool NetworkServerSocket::acceptInto(NetworkServerSocket& client)
{
    {
        std::lock_guard<std::mutex> guard(m_pendingMutex);
        if (!m_hasPending || m_closing)
            return false;
        m_hasPending = false;
        client.m_socket = std::move(m_pending);
        m_pending = platform::Socket();
    }
    if (!client.m_socket.peerAddress(client.m_peerAddress, client.m_peerPort)) {
        client.m_peerAddress.Empty();
        client.m_peerPort = -1;
    }
    return true;
}

void NetworkServerSocket::attachArchive()
{
    // The blocks are read straight from the socket: nothing can fail here.
    m_state = StateArchiveReady;
    notify();
}

void NetworkServerSocket::startReceiving()
{
    // The server may close and join this socket while its accepting thread
    // is still starting it.
    std::lock_guard<std::mutex> guard(m_threadMutex);
    if (m_closing)
        return;
    m_thread = std::thread([this] { receiveLoop(); });
}

void NetworkServerSocket::receiveLoop()
{
    m_threadId = std::this_thread::get_id();
    BYTE buffer[kReadSize];
    for (;;) {
        std::size_t n = 0;
        if (!m_socket.receive(buffer, sizeof buffer, INFINITE, n)) {
            const int error = WSAGetLastError();
            if (!m_closing)
                OnClose(error);
            return;
        }
        if (n == 0) {
            trace("NetworkServerSocket::OnReceive: 0 Bytes Received");
            OnClose(0);
            return;
        }
        OnReceive(buffer, n);
    }
}

void NetworkServerSocket::OnReceive(const BYTE* data, std::size_t size)
{
    CString line;
    line.Format("OnReceive: Bytes Received = %u", static_cast<unsigned>(size));
    trace(line);
    ByteArray block(data, data + size);
    if (m_tracer)
        m_tracer->traceMade([&] { return "Message: " + NetworkTraceMask::toTraceText(block, TraceWay::Received); });
    {
        std::unique_lock<std::mutex> guard(m_queueMutex);
        // A block always fits into an empty queue.
        while (!m_queue.empty() && m_queuedOctets + block.size() > kMaxQueuedOctets && !m_closing)
            m_queueChanged.wait_for(guard, std::chrono::milliseconds(kPollMs));
        m_queuedOctets += block.size();
        m_queue.push_back(std::move(block));
    }
    m_queueChanged.notify_all();
}

void NetworkServerSocket::waitForData(int ms)
{
    CString line;
    line.Format("receive : TimeoutTime = %i", ms);
    trace(line);
    const std::uint64_t deadline = platform::monotonicMs() + static_cast<std::uint64_t>(ms > 0 ? ms : 0);
    std::unique_lock<std::mutex> guard(m_queueMutex);
    for (;;) {
        if (!m_queue.empty() || m_peerGone)
            return;
        const std::uint64_t now = platform::monotonicMs();
        if (now >= deadline)
            return;
        const std::uint64_t slice = deadline - now < kPollMs ? deadline - now : kPollMs;
        m_queueChanged.wait_for(guard, std::chrono::milliseconds(slice));
    }
}

bool NetworkServerSocket::send(const ByteArray& data, DWORD timeoutMs)
{
    return m_socket.send(data.data(), data.size(), timeoutMs);
}

void NetworkServerSocket::Close()
{
    trace("Close");
    {
        std::lock_guard<std::mutex> guard(m_pendingMutex);
        m_closing = true;
        m_pending.close();
    }
    m_socket.close();
    notifyClosed();
}

void NetworkServerSocket::OnClose(int error)
{
    trace("OnClose");
    switch (error) {
    case 0: trace("Connection successfully closed"); break;
    case WSAENETDOWN:
        trace("Error: WSAENETDOWN");
        addError(NetworkError::NetworkDown);
        break;
    case WSAECONNABORTED:
        trace("Error: WSAECONNABORTED");
        addError(NetworkError::ConnectionAborted);
        break;
    case WSAECONNRESET:
        trace("Error: WSAECONNRESET");
        addError(NetworkError::ConnectionReset);
        break;
    default: break;
    }
    notifyClosed();
}

void NetworkServerSocket::notifyClosed()
{
    std::lock_guard<std::recursive_mutex> notifyGuard(m_notifyMutex);
    std::lock_guard<std::mutex> closeGuard(m_closeMutex);
    if (m_closedNotified)
        return;
    m_closedNotified = true;
    // Closed before a waiting receive wakes, so that it sees why.
    m_state = StateClosed;
    {
        std::lock_guard<std::mutex> guard(m_queueMutex);
        m_peerGone = true;
    }
    m_queueChanged.notify_all();
    setState(StateClosed, true, getPeerText());
}
