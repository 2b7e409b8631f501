// Single fields of the type designation, the user configuration and the
// meter configuration, as texts and numbers.
#include <array>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_MeterType.h"
#include "devicedescriptioncat/ObjectGroup.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_PartReader.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"

namespace {

CString charAt(const CString& text, int position)
{
    return text.GetLength() > position ? CString(text[position]) : CString();
}

int digitAt(const CString& text, int position)
{
    return stringToInt(charAt(text, position));
}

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
    int base;
    int index;
    int secondIndex;
};
constexpr std::array<DesignationCode, 17> kDesignationCodes = {{
    {0, 0, 8},       {600, 1, 9},     {2400, 2, 10},   {4200, 3, 11},   {6000, 4, 12},   {30, 5, 13},
    {430, 6, 14},    {250, 7, 15},    {2600, 16, 17},  {4400, 18, 19},  {400, 20, 21},   {460, 22, 23},
    {450, 24, 25},   {3260, 26, 27},  {80, 28, 29},    {470, 30, 31},   {4210, 32, 33},
}};

} // namespace

CString DD_Fields::getFamilyLetter() const
{
    switch (m_helper.getMeterFamily()) {
    case MeterFamily::Classic:
    case MeterFamily::FamilyI:
    case MeterFamily::FamilyPQR: {
        const CString designation = m_helper.getTypeDesignation();
        return designation.IsEmpty() ? CString("Z") : charAt(designation, 0);
    }
    case MeterFamily::ConfigurationPair: {
        const std::optional<CString> configuration = m_parts.meterConfiguration();
        return configuration && !configuration->IsEmpty() ? charAt(*configuration, 0) : CString("Z");
    }
    default:
        return "Z";
    }
}

CString DD_Fields::getVariantDigit() const
{
    return charAt(m_helper.getTypeDesignation(), m_helper.isFamilyT() && m_helper.versions().isVersionTx0() ? 2 : 3);
}

CString DD_Fields::getCurrentRangeCode() const
{
    switch (m_helper.getMeterFamily()) {
    case MeterFamily::Classic:
    case MeterFamily::FamilyI:
    case MeterFamily::FamilyPQR:
        return charAt(m_helper.getTypeDesignation(), 4);
    case MeterFamily::ConfigurationPair: {
        const std::optional<CString> configuration = m_parts.meterConfiguration();
        return configuration && configuration->GetLength() > 7 ? configuration->Mid(4, 4) : CString();
    }
    case MeterFamily::FamilyM:
        return charAt(m_helper.getTypeDesignation(), 3);
    default:
        return CString();
    }
}

int DD_Fields::getCurrentRangeIndex() const
{
    switch (m_helper.getMeterFamily()) {
    case MeterFamily::Classic:
    case MeterFamily::FamilyI:
    case MeterFamily::FamilyPQR: {
        const CString designation = m_helper.getTypeDesignation();
        return designation.GetLength() <= 4 ? 0 : indexOf(kCurrentRangeChars, charAt(designation, 4));
    }
    case MeterFamily::ConfigurationPair: {
        const std::optional<CString> configuration = m_parts.meterConfiguration();
        if (!configuration || configuration->GetLength() <= 7)
            return 0;
        return indexOf(kCurrentRangeCodes, configuration->Mid(4, 4));
    }
    default:
        return 0;
    }
}

CString DD_Fields::getDesignationChar2(bool keepSwitchable) const
{
    return m_helper.isClassicFamily() ? charAt(m_helper.getTypeDesignation(), 2)
                                      : m_helper.network().getNetworkType(keepSwitchable);
}

CString DD_Fields::getDesignationChar5() const
{
    return charAt(m_helper.getTypeDesignation(), 5);
}

CString DD_Fields::getDesignationChar7() const
{
    return charAt(m_helper.getTypeDesignation(), 7);
}

CString DD_Fields::getDesignationChar16() const
{
    return charAt(m_helper.getTypeDesignation(), 16);
}

CString DD_Fields::getDesignationChar20() const
{
    return m_helper.isClassicFamily() || m_helper.isFamilyPQR() ? charAt(m_helper.getTypeDesignation(), 20) : CString();
}

CString DD_Fields::getDesignationChar39() const
{
    return m_helper.versions().isVersionP05R05OrP50() ? charAt(m_helper.getTypeDesignation(), 39) : CString();
}

CString DD_Fields::getComBoardCode() const
{
    const CString designation = m_helper.getTypeDesignation();
    if (designation.GetLength() < 22)
        return CString();
    const bool present = m_helper.versions().isVersionB20Plus() ? designation[20] == 'R' || m_helper.isFamilyPQR()
                                                                : m_helper.isFamilyPQR() || m_helper.isFamilyI();
    return present ? charAt(designation, 21) : CString();
}

int DD_Fields::getDesignationCode14() const
{
    const CString designation = m_helper.getTypeDesignation();
    return designation.GetLength() < 19 ? 0 : stringToInt(designation.Mid(14, 4));
}

int DD_Fields::getDesignationCodeIndex(bool merge) const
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

int DD_Fields::getDesignationCode19() const
{
    const CString designation = m_helper.getTypeDesignation();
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

int DD_Fields::getERegCount() const
{
    const CString designation = m_helper.getTypeDesignation();
    if (m_helper.isFamilyI()) {
        if (designation.GetLength() < 24)
            return 2;
        bool ok = false;
        const int count = convertToInt32(charAt(designation, 23), ok);
        return ok && count < 9 ? count : 2;
    }
    if (m_helper.isFamilyM())
        return designation.GetLength() < 5 ? 0 : digitAt(designation, 4);
    const ObjectGroup* group = m_helper.getObjectGroup("ERG");
    return group != nullptr ? group->getObjectCount() : 0;
}

int DD_Fields::getDesignationDigit4() const
{
    constexpr int kNone = 666;
    if (!m_helper.isFamilyT())
        return kNone;
    const CString designation = m_helper.getTypeDesignation();
    const int position = m_helper.versions().isVersionTx0() ? 4 : 5;
    return designation.GetLength() > position ? digitAt(designation, position) : kNone;
}

int DD_Fields::getDesignationDigitT6() const
{
    return digitAt(m_helper.getTypeDesignation(), m_helper.versions().isVersionTx0() ? 6 : 7);
}

int DD_Fields::getTariffDigit() const
{
    return digitAt(m_helper.getTypeDesignation(), m_helper.versions().isVersionTx0() ? 7 : 8);
}

int DD_Fields::getTDesignationDigit9() const
{
    return m_helper.isFamilyT() && !m_helper.versions().isVersionTx0() ? digitAt(m_helper.getTypeDesignation(), 9) : 0;
}

CString DD_Fields::getDesignationCharT3() const
{
    return charAt(m_helper.getTypeDesignation(), m_helper.versions().isVersionTx0() ? 3 : 4);
}

char DD_Fields::getDesignationCharT6() const
{
    if (m_helper.versions().isVersionTx0())
        return 'A';
    const CString designation = m_helper.getTypeDesignation();
    return designation.GetLength() > 6 ? designation[6] : '\0';
}

int DD_Fields::getDesignationCodeT12() const
{
    if (m_helper.versions().isVersionTx0())
        return 0;
    const CString code = charAt(m_helper.getTypeDesignation(), 12);
    return code == "1" ? 1 : code == "2" ? 2 : 0;
}

CString DD_Fields::getDesignationCharT13() const
{
    const CString designation = m_helper.getTypeDesignation();
    if (!m_helper.versions().isVersionTx0() && designation.GetLength() > 13)
        return charAt(designation, 13);
    return "0";
}

CString DD_Fields::getUserConfiguration() const
{
    return m_helper.hasUserConfiguration() ? m_parts.userConfiguration().value_or(CString()) : CString();
}

CString DD_Fields::getMeterTypeName() const
{
    return DD_MeterType(&m_helper).getMeterTypeName();
}

CString DD_Fields::getMeterTypeShortName() const
{
    return DD_MeterType(&m_helper).getBasicMeterTypeName();
}
