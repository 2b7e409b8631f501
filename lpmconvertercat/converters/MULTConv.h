#pragma once
// Keyword "MULT": the product of the logical values to the physical side; back, the physical value divided by logical value 0 into logical value 1.
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class MULTConv : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;
};
