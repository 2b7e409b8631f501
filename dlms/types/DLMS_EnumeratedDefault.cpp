#include "dlms/types/DLMS_EnumeratedDefault.h"

#include "base/Conversion.h"

DLMS_Object* DLMS_EnumeratedDefault::create()
{
    return new DLMS_EnumeratedDefault;
}

void DLMS_EnumeratedDefault::appendAXDRMessage(AXDR_Message& message) const
{
    if (isDefault()) {
        message.appendByte(0x00);
        return;
    }
    message.appendByte(0x01);
    message.appendByte(getValue());
}

DLMS_ResultCode DLMS_EnumeratedDefault::load(AXDR_MessageReader& reader)
{
    if (reader.readByte() != 0)
        setValue(reader.readByte());
    else
        setValue(m_default);
    return reader.getResultCode();
}

CString DLMS_EnumeratedDefault::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                             bool withPositions, int position)
{
    CString text;
    if (withPositions) {
        if (isDefault())
            setPositions(-1, -1, position);
        else
            setPositions(position, -1, position + 2);
        text = getPositionText(2, -1);
    }
    text = DLMS_Object::getTraceText(text, level, CString(), false, position);
    text += " = ";
    text += uint8ToString(getValue());
    text += isDefault() ? " DefaultValue" : " NonDefaultValue";
    text += getCommentText(name, 1);
    text += "\n";
    return prefix + text;
}

DLMS_EnumeratedDefaultDescription::DLMS_EnumeratedDefaultDescription(BYTE defaultValue, DLMS_ObjectFactory factory,
                                                                     const CString& name)
    : DLMS_TypeDescription(factory, name), m_default(defaultValue)
{
}

DLMS_Object* DLMS_EnumeratedDefaultDescription::create() const
{
    if (!getFactory())
        return new DLMS_EnumeratedDefault(m_default);
    DLMS_Object* object = DLMS_TypeDescription::create();
    if (auto* plain = dynamic_cast<DLMS_EnumeratedDefault*>(object))
        plain->setDefault(m_default);
    else if (auto* field = dynamic_cast<DLMS_EnumeratedDefaultField*>(object))
        field->getEnumerated().setDefault(m_default);
    return object;
}
