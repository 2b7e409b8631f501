#include "dlms/types/DLMS_AbortRequest.h"

DLMS_Object* createAbortRequest()
{
    return new DLMS_AbortRequest;
}

CString DLMS_AbortRequest::getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                                        int position)
{
    const CString positions = assignPositions(withPositions, position, -1);
    return prefix + DLMS_Object::getTraceText(positions, level, getCommentText(name, 1), false, position) + "\n";
}
