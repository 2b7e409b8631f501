#include "dlms/types/DLMS_Data_CompactArray.h"

#include "dlms/types/DLMS_TypeDescription.h"

namespace {
DLMS_DescriptionHolder<DLMS_SequenceDescription> s_description;
WORD s_contentsDescriptionIndex = 0;
WORD s_arrayContentsIndex = 1;

const DLMS_SequenceDescription* compactArrayDescription()
{
    return s_description.get([](DLMS_SequenceDescription* d) {
        // The context tags only label the trace: A-XDR writes no tags.
        s_contentsDescriptionIndex =
            d->addElement(true, 0, new DLMS_TypeDescription(createTypeDescription, "ContentsDescription"));
        s_arrayContentsIndex =
            d->addElement(true, 1, new DLMS_TypeDescription(DLMS_OctetString::create, "ArrayContents"));
    });
}

DLMS_SequenceElement* presentElement(const DLMS_Sequence& sequence, WORD index)
{
    DLMS_SequenceElement* element = sequence.getElement(index);
    if (element)
        element->setPresent(true);
    return element;
}
} // namespace

DLMS_Object* createCompactArray()
{
    return new DLMS_Data_CompactArray;
}

void buildCompactArrayDescription()
{
    compactArrayDescription();
}

void releaseCompactArrayDescription()
{
    releaseTypeDescriptionDescription();
    s_description.release();
}

DLMS_Data_CompactArray::DLMS_Data_CompactArray() : m_sequence(compactArrayDescription()) {}

DLMS__TypeDescription* DLMS_Data_CompactArray::getContentsDescription() const
{
    DLMS_SequenceElement* element = presentElement(m_sequence, s_contentsDescriptionIndex);
    return element ? dynamic_cast<DLMS__TypeDescription*>(element->getValue()) : nullptr;
}

DLMS_OctetString* DLMS_Data_CompactArray::getArrayContents() const
{
    DLMS_SequenceElement* element = presentElement(m_sequence, s_arrayContentsIndex);
    return element ? dynamic_cast<DLMS_OctetString*>(element->getValue()) : nullptr;
}

CString DLMS_Data_CompactArray::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                             bool withPositions, int position)
{
    const CString positions = assignPositions(withPositions, position, -1);
    const CString line = DLMS_Object::getTraceText(positions, level, CString(), false, position);
    return prefix + m_sequence.getTraceText(line, static_cast<BYTE>(level + 1), name, withPositions, position);
}
