#pragma once
// A serial line over termios: the line settings and time-outs the link layers
// set and verify, reads and writes that never outlast their time-outs, and
// cancellation that wakes a read or write blocked on another thread.
//
// Every call returns false (and sets the thread's last error) on failure and
// sets the last error to 0 on success: callers retry until a call succeeds
// with no error pending.
//
// Time-outs run on real time, not on an installed test clock: the bytes of a
// line arrive in real time whatever the clock says.
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/Sync.h"
#include "platform/Types.h"

// Not among the status codes of Types.h; the open path reports it.

// Line settings.
constexpr BYTE NOPARITY = 0;
constexpr BYTE ODDPARITY = 1;
constexpr BYTE EVENPARITY = 2;
constexpr BYTE MARKPARITY = 3;
constexpr BYTE SPACEPARITY = 4;

constexpr BYTE ONESTOPBIT = 0;
constexpr BYTE ONE5STOPBITS = 1;
constexpr BYTE TWOSTOPBITS = 2;

constexpr DWORD DTR_CONTROL_DISABLE = 0;
constexpr DWORD DTR_CONTROL_ENABLE = 1;
constexpr DWORD DTR_CONTROL_HANDSHAKE = 2;

constexpr DWORD RTS_CONTROL_DISABLE = 0;
constexpr DWORD RTS_CONTROL_ENABLE = 1;
constexpr DWORD RTS_CONTROL_HANDSHAKE = 2;
constexpr DWORD RTS_CONTROL_TOGGLE = 3;

// PurgeComm flags.
constexpr DWORD PURGE_TXABORT = 0x0001;
constexpr DWORD PURGE_RXABORT = 0x0002;
constexpr DWORD PURGE_TXCLEAR = 0x0004;
constexpr DWORD PURGE_RXCLEAR = 0x0008;

// EscapeCommFunction codes.
constexpr DWORD SETXOFF = 1;
constexpr DWORD SETXON = 2;
constexpr DWORD SETRTS = 3;
constexpr DWORD CLRRTS = 4;
constexpr DWORD SETDTR = 5;
constexpr DWORD CLRDTR = 6;
constexpr DWORD SETBREAK = 8;
constexpr DWORD CLRBREAK = 9;

// Line errors reported by ClearCommError.
constexpr DWORD CE_RXOVER = 0x0001;
constexpr DWORD CE_OVERRUN = 0x0002;
constexpr DWORD CE_RXPARITY = 0x0004;
constexpr DWORD CE_FRAME = 0x0008;
constexpr DWORD CE_BREAK = 0x0010;

// Event mask bits (recorded only; nothing waits on them).
constexpr DWORD EV_RXCHAR = 0x0001;
constexpr DWORD EV_BREAK = 0x0040;
constexpr DWORD EV_ERR = 0x0080;

// Modem status lines.
constexpr DWORD MS_CTS_ON = 0x0010;
constexpr DWORD MS_DSR_ON = 0x0020;
constexpr DWORD MS_RING_ON = 0x0040;
constexpr DWORD MS_RLSD_ON = 0x0080;

// Device control block: the line settings. Fields the line driver cannot
// express (the handshake variants, limits, error and event characters) are
// kept as set, so that reading back returns what was stored.
struct DCB {
    DWORD BaudRate = 9600;
    bool fBinary = true;
    bool fParity = false;
    bool fOutxCtsFlow = false;
    bool fOutxDsrFlow = false;
    DWORD fDtrControl = DTR_CONTROL_ENABLE;
    bool fDsrSensitivity = false;
    bool fTXContinueOnXoff = false;
    bool fOutX = false;
    bool fInX = false;
    bool fErrorChar = false;
    bool fNull = false;
    DWORD fRtsControl = RTS_CONTROL_ENABLE;
    bool fAbortOnError = false;
    WORD XonLim = 2048;
    WORD XoffLim = 512;
    BYTE ByteSize = 8;
    BYTE Parity = NOPARITY;
    BYTE StopBits = ONESTOPBIT;
    char XonChar = 0x11;
    char XoffChar = 0x13;
    char ErrorChar = 0;
    char EofChar = 0;
    char EvtChar = 0;

    bool operator==(const DCB&) const = default;
};

// Read and write time-outs in ms, with the meanings of the system interface:
// - ReadIntervalTimeout: the longest gap between two bytes once the first has
//   come (0: not used);
// - read total = ReadTotalTimeoutMultiplier × bytes asked + ReadTotalTimeoutConstant
//   (both 0: not used);
// - interval MAXDWORD with both total values 0: return at once with what is
//   there; interval and multiplier MAXDWORD with a constant between 0 and
//   MAXDWORD: return as soon as any byte is there, waiting up to the constant;
// - write total = WriteTotalTimeoutMultiplier × bytes + WriteTotalTimeoutConstant
//   (both 0: no time-out).
// A read or write that runs into its time-out succeeds with the bytes moved
// so far.
struct COMMTIMEOUTS {
    DWORD ReadIntervalTimeout = 0;
    DWORD ReadTotalTimeoutMultiplier = 0;
    DWORD ReadTotalTimeoutConstant = 0;
    DWORD WriteTotalTimeoutMultiplier = 0;
    DWORD WriteTotalTimeoutConstant = 0;

    bool operator==(const COMMTIMEOUTS&) const = default;
};

constexpr DWORD MAXDWORD = 0xFFFFFFFFu;

// Queue status reported by ClearCommError.
struct COMSTAT {
    DWORD cbInQue = 0;
    DWORD cbOutQue = 0;
};

namespace platform {

// Port names: "COMn" (an optional "\\.\" in front is ignored) maps to a device
// path through a process-wide table, by default COMn -> /dev/ttyS(n-1); a
// name that starts with '/' is a device path itself.
void setPortDevice(const CString& portName, const CString& devicePath);
void clearPortDevices();
// The device path for a port name; empty for a name that is neither COMn
// (n from 1 to 256) nor a path.
CString portDevicePath(const CString& portName);
// The port name for a device path: the mapped COMn, COMn for /dev/ttyS(n-1),
// otherwise the path itself.
CString portNameForDevice(const CString& devicePath);

// The modem lines of a device whose driver has none, as a pseudo-terminal
// that stands for a port with a modem on it: a port opened on that device
// drives DTR and RTS here and reads CTS, DSR, RI and carrier detect here,
// as it does through a real port's driver (its close drops DTR, as a
// driver's hang-up on close does). The far end sets the status and reads
// the outputs, from any thread.
class ModemLines {
public:
    bool dtr() const { return m_dtr.load(); }
    bool rts() const { return m_rts.load(); }
    // Every fall of DTR since the lines were made, so that a short drop is
    // seen however seldom the far end looks.
    unsigned dtrDrops() const { return m_dtrDrops.load(); }
    // MS_CTS_ON, MS_DSR_ON, MS_RING_ON, MS_RLSD_ON.
    void setStatus(DWORD status) { m_status.store(status); }
    DWORD status() const { return m_status.load(); }

    // The port's side.
    void setDtr(bool on)
    {
        if (!m_dtr.exchange(on) || on)
            return;
        m_dtrDrops.fetch_add(1);
    }
    void setRts(bool on) { m_rts.store(on); }

private:
    std::atomic<bool> m_dtr{false};
    std::atomic<bool> m_rts{false};
    std::atomic<unsigned> m_dtrDrops{0};
    std::atomic<DWORD> m_status{0};
};

// The lines of a port opened on the device path from now on; null: the
// driver's own again.
void setPortModemLines(const CString& devicePath, std::shared_ptr<ModemLines> lines);

struct SerialDeviceInfo {
    CString portName;    // as portNameForDevice gives it
    CString devicePath;  // /dev/...
    CString description; // the /dev/serial/by-id name when there is one, else the driver's name
};

// The serial devices this machine has: every tty with a device behind it
// (legacy UART slots without a UART left out), sorted by device path.
std::vector<SerialDeviceInfo> enumerateSerialPorts();

// One serial line. All calls may come from any thread; one read and one write
// may run at the same time, a second read while one runs is refused
// (ERROR_INVALID_FUNCTION).
class SerialPort {
public:
    SerialPort();
    // Closes the port (cancelling what runs on it).
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the port for exclusive use and sets it raw at 9600 Bd 8N1 with DTR
    // and RTS on and no time-outs. Errors: ERROR_FILE_NOT_FOUND (no such
    // device, or not a serial device), ERROR_ACCESS_DENIED (in use or not
    // permitted), ERROR_TOO_MANY_OPEN_FILES, ERROR_INVALID_NAME (a name that
    // maps to no device), ERROR_ALREADY_EXISTS (this object is open).
    bool open(const CString& portName);
    // Cancels what runs, waits for it to end, releases the device.
    void close();
    bool isOpen() const;
    // The device behind the open port is gone or closed the line (the port
    // polls as hung up): what a read would meet as ERROR_BROKEN_PIPE, seen
    // without reading. False for a closed port.
    bool isHungUp() const;
    CString portName() const;
    CString devicePath() const;

    // The stored line settings with what the driver reports for the baud
    // rate, data bits, parity and stop bits (a pseudo-terminal keeps no
    // framing, so for it data bits and parity are those stored).
    bool getCommState(DCB& dcb) const;
    // Applies the line settings. ERROR_INVALID_PARAMETER for a rate, byte
    // size, parity or stop-bit value the line cannot take.
    bool setCommState(const DCB& dcb);
    bool getCommTimeouts(COMMTIMEOUTS& timeouts) const;
    bool setCommTimeouts(const COMMTIMEOUTS& timeouts);
    // Queue sizes are the driver's: recorded, nothing else.
    bool setupComm(DWORD inQueue, DWORD outQueue);
    bool setCommMask(DWORD mask);
    bool getCommMask(DWORD& mask) const;

    // PURGE_RXABORT / PURGE_TXABORT end a running read / write with
    // ERROR_OPERATION_ABORTED; the CLEAR flags drop the queued bytes.
    bool purgeComm(DWORD flags);
    // SETDTR, CLRDTR, SETRTS, CLRRTS, SETBREAK, CLRBREAK, SETXON, SETXOFF.
    // ERROR_NOT_SUPPORTED where the device has no modem lines (a
    // pseudo-terminal without ModemLines).
    bool escapeCommFunction(DWORD function);
    // Line errors (CE_*) since the last call, and the queue sizes.
    bool clearCommError(DWORD* errors, COMSTAT* status);
    // Ends a break; succeeds on devices that cannot send one.
    bool clearCommBreak();
    bool getCommModemStatus(DWORD& status) const;
    // Waits until the written bytes have left, at most timeoutMs.
    // ERROR_TIMEOUT when they have not.
    bool flushFileBuffers(DWORD timeoutMs = 5000);

    // Reads up to count bytes under the time-outs; returns true with fewer
    // (or none) when a time-out ends the read. ERROR_OPERATION_ABORTED when
    // cancelled, ERROR_BROKEN_PIPE when the line is gone and nothing was read.
    bool read(void* buffer, DWORD count, DWORD& transferred);
    // Writes all bytes or as many as the write time-out allows.
    bool write(const void* data, DWORD count, DWORD& transferred);

    // Overlapped forms: the operation runs on the port's own I/O thread and
    // sets `done` (when given) when it is over. Returns false with
    // ERROR_IO_PENDING when it was started. The buffer must stay valid until
    // the result is taken.
    bool startRead(void* buffer, DWORD count, HEVENT done);
    bool startWrite(const void* data, DWORD count, HEVENT done);
    // The result of the last started read / write: with wait, waits for it;
    // without, ERROR_IO_INCOMPLETE while it runs. A result is returned until
    // the next start.
    bool readResult(DWORD& transferred, bool wait);
    bool writeResult(DWORD& transferred, bool wait);

    // Ends every running read and write at once (ERROR_OPERATION_ABORTED).
    bool cancelIo();

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
