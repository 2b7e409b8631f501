/*
 * Holds one energy register as a text of five fields: quantity, integration period, secondary
 * values flag, control signal and rate. The constructor sorts the objects of the node by name into
 * the register's own parts, the power factor direction and the register control. applyValueString
 * writes the fields and then brings the dependent data into line: the unit, the observed quantity
 * and the digits or scalers copied from the register control. onPrepare and updateWithHint repeat
 * the last two of these steps, so the register follows changes made elsewhere. Writing defaults
 * goes through the same text, with separate paths for tariff types, power factor and harmonic
 * distortion registers.
 */
#include "viewmodelcat/resourcemodelbased/measurement/EnergyRegisterModel.h"

#include "base/Conversion.h"
#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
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

constexpr const char* kPeriodValues = "0~1~4~4~8";
// The entries are positions in kPeriodValues: group 4, "0|1|3|4", offers the periods 0, 1, 4 and
// 8, and group 3, "0|2", offers 0 and 4.
constexpr const char* kPeriodGroups = "0|1~0|1|2~0~0|2~0|1|3|4";
// The value text of a switched-off register: no quantity, period 0, no secondary values, control
// signal NTU01 and rate 0.
constexpr const char* kOffText = "|0|0|NTU01|0";
// The position here is the index into m_controlParts, so the order must not change: four digit
// members for cumulative values, four for delta values, then the display and calibration scalers,
// first cumulative, then delta.
constexpr const char* kControlMembers[] = {
    "PrePointCumNormalMode.0",   "PostPointCumNormalMode.0",   "PrePointCumCertifyMode.0",
    "PostPointCumCertifyMode.0", "PrePointDeltaNormalMode.0",  "PostPointDeltaNormalMode.0",
    "PrePointDeltaCertifyMode.0", "PostPointDeltaCertifyDelta.0", "DisplayScaler.0",
    "EnergyScalerCalibrationMode.0", "EnergyScalerDeltaMode.0", "EnergyScalerDeltaCalibrationMode.0"};

// Ties the first three characters of a type keyword to the quantity such a register measures by
// default.
struct DefaultFormat {
    const char* prefix;
    const char* quantity;
};

constexpr DefaultFormat kDefaultFormats[] = {
    {"+AT", "MQT01"}, {"-AT", "MQT02"}, {"+RT", "MQT03"}, {"-RT", "MQT04"}};

} // namespace

EnergyRegisterModel::EnergyRegisterModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false),
      m_periods(std::make_unique<GroupSpec>(kPeriodValues, kPeriodGroups))
{
    ModelInfo* info = getModelInfo();
    DeviceDescriptionBase* description = info ? info->getDeviceDescription() : nullptr;
    const DD_Helper* helper = getDDHelper();
    const bool pqr = helper && helper->isFamilyPQR();
    for (int i = 0; info && i < info->getObjectCount(); ++i) {
        MorivaObject* object = info->getObject(i);
        if (!object)
            continue;
        const CString name = object->getName();
        if (name.Find("ERG") >= 0) {
            // The order of these members fixes the indexes into parts below: the four digit
            // members take 9 to 12 and the second quantity takes 13. A new member needs both
            // places changed.
            std::vector<CString> paths;
            for (const char* member :
                 {".MeasuredQuantity1.0", ".ChannelOperation.0", ".ControlSignal.0", ".SuppressDisplay.0",
                  ".SecondaryValues.0", ".ResetSourceSelection.0", ".Unit.0", ".EnergyScalerCalibrationMode.0",
                  ".DisplayScaler.0", ".PrepointDigits.0", ".PostpointDigits.0", ".PrepointDigitsCertify.0",
                  ".PostpointDigitsCertify.0", ".MeasuredQuantity2.0"})
                paths.push_back(name + member);
            // The second quantity is bound only for a harmonic distortion type on a matching
            // version outside the PQR family. Elsewhere m_secondQuantity is expected to stay null,
            // and applyValueString then takes the first field whole.
            const bool second = !pqr && helper && helper->versions().isVersionH03To89() && typeContains("A_THD");
            // Paths that don't apply are blanked and not removed, because removing them would
            // shift the indexes of those that follow.
            for (size_t digit = 9; digit < 13; ++digit)
                if (!pqr)
                    paths[digit] = CString();
            if (!second)
                paths[13] = CString();
            const std::vector<MorivaPart*> parts = quantityBinding::resolveEach(description, paths);
            m_quantity = dynamic_cast<MorivaVisibleString*>(parts[0]);
            m_channelOperation = dynamic_cast<MorivaNumValue*>(parts[1]);
            m_controlSignal = dynamic_cast<MorivaVisibleString*>(parts[2]);
            m_suppressDisplay = dynamic_cast<MorivaNumValue*>(parts[3]);
            m_secondaryValues = dynamic_cast<MorivaNumValue*>(parts[4]);
            m_resetSource = dynamic_cast<MorivaNumValue*>(parts[5]);
            m_unit = dynamic_cast<MorivaNumValue*>(parts[6]);
            m_calibrationScaler = dynamic_cast<MorivaNumValue*>(parts[7]);
            m_displayScaler = dynamic_cast<MorivaNumValue*>(parts[8]);
            for (int digit = 0; digit < 4; ++digit)
                m_digits[digit] = dynamic_cast<MorivaNumValue*>(parts[9 + digit]);
            m_secondQuantity = dynamic_cast<MorivaVisibleString*>(parts[13]);
        } else if (name.Find("PFC") >= 0) {
            if (pqr) {
                // The direction later serves as an index: applyPowerFactorDefaults uses it to
                // choose among the quantities named in the type keyword.
                m_direction = dynamic_cast<MorivaNumValue*>(
                    resolveConfigurationPart(description, name + ".PFEnergyDirection.0"));
                addWatchedSubject(m_direction, true);
            }
        } else if (name.Find("ERC") >= 0) {
            m_controlName = name;
            // Outside the classic family just the first eight members, the digits, are resolved.
            // The scalers at 8 to 11 then keep whatever m_controlParts was initialised with.
            const int count = helper && helper->isClassicFamily() ? 12 : 8;
            std::vector<CString> paths;
            for (int part = 0; part < count; ++part)
                paths.push_back(name + "." + kControlMembers[part]);
            const std::vector<MorivaPart*> parts = quantityBinding::resolveEach(description, paths);
            for (int part = 0; part < count; ++part)
                m_controlParts[part] = dynamic_cast<MorivaNumValue*>(parts[part]);
            addWatchedSubject(object, true);
        }
    }
    addVisibleString(m_quantity, false);
    addVisibleString(m_controlSignal, false);
    addGroupSpec(m_periods.get());
    setObservedObject(m_quantity);
    // Remembers which quantity is being observed, so that refreshObservedQuantity can notice a
    // change and detach from the old one.
    m_observedName = configurationText(m_quantity);
    if (helper && helper->hasUserConfiguration())
        watchElement("ERC01", true);
    if (!getLink().IsEmpty()) {
        m_link = dynamic_cast<MorivaNumValue*>(resolveConfigurationPart(description, getLink()));
        watchElement(getLink(), true);
    }
    watchOwnDynamicName();
    watchMeterConfiguration(1);
}

EnergyRegisterModel::~EnergyRegisterModel() = default;

bool EnergyRegisterModel::typeContains(const char* text) const
{
    return getTypeKeyword().Find(text) >= 0;
}

bool EnergyRegisterModel::isHarmonicDistortionRegister() const
{
    return typeContains("A_THD");
}

bool EnergyRegisterModel::isPowerFactorLinkOff() const
{
    // A link that was not found doesn't count as off: m_link must be bound and hold 0.
    const DD_Helper* helper = getDDHelper();
    return helper && helper->isFamilyPQR() && helper->hasPowerFactor() && typeContains("POWERFACTOR") && m_link &&
           m_link->getValue64() == 0;
}

bool EnergyRegisterModel::isCumulative() const
{
    // Looks at the low 32 bits of the reset source alone. Period 0 means a cumulative register;
    // any other period, such as 1 or 8, makes it a delta register.
    return (configurationNumber(m_resetSource) & 0xFFFFFFFF) == 0;
}

CString EnergyRegisterModel::getValueString() const
{
    CString quantity = configurationText(m_quantity);
    // The two quantities share the first field, joined by a plus sign, which applyValueString
    // splits again.
    if (isHarmonicDistortionRegister() && m_secondQuantity && !m_secondQuantity->getValue().IsEmpty())
        quantity += "+" + m_secondQuantity->getValue();
    const DD_Helper* helper = getDDHelper();
    // The rate is not one of the bound parts; it is kept in the register's dynamic name. Without a
    // helper it reads as -1.
    const int rate = helper ? helper->activation().getDynamicNameEField(getResourceName()) : -1;
    return valueText::join({quantity, uint64ToString(static_cast<std::uint64_t>(configurationNumber(m_resetSource))),
                            configurationNumber(m_secondaryValues) != 0 ? "1" : "0",
                            configurationText(m_controlSignal), int32ToString(rate)});
}

void EnergyRegisterModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    if (fields.size() < kFieldCount)
        return;
    if (m_secondQuantity) {
        // "MQT01+MQT02" fills both quantities. A text with one name clears the second, and an
        // empty field clears both.
        const std::vector<CString> pieces = splitSkippingEmpty(fields[0], '+');
        setConfigurationText(m_quantity, pieces.empty() ? CString() : pieces[0]);
        setConfigurationText(m_secondQuantity, pieces.size() > 1 ? pieces[1] : CString());
    } else {
        setConfigurationText(m_quantity, fields[0]);
    }
    setConfigurationNumber(m_resetSource, static_cast<std::uint16_t>(stringToLong(fields[1])));
    setConfigurationNumber(m_secondaryValues, static_cast<std::int64_t>(stringToUInt64(fields[2])));
    setConfigurationText(m_controlSignal, fields[3]);
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    // From here on the order matters. The unit is derived from the quantity stored above, and the
    // digits copied last depend on the new reset source, which decides between cumulative and
    // delta values.
    helper->activation().setDynamicNameEField(getResourceName(), static_cast<int>(stringToLong(fields[4])));
    helper->ratings().setUnitFromQuantity(getResourceName());
    refreshObservedQuantity();
    applyRegisterControlDigits();
}

CString EnergyRegisterModel::getDefaultValueText() const
{
    const CString& type = getTypeKeyword();
    if (type.GetLength() < 4)
        return CString();
    // For the type +AT1 the prefix +AT gives MQT01 and the fourth character gives the digit, so
    // the text is MQT01|0|0|CTS01|1. A type with another prefix yields an empty text, which sends
    // writeDefaultValues down its general path.
    for (const DefaultFormat& format : kDefaultFormats) {
        if (type.Left(3) != format.prefix)
            continue;
        const CString digit = type.Mid(3, 1);
        return CString(format.quantity) + "|0|0|CTS0" + digit + "|" + digit;
    }
    return CString();
}

void EnergyRegisterModel::writeDefaultValues(bool force)
{
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    const CString& name = getResourceName();
    const CString defaults = getDefaultValueText();
    // Registers with a default text of their own are finished in this block and never reach the
    // general defaults below. If such a register can't be available, it takes the general path
    // instead.
    if (!defaults.IsEmpty() && evaluateAvailable()) {
        bool enabled = force;
        bool enabledCopy = force;
        // The branch goes by enabled as the call leaves it, not by force. If no change is
        // reported, a register without an enable specification is switched on regardless of force,
        // and otherwise the values are written only when force differs from the present
        // availability. When the two agree, the stored values stay untouched.
        if (checkEnableChange(enabled, enabledCopy)) {
            setObjectsState(name, enabled);
            applyValueString(enabled ? defaults : CString(kOffText));
            writeDefaultValue("IdString.0", "IDSTRING", CString(), CString(), enabled, CString());
        } else if (getEnableSpec().IsEmpty()) {
            setObjectsState(name, true);
            applyValueString(defaults);
            writeDefaultValue("IdString.0", "IDSTRING", CString(), CString(), force, CString());
        } else if (force != isAvailable()) {
            setObjectsState(name, force);
            applyValueString(force ? defaults : CString(kOffText));
            writeDefaultValue("IdString.0", "IDSTRING", CString(), CString(), force, CString());
        }
        if (force)
            helper->ratings().setUnitFromQuantity(name);
        return;
    }
    // Decides whether the register gets active or inactive defaults. The steps build on each
    // other: the power factor test can turn write on again after the register count turned it off,
    // and the variant T test comes last, so it can veto both.
    bool write = force;
    if (helper->isFamilyI() && DD_Helper::getObjectIndex(name) > helper->fields().getERegCount())
        write = false;
    if (helper->isFamilyPQR())
        write = write || isPowerFactorLinkOff();
    else
        write = write || (helper->hasPowerFactor() && typeContains("POWERFACTOR") &&
                          helper->objects().isObjectAvailable("PFR01"));
    if (helper->designation().isVariantLetterT())
        write = write && evaluateAvailable();
    writeDefaultValue("MeasuredQuantity1.0", "A_REFERENCE", getMeasuredText(), CString(), write, CString());
    writeDefaultValue("MeasuredQuantity2.0", "REFERENCE", CString(), CString(), write, CString());
    writeDefaultValue("ChannelOperation.0", "NUM", "0", "0", write, CString());
    writeDefaultValue("ControlSignal.0", "REFERENCE", "ALW01", "NTU01", write, CString());
    writeDefaultValue("SuppressDisplay.0", "NUM", "0", "0", write, CString());
    writeDefaultValue("SecondaryValues.0", "NUM", helper->designation().isVariantLetterT() ? "1" : "0", "0", write,
                      CString());
    writeDefaultValue("ResetSourceSelection.0", "NUM", "0", "0", write, CString());
    writeDefaultValue("Unit.0", "NUM", "255", "255", write, CString());
    setObjectsState(name, write);
    writeDefaultValue("IdString.0", "IDSTRING", CString(), CString(), write, CString());
    // Must follow the general defaults, since it replaces the quantity, period and control signal
    // they have just written.
    applyPowerFactorDefaults();
    if (isHarmonicDistortionRegister() && isAvailable()) {
        const CString measured = getMeasuredText();
        // The quantities are activated before the register is made to refer to them. The measured
        // text already has the form "first+second" that applyValueString splits.
        for (const CString& quantity : splitSkippingEmpty(measured, '+'))
            if (!helper->objects().isObjectAvailable(quantity))
                helper->activation().setObjectsActive(quantity);
        applyValueString(measured + "|0|0|ALW01|0");
    }
    if (write)
        helper->ratings().setUnitFromQuantity(name);
}

void EnergyRegisterModel::applyPowerFactorDefaults()
{
    const DD_Helper* helper = getDDHelper();
    // In the PQR family the defaults are written only while the link is off; in other families the
    // link plays no part.
    if (!helper || (helper->isFamilyPQR() && !isPowerFactorLinkOff()))
        return;
    if (!helper->hasPowerFactor() || !typeContains("POWERFACTOR") || !helper->objects().isObjectAvailable("PFR01"))
        return;
    CString quantity;
    bool found = false;
    // The keyword can hold several pieces separated by commas; if more than one mentions the power
    // factor, the last one decides.
    for (const CString& piece : splitSkippingEmpty(getTypeKeyword(), ',')) {
        if (piece.Find("POWERFACTOR") < 0)
            continue;
        found = true;
        if (m_direction) {
            // For a piece ending in MQT01_MQT02, direction 0 selects MQT01 and direction 1 selects
            // MQT02. A direction outside the list gives an empty quantity.
            const int at = piece.Find("MQT");
            const std::vector<CString> choices =
                at < 0 ? std::vector<CString>() : splitKeepingEmpty(piece.Mid(at), '_');
            const std::int64_t index = m_direction->getValue64();
            quantity = index >= 0 && index < static_cast<std::int64_t>(choices.size())
                           ? choices[static_cast<size_t>(index)]
                           : CString();
        } else {
            // Without a direction the piece names one quantity in its last five characters, as in
            // MQT05.
            quantity = piece.Right(5);
        }
    }
    // The flag is needed because an empty quantity can also be the result of a matching piece, and
    // that one is still written.
    if (found)
        setValueString(quantity + "|1|0|ALW01|0");
}

// Returns the index of a group in kPeriodGroups; checkRules tests the stored period against that
// group. The tests run in order of precedence: a user configuration is settled by version before
// the variant letters are looked at, and the load profile decides what remains.
int EnergyRegisterModel::getTimeIntegrationGroup() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return 0;
    if (helper->hasUserConfiguration()) {
        if (!helper->versions().isVersionH02To89())
            return 2;
        // A second load profile counts only from the later version on, giving periods 0, 1, 4 and
        // 8; otherwise group 1 offers 0, 1 and 4.
        return helper->versions().isVersionH03To89() && helper->designation().hasSecondLoadProfile() ? 4 : 1;
    }
    if (helper->designation().isVariantLetterF()) {
        if ((helper->versions().isVersionP05Plus() || helper->versions().isVersionP50Plus()) &&
            helper->designation().hasSecondLoadProfile())
            return 4;
        return helper->designation().hasLoadProfile() ? 1 : 0;
    }
    if (helper->designation().isVariantLetterT())
        return 3;
    if (helper->designation().hasLetterP31())
        return 4;
    return helper->designation().hasLoadProfile() ? 1 : 0;
}

CString EnergyRegisterModel::getAllowedMeasuredQuantities() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return CString();
    CString list = helper->objects().expandObjectList(getMeasuredText(), true);
    if (helper->versions().isVersionB33Plus() && helper->designation().hasLetterS29()) {
        // Cuts the pair together with the comma before it, so "MQT01,MQT26,MQT27" becomes "MQT01"
        // with no stray separator.
        list.Replace(",MQT26,MQT27", "");
        return list;
    }
    if (!helper->hasUserConfiguration() || isHarmonicDistortionRegister())
        return list;
    ModelInfo* info = getModelInfo();
    DeviceDescriptionBase* description = info ? info->getDeviceDescription() : nullptr;
    std::vector<CString> kept;
    for (const CString& name : splitKeepingEmpty(list, ',')) {
        // With a user configuration a quantity is offered only if its processing is 1, 2 or 3. An
        // empty name counts as 0 and so drops out.
        const std::int64_t processing =
            name.IsEmpty() ? 0 : configurationNumber(resolveConfigurationPart(description, name + ".Processing.0"));
        if (processing >= 1 && processing <= 3)
            kept.push_back(name);
    }
    CString joined;
    for (size_t i = 0; i < kept.size(); ++i)
        joined += (i ? "," : "") + kept[i];
    return joined;
}

bool EnergyRegisterModel::checkRules() const
{
    const DD_Helper* helper = getDDHelper();
    const std::vector<CString> fields = valueText::split(getValueString());
    int position = -1;
    bool valid = m_periods->isValidInGroup(getTimeIntegrationGroup(), fields[1], position, true);
    // The call stands to the left of valid, so the name check runs even when the period has
    // already failed.
    valid = checkUniqueLogicalName(getResourceName(), !isHarmonicDistortionRegister(), true) && valid;
    // Secondary values can't be combined with a measurement scaler of one.
    if (helper && helper->ratings().isMeasurementScalerOne() && configurationNumber(m_secondaryValues) != 0)
        valid = false;
    CString quantity = fields[0];
    // For a pair such as "MQT01+MQT02" only the first name is looked up in the allowed list.
    const std::vector<CString> pieces = splitKeepingEmpty(fields[0], '+');
    if (pieces.size() == 2)
        quantity = pieces[0];
    // Only a whole name of the list counts; no quantity is none of them.
    return valid && !quantity.IsEmpty() && StringList::containsField(getAllowedMeasuredQuantities(), quantity, ",");
}

void EnergyRegisterModel::applyRegisterControlDigits()
{
    const DD_Helper* helper = getDDHelper();
    if (m_controlName.IsEmpty() || !helper)
        return;
    // Cumulative and delta registers take their digits from different halves of the control's
    // digit members. The PQR family gets digits, the classic family gets scalers, and for a meter
    // in neither nothing is copied. A control part that is null leaves the register's own value as
    // it was.
    const int from = isCumulative() ? CumulativeParts : DeltaParts;
    if (helper->isFamilyPQR()) {
        for (int digit = 0; digit < 4; ++digit)
            if (m_digits[digit] && m_controlParts[from + digit])
                setConfigurationNumber(m_digits[digit], m_controlParts[from + digit]->getValue64());
    } else if (helper->isClassicFamily()) {
        // The delta scalers lie two places after the cumulative ones, each pair being display
        // first, then calibration.
        MorivaNumValue* display = m_controlParts[isCumulative() ? ScalerParts : ScalerParts + 2];
        MorivaNumValue* calibration = m_controlParts[isCumulative() ? ScalerParts + 1 : ScalerParts + 3];
        if (display)
            setConfigurationNumber(m_displayScaler, display->getValue64());
        if (calibration)
            setConfigurationNumber(m_calibrationScaler, calibration->getValue64());
    }
}

void EnergyRegisterModel::refreshObservedQuantity()
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !(helper->hasUserConfiguration() || helper->versions().isVersionB31Plus()))
        return;
    const CString current = configurationText(m_quantity);
    if (current == m_observedName)
        return;
    if (DeviceDescription* description = getDescription())
        if (MorivaObject* old = description->findObjectByName(m_observedName))
            old->detach(this);
    m_observedName = current;
    setObservedObject(m_quantity);
}

bool EnergyRegisterModel::isHarmonicDistortionAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return isHarmonicDistortionRegister() && helper && helper->configuration().isVersionH03To89WithA();
}

bool EnergyRegisterModel::evaluateAvailable() const
{
    // The general conditions must hold first. Harmonic distortion registers are then judged by
    // version, the others by whether the meter supports the object.
    if (!Res2ndGenModel::evaluateAvailable())
        return false;
    const DD_Helper* helper = getDDHelper();
    if (isHarmonicDistortionRegister())
        return helper && helper->configuration().isVersionH03To89WithA();
    return helper && helper->objects().isObjectSupported(getResourceName());
}

bool EnergyRegisterModel::isAvailable() const
{
    // A harmonic distortion register on a matching version counts as available even when the base
    // class says no. onPrepare relies on that difference to find registers whose defaults are
    // still to be written.
    return Res2ndGenModel::isAvailable() || isHarmonicDistortionAvailable();
}

void EnergyRegisterModel::onPrepare(bool /*flag*/)
{
    refreshObservedQuantity();
    // What availability wrote when asked.
    if (!Res2ndGenModel::isAvailable() && isHarmonicDistortionAvailable())
        writeDefaultValues(true);
    // Comes last because the defaults may have changed the reset source, which selects the control
    // parts to copy.
    applyRegisterControlDigits();
}

void EnergyRegisterModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    Res2ndGenModel::updateWithHint(source, hint);
    DD_Helper* helper = getDDHelper();
    // The second argument is true for delta registers. The resolution is applied before the
    // control's digits are copied, so where both set the same part the copied value stands.
    if (helper && helper->hasUserConfiguration())
        helper->ratings().applyRegisterResolution(getResourceName(), !isCumulative());
    refreshObservedQuantity();
    applyRegisterControlDigits();
}
