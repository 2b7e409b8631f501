#include "comm/link/iec62056_21/IEC1107_ID_Message.h"

#include <algorithm>

IEC1107_ID_Message::IEC1107_ID_Message(const CString& manufacturer, const CString& identification, char baudChar)
    : m_manufacturer(manufacturer), m_baudChar(baudChar), m_baudRate(baudRateFromChar(baudChar)),
      m_identification(identification)
{
}

IEC1107_ID_Message::IEC1107_ID_Message(const ByteArray* received, Tracer*)
{
    setValid(false);
    const int n = received ? static_cast<int>(received->size()) : 0;
    if (n < kMinLength || n > kMaxLength || (*received)[0] != '/') {
        setErrorCode(iec1107Error::kNotEnoughCharacters);
        return;
    }
    const ByteArray& octets = *received;
    const BYTE baudChar = octets[4];
    if (baudChar < '0' || baudChar > '9')
        return;
    m_baudChar = static_cast<char>(baudChar);
    m_baudRate = baudRateFromChar(m_baudChar);
    m_manufacturer = iec1107Octets::toText(ByteArray(octets.begin() + 1, octets.begin() + 4));
    const auto cr = std::find(octets.begin() + 5, octets.end(), ControlChar::CR);
    m_identification = iec1107Octets::toText(ByteArray(octets.begin() + 5, cr));
    m_identificationLine = iec1107Octets::toText(ByteArray(octets.begin(), octets.end() - 2));
    setValid(true);
}

IEC1107_ID_Message::~IEC1107_ID_Message() = default;

ByteArray& IEC1107_ID_Message::encode()
{
    m_buffer.clear();
    append('/');
    // Always three octets, so that the baud character stays at index 4.
    CString manufacturer = m_manufacturer.Left(3);
    while (manufacturer.GetLength() < 3)
        manufacturer += ' ';
    append(manufacturer);
    append(static_cast<BYTE>(baudCharFromRate(m_baudRate)));
    append(m_identification);
    append(ControlChar::CR);
    append(ControlChar::LF);
    return m_buffer;
}
