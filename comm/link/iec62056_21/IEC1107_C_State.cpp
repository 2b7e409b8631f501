#include "comm/link/iec62056_21/IEC1107_C_State.h"

#include "comm/link/hdlc/HDLC_Interface.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/link/iec62056_21/IEC1107_ACK.h"
#include "comm/link/iec62056_21/IEC1107_Break.h"
#include "comm/link/iec62056_21/IEC1107_C_Implementation.h"
#include "comm/link/iec62056_21/IEC1107_DataMessage.h"
#include "comm/link/iec62056_21/IEC1107_ID_Message.h"
#include "comm/link/iec62056_21/IEC1107_NAK.h"
#include "comm/link/iec62056_21/IEC1107_OpenRequest.h"
#include "comm/link/iec62056_21/IEC1107_PhysicalInterfaceHandler.h"
#include "comm/link/iec62056_21/IEC1107_Password.h"
#include "comm/link/iec62056_21/IEC1107_SelectionMessage.h"
#include "comm/link/iec62056_21/IEC1107_StateMachine.h"
#include "platform/Sync.h"

namespace E = iec1107Error;

namespace {

// Identification lines are at most this long.
constexpr WORD kIdentificationLength = 39;
// ACK, NAK or the meter's break after a password.
constexpr WORD kPasswordAnswerLength = 5;
// A device with a lower-case third manufacturer letter reacts this fast.
constexpr int kFastReactionMs = 20;
constexpr int kShortReactionMs = 100;
constexpr DWORD kModeESettleMs = 200;

IEC1107_C_Implementation& client(IEC1107_Implementation* engine)
{
    return *static_cast<IEC1107_C_Implementation*>(engine);
}

bool isFastDevice(const CString& manufacturer)
{
    return manufacturer.GetLength() == 3 && static_cast<unsigned char>(manufacturer[2]) > 'Z';
}

// A time-out of the worker's own wait carries no code; it is still one.
BYTE timeoutCode(BYTE code) { return code != 0 ? code : E::kTimeout; }

void sendBreak(IEC1107_Implementation* engine)
{
    IEC1107_Break message;
    engine->setMessageToSend(message.encode());
    engine->sendMessage(true, false, false);
}

} // namespace

// Defaults: whatever a state does not expect is a protocol error.

bool IEC1107_C_State::retriesLeft() const { return m_retries < m_engine->getMaxRetrys(); }

void IEC1107_C_State::fail(BYTE code)
{
    m_engine->addError(code);
    m_machine->setError(true);
}

void IEC1107_C_State::unexpectedMessage()
{
    m_engine->countReception();
    fail(E::kGeneralProtocol);
}

void IEC1107_C_State::ev_ACK_received(IEC1107_ACK&) { unexpectedMessage(); }
void IEC1107_C_State::ev_Break_received(IEC1107_Break&) { unexpectedMessage(); }
void IEC1107_C_State::ev_DataMessage_received(IEC1107_DataMessage&) { unexpectedMessage(); }
void IEC1107_C_State::ev_ID_Message_received(IEC1107_ID_Message&) { unexpectedMessage(); }
void IEC1107_C_State::ev_NAK_received(IEC1107_NAK&) { unexpectedMessage(); }
void IEC1107_C_State::ev_OpenRequest_received(IEC1107_OpenRequest&) { unexpectedMessage(); }
void IEC1107_C_State::ev_Password_received(IEC1107_Password&) { unexpectedMessage(); }
void IEC1107_C_State::ev_R1_received(IEC1107_R1_Command&) { unexpectedMessage(); }
void IEC1107_C_State::ev_R2_received(IEC1107_R2_Command&) { unexpectedMessage(); }
void IEC1107_C_State::ev_SelectionMessage_received(IEC1107_SelectionMessage&) { unexpectedMessage(); }
void IEC1107_C_State::ev_W1_received(IEC1107_W1_Command&) { unexpectedMessage(); }
void IEC1107_C_State::ev_W2_received(IEC1107_W2_Command&) { unexpectedMessage(); }
void IEC1107_C_State::ev_DataMessagePm_received(IEC1107_DataMessagePm&) { unexpectedMessage(); }
void IEC1107_C_State::ev_DataMessageProfile_received(IEC1107_DataMessageProfile&) { unexpectedMessage(); }
void IEC1107_C_State::ev_noIECMessage(const ByteArray&) { fail(E::kGeneralProtocol); }
void IEC1107_C_State::onEnter() { fail(E::kGeneralProtocol); }
void IEC1107_C_State::open() { fail(E::kGeneralProtocol); }
void IEC1107_C_State::receive() { fail(E::kGeneralProtocol); }
void IEC1107_C_State::send() { fail(E::kGeneralProtocol); }
void IEC1107_C_State::sendReceive() { fail(E::kGeneralProtocol); }
void IEC1107_C_State::ev_timeout(BYTE errorCode) { fail(timeoutCode(errorCode)); }
void IEC1107_C_State::ev_receiveError(BYTE errorCode) { fail(errorCode); }
void IEC1107_C_State::close() { m_engine->signalCurrentOperationDone(); }

// Closed

void IEC1107_C_State_Closed::onEnter()
{
    if (!m_engine->isClosed())
        m_engine->closeModeE();
    m_engine->setMode(IEC1107_ProtocolMode::Closed);
    m_engine->setFirstCharTimeout(GeneralThread::kInfiniteTimeout);
    m_engine->setMinimumReactionTime(m_engine->getSettings().getReactionTime());
    m_engine->getSettings().setState(IEC1107Mgmt::STATE_CLOSED);
}

void IEC1107_C_State_Closed::open()
{
    IEC1107_C_Implementation& engine = client(m_engine);
    engine.setIdentificationLine(CString());
    engine.setManufacturerId(CString());
    engine.setDeviceId(CString());
    engine.setMinimumReactionTime(engine.getSettings().getReactionTime());
    engine.setBaudrate(engine.getInitialBaudrate());
    if (!engine.hasError())
        engine.setProtocolOptions();
    if (engine.hasError()) {
        m_machine->setError(false);
        return;
    }
    clearRetries();
    m_machine->setOpening();
}

// Opening: request, then the identification

void IEC1107_C_State_Opening::onEnter()
{
    IEC1107_Implementation& engine = *m_engine;
    engine.getSettings().setState(IEC1107Mgmt::STATE_OPENING);
    engine.setEndCharacters({ControlChar::LF, ControlChar::NAK});
    engine.startReactionDelay();
    IEC1107_OpenRequest request(engine.getSignOnAddress(), m_tracer);
    const IEC1107Mgmt& settings = engine.getSettings();
    engine.setFirstCharTimeout(static_cast<DWORD>(engine.useLongTimeouts() ? settings.getGSMResponseTimeout()
                                                                           : settings.getResponseTimeout()));
    engine.setMessageToSend(request.encode());
    engine.sendMessage(false, false, true);
    if (!engine.hasError()) {
        engine.setExpectedLength(kIdentificationLength);
        engine.receiveMessage(false, ByteArray());
    }
}

void IEC1107_C_State_Opening::ev_ID_Message_received(IEC1107_ID_Message& message)
{
    IEC1107_C_Implementation& engine = client(m_engine);
    if (engine.hasError()) {
        m_machine->setError(false);
        return;
    }
    engine.countReception();
    clearRetries();
    engine.setIdentificationLine(message.getIdentificationLine());
    engine.setManufacturerId(message.getManufacturer());
    engine.setDeviceId(message.getIdentification());
    if (engine.getSettings().isIgnoreBaudrateSwitching())
        engine.setBaudrateCharIfIgnored(message.getBaudChar());
    else
        engine.setBaudrate(message.getBaudRate());
    if (engine.hasError()) {
        m_machine->setError(false);
        return;
    }
    if (isFastDevice(message.getManufacturer()))
        engine.setMinimumReactionTime(kFastReactionMs);
    m_machine->setOpen();
}

void IEC1107_C_State_Opening::ev_noIECMessage(const ByteArray& octets)
{
    countRetry();
    if (!retriesLeft()) {
        clearRetries();
        m_engine->addError(E::kNoResponse);
        m_machine->setError(false);
        return;
    }
    // An identification that came in behind an echo of the request.
    for (size_t i = 0; i + 1 < octets.size(); ++i) {
        if (octets[i] == ControlChar::LF && octets[i + 1] == '/') {
            const ByteArray rest(octets.begin() + static_cast<std::ptrdiff_t>(i + 1), octets.end());
            clearRetries();
            if (!m_engine->hasError()) {
                m_engine->setEchoHandler(true);
                m_engine->setExpectedLength(
                    static_cast<WORD>(rest.size() < kIdentificationLength ? kIdentificationLength - rest.size() : 1));
                m_engine->receiveMessage(false, rest);
            }
            return;
        }
    }
    onEnter();
}

void IEC1107_C_State_Opening::ev_OpenRequest_received(IEC1107_OpenRequest& message)
{
    if (m_engine->hasError()) {
        m_machine->setError(false);
        return;
    }
    m_engine->countReception();
    if (message.getDeviceAddress() == m_engine->getSignOnAddress()) {
        // The line echoes: what follows the echo is the identification.
        clearRetries();
        if (!m_engine->hasError()) {
            m_engine->setEchoHandler(true);
            m_engine->setExpectedLength(kIdentificationLength);
            m_engine->receiveMessage(false, ByteArray());
        }
        return;
    }
    if (retriesLeft()) {
        countRetry();
        onEnter();
        return;
    }
    clearRetries();
    m_engine->addError(E::kGeneralProtocol);
    m_machine->setError(false);
}

void IEC1107_C_State_Opening::retryOrFail(BYTE code)
{
    if (retriesLeft()) {
        onEnter();
        return;
    }
    clearRetries();
    m_engine->addError(code);
    m_machine->setError(false);
}

void IEC1107_C_State_Opening::ev_ACK_received(IEC1107_ACK&)
{
    countRetry();
    m_engine->countReception();
    retryOrFail(E::kGeneralProtocol);
}

void IEC1107_C_State_Opening::ev_NAK_received(IEC1107_NAK&)
{
    countRetry();
    m_engine->countReception();
    retryOrFail(E::kModeNotSupported);
}

void IEC1107_C_State_Opening::ev_timeout(BYTE errorCode)
{
    countRetry();
    retryOrFail(timeoutCode(errorCode));
}

void IEC1107_C_State_Opening::send() { m_engine->sendMessage(false, false, false); }

// Open: option select and the baud-rate switch

void IEC1107_C_State_Open::onEnter()
{
    IEC1107_Implementation& engine = *m_engine;
    engine.getSettings().setState(IEC1107Mgmt::STATE_OPEN);
    countRetry();
    IEC1107_SelectionMessage select(engine.getRequestedMode(), engine.getBaudrateChar(), m_tracer);
    engine.setMessageToSend(select.encode());
    // The switch must not cut off the option select's last octet.
    engine.sendMessage(false, true, false);
    engine.switchBaudrate(engine.getCurrentBaudrate());
    if (engine.hasError()) {
        m_machine->setError(false);
        return;
    }
    switch (engine.getRequestedMode()) {
    case IEC1107_ProtocolMode::Mode_C:
        engine.setExpectedLength(IEC1107_Password::kReceivedLength);
        engine.setEndCharacters({ControlChar::ETX});
        engine.receiveMessage(true, ByteArray());
        break;
    case IEC1107_ProtocolMode::Mode_E:
        engine.setExpectedLength(6);
        engine.receiveMessage(false, ByteArray());
        break;
    case IEC1107_ProtocolMode::DataReadout:
        m_machine->setDataReadout();
        break;
    default:
        fail(E::kModeNotImplemented);
        break;
    }
}

void IEC1107_C_State_Open::ev_SelectionMessage_received(IEC1107_SelectionMessage&)
{
    if (m_engine->hasError()) {
        m_machine->setError(false);
        return;
    }
    m_engine->countReception();
    clearRetries();
    m_machine->setModeE();
    m_engine->signalOpenDone();
}

void IEC1107_C_State_Open::ev_Password_received(IEC1107_Password& message)
{
    if (m_engine->hasError()) {
        m_machine->setError(false);
        return;
    }
    m_engine->countReception();
    clearRetries();
    m_engine->setAlgorithmChar(message.getAlgorithmChar());
    m_engine->setOperand(message.getOperand());
    m_machine->setPassword();
}

void IEC1107_C_State_Open::repeatOptionSelect()
{
    m_engine->countReception();
    if (retriesLeft()) {
        m_engine->switchBaudrate(m_engine->getInitialBaudrate());
        m_machine->setOpen();
        return;
    }
    clearRetries();
    m_engine->addError(E::kGeneralProtocol);
    m_machine->setError(false);
}

void IEC1107_C_State_Open::ev_ACK_received(IEC1107_ACK&) { repeatOptionSelect(); }
void IEC1107_C_State_Open::ev_ID_Message_received(IEC1107_ID_Message&) { repeatOptionSelect(); }
void IEC1107_C_State_Open::ev_OpenRequest_received(IEC1107_OpenRequest&) { repeatOptionSelect(); }

void IEC1107_C_State_Open::ev_NAK_received(IEC1107_NAK&)
{
    m_engine->countReception();
    m_engine->addError(E::kModeNotSupported);
    m_machine->setError(false);
}

void IEC1107_C_State_Open::ev_noIECMessage(const ByteArray& octets)
{
    const size_t n = octets.size();
    if (n == 0)
        m_engine->addError(E::kNoResponse);
    else if (n <= 5)
        m_engine->addError(E::kNotEnoughCharacters);
    else if (n == 6)
        // The right length but no acknowledgement: still a failure.
        m_engine->addError(E::kGeneralProtocol);
    else
        m_engine->addError(E::kTooManyCharacters);
    m_machine->setError(false);
}

bool IEC1107_C_State_Open::shortReactionWithoutPassword() const
{
    return m_engine->getMinimumReactionTime() < kShortReactionMs && m_engine->getPasswordType() == 0;
}

void IEC1107_C_State_Open::ev_timeout(BYTE errorCode)
{
    if (!retriesLeft()) {
        clearRetries();
        m_engine->addError(timeoutCode(errorCode));
        m_machine->setError(false);
        return;
    }
    const int mode = m_engine->getRequestedMode();
    if ((mode == IEC1107_ProtocolMode::Mode_C && shortReactionWithoutPassword())
        || mode == IEC1107_ProtocolMode::Mode_E) {
        trace("Short ResponseTime Exception");
        if (mode == IEC1107_ProtocolMode::Mode_C) {
            m_machine->setPassword();
        } else {
            m_machine->setModeE();
            m_engine->signalOpenDone();
        }
        return;
    }
    m_engine->switchBaudrate(m_engine->getInitialBaudrate());
    m_machine->setOpen();
}

void IEC1107_C_State_Open::ev_receiveError(BYTE errorCode)
{
    if (shortReactionWithoutPassword()) {
        trace("Short ResponseTime Exception");
        m_machine->setPassword();
        return;
    }
    m_engine->switchBaudrate(m_engine->getInitialBaudrate());
    m_engine->addError(errorCode);
    m_machine->setError(false);
}

// A close in the middle of the sign-on ends at once; nothing is open yet.
void IEC1107_C_State_Open::close() { m_engine->signalCurrentOperationDone(); }

// Password

void IEC1107_C_State_Password::onEnter()
{
    IEC1107_Implementation& engine = *m_engine;
    engine.getSettings().setState(IEC1107Mgmt::STATE_PASSWORD);
    if (!m_settings) {
        fail(E::kUnknown);
        return;
    }
    const int type = m_settings->getPwType();
    if (type != 0) {
        IEC1107_Password password(m_settings->getPassword(), m_settings->getPassword(), type,
                                  m_settings->getTEAKey());
        password.setAlgorithmChar(engine.getAlgorithmChar());
        password.setOperand(engine.getOperand());
        engine.setMessageToSend(password.encode());
        engine.sendMessage(false, false, false);
    }
    if (engine.hasError()) {
        m_machine->setError(true);
    } else if (type == 0) {
        m_machine->setModeC();
        engine.signalOpenDone();
    } else {
        engine.setExpectedLength(kPasswordAnswerLength);
        engine.setEndCharacters({ControlChar::ACK, ControlChar::NAK, ControlChar::ETX});
        engine.receiveMessage(true, ByteArray());
    }
}

void IEC1107_C_State_Password::ev_ACK_received(IEC1107_ACK&)
{
    if (m_engine->hasError()) {
        m_machine->setError(true);
        return;
    }
    m_engine->countReception();
    clearRetries();
    m_machine->setModeC();
    m_engine->signalOpenDone();
}

void IEC1107_C_State_Password::ev_NAK_received(IEC1107_NAK&)
{
    // A rejected password is a wrong password, not a success.
    if (!m_engine->hasError()) {
        m_engine->countReception();
        countRetry();
        m_engine->addError(E::kWrongPassword);
    }
    m_machine->setError(true);
}

void IEC1107_C_State_Password::ev_Break_received(IEC1107_Break&)
{
    countRetry();
    if (!m_engine->hasError()) {
        m_engine->countReception();
        m_engine->addError(E::kWrongPassword);
    }
    m_machine->setError(false);
}

void IEC1107_C_State_Password::ev_Password_received(IEC1107_Password&)
{
    m_engine->countReception();
    // The meter's answer to the password is still to come.
    m_engine->setExpectedLength(kPasswordAnswerLength);
    m_engine->receiveMessage(true, ByteArray());
}

void IEC1107_C_State_Password::ev_noIECMessage(const ByteArray&)
{
    countRetry();
    if (retriesLeft()) {
        m_engine->setExpectedLength(kPasswordAnswerLength);
        m_engine->receiveMessage(true, ByteArray());
        return;
    }
    clearRetries();
    fail(E::kGeneralProtocol);
}

void IEC1107_C_State_Password::ev_timeout(BYTE errorCode)
{
    countRetry();
    if (retriesLeft()) {
        onEnter();
        return;
    }
    clearRetries();
    fail(timeoutCode(errorCode));
}

// Runs on the worker: ends programming mode as ModeC does, instead of
// waiting for a close that this very thread would have to run.
void IEC1107_C_State_Password::close()
{
    sendBreak(m_engine);
    m_engine->signalCurrentOperationDone();
}

// ModeC: programming mode

void IEC1107_C_State_ModeC::onEnter()
{
    m_lastOperation = Entered;
    m_engine->setEndCharacters({ControlChar::ETX, ControlChar::ACK, ControlChar::EOT});
    m_engine->setExpectedLength(0);
    m_engine->setMode(IEC1107_ProtocolMode::Mode_C);
    m_engine->getSettings().setState(IEC1107Mgmt::STATE_MODE_C);
    m_engine->signalOpenDone();
}

void IEC1107_C_State_ModeC::send()
{
    m_lastOperation = Send;
    m_engine->sendMessage(false, false, false);
}

void IEC1107_C_State_ModeC::receive()
{
    m_lastOperation = Receive;
    m_engine->receiveMessage(false, ByteArray());
}

void IEC1107_C_State_ModeC::sendReceive()
{
    m_lastOperation = SendReceive;
    m_engine->sendAndReceiveMessage();
}

void IEC1107_C_State_ModeC::close()
{
    sendBreak(m_engine);
    m_engine->signalCurrentOperationDone();
}

void IEC1107_C_State_ModeC::ev_DataMessagePm_received(IEC1107_DataMessagePm& message)
{
    if (m_engine->hasError()) {
        m_machine->setError(true);
        return;
    }
    m_engine->countReception();
    clearRetries();
    m_engine->getCallerBuffer() = message.getData();
    m_engine->signalCurrentOperationDone();
}

void IEC1107_C_State_ModeC::ev_DataMessageProfile_received(IEC1107_DataMessageProfile& message)
{
    if (m_engine->hasError()) {
        m_machine->setError(true);
        return;
    }
    m_engine->countReception();
    clearRetries();
    ByteArray& buffer = m_engine->getCallerBuffer();
    buffer.insert(buffer.end(), message.getData().begin(), message.getData().end());
    if (message.isLastBlock()) {
        m_engine->setBlockTransfer(false);
        m_engine->signalCurrentOperationDone();
        return;
    }
    m_engine->setBlockTransfer(true);
    IEC1107_ACK ack;
    m_engine->setMessageToSend(ack.encode());
    m_engine->sendMessage(false, false, false);
    m_engine->receiveMessage(true, ByteArray());
}

void IEC1107_C_State_ModeC::ev_ACK_received(IEC1107_ACK&)
{
    if (m_engine->hasError()) {
        m_machine->setError(true);
        return;
    }
    m_engine->countReception();
    clearRetries();
    m_engine->signalCurrentOperationDone();
}

void IEC1107_C_State_ModeC::ev_NAK_received(IEC1107_NAK&)
{
    countRetry();
    if (m_engine->hasError()) {
        m_machine->setError(true);
        return;
    }
    m_engine->countReception();
    if (retriesLeft() && m_engine->isSendReceiveUnderWay()) {
        m_engine->sendAndReceiveMessage();
        return;
    }
    clearRetries();
    // The meter refused the command to the end.
    fail(E::kGeneralProtocol);
}

void IEC1107_C_State_ModeC::ev_Break_received(IEC1107_Break&)
{
    if (m_engine->hasError()) {
        m_machine->setError(true);
        return;
    }
    m_engine->countReception();
    clearRetries();
    m_machine->setClosed();
    m_engine->signalCurrentOperationDone();
}

void IEC1107_C_State_ModeC::ev_noIECMessage(const ByteArray&)
{
    countRetry();
    if (retriesLeft()) {
        requestRepeat();
        return;
    }
    clearRetries();
    fail(E::kGeneralCommunication);
}

void IEC1107_C_State_ModeC::ev_timeout(BYTE errorCode)
{
    countRetry();
    if (!retriesLeft()) {
        clearRetries();
        fail(timeoutCode(errorCode));
        return;
    }
    switch (m_lastOperation) {
    case Send:
        send();
        break;
    case Receive:
        receive();
        break;
    case SendReceive:
        if (m_engine->isBlockTransfer())
            requestRepeat();
        else
            m_engine->sendAndReceiveMessage();
        break;
    default:
        m_engine->signalCurrentOperationDone();
        break;
    }
}

void IEC1107_C_State_ModeC::ev_receiveError(BYTE errorCode)
{
    countRetry();
    if (retriesLeft()) {
        requestRepeat();
        return;
    }
    clearRetries();
    fail(errorCode);
}

void IEC1107_C_State_ModeC::requestRepeat()
{
    IEC1107_NAK nak;
    m_engine->setMessageToSend(nak.encode());
    m_engine->sendMessage(false, false, false);
    m_engine->receiveMessage(true, ByteArray());
}

// DataReadout

void IEC1107_C_State_DataReadout::onEnter()
{
    m_engine->getSettings().setState(IEC1107Mgmt::STATE_DATA_READOUT);
    m_engine->setExpectedLength(0);
    m_engine->setEndCharacters({ControlChar::ETX});
    m_engine->receiveMessage(true, ByteArray());
}

void IEC1107_C_State_DataReadout::ev_DataMessage_received(IEC1107_DataMessage& message)
{
    if (m_engine->hasError()) {
        m_machine->setError(false);
        return;
    }
    m_engine->countReception();
    clearRetries();
    m_engine->getCallerBuffer() = message.getData();
    m_engine->signalOpenDone();
}

void IEC1107_C_State_DataReadout::ev_noIECMessage(const ByteArray&)
{
    m_machine->setClosed();
    m_engine->signalCurrentOperationDone();
}

void IEC1107_C_State_DataReadout::ev_timeout(BYTE errorCode)
{
    m_engine->addError(timeoutCode(errorCode));
    m_machine->setError(false);
}

// ModeE: HDLC on the line

void IEC1107_C_State_ModeE::onEnter()
{
    // A meter on a serial or modem line needs a moment after its
    // acknowledgement; over TCP nothing is switched.
    const IEC1107_PhysicalInterfaceHandler* line = m_engine->getLineHandler();
    if (!line || !line->isNetwork())
        Sleep(kModeESettleMs);
    m_engine->setEndCharacters(ByteArray());
    m_engine->setMode(IEC1107_ProtocolMode::Mode_HDLC);
    m_engine->getSettings().setState(IEC1107Mgmt::STATE_MODE_E);
}

void IEC1107_C_State_ModeE::open()
{
    m_engine->hdlcOpen();
    m_engine->signalOpenDone();
}

void IEC1107_C_State_ModeE::close() { m_engine->closeModeE(); }
void IEC1107_C_State_ModeE::receive() { m_engine->hdlcReceive(); }
void IEC1107_C_State_ModeE::send() { m_engine->hdlcSend(); }
void IEC1107_C_State_ModeE::sendReceive() { m_engine->hdlcSendReceive(); }

// Error

void IEC1107_C_State_Error::onEnter()
{
    if (m_sendBreak && m_engine->getErrorCode() != E::kLowerLayer)
        sendBreak(m_engine);
    m_engine->getSettings().setState(IEC1107Mgmt::STATE_ERROR);
    m_engine->signalCurrentOperationDone();
}
