#pragma once
// Keyword "IECDisplayList": the IEC display list, edited as entry texts,
// kept by the meter as pairs of entry code and display time. A line with
// three left elements (codes, a number, the list) reads from the meter,
// one with two (codes, the list) writes to it.
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class IECDisplayListConv : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;
};
