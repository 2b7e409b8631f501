#pragma once
// A string of decimal digits packed two to an octet behind its digit count.
// Only the digits "0" to "9" are taken from callers; decoding turns a nibble
// above 9 into the character after "9" (":" to "?") unchecked.
#include "dlms/types/DLMS_Object.h"
#include "platform/CString.h"

class DLMS_BcdString : public DLMS_Object {
public:
    DLMS_BcdString() = default;
    // Empty unless the text is all digits.
    explicit DLMS_BcdString(const CString& digits);
    DLMS_BcdString(const DLMS_BcdString&) = default;
    DLMS_BcdString& operator=(const DLMS_BcdString& other)
    {
        m_digits = other.m_digits;
        return *this;
    }
    DLMS_CLASS_NAME(DLMS_BcdString)

    static DLMS_Object* create();

    // True when every character is a digit (also for the empty text).
    static bool isDigitText(const CString& text);
    CString getDigits() const { return m_digits; }
    int getDigitCount() const { return m_digits.GetLength(); }
    // The character 0 for an index at or past the count.
    char getDigit(WORD index) const;
    void setDigit(WORD index, char digit);
    void setDigitsIfEmpty(const CString& digits);
    void fillZeros(WORD count);

    void appendAXDRMessage(AXDR_Message& message) const override { message.appendBcdString(m_digits); }
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override;

private:
    CString m_digits;
};
