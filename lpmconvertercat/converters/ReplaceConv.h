#pragma once
// Keyword "REPLACE": writes a logical text at a logical position into the physical text, and reads that piece back.
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class ReplaceConv : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;
};
