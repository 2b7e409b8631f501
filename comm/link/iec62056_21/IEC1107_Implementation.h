#pragma once
// The engine of the IEC 62056-21 layer: the sign-on to a meter over an
// optical probe, a modem or TCP, the baud-rate switch, the exchange of IEC
// messages and, in mode E, the hand-over of the line to the HDLC layer. The
// engine owns the line, the HDLC layer over it, the worker thread, the
// settings, the command handler, a tracer and the reaction-time delay. The
// states of the client or server machine decide the protocol and call back
// here for the line work; every transfer runs on the worker thread.
#include <atomic>
#include <memory>
#include <mutex>

#include "base/Conversion.h"
#include "base/ErrorHandlerInterface.h"
#include "base/GeneralThread.h"
#include "base/Tracer.h"
#include "comm/layer/SerialRequests.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/link/iec62056_21/IEC1107_CommandHandler.h"
#include "comm/physical/NetworkTraceMask.h"
#include "platform/CString.h"
#include "platform/Sync.h"

class BaseManagement;
class HDLC_Interface;
class IEC1107_PhysicalInterfaceHandler;
class IEC1107_State;
class IEC1107_Thread;
class Trace;

class IEC1107_Implementation : public ErrorHandlerInterface {
public:
    // Traces of received data this long or longer are replaced by a short text.
    static constexpr size_t kMaxTracedReceive = 32768;
    // A message without an expected length ends with error 9 at this many
    // octets: a line that never sends an end character cannot grow the
    // buffer without end. Far above the largest data readout.
    static constexpr size_t kMaxMessageLength = 1u << 20;

    IEC1107_Implementation(const CString& portName, bool server, bool useRegistry, BaseManagement* settingsChain);
    ~IEC1107_Implementation() override;
    IEC1107_Implementation(const IEC1107_Implementation&) = delete;
    IEC1107_Implementation& operator=(const IEC1107_Implementation&) = delete;

    // Also takes the HDLC layer's and the line's errors in as error 1.
    bool hasError() const override;

    virtual IEC1107_State* getCurrentState() = 0;
    virtual void openDataReadout(ByteArray* buffer) = 0;
    virtual void openModeC() = 0;
    virtual void openModeE() = 0;
    virtual void reset();
    virtual void sendReceive(const ByteArray* octets, ByteArray* buffer);
    virtual void executeCommands(bool closeAtEnd);
    virtual void enterClosed() = 0;
    virtual void enterError(bool sendBreak) = 0;
    virtual void onErrorState(bool sendBreak);
    virtual CString getIdentificationLine() const;
    virtual CString getIdentificationSuffix() const;
    virtual void startOpening() = 0;

    // Caller operations (block until the worker has finished them).
    void close(bool closeLine);
    void send(const ByteArray* octets);
    void receive(ByteArray* buffer);
    void cancel();
    bool isClosed() const;

    // Worker side, used by the states and the command handler.
    void sendMessage(bool evenWithError, bool waitUntilSent, bool purgeBeforeSend);
    void receiveMessage(bool withBCC, const ByteArray& alreadyReceived);
    void sendAndReceiveMessage();
    void handleReceivedMessage();
    void setMessageToSend(const ByteArray& octets);
    void setEndCharacters(const ByteArray& endCharacters) { m_endCharacters = endCharacters; }
    void setExpectedLength(WORD length) { m_expectedLength = length; }
    // kMaxMessageLength unless set (tests take a smaller one).
    void setMaxMessageLength(size_t length) { m_maxMessageLength = length; }
    void setFirstCharTimeout(DWORD ms) { m_firstCharTimeout = ms; }
    ByteArray& getReceiveBuffer() { return m_receiveBuffer; }
    // The caller's buffer of the operation under way, or the engine's own.
    ByteArray& getCallerBuffer();

    void setBaudrate(int rate);
    void switchBaudrate(int rate);
    int getCurrentBaudrate() const { return m_currentBaudrate; }
    char getBaudrateChar() const { return m_baudrateChar; }
    void setBaudrateCharIfIgnored(char baudChar);
    void setProtocolOptions();
    void setMinimumReactionTime(int ms);
    int getMinimumReactionTime() const { return m_minimumReactionTime; }
    void startReactionDelay();

    void setMode(int mode) { m_mode = mode; }
    int getMode() const { return m_mode; }
    void closeModeE();
    void setEchoHandler(bool on);

    CString getSignOnAddress() const;
    int getInitialBaudrate() const;
    BYTE getMaxRetrys() const;
    int getPasswordType() const;
    CString getDeviceId() const { return m_deviceId; }
    void setDeviceId(const CString& id) { m_deviceId = id; }
    CString getManufacturerId() const { return m_manufacturerId; }
    void setManufacturerId(const CString& id) { m_manufacturerId = id; }
    void countReception() { ++m_receiveCount; }
    bool useLongTimeouts() const;
    // How long the sign-on waits for a meter that answers nothing before it
    // gives up: each try's reaction delay and first-character time-out.
    DWORD getOpeningTimeoutMs() const;

    void signalOpenDone();
    void signalCurrentOperationDone();
    void signalMessageReceived();
    void signalSendDone();
    bool isSendReceiveUnderWay() const;

    // Mode E transfers through the HDLC layer, on the worker thread.
    void hdlcReceive();
    void hdlcSend();
    void hdlcSendReceive();
    // Opens the HDLC layer; error 10 without one.
    void hdlcOpen();

    IEC1107Mgmt& getSettings() { return m_settings; }
    const IEC1107Mgmt& getSettings() const { return m_settings; }
    HDLC_Interface* getHDLCInterface() const { return m_hdlc.get(); }
    IEC1107_PhysicalInterfaceHandler* getLineHandler() const { return m_line.get(); }
    IEC1107_CommandHandler& getCommandHandler() { return m_commandHandler; }
    Tracer& getTracer() { return m_tracer; }
    IEC1107_Thread* getThread() const { return m_thread.get(); }
    virtual int getRequestedMode() const { return 0; }
    // Whether the client machine is in programming mode (mode C).
    virtual bool isModeC() const { return false; }

    char getAlgorithmChar() const { return m_algorithmChar; }
    void setAlgorithmChar(char algorithmChar) { m_algorithmChar = algorithmChar; }
    CString getOperand() const { return m_operand; }
    void setOperand(const CString& operand) { m_operand = operand; }
    void setBlockTransfer(bool on) { m_blockTransfer = on; }
    bool isBlockTransfer() const { return m_blockTransfer; }

    DWORD getSendCount() const { return m_sendCount.load(); }
    DWORD getReceiveCount() const { return m_receiveCount.load(); }
    bool isUseRegistry() const { return m_useRegistry; }

    // Server: an empty address, or the own sign-on address, leading "0"
    // characters of both ignored.
    bool acceptsDeviceAddress(const CString& address) const;
    // Maps a meter's "ER.." answer to this layer's error; others are ignored.
    void reportMeterError(const CString& text);

    // The octets as a trace line: control characters by name, the data of
    // a command that carries a secret masked.
    static CString formatTraceText(const ByteArray& octets, TraceWay way);

protected:
    void trace(const CString& text, DWORD level = 0);
    // One operation at a time, whoever calls (a cancel's close comes from the
    // window's thread): the octets and the buffer handed over, and the end
    // event the worker sets, are the operation's. A caller that finds the
    // lock taken says so in the trace and waits.
    std::unique_lock<std::mutex> takeOperation();
    // Trace file and tracer switch from the settings.
    void prepareTracing();
    void traceOctets(const char* prefix, const ByteArray& octets);
    // Opens the line unless it is open or handled outside; error 1 on failure.
    bool openLineIfNeeded();
    void addLowerLayerError(const ErrorHandlerInterface& lower);
    // After construction of the derived engine: the layers below must be fine.
    void checkLowerLayers();
    void createTraceFile();

    std::unique_ptr<SerialSendRequest> m_sendRequest;
    std::unique_ptr<SerialReceiveRequest> m_receiveRequest;
    ByteArray m_receiveBuffer;
    ByteArray* m_callerBuffer = nullptr;
    const ByteArray* m_octetsToSend = nullptr;
    // What the caller's send or send-receive hands over; repeats send it again.
    const ByteArray* m_operationOctets = nullptr;
    Tracer m_tracer;
    std::unique_ptr<Trace> m_traceFile;
    DWORD m_firstCharTimeout = GeneralThread::kInfiniteTimeout;
    WORD m_expectedLength = 0;
    size_t m_maxMessageLength = kMaxMessageLength;
    ByteArray m_endCharacters;
    int m_maxBaudrate = 300;
    struct HdlcDeleter {
        void operator()(HDLC_Interface* hdlc) const;
    };
    std::unique_ptr<HDLC_Interface, HdlcDeleter> m_hdlc;
    IEC1107Mgmt m_settings;
    std::atomic<int> m_mode{0};
    Delay m_delay;
    std::unique_ptr<IEC1107_Thread> m_thread;
    std::unique_ptr<IEC1107_PhysicalInterfaceHandler> m_line;
    int m_currentBaudrate = 300;
    char m_baudrateChar = '0';
    CString m_deviceId;
    CString m_manufacturerId;
    int m_minimumReactionTime = 200;
    IEC1107_CommandHandler m_commandHandler;
    char m_algorithmChar = 0;
    CString m_operand;
    bool m_blockTransfer = false;
    std::atomic<DWORD> m_sendCount{0};
    std::atomic<DWORD> m_receiveCount{0};
    bool m_useRegistry;

private:
    // The octets the engine sends itself (states' messages).
    ByteArray m_ownMessage;
    ByteArray m_ownBuffer;
    platform::Event m_transferDone{true};
    platform::OperationLock m_operationLock;
};
