#pragma once
// The GUI thread's queue: everything a worker needs of the GUI goes through
// it (queued notifications, jobs, status texts, boxes asked for by a
// worker). It is the platform's message queue of the GUI thread: posting
// wakes the toolkit's event loop, which pumps it; tests without a loop call
// pump().
#include <cstdint>
#include <functional>

#include "platform/MessageQueue.h"
#include "platform/Sync.h"
#include "platform/Types.h"

namespace ui {

struct MessageBoxRequest;

// Posted messages of the program's windows (UWM_NOTIFY_OBSERVER, 1226, is
// the inter-thread poster's).
constexpr UINT UWM_RUN_GUI_JOB = WM_USER + 205; // 1229
constexpr UINT UWM_GUI_CALL = WM_USER + 240;    // a queued call of the layer

class GuiThread {
public:
    // Makes the calling thread the GUI thread (the application does this
    // at start). The handler is called once per post to the GUI thread's
    // queue, on the posting thread, to wake the event loop.
    static void attach(platform::WakeHandler wake = {});
    // Ends the queue: calls still waiting are dropped (their waiters are
    // released with false).
    static void detach();
    static bool isAttached();
    static bool isGuiThread();
    static DWORD threadId();

    // Queues the call for the GUI thread; false (and nothing runs) when
    // there is no GUI thread.
    static bool post(std::function<void()> call);
    // Runs the call on the GUI thread and waits for it: inline on the GUI
    // thread; from a worker, queued, and the worker waits until it has run.
    // The wait ends early, and the call is not run, when stop is set before
    // the GUI thread starts it, when the thread's wait bound has passed
    // before (see WaitBound), or when the queue ends. A call that has
    // started is waited for. Answers whether it ran.
    static bool runInGuiThread(const std::function<void()>& call, HEVENT stop = nullptr);
    // The same through a window of the GUI thread that answers message with
    // handlePostedCall and drops it with dropPostedCall (the status dialog's
    // job message). A message that is dropped releases the waiter with false.
    static bool runVia(HWND target, UINT message, const std::function<void()>& call, HEVENT stop = nullptr);
    static void handlePostedCall(WPARAM wParam);
    static void dropPostedCall(WPARAM wParam);
    // The window that takes the queue's calls and the queued notifications
    // (UWM_NOTIFY_OBSERVER): the main window of the inter-thread poster.
    static HWND window();
    // Handles what is queued now (for tests without an event loop).
    static int pump();

    // Bounds the calling thread's waits on the GUI thread while it lives: a
    // meter run's worker holds the line, so its waits end when the run
    // stops (stop, used where a wait names none) or after timeoutMs, and a
    // message box it asks for closes itself by then. Scopes nest.
    class WaitBound {
    public:
        WaitBound(HEVENT stop, DWORD timeoutMs);
        ~WaitBound();
        WaitBound(const WaitBound&) = delete;
        WaitBound& operator=(const WaitBound&) = delete;

    private:
        HEVENT m_previousStop;
        DWORD m_previousTimeoutMs;
    };
    // The calling thread's bound: INFINITE without one.
    static DWORD boundTimeoutMs();
    // While a call that a worker with a bound asked for runs on the GUI
    // thread (and so the worker waits for it): when the worker's bound
    // passes, on platform::monotonicMs; 0 otherwise. Each modal dialog, box
    // and file dialog of the toolkit opened meanwhile closes itself as
    // cancelled then, so that a question asked for a meter run never holds
    // the run's thread past its time-out. GUI thread only.
    static std::uint64_t modalDeadlineMs();

    // A message box asked for on any thread: show (on the GUI thread) shows
    // it and answers its button. On the GUI thread at once; from a worker
    // the worker waits, within its wait bound: the box gets the time that is
    // left as its own time-out, and IDCANCEL is the answer when it could
    // not be shown in time.
    using BoxShower = std::function<int(const MessageBoxRequest& request)>;
    static int showBox(MessageBoxRequest request, const BoxShower& show);

    // The GUI side's wait for a worker: the event loop keeps running, so a
    // worker that needs the GUI meanwhile is served. WAIT_OBJECT_0 or
    // WAIT_TIMEOUT. Off the GUI thread a plain wait. Code that holds a
    // document, a session or a run while it waits holds the window's input
    // meanwhile (Application::InputHold).
    static DWORD waitWithLoop(HEVENT event, DWORD timeoutMs);

    // The event loop the layer runs for waitWithLoop; set by the toolkit's
    // side. It must return once done() is true, re-checking whenever the
    // queue was pumped.
    using LoopRunner = std::function<void(const std::function<bool()>& done)>;
    static void setLoopRunner(LoopRunner runner);
};

} // namespace ui
