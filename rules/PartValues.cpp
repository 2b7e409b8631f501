#include "rules/PartValues.h"

#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace partValue {

CString textOf(const MorivaVisibleString* visible, const MorivaOctetString* octets)
{
    if (visible != nullptr)
        return visible->getValue();
    return octets != nullptr ? byteArrayToText(octets->getValue()) : CString();
}

ByteArray bytesOf(const MorivaVisibleString* visible, const MorivaOctetString* octets)
{
    if (visible != nullptr)
        return toBytes(visible->getValue());
    return octets != nullptr ? octets->getValue() : ByteArray();
}

ByteArray toBytes(const CString& text)
{
    ByteArray bytes;
    appendTextToByteArray(text.GetString(), bytes);
    return bytes;
}

void setText(MorivaVisibleString* visible, MorivaOctetString* octets, const CString& text)
{
    if (visible != nullptr)
        visible->setValue(text);
    else if (octets != nullptr)
        octets->setValue(toBytes(text));
}

} // namespace partValue
