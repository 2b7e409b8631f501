#include "viewmodelcat/resourcemodelbased/communication/GPRSRandomizationModel.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "viewmodelcat/framework/RangeSpec.h"

GPRSRandomizationModel::GPRSRandomizationModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false), m_offsetRange(std::make_unique<RangeSpec>("INT=60;3600"))
{
    if (ModelInfo* info = getModelInfo(); info && info->getPartCount() == 2) {
        m_switch = dynamic_cast<MorivaNumValue*>(info->getPart(0));
        m_offset = dynamic_cast<MorivaNumValue*>(info->getPart(1));
    }
    addRangeSpec(m_offsetRange.get());
    watchMeterConfiguration(1);
    getPrintShape().labelColumnCount = 1;
}

GPRSRandomizationModel::~GPRSRandomizationModel() = default;

CString GPRSRandomizationModel::getValueString() const
{
    return int32ToString(m_offset ? static_cast<std::int32_t>(m_offset->getValue64()) : 0);
}

void GPRSRandomizationModel::applyValueString(const CString& text)
{
    if (m_offset)
        m_offset->setValue64(stringToInt(text));
}

bool GPRSRandomizationModel::isAvailable() const
{
    return m_switch && m_switch->getValue64() != 0;
}

bool GPRSRandomizationModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->versions().isCuVersionD72To89();
}

bool GPRSRandomizationModel::checkRules() const
{
    return Res2ndGenModel::checkRules() && (!isAvailable() || m_offsetRange->isValidText(getValueString()));
}

void GPRSRandomizationModel::writeDefaultValues(bool force)
{
    if (!m_switch)
        return;
    const std::int64_t before = m_switch->getValue64();
    m_switch->setValue64(force ? 1 : 0);
    if (force && before == 0 && m_offset)
        m_offset->setValue64(3600);
}

CString GPRSRandomizationModel::printText() const
{
    return getTitleText() + "\n\t" + getResourceText(kOffsetTextId) + "\t" + getValueString() + "\n";
}

CString GPRSRandomizationModel::getOneLineText() const
{
    CString text;
    if (isAvailable())
        text.Format("%s [s] = %s", getTitleText().GetString(), getValueString().GetString());
    else
        text.Format("%s = %s", getTitleText().GetString(), getResourceText(kDisabledTextId).GetString());
    return text;
}
