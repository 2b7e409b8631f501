#include "lpmconvertercat/converters/ResetCaptureObjectsConv.h"

#include "lpmconvertercat/converters/CaptureObjectsConv.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"

namespace {
constexpr const char* kResetCaptureObjectsSource = "lpmconvertercat\\resetcaptureobjectsconv";
} // namespace

bool ResetCaptureObjectsConv::updatePhysicalPart()
{
    CaptureObjectsConv::resetCache();
    strategyTrace::info(kResetCaptureObjectsSource, __LINE__, "ResetCaptureObjectsConv: executed");
    return true;
}

bool ResetCaptureObjectsConv::updateLogicalPart()
{
    strategyTrace::error(kResetCaptureObjectsSource, __LINE__, "ResetCaptureObjectsConv: unimplemented updateLogicalPart ()");
    return false;
}
