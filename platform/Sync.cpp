#include "platform/Sync.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <new>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/Clock.h"
#include "platform/LastError.h"

namespace {

// One waiting thread; the events it waits on wake it through its own
// condition variable, so a set event disturbs only its own waiters.
struct Waiter {
    std::condition_variable cv;
};

struct EventObject {
    bool manualReset = false;
    bool signalled = false;
    std::vector<Waiter*> waiters;
};

// All event state sits under one lock, which makes a wait on several events
// one atomic test. Waits are short hand-overs between a few threads, so the
// single lock costs nothing that matters.
struct SyncState {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, std::shared_ptr<EventObject>> events;
    std::uintptr_t nextId = 1;
};

// Never destroyed: worker threads may still set or wait at exit.
SyncState& state()
{
    static SyncState* s = new SyncState;
    return *s;
}

std::uintptr_t idOf(HEVENT h) { return reinterpret_cast<std::uintptr_t>(h); }

// Caller holds the state lock.
std::shared_ptr<EventObject> find(SyncState& s, HEVENT h)
{
    auto it = s.events.find(idOf(h));
    return it == s.events.end() ? nullptr : it->second;
}

bool waitsWithoutEnd(DWORD timeoutMs) { return timeoutMs == INFINITE || timeoutMs == INFINITE_WAIT; }

// How long to block before looking at the clock again.
constexpr std::uint64_t kTestClockPollMs = 2;

DWORD waitAny(const std::vector<std::shared_ptr<EventObject>>& objs, DWORD timeoutMs, std::unique_lock<std::mutex>& lock)
{
    auto takeSignalled = [&objs]() -> int {
        for (size_t i = 0; i < objs.size(); ++i) {
            EventObject& e = *objs[i];
            if (e.signalled) {
                if (!e.manualReset)
                    e.signalled = false;
                return static_cast<int>(i);
            }
        }
        return -1;
    };

    int index = takeSignalled();
    if (index >= 0)
        return WAIT_OBJECT_0 + static_cast<DWORD>(index);
    if (timeoutMs == 0)
        return WAIT_TIMEOUT;

    const bool forever = waitsWithoutEnd(timeoutMs);
    const std::uint64_t deadline = forever ? 0 : platform::monotonicMs() + timeoutMs;

    Waiter self;
    for (auto& e : objs)
        e->waiters.push_back(&self);

    DWORD result = WAIT_TIMEOUT;
    for (;;) {
        if (forever) {
            self.cv.wait(lock);
        } else {
            const std::uint64_t now = platform::monotonicMs();
            if (now >= deadline) {
                // One last look: a set that raced with the deadline still counts.
                index = takeSignalled();
                result = index >= 0 ? WAIT_OBJECT_0 + static_cast<DWORD>(index) : WAIT_TIMEOUT;
                break;
            }
            std::uint64_t slice = deadline - now;
            if (platform::testClockInstalled() && slice > kTestClockPollMs)
                slice = kTestClockPollMs;
            self.cv.wait_for(lock, std::chrono::milliseconds(slice));
        }
        index = takeSignalled();
        if (index >= 0) {
            result = WAIT_OBJECT_0 + static_cast<DWORD>(index);
            break;
        }
    }

    for (auto& e : objs) {
        auto& w = e->waiters;
        for (auto it = w.begin(); it != w.end(); ++it) {
            if (*it == &self) {
                w.erase(it);
                break;
            }
        }
    }
    return result;
}

} // namespace

HEVENT CreateEvent(BOOL manualReset, BOOL initialState)
{
    std::shared_ptr<EventObject> e(new (std::nothrow) EventObject);
    if (!e) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    e->manualReset = manualReset != FALSE;
    e->signalled = initialState != FALSE;
    SyncState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    const std::uintptr_t id = s.nextId++;
    s.events.emplace(id, std::move(e));
    return reinterpret_cast<HEVENT>(id);
}

BOOL CloseHandle(HEVENT event)
{
    SyncState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // A thread still waiting on the event keeps the object alive until its
    // wait ends; it simply is never set again.
    if (s.events.erase(idOf(event)) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

BOOL SetEvent(HEVENT event)
{
    SyncState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto e = find(s, event);
    if (!e) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    e->signalled = true;
    // Every waiter looks; for an auto-reset event the first to look takes it
    // and the others wait on.
    for (Waiter* w : e->waiters)
        w->cv.notify_one();
    return TRUE;
}

BOOL ResetEvent(HEVENT event)
{
    SyncState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto e = find(s, event);
    if (!e) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    e->signalled = false;
    return TRUE;
}

DWORD WaitForSingleObject(HEVENT event, DWORD timeoutMs)
{
    return WaitForMultipleObjects(1, &event, FALSE, timeoutMs);
}

DWORD WaitForMultipleObjects(DWORD count, const HEVENT* events, BOOL waitAll, DWORD timeoutMs)
{
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !events) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    if (waitAll) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return WAIT_FAILED;
    }
    SyncState& s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    std::vector<std::shared_ptr<EventObject>> objs;
    objs.reserve(count);
    for (DWORD i = 0; i < count; ++i) {
        auto e = find(s, events[i]);
        if (!e) {
            lock.unlock();
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        objs.push_back(std::move(e));
    }
    return waitAny(objs, timeoutMs, lock);
}

void Sleep(DWORD ms)
{
    if (ms == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

namespace platform {

Event::Event(bool manualReset, bool initiallySet)
    : m_handle(CreateEvent(manualReset ? TRUE : FALSE, initiallySet ? TRUE : FALSE))
{
    if (!m_handle)
        throw std::bad_alloc();
}

Event::~Event()
{
    CloseHandle(m_handle);
}

} // namespace platform
