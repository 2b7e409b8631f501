/*
 * Lets the user edit, check and print one register that counts energy pulses. The constructor
 * looks for the register's object among the references of the node and binds its quantity, reset
 * source and pulse constant; the value text, the rules and the printout then read those same
 * parts. The allowed quantities and the pulse frequency both depend on the phase of a quantity,
 * which quantityPhase looks up by name. onPrepare refreshes the maximum primary power and the
 * identification string, so that the const methods can simply read them.
 */
#include "viewmodelcat/resourcemodelbased/measurement/EnergyPulseCountRegisterModel.h"

#include "base/Conversion.h"
#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/ObjectGroup.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationParts.h"
#include "viewmodelcat/resourcemodelbased/measurement/QuantityBinding.h"

namespace {

// The entries of a group are positions in this list, not periods: group 6, "3|4", offers the
// periods 4 and 8. The period 4 stands at positions 2 and 3.
constexpr const char* kPeriodValues = "0~1~4~4~8";
constexpr const char* kPeriodGroups = "0|1~0|1|2~0~0|2~0|1|3|4~2~3|4~3~4";
constexpr const char* kMaxPowerPath = "PRV01.MaxPrimaryPower.0";

// The leading tab leaves the first column empty, so that in printText the register name stands
// alone there.
CString printLine(const CString& label, const CString& value)
{
    return "\t" + label + "\t" + value + "\n";
}

} // namespace

EnergyPulseCountRegisterModel::EnergyPulseCountRegisterModel(const ModelInfo& references,
                                                             const CString& specification)
    : Res2ndGenModel(references, specification, false),
      m_periods(std::make_unique<GroupSpec>(kPeriodValues, kPeriodGroups))
{
    ModelInfo* info = getModelInfo();
    DeviceDescriptionBase* description = info ? info->getDeviceDescription() : nullptr;
    for (int i = 0; info && i < info->getObjectCount(); ++i) {
        const MorivaObject* object = info->getObject(i);
        if (!object || object->getName().Find("EPC") < 0)
            continue;
        // The loop does not stop at a match, so with several matching objects the last one is
        // bound. The order of the paths below must agree with the indexes into parts; a part of an
        // unexpected type becomes null.
        m_registerName = object->getName();
        const std::vector<MorivaPart*> parts = quantityBinding::resolveEach(
            description, {m_registerName + ".MeasuredQuantity.0", m_registerName + ".ResetSourceSelection.0",
                          m_registerName + ".PulseConstant.0"});
        m_quantity = dynamic_cast<MorivaVisibleString*>(parts[0]);
        m_resetSource = dynamic_cast<MorivaNumValue*>(parts[1]);
        m_pulseConstant = dynamic_cast<MorivaNumValue*>(parts[2]);
    }
    // The base class gets a plain pointer; m_periods keeps the ownership and must live as long as
    // the model.
    addGroupSpec(m_periods.get());
    setObservedObject(m_quantity);
    watchOwnDynamicName();
    watchMeterConfiguration(1);
    watchElement("PRV01.MeasurementScaler.0", true);
    getPrintShape().labelColumnCount = 1;
}

EnergyPulseCountRegisterModel::~EnergyPulseCountRegisterModel() = default;

CString EnergyPulseCountRegisterModel::getValueString() const
{
    // Both numbers are cut to their low 32 bits and shown signed, so a stored 4294967295 reads as
    // -1.
    return valueText::join(
        {configurationText(m_quantity),
         int32ToString(static_cast<std::int32_t>(static_cast<std::uint32_t>(configurationNumber(m_resetSource)))),
         int32ToString(static_cast<std::int32_t>(static_cast<std::uint32_t>(configurationNumber(m_pulseConstant))))});
}

void EnergyPulseCountRegisterModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    if (fields.size() < kFieldCount)
        return;
    setConfigurationText(m_quantity, fields[0]);
    // The period is narrowed to 16 bits, so 65540 would be stored as 4.
    setConfigurationNumber(m_resetSource, static_cast<std::uint16_t>(stringToLong(fields[1])));
    setConfigurationNumber(m_pulseConstant, static_cast<std::int32_t>(stringToLong(fields[2])));
    // The call gets just the register's name, so the new quantity has to be stored before the unit
    // is derived from it.
    if (DD_Helper* helper = getDDHelper())
        helper->ratings().setUnitFromQuantity(getResourceName());
}

// Picks the group of kPeriodGroups by the load profiles the meter has: 6 for both (periods 4 and
// 8), 7 for the first alone (4), 8 for the second alone (8). Group 0 is left for a meter with
// neither profile, or when there is no helper.
int EnergyPulseCountRegisterModel::getTimeIntegrationGroup() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return 0;
    const bool second = helper->designation().hasSecondLoadProfile();
    if (helper->designation().hasLoadProfile())
        return second ? 6 : 7;
    return second ? 8 : 0;
}

// Returns -1 when there is no quantity, no model node or no numeric phase part, so that such a
// quantity can't be taken for one of phase 4.
std::int64_t EnergyPulseCountRegisterModel::quantityPhase(const CString& quantity) const
{
    ModelInfo* info = getModelInfo();
    if (quantity.IsEmpty() || !info)
        return -1;
    MorivaPart* phase = resolveConfigurationPart(info->getDeviceDescription(), quantity + ".Phase.0");
    return dynamic_cast<MorivaNumValue*>(phase) ? configurationNumber(phase) : -1;
}

CString EnergyPulseCountRegisterModel::getAllowedMeasuredQuantities() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return CString();
    CString allowed;
    // Keeps just the names of phase 4, in the order of the expanded list. checkRules tests the
    // stored quantity against this same result.
    for (const CString& name : splitSkippingEmpty(helper->objects().expandObjectList(getMeasuredText(), true), ','))
        if (quantityPhase(name) == 4)
            allowed += (allowed.IsEmpty() ? "" : ",") + name;
    return allowed;
}

CString EnergyPulseCountRegisterModel::getMaxPulseFrequencyText(std::int64_t pulseConstant) const
{
    // A zero constant skips the lookups and gives the text that the format below would give for
    // zero.
    if (pulseConstant == 0)
        return "0.0";
    ModelInfo* info = getModelInfo();
    const DD_Helper* helper = getDDHelper();
    const double power = static_cast<double>(static_cast<std::uint64_t>(
        configurationNumber(info ? resolveConfigurationPart(info->getDeviceDescription(), kMaxPowerPath) : nullptr)));
    const double phases = quantityPhase(configurationText(m_quantity)) == 4 ? 3.0 : 1.0;
    // With power 10800 and constant 1000, a quantity of phase 4 gives 3 * 10800 * 1000 / 10800000
    // = 3.0, and one of another phase 1.0. Multiplying as doubles keeps large powers from
    // overflowing an integer.
    float frequency = static_cast<float>(phases * power * static_cast<double>(pulseConstant) / 10800000.0);
    if (helper && helper->ratings().isMeasurementScalerOne())
        frequency /= 1000;
    CString text;
    text.Format("%.1f", static_cast<double>(frequency));
    return text;
}

void EnergyPulseCountRegisterModel::writeDefaultValues(bool force)
{
    const DD_Helper* helper = getDDHelper();
    const std::vector<CString> offered =
        helper ? splitKeepingEmpty(helper->objects().expandObjectList(getMeasuredText(), true), ',')
               : std::vector<CString>();
    writeDefaultValue("MeasuredQuantity.0", "A_REFERENCE", offered.empty() ? CString() : offered[0], CString(), force,
                      CString());
    // This call passes false whatever force says, unlike the calls around it.
    writeDefaultValue("ResetSourceControl.0", "REFERENCE", CString(), "ALW01", false, CString());
    writeDefaultValue("PulseConstant.0", "NUM", "0", "0", force, CString());
    setObjectsState(getResourceName(), force);
    writeDefaultValue("IdString.0", "IDSTRING", CString(), CString(), force, CString());
}

bool EnergyPulseCountRegisterModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    // At least one load profile is required, so for an available register getTimeIntegrationGroup
    // yields 6, 7 or 8 and never 0.
    return helper && helper->designation().isHardwareVariant(5) && helper->versions().isVersionP06Plus() &&
           (helper->designation().hasLoadProfile() || helper->designation().hasSecondLoadProfile());
}

bool EnergyPulseCountRegisterModel::isLogicalNameUnique() const
{
    const DD_Helper* helper = getDDHelper();
    const CString& name = getResourceName();
    // The first three letters of the name select the group, so the register is compared just with
    // objects of its own kind. Without a group there is nothing to clash with.
    const ObjectGroup* group = helper ? helper->getObjectGroup(name.Left(3)) : nullptr;
    if (!group)
        return true;
    const CString own = helper->texts().getDynamicNameTextByName(name);
    // The register itself is in the list too and must be skipped, or it would clash with its own
    // name.
    for (const CString& other : splitSkippingEmpty(group->getObjectNames(true), ','))
        if (other != name && helper->texts().getDynamicNameTextByName(other) == own)
            return false;
    return true;
}

bool EnergyPulseCountRegisterModel::checkRules() const
{
    // An unavailable register, or one without a full name, has nothing to check and passes.
    if (!isAvailable() || getResourceName().GetLength() < 4)
        return true;
    const CString quantity = configurationText(m_quantity);
    // Only a whole name of the list counts; no quantity is none of them.
    return isLogicalNameUnique() && !quantity.IsEmpty() &&
           StringList::containsField(getAllowedMeasuredQuantities(), quantity, ",");
}

void EnergyPulseCountRegisterModel::onPrepare(bool /*flag*/)
{
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    std::uint64_t basicPower = 0;
    // Runs before the availability test, so the rating is updated even when this register is
    // unavailable. The value handed in as basicPower is not used afterwards.
    helper->ratings().updateMaxPrimaryPower(basicPower);
    // What the check wrote when asked: the identification string refreshed.
    if (!isAvailable())
        return;
    MorivaObject* object = helper->objects().findObject(getResourceName());
    ModelInfo* info = getModelInfo();
    MorivaPart* idString =
        object && info ? resolveConfigurationPart(info->getDeviceDescription(), getResourceName() + ".IdString.0")
                       : nullptr;
    if (!idString)
        return;
    CString first;
    // What gets stored is the text left in first; the result of the check itself is not used.
    checkIdStringOf(helper->objects().lookupIdString(object, CString()), getResourceName(), first);
    setConfigurationText(idString, first);
}

CString EnergyPulseCountRegisterModel::printText() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return CString();
    CString name = m_registerName;
    // Drops a leading zero of the number: EPC01 prints as EPC1, while EPC10 stays as it is.
    name.Replace("EPC0", "EPC");
    const std::int64_t period = configurationNumber(m_resetSource);
    const CString periodText = period == 4   ? getResourceText(kFirstProfileTextId)
                               : period == 8 ? getResourceText(kSecondProfileTextId)
                                             : CString("-");
    // Stays empty unless both the constant and the quantity are bound, as the unit text is derived
    // from the quantity.
    CString constant;
    if (m_pulseConstant && m_quantity)
        constant = int32ToString(static_cast<std::int32_t>(m_pulseConstant->getValue64())) + " " +
                   (helper->ratings().isMeasurementScalerOne() ? "M" : "k") +
                   helper->activation().getUnitText(m_quantity->getValue());
    return name + "\t\t" +
           helper->objects().getObjectLabel(helper->objects().findObject(m_registerName), kTitleTextId, true, false,
                                            false) +
           "\n" +
           printLine(getResourceText(kQuantityTextId),
                     helper->texts().getDisplayListText(helper->activation().getSourceQuantityName(m_registerName))) +
           printLine(getResourceText(kPeriodTextId), periodText) +
           printLine(getResourceText(kPulseConstantTextId), constant) +
           printLine(getResourceText(kFrequencyTextId),
                     getMaxPulseFrequencyText(configurationNumber(m_pulseConstant)) + " Hz");
}
