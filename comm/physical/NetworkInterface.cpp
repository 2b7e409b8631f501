#include "comm/physical/NetworkInterface.h"

#include "base/Conversion.h"
#include "base/InterThreadNotifyPost.h"
#include "base/StringList.h"
#include "base/Tracer.h"
#include "comm/physical/NetworkError.h"
#include "platform/Socket.h"

NetworkInterface::NetworkInterface(bool persistSettings, const NetworkMgmt* settingsToCopy, bool serverWanted)
    : SerialPhysicalInterface("NetworkCat"), m_persistSettings(persistSettings), m_settings(persistSettings)
{
    // A cancel reaches the error state from another thread than the worker's.
    guardErrorState();
    if (settingsToCopy)
        m_settings.copyFrom(*settingsToCopy);
    const bool clientMode = (m_persistSettings && m_settings.isNetworkClient()) || !serverWanted;
    if (clientMode) {
        m_client = std::make_unique<NetworkClient>(&m_settings);
        return;
    }
    m_server = NetworkServer::getInstance(true);
    // Without a main window a queued notification would go nowhere.
    InterThreadNotifyPost* poster =
        InterThreadNotifyPost::getMainWindow() ? InterThreadNotifyPost::getInstance() : nullptr;
    m_server->attach(static_cast<AdvObserver*>(this), poster);
    m_thread = std::make_unique<Network_Thread>(m_server, m_server->getTracer());
    m_thread->start();
}

NetworkInterface::~NetworkInterface()
{
    detachFromServer();
    m_client.reset();
}

void NetworkInterface::detachFromServer()
{
    m_thread.reset();
    if (m_server)
        m_server->detach(static_cast<AdvObserver*>(this));
    m_server = nullptr;
}

Tracer* NetworkInterface::getTracer()
{
    return m_client ? m_client->getTracer() : (m_server ? m_server->getTracer() : nullptr);
}

void NetworkInterface::traceMessage(const CString& text, DWORD level)
{
    Tracer* tracer = getTracer();
    if (tracer && tracer->isEnabled())
        tracer->traceUpToLevel(text, level);
}

void NetworkInterface::updateWithHint(AdvSubject* /*source*/, const Hint* /*hint*/)
{
    traceMessage("NetworkInterface::update", 0);
}

bool NetworkInterface::checkIPAddress(const CString& text)
{
    traceMessage("check IP-Address: " + text, 1);
    StringList pieces(text, ".", true);
    if (pieces.getCount() == 4) {
        CString address;
        bool allNumbers = true;
        for (int i = 0; i < 4 && allNumbers; ++i) {
            bool ok = false;
            const std::uint8_t value = convertToUInt8(pieces.getAt(i), ok);
            if (!ok) {
                traceMessage("check IP-Address: wrong format", 1);
                allNumbers = false;
                break;
            }
            address.AppendFormat(i == 0 ? "%u" : ".%u", static_cast<unsigned>(value));
        }
        if (allNumbers) {
            m_checkedAddress = address;
            return true;
        }
    }
    // A host name the system knows stands for its address.
    CString resolved;
    int lookupError = 0;
    const bool numeric = text.SpanIncluding("0123456789.") == text;
    if (!numeric && platform::lookupHostAddress(text, resolved, lookupError)) {
        traceMessage("check IP-Address: " + text + " is " + resolved, 1);
        m_checkedAddress = resolved;
        return true;
    }
    addError(NetworkError::InvalidIPAddressFormat);
    return false;
}

bool NetworkInterface::openConnection(const CString& address, int port)
{
    traceMessage("openConnection", 2);
    if (!m_client)
        return m_server->isConnected();
    if (hasError())
        return false;
    if (m_client->isConnected())
        return true;
    if (m_persistSettings && m_settings.getReloadOptionsBeforeOpening()) {
        traceMessage("reload settings from Registry", 0);
        m_settings.loadFromRegistry();
    }
    CString host = address;
    int hostPort = port;
    if (host.IsEmpty() && hostPort == 0) {
        host = m_settings.getServerIP();
        hostPort = m_settings.getPortNumber();
        m_settings.saveToRegistry();
        CString line;
        line.Format("IPString: %s    Port: %i", static_cast<const char*>(host), hostPort);
        traceMessage(line, 1);
    }
    if (!checkIPAddress(host))
        return false;
    CString line;
    line.Format("Connecting Server:    IPString: %s    Port: %i", static_cast<const char*>(host), hostPort);
    traceMessage(line, 1);
    if (m_client->getNCS(m_checkedAddress, hostPort)) {
        line.Format("Connected to  %s:%i", static_cast<const char*>(host), hostPort);
        traceMessage(line, 0);
        return true;
    }
    // Where the call went and why the system refused it, after our text.
    CString detail;
    detail.Format("%s:%i", static_cast<const char*>(host), hostPort);
    CString reason;
    const int error = m_client->takeLastError();
    if (error != 0 && platform::socketErrorText(error, reason) && !reason.Trim().IsEmpty())
        detail += " - " + reason;
    setError(NetworkError::ConnectFailed, SEVERITY_ERROR, detail);
    return false;
}

void NetworkInterface::closeConnection()
{
    traceMessage("closeConnection", 2);
    // Also after an error: a failed call still holds the meter's line.
    if (m_client && m_client->isConnected())
        m_client->disconnect();
}

bool NetworkInterface::lineClosedByPeer()
{
    return m_client && m_client->closedByPeer();
}

bool NetworkInterface::isConnected()
{
    if (hasError())
        return false;
    return m_client ? m_client->isConnected() : m_server->isConnected();
}

bool NetworkInterface::hasTimedOut()
{
    if (hasError())
        return false;
    return m_client ? m_client->hasTimedOut() : false;
}

void NetworkInterface::reset()
{
    traceMessage("reset", 2);
    if (m_client)
        m_client->reset();
    resetError();
}

void NetworkInterface::cancel()
{
    traceMessage("cancel", 2);
    if (m_client && !hasError() && isConnected()) {
        m_client->abort();
        addError(NetworkError::ConnectionClosed);
    }
}

void NetworkInterface::receive(SerialReceiveRequest* request)
{
    if (!hasError()) {
        traceMessage("receive", 2);
        if (m_client) {
            // A receive that fails without a socket error met the peer's close.
            if (!m_client->receive(request)) {
                const int error = m_client->takeLastError();
                addError(error == 0 ? NetworkError::ClosedByPeer : NetworkError::fromSocketError(error));
            }
        } else if (!(m_call ? m_server->receiveFrom(m_call, request) : m_server->receive(request))) {
            addError(NetworkError::NotConnected);
        }
    }
    request->signalCompletion();
}

void NetworkInterface::send(SerialSendRequest* request)
{
    if (!hasError()) {
        traceMessage("send", 2);
        if (m_client) {
            if (!m_client->send(request))
                addError(NetworkError::fromSocketError(m_client->takeLastError()));
        } else {
            traceMessage("send the Message", 1);
            static const ByteArray nothing;
            const ByteArray& data = request->getData() ? *request->getData() : nothing;
            const int code = m_call ? m_server->sendTo(m_call, data) : m_server->sendToClient(data);
            if (code == 0) {
                traceMessage("Message successfully sent", 0);
            } else {
                traceMessage("An Error occured while sending message to server", 0);
                addError(static_cast<DWORD>(code));
            }
        }
    }
    request->signalCompletion();
}

int NetworkInterface::getBaudrate() { return kBaudrate; }

bool NetworkInterface::startServer()
{
    if (!m_server || m_settings.isNetworkClient() || m_server->isListening())
        return false;
    return m_server->startListening(m_settings.getServerPortNumber(), m_settings.getLocalIP());
}

bool NetworkInterface::getClientInfo(int index, CString& address, int& port)
{
    return m_server && m_server->getClientInfo(index, address, port);
}

CString NetworkInterface::getClientList() { return m_server ? m_server->getClientList() : CString(); }

NetworkServer::ClientPtr NetworkInterface::findClientByPeer(const CString& peerText)
{
    return m_server ? m_server->findClientByPeer(peerText) : nullptr;
}

NetworkServer::ClientPtr NetworkInterface::findClientByAddress(const CString& address, int port)
{
    return m_server ? m_server->findClientByAddress(address, port) : nullptr;
}

bool NetworkInterface::selectClient(int index) { return m_server && m_server->selectClient(index); }

bool NetworkInterface::selectClientByPeer(const CString& peerText)
{
    return m_server && m_server->selectClientByPeer(peerText);
}
