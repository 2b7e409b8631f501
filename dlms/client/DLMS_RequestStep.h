#pragma once
// What the request in flight asks, in the user's words: the step of a
// connect or a read at which the meter closed the connection ("reading the
// object list, block 2"). Known from the request's own octets, so that
// every road that sends (the association, the command queues, a transfer's
// next block) names its step alike.
#include "base/Conversion.h"
#include "platform/CString.h"

class DLMS_RequestStep {
public:
    // The APDU about to be sent (without the LLC header). A request that
    // continues a transfer (the next block of an answer or of a long value)
    // keeps the step of the request that began it.
    void note(const BYTE* apdu, std::size_t size);
    // "Step: reading a list of 10 attributes."; empty before any request.
    CString text() const;

private:
    // The octets the texts are made of: enough for any request's head.
    static constexpr std::size_t kHeadOctets = 16;

    ByteArray m_first;
    // The block asked for by a continuation; 0 for the first request.
    DWORD m_block = 0;
};
