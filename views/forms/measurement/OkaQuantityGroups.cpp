/*
 * Chooses list groups from the meter's reactive capability and from the registration text; a null
 * helper counts as no reactive energy.
 */
#include "views/forms/measurement/OkaQuantityGroups.h"

#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"

namespace okaQuantityGroups {

int registrationGroup(const DD_Helper* helper)
{
    return helper && helper->hasReactive() ? 0 : 3;
}

int processingGroup(const DD_Helper* helper)
{
    return helper && helper->hasReactive() ? 0 : 1;
}

int reverseStopGroup(const CString& registration)
{
    // The whole text is tested first, because "9|4" also begins with 9 and would otherwise get
    // group 0.
    if (registration == "9|4")
        return 2;
    const StringList fields(registration, "|", true);
    const CString first = fields.getCount() > 0 ? fields.getAt(0) : CString();
    return first == "9" || first == "6" ? 0 : 2;
}

} // namespace okaQuantityGroups
