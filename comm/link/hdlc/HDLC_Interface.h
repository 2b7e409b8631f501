#pragma once
// The HDLC layer as the layers above see it: a thin face over the client or
// server engine. Every operation blocks until the worker thread has finished
// it; success or failure is read from the layer's error state afterwards.
#include <memory>

#include "base/Conversion.h"
#include "base/TOptionalByValue.h"
#include "comm/layer/IdleLineCheck.h"
#include "comm/layer/InterfaceBase.h"
#include "comm/link/hdlc/HDLC_Implementation.h"

class HDLCMgmt;
class SerialPhysicalInterface;

class HDLC_Interface : public InterfaceBase {
public:
    // settingsSource may be null; its options are copied.
    HDLC_Interface(SerialPhysicalInterface* lowerLayer, bool server, bool registryBacked,
                   const HDLCMgmt* settingsSource);
    ~HDLC_Interface() override;

    void attachSettingsObserver(AdvObserver* observer, InterThreadNotifyPost* poster) override;
    void detachSettingsObserver(AdvObserver* observer) override;
    Tracer* getTracer() override;
    // On the engine's subject, which tells when an open link is lost.
    void attachUpperLayer(InterfaceBase* upper) override;
    void detachUpperLayer(InterfaceBase* upper) override;

    void open();
    void close(bool closeLine);
    void send(ByteArray* data);
    void receive(ByteArray* response);
    void sendReceive(ByteArray* request, ByteArray* response);
    void cancel();
    void reset();
    bool isClosed();
    bool isSecondEdition();
    HDLCMgmt& getHDLCMgmt();
    void setProtocolOptions();
    int getFramesSent();
    int getFramesReceived();

    HDLC_Implementation* getImplementation() { return m_implementation.get(); }
    // A client's: what the idle link asks in place of its RR poll (null:
    // the RR poll); a server ignores it.
    void setIdleLineCheck(std::shared_ptr<const IdleLineCheck> check);

private:
    TOptionalByValue<HDLC_Implementation> m_implementation;
};
