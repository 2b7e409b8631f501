#include "meterinterfacecat/morivacat/MorivaPartRefString.h"

#include "base/Conversion.h"
#include "base/StringList.h"

MorivaPartRefString::MorivaPartRefString(const CString& text)
{
    addFromText(text);
}

WORD MorivaPartRefString::getAt(int index) const
{
    if (index < 0 || index >= m_numbers.getCount())
        return 0;
    return *m_numbers.getAt(index);
}

void MorivaPartRefString::addFromText(const CString& text)
{
    const StringList fields(text, ",", true);
    for (int i = 0; i < fields.getCount(); ++i)
        m_numbers.add(new unsigned short int(static_cast<unsigned short int>(stringToUInt16(fields.getAt(i)))));
}
