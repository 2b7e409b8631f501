#include "viewmodelcat/resourcemodelbased/measurement/CoincidentalDemandRegisterModel.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationParts.h"
#include "viewmodelcat/resourcemodelbased/measurement/QuantityBinding.h"

namespace {

CString printLine(const CString& first, const CString& second)
{
    return second.IsEmpty() ? "\t" + first + "\n" : "\t" + first + " " + second + "\n";
}

bool containsName(const std::vector<CString>& names, const char* name)
{
    for (const CString& entry : names)
        if (entry == name)
            return true;
    return false;
}

} // namespace

CoincidentalDemandRegisterModel::CoincidentalDemandRegisterModel(const ModelInfo& references,
                                                                 const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    ModelInfo* info = getModelInfo();
    quantityBinding::takeRoleNames(info, {{"CDM", &m_coincidentalName}, {"CCM", &m_cumulativeName}});
    const CString& c = m_coincidentalName;
    const std::vector<MorivaPart*> parts = quantityBinding::resolveEach(
        info ? info->getDeviceDescription() : nullptr,
        {c.IsEmpty() ? CString() : c + ".MonitoredValue.0", c.IsEmpty() ? CString() : c + ".MeasuredQuantity.0",
         c.IsEmpty() ? CString() : c + ".ControlSignal.0"});
    m_monitored = dynamic_cast<MorivaVisibleString*>(parts[0]);
    m_captured = dynamic_cast<MorivaVisibleString*>(parts[1]);
    m_controlSignal = dynamic_cast<MorivaVisibleString*>(parts[2]);
}

CoincidentalDemandRegisterModel::~CoincidentalDemandRegisterModel() = default;

CString CoincidentalDemandRegisterModel::getValueString() const
{
    const DD_Helper* helper = getDDHelper();
    const int rate = helper ? helper->activation().getDynamicNameEField(getResourceName()) : -1;
    return valueText::join({configurationText(m_monitored), configurationText(m_captured), int32ToString(rate)});
}

void CoincidentalDemandRegisterModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    if (fields.size() < kFieldCount)
        return;
    if (!fields[0].IsEmpty())
        setConfigurationText(m_monitored, fields[0]);
    if (!fields[1].IsEmpty())
        setConfigurationText(m_captured, fields[1]);
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    helper->ratings().setUnitFromQuantity(m_coincidentalName);
    if (fields[2].IsEmpty())
        return;
    const int rate = static_cast<int>(stringToLong(fields[2]));
    for (const CString& name : {m_coincidentalName, m_cumulativeName})
        if (!name.IsEmpty())
            helper->activation().setDynamicNameEField(name, rate);
}

CString CoincidentalDemandRegisterModel::getMonitoredValueChoices() const
{
    const DD_Helper* helper = getDDHelper();
    return helper ? helper->objects().expandObjectList(getElements(), true) : CString();
}

CString CoincidentalDemandRegisterModel::getCaptureChoices() const
{
    const DD_Helper* helper = getDDHelper();
    return helper ? helper->objects().expandObjectList(getMeasuredText(), true) : CString();
}

CString CoincidentalDemandRegisterModel::printText() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !isAvailable())
        return CString();
    CString title = m_coincidentalName;
    title.Replace("CDM0", "MCD");
    return title +
           printLine(getResourceText(kCaptureTextId),
                     helper->texts().getDisplayListText(configurationText(m_captured))) +
           printLine(getResourceText(kCoincidentalTextId),
                     helper->texts().getDisplayListText(configurationText(m_monitored))) +
           printLine(helper->texts().getObjectDetailText(m_coincidentalName), CString()) +
           printLine(helper->texts().getObjectDetailText(m_cumulativeName), CString());
}

void CoincidentalDemandRegisterModel::writeDefaultValues(bool force)
{
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    const CString& c = m_coincidentalName;
    const CString& k = m_cumulativeName;
    const int index = DD_Helper::getObjectIndex(c);
    const std::vector<CString> offered =
        splitKeepingEmpty(helper->objects().expandObjectList(getMeasuredText(), true), ',');
    CString capture = offered.empty() ? CString() : offered[0];
    // The first two registers capture their own quantities when offered.
    if (index == 1 && containsName(offered, "MQT07"))
        capture = "MQT07";
    else if (index == 2 && containsName(offered, "MQT08"))
        capture = "MQT08";
    CString monitored = c;
    monitored.Replace("CDM", "MDR");
    setObjectsState(c, force);
    if (!c.IsEmpty()) {
        writeDefaultValue(c + ".MonitoredValue.0", "A_REFERENCE", monitored, CString(), force, CString());
        writeDefaultValue(c + ".MeasuredQuantity.0", "A_REFERENCE", capture, CString(), force, CString());
        writeDefaultValue(c + ".ControlSignal.0", "A_REFERENCE", "ALW01", "NVR01", force, CString());
        writeDefaultValue(c + ".IdString.0", "IDSTRING", CString(), CString(), force, CString());
    }
    setObjectsState(k, force);
    if (!k.IsEmpty()) {
        writeDefaultValue(k + ".IdString.0", "IDSTRING", CString(), CString(), force, CString());
        writeDefaultValue(k + ".Unit.0", "NUM", "255", "255", force, CString());
    }
    if (force)
        helper->ratings().setUnitFromQuantity(c);
}

bool CoincidentalDemandRegisterModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return Res2ndGenModel::evaluateAvailable() && helper && helper->designation().hasLetterC36();
}

void CoincidentalDemandRegisterModel::onPrepare(bool /*flag*/)
{
    // What the check wrote when asked: an unavailable register is reset.
    const DD_Helper* helper = getDDHelper();
    if (helper && !evaluateAvailable() &&
        (helper->versions().isVersionP05Plus() || helper->versions().isVersionP50Plus()))
        writeDefaultValues(false);
}
