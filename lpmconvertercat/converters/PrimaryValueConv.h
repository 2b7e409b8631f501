#pragma once
// Keyword "PrimaryValue": primary values from the meter's four settings, read direction only.
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class PrimaryValueConv : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;
};
