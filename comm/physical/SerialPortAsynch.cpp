#include "comm/physical/SerialPortAsynch.h"

#include <algorithm>

#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "base/ErrorSystemText.h"
#include "base/Trace.h"
#include "comm/physical/NetworkTraceMask.h"
#include "comm/physical/SerialAsynchInterface.h"
#include "comm/physical/SerialCommErrors.h"
#include "platform/Clock.h"
#include "platform/LastError.h"
#include "platform/Thread.h"

namespace {

using Lock = platform::CriticalSectionLock;

// USB adapters fail a call now and then right after a change; the port is
// asked again before the failure counts.
constexpr int kSetTries = 20;
constexpr int kPurgeTries = 6;

// A baud change slower than this means a driver that cannot keep the
// protocols' character timing.
constexpr std::uint64_t kSlowDriverMs = 200;

// Below this the 2400 Bd drivers lose the first byte of an answer.
constexpr DWORD kMinTimeoutFrom2400 = 65;

const char* const kSpecOptions = "SerialComm_SpecOptions";
const char* const kOutxCtsFlow = "SerialComm_OutxCtsFlow";
// These four names are stored with a blank before the underscore.
const char* const kOutxDsrFlow = "SerialComm _OutxDsrFlow";
const char* const kDtrControl = "SerialComm _DtrControl";
const char* const kDsrSensitivity = "SerialComm _DsrSensitivity";
const char* const kRtsControl = "SerialComm _RtsControl";

CString systemText(DWORD code) { return LastErrorCode::formatMessage(code); }

template <class Call>
bool retried(int tries, Call call)
{
    for (int i = 0; i < tries; ++i) {
        if (call() && GetLastError() == 0)
            return true;
    }
    return false;
}

// The digit of the radio adapter's baud command; 0 for a rate it has none for.
char adapterBaudDigit(DWORD baud)
{
    switch (baud) {
    case 300: return '1';
    case 600: return '2';
    case 1200: return '3';
    case 2400: return '4';
    case 4800: return '5';
    case 9600: return '6';
    case 19200: return '7';
    default: return 0;
    }
}

} // namespace

SerialPortAsynch::SerialPortAsynch(const CString& portName, bool useRegistrySettings,
                                   const SerialCommMgmt* settingsToCopy)
    : GeneralThread("SerialComm-Thread"), ErrorHandlerInterface(keys::serialComm::kCategory),
      m_settings(portName, true, useRegistrySettings), m_tracer("PortAsynch"), m_stateMachine(&m_tracer),
      m_useRegistrySettings(useRegistrySettings)
{
    // The port's worker and its callers reach it.
    guardErrorState();
    setTracer(&m_tracer);
    if (settingsToCopy) {
        m_settings.copyFrom(*settingsToCopy);
        if (!portName.IsEmpty())
            m_settings.setPortName(portName, true);
    }
    setupTracer();
    m_stateMachine.attachPort(this);
    for (platform::Event* event : {&m_sendEvent, &m_writeDoneEvent, &m_receiveEvent, &m_readDoneEvent, &m_cancelEvent,
                                   &m_setOptionsEvent, &m_openEvent, &m_closeEvent, &m_clearBuffersEvent}) {
        addEvent(event);
        event->reset();
    }
    start();
    setPriority(THREAD_PRIORITY_ABOVE_NORMAL);
}

SerialPortAsynch::~SerialPortAsynch()
{
    stop();
    // Traced like every other close.
    closePort();
    m_tracer.disable();
    m_tracer.setTraceFile(nullptr);
}

void SerialPortAsynch::trace(const CString& text, DWORD level) { m_tracer.traceUpToLevel(text, level); }

void SerialPortAsynch::traceOctets(const char* direction, const BYTE* data, std::size_t size)
{
    if (m_tracer.isEnabled())
        trace(direction +
                  NetworkTraceMask::toTraceText(ByteArray(data, data + size), NetworkTraceMask::wayOf(direction)),
              kWireTraceLevel);
}

void SerialPortAsynch::setupTracer()
{
    if (!m_settings.isTraceOn()) {
        m_tracer.disable();
        return;
    }
    m_tracer.setLevel(static_cast<DWORD>(std::max(0, m_settings.getTraceLevel())));
    m_tracer.enable();
    if (!m_settings.getTraceFile().IsEmpty() && !m_traceFile) {
        m_traceFile = std::make_unique<Trace>(m_settings.getTraceFile(), m_settings.isTraceFlush(), false);
        m_tracer.setTraceFile(m_traceFile.get());
    }
}

void SerialPortAsynch::onEvent(platform::Event* event)
{
    if (event == getStopEvent() || event == getStoppedEvent() || event == getTimeoutChangedEvent())
        return;
    Lock lock(m_lock);
    SerialAsynchState& state = m_stateMachine.current();
    if (event == &m_sendEvent) {
        state.send();
    } else if (event == &m_writeDoneEvent) {
        // Reset before the result is asked for: a write that ends after the
        // question sets it again.
        m_writeDoneEvent.reset();
        state.writeCompleted();
    } else if (event == &m_receiveEvent) {
        state.receive();
    } else if (event == &m_readDoneEvent) {
        m_readDoneEvent.reset();
        state.readCompleted();
    } else if (event == &m_cancelEvent) {
        state.cancel();
    } else if (event == &m_setOptionsEvent) {
        setOptions();
    } else if (event == &m_openEvent) {
        openPort(nullptr);
    } else if (event == &m_closeEvent) {
        closePort();
    } else if (event == &m_clearBuffersEvent) {
        clearBuffers(true, false);
    }
}

bool SerialPortAsynch::isOpen() const
{
    const SerialAsynchStateMachine::Kind kind = m_stateMachine.getKind();
    return kind == SerialAsynchStateMachine::Kind::Open || kind == SerialAsynchStateMachine::Kind::Send
        || kind == SerialAsynchStateMachine::Kind::Receive;
}

SerialPortHandle SerialPortAsynch::getPortHandle() const
{
    Lock lock(m_lock);
    return m_port;
}

SerialPortOptions* SerialPortAsynch::getPortOptions() const
{
    Lock lock(m_lock);
    return m_options.get();
}

ByteArray SerialPortAsynch::getSendCopy() const
{
    Lock lock(m_lock);
    return m_sendCopy;
}

void SerialPortAsynch::setSendDelay(Delay* delay)
{
    Lock lock(m_lock);
    m_sendDelay = delay;
}

bool SerialPortAsynch::portUsedAsModem() const
{
    return m_settings.isExternalPortHandling() && m_settings.isExternalPortAsModem();
}

void SerialPortAsynch::raiseError(DWORD code, const CString& causeText)
{
    Lock lock(m_lock);
    setError(code, SEVERITY_ERROR, causeText);
    m_stateMachine.toError();
}

void SerialPortAsynch::raiseTransferError(DWORD code, DWORD error)
{
    // A hang-up ends the line, not only this transfer: kept for whoever
    // tells the failure, after the layers above have reset it.
    if (error == ERROR_BROKEN_PIPE)
        m_transferMetHangUp.store(true);
    raiseError(code, systemText(error));
}

void SerialPortAsynch::setCurrentEndEvent()
{
    Lock lock(m_lock);
    if (!m_currentEndEvent)
        return;
    trace("setCurrentEndEvent", 0);
    const HEVENT event = m_currentEndEvent;
    m_currentEndEvent = nullptr;
    SetEvent(event);
}

void SerialPortAsynch::clearLineErrors()
{
    if (!m_port)
        return;
    DWORD errors = 0;
    COMSTAT status;
    m_port->clearCommError(&errors, &status);
    m_port->clearCommBreak();
}

bool SerialPortAsynch::handToWorker(platform::Event& workerEvent, DWORD timeoutMs)
{
    platform::Event done(true);
    {
        Lock lock(m_lock);
        m_currentEndEvent = done.handle();
    }
    workerEvent.set();
    if (done.wait(timeoutMs) == WAIT_OBJECT_0)
        return true;
    Lock lock(m_lock);
    if (m_currentEndEvent == done.handle())
        m_currentEndEvent = nullptr;
    return false;
}

// Opening

void SerialPortAsynch::takeNetworkDelay()
{
    if (m_useRegistrySettings) {
        CAppRegistry registry;
        m_useNetworkDelay = registry.readNumber(keys::serialComm::kSection, keys::serialComm::kModemType, 0) == 1;
        m_networkDelayMs =
            static_cast<int>(registry.readNumber(keys::serialComm::kSection, keys::serialComm::kInitialDelay, 0));
    } else {
        m_useNetworkDelay = m_settings.getModemType() > 0;
        m_networkDelayMs = m_settings.getInitialDelay();
    }
}

void SerialPortAsynch::openThePort()
{
    trace("openThePort", 1);
    if (isOpen())
        closePort();
    takeNetworkDelay();
    if (!handToWorker(m_openEvent, kOpenWaitMs))
        raiseError(SerialCommError::NotExecuted);
}

void SerialPortAsynch::openPort(const SerialPortHandle& externalHandle)
{
    Lock lock(m_lock);
    if (!m_useRegistrySettings)
        setupTracer();
    if (!hasError()) {
        if (m_port) {
            // Closing must not end the open that is being waited for.
            const HEVENT waiting = m_currentEndEvent;
            m_currentEndEvent = nullptr;
            closePort();
            m_currentEndEvent = waiting;
        }
        if (!m_settings.isExternalPortHandling()) {
            if (m_useRegistrySettings && m_settings.isReloadOptionsBeforeOpening())
                m_settings.loadForPort(m_settings.getPortName());
            auto port = std::make_shared<platform::SerialPort>();
            if (port->open(m_settings.getPortName())) {
                if (m_useNetworkDelay && m_networkDelayMs > 0) {
                    CString line;
                    line.Format("Wait for Network delay [ms]: %d", m_networkDelayMs);
                    trace(line, 1);
                    Sleep(static_cast<DWORD>(m_networkDelayMs));
                }
                m_port = port;
                m_transferMetHangUp.store(false);
                m_externalHandle = false;
                m_options = std::make_unique<SerialPortOptions>(*m_port);
                computeCharacterTime();
                m_stateMachine.toOpen();
                if (!m_settings.isAdapterSet())
                    driverTest();
                if (!hasError() && m_port) {
                    SerialPortOptions fresh(*m_port);
                    if (fresh.hasError())
                        raiseError(SerialCommError::NotOpened, fresh.getErrorText());
                    else
                        *m_options = fresh;
                }
            } else {
                const DWORD error = GetLastError();
                DWORD code = SerialCommError::NoSuchInterface;
                if (error == ERROR_TOO_MANY_OPEN_FILES)
                    code = SerialCommError::NotOpened;
                else if (error == ERROR_ACCESS_DENIED)
                    code = SerialCommError::InterfaceInUse;
                else if (error == ERROR_INVALID_HANDLE)
                    code = SerialCommError::RateNotSupported;
                raiseError(code, systemText(error));
            }
        } else if (externalHandle) {
            m_port = externalHandle;
            m_transferMetHangUp.store(false);
            m_externalHandle = true;
            m_stateMachine.toOpen();
            m_options = std::make_unique<SerialPortOptions>(*m_port);
            computeCharacterTime();
            if (m_useRegistrySettings && !m_settings.isExternalPortAsModem() && m_settings.isReloadOptionsBeforeOpening())
                m_settings.loadForPort(m_settings.getPortName());
        } else {
            raiseError(SerialCommError::NoPortHandle);
        }
    }
    setCurrentEndEvent();
}

void SerialPortAsynch::driverTest()
{
    if (!isOpen() || !m_port) {
        raiseError(SerialCommError::NotOpened);
        raiseError(SerialCommError::DriverTooSlow);
        return;
    }
    const DWORD previous = getCurrentBaudrate();
    const std::uint64_t begin = platform::monotonicMs();
    setBaudrate(9600);
    const std::uint64_t took = platform::monotonicMs() - begin;
    setBaudrate(previous);
    if (took >= kSlowDriverMs)
        raiseError(SerialCommError::DriverTooSlow);
}

void SerialPortAsynch::closePort()
{
    Lock lock(m_lock);
    trace("closePort", 1);
    if (m_port) {
        // The modem's line stays open for the modem; only what runs on it ends.
        if (m_externalHandle) {
            abortRunningIo();
            trace("Port given back to the modem: " + m_settings.getPortName(), kWireTraceLevel);
        } else {
            m_port->close();
            trace("Port closed: " + m_settings.getPortName(), kWireTraceLevel);
        }
        m_port.reset();
        m_options.reset();
    }
    m_readStarted = m_writeStarted = false;
    m_readBuffer.clear();
    forgetRequests();
    // Only the port's own events: a stop asked for meanwhile must stay.
    for (platform::Event* event : {&m_sendEvent, &m_writeDoneEvent, &m_receiveEvent, &m_readDoneEvent, &m_cancelEvent,
                                   &m_setOptionsEvent, &m_openEvent, &m_closeEvent, &m_clearBuffersEvent})
        event->reset();
    m_stateMachine.toClosed();
}

// Options

void SerialPortAsynch::computeCharacterTime()
{
    if (!m_options)
        return;
    const DCB& line = m_options->getLineSettings();
    if (line.BaudRate == 0)
        return;
    float bits = static_cast<float>(line.ByteSize) + 2.0f;
    if (line.Parity != NOPARITY || m_settings.getParityType() == 0)
        bits += 1.0f;
    const float stopBits = line.StopBits == ONE5STOPBITS ? 1.5f : (line.StopBits == TWOSTOPBITS ? 2.0f : 1.0f);
    float time = (bits + stopBits) * 1000.0f / static_cast<float>(line.BaudRate);
    if (time == 0.0f)
        time = 1.0f;
    m_characterTime.store(time);
}

bool SerialPortAsynch::applyCommState(const DCB& dcb)
{
    if (m_port && retried(kSetTries, [&] {
            DWORD errors = 0;
            COMSTAT status;
            return m_port->clearCommError(&errors, &status) && m_port->clearCommBreak() && m_port->setCommState(dcb);
        }))
        return true;
    const DWORD error = GetLastError();
    trace("Error: SetCommState failed", 1);
    raiseError(SerialCommError::RateNotSupported, systemText(error));
    return false;
}

bool SerialPortAsynch::applyCommTimeouts(const COMMTIMEOUTS& timeouts)
{
    if (m_port && retried(kSetTries, [&] {
            DWORD errors = 0;
            COMSTAT status;
            return m_port->clearCommError(&errors, &status) && m_port->clearCommBreak()
                && m_port->setCommTimeouts(timeouts);
        }))
        return true;
    const DWORD error = GetLastError();
    trace("Error: SetCommTimeOuts failed", 1);
    raiseError(SerialCommError::InterfaceInUse, systemText(error));
    return false;
}

bool SerialPortAsynch::takeSpecialOptions(SerialPortOptions& options)
{
    CAppRegistry registry;
    const char* section = keys::serialComm::kSection;
    if (registry.readNumber(section, kSpecOptions, 0) != 1)
        return false;
    options.setOutxCtsFlow(registry.readNumber(section, kOutxCtsFlow, 0) != 0);
    options.setOutxDsrFlow(registry.readNumber(section, kOutxDsrFlow, 0) != 0);
    const DWORD dtr = registry.readNumber(section, kDtrControl, 1);
    if (dtr <= DTR_CONTROL_HANDSHAKE)
        options.setDtrControl(dtr);
    options.setDsrSensitivity(registry.readNumber(section, kDsrSensitivity, 0) != 0);
    const DWORD rts = registry.readNumber(section, kRtsControl, 1);
    if (rts <= RTS_CONTROL_TOGGLE)
        options.setRtsControl(rts);
    return true;
}

void SerialPortAsynch::applySpecialOptions()
{
    if (takeSpecialOptions(*m_options))
        applyCommState(m_options->getLineSettings());
}

void SerialPortAsynch::setOptions()
{
    Lock lock(m_lock);
    trace("setOptions", 1);
    if (!m_options || !m_port) {
        raiseError(SerialCommError::NotOpened);
    } else if (m_options->hasError()) {
        raiseError(m_options->getError(), m_options->getErrorText());
    } else if (applyCommTimeouts(m_options->getTimeouts())) {
        bool applied = true;
        if (!portUsedAsModem()) {
            applied = applyCommState(m_options->getLineSettings());
            if (applied)
                computeCharacterTime();
        }
        if (applied)
            applySpecialOptions();
    }
    if (m_options)
        m_continuationTimeout.store(m_options->getContinuationTimeout());
    setCurrentEndEvent();
}

void SerialPortAsynch::setTheOptions()
{
    trace("setTheOptions", 1);
    if (!handToWorker(m_setOptionsEvent, m_optionsWaitMs)) {
        raiseError(SerialCommError::NotExecuted);
        return;
    }
    Lock lock(m_lock);
    if (hasError() || !m_port || !m_options)
        return;
    // The driver's view of what was applied; the options object stays the
    // same, callers keep pointers to it.
    SerialPortOptions fresh(*m_port);
    if (fresh.hasError()) {
        raiseError(SerialCommError::NotOpened, fresh.getErrorText());
        return;
    }
    const int continuation = m_options->getContinuationTimeout();
    *m_options = fresh;
    m_options->setContinuationTimeout(continuation);
}

bool SerialPortAsynch::verifyOptions(SerialPortOptions& wanted)
{
    Lock lock(m_lock);
    if (!m_port || !isOpen())
        return false;
    // Compared with what setOptions set: a modem's port keeps the modem's
    // line settings, and the user's flow control stands over the layer's.
    if (portUsedAsModem())
        return SerialPortOptions::verify(*m_port, wanted, SerialPortOptions::Applied::TimeoutsOnly);
    takeSpecialOptions(wanted);
    return SerialPortOptions::verify(*m_port, wanted);
}

void SerialPortAsynch::setCommTimeoutTime(DWORD ms)
{
    Lock lock(m_lock);
    CString line;
    line.Format("setCommTimeoutTime: %u", static_cast<unsigned>(ms));
    trace(line, 1);
    if (!m_port) {
        raiseError(SerialCommError::NotOpened);
        return;
    }
    COMMTIMEOUTS timeouts;
    if (!retried(kSetTries, [&] {
            DWORD errors = 0;
            COMSTAT status;
            return m_port->clearCommError(&errors, &status) && m_port->clearCommBreak()
                && m_port->getCommTimeouts(timeouts);
        }))
        return;
    if (ms == 0xFFFFFFFFu)
        ms = 0xFFFFFFFEu;
    if (m_options && m_options->getLineSettings().BaudRate >= 2400 && ms < kMinTimeoutFrom2400) {
        ms = kMinTimeoutFrom2400;
        trace("set InterCharTimout to 65 --> Known problems with 2400 bd", 1);
    }
    timeouts.ReadTotalTimeoutConstant = ms;
    timeouts.WriteTotalTimeoutConstant = ms;
    if (!applyCommTimeouts(timeouts))
        trace("setCommTimeoutTime   Error: " + systemText(GetLastError()), 1);
}

// Baud rate

DWORD SerialPortAsynch::getCurrentBaudrate()
{
    Lock lock(m_lock);
    if (!m_port) {
        trace("getCurrentBaudrate return 0 (PortHandle = NULL)", 1);
        return 0;
    }
    if (!isOpen() || !m_options) {
        trace("getCurrentBaudrate return 0 (not opened)", 1);
        return 0;
    }
    return m_options->getLineSettings().BaudRate;
}

void SerialPortAsynch::setBaudrate(DWORD baud)
{
    {
        Lock lock(m_lock);
        if (hasError() || portUsedAsModem())
            return;
        if (!m_port) {
            raiseError(SerialCommError::NoOptionAccess);
            return;
        }
    }
    if (m_settings.isAdapterSet())
        sendAdapterCommand(baud);
    Lock lock(m_lock);
    if (hasError() || !m_port || !m_options)
        return;
    if (!SerialPortOptions::isValidBaudRate(baud)) {
        raiseError(SerialCommError::RateNotSupported);
        return;
    }
    if (m_options->getLineSettings().BaudRate == baud) {
        trace("No baudrate change needed", 1);
        return;
    }
    m_options->setBaudRate(baud);
    if (m_options->getLineSettings().BaudRate != baud) {
        // The options refuse changes after their own failure.
        raiseError(m_options->hasError() ? static_cast<DWORD>(m_options->getError())
                                           : static_cast<DWORD>(SerialCommError::RateNotSupported),
                   m_options->getErrorText());
        return;
    }
    if (!applyCommState(m_options->getLineSettings()))
        return;
    CString line;
    line.Format("Baudrate changed: %u", static_cast<unsigned>(baud));
    trace(line, 1);
    computeCharacterTime();
}

void SerialPortAsynch::sendAdapterCommand(DWORD baud)
{
    const char digit = adapterBaudDigit(baud);
    if (digit == 0)
        return;
    ByteArray command;
    if (m_settings.getAdapterType() == SerialCommMgmt::ADAPTER_PMR_1)
        appendTextToByteArray(keys::serialComm::kModemEscape, command);
    else
        command.assign(3, 0xFE);
    command.push_back(static_cast<BYTE>(digit));

    platform::Event done(true);
    const int timeout = static_cast<int>(static_cast<float>(command.size()) * getCharacterTime() * 1.5f);
    SerialSendRequest request(&command, done.handle(), timeout, false);
    request.setApplyParity(false);
    request.setMeasureSendTime(false);
    HEVENT kept;
    {
        Lock lock(m_lock);
        kept = m_currentEndEvent;
        m_currentEndEvent = nullptr;
    }
    if (m_owner) {
        const bool waitForEcho = m_owner->isWaitForEcho();
        m_owner->setWaitForEcho(false);
        m_owner->send(&request, false);
        done.wait(INFINITE_WAIT);
        m_owner->setWaitForEcho(waitForEcho);
    } else {
        send(&request);
        done.wait(INFINITE_WAIT);
    }
    Lock lock(m_lock);
    m_currentEndEvent = kept;
}

// Sending

void SerialPortAsynch::refuseOverlapping(HEVENT event)
{
    trace("request refused: another one still runs", 0);
    SetEvent(event);
    raiseError(SerialCommError::NotExecuted);
}

void SerialPortAsynch::send(SerialSendRequest* request)
{
    if (!request)
        return;
    Lock lock(m_lock);
    if (!hasError() && operationRunning()) {
        refuseOverlapping(request->getCompletionEvent());
        return;
    }
    m_currentEndEvent = request->getCompletionEvent();
    if (m_currentEndEvent)
        ResetEvent(m_currentEndEvent);
    m_sendCopy.clear();
    if (hasError()) {
        setCurrentEndEvent();
        return;
    }
    if (!m_port) {
        raiseError(SerialCommError::NoPortHandle);
        return;
    }
    if (!isOpen()) {
        raiseError(SerialCommError::NotOpened);
        return;
    }
    m_timedOut.store(false);
    if (request->getDataSize() == 0) {
        setCurrentEndEvent();
        return;
    }
    m_currentSend = request;
    m_sendCopy = *request->getData();
    if (request->isApplyParity() && m_settings.isSoftParity()) {
        m_parity.setType(m_settings.getParityType());
        m_parity.applyToSend(m_sendCopy.data(), m_sendCopy.size());
    }
    m_stateMachine.current().send();
}

void SerialPortAsynch::startSend()
{
    if (!m_currentSend)
        return;
    if (hasError()) {
        setCurrentEndEvent();
        return;
    }
    if (m_sendCopy.empty()) {
        trace("empty message", 0);
        m_currentSend = nullptr;
        m_stateMachine.toOpen();
        setCurrentEndEvent();
        return;
    }
    CString line;
    line.Format("startSend, MsgSize=%u", static_cast<unsigned>(m_sendCopy.size()));
    trace(line, 1);
    clearLineErrors();
    setCommTimeoutTime(static_cast<DWORD>(m_currentSend->getTimeout()));
    if (hasError())
        return;
    m_writeDoneEvent.reset();
    const bool purge = m_currentSend->isPurgeBeforeSend();
    if (purge)
        clearBuffers(false, false);
    if (m_sendDelay && m_currentSend->isMeasureSendTime())
        m_sendDelay->begin(static_cast<DWORD>(static_cast<float>(m_sendCopy.size()) * getCharacterTime() + 0.5f));
    const bool done = m_port->startWrite(m_sendCopy.data(), static_cast<DWORD>(m_sendCopy.size()),
                                         m_writeDoneEvent.handle());
    const DWORD error = GetLastError();
    if (done || error == ERROR_IO_PENDING) {
        // The octets as the port takes them, with their software parity.
        traceOctets("S-> ", m_sendCopy.data(), m_sendCopy.size());
        m_writeStarted = true;
        if (purge)
            m_port->purgeComm(PURGE_RXCLEAR);
        if (!done)
            clearLineErrors();
    } else {
        raiseTransferError(SerialCommError::SendFailed, error);
    }
}

void SerialPortAsynch::endSend()
{
    if (hasError()) {
        trace("endSend, hasError", 0);
        trace("bOk != true", 0);
        return;
    }
    if (!m_port)
        return;
    clearLineErrors();
    DWORD transferred = 0;
    const bool ok = m_port->writeResult(transferred, false);
    const DWORD error = GetLastError();
    if (ok) {
        m_writeDoneEvent.reset();
        CString line;
        line.Format("endSend, NumberOfBytesTransferred=%u", static_cast<unsigned>(transferred));
        trace(line, 1);
        const bool hadData = m_currentSend && m_currentSend->getDataSize() > 0;
        m_currentSend = nullptr;
        if (hadData && transferred == 0) {
            raiseError(SerialCommError::SendFailed);
            return;
        }
        m_stateMachine.toOpen();
        setCurrentEndEvent();
    } else if (error == ERROR_IO_INCOMPLETE || error == ERROR_IO_PENDING) {
        // Still being written: the caller hears of it when the write has
        // ended and the event comes again.
        trace("endSend, ERROR_IO_PENDING", 0);
    } else {
        trace("endSend, not ok", 0);
        m_currentSend = nullptr;
        raiseTransferError(SerialCommError::SendFailed, error);
    }
}

// Receiving

void SerialPortAsynch::receive(SerialReceiveRequest* request)
{
    if (!request)
        return;
    Lock lock(m_lock);
    if (!hasError() && operationRunning()) {
        refuseOverlapping(request->getCompletionEvent());
        return;
    }
    m_currentEndEvent = request->getCompletionEvent();
    if (m_currentEndEvent)
        ResetEvent(m_currentEndEvent);
    if (hasError()) {
        trace("receive: SerialPortError", 0);
        setCurrentEndEvent();
        return;
    }
    if (!m_port) {
        raiseError(SerialCommError::NoPortHandle);
        return;
    }
    if (!isOpen()) {
        raiseError(SerialCommError::NotOpened);
        return;
    }
    m_timedOut.store(false);
    if (request->getExpectedCount() <= 0 || !request->getBuffer()) {
        setCurrentEndEvent();
        return;
    }
    if (request->getExpectedCount() > kMaxReceiveCount) {
        raiseError(SerialCommError::InputTooLarge);
        return;
    }
    m_currentReceive = request;
    m_parity.resetError();
    m_receiveEvent.set();
}

void SerialPortAsynch::startReceive()
{
    if (!m_currentReceive)
        return;
    if (hasError()) {
        setCurrentEndEvent();
        return;
    }
    trace(" startReceive", 1);
    m_receivedCount = 0;
    m_readBuffer.assign(static_cast<size_t>(m_currentReceive->getExpectedCount()), 0);
    setCommTimeoutTime(static_cast<DWORD>(m_currentReceive->getTimeout()));
    if (hasError())
        return;
    readBytes(1);
}

void SerialPortAsynch::readBytes(DWORD count)
{
    if (hasError() || !m_port) {
        setCurrentEndEvent();
        trace(" read, else case\n", 0);
        return;
    }
    const size_t room = m_readBuffer.size() - static_cast<size_t>(m_receivedCount);
    count = static_cast<DWORD>(std::min<size_t>(count, room));
    CString line;
    line.Format("read, Count = %u", static_cast<unsigned>(count));
    trace(line, 0);
    clearLineErrors();
    m_readDoneEvent.reset();
    const bool done = m_port->startRead(m_readBuffer.data() + m_receivedCount, count, m_readDoneEvent.handle());
    const DWORD error = GetLastError();
    if (done || error == ERROR_IO_PENDING) {
        m_readStarted = true;
        return;
    }
    trace("ReadFile Error", 0);
    raiseTransferError(SerialCommError::ReceiveFailed, error);
}

void SerialPortAsynch::endReceive()
{
    if (hasError()) {
        m_readDoneEvent.reset();
        trace(" endReceive, has error", 1);
        setCurrentEndEvent();
        return;
    }
    if (!m_port || !m_currentReceive)
        return;
    clearLineErrors();
    DWORD got = 0;
    const bool ok = m_port->readResult(got, false);
    const DWORD error = GetLastError();
    if (ok) {
        m_receivedCount += static_cast<int>(got);
        CString line;
        if (m_receivedCount < m_currentReceive->getExpectedCount() && got > 0) {
            line.Format(" endReceive, read more %d , %u", m_receivedCount, static_cast<unsigned>(got));
            trace(line, 0);
            m_readDoneEvent.reset();
            const DWORD pause = static_cast<DWORD>(getCharacterTime()) + static_cast<DWORD>(getContinuationTimeout());
            setCommTimeoutTime(pause);
            if (!hasError())
                readBytes(1);
            return;
        }
        line.Format(" endReceive, finished %d , %u", m_receivedCount, static_cast<unsigned>(got));
        trace(line, 0);
        m_readDoneEvent.reset();
        if (m_receivedCount > 0) {
            BYTE* bytes = m_readBuffer.data();
            // As read from the port: echo and parity still in.
            traceOctets("R<- ", bytes, static_cast<std::size_t>(m_receivedCount));
            if (m_settings.isSoftParity() && m_currentReceive->isCheckParity()) {
                m_parity.setType(m_settings.getParityType());
                m_parity.checkReceived(bytes, static_cast<size_t>(m_receivedCount));
            }
            ByteArray* buffer = m_currentReceive->getBuffer();
            buffer->insert(buffer->end(), bytes, bytes + m_receivedCount);
        } else {
            trace("Timeout occured", 0);
            m_timedOut.store(true);
        }
        m_readBuffer.clear();
        m_currentReceive = nullptr;
        m_stateMachine.toOpen();
        setCurrentEndEvent();
    } else if (error == ERROR_IO_INCOMPLETE || error == ERROR_IO_PENDING) {
        // Still being read: the caller hears of it when the read has ended.
        trace(" endReceive, GetOverlappedResult false", 0);
    } else {
        trace(" endReceive, GetOverlappedResult false", 0);
        raiseTransferError(SerialCommError::ReceiveFailed, error);
    }
}

// Ending what runs

void SerialPortAsynch::abortRunningIo()
{
    Lock lock(m_lock);
    if (m_port && (m_readStarted || m_writeStarted)) {
        m_port->purgeComm(PURGE_RXABORT | PURGE_TXABORT);
        DWORD transferred = 0;
        // The buffers the I/O works in may go only after it has ended.
        if (m_readStarted)
            m_port->readResult(transferred, true);
        if (m_writeStarted)
            m_port->writeResult(transferred, true);
    }
    m_readStarted = m_writeStarted = false;
    m_readDoneEvent.reset();
    m_writeDoneEvent.reset();
    forgetRequests();
}

void SerialPortAsynch::forgetRequests()
{
    m_currentSend = nullptr;
    m_currentReceive = nullptr;
}

void SerialPortAsynch::cancelIo()
{
    Lock lock(m_lock);
    trace("cancel IO", 1);
    if (!m_port) {
        raiseError(SerialCommError::NotOpened);
        return;
    }
    m_port->setCommMask(EV_ERR | EV_BREAK);
    m_port->purgeComm(PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
    raiseError(SerialCommError::Cancelled);
}

void SerialPortAsynch::clearBuffers(bool signalEnd, bool receiveOnly)
{
    Lock lock(m_lock);
    if (!isOpen() || !m_port)
        return;
    trace("clearBuffers", 1);
    // Give what is queued for output the time it needs on the line, not more:
    // the full purge drops the rest anyway.
    DWORD errors = 0;
    COMSTAT status;
    m_port->clearCommError(&errors, &status);
    const DWORD flushMs = std::min<DWORD>(
        5000, static_cast<DWORD>(static_cast<float>(status.cbOutQue) * getCharacterTime()) + 100);
    m_port->flushFileBuffers(flushMs);
    const DWORD flags =
        receiveOnly ? PURGE_RXCLEAR : (PURGE_RXCLEAR | PURGE_TXCLEAR | PURGE_RXABORT | PURGE_TXABORT);
    retried(kPurgeTries, [&] {
        DWORD lineErrors = 0;
        COMSTAT queues;
        return m_port->clearCommError(&lineErrors, &queues) && m_port->clearCommBreak() && m_port->purgeComm(flags);
    });
    if (signalEnd && !receiveOnly && operationRunning()) {
        // The purge has ended the transfer that ran: it completes now with
        // what it had.
        abortRunningIo();
        m_readBuffer.clear();
        m_stateMachine.toOpen();
    }
    if (signalEnd)
        setCurrentEndEvent();
}

bool SerialPortAsynch::abandonRequest(const void* request)
{
    Lock lock(m_lock);
    if (!request || (request != m_currentSend && request != m_currentReceive))
        return false;
    trace("abandon request", 1);
    abortRunningIo();
    m_readBuffer.clear();
    m_currentEndEvent = nullptr;
    if (m_port && isOpen())
        m_stateMachine.toOpen();
    return true;
}

void SerialPortAsynch::finishOperation()
{
    Lock lock(m_lock);
    m_stateMachine.current().finishOperation();
}

void SerialPortAsynch::reset()
{
    Lock lock(m_lock);
    abortRunningIo();
    resetError();
    m_readBuffer.clear();
    m_readDoneEvent.reset();
    m_writeDoneEvent.reset();
    forgetRequests();
    if (m_port)
        m_stateMachine.toOpen();
    else
        m_stateMachine.toClosed();
}
