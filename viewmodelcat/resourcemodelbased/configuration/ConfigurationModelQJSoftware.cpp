#include <cstdint>

#include "base/CAppRegistry.h"
#include "base/TextFormat.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationChange.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationDefaults.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModelQJ.h"

namespace {

constexpr const char* kQjSoftwareAttributes[] = {
    "SoftConfigType", "SinglePhase",      "PowerFactorCalc", "Losses",
    "FrequencyMonitors", "VoltageDips",   "THD",             "AuxFeederOperation",
    "CTVTCorrection", "TransContactFunction", "MeterType",   "UserConfiguration",
    "TransmittingContacts", "ControlLogic", "Control",       "StoredValues",
    "Diagnostics",    "PowerMonitor",     "MeterTypeLORNE",  "NetworkTypeLORNE",
    "SubsetIEC870",
};

char qjSoftCharAt(const CString& text, int position)
{
    return position >= 0 && position < text.GetLength() ? text[position] : '\0';
}

// The four meter-type prefixes of the production system, a setting: its
// entries are the maker's type designations.
std::vector<CString> lornePrefixes()
{
    const CString list = CAppRegistry().readString("ZuraViv", "LorneMeterTypePrefixes", CString());
    return splitKeepingEmpty(list, ',');
}

} // namespace

SoftwareConfigQJModel::SoftwareConfigQJModel(const ModelInfo& references, const CString& specification,
                                             RootViewModel* root)
    : Res2ndGenModel(references, specification, false), m_root(root)
{
    static const char* const kGroups[][2] = {
        {"p~P~S~R", "0|1|2|3~0|3~1~0|2|3"},
        {"4~6~8~2~7", "0|1|2|3|4"},
        {"G~J~j", "0|1~0~1~0|1|2"},
        {"0~I~T", "0|1|2~1|2~0"},
    };
    for (const auto& group : kGroups)
        m_groupSpecs.push_back(std::make_unique<GroupSpec>(group[0], group[1]));
    ModelInfo* info = getModelInfo();
    if (info && info->getObjectCount() >= 2) {
        for (int i = 0; i < info->getObjectCount(); ++i) {
            MorivaObject* object = info->getObject(i);
            if (!object)
                continue;
            const CString name = object->getName();
            if (name.Find("CFG") >= 0) {
                for (int k = 0; k < CalendarBase; ++k)
                    m_parts[k] =
                        resolveConfigurationPart(getDescription(), name + "." + kQjSoftwareAttributes[k] + ".0");
            } else if (name.Find("CLK") >= 0) {
                m_parts[CalendarBase] = resolveConfigurationPart(getDescription(), name + ".CalendarBase.0");
            }
        }
    }
    for (auto& group : m_groupSpecs)
        addGroupSpec(group.get());
    watchMeterConfiguration(1);
    getPrintShape().labelColumnCount = 2;
}

SoftwareConfigQJModel::~SoftwareConfigQJModel() = default;

CString SoftwareConfigQJModel::getValueString() const
{
    return text(UserConfiguration);
}

CString SoftwareConfigQJModel::getOneLineText() const
{
    const DD_Helper* helper = getDDHelper();
    return getTitleText() + " = " + (helper ? helper->fields().getUserConfiguration() : CString());
}

CString SoftwareConfigQJModel::getLorneMeterTypeName() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return CString();
    CString name = helper->fields().getMeterTypeName();
    const std::vector<CString> prefixes = lornePrefixes();
    if (prefixes.size() >= 3 && !prefixes[1].IsEmpty() && helper->network().isThreeWire() &&
        helper->network().getNominalFrequency() == 16)
        name.Replace(prefixes[1], prefixes[2]);
    return name;
}

int SoftwareConfigQJModel::getLorneNetworkType() const
{
    const CString head = getLorneMeterTypeName().Left(3);
    const std::vector<CString> prefixes = lornePrefixes();
    for (std::size_t i = 0; i < prefixes.size() && i < 4; ++i)
        if (!prefixes[i].IsEmpty() && prefixes[i] == head)
            return static_cast<int>(i);
    return 0;
}

void SoftwareConfigQJModel::applyValueString(const CString& value)
{
    DD_Helper* helper = getDDHelper();
    const CString oldText = text(UserConfiguration);
    ConfigurationChangeScope change(m_root, false);
    const CString newText = splitKeepingEmpty(value, '|')[0];
    setText(UserConfiguration, newText);
    if (helper)
        helper->classifyFamily(true);
    CString work = newText;
    while (work.GetLength() < 20)
        work += '?';
    bool classChanged = false;
    int index = -1;
    if (m_groupSpecs[1]->isValidInGroup(0, CString(work[0]), index, false)) {
        if (index != number(SoftConfigType)) {
            setNumber(SoftConfigType, index);
            classChanged = true;
        }
    } else {
        setNumber(SoftConfigType, 0);
    }
    const auto flag = [&work](int position, char letter) { return work[position] == letter ? 1 : 0; };
    setNumber(SinglePhase, flag(4, 'S'));
    const char demand = work[17];
    setNumber(PowerFactorCalc, demand == 'P' ? 1 : demand == 'S' ? 2 : demand == 'R' ? 3 : 0);
    setNumber(Losses, flag(7, 'L'));
    setNumber(FrequencyMonitors, flag(8, 'F'));
    setNumber(VoltageDips, flag(10, 'Q'));
    setNumber(THD, flag(15, 'H'));
    setNumber(AuxFeederOperation, flag(12, 'A'));
    setNumber(CTVTCorrection, flag(13, 'V'));
    setNumber(TransContactFunction, work[14] == '3' ? 0 : 1);
    setNumber(ControlLogic, flag(2, 'C'));
    setNumber(Control, work[11] == 'I' ? 1 : work[11] == 'T' ? 2 : 0);
    setNumber(StoredValues, flag(3, 'P'));
    setNumber(Diagnostics, flag(5, 'D'));
    setNumber(PowerMonitor, flag(9, 'R'));
    setNumber(SubsetIEC870, flag(18, 'I'));
    if (helper) {
        setText(MeterType, helper->fields().getMeterTypeName());
        setText(MeterTypeLORNE, getLorneMeterTypeName());
        setNumber(NetworkTypeLORNE, getLorneNetworkType());
        if (helper->versions().isVersionH03To89())
            setNumber(CalendarBase, qjSoftCharAt(newText, 22) == 'J' ? 1 : 0);
        if (classChanged)
            applyFamilyDefaultsWithFallback(*helper, helper->families().getConfigDefaultsFileName(),
                                            helper->versions().isVersionH03To89() ? helper->getSoftwareVersion()
                                                                                  : CString());
        if (helper->versions().isVersionH03To89()) {
            const char before = qjSoftCharAt(oldText, 21);
            const char after = qjSoftCharAt(newText, 21);
            if ((before == 'l' && after == 'L') || (before == 'L' && after == 'l'))
                writeDefaultValue("ITP01.InstantaneousValuesAverageTm.0", "NUM", CString(), "1", false, CString());
        }
    }
}

void SoftwareConfigQJModel::onPrepare(bool afterLoad)
{
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    CString t = helper->fields().getUserConfiguration();
    CString type = getTypeKeyword();
    type.MakeUpper();
    if (afterLoad && helper->getSoftwareVersion() == "H00" && type != "READONLY" && t.GetLength() > 14) {
        for (const auto& [position, letter] : std::initializer_list<std::pair<int, char>>{
                 {10, 'q'}, {15, 'h'}, {7, 'l'}, {9, 'r'}, {13, 'v'}, {12, 'a'}, {6, 'o'}, {14, '4'}})
            if (position < t.GetLength())
                t.SetAt(position, letter);
        setText(UserConfiguration, t);
    }
    setNumber(ControlLogic, helper->hasControlTable() ? 1 : 0);
    setNumber(StoredValues, helper->hasStoredValues() ? 1 : 0);
    const char control = qjSoftCharAt(t, 11);
    setNumber(Control, control == 'I' ? 1 : control == 'T' ? 2 : control == 'X' ? 3 : 0);
    setNumber(SoftConfigType, helper->configuration().isConfigClass4()   ? 0
                              : helper->configuration().isConfigClass6() ? 1
                              : helper->configuration().isConfigClass8() ? 2
                              : helper->configuration().isConfigClass2() ? 3
                              : helper->configuration().isConfigClass7() ? 4
                                                         : 0);
    setNumber(SinglePhase, helper->configuration().hasUserConfigS4() ? 1 : 0);
    setNumber(Diagnostics, helper->hasInstantaneousValues() ? 1 : 0);
    const char demand = helper->texts().getUserConfigurationChar17();
    setNumber(PowerFactorCalc, demand == 'P' ? 1 : demand == 'S' ? 2 : demand == 'R' ? 3 : 0);
    setNumber(Losses, helper->network().hasLosses() ? 1 : 0);
    setNumber(FrequencyMonitors, helper->configuration().hasFrequencyMonitoring() ? 1 : 0);
    setNumber(PowerMonitor, helper->configuration().hasPowerMonitoring() ? 1 : 0);
    setNumber(VoltageDips, helper->configuration().hasUserConfigQ10() ? 1 : 0);
    setNumber(THD, helper->configuration().hasThd() ? 1 : 0);
    setNumber(AuxFeederOperation, helper->configuration().hasUserConfigA12() ? 1 : 0);
    setNumber(CTVTCorrection, helper->configuration().hasVoltageQuality() ? 1 : 0);
    setNumber(SubsetIEC870, helper->configuration().hasStom() ? 1 : 0);
    setNumber(TransContactFunction, qjSoftCharAt(t, 14) == '3' ? 0 : 1);
    setText(MeterType, helper->fields().getMeterTypeName());
    setText(MeterTypeLORNE, getLorneMeterTypeName());
    setNumber(NetworkTypeLORNE, getLorneNetworkType());
    writePowerFactorRegisterDefaults();
    if (helper->versions().isVersionH03To89()) {
        if (t.GetLength() < 23) {
            t += "nlGa";
            setText(UserConfiguration, t);
            setNumber(CalendarBase, 0);
        }
        if (t.GetLength() < 24) {
            t += "a";
            setText(UserConfiguration, t);
        }
    } else if (t.GetLength() > 20) {
        setText(UserConfiguration, t.Left(20));
        setNumber(CalendarBase, 0);
    }
}

bool SoftwareConfigQJModel::isConfigurationSupported(bool& class4Allowed, bool& class6Allowed) const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return false;
    const bool h90 = helper->versions().isVersionH90();
    const bool h8x = helper->versions().isVersionH80To89();
    class4Allowed = class6Allowed = !h90 && !h8x;
    if (helper->configuration().isConfigClass2())
        return h90;
    if (helper->configuration().isConfigClass4())
        return class4Allowed;
    if (helper->configuration().isConfigClass6())
        return class6Allowed;
    if (helper->configuration().isConfigClass7())
        return helper->versions().isVersionH03To89() && !h8x;
    if (helper->configuration().isConfigClass8())
        return !h90;
    return false;
}

bool SoftwareConfigQJModel::isConfigurationSupported() const
{
    bool class4 = false;
    bool class6 = false;
    return isConfigurationSupported(class4, class6);
}

bool SoftwareConfigQJModel::checkRules() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return false;
    const char letter = helper->texts().getUserConfigurationChar17();
    const int group = helper->network().isThreeWire() ? 0 : helper->configuration().isConfigClass8() ? 3 : 1;
    bool result = isConfigurationSupported() &&
                  m_groupSpecs[0]->isInGroup(group, letter ? CString(letter) : CString(), false);
    if (helper->designation().isCalendarBaseG())
        result = result && number(CalendarBase) == 0;
    else
        result = result && number(CalendarBase) == 1;
    return result;
}

void SoftwareConfigQJModel::writePowerFactorRegisterDefaults()
{
    const DD_Helper* helper = getDDHelper();
    const bool on = helper && helper->hasPowerFactor();
    struct Entry {
        const char* path;
        const char* kind;
        const char* withFeature;
        const char* without;
    };
    static constexpr Entry kEntries[] = {
        {"PFR01.DynamicName.0", "STRING", "01010D0500FF", "00007F000000"},
        {"PFR01.IdString.0", "IDSTRING", "1-1: 13.5.0", ""},
        {"PFR01.Numerator.0", "STRING", "CAD01", ""},
        {"PFR01.Denominator.0", "STRING", "CAD35", ""},
        {"PFR02.DynamicName.0", "STRING", "0101540500FF", "00007F000000"},
        {"PFR02.IdString.0", "IDSTRING", "1-1: 84.5.0", ""},
        {"PFR02.Numerator.0", "STRING", "CAD02", ""},
        {"PFR02.Denominator.0", "STRING", "CAD36", ""},
    };
    for (const Entry& entry : kEntries) {
        if (on && CString(entry.kind) == "IDSTRING") {
            // Only an empty identification string is filled.
            auto* part = dynamic_cast<MorivaVisibleString*>(resolveConfigurationPart(getDescription(), entry.path));
            if (part && part->getValue().IsEmpty())
                part->setValue(entry.withFeature);
            continue;
        }
        writeDefaultValue(entry.path, "STRING", CString(), on ? entry.withFeature : entry.without, false, CString());
    }
}

CString SoftwareConfigQJModel::formatEnabledLine(bool flag, unsigned labelId, const CString& enabledText) const
{
    if (!flag)
        return CString();
    CString out;
    textFormat::format(out, "\n\t%s\t\t%s", {getResourceText(labelId), enabledText});
    return out;
}

CString SoftwareConfigQJModel::printText() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return CString();
    const CString t = helper->fields().getUserConfiguration();
    const CString on = getResourceText(14633);
    CString out = getResourceText(14628);
    const auto item = [this, &out](unsigned label, const CString& value) {
        CString line;
        textFormat::format(line, "\n\t%s\t\t%s", {getResourceText(label), value});
        out += line;
    };
    const auto feature = [this, &out, &on](bool flag, unsigned label) { out += formatEnabledLine(flag, label, on); };
    item(14643, helper->fields().getMeterTypeName());
    item(14642, t);
    const char* configurationType = helper->configuration().isConfigClass2()   ? "C.2"
                                    : helper->configuration().isConfigClass4() ? "C.4"
                                    : helper->configuration().isConfigClass6() ? "C.6"
                                    : helper->configuration().isConfigClass7() ? "C.7"
                                    : helper->configuration().isConfigClass8() ? "C.8"
                                                               : "?.?";
    item(14629, configurationType);
    const char control = qjSoftCharAt(t, 11);
    item(14630, control == '0'   ? getResourceText(14644)
                : control == 'I' ? getResourceText(14645)
                : control == 'T' ? getResourceText(14646)
                : control == 'X' ? getResourceText(14647)
                                 : CString());
    feature(helper->hasControlTable(), 14631);
    feature(helper->configuration().hasEnergyProfile(), 14648);
    feature(helper->configuration().hasStoredValuesQJ(), 14940);
    feature(helper->configuration().hasSnapshot(), 14941);
    feature(helper->configuration().hasUserConfigQ10(), 14636);
    feature(helper->configuration().hasThd(), 14679);
    feature(helper->configuration().hasThd() && helper->configuration().isVersionH03To89WithA(), 15113);
    feature(qjSoftCharAt(t, 5) == 'D', 14649);
    feature(helper->network().hasLosses(), 14635);
    feature(helper->configuration().hasPowerMonitoring(), 14639);
    feature(helper->configuration().hasVoltageQuality(), 14637);
    feature(helper->configuration().hasUserConfigS4(), 14634);
    feature(helper->configuration().isApparent(), 14938);
    feature(helper->configuration().hasFrequencyMonitoring(), 14638);
    feature(helper->versions().isVersionH03To89() && helper->designation().hasSecondLoadProfile(), 15108);
    feature(helper->versions().isVersionH04To79() && helper->configuration().hasUserConfigS24(), 15214);
    if (helper->hasDemand()) {
        item(14939, CString());
        const char letter = helper->texts().getUserConfigurationChar17();
        if (letter == 'P' || letter == 'S')
            out += getResourceText(15077);
        else if (letter == 'R')
            out += getResourceText(15033);
    }
    feature(helper->configuration().hasStom(), 14683);
    feature(helper->configuration().hasQuadrantSplit(), 14680);
    if (helper->configuration().isTransmittingContacts1()) {
        item(14640, CString());
        const char contact = qjSoftCharAt(t, 14);
        if (contact == '3')
            out += "r3";
        else if (contact == '4')
            out += "r4";
    }
    feature(helper->configuration().isConfigClass7(), 15109);
    if (helper->versions().isVersionH03To89())
        item(14911, getResourceText(number(CalendarBase) == 0 ? 14912 : 14913));
    feature(helper->configuration().hasUserConfigA12(), 14641);
    return out;
}
