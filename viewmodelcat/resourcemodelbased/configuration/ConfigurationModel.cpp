/*
 * Binds the meter's configuration parameters to numbered slots and builds on them the value text,
 * the rule check and the edits that follow from a changed article definition or firmware version.
 * The constructor fills the slots from the referenced objects; the other methods read and write
 * through them by slot. A change of the article definition arrives in updateWithHint, rewrites the
 * designation with its dependent numbers, and posts one tree update to the GUI thread. That update
 * runs later, so it first checks a shared alive flag that the destructor clears.
 */
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModel.h"

#include <utility>

#include "base/Hint.h"
#include "base/TextFormat.h"
#include "base/Tracer.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/ObjectGroup.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationChange.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationParts.h"

namespace {

using CM = ConfigurationModel;

// Ties one attribute of a named object to the slot that will hold its value part.
struct cfgNumBinding {
    const char* object;
    const char* attribute;
    CM::Num slot;
};

// An attribute that is absent, or whose value part is not numeric, leaves its slot null. A new
// slot needs a row here unless the constructor resolves it by path.
constexpr cfgNumBinding kCfgNumBindings[] = {
    {"CFG01", "Class", CM::Class},
    {"CFG01", "NetworkType", CM::NetworkType},
    {"CFG01", "ConnectionType", CM::ConnectionType},
    {"CFG01", "ActivePulseNbr", CM::ActivePulseNbr},
    {"CFG01", "ReactivePulseNbr", CM::ReactivePulseNbr},
    {"CFG01", "NominalVoltageRange", CM::NominalVoltageRange},
    {"CFG01", "NominalVoltage", CM::NominalVoltage},
    {"CFG01", "BasicCurrent", CM::BasicCurrent},
    {"CFG01", "LEDPulseLength", CM::LEDPulseLength},
    {"CFG01", "Measurement", CM::Measurement},
    {"CFG01", "ElectricalInterface", CM::ElectricalInterface},
    {"CFG01", "PowerFactor", CM::PowerFactor},
    {"CFG01", "BillingPowerFactor", CM::BillingPowerFactor},
    {"CFG01", "Registration", CM::Registration},
    {"CFG01", "DemandMonitors", CM::DemandMonitors},
    {"CFG01", "StoredValues", CM::StoredValues},
    {"CFG01", "ExtensionBoard", CM::ExtensionBoard},
    {"CFG01", "Control", CM::Control},
    {"CFG01", "Diagnostics", CM::Diagnostics},
    {"CFG01", "ControlLogic", CM::ControlLogic},
    {"CFG01", "DisplayBacklight", CM::DisplayBacklight},
    {"CFG01", "SoftwareVersionAsNumber", CM::SoftwareVersionAsNumber},
    {"CFG01", "ShortMessageSystem", CM::ShortMessageSystem},
    {"CFG01", "EmbeddedCoil", CM::EmbeddedCoil},
    {"CFG01", "NetworkTypeAndDiagnostics", CM::NetworkTypeAndDiagnostics},
    {"CFG01", "CTVTCorrection", CM::CTVTCorrection},
    {"CFG01", "SymmetricalTerminals", CM::SymmetricalTerminals},
    {"CFG01", "AntiTampering", CM::AntiTampering},
    {"CFG01", "StartCurrent", CM::StartCurrent},
    {"CFG01", "StartCurrentReactive", CM::StartCurrentReactive},
    {"CFG01", "ExtendedReactiveCalculationEnabled", CM::ExtendedReactiveCalculationEnabled},
    {"CFG01", "ExtendedPowerQualityEnabled", CM::ExtendedPowerQualityEnabled},
    {"CFG01", "TerminalCoverRemove", CM::TerminalCoverRemove},
    {"CFG01", "DisplacementPowerFactor", CM::DisplacementPowerFactor},
    {"CFG01", "PrimaryInstantaneousValues", CM::PrimaryInstantaneousValues},
    {"CFG01", "SmartGridFeatures", CM::SmartGridFeatures},
    {"CFG01", "ExtendedNetworkMeasurements", CM::ExtendedNetworkMeasurements},
    {"PRV01", "MaximumCurrent", CM::MaximumCurrent},
    {"PRV01", "VoltageRatio", CM::VoltageRatio},
    {"PRV01", "CurrentRatio", CM::CurrentRatio},
    {"PRV01", "PrimaryVoltage", CM::PrimaryVoltage},
    {"PRV01", "SecondaryVoltage", CM::SecondaryVoltage},
    {"PRV01", "TotalRatio", CM::TotalRatio},
    {"PRV01", "PrimaryCurrent", CM::PrimaryCurrent},
    {"PRV01", "SecondaryCurrent", CM::SecondaryCurrent},
    {"EVL01", "Pages", CM::EventLogPages},
    {"EVL01", "MemoryStartAddress", CM::EventLogStart},
    {"EVL01", "MaxNumberOfEntries", CM::EventLogEntries},
    {"STV01", "Pages", CM::StoredValuesPages},
    {"STV01", "MemoryStartAddress", CM::StoredValuesStart},
    {"STV01", "MaxNumberOfEntries", CM::StoredValuesEntries},
    {"LDP01", "Pages", CM::LoadProfilePages},
    {"LDP01", "MemoryStartAddress", CM::LoadProfileStart},
    {"LDP01", "NumberOfDays", CM::LoadProfileDays},
    {"LDP03", "Pages", CM::LoadProfile2Pages},
    {"LDP03", "MemoryStartAddress", CM::LoadProfile2Start},
    {"LDP03", "NumberOfDays", CM::LoadProfile2Days},
    {"CLK01", "CalendarBase", CM::CalendarBase},
    {"MMS01", "Frequency", CM::Frequency},
    {"DMM01", "ArticleDefinition", CM::ArticleDefinition},
};

// Has no object column because bindObject applies these rows to CFG01 alone.
struct cfgTextBinding {
    const char* attribute;
    CM::Text slot;
};

constexpr cfgTextBinding kCfgTextBindings[] = {
    {"SoftwareVersion", CM::SoftwareVersion},
    {"MeterConfiguration", CM::MeterConfiguration},
    {"MeterType", CM::MeterType},
    {"StartCurrentStr", CM::StartCurrentStr},
};

// Null when the object lacks the attribute; the object itself must not be null.
MorivaPart* cfgValuePartOf(MorivaObject* object, const char* attribute)
{
    MorivaAttribute* member = object->findAttribute(attribute);
    return member ? member->getValuePart() : nullptr;
}

// Pads with blanks to at least length characters.
CString cfgPaddedTo(CString text, int length)
{
    while (text.GetLength() < length)
        text += ' ';
    return text;
}

// Positions count from zero. Writing at 20 into a text of five characters first extends it to 21,
// so SetAt stays inside the text.
void cfgPutCharAt(CString& text, int position, char c)
{
    text = cfgPaddedTo(text, position + 1);
    text.SetAt(position, c);
}

} // namespace

ConfigurationModel::ConfigurationModel(const ModelInfo& references, const CString& specification,
                                       RootViewModel* root)
    : Res2ndGenModel(references, specification, false), m_root(root), m_alive(std::make_shared<bool>(true))
{
    static const char* const kGroups[][2] = {
        {"0~1~2", "1|2~0~2"},        {"0~1~2~3", "0|1|2|3~1|2|3"}, {"G~J", "0|1~0~1"},
        {"L~l~C~A", "0|1~0|1|2~2~3"}, {"1~0", "0|1"},               {"M~F~P", "0|1~0|1|2"},
        {"0~1~2", "0|1~0"},           {"S~H~h", "0|1~0~1~2"},       {"3~4~5", "0~0|1~0|1|2~1"},
    };
    for (const auto& group : kGroups)
        m_groupSpecs.push_back(std::make_unique<GroupSpec>(group[0], group[1]));

    // Edit mode is 0 for READONLY, 2 for PARATREE and 1 for any other keyword, regardless of case.
    // Mode 1 is the one in which an article definition change is applied and the basic and maximum
    // current are checked against each other.
    CString type = getTypeKeyword();
    type.MakeUpper();
    m_editMode = type == "READONLY" ? 0 : type == "PARATREE" ? 2 : 1;

    if (ModelInfo* info = getModelInfo())
        for (int i = 0; i < info->getObjectCount(); ++i)
            if (MorivaObject* object = info->getObject(i))
                bindObject(object);
    // The mode part is looked up only when a CFG01 object has supplied its designation text.
    if (m_text[MeterConfiguration])
        m_num[StartCurrentModePart] = dynamic_cast<MorivaNumValue*>(resolvePath("CFG01.Num.0.11"));
    // Replaces the binding made from the object list only if the path resolves to a number, so a
    // failed lookup does not erase a frequency that was already bound.
    if (auto* frequency = dynamic_cast<MorivaNumValue*>(resolvePath("MMS01.Frequency.0")))
        m_num[Frequency] = frequency;

    getPrintShape().labelColumnCount = 3;
    // The base receives plain pointers while the members keep ownership. Since each spec is held
    // by its own unique_ptr, its address does not change when the vector grows.
    for (auto& group : m_groupSpecs)
        addGroupSpec(group.get());
    for (const char* range : {"REAL=1;15", "REAL=10;200", "REAL=0;200"}) {
        m_rangeSpecs.push_back(std::make_unique<RangeSpec>(range, false, true));
        addRangeSpec(m_rangeSpecs.back().get());
    }
    // Without this registration updateWithHint would not be told of a new article definition
    // through this part.
    if (m_num[ArticleDefinition])
        addWatchedSubject(m_num[ArticleDefinition], true);
}

ConfigurationModel::~ConfigurationModel()
{
    *m_alive = false;
}

// Called once for each referenced object. If two objects bear the same name, the later one
// overwrites the slots of the earlier, with null where an attribute is missing.
void ConfigurationModel::bindObject(MorivaObject* object)
{
    const CString name = object->getName();
    for (const cfgNumBinding& binding : kCfgNumBindings)
        if (name == binding.object)
            m_num[binding.slot] = dynamic_cast<MorivaNumValue*>(cfgValuePartOf(object, binding.attribute));
    if (name == "CFG01")
        for (const cfgTextBinding& binding : kCfgTextBindings)
            m_text[binding.slot] = dynamic_cast<MorivaVisibleString*>(cfgValuePartOf(object, binding.attribute));
}

MorivaPart* ConfigurationModel::resolvePath(const CString& path) const
{
    return resolveConfigurationPart(getDescription(), path);
}

std::int64_t ConfigurationModel::numValue(Num which) const
{
    return configurationNumber(m_num[which]);
}

CString ConfigurationModel::textValue(Text which) const
{
    return configurationText(m_text[which]);
}

void ConfigurationModel::setNum(Num which, std::int64_t value)
{
    setConfigurationNumber(m_num[which], value);
}

void ConfigurationModel::setText(Text which, const CString& value)
{
    setConfigurationText(m_text[which], value);
}

// False for a meter that reports both three-wire and four-wire operation, and also false without a
// helper.
bool ConfigurationModel::isThreeWireOnly() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->network().isThreeWire() && !helper->network().isFourWire();
}

// Joins the values with '|' in a fixed order that readers of the text depend on. There are eight
// fields at first; B21 and later append seven, and B23 and later append two more, making 17 when
// both conditions hold.
CString ConfigurationModel::getValueString() const
{
    // Keeps the low 32 bits and reads them as signed, as %d expects: a stored 4294967295 is
    // printed as -1.
    const auto low = [this](Num which) { return static_cast<int>(static_cast<std::int32_t>(numValue(which))); };
    CString out;
    textFormat::format(out, "%s|%d|%d|%d|%d|%d|%d|%d",
                       {textValue(MeterConfiguration), low(NominalVoltageRange), low(BasicCurrent),
                        low(MaximumCurrent), low(ActivePulseNbr), low(ReactivePulseNbr), low(NominalVoltage),
                        low(LEDPulseLength)});
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->versions().isVersionB21Plus()) {
        for (Num which : {EventLogPages, StoredValuesPages, LoadProfilePages, EventLogStart, StoredValuesStart,
                          LoadProfileStart, EmbeddedCoil}) {
            CString field;
            textFormat::format(field, "|%d", {low(which)});
            out += field;
        }
    }
    if (helper && helper->versions().isVersionB23Plus()) {
        CString field;
        // The mode comes from the member m_startCurrentMode, not from the parameter bound as
        // StartCurrentModePart.
        textFormat::format(field, "|%s|%i", {textValue(StartCurrentStr), m_startCurrentMode});
        out += field;
    }
    return out;
}

void ConfigurationModel::applyValueString(const CString&)
{
    // The view writes the parameters itself; a value text is not taken.
    if (Tracer* tracer = getTracer())
        tracer->trace("Configuration: value text not applied (setStoppedText)");
}

CString ConfigurationModel::getOneLineText() const
{
    const DD_Helper* helper = getDDHelper();
    return helper ? helper->getTypeDesignation() : CString();
}

// Evaluates the parameters as they stand now, without changing them. One failed condition is
// enough to make the result false, and the layout and input flags must hold as well. The rules
// that need a helper are passed over when there is none.
bool ConfigurationModel::checkRules() const
{
    DD_Helper* helper = getDDHelper();
    bool result = true;
    if (helper && helper->versions().isVersionB30Plus() && numValue(DisplayBacklight) == 2)
        result = false;
    if (helper && helper->designation().hasIntegratedCom() && numValue(BasicCurrent) == 10)
        result = false;
    // For variant digit "3" either reason is enough: network type "F" with any class, or class 0,
    // 3 or 6 with any network type.
    if (helper && helper->fields().getVariantDigit() == "3") {
        const std::int64_t accuracy = numValue(Class);
        if (helper->network().getNetworkType(false) == "F" || accuracy == 0 || accuracy == 3 || accuracy == 6)
            result = false;
    }
    // The pulse constant is compared as decimal text, so 500 matches the entry "500" but not
    // "0500". Empty entries are ignored, and a list with no entries therefore fails the rule.
    CString pulses;
    textFormat::format(pulses, "%u", {static_cast<unsigned>(numValue(ActivePulseNbr))});
    bool listed = false;
    for (const CString& entry : splitKeepingEmpty(getAllowedMeterConstants(), '|'))
        listed = listed || (!entry.IsEmpty() && entry == pulses);
    if (!listed)
        result = false;
    // A basic current code of 3 rules out the maximum current codes 1 and 2, but the pair is
    // tested only in edit mode 1.
    if (m_editMode == 1 && numValue(BasicCurrent) == 3 &&
        (numValue(MaximumCurrent) == 1 || numValue(MaximumCurrent) == 2))
        result = false;
    if (!m_layoutValid)
        result = false;
    return result && m_inputValid;
}

// First half of a change: call it before writing parameters, and refreshTreeAfterChange once they
// are written.
void ConfigurationModel::beginConfigurationChange()
{
    beginConfigurationChangeOf(m_root);
}

void ConfigurationModel::refreshTreeAfterChange()
{
    finishConfigurationChangeOf(m_root);
}

void ConfigurationModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    // During a meter run the change reaches the model when the run ends.
    if (modelRunHold::defer(this, source, hint))
        return;
    // An unbound article slot is null, so the null test keeps an update without a source from
    // matching it. The base class is still updated afterwards.
    if (source != nullptr && source == m_num[ArticleDefinition] && m_editMode == 1)
        applyArticleDefinition();
    Res2ndGenModel::updateWithHint(source, hint);
}

// Brings the designation text and the numbers that mirror it into line with the article
// definition. Value 3 sets 'R' at position 20 and ElectricalInterface to 1; any other value sets
// 'T' or a blank there and ElectricalInterface to 0. Each branch must change a character and its
// number together, or the two would contradict each other. The edits are made on a local copy that
// is stored once at the end.
void ConfigurationModel::applyArticleDefinition()
{
    DD_Helper* helper = getDDHelper();
    if (!helper || !m_text[MeterConfiguration])
        return;
    // The padding makes positions 17 to 23 exist even in a short designation; the blanks left over
    // at the end are trimmed before the text is stored.
    CString designation = cfgPaddedTo(textValue(MeterConfiguration), 32);
    if (numValue(ArticleDefinition) != 3) {
        if (helper->versions().isVersionB20Plus()) {
            cfgPutCharAt(designation, 20, 'T');
            cfgPutCharAt(designation, 21, '0');
            setNum(ElectricalInterface, 0);
            // Here the letter follows the parameter: 'S' when ShortMessageSystem is 1, otherwise
            // 's'. The number itself stays as it is.
            if (helper->versions().isVersionB21Plus())
                cfgPutCharAt(designation, 22, numValue(ShortMessageSystem) == 1 ? 'S' : 's');
            else
                cfgPutCharAt(designation, 22, ' ');
        } else {
            // Below B20 the three positions are blanked, and the two numbers behind them are
            // cleared to match.
            cfgPutCharAt(designation, 20, ' ');
            cfgPutCharAt(designation, 21, ' ');
            cfgPutCharAt(designation, 22, ' ');
            setNum(ShortMessageSystem, 0);
            setNum(ElectricalInterface, 0);
        }
    } else {
        if (!helper->versions().isVersionB20Plus()) {
            // The version text is written before the helper is asked for the version number, and
            // before the B21 test further down, so both queries come after the change.
            setText(SoftwareVersion, "B21");
            setNum(SoftwareVersionAsNumber, helper->versions().getSoftwareVersionNumber());
        }
        cfgPutCharAt(designation, 20, 'R');
        setNum(ElectricalInterface, 1);
        cfgPutCharAt(designation, 21, '0');
        if (helper->versions().isVersionB21Plus()) {
            setNum(ShortMessageSystem, 0);
            cfgPutCharAt(designation, 22, 's');
        } else {
            cfgPutCharAt(designation, 22, ' ');
        }
        // The helper is asked while the parameter still holds the old designation, since the
        // edited copy is stored only at the end.
        cfgPutCharAt(designation, 17, helper->designation().hasLoadProfile() ? '7' : '0');
        setNum(AntiTampering, 0);
        cfgPutCharAt(designation, 23, ' ');
        setNum(TerminalCoverRemove, 0);
    }
    // Removes the padding together with blanks set at the end. If nothing follows position 23, its
    // blank disappears and the text ends at an earlier character.
    designation.TrimRight(' ');
    setText(MeterConfiguration, designation);
    // The type name is requested after the designation has been stored, so this order must be kept
    // for it to reflect the new text.
    setText(MeterType, helper->fields().getMeterTypeName());
    postTreeUpdate();
}

// Several changes before the posted call runs share a single tree pass, because the flag stays set
// until then.
void ConfigurationModel::postTreeUpdate()
{
    if (m_treeUpdatePosted)
        return;
    m_treeUpdatePosted = true;
    // The call may run after the model has been destroyed. It holds only a weak reference to the
    // flag and touches no member until that flag is found alive and true.
    std::weak_ptr<bool> alive = m_alive;
    configurationChangeHost().postToGuiThread([this, alive] {
        const std::shared_ptr<bool> still = alive.lock();
        if (!still || !*still)
            return;
        // Cleared before the tree pass, so that a change made during the pass can post another
        // update instead of being dropped.
        m_treeUpdatePosted = false;
        finishConfigurationChangeOf(m_root);
    });
}

// Adjusts parameters that depend on the firmware number when it crosses the line between 31 and
// 32. Going from 31 to 32 writes "03" and copies the access value of index 29 to index 95; going
// from 32 to 31 writes "00" and 0xC000. A step from 32 to 33 changes neither. The scaler below is
// handled separately, whether or not that line is crossed.
void ConfigurationModel::applyFirmwareVersionChange(int newNumber, int oldNumber)
{
    DeviceDescription* description = getDescription();
    if (description) {
        ModelInfo info(description);
        if (info.setReferences("BAB01.AvoidParaChangeTimeStamp.0!SAL01.WriteAccess.0.29!SAL01.WriteAccess.0.95",
                               false, false) &&
            info.getPartCount() >= 3) {
            // The indexes follow the order of the paths in the reference string. All three parts
            // must have the expected type before one is written, so the stamp and the access value
            // change together or not at all.
            auto* stamp = dynamic_cast<MorivaVisibleString*>(info.getPart(0));
            auto* access29 = dynamic_cast<MorivaNumValue*>(info.getPart(1));
            auto* access95 = dynamic_cast<MorivaNumValue*>(info.getPart(2));
            if (stamp && access29 && access95) {
                if (newNumber < 32 && oldNumber > 31) {
                    stamp->setValue("00");
                    access95->setValue64(0xC000);
                } else if (newNumber >= 32 && oldNumber < 32) {
                    stamp->setValue("03");
                    access95->setValue64(access29->getValue64());
                }
            }
        }
    }
    // For a new number other than 40 a scaler of -2 becomes -1, and other scalers are left alone.
    // A change to 41 thus turns -2 into -1, while a change to 40 keeps it.
    if (newNumber != 40)
        if (auto* scaler = dynamic_cast<MorivaNumValue*>(resolvePath("PRV01.InstantaneousScaler.0")))
            if (scaler->getValue64() == -2)
                scaler->setValue64(-1);
}

void ConfigurationModel::writeLoadProfileStatusDefault()
{
    // The default is '8' followed by 31 zeros, 32 characters in all.
    writeDefaultValue("EVT01.StatusBitLoadProfile.0", "STRING", CString(), "8" + CString('0', 31), false,
                      CString());
}

// From B32 on, goes through the listed object groups and has the helper set each object's active
// state by its availability, except for the kept names. Without a helper, or with an earlier
// version, nothing is changed.
void ConfigurationModel::refreshObjectAvailability()
{
    DD_Helper* helper = getDDHelper();
    if (!helper || !helper->versions().isVersionB32Plus())
        return;
    static const CString kKept = "GDO01,GDO02,GDO04,GDO16,GDO27";
    for (const char* code : {"GDO", "IPQ", "IVV", "LAV", "IVP", "IVC", "IVQ"}) {
        ObjectGroup* group = helper->getObjectGroup(code);
        // A device description need not contain every group; an absent one is skipped and the rest
        // are still handled.
        if (!group)
            continue;
        // The kept names are found by a text search in the comma-separated list, so GDO01 is
        // passed over while GDO03 is updated.
        for (const CString& name : splitSkippingEmpty(group->getObjectNames(false), ','))
            if (kKept.Find(name) < 0)
                helper->texts().setObjectActiveByAvailability(name);
    }
}
