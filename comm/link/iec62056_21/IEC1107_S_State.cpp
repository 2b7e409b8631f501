#include "comm/link/iec62056_21/IEC1107_S_State.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/link/iec62056_21/IEC1107_ID_Message.h"
#include "comm/link/iec62056_21/IEC1107_Implementation.h"
#include "comm/link/iec62056_21/IEC1107_NAK.h"
#include "comm/link/iec62056_21/IEC1107_OpenRequest.h"
#include "comm/link/iec62056_21/IEC1107_SelectionMessage.h"
#include "comm/link/iec62056_21/IEC1107_StateMachine.h"

namespace E = iec1107Error;

namespace {

constexpr WORD kRequestLength = 37;
constexpr WORD kSelectionLength = 6;
constexpr int kFastReactionMs = 20;

bool isFastDevice(const CString& manufacturer)
{
    return manufacturer.GetLength() == 3 && static_cast<unsigned char>(manufacturer[2]) > 'Z';
}

// The readout file is served only from the folder the setting names: the
// plain file there, not a link or a name that leads elsewhere.
bool readReadoutFile(const CString& setting, ByteArray& out)
{
    namespace fs = std::filesystem;
    if (setting.IsEmpty())
        return false;
    const fs::path configured(static_cast<const char*>(setting));
    const fs::path name = configured.filename();
    if (name.empty() || name == "." || name == "..")
        return false;
    std::error_code error;
    const fs::path folder = fs::canonical(configured.has_parent_path() ? configured.parent_path() : fs::path("."), error);
    if (error)
        return false;
    const fs::path file = folder / name;
    if (fs::is_symlink(fs::symlink_status(file, error)) || !fs::is_regular_file(fs::status(file, error)))
        return false;
    const fs::path resolved = fs::canonical(file, error);
    if (error || resolved.parent_path() != folder)
        return false;
    std::ifstream stream(resolved, std::ios::binary);
    if (!stream)
        return false;
    out.insert(out.end(), std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    return true;
}

} // namespace

// Defaults

void IEC1107_S_State::refuseOperation()
{
    m_engine->addError(E::kGeneralProtocol);
    m_engine->signalCurrentOperationDone();
}

void IEC1107_S_State::close() { m_engine->signalCurrentOperationDone(); }
void IEC1107_S_State::open() { refuseOperation(); }
void IEC1107_S_State::receive() { refuseOperation(); }
void IEC1107_S_State::send() { refuseOperation(); }
void IEC1107_S_State::sendReceive() { refuseOperation(); }

// Closed

void IEC1107_S_State_Closed::onEnter()
{
    m_engine->getSettings().setState(IEC1107Mgmt::STATE_CLOSED);
    m_engine->setMode(IEC1107_ProtocolMode::Closed);
}

void IEC1107_S_State_Closed::open()
{
    m_engine->setProtocolOptions();
    if (m_engine->hasError())
        m_machine->setError();
    else
        m_machine->setOpening();
}

// Opening: waiting for a request

void IEC1107_S_State_Opening::onEnter()
{
    IEC1107_Implementation& engine = *m_engine;
    engine.setEndCharacters({ControlChar::LF});
    engine.getSettings().setState(IEC1107Mgmt::STATE_OPENING);
    engine.setExpectedLength(kRequestLength);
    engine.setFirstCharTimeout(static_cast<DWORD>(m_openingTimeout));
    engine.setMinimumReactionTime(engine.getSettings().getReactionTime());
    engine.receiveMessage(false, ByteArray());
    engine.setExpectedLength(0);
}

void IEC1107_S_State_Opening::listenOn()
{
    if (m_engine->hasError())
        m_machine->setError();
    else
        m_machine->setOpening();
}

void IEC1107_S_State_Opening::ev_OpenRequest_received(IEC1107_OpenRequest& message)
{
    IEC1107_Implementation& engine = *m_engine;
    if (engine.hasError()) {
        m_machine->setError();
        return;
    }
    if (!engine.acceptsDeviceAddress(message.getDeviceAddress())) {
        m_machine->setOpening();
        return;
    }
    const IEC1107Mgmt& settings = engine.getSettings();
    engine.setFirstCharTimeout(static_cast<DWORD>(engine.useLongTimeouts() ? settings.getGSMResponseTimeout()
                                                                           : settings.getResponseTimeout()));
    IEC1107_ID_Message identification(engine.getManufacturerId(), engine.getDeviceId(), engine.getBaudrateChar());
    engine.setMessageToSend(identification.encode());
    engine.sendMessage(false, false, false);
    if (engine.hasError())
        m_machine->setError();
    else
        m_machine->setOpen();
}

void IEC1107_S_State_Opening::ev_ACK_received(IEC1107_ACK&) { listenOn(); }
void IEC1107_S_State_Opening::ev_ID_Message_received(IEC1107_ID_Message&) { listenOn(); }
void IEC1107_S_State_Opening::ev_NAK_received(IEC1107_NAK&) { listenOn(); }
void IEC1107_S_State_Opening::ev_SelectionMessage_received(IEC1107_SelectionMessage&) { listenOn(); }
void IEC1107_S_State_Opening::ev_noIECMessage(const ByteArray&) { listenOn(); }
// Anything else a client may send before its request: listen on as well,
// rather than stop receiving and keep the opener waiting.
void IEC1107_S_State_Opening::ev_Break_received(IEC1107_Break&) { listenOn(); }
void IEC1107_S_State_Opening::ev_Password_received(IEC1107_Password&) { listenOn(); }
void IEC1107_S_State_Opening::ev_DataMessage_received(IEC1107_DataMessage&) { listenOn(); }
void IEC1107_S_State_Opening::ev_DataMessagePm_received(IEC1107_DataMessagePm&) { listenOn(); }
void IEC1107_S_State_Opening::ev_DataMessageProfile_received(IEC1107_DataMessageProfile&) { listenOn(); }
void IEC1107_S_State_Opening::ev_R1_received(IEC1107_R1_Command&) { listenOn(); }
void IEC1107_S_State_Opening::ev_R2_received(IEC1107_R2_Command&) { listenOn(); }
void IEC1107_S_State_Opening::ev_W1_received(IEC1107_W1_Command&) { listenOn(); }
void IEC1107_S_State_Opening::ev_W2_received(IEC1107_W2_Command&) { listenOn(); }
void IEC1107_S_State_Opening::ev_receiveError(BYTE) { listenOn(); }

void IEC1107_S_State_Opening::ev_timeout(BYTE)
{
    m_machine->setClosed();
    m_engine->signalCurrentOperationDone();
}

// Open: identification sent, waiting for the option select

void IEC1107_S_State_Open::onEnter()
{
    IEC1107_Implementation& engine = *m_engine;
    if (isFastDevice(engine.getManufacturerId()))
        engine.setMinimumReactionTime(kFastReactionMs);
    engine.getSettings().setState(IEC1107Mgmt::STATE_OPEN);
    engine.setEndCharacters({ControlChar::LF, ControlChar::NAK});
    engine.setExpectedLength(kSelectionLength);
    engine.receiveMessage(false, ByteArray());
    engine.setExpectedLength(0);
}

void IEC1107_S_State_Open::ev_SelectionMessage_received(IEC1107_SelectionMessage& message)
{
    IEC1107_Implementation& engine = *m_engine;
    if (engine.hasError()) {
        m_machine->setError();
        return;
    }
    engine.setMode(message.getMode());
    switch (message.getMode()) {
    case IEC1107_ProtocolMode::Mode_E:
        engine.switchBaudrate(message.getBaudRate());
        if (m_supportModeE) {
            // The option select, sent back unchanged, acknowledges it.
            IEC1107_SelectionMessage acknowledgement(IEC1107_ProtocolMode::Mode_E, message.getBaudChar(), nullptr);
            engine.setMessageToSend(acknowledgement.encode());
            engine.sendMessage(false, false, false);
            if (engine.hasError())
                m_machine->setError();
            else
                m_machine->setModeE();
        } else {
            IEC1107_NAK nak;
            engine.setMessageToSend(nak.encode());
            engine.sendMessage(false, false, false);
            if (engine.hasError()) {
                m_machine->setError();
            } else {
                engine.switchBaudrate(engine.getInitialBaudrate());
                m_machine->setOpening();
            }
        }
        break;
    case IEC1107_ProtocolMode::DataReadout:
        engine.switchBaudrate(message.getBaudRate());
        m_machine->setDataReadout();
        break;
    default:
        engine.switchBaudrate(message.getBaudRate());
        engine.addError(E::kModeNotSupportedByDevice);
        m_machine->setError();
        break;
    }
}

void IEC1107_S_State_Open::unexpected()
{
    if (!m_engine->hasError())
        m_engine->addError(E::kGeneralProtocol);
    m_machine->setError();
}

void IEC1107_S_State_Open::ev_ACK_received(IEC1107_ACK&) { unexpected(); }
void IEC1107_S_State_Open::ev_ID_Message_received(IEC1107_ID_Message&) { unexpected(); }
void IEC1107_S_State_Open::ev_NAK_received(IEC1107_NAK&) { unexpected(); }
void IEC1107_S_State_Open::ev_OpenRequest_received(IEC1107_OpenRequest&) { unexpected(); }
void IEC1107_S_State_Open::ev_noIECMessage(const ByteArray&) { unexpected(); }
// The other kinds are as unexpected here; ending in Error releases the opener.
void IEC1107_S_State_Open::ev_Break_received(IEC1107_Break&) { unexpected(); }
void IEC1107_S_State_Open::ev_Password_received(IEC1107_Password&) { unexpected(); }
void IEC1107_S_State_Open::ev_DataMessage_received(IEC1107_DataMessage&) { unexpected(); }
void IEC1107_S_State_Open::ev_DataMessagePm_received(IEC1107_DataMessagePm&) { unexpected(); }
void IEC1107_S_State_Open::ev_DataMessageProfile_received(IEC1107_DataMessageProfile&) { unexpected(); }
void IEC1107_S_State_Open::ev_R1_received(IEC1107_R1_Command&) { unexpected(); }
void IEC1107_S_State_Open::ev_R2_received(IEC1107_R2_Command&) { unexpected(); }
void IEC1107_S_State_Open::ev_W1_received(IEC1107_W1_Command&) { unexpected(); }
void IEC1107_S_State_Open::ev_W2_received(IEC1107_W2_Command&) { unexpected(); }

void IEC1107_S_State_Open::ev_timeout(BYTE errorCode)
{
    m_engine->addError(errorCode != 0 ? errorCode : E::kTimeout);
    m_machine->setError();
}

void IEC1107_S_State_Open::ev_receiveError(BYTE errorCode)
{
    m_engine->addError(errorCode);
    m_machine->setError();
}

// Mode_E

void IEC1107_S_State_Mode_E::onEnter()
{
    m_engine->getSettings().setState(IEC1107Mgmt::STATE_MODE_E);
    m_engine->setEndCharacters(ByteArray());
    m_engine->setMode(IEC1107_ProtocolMode::Mode_HDLC);
    m_engine->signalOpenDone();
}

void IEC1107_S_State_Mode_E::receive() { m_engine->hdlcReceive(); }
void IEC1107_S_State_Mode_E::send() { m_engine->hdlcSend(); }
// HDLC goes down with the layer instead of staying open on the line.
void IEC1107_S_State_Mode_E::close() { m_engine->closeModeE(); }

// DataReadout

void IEC1107_S_State_DataReadout::onEnter()
{
    IEC1107_Implementation& engine = *m_engine;
    engine.getSettings().setState(IEC1107Mgmt::STATE_DATA_READOUT);
    trace(m_readoutFile, 0);
    ByteArray message{ControlChar::STX};
    if (!readReadoutFile(m_readoutFile, message))
        trace("File not open or not such file", 0);
    message.push_back('!');
    message.push_back(ControlChar::CR);
    message.push_back(ControlChar::LF);
    message.push_back(ControlChar::ETX);
    message.push_back(IEC1107_Message::computeBCC(message));
    engine.setMessageToSend(message);
    engine.sendMessage(false, false, false);
    engine.enterClosed();
    engine.signalCurrentOperationDone();
}

// Error

void IEC1107_S_State_Error::onEnter()
{
    m_engine->getSettings().setState(IEC1107Mgmt::STATE_ERROR);
    m_engine->signalCurrentOperationDone();
}
