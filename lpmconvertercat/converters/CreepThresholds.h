#pragma once
// Keyword "Creep": the creep threshold as the meter counts it, from four logical values.
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class CreepThresholds : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;
};
