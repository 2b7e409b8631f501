#include "comm/layer/SerialPortOptions.h"

#include <algorithm>

#include "base/ErrorSystemText.h"
#include "platform/LastError.h"

namespace {

// Drivers of USB adapters fail the first calls after a reset now and then.
constexpr int kTries = 11;

template <class Call>
bool retried(Call call)
{
    for (int i = 0; i < kTries; ++i) {
        if (call() && GetLastError() == 0)
            return true;
    }
    return false;
}

constexpr DWORD kBaudRates[] = {110,   300,   600,   1200,  2400,  4800,   9600,  14400,
                                19200, 38400, 56000, 57600, 115200, 128000, 256000};

} // namespace

SerialPortOptions::SerialPortOptions() = default;

SerialPortOptions::SerialPortOptions(platform::SerialPort& port)
{
    const bool timeoutsRead = retried([&] {
        DWORD errors = 0;
        COMSTAT status;
        return port.clearCommError(&errors, &status) && port.clearCommBreak() && port.getCommTimeouts(m_timeouts);
    });
    if (!timeoutsRead) {
        fail(ERROR_PORT_SETTINGS);
        return;
    }
    if (!retried([&] { return port.getCommState(m_lineSettings); })) {
        fail(ERROR_PORT_SETTINGS);
        return;
    }
    m_lineSettings.fAbortOnError = false;
}

void SerialPortOptions::fail(unsigned char code)
{
    if (m_error.set(code))
        m_errorText = LastErrorCode::formatMessage(GetLastError());
}

bool SerialPortOptions::isValidBaudRate(DWORD rate)
{
    return std::find(std::begin(kBaudRates), std::end(kBaudRates), rate) != std::end(kBaudRates);
}

void SerialPortOptions::setBaudRate(DWORD rate)
{
    if (!changeable())
        return;
    if (!isValidBaudRate(rate)) {
        m_error.set(ERROR_BAUD_RATE);
        return;
    }
    m_lineSettings.BaudRate = rate;
}

void SerialPortOptions::setByteSize(BYTE value) { change(m_lineSettings.ByteSize, value); }
void SerialPortOptions::setParity(BYTE value) { change(m_lineSettings.Parity, value); }
void SerialPortOptions::setStopBits(BYTE value) { change(m_lineSettings.StopBits, value); }
void SerialPortOptions::setReadIntervalTimeout(DWORD value) { change(m_timeouts.ReadIntervalTimeout, value); }
void SerialPortOptions::setReadTotalTimeoutMultiplier(DWORD value) { change(m_timeouts.ReadTotalTimeoutMultiplier, value); }
void SerialPortOptions::setReadTotalTimeoutConstant(DWORD value) { change(m_timeouts.ReadTotalTimeoutConstant, value); }
void SerialPortOptions::setWriteTotalTimeoutConstant(DWORD value) { change(m_timeouts.WriteTotalTimeoutConstant, value); }
void SerialPortOptions::setXonLimit(WORD value) { change(m_lineSettings.XonLim, value); }
void SerialPortOptions::setXoffLimit(WORD value) { change(m_lineSettings.XoffLim, value); }
void SerialPortOptions::setXonChar(char value) { change(m_lineSettings.XonChar, value); }
void SerialPortOptions::setXoffChar(char value) { change(m_lineSettings.XoffChar, value); }
void SerialPortOptions::setOutxCtsFlow(bool value) { change(m_lineSettings.fOutxCtsFlow, value); }
void SerialPortOptions::setOutxDsrFlow(bool value) { change(m_lineSettings.fOutxDsrFlow, value); }
void SerialPortOptions::setDsrSensitivity(bool value) { change(m_lineSettings.fDsrSensitivity, value); }
void SerialPortOptions::setOutX(bool value) { change(m_lineSettings.fOutX, value); }
void SerialPortOptions::setInX(bool value) { change(m_lineSettings.fInX, value); }

// The control fields are two bits wide.
void SerialPortOptions::setDtrControl(DWORD control)
{
    if (changeable())
        m_lineSettings.fDtrControl = control & 3;
}

void SerialPortOptions::setRtsControl(DWORD control)
{
    if (changeable())
        m_lineSettings.fRtsControl = control & 3;
}

bool SerialPortOptions::verify(platform::SerialPort& port, SerialPortOptions& wanted, Applied applied)
{
    COMMTIMEOUTS timeouts;
    DCB line;
    const bool read = port.getCommTimeouts(timeouts) && port.getCommState(line);
    const DCB& want = wanted.m_lineSettings;
    const bool sameLine = applied == Applied::TimeoutsOnly || (line.BaudRate == want.BaudRate &&
                      line.fInX == want.fInX && line.fOutX == want.fOutX && line.fOutxCtsFlow == want.fOutxCtsFlow &&
                      line.fOutxDsrFlow == want.fOutxDsrFlow && line.fRtsControl == want.fRtsControl &&
                      line.fDsrSensitivity == want.fDsrSensitivity && line.ByteSize == want.ByteSize &&
                      line.StopBits == want.StopBits && line.Parity == want.Parity && line.XonChar == want.XonChar &&
                      line.XoffChar == want.XoffChar && line.XonLim == want.XonLim && line.XoffLim == want.XoffLim);
    const bool same = read && timeouts == wanted.m_timeouts && sameLine;
    if (!same)
        wanted.m_error.set(ERROR_PORT_SETTINGS);
    return same;
}
