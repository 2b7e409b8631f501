#pragma once
// The live line settings and time-outs of an open port: read from the port,
// changed by the link layers before they open, applied by the port worker.
// The first failure is kept; after it every setter but the continuation
// time-out is ignored, and the worker raises the error when applying.
#include "base/TSetOnce.h"
#include "platform/CString.h"
#include "platform/SerialPort.h"
#include "platform/Types.h"

class SerialPortOptions {
public:
    // "SerialCommCat" codes kept here.
    enum : unsigned char { ERROR_PORT_SETTINGS = 10, ERROR_BAUD_RATE = 11 };

    // Options not taken from a port: the line's defaults.
    SerialPortOptions();
    // Reads the port's time-outs and line settings.
    explicit SerialPortOptions(platform::SerialPort& port);

    // Only the rates a COM port offers; another one sets ERROR_BAUD_RATE.
    void setBaudRate(DWORD rate);
    void setByteSize(BYTE bits);
    void setParity(BYTE parity);
    void setStopBits(BYTE stopBits);
    void setReadIntervalTimeout(DWORD ms);
    void setReadTotalTimeoutMultiplier(DWORD ms);
    void setReadTotalTimeoutConstant(DWORD ms);
    void setWriteTotalTimeoutConstant(DWORD ms);
    void setXonLimit(WORD limit);
    void setXoffLimit(WORD limit);
    void setXonChar(char c);
    void setXoffChar(char c);
    void setDtrControl(DWORD control);
    void setRtsControl(DWORD control);
    void setOutxCtsFlow(bool on);
    void setOutxDsrFlow(bool on);
    void setDsrSensitivity(bool on);
    void setOutX(bool on);
    void setInX(bool on);
    // Taken after an error too: it only paces the worker's reads.
    void setContinuationTimeout(int ms) { m_continuationTimeout = ms; }

    const COMMTIMEOUTS& getTimeouts() const { return m_timeouts; }
    const DCB& getLineSettings() const { return m_lineSettings; }
    unsigned char getError() const { return m_error.get(); }
    bool hasError() const { return m_error.isSet(); }
    int getContinuationTimeout() const { return m_continuationTimeout; }
    CString getErrorText() const { return m_errorText; }

    // What was set on a port, and so what a check compares: a modem's port
    // keeps the line settings the modem set, only the time-outs are ours.
    enum class Applied { All, TimeoutsOnly };

    // True when the port runs with the wanted time-outs and (unless only
    // those were applied) line settings; otherwise the wanted options get
    // ERROR_PORT_SETTINGS.
    static bool verify(platform::SerialPort& port, SerialPortOptions& wanted, Applied applied = Applied::All);

    static bool isValidBaudRate(DWORD rate);

private:
    void fail(unsigned char code);
    bool changeable() const { return !m_error.isSet(); }
    template <class T>
    void change(T& target, T value)
    {
        if (changeable())
            target = value;
    }

    COMMTIMEOUTS m_timeouts;
    DCB m_lineSettings;
    TSetOnce<unsigned char> m_error{0};
    int m_continuationTimeout = 0x7FFFFFFF;
    CString m_errorText;
};
