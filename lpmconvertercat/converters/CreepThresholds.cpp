#include "lpmconvertercat/converters/CreepThresholds.h"

#include <cmath>

#include "lpmconvertercat/framework/ConverterValues.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"

namespace {
constexpr const char* kCreepSource = "lpmconvertercat\\creepthresholds";
}

bool CreepThresholds::updatePhysicalPart()
{
    if (m_left.getCount() != 4) {
        strategyTrace::error(kCreepSource, __LINE__, "Creep: 4 logical parts expected");
        return false;
    }
    bool ok2 = false, ok3 = false, ok0 = false, ok1 = false;
    const double x2 = static_cast<double>(m_left.getAt(2)->getNumber(ok2));
    const double x3 = static_cast<double>(m_left.getAt(3)->getNumber(ok3));
    const double x0 = static_cast<double>(m_left.getAt(0)->getNumber(ok0));
    const double x1 = static_cast<double>(m_left.getAt(1)->getNumber(ok1));
    if (!ok2 || !ok3 || !ok0 || !ok1) {
        strategyTrace::error(kCreepSource, __LINE__, "Creep: update of physical part faild");
        return false;
    }
    const double c = 2147483648.0 / (std::pow(10.0, 3 * x3) * 3600) * x2 * x0 * x1 * 0.7 + 0.5;
    if (!converterValues::writeNumber(m_right, converterValues::clampTo<std::uint32_t>(c))) {
        strategyTrace::error(kCreepSource, __LINE__, "Creep: update of physical part faild");
        return false;
    }
    strategyTrace::info(kCreepSource, __LINE__, "Creep: update of physical part successfull");
    return true;
}

bool CreepThresholds::updateLogicalPart()
{
    return false;
}
