#include "dlms/types/AXDR_MessageReader.h"

AXDR_MessageReader::AXDR_MessageReader(const AXDR_Message& message)
    : ErrorHandlerInterface(DLMS_ERROR_CATEGORY), m_message(&message), m_data(message.getBuffer().data()),
      m_end(message.getBuffer().size()),
      m_listRoom(m_end)
{
}

void AXDR_MessageReader::fail()
{
    addError(DLMS_RESULT_WRONG_ENCODING, SEVERITY_ERROR, nullptr);
}

void AXDR_MessageReader::setError(DWORD code, BYTE severity, const CString& detail, const RealError* cause)
{
    ErrorHandlerInterface::setError(code, severity, detail, cause);
    m_failed = hasError();
}

void AXDR_MessageReader::addError(DWORD code, BYTE severity, const RealError* cause)
{
    ErrorHandlerInterface::addError(code, severity, cause);
    m_failed = hasError();
}

void AXDR_MessageReader::resetError()
{
    ErrorHandlerInterface::resetError();
    m_failed = hasError();
}

DWORD AXDR_MessageReader::readLongLength(BYTE first)
{
    if (m_failed)
        return first;
    // 0x80 announces no octets but is read like 0x81. Octets beyond four
    // may only be leading zeros.
    const int count = first == 0x80 ? 1 : first - 0x80;
    DWORD value = 0;
    for (int i = 0; i < count; ++i) {
        if (value > 0x00FFFFFF) {
            fail();
            return 0;
        }
        value = value * 256 + readByte();
    }
    return value;
}

ByteArray* AXDR_MessageReader::readOctetString()
{
    ByteArray* bytes = new ByteArray;
    if (!readOctetString(*bytes)) {
        delete bytes;
        return nullptr;
    }
    return bytes;
}

CString AXDR_MessageReader::readBcdString()
{
    const DWORD n = readLength();
    // Checked before the text is made, so that a forged count cannot ask
    // for a huge text.
    const std::size_t packed = (static_cast<std::size_t>(n) + 1) / 2;
    if (packed > getRemaining()) {
        fail();
        return CString();
    }
    std::string text(n, '0');
    const BYTE* p = data() + m_cursor;
    std::size_t i = 1;
    for (; i < n; i += 2) {
        const BYTE b = *p++;
        text[i - 1] = static_cast<char>('0' + (b >> 4));
        text[i] = static_cast<char>('0' + (b & 0x0F));
    }
    if (n % 2 == 1)
        text[n - 1] = static_cast<char>('0' + (*p >> 4));
    m_cursor += packed;
    return CString(std::move(text));
}

AXDR_MessageReader* AXDR_MessageReader::clone() const
{
    AXDR_MessageReader* copy = new AXDR_MessageReader(*m_message);
    copy->m_cursor = m_cursor;
    copy->m_end = m_end;
    copy->m_nesting = m_nesting;
    copy->m_listRoom = m_listRoom;
    return copy;
}
