#include "lpmconvertercat/converters/SetIfAllowedConv.h"

#include "lpmconvertercat/framework/ConverterValues.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"

namespace {
constexpr const char* kSetIfAllowedSource = "lpmconvertercat\\setifallowedconv";

bool hasTwoLogicalParts(const TByValueList<ElementAccessStrategy>& left)
{
    if (left.getCount() == 2)
        return true;
    strategyTrace::error(kSetIfAllowedSource, __LINE__, "SETIfAllowed converter: the converter needs 2 logical parts");
    return false;
}
} // namespace

bool SetIfAllowedConv::updatePhysicalPart()
{
    if (!hasTwoLogicalParts(m_left))
        return false;
    bool result = false;
    const long double permission = m_left.getAt(0)->getNumber(result);
    ElementAccessStrategy& value = *m_left.getAt(1);
    if (permission == 0) {
        value.setPartFlags(MorivaPartFlags::NOT_ALLOWED);
        if (m_right.getCount() > 0)
            m_right.getAt(0)->clearPartFlags(MorivaPartFlags::P_ASWDEFINED, false);
        return result;
    }
    result = converterValues::copyToAll(value, m_right);
    value.clearPartFlags(MorivaPartFlags::NOT_ALLOWED, false);
    return result;
}

bool SetIfAllowedConv::updateLogicalPart()
{
    if (!hasTwoLogicalParts(m_left) || m_right.getCount() == 0)
        return false;
    ElementAccessStrategy& value = *m_left.getAt(1);
    return converterValues::copyTo(*m_right.getAt(0), value, value.isNumeric());
}
