#pragma once
// A clock of the test's for the runs that wait on time.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/Clock.h"

namespace documentsTest {

// The program's clock, faked: it moves when the test says, or, while it
// ticks, on a thread of its own at a pace the test gives.
class FakeClock {
public:
    explicit FakeClock(std::uint64_t startMs = 1000) : m_clock(startMs) {}
    ~FakeClock() { release(); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    // The program reads this clock from now on; after release the system's
    // again.
    void install()
    {
        platform::setClockForTesting(&m_clock);
        m_installed = true;
    }
    void release()
    {
        stopTicking();
        if (m_installed)
            platform::setClockForTesting(nullptr);
        m_installed = false;
    }

    // Fake time runs so many milliseconds a real millisecond while what is
    // tested waits.
    void startTicking(std::uint64_t msPerRealMs)
    {
        m_ticking = true;
        m_ticker = std::thread([this, msPerRealMs] {
            while (m_ticking.load()) {
                m_clock.advance(msPerRealMs);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    void stopTicking()
    {
        m_ticking = false;
        if (m_ticker.joinable())
            m_ticker.join();
    }

    std::uint64_t nowMs() const { return m_clock.nowMs(); }
    void advance(std::uint64_t ms) { m_clock.advance(ms); }

private:
    platform::ManualClock m_clock;
    std::atomic<bool> m_ticking{false};
    std::thread m_ticker;
    bool m_installed = false;
};

} // namespace documentsTest
