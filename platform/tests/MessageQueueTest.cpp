/*
 * Checks windows without a screen: a handle ties a message handler and a drop handler to the
 * thread that created it. A post from any thread enters the owner's queue, and only the owner
 * takes it out, through getMessage with DispatchMessage or through pumpMessages. Messages still
 * queued when the window or its thread ends go to the drop handler instead, so that what they
 * carry can be released. Events and thread waits fix the order between threads, and their timeouts
 * keep a lost message from hanging a test.
 */
#include <gtest/gtest.h>

#include "platform/MessageQueue.h"

#include <chrono>
#include <future>
#include <mutex>
#include <vector>

#include "platform/Clock.h"
#include "platform/LastError.h"
#include "platform/Sync.h"
#include "platform/Thread.h"

namespace {

constexpr UINT UWM_NOTIFY_OBSERVER = WM_USER + 202;
// An upper limit for waits that should end almost at once; it is reached only when something has
// failed.
constexpr DWORD kQueueSoonMs = 10000;

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD thread;
};

// A window that records what reaches it and what is dropped.
struct RecordingWindow {
    // Both handlers hold this object's address, so it has to stay where it was built until the
    // window is gone. The window belongs to the thread that runs the constructor.
    RecordingWindow()
    {
        hwnd = platform::createWindow(
            [this](UINT m, WPARAM w, LPARAM l) {
                got.push_back({m, w, l, GetCurrentThreadId()});
                return LRESULT{0};
            },
            [this](UINT m, WPARAM w, LPARAM l) { dropped.push_back({m, w, l, GetCurrentThreadId()}); });
    }
    // Must run on the creating thread, since destroying another thread's window is refused. The
    // test may have destroyed the window already. The vectors still exist while this body runs, so
    // messages dropped here can be recorded.
    ~RecordingWindow()
    {
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
    }
    HWND hwnd;
    std::vector<Received> got;
    std::vector<Received> dropped;
};

TEST(MessageQueue, PostsFromWorkersArriveInOrderOnTheOwningThread)
{
    RecordingWindow w;
    constexpr int kPerWorker = 500;
    // Each post takes its number under the lock, so the numbers give the order
    // in which the messages entered the queue.
    std::mutex order;
    WPARAM next = 0;
    // Number and post have to happen under one lock. Otherwise one worker could take 7, the other
    // post 8 first, and a correct queue would look out of order.
    auto poster = [&] {
        for (int i = 0; i < kPerWorker; ++i) {
            std::lock_guard<std::mutex> lock(order);
            ASSERT_TRUE(PostMessage(w.hwnd, UWM_NOTIFY_OBSERVER, next, 0));
            ++next;
        }
    };
    platform::Thread a, b;
    ASSERT_TRUE(a.start(poster, "Poster-A"));
    ASSERT_TRUE(b.start(poster, "Poster-B"));

    MSG msg;
    // got grows only in DispatchMessage on this thread, so reading its size needs no lock. The
    // loop ends at 2 * 500 = 1000 messages.
    while (w.got.size() < 2 * kPerWorker) {
        ASSERT_EQ(platform::getMessage(msg, kQueueSoonMs), WAIT_OBJECT_0);
        EXPECT_EQ(msg.hwnd, w.hwnd);
        DispatchMessage(msg);
    }
    ASSERT_EQ(a.wait(kQueueSoonMs), WAIT_OBJECT_0);
    ASSERT_EQ(b.wait(kQueueSoonMs), WAIT_OBJECT_0);
    for (size_t i = 0; i < w.got.size(); ++i) {
        // The two workers' posts may interleave in any way, but the numbers must come out as 0, 1,
        // 2 up to 999.
        ASSERT_EQ(w.got[i].wParam, i);
        EXPECT_EQ(w.got[i].message, UWM_NOTIFY_OBSERVER);
        EXPECT_EQ(w.got[i].thread, GetCurrentThreadId());
    }
    EXPECT_EQ(platform::pumpMessages(), 0);
}

TEST(MessageQueue, DestroyedWindowGetsNothing)
{
    RecordingWindow w;
    ASSERT_TRUE(PostMessage(w.hwnd, UWM_NOTIFY_OBSERVER, 1, 11));
    ASSERT_TRUE(PostMessage(w.hwnd, UWM_NOTIFY_OBSERVER, 2, 22));
    // The drop handler runs inside this call, so both messages are already recorded when it
    // returns.
    ASSERT_TRUE(DestroyWindow(w.hwnd));

    // Already queued: handed back for clean-up, never delivered.
    ASSERT_EQ(w.dropped.size(), 2u);
    EXPECT_EQ(w.dropped[0].lParam, 11);
    EXPECT_EQ(w.dropped[1].lParam, 22);

    SetLastError(0);
    EXPECT_FALSE(PostMessage(w.hwnd, UWM_NOTIFY_OBSERVER, 3, 33));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(platform::pumpMessages(), 0);
    EXPECT_TRUE(w.got.empty());
    EXPECT_EQ(w.dropped.size(), 2u);

    SetLastError(0);
    EXPECT_FALSE(PostMessage(reinterpret_cast<HWND>(0x4CA4CA), UWM_NOTIFY_OBSERVER, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(PostMessage(nullptr, UWM_NOTIFY_OBSERVER, 0, 0));
    // A second destroy of the same handle fails.
    EXPECT_FALSE(DestroyWindow(w.hwnd));
}

TEST(MessageQueue, AHandlerThatDestroysItsWindowDropsTheRest)
{
    std::vector<WPARAM> got, dropped;
    HWND hwnd = nullptr;
    hwnd = platform::createWindow(
        [&](UINT, WPARAM w, LPARAM) {
            got.push_back(w);
            // hwnd is captured by reference because the handle is known only after createWindow
            // returns; it is set before the first message is handled.
            DestroyWindow(hwnd);
            return LRESULT{0};
        },
        [&](UINT, WPARAM w, LPARAM) { dropped.push_back(w); });
    for (WPARAM i = 0; i < 3; ++i)
        ASSERT_TRUE(PostMessage(hwnd, WM_USER, i, 0));
    // Three messages are queued, but the first handler call destroys the window. The pump counts
    // that one call, and messages 1 and 2 go to the drop handler.
    EXPECT_EQ(platform::pumpMessages(), 1);
    EXPECT_EQ(got, std::vector<WPARAM>{0});
    EXPECT_EQ(dropped, (std::vector<WPARAM>{1, 2}));
}

TEST(MessageQueue, EachThreadHandlesOnlyItsOwnWindows)
{
    RecordingWindow mine;
    // The events set the order: created makes the handle readable here, posted lets the worker
    // pump, and handled tells that it has done so.
    platform::Event created, posted, handled;
    HWND theirs = nullptr;
    std::vector<DWORD> theirThreads;
    platform::Thread worker;
    ASSERT_TRUE(worker.start([&] {
        theirs = platform::createWindow([&](UINT, WPARAM, LPARAM) {
            theirThreads.push_back(GetCurrentThreadId());
            return LRESULT{0};
        });
        created.set();
        posted.wait(INFINITE);
        platform::pumpMessages();
        handled.set();
    }));
    ASSERT_EQ(created.wait(kQueueSoonMs), WAIT_OBJECT_0);
    EXPECT_EQ(platform::windowThreadId(theirs), worker.id());

    ASSERT_TRUE(PostMessage(theirs, WM_USER, 0, 0));
    // The message waits in the worker's queue, so pumping on this thread finds nothing.
    EXPECT_EQ(platform::pumpMessages(), 0);
    SetLastError(0);
    // Only the owning thread may destroy a window; the refusal must also leave the window able to
    // handle its message below.
    EXPECT_FALSE(DestroyWindow(theirs));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));

    posted.set();
    ASSERT_EQ(handled.wait(kQueueSoonMs), WAIT_OBJECT_0);
    ASSERT_EQ(worker.wait(kQueueSoonMs), WAIT_OBJECT_0);
    EXPECT_EQ(theirThreads, std::vector<DWORD>{worker.id()});

    // The window ended with its thread.
    EXPECT_FALSE(IsWindow(theirs));
    EXPECT_FALSE(PostMessage(theirs, WM_USER, 0, 0));
}

TEST(MessageQueue, MessagesLeftWhenTheOwnerEndsAreDropped)
{
    std::vector<LPARAM> dropped;
    platform::Event created, posted;
    HWND hwnd = nullptr;
    platform::Thread worker;
    ASSERT_TRUE(worker.start([&] {
        hwnd = platform::createWindow([](UINT, WPARAM, LPARAM) { return LRESULT{0}; },
            [&](UINT, WPARAM, LPARAM l) { dropped.push_back(l); });
        created.set();
        // The worker returns without pumping, so message 7 is still queued when its thread ends.
        posted.wait(INFINITE);
    }));
    ASSERT_EQ(created.wait(kQueueSoonMs), WAIT_OBJECT_0);
    ASSERT_TRUE(PostMessage(hwnd, WM_USER, 0, 7));
    posted.set();
    // The drop handler has run by the time the wait succeeds, so dropped can be read without a
    // lock.
    ASSERT_EQ(worker.wait(kQueueSoonMs), WAIT_OBJECT_0);
    EXPECT_EQ(dropped, std::vector<LPARAM>{7});
}

TEST(MessageQueue, PumpHandlesWhatWasQueuedWhenItBegan)
{
    HWND hwnd = nullptr;
    int calls = 0;
    hwnd = platform::createWindow([&](UINT, WPARAM, LPARAM) {
        // The limit of 10 makes a pump that ran until the queue was empty stop and fail the test,
        // instead of looping for ever.
        if (++calls < 10)
            PostMessage(hwnd, WM_USER, 0, 0); // re-posts itself
        return LRESULT{0};
    });
    ASSERT_TRUE(PostMessage(hwnd, WM_USER, 0, 0));
    // The message posted by the handler during this pump is left for the next one, so two pumps
    // make two calls.
    EXPECT_EQ(platform::pumpMessages(), 1);
    EXPECT_EQ(platform::pumpMessages(), 1);
    EXPECT_EQ(calls, 2);
    DestroyWindow(hwnd);
}

TEST(MessageQueue, GetMessageTimesOutOnTheTestClock)
{
    RecordingWindow w;
    MSG msg;
    // A limit of 0 asks without waiting.
    EXPECT_EQ(platform::getMessage(msg, 0), WAIT_TIMEOUT);

    platform::ManualClock clock;
    platform::setClockForTesting(&clock);
    // The waiting thread owns a window, so it has a queue of its own.
    platform::Event ready;
    auto result = std::async(std::launch::async, [&] {
        RecordingWindow own;
        ready.set();
        MSG m;
        return platform::getMessage(m, 600000); // only the test clock ends it soon
    });
    ASSERT_EQ(ready.wait(INFINITE), WAIT_OBJECT_0);
    // Gives the other thread time to enter its wait before the clock moves; ready is set just
    // before getMessage is called.
    Sleep(20);
    clock.advance(599999);
    // At 599999 of 600000 ms the wait must still go on; the one further millisecond below ends it.
    EXPECT_EQ(result.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    clock.advance(1);
    EXPECT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    clock.advance(1ull << 40); // ends the wait even after a failed check
    EXPECT_EQ(result.get(), WAIT_TIMEOUT);
    // The clock is a local object, so it has to be taken out of use before the test returns.
    platform::setClockForTesting(nullptr);

    // A message posted while waiting ends the wait.
    auto poster = std::async(std::launch::async, [&] { return PostMessage(w.hwnd, WM_USER, 5, 0); });
    ASSERT_EQ(platform::getMessage(msg, kQueueSoonMs), WAIT_OBJECT_0);
    EXPECT_EQ(msg.wParam, 5u);
    EXPECT_TRUE(poster.get());
}

} // namespace

TEST(MessageQueue, WakeHandlerRunsOnThePosterForEachMessageOfItsThread)
{
    RecordingWindow w;
    std::mutex m;
    std::vector<DWORD> wakes;
    platform::setWakeHandler([&] {
        std::lock_guard<std::mutex> lock(m);
        wakes.push_back(GetCurrentThreadId());
    });
    DWORD posterId = 0;
    // get() waits for the posts to end, so posterId and wakes are complete when they are read
    // below.
    std::async(std::launch::async, [&] {
        posterId = GetCurrentThreadId();
        PostMessage(w.hwnd, WM_USER, 1, 0);
        PostMessage(w.hwnd, WM_USER, 2, 0);
    }).get();
    // A window of another thread does not wake this one.
    std::async(std::launch::async, [&] {
        // The posting thread owns this window, so its message goes to its own queue and not to the
        // one being watched.
        RecordingWindow other;
        PostMessage(other.hwnd, WM_USER, 3, 0);
    }).get();
    ASSERT_EQ(wakes.size(), 2u);
    EXPECT_EQ(wakes[0], posterId);
    EXPECT_EQ(platform::pumpMessages(), 2);

    // An empty handler turns the calls off. It also has to go because it refers to local variables
    // of this test.
    platform::setWakeHandler({});
    PostMessage(w.hwnd, WM_USER, 4, 0);
    EXPECT_EQ(wakes.size(), 2u);
    // Takes the last message out before the window is destroyed.
    platform::pumpMessages();
}
