#pragma once
// The secrets in the octets of a line, for every layer's trace: the
// authentication value of an association request (calling-authentication-
// value, tag 0xAC, inside an AARQ, tag 0x60, wherever the frame carries it)
// and the data of an IEC 62056-21 command that carries a secret (the
// password commands P1 and P2, the password write W5) with its block check.
// Hidden octets are written "**" in place of their two digits.
#include <cstddef>
#include <vector>

#include "base/Conversion.h"
#include "platform/CString.h"
#include "platform/Types.h"

class NetworkTraceMask {
public:
    // The IEC commands whose data are a secret by the protocol, by their two
    // letters ("P1", "W5"): the one rule every IEC trace asks.
    static bool isSecretCommand(BYTE letter, BYTE digit);
    // One flag per octet: true where a secret lies.
    static std::vector<bool> findSecrets(const BYTE* data, std::size_t size);
    // Two upper-case hex digits per octet, "**" for a secret one.
    static CString toTraceText(const ByteArray& octets);
    // The octets as text, each octet as show() gives it, each run of secret
    // octets as platform::MASKED_SECRET_TEXT.
    static CString toMaskedText(const ByteArray& octets, CString (*show)(BYTE octet));
};
