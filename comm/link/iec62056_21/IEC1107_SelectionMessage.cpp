#include "comm/link/iec62056_21/IEC1107_SelectionMessage.h"

#include "base/Tracer.h"

IEC1107_SelectionMessage::IEC1107_SelectionMessage(int mode, char baudChar, Tracer*) : m_mode(mode), m_baudChar(baudChar)
{
}

IEC1107_SelectionMessage::IEC1107_SelectionMessage(const ByteArray* received, Tracer* tracer)
{
    setValid(false);
    if (!received || received->size() < 6) {
        setErrorCode(iec1107Error::kNotEnoughCharacters);
        return;
    }
    const ByteArray& octets = *received;
    const BYTE z = octets[2];
    if (z >= '0' && z <= '9') {
        m_baudChar = static_cast<char>(z);
        setValid(true);
    }
    const BYTE v = octets[1];
    const BYTE y = octets[3];
    if (v == '2' && y == '2') {
        m_mode = IEC1107_ProtocolMode::Mode_E;
    } else if (v == '0' && y == '1') {
        m_mode = IEC1107_ProtocolMode::Mode_C;
    } else if (v == '0' && y == '0') {
        m_mode = IEC1107_ProtocolMode::DataReadout;
    } else {
        setValid(false);
        setErrorCode(iec1107Error::kUnknown);
    }
    if (tracer && isValid()) {
        CString line;
        line.Format("Rec SelectionMessage:   BaudrateChar: %c  Mode: %s", m_baudChar,
                    protocolModeName(m_mode).GetString());
        tracer->trace(line);
    }
}

IEC1107_SelectionMessage::~IEC1107_SelectionMessage() = default;

BYTE IEC1107_SelectionMessage::getErrorCode() const { return IEC1107_Message::getErrorCode(); }

ByteArray& IEC1107_SelectionMessage::encode()
{
    m_buffer.clear();
    char v = 0;
    char y = 0;
    switch (m_mode) {
    case IEC1107_ProtocolMode::Mode_C:
        v = '0';
        y = '1';
        break;
    case IEC1107_ProtocolMode::Mode_E:
        v = '2';
        y = '2';
        break;
    case IEC1107_ProtocolMode::DataReadout:
        v = '0';
        y = '0';
        break;
    default:
        return m_buffer;
    }
    append(ControlChar::ACK);
    append(static_cast<BYTE>(v));
    append(static_cast<BYTE>(m_baudChar));
    append(static_cast<BYTE>(y));
    append(ControlChar::CR);
    append(ControlChar::LF);
    return m_buffer;
}
