/*
 * Carries calls from worker threads to the GUI thread through a platform window's message queue. A
 * call travels as a heap-allocated QueuedCall whose pointer is the message's wParam, and whichever
 * handler receives it, the running or the dropping one, frees it. Synchronous calls add a shared
 * state that decides, under a lock, whether the GUI thread starts the call or the waiting worker
 * gives it up first. Wait bounds are kept per thread, so they are read on the worker and handed
 * over with the call. attach comes first; until then, and after detach, posting fails.
 */
#include "ui/GuiThread.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "base/AdvObserver.h"
#include "base/GuiThreadCheck.h"
#include "base/InterThreadNotifyPost.h"
#include "base/SubjectObserverInfo.h"
#include "platform/Clock.h"
#include "platform/Thread.h"
#include "ui/Services.h"

namespace ui {

namespace {

struct QueuedCall {
    std::function<void()> run;
    std::function<void()> dropped; // the queue ended before it ran
};

struct GuiState {
    std::mutex mutex;
    // 0 means no GUI thread.
    std::atomic<DWORD> thread{0};
    std::atomic<HWND> window{nullptr};
    GuiThread::LoopRunner loopRunner;
};

// Never deleted, so a worker still running while static objects are destroyed finds it intact.
GuiState& gui()
{
    static GuiState* s = new GuiState; // used by workers until the very end
    return *s;
}

LRESULT handleCall(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == UWM_GUI_CALL)
        GuiThread::handlePostedCall(wParam);
    else if (message == UWM_NOTIFY_OBSERVER && lParam == 0 && wParam)
        AdvObserver::deliverQueuedNotification(reinterpret_cast<SubjectObserverInfo*>(wParam));
    return 0;
}

// The counterpart of handleCall for messages that will not be delivered: it must cover the same
// messages, or their records would leak and a waiter would stay blocked.
void dropCall(UINT message, WPARAM wParam)
{
    if (message == UWM_GUI_CALL)
        GuiThread::dropPostedCall(wParam);
    else if (message == UWM_NOTIFY_OBSERVER)
        InterThreadNotifyPost::discardPostedRecord(wParam);
}

bool postCall(HWND window, UINT message, std::unique_ptr<QueuedCall> call)
{
    if (!window)
        return false;
    // Once posted, the item belongs to the queue and the GUI thread may already have freed it, so
    // raw is not touched after a success. On failure it is taken back and freed without calling
    // dropped; the caller learns of it from false.
    QueuedCall* raw = call.release();
    if (!PostMessage(window, message, reinterpret_cast<WPARAM>(raw), 0)) {
        std::unique_ptr<QueuedCall> back(raw);
        return false;
    }
    return true;
}

// The hand-shake of one synchronous call. The caller's function lives on
// the caller's stack, so it runs only while the caller still waits.
struct SyncCall {
    // Waiting goes either to Running and then Done, or to Abandoned. Both sides change it under
    // the mutex, so only one of them can win the step out of Waiting.
    enum State { Waiting, Running, Done, Abandoned };
    std::mutex mutex;
    State state = Waiting;
    platform::Event finished{true, false};
};

// The bound of this thread's waits on the GUI thread (WaitBound).
thread_local HEVENT t_boundStop = nullptr;
thread_local DWORD t_boundTimeoutMs = INFINITE;

// The GUI thread's modal deadline (modalDeadlineMs), 0 for none.
std::uint64_t g_modalDeadlineMs = 0;

bool isBounded(DWORD timeoutMs)
{
    return timeoutMs != INFINITE && timeoutMs < INFINITE_WAIT;
}

// While a bounded worker's call runs on the GUI thread; nested calls keep
// the earliest deadline.
class ModalDeadlineScope {
public:
    explicit ModalDeadlineScope(std::uint64_t deadlineMs) : m_previous(g_modalDeadlineMs)
    {
        // With a deadline of 5000 in force, a nested 8000 leaves it alone and a nested 3000
        // replaces it until the scope ends. 0 brings no deadline of its own and keeps the one in
        // force.
        if (deadlineMs != 0 && (m_previous == 0 || deadlineMs < m_previous))
            g_modalDeadlineMs = deadlineMs;
    }
    ~ModalDeadlineScope() { g_modalDeadlineMs = m_previous; }
    ModalDeadlineScope(const ModalDeadlineScope&) = delete;
    ModalDeadlineScope& operator=(const ModalDeadlineScope&) = delete;

private:
    std::uint64_t m_previous;
};

} // namespace

// Replaces the outer bound outright, even by a longer one, and the destructor restores it. The
// values are thread-local, so the object must end on the thread that made it, inner scopes first.
GuiThread::WaitBound::WaitBound(HEVENT stop, DWORD timeoutMs)
    : m_previousStop(t_boundStop), m_previousTimeoutMs(t_boundTimeoutMs)
{
    t_boundStop = stop;
    t_boundTimeoutMs = timeoutMs;
}

GuiThread::WaitBound::~WaitBound()
{
    t_boundStop = m_previousStop;
    t_boundTimeoutMs = m_previousTimeoutMs;
}

DWORD GuiThread::boundTimeoutMs()
{
    return t_boundTimeoutMs;
}

std::uint64_t GuiThread::modalDeadlineMs()
{
    return g_modalDeadlineMs;
}

int GuiThread::showBox(MessageBoxRequest request, const BoxShower& show)
{
    // Read here because run may execute on the GUI thread, whose own thread-local bound is a
    // different one.
    const DWORD bound = t_boundTimeoutMs;
    const std::uint64_t asked = platform::monotonicMs();
    int answer = IDCANCEL;
    auto run = [&] {
        // Time spent in the queue counts: with a bound of 10000 ms and a start after 4000, the box
        // gets 6000. Once nothing is left the box is not shown and the answer stays IDCANCEL.
        if (bound != INFINITE) {
            const std::uint64_t spent = platform::monotonicMs() - asked;
            if (spent >= bound)
                return;
            request.timeoutMs = static_cast<DWORD>(bound - spent);
        }
        answer = show(request);
    };
    // With no GUI thread attached, the box is shown on the calling thread.
    if (isGuiThread() || !isAttached())
        run();
    else if (!runInGuiThread(run))
        return IDCANCEL;
    return answer;
}

void GuiThread::attach(platform::WakeHandler wake)
{
    GuiState& s = gui();
    std::lock_guard<std::mutex> lock(s.mutex);
    const DWORD me = GetCurrentThreadId();
    // Attaching again from the same thread keeps the window and what is queued in it; only the
    // poster's main window and the wake handler are set anew.
    if (s.thread.load() != me || !s.window.load()) {
        s.thread.store(me);
        guiThreadCheck::setGuiThread(me);
        s.window.store(platform::createWindow([](UINT m, WPARAM w, LPARAM l) { return handleCall(m, w, l); },
                                              [](UINT m, WPARAM w, LPARAM) { dropCall(m, w); }));
    }
    InterThreadNotifyPost::setMainWindow(s.window.load());
    platform::setWakeHandler(std::move(wake));
}

void GuiThread::detach()
{
    GuiState& s = gui();
    HWND window = nullptr;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!isGuiThread())
            return;
        // The window is unpublished before it is destroyed, so from here on new posts fail instead
        // of reaching a dying queue.
        window = s.window.exchange(nullptr);
        s.thread.store(0);
        guiThreadCheck::setGuiThread(0);
        s.loopRunner = nullptr;
    }
    platform::setWakeHandler({});
    // Another main window set in the meantime is left in place.
    if (InterThreadNotifyPost::getMainWindow() == window)
        InterThreadNotifyPost::setMainWindow(nullptr);
    if (window)
        DestroyWindow(window); // drops what is still queued, releasing its waiters
}

bool GuiThread::isAttached()
{
    return gui().window.load() != nullptr;
}

bool GuiThread::isGuiThread()
{
    const DWORD t = gui().thread.load();
    return t != 0 && t == GetCurrentThreadId();
}

DWORD GuiThread::threadId()
{
    return gui().thread.load();
}

HWND GuiThread::window()
{
    return gui().window.load();
}

// Takes ownership, so each wParam may go only once to either this method or dropPostedCall. The
// call is freed even when it throws.
void GuiThread::handlePostedCall(WPARAM wParam)
{
    if (!wParam)
        return;
    std::unique_ptr<QueuedCall> call(reinterpret_cast<QueuedCall*>(wParam));
    if (call->run)
        call->run();
}

void GuiThread::dropPostedCall(WPARAM wParam)
{
    if (!wParam)
        return;
    std::unique_ptr<QueuedCall> call(reinterpret_cast<QueuedCall*>(wParam));
    if (call->dropped)
        call->dropped();
}

// No dropped function is set: if the queue ends first, the call vanishes without a sign to the
// poster.
bool GuiThread::post(std::function<void()> call)
{
    auto item = std::make_unique<QueuedCall>();
    item->run = std::move(call);
    return postCall(gui().window.load(), UWM_GUI_CALL, std::move(item));
}

bool GuiThread::runInGuiThread(const std::function<void()>& call, HEVENT stop)
{
    return runVia(gui().window.load(), UWM_GUI_CALL, call, stop);
}

// Waits in three steps: post the item, wait for its end, the stop event or the time-out, then
// settle under the lock who was first. The item holds only a pointer to the caller's function, so
// this must not return while that function runs.
bool GuiThread::runVia(HWND target, UINT message, const std::function<void()>& call, HEVENT stop)
{
    if (!call)
        return false;
    if (isGuiThread()) {
        call();
        return true;
    }
    // Shared, because a worker that gave up returns while its item is still queued; the item later
    // finds Abandoned here and does nothing.
    auto sync = std::make_shared<SyncCall>();
    auto item = std::make_unique<QueuedCall>();
    const std::function<void()>* job = &call;
    // A bounded worker's call: the dialogs it opens close by the bound.
    const std::uint64_t deadline = isBounded(t_boundTimeoutMs) ? platform::monotonicMs() + t_boundTimeoutMs : 0;
    item->run = [sync, job, deadline] {
        {
            std::lock_guard<std::mutex> lock(sync->mutex);
            if (sync->state != SyncCall::Waiting)
                return;
            sync->state = SyncCall::Running;
        }
        {
            // The lock is not held during the call, so a worker whose wait ends early can look at
            // the state and see Running.
            const ModalDeadlineScope scope(deadline);
            (*job)();
        }
        std::lock_guard<std::mutex> lock(sync->mutex);
        sync->state = SyncCall::Done;
        sync->finished.set();
    };
    // Wakes the worker with Abandoned, which makes runVia answer false.
    item->dropped = [sync] {
        std::lock_guard<std::mutex> lock(sync->mutex);
        if (sync->state == SyncCall::Waiting)
            sync->state = SyncCall::Abandoned;
        sync->finished.set();
    };
    if (!postCall(target, message, std::move(item)))
        return false;

    // A stop event given by the caller takes the place of the bound's; the time-out applies in
    // both cases.
    if (!stop)
        stop = t_boundStop;
    HEVENT events[2] = {sync->finished.handle(), stop};
    const DWORD count = stop ? 2 : 1;
    // finished stands first because the lowest signalled index is reported: a call that has ended
    // counts as run even if stop is set too.
    const DWORD r = WaitForMultipleObjects(count, events, FALSE, t_boundTimeoutMs);
    if (r != WAIT_OBJECT_0) {
        std::unique_lock<std::mutex> lock(sync->mutex);
        // Still Waiting means the GUI thread has not begun, and marking it under the lock keeps it
        // from beginning. If the call finished just after the time-out, the state is Done, the
        // wait below returns at once and the answer is true.
        if (sync->state == SyncCall::Waiting) {
            sync->state = SyncCall::Abandoned;
            return false;
        }
        lock.unlock();
        // Already running: it uses the caller's call, so see it to its end;
        // a bounded worker's call ends by its bound, as every dialog it
        // opens closes itself then (modalDeadlineMs).
        sync->finished.wait(INFINITE);
    }
    std::lock_guard<std::mutex> lock(sync->mutex);
    return sync->state == SyncCall::Done;
}

int GuiThread::pump()
{
    if (!isGuiThread())
        return 0;
    return platform::pumpMessages();
}

void GuiThread::setLoopRunner(LoopRunner runner)
{
    std::lock_guard<std::mutex> lock(gui().mutex);
    gui().loopRunner = std::move(runner);
}

// A helper thread does the blocking wait while this thread goes on serving its queue; otherwise a
// worker that needs the GUI before it sets the event would deadlock with it.
DWORD GuiThread::waitWithLoop(HEVENT event, DWORD timeoutMs)
{
    if (!isGuiThread())
        return WaitForSingleObject(event, timeoutMs);
    LoopRunner runner;
    {
        std::lock_guard<std::mutex> lock(gui().mutex);
        // Copied so that the loop runs without the lock; a call served meanwhile may use
        // setLoopRunner, which takes the same mutex.
        runner = gui().loopRunner;
    }
    struct Shared {
        std::atomic<bool> finished{false};
        std::atomic<DWORD> result{WAIT_TIMEOUT};
    };
    auto shared = std::make_shared<Shared>();
    std::thread waiter([shared, event, timeoutMs] {
        // The result is stored before the flag, so whoever sees finished also sees the final
        // result.
        shared->result.store(WaitForSingleObject(event, timeoutMs));
        shared->finished.store(true);
        GuiThread::post([] {}); // wakes the loop to look again
    });
    auto done = [shared] { return shared->finished.load(); };
    if (runner) {
        runner(done);
    } else {
        // Without a runner, messages are dispatched one by one; the helper's empty post ends the
        // endless getMessage so that done() is asked again.
        while (!done()) {
            MSG msg;
            if (platform::getMessage(msg, INFINITE) == WAIT_OBJECT_0)
                DispatchMessage(msg);
        }
    }
    // A std::thread must be joined before it is destroyed, or the program terminates.
    waiter.join();
    return shared->result.load();
}

} // namespace ui
