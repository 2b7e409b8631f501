#include "viewmodelcat/resourcemodelbased/measurement/RegisterModel.h"

#include <algorithm>
#include <cmath>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "dlms/types/LogicalNameAnalyser.h"
#include "meterinterfacecat/morivacat/DeviceDescriptionBase.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationParts.h"
#include "viewmodelcat/resourcemodelbased/measurement/QuantityBinding.h"

namespace {

constexpr int kMaxShift = 9;

// Unit codes of the measurement-scaled registers: unitless, Wh, varh, VAh.
constexpr std::uint8_t kMeasurementUnits[] = {255, 30, 32, 31};

} // namespace

RegisterModel::RegisterModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    ModelInfo* info = getModelInfo();
    if (!info)
        return;
    DeviceDescriptionBase* description = info->getDeviceDescription();
    if (info->getObjectCount() == 1) {
        m_objectName = getResourceName();
        const CString& n = m_objectName;
        const std::vector<MorivaPart*> parts = quantityBinding::resolveEach(
            description, {n + ".IdString.0", n + ".DynamicName.0", n + ".CurrentValue.0", n + ".Unit.0", n + ".Scaler.0"});
        m_idString = dynamic_cast<MorivaVisibleString*>(parts[0]);
        m_logicalName = dynamic_cast<MorivaVisibleString*>(parts[1]);
        m_currentValue = dynamic_cast<MorivaVisibleString*>(parts[2]);
        m_unit = dynamic_cast<MorivaNumValue*>(parts[3]);
        m_scaler = dynamic_cast<MorivaNumValue*>(parts[4]);
        return;
    }
    if (info->getPartCount() <= 4)
        return;
    m_logicalName = dynamic_cast<MorivaVisibleString*>(info->getPart(0));
    m_currentValue = dynamic_cast<MorivaVisibleString*>(info->getPart(1));
    m_scaler = dynamic_cast<MorivaNumValue*>(info->getPart(2));
    m_unit = dynamic_cast<MorivaNumValue*>(info->getPart(3));
    m_idString = dynamic_cast<MorivaVisibleString*>(info->getPart(4));
    if (info->getPartCount() == 7) {
        m_prepointDigits = dynamic_cast<MorivaNumValue*>(info->getPart(5));
        m_postpointDigits = dynamic_cast<MorivaNumValue*>(info->getPart(6));
    }
    int objectIndex = 0;
    int attributeIndex = 0;
    int leaf = 0;
    if (description && m_logicalName && description->locatePart(m_logicalName, objectIndex, attributeIndex, leaf))
        m_objectName = description->getObject(objectIndex)->getName();
    if (isMeasurementScaled()) {
        m_measurementScaler = m_scaler;
        m_scaler = dynamic_cast<MorivaNumValue*>(resolveConfigurationPart(description, m_objectName + ".Scaler.0"));
    }
}

RegisterModel::~RegisterModel() = default;

bool RegisterModel::isMeasurementScaled() const
{
    return getScaler().CompareNoCase("MEASUREMENT") == 0;
}

RegisterModel::Shift RegisterModel::displayShift() const
{
    Shift shift;
    if (!m_scaler)
        return shift;
    const std::int64_t scaler = m_scaler->getValue64();
    std::int64_t digits = scaler;
    if (isMeasurementScaled()) {
        const std::int64_t measurement = m_measurementScaler ? m_measurementScaler->getValue64() : 0;
        // Another measurement scaler gives neither kilo nor mega: no shift.
        digits = measurement == 0 ? 3 - scaler : (measurement == 1 ? 6 - scaler : 0);
        shift.prefix = measurement == 0 ? "k" : (measurement == 1 ? "M" : "");
    }
    shift.digits = static_cast<int>(std::clamp<std::int64_t>(digits, 0, kMaxShift));
    return shift;
}

CString RegisterModel::getUnitText() const
{
    if (!m_unit)
        return CString();
    std::uint8_t code = static_cast<std::uint8_t>(m_unit->getValue64());
    if (isMeasurementScaled() && code < 4)
        code = kMeasurementUnits[code];
    return CString(displayShift().prefix) + LogicalNameAnalyser().getUnitText(code);
}

CString RegisterModel::getValueText() const
{
    CString text = configurationText(m_currentValue);
    const int shift = displayShift().digits;
    bool ok = false;
    const double number = convertToDouble(text, ok);
    if (m_scaler && isMeasurementScaled() && shift > 0 && ok)
        text = doubleToString(number / std::pow(10.0, shift));
    if (!m_prepointDigits || !m_postpointDigits ||
        (m_prepointDigits->getValue64() == 0 && m_postpointDigits->getValue64() == 0))
        return text;
    const std::vector<CString> pieces = splitSkippingEmpty(text, '.');
    if (pieces.empty())
        return text;
    const int post = static_cast<int>(std::clamp<std::int64_t>(m_postpointDigits->getValue64(), 0, 255));
    CString fraction = pieces.size() > 1 ? pieces[1] : CString();
    fraction = fraction.Left(post);
    while (fraction.GetLength() < post)
        fraction += "0";
    return fraction.IsEmpty() ? pieces[0] : pieces[0] + "." + fraction;
}

CString RegisterModel::getValueString() const
{
    return valueText::join({configurationText(m_idString), getUnitText(), getValueText()});
}

CString RegisterModel::titleText(const CString& logicalName) const
{
    if (!getTitleText().IsEmpty())
        return getTitleText();
    CString description = LogicalNameAnalyser(logicalName).getCompactDescription();
    description.Replace("   ", " ");
    return description;
}

CString RegisterModel::getOneLineText() const
{
    if (!m_logicalName)
        return Res2ndGenModel::getOneLineText();
    const CString logicalName = m_logicalName->getValue();
    CString identification = configurationText(m_idString);
    if (identification.IsEmpty())
        identification = LogicalNameAnalyser(logicalName).getObisText();
    CString text = "(" + identification + ") " + titleText(logicalName) + "  [" + getValueText() + " " +
                   getUnitText() + "]";
    text.Replace(" ]", "]");
    return text;
}

CString RegisterModel::getCaptionText() const
{
    if (!m_logicalName)
        return Res2ndGenModel::getOneLineText();
    const CString logicalName = m_logicalName->getValue();
    CString caption = LogicalNameAnalyser(logicalName).getObisText();
    if (!configurationText(m_idString).IsEmpty())
        caption += " (" + configurationText(m_idString) + ")";
    return caption + " " + titleText(logicalName);
}

bool RegisterModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->objects().isObjectAvailable(m_objectName);
}
