#pragma once
// A bit-string part. Single bits change without marking the part modified;
// the whole string is taken from bit-string data or from a part line
// through the change protocol.
#include "dlms/types/DLMS_BitString.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"

class MorivaTypeDescr;

class MorivaBitString : public MorivaPart {
public:
    static MorivaPart* create(const MorivaTypeDescr* descr = nullptr);

    void setFromDlmsData(const DLMS_Data* data) override;
    DLMS_Data* toDlmsData() const override;
    bool isEqual(const MorivaPart* other) const override;
    void setTextValue(StreamReader& reader) override;
    // Clears every set bit, one notification each.
    bool resetValue() override;
    CString getTextValue(int indent) const override;

    int getBitCount() const { return m_bits.getBitCount(); }
    // i must be below the bit count.
    bool getBit(int i) const { return m_bits.getBit(static_cast<WORD>(i)); }
    void setBit(int i);
    void clearBit(int i);

private:
    // Replaces count and bits through the change protocol.
    void setBits(const DLMS_BitString& bits);

    DLMS_BitString m_bits;
};
