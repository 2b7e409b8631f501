#include "comm/link/wrapper/Wrapper_PhysicalInterfaceHandler.h"

#include <algorithm>

#include "base/ConfigKeys.h"
#include "base/Tracer.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/layer/SerialPortOptions.h"
#include "comm/layer/SerialRequests.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/link/wrapper/Wrapper_Message.h"
#include "comm/physical/NetworkClient.h"
#include "comm/physical/NetworkInterface.h"
#include "comm/physical/NetworkMgmt.h"
#include "comm/physical/NetworkTraceMask.h"
#include "comm/physical/SerialAsynchInterface.h"
#include "platform/Sync.h"

namespace {


} // namespace

Wrapper_PhysicalInterfaceHandler::Wrapper_PhysicalInterfaceHandler(bool registryBacked, WrapperMgmt* settings,
                                                                   Tracer* tracer, const CString& portName)
    : ErrorHandlerInterface(keys::wrapper::kCategory), m_settings(settings), m_tracer(tracer)
{
    // The caller, the worker and a cancel from another thread reach it.
    guardErrorState();
    if (m_settings->isIPComm()) {
        auto* network = dynamic_cast<NetworkMgmt*>(m_settings->findSettings(keys::network::kCategory));
        m_tcp.set(new NetworkInterface(registryBacked, network, false));
        m_settings->setNext(m_tcp.get()->getNetworkMgmt());
    } else {
        auto* serial = dynamic_cast<SerialCommMgmt*>(m_settings->findSettings(keys::serialComm::kCategory));
        m_serial.set(new SerialAsynchInterface(portName, true, false, registryBacked, serial));
        m_settings->setNext(m_serial.get()->getSerialCommMgmt());
    }
    takePorts();
}

void Wrapper_PhysicalInterfaceHandler::takePorts()
{
    m_sourcePort = m_settings->getSrcPort();
    m_destinationPort = m_settings->getDestPort();
}

Wrapper_PhysicalInterfaceHandler::~Wrapper_PhysicalInterfaceHandler()
{
    // The line's settings are gone with it.
    m_settings->setNext(nullptr);
}

DWORD Wrapper_PhysicalInterfaceHandler::responseTimeout() const
{
    const int ms = m_settings->getNetworkResponseTimeout();
    return ms > 0 ? static_cast<DWORD>(ms) : 0;
}

DWORD Wrapper_PhysicalInterfaceHandler::getResponseWaitMs() const
{
    const DWORD response = responseTimeout();
    if (NetworkInterface* network = m_tcp.get(); network && network->getClient())
        return static_cast<DWORD>(network->getClient()->effectiveTimeout(static_cast<int>(response)));
    return response;
}

void Wrapper_PhysicalInterfaceHandler::traceText(const CString& text, const ByteArray* octets, DWORD level) const
{
    if (!m_tracer || !m_tracer->isEnabled() || m_tracer->getLevel() > level)
        return;
    if (!octets) {
        m_tracer->trace(text);
        return;
    }
    CString line = text;
    if (!line.IsEmpty())
        line += " ";
    line += NetworkTraceMask::toTraceText(*octets, NetworkTraceMask::wayOf(text.GetString()));
    m_tracer->trace(line);
}

void Wrapper_PhysicalInterfaceHandler::setError(DWORD code)
{
    if (code == Wrapper_Error::NO_ERROR_CODE)
        return;
    const RealError* cause = nullptr;
    if (code == Wrapper_Error::LOWER_LAYER) {
        if (m_tcp.get() && m_tcp.get()->hasError())
            cause = m_tcp.get()->getError();
        else if (m_serial.get() && m_serial.get()->hasError())
            cause = m_serial.get()->getError();
    }
    addError(code, SEVERITY_ERROR, cause);
}

void Wrapper_PhysicalInterfaceHandler::noteErrorStep(const CString& step)
{
    auto lock = lockErrorState();
    RealError* held = getErrorStatus()->getHead();
    if (held && held->getDetailText().IsEmpty())
        held->setDetailText(step);
}

bool Wrapper_PhysicalInterfaceHandler::isDisconnected() const
{
    if (m_tcp.get())
        return !m_tcp.get()->isConnected();
    return !m_serial.get() || !m_serial.get()->isOpen();
}

void Wrapper_PhysicalInterfaceHandler::open()
{
    // Nothing of an earlier connection belongs to this one.
    m_receiveBuffer.clear();
    takePorts();
    if (NetworkInterface* tcp = m_tcp.get()) {
        traceText("open (WRAPPER on TCP/IP)", nullptr, 1);
        tcp->openConnection(CString(), 0);
        if (tcp->hasError())
            setError(Wrapper_Error::LOWER_LAYER);
    } else if (SerialAsynchInterface* serial = m_serial.get()) {
        traceText("open (WRAPPER on serial com)", nullptr, 1);
        serial->open();
        if (!hasError())
            setSerialProtocolOptions();
        if (serial->hasError())
            setError(Wrapper_Error::LOWER_LAYER);
    }
    m_settings->notifyEvent(WrapperMgmt::EVENT_OPEN_OR_CLOSING);
}

void Wrapper_PhysicalInterfaceHandler::close()
{
    traceText("close", nullptr, 1);
    m_settings->notifyEvent(WrapperMgmt::EVENT_OPEN_OR_CLOSING);
    if (NetworkInterface* tcp = m_tcp.get()) {
        tcp->closeConnection();
        if (tcp->hasError())
            setError(Wrapper_Error::LOWER_LAYER);
    } else if (SerialAsynchInterface* serial = m_serial.get()) {
        serial->close();
        if (serial->hasError())
            setError(Wrapper_Error::LOWER_LAYER);
    }
    m_receiveBuffer.clear();
    m_settings->notifyEvent(WrapperMgmt::EVENT_CLOSED);
}

void Wrapper_PhysicalInterfaceHandler::reset()
{
    traceText("reset", nullptr, 1);
    if (m_tcp.get())
        m_tcp.get()->reset();
    else if (m_serial.get())
        m_serial.get()->reset();
    m_receiveBuffer.clear();
    resetError();
}

void Wrapper_PhysicalInterfaceHandler::cancel()
{
    traceText("cancel", nullptr, 1);
    if (NetworkInterface* tcp = m_tcp.get()) {
        // Recorded first, so that a receive that the abort wakes on another
        // thread finds the cancel and not its own lower-layer failure.
        setError(Wrapper_Error::CANCELLED);
        if (tcp->isConnected())
            tcp->cancel();
        tcp->closeConnection();
    } else if (SerialAsynchInterface* serial = m_serial.get()) {
        serial->cancel();
        if (serial->hasError())
            setError(Wrapper_Error::LOWER_LAYER);
    }
}

void Wrapper_PhysicalInterfaceHandler::send(const ByteArray& apdu)
{
    traceText("send message", nullptr, 1);
    Wrapper_Message message(m_settings, m_sourcePort, m_destinationPort, apdu);
    traceText(message.headerText(), nullptr, 0);
    const ByteArray& octets = message.encode();
    traceText("S->", &octets, 2);

    platform::Event done(true, false);
    // The response time-out bounds the write (the line raises it for slow
    // networks); an open-ended one would leave the line to pick any.
    SerialSendRequest request(&octets, done.handle(), static_cast<int>(responseTimeout()), false);
    if (NetworkInterface* tcp = m_tcp.get()) {
        tcp->send(&request);
        if (tcp->hasError()) {
            setError(Wrapper_Error::LOWER_LAYER);
            traceText("S-> Error or Timeout", nullptr, 2);
        }
    } else if (SerialAsynchInterface* serial = m_serial.get()) {
        serial->send(&request, false);
        if (serial->hasError())
            setError(Wrapper_Error::LOWER_LAYER);
    } else {
        request.signalCompletion();
    }
    ++m_sent;
    done.wait(INFINITE_WAIT);
}

void Wrapper_PhysicalInterfaceHandler::receive(ByteArray& apdu)
{
    traceText("receive message", nullptr, 1);
    if (m_tcp.get())
        receiveOverTcp(apdu);
    else
        receiveOverSerial(apdu);
}

void Wrapper_PhysicalInterfaceHandler::sendReceive(const ByteArray& request, ByteArray& response)
{
    m_settings->notifyActivity();
    send(request);
    m_settings->notifyActivity();
    receive(response);
}

std::size_t Wrapper_PhysicalInterfaceHandler::missingOctets() const
{
    if (m_receiveBuffer.size() < Wrapper_Message::kHeaderSize)
        return Wrapper_Message::kHeaderSize - m_receiveBuffer.size();
    const std::size_t length = (static_cast<std::size_t>(m_receiveBuffer[6]) << 8) | m_receiveBuffer[7];
    const std::size_t whole = Wrapper_Message::kHeaderSize + length;
    return whole > m_receiveBuffer.size() ? whole - m_receiveBuffer.size() : 0;
}

bool Wrapper_PhysicalInterfaceHandler::takeMessage(ByteArray& apdu, bool& failed)
{
    failed = false;
    const std::size_t size = Wrapper_Message::completeSize(m_receiveBuffer);
    if (size == 0)
        return false;
    const ByteArray first(m_receiveBuffer.begin(), m_receiveBuffer.begin() + static_cast<long>(size));
    m_receiveBuffer.erase(m_receiveBuffer.begin(), m_receiveBuffer.begin() + static_cast<long>(size));

    Wrapper_Message message(m_settings);
    message.parse(first);
    if (message.hasError()) {
        // No way to find the next header behind a broken one.
        m_receiveBuffer.clear();
        switch (message.getErrorCode()) {
        case Wrapper_Error::INVALID_DATA:
            traceText("ERROR: Invalid data in wrapper protocol.", nullptr, 0);
            break;
        case Wrapper_Error::UNSUPPORTED_VERSION:
            traceText("ERROR: Unknown or not supported version of wrapper protocol.", nullptr, 0);
            break;
        default:
            traceText("ERROR: Incomplete wrapper message.", nullptr, 0);
            break;
        }
        setError(message.getErrorCode());
        failed = true;
        return false;
    }
    traceText(message.headerText(), nullptr, 0);
    // The answer must come from the wPort that the request went to.
    if (message.getSourcePort() != m_destinationPort) {
        CString line;
        line.Format("ERROR: answer from wPort %u, request sent to wPort %u", unsigned{message.getSourcePort()},
                    unsigned{m_destinationPort.load()});
        traceText(line, nullptr, 0);
        m_receiveBuffer.clear();
        setError(Wrapper_Error::INVALID_DATA);
        failed = true;
        return false;
    }
    apdu.insert(apdu.end(), message.getPayload().begin(), message.getPayload().end());
    return true;
}

Wrapper_PhysicalInterfaceHandler::Block Wrapper_PhysicalInterfaceHandler::receiveMessage(ByteArray& block,
                                                                                        std::size_t count)
{
    traceText("receiveMessage", nullptr, 1);
    NetworkInterface* tcp = m_tcp.get();
    platform::Event done(true, false);
    // Sized to what the message still lacks, so that the request comes back
    // as soon as it is whole and never takes octets of the next message.
    SerialReceiveRequest request(&block, done.handle(), static_cast<int>(count), static_cast<int>(responseTimeout()),
                                 true);
    tcp->receive(&request);
    done.wait(INFINITE_WAIT);
    if (!tcp->hasError() && !tcp->hasTimedOut()) {
        ++m_received;
        traceText("R<-", &block, 2);
        return Block::Ok;
    }
    if (!tcp->hasError()) {
        traceText("R<- Timeout", nullptr, 2);
        setError(Wrapper_Error::NO_RESPONSE);
        return Block::TimedOut;
    }
    traceText("ERROR", nullptr, 2);
    setError(Wrapper_Error::LOWER_LAYER);
    return Block::Failed;
}

void Wrapper_PhysicalInterfaceHandler::receiveOverTcp(ByteArray& apdu)
{
    NetworkInterface* tcp = m_tcp.get();
    if (!tcp || tcp->hasError()) {
        setError(Wrapper_Error::LOWER_LAYER);
        return;
    }
    int emptyBlocks = 0;
    for (;;) {
        bool failed = false;
        if (takeMessage(apdu, failed)) {
            traceText("DataBuffer:", &apdu, 0);
            return;
        }
        if (failed)
            return;
        if (m_receiveBuffer.size() >= Wrapper_Message::kHeaderSize) {
            Wrapper_Message header(m_settings);
            header.parse(ByteArray(m_receiveBuffer.begin(), m_receiveBuffer.begin() + Wrapper_Message::kHeaderSize));
            CString line;
            line.Format("message not complete yet, more to receivce:  %i Bytes of %i received",
                        static_cast<int>(apdu.size()), static_cast<int>(header.getLength()));
            traceText(line, nullptr, 0);
        }
        ByteArray block;
        if (receiveMessage(block, missingOctets()) != Block::Ok)
            return;
        if (block.empty()) {
            if (++emptyBlocks >= kMaxEmptyBlocks) {
                setError(Wrapper_Error::INCOMPLETE);
                return;
            }
            continue;
        }
        emptyBlocks = 0;
        m_receiveBuffer.insert(m_receiveBuffer.end(), block.begin(), block.end());
    }
}

Wrapper_PhysicalInterfaceHandler::Block Wrapper_PhysicalInterfaceHandler::receiveSerialBlock(ByteArray& block,
                                                                                            std::size_t count)
{
    SerialAsynchInterface* serial = m_serial.get();
    platform::Event done(true, false);
    SerialReceiveRequest request(&block, done.handle(), static_cast<int>(count), static_cast<int>(responseTimeout()),
                                 true);
    serial->receive(&request);
    done.wait(INFINITE_WAIT);
    if (serial->hasError() || serial->hasTimedOut()) {
        const bool timedOut = serial->hasTimedOut();
        setError(Wrapper_Error::LOWER_LAYER);
        traceText(timedOut ? "R<- Timeout" : "ERROR", nullptr, 2);
        return timedOut ? Block::TimedOut : Block::Failed;
    }
    ++m_received;
    return Block::Ok;
}

void Wrapper_PhysicalInterfaceHandler::receiveOverSerial(ByteArray& apdu)
{
    SerialAsynchInterface* serial = m_serial.get();
    if (!serial || serial->hasError())
        return;
    // The header, then the payload it announces: two reads at most.
    for (int read = 0; read < 3; ++read) {
        bool failed = false;
        if (takeMessage(apdu, failed)) {
            traceText("R<-", &apdu, 2);
            return;
        }
        if (failed || read == 2)
            return;
        ByteArray block;
        if (receiveSerialBlock(block, missingOctets()) != Block::Ok)
            return;
        m_receiveBuffer.insert(m_receiveBuffer.end(), block.begin(), block.end());
    }
}

void Wrapper_PhysicalInterfaceHandler::setSerialProtocolOptions()
{
    SerialAsynchInterface* serial = m_serial.get();
    if (!serial)
        return;
    if (serial->isOpen())
        serial->clearTheBuffers();
    else
        serial->open();
    if (SerialCommMgmt* portSettings = serial->getSerialCommMgmt()) {
        portSettings->setReloadOptionsBeforeOpening(false);
        if (portSettings->isExternalPortHandling())
            serial->detectEcho();
    }
    traceText("set SERIAL Protocol Options", nullptr, 0);

    SerialPortOptions* options = serial->getPortOptions();
    if (options) {
        options->setReadIntervalTimeout(0xFFFFFFFF);
        options->setReadTotalTimeoutMultiplier(0xFFFFFFFF);
        options->setReadTotalTimeoutConstant(0x7FFFFFFF);
        options->setWriteTotalTimeoutConstant(0x7FFFFFFF);
        options->setByteSize(8);
        options->setStopBits(ONESTOPBIT);
        const int parity = serial->getSerialCommMgmt() ? serial->getSerialCommMgmt()->getPortParity() : 0;
        options->setParity(parity == 1 ? EVENPARITY : parity == 2 ? ODDPARITY : NOPARITY);
        options->setInX(false);
        options->setOutX(false);
        options->setXonLimit(0);
        options->setXoffLimit(0);
        options->setXoffChar(0);
        options->setRtsControl(RTS_CONTROL_ENABLE);
        options->setDtrControl(DTR_CONTROL_ENABLE);
        options->setDsrSensitivity(false);
        const DWORD baud = serial->getCurrentBaudrate();
        if (baud != 0)
            options->setBaudRate(baud);
        options->setContinuationTimeout(m_settings->getNetworkResponseTimeout());

        serial->applyOptions(*options);
    }
    if (serial->hasError())
        setError(Wrapper_Error::LOWER_LAYER);
}
