// Logical-name patterns by meter type: a first form without patterns, so
// that no object gets a meter-type logical name yet.
#include "devicedescriptioncat/DD_Helper.h"

CString DD_Helper::getObisCode(const CString&) const
{
    return CString();
}
