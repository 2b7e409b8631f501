#pragma once
// The xDLMS conformance block, [APPLICATION 31] IMPLICIT BIT STRING of 24
// bits: 5F 1F (or 5F alone), the length 04, no unused bits and three octets.
// The older 16-bit form (first octet 1E or 5E) is read as well. Bit 0 is the
// most significant bit of the first octet.
#include "base/TOptionalByValue.h"
#include "dlms/types/DLMS_BitString.h"
#include "dlms/types/DLMS_Object.h"

class DLMS_Conformance : public DLMS_Object {
public:
    static constexpr WORD kBitCount = 24;

    DLMS_Conformance();
    DLMS_Conformance(const DLMS_Conformance& other);
    // Copies the bits, not the two-octet-tag flag.
    DLMS_Conformance& operator=(const DLMS_Conformance& other);
    DLMS_CLASS_NAME(DLMS_Conformance)

    static DLMS_Object* create();

    // Bits beyond the bit count read as clear and are not written.
    bool isBitSet(WORD bit) const;
    void setBit(WORD bit);
    void clearBit(WORD bit);
    WORD getBitCount() const;
    // True: the tag is written 5F 1F; false: 5F alone.
    void setTwoOctetTag(bool twoOctets) { m_twoOctetTag = twoOctets; }
    bool hasTwoOctetTag() const { return m_twoOctetTag; }
    // The name of a bit ("read", "get", "reserved_zero"); empty past bit 23.
    static CString getBitName(WORD bit);

    // Always the 24-bit form; a 16-bit block read before is widened with 0.
    void appendAXDRMessage(AXDR_Message& message) const override;
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override;

private:
    TOptionalByValue<DLMS_BitString_Fixed> m_bits;
    bool m_twoOctetTag = true;
};
