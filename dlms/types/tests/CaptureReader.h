#pragma once
// Reads the recorded sessions of the peer-capture folder: the APDUs each
// side sent over HDLC, with the frames' information fields of one segmented
// message joined and the LLC header dropped. Just enough framing for tests;
// it checks no HCS or FCS.
#include <string>
#include <vector>

#include "base/Conversion.h"

namespace capture {

struct Apdu {
    bool fromServer;
    ByteArray octets;
};

// The file under the shared testdata folder ("peer-captures/<name>").
std::string path(const std::string& name);

// Octets of a hex text ("7E A0 07").
ByteArray octetsOf(const std::string& hex);

// Every line of a capture ("C>S ..." and "S>C ...") with its octets as they
// stand, in order.
std::vector<Apdu> readLines(const std::string& file);

// Every APDU of an HDLC capture (lines "C>S ..." and "S>C ..."), in order.
// Frames without an information field (RR, SNRM, UA, DISC) are skipped.
std::vector<Apdu> readHdlcApdus(const std::string& file);

// The APDUs of one side that start with the octet (0xC4 get response).
std::vector<ByteArray> apdusStartingWith(const std::vector<Apdu>& apdus, bool fromServer, BYTE tag);

} // namespace capture
