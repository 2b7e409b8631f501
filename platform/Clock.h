#pragma once
// Time-outs and intervals are measured on a 64-bit monotonic millisecond
// clock, so that no wrap of the 32-bit tick count causes a spurious time-out.
// Tests may substitute the clock.
#include <atomic>
#include <cstdint>

#include "platform/Types.h"

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint64_t nowMs() const = 0;
};

// Milliseconds on the current clock (the system's monotonic clock unless a
// test clock is installed).
std::uint64_t monotonicMs();

// Installs a test clock (nullptr restores the system clock). The clock must
// outlive its installation.
void setClockForTesting(const Clock* clock);
bool testClockInstalled();

// A clock that moves only when told to.
class ManualClock : public Clock {
public:
    explicit ManualClock(std::uint64_t startMs = 0) : m_now(startMs) {}
    std::uint64_t nowMs() const override;
    void advance(std::uint64_t ms);
    void set(std::uint64_t ms);

private:
    std::atomic<std::uint64_t> m_now;
};

// The wall clock: "now" of everything that shows or proposes dates (seconds
// since 1970, UTC). Tests install a fixed one; nullptr restores the system's.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual std::int64_t nowSeconds() const = 0;
};
std::int64_t wallClockSeconds();
void setWallClockForTesting(const WallClock* clock);

class FixedWallClock : public WallClock {
public:
    explicit FixedWallClock(std::int64_t seconds) : m_now(seconds) {}
    std::int64_t nowSeconds() const override { return m_now.load(); }
    void set(std::int64_t seconds) { m_now.store(seconds); }

private:
    std::atomic<std::int64_t> m_now;
};

} // namespace platform

// Milliseconds since the system started, in 32 bits (wraps after 49.7 days);
// only for display, never for measuring intervals.
DWORD GetTickCount();
