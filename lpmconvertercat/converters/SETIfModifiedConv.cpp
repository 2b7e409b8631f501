#include "lpmconvertercat/converters/SETIfModifiedConv.h"

#include "lpmconvertercat/framework/ConverterValues.h"

namespace {
constexpr DWORD kModifiedMark = 0x1000000;
}

bool SETIfModifiedConv::updatePhysicalPart()
{
    bool modified = false;
    for (int i = 0; !modified && i < m_left.getCount(); ++i)
        modified = m_left.getAt(i)->hasPartFlags(kModifiedMark);
    if (!modified)
        return true;
    return converterValues::copyToAll(*m_left.getAt(0), m_right);
}

bool SETIfModifiedConv::updateLogicalPart()
{
    return true;
}
