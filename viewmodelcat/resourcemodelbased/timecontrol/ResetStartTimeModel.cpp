#include "viewmodelcat/resourcemodelbased/timecontrol/ResetStartTimeModel.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"

ResetStartTimeModel::ResetStartTimeModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    const ModelInfo* info = getModelInfo();
    if (info && info->getPartCount() > 1) {
        m_hour = dynamic_cast<MorivaNumValue*>(info->getPart(0));
        m_minute = dynamic_cast<MorivaNumValue*>(info->getPart(1));
    }
}

ResetStartTimeModel::~ResetStartTimeModel() = default;

CString ResetStartTimeModel::getValueString() const
{
    if (!m_hour || !m_minute)
        return "0|0";
    CString text;
    text.Format("%02i|%02i", static_cast<int>(m_hour->getValue64()), static_cast<int>(m_minute->getValue64()));
    return text;
}

CString ResetStartTimeModel::clockText() const
{
    CString text;
    text.Format("%02i:%02i", static_cast<int>(timeParts::number(m_hour)),
                static_cast<int>(timeParts::number(m_minute)));
    return text;
}

CString ResetStartTimeModel::printText() const
{
    return getTitleText() + "\t" + clockText();
}

CString ResetStartTimeModel::getOneLineText() const
{
    return getTitleText() + ": " + clockText();
}

bool ResetStartTimeModel::isAvailable() const
{
    return m_hour && m_minute && Res2ndGenModel::isAvailable();
}

bool ResetStartTimeModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && (helper->versions().isVersionP07Plus() || helper->versions().isCuVersionD71To89());
}

bool ResetStartTimeModel::checkRules() const
{
    if (!evaluateAvailable())
        return true;
    return static_cast<std::uint32_t>(timeParts::number(m_hour)) <= 23 &&
           static_cast<std::uint32_t>(timeParts::number(m_minute)) <= 59;
}

// Empty fields are dropped before the fields are counted: "|30" is hour 30.
void ResetStartTimeModel::applyValueString(const CString& text)
{
    if (!m_hour || !m_minute)
        return;
    const std::vector<CString> fields = splitSkippingEmpty(text, '|');
    m_hour->setValue64(stringToInt(fields.empty() ? CString() : fields[0]));
    m_minute->setValue64(stringToInt(fields.size() > 1 ? fields[1] : CString()));
}

// A meter without the group keeps the reset at midnight.
void ResetStartTimeModel::onPrepare(bool /*flag*/)
{
    if (!evaluateAvailable()) {
        timeParts::setNumber(m_hour, 0);
        timeParts::setNumber(m_minute, 0);
    }
}
