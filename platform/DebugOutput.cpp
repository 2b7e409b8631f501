/*
 * Sends diagnostic text to one process-wide sink, which drops it, writes it to stderr as UTF-8 or
 * hands it to a capture function. Every change of setting goes through setMode, which updates
 * mode, capture and the active flag under one lock. debugOutput tests the flag first and takes the
 * lock only when output is on; debugOutputFormat builds its text and passes it to debugOutput.
 */
#include "platform/DebugOutput.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "platform/Cp1252.h"

namespace platform {
namespace {

struct Sink {
    std::mutex lock;
    DebugOutputMode mode = DebugOutputMode::Silent;
    std::shared_ptr<const DebugOutputCapture> capture;
    // Read without the lock, so that the silent default costs one load.
    std::atomic<bool> active{false};
};

Sink& sink()
{
    static Sink s;
    return s;
}

void setMode(DebugOutputMode mode, DebugOutputCapture capture)
{
    Sink& s = sink();
    std::lock_guard<std::mutex> guard(s.lock);
    // With this, Capture mode implies a function that can be called.
    if (mode == DebugOutputMode::Capture && !capture)
        mode = DebugOutputMode::Silent;
    s.mode = mode;
    // Shared ownership lets a thread that is inside the old capture finish its call while another
    // thread replaces it.
    s.capture = mode == DebugOutputMode::Capture
        ? std::make_shared<const DebugOutputCapture>(std::move(capture))
        : nullptr;
    s.active.store(mode != DebugOutputMode::Silent, std::memory_order_release);
}

} // namespace

void setDebugOutputSilent() { setMode(DebugOutputMode::Silent, nullptr); }
void setDebugOutputToStderr() { setMode(DebugOutputMode::Stderr, nullptr); }
void setDebugOutputCapture(DebugOutputCapture capture) { setMode(DebugOutputMode::Capture, std::move(capture)); }

DebugOutputMode debugOutputMode()
{
    Sink& s = sink();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.mode;
}

void debugOutput(std::string_view text)
{
    Sink& s = sink();
    if (!s.active.load(std::memory_order_acquire) || text.empty())
        return;
    std::shared_ptr<const DebugOutputCapture> capture;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        if (s.mode == DebugOutputMode::Stderr) {
            // Under the lock, so that texts of several threads do not interleave.
            const std::string utf8 = cp1252::toUtf8(text);
            std::fwrite(utf8.data(), 1, utf8.size(), stderr);
            std::fflush(stderr);
            return;
        }
        capture = s.capture;
    }
    // Called outside the lock: a capture may itself write debugger output.
    if (capture && *capture)
        (*capture)(text);
}

void debugOutputFormat(const char* format, ...)
{
    if (!format || !sink().active.load(std::memory_order_acquire))
        return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures, and uses up its argument list, hence the copy. "abc" gives 3,
    // so the buffer gets 4 bytes for the terminator and is then cut to 3.
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n > 0) {
        std::string out(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(out.data(), out.size(), format, args);
        out.resize(static_cast<size_t>(n));
        debugOutput(out);
    }
    va_end(args);
}

ScopedDebugOutputCapture::ScopedDebugOutputCapture(DebugOutputCapture capture)
{
    Sink& s = sink();
    {
        std::lock_guard<std::mutex> guard(s.lock);
        m_previousMode = s.mode;
        if (s.capture)
            m_previousCapture = *s.capture;
    }
    setDebugOutputCapture(std::move(capture));
}

// Puts back what the constructor saw, so nested captures must end in reverse order.
ScopedDebugOutputCapture::~ScopedDebugOutputCapture()
{
    setMode(m_previousMode, std::move(m_previousCapture));
}

} // namespace platform

void OutputDebugString(const char* text)
{
    if (text)
        platform::debugOutput(text);
}
