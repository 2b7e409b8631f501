#include "dlms/types/DLMS_FieldTypes.h"

#include "base/Conversion.h"
#include "dlms/types/DLMS_ValueTrace.h"

DLMS_Object* DLMS_ObjectName::create()
{
    return new DLMS_ObjectName;
}

CString DLMS_ObjectName::getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                                      int position)
{
    const CString positions = assignPositions(withPositions, position, -1);
    CString text = DLMS_Object::getTraceText(positions, level, CString(), false, position);
    text += " = 0x";
    text += formatHexNumber(static_cast<std::uint16_t>(getValue()), 2, false);
    text += getCommentText(name, 1);
    text += "\n";
    return prefix + text;
}

DLMS_Object* DLMS_ClassID::create()
{
    return new DLMS_ClassID;
}

CString DLMS_ClassID::getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                                   int position)
{
    const CString positions = assignPositions(withPositions, position, -1);
    CString text = DLMS_Object::getTraceText(positions, level, CString(), false, position);
    text += " = ";
    text += uint16ToString(getValue());
    text += getIndent(1);
    text += "(0x";
    text += formatHexNumber(getValue(), 2, false);
    text += ")";
    text += getCommentText(name, 1);
    text += "\n";
    return prefix + text;
}

DLMS_Object* DLMS_COSEMObjectInstanceID::create()
{
    return new DLMS_COSEMObjectInstanceID;
}

DLMS_Object* DLMS_COSEMObjectAttributeID::create()
{
    return new DLMS_COSEMObjectAttributeID;
}

DLMS_Object* DLMS_COSEMObjectMethodID::create()
{
    return new DLMS_COSEMObjectMethodID;
}

DLMS_Object* DLMS_Identify::create()
{
    return new DLMS_Identify;
}

DLMS_Object* DLMS_ScopeOfAccessIsVde::create()
{
    return new DLMS_ScopeOfAccessIsVde;
}
