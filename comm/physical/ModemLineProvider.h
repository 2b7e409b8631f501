#pragma once
// The telephone lines a modem can use, numbered from 0 as the connection
// dialog lists them, and what each line can do.
#include <memory>

#include "platform/CString.h"
#include "platform/Telephony.h"
#include "platform/Types.h"

// What the modem checks of a line before it opens and dials it.
struct ModemLineCaps {
    // Dial tokens a line understands (the others stop a dial string).
    static constexpr DWORD kDialBilling = 0x40;  // "$"
    static constexpr DWORD kDialQuiet = 0x80;    // "@"
    static constexpr DWORD kDialDialtone = 0x100; // "W", "w"

    bool present = true; // false: the line's capabilities cannot be read
    bool voice = true;
    bool dataModem = true;
    bool makeCall = true;
    bool addressMakeCall = true;
    DWORD devCapFlags = kDialBilling | kDialQuiet | kDialDialtone;
    bool canDialInParts = false;
};

class ModemLineProvider {
public:
    virtual ~ModemLineProvider() = default;

    // Takes stock of the lines: 0, or a line result (0x8000xxxx) on failure.
    virtual DWORD initialize(int& deviceCount) = 0;
    virtual void shutdown() {}
    // Empty for a line without a name.
    virtual CString getLineName(int deviceId) const = 0;
    // False when the line's capabilities cannot be read.
    virtual bool getCaps(int deviceId, ModemLineCaps& caps) const;
    // A new, unopened line; null for an unknown id.
    virtual std::unique_ptr<platform::TelephonyLine> createLine(int deviceId) = 0;
    // The user's set-up of the modem for the lines made from now on: its
    // init string, dial command and port rate.
    virtual void configure(const CString& /*initString*/, const CString& /*dialCommand*/, DWORD /*baudRate*/) {}
    // The command a line sends first when it opens; empty for lines that
    // send none.
    virtual CString getInitString() const { return CString(); }
};

// Modems on the serial ports, driven with AT commands.
class SerialModemLineProvider : public ModemLineProvider {
public:
    // Without ports: the serial ports this machine has, taken at initialize.
    explicit SerialModemLineProvider(const platform::AtModemOptions& options = platform::AtModemOptions(),
                                     const CStringArray& ports = CStringArray());

    DWORD initialize(int& deviceCount) override;
    CString getLineName(int deviceId) const override;
    std::unique_ptr<platform::TelephonyLine> createLine(int deviceId) override;
    void configure(const CString& initString, const CString& dialCommand, DWORD baudRate) override;
    CString getInitString() const override { return m_options.initString; }
    const platform::AtModemOptions& options() const { return m_options; }

private:
    platform::AtModemOptions m_options;
    CStringArray m_fixedPorts;
    CStringArray m_ports;
};
