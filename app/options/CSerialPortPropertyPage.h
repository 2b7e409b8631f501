#pragma once
// The per-interface serial settings: the default interface, its echo and
// parity source, the modem type. The sheet lists it without a tab; its
// export still goes into a communication options file.
#include "app/options/PersistentPropertyPage.h"

class CSerialPortPropertyPage : public PersistentPropertyPage {
public:
    enum : int { kTemplateId = 4508, ID_INTERFACE = 4985, ID_ECHO = 4687, ID_PARITY = 4992, ID_MODEM_TYPE = 4838 };
    static constexpr const char* kModem = "Modem";

    explicit CSerialPortPropertyPage(CQorOptions* sheet);

    // This program's tool kind never shows the page.
    bool isAvailable(const CString& name) override;
    CString getSelectedInterfaceName() const;
    bool isModemSelected() const;
    void exportRegistryText(CString& out) override;

private:
    void bindInterfaceSection(const CString& section);

    CString m_currentInterface;
};
