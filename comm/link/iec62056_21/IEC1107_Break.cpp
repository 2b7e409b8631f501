/*
 * Checks received octets for the break command and encodes it for sending.
 */
#include "comm/link/iec62056_21/IEC1107_Break.h"

IEC1107_Break::IEC1107_Break() = default;

IEC1107_Break::IEC1107_Break(const ByteArray* received, Tracer*)
{
    setValid(false);
    if (!received || received->size() != 5)
        return;
    // The leading SOH leaves an empty first field, so the command is in fields[1].
    const auto fields = iec1107Octets::split(*received, {ControlChar::SOH, ControlChar::ETX}, false);
    if ((fields.size() == 3 || fields.size() == 4) && iec1107Octets::toText(fields[1]) == m_command)
        setValid(true);
}

IEC1107_Break::~IEC1107_Break() = default;

ByteArray& IEC1107_Break::encode()
{
    m_buffer.clear();
    append(ControlChar::SOH);
    append(m_command);
    append(ControlChar::ETX);
    // Comes last: 42 xor 30 xor 03 gives 71.
    appendBCC();
    return m_buffer;
}
