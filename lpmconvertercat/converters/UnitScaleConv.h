#pragma once
// Keyword "UnitScaleConv": a register's scaler-unit structure as one text
// such as "kWh" and back.
#include <cstdint>

#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class MorivaEnum;
class MorivaNumValue;

class UnitScaleConv : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;

    static CString formatUnitScale(int unit, std::int64_t scale);
    // Reads back every text formatUnitScale makes, "10^-1 V" included;
    // anything else gives unit 255 with the prefix's scale.
    static void parseUnitScale(const CString& text, int& unit, std::int64_t& scale);

private:
    bool readPhysical(MorivaNumValue*& scale, MorivaEnum*& unit);
};
