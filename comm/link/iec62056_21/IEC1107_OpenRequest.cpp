#include "comm/link/iec62056_21/IEC1107_OpenRequest.h"

IEC1107_OpenRequest::IEC1107_OpenRequest(const CString& deviceAddress, Tracer*) : m_deviceAddress(deviceAddress) {}

IEC1107_OpenRequest::IEC1107_OpenRequest(const ByteArray* received, Tracer*)
{
    setValid(false);
    if (!received || received->size() < 5) {
        setErrorCode(iec1107Error::kNotEnoughCharacters);
        return;
    }
    if (!iec1107Octets::contains(*received, "/?")) {
        setErrorCode(iec1107Error::kNoOpenRequest);
        return;
    }
    const auto tokens = iec1107Octets::split(*received, {'?', '!'}, true);
    if (tokens.size() == 2) {
        setValid(true);
    } else if (tokens.size() == 3) {
        m_deviceAddress = iec1107Octets::toText(tokens[1]);
        setValid(true);
    }
}

IEC1107_OpenRequest::~IEC1107_OpenRequest() = default;

ByteArray& IEC1107_OpenRequest::encode()
{
    m_buffer.clear();
    append(CString("/?"));
    append(m_deviceAddress);
    append('!');
    append(ControlChar::CR);
    append(ControlChar::LF);
    return m_buffer;
}
