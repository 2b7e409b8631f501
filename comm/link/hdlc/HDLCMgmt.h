#pragma once
// The options of the HDLC layer: station addresses, frame size, retries,
// time-outs, edition, trace options and a few switches for particular meters
// and lines. Kept below "HDLC\Client" or "HDLC\Server". Besides the options it
// mirrors the layer's state id and carries the subjects through which the
// layer reports its state changes and its activity.
#include <atomic>

#include "base/GuardedSubject.h"
#include "comm/layer/BaseManagement.h"
#include "platform/CString.h"
#include "platform/Types.h"

class AdvObserver;
class InterThreadNotifyPost;

class HDLCMgmt : public BaseManagement {
public:
    // Address options keep 14 bits when set by setter, by name or by copy.
    static constexpr WORD kAddressMask = 0x3FFF;
    // String ids of the state texts and of the error texts.
    static constexpr DWORD kStateTextBase = 7100;

    HDLCMgmt(bool server, bool registryBacked);
    ~HDLCMgmt() override;
    HDLCMgmt(const HDLCMgmt&) = delete;
    HDLCMgmt& operator=(const HDLCMgmt&) = delete;

    void loadFromRegistry() override;
    void saveToRegistry() override;
    CString exportAsRegistryText(const CString& filter, bool registryForm) override;
    bool setOption(const CString& name, const CString& value) override;

    // Every option but SrcLowerMACAddress.
    void copyFrom(const HDLCMgmt& other);

    // "HDLC\Client" or "HDLC\Server".
    CString getSectionName() const;

    bool getAckAfterRecive() const { return m_ackAfterRecive; }
    WORD getDestLowerMACAddress() const { return m_destLowerMACAddress; }
    WORD getDestUpperMACAddress() const { return m_destUpperMACAddress; }
    WORD getSrcLowerMACAddress() const { return m_srcLowerMACAddress; }
    WORD getSrcUpperMACAddress() const { return m_srcUpperMACAddress; }
    DWORD getInitialTimeout() const { return m_initialTimeout; }
    DWORD getInterCharTimeout() const { return m_interCharTimeout; }
    DWORD getInterCharTimeoutExternal() const { return m_interCharTimeoutExternal; }
    DWORD getKeepAlive() const { return m_keepAlive; }
    bool getLowerMACUsed() const { return m_lowerMACUsed; }
    WORD getMaxFrameSize() const { return m_maxFrameSize; }
    BYTE getRetry() const { return m_retry; }
    BYTE getOpeningRetry() const { return m_openingRetry; }
    DWORD getBusyConditionRetryCounter() const { return m_busyConditionRetryCounter; }
    DWORD getReceiveTimeout() const { return m_receiveTimeout; }
    DWORD getGSMReceiveTimeout() const { return m_gsmReceiveTimeout; }
    DWORD getSendTimeout() const { return m_sendTimeout; }
    bool getTrace() const { return m_trace; }
    bool getFlush() const { return m_flush; }
    CString getFile() const { return m_file; }
    DWORD getTraceLevel() const { return m_traceLevel; }
    DWORD getEdition() const { return m_edition; }
    bool getSchlumberger() const { return m_schlumberger; }
    bool getReloadOptionsBeforeOpening() const { return m_reloadOptionsBeforeOpening; }
    bool getInterCharBasedReceiving() const { return m_interCharBasedReceiving; }
    DWORD getResponseTime() const { return m_responseTime; }
    bool getUseNetworkDelays() const { return m_useNetworkDelays; }

    void setAckAfterRecive(bool on) { m_ackAfterRecive = on; }
    void setDestLowerMACAddress(WORD address) { m_destLowerMACAddress = address & kAddressMask; }
    void setDestUpperMACAddress(WORD address) { m_destUpperMACAddress = address & kAddressMask; }
    void setSrcLowerMACAddress(WORD address) { m_srcLowerMACAddress = address & kAddressMask; }
    void setSrcUpperMACAddress(WORD address) { m_srcUpperMACAddress = address & kAddressMask; }
    void setInitialTimeout(DWORD ms) { m_initialTimeout = ms; }
    void setInterCharTimeout(DWORD ms) { m_interCharTimeout = ms; }
    void setInterCharTimeoutExternal(DWORD ms) { m_interCharTimeoutExternal = ms; }
    void setKeepAlive(DWORD ms) { m_keepAlive = ms; }
    void setLowerMACUsed(bool used) { m_lowerMACUsed = used; }
    void setMaxFrameSize(WORD size) { m_maxFrameSize = size; }
    void setRetry(BYTE count) { m_retry = count; }
    void setOpeningRetry(BYTE count) { m_openingRetry = count; }
    void setBusyConditionRetryCounter(DWORD count) { m_busyConditionRetryCounter = count; }
    void setReceiveTimeout(DWORD ms) { m_receiveTimeout = ms; }
    void setGSMReceiveTimeout(DWORD ms) { m_gsmReceiveTimeout = ms; }
    void setSendTimeout(DWORD ms) { m_sendTimeout = ms; }
    // Both also switch the attached tracer.
    void setTrace(bool on);
    void setTraceLevel(DWORD level);
    void setFlush(bool on) { m_flush = on; }
    void setFile(const CString& path) { m_file = path; }
    void setEdition(DWORD edition) { m_edition = edition; }
    void setSchlumberger(bool on) { m_schlumberger = on; }
    void setReloadOptionsBeforeOpening(bool on) { m_reloadOptionsBeforeOpening = on; }
    void setInterCharBasedReceiving(bool on) { m_interCharBasedReceiving = on; }
    void setUseNetworkDelays(bool on) { m_useNetworkDelays = on; }
    // The pause before each frame sent on a serial or modem line.
    void setResponseTime(DWORD ms) { m_responseTime = ms; }

    void setExportTraceOptions(bool on) { m_exportTraceOptions = on; }
    bool isExportTraceOptions() const { return m_exportTraceOptions; }
    bool isServer() const { return m_server; }
    bool isRegistryBacked() const { return m_registryBacked; }

    // Mirrors the layer's state and tells the state observers, but not of
    // an open link's turns between open, sending and receiving.
    void setState(WORD id);
    WORD getStateId() const { return m_stateId.load(); }
    CString getStateText() const;

    // Link events (1 opening retried, Open or Disconnecting entered; 2 Closed
    // entered) go out with a hint carrying n; activity without a hint.
    void notifyEvent(int n);
    void notifyActivity();

    void attachStateObserver(AdvObserver* observer, InterThreadNotifyPost* poster);
    void detachStateObserver(AdvObserver* observer);
    void attachEventObserver(AdvObserver* observer, InterThreadNotifyPost* poster);
    void detachEventObserver(AdvObserver* observer);

private:
    bool m_server;
    CString m_subKey;
    bool m_registryBacked;
    std::atomic<WORD> m_stateId{0}; // set by the worker
    bool m_exportTraceOptions = true;
    GuardedSubject m_stateSubject; // the worker and a cancelling caller both notify
    GuardedSubject m_eventSubject;

    bool m_ackAfterRecive = false;
    WORD m_destLowerMACAddress = 1;
    WORD m_destUpperMACAddress = 1;
    WORD m_srcLowerMACAddress = 1;
    WORD m_srcUpperMACAddress = 16;
    DWORD m_initialTimeout = 120000;
    DWORD m_interCharTimeout = 25;
    DWORD m_interCharTimeoutExternal = 150;
    DWORD m_keepAlive = 15000;
    bool m_lowerMACUsed = false;
    WORD m_maxFrameSize = 128;
    BYTE m_retry = 5;
    BYTE m_openingRetry = 5;
    DWORD m_busyConditionRetryCounter = 20;
    DWORD m_receiveTimeout = 1500;
    DWORD m_gsmReceiveTimeout = 4000;
    DWORD m_sendTimeout = 1500;
    bool m_trace = false;
    bool m_flush = false;
    CString m_file;
    DWORD m_traceLevel = 2;
    DWORD m_edition = 0;
    bool m_schlumberger = false;
    bool m_reloadOptionsBeforeOpening = true;
    bool m_interCharBasedReceiving = false;
    DWORD m_responseTime = 25;
    bool m_useNetworkDelays = false;
};
