#include "dlms/types/DLMS_BitString.h"

#include "dlms/types/DLMS_ValueTrace.h"

namespace {
std::size_t octetsFor(unsigned bitCount)
{
    return (bitCount + 7) / 8;
}
} // namespace

DLMS_BitString_Fixed::DLMS_BitString_Fixed(WORD bitCount) : m_bytes(octetsFor(bitCount), 0), m_bitCount(bitCount) {}

DLMS_BitString_Fixed& DLMS_BitString_Fixed::operator=(const DLMS_BitString_Fixed& other)
{
    if (this != &other) {
        m_bytes = other.m_bytes;
        m_bitCount = other.m_bitCount;
    }
    return *this;
}

DLMS_Object* DLMS_BitString_Fixed::create()
{
    return new DLMS_BitString_Fixed;
}

bool DLMS_BitString_Fixed::getBit(WORD index) const
{
    if (index >= m_bitCount || index / 8u >= m_bytes.size())
        return false;
    return (m_bytes[index / 8u] & (0x80 >> (index % 8))) != 0;
}

void DLMS_BitString_Fixed::setBit(WORD index)
{
    if (index < m_bitCount && index / 8u < m_bytes.size())
        m_bytes[index / 8u] |= static_cast<BYTE>(0x80 >> (index % 8));
}

void DLMS_BitString_Fixed::clearBit(WORD index)
{
    if (index < m_bitCount && index / 8u < m_bytes.size())
        m_bytes[index / 8u] &= static_cast<BYTE>(~(0x80 >> (index % 8)));
}

void DLMS_BitString_Fixed::setBitCount(WORD bitCount)
{
    m_bitCount = bitCount;
    if (m_bytes.size() < octetsFor(bitCount))
        m_bytes.resize(octetsFor(bitCount), 0);
}

WORD DLMS_BitString_Fixed::copyBitsFrom(const DLMS_BitString_Fixed& other)
{
    const WORD count = m_bitCount < other.m_bitCount ? m_bitCount : other.m_bitCount;
    for (WORD i = 0; i < count; ++i) {
        if (other.getBit(i))
            setBit(i);
        else
            clearBit(i);
    }
    return count;
}

CString DLMS_BitString_Fixed::getBitText() const
{
    return byteArrayToBitString(m_bytes);
}

void DLMS_BitString_Fixed::setBitText(const CString& text)
{
    if (text.GetLength() == m_bitCount)
        assignBitText(text);
}

void DLMS_BitString_Fixed::assignBitText(const CString& text)
{
    const std::size_t count = static_cast<std::size_t>(text.GetLength()) / 8;
    const std::string& chars = text.str();
    m_bytes.assign(count, 0);
    for (std::size_t group = 0; group < count; ++group) {
        BYTE octet = 0;
        for (int k = 0; k < 8; ++k)
            if (chars[group * 8 + static_cast<std::size_t>(k)] == '1')
                octet |= static_cast<BYTE>(1u << k);
        m_bytes[count - 1 - group] = octet;
    }
}

CString DLMS_BitString_Fixed::getBitOrderText() const
{
    std::string text;
    text.reserve(m_bitCount);
    for (WORD i = 0; i < m_bitCount; ++i)
        text += getBit(i) ? '1' : '0';
    return CString(std::move(text));
}

void DLMS_BitString_Fixed::appendAXDRMessage(AXDR_Message& message) const
{
    message.appendBytes(m_bytes.data(), m_bytes.size());
}

void DLMS_BitString_Fixed::loadOctets(AXDR_MessageReader& reader)
{
    if (reader.failed())
        return;
    const std::size_t wanted = octetsFor(m_bitCount);
    if (wanted > reader.getRemaining()) {
        // The first missing octet reads as 0, then reading stops.
        reader.readBytes(reader.getRemaining(), m_bytes);
        m_bytes.push_back(0);
        reader.fail();
        return;
    }
    reader.readBytes(wanted, m_bytes);
}

DLMS_ResultCode DLMS_BitString_Fixed::load(AXDR_MessageReader& reader)
{
    m_bytes.clear();
    loadOctets(reader);
    return reader.getResultCode();
}

CString DLMS_BitString_Fixed::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                           bool withPositions, int position)
{
    const CString positions = assignPositions(withPositions, position, -1);
    return dlmsValueTraceLine(*this, prefix, level, name, positions, getBitOrderText(),
                              "[" + uint32ToString(m_bitCount) + "]");
}

DLMS_Object* DLMS_BitString::create()
{
    return new DLMS_BitString;
}

void DLMS_BitString::setBitText(const CString& text)
{
    assignBitText(text);
}

int DLMS_BitString::berContentLength() const
{
    // (bit count - 1) / 8 + 2, truncated towards zero: 2 also without bits.
    return (static_cast<int>(m_bitCount) - 1) / 8 + 2;
}

void DLMS_BitString::appendAXDRMessage(AXDR_Message& message) const
{
    if (isBer()) {
        message.appendLength(static_cast<DWORD>(berContentLength()));
        if (m_bitCount == 0) {
            message.appendByte(0x08);
            message.appendByte(0x00);
            return;
        }
        message.appendByte(static_cast<BYTE>(m_bitCount % 8 == 0 ? 0 : 8 - m_bitCount % 8));
    } else {
        message.appendLength(m_bitCount);
    }
    message.appendBytes(m_bytes.data(), m_bytes.size());
}

DLMS_ResultCode DLMS_BitString::load(AXDR_MessageReader& reader)
{
    setTagPosition(-1);
    if (!isBer()) {
        const DWORD count = reader.readLength();
        m_bytes.clear();
        if (reader.failed())
            return reader.getResultCode();
        // A count that the octets left cannot hold is refused before the
        // octets are made, and so is one beyond the 16 bits of the count
        // (cut, it would leave octets of the string to the next value).
        if (count > 0xFFFF || octetsFor(count) > reader.getRemaining()) {
            m_bitCount = static_cast<WORD>(count);
            reader.fail();
            return reader.getResultCode();
        }
        setBitCount(static_cast<WORD>(count));
        loadOctets(reader);
        return reader.getResultCode();
    }
    m_bytes.clear();
    const DWORD length = reader.readLength();
    if (length >= 2 && !reader.failed()) {
        const BYTE unused = reader.readByte();
        const std::uint64_t bits = 8 * std::uint64_t{length} - 8;
        m_bitCount = static_cast<WORD>(bits - unused);
        // More unused bits than the string has, or more bits than the count
        // holds, would not encode back to these octets.
        if (length - 1 > reader.getRemaining() || unused > bits || bits - unused > 0xFFFF) {
            reader.fail();
        } else if (m_bitCount > 0) {
            reader.readBytes(length - 1, m_bytes);
        } else {
            ByteArray dropped;
            reader.readBytes(length - 1, dropped);
        }
    }
    return reader.getResultCode();
}

int DLMS_BitString::getSize() const
{
    const int octets = static_cast<int>(m_bytes.size());
    if (isBer()) {
        const int length = berContentLength();
        return AXDR_Message::lengthFormSize(static_cast<DWORD>(length)) + 1 + (m_bitCount == 0 ? 1 : octets);
    }
    return AXDR_Message::lengthFormSize(m_bitCount) + octets;
}

CString DLMS_BitString::getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                                     int position)
{
    CString positions;
    if (withPositions) {
        const int lengthAt = getTagPosition() != -1 ? position + 2 : position;
        const int lengthForm = isBer() ? AXDR_Message::lengthFormSize(static_cast<DWORD>(berContentLength()))
                                       : AXDR_Message::lengthFormSize(m_bitCount);
        setLengthPosition(lengthAt);
        setValuePosition(lengthAt + 2 * lengthForm);
        positions = getPositionText(2 * (getSize() - lengthForm), -1);
    }
    return dlmsValueTraceLine(*this, prefix, level, name, positions, getBitText(),
                              "[" + uint32ToString(m_bitCount) + "]");
}
