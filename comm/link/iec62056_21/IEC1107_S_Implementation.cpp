#include "comm/link/iec62056_21/IEC1107_S_Implementation.h"

#include "comm/link/hdlc/HDLC_Interface.h"
#include "comm/link/iec62056_21/IEC1107_Message.h"
#include "comm/link/iec62056_21/IEC1107_PhysicalInterfaceHandler.h"
#include "comm/link/iec62056_21/IEC1107_StateMachine.h"
#include "comm/link/iec62056_21/IEC1107_Thread.h"

namespace E = iec1107Error;

namespace {
// A server lets the client see its last message before it closes.
constexpr DWORD kClosingPauseMs = 100;
} // namespace

IEC1107_S_Implementation::IEC1107_S_Implementation(const CString& portName, bool useRegistry,
                                                   BaseManagement* settingsChain)
    : IEC1107_Implementation(portName, true, useRegistry, settingsChain)
{
    m_tracer.setName("IEC1107-Server");
    createTraceFile();
    if (m_settings.isTrace())
        m_tracer.enable();
    m_tracer.setLevel(static_cast<DWORD>(m_settings.getTraceLevel()));
    m_maxBaudrate = m_settings.getMaxBaudrate();
    setBaudrate(m_settings.getMaxBaudrate());
    m_manufacturerId = m_settings.getManufacturer();
    m_deviceId = m_settings.getDeviceID();
    checkLowerLayers();
    m_machine = std::make_unique<IEC1107_S_StateMachine>(&m_tracer, this, &m_settings);
}

IEC1107_S_Implementation::~IEC1107_S_Implementation() { m_thread->stop(); }

IEC1107_State* IEC1107_S_Implementation::getCurrentState() { return m_machine ? m_machine->getCurrentState() : nullptr; }

void IEC1107_S_Implementation::openDataReadout(ByteArray*) { addError(E::kModeNotImplemented); }
void IEC1107_S_Implementation::openModeC() { addError(E::kModeNotImplemented); }

void IEC1107_S_Implementation::openModeE()
{
    const std::unique_lock<std::mutex> operation = takeOperation();
    if (hasError())
        return;
    prepareTracing();
    if (m_useRegistry && m_settings.isReloadOptionsBeforeOpening())
        m_settings.loadFromRegistry();
    if (m_settings.isShunt()) {
        trace("shunt IEC", 1);
        setBaudrate(m_settings.getInitialBaudrate());
        switchBaudrate(m_settings.getInitialBaudrate());
        setMode(IEC1107_ProtocolMode::Mode_HDLC);
        m_machine->setModeE();
    } else {
        startOpening();
    }
    if (getMode() != IEC1107_ProtocolMode::Mode_HDLC || hasError() || !m_hdlc)
        return;
    if (m_hdlc->isClosed())
        m_hdlc->open();
    if (m_hdlc->isClosed())
        m_hdlc->reset();
    if (m_hdlc->hasError())
        addLowerLayerError(*m_hdlc);
}

void IEC1107_S_Implementation::startOpening()
{
    if (hasError())
        return;
    if (!m_line->hasLine()) {
        addError(E::kLowerLayer);
        return;
    }
    if (!m_line->isOpen() && !m_line->isExternalPortHandling()) {
        m_line->resetLine();
        m_line->openLine();
        if (!m_line->isOpen() || m_line->hasError()) {
            addError(E::kLowerLayer, SEVERITY_ERROR, m_line->getError());
            return;
        }
    }
    m_manufacturerId = m_settings.getManufacturer();
    m_deviceId = m_settings.getDeviceID();
    // Settings changed since the last open reach the states.
    if (m_machine->isClosed())
        m_machine->reinitialise();
    m_thread->startOpen();
}

void IEC1107_S_Implementation::sendReceive(const ByteArray*, ByteArray*) { addError(E::kGeneralProtocol); }

void IEC1107_S_Implementation::enterClosed()
{
    Sleep(kClosingPauseMs);
    m_machine->setClosed();
}

void IEC1107_S_Implementation::enterError(bool) { m_machine->setError(); }
