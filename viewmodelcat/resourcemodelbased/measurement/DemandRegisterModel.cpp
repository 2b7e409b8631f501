/*
 * Presents a maximum-demand register and its cumulative twin as one three-field text and writes
 * edits back to the meter parts. The constructor takes both register names from the model info and
 * looks up the observed object, control signal and unit under the maximum name; a failed lookup
 * leaves a null pointer. Reading turns the stored "CAD" name into its "MQT" form, and writing
 * turns it back. Edits, preparation and value-change hints all end in forceSingleQuantity, which
 * overrides the observed object when just one quantity is on offer.
 */
#include "viewmodelcat/resourcemodelbased/measurement/DemandRegisterModel.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationParts.h"
#include "viewmodelcat/resourcemodelbased/measurement/QuantityBinding.h"

namespace {

// Takes the text by value, so the caller's string stays as it is. Text without the searched prefix
// comes back unchanged.
CString replaced(CString text, const char* from, const char* to)
{
    text.Replace(from, to);
    return text;
}

// Average-demand objects that stand in for each other.
constexpr const char* kTwins[][2] = {{"CAD03", "CAD35"}, {"CAD04", "CAD36"}};

} // namespace

DemandRegisterModel::DemandRegisterModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    ModelInfo* info = getModelInfo();
    quantityBinding::takeRoleNames(info, {{"MDR", &m_maximumName}, {"CDR", &m_cumulativeName}});
    // Rate, unit and support queries below go through getResourceName(), so the maximum register
    // is the one they address.
    if (!m_maximumName.IsEmpty())
        setResourceName(m_maximumName);
    const std::vector<MorivaPart*> parts = quantityBinding::resolveEach(
        info ? info->getDeviceDescription() : nullptr,
        {m_maximumName.IsEmpty() ? CString() : m_maximumName + ".ObservedRegister.0",
         m_maximumName.IsEmpty() ? CString() : m_maximumName + ".ControlSignal.0",
         m_maximumName.IsEmpty() ? CString() : m_maximumName + ".Unit.0"});
    // The indexes follow the order of the three paths above. A part of another type casts to null
    // just like an absent one.
    m_observed = dynamic_cast<MorivaVisibleString*>(parts[0]);
    m_controlSignal = dynamic_cast<MorivaVisibleString*>(parts[1]);
    m_unit = dynamic_cast<MorivaNumValue*>(parts[2]);
    addVisibleString(m_observed, false);
    addVisibleString(m_controlSignal, false);
    setObservedObject(m_observed);
    watchDynamicName(m_maximumName);
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->isFamilyI())
        watchElement("CFG01.MeterConfiguration.0", true);
    else
        watchMeterConfiguration(1);
}

DemandRegisterModel::~DemandRegisterModel() = default;

CString DemandRegisterModel::getValueString() const
{
    const DD_Helper* helper = getDDHelper();
    // Without a helper the rate field reads -1. With "CAD03" observed, "ALW01" as signal and rate
    // 2, the fields are "MQT03", "ALW01" and "2".
    const int rate = helper ? helper->activation().getDynamicNameEField(getResourceName()) : -1;
    return valueText::join({replaced(configurationText(m_observed), "CAD", "MQT"), configurationText(m_controlSignal),
                            int32ToString(rate)});
}

void DemandRegisterModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    if (fields.size() < kFieldCount)
        return;
    if (!fields[0].IsEmpty())
        setConfigurationText(m_observed, replaced(fields[0], "MQT", "CAD"));
    if (!fields[1].IsEmpty())
        setConfigurationText(m_controlSignal, fields[1]);
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    if (!fields[2].IsEmpty()) {
        const int rate = static_cast<int>(stringToLong(fields[2]));
        helper->activation().setDynamicNameEField(getResourceName(), rate);
        // The variant with letter T leaves the cumulative register out, here as in the defaults,
        // the rules and onPrepare.
        if (!helper->designation().isVariantLetterT() && !m_cumulativeName.IsEmpty())
            helper->activation().setDynamicNameEField(m_cumulativeName, rate);
    }
    // Follows the write of the observed object, because the unit is derived from the quantity.
    helper->ratings().setUnitFromQuantity(getResourceName());
    forceSingleQuantity();
}

CString DemandRegisterModel::getParameterList() const
{
    // The bar is written even when a name is empty, so the cumulative name keeps its second place.
    return m_maximumName + "|" + m_cumulativeName;
}

CString DemandRegisterModel::getMeasuredText() const
{
    const CString text = Res2ndGenModel::getMeasuredText();
    const DD_Helper* helper = getDDHelper();
    // Narrowing the offer to one entry is what lets forceSingleQuantity act. With four energy
    // registers, "MQT01,MQT03" becomes "MQT01"; an offer without MQT01 passes unchanged.
    if (helper && helper->isFamilyI() && !text.IsEmpty() && text.Find("MQT01") >= 0 &&
        helper->fields().getERegCount() < 8)
        return "MQT01";
    return text;
}

void DemandRegisterModel::writeDefaultValues(bool force)
{
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    const std::vector<CString> offered =
        splitKeepingEmpty(helper->objects().expandObjectList(getMeasuredText(), true), ',');
    // The first quantity on offer becomes the default observed object; an empty offer gives an
    // empty reference.
    const CString first = offered.empty() ? CString() : replaced(offered[0], "MQT", "CAD");
    writeDefaultValue("ObservedRegister.0", "REFERENCE", first, CString(), force, CString());
    writeDefaultValue("ControlSignal.0", "REFERENCE", "ALW01", "NTU01", force, CString());
    writeDefaultValue("Threshold.0", "NUM", "0", "0", force, CString());
    writeDefaultValue("Unit.0", "NUM", "255", "255", force, CString());
    setObjectsState(m_maximumName, force);
    writeDefaultValue("IdString.0", "IDSTRING", CString(), CString(), force, CString());
    // On a T variant the twin is switched off even while the maximum register is switched on.
    const bool cumulative = force && !helper->designation().isVariantLetterT();
    setObjectsState(m_cumulativeName, cumulative);
    if (!m_cumulativeName.IsEmpty())
        writeDefaultValue(m_cumulativeName + ".IdString.0", "IDSTRING", CString(), CString(), cumulative,
                          CString());
    // Must follow the Unit default of 255, which could otherwise overwrite the unit taken from the
    // quantity.
    if (cumulative)
        helper->ratings().setUnitFromQuantity(getResourceName());
}

bool DemandRegisterModel::evaluateAvailable() const
{
    if (!Res2ndGenModel::evaluateAvailable())
        return false;
    const DD_Helper* helper = getDDHelper();
    if (!helper || !helper->hasDemand())
        return false;
    // These meters are asked about the single register; for the rest, having demand at all is
    // enough.
    if (helper->isFamilyPQR() || helper->isFamilyI() || helper->hasUserConfiguration())
        return helper->objects().isObjectSupported(getResourceName());
    return true;
}

bool DemandRegisterModel::checkRules() const
{
    const DD_Helper* helper = getDDHelper();
    const bool valid = checkUniqueLogicalName(m_maximumName, true, true);
    if (helper && helper->designation().isVariantLetterT())
        return valid;
    // The call stands left of the &&, so the cumulative name is checked even when the maximum name
    // has already failed.
    return checkUniqueLogicalName(m_cumulativeName, true, true) && valid;
}

void DemandRegisterModel::forceSingleQuantity()
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !helper->isFamilyI() || !isAvailable())
        return;
    // Acts on exactly one offered quantity: "MQT01" stores "CAD01". An empty offer or a real
    // choice leaves the observed object alone.
    const std::vector<CString> quantities = splitSkippingEmpty(getMeasuredText(), ',');
    if (quantities.size() == 1)
        setConfigurationText(m_observed, replaced(quantities[0], "MQT", "CAD"));
}

void DemandRegisterModel::onPrepare(bool flag)
{
    DD_Helper* helper = getDDHelper();
    // Both registers carry one rate.
    if (helper && !m_cumulativeName.IsEmpty() && !helper->designation().isVariantLetterT()) {
        // The maximum register's rate wins, and the twin is written only when it differs.
        const int rate = helper->activation().getDynamicNameEField(getResourceName());
        if (helper->activation().getDynamicNameEField(m_cumulativeName) != rate)
            helper->activation().setDynamicNameEField(m_cumulativeName, rate);
    }
    if (flag && helper && helper->hasUserConfiguration() && m_observed) {
        const CString observed = m_observed->getValue();
        CString kept = observed;
        // An observed object that is not available gives way to its twin: CAD03 becomes CAD35 if
        // that is available, otherwise the reference is emptied. Objects outside the pairs are
        // kept. The loop compares against the original value, so a swap is not undone by a later
        // pass.
        for (const auto& pair : kTwins) {
            const CString twin = observed == pair[0] ? pair[1] : (observed == pair[1] ? pair[0] : "");
            if (!twin.IsEmpty() && !helper->objects().isObjectAvailable(observed))
                kept = helper->objects().isObjectAvailable(twin) ? twin : CString();
        }
        setConfigurationText(m_observed, kept);
    }
    // What the check wrote when asked.
    forceSingleQuantity();
}

void DemandRegisterModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    // Done before the base class handles the hint, so that it finds the forced quantity already
    // stored.
    if (hint && hint->getId() == kHintValueChanged)
        forceSingleQuantity();
    Res2ndGenModel::updateWithHint(source, hint);
}
