#pragma once
// Octet strings: the length-prefixed octet string (with the visible string
// and the generalized time as kinds of it; BER adds the universal tag 04) and
// the octet string of fixed length, which writes exactly that many octets
// without a length and is the base of the date and time values and of the
// logical name.
#include "base/Conversion.h"
#include "dlms/types/DLMS_Object.h"

class DLMS_OctetString : public DLMS_Object {
public:
    DLMS_OctetString() = default;
    explicit DLMS_OctetString(const ByteArray& bytes) : m_bytes(bytes) {}
    DLMS_OctetString(const DLMS_OctetString&) = default;
    DLMS_OctetString& operator=(const DLMS_OctetString& other)
    {
        if (this != &other)
            m_bytes = other.m_bytes;
        return *this;
    }
    DLMS_CLASS_NAME(DLMS_OctetString)

    static DLMS_Object* create();

    // The octets themselves: the value keeps them, the caller may change them.
    virtual ByteArray& getBytes() { return m_bytes; }
    const ByteArray& getBytes() const { return m_bytes; }
    virtual void setBytes(const ByteArray& bytes) { m_bytes = bytes; }
    virtual void appendBytes(const ByteArray& bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }

    void appendAXDRMessage(AXDR_Message& message) const override;
    // A length beyond the octets left is error 19; the octets held stay.
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override;

protected:
    // Position marks of the length-prefixed form; withTag marks the BER tag.
    CString markPositions(int position, bool withTag);
    // The hex digits and, where they make sense, the octets read as a date
    // and time or as characters.
    CString getInterpretedText() const;

    ByteArray m_bytes;
};

// Inline: the Data decodes the time stamp of a profile row through it
// directly.
inline DLMS_ResultCode DLMS_OctetString::load(AXDR_MessageReader& reader)
{
    if (isBer())
        reader.readByte(); // the tag is not checked
    reader.readOctetString(m_bytes);
    return reader.getResultCode();
}

class DLMS_VisibleString : public DLMS_OctetString {
public:
    DLMS_VisibleString() = default;
    explicit DLMS_VisibleString(const ByteArray& bytes) : DLMS_OctetString(bytes) {}
    DLMS_VisibleString(const DLMS_VisibleString&) = default;
    DLMS_VisibleString& operator=(const DLMS_VisibleString& other)
    {
        DLMS_OctetString::operator=(other);
        return *this;
    }
    DLMS_CLASS_NAME(DLMS_VisibleString)

    static DLMS_Object* create();

    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
};

// A text in UTF-8, octets as the meter sent them; its trace shows them in the
// program's code page.
class DLMS_Utf8String : public DLMS_OctetString {
public:
    DLMS_Utf8String() = default;
    explicit DLMS_Utf8String(const ByteArray& bytes) : DLMS_OctetString(bytes) {}
    DLMS_Utf8String(const DLMS_Utf8String&) = default;
    DLMS_Utf8String& operator=(const DLMS_Utf8String& other)
    {
        DLMS_OctetString::operator=(other);
        return *this;
    }
    DLMS_CLASS_NAME(DLMS_Utf8String)

    static DLMS_Object* create();

    // The text in the program's code page; characters it lacks become '?'.
    CString getText() const;

    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
};

// The "current-time" of the information report.
class DLMS_GeneralizedTime : public DLMS_OctetString {
public:
    DLMS_GeneralizedTime() = default;
    DLMS_GeneralizedTime(const DLMS_GeneralizedTime&) = default;
    DLMS_GeneralizedTime& operator=(const DLMS_GeneralizedTime& other)
    {
        DLMS_OctetString::operator=(other);
        return *this;
    }
    DLMS_CLASS_NAME(DLMS_GeneralizedTime)

    static DLMS_Object* create();
};

class DLMS_OctetString_Fixed : public DLMS_Object {
public:
    DLMS_OctetString_Fixed() = default;
    // length octets of 0.
    explicit DLMS_OctetString_Fixed(DWORD length) : m_bytes(length, 0), m_fixedLength(length) {}
    DLMS_OctetString_Fixed(const DLMS_OctetString_Fixed&) = default;
    DLMS_OctetString_Fixed& operator=(const DLMS_OctetString_Fixed& other);
    DLMS_CLASS_NAME(DLMS_OctetString_Fixed)

    static DLMS_Object* create();

    virtual ByteArray& getBytes() { return m_bytes; }
    const ByteArray& getBytes() const { return m_bytes; }
    // Cut or padded with 0 to the fixed length; an empty array leaves none.
    virtual void setBytes(const ByteArray& bytes);
    // Appends, then cuts or pads to the fixed length.
    virtual void appendBytes(const ByteArray& bytes);
    // The octets follow at the next encoding or decoding.
    void setFixedLength(DWORD length) { m_fixedLength = length; }
    DWORD getFixedLength() const { return m_fixedLength; }

    // Exactly the fixed length: the octets held, cut or padded with 0.
    void appendAXDRMessage(AXDR_Message& message) const override;
    // Each missing octet reads as 0 and records error 19.
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return static_cast<int>(m_fixedLength); }

protected:
    void fitToFixedLength() { m_bytes.resize(m_fixedLength, 0); }
    // The octet at the index, 0 when not held.
    BYTE octetAt(std::size_t index) const { return index < m_bytes.size() ? m_bytes[index] : 0; }
    // Stores the octet, first bringing the octets to the fixed length when
    // they are short.
    void setOctetAt(std::size_t index, BYTE value);

    ByteArray m_bytes;
    DWORD m_fixedLength = 0;
};
