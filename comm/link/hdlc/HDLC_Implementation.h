#pragma once
// The HDLC engine shared by the client (primary) and the server (secondary)
// station. A caller's open, close, send or receive is handed to the worker
// thread, where the state machine's current state handles it; the states call
// back in here to build, send and receive frames, keep the sequence numbers
// and end the caller's operation.
//
// Time-outs run on the 64-bit monotonic clock. The cancel request is an
// atomic flag; setting it also wakes the worker out of a line transfer, which
// then ends with the cancel error at once.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

#include "base/AdvSubject.h"
#include "base/Conversion.h"
#include "base/ErrorHandlerInterface.h"
#include "base/GeneralThread.h"
#include "base/TOptionalByValue.h"
#include "base/Trace.h"
#include "base/Tracer.h"
#include "comm/layer/SerialRequests.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/hdlc/HDLC_Address.h"
#include "comm/link/hdlc/HDLC_DataReader.h"
#include "platform/CString.h"
#include "platform/Sync.h"
#include "platform/Types.h"

class HDLC_Frame;
class HDLC_I_Frame;
class HDLC_PhysicalInterfaceHandler;
class HDLC_State;
class HDLC_StateMachine;
class HDLC_Thread;
class SerialPhysicalInterface;

class HDLC_Implementation : public ErrorHandlerInterface, public AdvSubject {
public:
    // Error codes of "HDLCCat" recorded by the engine and the state machines;
    // the frames set 12, 14, 15 and 16. The text of code n is string 7200 + n.
    enum : DWORD {
        ERR_LOWER_LAYER = 1,
        ERR_TIMEOUT = 2,
        ERR_GENERAL = 3,
        ERR_NO_RESPONSE = 4,
        ERR_UNEXPECTED_END = 5,
        ERR_UNKNOWN_FRAME = 6,
        ERR_NO_MANAGEMENT = 7,
        ERR_PROTOCOL = 8,
        ERR_DM_RECEIVED = 9,
        ERR_SEQUENCE = 11,
        ERR_FRAME_SIZE = 13,
        ERR_CANCELLED = 17,
        ERR_BUSY = 18,
        ERR_UNKNOWN = 19,
        // The meter answered the idle link's poll (the line check), but not
        // as it should: the link is ended, and the error says how.
        ERR_LINE_CHECK_SEQUENCE = 20,
        ERR_LINE_CHECK_FRAME = 21,
        ERR_LINE_CHECK_DM = 22,
    };
    static constexpr DWORD kErrorTextBase = 7200;
    static constexpr DWORD kInfinite = INFINITE_WAIT;
    static constexpr WORD kMaxReceiveCount = 2048;
    // How long a new operation waits for an earlier cancel to be taken up.
    static constexpr DWORD kCancelWaitMs = 15000;

    HDLC_Implementation(SerialPhysicalInterface* lowerLayer, bool server, bool registryBacked,
                        const HDLCMgmt* settingsSource);
    ~HDLC_Implementation() override;
    HDLC_Implementation(const HDLC_Implementation&) = delete;
    HDLC_Implementation& operator=(const HDLC_Implementation&) = delete;

    // Takes over an error of the line as error 1.
    bool hasError() const override;

    virtual void close(bool closeLine);
    virtual bool isAddressAccepted(DWORD frameSource, DWORD frameDestination) = 0;
    virtual void handleReceivedFrame();
    virtual BYTE getRetryLimit();
    virtual void open();
    virtual void receive(ByteArray* response);
    virtual void reset() = 0;
    virtual void resetSequenceNumbers();
    virtual void send(ByteArray* data);
    virtual bool sendRR(bool poll, bool thenWait);
    virtual bool sendNextIFrame();
    virtual void sendReceive(ByteArray* request, ByteArray* response);
    virtual void setReceiveTimeoutInfinite();
    virtual void setReceiveTimeoutNormal();
    virtual void startReceiving();
    virtual bool isClosed() = 0;
    virtual bool isError() = 0;
    virtual bool isOpen() = 0;
    virtual HDLC_State* getCurrentState() = 0;
    virtual BYTE getRetryCount() = 0;
    virtual bool isOpening() = 0;
    virtual bool isSecondEdition() const { return m_secondEdition; }
    virtual void setSecondEdition(bool flag) { m_secondEdition = flag; }
    virtual HDLC_StateMachine* getStateMachine() = 0;
    // The keep-alive's poll of an open client link: true when the line
    // check the layer above gave is asked in place of the RR.
    virtual bool startLineCheck() { return false; }

    // From any thread: closes an open link with error 17, otherwise marks the
    // link cancelled and wakes the worker out of a line transfer.
    void cancel();

    // On the worker thread, from the thread's cancel event: calls back a
    // receive that is at the line.
    void onCancelRequest();

    // Worker-thread operations used by the states. The frame stays the
    // caller's.
    bool sendFrame(HDLC_Frame* frame);
    bool resendLastIFrame();
    void waitForFrame();
    void continueFrame();
    void appendReceivedData(const HDLC_I_Frame* frame);
    void finishCurrentOperation();
    void setPollTimeout(DWORD ms, bool applyNow);
    // Whether a send or receive runs on the caller's thread (HDLC_Thread).
    bool runsOnCaller();
    void setReceiveTimeoutInitial();
    DWORD getReceiveTimeout() const { return m_receiveTimeout; }
    // n when it is not 0 and below HDLC_MaxFrameSize, else HDLC_MaxFrameSize.
    WORD setMaxInfoLengthReceive(WORD n);
    WORD setMaxInfoLengthTransmit(WORD n);
    WORD getMaxInfoLengthReceive() const { return m_maxInfoLengthReceive; }
    WORD getMaxInfoLengthTransmit() const { return m_maxInfoLengthTransmit; }
    void setEchoHandler(bool on);
    void setPeerAddress(DWORD value);
    void sendFRMR(BYTE rejectedControl, BYTE sendSeq, BYTE recvSeq, BYTE reason);
    bool isCancelled() const { return m_cancelled.load(); }
    bool isStopping() const { return m_stopping.load(); }
    // A cancel gave up the line's connection: the line's error that follows
    // is that cancel, not a fault of the line.
    bool isLineGivenUp() const { return m_lineGivenUp.load(); }
    void setCancelled(bool flag);
    BYTE getRecvSeq() const { return m_recvSeq; }
    void incrementRecvSeq() { m_recvSeq = static_cast<BYTE>((m_recvSeq + 1) % 8); }
    BYTE getSendSeq() const { return m_sendSeq; }
    // For an I frame the station built itself (worker thread).
    void incrementSendSeq() { m_sendSeq = static_cast<BYTE>((m_sendSeq + 1) % 8); }
    void countFrameSent() { ++m_framesSent; }
    void countFrameReceived() { ++m_framesReceived; }
    int getFramesSent() const { return m_framesSent; }
    int getFramesReceived() const { return m_framesReceived; }
    // Worker thread only, like every use of the receive buffer.
    void clearReceiveBuffer() { m_receiveBuffer.clear(); }
    // Worker thread: empties the buffer unless a receive at the line still
    // fills it.
    void dropReceivedOctets();
    ByteArray& getReceiveBuffer() { return m_receiveBuffer; }
    // Whether the response time lies between a received frame and the next
    // transmission.
    bool pacesTransmissions();
    bool useModemTimeouts();
    // How long the link's opening waits for a station that answers nothing
    // before it gives up: each SNRM's receive time-out, as the line below
    // takes it, for every try of each edition it tries.
    DWORD getOpeningTimeoutMs();
    DWORD getOwnAddress() const { return m_ownAddress.compose(); }
    DWORD getPeerAddress() const { return m_peerAddress.compose(); }
    // Starts the pause that must pass before the next transmission.
    void restartResponseInterval();
    // The line set-up for HDLC before a link is opened.
    void setProtocolOptions();
    // Waits (at most kCancelWaitMs) until an earlier cancel was taken up.
    void waitWhileCancel();
    // From the line check's request until its end: an error recorded
    // meanwhile says it came at the check.
    void setLineCheckRunning(bool running) { m_lineCheckRunning.store(running); }
    bool isLineCheckRunning() const { return m_lineCheckRunning.load(); }
    // While the line check runs: the error held says so, on the error the
    // user is shown (past those of the lower layer), unless that has a
    // detail of its own.
    void noteLineCheckStep();
    // From a worker: the layers above learn that the link is lost, while
    // none of them is being attached or detached (a layer on its way out
    // waits for the news to end).
    void tellLineLost();
    void attachUpperLayer(AdvObserver* upper);
    void detachUpperLayer(AdvObserver* upper);
    // Holds off every other caller's exchange while it is held.
    std::unique_lock<std::recursive_mutex> takeExchange()
    {
        return std::unique_lock<std::recursive_mutex>(m_exchangeMutex);
    }

    HDLCMgmt& getSettings() { return m_settings; }
    Tracer* getTracer() { return &m_tracer; }
    HDLC_PhysicalInterfaceHandler* getLineHandler() { return m_lineHandler.get(); }
    HDLC_Thread* getThread() { return m_thread.get(); }
    // A step of the state machine from a caller's thread, while the worker
    // takes none (and so empties no buffer under it).
    void runStep(const std::function<void()>& step);
    // The cursor over the data being sent; null before the first send.
    HDLC_DataReader* getSendReader() { return m_sendReader.get(); }
    bool isRegistryBacked() const { return m_registryBacked; }

    // Level n: written when tracing is on and the tracer's level is n or lower.
    void trace(const CString& text, DWORD level);
    // A text is made only when tracing is on.
    void trace(const char* text, DWORD level);
    void traceAlways(const CString& text);
    // "R<- " and the buffer's octets, or "No data in receive buffer".
    void traceReceiveBuffer();

protected:
    // Wakes the worker out of a line transfer and stops it; the variants call
    // it before their state machine goes.
    void stopWorker();
    // Creates the trace file writer on HDLC_File once.
    void attachTraceFile();
    // Addresses, frame lengths and edition from the settings.
    void takeSettings();
    void clearPendingReceive() { m_pendingReceive.reset(); }
    // Common part of reset: a line error is cancelled and reset.
    void resetLine();

    TOptionalByValue<HDLC_Thread> m_thread;

private:
    // Hands a request to the line and waits for its completion; a cancel
    // request ends the line's transfer first. True when the link was
    // cancelled meanwhile (error 17 is then recorded).
    bool waitForLine(HEVENT completion);
    // Records error 17 after the line's transfer was called back.
    void takeCancel();
    void handToLine(SerialReceiveRequest* request);

    // One caller's exchange at a time, from its data to its answer: the
    // line check of an idle link runs on a thread of its own.
    std::recursive_mutex m_exchangeMutex;
    std::recursive_mutex m_upperLayers;
    ByteArray* m_receiveTarget = nullptr;
    TOptionalByValue<SerialReceiveRequest> m_pendingReceive;
    ByteArray m_receiveBuffer;
    TOptionalByValue<HDLC_DataReader> m_sendReader;
    TOptionalByValue<Trace> m_traceFile;
    HDLCMgmt m_settings;
    Tracer m_tracer;
    Delay m_delay;
    HDLC_Address m_peerAddress{1, 1, false};
    HDLC_Address m_ownAddress{16, 1, false};
    TOptionalByValue<HDLC_PhysicalInterfaceHandler> m_lineHandler;
    DWORD m_receiveTimeout = 1500;
    WORD m_maxInfoLengthReceive = 128;
    // The message being sent, the link's own: a frame of it may be asked
    // for again after the caller's buffer is gone.
    ByteArray m_sendData;
    BYTE m_recvSeq = 0;
    WORD m_maxInfoLengthTransmit = 128;
    DWORD m_responseTime = 25;
    BYTE m_sendSeq = 0;
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_lineCheckRunning{false};
    bool m_secondEdition = true;
    platform::Event m_headerEvent;
    // A receive request is at the line and completes through the worker's
    // frame event (worker thread only).
    bool m_receivePending = false;
    // The line's transfer was called back for a cancel (worker thread only).
    bool m_lineCancelled = false;
    // The worker is inside the line's receive, which blocks over TCP.
    std::atomic<bool> m_atLine{false};
    // A cancel gave up the TCP connection from the caller's thread: the
    // worker takes the line's error that follows as that cancel.
    std::atomic<bool> m_lineGivenUp{false};
    int m_framesSent = 0;
    int m_framesReceived = 0;
    std::uint64_t m_receiveStartMs = 0;
    bool m_registryBacked;
    SerialPhysicalInterface* m_lowerLayer;
};
