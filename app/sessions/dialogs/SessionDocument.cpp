/*
 * Answers the dialogs' lists of serial ports, modem lines and network adapters from the machine,
 * or from a replacement handed to set.
 */
#include "app/sessions/dialogs/SessionDocument.h"

#include "comm/physical/Modem.h"
#include "comm/physical/Network_Adapter.h"
#include "platform/SerialPort.h"

namespace {

ConnectorInterfaces* g_interfaces = nullptr;

} // namespace

CStringArray ConnectorInterfaces::serialPorts()
{
    CStringArray names;
    for (const platform::SerialDeviceInfo& device : platform::enumerateSerialPorts())
        names.Add(device.portName);
    return names;
}

CStringArray ConnectorInterfaces::modemLines()
{
    return Modem::listLineNames();
}

Network_Adapter& ConnectorInterfaces::adapters()
{
    if (!m_adapters)
        m_adapters = std::make_unique<Network_Adapter>();
    return *m_adapters;
}

ConnectorInterfaces& ConnectorInterfaces::current()
{
    static ConnectorInterfaces machine;
    // The static instance is built on the first call and kept as the fallback, so set(nullptr)
    // brings back the same object with the adapters it has already made.
    return g_interfaces ? *g_interfaces : machine;
}

void ConnectorInterfaces::set(ConnectorInterfaces* interfaces)
{
    g_interfaces = interfaces;
}
