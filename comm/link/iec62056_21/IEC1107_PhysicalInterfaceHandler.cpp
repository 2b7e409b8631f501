#include "comm/link/iec62056_21/IEC1107_PhysicalInterfaceHandler.h"

#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "comm/physical/NetworkInterface.h"
#include "comm/physical/SerialAsynchInterface.h"

IEC1107_PhysicalInterfaceHandler::IEC1107_PhysicalInterfaceHandler(SerialPhysicalInterface* line, bool useRegistry)
    : ErrorHandlerInterface(keys::iec1107::kCategory), m_useRegistry(useRegistry)
{
    guardErrorState();
    if (auto* serial = dynamic_cast<SerialAsynchInterface*>(line)) {
        m_serial.reset(serial);
        setDelegate(serial);
    } else if (auto* network = dynamic_cast<NetworkInterface*>(line)) {
        m_network.reset(network);
        setDelegate(network);
    } else {
        delete line;
    }
}

IEC1107_PhysicalInterfaceHandler::~IEC1107_PhysicalInterfaceHandler()
{
    setDelegate(nullptr);
    m_serial.reset();
    m_network.reset();
}

SerialPhysicalInterface* IEC1107_PhysicalInterfaceHandler::getLine() const
{
    if (m_serial)
        return m_serial.get();
    return m_network.get();
}

bool IEC1107_PhysicalInterfaceHandler::isOpen() const
{
    if (m_serial)
        return m_serial->isOpen();
    return m_network && m_network->isConnected();
}

void IEC1107_PhysicalInterfaceHandler::openLine()
{
    if (m_serial)
        m_serial->open();
    else if (m_network)
        m_network->openConnection(CString(), 0);
}

void IEC1107_PhysicalInterfaceHandler::resetLine()
{
    if (m_serial)
        m_serial->reset();
    else if (m_network)
        m_network->reset();
}

void IEC1107_PhysicalInterfaceHandler::cancelTransfer()
{
    if (m_serial)
        m_serial->cancel();
    else if (m_network)
        m_network->cancel();
}

void IEC1107_PhysicalInterfaceHandler::closeLine()
{
    if (m_serial)
        m_serial->close();
    else if (m_network)
        m_network->closeConnection();
}

void IEC1107_PhysicalInterfaceHandler::startReceive(SerialReceiveRequest* request)
{
    if (m_serial)
        m_serial->receive(request);
    else if (m_network)
        m_network->receive(request);
    else if (request)
        request->signalCompletion();
}

void IEC1107_PhysicalInterfaceHandler::startSend(SerialSendRequest* request, bool waitUntilSent)
{
    if (!request)
        return;
    request->setApplyParity(true);
    if (m_serial)
        m_serial->send(request, waitUntilSent);
    else if (m_network)
        m_network->send(request);
    else
        request->signalCompletion();
}

bool IEC1107_PhysicalInterfaceHandler::hasTimedOut() const { return m_serial && m_serial->hasTimedOut(); }

float IEC1107_PhysicalInterfaceHandler::getCharacterTime() const
{
    return m_serial ? m_serial->getCharacterTime() : 1.0f;
}

bool IEC1107_PhysicalInterfaceHandler::isExternalPortHandling() const
{
    return m_serial && m_serial->getSerialCommMgmt()->isExternalPortHandling();
}

bool IEC1107_PhysicalInterfaceHandler::isExternalPortAsModem() const
{
    return m_serial && m_serial->getSerialCommMgmt()->isExternalPortAsModem();
}

bool IEC1107_PhysicalInterfaceHandler::isModemConnection() const
{
    if (m_useRegistry)
        return CAppRegistry().readNumber(keys::serialComm::kSection, keys::serialComm::kModemType, 0) != 0;
    if (m_serial)
        return m_serial->getSerialCommMgmt()->getModemType() != 0;
    if (m_network)
        return m_network->getNetworkMgmt()->getModemType() != 0;
    return false;
}
