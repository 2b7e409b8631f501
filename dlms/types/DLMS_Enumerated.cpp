#include "dlms/types/DLMS_Enumerated.h"

#include "base/Conversion.h"
#include "dlms/types/DLMS_ValueTrace.h"

DLMS_Object* DLMS_Enumerated::create()
{
    return new DLMS_Enumerated;
}

void DLMS_Enumerated::appendAXDRMessage(AXDR_Message& message) const
{
    message.appendByte(m_value);
}

DLMS_ResultCode DLMS_Enumerated::load(AXDR_MessageReader& reader)
{
    m_value = reader.readByte();
    return reader.getResultCode();
}

CString DLMS_Enumerated::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                      bool withPositions, int position)
{
    const CString positions = assignPositions(withPositions, position, -1);
    return dlmsValueTraceLine(*this, prefix, level, name, positions, uint8ToString(m_value));
}
