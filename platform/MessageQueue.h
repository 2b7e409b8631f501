#pragma once
// Windows and posted messages within the process. A window belongs to the
// thread that created it; messages posted to it, from any thread, wait in that
// thread's queue until the thread handles them in its message loop
// (pumpMessages, or getMessage with DispatchMessage). Parameters are passed on
// as they are: they are values or addresses of this process, nothing else.
#include <functional>

#include "platform/Types.h"

struct HWND__;
using HWND = HWND__*;

constexpr UINT WM_USER = 0x0400;

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// Queues the message for the window's thread and returns at once. FALSE with
// the last error ERROR_INVALID_HANDLE when the window does not exist (never
// created or destroyed); the message then goes nowhere.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

BOOL IsWindow(HWND hwnd);

// Only the owning thread may destroy a window (else ERROR_ACCESS_DENIED).
// Messages still queued for it are not delivered: each goes to the window's
// discard handler, so that whatever a parameter points to can be freed.
BOOL DestroyWindow(HWND hwnd);

// Calls the handler of msg.hwnd and returns its result; 0 without a call when
// the window is gone or belongs to another thread.
LRESULT DispatchMessage(const MSG& msg);

namespace platform {

using WindowHandler = std::function<LRESULT(UINT message, WPARAM wParam, LPARAM lParam)>;
using DiscardHandler = std::function<void(UINT message, WPARAM wParam, LPARAM lParam)>;

// Creates a window owned by the calling thread. The handler is called on that
// thread for every message it handles; onDiscard, when given, for every posted
// message that is dropped undelivered because the window went away (destroyed,
// or its thread ended). Handles are never reused.
HWND createWindow(WindowHandler handler, DiscardHandler onDiscard = {});

// The id of the thread that owns the window, 0 when there is no such window.
DWORD windowThreadId(HWND hwnd);

// Handles the messages that were queued for the calling thread's windows when
// the call began, in the order they were posted; messages posted meanwhile
// wait for the next call. Returns the number handled.
int pumpMessages();

// Waits up to timeoutMs (INFINITE or 0x7FFFFFFF: without end; measured on
// platform::monotonicMs) for a message for the calling thread and takes it out
// of the queue without handling it: WAIT_OBJECT_0 with msg filled, or
// WAIT_TIMEOUT.
DWORD getMessage(MSG& msg, DWORD timeoutMs);

// Called on the posting thread, outside every lock, each time a message is
// queued for the calling thread, so that a thread that sleeps in another
// event loop (the toolkit's) wakes and pumps. Replaces an earlier handler;
// an empty one removes it. The handler must be cheap and must not block.
using WakeHandler = std::function<void()>;
void setWakeHandler(WakeHandler handler);

} // namespace platform
