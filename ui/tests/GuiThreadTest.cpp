#include <gtest/gtest.h>

#include "ui/GuiThread.h"

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "base/AdvObserver.h"
#include "base/AdvSubject.h"
#include "base/Hint.h"
#include "base/InterThreadNotifyPost.h"
#include "platform/Sync.h"
#include "platform/Thread.h"
#include "ui/Services.h"

namespace {

using ui::GuiThread;

// Wakes of the GUI thread's loop: a post made while the process ends may
// still wake it, after the environment has gone.
std::atomic<int> g_wakes{0};

// The test's main thread is the GUI thread of this binary; it pumps the
// queue by hand, as a GUI test without an event loop does.
class GuiThreadEnvironment : public ::testing::Environment {
public:
    void SetUp() override { GuiThread::attach([] { ++g_wakes; }); }
};

::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new GuiThreadEnvironment);

// Pumps until done, waiting for posts without spinning.
template <class Done>
void serveUntil(Done done)
{
    while (!done()) {
        MSG msg;
        if (platform::getMessage(msg, 10000) == WAIT_OBJECT_0)
            DispatchMessage(msg);
    }
}

TEST(GuiThread, PostsRunInOrderOnTheGuiThreadAndWakeTheLoop)
{
    ASSERT_TRUE(GuiThread::isGuiThread());
    const int wakesBefore = g_wakes.load();
    std::vector<int> order;
    std::vector<DWORD> threads;
    std::thread worker([&] {
        EXPECT_FALSE(GuiThread::isGuiThread());
        for (int i = 0; i < 5; ++i)
            GuiThread::post([&, i] {
                order.push_back(i);
                threads.push_back(GetCurrentThreadId());
            });
    });
    worker.join();
    EXPECT_EQ(g_wakes.load() - wakesBefore, 5);
    EXPECT_TRUE(order.empty()); // nothing runs before the GUI thread pumps
    EXPECT_EQ(GuiThread::pump(), 5);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    for (DWORD t : threads)
        EXPECT_EQ(t, GetCurrentThreadId());
}

TEST(GuiThread, RunInGuiThreadAnswersWhetherTheCallRan)
{
    // Inline on the GUI thread.
    int runs = 0;
    EXPECT_TRUE(GuiThread::runInGuiThread([&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(GuiThread::runInGuiThread(nullptr));

    // From a worker: queued, and the worker waits until it ran.
    DWORD ranOn = 0;
    auto answer = std::async(std::launch::async, [&] {
        return GuiThread::runInGuiThread([&] { ranOn = GetCurrentThreadId(); });
    });
    serveUntil([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    EXPECT_TRUE(answer.get());
    EXPECT_EQ(ranOn, GetCurrentThreadId());

    // A stop that is set before the GUI thread takes it: not run, false.
    platform::Event stop(true, true);
    bool ran = false;
    auto stopped = std::async(std::launch::async, [&] {
        return GuiThread::runInGuiThread([&] { ran = true; }, stop.handle());
    });
    EXPECT_FALSE(stopped.get());
    GuiThread::pump();
    EXPECT_FALSE(ran);
}

TEST(GuiThread, TheGuiSideWaitsWithItsLoopRunning)
{
    // The GUI thread waits for a worker that needs the GUI meanwhile: no
    // deadlock, and the worker's call runs on the GUI thread.
    platform::Event finished(true, false);
    DWORD ranOn = 0;
    std::thread worker([&] {
        GuiThread::runInGuiThread([&] { ranOn = GetCurrentThreadId(); });
        finished.set();
    });
    EXPECT_EQ(GuiThread::waitWithLoop(finished.handle(), 10000), WAIT_OBJECT_0);
    worker.join();
    EXPECT_EQ(ranOn, GetCurrentThreadId());
    platform::Event never(true, false);
    EXPECT_EQ(GuiThread::waitWithLoop(never.handle(), 20), WAIT_TIMEOUT);
}

TEST(GuiThread, QueuedNotificationsReachTheirObserverOnTheGuiThread)
{
    struct Recorder : AdvObserver {
        void updateWithHint(AdvSubject*, const Hint* hint) override
        {
            ids.push_back(hint ? hint->getId() : -1);
            threads.push_back(GetCurrentThreadId());
        }
        std::vector<int> ids;
        std::vector<DWORD> threads;
    } recorder;
    AdvSubject subject;
    subject.attach(&recorder, InterThreadNotifyPost::getInstance());
    std::thread worker([&] {
        const Hint hint(2);
        subject.notify(&subject, &hint);
    });
    worker.join();
    serveUntil([&] { return !recorder.ids.empty(); });
    EXPECT_EQ(recorder.ids, std::vector<int>{2});
    EXPECT_EQ(recorder.threads[0], GetCurrentThreadId());
    subject.detach(&recorder);
}

// A worker that holds a meter's line bounds its waits on the GUI thread:
// past the bound it goes on, and a box it asks for gets the time left.
TEST(GuiThread, AWorkersWaitBoundEndsItsWaitsAndTimesItsBoxes)
{
    const auto onWorker = [](DWORD boundMs, auto work) {
        return std::async(std::launch::async, [boundMs, work] {
            const GuiThread::WaitBound bound(nullptr, boundMs);
            return work();
        });
    };
    // The GUI thread does not serve the call in time: the worker goes on,
    // and the call never runs.
    bool ran = false;
    auto unserved = onWorker(50, [&] { return GuiThread::runInGuiThread([&] { ran = true; }); });
    EXPECT_FALSE(unserved.get());
    GuiThread::pump();
    EXPECT_FALSE(ran);

    // The worker's answer comes after the call ran: the GUI looks again
    // every few milliseconds.
    const auto serveUntilAnswered = [](auto& answer) {
        while (answer.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            MSG msg;
            if (platform::getMessage(msg, 10) == WAIT_OBJECT_0)
                DispatchMessage(msg);
        }
    };
    std::vector<ui::MessageBoxRequest> shown;
    const auto answerYes = [&shown](const ui::MessageBoxRequest& request) {
        shown.push_back(request);
        return static_cast<int>(ui::IDYES);
    };
    // The box is shown on the GUI thread with the time left as its own.
    auto asked = onWorker(60000, [&] { return GuiThread::showBox({"Go on?"}, answerYes); });
    serveUntilAnswered(asked);
    EXPECT_EQ(asked.get(), ui::IDYES);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_GT(shown[0].timeoutMs, 0u);
    EXPECT_LE(shown[0].timeoutMs, 60000u);

    // Asked too late for the bound: Cancel, no box.
    auto late = onWorker(50, [&] { return GuiThread::showBox({"Go on?"}, answerYes); });
    EXPECT_EQ(late.get(), ui::IDCANCEL);
    GuiThread::pump();
    EXPECT_EQ(shown.size(), 1u);

    // Without a bound the box waits for the user, as on the GUI thread.
    auto unbounded = std::async(std::launch::async, [&] { return GuiThread::showBox({"Go on?"}, answerYes); });
    serveUntilAnswered(unbounded);
    EXPECT_EQ(unbounded.get(), ui::IDYES);
    EXPECT_EQ(GuiThread::showBox({"Go on?"}, answerYes), ui::IDYES);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].timeoutMs, 0u);
    EXPECT_EQ(shown[2].timeoutMs, 0u);
}

} // namespace
