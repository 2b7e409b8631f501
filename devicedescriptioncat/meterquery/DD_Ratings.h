#pragma once
// The electrical ratings (nominal voltage, basic and maximum current, the
// maximum primary power), the units, scalers and resolutions of registers,
// and the measured quantities to the value groups C and E of their logical
// names and back.
#include <cstdint>
#include <optional>

#include "devicedescriptioncat/meterquery/DD_Area.h"
#include "platform/CString.h"

class DD_Ratings : public DD_Area {
public:
    using DD_Area::DD_Area;

    // ---- The electrical ratings: nominal voltage, basic and maximum current, and the maximum primary power.
    // Turns a phase-to-neutral primary voltage into a line value (once);
    // the primary voltage afterwards, 0 when a part is missing or the ratio
    // has no integer part.
    int normalisePrimaryVoltage();
    // The same voltage, written nowhere: for the questions that must not write.
    int getNormalisedPrimaryVoltage() const;
    // The nominal voltage: the stored one, or computed from the primary
    // voltage and the ratio while it is 0 (nothing is written); 0 without a
    // usable ratio.
    int getNominalVoltage() const;
    // Stores the computed nominal voltage while the part holds 0 (after
    // normalising the primary voltage); the value of the part afterwards.
    int updateNominalVoltage();
    int getLineVoltage() const;
    void getNominalVoltageLimits(int& lower, int& upper, bool& wide, bool phaseValues) const;
    bool isNominalVoltageInRange(int lineVoltage) const;
    // Code to amperes (amperes must be 0), or amperes to code (code 0).
    bool convertMaximumCurrent(int& code, float& amperes) const;
    float getMaximumCurrent() const;
    void getBasicCurrentText(float& amperes, CString& text) const;
    void computeLedPulseValues(float& lowerAmperes, float& upperAmperes) const;
    bool isMaximumCurrentAllowed(int code) const;
    // Computes and writes "PRV01.MaxPrimaryPower.0".
    std::uint64_t updateMaxPrimaryPower(std::uint64_t& basicPower);
    // The same value, written nowhere: for the questions that must not write.
    std::uint64_t getMaxPrimaryPower(std::uint64_t& basicPower) const;
    int getMaximumCurrentRating() const;
    std::uint64_t getPrimaryPowerLimitCp() const;
    int getDisplayResolutionIndex() const;

private:
    // The nominal voltage computed while the part holds 0.
    int computeNominalVoltage(bool& known) const;
    // The primary voltage after normalising, without writing it: 0 without
    // its parts, none without a usable ratio.
    std::optional<std::uint64_t> normalisedPrimaryVoltage(bool& changed) const;
    std::uint64_t maxPrimaryPower(std::uint64_t& basicPower, bool write) const;

    // ---- Units, scalers and resolutions of registers.
public:
    void setUnitFromQuantity(const CString& objectName);
    void applyRegisterResolution(const CString& registerName, bool useGroup5);
    bool isMeasurementScalerOne() const;
    bool isScaleFactorNotOne() const;
    CString getPrimaryValueText(const CString& objectName, bool withLabel) const;
    // The DLMS unit code of a unit text; 255 for any other.
    static int getUnitCode(const CString& unitText);

    // ---- Measured quantities to the value groups C and E of their logical names, and back.
public:
    CString getQuantityCodeC(int processing, int phase, int quadrants, int quadrantOperation) const;
    CString getQuantityCodeE(int processing, int phase, int quadrants, int quadrantOperation) const;
    // False (outputs 0) for a code without a quantity.
    bool parseQuantityCodeC(CString code, int* processing, int* phase, int* quadrants, int* quadrantOperation) const;
    // False, outputs untouched, unless the name has 12 characters.
    bool parseLogicalName(CString logicalName, int* a, int* b, int* c, int* processing, int* phase, int* quadrants,
                          int* quadrantOperation, int* d) const;
    CString selectAllQuadrantObjects(CString objectList) const;

    // P05+, R05+ or P50+ with the hardware letter "T" at 39.
    bool isHardwareLetterT() const;

private:
};
