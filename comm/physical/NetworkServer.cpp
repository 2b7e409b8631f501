/*
 * Accepts callers on a listening socket and carries data between them and the code that serves a
 * line. A call runs from startListening to processPendingAccept, which lists the caller, announces
 * it and starts its reading; receiveFrom and sendTo then use its socket until a closed hint
 * reaches updateWithHint and retires it. m_lock guards the listening socket, both lists and the
 * active index, while m_notifyLock covers the observers. Slow work such as accepting, waiting and
 * sending is done on shared pointers copied out under m_lock, so the lock is free meanwhile.
 */
#include "comm/physical/NetworkServer.h"

#include <utility>

#include "base/Seams.h"
#include "base/Tracer.h"
#include "comm/physical/NetworkError.h"
#include "comm/physical/NetworkMgmt.h"
#include "comm/physical/NetworkServerHint.h"

SingletonSlot<NetworkServer> NetworkServer::s_slot;

namespace {

// A static inside a function is made on first use, so an announcer can be installed whatever the
// order in which the static objects of the program are set up.
seams::Slot<NetworkServer::CallAnnouncer>& announcer()
{
    static seams::Slot<NetworkServer::CallAnnouncer> function;
    return function;
}

// Null for a code outside the list, 0 included; the caller then traces no name.
const char* acceptErrorName(int error)
{
    switch (error) {
    case WSAEFAULT: return "WSAEFAULT";
    case WSAEINVAL: return "WSAEINVAL";
    case WSAEMFILE: return "WSAEMFILE";
    case WSAEWOULDBLOCK: return "WSAEWOULDBLOCK";
    case WSAEINPROGRESS: return "WSAEINPROGRESS";
    case WSAENOTSOCK: return "WSAENOTSOCK";
    case WSAEOPNOTSUPP: return "WSAEOPNOTSUPP";
    case WSAENETDOWN: return "WSAENETDOWN";
    case WSAENOBUFS: return "WSAENOBUFS";
    case WSANOTINITIALISED: return "WSANOTINITIALISED";
    default: return nullptr;
    }
}

// These names carry their own newline into the trace. For a code outside the list sendTo traces no
// name but still maps and returns the code.
const char* sendErrorName(int error)
{
    switch (error) {
    case WSANOTINITIALISED: return "WSANOTINITIALISED\n";
    case WSAENETDOWN: return "WSAENETDOWN\n";
    case WSAENOTCONN: return "WSAENOTCONN\n";
    case WSAEINPROGRESS: return "WSAEINPROGRESS\n";
    case WSAENOTSOCK: return "WSAENOTSOCK\n";
    case WSAEOPNOTSUPP: return "WSAEOPNOTSUPP\n";
    case WSAESHUTDOWN: return "WSAESHUTDOWN\n";
    case WSAEWOULDBLOCK: return "WSAEWOULDBLOCK\n";
    case WSAEMSGSIZE: return "WSAEMSGSIZE\n";
    case WSAEINVAL: return "WSAEINVAL\n";
    case WSAECONNABORTED: return "WSAECONNABORTED\n";
    case WSAECONNRESET: return "WSAECONNRESET\n";
    default: return nullptr;
    }
}

} // namespace

// With create unset, a caller can look for the server without making one and without the registry
// read in its constructor.
NetworkServer* NetworkServer::getInstance(bool create)
{
    if (!create)
        return s_slot.get();
    return s_slot.getOrCreate([] { return new NetworkServer; });
}

void NetworkServer::deleteInstance() { s_slot.destroy(); }

void NetworkServer::setCallAnnouncer(CallAnnouncer function)
{
    announcer().install(std::move(function));
}

bool NetworkServer::isCallAnnouncerInstalled()
{
    return announcer().isInstalled();
}

// The trace options are read from the registry once, here; a later change to them does not by
// itself reach a server that already exists.
NetworkServer::NetworkServer() : m_tracer(std::make_unique<Tracer>("Network-Server"))
{
    const NetworkMgmt settings(true);
    if (settings.getNetworkTrace()) {
        m_tracer->setLevel(static_cast<DWORD>(settings.getNetworkTraceLevel()));
        m_tracer->enable();
    } else {
        m_tracer->disable();
    }
}

// The sockets are given plain pointers to this server and its tracer, so they must be closed and
// their threads ended before the members go.
NetworkServer::~NetworkServer()
{
    m_tracer->disable();
    // The accepting thread ends first: what it did to the sockets it
    // accepted is then done before they are closed here.
    ClientPtr listening;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        listening = std::move(m_listening);
        m_listening.reset();
    }
    dispose(listening);
    std::vector<ClientPtr> sockets;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        // With m_clients emptied first, a closed hint sent during the disposals finds no entry and
        // retires nothing again.
        sockets = std::move(m_clients);
        m_clients.clear();
        sockets.insert(sockets.end(), m_retired.begin(), m_retired.end());
        m_retired.clear();
    }
    for (const ClientPtr& socket : sockets)
        dispose(socket);
}

void NetworkServer::trace(const CString& text) const
{
    if (m_tracer->isEnabled())
        m_tracer->trace(text);
}

// The close comes before the wait, which could otherwise last as long as the connection. The
// server is detached last, so it still observes the socket while that closes. A null pointer is
// accepted.
void NetworkServer::dispose(const ClientPtr& socket)
{
    if (!socket)
        return;
    if (socket->getState() != NetworkServerSocket::StateClosed)
        socket->Close();
    socket->joinThreads();
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    socket->detach(this);
}

// Entries leave m_retired under the lock and are disposed of after it, so two threads calling at
// once do not get the same socket.
void NetworkServer::reapRetired()
{
    std::vector<ClientPtr> done;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        for (auto it = m_retired.begin(); it != m_retired.end();) {
            // A thread cannot wait for its own end, so its socket stays retired until another
            // thread calls.
            if ((*it)->isOwnThread()) {
                ++it;
                continue;
            }
            done.push_back(*it);
            it = m_retired.erase(it);
        }
    }
    for (const ClientPtr& socket : done)
        dispose(socket);
}

bool NetworkServer::startListening(int port, const CString& address)
{
    // Done before m_lock is taken, since dispose may wait for a thread that needs that lock.
    reapRetired();
    CString line;
    line.Format("startListening on Port: %i", port);
    trace(line);
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // The presence of a socket is enough to refuse, whatever its state; stopServer or
    // cleanUpListening has to clear it first.
    if (m_listening)
        return false;
    m_listenPort = port;
    auto socket = std::make_shared<NetworkServerSocket>(this, m_tracer.get());
    trace("startListening: Create new ServerSocket");
    // Stored before listen is called. The lock is held until the return, so an accept on another
    // thread waits and then finds m_listening set.
    m_listening = socket;
    // The state is set before the socket may take a call.
    socket->setState(NetworkServerSocket::StateListening, false, CString());
    trace("startListening: Listen");
    if (!socket->listen(address, port, 5)) {
        m_listening.reset();
        return false;
    }
    return true;
}

bool NetworkServer::isListening() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_listening && m_listening->getState() == NetworkServerSocket::StateListening;
}

// Asks the socket, not m_listenPort: after startListening(0), getListenPort gives 0 while this
// gives the port the socket reports.
int NetworkServer::getBoundPort() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_listening ? m_listening->getListenPort() : -1;
}

// Each path returns false, also after a caller was taken. Success shows in the client list and in
// OnConnect, not in the result.
bool NetworkServer::processPendingAccept(int error)
{
    if (error != 0)
        return false;
    trace("processPendingAccept");
    ClientPtr listening;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        // The copy keeps the listening socket alive during the accept even if stopServer drops it
        // meanwhile.
        listening = m_listening;
    }
    auto client = std::make_shared<NetworkServerSocket>(this, m_tracer.get());
    if (!listening || !listening->acceptInto(*client))
        return false;
    trace("processPendingAccept: Accept == true");
    if (const char* name = acceptErrorName(WSAGetLastError()))
        trace(name);
    client->attachArchive();
    // Such a caller is neither listed nor announced; its socket goes with the local pointer.
    if (client->getState() == NetworkServerSocket::StateArchiveFailed)
        return false;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        // Told on the socket's own thread; the list is guarded here.
        client->attach(static_cast<AdvObserver*>(this), nullptr);
        m_clients.push_back(client);
    }
    OnConnect();
    client->setState(NetworkServerSocket::StateConnected, true, client->getPeerText());
    // Comes last, since from here on the caller's own thread may report a close, and
    // updateWithHint must find the caller in the list by then.
    client->startReceiving();
    return false;
}

void NetworkServer::processPendingRead() { trace("processPendingRead"); }

void NetworkServer::OnConnect()
{
    trace("OnConnect");
    // A copy is called, so installing another function meanwhile does not disturb the call. With
    // none installed the call is just traced.
    const CallAnnouncer function = announcer().get();
    if (function)
        function(kCallAnnouncement);
}

// A closed caller leaves the list first; then the hint, of whatever kind, goes on to the server's
// observers with the socket as its source. Observers told of a close so find the list already
// shortened. The guard on m_lock ends before the notification starts.
void NetworkServer::updateWithHint(AdvSubject* source, const Hint* hint)
{
    auto* socket = dynamic_cast<NetworkServerSocket*>(source);
    const auto* serverHint = dynamic_cast<const NetworkServerHint*>(hint);
    if (socket && serverHint && serverHint->isClosed()) {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        for (auto it = m_clients.begin(); it != m_clients.end(); ++it) {
            // A socket already taken out by removeClient or the destructor is not found here and
            // so is not retired as well.
            if (it->get() == socket) {
                // Its thread is the one telling us; it is disposed of later.
                m_retired.push_back(*it);
                m_clients.erase(it);
                break;
            }
        }
    }
    // Being recursive, this lock lets an observer call attach or detach from inside the
    // notification; other threads wait until it is over.
    std::lock_guard<std::recursive_mutex> guard(m_notifyLock);
    notify(source, hint);
}

void NetworkServer::attach(Observer* observer, InterThreadNotifyPost* poster)
{
    std::lock_guard<std::recursive_mutex> guard(m_notifyLock);
    AdvSubject::attach(observer, poster);
}

void NetworkServer::detach(Observer* observer)
{
    std::lock_guard<std::recursive_mutex> guard(m_notifyLock);
    AdvSubject::detach(observer);
}

// Call with m_lock held. An index outside the list, -1 included, gives null. The index is a
// position, not a caller: with A and B listed, index 0 means B once A has left, so code bound to
// one caller keeps its ClientPtr.
NetworkServer::ClientPtr NetworkServer::clientAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_clients.size()))
        return nullptr;
    return m_clients[static_cast<std::size_t>(index)];
}

// Call with m_lock held. This is more than a query: with no selection and at least one caller,
// index 0 is selected and stays so. An index past the end is not corrected and gives false.
bool NetworkServer::isConnectedLocked()
{
    if (m_activeClientIndex == -1 && !m_clients.empty())
        m_activeClientIndex = 0;
    const ClientPtr client = clientAt(m_activeClientIndex);
    return client && client->getState() == NetworkServerSocket::StateConnected;
}

bool NetworkServer::isConnected()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return isConnectedLocked();
}

// Takes the selection as it stands. With none, the request is completed at once and the result is
// false; isConnected, called beforehand, would select the first caller.
bool NetworkServer::receive(SerialReceiveRequest* request) { return receiveFrom(getActiveClient(), request); }

// The request must not be null. No lock is held during the wait, so other threads can accept and
// retire callers meanwhile.
bool NetworkServer::receiveFrom(const ClientPtr& client, SerialReceiveRequest* request)
{
    reapRetired();
    bool served = false;
    if (client) {
        if (client->getQueueCount() == 0)
            client->waitForData(request->getTimeout());
        ByteArray octets;
        const int wanted = request->getExpectedCount();
        // A negative count becomes 0 before the cast; -1 as a size_t would ask for a huge number
        // of octets.
        if (client->takeFromFront(static_cast<std::size_t>(wanted > 0 ? wanted : 0), octets)) {
            if (request->getBuffer())
                request->getBuffer()->insert(request->getBuffer()->end(), octets.begin(), octets.end());
        }
        // Whatever was queued before the caller closed is still served.
        served = client->getState() == NetworkServerSocket::StateConnected || !octets.empty();
    }
    // Signalled after the buffer is filled, so a thread woken by it finds the octets there. A true
    // result may come without new octets: a connected caller that sent nothing in time counts as
    // served.
    request->signalCompletion();
    return served;
}

int NetworkServer::sendToClient(const ByteArray& data)
{
    trace("sendToClient");
    ClientPtr client;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        // Empty data gets the same code as a missing selection, so NotConnected alone does not
        // prove that the caller has gone.
        if (m_activeClientIndex < 0 || data.empty()) {
            trace("sendToClient: FAILED no ActiveSocketIndex");
            return NetworkError::NotConnected;
        }
        client = clientAt(m_activeClientIndex);
    }
    // Called without the lock, as a send may take up to 30000 ms; the copied pointer keeps the
    // socket alive.
    return sendTo(client, data);
}

int NetworkServer::sendTo(const ClientPtr& client, const ByteArray& data)
{
    reapRetired();
    if (!client) {
        trace("sendToClient: FAILED no NetworkServerSocket");
        return NetworkError::NotConnected;
    }
    trace("sendToClient: " + client->getPeerText());
    if (client->send(data, kSendTimeoutMs)) {
        trace("sendToClient: successfully sent!");
        return NetworkError::NoError;
    }
    // Fetched before the traces below, since later system calls on this thread may overwrite it.
    const int error = WSAGetLastError();
    if (const char* name = sendErrorName(error))
        trace(name);
    return NetworkError::fromSocketError(error);
}

void NetworkServer::stopServer()
{
    trace("stop Server");
    std::vector<ClientPtr> clients;
    ClientPtr listening;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        // The loop below runs over a copy because a reported close makes updateWithHint erase from
        // m_clients.
        clients = m_clients;
        listening = m_listening;
    }
    for (const ClientPtr& client : clients)
        client->Close();
    if (listening)
        listening->Close();
    trace("cleanUp");
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_listening.reset();
        m_listenPort = -1;
    }
    dispose(listening);
    // Disposes of the callers retired by now; one retired later waits for the next call of
    // reapRetired.
    reapRetired();
}

// Unlike stopServer, closes one caller at most and leaves the others listed. With no selection,
// isConnectedLocked picks the first caller, and that one is closed.
void NetworkServer::cleanUp()
{
    ClientPtr active;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        if (isConnectedLocked())
            active = clientAt(m_activeClientIndex);
    }
    if (active) {
        active->Close();
        active->resetError();
    }
    cleanUpListening();
    reapRetired();
}

void NetworkServer::cleanUpListening()
{
    trace("cleanUp");
    ClientPtr listening;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        // Taken out under the lock, so an accept that starts now finds no listening socket.
        // Callers already accepted stay.
        listening = std::move(m_listening);
        m_listening.reset();
    }
    dispose(listening);
}

int NetworkServer::getClientCount() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return static_cast<int>(m_clients.size());
}

CString NetworkServer::getClientPeer(int index) const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    const ClientPtr client = clientAt(index);
    return client ? client->getPeerText() : CString();
}

// Callers "a:1" and "b:2" give "|a:1|b:2"; an empty list gives an empty text.
CString NetworkServer::getClientList() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    CString text;
    for (const ClientPtr& client : m_clients)
        text += "|" + client->getPeerText();
    return text;
}

bool NetworkServer::getClientInfo(int index, CString& address, int& port) const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // With three callers -1 becomes index 2; with none it stays -1, and clientAt gives null.
    const ClientPtr client = clientAt(index == -1 ? static_cast<int>(m_clients.size()) - 1 : index);
    if (!client)
        return false;
    address = client->getPeerAddress();
    port = client->getPeerPort();
    // Both outputs are already written when an empty address makes the result false.
    return !address.IsEmpty();
}

NetworkServer::ClientPtr NetworkServer::findClientByPeer(const CString& peerText) const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    for (const ClientPtr& client : m_clients)
        if (client->getPeerText() == peerText)
            return client;
    return nullptr;
}

// The match is by text: "meter" and 1000 look for "meter:1000", so the address must be spelt as
// getPeerText spells it.
NetworkServer::ClientPtr NetworkServer::findClientByAddress(const CString& address, int port) const
{
    CString peer;
    peer.Format("%s:%i", static_cast<const char*>(address), port);
    return findClientByPeer(peer);
}

// A failed choice also drops the former one, leaving no active caller until the next selection or
// until isConnected takes index 0.
bool NetworkServer::selectClient(int index)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!m_clients.empty() && index >= 0 && index < static_cast<int>(m_clients.size())) {
        m_activeClientIndex = index;
        return true;
    }
    m_activeClientIndex = -1;
    return false;
}

// The first match wins; without one the selection is cleared, as in selectClient.
bool NetworkServer::selectClientByPeer(const CString& peerText)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    for (std::size_t i = 0; i < m_clients.size(); ++i) {
        if (m_clients[i]->getPeerText() == peerText) {
            m_activeClientIndex = static_cast<int>(i);
            return true;
        }
    }
    m_activeClientIndex = -1;
    return false;
}

NetworkServer::ClientPtr NetworkServer::getActiveClient() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return clientAt(m_activeClientIndex);
}

int NetworkServer::getActiveClientIndex() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_activeClientIndex;
}

// Not to be called on the caller's own thread, since dispose waits for that thread.
bool NetworkServer::removeClient(int index)
{
    ClientPtr client;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        client = clientAt(index);
        if (!client)
            return false;
        m_clients.erase(m_clients.begin() + index);
    }
    dispose(client);
    return true;
}

bool NetworkServer::removeClientByPeer(const CString& peerText)
{
    ClientPtr client;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        for (auto it = m_clients.begin(); it != m_clients.end(); ++it) {
            if ((*it)->getPeerText() == peerText) {
                // This copy keeps the socket alive past the erase, which makes the iterator
                // invalid and so calls for the break.
                client = *it;
                m_clients.erase(it);
                break;
            }
        }
    }
    if (!client)
        return false;
    dispose(client);
    return true;
}

// The port last asked for, not necessarily the one bound; -1 before the first start and after
// stopServer.
int NetworkServer::getListenPort() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_listenPort;
}

CString NetworkServer::getListenPortText() const
{
    CString text;
    text.Format("%i", getListenPort());
    return text;
}
