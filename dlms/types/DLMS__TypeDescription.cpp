#include "dlms/types/DLMS__TypeDescription.h"

#include "dlms/types/DLMS_TypeDescription.h"

namespace {
DLMS_DescriptionHolder<DLMS_ChoiceDescription> s_typeDescription;
DLMS_DescriptionHolder<DLMS_SequenceDescription> s_arrayDescription;
WORD s_numberOfElementsIndex = 0;
WORD s_typeDescriptionIndex = 1;

struct SimpleType {
    BYTE tag;
    const char* name;
};

// The names are the ASN.1 ones, with hyphens.
const SimpleType kSimpleTypes[] = {
    {3, "boolean"},        {4, "bit-string"},      {5, "double-long"},     {6, "double-long-unsigned"},
    {9, "octet-string"},   {10, "visible-string"}, {13, "bcd"},            {15, "integer"},
    {16, "long"},          {17, "unsigned"},       {18, "long-unsigned"},  {20, "long64"},
    {21, "long64-unsigned"}, {22, "enum"},
};

} // namespace

CString dlmsTypeName(BYTE tag)
{
    // The types a type description cannot name.
    static const SimpleType kOthers[] = {{0, "null-data"}, {1, "array"},      {2, "structure"},
                                         {12, "utf8-string"}, {19, "compact-array"}, {23, "float32"},
                                         {24, "float64"},  {25, "date-time"},  {26, "date"},
                                         {27, "time"},     {255, "dont-care"}};
    for (const SimpleType& type : kSimpleTypes)
        if (type.tag == tag)
            return type.name;
    for (const SimpleType& type : kOthers)
        if (type.tag == tag)
            return type.name;
    return CString();
}

namespace {

const DLMS_ChoiceDescription* typeDescriptionDescription()
{
    return s_typeDescription.get([](DLMS_ChoiceDescription* d) {
        d->addAlternative(1, new DLMS_TypeDescription(createTypeDescriptionArray, "array"));
        DLMS_SequenceOfDescription* structure =
            new DLMS_SequenceOfDescription(new DLMS_TypeDescription(createTypeDescription, CString()));
        structure->setName("structure");
        d->addAlternative(2, structure);
        for (const SimpleType& type : kSimpleTypes)
            d->addAlternative(type.tag, new DLMS_TypeDescription(DLMS_Null::create, type.name));
    });
}

const DLMS_SequenceDescription* arrayDescription()
{
    return s_arrayDescription.get([](DLMS_SequenceDescription* d) {
        s_numberOfElementsIndex =
            d->addElement(false, 0, new DLMS_TypeDescription(DLMS_Unsigned16::create, "number-of-elements"));
        s_typeDescriptionIndex =
            d->addElement(false, 0, new DLMS_TypeDescription(createTypeDescription, "type-description"));
    });
}
} // namespace

DLMS_Object* createTypeDescription()
{
    return new DLMS__TypeDescription;
}

DLMS_Object* createTypeDescriptionArray()
{
    return new DLMS__TypeDescription_Array;
}

void buildTypeDescriptionDescription()
{
    typeDescriptionDescription();
}

void buildTypeDescriptionArrayDescription()
{
    arrayDescription();
}

void releaseTypeDescriptionArrayDescription()
{
    s_arrayDescription.release();
}

void releaseTypeDescriptionDescription()
{
    releaseTypeDescriptionArrayDescription();
    s_typeDescription.release();
}

DLMS__TypeDescription::DLMS__TypeDescription() : m_choice(typeDescriptionDescription()) {}

DLMS__TypeDescription::DLMS__TypeDescription(BYTE tag) : DLMS__TypeDescription()
{
    m_choice.select(tag);
}

DLMS_ResultCode DLMS__TypeDescription::select(BYTE tag)
{
    return m_choice.select(tag);
}

DLMS__TypeDescription_Array* DLMS__TypeDescription::asArray() const
{
    return dynamic_cast<DLMS__TypeDescription_Array*>(m_choice.getValue());
}

DLMS_SequenceOf* DLMS__TypeDescription::asStructure() const
{
    return dynamic_cast<DLMS_SequenceOf*>(m_choice.getValue());
}

int DLMS__TypeDescription::getStructureCount() const
{
    const DLMS_SequenceOf* structure = asStructure();
    return structure ? structure->getElementCount() : 0;
}

DLMS__TypeDescription* DLMS__TypeDescription::getStructureElement(int index) const
{
    const DLMS_SequenceOf* structure = asStructure();
    return structure ? dynamic_cast<DLMS__TypeDescription*>(structure->getElement(index)) : nullptr;
}

void DLMS__TypeDescription::addStructureElement(DLMS__TypeDescription* element)
{
    if (DLMS_SequenceOf* structure = asStructure())
        structure->addElement(element);
}

DLMS_Null* DLMS__TypeDescription::isType(BYTE tag) const
{
    return getTag() == tag ? dynamic_cast<DLMS_Null*>(m_choice.getValue()) : nullptr;
}

CString DLMS__TypeDescription::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                            bool withPositions, int position)
{
    const CString positions = assignPositions(withPositions, position, -1);
    const CString line = DLMS_Object::getTraceText(positions, level, name, false, position);
    return prefix + m_choice.getTraceText(line, static_cast<BYTE>(level + 1), CString(), withPositions, position);
}

DLMS__TypeDescription_Array::DLMS__TypeDescription_Array() : m_sequence(arrayDescription()) {}

DLMS_Unsigned16* DLMS__TypeDescription_Array::getNumberOfElements() const
{
    DLMS_SequenceElement* element = m_sequence.getElement(s_numberOfElementsIndex);
    if (!element)
        return nullptr;
    element->setPresent(true);
    return dynamic_cast<DLMS_Unsigned16*>(element->getValue());
}

DLMS__TypeDescription* DLMS__TypeDescription_Array::getTypeDescription() const
{
    DLMS_SequenceElement* element = m_sequence.getElement(s_typeDescriptionIndex);
    if (!element)
        return nullptr;
    element->setPresent(true);
    return dynamic_cast<DLMS__TypeDescription*>(element->getValue());
}

DLMS_ResultCode DLMS__TypeDescription_Array::load(AXDR_MessageReader& reader)
{
    AXDR_NestingGuard nesting(reader);
    if (!nesting.entered())
        return reader.getResultCode();
    return m_sequence.load(reader);
}

CString DLMS__TypeDescription_Array::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                                  bool withPositions, int position)
{
    const CString positions = assignPositions(withPositions, position, -1);
    const CString line = DLMS_Object::getTraceText(positions, level, name, false, position);
    return prefix + m_sequence.getTraceText(line, static_cast<BYTE>(level + 1), CString(), withPositions, position);
}
