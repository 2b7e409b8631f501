/*
 * Accepts received octets only if they are exactly one ACK, and encodes that same octet for
 * sending.
 */
#include "comm/link/iec62056_21/IEC1107_ACK.h"

IEC1107_ACK::IEC1107_ACK() = default;

IEC1107_ACK::IEC1107_ACK(const ByteArray* received, Tracer*)
{
    setValid(received && received->size() == 1 && (*received)[0] == ControlChar::ACK);
}

IEC1107_ACK::~IEC1107_ACK() = default;

ByteArray& IEC1107_ACK::encode()
{
    m_buffer.assign(1, ControlChar::ACK);
    return m_buffer;
}
