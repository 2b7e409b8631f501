#include "lpmconvertercat/RangeDescrR6Conv.h"

#include "lpmconvertercat/RangeDescrR5Conv.h"

bool RangeDescrR6Conv::updatePhysicalPart()
{
    return RangeDescrR5Conv::fillRangeDescriptor(*this, *this, true);
}
