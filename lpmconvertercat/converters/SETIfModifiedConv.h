#pragma once
// Keyword "SETIfModified": copies logical value 0 to the physical side only when a logical part carries the modification mark.
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class SETIfModifiedConv : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;
};
