#pragma once
// Keyword "SETIfAllowed": copies logical value 1 to the physical side only while logical value 0 (the permission) is not 0.
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class SetIfAllowedConv : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;
};
