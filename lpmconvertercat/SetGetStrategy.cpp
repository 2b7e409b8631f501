#include "lpmconvertercat/SetGetStrategy.h"

#include "lpmconvertercat/StrategyTrace.h"

namespace {
constexpr const char* kSource = "lpmconvertercat\\setgetstrategy";
}

std::uint64_t SetGetStrategy::lowestMaskBit() const
{
    if (m_mask == 0) {
        strategyTrace::error(kSource, __LINE__, "Length of mask is zero; that makes no sense");
        return 0;
    }
    return m_mask & (~m_mask + 1);
}

int SetGetStrategy::maskByteCount(bool& ok) const
{
    const int length = m_maskText.GetLength();
    if (length < 2 || length % 2 != 0) {
        strategyTrace::error(kSource, __LINE__, "MaskOperations: The mask should have an even number of hex digits: %s.",
                             m_maskText.GetString());
        ok = false;
        return (length - 2) / 2;
    }
    ok = true;
    return (length - 2) / 2;
}
