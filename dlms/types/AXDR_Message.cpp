#include "dlms/types/AXDR_Message.h"

#include <utility>

AXDR_Message::AXDR_Message() : ErrorHandlerInterface(DLMS_ERROR_CATEGORY) {}

AXDR_Message::AXDR_Message(const ByteArray& bytes) : ErrorHandlerInterface(DLMS_ERROR_CATEGORY), m_bytes(bytes) {}

AXDR_Message::AXDR_Message(ByteArray&& bytes)
    : ErrorHandlerInterface(DLMS_ERROR_CATEGORY), m_bytes(std::move(bytes))
{
}

AXDR_Message::AXDR_Message(const BYTE* data, std::size_t size) : ErrorHandlerInterface(DLMS_ERROR_CATEGORY)
{
    if (data && size > 0)
        m_bytes.assign(data, data + size);
}

void AXDR_Message::appendOctetString(const BYTE* data, std::size_t size)
{
    appendLength(static_cast<DWORD>(size));
    appendBytes(data, size);
}

void AXDR_Message::appendBcdString(const CString& digits)
{
    const int n = digits.GetLength();
    const char* text = digits.GetString();
    appendLength(static_cast<DWORD>(n));
    int i = 0;
    for (; i + 1 < n; i += 2)
        m_bytes.push_back(static_cast<BYTE>((text[i] - '0') * 16 + (text[i + 1] - '0')));
    if (n % 2 == 1)
        m_bytes.push_back(static_cast<BYTE>((text[n - 1] - '0') * 16));
}
