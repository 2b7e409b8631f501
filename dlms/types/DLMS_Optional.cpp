/*
 * Puts a presence octet before a value that may be absent. The description owns the inner
 * description and creates optionals over it; each optional creates its inner value at once, so
 * loading, encoding and tracing only have to look at the presence flag and whether a value exists.
 */
#include "dlms/types/DLMS_Optional.h"

// The base class is initialised before m_inner takes over the pointer, so name and encoding are
// read from the parameter. A null inner gives an empty name and A-XDR.
DLMS_OptionalDescription::DLMS_OptionalDescription(DLMS_TypeDescription* inner)
    : DLMS_TypeDescription(nullptr, inner ? inner->name() : CString(), inner ? inner->getEncoding() : DLMS_ENCODING_AXDR),
      m_inner(inner)
{
}

DLMS_Object* DLMS_OptionalDescription::create() const
{
    DLMS_Optional* optional = new DLMS_Optional(this);
    optional->setEncoding(getEncoding());
    optional->setTypeDescription(this);
    return optional;
}

DLMS_Optional::DLMS_Optional(const DLMS_OptionalDescription* description) : m_description(description)
{
    if (description && description->getInnerDescription())
        m_value.set(description->getInnerDescription()->create());
}

void DLMS_Optional::appendAXDRMessage(AXDR_Message& message) const
{
    if (m_present && m_value) {
        message.appendByte(0x01);
        m_value->appendAXDRMessage(message);
    } else {
        message.appendByte(0x00);
    }
}

int DLMS_Optional::getSize() const
{
    return (m_present && m_value) ? 1 + m_value->getSize() : 1;
}

DLMS_ResultCode DLMS_Optional::load(AXDR_MessageReader& reader)
{
    const BYTE flag = reader.readByte();
    // Any flag other than 0 counts as present, but a failed read of the flag does not.
    if (flag != 0 && !reader.failed()) {
        m_present = true;
        if (m_value)
            m_value->load(reader);
    }
    return reader.getResultCode();
}

CString DLMS_Optional::getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                                    int position)
{
    const bool shown = m_present && m_value;
    CString text;
    if (withPositions) {
        setPositions(position, -1, -1);
        if (shown) {
            // The value starts after the flag's two hex characters: at position 10, a value of 2
            // octets gives "10,2|0,0|12,4$".
            setValuePosition(position + 2);
            text = getPositionText(2 * m_value->getSize(), -1);
        } else {
            text = getPositionText(2, -1);
        }
    }
    text = DLMS_Object::getTraceText(text, level, CString(), false, position);
    text += getIndent(1);
    text += "Flag: ";
    text += m_present ? "true" : "false";
    if (shown)
        text = m_value->getTraceText(text, static_cast<BYTE>(level + 1), name, withPositions, position + 2);
    else
        text += getCommentText(name, 1);
    text += "\n";
    return prefix + text;
}
