#pragma once
// Single fields of the type designation, the user configuration and the meter configuration.
#include "devicedescriptioncat/meterquery/DD_Area.h"
#include "platform/CString.h"

class DD_Fields : public DD_Area {
public:
    using DD_Area::DD_Area;

    CString getFamilyLetter() const;
    CString getVariantDigit() const;
    CString getCurrentRangeCode() const;
    int getCurrentRangeIndex() const;
    CString getDesignationChar2(bool keepSwitchable = false) const;
    CString getDesignationChar5() const;
    CString getDesignationChar7() const;
    CString getDesignationChar16() const;
    CString getDesignationChar20() const;
    CString getDesignationChar39() const;
    CString getComBoardCode() const;
    int getDesignationCode14() const;
    // The index of the four-digit code at 14..17; -1 for an unknown code.
    int getDesignationCodeIndex(bool merge) const;
    int getDesignationCode19() const;
    int getERegCount() const;
    int getDesignationDigit4() const;
    int getDesignationDigitT6() const;
    int getTariffDigit() const;
    int getTDesignationDigit9() const;
    CString getDesignationCharT3() const;
    char getDesignationCharT6() const;
    int getDesignationCodeT12() const;
    CString getDesignationCharT13() const;
    CString getUserConfiguration() const;
    CString getMeterTypeName() const;
    CString getMeterTypeShortName() const;
};
