#include "lpmconvertercat/converters/InstanceOnlyConv.h"

#include "lpmconvertercat/strategies/StrategyTrace.h"

namespace {
constexpr const char* kInstanceOnlySource = "lpmconvertercat\\instanceonlyconv";
}

bool InstanceOnlyConv::updatePhysicalPart()
{
    strategyTrace::info(kInstanceOnlySource, __LINE__, "INSTANCE_ONLY: o.k. nothing updated");
    return true;
}

bool InstanceOnlyConv::updateLogicalPart()
{
    strategyTrace::info(kInstanceOnlySource, __LINE__, "INSTANCE_ONLY: o.k. nothing updated");
    return true;
}
