#pragma once
// Keyword "MeasFact": the measurement factor packed as a 16-bit mantissa and a base-2 exponent.
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class MeasFactConv : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;
};
