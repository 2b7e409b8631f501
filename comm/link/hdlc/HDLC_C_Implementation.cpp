#include "comm/link/hdlc/HDLC_C_Implementation.h"

#include "comm/layer/SerialPhysicalInterface.h"
#include "comm/link/hdlc/HDLC_C_StateMachine.h"
#include "comm/link/hdlc/HDLC_LineCheck.h"
#include "comm/link/hdlc/HDLC_Thread.h"

namespace {

constexpr DWORD kAllStations1 = 127;
constexpr DWORD kAllStations2 = 0x3FFF;

bool isAllStations(DWORD address) { return address == kAllStations1 || address == kAllStations2; }

} // namespace

HDLC_C_Implementation::HDLC_C_Implementation(SerialPhysicalInterface* lowerLayer, bool registryBacked,
                                             const HDLCMgmt* settingsSource)
    : HDLC_Implementation(lowerLayer, false, registryBacked, settingsSource)
{
    HDLCMgmt& settings = getSettings();
    Tracer* tracer = getTracer();
    if (settings.getTrace()) {
        tracer->enable();
        tracer->setLevel(settings.getTraceLevel());
        attachTraceFile();
    }
    tracer->setName("HDLC");
    setMaxInfoLengthTransmit(settings.getMaxFrameSize());
    setMaxInfoLengthReceive(settings.getMaxFrameSize());
    if (lowerLayer && lowerLayer->hasError())
        addError(ERR_LOWER_LAYER, 0, lowerLayer->getError());
    m_machine = new HDLC_C_StateMachine(tracer, this);
    m_lineCheck = std::make_unique<HDLC_LineCheck>(this);
}

HDLC_C_Implementation::~HDLC_C_Implementation()
{
    // A check under way still needs the worker; the worker's poll may still
    // hand the stopped thread a check, which it no longer takes.
    m_lineCheck->stop();
    // No state event may run while the machine goes.
    stopWorker();
    m_machine.reset();
}

bool HDLC_C_Implementation::hasError() const
{
    if (HDLC_Implementation::hasError())
        return true;
    return m_machine && m_machine->isError();
}

bool HDLC_C_Implementation::isAddressAccepted(DWORD frameSource, DWORD frameDestination)
{
    if (frameDestination == 0)
        return false;
    const DWORD peer = getPeerAddress();
    if (isAllStations(peer))
        return true;
    if (frameSource == peer && (isAllStations(frameDestination) || frameDestination == getOwnAddress()))
        return true;
    HDLC_Address source;
    source.split(frameSource);
    HDLC_Address peerAddress;
    peerAddress.split(peer);
    if (source.getUpper() != peerAddress.getUpper())
        return false;
    if (source.isLowerUsed() || peerAddress.isLowerUsed())
        return source.getLower() == peerAddress.getLower();
    return true;
}

void HDLC_C_Implementation::open()
{
    HDLCMgmt& settings = getSettings();
    if (settings.getTrace()) {
        getTracer()->enable();
        getTracer()->setLevel(settings.getTraceLevel());
        attachTraceFile();
    }
    HDLC_Implementation::open();
}

void HDLC_C_Implementation::reset()
{
    m_thread->resetEndEvents();
    trace("Reset Error, Events and State-Machine", 0);
    resetLine();
    runStep([this] { m_machine->toClosed(); });
    resetError();
    finishCurrentOperation();
}

bool HDLC_C_Implementation::isClosed() { return m_machine && m_machine->isClosed(); }

bool HDLC_C_Implementation::isError() { return m_machine && m_machine->isError(); }

bool HDLC_C_Implementation::isOpen() { return m_machine && m_machine->isOpen(); }

bool HDLC_C_Implementation::isOpening() { return m_machine && m_machine->isOpening(); }

HDLC_State* HDLC_C_Implementation::getCurrentState() { return m_machine->getCurrentState(); }

BYTE HDLC_C_Implementation::getRetryCount() { return m_machine ? m_machine->getRetryCount() : 0; }

HDLC_StateMachine* HDLC_C_Implementation::getStateMachine() { return m_machine.get(); }

bool HDLC_C_Implementation::startLineCheck() { return m_lineCheck && m_lineCheck->startCheck(); }

void HDLC_C_Implementation::setIdleLineCheck(std::shared_ptr<const IdleLineCheck> check)
{
    m_lineCheck->setCheck(std::move(check));
}
