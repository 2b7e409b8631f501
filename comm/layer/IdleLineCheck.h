#pragma once
// What a link may ask the meter to check that an idle line still stands.
// Only the layer that holds the association knows a request the meter
// agreed to (the services, the referencing, the ciphering): it hands one to
// the link at association and takes it back when the association ends. A
// link without one asks nothing of its own accord but what its protocol
// gives it (HDLC's poll). Built once and never changed, so that the link's
// worker may use it while the layer above hands over the next.
#include "base/Conversion.h"
#include "platform/Types.h"

class IdleLineCheck {
public:
    // "At the line check of the idle connection.": what an error the check
    // met adds to its text.
    static constexpr UINT kStepText = 29941;

    virtual ~IdleLineCheck() = default;

    // The octets of the request, as the link carries any other.
    virtual const ByteArray& request() const = 0;
    // Whether the octets a message brought answer this request, and not
    // another exchange.
    virtual bool isAnswer(const ByteArray& octets) const = 0;
    // For the traces: what the request asks.
    virtual CString describe() const = 0;
};
