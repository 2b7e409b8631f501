/*
 * Passes each call on to one HDLC engine, which the constructor picks as server or client and
 * which stays the same until destruction. The engine holds the link state, settings, tracer and
 * frame counters, so the getters here read the engine's values and keep no copies. The base class
 * is given the engine as its delegate for as long as the engine lives.
 */
#include "comm/link/hdlc/HDLC_Interface.h"

#include "base/ConfigKeys.h"
#include "comm/layer/SerialPhysicalInterface.h"
#include "comm/link/hdlc/HDLC_C_Implementation.h"
#include "comm/link/hdlc/HDLC_S_Implementation.h"

HDLC_Interface::HDLC_Interface(SerialPhysicalInterface* lowerLayer, bool server, bool registryBacked,
                               const HDLCMgmt* settingsSource)
    : InterfaceBase(keys::hdlc::kCategory)
{
    if (server)
        m_implementation = new HDLC_S_Implementation(lowerLayer, registryBacked, settingsSource);
    else
        m_implementation = new HDLC_C_Implementation(lowerLayer, registryBacked, settingsSource);
    setDelegate(m_implementation.get());
    setLowerLayer(lowerLayer);
}

HDLC_Interface::~HDLC_Interface()
{
    // The delegate goes first, so the base class holds no pointer to the engine while that is
    // destroyed.
    setDelegate(nullptr);
    m_implementation.reset();
}

void HDLC_Interface::attachSettingsObserver(AdvObserver* observer, InterThreadNotifyPost* poster)
{
    // Observers attach to the engine's own settings, so a later change to the constructor's
    // settingsSource does not reach them.
    m_implementation->getSettings().attachEventObserver(observer, poster);
}

void HDLC_Interface::detachSettingsObserver(AdvObserver* observer)
{
    m_implementation->getSettings().detachEventObserver(observer);
}

Tracer* HDLC_Interface::getTracer() { return m_implementation->getTracer(); }

void HDLC_Interface::attachUpperLayer(InterfaceBase* upper)
{
    // A null layer is ignored, here and on detaching.
    if (upper)
        m_implementation->attachUpperLayer(static_cast<AdvObserver*>(upper));
}

void HDLC_Interface::detachUpperLayer(InterfaceBase* upper)
{
    if (upper)
        m_implementation->detachUpperLayer(static_cast<AdvObserver*>(upper));
}

void HDLC_Interface::open() { m_implementation->open(); }

void HDLC_Interface::close(bool closeLine) { m_implementation->close(closeLine); }

void HDLC_Interface::send(ByteArray* data) { m_implementation->send(data); }

void HDLC_Interface::receive(ByteArray* response) { m_implementation->receive(response); }

void HDLC_Interface::sendReceive(ByteArray* request, ByteArray* response)
{
    m_implementation->sendReceive(request, response);
}

void HDLC_Interface::cancel() { m_implementation->cancel(); }

void HDLC_Interface::reset() { m_implementation->reset(); }

bool HDLC_Interface::isClosed() { return m_implementation->isClosed(); }

bool HDLC_Interface::isSecondEdition() { return m_implementation->isSecondEdition(); }

// The reference points into the engine and must not outlive this object.
HDLCMgmt& HDLC_Interface::getHDLCMgmt() { return m_implementation->getSettings(); }

void HDLC_Interface::setProtocolOptions() { m_implementation->setProtocolOptions(); }

int HDLC_Interface::getFramesSent() { return m_implementation->getFramesSent(); }

void HDLC_Interface::setIdleLineCheck(std::shared_ptr<const IdleLineCheck> check)
{
    // For a server engine the cast gives null and the check is dropped without an error.
    if (auto* client = dynamic_cast<HDLC_C_Implementation*>(m_implementation.get()))
        client->setIdleLineCheck(std::move(check));
}

int HDLC_Interface::getFramesReceived() { return m_implementation->getFramesReceived(); }
