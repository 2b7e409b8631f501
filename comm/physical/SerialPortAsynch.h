#pragma once
// The worker that drives one COM port: a thread ("SerialComm-Thread") that
// turns the port's events into calls on the current state of the port's
// state machine. Writes start on the caller's thread; reads, opening, option
// changes and every completion run on the worker. A caller hands over one
// request at a time and waits for its completion event; a request that
// arrives while another one runs is refused with error 19.
//
// The worker keeps its own error ("SerialCommCat"), which is also the error
// of the interface that owns it. Once it holds one, sends and receives
// complete at once until reset.
#include <atomic>
#include <cstdint>
#include <memory>

#include "base/Conversion.h"
#include "base/ErrorHandlerInterface.h"
#include "base/GeneralThread.h"
#include "base/Tracer.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/layer/SerialParity.h"
#include "comm/layer/SerialPortOptions.h"
#include "comm/layer/SerialRequests.h"
#include "comm/physical/SerialAsynchStateMachine.h"
#include "platform/CString.h"
#include "platform/SerialPort.h"
#include "platform/Sync.h"

class SerialAsynchInterface;
class Trace;

// A port handle; the modem hands over the line it dialled this way.
using SerialPortHandle = std::shared_ptr<platform::SerialPort>;

class SerialPortAsynch : public GeneralThread, public ErrorHandlerInterface {
public:
    // How long openThePort waits for the worker.
    static constexpr DWORD kOpenWaitMs = 900000;
    // How long setTheOptions waits for the worker.
    static constexpr DWORD kOptionsWaitMs = 3000;
    // A single receive never asks for more.
    static constexpr int kMaxReceiveCount = 1 << 20;
    // The level of what happens on the wire: the octets sent and received,
    // the close of the port and the loss of the modem line.
    static constexpr DWORD kWireTraceLevel = 2;

    // The settings are built for the port name (remembered as default,
    // registry-backed when useRegistrySettings); settingsToCopy, when given,
    // provides every option.
    SerialPortAsynch(const CString& portName, bool useRegistrySettings, const SerialCommMgmt* settingsToCopy);
    ~SerialPortAsynch() override;

    void onEvent(platform::Event* event) override;

    // Opens the port on the worker and waits for it.
    void openThePort();
    // The open routine. With ExternalPortHandling on, adopts the handle.
    void openPort(const SerialPortHandle& externalHandle);
    void closePort();
    void send(SerialSendRequest* request);
    void receive(SerialReceiveRequest* request);
    void setBaudrate(DWORD baud);
    // 0 while not open.
    DWORD getCurrentBaudrate();
    // Applies the port options on the worker and waits for it.
    void setTheOptions();
    // Only while open. receiveOnly: drops the input; otherwise also the
    // output. signalEnd: a transfer that runs ends with what it has, and
    // its request completes.
    void clearBuffers(bool signalEnd, bool receiveOnly);
    // Signals and forgets the completion event of the current request.
    void setCurrentEndEvent();
    // The read and write total time-out constants for the next transfer.
    void setCommTimeoutTime(DWORD ms);
    // Sets the cancel event: the worker ends what runs with error 14.
    void signalCancel() { m_cancelEvent.set(); }
    // Back to Open (with a handle) or Closed after an error; what runs is
    // ended first.
    void reset();
    // Ends the send or receive of this request if it still runs, so that
    // the caller may let the request go; false when it had already ended.
    bool abandonRequest(const void* request);
    // The current state's end of an operation.
    void finishOperation();
    // Compares the live port with what setting the wanted options set on
    // it (the wanted options take the overrides applied); false when not
    // open.
    bool verifyOptions(SerialPortOptions& wanted);

    float getCharacterTime() const { return m_characterTime.load(); }
    bool isOpen() const;
    bool hasTimedOut() const { return m_timedOut.load(); }
    // A send or receive failed because the port hung up (the device behind
    // it gone, or its side of the line closed); until the port is opened
    // again, whatever resets came between.
    bool transferMetHangUp() const { return m_transferMetHangUp.load(); }
    SerialPortHandle getPortHandle() const;
    // Lives while the port is open.
    SerialPortOptions* getPortOptions() const;
    ByteArray getSendCopy() const;
    SerialCommMgmt& getSettings() { return m_settings; }
    const SerialCommMgmt& getSettings() const { return m_settings; }
    SerialAsynchStateMachine& getStateMachine() { return m_stateMachine; }
    SerialAsynchInterface* getOwner() const { return m_owner; }
    void setOwner(SerialAsynchInterface* owner) { m_owner = owner; }
    // Installed by the interface for the duration of a send.
    void setSendDelay(Delay* delay);
    int getContinuationTimeout() const { return m_continuationTimeout.load(); }

    // Used by the states.
    SerialSendRequest* getCurrentSendRequest() const { return m_currentSend; }
    SerialReceiveRequest* getCurrentReceiveRequest() const { return m_currentReceive; }
    void startSend();
    void endSend();
    void startReceive();
    void endReceive();
    void cancelIo();
    // Aborts the read and write that run and waits until they have ended.
    void abortRunningIo();
    // Records the error (the first one stays) and goes to Error.
    void raiseError(DWORD code, const CString& causeText = CString());

private:
    // raiseError for a send or receive that failed with the system's error.
    void raiseTransferError(DWORD code, DWORD error);
    void trace(const CString& text, DWORD level);
    // "S-> " or "R<- " and the octets, secrets masked.
    void traceOctets(const char* direction, const BYTE* data, std::size_t size);
    void setupTracer();
    void setOptions();
    void readBytes(DWORD count);
    void driverTest();
    bool applyCommState(const DCB& dcb);
    bool applyCommTimeouts(const COMMTIMEOUTS& timeouts);
    void applySpecialOptions();
    // The user's flow control of the registry, when it is on, into the
    // options; true when so.
    static bool takeSpecialOptions(SerialPortOptions& options);
    void computeCharacterTime();
    void sendAdapterCommand(DWORD baud);
    void takeNetworkDelay();
    bool operationRunning() const { return m_currentSend || m_currentReceive; }
    void refuseOverlapping(HEVENT event);
    // After the running I/O has ended.
    void forgetRequests();
    void clearLineErrors();
    bool portUsedAsModem() const;
    // Makes a private event the current end event, signals the worker and
    // waits for it; false when the worker did not answer in time.
    bool handToWorker(platform::Event& workerEvent, DWORD timeoutMs);

    mutable platform::CriticalSection m_lock;
    SerialCommMgmt m_settings;
    Tracer m_tracer;
    std::unique_ptr<Trace> m_traceFile;
    SerialAsynchStateMachine m_stateMachine;
    SerialAsynchInterface* m_owner = nullptr;
    SerialParity m_parity;

    SerialPortHandle m_port;
    bool m_externalHandle = false;
    std::unique_ptr<SerialPortOptions> m_options;

    SerialSendRequest* m_currentSend = nullptr;
    SerialReceiveRequest* m_currentReceive = nullptr;
    HEVENT m_currentEndEvent = nullptr;
    ByteArray m_readBuffer;
    int m_receivedCount = 0;
    ByteArray m_sendCopy;
    bool m_readStarted = false;
    bool m_writeStarted = false;

    std::atomic<bool> m_timedOut{false};
    std::atomic<bool> m_transferMetHangUp{false};
    std::atomic<int> m_continuationTimeout{0x7FFFFFFF};
    std::atomic<float> m_characterTime{1.0f};
    DWORD m_optionsWaitMs = kOptionsWaitMs;
    int m_networkDelayMs = 0;
    bool m_useNetworkDelay = false;
    bool m_useRegistrySettings;
    Delay* m_sendDelay = nullptr;

    platform::Event m_sendEvent{false};
    platform::Event m_writeDoneEvent{true};
    platform::Event m_receiveEvent{false};
    platform::Event m_readDoneEvent{true};
    platform::Event m_cancelEvent{false};
    platform::Event m_setOptionsEvent{false};
    platform::Event m_openEvent{false};
    platform::Event m_closeEvent{false};
    platform::Event m_clearBuffersEvent{false};
};
