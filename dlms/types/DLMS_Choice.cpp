#include "dlms/types/DLMS_Choice.h"

#include "base/Conversion.h"

DLMS_ChoiceDescription::DLMS_ChoiceDescription() : DLMS_ChoiceDescription(DLMS_ENCODING_AXDR, false) {}

DLMS_ChoiceDescription::DLMS_ChoiceDescription(DLMS_Encoding encoding, bool constructed)
    : DLMS_TypeDescription(nullptr, CString(), encoding, false), m_constructed(constructed)
{
}

void DLMS_ChoiceDescription::addAlternative(BYTE tag, DLMS_TypeDescription* description)
{
    if (tag >= m_alternatives.size())
        m_alternatives.resize(static_cast<size_t>(tag) + 1);
    m_alternatives[tag].reset(description);
}

DLMS_Object* DLMS_ChoiceDescription::create() const
{
    DLMS_Choice* choice = new DLMS_Choice(this);
    choice->setTypeDescription(this);
    return choice;
}

DLMS_ResultCode DLMS_Choice::select(BYTE tag, DLMS_Object* value)
{
    if (m_value)
        return DLMS_RESULT_INVALID_CHOICE;
    m_tag = tag;
    if (!m_description)
        return DLMS_RESULT_MISSING_DESCRIPTION;
    const DLMS_TypeDescription* alternative = m_description->getAlternative(tag);
    if (!alternative)
        return DLMS_RESULT_INVALID_CHOICE;
    if (value) {
        if (!alternative->matchesType(value))
            return DLMS_RESULT_INVALID_CHOICE;
        m_value.reset(value);
    } else {
        m_value.reset(alternative->create());
    }
    return DLMS_RESULT_NO_ERROR;
}

void DLMS_Choice::appendAXDRMessage(AXDR_Message& message) const
{
    if (!m_value)
        return;
    if (!isBerChoice()) {
        message.appendByte(m_tag);
    } else if (m_description->isConstructed()) {
        message.appendByte(static_cast<BYTE>(m_tag + 0xA0));
        message.appendLength(static_cast<DWORD>(m_value->getSize()));
    } else {
        message.appendByte(static_cast<BYTE>(m_tag + 0x80));
    }
    m_value->appendAXDRMessage(message);
}

int DLMS_Choice::getSize() const
{
    if (!m_value)
        return 1;
    const int size = m_value->getSize();
    if (isBerChoice() && m_description->isConstructed())
        return size + 1 + AXDR_Message::lengthFormSize(static_cast<DWORD>(size));
    return size + 1;
}

DLMS_ResultCode DLMS_Choice::load(AXDR_MessageReader& reader)
{
    const BYTE b = reader.readByte();
    if (isBerChoice()) {
        BYTE tag;
        if (m_description->isConstructed()) {
            reader.readBoundedLength(); // the value bounds itself
            tag = b >= 0xA0 ? static_cast<BYTE>(b - 0xA0) : b;
        } else {
            tag = b >= 0x80 ? static_cast<BYTE>(b - 0x80) : b;
        }
        select(tag, nullptr);
    } else if (!m_value) {
        // A held value decodes whatever the tag octet says.
        m_tag = b;
        if (m_description) {
            if (const DLMS_TypeDescription* alternative = m_description->getAlternative(b))
                m_value.reset(alternative->create());
        }
    }
    if (reader.failed())
        return reader.getResultCode();
    if (!m_value)
        return DLMS_RESULT_INVALID_CHOICE;
    return m_value->load(reader);
}

CString DLMS_Choice::getTypeValueText(BYTE level)
{
    if (getShowAlternativeType() && m_value)
        return m_value->getTypeValueText(level);
    return DLMS_Object::getTypeValueText(level);
}

CString DLMS_Choice::getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                                  int position)
{
    CString head = getIndent(prefix.IsEmpty() ? level : 0);
    head += "  [";
    head += uint8ToString(m_tag);
    head += "]";
    CString text;
    if (withPositions) {
        setPositions(position, -1, position + 2);
        if (prefix.IsEmpty())
            text = getPositionText(m_value ? 2 * getSize() : 0, -1);
    }
    if (m_description && !m_description->name().IsEmpty()) {
        head += " ";
        head += m_description->name();
    }
    if (!name.IsEmpty())
        head = name + getIndent(1) + head;
    text += head;

    if (m_value) {
        const DLMS_TypeDescription* alternative = m_description ? m_description->getAlternative(m_tag) : nullptr;
        if (getShowAlternativeType()) {
            text += m_value->getTraceText(" ", 0, CString(), withPositions, position + 2);
            text.TrimLeft(' ');
        } else if (!alternative || alternative->name().IsEmpty()) {
            text += "\n";
            text += m_value->getTraceText(CString(), static_cast<BYTE>(level + 1), CString(), withPositions,
                                          position + 2);
        } else {
            text += getCommentText(alternative->name(), 1);
            text += "\n";
            if ((m_flags & kTraceAlternative) != 0)
                text = m_value->getTraceText(text, static_cast<BYTE>(level + 1), CString(), withPositions,
                                             position + 2);
            setFlag(kTraceAlternative, true);
        }
    } else {
        text += getIndent(static_cast<BYTE>(level + 1));
        text += "No Choice \n";
    }
    return prefix + text;
}
