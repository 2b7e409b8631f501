#include "platform/MessageQueue.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/Clock.h"
#include "platform/LastError.h"
#include "platform/Sync.h"
#include "platform/Thread.h"

namespace {

struct Window {
    DWORD thread = 0;
    platform::WindowHandler handler;
    platform::DiscardHandler onDiscard;
};

struct Entry {
    MSG msg;
    std::uint64_t seq;
};

struct Queue {
    std::deque<Entry> entries;
    std::shared_ptr<platform::WakeHandler> wake;
    HEVENT notEmpty = CreateEvent(TRUE, FALSE); // manual reset: set exactly while entries wait
    ~Queue() { CloseHandle(notEmpty); }
};

struct QueueState {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, std::shared_ptr<Window>> windows;
    std::unordered_map<DWORD, std::shared_ptr<Queue>> queues;
    std::uintptr_t nextWindow = 1;
    std::uint64_t nextSeq = 1;
};

// Never destroyed: threads may post until the very end of the process.
QueueState& state()
{
    static QueueState* s = new QueueState;
    return *s;
}

std::uintptr_t idOf(HWND h) { return reinterpret_cast<std::uintptr_t>(h); }

// Caller holds the lock.
std::shared_ptr<Queue> queueOf(QueueState& s, DWORD thread, bool create)
{
    auto it = s.queues.find(thread);
    if (it != s.queues.end())
        return it->second;
    if (!create)
        return nullptr;
    auto q = std::make_shared<Queue>();
    s.queues.emplace(thread, q);
    return q;
}

struct Dropped {
    std::shared_ptr<Window> window;
    MSG msg;
};

// Caller holds the lock. Removes the window's waiting messages from its queue.
void takeQueued(QueueState& s, HWND hwnd, const std::shared_ptr<Window>& w, std::vector<Dropped>& out)
{
    auto q = queueOf(s, w->thread, false);
    if (!q)
        return;
    for (auto it = q->entries.begin(); it != q->entries.end();) {
        if (it->msg.hwnd == hwnd) {
            out.push_back({w, it->msg});
            it = q->entries.erase(it);
        } else {
            ++it;
        }
    }
    if (q->entries.empty())
        ResetEvent(q->notEmpty);
}

void discard(const std::vector<Dropped>& dropped)
{
    for (const Dropped& d : dropped) {
        if (d.window->onDiscard)
            d.window->onDiscard(d.msg.message, d.msg.wParam, d.msg.lParam);
    }
}

// A thread's windows and queue go with the thread, as on the system, so that
// a reused thread id never inherits them.
struct ThreadWindows {
    DWORD thread = GetCurrentThreadId();
    ~ThreadWindows()
    {
        QueueState& s = state();
        std::vector<Dropped> dropped;
        std::shared_ptr<Queue> q;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            for (auto it = s.windows.begin(); it != s.windows.end();) {
                if (it->second->thread == thread) {
                    takeQueued(s, reinterpret_cast<HWND>(it->first), it->second, dropped);
                    it = s.windows.erase(it);
                } else {
                    ++it;
                }
            }
            auto qi = s.queues.find(thread);
            if (qi != s.queues.end()) {
                q = qi->second;
                s.queues.erase(qi);
            }
        }
        discard(dropped);
    }
};

DWORD registerThread()
{
    thread_local ThreadWindows t_windows;
    return t_windows.thread;
}

// Caller holds the lock. Takes the oldest message of the queue.
bool popFront(Queue& q, Entry& out)
{
    if (q.entries.empty())
        return false;
    out = q.entries.front();
    q.entries.pop_front();
    if (q.entries.empty())
        ResetEvent(q.notEmpty);
    return true;
}

} // namespace

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    QueueState& s = state();
    std::shared_ptr<platform::WakeHandler> wake;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        auto it = s.windows.find(idOf(hwnd));
        if (it == s.windows.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        auto q = queueOf(s, it->second->thread, true);
        q->entries.push_back({MSG{hwnd, message, wParam, lParam}, s.nextSeq++});
        SetEvent(q->notEmpty);
        wake = q->wake;
    }
    if (wake && *wake)
        (*wake)();
    return TRUE;
}

BOOL IsWindow(HWND hwnd)
{
    QueueState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.windows.count(idOf(hwnd)) ? TRUE : FALSE;
}

BOOL DestroyWindow(HWND hwnd)
{
    QueueState& s = state();
    std::vector<Dropped> dropped;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        auto it = s.windows.find(idOf(hwnd));
        if (it == s.windows.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        if (it->second->thread != GetCurrentThreadId()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        takeQueued(s, hwnd, it->second, dropped);
        s.windows.erase(it);
    }
    discard(dropped);
    return TRUE;
}

LRESULT DispatchMessage(const MSG& msg)
{
    QueueState& s = state();
    std::shared_ptr<Window> w;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        auto it = s.windows.find(idOf(msg.hwnd));
        if (it == s.windows.end() || it->second->thread != GetCurrentThreadId())
            return 0;
        w = it->second;
    }
    return w->handler ? w->handler(msg.message, msg.wParam, msg.lParam) : 0;
}

namespace platform {

HWND createWindow(WindowHandler handler, DiscardHandler onDiscard)
{
    const DWORD thread = registerThread();
    auto w = std::make_shared<Window>();
    w->thread = thread;
    w->handler = std::move(handler);
    w->onDiscard = std::move(onDiscard);
    QueueState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    queueOf(s, thread, true);
    const std::uintptr_t id = s.nextWindow++;
    s.windows.emplace(id, std::move(w));
    return reinterpret_cast<HWND>(id);
}

DWORD windowThreadId(HWND hwnd)
{
    QueueState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.windows.find(idOf(hwnd));
    return it == s.windows.end() ? 0 : it->second->thread;
}

int pumpMessages()
{
    const DWORD thread = GetCurrentThreadId();
    QueueState& s = state();
    std::uint64_t last;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!queueOf(s, thread, false))
            return 0;
        last = s.nextSeq - 1;
    }
    int handled = 0;
    for (;;) {
        Entry e;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            auto q = queueOf(s, thread, false);
            if (!q || q->entries.empty() || q->entries.front().seq > last)
                break;
            popFront(*q, e);
        }
        DispatchMessage(e.msg);
        ++handled;
    }
    return handled;
}

DWORD getMessage(MSG& msg, DWORD timeoutMs)
{
    const DWORD thread = registerThread();
    QueueState& s = state();
    const bool forever = timeoutMs == INFINITE || timeoutMs == INFINITE_WAIT;
    const std::uint64_t deadline = forever ? 0 : platform::monotonicMs() + timeoutMs;
    for (;;) {
        HEVENT notEmpty;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            auto q = queueOf(s, thread, true);
            Entry e;
            if (popFront(*q, e)) {
                msg = e.msg;
                return WAIT_OBJECT_0;
            }
            notEmpty = q->notEmpty; // the queue lives as long as this thread
        }
        DWORD wait = INFINITE;
        if (!forever) {
            const std::uint64_t now = platform::monotonicMs();
            if (now >= deadline)
                return WAIT_TIMEOUT;
            wait = static_cast<DWORD>(deadline - now);
            if (wait == INFINITE_WAIT || wait == INFINITE)
                --wait; // a remainder that happens to spell "without end" is not
        }
        WaitForSingleObject(notEmpty, wait);
    }
}

void setWakeHandler(WakeHandler handler)
{
    const DWORD thread = registerThread();
    QueueState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto q = queueOf(s, thread, true);
    q->wake = handler ? std::make_shared<WakeHandler>(std::move(handler)) : nullptr;
}

} // namespace platform
