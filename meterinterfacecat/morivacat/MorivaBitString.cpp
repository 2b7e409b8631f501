#include "meterinterfacecat/morivacat/MorivaBitString.h"

#include "base/StreamReader.h"
#include "dlms/types/DLMS_Data.h"

namespace {
bool sameBits(const DLMS_BitString& a, const DLMS_BitString& b)
{
    if (a.getBitCount() != b.getBitCount())
        return false;
    for (WORD i = 0; i < a.getBitCount(); ++i) {
        if (a.getBit(i) != b.getBit(i))
            return false;
    }
    return true;
}
} // namespace

MorivaPart* MorivaBitString::create(const MorivaTypeDescr*)
{
    return new MorivaBitString;
}

void MorivaBitString::setFromDlmsData(const DLMS_Data* data)
{
    if (data != nullptr && data->hasValue() && data->getTag() == DLMS_DataTag::kBitString)
        setBits(*data->asBitString());
    else
        onWrongKind();
}

DLMS_Data* MorivaBitString::toDlmsData() const
{
    return createBitStringData(m_bits);
}

bool MorivaBitString::isEqual(const MorivaPart* other) const
{
    const auto* same = dynamic_cast<const MorivaBitString*>(other);
    return same != nullptr && sameBits(same->m_bits, m_bits);
}

void MorivaBitString::setTextValue(StreamReader& reader)
{
    // The part line: class DLMS_BitString "101", then the flag keywords.
    reader.getToken();
    const CString className = reader.getToken();
    const CString value = reader.getToken();
    if (className != "DLMS_BitString") {
        reportToMember("Wrong Type: expected DLMS_BitString - " + className);
    } else if (value.GetLength() <= 0xFFFF) {
        DLMS_BitString bits(static_cast<WORD>(value.GetLength()));
        for (int i = 0; i < value.GetLength(); ++i) {
            if (value.GetAt(i) == '1')
                bits.setBit(static_cast<WORD>(i));
        }
        setBits(bits);
    }
    readFlags(reader);
}

bool MorivaBitString::resetValue()
{
    for (int i = 0; i < getBitCount(); ++i) {
        if (getBit(i))
            clearBit(i);
    }
    return true;
}

CString MorivaBitString::getTextValue(int indent) const
{
    CString text = makeIndent(indent);
    for (int i = 0; i < getBitCount(); ++i)
        text += getBit(i) ? '1' : '0';
    return text;
}

void MorivaBitString::setBit(int i)
{
    if (i < 0 || i >= getBitCount() || getBit(i))
        return;
    m_bits.setBit(static_cast<WORD>(i));
    notifyValueChanged();
}

void MorivaBitString::clearBit(int i)
{
    if (i < 0 || i >= getBitCount() || !getBit(i))
        return;
    m_bits.clearBit(static_cast<WORD>(i));
    notifyValueChanged();
}

void MorivaBitString::setBits(const DLMS_BitString& bits)
{
    if (!isChangeNeeded(sameBits(bits, m_bits)))
        return;
    resetOnceMark();
    m_bits = bits;
    finishChange();
}
