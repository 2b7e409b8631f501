#include "comm/physical/Network_Thread.h"

Network_Thread::Network_Thread(NetworkServer* server, Tracer* tracer)
    : GeneralThread("Network-Thread", tracer), m_server(server)
{
    addEvent(&m_events[0]);
}

Network_Thread::~Network_Thread() { stop(); }
