#pragma once
// The serial line of the stack: the layer the link protocols hold when the
// meter is reached through a COM port (optical probe, cable, radio adapter,
// or a modem's line). It owns the port worker and adds what the worker does
// not do: suppressing the echo that optical probes and two-wire adapters
// return for every byte sent, finding out whether there is such an echo,
// waiting until the last byte has left the line, and reacting to the modem.
//
// A caller hands a request over and waits for its completion event; success
// or failure is read from the error state afterwards. An interface that
// holds an error completes every send and receive at once until reset.
#include <memory>

#include "base/Conversion.h"
#include "base/GeneralThread.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/layer/SerialPhysicalInterface.h"
#include "comm/layer/SerialPortOptions.h"
#include "comm/layer/SerialRequests.h"
#include "comm/physical/SerialPortAsynch.h"
#include "platform/CString.h"

// How the bytes that came back after a send relate to the bytes sent.
class SerialAsynchEchoHandler {
public:
    enum Result : int {
        Incomplete = 0, // the start of the echo, more to come
        Echo = 1,       // exactly the echo (or the echo ends what came)
        NoEcho = 2,
        EchoAndMore = 3, // the echo, then the peer's own bytes
    };
    static int compare(const ByteArray& sent, const ByteArray& received);
};

// The echo test: sends two bytes at 300 Bd with plain line settings and
// looks whether they come back. The port's options are saved before and
// put back after.
class SerialAsynchEchoDetectionHandler {
public:
    explicit SerialAsynchEchoDetectionHandler(SerialPortAsynch& port) : m_port(port) {}

    // The port must be open and free of errors.
    bool run();

private:
    void save();
    void applyTestOptions();
    bool exchange();
    void restore();

    SerialPortAsynch& m_port;
    COMMTIMEOUTS m_timeouts;
    DCB m_lineSettings;
    int m_continuationTimeout = 0;
    DWORD m_baudrate = 0;
    bool m_softParity = false;
};

class SerialAsynchInterface : public SerialPhysicalInterface {
public:
    // The bytes the echo test sends.
    static constexpr BYTE kEchoTestByte = 0xDB;
    // Empty or timed-out echo tries before error 16.
    static constexpr int kEchoTries = 25;
    // Tries of applyOptions, and the pause after a port that did not take them.
    static constexpr int kOptionAttempts = 5;
    static constexpr DWORD kOptionRetryPauseMs = 5;

    // Opens at once when asked to and the port is not handled externally;
    // without useRegistrySettings only when a port name is known.
    SerialAsynchInterface(const CString& portName, bool openAtOnce, bool rememberAsDefault, bool useRegistrySettings,
                          const SerialCommMgmt* settingsToCopy = nullptr);
    ~SerialAsynchInterface() override;

    // With a handle and ExternalPortHandling on, adopts the handle;
    // otherwise the worker opens the port.
    void open(const SerialPortHandle& externalHandle = nullptr);
    void close();
    void reset();
    // Ends a transfer that runs at once, with error 14.
    void cancel();
    void clearTheBuffers();
    // waitUntilSent: returns only after the last byte has left the line.
    void send(SerialSendRequest* request, bool waitUntilSent);
    void receive(SerialReceiveRequest* request);
    void setBaudrate(DWORD baud);
    DWORD getCurrentBaudrate();
    virtual float getCharacterTime();
    bool isOpen() const;
    // The open port hung up (platform::SerialPort::isHungUp): the device
    // behind it is gone or closed the line; nothing is read.
    bool isHungUp() const;
    // So, or a send or receive of its last opening failed for it.
    bool hasHungUp() const;
    bool hasTimedOut() const;
    void setTheOptions();
    // Null while the port is not open.
    SerialPortOptions* getPortOptions();
    bool verifyOptions(SerialPortOptions& wanted);
    // Sets the wanted options on the port and checks that it took them; a
    // port that did not is reset and given them again, up to
    // kOptionAttempts times. False with the error that setting them met, or
    // without error when the port still runs otherwise after the last try
    // (it keeps what it took).
    bool applyOptions(SerialPortOptions wanted);
    void setWaitForEcho(bool wait);
    bool isWaitForEcho() const { return m_waitForEcho; }
    // True when what is sent comes back as echo. Opens the port when needed.
    bool detectEcho();
    // -1 unless the port is the modem's line.
    int getModemType();
    void setThreadTimeout(DWORD ms);
    SerialCommMgmt* getSerialCommMgmt() { return m_settings; }
    Tracer* getTracer() override;
    SerialPortAsynch& getPortWorker() { return *m_worker; }

    // The modem's failures become this line's error 1, told on the modem's
    // thread when it runs on its own; the line leaves the modem first when
    // it goes.
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // The serial ports of this machine, joined with "|".
    static CString enumeratePorts();

private:
    void trace(const CString& text, DWORD level);
    // Hands the request over with a private completion event and waits
    // for it; the caller's event is put back but not signalled.
    void sendAndWait(SerialSendRequest* request);
    void waitForEcho(const ByteArray& sent);
    int echoTimeout(int count);

    std::unique_ptr<SerialPortAsynch> m_worker;
    SerialCommMgmt* m_settings;
    Delay m_sendDelay;
    ByteArray m_echoRest;
    bool m_echoReceivePending = false;
    bool m_waitForEcho = false;
    bool m_useRegistrySettings;
    bool m_isWin95 = false;
    bool m_isWin98 = false;
    bool m_isWinNT = true;
};
