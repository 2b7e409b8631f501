#include "viewmodelcat/resourcemodelbased/measurement/RegisterValueModel.h"

#include <algorithm>
#include <cmath>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "dlms/types/LogicalNameAnalyser.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationParts.h"
#include "viewmodelcat/resourcemodelbased/measurement/QuantityBinding.h"

namespace {

constexpr int kMaxShift = 9;

} // namespace

RegisterValueModel::RegisterValueModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false), m_type(getTypeKeyword())
{
    ModelInfo* info = getModelInfo();
    const int objects = info ? info->getObjectCount() : 0;
    const CString& r = getResourceName();
    std::vector<CString> paths;
    if ((m_type == "1" || m_type == "3" || m_type == "4") && objects == 1 && !r.IsEmpty()) {
        paths = {r + ".DynamicName.0", r + ".CurrentValue.0", r + ".Unit.0", r + ".Scaler.0", r + ".CaptureTime.0"};
        if (m_type == "1")
            paths[2] = paths[3] = paths[4] = CString();
        else if (m_type == "3")
            paths[4] = CString();
    } else if (m_type == "5" && objects == 2 && info->getObject(0) && info->getObject(1)) {
        const CString first = info->getObject(0)->getName();
        const CString second = info->getObject(1)->getName();
        paths = {first + ".DynamicName.0",   first + ".CurrentAverageValue.0",  CString(),
                 CString(),                   first + ".CaptureTime.0",          first + ".LastAverageValue.0",
                 first + ".StartOfPeriod.0",  second + ".IntegrationPeriodLength.0",
                 second + ".NumberOfSubintervals.0"};
    }
    paths.resize(9);
    const std::vector<MorivaPart*> parts =
        quantityBinding::resolveEach(info ? info->getDeviceDescription() : nullptr, paths);
    m_logicalName = dynamic_cast<MorivaVisibleString*>(parts[0]);
    m_currentValue = dynamic_cast<MorivaVisibleString*>(parts[1]);
    m_unit = dynamic_cast<MorivaNumValue*>(parts[2]);
    m_scaler = dynamic_cast<MorivaNumValue*>(parts[3]);
    m_captureTime = dynamic_cast<MorivaVisibleString*>(parts[4]);
    m_lastAverage = dynamic_cast<MorivaVisibleString*>(parts[5]);
    m_startOfPeriod = dynamic_cast<MorivaVisibleString*>(parts[6]);
    m_periodLength = dynamic_cast<MorivaNumValue*>(parts[7]);
    m_subintervals = dynamic_cast<MorivaNumValue*>(parts[8]);
    getPrintShape().labelColumnCount = 1;
}

RegisterValueModel::~RegisterValueModel() = default;

int RegisterValueModel::getDisplayShift() const
{
    const DD_Helper* helper = getDDHelper();
    const CString& r = getResourceName();
    std::int64_t shift = 0;
    if (!r.IsEmpty() && getScaler().CompareNoCase("MEASUREMENT") == 0) {
        const CString unit = helper ? helper->activation().getScaledUnitText(r) : CString();
        shift = unit.Left(1) == "k" || unit.Left(1) == "M" ? 4 : 0;
    } else if (m_scaler) {
        shift = m_scaler->getValue64();
    }
    // A negative scaler leaves the value as it is; ten digits and more would
    // print no digit of it.
    return static_cast<int>(std::clamp<std::int64_t>(shift, 0, kMaxShift));
}

CString RegisterValueModel::formatValue(const CString& text) const
{
    CString value = text;
    const int shift = getDisplayShift();
    bool ok = false;
    const double number = convertToDouble(text, ok);
    if (shift > 0 && ok)
        value = doubleToString(number / std::pow(10.0, shift));
    const DD_Helper* helper = getDDHelper();
    CString unit = helper ? helper->activation().getScaledUnitText(getResourceName()) : CString();
    if (unit.IsEmpty() && m_unit)
        unit = LogicalNameAnalyser().getUnitText(static_cast<std::uint8_t>(m_unit->getValue64()));
    return value.IsEmpty() || unit.IsEmpty() ? value : value + " " + unit;
}

CString RegisterValueModel::getPeriodLengthText() const
{
    return m_periodLength ? uint64ToString(static_cast<std::uint64_t>(m_periodLength->getValue64())) + " min"
                          : CString();
}

CString RegisterValueModel::getSubintervalCountText() const
{
    return m_subintervals ? uint64ToString(static_cast<std::uint64_t>(m_subintervals->getValue64())) : CString();
}

CString RegisterValueModel::getValueString() const
{
    return valueText::join({formatValue(configurationText(m_currentValue)), configurationText(m_captureTime),
                            m_type == "5" ? formatValue(configurationText(m_lastAverage)) : CString(),
                            configurationText(m_startOfPeriod), getPeriodLengthText(), getSubintervalCountText()});
}

CString RegisterValueModel::getCaptionText() const
{
    const DD_Helper* helper = getDDHelper();
    return helper ? helper->texts().getObisReferenceText(getResourceName()) : CString();
}

CString RegisterValueModel::getOneLineText() const
{
    if (!m_logicalName)
        return Res2ndGenModel::getOneLineText();
    return getCaptionText() + " = " + formatValue(configurationText(m_currentValue));
}

CString RegisterValueModel::labelledLine(unsigned textId, const CString& value, bool newline) const
{
    CString label = getResourceText(textId);
    label.Remove('\t');
    return "\t" + label + "\t" + value + (newline ? "\n" : "");
}

CString RegisterValueModel::printText() const
{
    if (!m_logicalName)
        return Res2ndGenModel::getOneLineText();
    const CString caption = getCaptionText();
    const CString value = formatValue(configurationText(m_currentValue));
    if (m_type == "1" || m_type == "3")
        return caption + "\t\t" + value;
    if (m_type == "4")
        return caption + "\t\t" + value + "\n" + labelledLine(kCaptureTimeTextId, configurationText(m_captureTime), false);
    if (m_type != "5")
        return CString();
    CString text = caption + "\n" + labelledLine(kCurrentAverageTextId, value, true) +
                   labelledLine(kLastAverageTextId, formatValue(configurationText(m_lastAverage)), true) +
                   labelledLine(kCaptureTimeTextId, configurationText(m_captureTime), true) +
                   labelledLine(kStartOfPeriodTextId, configurationText(m_startOfPeriod), true) +
                   labelledLine(kPeriodLengthTextId, getPeriodLengthText(), false);
    const DD_Helper* helper = getDDHelper();
    if (!helper || !helper->isFamilyI())
        text += "\n" + labelledLine(kSubintervalsTextId, getSubintervalCountText(), false);
    return text;
}

bool RegisterValueModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->objects().isObjectAvailable(getResourceName());
}
