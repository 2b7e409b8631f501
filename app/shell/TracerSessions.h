#pragma once
// What the trace window needs of the sessions, and nothing more: to hear of
// changes of the session list, to attach itself to the layers' tracers of
// every session, and the settings of the layers of the session that is
// connected now. The program's implementation goes to the session handler.
#include <memory>

class AdvObserver;
class DLMSMgmt;
class HDLCMgmt;
class IEC1107Mgmt;
class WrapperMgmt;

// The settings objects of the connected session's layers; null for a layer
// it does not have.
struct LiveLayerSettings {
    DLMSMgmt* dlms = nullptr;
    HDLCMgmt* hdlc = nullptr;
    IEC1107Mgmt* iec = nullptr;
    WrapperMgmt* wrapper = nullptr;
    bool connected = false;
};

class TracerSessions {
public:
    virtual ~TracerSessions() = default;
    // Direct, without a poster: the handler tells on the GUI thread.
    virtual void attachObserver(AdvObserver* observer) = 0;
    virtual int getSessionCount() = 0;
    // The observer goes to the tracer of each layer of the session at the
    // index and is called on the tracing thread.
    virtual void attachTracerView(int index, AdvObserver* observer) = 0;
    // The session at index 0 when it exists and is connected.
    virtual LiveLayerSettings getLiveLayers() = 0;

    // The program's sessions (the session handler, made when missing).
    static std::unique_ptr<TracerSessions> forSessionHandler();
};
