/*
 * Runs worker threads that wait on a list of events and checks what they hand on, when their
 * time-outs fire, what they trace, which priority they record and how stopping them ends. Probe
 * subclasses note on the worker, under a mutex, what reached them, and the tests read copies of
 * these notes. What another thread must bring about is polled in real time, while time-outs and
 * delays run on a manual clock that the tests move by hand. A test therefore first makes sure the
 * worker has begun the wait in question, and only then moves the clock.
 */
#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/GeneralThread.h"
#include "base/GeneralWinThread.h"
#include "base/Tracer.h"
#include "platform/Clock.h"
#include "platform/DebugOutput.h"
#include "platform/Sync.h"
#include "platform/Thread.h"

namespace {

// Waits in real time for a condition another thread makes true.
template <class Pred>
bool eventually(Pred pred)
{
    // The limit comes from the standard steady clock and not from platform::monotonicMs(), so a
    // test clock that stands still cannot keep this loop from ending.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Records, on the worker, the indices of the events handed on and the test
// clock at each time-out.
class ProbeThread : public GeneralThread {
public:
    explicit ProbeThread(Tracer* tracer = nullptr) : GeneralThread("Probe-Thread", tracer)
    {
        // addEvent returns the index under which getEventAt finds the event. The base class has
        // put three events of its own in the list by now, so these two become 3 and 4.
        first = addEvent(&m_first);
        second = addEvent(&m_second);
    }
    // The worker calls the overrides of this class and uses its events and mutex, so it must have
    // ended before these members are destroyed; a stop in the base destructor would come too late.
    // Tests that have stopped the thread already get here with a second stop.
    ~ProbeThread() override { stop(); }

    void run() override
    {
        // Counted before the base loop is entered, so a second worker from a repeated start would
        // show as 2.
        ++loops;
        GeneralThread::run();
    }
    void onEvent(platform::Event* event) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The event arrives as a pointer and is turned back into its index by comparing addresses.
        // The stop event comes through here as well and is recorded as 0.
        for (int i = 0; i < getEventCount(); ++i) {
            if (getEventAt(i) == event)
                handed.push_back(i);
        }
        // Both calls answer for the calling thread, so they have to be made here on the worker.
        // Each event overwrites the values, and the tests read them after stop() has joined the
        // worker, which is why they need no lock there.
        priorityInLoop = platform::currentThreadPriority();
        policyInLoop = sched_getscheduler(0);
    }
    void onTimeout() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        timeouts.push_back(platform::monotonicMs());
    }

    std::vector<int> handedCopy()
    {
        // Returns a copy because the worker may append, and so move the vector's storage, as soon
        // as the lock is released.
        std::lock_guard<std::mutex> lock(mutex);
        return handed;
    }
    std::vector<std::uint64_t> timeoutsCopy()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return timeouts;
    }
    void setFirst() { m_first.set(); }
    void setSecond() { m_second.set(); }

    int first = -1;
    int second = -1;
    std::atomic<int> loops{0};
    std::mutex mutex;
    std::vector<int> handed;
    std::vector<std::uint64_t> timeouts;
    // Differs from every priority the tests expect, so a worker that handed on no event fails the
    // check.
    int priorityInLoop = 99;
    int policyInLoop = -1;

private:
    platform::Event m_first;
    platform::Event m_second;
};

// Indices of two of the base class's own events as onEvent reports them: the one set by stop() and
// the one set by a setTimeout that wakes the worker.
constexpr int kStop = 0;
constexpr int kTimeoutChanged = 2;

TEST(GeneralThread, OwnEventsComeFirstAndStartingTwiceRunsOneWorker)
{
    ProbeThread t;
    EXPECT_EQ(t.first, 3);
    EXPECT_EQ(t.second, 4);
    EXPECT_EQ(t.getEventCount(), 5);
    EXPECT_EQ(t.getTimeout(), 2147483647u);
    t.stop(); // never started: returns at once
    EXPECT_FALSE(t.isRunning());

    t.start();
    EXPECT_TRUE(t.isRunning());
    const DWORD id = t.getThreadId();
    EXPECT_NE(id, 0u);
    // A start while the worker runs must change nothing: same thread id, and run() entered once.
    t.start();
    EXPECT_EQ(t.getThreadId(), id);
    EXPECT_EQ(t.loops.load(), 1);
    t.stop();
    EXPECT_FALSE(t.isRunning());
}

TEST(GeneralThread, EarliestSetEventWinsAndStopIsHandedOnLast)
{
    ProbeThread t;
    // Set before the first wait, in reverse order.
    t.setSecond();
    // Both events are set by the time the worker first waits. The lower index goes first whatever
    // the order of setting, so 3 is handed on before 4.
    t.setFirst();
    t.start();
    // The stop event has index 0 and could be picked ahead of the other two, so stop() is called
    // only once both have been recorded.
    ASSERT_TRUE(eventually([&] { return t.handedCopy().size() == 2; }));
    t.stop();
    EXPECT_EQ(t.handedCopy(), (std::vector<int>{t.first, t.second, kStop}));
    // Recorded as idle, yet still scheduled like any other thread.
    EXPECT_EQ(t.priorityInLoop, THREAD_PRIORITY_IDLE);
    EXPECT_NE(t.policyInLoop, SCHED_IDLE);
}

TEST(GeneralThread, WorkerWhoseWaitFailsStaysStoppable)
{
    ProbeThread t;
    platform::Event broken;
    t.addEvent(&broken);
    // Closing the handle while the event is still in the list makes the worker's wait fail. The
    // worker must then still end on stop(), and the failed result must remain readable afterwards.
    CloseHandle(broken.handle());
    t.start();
    t.stop();
    EXPECT_FALSE(t.isRunning());
    EXPECT_EQ(t.getLastWaitResult(), WAIT_FAILED);
}

// Moves the test clock 1 ms at a time, slowly enough for the worker to see
// every step, until the predicate holds.
template <class Pred>
bool stepClockUntil(platform::ManualClock& clock, std::uint64_t maxMs, Pred pred)
{
    // Advances the clock by at most maxMs in total. Each step also costs at least 3 ms of real
    // time, so 400 steps take 1.2 s or more.
    for (std::uint64_t i = 0; i < maxMs; ++i) {
        if (pred())
            return true;
        clock.advance(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    // Asks once more, so that a condition met by the last step still counts.
    return pred();
}

// A tracer whose lines land in the debugger output, which the test reads.
class TracedOutput {
public:
    explicit TracedOutput(DWORD level)
        : m_capture([this](std::string_view text) {
              // Text may come from the worker while the test searches it, hence the lock. The
              // pieces are joined without a separator, so a line written in several parts is still
              // found.
              std::lock_guard<std::mutex> lock(m_mutex);
              m_out += text;
          })
    {
        tracer.enable();
        tracer.setLevel(level);
    }
    bool has(const std::string& text) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_out.find(text) != std::string::npos;
    }
    Tracer tracer{"Thr"};

private:
    mutable std::mutex m_mutex;
    std::string m_out;
    // Declared last on purpose: its callback uses m_mutex and m_out, which must be constructed
    // before the capture begins and destroyed after it has ended.
    platform::ScopedDebugOutputCapture m_capture;
};

// Puts a manual clock behind platform::monotonicMs() for one test. Threads that are locals of the
// test body are gone before TearDown takes the clock away, so none of them is left reading it.
class TimeoutOnTestClock : public ::testing::Test {
protected:
    void SetUp() override { platform::setClockForTesting(&clock); }
    void TearDown() override { platform::setClockForTesting(nullptr); }
    platform::ManualClock clock{1000};
};

TEST_F(TimeoutOnTestClock, WakingTimeoutFiresEveryPeriod)
{
    ProbeThread t;
    t.start();
    const std::uint64_t changedAt = platform::monotonicMs();
    t.setTimeout(100, true);
    // Once the change event has been handed on, the worker has left its old endless wait. Moving
    // the clock before that could use up time the new time-out should count.
    ASSERT_TRUE(eventually([&] { return t.handedCopy().size() == 1; }));
    EXPECT_EQ(t.handedCopy()[0], kTimeoutChanged);

    // The clock starts at 1000, so the first time-out is due between 1100 and 1110 and each later
    // one 100 to 110 ms after the one before. Three need at most about 330 steps, which 400
    // covers.
    ASSERT_TRUE(stepClockUntil(clock, 400, [&] { return t.timeoutsCopy().size() >= 3; }));
    t.stop();
    const auto fired = t.timeoutsCopy();
    std::uint64_t previous = changedAt;
    for (std::uint64_t at : fired) {
        // Never early; late only by the steps the worker took to wait again.
        EXPECT_GE(at - previous, 100u);
        EXPECT_LE(at - previous, 110u);
        previous = at;
    }
}

// A worker still busy in its operation when it is stopped: the stop is a
// join, traced once it has taken kStopReportMs on the program's clock.
TEST_F(TimeoutOnTestClock, AStopThatWaitsLongIsTracedAndStillJoins)
{
    TracedOutput output(0);
    platform::Event busy(true, false);
    platform::Event release(true, false);
    class BusyThread : public ProbeThread {
    public:
        BusyThread(Tracer* tracer, platform::Event& busy, platform::Event& release)
            : ProbeThread(tracer), m_busy(busy), m_release(release)
        {
        }
        void onEvent(platform::Event* event) override
        {
            ProbeThread::onEvent(event);
            // Only the first event holds the worker. The stop event passes through the same method
            // and must not block.
            if (event == getEventAt(first)) {
                m_busy.set();
                m_release.wait(INFINITE);
            }
        }

    private:
        platform::Event& m_busy;
        platform::Event& m_release;
    } t(&output.tracer, busy, release);
    t.start();
    t.setFirst();
    // The worker is now inside its handler, so the stop that follows really has to wait for it.
    ASSERT_EQ(busy.wait(5000), WAIT_OBJECT_0);
    std::atomic<bool> stopped{false};
    // stop() blocks until the worker has ended, so it runs on a thread of its own while the test
    // moves the clock.
    std::thread stopper([&] {
        t.stop();
        stopped = true;
    });
    const auto traced = [&] { return output.has("Probe-Thread still busy: waiting for it to stop"); };
    // The stop has begun its wait before the clock moves.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Goes to 100 ms short of the report time, where no line may appear yet; the steps further
    // down then cross it.
    clock.advance(GeneralThread::kStopReportMs - 100);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(traced());
    EXPECT_TRUE(stepClockUntil(clock, GeneralThread::kStopReportMs + 200, traced));
    // Tracing the long wait does not end it: stop() returns only after the handler has been
    // released and the worker has finished.
    EXPECT_FALSE(stopped.load());
    release.set();
    stopper.join();
    EXPECT_TRUE(stopped.load());
    EXPECT_FALSE(t.isRunning());
}

TEST_F(TimeoutOnTestClock, QuietTimeoutAppliesFromTheNextWait)
{
    ProbeThread t;
    t.start();
    // With false the worker is not woken and stays in the endless wait it had begun, so moving the
    // clock by 1000 brings no time-out although getTimeout() already gives 100.
    t.setTimeout(100, false);
    EXPECT_EQ(t.getTimeout(), 100u);
    clock.advance(1000);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(t.timeoutsCopy().empty());

    const std::uint64_t eventAt = platform::monotonicMs();
    // The event ends the old wait, and the next one uses the new time-out. The clock reads 2000
    // here, so the time-out is expected from 2100 to 2110.
    t.setFirst();
    ASSERT_TRUE(eventually([&] { return t.handedCopy().size() == 1; }));
    ASSERT_TRUE(stepClockUntil(clock, 200, [&] { return !t.timeoutsCopy().empty(); }));
    t.stop();
    EXPECT_GE(t.timeoutsCopy()[0] - eventAt, 100u);
    EXPECT_LE(t.timeoutsCopy()[0] - eventAt, 110u);
}

// A tracer level and the lines expected at it: start, stop and time-out changes appear at levels 0
// and 1, the priority line at level 0 alone.
struct TraceCase {
    DWORD level;
    bool lifeLines;
    bool priorityLine;
};

class ThreadTraceLines : public ::testing::TestWithParam<TraceCase> {};

TEST_P(ThreadTraceLines, FollowTheTracerLevel)
{
    TracedOutput output(GetParam().level);
    std::string id;
    {
        ProbeThread t(&output.tracer);
        t.stop(); // not started: nothing
        t.start();
        char hex[16];
        // The trace gives the thread id in upper-case hex without leading zeros, so an id of
        // 0x1A2B is looked for as (1A2B).
        std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(t.getThreadId()));
        id = hex;
        t.setTimeout(100, true, "poll");
        t.setTimeout(GeneralThread::kInfiniteTimeout, true, "idle");
        t.setTimeout(5, false, "quiet");
        t.stop();
    }
    auto has = [&](const std::string& s) { return output.has(s); };
    const bool life = GetParam().lifeLines;
    EXPECT_EQ(has("Probe-Thread (" + id + ") started"), life);
    EXPECT_EQ(has("Probe-Thread (" + id + ") stoped"), life);
    EXPECT_EQ(has("Probe-Thread Timeout: 100 ms  poll"), life);
    EXPECT_EQ(has("Probe-Thread Timeout: Infinite  idle"), life);
    // A time-out change that does not wake the worker leaves no line at any of the levels.
    EXPECT_FALSE(has("quiet"));
    EXPECT_EQ(has("Probe-Thread Priority: IDLE"), GetParam().priorityLine);
}

INSTANTIATE_TEST_SUITE_P(Level, ThreadTraceLines,
                         ::testing::Values(TraceCase{0, true, true}, TraceCase{1, true, false}, TraceCase{2, false, false}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

TEST(GeneralThread, PriorityFromOutsideIsRecordedForTheWorker)
{
    ProbeThread t;
    t.setPriority(THREAD_PRIORITY_HIGHEST); // not started: nothing
    t.start();
    const int own = platform::currentThreadPriority();
    t.setPriority(THREAD_PRIORITY_NORMAL);
    // The priority is recorded in onEvent, so an event has to pass after the change. The caller's
    // own priority must stay as it was.
    t.setFirst();
    ASSERT_TRUE(eventually([&] { return t.handedCopy().size() == 1; }));
    t.stop();
    EXPECT_EQ(t.priorityInLoop, THREAD_PRIORITY_NORMAL);
    EXPECT_EQ(platform::currentThreadPriority(), own);
}

class ProbeWinThread : public GeneralWinThread {
public:
    ProbeWinThread() : GeneralWinThread("ProbeWin") { addEvent(&work); }
    void onEvent(platform::Event* event) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (int i = 0; i < getEventCount(); ++i) {
            if (getEventAt(i) == event)
                handed.push_back(i);
        }
        priority = platform::currentThreadPriority();
    }
    std::vector<int> handedCopy()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return handed;
    }
    platform::Event work;
    std::mutex mutex;
    std::vector<int> handed;
    int priority = 99;
};

TEST(GeneralWinThread, HandsEachEventOnAndStopLast)
{
    ProbeWinThread t;
    // The base class brings two events, so work gets index 2 and the stop event is 0, which gives
    // the sequence 2, 2, 0 below.
    EXPECT_EQ(t.getEventCount(), 3);
    t.stopAndWait(); // never started: returns at once
    t.start();
    t.work.set();
    // An event holds no count: setting it again before the worker has taken the first signal would
    // merge the two into one.
    ASSERT_TRUE(eventually([&] { return t.handedCopy().size() == 1; }));
    t.work.set();
    ASSERT_TRUE(eventually([&] { return t.handedCopy().size() == 2; }));
    t.stopAndWait();
    EXPECT_EQ(t.handedCopy(), (std::vector<int>{2, 2, 0}));
    EXPECT_EQ(t.priority, THREAD_PRIORITY_IDLE);
    t.stopAndWait(); // stopped already: returns at once
}

// Delays on the test clock: a wait that should not happen would hang the
// clock-bound call, so each runs beside the test and must end in real time.
class DelayOnTestClock : public TimeoutOnTestClock {
protected:
    static bool endsSoon(std::future<void>& f)
    {
        return f.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    }
};

TEST_F(DelayOnTestClock, WaitEndsAfterTheDurationOrWhenWoken)
{
    Delay delay;
    EXPECT_TRUE(delay.isRunning());
    EXPECT_EQ(delay.getEventCount(), 4);

    auto none = std::async(std::launch::async, [&] { delay.sleep(0); });
    EXPECT_TRUE(endsSoon(none));

    // The clock stands still between the waiter's look at it and its wait:
    // a waiter waits from its own start, so the clock moves only once it has
    // looked, and then step by step until it is done.
    delay.begin(500);
    // The delay began at 1000 and is due at 1500. At 1499 one millisecond is left, so the waiter
    // must still be waiting after 30 ms of real time.
    clock.advance(499);
    auto full = std::async(std::launch::async, [&] { delay.waitRest(); });
    EXPECT_EQ(full.wait_for(std::chrono::milliseconds(30)), std::future_status::timeout);
    EXPECT_TRUE(stepClockUntil(clock, 10, [&] {
        return full.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
    }));
    EXPECT_TRUE(endsSoon(full));

    // The clock is not moved from here on, so the wake event alone can end this sleep.
    auto woken = std::async(std::launch::async, [&] { delay.sleep(500); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    delay.getWakeEvent()->set();
    EXPECT_TRUE(endsSoon(woken));
}

TEST_F(DelayOnTestClock, WaitRestReturnsAtOnceWhenTheDurationHasPassed)
{
    Delay delay;
    delay.begin(100);
    // Now 50 ms past the due time. The waiter must find nothing left to wait for, as no further
    // clock step will come to free it.
    clock.advance(150);
    auto rest = std::async(std::launch::async, [&] { delay.waitRest(); });
    EXPECT_TRUE(endsSoon(rest));
}

TEST_F(DelayOnTestClock, TriggerSetsTheWakeEventAfterTheDuration)
{
    Delay delay;
    delay.begin(100); // the duration the worker waits
    delay.getTriggerEvent()->set();
    // No longer idle means the worker has taken the trigger, so its wait can be timed by the steps
    // below.
    ASSERT_TRUE(eventually([&] { return !delay.isIdle(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(delay.getWakeEvent()->wait(0), static_cast<DWORD>(WAIT_TIMEOUT));
    // The check that follows relies on the wake event being set by the time isIdle() turns true
    // again.
    ASSERT_TRUE(stepClockUntil(clock, 200, [&] { return delay.isIdle(); }));
    EXPECT_EQ(delay.getWakeEvent()->wait(0), static_cast<DWORD>(WAIT_OBJECT_0));
}

} // namespace
