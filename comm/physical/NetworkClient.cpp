#include "comm/physical/NetworkClient.h"

#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "base/ErrorSystemText.h"
#include "base/Trace.h"
#include "base/Tracer.h"
#include "comm/physical/NetworkMgmt.h"
#include "comm/physical/NetworkTraceMask.h"
#include "platform/Clock.h"
#include "platform/LastError.h"

namespace {

CString errorText(int code)
{
    CString text;
    if (code != 0 && platform::socketErrorText(code, text))
        return text;
    return LastErrorCode::formatMessage(static_cast<DWORD>(code));
}

} // namespace

NetworkClient::NetworkClient(NetworkMgmt* settings) : m_settings(settings), m_tracer(std::make_unique<Tracer>("Network-Client"))
{
    m_tracer->enable();
    m_tracer->setLevel(0);
    if (m_settings && m_settings->getNetworkTrace()) {
        m_tracer->setLevel(static_cast<DWORD>(m_settings->getNetworkTraceLevel()));
        if (!m_settings->getNetworkFile().IsEmpty()) {
            m_traceFile = std::make_unique<Trace>(m_settings->getNetworkFile(), m_settings->getNetworkFlush(), false);
            m_tracer->setTraceFile(m_traceFile.get());
        }
    }
    m_parity.setType(m_settings ? m_settings->getParityType() : SerialParity::NONE);
}

NetworkClient::~NetworkClient()
{
    while (m_aborting.load())
        Sleep(10);
    disconnect();
    m_tracer->disable();
    m_tracer->setTraceFile(nullptr);
}

void NetworkClient::traceLine(const CString& text, DWORD level)
{
    m_tracer->traceUpToLevel(text, level);
}

void NetworkClient::traceAlways(const CString& text)
{
    if (m_tracer->isEnabled())
        m_tracer->trace(text);
}

void NetworkClient::traceOctets(const char* direction, const BYTE* data, std::size_t size)
{
    // The octets may carry passwords: only with network tracing asked for,
    // and never the secrets themselves.
    if (!m_tracer->isHeard())
        return;
    if (m_settings && m_settings->getNetworkTrace())
        traceAlways(direction +
                    NetworkTraceMask::toTraceText(ByteArray(data, data + size), NetworkTraceMask::wayOf(direction)));
    CString line;
    line.Format("Length: %u", static_cast<unsigned>(size));
    traceAlways(line);
}

bool NetworkClient::useNetworkDelays() const
{
    int modemType = 0;
    if (m_settings && m_settings->getPersistSettings())
        modemType = static_cast<int>(CAppRegistry().readNumber(keys::serialComm::kSection, keys::serialComm::kModemType, 0));
    else if (m_settings)
        modemType = m_settings->getModemType();
    if (modemType != 0)
        return true;
    return m_settings && m_settings->getUseNetworkDelays();
}

int NetworkClient::getInitialDelay() const
{
    if (m_settings && m_settings->getPersistSettings())
        return static_cast<int>(
            CAppRegistry().readNumber(keys::serialComm::kSection, keys::serialComm::kInitialDelay, 0));
    return m_settings ? m_settings->getInitialDelay() : 0;
}

int NetworkClient::getGSMReceiveTimeout() const
{
    if (m_settings && m_settings->getPersistSettings())
        return static_cast<int>(CAppRegistry().readNumber(keys::hdlc::kClientSection, keys::hdlc::kGSMReceiveTimeout,
                                                          kDefaultGSMReceiveTimeout));
    return m_settings ? m_settings->getGSMResponseTimeout() : kDefaultGSMReceiveTimeout;
}

int NetworkClient::effectiveTimeout(int requestTimeout, int gsmReceiveTimeout)
{
    if (gsmReceiveTimeout >= requestTimeout)
        return static_cast<int>(static_cast<double>(gsmReceiveTimeout) * 1.1);
    return requestTimeout;
}

int NetworkClient::effectiveTimeout(int requestTimeout) const
{
    return effectiveTimeout(requestTimeout, getGSMReceiveTimeout());
}

void NetworkClient::recordLastError(int socketError)
{
    m_lastError = socketError;
    CString line;
    if (socketError != 0) {
        line.Format("NetworkClientSocket::GetLastError() -> %i: ", socketError);
    } else {
        m_lastError = static_cast<int>(GetLastError());
        line.Format("Error %i: ", m_lastError.load());
    }
    traceAlways(line + errorText(m_lastError.load()));
}

void NetworkClient::closeSocket(const char* why)
{
    m_socket.close();
    m_connected = false;
    traceAlways(why);
}

void NetworkClient::dropConnection(int socketError)
{
    recordLastError(socketError);
    closeSocket("Connection closed after the failed transfer");
}

bool NetworkClient::getNCS(const CString& address, int port)
{
    platform::CriticalSectionLock guard(m_lock);
    if (m_connected)
        return true;

    const CString localIP = m_settings ? m_settings->getLocalIP() : CString();
    for (int attempt = 0; attempt < kMaxSocketAttempts; ++attempt) {
        m_socket.close();
        m_timedOut = false;
        // Bound at once, so that the local port is known before connecting.
        if (!m_socket.create(localIP.IsEmpty() ? CString("0.0.0.0") : localIP, 0)) {
            const int error = WSAGetLastError();
            CString line;
            line.Format("Create failed, (Error:%i)  ", error);
            traceAlways(line + errorText(error));
            recordLastError(error);
            return false;
        }
        if (m_socket.localPort() == kRefusedLocalPort)
            continue;

        if (m_socket.connect(address, port, static_cast<DWORD>(m_connectTimeout))) {
            m_connected = true;
            CString localAddress;
            int localPort = 0;
            if (m_socket.localAddress(localAddress, localPort)) {
                CString line;
                line.Format("Client Socket:\tAddress: %s\tPort: %i", static_cast<const char*>(localAddress), localPort);
                traceAlways(line);
            }
            if (useNetworkDelays()) {
                const int delay = getInitialDelay();
                CString line;
                line.Format("wait for InitialDelay: %i", delay);
                traceAlways(line);
                if (delay > 0)
                    Sleep(static_cast<DWORD>(delay));
            }
            return true;
        }
        const int error = WSAGetLastError();
        if (error == WSAETIMEDOUT)
            m_timedOut = true;
        recordLastError(error);
        m_socket.close();
        return false;
    }
    // Every socket got the refused port: the attempt fails like a refused
    // connect would.
    m_socket.close();
    recordLastError(WSAEADDRINUSE);
    return false;
}

bool NetworkClient::closedByPeer()
{
    platform::CriticalSectionLock guard(m_lock);
    if (!m_connected || !m_socket.isClosedByPeer())
        return false;
    m_lastError = 0;
    closeSocket("Connection closed by the peer");
    return true;
}

void NetworkClient::disconnect()
{
    platform::CriticalSectionLock guard(m_lock);
    if (m_connected) {
        m_socket.shutdown(SD_SEND);
        closeSocket("Connection closed");
    }
    m_connected = false;
}

bool NetworkClient::send(SerialSendRequest* request)
{
    if (!m_connected) {
        recordLastError(WSAENOTCONN);
        return false;
    }
    ByteArray data;
    if (request->getData())
        data = *request->getData();
    const int timeout = effectiveTimeout(request->getTimeout());

    m_timedOut = false;
    if (request->isApplyParity()) {
        m_parity.setType(m_settings ? m_settings->getParityType() : SerialParity::NONE);
        m_parity.applyToSend(data.data(), data.size());
    }
    // The octets as they go on the wire, with their parity.
    traceLine("Try to send message", 1);
    traceOctets("S-> ", data.data(), data.size());
    if (m_socket.send(data.data(), data.size(), static_cast<DWORD>(timeout)))
        return true;
    const int error = WSAGetLastError();
    if (error == WSAETIMEDOUT)
        m_timedOut = true;
    dropConnection(error);
    return false;
}

bool NetworkClient::receive(SerialReceiveRequest* request)
{
    if (!m_connected) {
        recordLastError(WSAENOTCONN);
        return false;
    }
    const int wanted = request->getExpectedCount();
    const int timeout = effectiveTimeout(request->getTimeout());
    if (m_tracer->isHeard()) {
        CString line;
        line.Format("Try to receive message: %i characters  Timeout: %ims", wanted, timeout);
        traceLine(line, 1);
    }
    m_timedOut = false;
    if (wanted <= 0)
        return true;

    ByteArray chunk(static_cast<std::size_t>(wanted));
    const std::uint64_t deadline = platform::monotonicMs() + static_cast<std::uint64_t>(timeout > 0 ? timeout : 0);
    int received = 0;
    while (received < wanted) {
        const std::uint64_t now = platform::monotonicMs();
        if (now >= deadline) {
            m_timedOut = true;
            return true;
        }
        std::size_t n = 0;
        if (!m_socket.receive(chunk.data(), static_cast<std::size_t>(wanted - received),
                              static_cast<DWORD>(deadline - now), n)) {
            const int error = WSAGetLastError();
            if (error == WSAETIMEDOUT) {
                // What arrived is the answer; the caller learns why it is short.
                m_timedOut = true;
                return true;
            }
            dropConnection(error);
            return false;
        }
        if (n == 0) {
            // The peer's close is no socket error.
            m_lastError = 0;
            closeSocket("Connection closed by the peer");
            return false;
        }
        // As they came off the wire, before the parity is checked.
        traceLine("Message received", 1);
        traceOctets("R<- ", chunk.data(), n);
        if (request->isCheckParity()) {
            m_parity.setType(m_settings ? m_settings->getParityType() : SerialParity::NONE);
            m_parity.checkReceived(chunk.data(), n);
        }
        if (request->getBuffer())
            request->getBuffer()->insert(request->getBuffer()->end(), chunk.begin(), chunk.begin() + static_cast<long>(n));
        received += static_cast<int>(n);
    }
    return true;
}

void NetworkClient::reset()
{
    platform::CriticalSectionLock guard(m_lock);
    const int pending = takeLastError();
    if (pending == 0)
        return;
    if (m_socket.isOpen()) {
        recordLastError(pending);
        closeSocket("Connection closed after the error");
    }
    m_lastError = 0;
    m_timedOut = false;
    m_connected = false;
}

void NetworkClient::abort()
{
    m_aborting = true;
    // A connect or transfer that blocks ends now, so that the lock comes free.
    m_socket.cancel();
    {
        platform::CriticalSectionLock guard(m_lock);
        if (m_connected)
            closeSocket("Connection given up");
    }
    m_aborting = false;
}
