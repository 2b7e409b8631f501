#pragma once
// The commercial meter-type designation composed from the long type
// designation and the configuration texts through the feature queries:
// a family prefix, then codes for the current, the measuring functions, the
// communication board, the tariffs, the four-digit variant and the version
// suffixes. Made on the stack for one call.
#include "platform/CString.h"

class DD_Helper;

// The fixed prefix letters of the composers: settings of section
// "MeterType", these values when a setting is missing.
struct DD_MeterTypePrefixes {
    CString classicSeriesG = "N"; // classic, character 35 'G'
    CString classicFamilyG = "G";
    CString classicSeries = "N"; // classic otherwise
    CString classicFamily = "D";
    CString pairFourWire = "QJV";
    CString pairThreeWire = "QJT";
    CString pairTwoWire = "QJW";
    CString familyIFirst = "O";
    CString familyIThird = "K";
    CString familyPQRFirst = "T";
    CString familyPQRThird = "V";
    CString letterTFirst = "K"; // P/Q/R meters of letter variant T
    CString letterTThird = "B";
    CString familyMFirst = "P";
    CString familyMThird = "Y";
    CString familyTCode = "BLM"; // followed by "-"

    static DD_MeterTypePrefixes fromSettings();
};

class DD_MeterType {
public:
    explicit DD_MeterType(const DD_Helper* helper);
    virtual ~DD_MeterType() = default;

    // Empty without a query object or a family.
    CString getMeterTypeName() const;
    // The same, but empty for the T and M families.
    CString getBasicMeterTypeName() const;

    // Shared codes of the composers.
    CString getCurrentCode() const;
    CString getTariffCode() const;
    CString getProfileCode() const;

private:
    CString compose(bool basicOnly) const;
    // Reactive, communication board, demand, tariffs.
    CString getFunctionCodes() const;
    CString composeClassic() const;
    CString composeConfigurationPair() const;
    CString composeFamilyI() const;
    CString composeFamilyPQR() const;
    CString composeLetterT() const;
    CString composeFamilyT() const;
    CString composeFamilyM() const;

    const DD_Helper* m_helper;
    DD_MeterTypePrefixes m_prefixes;
};
