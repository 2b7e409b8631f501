#pragma once
// The TCP line of the stack, in the place of the serial line: a link layer
// hands it the same send and receive requests. In client mode it connects to
// a meter (NetworkClient, owned); in server mode it serves a meter that
// called the process-wide NetworkServer (not owned).
//
// The interface keeps its own error state ("NetworkCat"); while an error is
// held every send and receive only signals its completion event, and only
// reset clears it.
#include <memory>

#include "comm/layer/SerialPhysicalInterface.h"
#include "comm/layer/SerialRequests.h"
#include "comm/physical/NetworkClient.h"
#include "comm/physical/NetworkMgmt.h"
#include "comm/physical/NetworkServer.h"
#include "comm/physical/Network_Thread.h"
#include "platform/CString.h"

class NetworkInterface : public SerialPhysicalInterface {
public:
    static constexpr int kBaudrate = 300;

    // Server mode only when the settings do not persist and a server is
    // wanted; the settings to copy may be null.
    NetworkInterface(bool persistSettings, const NetworkMgmt* settingsToCopy, bool serverWanted);
    ~NetworkInterface() override;

    // An empty address with port 0 takes both from the settings. Server
    // mode: whether a meter is connected.
    bool openConnection(const CString& address, int port);
    void closeConnection();
    // The meter closed the call while the line was idle (see
    // NetworkClient::closedByPeer); a server line is never asked.
    bool lineClosedByPeer();
    bool isConnected();
    bool hasTimedOut();
    // Closes a connection with a pending socket error and clears the error
    // state.
    void reset();
    // Gives up a live client connection (error 18).
    void cancel();

    // Both always signal the request's completion event.
    virtual void receive(SerialReceiveRequest* request);
    virtual void send(SerialSendRequest* request);
    // A TCP line has no baud rate; character times are reckoned with this.
    virtual int getBaudrate();

    NetworkMgmt* getNetworkMgmt() { return &m_settings; }
    int getServerClosingTime() const { return m_settings.getServerClosingTime(); }
    // Four dotted numbers of 0 to 255, or a host name the system knows
    // (error 3 otherwise).
    bool checkIPAddress(const CString& text);
    // The tracer of the mode: the client's, or the process-wide server's.
    // It carries the octets of the wire and the close of the connection.
    Tracer* getTracer() override;
    // Through the tracer of the mode, when the line's level reaches it.
    void traceMessage(const CString& text, DWORD level);

    // Server mode only: listens when the settings leave the client role,
    // which they never do.
    bool startServer();
    bool isClientMode() const { return m_settings.isNetworkClient(); }
    bool isServerMode() const { return m_server != nullptr; }
    bool getClientInfo(int index, CString& address, int& port);
    CString getClientList();
    NetworkServer::ClientPtr findClientByPeer(const CString& peerText);
    NetworkServer::ClientPtr findClientByAddress(const CString& address, int port);
    bool selectClient(int index);
    bool selectClientByPeer(const CString& peerText);
    // Server mode: from now on reads from and answers only this caller, not
    // whichever the server holds active (null: the active one again). Once
    // this caller has hung up, the next is not served by its line.
    void serveOnly(NetworkServer::ClientPtr call) { m_call = std::move(call); }

    NetworkClient* getClient() { return m_client.get(); }
    NetworkServer* getServer() { return m_server; }

    // The server's news is not passed upward.
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

protected:
    // Stops the worker and leaves the server's observers (once). A subclass
    // calls it first in its destructor: the server's threads must not call
    // this line while its subclass part is being taken down.
    void detachFromServer();

private:
    // The address as the system reads it; valid after checkIPAddress passed.
    CString m_checkedAddress;
    bool m_persistSettings;
    NetworkMgmt m_settings;
    std::unique_ptr<NetworkClient> m_client;
    NetworkServer* m_server = nullptr;
    NetworkServer::ClientPtr m_call;
    std::unique_ptr<Network_Thread> m_thread;
};
