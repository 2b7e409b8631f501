#pragma once
// A meter's answer held on the meter's thread until the test's user lets it
// go. Shared by both threads: the meter's may wake after the test's body has
// returned.
#include <chrono>
#include <condition_variable>
#include <mutex>

class HeldAnswer {
public:
    // On the meter's thread: says it holds and waits to be let go, for at
    // most `limit`. It holds one answer only.
    void hold(std::chrono::milliseconds limit)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        if (m_held || m_released)
            return;
        m_held = true;
        m_changed.notify_all();
        m_changed.wait_for(guard, limit, [this] { return m_released; });
    }
    // True once the meter holds, waiting for at most `limit`.
    bool waitUntilHeld(std::chrono::milliseconds limit)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, limit, [this] { return m_held; });
    }
    void release()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_released = true;
        m_changed.notify_all();
    }
    bool isReleased() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_released;
    }

private:
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_held = false;
    bool m_released = false;
};
