#pragma once
// Keyword "IECReadoutList": the IEC readout list, edited as entry texts,
// kept by the meter as one code byte per entry and a closing 0x00.
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class IECReadoutListConv : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;
};
