#pragma once
// The debugger output: diagnostics that the program writes for a developer
// watching it. Silent unless switched on; can go to stderr (converted to
// UTF-8 there) or, for tests, to a capture function. Texts are written as
// given: callers add their own line ends. Safe to use from any thread.
#include <functional>
#include <string_view>

namespace platform {

enum class DebugOutputMode { Silent, Stderr, Capture };

// Receives each text as written (code-page bytes, unconverted).
using DebugOutputCapture = std::function<void(std::string_view text)>;

void setDebugOutputSilent();
void setDebugOutputToStderr();
// A capture function replaces stderr output; an empty one means silent.
void setDebugOutputCapture(DebugOutputCapture capture);
DebugOutputMode debugOutputMode();

void debugOutput(std::string_view text);
// printf-style, then debugOutput.
void debugOutputFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Sends every debugger text to a capture function while in scope, then puts
// the previous setting back. For tests.
class ScopedDebugOutputCapture {
public:
    explicit ScopedDebugOutputCapture(DebugOutputCapture capture);
    ~ScopedDebugOutputCapture();
    ScopedDebugOutputCapture(const ScopedDebugOutputCapture&) = delete;
    ScopedDebugOutputCapture& operator=(const ScopedDebugOutputCapture&) = delete;

private:
    DebugOutputMode m_previousMode;
    DebugOutputCapture m_previousCapture;
};

} // namespace platform

// The system's name for the debugger output; a null text writes nothing.
void OutputDebugString(const char* text);
