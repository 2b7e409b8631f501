// Feature keyword expressions: comma lists of keywords (any may hold)
// joined by "&&" (all must hold), evaluated against the meter type.
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "base/Conversion.h"
#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"

namespace {

using Predicate = bool (*)(const DD_Helper&);

// One entry ties a keyword to the test that answers it. New keywords go into the array below; the
// lookup map is built from it.
struct NamedKeyword {
    const char* keyword;
    // A plain function pointer, so the lambdas in the table can't capture anything and have to
    // take all they need from the helper passed in.
    Predicate holds;
};

// The named keywords; they take precedence over the version patterns, so
// "TOU", "THD" and "TAV" are never read as version codes.
constexpr NamedKeyword kNamedKeywords[] = {
    {"4WIRE", [](const DD_Helper& h) { return h.isFourWire(); }},
    {"3WIRE", [](const DD_Helper& h) { return h.isThreeWire(); }},
    {"2WIRE", [](const DD_Helper& h) { return h.isTwoWire(); }},
    {"NWIRE", [](const DD_Helper& h) { return h.isNWire(); }},
    {"CONTROLTABLE", [](const DD_Helper& h) { return h.hasControlTable(); }},
    {"DEMAND", [](const DD_Helper& h) { return h.hasDemand(); }},
    {"DEMANDMONITORING", [](const DD_Helper& h) { return h.hasDemandMonitoring(); }},
    {"INSTANTANIOUSVALUES", [](const DD_Helper& h) { return h.hasInstantaneousValues(); }},
    {"LOADPROFILE", [](const DD_Helper& h) { return h.hasLoadProfile(); }},
    {"2ND_LOADPROFILE", [](const DD_Helper& h) { return h.hasSecondLoadProfile(); }},
    {"PRIMARYVALUES", [](const DD_Helper& h) { return h.hasPrimaryValues(); }},
    {"POWERFACTOR",
     [](const DD_Helper& h) { return h.hasPowerFactor() && (!h.isFamilyPQR() || h.isObjectAvailable("PFC01")); }},
    {"POWERFACTOR_TAV",
     [](const DD_Helper& h) { return h.hasPowerFactor() && h.isVariantLetterF() && h.isObjectAvailable("PFC01"); }},
    {"POWERFACTOR_KELBAN",
     [](const DD_Helper& h) { return h.hasPowerFactor() && h.isVariantLetterT() && h.isObjectAvailable("PFC01"); }},
    {"LOSSES", [](const DD_Helper& h) { return h.hasLosses(); }},
    {"RCR", [](const DD_Helper& h) { return h.hasRcr(); }},
    {"REACTIVE", [](const DD_Helper& h) { return h.hasReactive(); }},
    {"TOU", [](const DD_Helper& h) { return h.hasTou(); }},
    {"AUXPOWER", [](const DD_Helper& h) { return h.hasDesignationDigit5At16(); }},
    {"STOREDVALUES", [](const DD_Helper& h) { return h.hasStoredValues(); }},
    {"BFIRMWARE", [](const DD_Helper& h) { return h.isDesignationLetterB(); }},
    {"EXTENSIONBOARD", [](const DD_Helper& h) { return h.hasExtensionBoard(); }},
    {"INTEGRATIONPERIOD", [](const DD_Helper& h) { return h.hasIntegrationPeriod(); }},
    {"INTEGRATEDCOM", [](const DD_Helper& h) { return h.hasIntegratedCom(); }},
    {"EXTERNALCOM", [](const DD_Helper& h) { return h.hasExternalCom(); }},
    {"BM", [](const DD_Helper& h) { return h.isBmArticle(); }},
    {"CU", [](const DD_Helper& h) { return h.isCuArticle(); }},
    {"CSSIGNAL", [](const DD_Helper& h) { return h.hasCsSignal(); }},
    {"SHORTMESSAGESYSTEM", [](const DD_Helper& h) { return h.hasShortMessageSystem(); }},
    {"C2", [](const DD_Helper& h) { return h.isConfigClass2(); }},
    {"C4", [](const DD_Helper& h) { return h.isConfigClass4(); }},
    {"C6", [](const DD_Helper& h) { return h.isConfigClass6(); }},
    {"C7", [](const DD_Helper& h) { return h.isConfigClass7(); }},
    {"C8", [](const DD_Helper& h) { return h.isConfigClass8(); }},
    {"FREQUENCYMONITORING", [](const DD_Helper& h) { return h.hasFrequencyMonitoring(); }},
    {"POWERMONITORING", [](const DD_Helper& h) { return h.hasPowerMonitoring(); }},
    {"QUADRANTSPLIT", [](const DD_Helper& h) { return h.hasQuadrantSplit(); }},
    {"THD", [](const DD_Helper& h) { return h.hasThd(); }},
    {"STOM", [](const DD_Helper& h) { return h.hasStom(); }},
    {"APPARENT", [](const DD_Helper& h) { return h.isApparent(); }},
    {"R4", [](const DD_Helper& h) { return h.isConfigR4(); }},
    {"TAV", [](const DD_Helper& h) { return h.isFamilyPQR() && h.isVariantLetterF(); }},
    {"KELBAN", [](const DD_Helper& h) { return h.isFamilyPQR() && h.isVariantLetterT(); }},
    {"TAMPERMONITORING", [](const DD_Helper& h) { return h.hasTamperMonitoring(); }},
    {"POWERQUALITYMONITORING", [](const DD_Helper& h) { return h.hasPowerQualityMonitoring(); }},
    {"ENERGYPROFILE", [](const DD_Helper& h) { return h.hasEnergyProfile(); }},
    {"STOREDVALUESQJ", [](const DD_Helper& h) { return h.hasStoredValuesQJ(); }},
    {"SNAPSHOT", [](const DD_Helper& h) { return h.hasSnapshot(); }},
    {"ANTITAMPERING",
     [](const DD_Helper& h) {
         // For P/Q/R any one of the three monitoring features is enough; the other families ask
         // the designation table behind hasAntiTampering, which has no P/Q/R column that can
         // match.
         if (h.isFamilyPQR())
             return h.hasTamperMonitoring() || h.hasPowerQualityMonitoring() || h.hasDemandMonitoring();
         return h.hasAntiTampering();
     }},
    {"QUORLA", [](const DD_Helper& h) { return h.isVariantOne(); }},
    {"QUORLEX", [](const DD_Helper& h) { return !h.isVariantOne(); }},
    {"APPARENTH02+", [](const DD_Helper& h) { return h.isApparent() && h.isVersionH02To89(); }},
    {"APPARENTH01-",
     [](const DD_Helper& h) { return h.hasUserConfiguration() && h.isApparent() && !h.isVersionH02To89(); }},
    {"INIT_IEC", [](const DD_Helper& h) { return !h.hasDesignationD28(); }},
    {"BREAKER", [](const DD_Helper& h) { return h.hasBreaker(); }},
    {"PQFUNCTIONS", [](const DD_Helper& h) { return h.hasPqFunctions(); }},
    {"ALERTS", [](const DD_Helper& h) { return h.hasAlerts(); }},
    {"ALERT_LED", [](const DD_Helper& h) { return h.hasAlertLed(); }},
    {"QJ_IEC", [](const DD_Helper& h) { return h.isVersionH03To89() && !h.isConfigClass7(); }},
    {"QJ_NO_IEC", [](const DD_Helper& h) { return !h.isVersionH03To89() || h.isConfigClass7(); }},
    {"TAV_EXTENDED", [](const DD_Helper& h) { return h.isHardwareVariant(1); }},
    {"GSMGPRS", [](const DD_Helper& h) { return h.isCuKind1To3() || h.isCuKind4(); }},
    {"NO_SLIDING_DEMAND", [](const DD_Helper& h) { return !h.isSlidingDemand(); }},
    {"IS_SLIDING_DEMAND", [](const DD_Helper& h) { return h.isSlidingDemand(); }},
    {"REACTIVE_CALCULATION", [](const DD_Helper& h) { return h.hasReactiveCalculation(); }},
    {"SUMMATION_CHANNEL", [](const DD_Helper& h) { return h.hasSummationChannel(); }},
    {"EXT_POWER_QUALITY", [](const DD_Helper& h) { return h.hasExtPowerQuality(); }},
    {"LOSSES_ENABLED", [](const DD_Helper& h) { return h.hasLossesEnabled(); }},
    {"EXTENDED_ALARMS", [](const DD_Helper& h) { return h.hasExtendedAlarms(); }},
};

// Builds the map on the first call and returns the same one afterwards. Its keys are views of the
// string literals in kNamedKeywords, which live as long as the program, so no text is copied.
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

// Letters of an exact version such as "H03". D is in neither list because its codes are compared
// with another version, see the end of evaluateVersionPattern.
constexpr const char* kVersionLetters = "BCHIPQT";
// Adds M to the letters above, so "M05+" is read as a version range while "M05" is not a version
// pattern.
constexpr const char* kVersionRangeLetters = "BCHIPQTM";
constexpr const char* kRegisterCountPrefix = "EREGCOUNT";

bool isOneOf(char c, const char* letters)
{
    // strchr also finds the terminating NUL of the list, so an empty character has to be ruled out
    // first.
    return c != '\0' && std::strchr(letters, c) != nullptr;
}

} // namespace

// "TOU,RCR&&DEMAND" splits into "TOU,RCR" and "DEMAND"; it holds when DEMAND and at least one of
// the other two do. An empty expression sets no condition and is true.
bool DD_Helper::evaluateFeatureExpression(CString expression) const
{
    if (expression.IsEmpty())
        return true;
    // The separator is a single "&". Should the list contain an empty piece from between the two,
    // it does no harm, since evaluateFeatureList returns true for empty text.
    const StringList terms(expression, "&", true);
    for (int i = 0; i < terms.getCount(); ++i)
        if (!evaluateFeatureList(terms.getAt(i)))
            return false;
    return true;
}

bool DD_Helper::evaluateFeatureList(CString list) const
{
    // An empty list counts as no condition. Without this exit the loop would find no keyword that
    // holds, and the result would be false.
    if (list.IsEmpty())
        return true;
    const StringList keywords(list, ",", true);
    for (int i = 0; i < keywords.getCount(); ++i)
        if (evaluateKeyword(keywords.getAt(i)))
            return true;
    return false;
}

// Tries the named keywords first, then the version patterns, then the register count. A keyword
// that fits none of them is false, so a misspelt one makes its alternative fail without any
// message.
bool DD_Helper::evaluateKeyword(const CString& keyword) const
{
    const auto& named = namedKeywords();
    if (const auto found = named.find(std::string_view(keyword.str())); found != named.end())
        return found->second(*this);
    bool matched = false;
    const bool result = evaluateVersionPattern(keyword, matched);
    // matched tells a version pattern that doesn't hold from a keyword that is no pattern at all;
    // the first ends here with false, the second goes on to the register count.
    if (matched)
        return result;
    // The prefix is nine characters long and the rest is the minimum: "EREGCOUNT4" holds for four
    // or more registers.
    if (keyword.Left(9) == kRegisterCountPrefix)
        return getERegCount() >= stringToLong(keyword.Mid(9));
    return false;
}

bool DD_Helper::evaluateVersionPattern(const CString& keyword, bool& matched) const
{
    // Set in advance because every return but the last belongs to a recognised pattern; the end of
    // the method takes it back.
    matched = true;
    const int length = keyword.GetLength();
    const char letter = length > 0 ? keyword[0] : '\0';
    const char last = length > 0 ? keyword[length - 1] : '\0';

    // The whole code has to be equal here, letter and number.
    if (length == 3 && isOneOf(letter, kVersionLetters))
        return keyword == getSoftwareVersion();
    if (length == 4 && (last == '+' || last == '-') && isOneOf(letter, kVersionRangeLetters)) {
        const CString version = getSoftwareVersion();
        // The two digits between the letter and the sign: "P05+" gives 5.
        const int wanted = stringToInt(keyword.Mid(1, 2));
        const char ownLetter = version.IsEmpty() ? '\0' : version[0];
        // An empty version is taken as number 0 with a NUL letter. It can't match any letter
        // below, but it does satisfy "H90-", which looks at the number alone.
        const int own = version.IsEmpty() ? 0 : stringToInt(version.Mid(1));
        if (last == '+') {
            // The H90 patterns ignore the letter of the version and compare the number alone, so
            // they have to be handled before the comparisons that need equal letters.
            if (keyword == "H90+")
                return own >= 90;
            // Number 90 stands apart from the ranges below it: without this line version H90 would
            // satisfy "H03+".
            if (own == 90)
                return wanted == 90;
            // P numbers below 50 and from 50 on are two separate series. Version P50 therefore
            // doesn't satisfy "P05+", whereas P06 does, and P52 satisfies "P50+".
            if (ownLetter == 'P' && letter == 'P')
                return (own < 50) == (wanted < 50) && own >= wanted;
            return ownLetter == letter && own >= wanted;
        }
        if (keyword == "H90-")
            return own < 90;
        if (own == 90)
            return wanted == 90;
        // The minus sign excludes the number itself and the plus sign includes it: version H03
        // satisfies "H03+" but not "H03-".
        return ownLetter == letter && own < wanted;
    }
    // D codes are compared with the CU software version and not with that of the meter.
    if (letter == 'D' && (length == 3 || (length == 4 && (last == '+' || last == '-')))) {
        CString cuVersion;
        const bool known = getCuSoftwareVersion(cuVersion);
        if (length == 3)
            return known && keyword == cuVersion;
        // The version needs the form D and two more characters before its number can be compared.
        // If it is unknown or looks different, both the plus and the minus pattern fail, so one is
        // not simply the opposite of the other.
        if (!known || cuVersion.GetLength() != 3 || cuVersion[0] != 'D')
            return false;
        const int own = stringToInt(cuVersion.Mid(1));
        const int wanted = stringToInt(keyword.Mid(1, 2));
        return last == '+' ? own >= wanted : own < wanted;
    }
    // Tells evaluateKeyword to go on; the value returned with it is not used.
    matched = false;
    return false;
}
