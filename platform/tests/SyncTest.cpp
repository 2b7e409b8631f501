/*
 * Checks events, waits and critical sections for the rules of their Windows counterparts. Where a
 * wait has to block, AsyncWait or Waiters runs it on other threads, and the test sets events or
 * moves a clock and watches who returns. Both helpers set their events on destruction to free
 * threads still waiting, so the events must be declared before them and outlive them. Time-outs
 * are tried once on the real clock and otherwise on a ManualClock that moves only when told.
 */
#include <gtest/gtest.h>

#include "platform/Sync.h"

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/LastError.h"

namespace {

using namespace std::chrono_literals;

// Generous bound for "this happens soon" on a loaded machine.
constexpr auto kWokenSoon = 10s;

// A wait on another thread, so a test can watch whether it has returned. The
// constructor returns once the thread is about to wait; the destructor sets the
// events so that a failed check cannot leave the thread waiting.
class AsyncWait {
public:
    AsyncWait(std::vector<HEVENT> events, DWORD timeoutMs) : m_events(std::move(events))
    {
        m_result = std::async(std::launch::async, [this, timeoutMs] {
            m_entered = true;
            return WaitForMultipleObjects(static_cast<DWORD>(m_events.size()), m_events.data(), FALSE, timeoutMs);
        });
        while (!m_entered)
            std::this_thread::sleep_for(1ms);
        // The flag is raised just before the wait begins, so this pause gives the thread time to
        // block and to read its starting time from the clock.
        std::this_thread::sleep_for(20ms);
    }
    ~AsyncWait()
    {
        // Sets the events again every millisecond, as an auto-reset event may be used up by a
        // different waiter. Once result() has taken the value the future is no longer valid, and
        // the events are left alone.
        while (m_result.valid() && m_result.wait_for(1ms) != std::future_status::ready)
            for (HEVENT e : m_events)
                SetEvent(e);
    }
    // Watches for 50 ms of real time, even under a test clock. It must not be called after
    // result() has taken the value, because the future is then empty.
    bool stillWaiting() { return m_result.wait_for(50ms) == std::future_status::timeout; }
    // The wait's result, or WAIT_FAILED when it did not end soon.
    DWORD result() { return m_result.wait_for(kWokenSoon) == std::future_status::ready ? m_result.get() : WAIT_FAILED; }

private:
    std::vector<HEVENT> m_events;
    std::atomic<bool> m_entered{false};
    std::future<DWORD> m_result;
};

class SyncOnManualClock : public ::testing::Test {
protected:
    // The tests' waits read this clock through a global pointer, so TearDown() has to unset it
    // before the fixture is destroyed.
    void SetUp() override { platform::setClockForTesting(&clock); }
    void TearDown() override { platform::setClockForTesting(nullptr); }
    platform::ManualClock clock{1000};
};

TEST(Sync, WaitAnyTakesTheEarliestSetEvent)
{
    struct Case {
        bool manualReset;
        std::vector<int> set;      // indices set before waiting
        std::vector<DWORD> results; // successive waits with time-out 0
    };
    // The lowest index wins, not the order of setting: with {2, 0} set, the first wait takes event
    // 0, the second takes event 2, and the third finds nothing. Taking an auto-reset event clears
    // it.
    const Case cases[] = {
        {false, {1, 2}, {WAIT_OBJECT_0 + 1, WAIT_OBJECT_0 + 2, WAIT_TIMEOUT}},
        {false, {2, 0}, {WAIT_OBJECT_0 + 0, WAIT_OBJECT_0 + 2, WAIT_TIMEOUT}},
        {false, {}, {WAIT_TIMEOUT}},
        // A manual-reset event stays set, so it keeps winning.
        {true, {1, 2}, {WAIT_OBJECT_0 + 1, WAIT_OBJECT_0 + 1}},
    };
    for (const Case& c : cases) {
        platform::Event e0(c.manualReset), e1(c.manualReset), e2(c.manualReset);
        HEVENT list[] = {e0.handle(), e1.handle(), e2.handle()};
        for (int i : c.set)
            SetEvent(list[i]);
        for (DWORD expected : c.results)
            EXPECT_EQ(WaitForMultipleObjects(3, list, FALSE, 0), expected);
    }
}

TEST(Sync, ResetClearsAndInitialStateCounts)
{
    platform::Event manual(true, true);
    EXPECT_EQ(manual.wait(0), WAIT_OBJECT_0);
    manual.reset();
    EXPECT_EQ(manual.wait(0), WAIT_TIMEOUT);

    // The initial state counts as one set, so the first wait uses it up and the second times out.
    platform::Event automatic(false, true);
    EXPECT_EQ(automatic.wait(0), WAIT_OBJECT_0);
    EXPECT_EQ(automatic.wait(0), WAIT_TIMEOUT);
}

TEST(Sync, SetFromAnotherThreadWakesTheWaiterWithItsIndex)
{
    platform::Event a, b, c;
    AsyncWait w({a.handle(), b.handle(), c.handle()}, INFINITE);
    EXPECT_TRUE(w.stillWaiting());
    c.set();
    EXPECT_EQ(w.result(), WAIT_OBJECT_0 + 2);
    EXPECT_EQ(c.wait(0), WAIT_TIMEOUT); // taken by the wait
}

TEST(Sync, RealTimeOutIsNotCutShort)
{
    platform::Event e;
    const std::uint64_t start = platform::monotonicMs();
    EXPECT_EQ(e.wait(60), WAIT_TIMEOUT);
    EXPECT_GE(platform::monotonicMs() - start, 60u);
}

TEST_F(SyncOnManualClock, TimeOutFollowsTheTestClock)
{
    platform::Event a, b;
    AsyncWait w({a.handle(), b.handle()}, 600000); // far beyond the real-time check below
    EXPECT_TRUE(w.stillWaiting());
    // One millisecond short of the 600000 asked for: the wait began at 1000 and is due at 601000,
    // and the clock now stands at 600999.
    clock.advance(599999);
    EXPECT_TRUE(w.stillWaiting());
    clock.advance(1);
    EXPECT_EQ(w.result(), WAIT_TIMEOUT);
}

TEST_F(SyncOnManualClock, EndlessTimeOutsNeverExpire)
{
    for (DWORD forever : {INFINITE, INFINITE_WAIT}) {
        platform::Event e;
        AsyncWait w({e.handle()}, forever);
        // 4294967296 ms is one more than a DWORD can hold. If INFINITE, which is 4294967295, were
        // taken as a plain number of milliseconds, the wait would end here.
        clock.advance(0x100000000ull);
        EXPECT_TRUE(w.stillWaiting()) << forever;
        e.set();
        EXPECT_EQ(w.result(), WAIT_OBJECT_0);
    }
}

// Counts the waiters that have come back from waiting on one event.
struct Waiters {
    Waiters(HEVENT e, int n) : event(e), count(n)
    {
        for (int i = 0; i < n; ++i)
            threads.emplace_back([this, e] {
                ++started;
                // The thread counts itself as started before it blocks, which is why the tests
                // pause a little before they set the event.
                if (WaitForSingleObject(e, INFINITE) == WAIT_OBJECT_0)
                    ++woken;
            });
        while (started < n)
            std::this_thread::sleep_for(1ms);
    }
    ~Waiters()
    {
        // Release any left behind by a failed check, so the test ends.
        while (woken < count) {
            SetEvent(event);
            std::this_thread::sleep_for(1ms);
        }
        for (auto& t : threads)
            t.join();
    }
    // Waits until at least n threads have come back, for 10 seconds at most, and succeeds only if
    // it is exactly n. One thread too many is a failure as well.
    bool reach(int n)
    {
        for (auto until = std::chrono::steady_clock::now() + kWokenSoon; std::chrono::steady_clock::now() < until;) {
            if (woken >= n)
                return woken == n;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }
    HEVENT event;
    int count;
    std::atomic<int> started{0};
    std::atomic<int> woken{0};
    std::vector<std::thread> threads;
};

TEST(Sync, AutoResetEventWakesExactlyOneWaiter)
{
    platform::Event e(false);
    Waiters w(e.handle(), 4);
    std::this_thread::sleep_for(30ms); // let them block
    e.set();
    ASSERT_TRUE(w.reach(1));
    // Leaves time for a second thread to wake wrongly, which the check right after reach() could
    // miss.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(w.woken, 1);
    EXPECT_EQ(e.wait(0), WAIT_TIMEOUT); // consumed by the one it woke
    for (int i = 2; i <= 4; ++i) {
        e.set();
        ASSERT_TRUE(w.reach(i));
    }
}

TEST(Sync, ManualResetEventWakesAllWaiters)
{
    platform::Event e(true);
    Waiters w(e.handle(), 4);
    std::this_thread::sleep_for(30ms);
    e.set();
    EXPECT_TRUE(w.reach(4));
    EXPECT_EQ(e.wait(0), WAIT_OBJECT_0); // still set
}

TEST(Sync, BadArgumentsFail)
{
    HEVENT h = CreateEvent(FALSE, TRUE);
    ASSERT_NE(h, nullptr);
    // The closed handle is kept on purpose: each call below has to recognise it and fail,
    // including a second close.
    ASSERT_TRUE(CloseHandle(h));

    SetLastError(0);
    EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(SetEvent(h));
    EXPECT_FALSE(ResetEvent(h));
    EXPECT_FALSE(CloseHandle(h));

    platform::Event e(true, true);
    // The valid event is set and comes first, yet the wait fails: the whole list is checked before
    // any event is taken.
    HEVENT mixed[] = {e.handle(), h};
    EXPECT_EQ(WaitForMultipleObjects(2, mixed, FALSE, 0), WAIT_FAILED);

    SetLastError(0);
    EXPECT_EQ(WaitForMultipleObjects(0, mixed, FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    std::vector<HEVENT> tooMany(MAXIMUM_WAIT_OBJECTS + 1, e.handle());
    EXPECT_EQ(WaitForMultipleObjects(static_cast<DWORD>(tooMany.size()), tooMany.data(), FALSE, 0), WAIT_FAILED);
    // Waiting for all events at once is refused, even with a single event that is set.
    EXPECT_EQ(WaitForMultipleObjects(1, mixed, TRUE, 0), WAIT_FAILED);
}

TEST(Sync, CriticalSectionIsRecursiveAndExcludesOthers)
{
    platform::CriticalSection cs;
    // Tries from another thread, since the owner could always enter again. get() waits for that
    // thread, so it has left the section before the test goes on.
    auto otherCanEnter = [&cs] {
        return std::async(std::launch::async, [&cs] {
            if (!cs.tryEnter())
                return false;
            cs.leave();
            return true;
        }).get();
    };
    {
        platform::CriticalSectionLock outer(cs);
        platform::CriticalSectionLock inner(cs);
        // The third entry by the same thread. The leave() below undoes just this one, and the two
        // locks still keep others out until both are destroyed.
        EXPECT_TRUE(cs.tryEnter());
        cs.leave();
        EXPECT_FALSE(otherCanEnter());
    }
    EXPECT_TRUE(otherCanEnter());
}

} // namespace
