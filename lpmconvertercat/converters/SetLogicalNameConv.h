#pragma once
// Keyword "SetLogicalNameConv": the logical name of a logical object, found
// by its object name, to the physical side as hex text, and back to the
// name of the object that holds a logical name.
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class DeviceDescription;

class SetLogicalNameConv : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;

private:
    DeviceDescription* logicalDescription() const;
};
