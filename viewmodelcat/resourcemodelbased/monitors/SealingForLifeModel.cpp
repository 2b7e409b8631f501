#include "viewmodelcat/resourcemodelbased/monitors/SealingForLifeModel.h"

#include "base/Conversion.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorParts.h"

namespace {

// "Security Label", "Resin Sealing", "Mechanical Sealing".
constexpr unsigned kTextIds[] = {15328, 15329, 15330};

} // namespace

SealingForLifeModel::SealingForLifeModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    const std::vector<CString> names = monitorParts::objectNames(getModelInfo());
    if (names.size() != 1)
        return;
    m_name = names[0];
    const std::vector<MorivaPart*> parts =
        monitorParts::resolve(getModelInfo()->getDeviceDescription(), m_name,
                              {"SecurityLabel", "ResinSealing", "MechanicalSealing"});
    for (size_t i = 0; i < parts.size(); ++i)
        m_parts[i] = monitorParts::number(parts[i]);
}

SealingForLifeModel::~SealingForLifeModel() = default;

CString SealingForLifeModel::getValueString() const
{
    if (!m_parts[0])
        return CString();
    CString text;
    text.Format("%lld|%lld|%lld", static_cast<long long>(m_parts[0]->getValue64()),
                static_cast<long long>(m_parts[1]->getValue64()), static_cast<long long>(m_parts[2]->getValue64()));
    return text;
}

void SealingForLifeModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    for (size_t i = 0; i < 3; ++i)
        monitorParts::set(m_parts[i], static_cast<std::int64_t>(stringToUInt64(monitorParts::fieldAt(fields, i))));
}

void SealingForLifeModel::writeDefaultValues(bool force)
{
    if (m_name.IsEmpty())
        return;
    setObjectsState(m_name, force);
    for (const char* suffix : kSuffixes)
        writeDefaultValue(m_name + suffix, "NUM", CString(), "0", false, CString());
}

bool SealingForLifeModel::checkRules() const
{
    return !(monitorParts::valueOf(m_parts[1]) == 1 && monitorParts::valueOf(m_parts[2]) == 1);
}

CString SealingForLifeModel::printText() const
{
    CString text = getTitleText() + "\n";
    for (size_t i = 0; i < 3; ++i)
        if (monitorParts::valueOf(m_parts[i]) == 1)
            text += "\t" + getResourceText(kTextIds[i]) + "\n";
    return text;
}
