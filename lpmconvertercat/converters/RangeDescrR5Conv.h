#pragma once
// Keyword "RangeDescrR5Conv": the read selection of the logical profile
// structure becomes the range descriptor of the IEC 62056-21 profile read
// command R5 (from and to value, the columns' id strings). Logical to
// physical only.
#include "lpmconvertercat/framework/ConversionPartStrategy.h"
#include "lpmconvertercat/converters/IECProfileAccess.h"

class RangeDescrR5Conv : public ConversionPartStrategy, public IECProfileAccess {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override { return false; }

    // What R5 and R6 share; R6 also sets the number of entries. Traces with
    // the converter's own name.
    static bool fillRangeDescriptor(ConversionPartStrategy& converter, const IECProfileAccess& access, bool r6);
};
