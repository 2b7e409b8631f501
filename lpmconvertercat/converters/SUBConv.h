#pragma once
// Keyword "SUB": logical value 0 less the further logical values to the physical side; logical to physical only.
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class SUBConv : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;
};
