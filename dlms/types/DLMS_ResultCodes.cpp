#include "dlms/types/DLMS_ResultCodes.h"

#include "base/Conversion.h"
#include "dlms/types/DLMS_ValueTrace.h"

DLMS_Object* createDataAccessResult()
{
    return new DLMS_DataAccessResult;
}

DLMS_Object* createActionResult()
{
    return new DLMS_ActionResult;
}

DLMS_Object* createDataAccessError()
{
    return new DLMS_DataAccessError;
}

CString DLMS_DataAccessError::getValueText() const
{
    switch (getEnumerated().getValue()) {
    case DAE_HARDWARE_FAULT:
        return " (hardware-fault)";
    case DAE_TEMPORARY_FAILURE:
        return " (temporary-failure)";
    case DAE_READ_WRITE_DENIED:
        return " (read-write-denied)";
    case DAE_OBJECT_UNDEFINED:
        return " (object-undefined)";
    case DAE_OBJECT_CLASS_INCONSISTENT:
        return " (object-class-inconsistent)";
    case DAE_OBJECT_UNAVAILABLE:
        return " (object-unavailable)";
    case DAE_TYPE_UNMATCHED:
        return " (type-unmatched)";
    case DAE_SCOPE_OF_ACCESS_VIOLATED:
        return " (scope-of-access-violated)";
    default:
        return " (value out of dlms-standard)";
    }
}

CString DLMS_DataAccessError::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                           bool withPositions, int position)
{
    const CString positions = assignPositions(withPositions, position, -1);
    const CString value = int32ToString(getEnumerated().getValue()) + getIndent(1) + getValueText();
    return dlmsValueTraceLine(*this, prefix, level, name, positions, value);
}
