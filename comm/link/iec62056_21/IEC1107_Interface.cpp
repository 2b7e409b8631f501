#include "comm/link/iec62056_21/IEC1107_Interface.h"

#include "base/ConfigKeys.h"
#include "comm/link/hdlc/HDLC_Interface.h"
#include "comm/link/iec62056_21/IEC1107_C_Implementation.h"
#include "comm/link/iec62056_21/IEC1107_S_Implementation.h"

IEC1107_Interface::IEC1107_Interface(const CString& portName, bool server, bool useRegistry,
                                     BaseManagement* settingsChain)
    : InterfaceBase(keys::iec1107::kCategory)
{
    if (server)
        m_implementation = std::make_unique<IEC1107_S_Implementation>(portName, useRegistry, settingsChain);
    else
        m_implementation = std::make_unique<IEC1107_C_Implementation>(portName, useRegistry, settingsChain);
    setDelegate(m_implementation.get());
    setLowerLayer(m_implementation->getHDLCInterface());
}

IEC1107_Interface::~IEC1107_Interface()
{
    if (!m_implementation->isClosed() && !m_implementation->hasError())
        m_implementation->close(false);
    setLowerLayer(nullptr);
    setDelegate(nullptr);
    m_implementation.reset();
}

void IEC1107_Interface::openModeE() { m_implementation->openModeE(); }
void IEC1107_Interface::openModeC() { m_implementation->openModeC(); }
void IEC1107_Interface::openDataReadout(ByteArray* buffer) { m_implementation->openDataReadout(buffer); }
void IEC1107_Interface::close(bool closeLine) { m_implementation->close(closeLine); }
void IEC1107_Interface::reset() { m_implementation->reset(); }
bool IEC1107_Interface::isClosed() const { return m_implementation->isClosed(); }
void IEC1107_Interface::cancel() { m_implementation->cancel(); }

void IEC1107_Interface::sendReceive(const ByteArray* octets, ByteArray* buffer)
{
    m_implementation->sendReceive(octets, buffer);
}

void IEC1107_Interface::send(const ByteArray* octets) { m_implementation->send(octets); }
void IEC1107_Interface::receive(ByteArray* buffer) { m_implementation->receive(buffer); }
void IEC1107_Interface::switchBaudrate(int rate) { m_implementation->switchBaudrate(rate); }

void IEC1107_Interface::addCommand(int kind, const CString& address, const CString& data, bool flag)
{
    m_implementation->getCommandHandler().addCommand(kind, address, data, flag);
}

void IEC1107_Interface::addCommand(int kind, const ByteArray& address, const ByteArray& data, bool flag)
{
    m_implementation->getCommandHandler().addCommand(kind, address, data, flag);
}

void IEC1107_Interface::addCommandItem(IEC1107_CommandItem* item)
{
    m_implementation->getCommandHandler().addCommandItem(item);
}

void IEC1107_Interface::clearCommands() { m_implementation->getCommandHandler().clearCommands(); }

void IEC1107_Interface::loadCommandFile(const CString& path, bool closeAtEnd)
{
    m_implementation->getCommandHandler().loadCommandFile(path);
    m_implementation->executeCommands(closeAtEnd);
}

void IEC1107_Interface::loadCommandLine(const CString& line)
{
    m_implementation->getCommandHandler().loadCommandLine(line);
}

void IEC1107_Interface::executeCommands(bool closeAtEnd) { m_implementation->executeCommands(closeAtEnd); }

CString IEC1107_Interface::findCommandResult(int kind, const CString& address, const CString& data)
{
    return m_implementation->getCommandHandler().findCommandResult(kind, address, data);
}

CString IEC1107_Interface::getCommandResult(int index) { return m_implementation->getCommandHandler().getCommandResult(index); }

IEC1107Mgmt& IEC1107_Interface::getIEC1107Mgmt() { return m_implementation->getSettings(); }
CString IEC1107_Interface::getDeviceId() const { return m_implementation->getDeviceId(); }
CString IEC1107_Interface::getManufacturerId() const { return m_implementation->getManufacturerId(); }
CString IEC1107_Interface::getIdentificationLine() const { return m_implementation->getIdentificationLine(); }
DWORD IEC1107_Interface::getSendCount() const { return m_implementation->getSendCount(); }
DWORD IEC1107_Interface::getReceiveCount() const { return m_implementation->getReceiveCount(); }
Tracer* IEC1107_Interface::getTracer() { return &m_implementation->getTracer(); }

void IEC1107_Interface::attachSettingsObserver(AdvObserver* observer, InterThreadNotifyPost* poster)
{
    m_implementation->getSettings().attachSettingsObserver(observer, poster);
}

void IEC1107_Interface::detachSettingsObserver(AdvObserver* observer)
{
    m_implementation->getSettings().detachSettingsObserver(observer);
}

void IEC1107_Interface::reportMeterError(const CString& text) { m_implementation->reportMeterError(text); }
