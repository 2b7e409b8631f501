#pragma once
// Keyword "RangeDescrR6Conv": as R5, for the profile read command R6, which
// also carries the number of entries (the logical block size).
#include "lpmconvertercat/framework/ConversionPartStrategy.h"
#include "lpmconvertercat/converters/IECProfileAccess.h"

class RangeDescrR6Conv : public ConversionPartStrategy, public IECProfileAccess {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override { return false; }
};
