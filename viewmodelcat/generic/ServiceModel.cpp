#include "viewmodelcat/generic/ServiceModel.h"

#include "base/Conversion.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/generic/ElementModelSupport.h"
#include "viewmodelcat/framework/SpecFields.h"

ServiceModel::ServiceModel(MorivaInt8* part, const CString& specification) : m_number(part)
{
    readSpecification(specification);
    const std::vector<CString> fields = splitKeepingEmpty(specification, '|');
    if (fields.size() > 2)
        m_commandNumber = static_cast<std::uint8_t>(stringToUInt8(fields[2]));
    elementModels::observe(m_number, this);
}

ServiceModel::ServiceModel(MorivaVisibleString* part, const CString& specification) : m_text(part)
{
    readSpecification(specification);
    elementModels::observe(m_text, this);
}

ServiceModel::~ServiceModel() = default;

void ServiceModel::readSpecification(const CString& specification)
{
    setTitle(splitKeepingEmpty(specification, '|')[0]);
    setSpecTail(specification, 1);
    CString upper = specification;
    upper.MakeUpper();
    m_noFieldParam = upper.Find(kNoFieldParam) >= 0;
}

MorivaPart* ServiceModel::boundPart() const
{
    if (m_number)
        return m_number;
    return m_text;
}

CString ServiceModel::getValueString() const
{
    if (m_number)
        return int32ToString(m_number->getValue());
    if (m_text)
        return m_text->getValue();
    return CString();
}

void ServiceModel::setValueString(const CString& text)
{
    if (m_number) {
        m_number->setValue(static_cast<std::int8_t>(stringToInt8(text)));
    } else if (m_text) {
        m_storedText = text;
        m_text->setValue(text);
    }
}

void ServiceModel::collectParts(ModelInfo& info) const
{
    elementModels::addPart(info, boundPart());
}

void ServiceModel::execute()
{
    MorivaPart* part = boundPart();
    if (!part)
        return;
    part->markInvalid();
    if (m_number)
        m_number->setValue(static_cast<std::int8_t>(m_commandNumber));
    else
        m_text->setValue(m_storedText);
    part->setFlagged(true);
    part->notifyChanged();
}

void ServiceModel::markForParametrisation(int kind)
{
    if (!m_noFieldParam)
        NodeModel::markForParametrisation(kind);
}

int ServiceModel::getImageIndex() const
{
    const MorivaPart* part = boundPart();
    if (!part)
        return 4;
    int index = 4;
    if (part->hasFlagsDeep(MorivaPartFlags::L_STATE_FAILED))
        index += 1;
    else if (part->hasFlagsDeep(MorivaPartFlags::L_STATE_UNCONFIRMED))
        index += 3;
    else if (!part->hasFlagsDeep(MorivaPartFlags::L_STATE_CONFIRMED))
        index += 2;
    if (part->hasFlagsDeep(MorivaPartFlags::L_MODIFIED))
        index += 4;
    else if (part->hasFlagsDeep(MorivaPartFlags::L_UNDEFINED))
        index += 8;
    return index;
}
