#include "dlms/types/DLMS_AttributeDescriptor.h"

namespace {
DLMS_DescriptionHolder<DLMS_SequenceDescription> s_attributeDescriptor;
WORD s_classIdIndex;
WORD s_instanceIdIndex;
WORD s_attributeIdIndex;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_selectiveAccess;
WORD s_selectorIndex;
WORD s_parametersIndex;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_listElement;
WORD s_descriptorIndex;
WORD s_accessSelectionIndex;

ByteArray logicalNameFromText(const CString& text)
{
    ByteArray bytes;
    hexStringToByteArray(text, bytes);
    return bytes;
}
} // namespace

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_AttributeDescriptor::buildDescription()
{
    return s_attributeDescriptor.get([](DLMS_SequenceDescription* d) {
        s_classIdIndex = d->addElement(false, 0, new DLMS_TypeDescription(DLMS_ClassID::create, "Cosem-Class-Id"));
        s_instanceIdIndex = d->addElement(
            false, 0, new DLMS_TypeDescription(DLMS_COSEMObjectInstanceID::create, "Cosem-Object-Instance-Id"));
        s_attributeIdIndex = d->addElement(
            false, 0, new DLMS_TypeDescription(DLMS_COSEMObjectAttributeID::create, "Cosem-Object-Attribute-Id"));
    });
}

void DLMS_AttributeDescriptor::releaseDescription()
{
    s_attributeDescriptor.release();
}

DLMS_AttributeDescriptor::DLMS_AttributeDescriptor() : DLMS_SequenceWrapper(buildDescription()) {}

DLMS_Object* DLMS_AttributeDescriptor::create()
{
    return new DLMS_AttributeDescriptor;
}

void DLMS_AttributeDescriptor::setAll(WORD classId, const ByteArray& logicalName, std::int8_t attributeId)
{
    setClassId(classId);
    setLogicalName(logicalName);
    setAttributeId(attributeId);
}

void DLMS_AttributeDescriptor::setAllFromText(WORD classId, const CString& logicalName, std::int8_t attributeId)
{
    setAll(classId, logicalNameFromText(logicalName), attributeId);
}

void DLMS_AttributeDescriptor::setClassId(WORD classId)
{
    if (DLMS_ClassID* value = touch<DLMS_ClassID>(s_classIdIndex))
        value->setValue(classId);
}

void DLMS_AttributeDescriptor::setLogicalName(const ByteArray& logicalName)
{
    if (DLMS_COSEMObjectInstanceID* value = touch<DLMS_COSEMObjectInstanceID>(s_instanceIdIndex))
        value->setBytes(logicalName);
}

void DLMS_AttributeDescriptor::setAttributeId(std::int8_t attributeId)
{
    if (DLMS_COSEMObjectAttributeID* value = touch<DLMS_COSEMObjectAttributeID>(s_attributeIdIndex))
        value->setValue(attributeId);
}

DLMS_ClassID* DLMS_AttributeDescriptor::getClassIdObject() const
{
    return touch<DLMS_ClassID>(s_classIdIndex);
}

DLMS_COSEMObjectInstanceID* DLMS_AttributeDescriptor::getInstanceIdObject() const
{
    return touch<DLMS_COSEMObjectInstanceID>(s_instanceIdIndex);
}

DLMS_COSEMObjectAttributeID* DLMS_AttributeDescriptor::getAttributeIdObject() const
{
    return touch<DLMS_COSEMObjectAttributeID>(s_attributeIdIndex);
}

WORD DLMS_AttributeDescriptor::getClassId() const
{
    const DLMS_ClassID* value = getClassIdObject();
    return value ? value->getValue() : 0;
}

ByteArray* DLMS_AttributeDescriptor::getLogicalName() const
{
    DLMS_COSEMObjectInstanceID* value = getInstanceIdObject();
    return value ? &value->getBytes() : nullptr;
}

std::int8_t DLMS_AttributeDescriptor::getAttributeId() const
{
    const DLMS_COSEMObjectAttributeID* value = getAttributeIdObject();
    return value ? value->getValue() : 0;
}

CString DLMS_AttributeDescriptor::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                               bool withPositions, int position)
{
    if (!getSequence())
        return DLMS_SequenceWrapper::getTraceText(prefix, level, name, withPositions, position);
    return dlmsWrapperTrace(*this, *getSequence(), prefix, level, CString(), getCommentText(name, 1),
                            withPositions, position);
}

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_SelectiveAccessDescriptor::buildDescription()
{
    return s_selectiveAccess.get([](DLMS_SequenceDescription* d) {
        s_selectorIndex = d->addElement(false, 0, new DLMS_TypeDescription(DLMS_Unsigned8::create, "access-selector"));
        s_parametersIndex = d->addElement(false, 0, new DLMS_TypeDescription(DLMS_Data::create, "access-parameters"));
    });
}

void DLMS_SelectiveAccessDescriptor::releaseDescription()
{
    s_selectiveAccess.release();
}

DLMS_SelectiveAccessDescriptor::DLMS_SelectiveAccessDescriptor() : DLMS_SequenceWrapper(buildDescription()) {}

DLMS_Object* DLMS_SelectiveAccessDescriptor::create()
{
    return new DLMS_SelectiveAccessDescriptor;
}

bool DLMS_SelectiveAccessDescriptor::setSelectorAndParameters(BYTE accessSelector, DLMS_Data* parameters)
{
    if (DLMS_SequenceElement* selector = element(s_selectorIndex)) {
        selector->setPresent(false);
        if (auto* value = dynamic_cast<DLMS_Unsigned8*>(selector->getValue())) {
            value->setValue(accessSelector);
            selector->setPresent(true);
        }
    }
    DLMS_SequenceElement* params = element(s_parametersIndex);
    if (!params)
        return false;
    params->setPresent(false);
    if (!parameters || !dynamic_cast<DLMS_Data*>(params->getValue()))
        return false;
    delete params->takeValue();
    params->setValue(parameters);
    params->setPresent(true);
    return true;
}

DLMS_Unsigned8* DLMS_SelectiveAccessDescriptor::getAccessSelector() const
{
    return component<DLMS_Unsigned8>(s_selectorIndex);
}

DLMS_Data* DLMS_SelectiveAccessDescriptor::getAccessParameters() const
{
    return component<DLMS_Data>(s_parametersIndex);
}

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_AttributeDescriptorListElement::buildDescription()
{
    return s_listElement.get([](DLMS_SequenceDescription* d) {
        s_descriptorIndex = d->addElement(
            false, 0, new DLMS_TypeDescription(DLMS_AttributeDescriptor::create, "Cosem-attribute-descriptor"));
        s_accessSelectionIndex = d->addElement(
            false, 0,
            new DLMS_CheckedOptionalDescription(
                new DLMS_TypeDescription(DLMS_SelectiveAccessDescriptor::create, "Access-selection")));
    });
}

void DLMS_AttributeDescriptorListElement::releaseDescription()
{
    s_listElement.release();
}

DLMS_AttributeDescriptorListElement::DLMS_AttributeDescriptorListElement()
    : DLMS_SequenceWrapper(buildDescription())
{
}

DLMS_Object* DLMS_AttributeDescriptorListElement::create()
{
    return new DLMS_AttributeDescriptorListElement;
}

void DLMS_AttributeDescriptorListElement::setAttributeDescriptor(WORD classId, const ByteArray& logicalName,
                                                                 std::int8_t attributeId)
{
    if (DLMS_AttributeDescriptor* descriptor = touch<DLMS_AttributeDescriptor>(s_descriptorIndex))
        descriptor->setAll(classId, logicalName, attributeId);
}

void DLMS_AttributeDescriptorListElement::setAttributeDescriptorFromText(WORD classId, const CString& logicalName,
                                                                         std::int8_t attributeId)
{
    if (DLMS_AttributeDescriptor* descriptor = touch<DLMS_AttributeDescriptor>(s_descriptorIndex))
        descriptor->setAllFromText(classId, logicalName, attributeId);
}

bool DLMS_AttributeDescriptorListElement::setSelectiveAccess(BYTE accessSelector, DLMS_Data* parameters)
{
    return dlmsSetSelectiveAccess(element(s_accessSelectionIndex), accessSelector, parameters);
}

DLMS_AttributeDescriptor* DLMS_AttributeDescriptorListElement::getAttributeDescriptor() const
{
    return touch<DLMS_AttributeDescriptor>(s_descriptorIndex);
}

DLMS_OptionalRef<DLMS_SelectiveAccessDescriptor> DLMS_AttributeDescriptorListElement::getAccessSelection() const
{
    return DLMS_OptionalRef<DLMS_SelectiveAccessDescriptor>(component<DLMS_Optional>(s_accessSelectionIndex));
}

// ---------------------------------------------------------------------------

bool dlmsSetSelectiveAccess(DLMS_SequenceElement* element, BYTE accessSelector, DLMS_Data* parameters)
{
    if (!element)
        return false;
    auto* optional = dynamic_cast<DLMS_Optional*>(element->getValue());
    auto* descriptor = optional ? dynamic_cast<DLMS_SelectiveAccessDescriptor*>(optional->getValue()) : nullptr;
    element->setPresent(descriptor != nullptr);
    if (!descriptor)
        return false;
    const bool stored = descriptor->setSelectorAndParameters(accessSelector, parameters);
    optional->setPresent(true);
    return stored;
}

void releaseAttributeDescriptorDescriptions()
{
    DLMS_AttributeDescriptorListElement::releaseDescription();
    DLMS_SelectiveAccessDescriptor::releaseDescription();
    DLMS_AttributeDescriptor::releaseDescription();
}
