#include "devicedescriptioncat/DD_MeterType.h"

#include <initializer_list>

#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"

namespace {

struct CharCode {
    char from;
    const char* to;
};
using CharCodes = std::initializer_list<CharCode>;

// The code of the first character of the text; fallback for any other.
CString codeOf(const CString& text, CharCodes table, const char* fallback)
{
    if (!text.IsEmpty()) {
        for (const CharCode& entry : table)
            if (text[0] == entry.from)
                return entry.to;
    }
    return fallback;
}

struct NumberCode {
    int from;
    const char* to;
};

CString codeOf(int value, std::initializer_list<NumberCode> table, const char* fallback)
{
    for (const NumberCode& entry : table)
        if (value == entry.from)
            return entry.to;
    return fallback;
}

const char* choose(bool condition, const char* yes, const char* no)
{
    return condition ? yes : no;
}

// The position-4 digit of the T family.
CString digit4Code(int digit)
{
    return codeOf(digit, {{0, "0"}, {2, "9"}, {1, "1"}, {3, "1"}}, "");
}

CString fourDigits(int value)
{
    CString text;
    text.Format("%04d", value);
    return text;
}

} // namespace

DD_MeterTypePrefixes DD_MeterTypePrefixes::fromSettings()
{
    namespace k = keys::meterType;
    DD_MeterTypePrefixes prefixes;
    CAppRegistry settings;
    const auto read = [&settings](const char* name, CString& value) {
        value = settings.readString(k::kSection, name, value);
    };
    read(k::kClassicSeriesG, prefixes.classicSeriesG);
    read(k::kClassicFamilyG, prefixes.classicFamilyG);
    read(k::kClassicSeries, prefixes.classicSeries);
    read(k::kClassicFamily, prefixes.classicFamily);
    read(k::kPairFourWire, prefixes.pairFourWire);
    read(k::kPairThreeWire, prefixes.pairThreeWire);
    read(k::kPairTwoWire, prefixes.pairTwoWire);
    read(k::kFamilyIFirst, prefixes.familyIFirst);
    read(k::kFamilyIThird, prefixes.familyIThird);
    read(k::kFamilyPQRFirst, prefixes.familyPQRFirst);
    read(k::kFamilyPQRThird, prefixes.familyPQRThird);
    read(k::kLetterTFirst, prefixes.letterTFirst);
    read(k::kLetterTThird, prefixes.letterTThird);
    read(k::kFamilyMFirst, prefixes.familyMFirst);
    read(k::kFamilyMThird, prefixes.familyMThird);
    read(k::kFamilyTCode, prefixes.familyTCode);
    return prefixes;
}

DD_MeterType::DD_MeterType(const DD_Helper* helper) : m_helper(helper)
{
    if (m_helper != nullptr)
        m_prefixes = DD_MeterTypePrefixes::fromSettings();
}

CString DD_MeterType::getMeterTypeName() const
{
    return compose(false);
}

CString DD_MeterType::getBasicMeterTypeName() const
{
    return compose(true);
}

CString DD_MeterType::compose(bool basicOnly) const
{
    if (m_helper == nullptr)
        return CString();
    switch (m_helper->getMeterFamily()) {
    case MeterFamily::Classic:
        return composeClassic();
    case MeterFamily::ConfigurationPair:
        return composeConfigurationPair();
    case MeterFamily::FamilyI:
        return composeFamilyI();
    case MeterFamily::FamilyPQR:
        return m_helper->designation().isVariantLetterT() ? composeLetterT() : composeFamilyPQR();
    case MeterFamily::FamilyT:
        return basicOnly ? CString() : composeFamilyT();
    case MeterFamily::FamilyM:
        return basicOnly ? CString() : composeFamilyM();
    case MeterFamily::None:
        break;
    }
    return CString();
}

CString DD_MeterType::getCurrentCode() const
{
    return codeOf(m_helper->fields().getCurrentRangeCode(),
                  {{'0', "05"}, {'C', "05"}, {'1', "10"}, {'B', "10"}, {'2', "20"}, {'A', "20"}, {'H', "02"}}, "??");
}

CString DD_MeterType::getTariffCode() const
{
    return codeOf(m_helper->fields().getDesignationChar7(), {{'0', "0"}, {'I', "1"}, {'T', "4"}, {'X', "4"}}, "");
}

CString DD_MeterType::getProfileCode() const
{
    const DD_Helper& h = *m_helper;
    const bool extended =
        h.designation().hasDesignationT27() || h.designation().hasLetterF26() || h.designation().hasLetterS25();
    const bool monitoring =
        h.designation().hasPowerQualityMonitoring() || h.designation().hasTamperMonitoring() || h.hasDemandMonitoring();
    // [load profile][monitoring][extended]
    static constexpr const char* kCodes[2][2][2] = {{{"0", "0"}, {"3", "4"}}, {{"7", "7"}, {"a", "b"}}};
    return kCodes[h.designation().hasLoadProfile()][monitoring][extended];
}

CString DD_MeterType::getFunctionCodes() const
{
    const DD_Helper& h = *m_helper;
    CString codes = choose(h.hasReactive(), "C", "A");
    codes += choose(h.designation().hasComBoard(), "R", "T");
    codes += choose(h.hasDemand(), "4", "2");
    return codes + getTariffCode();
}

CString DD_MeterType::composeClassic() const
{
    const DD_Helper& h = *m_helper;
    const bool seriesG = h.designation().isDesignationChar35G();
    CString name = (seriesG ? m_prefixes.classicSeriesG : m_prefixes.classicSeries) + h.fields().getDesignationChar2() +
                   (seriesG ? m_prefixes.classicFamilyG : m_prefixes.classicFamily);
    name += h.fields().getVariantDigit();
    name += h.designation().isDesignationChar2P() ? CString("17") : getCurrentCode();
    name += getFunctionCodes();
    name += "." + fourDigits(h.fields().getDesignationCode14());
    if (h.versions().isVersionB20Plus() && h.designation().hasComBoard()) {
        name += ".";
        name += codeOf(h.fields().getComBoardCode(),
                       {{'0', "00"}, {'1', "c1"}, {'2', "c2"}, {'3', "c3"}, {'4', "p1"}, {'5', "c6"}, {'6', "c7"}}, "");
    }
    if (h.versions().isVersionB40Plus())
        name += " S4";
    else if (h.versions().isVersionB30Plus())
        name += " S3";
    else if (h.versions().isVersionB20Plus())
        name += " S2";
    if (h.versions().isVersionB21Plus() && h.network().isEmbeddedCoil2() && !h.versions().isVersionB40Plus())
        name += "a";
    if (h.versions().isVersionB23Plus() && h.designation().hasLetterS26())
        name += "s";
    if (h.parameters().getNominalVoltageRangeCode() == 8)
        name += ".8";
    return name;
}

CString DD_MeterType::composeConfigurationPair() const
{
    const DD_Helper& h = *m_helper;
    CString name = h.network().isFourWire()    ? m_prefixes.pairFourWire
                   : h.network().isThreeWire() ? m_prefixes.pairThreeWire
                   : h.network().isTwoWire()   ? m_prefixes.pairTwoWire
                                     : CString("???");
    name += "2" + h.fields().getCurrentRangeCode().Left(2);
    if (h.configuration().isConfigClass4())
        name += "C.4";
    else if (h.configuration().isConfigClass6())
        name += "C.6";
    else if (h.configuration().isConfigClass7())
        name += "C.7";
    else if (h.configuration().isConfigClass8())
        name += "C.8";
    else if (h.configuration().isConfigClass2())
        name += "C.2";
    else
        name += "?.?";
    const CString designation = h.getTypeDesignation();
    if (h.configuration().isMeterConfigChar11NotP())
        name += CString("P") + designation[11];
    if (designation.GetLength() > 8 && designation[8] == 'A')
        name += "L";
    if (h.configuration().isTransmittingContacts1()) {
        const CString user = h.fields().getUserConfiguration();
        name += user.GetLength() > 14 && user[14] == '3' ? "r3" : "r4";
    } else if (h.configuration().isTransmittingContacts2()) {
        name += "r4aa";
    } else if (h.configuration().isTransmittingContacts3()) {
        name += "r4a";
    }
    name += choose(h.configuration().isWireW(), "f6", "f9");
    return name;
}

CString DD_MeterType::composeFamilyI() const
{
    const DD_Helper& h = *m_helper;
    CString name = m_prefixes.familyIFirst + h.network().getNetworkType(false) + m_prefixes.familyIThird;
    name += choose(h.hasPrimaryValues(), "2", "1");
    name += getCurrentCode();
    name += getFunctionCodes();
    if (h.fields().getDesignationChar7() == "Z")
        name += "4";
    name += "." + fourDigits(h.fields().getDesignationCode14());
    if (h.designation().hasComBoard()) {
        name += ".";
        name += codeOf(h.fields().getComBoardCode(), {{'3', "c3"}, {'4', "c4"}, {'5', "c5"}, {'6', "__"}}, "");
    }
    return name;
}

CString DD_MeterType::composeFamilyPQR() const
{
    const DD_Helper& h = *m_helper;
    const bool newerLine =
        h.versions().isVersionP05Plus() || h.versions().isVersionR05Plus() || h.versions().isVersionP50Plus();
    CString name = m_prefixes.familyPQRFirst + h.network().getNetworkType(true) + m_prefixes.familyPQRThird;
    name += choose(h.hasPrimaryValues(), "4", "3");
    name += getCurrentCode();
    name += choose(h.hasReactive(), "C", "A");
    name += "R";
    name += h.hasDemand() ? choose(h.hasTou(), "4", "3") : choose(h.hasTou(), "2", "1");
    name.AppendFormat(".%d%d", h.getDesignationDigit14(), h.getDesignationDigit15());
    name += newerLine ? h.fields().getDesignationChar16() : CString("0");
    name += getProfileCode();
    name += ".";
    if (h.designation().hasComBoardKind4()) {
        name += "p1";
    } else {
        const CString board = h.fields().getComBoardCode();
        const CString kind = h.fields().getDesignationChar20();
        if (kind == "C")
            name += "4";
        else if (kind == "6" || kind == "7")
            name += kind;
        else if (kind == "4")
            name += "3";
        else if (board != "5")
            name += "0";
        const char* boardTwo = choose(h.fields().getFamilyLetter() == "R", "2", "1");
        name += codeOf(board, {{'0', "0"}, {'1', "2"}, {'2', boardTwo}, {'3', "3"}, {'4', "7"}}, "");
    }
    if (newerLine)
        name += " S2";
    if (h.versions().isVersionP08())
        name += "a";
    return name;
}

CString DD_MeterType::composeLetterT() const
{
    const DD_Helper& h = *m_helper;
    CString name = m_prefixes.letterTFirst + h.network().getNetworkType(false) + m_prefixes.letterTThird;
    name += choose(h.hasPrimaryValues(), "4", "3");
    name += getCurrentCode();
    name += choose(h.hasReactive(), "C", "A");
    name += "R4.";
    name.AppendFormat("%d%d", h.getDesignationDigit14(), h.getDesignationDigit15());
    name += choose(h.designation().hasDesignationD28(), "4", "1");
    name += getProfileCode();
    name += ".03.00";
    return name;
}

CString DD_MeterType::composeFamilyT() const
{
    const DD_Helper& h = *m_helper;
    CString name = m_prefixes.familyTCode + "-";
    const char* code12 = choose(h.fields().getDesignationCodeT12() != 0, "1", "0");
    const CString char6(h.fields().getDesignationCharT6());
    if (h.versions().isVersionTx0()) {
        name += choose(h.designation().isDesignationChar2F(), "F", "G");
        name += h.fields().getDesignationCharT3();
        name += digit4Code(h.fields().getDesignationDigit4());
        name += code12;
        name += codeOf(char6, {{'0', "X"}, {'4', "B"}, {'B', "B"}, {'A', "A"}}, "?");
        const bool nonZero = h.designation().isDesignationCharT8NonZero();
        name += choose(nonZero, "0", "1");
        name += choose(nonZero, "3", "0");
        name += "A";
        return name;
    }
    name += codeOf(h.fields().getVariantDigit(), {{'C', "C"}, {'F', "G"}, {'M', "F"}}, "");
    name += h.fields().getDesignationCharT3();
    name += digit4Code(h.fields().getDesignationDigit4());
    name += code12;
    name += codeOf(char6, {{'0', "0"}, {'4', "B"}, {'B', "B"}, {'A', "A"}, {'D', "D"}, {'P', "P"}, {'R', "R"}}, "?");
    name += choose(h.designation().hasLetterB(), "1", "0");
    const int tariff = h.fields().getTariffDigit();
    name += tariff > 4 ? CString("?") : codeOf(tariff, {{0, "0"}, {1, "4"}, {2, "4"}, {3, "5"}, {4, "7"}}, "");
    name += choose(h.fields().getDesignationCharT13() == "S", "B", "0");
    return name;
}

CString DD_MeterType::composeFamilyM() const
{
    const DD_Helper& h = *m_helper;
    CString name = m_prefixes.familyMFirst + h.network().getNetworkType(false) + m_prefixes.familyMThird + "1";
    const CString current = h.fields().getCurrentRangeCode();
    name += current == "A" ? CString("2") : current == "B" ? CString("1") : current;
    name += "0A";
    name += choose(h.designation().hasLetterB(), "B", "C");
    name += codeOf(h.fields().getERegCount(), {{1, "e"}, {2, "d"}}, "t");
    return name;
}
