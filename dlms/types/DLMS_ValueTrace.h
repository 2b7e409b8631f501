#pragma once
// The one-line trace that every leaf value writes: its position marks, the
// indented type name (strings add their count in brackets), " = " and the
// value text, the component name as a comment and a line end, all after the
// caller's prefix.
#include "dlms/types/DLMS_Object.h"
#include "platform/CString.h"

inline CString dlmsValueTraceLine(DLMS_Object& object, const CString& prefix, BYTE level, const CString& name,
                                  const CString& positionText, const CString& valueText,
                                  const CString& afterType = CString())
{
    CString text = object.DLMS_Object::getTraceText(positionText, level, CString(), false, 0);
    text += afterType;
    text += " = ";
    text += valueText;
    text += DLMS_Object::getCommentText(name, 1);
    text += "\n";
    return prefix + text;
}
