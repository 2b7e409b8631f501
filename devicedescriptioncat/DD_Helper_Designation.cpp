// Feature questions read from characters of the type designation.
#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_HelperTables.h"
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
constexpr FamilyCharTests kTouLetterX = {kNever, td(7, "X"), uc(11, "X"), td(7, "X"), td(7, "X"), kNever, kNever};
constexpr FamilyCharTests kDesignationLetterB = only(MeterFamily::Classic, td(0, "B"));
// Classic is kAlways both here and in kDigit6At16, so a Classic meter answers yes to both
// questions whatever its character 16 is; the two answers exclude each other just for the other
// families.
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
// P/Q/R is kNever because the ANTITAMPERING keyword doesn't use this table for that family; it
// combines tamper, power quality and demand monitoring instead.
constexpr FamilyCharTests kAntiTampering = {kNever, td(17, "29"), kNever, td(17, "29"), kNever, kNever, td(7, "A")};
constexpr FamilyCharTests kDesignationT27 = {kNever, td(23, "T"), kNever, kNever, td(27, "T"), kNever, kNever};
constexpr FamilyCharTests kAlertLed = {kNever, td(19, "A"), kNever, kNever, td(29, "L"), kNever, kNever};
// Letter variant T first: see hasBreaker.
constexpr FamilyCharTests kBreaker = {kNever, kNever, kNever, kNever, kNever, td(10, "B"), td(6, "B")};
// Holds the same columns as kBreaker, but hasLetterB reads it without the branch for letter
// variant T. A meter of that variant with B at 31 therefore has a breaker and still answers no to
// hasLetterB.
constexpr FamilyCharTests kLetterB = {kNever, kNever, kNever, kNever, kNever, td(10, "B"), td(6, "B")};
constexpr FamilyCharTests kReactiveCalculation = only(MeterFamily::Classic, td(28, "R"));
constexpr FamilyCharTests kSecondLoadProfile = {kNever, td(31, "P"), uc(21, "L"), kNever, td(35, "L"), kAlways,
                                                kNever};

} // namespace

bool DD_Helper::hasLoadProfile() const
{
    return familyTest(kLoadProfile);
}

bool DD_Helper::hasSecondLoadProfile() const
{
    // The table knows families but no versions, so the version limits of the configuration pair
    // and of P/Q/R have to be applied before it is asked.
    if (m_configurationPair && !isVersionH03To89())
        return false;
    if (m_familyPQR && !isVersionP05Plus() && !isVersionP50Plus())
        return false;
    return familyTest(kSecondLoadProfile);
}

bool DD_Helper::hasIntegrationPeriod() const
{
    // A configuration pair answers yes at once; for the other families the period exists when
    // demand or a load profile needs one.
    return m_configurationPair || hasDemand() || hasLoadProfile();
}

bool DD_Helper::hasTariffs() const
{
    // Has to come before the table, whose P/Q/R column would otherwise accept any character other
    // than 0 at position 7.
    if (m_familyPQR && isVariantLetterT())
        return false;
    // In these versions the tariff character stands one place earlier, at 6 instead of 7, so the T
    // column of kTariffs would test the wrong character.
    if (m_familyT && isVersionTx0())
        return charMatches(getTypeDesignation(), tdNot(6, "0"));
    return familyTest(kTariffs);
}

bool DD_Helper::hasTouLetterT() const
{
    const MeterFamily family = getMeterFamily();
    // These are the three families whose column reads character 5; the others go straight to the
    // table without a version test.
    const bool others = family == MeterFamily::None || family == MeterFamily::FamilyT || family == MeterFamily::FamilyM;
    if (others && isVersionTx0())
        return false;
    return familyTest(kTouLetterT);
}

bool DD_Helper::hasTouLetterX() const
{
    return familyTest(kTouLetterX);
}

bool DD_Helper::isDesignationLetterB() const
{
    return familyTest(kDesignationLetterB);
}

bool DD_Helper::hasExtensionBoard() const
{
    // A configuration pair is judged by its transmitting contacts number and not by the
    // designation; a null part or the value 0 means no board.
    if (m_configurationPair)
        return m_transmittingContactsPart != nullptr && m_transmittingContactsPart->getValue64() != 0;
    if (!m_classic && !m_familyPQR)
        return false;
    const CString designation = getTypeDesignation();
    // The length test makes sure that all four characters 14 to 17 exist. Without it a shorter
    // designation would yield a truncated piece, which differs from "0000" and would count as a
    // board.
    return designation.GetLength() > 17 && designation.Mid(14, 4) != "0000";
}

bool DD_Helper::hasDesignationDigit5At16() const
{
    return familyTest(kDigit5At16);
}

bool DD_Helper::hasDesignationDigit6At16() const
{
    return familyTest(kDigit6At16);
}

bool DD_Helper::hasDesignationAOrL19() const
{
    return tdIn(19, "AL");
}

bool DD_Helper::hasShortMessageSystem() const
{
    return ((m_classic && isVersionB21Plus()) || m_familyPQR) && tdAt(22, 'S');
}

bool DD_Helper::hasIntegratedCom() const
{
    // Classic before B20 is settled without reading the designation: no integrated communication
    // here, and external communication in hasExternalCom.
    if (m_classic && !isVersionB20Plus())
        return false;
    return familyTest(kIntegratedCom);
}

bool DD_Helper::hasExternalCom() const
{
    if (m_classic && !isVersionB20Plus())
        return true;
    return familyTest(kExternalCom);
}

bool DD_Helper::hasComBoard() const
{
    if (!isVersionB20Plus())
        return m_familyPQR || m_familyI;
    return tdAt(20, 'R');
}

bool DD_Helper::hasComBoardKind4() const
{
    // The same kind has two codes: 4 at character 21 for Classic, and board code 5 for P/Q/R from
    // P06 on.
    if (m_classic)
        return tdAt(21, '4');
    return m_familyPQR && isVersionP06Plus() && getComBoardCode() == "5";
}

bool DD_Helper::hasComBoard2Or4() const
{
    // The code is empty when the designation is too short or no board is present, so neither
    // comparison holds then.
    const CString code = getComBoardCode();
    return m_classic && (code == "2" || code == "4");
}

bool DD_Helper::hasPowerQualityMonitoring() const
{
    return m_familyPQR && tdAt(23, 'V');
}

bool DD_Helper::hasTamperMonitoring() const
{
    return m_familyPQR && tdAt(24, 'T');
}

bool DD_Helper::hasAntiTampering() const
{
    return familyTest(kAntiTampering);
}

bool DD_Helper::hasDesignationT27() const
{
    return familyTest(kDesignationT27);
}

bool DD_Helper::hasLetterF26() const
{
    return m_familyPQR && tdAt(26, 'F');
}

bool DD_Helper::hasLetterS25() const
{
    return m_familyPQR && tdAt(25, 'S');
}

bool DD_Helper::hasLetterS26() const
{
    return isVersionB23Plus() && tdAt(26, 'S');
}

bool DD_Helper::hasLetterS29() const
{
    return isVersionB33Plus() && tdAt(29, 'S');
}

bool DD_Helper::hasLetterH29() const
{
    return m_classic && tdAt(29, 'H');
}

bool DD_Helper::hasLetterP31() const
{
    return m_classic && tdAt(31, 'P');
}

bool DD_Helper::hasLetterC36() const
{
    return (isVersionP05Plus() || isVersionP50Plus() || isVersionR05Plus()) && tdAt(36, 'C');
}

bool DD_Helper::hasDesignationA27() const
{
    // The first version range that fits decides. H01 and later have the feature without a look at
    // the designation; the other ranges keep the letter A at different positions, 27 from B23 on
    // and 38 for P05, R05 and P50.
    if (isVersionH01Plus())
        return true;
    if (isVersionB23Plus())
        return tdAt(27, 'A');
    if (isVersionP05R05OrP50())
        return tdAt(38, 'A');
    return false;
}

bool DD_Helper::hasDesignationD28() const
{
    return isVariantLetterT() && tdAt(28, 'D');
}

bool DD_Helper::hasAlertLed() const
{
    return familyTest(kAlertLed);
}

// Gives character 19 the same numbers as getDesignationCode19, so a change to one mapping has to
// be made in the other as well.
int DD_Helper::getDisplayKind() const
{
    return tdAt(19, 'l') ? 1 : tdAt(19, 'C') ? 2 : tdAt(19, 'A') ? 3 : 0;
}

bool DD_Helper::hasDisplayBacklight() const
{
    return tdAt(19, 'A') || tdAt(19, 'L');
}

bool DD_Helper::hasBreaker() const
{
    // Variant T keeps its B at character 31, while the P/Q/R column of kBreaker is kNever; without
    // this branch such a meter could not report a breaker.
    if (isVariantLetterT())
        return tdAt(31, 'B');
    return familyTest(kBreaker);
}

bool DD_Helper::hasLetterB() const
{
    return familyTest(kLetterB);
}

// Cannot be true together with isVariantLetterT: family letter Q gives T alone, P and R with a
// version after P01 give F alone, and otherwise the single character 33 can hold just one of the
// two letters.
bool DD_Helper::isVariantLetterF() const
{
    if (!m_familyPQR)
        return false;
    const CString letter = getFamilyLetter();
    if (letter != "P" && letter != "R")
        return false;
    const CString version = getSoftwareVersion();
    // Without a version, or with P01, the designation has to tell the variant. Any other version
    // settles it, so a P or R meter with R05 is variant F whatever character 33 says.
    if (version.IsEmpty() || version == "P01")
        return tdAt(33, 'F');
    return true;
}

bool DD_Helper::isVariantLetterT() const
{
    if (!m_familyPQR)
        return false;
    // Letter Q settles the variant before the version is looked at.
    if (getFamilyLetter() == "Q")
        return true;
    const CString version = getSoftwareVersion();
    if (version.IsEmpty() || version == "P01")
        return tdAt(33, 'T');
    return false;
}

bool DD_Helper::isDesignationChar2F() const
{
    return m_familyT && tdAt(2, 'F');
}

bool DD_Helper::isDesignationChar2P() const
{
    return m_classic && tdAt(2, 'P');
}

bool DD_Helper::isDesignationChar23T() const
{
    return m_classic && tdAt(23, 'T');
}

bool DD_Helper::isDesignationChar32P() const
{
    return m_classic && tdAt(32, 'P');
}

bool DD_Helper::isDesignationChar33N() const
{
    return m_classic && tdAt(33, 'N');
}

bool DD_Helper::isDesignationChar35G() const
{
    return m_classic && tdAt(35, 'G');
}

bool DD_Helper::isDesignationChar36L() const
{
    return tdAt(36, 'L');
}

bool DD_Helper::isDesignationCharT8NonZero() const
{
    if (!m_familyT)
        return false;
    const CString designation = getTypeDesignation();
    // The character sits at 7 in versions ending in 0 and at 8 in the others, the positions
    // getTariffDigit uses too. A designation too short to hold it counts as zero.
    if (isVersionTx0())
        return designation.GetLength() >= 8 && designation[7] != '0';
    return designation.GetLength() >= 9 && designation[8] != '0';
}

bool DD_Helper::isDesignationCode32Or45To47() const
{
    const CString designation = getTypeDesignation();
    if (!m_classic || designation.GetLength() < 32)
        return false;
    // The two offsets fit four-digit codes at 14 to 17: "3260" has its 32 at 14, while "0450"
    // starts with a zero and has its 45 at 15.
    const CString at15 = designation.Mid(15, 2);
    return designation.Mid(14, 2) == "32" || at15 == "45" || at15 == "46" || at15 == "47";
}

bool DD_Helper::hasPqFunctions() const
{
    return m_familyT && tdAt(11, 'P');
}

bool DD_Helper::hasAlerts() const
{
    return m_familyT && getTypeDesignation().GetLength() >= 14 && tdIn(13, "Ss");
}

bool DD_Helper::hasReactiveCalculation() const
{
    // P/Q/R meters are settled here, at character 43 and from P06 or R06 on; the table serves
    // Classic alone, at character 28.
    if (m_familyPQR)
        return (isVersionP06Plus() || isVersionR06Plus()) && tdAt(43, 'R');
    return familyTest(kReactiveCalculation);
}

bool DD_Helper::hasExtPowerQuality() const
{
    return m_classic && tdIn(29, "HS");
}

bool DD_Helper::hasSummationChannel() const
{
    return m_classic && tdAt(30, 'S');
}

bool DD_Helper::hasExtendedAlarms() const
{
    return tdAt(34, 'A');
}

bool DD_Helper::isB40WithVariant5() const
{
    return isVersionB40Plus() && getVariantDigit() == "5";
}

bool DD_Helper::isCalendarBaseG() const
{
    // A P/Q/R meter may leave the base to its clock object.
    const auto clockBaseIsGregorian = [this] {
        // A base that can't be read counts like a stored 0, so both give true.
        const std::optional<std::int64_t> base = readNumber("CLK01.CalendarBase.0");
        return !base || *base == 0;
    };
    const CString designation = getTypeDesignation();
    if (m_familyPQR) {
        // P01 takes the base from the clock even when the designation is long enough to hold
        // character 32.
        if (getSoftwareVersion() == "P01")
            return clockBaseIsGregorian();
        // An underscore at 32 leaves the decision to the clock, G gives true and any other
        // character false. A designation without that character gives true.
        if (designation.GetLength() > 32)
            return designation[32] == '_' ? clockBaseIsGregorian() : designation[32] == 'G';
        return true;
    }
    if (m_classic && isVersionB23Plus() && designation.GetLength() > 25)
        return designation[25] == 'G';
    if (m_configurationPair && isVersionH03To89()) {
        const std::optional<CString> user = userConfiguration();
        // A blank at character 22 counts as G; a missing or shorter configuration falls through to
        // the default.
        if (user && user->GetLength() > 22)
            return (*user)[22] == 'G' || (*user)[22] == ' ';
    }
    // G is the default for families and versions that don't state a base, and for texts too short
    // to hold it.
    return true;
}

// The kind is the index into kVariantLetters, so 0 asks for S and 1 for E, the one behind
// TAV_EXTENDED. The order of the letters is part of the interface.
bool DD_Helper::isHardwareVariant(int kind) const
{
    static constexpr const char* kVariantLetters[] = {"S", "E", "M", "T", "N", "K"};
    // The range test has to stand before the array access below.
    if (kind < 0 || kind > 5 || !isVersionP05R05OrP50())
        return false;
    const CString letter = getDesignationChar39();
    // Kind 0 also accepts a blank at character 39. A designation that ends before 39 gives an
    // empty text, which matches no kind, not even 0.
    return letter == kVariantLetters[kind] || (kind == 0 && letter == " ");
}

bool DD_Helper::isHardwareVariantN() const
{
    // The version ranges are asked from the newest down, and the order matters: P50 and later
    // answer no here, although isHardwareVariant(4) can find the same N at 39; P05 and later read
    // that N; the P04 range that remains is marked by M at 34.
    if (isVersionP50Plus())
        return false;
    if (isVersionP05Plus())
        return getDesignationChar39() == "N";
    return isVersionP04Plus() && tdAt(34, 'M');
}
