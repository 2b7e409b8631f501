#include "viewmodelcat/resourcemodelbased/measurement/CurrentHourModel.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationParts.h"
#include "viewmodelcat/resourcemodelbased/measurement/QuantityBinding.h"

CurrentHourModel::CurrentHourModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    const CString name = getResourceName();
    if (!name.IsEmpty()) {
        ModelInfo* info = getModelInfo();
        const std::vector<MorivaPart*> parts =
            quantityBinding::resolveEach(info ? info->getDeviceDescription() : nullptr,
                                         {name + ".ControlSignal.0", name + ".MeasuredQuantity.0",
                                          name + ".SecondaryValues.0"});
        m_controlSignal = dynamic_cast<MorivaVisibleString*>(parts[0]);
        m_measuredQuantity = dynamic_cast<MorivaVisibleString*>(parts[1]);
        m_secondaryValues = dynamic_cast<MorivaNumValue*>(parts[2]);
        addVisibleString(m_controlSignal, true);
        watchOwnDynamicName();
    }
    setObservedObject(m_measuredQuantity);
}

CurrentHourModel::~CurrentHourModel() = default;

CString CurrentHourModel::getValueString() const
{
    const DD_Helper* helper = getDDHelper();
    const int rate = helper ? helper->activation().getDynamicNameEField(getResourceName()) : -1;
    return valueText::join(
        {configurationText(m_measuredQuantity), configurationText(m_controlSignal), int32ToString(rate)});
}

void CurrentHourModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    if (fields.size() < kFieldCount)
        return;
    if (!fields[0].IsEmpty())
        setConfigurationText(m_measuredQuantity, fields[0]);
    if (!fields[1].IsEmpty())
        setConfigurationText(m_controlSignal, fields[1]);
    if (!fields[2].IsEmpty())
        setRate(stringToInt(fields[2]));
}

void CurrentHourModel::setRate(int rate)
{
    DD_Helper* helper = getDDHelper();
    if (helper && !getResourceName().IsEmpty() && helper->activation().getDynamicNameEField(getResourceName()) != rate)
        helper->activation().setDynamicNameEField(getResourceName(), rate);
}

CString CurrentHourModel::firstMeasured() const
{
    const std::vector<CString> measured = splitSkippingEmpty(getMeasuredText(), ',');
    return measured.empty() ? CString() : measured[0];
}

CString CurrentHourModel::printText() const
{
    const DD_Helper* helper = getDDHelper();
    return helper ? helper->texts().getObjectDetailText(getResourceName()) : CString();
}

bool CurrentHourModel::evaluateAvailable() const
{
    if (!Res2ndGenModel::evaluateAvailable())
        return false;
    const DD_Helper* helper = getDDHelper();
    if (!helper || !helper->objects().isObjectSupported(getResourceName()))
        return false;
    for (const CString& quantity : splitSkippingEmpty(getMeasuredText(), ','))
        if (helper->objects().isObjectAvailable(quantity))
            return true;
    return false;
}

bool CurrentHourModel::checkRules() const
{
    if (!isAvailable())
        return true;
    const DD_Helper* helper = getDDHelper();
    const bool unique = checkUniqueLogicalName(getResourceName(), !isTotalCounter(), true);
    const bool measured = helper && helper->objects().isObjectAvailable(configurationText(m_measuredQuantity));
    const bool signal = helper && helper->objects().isObjectAvailable(configurationText(m_controlSignal));
    return unique && measured && signal;
}

void CurrentHourModel::writeDefaultValues(bool force)
{
    DD_Helper* helper = getDDHelper();
    setObjectsState(getResourceName(), force);
    writeDefaultValue("IdString.0", "IDSTRING", CString(), CString(), force, CString());
    writeDefaultValue("Unit.0", "NUM", "57", "0", force, CString());
    const bool secondary = helper && helper->isFamilyPQR() && helper->designation().isVariantLetterT();
    writeDefaultValue("SecondaryValues.0", "NUM", secondary ? "1" : "0", "0", force, CString());
    if (!force || !helper)
        return;
    const CString obis = helper->objects().getObisCode(getResourceName(), false, true);
    const CString measured = firstMeasured();
    const auto always = [this](const char* path, const char* kind, const CString& value) {
        writeDefaultValue(path, kind, value, value, false, CString());
    };
    if (isTotalCounter()) {
        helper->activation().setObjectsActive(getResourceName());
        always("ControlSignal.0", "REFERENCE", "ALW01");
        always("DynamicName.0", "STRING", obis);
        always("MeasuredQuantity.0", "REFERENCE", measured);
        setRate(0);
    } else {
        always("ControlSignal.0", "REFERENCE", getSignals());
        always("DynamicName.0", "STRING", obis);
        always("MeasuredQuantity.0", "REFERENCE", measured);
        setRate(1);
    }
}

void CurrentHourModel::onPrepare(bool /*flag*/)
{
    // What construction once wrote: the total counter runs on its defaults,
    // and the P/Q/R meters fix the value kind by their variant.
    if (isTotalCounter()) {
        const CString expected = firstMeasured() + "|" + getSignals() + "|0";
        if (getValueString() != expected)
            applyValueString(expected);
    }
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->isFamilyPQR())
        setConfigurationNumber(m_secondaryValues, helper->designation().isVariantLetterF() ? 0 : 1);
}
