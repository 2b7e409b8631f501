/*
 * Drives StatusDialog in a real window, checking its bar, status lines, Cancel button, timed runs
 * and calls from worker threads. Tests of plain behaviour share the dialog that open() returns and
 * TearDown closes, while those that watch each change or decide the dialog's lifetime build a
 * RecordingStatus. Work from other threads is carried out when the GUI thread handles its
 * messages, so a test has to pump or wait before it reads the outcome. Whether it may join the
 * worker before pumping depends on whether the worker's call waits for an answer.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "base/AdvSubject.h"
#include "base/Hint.h"
#include "base/InterThreadNotifyPost.h"
#include "base/VisitorBase.h"
#include "platform/Sync.h"
#include "platform/Thread.h"
#include "ui/GuiThread.h"
#include "ui/testing/UiTest.h"
#include "views/dialogs/StatusDialog.h"
#include "views/tests/ViewsFixture.h"

namespace {

using namespace ui;

// Records on which thread the shown state changed, and what was shown.
class RecordingStatus : public StatusDialog {
public:
    using StatusDialog::StatusDialog;
    // Guards both vectors. It isn't recursive, so a test that holds it mustn't call anything that
    // changes the display on the same thread, because onDisplayChanged locks it again.
    std::mutex mutex;
    std::vector<DWORD> threads;
    std::vector<std::pair<int, bool>> positions; // bar position, window shown

protected:
    void onDisplayChanged() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        threads.push_back(GetCurrentThreadId());
        // The qualified call asks the window itself and bypasses the dialog's own isVisible(), so
        // the entry tells what was on screen at that moment.
        positions.push_back({getProgressPos(), hasWindow() && ui::Window::isVisible()});
    }
};

class ThreadJob : public VisitorBase {
public:
    // Running the job ends up here, which makes this the place to note the thread. The method is
    // const, hence the mutable fields, and they are atomic because the job may run on another
    // thread than the one reading them.
    int getVisitorKind() const override
    {
        thread.store(GetCurrentThreadId());
        ++runs;
        return 0;
    }
    mutable std::atomic<DWORD> thread{0};
    mutable std::atomic<int> runs{0};
};

class StatusDialogTest : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        mainFrame().show();
    }
    // This also runs after tests that built their own dialog and left the shared one unopened, so
    // closeStatusDialog() has to cope with having nothing to close.
    void TearDown() override
    {
        closeStatusDialog();
        ViewsFixture::TearDown();
    }

    static StatusDialog& open()
    {
        StatusDialog* d = openStatusDialog(1, true);
        EXPECT_NE(d, nullptr);
        return *d;
    }
};

TEST_F(StatusDialogTest, RangesAndRescaling)
{
    StatusDialog& d = open();
    int lower = 0;
    int upper = 0;
    // Bounds given in reverse order are sorted for the bar, which runs from 0 to 100, while the
    // stored pair keeps the order of the call.
    d.setProgressRange(100, 0, 5, false);
    d.getProgressRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 100);
    EXPECT_EQ(d.getStoredLower(), 100);
    EXPECT_EQ(d.getStoredUpper(), 0);
    EXPECT_EQ(d.getProgressPos(), 0);

    struct Case {
        int lower, upper, step;
        int expected;
    };
    const Case cases[] = {
        {0, 200, 1, 120}, // 60 of 100 becomes 120 of 200
        {0, 50, 1, 0},    // 60 lies outside 0..50: back to the start
        {0, 100, 1, 60},  // a smaller or equal upper bound keeps the position
    };
    for (const Case& c : cases) {
        // Passing false puts the bar back to the start, so one step of 60 reaches 60 whatever the
        // previous case left. Passing true below asks for the position to be carried over: 60 *
        // 200 / 100 = 120.
        d.setProgressRange(0, 100, 60, false);
        d.stepIt();
        ASSERT_EQ(d.getProgressPos(), 60);
        d.setProgressRange(c.lower, c.upper, c.step, true);
        EXPECT_EQ(d.getProgressPos(), c.expected) << c.upper;
    }
    // Equal bounds leave the bar's range as it was.
    d.setProgressRange(0, 100, 10, false);
    d.setProgressRange(30, 30, 0, false);
    d.getProgressRange(lower, upper);
    EXPECT_EQ(upper, 100);
    // Two steps reach 20, so the step of 10 has survived as well, despite the 0 that came with the
    // equal bounds.
    d.stepIt();
    d.stepIt();
    EXPECT_EQ(d.getProgressPos(), 20);
    d.resetProgress();
    EXPECT_EQ(d.getProgressPos(), 0);
}

TEST_F(StatusDialogTest, StatusLines)
{
    StatusDialog& d = open();
    // A single line is shown below an empty one. The first added line goes beneath it, and the
    // next one takes the place of that added line instead of making the text longer, so B gives
    // way to C.
    d.setStatusText(CString("A"));
    EXPECT_EQ(d.getShownStatusText(), "\nA");
    d.addStatusLine(CString("B"));
    EXPECT_EQ(d.getShownStatusText(), "\nA\nB");
    d.addStatusLine(CString("C"));
    EXPECT_EQ(d.getShownStatusText(), "\nA\nC");

    // Empty lines inside a text are dropped, which leaves three lines to fill the display without
    // a leading empty one.
    d.setStatusText(CString("one\n\ntwo\nthree"));
    EXPECT_EQ(d.getShownStatusText(), "one\ntwo\nthree");
    d.setStatusText(5301u);
    EXPECT_EQ(d.getShownStatusText(), "\nReading");
    d.setStatusText(9999u); // no such text: what was set stays
    EXPECT_EQ(d.getShownStatusText(), "\nReading");

    // The lock holds back setStatusText() alone. Added lines still come through, so a job can
    // report progress under a fixed heading.
    d.setTextLocked(true);
    d.setStatusText(CString("ignored"));
    d.addStatusLine(5302u);
    EXPECT_EQ(d.getShownStatusText(), "\nReading\nWriting");
    d.setTextLocked(false);
}

TEST_F(StatusDialogTest, TextSetBeforeTheWindowIsShownWhenItComes)
{
    // Built without a window, so the text has to be kept in the object until createWindow() can
    // show it.
    RecordingStatus d(&mainFrame());
    d.setStatusText(CString("Early"));
    EXPECT_FALSE(d.hasDialogWindow());
    ASSERT_TRUE(d.createWindow());
    EXPECT_EQ(d.getShownStatusText(), "\nEarly");
    EXPECT_EQ(d.getText(), "Quorla");
}

TEST_F(StatusDialogTest, ShowingDisablesTheMainWindow)
{
    StatusDialog& d = open();
    d.showDialog(true);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(mainFrame().isEnabled());
    EXPECT_TRUE(d.isEnabled());
    d.showDialog(true); // only activates
    EXPECT_TRUE(d.isVisible());
    // One hide undoes both shows. If shows were counted, the main window would still be disabled
    // here.
    d.showDialog(false);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.Window::isVisible());
    EXPECT_TRUE(mainFrame().isEnabled());
}

TEST_F(StatusDialogTest, CancelNotifiesAndHintsSwitchIt)
{
    StatusDialog& d = open();
    d.showDialog(true);
    struct Counter : Observer {
        void update() override { ++count; }
        int count = 0;
    } counter;
    // Attached without a notifier, so the click must reach the counter directly; the count is read
    // without pumping.
    d.AdvSubject::attach(&counter, nullptr);
    ui::Window* cancel = d.getItem(StatusDialog::kCancelId);
    ASSERT_NE(cancel, nullptr);
    test::click(*cancel);
    EXPECT_TRUE(d.isCancelPressed());
    EXPECT_EQ(counter.count, 1);
    d.setCancelPressed(false);
    EXPECT_FALSE(d.isCancelPressed());
    // The counter lives on this function's stack but the dialog stays until TearDown, so it has to
    // be detached before the test ends.
    d.AdvSubject::detach(&counter);

    // Hint 2 switches Cancel off and hint 1 switches it on. While Cancel is locked the enabling
    // hint has no effect, so it is sent again after unlocking.
    const Hint disable(2);
    const Hint enable(1);
    d.updateWithHint(nullptr, &disable);
    EXPECT_FALSE(d.isCancelEnabled());
    d.setCancelLocked(true);
    d.updateWithHint(nullptr, &enable);
    EXPECT_FALSE(d.isCancelEnabled());
    d.setCancelLocked(false);
    d.updateWithHint(nullptr, &enable);
    EXPECT_TRUE(d.isCancelEnabled());

    // A Cancel the job offered stays while its line closes; once the job
    // takes it back, the line's news switch it again.
    d.enableCancel(true);
    test::pump();
    d.updateWithHint(nullptr, &disable);
    test::pump();
    EXPECT_TRUE(d.isCancelEnabled());
    d.enableCancel(false);
    test::pump();
    d.updateWithHint(nullptr, &enable);
    test::pump();
    EXPECT_TRUE(d.isCancelEnabled());
}

TEST_F(StatusDialogTest, CallsFromAWorkerArriveOnTheGuiThread)
{
    RecordingStatus d(&mainFrame());
    ASSERT_TRUE(d.createWindow());
    d.showDialog(true);
    test::pump();
    std::thread worker([&] {
        d.setProgressRange(0, 10, 1, false);
        d.setStatusText(CString("Reading the meter"));
        for (int i = 0; i < 4; ++i)
            d.stepIt();
        d.addStatusLine(CString("Register 1.8.0"));
        d.enableCancel(false);
    });
    // Joining blocks the GUI thread, so this returns only if none of the worker's calls waits for
    // that thread to act.
    worker.join();
    // Disabling Cancel was the worker's last call. Once it shows, the calls made before it have
    // arrived too, and the bar stands at 4 after four steps of 1.
    ASSERT_TRUE(test::waitUntil([&] { return !d.isCancelEnabled(); }));
    EXPECT_EQ(d.getProgressPos(), 4);
    EXPECT_EQ(d.getShownStatusText(), "\nReading the meter\nRegister 1.8.0");
    std::lock_guard<std::mutex> lock(d.mutex);
    ASSERT_FALSE(d.threads.empty());
    for (DWORD t : d.threads)
        EXPECT_EQ(t, ui::GuiThread::threadId());
}

TEST_F(StatusDialogTest, RunInGuiThread)
{
    StatusDialog& d = open();
    ThreadJob job;
    std::atomic<int> answer{-1};
    std::thread worker([&] { answer = d.runInGuiThread(&job) ? 1 : 0; });
    // The worker is held until the GUI thread has run the job, so messages must be pumped before
    // join(). Joining first would leave both threads waiting for each other.
    EXPECT_TRUE(test::waitUntil([&] { return answer.load() != -1; }));
    worker.join();
    EXPECT_EQ(answer.load(), 1);
    EXPECT_EQ(job.thread.load(), ui::GuiThread::threadId());

    // On the GUI thread it runs at once, without a message.
    EXPECT_TRUE(d.runInGuiThread(&job));
    EXPECT_EQ(job.runs.load(), 2);

    // Without a window, or without a job, nothing runs.
    RecordingStatus windowless(&mainFrame());
    // Joined without pumping: with no window to go through, the call has to return false by
    // itself.
    std::thread other([&] { answer = windowless.runInGuiThread(&job) ? 1 : 0; });
    other.join();
    EXPECT_EQ(answer.load(), 0);
    EXPECT_FALSE(d.runInGuiThread(nullptr));
    EXPECT_EQ(job.runs.load(), 2);

    // A stop set before the GUI thread takes the job ends the wait.
    platform::Event stop(true, true);
    std::thread stopped([&] { answer = d.runInGuiThread(&job, stop.handle()) ? 1 : 0; });
    stopped.join();
    EXPECT_EQ(answer.load(), 0);
    // Pumping after the wait was given up shows that the abandoned request doesn't run the job
    // late; the count stays at 2.
    test::pump();
    EXPECT_EQ(job.runs.load(), 2);
}

TEST_F(StatusDialogTest, AJobWaitingWhenTheDialogGoesIsReleased)
{
    // On the heap, so that the test can destroy the dialog while the worker is still inside its
    // call.
    auto* d = new RecordingStatus(&mainFrame());
    ASSERT_TRUE(d->createWindow());
    ThreadJob job;
    std::atomic<int> answer{-1};
    platform::Event posted(true, false);
    std::thread worker([&] {
        // Set before the call, which won't return while the dialog lives and nothing pumps. It
        // tells that the worker has started, not that its request has been posted.
        posted.set();
        answer = d->runInGuiThread(&job) ? 1 : 0;
    });
    posted.wait(INFINITE);
    // The request may still be on its way; the dialog goes before the GUI
    // thread looks at its queue again.
    Sleep(50);
    // Nothing has pumped since the request, so the job can't have run. Destroying the dialog must
    // wake the worker with false, or join() would hang.
    delete d;
    worker.join();
    EXPECT_EQ(answer.load(), 0);
    EXPECT_EQ(job.runs.load(), 0);
}

TEST_F(StatusDialogTest, TimedRunHoldsItsCallerWhileTheTimerMovesTheBar)
{
    RecordingStatus d(&mainFrame());
    ASSERT_TRUE(d.createWindow());
    d.showDialog(true);
    std::atomic<long long> heldMs{-1};
    std::thread worker([&] {
        const auto start = std::chrono::steady_clock::now();
        // From 0 to 100 in steps of 10 makes 10 steps, at 50 ms each 500 ms. The last two
        // arguments leave the window open at the end and hold the caller.
        d.startTimedProgress(true, 50, 0, 100, 10, false, true);
        heldMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    });
    EXPECT_TRUE(test::waitUntil([&] { return heldMs.load() >= 0; }));
    worker.join();
    EXPECT_GE(heldMs.load(), 500); // 50 ms for each of the 10 steps
    test::pump();
    EXPECT_FALSE(d.isTimerRunning());
    // Returns the highest position recorded and clears the list, so the second check sees the
    // second run alone. The lock ends with the lambda, because the next run records positions
    // under the same mutex.
    auto highest = [&d] {
        std::lock_guard<std::mutex> lock(d.mutex);
        int top = 0;
        for (const auto& entry : d.positions)
            top = std::max(top, entry.first);
        d.positions.clear();
        return top;
    };
    EXPECT_GE(highest(), 20); // the timer stepped while the caller was held

    // Held on the GUI thread, its loop goes on: the timer still steps.
    d.startTimedProgress(true, 30, 0, 100, 10, false, true);
    EXPECT_GE(highest(), 20);
    EXPECT_FALSE(d.isTimerRunning());
}

TEST_F(StatusDialogTest, TimedRunClosesOneStepAfterTheBarIsFull)
{
    RecordingStatus d(&mainFrame());
    ASSERT_TRUE(d.createWindow());
    d.showDialog(true);
    d.startTimedProgress(true, 10, 0, 100, 10, true, false);
    EXPECT_TRUE(d.isTimerRunning());
    EXPECT_TRUE(test::waitUntil([&] { return !d.ui::Window::isVisible(); }));
    EXPECT_FALSE(d.isTimerRunning());
    std::lock_guard<std::mutex> lock(d.mutex);
    bool fullAndOpen = false;
    // An entry of 100 with the window shown proves that the full bar was on display before the
    // dialog closed.
    for (const auto& [pos, shown] : d.positions)
        fullAndOpen = fullAndOpen || (pos == 100 && shown);
    EXPECT_TRUE(fullAndOpen);
}

TEST_F(StatusDialogTest, NotificationsFromAWorkerAddLinesAndTheLastOneCloses)
{
    RecordingStatus d(&mainFrame());
    ASSERT_TRUE(d.createWindow());
    d.showDialog(true);
    d.setProgressRange(0, 10, 1, false);
    d.setStatusText(CString("Job"));
    AdvSubject job;
    // The notifier hands the worker's notifications over to the GUI thread, so join() may come
    // before the wait that pumps them.
    job.attach(&d, InterThreadNotifyPost::getInstance());
    std::thread worker([&] {
        const Hint reading(5301);
        // The hint's number is also a text id: 5301 adds the line "Reading" and moves the bar by
        // one step. Hint 0 closes the dialog and detaches it from the job without a further step,
        // hence the position of 1.
        job.notify(&job, &reading);
        const Hint done(0);
        job.notify(&job, &done);
    });
    worker.join();
    EXPECT_TRUE(test::waitUntil([&] { return !d.ui::Window::isVisible(); }));
    EXPECT_EQ(d.getShownStatusText(), "\nJob\nReading");
    EXPECT_EQ(d.getProgressPos(), 1);
    EXPECT_FALSE(job.isAttached(&d));
}

// The layers' activity moves the bar, unless the run places it itself (a
// whole read shows objects done); the next range gives it back.
TEST_F(StatusDialogTest, ActivityMovesTheBarUnlessTheRunPlacesIt)
{
    StatusDialog& d = open();
    d.setProgressRange(0, 10, 1, false);
    // An update without a hint counts as activity and moves the bar one step.
    d.updateWithHint(nullptr, nullptr);
    ui::test::pump();
    EXPECT_EQ(d.getProgressPos(), 1);
    d.setProgressPos(4);
    d.updateWithHint(nullptr, nullptr);
    d.updateWithHint(nullptr, nullptr);
    ui::test::pump();
    EXPECT_EQ(d.getProgressPos(), 4);
    // Passing true keeps the position of 4 and hands the bar back to activity, so the next update
    // brings it to 5.
    d.setProgressRange(0, 10, 1, true);
    d.updateWithHint(nullptr, nullptr);
    ui::test::pump();
    EXPECT_EQ(d.getProgressPos(), 5);
}

TEST_F(StatusDialogTest, Picture)
{
    StatusDialog& d = open();
    d.setTitle("Reading");
    d.setProgressRange(0, 100, 40, false);
    // One step of 40 gives the picture a partly filled bar at a fixed position.
    d.stepIt();
    d.setStatusText(CString("Reading the meter\nPlease wait"));
    d.showDialog(true);
    EXPECT_EQ(d.getText(), "Quorla - Reading");
    test::expectMatchesReference(d, "status_dialog");
}

} // namespace
