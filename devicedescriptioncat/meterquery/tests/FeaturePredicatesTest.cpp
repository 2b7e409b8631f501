/*
 * Runs tables of meter identities through the yes-or-no queries and field readers of DD_Helper and
 * its areas, and compares each answer with the one written in the row. The fixture's meter() gives
 * the device description dd an identity and returns its helper, helper() returns that helper
 * again, and setNumber() and setText() change single attributes. Attributes set on dd outlast a
 * later meter() call, so the order of calls within a test matters, and dd = makeMeter() is the way
 * to start afresh. The wrappers q() and own() turn member-function pointers of different classes
 * into one Predicate type, with partOf() choosing the area to ask.
 */
#include <gtest/gtest.h>

#include <functional>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Calendar.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "devicedescriptioncat/tests/MeterTypeSupport.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"

namespace {

using FeaturePredicatesTest = MeterTypeTest;
using Predicate = std::function<bool(const DD_Helper&)>;

// The part of the helper a query belongs to: the helper itself or one of its
// areas.
const DD_Helper& partOf(const DD_Helper& h, const DD_Helper*)
{
    // The second parameter is a tag: its type picks the overload, and its value, a null pointer,
    // is never read. The overload for const DD_Helper* lets queries of the helper itself pass
    // through the same wrappers as those of its areas.
    return h;
}
// One overload per area class. A query of a class that has no overload here, and no base class
// among them, does not compile in q() or own(), so a new area needs its own overload before its
// queries can stand in a table.
const DD_Activation& partOf(const DD_Helper& h, const DD_Activation*)
{
    return h.activation();
}
const DD_Calendar& partOf(const DD_Helper& h, const DD_Calendar*)
{
    return h.calendar();
}
const DD_Configuration& partOf(const DD_Helper& h, const DD_Configuration*)
{
    return h.configuration();
}
const DD_Designation& partOf(const DD_Helper& h, const DD_Designation*)
{
    return h.designation();
}
const DD_Families& partOf(const DD_Helper& h, const DD_Families*)
{
    return h.families();
}
const DD_Fields& partOf(const DD_Helper& h, const DD_Fields*)
{
    return h.fields();
}
const DD_Network& partOf(const DD_Helper& h, const DD_Network*)
{
    return h.network();
}
const DD_Objects& partOf(const DD_Helper& h, const DD_Objects*)
{
    return h.objects();
}
const DD_Parameters& partOf(const DD_Helper& h, const DD_Parameters*)
{
    return h.parameters();
}
const DD_Ratings& partOf(const DD_Helper& h, const DD_Ratings*)
{
    return h.ratings();
}
const DD_Texts& partOf(const DD_Helper& h, const DD_Texts*)
{
    return h.texts();
}
const DD_Versions& partOf(const DD_Helper& h, const DD_Versions*)
{
    return h.versions();
}

// Turns a query without parameters into a Predicate. A is deduced from the pointer's type: for
// q(&DD_Versions::isVersionB20) it is DD_Versions, so partOf() yields h.versions() and the query
// runs there. Only const member functions that return bool fit.
template <class A>
Predicate q(bool (A::*query)() const)
{
    // The pointer is captured by value, since the lambda outlives this call and is run later, from
    // a table row. The typed null pointer serves overload resolution and nothing else.
    return [query](const DD_Helper& h) { return (partOf(h, static_cast<const A*>(nullptr)).*query)(); };
}
// Versions tests that take a version: the meter's own.
template <class A>
Predicate own(bool (A::*query)(const CString&) const)
{
    // A member-function pointer carries no default arguments, so the version argument has to be
    // written out here even where a direct call could leave it off.
    return [query](const DD_Helper& h) { return (partOf(h, static_cast<const A*>(nullptr)).*query)(CString()); };
}

// One line of the tables handed to checkRows(). The rows fill the members by position, so a change
// in their order, or a new member before the last, means changing every row.
struct Row {
    const char* what;
    // Three texts held by value: the designation, the software version and the user configuration.
    // For a pair meter the first text is the meter configuration, such as "QJRM0205000p0000", and
    // the character edits given to pair() go into the third.
    Identity meter;
    // Being a std::function, this takes the results of q() and own() as well as plain lambdas,
    // which the hardware variant rows use because isHardwareVariant() needs a number.
    Predicate holds;
    bool expected;
};

// Puts version texts through the version predicates, then checks three things that do not fit the
// table: a version passed as an argument, the number made from a version, and a predicate that
// depends on the family as well as on the version.
TEST_F(FeaturePredicatesTest, SoftwareVersions)
{
    struct Case {
        const char* version;
        // Built with q() for predicates that have no parameter and with own() for those that
        // accept a version; the compiler rejects the wrong wrapper.
        Predicate holds;
        bool expected;
    };
    // Whether letter case matters is up to each predicate, not to q() or own(): "b31" passes
    // isVersionB30Plus and "i06" passes isVersionI06Plus, while "b41", "p04" and "m40" fail
    // theirs. Several rows stand on both sides of a limit, so a shifted bound shows: H79 and H80,
    // H89 and H90, P49 and P50, T23 and T24. The T line is also cut by its last digit: T30 counts
    // as T24 or later, yet isVersionTLastDigitAbove1 is false for it because that digit is 0,
    // whereas T12 passes.
    const Case cases[] = {
        {"B20", q(&DD_Versions::isVersionB20), true},
        {"B21", q(&DD_Versions::isVersionB20), false},
        {"b21", q(&DD_Versions::isVersionB21Plus), true}, // any case
        {"B2", q(&DD_Versions::isVersionB20Plus), false},
        {"B2x", q(&DD_Versions::isVersionB20Plus), false}, // the rest reads as 2
        {"B22", q(&DD_Versions::isVersionB22Plus), true},
        {"B23", q(&DD_Versions::isVersionB24Plus), false},
        {"b31", q(&DD_Versions::isVersionB30Plus), true},
        {"b31", q(&DD_Versions::isVersionB31Plus), true},
        {"B31", q(&DD_Versions::isVersionB32Plus), false},
        {"B33", own(&DD_Versions::isVersionB33Plus), true},
        {"b41", own(&DD_Versions::isVersionB40Plus), false}, // the capital letter counts here
        {"B40", own(&DD_Versions::isVersionB40Plus), true},
        {"B40", q(&DD_Versions::isVersionB40), true},
        {"B40", own(&DD_Versions::isVersionB41Plus), false},
        {"B14", q(&DD_Versions::isVersionB14), true},
        {"H01", q(&DD_Versions::isVersionH01Plus), true},
        {"H02", q(&DD_Versions::isVersionH02To89), true},
        {"H02", q(&DD_Versions::isVersionH03To89), false},
        {"h89", q(&DD_Versions::isVersionH03To89), true},
        {"H90", q(&DD_Versions::isVersionH02To89), false},
        {"H90", q(&DD_Versions::isVersionH90), true},
        {"H79", q(&DD_Versions::isVersionH04To79), true},
        {"H80", q(&DD_Versions::isVersionH04To79), false},
        {"H80", q(&DD_Versions::isVersionH80To89), true},
        {"H03", q(&DD_Versions::isVersionH03), true},
        {"I02", q(&DD_Versions::isVersionI02Plus), true},
        {"I03", own(&DD_Versions::isVersionI03Plus), true},
        {"I03", q(&DD_Versions::isVersionI05Plus), false},
        {"i06", own(&DD_Versions::isVersionI06Plus), true},
        {"P02", q(&DD_Versions::isVersionP02Plus), true},
        {"P03", own(&DD_Versions::isVersionP03Plus), true},
        {"p04", own(&DD_Versions::isVersionP04Plus), false}, // the exact capital letter
        {"P04", own(&DD_Versions::isVersionP04), true},
        {"P5", own(&DD_Versions::isVersionP05Plus), false}, // two characters
        {"P05", own(&DD_Versions::isVersionP05), true},
        {"P49", own(&DD_Versions::isVersionP09Plus), true},
        {"P50", own(&DD_Versions::isVersionP04Plus), false}, // the P line ends at 49
        {"P50", own(&DD_Versions::isVersionP50Plus), true},
        {"P50", own(&DD_Versions::isVersionP50), true},
        {"P52", own(&DD_Versions::isVersionP05Plus), false},
        {"P52", own(&DD_Versions::isVersionP50Plus), true},
        {"P07", own(&DD_Versions::isVersionP06Plus), true},
        {"P07", own(&DD_Versions::isVersionP07Plus), true},
        {"P07", own(&DD_Versions::isVersionP08Plus), false},
        {"P08", own(&DD_Versions::isVersionP08), true},
        {"P09", own(&DD_Versions::isVersionP09), true},
        {"Q01", own(&DD_Versions::isVersionQ01Plus), true},
        {"Q01", own(&DD_Versions::isVersionQ02Plus), false},
        {"Q03", own(&DD_Versions::isVersionQ03Plus), true},
        {"R01", own(&DD_Versions::isVersionR01Plus), true},
        {"R02", own(&DD_Versions::isVersionR02Plus), true},
        {"R03", own(&DD_Versions::isVersionR03), true},
        {"R04", own(&DD_Versions::isVersionR03), false},
        {"R04", own(&DD_Versions::isVersionR03Plus), true},
        {"R05", own(&DD_Versions::isVersionR05Plus), true},
        {"R06", own(&DD_Versions::isVersionR06Plus), true},
        {"R06", own(&DD_Versions::isVersionR07Plus), false},
        {"M13", q(&DD_Versions::isVersionM13Plus), true},
        {"M14", q(&DD_Versions::isVersionM14), true},
        {"M40", q(&DD_Versions::isVersionM40), true},
        {"m40", q(&DD_Versions::isVersionM40), false},
        {"M41", q(&DD_Versions::isVersionM40Plus), true},
        {"T10", own(&DD_Versions::isVersionTx0), true}, // only the last digit counts
        {"T00", own(&DD_Versions::isVersionTx0), true},
        {"T11", own(&DD_Versions::isVersionTx0), false},
        {"T30", q(&DD_Versions::isVersionTLastDigitAbove1), false},
        {"T30", q(&DD_Versions::isVersionT04To19OrT24Plus), true},
        {"T12", q(&DD_Versions::isVersionTLastDigitAbove1), true},
        {"T12", q(&DD_Versions::isVersionT04To19OrT24Plus), true},
        {"T12", q(&DD_Versions::isVersionT04To19), true},
        {"T04", q(&DD_Versions::isVersionT04T05OrT23Plus), true},
        {"T06", q(&DD_Versions::isVersionT04T05OrT23Plus), false},
        {"T23", q(&DD_Versions::isVersionT04T05OrT23Plus), true},
        {"T23", q(&DD_Versions::isVersionT23), true},
        {"T23", q(&DD_Versions::isVersionT23Plus), true},
        {"T23", q(&DD_Versions::isVersionTAbove23), false},
        {"T22", q(&DD_Versions::isVersionT22), true},
        {"T24", q(&DD_Versions::isVersionTAbove23), true},
        {"T05", q(&DD_Versions::isVersionT05To19), true},
        {"T24", q(&DD_Versions::isVersionT05To19OrT25Plus), false},
        {"T25", q(&DD_Versions::isVersionT25Plus), true},
        {"", q(&DD_Versions::isVersionB20Plus), false},
        {"", own(&DD_Versions::isVersionTx0), false},
    };
    for (const Case& c : cases) {
        // Every row uses the T family and changes only the version. That "B20" or "P49" still gets
        // a true answer here shows that these predicates do not need the family that goes with the
        // letter.
        DD_Helper& h = meter(familyT({}, c.version));
        EXPECT_EQ(c.holds(h), c.expected) << c.version;
    }

    // A version given replaces the meter's own.
    DD_Helper& h = meter(classic({}, "B20"));
    EXPECT_TRUE(h.versions().isVersionP05Plus("P07"));
    // The same query without an argument falls back on the meter's B20, which is not in the P
    // line, so the argument above had no lasting effect on the helper.
    EXPECT_FALSE(h.versions().isVersionP05Plus());
    EXPECT_TRUE(h.versions().isVersionTx0("T20"));
    // The number is the character code of the letter times 100, plus the digits. 'B' is 66, so B20
    // gives 6620; 'P' is 80, so P01 in the next check gives 8001. Numbers thus order versions
    // within a letter and keep the letters apart.
    EXPECT_EQ(h.versions().getSoftwareVersionNumber(), 'B' * 100 + 20);
    EXPECT_EQ(meter(familyPQR({}, "P01")).versions().getSoftwareVersionNumber(), 8001);
    EXPECT_EQ(meter(familyPQR({}, "")).versions().getSoftwareVersionNumber(), 0);
    // This predicate asks for the family too: the text T02 is the same in both checks, but the
    // classic meter in the second one gets false.
    EXPECT_TRUE(meter(familyT({}, "T02")).versions().isVersionT0x());
    EXPECT_FALSE(meter(classic({}, "T02")).versions().isVersionT0x());
}

// isSameVersionLine() tells whether another version belongs to the same run of versions as the
// meter's own. It is asked with versions at the edges of each run.
TEST_F(FeaturePredicatesTest, VersionLinesByFamily)
{
    struct Case {
        Identity meter;
        const char* other;
        bool expected;
    };
    // A line is more than a shared letter. H03 goes with H89 but not with H90, and P05 goes with
    // P49 but not with P50, while R05 still goes with R90. The T line splits between T19 and T20,
    // and T21 runs on to T99. For B20, C20 fails by its letter and B2 by its number.
    const Case cases[] = {
        {pair({}, "H03"), "H89", true},         {pair({}, "H03"), "H90", false},
        {familyPQR({}, "P05"), "P49", true},    {familyPQR({}, "P05"), "P50", false},
        {familyPQR({}, "R05"), "R90", true},    {familyT({}, "T19"), "T20", false},
        {familyT({}, "T21"), "T99", true},      {classic({}, "B20"), "B99", true},
        {classic({}, "B20"), "C20", false},     {classic({}, "B20"), "B2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(meter(c.meter).versions().isSameVersionLine(c.other), c.expected)
            << c.meter.version << " " << c.other;
}

// Which family has which feature of the type designation.
TEST_F(FeaturePredicatesTest, DesignationFeaturesByFamily)
{
    // Positions count from 0, so a text of 36 characters has no position 36 and the query for it
    // answers false. The same feature sits in different places by family: tariffs are read at 7
    // for classic, at 11 for pair, and for T at 6 or 7 depending on whether the version ends in 0.
    // A row without a version uses the default of its builder, which the labels give as B20 for
    // classic, P05 for familyPQR and H03 for pair. The third argument of familyPQR is the first
    // letter, which decides between variants T and F.
    const Row rows[] = {
        {"classic load profile: '7' or '9' at 17", classic({{17, '9'}}), q(&DD_Designation::hasLoadProfile), true},
        {"P/Q/R load profile", familyPQR({{17, '7'}}), q(&DD_Designation::hasLoadProfile), true},
        {"I has no load profile", familyI({{17, '7'}}), q(&DD_Designation::hasLoadProfile), false},
        {"pair always has a load profile", pair(), q(&DD_Designation::hasLoadProfile), true},
        {"T always has a load profile", familyT(), q(&DD_Designation::hasLoadProfile), true},
        {"M has none", familyM({{17, '7'}}), q(&DD_Designation::hasLoadProfile), false},

        {"pair second load profile: 'L' at 21 from H03", pair({{21, 'L'}}), q(&DD_Designation::hasSecondLoadProfile),
         true},
        {"pair H02: no second load profile", pair({{21, 'L'}}, "H02"), q(&DD_Designation::hasSecondLoadProfile), false},
        {"P/Q/R P05: 'L' at 35", familyPQR({{35, 'L'}}), q(&DD_Designation::hasSecondLoadProfile), true},
        {"P/Q/R before P05", familyPQR({{35, 'L'}}, "P04"), q(&DD_Designation::hasSecondLoadProfile), false},
        {"classic: 'P' at 31", classic({{31, 'P'}}), q(&DD_Designation::hasSecondLoadProfile), true},
        {"T: always", familyT(), q(&DD_Designation::hasSecondLoadProfile), true},

        {"demand gives an integration period", classic({{6, 'P'}}), q(&DD_Designation::hasIntegrationPeriod), true},
        {"a load profile gives one", classic({{17, '7'}}), q(&DD_Designation::hasIntegrationPeriod), true},
        {"neither", classic(), q(&DD_Designation::hasIntegrationPeriod), false},

        {"classic tariffs unless '0' at 7", classic({{7, 'T'}}), q(&DD_Designation::hasTariffs), true},
        {"classic: '0' at 7", classic(), q(&DD_Designation::hasTariffs), false},
        {"P/Q/R of letter variant T has no tariffs", familyPQR({{7, 'T'}}, "P05", 'Q'), q(&DD_Designation::hasTariffs),
         false},
        {"pair tariffs unless '0' at 11", pair({{11, 'X'}}), q(&DD_Designation::hasTariffs), true},
        {"T?0: tariffs unless '0' at 6", familyT({{6, '2'}}, "T20"), q(&DD_Designation::hasTariffs), true},
        {"T: tariffs unless '0' at 7", familyT({{6, '2'}}), q(&DD_Designation::hasTariffs), false},
        {"M has no tariffs", familyM({{7, 'T'}}), q(&DD_Designation::hasTariffs), false},

        {"classic TOU letter T", classic({{7, 'T'}}), q(&DD_Designation::hasTouLetterT), true},
        {"I TOU letter T: 'Z'", familyI({{7, 'Z'}}), q(&DD_Designation::hasTouLetterT), true},
        {"T: '3' at 5", familyT({{5, '3'}}), q(&DD_Designation::hasTouLetterT), true},
        {"T?0: never", familyT({{5, '3'}}, "T10"), q(&DD_Designation::hasTouLetterT), false},
        {"pair TOU letter X at 11", pair({{11, 'X'}}), q(&DD_Designation::hasTouLetterX), true},
        {"T no letter X", familyT({{7, 'X'}}), q(&DD_Designation::hasTouLetterX), false},

        {"classic 'B' firmware", classic(), q(&DD_Designation::isDesignationLetterB), true},
        {"classic 'Z'", {textWith('Z'), "B20", ""}, q(&DD_Designation::isDesignationLetterB), false},

        {"classic extension board: 14..17 not 0000", classic({{15, '3'}}), q(&DD_Designation::hasExtensionBoard), true},
        {"classic: 0000", classic(), q(&DD_Designation::hasExtensionBoard), false},
        {"I has none", familyI({{15, '3'}}), q(&DD_Designation::hasExtensionBoard), false},

        {"classic auxiliary power always", classic(), q(&DD_Designation::hasDesignationDigit5At16), true},
        {"P/Q/R: '5' at 16", familyPQR({{16, '5'}}), q(&DD_Designation::hasDesignationDigit5At16), true},
        {"P/Q/R: '6' at 16", familyPQR({{16, '6'}}), q(&DD_Designation::hasDesignationDigit6At16), true},
        {"A or L at 19", familyT({{19, 'L'}}), q(&DD_Designation::hasDesignationAOrL19), true},

        {"classic SMS from B21: 'S' at 22", classic({{22, 'S'}}, "B21"), q(&DD_Designation::hasShortMessageSystem),
         true},
        {"classic B20: no SMS", classic({{22, 'S'}}), q(&DD_Designation::hasShortMessageSystem), false},
        {"P/Q/R SMS", familyPQR({{22, 'S'}}), q(&DD_Designation::hasShortMessageSystem), true},

        {"classic integrated com: B20 and 'R' at 20", classic({{20, 'R'}}), q(&DD_Designation::hasIntegratedCom), true},
        {"classic before B20", classic({{20, 'R'}}, "B14"), q(&DD_Designation::hasIntegratedCom), false},
        {"P/Q/R: not '0' at 21", familyPQR({{21, '2'}}), q(&DD_Designation::hasIntegratedCom), true},
        {"P/Q/R of 21 characters", {"P2345678901234567890Y", "P05", ""}, q(&DD_Designation::hasIntegratedCom), false},
        {"I: 3, 4 or 5 at 21", familyI({{21, '4'}}), q(&DD_Designation::hasIntegratedCom), true},
        {"I: '2' at 21", familyI({{21, '2'}}), q(&DD_Designation::hasIntegratedCom), false},
        {"pair always", pair(), q(&DD_Designation::hasIntegratedCom), true},
        {"M never", familyM({{21, '4'}}), q(&DD_Designation::hasIntegratedCom), false},

        {"classic before B20 always external com", classic({}, "B14"), q(&DD_Designation::hasExternalCom), true},
        {"classic B20: 'T' at 20", classic({{20, 'T'}}), q(&DD_Designation::hasExternalCom), true},
        {"classic B20: 'R' at 20", classic({{20, 'R'}}), q(&DD_Designation::hasExternalCom), false},
        {"classic B20 of 20 characters", {"B2345678901234567890", "B20", ""}, q(&DD_Designation::hasExternalCom), true},
        {"I never", familyI(), q(&DD_Designation::hasExternalCom), false},
        {"P/Q/R: 'M' at 20", familyPQR({{20, 'M'}}), q(&DD_Designation::hasExternalCom), true},
        {"P/Q/R: 'R' at 20", familyPQR({{20, 'R'}}), q(&DD_Designation::hasExternalCom), false},
        {"T always", familyT(), q(&DD_Designation::hasExternalCom), true},

        {"before B20 the I family has a board", familyI({}, "I05"), q(&DD_Designation::hasComBoard), true},
        {"from B20: 'R' at 20", classic({{20, 'R'}}), q(&DD_Designation::hasComBoard), true},
        {"classic board kind 4: '4' at 21", classic({{21, '4'}}), q(&DD_Designation::hasComBoardKind4), true},
        {"P/Q/R P06: board code 5", familyPQR({{21, '5'}}, "P06"), q(&DD_Designation::hasComBoardKind4), true},
        {"P/Q/R P05: no", familyPQR({{21, '5'}}), q(&DD_Designation::hasComBoardKind4), false},
        {"classic board 2", classic({{20, 'R'}, {21, '2'}}), q(&DD_Designation::hasComBoard2Or4), true},

        {"P/Q/R power quality: 'V' at 23", familyPQR({{23, 'V'}}), q(&DD_Designation::hasPowerQualityMonitoring), true},
        {"classic: none", classic({{23, 'V'}}), q(&DD_Designation::hasPowerQualityMonitoring), false},
        {"P/Q/R tamper: 'T' at 24", familyPQR({{24, 'T'}}), q(&DD_Designation::hasTamperMonitoring), true},
        {"I anti-tampering: '2' at 17", familyI({{17, '2'}}), q(&DD_Designation::hasAntiTampering), true},
        {"M anti-tampering: 'A' at 7", familyM({{7, 'A'}}), q(&DD_Designation::hasAntiTampering), true},
        {"P/Q/R: none", familyPQR({{17, '2'}}), q(&DD_Designation::hasAntiTampering), false},

        {"P/Q/R 'T' at 27", familyPQR({{27, 'T'}}), q(&DD_Designation::hasDesignationT27), true},
        {"classic 'T' at 23", classic({{23, 'T'}}), q(&DD_Designation::hasDesignationT27), true},
        {"P/Q/R 'F' at 26", familyPQR({{26, 'F'}}), q(&DD_Designation::hasLetterF26), true},
        {"P/Q/R 'S' at 25", familyPQR({{25, 'S'}}), q(&DD_Designation::hasLetterS25), true},
        {"B23: 'S' at 26", classic({{26, 'S'}}, "B23"), q(&DD_Designation::hasLetterS26), true},
        {"B22: no", classic({{26, 'S'}}, "B22"), q(&DD_Designation::hasLetterS26), false},
        {"B33: 'S' at 29", classic({{29, 'S'}}, "B33"), q(&DD_Designation::hasLetterS29), true},
        {"classic 'H' at 29", classic({{29, 'H'}}), q(&DD_Designation::hasLetterH29), true},
        {"classic 'P' at 31", classic({{31, 'P'}}), q(&DD_Designation::hasLetterP31), true},
        {"P05: 'C' at 36", familyPQR({{36, 'C'}}), q(&DD_Designation::hasLetterC36), true},
        {"36 characters have no 36", {textWith('P', {}, 36), "P05", ""}, q(&DD_Designation::hasLetterC36), false},
        {"no 'L' at 36 in 36 characters",
         {textWith('B', {}, 36), "B20", ""},
         q(&DD_Designation::isDesignationChar36L),
         false},

        {"H01: always 'A' at 27", pair({}, "H01"), q(&DD_Designation::hasDesignationA27), true},
        {"B23: 'A' at 27", classic({{27, 'A'}}, "B23"), q(&DD_Designation::hasDesignationA27), true},
        {"P05: 'A' at 38", familyPQR({{38, 'A'}}), q(&DD_Designation::hasDesignationA27), true},
        {"P04: never", familyPQR({{38, 'A'}}, "P04"), q(&DD_Designation::hasDesignationA27), false},
        {"letter variant T: 'D' at 28", familyPQR({{28, 'D'}}, "P05", 'Q'), q(&DD_Designation::hasDesignationD28),
         true},

        {"P/Q/R alert LED: 'L' at 29", familyPQR({{29, 'L'}}), q(&DD_Designation::hasAlertLed), true},
        {"classic alert LED: 'A' at 19", classic({{19, 'A'}}), q(&DD_Designation::hasAlertLed), true},
        {"letter variant T breaker: 'B' at 31", familyPQR({{31, 'B'}}, "P05", 'Q'), q(&DD_Designation::hasBreaker),
         true},
        {"M breaker: 'B' at 6", familyM({{6, 'B'}}), q(&DD_Designation::hasBreaker), true},
        {"T breaker: 'B' at 10", familyT({{10, 'B'}}), q(&DD_Designation::hasBreaker), true},
        {"T letter B", familyT({{10, 'B'}}), q(&DD_Designation::hasLetterB), true},
        {"classic letter B never", classic({{6, 'B'}, {10, 'B'}}), q(&DD_Designation::hasLetterB), false},

        {"letter Q is variant T whatever the version", familyPQR({}, "P07", 'Q'), q(&DD_Designation::isVariantLetterT),
         true},
        {"letter P of P01: 'T' at 33", familyPQR({{33, 'T'}}, "P01"), q(&DD_Designation::isVariantLetterT), true},
        {"letter P of P02: never T", familyPQR({{33, 'T'}}, "P02"), q(&DD_Designation::isVariantLetterT), false},
        {"letter P of P02 is variant F", familyPQR({}, "P02"), q(&DD_Designation::isVariantLetterF), true},
        {"letter R of P01: 'F' at 33", familyPQR({{33, 'F'}}, "P01", 'R'), q(&DD_Designation::isVariantLetterF), true},
        {"letter R of P01 otherwise not", familyPQR({}, "P01", 'R'), q(&DD_Designation::isVariantLetterF), false},
        {"letter Q never variant F", familyPQR({}, "P02", 'Q'), q(&DD_Designation::isVariantLetterF), false},

        {"T 'F' at 2", familyT({{2, 'F'}}), q(&DD_Designation::isDesignationChar2F), true},
        {"classic 'P' at 2", classic({{2, 'P'}}), q(&DD_Designation::isDesignationChar2P), true},
        {"classic 'T' at 23", classic({{23, 'T'}}), q(&DD_Designation::isDesignationChar23T), true},
        {"classic 'P' at 32", classic({{32, 'P'}}), q(&DD_Designation::isDesignationChar32P), true},
        {"classic 'N' at 33", classic({{33, 'N'}}), q(&DD_Designation::isDesignationChar33N), true},
        {"classic 'G' at 35", classic({{35, 'G'}}), q(&DD_Designation::isDesignationChar35G), true},
        {"P/Q/R never 'G' at 35", familyPQR({{35, 'G'}}), q(&DD_Designation::isDesignationChar35G), false},
        {"T?0: not '0' at 7", familyT({{7, '1'}}, "T10"), q(&DD_Designation::isDesignationCharT8NonZero), true},
        {"T: not '0' at 8", familyT({{7, '1'}}), q(&DD_Designation::isDesignationCharT8NonZero), false},
        {"classic code 32 at 14", classic({{14, '3'}, {15, '2'}}), q(&DD_Designation::isDesignationCode32Or45To47),
         true},
        {"classic code 46 at 15", classic({{15, '4'}, {16, '6'}}), q(&DD_Designation::isDesignationCode32Or45To47),
         true},
        {"classic of 31 characters",
         {textWith('B', {{14, '3'}, {15, '2'}}, 31), "B20", ""},
         q(&DD_Designation::isDesignationCode32Or45To47),
         false},

        {"T PQ functions: 'P' at 11", familyT({{11, 'P'}}), q(&DD_Designation::hasPqFunctions), true},
        {"T alerts: 's' at 13", familyT({{13, 's'}}), q(&DD_Designation::hasAlerts), true},
        {"T alerts need 14 characters", {"T234567890123s", "T23", ""}, q(&DD_Designation::hasAlerts), true},
        {"T alerts of 13 characters", {"T234567890123", "T23", ""}, q(&DD_Designation::hasAlerts), false},

        {"classic reactive calculation: 'R' at 28", classic({{28, 'R'}}), q(&DD_Designation::hasReactiveCalculation),
         true},
        {"P/Q/R P06: 'R' at 43", familyPQR({{43, 'R'}}, "P06"), q(&DD_Designation::hasReactiveCalculation), true},
        {"P/Q/R P05: no", familyPQR({{43, 'R'}}), q(&DD_Designation::hasReactiveCalculation), false},
        {"classic extended power quality: 'H' at 29", classic({{29, 'H'}}), q(&DD_Designation::hasExtPowerQuality),
         true},
        {"classic summation: 'S' at 30", classic({{30, 'S'}}), q(&DD_Designation::hasSummationChannel), true},
        {"every family: 'A' at 34", familyM({{34, 'A'}}), q(&DD_Designation::hasExtendedAlarms), true},
        {"B40 with variant 5", classic({{3, '5'}}, "B40"), q(&DD_Designation::isB40WithVariant5), true},

        {"P05 hardware variant S", familyPQR({{39, 'S'}}),
         [](const DD_Helper& h) { return h.designation().isHardwareVariant(0); }, true},
        {"P05 hardware variant blank", familyPQR({{39, ' '}}),
         [](const DD_Helper& h) { return h.designation().isHardwareVariant(0); }, true},
        {"P05 hardware variant E", familyPQR({{39, 'E'}}),
         [](const DD_Helper& h) { return h.designation().isHardwareVariant(1); }, true},
        {"a designation of 39 characters",
         {textWith('P', {}, 39), "P05", ""},
         [](const DD_Helper& h) { return h.designation().isHardwareVariant(0); },
         false},
        {"kind 6 does not exist", familyPQR({{39, 'K'}}),
         [](const DD_Helper& h) { return h.designation().isHardwareVariant(6); }, false},
        {"P04: no variant letters", familyPQR({{39, 'S'}}, "P04"),
         [](const DD_Helper& h) { return h.designation().isHardwareVariant(0); }, false},
        {"P05 variant N", familyPQR({{39, 'N'}}), q(&DD_Designation::isHardwareVariantN), true},
        {"P04: 'M' at 34", familyPQR({{34, 'M'}}, "P04"), q(&DD_Designation::isHardwareVariantN), true},
        {"P50: never", familyPQR({{39, 'N'}}, "P50"), q(&DD_Designation::isHardwareVariantN), false},
    };
    // The rows differ in identity only; none of them sets an attribute, so each answer here comes
    // from the texts of the meter.
    checkRows(rows);
}

// The source of the calendar base depends on family and version: an attribute for a P01 meter, the
// letter at 32 for P05, the letter at 25 for classic from B23, and the letter at 22 for pair.
// Where no source says otherwise, the answer is true.
TEST_F(FeaturePredicatesTest, CalendarBase)
{
    EXPECT_TRUE(meter(familyPQR({}, "P01")).designation().isCalendarBaseG());
    // This value stays set for the rest of the test. The true answers further down, such as P05
    // with 'G' at 32 or the T meter, therefore also show that those meters do not go by the
    // attribute.
    setNumber("CLK01.CalendarBase.0", 1);
    // helper() keeps the P01 identity of the line before, so the attribute is the one thing that
    // changed between true and false.
    EXPECT_FALSE(helper().designation().isCalendarBaseG());
    // At P05 a filler such as '_' is not taken for 'G'. This differs from the pair meter below,
    // where a blank at 22 does count as G.
    EXPECT_FALSE(meter(familyPQR({{32, '_'}}, "P05")).designation().isCalendarBaseG());
    EXPECT_TRUE(meter(familyPQR({{32, 'G'}}, "P05")).designation().isCalendarBaseG());
    EXPECT_FALSE(meter(familyPQR({{32, 'J'}}, "P05")).designation().isCalendarBaseG());
    // With 32 characters the last position is 31, so there is no letter at 32. A missing letter
    // counts as G, unlike a wrong one.
    EXPECT_TRUE(meter({textWith('P', {}, 32), "P05", ""}).designation().isCalendarBaseG());
    EXPECT_TRUE(meter(classic({{25, 'G'}}, "B23")).designation().isCalendarBaseG());
    EXPECT_FALSE(meter(classic({{25, 'J'}}, "B23")).designation().isCalendarBaseG());
    // The same 'J' at 25 that gives false at B23 has no effect at B22: before B23 that position is
    // not read for the calendar base.
    EXPECT_TRUE(meter(classic({{25, 'J'}}, "B22")).designation().isCalendarBaseG());
    EXPECT_TRUE(meter(pair({{22, ' '}})).designation().isCalendarBaseG());
    EXPECT_FALSE(meter(pair({{22, 'J'}})).designation().isCalendarBaseG());
    EXPECT_TRUE(meter(familyT()).designation().isCalendarBaseG());
}

// The user configuration of the configuration-pair family.
TEST_F(FeaturePredicatesTest, ConfigurationFeatures)
{
    // Edits given to pair() change the user configuration, while its third argument replaces the
    // meter configuration, as "QJWM0205" does to put 'W' at 2. A 'P' at 3 is read by version and
    // class: at H03 with class 4 it means stored values of their own and no energy profile, with
    // '2' at 0 it gives an energy profile, and at H01 it does so even with class 4. The R4 row
    // with 14 characters ends at position 13, so position 14 is missing and the answer is false
    // despite all the fours.
    const Row rows[] = {
        {"class 2: '2' at 0", pair({{0, '2'}}), q(&DD_Configuration::isConfigClass2), true},
        {"class 4", pair(), q(&DD_Configuration::isConfigClass4), true},
        {"class 6", pair({{0, '6'}}), q(&DD_Configuration::isConfigClass6), true},
        {"class 7", pair({{0, '7'}}), q(&DD_Configuration::isConfigClass7), true},
        {"class 8", pair({{0, '8'}}), q(&DD_Configuration::isConfigClass8), true},
        {"classic has no class", classic({{0, '8'}}), q(&DD_Configuration::isConfigClass8), false},
        {"'S' at 4", pair({{4, 'S'}}), q(&DD_Configuration::hasUserConfigS4), true},
        {"apparent: 'O' at 6", pair({{6, 'O'}}), q(&DD_Configuration::isApparent), true},
        {"pair not apparent otherwise", pair(), q(&DD_Configuration::isApparent), false},
        {"others: apparent when reactive", familyPQR({{5, 'C'}}), q(&DD_Configuration::isApparent), true},
        {"frequency monitoring: 'F' at 8", pair({{8, 'F'}}), q(&DD_Configuration::hasFrequencyMonitoring), true},
        {"power monitoring: 'R' at 9", pair({{9, 'R'}}), q(&DD_Configuration::hasPowerMonitoring), true},
        {"'Q' at 10", pair({{10, 'Q'}}), q(&DD_Configuration::hasUserConfigQ10), true},
        {"'A' at 12", pair({{12, 'A'}}), q(&DD_Configuration::hasUserConfigA12), true},
        {"pair voltage quality: 'V' at 13", pair({{13, 'V'}}), q(&DD_Configuration::hasVoltageQuality), true},
        {"B23 voltage quality: 'V' at 24", classic({{24, 'V'}}, "B23"), q(&DD_Configuration::hasVoltageQuality), true},
        {"P05 voltage quality: 'V' at 37", familyPQR({{37, 'V'}}), q(&DD_Configuration::hasVoltageQuality), true},
        {"R4: '4' at 14", pair({{14, '4'}}), q(&DD_Configuration::isConfigR4), true},
        {"R4 of 14 characters",
         {"QJRM0205000p0000", "H03", std::string("44444444444444")},
         q(&DD_Configuration::isConfigR4),
         false},
        {"pair THD: 'H' at 15", pair({{15, 'H'}}), q(&DD_Configuration::hasThd), true},
        {"letter F from P05: 'H' at 34", familyPQR({{34, 'H'}}), q(&DD_Configuration::hasThd), true},
        {"classic THD: extended power quality", classic({{29, 'S'}}), q(&DD_Configuration::hasThd), true},
        {"quadrant split: 'T' at 16", pair({{16, 'T'}}), q(&DD_Configuration::hasQuadrantSplit), true},
        {"STOM: 'I' at 18", pair({{18, 'I'}}), q(&DD_Configuration::hasStom), true},
        {"snapshot: 'S' at 19", pair({{19, 'S'}}), q(&DD_Configuration::hasSnapshot), true},
        {"'N' at 20", pair({{20, 'N'}}), q(&DD_Configuration::hasUserConfigN20), true},
        {"H03 with 'A' at 23", pair({{23, 'A'}}), q(&DD_Configuration::isVersionH03To89WithA), true},
        {"'S' at 24 with demand from H04", pair({{24, 'S'}, {17, 'x'}}, "H04"), q(&DD_Configuration::hasUserConfigS24),
         true},
        {"'S' at 24 on H03", pair({{24, 'S'}, {17, 'x'}}, "H03"), q(&DD_Configuration::hasUserConfigS24), false},
        {"energy profile: H03, class 2, stored values", pair({{0, '2'}, {3, 'P'}}),
         q(&DD_Configuration::hasEnergyProfile), true},
        {"energy profile before H02", pair({{3, 'P'}}, "H01"), q(&DD_Configuration::hasEnergyProfile), true},
        {"H03 class 4: stored values of their own", pair({{3, 'P'}}), q(&DD_Configuration::hasStoredValuesQJ), true},
        {"H03 class 4: no energy profile", pair({{3, 'P'}}), q(&DD_Configuration::hasEnergyProfile), false},
        {"wire W: 'W' at 2 of the meter configuration", pair({}, "H03", "QJWM0205"), q(&DD_Configuration::isWireW),
         true},
        {"wire R", pair(), q(&DD_Configuration::isWireR), true},
        {"'p' at 11 of the meter configuration", pair(), q(&DD_Configuration::isMeterConfigChar11NotP), false},
        {"'q' at 11", pair({}, "H03", "QJRM0205000q"), q(&DD_Configuration::isMeterConfigChar11NotP), true},
        {"11 characters", pair({}, "H03", "QJRM0205000"), q(&DD_Configuration::isMeterConfigChar11NotP), false},
    };
    // Runs before the attribute below is set, so no row is judged with a number of subintervals
    // left over from the sliding demand checks.
    checkRows(rows);

    // Set before meter() assigns the identity, which works because meter() keeps the attributes of
    // dd. Two subintervals make the demand sliding, and one does not.
    setNumber("ITP01.NumberOfSubintervals.0", 2);
    EXPECT_TRUE(meter(pair({{24, 'S'}, {17, 'x'}}, "H04")).configuration().isSlidingDemand());
    setNumber("ITP01.NumberOfSubintervals.0", 1);
    // Asked again on the same meter after the attribute alone has changed. The answer has to be
    // read from the attribute on each call; a value remembered from the first call would fail
    // here.
    EXPECT_FALSE(helper().configuration().isSlidingDemand());
}

// Checks how the tool kind, the article number, the family and the operating flag together decide
// what a meter counts as, and then when the version of the CU is available.
TEST_F(FeaturePredicatesTest, ArticlesAndTheCommunicationUnit)
{
    struct Case {
        ToolKind toolKind;
        Identity meter;
        // Written to DMM01.ArticleDefinition.0. For the first tool kind both rows use 1 and still
        // count as a base meter, whereas the same 1 on a classic meter under another tool kind
        // does not.
        std::int64_t article;
        // For the first tool kind this flag ends the CU answer and turns on the operating
        // description, while the base meter and CS signal answers stay as they were.
        bool opFlag;
        bool bm;
        bool cu;
        bool csSignal;
        bool opDescription;
    };
    // For a classic meter under ToolKind::Further the article works like a choice of parts: 0 and
    // 3 give the base meter alone, 1 the CU alone, 2 both. The CS signal follows the CU there, but
    // not on the pair meter, where article 2 gives both parts and no signal. P/Q/R with article 1
    // gets neither part under that tool kind. In the T row the operating description holds
    // although the flag is false.
    const Case cases[] = {
        // tool kind 1: base meter, and a CU until the operating parameters are applied
        {ToolKind::ThisProgram, familyPQR(), 1, false, true, true, true, false},
        {ToolKind::ThisProgram, familyPQR(), 1, true, true, false, true, true},
        // other tool kinds: the article decides for classic and pair meters
        {ToolKind::Further, classic(), 0, false, true, false, false, false},
        {ToolKind::Further, classic(), 1, false, false, true, true, false},
        {ToolKind::Further, classic(), 2, false, true, true, true, false},
        {ToolKind::Further, classic(), 3, false, true, false, false, false},
        {ToolKind::Further, pair(), 2, false, true, true, false, false},
        {ToolKind::Further, familyPQR(), 1, false, false, false, false, false},
        {ToolKind::DatabaseEdition, familyT(), 1, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        setToolKind(c.toolKind);
        // A fresh description for each row, so that nothing set on it for one row reaches the
        // next. The article and the flag must be set after this line, as they live in dd and would
        // be lost with the old one.
        dd = makeMeter();
        setNumber("DMM01.ArticleDefinition.0", c.article);
        dd->getFileInfo().setOpFlag(c.opFlag);
        // Fetched only now because a helper belongs to a description; one taken before dd was
        // replaced would belong to the previous one.
        DD_Helper& h = meter(c.meter);
        // The first character of the first text tells the families apart in a failure message: B
        // for classic, Q for pair, P and T for the others in this table.
        const std::string what = c.meter.designation.substr(0, 1) + " kind " + std::to_string(static_cast<int>(c.toolKind)) +
                                 " article " + std::to_string(c.article);
        // The expected value is worked out from the tool kind alone, as neither article, family
        // nor flag has a say in isVariantOne().
        EXPECT_EQ(h.isVariantOne(), c.toolKind == ToolKind::ThisProgram) << what;
        EXPECT_EQ(h.configuration().isBmArticle(), c.bm) << what;
        EXPECT_EQ(h.configuration().isCuArticle(), c.cu) << what;
        EXPECT_EQ(h.configuration().hasCsSignal(), c.csSignal) << what;
        EXPECT_EQ(h.configuration().isOpDescription(), c.opDescription) << what;
    }

    // The CU's version only for a CU article.
    setToolKind(ToolKind::Further);
    // Leaves behind the article and flag of the last row in the loop, so the CU version checks
    // start from a known state.
    dd = makeMeter();
    setText("CFG02.SoftwareVersion.0", "D72");
    setNumber("DMM01.ArticleDefinition.0", 1);
    // A marker text that shows whether getCuSoftwareVersion() writes to its argument: it has to be
    // replaced on success and left untouched on failure.
    CString version = "unchanged";
    EXPECT_TRUE(meter(classic()).configuration().getCuSoftwareVersion(version));
    EXPECT_EQ(version, "D72");
    // D72 lies within 71 to 89, 72 to 89 and 45 to 89, but below the range that begins at 81.
    // These predicates read the CU's version, not the meter's own version used in the tests above.
    EXPECT_TRUE(helper().versions().isCuVersionD71To89());
    EXPECT_TRUE(helper().versions().isCuVersionD72To89());
    EXPECT_FALSE(helper().versions().isCuVersionD81To89());
    EXPECT_TRUE(helper().versions().isCuVersion45To89());
    // Article 0 makes the classic meter one without a CU. CFG02.SoftwareVersion still holds D72,
    // so the false answers that follow come from the article and not from a missing text.
    setNumber("DMM01.ArticleDefinition.0", 0);
    version = "unchanged";
    EXPECT_FALSE(helper().configuration().getCuSoftwareVersion(version));
    EXPECT_EQ(version, "unchanged");
    EXPECT_FALSE(helper().versions().isCuVersionD71To89());
    // True even though the article is now 0, so this query does not depend on the CU article. It
    // is the empty description below that turns it false.
    EXPECT_TRUE(helper().configuration().hasCuDhcpSetting());
    DeviceDescription empty;
    EXPECT_FALSE(empty.getHelper()->configuration().hasCuDhcpSetting());
}

// Checks queries that read a single attribute or take an object name. The reference h is used
// again after further meter() calls, so the test relies on meter() leaving the helper in place.
TEST_F(FeaturePredicatesTest, SinglePartsAndNames)
{
    DD_Helper& h = meter(classic());
    // The three queries compare with one number each, so a value of 2 makes exactly the middle one
    // true.
    setNumber("CFG01.TransmittingContacts.0", 2);
    EXPECT_FALSE(h.configuration().isTransmittingContacts1());
    EXPECT_TRUE(h.configuration().isTransmittingContacts2());
    EXPECT_FALSE(h.configuration().isTransmittingContacts3());

    // The limit is inclusive, so ERG05 passes with 5. The answer is false only when three things
    // meet: the flag is true, the object is of the named kind, and its index is above the limit.
    // The next three checks begin with that case and then undo one condition at a time: the flag,
    // then the kind.
    EXPECT_TRUE(h.configuration().isIndexWithinLimit(true, "ERG", "ERG05", 5));
    EXPECT_FALSE(h.configuration().isIndexWithinLimit(true, "ERG", "ERG06", 5));
    EXPECT_TRUE(h.configuration().isIndexWithinLimit(false, "ERG", "ERG06", 5));
    EXPECT_TRUE(h.configuration().isIndexWithinLimit(true, "ERT", "ERG06", 5));

    // For the classic meter the index in the name decides: 07 is in the range, 14 is just past its
    // end, and a name without an index is not in it.
    EXPECT_TRUE(h.configuration().isObjectIndex7To13("SIT07"));
    EXPECT_FALSE(h.configuration().isObjectIndex7To13("SIT14"));
    EXPECT_FALSE(h.configuration().isObjectIndex7To13(""));
    EXPECT_TRUE(meter(familyI()).configuration().isObjectIndex7To13("SIT01"));
    EXPECT_FALSE(meter(familyPQR()).configuration().isObjectIndex7To13("SIT07"));
    EXPECT_FALSE(meter(familyPQR()).configuration().isObjectIndex7To13(""));

    // The attribute is looked up on the object named in the call, so the name passed must match
    // the one set here. Processing 6 counts as loss processing and 14 does not.
    setNumber("MQT16.Processing.0", 6);
    EXPECT_TRUE(h.configuration().isLossProcessing("MQT16"));
    setNumber("MQT16.Processing.0", 14);
    EXPECT_FALSE(h.configuration().isLossProcessing("MQT16"));
    EXPECT_FALSE(h.configuration().isLossProcessing(""));
    // The name alone is not enough: MQT12 is a summation quantity on a classic meter and not on a
    // P/Q/R one.
    EXPECT_TRUE(meter(classic()).configuration().isSummationQuantityName("MQT12"));
    EXPECT_FALSE(meter(familyPQR()).configuration().isSummationQuantityName("MQT12"));

    // Asked before anything has been set, so an attribute without a value counts as zero here.
    // Setting it to 1 then ends that.
    EXPECT_TRUE(h.configuration().isApparentCalculationZero());
    setNumber("MMS01.ApparentCalculation.0", 1);
    EXPECT_FALSE(h.configuration().isApparentCalculationZero());
    setNumber("IHU01.ControlSignalforStrongDCFieldDetection.0", 16);
    EXPECT_TRUE(h.configuration().isStrongDcFieldSignal16());
    setNumber("PRV01.MaximumCurrent.0", 16);
    EXPECT_TRUE(h.configuration().isMaximumCurrentCode16());

    // Element 17 of the list; looking does not grow the list.
    EXPECT_EQ(h.configuration().getNum17Code(), "00");
    // Fetched after getNum17Code() has already been called once, so the count checked below shows
    // what that call did to the list. The cast yields null if the value part is of another type.
    auto* list = dynamic_cast<MorivaArray*>(dd->findAttribute("CFG01", "Num")->getValuePart());
    // ASSERT rather than EXPECT, because it leaves the test at once on a null pointer, which the
    // next line would otherwise dereference.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getValueCount(), 0);
    // The last part of the path is the index in the list. The value 1 comes back as "01", so the
    // code is padded to two digits, just as an element that is not there gives "00".
    setNumber("CFG01.Num.0.17", 1);
    EXPECT_EQ(h.configuration().getNum17Code(), "01");
}

// Asks which objects count as captured with the stored values, on a P05 meter with 'T' at 39 and,
// at the end, on one without that letter.
TEST_F(FeaturePredicatesTest, StoredValuesCaptureList)
{
    DD_Helper& h = meter(familyPQR({{39, 'T'}}));
    // GDO05 belongs to the list before any entry has been written, so its answer comes from the
    // kind of meter and not from the attribute.
    EXPECT_TRUE(h.configuration().isInStoredValuesCaptureList("GDO05"));
    EXPECT_FALSE(h.configuration().isInStoredValuesCaptureList("RST02-SV"));
    setText("STV01.CaptureObjectList.0.0", "ERG01");
    // This entry names RST01-SV, yet it is what makes RST02-SV count as captured in the next
    // check. ERG objects get no such treatment: with ERG01 in the list, ERG02 stays out.
    setText("STV01.CaptureObjectList.0.1", "RST01-SV");
    EXPECT_TRUE(h.configuration().isInStoredValuesCaptureList("RST02-SV"));
    EXPECT_TRUE(h.configuration().isInStoredValuesCaptureList("ERG01"));
    EXPECT_FALSE(h.configuration().isInStoredValuesCaptureList("ERG02"));
    // The two entries are still in place, but without 'T' at 39 GDO05 is not captured.
    EXPECT_FALSE(meter(familyPQR()).configuration().isInStoredValuesCaptureList("GDO05"));
}

// Checks the fields cut out of the identity texts: first those returned as text, then the numeric
// ones, and last a reader that returns a single character.
TEST_F(FeaturePredicatesTest, FieldsOfTheIdentityTexts)
{
    struct Case {
        const char* what;
        Identity meter;
        // A std::function can call a pointer to a member function on its first argument, so plain
        // readers are listed by address and lambdas are needed only for some.
        std::function<CString(const DD_Fields&)> field;
        const char* expected;
    };
    // A T version ending in 0 has its fields one place earlier: with 'M' at 3 and 'F' at 4, T20
    // reads "M" and the default T version reads "F". The pair meter's current range is four
    // characters, so "QJRM0205..." gives "0205" from 4 to 7. A field that a family or version
    // lacks gives an empty text, except getDesignationCharT13, which gives "0". The T family's
    // letter is "Z", not "T".
    const Case cases[] = {
        {"classic family letter", classic(), &DD_Fields::getFamilyLetter, "B"},
        {"pair family letter", pair(), &DD_Fields::getFamilyLetter, "Q"},
        {"T family letter", familyT(), &DD_Fields::getFamilyLetter, "Z"},
        {"variant digit at 3", classic({{3, '5'}}), &DD_Fields::getVariantDigit, "5"},
        {"T?0 variant digit at 2", familyT({{2, 'F'}, {3, '5'}}, "T10"), &DD_Fields::getVariantDigit, "F"},
        {"classic current range at 4", classic({{4, 'H'}}), &DD_Fields::getCurrentRangeCode, "H"},
        {"pair current range 4..7", pair(), &DD_Fields::getCurrentRangeCode, "0205"},
        {"M current range at 3", familyM({{3, 'A'}}), &DD_Fields::getCurrentRangeCode, "A"},
        {"T: none", familyT({{4, 'A'}}), &DD_Fields::getCurrentRangeCode, ""},
        {"classic network character", classic({{2, 'F'}}), [](const DD_Fields& f) { return f.getDesignationChar2(); },
         "F"},
        {"P/Q/R: the network type", familyPQR({{2, 'P'}}), [](const DD_Fields& f) { return f.getDesignationChar2(); },
         "P"},
        {"character 5", classic({{5, 'C'}}), &DD_Fields::getDesignationChar5, "C"},
        {"character 7", classic({{7, 'X'}}), &DD_Fields::getDesignationChar7, "X"},
        {"character 16", classic({{16, '5'}}), &DD_Fields::getDesignationChar16, "5"},
        {"classic character 20", classic({{20, 'R'}}), &DD_Fields::getDesignationChar20, "R"},
        {"I: no character 20", familyI({{20, 'R'}}), &DD_Fields::getDesignationChar20, ""},
        {"P05 character 39", familyPQR({{39, 'E'}}), &DD_Fields::getDesignationChar39, "E"},
        {"P04: no character 39", familyPQR({{39, 'E'}}, "P04"), &DD_Fields::getDesignationChar39, ""},
        {"B20 board code after 'R'", classic({{20, 'R'}, {21, '3'}}), &DD_Fields::getComBoardCode, "3"},
        {"B20 no board", classic({{20, 'T'}, {21, '3'}}), &DD_Fields::getComBoardCode, ""},
        {"before B20 I has a board", familyI({{21, '4'}}), &DD_Fields::getComBoardCode, "4"},
        {"T?0 character 3", familyT({{3, 'M'}, {4, 'F'}}, "T20"), &DD_Fields::getDesignationCharT3, "M"},
        {"T character 4", familyT({{3, 'M'}, {4, 'F'}}), &DD_Fields::getDesignationCharT3, "F"},
        {"T?0 character 13 is 0", familyT({{13, 'S'}}, "T20"), &DD_Fields::getDesignationCharT13, "0"},
        {"T character 13", familyT({{13, 'S'}}), &DD_Fields::getDesignationCharT13, "S"},
        {"T of 13 characters", {"T234567890123", "T23", ""}, &DD_Fields::getDesignationCharT13, "0"},
        {"pair user configuration", pair({{1, 'x'}}), &DD_Fields::getUserConfiguration,
         "4x0000000000000000000000000000"},
        {"classic: none", classic(), &DD_Fields::getUserConfiguration, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.field(meter(c.meter).fields()), c.expected) << c.what;

    // The same layout as Case, but for readers that return an int, as a std::function type fixes
    // the result type.
    struct Number {
        const char* what;
        Identity meter;
        std::function<int(const DD_Fields&)> field;
        int expected;
    };
    // An unknown value and a text that is too short are told apart: 'X' at 4 gives the current
    // range index -1, while "B234", which ends at position 3, gives 0. That 0 is also the index of
    // 'C', so it does not prove that a range was read. The code at 14 to 17 is read as a number,
    // so "0607" gives 607; with 18 characters it gives 0 although all four positions exist. A
    // digit 4 that cannot be read gives 666, not 0.
    const Number numbers[] = {
        {"current index H", classic({{4, 'H'}}), &DD_Fields::getCurrentRangeIndex, 3},
        {"current index A", familyPQR({{4, 'A'}}), &DD_Fields::getCurrentRangeIndex, 2},
        {"current index C", familyI({{4, 'C'}}), &DD_Fields::getCurrentRangeIndex, 0},
        {"current index unknown", classic({{4, 'X'}}), &DD_Fields::getCurrentRangeIndex, -1},
        {"current index of 4 characters", {"B234", "B20", ""}, &DD_Fields::getCurrentRangeIndex, 0},
        {"pair current index 0520", pair({}, "H03", "QJRM0520"), &DD_Fields::getCurrentRangeIndex, 5},
        {"pair current index unknown", pair({}, "H03", "QJRM0999"), &DD_Fields::getCurrentRangeIndex, -1},
        {"pair current index of 7 characters", pair({}, "H03", "QJRM052"), &DD_Fields::getCurrentRangeIndex, 0},
        {"code 14..17", classic({{14, '0'}, {15, '6'}, {16, '0'}, {17, '7'}}), &DD_Fields::getDesignationCode14,
         607},
        {"code of 18 characters", {textWith('B', {{15, '6'}}, 18), "B20", ""}, &DD_Fields::getDesignationCode14, 0},
        {"code 19: 'l'", classic({{19, 'l'}}), &DD_Fields::getDesignationCode19, 1},
        {"code 19: 'A'", classic({{19, 'A'}}), &DD_Fields::getDesignationCode19, 3},
        {"I energy registers at 23", familyI({{23, '4'}}), &DD_Fields::getERegCount, 4},
        {"I: 9 energy registers is read as 2", familyI({{23, '9'}}), &DD_Fields::getERegCount, 2},
        {"I: a letter is read as 2", familyI({{23, 'x'}}), &DD_Fields::getERegCount, 2},
        {"I of 23 characters", {textWith('I', {}, 23), "I05", ""}, &DD_Fields::getERegCount, 2},
        {"M energy registers at 4", familyM({{4, '3'}}), &DD_Fields::getERegCount, 3},
        {"M of 4 characters", {"M234", "M13", ""}, &DD_Fields::getERegCount, 0},
        {"others: the ERG objects", familyPQR(), &DD_Fields::getERegCount, 8},
        {"not T: digit 4 is 666", classic({{4, '2'}}), &DD_Fields::getDesignationDigit4, 666},
        {"T?0 digit at 4", familyT({{4, '2'}, {5, '3'}}, "T20"), &DD_Fields::getDesignationDigit4, 2},
        {"T digit at 5", familyT({{4, '2'}, {5, '3'}}), &DD_Fields::getDesignationDigit4, 3},
        {"T of 5 characters", {"T2345", "T23", ""}, &DD_Fields::getDesignationDigit4, 666},
        {"T?0 digit at 6", familyT({{6, '4'}, {7, '5'}}, "T20"), &DD_Fields::getDesignationDigitT6, 4},
        {"T digit at 7", familyT({{6, '4'}, {7, '5'}}), &DD_Fields::getDesignationDigitT6, 5},
        {"T?0 tariff digit at 7", familyT({{7, '3'}, {8, '4'}}, "T20"), &DD_Fields::getTariffDigit, 3},
        {"T tariff digit at 8", familyT({{7, '3'}, {8, '4'}}), &DD_Fields::getTariffDigit, 4},
        {"T digit 9", familyT({{9, '7'}}), &DD_Fields::getTDesignationDigit9, 7},
        {"T?0: no digit 9", familyT({{9, '7'}}, "T20"), &DD_Fields::getTDesignationDigit9, 0},
        {"T code 12", familyT({{12, '2'}}), &DD_Fields::getDesignationCodeT12, 2},
        {"T code 12 other", familyT({{12, '7'}}), &DD_Fields::getDesignationCodeT12, 0},
        {"T?0 code 12", familyT({{12, '2'}}, "T20"), &DD_Fields::getDesignationCodeT12, 0},
    };
    for (const Number& n : numbers)
        EXPECT_EQ(n.field(meter(n.meter).fields()), n.expected) << n.what;

    // T23 takes the character at 6, T20 gives 'A' whatever stands there, and a text of six
    // characters, which ends at 5, gives '\0'.
    EXPECT_EQ(meter(familyT({{6, 'B'}})).fields().getDesignationCharT6(), 'B');
    EXPECT_EQ(meter(familyT({{6, 'B'}}, "T20")).fields().getDesignationCharT6(), 'A');
    EXPECT_EQ(meter({"T23456", "T23", ""}).fields().getDesignationCharT6(), '\0');
}

// Checks how the four-digit code at 14 to 17 maps to an index, in both forms that
// getDesignationCodeIndex() offers.
TEST_F(FeaturePredicatesTest, DesignationCodeIndex)
{
    struct Case {
        const char* code;
        // Expected with the argument true, where a code ending in 7 or 9 shares the index of its
        // group. The member after it is for false, where such a code has an index of its own.
        int merged;
        int own;
    };
    // Codes ending in 0 or 2 have one index in both forms. For those ending in 7 or 9 the forms
    // differ: by 8 where the merged index is 0 to 7, as with 0607 (1 and 9), and by 1 from 16
    // upwards, as with 2607 (16 and 17). Codes that are not known, such as 0001 and 0605, give -1
    // in both, so a caller must check before using the result as an array index.
    const Case cases[] = {
        {"0000", 0, 0},   {"0002", 0, 0},   {"0007", 0, 8},    {"0009", 0, 8},    {"0600", 1, 1},
        {"0607", 1, 9},   {"2409", 2, 10},  {"4207", 3, 11},   {"6002", 4, 4},    {"6007", 4, 12},   {"0037", 5, 13},
        {"0439", 6, 14},  {"0257", 7, 15},  {"2607", 16, 17},  {"4409", 18, 19},  {"0407", 20, 21},
        {"0467", 22, 23}, {"0459", 24, 25}, {"3262", 26, 26},  {"0089", 28, 29},  {"0477", 30, 31},
        {"4219", 32, 33}, {"0001", -1, -1}, {"0605", -1, -1},
    };
    for (const Case& c : cases) {
        Identity id = classic();
        // Overwrites positions 14 to 17 in place. Each code has four characters, so the length of
        // the designation, on which several fields depend, stays the same.
        id.designation.replace(14, 4, c.code);
        DD_Helper& h = meter(id);
        EXPECT_EQ(h.fields().getDesignationCodeIndex(true), c.merged) << c.code;
        EXPECT_EQ(h.fields().getDesignationCodeIndex(false), c.own) << c.code;
    }
}

// Pins down what the queries answer when the description has no identity at all. Callers can reach
// this state, so these answers must not change unnoticed.
TEST_F(FeaturePredicatesTest, AMissingDesignationGivesTheAnswersForNoFamily)
{
    // Declared before the helper, which takes its address; locals are destroyed in reverse order,
    // so the description outlives the helper.
    DeviceDescription empty;
    DD_Helper h(&empty, true);
    EXPECT_EQ(h.fields().getFamilyLetter(), "Z");
    // The answers without a family are not uniformly false. External communication, calendar base
    // G, the CU article and four-wire all hold, so a true answer does not prove that a meter has
    // been identified.
    EXPECT_TRUE(h.designation().hasExternalCom());
    EXPECT_TRUE(h.designation().isCalendarBaseG());
    EXPECT_FALSE(h.designation().hasLoadProfile());
    EXPECT_EQ(h.fields().getERegCount(), 0);
    EXPECT_TRUE(h.isNotFamilyITM());
    EXPECT_TRUE(h.configuration().isCuArticle());
    EXPECT_TRUE(h.network().isFourWire());
    EXPECT_FALSE(h.network().isThreeWire());
    // The fallback is a letter, so code that turns the variant digit into a number has to expect a
    // character that is not a digit.
    EXPECT_EQ(h.fields().getVariantDigit(), "I");
}

// Both display queries read the letter at 19, and each maps it in its own way.
TEST_F(FeaturePredicatesTest, TheDisplayLetterAt19)
{
    // Letter case matters: 'l' is kind 1 without a backlight, 'L' is kind 0 with one. Kind 0 is
    // also the answer for a text of 19 characters, which has no position 19, so the kind alone
    // does not tell whether there is a backlight.
    const struct {
        Identity meter;
        int kind;
        bool backlight;
    } cases[] = {
        {classic({{19, 'l'}}), 1, false},
        {classic({{19, 'C'}}), 2, false},
        {classic({{19, 'A'}}), 3, true},
        {classic({{19, 'L'}}), 0, true},
        {{textWith('B', {}, 19), "B20", ""}, 0, false},
    };
    for (const auto& c : cases) {
        DD_Helper& h = meter(c.meter);
        EXPECT_EQ(h.designation().getDisplayKind(), c.kind) << c.meter.designation;
        EXPECT_EQ(h.designation().hasDisplayBacklight(), c.backlight) << c.meter.designation;
    }
}

} // namespace
