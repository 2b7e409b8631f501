#pragma once
// The DLMS wrapper layer: carries each APDU in one wrapper message over TCP
// (or a serial line when the settings say so), directly below the DLMS
// layer. Every operation runs on the caller's thread; the layer's worker
// only sends keep-alives while the line is idle, the line check that the
// layer above gave it, and tells the layers above at once when the line is
// lost at one. The layer's error state is that of its line adapter.
#include <memory>
#include <mutex>

#include "base/TOptionalByValue.h"
#include "base/Trace.h"
#include "base/Tracer.h"
#include "comm/layer/InterfaceBase.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/link/wrapper/Wrapper_PhysicalInterfaceHandler.h"
#include "comm/link/wrapper/Wrapper_Thread.h"

class NetworkInterface;

class Wrapper_Interface : public InterfaceBase {
public:
    // The settings to copy (may be null) lend their options and the
    // settings chain that follows them.
    Wrapper_Interface(bool registryBacked, WrapperMgmt* settingsToCopy, const CString& portName);
    ~Wrapper_Interface() override;

    void open();
    // The flag is kept for the callers; the wrapper has no use for it.
    void close(bool flag = false);
    void send(const ByteArray& apdu);
    // Appends the APDU of one received message.
    void receive(ByteArray& apdu);
    void sendReceive(const ByteArray& request, ByteArray& response);
    // Neither waits for a running operation.
    void reset();
    void cancel();
    // The wrapper cannot change the association on its own.
    bool changeVAA();
    bool isClosed() const;
    // The request of the keep-alive, from the layer that holds the
    // association (null: none may be sent); any thread.
    void setIdleLineCheck(std::shared_ptr<const IdleLineCheck> check);
    bool isLineCheckRunning() const;

    NetworkInterface* getNetworkInterface() const;
    WrapperMgmt* getWrapperMgmt() { return &m_settings; }
    Tracer* getTracer() override { return &m_tracer; }
    Wrapper_PhysicalInterfaceHandler* getLineHandler() { return m_line.get(); }
    Wrapper_Thread* getThread() { return m_thread.get(); }

    // Besides the callers' threads, the worker tells the layers above of a
    // line lost at its line check; once detached, a layer hears nothing more
    // of it (a detach waits for news under way).
    void attachUpperLayer(InterfaceBase* upper) override;
    void detachUpperLayer(InterfaceBase* upper) override;

    void attachSettingsObserver(AdvObserver* observer, InterThreadNotifyPost* poster) override;
    void detachSettingsObserver(AdvObserver* observer) override;
    // Traced only; nothing goes upward.
    void update() override;

private:
    // Steps 1 and 2 of every operation: take the line, stop the keep-alive.
    void begin(bool stopKeepAlive);
    // Arms the keep-alive when the operation left the line open and sound.
    void end(bool armKeepAlive);
    // On the worker, when its line check failed.
    void tellLineLost();

    WrapperMgmt m_settings;
    Tracer m_tracer;
    TOptionalByValue<Trace> m_traceFile;
    TOptionalByValue<Wrapper_PhysicalInterfaceHandler> m_line;
    TOptionalByValue<Wrapper_Thread> m_thread;
    std::recursive_mutex m_upperLayers;
};
