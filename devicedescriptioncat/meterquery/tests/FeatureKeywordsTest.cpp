/*
 * Evaluates feature expressions against meters of many kinds and compares the answers with fixed
 * tables or with the helper's own predicates. An expression combines keywords, and a keyword is a
 * named feature, a software version pattern or a register count. The first tests cover the syntax
 * and the patterns on chosen identities. The large test then pairs each named keyword with a
 * predicate, runs the pairs over a list of sample meters, and also checks that the samples tell
 * the keywords apart. The last test settles which reading wins when a name has the shape of a
 * version code.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "devicedescriptioncat/tests/MeterTypeSupport.h"

namespace {

using FeatureKeywordsTest = MeterTypeTest;
using Oracle = std::function<bool(const DD_Helper&)>;

// "&&" separates groups that must all hold, and a comma separates alternatives within a group. The
// comma binds tighter: "DEMAND,TOU&&P05+" means (DEMAND or TOU) and P05+, which is false on this
// B20 meter. Read the other way round, DEMAND alone would have made it true.
TEST_F(FeatureKeywordsTest, ExpressionsAndLists)
{
    DD_Helper& h = meter(classic({{6, 'P'}}, "B20")); // demand, no TOU
    struct Case {
        const char* expression;
        bool expected;
    };
    // An empty expression or group sets no condition and is true, so "DEMAND&&" equals "DEMAND". A
    // list of nothing but commas is false, since it has alternatives and none of them holds.
    // Keywords are compared exactly, with case and blanks, and an unknown one is simply false,
    // which lets "NOKEYWORD,DEMAND" still succeed.
    const Case cases[] = {
        {"", true},
        {",,", false},
        {"&&", true},
        {"&", true},
        {"DEMAND&&", true},
        {"TOU&&", false},
        {"DEMAND,TOU", true},
        {"TOU,DEMAND", true},
        {"DEMAND&&TOU", false},
        {"DEMAND&TOU", false},
        {"DEMAND&&&REACTIVE", false},
        {"DEMAND&&B20+", true},
        {"DEMAND,TOU&&P05+", false},
        {"DEMAND,TOU&&B20", true},
        {",DEMAND,", true},
        {"demand", false},
        {" DEMAND", false},
        {"NOKEYWORD", false},
        {"NOKEYWORD,DEMAND", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(h.parameters().evaluateFeatureExpression(c.expression), c.expected) << '"' << c.expression << '"';
    // The list evaluator keeps the same distinction when it is called directly: no text is no
    // condition, while empty alternatives fail.
    EXPECT_TRUE(h.parameters().evaluateFeatureList(""));
    EXPECT_FALSE(h.parameters().evaluateFeatureList(",,"));
}

// A pattern is a letter, two digits and an optional sign. Plus includes the version itself and
// minus excludes it: B33 meets "B33+" and "B34-" but not "B33-". Without a sign the whole version
// must match, so "B3" does not stand for B33.
TEST_F(FeatureKeywordsTest, SoftwareVersionPatterns)
{
    struct Case {
        const char* version;
        const char* keyword;
        bool expected;
    };
    // The P line is split at 50, so P52 meets "P50+" but neither "P05+" nor "P05-". Numbers from
    // 90 form a range of their own: B33 meets "H90-" across the letters and B95 meets "H90+". H90
    // and H95 also differ, as only H95 meets "H20+". An empty version meets "H90-" but none of the
    // B20 patterns, so an empty text cannot be treated as a plain failure.
    const Case cases[] = {
        {"P52", "P05+", false}, // the other half of the P line
        {"P52", "P50+", true},
        {"P52", "P60+", false},
        {"P52", "P53-", true},
        {"P52", "P05-", false},
        {"P04", "P05+", false},
        {"P04", "P04", true},
        {"P04", "P04+", true},
        {"H90", "H90+", true},
        {"H90", "H90-", false},
        {"H90", "B90+", true}, // version 90 matches a keyword of 90 whatever the letters
        {"H90", "B90-", true},
        {"H90", "B20+", false},
        {"H90", "H20+", false},
        {"H95", "H20+", true},
        {"H95", "B20+", false},
        {"B95", "H90+", true},
        {"B33", "B30+", true},
        {"B33", "B33+", true},
        {"B33", "B34+", false},
        {"B33", "B34-", true},
        {"B33", "B33-", false},
        {"B33", "H90-", true},
        {"B33", "H90+", false},
        {"B33", "B33", true},
        {"B33", "B3", false},
        {"B33", "C33", false},
        {"b20", "B20+", false}, // the pattern letter is compared with case
        {"", "H90-", true},
        {"", "H90+", false},
        {"", "B20+", false},
        {"", "B20-", false},
        {"", "B20", false},
        {"M14", "M13+", true},
        {"M14", "M14", false}, // no equality pattern for M
        {"T23", "T23", true},
        {"T23", "T24-", true},
        {"Q02", "Q01+", true},
        {"C07", "C07", true},
        {"I05", "I06-", true},
    };
    for (const Case& c : cases) {
        // Each row uses a T family identity and changes only the version text, so the result
        // depends on the version and not on the designation of a matching family.
        DD_Helper& h = meter(familyT({}, c.version));
        EXPECT_EQ(h.parameters().evaluateFeatureExpression(c.keyword), c.expected) << c.version << " " << c.keyword;
    }
}

// The unit's version has its own patterns, and they need an article definition that marks a
// communication unit. The version is changed after the helper was made, and the next expression
// has to see the new text.
TEST_F(FeatureKeywordsTest, CommunicationUnitPatternsAndRegisterCounts)
{
    setNumber("DMM01.ArticleDefinition.0", 1);
    setText("CFG02.SoftwareVersion.0", "D72");
    DD_Helper& h = meter(classic());
    struct Case {
        const char* keyword;
        bool expected;
    };
    // The bounds follow the meter's rule: D72 meets "D72+" and "D73-" but not "D72-".
    for (const Case& c : {Case{"D72", true}, Case{"D71+", true}, Case{"D72+", true}, Case{"D73+", false},
                          Case{"D73-", true}, Case{"D72-", false}, Case{"D7", false}})
        EXPECT_EQ(h.parameters().evaluateFeatureExpression(c.keyword), c.expected) << c.keyword;
    // A version of four characters is not cut to three. "D720" fails in both directions, although
    // D72 would meet "D71+" and "D80-".
    setText("CFG02.SoftwareVersion.0", "D720");
    EXPECT_FALSE(h.parameters().evaluateFeatureExpression("D71+"));
    EXPECT_FALSE(h.parameters().evaluateFeatureExpression("D80-"));
    setText("CFG02.SoftwareVersion.0", "D72");
    // The text D72 is back in the object, so only the article definition makes the patterns fail.
    // Even "D80-" is false, unlike "H90-" for an empty meter version.
    setNumber("DMM01.ArticleDefinition.0", 0); // no CU: no version
    EXPECT_FALSE(h.parameters().evaluateFeatureExpression("D72"));
    EXPECT_FALSE(h.parameters().evaluateFeatureExpression("D80-"));

    // The catalogue has eight "ERG" registers.
    for (const Case& c : {Case{"EREGCOUNT", true}, Case{"EREGCOUNT8", true}, Case{"EREGCOUNT9", false},
                          Case{"EREGCOUNTx", true}, Case{"EREGCOUN", false}})
        EXPECT_EQ(h.parameters().evaluateFeatureExpression(c.keyword), c.expected) << c.keyword;
    EXPECT_TRUE(meter(familyI({{23, '3'}})).parameters().evaluateFeatureExpression("EREGCOUNT3"));
    EXPECT_FALSE(helper().parameters().evaluateFeatureExpression("EREGCOUNT4"));
}

// A meter for the keyword table: its identity, tool kind and parts.
struct Sample {
    // The name is used in failure messages only, where it tells which meter disagreed.
    const char* name;
    Identity meter;
    // The defaults let a sample stop after its identity. Because the members are filled by
    // position, a sample that sets only texts must still give the tool kind and an empty list of
    // numbers.
    ToolKind toolKind = ToolKind::Further;
    // Each pair is an object path and its value. They are written before the identity is set.
    std::vector<std::pair<const char*, std::int64_t>> numbers = {};
    std::vector<std::pair<const char*, const char*>> texts = {};
};

// Every named keyword says what its predicates say, on every sample meter,
// and each is true on one sample at least and false on another.
TEST_F(FeatureKeywordsTest, NamedKeywordsByMeter)
{
    using H = const DD_Helper&;
    // Each entry states the rule of a keyword in terms of the helper's predicates, so a change of
    // a rule has to be made here as well. Some entries are exact opposites, such as QUORLA and
    // QUORLEX or QJ_IEC and QJ_NO_IEC, and one of the two holds on every meter. An entry added
    // here is checked on all samples without further code.
    const std::map<std::string, Oracle> keywords = {
        {"4WIRE", [](H h) { return h.network().isFourWire(); }},
        {"3WIRE", [](H h) { return h.network().isThreeWire(); }},
        {"2WIRE", [](H h) { return h.network().isTwoWire(); }},
        {"NWIRE", [](H h) { return h.network().isNWire(); }},
        {"CONTROLTABLE", [](H h) { return h.hasControlTable(); }},
        {"DEMAND", [](H h) { return h.hasDemand(); }},
        {"DEMANDMONITORING", [](H h) { return h.hasDemandMonitoring(); }},
        {"INSTANTANIOUSVALUES", [](H h) { return h.hasInstantaneousValues(); }},
        {"LOADPROFILE", [](H h) { return h.designation().hasLoadProfile(); }},
        {"2ND_LOADPROFILE", [](H h) { return h.designation().hasSecondLoadProfile(); }},
        {"PRIMARYVALUES", [](H h) { return h.hasPrimaryValues(); }},
        {"POWERFACTOR",
         [](H h) { return h.hasPowerFactor() && (!h.isFamilyPQR() || h.objects().isObjectAvailable("PFC01")); }},
        {"POWERFACTOR_TAV",
         [](H h) {
             // The object check has no exception here, whereas plain POWERFACTOR asks for PFC01
             // only in the P/Q/R family.
             return h.hasPowerFactor() && h.designation().isVariantLetterF() && h.objects().isObjectAvailable("PFC01");
         }},
        {"POWERFACTOR_KELBAN",
         [](H h) {
             return h.hasPowerFactor() && h.designation().isVariantLetterT() && h.objects().isObjectAvailable("PFC01");
         }},
        {"LOSSES", [](H h) { return h.network().hasLosses(); }},
        {"RCR", [](H h) { return h.hasRcr(); }},
        {"REACTIVE", [](H h) { return h.hasReactive(); }},
        {"TOU", [](H h) { return h.hasTou(); }},
        {"AUXPOWER",
         [](H h) {
             // The length is tested before character 16 is read, since a designation may be
             // shorter. A classic meter passes without looking at the text.
             const CString d = h.getTypeDesignation();
             return h.isClassicFamily() || (d.GetLength() > 16 && d[16] == '5');
         }},
        {"STOREDVALUES", [](H h) { return h.hasStoredValues(); }},
        {"BFIRMWARE",
         [](H h) {
             // The empty check has to come before the access to character 0.
             return h.isClassicFamily() && !h.getTypeDesignation().IsEmpty() && h.getTypeDesignation()[0] == 'B';
         }},
        {"EXTENSIONBOARD", [](H h) { return h.designation().hasExtensionBoard(); }},
        {"INTEGRATIONPERIOD",
         [](H h) { return h.hasUserConfiguration() || h.hasDemand() || h.designation().hasLoadProfile(); }},
        {"INTEGRATEDCOM", [](H h) { return h.designation().hasIntegratedCom(); }},
        {"EXTERNALCOM", [](H h) { return h.designation().hasExternalCom(); }},
        {"BM", [](H h) { return h.configuration().isBmArticle(); }},
        {"CU", [](H h) { return h.configuration().isCuArticle(); }},
        {"CSSIGNAL", [](H h) { return h.configuration().hasCsSignal(); }},
        {"SHORTMESSAGESYSTEM", [](H h) { return h.designation().hasShortMessageSystem(); }},
        {"C2", [](H h) { return h.configuration().isConfigClass2(); }},
        {"C4", [](H h) { return h.configuration().isConfigClass4(); }},
        {"C6", [](H h) { return h.configuration().isConfigClass6(); }},
        {"C7", [](H h) { return h.configuration().isConfigClass7(); }},
        {"C8", [](H h) { return h.configuration().isConfigClass8(); }},
        {"FREQUENCYMONITORING", [](H h) { return h.configuration().hasFrequencyMonitoring(); }},
        {"POWERMONITORING", [](H h) { return h.configuration().hasPowerMonitoring(); }},
        {"QUADRANTSPLIT", [](H h) { return h.configuration().hasQuadrantSplit(); }},
        {"THD", [](H h) { return h.configuration().hasThd(); }},
        {"STOM", [](H h) { return h.configuration().hasStom(); }},
        {"APPARENT", [](H h) { return h.configuration().isApparent(); }},
        {"R4", [](H h) { return h.configuration().isConfigR4(); }},
        {"TAV", [](H h) { return h.isFamilyPQR() && h.designation().isVariantLetterF(); }},
        {"KELBAN", [](H h) { return h.isFamilyPQR() && h.designation().isVariantLetterT(); }},
        {"TAMPERMONITORING", [](H h) { return h.designation().hasTamperMonitoring(); }},
        {"POWERQUALITYMONITORING", [](H h) { return h.designation().hasPowerQualityMonitoring(); }},
        {"ENERGYPROFILE", [](H h) { return h.configuration().hasEnergyProfile(); }},
        {"STOREDVALUESQJ", [](H h) { return h.configuration().hasStoredValuesQJ(); }},
        {"SNAPSHOT", [](H h) { return h.configuration().hasSnapshot(); }},
        {"ANTITAMPERING",
         [](H h) {
             // In the P/Q/R family the keyword stands for any of three monitoring features; the
             // other families have one option of their own.
             return h.isFamilyPQR() ? h.designation().hasTamperMonitoring() ||
                                          h.designation().hasPowerQualityMonitoring() || h.hasDemandMonitoring()
                                    : h.designation().hasAntiTampering();
         }},
        {"QUORLA", [](H h) { return h.isVariantOne(); }},
        {"QUORLEX", [](H h) { return !h.isVariantOne(); }},
        {"APPARENTH02+", [](H h) { return h.configuration().isApparent() && h.versions().isVersionH02To89(); }},
        {"APPARENTH01-",
         [](H h) {
             // This is not the plain opposite of "APPARENTH02+". It also needs
             // hasUserConfiguration, and both need isApparent, so a meter can fail the two
             // together.
             return h.hasUserConfiguration() && h.configuration().isApparent() && !h.versions().isVersionH02To89();
         }},
        {"INIT_IEC", [](H h) { return !h.designation().hasDesignationD28(); }},
        {"BREAKER", [](H h) { return h.designation().hasBreaker(); }},
        {"PQFUNCTIONS", [](H h) { return h.designation().hasPqFunctions(); }},
        {"ALERTS", [](H h) { return h.designation().hasAlerts(); }},
        {"ALERT_LED", [](H h) { return h.designation().hasAlertLed(); }},
        {"QJ_IEC", [](H h) { return h.versions().isVersionH03To89() && !h.configuration().isConfigClass7(); }},
        {"QJ_NO_IEC", [](H h) { return !h.versions().isVersionH03To89() || h.configuration().isConfigClass7(); }},
        {"TAV_EXTENDED", [](H h) { return h.designation().isHardwareVariant(1); }},
        {"GSMGPRS", [](H h) { return h.families().isCuKind1To3() || h.families().isCuKind4(); }},
        {"NO_SLIDING_DEMAND", [](H h) { return !h.configuration().isSlidingDemand(); }},
        {"IS_SLIDING_DEMAND", [](H h) { return h.configuration().isSlidingDemand(); }},
        {"REACTIVE_CALCULATION", [](H h) { return h.designation().hasReactiveCalculation(); }},
        {"SUMMATION_CHANNEL", [](H h) { return h.designation().hasSummationChannel(); }},
        {"EXT_POWER_QUALITY", [](H h) { return h.designation().hasExtPowerQuality(); }},
        {"LOSSES_ENABLED", [](H h) { return h.families().hasLossesEnabled(); }},
        {"EXTENDED_ALARMS", [](H h) { return h.designation().hasExtendedAlarms(); }},
    };

    // The pairs in braces replace single characters of the designation, counted from 0. In the
    // sample of letter F, for example, {16, '5'} makes AUXPOWER true for a meter that is not
    // classic. The options are spread so that each keyword finds a meter that has it and one that
    // lacks it; taking out a sample or a letter can therefore fail the check at the end.
    const Sample samples[] = {
        {"classic, many options",
         classic({{2, 'M'}, {3, '4'}, {5, 'C'}, {6, 'P'}, {7, 'T'}, {8, 'S'}, {9, 'C'}, {10, 'M'}, {11, 'D'},
                  {12, 'O'}, {15, '3'}, {16, '3'}, {17, '9'}, {19, 'A'}, {20, 'R'}, {21, '2'}, {22, 'S'},
                  {23, 'T'}, {28, 'R'}, {29, 'S'}, {30, 'S'}, {31, 'P'}, {34, 'A'}},
                 "B33"),
         ToolKind::Further, {{"DMM01.ArticleDefinition.0", 1}, {"MQT16.State.0", 1}}},
        {"classic, bare", {textWith('Z', {{2, 'F'}, {20, 'R'}}), "B20", ""}},
        {"pair class 2, H04",
         pair({{0, '2'}, {2, 'C'}, {3, 'P'}, {5, 'D'}, {6, 'O'}, {7, 'L'}, {8, 'F'}, {9, 'R'}, {11, 'T'}, {13, 'V'},
               {14, '4'}, {15, 'H'}, {16, 'T'}, {17, 'x'}, {18, 'I'}, {19, 'S'}, {21, 'L'}, {24, 'S'}},
              "H04"),
         ToolKind::Further, {{"ITP01.NumberOfSubintervals.0", 2}, {"MMS01.TotalLossesActive.0", 1}}},
        {"pair class 4, H02", pair({{3, 'P'}, {6, 'O'}}, "H02", "QJWC0205")},
        {"pair class 6, H01", pair({{0, '6'}, {6, 'O'}}, "H01", "QJRF0205")},
        {"pair class 7, H03", pair({{0, '7'}, {3, 'P'}}, "H03")},
        {"pair class 8, H03", pair({{0, '8'}}, "H03")},
        {"P/Q/R letter F, P06",
         familyPQR({{2, 'M'}, {12, 'O'}, {16, '5'}, {17, '7'}, {20, 'M'}, {21, '5'}, {22, 'S'}, {23, 'V'}, {24, 'T'},
                    {29, 'L'}, {34, 'H'}, {35, 'L'}, {39, 'E'}, {42, 'L'}},
                   "P06"),
         ToolKind::Further, {{"MQT16.State.0", 1}}, {{"PFC01.DynamicName.0", "01010D2300FF"}}},
        {"P/Q/R letter Q", familyPQR({{2, 'Y'}, {12, 'O'}, {28, 'D'}, {31, 'B'}}, "P03", 'Q'), ToolKind::Further, {},
         {{"PFC01.DynamicName.0", "01010D2300FF"}}},
        {"P/Q/R, tool kind 1", familyPQR({{10, 'M'}}, "P02"), ToolKind::ThisProgram},
        {"I", familyI({{2, 'M'}, {6, 'P'}, {16, '3'}, {17, '2'}, {21, '4'}})},
        {"T", familyT({{10, 'B'}, {11, 'P'}, {13, 'S'}})},
        {"T?0", familyT({}, "T20")},
        {"M", familyM({{2, 'M'}, {6, 'B'}, {7, 'A'}})},
        {"classic CU article", classic(), ToolKind::Further, {{"DMM01.ArticleDefinition.0", 1}},
         {{"CFG02.DefValTypeOnFacePlate.0", "CUG1 GPRS"}, {"CFG02.ConfigurationId.0", "D1"}}},
    };

    // Looking up a new keyword creates the pair false, false, so no entry has to be prepared.
    std::map<std::string, std::pair<bool, bool>> seen; // true somewhere, false somewhere
    for (const Sample& sample : samples) {
        // Each sample gets its tool kind first, then a new description, its object values and last
        // its identity. The new description keeps values such as the PFC01 name of one sample from
        // reaching the next.
        setToolKind(sample.toolKind);
        dd = makeMeter();
        for (const auto& [path, value] : sample.numbers)
            setNumber(path, value);
        for (const auto& [path, value] : sample.texts)
            setText(path, value);
        DD_Helper& h = meter(sample.meter);
        for (const auto& [keyword, oracle] : keywords) {
            // The expected value is taken from the same helper that evaluates the keyword, so both
            // sides see the same state of the meter.
            const bool expected = oracle(h);
            // The evaluator is given a single keyword without separators, so a difference lies in
            // the keyword's rule and not in the syntax.
            EXPECT_EQ(h.parameters().evaluateFeatureExpression(keyword.c_str()), expected)
                << keyword << " on " << sample.name;
            (expected ? seen[keyword].first : seen[keyword].second) = true;
        }
    }
    // Agreement alone would also be reached by a keyword that gives the same answer on all
    // samples. A pair of true and false fails the second check and calls for a sample without the
    // feature.
    for (const auto& [keyword, values] : seen) {
        EXPECT_TRUE(values.first) << keyword << " is never true";
        EXPECT_TRUE(values.second) << keyword << " is never false";
    }
}

// The version is set to the text "TOU", so the keyword could be read both as a feature and as this
// meter's version. A named keyword of three characters has to be looked up before the version
// patterns, or its meaning would depend on the version text.
TEST_F(FeatureKeywordsTest, NamedKeywordsComeBeforeVersionCodes)
{
    // "TOU", "THD" and "TAV" look like version codes of letter T.
    DD_Helper& h = meter(familyT({}, "TOU"));
    EXPECT_TRUE(h.parameters().evaluateFeatureExpression("TOU")); // the T family has TOU
    // These two start with the letter of the meter's version but are answered by their own
    // predicates, which do not hold for this meter.
    EXPECT_FALSE(h.parameters().evaluateFeatureExpression("THD"));
    EXPECT_FALSE(h.parameters().evaluateFeatureExpression("TAV"));
    // TAV needs the P/Q/R family even where the letter variant would hold.
    EXPECT_FALSE(meter(classic()).parameters().evaluateFeatureExpression("TAV"));
}

} // namespace
