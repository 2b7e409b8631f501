#pragma once
// A named trace source. Each trace call that passes the tracer's switch and
// level makes one line and sends it to the trace file (when one is set), to
// the observers as a TraceHint, and to the debugger output.
//
// A tracer is usually called on a protocol worker thread while the GUI
// thread attaches or detaches the trace window, so its state and its
// observer list are guarded by a lock of its own (see GuardedSubject): a
// trace made by a directly called observer does not reach the observers.
#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <mutex>

#include "base/GuardedSubject.h"
#include "base/Trace.h"
#include "platform/CString.h"
#include "platform/Types.h"

class Tracer : public GuardedSubject {
public:
    enum : int {
        LINE_MODE_TICKS = 0,
        LINE_MODE_TICKS_ALT = 1,
        // Any other value: name and text without a time.
        LINE_MODE_PLAIN = 2,
    };

    explicit Tracer(const CString& name = CString());
    ~Tracer() override;

    void setName(const CString& name);
    CString getName() const;

    void enable() { m_enabled.store(true, std::memory_order_relaxed); }
    void disable() { m_enabled.store(false, std::memory_order_relaxed); }
    bool isEnabled() const { return m_enabled.load(std::memory_order_relaxed); }

    void setLevel(DWORD level) { m_level.store(level, std::memory_order_relaxed); }
    DWORD getLevel() const { return m_level.load(std::memory_order_relaxed); }

    // The tracer does not own the trace file; its owner deletes it after
    // detaching it (attachTraceFile(nullptr)).
    Trace* setTraceFile(Trace* traceFile);
    void attachTraceFile(Trace* traceFile) { setTraceFile(traceFile); }
    Trace* getTraceFile() const;

    void setLineMode(int mode) { m_lineMode.store(mode, std::memory_order_relaxed); }
    int getLineMode() const { return m_lineMode.load(std::memory_order_relaxed); }
    void setDeltaMode(bool delta) { m_deltaMode.store(delta, std::memory_order_relaxed); }
    bool isDeltaMode() const { return m_deltaMode.load(std::memory_order_relaxed); }

    DWORD getErrorCount() const { return m_errorCount.load(std::memory_order_relaxed); }
    void resetErrorCount() { m_errorCount.store(0, std::memory_order_relaxed); }

    // How often an observer was attached, less the detaches; while 0 no
    // TraceHint is built.
    DWORD getAttachCount() const;

    // Whether a traced line reaches anyone: a trace file, an observer or
    // the debugger output. A caller may leave out building a text no one
    // would see.
    bool isHeard() const;

    void trace(const char* text);
    // Traces when the tracer's level is at most the line's class.
    void traceUpToLevel(const char* text, DWORD lineClass);
    // The same two for a text that costs to make (the octets of a frame):
    // made only when the line reaches someone.
    template <class MakeText>
    void traceMade(MakeText&& makeText)
    {
        if (isEnabled() && !skipUnheard())
            trace(CString(makeText()).GetString());
    }
    template <class MakeText>
    void traceMadeUpToLevel(DWORD lineClass, MakeText&& makeText)
    {
        if (getLevel() <= lineClass)
            traceMade(makeText);
    }
    // The source position goes to the debugger output only.
    void traceAt(const char* text, const char* sourceFile, int sourceLine);
    // From level 1; counted in every case.
    void traceError(const char* text, const char* sourceFile = nullptr, int sourceLine = 0);
    // From level 2.
    void traceWarning(const char* text, const char* sourceFile = nullptr, int sourceLine = 0);
    // From level 3.
    void traceInfo(const char* text, const char* sourceFile = nullptr, int sourceLine = 0);

    // True when the verification failed (traced at any level and counted);
    // a passed one is traced from level 4.
    bool verify(bool condition, const char* text, const char* sourceFile = nullptr, int sourceLine = 0);
    bool verifyEqualText(const char* a, const char* b, const char* sourceFile = nullptr, int sourceLine = 0);
    bool verifyEqualInt(int a, int b, const char* sourceFile = nullptr, int sourceLine = 0);
    bool verifyEqualUInt(unsigned a, unsigned b, const char* sourceFile = nullptr, int sourceLine = 0);

    void traceFormatted(const char* format, va_list args);
    void traceFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // The line trace() makes of the text at this moment (delta mode: does
    // not move the last tick).
    CString formatLine(const char* text) const;

    using GuardedSubject::attach;
    // Also counts the attach, on every call (an observer already attached too).
    void attach(Observer* observer, InterThreadNotifyPost* poster = nullptr) override;
    // Also lowers the attach count while it is above 0.
    void detach(Observer* observer) override;

private:
    CString formatLineLocked(const char* text, bool advanceTick);
    bool isHeardLocked() const;
    // True when no one hears a line now; the tick then moves as for a line.
    bool skipUnheard();
    void passUnheardLocked();

    // The tracer's state is guarded by the observer list's lock (m_mutex).
    Trace* m_traceFile = nullptr;
    CString m_name;
    std::atomic<bool> m_enabled{false};
    std::atomic<DWORD> m_level{0};
    std::atomic<DWORD> m_errorCount{0};
    std::atomic<int> m_lineMode{LINE_MODE_TICKS};
    std::uint64_t m_lastTickMs;
    std::atomic<bool> m_deltaMode{false};
    DWORD m_attachCount = 0;
};
