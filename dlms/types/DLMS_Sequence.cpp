#include "dlms/types/DLMS_Sequence.h"

#include "base/Conversion.h"
#include "base/StringList.h"

DLMS_SequenceElementDescription::DLMS_SequenceElementDescription(DLMS_TypeDescription* type, bool hasTag, BYTE tag,
                                                                 DLMS_Encoding encoding, bool isExplicit,
                                                                 bool withLength, bool constructed)
    : m_tag(tag), m_type(type), m_hasTag(hasTag), m_explicit(isExplicit), m_withLength(withLength),
      m_constructed(constructed), m_encoding(encoding)
{
}

DLMS_SequenceDescription::DLMS_SequenceDescription() : DLMS_TypeDescription(nullptr, "Sequence") {}

WORD DLMS_SequenceDescription::addElement(bool hasTag, BYTE tag, DLMS_TypeDescription* type, DLMS_Encoding encoding,
                                          bool isExplicit, bool withLength, bool constructed)
{
    if (!type)
        return 0;
    const int count = m_elements.add(
        new DLMS_SequenceElementDescription(type, hasTag, tag, encoding, isExplicit, withLength, constructed));
    return static_cast<WORD>(count - 1);
}

DLMS_Object* DLMS_SequenceDescription::create() const
{
    DLMS_Sequence* sequence = new DLMS_Sequence(this);
    sequence->setEncoding(getEncoding());
    sequence->setTypeDescription(this);
    return sequence;
}

// ---------------------------------------------------------------------------

DLMS_SequenceElement::DLMS_SequenceElement(const DLMS_SequenceElementDescription* description)
    : m_description(description), m_constructed(description->isConstructed()),
      m_explicit(description->isExplicit()), m_hasTag(description->hasTag()),
      m_withLength(description->isWithLength()), m_tag(description->getTag())
{
    setEncoding(description->getEncoding());
    if (const DLMS_TypeDescription* type = description->getType()) {
        m_value.set(type->create());
        if (m_value)
            m_value->setEncoding(description->getEncoding());
    }
}

void DLMS_SequenceElement::setValue(DLMS_Object* value)
{
    m_value.release();
    m_value.set(value);
}

void DLMS_SequenceElement::appendAXDRMessage(AXDR_Message& message) const
{
    if (!isBer()) {
        if (m_value)
            m_value->appendAXDRMessage(message);
        return;
    }
    if (!m_present)
        return;
    AXDR_Message scratch;
    if (m_value)
        m_value->appendAXDRMessage(scratch);
    const DWORD size = static_cast<DWORD>(scratch.getLength());
    if (m_explicit) {
        message.appendByte(static_cast<BYTE>(0xA0 + m_tag));
        message.appendLength(size);
    } else {
        message.appendByte(static_cast<BYTE>((m_constructed ? 0xA0 : 0x80) + m_tag));
        if (m_withLength)
            message.appendLength(size);
    }
    message.appendMessage(scratch);
}

int DLMS_SequenceElement::getSize() const
{
    const int valueSize = m_value ? m_value->getSize() : 0;
    if (!isBer())
        return valueSize;
    if (!m_present)
        return 0;
    const int lengthSize = AXDR_Message::lengthFormSize(static_cast<DWORD>(valueSize));
    if (m_explicit)
        return valueSize + 1 + lengthSize;
    return valueSize + 1 + (m_withLength ? lengthSize : 0);
}

DLMS_ResultCode DLMS_SequenceElement::load(AXDR_MessageReader& reader)
{
    if (!isBer()) {
        if (!m_value)
            return DLMS_RESULT_NO_ERROR;
        m_present = true;
        return m_value->load(reader);
    }
    // A component whose tag is not next is absent and takes no octet.
    const int next = reader.peekByte();
    if (next < 0)
        return DLMS_RESULT_NO_ERROR;
    const BYTE base = (m_explicit || m_constructed) ? 0xA0 : 0x80;
    if (static_cast<BYTE>(next - base) != m_tag)
        return DLMS_RESULT_NO_ERROR;
    reader.readByte();
    m_present = true;
    if (m_explicit) {
        const DWORD length = reader.readBoundedLength();
        if (length == 0 || reader.failed() || !m_value)
            return reader.getResultCode();
        return m_value->load(reader);
    }
    if (m_withLength)
        reader.readBoundedLength();
    if (reader.failed() || !m_value)
        return reader.getResultCode();
    return m_value->load(reader);
}

CString DLMS_SequenceElement::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                           bool withPositions, int position)
{
    if (withPositions)
        setPositions(-1, -1, -1);
    if (!m_present)
        return prefix;

    CString label;
    if (m_hasTag)
        label.Format("[%u] ", static_cast<unsigned>(m_tag));
    CString text;
    if (!isBer()) {
        if (withPositions)
            setValuePosition(position);
        if (!m_value) {
            if (m_hasTag) {
                text = getIndent(level) + label;
                if (withPositions)
                    setTagPosition(position);
            }
        } else {
            if (withPositions && m_hasTag) {
                setTagPosition(position);
                m_value->setTagPosition(position);
            }
            text = m_value->getTraceText(CString(), level, name, withPositions, position);
            if (!label.IsEmpty()) {
                const CString plain = m_value->getTraceText(CString(), 0, CString(), false, position);
                const CString firstLine = getField(plain, "\n", 0, true);
                if (!firstLine.IsEmpty())
                    text.Replace(firstLine, label + firstLine);
            }
        }
        return prefix + text;
    }

    if (!withPositions) {
        text = getIndent(level) + label;
        if (m_value) {
            CString valueText = m_value->getTraceText(CString(), level, name, false, position);
            valueText.TrimLeft(' ');
            text += valueText;
        }
        return prefix + text;
    }

    CString lineName = name;
    if (m_hasTag)
        lineName = label + name;
    const int valueSize = m_value ? m_value->getSize() : 0;
    const int lengthOctets =
        (m_explicit || m_withLength) ? AXDR_Message::lengthFormSize(static_cast<DWORD>(valueSize)) : 0;
    setTagPosition(position);
    int valueStart;
    if (lengthOctets > 0) {
        setLengthPosition(position + 2);
        valueStart = position + 2 + 2 * lengthOctets;
    } else {
        valueStart = position + 2;
    }
    setValuePosition(valueStart);
    text = getPositionText(2 * getSize() - (valueStart - position), -1);
    text += getIndent(level) + lineName + "\n";
    if (m_value)
        text = m_value->getTraceText(text, static_cast<BYTE>(level + 1), CString(), true, valueStart);
    return prefix + text;
}

// ---------------------------------------------------------------------------

DLMS_Sequence::DLMS_Sequence(const DLMS_SequenceDescription* description) : m_description(description)
{
    if (!description)
        return;
    const int count = description->getElementCount();
    for (int i = 0; i < count; ++i)
        m_elements.add(new DLMS_SequenceElement(description->getElementDescription(i)));
}

DLMS_SequenceElement* DLMS_Sequence::findElement(const CString& name) const
{
    const int count = m_elements.getCount();
    for (int i = 0; i < count; ++i) {
        DLMS_SequenceElement* element = m_elements.getAt(i);
        const DLMS_TypeDescription* type = element->getDescription()->getType();
        if (type && type->name() == name)
            return element;
    }
    return nullptr;
}

void DLMS_Sequence::appendAXDRMessage(AXDR_Message& message) const
{
    const int count = m_elements.getCount();
    for (int i = 0; i < count; ++i)
        m_elements.getAt(i)->appendAXDRMessage(message);
}

DLMS_ResultCode DLMS_Sequence::load(AXDR_MessageReader& reader)
{
    const int count = m_elements.getCount();
    for (int i = 0; i < count; ++i) {
        const DLMS_ResultCode result = m_elements.getAt(i)->load(reader);
        if (result != DLMS_RESULT_NO_ERROR)
            return result;
    }
    return DLMS_RESULT_NO_ERROR;
}

int DLMS_Sequence::getSize() const
{
    int size = 0;
    const int count = m_elements.getCount();
    for (int i = 0; i < count; ++i)
        size += m_elements.getAt(i)->getSize();
    return size;
}

CString DLMS_Sequence::getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                                    int position)
{
    CString text = prefix.IsEmpty() ? assignPositions(withPositions, position, -1) : CString(" ::= ");
    text = DLMS_Object::getTraceText(text, prefix.IsEmpty() ? level : 0, name, false, position);
    text += "\n";
    int current = position;
    const int count = m_elements.getCount();
    for (int i = 0; i < count; ++i) {
        DLMS_SequenceElement* element = m_elements.getAt(i);
        const DLMS_TypeDescription* type = element->getDescription()->getType();
        text = element->getTraceText(text, static_cast<BYTE>(level + 1), type ? type->name() : CString(),
                                     withPositions, current);
        if (withPositions)
            current += 2 * element->getSize();
    }
    return prefix + text;
}
