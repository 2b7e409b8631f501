#pragma once
// One transfer handed to a physical line. The caller builds the request,
// hands it over and waits on the completion event, which the line sets when
// the transfer is over, done, failed or refused; until then the caller leaves
// the request alone. Neither request owns its bytes or its event.
#include "base/Conversion.h"
#include "platform/Sync.h"

class SerialSendRequest {
public:
    // timeoutMs: the write's total time-out constant. purgeBeforeSend: drop
    // what the port holds before writing, and what came in right after it.
    SerialSendRequest(const ByteArray* data, HEVENT completionEvent, int timeoutMs, bool purgeBeforeSend)
        : m_data(data), m_completionEvent(completionEvent), m_timeout(timeoutMs), m_purgeBeforeSend(purgeBeforeSend)
    {
    }

    const ByteArray* getData() const { return m_data; }
    int getDataSize() const { return m_data ? static_cast<int>(m_data->size()) : 0; }
    HEVENT getCompletionEvent() const { return m_completionEvent; }
    void setCompletionEvent(HEVENT event) { m_completionEvent = event; }
    int getTimeout() const { return m_timeout; }
    bool isApplyParity() const { return m_applyParity; }
    void setApplyParity(bool apply) { m_applyParity = apply; }
    // The send starts the send-delay clock where one is installed.
    bool isMeasureSendTime() const { return m_measureSendTime; }
    void setMeasureSendTime(bool measure) { m_measureSendTime = measure; }
    bool isPurgeBeforeSend() const { return m_purgeBeforeSend; }

    // Tells the waiting caller the send is over; false without an event.
    bool signalCompletion() const { return m_completionEvent && SetEvent(m_completionEvent); }

private:
    const ByteArray* m_data;
    HEVENT m_completionEvent;
    int m_timeout;
    bool m_applyParity = true;
    bool m_measureSendTime = true;
    bool m_purgeBeforeSend;
};

class SerialReceiveRequest {
public:
    // Received bytes are appended to buffer. expectedCount 0: nothing to
    // read. timeoutMs: how long the first byte may take.
    SerialReceiveRequest(ByteArray* buffer, HEVENT completionEvent, int expectedCount, int timeoutMs, bool checkParity)
        : m_buffer(buffer), m_completionEvent(completionEvent), m_expectedCount(expectedCount), m_timeout(timeoutMs),
          m_checkParity(checkParity)
    {
    }

    ByteArray* getBuffer() const { return m_buffer; }
    HEVENT getCompletionEvent() const { return m_completionEvent; }
    int getExpectedCount() const { return m_expectedCount; }
    void setExpectedCount(int count) { m_expectedCount = count; }
    int getTimeout() const { return m_timeout; }
    void setTimeout(int ms) { m_timeout = ms; }
    bool isCheckParity() const { return m_checkParity; }

    bool signalCompletion() const { return m_completionEvent && SetEvent(m_completionEvent); }

private:
    ByteArray* m_buffer;
    HEVENT m_completionEvent;
    int m_expectedCount;
    int m_timeout;
    bool m_checkParity;
};
