#include "comm/link/hdlc/HDLC_S_Implementation.h"

#include "comm/link/hdlc/HDLC_PhysicalInterfaceHandler.h"
#include "comm/link/hdlc/HDLC_S_StateMachine.h"
#include "comm/link/hdlc/HDLC_Thread.h"

namespace {

constexpr DWORD kAllStations1 = 127;
constexpr DWORD kAllStations2 = 0x3FFF;

} // namespace

HDLC_S_Implementation::HDLC_S_Implementation(SerialPhysicalInterface* lowerLayer, bool registryBacked,
                                             const HDLCMgmt* settingsSource)
    : HDLC_Implementation(lowerLayer, true, registryBacked, settingsSource)
{
    HDLCMgmt& settings = getSettings();
    Tracer* tracer = getTracer();
    if (settings.getTrace())
        tracer->enable();
    tracer->setName("HDLC-Server");
    attachTraceFile();
    setMaxInfoLengthTransmit(settings.getMaxFrameSize());
    setMaxInfoLengthReceive(settings.getMaxFrameSize());
    if (getLineHandler()->hasError())
        addError(ERR_LOWER_LAYER, 0, getLineHandler()->getError());
    m_machine = new HDLC_S_StateMachine(tracer, this);
}

HDLC_S_Implementation::~HDLC_S_Implementation()
{
    stopWorker();
    m_machine.reset();
}

bool HDLC_S_Implementation::isAddressAccepted(DWORD frameSource, DWORD frameDestination)
{
    if (frameDestination == 0)
        return false;
    const bool anyClient = isClosed() || isOpening();
    if (!anyClient && frameSource != getPeerAddress())
        return false;
    return frameDestination == getOwnAddress() || frameDestination == kAllStations1 ||
           frameDestination == kAllStations2;
}

void HDLC_S_Implementation::reset()
{
    traceAlways("reset");
    resetLine();
    runStep([this] { m_machine->reinit(); });
    resetError();
    finishCurrentOperation();
}

void HDLC_S_Implementation::sendReceive(ByteArray*, ByteArray*) {}

void HDLC_S_Implementation::answerPoll()
{
    if (m_pollAnswer)
        m_pollAnswer(*this);
    else
        sendRR(true, false);
}

bool HDLC_S_Implementation::isClosed() { return m_machine && m_machine->isClosed(); }

bool HDLC_S_Implementation::isOpen() { return m_machine && m_machine->isOpen(); }

bool HDLC_S_Implementation::isOpening() { return m_machine && m_machine->isOpening(); }

HDLC_State* HDLC_S_Implementation::getCurrentState() { return m_machine->getCurrentState(); }

BYTE HDLC_S_Implementation::getRetryCount() { return m_machine ? m_machine->getRetryCount() : 0; }

HDLC_StateMachine* HDLC_S_Implementation::getStateMachine() { return m_machine.get(); }
