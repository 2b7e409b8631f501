#pragma once
// The process-wide TCP server for meters that call in. It listens on one
// port, takes one call per listening socket, announces it, queues what each
// caller sends, and lets one caller at a time, the active client, serve the
// receives and sends of a server-mode line.
//
// Each accepted socket reads on a thread of its own and tells the server
// of its state changes on that thread; the client list is guarded by the
// server's lock, and a caller that closed leaves the list at once.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "base/AdvObserver.h"
#include "base/AdvSubject.h"
#include "base/Conversion.h"
#include "base/Singleton.h"
#include "comm/layer/SerialRequests.h"
#include "comm/physical/NetworkServerSocket.h"
#include "platform/CString.h"

class Tracer;

class NetworkServer : public AdvSubject, public SingletonBase, public AdvObserver {
public:
    // How long one send to a caller may take.
    static constexpr DWORD kSendTimeoutMs = 30000;
    static constexpr const char* kCallAnnouncement = "Attention: Meter calls System\n";

    using ClientPtr = std::shared_ptr<NetworkServerSocket>;
    // Shows the announcement of a call to the user; set by the program's
    // start-up. Called on the server's thread.
    using CallAnnouncer = std::function<void(const CString& text)>;

    // Made on first use when create is set; null otherwise.
    static NetworkServer* getInstance(bool create);
    void deleteInstance() override;
    static void setCallAnnouncer(CallAnnouncer announcer);
    static bool isCallAnnouncerInstalled();

    // On the address given (empty: any local address). False when already
    // listening or when the port cannot be listened on.
    bool startListening(int port, const CString& address = CString());
    bool isListening() const;
    // Makes the first caller active when none is; true while the active
    // caller is connected.
    bool isConnected();
    // At most one block of the active caller into the request's buffer,
    // waiting up to the request's time-out for one. False (buffer unchanged)
    // without a connected active caller. The completion event is signalled
    // in every case.
    bool receive(SerialReceiveRequest* request);
    // As receive, from the caller given: a line that serves one call reads
    // none of the next caller's octets once its own caller has gone.
    bool receiveFrom(const ClientPtr& client, SerialReceiveRequest* request);
    // 0 on success, else the network error code.
    int sendToClient(const ByteArray& data);
    int sendTo(const ClientPtr& client, const ByteArray& data);
    void stopServer();
    void cleanUp();
    void cleanUpListening();

    int getClientCount() const;
    CString getClientPeer(int index) const;
    // "|" and the peer text of each caller.
    CString getClientList() const;
    // Index -1: the last caller.
    bool getClientInfo(int index, CString& address, int& port) const;
    ClientPtr findClientByPeer(const CString& peerText) const;
    ClientPtr findClientByAddress(const CString& address, int port) const;
    bool selectClient(int index);
    bool selectClientByPeer(const CString& peerText);
    ClientPtr getActiveClient() const;
    int getActiveClientIndex() const;
    bool removeClient(int index);
    bool removeClientByPeer(const CString& peerText);

    int getListenPort() const;
    CString getListenPortText() const;
    // The port the listening socket got (the one asked for, or a free one
    // for 0); -1 when not listening.
    int getBoundPort() const;

    bool processPendingAccept(int error);
    void processPendingRead();
    virtual void OnConnect();

    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    // The server's observers may come and go while a caller's thread tells
    // them the news.
    using AdvSubject::attach;
    void attach(Observer* observer, InterThreadNotifyPost* poster = nullptr) override;
    void detach(Observer* observer) override;

    Tracer* getTracer() { return m_tracer.get(); }
    // Nothing sets it.
    bool hasTimedOut() const { return m_timedOut; }

private:
    friend class SingletonSlot<NetworkServer>;
    NetworkServer();
    ~NetworkServer() override;

    void trace(const CString& text) const;
    // Closes the socket, waits for its thread and forgets it; never under
    // the lock, since the socket's thread may wait for it.
    void dispose(const ClientPtr& socket);
    // Disposes of the callers that left the list, except one whose thread
    // is the caller.
    void reapRetired();
    bool isConnectedLocked();
    ClientPtr clientAt(int index) const;

    static SingletonSlot<NetworkServer> s_slot;

    mutable std::recursive_mutex m_lock;
    // Notifications of the server go out one at a time.
    std::recursive_mutex m_notifyLock;
    ClientPtr m_listening;
    std::vector<ClientPtr> m_clients;
    std::vector<ClientPtr> m_retired;
    int m_listenPort = -1;
    int m_activeClientIndex = -1;
    bool m_timedOut = false;
    std::unique_ptr<Tracer> m_tracer;
};
