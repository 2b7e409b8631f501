/*
 * Occupies no octets, so with positions and none set its trace line starts "0,0|0,0|0,0$", then
 * type and comment.
 */
#include "dlms/types/DLMS_Null.h"

DLMS_Object* DLMS_Null::create()
{
    return new DLMS_Null;
}

CString DLMS_Null::getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                                int position)
{
    return DLMS_Object::getTraceText(prefix, level, getCommentText(name, 1), withPositions, position) + "\n";
}
