// Whether an object of the description exists on the meter type: five code
// lists per family decide how a group is tested, and the ruled groups have
// a rule each, by index.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_HelperTables.h"
#include "devicedescriptioncat/DD_ObjectName.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_PartReader.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"

using namespace dd_tables;

namespace {

// How a group is tested; a code on several lists takes the first here.
enum class Test : unsigned char { Excluded, Limited, Free, Cts, Ruled, State };

// Comma-separated group codes, one text for each way of testing. The values here are the defaults,
// which familyLists replaces or extends. A code on none of the lists is judged by the object's
// state, so leaving a code out is a decision too.
struct AvailabilityLists {
    CString excluded;
    CString limited = "CAD,LAD,MDR,CDR,OTR,MPF,DMC,DMT,PMC,PMT,GTR,VQM,ASS";
    CString cts = "CTS";
    // A code belongs here only together with a rule in isRuledAvailable, which answers false for a
    // code it does not know.
    CString ruled = "ERG,ERT,PRV,TOU,TOO,PFR,SIT,LDP,STV,MRT,RCR,CIS,RCS,IMC,SOT,DPL,DPS,GDO,RST,IVC,IVA,IVP,IVF,IVQ,"
                    "SNC,IVV,ERL,LDT,TRF,CUP,CUC,IEV,MIV,SIS,THD,MQT,IDN,CTV,CMA,DRT,CHR,BCC,CHR,EPC,EVM,MBA,MAS,IHU,"
                    "GCS,MUR,ETR,IPQ,ASC,CIA,CMC";
    CString free = "IDS,CFG,PFC,ERC,DRC,EVL,CTM,STM,END,ALW,NTU,NVR,KAS,KBS,SET,CAL,RLK,CLK,EVT,IVG,ERR,DAP,SAL,ULV,PSR,"
                   "IEC,HDL,MMS,ARW,ITP,PIS,MCD,TTC,PSV,SVP,DLF,FCD,CST,GSI,DMM,TMC";
};

// The lists of one family (and variant), split once: every lookup of every
// object asks them.
class AvailabilityTable {
public:
    // The map is filled from the member copy of the lists, not from the argument. No pointer into
    // the lists outlives the call, so a table can be moved about inside the vector that holds it.
    explicit AvailabilityTable(const AvailabilityLists& lists) : m_lists(lists)
    {
        // This order is the precedence and must agree with the one in testOf. emplace keeps the
        // entry that is already there, so a code on two lists takes the earlier one: IVG of
        // FamilyI is on the excluded and the free list and ends up Excluded.
        const std::pair<const CString*, Test> order[] = {{&m_lists.excluded, Test::Excluded},
                                                         {&m_lists.limited, Test::Limited},
                                                         {&m_lists.free, Test::Free},
                                                         {&m_lists.cts, Test::Cts},
                                                         {&m_lists.ruled, Test::Ruled}};
        for (const auto& [list, test] : order) {
            const StringList codes(*list, ",", true);
            for (int i = 0; i < codes.getCount(); ++i)
                m_tests.emplace(codes.getAt(i).str(), test);
        }
    }

    Test testOf(const CString& code) const
    {
        // A list holds a code when its text does: a code of three list
        // characters is one of its entries, anything else is looked for in
        // the text.
        const std::string_view text(code.GetString());
        if (text.size() == 3 && text.find(',') == std::string_view::npos) {
            // The usual path is one hash lookup; a three-character code that is on no list goes to
            // the state test.
            const auto it = m_tests.find(std::string(text));
            return it != m_tests.end() ? it->second : Test::State;
        }
        // The same precedence as in the constructor: the first list whose text contains the code
        // decides.
        for (const auto& [list, test] : {std::pair{&m_lists.excluded, Test::Excluded},
                                         std::pair{&m_lists.limited, Test::Limited}, std::pair{&m_lists.free, Test::Free},
                                         std::pair{&m_lists.cts, Test::Cts}, std::pair{&m_lists.ruled, Test::Ruled}})
            if (list->Find(code) >= 0)
                return test;
        return Test::State;
    }

private:
    // Kept beside the map because testOf still searches the texts for codes of another form.
    AvailabilityLists m_lists;
    std::unordered_map<std::string, Test> m_tests;
};

// Starts from the defaults. An assignment drops the default list of that kind, while += adds to it
// and therefore needs its leading comma. The variant matters only for FamilyPQR and for the
// families of the default branch.
AvailabilityLists familyLists(MeterFamily family, bool variant)
{
    AvailabilityLists lists;
    switch (family) {
    case MeterFamily::ConfigurationPair:
        lists.excluded = "LAV";
        // CAD and LAD leave the limited list for the ruled one, so here they depend on demand and
        // user configuration instead of their logical name. Codes the shorter lists no longer
        // name, such as ASS, EPC or MUR, fall to the state test.
        lists.limited = "MDR,CDR,OTR,MPF,DMC,DMT,PMC,PMT,GTR,VQM";
        lists.ruled = "CAD,LAD,ERG,ERT,PRV,TOU,TOO,PFR,SIT,LDP,STV,MRT,RCR,CIS,RCS,IMC,SOT,DPL,DPS,GDO,RST,IVC,IVA,IVP,"
                      "IVF,IVQ,SNC,IVV,ERL,LDT,TRF,CUP,CUC,IEV,MIV,SIS,THD,MQT,IDN,CTV,CMA,DRT,CHR,BCC,IPQ";
        break;
    case MeterFamily::Classic:
        // This puts DEL under the logical-name test; the LogEnabled rule for DEL is used by
        // FamilyPQR, whose ruled list names it.
        lists.limited += ",DEL";
        lists.ruled += ",LAV,IMV";
        break;
    case MeterFamily::FamilyI:
        // Several of these codes, such as IMC, IVC and IVV, are on the ruled list below as well.
        // Exclusion comes first, so their rules are not reached for this family.
        lists.excluded = "PMC,PMT,DMT,DMC,MPF,LAD,IVG,IVC,MQE,IMC,IVV,IVP,IVA,IVF,IPQ,LAV";
        // EVL is moved here from the free list, which makes it depend on the anti-tampering
        // designation.
        lists.ruled = "ERG,ERT,PRV,TOU,TOO,PFR,SIT,LDP,STV,MRT,RCR,CIS,RCS,IMC,SOT,DPL,DPS,GDO,RST,IVC,IVA,IVP,IVF,IVQ,"
                      "SNC,IVV,ERL,LDT,TRF,CUP,CUC,IEV,MIV,SIS,THD,MQT,IDN,CTV,CMA,DRT,EVL,EVT";
        lists.free = "IDS,CFG,PFC,ERC,DRC,CTM,STM,END,ALW,NTU,NVR,KAS,KBS,SET,CAL,RLK,CLK,IVG,ERR,DAP,SAL,ULV,PSR,IEC,"
                     "HDL,MMS,ARW,ITP,PIS,MCD,TTC";
        break;
    // With the variant, LAV is on no list and so is judged by its state, while CDR is gone
    // altogether. Without it, CDR takes the limited test and LAV is excluded.
    case MeterFamily::FamilyPQR:
        // The variant: letter T.
        lists.excluded = variant ? "CDR" : "LAV";
        // PFC moves from the free to the limited list, so it needs an active logical name here.
        // The PFR rule relies on that when it asks for PFC01.
        lists.limited += ",PFC,CDM,CCM";
        lists.ruled += ",DEL";
        lists.free.Replace("PFC,", "");
        lists.free += ",FIT";
        break;
    // Without the variant, SSP is on no list and is judged by its state; with it, SSP needs an
    // active logical name.
    default:
        // The variant: user configuration D.
        if (variant)
            lists.limited += ",SSP";
        break;
    }
    return lists;
}

// The lists do not change: one table for each family and variant.
const AvailabilityTable& availabilityTable(MeterFamily family, bool variant)
{
    // Built on the first call and shared by all later ones; the language makes sure that the
    // initialisation runs once even with several threads.
    static const std::vector<AvailabilityTable> tables = [] {
        std::vector<AvailabilityTable> made;
        // The order of the two loops fixes the index used below: family outside, variant false
        // before true.
        for (int f = 0; f < kMeterFamilyCount; ++f)
            for (const bool v : {false, true})
                made.emplace_back(familyLists(static_cast<MeterFamily>(f), v));
        return made;
    }();
    // Two tables for each family: a family of value 3 with the variant is at 3 * 2 + 1 = 7. This
    // needs the enumerators to run from 0 to kMeterFamilyCount - 1 without gaps.
    return tables[static_cast<std::size_t>(family) * 2 + (variant ? 1 : 0)];
}

} // namespace

// Reduces the name to one object, finds the test for its group code in the family's table and runs
// it. Rules that depend on another object come back through here, so a new rule must not lead back
// to the object being asked.
bool DD_Objects::isObjectAvailable(const CString& objectName) const
{
    CString name = objectName;
    // Only a name with exactly two operands is cut to its first one; "MQT01+MQT02" is answered for
    // MQT01.
    if (name.Find('+') >= 0) {
        const StringList pair(name, "+", true);
        if (pair.getCount() == 2)
            name = pair.getAt(0);
    }
    // A name that cannot be parsed is simply not available.
    const DD_ObjectName parsed(name);
    if (!parsed.isValid())
        return false;
    const CString code = parsed.getGroupCode();
    const int l = parsed.getIndex();

    // The variant is worked out only for families whose lists depend on it; for ConfigurationPair,
    // Classic and FamilyI it stays false.
    const MeterFamily family = m_helper.getMeterFamily();
    bool variant = false;
    if (family == MeterFamily::FamilyPQR)
        variant = m_helper.designation().isVariantLetterT();
    else if (family != MeterFamily::ConfigurationPair && family != MeterFamily::Classic && family != MeterFamily::FamilyI)
        variant = m_helper.isCuConfigD();

    // The rules read the object's own parts: an entry such as "ERT01-2" (an
    // attribute of a capture list) or "ERG01-SV" is asked by its object.
    const CString base = parsed.getBaseName();
    bool result;
    switch (availabilityTable(family, variant).testOf(code)) {
    case Test::Excluded: result = false; break;
    case Test::Limited: result = isLimitedAvailable(base); break;
    case Test::Free: result = isFreeAvailable(code, l); break;
    case Test::Cts: result = isCtsAvailable(base, l); break;
    case Test::Ruled: result = isRuledAvailable(base, code, l); break;
    default: result = isObjectStateOne(base); break;
    }

    // A secondary value needs its object and also a place in the stored-values capture list. That
    // second question uses the name with its suffix: "ERG01-SV" first takes the rule of ERG01 and
    // is then looked up as "ERG01-SV".
    if (result && parsed.isSecondaryValue())
        result = m_helper.configuration().isInStoredValuesCaptureList(name);
    return result;
}

// An active logical name is the basic condition, and the table of index limits can only narrow it
// further.
bool DD_Objects::isLimitedAvailable(const CString& name) const
{
    bool r = isDynamicNameActive(name);
    const bool fi = m_helper.isFamilyI();
    const bool pqr = m_helper.isFamilyPQR();
    // FamilyI has one MDR, CDR and CAD each. With isVersionI05Plus and eight energy registers the
    // limit rises to four for MDR and CDR and to two for CAD.
    int x = 1;
    int y = 1;
    if (fi && m_helper.versions().isVersionI05Plus() && m_helper.fields().getERegCount() == 8) {
        x = 4;
        y = 2;
    }
    const int demandLimit = m_helper.versions().isVersionP06Plus() ? 24 : 8;
    struct Limit {
        const char* code;
        int limit;
        bool family;
    };
    // A code may have one row for each family, as MDR has with x for FamilyI and demandLimit for
    // FamilyPQR. The flag in the last column says whether the row concerns the current family.
    const Limit limits[] = {{"CDR", x, fi},   {"CAD", y, fi},           {"MDR", x, fi},
                            {"OTR", 5, fi},   {"OTR", 7, pqr},          {"MDR", demandLimit, pqr},
                            {"CDR", demandLimit, pqr}, {"CDM", 2, pqr}, {"CCM", 2, pqr}};
    // Once r is false it stays false and the remaining rows are not asked.
    for (const Limit& limit : limits)
        r = r && m_helper.configuration().isIndexWithinLimit(r && limit.family, limit.code, name, limit.limit);
    return r;
}

// Free groups exist without looking at the object. ARW is the one exception, with an index limit
// for FamilyI and FamilyPQR.
bool DD_Objects::isFreeAvailable(const CString& code, int l) const
{
    if (code != "ARW")
        return true;
    if (m_helper.isFamilyI())
        return l <= 7;
    if (m_helper.isFamilyPQR())
        return l <= (m_helper.designation().isVariantLetterF() ? 12 : 13);
    return true;
}

// Needs a filled logical name but does not ask whether it is active: "00007F000000" passes here,
// unlike in isDynamicNameActive. FamilyPQR and FamilyI limit the index as well.
bool DD_Objects::isCtsAvailable(const CString& name, int l) const
{
    const bool d = hasDynamicNameText(name);
    if (m_helper.isFamilyPQR()) {
        // Sixteen objects are the base for FamilyPQR. With isVersionP05Plus or isVersionP50Plus it
        // becomes 32 for hardware variant 1 and 24 otherwise, so CTS30 exists only in the first
        // case.
        int n = 16;
        if (m_helper.versions().isVersionP05Plus() || m_helper.versions().isVersionP50Plus())
            n = m_helper.designation().isHardwareVariant(1) ? 32 : 24;
        return d && l <= n;
    }
    if (m_helper.isFamilyI())
        return d && l <= 8;
    return d;
}

// The activation delay of an object decides when it has one.
bool DD_Objects::activationDelayRule(const CString& name, bool reached) const
{
    // A delay that can be read overrides the caller's answer: 0 means absent even if reached is
    // true, and another value means present even if it is false. reached counts only when the
    // object has no such part.
    if (const std::optional<std::int64_t> delay = m_parts.readNumber(name + ".ActivationDelay.0"))
        return *delay != 0;
    return reached;
}

// One block for each group code, and each block returns, so the first match is final. Within a
// block the special indices come before the general answer, which makes the order of the tests
// part of the rule. Several blocks test a family only to split cases; which families reach a block
// at all is settled by the lists of familyLists.
bool DD_Objects::isRuledAvailable(const CString& name, const CString& code, int l) const
{
    const MeterFamily family = m_helper.getMeterFamily();
    const bool pair = family == MeterFamily::ConfigurationPair;
    const bool classic = family == MeterFamily::Classic;
    const bool fi = family == MeterFamily::FamilyI;
    const bool pqr = family == MeterFamily::FamilyPQR;
    const bool ft = family == MeterFamily::FamilyT;
    const bool fm = family == MeterFamily::FamilyM;
    const bool p05 = m_helper.versions().isVersionP05Plus();
    const bool p50 = m_helper.versions().isVersionP50Plus();
    const bool r05 = m_helper.versions().isVersionR05Plus();
    const bool w4 = m_helper.network().isFourWire();
    const bool w3 = m_helper.network().isThreeWire();
    const bool hi = m_helper.hasInstantaneousValues();

    // The input exists when a signal is assigned to it. The '$' is removed before the comparison,
    // so "$NTU01" counts as unassigned just like "NTU01" and an empty text.
    if (code == "SIT") {
        const std::optional<CString> signal = m_parts.readText(name + ".InputSignal.0");
        if (!signal)
            return false;
        CString text = *signal;
        text.Remove('$');
        return !text.IsEmpty() && text != "NTU01";
    }
    if (code == "TOU")
        return m_helper.hasTou();
    if (code == "MQT") {
        // For FamilyI only MQT02 depends on support and state; the other indices up to 9 are taken
        // as present.
        if (fi)
            return l == 2 ? isObjectSupported(name) && isObjectStateOne(name) : l <= 9;
        if (pqr)
            return isObjectSupported(name) && isObjectStateOne(name);
        if (!isObjectSupported(name))
            return false;
        if (pair) {
            // Has to come before the register test: the ERT rule denies 19 and 20 for this family,
            // so MQT19 and MQT20 would be lost with it.
            if (l == 19 || l == 20)
                return true;
            // Every other quantity follows the register of the same index, MQT05 that of ERT05.
            // MQT37 to MQT40 are therefore absent, as the ERT rule denies those registers.
            CString registerName = name;
            registerName.Replace("MQT", "ERT");
            return isObjectAvailable(registerName);
        }
        return isObjectStateOne(name);
    }
    if (code == "SIS") {
        switch (family) {
        case MeterFamily::FamilyI:
            if (between(l, 3, 6) || l == 11)
                return false;
            return l == 8 ? isObjectStateOne(name) && m_helper.hasDemand() : isObjectStateOne(name);
        case MeterFamily::Classic:
            // Signals 15 and 16 follow from version, designation or configuration, and their state
            // is not asked.
            if (l == 15)
                return m_helper.versions().isVersionB31Plus() && m_helper.designation().hasDesignationT27();
            if (l == 16)
                return (m_helper.versions().isVersionB32Plus() && m_helper.designation().hasAntiTampering()) ||
                       m_helper.configuration().isStrongDcFieldSignal16();
            return isObjectStateOne(name);
        case MeterFamily::FamilyPQR:
            return oneOf(l, {1, 2, 4, 5, 7, 8}) && isObjectStateOne(name);
        case MeterFamily::ConfigurationPair:
            // User configuration A12 switches between two sets: without it signals 1 to 3 exist if
            // the meter has tariffs, with it signal 11 does.
            if (between(l, 1, 3))
                return !m_helper.configuration().hasUserConfigA12() && m_helper.designation().hasTariffs();
            if (l == 7)
                return true;
            if (l == 11)
                return m_helper.configuration().hasUserConfigA12();
            if (between(l, 4, 6) || between(l, 8, 10))
                return false;
            return isObjectStateOne(name);
        case MeterFamily::FamilyT:
            return l == 1 && m_helper.designation().hasTariffs();
        default:
            return false;
        }
    }
    // Of the family lists, only the ruled list of ConfigurationPair names these codes. Indices 3
    // and 4 need user configuration R17, while 35 and 36 need demand without R17, so the two pairs
    // do not appear together.
    if (code == "CAD" || code == "LAD") {
        if (l == 1 || l == 2)
            return m_helper.hasDemand();
        if (l == 3 || l == 4)
            return m_helper.hasUserConfigR17();
        if (l == 35 || l == 36)
            return m_helper.hasDemand() && !m_helper.hasUserConfigR17();
        return false;
    }
    if (code == "ERT") {
        // The two index tests are joined before the conditional applies: 19, 20 and 37 to 40 are
        // denied, and any other index needs an active logical name.
        if (pair)
            return oneOf(l, {19, 20}) || between(l, 37, 40) ? false : isDynamicNameActive(name);
        // Registers 8 and 9 depend on the version alone; their logical name is not asked.
        if (ft)
            return l == 8 || l == 9 ? m_helper.versions().isVersionT05To19OrT25Plus() : isDynamicNameActive(name);
        if (!isDynamicNameActive(name))
            return false;
        if (fi)
            return l <= 8;
        // Registers 16 to 19 exist only with losses. The rest stops at 12, so 13 to 15 and
        // everything from 20 on are absent even with an active name.
        if (pqr)
            return between(l, 16, 19) ? m_helper.network().hasLosses() : l <= 12;
        return true;
    }
    if (code == "EVM")
        return ft ? isDynamicNameActive(name) && isObjectSupported(name) : m_helper.designation().hasAntiTampering();
    // The first four need only support; higher indices need the version as well.
    if (code == "MAS")
        return isObjectSupported(name) && (m_helper.versions().isVersionT04To19OrT24Plus() || between(l, 1, 4));
    if (code == "IHU")
        return isObjectSupported(name);
    if (code == "MBA")
        return isObjectStateOne(name) && isObjectSupported(name);
    if (code == "MUR")
        return isDynamicNameActive(name) && isObjectSupported(name);
    if (code == "ERG")
        return isErgAvailable(name, l);
    // Indices 1 to 3 depend on tamper monitoring, and 4 to 6 on the quantities MQT13 to MQT15
    // together with DEL06. The middle one of each three, 2 and 5, also needs four-wire.
    if (code == "CHR") {
        if (l == 1 || l == 3)
            return m_helper.designation().hasTamperMonitoring();
        if (l == 2)
            return m_helper.designation().hasTamperMonitoring() && w4;
        if (l == 4)
            return isObjectAvailable("MQT13") && isObjectAvailable("DEL06");
        if (l == 5)
            return isObjectAvailable("MQT14") && isObjectAvailable("DEL06") && w4;
        if (l == 6)
            return isObjectAvailable("MQT15") && isObjectAvailable("DEL06");
        return false;
    }
    // Without TOU none exists. After that the letter tests T and F come before the version and
    // FamilyT tests, so a designation with one of these letters is settled there.
    if (code == "TOO") {
        if (!m_helper.hasTou())
            return false;
        if (fi)
            return !between(l, 6, 12) && l != 15;
        if (m_helper.designation().isVariantLetterT())
            return l < 9;
        // With p50 only 9 to 16 are left out. Otherwise 5 and 11 need p05, 6 and 12 are missing,
        // and the remaining indices exist.
        if (m_helper.designation().isVariantLetterF()) {
            if (p50)
                return !between(l, 9, 16);
            if (l == 5 || l == 11)
                return p05;
            return !(l == 6 || l == 12);
        }
        if (m_helper.versions().isVersionTx0())
            return l == 1 || l == 13;
        if (ft)
            return l == 13 && m_helper.fields().getTDesignationDigit9() == 1;
        return true;
    }
    if (code == "LDP")
        return l == 3 ? m_helper.designation().hasSecondLoadProfile() : m_helper.designation().hasLoadProfile();
    if (code == "EVL")
        return m_helper.designation().hasAntiTampering();
    // Index 10 follows the load profile in all three branches. The other special indices differ by
    // family, and an index without a test of its own exists.
    if (code == "DPL") {
        if (classic) {
            if (l == 10)
                return m_helper.designation().hasLoadProfile();
            if (l == 11)
                return m_helper.designation().hasSecondLoadProfile();
            if (l == 14)
                return m_helper.families().hasLossesEnabled();
            return true;
        }
        if (pqr) {
            if (l == 10)
                return m_helper.designation().hasLoadProfile();
            if (l == 11)
                return (p05 || p50) && m_helper.fields().getComBoardCode() == "4";
            // The letter T counts directly; otherwise character 39 must be "T" and one of the
            // three version tests must hold.
            if (l == 17)
                return m_helper.designation().isVariantLetterT() ||
                       ((p05 || r05 || p50) && m_helper.fields().getDesignationChar39() == "T");
            return l != 18;
        }
        // The families other than Classic and FamilyPQR. Index 17 is absent for all of them, while
        // 11 and 18 exist only for ConfigurationPair and only with the matching configuration.
        if (l == 10)
            return m_helper.designation().hasLoadProfile();
        if (l == 11)
            return pair && (m_helper.configuration().hasEnergyProfile() || m_helper.configuration().hasSnapshot());
        if (l == 14)
            return pair ? m_helper.network().hasLosses() : true;
        if (l == 15)
            return pair ? m_helper.configuration().hasStoredValuesQJ() : true;
        if (l == 17)
            return false;
        if (l == 18)
            return pair && m_helper.configuration().isSlidingDemand();
        return true;
    }
    if (code == "DPS") {
        if (classic)
            return l == 6 ? m_helper.designation().hasAlertLed() : true;
        switch (l) {
        // An empty optional is not equal to 1, so a configuration without this part also gives
        // false.
        case 3:
            return pair && m_helper.versions().isVersionH02To89() &&
                   m_parts.readNumber("CFG01.TestModeWGKEnabled.0") == std::int64_t{1};
        case 4:
            return m_helper.configuration().hasStom();
        case 5:
            return m_helper.versions().isVersionH02To89() && m_helper.hasDemand();
        case 6:
            return m_helper.designation().isVariantLetterF() || m_helper.versions().isVersionB31Plus();
        case 7:
            return m_helper.versions().isVersionH02To89();
        case 9:
            return pqr;
        default:
            return true;
        }
    }
    if (code == "PRV")
        return pair || classic || pqr ? true : m_helper.hasPrimaryValues();
    // For FamilyI index 2 is the fixed one, and 5 to 8 are added with isVersionI05Plus.
    if (code == "CIS") {
        if (fi)
            return l == 2 || (m_helper.versions().isVersionI05Plus() && between(l, 5, 8));
        if (pqr)
            return true;
        return m_helper.versions().isVersionB23Plus() || m_helper.fields().getTDesignationDigit9() == 2;
    }
    if (code == "STV")
        return l == 2 ? m_helper.configuration().hasSnapshot() : m_helper.hasStoredValues();
    // Exists once a time stamp is recorded: one character other than '0' among the first sixteen
    // is enough. All zeros, an empty text or a missing part mean no.
    if (code == "MRT") {
        const std::optional<CString> stamps = m_parts.readText(name + ".ResetTimeStamps.0");
        if (!stamps)
            return false;
        const CString head = stamps->Left(16);
        for (int i = 0; i < head.GetLength(); ++i)
            if (head[i] != '0')
                return true;
        return false;
    }
    if (code == "DRT")
        return m_helper.configuration().hasSnapshot();
    // With RCR every index exists. Without it, character 36 must be L, and the first two then
    // follow ASS01 and ASS02.
    if (code == "RCR") {
        if (m_helper.hasRcr())
            return true;
        if (!m_helper.designation().isDesignationChar36L())
            return false;
        if (l == 1)
            return isObjectAvailable("ASS01");
        if (l == 2)
            return isObjectAvailable("ASS02");
        return true;
    }
    if (code == "RCS")
        return m_helper.hasRcr();
    // Power factor is the basic condition, and the later steps can only take it away.
    if (code == "PFR") {
        bool r = m_helper.hasPowerFactor();
        const std::optional<std::int64_t> billing = m_parts.readNumber("CFG01.BillingPowerFactor.0");
        if (pqr) {
            // For these versions the power-factor object itself must be available too. r is kept
            // in the conjunction so that a present PFC01 does not bring back a meter without power
            // factor.
            if ((r && p05) || p50 || r05)
                r = r && isObjectAvailable("PFC01");
            // A BillingPowerFactor other than 0 removes the first object only. If the setting
            // cannot be read, the earlier answer stands.
            if (r && m_helper.versions().isVersionP04Plus() && l == 1 && billing)
                r = *billing == 0;
            return r;
        }
        // The same billing rule for the other families, without a version test; ConfigurationPair
        // is left out of it.
        if (l == 1 && !pair && r && billing)
            r = *billing == 0;
        return r;
    }
    // Support of the index is required first. The rest chooses between plain presence, the
    // object's state and the activation delay, and the delay is the fallback in each family except
    // FamilyT.
    if (code == "IMC") {
        if (!isObjectSupported(name))
            return false;
        switch (family) {
        case MeterFamily::ConfigurationPair:
            // These indices are present whatever their delay says, so they have to return before
            // the delay rule at the end.
            if (m_helper.versions().isVersionH01Plus() && (between(l, 11, 16) || between(l, 21, 53)))
                return true;
            // The delay decides if the object has one, and the state otherwise. For 83 to 85
            // below, only the state counts.
            if (m_helper.versions().isVersionH03To89() && (l == 81 || l == 82))
                return activationDelayRule(name, isObjectStateOne(name));
            if (m_helper.versions().isVersionH03To89() && between(l, 83, 85))
                return isObjectStateOne(name);
            return activationDelayRule(name, true);
        case MeterFamily::Classic:
            if (l == 60 || l == 86)
                return isObjectStateOne(name);
            if (oneOf(l, {63, 65}) || between(l, 70, 72))
                return true;
            return activationDelayRule(name, true);
        case MeterFamily::FamilyPQR:
            // The three exceptions inside the range, 60, 69 and 74, go to the delay rule together
            // with the indices outside it.
            if (between(l, 54, 80) && !oneOf(l, {60, 69, 74}))
                return isObjectStateOne(name);
            return activationDelayRule(name, true);
        case MeterFamily::FamilyT:
            return true;
        default:
            return activationDelayRule(name, true);
        }
    }
    if (code == "DEL") {
        // These three are judged by their logical name. The others need a LogEnabled value above
        // 0, and a missing part counts as not enabled.
        if (oneOf(l, {2, 8, 21}))
            return isDynamicNameActive(name);
        const std::optional<std::int64_t> enabled = m_parts.readNumber(name + ".LogEnabled.0");
        return enabled && *enabled > 0;
    }
    // Outside FamilyT the output needs a readable control signal other than "NTU01". The text is
    // compared as stored, without removing a '$' first.
    if (code == "SOT") {
        if (ft)
            return true;
        const std::optional<CString> signal = m_parts.readText(name + ".ControlSignal.0");
        return signal && *signal != "NTU01";
    }
    if (code == "GDO")
        return isGdoAvailable(name, l);
    if (code == "RST") {
        if (l == 1)
            return m_helper.hasStoredValues();
        if (l == 3)
            return m_helper.configuration().hasSnapshot();
        return true;
    }
    // Indices 4 and 11 need isNWire in both branches. For Classic the remaining ones depend on
    // instantaneous values or character 32, and the four-wire test applies to 2 and 6 only.
    if (code == "IVC") {
        const bool c32 = m_helper.designation().isDesignationChar32P();
        if (classic) {
            if (l == 1 || l == 3)
                return hi;
            if (l == 2)
                return w4 && hi;
            if (l == 4)
                return hi && m_helper.network().isNWire();
            if (l == 5 || l == 7)
                return c32;
            if (l == 6)
                return w4 && c32;
            if (between(l, 8, 10))
                return false;
            if (l == 11)
                return hi && m_helper.network().isNWire() && c32;
            return true;
        }
        // From 5 to 10 the indices repeat in threes: any wiring, four-wire, three-wire. A
        // three-wire ConfigurationPair has 5, 7, 8 and 10 but not 6 and 9.
        switch (l) {
        case 1:
            return hi || pair;
        case 2:
            return w4 && ((pqr && hi) || pair);
        case 3:
            // FamilyPQR has index 3 on any wiring, whereas ConfigurationPair has it only with
            // three wires.
            return (pqr && hi) || (pair && w3);
        case 4:
            return pqr && hi && m_helper.network().isNWire();
        case 5:
            return pair || c32;
        case 6:
            return w4 && (pair || c32);
        case 7:
            return w3 && (pair || c32);
        case 8:
            return pair;
        case 9:
            return pair && w4;
        case 10:
            return pair && w3;
        case 11:
            return hi && m_helper.network().isNWire() && c32;
        default:
            return true;
        }
    }
    // For ConfigurationPair the wiring decides 2, 3, 5 and 6, and instantaneous values are not
    // asked. The other families need both those values and four wires for every index.
    if (code == "IVA") {
        if (pair) {
            if (l == 2 || l == 5)
                return w4;
            if (l == 3 || l == 6)
                return w3;
            return true;
        }
        return hi && w4;
    }
    if (code == "IVF")
        return (pair || hi) && !m_helper.designation().isVariantLetterT();
    if (code == "IVP") {
        if (pair)
            return l == 1 && m_helper.hasPowerFactor();
        // Read from left to right: index 1 exists, 5 to 8 depend on character 33, and everything
        // else needs four wires.
        if (classic)
            return l == 1 ? true : between(l, 5, 8) ? m_helper.designation().isDesignationChar33N() : w4;
        if (pqr)
            return l == 1 || (between(l, 2, 4) && w4);
        return l == 1 || w4;
    }
    if (code == "IVQ")
        return isIvqAvailable(name, l);
    // Indices 1 to 3 and 10 to 15 are the same for all families that come here. Only 4 to 9
    // differ, which is why Classic branches off after them.
    if (code == "IVV") {
        const bool c32 = m_helper.designation().isDesignationChar32P();
        const bool c33 = m_helper.designation().isDesignationChar33N();
        if (l == 1)
            return true;
        if (l == 2)
            return w4;
        if (l == 3)
            return w3;
        if (between(l, 10, 12))
            return c33;
        if (between(l, 13, 15))
            return c33 && c32;
        if (classic) {
            // For Classic index 6 does not ask for the wiring, while the switch below ties it to
            // three wires.
            if (l == 4 || l == 6)
                return c32;
            if (l == 5)
                return w4 && c32;
            return false;
        }
        // Again threes by wiring: 4 to 6 for ConfigurationPair or character 32, and 7 to 9 for
        // ConfigurationPair alone.
        switch (l) {
        case 4:
            return pair || c32;
        case 5:
            return w4 && (pair || c32);
        case 6:
            return w3 && (pair || c32);
        case 7:
            return pair;
        case 8:
            return pair && w4;
        case 9:
            return pair && w3;
        default:
            return false;
        }
    }
    // Only the ruled list of Classic names this code. Version and character 33 are needed for
    // every index, and 2 and 5 also need four wires.
    if (code == "IMV") {
        const bool base = m_helper.versions().isVersionB33Plus() && m_helper.designation().isDesignationChar33N();
        if (oneOf(l, {1, 3, 4, 6}))
            return base;
        if (l == 2 || l == 5)
            return base && w4;
        return false;
    }
    if (code == "LAV") {
        const bool b32 = m_helper.versions().isVersionB32Plus();
        if (l == 1)
            return b32;
        if (l == 2)
            return b32 && w4;
        if (l == 3)
            return b32 && w3;
        // From index 4 on only character 33 counts; the version and the wiring matter just for 1
        // to 3.
        return between(l, 4, 14) && m_helper.designation().isDesignationChar33N();
    }
    // Each family has its own range: ConfigurationPair starts at 4, FamilyPQR has 1 to 4 and
    // Classic 4 to 12. Phase-dependent indices add a wiring test, such as 8 and 11 with four
    // wires.
    if (code == "THD") {
        if (pair) {
            if (between(l, 1, 3))
                return false;
            if (l == 8 || l == 11)
                return w4 && m_helper.configuration().hasThd();
            if (l == 9 || l == 12)
                return w3 && m_helper.configuration().hasThd();
            if (l == 13)
                return m_helper.network().isNWire() && m_helper.configuration().hasThd();
            return m_helper.configuration().hasThd();
        }
        if (pqr)
            return oneOf(l, {1, 3, 4}) ? m_helper.configuration().hasThd()
                                       : l == 2 && m_helper.configuration().hasThd() && w4;
        if (classic) {
            if (oneOf(l, {4, 5, 6, 7, 9, 10, 12}))
                return m_helper.designation().hasExtPowerQuality();
            return (l == 8 || l == 11) && m_helper.designation().hasExtPowerQuality() && w4;
        }
        return false;
    }
    if (code == "SNC") {
        const std::optional<std::int64_t> output = m_parts.readNumber(name + ".TimeSynchOutput.0");
        return output && *output != 0;
    }
    if (code == "ERL")
        return l == 1 && (m_helper.versions().isVersionH01Plus() || m_helper.hasDemand());
    // FamilyI and FamilyPQR have CUC and no CUP, whatever their designation. For the others both
    // follow the external communication.
    if (code == "CUC" || code == "CUP")
        return fi || pqr ? code == "CUC" : m_helper.designation().hasExternalCom();
    if (code == "TRF")
        return fi;
    if (code == "MIV") {
        if (between(l, 1, 3))
            return m_helper.versions().isVersionB21Plus() ||
                   (pqr && m_helper.designation().hasPowerQualityMonitoring());
        return l == 4 && pqr && m_helper.designation().hasPowerQualityMonitoring();
    }
    if (code == "IEV") {
        // For Classic indices 3 and 4 disappear once isVersionB32Plus holds, while the others
        // appear with isVersionB21Plus.
        if (classic)
            return l == 3 || l == 4 ? !m_helper.versions().isVersionB32Plus() : m_helper.versions().isVersionB21Plus();
        if (l == 2)
            return pqr && w4;
        // The argument true keeps the letter "Y" of a switchable network. With false the setting
        // would be resolved to another letter and this comparison could not recognise the network
        // as switchable.
        if (l == 3)
            return (m_helper.versions().isVersionP06Plus() || m_helper.versions().isVersionR06Plus()) &&
                   m_helper.network().getNetworkType(true) == "Y";
        return pqr;
    }
    if (code == "CIA")
        return l == 1 ? m_helper.versions().isVersionB32Plus() : m_helper.designation().hasExtendedAlarms();
    if (code == "IDN") {
        switch (l) {
        case 7:
            return pqr;
        case 8:
            return classic || fi || pqr;
        case 9:
            // The letter T is asked before the family. With designation D28 such a meter loses
            // IDN09 and gets IDN18 instead, so one of the two exists.
            if (m_helper.designation().isVariantLetterT())
                return !m_helper.designation().hasDesignationD28();
            if (pair)
                return m_helper.versions().isVersionH03To89();
            return classic || fi || pqr;
        case 10:
            return !pair;
        case 11:
            return fm ? m_helper.versions().isVersionM13Plus() : true;
        case 15:
        case 16:
        case 19:
        case 30:
        case 31:
            return false;
        case 17:
            return pair;
        case 18:
            return m_helper.designation().isVariantLetterT() && m_helper.designation().hasDesignationD28();
        case 20:
            return m_helper.versions().isVersionB32Plus() || m_helper.versions().isVersionP07Plus();
        default:
            return true;
        }
    }
    if (code == "CTV") {
        if (l == 1)
            return m_helper.configuration().hasVoltageQuality();
        if (l == 2)
            return m_helper.configuration().hasVoltageQuality() || m_helper.designation().hasDesignationA27();
        return false;
    }
    if (code == "CMA")
        return m_helper.versions().isVersionH01Plus() || m_helper.designation().hasDesignationA27();
    if (code == "BCC")
        return m_helper.versions().isVersionB23Plus();
    // Needs three things at once: one of the two load profiles, hardware variant 5 and an active
    // logical name.
    if (code == "EPC")
        return (m_helper.designation().hasLoadProfile() || m_helper.designation().hasSecondLoadProfile()) &&
               m_helper.designation().isHardwareVariant(5) && isDynamicNameActive(name);
    if (code == "GCS")
        return p05 || p50;
    // All indices need the extended power quality; 8, 10 to 15 and 17 need four wires in addition,
    // and nothing exists above 18.
    if (code == "ETR") {
        if (between(l, 1, 7) || oneOf(l, {9, 16, 18}))
            return m_helper.designation().hasExtPowerQuality();
        if (l == 8 || between(l, 10, 15) || l == 17)
            return m_helper.designation().hasExtPowerQuality() && w4;
        return false;
    }
    if (code == "IPQ") {
        if (l == 1)
            return m_helper.designation().isDesignationChar33N();
        return l == 2 && m_helper.designation().isDesignationChar33N() && hi;
    }
    if (code == "ASC")
        return m_helper.designation().isDesignationChar36L();
    if (code == "SSP")
        return l == 1 && m_helper.versions().isCuVersionD72To89();
    if (code == "CMC")
        return isObjectSupported(name) && isDynamicNameActive(name);
    // A code sent here by a ruled list but without a block above counts as not available.
    return false;
}

// FamilyM decides registers 2 to 8 by count, version and measurement setting. Everything else,
// ERG01 of FamilyM included, starts from an active logical name and is then narrowed by family.
bool DD_Objects::isErgAvailable(const CString& name, int l) const
{
    const MeterFamily family = m_helper.getMeterFamily();
    if (family == MeterFamily::FamilyM && between(l, 2, 8)) {
        const std::optional<std::int64_t> measurement = m_parts.readNumber("CFG01.Measurement.0");
        const int count = m_helper.fields().getERegCount();
        switch (l) {
        case 2:
            // Missing only when isVersionM13Plus holds and there is a single register; the logical
            // name is not asked.
            return !(m_helper.versions().isVersionM13Plus() && count == 1);
        case 3:
        case 4:
            // A measurement setting that cannot be read does not stand in the way here. Register 4
            // also needs a count other than 1, so a meter with one register can have ERG03 but not
            // ERG04.
            return m_helper.versions().isVersionM13Plus() && isDynamicNameActive(name) &&
                   (!measurement || *measurement != 2) && (l == 3 || count != 1);
        case 5:
        case 6:
            return count == 4;
        default:
            // Registers 7 and 8 are stricter than 3 and 4: the measurement setting must be
            // readable and must not be 2.
            return count == 4 && measurement && *measurement != 2;
        }
    }
    bool r = isDynamicNameActive(name);
    if (family == MeterFamily::FamilyT)
        r = r && isObjectSupported(name);
    if (family == MeterFamily::FamilyI)
        return r && l <= m_helper.fields().getERegCount();
    if (family == MeterFamily::FamilyPQR) {
        // Reactive energy doubles the limit from 8 to 16. With isVersionP05Plus or
        // isVersionP50Plus this is replaced by 48 or 24, and reactive energy no longer matters:
        // ERG30 then exists only for hardware variant 1.
        int n = m_helper.hasReactive() ? 16 : 8;
        if (m_helper.versions().isVersionP05Plus() || m_helper.versions().isVersionP50Plus())
            n = m_helper.designation().isHardwareVariant(1) ? 48 : 24;
        return r && l <= n;
    }
    return r;
}

// Answers by index. The name is used only for indices 47 to 55, whose logical name must be active;
// the rest follows from family, version, designation and wiring.
bool DD_Objects::isGdoAvailable(const CString& name, int l) const
{
    const MeterFamily family = m_helper.getMeterFamily();
    const bool pair = family == MeterFamily::ConfigurationPair;
    const bool pqr = family == MeterFamily::FamilyPQR;
    const bool fm = family == MeterFamily::FamilyM;
    const bool hardwareT =
        m_helper.versions().isVersionP05R05OrP50() && m_helper.fields().getDesignationChar39() == "T";
    const bool p06 = m_helper.versions().isVersionP06Plus();
    // Class 7 is enough by itself, while class 8 counts only together with isVersionH03To89.
    const bool class7Or8 = m_helper.configuration().isConfigClass7() ||
                           (m_helper.configuration().isConfigClass8() && m_helper.versions().isVersionH03To89());
    switch (l) {
    case 2:
        return fm ? !m_helper.versions().isVersionM40() : true;
    case 3:
        return m_helper.hasTou() || (fm && m_helper.network().isFourWire());
    case 4:
        if (family == MeterFamily::FamilyI)
            return m_helper.hasTou();
        if (pair)
            return false;
        if (fm)
            return m_helper.network().isThreeWire();
        return true;
    case 6:
    case 7:
    case 9:
        return m_helper.hasTou() || fm;
    case 10:
        return m_helper.isNotFamilyITM() ||
               (fm && (m_helper.versions().isVersionM40() || m_helper.versions().isVersionM14()));
    case 11:
        if (pqr)
            return hardwareT;
        return m_helper.isNotFamilyITM() || (fm && m_helper.versions().isVersionM40());
    case 12:
        return pqr ? false : m_helper.designation().hasTariffs();
    case 13:
        // The M14 test comes before the families: on such a meter the wiring decides and the
        // tariffs are not asked.
        if (m_helper.versions().isVersionM14())
            return m_helper.network().isFourWire();
        if (family == MeterFamily::FamilyI || pqr)
            return false;
        return m_helper.designation().hasTariffs();
    case 14:
    case 15: {
        // The two indices share this condition: an extension board or RCR, and not
        // ConfigurationPair.
        const bool v = (m_helper.designation().hasExtensionBoard() || m_helper.hasRcr()) && !pair;
        // Here the designation digits 14 and 15 decide as well. A FamilyPQR meter with an
        // extension board, digit 14 at 2 and digit 15 at 0 has index 14 but not 15.
        const bool wide = pqr || m_helper.versions().isVersionB32Plus();
        if (l == 14) {
            // Without board or RCR, index 14 can still exist through isVersionM14; index 15 has no
            // such way in.
            if (wide)
                return v ? m_helper.getDesignationDigit14() > 0 : m_helper.versions().isVersionM14();
            return v || m_helper.versions().isVersionM14();
        }
        return wide ? v && m_helper.getDesignationDigit15() > 0 : v;
    }
    case 16:
        return m_helper.hasRcr() && !pair;
    case 18:
    case 19:
    case 21:
    case 31:
    case 32:
        return !pair;
    case 20:
        return m_helper.network().isFourWire() && !pair;
    case 26:
        return m_helper.hasReactive();
    case 27:
        return m_helper.hasPrimaryValues() && !pair && !pqr;
    case 28:
        return m_helper.hasPrimaryValues() && m_helper.hasDemand() && !pqr;
    case 29:
        return pair || m_helper.hasPrimaryValues();
    case 30:
        return m_helper.hasPrimaryValues();
    case 33:
    case 37:
    case 38:
    case 39:
    case 40:
    case 41:
        return pair;
    case 34:
    case 35:
        // Classic is left out although it may have losses; its DPL rule asks hasLossesEnabled
        // instead.
        return m_helper.network().hasLosses() && family != MeterFamily::Classic;
    case 36:
        return pair || m_helper.versions().isVersionP04Plus();
    case 42:
        return pair || (m_helper.versions().isVersionB31Plus() && m_helper.hasInstantaneousValues() &&
                        m_helper.network().isFourWire());
    case 43:
        return pair || (m_helper.versions().isVersionB31Plus() && m_helper.hasInstantaneousValues());
    case 44:
        return pair || m_helper.designation().isDesignationCode32Or45To47();
    case 45:
    case 46:
    case 93:
        return false;
    case 56:
    case 60:
    case 61:
    case 62:
    case 64:
        return pqr;
    case 57:
        return hardwareT;
    case 58:
    case 59:
        return m_helper.designation().hasAntiTampering() && family != MeterFamily::Classic;
    case 63:
        return family == MeterFamily::FamilyT;
    case 65:
    case 67:
        return class7Or8;
    case 66:
    case 68:
    case 69:
    case 70:
        return m_helper.configuration().isConfigClass7();
    case 71:
    case 72:
        return class7Or8 && m_helper.hasInstantaneousValues();
    case 85:
        // The unresolved network letter is needed here too, since only it can still be "Y".
        return p06 && m_helper.network().getNetworkType(true) == "Y";
    case 86:
    case 88:
        return p06;
    case 87:
        return m_helper.network().isFourWire() && p06;
    case 89:
        return p06 || m_helper.versions().isVersionH90();
    case 90:
    case 91:
    case 92:
        // isVersionH90 is enough by itself; otherwise DEL15 must be available and p06 must hold as
        // well.
        return (isObjectAvailable("DEL15") && p06) || m_helper.versions().isVersionH90();
    case 94:
    case 95:
        return m_helper.versions().isVersionH80To89();
    // Ranges that would be long as cases are tested here. An index with neither a case nor a
    // range, such as 1, 5 or 8, exists for every family.
    default:
        if (between(l, 47, 55))
            return m_helper.versions().isVersionH01Plus() && isDynamicNameActive(name);
        if (between(l, 73, 84))
            return m_helper.versions().isVersionP50Plus() && m_helper.fields().getDesignationChar39() == "T";
        return true;
    }
}

// Tries the version-dependent schemes in turn, and the first that applies gives the final answer.
// Only a meter that fits none of them, or an index the FamilyPQR part does not name, reaches the
// false at the end.
bool DD_Objects::isIvqAvailable(const CString& name, int l) const
{
    if (!isObjectSupported(name))
        return false;
    // Indices 1 and 2 exist with these versions, without asking for instantaneous values or
    // reactive energy.
    if (m_helper.versions().isVersionH01Plus())
        return l < 3;
    const bool hi = m_helper.hasInstantaneousValues();
    const bool reactive = m_helper.hasReactive();
    const bool w4 = m_helper.network().isFourWire();
    const bool w3 = m_helper.network().isThreeWire();
    if (m_helper.versions().isVersionB21Plus() && hi) {
        // The scheme narrows with the version: before isVersionB30Plus every supported index
        // exists, then only 1 and, with reactive energy, 2. From isVersionB32Plus on the switch
        // below decides.
        if (!m_helper.versions().isVersionB30Plus())
            return true;
        if (!m_helper.versions().isVersionB32Plus())
            return l == 1 || (l == 2 && reactive);
        // Splits the indices into two sets that exclude each other: 1 to 12 without character 32,
        // 13 to 24 with it. A four-wire meter with reactive energy but without the character has 1
        // to 5, 7, 8, 10 and 11.
        const bool c = m_helper.designation().isDesignationChar32P();
        const bool b33 = m_helper.versions().isVersionB33Plus();
        switch (l) {
        case 1:
        case 4:
            return !c;
        case 2:
        case 3:
        case 7:
        case 10:
            return reactive && !c;
        case 5:
            return w4 && !c;
        case 6:
            return w3 && !c;
        case 8:
        case 11:
            return reactive && w4 && !c;
        case 9:
        case 12:
            return reactive && w3 && !c;
        case 13:
        case 15:
            return c;
        case 14:
        case 18:
            return c && reactive;
        case 16:
            return c && w4;
        case 17:
            return c && w3;
        case 19:
            return c && reactive && w4;
        case 20:
            return c && reactive && w3;
        case 21:
        case 22:
            // The last four indices of the second set also need isVersionB33Plus; 23 and 24 add
            // the wiring to it.
            return b33 && c && reactive;
        case 23:
            return b33 && c && reactive && w4;
        case 24:
            return b33 && c && reactive && w3;
        default:
            return false;
        }
    }
    // The indices go in threes: the plain one, reactive and apparent. So 1, 4 and 6 need nothing
    // more, 2, 7 and 9 need reactive energy, and 3, 10 and 12 need apparent.
    if (m_helper.isFamilyPQR() && hi) {
        if (oneOf(l, {1, 4, 6}))
            return true;
        if (oneOf(l, {2, 7, 9}))
            return reactive;
        if (oneOf(l, {3, 10, 12}))
            return m_helper.configuration().isApparent();
        // Indices 5, 8 and 11 repeat the same three conditions with four wires added.
        if (l == 5)
            return w4;
        if (l == 8)
            return reactive && w4;
        if (l == 11)
            return m_helper.configuration().isApparent() && w4;
    }
    return false;
}
