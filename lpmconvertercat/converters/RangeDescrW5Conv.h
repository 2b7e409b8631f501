#pragma once
// Keyword "RangeDescrW5Conv": the password of the logical structure into
// the IEC 62056-21 write command W5. Logical to physical only.
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class RangeDescrW5Conv : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override { return false; }
};
