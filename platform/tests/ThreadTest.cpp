#include <gtest/gtest.h>

#include "platform/Thread.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

#include "platform/Clock.h"
#include "platform/LastError.h"

namespace {

constexpr DWORD kSoonMs = 10000;

TEST(Thread, RunsTheBodyOnANamedThreadOfItsOwn)
{
    platform::Thread t;
    DWORD idInside = 0;
    char nameInside[32] = {};
    ASSERT_TRUE(t.start(
        [&] {
            idInside = GetCurrentThreadId();
            pthread_getname_np(pthread_self(), nameInside, sizeof nameInside);
        },
        "IEC1107PlusCat-Thread"));
    EXPECT_NE(t.id(), 0u); // known as soon as start returns
    ASSERT_EQ(t.wait(kSoonMs), WAIT_OBJECT_0);
    EXPECT_TRUE(t.finished());
    EXPECT_EQ(idInside, t.id());
    EXPECT_NE(t.id(), GetCurrentThreadId());
    EXPECT_STREQ(nameInside, "IEC1107PlusCat-"); // the debugger's 15 characters
    EXPECT_EQ(t.name(), "IEC1107PlusCat-Thread");
}

TEST(Thread, IdlePriorityIsReportedButDoesNotChangeScheduling)
{
    platform::Thread t;
    platform::Event go, done;
    int policyBefore = -1, policyAfter = -1, niceBefore = 0, niceAfter = 0;
    ASSERT_TRUE(t.start(
        [&] {
            policyBefore = sched_getscheduler(0);
            niceBefore = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
            platform::setCurrentThreadPriority(THREAD_PRIORITY_IDLE);
            policyAfter = sched_getscheduler(0);
            niceAfter = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
            done.set();
            go.wait(INFINITE);
        },
        "HDLC-Thread", THREAD_PRIORITY_ABOVE_NORMAL));
    ASSERT_EQ(done.wait(kSoonMs), WAIT_OBJECT_0);
    EXPECT_EQ(t.priority(), THREAD_PRIORITY_IDLE);
    EXPECT_EQ(policyAfter, policyBefore);
    EXPECT_NE(policyAfter, SCHED_IDLE);
    EXPECT_EQ(niceAfter, niceBefore);

    // Raised from outside through the thread, as a layer does after starting it.
    EXPECT_TRUE(t.setPriority(THREAD_PRIORITY_HIGHEST));
    EXPECT_EQ(t.priority(), THREAD_PRIORITY_HIGHEST);
    EXPECT_EQ(platform::currentThreadPriority(), THREAD_PRIORITY_NORMAL); // the caller is untouched

    SetLastError(0);
    EXPECT_FALSE(t.setPriority(7));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(t.priority(), THREAD_PRIORITY_HIGHEST);
    go.set();
    EXPECT_EQ(t.wait(kSoonMs), WAIT_OBJECT_0);
}

TEST(Thread, WaitTimesOutOnTheTestClockAndStartWhileRunningFails)
{
    platform::ManualClock clock;
    platform::setClockForTesting(&clock);
    platform::Thread t;
    platform::Event release;
    ASSERT_TRUE(t.start([&] { release.wait(INFINITE); }));
    EXPECT_EQ(t.wait(0), WAIT_TIMEOUT);
    SetLastError(0);
    EXPECT_FALSE(t.start([] {}));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));

    std::atomic<bool> entered{false};
    auto waiter = std::async(std::launch::async, [&] {
        entered = true;
        return WaitForSingleObject(t.endEvent(), 600000); // only the test clock ends it soon
    });
    while (!entered)
        Sleep(1);
    Sleep(20);
    clock.advance(599999);
    EXPECT_EQ(waiter.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    clock.advance(1);
    EXPECT_EQ(waiter.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    platform::setClockForTesting(nullptr);
    release.set(); // ends the worker, and with it any wait left over by a failed check
    EXPECT_EQ(waiter.get(), WAIT_TIMEOUT);

    ASSERT_EQ(t.wait(INFINITE), WAIT_OBJECT_0);

    // Once ended it may run again.
    std::atomic<bool> second{false};
    ASSERT_TRUE(t.start([&] { second = true; }));
    ASSERT_EQ(t.wait(kSoonMs), WAIT_OBJECT_0);
    EXPECT_TRUE(second);
}

TEST(Thread, NeverStartedOrGoneEarly)
{
    platform::Thread idle;
    EXPECT_FALSE(idle.started());
    EXPECT_EQ(idle.wait(0), WAIT_FAILED);
    EXPECT_EQ(idle.id(), 0u);

    // A thread object may go while its worker still runs; the worker finishes.
    auto release = std::make_shared<platform::Event>(true);
    auto finished = std::make_shared<platform::Event>(true);
    {
        platform::Thread t;
        ASSERT_TRUE(t.start([release, finished] {
            release->wait(INFINITE);
            finished->set();
        }));
    }
    release->set();
    EXPECT_EQ(finished->wait(kSoonMs), WAIT_OBJECT_0);
}

} // namespace
