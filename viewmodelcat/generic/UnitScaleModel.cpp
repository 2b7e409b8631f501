#include "viewmodelcat/generic/UnitScaleModel.h"

#include "base/Conversion.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "viewmodelcat/generic/ElementModelSupport.h"
#include "viewmodelcat/framework/SpecFields.h"

namespace {

MorivaStructure* unitScaleStructure(const MorivaAttribute* attribute)
{
    return attribute ? dynamic_cast<MorivaStructure*>(attribute->getValuePart()) : nullptr;
}

CString upperCase(CString text)
{
    text.MakeUpper();
    return text;
}

} // namespace

bool UnitScaleModel::isBindable(const MorivaAttribute* attribute)
{
    MorivaStructure* structure = unitScaleStructure(attribute);
    return structure && dynamic_cast<MorivaInt8*>(structure->getElement(0)) &&
           dynamic_cast<MorivaEnum*>(structure->getElement(1));
}

UnitScaleModel::UnitScaleModel(MorivaAttribute* attribute, const CString& specification) : m_attribute(attribute)
{
    if (m_attribute)
        m_attribute->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
    if (MorivaStructure* structure = unitScaleStructure(m_attribute)) {
        m_scaler = dynamic_cast<MorivaInt8*>(structure->getElement(0));
        m_unit = dynamic_cast<MorivaEnum*>(structure->getElement(1));
        elementModels::observe(m_scaler, this);
        elementModels::observe(m_unit, this);
    }
    const std::vector<CString> fields = splitKeepingEmpty(specification, '|');
    setTitle(fields[0]);
    if (fields.size() >= 2) {
        for (const CString& item : splitKeepingEmpty(fields[1], ',')) {
            const std::vector<CString> pieces = splitKeepingEmpty(item, '=');
            m_unitNames[upperCase(pieces[0])] = pieces.size() > 1 ? pieces[1] : CString();
        }
    }
}

UnitScaleModel::~UnitScaleModel() = default;

CString UnitScaleModel::getValueString() const
{
    const CString scaler = int32ToString(m_scaler ? m_scaler->getValue() : 0);
    const CString unit = uint8ToString(static_cast<std::uint8_t>(m_unit ? m_unit->getValue64() : 0));
    const auto found = m_unitNames.find(upperCase(unit));
    return scaler + "|" + unit + "|" + (found == m_unitNames.end() ? CString() : found->second);
}

void UnitScaleModel::collectParts(ModelInfo& info) const
{
    if (m_attribute)
        info.addAttribute(m_attribute);
}
