#include "viewmodelcat/resourcemodelbased/measurement/StartingLoadModel.h"

#include <algorithm>
#include <cmath>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasurementParts.h"

namespace {

constexpr std::int64_t kLargestLimit = 0xFFFFFFFF;

// A float truncated into the range of the 32-bit limit parts.
std::int64_t truncatedLimit(float value)
{
    if (!std::isfinite(value) || value <= 0)
        return 0;
    return value >= static_cast<float>(kLargestLimit) ? kLargestLimit : static_cast<std::int64_t>(value);
}

} // namespace

StartingLoadModel::StartingLoadModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    const ModelInfo* info = getModelInfo();
    const CString name = measurementParts::objectName(info, 0);
    if (info && info->getObjectCount() == 1 && name.Find("PRV") >= 0) {
        const std::vector<MorivaPart*> parts = measurementParts::resolveAll(
            info->getDeviceDescription(),
            {name + ".PrimaryVoltage.0", name + ".PrimaryCurrent.0", name + ".PrimarySquaredCurrentPulses.0",
             name + ".PrimarySquaredVoltagePulses.0", name + ".StartLimitSquaredVoltage.0",
             name + ".StartLimitSquaredVoltagePercentage.0", name + ".StartLimitSquaredCurrent.0"});
        if (!parts.empty()) {
            m_voltageLimit = dynamic_cast<MorivaNumValue*>(parts[4]);
            m_currentLimit = dynamic_cast<MorivaNumValue*>(parts[6]);
            if (m_voltageLimit && m_currentLimit)
                m_percentage = dynamic_cast<MorivaNumValue*>(parts[5]);
        }
    }
    getPrintShape().labelColumnCount = 2;
    watchElement("CFG01", false);
}

StartingLoadModel::~StartingLoadModel() = default;

float StartingLoadModel::scale() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->versions().isVersionB40Plus() ? 1000.0F : 65536.0F;
}

float StartingLoadModel::voltageBase() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->network().isFourWire() ? 58.0F : 100.0F;
}

CString StartingLoadModel::getValueString() const
{
    return uint64ToString(m_percentage ? static_cast<std::uint64_t>(m_percentage->getValue64()) : 0);
}

bool StartingLoadModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return Res2ndGenModel::evaluateAvailable() && helper && helper->network().hasLosses();
}

void StartingLoadModel::applyValueString(const CString& text)
{
    if (!isBound())
        return;
    const CString field = valueText::split(text)[0];
    const std::optional<double> value = measurementParts::finiteOf(field);
    if (!field.IsEmpty() && (!value || *value < 0 || *value > static_cast<double>(kLargestLimit)))
        return;
    m_percentage->setValue64(static_cast<std::int64_t>(stringToUInt64(field)));
    recomputeStartLimits();
}

void StartingLoadModel::recomputeStartLimits()
{
    if (!isBound())
        return;
    const auto percentage = static_cast<std::int32_t>(m_percentage->getValue64());
    const float base = voltageBase() * static_cast<float>(percentage);
    m_voltageLimit->setValue64(truncatedLimit(base * scale() / 100.0F));

    float amperes = 0;
    CString text;
    if (const DD_Helper* helper = getDDHelper())
        helper->ratings().getBasicCurrentText(amperes, text);
    const float current = static_cast<float>(static_cast<double>(amperes * scale()) * 0.85 * 0.02);
    const std::int64_t limit = truncatedLimit(current);
    if (m_currentLimit->getValue64() != limit)
        m_currentLimit->setValue64(limit);
}

void StartingLoadModel::onPrepare(bool /*flag*/)
{
    if (!isBound())
        return;
    const auto voltageLimit = static_cast<std::uint32_t>(m_voltageLimit->getValue64());
    if (voltageLimit == 0) {
        if (m_percentage->getValue64() == 0)
            m_percentage->setValue64(kDefaultPercentage);
    } else if (m_percentage->getValue64() == 0) {
        const float divisor = voltageBase() * scale();
        m_percentage->setValue64(static_cast<std::int64_t>(voltageLimit * 100.0 / divisor + 0.5));
    }
    // The limits follow the percentage and the meter here: the check only
    // reports.
    recomputeStartLimits();
}

CString StartingLoadModel::printText() const
{
    return getTitleText() + "\n" +
           measurementParts::printLine(getResourceText(29693), CString(), CString(), CString(), true) +
           measurementParts::printLine(CString(), getResourceText(29694), valueText::split(getValueString())[0], "%",
                                       true);
}
