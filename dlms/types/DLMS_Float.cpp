#include "dlms/types/DLMS_Float.h"

#include "base/Conversion.h"
#include "dlms/types/DLMS_ValueTrace.h"

DLMS_Object* DLMS_FLOAT32::create()
{
    return new DLMS_FLOAT32;
}

DLMS_ResultCode DLMS_FLOAT32::load(AXDR_MessageReader& reader)
{
    m_value = reader.readFloat32();
    return reader.getResultCode();
}

CString DLMS_FLOAT32::getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                                   int position)
{
    const CString positions = assignPositions(withPositions, position, 8);
    return dlmsValueTraceLine(*this, prefix, level, name, positions, doubleToString(m_value));
}

DLMS_Object* DLMS_FLOAT64::create()
{
    return new DLMS_FLOAT64;
}

DLMS_ResultCode DLMS_FLOAT64::load(AXDR_MessageReader& reader)
{
    m_value = reader.readFloat64();
    return reader.getResultCode();
}

CString DLMS_FLOAT64::getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                                   int position)
{
    const CString positions = assignPositions(withPositions, position, 16);
    return dlmsValueTraceLine(*this, prefix, level, name, positions, doubleToString(m_value));
}
