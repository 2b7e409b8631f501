/*
 * Compares the calling thread with a stored GUI thread id and reports a mismatch to a replaceable
 * handler.
 */
#include "base/GuiThreadCheck.h"

#include <atomic>

#include "platform/Thread.h"

namespace guiThreadCheck {

namespace {

std::atomic<DWORD> g_guiThread{0};
std::atomic<Handler> g_handler{nullptr};

} // namespace

void setGuiThread(DWORD threadId) { g_guiThread.store(threadId); }

Handler setHandler(Handler handler) { return g_handler.exchange(handler); }

void expectGuiThread(const char* what)
{
    // Relaxed order is enough: the pointer is the only thing taken from this load.
    const Handler handler = g_handler.load(std::memory_order_relaxed);
    if (handler == nullptr)
        return;
    const DWORD gui = g_guiThread.load();
    if (gui != 0 && gui != GetCurrentThreadId())
        handler(what);
}

} // namespace guiThreadCheck
