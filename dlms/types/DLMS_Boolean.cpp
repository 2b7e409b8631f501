#include "dlms/types/DLMS_Boolean.h"

#include "base/Conversion.h"
#include "dlms/types/DLMS_ValueTrace.h"

DLMS_Object* DLMS_Boolean::create()
{
    return new DLMS_Boolean;
}

void DLMS_Boolean::appendAXDRMessage(AXDR_Message& message) const
{
    message.appendByte(m_value ? 1 : 0);
}

DLMS_ResultCode DLMS_Boolean::load(AXDR_MessageReader& reader)
{
    m_value = reader.readByte() != 0;
    return reader.getResultCode();
}

CString DLMS_Boolean::getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                                   int position)
{
    const CString positions = assignPositions(withPositions, position, -1);
    return dlmsValueTraceLine(*this, prefix, level, name, positions, boolToString(m_value));
}

DLMS_Object* DLMS_BooleanDefault::create()
{
    return new DLMS_BooleanDefault;
}

void DLMS_BooleanDefault::appendAXDRMessage(AXDR_Message& message) const
{
    if (m_value == m_default) {
        message.appendByte(0x00);
        return;
    }
    message.appendByte(0x01);
    message.appendByte(m_value ? 0x01 : 0x00);
}

DLMS_ResultCode DLMS_BooleanDefault::load(AXDR_MessageReader& reader)
{
    const BYTE flag = reader.readByte();
    if (flag == 0x00 || reader.failed())
        m_value = m_default;
    else
        m_value = reader.readByte() == 0x01;
    return reader.getResultCode();
}

CString DLMS_BooleanDefault::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                          bool withPositions, int position)
{
    CString positions;
    if (withPositions) {
        if (m_value == m_default)
            setPositions(-1, -1, position);
        else
            setPositions(position, -1, position + 2);
        positions = getPositionText(2, -1);
    }
    return dlmsValueTraceLine(*this, prefix, level, name, positions, boolToString(m_value));
}
