// Single fields of the type designation, the user configuration and the
// meter configuration, as texts and numbers.
#include <array>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_MeterType.h"
#include "devicedescriptioncat/ObjectGroup.h"

namespace {

// Turns a position past the end into an empty text, so that the getters below need no length test
// of their own. A negative position is not caught.
CString charAt(const CString& text, int position)
{
    return text.GetLength() > position ? CString(text[position]) : CString();
}

// A missing character reaches stringToInt as an empty text; callers that need another value for it
// test the length first.
int digitAt(const CString& text, int position)
{
    return stringToInt(charAt(text, position));
}

// Several codes may share an index: "2" and "A" both give 2.
struct CodeIndex {
    const char* code;
    int index;
};

// Current-range character of the type designation.
constexpr std::array<CodeIndex, 7> kCurrentRangeChars = {
    {{"0", 0}, {"1", 1}, {"2", 2}, {"H", 3}, {"A", 2}, {"B", 1}, {"C", 0}}};
// Current range of the meter configuration (characters 4 to 7).
constexpr std::array<CodeIndex, 6> kCurrentRangeCodes = {
    {{"0205", 0}, {"0210", 1}, {"0220", 2}, {"0505", 3}, {"0510", 4}, {"0520", 5}}};

// Returns the index of the first matching entry, or -1 for a code that is not listed. Callers
// return 0 themselves when the text is too short, so -1 means a code that is present but unknown.
template <size_t N>
int indexOf(const std::array<CodeIndex, N>& table, const CString& code)
{
    for (const CodeIndex& entry : table)
        if (code == entry.code)
            return entry.index;
    return -1;
}

// Four-digit codes at 14..17: a base pair (ending in 0 or 2) and its second
// pair (ending in 7 or 9), which counts as the base with merge set.
struct DesignationCode {
    // The code as a number, without its leading zeros: 30 stands for "0030". Don't write the zeros
    // here, since C++ would read such a literal as octal.
    int base;
    int index;
    // Written out for each entry because the distance to index varies: 8 for the first eight
    // entries, 1 for the rest.
    int secondIndex;
};
// Each base is a different multiple of ten, so the codes base, +2, +7 and +9 of two entries can't
// collide and the order of the entries doesn't matter. A new entry has to keep this.
constexpr std::array<DesignationCode, 17> kDesignationCodes = {{
    {0, 0, 8},       {600, 1, 9},     {2400, 2, 10},   {4200, 3, 11},   {6000, 4, 12},   {30, 5, 13},
    {430, 6, 14},    {250, 7, 15},    {2600, 16, 17},  {4400, 18, 19},  {400, 20, 21},   {460, 22, 23},
    {450, 24, 25},   {3260, 26, 27},  {80, 28, 29},    {470, 30, 31},   {4210, 32, 33},
}};

} // namespace

// Falls back to "Z" instead of an empty text, both when the designation or configuration is
// missing and for the families without a letter of their own, T and M among them.
CString DD_Helper::getFamilyLetter() const
{
    switch (getMeterFamily()) {
    case MeterFamily::Classic:
    case MeterFamily::FamilyI:
    case MeterFamily::FamilyPQR: {
        const CString designation = getTypeDesignation();
        return designation.IsEmpty() ? CString("Z") : charAt(designation, 0);
    }
    case MeterFamily::ConfigurationPair: {
        const std::optional<CString> configuration = meterConfiguration();
        return configuration && !configuration->IsEmpty() ? charAt(*configuration, 0) : CString("Z");
    }
    default:
        return "Z";
    }
}

CString DD_Helper::getVariantDigit() const
{
    // T versions ending in 0 have this digit one place earlier than all other designations.
    return charAt(getTypeDesignation(), m_familyT && isVersionTx0() ? 2 : 3);
}

// The length of the result depends on the family: four characters for a configuration pair,
// otherwise one. It is empty when the text is too short.
CString DD_Helper::getCurrentRangeCode() const
{
    switch (getMeterFamily()) {
    case MeterFamily::Classic:
    case MeterFamily::FamilyI:
    case MeterFamily::FamilyPQR:
        return charAt(getTypeDesignation(), 4);
    case MeterFamily::ConfigurationPair: {
        const std::optional<CString> configuration = meterConfiguration();
        return configuration && configuration->GetLength() > 7 ? configuration->Mid(4, 4) : CString();
    }
    case MeterFamily::FamilyM:
        return charAt(getTypeDesignation(), 3);
    default:
        return CString();
    }
}

// The two tables number their ranges independently, so an index has a meaning just together with
// the family: 3 is "H" in a designation but "0505" in a meter configuration. Text too short to
// hold the code gives 0, an unlisted code -1.
int DD_Helper::getCurrentRangeIndex() const
{
    switch (getMeterFamily()) {
    case MeterFamily::Classic:
    case MeterFamily::FamilyI:
    case MeterFamily::FamilyPQR: {
        const CString designation = getTypeDesignation();
        return designation.GetLength() <= 4 ? 0 : indexOf(kCurrentRangeChars, charAt(designation, 4));
    }
    case MeterFamily::ConfigurationPair: {
        const std::optional<CString> configuration = meterConfiguration();
        if (!configuration || configuration->GetLength() <= 7)
            return 0;
        return indexOf(kCurrentRangeCodes, configuration->Mid(4, 4));
    }
    // Family M ends up here too, so its index is 0 although getCurrentRangeCode returns a
    // character for it.
    default:
        return 0;
    }
}

// keepSwitchable matters just for families other than Classic, which take their answer from
// getNetworkType.
CString DD_Helper::getDesignationChar2(bool keepSwitchable) const
{
    return m_classic ? charAt(getTypeDesignation(), 2) : getNetworkType(keepSwitchable);
}

CString DD_Helper::getDesignationChar5() const
{
    return charAt(getTypeDesignation(), 5);
}

CString DD_Helper::getDesignationChar7() const
{
    return charAt(getTypeDesignation(), 7);
}

CString DD_Helper::getDesignationChar16() const
{
    return charAt(getTypeDesignation(), 16);
}

CString DD_Helper::getDesignationChar20() const
{
    return m_classic || m_familyPQR ? charAt(getTypeDesignation(), 20) : CString();
}

CString DD_Helper::getDesignationChar39() const
{
    return isVersionP05R05OrP50() ? charAt(getTypeDesignation(), 39) : CString();
}

CString DD_Helper::getComBoardCode() const
{
    const CString designation = getTypeDesignation();
    // Both character 20, read directly below, and character 21 have to exist.
    if (designation.GetLength() < 22)
        return CString();
    // From B20 on an R at 20 announces the board, except that P/Q/R has one regardless; in the
    // other case the family decides.
    const bool present = isVersionB20Plus() ? designation[20] == 'R' || m_familyPQR : m_familyPQR || m_familyI;
    return present ? charAt(designation, 21) : CString();
}

int DD_Helper::getDesignationCode14() const
{
    const CString designation = getTypeDesignation();
    return designation.GetLength() < 19 ? 0 : stringToInt(designation.Mid(14, 4));
}

// With "0437" the code 437 is 430 + 7 and gives 14, or 6 when merge is set; "0432" gives 6 either
// way. A code of 0, which getDesignationCode14 also returns for a short designation, gives index
// 0, and an unlisted code gives -1.
int DD_Helper::getDesignationCodeIndex(bool merge) const
{
    const int code = getDesignationCode14();
    for (const DesignationCode& entry : kDesignationCodes) {
        if (code == entry.base || code == entry.base + 2)
            return entry.index;
        if (code == entry.base + 7 || code == entry.base + 9)
            return merge ? entry.index : entry.secondIndex;
    }
    return -1;
}

int DD_Helper::getDesignationCode19() const
{
    const CString designation = getTypeDesignation();
    if (designation.GetLength() < 20)
        return 0;
    switch (designation[19]) {
    case 'l':
        return 1;
    case 'C':
        return 2;
    case 'A':
        return 3;
    default:
        return 0;
    }
}

int DD_Helper::getERegCount() const
{
    const CString designation = getTypeDesignation();
    if (m_familyI) {
        if (designation.GetLength() < 24)
            return 2;
        bool ok = false;
        const int count = convertToInt32(charAt(designation, 23), ok);
        // A character that is no number, and the digit 9, both fall back to 2, the same count as
        // for a designation that is too short.
        return ok && count < 9 ? count : 2;
    }
    if (m_familyM)
        return designation.GetLength() < 5 ? 0 : digitAt(designation, 4);
    const ObjectGroup* group = getObjectGroup("ERG");
    return group != nullptr ? group->getObjectCount() : 0;
}

int DD_Helper::getDesignationDigit4() const
{
    // Means that there is no digit. It lies outside the values of a single digit, so callers can
    // tell it from a real 0.
    constexpr int kNone = 666;
    if (!m_familyT)
        return kNone;
    const CString designation = getTypeDesignation();
    const int position = isVersionTx0() ? 4 : 5;
    return designation.GetLength() > position ? digitAt(designation, position) : kNone;
}

int DD_Helper::getDesignationDigitT6() const
{
    return digitAt(getTypeDesignation(), isVersionTx0() ? 6 : 7);
}

// Reads the same two positions as isDesignationCharT8NonZero, but doesn't test the family.
int DD_Helper::getTariffDigit() const
{
    return digitAt(getTypeDesignation(), isVersionTx0() ? 7 : 8);
}

int DD_Helper::getTDesignationDigit9() const
{
    return m_familyT && !isVersionTx0() ? digitAt(getTypeDesignation(), 9) : 0;
}

CString DD_Helper::getDesignationCharT3() const
{
    return charAt(getTypeDesignation(), isVersionTx0() ? 3 : 4);
}

char DD_Helper::getDesignationCharT6() const
{
    // Versions ending in 0 get a fixed A without a look at the designation; in the others NUL says
    // that the character is missing.
    if (isVersionTx0())
        return 'A';
    const CString designation = getTypeDesignation();
    return designation.GetLength() > 6 ? designation[6] : '\0';
}

int DD_Helper::getDesignationCodeT12() const
{
    if (isVersionTx0())
        return 0;
    const CString code = charAt(getTypeDesignation(), 12);
    // Characters other than 1 and 2 count as 0, as does a missing one.
    return code == "1" ? 1 : code == "2" ? 2 : 0;
}

CString DD_Helper::getDesignationCharT13() const
{
    const CString designation = getTypeDesignation();
    if (!isVersionTx0() && designation.GetLength() > 13)
        return charAt(designation, 13);
    // The result is never empty: "0" stands for the versions ending in 0 and for short
    // designations.
    return "0";
}

CString DD_Helper::getUserConfiguration() const
{
    return m_configurationPair ? userConfiguration().value_or(CString()) : CString();
}

CString DD_Helper::getMeterTypeName() const
{
    // The DD_MeterType is a temporary built around this helper and lives just for the call.
    return DD_MeterType(this).getMeterTypeName();
}

CString DD_Helper::getMeterTypeShortName() const
{
    return DD_MeterType(this).getBasicMeterTypeName();
}
