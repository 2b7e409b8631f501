#pragma once
// What the communication dialogs need of the document that opens them and
// of the machine they run on. The documents implement SessionDocument; the
// machine's lists come from ConnectorInterfaces, which tests replace so that
// nothing depends on the machine's ports and adapters.
#include <memory>

#include "platform/CString.h"

class ConnectionSettings;
class Network_Adapter;
class ParamSession;

class SessionDocument {
public:
    virtual ~SessionDocument() = default;
    // The document holds a connected session of its own.
    virtual bool hasOwnConnectedSession() const = 0;
    // The session detaches the document's observer and the document forgets
    // the session (it does not give it back).
    virtual void forgetSession(ParamSession* session) = 0;
    // The logical model identifier of the document's device description.
    virtual CString getLogicalModelId() const = 0;
    // The document's working profile; null when it has none.
    virtual ConnectionSettings* getConnectionSettings() = 0;
    // The document takes the profile and owns it from then on.
    virtual void setConnectionSettings(ConnectionSettings* settings) = 0;
};

// The interfaces the connector lists.
class ConnectorInterfaces {
public:
    virtual ~ConnectorInterfaces() = default;
    // Port names of the machine's serial devices.
    virtual CStringArray serialPorts();
    // The modem's lines, indexed as the modem dials them.
    virtual CStringArray modemLines();
    // The network adapters ("IP: <address> - <description>" lines and the
    // hardware address and name of each).
    virtual Network_Adapter& adapters();

    // The lists the dialogs use; the real machine's unless set. The
    // instance is not owned; null restores the machine's.
    static ConnectorInterfaces& current();
    static void set(ConnectorInterfaces* interfaces);

private:
    std::unique_ptr<Network_Adapter> m_adapters;
};
