/*
 * Answers yes-or-no feature questions about a meter, chiefly by testing single characters of its
 * type designation. The same feature can stand at different positions, or follow from the version
 * alone, so the answers combine the designation with meter family and software version. Some
 * methods build on others here, such as the breaker question on letter variant T. The class adds
 * no data of its own and its methods are const, so they can be called in any order.
 */
#pragma once
// The type designation: feature questions read from its characters.
#include "devicedescriptioncat/meterquery/DD_Area.h"
#include "platform/CString.h"

class DD_Designation : public DD_Area {
public:
    using DD_Area::DD_Area;

    bool hasLoadProfile() const;
    bool hasSecondLoadProfile() const;
    // Follows from demand or load profile, so a change to hasLoadProfile changes this too.
    bool hasIntegrationPeriod() const;
    bool hasTariffs() const;
    bool hasTouLetterT() const;
    bool hasTouLetterX() const;
    bool isDesignationLetterB() const;
    bool hasExtensionBoard() const;
    bool hasDesignationDigit5At16() const;
    bool hasDesignationDigit6At16() const;
    bool hasDesignationAOrL19() const;
    bool hasShortMessageSystem() const;
    bool hasIntegratedCom() const;
    bool hasExternalCom() const;
    bool hasComBoard() const;
    bool hasComBoardKind4() const;
    bool hasComBoard2Or4() const;
    bool hasPowerQualityMonitoring() const;
    bool hasTamperMonitoring() const;
    bool hasAntiTampering() const;
    bool hasDesignationT27() const;
    bool hasLetterF26() const;
    bool hasLetterS25() const;
    bool hasLetterS26() const;
    bool hasLetterS29() const;
    bool hasLetterH29() const;
    bool hasLetterP31() const;
    bool hasLetterC36() const;
    bool hasDesignationA27() const;
    bool hasDesignationD28() const;
    bool hasAlertLed() const;
    // By the letter at 19: 1 "l", 2 "C", 3 "A", else 0 (also for a shorter
    // designation).
    int getDisplayKind() const;
    // Letter "A" or "L" at 19.
    bool hasDisplayBacklight() const;
    bool hasBreaker() const;
    bool hasLetterB() const;
    // At most one of this and isVariantLetterT is true; both can be false.
    bool isVariantLetterF() const;
    bool isVariantLetterT() const;
    bool isDesignationChar2F() const;
    bool isDesignationChar2P() const;
    bool isDesignationChar23T() const;
    bool isDesignationChar32P() const;
    bool isDesignationChar33N() const;
    bool isDesignationChar35G() const;
    bool isDesignationChar36L() const;
    bool isDesignationCharT8NonZero() const;
    bool isDesignationCode32Or45To47() const;
    bool hasPqFunctions() const;
    bool hasAlerts() const;
    bool hasReactiveCalculation() const;
    bool hasExtPowerQuality() const;
    bool hasSummationChannel() const;
    bool hasExtendedAlarms() const;
    bool isB40WithVariant5() const;
    // True is also the default when nothing states a calendar base, so it does not prove that a G
    // was found.
    bool isCalendarBaseG() const;
    // Kind 0 to 5: the hardware-variant letter "S" or " ", "E", "M", "T",
    // "N", "K".
    bool isHardwareVariant(int kind) const;
    bool isHardwareVariantN() const;
};
