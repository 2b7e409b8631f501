#pragma once
// Keyword "DisplayObject": one link of a logical display object to its
// physical object. It converts nothing; the display-list converters read
// its strategies.
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class DispObjectConv : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;
};
