/*
 * Serves serial ports as numbered lines: initialize fills the port list, and a device id is an
 * index into that list for names and new lines alike. Until initialize has run the list is empty,
 * so every id is unknown.
 */
#include "comm/physical/ModemLineProvider.h"

#include "platform/SerialPort.h"

bool ModemLineProvider::getCaps(int /*deviceId*/, ModemLineCaps& caps) const
{
    caps = ModemLineCaps();
    return true;
}

SerialModemLineProvider::SerialModemLineProvider(const platform::AtModemOptions& options, const CStringArray& ports)
    : m_options(options)
{
    m_fixedPorts.Copy(ports);
}

DWORD SerialModemLineProvider::initialize(int& deviceCount)
{
    // Found ports are appended below, so without this a second call would list them twice.
    m_ports.RemoveAll();
    if (m_fixedPorts.GetSize() > 0) {
        m_ports.Copy(m_fixedPorts);
    } else {
        for (const platform::SerialDeviceInfo& info : platform::enumerateSerialPorts())
            m_ports.Add(info.portName);
    }
    deviceCount = static_cast<int>(m_ports.GetSize());
    return 0;
}

CString SerialModemLineProvider::getLineName(int deviceId) const
{
    // With two ports, ids 0 and 1 have names, while -1 and 2 give an empty string.
    return deviceId >= 0 && deviceId < m_ports.GetSize() ? m_ports[deviceId] : CString();
}

void SerialModemLineProvider::configure(const CString& initString, const CString& dialCommand, DWORD baudRate)
{
    m_options.initString = initString;
    m_options.dialCommand = dialCommand;
    m_options.baudRate = baudRate;
}

std::unique_ptr<platform::TelephonyLine> SerialModemLineProvider::createLine(int deviceId)
{
    if (deviceId < 0 || deviceId >= m_ports.GetSize())
        return nullptr;
    return std::make_unique<platform::AtModemLine>(m_ports[deviceId], m_options);
}
