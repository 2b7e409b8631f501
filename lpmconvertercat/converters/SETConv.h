#pragma once
// Keyword "SET": copies logical value 0 to every physical part, and the physical value back.
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class SETConv : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;
};
