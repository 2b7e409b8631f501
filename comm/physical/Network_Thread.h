#pragma once
// The worker that a server-mode TCP line starts beside the server. It serves
// no requests: it waits until it is stopped.
#include "base/GeneralThread.h"
#include "platform/Sync.h"

class NetworkServer;
class Tracer;

class Network_Thread : public GeneralThread {
public:
    Network_Thread(NetworkServer* server, Tracer* tracer);
    ~Network_Thread() override;

    NetworkServer* getServer() const { return m_server; }

private:
    NetworkServer* m_server;
    platform::Event m_events[3];
};
