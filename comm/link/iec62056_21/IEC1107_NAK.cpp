#include "comm/link/iec62056_21/IEC1107_NAK.h"

IEC1107_NAK::IEC1107_NAK() = default;

IEC1107_NAK::IEC1107_NAK(const ByteArray* received, Tracer*)
{
    setValid(received && received->size() == 1 && (*received)[0] == ControlChar::NAK);
}

IEC1107_NAK::~IEC1107_NAK() = default;

ByteArray& IEC1107_NAK::encode()
{
    m_buffer.assign(1, ControlChar::NAK);
    return m_buffer;
}
