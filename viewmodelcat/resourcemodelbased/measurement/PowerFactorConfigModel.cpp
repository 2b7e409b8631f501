#include "viewmodelcat/resourcemodelbased/measurement/PowerFactorConfigModel.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationParts.h"

namespace {

struct RegisterDefaults {
    const char* name;
    const char* logicalName;
    const char* idString;
};

constexpr RegisterDefaults kEnergyRegister{"PFR01", "01010D0000FF", "1-1: 13.0.0"};
constexpr RegisterDefaults kDemandRegister{"PFR02", "01010D0500FF", "1-1: 13.5.0"};
constexpr const char* kUnused = "00007F000000";

} // namespace

PowerFactorConfigModel::PowerFactorConfigModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    ModelInfo* info = getModelInfo();
    DeviceDescriptionBase* description = info ? info->getDeviceDescription() : nullptr;
    for (int i = 0; info && i < info->getObjectCount(); ++i) {
        const MorivaObject* object = info->getObject(i);
        if (!object)
            continue;
        const CString name = object->getName();
        if (name.Find("PFC") >= 0)
            m_direction = dynamic_cast<MorivaNumValue*>(
                resolveConfigurationPart(description, name + ".PFEnergyDirection.0"));
        else if (name.Find("CFG") >= 0)
            m_billingPowerFactor = dynamic_cast<MorivaNumValue*>(
                resolveConfigurationPart(description, name + ".BillingPowerFactor.0"));
    }
    watchMeterConfiguration(1);
}

PowerFactorConfigModel::~PowerFactorConfigModel() = default;

CString PowerFactorConfigModel::getValueString() const
{
    if (!m_direction)
        return CString();
    return int32ToString(static_cast<std::int32_t>(m_direction->getValue64()));
}

void PowerFactorConfigModel::applyValueString(const CString& text)
{
    if (!m_direction)
        return;
    setConfigurationNumber(m_direction, stringToInt(text));
    // PFR02's numerator follows the direction.
    configureRegisters();
}

CString PowerFactorConfigModel::getDirectionText(const char* separator) const
{
    CString text = getTitleText();
    if (isAvailable())
        text += CString(separator) +
                getResourceText(configurationNumber(m_direction) == 0 ? kImportTextId : kExportTextId);
    return text;
}

bool PowerFactorConfigModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->hasPowerFactor();
}

void PowerFactorConfigModel::writeDefaultValues(bool force)
{
    setObjectsState(getResourceName(), force);
    if (!force)
        writeDefaultValue(getResourceName() + ".ThresholdPowerFactor.0", "NUM", "0", "0", false, CString());
    if (m_billingPowerFactor)
        setConfigurationNumber(m_billingPowerFactor, force ? 0 : 1);
}

void PowerFactorConfigModel::onPrepare(bool /*flag*/)
{
    configureRegisters();
}

void PowerFactorConfigModel::configureRegisters()
{
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    const auto write = [this](const CString& path, const CString& value) {
        writeDefaultValue(path, "STRING", value, value, false, CString());
    };
    // An empty identification string takes the register's own text.
    const auto fillIdString = [this](const RegisterDefaults& target) {
        auto* part = dynamic_cast<MorivaVisibleString*>(
            resolveConfigurationPart(getModelInfo()->getDeviceDescription(), CString(target.name) + ".IdString.0"));
        if (part && part->getValue().IsEmpty())
            part->setValue(target.idString);
    };
    const auto clear = [&](const RegisterDefaults& target) {
        const CString name = target.name;
        write(name + ".DynamicName.0", kUnused);
        writeDefaultValue(name + ".IdString.0", "IDSTRING", CString(), CString(), false, CString());
        write(name + ".Numerator.0", CString());
        write(name + ".Denominator.0", CString());
        helper->activation().setObjectsInactive(name);
    };
    if (isAvailable() && helper->hasPowerFactor()) {
        const CString energy = kEnergyRegister.name;
        helper->activation().setObjectsActive(energy);
        write(energy + ".DynamicName.0", kEnergyRegister.logicalName);
        fillIdString(kEnergyRegister);
        write(energy + ".Numerator.0", "ERG15");
        write(energy + ".Denominator.0", "ERG16");
        if (!helper->hasDemand())
            return;
        const CString demand = kDemandRegister.name;
        helper->activation().setObjectsActive(demand);
        write(demand + ".Numerator.0", configurationNumber(m_direction) != 0 ? "CAD02" : "CAD01");
        write(demand + ".Denominator.0", "CAD08");
        write(demand + ".DynamicName.0", kDemandRegister.logicalName);
        fillIdString(kDemandRegister);
        return;
    }
    clear(kEnergyRegister);
    clear(kDemandRegister);
}
