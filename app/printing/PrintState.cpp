/*
 * Converts rectangles between page units and device pixels, scaling only in mapping 8. With a
 * viewport at left 100 and 2000 wide, unit 250 lands on pixel 600 and converts back to 250.
 */
#include "app/printing/PrintState.h"

namespace printing {
namespace {

// The product is formed in 64 bits, and an empty viewport gives 0 instead of a division by zero.
// Division truncates, so a round trip can lose a unit.
int scale(long long v, int num, int den) { return den == 0 ? 0 : static_cast<int>(v * num / den); }

} // namespace

ui::Rect PrintDevice::toDevice(const ui::Rect& u) const
{
    if (mappingMode != 8)
        return u;
    const ui::Rect& vp = viewport;
    return {vp.left + scale(u.left, vp.width(), 1000), vp.top + scale(u.top, vp.height(), 1000),
            vp.left + scale(u.right, vp.width(), 1000), vp.top + scale(u.bottom, vp.height(), 1000)};
}

ui::Rect PrintDevice::toUnits(const ui::Rect& p) const
{
    if (mappingMode != 8)
        return p;
    const ui::Rect& vp = viewport;
    return {scale(p.left - vp.left, 1000, vp.width()), scale(p.top - vp.top, 1000, vp.height()),
            scale(p.right - vp.left, 1000, vp.width()), scale(p.bottom - vp.top, 1000, vp.height())};
}

} // namespace printing
