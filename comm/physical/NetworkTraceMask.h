#pragma once
// The secrets in the octets of a line, for every layer's trace: the
// authentication value of an association request (calling-authentication-
// value, tag 0xAC, inside an AARQ, tag 0x60, wherever the frame carries it)
// and the password of an IEC 62056-21 password command (P1, P2) with its
// block check. Hidden octets are written "**" in place of their two digits.
#include <cstddef>
#include <vector>

#include "base/Conversion.h"
#include "platform/CString.h"
#include "platform/Types.h"

class NetworkTraceMask {
public:
    // One flag per octet: true where a secret lies.
    static std::vector<bool> findSecrets(const BYTE* data, std::size_t size);
    // Two upper-case hex digits per octet, "**" for a secret one.
    static CString toTraceText(const ByteArray& octets);
    // The octets with each secret one replaced, for traces shown as text.
    static ByteArray withSecretsReplaced(const ByteArray& octets, BYTE replacement);
};
