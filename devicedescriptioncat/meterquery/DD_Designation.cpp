// Feature questions read from characters of the type designation.
#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_HelperTables.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_PartReader.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"

using namespace dd_tables;

namespace {

// Columns: no family, Classic, ConfigurationPair, I, P/Q/R, T, M.
constexpr FamilyCharTests kLoadProfile = {kNever, td(17, "79"), kAlways, kNever, td(17, "79"), kAlways, kNever};
// P/Q/R of letter variant T and the T family's older versions: see hasTariffs.
constexpr FamilyCharTests kTariffs = {kNever,        tdNot(7, "0"), ucNot(11, "0"), tdNot(7, "0"),
                                      tdNot(7, "0"), tdNot(7, "0"), kNever};
// A "T" version ending in 0 turns the last three columns false.
constexpr FamilyCharTests kTouLetterT = {td(5, "3"),  td(7, "T"), uc(11, "T"), td(7, "TZ"),
                                         td(7, "TZ"), td(5, "3"), td(5, "3")};
// X sits at the same positions where kTouLetterT looks for T in these four columns. The other
// three columns have no X form and answer false.
constexpr FamilyCharTests kTouLetterX = {kNever, td(7, "X"), uc(11, "X"), td(7, "X"), td(7, "X"), kNever, kNever};
constexpr FamilyCharTests kDesignationLetterB = only(MeterFamily::Classic, td(0, "B"));
// Classic passes here and in kDigit6At16 whatever stands at 16, so for that family the two answers
// do not exclude each other. In the other columns they do.
constexpr FamilyCharTests kDigit5At16 = {td(16, "5"), kAlways,     td(16, "5"), td(16, "5"),
                                         td(16, "5"), td(16, "5"), td(16, "5")};
constexpr FamilyCharTests kDigit6At16 = {td(16, "6"), kAlways,     td(16, "6"), td(16, "6"),
                                         td(16, "6"), td(16, "6"), td(16, "6")};
// Classic needs B20 or later as well.
constexpr FamilyCharTests kIntegratedCom = {kNever, td(20, "R"), kAlways, td(21, "345"), tdNot(21, "0"), kAlways,
                                            kNever};
// Classic before B20 always has it.
constexpr FamilyCharTests kExternalCom = {kAlways, td(20, "T", true), kAlways, kNever, td(20, "46CMT", true), kAlways,
                                          kAlways};
// Shares position 17 with kLoadProfile. On a Classic meter 2 gives anti-tampering alone, 7 the
// load profile alone and 9 both, so a new digit at 17 has to be checked against both tables.
constexpr FamilyCharTests kAntiTampering = {kNever, td(17, "29"), kNever, td(17, "29"), kNever, kNever, td(7, "A")};
// The T moves with the family: position 23 for Classic, 27 for P/Q/R.
constexpr FamilyCharTests kDesignationT27 = {kNever, td(23, "T"), kNever, kNever, td(27, "T"), kNever, kNever};
// Letter and position both depend on the family: A at 19 for Classic, L at 29 for P/Q/R.
constexpr FamilyCharTests kAlertLed = {kNever, td(19, "A"), kNever, kNever, td(29, "L"), kNever, kNever};
// Letter variant T first: see hasBreaker.
constexpr FamilyCharTests kBreaker = {kNever, kNever, kNever, kNever, kNever, td(10, "B"), td(6, "B")};
// Same entries as kBreaker. The difference lies in the callers: hasBreaker treats letter variant T
// before its table, hasLetterB asks this table alone.
constexpr FamilyCharTests kLetterB = {kNever, kNever, kNever, kNever, kNever, td(10, "B"), td(6, "B")};
constexpr FamilyCharTests kReactiveCalculation = only(MeterFamily::Classic, td(28, "R"));
// Reached only after the version checks in hasSecondLoadProfile, so the entries for the
// configuration pair and P/Q/R apply just to versions that passed them.
constexpr FamilyCharTests kSecondLoadProfile = {kNever, td(31, "P"), uc(21, "L"), kNever, td(35, "L"), kAlways,
                                                kNever};

} // namespace

bool DD_Designation::hasLoadProfile() const
{
    return m_parts.familyTest(kLoadProfile);
}

bool DD_Designation::hasSecondLoadProfile() const
{
    if (m_helper.hasUserConfiguration() && !m_helper.versions().isVersionH03To89())
        return false;
    // Either version line is enough. Without this test an L at 35 in the designation of an earlier
    // P/Q/R version would count as a second load profile.
    if (m_helper.isFamilyPQR() && !m_helper.versions().isVersionP05Plus() && !m_helper.versions().isVersionP50Plus())
        return false;
    return m_parts.familyTest(kSecondLoadProfile);
}

// Has no character of its own: a configuration pair has the period in any case, other meters have
// it as soon as they measure demand or keep a load profile.
bool DD_Designation::hasIntegrationPeriod() const
{
    return m_helper.hasUserConfiguration() || m_helper.hasDemand() || hasLoadProfile();
}

bool DD_Designation::hasTariffs() const
{
    // Has to come before the table, whose P/Q/R column would otherwise answer from position 7.
    if (m_helper.isFamilyPQR() && isVariantLetterT())
        return false;
    // In these T versions the tariff character stands one place earlier, at 6 instead of 7.
    // isDesignationCharT8NonZero makes the same shift, from 8 to 7.
    if (m_helper.isFamilyT() && m_helper.versions().isVersionTx0())
        return charMatches(m_helper.getTypeDesignation(), tdNot(6, "0"));
    return m_parts.familyTest(kTariffs);
}

bool DD_Designation::hasTouLetterT() const
{
    const MeterFamily family = m_helper.getMeterFamily();
    // These are the three columns of kTouLetterT that look for a 3 at position 5. For the other
    // families the version test is skipped and the table decides alone.
    const bool others = family == MeterFamily::None || family == MeterFamily::FamilyT || family == MeterFamily::FamilyM;
    if (others && m_helper.versions().isVersionTx0())
        return false;
    return m_parts.familyTest(kTouLetterT);
}

bool DD_Designation::hasTouLetterX() const
{
    return m_parts.familyTest(kTouLetterX);
}

bool DD_Designation::isDesignationLetterB() const
{
    return m_parts.familyTest(kDesignationLetterB);
}

bool DD_Designation::hasExtensionBoard() const
{
    // A configuration pair answers from its transmitting contacts part instead of the designation.
    // A missing part counts as no board, just like the value 0.
    if (m_helper.hasUserConfiguration())
        return m_parts.transmittingContactsPart() != nullptr && m_parts.transmittingContactsPart()->getValue64() != 0;
    if (!m_helper.isClassicFamily() && !m_helper.isFamilyPQR())
        return false;
    const CString designation = m_helper.getTypeDesignation();
    // Mid(14, 4) covers positions 14 to 17, so at least 18 characters are needed. "0000" there
    // means no board, while "0100" means there is one. A shorter designation gives false.
    return designation.GetLength() > 17 && designation.Mid(14, 4) != "0000";
}

bool DD_Designation::hasDesignationDigit5At16() const
{
    return m_parts.familyTest(kDigit5At16);
}

bool DD_Designation::hasDesignationDigit6At16() const
{
    return m_parts.familyTest(kDigit6At16);
}

bool DD_Designation::hasDesignationAOrL19() const
{
    return m_parts.tdIn(19, "AL");
}

bool DD_Designation::hasShortMessageSystem() const
{
    return ((m_helper.isClassicFamily() && m_helper.versions().isVersionB21Plus()) || m_helper.isFamilyPQR()) &&
           m_parts.tdAt(22, 'S');
}

// For a Classic meter before B20 the designation is not consulted: this answers false and
// hasExternalCom true.
bool DD_Designation::hasIntegratedCom() const
{
    if (m_helper.isClassicFamily() && !m_helper.versions().isVersionB20Plus())
        return false;
    return m_parts.familyTest(kIntegratedCom);
}

bool DD_Designation::hasExternalCom() const
{
    if (m_helper.isClassicFamily() && !m_helper.versions().isVersionB20Plus())
        return true;
    return m_parts.familyTest(kExternalCom);
}

bool DD_Designation::hasComBoard() const
{
    // A version that fails the B20 test is judged by its family alone: true for P/Q/R and I, false
    // for the rest. Position 20 counts only for versions that pass.
    if (!m_helper.versions().isVersionB20Plus())
        return m_helper.isFamilyPQR() || m_helper.isFamilyI();
    return m_parts.tdAt(20, 'R');
}

// The same board kind is coded differently: a 4 at position 21 for Classic, but board code "5" for
// P/Q/R, and there only from P06 on.
bool DD_Designation::hasComBoardKind4() const
{
    if (m_helper.isClassicFamily())
        return m_parts.tdAt(21, '4');
    return m_helper.isFamilyPQR() && m_helper.versions().isVersionP06Plus() &&
           m_helper.fields().getComBoardCode() == "5";
}

bool DD_Designation::hasComBoard2Or4() const
{
    const CString code = m_helper.fields().getComBoardCode();
    return m_helper.isClassicFamily() && (code == "2" || code == "4");
}

bool DD_Designation::hasPowerQualityMonitoring() const
{
    return m_helper.isFamilyPQR() && m_parts.tdAt(23, 'V');
}

bool DD_Designation::hasTamperMonitoring() const
{
    return m_helper.isFamilyPQR() && m_parts.tdAt(24, 'T');
}

bool DD_Designation::hasAntiTampering() const
{
    return m_parts.familyTest(kAntiTampering);
}

bool DD_Designation::hasDesignationT27() const
{
    return m_parts.familyTest(kDesignationT27);
}

bool DD_Designation::hasLetterF26() const
{
    return m_helper.isFamilyPQR() && m_parts.tdAt(26, 'F');
}

bool DD_Designation::hasLetterS25() const
{
    return m_helper.isFamilyPQR() && m_parts.tdAt(25, 'S');
}

bool DD_Designation::hasLetterS26() const
{
    return m_helper.versions().isVersionB23Plus() && m_parts.tdAt(26, 'S');
}

bool DD_Designation::hasLetterS29() const
{
    return m_helper.versions().isVersionB33Plus() && m_parts.tdAt(29, 'S');
}

bool DD_Designation::hasLetterH29() const
{
    return m_helper.isClassicFamily() && m_parts.tdAt(29, 'H');
}

bool DD_Designation::hasLetterP31() const
{
    return m_helper.isClassicFamily() && m_parts.tdAt(31, 'P');
}

bool DD_Designation::hasLetterC36() const
{
    return (m_helper.versions().isVersionP05Plus() || m_helper.versions().isVersionP50Plus() ||
            m_helper.versions().isVersionR05Plus()) &&
           m_parts.tdAt(36, 'C');
}

// The A moves between generations. H01 and later have the feature without any letter, B23 and
// later show it at 27, and the P05, R05 and P50 lines at 38. Other versions answer false.
bool DD_Designation::hasDesignationA27() const
{
    if (m_helper.versions().isVersionH01Plus())
        return true;
    if (m_helper.versions().isVersionB23Plus())
        return m_parts.tdAt(27, 'A');
    if (m_helper.versions().isVersionP05R05OrP50())
        return m_parts.tdAt(38, 'A');
    return false;
}

bool DD_Designation::hasDesignationD28() const
{
    return isVariantLetterT() && m_parts.tdAt(28, 'D');
}

bool DD_Designation::hasAlertLed() const
{
    return m_parts.familyTest(kAlertLed);
}

int DD_Designation::getDisplayKind() const
{
    return m_parts.tdAt(19, 'l') ? 1 : m_parts.tdAt(19, 'C') ? 2 : m_parts.tdAt(19, 'A') ? 3 : 0;
}

bool DD_Designation::hasDisplayBacklight() const
{
    return m_parts.tdAt(19, 'A') || m_parts.tdAt(19, 'L');
}

// Letter variant T belongs to P/Q/R, whose column in kBreaker is false, so its B at 31 must be
// read before the table is asked.
bool DD_Designation::hasBreaker() const
{
    if (isVariantLetterT())
        return m_parts.tdAt(31, 'B');
    return m_parts.familyTest(kBreaker);
}

bool DD_Designation::hasLetterB() const
{
    return m_parts.familyTest(kLetterB);
}

// Counterpart of isVariantLetterT; the two are not true together. Only without a version or with
// P01 does the letter at 33 decide. For any other version a P or R meter counts as F, so "P04"
// gives F even if the designation is too short to have a position 33.
bool DD_Designation::isVariantLetterF() const
{
    if (!m_helper.isFamilyPQR())
        return false;
    const CString letter = m_helper.fields().getFamilyLetter();
    if (letter != "P" && letter != "R")
        return false;
    const CString version = m_helper.getSoftwareVersion();
    if (version.IsEmpty() || version == "P01")
        return m_parts.tdAt(33, 'F');
    return true;
}

// Family letter Q is T whatever its version. The remaining letters can be T only without a version
// or with P01, by the character at 33; later versions give false here, and isVariantLetterF claims
// P and R.
bool DD_Designation::isVariantLetterT() const
{
    if (!m_helper.isFamilyPQR())
        return false;
    if (m_helper.fields().getFamilyLetter() == "Q")
        return true;
    const CString version = m_helper.getSoftwareVersion();
    if (version.IsEmpty() || version == "P01")
        return m_parts.tdAt(33, 'T');
    return false;
}

bool DD_Designation::isDesignationChar2F() const
{
    return m_helper.isFamilyT() && m_parts.tdAt(2, 'F');
}

bool DD_Designation::isDesignationChar2P() const
{
    return m_helper.isClassicFamily() && m_parts.tdAt(2, 'P');
}

bool DD_Designation::isDesignationChar23T() const
{
    return m_helper.isClassicFamily() && m_parts.tdAt(23, 'T');
}

bool DD_Designation::isDesignationChar32P() const
{
    return m_helper.isClassicFamily() && m_parts.tdAt(32, 'P');
}

bool DD_Designation::isDesignationChar33N() const
{
    return m_helper.isClassicFamily() && m_parts.tdAt(33, 'N');
}

bool DD_Designation::isDesignationChar35G() const
{
    return m_helper.isClassicFamily() && m_parts.tdAt(35, 'G');
}

bool DD_Designation::isDesignationChar36L() const
{
    return m_parts.tdAt(36, 'L');
}

bool DD_Designation::isDesignationCharT8NonZero() const
{
    if (!m_helper.isFamilyT())
        return false;
    const CString designation = m_helper.getTypeDesignation();
    // The length tests guard the direct indexing: index 7 needs 8 characters, index 8 needs 9. A
    // shorter designation gives false, not non-zero.
    if (m_helper.versions().isVersionTx0())
        return designation.GetLength() >= 8 && designation[7] != '0';
    return designation.GetLength() >= 9 && designation[8] != '0';
}

bool DD_Designation::isDesignationCode32Or45To47() const
{
    const CString designation = m_helper.getTypeDesignation();
    if (!m_helper.isClassicFamily() || designation.GetLength() < 32)
        return false;
    // The two codes are read from overlapping places: 32 from positions 14 and 15, but 45 to 47
    // from 15 and 16. With "45" at 14 and 15 the method therefore does not match on that pair.
    const CString at15 = designation.Mid(15, 2);
    return designation.Mid(14, 2) == "32" || at15 == "45" || at15 == "46" || at15 == "47";
}

bool DD_Designation::hasPqFunctions() const
{
    return m_helper.isFamilyT() && m_parts.tdAt(11, 'P');
}

bool DD_Designation::hasAlerts() const
{
    return m_helper.isFamilyT() && m_helper.getTypeDesignation().GetLength() >= 14 && m_parts.tdIn(13, "Ss");
}

bool DD_Designation::hasReactiveCalculation() const
{
    // P/Q/R returns here in either case, because kReactiveCalculation covers Classic only. It
    // needs a P06 or R06 version and the R at 43, against 28 for Classic.
    if (m_helper.isFamilyPQR())
        return (m_helper.versions().isVersionP06Plus() || m_helper.versions().isVersionR06Plus()) &&
               m_parts.tdAt(43, 'R');
    return m_parts.familyTest(kReactiveCalculation);
}

bool DD_Designation::hasExtPowerQuality() const
{
    // Accepts the letter of hasLetterH29 as well as that of hasLetterS29, but without the B33
    // version that the latter asks for.
    return m_helper.isClassicFamily() && m_parts.tdIn(29, "HS");
}

bool DD_Designation::hasSummationChannel() const
{
    return m_helper.isClassicFamily() && m_parts.tdAt(30, 'S');
}

bool DD_Designation::hasExtendedAlarms() const
{
    return m_parts.tdAt(34, 'A');
}

bool DD_Designation::isB40WithVariant5() const
{
    return m_helper.versions().isVersionB40Plus() && m_helper.fields().getVariantDigit() == "5";
}

// Each family has its own place for the base, and true is the answer whenever no place applies or
// the text is too short to reach it.
bool DD_Designation::isCalendarBaseG() const
{
    // A P/Q/R meter may leave the base to its clock object.
    const auto clockBaseIsGregorian = [this] {
        // A meter without this part counts as Gregorian, the same as one with the value 0.
        const std::optional<std::int64_t> base = m_parts.readNumber("CLK01.CalendarBase.0");
        return !base || *base == 0;
    };
    const CString designation = m_helper.getTypeDesignation();
    if (m_helper.isFamilyPQR()) {
        // P01 goes to the clock object before the designation is looked at, so a character at 32
        // has no effect for it.
        if (m_helper.getSoftwareVersion() == "P01")
            return clockBaseIsGregorian();
        // For other versions position 32 decides: "G" gives true, "_" hands the question to the
        // clock object, and any other character gives false.
        if (designation.GetLength() > 32)
            return designation[32] == '_' ? clockBaseIsGregorian() : designation[32] == 'G';
        return true;
    }
    if (m_helper.isClassicFamily() && m_helper.versions().isVersionB23Plus() && designation.GetLength() > 25)
        return designation[25] == 'G';
    if (m_helper.hasUserConfiguration() && m_helper.versions().isVersionH03To89()) {
        // The pair keeps the base at position 22 of the user configuration, where a blank counts
        // like G.
        const std::optional<CString> user = m_parts.userConfiguration();
        if (user && user->GetLength() > 22)
            return (*user)[22] == 'G' || (*user)[22] == ' ';
    }
    return true;
}

bool DD_Designation::isHardwareVariant(int kind) const
{
    static constexpr const char* kVariantLetters[] = {"S", "E", "M", "T", "N", "K"};
    // The range test also protects the index into kVariantLetters, so a new letter needs the upper
    // bound 5 raised with it. Kind 4, for example, compares with "N".
    if (kind < 0 || kind > 5 || !m_helper.versions().isVersionP05R05OrP50())
        return false;
    const CString letter = m_helper.fields().getDesignationChar39();
    return letter == kVariantLetters[kind] || (kind == 0 && letter == " ");
}

// The order matters: P50 versions are ruled out first, then P05 versions are judged by character
// 39. Only what is left can qualify through P04 and an M at 34.
bool DD_Designation::isHardwareVariantN() const
{
    if (m_helper.versions().isVersionP50Plus())
        return false;
    if (m_helper.versions().isVersionP05Plus())
        return m_helper.fields().getDesignationChar39() == "N";
    return m_helper.versions().isVersionP04Plus() && m_parts.tdAt(34, 'M');
}
