#include "lpmconvertercat/converters/RangeDescrR6Conv.h"

#include "lpmconvertercat/converters/RangeDescrR5Conv.h"

bool RangeDescrR6Conv::updatePhysicalPart()
{
    return RangeDescrR5Conv::fillRangeDescriptor(*this, *this, true);
}
