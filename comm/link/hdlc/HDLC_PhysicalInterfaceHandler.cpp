#include "comm/link/hdlc/HDLC_PhysicalInterfaceHandler.h"

#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "base/Tracer.h"
#include "comm/layer/SerialPhysicalInterface.h"
#include "comm/link/hdlc/HDLC_Implementation.h"
#include "comm/link/hdlc/HDLC_StateMachine.h"
#include "comm/physical/NetworkInterface.h"
#include "comm/physical/SerialAsynchInterface.h"
#include "platform/Thread.h"

namespace {

constexpr DWORD kSlowRate = 2400;
constexpr DWORD kSlowRateInterCharTimeout = 65;
constexpr const char* kModemPortName = "Modem";

BYTE dcbParity(int portParity)
{
    switch (portParity) {
    case 1:
        return EVENPARITY;
    case 2:
        return ODDPARITY;
    default:
        return NOPARITY;
    }
}

} // namespace

HDLC_PhysicalInterfaceHandler::HDLC_PhysicalInterfaceHandler(SerialPhysicalInterface* lowerLayer, bool registryBacked)
    : ErrorHandlerInterface(keys::hdlc::kCategory), m_registryBacked(registryBacked)
{
    guardErrorState();
    m_serialLine = dynamic_cast<SerialAsynchInterface*>(lowerLayer);
    if (!m_serialLine)
        m_networkLine = dynamic_cast<NetworkInterface*>(lowerLayer);
    if (lowerLayer)
        setDelegate(lowerLayer);
}

HDLC_PhysicalInterfaceHandler::~HDLC_PhysicalInterfaceHandler() = default;

bool HDLC_PhysicalInterfaceHandler::cancel()
{
    if (m_serialLine) {
        m_serialLine->cancel();
        return true;
    }
    if (!m_networkLine)
        return false;
    m_networkLine->traceMessage("cancel", 2);
    if (m_networkLine->hasError())
        return false;
    if (!m_networkLine->isConnected())
        return false;
    if (m_networkLine->getClient())
        m_networkLine->cancel();
    return true;
}

void HDLC_PhysicalInterfaceHandler::close()
{
    if (m_serialLine)
        m_serialLine->close();
    else if (m_networkLine)
        m_networkLine->closeConnection();
}

bool HDLC_PhysicalInterfaceHandler::hasTimedOut()
{
    if (m_serialLine)
        return m_serialLine->hasTimedOut();
    return m_networkLine && m_networkLine->hasTimedOut();
}

void HDLC_PhysicalInterfaceHandler::clearInput()
{
    if (m_serialLine)
        m_serialLine->clearTheBuffers();
}

bool HDLC_PhysicalInterfaceHandler::isOpen()
{
    if (m_serialLine)
        return m_serialLine->isOpen();
    return isConnected();
}

bool HDLC_PhysicalInterfaceHandler::isConnected() { return m_networkLine && m_networkLine->isConnected(); }

bool HDLC_PhysicalInterfaceHandler::isExternalPortHandling()
{
    return m_serialLine && m_serialLine->getSerialCommMgmt() &&
           m_serialLine->getSerialCommMgmt()->isExternalPortHandling();
}

void HDLC_PhysicalInterfaceHandler::open()
{
    if (m_serialLine)
        m_serialLine->open(nullptr);
    else if (m_networkLine)
        m_networkLine->openConnection(CString(), 0);
}

void HDLC_PhysicalInterfaceHandler::reset()
{
    if (m_serialLine)
        m_serialLine->reset();
    else if (m_networkLine)
        m_networkLine->reset();
}

DWORD HDLC_PhysicalInterfaceHandler::getTransmissionRate()
{
    if (m_serialLine)
        return m_serialLine->isOpen() ? m_serialLine->getCurrentBaudrate() : 0;
    return m_networkLine ? static_cast<DWORD>(NetworkInterface::kBaudrate) : 0;
}

void HDLC_PhysicalInterfaceHandler::send(SerialSendRequest* request)
{
    if (!request)
        return;
    request->setApplyParity(false);
    if (m_serialLine)
        m_serialLine->send(request, false);
    else if (m_networkLine)
        m_networkLine->send(request);
    else
        request->signalCompletion();
}

void HDLC_PhysicalInterfaceHandler::receive(SerialReceiveRequest* request)
{
    if (!request)
        return;
    if (m_serialLine)
        m_serialLine->receive(request);
    else if (m_networkLine)
        m_networkLine->receive(request);
    else
        request->signalCompletion();
}

bool HDLC_PhysicalInterfaceHandler::isModemLine()
{
    if (m_registryBacked)
        return CAppRegistry().readNumber(keys::serialComm::kSection, keys::serialComm::kModemType, 0) != 0;
    if (m_serialLine)
        return m_serialLine->getModemType() > 0;
    return m_networkLine && m_networkLine->getNetworkMgmt()->getUseNetworkDelays();
}

void HDLC_PhysicalInterfaceHandler::setProtocolOptions(HDLC_Implementation& engine)
{
    if (!engine.hasError()) {
        if (m_serialLine) {
            if (m_serialLine->isOpen())
                m_serialLine->clearTheBuffers();
            else
                m_serialLine->open(nullptr);
            SerialCommMgmt* port = m_serialLine->getSerialCommMgmt();
            port->setParityType(0);
            if (port->isEchoSelfDetection())
                m_serialLine->detectEcho();
            engine.trace("set HDLC Protocol Options", 1);

            if (SerialPortOptions* options = m_serialLine->getPortOptions()) {
                const HDLCMgmt& settings = engine.getSettings();
                options->setReadIntervalTimeout(0xFFFFFFFF);
                options->setReadTotalTimeoutMultiplier(0xFFFFFFFF);
                options->setReadTotalTimeoutConstant(0x7FFFFFFF);
                options->setWriteTotalTimeoutConstant(0x7FFFFFFF);
                options->setByteSize(8);
                options->setStopBits(ONESTOPBIT);
                options->setParity(dcbParity(port->getPortParity()));
                options->setInX(false);
                options->setOutX(false);
                options->setXonLimit(0);
                options->setXoffLimit(0);
                options->setXoffChar(0);
                options->setRtsControl(RTS_CONTROL_ENABLE);
                options->setDtrControl(DTR_CONTROL_ENABLE);
                if (const DWORD rate = m_serialLine->getCurrentBaudrate(); rate != 0)
                    options->setBaudRate(rate);
                DWORD continuation;
                if (settings.getInterCharBasedReceiving()) {
                    if (port->isExternalPortHandling() && port->getPortName() == kModemPortName) {
                        continuation = settings.getInterCharTimeoutExternal();
                    } else if (options->getLineSettings().BaudRate == kSlowRate &&
                               settings.getInterCharTimeout() <= 64) {
                        engine.trace("set InterCharTimout to 65 --> Known problems with 2400 bd", 1);
                        continuation = kSlowRateInterCharTimeout;
                    } else {
                        continuation = settings.getInterCharTimeout();
                    }
                } else {
                    continuation =
                        engine.useModemTimeouts() ? settings.getGSMReceiveTimeout() : settings.getReceiveTimeout();
                }
                options->setContinuationTimeout(static_cast<int>(continuation));
                options->setDsrSensitivity(false);

                m_serialLine->applyOptions(*options);
            }
            if (m_serialLine->hasError())
                engine.getStateMachine()->toError(HDLC_Implementation::ERR_LOWER_LAYER);
        } else if (m_networkLine) {
            m_networkLine->getNetworkMgmt()->setParityType(0);
        }
    }
    platform::setCurrentThreadPriority(THREAD_PRIORITY_NORMAL);
}
