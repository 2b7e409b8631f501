/*
 * Opens the client side of the link in one of three modes. Each public opener takes the operation
 * lock and calls open(), which opens the line and lets the worker thread do the sign-on, or, with
 * the shunt option in mode E, skips the sign-on and puts the state machine straight into mode E.
 * Mode E then opens the HDLC layer on top. Failures are recorded with addError(), and later steps
 * test hasError() before going on.
 */
#include "comm/link/iec62056_21/IEC1107_C_Implementation.h"

#include "base/StringList.h"
#include "comm/link/hdlc/HDLC_Interface.h"
#include "comm/link/iec62056_21/IEC1107_Message.h"
#include "comm/link/iec62056_21/IEC1107_PhysicalInterfaceHandler.h"
#include "comm/link/iec62056_21/IEC1107_R1_Command.h"
#include "comm/link/iec62056_21/IEC1107_StateMachine.h"
#include "comm/link/iec62056_21/IEC1107_Thread.h"

namespace E = iec1107Error;

IEC1107_C_Implementation::IEC1107_C_Implementation(const CString& portName, bool useRegistry,
                                                   BaseManagement* settingsChain)
    : IEC1107_Implementation(portName, false, useRegistry, settingsChain)
{
    m_tracer.setName("IEC");
    if (m_settings.isTrace()) {
        createTraceFile();
        m_tracer.enable();
    }
    m_tracer.setLevel(static_cast<DWORD>(m_settings.getTraceLevel()));
    m_maxBaudrate = m_settings.getMaxBaudrate();
    setBaudrate(m_settings.getInitialBaudrate());
    checkLowerLayers();
    // Until this point m_machine is null, which getCurrentState() and isModeC() allow for.
    m_machine = std::make_unique<IEC1107_C_StateMachine>(&m_tracer, this, &m_settings);
}

IEC1107_C_Implementation::~IEC1107_C_Implementation()
{
    // The worker calls into the machine's states.
    m_thread->stop();
}

IEC1107_State* IEC1107_C_Implementation::getCurrentState() { return m_machine ? m_machine->getCurrentState() : nullptr; }

void IEC1107_C_Implementation::open(int requestedMode, const char* traceText)
{
    trace(traceText, 1);
    // An error still recorded from before ends the call; the requested mode is then not taken
    // over.
    if (hasError())
        return;
    m_requestedMode = requestedMode;
    prepareTracing();
    if (m_useRegistry && m_settings.isReloadOptionsBeforeOpening())
        m_settings.loadFromRegistry();

    // With the shunt there is no sign-on to negotiate a rate, so the line is put to the initial
    // baud rate at once.
    if (requestedMode == IEC1107_ProtocolMode::Mode_E && m_settings.isShunt()) {
        if (!m_line->isOpen() && !m_line->isExternalPortHandling() && !m_line->hasError()) {
            m_line->resetLine();
            m_line->openLine();
            if (!m_line->isOpen() || m_line->hasError()) {
                addError(E::kLowerLayer, SEVERITY_ERROR, m_line->getError());
                return;
            }
        }
        trace("shunt IEC", 1);
        setBaudrate(m_settings.getInitialBaudrate());
        switchBaudrate(m_settings.getInitialBaudrate());
        setMode(IEC1107_ProtocolMode::Mode_HDLC);
        m_machine->setModeE();
    } else {
        startOpening();
    }

    if (requestedMode != IEC1107_ProtocolMode::Mode_E || hasError())
        return;
    m_firstCharTimeout = GeneralThread::kInfiniteTimeout;
    if (!m_hdlc) {
        addError(E::kNoHdlcInterface);
    } else if (m_hdlc->hasError()) {
        // An HDLC layer that is already open and without error is left as it is.
        addLowerLayerError(*m_hdlc);
    } else if (m_hdlc->isClosed()) {
        m_hdlc->open();
        if (m_hdlc->hasError() || m_hdlc->isClosed())
            addError(E::kLowerLayer, SEVERITY_ERROR, m_hdlc->getError());
    }
    m_firstCharTimeout = GeneralThread::kInfiniteTimeout;
}

void IEC1107_C_Implementation::openModeE()
{
    const std::unique_lock<std::mutex> operation = takeOperation();
    open(IEC1107_ProtocolMode::Mode_E, "open IEC: Mode E");
}

void IEC1107_C_Implementation::openModeC()
{
    const std::unique_lock<std::mutex> operation = takeOperation();
    open(IEC1107_ProtocolMode::Mode_C, "open IEC: Mode C");
}

void IEC1107_C_Implementation::openDataReadout(ByteArray* buffer)
{
    const std::unique_lock<std::mutex> operation = takeOperation();
    // The caller's buffer is lent for this call only; the pointer is cleared afterwards so that it
    // does not outlast the buffer.
    m_callerBuffer = buffer;
    open(IEC1107_ProtocolMode::DataReadout, "open IEC: DataReadOut");
    m_callerBuffer = nullptr;
}

void IEC1107_C_Implementation::startOpening()
{
    if (hasError())
        return;
    if (!m_line->hasLine()) {
        addError(E::kLowerLayer);
        return;
    }
    // With external port handling the line is not opened here, even if it is closed.
    if (!m_line->isOpen() && !m_line->isExternalPortHandling()) {
        m_line->resetLine();
        m_line->openLine();
        if (!m_line->isOpen() || m_line->hasError()) {
            addError(E::kLowerLayer, SEVERITY_ERROR, m_line->getError());
            return;
        }
    }
    if (hasError())
        return;
    m_settings.notifySettingsObservers(IEC1107Mgmt::kHintOpenClose);
    // Taken again, since open() may have reloaded the options after the constructor read them.
    m_maxBaudrate = m_settings.getMaxBaudrate();
    m_thread->startOpen();
}

void IEC1107_C_Implementation::executeCommands(bool closeAtEnd) { m_commandHandler.executeCommands(*this, closeAtEnd); }

void IEC1107_C_Implementation::enterClosed() { m_machine->setClosed(); }
void IEC1107_C_Implementation::enterError(bool sendBreak) { m_machine->setError(sendBreak); }

bool IEC1107_C_Implementation::isModeC() const { return m_machine && m_machine->isModeC(); }

// For a line "X.M1" the suffix is "M1", and its leading 'M' sets the flag. The flag belongs to the
// R1 command class, not to one object, and is rewritten with each identification.
void IEC1107_C_Implementation::setIdentificationLine(const CString& line)
{
    m_identificationLine = line;
    const StringList parts(line, ".", true);
    m_identificationSuffix = parts.getCount() > 1 ? parts.getAt(1) : CString();
    IEC1107_R1_Command::lengthInOneByte.store(!m_identificationSuffix.IsEmpty() && m_identificationSuffix[0] == 'M');
}
