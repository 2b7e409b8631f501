#pragma once
// Keyword "CurrentValueConv": a current value that is a number or a date and time.
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class CurrentValueConv : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;
};
