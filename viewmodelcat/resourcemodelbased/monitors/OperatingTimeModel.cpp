#include "viewmodelcat/resourcemodelbased/monitors/OperatingTimeModel.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorParts.h"

namespace {

constexpr const char* kTotalValue = "ALW01|0|0";

} // namespace

OperatingTimeModel::OperatingTimeModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    DeviceDescriptionBase* description = getModelInfo() ? getModelInfo()->getDeviceDescription() : nullptr;
    const CString name = getResourceName();
    if (isMinPowerFactor()) {
        const std::vector<MorivaPart*> parts = monitorParts::resolve(description, name, {"ControlSignal"});
        if (!parts.empty())
            m_controlSignal = monitorParts::text(parts[0]);
    } else {
        const std::vector<MorivaPart*> parts =
            monitorParts::resolve(description, name, {"ControlSignal", "ResetSourceSelection"});
        if (!parts.empty()) {
            m_controlSignal = monitorParts::text(parts[0]);
            m_resetSource = monitorParts::number(parts[1]);
        }
    }
    if (m_controlSignal)
        addVisibleString(m_controlSignal, false);
    watchOwnDynamicName();
    addGroupSpec(&m_options);
}

OperatingTimeModel::~OperatingTimeModel() = default;

bool OperatingTimeModel::hasSignalListDefault() const
{
    return getResourceName().Find("GTR") >= 0;
}

bool OperatingTimeModel::isTotal() const
{
    return getTypeKeyword() == "TOTAL";
}

bool OperatingTimeModel::isMinPowerFactor() const
{
    return getResourceName().Find("MPF") >= 0;
}

CString OperatingTimeModel::getValueString() const
{
    const DD_Helper* helper = getDDHelper();
    if (!m_controlSignal || !helper)
        return CString();
    const int rate = helper->activation().getDynamicNameEField(getResourceName());
    CString text;
    if (isMinPowerFactor())
        text.Format("%s|%i", m_controlSignal->getValue().GetString(), rate);
    else
        text.Format("%s|%i|%i", m_controlSignal->getValue().GetString(), rate,
                    static_cast<std::int32_t>(monitorParts::valueOf(m_resetSource)));
    return text;
}

void OperatingTimeModel::applyValueString(const CString& text)
{
    DD_Helper* helper = getDDHelper();
    if (!m_controlSignal || !helper)
        return;
    const std::vector<CString> fields = valueText::split(text);
    monitorParts::set(m_controlSignal, monitorParts::fieldAt(fields, 0));
    const int rate = stringToInt(monitorParts::fieldAt(fields, 1));
    if (helper->activation().getDynamicNameEField(getResourceName()) != rate)
        helper->activation().setDynamicNameEField(getResourceName(), rate);
    if (!isMinPowerFactor())
        monitorParts::set(m_resetSource, stringToInt(monitorParts::fieldAt(fields, 2)));
}

void OperatingTimeModel::writeDefaultValues(bool force)
{
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    CString signal = "ALW01";
    if (hasSignalListDefault())
        signal = splitKeepingEmpty(helper->objects().expandObjectList(getSpecValue("SIGNALS"), true), ',')[0];
    writeDefaultValue("ControlSignal.0", "REFERENCE", signal, "NTU01", force, CString());
    if (!isMinPowerFactor())
        writeDefaultValue("ResetSourceSelection.0", "NUM", "0", "0", force, CString());
    setObjectsState(getResourceName(), force);
    writeDefaultValue("IdString.0", "IDSTRING", CString(), CString(), force, CString());
    if (isTotal()) {
        helper->activation().setObjectsActive(getResourceName());
        writeDefaultValue("ControlSignal.0", "REFERENCE", CString(), "ALW01", false, CString());
        writeDefaultValue("DynamicName.0", "STRING", CString(),
                          helper->objects().getObisCode(getResourceName(), false, true), false, CString());
    }
}

void OperatingTimeModel::onPrepare(bool /*flag*/)
{
    // The total counter's fixed value is stored here, not while the tree is
    // built.
    if (!isTotal() || !m_controlSignal)
        return;
    const CString value = isMinPowerFactor() ? CString("ALW01|0") : CString(kTotalValue);
    if (getValueString() != value)
        applyValueString(value);
}

bool OperatingTimeModel::checkRules() const
{
    return checkUniqueLogicalName(getResourceName(), !isTotal(), true);
}

bool OperatingTimeModel::evaluateAvailable() const
{
    if (!Res2ndGenModel::evaluateAvailable())
        return false;
    const DD_Helper* helper = getDDHelper();
    return !helper || !helper->isFamilyPQR() || helper->objects().isObjectSupported(getResourceName());
}
