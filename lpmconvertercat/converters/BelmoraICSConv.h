#pragma once
// Keyword "BelmoraICS": two lists of octet strings, edited apart, kept by
// the meter as one array of pairs; element i of both lists is pair i.
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class BelmoraICSConv : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;
};
