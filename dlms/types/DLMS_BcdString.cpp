#include "dlms/types/DLMS_BcdString.h"

#include "dlms/types/DLMS_ValueTrace.h"

DLMS_BcdString::DLMS_BcdString(const CString& digits)
{
    if (isDigitText(digits))
        m_digits = digits;
}

DLMS_Object* DLMS_BcdString::create()
{
    return new DLMS_BcdString;
}

bool DLMS_BcdString::isDigitText(const CString& text)
{
    for (char c : text.str())
        if (c < '0' || c > '9')
            return false;
    return true;
}

char DLMS_BcdString::getDigit(WORD index) const
{
    return index < m_digits.GetLength() ? m_digits.GetAt(index) : '\0';
}

void DLMS_BcdString::setDigit(WORD index, char digit)
{
    if (index < m_digits.GetLength() && digit >= '0' && digit <= '9')
        m_digits.SetAt(index, digit);
}

void DLMS_BcdString::setDigitsIfEmpty(const CString& digits)
{
    if (m_digits.IsEmpty() && isDigitText(digits))
        m_digits = digits;
}

void DLMS_BcdString::fillZeros(WORD count)
{
    if (m_digits.IsEmpty())
        m_digits = CString('0', count);
}

DLMS_ResultCode DLMS_BcdString::load(AXDR_MessageReader& reader)
{
    m_digits.Empty();
    m_digits = reader.readBcdString();
    return reader.getResultCode();
}

int DLMS_BcdString::getSize() const
{
    const int n = m_digits.GetLength();
    return AXDR_Message::lengthFormSize(static_cast<DWORD>(n)) + (n + 1) / 2;
}

CString DLMS_BcdString::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                     bool withPositions, int position)
{
    CString positions;
    if (withPositions) {
        const int n = m_digits.GetLength();
        setPositions(-1, position, position + 2 * AXDR_Message::lengthFormSize(static_cast<DWORD>(n)));
        positions = getPositionText(n, -1);
    }
    return dlmsValueTraceLine(*this, prefix, level, name, positions, m_digits);
}
