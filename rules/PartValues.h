#pragma once
// How the rules read text and numbers out of parts of several kinds.
#include "base/Conversion.h"
#include "platform/CString.h"

class MorivaOctetString;
class MorivaPart;
class MorivaVisibleString;

namespace partValue {
// A visible string's text, or an octet string's bytes up to the first zero.
CString textOf(const MorivaVisibleString* visible, const MorivaOctetString* octets);
// A visible string's characters, or an octet string's bytes.
ByteArray bytesOf(const MorivaVisibleString* visible, const MorivaOctetString* octets);
// The characters of the text as bytes.
ByteArray toBytes(const CString& text);
// Sets the text into whichever of the two is there.
void setText(MorivaVisibleString* visible, MorivaOctetString* octets, const CString& text);
} // namespace partValue
