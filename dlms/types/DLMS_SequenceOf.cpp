#include "dlms/types/DLMS_SequenceOf.h"

#include "base/Conversion.h"
#include "dlms/types/AXDR_MessageStage.h"
#include "dlms/types/DLMS_DecodeArena.h"

DLMS_SequenceOfDescription::DLMS_SequenceOfDescription(DLMS_TypeDescription* elementDescription, const CString& name)
    : DLMS_TypeDescription(nullptr, name), m_element(elementDescription)
{
}

DLMS_Object* DLMS_SequenceOfDescription::create() const
{
    DLMS_SequenceOf* sequenceOf = new DLMS_SequenceOf(this);
    sequenceOf->setEncoding(getEncoding());
    sequenceOf->setTypeDescription(this);
    return sequenceOf;
}

DLMS_SequenceOf::DLMS_SequenceOf(const DLMS_SequenceOfDescription* description)
    : m_description(description), m_elements(DLMS_DecodeArena::memoryForListsOf(this))
{
}

DLMS_SequenceOf::~DLMS_SequenceOf()
{
    const DLMS_DecodeArena::ReleaseBatch batch;
    delete m_packed;
    const int count = m_elements.getCount();
    for (int i = 0; i < count; ++i)
        delete static_cast<DLMS_Object*>(m_elements.getAt(i));
    m_elements.removeAll();
}

void DLMS_SequenceOf::unpack() const
{
    if (!m_packed)
        return;
    // The first thread fills the objects' list under the pack's lock; a
    // packed list held no objects before.
    m_packed->releaseElements(m_description ? m_description->getElementDescription() : nullptr,
                              [this](DLMS_Object* element) { m_elements.add(element); });
}

void DLMS_SequenceOf::takeOverElements()
{
    if (!m_packed)
        return;
    unpack();
    delete m_packed;
    m_packed = nullptr;
}

bool DLMS_SequenceOf::addElement(DLMS_Object* object)
{
    if (!object || !m_description)
        return false;
    const DLMS_TypeDescription* element = m_description->getElementDescription();
    if (!element || !element->matchesType(object))
        return false;
    takeOverElements();
    m_elements.add(object);
    return true;
}

DLMS_Object* DLMS_SequenceOf::removeElement(int index)
{
    takeOverElements();
    if (index < 0 || index >= m_elements.getCount())
        return nullptr;
    auto* object = static_cast<DLMS_Object*>(m_elements.getAt(index));
    m_elements.removeAt(index);
    return object;
}

void DLMS_SequenceOf::appendAXDRMessage(AXDR_Message& message) const
{
    if (m_packed) {
        message.appendLength(static_cast<DWORD>(m_packed->getCount()));
        AXDR_MessageStage stage(message);
        m_packed->appendTo(stage);
        stage.flush();
        return;
    }
    const int count = m_elements.getCount();
    // A long list that the message has no room for sizes it once, rather
    // than have it grow by doubling: sizing costs less than the copies and
    // the fresh memory of every step.
    constexpr int kSizedFirst = 1024;
    if (count >= kSizedFirst && message.getRoom() < static_cast<std::size_t>(count)) {
        const int size = getSize();
        if (size > 0)
            message.reserve(message.getLength() + static_cast<std::size_t>(size));
    }
    message.appendLength(static_cast<DWORD>(count));
    for (int i = 0; i < count; ++i)
        static_cast<const DLMS_Object*>(m_elements.getAt(i))->appendAXDRMessage(message);
}

int DLMS_SequenceOf::getSize() const
{
    if (m_packed)
        return AXDR_Message::lengthFormSize(static_cast<DWORD>(m_packed->getCount())) + m_packed->getSize();
    const int count = m_elements.getCount();
    int size = AXDR_Message::lengthFormSize(static_cast<DWORD>(count));
    for (int i = 0; i < count; ++i)
        size += static_cast<const DLMS_Object*>(m_elements.getAt(i))->getSize();
    return size;
}

DLMS_ResultCode DLMS_SequenceOf::load(AXDR_MessageReader& reader)
{
    takeOverElements();
    const DLMS_TypeDescription* element = m_description ? m_description->getElementDescription() : nullptr;
    return loadElements(
        reader, [element] { return element->create(); },
        [](DLMS_Object& object, AXDR_MessageReader& r) { return object.load(r); });
}

CString DLMS_SequenceOf::getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                                      int position)
{
    const int count = getElementCount();
    CString text;
    int current = position;
    if (withPositions && prefix.IsEmpty()) {
        const int lengthChars = 2 * AXDR_Message::lengthFormSize(static_cast<DWORD>(count));
        setPositions(-1, position, position + lengthChars);
        text = getPositionText(2 * getSize() - lengthChars, -1);
        current = position + lengthChars;
    } else if (!prefix.IsEmpty()) {
        text = " ::= ";
    }
    text += getTypeValueText(prefix.IsEmpty() ? level : 0);
    text += " ";
    text += int32ToString(count);
    text += " Element(s)";
    text += getCommentText(name, 1);
    text += "\n";

    const BYTE elementLevel = static_cast<BYTE>(level + 1);
    const CString indent = getIndent(elementLevel);
    for (int i = 0; i < count; ++i) {
        DLMS_Object* element = getElement(i);
        if (!element) {
            text += "NULL-entry\n";
            continue;
        }
        CString elementText = element->getTraceText(CString(), elementLevel, CString(), withPositions, current);
        int at = indent.IsEmpty() ? 0 : elementText.Find(indent.GetString());
        at = at < 0 ? 0 : at + indent.GetLength();
        elementText.Insert(at, (int32ToString(i) + ": ").GetString());
        text += elementText;
        if (withPositions)
            current += 2 * element->getSize();
    }
    return prefix + text;
}
