#include "comm/link/iec62056_21/IEC1107_Implementation.h"

#include <algorithm>

#include "base/ConfigKeys.h"
#include "base/Trace.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/layer/SerialPortOptions.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/hdlc/HDLC_Interface.h"
#include "comm/link/iec62056_21/IEC1107_ACK.h"
#include "comm/link/iec62056_21/IEC1107_Break.h"
#include "comm/link/iec62056_21/IEC1107_DataMessage.h"
#include "comm/link/iec62056_21/IEC1107_ID_Message.h"
#include "comm/link/iec62056_21/IEC1107_MessageFactory.h"
#include "comm/link/iec62056_21/IEC1107_NAK.h"
#include "comm/link/iec62056_21/IEC1107_OpenRequest.h"
#include "comm/link/iec62056_21/IEC1107_Password.h"
#include "comm/link/iec62056_21/IEC1107_PhysicalInterfaceHandler.h"
#include "comm/link/iec62056_21/IEC1107_R1_Command.h"
#include "comm/link/iec62056_21/IEC1107_R2_Command.h"
#include "comm/link/iec62056_21/IEC1107_SelectionMessage.h"
#include "comm/link/iec62056_21/IEC1107_State.h"
#include "comm/link/iec62056_21/IEC1107_Thread.h"
#include "comm/link/iec62056_21/IEC1107_W1_Command.h"
#include "comm/link/iec62056_21/IEC1107_W2_Command.h"
#include "comm/physical/NetworkClient.h"
#include "comm/physical/NetworkInterface.h"
#include "comm/physical/NetworkMgmt.h"
#include "comm/physical/NetworkTraceMask.h"
#include "comm/physical/SerialAsynchInterface.h"

namespace E = iec1107Error;

namespace {

constexpr int kContinuationTimeoutMs = 1500;
// Received characters per progress unit.
constexpr size_t kProgressUnit = 30;

const char* const kControlNames[32] = {"<NUL>", "<SOH>", "<STX>", "<ETX>", "<EOT>", "<ENQ>", "<ACK>", "<BEL>",
                                       "<BS>",  "<HT>",  "<LF>",  "<VT>",  "<FF>",  "<CR>",  "<SO>",  "<SI>",
                                       "<DLE>", "<DC1>", "<DC2>", "<DC3>", "<DC4>", "<NAK>", "<SYN>", "<ETB>",
                                       "<CAN>", "<EM>",  "<SUB>", "<ESC>", "<FS>",  "<GS>",  "<RS>",  "<US>"};

struct MeterError {
    const char* text;
    BYTE code;
};
constexpr MeterError kLongMeterErrors[] = {
    {"ER0001", 17}, {"ER0002", 18}, {"ER0006", 19}, {"ER0007", 20}, {"ER0008", 21},
};
constexpr MeterError kShortMeterErrors[] = {
    {"ER20", 22}, {"ER21", 23}, {"ER22", 24}, {"ER23", 25}, {"ER24", 26}, {"ER25", 27}, {"ER26", 28},
    {"ER27", 29}, {"ER28", 30}, {"ER29", 31}, {"ER30", 32}, {"ER31", 33}, {"ER32", 34}, {"ER33", 35},
    {"ER99", 36},
};

CString withoutLeadingZeros(const CString& text)
{
    int i = 0;
    while (i < text.GetLength() && text[i] == '0')
        ++i;
    return text.Mid(i);
}

DWORD addClamped(DWORD base, DWORD extra)
{
    const std::uint64_t sum = static_cast<std::uint64_t>(base) + extra;
    return sum > GeneralThread::kInfiniteTimeout ? GeneralThread::kInfiniteTimeout : static_cast<DWORD>(sum);
}

} // namespace

void IEC1107_Implementation::HdlcDeleter::operator()(HDLC_Interface* hdlc) const { delete hdlc; }

IEC1107_Implementation::IEC1107_Implementation(const CString& portName, bool server, bool useRegistry,
                                               BaseManagement* settingsChain)
    : ErrorHandlerInterface(keys::iec1107::kCategory), m_tracer("IEC"), m_settings(server, useRegistry),
      m_delay(&m_tracer, "IEC1107PlusDelay-Thread"), m_useRegistry(useRegistry)
{
    // The caller, the worker and a cancel from another thread reach it.
    guardErrorState();
    BaseManagement* next = nullptr;
    if (settingsChain) {
        if (auto* given = dynamic_cast<IEC1107Mgmt*>(settingsChain->findSettings(keys::iec1107::kCategory))) {
            m_settings.assign(*given);
            next = given->getNext();
        } else {
            next = settingsChain;
        }
    }
    m_settings.setNext(next);
    m_settings.setTracer(&m_tracer);
    m_thread = std::make_unique<IEC1107_Thread>(this, &m_tracer);

    SerialPhysicalInterface* line = nullptr;
    if (m_settings.isIPComm()) {
        auto* network = next ? dynamic_cast<NetworkMgmt*>(next->findSettings(keys::network::kCategory)) : nullptr;
        line = new NetworkInterface(useRegistry, network, server);
    } else {
        auto* serial = next ? dynamic_cast<SerialCommMgmt*>(next->findSettings(keys::serialComm::kCategory)) : nullptr;
        line = new SerialAsynchInterface(portName, true, server, useRegistry, serial);
    }
    m_line = std::make_unique<IEC1107_PhysicalInterfaceHandler>(line, useRegistry);

    if (m_line->hasLine()) {
        const HDLCMgmt* hdlcSettings = nullptr;
        if (!useRegistry && next)
            hdlcSettings = dynamic_cast<const HDLCMgmt*>(next->findSettings(keys::hdlc::kCategory));
        m_hdlc.reset(new HDLC_Interface(m_line->getLine(), server, useRegistry, hdlcSettings));
        m_settings.setNext(&m_hdlc->getHDLCMgmt());
    } else {
        m_settings.setNext(nullptr);
    }
}

IEC1107_Implementation::~IEC1107_Implementation()
{
    // The worker and the HDLC layer use the line; both go before it.
    if (m_thread)
        m_thread->stop();
    m_thread.reset();
    m_hdlc.reset();
    m_line.reset();
    m_delay.stop();
    m_tracer.setTraceFile(nullptr);
    m_settings.setTracer(nullptr);
}

void IEC1107_Implementation::trace(const CString& text, DWORD level)
{
    if (m_tracer.isEnabled())
        m_tracer.traceUpToLevel(text, level);
}

std::unique_lock<std::mutex> IEC1107_Implementation::takeOperation()
{
    return m_operationLock.take([this] { trace("Wait for the operation under way", 0); });
}

void IEC1107_Implementation::createTraceFile()
{
    if (m_traceFile || m_settings.getTraceFile().IsEmpty())
        return;
    m_traceFile = std::make_unique<Trace>(m_settings.getTraceFile(), m_settings.isFlush(), true);
    m_tracer.setTraceFile(m_traceFile.get());
}

void IEC1107_Implementation::prepareTracing()
{
    if (!m_settings.isTrace())
        return;
    createTraceFile();
    m_tracer.enable();
    m_tracer.setLevel(static_cast<DWORD>(m_settings.getTraceLevel()));
}

CString IEC1107_Implementation::formatTraceText(const ByteArray& octets, TraceWay way)
{
    return NetworkTraceMask::toMaskedText(octets, way, [](BYTE octet) {
        return octet < 0x20 ? CString(kControlNames[octet]) : CString(static_cast<char>(octet));
    });
}

void IEC1107_Implementation::traceOctets(const char* prefix, const ByteArray& octets)
{
    if (!m_tracer.isEnabled())
        return;
    CString line(prefix);
    if (octets.size() >= kMaxTracedReceive)
        line += "... (data size higher than 32767 bytes)";
    else
        line += formatTraceText(octets, NetworkTraceMask::wayOf(prefix));
    if (!line.IsEmpty())
        m_tracer.trace(line);
}

void IEC1107_Implementation::addLowerLayerError(const ErrorHandlerInterface& lower)
{
    addError(E::kLowerLayer, SEVERITY_ERROR, lower.getError());
}

void IEC1107_Implementation::checkLowerLayers()
{
    if (m_hdlc && m_hdlc->hasError()) {
        trace("LowerLayerError", 1);
        addLowerLayerError(*m_hdlc);
    } else if (m_line && m_line->hasError()) {
        trace("LowerLayerError", 1);
        addLowerLayerError(*m_line);
    }
}

bool IEC1107_Implementation::hasError() const
{
    if (ErrorHandlerInterface::hasError())
        return true;
    // A lower layer's failure is this layer's error 1 from now on.
    auto* self = const_cast<IEC1107_Implementation*>(this);
    if (m_hdlc && m_hdlc->hasError()) {
        self->addLowerLayerError(*m_hdlc);
        return true;
    }
    if (m_line && m_line->hasError()) {
        self->addLowerLayerError(*m_line);
        return true;
    }
    return false;
}

// Operations every engine has

void IEC1107_Implementation::reset()
{
    resetError();
    if (m_hdlc)
        m_hdlc->reset();
    if (m_line && m_line->hasError())
        m_line->resetLine();
    enterClosed();
}

void IEC1107_Implementation::sendReceive(const ByteArray* octets, ByteArray* buffer)
{
    const std::unique_lock<std::mutex> operation = takeOperation();
    if (hasError())
        return;
    m_operationOctets = octets;
    m_octetsToSend = octets;
    m_callerBuffer = buffer;
    if (m_mode.load() == IEC1107_ProtocolMode::Mode_HDLC) {
        // HDLC hands the exchange to a worker of its own; going through this
        // layer's worker first would add two thread switches to each request.
        if (IEC1107_State* state = getCurrentState())
            state->sendReceive();
    } else {
        m_thread->startSendReceive();
    }
    m_callerBuffer = nullptr;
    m_operationOctets = nullptr;
}

void IEC1107_Implementation::executeCommands(bool) {}
void IEC1107_Implementation::onErrorState(bool) {}
CString IEC1107_Implementation::getIdentificationLine() const { return CString(); }
CString IEC1107_Implementation::getIdentificationSuffix() const { return CString(); }

void IEC1107_Implementation::close(bool closeLine)
{
    const std::unique_lock<std::mutex> operation = takeOperation();
    trace("Close", 0);
    m_settings.notifySettingsObservers(IEC1107Mgmt::kHintOpenClose);
    m_thread->startClose();
    if (!hasError())
        enterClosed();
    if (closeLine || m_line->isNetwork())
        m_line->closeLine();
}

void IEC1107_Implementation::send(const ByteArray* octets)
{
    const std::unique_lock<std::mutex> operation = takeOperation();
    if (hasError())
        return;
    m_operationOctets = octets;
    m_octetsToSend = octets;
    m_thread->startSend();
    m_operationOctets = nullptr;
    const int mode = m_mode.load();
    if ((mode == IEC1107_ProtocolMode::Mode_C || mode == IEC1107_ProtocolMode::Mode_E
         || mode == IEC1107_ProtocolMode::Mode_HDLC)
        && isClosed())
        enterClosed();
}

void IEC1107_Implementation::receive(ByteArray* buffer)
{
    const std::unique_lock<std::mutex> operation = takeOperation();
    if (hasError())
        return;
    m_callerBuffer = buffer;
    m_thread->startReceive();
    m_callerBuffer = nullptr;
    if (isClosed())
        enterClosed();
}

void IEC1107_Implementation::cancel()
{
    if (m_mode.load() == IEC1107_ProtocolMode::Mode_HDLC) {
        // On the caller's thread: the worker owns the errors and takes the
        // link's error up when its exchange ends. A closed link has nothing
        // to end.
        if (m_hdlc && !m_hdlc->isClosed())
            m_hdlc->cancel();
        return;
    }
    // The sign-on (or an exchange of IEC messages) under way: the worker
    // waits for the line's transfer, which the line gives up; the worker
    // then ends the operation with the line's failure.
    if (m_thread && m_thread->isOperationUnderWay())
        m_line->cancelTransfer();
}

bool IEC1107_Implementation::isClosed() const
{
    const int mode = m_mode.load();
    if (mode == IEC1107_ProtocolMode::Mode_E || mode == IEC1107_ProtocolMode::Mode_HDLC)
        return !m_hdlc || m_hdlc->isClosed();
    return mode == IEC1107_ProtocolMode::Closed;
}

ByteArray& IEC1107_Implementation::getCallerBuffer() { return m_callerBuffer ? *m_callerBuffer : m_ownBuffer; }

void IEC1107_Implementation::setMessageToSend(const ByteArray& octets)
{
    m_ownMessage = octets;
    m_octetsToSend = &m_ownMessage;
}

// Sending and receiving on the worker

void IEC1107_Implementation::sendMessage(bool evenWithError, bool waitUntilSent, bool purgeBeforeSend)
{
    if (hasError() && !evenWithError) {
        signalSendDone();
        return;
    }
    m_settings.notifySettingsActivity();
    ++m_sendCount;
    trace("start send", 0);
    static const ByteArray kNothing;
    const ByteArray& octets = m_octetsToSend ? *m_octetsToSend : kNothing;
    traceOctets("S-> ", octets);
    const float perCharacter = m_line->getCharacterTime() * static_cast<float>(octets.size());
    const DWORD timeout = addClamped(m_firstCharTimeout, static_cast<DWORD>(std::min(perCharacter, 1.0e9f)));
    m_sendRequest = std::make_unique<SerialSendRequest>(&octets, m_transferDone.handle(), static_cast<int>(timeout),
                                                        purgeBeforeSend);
    CString line;
    line.Format("wait for minimum response time delay (minimum reaction time: %dms)", m_minimumReactionTime);
    trace(line, 0);
    m_delay.waitRest();
    trace("start message transfer", 0);
    m_transferDone.reset();
    m_line->startSend(m_sendRequest.get(), waitUntilSent);
    m_transferDone.wait(INFINITE_WAIT);
    trace("message transferred", 0);
    if (m_line->hasError()) {
        addLowerLayerError(*m_line);
        enterError(false);
    }
    signalSendDone();
}

void IEC1107_Implementation::receiveMessage(bool withBCC, const ByteArray& alreadyReceived)
{
    if (hasError()) {
        // Nothing will arrive; the state machine must still end the operation.
        enterError(false);
        return;
    }
    m_settings.notifySettingsActivity();
    CString line;
    line.Format("start receive message       TimeoutTime: %ums", static_cast<unsigned>(m_firstCharTimeout));
    trace(line, 1);

    m_receiveBuffer = alreadyReceived;
    const DWORD nextTimeout = static_cast<DWORD>(
        m_line->isModemConnection() ? m_settings.getGSMResponseTimeout() : m_settings.getResponseTimeout());
    DWORD timeout = m_firstCharTimeout;
    auto isEnd = [this](BYTE c) {
        return c == ControlChar::NAK || std::find(m_endCharacters.begin(), m_endCharacters.end(), c) != m_endCharacters.end();
    };
    // Reads one character; 0 got one, 1 line error (handled), 2 time-out, 3 none came.
    auto readOne = [&]() -> int {
        const size_t before = m_receiveBuffer.size();
        m_receiveRequest = std::make_unique<SerialReceiveRequest>(&m_receiveBuffer, m_transferDone.handle(), 1,
                                                                  static_cast<int>(timeout), true);
        m_transferDone.reset();
        m_line->startReceive(m_receiveRequest.get());
        m_transferDone.wait(INFINITE_WAIT);
        if (m_line->hasError()) {
            addLowerLayerError(*m_line);
            enterError(false);
            return 1;
        }
        if (m_receiveBuffer.size() > before)
            return 0;
        return m_line->hasTimedOut() ? 2 : 3;
    };

    size_t received = 0;
    BYTE lastExamined = 0;
    bool complete = !m_receiveBuffer.empty() && isEnd(m_receiveBuffer.back());
    if (complete)
        lastExamined = m_receiveBuffer.back();
    while (!complete) {
        const int result = readOne();
        if (result == 1)
            return;
        if (result == 2) {
            traceOctets("R<- Timeout: ", m_receiveBuffer);
            IEC1107_State* state = getCurrentState();
            if (m_receiveBuffer.empty()) {
                if (state)
                    state->ev_timeout(E::kNoResponse);
                return;
            }
            std::unique_ptr<IEC1107_Message> message(IEC1107_MessageFactory::createMessage(m_receiveBuffer));
            if (message)
                signalMessageReceived();
            else if (state)
                state->ev_timeout(E::kNotEnoughCharacters);
            return;
        }
        if (result == 3) {
            signalMessageReceived();
            return;
        }
        ++received;
        if (m_expectedLength == 0 && m_receiveBuffer.size() >= m_maxMessageLength) {
            traceOctets("R<- Too many characters: ", m_receiveBuffer);
            if (IEC1107_State* state = getCurrentState())
                state->ev_receiveError(E::kTooManyCharacters);
            return;
        }
        if (received % kProgressUnit == 0) {
            m_settings.notifySettingsActivity();
            countReception();
        }
        timeout = nextTimeout;
        if (m_expectedLength > 0 && received > m_expectedLength) {
            // The character past the expected length is not examined.
            complete = true;
        } else {
            lastExamined = m_receiveBuffer.back();
            complete = isEnd(lastExamined);
        }
    }

    if (withBCC && !hasError() && lastExamined != ControlChar::ACK && lastExamined != ControlChar::NAK) {
        trace("start receive BCC", 0);
        const int result = readOne();
        if (result == 1)
            return;
        if (result == 2) {
            traceOctets("R<- Timeout (BCC) ", m_receiveBuffer);
            if (IEC1107_State* state = getCurrentState())
                state->ev_timeout(m_receiveBuffer.empty() ? E::kNoResponse : E::kNotEnoughCharacters);
            return;
        }
        if (result == 3) {
            signalMessageReceived();
            return;
        }
        const ByteArray content(m_receiveBuffer.begin(), m_receiveBuffer.end() - 1);
        if (IEC1107_Message::computeBCC(content) != m_receiveBuffer.back()) {
            traceOctets("R<- Wrong BCC", m_receiveBuffer);
            if (IEC1107_State* state = getCurrentState())
                state->ev_receiveError(E::kChecksum);
            return;
        }
    }
    startReactionDelay();
    traceOctets("R<- ", m_receiveBuffer);
    signalMessageReceived();
}

void IEC1107_Implementation::sendAndReceiveMessage()
{
    if (m_operationOctets)
        m_octetsToSend = m_operationOctets;
    if (!hasError()) {
        m_thread->resetEndEvents();
        sendMessage(false, false, false);
    }
    if (!hasError()) {
        m_thread->resetEndEvents();
        receiveMessage(true, ByteArray());
        return;
    }
    // Nothing was exchanged; the waiting caller is released by Error.
    enterError(false);
}

void IEC1107_Implementation::handleReceivedMessage()
{
    std::unique_ptr<IEC1107_Message> message(IEC1107_MessageFactory::createMessage(m_receiveBuffer, &m_tracer));
    IEC1107_State* state = getCurrentState();
    if (!state)
        return;
    IEC1107_Message* m = message.get();
    if (auto* ack = dynamic_cast<IEC1107_ACK*>(m))
        state->ev_ACK_received(*ack);
    else if (auto* nak = dynamic_cast<IEC1107_NAK*>(m))
        state->ev_NAK_received(*nak);
    else if (auto* request = dynamic_cast<IEC1107_OpenRequest*>(m))
        state->ev_OpenRequest_received(*request);
    else if (auto* identification = dynamic_cast<IEC1107_ID_Message*>(m))
        state->ev_ID_Message_received(*identification);
    else if (auto* selection = dynamic_cast<IEC1107_SelectionMessage*>(m))
        state->ev_SelectionMessage_received(*selection);
    else if (auto* password = dynamic_cast<IEC1107_Password*>(m))
        state->ev_Password_received(*password);
    else if (auto* data = dynamic_cast<IEC1107_DataMessage*>(m))
        state->ev_DataMessage_received(*data);
    else if (auto* r1 = dynamic_cast<IEC1107_R1_Command*>(m))
        state->ev_R1_received(*r1);
    else if (auto* r2 = dynamic_cast<IEC1107_R2_Command*>(m))
        state->ev_R2_received(*r2);
    else if (auto* w1 = dynamic_cast<IEC1107_W1_Command*>(m))
        state->ev_W1_received(*w1);
    else if (auto* w2 = dynamic_cast<IEC1107_W2_Command*>(m))
        state->ev_W2_received(*w2);
    else if (auto* brk = dynamic_cast<IEC1107_Break*>(m))
        state->ev_Break_received(*brk);
    else if (auto* profile = dynamic_cast<IEC1107_DataMessageProfile*>(m))
        state->ev_DataMessageProfile_received(*profile);
    else if (auto* pm = dynamic_cast<IEC1107_DataMessagePm*>(m))
        state->ev_DataMessagePm_received(*pm);
    else {
        trace("ev_noIECMessage", 0);
        // A copy: the state may start the next reception into the buffer.
        const ByteArray octets = m_receiveBuffer;
        state->ev_noIECMessage(octets);
    }
}

// Line settings and rates

void IEC1107_Implementation::setBaudrate(int rate)
{
    m_currentBaudrate = rate;
    if (rate > m_maxBaudrate && !m_line->isExternalModem() && !m_line->isNetwork())
        m_currentBaudrate = m_maxBaudrate;
    m_baudrateChar = baudCharFromRate(m_currentBaudrate);
    CString line;
    line.Format("set new Baudrate: %dBps", m_currentBaudrate);
    trace(line, 0);
}

void IEC1107_Implementation::switchBaudrate(int rate)
{
    if (m_line->isExternalModem()) {
        trace("do not change Baudrate (Modem)", 1);
        return;
    }
    if (m_line->isNetwork()) {
        trace("do not change Baudrate (Network-Communication (TCP/IP))", 1);
        return;
    }
    SerialAsynchInterface* serial = m_line->getSerialLine();
    if (!serial)
        return;
    if (rate > m_settings.getMaxBaudrate())
        rate = m_settings.getInitialBaudrate();
    m_currentBaudrate = rate;
    serial->setBaudrate(static_cast<DWORD>(rate));
    const int response = m_line->isModemConnection() ? m_settings.getGSMResponseTimeout() : m_settings.getResponseTimeout();
    serial->setThreadTimeout(static_cast<DWORD>(response) + static_cast<DWORD>(2.0f * serial->getCharacterTime()));
    CString line;
    line.Format("set Baudrate: %dBps", rate);
    trace(line, 1);
}

void IEC1107_Implementation::setBaudrateCharIfIgnored(char baudChar)
{
    if (m_settings.isIgnoreBaudrateSwitching())
        m_baudrateChar = baudChar;
}

void IEC1107_Implementation::setProtocolOptions()
{
    if (hasError() || m_settings.isShunt())
        return;
    if (NetworkInterface* network = m_line->getNetworkLine()) {
        // Otherwise the network settings' own parity holds.
        if (m_settings.isIPParity())
            network->getNetworkMgmt()->setParityType(1);
        return;
    }
    trace("set IEC1107 Protocol Options", 0);
    SerialAsynchInterface* serial = m_line->getSerialLine();
    if (!serial || !serial->getPortOptions()) {
        addError(E::kLowerLayer, SEVERITY_ERROR, m_line->getError());
        return;
    }
    if (serial->getPortOptions()->getError() != 0) {
        addError(serial->getPortOptions()->getError());
        return;
    }
    SerialCommMgmt* serialSettings = serial->getSerialCommMgmt();
    const bool externalModem = m_line->isExternalModem();
    auto fill = [&](SerialPortOptions& options) {
        options.setReadIntervalTimeout(0xFFFFFFFFu);
        options.setReadTotalTimeoutMultiplier(0xFFFFFFFFu);
        options.setReadTotalTimeoutConstant(0x7FFFFFFFu);
        options.setWriteTotalTimeoutConstant(0x7FFFFFFFu);
        options.setContinuationTimeout(kContinuationTimeoutMs);
        options.setBaudRate(externalModem ? serial->getCurrentBaudrate()
                                          : static_cast<DWORD>(m_settings.getInitialBaudrate()));
        options.setStopBits(ONESTOPBIT);
        options.setByteSize(8);
        const int parity = serialSettings->getPortParity();
        options.setParity(parity == 1 ? EVENPARITY : (parity == 2 ? ODDPARITY : NOPARITY));
        options.setDtrControl(DTR_CONTROL_ENABLE);
        options.setRtsControl(RTS_CONTROL_ENABLE);
        options.setOutxCtsFlow(false);
        options.setOutxDsrFlow(false);
        options.setDsrSensitivity(false);
        options.setInX(false);
        options.setOutX(false);
        options.setXonLimit(0);
        options.setXoffLimit(0);
        options.setXonChar(0);
        options.setXoffChar(0);
    };
    // 7-bit characters with even parity, carried in 8-bit octets.
    serialSettings->setParityType(1);
    SerialPortOptions wanted = *serial->getPortOptions();
    fill(wanted);
    serial->applyOptions(wanted);
    if (!serial->hasError())
        serial->clearTheBuffers();
    if (serial->hasError()) {
        addLowerLayerError(*serial);
        return;
    }
    switchBaudrate(m_settings.getInitialBaudrate());
}

void IEC1107_Implementation::setMinimumReactionTime(int ms)
{
    CString line;
    line.Format("set Minimum Reaction Time: %dms", ms);
    trace(line, 1);
    m_minimumReactionTime = ms;
}

void IEC1107_Implementation::startReactionDelay()
{
    CString line;
    line.Format("start delay of minimum reaction time: %dms", m_minimumReactionTime);
    trace(line, 0);
    m_delay.begin(static_cast<DWORD>(std::max(m_minimumReactionTime, 0)));
}

void IEC1107_Implementation::setEchoHandler(bool on)
{
    SerialAsynchInterface* serial = m_line->getSerialLine();
    if (!serial)
        return;
    trace(on ? "EchoHandler on" : "EchoHandler off", 1);
    serial->setWaitForEcho(on);
}

// Mode E

void IEC1107_Implementation::closeModeE()
{
    m_thread->resetEndEvents();
    if (m_hdlc) {
        m_hdlc->close(false);
        if (m_hdlc->hasError()) {
            addLowerLayerError(*m_hdlc);
            enterError(false);
        }
        // The meter drops HDLC only after its own receive time-out.
        m_delay.begin(m_hdlc->getHDLCMgmt().getReceiveTimeout());
    }
    m_thread->signalCloseDone();
}

void IEC1107_Implementation::hdlcOpen()
{
    if (!m_hdlc) {
        addError(E::kNoHdlcInterface);
        return;
    }
    m_hdlc->open();
    if (m_hdlc->hasError())
        addLowerLayerError(*m_hdlc);
}

void IEC1107_Implementation::hdlcReceive()
{
    if (!m_hdlc) {
        addError(E::kNoHdlcInterface);
    } else {
        m_hdlc->receive(&getCallerBuffer());
        if (m_hdlc->hasError()) {
            addLowerLayerError(*m_hdlc);
            enterError(false);
        } else if (m_hdlc->isClosed()) {
            enterClosed();
        }
    }
    m_thread->signalReceiveDone();
}

void IEC1107_Implementation::hdlcSend()
{
    if (!m_hdlc) {
        addError(E::kNoHdlcInterface);
    } else {
        ByteArray octets = m_octetsToSend ? *m_octetsToSend : ByteArray();
        m_hdlc->send(&octets);
        if (m_hdlc->hasError()) {
            addLowerLayerError(*m_hdlc);
            enterError(false);
        } else if (m_hdlc->isClosed()) {
            enterClosed();
        }
    }
    m_thread->signalSendDone();
}

void IEC1107_Implementation::hdlcSendReceive()
{
    if (!m_hdlc) {
        addError(E::kNoHdlcInterface);
    } else {
        ByteArray octets = m_octetsToSend ? *m_octetsToSend : ByteArray();
        m_hdlc->sendReceive(&octets, &getCallerBuffer());
        if (m_hdlc->hasError())
            addLowerLayerError(*m_hdlc);
    }
    m_thread->signalSendReceiveDone();
}

// Settings and signals

CString IEC1107_Implementation::getSignOnAddress() const { return m_settings.getSignOnAddress(); }
int IEC1107_Implementation::getInitialBaudrate() const { return m_settings.getInitialBaudrate(); }
BYTE IEC1107_Implementation::getMaxRetrys() const { return m_settings.getMaxRetrys(); }
int IEC1107_Implementation::getPasswordType() const { return m_settings.getPwType(); }

DWORD IEC1107_Implementation::getOpeningTimeoutMs() const
{
    const int tries = std::max(1, static_cast<int>(getMaxRetrys()));
    int response = useLongTimeouts() ? m_settings.getGSMResponseTimeout() : m_settings.getResponseTimeout();
    if (NetworkInterface* network = m_line ? m_line->getNetworkLine() : nullptr; network && network->getClient())
        response = network->getClient()->effectiveTimeout(response);
    return static_cast<DWORD>(tries * (std::max(0, m_settings.getReactionTime()) + std::max(0, response)));
}

bool IEC1107_Implementation::useLongTimeouts() const
{
    if (m_useRegistry)
        return m_line->isModemConnection();
    return m_settings.isUseNetworkDelays();
}

void IEC1107_Implementation::signalOpenDone() { m_thread->signalOpenDone(); }
void IEC1107_Implementation::signalCurrentOperationDone() { m_thread->signalCurrentOperationDone(); }
void IEC1107_Implementation::signalMessageReceived() { m_thread->signalMessageReceived(); }
void IEC1107_Implementation::signalSendDone() { m_thread->signalSendDone(); }
bool IEC1107_Implementation::isSendReceiveUnderWay() const { return m_thread->isSendReceiveUnderWay(); }

bool IEC1107_Implementation::acceptsDeviceAddress(const CString& address) const
{
    if (address.IsEmpty())
        return true;
    return withoutLeadingZeros(getSignOnAddress()) == withoutLeadingZeros(address);
}

void IEC1107_Implementation::reportMeterError(const CString& text)
{
    if (text.GetLength() <= 2 || text.Left(2) != "ER")
        return;
    if (text.GetLength() >= 6) {
        const CString code = text.Left(6);
        for (const MeterError& entry : kLongMeterErrors) {
            if (code == entry.text) {
                addError(entry.code, SEVERITY_ERROR, nullptr);
                return;
            }
        }
    } else if (text.GetLength() >= 4) {
        const CString code = text.Left(4);
        for (const MeterError& entry : kShortMeterErrors) {
            if (code == entry.text) {
                addError(entry.code, SEVERITY_ERROR, nullptr);
                return;
            }
        }
    }
}
