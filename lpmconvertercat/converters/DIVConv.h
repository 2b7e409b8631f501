#pragma once
// Keyword "DIV": logical value 0 divided by the further logical values to the physical side; back, the physical quotient times the divisor into the dividend.
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class DIVConv : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;
};
