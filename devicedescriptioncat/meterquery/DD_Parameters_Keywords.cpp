// Feature keyword expressions: comma lists of keywords (any may hold)
// joined by "&&" (all must hold), evaluated against the meter type.
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "base/Conversion.h"
#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_PartReader.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"

namespace {

using Predicate = bool (*)(const DD_Helper&);

// Pairs a keyword text with the test that decides it. The tests are lambdas without captures,
// because only those convert to the plain function pointer Predicate and keep the table constexpr.
struct NamedKeyword {
    const char* keyword;
    Predicate holds;
};

// The named keywords; they take precedence over the version patterns, so
// "TOU", "THD" and "TAV" are never read as version codes.
constexpr NamedKeyword kNamedKeywords[] = {
    {"4WIRE", [](const DD_Helper& h) { return h.network().isFourWire(); }},
    {"3WIRE", [](const DD_Helper& h) { return h.network().isThreeWire(); }},
    {"2WIRE", [](const DD_Helper& h) { return h.network().isTwoWire(); }},
    {"NWIRE", [](const DD_Helper& h) { return h.network().isNWire(); }},
    {"CONTROLTABLE", [](const DD_Helper& h) { return h.hasControlTable(); }},
    {"DEMAND", [](const DD_Helper& h) { return h.hasDemand(); }},
    {"DEMANDMONITORING", [](const DD_Helper& h) { return h.hasDemandMonitoring(); }},
    {"INSTANTANIOUSVALUES", [](const DD_Helper& h) { return h.hasInstantaneousValues(); }},
    {"LOADPROFILE", [](const DD_Helper& h) { return h.designation().hasLoadProfile(); }},
    {"2ND_LOADPROFILE", [](const DD_Helper& h) { return h.designation().hasSecondLoadProfile(); }},
    {"PRIMARYVALUES", [](const DD_Helper& h) { return h.hasPrimaryValues(); }},
    {"POWERFACTOR",
     [](const DD_Helper& h) {
         // The PFC01 object is asked for in the P/Q/R family alone; in other families
         // hasPowerFactor() settles the keyword.
         return h.hasPowerFactor() && (!h.isFamilyPQR() || h.objects().isObjectAvailable("PFC01"));
     }},
    {"POWERFACTOR_TAV",
     [](const DD_Helper& h) {
         // Unlike POWERFACTOR, this keyword and the next need PFC01 whatever the family, together
         // with their own variant letter.
         return h.hasPowerFactor() && h.designation().isVariantLetterF() && h.objects().isObjectAvailable("PFC01");
     }},
    {"POWERFACTOR_KELBAN",
     [](const DD_Helper& h) {
         return h.hasPowerFactor() && h.designation().isVariantLetterT() && h.objects().isObjectAvailable("PFC01");
     }},
    {"LOSSES", [](const DD_Helper& h) { return h.network().hasLosses(); }},
    {"RCR", [](const DD_Helper& h) { return h.hasRcr(); }},
    {"REACTIVE", [](const DD_Helper& h) { return h.hasReactive(); }},
    {"TOU", [](const DD_Helper& h) { return h.hasTou(); }},
    {"AUXPOWER", [](const DD_Helper& h) { return h.designation().hasDesignationDigit5At16(); }},
    {"STOREDVALUES", [](const DD_Helper& h) { return h.hasStoredValues(); }},
    {"BFIRMWARE", [](const DD_Helper& h) { return h.designation().isDesignationLetterB(); }},
    {"EXTENSIONBOARD", [](const DD_Helper& h) { return h.designation().hasExtensionBoard(); }},
    {"INTEGRATIONPERIOD", [](const DD_Helper& h) { return h.designation().hasIntegrationPeriod(); }},
    {"INTEGRATEDCOM", [](const DD_Helper& h) { return h.designation().hasIntegratedCom(); }},
    {"EXTERNALCOM", [](const DD_Helper& h) { return h.designation().hasExternalCom(); }},
    {"BM", [](const DD_Helper& h) { return h.configuration().isBmArticle(); }},
    {"CU", [](const DD_Helper& h) { return h.configuration().isCuArticle(); }},
    {"CSSIGNAL", [](const DD_Helper& h) { return h.configuration().hasCsSignal(); }},
    {"SHORTMESSAGESYSTEM", [](const DD_Helper& h) { return h.designation().hasShortMessageSystem(); }},
    {"C2", [](const DD_Helper& h) { return h.configuration().isConfigClass2(); }},
    {"C4", [](const DD_Helper& h) { return h.configuration().isConfigClass4(); }},
    {"C6", [](const DD_Helper& h) { return h.configuration().isConfigClass6(); }},
    {"C7", [](const DD_Helper& h) { return h.configuration().isConfigClass7(); }},
    {"C8", [](const DD_Helper& h) { return h.configuration().isConfigClass8(); }},
    {"FREQUENCYMONITORING", [](const DD_Helper& h) { return h.configuration().hasFrequencyMonitoring(); }},
    {"POWERMONITORING", [](const DD_Helper& h) { return h.configuration().hasPowerMonitoring(); }},
    {"QUADRANTSPLIT", [](const DD_Helper& h) { return h.configuration().hasQuadrantSplit(); }},
    {"THD", [](const DD_Helper& h) { return h.configuration().hasThd(); }},
    {"STOM", [](const DD_Helper& h) { return h.configuration().hasStom(); }},
    {"APPARENT", [](const DD_Helper& h) { return h.configuration().isApparent(); }},
    {"R4", [](const DD_Helper& h) { return h.configuration().isConfigR4(); }},
    {"TAV", [](const DD_Helper& h) { return h.isFamilyPQR() && h.designation().isVariantLetterF(); }},
    {"KELBAN", [](const DD_Helper& h) { return h.isFamilyPQR() && h.designation().isVariantLetterT(); }},
    {"TAMPERMONITORING", [](const DD_Helper& h) { return h.designation().hasTamperMonitoring(); }},
    {"POWERQUALITYMONITORING", [](const DD_Helper& h) { return h.designation().hasPowerQualityMonitoring(); }},
    {"ENERGYPROFILE", [](const DD_Helper& h) { return h.configuration().hasEnergyProfile(); }},
    {"STOREDVALUESQJ", [](const DD_Helper& h) { return h.configuration().hasStoredValuesQJ(); }},
    {"SNAPSHOT", [](const DD_Helper& h) { return h.configuration().hasSnapshot(); }},
    {"ANTITAMPERING",
     [](const DD_Helper& h) {
         // In the P/Q/R family one of these three features is enough, and hasAntiTampering() is
         // not consulted.
         if (h.isFamilyPQR())
             return h.designation().hasTamperMonitoring() || h.designation().hasPowerQualityMonitoring() ||
                    h.hasDemandMonitoring();
         return h.designation().hasAntiTampering();
     }},
    {"QUORLA", [](const DD_Helper& h) { return h.isVariantOne(); }},
    {"QUORLEX", [](const DD_Helper& h) { return !h.isVariantOne(); }},
    {"APPARENTH02+",
     [](const DD_Helper& h) { return h.configuration().isApparent() && h.versions().isVersionH02To89(); }},
    {"APPARENTH01-",
     [](const DD_Helper& h) {
         // Not the plain opposite of APPARENTH02+: a meter without a user configuration, or one
         // that is not apparent, fails both keywords.
         return h.hasUserConfiguration() && h.configuration().isApparent() && !h.versions().isVersionH02To89();
     }},
    {"INIT_IEC", [](const DD_Helper& h) { return !h.designation().hasDesignationD28(); }},
    {"BREAKER", [](const DD_Helper& h) { return h.designation().hasBreaker(); }},
    {"PQFUNCTIONS", [](const DD_Helper& h) { return h.designation().hasPqFunctions(); }},
    {"ALERTS", [](const DD_Helper& h) { return h.designation().hasAlerts(); }},
    {"ALERT_LED", [](const DD_Helper& h) { return h.designation().hasAlertLed(); }},
    {"QJ_IEC",
     [](const DD_Helper& h) { return h.versions().isVersionH03To89() && !h.configuration().isConfigClass7(); }},
    {"QJ_NO_IEC",
     [](const DD_Helper& h) { return !h.versions().isVersionH03To89() || h.configuration().isConfigClass7(); }},
    {"TAV_EXTENDED", [](const DD_Helper& h) { return h.designation().isHardwareVariant(1); }},
    {"GSMGPRS", [](const DD_Helper& h) { return h.families().isCuKind1To3() || h.families().isCuKind4(); }},
    {"NO_SLIDING_DEMAND", [](const DD_Helper& h) { return !h.configuration().isSlidingDemand(); }},
    {"IS_SLIDING_DEMAND", [](const DD_Helper& h) { return h.configuration().isSlidingDemand(); }},
    {"REACTIVE_CALCULATION", [](const DD_Helper& h) { return h.designation().hasReactiveCalculation(); }},
    {"SUMMATION_CHANNEL", [](const DD_Helper& h) { return h.designation().hasSummationChannel(); }},
    {"EXT_POWER_QUALITY", [](const DD_Helper& h) { return h.designation().hasExtPowerQuality(); }},
    {"LOSSES_ENABLED", [](const DD_Helper& h) { return h.families().hasLossesEnabled(); }},
    {"EXTENDED_ALARMS", [](const DD_Helper& h) { return h.designation().hasExtendedAlarms(); }},
};

// Builds the lookup map from kNamedKeywords on the first call and hands out the same map
// afterwards. The keys are views of string literals, which live as long as the program, so no text
// is copied. Should a keyword be entered twice, emplace keeps the earlier entry.
const std::unordered_map<std::string_view, Predicate>& namedKeywords()
{
    static const std::unordered_map<std::string_view, Predicate> table = [] {
        std::unordered_map<std::string_view, Predicate> map;
        for (const NamedKeyword& entry : kNamedKeywords)
            map.emplace(entry.keyword, entry.holds);
        return map;
    }();
    return table;
}

// Letters of the exact form such as "P05". D is absent from both lists because D keywords are
// compared with a different version text further down.
constexpr const char* kVersionLetters = "BCHIPQT";
// M is accepted in ranges only: "M05+" is a version pattern, while "M05" is not and ends up as an
// unknown keyword.
constexpr const char* kVersionRangeLetters = "BCHIPQTM";
constexpr const char* kRegisterCountPrefix = "EREGCOUNT";

// The test for '\0' is needed because strchr also finds the terminating zero, so the '\0' that
// stands for the first letter of an empty keyword would otherwise count as a member.
bool isOneOf(char c, const char* letters)
{
    return c != '\0' && std::strchr(letters, c) != nullptr;
}

} // namespace

// Every term must hold, and the first that fails ends the evaluation. For "DEMAND,TOU&&P05+" a P07
// meter with TOU passes, while a P04 meter fails at the second term whatever its features. An
// empty expression sets no condition and holds.
bool DD_Parameters::evaluateFeatureExpression(CString expression) const
{
    if (expression.IsEmpty())
        return true;
    // The separator is a single "&", so an empty term may arise between the two signs of "&&".
    // That would do no harm, since evaluateFeatureList takes an empty list as true.
    const StringList terms(expression, "&", true);
    for (int i = 0; i < terms.getCount(); ++i)
        if (!evaluateFeatureList(terms.getAt(i)))
            return false;
    return true;
}

// One keyword that holds is enough, and those after it are not evaluated. An empty list holds, but
// a list of nothing except unknown keywords does not.
bool DD_Parameters::evaluateFeatureList(CString list) const
{
    if (list.IsEmpty())
        return true;
    const StringList keywords(list, ",", true);
    for (int i = 0; i < keywords.getCount(); ++i)
        if (evaluateKeyword(keywords.getAt(i)))
            return true;
    return false;
}

// Tries the named keywords, then the version patterns, then the register count. A keyword that
// fits none of them is false, so a misspelt one silently switches off whatever depends on it
// alone.
bool DD_Parameters::evaluateKeyword(const CString& keyword) const
{
    const auto& named = namedKeywords();
    if (const auto found = named.find(std::string_view(keyword.str())); found != named.end())
        return found->second(m_helper);
    // The flag separates a version pattern that does not hold from text that is no version
    // pattern. Only the latter goes on to the register count.
    bool matched = false;
    const bool result = evaluateVersionPattern(keyword, matched);
    if (matched)
        return result;
    // The number after the nine-character prefix is a minimum: "EREGCOUNT8" holds from a count of
    // 8 upwards.
    if (keyword.Left(9) == kRegisterCountPrefix)
        return m_helper.fields().getERegCount() >= stringToLong(keyword.Mid(9));
    return false;
}

// Handles "B24" (exactly), "B24+" (that number or higher) and "B24-" (strictly lower). Within one
// letter "B24+" and "B24-" exclude each other, and B24 itself belongs to the plus form. The flag
// is set first and taken back only at the end, so each return in between counts as a recognised
// pattern.
bool DD_Parameters::evaluateVersionPattern(const CString& keyword, bool& matched) const
{
    matched = true;
    const int length = keyword.GetLength();
    const char letter = length > 0 ? keyword[0] : '\0';
    const char last = length > 0 ? keyword[length - 1] : '\0';

    if (length == 3 && isOneOf(letter, kVersionLetters))
        return keyword == m_helper.getSoftwareVersion();
    if (length == 4 && (last == '+' || last == '-') && isOneOf(letter, kVersionRangeLetters)) {
        const CString version = m_helper.getSoftwareVersion();
        const int wanted = stringToInt(keyword.Mid(1, 2));
        const char ownLetter = version.IsEmpty() ? '\0' : version[0];
        // An empty version counts as number 0 without a letter. No letter comparison can then
        // succeed, and "H90-" is the one range keyword that holds.
        const int own = version.IsEmpty() ? 0 : stringToInt(version.Mid(1));
        if (last == '+') {
            // This keyword and "H90-" look at the number alone, so the letter of the meter's own
            // version does not matter.
            if (keyword == "H90+")
                return own >= 90;
            // Number 90 stands outside the ordinary sequence: a version H90 does not meet "H05+",
            // only keywords that themselves name 90. The check must come before the comparisons
            // below, which would accept 90 as higher than 5.
            if (own == 90)
                return wanted == 90;
            // P versions form two separate runs, below 50 and from 50 on, and "+" stays within its
            // run. P12 meets "P05+", P52 does not although 52 is larger, and P52 does meet "P50+".
            if (ownLetter == 'P' && letter == 'P')
                return (own < 50) == (wanted < 50) && own >= wanted;
            return ownLetter == letter && own >= wanted;
        }
        if (keyword == "H90-")
            return own < 90;
        if (own == 90)
            return wanted == 90;
        return ownLetter == letter && own < wanted;
    }
    // D keywords are compared with the text from getCuSoftwareVersion, not with the meter's own
    // software version. Three characters ask for equality; four need a closing sign.
    if (letter == 'D' && (length == 3 || (length == 4 && (last == '+' || last == '-')))) {
        CString cuVersion;
        const bool known = m_helper.configuration().getCuSoftwareVersion(cuVersion);
        if (length == 3)
            return known && keyword == cuVersion;
        // Without a three-character D version there is no number to compare, so both "+" and "-"
        // fail here instead of treating the unknown version as 0.
        if (!known || cuVersion.GetLength() != 3 || cuVersion[0] != 'D')
            return false;
        const int own = stringToInt(cuVersion.Mid(1));
        const int wanted = stringToInt(keyword.Mid(1, 2));
        return last == '+' ? own >= wanted : own < wanted;
    }
    // Clearing the flag lets evaluateKeyword go on with its remaining forms.
    matched = false;
    return false;
}
