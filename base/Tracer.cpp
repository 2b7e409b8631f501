/*
 * Turns traced texts into lines and hands each line to a trace file, to attached observers and to
 * the debugger output. The severity and verify calls filter by switch and level, add a prefix and
 * go through traceAt() to trace(), which builds the line and writes the file under m_mutex, then
 * serves observers and debugger after releasing it. That mutex guards the name, file pointer, last
 * tick and attach count, while the switch, level, modes and error count are atomics. It must stay
 * recursive, since trace() holds it while formatLineLocked() locks it again.
 */
#include "base/Tracer.h"

#include <algorithm>
#include <climits>

#include "base/TraceHint.h"
#include "platform/Clock.h"
#include "platform/DebugOutput.h"

namespace {

const char* orEmpty(const char* text)
{
    return text ? text : "";
}

} // namespace

// m_lastTickMs starts at construction, so the first delta-mode line shows the time since the
// tracer was made.
Tracer::Tracer(const CString& name) : m_name(name), m_lastTickMs(platform::monotonicMs()) {}

Tracer::~Tracer() = default;

void Tracer::setName(const CString& name)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_name = name;
}

CString Tracer::getName() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_name;
}

// Returns the file just set, not the one it replaces.
Trace* Tracer::setTraceFile(Trace* traceFile)
{
    // Taking the lock also waits for a line being written to the old file,
    // so the owner may delete it once this returns.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_traceFile = traceFile;
    return traceFile;
}

Trace* Tracer::getTraceFile() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_traceFile;
}

DWORD Tracer::getAttachCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_attachCount;
}

// With advanceTick false, formatLineLocked() writes no member, so casting const away here changes
// nothing in the tracer.
CString Tracer::formatLine(const char* text) const
{
    return const_cast<Tracer*>(this)->formatLineLocked(text, false);
}

CString Tracer::formatLineLocked(const char* text, bool advanceTick)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    CString line;
    const int mode = m_lineMode.load(std::memory_order_relaxed);
    if (mode != LINE_MODE_TICKS && mode != LINE_MODE_TICKS_ALT) {
        line.Format("%s: %s", m_name.GetString(), orEmpty(text));
    } else if (m_deltaMode.load(std::memory_order_relaxed)) {
        const std::uint64_t now = platform::monotonicMs();
        // A clock reading below the last tick gives 0 instead of wrapping the unsigned difference.
        // With a last tick of 1000 and now 1250, the line starts with 250 right-aligned in eight
        // columns.
        const std::uint64_t delta = now >= m_lastTickMs ? now - m_lastTickMs : 0;
        if (advanceTick)
            m_lastTickMs = now;
        line.Format("%8u ms - %-8s  %s", static_cast<unsigned>(std::min<std::uint64_t>(delta, UINT_MAX)),
                    m_name.GetString(), orEmpty(text));
    } else {
        line.Format("%7u ms - %-8s  %s", static_cast<unsigned>(GetTickCount()), m_name.GetString(), orEmpty(text));
    }
    return line;
}

// The caller must hold m_mutex, because the file pointer and the attach count are plain members.
bool Tracer::isHeardLocked() const
{
    return m_traceFile || m_attachCount != 0 || platform::debugOutputMode() != platform::DebugOutputMode::Silent;
}

bool Tracer::isHeard() const
{
    if (!isEnabled())
        return false;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return isHeardLocked();
}

// The line is not made; the tick of delta mode moves on as if it were.
void Tracer::passUnheardLocked()
{
    const int mode = m_lineMode.load(std::memory_order_relaxed);
    if ((mode == LINE_MODE_TICKS || mode == LINE_MODE_TICKS_ALT) && m_deltaMode.load(std::memory_order_relaxed))
        m_lastTickMs = platform::monotonicMs();
}

bool Tracer::skipUnheard()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (isHeardLocked())
        return false;
    passUnheardLocked();
    return true;
}

void Tracer::trace(const char* text)
{
    if (!isEnabled())
        return;
    CString line;
    bool toObservers = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        if (!isHeardLocked()) {
            passUnheardLocked();
            return;
        }
        // Formatting and file writing share one hold of the lock, so lines from several threads
        // enter the file in the order of their ticks.
        line = formatLineLocked(text, true);
        if (m_traceFile)
            m_traceFile->writeLine(line);
        toObservers = m_attachCount != 0;
    }
    if (toObservers) {
        TraceHint hint(line);
        notify(this, &hint);
    }
    // The newline is for the debugger output; the file and the observers got the line without it.
    line += '\n';
    platform::debugOutput(line.str());
}

void Tracer::traceUpToLevel(const char* text, DWORD lineClass)
{
    // With level 2 a line of class 3 is traced and one of class 1 is not.
    if (isEnabled() && getLevel() <= lineClass)
        trace(text);
}

void Tracer::traceAt(const char* text, const char* sourceFile, int sourceLine)
{
    if (!isEnabled())
        return;
    // No newline here: the line from trace() follows the position on the same output line.
    platform::debugOutputFormat("%s(%i) : ", orEmpty(sourceFile), sourceLine);
    trace(text);
}

void Tracer::traceError(const char* text, const char* sourceFile, int sourceLine)
{
    if (isEnabled() && getLevel() != 0)
        traceAt(CString("ERROR ------>: ") + orEmpty(text), sourceFile, sourceLine);
    m_errorCount.fetch_add(1, std::memory_order_relaxed);
}

void Tracer::traceWarning(const char* text, const char* sourceFile, int sourceLine)
{
    if (isEnabled() && getLevel() >= 2)
        traceAt(CString("WARNING ---->: ") + orEmpty(text), sourceFile, sourceLine);
}

void Tracer::traceInfo(const char* text, const char* sourceFile, int sourceLine)
{
    if (isEnabled() && getLevel() >= 3)
        traceAt(CString("INFO ------->: ") + orEmpty(text), sourceFile, sourceLine);
}

bool Tracer::verify(bool condition, const char* text, const char* sourceFile, int sourceLine)
{
    if (condition) {
        if (isEnabled() && getLevel() >= 4)
            traceAt(CString("VERIFY -ok-  : ") + orEmpty(text), sourceFile, sourceLine);
        return false;
    }
    if (isEnabled())
        traceAt(CString("VERIFY !NOK! : ") + orEmpty(text), sourceFile, sourceLine);
    m_errorCount.fetch_add(1, std::memory_order_relaxed);
    return true;
}

bool Tracer::verifyEqualText(const char* a, const char* b, const char* sourceFile, int sourceLine)
{
    // Null and an empty string compare as equal, since both become an empty text.
    const CString left(orEmpty(a));
    const CString right(orEmpty(b));
    return verify(left == right, left + "==" + right, sourceFile, sourceLine);
}

bool Tracer::verifyEqualInt(int a, int b, const char* sourceFile, int sourceLine)
{
    CString text;
    text.Format("%i == %i", a, b);
    return verify(a == b, text, sourceFile, sourceLine);
}

bool Tracer::verifyEqualUInt(unsigned a, unsigned b, const char* sourceFile, int sourceLine)
{
    CString text;
    text.Format("%u == %u", a, b);
    return verify(a == b, text, sourceFile, sourceLine);
}

void Tracer::traceFormatted(const char* format, va_list args)
{
    if (!isEnabled())
        return;
    CString text;
    text.FormatV(orEmpty(format), args);
    // trace() inserts the text through %s, so percent signs left after this formatting are not
    // expanded a second time.
    trace(text);
}

void Tracer::traceFormat(const char* format, ...)
{
    if (!isEnabled())
        return;
    va_list args;
    va_start(args, format);
    traceFormatted(format, args);
    va_end(args);
}

// --- observers

void Tracer::attach(Observer* observer, InterThreadNotifyPost* poster)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    GuardedSubject::attach(observer, poster);
    ++m_attachCount;
}

void Tracer::detach(Observer* observer)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    GuardedSubject::detach(observer);
    // The count is unsigned; going below 0 would wrap to a large value and keep isHeardLocked()
    // true.
    if (m_attachCount > 0)
        --m_attachCount;
}
