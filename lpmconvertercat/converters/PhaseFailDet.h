#pragma once
// Keyword "PhaseFail": the phase-failure threshold, scaled to the meter's integer and back.
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class PhaseFailDet : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;
};
