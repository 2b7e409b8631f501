#include "lpmconvertercat/converters/DispObjectConv.h"

#include "lpmconvertercat/strategies/StrategyTrace.h"

namespace {
constexpr const char* kDispObjectSource = "lpmconvertercat\\dispobjectconv";
}

bool DispObjectConv::updatePhysicalPart()
{
    strategyTrace::info(kDispObjectSource, __LINE__, "DisplayObject: o.k., nothing updatet");
    return true;
}

bool DispObjectConv::updateLogicalPart()
{
    strategyTrace::info(kDispObjectSource, __LINE__, "DisplayObject: o.k., nothing updatet");
    return true;
}
