#include "dlms/types/DLMS_Conformance.h"

#include <iterator>

#include "base/ConfigKeys.h"
#include "base/Conversion.h"

namespace {
constexpr BYTE kTag = 0x5F;
constexpr BYTE kTagSecond = 0x1F;
static_assert(std::size(keys::dlmsText::kConformanceBitNames) == DLMS_Conformance::kBitCount);
} // namespace

DLMS_Conformance::DLMS_Conformance() : m_bits(new DLMS_BitString_Fixed(kBitCount)) {}

DLMS_Conformance::DLMS_Conformance(const DLMS_Conformance& other)
    : DLMS_Object(other), m_bits(other.m_bits ? new DLMS_BitString_Fixed(*other.m_bits) : nullptr),
      m_twoOctetTag(other.m_twoOctetTag)
{
}

DLMS_Conformance& DLMS_Conformance::operator=(const DLMS_Conformance& other)
{
    if (this != &other)
        m_bits.set(other.m_bits ? new DLMS_BitString_Fixed(*other.m_bits) : nullptr);
    return *this;
}

DLMS_Object* DLMS_Conformance::create()
{
    return new DLMS_Conformance;
}

bool DLMS_Conformance::isBitSet(WORD bit) const
{
    return m_bits && m_bits->getBit(bit);
}

void DLMS_Conformance::setBit(WORD bit)
{
    if (m_bits)
        m_bits->setBit(bit);
}

void DLMS_Conformance::clearBit(WORD bit)
{
    if (m_bits)
        m_bits->clearBit(bit);
}

WORD DLMS_Conformance::getBitCount() const
{
    return m_bits ? m_bits->getBitCount() : 0;
}

CString DLMS_Conformance::getBitName(WORD bit)
{
    return bit < kBitCount ? CString(keys::dlmsText::kConformanceBitNames[bit]) : CString();
}

void DLMS_Conformance::appendAXDRMessage(AXDR_Message& message) const
{
    message.appendByte(kTag);
    if (m_twoOctetTag)
        message.appendByte(kTagSecond);
    message.appendByte(0x04);
    message.appendByte(0x00);
    DLMS_BitString_Fixed wide(kBitCount);
    if (m_bits)
        wide.copyBitsFrom(*m_bits);
    wide.appendAXDRMessage(message);
}

DLMS_ResultCode DLMS_Conformance::load(AXDR_MessageReader& reader)
{
    const BYTE first = reader.readByte();
    if (reader.failed())
        return reader.getResultCode();
    if (first == 0x1E || first == 0x5E) {
        reader.readByte();
        m_bits.set(new DLMS_BitString_Fixed(16));
    } else {
        const BYTE second = reader.readByte();
        m_twoOctetTag = second == kTagSecond;
        if (m_twoOctetTag)
            reader.readByte(); // the length
        reader.readByte();     // the unused bits
        m_bits.set(new DLMS_BitString_Fixed(kBitCount));
    }
    m_bits->load(reader);
    return reader.getResultCode();
}

int DLMS_Conformance::getSize() const
{
    // What appendAXDRMessage writes: tag, length, unused bits, three octets.
    return (m_twoOctetTag ? 2 : 1) + 2 + 3;
}

CString DLMS_Conformance::getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                                       int position)
{
    CString positions;
    if (withPositions) {
        const DLMS_Encoding own = getEncoding();
        setEncoding(DLMS_ENCODING_BER);
        positions = assignPositions(true, position, -1);
        setEncoding(own);
    }
    const WORD count = getBitCount();
    CString text = DLMS_Object::getTraceText(positions, level, CString(), false, position);
    text += "[" + uint32ToString(count) + "] = ";
    if (m_bits)
        text += m_bits->getBitText();
    text += getCommentText(name, 1);
    text += "\n";
    for (int bit = count - 1; bit >= 0; --bit) {
        CString line;
        line.Format("Bit(%i) = %s    {** %s **}\n", bit, isBitSet(static_cast<WORD>(bit)) ? "1" : "0",
                    getBitName(static_cast<WORD>(bit)).GetString());
        text += getIndent(static_cast<BYTE>(level + 1)) + line;
    }
    return prefix + text;
}
