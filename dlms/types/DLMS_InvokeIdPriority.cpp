#include "dlms/types/DLMS_InvokeIdPriority.h"

#include "base/Conversion.h"

DLMS_InvokeIdPriority::DLMS_InvokeIdPriority() : m_bits(new DLMS_BitString_Fixed(8)) {}

DLMS_InvokeIdPriority::DLMS_InvokeIdPriority(const DLMS_InvokeIdPriority& other) : DLMS_InvokeIdPriority()
{
    setOctet(other.getOctet());
}

DLMS_InvokeIdPriority& DLMS_InvokeIdPriority::operator=(const DLMS_InvokeIdPriority& other)
{
    setOctet(other.getOctet());
    return *this;
}

DLMS_Object* DLMS_InvokeIdPriority::create()
{
    return new DLMS_InvokeIdPriority;
}

BYTE DLMS_InvokeIdPriority::getOctet() const
{
    const ByteArray& octets = m_bits->getOctets();
    return octets.empty() ? 0 : octets[0];
}

void DLMS_InvokeIdPriority::setOctet(BYTE octet)
{
    // Octet bit k (least significant = 0) is bit 7 - k of the bit string.
    for (int k = 0; k < 8; ++k) {
        const WORD index = static_cast<WORD>(7 - k);
        if (octet & (1u << k))
            m_bits->setBit(index);
        else
            m_bits->clearBit(index);
    }
}

void DLMS_InvokeIdPriority::setInvokeId(BYTE value)
{
    setOctet(static_cast<BYTE>((getOctet() & 0xF0) | (value & 0x0F)));
}

void DLMS_InvokeIdPriority::setPriority(BYTE high)
{
    setOctet(static_cast<BYTE>(high == 1 ? getOctet() | 0x80 : getOctet() & 0x7F));
}

void DLMS_InvokeIdPriority::setConfirmed(bool confirmed)
{
    setOctet(static_cast<BYTE>(confirmed ? getOctet() | 0x40 : getOctet() & ~0x40));
}

DLMS_ResultCode DLMS_InvokeIdPriority::load(AXDR_MessageReader& reader)
{
    if (reader.failed())
        return reader.getResultCode();
    m_bits.set(new DLMS_BitString_Fixed(8));
    m_bits->load(reader);
    if (m_bits->getOctets().empty())
        m_bits.set(new DLMS_BitString_Fixed(8));
    return reader.getResultCode();
}

CString DLMS_InvokeIdPriority::getTraceText(const CString& prefix, BYTE level, const CString&, bool withPositions,
                                            int position)
{
    const CString positions = assignPositions(withPositions, position, -1);
    CString text = DLMS_Object::getTraceText(positions, level, CString(), false, position);
    // The bit string's own line without its type name and line end.
    CString bits = m_bits->getTraceText(CString(), 0, CString(), false, 0);
    const CString typeName = m_bits->getTypeName();
    if (bits.Left(typeName.GetLength()) == typeName)
        bits = bits.Mid(typeName.GetLength());
    bits.TrimRight("\n");
    text += bits;
    text += getIndent(1) + "(InvokeID: " + uint8ToString(getInvokeId());
    text += getIndent(1) + "ServiceClass: " + (isConfirmed() ? "confirmed" : "unconfirmed");
    text += getIndent(1) + "Priority: " + (isHighPriority() ? "high)" : "low)");
    text += "\n";
    return prefix + text;
}
