#include "lpmconvertercat/converters/SETIfModifiedConv.h"

#include "lpmconvertercat/framework/ConverterValues.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"

bool SETIfModifiedConv::updatePhysicalPart()
{
    bool modified = false;
    for (int i = 0; !modified && i < m_left.getCount(); ++i)
        modified = m_left.getAt(i)->hasPartFlags(MorivaPartFlags::STEP_CHANGED);
    if (!modified)
        return true;
    return converterValues::copyToAll(*m_left.getAt(0), m_right);
}

bool SETIfModifiedConv::updateLogicalPart()
{
    return true;
}
