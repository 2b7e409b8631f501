#pragma once
// The one rule of what a DLMS request and its answer carry as a secret, by
// the standard objects they name: the association's secret (class 15,
// attribute 7) and its change (method 2), the replies of high-level
// security (class 15, method 1, both ways), key transfers and agreements
// (security set-up, class 64, methods 2 and 3; M-Bus client, class 72,
// methods 7 and 8), the PPP set-up's authentication with its password
// (class 44, attribute 5) and the GPRS modem's PIN (class 45, attribute 3).
// Objects that only the device descriptions call secret are told by the
// models (morivaSecrets) to the same in-flight mask of the line's traces.
#include <cstddef>

#include "platform/Types.h"

namespace dlmsTraceSecrets {

// What the texts of a PDU's structure show in its place.
inline constexpr const char* kRequestNotShown = "(request with a secret, structure not shown)";
inline constexpr const char* kResponseNotShown = "(response with a secret, structure not shown)";

struct Ways {
    bool sent = false;     // the request carries a secret
    bool received = false; // the answer does
    bool any() const { return sent || received; }
};

Ways ofAttribute(WORD classId, int attribute, bool write);
Ways ofMethod(WORD classId, int method);
// The ways of an encoded request (a get, set or action request by logical
// name, normal, in blocks or with a list), from its first octet, without
// the LLC header. Anything else, or octets that end early, gives what was
// found up to there.
Ways ofRequest(const BYTE* apdu, std::size_t size);

} // namespace dlmsTraceSecrets
