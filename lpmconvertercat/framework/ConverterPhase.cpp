#include "lpmconvertercat/framework/ConverterPhase.h"

#include <atomic>

namespace {
std::atomic<int> g_converterPhase{1};
}

int getConverterPhase()
{
    return g_converterPhase.load(std::memory_order_relaxed);
}

void setConverterPhase(int phase)
{
    g_converterPhase.store(phase, std::memory_order_relaxed);
}
