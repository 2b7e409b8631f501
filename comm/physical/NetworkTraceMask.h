#pragma once
// The secrets in the octets of a line, for every layer's trace: the
// authentication value of an association request (calling-authentication-
// value, tag 0xAC, inside an AARQ, tag 0x60, wherever the frame carries it)
// and the data of an IEC 62056-21 command that carries a secret (the
// password commands P1 and P2, the password write W5) with its block check.
// And, while a layer above has a secret on its way (a value that only it can
// tell from other data, such as a key written to the meter or a password it
// reads back), the data of the DLMS service that carries it, in the way it
// goes. And the secrets of a message on its way out in every piece a layer
// cut it into. Hidden octets are written "**" in place of their two digits.
#include <cstddef>
#include <vector>

#include "base/Conversion.h"
#include "platform/CString.h"
#include "platform/Types.h"

// The way octets go on the line: to the meter or from it.
enum class TraceWay { Sent, Received };

class NetworkTraceMask {
public:
    // While one lives, the given ways carry a secret that only the layer
    // above knows about: every layer's trace of those ways hides the data
    // from the first octet of a DLMS service with data (set, action and
    // write requests; get, action and read responses) at the start of the
    // block or behind an LLC or wrapper header, to the end of the block; a
    // block without one whole (a continued frame or block). The state is the process's: a trace of another line at the
    // same time shows less, never more.
    class SecretInFlight {
    public:
        SecretInFlight(bool sent, bool received);
        ~SecretInFlight();
        SecretInFlight(const SecretInFlight&) = delete;
        SecretInFlight& operator=(const SecretInFlight&) = delete;

    private:
        bool m_sent;
        bool m_received;
    };
    static bool isSecretInFlight(TraceWay way);

    // While one lives, what the rule of this class finds in the whole
    // message on its way out (an association request's authentication
    // value), and the octets the layer above names secret (one flag an
    // octet of the message), is hidden in every sent block that carries a
    // piece of it: an HDLC frame's information field, the block itself, or
    // the whole message behind a header, wherever the piece lies in the
    // message. Only the layer that cuts a message knows where a piece
    // begins; the traces of the frames below see each alone. While octets
    // named secret are on their way, a sent block that is no piece of the
    // message is hidden whole.
    class MessageInFlight {
    public:
        explicit MessageInFlight(const ByteArray& message, const std::vector<bool>* secret = nullptr);
        ~MessageInFlight();
        MessageInFlight(const MessageInFlight&) = delete;
        MessageInFlight& operator=(const MessageInFlight&) = delete;

        struct Pieces {
            ByteArray message;
            std::vector<bool> secret;
            bool hideWhereNoPiece = false;
        };

    private:
        Pieces m_pieces;
        bool m_held = false;
    };
    // The way a trace line's "S-> " or "R<- " in front names.
    static TraceWay wayOf(const char* linePrefix) { return linePrefix[0] == 'S' ? TraceWay::Sent : TraceWay::Received; }

    // The IEC commands whose data are a secret by the protocol, by their two
    // letters ("P1", "W5"): the one rule every IEC trace asks.
    static bool isSecretCommand(BYTE letter, BYTE digit);
    // One flag per octet: true where a secret lies.
    static std::vector<bool> findSecrets(const BYTE* data, std::size_t size, TraceWay way);
    // Two upper-case hex digits per octet, "**" for a secret one.
    static CString toTraceText(const ByteArray& octets, TraceWay way);
    // The same with a secret in flight that way or not, whatever the state
    // (for octets traced before, such as the analysers' pasted ones).
    static std::vector<bool> findSecrets(const BYTE* data, std::size_t size, TraceWay way, bool inFlight);
    static CString toTraceText(const ByteArray& octets, TraceWay way, bool inFlight);
    // The octets as text, each octet as show() gives it, each run of secret
    // octets as platform::MASKED_SECRET_TEXT.
    static CString toMaskedText(const ByteArray& octets, TraceWay way, CString (*show)(BYTE octet));
};
