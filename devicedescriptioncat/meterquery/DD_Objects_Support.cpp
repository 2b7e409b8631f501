// Which indices of a group the meter type supports: by family, wiring, the
// letters of the type designation and the software version. One input of
// the availability rules.
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_HelperTables.h"
#include "devicedescriptioncat/DD_ObjectName.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_PartReader.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"

using namespace dd_tables;

bool DD_Objects::isImcSupported(int l) const
{
    const bool hi = m_helper.hasInstantaneousValues();
    const bool w4 = m_helper.network().isFourWire();
    const bool w3 = m_helper.network().isThreeWire();
    switch (m_helper.getMeterFamily()) {
    case MeterFamily::ConfigurationPair: {
        bool r;
        if (oneOf(l, {2, 5, 8, 12, 15, 37, 40, 43, 46, 49, 52}))
            r = hi && w4;
        else if (oneOf(l, {3, 6, 9, 13, 16, 38, 41, 44, 47, 50, 53}))
            r = hi && w3;
        else if (l == 10)
            r = false;
        else if (l == 17 || l == 18)
            r = m_helper.configuration().hasFrequencyMonitoring();
        else if (l == 19 || l == 20)
            r = m_helper.configuration().hasPowerMonitoring();
        else if (oneOf(l, {60, 69, 74, 86}))
            r = hi && w4 && m_helper.versions().isVersionH03To89();
        else if (l == 78)
            r = hi && m_helper.versions().isVersionH03To89();
        else if (oneOf(l, {81, 82, 83, 85}))
            r = m_helper.configuration().isConfigClass7();
        else if (l == 84)
            r = m_helper.configuration().isConfigClass7() && w4;
        else
            r = hi;
        return l > 20 && !m_helper.versions().isVersionH01Plus() ? false : r;
    }
    case MeterFamily::FamilyPQR: {
        const bool tm = m_helper.designation().hasTamperMonitoring();
        if (oneOf(l, {1, 3, 4, 6, 70, 72, 73}))
            return m_helper.designation().hasPowerQualityMonitoring();
        if (oneOf(l, {2, 5, 71}))
            return m_helper.designation().hasPowerQualityMonitoring() && w4;
        if (l == 7 || l == 9)
            return m_helper.hasDemandMonitoring();
        if (l == 8)
            return m_helper.hasDemandMonitoring() && w4;
        if (l == 10 || l == 67)
            return tm && w4;
        if (oneOf(l, {54, 56, 57, 59, 66, 68}))
            return tm;
        if (l == 55 || l == 58)
            return w4 && tm;
        if (l == 61 || l == 62)
            return (w4 || m_helper.versions().isVersionP04Plus()) && tm;
        if (l == 63)
            return m_helper.designation().isVariantLetterF() && tm;
        if (l == 64)
            return tm && (!m_helper.designation().isVariantLetterF() || m_helper.designation().hasLetterF26());
        if (l == 65)
            return (m_helper.designation().isVariantLetterF() || m_helper.versions().isVersionQ03Plus()) && tm &&
                   m_helper.designation().hasDesignationT27();
        if (l == 78 || l == 80)
            return m_helper.hasReactive() && tm;
        if (l == 79)
            return m_helper.hasReactive() && tm && w4;
        return false;
    }
    case MeterFamily::FamilyT: {
        if (oneOf(l, {3, 6, 9, 12, 16}))
            return w4;
        if (oneOf(l, {4, 7, 13, 17}))
            return w3;
        if (l == 10) {
            const CString designation = m_helper.getTypeDesignation();
            return !m_helper.versions().isVersionTx0() && designation.GetLength() > 12 && designation[12] == '1';
        }
        if (l == 14)
            return m_helper.designation().hasPqFunctions();
        return true;
    }
    case MeterFamily::Classic: {
        if (oneOf(l, {2, 5, 8, 12, 15, 71}))
            return w4;
        if (l == 10)
            return m_helper.network().isNWire();
        if (l == 13 || l == 16)
            return w3;
        if (between(l, 30, 35) || l == 84)
            return m_helper.designation().isDesignationChar33N();
        if (between(l, 36, 39))
            return false;
        if (l == 60)
            return m_helper.designation().isDesignationChar33N() && hi;
        if (l == 63)
            return (m_helper.versions().isVersionB32Plus() && m_helper.designation().hasAntiTampering()) ||
                   m_helper.configuration().isStrongDcFieldSignal16();
        if (l == 65)
            return m_helper.designation().hasAntiTampering() && m_helper.designation().hasDesignationT27();
        if (oneOf(l, {87, 89, 90, 92, 93, 95, 96, 98, 99, 101, 102, 104}))
            return m_helper.versions().isVersionB33Plus();
        if (oneOf(l, {88, 91, 94, 97, 100, 103}))
            return m_helper.versions().isVersionB33Plus() && w4;
        return true;
    }
    default:
        if (l >= 21)
            return true;
        if (oneOf(l, {2, 5, 8, 12, 15}))
            return w4;
        if (l == 10)
            return m_helper.network().isNWire();
        if (l == 13 || l == 16)
            return w3;
        return true;
    }
}

bool DD_Objects::isObjectSupported(const CString& objectName) const
{
    const DD_ObjectName parsed(objectName);
    if (!parsed.isValid())
        return false;
    const CString code = parsed.getGroupCode();
    const int l = parsed.getIndex();
    const MeterFamily family = m_helper.getMeterFamily();
    const bool pqr = family == MeterFamily::FamilyPQR;
    const bool fi = family == MeterFamily::FamilyI;
    const bool pair = family == MeterFamily::ConfigurationPair;
    const bool classic = family == MeterFamily::Classic;
    const bool p05OrP50 = m_helper.versions().isVersionP05Plus() || m_helper.versions().isVersionP50Plus();

    if (code == "IMC")
        return isImcSupported(l);
    if (code == "ERG") {
        switch (family) {
        case MeterFamily::FamilyI:
            return l <= m_helper.fields().getERegCount();
        case MeterFamily::FamilyPQR:
            if (p05OrP50)
                return l < (m_helper.designation().isHardwareVariant(1) ? 49 : 25);
            return l < (m_helper.hasReactive() ? 17 : 9);
        case MeterFamily::FamilyT:
            if (l == 1 || l == 2)
                return true;
            if (l == 3 || l == 4)
                return !m_helper.versions().isVersionTx0();
            if (between(l, 5, 8))
                return m_helper.versions().isVersionT04T05OrT23Plus();
            if (between(l, 9, 12))
                return m_helper.versions().isVersionT04To19OrT24Plus();
            return false;
        case MeterFamily::ConfigurationPair:
            return between(l, 27, 30) ? m_helper.versions().isVersionH03To89() : true;
        default:
            return true;
        }
    }
    if (code == "CTS") {
        if (fi)
            return l < 9;
        if (p05OrP50)
            return l < (m_helper.designation().isHardwareVariant(1) ? 33 : 25);
        return l < (m_helper.designation().isVariantLetterT() ? 13 : 17);
    }
    if (code == "MQT") {
        if (pair) {
            if (l > 46)
                return false;
            if (between(l, 5, 8))
                return !(m_helper.versions().isVersionH01Plus() && !m_helper.configuration().hasQuadrantSplit());
            if (between(l, 9, 18))
                return m_helper.network().hasLosses();
            return !between(l, 37, 40);
        }
        if (fi)
            return l < 10;
        if (pqr) {
            if (m_helper.hasReactive())
                return l < (m_helper.network().hasLosses() ? 20 : 16);
            if (l <= 8)
                return true;
            if (between(l, 9, 12))
                return false;
            return between(l, 13, m_helper.network().hasLosses() ? 19 : 15);
        }
        return true;
    }
    if (code == "GDO") {
        if (l == 85)
            return m_helper.fields().getMeterTypeName() == "Y";
        if (l == 4)
            return !pair;
        if (l == 94 || l == 95)
            return m_helper.versions().isVersionH80To89();
        return true;
    }
    if (code == "EVM")
        return m_helper.getSoftwareVersion() == "T22";
    if (code == "MUR" || code == "MAS")
        return m_helper.versions().isVersionT04T05OrT23Plus();
    if (code == "DLF" || code == "DMM")
        return true;
    if (code == "MBA")
        return m_helper.versions().isVersionTLastDigitAbove1();
    if (code == "IHU")
        return m_helper.versions().isVersionT04T05OrT23Plus() ||
               (m_helper.versions().isVersionB30Plus() && m_helper.designation().hasAntiTampering());
    if (code == "ARW")
        return pqr ? l < (m_helper.designation().isVariantLetterF() ? 13 : 14) : true;
    if (code == "OTR") {
        if (!pqr)
            return true;
        if (l >= 8)
            return false;
        return m_helper.designation().isVariantLetterT() ? !(l == 5 || l == 6) : true;
    }
    if (code == "GTR")
        return false;
    if (code == "MDR" || code == "CDR") {
        if (pqr)
            return l < (m_helper.versions().isVersionP06Plus() ? 25 : 9);
        if (fi) {
            int n = 0;
            if (m_helper.hasDemand())
                n = m_helper.versions().isVersionI05Plus() && m_helper.fields().getERegCount() == 8 ? 4 : 1;
            return l <= n;
        }
        if (pair)
            return l <= (m_helper.versions().isVersionH04To79() ? 16 : 8);
        return true;
    }
    if (code == "DMT" || code == "DMC")
        return l < 7;
    if (code == "CHR")
        return pqr && (l == 2 || l == 5) ? m_helper.network().isFourWire() : true;
    if (code == "VQM") {
        if (pqr && m_helper.designation().hasPowerQualityMonitoring())
            return between(l, 5, 8) ? m_helper.network().isFourWire() : true;
        return false;
    }
    if (code == "IRC" || code == "TTC")
        return m_helper.designation().isVariantLetterT();
    if (code == "IVF")
        return !m_helper.designation().isVariantLetterT();
    if (code == "MCD")
        return m_helper.designation().isVariantLetterF();
    if (code == "IVQ") {
        if (pqr)
            return l < 13;
        if (!m_helper.versions().isVersionB32Plus())
            return l < 3;
        if (!m_helper.versions().isVersionB33Plus())
            return l == 1 || l == 2 || between(l, 4, 9) || between(l, 13, 20);
        return between(l, 1, 24);
    }
    if (code == "EVL") {
        if (fi) {
            const CString version = m_helper.getSoftwareVersion();
            if (version.GetLength() <= 1 || (version[0] != 'I' && version[0] != 'i'))
                return false;
            int number = 0;
            for (int i = 1; i < version.GetLength() && version[i] >= '0' && version[i] <= '9'; ++i)
                number = number * 10 + (version[i] - '0');
            return number > 2;
        }
        if (classic)
            return l == 2 ? m_helper.designation().hasExtPowerQuality() : true;
        return true;
    }
    if (code == "EPC")
        return m_helper.versions().isVersionP05R05OrP50() && m_helper.fields().getDesignationChar39() == "K" &&
               m_helper.versions().isVersionP06Plus() &&
               (m_helper.designation().hasLoadProfile() || m_helper.designation().hasSecondLoadProfile()) && l < 9;
    if (code == "CDM" || code == "CCM")
        return m_helper.designation().hasLetterC36() ? l < 3 : true;
    if (code == "DPL") {
        if (pair && l == 18)
            return m_helper.versions().isVersionH04To79();
        if (pqr && m_helper.versions().isVersionP05R05OrP50() && m_helper.fields().getDesignationChar39() == "T" &&
            l == 3)
            return false;
        return true;
    }
    if (code == "DPS")
        return pqr && l == 8 ? p05OrP50 && m_helper.fields().getComBoardCode() == "4" : true;
    if (code == "ETR") {
        if (!classic)
            return true;
        const bool ext = m_helper.designation().hasExtPowerQuality();
        if (oneOf(l, {1, 3, 4, 6}))
            return ext;
        if (l == 2 || l == 5 || between(l, 10, 15))
            return ext && m_helper.network().isFourWire();
        if (oneOf(l, {7, 9, 16, 18}))
            return m_helper.versions().isVersionB33Plus() && ext;
        if (l == 8 || l == 17)
            return m_helper.versions().isVersionB33Plus() && ext && m_helper.network().isFourWire();
        return true;
    }
    if (codeIn(code, {"ASC", "ASS", "CSC"}))
        return m_helper.designation().isDesignationChar36L();
    if (code == "CIA")
        return l == 1 ? m_helper.versions().isVersionB32Plus() : m_helper.designation().hasExtendedAlarms();
    if (code == "SSP")
        return l == 1 ? m_helper.versions().isCuVersionD72To89() : false;
    if (code == "CMC")
        return m_helper.versions().isVersionP08Plus() && m_helper.configuration().isMaximumCurrentCode16() ? l < 3
                                                                                                           : true;
    if (code == "DEL") {
        if (pqr) {
            const bool tm = m_helper.designation().hasTamperMonitoring();
            if (l == 1) {
                const CString designation = m_helper.getTypeDesignation();
                return m_helper.designation().isVariantLetterF() && designation.GetLength() > 25 &&
                       designation[25] == 'S' && tm;
            }
            if (l == 2)
                return !m_helper.versions().isVersionP50Plus() && tm && m_helper.designation().hasLetterF26();
            if (l == 3)
                return !m_helper.versions().isVersionP50Plus() &&
                       (m_helper.designation().isVariantLetterF() || m_helper.versions().isVersionQ03Plus()) && tm &&
                       m_helper.designation().hasDesignationT27();
            if (l == 4)
                return (m_helper.network().isFourWire() || m_helper.versions().isVersionP04Plus()) && tm;
            if (oneOf(l, {5, 6, 14}))
                return tm;
            if (l == 7)
                return m_helper.hasPrimaryValues() && tm;
            if (l == 8)
                return m_helper.network().isFourWire() && tm;
            if (between(l, 9, 12) || l == 21)
                return m_helper.designation().hasPowerQualityMonitoring();
            if (l == 13 || l == 15 || between(l, 17, 20))
                return m_helper.hasDemandMonitoring();
            return l != 16;
        }
        if (classic) {
            if (l < 10)
                return m_helper.designation().hasExtPowerQuality() &&
                       (oneOf(l, {2, 5, 8}) ? m_helper.network().isFourWire() : true);
            if (l <= 15)
                return m_helper.designation().isDesignationChar33N();
            return false;
        }
        return true;
    }
    return true;
}
