#pragma once
// What the two analysers make of pasted text, without a window: the input
// rules (separators and trace prefixes dropped, a time stamp or label in
// front cut off, the length capped), the HDLC field list and the PDU dump.
// The texts come from the trace window or the clipboard, so every function
// here is bounded and safe on any bytes.
#include <cstddef>
#include <string>

namespace analysers {

// Longer pasted texts are cut to this many characters before anything else
// (twice the largest APDU the layers exchange, as hex).
constexpr std::size_t kMaxInputChars = 2 * 65536 + 1024;

// Blanks, tabs, CR and LF removed; the trace's "S-> " and "R<- " markers
// dropped; then the text is split at "-" and ":" (empty fields skipped) and
// the last field kept. Empty when nothing is left.
std::string keptHexField(const std::string& text);

// Only blanks, tabs, CR and LF removed (the PDU analyser's input box keeps
// the octets without separators), and the cap applied.
std::string withoutSeparators(const std::string& text);

// The HDLC frame as rows "field|value$"; infoField gets the information
// field of an I frame as upper-case hex. "Unknown Frame" when the octets give
// no frame.
std::string frameToFieldList(const std::string& hex, std::string& infoField);

// The dump of a DLMS or ACSE PDU given as hex; "...\n" and the error text
// follow when the decoder recorded an error. Empty when the text is no even
// run of hex digits.
std::string analysePdu(const std::string& hex);

} // namespace analysers
