#include "app/options/CSerialPortPropertyPage.h"

#include "base/CAppRegistry.h"
#include "views/controls/RegistryControls.h"

namespace {
constexpr const char* kSerial = "SerialComm";
}

CSerialPortPropertyPage::CSerialPortPropertyPage(CQorOptions* sheet)
    : PersistentPropertyPage(kTemplateId, "Interfaces", sheet, CommunicationGroup)
{
    m_currentInterface = CAppRegistry().readString(kSerial, "PortDefault", "COM1");
    ownCombo(ID_MODEM_TYPE, kSerial, "ModemType", 0, false,
             {"PSTN only (default)", "GSM (either PC or Meter side)"});
    ownCombo(ID_ECHO, CString(), "WaitForEcho", 0, false,
             {"no echo (e.g. electrical interface)", "echo (e.g. optical head)"});
    ownCombo(ID_PARITY, CString(), "SerialCommSoftParity", 1, false,
             {"Hard Parity (ParityBit created and handled by UART)",
              "Soft Parity (ParityBit created and handled by Tool)"});
    bindInterfaceSection(CString(kSerial) + "\\" + (isModemSelected() ? CString(kModem) : m_currentInterface));
}

bool CSerialPortPropertyPage::isAvailable(const CString&)
{
    return false;
}

void CSerialPortPropertyPage::bindInterfaceSection(const CString& section)
{
    boundAt(ID_ECHO)->bindNumber(section, "WaitForEcho", 0);
    boundAt(ID_PARITY)->bindNumber(section, "SerialCommSoftParity", 1);
}

CString CSerialPortPropertyPage::getSelectedInterfaceName() const
{
    if (m_currentInterface == kModem)
        return CAppRegistry().readString(kSerial, "ModemLine", CString());
    return m_currentInterface;
}

bool CSerialPortPropertyPage::isModemSelected() const
{
    return m_currentInterface == kModem;
}

void CSerialPortPropertyPage::exportRegistryText(CString& out)
{
    const bool modem = isModemSelected();
    const CString name = modem ? CString(kModem) : m_currentInterface;
    writeSectionLine(out, kSerial, true);
    writeValueLine(out, "PortDefault", false, name);
    writeSectionLine(out, CString(kSerial) + "\\" + name, true);
    writeBound(out, ID_ECHO, true);
    writeBound(out, ID_PARITY, true);
    writeValueLine(out, "ExternalPortHandling", true, modem ? "1" : "0");
    if (!modem)
        return;
    writeSectionLine(out, kSerial, true);
    writeValueLine(out, "ModemLine", false, getSelectedInterfaceName());
    writeBound(out, ID_MODEM_TYPE, true);
}
