#include "devicedescriptioncat/DD_ObjectName.h"

#include "base/Conversion.h"
#include "base/StringList.h"

DD_ObjectName::DD_ObjectName(const CString& name)
{
    assign(name);
}

void DD_ObjectName::assign(const CString& name)
{
    CString text = name;
    text.Remove('$');
    m_baseName.Empty();
    m_groupCode.Empty();
    m_suffix.Empty();
    m_index = -1;
    m_valid = false;

    const StringList pieces(text, kSeparator, false);
    const CString first = pieces.getAt(0);
    if (first.GetLength() < 5)
        return;
    m_baseName = first;
    m_groupCode = first.Left(3);
    bool ok = false;
    const int index = convertToInt32(first.Mid(3), ok);
    m_valid = ok;
    m_index = ok ? index : -1;
    if (pieces.getCount() == 2)
        m_suffix = pieces.getAt(1);
}

CString DD_ObjectName::getGroupCodeWithSuffix() const
{
    return m_suffix.IsEmpty() ? m_groupCode : m_groupCode + kSeparator + m_suffix;
}
