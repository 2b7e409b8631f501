/*
 * Looks up a hint's kind name in the string resources.
 */
#include "comm/physical/TapiHint.h"

#include "base/ResourceMgmt.h"

CString TapiHint::getKindText() const
{
    // Kind 2 loads text 8011 (8009 + 2).
    CString text;
    ResourceMgmt::loadString(text, kKindTextBase + static_cast<unsigned>(m_kind));
    return text;
}
