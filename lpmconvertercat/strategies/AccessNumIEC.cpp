#include "lpmconvertercat/strategies/AccessNumIEC.h"

#include "lpmconvertercat/strategies/OStrOperations.h"

std::int64_t AccessNumIEC::numericBits(double rounded) const
{
    const auto u = static_cast<std::uint32_t>(OStrOperations::toRaw64(rounded));
    return static_cast<std::int64_t>(((u & 0xFFu) << 8) + (u >> 8));
}
