#include "lpmconvertercat/CaptureObjectsConv.h"

#include "meterinterfacecat/morivacat/MorivaArray.h"

namespace {
struct CaptureCacheRecord {
    bool armed = false;
    std::unique_ptr<MorivaArray> saved;
};

CaptureCacheRecord& captureCache()
{
    static CaptureCacheRecord record;
    return record;
}
} // namespace

void CaptureObjectsConv::resetCache()
{
    captureCache().saved.reset();
    captureCache().armed = true;
}

void CaptureObjectsConv::releaseCache()
{
    captureCache().saved.reset();
}

bool CaptureObjectsConv::isCacheArmed()
{
    return captureCache().armed;
}

void CaptureObjectsConv::disarmCache()
{
    captureCache().armed = false;
}

MorivaArray* CaptureObjectsConv::getCachedCopy()
{
    return captureCache().saved.get();
}

void CaptureObjectsConv::setCachedCopy(std::unique_ptr<MorivaArray> copy)
{
    captureCache().saved = std::move(copy);
}
