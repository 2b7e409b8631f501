#pragma once
// Keyword "TOUCH": sets or clears the touched mark of the physical attribute (or part) from a logical number; logical to physical only.
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class TouchConv : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;
};
