// The maker's meter families and their firmware generations, the
// communication unit, the configuration's default-value file and the objects
// of features that come in numbered variants.
#include <array>
#include <cstring>
#include <vector>

#include "base/Conversion.h"
#include "base/SafeFileName.h"
#include "base/StringList.h"
#include "dbinterfacecat/TableRequest.h"
#include "devicedescriptioncat/DD_CUConfigAnalyzer.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/ObjectGroup.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_PartReader.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

// The position is the family index used in kVersionFamilies and in the switches below, so entries
// must not be reordered. When kFamilyTableSize grows, a name has to be added too: too few
// initializers compile and leave null pointers at the end.
constexpr std::array<const char*, DD_Families::kFamilyTableSize> kFamilyNames = {
    "Classic B", "Classic C", "QJ",     "Tav",     "Kelban",
    "Oka",       "Fenwa",     "Plyma",  "Arvon",   "Belmora",
    "Communication Unit",
};

struct VersionFamily {
    char letter;
    int family;
};
// Maps the first letter of the software version to an index in kFamilyNames. Several letters may
// share a family: P and R both give 3, F and G both give 6.
constexpr VersionFamily kVersionFamilies[] = {
    {'B', 0}, {'C', 1}, {'H', 2}, {'P', 3}, {'R', 3}, {'Q', 4},
    {'I', 5}, {'F', 6}, {'G', 6}, {'M', 7}, {'A', 8}, {'T', 9},
};

// The communication unit's firmware generation by the number in
// "CFG02.FirmwareVersion.0".
constexpr std::array<const char*, 13> kCuFirmwareCodes = {
    "Z44", "R41", "D42", "D43", "Z45", "D50", "D90", "Z51", "D60", "Z91", "D71", "D72", "D82",
};
// Marks a firmware number that was read but lies outside kCuFirmwareCodes, as opposed to the empty
// text for a number that could not be read.
constexpr const char* kMissingDefinition = "Missing Definition";

// Summary label first, then the generations in their fixed order.
constexpr const char* kClassicGenerations[] = {"Bxx/Cxx", "B07", "B08", "C06", "B09", "C07", "C08",
                                               "B10",     "B11", "C09", "B12", "B14", "B20"};
constexpr const char* kFenwaGenerations[] = {"Fxx/Gxx", "F03", "G01", "G02", "G03", "F05"};

struct BasicCurrent {
    float amperes;
    const char* text;
};
// Must stay as long as kBasicCurrents, because getBasicCurrentByCode checks the code against that
// table's size before indexing either one. Codes 4 to 10 give 0 and an empty text.
constexpr std::array<BasicCurrent, 11> kBasicCurrentsPlyma = {{
    {5, "5 A"}, {10, "10 A"}, {20, "20 A"}, {40, "40 A"}, {0, ""}, {0, ""}, {0, ""}, {0, ""}, {0, ""}, {0, ""}, {0, ""},
}};
// The families P/Q/R and Q; the others differ at code 1 only.
constexpr std::array<BasicCurrent, 11> kBasicCurrents = {{
    {1, "1 A (200%)"},
    {1.5F, "1.5 A"},
    {5, "5 A (200%)"},
    {1, "1 A (1000%)"},
    {5, "5 A"},
    {10, "10 A"},
    {20, "20 A"},
    {40, "40 A"},
    {2, "2 A"},
    {0.3F, "0.3 A"},
    {5, "5 A (400%)"},
}};
// Replaces the 1.5 A of code 1 for families other than 3 and 4.
constexpr BasicCurrent kBasicCurrent1OfOthers = {2, "2 A"};
constexpr std::array<const char*, 4> kNominalCurrentTexts = {"5", "10", "20", "40"};

// The four kinds of communication unit by the first four characters of
// their face-plate type: kinds 1 to 3 form one class, kind 4 the other.
constexpr const char* kCuKindPrefixes[] = {"CUG1", "CUG2", "CUG3", "CUE4"};

constexpr const char* kDemandMonitors[] = {"DMT01", "DMT02", "DMT03", "DMT04",
                                           "DMT05", "DMT06", "DMT07", "DMT08"};
constexpr const char* kLossQuantitiesPQR[] = {"MQT16", "MQT17", "MQT18", "MQT19"};
// Starts one number lower than the P/Q/R list, at MQT15 instead of MQT16.
constexpr const char* kLossQuantities[] = {"MQT15", "MQT16", "MQT17", "MQT18"};
constexpr const char* kLossQuantitiesS29[] = {"MQT26", "MQT27"};
// One register with its entry for the code list; onlyS29 marks those that count only if the
// designation has its S at 29.
struct LossRegister {
    const char* name;
    const char* code;
    bool onlyS29;
};
constexpr LossRegister kLossRegisters[] = {
    {"ERT15", "4100", false}, {"ERT16", "4200", false}, {"ERT17", "4300", false},
    {"ERT18", "4400", false}, {"ERT26", "4C00", true},  {"ERT27", "4D00", true},
};
// Only these four are switched on and off. ERT17 and ERT18 appear in kLossRegisters but keep their
// state.
constexpr const char* kSwitchedLossRegisters = "ERT15,ERT16,ERT26,ERT27";
constexpr const char* kSignalSources = "SIS01,SIS02,SIS03,SIS04,SIS05,SIS06,SIS07,SIS08,SIS09,SIS10,SIS11,SIS12,SIS13,SIS14";

// Takes the table by reference so that its length N is deduced. A plain pointer would not compile
// here. Stops at the first available object.
template <size_t N>
bool anyAvailable(const DD_Helper& helper, const char* const (&names)[N])
{
    for (const char* name : names)
        if (helper.objects().isObjectAvailable(name))
            return true;
    return false;
}

} // namespace

CString DD_Families::getFamilyName(int index)
{
    return index >= 0 && index < kFamilyTableSize ? CString(kFamilyNames[static_cast<size_t>(index)]) : CString();
}

// Inverse of getFamilyName: "Oka" gives 5 and getFamilyName(5) gives "Oka". Empty and unknown
// names give -1, which getFamilyName turns back into an empty text.
int DD_Families::findFamilyIndex(const CString& name)
{
    if (name.IsEmpty())
        return -1;
    for (int i = 0; i < kFamilyTableSize; ++i)
        if (name == kFamilyNames[static_cast<size_t>(i)])
            return i;
    return -1;
}

void DD_Families::installFamilyTable()
{
    // Makes table requests translate family names with the same numbering as kFamilyNames.
    DeviceDescRequest::setFamilyCodeLookup(&DD_Families::findFamilyIndex);
}

int DD_Families::getFamilyIndexFromVersion(const CString& softwareVersion, const CString& cuVersion,
                                         bool isCommunicationUnit)
{
    // A communication unit is recognised by its own version alone and returns here, so the meter's
    // software version is ignored. A version "D50" qualifies, "Z45" gives -1.
    if (isCommunicationUnit)
        return !cuVersion.IsEmpty() && cuVersion[0] == 'D' ? kCommunicationUnitFamily : -1;
    if (softwareVersion.IsEmpty())
        return -1;
    for (const VersionFamily& entry : kVersionFamilies)
        if (softwareVersion[0] == entry.letter)
            return entry.family;
    return -1;
}

CString DD_Families::getFirmwareGenerationCode(int entry, int familyIndex)
{
    // Generic over the array type because the two lists differ in length; std::size needs the real
    // array. An entry outside the list gives an empty text, which lets a caller count upwards
    // until nothing comes back.
    const auto pick = [entry](const auto& list) {
        const int count = static_cast<int>(std::size(list));
        return entry >= 0 && entry < count ? CString(list[entry]) : CString();
    };
    switch (familyIndex) {
    case 0:
    case 1:
        return pick(kClassicGenerations);
    case 6:
        return pick(kFenwaGenerations);
    case kCommunicationUnitFamily:
        // Offers only the first four codes, Z44 to D43, although getCuFirmwareVersionCode uses the
        // whole table.
        return entry >= 0 && entry <= 3 ? CString(kCuFirmwareCodes[static_cast<size_t>(entry)]) : CString();
    default:
        return CString();
    }
}

// Both outputs are reset first, so a caller never sees old values. Family 9 stops there, as its
// currents come from getNominalCurrentCodeText. An unknown code leaves family 7 with an empty text
// but gives the others "0 A".
void DD_Families::getBasicCurrentByCode(int code, int familyIndex, float& amperes, CString& text)
{
    amperes = 0;
    text.Empty();
    if (familyIndex == 9)
        return;
    const bool inTable = code >= 0 && code < static_cast<int>(kBasicCurrents.size());
    if (familyIndex == 7) {
        if (inTable) {
            amperes = kBasicCurrentsPlyma[static_cast<size_t>(code)].amperes;
            text = kBasicCurrentsPlyma[static_cast<size_t>(code)].text;
        }
        return;
    }
    if (!inTable) {
        text = "0 A";
        return;
    }
    const bool tav = familyIndex == 3 || familyIndex == 4;
    // Code 1 gives 1.5 A for families 3 and 4 and 2 A for the others; code 4 gives 5 A for both
    // groups.
    const BasicCurrent& entry = code == 1 && !tav ? kBasicCurrent1OfOthers : kBasicCurrents[static_cast<size_t>(code)];
    amperes = entry.amperes;
    text = entry.text;
}

// Only family 9 has these codes. The text is the bare number without a unit: code 2 gives "20".
CString DD_Families::getNominalCurrentCodeText(int code, int familyIndex)
{
    if (familyIndex != 9 || code < 0 || code >= static_cast<int>(kNominalCurrentTexts.size()))
        return CString();
    return kNominalCurrentTexts[static_cast<size_t>(code)];
}

CString DD_Families::getCuFirmwareVersionCode() const
{
    const std::optional<std::int64_t> number = m_parts.readNumber("CFG02.FirmwareVersion.0");
    if (!number)
        return CString();
    // Compared in 64 bits before the cast, so a negative or huge number cannot wrap into a valid
    // index. Number 5, for example, gives "D50".
    if (*number < 0 || *number >= static_cast<std::int64_t>(kCuFirmwareCodes.size()))
        return kMissingDefinition;
    return kCuFirmwareCodes[static_cast<size_t>(*number)];
}

CString DD_Families::getCuExtendedFirmwareVersion() const
{
    return m_helper.isCuConfigD() ? m_parts.readText("CFG02.ExtendedFirmwareVersion.0").value_or(CString()) : CString();
}

CString DD_Families::getCuExtendedFirmwareVersionField() const
{
    // Fields count from 0, so this is the second piece of the version text.
    return StringList(getCuExtendedFirmwareVersion(), ". ", true).getAt(1);
}

CString DD_Families::getPisString21() const
{
    // The cast yields null both for a missing element and for one that is not a visible string, so
    // one test covers both cases.
    const auto* part = dynamic_cast<const MorivaVisibleString*>(m_parts.findListElement("PIS01", "String", 21));
    return part != nullptr ? part->getValue() : CString();
}

CString DD_Families::getFacePlateDefaultValueType() const
{
    return m_helper.configuration().isCuArticle()
               ? m_parts.readText("CFG02.DefValTypeOnFacePlate.0").value_or(CString())
               : CString();
}

CString DD_Families::getNominalVoltageText() const
{
    CString text;
    text.Format("%d V", m_helper.ratings().getNominalVoltage());
    return text;
}

CString DD_Families::getBasicCurrentString() const
{
    float amperes = 0;
    CString text;
    m_helper.ratings().getBasicCurrentText(amperes, text);
    return text;
}

CString DD_Families::getCuType() const
{
    const DD_CUConfigAnalyzer* analyzer = m_helper.getCuConfigAnalyzer();
    return analyzer != nullptr ? analyzer->getFacePlateType() : CString();
}

int DD_Families::getCuHardwareId() const
{
    const DD_CUConfigAnalyzer* analyzer = m_helper.getCuConfigAnalyzer();
    return analyzer != nullptr ? analyzer->getHardwareIdValue() : 0;
}

bool DD_Families::isCuKind1To3() const
{
    // Without an analyzer getCuType is empty, so this and isCuKind4 are both false: a unit of
    // unknown type belongs to neither class.
    const CString prefix = getCuType().Left(4);
    return prefix.GetLength() == 4 &&
           (prefix == kCuKindPrefixes[0] || prefix == kCuKindPrefixes[1] || prefix == kCuKindPrefixes[2]);
}

bool DD_Families::isCuKind4() const
{
    const CString prefix = getCuType().Left(4);
    return prefix.GetLength() == 4 && prefix == kCuKindPrefixes[3];
}

bool DD_Families::cuConfigurationHasT() const
{
    const CString id = m_helper.getCuConfigurationId();
    return m_helper.isCuConfigD() && id.GetLength() >= 7 && id[6] == 'T';
}

// Builds the name from a variant and the software version, with an F between them for certain
// meters that are not four-wire. Empty means that there is no defaults file to look for.
CString DD_Families::getConfigDefaultsFileName() const
{
    const CString version = m_helper.getSoftwareVersion();
    CString name;
    if (m_helper.hasUserConfiguration()) {
        const std::optional<CString> user = m_parts.userConfiguration();
        if (!user)
            return CString();
        const CString first = user->Left(1);
        // The F needs both class 7 and a connection that is not four-wire. With first character
        // "4" and version "H05" the other case gives "C4_H05".
        if (!m_helper.configuration().isConfigClass7() || m_helper.network().isFourWire())
            name.Format("C%s_%s", first.GetString(), version.GetString());
        else
            name.Format("C%sF_%s", first.GetString(), version.GetString());
    } else {
        if (!((m_helper.isFamilyPQR() && m_helper.versions().isVersionP05Plus()) ||
              m_helper.versions().isVersionR05Plus() || m_helper.versions().isVersionP50Plus()))
            return CString();
        const CString variant = m_helper.fields().getDesignationChar39();
        // Here the wiring alone decides on the F: variant "S" with version "P06" gives "S_P06" on
        // four wires and "SF_P06" otherwise.
        name.Format(m_helper.network().isFourWire() ? "%s_%s" : "%sF_%s", variant.GetString(), version.GetString());
    }
    // The texts come from the meter: only a plain name may reach a path.
    return isSafeFileNameText(name) ? name : CString();
}

bool DD_Families::applyDefaultValues(const CString& fileName)
{
    return m_helper.getDeviceDescription() != nullptr && m_helper.getDeviceDescription()->applyDefaultValues(fileName);
}

bool DD_Families::hasDemandMonitorObjects() const
{
    return m_helper.hasDemandMonitoring() && anyAvailable(m_helper, kDemandMonitors);
}

bool DD_Families::hasLossesEnabled() const
{
    // Checked first: objects that happen to be available do not count if the network side reports
    // no losses.
    if (!m_helper.network().hasLosses())
        return false;
    if (m_helper.isFamilyPQR())
        return anyAvailable(m_helper, kLossQuantitiesPQR);
    return anyAvailable(m_helper, kLossQuantities) ||
           (m_helper.designation().hasLetterS29() && anyAvailable(m_helper, kLossQuantitiesS29));
}

// Joins the codes of the available registers, in table order, between a fixed start and end. With
// only ERT15 and ERT17 available the result is "FEFF410043009703FFFF"; with none, the start and
// end remain.
CString DD_Families::getLossRegisterCodeList() const
{
    const bool s29 = m_helper.designation().hasLetterS29();
    CString list = "FEFF";
    for (const LossRegister& entry : kLossRegisters)
        if ((!entry.onlyS29 || s29) && m_helper.objects().isObjectAvailable(entry.name))
            list += entry.code;
    return list + "9703FFFF";
}

CString DD_Families::getRegisterMeasuredQuantities(const CString& registerName, bool quantities) const
{
    // Only the last two characters of the argument count, so "MQT26" leads to ERT26 just as
    // "ERT26" does.
    const CString name = "ERT" + registerName.Right(2);
    if (!quantities)
        return name;
    const std::optional<CString> second = m_parts.readText(name + ".MeasuredQuantity2.0");
    const std::optional<CString> third = m_parts.readText(name + ".MeasuredQuantity3.0");
    // Both texts must be readable, otherwise the register name stands in for them. An empty second
    // quantity is left out, so that the list does not begin with a comma.
    if (!second || !third)
        return name;
    return second->IsEmpty() ? *third : *second + "," + *third;
}

void DD_Families::activateLossRegisters()
{
    m_helper.objects().setObjectsActiveFlag(kSwitchedLossRegisters, true);
}

void DD_Families::deactivateLossRegisters()
{
    m_helper.objects().setObjectsActiveFlag(kSwitchedLossRegisters, false);
}

// Collects the candidates first, strikes out those in use and switches off the rest at the end. If
// one of the three sources of information is missing, nothing is changed, since a source in use
// could not be recognised.
void DD_Families::deactivateUnusedSignalSources()
{
    if (!m_helper.isClassicFamily() || m_helper.getDeviceDescription() == nullptr)
        return;
    ModelInfo info(m_helper.getDeviceDescription());
    if (!m_parts.query(info, "IHU01.ControlSignalforStrongDCFieldDetection.0!CLK01.SynchronisationSource.0"))
        return;
    // The part numbers follow the order of the names in the query, so the two must be changed
    // together.
    const auto* strongField = dynamic_cast<const MorivaNumValue*>(info.getPart(0));
    const auto* synchronisation = dynamic_cast<const MorivaVisibleString*>(info.getPart(1));
    const auto* event = dynamic_cast<const MorivaVisibleString*>(m_parts.findListElement("EVT01", "String", 0));
    if (strongField == nullptr || synchronisation == nullptr || event == nullptr)
        return;

    CString used;
    // Brings the number into the form of the names in kSignalSources, padded to two digits: 3
    // becomes "SIS03".
    used.Format("SIS%.2i", static_cast<int>(strongField->getValue64()));
    const StringList sources(kSignalSources, ",", true);
    std::vector<CString> remaining;
    for (int i = 0; i < sources.getCount(); ++i) {
        const CString source = sources.getAt(i);
        if (source != used && source != synchronisation->getValue() && source != event->getValue())
            remaining.push_back(source);
    }
    // A source that an input takes is in use as well.
    const ObjectGroup* inputs = m_helper.getObjectGroup("SIT");
    // Without an SIT group the loop does not run, and an input whose signal cannot be read
    // protects no source.
    for (int i = 0; inputs != nullptr && i < inputs->getObjectCount(); ++i) {
        const std::optional<CString> signal = m_parts.readText(inputs->getObject(i)->getName() + ".InputSignal.0");
        if (!signal)
            continue;
        for (auto it = remaining.begin(); it != remaining.end(); ++it) {
            if (*it == *signal) {
                remaining.erase(it);
                // Needed after erase, which invalidates the iterator. Nothing is missed, because
                // each name occurs only once in the list.
                break;
            }
        }
    }
    // Sources the meter does not have are skipped, as the list names all fourteen regardless of
    // the device.
    for (const CString& source : remaining)
        if (m_helper.objects().isObjectAvailable(source))
            m_helper.objects().setObjectsActiveFlag(source, false);
}
