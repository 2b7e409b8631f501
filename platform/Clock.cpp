#include "platform/Clock.h"

#include <atomic>
#include <ctime>

namespace platform {
namespace {

std::atomic<const Clock*> g_testClock{nullptr};
std::atomic<const WallClock*> g_wallClock{nullptr};

std::uint64_t systemMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
}

} // namespace

std::uint64_t monotonicMs()
{
    const Clock* c = g_testClock.load(std::memory_order_acquire);
    return c ? c->nowMs() : systemMs();
}

void setClockForTesting(const Clock* clock) { g_testClock.store(clock, std::memory_order_release); }
bool testClockInstalled() { return g_testClock.load(std::memory_order_acquire) != nullptr; }

std::int64_t wallClockSeconds()
{
    const WallClock* c = g_wallClock.load(std::memory_order_acquire);
    return c ? c->nowSeconds() : static_cast<std::int64_t>(std::time(nullptr));
}

void setWallClockForTesting(const WallClock* clock) { g_wallClock.store(clock, std::memory_order_release); }

std::uint64_t ManualClock::nowMs() const
{
    return m_now.load();
}

void ManualClock::advance(std::uint64_t ms) { m_now.fetch_add(ms); }
void ManualClock::set(std::uint64_t ms) { m_now.store(ms); }

} // namespace platform

DWORD GetTickCount()
{
    return static_cast<DWORD>(platform::monotonicMs());
}
