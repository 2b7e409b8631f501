#pragma once
// Bit strings. Bit i lives in octet i / 8 under the mask 0x80 >> (i % 8), so
// bit 0 is the most significant bit of the first octet. The fixed string
// writes just its octets (its bit count is known to the reader beforehand);
// the variable one writes its bit count first, in A-XDR as the length form
// and in BER as the octet count + 1 and the unused bits of the last octet.
#include "base/Conversion.h"
#include "dlms/types/DLMS_Object.h"

class DLMS_BitString_Fixed : public DLMS_Object {
public:
    DLMS_BitString_Fixed() = default;
    // bitCount bits, all clear.
    explicit DLMS_BitString_Fixed(WORD bitCount);
    DLMS_BitString_Fixed(const DLMS_BitString_Fixed&) = default;
    DLMS_BitString_Fixed& operator=(const DLMS_BitString_Fixed& other);
    DLMS_CLASS_NAME(DLMS_BitString_Fixed)

    static DLMS_Object* create();

    // Indices at or past the bit count (or past the octets held) read as
    // clear and are never written: the string does not grow.
    bool getBit(WORD index) const;
    void setBit(WORD index);
    void clearBit(WORD index);
    WORD getBitCount() const { return m_bitCount; }
    // Appends octets of 0 until the bits fit; never removes octets.
    void setBitCount(WORD bitCount);
    const ByteArray& getOctets() const { return m_bytes; }

    // Copies the bits both strings have; returns how many.
    virtual WORD copyBitsFrom(const DLMS_BitString_Fixed& other);
    // Eight characters per octet, the last octet first and in each octet the
    // least significant bit first.
    virtual CString getBitText() const;
    // The inverse of getBitText; a fixed string takes only a text of exactly
    // its bit count. The bit count stays.
    virtual void setBitText(const CString& text);

    void appendAXDRMessage(AXDR_Message& message) const override;
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return static_cast<int>(m_bytes.size()); }

protected:
    void assignBitText(const CString& text);
    void loadOctets(AXDR_MessageReader& reader);
    // Bit 0 first, one character per bit.
    CString getBitOrderText() const;

    ByteArray m_bytes;
    WORD m_bitCount = 0;
};

class DLMS_BitString : public DLMS_BitString_Fixed {
public:
    DLMS_BitString() = default;
    explicit DLMS_BitString(WORD bitCount) : DLMS_BitString_Fixed(bitCount) {}
    DLMS_BitString(const DLMS_BitString&) = default;
    DLMS_BitString& operator=(const DLMS_BitString& other)
    {
        DLMS_BitString_Fixed::operator=(other);
        return *this;
    }
    DLMS_CLASS_NAME(DLMS_BitString)

    static DLMS_Object* create();

    // Any length is taken; text length / 8 octets.
    void setBitText(const CString& text) override;
    // The name the meta-model uses for setBitText.

    void appendAXDRMessage(AXDR_Message& message) const override;
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override;

private:
    // The octet count of the BER content: the unused-bits octet and the octets.
    int berContentLength() const;
};
