#pragma once
// Keyword "UTCDispConv": ten numbers of a date and time and the twelve
// octets of a DLMS date-time.
#include "base/Conversion.h"
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class UTCDispConv : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;
    bool decodeDateTime(const ByteArray& bytes);
};
