#pragma once
// A link stack double for the DLMS layer: answers each request with the next
// scripted octets and records what was sent. It can also fail like a lower
// layer, and block an exchange until cancel() wakes it.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/ErrorHandlerInterface.h"
#include "comm/layer/IdleLineCheck.h"
#include "comm/physical/NetworkTraceMask.h"
#include "dlms/client/DLMS_ComInterfaceHandler.h"
#include "dlms/client/DLMS_Interface.h"
#include "dlms/types/ACSE_ApplicationAssociation.h"
#include "dlms/types/AXDR_Message.h"
#include "dlms/types/tests/CaptureReader.h"

namespace testing_support {

inline ByteArray hex(const std::string& text) { return capture::octetsOf(text); }

inline ByteArray withAnswerHeader(const ByteArray& apdu)
{
    ByteArray octets{0xE6, 0xE7, 0x00};
    octets.insert(octets.end(), apdu.begin(), apdu.end());
    return octets;
}

class FakeLinkStack : public DLMS_ComInterfaceHandler {
public:
    explicit FakeLinkStack(DLMS_Interface* layer) : DLMS_ComInterfaceHandler(layer, nullptr, false, nullptr) {}

    bool hasWrapper() const override { return wrapper; }
    bool hasLowerLayer() const override { return true; }
    void open() override
    {
        ++opens;
        getDLMSLayer()->setProtocolState(DLMS_Interface::STATE_OPENED);
    }
    void close(bool) override
    {
        ++closes;
        getDLMSLayer()->setProtocolState(DLMS_Interface::STATE_CREATED);
        getDLMSLayer()->forgetNegotiatedConformance();
    }
    void sendReceive(const ByteArray& request, ByteArray& response) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        sent.push_back(request);
        lineTrace.push_back(NetworkTraceMask::toTraceText(request, TraceWay::Sent).GetString());
        if (blockNextExchange) {
            exchangeStarted = true;
            m_wake.notify_all();
            m_wake.wait(lock, [this] { return m_cancelled; });
        }
        if (!m_cancelled && !answers.empty()) {
            response = answers.front();
            answers.pop_front();
        } else if (!m_cancelled && repeatLast) {
            response = lastAnswer;
        }
        if (!response.empty())
            lastAnswer = response;
        const bool failed = m_cancelled || failNextExchange;
        failNextExchange = false;
        const std::size_t count = sent.size();
        lock.unlock();
        if (afterSend)
            afterSend(count);
        if (failed) {
            m_lower.addError(failureCode, SEVERITY_ERROR, nullptr);
            getDLMSLayer()->setError(DLMS_Interface::ERR_LOWER_LAYER);
        }
    }
    void cancel() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++cancels;
        if (blockNextExchange) {
            m_cancelled = true;
            m_wake.notify_all();
        }
    }
    // As a link layer's reset: the failure is forgotten, the line can open.
    void reset() override { m_lower.resetError(); }
    bool lowerLayerHasError() const override { return m_lower.hasError(); }
    const RealError* getLowerLayerError() const override { return m_lower.getError(); }
    void setIdleLineCheck(std::shared_ptr<const IdleLineCheck> check, bool makers) override
    {
        lineCheck = std::move(check);
        makersMeter = makers;
    }
    // The link's change of the client's association: as the hook says, or
    // none where there is no hook.
    bool changeVAA() override { return onChangeVaa ? onChangeVaa() : false; }
    bool hasHDLCLayer() const override { return withHdlc; }
    bool isHDLCSecondEdition() const override { return secondEdition; }
    int getHDLCClientAddress() const override { return withHdlc ? clientAddress : -1; }

    bool waitUntilExchangeStarted(std::chrono::milliseconds limit = std::chrono::minutes(1))
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_wake.wait_for(lock, limit, [this] { return exchangeStarted; });
    }

    std::deque<ByteArray> answers;
    std::vector<ByteArray> sent;
    // What a line's trace shows of each request.
    std::vector<std::string> lineTrace;
    // Called after each exchange with the number of requests sent so far.
    std::function<void(std::size_t)> afterSend;
    std::function<bool()> onChangeVaa;
    ByteArray lastAnswer;
    // What the link's keep-alive may ask now.
    std::shared_ptr<const IdleLineCheck> lineCheck;
    // Whether the layer took the meter for the maker's.
    bool makersMeter = false;
    bool repeatLast = false;
    bool wrapper = false;
    bool withHdlc = false;
    bool secondEdition = true;
    int clientAddress = 16;
    bool failNextExchange = false;
    // The link error of a failed exchange (5: the line ended unexpectedly).
    DWORD failureCode = 5;
    bool blockNextExchange = false;
    bool exchangeStarted = false;
    int opens = 0;
    int closes = 0;
    int cancels = 0;

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_cancelled = false;
    ErrorHandlerInterface m_lower{"HDLCCat"};
};

// An AARE (behind the answer header) of that result and acse-service-user
// diagnostic, carrying the user information.
inline ByteArray aareAnswer(int result, int diagnostic, const ByteArray& userInformation,
                            const CString& context = "2,16,756,5,8,1,1")
{
    ACSE_ApplicationAssociationResponse response(userInformation, result, diagnostic, 1, 0, CString(), context,
                                                 CString());
    AXDR_Message message;
    message.appendByte(0x61);
    response.appendAXDRMessage(message);
    return withAnswerHeader(message.getBuffer());
}

// An AARE that accepts with the given negotiated conformance (three octets)
// and a PDU size of 1024.
inline ByteArray acceptingAare(const char* conformance)
{
    return aareAnswer(0, 0, hex(std::string("08 00 06 5F 1F 04 00 ") + conformance + " 04 00 00 07"));
}

// A DLMS layer without settings store, with the double below it.
struct LayerWithFakeStack {
    LayerWithFakeStack() : layer(false, false, nullptr), stack(new FakeLinkStack(&layer))
    {
        layer.adoptComInterfaceHandler(stack);
    }
    void associate(WORD pduSize = 0xFFFF)
    {
        layer.setProtocolState(DLMS_Interface::STATE_INITIATED);
        layer.setNegotiatedPduSize(pduSize);
    }
    DLMS_Interface layer;
    FakeLinkStack* stack;
};

} // namespace testing_support
